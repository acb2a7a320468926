// Thrust ratings and N1 limits: the module's two tables, the panel actions, the
// assumed temperature and the rating steps of the 200-ms cycle.
#include "at/tests/at_fixture.h"
#include "fmc/records/fmc_records.h"
#include "at/thrust_rating.h"
#include "fmc/nav/engine_tables.h"

namespace at_test {
namespace {

TEST(N1Tables, GoAroundAndCruiseLimitsInterpolateAndCorrect) {
    const struct {
        double (*table)(double, double, int32_t, int32_t, int32_t, int32_t);
        double altitudeFt, temperatureDegC;
        int32_t wing, engine, rightPack, leftPack;
        double n1;
    } cases[] = {
        {GoAroundN1Limit, 5000, 15, 0, 0, 1, 1, 109.7},
        {GoAroundN1Limit, 5000, 15, 0, 0, 0, 0, 110.2},     // both packs off: half the pack column each
        {GoAroundN1Limit, 2500, 25, 0, 0, 1, 1, 109.55},    // both fractions 0.5
        {GoAroundN1Limit, 0, 60, 0, 0, 1, 1, 106.9},        // held at the last row and column
        {GoAroundN1Limit, 12000, -50, 1, 1, 1, 1, 101.8 - 0.5 - 0.8},
        {CruiseN1Limit, 36000, -45, 1, 1, 1, 1, 95.55},     // row fraction 0.5, corrections of row 3
        {CruiseN1Limit, 44000, -60, 0, 0, 1, 1, 98.2},
        {CruiseN1Limit, 5000, 40, 0, 0, 0, 0, 98.2},        // the pack column is 0
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.table(c.altitudeFt, c.temperatureDegC, c.wing, c.engine, c.rightPack, c.leftPack), c.n1, 1e-9)
            << c.altitudeFt << " ft " << c.temperatureDegC << " C";
    }
}

class RatingTest : public AtTest {
protected:
    void SetUp() override {
        AtTest::SetUp();
        BindRecords();
        LoadTwinData();
        cockpit().thrustRating = RATING_TO;
        ratingState.altitudeFt = 400.0;
        ratingState.takeoffTempC = 15.0;
        engineModelTempC = 15.0f;
        ratingState.bleed = BleedConfiguration{0, 0, 1, 1};
        OnTheGround(true);
    }
    void OnTheGround(bool ground) {
        Token(TOKEN_ON_GROUND) = ground ? 1.0 : 0.0;
        RefreshToken(TOKEN_ON_GROUND);
    }
    void Tick(int32_t tick) {
        Token(TOKEN_TICK18) = tick;
        RefreshToken(TOKEN_TICK18);
    }
    double Lookup(int32_t rating) {
        double n1 = 0.0;
        RatingN1Lookup(rating, &n1);
        return n1;
    }
};

// Each rating's N1 at 400 ft and 15 C with both packs on and no anti-ice, from
// the twin's tables.
TEST_F(RatingTest, EachRatingHasItsLookup) {
    EXPECT_NEAR(Lookup(RATING_TO), 107.6, 1e-9);     // the takeoff table
    EXPECT_NEAR(Lookup(RATING_GA), 107.1, 1e-9);     // the go-around limit, half a point below
    EXPECT_NEAR(Lookup(RATING_CLB), 96.954, 1e-9);   // the climb table of 5000 ft steps
    EXPECT_NEAR(Lookup(RATING_CON), 103.5, 1e-9);    // the continuous table of 2000 ft steps
    EXPECT_NEAR(Lookup(RATING_CRZ), 98.15, 1e-9);    // the cruise limit
    double unchanged = 42.0;
    EXPECT_FALSE(RatingN1Lookup(0, &unchanged));
    EXPECT_DOUBLE_EQ(unchanged, 42.0);
}

TEST_F(RatingTest, AnAssumedTemperatureReducesTheTakeoffN1) {
    PublishFmcRecords();
    const double full = Lookup(RATING_TO);
    SetAssumedTemperature(45);
    const double reduced = Lookup(RATING_TO);
    EXPECT_DOUBLE_EQ(reduced, TakeoffSpeeds(400.0, 15.0, 45.0, 0, 0, 1, 1, &aircraftData));
    EXPECT_LT(reduced, full - 2.0);
    EXPECT_GT(reduced, 80.0);
}

TEST_F(RatingTest, TheTakeoffGoAroundActionFollowsGroundAndAir) {
    afds().autothrottleMode = AT_N1;
    cockpit().climbDerate = 2;
    SelectTakeoffGoAroundRating();
    EXPECT_EQ(cockpit().thrustRating, RATING_TO);
    EXPECT_FLOAT_EQ(cockpit().n1LimitPercent, static_cast<float>(Lookup(RATING_TO)));
    EXPECT_FLOAT_EQ(cockpit().autothrottleN1TargetPercent, static_cast<float>(Lookup(RATING_TO)));
    EXPECT_EQ(cockpit().climbDerate, 0);
    OnTheGround(false);
    afds().autothrottleMode = AT_THROTTLE_HOLD;
    cockpit().autothrottleN1TargetPercent = 0.0f;
    SelectTakeoffGoAroundRating();
    EXPECT_EQ(cockpit().thrustRating, RATING_GA);
    EXPECT_FLOAT_EQ(cockpit().n1LimitPercent, static_cast<float>(Lookup(RATING_GA)));
    EXPECT_FLOAT_EQ(cockpit().autothrottleN1TargetPercent, 0.0f);   // mode 2 at the time of the lookup
    EXPECT_EQ(afds().autothrottleMode, AT_N1);
}

TEST_F(RatingTest, EnRouteRatingsEngageN1FromMode2) {
    const struct {
        int32_t (*action)();
        int32_t rating;
    } cases[] = {{SelectClimbRating, RATING_CLB}, {SelectContinuousRating, RATING_CON}, {SelectCruiseRating, RATING_CRZ}};
    for (const auto& c : cases) {
        afds().autothrottleMode = AT_THROTTLE_HOLD;
        c.action();
        EXPECT_EQ(cockpit().thrustRating, c.rating);
        EXPECT_EQ(afds().autothrottleMode, AT_N1);
        EXPECT_FLOAT_EQ(cockpit().autothrottleN1TargetPercent, static_cast<float>(Lookup(c.rating)));
        EXPECT_FLOAT_EQ(cockpit().n1LimitPercent, static_cast<float>(Lookup(c.rating)));
    }
    afds().autothrottleMode = AT_SPD;
    cockpit().autothrottleN1TargetPercent = 1.0f;
    SelectClimbRating();
    EXPECT_EQ(afds().autothrottleMode, AT_SPD);
    EXPECT_FLOAT_EQ(cockpit().autothrottleN1TargetPercent, 1.0f);
}

TEST_F(RatingTest, PanelActionsNeedTheirRecords) {
    afdsRecord = nullptr;
    SelectClimbRating();
    SelectDerate1();
    EXPECT_EQ(cockpit().thrustRating, RATING_TO);
    EXPECT_EQ(cockpit().climbDerate, 0);
}

TEST_F(RatingTest, DeratesToggleAndReplaceEachOther) {
    cockpit().thrustRating = RATING_CLB;
    SelectDerate1();
    EXPECT_EQ(cockpit().climbDerate, 1);
    SelectDerate1();
    EXPECT_EQ(cockpit().climbDerate, 0);
    SelectDerate1();
    SelectDerate2();
    EXPECT_EQ(cockpit().climbDerate, 2);
    cockpit().thrustRating = RATING_GA;
    SelectDerate1();
    EXPECT_EQ(cockpit().climbDerate, 2);
}

TEST_F(RatingTest, ADerateOnTheGroundRemovesTheAssumedTemperature) {
    PublishFmcRecords();
    SetAssumedTemperature(40);
    for (uint32_t offset : {0x38u, 0x3cu, 0x40u, 0x44u, 0x48u, 0x4cu, 0x58u}) std::memset(R().performance + offset, 0x11, 4);
    afds().autothrottleMode = AT_N1;
    SelectDerate1();
    EXPECT_EQ(PerformanceWord(0x54), 2000);
    EXPECT_EQ(PerformanceWord(0x58), 0);
    for (uint32_t offset : {0x38u, 0x3cu, 0x40u, 0x44u, 0x48u, 0x4cu}) EXPECT_EQ(PerformanceWord(offset), 0) << offset;
    // Takeoff rating with the A/T engaged: the derate itself stays.
    EXPECT_EQ(cockpit().climbDerate, 0);
}

TEST_F(RatingTest, TheAssumedTemperatureStepsAboveTheOutsideTemperature) {
    PublishFmcRecords();
    Token(TOKEN_OAT_DEG_C) = 14.6;
    Token(TOKEN_ALTITUDE_FT) = 400.0;
    StepAssumedTemperature(fmcDataTable->performance, &aircraftData, -1);
    EXPECT_EQ(PerformanceWord(0x54), 2000);
    StepAssumedTemperature(fmcDataTable->performance, &aircraftData, +1);
    EXPECT_EQ(PerformanceWord(0x54), 15);
    SetAssumedTemperature(40);
    StepAssumedTemperature(fmcDataTable->performance, &aircraftData, +1);
    EXPECT_EQ(PerformanceWord(0x54), 41);
    SetAssumedTemperature(65);
    StepAssumedTemperature(fmcDataTable->performance, &aircraftData, +1);
    EXPECT_EQ(PerformanceWord(0x54), 65);
    // Down to the outside temperature: removed.
    SetAssumedTemperature(15);
    StepAssumedTemperature(fmcDataTable->performance, &aircraftData, -1);
    EXPECT_EQ(PerformanceWord(0x54), 2000);
    // Only in the takeoff rating; without the FMC's record nothing happens.
    cockpit().thrustRating = RATING_CLB;
    StepAssumedTemperature(fmcDataTable->performance, &aircraftData, +1);
    EXPECT_EQ(PerformanceWord(0x54), 2000);
    StepAssumedTemperature(nullptr, &aircraftData, +1);
}

TEST_F(RatingTest, TheBleedFlagsComeFromTheSwitchesAndPacks) {
    R().engineFuel.wingAntiIceSwitch = 1;
    R().engineFuel.rightEngineAntiIceSwitch = 1;
    R().pressurization.leftPackSelector = 2;
    UpdateBleedConfiguration();
    EXPECT_EQ(ratingState.bleed.wingAntiIce, 1);
    EXPECT_EQ(ratingState.bleed.engineAntiIce, 1);
    EXPECT_EQ(ratingState.bleed.rightPack, 0);
    EXPECT_EQ(ratingState.bleed.leftPack, 1);
    engineFuelRecord = nullptr;
    pressurizationRecord = nullptr;
    UpdateBleedConfiguration();
    EXPECT_EQ(ratingState.bleed.wingAntiIce, 0);
    EXPECT_EQ(ratingState.bleed.leftPack, 0);
}

TEST_F(RatingTest, TheReferenceN1IsTheTakeoffLimitForTenMinutesAfterLiftOffAcrossTheWrap) {
    Tick(60000);
    UpdateReferenceN1();
    OnTheGround(false);
    UpdateReferenceN1();
    const float takeoff = static_cast<float>(TakeoffPerformance(400.0, 15.0, 0, 0, 1, 1));
    EXPECT_FLOAT_EQ(cockpit().referenceN1Percent, takeoff);
    Tick((60000 + 10800) - 65535);   // wrapped: 10800 ticks on
    UpdateReferenceN1();
    EXPECT_FLOAT_EQ(cockpit().referenceN1Percent, takeoff);
    Tick((60000 + 10801) - 65535);
    UpdateReferenceN1();
    Tick((60000 + 10802) - 65535);
    UpdateReferenceN1();
    EXPECT_FLOAT_EQ(cockpit().referenceN1Percent, static_cast<float>(AltitudeTable2000(400.0, 15.0, 0, 0, 1, 1)));
}

TEST_F(RatingTest, AGoAroundInTheAirShowsTheGoAroundLimitForTenMinutes) {
    Tick(100);
    UpdateReferenceN1();
    OnTheGround(false);
    UpdateReferenceN1();
    Tick(100 + 11000);
    UpdateReferenceN1();   // the takeoff phase is over
    afds().autothrottleMode = AT_GA;
    Tick(20000);
    UpdateReferenceN1();
    UpdateReferenceN1();
    EXPECT_FLOAT_EQ(cockpit().referenceN1Percent, static_cast<float>(GoAroundN1Limit(400.0, 15.0, 0, 0, 1, 1)));
    afds().autothrottleMode = AT_SPD;
    Tick(20000 + 10801);
    UpdateReferenceN1();
    UpdateReferenceN1();
    EXPECT_FLOAT_EQ(cockpit().referenceN1Percent, static_cast<float>(AltitudeTable2000(400.0, 15.0, 0, 0, 1, 1)));
}

TEST_F(RatingTest, TheAutothrottleLimitsFollowTheModeAndTheGround) {
    cockpit().n1LimitPercent = 101.0f;
    cockpit().referenceN1Percent = 95.0f;
    afds().autothrottleMode = AT_SPD;
    UpdateAutothrottleLimits();
    EXPECT_FLOAT_EQ(ratingState.autothrottleN1Limit, 101.0f);
    EXPECT_FLOAT_EQ(ratingState.idleN1, 24.0f);
    afds().autothrottleMode = AT_ARMED;
    OnTheGround(false);
    UpdateAutothrottleLimits();
    EXPECT_FLOAT_EQ(ratingState.autothrottleN1Limit, 95.0f);
    EXPECT_FLOAT_EQ(ratingState.idleN1, 32.0f);
}

TEST_F(RatingTest, ThePitchModeSetsTheRatingWhenItChanges) {
    cockpit().thrustRating = RATING_CLB;
    afds().pitchModeActive = PITCH_TOGA;
    FollowPitchMode();
    EXPECT_EQ(cockpit().thrustRating, RATING_GA);
    cockpit().thrustRating = RATING_CLB;
    FollowPitchMode();   // unchanged mode: the pilot's choice stays
    EXPECT_EQ(cockpit().thrustRating, RATING_CLB);
    afds().autothrottleMode = AT_N1;
    afds().pitchModeActive = PITCH_FD_TAKEOFF;
    FollowPitchMode();   // not in A/T mode 3
    EXPECT_EQ(cockpit().thrustRating, RATING_CLB);
}

TEST_F(RatingTest, TheDerateWashesOutAtItsAltitude) {
    cockpit().climbDerate = 1;
    cockpit().optionBits = OPTION_DERATE_WASHOUT | OPTION_WASHOUT_AT_30000;
    Token(TOKEN_ALTITUDE_FT) = 29990.0;
    RefreshToken(TOKEN_ALTITUDE_FT);
    WashOutClimbDerate();
    EXPECT_EQ(cockpit().climbDerate, 1);
    Token(TOKEN_ALTITUDE_FT) = 30000.0;
    RefreshToken(TOKEN_ALTITUDE_FT);
    WashOutClimbDerate();
    EXPECT_EQ(cockpit().climbDerate, 0);
    cockpit().climbDerate = 2;
    cockpit().optionBits = 0;
    WashOutClimbDerate();
    EXPECT_EQ(cockpit().climbDerate, 2);
}

TEST_F(RatingTest, TheGlideslopeOrApproachFlapsForceTheGoAroundRating) {
    OnTheGround(false);
    cockpit().thrustRating = RATING_CLB;
    afds().pitchModeActive = PITCH_GS;
    ForceGoAroundRating();
    EXPECT_EQ(cockpit().thrustRating, RATING_GA);
    afds().pitchModeActive = PITCH_NONE;
    const struct {
        int32_t rating;
        double flaps;
        int32_t forced;
    } cases[] = {{RATING_CRZ, 2721, RATING_GA}, {RATING_CRZ, 2720, RATING_CRZ}, {RATING_CLB, 9000, RATING_CLB},
                 {RATING_TO, 9000, RATING_TO}, {RATING_CON, 9000, RATING_GA}};
    for (const auto& c : cases) {
        cockpit().thrustRating = c.rating;
        Token(TOKEN_FLAPS) = c.flaps;
        RefreshToken(TOKEN_FLAPS);
        ForceGoAroundRating();
        EXPECT_EQ(cockpit().thrustRating, c.forced) << c.rating << " " << c.flaps;
    }
}

}  // namespace
}  // namespace at_test
