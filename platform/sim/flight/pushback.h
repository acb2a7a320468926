// The simulator's own pushback: a tug that pushes the parked aircraft straight
// back or turns its tail to one side, driven by key events and reported as
// "(A:PUSHBACK STATE)": 3 none, 0 straight back, 1 the tail to the left (the nose
// turns right), 2 the tail to the right.
#pragma once

#include <cstdint>

#include "sim/key_event_effects.h"

namespace sim {

class SimState;

namespace flight {

inline constexpr double kPushbackNone = 3.0;
inline constexpr double kPushbackStraight = 0.0;
inline constexpr double kPushbackTailLeft = 1.0;
inline constexpr double kPushbackTailRight = 2.0;
// The tug walks the aircraft back at 3 kt and turns it on a 20 m radius.
inline constexpr double kTugSpeedKt = 3.0;
inline constexpr double kTugTurnRadiusM = 20.0;

double PushbackState(const SimState& state);

}  // namespace flight

// The pushback's key events: 0x103B3 (value 1 pushes straight back, 0 stops),
// 0x10002 and 0x10003 (while pushing, the tail to the left or the right).
void ApplyPushbackKeyEventEffect(SimState& state, uint32_t eventId, uint32_t value);

}  // namespace sim
