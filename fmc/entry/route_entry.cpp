/*
 * Turns scratchpad text into edits of a route: origin and destination, flight number, departure
 * runway, and the VIA and TO columns of the route lines, with a few keys of the legs and wind
 * pages. The route entries gather their arguments in an RteEntry, check the text, call
 * BeginModification before the legs change, then edit, clear the scratchpad and recompute the
 * courses. Refusals show a numbered message instead. FmcStateRecord carries the page, the
 * modification state and a held leg between calls, and RouteChangedFlag marks an edit of the
 * active route. A change of departure runway also runs through the SID, whose runway list decides
 * which legs stay.
 */
#include "fmc/entry/route_entry.h"

#include <cstdio>
#include <cstring>

#include "fmc/route/procedures_module.h"
#include "fmc/route/company_routes.h"
#include "fmc/route/entry_handling.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/navdb.h"
#include "fmc/entry/procedure_leg_entry.h"
#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_lines.h"
#include "fmc/route/route_modification.h"
#include "fmc/route/route_splicing.h"
#include "fmc/entry/waypoint_entry.h"

namespace {

// Used for the route pages and the legs pages alike, to turn a page number and a row into a
// running line or leg number.
constexpr int32_t kLinesPerPage = 5;
// ViaEntry compares just these six characters, so text that merely begins with them also counts as
// a removal of the VIA.
constexpr char kDirectText[] = "DIRECT";
// The procedures module's answers used here: a SID's runways, a SID's runway transition.
constexpr int32_t kSidRunwaysKind = QUERY_SID_RUNWAYS;
constexpr int32_t kSidRunwayTransitionKind = QUERY_SID_RUNWAY_TRANSITION_LEGS;
// The V-speeds of the PerformanceRecord that a new takeoff runway voids (24 bytes).
constexpr size_t kTakeoffSpeedsOffset = 56;
// Bytes 56 to 79 of the record are zeroed through a raw byte pointer, so a change to the layout of
// PerformanceRecord has to be matched in both constants.
constexpr size_t kTakeoffSpeedsBytes = 24;

// The arguments of one entry, passed between the helpers. The pointers are borrowed from the
// caller. shownActive is read once at the start, so a change of routeState in the middle of an
// entry does not alter how the rest of it runs.
struct RteEntry {
    char* scratchpad;
    char* savedEntry;
    int32_t* length;
    FmcStateRecord* state;
    FmcRoute* route;
    FmcRoute* copy;
    bool shownActive;
    char text[kEntryChars + 1];
};

// Keeps both forms of the input: the raw scratchpad, which the empty and DELETE tests read, and
// the text that EntryText takes from it, which the syntax checks and edits read.
RteEntry StartEntry(char* scratchpad, char* savedEntry, int32_t* length, FmcStateRecord* state, FmcRoute* route,
                    FmcRoute* copy) {
    RteEntry e{};
    e.scratchpad = scratchpad;
    e.savedEntry = savedEntry;
    e.length = length;
    e.state = state;
    e.route = route;
    e.copy = copy;
    e.shownActive = RtePageShowsActiveRoute(state) != 0;
    EntryText(e.text, scratchpad);
    return e;
}

void Message(RteEntry* e, int32_t number) { ShowScratchpadMessage(number, e->scratchpad, e->savedEntry, e->state); }

// An inactive route is edited directly, without a modification. Call this after the last check
// that can be made beforehand and ahead of the first change to the legs, so that a refused entry
// does not start a modification.
void BeginModification(RteEntry* e) {
    if (e->shownActive) BeginRouteModification(e->route, e->copy, e->state);
}

void FinishEdit(RteEntry* e, int32_t line) {
    if (e->shownActive) {
        RouteChangedFlag = 1;
        RouteLeg* first = FirstLeg(e->route);
        if (line == 1 && first != nullptr) {
            // The first leg is looked up after the edit, so the marks land on the leg that is now
            // in front. A hold on that leg is dropped.
            first->isActiveStart = 1;
            first->hasHold = 0;
            RouteStartFlag = 1;
        }
    }
    ClearEntry(e->scratchpad, e->length);
    ComputeLegCourses(e->route);
}

// A removal of a line's legs: the route's courses follow it.
void RouteChanged(RteEntry* e) {
    if (e->shownActive) RouteChangedFlag = 1;
    ComputeLegCourses(e->route);
    ClearEntry(e->scratchpad, e->length);
}

// Zeroes the whole field and copies at most fieldBytes - 1 characters, so the result is
// terminated: "ABCDE" into a 4-byte field gives "ABC". An empty text clears the field. fieldBytes
// must be at least 1.
void CopyField(char* field, size_t fieldBytes, const char* text) {
    std::memset(field, 0, fieldBytes);
    std::memcpy(field, text, strnlen(text, fieldBytes - 1));
}

// Drops a two-character prefix by length alone: "RW27L" gives "27L" and "RW27" gives "27", while
// "27L" has three characters and stays whole. The result points into the argument and lives no
// longer than it.
const char* RunwayNumberOf(const char* entry) { return strnlen(entry, kEntryChars) > 3 ? entry + 2 : entry; }

// One line of the route page. n counts from 1 across all pages, and lines is how many lines the
// route fills. via and to point at legs of the route, so do not use them after those legs are
// removed; either is null when the line has no such part.
struct ViaToLine {
    int32_t n;
    int32_t lines;
    RouteLeg* via;
    RouteLeg* to;
};

// Row 3 of page 2 is line (2 - 1) * 5 + 3 = 8. The lines are grouped before the lookup. Here just
// the two leg pointers matter; the display texts are required by the call and then dropped.
ViaToLine LineOfRow(const FmcStateRecord* state, FmcRoute* route, int32_t row) {
    ViaToLine line{};
    line.n = (state->rtePageNumber - 1) * kLinesPerPage + row;
    line.lines = GroupRouteLines(route);
    char via[kRouteLineTextBuffer];
    char to[kRouteLineTextBuffer];
    ProcedureDisplayName(route->legs, &line.via, &line.to, line.n, route, via, to);
    return line;
}

// Where SELECT DESIRED WAYPOINT puts the waypoint of a line: in front of the
// line's TO leg, or behind the last leg for the line after the last.
int32_t SelectionLegNumber(const ViaToLine& line) { return line.to != nullptr ? line.to->index : 0; }

// ---- VIA ------------------------------------------------------------------------------

void DeleteVia(RteEntry* e, RouteLeg* via) {
    // A line without a VIA has nothing to remove, so DELETE or DIRECT there just empties the
    // scratchpad, with no message and no modification.
    if (via == nullptr) {
        ClearEntry(e->scratchpad, e->length);
        return;
    }
    switch (via->kind) {
        case LEG_COMPANY_ROUTE: {
            BeginModification(e);
            // Walks back to the first leg of this stretch of the airway. The name alone is not
            // enough, since the same airway may be used twice in a row; a differing path start
            // latitude or a discontinuity ends the stretch.
            RouteLeg* first = via;
            while (first->prev != nullptr && first->prev->kind == LEG_COMPANY_ROUTE &&
                   first->prev->isDiscontinuity == 0 &&
                   std::strncmp(first->prev->groupName, via->groupName, sizeof(via->groupName)) == 0 &&
                   first->prev->pathStartLatitude == via->pathStartLatitude) {
                first = first->prev;
            }
            // The name is copied out first because via is itself one of the legs about to be
            // removed.
            char name[sizeof(via->groupName)];
            std::memcpy(name, via->groupName, sizeof(name));
            RemoveCompanyRouteSegment(e->route, name, first);
            RouteChanged(e);
            return;
        }
        // The three procedure cases share one pattern: remove the procedure's legs, remove what
        // hangs on them, then blank its name in the route. For a STAR that is the runway
        // transition, for an approach the runway and its extension.
        case LEG_STAR:
            BeginModification(e);
            RemoveArrivalLegs(e->route);
            RemoveStarRunwayTransitionLegs(e->route);
            CopyField(e->route->starName, sizeof(e->route->starName), "");
            RouteChanged(e);
            return;
        case LEG_APPROACH:
            BeginModification(e);
            RemoveApproachLegs(e->route);
            RemoveRunwayAndExtension(e->route);
            CopyField(e->route->approachName, sizeof(e->route->approachName), "");
            RouteChanged(e);
            return;
        case LEG_SID:
            BeginModification(e);
            RemoveDepartureLegs(e->route);
            RemoveSidRunwayTransitionLegs(e->route);
            // With the name blank, SidServesRunway accepts any departure runway and
            // AddSidRunwayTransition adds nothing.
            CopyField(e->route->sidName, sizeof(e->route->sidName), "");
            RouteChanged(e);
            return;
        // An airway still waiting for its TO cannot be deleted; the leg stays and the entry is
        // refused.
        case LEG_VIA:
            Message(e, MSG_INVALID_DELETE);
            return;
        default:
            ClearEntry(e->scratchpad, e->length);
            return;
    }
}

// A VIA behind a VIA still waiting for its TO: the two airways join where they meet.
void JoinVias(RteEntry* e, RouteLeg* previousVia, FmcRoute* work) {
    // LoadCompanyRouteLegs works on the route itself, and whether the airways meet is known only
    // afterwards. So the route is saved here instead of calling BeginModification, and a refusal
    // leaves the modification state as it was.
    FmcRoute before;
    std::memset(&before, 0, sizeof(before));
    CopyRoute(e->route, &before);
    // The second form of the call runs only when the first one fails; the entry is refused when
    // both do.
    if (!LoadCompanyRouteLegs(e->route, previousVia, work, 0) && !LoadCompanyRouteLegs(e->route, previousVia, work, 1)) {
        ClearRoute(&before);
        Message(e, MSG_INVALID_ENTRY);
        return;
    }
    ComputeLegCourses(e->route);
    if (e->shownActive) {
        RouteChangedFlag = 1;
        // When a modification is already under way its copy is older than this entry and must
        // stay, so the saved route is used only for a new one.
        if (e->state->modificationCopyHeld == 0) {
            // The copy holds the route as it was before this entry.
            e->state->modificationCopyHeld = 1;
            ClearRoute(e->copy);
            CopyRoute(&before, e->copy);
            // The state is stepped before pendingKind is chosen, because that choice compares the
            // new value with the modified state of route 1.
            e->state->routeState += kRouteStateModifiedStep;
            e->state->pendingKind =
                e->state->routeState == ROUTE_STATE_RTE1_MODIFIED ? PENDING_MODIFY_RTE1 : PENDING_MODIFY_RTE2;
        }
    }
    ClearRoute(&before);
    ClearEntry(e->scratchpad, e->length);
}

// Starts an airway at the TO of the line above. It adds a LEG_VIA placeholder behind that
// waypoint, with the same position and ident and the airway's name as its group; a later TO entry
// on that line gives the airway its end.
void OpenVia(RteEntry* e, RouteLeg* previousTo, FmcRoute* work) {
    // The airway has to pass through the waypoint it starts from. Index 0 means it was not found
    // there, and the check comes before any change to the route.
    if (FindSameWaypointIndex(e->route, work, previousTo->index) == 0) {
        Message(e, MSG_INVALID_ENTRY);
        return;
    }
    BeginModification(e);
    RouteLeg* via = NewRouteLeg(e->route, previousTo->latitude, previousTo->longitude, LEG_VIA, previousTo->ident,
                                previousTo->index + 1);
    if (via != nullptr) {
        via->frequency = previousTo->frequency;
        CopyField(via->groupName, sizeof(via->groupName), e->text);
        // The new leg sits behind another one, so route->legs need not point at the first leg. Use
        // FirstLeg, as FinishEdit does, where the front of the list is meant.
        e->route->legs = via;
    }
    if (e->shownActive) RouteChangedFlag = 1;
    ComputeLegCourses(e->route);
    ClearEntry(e->scratchpad, e->length);
}

void ViaEntry(RteEntry* e, int32_t row) {
    const ViaToLine line = LineOfRow(e->state, e->route, row);
    if (line.n > line.lines + 1) {
        if (!IsEmptyEntry(e->scratchpad)) ClearEntry(e->scratchpad, e->length);
        return;
    }
    if (IsEmptyEntry(e->scratchpad)) return;
    if (IsDeleteEntry(e->scratchpad) || std::strncmp(e->text, kDirectText, sizeof(kDirectText) - 1) == 0) {
        DeleteVia(e, line.via);
        return;
    }
    if (!IsWaypointIdent(e->text)) {
        Message(e, MSG_INVALID_ENTRY);
        return;
    }
    FmcRoute work;
    std::memset(&work, 0, sizeof(work));
    // The airway is loaded into a local route, which the later ways out have to clear, as its legs
    // are held outside the struct.
    if (FindAndLoadCompanyRoute(e->text, &work) == 0) {
        Message(e, MSG_NOT_IN_DATABASE);
        return;
    }
    // A line that already has a VIA, or whose TO is a discontinuity, takes no new one. The entry
    // is dropped silently rather than answered with a message.
    if (line.via != nullptr || (line.to != nullptr && line.to->isDiscontinuity != 0)) {
        ClearRoute(&work);
        ClearEntry(e->scratchpad, e->length);
        return;
    }
    RouteLeg* previousVia = nullptr;
    RouteLeg* previousTo = nullptr;
    if (line.n > 1) {
        char via[kRouteLineTextBuffer];
        char to[kRouteLineTextBuffer];
        ProcedureDisplayName(e->route->legs, &previousVia, &previousTo, line.n - 1, e->route, via, to);
    }
    if (previousTo != nullptr) OpenVia(e, previousTo, &work);
    else if (previousVia != nullptr) JoinVias(e, previousVia, &work);
    else Message(e, MSG_INVALID_ENTRY);
    ClearRoute(&work);
}

// ---- TO ---------------------------------------------------------------------------------

// The answers of the waypoint operations that end without an edit.
void ToRefused(RteEntry* e, int32_t result) {
    if (result == WAYPOINT_NOT_FOUND) Message(e, MSG_NOT_IN_DATABASE);
    else if (result == WAYPOINT_NO_INTERSECTION) Message(e, MSG_INVALID_ENTRY);
    else ClearEntry(e->scratchpad, e->length);
}

// Returns true after it has already answered the entry, so the caller just returns. It refuses at
// kMaxRouteLegs - 1 legs, one short of the limit, and empties the saved entry as well as the
// scratchpad before the message is shown.
bool ToRouteFull(RteEntry* e) {
    if (e->route->legCount < kMaxRouteLegs - 1) return false;
    ClearEntry(e->scratchpad, e->length);
    ClearEntry(e->savedEntry, nullptr);
    Message(e, MSG_ROUTE_FULL);
    return true;
}

void ToWaypoint(RteEntry* e, const ViaToLine& line, int32_t* pageId, IdentMatchRecord* entryMatch,
                IdentMatchRecord* placeMatch, IdentMatchRecord* secondMatch) {
    int16_t kind = ENTRY_NONE;
    if (!ClassifyWaypointEntry(e->text, &kind, e->route)) {
        Message(e, MSG_INVALID_ENTRY);
        return;
    }
    // This range test depends on ENTRY_DATABASE being the lowest and ENTRY_RUNWAY the highest of
    // the kinds handled below. Keep that in mind when adding a kind.
    if (kind < ENTRY_DATABASE || kind > ENTRY_RUNWAY) return;
    // For idents and runways the check for a full route waits until the name has been found. An
    // unknown name is thus reported as not in the database even when the route is full.
    if (kind != ENTRY_DATABASE && kind != ENTRY_RUNWAY && ToRouteFull(e)) return;
    switch (kind) {
        case ENTRY_DATABASE: {
            const int32_t count = LookupIdent(e->text, entryMatch);
            if (count == 0) {
                Message(e, MSG_NOT_IN_DATABASE);
                return;
            }
            if (ToRouteFull(e)) return;
            // With several matches the route is not touched yet. The selection page opens, and the
            // place of the line is stored in the match record, 0 meaning behind the last leg.
            if (count > 1) {
                *pageId = PAGE_SELECT_WAYPOINT;
                ClearEntry(e->scratchpad, e->length);
                entryMatch->legNumber = SelectionLegNumber(line);
                e->state->SelectionKind = SELECT_WAYPOINT;
                return;
            }
            BeginModification(e);
            const int32_t result = RouteToDatabaseWaypoint(e->route, entryMatch, line.to, e->text, e->state);
            if (result == WAYPOINT_NOT_FOUND) ToRefused(e, result);
            else FinishEdit(e, line.n);
            return;
        }
        case ENTRY_LAT_LON:
            BeginModification(e);
            RouteToLatLonWaypoint(e->route, line.to, e->text, e->state);
            FinishEdit(e, line.n);
            return;
        case ENTRY_PLACE_BEARING_DISTANCE: {
            BeginModification(e);
            const int32_t result = RouteToPlaceBearingDistance(e->route, placeMatch, line.to, e->text, pageId, e->state);
            if (result == WAYPOINT_DONE) {
                FinishEdit(e, line.n);
                return;
            }
            // The place of the line is stored for any result but WAYPOINT_DONE, before ToRefused
            // answers, since the operation was also given pageId and the match record.
            placeMatch->legNumber = SelectionLegNumber(line);
            ToRefused(e, result);
            return;
        }
        case ENTRY_PLACE_BEARING_PLACE_BEARING: {
            BeginModification(e);
            const int32_t result =
                RouteToPlaceBearingPlaceBearing(e->route, placeMatch, secondMatch, line.to, e->text, pageId, e->state);
            if (result == WAYPOINT_DONE) {
                FinishEdit(e, line.n);
                return;
            }
            placeMatch->legNumber = SelectionLegNumber(line);
            secondMatch->legNumber = SelectionLegNumber(line);
            ToRefused(e, result);
            return;
        }
        case ENTRY_RUNWAY:
            // A runway is accepted only at the route's destination. The lookup uses the bare
            // number, while the insertion below gets the text as it was typed.
            if (!AirportHasRunway(e->route->destination, RunwayNumberOf(e->text))) {
                Message(e, MSG_NOT_IN_DATABASE);
                return;
            }
            if (ToRouteFull(e)) return;
            BeginModification(e);
            if (!InsertRunwayWaypoint(e->route, line.to, e->text, e->shownActive, line.n >= line.lines ? 1 : 0,
                                      e->state)) {
                Message(e, MSG_INVALID_ENTRY);
                return;
            }
            FinishEdit(e, line.n);
            return;
        default: return;
    }
}

// The order of the cases matters: an empty scratchpad picks up a waypoint, DELETE is answered, a
// line with a VIA takes the text as the end of its airway, a held leg is inserted, and only then
// is the text read as a waypoint.
void ToEntry(RteEntry* e, int32_t row, int32_t* pageId, IdentMatchRecord* entryMatch, IdentMatchRecord* placeMatch,
             IdentMatchRecord* secondMatch) {
    const ViaToLine line = LineOfRow(e->state, e->route, row);
    if (line.n > line.lines + 1) {
        if (!IsEmptyEntry(e->scratchpad)) ClearEntry(e->scratchpad, e->length);
        return;
    }
    // Picks up the TO of the line: the leg is held in the state and its text goes to the
    // scratchpad. The next TO entry can then insert that very leg instead of looking its ident up
    // again.
    if (IsEmptyEntry(e->scratchpad)) {
        if (line.to == nullptr || line.to->isDiscontinuity != 0) return;
        char text[kEntryChars + 1];
        HoldLegForCopy(e->state, line.to, e->state->rtePageRoute, text);
        PutEntry(e->scratchpad, e->length, text);
        return;
    }
    if (IsDeleteEntry(e->scratchpad)) {
        if (line.n > line.lines || line.to == nullptr) ClearEntry(e->scratchpad, e->length);
        else Message(e, MSG_INVALID_DELETE);
        return;
    }
    if (line.via != nullptr) {
        RouteLeg* previousVia = nullptr;
        RouteLeg* previousTo = nullptr;
        char via[kRouteLineTextBuffer];
        char to[kRouteLineTextBuffer];
        if (line.n > 1) ProcedureDisplayName(e->route->legs, &previousVia, &previousTo, line.n - 1, e->route, via, to);
        // One byte longer than groupName, so a name that fills the field is still terminated. The
        // copy does not depend on the via leg while the route is being edited.
        char name[sizeof(RouteLeg::groupName) + 1] = {};
        std::memcpy(name, line.via->groupName, strnlen(line.via->groupName, sizeof(line.via->groupName)));
        if (RouteToCompanyRouteSegment(line.to, line.via, e->text, e->route, name, e->shownActive, e->state, e->copy,
                                       previousTo)) {
            if (e->shownActive) RouteChangedFlag = 1;
            ClearEntry(e->scratchpad, e->length);
        } else {
            Message(e, MSG_INVALID_ENTRY);
        }
        return;
    }
    // While either flag is set the scratchpad text is not classified at all; the held leg is what
    // gets inserted.
    if (e->state->rte1LegHeld == 1 || e->state->rte2LegHeld == 1) {
        if (e->route->legCount >= kMaxRouteLegs) {
            ClearEntry(e->scratchpad, e->length);
            Message(e, MSG_ROUTE_FULL);
            return;
        }
        BeginModification(e);
        const HeldLeg held = HeldLegOf(e->state);
        if (RouteToHeldLeg(e->route, line.to, &held, e->state) != WAYPOINT_DONE) {
            Message(e, MSG_INVALID_ENTRY);
            return;
        }
        // Both flags are cleared only after the insertion succeeded, so a refused one keeps the
        // leg held for another try.
        e->state->rte1LegHeld = 0;
        e->state->rte2LegHeld = 0;
        FinishEdit(e, line.n);
        return;
    }
    ToWaypoint(e, line, pageId, entryMatch, placeMatch, secondMatch);
}

// Route 1 is chosen when it is active or modified. Any other state gives route 2, including the
// one where no route is active.
FmcRoute* ActiveRouteOf(const FmcStateRecord* state, FmcRoute* rte1, FmcRoute* rte2) {
    return state->routeState == ROUTE_STATE_RTE1_ACTIVE || state->routeState == ROUTE_STATE_RTE1_MODIFIED ? rte1 : rte2;
}

// An index without a leg counts as no gap.
bool IsGapLeg(const FmcRoute* route, int32_t index) {
    const RouteLeg* leg = FindLeg(route->legs, static_cast<int16_t>(index));
    return leg != nullptr && leg->isDiscontinuity != 0;
}

// Steps through 1 to count and wraps at both ends: with 12 legs, forward from 12 gives 1 and
// backward from 1 gives 12.
int32_t StepIndex(int32_t s, int32_t count, bool backward) {
    if (backward) return s == 1 ? count : s - 1;
    return s == count ? 1 : s + 1;
}

}  // namespace

