/*
 * Solves triangles on a sphere: haversines give the distances, the spherical law of cosines gives
 * the courses, and a walk along the route's legs gives the sums. The degree functions turn their
 * inputs into radians with west-positive longitude, work there and convert back at the end. The
 * rhumb point and the radial crossing hand that work to their radian counterparts. A crossing
 * needs the course between its two points in both directions before it can project the answer from
 * the first one. Nothing is kept between calls.
 */
#include "fmc/nav/earth_geometry.h"

#include <cmath>

// Crossings further than this are not offered: no radial is received that far.
static constexpr double kRadialRangeNm = 700.0;

// Floors instead of truncating, so a negative angle wraps upwards: FloorMod(-1, 4) is -1 + 4 = 3,
// where std::fmod gives -1. The longitude wraps below depend on that.
double FloorMod(double y, double x) { return y - x * std::floor(y / x); }

// Rounding can carry a cosine or a haversine a hair outside its range, and the
// inverse functions answer NaN there: every argument goes through these.
static double ClampUnit(double value) { return value > 1.0 ? 1.0 : (value < -1.0 ? -1.0 : value); }
static double SafeAcos(double value) { return std::acos(ClampUnit(value)); }
static double SafeAsin(double value) { return std::asin(ClampUnit(value)); }

static double ToLatRad(double latDeg) { return latDeg * kPi12 / 180.0; }
// The minus sign turns east-positive degrees into west-positive radians: 90 W (-90) becomes +pi/2.
// ToLonDeg carries the same sign to undo it.
static double ToLonRad(double lonDeg) { return lonDeg * -kPi12 / 180.0; }
static double ToLatDeg(double latRad) { return latRad * 180.0 / kPi12; }
static double ToLonDeg(double lonRad) { return lonRad * -180.0 / kPi12; }

// Answers the squared sine of half the arc, which keeps its digits for points close together,
// where the cosine of the arc is nearly 1. The clamp keeps both square roots in ArcFromHaversine
// real.
static double Haversine(double phi1, double lambda1, double phi2, double lambda2) {
    double sinHalfLat = std::sin((phi2 - phi1) / 2.0);
    double sinHalfLon = std::sin((lambda2 - lambda1) / 2.0);
    double a = sinHalfLat * sinHalfLat + std::cos(phi1) * std::cos(phi2) * sinHalfLon * sinHalfLon;
    return a > 1.0 ? 1.0 : (a < 0.0 ? 0.0 : a);
}

static double ArcFromHaversine(double a) { return 2.0 * std::atan2(std::sqrt(a), std::sqrt(1.0 - a)); }

double GreatCircleDistance(double lat1, double lon1, double lat2, double lon2) {
    double a = Haversine(ToLatRad(lat1), ToLonRad(lon1), ToLatRad(lat2), ToLonRad(lon2));
    double distance = kEarthRadiusNm * ArcFromHaversine(a);
    return distance < kDegreeTolerance ? 0.0 : distance;
}

void DistanceAndCourse(double lat1, double lon1, double lat2, double lon2, float* distanceNm,
                       float* courseRad) {
    double phi1 = ToLatRad(lat1), phi2 = ToLatRad(lat2);
    double lambda1 = ToLonRad(lon1), lambda2 = ToLonRad(lon2);
    double c = ArcFromHaversine(Haversine(phi1, lambda1, phi2, lambda2));
    double distance = kEarthRadiusNm * c;
    *distanceNm = static_cast<float>(distance < kDegreeTolerance ? 0.0 : distance);

    double deltaLambda = lambda2 - lambda1;
    double course;
    // The course formula below divides by this cosine, so a start at a pole is settled first: from
    // the north pole every way is south, from the south pole north.
    if (std::cos(phi1) < kDegreeTolerance) {
        course = phi1 > 0.0 ? kPi12 : 0.0;
    } else if (std::fabs(deltaLambda) < kDegreeTolerance) {
        // Due north is reported as 2 pi, never as 0.
        course = (phi2 - phi1 <= 0.0) ? kPi12 : kTwoPi12;
    } else {
        double denominator = std::sin(c) * std::cos(phi1);
        // Antipodal points: every course leads there; north is as good as any.
        if (std::fabs(denominator) < kRadianTolerance) {
            course = 0.0;
        } else {
            // The arc cosine covers only 0..pi, so the next line picks the side: with
            // west-positive longitude a negative sine means the target lies east. The sine also
            // settles the date line: from 179 E to 179 W the difference is 358 degrees, its sine
            // is negative and the course stays easterly.
            double q = SafeAcos((std::sin(phi2) - std::sin(phi1) * std::cos(c)) / denominator);
            course = std::sin(deltaLambda) < 0.0 ? q : kTwoPi12 - q;
        }
    }
    if (course < kDegreeTolerance) course = 0.0;
    *courseRad = static_cast<float>(course);
}

