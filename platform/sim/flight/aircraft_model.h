// The aircraft's visual model: the named variables it animates and registers when
// the aircraft loads, before any gauge writes them. The gauges set them through
// check_named_variable, which answers only for registered names, and the AFDS
// reads its three switch variables back every frame.
#pragma once

namespace sim {

class SimState;

void RegisterAircraftModelVariables(SimState& state);

}  // namespace sim
