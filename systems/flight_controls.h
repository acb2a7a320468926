// The hydraulics and flight controls: the left, center and right systems with
// their engine-driven, electric, demand and air-driven pumps, the ram air
// turbine, the pressures and reservoirs with leaks and slow consumption, the
// emergency power the electrical system takes, the surfaces' authorities (rudder
// ratio by airspeed, aileron lockout, the twelve spoiler panels), the rudder trim
// follower, the simulator's surfaces held within the authority, and the lights.
//
// Reads: HydraulicsRecord (switches, selectors, valves, failures, flap positions),
// ElectricalSystemRecord (buses, sources, count), OverheadRecord (start selectors,
// fire handles), GearFlapsRecord (doors, reserve brakes, brake failure),
// AfdsRecord (autopilot, roll mode, air/ground, failure, rate), SystemsDataRecord
// options, PneumaticsRecord center duct, the AirDataBlock's airspeed, tokens.
// Writes: HydraulicsRecord's pressures, pumps, RAT, authorities, flags and lights;
// ElectricalSystemRecord +0x74; CockpitStateRecord readouts and reservoirs; the
// surface and rudder trim events.
#pragma once

void UpdateFlightControls();
void ResetFlightControlsState();
