// make_afds_bitmaps DIR: draws the AFDS module's pictures into DIR/<id>.bmp from
// the gauges' art tables (panels/art/panel_bitmaps).
#include "afds/afds_art.h"
#include "panels/art/panel_bitmaps.h"

int main(int argc, char** argv) {
    using panelart::Table;
    return panelart::PanelBitmapsMain(
        argc, argv, "make_afds_bitmaps",
        {Table(kMcpArt), Table(kNavArt), Table(kAlertArt), Table(kSourceArt), Table(kGearArt)},
        {Table(kMcpLegends), Table(kNavLegends), Table(kAlertLegends), Table(kSourceLegends), Table(kGearLegends)},
        nullptr, {Table(kMcpCaps), Table(kNavCaps), Table(kAlertCaps), Table(kSourceCaps), Table(kGearCaps)});
}
