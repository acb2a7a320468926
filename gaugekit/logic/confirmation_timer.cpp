/*
 * Stores a start tick and measures from it on request, so nothing has to run on each tick.
 */
#include "gaugekit/logic/confirmation_timer.h"

#include "gaugekit/logic/ticks.h"

void StartConfirmation(ConfirmationTimer& timer, int32_t nowTick) {
    timer.running = true;
    timer.startTick = nowTick;
}

void CancelConfirmation(ConfirmationTimer& timer) { timer = {}; }

int32_t ConfirmationTicks(const ConfirmationTimer& timer, int32_t nowTick) {
    return timer.running ? TicksBetween(timer.startTick, nowTick) : 0;
}

bool ConfirmationElapsed(const ConfirmationTimer& timer, int32_t ticks, int32_t nowTick) {
    // Strict here and in ConfirmationWithin: at exactly `ticks` both are false. A start at 65530
    // read at 4 counts 9 ticks.
    return timer.running && ConfirmationTicks(timer, nowTick) > ticks;
}

bool ConfirmationWithin(const ConfirmationTimer& timer, int32_t ticks, int32_t nowTick) {
    return timer.running && ConfirmationTicks(timer, nowTick) < ticks;
}
