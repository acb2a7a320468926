/*
 * Takes a pending change of a route or of the performance data from its start to its execution or
 * cancellation. Edits are made on the route itself while a deep copy keeps its former content:
 * BeginRouteModification makes that copy, execution frees it, and restoring or leaving the
 * modification's pages moves it back. The state record ties the steps together: pendingKind says
 * what waits for execution, routeState which route is active or modified, and modificationCopyHeld
 * whether the copy counts. These three have to change together, since each later step trusts them.
 */
#include "fmc/route/route_modification.h"

#include <cstring>

#include "fmc/route/route_legs.h"

namespace {

// Pages (CduPageId) on which a modification of the active route goes on, and
// the one on which an activation or modification waits for its choice.
enum ModificationPage : int32_t {
    MOD_PAGE_RTE = 8,
    MOD_PAGE_LEGS = 9,
    MOD_PAGE_SELECT_WAYPOINT = 10,
    MOD_PAGE_RTE_DATA = 11,
    MOD_PAGE_DEPARTURES = 13,
    MOD_PAGE_ARRIVALS = 14,
    MOD_PAGE_RTE_VIA_TO = 16,
    MOD_PAGE_VNAV = 18,
    MOD_PAGE_HOLD = 21,
    MOD_PAGE_FIX_INFO = 22,
    MOD_PAGE_WIND = 23,
    MOD_PAGE_ALTN_LIST = 25,
    MOD_PAGE_ALTN = 26,
};


FmcRoute* RouteOfNumber(int32_t number, FmcRoute* rte1, FmcRoute* rte2) {
    if (number == 1) return rte1;
    if (number == 2) return rte2;
    return nullptr;
}

// The route goes back to the copy's header and legs. Without a copy held (a
// damaged state file) there is nothing to go back to: the route stays as it is.
void PutCopyBack(FmcStateRecord* state, FmcRoute* route, FmcRoute* copy) {
    // The test for route against copy matters because clearing the route would otherwise free the
    // very legs that are to be put back.
    if (route != nullptr && copy != nullptr && state->modificationCopyHeld == 1 && route != copy) {
        // The edited legs are freed first; the memcpy overwrites the pointer to them, and they
        // would be lost.
        ClearRoute(route);
        // A plain byte copy is enough because the chain changes owner and is not duplicated; legs
        // may keep pointing at whichever leg the copy had it on.
        std::memcpy(route, copy, sizeof(*route));
        // The legs now belong to the route; the copy is an empty route, with no
        // count left behind for the readers of the published copy.
        copy->legs = nullptr;
        copy->legCount = 0;
    }
    state->pendingKind = PENDING_NONE;
    // A modified state is the route number plus the step, so subtracting the step gives the active
    // state of the same route. The test keeps an unmodified state from being lowered.
    if (state->routeState == ROUTE_STATE_RTE1_MODIFIED || state->routeState == ROUTE_STATE_RTE2_MODIFIED) {
        state->routeState -= kRouteStateModifiedStep;
    }
    state->modificationCopyHeld = 0;
}

// For changes that have touched no route yet, an activation or a performance entry: forgetting
// them is all that cancelling takes.
void DropPending(FmcStateRecord* state, int32_t* execLightWord) {
    state->pendingKind = PENDING_NONE;
    if (execLightWord != nullptr) *execLightWord = 0;
}

// The route number that the page shows, for the pages on which a modification
// goes on; 0 for a page that shows no route of its own (RTE DATA, FIX INFO,
// WIND, ALTN), -1 for a page on which it does not go on.
int32_t ShownRouteOfModificationPage(const FmcStateRecord* state, int32_t pageId) {
    switch (pageId) {
        case MOD_PAGE_RTE:
        case MOD_PAGE_RTE_VIA_TO: return state->rtePageRoute;
        case MOD_PAGE_LEGS: return state->legsPageRoute;
        case MOD_PAGE_DEPARTURES: return state->departuresRoute;
        case MOD_PAGE_ARRIVALS: return state->arrivalsRoute;
        case MOD_PAGE_HOLD: return state->holdPageRoute;
        case MOD_PAGE_RTE_DATA:
        case MOD_PAGE_FIX_INFO:
        case MOD_PAGE_WIND:
        case MOD_PAGE_ALTN_LIST:
        case MOD_PAGE_ALTN: return 0;
        // The VNAV page falls here as well, so turning to it ends a route modification.
        default: return -1;
    }
}

void ExecuteActivation(FmcStateRecord* state, FmcRoute* route, int32_t routeNumber, FmcRoute* preModification,
                       RouteLeg* navigationLegCopy) {
    if (RouteLeg* first = FirstLeg(route)) first->isActiveStart = 1;
    route->fromLeg.index = 0;
    // The active states have the route's own number as their value, so the number can be stored
    // directly.
    state->routeState = routeNumber;
    SetArrivalIlsTuning(route, state, routeNumber);
    // A copy can still be held from a modification in progress. It is discarded and not put back,
    // so the edits made to that route stay.
    if (state->modificationCopyHeld == 1) ClearRoute(preModification);
    state->modificationCopyHeld = 0;
    state->pendingKind = PENDING_NONE;
    if (navigationLegCopy != nullptr) navigationLegCopy->index = 0;
    route->interceptPending = 0;
    route->interceptCourse = kNoCourse;
}

void ExecuteModification(FmcStateRecord* state, FmcRoute* route, int32_t routeNumber, FmcRoute* preModification,
                         FmcRoute* workRouteB, AlternateBlock* alternates, AfdsRecord* afds) {
    // With the abeam points chosen, the work route becomes the route. CopyRoute is deep, so the
    // work route keeps its own legs and remains to be cleared separately.
    if (state->abeamPointsSelected != 0 && workRouteB != nullptr) {
        // The route's own legs go first: the abeam route replaces it whole.
        ClearRoute(route);
        CopyRoute(workRouteB, route);
    }
    if (state->routeState == ROUTE_STATE_RTE1_MODIFIED || state->routeState == ROUTE_STATE_RTE2_MODIFIED) {
        state->routeState -= kRouteStateModifiedStep;
    }
    NavRadioRecord* radio = state->navRadioRecord;
    // A value above the active states is a route number with the step added. It is lowered here
    // because SetArrivalIlsTuning further down leaves the record alone when the arrival runway has
    // no ILS data.
    if (radio != nullptr && radio->approachRoute > ROUTE_STATE_RTE2_ACTIVE) radio->approachRoute -= kRouteStateModifiedStep;
    // From here the former route is gone and the modification can no longer be taken back.
    if (state->modificationCopyHeld == 1) ClearRoute(preModification);
    state->modificationCopyHeld = 0;
    // An intercept course survives the execution only when interceptKept was set for it; that word
    // is cleared below, so it holds for one execution.
    if (route->interceptCourse != kNoCourse && state->interceptKept == 0) route->interceptCourse = kNoCourse;
    SetArrivalIlsTuning(route, state, routeNumber);
    // This follows the step back to the active state and overrides it: a route that was edited
    // down to no legs cannot stay active.
    if (route->legCount == 0) state->routeState = ROUTE_STATE_NONE;
    state->pendingKind = PENDING_NONE;
    state->interceptKept = 0;
    // Other alternate states are left alone; only a diversion that was waiting for this execution
    // moves on.
    if (alternates != nullptr && alternates->state == ALTN_DIVERSION_PENDING) {
        // The diversion's word of the AfdsRecord (+0x150): the autopilot's side reads it.
        if (afds != nullptr) afds->descentAnnounced = 1;
        alternates->state = ALTN_DIVERSION_EXECUTED;
    }
}

}  // namespace

