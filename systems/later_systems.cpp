#include "systems/later_systems.h"

// Hydraulic systems, ram air turbine, surface authorities, spoilers.
void UpdateFlightControls() {}
// Audio panel, cabin and ground calls, ident tones.
void UpdateAudioSystem() {}
// Planned and random failures, tire blow-out.
void UpdateFailures() {}
// Cabin announcements and takeoff callouts, ground request sequences.
void UpdateCrewCallouts() {}
// The first officer's gear, flap, altitude and altimeter actions.
void UpdateFirstOfficerActions() {}
// The pushback sequence.
void UpdatePushbackSequence() {}
