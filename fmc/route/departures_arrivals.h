// DEPARTURES and ARRIVALS: the lists the pages show (the departure runways and
// SIDs with their transitions; the STARs with their transitions, the approaches
// and runways, the approach transitions), how they are built from the
// navigation database and the procedures module, indexed and freed; the DEP ARR
// key, the DEP/ARR INDEX choice, and the pages' line keys, which put the chosen
// procedure's legs into the route.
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
void ListDepartureProcedures(RunwayChoiceList** runways, const FmcRoute* route, FmcStateRecord* state);
void ListArrivalProcedures(ProcedureList** rightList, const FmcRoute* route, FmcStateRecord* state);
// The runway of an arrival-list node into out (4 bytes): a runway's name, an
// approach's runway from its legs; empty for another node.
void ApproachEntryRunway(const ProcedureList* node, const FmcRoute* route, char* out);
// The 1-based place in the arrival list of the route's runway, 0 when none.
int32_t RouteRunwayIdent(const FmcRoute* route, const ProcedureList* rightList);

// The n-th node (1-based) of the list of any node; NULL outside 1..count.
RunwayChoiceList* GetRunwayByIndex(RunwayChoiceList* list, int16_t n);
ProcedureList* GetProcedureByIndex(ProcedureList* list, int16_t n);
void FreeRunwayList(RunwayChoiceList* list);
void FreeProcedureList(ProcedureList* list);
void FreeDepartureLists();
void FreeArrivalLists();
// 2 to 10 capitals, digits or '.'.
int32_t IsValidProcedureName(const char* text);

// The DEP ARR key.
void DepArrKeyOf(FmcStateRecord* state, FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy,
                 int32_t* pageId, char* scratchpad, char* savedEntry);
// DEP/ARR INDEX: choices 1 to 8 (1L, 1R, 2R, 3L, 3R, 4R, 6L, 6R).
void DepArrAirportEntry(FmcRoute* rte1, FmcRoute* rte2, FmcStateRecord* state, char* scratchpad, char* savedEntry,
                        int32_t* length, int32_t* pageId, int32_t choice);
// Keys 1 to 5 are 1L to 5L, 6 to 10 are 1R to 5R.
void DeparturesPageEntry(FmcStateRecord* state, char* scratchpad, char* savedEntry, int32_t* length, FmcRoute* rte1,
                         FmcRoute* rte2, FmcRoute* preModificationCopy, int32_t key);
void ArrivalsPageEntry(FmcStateRecord* state, char* scratchpad, char* savedEntry, int32_t* length, FmcRoute* rte1,
                       FmcRoute* rte2, FmcRoute* preModificationCopy, int32_t key);
