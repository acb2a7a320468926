// HOLD: one hold of RTE 1 or RTE 2 a page, with its fix, quadrant and radial,
// inbound course and turn, leg time or distance, constraint, fix ETA, EFC time,
// best speed and the EXIT HOLD prompt. Without holds the CDU goes to LEGS.
#include <cstdio>

#include "fmc/records/fmc_data.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/entry/holds.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"

namespace {

// Draws one hold of the route named by holdPageRoute, turning each stored value into text in a
// short local buffer. DrawHoldPage writes the title first, then counts the holds and settles which
// one is shown, and only after that draws the page counter, the labels and the values. It does
// more than draw: it can correct holdNumber in the shared state record, or hand the CDU over to
// LEGS when there is nothing to show. Values that mean "not set" get dashes or leave their cell
// undrawn.
constexpr size_t kCellBytes = 40;

void DrawTitle() {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    const char* title;
    if (s.legsPageRoute == 1) {
        title = s.routeState == ROUTE_STATE_RTE1_ACTIVE ? "ACT RTE 1 HOLD" : s.routeState == ROUTE_STATE_RTE1_MODIFIED ? "MOD RTE 1 HOLD" : "RTE 1 HOLD";
    } else {
        title = s.routeState == ROUTE_STATE_RTE2_ACTIVE ? "ACT RTE 2 HOLD" : s.routeState == ROUTE_STATE_RTE2_MODIFIED ? "MOD RTE 2 HOLD" : "RTE 2 HOLD";
    }
    DrawCell(title, 2, 0, SIZE_LARGE, ALIGN_CENTRE);
}

void DrawLabels() {
    DrawCell(" FIX", 0, 1, SIZE_SMALL, ALIGN_LEFT);
    DrawCell(" QUAD/RADIAL", 0, 3, SIZE_SMALL, ALIGN_LEFT);
    DrawCell(" INBD CRS/DIR", 0, 5, SIZE_SMALL, ALIGN_LEFT);
    DrawCell(" LEG TIME", 0, 7, SIZE_SMALL, ALIGN_LEFT);
    DrawCell(" LEG DIST", 0, 9, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("SPD/TGT ALT", 4, 1, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("FIX ETA", 4, 3, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("EFC TIME", 4, 5, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("HOLD AVAIL", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("BEST SPEED", 4, 9, SIZE_SMALL, ALIGN_RIGHT);
}

void DrawHold(const RouteLeg* hold) {
    const HoldDefinition& h = hold->holdData;
    char text[kCellBytes];
    DrawFieldCell(hold->ident, sizeof(hold->ident), 0, 2, SIZE_LARGE, ALIGN_LEFT);

    char constraint[kConstraintTextBuffer] = {};
    FormatLegConstraint(hold, constraint, fmcData.performanceRecord.transitionAltitude);
    // The test takes the formatted text, so FormatLegConstraint has to run first.
    const int32_t size = LegConstraintIsEntered(hold, constraint) != 0 ? SIZE_LARGE : SIZE_SMALL;
    DrawCell(constraint, 4, 2, size, ALIGN_RIGHT);

    // A quadrant outside 1..8 (a state file's) names nothing.
    if (h.quadrant < QUADRANT_N || h.quadrant > QUADRANT_NW) {
        DrawCell("- - / - - -", 0, 4, SIZE_LARGE, ALIGN_LEFT);
    } else {
        // Quadrants count from 1 and the name table from 0, so quadrant 8 reads entry 7. The
        // remainder keeps the radial to three digits: 45 prints as 045.
        std::snprintf(text, sizeof(text), "%s/%.3d\xB0", kHoldQuadrantNames[h.quadrant - 1], h.radial % 1000);
        DrawCell(text, 0, 4, SIZE_LARGE, ALIGN_LEFT);
    }
    // Zero stands for no prediction, and the cell is then left undrawn.
    if (hold->predictedEta != 0.0f) {
        // Six characters with leading zeros: 930.5 prints as 0930.5.
        std::snprintf(text, sizeof(text), "%06.1f", static_cast<double>(HoursToHhmm(hold->predictedEta)));
        DrawCell(text, 4, 4, SIZE_LARGE, ALIGN_RIGHT);
    }
    // Zero is a right turn and any other value a left one.
    std::snprintf(text, sizeof(text), "%.3d\xB0/%s", h.inboundCourse % 1000, h.turnDirection == 0 ? "R TURN" : "L TURN");
    DrawCell(text, 0, 6, SIZE_LARGE, ALIGN_LEFT);
    if (h.efcTime == kNoEfcTime) {
        DrawCell("- - - - z", 4, 6, SIZE_LARGE, ALIGN_RIGHT);
    } else {
        std::snprintf(text, sizeof(text), "%.4d z", h.efcTime % 10000);
        DrawCell(text, 4, 6, SIZE_LARGE, ALIGN_RIGHT);
    }
    if (h.legTimeMin == 0.0f) {
        DrawCell("  -.-", 0, 8, SIZE_LARGE, ALIGN_LEFT);
    } else {
        std::snprintf(text, sizeof(text), "%4.1f MIN", static_cast<double>(h.legTimeMin));
        DrawCell(text, 0, 8, SIZE_LARGE, ALIGN_LEFT);
    }
    if (h.legLengthNm == 0.0f) {
        DrawCell("  - -.-", 0, 10, SIZE_LARGE, ALIGN_LEFT);
    } else {
        std::snprintf(text, sizeof(text), "%4.1f", static_cast<double>(h.legLengthNm));
        DrawCell(text, 0, 10, SIZE_LARGE, ALIGN_LEFT);
    }
    if (h.holdingSpeed != 0) {
        std::snprintf(text, sizeof(text), "%d KT", h.holdingSpeed);
        DrawCell(text, 4, 10, SIZE_LARGE, ALIGN_RIGHT);
    }
    // The comparison relies on the modified states being numbered from ROUTE_STATE_RTE1_MODIFIED
    // upwards; a new state must keep that order.
    DrawCell(fmcData.fmcStateRecord.routeState < ROUTE_STATE_RTE1_MODIFIED ? " < NEXT HOLD" : " < ERASE", 0, 12, SIZE_LARGE, ALIGN_LEFT);
    if (HoldIsFlown(&fmcData.fmcStateRecord, hold)) {
        DrawCell(h.exitArmed == 0 ? "EXIT HOLD > " : "EXIT ARMED ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
    }
}

}  // namespace

void DrawHoldPage() {
    FmcStateRecord& s = fmcData.fmcStateRecord;
    DrawTitle();
    const FmcRoute* route = s.holdPageRoute == 1 ? &Rte1 : &Rte2;
    const int32_t count = CountHolds(route);
    // The LEGS fields are reset before the switch, so that page opens at its first leg with its
    // normal bottom row instead of the hold entry one.
    if (count == 0) {
        s.legsPageNumber = 1;
        s.legsHoldEntryMode = 0;
        fmcData.CduPageId = PAGE_LEGS;
        return;
    }
    // A hold number outside 1..count (a removed hold, a state file's 0) shows hold 1.
    if (s.holdNumber > count || s.holdNumber < 1) s.holdNumber = 1;
    const RouteLeg* hold = FindHoldLeg(route, s.holdNumber);
    // Guards against a search that finds no leg although the count was not zero.
    if (hold == nullptr) return;
    char counter[kCellBytes];
    std::snprintf(counter, sizeof(counter), "%d/%d    ", s.holdNumber, count);
    DrawCell(counter, 4, 0, SIZE_SMALL, ALIGN_RIGHT);
    DrawLabels();
    DrawHold(hold);
}
