// The 18 Hz tick as the logic pieces count it.
#pragma once

#include <cstdint>

// The simulator's tick counter (TICK18) runs 0..65535 and wraps.
inline constexpr int32_t kTicksPerSecond = 18;
inline constexpr int32_t kTickWrapAddend = 0xFFFF;   // the system adds 65535 across the wrap, not 65536

// Ticks from `startTick` to `nowTick` across the counter's wrap.
inline int32_t TicksBetween(int32_t startTick, int32_t nowTick) {
    int32_t elapsed = nowTick - startTick;
    if (elapsed < 0) elapsed += kTickWrapAddend;
    return elapsed;
}
