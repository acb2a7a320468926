// The climb and descent speed schedules, the step-climb altitude, the search for
// the next climb constraint the predicted climb can meet (UNABLE NEXT ALT), and
// the list of the six nearest airports. The schedules read the FMC's
// PerformanceRecord through navState.performance; without it they answer 0.
#pragma once

#include <cstdint>

#include "fmc/nav/nav_records.h"
#include "gaugekit/records/cockpit_state_record.h"
#include "gaugekit/records/fmc_hub_records.h"

// Scratchpad message raised when a climb constraint cannot be met.
inline constexpr int32_t kMessageUnableNextAltitude = 24;

// CAS (kt) or Mach (below 1) of the climb at an altitude; the origin runway record
// (may be null) gives the acceleration segment after takeoff.
double ClimbSpeedSchedule(double altFt, const RunwayRecord* originRunway);
double DescentSpeedSchedule(double altFt);
int32_t StepClimbAltitude(float grossWeightLb, float tripDistanceNm);
// The first leg from `leg` on whose altitude constraint the predicted climb meets
// (at-or-above constraints are passed over), or null. Sets the climb constraint
// speed limit of the PerformanceRecord from the constraints it walks over.
RouteLeg* UnableNextAltitudeCheck(RouteLeg* leg, const FmcRoute* route, float distanceToLegNm, int32_t altFt,
                                  double distanceLimitNm, float totalDistanceNm, int32_t showMessage);
void UpdateNearbyAirports(CockpitStateRecord* record, const FmcDataTable* table);
int32_t CompareWithin3(const float* a, const float* b);
