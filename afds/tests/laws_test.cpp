#include <cmath>

#include "afds/afds_common.h"
#include "afds/pitch_laws.h"
#include "afds/roll_laws.h"
#include "afds/module/sound_player.h"
#include "afds/takeoff_speeds.h"
#include "afds_fixture.h"

namespace afds_test {
namespace {

TEST(TakeoffSpeedTable, SaturatesAtBothEndsAndInterpolatesBetweenRows) {
    struct Case {
        int32_t flaps, weightLb;
        int32_t v1, vr, v2, reference;
    } cases[] = {
        {5, 430000, 166, 170, 175, 179},   // above the table: row 0 exactly
        {5, 200000, 106, 114, 127, 119},   // below: row 10 exactly
        {5, 410000, 164, 168, 173, 176},   // halfway, half rounds up
        {20, 420000, 160, 163, 169, 179},  // another flap setting: columns 4-6
        {5, 220000, 106, 114, 127, 119},
    };
    for (const Case& c : cases) {
        int32_t speeds[6];
        TakeoffSpeedTable(speeds, c.flaps, c.weightLb);
        EXPECT_EQ(speeds[0], c.v1) << c.weightLb;
        EXPECT_EQ(speeds[1], c.vr) << c.weightLb;
        EXPECT_EQ(speeds[2], c.v2) << c.weightLb;
        EXPECT_EQ(speeds[5], c.reference) << c.weightLb;
    }
}

TEST(TakeoffSpeedTable, HoldsThePublishedRows) {
    // Row 0 and row 10 as published, column by column.
    const int32_t first[] = {420, 166, 170, 175, 160, 163, 169, 179, 171, 179};
    const int32_t last[] = {220, 106, 114, 127, 104, 109, 122, 128, 123, 119};
    for (int c = 0; c < kTakeoffSpeedColumns; ++c) {
        EXPECT_EQ(kTakeoffSpeedTable[0][c], first[c]);
        EXPECT_EQ(kTakeoffSpeedTable[10][c], last[c]);
    }
    for (int r = 0; r < kTakeoffSpeedRows; ++r) EXPECT_EQ(kTakeoffSpeedTable[r][0], 420 - 20 * r);
}

class RollLawTest : public AfdsTest {
protected:
    void SetUp() override {
        AfdsTest::SetUp();
        Connect();
        PresetAirborne(10000, 250, 0);
    }
    // A Mach token that gives the true airspeed wanted (at 0 degrees C).
    void SetTas(double tasKt) { Token(TOKEN_MACH_X20480) = tasKt / (331.5 * 9.394225391498882e-05); }
};

TEST_F(RollLawTest, TrueAirspeedReadsTheTemperatureTokenInDegreesCDiv256) {
    // The standard atmosphere's temperature at each height, as the simulator
    // writes it (degrees C / 256), against the TAS of the same air and Mach.
    struct Case {
        double oatDegC, mach, tasKt;
    } cases[] = {
        {15.0, 0.40, 262.2},    // sea level
        {-4.8, 0.45, 284.5},    // 10000 ft
        {-54.3, 0.80, 459.2},   // FL350: the token taken as degrees C gives 510 kt
    };
    for (const Case& c : cases) {
        Token(TOKEN_OAT_FOR_TAS) = c.oatDegC / 256.0;
        Token(TOKEN_MACH_X20480) = c.mach * 20480.0;
        EXPECT_NEAR(TrueAirspeedKt(), c.tasKt, 0.5) << c.oatDegC;
        // Within 1 % of the TAS from the temperature ratio (661.4786 kt at Mach 1 and 15 C).
        const double fromThetaKt = 661.4786 * std::sqrt((c.oatDegC + 273.15) / 288.15) * c.mach;
        EXPECT_NEAR(TrueAirspeedKt() / fromThetaKt, 1.0, 0.01) << c.oatDegC;
    }
}

TEST_F(RollLawTest, BankLimitFollowsTheSelectorTheModeAndTheHeight) {
    struct Case {
        int32_t selector, rollMode;
        double radioHeightFt, limit;
    } cases[] = {
        {0, 2, 1000, 25}, {1, 2, 1000, 5}, {3, 2, 1000, 15}, {5, 2, 1000, 25},
        {3, 3, 1000, 25},   // LNAV and LOC fly the automatic limit whatever the selector
        {1, 4, 1000, 25},
        {3, 2, 150, 5},     // below 200 ft
        {3, 8, 150, 30},    // rollout
    };
    for (const Case& c : cases) {
        afds().bankLimitSelector = c.selector;
        afds().rollModeActive = c.rollMode;
        afds().radioHeight = c.radioHeightFt;
        EXPECT_EQ(BankLimit(), c.limit) << c.selector << " " << c.rollMode << " " << c.radioHeightFt;
    }
}

TEST_F(RollLawTest, BankFromHeadingErrorTurnsTheShorterWayUnlessForced) {
    SetTas(140);
    EXPECT_EQ(BankFromHeadingError(25, 10, 0, 0), -6);     // 10 right: 25 x 10 / 37.5, banking right
    EXPECT_EQ(BankFromHeadingError(25, 350, 0, 0), 6);     // 10 left
    EXPECT_EQ(BankFromHeadingError(25, 90, 0, 0), -25);    // far away: the limit
    EXPECT_EQ(BankFromHeadingError(25, 270, 0, 0), 25);
    ResetRollLawState();
    // A forced right turn to a target 10 degrees to the left goes the long way ...
    EXPECT_EQ(BankFromHeadingError(25, 350, 0, 1), -25);
    EXPECT_EQ(BankFromHeadingError(25, 350, 100, 1), -25);
    // ... until the error first comes within a degree; then the shorter way holds.
    EXPECT_EQ(BankFromHeadingError(25, 350, 349.5, 1), 0);
    EXPECT_EQ(BankFromHeadingError(25, 350, 0, 1), 6);
}

TEST_F(RollLawTest, NoWindGivesNoCorrectionAndACrosswindCorrectsIntoIt) {
    Token(TOKEN_WIND_SPEED_KT) = 0;
    EXPECT_EQ(WindCorrectionAngle(90), 0.0);
    SetTas(400);
    Token(TOKEN_WIND_SPEED_KT) = 50;
    Token(TOKEN_WIND_DIRECTION) = 0;
    afds().speedKt = std::sqrt(400.0 * 400.0 - 50.0 * 50.0);
    EXPECT_NEAR(WindCorrectionAngle(90), -7.18, 0.01);   // wind from the left of the course
    Token(TOKEN_WIND_DIRECTION) = 180;
    EXPECT_NEAR(WindCorrectionAngle(90), 7.18, 0.01);
    afds().speedKt = 0.0;
    EXPECT_EQ(WindCorrectionAngle(90), 0.0);
}

TEST_F(RollLawTest, TheAileronTargetNeverLeavesTheEventRange) {
    afds().autopilotStatus = AP_ENGAGED;
    afds().rollModeActive = ROLL_HDG_SEL;
    afds().rollCommandActive = 1;
    Token(TOKEN_AILERON_TRIM) = 0.29;   // 15837 units
    Token(TOKEN_BANK_DEG) = 0;
    for (int frame = 0; frame < 50; ++frame) {
        win32host::AdvanceClock(60);
        RollControlLaw(-30.0);   // keeps demanding a right roll that never comes
    }
    EXPECT_EQ(afds().targetAileron, 16383.0);
    EXPECT_EQ(EventValues(EVENT_AILERON_SET).back(), static_cast<UINT32>(-16383));
    EXPECT_EQ(afds().aileronEventSent, 1);
}

TEST_F(RollLawTest, TheAileronGoesOutOnlyWhileEngagedOutsideTheTakeoffModeAndWithoutAServoFailure) {
    struct Case {
        int32_t status, rollMode, servoFailure;
        bool sent;
    } cases[] = {{3, 2, 0, true}, {0, 2, 0, false}, {3, 6, 0, false}, {3, 2, 3, false}, {3, 2, 1, true}};
    for (const Case& c : cases) {
        fake_panel::keyEvents.clear();
        afds().autopilotStatus = c.status;
        afds().rollModeActive = c.rollMode;
        afds().rollServoFailure = c.servoFailure;
        RollControlLaw(0.0);
        EXPECT_EQ(EventCount(EVENT_AILERON_SET), c.sent ? 1 : 0) << c.status << " " << c.rollMode << " " << c.servoFailure;
    }
}

class PitchLawTest : public AfdsTest {
protected:
    void SetUp() override {
        AfdsTest::SetUp();
        Connect();
        PresetAirborne(10000, 250, 0);
        afds().simRateX100 = 100;
    }
};

TEST_F(PitchLawTest, TheCaptureBandAndCommandFollowTheCapturedVerticalSpeed) {
    afds().altitudeWindow = 12000;
    // 1750 ft/min: a band of 500 ft and 1.75 ft/min per foot to go.
    EXPECT_EQ(AltitudeCapture(1750, 12000, 11000), 1750);   // outside the band
    EXPECT_EQ(afds().altitudeCaptureLatch, 0);
    EXPECT_EQ(AltitudeCapture(1750, 12000, 11600), 700);
    EXPECT_EQ(afds().altitudeCaptureLatch, 1);
    EXPECT_EQ(afds().targetAltitude, 12000.0);
    EXPECT_EQ(AltitudeCapture(1750, 12000, 11950), 500);    // never below 500 within 100 ft
    EXPECT_EQ(AltitudeCapture(1750, 12000, 12000), 0);
    EXPECT_EQ(AltitudeCapture(-1750, 8000, 8050), -500);
}

TEST_F(PitchLawTest, AltLevelPlaysOnceWithin900FeetAndTheAlertClearsWithin300) {
    soundBuffers[SOUND_ALTLEVEL] = MakeLabelledBuffer("ALTLEVEL");
    afds().altitudeWindow = 12000;
    AltitudeCapture(1500, 12000, 11000);
    EXPECT_EQ(afds().altitudeAlert, 0);
    AltitudeCapture(1500, 12000, 11200);
    EXPECT_EQ(afds().altitudeAlert, 1);
    AltitudeCapture(1500, 12000, 11400);
    EXPECT_EQ(afds().altitudeAlert, 1);
    AltitudeCapture(1500, 12000, 11800);
    EXPECT_EQ(afds().altitudeAlert, 0);
    AltitudeCapture(1500, 12000, 11300);
    EXPECT_EQ(afds().altitudeAlert, 0);
    EXPECT_EQ(Played("ALTLEVEL"), 1);
    AltitudeCapture(1500, 12000, 10000);   // out beyond 900 ft and back: it may play again
    AltitudeCapture(1500, 12000, 11500);
    EXPECT_EQ(Played("ALTLEVEL"), 2);
}

TEST_F(PitchLawTest, SpeedOnPitchClimbsAtLeast500AndDescendsAtLeast500) {
    afds().speedWindow = 250;
    Token(TOKEN_VERTICAL_SPEED_RAW) = 0;
    const int32_t climb = TargetVerticalSpeed(10000, 14000);
    EXPECT_GE(climb, 500);
    EXPECT_LE(climb, 8000);
    const int32_t descent = TargetVerticalSpeed(10000, 6000);
    EXPECT_LE(descent, -500);
    EXPECT_GE(descent, -6000);
    EXPECT_EQ(TargetVerticalSpeed(kNoValueDouble, 0.0), 0);
    EXPECT_EQ(afds().targetVerticalSpeed, kNoValueDouble);
}

TEST_F(PitchLawTest, AMissingAirDataBlockFallsBackToTheAirspeedTokenAndNoReferenceTrim) {
    R().cockpit.airDataBlock = nullptr;
    afds().speedWindow = 250;
    Token(TOKEN_IAS_KT) = 250;
    EXPECT_GE(TargetVerticalSpeed(10000, 14000), 500);
    EXPECT_EQ(TurnTrimCompensation(), 0);
    EXPECT_EQ(AirDataIasKt(), 250.0);
    EXPECT_EQ(AirDataReferenceTrimUnits(), 0.0);
    afds().autopilotStatus = AP_ENGAGED;
    afds().pitchModeActive = PITCH_ALT_HOLD;
    PitchControlLaw(0);   // no crash, and a trim out of the simulator's
}

TEST_F(PitchLawTest, TurnCompensationIsAbout2768At30DegreesAnd250Knots) {
    R().airData.calibratedAirspeedKt = 250;
    Token(TOKEN_BANK_DEG) = 30;
    EXPECT_NEAR(TurnTrimCompensation(), 2768, 1);
    Token(TOKEN_BANK_DEG) = 330;   // the same bank to the other side
    EXPECT_NEAR(TurnTrimCompensation(), 2768, 1);
    Token(TOKEN_BANK_DEG) = 90;    // a bank the formula cannot take stays a finite trim term
    EXPECT_LE(std::abs(TurnTrimCompensation()), 30000);
}

TEST_F(PitchLawTest, TheTrimEventGoesOutOnlyWhenTheRoundedTargetDiffersFromTheSimulator) {
    afds().autopilotStatus = AP_ENGAGED;
    afds().pitchModeActive = PITCH_ALT_HOLD;
    Token(TOKEN_ELEVATOR_TRIM_RAD) = 1000.0 / kTrimUnitsPerRadian;
    PitchTrimOutput(1004.0, Token(TOKEN_ELEVATOR_TRIM_RAD));
    EXPECT_EQ(EventCount(EVENT_ELEVATOR_TRIM_SET), 0);
    PitchTrimOutput(1016.0, Token(TOKEN_ELEVATOR_TRIM_RAD));
    EXPECT_EQ(EventValues(EVENT_ELEVATOR_TRIM_SET), std::vector<UINT32>{static_cast<UINT32>(-1020)});
}

TEST_F(PitchLawTest, TheTrimStepDoublesAt6000FeetPerMinute) {
    afds().autopilotStatus = AP_ENGAGED;
    afds().pitchModeActive = PITCH_VS;
    auto stepAt = [&](double fpm) {
        ResetPitchLawState();
        afds().targetTrim = kNoValueDouble;
        Token(TOKEN_VERTICAL_SPEED_RAW) = fpm / kFpmPerVerticalSpeedUnit;
        Token(TOKEN_ELEVATOR_TRIM_RAD) = 0.0;
        PitchControlLaw(0);            // takes the target from the simulator
        const double before = afds().targetTrim;
        win32host::AdvanceClock(50);
        PitchControlLaw(0);
        return before - afds().targetTrim;
    };
    const double atHigh = stepAt(6000);
    const double atLow = stepAt(3000);
    EXPECT_NEAR(atHigh, 2.0 * 20.0, 0.01);   // demand far off: M = 20, Y = 2
    EXPECT_NEAR(atLow, 20.0, 0.01);
}

}  // namespace
}  // namespace afds_test
