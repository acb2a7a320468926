// Switch handlers that the systems update calls for its key assignments, in the
// mouse-handler form (a click: no point, the left-click flag): the overhead's
// (the electrics panel's APU selector, drive disconnects and switches, shared with
// the overhead module) and the gear panel's, shared with the pedestal.
#pragma once

#include "panel/gauges.h"
#include "panels/overhead/overhead_switches.h"
#include "panels/pedestal/pedestal_switches.h"
