/*
 * Turns line-select keys on the LEGS page into changes of a route: the left keys copy, delete,
 * append or insert legs, the right keys read, set or clear a leg's speed and altitude constraints.
 * A public handler maps the line to a leg index, bundles the call into a LegsEntry and passes it
 * to the append, leg-line or constraint code. Entries are checked before the modification copy is
 * taken, then the route is changed, then the scratchpad is cleared and courses are recomputed
 * where legs moved. An operation that fails after the copy was taken must undo it. The constraint
 * parsers and the text builder mirror each other, so a copied constraint can be entered again.
 */
#include "fmc/entry/legs_entry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/route/entry_handling.h"
#include "fmc/entry/holds.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/leg_winds.h"
#include "fmc/entry/procedure_leg_entry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"
#include "fmc/entry/waypoint_entry.h"

namespace {

constexpr int32_t kLegsPerPage = 5;
// Two legs closer than this in both coordinates (degrees) with one ident and kind
// are a waypoint and the copy of it that carries its hold.
constexpr double kHoldCopyDegrees = 0.1;
constexpr float kMachSpeedLimit = 100.0f;
// Matches ConstraintStates when both 16-bit halves are 0x1111, that is, when neither the altitude
// nor the speed of a leg is constrained.
constexpr uint32_t kNoConstraints = 0x11111111u;

// One call of a handler: the scratchpad, the records, the route and whether it
// is the active one.
struct LegsEntry {
    char* scratchpad;
    char* savedEntry;
    int32_t* length;
    FmcStateRecord* state;
    FmcRoute* route;
    FmcRoute* copy;
    int32_t routeNumber;
    // Gates the modification copy, RouteChangedFlag and the special rules for leg 1. A route that
    // is not active is edited in place, with no copy to go back to.
    bool editingActive;
    // Set only when BeginRouteModification reported success for this very entry. UndoCopy looks at
    // it so that a failed entry does not throw away a modification that was begun by an earlier
    // one.
    bool copyTaken;
    char text[kEntryChars + 1];
    FmcRoute* fixRoute;  // work route C: the fix of a pending HOLD AT
    HoldAircraft aircraft;  // for the hold a pending HOLD AT creates
};

void Message(LegsEntry* e, int32_t number) { ShowScratchpadMessage(number, e->scratchpad, e->savedEntry, e->state); }

// The modification copy, before the first change of the active route.
void TakeCopy(LegsEntry* e) {
    if (e->editingActive) e->copyTaken = BeginRouteModification(e->route, e->copy, e->state) != 0;
}

// The entry changed nothing: a copy it took goes again.
void UndoCopy(LegsEntry* e) {
    if (e->copyTaken) UndoRouteModification(e->copy, e->state);
    e->copyTaken = false;
}

// Runs after the legs have changed, with the index the new leg now has. FirstLeg is therefore
// looked up here and not handed in: when something was put in front of leg 1 of the active route,
// it is the new first leg that becomes the active start, and its hold flag is cleared. Courses
// come last because they depend on the final order of legs.
void Complete(LegsEntry* e, int32_t editedIndex) {
    if (e->editingActive) {
        RouteChangedFlag = 1;
        RouteLeg* first = FirstLeg(e->route);
        if (editedIndex == 1 && first != nullptr) {
            RouteStartFlag = 1;
            first->isActiveStart = 1;
            first->hasHold = 0;
        }
    }
    ClearEntry(e->scratchpad, e->length);
    ComputeLegCourses(e->route);
}

// Refuses once legCount has reached the limit. Callers ask before TakeCopy, so a refusal has
// nothing to undo; the limit differs because some entries need room for more than one leg.
bool RouteFull(LegsEntry* e, int32_t limit) {
    if (e->route->legCount < limit) return false;
    Message(e, MSG_ROUTE_FULL);
    return true;
}

// The results of the waypoint operations that leave nothing to complete.
void Unchanged(LegsEntry* e, int32_t result) {
    // The copy is undone before anything is shown. Results other than the two errors, such as an
    // operation that still waits for a choice, just clear the scratchpad without a message.
    UndoCopy(e);
    if (result == WAYPOINT_NOT_FOUND) Message(e, MSG_NOT_IN_DATABASE);
    else if (result == WAYPOINT_NO_INTERSECTION) Message(e, MSG_INVALID_ENTRY);
    else ClearEntry(e->scratchpad, e->length);
}

// Either flag is enough, whichever route is on the page, so a leg copied from one route can be put
// into the other.
bool HeldLegWaiting(const FmcStateRecord* state) { return state->rte1LegHeld == 1 || state->rte2LegHeld == 1; }

void ClearHeldFlags(FmcStateRecord* state) {
    state->rte1LegHeld = 0;
    state->rte2LegHeld = 0;
}

// Entries longer than three characters lose their first two, so "RW27L" becomes "27L", while "27L"
// or "09" is taken as it stands. What the two dropped characters are is not checked here.
const char* RunwayNumberOf(const char* entry) { return strnlen(entry, kEntryChars) > 3 ? entry + 2 : entry; }

// A destination runway typed on LEGS: appended at the end (at == NULL) or put in
// front of a leg, within the route's room for that kind of entry.
void RunwayEntry(LegsEntry* e, int32_t editedIndex, RouteLeg* at, int32_t limit, int32_t append) {
    // Only the number is looked up at the destination; InsertRunwayWaypoint below still receives
    // the text as typed.
    if (!AirportHasRunway(e->route->destination, RunwayNumberOf(e->text))) {
        Message(e, MSG_NOT_IN_DATABASE);
        return;
    }
    if (RouteFull(e, limit)) return;
    TakeCopy(e);
    if (!InsertRunwayWaypoint(e->route, at, e->text, e->editingActive, append, e->state)) {
        UndoCopy(e);
        Message(e, MSG_INVALID_ENTRY);
        return;
    }
    Complete(e, editedIndex);
}

// Procedure kinds are coded as 200 plus a number, and the callers pass on kind - 200, so a kind of
// 203 would reach BuildProcedureLegEntry as 3.
bool IsProcedureCode(int16_t kind) { return kind > 200; }

// ---- The line after the last leg: appending -------------------------------------------------

void AppendEntry(LegsEntry* e, IdentMatchRecord* entryMatch, IdentMatchRecord* placeMatch,
                 IdentMatchRecord* secondMatch, int32_t* pageId) {
    // The index the appended leg will get, taken now because legCount grows with the append. On an
    // empty route it is 1, which makes Complete treat the new leg as the start of the active
    // route.
    const int32_t i = e->route->legCount + 1;
    if (IsEmptyEntry(e->scratchpad)) return;
    if (IsDeleteEntry(e->scratchpad)) {
        ClearEntry(e->scratchpad, e->length);
        return;
    }
    // A held leg goes before any reading of the text: the scratchpad then shows the copied leg's
    // text, but what is appended comes from the held record. The flags are cleared only on
    // success, so after a refusal the leg is still held for another line.
    if (HeldLegWaiting(e->state)) {
        if (RouteFull(e, kAppendLegLimit)) return;
        TakeCopy(e);
        const HeldLeg held = HeldLegOf(e->state);
        if (AppendHeldLeg(e->route, &held) != WAYPOINT_DONE) {
            UndoCopy(e);
            Message(e, MSG_INVALID_ENTRY);
            return;
        }
        ClearHeldFlags(e->state);
        Complete(e, i);
        return;
    }
    if (e->state->holdAtPending != 0 && e->fixRoute != nullptr) {
        // The fix and its hold: two legs more.
        if (RouteFull(e, kInsertLegLimit)) return;
        // InsertHold is given the copy, the scratchpad and its length, so there is no TakeCopy or
        // Complete around it here. The null target means the end of the route.
        InsertHold(e->scratchpad, e->savedEntry, e->state, e->route, e->fixRoute, nullptr, e->copy, e->length, pageId,
                   e->aircraft);
        return;
    }
    int16_t kind = ENTRY_NONE;
    if (!ClassifyWaypointEntry(e->text, &kind, e->route)) {
        Message(e, MSG_INVALID_ENTRY);
        return;
    }
    switch (kind) {
        case ENTRY_DATABASE: {
            const int32_t count = LookupIdent(e->text, entryMatch);
            if (count == 0) {
                Message(e, MSG_NOT_IN_DATABASE);
                return;
            }
            if (RouteFull(e, kAppendLegLimit)) return;
            // With several places of one ident nothing is changed yet and no copy is taken; the
            // selection page opens instead. The legNumber of 0 stands for an append, where
            // InsertEntry stores the index of the leg to insert at.
            if (count > 1) {
                *pageId = PAGE_SELECT_WAYPOINT;
                ClearEntry(e->scratchpad, e->length);
                entryMatch->legNumber = 0;
                e->state->SelectionKind = SELECT_WAYPOINT;
                return;
            }
            TakeCopy(e);
            const int32_t result = AppendDatabaseWaypoint(e->route, entryMatch, e->text);
            if (result == WAYPOINT_NOT_FOUND) Unchanged(e, result);
            else Complete(e, i);
            return;
        }
        case ENTRY_LAT_LON:
            if (RouteFull(e, kAppendLegLimit)) return;
            TakeCopy(e);
            AppendLatLonWaypoint(e->route, e->text);
            Complete(e, i);
            return;
        case ENTRY_PLACE_BEARING_DISTANCE: {
            if (RouteFull(e, kAppendLegLimit)) return;
            TakeCopy(e);
            const int32_t result = AppendPlaceBearingDistance(e->route, placeMatch, e->text, pageId, e->state);
            if (result != WAYPOINT_DONE) Unchanged(e, result);
            else Complete(e, i);
            return;
        }
        case ENTRY_PLACE_BEARING_PLACE_BEARING: {
            if (RouteFull(e, kAppendLegLimit)) return;
            TakeCopy(e);
            const int32_t result =
                AppendPlaceBearingPlaceBearing(e->route, placeMatch, secondMatch, e->text, pageId, e->state);
            if (result != WAYPOINT_DONE) Unchanged(e, result);
            else Complete(e, i);
            return;
        }
        case ENTRY_RUNWAY:
            RunwayEntry(e, i, nullptr, kAppendLegLimit, 1);
            return;
        // Of the procedure kinds only these two can be appended, since the others alter an
        // existing leg. The null leg and the 1 tell BuildProcedureLegEntry that there is no leg to
        // work on and that it appends.
        case ENTRY_PROCEDURE_CHA:
        case ENTRY_PROCEDURE_VEC:
            if (e->state->onGround == 0) {
                Message(e, MSG_INVALID_ENTRY);
                return;
            }
            if (RouteFull(e, kAppendLegLimit)) return;
            TakeCopy(e);
            BuildProcedureLegEntry(e->route, nullptr, e->text, kind - 200, 1, e->state);
            ClearEntry(e->scratchpad, e->length);
            ComputeLegCourses(e->route);
            return;
        default:
            Message(e, MSG_INVALID_ENTRY);
            return;
    }
}

// ---- The line of a leg: copy, delete, insert ------------------------------------------------

bool IsHoldCopyOf(const RouteLeg* copy, const RouteLeg* leg) {
    // Ident and kind alone would also match a different fix of the same name, so the positions
    // must agree as well. A tenth of a degree of latitude is 6 NM, which absorbs small differences
    // between the waypoint and its copy.
    return copy != nullptr && copy->hasHold == 1 && copy->isDiscontinuity == 0 &&
           std::strncmp(copy->ident, leg->ident, sizeof(leg->ident)) == 0 && copy->kind == leg->kind &&
           std::fabs(copy->latitude - leg->latitude) < kHoldCopyDegrees &&
           std::fabs(copy->longitude - leg->longitude) < kHoldCopyDegrees;
}

// A deleted waypoint leaves one discontinuity in its place: never two in a row,
// never one at the end.
void DeleteEntry(LegsEntry* e, RouteLeg* leg) {
    // Leg 1 is refused on the active route. On the other route it is removed outright, leaving no
    // discontinuity, and no copy is needed.
    if (leg->index == 1) {
        if (e->editingActive) {
            Message(e, MSG_INVALID_DELETE);
            return;
        }
        // The hold copy goes first, while leg and its next pointer are still valid; deleting leg 1
        // before it would leave nothing to compare with.
        if (IsHoldCopyOf(leg->next, leg)) DeleteLeg(e->route, 2);
        DeleteLeg(e->route, 1);
        ClearEntry(e->scratchpad, e->length);
        return;
    }
    if (leg->isDiscontinuity != 0 || leg->isActiveStart != 0) {
        Message(e, MSG_INVALID_DELETE);
        return;
    }
    TakeCopy(e);
    // Removing the hold copy first makes leg->next the true following leg, which the test further
    // down relies on.
    if (IsHoldCopyOf(leg->next, leg)) DeleteLeg(e->route, leg->index + 1);
    // An older gap in front is dropped because the deleted leg becomes the gap itself: A, gap, B,
    // C with B deleted ends as A, gap, C. If B was the last leg, it is also removed below and only
    // A remains.
    if (leg->prev != nullptr && leg->prev->isDiscontinuity != 0) {
        DeleteLeg(e->route, leg->prev->index);
        ComputeLegCourses(e->route);
    }
    leg->isDiscontinuity = 1;
    // Must come before the next line, which may delete the leg that the winds are retracted from.
    RetractLegWinds(leg, e->route);
    // With a gap already behind it, or nothing at all, the leg is not needed as a marker: A, B,
    // gap, C with B deleted becomes A, gap, C.
    if (leg->next == nullptr || leg->next->isDiscontinuity != 0) DeleteLeg(e->route, leg->index);
    if (e->editingActive) RouteChangedFlag = 1;
    ComputeLegCourses(e->route);
    ClearEntry(e->scratchpad, e->length);
}

void InsertEntry(LegsEntry* e, RouteLeg* leg, IdentMatchRecord* entryMatch, IdentMatchRecord* placeMatch,
                 IdentMatchRecord* secondMatch, int32_t* pageId) {
    // Saved before the insertion, which pushes leg one place down; the new leg takes this index.
    // Complete needs that number to notice a new first leg.
    const int32_t i = leg->index;
    int16_t kind = ENTRY_NONE;
    // The along-track form is tried only when the text is no ordinary waypoint, so a text that
    // fits both is read as a waypoint. It is measured from the leg on this line and hence has no
    // counterpart in AppendEntry.
    if (!ClassifyWaypointEntry(e->text, &kind, e->route) && !ClassifyAlongTrackEntry(e->text, leg, &kind, e->route)) {
        Message(e, MSG_INVALID_ENTRY);
        return;
    }
    switch (kind) {
        case ENTRY_DATABASE: {
            const int32_t count = LookupIdent(e->text, entryMatch);
            if (count == 0) {
                Message(e, MSG_NOT_IN_DATABASE);
                return;
            }
            if (RouteFull(e, kInsertLegLimit)) return;
            if (count > 1) {
                if (i == 1) e->route->interceptCourse = kNoCourse;
                *pageId = PAGE_SELECT_WAYPOINT;
                ClearEntry(e->scratchpad, e->length);
                entryMatch->legNumber = i;
                e->state->SelectionKind = SELECT_WAYPOINT;
                return;
            }
            TakeCopy(e);
            const int32_t result = InsertDatabaseWaypoint(e->route, entryMatch, leg, e->text, e->state);
            if (result == WAYPOINT_NOT_FOUND) Unchanged(e, result);
            else Complete(e, i);
            return;
        }
        case ENTRY_LAT_LON:
            if (RouteFull(e, kInsertLegLimit)) return;
            TakeCopy(e);
            InsertLatLonWaypoint(e->route, leg, e->text, e->state);
            Complete(e, i);
            return;
        case ENTRY_PLACE_BEARING_DISTANCE: {
            if (RouteFull(e, kInsertLegLimit)) return;
            TakeCopy(e);
            const int32_t result = InsertPlaceBearingDistance(e->route, placeMatch, leg, e->text, pageId, e->state);
            if (result != WAYPOINT_DONE) {
                // Notes the place of insertion for a choice between several places of that name,
                // since leg itself is not kept beyond this key press.
                placeMatch->legNumber = i;
                Unchanged(e, result);
            } else {
                Complete(e, i);
            }
            return;
        }
        case ENTRY_PLACE_BEARING_PLACE_BEARING: {
            if (RouteFull(e, kInsertLegLimit)) return;
            TakeCopy(e);
            const int32_t result =
                InsertPlaceBearingPlaceBearing(e->route, placeMatch, secondMatch, leg, e->text, pageId, e->state);
            if (result != WAYPOINT_DONE) {
                placeMatch->legNumber = i;
                secondMatch->legNumber = i;
                Unchanged(e, result);
            } else {
                Complete(e, i);
            }
            return;
        }
        case ENTRY_RUNWAY:
            RunwayEntry(e, i, leg, kInsertLegLimit, 0);
            return;
        case ENTRY_ALONG_TRACK:
            if (RouteFull(e, kInsertLegLimit)) return;
            TakeCopy(e);
            InsertAlongTrackWaypoint(e->route, leg, e->text);
            Complete(e, i);
            return;
        default:
            break;
    }
    // Typed procedure legs, on the ground only; all but .CHA and .VEC change a
    // database waypoint.
    const bool newLeg = kind == ENTRY_PROCEDURE_CHA || kind == ENTRY_PROCEDURE_VEC;
    // Kinds that the switch did not handle arrive here, so one that is not a procedure code is
    // refused as well.
    if (!IsProcedureCode(kind) || e->state->onGround == 0 || (!newLeg && leg->kind != LEG_DATABASE)) {
        Message(e, MSG_INVALID_ENTRY);
        return;
    }
    if (RouteFull(e, kAppendLegLimit)) return;
    TakeCopy(e);
    // The 0 is the counterpart of the 1 in AppendEntry: the entry works on or at this leg instead
    // of at the end of the route.
    BuildProcedureLegEntry(e->route, leg, e->text, kind - 200, 0, e->state);
    ClearEntry(e->scratchpad, e->length);
    ComputeLegCourses(e->route);
}

// The order of the tests decides what the key does. Empty and DELETE come first, so a line can
// still be deleted while a leg is held or a HOLD AT is pending; then the held leg, then the
// pending fix, and only then is the text read as a waypoint.
void LegLineEntry(LegsEntry* e, RouteLeg* leg, IdentMatchRecord* entryMatch, IdentMatchRecord* placeMatch,
                  IdentMatchRecord* secondMatch, int32_t* pageId) {
    if (IsEmptyEntry(e->scratchpad)) {
        // A discontinuity has nothing to copy; only its index is noted.
        if (leg->isDiscontinuity != 0) {
            entryMatch->legNumber = leg->index;
            return;
        }
        char text[kEntryChars + 1];
        // Starts the copy that a later line key completes: this records the leg in the state, and
        // HeldLegOf reads it back there. The text is just what the scratchpad shows.
        HoldLegForCopy(e->state, leg, e->routeNumber, text);
        PutEntry(e->scratchpad, e->length, text);
        return;
    }
    if (IsDeleteEntry(e->scratchpad)) {
        DeleteEntry(e, leg);
        return;
    }
    if (HeldLegWaiting(e->state)) {
        if (RouteFull(e, kInsertLegLimit)) return;
        TakeCopy(e);
        const HeldLeg held = HeldLegOf(e->state);
        // Read before the insertion moves leg down, as in InsertEntry.
        const int32_t i = leg->index;
        if (InsertHeldLeg(e->route, leg, &held, e->state) != WAYPOINT_DONE) {
            UndoCopy(e);
            Message(e, MSG_INVALID_ENTRY);
            return;
        }
        ClearHeldFlags(e->state);
        Complete(e, i);
        return;
    }
    if (e->state->holdAtPending != 0 && e->fixRoute != nullptr) {
        // The fix and its hold: two legs more.
        if (RouteFull(e, kInsertLegLimit)) return;
        InsertHold(e->scratchpad, e->savedEntry, e->state, e->route, e->fixRoute, leg, e->copy, e->length, pageId,
                   e->aircraft);
        return;
    }
    InsertEntry(e, leg, entryMatch, placeMatch, secondMatch, pageId);
}

// The route passed in must be the one that state->legsPageRoute names, because editingActive is
// worked out from that number and not from the pointer. The fix route and aircraft start out
// empty; the left handler fills them in afterwards, and the right handler has no use for them.
LegsEntry StartEntry(char* scratchpad, char* savedEntry, int32_t* length, FmcStateRecord* state, FmcRoute* route,
                     FmcRoute* copy) {
    LegsEntry e{};
    e.scratchpad = scratchpad;
    e.savedEntry = savedEntry;
    e.length = length;
    e.state = state;
    e.route = route;
    e.copy = copy;
    e.routeNumber = state->legsPageRoute;
    e.editingActive = IsActiveRoute(state, state->legsPageRoute) != 0;
    EntryText(e.text, scratchpad);
    return e;
}

int32_t LineLegIndex(const FmcStateRecord* state, int32_t line) {
    return kLegsPerPage * (state->legsPageNumber - 1) + line;
}

// ---- Constraints --------------------------------------------------------------------------

// The feet an altitude form stands for, and its type (0 at, 1 at or above, 2 at
// or below).
int32_t AltitudeOfForm(const char* text, int32_t form, int16_t* type) {
    // The suffix needs no stripping because atoi stops at the first non-digit. "240A" gives 100 *
    // 240 = 24000 at or above, "FL240B" skips two letters and gives 24000 at or below, and "12345"
    // is cut to 12340. The type is written for unknown forms too, with 0 feet returned.
    const size_t length = strnlen(text, kEntryChars);
    const char last = length > 0 ? text[length - 1] : '\0';
    *type = ALTITUDE_AT;
    if (last == 'A') *type = ALTITUDE_AT_OR_ABOVE;
    else if (last == 'B') *type = ALTITUDE_AT_OR_BELOW;
    switch (form) {
        case ALTITUDE_ENTRY_HUNDREDS:
        case ALTITUDE_ENTRY_HUNDREDS_SUFFIX: return 100 * std::atoi(text);
        case ALTITUDE_ENTRY_FLIGHT_LEVEL:
        case ALTITUDE_ENTRY_FLIGHT_LEVEL_SUFFIX: return 100 * std::atoi(text + 2);
        case ALTITUDE_ENTRY_FEET4:
        case ALTITUDE_ENTRY_FEET4_SUFFIX:
        case ALTITUDE_ENTRY_FEET5:
        case ALTITUDE_ENTRY_FEET5_SUFFIX: return std::atoi(text) / 10 * 10;
        default: return 0;
    }
}

bool IsHundredsForm(int32_t form) {
    return form == ALTITUDE_ENTRY_HUNDREDS || form == ALTITUDE_ENTRY_HUNDREDS_SUFFIX ||
           form == ALTITUDE_ENTRY_FLIGHT_LEVEL || form == ALTITUDE_ENTRY_FLIGHT_LEVEL_SUFFIX;
}

// The value a window limit is compared by: feet down to tens, or whole thousands
// of feet for the forms in hundreds, in feet either way.
int32_t WindowCompareFeet(const char* text, int32_t form) {
    // "FL245" is 24500 ft and counts as 24000 here, while "24500" in feet keeps its 24500. The
    // rounding serves the comparison only; the altitude stored in the leg is not affected.
    int16_t type = 0;
    const int32_t feet = AltitudeOfForm(text, form, &type);
    return IsHundredsForm(form) ? feet / 1000 * 1000 : feet;
}

// The window's two parts: up to and including the first "B", and the rest.
bool SplitWindow(const char* text, char* upper, char* lower) {
    // "240B180A" splits into "240B" and "180A". Both buffers must hold kEntryChars + 1 characters.
    // The lower part may come out empty, which the caller has to test for.
    const size_t length = strnlen(text, kEntryChars + 1);
    const char* b = static_cast<const char*>(std::memchr(text, 'B', length));
    if (b == nullptr) return false;
    const size_t upperLength = static_cast<size_t>(b - text) + 1;
    if (upperLength > kEntryChars || length - upperLength > kEntryChars) return false;
    std::memcpy(upper, text, upperLength);
    upper[upperLength] = '\0';
    std::memcpy(lower, text + upperLength, length - upperLength);
    lower[length - upperLength] = '\0';
    return true;
}

// Speeds below 100 are Mach numbers, written in thousandths without the leading zero: 0.78 becomes
// ".780", and 280 knots stays "280". ApplyLegConstraint reads both back with strtod.
void SpeedEntryText(char* out, size_t size, float speed) {
    if (speed < kMachSpeedLimit) std::snprintf(out, size, ".%3.0f", static_cast<double>(speed) * 1000.0);
    else std::snprintf(out, size, "%3.0f", static_cast<double>(speed));
}

const char* SuffixOf(int16_t altitudeType) {
    if (altitudeType == ALTITUDE_AT) return "";
    return altitudeType == ALTITUDE_AT_OR_ABOVE ? "A" : "B";
}

// With a transition altitude of 18000, 24000 ft is written "FL240", or "240" as a window limit,
// and 8000 ft is written "8000". A transition altitude of 0, used when there is no performance
// record, puts everything in hundreds: 8000 ft becomes "FL080".
void AltitudeEntryText(char* out, size_t size, int32_t altitudeFt, int32_t transitionAltitudeFt, bool windowLimit) {
    if (altitudeFt >= transitionAltitudeFt) {
        std::snprintf(out, size, windowLimit ? "%03d" : "FL%03d", altitudeFt / 100);
    } else {
        std::snprintf(out, size, "%04d", altitudeFt);
    }
}

// Altitude state in the low half, speed state in the high half. The casts to uint16_t keep a
// negative state from spreading its sign bits over the other half.
uint32_t ConstraintStates(const RouteLeg* leg) {
    return static_cast<uint16_t>(leg->altitudeState) | static_cast<uint32_t>(static_cast<uint16_t>(leg->speedState)) << 16;
}

void RightLineEntry(LegsEntry* e, RouteLeg* leg, const PerformanceRecord* performance) {
    if (IsEmptyEntry(e->scratchpad)) {
        char text[kEntryChars + 1];
        LegConstraintEntryText(leg, performance != nullptr ? performance->transitionAltitude : 0, text);
        PutEntry(e->scratchpad, e->length, text);
        return;
    }
    if (IsDeleteEntry(e->scratchpad)) {
        // DELETE on a leg without constraints only clears the scratchpad, so it does not start a
        // modification of the active route for nothing.
        if (ConstraintStates(leg) != kNoConstraints) {
            TakeCopy(e);
            leg->speed = 0.0f;
            leg->altitude = 0;
            leg->altitudeType = ALTITUDE_AT;
            leg->altitudeState = kNoConstraint;
            leg->speedState = kNoConstraint;
        }
        ClearEntry(e->scratchpad, e->length);
        return;
    }
    // The whole check comes before TakeCopy, since ApplyLegConstraint reports no failure that
    // could lead to an undo. Courses are not recomputed afterwards, as a constraint moves no
    // waypoint.
    if (!IsLegConstraintEntry(e->text)) {
        Message(e, MSG_INVALID_ENTRY);
        return;
    }
    TakeCopy(e);
    ApplyLegConstraint(leg, e->text);
    ClearEntry(e->scratchpad, e->length);
}

}  // namespace

