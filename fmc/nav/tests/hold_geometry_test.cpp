/*
 * Checks the geometry of a racetrack holding pattern, the bank for its turns, and a speed and
 * fuel-flow table. The fixture supplies one leg with a hold on course 360 and an empty HoldRecord.
 * Most hold tests first call BuildHoldPattern, which fills the record's four corner points,
 * outbound length and arc length; the exit path, distance-to-go and bank functions then work from
 * that same record. Expected values are worked out here from plain geometry. The table tests need
 * neither the fixture nor any navigation state.
 */
#include "fmc/nav/hold_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fake_tokens.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/nav_tokens.h"
#include "route_fixture.h"

namespace {

constexpr double kDeg = 3.14159265359 / 180.0;

// DistanceAndCourse gives the course in radians, so it is divided by kDeg before being compared in
// degrees.
double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
    float d = 0.0f, c = 0.0f;
    DistanceAndCourse(lat1, lon1, lat2, lon2, &d, &c);
    return c / kDeg;
}

class HoldGeometry : public ::testing::Test {
protected:
    // Install empties the token map, so a test must set its tokens after this has run. A token
    // left unset reads as 0, which makes magnetic and true courses the same by default.
    void SetUp() override {
        InitNavState();
        fake_tokens::Install();
        leg = &route.Add("HOLD", 47.0, -122.0);
        leg->hasHold = 1;
        leg->holdData.inboundCourse = 360;
        leg->holdData.legTimeMin = 1.0f;
    }
    RouteFixture route;
    RouteLeg* leg = nullptr;
    HoldRecord hold{};
};

TEST_F(HoldGeometry, StillAirRacetrackWithRightTurns) {
    BuildHoldPattern(leg, hold.latitude, hold.longitude, 2.0f, 240.0, &hold, 0.0f, 0.0f);
    EXPECT_EQ(hold.latitude[0], 47.0);
    EXPECT_FLOAT_EQ(hold.outboundLengthNm, 4.0f);   // one minute at 240 kt
    EXPECT_FLOAT_EQ(hold.arcLengthNm, static_cast<float>(2.0 * 3.37721210260925));
    // P1 a diameter (2.1 radii) east of the fix, P2 the outbound leg south of it,
    // P3 a diameter back west.
    EXPECT_NEAR(GreatCircleDistance(hold.latitude[0], hold.longitude[0], hold.latitude[1], hold.longitude[1]), 4.2, 0.01);
    EXPECT_NEAR(CourseDeg(hold.latitude[0], hold.longitude[0], hold.latitude[1], hold.longitude[1]), 90.0, 0.05);
    // Sixty nautical miles make one degree of latitude, so the 4 nm outbound leg, flown due south,
    // spans 4/60 of a degree.
    EXPECT_NEAR(hold.latitude[1] - hold.latitude[2], 4.0 / 60.0, 1e-6);
    EXPECT_NEAR(hold.longitude[3], hold.longitude[0], 1e-3);
    EXPECT_LT(hold.latitude[3], hold.latitude[0]);
}

TEST_F(HoldGeometry, LeftTurnsLieWestAndTheVariationTurnsThePattern) {
    leg->holdData.turnDirection = 1;
    // Must be set before the build, because the corner points are laid out in true directions
    // using the variation.
    fake_tokens::values[TOKEN_MAGNETIC_VARIATION] = 20.0;
    BuildHoldPattern(leg, hold.latitude, hold.longitude, 2.0f, 240.0, &hold, 0.0f, 0.0f);
    // Inbound 360 magnetic is 020 true; left turns put P1 on 290 true from the fix.
    EXPECT_NEAR(CourseDeg(hold.latitude[0], hold.longitude[0], hold.latitude[1], hold.longitude[1]), 290.0, 0.05);
}

TEST_F(HoldGeometry, WindWidensTheTurnsAndLengthensTheOutboundLeg) {
    // 60 kt from 045 on an inbound course of 360: 42 kt headwind, 42 kt crosswind.
    BuildHoldPattern(leg, hold.latitude, hold.longitude, 2.0f, 240.0, &hold, 60.0f, 45.0f);
    // The wind component is cut to whole knots: 60 x cos 45 is 42.4, taken as 42. The inbound
    // headwind is a tailwind outbound, so one minute at 282 kt gives 4.7 nm.
    EXPECT_FLOAT_EQ(hold.outboundLengthNm, static_cast<float>(1.0 / 60.0 * (42 + 240.0)));
    // The crosswind adds the distance it drifts in one minute to the radius: 42 / 60 = 0.7 nm, so
    // 2.7 nm in place of 2.0.
    EXPECT_FLOAT_EQ(hold.arcLengthNm, static_cast<float>((2.0 + 42.0 / 60.0) * 3.37721210260925));
    // legTimeMin is still 1 here, so this also shows that a length takes precedence over a time
    // when both are set.
    leg->holdData.legLengthNm = 7.5f;   // a leg given in miles ignores the wind
    BuildHoldPattern(leg, hold.latitude, hold.longitude, 2.0f, 240.0, &hold, 60.0f, 45.0f);
    EXPECT_FLOAT_EQ(hold.outboundLengthNm, 7.5f);
}

