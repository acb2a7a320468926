// The values the whole of BQ52Afds shares, the autopilot (afds/) and the aircraft
// systems (systems/) alike, with the shared records they are read from.
#pragma once

#include "gaugekit/hub_records.h"

// Stabilizer trim event units per radian of the simulator's elevator trim: the
// autopilot's trim commands and the systems' takeoff configuration warning.
inline constexpr double kTrimUnitsPerRadian = 76941.36;
