// APPROACH REF: the approach weight, VREF for flaps 20, 25 and 30, the crew's
// flap/speed pair, and the reference runway's length and ILS. Each draw first
// brings the approach record up to date.
#include <cstdio>

#include "fmc/records/fmc_data.h"
#include "fmc/entry/performance_entry.h"
#include "fmc/cycle/fms_upkeep.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/pages/performance_pages.h"
#include "fmc/pages/route_pages.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/units.h"

namespace {

// The page recomputes its record in place and then prints it, with the runway block last because
// it may stop early. The order of the two updates matters: ComputeApproachRef runs on the record
// before UpdateApproachVref reads it. A speed of 400 stands for "none" and a weight of zero for
// "not known", and each has its own placeholder.
constexpr int32_t kNoVref = 400;
constexpr int32_t kNoApproachSpeed = 400;
constexpr int32_t kWeightIntegralBoxes = 3;

void DrawRunwayBlock(const RunwayRecord& runway) {
    char airport[8];
    RecordText(airport, runway.ident, sizeof(runway.ident));
    DrawText(0, 7, SIZE_SMALL, ALIGN_LEFT, "  %4s", airport);
    // Feet are cut to a whole number, but metres are rounded from the uncut length: 8000 ft prints
    // as "08000FT2438M", from 2438.4.
    DrawText(0, 8, SIZE_LARGE, ALIGN_LEFT, " %.5dFT%.4dM", static_cast<int32_t>(runway.runwayLength),
             RoundToInt(runway.runwayLength * kMetresPerFoot));
    // A zero frequency means no ILS, so the block ends after the length and draws no ILS labels.
    if (runway.ilsFrequency == 0.0f) return;
    char ident[8];
    RecordText(ident, runway.runway, sizeof(runway.runway));
    DrawText(0, 9, SIZE_SMALL, ALIGN_LEFT, "  ILS%-3s", ident);
    DrawCell("FRONT COURSE ", 4, 9, SIZE_SMALL, ALIGN_RIGHT);
    DrawText(0, 10, SIZE_LARGE, ALIGN_LEFT, " %6.2f", runway.ilsFrequency);
    DrawText(4, 10, SIZE_LARGE, ALIGN_RIGHT, "%.3d\xB0  ", static_cast<int32_t>(runway.ilsCourse));
}

}  // namespace

void DrawApproachRefPage() {
    ApproachRecord& a = fmcData.approachRecord;
    ComputeApproachRef(&a, &fmcData.fmcStateRecord, &Rte1, &Rte2, &PreModificationCopy);
    UpdateApproachVref(&a, &fmcData.performanceRecord);
    DrawCell("APPROACH REF", 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    DrawCell("1/1    ", 4, 0, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("  GROSS WT", 0, 1, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("FLAPS    ", 3, 1, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("VREF    ", 4, 1, SIZE_SMALL, ALIGN_RIGHT);
    // A zero weight draws entry boxes instead of "0.0".
    if (a.approachGrossWeight == 0.0f) DrawDecimalBoxes(0, 2, kWeightIntegralBoxes);
    else DrawText(0, 2, SIZE_LARGE, ALIGN_LEFT, "  %-5.1f", ShownWeight(a.approachGrossWeight));
    DrawCell("20\xB0      ", 3, 2, SIZE_LARGE, ALIGN_RIGHT);
    DrawCell("25\xB0      ", 3, 4, SIZE_LARGE, ALIGN_RIGHT);
    DrawCell("30\xB0      ", 3, 6, SIZE_LARGE, ALIGN_RIGHT);
    // The flaps 20 speed decides for all three, so the VREFs must be set and cleared together.
    if (a.vref20 != kNoVref) {
        DrawText(4, 2, SIZE_LARGE, ALIGN_RIGHT, "%.3dKT   ", a.vref20);
        DrawText(4, 4, SIZE_LARGE, ALIGN_RIGHT, "%.3dKT   ", a.vref25);
        DrawText(4, 6, SIZE_LARGE, ALIGN_RIGHT, "%.3dKT   ", a.vref30);
    }
    DrawCell("FLAP/SPEED  ", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
    if (a.approachSpeed == kNoApproachSpeed) {
        DrawCell("- - /- - -  ", 4, 8, SIZE_LARGE, ALIGN_RIGHT);
    } else {
        // Flaps 25 at 140 knots prints as "25\xB0/140KT", with the degree sign for the escape.
        DrawText(4, 8, SIZE_LARGE, ALIGN_RIGHT, "%2.1d\xB0/%.3dKT  ", a.approachFlaps, a.approachSpeed);
    }
    DrawCell(" < INDEX", 0, 12, SIZE_LARGE, ALIGN_LEFT);
    // Without a runway name the left side below the weight stays empty.
    if (a.approachRunway.name[0] != '\0') DrawRunwayBlock(a.approachRunway);
}