// The line just after the last leg is the append line; lines beyond it do nothing. While a message
// is showing the key is ignored, though selectionSource has been reset by then. workRouteC may be
// NULL, in which case a pending HOLD AT is not taken and the text is read as an ordinary entry.
void LegsPageLeftEntry(char* scratchpad, char* savedEntry, int32_t* scratchpadLength, FmcStateRecord* state,
                       FmcRoute* route, FmcRoute* preModificationCopy, int32_t line, int32_t* pageId,
                       IdentMatchRecord* entryMatch, IdentMatchRecord* placeMatch, IdentMatchRecord* secondPlaceMatch,
                       FmcRoute* workRouteC,
                       const HoldAircraft& aircraft) {
    if (scratchpad == nullptr || savedEntry == nullptr || state == nullptr || route == nullptr || pageId == nullptr ||
        entryMatch == nullptr || placeMatch == nullptr || secondPlaceMatch == nullptr) {
        return;
    }
    state->selectionSource = 0;
    if (state->messageShowing) return;
    const int32_t i = LineLegIndex(state, line);
    if (i < 1 || i > route->legCount + 1) return;
    LegsEntry e = StartEntry(scratchpad, savedEntry, scratchpadLength, state, route, preModificationCopy);
    e.fixRoute = workRouteC;
    e.aircraft = aircraft;
    if (i == route->legCount + 1) {
        AppendEntry(&e, entryMatch, placeMatch, secondPlaceMatch, pageId);
        return;
    }
    RouteLeg* leg = FindLeg(route->legs, static_cast<int16_t>(i));
    if (leg != nullptr) LegLineEntry(&e, leg, entryMatch, placeMatch, secondPlaceMatch, pageId);
}

