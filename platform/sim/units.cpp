#include "sim/units.h"

#include <strings.h>

#include <string>

namespace sim {

namespace {

struct UnitName {
    const char* name;
    Units units;
};

// Several spellings of one unit, as the simulator's unit table has them.
constexpr UnitName kUnitNames[] = {
    {"number", Units::Number},
    {"bool", Units::Bool},
    {"boolean", Units::Bool},
    {"feet", Units::Feet},
    {"foot", Units::Feet},
    {"meters", Units::Meters},
    {"meter", Units::Meters},
    {"knots", Units::Knots},
    {"knot", Units::Knots},
    {"feet per minute", Units::FeetPerMinute},
    {"degrees", Units::Degrees},
    {"degree", Units::Degrees},
    {"radians", Units::Radians},
    {"radian", Units::Radians},
    {"percent", Units::Percent},
    {"seconds", Units::Seconds},
    {"second", Units::Seconds},
    {"hours", Units::Hours},
    {"pounds", Units::Pounds},
    {"gallons", Units::Gallons},
    {"celsius", Units::Celsius},
    {"millibars", Units::Millibars},
    {"inches of mercury", Units::InchesOfMercury},
    {"mach", Units::Mach},
    {"rpm", Units::Rpm},
    {"position", Units::Position},
    {"enum", Units::Enum},
};

}  // namespace

int32_t UnitsFromName(std::string_view name) {
    const std::string text(name);
    for (const UnitName& entry : kUnitNames) {
        if (strcasecmp(entry.name, text.c_str()) == 0) return static_cast<int32_t>(entry.units);
    }
    return kUnknownUnits;
}

}  // namespace sim