void PointFromCourseDistance(double lat, double lon, double distanceNm, double courseDeg,
                             double* lat2, double* lon2) {
    double d = distanceNm * kNmToArc;
    double tc = courseDeg * kPi12 / 180.0;
    double phi1 = ToLatRad(lat), lambda1 = ToLonRad(lon);
    double phi2 = SafeAsin(std::sin(phi1) * std::cos(d) + std::cos(phi1) * std::sin(d) * std::cos(tc));
    double delta = std::atan2(std::sin(tc) * std::sin(d) * std::cos(phi1),
                              std::cos(d) - std::sin(phi1) * std::sin(phi2));
    // The change is eastward, so it is subtracted, and the sum is wrapped to -pi..pi. From 0 N 179
    // E, 120 nm on course 90 gives -179 - 2 = -181 degrees, which wraps to 179 and leaves as -179.
    double lambda2 = FloorMod(lambda1 - delta + kPi12, kTwoPi12) - kPi12;
    *lat2 = ToLatDeg(phi2);
    *lon2 = ToLonDeg(lambda2);
}

void PointFromBearingDistance(double lat, double lon, double distanceNm, double bearingDeg,
                              double* lat2, double* lon2) {
    double phi2 = 0.0, lambda2 = 0.0;
    if (RhumbPointRad(ToLatRad(lat), ToLonRad(lon), bearingDeg * kPi12 / 180.0, distanceNm * kNmToArc,
                      &phi2, &lambda2) == 0) {
        return;
    }
    *lat2 = ToLatDeg(phi2);
    *lon2 = ToLonDeg(lambda2);
}

int32_t RadialIntersection(double lat1, double lon1, double lat2, double lon2, double course1Deg,
                           double course2Deg, double* lat3, double* lon3, double* distanceNm) {
    double phi3 = 0.0, lambda3 = 0.0;
    if (RadialIntersectionRad(ToLatRad(lat1), ToLonRad(lon1), course1Deg * kPi12 / 180.0, ToLatRad(lat2),
                              ToLonRad(lon2), course2Deg * kPi12 / 180.0, &phi3, &lambda3) == 0) {
        return 0;
    }
    *lat3 = ToLatDeg(phi3);
    *lon3 = ToLonDeg(lambda3);
    float distance = 0.0f, course = 0.0f;
    // Point 2 is measured first so that distance ends up holding the range from point 1, the one
    // handed out.
    DistanceAndCourse(lat2, lon2, *lat3, *lon3, &distance, &course);
    if (distance > kRadialRangeNm) return 0;
    DistanceAndCourse(lat1, lon1, *lat3, *lon3, &distance, &course);
    if (distance > kRadialRangeNm) return 0;
    *distanceNm = distance;
    return 1;
}

double CrossTrackDistance(float courseToPointRad, float legCourseRad, double distanceNm) {
    double a = courseToPointRad, b = legCourseRad;
    // The product of two sines stays within -1..1, so no clamp is needed. A point 60 nm away, 30
    // degrees right of the leg, gives asin(0.5 * sin(1 degree)), just under 30 nm.
    return std::asin(std::sin(a - b) * std::sin(distanceNm * kPi12 / 10800.0)) * 10800.0 / kPi12;
}