// Only existing legs have a right side, so there is no append line here. performance may be NULL
// and then counts as a transition altitude of 0.
void LegsPageRightEntry(char* scratchpad, char* savedEntry, int32_t* scratchpadLength, FmcStateRecord* state,
                        FmcRoute* route, FmcRoute* preModificationCopy, int32_t line, int32_t*, IdentMatchRecord*,
                        const PerformanceRecord* performance) {
    if (scratchpad == nullptr || savedEntry == nullptr || state == nullptr || route == nullptr) return;
    if (state->messageShowing) return;
    const int32_t i = LineLegIndex(state, line);
    if (i < 1 || i > route->legCount) return;
    RouteLeg* leg = FindLeg(route->legs, static_cast<int16_t>(i));
    if (leg == nullptr) return;
    LegsEntry e = StartEntry(scratchpad, savedEntry, scratchpadLength, state, route, preModificationCopy);
    RightLineEntry(&e, leg, performance);
}

// The shortest window is eight characters, as in "240B180A", which gives 24000 above 18000 and is
// accepted. The upper limit must be strictly higher: "FL245BFL240A" compares as 24000 against
// 24000 and is refused. The form outputs are optional and may already be written when the result
// is 0, so the caller must go by the return value.
int32_t ParseConstraintWindow(const char* text, int32_t* upperType, int32_t* lowerType) {
    if (text == nullptr) return 0;
    const size_t length = strnlen(text, kEntryChars + 1);
    if (length < 8 || length > kEntryChars || text[length - 1] != 'A') return 0;
    char upper[kEntryChars + 1];
    char lower[kEntryChars + 1];
    if (!SplitWindow(text, upper, lower) || lower[0] == '\0') return 0;
    const int32_t upperForm = ParseAltitudeEntry(upper);
    const int32_t lowerForm = ParseAltitudeEntry(lower);
    if (upperForm == ALTITUDE_ENTRY_INVALID || lowerForm == ALTITUDE_ENTRY_INVALID) return 0;
    if (upperType != nullptr) *upperType = upperForm;
    if (lowerType != nullptr) *lowerType = lowerForm;
    // Both limits in feet: a flight level against feet compares as the feet it means.
    return WindowCompareFeet(upper, upperForm) > WindowCompareFeet(lower, lowerForm) ? 1 : 0;
}

