// The simulated crew: the captain's cabin announcements, the pilot-not-flying's
// takeoff and configuration callouts (the hub's numbered announcements), and the
// first officer's gear, flap, MCP altitude and altimeter actions, each by the
// hub's crew options. The callouts then run the ground crew's sequences.
//
// Reads the AFDS record (air/ground state, speeds, V-speeds, radio height), the
// gear and flap tokens, the AirDataBlock's indicated airspeed, the hub's crew
// options and the FMC's state and performance records (either may be missing);
// writes the AFDS record's MCP altitude window and its descent and altitude-reset
// flags, the gear lever, and sends the gear, flap and altimeter key events.
#pragma once

void UpdateCrewCallouts();
void UpdateFirstOfficerActions();
void ResetCrewCalloutState();
void ResetFirstOfficerState();
