// The scenario commands of the FMC's navigation: a log of the legs the
// navigation cycle sequences (with the turn anticipation each fix had), and
// values of the flown route against the aircraft. See README.md.
#pragma once

#include "sim/scenario_runner.h"

namespace sim {

// "lnav log": from now on, print a line for every leg sequenced and for the end
// of the route.
ScenarioRunner::ExtensionCommandSet NavCommandSet();
// "lnav togo", "lnav trackerror", "lnav positionerror", "lnav sequenced",
// "lnav anticipationerror".
ScenarioRunner::ValueSource NavValueSource();

}  // namespace sim
