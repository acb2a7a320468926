/*
 * Solves great-circle problems by turning positions into unit vectors, where a great circle is the
 * plane normal to a cross product, and turning the results back to latitude and longitude. Circle
 * crossings rest on the foot of the perpendicular: the functions in degrees convert to
 * west-positive radians, find the foot from the circle's centre, step from it both ways along the
 * great circle and sort the two results by course. The route offset uses no vectors but walks the
 * leg list with courses and distances. Nothing is kept between calls; results go to the caller's
 * pointers or into the route and its legs.
 */
#include "fmc/nav/sphere_geometry.h"

#include <cmath>

#include "fmc/nav/earth_geometry.h"

static double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The output must not be one of the inputs, as a[0] and b[0] are still read after out[0] is
// written.
static void Cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// Scales a vector to unit length; 0 for a zero vector, which has no direction.
static int32_t Normalise(double v[3]) {
    double length = std::sqrt(Dot(v, v));
    if (length < kRadianTolerance) return 0;
    for (int i = 0; i < 3; ++i) v[i] /= length;
    return 1;
}

// West-positive longitude explains the minus sign: 90 E on the equator is lon = -pi/2, which gives
// x = 1, y = 0.
void LatLonToVector(double lat, double lon, double v[3]) {
    v[0] = -std::sin(lon) * std::cos(lat);
    v[1] = std::cos(lon) * std::cos(lat);
    v[2] = std::sin(lat);
}

void VectorToLatLon(const double v[3], double* lat, double* lon) {
    double s = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    // At a pole the longitude has no meaning and is set to 0. Elsewhere atan2 needs only the
    // ratios of the components, so cross products go in without being scaled to unit length.
    if (s < kRadianTolerance) {
        *lat = v[2] < 0.0 ? -1.5707963267948966 : 1.5707963267948966;
        *lon = 0.0;
        return;
    }
    *lat = std::atan2(v[2], s);
    *lon = std::atan2(-v[0], v[1]);
}

int32_t PointOnArc(double a[3], double b[3], double c[3]) {
    // A zero vector (the crossing of two identical great circles) is no point.
    if (Normalise(a) == 0 || Normalise(b) == 0 || Normalise(c) == 0) return 0;
    double k[3];
    // k is normal to the plane of the arc, so its product with c vanishes when c lies on the great
    // circle.
    Cross(a, b, k);
    if (std::fabs(Dot(k, c)) > kRadianTolerance) return 0;
    double ab = Dot(a, b), ac = Dot(a, c), bc = Dot(b, c);
    // With the arc L long and c lying x from a towards b, u is sin L sin(L - x) and w is sin L sin
    // x, so both are non-negative just when c is between the ends. For L = 90 degrees, x = 30
    // gives u = 0.87, w = 0.5 and the result 1; x = 120 gives u = -0.5 and the result -1.
    double u = ac - bc * ab;
    double w = bc - ab * ac;
    return (u < -kRadianTolerance || w < -kRadianTolerance) ? -1 : 1;
}

static double VectorLength(const double v[3]) { return std::sqrt(Dot(v, v)); }

int32_t GreatCircleIntersection(double lat1, double lon1, double lat2, double lon2, double lat3,
                                double lon3, double lat4, double lon4, double* lat, double* lon) {
    double w1[3], w2[3], w3[3], w4[3];
    LatLonToVector(lat1, lon1, w1);
    LatLonToVector(lat2, lon2, w2);
    LatLonToVector(lat3, lon3, w3);
    LatLonToVector(lat4, lon4, w4);
    double k1[3], k2[3], p[3], q[3];
    Cross(w1, w2, k1);
    Cross(w3, w4, k2);
    if (VectorLength(k1) < kRadianTolerance || VectorLength(k2) < kRadianTolerance) return 0;
    // The two planes meet in a line through the earth's centre, which leaves the sphere at two
    // opposite points, p and q. Either can be the crossing of the short arcs, so both are tested.
    Cross(k1, k2, p);
    for (int i = 0; i < 3; ++i) q[i] = -p[i];
    double pLat, pLon, qLat, qLon;
    VectorToLatLon(p, &pLat, &pLon);
    VectorToLatLon(q, &qLat, &qLon);

    // PointOnArc rescales its arguments in place, so it is given a copy of the candidate.
    double t[3];
    for (int i = 0; i < 3; ++i) t[i] = p[i];
    if (PointOnArc(w1, w2, t) == 1 && PointOnArc(w3, w4, t) == 1) {
        *lat = pLat;
        *lon = pLon;
        return 1;
    }
    for (int i = 0; i < 3; ++i) t[i] = q[i];
    if (PointOnArc(w1, w2, t) == 1 && PointOnArc(w3, w4, t) == 1) {
        *lat = qLat;
        *lon = qLon;
        return 1;
    }
    // Neither point lies on both arcs. The one nearer point 1 is still written, so only the return
    // value tells whether the arcs themselves cross.
    double arcP = 0.0, arcQ = 0.0, course = 0.0;
    DistanceAndCourseRad(lat1, lon1, pLat, pLon, &arcP, &course);
    DistanceAndCourseRad(lat1, lon1, qLat, qLon, &arcQ, &course);
    if (arcP < arcQ) {
        *lat = pLat;
        *lon = pLon;
    } else {
        *lat = qLat;
        *lon = qLon;
    }
    return 0;
}

