// The keys of the ALTN list and ALTN pages: the four alternate airports, the two
// ALTN INHIBIT idents, the way to an alternate (direct, with an offset, overhead
// a route waypoint), its altitude, speed, wind and temperature, and DIVERT NOW,
// which turns the active route into a route to the selected alternate. The
// entries that change which airports are alternates raise `recompute`, those of
// one alternate's page `force`; the FMS cycle then predicts them again.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"

// An alternate's values back to "none entered"; its airport stays.
void ResetAlternateRecord(AlternateRecord* record);
// The alternate ALTN shows: pageIndex - 1, any index outside 1..4 counting as 1.
AlternateRecord* ShownAlternate(AlternateBlock* block);

// ALTN list 1L to 4L.
void AlternateAirportEntry(char* scratchpad, char* savedEntry, int32_t* length, AlternateBlock* block, int32_t line,
                           FmcStateRecord* state);
// ALTN list 5R.
void AltnInhibitEntry(char* scratchpad, char* savedEntry, int32_t* length, AlternateBlock* block,
                      FmcStateRecord* state);
// ALTN 1L DIRECT TO, 2L OFFSET, 3L OVERHEAD; route: the active route.
void AltnViaSelect(char* scratchpad, char* savedEntry, int32_t* length, AlternateBlock* block, FmcStateRecord* state,
                   int32_t line, FmcRoute* route);
// ALTN 1R and 2R.
void AltnAltitudeEntry(PerformanceRecord* performance, char* scratchpad, char* savedEntry, FmcStateRecord* state,
                       int32_t* length, AlternateBlock* block);
void AltnSpeedEntry(PerformanceRecord* performance, char* scratchpad, char* savedEntry, FmcStateRecord* state,
                    int32_t* length, AlternateBlock* block);
// ALTN 3R and 4R.
void AltnWindEntry(char* scratchpad, char* savedEntry, int32_t* length, AlternateBlock* block, FmcStateRecord* state);
void AltnAltOatEntry(char* scratchpad, char* savedEntry, int32_t* length, AlternateBlock* block,
                     FmcStateRecord* state, PerformanceRecord* performance);
// DIVERT NOW: a modification of the active route to the selected alternate.
void ActivateRouteCopy(char* scratchpad, char* savedEntry, int32_t* length, AlternateBlock* block,
                       FmcStateRecord* state, FmcRoute* route, FmcRoute* preModificationCopy);
