// What the flight controls' key events do to the simulator's state: the aileron,
// the elevator trim (two events of opposite sign), the levers, the autobrake
// steps, the autopilot references and the state events whose triggers the AFDS
// watches. The flight model reads the tokens these set.
#pragma once

#include <cstdint>

#include "sim/key_event_effects.h"

namespace sim {

class SimState;

// Applies the event's effect when the flight controls have one.
void ApplyFlightKeyEventEffect(SimState& state, uint32_t eventId, uint32_t value);
const KeyEventEffect* FlightKeyEventEffects(int* count);

}  // namespace sim
