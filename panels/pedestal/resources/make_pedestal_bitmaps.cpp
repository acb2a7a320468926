// make_pedestal_bitmaps DIR: draws the pedestal's pictures into DIR/<id>.bmp from
// the gauges' art tables (panels/art/panel_bitmaps).
#include "panels/art/panel_bitmaps.h"
#include "panels/pedestal/pedestal_art.h"

int main(int argc, char** argv) {
    using panelart::Table;
    return panelart::PanelBitmapsMain(
        argc, argv, "make_pedestal_bitmaps",
        {Table(kEngineBlockArt), Table(kFireArt), Table(kSmallGaugeArt), Table(kTrimsArt), Table(kAudioArt)},
        {Table(kEngineBlockLegends), Table(kFireLegends), Table(kSmallGaugeLegends), Table(kTrimsLegends),
         Table(kAudioLegends)},
        nullptr);
}
