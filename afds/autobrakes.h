// The autobrake selector (RTO, OFF, DISARM, 1..4, MAX): arming, application, the
// two-run automatic disarm with its sounds, the selector's mapping onto the
// simulator's own autobrake, the loss of every brake source, and the brake
// pressure indication.
#pragma once

#include <cstdint>

enum AutobrakeSelector : int32_t {
    AUTOBRAKE_RTO = 0,
    AUTOBRAKE_OFF = 1,
    AUTOBRAKE_DISARM = 2,
    AUTOBRAKE_1 = 3,
    AUTOBRAKE_2 = 4,
    AUTOBRAKE_3 = 5,
    AUTOBRAKE_4 = 6,
    AUTOBRAKE_MAX = 7,
};

void UpdateAutobrakes();
// One step of the simulator's autobrake toward the wanted position per call.
void StepSimulatorAutobrake(int32_t position);
void ResetAutobrakeState();
