#include "sim/key_event_effects.h"

#include "sim/flight/flight_events.h"
#include "sim/flight/pushback.h"
#include "sim/sim_state.h"

namespace sim {

namespace {

// The simulator's toggle events: each flips the token that reports the state.
template <uint32_t Token>
void ToggleToken(SimState& state, uint32_t) {
    state.SetToken(Token, state.Token(Token) != 0.0 ? 0.0 : 1.0);
}

// Events that set their token to the event's value, or to a fixed value.
template <uint32_t Token>
void SetTokenToValue(SimState& state, uint32_t value) {
    state.SetToken(Token, static_cast<double>(value));
}
template <uint32_t Token, int Value>
void SetTokenTo(SimState& state, uint32_t) {
    state.SetToken(Token, Value);
}

constexpr KeyEventEffect kEffects[] = {
    {0x102C1, ToggleToken<0x16C>},
    {0x1033B, ToggleToken<0x303>},
    {0x102F5, ToggleToken<0x302>},
    {0x1015F, ToggleToken<0x134>},
    {0x10423, ToggleToken<0x134>},
    {0x101AA, SetTokenToValue<0x133>},   // the tank each engine draws from
    {0x103DB, SetTokenToValue<0x38A>},
    {0x10201, SetTokenTo<0x0F, 1>},      // the jettison switch
    {0x10202, SetTokenTo<0x0F, 0>},
    {0x10133, ToggleToken<0x36E>},
    {0x10132, ToggleToken<0x36D>},
    {0x100B3, SetTokenToValue<0x26>},    // the transponder code, four BCD digits
    {0x100AD, SetTokenToValue<0x1B>},    // NAV 1, in BCD
    // The lights: power, dome, navigation, beacon, strobe, wing, logo, taxi, landing.
    {0x10348, ToggleToken<620>},
    {0x100D6, ToggleToken<10>},
    {0x1034B, ToggleToken<619>},
    {0x102BF, ToggleToken<368>},
    {0x10018, ToggleToken<11>},
    {0x1034A, ToggleToken<621>},
    {0x10349, ToggleToken<622>},
    {0x102C0, ToggleToken<369>},
    {0x100D7, ToggleToken<14>},
};

}  // namespace

void ApplyKeyEventEffect(SimState& state, uint32_t eventId, uint32_t value) {
    for (const KeyEventEffect& effect : kEffects) {
        if (effect.eventId == eventId) effect.apply(state, value);
    }
    ApplyFlightKeyEventEffect(state, eventId, value);
    ApplyPushbackKeyEventEffect(state, eventId, value);
}

const KeyEventEffect* KeyEventEffects(int* count) {
    *count = static_cast<int>(sizeof(kEffects) / sizeof(kEffects[0]));
    return kEffects;
}

}  // namespace sim
