// Route files and flight plans as the CO ROUTE entry calls them. The readers and
// the writer come with the route files' own part; until then no name has a file,
// so CO ROUTE leaves the route empty with its name set.
#pragma once

#include <cstdint>

#include "fmc/frame/fmc_state_record.h"
#include "fmc/route/route_records.h"

// RouteFileKind: 0 no file, 1 binary route file, 2 text route file, 3 flight plan.
int32_t CheckRouteFile(const char* name);
// save 0: loads file form fileKind of name into RTE routeNumber; save 1 writes it.
void LoadSaveRouteByName(FmcRoute* rte1, FmcRoute* rte2, FmcStateRecord* state, int32_t save, int32_t routeNumber,
                         const char* name, char* scratchpad, char* savedEntry, int32_t fileKind);
