// The external command dispatcher: once a frame it executes the command code the
// hub posted in the HubMainRecord when the code is this module's (1..530, except
// the thrust module's and the FMC's), clears it, and steps the momentary
// countdowns of the ground-call flags. Other codes are left for their owners.
#pragma once

#include <cstdint>

#include "gaugekit/records/command_codes.h"

void RunCommandDispatcher();
// Whether the code is one this module executes (and clears).
bool IsAfdsCommand(int32_t code);
// The number of codes with a handler of their own (184 in the system).
int32_t CommandsWithHandlers();

void ResetCommandDispatcherState();
