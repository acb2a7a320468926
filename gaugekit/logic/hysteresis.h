// A threshold with a dead band: a level that switches something on at one value
// and off again only past another, so that a value hovering near one threshold
// does not flicker.
#pragma once

// `output` starts false: a value already in the band at the first update leaves it
// off until it reaches the upper threshold.
struct Hysteresis {
    bool output = false;
};

// True from the update where `value` reaches `onAtOrAbove`, false again from the
// update where it falls below `offBelow`; between the two it keeps its output.
// `offBelow` must be below `onAtOrAbove`.
bool UpdateHysteresis(Hysteresis& hysteresis, double value, double offBelow, double onAtOrAbove);
