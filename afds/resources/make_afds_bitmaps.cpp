// make_afds_bitmaps DIR: draws the small cockpit gauges' pictures into
// DIR/<id>.bmp from their art tables (afds/cockpit_art.h).
#include "afds/cockpit_art.h"
#include "panels/art/panel_bitmaps.h"

int main(int argc, char** argv) {
    using panelart::Table;
    return panelart::PanelBitmapsMain(argc, argv, "make_afds_bitmaps", {Table(kCockpitGaugeArt)},
                                      {Table(kCockpitGaugeLegends)}, nullptr);
}
