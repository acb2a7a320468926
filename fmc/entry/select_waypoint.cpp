/*
 * Finishes an entry that was waiting for a choice among several places sharing one ident.
 * SelectWaypointPageEntry turns the key into a candidate of the list, and the state's
 * SelectionKind picks the completion: a database leg, a point at a bearing and distance, the
 * crossing of two radials, or a FIX INFO fix. Those that make legs insert them through PutLeg,
 * taking bearings, distance and the other place's position from the state, and Finish sets page
 * and flags and recomputes the courses. When both places are open, the first choice parks its
 * position and a second key press completes the entry.
 */
#include "fmc/entry/select_waypoint.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmc/route/entry_handling.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/navdb.h"
#include "fmc/route/page_routes.h"
#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"
#include "fmc/entry/waypoint_entry.h"

namespace {

// A fix just started: the values of its two reserved words.
constexpr float kFixStartedEta = -1.0f;
constexpr int32_t kFixStartedAltitude = -2;

// What one key press needs, passed between the helpers; the pointers are borrowed from the caller.
// editingActive and holdAt are never both true, because the first is worked out as false while a
// HOLD AT is pending.
struct Selection {
    FmcRoute* route;
    FmcStateRecord* state;
    char* scratchpad;
    int32_t* length;
    int32_t* pageId;
    bool editingActive;
    bool holdAt;
};

// An unknown type word gives a negative index and counts as no match, so the array is not read out
// of range.
int32_t NavaidCount(const IdentMatchRecord* match, const char* typeWord) {
    const int32_t t = NavaidTypeIndex(typeWord);
    return t >= 0 ? match->navaidCounts[t] : 0;
}

// The ident may fill its field without a terminator, hence the bounded copy; out needs the full
// size of RouteLeg::ident. Unlike MatchIdent this keeps spaces.
void CandidateIdent(char* out, const RouteLeg* candidate) {
    const size_t n = strnlen(candidate->ident, sizeof(candidate->ident) - 1);
    std::memcpy(out, candidate->ident, n);
    out[n] = '\0';
}

// The match's ident, cut at its first space.
void MatchIdent(char* out, const IdentMatchRecord* match) {
    size_t n = 0;
    while (n < sizeof(match->ident) - 1 && match->ident[n] != '\0' && match->ident[n] != ' ') {
        out[n] = match->ident[n];
        ++n;
    }
    out[n] = '\0';
}

// Clearing the field first leaves no remains of a longer ident and guarantees the terminator, as
// at most size minus one characters are copied.
void CopyIdent(char* field, const char* text) {
    std::memset(field, 0, sizeof(RouteLeg::ident));
    std::memcpy(field, text, strnlen(text, sizeof(RouteLeg::ident) - 1));
}

void ShowHoldAt(Selection* s, const RouteLeg* leg) {
    char text[kEntryChars + 1];
    std::snprintf(text, sizeof(text), "HOLD AT %.7s", leg->ident);
    PutEntry(s->scratchpad, s->length, text);
    *s->pageId = PAGE_LEGS;
}

// The new leg: inserted as leg n with a discontinuity behind it (unless one is
// there), or appended for n = 0. NULL when the route could not take it.
RouteLeg* PutLeg(Selection* s, IdentMatchRecord* match, const RouteLeg* candidate, double latitude, double longitude,
                 float frequency, const char* name) {
    // Zero or less means the entry named no place in the route, so the leg goes to the end and no
    // discontinuity is added.
    const int32_t n = match->legNumber;
    if (n <= 0) return AppendLeg(s->route, latitude, longitude, frequency, name);
    RouteLeg* leg = InsertLegAfter(s->route, latitude, longitude, frequency, name, n);
    if (leg == nullptr) return nullptr;
    // A leg put before an existing one needs a break, since nothing says the route continues from
    // the new point. At the end of the route, or before an existing discontinuity, none is added.
    // The match's own legNumber moves on as well, so callers find it changed afterwards.
    if (leg->next != nullptr && leg->next->isDiscontinuity == 0) {
        ++match->legNumber;
        char ident[sizeof(RouteLeg::ident)];
        CandidateIdent(ident, candidate);
        // The gap leg takes the candidate's ident and position, even when the new leg is a
        // computed point. If it cannot be inserted, the new leg still stands and is returned.
        if (RouteLeg* gap = InsertLegAfter(s->route, candidate->latitude, candidate->longitude, candidate->frequency,
                                           ident, n + 1)) {
            gap->isDiscontinuity = 1;
        }
    }
    return leg;
}

// Common end of the completions. The change flags are raised just for the active route; if the new
// leg became its first one, that leg is also marked as the active start and loses any hold.
void Finish(Selection* s, const RouteLeg* leg) {
    if (s->editingActive) {
        RouteChangedFlag = 1;
        RouteLeg* first = FirstLeg(s->route);
        if (leg != nullptr && first == leg) {
            first->isActiveStart = 1;
            first->hasHold = 0;
            RouteStartFlag = 1;
        }
    }
    *s->pageId = s->state->selectionSource != 0 ? PAGE_RTE_VIA_TO : PAGE_LEGS;
    // Runs after the leg is in place and marked, and for an inactive route too, because an
    // inserted point changes the courses of its neighbours.
    ComputeLegCourses(s->route);
}

// The candidate itself becomes the leg, with its own position and frequency. A HOLD AT fix
// appended to the work route is offered in the scratchpad and skips Finish, so the route flags and
// courses are not touched.
void CompleteWaypoint(Selection* s, IdentMatchRecord* entryMatch, const RouteLeg* candidate) {
    char ident[sizeof(RouteLeg::ident)];
    CandidateIdent(ident, candidate);
    const bool appended = entryMatch->legNumber <= 0;
    RouteLeg* leg = PutLeg(s, entryMatch, candidate, candidate->latitude, candidate->longitude, candidate->frequency, ident);
    if (leg == nullptr) return;
    leg->kind = LEG_DATABASE;
    if (appended && s->holdAt) {
        ShowHoldAt(s, leg);
        return;
    }
    Finish(s, leg);
}

void CompletePlaceBearingDistance(Selection* s, IdentMatchRecord* placeMatch, const RouteLeg* candidate) {
    // The bearing is converted at the place's own position before the point is projected from
    // there; the leg's refBearing below keeps the value as entered.
    const double bearing = TrueBearingAt(candidate->latitude, candidate->longitude, s->state->waitingBearing1Deg);
    double lat = 0.0;
    double lon = 0.0;
    PointFromCourseDistance(candidate->latitude, candidate->longitude, s->state->waitingDistanceNm, bearing, &lat, &lon);
    char ident[sizeof(RouteLeg::ident)];
    CandidateIdent(ident, candidate);
    char name[sizeof(RouteLeg::ident)];
    CreatedWaypointName(name, ident, s->route);
    const bool appended = placeMatch->legNumber <= 0;
    RouteLeg* leg = PutLeg(s, placeMatch, candidate, lat, lon, 0.0f, name);
    if (leg == nullptr) return;
    leg->kind = LEG_PLACE_BEARING_DISTANCE;
    CopyIdent(leg->refIdent, placeMatch->ident);
    leg->refBearing = s->state->waitingBearing1Deg;
    leg->refDistance = s->state->waitingDistanceNm;
    if (appended && s->holdAt) ShowHoldAt(s, leg);
    Finish(s, leg);
}

// The bearing as entered: "270" when whole, "045.5" otherwise.
void BearingText(char* out, size_t size, float bearingDeg) {
    double whole;
    if (std::modf(bearingDeg, &whole) == 0.0) std::snprintf(out, size, "%03.0f", static_cast<double>(bearingDeg));
    else std::snprintf(out, size, "%05.1f", static_cast<double>(bearingDeg));
}

// Radials that do not meet: the entry goes back into the scratchpad, refused.
void RefuseIntersection(Selection* s, IdentMatchRecord* placeMatch, IdentMatchRecord* secondMatch, char* savedEntry,
                        FmcRoute* modCopy) {
    *s->pageId = PAGE_LEGS;
    // Takes back the modification begun for this entry, as no leg was added. Without a held copy
    // there is nothing to restore from, so both conditions are needed.
    const int32_t pending = s->state->pendingKind;
    if ((pending == PENDING_MODIFY_RTE1 || pending == PENDING_MODIFY_RTE2) && s->state->modificationCopyHeld == 1) {
        UndoRouteModification(modCopy, s->state);
    }
    char place1[sizeof(IdentMatchRecord::ident)];
    char place2[sizeof(IdentMatchRecord::ident)];
    MatchIdent(place1, placeMatch);
    MatchIdent(place2, secondMatch);
    char bearing1[16];
    char bearing2[16];
    BearingText(bearing1, sizeof(bearing1), s->state->waitingBearing1Deg);
    BearingText(bearing2, sizeof(bearing2), s->state->waitingBearing2Deg);
    char text[64];
    // Rebuilds the entry from its parked parts: places ABC and DEF with bearings 90 and 45.5 give
    // "ABC090/DEF045.5".
    std::snprintf(text, sizeof(text), "%s%s/%s%s", place1, bearing1, place2, bearing2);
    PutEntry(s->scratchpad, s->length, text);
    ShowScratchpadMessage(MSG_INVALID_ENTRY, s->scratchpad, savedEntry, s->state);
}

void CompleteIntersection(Selection* s, IdentMatchRecord* placeMatch, IdentMatchRecord* secondMatch,
                          const RouteLeg* candidate, char* savedEntry, FmcRoute* modCopy) {
    // Point A is always the entry's first place and B its second, whichever of them was just
    // chosen, so that bearing 1 stays with A and bearing 2 with B. For SELECT_LAST_PLACE the
    // parked position is the first place, stored by the previous key press, and the candidate is
    // B.
    const bool candidateFirst = s->state->SelectionKind == SELECT_FIRST_PLACE;
    const double knownLat = s->state->waitingPlaceLatitude;
    const double knownLon = s->state->waitingPlaceLongitude;
    const double latA = candidateFirst ? candidate->latitude : knownLat;
    const double lonA = candidateFirst ? candidate->longitude : knownLon;
    const double latB = candidateFirst ? knownLat : candidate->latitude;
    const double lonB = candidateFirst ? knownLon : candidate->longitude;
    double lat = 0.0;
    double lon = 0.0;
    double distanceNm = 0.0;
    if (!RadialIntersection(latA, lonA, latB, lonB, TrueBearingAt(latA, lonA, s->state->waitingBearing1Deg),
                            TrueBearingAt(latB, lonB, s->state->waitingBearing2Deg), &lat, &lon, &distanceNm)) {
        RefuseIntersection(s, placeMatch, secondMatch, savedEntry, modCopy);
        return;
    }
    char reference[sizeof(IdentMatchRecord::ident)];
    // The created name is built on the first place, which is the candidate in one case and the
    // already known match in the other.
    if (candidateFirst) CandidateIdent(reference, candidate);
    else MatchIdent(reference, placeMatch);
    char name[sizeof(RouteLeg::ident)];
    CreatedWaypointName(name, reference, s->route);
    // The leg number is read from the record of the place that was being chosen, the same one
    // SelectionMatch returns for these kinds.
    IdentMatchRecord* numbered = candidateFirst ? placeMatch : secondMatch;
    const bool appended = numbered->legNumber <= 0;
    RouteLeg* leg = PutLeg(s, numbered, candidate, lat, lon, 0.0f, name);
    if (leg == nullptr) return;
    leg->kind = LEG_PLACE_BEARING_PLACE_BEARING;
    CopyIdent(leg->refIdent, placeMatch->ident);
    CopyIdent(leg->refIdent2, secondMatch->ident);
    leg->refBearing = s->state->waitingBearing1Deg;
    leg->refDistance = static_cast<float>(distanceNm);
    if (appended && s->holdAt) ShowHoldAt(s, leg);
    Finish(s, leg);
}

void CompleteFix(FixInfoRecord* fix, const IdentMatchRecord* entryMatch, const RouteLeg* candidate, int32_t* pageId) {
    if (fix == nullptr) return;
    std::memcpy(&fix->fixLeg, candidate, sizeof(fix->fixLeg));
    // The copied links point into the candidate list, which is cleared and refilled for other
    // entries; the record's leg must stand alone.
    fix->fixLeg.next = nullptr;
    fix->fixLeg.prev = nullptr;
    fix->fixLeg.kind = FixTypeOf(entryMatch);
    StartFix(fix);
    *pageId = PAGE_FIX_INFO;
}

}  // namespace

