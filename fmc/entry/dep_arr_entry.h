// The DEP ARR key and the entries of the DEP/ARR INDEX, DEPARTURES and ARRIVALS
// pages: the procedure lists are departures_arrivals' (fmc/route).
#pragma once

#include <cstdint>

#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"
#include "fmc/route/departures_arrivals.h"

// The procedure lists of the pages for the route's airports, marked by the
// route's choices.
void ListDepartureProcedures(RunwayChoiceList** runways, const FmcRoute* route, FmcStateRecord* state);
void ListArrivalProcedures(ProcedureList** rightList, const FmcRoute* route, FmcStateRecord* state);
// The runway of an arrival-list node into out (4 bytes): a runway's name, an
// approach's runway from its legs; empty for another node.
void ApproachEntryRunway(const ProcedureList* node, const FmcRoute* route, char* out);
// The 1-based place in the arrival list of the route's runway, 0 when none.
int32_t RouteRunwayIdent(const FmcRoute* route, const ProcedureList* rightList);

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
