// The key dispatcher of the FMS cycle: at most one line-select key a cycle, else
// the pending function key and then the typed character; the scratchpad's
// editing (CLR, CLR ALL, DEL, SP, +, -); the numbered scratchpad messages; and
// the page the INIT REF key opens.
#pragma once

#include <cstdint>

#include "fmc/records/cdu_codes.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/route/scratchpad_messages.h"

void ProcessCduKeys();
// The page INIT REF opens; sets that page's page number.
int32_t ChooseInitRefPage();

// The characters in the scratchpad: the length word, never beyond the text.
int32_t ScratchpadCharCount();
