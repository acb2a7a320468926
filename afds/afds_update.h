// The once-per-frame driver of the AFDS: simulator values, takeoff speeds, the
// air/ground state and flight phases, the conditions for staying engaged, the
// mode logic behind its gate, pause detection and the assignment polling.
#pragma once

void AfdsUpdate();
void UpdateAirGroundLogic();
void ResetAfdsUpdateState();
