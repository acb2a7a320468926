/*
 * Replaces and removes whole groups of legs in a route. An airway entry loads the named company
 * route into a local route, finds the line's start and the entered waypoint in it by ident, turns
 * it round when the entry lies before the start, trims it to the stretch between and puts that in
 * place of the line's old legs. Checks that can refuse an entry come before the modification copy
 * is taken, so a refused entry leaves the route as it was. The removals pick legs by kind and then
 * clear up the discontinuities which the deletions leave exposed.
 */
#include "fmc/route/route_splicing.h"

#include <cmath>
#include <cstring>

#include "fmc/route/company_routes.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"

namespace {

// Two legs this close (degrees, each coordinate) with one ident are one waypoint.
constexpr double kSameWaypointDegrees = 0.1;

// Takes NULL as well, so a search that ran off the end of the route simply fails the test.
bool IsLeg(const RouteLeg* leg) { return leg != nullptr && leg->isDiscontinuity == 0; }

// The comparison ends with the ident field, so an ident that fills it without a closing zero is
// not read past.
bool IdentIs(const RouteLeg* leg, const char* ident) {
    return std::strncmp(leg->ident, ident, sizeof(leg->ident)) == 0;
}

// 47.00 and 47.05 count as close, 47.00 and 47.20 do not.
bool Close(double a, double b) { return a == b || std::fabs(a - b) <= kSameWaypointDegrees; }

// Deletes every leg the test picks, walking from leg 1 and going on with the leg
// that followed each deleted one.
template <class Test>
void DeleteLegsWhere(FmcRoute* route, Test picks) {
    // The position is counted here: after a deletion it stands still, because the following leg
    // moves up into the freed number.
    int32_t index = 1;
    for (RouteLeg* leg = FirstLeg(route); leg != nullptr;) {
        // Read before the deletion, since leg must not be used after it.
        RouteLeg* next = leg->next;
        if (picks(leg)) DeleteLeg(route, index);
        else ++index;
        leg = next;
    }
}

// The first leg the test picks, deleted.
template <class Test>
void DeleteFirstLegWhere(FmcRoute* route, Test picks) {
    // Returning straight after the deletion keeps the loop from stepping on from the deleted leg.
    for (RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        if (picks(leg)) {
            DeleteLeg(route, leg->index);
            return;
        }
    }
}

// A removal leaves no discontinuity at either end of the route.
void TidyEnds(FmcRoute* route) {
    // The last leg is looked up only after the first has been dealt with, so a route of one lone
    // discontinuity is emptied once and the second test finds nothing.
    RouteLeg* first = FirstLeg(route);
    if (first != nullptr && first->isDiscontinuity != 0) DeleteLeg(route, 1);
    RouteLeg* last = LastLeg(route);
    if (last != nullptr && last->isDiscontinuity != 0) DeleteLeg(route, last->index);
    if (route->legCount == 0) route->legs = nullptr;
}

// The load stamp is kept in pathStartLatitude of company-route legs. It tells apart two loads of
// the same airway that stand next to each other, and exact equality works because the legs of one
// load carry the same value.
bool SameSegment(const RouteLeg* leg, const char* name, double stamp) {
    return IsLeg(leg) && leg->kind == LEG_COMPANY_ROUTE &&
           std::strncmp(leg->groupName, name, sizeof(leg->groupName)) == 0 && leg->pathStartLatitude == stamp;
}

// The company route `name` into a zeroed local route.
void LoadLocalCompanyRoute(FmcRoute* local, const char* name) {
    // An unknown name leaves the local route without legs; the entry is then not found and the
    // caller gets 0.
    std::memset(local, 0, sizeof(*local));
    FindAndLoadCompanyRoute(name, local);
}

// Keeps legs from+1 .. to of the local route (1-based), deleting the rest.
void TrimLocalRoute(FmcRoute* local, int32_t keepBehind, int32_t keepTo) {
    while (local->legCount > keepTo && local->legCount > 0) DeleteLeg(local, local->legCount);
    // The tail has to go first, as keepTo counts from the untrimmed front. With five legs,
    // keepBehind 1 and keepTo 4, leg 5 goes, then leg 1, and the old legs 2 to 4 remain.
    for (int32_t i = 0; i < keepBehind && local->legCount > 0; ++i) DeleteLeg(local, 1);
}

// The number a leg has after the route is reversed: of four legs, leg 1 becomes 4 and leg 2
// becomes 3.
int32_t Mirror(int32_t index, int32_t count) { return count + 1 - index; }

// Rebuilds a segment that is loaded already, so that it ends at a new TO. viaLeg may be any leg of
// the segment; the walk back finds its first leg, where the new stretch begins.
int32_t ClosedSegment(RouteLeg* toLeg, RouteLeg* viaLeg, const char* entry, FmcRoute* route, const char* name,
                      int32_t editingActive, FmcStateRecord* state, FmcRoute* copy, FmcRoute* local) {
    if (toLeg == nullptr) return 0;
    RouteLeg* start = viaLeg;
    while (start->prev != nullptr && SameSegment(start->prev, start->groupName, start->pathStartLatitude)) {
        start = start->prev;
    }
    int32_t e = 0;
    int32_t s = 0;
    for (RouteLeg* leg = FirstLeg(local); leg != nullptr && (e == 0 || s == 0); leg = leg->next) {
        if (e == 0 && IdentIs(leg, entry)) e = leg->index;
        if (s == 0 && IdentIs(leg, start->ident)) {
            // s is the leg just before the start in flying direction, because trimming drops legs
            // up to and including s. On A B C D from B to D, s is 1 and B C D stays. From C to A,
            // e is 1 and s is 4; reversed they become 4 and 1, leaving C B A.
            if (e != 0 && leg->next != nullptr) s = leg->index + 1;
            else if (leg->prev != nullptr) s = leg->index - 1;
            else s = leg->index;
        }
    }
    if (e == 0) return 0;
    if (e < s) {
        ReverseRoute(local);
        e = Mirror(e, local->legCount);
        s = Mirror(s, local->legCount);
    }
    TrimLocalRoute(local, s, e);
    if (local->legCount == 0) return 0;
    // From here on the route changes, so the copy has to be taken now, before the old segment is
    // removed.
    if (editingActive) BeginRouteModification(route, copy, state);
    // Position and name are saved first because the removal deletes the leg they are read from.
    const int32_t startIndex = start->index;
    char startName[sizeof(RouteLeg::groupName)];
    std::memcpy(startName, start->groupName, sizeof(startName));
    RemoveCompanyRouteSegment(route, startName, start);
    // The segment goes where the removed one stood, in flying order.
    InsertRouteLegsAt(route, startIndex, local);
    ComputeLegCourses(route);
    return 1;
}

// Fills a line whose VIA still waits for its TO. The stretch begins behind the previous TO, which
// is in the route already; without a previous TO on this airway p stays 0 and the stretch begins
// at the airway's first leg.
int32_t OpenSegment(RouteLeg* viaLeg, const char* entry, FmcRoute* route, int32_t editingActive,
                    FmcStateRecord* state, FmcRoute* copy, const RouteLeg* previousTo, FmcRoute* local) {
    if (previousTo != nullptr && IdentIs(previousTo, entry)) return 0;
    int32_t e = 0;
    int32_t p = 0;
    for (RouteLeg* leg = FirstLeg(local); leg != nullptr && (e == 0 || p == 0); leg = leg->next) {
        if (e == 0 && IdentIs(leg, entry)) e = leg->index;
        if (p == 0 && previousTo != nullptr && IdentIs(leg, previousTo->ident)) p = leg->index;
    }
    if (e == 0) return 0;
    // On a four-leg airway A B C D with previous TO D and entry B, p is 4 and e is 2. Reversed
    // they are 1 and 3, and trimming D C B A leaves C B.
    if (e < p) {
        ReverseRoute(local);
        e = Mirror(e, local->legCount);
        p = Mirror(p, local->legCount);
    }
    TrimLocalRoute(local, p, e);
    if (local->legCount == 0) return 0;
    if (editingActive) BeginRouteModification(route, copy, state);
    // Kept because viaLeg is gone once it is deleted; the new legs take over its number.
    const int32_t viaIndex = viaLeg->index;
    DeleteLegByIndex(route, viaIndex);
    InsertRouteLegsAt(route, viaIndex, local);
    ComputeLegCourses(route);
    return 1;
}

}  // namespace

