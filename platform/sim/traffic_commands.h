// The scenario commands of the world around the aircraft: scripted traffic
// (`traffic ID at ...`, `traffic ID remove`), the terrain under the aircraft
// (`terrain FT`) and the log of the sounds heard (`sound log`); and the `traffic`
// values read from the traffic blocks the thrust module publishes.
#pragma once

#include "sim/scenario_runner.h"

namespace sim {

ScenarioRunner::ExtensionCommandSet TrafficCommandSet();
ScenarioRunner::ValueSource TrafficValueSource();

}  // namespace sim
