/*
 * Builds, indexes and frees the doubly linked lists of an airport's runways and procedures, and
 * checks the form of a procedure name. Procedures come from GetXMLFileInfoProc, runways from the
 * airport records, sorted by text. The arrival list joins the two, and its builder returns a node
 * from the middle, so the index and free functions accept any node and walk to the end they need.
 * Whoever receives a list owns it and frees it once with the matching function. The lists kept in
 * depArrLists are released in two groups, departure and arrival, together with their built flags.
 */
#include "fmc/route/departures_arrivals.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/records/cdu_codes.h"
#include "fmc/route/entry_handling.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"
#include "fmc/route/route_splicing.h"
#include "fmc/route/scratchpad_messages.h"
#include "win32/win32.h"

// Shared state of the departure and arrival lists. A pointer and its built flag belong together:
// the two group functions below reset both, and code that replaces a list has to free the old one
// first.
DepArrLists depArrLists;

namespace {

int32_t ListLength(ProcedureList* node) {
    int32_t n = 0;
    for (node = FirstNode(node); node != nullptr; node = node->next) ++n;
    return n;
}

// Inserts node in ascending order of its text into the list of first (the new
// first node is returned); an equal text goes in front.
template <class Node>
Node* InsertSorted(Node* first, Node* node, const char* (*text)(const Node*)) {
    // first must be the real first node, as the search only goes forward. Putting 22 into 04, 31
    // stops at 31 and returns the old first node; putting in 01 stops at once and returns the new
    // node. The order is that of strcmp, so 9 comes after 27.
    Node* at = first;
    Node* before = nullptr;
    while (at != nullptr && std::strcmp(text(at), text(node)) < 0) {
        before = at;
        at = at->next;
    }
    node->prev = before;
    node->next = at;
    if (at != nullptr) at->prev = node;
    if (before != nullptr) {
        before->next = node;
        return first;
    }
    return node;
}

const char* RunwayText(const RunwayChoiceList* node) { return node->ident; }
const char* NodeText(const ProcedureList* node) { return node->name; }

}  // namespace

ProcedureList* FirstNode(ProcedureList* node) {
    while (node != nullptr && node->prev != nullptr) node = node->prev;
    return node;
}

RunwayChoiceList* FirstRunway(RunwayChoiceList* node) {
    while (node != nullptr && node->prev != nullptr) node = node->prev;
    return node;
}

// Returns one kind of procedure list for the airport, or null for a kind out of range or when
// GetXMLFileInfoProc is not set. The caller frees the result with FreeProcedureList.
ProcedureList* QueryProcedureList(const char* airport, int32_t listKind, int32_t* count) {
    if (count != nullptr) *count = 0;
    if (listKind < LIST_SIDS || listKind > LIST_APPROACHES) {
        MessageBoxA(nullptr, "Error in Build_Dat_Da", "Debug", MB_OK);
        return nullptr;
    }
    if (GetXMLFileInfoProc == nullptr) return nullptr;
    void* lists[3] = {};
    int32_t counts[3] = {};
    // The call has an output for each of the three lists, and the last argument selects the
    // request: listKind + 1 here, listKind + 5 for the detail of one procedure.
    GetXMLFileInfoProc(&lists[0], &lists[1], &lists[2], nullptr, nullptr, &counts[0], &counts[1], &counts[2], nullptr,
                       airport, nullptr, nullptr, nullptr, 0, nullptr, listKind + 1);
    // The kinds start at 1 and the arrays at 0, so kind 3 is found in lists[2]. The other two
    // lists are freed because nobody else would hold a pointer to them.
    const int i = listKind - 1;
    for (int k = 0; k < 3; ++k) {
        if (k != i) FreeProcedureList(static_cast<ProcedureList*>(lists[k]));
    }
    if (count != nullptr) *count = counts[i];
    return static_cast<ProcedureList*>(lists[i]);
}

// Works like QueryProcedureList but for a single named procedure, and returns null on a bad kind
// without showing a message.
ProcedureList* QueryProcedureDetail(const char* airport, const char* procedure, int32_t listKind, int32_t* count) {
    if (count != nullptr) *count = 0;
    if (listKind < LIST_SIDS || listKind > LIST_APPROACHES || GetXMLFileInfoProc == nullptr) return nullptr;
    void* lists[3] = {};
    int32_t counts[3] = {};
    GetXMLFileInfoProc(&lists[0], &lists[1], &lists[2], nullptr, nullptr, &counts[0], &counts[1], &counts[2], nullptr,
                       airport, procedure, nullptr, nullptr, 0, nullptr, listKind + 5);
    const int i = listKind - 1;
    for (int k = 0; k < 3; ++k) {
        if (k != i) FreeProcedureList(static_cast<ProcedureList*>(lists[k]));
    }
    if (count != nullptr) *count = counts[i];
    return static_cast<ProcedureList*>(lists[i]);
}

RunwayChoiceList* BuildDepartureRunwayList(const char* airport, int32_t* count) {
    if (count != nullptr) *count = 0;
    if (airport == nullptr) return nullptr;
    RunwayChoiceList* first = nullptr;
    // An airport has one record per runway, so the search resumes behind each match until no
    // further record fits.
    for (AirportRecord* r = FindAirportFrom(airport, FirstAirportRecord()); r != nullptr;
         r = r->next != nullptr ? FindAirportFrom(airport, r->next) : nullptr) {
        // GPTR memory is zero-filled, so the ident is terminated after a copy of at most its size
        // less one. If memory runs out, the list built so far is returned with a count that fits
        // it.
        auto* node = static_cast<RunwayChoiceList*>(GlobalAlloc(GPTR, sizeof(RunwayChoiceList)));
        if (node == nullptr) break;
        std::memcpy(node->ident, r->runway, strnlen(r->runway, sizeof(node->ident) - 1));
        first = InsertSorted(first, node, RunwayText);
        if (count != nullptr) ++*count;
    }
    return first;
}