// The slash separates speed from altitude. Without one the text is an altitude or a window, so
// "280" is never taken as a speed; "280/" is the speed alone and "280/240A" is both.
int32_t IsLegConstraintEntry(const char* text) {
    if (text == nullptr || text[0] == '\0') return 0;
    const size_t length = strnlen(text, kEntryChars + 1);
    // Keeps the copy of the speed part below within its buffer.
    if (length > kEntryChars) return 0;
    const char* slash = static_cast<const char*>(std::memchr(text, '/', length));
    if (slash == nullptr) return ParseAltitudeEntry(text) != 0 || ParseConstraintWindow(text, nullptr, nullptr) ? 1 : 0;
    char speed[kEntryChars + 1];
    const size_t speedLength = static_cast<size_t>(slash - text);
    std::memcpy(speed, text, speedLength);
    speed[speedLength] = '\0';
    const char* altitude = slash + 1;
    if (altitude[0] == '\0') return IsSpeedEntry(speed);
    if (IsSpeedEntry(speed) && ParseAltitudeEntry(altitude) != 0) return 1;
    // A window with no speed, or a speed the speed form accepts: nothing else
    // may stand in front of it.
    return (speedLength == 0 || IsSpeedEntry(speed)) && ParseConstraintWindow(altitude, nullptr, nullptr) ? 1 : 0;
}

