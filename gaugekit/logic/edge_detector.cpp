/*
 * Each call compares the input with the stored one, then overwrites it, so a second call in the
 * same update sees no edge.
 */
#include "gaugekit/logic/edge_detector.h"

bool RisingEdge(EdgeDetector& edge, bool input) {
    const bool rose = input && !edge.previous;
    edge.previous = input;
    return rose;
}

bool FallingEdge(EdgeDetector& edge, bool input) {
    const bool fell = !input && edge.previous;
    edge.previous = input;
    return fell;
}

bool ValueChanged(ChangeDetector& change, int32_t value) {
    const bool changed = change.seen && value != change.previous;
    change.seen = true;
    change.previous = value;
    return changed;
}
