// The IRS and position monitor: every FMS cycle it decides where the FMC believes
// the aircraft is. The mean of the aligned inertial units corrected by the biases
// learnt at the last radio update, or the radio position while the radios can
// update it (and for 12 minutes after they no longer can). It tells the pages
// which units and which source are used, shows VERIFY POSITION when the radio
// position and the inertial mean disagree by more than 12 nm, and IRS NAV ONLY
// once the radios have been lost for 12 minutes.
#pragma once

#include <cstdint>

#include "fmc/nav/nav_records.h"
#include "win32/win32.h"

// The caller's radio-loss word: 0 idle; the monitor alone writes it.
enum RadioLossWord : int32_t {
    RADIO_LOSS_IDLE = 0,
    RADIO_LOSS_ENDED = 1,     // IRS NAV ONLY was due: no more timing until reset
    RADIO_LOSS_TIMING = 2,
};

struct IrsMonitorState {
    int32_t radioUpdating;        // radio updating was in force
    int32_t verifyLatched;        // VERIFY POSITION was due for this disagreement
    DWORD radioLossStartTick;     // GetTickCount when the radios were lost
};

extern IrsMonitorState irsMonitor;

// (radioLatitude, radioLongitude): the simulator position in degrees.
void IrsPositionMonitor(double radioLatitude, double radioLongitude, FmcStateRecord* state, int32_t* radioLossWord,
                        char* scratchpad, char* savedEntry);
void InitIrsPositionMonitor();
