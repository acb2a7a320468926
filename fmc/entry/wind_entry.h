// WIND's keys: the wind altitudes common to the whole route (1L adds one, 1L to
// 4L delete theirs), the wind at each altitude for the leg shown (1R to 4R) and
// the leg's temperature (5R). A value entered at one leg is carried to the legs
// behind it up to the next leg with an entry of its own, and to the legs in front
// of the first entry. The route is RTE 1 for route states 1 and 3, else RTE 2; the
// leg is FmcStateRecord.windPageLeg. An entry on the active route begins its
// modification.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"

// Line n (1 to 6) shows slot 4 - n; 5 and 6 take no entry.
void WindAltitudeEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, FmcStateRecord* state,
                       char* scratchpad, char* savedEntry, int32_t line, int32_t* length);
// Line n (1 to 4).
void WindDirSpeedEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, FmcStateRecord* state,
                       char* scratchpad, char* savedEntry, int32_t line, int32_t* length);
void WindOatEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, FmcStateRecord* state,
                  char* scratchpad, char* savedEntry, int32_t* length);
// The sort order of a leg's wind slots: the altitudes in use from the lowest,
// the free slots (negative altitudes) behind them. Never 0.
int CompareWindSlots(const void* a, const void* b);
