// Switch handlers that the systems update calls for its key assignments, in the
// mouse-handler form (a click: no point, the left-click flag): the overhead's
// (the electrics panel's APU selector, drive disconnects and switches, shared with
// the overhead module) and SetAlternateGear, empty until the gear gauges come.
#pragma once

#include "panel/gauges.h"
#include "panels/overhead/overhead_switches.h"

BOOL FSAPI SetAlternateGear(PPIXPOINT point, FLAGS32 flags);
