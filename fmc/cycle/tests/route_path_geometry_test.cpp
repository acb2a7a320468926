// The route path geometry on small routes near Seattle: FIX INFO crossings of
// radials and distance circles with the time and altitude predicted there, the
// abeam point within its 75 nm, segments at discontinuities skipped; the
// procedure legs placed by course and condition, and their names.
#include "fmc/cycle/route_path_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/magnetic_model.h"
#include "fmc/nav/tests/route_fixture.h"

namespace {


// A route due north along 122 W: start point at 47 N, legs at 47.5, 48, 48.5 and 49 N.
struct NorthRoute : RouteFixture {
    NorthRoute() {
        route.startLatitude = 47.0;
        route.startLongitude = -122.0;
        for (double lat : {47.5, 48.0, 48.5, 49.0}) {
            char ident[8];
            std::snprintf(ident, sizeof(ident), "N%02d", static_cast<int>(lat * 10) % 100);
            Add(ident, lat, -122.0);
        }
        ComputeCourses();
    }
};

FmcStateRecord StateFlying(int32_t routeState) {
    FmcStateRecord s{};
    s.routeState = routeState;
    s.fmcLatitude = 47.0;
    s.fmcLongitude = -122.0;
    s.timeHours = 10.0;
    s.roundedToken4a = 3000;
    s.firstLegDistanceNm = 30.0f;
    return s;
}

FixInfoRecord FixAt(double lat, double lon) {
    FixInfoRecord fix{};
    fix.fixLeg.latitude = lat;
    fix.fixLeg.longitude = lon;
    fix.active = 1;
    fix.abeam.crossingLatitude = fix.abeam.crossingLongitude = kNoCrossing;
    return fix;
}

// The magnetic radial whose true bearing from the fix is trueDeg.
int32_t MagneticRadial(const FixInfoRecord& fix, double trueDeg) {
    double r = trueDeg - StandardMagneticVariationDeg(fix.fixLeg.latitude, fix.fixLeg.longitude);
    if (r < 0.0) r += 360.0;
    return static_cast<int32_t>(std::lround(r)) % 360;
}

TEST(InterpolatePrediction, AlongTheSegmentAndBeyondItsEnd) {
    float time = 0.0f, altitude = 0.0f;
    InterpolatePrediction(10.0f, 5000, 11.0f, 15000, 25.0f, 100.0f, &time, &altitude);
    EXPECT_FLOAT_EQ(time, 10.25f);
    EXPECT_FLOAT_EQ(altitude, 7500.0f);
    InterpolatePrediction(10.0f, 5000, 11.0f, 15000, 140.0f, 100.0f, &time, &altitude);
    EXPECT_EQ(time, 11.0f);
    EXPECT_EQ(altitude, 15000.0f);
    // A segment of no length gives its end values, not a division by zero.
    InterpolatePrediction(10.0f, 5000, 11.0f, 15000, 0.0f, 0.0f, &time, &altitude);
    EXPECT_EQ(time, 11.0f);
    EXPECT_EQ(altitude, 15000.0f);
}

TEST(FixCrossing, ARadialAndACircleCrossTheRouteWithTheirPredictions) {
    NorthRoute r;
    r[0].predictedEta = 10.2f;
    r[0].altitude = 8000;
    r[1].predictedEta = 10.4f;
    r[1].altitude = 14000;
    r[2].predictedEta = 10.6f;
    r[2].altitude = 20000;
    FmcStateRecord s = StateFlying(ROUTE_STATE_RTE1_ACTIVE);
    s.flightPhase = FLIGHT_PHASE_CLIMB;
    // 40 nm east of N48: its west radial crosses the route at N48's latitude.
    FixInfoRecord fix = FixAt(48.0, -121.0);
    fix.lines[0].kind = 1;
    fix.lines[0].radial = MagneticRadial(fix, 270.0);
    fix.lines[1].kind = 2;
    fix.lines[1].distance = 50;
    fix.lines[2].kind = 2;
    fix.lines[2].distance = 30;  // the route stays 40 nm away

    ComputeFixCrossing(&fix, &r.route, nullptr, nullptr, &s);
    const FixInfoLine& radial = fix.lines[0];
    EXPECT_NEAR(radial.crossingLongitude, -122.0, 0.01);
    // The radial is a great circle: it bends north of the fix's latitude, onto the
    // segment N48 to N48.5, and takes the time and altitude between their predictions.
    EXPECT_GT(radial.crossingLatitude, 48.0);
    EXPECT_LT(radial.crossingLatitude, 48.1);
    EXPECT_GT(radial.eta, 10.4f);
    EXPECT_LT(radial.eta, 10.6f);
    EXPECT_GT(radial.altitude, 14000.0f);
    EXPECT_LT(radial.altitude, 20000.0f);
    // The circle: the first crossing along the route, south of the fix.
    const FixInfoLine& circle = fix.lines[1];
    EXPECT_NEAR(circle.crossingLongitude, -122.0, 0.01);
    EXPECT_LT(circle.crossingLatitude, 48.0);
    EXPECT_NEAR(GreatCircleDistance(circle.crossingLatitude, circle.crossingLongitude, 48.0, -121.0), 50.0, 0.5);
    const FixInfoLine& none = fix.lines[2];
    EXPECT_EQ(none.crossingLatitude, kNoCrossing);
    EXPECT_EQ(none.eta, kNoEta);
    EXPECT_EQ(none.altitude, kNoCrossingAltitude);
}

TEST(FixCrossing, NoPredictionWithoutAFlightPhaseAndNoCrossingAwayFromTheRoute) {
    NorthRoute r;
    r[1].predictedEta = 10.4f;
    FmcStateRecord s = StateFlying(ROUTE_STATE_RTE2_ACTIVE);
    FixInfoRecord fix = FixAt(48.0, -121.0);
    fix.lines[0].kind = 1;
    fix.lines[0].radial = MagneticRadial(fix, 270.0);
    fix.lines[1].kind = 1;
    fix.lines[1].radial = MagneticRadial(fix, 90.0);   // points away from the route
    ComputeFixCrossing(&fix, nullptr, &r.route, nullptr, &s);
    EXPECT_NE(fix.lines[0].crossingLatitude, kNoCrossing);
    EXPECT_EQ(fix.lines[0].eta, kNoEta);
    EXPECT_EQ(fix.lines[0].altitude, kNoCrossingAltitude);
    EXPECT_EQ(fix.lines[1].crossingLatitude, kNoCrossing);
}

TEST(FixCrossing, TheRouteStateChoosesTheRouteAndNoneResetsOnlyTheLines) {
    NorthRoute r;
    FixInfoRecord fix = FixAt(48.0, -121.0);
    fix.lines[0].kind = 1;
    fix.lines[0].radial = MagneticRadial(fix, 270.0);
    fix.lines[0].crossingLatitude = 1.0f;
    fix.abeam.kind = 1;
    fix.abeam.crossingLatitude = 5.0f;
    FmcStateRecord s = StateFlying(ROUTE_STATE_NONE);
    ComputeFixCrossing(&fix, &r.route, &r.route, &r.route, &s);
    EXPECT_EQ(fix.lines[0].crossingLatitude, kNoCrossing);
    EXPECT_EQ(fix.abeam.crossingLatitude, 5.0f);

    // A modified route: the crossings are those of the pre-modification copy.
    s.routeState = ROUTE_STATE_RTE1_MODIFIED;
    FmcRoute empty{};
    ComputeFixCrossing(&fix, &empty, &empty, &r.route, &s);
    EXPECT_NEAR(fix.lines[0].crossingLongitude, -122.0, 0.01);
    EXPECT_NEAR(fix.abeam.crossingLatitude, 48.0, 0.05);
}

TEST(FixCrossing, TheAbeamPointWithin75Nm) {
    NorthRoute r;
    FmcStateRecord s = StateFlying(ROUTE_STATE_RTE1_ACTIVE);
    for (const double lon : {-121.0, -123.0}) {   // east and west of the route
        FixInfoRecord fix = FixAt(48.0, lon);
        fix.abeam.kind = 1;
        ComputeFixCrossing(&fix, &r.route, nullptr, nullptr, &s);
        EXPECT_NEAR(fix.abeam.crossingLongitude, -122.0, 0.01) << lon;
        EXPECT_NEAR(fix.abeam.crossingLatitude, 48.0, 0.05) << lon;
    }
    // 80 nm from the route: the perpendicular does not reach it.
    FixInfoRecord far = FixAt(48.0, -120.0);
    far.abeam.kind = 1;
    ComputeFixCrossing(&far, &r.route, nullptr, nullptr, &s);
    EXPECT_EQ(far.abeam.crossingLatitude, kNoCrossing);
    EXPECT_EQ(far.abeam.eta, kNoEta);
}

TEST(FixCrossing, WithoutARouteStartPointTheWalkBeginsAtLegOne) {
    NorthRoute r;
    r.route.startLatitude = r.route.startLongitude = kNoPosition;
    FmcStateRecord s = StateFlying(ROUTE_STATE_RTE1_ACTIVE);
    // Abeam of 47.2 N: only the unset first segment would reach it.
    FixInfoRecord fix = FixAt(47.2, -121.0);
    fix.abeam.kind = 1;
    ComputeFixCrossing(&fix, &r.route, nullptr, nullptr, &s);
    EXPECT_EQ(fix.abeam.crossingLatitude, kNoCrossing);
    r.route.startLatitude = 47.0;
    r.route.startLongitude = -122.0;
    ComputeFixCrossing(&fix, &r.route, nullptr, nullptr, &s);
    EXPECT_NEAR(fix.abeam.crossingLatitude, 47.2, 0.05);
}

TEST(FixCrossing, SegmentsAtADiscontinuityAreSkipped) {
    NorthRoute r;
    r[1].isDiscontinuity = 1;   // N48: no segment N47.5 to N48 nor N48 to N48.5
    FmcStateRecord s = StateFlying(ROUTE_STATE_RTE1_ACTIVE);
    FixInfoRecord fix = FixAt(48.0, -121.0);
    fix.lines[0].kind = 1;
    fix.lines[0].radial = MagneticRadial(fix, 270.0);
    fix.lines[1].kind = 3;   // a given point: nothing to compute
    ComputeFixCrossing(&fix, &r.route, nullptr, nullptr, &s);
    EXPECT_EQ(fix.lines[0].crossingLatitude, kNoCrossing);
    EXPECT_EQ(fix.lines[1].crossingLatitude, kNoCrossing);
}

// ---- Procedure legs ---------------------------------------------------------------------

struct ProcedureRoute : RouteFixture {
    ProcedureRoute() {
        route.startLatitude = 47.0;
        route.startLongitude = -122.0;
        route.originLatitude = 47.0;
        route.originLongitude = -122.0;
        Add("SEA", 47.0, -122.0);
    }
    RouteLeg& AddProcedureLeg(int32_t pathType, double trueCourseDeg) {
        RouteLeg& leg = Add("PROC", 47.0, -122.0);
        leg.kind = LEG_SID;
        leg.pathType = pathType;
        leg.fixedCourse =
            static_cast<int32_t>(std::lround(trueCourseDeg - StandardMagneticVariationDeg(47.0, -122.0)));
        return leg;
    }
    void Update(float altitudeFt = 0.0f) {
        PerformanceRecord p{};
        p.transitionAltitude = 18000;
        FmcStateRecord s{};
        s.onGround = 1;
        s.fmcLatitude = 47.0;
        s.fmcLongitude = -122.0;
        UpdateLegPredictionTexts(&route, nullptr, &p, altitudeFt, 0.0f, &s, nullptr, 0.0f);
    }
};

double DistanceFromFirst(ProcedureRoute& r, size_t i) {
    return GreatCircleDistance(r[0].latitude, r[0].longitude, r[i].latitude, r[i].longitude);
}

TEST(ProcedureLegs, ClimbLegsAreNamedByTheirAltitudeAndCutToTheLeg) {
    struct Case {
        int32_t altitudeFt;
        const char* name;
    };
    for (const Case c : {Case{18000, "(FL180)"}, {17000, "(17000)"}, {100000, "(FL1000"}, {-10000, "(-10000"}}) {
        ProcedureRoute r;
        RouteLeg& leg = r.AddProcedureLeg(4, 0.0);
        leg.altitude = c.altitudeFt;
        r.Update(20000.0f);
        EXPECT_STREQ(leg.ident, c.name);
        EXPECT_NE(leg.pathFlags & 1, 0);
    }
}

TEST(ProcedureLegs, AClimbBelowThePreviousAltitudeAndVectorsAreShortPieces) {
    ProcedureRoute r;
    r[0].altitude = 5000;
    RouteLeg& climb = r.AddProcedureLeg(4, 0.0);
    climb.altitude = 3000;
    r.Update();
    EXPECT_NEAR(DistanceFromFirst(r, 1), 0.2, 0.01);
    EXPECT_GT(climb.latitude, 47.0);

    ProcedureRoute v;
    RouteLeg& vectors = v.AddProcedureLeg(5, 90.0);
    v.Update();
    EXPECT_NEAR(DistanceFromFirst(v, 1), 2.0, 0.01);
    EXPECT_GT(vectors.longitude, -122.0);
    // The vectors leg is flown from where it starts.
    EXPECT_EQ(vectors.pathStartLatitude, 47.0);
}

TEST(ProcedureLegs, CourseToADmeDistanceAndToARadial) {
    ProcedureRoute r;
    RouteLeg& dme = r.AddProcedureLeg(1, 0.0);
    dme.pathStartLatitude = 47.0;   // the navaid at SEA
    dme.pathStartLongitude = -122.0;
    dme.pathValue = 10.0f;
    r.Update();
    EXPECT_NEAR(DistanceFromFirst(r, 1), 10.0, 0.1);
    EXPECT_GT(dme.latitude, 47.0);   // ahead on the course, not behind

    // East from SEA to a navaid's south radial, 30 nm east.
    ProcedureRoute q;
    RouteLeg& radial = q.AddProcedureLeg(3, 90.0);
    double lat = 0.0, lon = 0.0;
    PointFromCourseDistance(47.5, -122.0, 30.0, 90.0, &lat, &lon);
    radial.pathStartLatitude = lat;
    radial.pathStartLongitude = lon;
    radial.pathValue = static_cast<float>(180.0 - StandardMagneticVariationDeg(lat, lon));
    q.Update();
    EXPECT_NEAR(radial.longitude, lon, 0.02);
    EXPECT_NEAR(radial.latitude, 47.0, 0.02);
    EXPECT_EQ(radial.pathFlags & 1, 0);   // sub-kind 3 is no fly-over
}

}  // namespace
