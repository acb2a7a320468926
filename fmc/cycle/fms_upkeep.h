// The FMS cycle's upkeep of air data, navigation radios and route state, run
// every 100 ms between key presses in the frame's order: ComputeWind, then
// UpdateNavRadios, UpdateVorTuning, ReadTunedFrequencies and
// UpdateOriginDestPositions, and after the keys CleanupOnPageLeave,
// UpdateModificationState and UpdateActiveRoute. They reach the FMC's records
// through the hub's FmcDataTable and the other modules' through the hub's
// records; a missing record skips the use that needs it.
#pragma once

#include <cstdint>

#include "fmc/nav/nav_records.h"
#include "fmc/route/nav_radio.h"

void ComputeWind();
void UpdateNavRadios();
void UpdateVorTuning();
void ReadTunedFrequencies();
// (latitude, longitude): the FMC position.
void UpdateOriginDestPositions(double latitude, double longitude);
void CleanupOnPageLeave();
void UpdateModificationState();
void UpdateActiveRoute();
void XnavDisconnectCleanup();

// 1 when the route the aircraft flies (by the route state) has an origin, or a
// destination.
int32_t RouteHasOrigin();
int32_t RouteHasDestination();
// 1 when the received stations can update the FMC position.
int32_t RadioUpdateAvailable();
// The route of the present route state (see FlownRoute), or null.
FmcRoute* FlownRouteNow();