// Expects a text that IsLegConstraintEntry has accepted. A part that was not entered stays as it
// was: "280/" leaves the altitude alone and "240A" leaves the speed.
void ApplyLegConstraint(RouteLeg* leg, const char* text) {
    if (leg == nullptr || text == nullptr) return;
    // A leg with no values gets both states set to none first, so that after an entry of just one
    // part the other does not count as constrained.
    if (leg->speed == 0.0f && leg->altitude == 0 && leg->altitude2 == 0) {
        leg->altitudeState = kNoConstraint;
        leg->speedState = kNoConstraint;
    }
    const char* altitude = text;
    if (const char* slash = std::strchr(text, '/')) {
        if (slash != text) {
            // strtod stops at the slash, so "280/240A" yields 280 and ".780/" yields 0.78.
            leg->speed = static_cast<float>(std::strtod(text, nullptr));
            leg->speedState = kConstraintSet;
        }
        altitude = slash + 1;
        if (altitude[0] == '\0') return;
    }
    const int32_t form = ParseAltitudeEntry(altitude);
    if (form != ALTITUDE_ENTRY_INVALID) {
        leg->altitude = AltitudeOfForm(altitude, form, &leg->altitudeType);
        leg->altitudeState = kConstraintSet;
        return;
    }
    char upper[kEntryChars + 1];
    char lower[kEntryChars + 1];
    if (!SplitWindow(altitude, upper, lower)) return;
    int16_t type = 0;
    // "240B180A" puts 24000 into altitude and 18000 into altitude2. The type of each limit is
    // discarded, because ALTITUDE_WINDOW already says which is the upper and which the lower.
    leg->altitude = AltitudeOfForm(upper, ParseAltitudeEntry(upper), &type);
    leg->altitude2 = AltitudeOfForm(lower, ParseAltitudeEntry(lower), &type);
    leg->altitudeType = ALTITUDE_WINDOW;
    leg->altitudeState = kConstraintSet;
}

