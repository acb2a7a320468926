/*
 * Loads SID, STAR, approach and transition legs from the procedures module into a work route and
 * joins them to a flight route. The Load functions fill and number the work chain; the Insert,
 * Attach and Append functions then look for a waypoint that both routes share, cut the route there
 * and put the new legs in. Where no waypoint is shared, they place the legs beside an anchor leg
 * or at an end of the route, in many cases with a discontinuity. Positions are leg indexes counted
 * from 1, so each deletion or insertion shifts those behind it, and the order of the steps
 * matters.
 */
#include "fmc/entry/procedure_splicing.h"

#include <cstring>

#include "fmc/route/entry_handling.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/navdb.h"
#include "fmc/entry/procedure_leg_entry.h"
#include "fmc/route/procedures_module.h"
#include "fmc/entry/route_entry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_splicing.h"

namespace {

// Only a label: the code here recognises a discontinuity by isDiscontinuity, not by this name.
constexpr char kTempIdent[] = "temp";

// Without the module's function the work route is left as it was, so callers should pass one that
// is already cleared.
void Query(FmcRoute* work, const char* airport, const char* procedure, const char* transition, int32_t kind) {
    if (work == nullptr || GetXMLFileInfoProc == nullptr) return;
    int32_t counts[3] = {};
    GetXMLFileInfoProc(nullptr, nullptr, nullptr, nullptr, work, &counts[0], &counts[1], &counts[2], nullptr, airport,
                       procedure, transition, nullptr, 0, transition, kind);
    // The module's chain, checked: its count is the chain's own.
    if (work->legs != nullptr) {
        // Indexes run from 1 to legCount without gaps; the searches by index and the insertions at
        // legCount + 1 depend on that.
        int16_t n = 0;
        for (RouteLeg* leg = work->legs; leg != nullptr; leg = leg->next) leg->index = ++n;
        work->legCount = n;
    } else {
        work->legCount = 0;
    }
    ProcedureLegName(work->legs);
}

// A "temp" discontinuity that becomes leg index (appended beyond the count).
RouteLeg* InsertTemp(FmcRoute* route, int32_t index) {
    RouteLeg* leg = NewRouteLeg(route, 0.0, 0.0, LEG_DATABASE, kTempIdent, index);
    if (leg != nullptr) leg->isDiscontinuity = 1;
    return leg;
}

// Moves the chain instead of copying it, and empties work so that two routes never hold the same
// legs. The route's own chain is overwritten, so this is called only when its legCount is 0.
void TakeLegs(FmcRoute* route, FmcRoute* work) {
    route->legs = work->legs;
    route->legCount = work->legCount;
    work->legs = nullptr;
    work->legCount = 0;
}

void DeleteLastIfDiscontinuity(FmcRoute* route) {
    const RouteLeg* last = LastLeg(route);
    if (last != nullptr && last->isDiscontinuity != 0) DeleteLegByIndex(route, last->index);
}

// A hold, a discontinuity or a leg already of the anchor's kind is no place to join, even at the
// same waypoint.
bool Qualifies(const RouteLeg* leg, int32_t anchorKind, const RouteLeg* target) {
    return leg->hasHold == 0 && leg->kind != anchorKind && leg->isDiscontinuity == 0 && SameWaypoint(leg, target);
}

// A STAR or approach transition at its first leg's waypoint, searched from the
// route's end.
int32_t SpliceArrivalTransition(FmcRoute* route, FmcRoute* procedure, int32_t anchorIndex, int32_t anchorKind) {
    const RouteLeg* first = FirstLeg(procedure);
    if (route == nullptr || first == nullptr) return 0;
    // Searching backwards finds the last match in the route. Until one is found nothing has been
    // changed, so a result of 0 leaves the caller free to use its fallback.
    RouteLeg* r = LastLeg(route);
    while (r != nullptr && !Qualifies(r, anchorKind, first)) r = r->prev;
    if (r == nullptr) return 0;
    const int32_t at = r->index;
    if (anchorIndex != -1) {
        // The legs from the match up to the anchor go, always at the same index because the rest
        // move up. With the match at 5 and the anchor at 8, legs 5, 6 and 7 are deleted, the
        // anchor becomes 5 and the procedure goes in front of it. The procedure brings its own
        // copy of the shared waypoint.
        for (int32_t n = anchorIndex - at; n > 0; --n) DeleteLegByIndex(route, at);
    } else {
        while (route->legCount >= at) DeleteLegByIndex(route, at);
        // With no anchor the route is cut from the match to its end; a discontinuity left last
        // would otherwise stand between the route and the new legs.
        DeleteLastIfDiscontinuity(route);
    }
    if (route->legCount == 0) {
        TakeLegs(route, procedure);
        return 1;
    }
    InsertRouteLegsAt(route, anchorIndex != -1 ? at : route->legCount + 1, procedure);
    return 1;
}

void FallBackArrivalTransition(FmcRoute* route, FmcRoute* procedure, int32_t anchorIndex) {
    // With no anchor leg the procedure simply goes to the end, without a discontinuity.
    if (anchorIndex == -1) {
        if (route->legCount == 0) TakeLegs(route, procedure);
        else InsertRouteLegsAt(route, route->legCount + 1, procedure);
        return;
    }
    const RouteLeg* anchor = FindLeg(route->legs, static_cast<int16_t>(anchorIndex));
    int32_t at = anchorIndex;
    // A break is needed only if a leg stands before the anchor and is not a discontinuity itself.
    // With the anchor at 4, the break becomes 4, the procedure starts at 5 and the anchor follows
    // it.
    if (anchor != nullptr && anchor->prev != nullptr && anchor->prev->isDiscontinuity == 0 && anchorIndex != 1) {
        InsertTemp(route, anchorIndex);
        ++at;
    }
    InsertRouteLegsAt(route, at, procedure);
}

void InsertArrivalTransition(FmcRoute* procedure, FmcRoute* route, int32_t anchorKind) {
    if (procedure == nullptr || route == nullptr || procedure->legs == nullptr) return;
    const int32_t anchor = FirstLegIndexOfKind(route, anchorKind);
    if (SpliceArrivalTransition(route, procedure, anchor, anchorKind)) return;
    FallBackArrivalTransition(route, procedure, anchor);
}

}  // namespace