double DistanceAlongRoute(const FmcRoute* route, double lat, double lon) {
    if (route == nullptr) return 0.0;
    double total = 0.0;
    double currentLat = lat, currentLon = lon;
    const RouteLeg* leg = FindNavLeg(route->legs, 1);
    for (int32_t n = 0; leg != nullptr && n < route->legCount && n < kMaxRouteLegs; ++n, leg = leg->next) {
        // A discontinuity leaves the current position alone, so the next fix is measured straight
        // from the last real one.
        if (leg->isDiscontinuity != 0) continue;
        total += GreatCircleDistance(currentLat, currentLon, leg->latitude, leg->longitude);
        currentLat = leg->latitude;
        currentLon = leg->longitude;
    }
    return total + GreatCircleDistance(currentLat, currentLon, route->destinationLatitude,
                                       route->destinationLongitude);
}

double CumulativeLegDistance(const FmcRoute* route, int32_t index, const FmcStateRecord* state) {
    if (route == nullptr) return 0.0;
    const RouteLeg* leg = FindNavLeg(route->legs, 1);
    if (leg == nullptr) return 0.0;
    // An index of 1 or less returns this value alone, which is 0 without a state record.
    double total = state != nullptr ? state->firstLegDistanceNm : 0.0;
    // An index past the route's end stops at its last leg.
    for (int32_t n = 1; n < index && n < kMaxRouteLegs && leg->next != nullptr; ++n) {
        total += leg->distance;
        leg = leg->next;
    }
    return total;
}

float HoursToHhmm(float hours) {
    double whole = 0.0;
    // Whole days drop out here: 25.5 hours leaves 1.5 and comes out as 130.
    double dayFraction = std::modf(static_cast<double>(hours) / 24.0, &whole);
    double h = dayFraction * 24.0;
    double hourPart = std::trunc(h);
    double minutes = (h - hourPart) * 60.0;
    // Minutes that would round to 60 carry into the hour: 1.995 hours is 59.7 minutes past 1 and
    // becomes 200, not 159.7.
    if (minutes >= 59.5) {
        minutes = 0.0;
        hourPart += 1.0;
    }
    return static_cast<float>(hourPart * 100.0 + minutes);
}

void DistanceAndCourseRad(double lat1, double lon1, double lat2, double lon2, double* arc,
                          double* course) {
    double c = 2.0 * SafeAsin(std::sqrt(Haversine(lat1, lon1, lat2, lon2)));
    *arc = c;
    if (c < kRadianTolerance) {
        *course = 0.0;
    } else if (std::cos(lat1) < kRadianTolerance) {
        *course = std::sin(lat1) > 0.0 ? kPi : 0.0;
    } else {
        double denominator = std::sin(c) * std::cos(lat1);
        if (std::fabs(denominator) < kRadianTolerance) {
            *course = 0.0;   // antipodal: any course; north
            return;
        }
        // Same formula as the degree form, but due north comes out as 0 here, not 2 pi.
        double q = SafeAcos((std::sin(lat2) - std::sin(lat1) * std::cos(c)) / denominator);
        *course = std::sin(lon2 - lon1) > 0.0 ? kTwoPi - q : q;
    }
}

double InitialCourseRad(double lat1, double lon1, double lat2, double lon2) {
    double arc = 0.0, course = 0.0;
    DistanceAndCourseRad(lat1, lon1, lat2, lon2, &arc, &course);
    return course;
}

