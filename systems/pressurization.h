// Pressurization: the cabin altitude integrated from the cabin rate, the
// differential against the outside pressure, the automatic controller by flight
// phase with its climb maximum-differential latch, the manual mode, AUTO INOP,
// the door, leak, pack-off and overpressure limits, the high-cabin-altitude
// latch, the passenger oxygen with its supply, the cabin calls of a structural
// leak (68) and of the oxygen (69), and the equipment cooling
// (equipment_cooling.h). Runs every frame, paused or not, after the alerting,
// which so sees the previous frame's cabin. Reads the packs and duct pressures
// the pneumatics wrote in the same frame.
#pragma once

#include <cstdint>

void UpdatePressurization();
// The air mass the packs deliver, in the units of the cabin rate.
double PackInflow();
// The cabin rate (ft/min) an outflow valve position (-1 closed .. +1 open) gives
// with the present inflow and differential.
double CabinRateFromValve(double valve);
// The outflow valve position that steers the cabin toward the commanded rate.
// It acts on every second call only (the first ten leave the valve as it is).
double OutflowValveController(int32_t phase, double valve, double rateFpm);
// The scheduled cabin altitude (ft) at an aircraft altitude: the climb schedule
// (1), or the steeper descent schedule up to 35000 ft (0).
double CabinAltitudeSchedule(double altitudeFt, int32_t climbSchedule);
void ResetPressurizationState();
