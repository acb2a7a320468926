// Units of the simulator's variables, by the names the gauges pass to
// get_units_enum and write in calculator expressions. Values are stored in the
// unit they are read in: the stand-in converts nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace sim {

enum class Units : int32_t {
    Number = 0,
    Bool,
    Feet,
    Meters,
    Knots,
    FeetPerMinute,
    Degrees,
    Radians,
    Percent,
    Seconds,
    Hours,
    Pounds,
    Gallons,
    Celsius,
    Millibars,
    InchesOfMercury,
    Mach,
    Rpm,
    Position,
    Enum,
};

inline constexpr int32_t kUnknownUnits = -1;

// The enum value of a unit name (without regard to case), or kUnknownUnits.
int32_t UnitsFromName(std::string_view name);

}  // namespace sim
