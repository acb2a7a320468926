// The engines' N1 for a lever position. The simulator's turbine runs on the
// engine tables of the aircraft's flight-model file, which the simulator reads
// itself (aircraft_files): the lever gives an intermediate speed value (table
// 1504, mixed by the pressure level), that value the corrected N1 (table 1502,
// mixed by Mach), corrected by the temperature. Without usable tables a linear
// schedule from idle to full thrust stands in.
#pragma once

#include "sim/flight/aircraft_files.h"

namespace sim::flight {

// The linear schedule: idle N1 at the closed lever, full N1 at the stop.
inline constexpr double kLinearIdleN1 = 20.0;
inline constexpr double kLinearFullN1 = 97.0;

struct EngineConditions {
    double mach;
    double oatDegC;
    double altitudeFt;
};

// N1 (percent) of a running engine at a lever fraction (0..1 of full travel).
double ScheduledN1(const EngineTables* tables, double leverFraction, const EngineConditions& conditions);
// The lever fraction whose N1 is nearest the given one, within 0..1.
double LeverFractionForN1(const EngineTables* tables, double n1Percent, const EngineConditions& conditions);

}  // namespace sim::flight
