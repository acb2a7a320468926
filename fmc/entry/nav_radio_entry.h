// The NAV RADIO page's entries (VOR L and R, the two PRESELECT texts) and the
// frequency, course and navaid-ident checkers that other entry pages use too.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/records/navdb_records.h"
#include "fmc/route/nav_radio.h"

// 1L and 1R of NAV RADIO (side 0 left, 1 right).
void VorEntry(NavRadioRecord* record, int32_t side, char* scratchpad, char* savedEntry, int32_t* scratchpadLength,
              FmcStateRecord* state);
void VorLeftEntry(NavRadioRecord* record, char* scratchpad, char* savedEntry, int32_t* scratchpadLength,
                  FmcStateRecord* state);
void VorRightEntry(NavRadioRecord* record, char* scratchpad, char* savedEntry, int32_t* scratchpadLength,
                   FmcStateRecord* state);
// 6L and 6R: side 0 the left PRESELECT text, 1 the right.
void PreselectEntry(NavRadioRecord* record, char* scratchpad, char* savedEntry, int32_t* scratchpadLength,
                    FmcStateRecord* state, int32_t side);

// "ddd.d" or "ddd.dd" from 108.0 to 117.95 MHz; the value is stored even when refused.
int32_t IsVorFrequency(const char* text, float* frequencyMhz);
// Exactly three digits, 0 to 360; 360 is stored as 0.
int32_t ParseCourseEntry(const char* text, int32_t* courseDeg);
// Exactly three characters, each A to Z or 0 to 9.
int32_t IsNavaidIdentEntry(const char* text);
// The nearest navaid of that ident that is not an NDB, from the FMC position; NULL if none.
NavaidRecord* FindNavaidFrequency(const FmcStateRecord* state, const char* ident);
