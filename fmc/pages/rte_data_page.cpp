// RTE DATA: for the active route's legs, five to a page as on LEGS (it shares the
// LEGS page number), the predicted time and fuel at each waypoint and whether
// winds were entered there.
#include <cstdio>

#include "fmc/records/fmc_data.h"
#include "fmc/route/page_routes.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/pages/performance_pages.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_lines.h"

namespace {

constexpr int32_t kLinesPerPage = 5;
constexpr char kDiscontinuityLabel[] = " - - ROUTE DISCONTINUITY - - ";

// States other than these four give null, and the page is then drawn without a title.
const char* TitleOfState(int32_t routeState) {
    switch (routeState) {
        case ROUTE_STATE_RTE1_ACTIVE: return "ACT RTE 1 DATA";
        case ROUTE_STATE_RTE2_ACTIVE: return "ACT RTE 2 DATA";
        case ROUTE_STATE_RTE1_MODIFIED: return "MOD RTE 1 DATA";
        case ROUTE_STATE_RTE2_MODIFIED: return "MOD RTE 2 DATA";
        default: return nullptr;
    }
}

// A modified route is read from the same record as the active one, so only the route number
// matters here. Null means there are no legs to list, and the caller has to check for it.
FmcRoute* ActiveRoute(int32_t routeState) {
    switch (routeState) {
        case ROUTE_STATE_RTE1_ACTIVE:
        case ROUTE_STATE_RTE1_MODIFIED: return &Rte1;
        case ROUTE_STATE_RTE2_ACTIVE:
        case ROUTE_STATE_RTE2_MODIFIED: return &Rte2;
        default: return nullptr;
    }
}

void DrawLegLine(const RouteLeg* leg, int32_t row, bool predicted) {
    // A discontinuity takes the whole row: it has no time, waypoint, fuel or wind cell.
    if (leg->isDiscontinuity != 0) {
        DrawCell(kDiscontinuityLabel, 2, row, SIZE_LARGE, ALIGN_CENTRE);
        return;
    }
    int32_t hhmm = 0;
    // An ETA of exactly zero counts as no prediction, and a failed conversion also leaves the cell
    // blank. The four-digit format keeps leading zeros, so 905 shows as "0905 z".
    if (predicted && leg->predictedEta != 0.0f && TimeOfDay(leg->predictedEta, &hhmm)) {
        DrawText(0, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE, "%04d z", hhmm);
    }
    // The precision stops the read after five characters, and the width pads shorter names to
    // five.
    DrawText(1, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE, "%5.5s", leg->ident);
    if (predicted && leg->predictedFuel > 0.0f) {
        DrawText(3, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE, "%4.1f", ShownWeight(leg->predictedFuel));
    }
    DrawCell(leg->enteredWindCount != 0 ? " W>  " : "  >  ", 4, row, SIZE_LARGE, ALIGN_CENTRE);
}

}  // namespace

void DrawRouteDataPage() {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    const int32_t page = FirstPageIfUnset(s.legsPageNumber);
    if (const char* title = TitleOfState(s.routeState)) DrawCell(title, 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    if (s.legsPageRoute == 1 || s.legsPageRoute == 2) {
        const FmcRoute* legsRoute = s.legsPageRoute == 1 ? &Rte1 : &Rte2;
        DrawText(4, 0, SIZE_SMALL, ALIGN_RIGHT, "%d/%d    ", page, RouteListPageCount(legsRoute->legCount));
    }
    DrawCell("ETA", 0, 1, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawCell("WPT", 1, 1, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawCell("FUEL", 3, 1, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawCell("WIND", 4, 1, SIZE_SMALL, ALIGN_QUARTER_CENTRE);

    FmcRoute* route = ActiveRoute(s.routeState);
    // Leg indexes start at 1: page 1 gives 1 * 5 - 4 = 1 and page 2 gives 6.
    const int32_t firstIndex = page * kLinesPerPage - (kLinesPerPage - 1);
    // The null tests must come before legCount and FindLeg, which both need a route. A page past
    // the last leg leaves leg null, so the loop below draws nothing.
    const RouteLeg* leg = route != nullptr && route->legs != nullptr && firstIndex <= route->legCount
                              ? FindLeg(route->legs, static_cast<int16_t>(firstIndex))
                              : nullptr;
    for (int32_t line = 1; line <= kLinesPerPage && leg != nullptr; ++line, leg = leg->next) {
        DrawLegLine(leg, 2 * line, s.flightPhase > FLIGHT_PHASE_NONE);
    }
    if (s.routeState == ROUTE_STATE_RTE1_MODIFIED || s.routeState == ROUTE_STATE_RTE2_MODIFIED) {
        DrawCell(" < ERASE", 0, 12, SIZE_LARGE, ALIGN_LEFT);
    }
    DrawCell("LEGS > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
}
