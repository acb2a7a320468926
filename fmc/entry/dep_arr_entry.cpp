// The DEP ARR key and the entries of DEP/ARR INDEX, DEPARTURES and ARRIVALS: the
// procedures chosen from the lists of departures_arrivals spliced into the route.
#include "fmc/entry/dep_arr_entry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/route/departures_arrivals.h"
#include "fmc/records/cdu_codes.h"
#include "fmc/route/entry_handling.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/entry/holds.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/navdb.h"
#include "fmc/entry/procedure_splicing.h"
#include "fmc/entry/route_entry.h"
#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"
#include "fmc/route/route_splicing.h"
#include "fmc/route/scratchpad_messages.h"
#include "win32/win32.h"

namespace {

// Page p starts after 5 * p - 5 entries: on page 2 the first line is entry 6.
constexpr int32_t kLinesPerPage = 5;
// DEP ARR in the air: past half the route, or this far from the origin, the
// destination's arrivals are the ones wanted.
constexpr double kFarFromOriginNm = 400.0;
// The runway extension of the ARRIVALS page: 1.0 to 25.0 nm, five characters.
constexpr float kMinRunwayExtensionNm = 1.0f;
constexpr float kMaxRunwayExtensionNm = 25.0f;
constexpr int32_t kRunwayExtensionChars = 5;
// Below zero, so the recall test for a distance above 0.0 finds nothing to show.
constexpr float kNoRunwayExtension = -1.0f;

// The field is zeroed before the copy, so text must not point into it. At most bytes - 1
// characters are taken, which leaves a terminator; a null text just empties the field.
void CopyField(char* field, size_t bytes, const char* text) {
    std::memset(field, 0, bytes);
    if (text != nullptr) std::memcpy(field, text, strnlen(text, bytes - 1));
}

// A word other than 1 gives route 2, so the page entries reject words outside 1 and 2 before they
// call this.
FmcRoute* PageRoute(int16_t routeWord, FmcRoute* rte1, FmcRoute* rte2) { return routeWord == 1 ? rte1 : rte2; }

bool ShownRouteActive(const FmcStateRecord* state, int16_t routeWord) {
    return ActiveRouteNumber(state) == routeWord;
}

// Must run before the first change to the route, so that the copy keeps the route as it was. When
// a copy is already held it is left alone, and several choices in a row form one modification
// against the same starting point.
void BeginIfShownActive(const FmcStateRecord* state, int16_t routeWord, FmcRoute* route, FmcRoute* copy,
                        FmcStateRecord* mutableState) {
    if (ShownRouteActive(state, routeWord) && mutableState->modificationCopyHeld == 0 && copy != nullptr) {
        BeginRouteModification(route, copy, mutableState);
    }
}

// The last step after splicing. Removing or adding legs can put another leg in front, so the start
// mark is set again on the active route; the courses are computed for an inactive route too.
void Finish(const FmcStateRecord* state, int16_t routeWord, FmcRoute* route) {
    if (ShownRouteActive(state, routeWord)) {
        RouteChangedFlag = 1;
        RouteLeg* first = FirstLeg(route);
        if (first != nullptr) first->isActiveStart = 1;
    }
    ComputeLegCourses(route);
}

// The page airport (state +0x0b0) as a text.
void PageAirport(const FmcStateRecord* state, char* out) {
    // The field may hold four characters without a terminator, so the length is bounded; out needs
    // five bytes.
    const size_t n = strnlen(state->depArrAirport, 4);
    std::memcpy(out, state->depArrAirport, n);
    out[n] = '\0';
}

// Two empty fields count as the same airport.
bool SameAirport(const char* a, const char* b) { return std::strncmp(a, b, 4) == 0; }

// Frees the node without knowing the list's head: the caller must first read next and move a head
// pointer that stands on this node.
void UnlinkNode(ProcedureList* node) {
    if (node->prev != nullptr) node->prev->next = node->next;
    if (node->next != nullptr) node->next->prev = node->prev;
    GlobalFree(node);
}

// The text must hold kRunwayTextBytes. The kind decides which pair is asked for: the SID at the
// origin or the STAR at the destination. False means the query function is not loaded, and the
// text is then untouched.
bool SidRunwayTextOf(const FmcRoute* route, char* text, int32_t kind) {
    if (GetXMLFileInfoProc == nullptr) return false;
    FieldText<sizeof(route->origin)> origin(route->origin);
    FieldText<sizeof(route->destination)> destination(route->destination);
    FieldText<sizeof(route->sidName)> sid(route->sidName);
    FieldText<sizeof(route->starName)> star(route->starName);
    std::memset(text, 0, kRunwayTextBytes);
    int32_t counts[3] = {};
    const bool isSid = kind == QUERY_SID_RUNWAYS;
    GetXMLFileInfoProc(nullptr, nullptr, nullptr, nullptr, nullptr, &counts[0], &counts[1], &counts[2], nullptr,
                       isSid ? origin.text : destination.text, isSid ? sid.text : star.text, nullptr, text, 0, nullptr,
                       kind);
    text[kRunwayTextBytes - 1] = '\0';
    return true;
}

// A runway name of the arrival list from its fourth character when it begins "I".
const char* RunwayOfName(const char* name) { return name[0] == 'I' && std::strlen(name) > 3 ? name + 3 : name; }

// A message already on display is not replaced.
void Message(int32_t number, char* scratchpad, char* savedEntry, FmcStateRecord* state) {
    if (state->messageShowing == 0) ShowScratchpadMessage(number, scratchpad, savedEntry, state);
}

}  // namespace

