// The scenario commands and values of the thrust module's side of the simulator:
// `navradio vor` (the FMC's navigation-radio tuning) and the `airdata NAME` and
// `aircraftdata NAME` values, read from the blocks the thrust module publishes.
#pragma once

#include "sim/scenario_runner.h"

namespace sim {

ScenarioRunner::ExtensionCommandSet ThrustCommandSet();
ScenarioRunner::ValueSource AirDataValueSource();
ScenarioRunner::ValueSource AircraftDataValueSource();

}  // namespace sim
