// Edges of a switch or condition, and changes of a selector's value.
#pragma once

#include <cstdint>

// A rising or falling edge of a condition sampled once per update. `previous`
// starts false: a condition true at the first update rises then; a state that
// must not see that edge starts with `.previous = true`.
struct EdgeDetector {
    bool previous = false;
};

// True at the update where `input` goes from false to true.
bool RisingEdge(EdgeDetector& edge, bool input);
// True at the update where `input` goes from true to false.
bool FallingEdge(EdgeDetector& edge, bool input);

// A change of a selector's position or a mode number. The first update only
// remembers the value: nothing has changed before anything was seen.
struct ChangeDetector {
    bool seen = false;
    int32_t previous = 0;
};

// True when `value` differs from the value of the previous update.
bool ValueChanged(ChangeDetector& change, int32_t value);
