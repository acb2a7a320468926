// The saving pages' lists: the runway choices of a SID or STAR to be saved and
// the procedures of DELETE PROCEDURE, kept here for the pages that show them, the
// entry handlers (fmc/entry/save_route_entry) that act on them and the cycle's
// route upkeep, which frees them when the saving pages are left.
#include "fmc/route/route_saving.h"

#include <cstring>

#include "fmc/route/departures_arrivals.h"
#include "fmc/route/navdb.h"
#include "win32/win32.h"

SavingLists savingLists;

char* Rte1FileName(FmcStateRecord* state) { return state->saveAirport; }
char* Rte2FileName(FmcStateRecord* state) { return state->saveAirport + kSaveNameBytes; }

void FreeSavingLists() {
    FreeProcedureList(savingLists.sidRunways);
    FreeProcedureList(savingLists.starRunways);
    FreeProcedureList(savingLists.procedures);
    savingLists = SavingLists{};
}

ProcedureList* BuildRunwayChoiceList(const char* airportIdent, int32_t* count) {
    if (count != nullptr) *count = 0;
    if (airportIdent == nullptr || FindAirportFrom(airportIdent, FirstAirportRecord()) == nullptr) return nullptr;
    int32_t n = 0;
    ProcedureList* first = nullptr;
    for (AirportRecord* r = FindAirportFrom(airportIdent, FirstAirportRecord()); r != nullptr;
         r = r->next != nullptr ? FindAirportFrom(airportIdent, r->next) : nullptr) {
        auto* node = static_cast<ProcedureList*>(GlobalAlloc(GPTR, sizeof(ProcedureList)));
        if (node == nullptr) break;
        std::memcpy(node->name, r->runway, strnlen(r->runway, sizeof(r->runway)));
        // In ascending order; an equal ident goes in front of the one found.
        ProcedureList* at = first;
        ProcedureList* before = nullptr;
        while (at != nullptr && std::strcmp(at->name, node->name) < 0) {
            before = at;
            at = at->next;
        }
        node->prev = before;
        node->next = at;
        if (at != nullptr) at->prev = node;
        if (before != nullptr) before->next = node;
        else first = node;
        ++n;
    }
    auto* all = static_cast<ProcedureList*>(GlobalAlloc(GPTR, sizeof(ProcedureList)));
    if (all == nullptr) {
        FreeProcedureList(first);
        return nullptr;
    }
    std::memcpy(all->name, kAllRunwaysNode, sizeof(kAllRunwaysNode));
    all->flag = 1;
    all->next = first;
    if (first != nullptr) first->prev = all;
    if (count != nullptr) *count = n + 1;
    return all;
}
