// The multi-channel approach status (channel upkeep, the 1200-1500 ft window, the
// lagging annunciation with its sounds, flare and rollout arming) and the flight
// director logic (on flags and the bar parts the laws do not set). Both run every
// frame, outside the mode-logic gate.
#pragma once

#include <cstdint>

// 1 no autoland, 2 reduced (two channels), 4 full or not yet evaluated.
int32_t AutolandCapability();
void UpdateAutolandStatus();
void FlightDirectorLogic();

void ResetAutolandState();
