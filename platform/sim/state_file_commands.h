// The scenario commands of the simulator's saved flights and of a failing disk,
// and the shut-down and start again of the whole simulator. See README.md.
#pragma once

#include "sim/scenario_runner.h"

namespace sim {

ScenarioRunner::ExtensionCommandSet StateFileCommandSet();

}  // namespace sim