int32_t PointFromCourseDistanceRad(double lat, double lon, double course, double arc, double* lat2,
                                   double* lon2) {
    double cosLat1 = std::cos(lat);
    // The cosine of pi / 2 in doubles is about 6e-17, not 0, so a pole is recognised by tolerance.
    if (std::fabs(cosLat1) < kRadianTolerance) return 0;
    double phi2 = SafeAsin(std::sin(lat) * std::cos(arc) + cosLat1 * std::sin(arc) * std::cos(course));
    *lat2 = phi2;
    double cosLat2 = std::cos(phi2);
    if (std::fabs(cosLat2) < kRadianTolerance) {
        *lon2 = lon;   // at a pole every longitude is the same point
        return 1;
    }
    // The arguments are the sine and cosine of the longitude change, so atan2 finds the right
    // quadrant even for a track over a pole, where the change is pi.
    double delta = std::atan2(std::sin(course) * std::sin(arc) / cosLat2,
                              (std::cos(arc) - std::sin(lat) * std::sin(phi2)) / (cosLat1 * cosLat2));
    *lon2 = FloorMod(lon - delta + kPi, kTwoPi) - kPi;
    return 1;
}

// Grows without limit towards the poles, so RhumbPointRad turns polar latitudes away before
// calling it.
static double MercatorLatitude(double phi) { return std::log((1.0 + std::sin(phi)) / std::cos(phi)); }

int32_t RhumbPointRad(double lat, double lon, double course, double arc, double* lat2, double* lon2) {
    if (std::cos(lat) < kRadianTolerance) return 0;
    double phi2 = lat + arc * std::cos(course);
    // A rhumb line ends at the pole it spirals into; beyond it there is no point.
    if (std::fabs(phi2) >= kPi / 2.0 - kRadianToleranceRoot) {
        *lat2 = phi2 > 0.0 ? kPi / 2.0 : -kPi / 2.0;
        *lon2 = lon;
        return 1;
    }
    double deltaLambda;
    // Near due east or west the tangent explodes while the Mercator difference vanishes, so the
    // arc is divided by the parallel's shrinkage instead: 30 nm east at 60 N is one degree of
    // longitude.
    if (std::fabs(std::cos(course)) <= kRadianToleranceRoot) {
        deltaLambda = arc * std::sin(course) / std::cos(lat);
    } else {
        deltaLambda = std::tan(course) * (MercatorLatitude(phi2) - MercatorLatitude(lat));
    }
    *lat2 = phi2;
    *lon2 = FloorMod(lon - deltaLambda + kPi, kTwoPi) - kPi;
    return 1;
}

int32_t RadialIntersectionRad(double lat1, double lon1, double course13, double lat2, double lon2,
                              double course23, double* lat3, double* lon3) {
    double d12 = 0.0, course12 = 0.0, d21 = 0.0, course21 = 0.0;
    // Both directions are needed: on a great circle the course back is in general not the
    // reciprocal of the course out.
    DistanceAndCourseRad(lat1, lon1, lat2, lon2, &d12, &course12);
    DistanceAndCourseRad(lat2, lon2, lat1, lon1, &d21, &course21);
    double angle1 = std::fabs(FloorMod(course13 - course12 + kPi, kTwoPi) - kPi);
    double angle2 = std::fabs(FloorMod(course21 - course23 + kPi, kTwoPi) - kPi);
    if (std::sin(angle1) * std::sin(angle2) <= kRadianToleranceRoot) return 0;
    // Two angles and the side between them give the third angle, and the three angles then give
    // the side from point 1. From 0 N 0 E and 0 N 90 E, both radials due north, each angle and d13
    // come out at 90 degrees: the crossing is the pole.
    double angle3 = SafeAcos(std::sin(angle1) * std::sin(angle2) * std::cos(d12) -
                             std::cos(angle1) * std::cos(angle2));
    double denominator = std::sin(angle1) * std::sin(angle3);
    // The same point twice: the triangle has no third corner.
    if (denominator <= kRadianToleranceRoot) return 0;
    double d13 = SafeAcos((std::cos(angle2) + std::cos(angle1) * std::cos(angle3)) / denominator);
    double phi3 = 0.0, lambda3 = 0.0;
    if (PointFromCourseDistanceRad(lat1, lon1, course13, d13, &phi3, &lambda3) == 0) return 0;
    *lat3 = phi3;
    *lon3 = lambda3;
    return 1;
}
