#include "fmc/nav/sphere_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fmc/nav/earth_geometry.h"
#include "route_fixture.h"

namespace {

// Radian-form position of a degree position (longitude west positive).
double LatR(double deg) { return deg * kRadiansPerDegreeTwelveDigits; }
double LonR(double deg) { return -deg * kRadiansPerDegreeTwelveDigits; }

TEST(SphereGeometry, VectorOfThePoleAndOfNothingIsTheNorthPole) {
    const double up[3] = {0.0, 0.0, 1.0}, zero[3] = {0.0, 0.0, 0.0}, down[3] = {0.0, 0.0, -2.0};
    double lat = -1.0, lon = -1.0;
    VectorToLatLon(up, &lat, &lon);
    EXPECT_EQ(lat, 1.5707963267948966);
    EXPECT_EQ(lon, 0.0);
    VectorToLatLon(zero, &lat, &lon);
    EXPECT_EQ(lat, 1.5707963267948966);
    VectorToLatLon(down, &lat, &lon);
    EXPECT_EQ(lat, -1.5707963267948966);
}

TEST(SphereGeometry, VectorsRoundTripToPositions) {
    double v[3], lat, lon;
    LatLonToVector(LatR(47.5), LonR(-122.3), v);
    VectorToLatLon(v, &lat, &lon);
    EXPECT_NEAR(lat, LatR(47.5), 1e-15);
    EXPECT_NEAR(lon, LonR(-122.3), 1e-15);
}

TEST(SphereGeometry, PointOnArcTellsTheArcItsGreatCircleAndElsewhere) {
    double a[3], b[3];
    auto reset = [&] {
        LatLonToVector(0.0, LonR(0.0), a);
        LatLonToVector(0.0, LonR(10.0), b);
    };
    struct Case {
        double lat, lon;
        int32_t expected;
    };
    const Case cases[] = {{0.0, 0.0, 1},      // a itself
                          {0.0, 10.0, 1},     // b itself
                          {0.0, 5.0, 1},      // between
                          {0.0, 180.0, -1},   // antipode of a
                          {0.0, 20.0, -1},    // beyond b
                          {5.0, 5.0, 0}};     // off the great circle
    for (const Case& c : cases) {
        reset();
        double v[3];
        LatLonToVector(LatR(c.lat), LonR(c.lon), v);
        EXPECT_EQ(PointOnArc(a, b, v), c.expected) << c.lat << "," << c.lon;
    }
    reset();
    double zero[3] = {0.0, 0.0, 0.0};
    EXPECT_EQ(PointOnArc(a, b, zero), 0);
}

TEST(SphereGeometry, CrossingArcsGiveTheirCrossing) {
    double lat = 0.0, lon = 0.0;
    // A meridian arc and an equator arc cross at 0N 0E.
    ASSERT_EQ(GreatCircleIntersection(LatR(-1), LonR(0), LatR(1), LonR(0), LatR(0), LonR(-1), LatR(0), LonR(1),
                                      &lat, &lon),
              1);
    EXPECT_NEAR(lat, 0.0, 1e-12);
    EXPECT_NEAR(lon, 0.0, 1e-12);
}

TEST(SphereGeometry, ArcsWhoseCirclesCrossElsewhereGiveTheCrossingNearerTheFirstStart) {
    double lat = 9.0, lon = 9.0;
    // Meridian 0 from 2N to 3N, and the equator from 5E to 6E: the great circles
    // meet at 0N 0E and at 0N 180E; the first is nearer 2N 0E.
    EXPECT_EQ(GreatCircleIntersection(LatR(2), LonR(0), LatR(3), LonR(0), LatR(0), LonR(5), LatR(0), LonR(6), &lat,
                                      &lon),
              0);
    EXPECT_NEAR(lat, 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(lon), 0.0, 1e-12);
}

TEST(SphereGeometry, ArcsOnOneGreatCircleGiveTheNorthPoleAndNoCrossing) {
    double lat = 9.0, lon = 9.0;
    EXPECT_EQ(GreatCircleIntersection(0.0, LonR(0), 0.0, LonR(10), 0.0, LonR(20), 0.0, LonR(30), &lat, &lon), 0);
    EXPECT_EQ(lat, 1.5707963267948966);
    EXPECT_EQ(lon, 0.0);
}

TEST(SphereGeometry, AnArcWithBothEndsOnOnePointHasNoCrossing) {
    double lat = 9.0, lon = 9.0;
    EXPECT_EQ(GreatCircleIntersection(LatR(1), LonR(1), LatR(1), LonR(1), LatR(0), LonR(-1), LatR(0), LonR(1), &lat,
                                      &lon),
              0);
    EXPECT_EQ(lat, 9.0);
    EXPECT_EQ(lon, 9.0);
}

TEST(SphereGeometry, NearestPointIsTheFootOfThePerpendicular) {
    double lat = 0.0, lon = 0.0;
    // Onto the equator from 10N 3E: 0N 3E.
    ASSERT_EQ(NearestPointOnGreatCircle(0.0, LonR(0), 0.0, LonR(10), LatR(10), LonR(3), &lat, &lon), 1);
    EXPECT_NEAR(lat, 0.0, 1e-12);
    EXPECT_NEAR(lon, LonR(3), 1e-12);
    // The pole of the equator has no foot.
    EXPECT_EQ(NearestPointOnGreatCircle(0.0, LonR(0), 0.0, LonR(10), LatR(90), 0.0, &lat, &lon), 0);
}

TEST(SphereGeometry, CircleAboutAPointOnTheGreatCircleCrossesItOnBothSides) {
    double latA, lonA, latB, lonB;
    double r = 30.0 * kNmToArc;
    ASSERT_EQ(GreatCircleCircleIntersections(0.0, LonR(0), 0.0, LonR(10), 0.0, LonR(5), r, &latA, &lonA, &latB, &lonB),
              2);
    EXPECT_NEAR(latA, 0.0, 1e-12);
    EXPECT_NEAR(latB, 0.0, 1e-12);
    // A westward of the centre (a larger west-positive longitude), B eastward.
    EXPECT_NEAR(lonA, LonR(5) + r, 1e-12);
    EXPECT_NEAR(lonB, LonR(5) - r, 1e-12);
}

TEST(SphereGeometry, TouchingCircleGivesOneCrossingTwiceAndAFarCircleNone) {
    double latA, lonA, latB, lonB;
    double d = 1.0 * kRadiansPerDegreeTwelveDigits;   // the centre 1 degree north of the equator
    ASSERT_EQ(GreatCircleCircleIntersections(0.0, LonR(0), 0.0, LonR(10), d, LonR(5), d, &latA, &lonA, &latB, &lonB), 1);
    EXPECT_EQ(latA, latB);
    EXPECT_EQ(lonA, lonB);
    EXPECT_NEAR(latA, 0.0, 1e-12);
    EXPECT_EQ(GreatCircleCircleIntersections(0.0, LonR(0), 0.0, LonR(10), d, LonR(5), d / 2, &latA, &lonA, &latB,
                                             &lonB),
              0);
}

TEST(SphereGeometry, LegCircleCrossingNeedsTheLegToReachTheCircle) {
    double lat = 9.0, lon = 9.0;
    // Both ends inside a 100 nm circle.
    EXPECT_EQ(LegCircleCrossing(0.0, 0.0, 0.0, 1.0, 0.0, 0.5, 100.0, &lat, &lon), 0);
    // Both ends outside, the middle outside too.
    EXPECT_EQ(LegCircleCrossing(0.0, 0.0, 0.0, 1.0, 5.0, 0.5, 60.0, &lat, &lon), 0);
    // Both ends outside and the middle inside: the crossing nearer the leg's course.
    EXPECT_EQ(LegCircleCrossing(0.0, 0.0, 0.0, 4.0, 0.0, 2.0, 60.0, &lat, &lon), 1);
    EXPECT_NEAR(lon, 1.0, 1e-3);
}

TEST(SphereGeometry, LegCircleCrossingFromInsideIsTheOneAhead) {
    double lat = 9.0, lon = 9.0;
    // From the centre of a 60 nm circle eastward: the crossing about 1 degree east,
    // not the one 1 degree west behind the start.
    ASSERT_EQ(LegCircleCrossing(0.0, 0.0, 0.0, 3.0, 0.0, 0.0, 60.0, &lat, &lon), 1);
    EXPECT_NEAR(lat, 0.0, 1e-9);
    // 60 nm goes in as an arc of exactly one degree.
    EXPECT_NEAR(lon, 1.0, 1e-9);
    EXPECT_GT(lon, 0.0);
}

// The crossing is chosen by the raw difference
// of the courses, not wrapped across north. A leg whose course rounds to 0 (a hair
// east of north) sees the crossing ahead at 2 pi (due north) and so takes the one
// behind its start.
TEST(SphereGeometry, CrossingChoiceComparesCoursesUnwrappedAcrossNorth) {
    double lat = 9.0, lon = 9.0;
    float distance = 0.0f, legCourse = 1.0f;
    DistanceAndCourse(-50.0, 0.0, 50.0, 6.3e-5, &distance, &legCourse);
    ASSERT_EQ(legCourse, 0.0f);
    ASSERT_EQ(LegCircleCrossing(-50.0, 0.0, 50.0, 6.3e-5, -49.5, 0.0, 60.0, &lat, &lon), 1);
    EXPECT_NEAR(lat, -50.5, 1e-6);   // behind the start; the one ahead is at 48.5S
    // The same leg a little further east of north takes the crossing ahead.
    ASSERT_EQ(LegCircleCrossing(-50.0, 0.0, 50.0, 0.01, -49.5, 0.0, 60.0, &lat, &lon), 1);
    EXPECT_NEAR(lat, -48.5, 1e-3);
}

TEST(SphereGeometry, GreatCircleCircleCrossingsGiveTheCrossingAlongTheLegFirst) {
    double latA, lonA, latB, lonB;
    ASSERT_EQ(GreatCircleCircleCrossings(0.0, 0.0, 0.0, 3.0, 0.0, 0.0, 60.0, &latA, &lonA, &latB, &lonB), 1);
    EXPECT_GT(lonA, 0.0);
    EXPECT_LT(lonB, 0.0);
    EXPECT_EQ(GreatCircleCircleCrossings(0.0, 0.0, 0.0, 3.0, 5.0, 0.0, 60.0, &latA, &lonA, &latB, &lonB), 0);
}

// The route-offset fixture: a start point and legs heading east, then turning.
struct OffsetRoute : RouteFixture {
    OffsetRoute(double turnDeg, int32_t offsetNm) {
        route.lateralOffset = offsetNm;
        route.startLatitude = 0.0;
        route.startLongitude = -1.0;
        Add("A", 0.0, 0.0);
        double lat = 0.0, lon = 0.0;
        PointFromCourseDistance(0.0, 0.0, 60.0, 90.0 + turnDeg, &lat, &lon);
        Add("B", lat, lon);
        PointFromCourseDistance(lat, lon, 60.0, 90.0 + turnDeg, &lat, &lon);
        Add("C", lat, lon);
    }
};

TEST(SphereGeometry, ZeroOffsetPutsEveryOffsetPointOnItsFix) {
    OffsetRoute f(30.0, 0);
    ComputeRouteLegGeometry(&f.route);
    EXPECT_NEAR(f[0].offsetLatitude, 0.0, 1e-12);
    EXPECT_NEAR(f[0].offsetLongitude, 0.0, 1e-12);
    EXPECT_NEAR(f[1].offsetLatitude, f[1].latitude, 1e-12);
    EXPECT_EQ(f[2].offsetLatitude, kNoPosition);   // the last leg keeps no offset point
    EXPECT_NEAR(f.route.offsetStartLatitude, 0.0, 1e-12);
}

TEST(SphereGeometry, LeftOffsetOnARightTurnLiesOnTheBisectorAtTheOffsetOverCosHalfTheTurn) {
    OffsetRoute f(60.0, 10);
    ComputeRouteLegGeometry(&f.route);
    double distance = GreatCircleDistance(0.0, 0.0, f[0].offsetLatitude, f[0].offsetLongitude);
    EXPECT_NEAR(distance, 10.0 / std::cos(30.0 * kRadiansPerDegreeTwelveDigits) * 3438.0 / (10800.0 / kPiTwelveDigits), 1e-3);
    EXPECT_NEAR(distance, 11.55, 0.01);
    float d = 0.0f, course = 0.0f;
    DistanceAndCourse(0.0, 0.0, f[0].offsetLatitude, f[0].offsetLongitude, &d, &course);
    // Inbound 090, outbound 150: the left bisector points to 030.
    EXPECT_NEAR(course / kRadiansPerDegreeTwelveDigits, 30.0, 0.01);
    // The start point lies 10 nm left (north) of the first leg.
    EXPECT_NEAR(f.route.offsetStartLatitude, 10.0 / 60.0 * 3438.0 / (10800.0 / kPiTwelveDigits), 1e-4);
}

TEST(SphereGeometry, RightOffsetOnALeftTurnLiesOnTheRightBisector) {
    OffsetRoute f(-60.0, -10);
    ComputeRouteLegGeometry(&f.route);
    float d = 0.0f, course = 0.0f;
    DistanceAndCourse(0.0, 0.0, f[0].offsetLatitude, f[0].offsetLongitude, &d, &course);
    EXPECT_NEAR(d, 11.55, 0.01);
    // Inbound 090, outbound 030: the right bisector points to 150.
    EXPECT_NEAR(course / kRadiansPerDegreeTwelveDigits, 150.0, 0.01);
}

TEST(SphereGeometry, TurnOfMoreThanNinetyDegreesEndsTheOffsetPath) {
    OffsetRoute f(100.0, 10);
    ComputeRouteLegGeometry(&f.route);
    EXPECT_EQ(f[0].offsetLatitude, kNoPosition);
    EXPECT_EQ(f[1].offsetLatitude, kNoPosition);
    EXPECT_NE(f.route.offsetStartLatitude, kNoPosition);
}

TEST(SphereGeometry, SmallTurnAcrossNorthKeepsTheOffsetPath) {
    // Inbound 350, outbound 010: a 20 degree turn, not one of 340 degrees.
    RouteFixture f;
    f.route.lateralOffset = 5;
    f.route.startLatitude = -1.0;
    f.route.startLongitude = 0.1763;
    f.Add("A", 0.0, 0.0);
    f.Add("B", 1.0, 0.1763);
    f.Add("C", 2.0, 0.0);
    ComputeRouteLegGeometry(&f.route);
    ASSERT_NE(f[0].offsetLatitude, kNoPosition);
    double distance = GreatCircleDistance(f[0].latitude, f[0].longitude, f[0].offsetLatitude, f[0].offsetLongitude);
    EXPECT_NEAR(distance, 5.0 / std::cos(10.0 * kRadiansPerDegreeTwelveDigits), 0.01);
}

TEST(SphereGeometry, OffsetPathStopsAtADiscontinuityAStarOrAHold) {
    for (int which = 0; which < 3; ++which) {
        OffsetRoute f(20.0, 10);
        if (which == 0) f[1].isDiscontinuity = 1;
        if (which == 1) f[1].kind = LEG_STAR;
        if (which == 2) f[1].hasHold = 1;
        ComputeRouteLegGeometry(&f.route);
        EXPECT_EQ(f[0].offsetLatitude, kNoPosition) << which;
    }
}

TEST(SphereGeometry, RouteWithOneLegGetsNoOffsetStart) {
    RouteFixture f;
    f.route.lateralOffset = 10;
    f.route.startLatitude = 0.0;
    f.route.startLongitude = -1.0;
    f.Add("A", 0.0, 0.0);
    ComputeRouteLegGeometry(&f.route);
    EXPECT_EQ(f.route.offsetStartLatitude, kNoPosition);
    EXPECT_EQ(f[0].offsetLatitude, kNoPosition);
}

}  // namespace
