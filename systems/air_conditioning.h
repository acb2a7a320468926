// Air conditioning: the recirculation fans' and the packs' sounds, the three
// cabin zone temperatures from the packs and the trim air, the cargo heat's
// overheat clearing, the zone INOP lights, and the cabin crew's calls when a
// zone stays too cold or too warm or both packs are off. Runs at the end of the
// pneumatics, on the packs it found operating in the same frame.
#pragma once

#include <cstdint>

#include "systems/systems_state.h"

void UpdateAirConditioning();
// A call from the cabin at a station of the call panel: the message and the tick
// into the station's slots, the station's light (station 3 has none),
// "CHIME_HI".
void CallCabinStation(CabinCallStationsState& slots, int32_t station, int32_t message);
// The same after a draw: station 3 stands for any of stations 0..2, drawn at
// random (the draw is made for every call).
void PlaceCabinCall(CabinCallStationsState& slots, int32_t station, int32_t message);
// At load: running fans are heard at full speed at once, and the APU bleed valve
// as it stands is no change.
void PresetAirConditioningAtLoad();
void ResetAirConditioningState();
