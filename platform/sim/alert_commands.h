// The scenario commands over the crew alerting's lists in the AlertRecord:
// `expect alert [CLASS] "TEXT"`, `expect no alert [CLASS] "TEXT"` and
// `print alerts`.
#pragma once

#include "sim/scenario_runner.h"

namespace sim {

ScenarioRunner::ExtensionCommandSet AlertCommandSet();

}  // namespace sim
