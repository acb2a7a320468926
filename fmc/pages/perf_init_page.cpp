// PERF INIT: gross weight, fuel and its source, zero fuel weight, reserves,
// cruise altitude, cost index and step size; entry boxes for what is not entered.
#include "fmc/records/fmc_data.h"
#include "fmc/entry/performance_entry.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/pages/performance_pages.h"
#include "fmc/pages/route_pages.h"

namespace {

constexpr int32_t kWeightIntegralBoxes = 3;
constexpr int32_t kCruiseAltitudeBoxes = 5;
constexpr int32_t kCostIndexBoxes = 4;

// A stored weight of exactly 0 means not entered and shows boxes. The test is made on the stored
// value in 1000 lb, before ShownWeight converts it, so the chosen unit does not affect it.
void DrawWeightOrBoxes(float weightKlb, int32_t row) {
    if (weightKlb == 0.0f) DrawDecimalBoxes(0, row, kWeightIntegralBoxes);
    else DrawText(0, row, SIZE_LARGE, ALIGN_LEFT, "%-5.1f", ShownWeight(weightKlb));
}

}  // namespace

void DrawPerfInitPage() {
    const PerformanceRecord& p = fmcData.performanceRecord;
    DrawCell("PERF INIT", 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    DrawCell("1/1    ", 4, 0, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell(" GR WT", 0, 1, SIZE_SMALL, ALIGN_CENTRE);
    DrawCell("CRZ ALT ", 4, 1, SIZE_SMALL, ALIGN_CENTRE);
    DrawWeightOrBoxes(p.grossWeight, 2);
    if (p.cruiseAltitude == 0) {
        DrawEntryBoxes(4, 2, kCruiseAltitudeBoxes);
    } else {
        char text[24];
        // The cell is right-aligned, so the trailing space holds the text off the edge. 35000 ft
        // with a transition altitude of 18000 gives "FL350 ".
        AltitudeText(text, sizeof(text), p.cruiseAltitude, p.transitionAltitude, " ");
        DrawCell(text, 4, 2, SIZE_LARGE, ALIGN_RIGHT);
    }
    DrawCell(" FUEL", 0, 3, SIZE_SMALL, ALIGN_CENTRE);
    DrawCell("COST INDEX ", 4, 3, SIZE_SMALL, ALIGN_CENTRE);
    // A source that matches none of the three codes leaves this null, and the fuel line below then
    // stays blank under its label.
    const char* source = p.fuelSource == kFuelSourceCalc     ? "CALC"
                         : p.fuelSource == kFuelSourceSensed ? "SENSED"
                         : p.fuelSource == kFuelSourceManual ? "MANUAL"
                                                             : nullptr;
    if (source != nullptr) DrawText(0, 4, SIZE_LARGE, ALIGN_LEFT, "%-5.1f %s", ShownWeight(p.fuelWeight), source);
    // The cost index has its own marker for "not entered"; every other value is printed as a plain
    // integer.
    if (p.costIndex == kNoCostIndex) DrawEntryBoxes(4, 4, kCostIndexBoxes);
    else DrawText(4, 4, SIZE_LARGE, ALIGN_RIGHT, "%d", p.costIndex);
    DrawCell(" ZFW", 0, 5, SIZE_SMALL, ALIGN_CENTRE);
    DrawWeightOrBoxes(p.zeroFuelWeight, 6);
    DrawCell(" RESERVES", 0, 7, SIZE_SMALL, ALIGN_CENTRE);
    DrawWeightOrBoxes(p.reserves, 8);
    DrawCell("STEP SIZE ", 4, 9, SIZE_SMALL, ALIGN_CENTRE);
    // A step size of 0 is printed as "0" here; the step climb line of the PROGRESS page reads the
    // same 0 as no step climb.
    if (p.stepSize == kStepSizeIcao) DrawCell("ICAO", 4, 10, SIZE_LARGE, ALIGN_RIGHT);
    else DrawText(4, 10, SIZE_LARGE, ALIGN_RIGHT, "%d", p.stepSize);
    DrawCell(" < INDEX", 0, 12, SIZE_LARGE, ALIGN_LEFT);
    DrawCell("TAKEOFF > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
}