void LoadSidLegs(FmcRoute* work, const char* airport, const char* sid) { Query(work, airport, sid, nullptr, QUERY_SID_LEGS); }

void LoadStarLegs(FmcRoute* work, const char* airport, const char* star) {
    Query(work, airport, star, nullptr, QUERY_STAR_LEGS);
}

void LoadApproachLegs(FmcRoute* work, const char* airport, const char* approach) {
    Query(work, airport, approach, nullptr, QUERY_APPROACH_LEGS);
    if (work == nullptr || airport == nullptr) return;
    // The destination has to be set before the runway lookup below, which reads it.
    std::memset(work->destination, 0, sizeof(work->destination));
    std::memcpy(work->destination, airport, strnlen(airport, sizeof(work->destination) - 1));
    for (const RouteLeg* leg = FirstLeg(work); leg != nullptr; leg = leg->next) {
        if (leg->kind == LEG_RUNWAY && leg->isDiscontinuity == 0) {
            FieldText<sizeof(leg->ident)> ident(leg->ident);
            // The first two characters of the runway leg's name are skipped, so RW16R is looked up
            // as 16R.
            FindRunwayRecord(&work->arrivalRunwayRecord, work->destination, ident.text + 2);
            return;
        }
    }
    // Without a runway leg only the length is zeroed; the other fields of the record stay as they
    // were.
    work->arrivalRunwayRecord.runwayLength = 0;
}

void LoadTransitionLegs(FmcRoute* work, const char* airport, const char* procedure, const char* transition,
                        int32_t transitionType) {
    int32_t kind = 0;
    switch (transitionType) {
        case TRANSITION_STAR: kind = QUERY_STAR_TRANSITION_LEGS; break;
        case TRANSITION_SID: kind = QUERY_SID_TRANSITION_LEGS; break;
        case TRANSITION_APPROACH: kind = QUERY_APPROACH_TRANSITION_LEGS; break;
        case TRANSITION_SID_RUNWAY: kind = QUERY_SID_RUNWAY_TRANSITION_LEGS; break;
        case TRANSITION_STAR_RUNWAY: kind = QUERY_STAR_RUNWAY_TRANSITION_LEGS; break;
        // An unknown type loads nothing; legs already in work are only named.
        default: ProcedureLegName(work != nullptr ? work->legs : nullptr); return;
    }
    Query(work, airport, procedure, transition, kind);
}

