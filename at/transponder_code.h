// The transponder code entered from the commands one octal digit
// at a time into the simulator's four-digit BCD code (token 38), by the
// transponder-code event.
#pragma once

#include <cstdint>

#include "panel/gauges.h"

inline constexpr GAUGE_TOKEN kTransponderCodeToken = 38;   // BCD, four digits
inline constexpr ID32 kTransponderCodeEvent = 0x100B3;

// The digit (0..7) enters on the right; a fifth digit starts a new code.
void EnterTransponderDigit(int32_t digit);
