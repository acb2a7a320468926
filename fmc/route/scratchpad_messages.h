// The numbered scratchpad messages: a message takes the scratchpad's place, and
// the entry it covered is kept to come back when the message is cleared.
#pragma once

#include <cstdint>

#include "fmc/records/cdu_codes.h"
#include "fmc/records/fmc_state_record.h"

// Shows the message unless one shows already.
void ShowScratchpadMessage(int32_t number, char* scratchpad, char* savedEntry, FmcStateRecord* state);
// The message's text; NULL for a number without one (negative ones included).
const char* ScratchpadMessageText(int32_t number);