// The tests run in order of precedence, so an ident that matches both a VOR and an airport gives
// FIX_VOR. The type words are four characters, padded with a space.
int32_t FixTypeOf(const IdentMatchRecord* match) {
    if (NavaidCount(match, "VOR ") > 0) return FIX_VOR;
    if (NavaidCount(match, "VORD") > 0) return FIX_VORDME;
    if (NavaidCount(match, "DME ") > 0) return FIX_DME;
    if (NavaidCount(match, "VORT") > 0) return FIX_VORTAC;
    if (match->airportFound == 1) return FIX_AIRPORT;
    if (match->fixCount > 0) return FIX_WAYPOINT;
    return FIX_VOR;
}

// Resets what belonged to the previous fix but leaves fixLeg alone, so the caller can fill that in
// first.
void StartFix(FixInfoRecord* fix) {
    fix->active = 1;
    for (FixInfoLine& line : fix->lines) line.kind = FIX_INFO_EMPTY;
    fix->abeam.kind = FIX_INFO_ABEAM_OFF;
    fix->reserved_0x244 = kFixStartedEta;
    fix->reserved_0x248 = kFixStartedAltitude;
    fix->refreshRequested = 0;
}

// SELECT_BOTH_PLACES lists the first place; once that is chosen the kind becomes SELECT_LAST_PLACE
// and the same call returns the second place's record.
IdentMatchRecord* SelectionMatch(const FmcStateRecord* state, IdentMatchRecord* entryMatch,
                                 IdentMatchRecord* placeMatch, IdentMatchRecord* secondPlaceMatch) {
    switch (state->SelectionKind) {
        case SELECT_PBD_PLACE:
        case SELECT_FIRST_PLACE:
        case SELECT_BOTH_PLACES: return placeMatch;
        case SELECT_SECOND_PLACE:
        case SELECT_LAST_PLACE: return secondPlaceMatch;
        default: return entryMatch;
    }
}