// The SID's transition for the route's departure runway, in front of the route.
void AddSidRunwayTransition(FmcRoute* route) {
    // Without a SID, a departure runway or a bound procedures module the route is left as it is.
    if (route->sidName[0] == '\0' || route->departureRunway[0] == '\0' || GetXMLFileInfoProc == nullptr) return;
    char sid[sizeof(route->sidName) + 1] = {};
    std::memcpy(sid, route->sidName, strnlen(route->sidName, sizeof(route->sidName)));
    char origin[sizeof(route->origin) + 1] = {};
    std::memcpy(origin, route->origin, strnlen(route->origin, sizeof(route->origin)));
    char runway[sizeof(route->departureRunway)] = {};
    // Skips the "RW" in front of the number, so "RW27L" gives "27L". The limit of the size less 3
    // allows for the two skipped characters and the terminator.
    std::memcpy(runway, route->departureRunway + 2, strnlen(route->departureRunway + 2, sizeof(runway) - 3));
    FmcRoute work;
    std::memset(&work, 0, sizeof(work));
    int32_t counts[3] = {};
    GetXMLFileInfoProc(nullptr, nullptr, nullptr, nullptr, &work, &counts[0], &counts[1], &counts[2], nullptr, origin, sid,
                       runway, nullptr, 0, runway, kSidRunwayTransitionKind);
    ProcedureLegName(work.legs);
    // The legs are named while still in the work route, then go in at position 1, ahead of the
    // rest. An old runway transition is not removed here; ApplyDepartureRunwayChange does that
    // first.
    if (work.legs != nullptr) InsertRouteLegsAt(route, 1, &work);
    ClearRoute(&work);
}