// Builds what the crew would type to get this leg's constraint, for copying by an empty right key.
// The text buffer must hold kEntryChars + 1 characters.
void LegConstraintEntryText(const RouteLeg* leg, int32_t transitionAltitudeFt, char* text) {
    text[0] = '\0';
    if (leg == nullptr) return;
    char speed[16];
    char upper[16];
    char lower[16];
    char joined[64] = "";
    SpeedEntryText(speed, sizeof(speed), leg->speed);
    const bool window = leg->altitudeType == ALTITUDE_WINDOW && leg->altitudeState == kConstraintSet &&
                        (leg->speedState == kConstraintSet || leg->speedState == kNoConstraint);
    if (window) {
        AltitudeEntryText(upper, sizeof(upper), leg->altitude, transitionAltitudeFt, true);
        AltitudeEntryText(lower, sizeof(lower), leg->altitude2, transitionAltitudeFt, true);
        if (leg->speedState == kConstraintSet) std::snprintf(joined, sizeof(joined), "%s/%sB%sA", speed, upper, lower);
        else std::snprintf(joined, sizeof(joined), "%sB%sA", upper, lower);
    } else {
        // Outside a window the values decide, not the states, so figures that are not set as
        // constraints are copied as well. With a transition altitude of 18000, 280 knots and 8000
        // ft at or above give "280/8000A". A speed alone keeps its slash, without which it would
        // be read back as an altitude.
        const bool hasSpeed = leg->speed != 0.0f;
        const bool hasAltitude = leg->altitude != 0;
        AltitudeEntryText(upper, sizeof(upper), leg->altitude, transitionAltitudeFt, false);
        const char* suffix = SuffixOf(leg->altitudeType);
        if (hasSpeed && hasAltitude) std::snprintf(joined, sizeof(joined), "%s/%s%s", speed, upper, suffix);
        else if (hasAltitude) std::snprintf(joined, sizeof(joined), "%s%s", upper, suffix);
        else if (hasSpeed) std::snprintf(joined, sizeof(joined), "%s/", speed);
    }
    // The joined text can be longer than an entry may be, so it is cut to kEntryChars.
    const size_t n = strnlen(joined, kEntryChars);
    std::memcpy(text, joined, n);
    text[n] = '\0';
}