int32_t SpliceProcedureLegs(FmcRoute* route, FmcRoute* procedure, int32_t anchorIndex) {
    return SpliceArrivalTransition(route, procedure, anchorIndex, LEG_STAR);
}

int32_t SpliceApproachTransitionLegs(FmcRoute* route, FmcRoute* procedure, int32_t anchorIndex) {
    return SpliceArrivalTransition(route, procedure, anchorIndex, LEG_APPROACH);
}

// The mirror of the arrival splice: the transition's last leg is sought from the front of the
// route, and the anchor is the SID leg the new legs follow.
int32_t SpliceSidTransitionLegs(FmcRoute* route, FmcRoute* procedure, int32_t anchorIndex) {
    const RouteLeg* last = LastLeg(procedure);
    if (route == nullptr || last == nullptr) return 0;
    RouteLeg* r = FirstLeg(route);
    while (r != nullptr && !Qualifies(r, LEG_SID, last)) r = r->next;
    if (r == nullptr) return 0;
    if (anchorIndex != -1) {
        // The count is taken before the first deletion, as the matching leg itself is the last to
        // go. With the anchor at 4 and the match at 7, legs 5, 6 and 7 are deleted and the
        // transition starts at 5.
        for (int32_t n = r->index - anchorIndex; n > 0; --n) DeleteLegByIndex(route, anchorIndex + 1);
    } else {
        DeleteLastIfDiscontinuity(route);
    }
    if (route->legCount == 0) {
        TakeLegs(route, procedure);
        return 1;
    }
    InsertRouteLegsAt(route, anchorIndex != -1 ? anchorIndex + 1 : route->legCount + 1, procedure);
    return 1;
}

void InsertProcedure(FmcRoute* procedure, FmcRoute* route) { InsertArrivalTransition(procedure, route, LEG_STAR); }

void InsertApproachTransition(FmcRoute* procedure, FmcRoute* route) {
    InsertArrivalTransition(procedure, route, LEG_APPROACH);
}

// Tries the shared waypoint first, then places the transition behind the last SID leg, or at the
// end of the route if there is none.
void InsertSidTransition(FmcRoute* procedure, FmcRoute* route) {
    if (procedure == nullptr || route == nullptr || procedure->legs == nullptr) return;
    const int32_t anchor = LastLegIndexOfKind(route, LEG_SID);
    if (SpliceSidTransitionLegs(route, procedure, anchor)) return;
    if (anchor == -1) {
        if (route->legCount == 0) TakeLegs(route, procedure);
        else InsertRouteLegsAt(route, route->legCount + 1, procedure);
        return;
    }
    const RouteLeg* leg = FindLeg(route->legs, static_cast<int16_t>(anchor));
    if (leg != nullptr && leg->next != nullptr && leg->next->isDiscontinuity == 0 && anchor != 1) {
        // The break and the procedure both go in at anchor + 1, so the later insertion pushes the
        // break behind the new legs: with the anchor at 4 and three legs, they take 5 to 7 and the
        // break becomes 8.
        InsertTemp(route, anchor + 1);
    }
    InsertRouteLegsAt(route, anchor + 1, procedure);
}

// Needs a STAR name, a runway in the route and at least one STAR leg; if one of them is absent the
// route stays unchanged.
void AddStarRunwayTransition(FmcRoute* route) {
    if (route == nullptr || route->starName[0] == '\0') return;
    char runway[kRunwayNumberBuffer];
    RouteLastRunwayIdent(route, runway);
    const int32_t star = LastLegIndexOfKind(route, LEG_STAR);
    if (runway[0] == '\0' || star == -1) return;
    FieldText<sizeof(route->destination)> destination(route->destination);
    FieldText<sizeof(route->starName)> name(route->starName);
    FmcRoute work;
    // The work route is on the stack, and a load that does nothing would leave its leg pointer
    // undefined without this.
    std::memset(&work, 0, sizeof(work));
    LoadTransitionLegs(&work, destination.text, name.text, runway, TRANSITION_STAR_RUNWAY);
    if (work.legs != nullptr) InsertRouteLegsAt(route, star + 1, &work);
    ClearRoute(&work);
}