// A route under modification still counts as the active one; 0 means that no route is active.
int32_t ActiveRouteNumber(const FmcStateRecord* state) {
    if (state == nullptr) return 0;
    switch (state->routeState) {
        case ROUTE_STATE_RTE1_ACTIVE:
        case ROUTE_STATE_RTE1_MODIFIED: return 1;
        case ROUTE_STATE_RTE2_ACTIVE:
        case ROUTE_STATE_RTE2_MODIFIED: return 2;
        default: return 0;
    }
}

int32_t IsActiveRoute(const FmcStateRecord* state, int32_t routeNumber) {
    // The test for 0 is needed because ActiveRouteNumber answers 0 when no route is active, and a
    // routeNumber of 0 would then match.
    return routeNumber != 0 && ActiveRouteNumber(state) == routeNumber ? 1 : 0;
}

int32_t IsModifiedRoute(const FmcStateRecord* state, int32_t routeNumber) {
    return state != nullptr && (routeNumber == 1 || routeNumber == 2) && state->routeState == routeNumber + kRouteStateModifiedStep ? 1 : 0;
}

int32_t BeginRouteModification(FmcRoute* route, FmcRoute* copy, FmcStateRecord* state) {
    // A held copy makes a second call return 0 and change nothing, so the copy keeps the route as
    // it was before the first edit of the modification.
    if (route == nullptr || copy == nullptr || state == nullptr || state->modificationCopyHeld != 0) return 0;
    state->modificationCopyHeld = 1;
    // CopyRoute does not free the legs its destination holds, so the copy is emptied first.
    ClearRoute(copy);
    CopyRoute(route, copy);
    // The route has to be the active one and not yet modified: the step is added without a test,
    // and the next line takes every result other than RTE1 modified as route 2. State 2 becomes 2
    // plus the step, with PENDING_MODIFY_RTE2.
    state->routeState += kRouteStateModifiedStep;
    state->pendingKind = state->routeState == ROUTE_STATE_RTE1_MODIFIED ? PENDING_MODIFY_RTE1 : PENDING_MODIFY_RTE2;
    return 1;
}

