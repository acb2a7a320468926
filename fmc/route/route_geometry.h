// The earth geometry and magnetic variation the route code calls, from the
// navigation library (fmcnav): great-circle distance, course and destination
// points, radial and arc crossings, and the standard variation call.
#pragma once

#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/magnetic_model.h"
#include "fmc/nav/sphere_geometry.h"