TEST_F(HoldGeometry, ExitPathEndsAbeamThePresentPosition) {
    BuildHoldPattern(leg, hold.latitude, hold.longitude, 2.0f, 240.0, &hold, 0.0f, 0.0f);
    double p1Lat = hold.latitude[1], p1Lon = hold.longitude[1];
    // 2 nm down the outbound leg.
    double presentLat = p1Lat - 2.0 / 60.0, presentLon = p1Lon;
    BuildHoldExitPath(leg, hold.latitude, hold.longitude, presentLat, presentLon, &hold);
    EXPECT_NEAR(hold.outboundLengthNm, 2.0, 1e-3);
    EXPECT_NEAR(hold.latitude[2], presentLat, 1e-4);
    EXPECT_NEAR(hold.latitude[3], presentLat, 1e-3);
    EXPECT_NEAR(hold.longitude[3], hold.longitude[0], 1e-3);
    // The exit turn is an exact half circle on the 4.2 nm diameter, about 6.60 nm.
    // BuildHoldPattern gives about 6.75 nm for the same turn, so the arc length changes although
    // the turn's width does not.
    EXPECT_NEAR(hold.arcLengthNm, 4.2 * 3.14159265359 / 2.0, 0.01);
}

TEST_F(HoldGeometry, ExitPathBeyondTheInboundLegLengthChangesNothing) {
    BuildHoldPattern(leg, hold.latitude, hold.longitude, 2.0f, 240.0, &hold, 0.0f, 0.0f);
    HoldRecord before = hold;
    // The position is 6 nm south of P1, past the end of the 4 nm leg, so the record must keep the
    // pattern already built.
    BuildHoldExitPath(leg, hold.latitude, hold.longitude, hold.latitude[1] - 6.0 / 60.0, hold.longitude[1], &hold);
    EXPECT_EQ(hold.latitude[2], before.latitude[2]);
    EXPECT_EQ(hold.outboundLengthNm, before.outboundLengthNm);
}

TEST_F(HoldGeometry, DistanceToGoAddsThePatternAheadOfEachPhase) {
    BuildHoldPattern(leg, hold.latitude, hold.longitude, 2.0f, 240.0, &hold, 0.0f, 0.0f);
    double lat = 46.9, lon = -122.05;
    double outbound = hold.outboundLengthNm, arc = hold.arcLengthNm;
    auto to = [&](int k) { return GreatCircleDistance(lat, lon, hold.latitude[k], hold.longitude[k]); };
    struct Case {
        int32_t state, phase;
        double expected;
    };
    // With state 1 the distance runs to the end of the segment being flown, plus what remains back
    // to the fix; the inbound leg counts as long as the outbound. In still air phase 2 adds 4 +
    // 6.75 + 4 nm, phase 3 adds 6.75 + 4 and phase 4 adds 4. The turn in progress counts as a
    // straight line to its end point. With state 0 only the distance to P3 counts.
    const Case cases[] = {{0, 3, to(3)},
                          {1, 1, to(0)},
                          {1, 2, to(1) + 2 * outbound + arc},
                          {1, 3, to(2) + arc + outbound},
                          {1, 4, to(3) + outbound}};
    for (const Case& c : cases) {
        hold.state = c.state;
        hold.phase = c.phase;
        HoldDistanceToGo(&hold, lat, lon);
        EXPECT_NEAR(hold.distanceToGo, c.expected, 1e-9) << c.state << "/" << c.phase;
    }
}

TEST_F(HoldGeometry, TurnBankIsTheStillAirBankUnlessTheWindNeedsMore) {
    BuildHoldPattern(leg, hold.latitude, hold.longitude, 2.0f, 240.0, &hold, 0.0f, 0.0f);
    navState.air.trueAirspeedKt = 240.0f;
    double diameter = GreatCircleDistance(hold.latitude[0], hold.longitude[0], hold.latitude[1], hold.longitude[1]);
    // The speed goes in as feet per second, about 405. With a radius of 2.1 nm the tangent is
    // about 0.399, a bank of about 21.8 degrees, which leaves room below the 25 expected for turn
    // 2 further down.
    double stillAir = std::atan(std::pow(240.0 * 1.6878, 2) / (diameter / 2.0 * 195776.00000000003)) / kDeg;
    EXPECT_NEAR(HoldTurnBank(&hold, &leg->holdData, 1), stillAir, 1e-4);
    // 30 kt from the east: from the right on 360, widening turn 1 (right turns)
    // and narrowing turn 2.
    navState.air.windSpeedKt = 30.0;
    navState.air.windDirectionDeg = 90.0;
    EXPECT_LT(HoldTurnBank(&hold, &leg->holdData, 1), stillAir);
    EXPECT_EQ(HoldTurnBank(&hold, &leg->holdData, 2), 25.0f);
}

