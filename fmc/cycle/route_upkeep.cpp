// The FMS cycle's route upkeep: the start point and direct-to flag of a route
// after a direct-to request, the clean-up of pages no longer shown, the
// modification state and page numbers, and the active route's offset geometry.
#include <cmath>
#include <cstring>

#include "fmc/cycle/fms_upkeep.h"
#include "fmc/nav/magnetic_model.h"
#include "fmc/nav/nav_tokens.h"
#include "fmc/nav/sphere_geometry.h"
#include "fmc/records/cdu_codes.h"
#include "fmc/route/navdb.h"
#include "fmc/route/departures_arrivals.h"
#include "fmc/route/route_saving.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_lines.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

namespace {

// Keeps route starts, page-bound scratch data and leg geometry consistent with a state record that
// other code changes between calls. A direct-to request travels by two global flags:
// UpdateOriginDestPositions consumes RouteStartFlag, places the start and raises RouteChangedFlag,
// and UpdateActiveRoute later answers that flag with one geometry computation for the flown route.
// The page and modification steps instead compare the page shown and the route state with what is
// still held, and drop what no longer belongs. They act on present values, not on transitions, so
// repeating a call with unchanged inputs is harmless.
constexpr int32_t kRteRouteOne = 1;
constexpr int32_t kRteRouteTwo = 2;
// The runway text of a route header after its "RW".
constexpr int kRunwayPrefixChars = 2;
// Bounds walks along the next pointers, so a chain that loops back on itself still ends.
constexpr int kChainWalkLimit = 4 * kMaxRouteLegs;

// Null until the table is bound, so callers test the result. A non-null result also proves that
// fmcDataTable itself can be dereferenced.
FmcStateRecord* State() { return fmcDataTable != nullptr ? fmcDataTable->fmcState : nullptr; }
FmcRoute* Route1() { return fmcDataTable != nullptr ? fmcDataTable->route1 : nullptr; }
FmcRoute* Route2() { return fmcDataTable != nullptr ? fmcDataTable->route2 : nullptr; }

// The page shown, or -1 when the table does not publish it.
int32_t PageShown() {
    return fmcDataTable != nullptr && fmcDataTable->cduPageId != nullptr ? *fmcDataTable->cduPageId : -1;
}

// 1 for RTE 1 active or modified, 2 for RTE 2, 0 for none.
int32_t RouteNumberOfState(int32_t routeState) {
    switch (routeState) {
        case ROUTE_STATE_RTE1_ACTIVE:
        case ROUTE_STATE_RTE1_MODIFIED: return kRteRouteOne;
        case ROUTE_STATE_RTE2_ACTIVE:
        case ROUTE_STATE_RTE2_MODIFIED: return kRteRouteTwo;
        default: return 0;
    }
}

FmcRoute* RouteOfNumber(int32_t number) {
    if (number == kRteRouteOne) return Route1();
    if (number == kRteRouteTwo) return Route2();
    return nullptr;
}

// Both coordinates must hold the marker; a start with just one of them equal to kNoPosition counts
// as set.
bool StartUnset(const FmcRoute* route) {
    return route->startLatitude == kNoPosition && route->startLongitude == kNoPosition;
}

void SetStart(FmcRoute* route, double latitude, double longitude) {
    route->startLatitude = latitude;
    route->startLongitude = longitude;
}

// Where a direct-to is flown from: the aircraft in the air; on the ground the
// far end of the departure runway, else the origin airport, else the aircraft.
void SetDirectToStart(FmcRoute* route, double latitude, double longitude) {
    // With no panel table bound the token is not read and the aircraft counts as on the ground.
    const bool airborne = ImportTable.PANELSentry.fnptr != nullptr && ReadNavToken(TOKEN_ON_GROUND) == 0.0;
    const bool hasOrigin = route->origin[0] != '\0';
    const bool hasRunway = route->departureRunway[0] != '\0';
    if (airborne || (!hasOrigin && !hasRunway)) {
        SetStart(route, latitude, longitude);
        return;
    }
    if (!hasRunway) {
        const AirportRecord* airport = FindAirport(route->origin);
        if (airport == nullptr) {
            SetStart(route, latitude, longitude);
            return;
        }
        SetStart(route, airport->latitude, airport->longitude);
        route->fromLeg.index = 0;
        return;
    }
    // Zeroed first, so a lookup that fills nothing in leaves a length of 0 and the start falls
    // back to the aircraft.
    RunwayRecord runway = {};
    // The header text carries the "RW" prefix and the lookup gets the rest: "RW16L" is passed as
    // "16L". The text must therefore be at least two characters long.
    FindRunwayRecord(&runway, route->origin, route->departureRunway + kRunwayPrefixChars);
    if (runway.runwayLength == 0) {
        SetStart(route, latitude, longitude);
        return;
    }
    // Preset to the aircraft, so the start is defined even if the call below writes no result.
    double endLat = latitude, endLon = longitude;
    MagVarAtPosition(runway.latitude, runway.longitude, runway.runwayLength, runway.runwayHeading, &endLat, &endLon);
    SetStart(route, endLat, endLon);
}

// Clearing interceptKept lets FollowModifiedStart keep moving this start while the route is
// modified. The request flag is dropped even when no route matches the state, so a request made
// then is not served later.
void ServeDirectToRequest(FmcStateRecord* state, double latitude, double longitude) {
    const int32_t number = RouteNumberOfState(state->routeState);
    FmcRoute* route = RouteOfNumber(number);
    if (route != nullptr) {
        route->interceptPending = 1;
        state->directToRoute = number;
        state->interceptKept = 0;
        SetDirectToStart(route, latitude, longitude);
        RouteChangedFlag = 1;
    }
    RouteStartFlag = 0;
}

// The modified route's start follows the aircraft until EXEC, so that the
// direct-to is flown from where the aircraft is then.
void FollowModifiedStart(const FmcStateRecord* state, int32_t modifiedState, FmcRoute* route, double latitude,
                         double longitude) {
    if (route == nullptr || state->routeState != modifiedState) return;
    if (route->interceptPending != 0 && state->interceptKept == 0) SetStart(route, latitude, longitude);
}

// The count test keeps the repeated calls from clearing an already empty route again.
void ClearWorkRouteWithLegs(FmcRoute* route) {
    if (route->legCount > 0) ClearRoute(route);
}

bool IsSavingPage(int32_t page) {
    return page == PAGE_DELETE_PROCEDURE || page == PAGE_SAVE_ROUTE || page == PAGE_SAVE_TRANS ||
           page == PAGE_CHOOSE_SID_RWYS || page == PAGE_CHOOSE_STAR_RWYS;
}

// The test against 0 matters because a state with no route also maps to 0, and 0 would otherwise
// match 0.
bool StateBelongsToRoute(int32_t routeState, int32_t routeNumber) {
    return RouteNumberOfState(routeState) == routeNumber && routeNumber != 0;
}

// Leg 1 keeps its mark whatever it is; the walk starts at the leg after it.
void ClearActiveMarksAfterLegOne(FmcRoute* route) {
    if (route == nullptr) return;
    const RouteLeg* first = FindLeg(route->legs, 1);
    if (first == nullptr) return;
    int steps = 0;
    for (RouteLeg* leg = first->next; leg != nullptr && steps < kChainWalkLimit; leg = leg->next, ++steps) {
        leg->isActiveStart = 0;
    }
}

}  // namespace