int32_t NearestPointOnGreatCircle(double lat1, double lon1, double lat2, double lon2, double lat3,
                                  double lon3, double* lat, double* lon) {
    double w1[3], w2[3], w3[3], k[3], m[3], f[3];
    LatLonToVector(lat1, lon1, w1);
    LatLonToVector(lat2, lon2, w2);
    LatLonToVector(lat3, lon3, w3);
    Cross(w1, w2, k);
    Cross(w3, k, m);
    // k x (w3 x k) is w3 without its part along k, scaled by the square of k's length: the
    // projection of the point onto the plane of the great circle. It vanishes when the two ends
    // coincide or the point is a pole of the great circle, as then no single nearest point exists.
    Cross(k, m, f);
    if (Dot(f, f) < kRadianTolerance) return 0;
    if (Dot(f, w3) < 0.0) {
        for (int i = 0; i < 3; ++i) f[i] = -f[i];
    }
    VectorToLatLon(f, lat, lon);
    return 1;
}

int32_t GreatCircleCircleIntersections(double lat1, double lon1, double lat2, double lon2, double latC,
                                       double lonC, double radiusArc, double* latA, double* lonA,
                                       double* latB, double* lonB) {
    double latF = 0.0, lonF = 0.0;
    if (NearestPointOnGreatCircle(lat1, lon1, lat2, lon2, latC, lonC, &latF, &lonF) == 0) return 0;
    double d = 0.0, course = 0.0;
    DistanceAndCourseRad(latC, lonC, latF, lonF, &d, &course);
    double r = radiusArc;
    // Distances from the centre to the great circle run from d at the foot to pi - d at the foot's
    // antipode. With d = 0.2 a radius must lie between 0.2 and about 2.94 to meet it; at either
    // limit the circle just touches.
    if (r > kPi - d + kRadianTolerance || r < d - kRadianTolerance) return 0;
    if (std::fabs(r - d) <= kRadianTolerance) {
        *latA = *latB = latF;
        *lonA = *lonB = lonF;
        return 1;
    }
    // The circle touches at the far side, so the answer is the foot's antipode: latitude negated,
    // longitude half a turn on and brought back into -pi..pi.
    if (std::fabs(r + d - kPi) <= kRadianTolerance) {
        *latA = *latB = -latF;
        *lonA = *lonB = FloorMod(lonF + kTwoPi, kTwoPi) - kPi;
        return 1;
    }
    // Centre, foot and crossing form a right-angled spherical triangle, so cos r = cos d cos h,
    // with h the arc from the foot to each crossing. The foot search has already refused a centre
    // for which cos d would be zero. Rounding can push the ratio just past 1, where acos would
    // return NaN, hence the clamp.
    double ratio = std::cos(r) / std::cos(d);
    double h = std::acos(ratio > 1.0 ? 1.0 : (ratio < -1.0 ? -1.0 : ratio));
    // The course at the foot needs a target away from the foot. When point 1 has nearly the foot's
    // latitude, point 2 is used instead; both lie on the same great circle, so at worst the course
    // is the opposite one, which the split into west and east absorbs.
    double c = std::fabs(latF - lat1) < kRadianToleranceRoot ? InitialCourseRad(latF, lonF, lat2, lon2)
                                                             : InitialCourseRad(latF, lonF, lat1, lon1);
    double courseWest, courseEast;
    if (c > kPi) {
        courseWest = c;
        courseEast = FloorMod(c + kPi, kTwoPi);
    } else {
        courseEast = c;
        courseWest = FloorMod(c + kPi, kTwoPi);
    }
    // Seeded with the foot point, so a foot point at a pole never leaves them unset.
    *latA = *latB = latF;
    *lonA = *lonB = lonF;
    PointFromCourseDistanceRad(latF, lonF, courseWest, h, latA, lonA);
    PointFromCourseDistanceRad(latF, lonF, courseEast, h, latB, lonB);
    return 2;
}