// Ends the modification by discarding the copy. The route is not touched, so its edits stay;
// RestoreRouteFromCopy is the call that brings the former legs back.
void UndoRouteModification(FmcRoute* copy, FmcStateRecord* state) {
    if (state == nullptr) return;
    if (state->routeState == ROUTE_STATE_RTE1_MODIFIED || state->routeState == ROUTE_STATE_RTE2_MODIFIED) {
        state->routeState -= kRouteStateModifiedStep;
    }
    state->modificationCopyHeld = 0;
    state->pendingKind = PENDING_NONE;
    ClearRoute(copy);
}

void RestoreRouteFromCopy(FmcStateRecord* state, FmcRoute* route, FmcRoute* copy, int32_t* execLightWord) {
    if (state == nullptr) return;
    PutCopyBack(state, route, copy);
    // The light goes out even when no copy was held, because PutCopyBack clears the pending change
    // in that case too.
    if (execLightWord != nullptr) *execLightWord = 0;
}

void ExecuteRouteModification(FmcStateRecord* state, FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModification,
                              FmcRoute* workRouteB, int32_t* execLightWord, RouteLeg* navigationLegCopy,
                              PerformanceRecord* performance, PerformanceRecord* pending, AlternateBlock* alternates,
                              AfdsRecord* afds) {
    if (execLightWord != nullptr) *execLightWord = 0;
    if (state == nullptr) return;
    switch (state->pendingKind) {
        case PENDING_PERFORMANCE:
            if (performance != nullptr && pending != nullptr) std::memcpy(performance, pending, sizeof(*performance));
            state->pendingKind = PENDING_NONE;
            state->performanceModification = 0;
            return;
        case PENDING_ACTIVATE_RTE1:
        case PENDING_ACTIVATE_RTE2: {
            // The activation kinds have the values of their route numbers, so the pending kind
            // serves as the number.
            const int32_t n = state->pendingKind;
            FmcRoute* route = RouteOfNumber(n, rte1, rte2);
            // Activation is offered only for a route with legs.
            if (route == nullptr || route->legs == nullptr) {
                state->pendingKind = PENDING_NONE;
                return;
            }
            ExecuteActivation(state, route, n, preModification, navigationLegCopy);
            return;
        }
        case PENDING_MODIFY_RTE1:
        case PENDING_MODIFY_RTE2: {
            // The modification kinds lie two above their route numbers: 3 gives route 1 and 4
            // gives route 2.
            const int32_t n = state->pendingKind - 2;
            FmcRoute* route = RouteOfNumber(n, rte1, rte2);
            if (route == nullptr) return;
            ExecuteModification(state, route, n, preModification, workRouteB, alternates, afds);
            return;
        }
        default: return;
    }
}

