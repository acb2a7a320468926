// A timer over the 18 Hz tick, started by an event (a press, a flag raised, a key
// held) and confirmed once more than N ticks have passed since. It also tells how
// long ago the last event came: repeated knob presses, debounce.
#pragma once

#include <cstdint>

struct ConfirmationTimer {
    bool running = false;
    int32_t startTick = 0;
};

// Starts the timer at `nowTick`, or starts it again.
void StartConfirmation(ConfirmationTimer& timer, int32_t nowTick);
void CancelConfirmation(ConfirmationTimer& timer);
// Ticks since the start; 0 while the timer is not running.
int32_t ConfirmationTicks(const ConfirmationTimer& timer, int32_t nowTick);
// True once the running timer has counted more than `ticks` ticks.
bool ConfirmationElapsed(const ConfirmationTimer& timer, int32_t ticks, int32_t nowTick);
// True while the timer runs and has counted fewer than `ticks` ticks: the event
// came within `ticks` of the previous one.
bool ConfirmationWithin(const ConfirmationTimer& timer, int32_t ticks, int32_t nowTick);