// Checks the STAR against the runway now in the route. A STAR for all runways keeps its legs, one
// that lists the runway gets a new runway transition, and one that does not is removed with its
// arrival legs. Unless route or state is null, every path ends by computing the leg courses,
// because the legs may have changed.
void ApplyArrivalRunwayChange(FmcRoute* route, FmcRoute* preModificationCopy, FmcStateRecord* state,
                              int32_t isShownActive) {
    if (route == nullptr || state == nullptr) return;
    if (route->starName[0] == '\0' || GetXMLFileInfoProc == nullptr) {
        ComputeLegCourses(route);
        return;
    }
    FieldText<sizeof(route->destination)> destination(route->destination);
    FieldText<sizeof(route->starName)> name(route->starName);
    char text[kRunwayTextBytes] = {};
    int32_t counts[3] = {};
    GetXMLFileInfoProc(nullptr, nullptr, nullptr, nullptr, nullptr, &counts[0], &counts[1], &counts[2], nullptr,
                       destination.text, name.text, nullptr, text, 0, nullptr, QUERY_STAR_RUNWAYS);
    // Keeps the list terminated for the comparisons that follow, however much the module wrote
    // into the buffer.
    text[kRunwayTextBytes - 1] = '\0';
    if (std::strcmp(text, kAllRunways) == 0) {
        ComputeLegCourses(route);
        return;
    }
    char runway[kRunwayNumberBuffer];
    RouteLastRunwayIdent(route, runway);
    if (RunwayInList(runway, text)) {
        // The old runway's legs must go before the new ones are added, or the route would hold
        // both. The STAR check comes after the removal because the insertion needs a leg to
        // follow.
        RemoveStarRunwayTransitionLegs(route);
        if (LastLegIndexOfKind(route, LEG_STAR) != -1) AddStarRunwayTransition(route);
        ComputeLegCourses(route);
        return;
    }
    // The name, transition and chosen flag are cleared together, so that no record still points to
    // a STAR whose legs are gone.
    std::memset(route->starName, 0, sizeof(route->starName));
    std::memset(state->starTransition, 0, sizeof(state->starTransition));
    state->starChosen = 0;
    RemoveArrivalLegs(route);
    if (isShownActive) DropEmptiedActiveRoute(route, preModificationCopy, state);
    ComputeLegCourses(route);
}

// Joins where the departure's last waypoint first occurs in the route. Returns 0 with the route
// untouched when there is no such leg.
int32_t JoinDepartureToRoute(FmcRoute* route, FmcRoute* departure) {
    if (route == nullptr || departure == nullptr) return 0;
    const RouteLeg* d = FindLeg(departure->legs, static_cast<int16_t>(departure->legCount));
    if (d == nullptr || route->legs == nullptr) return 0;
    int32_t n = 0;
    const RouteLeg* leg = FirstLeg(route);
    for (; leg != nullptr; leg = leg->next) {
        ++n;
        if (leg->hasHold != 0 || leg->isDiscontinuity != 0) continue;
        if (SameWaypoint(leg, d)) break;
    }
    if (leg == nullptr) return 0;
    // n is the position of the match, so leg 1 is deleted n times: for a match at 3, legs 1 to 3
    // go, and the departure supplies the shared waypoint.
    for (; n > 0; --n) DeleteLegByIndex(route, 1);
    const RouteLeg* first = FirstLeg(route);
    if (first != nullptr && first->isDiscontinuity != 0) DeleteLegByIndex(route, 1);
    if (route->legCount == 0) TakeLegs(route, departure);
    else InsertRouteLegsAt(route, 1, departure);
    return 1;
}

