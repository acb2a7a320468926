// The winds and temperatures of a route's legs: a value entered at one leg is
// carried to the legs behind it up to the next leg with an entry of its own, and
// to the legs in front of the first entry. These keep that so when a leg goes.
#pragma once

#include <cstdint>

#include "fmc/records/route_records.h"

// Withdraws the winds and temperature entered at leg (which is about to be
// deleted or turned into a discontinuity) from the route: the values carried
// from it are cleared and the gap is filled from the remaining entries.
void RetractLegWinds(RouteLeg* leg, FmcRoute* route);
// Fills the empty wind slots k of the route from the legs where a wind was
// entered in that slot.
void PropagateLegWinds(FmcRoute* route, int32_t slot);
// Carries entered temperatures to the legs without one.
void PropagateLegOat(FmcRoute* route);