int32_t RtePageShowsActiveRoute(const FmcStateRecord* state) {
    return state != nullptr && IsActiveRoute(state, state->rtePageRoute) ? 1 : 0;
}

void OriginDestEntry(char* scratchpad, char* field, char* savedEntry, int32_t* scratchpadLength, FmcStateRecord* state,
                     int32_t which, FmcRoute* route, FmcRoute* preModificationCopy, PerformanceRecord* performance) {
    if (scratchpad == nullptr || field == nullptr || savedEntry == nullptr || state == nullptr || route == nullptr) return;
    if (state->messageShowing) return;
    RteEntry e = StartEntry(scratchpad, savedEntry, scratchpadLength, state, route, preModificationCopy);
    constexpr size_t kAirportIdentBytes = sizeof(FmcRoute::origin);
    // An empty scratchpad copies the field into it, so that the ident can be reused or edited.
    if (IsEmptyEntry(scratchpad)) {
        if (field[0] == '\0') return;
        char ident[kAirportIdentBytes];
        CopyField(ident, sizeof(ident), field);
        PutEntry(scratchpad, scratchpadLength, ident);
        return;
    }
    if (IsDeleteEntry(scratchpad)) {
        Message(&e, MSG_INVALID_DELETE);
        return;
    }
    // An active route's origin stays while the aircraft flies it.
    if (!IsAirportIdent(e.text) || !(state->onGround != 0 || !e.shownActive || which == ENTRY_DESTINATION)) {
        Message(&e, MSG_INVALID_ENTRY);
        return;
    }
    const AirportRecord* airport = FindAirport(e.text);
    if (airport == nullptr) {
        Message(&e, MSG_NOT_IN_DATABASE);
        return;
    }
    BeginModification(&e);
    // A new origin discards the whole route, and for the active route also the modification copy,
    // the takeoff runway and the active state. A new destination removes only the arrival side and
    // keeps the remaining legs.
    if (which == ENTRY_ORIGIN) {
        if (e.shownActive) {
            if (performance != nullptr) {
                CopyField(performance->takeoffRunway, sizeof(performance->takeoffRunway), "");
                performance->runwayShift = kNoRunwayShift;
            }
            state->routeState = ROUTE_STATE_NONE;
            ClearRoute(preModificationCopy);
            state->modificationCopyHeld = 0;
            state->pendingKind = PENDING_NONE;
        }
        ClearRoute(route);
    } else {
        RemoveStarRunwayTransitionLegs(route);
        RemoveArrivalLegs(route);
        RemoveRunwayAndExtension(route);
        RemoveApproachLegs(route);
        if (e.shownActive) RouteChangedFlag = 1;
    }
    // Written after the clearing above, which would otherwise wipe the new ident when the field
    // lies in the route. e.text is a separate copy and survives it.
    CopyField(field, kAirportIdentBytes, e.text);
    if (which == ENTRY_ORIGIN) {
        route->originLatitude = airport->latitude;
        route->originLongitude = airport->longitude;
        // The route starts at the airport's own position until DepartureRunwayEntry, on the
        // ground, moves the start to the runway.
        route->startLatitude = airport->latitude;
        route->startLongitude = airport->longitude;
        std::memset(route->departureRunway, 0, sizeof(route->departureRunway));
    } else {
        route->destinationLatitude = airport->latitude;
        route->destinationLongitude = airport->longitude;
        route->destinationElevation = airport->elevation;
    }
    ClearEntry(scratchpad, scratchpadLength);
}

