// DEPARTURES and ARRIVALS: the lists the pages show (the departure runways and
// SIDs with their transitions; the STARs with their transitions, the approaches
// and runways, the approach transitions), how they are built from the
// navigation database and the procedures module, indexed and freed. The DEP ARR
// key and the pages' entries, which put the chosen procedure's legs into the
// route, are fmc/entry's (dep_arr_entry.h).
#pragma once

#include <cstdint>

#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"
#include "fmc/route/procedures_module.h"

// A node of the departure runway list (GlobalAlloc, zero-filled).
struct RunwayChoiceList {
    char ident[4];                    // the runway, 3 characters ("25L")
    RunwayChoiceList* next;
    RunwayChoiceList* prev;
};
static_assert(sizeof(RunwayChoiceList) == 12);
static_assert(offsetof(RunwayChoiceList, next) == 4);
static_assert(offsetof(RunwayChoiceList, prev) == 8);

// The name of the line between the approaches and the runways of the arrival list.
inline constexpr char kRunwaysLineName[] = "RUNWAYS";
// The flag of an approach node in the arrival list.
inline constexpr int32_t kApproachNodeFlag = 1;

// The pages' lists (some node of each, NULL when none) and their built flags.
struct DepArrLists {
    RunwayChoiceList* departureRunways;
    ProcedureList* sids;
    ProcedureList* sidTransitions;
    ProcedureList* stars;
    ProcedureList* arrivalRight;
    ProcedureList* starTransitions;
    ProcedureList* approachTransitions;
    int32_t departuresBuilt;
    int32_t sidTransitionsBuilt;
    int32_t arrivalsBuilt;
    int32_t starTransitionsBuilt;
    int32_t approachTransitionsBuilt;
};
extern DepArrLists depArrLists;

// List kinds of the queries: 1 SIDs, 2 STARs, 3 approaches.
enum ProcedureListKind : int32_t { LIST_SIDS = 1, LIST_STARS = 2, LIST_APPROACHES = 3 };

ProcedureList* QueryProcedureList(const char* airport, int32_t listKind, int32_t* count);
ProcedureList* QueryProcedureDetail(const char* airport, const char* procedure, int32_t listKind, int32_t* count);
RunwayChoiceList* BuildDepartureRunwayList(const char* airport, int32_t* count);
ProcedureList* BuildArrivalRunwayList(const char* airport, int32_t* count);
// The first node of the list of any node.
ProcedureList* FirstNode(ProcedureList* node);
RunwayChoiceList* FirstRunway(RunwayChoiceList* node);
// The n-th node (1-based) of the list of any node; NULL outside 1..count.
RunwayChoiceList* GetRunwayByIndex(RunwayChoiceList* list, int16_t n);
ProcedureList* GetProcedureByIndex(ProcedureList* list, int16_t n);
void FreeRunwayList(RunwayChoiceList* list);
void FreeProcedureList(ProcedureList* list);
void FreeDepartureLists();
void FreeArrivalLists();
// 2 to 10 capitals, digits or '.'.
int32_t IsValidProcedureName(const char* text);
