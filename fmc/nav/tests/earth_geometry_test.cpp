/*
 * Checks spherical-earth navigation: great-circle distances and courses, points projected along a
 * great circle or rhumb line, radial crossings, cross-track distance, route sums and the
 * conversion of hours to hhmm. Positions go in as degrees and distances as nautical miles, except
 * for the all-radian DistanceAndCourseRad; DistanceAndCourse returns its course in radians while
 * the projection functions take degrees, so kDeg converts between them. One table of city pairs
 * serves both the comparison with reference values and the round trip from course and distance
 * back to a point. Each test builds its own inputs, so their order does not matter.
 */
#include "fmc/nav/earth_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "route_fixture.h"

namespace {

// Radians per degree: multiply degrees by it, divide radians by it.
constexpr double kDeg = 3.14159265359 / 180.0;

// Latitudes are positive north and longitudes positive east, in degrees.
struct CityPair {
    const char* name;
    double lat1, lon1, lat2, lon2;
    double distanceNm;   // on a sphere of 3438 nm, by the Vincenty form of the central angle
    double courseDeg;    // initial true course, atan2 form
};

// Airport reference points; the expected values come from an independent
// computation (a different central-angle formula and the atan2 course form).
const CityPair kCityPairs[] = {
    {"Seattle-New York", 47.4490, -122.3093, 40.6398, -73.7789, 2097.3692, 82.9562},
    {"London-New York", 51.4706, -0.4619, 40.6398, -73.7789, 2989.3746, 287.9370},
    {"Tokyo-San Francisco across the date line", 35.7647, 140.3864, 37.6189, -122.3750, 4439.8412, 54.8328},
    {"Sydney-Auckland", -33.9461, 151.1772, -37.0082, 174.7917, 1165.3566, 105.8400},
    {"Sao Paulo-Johannesburg", -23.4356, -46.4731, -26.1392, 28.2460, 4014.4503, 109.7026},
    {"Seattle-Anchorage", 47.4490, -122.3093, 61.1743, -149.9963, 1254.9887, 321.1301},
};

TEST(EarthGeometry, CityPairDistancesAndCoursesMatchAnIndependentComputation) {
    for (const CityPair& pair : kCityPairs) {
        SCOPED_TRACE(pair.name);
        // The double form differs from the reference only by pi to twelve digits.
        EXPECT_NEAR(GreatCircleDistance(pair.lat1, pair.lon1, pair.lat2, pair.lon2), pair.distanceNm, 1e-3);
        float distance = 0.0f, course = 0.0f;
        DistanceAndCourse(pair.lat1, pair.lon1, pair.lat2, pair.lon2, &distance, &course);
        // The outputs are single precision: about 1e-7 relative.
        EXPECT_NEAR(distance, pair.distanceNm, pair.distanceNm * 2e-7 + 1e-3);
        // A float near 5.6 rad (321 degrees) is good to about 1.4e-5 degrees, well inside this
        // tolerance.
        EXPECT_NEAR(course / kDeg, pair.courseDeg, 1e-4);
    }
}

TEST(EarthGeometry, DistanceOfAPointWithItselfIsExactlyZeroAndADegreeIsSixtyMiles) {
    EXPECT_EQ(GreatCircleDistance(45.0, 10.0, 45.0, 10.0), 0.0);
    // One degree of a 3438 nm sphere is 60.004 nm, so a plain 60 nm per degree would fail here.
    EXPECT_NEAR(GreatCircleDistance(45.0, 10.0, 46.0, 10.0), 3438.0 * 3.14159265359 / 180.0, 1e-9);
    EXPECT_NEAR(GreatCircleDistance(45.0, 10.0, 46.0, 10.0), 60.004, 1e-3);
}

TEST(EarthGeometry, CoursesOnOneMeridianAndFromAPoleTakeTheirFixedValues) {
    struct Case {
        double lat1, lon1, lat2, lon2;
        float course;
    };
    // The literals are the floats nearest pi and 2 pi and are compared exactly, so a due-north
    // course of 0 fails even though it is the same direction.
    const Case cases[] = {
        {10.0, 20.0, 11.0, 20.0, 6.2831855f},   // due north is 2 pi
        {11.0, 20.0, 10.0, 20.0, 3.1415927f},
        {10.0, 20.0, 10.0, 20.0, 3.1415927f},   // identical points
        {90.0, 0.0, 10.0, 20.0, 3.1415927f},    // from the north pole
        {90.0, 0.0, -40.0, -120.0, 3.1415927f},
    };
    for (const Case& c : cases) {
        // Neither start value is a possible result, so an output left unwritten shows up.
        float distance = -1.0f, course = -1.0f;
        DistanceAndCourse(c.lat1, c.lon1, c.lat2, c.lon2, &distance, &course);
        EXPECT_EQ(course, c.course) << c.lat1 << "," << c.lon1 << " -> " << c.lat2 << "," << c.lon2;
    }
    float distance = -1.0f, course = -1.0f;
    DistanceAndCourse(10.0, 20.0, 10.0, 20.0, &distance, &course);
    EXPECT_EQ(distance, 0.0f);
}

TEST(EarthGeometry, AntipodalPointsGiveHalfTheEarthAndAFiniteCourse) {
    float distance = 0.0f, course = 0.0f;
    // The antipode of (10, 20) is (-10, -160), half a circumference or about 10801 nm away. Every
    // great circle from the first point leads there, so no course is the right one and only a
    // finite value is required.
    DistanceAndCourse(10.0, 20.0, -10.0, -160.0, &distance, &course);
    EXPECT_NEAR(distance, 3438.0 * 3.14159265359, 1e-2);
    EXPECT_TRUE(std::isfinite(course));
    double arc = 0.0, courseRad = 0.0;
    DistanceAndCourseRad(0.3, 0.2, -0.3, 0.2 - 3.141592653589793, &arc, &courseRad);
    EXPECT_NEAR(arc, 3.141592653589793, 1e-7);
    EXPECT_TRUE(std::isfinite(courseRad));
}

TEST(EarthGeometry, GreatCirclePointAcrossTheDateLineHasAWesternLongitude) {
    double lat = 0.0, lon = 0.0;
    // 120 nm due east is 2 degrees of arc, or about 2.031 degrees of longitude at this latitude:
    // 181.031, which must come back as -178.969. The latitude drops slightly because a great
    // circle starting due east bends towards the equator.
    PointFromCourseDistance(10.0, 179.0, 120.0, 90.0, &lat, &lon);
    EXPECT_NEAR(lat, 9.9938, 1e-4);
    EXPECT_NEAR(lon, -178.9692, 1e-4);
}

TEST(EarthGeometry, GreatCirclePointRoundTripsThroughDistanceAndCourse) {
    for (const CityPair& pair : kCityPairs) {
        float distance = 0.0f, course = 0.0f;
        DistanceAndCourse(pair.lat1, pair.lon1, pair.lat2, pair.lon2, &distance, &course);
        double lat = 0.0, lon = 0.0;
        PointFromCourseDistance(pair.lat1, pair.lon1, distance, course / kDeg, &lat, &lon);
        // Miles go in with 10800 / pi but came out with 3438: 7.4e-5 relative
        // (up to 0.33 nm here), plus the single-precision distance and course.
        double missNm = GreatCircleDistance(lat, lon, pair.lat2, pair.lon2);
        // The expected miss is the overshoot itself, about 0.15 nm for Seattle-New York, not zero.
        // Giving both functions the same radius would therefore fail this check.
        EXPECT_NEAR(missNm, distance * (3438.0 / (10800.0 / 3.14159265359) - 1.0), 0.02) << pair.name;
    }
}

TEST(EarthGeometry, RhumbLineEastKeepsTheLatitudeAndNorthKeepsTheLongitude) {
    double lat = 0.0, lon = 0.0;
    PointFromBearingDistance(50.0, 8.0, 120.0, 90.0, &lat, &lon);
    EXPECT_NEAR(lat, 50.0, 1e-12);
    // The rhumb line counts 60 nm per degree: 2 degrees of arc divided by cos 50 is 3.111 degrees
    // of longitude.
    EXPECT_NEAR(lon, 8.0 + (120.0 / 60.0) / std::cos(50.0 * kDeg), 1e-9);
    PointFromBearingDistance(50.0, 8.0, 120.0, 0.0, &lat, &lon);
    EXPECT_NEAR(lat, 52.0, 1e-9);
    EXPECT_NEAR(lon, 8.0, 1e-12);
}

TEST(EarthGeometry, RhumbLineFromAPoleWritesNothingAndPastAPoleStopsAtIt) {
    double lat = 123.0, lon = 456.0;
    // The odd start values prove that the outputs stay untouched, so a caller starting at a pole
    // keeps whatever it had there.
    PointFromBearingDistance(90.0, 0.0, 60.0, 180.0, &lat, &lon);
    EXPECT_EQ(lat, 123.0);
    EXPECT_EQ(lon, 456.0);
    // 600 nm is 10 degrees, which would give latitude 99; it is held at 90.
    PointFromBearingDistance(89.0, 30.0, 600.0, 0.0, &lat, &lon);
    EXPECT_NEAR(lat, 90.0, 1e-9);
    EXPECT_TRUE(std::isfinite(lon));
}

TEST(EarthGeometry, RadialIntersectionFindsTheCrossingAndItsDistance) {
    // From (0,0) course 045 and from (0,2) course 315: they meet near (1,1).
    double lat = 0.0, lon = 0.0, distance = 0.0;
    ASSERT_EQ(RadialIntersection(0.0, 0.0, 0.0, 2.0, 45.0, 315.0, &lat, &lon, &distance), 1);
    EXPECT_NEAR(lat, 1.0, 1e-3);
    EXPECT_NEAR(lon, 1.0, 1e-9);
    // The distance is measured from the first station, about 84.9 nm here.
    EXPECT_NEAR(distance, GreatCircleDistance(0.0, 0.0, lat, lon), 1e-3);
}

TEST(EarthGeometry, RadialIntersectionRefusesParallelAndDistantCrossings) {
    // 77 marks outputs that were not written. The two refusals differ: the first leaves the
    // position alone, while the second overwrites it with a crossing near 26.6 degrees north, so
    // callers must test the return value before using it.
    double lat = 77.0, lon = 77.0, distance = 77.0;
    // Both along the equator: one great circle, no single crossing.
    EXPECT_EQ(RadialIntersection(0.0, 0.0, 0.0, 2.0, 90.0, 90.0, &lat, &lon, &distance), 0);
    EXPECT_EQ(lat, 77.0);
    EXPECT_EQ(lon, 77.0);
    // Nearly parallel radials meet far away: refused, but the crossing is written.
    EXPECT_EQ(RadialIntersection(0.0, 0.0, 0.0, 2.0, 2.0, 358.0, &lat, &lon, &distance), 0);
    // Both great circles are inclined 88 degrees: tan(lat) = tan(88) sin(1).
    EXPECT_NEAR(lat, std::atan(std::tan(88.0 * kDeg) * std::sin(1.0 * kDeg)) / kDeg, 1e-6);
    EXPECT_EQ(distance, 77.0);
}

TEST(EarthGeometry, TwoRadialsOfOneStationMeetAtTheStation) {
    double lat = 0.0, lon = 0.0, distance = -1.0;
    // Both great circles also cross at the antipode (-3, -177); the station itself has to be
    // chosen.
    ASSERT_EQ(RadialIntersection(3.0, 3.0, 3.0, 3.0, 10.0, 100.0, &lat, &lon, &distance), 1);
    EXPECT_NEAR(lat, 3.0, 1e-6);
    EXPECT_NEAR(lon, 3.0, 1e-6);
    EXPECT_NEAR(distance, 0.0, 1e-3);
}

TEST(EarthGeometry, CrossTrackDistanceIsPositiveRightOfTheLeg) {
    float legCourse = static_cast<float>(90.0 * kDeg);
    // A bearing 10 degrees clockwise of the leg course at 20 nm lies about 3.5 nm to the right.
    // Both angles are in radians.
    EXPECT_GT(CrossTrackDistance(static_cast<float>(100.0 * kDeg), legCourse, 20.0), 0.0);
    EXPECT_LT(CrossTrackDistance(static_cast<float>(80.0 * kDeg), legCourse, 20.0), 0.0);
    EXPECT_EQ(CrossTrackDistance(legCourse, legCourse, 20.0), 0.0);
    EXPECT_NEAR(CrossTrackDistance(static_cast<float>(180.0 * kDeg), legCourse, 10.0), 10.0, 1e-3);
}

TEST(EarthGeometry, HoursBecomeHhmmWithMinutesRoundedUpAtFiftyNineAndAHalf) {
    struct Case {
        float hours, hhmm;
    };
    // 25.25 h wraps past midnight to 0115, but 23.995 h has 59.7 minutes and rounds up to 2400
    // without wrapping to 0. Below 59.5 the minutes keep their fraction, as in 130.6.
    const Case cases[] = {{25.25f, 115.0f}, {0.9995f, 100.0f}, {23.995f, 2400.0f},
                          {1.5f, 130.0f},   {1.51f, 130.6f},   {0.0f, 0.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(HoursToHhmm(c.hours), c.hhmm) << c.hours;
}

TEST(EarthGeometry, DistanceAlongRouteSkipsDiscontinuitiesAndEndsAtTheDestination) {
    RouteFixture f;
    f.Add("A", 47.0, -122.0);
    // Its position (0, 0) would add thousands of miles if counted; the sum must run straight from
    // A to B.
    f.Add("DISCO", 0.0, 0.0).isDiscontinuity = 1;
    f.Add("B", 48.0, -122.0);
    f.route.destinationLatitude = 49.0;
    f.route.destinationLongitude = -122.0;
    double expected = GreatCircleDistance(46.0, -122.0, 47.0, -122.0) + GreatCircleDistance(47.0, -122.0, 48.0, -122.0) +
                      GreatCircleDistance(48.0, -122.0, 49.0, -122.0);
    EXPECT_NEAR(DistanceAlongRoute(&f.route, 46.0, -122.0), expected, 1e-9);

    // With no usable leg, the result is the direct distance from the position to the destination.
    RouteFixture onlyGaps;
    onlyGaps.Add("DISCO", 10.0, 10.0).isDiscontinuity = 1;
    onlyGaps.route.destinationLatitude = 49.0;
    onlyGaps.route.destinationLongitude = -122.0;
    EXPECT_NEAR(DistanceAlongRoute(&onlyGaps.route, 46.0, -122.0), GreatCircleDistance(46.0, -122.0, 49.0, -122.0), 1e-9);
}

TEST(EarthGeometry, CumulativeLegDistanceAddsLegsToTheDistanceToGo) {
    RouteFixture f;
    f.Add("A", 47.0, -122.0).distance = 10.0f;
    f.Add("B", 48.0, -122.0).distance = 20.0f;
    f.Add("C", 49.0, -122.0).distance = 30.0f;
    FmcStateRecord state{};
    state.firstLegDistanceNm = 5.0f;
    EXPECT_EQ(CumulativeLegDistance(&f.route, 1, &state), 5.0);
    // A leg's distance leads to the next leg: 5 to go to A, then 10 from A and 20 from B. C's own
    // 30 is never added.
    EXPECT_EQ(CumulativeLegDistance(&f.route, 3, &state), 35.0);
    // Past the last leg the sum stops there rather than reading beyond the chain.
    EXPECT_EQ(CumulativeLegDistance(&f.route, 9, &state), 35.0);
    RouteFixture empty;
    // Without legs the 5 nm to go in the state is ignored too.
    EXPECT_EQ(CumulativeLegDistance(&empty.route, 2, &state), 0.0);
}

}  // namespace
