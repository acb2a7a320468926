/*
 * Times how long an input has held by comparing tick stamps kept in the caller's state.
 */
#include "gaugekit/logic/delay.h"

#include "gaugekit/logic/ticks.h"

bool UpdateDelayOn(DelayOn& delay, bool input, int32_t delayTicks, int32_t nowTick) {
    // The first update only starts the count, even with the input already true.
    if (!input || !delay.started) {
        delay.started = true;
        delay.sinceTick = nowTick;
        delay.output = false;
        return false;
    }
    // Kept once reached: the counter's wrap after an hour must not drop it.
    if (!delay.output) delay.output = TicksBetween(delay.sinceTick, nowTick) > delayTicks;
    return delay.output;
}

// With a delay of 18 and the input last true at tick 100, the output drops at 119.
bool UpdateDelayOff(DelayOff& delay, bool input, int32_t delayTicks, int32_t nowTick) {
    if (input) {
        delay.output = true;
        delay.lastTrueTick = nowTick;
    } else if (delay.output && TicksBetween(delay.lastTrueTick, nowTick) > delayTicks) {
        delay.output = false;
    }
    return delay.output;
}
