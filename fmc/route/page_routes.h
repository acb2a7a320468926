// The routes the pages act on, chosen by the FmcStateRecord's page-route numbers:
// what the pages draw and what their keys and entries edit.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"

// RTE 1 or RTE 2 by number; NULL for any other number.
FmcRoute* RouteOfNumber(int32_t number);
// The routes the pages act on (NULL when the page's route number is neither 1
// nor 2): the RTE pages', the LEGS page's, and the route a SELECT DESIRED
// WAYPOINT choice edits (work route C while HOLD AT waits for its fix).
FmcRoute* RteRoute();
FmcRoute* LegsRoute();
FmcRoute* SelectRoute();
// The route number a parked entry edits: the RTE pages' route when it came from
// them, else the LEGS page's.
int32_t SelectionRouteNumber(const FmcStateRecord* state);
// A page number never set (0 at load, until the FMC data reset sets it) counts as
// the first page.
int32_t FirstPageIfUnset(int32_t pageNumber);
