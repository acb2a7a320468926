/*
 * Keeps the tug's state in one simulation variable: the toggle event writes it, and the select
 * events read it back before they turn the tail.
 */
#include "sim/flight/pushback.h"

#include "sim/sim_state.h"

namespace sim {

namespace flight {

double PushbackState(const SimState& state) {
    // With no value stored this gives 3, since a default of 0 would mean a straight push.
    return state.SimVariable('A', "PUSHBACK STATE", 0).value_or(kPushbackNone);
}

}  // namespace flight

namespace {

using namespace flight;

constexpr uint32_t kTogglePushback = 0x103B3;
constexpr uint32_t kSelect1 = 0x10002;
constexpr uint32_t kSelect2 = 0x10003;

void SetPushbackState(SimState& state, double value) { state.SetSimVariable('A', "PUSHBACK STATE", 0, value); }

}  // namespace

void ApplyPushbackKeyEventEffect(SimState& state, uint32_t eventId, uint32_t value) {
    switch (eventId) {
        // Any nonzero value sets 0, so it also straightens a turn under way.
        case kTogglePushback: SetPushbackState(state, value != 0 ? kPushbackStraight : kPushbackNone); break;
        // The select keys steer the tug only while it pushes (otherwise they pick an exit).
        case kSelect1:
            // From 2 this goes directly to 1; from 3 nothing is written.
            if (PushbackState(state) != kPushbackNone) SetPushbackState(state, kPushbackTailLeft);
            break;
        case kSelect2:
            if (PushbackState(state) != kPushbackNone) SetPushbackState(state, kPushbackTailRight);
            break;
        default: break;
    }
}

}  // namespace sim
