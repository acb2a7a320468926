// make_overhead_bitmaps DIR: draws the overhead's pictures into DIR/<id>.bmp from
// the gauges' art tables (panels/art/panel_bitmaps).
#include "panels/art/panel_bitmaps.h"
#include "panels/overhead/electrics_art.h"
#include "panels/overhead/fuel_art.h"
#include "panels/overhead/hydraulics_art.h"
#include "panels/overhead/pneumatics_art.h"
#include "panels/overhead/pressurization_art.h"

namespace {

// The fuel quantity legends: none, pounds or kilograms.
void DrawFuelUnitLegends(panelart::Canvas& c, const PanelArt& art, int picture) {
    // The callback can get any art entry and picture number; it adds text to the fuel legends
    // alone and leaves their picture 0 without any.
    if (art.id != BMP_FUEL_LEGENDS || picture == 0) return;
    // Picture 1 is pounds and any other non-zero picture is kilograms. The two lines of text below
    // are the same for both.
    const char* unit = picture == 1 ? "LBS X 1000" : "KGS X 1000";
    panelart::Text(c, unit, {60, 645, 160, 657}, 9, panelart::kLegendWhite, DT_LEFT);
    panelart::Text(c, "L       CTR       R", {20, 607, 219, 619}, 9, panelart::kLegendWhite, DT_LEFT);
    panelart::Text(c, "TEMP     TOTAL", {20, 682, 219, 694}, 9, panelart::kLegendWhite, DT_LEFT);
}

}  // namespace

int main(int argc, char** argv) {
    using panelart::Table;
    // The art tables and the legend tables are separate lists, so a new panel needs an entry in
    // each. The result becomes the program's exit code.
    return panelart::PanelBitmapsMain(
        argc, argv, "make_overhead_bitmaps",
        {Table(kHydraulicsArt), Table(kElectricsArt), Table(kFuelArt), Table(kPneumaticsArt), Table(kPressurizationArt)},
        {Table(kHydraulicsLegends), Table(kElectricsLegends), Table(kFuelLegends), Table(kPneumaticsLegends),
         Table(kPressurizationLegends)},
        DrawFuelUnitLegends);
}
