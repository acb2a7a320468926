/*
 * Turns a unit name into its Units value by scanning a fixed table, comparing hashes first and the
 * names themselves only where the hashes agree. A name that is not in the table gives
 * kUnknownUnits.
 */
#include "sim/units.h"

#include <cstddef>

#include "sim/folded_names.h"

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
    // The folded hashes of the table's names, made once.
    static const auto hashes = [] {
        // The struct lets the lambda return the array by value. The static is filled on the first
        // call, and the language makes that safe when threads race to it.
        struct Hashes {
            uint32_t of[sizeof(kUnitNames) / sizeof(kUnitNames[0])];
        } table = {};
        // Hash i belongs to name i; the scan below relies on the two arrays staying in step.
        for (size_t i = 0; i < sizeof(kUnitNames) / sizeof(kUnitNames[0]); ++i) table.of[i] = FoldedNameHash(kUnitNames[i].name);
        return table;
    }();
    const uint32_t hash = FoldedNameHash(name);
    for (size_t i = 0; i < sizeof(kUnitNames) / sizeof(kUnitNames[0]); ++i) {
        // Different names can share a hash, so the name comparison decides and the hash only
        // spares most of the work.
        if (hashes.of[i] == hash && SameNameFolded(kUnitNames[i].name, name)) return static_cast<int32_t>(kUnitNames[i].units);
    }
    return kUnknownUnits;
}

}  // namespace sim