// Runway and SID narrow each other at the route's own origin: a chosen runway limits the SIDs to
// those that serve it, while a chosen SID without a runway strikes the runways it does not serve.
// At another airport both lists stay whole.
void ListDepartureProcedures(RunwayChoiceList** runways, const FmcRoute* route, FmcStateRecord* state) {
    if (state == nullptr || route == nullptr || GetXMLFileInfoProc == nullptr) return;
    char airport[5];
    PageAirport(state, airport);
    const bool routeAirport = SameAirport(airport, route->origin);
    if (routeAirport && route->departureRunway[0] != '\0') {
        FieldText<sizeof(route->departureRunway)> runway(route->departureRunway);
        void* lists[3] = {};
        int32_t counts[3] = {};
        // The query fills up to three lists, of which the first holds the SIDs. The runway goes in
        // without its prefix, "27L" for "RW27L".
        GetXMLFileInfoProc(&lists[0], &lists[1], &lists[2], nullptr, nullptr, &counts[0], &counts[1], &counts[2],
                           nullptr, airport, nullptr, nullptr, nullptr, 1, runway.text + 2, QUERY_SID_LIST);
        depArrLists.sids = static_cast<ProcedureList*>(lists[0]);
        state->sidListLength = counts[0];
        return;
    }
    depArrLists.sids = QueryProcedureList(airport, LIST_SIDS, &state->sidListLength);
    if (!routeAirport || route->sidName[0] == '\0' || runways == nullptr) return;
    char text[kRunwayTextBytes];
    // This text stands for a SID that serves all runways, so there is nothing to strike.
    if (!SidRunwayTextOf(route, text, QUERY_SID_RUNWAYS) || std::strcmp(text, kAllRunways) == 0) return;
    RunwayChoiceList* node = FirstRunway(*runways);
    while (node != nullptr) {
        // Read before the node may be freed.
        RunwayChoiceList* next = node->next;
        if (!RunwayInList(node->ident, text)) {
            if (node->prev != nullptr) node->prev->next = node->next;
            if (node->next != nullptr) node->next->prev = node->prev;
            // The caller's pointer may stand on the node being struck, so it moves to the
            // following node or, at the end of the list, to the one before.
            if (*runways == node) *runways = node->next != nullptr ? node->next : node->prev;
            GlobalFree(node);
            // The count is kept in step with the list, because the page entries check a line
            // number against it before they fetch a node.
            if (--state->departureRunwayListLength <= 0) {
                state->departureRunwayListLength = 0;
                *runways = nullptr;
            }
        }
        node = next;
    }
}

// The counterpart of ListDepartureProcedures for the destination. The runway is read from the
// route's legs rather than from a field, and when the route has one, the STARs are limited to it.
// Otherwise a chosen STAR strikes the entries of the right-hand list whose runway it does not
// serve.
void ListArrivalProcedures(ProcedureList** rightList, const FmcRoute* route, FmcStateRecord* state) {
    if (state == nullptr || route == nullptr || GetXMLFileInfoProc == nullptr) return;
    char airport[5];
    PageAirport(state, airport);
    const bool destination = SameAirport(airport, route->destination);
    char runway[kRunwayNumberBuffer] = {};
    if (destination) RouteLastRunwayIdent(route, runway);
    if (runway[0] != '\0') {
        void* lists[3] = {};
        int32_t counts[3] = {};
        GetXMLFileInfoProc(&lists[0], &lists[1], &lists[2], nullptr, nullptr, &counts[0], &counts[1], &counts[2],
                           nullptr, airport, nullptr, nullptr, nullptr, 1, runway, QUERY_STAR_LIST);
        // For this query the STARs are taken from the second list and the second count.
        depArrLists.stars = static_cast<ProcedureList*>(lists[1]);
        state->starListLength = counts[1];
        return;
    }
    depArrLists.stars = QueryProcedureList(airport, LIST_STARS, &state->starListLength);
    if (!destination || route->starName[0] == '\0' || rightList == nullptr) return;
    char text[kRunwayTextBytes];
    if (!SidRunwayTextOf(route, text, QUERY_STAR_RUNWAYS) || std::strcmp(text, kAllRunways) == 0) return;
    ProcedureList* node = FirstNode(*rightList);
    while (node != nullptr) {
        ProcedureList* next = node->next;
        char entry[kRunwayNumberBuffer] = {};
        // The right-hand list mixes runways and approaches, so each entry is first resolved to a
        // runway.
        ApproachEntryRunway(node, route, entry);
        if (!RunwayInList(entry, text)) {
            // Must come before UnlinkNode, which frees the node this pointer may stand on.
            if (*rightList == node) *rightList = node->next != nullptr ? node->next : node->prev;
            UnlinkNode(node);
            if (--state->arrivalRightListLength <= 0) {
                state->arrivalRightListLength = 0;
                *rightList = nullptr;
            }
        }
        node = next;
    }
}

