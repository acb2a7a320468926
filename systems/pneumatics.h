// Pneumatics: the bleed air sources (engine bleeds, APU bleed, ground air), the
// three isolation valves and the left, center and right duct pressures with the
// loads on them, the packs, and then the cabin's air (air_conditioning.h). The
// engine start and the flight controls read the duct pressures a frame late, the
// pressurization in the same frame; the electrical system keeps the APU cooling
// on the APU bleed load countdown.
#pragma once

void UpdatePneumaticsAndAirConditioning();
// The bleed pressure (psi) an engine gives at its speed (percent). Each engine
// keeps its own threshold between the two laws, drawn again whenever the speed
// leaves 69..87.
double LeftEngineBleedPressure(double enginePercent);
double RightEngineBleedPressure(double enginePercent);
void ResetPneumaticsState();
