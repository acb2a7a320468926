// The line-select keys of the performance pages (PERF INIT, TAKEOFF REF,
// APPROACH REF, VNAV), called by LineSelectKey for the page shown.
#pragma once

#include <cstdint>

#include "fmc/entry/performance_entry.h"

// The module's scratchpad, records and weight unit for the handlers.
PerformanceEntry CurrentPerformanceEntry();

void PerfInitKey(int32_t row, bool left);
void TakeoffRefKey(int32_t row, bool left);
void ApproachRefKey(int32_t row, bool left);
void VnavKey(int32_t row, bool left);
