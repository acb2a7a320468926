// What a key event does to the simulator's state: one table, event number ->
// effect, so that the loops the system closes through the simulator (a switch it
// toggles and then reads back as a token) close here too. The flight model's
// controls join this table.
#pragma once

#include <cstdint>

namespace sim {

class SimState;

using KeyEventEffectFn = void (*)(SimState& state, uint32_t value);

struct KeyEventEffect {
    uint32_t eventId;
    KeyEventEffectFn apply;
};

// Applies the effect of the event, if the table has one.
void ApplyKeyEventEffect(SimState& state, uint32_t eventId, uint32_t value);

// The table itself, for tests and for the reference.
const KeyEventEffect* KeyEventEffects(int* count);

}  // namespace sim
