// The landing gear: the cockpit lever kept with the simulator's gear handle,
// whether the gear can move (center hydraulics, or the alternate extension on
// the battery bus, told to the simulator), the timed extension and retraction
// with the nose and main legs' times drawn at random, the doors and transit
// indications, the effective selection and its disagreement, the end of an
// alternate extension, and the gear's wind noise.
//
// Reads: GearFlapsRecord (lever, alternate switch and request, failure),
// HydraulicsRecord (center pressure, RAT), ElectricalSystemRecord (right main and
// battery buses), the hub's hold flag, tokens 0x01, 0x3C, 0x3D, 0x14B-0x14D, 0x303.
// Writes: GearFlapsRecord +0x00..+0x20, +0x40 (cleared), +0x44, +0x60, +0x64;
// events 0x10220 and 0x1033B; the "GEAR" sound.
#pragma once

void UpdateLandingGear();
void UpdateGearNoise();
void ResetLandingGearState();
