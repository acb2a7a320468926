// The RTE page's CO ROUTE line, over fmc/route's route files.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"

// CO ROUTE on the RTE page: the name of the route shown into the scratchpad, or
// a name typed there empties the route and loads the stored route or flight plan
// of that name; DELETE empties it. The active route in the air is left alone.
// rte1 and rte2 are the two routes, route the one shown (routeNumber).
void CompanyRouteEntry(char* scratchpad, char* companyRouteField, char* savedEntry, int32_t* scratchpadLength,
                       FmcStateRecord* state, FmcRoute* route, FmcRoute* modCopy, FmcRoute* rte1, FmcRoute* rte2,
                       int32_t routeNumber);
