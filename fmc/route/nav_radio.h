// The NAV RADIO page's entries (VOR L and R, the two PRESELECT texts), the
// frequency, course and navaid-ident checkers that other entry pages use too, and
// the services that tune the simulator's NAV 1 by key event.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/records/navdb_records.h"

// The VOR tuning states of the NavRadioRecord.
enum VorTuningState : int32_t {
    VOR_MANUAL = 0,        // tuned by hand on its panel
    VOR_AUTOMATIC = 1,     // the station the radio receives
    VOR_ENTERED = 3,       // a frequency entered on the CDU
    VOR_UNAVAILABLE = 4,   // not available to the FMC
};
// The page's letter for states 0 to 3 ("MAPR"; 2 never occurs).
inline constexpr char kVorStateLetters[] = "MAPR";
inline constexpr int32_t kNoRadioCourseDeg = 400;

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

// The simulator's NAV 1 tuned by key event (frequency as BCD, then the course)
// and the ADF frequency from its two BCD token words.
void TuneRadio(float frequencyMhz);
void SetRadioCourse(int32_t courseDeg, int32_t suppress);
float BcdToFrequency(uint32_t bcd, uint32_t extension);
// Nearest integer, halves to the even one.
int32_t RoundToInt(double value);