int32_t FindSameWaypointIndex(const FmcRoute* a, const FmcRoute* b, int32_t index) {
    if (a == nullptr || b == nullptr) return 0;
    const RouteLeg* target = FindLeg(a->legs, static_cast<int16_t>(index));
    if (target == nullptr) return 0;
    // Ident and position must both agree, since one ident can belong to waypoints far apart.
    for (const RouteLeg* leg = FirstLeg(b); leg != nullptr; leg = leg->next) {
        if (IdentIs(leg, target->ident) && Close(leg->latitude, target->latitude) &&
            Close(leg->longitude, target->longitude)) {
            return leg->index;
        }
    }
    return 0;
}

// The kind of viaLeg decides the way: a waiting VIA is filled, any other leg is taken as part of a
// loaded segment to be rebuilt.
int32_t RouteToCompanyRouteSegment(RouteLeg* toLeg, RouteLeg* viaLeg, const char* entry, FmcRoute* route,
                                   const char* name, int32_t editingActive, FmcStateRecord* state, FmcRoute* copy,
                                   const RouteLeg* previousTo) {
    if (viaLeg == nullptr || entry == nullptr || route == nullptr || name == nullptr) return 0;
    char routeName[sizeof(RouteLeg::groupName) + 1];
    const size_t nameLength = strnlen(name, sizeof(RouteLeg::groupName));
    std::memcpy(routeName, name, nameLength);
    routeName[nameLength] = '\0';
    FmcRoute local;
    LoadLocalCompanyRoute(&local, routeName);
    const int32_t result = viaLeg->kind != LEG_VIA
                               ? ClosedSegment(toLeg, viaLeg, entry, route, routeName, editingActive, state, copy, &local)
                               : OpenSegment(viaLeg, entry, route, editingActive, state, copy, previousTo, &local);
    // Both ways end here, refused entries included, so the legs of the local route are released
    // each time.
    ClearRoute(&local);
    return result;
}

