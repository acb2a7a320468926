// POS INIT's entries (the IRS heading and position, the reference airport) and
// the position each IRS believes in: the simulator's position plus the offsets
// the systems logic keeps in the OverheadRecord.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"

double IrsLatitude(int32_t irs);
double IrsLongitude(int32_t irs);
// Three digits, or three digits, a point and one; 0 to 360 (360 is 0).
int32_t ParseHeadingEntry(const char* text, float* headingDeg);
void SetIrsHeadingEntry(char* scratchpad, FmcStateRecord* state, char* savedEntry, int32_t* scratchpadLength);
// 1 when the position went to the IRS waiting for it.
int32_t SetIrsPositionEntry(char* scratchpad, FmcStateRecord* state, char* savedEntry, FmcRoute* rte1, FmcRoute* rte2,
                            FmcRoute* preModificationCopy);
void RefAirportEntry(char* scratchpad, FmcStateRecord* state, char* savedEntry, int32_t* scratchpadLength);
