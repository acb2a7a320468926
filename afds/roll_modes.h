// The lateral modes' state machine: capture of LNAV, LOC, B/CRS and rollout, and
// the active mode's guidance turned into a bank command for the roll law.
#pragma once

#include <cstdint>

void AfdsRollModeLogic();

int32_t IsRollModeActiveOrArmed(int32_t mode);
void CancelRollMode(int32_t mode);
void EngageRollMode(int32_t mode);
// The receiver state 0..6 from the flag byte of token 0x2E: LOC needs 3 or more,
// back course 5 or more, the glide slope 4 or 6.
int32_t NavSignalState();
// The heading LNAV flies: the FMC's track without its forced-turn mark.
double LnavHeading();

void ResetRollModeState();
