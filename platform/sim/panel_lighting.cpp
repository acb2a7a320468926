/*
 * Turns the state's clock tokens into a light level and scales 24-bit colours by such a level into
 * RGB555 pixels.
 */
#include "sim/panel_lighting.h"

#include <algorithm>
#include <cmath>

#include "sim/flight/flight_tokens.h"
#include "sim/sim_state.h"

namespace sim {

namespace {

constexpr double kDawnStartHour = 4.5;
constexpr double kDayStartHour = 6.5;
constexpr double kDuskStartHour = 18.0;
constexpr double kNightStartHour = 20.0;
constexpr uint32_t kChannelMax = 31;

// `dark` is the hour of the night level, `light` that of the full level. Dusk passes them in
// falling order: at 19:00, (19 - 20) / (18 - 20) = 0.5 gives 0.625.
double Between(double hour, double dark, double light) {
    return kNightLevel + (1.0 - kNightLevel) * (hour - dark) / (light - dark);
}

// Cuts eight bits to five, then scales: 255 becomes 31, and at level 0.25 the 7.75 rounds to 8.
uint32_t Channel(uint32_t eightBits, double level) {
    return std::min<uint32_t>(kChannelMax, static_cast<uint32_t>(std::lround((eightBits >> 3) * level)));
}

}  // namespace

double DaylightLevel(const SimState& state) {
    const double hour = state.Token(flight::CLOCK_HOUR) + state.Token(flight::CLOCK_MINUTE) / 60.0;
    if (!std::isfinite(hour)) return 1.0;
    // The second fmod folds negative hours into the day: -1 becomes 23.
    const double h = std::fmod(std::fmod(hour, 24.0) + 24.0, 24.0);
    if (h < kDawnStartHour || h >= kNightStartHour) return kNightLevel;
    if (h < kDayStartHour) return Between(h, kDawnStartHour, kDayStartHour);
    if (h < kDuskStartHour) return 1.0;
    return Between(h, kNightStartHour, kDuskStartHour);
}

uint16_t Rgb555(uint32_t red, uint32_t green, uint32_t blue) {
    return static_cast<uint16_t>((std::min(red, kChannelMax) << 10) | (std::min(green, kChannelMax) << 5) |
                                 std::min(blue, kChannelMax));
}

uint16_t ShadedPixel(uint32_t rgb, double level) {
    const double l = std::clamp(level, 0.0, 1.0);
    return Rgb555(Channel((rgb >> 16) & 0xFF, l), Channel((rgb >> 8) & 0xFF, l), Channel(rgb & 0xFF, l));
}

}  // namespace sim
