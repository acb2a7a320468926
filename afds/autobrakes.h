// The autobrake selector (RTO, OFF, DISARM, 1..4, MAX): arming, application, the
// two-run automatic disarm with its sounds, the selector's mapping onto the
// simulator's own autobrake, the loss of every brake source, and the brake
// pressure indication.
#pragma once

#include <cstdint>

void UpdateAutobrakes();
// One step of the simulator's autobrake toward the wanted position per call.
void StepSimulatorAutobrake(int32_t position);
void ResetAutobrakeState();
