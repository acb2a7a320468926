// The twelve line-select keys: a dispatch on the page shown to the entry handler
// of that page's data, with the message guard and the route each page acts on;
// the page changes, ERASE, RTE COPY, ACTIVATE and STEP are the dispatcher's own.
// LineSelectKey1L..6R (fmc_steps.h) each call LineSelectKey with their key.
#pragma once

#include <cstdint>

#include "fmc/records/route_records.h"

void LineSelectKey(int32_t row, bool left);

// The routes the pages act on (NULL when the page's route number is neither 1
// nor 2): the RTE pages', the LEGS page's, and the route a SELECT DESIRED
// WAYPOINT choice edits.
FmcRoute* RteRoute();
FmcRoute* LegsRoute();
FmcRoute* SelectRoute();
// A page number never set (0 at load, until the FMC data reset sets it) counts as
// the first page.
int32_t FirstPageIfUnset(int32_t pageNumber);
