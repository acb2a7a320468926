// Positions on a spherical earth: great-circle distance and course, destination
// points along a great circle or a rhumb line, the crossing of two radials,
// cross-track distance, route distance sums, and hours as HHMM.
//
// Degree forms: latitude and longitude in degrees (north and east positive),
// distances in nm, courses in degrees true. Radian forms: latitude in radians,
// longitude in radians WEST positive, courses clockwise from true north, distances
// as arcs. The degree forms use pi to twelve digits and an earth radius of 3438 nm
// for arcs to miles but 10800 / pi for miles to arcs: a round trip through both
// differs by 7.4e-5 relative. The radian forms use the full kPi.
#pragma once

#include <cstdint>

#include "fmc/nav/nav_records.h"
#include "gaugekit/units.h"

inline constexpr double kPi12 = kPiTwelveDigits;        // the pi of every degree form
inline constexpr double kTwoPi12 = kTwoPiTwelveDigits;
inline constexpr double kNmToArc = 0.00029088820866574077;   // 3.14159265359 / 10800
inline constexpr double kEarthRadiusNm = 3438.0;
inline constexpr double kDegreeTolerance = 1e-06;
inline constexpr double kRadianTolerance = 1e-15;
inline constexpr double kRadianToleranceRoot = 3.162277660168379e-08;

// y - x * floor(y / x): the result has the sign of x.
double FloorMod(double y, double x);
// An angle in degrees brought towards 0..360 by one step of 360.
inline double WrapDegreesOnce(double deg) {
    if (deg >= 360.0) return deg - 360.0;
    if (deg < 0.0) return deg + 360.0;
    return deg;
}

double GreatCircleDistance(double lat1, double lon1, double lat2, double lon2);
// Distance in nm and initial true course in radians (0..2 pi; due north is 2 pi).
void DistanceAndCourse(double lat1, double lon1, double lat2, double lon2, float* distanceNm,
                       float* courseRad);
void PointFromCourseDistance(double lat, double lon, double distanceNm, double courseDeg,
                             double* lat2, double* lon2);
// Rhumb line. Nothing is written when the start is a pole.
void PointFromBearingDistance(double lat, double lon, double distanceNm, double bearingDeg,
                              double* lat2, double* lon2);
// 1 with the crossing and its distance from point 1 (nm); 0 for parallel radials
// (outputs untouched) or a crossing more than 700 nm away (position written).
int32_t RadialIntersection(double lat1, double lon1, double lat2, double lon2, double course1Deg,
                           double course2Deg, double* lat3, double* lon3, double* distanceNm);
// Positive when the point lies right of the leg.
double CrossTrackDistance(float courseToPointRad, float legCourseRad, double distanceNm);
// Distance from a position over the route's fixes to its destination.
double DistanceAlongRoute(const FmcRoute* route, double lat, double lon);
// Distance from the aircraft to the fix of the leg with that index.
double CumulativeLegDistance(const FmcRoute* route, int32_t index, const FmcStateRecord* state);
float HoursToHhmm(float hours);

void DistanceAndCourseRad(double lat1, double lon1, double lat2, double lon2, double* arc,
                          double* course);
double InitialCourseRad(double lat1, double lon1, double lat2, double lon2);
// Answer 1 when the outputs were written, 0 when the start is a pole.
int32_t PointFromCourseDistanceRad(double lat, double lon, double course, double arc, double* lat2,
                                   double* lon2);
int32_t RhumbPointRad(double lat, double lon, double course, double arc, double* lat2, double* lon2);
int32_t RadialIntersectionRad(double lat1, double lon1, double course13, double lat2, double lon2,
                              double course23, double* lat3, double* lon3);