static double ToLatRad(double latDeg) { return latDeg * kPi12 / 180.0; }
// The sign change switches between degrees counted positive to the east and west-positive radians;
// ToLonDeg undoes it.
static double ToLonRad(double lonDeg) { return lonDeg * -kPi12 / 180.0; }
static double ToLatDeg(double latRad) { return latRad * 180.0 / kPi12; }
static double ToLonDeg(double lonRad) { return lonRad * -180.0 / kPi12; }

// The crossings in degrees, ordered so that the first lies nearer the leg's course
// from point 1. The course differences are raw, not wrapped across north: a leg
// heading near north can be handed the crossing behind it.
static int32_t OrderedCrossings(double lat1, double lon1, double lat2, double lon2, double latC,
                                double lonC, double radiusNm, double out[2][2]) {
    double latA = 0.0, lonA = 0.0, latB = 0.0, lonB = 0.0;
    int32_t found = GreatCircleCircleIntersections(ToLatRad(lat1), ToLonRad(lon1), ToLatRad(lat2),
                                                   ToLonRad(lon2), ToLatRad(latC), ToLonRad(lonC),
                                                   radiusNm * kNmToArc, &latA, &lonA, &latB, &lonB);
    if (found == 0) return 0;
    double a[2] = {ToLatDeg(latA), ToLonDeg(lonA)};
    double b[2] = {ToLatDeg(latB), ToLonDeg(lonB)};
    // A tangent gives the same point twice, so only two real crossings need sorting.
    if (found == 2) {
        float distance = 0.0f, courseLeg = 0.0f, courseA = 0.0f, courseB = 0.0f;
        DistanceAndCourse(lat1, lon1, lat2, lon2, &distance, &courseLeg);
        DistanceAndCourse(lat1, lon1, a[0], a[1], &distance, &courseA);
        DistanceAndCourse(lat1, lon1, b[0], b[1], &distance, &courseB);
        if (std::fabs(courseA - courseLeg) > std::fabs(courseB - courseLeg)) {
            double t[2] = {a[0], a[1]};
            a[0] = b[0];
            a[1] = b[1];
            b[0] = t[0];
            b[1] = t[1];
        }
    }
    out[0][0] = a[0];
    out[0][1] = a[1];
    out[1][0] = b[0];
    out[1][1] = b[1];
    return found;
}

int32_t LegCircleCrossing(double lat1, double lon1, double lat2, double lon2, double latC, double lonC,
                          double radiusNm, double* lat, double* lon) {
    double d1 = GreatCircleDistance(lat1, lon1, latC, lonC);
    double d2 = GreatCircleDistance(lat2, lon2, latC, lonC);
    // An end exactly on the circle counts as straddling. With a radius of 10 nm, ends at 4 and 15
    // nm straddle it. Ends at 12 and 12 nm do not, and then the leg is taken to cross only if its
    // midpoint is within the radius; two ends inside give no crossing.
    bool straddles = (d1 <= radiusNm && radiusNm <= d2) || (d2 <= radiusNm && radiusNm <= d1);
    if (!straddles) {
        bool bothOutside = d1 > radiusNm && d2 > radiusNm;
        double midLat = (lat1 + lat2) / 2.0, midLon = (lon1 + lon2) / 2.0;
        if (!bothOutside || GreatCircleDistance(midLat, midLon, latC, lonC) > radiusNm) return 0;
    }
    double crossings[2][2];
    // The crossings are those of the whole great circle, so without the test above one beyond the
    // leg's ends could be returned.
    if (OrderedCrossings(lat1, lon1, lat2, lon2, latC, lonC, radiusNm, crossings) == 0) return 0;
    *lat = crossings[0][0];
    *lon = crossings[0][1];
    return 1;
}