// A plain runway entry gives the first three characters of its name. An approach entry is loaded
// into a scratch route and the runway of its last runway leg is taken, so each such entry costs a
// procedure load. With other flags out stays empty; it needs four bytes.
void ApproachEntryRunway(const ProcedureList* node, const FmcRoute* route, char* out) {
    out[0] = '\0';
    if (node == nullptr) return;
    if (node->flag == 0) {
        CopyField(out, 4, node->name);
        return;
    }
    if (node->flag != kApproachNodeFlag || route == nullptr) return;
    FieldText<sizeof(route->destination)> destination(route->destination);
    char name[sizeof(node->name)];
    CopyField(name, sizeof(name), node->name);
    FmcRoute work;
    // Zeroed so that the loader starts from a route without legs. ClearRoute below releases what
    // was loaded.
    std::memset(&work, 0, sizeof(work));
    LoadApproachLegs(&work, destination.text, name);
    char runway[kRunwayNumberBuffer];
    RouteLastRunwayIdent(&work, runway);
    CopyField(out, 4, runway);
    ClearRoute(&work);
}

// Gives the place, counted from 1, of the route's first runway leg in the right-hand list, or 0
// when there is none. Approach entries count as places but never match: with two approaches in
// front of 27L and 27R, the runway 27R gives 4.
int32_t RouteRunwayIdent(const FmcRoute* route, const ProcedureList* rightList) {
    if (route == nullptr || rightList == nullptr) return 0;
    const RouteLeg* runway = nullptr;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr && runway == nullptr; leg = leg->next) {
        if (leg->kind == LEG_RUNWAY && leg->isDiscontinuity == 0) runway = leg;
    }
    if (runway == nullptr) return 0;
    FieldText<sizeof(runway->ident)> ident(runway->ident);
    int32_t n = 0;
    for (const ProcedureList* node = FirstNode(const_cast<ProcedureList*>(rightList)); node != nullptr;
         node = node->next) {
        ++n;
        if (node->flag == 0 && std::strcmp(RunwayOfName(node->name), ident.text + 2) == 0) return n;
    }
    return 0;
}

