// The scenario commands that take pictures of the panel: one gauge, or a whole
// window of the panel configuration. See README.md.
#pragma once

#include "sim/scenario_runner.h"

namespace sim {

ScenarioRunner::ExtensionCommandSet PanelCommandSet();

}  // namespace sim
