// The command sets and value sources that later parts of the simulator add to the
// scenario language, each in files of its own. One line here per set.
#include "sim/scenario_runner.h"

#include "sim/alert_commands.h"
#include "sim/cdu_commands.h"
#include "sim/crew_commands.h"
#include "sim/flight/flight_commands.h"
#include "sim/language_commands.h"
#include "sim/nav_commands.h"
#include "sim/panel_commands.h"
#include "sim/peer_commands.h"
#include "sim/route_commands.h"
#include "sim/state_file_commands.h"
#include "sim/thrust_commands.h"
#include "sim/traffic_commands.h"

namespace sim {

std::vector<ScenarioRunner::ExtensionCommandSet> ScenarioRunner::ExtensionCommandSets() {
    return {FlightCommandSet(), CduCommandSet(),  AlertCommandSet(), RouteCommandSet(),
            ThrustCommandSet(), NavCommandSet(),  PeerCommandSet(),  LanguageCommandSet(),
            PanelCommandSet(),  StateFileCommandSet(), TrafficCommandSet(), CrewCommandSet()};
}

std::vector<ScenarioRunner::ValueSource> ScenarioRunner::ExtensionValueSources() {
    return {FlightValueSource(), RouteValueSource(),  AirDataValueSource(), AircraftDataValueSource(),
            NavValueSource(),    FsuipcValueSource(), LanguageValueSource(), TrafficValueSource()};
}

}  // namespace sim
