// Spherical vector geometry: crossings of great-circle arcs, the foot of the
// perpendicular onto a great circle, crossings of a great circle with a circle
// about a fix, and the lateral offset path of a route.
//
// Positions enter the vector functions in radians with west-positive longitudes;
// LegCircleCrossing and GreatCircleCircleCrossings take degrees and nm.
#pragma once

#include <cstdint>

#include "fmc/nav/nav_records.h"

// Earth-centred unit vector: x towards 90 E, y towards the prime meridian, z north.
void LatLonToVector(double lat, double lon, double v[3]);
void VectorToLatLon(const double v[3], double* lat, double* lon);
// 1: c on the short arc a..b (ends included); -1: on the great circle outside the
// arc; 0: off it. a, b and c are normalised in place.
int32_t PointOnArc(double a[3], double b[3], double c[3]);
// 1 when the crossing lies on both arcs; 0 otherwise, the output then being the
// crossing nearer point 1. An arc whose two ends coincide (or are antipodal) has no
// great circle: 0 and nothing written.
int32_t GreatCircleIntersection(double lat1, double lon1, double lat2, double lon2, double lat3,
                                double lon3, double lat4, double lon4, double* lat, double* lon);
int32_t NearestPointOnGreatCircle(double lat1, double lon1, double lat2, double lon2, double lat3,
                                  double lon3, double* lat, double* lon);
// 0 none, 1 tangent (A = B), 2 two crossings (A reached westward from the foot
// point, B eastward). The radius is an arc.
int32_t GreatCircleCircleIntersections(double lat1, double lon1, double lat2, double lon2, double latC,
                                       double lonC, double radiusArc, double* latA, double* lonA,
                                       double* latB, double* lonB);
// The crossing of a leg with a circle of radiusNm about a fix (degrees).
int32_t LegCircleCrossing(double lat1, double lon1, double lat2, double lon2, double latC, double lonC,
                          double radiusNm, double* lat, double* lon);
int32_t GreatCircleCircleCrossings(double lat1, double lon1, double lat2, double lon2, double latC,
                                   double lonC, double radiusNm, double* latA, double* lonA,
                                   double* latB, double* lonB);
// Writes the offset path of a route: its offset start point and every leg's
// offset point (200.0 where the path does not reach).
void ComputeRouteLegGeometry(FmcRoute* route);