void UpdateOriginDestPositions(double latitude, double longitude) {
    FmcStateRecord* state = State();
    if (state == nullptr) return;
    if (RouteStartFlag != 0) ServeDirectToRequest(state, latitude, longitude);
    // This test and the next compare state numbers, so they depend on the numeric order of the
    // ROUTE_STATE values.
    if (state->interceptKept != 0 && state->routeState <= ROUTE_STATE_RTE2_ACTIVE) state->interceptKept = 0;
    if (state->routeState < ROUTE_STATE_RTE1_MODIFIED) state->directToRoute = 0;
    for (FmcRoute* route : {Route1(), Route2()}) {
        // Only a route with legs gets a start here, and since its geometry depends on that start,
        // a recomputation is requested.
        if (route != nullptr && route->legCount > 0 && StartUnset(route)) {
            SetStart(route, latitude, longitude);
            RouteChangedFlag = 1;
        }
    }
    FollowModifiedStart(state, ROUTE_STATE_RTE1_MODIFIED, Route1(), latitude, longitude);
    FollowModifiedStart(state, ROUTE_STATE_RTE2_MODIFIED, Route2(), latitude, longitude);
}

// The departure and arrival lists these steps would also free come with the
// DEPARTURES and ARRIVALS pages.
void CleanupOnPageLeave() {
    FmcStateRecord* state = State();
    const int32_t page = PageShown();
    if (state == nullptr || page < 0) return;
    if (!IsSavingPage(page)) {
        FreeSavingLists();
        state->saveKind = SAVE_NONE;
        std::memset(state->saveAirport, 0, sizeof(state->saveAirport));
        std::memset(state->sidRunwaysSaveName, 0, sizeof(state->sidRunwaysSaveName));
        std::memset(state->starRunwaysSaveName, 0, sizeof(state->starRunwaysSaveName));
    }
    if (page != PAGE_SELECT_WAYPOINT) {
        ClearWorkRouteWithLegs(&WorkRouteA);
        state->selectPageNumber = 1;
    }
    const DepArrLists& lists = depArrLists;
    // The choices are reset only together with lists that exist. While all three pointers are
    // null, the chosen SID and runway are left alone. The runway saving page is exempt because it
    // still works from these lists.
    if (page != PAGE_DEPARTURES && page != PAGE_CHOOSE_SID_RWYS &&
        (lists.departureRunways != nullptr || lists.sids != nullptr || lists.sidTransitions != nullptr)) {
        FreeDepartureLists();
        state->sidChosen = 0;
        state->departureRunwayChosen = 0;
        std::memset(state->sidTransition, 0, sizeof(state->sidTransition));
    }
    if (page != PAGE_DELETE_PROCEDURE && page != PAGE_ARRIVALS && page != PAGE_SAVE_TRANS &&
        page != PAGE_CHOOSE_STAR_RWYS &&
        (lists.stars != nullptr || lists.arrivalRight != nullptr || lists.starTransitions != nullptr ||
         lists.approachTransitions != nullptr)) {
        FreeArrivalLists();
        state->starChosen = 0;
        state->arrivalsRightSide = 0;
        std::memset(state->starTransition, 0, sizeof(state->starTransition));
        std::memset(state->approachTransition, 0, sizeof(state->approachTransition));
    }
}

