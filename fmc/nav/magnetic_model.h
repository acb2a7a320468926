// The magnetic variation model: a spherical-harmonic expansion of the earth's
// main field (to degree and order 12), evaluated at a geodetic position, height
// and date. The FMC flies true courses and shows magnetic ones; every conversion
// uses the standard variation call (StandardMagneticVariationDeg): coefficient set
// 5 (IGRF 1995) at height 0 on the fixed date 1 January 1989, whatever the
// simulator's date, so the variation at a position never changes.
#pragma once

#include <cstdint>

inline constexpr int kMagneticMaxDegree = 12;
inline constexpr int kMagneticModelIgrf1995 = 5;

struct MagneticCoefficient {
    int8_t n;
    int8_t m;
    double g;      // nT at the epoch
    double h;
    double gDot;   // nT per year
    double hDot;
};
extern const MagneticCoefficient kIgrf1995Coefficients[];
extern const int kIgrf1995CoefficientCount;

// The output array of MagneticVariationModel: geocentric Br, Btheta, Bphi and
// geodetic X (north), Y (east), Z (down), nT.
enum MagneticModelField { FIELD_BR, FIELD_BTHETA, FIELD_BPHI, FIELD_X, FIELD_Y, FIELD_Z, FIELD_COUNT };

// Julian day number of a date with a two-digit year (below 50: 20xx, else 19xx).
int32_t DayNumber(int32_t year, int32_t month, int32_t day);
double DegToRad(double degrees);
double RadToDeg(double radians);
// The declination in radians, east positive. Latitude geodetic and longitude east
// positive, both radians; height above the ellipsoid in km. Only model 5 is
// carried: any other model number keeps the coefficients of the previous call
// (zero before the first call).
double MagneticVariationModel(double latRad, double lonRad, double heightKm, int32_t dayNumber,
                              int32_t model, double field[FIELD_COUNT]);
// The standard variation call, in degrees east.
double StandardMagneticVariationDeg(double latDeg, double lonDeg);
// A point along a magnetic bearing (a runway heading) at a distance in feet, on a
// rhumb line. Nothing is written at a pole.
void MagVarAtPosition(double latDeg, double lonDeg, double distanceFt, double magneticBearingDeg,
                      double* lat2, double* lon2);

// Back to the state at load: recursion factors not yet computed, coefficients 0.
void ResetMagneticModel();
