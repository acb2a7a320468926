// The scenario commands of the flight model: setting the aircraft's state, the
// wind and the levers, running until a condition holds, tracking extremes, the
// presets that bring the aircraft to a running or a cold state, and the
// `aircraft NAME` values that expect and print lines read.
#pragma once

#include "sim/scenario_runner.h"

namespace sim {

ScenarioRunner::ExtensionCommandSet FlightCommandSet();
ScenarioRunner::ValueSource FlightValueSource();

}  // namespace sim
