// The aerodynamic functions of the performance model, on the AircraftDataRecord:
// lift and induced drag, the angle of attack for a lift, the pitching moment and
// its Mach correction, and the true airspeed of a Mach number. Spoiler, flap and
// gear positions are in the simulator's 0..16383 units.
#pragma once

#include "gaugekit/records/aircraft_data_record.h"

// Point-table lookups, linear between the points that bracket x.
// Clamped: at or below the first point its y, at or above the last the last y;
// an empty table gives 0.
double ClampedPointLookup(const AircraftPointTable* table, double x);
// Factor: above the last point the last y, at or below the first point 1.0; an
// empty table gives 1.0.
double FactorPointLookup(const AircraftPointTable* table, double x);

// The lift coefficient at an angle of attack; the induced-drag coefficient goes
// to *cdi (0 for an aircraft without wing data, where it would divide by 0).
double LiftCoefficient(double* cdi, double alpha, double mach, double spoilers, double flaps,
                       const AircraftDataRecord* data);
// The inverse: the angle of attack (units of table 404) that gives the lift.
double AngleOfAttackForLift(double* cdi, double lift, double mach, double spoilers, double flaps,
                            const AircraftDataRecord* data);
double PitchingMomentCoefficient(double alpha, double spoilers, double flaps, double gear,
                                 const AircraftDataRecord* data);
// The value divided by table 1525's factor at the Mach number (1.0 for an empty table).
double DivideByMachFactor(double value, double mach, const AircraftDataRecord* data);
// Knots; theta is the outside temperature over 288.15 K.
double TrueAirspeedFromMach(double mach, double theta);

// The induced-drag coefficient of a lift coefficient: CL^2 / (AR x e x pi), 0
// when the wing data give no positive denominator.
double InducedDragCoefficient(double lift, const AircraftDataRecord* data);
