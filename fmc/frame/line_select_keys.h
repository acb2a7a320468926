// The twelve line-select keys: a dispatch on the page shown to the entry handler
// of that page's data, with the message guard and the route each page acts on;
// the page changes, ERASE, RTE COPY, ACTIVATE and STEP are the dispatcher's own.
// LineSelectKey1L..6R (fmc_steps.h) each call LineSelectKey with their key.
#pragma once

#include <cstdint>

#include "fmc/route/page_routes.h"

void LineSelectKey(int32_t row, bool left);