TEST_F(HoldGeometry, TurnBankOfAPatternWithoutDiameterIsTheEntryBank) {
    navState.air.trueAirspeedKt = 240.0f;
    // Four equal points make the diameter zero, which the bank formula would have to divide by.
    for (int k = 0; k < 4; ++k) {
        hold.latitude[k] = 47.0;
        hold.longitude[k] = -122.0;
    }
    EXPECT_EQ(HoldTurnBank(&hold, &leg->holdData, 1), 25.0f);
}

// The holding tables as published with the aircraft's data.
const float kSpeeds[9][10] = {
    {243, 243, 243, 237, 229, 222, 222, 216, 210, 204}, {250, 250, 250, 244, 236, 229, 221, 215, 210, 204},
    {261, 255, 248, 241, 233, 226, 220, 215, 210, 204}, {259, 252, 246, 239, 231, 225, 220, 215, 210, 204},
    {259, 252, 246, 239, 231, 225, 220, 215, 210, 204}, {259, 252, 246, 239, 231, 225, 220, 215, 210, 204},
    {259, 252, 246, 239, 231, 225, 220, 215, 210, 204}, {259, 252, 246, 239, 231, 225, 220, 215, 210, 204},
    {259, 252, 246, 239, 231, 225, 220, 215, 210, 204}};
// Each cell is a twentieth of the flow expected from the function: 740 stands for 14800.
const float kFlows[9][10] = {
    {740, 675, 621, 572, 528, 556, 501, 451, 409, 373}, {740, 675, 621, 572, 528, 491, 457, 422, 390, 360},
    {655, 619, 584, 549, 515, 481, 448, 417, 387, 358}, {643, 609, 575, 541, 508, 476, 447, 417, 390, 362},
    {634, 601, 570, 538, 507, 477, 448, 419, 392, 365}, {634, 603, 572, 541, 511, 481, 452, 424, 397, 370},
    {638, 608, 577, 547, 516, 487, 458, 431, 404, 378}, {644, 613, 583, 553, 523, 495, 468, 441, 415, 388},
    {650, 620, 590, 561, 532, 504, 476, 449, 423, 396}};

TEST(HoldingSpeedTable, EveryGridPointGivesItsTableValue) {
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 10; ++column) {
            float speed = 0.0f, flow = 0.0f;
            // Row 0 is 40000 ft and row 8 is sea level; column 0 is 420 and column 9 is 240. Both
            // tables therefore run downwards in altitude and weight.
            HoldingSpeedTable(40000.0f - 5000.0f * row, 420.0f - 20.0f * column, &speed, &flow);
            EXPECT_EQ(speed, kSpeeds[row][column]) << row << "," << column;
            EXPECT_EQ(flow, kFlows[row][column] * 20.0f) << row << "," << column;
        }
    }
}

TEST(HoldingSpeedTable, BetweenPointsInterpolatesAndOutsideHoldsToTheEdge) {
    float speed = 0.0f, flow = 0.0f;
    HoldingSpeedTable(37500.0f, 410.0f, &speed, &flow);   // saturated: exact halfway
    // Halfway between rows 0 and 1 and columns 0 and 1: the speeds are 243 and 250 whatever the
    // column, so the middle is 246.5.
    EXPECT_FLOAT_EQ(speed, 246.5f);
    EXPECT_FLOAT_EQ(flow, (740.0f + 675.0f) / 2.0f * 20.0f);
    HoldingSpeedTable(45000.0f, 450.0f, &speed, &flow);   // above and heavier than the table
    EXPECT_EQ(speed, 243.0f);
    EXPECT_EQ(flow, 14800.0f);
    HoldingSpeedTable(-1000.0f, 200.0f, &speed, &flow);   // below and lighter
    EXPECT_EQ(speed, 204.0f);
    EXPECT_EQ(flow, 396.0f * 20.0f);
    // 300 falls on column 6, where 222 appears in the top row alone, so the result identifies the
    // row chosen.
    HoldingSpeedTable(std::nanf(""), 300.0f, &speed, &flow);   // no altitude: the top row
    EXPECT_EQ(speed, 222.0f);
}

}  // namespace