void EndModificationOnPageChange(FmcStateRecord* state, FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModification,
                                 int32_t* execLightWord, int32_t* pageId, AlternateBlock* alternates) {
    if (state == nullptr || pageId == nullptr) return;
    const int32_t page = *pageId;
    // Choosing among waypoints of the same name interrupts an entry on another page, so this page
    // leaves whatever is pending untouched.
    if (page == MOD_PAGE_SELECT_WAYPOINT) return;
    switch (state->pendingKind) {
        case PENDING_PERFORMANCE:
            if (page != MOD_PAGE_VNAV && state->performanceModification != 0) {
                state->performanceModification = 0;
                DropPending(state, execLightWord);
            }
            return;
        case PENDING_ACTIVATE_RTE1:
        case PENDING_ACTIVATE_RTE2: {
            const int32_t n = state->pendingKind;
            // An activation waits only on the RTE, VIA/TO and LEGS pages, and only while they show
            // the route to be activated; turning to the other route drops it.
            const bool keeps = (page == MOD_PAGE_RTE && state->rtePageRoute == n) ||
                               (page == MOD_PAGE_RTE_VIA_TO && state->rtePageRoute == n) ||
                               (page == MOD_PAGE_LEGS && state->legsPageRoute == n);
            if (!keeps) DropPending(state, execLightWord);
            return;
        }
        case PENDING_MODIFY_RTE1:
        case PENDING_MODIFY_RTE2: {
            const int32_t n = state->pendingKind - 2;
            const int32_t shown = ShownRouteOfModificationPage(state, page);
            // With route 1 modified, a LEGS page showing route 1 or the FIX INFO page (0) keeps
            // the modification, while a LEGS page showing route 2 puts the copy back.
            if (shown == 0 || shown == n) return;
            PutCopyBack(state, RouteOfNumber(n, rte1, rte2), preModification);
            if (execLightWord != nullptr) *execLightWord = 0;
            // A diversion that was waiting for this modification is withdrawn with it; otherwise a
            // later execution would mark it as executed.
            if (alternates != nullptr) alternates->state = ALTN_FMC_CHOICE;
            return;
        }
        default: return;
    }
}

void SetArrivalIlsTuning(const FmcRoute* route, FmcStateRecord* state, int32_t routeNumber) {
    if (route == nullptr || state == nullptr) return;
    const RunwayRecord& runway = route->arrivalRunwayRecord;
    // Without an ILS frequency or a runway length there is nothing to tune, and the radio record
    // keeps what it had.
    if (runway.ilsFrequency == 0.0f || runway.runwayLength == 0) return;
    NavRadioRecord* radio = state->navRadioRecord;
    if (radio == nullptr) return;
    radio->approachRoute = routeNumber;
    radio->approachFrequencyMhz = runway.ilsFrequency;
    radio->approachCourseDeg = runway.ilsCourse;
    // Set last, once the route, frequency and course it refers to have been stored.
    radio->approachTuningState = APPROACH_TUNING_ARMED;
}