// index is the leg the arrival must stay in front of, or -1 to join it at the end. The last
// matching leg outside the approach is used, and 0 means that nothing was changed.
int32_t JoinArrivalToRoute(FmcRoute* route, FmcRoute* arrival, int32_t index) {
    if (route == nullptr || arrival == nullptr) return 0;
    const RouteLeg* a = FirstLeg(arrival);
    if (a == nullptr || route->legs == nullptr) return 0;
    const bool append = index == -1;
    // One beyond the last leg makes the deletion below reach the end: with 9 legs and a match at
    // 7, 10 - 7 = 3 legs go.
    if (append) index = route->legCount + 1;
    const RouteLeg* leg = LastLeg(route);
    while (leg != nullptr &&
           (leg->hasHold != 0 || leg->kind == LEG_APPROACH || leg->isDiscontinuity != 0 || !SameWaypoint(leg, a))) {
        leg = leg->prev;
    }
    if (leg == nullptr) return 0;
    const int32_t i = leg->index;
    for (int32_t n = index - i; n > 0; --n) DeleteLegByIndex(route, i);
    if (append) {
        DeleteLastIfDiscontinuity(route);
        if (route->legCount == 0) {
            TakeLegs(route, arrival);
            return 1;
        }
        InsertRouteLegsAt(route, route->legCount + 1, arrival);
        return 1;
    }
    InsertRouteLegsAt(route, i, arrival);
    // The approach follows the arrival behind a discontinuity; a route without
    // approach legs (joined in front of its runway) needs none.
    const int32_t approach = FirstLegIndexOfKind(route, LEG_APPROACH);
    // The approach's index is looked up again because the deletion and insertion have moved it.
    if (approach != -1) InsertTemp(route, approach);
    return 1;
}

void AttachDeparture(FmcRoute* departure, FmcRoute* route) {
    if (departure == nullptr || route == nullptr || departure->legs == nullptr) return;
    if (route->legCount == 0) {
        TakeLegs(route, departure);
        return;
    }
    if (JoinDepartureToRoute(route, departure)) return;
    // The break goes in first; inserting the departure at 1 then pushes it back, so it separates
    // the departure from the old route.
    InsertTemp(route, 1);
    InsertRouteLegsAt(route, 1, departure);
}

void AttachArrival(FmcRoute* arrival, FmcRoute* route) {
    if (arrival == nullptr || route == nullptr || arrival->legs == nullptr) return;
    if (route->legCount == 0) {
        TakeLegs(route, arrival);
        return;
    }
    int32_t index = FirstLegIndexOfKind(route, LEG_APPROACH);
    // The approach comes first as the place to stop, since its legs must stay behind the arrival;
    // the runway leg serves only if there is no approach.
    if (index == -1) index = FirstLegIndexOfKind(route, LEG_RUNWAY);
    if (JoinArrivalToRoute(route, arrival, index)) return;
    if (index == -1) {
        InsertTemp(route, route->legCount + 1);
        // legCount is read again and now includes the break: with 5 legs the break is 6 and the
        // arrival starts at 7.
        InsertRouteLegsAt(route, route->legCount + 1, arrival);
        return;
    }
    const RouteLeg* at = FindLeg(route->legs, static_cast<int16_t>(index));
    if (index != 1 && at != nullptr && at->prev != nullptr && at->prev->isDiscontinuity == 0) {
        InsertTemp(route, index);
        ++index;
    }
    // The count is read before the insertion, so the second break does not depend on what is left
    // in arrival. With index 6 and a leg in front, the first break becomes 6, four legs take 7 to
    // 10 and the second break becomes 11.
    const int32_t count = arrival->legCount;
    InsertRouteLegsAt(route, index, arrival);
    InsertTemp(route, index + count);
}

void AppendArrivalToRoute(FmcRoute* arrival, FmcRoute* route) {
    if (arrival == nullptr || route == nullptr || arrival->legs == nullptr) return;
    if (route->legCount == 0) {
        TakeLegs(route, arrival);
        // The arrival's runway record goes with its legs, so the route's record matches the runway
        // it now ends at.
        std::memcpy(&route->arrivalRunwayRecord, &arrival->arrivalRunwayRecord, sizeof(route->arrivalRunwayRecord));
        return;
    }
    if (JoinRoutesAtSameWaypoint(route, arrival)) return;
    RouteLeg* temp = AppendLeg(route, 0.0, 0.0, 0.0f, kTempIdent);
    if (temp != nullptr) temp->isDiscontinuity = 1;
    InsertRouteLegsAt(route, route->legCount + 1, arrival);
    std::memcpy(&route->arrivalRunwayRecord, &arrival->arrivalRunwayRecord, sizeof(route->arrivalRunwayRecord));
}
