// The electrical system and the APU: the only writer of the bus states. From the
// generator, APU, external power, tie, utility and standby switches and the engine
// and APU speeds it decides what feeds each bus, sheds loads, keeps the battery
// charge, runs the APU's start, run and shut-down cycle with its door, lights and
// sound, and places the cabin's call after a utility bus loss.
#pragma once

void UpdateElectricalSystem();
void ResetElectricalSystemState();
