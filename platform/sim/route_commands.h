// The scenario commands of the FMC's route pages: the exact text of a CDU cell,
// the leg counts of the two routes, and navigation data files written into the
// scenario's own simulator folder. See README.md.
#pragma once

#include "sim/scenario_runner.h"

namespace sim {

ScenarioRunner::ExtensionCommandSet RouteCommandSet();
// "route N legs": the leg count of RTE N (1 or 2), read through the FmcDataTable.
ScenarioRunner::ValueSource RouteValueSource();

}  // namespace sim
