// The scenario commands of the hub's failure dialog and of the crew's phrases:
// `failure planned NAME V [DELAY]`, `failure random RATE per hour|day|month`,
// `failure candidates CODE ...`, `ground request NAME`, `ground answer
// accept|standby`, `expect announcement N [MODE]`,
// `expect no announcement N` and `print announcements`.
#pragma once

#include "sim/scenario_runner.h"

namespace sim {

ScenarioRunner::ExtensionCommandSet CrewCommandSet();

}  // namespace sim
