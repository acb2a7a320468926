// TAKEOFF REF 1/2 (flaps, thrust, CG and trim, runway and shift, V speeds with
// the computed ones, takeoff weight, readiness) and 2/2 (acceleration height,
// wind and its runway components, slope and condition, limit weight, OAT).
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fmc/records/fmc_data.h"
#include "fmc/entry/performance_entry.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/pages/performance_pages.h"
#include "fmc/pages/route_pages.h"
#include "gaugekit/units.h"

namespace {

// Turns the performance record into CDU cells, reading the record and never writing it. The entry
// point draws the title, page counter and index prompt, then hands the record to the drawer of the
// chosen page. Unset values are recognised by zero or by a named marker constant, depending on the
// field, and mostly appear as dashes or entry boxes. Weights and the runway shift follow the
// kilogram setting, which is read afresh at each draw.
constexpr int32_t kFlapBoxes = 2;
// The standard limit takeoff weight, 1000 lb (shown in 1000 kg as 185.06568696).
constexpr double kStandardLimitTogwKlb = 408.0;
constexpr double kStandardLimitTogwKkg = 185.06568696;

// "V1 " or "REF V1 " over a speed, and the speed with the computed one on offer.
void DrawSpeed(const char* name, int32_t selected, int32_t computed, int32_t row) {
    // Zero means no speed here. With nothing selected and 132 computed, the cells read "REF V1"
    // over "132 >"; once a speed is selected, the computed one no longer shows in this column.
    DrawText(4, row - 1, SIZE_SMALL, ALIGN_CENTRE, selected == 0 && computed != 0 ? "REF %s " : "%s ", name);
    if (selected != 0) DrawText(4, row, SIZE_LARGE, ALIGN_RIGHT, "%d ", selected);
    else if (computed != 0) DrawText(4, row, SIZE_LARGE, ALIGN_RIGHT, "%d > ", computed);
    else DrawCell("- - - ", 4, row, SIZE_LARGE, ALIGN_RIGHT);
}

void DrawRunwayLine(const PerformanceRecord& p) {
    const bool metric = fmcData.fuelQuantityBlock.WeightInKilograms != 0;
    char runway[8];
    RecordText(runway, p.takeoffRunway, sizeof(p.takeoffRunway));
    char text[48];
    // Without a route the runway is dashed even if the record still holds one. The unit is added
    // to the dashes as well.
    if (fmcData.fmcStateRecord.routeState == ROUTE_STATE_NONE || runway[0] == '\0') {
        snprintf(text, sizeof(text), " - - - / - - - -");
    } else if (p.runwayShift == kNoRunwayShift) {
        snprintf(text, sizeof(text), p.runwayFromRoute != 0 ? "%s / - - - -" : "%s / - - -", runway);
    } else {
        // The stored shift is in feet and the metric value is truncated: 300 ft becomes 91.44 and
        // then 91. The format pads to four digits after the sign, giving "+0300" or "+0091".
        const int32_t shift = metric ? static_cast<int32_t>(p.runwayShift * kMetresPerFoot) : p.runwayShift;
        snprintf(text, sizeof(text), "%s / %+5.4d", runway, shift);
    }
    DrawText(0, 8, SIZE_LARGE, ALIGN_LEFT, "%s%s", text, metric ? " M" : " FT");
}

void DrawFirstPage(const PerformanceRecord& p) {
    DrawCell(" FLAPS", 0, 1, SIZE_SMALL, ALIGN_CENTRE);
    if (p.takeoffFlaps == 0) DrawEntryBoxes(0, 2, kFlapBoxes);
    else DrawText(0, 2, SIZE_LARGE, ALIGN_LEFT, " %d\xB0", p.takeoffFlaps);
    DrawSpeed("V1", p.selectedV1, p.refV1, 2);
    DrawCell(" THRUST", 0, 3, SIZE_SMALL, ALIGN_CENTRE);
    if (p.assumedTemperature == kNoAssumedTemperature) {
        DrawCell(" - -\xB0" "c TO", 0, 4, SIZE_LARGE, ALIGN_LEFT);
    } else {
        DrawText(0, 4, SIZE_LARGE, ALIGN_LEFT, p.assumedTemperatureUnit == 0 ? " %d\xB0" "c D-TO" : " %d\xB0 D-TO",
                 p.assumedTemperature);
    }
    DrawSpeed("VR", p.selectedVr, p.refVr, 4);
    DrawCell("CG TRIM", 0, 5, SIZE_SMALL, ALIGN_CENTRE);
    // An exact zero means no CG has been set, so it must be tested before the weights are
    // compared.
    if (p.takeoffCg == 0.0f) {
        DrawCell(" - -%", 0, 6, SIZE_LARGE, ALIGN_LEFT);
    } else if (p.zeroFuelWeight == CgZeroFuelWeight) {
        // Large type and the trim appear only while the zero fuel weight still equals
        // CgZeroFuelWeight exactly. After a weight change the CG drops to small type with a prompt
        // and no trim.
        DrawText(0, 6, SIZE_LARGE, ALIGN_LEFT, " %2.0f%% %3.1f", p.takeoffCg, p.stabTrim);
    } else {
        DrawText(0, 6, SIZE_SMALL, ALIGN_LEFT, " < %2.0f%%", p.takeoffCg);
    }
    DrawSpeed("V2", p.selectedV2, p.refV2, 6);
    DrawCell(" RWY/POS", 0, 7, SIZE_SMALL, ALIGN_CENTRE);
    DrawCell("TOGW ", 4, 7, SIZE_SMALL, ALIGN_CENTRE);
    DrawRunwayLine(p);
    if (p.takeoffGrossWeight == 0.0f) DrawCell("- - - . - ", 4, 8, SIZE_LARGE, ALIGN_RIGHT);
    else DrawText(4, 8, SIZE_LARGE, ALIGN_RIGHT, "%-5.1f ", ShownWeight(p.takeoffGrossWeight));
    if (p.grossWeight != 0.0f) {
        DrawCell("GR WT", 2, 7, SIZE_SMALL, ALIGN_LEFT);
        DrawText(2, 8, SIZE_LARGE, ALIGN_LEFT, "%-5.1f", ShownWeight(p.grossWeight));
    }
    // The reference column needs all three computed speeds and at least one speed still
    // unselected. With V1 selected and VR not, all three references stay up; selecting the last
    // speed removes the column.
    const bool computed = p.refV1 != 0 && p.refVr != 0 && p.refV2 != 0;
    if (computed && (p.selectedV1 == 0 || p.selectedVr == 0 || p.selectedV2 == 0)) {
        DrawCell("    REF", 2, 1, SIZE_SMALL, ALIGN_LEFT);
        DrawText(2, 2, SIZE_SMALL, ALIGN_LEFT, "    %.3d", p.refV1);
        DrawText(2, 4, SIZE_SMALL, ALIGN_LEFT, "    %.3d", p.refVr);
        DrawText(2, 6, SIZE_SMALL, ALIGN_LEFT, "    %.3d", p.refV2);
    }
    DrawCell("PRE - FLT", 4, 11, SIZE_SMALL, ALIGN_CENTRE);
    // 0 and 1 name the page still to be completed; every other result reads as complete.
    switch (TakeoffRefReadiness(&fmcData.fmcStateRecord, &p)) {
        case 0: DrawCell("ROUTE>", 4, 12, SIZE_LARGE, ALIGN_RIGHT); break;
        case 1: DrawCell("PERF INIT>", 4, 12, SIZE_LARGE, ALIGN_RIGHT); break;
        default: DrawCell("COMPLETE", 4, 12, SIZE_LARGE, ALIGN_RIGHT); break;
    }
}

void DrawSecondPage(const PerformanceRecord& p) {
    const bool metric = fmcData.fuelQuantityBlock.WeightInKilograms != 0;
    DrawCell("ACCEL HT ", 4, 3, SIZE_SMALL, ALIGN_RIGHT);
    // Type size depends on the value alone, so a crew entry equal to the default also shows small.
    DrawText(4, 4, p.accelerationHeight == kDefaultAccelerationHeight ? SIZE_SMALL : SIZE_LARGE, ALIGN_RIGHT, "%d FT ",
             p.accelerationHeight);
    DrawCell(" WIND", 0, 5, SIZE_SMALL, ALIGN_LEFT);
    // Direction and speed are shown together or not at all; one missing half dashes both.
    if (p.windDirection != kNoWindValue && p.windSpeed != kNoWindValue) {
        DrawText(0, 6, SIZE_LARGE, ALIGN_LEFT, " %.3d\xB0 /%.2d KT", p.windDirection, p.windSpeed);
    } else {
        DrawCell(" - - - / - - KT", 0, 6, SIZE_LARGE, ALIGN_LEFT);
    }
    DrawCell(" RWY WIND", 0, 7, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("STD LIM TOGW ", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
    // Unlike the wind above, missing components leave this cell undrawn.
    if (p.headwind != kNoWindValue && p.crosswind != kNoWindValue) {
        // Signs become letters and the numbers lose theirs: headwind -8 with crosswind 5 reads as
        // 8KT T and 5KT R. Zero counts as H and R.
        DrawText(0, 8, SIZE_LARGE, ALIGN_LEFT, " %dKT %s %dKT %s", std::abs(p.headwind), p.headwind < 0 ? "T " : "H ",
                 std::abs(p.crosswind), p.crosswind < 0 ? "L" : "R");
    }
    DrawText(4, 8, SIZE_LARGE, ALIGN_RIGHT, "%-5.1f", metric ? kStandardLimitTogwKkg : kStandardLimitTogwKlb);
    DrawCell(" SLOPE/COND", 0, 9, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("REF OAT ", 4, 9, SIZE_SMALL, ALIGN_RIGHT);
    // The letter carries the sign, so -0.5 prints as D0.5 and a level runway as U0.0.
    DrawText(0, 10, SIZE_LARGE, ALIGN_LEFT, p.runwaySlope >= 0.0f ? " U%03.1f%s" : " D%03.1f%s", std::fabs(p.runwaySlope),
             p.runwayCondition == 0 ? " / DRY" : " / WET");
    // The marker is tested first because zero is a real temperature. Two digits are forced, so 5
    // prints as 05 and -5 as -05.
    if (p.takeoffOat == kNoTakeoffOat) DrawCell("- -\xB0" "c ", 4, 10, SIZE_LARGE, ALIGN_RIGHT);
    else DrawText(4, 10, SIZE_LARGE, ALIGN_RIGHT, p.takeoffOatUnit == 0 ? "%3.2d\xB0" "c " : "%3.2d\xB0 ", p.takeoffOat);
}

}  // namespace

void DrawTakeoffRefPage() {
    const PerformanceRecord& p = fmcData.performanceRecord;
    const int32_t page = fmcData.fmcStateRecord.takeoffRefPageNumber;
    DrawCell("TAKEOFF REF", 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    DrawText(4, 0, SIZE_SMALL, ALIGN_RIGHT, "%d/2    ", page);
    DrawCell(" < INDEX", 0, 12, SIZE_LARGE, ALIGN_LEFT);
    // Any other page number leaves only the title, counter and index prompt.
    if (page == 1) DrawFirstPage(p);
    else if (page == 2) DrawSecondPage(p);
}
