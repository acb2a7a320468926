// The geometry of a holding pattern: the racetrack points, the exit path, the
// distance to go around it, the bank of its turns, and the holding speed and fuel
// flow by altitude and weight.
#pragma once

#include "fmc/nav/nav_records.h"

// Builds P0..P3 of the racetrack into lat[]/lon[] (P0 the fix) and writes the
// outbound length and arc length of the hold. The turn radius is widened by the
// crosswind; an outbound leg given by time takes the ground speed plus headwind.
void BuildHoldPattern(const RouteLeg* holdLeg, double lat[], double lon[], float radiusNm, double groundSpeedKt,
                      HoldRecord* hold, float windSpeedKt, float windDirectionDeg);
// Moves P2 and P3 so that the pattern ends abeam the present position.
void BuildHoldExitPath(const RouteLeg* holdLeg, double lat[], double lon[], double presentLat, double presentLon,
                       HoldRecord* hold);
void HoldDistanceToGo(HoldRecord* hold, double presentLat, double presentLon);
// Bank of turn 1 (at the fix) or 2 for the wind of the air data; 25 when the
// wind would need more than the still-air bank or leaves no turn at all.
float HoldTurnBank(const HoldRecord* hold, const HoldDefinition* definition, int32_t turnNumber);
void HoldingSpeedTable(float altitudeFt, float grossWeightKlb, float* speedKt, float* fuelFlowLbPerHour);
