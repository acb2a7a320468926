/*
 * Both directions share one helper and state, so call just one of them per Pulse in each update.
 */
#include "gaugekit/logic/pulse.h"

namespace {

bool Changed(Pulse& pulse, bool input, bool to) {
    const bool changed = pulse.seen && pulse.previous != input && input == to;
    pulse.seen = true;
    pulse.previous = input;
    return changed;
}

}  // namespace

bool RisingPulse(Pulse& pulse, bool input) { return Changed(pulse, input, true); }
bool FallingPulse(Pulse& pulse, bool input) { return Changed(pulse, input, false); }
