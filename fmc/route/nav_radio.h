// The NAV RADIO record's tuning states and the services that tune the
// simulator's NAV 1 by key event; the page's entries are fmc/entry's
// (nav_radio_entry.h).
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

// The simulator's NAV 1 tuned by key event (frequency as BCD, then the course)
// and the ADF frequency from its two BCD token words.
void TuneRadio(float frequencyMhz);
void SetRadioCourse(int32_t courseDeg, int32_t suppress);
float BcdToFrequency(uint32_t bcd, uint32_t extension);
// Nearest integer, halves to the even one.
int32_t RoundToInt(double value);