// Choices 1 to 3 are route 1's departures, origin arrivals and destination arrivals, 4 to 6 the
// same for route 2, and 7 and 8 the departures and arrivals of a typed airport. A choice without
// an airport returns with pageId unchanged, which DepArrKeyOf relies on.
void DepArrAirportEntry(FmcRoute* rte1, FmcRoute* rte2, FmcStateRecord* state, char* scratchpad, char* savedEntry,
                        int32_t* length, int32_t* pageId, int32_t choice) {
    if (rte1 == nullptr || rte2 == nullptr || state == nullptr || scratchpad == nullptr || pageId == nullptr) return;
    char airport[5] = {};
    int16_t routeWord = 0;
    bool departures = false;
    switch (choice) {
        case 1: CopyField(airport, sizeof(airport), rte1->origin), departures = true, routeWord = 1; break;
        case 2: CopyField(airport, sizeof(airport), rte1->origin), routeWord = 1; break;
        case 3:
            // When both ends are the same airport the destination line does nothing; the origin's
            // arrivals line serves it.
            if (!SameAirport(rte1->destination, rte1->origin)) CopyField(airport, sizeof(airport), rte1->destination);
            routeWord = 1;
            break;
        case 4: CopyField(airport, sizeof(airport), rte2->origin), departures = true, routeWord = 2; break;
        case 5: CopyField(airport, sizeof(airport), rte2->origin), routeWord = 2; break;
        case 6:
            if (!SameAirport(rte2->destination, rte2->origin)) CopyField(airport, sizeof(airport), rte2->destination);
            routeWord = 2;
            break;
        case 7:
        case 8: {
            if (IsEmptyEntry(scratchpad)) return;
            char text[kEntryChars + 1];
            EntryText(text, scratchpad);
            if (!IsAirportIdent(text)) {
                Message(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
                return;
            }
            if (FindAirport(text) == nullptr) {
                Message(MSG_NOT_IN_DATABASE, scratchpad, savedEntry, state);
                return;
            }
            CopyField(airport, sizeof(airport), text);
            departures = choice == 7;
            // Route word 3 belongs to neither route. The page entries return at once on it, so a
            // typed airport's lists can be viewed but not selected from.
            routeWord = 3;
            ClearEntry(scratchpad, length);
            break;
        }
        default: return;
    }
    if (airport[0] == '\0') return;
    // Another airport's lists are not this one's.
    if (!SameAirport(airport, state->depArrAirport)) {
        FreeDepartureLists();
        FreeArrivalLists();
    }
    std::memset(state->depArrAirport, 0, sizeof(state->depArrAirport));
    std::memcpy(state->depArrAirport, airport, 4);
    if (departures) {
        state->departuresRoute = routeWord;
        state->departuresPageNumber = 1;
        *pageId = PAGE_DEPARTURES;
    } else {
        state->arrivalsRoute = routeWord;
        state->arrivalsPageNumber = 1;
        *pageId = PAGE_ARRIVALS;
    }
}

// Turns the key into one of the choices of DepArrAirportEntry. Only choices 1 to 6 arise here, and
// those do not use the length, so null is passed for it.
void DepArrKeyOf(FmcStateRecord* state, FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy,
                 int32_t* pageId, char* scratchpad, char* savedEntry) {
    if (state == nullptr || rte1 == nullptr || rte2 == nullptr || pageId == nullptr) return;
    const int32_t s = state->routeState;
    if (s >= ROUTE_STATE_RTE1_ACTIVE && s <= ROUTE_STATE_RTE2_MODIFIED) {
        const int32_t n = ActiveRouteNumber(state);
        // During a modification the copy is read, so the page follows the route being flown and
        // not the unfinished edit.
        const FmcRoute* route = s == ROUTE_STATE_RTE1_ACTIVE ? rte1 : s == ROUTE_STATE_RTE2_ACTIVE ? rte2 : preModificationCopy;
        if (route == nullptr) return;
        const bool origin = route->origin[0] != '\0';
        const bool destination = route->destination[0] != '\0';
        const int32_t depChoice = n == 1 ? 1 : 4;
        const int32_t originArrivals = n == 1 ? 2 : 5;
        const int32_t destinationArrivals = n == 1 ? 3 : 6;
        int32_t choice = 0;
        if (state->onGround != 0) {
            if (!destination) {
                *pageId = PAGE_DEP_ARR_INDEX;
                return;
            }
            // On the ground the departures are wanted; without an origin the destination's
            // arrivals are all there is.
            choice = !origin ? destinationArrivals : depChoice;
        } else if (origin && !destination) {
            choice = originArrivals;
        } else if (destination && !origin) {
            choice = destinationArrivals;
        } else if (!origin) {
            *pageId = PAGE_DEP_ARR_INDEX;
            return;
        } else if (SameAirport(route->origin, route->destination)) {
            // Choice 3 or 6 would find no airport here, since DepArrAirportEntry leaves it blank
            // when both ends are the same.
            choice = originArrivals;
        } else {
            const double d1 = GreatCircleDistance(route->originLatitude, route->originLongitude,
                                                  route->destinationLatitude, route->destinationLongitude);
            const double d2 =
                GreatCircleDistance(route->originLatitude, route->originLongitude, state->fmcLatitude, state->fmcLongitude);
            // On a 2000 nm route the destination's arrivals come up from just beyond 400 nm, well
            // short of half. On a 600 nm route the origin's arrivals are shown at 299 nm and the
            // destination's at 300.
            choice = d1 / 2.0 <= d2 || d2 > kFarFromOriginNm ? destinationArrivals : originArrivals;
        }
        DepArrAirportEntry(rte1, rte2, state, scratchpad, savedEntry, nullptr, pageId, choice);
        if (*pageId != PAGE_DEPARTURES && *pageId != PAGE_ARRIVALS) *pageId = PAGE_DEP_ARR_INDEX;
        return;
    }
    const int32_t page = *pageId;
    // Without an active route the key can go straight to a list only on the ground and from the
    // RTE or LEGS page, because the page tells which route is meant.
    if (state->onGround == 0 || (page != PAGE_RTE && page != PAGE_LEGS)) {
        *pageId = PAGE_DEP_ARR_INDEX;
        return;
    }
    const int32_t n = page == PAGE_RTE ? state->rtePageRoute : state->legsPageRoute;
    const FmcRoute* route = n == 1 ? rte1 : rte2;
    // Only a route with a destination and no origin leads directly to arrivals; otherwise the crew
    // picks from the index.
    if (route->origin[0] != '\0' || route->destination[0] == '\0') {
        *pageId = PAGE_DEP_ARR_INDEX;
        return;
    }
    DepArrAirportEntry(rte1, rte2, state, scratchpad, savedEntry, nullptr, pageId, n == 1 ? 3 : 6);
}

namespace {

// The SID is named by the route itself, so sidName must be set before the call. Its legs are
// loaded into a scratch route, joined to the route, and only then is the runway transition added.
// When nothing loads, the route is left as it is.
void LoadRouteSid(FmcRoute* route, const char* airport) {
    FieldText<sizeof(route->sidName)> sid(route->sidName);
    FmcRoute work;
    std::memset(&work, 0, sizeof(work));
    LoadSidLegs(&work, airport, sid.text);
    if (work.legs == nullptr) return;
    AttachDeparture(&work, route);
    AddSidRunwayTransition(route);
    ClearRoute(&work);
}

}  // namespace

// Keys 1 to 5 are the left side and 6 to 10 the right. The left lists SIDs until one is chosen and
// its transitions after that; the right lists runways. Each choice copies the name out of the
// list, saves the active route, changes the legs, and frees the lists because what they should
// contain depends on the choices made.
void DeparturesPageEntry(FmcStateRecord* state, char* scratchpad, char* savedEntry, int32_t* length, FmcRoute* rte1,
                         FmcRoute* rte2, FmcRoute* preModificationCopy, int32_t key) {
    if (state == nullptr || rte1 == nullptr || rte2 == nullptr) return;
    const int16_t routeWord = state->departuresRoute;
    if (routeWord > 2 || routeWord < 1) return;
    FmcRoute* route = PageRoute(routeWord, rte1, rte2);
    const int32_t p = state->departuresPageNumber < 1 ? 1 : state->departuresPageNumber;
    const int32_t base = kLinesPerPage * p - kLinesPerPage;
    char airport[5];
    PageAirport(state, airport);
    if (key >= 1 && key <= 5 && state->sidChosen == 0) {
        // Key 3 on page 2 is entry 5 + 3 = 8.
        const int32_t n = base + key;
        ProcedureList* node = n <= state->sidListLength ? GetProcedureByIndex(depArrLists.sids, static_cast<int16_t>(n)) : nullptr;
        if (node == nullptr) return;
        char name[sizeof(node->name)];
        CopyField(name, sizeof(name), node->name);
        BeginIfShownActive(state, routeWord, route, preModificationCopy, state);
        // The old SID's legs go before the new name is stored, so two departures never stand in
        // the route together.
        RemoveDepartureLegs(route);
        CopyField(route->sidName, sizeof(route->sidName), name);
        FieldText<sizeof(route->origin)> origin(route->origin);
        LoadRouteSid(route, origin.text);
        Finish(state, routeWord, route);
        // From now on the left keys pick transitions, and these start on page 1.
        state->sidChosen = 1;
        state->departuresPageNumber = 1;
        FreeDepartureLists();
        return;
    }
    if (key >= 1 && key <= 5) {
        // With a SID chosen, the first line is no longer a choice.
        if (key == 1) return;
        // Four transitions fit on a page, on keys 2 to 5: key 2 is entry 1 on page 1 and entry 5
        // on page 2.
        const int32_t n = 4 * p - 5 + key;
        if (n > state->sidListLength || state->sidTransition[0] != '\0') return;
        ProcedureList* node = GetProcedureByIndex(depArrLists.sidTransitions, static_cast<int16_t>(n));
        if (node == nullptr) return;
        char name[sizeof(node->name)];
        CopyField(name, sizeof(name), node->name);
        BeginIfShownActive(state, routeWord, route, preModificationCopy, state);
        // The SID is taken out and loaded afresh, so the transition joins an unaltered departure.
        // This depends on RemoveDepartureLegs leaving sidName in place, since LoadRouteSid reads
        // it next.
        RemoveDepartureLegs(route);
        LoadRouteSid(route, airport);
        FieldText<sizeof(route->sidName)> sid(route->sidName);
        CopyField(state->sidTransition, sizeof(state->sidTransition), name);
        FmcRoute work;
        std::memset(&work, 0, sizeof(work));
        LoadTransitionLegs(&work, airport, sid.text, name, TRANSITION_SID);
        if (work.legs != nullptr) InsertSidTransition(&work, route);
        ClearRoute(&work);
        Finish(state, routeWord, route);
        FreeDepartureLists();
        return;
    }
    if (key < 6 || key > 10) return;
    const int32_t n = base + key - 5;
    if (n > state->departureRunwayListLength || state->departureRunwayChosen != 0) return;
    RunwayChoiceList* node = GetRunwayByIndex(depArrLists.departureRunways, static_cast<int16_t>(n));
    if (node == nullptr) return;
    char runway[sizeof(node->ident)];
    CopyField(runway, sizeof(runway), node->ident);
    BeginIfShownActive(state, routeWord, route, preModificationCopy, state);
    FieldText<sizeof(route->origin)> origin(route->origin);
    FindRunwayRecord(&route->departureRunwayRecord, origin.text, runway);
    char field[sizeof(route->departureRunway)];
    // The route keeps runways with the prefix, so "27L" becomes "RW27L"; at most three characters
    // of the name are used.
    std::snprintf(field, sizeof(field), "RW%.3s", runway);
    CopyField(route->departureRunway, sizeof(route->departureRunway), field);
    const RunwayRecord& r = route->departureRunwayRecord;
    // On the ground the start position is worked out from the runway's position, length and
    // heading. In the air, or with a length of 0, the old start position stays.
    if (state->onGround != 0 && r.runwayLength != 0) {
        MagVarAtPosition(r.latitude, r.longitude, r.runwayLength, r.runwayHeading, &route->startLatitude,
                         &route->startLongitude);
    }
    // This branch does not end in Finish; the last argument tells the callee whether the active
    // route is affected.
    ApplyDepartureRunwayChange(route, preModificationCopy, state, ShownRouteActive(state, routeWord) ? 1 : 0);
    state->departureRunwayChosen = 1;
    state->departuresPageNumber = 1;
    FreeDepartureLists();
    (void)scratchpad;
    (void)savedEntry;
    (void)length;
}

namespace {

// Works like LoadRouteSid, with starName as the input: the STAR is attached first, then its runway
// transition is added. Without legs the route is unchanged.
void LoadRouteStar(FmcRoute* route, const char* airport) {
    FieldText<sizeof(route->starName)> star(route->starName);
    FmcRoute work;
    std::memset(&work, 0, sizeof(work));
    LoadStarLegs(&work, airport, star.text);
    if (work.legs == nullptr) return;
    AttachArrival(&work, route);
    AddStarRunwayTransition(route);
    ClearRoute(&work);
}

// False means that no legs were found and the route was not touched, so the caller can still let
// the crew choose another approach.
bool LoadRouteApproach(FmcRoute* route, const char* airport) {
    FieldText<sizeof(route->approachName)> approach(route->approachName);
    FmcRoute work;
    std::memset(&work, 0, sizeof(work));
    LoadApproachLegs(&work, airport, approach.text);
    if (work.legs == nullptr) return false;
    AppendArrivalToRoute(&work, route);
    ClearRoute(&work);
    return true;
}

// The extension waypoint goes with the discontinuity that came in front of it:
// a discontinuity left in front of the runway would cut the runway off the route.
void RemoveRunwayExtension(FmcRoute* route) {
    RemoveRunwayExtensionLeg(route);
    // Looked up after the removal, which shifts the runway forward. With a discontinuity at 7, the
    // extension at 8 and the runway at 9, the runway is now 8 and the leg at 7 is deleted. A
    // runway at index 1 has no leg before it.
    const int32_t runway = FirstLegIndexOfKind(route, LEG_RUNWAY);
    const RouteLeg* before = runway > 1 ? FindLeg(route->legs, static_cast<int16_t>(runway - 1)) : nullptr;
    if (before != nullptr && before->isDiscontinuity != 0) DeleteLegByIndex(route, runway - 1);
}

// RWY EXT on the ARRIVALS page with a runway chosen.
void RunwayExtensionEntry(FmcStateRecord* state, char* scratchpad, char* savedEntry, int32_t* length, FmcRoute* route) {
    if (IsEmptyEntry(scratchpad)) {
        if (state->waitingDistanceNm > 0.0f) {
            char text[kEntryChars + 1];
            // A distance of 5 is recalled as "5.0", which can be entered again.
            std::snprintf(text, sizeof(text), "%-3.1f", static_cast<double>(state->waitingDistanceNm));
            PutEntry(scratchpad, length, text);
        }
        return;
    }
    if (IsDeleteEntry(scratchpad)) {
        RemoveRunwayExtension(route);
        state->waitingDistanceNm = kNoRunwayExtension;
        ClearEntry(scratchpad, length);
        return;
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    // A text that is not such a number becomes 0.0. That lies below the minimum, so the range test
    // refuses both kinds of bad entry.
    const float d = IsTenthsNumberText(text, kRunwayExtensionChars) ? std::strtof(text, nullptr) : 0.0f;
    if (d < kMinRunwayExtensionNm || d > kMaxRunwayExtensionNm) {
        Message(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        return;
    }
    const RunwayRecord& r = route->arrivalRunwayRecord;
    // The extension lies before the runway, so the course points back from it: heading 270 with a
    // variation of 10 gives 460, brought back to 100. Fractions of a degree are then cut off.
    double course = r.runwayHeading + 180.0 + StandardMagneticVariationDeg(r.latitude, r.longitude);
    if (course >= 360.0) course -= 360.0;
    else if (course < 0.0) course += 360.0;
    course = std::trunc(course);
    double lat = r.latitude, lon = r.longitude;
    PointFromCourseDistance(r.latitude, r.longitude, d, course, &lat, &lon);
    // An earlier extension goes first, so a second entry replaces it and does not add another
    // waypoint. The new point comes from the runway record and does not depend on the legs
    // removed.
    RemoveRunwayExtension(route);
    InsertRunwayExtension(route, lat, lon);
    // This field holds the extension distance shown by the recall above.
    state->waitingDistanceNm = d;
    ClearEntry(scratchpad, length);
}

}  // namespace

// The left side works as on DEPARTURES, with STARs and their transitions. The right side has
// stages kept in arrivalsRightSide: first the list of approaches and runways, then 1 for the
// transitions of a chosen approach or 2 for the extension of a chosen runway. Each stage gives the
// same keys another meaning, so the stage is tested before the list index is formed.
void ArrivalsPageEntry(FmcStateRecord* state, char* scratchpad, char* savedEntry, int32_t* length, FmcRoute* rte1,
                       FmcRoute* rte2, FmcRoute* preModificationCopy, int32_t key) {
    if (state == nullptr || rte1 == nullptr || rte2 == nullptr || scratchpad == nullptr) return;
    const int16_t routeWord = state->arrivalsRoute;
    if (routeWord > 2 || routeWord < 1) return;
    FmcRoute* route = PageRoute(routeWord, rte1, rte2);
    const int32_t p = state->arrivalsPageNumber < 1 ? 1 : state->arrivalsPageNumber;
    const int32_t base = kLinesPerPage * p - kLinesPerPage;
    char airport[5];
    PageAirport(state, airport);
    const bool active = ShownRouteActive(state, routeWord);
    if (key >= 1 && key <= 5 && state->starChosen == 0) {
        const int32_t n = base + key;
        ProcedureList* node = n <= state->starListLength ? GetProcedureByIndex(depArrLists.stars, static_cast<int16_t>(n)) : nullptr;
        if (node == nullptr) return;
        char name[sizeof(node->name)];
        CopyField(name, sizeof(name), node->name);
        BeginIfShownActive(state, routeWord, route, preModificationCopy, state);
        // As for a SID, the old legs leave before the new name and legs come in.
        RemoveArrivalLegs(route);
        CopyField(route->starName, sizeof(route->starName), name);
        LoadRouteStar(route, airport);
        FreeArrivalLists();
        Finish(state, routeWord, route);
        state->starChosen = 1;
        state->arrivalsPageNumber = 1;
        return;
    }
    if (key >= 1 && key <= 5) {
        if (key == 1) return;
        // Keys 2 to 5 carry four transitions a page: key 5 on page 1 is entry 4, key 2 on page 2
        // entry 5.
        const int32_t n = 4 * p - 5 + key;
        if (n > state->starListLength - 1 || state->starTransition[0] != '\0') return;
        ProcedureList* node = GetProcedureByIndex(depArrLists.starTransitions, static_cast<int16_t>(n));
        if (node == nullptr) return;
        char name[sizeof(node->name)];
        CopyField(name, sizeof(name), node->name);
        BeginIfShownActive(state, routeWord, route, preModificationCopy, state);
        // The STAR is reloaded before its transition is inserted, which needs starName to survive
        // RemoveArrivalLegs.
        RemoveArrivalLegs(route);
        LoadRouteStar(route, airport);
        FieldText<sizeof(route->starName)> star(route->starName);
        CopyField(state->starTransition, sizeof(state->starTransition), name);
        FmcRoute work;
        std::memset(&work, 0, sizeof(work));
        LoadTransitionLegs(&work, airport, star.text, name, TRANSITION_STAR);
        InsertProcedure(&work, route);
        ClearRoute(&work);
        FreeArrivalLists();
        Finish(state, routeWord, route);
        return;
    }
    if (key < 6 || key > 10) return;
    if (state->arrivalsRightSide == 2) {
        // The extension has this one key; the other right-hand keys do nothing in this stage.
        if (key == 8) RunwayExtensionEntry(state, scratchpad, savedEntry, length, route);
        return;
    }
    if (state->arrivalsRightSide == 1) {
        if (key == 6) return;
        // The same four to a page on the right side: key 7 on page 1 is entry 1, key 10 is entry
        // 4, and key 7 on page 2 is entry 5.
        const int32_t n = 4 * p - 10 + key;
        if (n > state->arrivalRightListLength - 1 || state->approachTransition[0] != '\0') return;
        ProcedureList* node = GetProcedureByIndex(depArrLists.approachTransitions, static_cast<int16_t>(n));
        if (node == nullptr) return;
        char name[sizeof(node->name)];
        CopyField(name, sizeof(name), node->name);
        BeginIfShownActive(state, routeWord, route, preModificationCopy, state);
        // The approach is taken out and loaded again under its kept name, so its transition joins
        // a fresh set of legs.
        RemoveApproachLegs(route);
        LoadRouteApproach(route, airport);
        FieldText<sizeof(route->approachName)> approach(route->approachName);
        CopyField(state->approachTransition, sizeof(state->approachTransition), name);
        FmcRoute work;
        std::memset(&work, 0, sizeof(work));
        LoadTransitionLegs(&work, airport, approach.text, name, TRANSITION_APPROACH);
        InsertApproachTransition(&work, route);
        ClearRoute(&work);
        ApplyArrivalRunwayChange(route, preModificationCopy, state, active ? 1 : 0);
        FreeArrivalLists();
        Finish(state, routeWord, route);
        return;
    }
    const int32_t n = base + key - 5;
    if (n > state->arrivalRightListLength) return;
    ProcedureList* node = GetProcedureByIndex(depArrLists.arrivalRight, static_cast<int16_t>(n));
    // The list contains a heading line that also has flag 0; it must not be taken for a runway.
    if (node == nullptr || (node->flag == 0 && std::strcmp(node->name, kRunwaysLineName) == 0)) return;
    char name[sizeof(node->name)];
    CopyField(name, sizeof(name), node->name);
    // Copied with the name, so that the later steps do not depend on the node.
    const int32_t flag = node->flag;
    BeginIfShownActive(state, routeWord, route, preModificationCopy, state);
    // Choosing an arrival at an airport other than the destination, such as a return to the
    // origin, makes that airport the destination. The active route is saved above first, so its
    // copy keeps the old one.
    if (!SameAirport(airport, route->destination)) {
        CopyField(route->destination, sizeof(route->destination), airport);
        if (const AirportRecord* a = FindAirport(airport)) {
            route->destinationLatitude = a->latitude;
            route->destinationLongitude = a->longitude;
            route->destinationElevation = a->elevation;
        }
    }
    if (flag == 0) {
        // A bare runway has no approach, so both the name and the legs of an earlier one go.
        std::memset(route->approachName, 0, sizeof(route->approachName));
        RemoveApproachLegs(route);
        RunwayRecord record;
        // The record and the leg ident below use the same shortened name: "ILS27L" gives "27L" and
        // "RW27L", while "27L" stays whole.
        FindRunwayRecord(&record, airport, RunwayOfName(name));
        char ident[sizeof(RouteLeg::ident)];
        std::snprintf(ident, sizeof(ident), "RW%.3s", RunwayOfName(name));
        RouteLeg* leg = AppendLeg(route, record.latitude, record.longitude, 0.0f, ident);
        if (leg != nullptr) {
            leg->kind = LEG_RUNWAY;
            // The runway leg gets the runway's elevation as a set constraint, so the descent has a
            // height to end at.
            leg->altitude = record.elevation;
            leg->altitudeState = kConstraintSet;
        }
        NavRadioRecord* radio = state->navRadioRecord;
        // Tuning is armed only for a runway with an ILS frequency on the active route, and a
        // tuning already done is not overwritten.
        if (record.ilsFrequency != 0.0f && active && radio != nullptr && radio->approachTuningState != APPROACH_TUNING_DONE) {
            radio->approachFrequencyMhz = record.ilsFrequency;
            radio->approachCourseDeg = record.ilsCourse;
            radio->approachTuningState = APPROACH_TUNING_ARMED;
            radio->approachRoute = state->routeState;
        }
        std::memcpy(&route->arrivalRunwayRecord, &record, sizeof(record));
        // The byte copy also brought the record's list links. They are cleared so that the route's
        // own copy does not lead into another list.
        route->arrivalRunwayRecord.next = nullptr;
        route->arrivalRunwayRecord.prev = nullptr;
        ComputeLegCourses(route);
        // The next key 8 is now the extension entry, and the new runway starts without one.
        state->arrivalsRightSide = 2;
        state->waitingDistanceNm = kNoRunwayExtension;
        ApplyArrivalRunwayChange(route, preModificationCopy, state, active ? 1 : 0);
        FreeArrivalLists();
    } else {
        RemoveApproachLegs(route);
        CopyField(route->approachName, sizeof(route->approachName), name);
        // By now the earlier approach's legs are gone, so the change is still finished. The stage
        // and the lists stay as they were, and another entry can be chosen.
        if (!LoadRouteApproach(route, airport)) {
            Finish(state, routeWord, route);
            return;
        }
        ApplyArrivalRunwayChange(route, preModificationCopy, state, active ? 1 : 0);
        FreeArrivalLists();
        ComputeLegCourses(route);
        // The right-hand keys now pick this approach's transitions, from page 1.
        state->arrivalsRightSide = 1;
        state->arrivalsPageNumber = 1;
    }
    Finish(state, routeWord, route);
}
