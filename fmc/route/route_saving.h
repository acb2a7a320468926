// What SAVE ROUTE and DELETE PROCEDURE of the MENU page keep: the kind of save
// chosen, the name fields, and the lists of runways and procedures the saving
// pages show. Their entries are fmc/entry's save_route_entry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"
#include "fmc/route/procedures_module.h"

// The runway choice lists' first node.
inline constexpr char kAllRunwaysNode[] = "<All>";

// The saving pages' lists (some node, NULL when none).
struct SavingLists {
    ProcedureList* sidRunways;
    ProcedureList* starRunways;
    ProcedureList* procedures;
};
extern SavingLists savingLists;
// Frees the three lists (the saving pages are left).
void FreeSavingLists();

// The name fields of the FmcStateRecord, each 11 bytes.
inline constexpr size_t kSaveNameBytes = 11;
char* Rte1FileName(FmcStateRecord* state);
char* Rte2FileName(FmcStateRecord* state);

ProcedureList* BuildRunwayChoiceList(const char* airportIdent, int32_t* count);