// HOLD AT keeps its fix in work route C; ABEAM PTS builds its route in work
// route B, which only a pending modification keeps.
void UpdateModificationState() {
    FmcStateRecord* state = State();
    const int32_t page = PageShown();
    if (state == nullptr || page < 0) return;
    // A pending hold survives while its fix is in work route C or is being picked on the select
    // page; otherwise it is cancelled. Once the fix is there, entry mode ends but the hold stays
    // pending.
    if (state->holdAtPending == 1) {
        if (WorkRouteC.legCount > 0 || page == PAGE_SELECT_WAYPOINT) {
            state->legsHoldEntryMode = 0;
        } else {
            state->holdAtPending = 0;
        }
    }
    if (state->holdAtPending == 0) ClearWorkRouteWithLegs(&WorkRouteC);
    if (page != PAGE_LEGS && page != PAGE_SELECT_WAYPOINT) state->legsHoldEntryMode = 0;

    const FmcRoute* shown = RouteOfNumber(state->legsPageRoute);
    // The LEGS page count of the pages themselves: the page after the last leg,
    // with the line to append, is a page to keep.
    if (shown != nullptr && state->legsPageNumber > RouteListPageCount(shown->legCount)) state->legsPageNumber = 1;

    if (state->routeState != ROUTE_STATE_RTE1_MODIFIED && state->routeState != ROUTE_STATE_RTE2_MODIFIED) {
        ClearWorkRouteWithLegs(&WorkRouteB);
        state->abeamPointsSelected = 0;
        state->legsRteCopyDone = 0;
        state->directToRoute = 0;
    }
    // Holds a route number, not a plain flag, and survives only while every condition below is
    // true. With 2 stored, RTE 2 modified and page 1 of RTE 2 shown, it stays 2; turning to page 2
    // makes it 0.
    const int32_t activationRoute = state->rteCopyDone;
    if (activationRoute != 0) {
        const bool kept = StateBelongsToRoute(state->routeState, activationRoute) &&
                          state->rtePageRoute == activationRoute && state->rtePageNumber == 1 && page == PAGE_RTE;
        if (!kept) state->rteCopyDone = 0;
    }
    ClearActiveMarksAfterLegOne(Route1());
    ClearActiveMarksAfterLegOne(Route2());
}

void UpdateActiveRoute() {
    FmcStateRecord* state = State();
    if (state == nullptr) return;
    FmcRoute* rte1 = Route1();
    FmcRoute* rte2 = Route2();
    FmcRoute* copy = fmcDataTable->routeBeforeModification;
    // On the ground the offsets of both routes go, while the from leg is reset in the
    // pre-modification copy too. This precedes the geometry step, which then sees the reset
    // values.
    if (state->onGround != 0) {
        for (FmcRoute* route : {rte1, rte2}) {
            if (route != nullptr) route->lateralOffset = 0;
        }
        for (FmcRoute* route : {rte1, rte2, copy}) {
            if (route != nullptr) route->fromLeg.index = 0;
        }
    }
    const int32_t flown = RouteNumberOfState(state->routeState);
    // At most the flown route keeps an offset; with no route flown, both are zeroed.
    if (rte1 != nullptr && flown != kRteRouteOne) rte1->lateralOffset = 0;
    if (rte2 != nullptr && flown != kRteRouteTwo) rte2->lateralOffset = 0;
    // With no route flown the flag stays raised, so the computation waits until one is.
    if (RouteChangedFlag != 0 && flown != 0) {
        ComputeRouteLegGeometry(flown == kRteRouteOne ? rte1 : rte2);
        RouteChangedFlag = 0;
    }
    // Unlike the fill in UpdateOriginDestPositions, this one includes routes without legs, uses
    // the FMC position and requests no recomputation.
    for (FmcRoute* route : {rte1, rte2}) {
        if (route != nullptr && StartUnset(route)) SetStart(route, state->fmcLatitude, state->fmcLongitude);
    }
}

// Returns 0 both when no route is flown and when the flown route's origin is empty.
int32_t RouteHasOrigin() {
    const FmcRoute* route = FlownRouteNow();
    return route != nullptr && route->origin[0] != '\0' ? 1 : 0;
}