void RemoveCompanyRouteSegment(FmcRoute* route, const char* name, RouteLeg* first) {
    if (route == nullptr || route->legs == nullptr || first == nullptr || name == nullptr) return;
    // The name may be the first leg's own, which goes with it.
    char routeName[sizeof(RouteLeg::groupName)] = {};
    std::memcpy(routeName, name, strnlen(name, sizeof(routeName)));
    // Stamp and index are read before the loop, whose first round deletes the leg they come from.
    const double stamp = first->pathStartLatitude;
    const int32_t index = first->index;
    // Looks at the same number again after each deletion, as the next leg has moved into it. The
    // first leg of another kind, name or stamp, a discontinuity or the end of the route stops it.
    for (RouteLeg* leg = FindLeg(route->legs, static_cast<int16_t>(index)); SameSegment(leg, routeName, stamp);
         leg = FindLeg(route->legs, static_cast<int16_t>(index))) {
        DeleteLegByIndex(route, index);
        if (route->legs == nullptr) break;
    }
    TidyEnds(route);
}

void RemoveRunwayExtensionLeg(FmcRoute* route) {
    if (route == nullptr || route->legs == nullptr) return;
    DeleteFirstLegWhere(route, [](const RouteLeg* leg) { return IsLeg(leg) && leg->kind == LEG_RUNWAY_EXTENSION; });
    // Taking out a leg that stood between two discontinuities brings these together.
    RemoveDoubleDiscontinuities(route);
}

void RemoveArrivalLegs(FmcRoute* route) {
    if (route == nullptr) return;
    DeleteLegsWhere(route, [](const RouteLeg* leg) {
        // Discontinuities marked with the first two kinds go as well; of the third kind only real
        // legs are taken.
        return leg->kind == LEG_STAR_RUNWAY_TRANSITION || leg->kind == LEG_STAR || (IsLeg(leg) && leg->kind == LEG_STAR_EXTRA);
    });
    TidyEnds(route);
    RemoveDoubleDiscontinuities(route);
}

void RemoveDepartureLegs(FmcRoute* route) {
    if (route == nullptr) return;
    DeleteLegsWhere(route, [](const RouteLeg* leg) {
        return leg->kind == LEG_SID_RUNWAY_TRANSITION || leg->kind == LEG_SID || (IsLeg(leg) && leg->kind == LEG_SID_EXTRA);
    });
    TidyEnds(route);
    RemoveDoubleDiscontinuities(route);
}

// The other SID legs stay, and so does a discontinuity marked with the runway transition's kind,
// which RemoveDepartureLegs would take.
void RemoveSidRunwayTransitionLegs(FmcRoute* route) {
    if (route == nullptr) return;
    DeleteLegsWhere(route, [](const RouteLeg* leg) { return IsLeg(leg) && leg->kind == LEG_SID_RUNWAY_TRANSITION; });
    TidyEnds(route);
    RemoveDoubleDiscontinuities(route);
}

void RemoveRunwayAndExtension(FmcRoute* route) {
    if (route == nullptr) return;
    RemoveRunwayExtensionLeg(route);
    DeleteFirstLegWhere(route, [](const RouteLeg* leg) { return IsLeg(leg) && leg->kind == LEG_RUNWAY; });
    RemoveDoubleDiscontinuities(route);
}

void RemoveApproachLegs(FmcRoute* route) {
    if (route == nullptr) return;
    // The runway step does not tidy the route's ends; TidyEnds below does so once the approach
    // legs are gone too.
    RemoveRunwayAndExtension(route);
    DeleteLegsWhere(route, [](const RouteLeg* leg) {
        return leg->kind == LEG_APPROACH || (IsLeg(leg) && leg->kind == LEG_APPROACH_EXTRA);
    });
    TidyEnds(route);
    RemoveDoubleDiscontinuities(route);
}