// No check against the leg's ends is made here, so the crossings may lie beyond them. The result
// is 1 for one crossing as well as for two; on a tangent latB and lonB keep the caller's values.
int32_t GreatCircleCircleCrossings(double lat1, double lon1, double lat2, double lon2, double latC,
                                   double lonC, double radiusNm, double* latA, double* lonA,
                                   double* latB, double* lonB) {
    double crossings[2][2];
    int32_t found = OrderedCrossings(lat1, lon1, lat2, lon2, latC, lonC, radiusNm, crossings);
    if (found == 0) return 0;
    *latA = crossings[0][0];
    *lonA = crossings[0][1];
    if (found == 2) {
        *latB = crossings[1][0];
        *lonB = crossings[1][1];
    }
    return 1;
}

// DistanceAndCourse delivers the course in radians; the leg walk below works in degrees.
static double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
    float distance = 0.0f, course = 0.0f;
    DistanceAndCourse(lat1, lon1, lat2, lon2, &distance, &course);
    return course * 180.0 / kPi12;
}

// The offset path ends at a turn this large: a parallel path round it would fold.
static constexpr double kOffsetTurnLimitDeg = 90.0;

void ComputeRouteLegGeometry(FmcRoute* route) {
    if (route == nullptr) return;
    double offsetNm = route->lateralOffset;
    // A positive offset lies to the left of the course, a negative one to the right.
    double side = offsetNm >= 0.0 ? -90.0 : 90.0;
    double distanceNm = std::fabs(offsetNm);

    RouteLeg* first = FindNavLeg(route->legs, 1);
    int n = 0;
    // All points are cleared before any early return, so legs past the end of the new path cannot
    // keep points from an earlier offset. The count bounds the walk should the list be longer than
    // a route may be.
    for (RouteLeg* leg = first; leg != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
        leg->offsetLatitude = kNoPosition;
        leg->offsetLongitude = kNoPosition;
    }
    if (first == nullptr || first->next == nullptr) return;

    double c0 = CourseDeg(route->startLatitude, route->startLongitude, first->latitude, first->longitude);
    PointFromCourseDistance(route->startLatitude, route->startLongitude, distanceNm, WrapDegreesOnce(c0 + side),
                            &route->offsetStartLatitude, &route->offsetStartLongitude);
    double previousCourse = c0;
    n = 0;
    // The last leg has no outgoing course and so no bisector; it keeps kNoPosition.
    for (RouteLeg* leg = first; leg->next != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
        const RouteLeg* next = leg->next;
        // The path ends before a discontinuity, a STAR leg or a hold. The leg leading to it gets
        // no point either, while those already written stay.
        if (next->isDiscontinuity != 0 || next->kind == LEG_STAR || next->hasHold != 0) return;
        double course = CourseDeg(leg->latitude, leg->longitude, next->latitude, next->longitude);
        // The turn is measured the short way: a small turn across north is small.
        double turn = course - previousCourse;
        if (turn > 180.0) turn -= 360.0;
        if (turn < -180.0) turn += 360.0;
        if (std::fabs(turn) > kOffsetTurnLimitDeg) return;
        turn = WrapDegreesOnce(turn);
        // The offset point lies on the bisector of the turn, farther out than the offset so that
        // both parallel tracks keep their distance. For 10 nm left and courses 90 then 130, the
        // turn is 40, the heading 90 + 20 - 90 = 20 and the distance 10 / cos 20 = 10.64 nm. The
        // turn limit keeps the factor at or below 1.42.
        double heading = WrapDegreesOnce(previousCourse + turn / 2.0 + side);
        // A wrapped turn makes the distance negative, which leads the other way to
        // the same bisector point.
        double bisectorNm = distanceNm / std::cos(turn / 2.0 * kPi12 / 180.0);
        PointFromCourseDistance(leg->latitude, leg->longitude, bisectorNm, heading, &leg->offsetLatitude,
                                &leg->offsetLongitude);
        previousCourse = course;
    }
}