// Involves no route, so there is no modification and no RteEntry. flightNumber must point at 11
// writable bytes, because DELETE and a new number both write the whole field.
void FlightNumberEntry(char* scratchpad, char* flightNumber, char* savedEntry, int32_t* scratchpadLength,
                       FmcStateRecord* state) {
    if (scratchpad == nullptr || flightNumber == nullptr || savedEntry == nullptr || state == nullptr) return;
    if (state->messageShowing) return;
    // The flight number's field: 10 characters and the terminator.
    constexpr size_t kFlightNumberBytes = 11;
    if (IsEmptyEntry(scratchpad)) {
        if (flightNumber[0] == '\0') return;
        char text[kFlightNumberBytes];
        CopyField(text, sizeof(text), flightNumber);
        PutEntry(scratchpad, scratchpadLength, text);
        return;
    }
    if (IsDeleteEntry(scratchpad)) {
        std::memset(flightNumber, 0, kFlightNumberBytes);
        ClearEntry(scratchpad, scratchpadLength);
        return;
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    if (!IsFlightNumber(text)) {
        ShowScratchpadMessage(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        return;
    }
    CopyField(flightNumber, kFlightNumberBytes, text);
    ClearEntry(scratchpad, scratchpadLength);
}

void DepartureRunwayEntry(char* scratchpad, char* runwayField, char* savedEntry, int32_t* scratchpadLength,
                          FmcStateRecord* state, FmcRoute* route, FmcRoute* preModificationCopy,
                          PerformanceRecord* performance) {
    if (scratchpad == nullptr || runwayField == nullptr || savedEntry == nullptr || state == nullptr || route == nullptr) {
        return;
    }
    if (state->messageShowing) return;
    RteEntry e = StartEntry(scratchpad, savedEntry, scratchpadLength, state, route, preModificationCopy);
    constexpr size_t kRunwayFieldBytes = sizeof(FmcRoute::departureRunway);
    if (IsEmptyEntry(scratchpad)) {
        if (runwayField[0] == '\0') return;
        char text[kRunwayFieldBytes];
        // The field holds the runway with its prefix, so "RW27L" is put into the scratchpad as
        // "27L", a form this entry accepts again.
        CopyField(text, sizeof(text), runwayField + 2);
        PutEntry(scratchpad, scratchpadLength, text);
        return;
    }
    if (IsDeleteEntry(scratchpad)) {
        if (e.shownActive) {
            // Deleting an already empty runway starts no modification, but the takeoff runway and
            // speeds are still voided.
            if (runwayField[0] != '\0') BeginModification(&e);
            if (performance != nullptr) {
                CopyField(performance->takeoffRunway, sizeof(performance->takeoffRunway), "");
                std::memset(reinterpret_cast<uint8_t*>(performance) + kTakeoffSpeedsOffset, 0, kTakeoffSpeedsBytes);
            }
        }
        std::memset(&route->departureRunwayRecord, 0, sizeof(route->departureRunwayRecord));
        std::memset(runwayField, 0, kRunwayFieldBytes);
        ClearEntry(scratchpad, scratchpadLength);
        return;
    }
    if (!IsRunwayEntry(e.text)) {
        Message(&e, MSG_INVALID_ENTRY);
        return;
    }
    const char* runway = RunwayNumberOf(e.text);
    // The number is looked up at the route's origin, so an origin must be entered before a runway
    // can be found.
    AirportRecord* record = FindAirportRunway(route->origin, runway);
    if (record == nullptr) {
        Message(&e, MSG_NOT_IN_DATABASE);
        return;
    }
    // Checked before anything changes. A route without a SID passes; one with a SID is refused
    // when the procedures module is not bound, as its runways cannot then be known.
    if (!SidServesRunway(route, runway)) {
        Message(&e, MSG_RUNWAY_NA_FOR_SID);
        return;
    }
    BeginModification(&e);
    char name[kRunwayFieldBytes];
    // Rebuilds the stored form from the bare number, so "27L" and "RW27L" both end up as "RW27L".
    // At most four characters of the number are kept.
    std::snprintf(name, sizeof(name), "RW%.4s", runway);
    CopyField(runwayField, kRunwayFieldBytes, name);
    std::memcpy(&route->departureRunwayRecord, record, sizeof(route->departureRunwayRecord));
    // The copied record is no longer part of the airport's runway list, so its links are cut;
    // following them would lead back into that list.
    route->departureRunwayRecord.next = nullptr;
    route->departureRunwayRecord.prev = nullptr;
    if (e.shownActive && performance != nullptr) {
        // The runway's number: the takeoff runway field holds three characters.
        CopyField(performance->takeoffRunway, sizeof(performance->takeoffRunway), runway);
        std::memset(reinterpret_cast<uint8_t*>(performance) + kTakeoffSpeedsOffset, 0, kTakeoffSpeedsBytes);
    }
    // Only on the ground does the route start at the runway, at a point worked out from its
    // position, length and heading. In the air the start stays where it is.
    if (state->onGround != 0) {
        MagVarAtPosition(record->latitude, record->longitude, record->runwayLength, record->runwayHeading,
                         &route->startLatitude, &route->startLongitude);
    }
    // Comes last because it reads the runway from the route, which must hold the new one by now.
    ApplyDepartureRunwayChange(route, preModificationCopy, state, e.shownActive ? 1 : 0);
    ClearEntry(scratchpad, scratchpadLength);
}

void RouteViaEntry(char* scratchpad, char* savedEntry, int32_t* scratchpadLength, FmcStateRecord* state,
                   FmcRoute* route, FmcRoute* preModificationCopy, int32_t row) {
    if (scratchpad == nullptr || savedEntry == nullptr || state == nullptr || route == nullptr) return;
    if (state->messageShowing) return;
    RteEntry e = StartEntry(scratchpad, savedEntry, scratchpadLength, state, route, preModificationCopy);
    ViaEntry(&e, row);
}

void RouteToEntry(char* scratchpad, char* savedEntry, int32_t* scratchpadLength, FmcStateRecord* state, FmcRoute* route,
                  FmcRoute* preModificationCopy, int32_t row, int32_t* pageId, IdentMatchRecord* entryMatch,
                  IdentMatchRecord* placeMatch, IdentMatchRecord* secondPlaceMatch) {
    if (scratchpad == nullptr || savedEntry == nullptr || state == nullptr || route == nullptr || pageId == nullptr ||
        entryMatch == nullptr || placeMatch == nullptr || secondPlaceMatch == nullptr) {
        return;
    }
    // Set ahead of the message check, so it is set even when the entry itself is ignored.
    state->selectionSource = 1;
    if (state->messageShowing) return;
    RteEntry e = StartEntry(scratchpad, savedEntry, scratchpadLength, state, route, preModificationCopy);
    ToEntry(&e, row, pageId, entryMatch, placeMatch, secondPlaceMatch);
}

void LegsRouteCopyKey(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, int32_t legsRoute,
                      FmcStateRecord* state, char* scratchpad, char* savedEntry) {
    if (rte1 == nullptr || rte2 == nullptr || state == nullptr || scratchpad == nullptr) return;
    if (IsEmptyEntry(scratchpad)) {
        // The copy is made once; further presses do nothing while this mark is set.
        if (state->legsRteCopyDone == 1) return;
        // The target is the route not shown on the legs page: route 2 when legsRoute is 1,
        // otherwise route 1. What it held is cleared before the pre-modification copy goes in.
        FmcRoute* other = legsRoute == 1 ? rte2 : rte1;
        ClearRoute(other);
        CopyRoute(preModificationCopy, other);
        ClearUnsetConstraints(other);
        state->legsRteCopyDone = 1;
        return;
    }
    if (!state->messageShowing) ShowScratchpadMessage(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
}

int32_t OpenLegWindPage(FmcRoute* rte1, FmcRoute* rte2, FmcStateRecord* state, int32_t* pageId, int32_t row) {
    if (rte1 == nullptr || rte2 == nullptr || state == nullptr || pageId == nullptr) return 0;
    const FmcRoute* route = ActiveRouteOf(state, rte1, rte2);
    // Row 2 of page 3 is leg 2 + 3 * 5 - 5 = 12. A row beyond the last leg or on a discontinuity
    // returns 0 and leaves the page as it is.
    const int32_t i = row + state->legsPageNumber * kLinesPerPage - kLinesPerPage;
    if (i < 1 || i > route->legCount) return 0;
    const RouteLeg* leg = FindLeg(route->legs, static_cast<int16_t>(i));
    if (leg == nullptr || leg->isDiscontinuity != 0) return 0;
    *pageId = PAGE_WIND;
    state->windPageLeg = i;
    return 1;
}

void StepSelectedLeg(FmcRoute* rte1, FmcRoute* rte2, FmcStateRecord* state, int32_t backward) {
    if (rte1 == nullptr || rte2 == nullptr || state == nullptr) return;
    const FmcRoute* route = ActiveRouteOf(state, rte1, rte2);
    const int32_t count = route->legCount;
    if (count < 1) return;
    // Routes never hold two discontinuities in a row: one step over one is enough.
    int32_t s = StepIndex(state->windPageLeg, count, backward != 0);
    // With 12 legs and a gap at 5, forward from 4 first gives 5 and then 6. The second step wraps
    // like the first.
    if (IsGapLeg(route, s)) s = StepIndex(s, count, backward != 0);
    state->windPageLeg = s;
}

// Compares whole items, so in "09L,27R" the runway "27R" is found but "27" is not. Blanks are not
// trimmed. A null text means no restriction and gives 1, while a null runway gives 0.
int32_t RunwayInList(const char* runway, const char* text) {
    if (text == nullptr) return 1;
    if (runway == nullptr) return 0;
    constexpr size_t kItemChars = 49;
    const char* item = text;
    for (;;) {
        const char* comma = std::strchr(item, ',');
        const size_t length = comma != nullptr ? static_cast<size_t>(comma - item) : std::strlen(item);
        char itemText[kItemChars + 1];
        // An item longer than 49 characters is cut to fit the buffer; the search still continues
        // at the real comma.
        const size_t n = length < kItemChars ? length : kItemChars;
        std::memcpy(itemText, item, n);
        itemText[n] = '\0';
        if (std::strcmp(itemText, runway) == 0) return 1;
        if (comma == nullptr) return 0;
        item = comma + 1;
    }
}

namespace {

// The runways the route's SID serves ("All", or runways without "RW" and
// separated by commas); false when the procedures module cannot say.
bool SidRunwayText(const FmcRoute* route, char* text) {
    // When this returns false the text has not been written, so the caller must not read it.
    // Otherwise text must have room for kRunwayTextBytes.
    if (GetXMLFileInfoProc == nullptr) return false;
    char sid[sizeof(route->sidName) + 1] = {};
    std::memcpy(sid, route->sidName, strnlen(route->sidName, sizeof(route->sidName)));
    char origin[sizeof(route->origin) + 1] = {};
    std::memcpy(origin, route->origin, strnlen(route->origin, sizeof(route->origin)));
    std::memset(text, 0, kRunwayTextBytes);
    int32_t counts[3] = {};
    GetXMLFileInfoProc(nullptr, nullptr, nullptr, nullptr, nullptr, &counts[0], &counts[1], &counts[2], nullptr, origin,
                       sid, nullptr, text, 0, nullptr, kSidRunwaysKind);
    // The buffer is zeroed before the call and closed here, so reading it as a string stops inside
    // it whatever was filled in.
    text[kRunwayTextBytes - 1] = '\0';
    return true;
}

}  // namespace

// With the list "27L,27R" runway "27L" gives 1 and "09R" gives 0. No SID gives 1, as nothing
// restricts the runway; an unbound module or an empty list gives 0.
int32_t SidServesRunway(const FmcRoute* route, const char* runway) {
    if (route == nullptr || route->sidName[0] == '\0') return 1;
    char text[kRunwayTextBytes];
    if (!SidRunwayText(route, text)) return 0;
    return std::strcmp(text, kAllRunways) == 0 || RunwayInList(runway, text) ? 1 : 0;
}

void ApplyDepartureRunwayChange(FmcRoute* route, FmcRoute* preModificationCopy, FmcStateRecord* state,
                                int32_t isShownActive) {
    if (route == nullptr || state == nullptr) return;
    if (route->sidName[0] == '\0' || GetXMLFileInfoProc == nullptr) {
        ComputeLegCourses(route);
        return;
    }
    char text[kRunwayTextBytes];
    // The result need not be tested, because the module was found bound just above.
    SidRunwayText(route, text);
    // A SID that serves all runways keeps its legs as they are; only the courses are recomputed.
    if (std::strcmp(text, kAllRunways) == 0) {
        ComputeLegCourses(route);
        return;
    }
    char runway[sizeof(route->departureRunway)] = {};
    std::memcpy(runway, route->departureRunway + 2, strnlen(route->departureRunway + 2, sizeof(runway) - 3));
    if (RunwayInList(runway, text)) {
        // The transition of the previous runway has to go first, or its legs would stay in the
        // route beside the new ones.
        RemoveSidRunwayTransitionLegs(route);
        AddSidRunwayTransition(route);
        ComputeLegCourses(route);
        return;
    }
    // The SID does not serve the runway, so its name, its chosen transition and its departure legs
    // are all dropped together.
    CopyField(route->sidName, sizeof(route->sidName), "");
    CopyField(state->sidTransition, sizeof(state->sidTransition), "");
    state->sidChosen = 0;
    RemoveDepartureLegs(route);
    // Runs after the removal because it looks at the leg count that is left.
    if (isShownActive) DropEmptiedActiveRoute(route, preModificationCopy, state);
    ComputeLegCourses(route);
}

// Does nothing while the route still has legs. An active route left with none stops being active:
// its modification copy, pending change and intercept course are dropped too.
void DropEmptiedActiveRoute(FmcRoute* route, FmcRoute* preModificationCopy, FmcStateRecord* state) {
    if (route == nullptr || state == nullptr || route->legCount != 0) return;
    state->routeState = ROUTE_STATE_NONE;
    state->interceptKept = 0;
    if (state->modificationCopyHeld == 1) ClearRoute(preModificationCopy);
    state->modificationCopyHeld = 0;
    route->interceptCourse = kNoCourse;
    state->pendingKind = PENDING_NONE;
}
