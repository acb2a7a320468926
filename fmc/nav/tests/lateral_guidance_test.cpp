#include "fmc/nav/lateral_guidance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fake_tokens.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/nav_tokens.h"
#include "route_fixture.h"

namespace {

class LateralGuidance : public ::testing::Test {
protected:
    void SetUp() override {
        InitNavState();
        fake_tokens::Install();
    }
    AfdsRecord afds{};
    AirDataBlock airData{};
};

// Air moving towards 090 (a west wind, from 270) at 1.9394 x 20 = 38.8 kt, with no
// magnetic variation, on a true heading of 000 at 400 kt TAS.
NavAirTokens WestWindTokens() {
    NavAirTokens t{};
    t.trueHeadingDeg = 0.0;
    t.windEast = 20.0;
    t.windNorth = 0.0;
    t.magneticVariationDeg = 0.0;
    t.magneticHeadingDeg = 0.0;
    t.onGround = 0.0;
    return t;
}

TEST_F(LateralGuidance, AirDataCombinesAirspeedAndWindIntoGroundSpeedAndTrack) {
    airData.trueAirspeedKt = 400.0;
    ComputeAirData(&airData, WestWindTokens());
    const NavAirData& air = navState.air;
    EXPECT_EQ(air.trueAirspeedKt, 400.0f);
    EXPECT_NEAR(air.windSpeedKt, 38.788, 1e-3);
    EXPECT_NEAR(air.windDirectionDeg, 270.0, 1e-4);
    EXPECT_NEAR(air.groundSpeedKt, std::hypot(400.0, 38.788), 1e-3);
    EXPECT_NEAR(air.trackDeg, std::atan2(38.788, 400.0) / kRadiansPerDegreeTwelveDigits, 1e-3);
}

TEST_F(LateralGuidance, AirDataWindAndTrackAreMagnetic) {
    airData.trueAirspeedKt = 400.0;
    NavAirTokens t = WestWindTokens();
    t.magneticVariationDeg = 20.0;   // east variation: magnetic = true - 20
    ComputeAirData(&airData, t);
    EXPECT_NEAR(navState.air.windDirectionDeg, 250.0, 1e-4);
    EXPECT_NEAR(navState.air.trackDeg, std::atan2(38.788, 400.0) / kRadiansPerDegreeTwelveDigits - 20.0 + 360.0, 1e-3);
}

TEST_F(LateralGuidance, OnTheGroundOrInCalmTheTrackIsTheMagneticHeading) {
    airData.trueAirspeedKt = 10.0;
    NavAirTokens t = WestWindTokens();
    t.magneticHeadingDeg = 123.0;
    t.onGround = 1.0;
    ComputeAirData(&airData, t);
    EXPECT_EQ(navState.air.trackDeg, 123.0);
    t.onGround = 0.0;
    t.windEast = 0.3;   // under 1 kt
    ComputeAirData(&airData, t);
    EXPECT_EQ(navState.air.trackDeg, 123.0);
}

TEST_F(LateralGuidance, WithoutTheAirDataBlockThereIsNoAirspeedAndNothingIsSteered) {
    airData.trueAirspeedKt = 400.0;
    ComputeAirData(&airData, WestWindTokens());
    ComputeAirData(nullptr, WestWindTokens());
    EXPECT_EQ(navState.air.trueAirspeedKt, 0.0f);
    EXPECT_EQ(navState.air.groundSpeedKt, 0.0);
    EXPECT_EQ(WindCorrectedHeading(87.0), 87.0);
}

TEST_F(LateralGuidance, UpdateAirDataReadsTheSimulatorTokens) {
    fake_tokens::values[TOKEN_TRUE_HEADING] = 90.0;
    fake_tokens::values[TOKEN_WIND_NORTH] = 10.0;   // air moving north: a south wind
    fake_tokens::values[TOKEN_MAGNETIC_VARIATION] = -10.0;
    airData.trueAirspeedKt = 300.0;
    UpdateAirData(&airData);
    EXPECT_NEAR(navState.air.windDirectionDeg, 190.0, 1e-4);
    EXPECT_NEAR(navState.air.groundSpeedKt, std::hypot(300.0, 19.394), 1e-3);
}

TEST_F(LateralGuidance, WindCorrectedHeadingTurnsIntoACrosswind) {
    navState.air.trueAirspeedKt = 400.0f;
    navState.air.windSpeedKt = 40.0;
    navState.air.windDirectionDeg = 180.0;   // from the right on a course of 090
    double heading = WindCorrectedHeading(90.0);
    EXPECT_NEAR(heading, 90.0 + std::asin(0.1) / kRadiansPerDegreeTwelveDigits, 1e-9);
    EXPECT_NEAR(navState.air.lastCorrectionRad, std::asin(0.1), 1e-12);
    // Across north the heading wraps into 0..360.
    navState.air.windDirectionDeg = 90.0;   // from the right on a course of 000
    EXPECT_NEAR(WindCorrectedHeading(0.0), std::asin(0.1) / kRadiansPerDegreeTwelveDigits, 1e-9);
    navState.air.windDirectionDeg = 270.0;
    EXPECT_NEAR(WindCorrectedHeading(0.0), 360.0 - std::asin(0.1) / kRadiansPerDegreeTwelveDigits, 1e-9);
}

TEST_F(LateralGuidance, WindCorrectedHeadingIgnoresACrosswindStrongerThanTheAirspeed) {
    navState.air.trueAirspeedKt = 15.0f;
    navState.air.windSpeedKt = 30.0;
    navState.air.windDirectionDeg = 180.0;
    EXPECT_EQ(WindCorrectedHeading(90.0), 90.0);
}

TEST(InterceptLaws, OffsetsGrowWithTheCrossTrackDistance) {
    struct Case {
        float x, intercept, hold, offset;
    };
    // Heading 100, reference course 95; X positive right of the course.
    const Case cases[] = {
        {20.0f, 55.0f, 75.0f, 55.0f},   {-20.0f, 145.0f, 125.0f, 145.0f}, {5.0f, 70.0f, 85.0f, 55.0f},
        {1.5f, 70.0f, 95.0f, 90.0f},    {1.0f, 90.0f, 98.0f, 90.0f},      {-1.0f, 110.0f, 102.0f, 110.0f},
        {0.5f, 95.0f, 99.0f, 98.5f},    {0.3f, 95.0f, 99.0f, 98.5f},      {0.15f, 98.5f, 99.25f, 98.5f},
        {0.07f, 99.0f, 99.5f, 100.0f},  {0.03f, 100.0f, 95.0f, 100.0f},   {0.01f, 100.0f, 95.0f, 100.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(InterceptHeading(100.0f, c.x), c.intercept) << c.x;
        EXPECT_FLOAT_EQ(HoldInterceptHeading(100.0f, c.x, 95.0f), c.hold) << c.x;
        EXPECT_FLOAT_EQ(OffsetInterceptHeading(100.0f, c.x), c.offset) << c.x;
    }
}

TEST(InterceptLaws, ADistanceOnABandLimitTakesTheInnerBand) {
    EXPECT_FLOAT_EQ(InterceptHeading(100.0f, 15.0f), 70.0f);
    EXPECT_FLOAT_EQ(OffsetInterceptHeading(100.0f, 2.5f), 90.0f);
    EXPECT_FLOAT_EQ(HoldInterceptHeading(100.0f, 2.0f, 95.0f), 95.0f);
}

TEST_F(LateralGuidance, BankLimitsFollowTheSelectorAndTheRollMode) {
    EXPECT_EQ(LnavBankLimit(nullptr, 250.0f), 0.0);
    const double selected[] = {25.0, 5.0, 10.0, 15.0, 20.0, 25.0};
    afds.radioHeight = 5000.0;
    for (int32_t selector = 0; selector < 6; ++selector) {
        afds.bankLimitSelector = selector;
        EXPECT_EQ(LnavBankLimit(&afds, 250.0f), selected[selector]) << selector;
        EXPECT_EQ(BankAngleLimit(&afds, 250.0f), selected[selector]) << selector;
    }
    afds.bankLimitSelector = 2;
    afds.rollModeActive = ROLL_LNAV;   // LNAV
    EXPECT_EQ(BankAngleLimit(&afds, 250.0f), 25.0);
    afds.rollModeActive = ROLL_ROLLOUT;   // rollout
    afds.radioHeight = 0.0;
    EXPECT_EQ(BankAngleLimit(&afds, 250.0f), 30.0);
    afds.rollModeActive = ROLL_HDG_SEL;
    afds.radioHeight = 150.0;
    EXPECT_EQ(BankAngleLimit(&afds, 250.0f), 5.0);
    afds.bankLimitSelector = 99;   // not a selector position: AUTO
    afds.radioHeight = 5000.0;
    EXPECT_EQ(LnavBankLimit(&afds, 250.0f), 25.0);
}

TEST(TurnAnticipation, SmallCourseChangesGetAProportionalBank) {
    struct Case {
        double bank;
        float speed, in, out;
        int32_t direction, expected;
    };
    const Case cases[] = {
        {25.0, 140.0f, 0.0f, 10.0f, 0, -6},       // v 37.5: 25 x 10 / 37.5, right turn negative
        {25.0, 140.0f, 10.0f, 0.0f, 0, 6},        // left turn positive
        {25.0, 140.0f, 0.0f, 90.0f, 0, -25},      // beyond v: the full bank
        {25.0, 410.0f, 0.0f, 10.0f, 0, -14},      // v = 37.5 - trunc(20.8) = 17.5 at high speed
        {25.0, 140.0f, 350.0f, 10.0f, 0, -13},    // across north: 20 degrees right
        // A forced direction only stops the wrap: the change is taken as it comes
        // out (callers use the magnitude, for the turn radius).
        {25.0, 140.0f, 350.0f, 10.0f, 1, -13},
        {25.0, 140.0f, 170.0f, 190.0f, 2, 25},
        {0.0, 250.0f, 0.0f, 10.0f, 0, 0},         // no bank to give
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TurnAnticipation(c.bank, c.speed, c.in, c.out, c.direction), c.expected)
            << c.bank << " " << c.speed << " " << c.in << "->" << c.out;
    }
}

TEST_F(LateralGuidance, TurnBankTakesTheLegsLowerMaximumBank) {
    afds.radioHeight = 5000.0;
    RouteFixture f;
    RouteLeg& leg = f.Add("A", 0.0, 0.0);
    EXPECT_EQ(TurnBankAngle(&afds, 250.0f, &leg, 0.0f, 90.0f), -25.0f);
    leg.procedureData.maxBankDeg = 15;
    EXPECT_EQ(TurnBankAngle(&afds, 250.0f, &leg, 0.0f, 90.0f), -15.0f);
    leg.procedureData.maxBankDeg = 30;   // above the limit: the limit stays
    EXPECT_EQ(TurnBankAngle(&afds, 250.0f, &leg, 0.0f, 90.0f), -25.0f);
}

TEST_F(LateralGuidance, TurnBankTakesTheLegsTurnFromTheUpperHalfOfItsPathFlags) {
    afds.radioHeight = 5000.0;
    RouteFixture f;
    RouteLeg& leg = f.Add("A", 0.0, 0.0);
    // 170 -> 190: 20 degrees right the short way (-13), or the long way round at
    // the full bank when the leg asks for a right turn.
    const struct {
        int32_t pathFlags;
        float expected;
    } cases[] = {
        {0x00000, -13.0f},
        {0x00001, -13.0f},   // fly-over alone names no direction
        {0x20000, 25.0f},
        {0x20001, 25.0f},
    };
    for (const auto& c : cases) {
        leg.pathFlags = c.pathFlags;
        EXPECT_EQ(TurnBankAngle(&afds, 140.0f, &leg, 170.0f, 190.0f), c.expected) << std::hex << c.pathFlags;
    }
}

TEST_F(LateralGuidance, TurnCentreLiesOneRadiusAbeamTheFixOnTheInsideOfTheTurn) {
    afds.radioHeight = 5000.0;
    RouteFixture f;
    f.Add("A", 0.0, 0.0);
    RouteLeg& fix = f.Add("B", 0.0, 1.0);
    double lat = 0.0, lon = 0.0, radius = 0.0;
    TurnCentre(0.0, 0.0, 0.0, 1.0, TURN_EITHER, 300.0, 180.0f, &lat, &lon, &radius, &fix, &afds);
    // 25 degrees of bank at 300 kt.
    double expected = 300.0 * 300.0 / (std::tan(25.0 * 0.01745) * 11.28) / 6076.12;
    EXPECT_NEAR(radius, expected, 1e-9);
    EXPECT_NEAR(lat, -radius / 60.0, 1e-9);   // south: a right turn from 090
    EXPECT_NEAR(lon, 1.0, 1e-7);              // the inbound course is single precision
}

TEST_F(LateralGuidance, TurnCentreForNoCourseChangeIsTheFixItself) {
    afds.radioHeight = 5000.0;
    RouteFixture f;
    f.Add("A", 0.0, 0.0);
    RouteLeg& fix = f.Add("B", 0.0, 1.0);
    double lat = 9.0, lon = 9.0, radius = 0.0;
    TurnCentre(0.0, 0.0, 0.0, 1.0, TURN_EITHER, 300.0, 90.0f, &lat, &lon, &radius, &fix, &afds);
    EXPECT_EQ(radius, 0.0);
    EXPECT_NEAR(lat, 0.0, 1e-12);
    EXPECT_NEAR(lon, 1.0, 1e-12);
}

TEST(AngleHelpers, SignedCourseChangeAndSectors) {
    EXPECT_EQ(SignedCourseChange(350.0, 10.0, TURN_EITHER), 20.0);
    EXPECT_EQ(SignedCourseChange(10.0, 350.0, TURN_EITHER), -20.0);
    EXPECT_EQ(SignedCourseChange(350.0, 10.0, TURN_LEFT), -340.0);
    EXPECT_EQ(SignedCourseChange(10.0, 350.0, TURN_RIGHT), 340.0);
    EXPECT_EQ(CourseInSector(10.0f, 80.0f, 10.0), 1);
    EXPECT_EQ(CourseInSector(10.0f, 80.0f, 81.0), 0);
    EXPECT_EQ(CourseInSector(300.0f, 20.0f, 359.0), 1);   // across north
    EXPECT_EQ(CourseInSector(300.0f, 20.0f, 20.0), 1);
    EXPECT_EQ(CourseInSector(300.0f, 20.0f, 200.0), 0);
}

TEST_F(LateralGuidance, TurnStartsAtTheAnticipationDistance) {
    // Radius 2 nm and a 90-degree turn: tan(45) x 2 + 0.6 = 2.6 nm; at 250 kt the
    // speed limit 6.875 nm does not bind.
    EXPECT_EQ(TurnStartReached(2.0f, 90.0f, 2.7f, 250.0, 1), 0);
    EXPECT_EQ(TurnStartReached(2.0f, 90.0f, 2.6f, 250.0, 1), 1);
    EXPECT_EQ(navState.previousFixDistanceNm, kPassingDetectorReset);
    // Slow: the speed limit 100 / 200 x 5.5 = 2.75 nm... binds below it.
    EXPECT_EQ(TurnStartReached(20.0f, 90.0f, 3.0f, 100.0, 1), 0);
    EXPECT_EQ(TurnStartReached(20.0f, 90.0f, 2.7f, 100.0, 1), 1);
}

TEST_F(LateralGuidance, TurnStartCatchesAFixPassedWithoutTurning) {
    // A reversal (180 degrees) waits for the fix itself.
    EXPECT_EQ(TurnStartReached(2.0f, 180.0f, 1.6f, 250.0, 1), 0);
    EXPECT_EQ(TurnStartReached(2.0f, 180.0f, 1.4f, 250.0, 1), 1);
    // Within 1.5 nm and moving away: the fix is behind.
    EXPECT_EQ(TurnStartReached(0.0f, 0.0f, 1.0f, 250.0, 1), 0);
    EXPECT_EQ(TurnStartReached(0.0f, 0.0f, 1.2f, 250.0, 1), 1);
    // Not engaged: 1.5 nm or less.
    EXPECT_EQ(TurnStartReached(0.0f, 90.0f, 1.5f, 250.0, 0), 1);
    EXPECT_EQ(TurnStartReached(0.0f, 90.0f, 1.6f, 250.0, 0), 0);
}

TEST(HeadingLines, PointAlongHeadingIsTheGreatCircleDestinationInRadians) {
    double lat = 0.0, lon = 0.0, latDeg = 0.0, lonDeg = 0.0;
    PointAlongHeadingRad(10.0, 179.0, 120.0, 90.0, &lat, &lon);
    PointFromCourseDistance(10.0, 179.0, 120.0, 90.0, &latDeg, &lonDeg);
    EXPECT_NEAR(lat, latDeg * kRadiansPerDegreeTwelveDigits, 1e-12);
    EXPECT_NEAR(lon, -lonDeg * kRadiansPerDegreeTwelveDigits, 1e-12);
}

TEST(HeadingLines, HeadingInterceptsALegItPointsAt) {
    // Leg along the equator from 0E to 2E; the aircraft at 0.5S 1E.
    EXPECT_EQ(HeadingInterceptsLeg(0.0, 0.0, 0.0, 2.0, -0.5, 1.0, 0.0, 0.0), 1);     // heading north
    EXPECT_EQ(HeadingInterceptsLeg(0.0, 0.0, 0.0, 2.0, -0.5, 1.0, 180.0, 0.0), 0);   // heading away
    EXPECT_EQ(HeadingInterceptsLeg(0.0, 0.0, 0.0, 2.0, -0.5, 1.0, 300.0, 0.0), 1);   // across, still on the leg
    EXPECT_EQ(HeadingInterceptsLeg(0.0, 0.0, 0.0, 2.0, -0.5, 0.2, 300.0, 0.0), 0);   // misses its west end
}

TEST(HeadingLines, WindComponentsRoundHalvesToEven) {
    int32_t along = 0, across = 0;
    BearingDistanceToXY(&along, &across, 90.0f, 40.0f, 90.0f);
    EXPECT_EQ(along, 40);
    EXPECT_EQ(across, 0);
    BearingDistanceToXY(&along, &across, 0.0f, 40.0f, 90.0f);   // wind from the right
    EXPECT_EQ(along, 0);
    EXPECT_EQ(across, 40);
    BearingDistanceToXY(&along, &across, 0.0f, 2.5f, 0.0f);
    EXPECT_EQ(along, 2);
    BearingDistanceToXY(&along, &across, 0.0f, 3.5f, 0.0f);
    EXPECT_EQ(along, 4);
    BearingDistanceToXY(&along, &across, 0.0f, 5.0f, 60.0f);   // 2.4999 and 4.33
    EXPECT_EQ(along, 2);
    EXPECT_EQ(across, 4);
}

}  // namespace
