// A pulse: one update of true where a condition changes, measured against the
// condition of the previous update. Unlike an EdgeDetector, the first update only
// takes the condition, so a state found at load (engines already running, a
// mode already engaged) never pulses.
#pragma once

#include <cstdint>

struct Pulse {
    bool seen = false;
    bool previous = false;
};

// True at the update where `input` goes from false to true.
bool RisingPulse(Pulse& pulse, bool input);
// True at the update where `input` goes from true to false.
bool FallingPulse(Pulse& pulse, bool input);
