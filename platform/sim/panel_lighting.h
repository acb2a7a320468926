// The simulator's day and night on the panel: how much daylight there is at the
// local time of day, and a panel pixel shaded by it. The simulator's surfaces
// hold RGB555 pixels (red in bits 10-14, green 5-9, blue 0-4).
#pragma once

#include <cstdint>

namespace sim {

class SimState;

// The level at night, where the panel keeps only what its own lights give it.
inline constexpr double kNightLevel = 0.25;

// 1.0 by day (06:30 to 18:00), kNightLevel by night (20:00 to 04:30), on a
// straight line through dawn and dusk; from the clock tokens (hour 0x06, minute
// 0x07) that the flight model keeps and a script may set.
double DaylightLevel(const SimState& state);

// A 0x00RRGGBB colour at the level (0..1), as RGB555.
uint16_t ShadedPixel(uint32_t rgb, double level);
uint16_t Rgb555(uint32_t red, uint32_t green, uint32_t blue);   // each 0..31, held there

}  // namespace sim