// The finished list runs: approaches, the heading line kRunwaysLineName, then the sorted runways.
// The returned pointer is the heading node, so the approaches are reached through prev. Without
// approaches the heading is the first node; without runways it is the last.
ProcedureList* BuildArrivalRunwayList(const char* airport, int32_t* count) {
    if (count != nullptr) *count = 0;
    if (airport == nullptr) return nullptr;
    ProcedureList* first = nullptr;
    int32_t n = 0;
    for (AirportRecord* r = FindAirportFrom(airport, FirstAirportRecord()); r != nullptr;
         r = r->next != nullptr ? FindAirportFrom(airport, r->next) : nullptr) {
        auto* node = static_cast<ProcedureList*>(GlobalAlloc(GPTR, sizeof(ProcedureList)));
        if (node == nullptr) break;
        std::memcpy(node->name, r->runway, strnlen(r->runway, sizeof(r->runway)));
        first = InsertSorted(first, node, NodeText);
        ++n;
    }
    auto* runways = static_cast<ProcedureList*>(GlobalAlloc(GPTR, sizeof(ProcedureList)));
    if (runways == nullptr) {
        // The runway nodes are reachable only through first at this point, so they have to be
        // freed before giving up.
        FreeProcedureList(first);
        return nullptr;
    }
    std::memcpy(runways->name, kRunwaysLineName, sizeof(kRunwaysLineName));
    runways->next = first;
    if (first != nullptr) first->prev = runways;
    ++n;
    int32_t approaches = 0;
    ProcedureList* list = QueryProcedureList(airport, LIST_APPROACHES, &approaches);
    if (list != nullptr) {
        ProcedureList* last = FirstNode(list);
        // Marks the approaches, so that a reader of the joined list can tell them from the runway
        // lines, whose flag stays zero. The walk also leaves last on the final approach, where the
        // heading is hooked on.
        for (ProcedureList* node = last; node != nullptr; node = node->next) {
            node->flag = kApproachNodeFlag;
            last = node;
        }
        last->next = runways;
        runways->prev = last;
        n += ListLength(list);
    }
    if (count != nullptr) *count = n;
    return runways;
}

// n counts from 1 at the first node, wherever list points: 3 means two steps from the front. Below
// 1 or past the end the result is null.
RunwayChoiceList* GetRunwayByIndex(RunwayChoiceList* list, int16_t n) {
    if (n < 1) return nullptr;
    RunwayChoiceList* node = FirstRunway(list);
    for (int16_t i = 1; node != nullptr && i < n; ++i) node = node->next;
    return node;
}

ProcedureList* GetProcedureByIndex(ProcedureList* list, int16_t n) {
    if (n < 1) return nullptr;
    ProcedureList* node = FirstNode(list);
    for (int16_t i = 1; node != nullptr && i < n; ++i) node = node->next;
    return node;
}

void FreeRunwayList(RunwayChoiceList* list) {
    // Goes to the last node and frees backward, so the whole list is released from whichever node
    // is passed in. prev is saved first because the node cannot be read after GlobalFree. A null
    // list does nothing.
    RunwayChoiceList* node = list;
    while (node != nullptr && node->next != nullptr) node = node->next;
    while (node != nullptr) {
        RunwayChoiceList* prev = node->prev;
        GlobalFree(node);
        node = prev;
    }
}

void FreeProcedureList(ProcedureList* list) {
    ProcedureList* node = list;
    while (node != nullptr && node->next != nullptr) node = node->next;
    while (node != nullptr) {
        ProcedureList* prev = node->prev;
        GlobalFree(node);
        node = prev;
    }
}

// Nulling the pointers makes a second call harmless, and clearing the flags keeps them from
// announcing lists that are gone.
void FreeDepartureLists() {
    FreeRunwayList(depArrLists.departureRunways);
    FreeProcedureList(depArrLists.sids);
    FreeProcedureList(depArrLists.sidTransitions);
    depArrLists.departureRunways = nullptr;
    depArrLists.sids = nullptr;
    depArrLists.sidTransitions = nullptr;
    depArrLists.departuresBuilt = 0;
    depArrLists.sidTransitionsBuilt = 0;
}

void FreeArrivalLists() {
    FreeProcedureList(depArrLists.stars);
    FreeProcedureList(depArrLists.arrivalRight);
    FreeProcedureList(depArrLists.starTransitions);
    FreeProcedureList(depArrLists.approachTransitions);
    depArrLists.stars = nullptr;
    depArrLists.arrivalRight = nullptr;
    depArrLists.starTransitions = nullptr;
    depArrLists.approachTransitions = nullptr;
    depArrLists.arrivalsBuilt = 0;
    depArrLists.starTransitionsBuilt = 0;
    depArrLists.approachTransitionsBuilt = 0;
}

int32_t IsValidProcedureName(const char* text) {
    if (text == nullptr) return 0;
    // The scan is capped, so an overlong text is not read to its end before it is refused.
    const size_t n = strnlen(text, kEntryChars + 1);
    if (n < 2 || n > 10) return 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        // Lower-case letters, blanks and hyphens are refused: RW22.A passes, RW22-A does not.
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.')) return 0;
    }
    return 1;
}
