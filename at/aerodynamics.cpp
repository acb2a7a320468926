#include "at/aerodynamics.h"
#include "gaugekit/units.h"

#include <cmath>

// Control positions run over 16384 units of full travel.
static constexpr double kControlUnits = 16384.0;
// The speed of sound at 288.15 K, knots.
static constexpr double kSeaLevelSoundKt = 661.4786;

// The points a table really holds: its count, within the record's room.
static int PointCount(const AircraftPointTable* table) {
    if (table->count < 0) return 0;
    return table->count > kAircraftPointTableSize ? kAircraftPointTableSize : table->count;
}

static double X(const AircraftPointTable* t, int k) { return t->points[k][0]; }
static double Y(const AircraftPointTable* t, int k) { return t->points[k][1]; }

// Between points k-1 and k; a segment without width takes point k.
static double Interpolate(const AircraftPointTable* t, int k, double x) {
    const double width = X(t, k) - X(t, k - 1);
    if (width == 0.0) return Y(t, k);
    return Y(t, k - 1) + (x - X(t, k - 1)) * (Y(t, k) - Y(t, k - 1)) / width;
}

// Point k-1 below x, point k at or above it, for x strictly inside the table.
static int BracketAbove(const AircraftPointTable* t, int count, double x) {
    int k = 1;
    while (k < count - 1 && X(t, k) < x) ++k;
    return k;
}

double ClampedPointLookup(const AircraftPointTable* table, double x) {
    const int count = PointCount(table);
    if (count == 0) return 0.0;
    if (x <= X(table, 0)) return Y(table, 0);
    if (x >= X(table, count - 1)) return Y(table, count - 1);
    return Interpolate(table, BracketAbove(table, count, x), x);
}

double FactorPointLookup(const AircraftPointTable* table, double x) {
    const int count = PointCount(table);
    if (count == 0) return 1.0;
    if (x > X(table, count - 1)) return Y(table, count - 1);
    if (x <= X(table, 0)) return 1.0;
    return Interpolate(table, BracketAbove(table, count, x), x);
}

double InducedDragCoefficient(double lift, const AircraftDataRecord* data) {
    const double denominator = data->aspectRatio * data->oswaldEfficiency * kPiTenDigits;
    if (!(denominator > 0.0) || !std::isfinite(denominator)) return 0.0;
    return lift * lift / denominator;
}

static double FlapLiftTerm(double flaps, const AircraftDataRecord* data) {
    return data->flapLiftCoefficient * data->flapLimit * flaps / kControlUnits;
}

static double SpoilerLiftTerm(double spoilers, const AircraftDataRecord* data) {
    return data->spoilerLiftCoefficient * data->spoilerLimit * spoilers / kControlUnits;
}

double LiftCoefficient(double* cdi, double alpha, double mach, double spoilers, double flaps,
                       const AircraftDataRecord* data) {
    const double withFlaps = ClampedPointLookup(&data->liftByAlpha, alpha) + FlapLiftTerm(flaps, data);
    *cdi = InducedDragCoefficient(withFlaps, data);
    const double withSpoilers = withFlaps + SpoilerLiftTerm(spoilers, data);
    return withSpoilers * FactorPointLookup(&data->liftMachFactor, mach);
}

double AngleOfAttackForLift(double* cdi, double lift, double mach, double spoilers, double flaps,
                            const AircraftDataRecord* data) {
    double factor = mach > 0.0 ? FactorPointLookup(&data->liftMachFactor, mach) : 1.0;
    // A table that gives no lift at this Mach number cannot be inverted by it.
    if (factor == 0.0 || !std::isfinite(factor)) factor = 1.0;
    double c = lift / factor;
    *cdi = InducedDragCoefficient(c, data);
    c -= SpoilerLiftTerm(spoilers, data);
    c -= FlapLiftTerm(flaps, data);

    const AircraftPointTable* t = &data->liftByAlpha;
    const int count = PointCount(t);
    if (count == 0) return 0.0;
    // The rising part of the lift curve: from the last point below alpha 0 (the
    // first point when none lies below) up to the peak.
    int i0 = 0;
    while (i0 < count && X(t, i0) < 0.0) ++i0;
    int i1 = i0 > 1 ? i0 : 1;
    while (i1 < count && !(Y(t, i1) < Y(t, i1 - 1))) ++i1;
    const int low = i0 > 0 ? i0 - 1 : 0;
    const int peak = i1 - 1;
    if (c <= Y(t, low)) return X(t, low);
    if (c > Y(t, peak)) return X(t, peak);
    int k = low + 1;
    while (k < peak && c > Y(t, k)) ++k;
    const double rise = Y(t, k) - Y(t, k - 1);
    if (rise == 0.0) return X(t, k);
    return X(t, k - 1) + (c - Y(t, k - 1)) * (X(t, k) - X(t, k - 1)) / rise;
}

double PitchingMomentCoefficient(double alpha, double spoilers, double flaps, double gear,
                                 const AircraftDataRecord* data) {
    return ClampedPointLookup(&data->pitchMomentByAlpha, alpha) + flaps * data->flapMomentCoefficient / kControlUnits +
           spoilers * data->spoilerMomentCoefficient / kControlUnits +
           gear * data->gearMomentCoefficient / kControlUnits;
}

double DivideByMachFactor(double value, double mach, const AircraftDataRecord* data) {
    const AircraftPointTable* t = &data->pitchControlMachFactor;
    const double factor = PointCount(t) > 0 ? ClampedPointLookup(t, mach) : 1.0;
    return value / factor;
}

double TrueAirspeedFromMach(double mach, double theta) {
    if (!(theta > 0.0)) return 0.0;
    return mach * kSeaLevelSoundKt * std::sqrt(theta);
}