void SelectWaypointPageEntry(FmcRoute* route, FmcRoute* list, IdentMatchRecord* entryMatch, IdentMatchRecord* placeMatch,
                             IdentMatchRecord* secondPlaceMatch, int32_t line, int32_t page, int32_t* pageId,
                             FmcStateRecord* state, FmcRoute* modCopy, char* scratchpad, char* savedEntry,
                             int32_t* scratchpadLength, FixInfoRecord* fixRecord1, FixInfoRecord* fixRecord2) {
    if (route == nullptr || list == nullptr || entryMatch == nullptr || placeMatch == nullptr ||
        secondPlaceMatch == nullptr || pageId == nullptr || state == nullptr || scratchpad == nullptr ||
        savedEntry == nullptr) {
        return;
    }
    Selection s{route, state, scratchpad, scratchpadLength, pageId, false, state->holdAtPending != 0};
    // A HOLD AT fix goes into a work route, so it must not start a modification of the active
    // route.
    s.editingActive = !s.holdAt && IsActiveRoute(state, SelectionRouteNumber(state));
    const int32_t index = (page - 1) * kCandidatesPerPage + line;
    if (index < 1 || index > list->legCount) return;
    const int32_t kind = state->SelectionKind;
    // Must come before any leg is inserted, so that the route can be restored, and after the index
    // check, so that an empty line starts no modification. The excluded kinds do not edit the
    // route on this key press.
    if (s.editingActive && kind != SELECT_BOTH_PLACES && kind != SELECT_FIX_1 && kind != SELECT_FIX_2) {
        BeginRouteModification(route, modCopy, state);
    }
    const RouteLeg* candidate = FindLeg(list->legs, static_cast<int16_t>(index));
    if (candidate == nullptr) return;
    switch (kind) {
        case SELECT_FIX_1: CompleteFix(fixRecord1, entryMatch, candidate, pageId); return;
        case SELECT_FIX_2: CompleteFix(fixRecord2, entryMatch, candidate, pageId); return;
        case SELECT_WAYPOINT: CompleteWaypoint(&s, entryMatch, candidate); return;
        case SELECT_PBD_PLACE: CompletePlaceBearingDistance(&s, placeMatch, candidate); return;
        case SELECT_FIRST_PLACE:
        case SELECT_SECOND_PLACE:
        case SELECT_LAST_PLACE:
            CompleteIntersection(&s, placeMatch, secondPlaceMatch, candidate, savedEntry, modCopy);
            return;
        case SELECT_BOTH_PLACES:
            // The position is copied before ClearRoute, because the candidate is a leg of that
            // same list. The page is left as it is, waiting for the second place.
            state->waitingPlaceLatitude = candidate->latitude;
            state->waitingPlaceLongitude = candidate->longitude;
            ClearRoute(list);
            state->SelectionKind = SELECT_LAST_PLACE;
            return;
        default: return;
    }
}
