// The point-mass performance model of the vertical predictions: lift, drag and
// thrust from the thrust module's AircraftDataRecord, speeds from the climb and
// descent schedules, winds from each leg's four wind entries; and on it the
// cruise fuel flow, the idle descent gradient, the leg winds and ground speeds,
// and four integrators that march a climb or a descent.
//
// Weights are passed in 1000 lb, distances in nm; times come back in hours and
// fuel in 1000 lb burnt (a positive amount). Every function answers "not
// integrated" (0, with the start values) rather than dividing by what the data
// cannot give: no CockpitStateRecord, no AircraftDataRecord (the thrust module
// not yet connected), no weight, or a climb whose thrust no longer beats drag.
#pragma once

#include <cstdint>

#include "gaugekit/records/aircraft_data_record.h"
#include "fmc/nav/nav_records.h"
#include "gaugekit/records/cockpit_state_record.h"

// Fuel flow per pound of net thrust, lb/h.
inline constexpr double kFuelFlowPerLbf = 0.578;
// A climb slower than this no longer counts as one: the service-ceiling rule.
inline constexpr double kMinimumClimbRateFpm = 100.0;

// Everything one evaluation of the model gives at an altitude, speed, weight and N1.
struct PerformancePoint {
    double theta, delta, density;
    double mach, casKt, tasKt, speedFtPerSec;
    double energyFactor;
    double totalTempC, totalThetaRatio, totalDeltaRatio;
    double liftFactor, liftCoefficient, dragCoefficient, dragLbf;
    double thrustLbf;
    double verticalSpeedFpm;
};

// speed: a CAS (1 or more) or a Mach number. n1 < 0 asks for the climb N1 limit
// of the cockpit's derate at the point's total temperature; extraDrag is added to
// the drag coefficient.
PerformancePoint EvaluatePerformancePoint(double altFt, double speed, double weightLb, double n1,
                                          const AircraftDataRecord* data, const CockpitStateRecord* cockpit,
                                          double extraDrag);
// Net thrust of all engines at an N1 for a point's speed and air.
double ThrustAtN1(const PerformancePoint& point, double n1, const AircraftDataRecord* data);

// Fuel flow (1000 lb/h) of steady cruise at a TAS; 0 without the data.
double PerformanceStep(double tasKt, double altFt, double weightKlb, const AircraftDataRecord* data);
// The same by the plain N1 walk, asking for the thrust at every N1 it passes.
double PerformanceStepByWalk(double tasKt, double altFt, double weightKlb, const AircraftDataRecord* data);
// (T - D) / (f W) at idle on the descent schedule: negative in a descent.
double IdleDescentGradient(double weightKlb, double altFt, const CockpitStateRecord* cockpit);
void WindAtAltitude(const RouteLeg* leg, int32_t altFt, int32_t* directionDeg, int32_t* speedKt);
double WindGroundSpeed(double courseDeg, double tasKt, double windDirectionDeg, double windSpeedKt);
double LegGroundSpeed(double speed, int32_t altFt, const RouteLeg* leg);

int32_t ClimbByAltitude(double weightKlb, double startAltFt, double targetAltFt, double* distanceNm, double* timeHours,
                        double* fuelKlb, const CockpitStateRecord* cockpit, const RouteLeg* leg, const FmcRoute* route);
int32_t DescentByAltitude(double weightKlb, double startAltFt, double targetAltFt, double* distanceNm,
                          double* timeHours, double* fuelKlb, const CockpitStateRecord* cockpit,
                          const PerformanceRecord* performance, const RouteLeg* leg);
int32_t ClimbByDistance(double weightKlb, double startAltFt, double distanceNm, double* altitudeFt, double* timeHours,
                        double* fuelKlb, const CockpitStateRecord* cockpit, const RouteLeg* leg, const FmcRoute* route);
int32_t DescentByDistance(double weightKlb, double startAltFt, double distanceNm, double* altitudeFt,
                          double* timeHours, double* fuelKlb, const CockpitStateRecord* cockpit, const RouteLeg* leg);
