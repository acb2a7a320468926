// Delays of a condition over the 18 Hz tick. The delay length is an argument of
// each update, a named constant at the caller, so that `state = {}` resets a
// delay without losing its length.
//
// Both count "more than N ticks", as every timer of the modules does, from the tick of
// the last update that saw the other state.
#pragma once

#include <cstdint>

// Output true once the input has held true for more than `delayTicks` ticks; false
// at once when the input is false.
struct DelayOn {
    bool started = false;
    int32_t sinceTick = 0;   // the tick of the last update with the input false
    bool output = false;
};

bool UpdateDelayOn(DelayOn& delay, bool input, int32_t delayTicks, int32_t nowTick);

// Output true at once with the input, and still true until the input has been
// false for more than `delayTicks` ticks.
struct DelayOff {
    int32_t lastTrueTick = 0;   // the tick of the last update with the input true
    bool output = false;
};

bool UpdateDelayOff(DelayOff& delay, bool input, int32_t delayTicks, int32_t nowTick);
