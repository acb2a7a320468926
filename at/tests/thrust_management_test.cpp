// The thrust management pass and the autothrottle's steps, each on a prepared state.
#include <cmath>

#include "at/engine_model.h"
#include "at/tests/at_fixture.h"
#include "at/thrust_management.h"
#include "at/thrust_rating.h"
#include "fmc/nav/engine_tables.h"

namespace at_test {
namespace {

class ThrustTest : public AtTest {
protected:
    void SetUp() override {
        AtTest::SetUp();
        BindRecords();
        LoadTwinData();
        cockpit().thrustRating = RATING_CLB;
        ratingState.altitudeFt = 10000.0;
        ratingState.takeoffTempC = -5.0;
        engineModelTempC = -5.0f;
        ratingState.idleN1 = 32.0f;
        ratingState.autothrottleN1Limit = 100.0f;
        Token(TOKEN_ON_GROUND) = 0.0;
        Token(TOKEN_MACH_X20480) = 0.5 * 20480.0;
        RefreshAll();
    }
    void RefreshAll() {
        for (const auto& [id, value] : tokens) RefreshToken(id);
    }
    void Pass() {
        ThrustManagementCycle(nullptr, 0, 0, 0);
    }
    double Lever(double n1) { return LeverForN1(n1, 0.5, -5.0, 10000.0, &aircraftData); }
    double N1(double lever) {
        double corrected, intermediate;
        return N1ForLever(lever, 0.5, -5.0, 10000.0, &corrected, &intermediate, &aircraftData);
    }
    // The lever the cycle reads, as a lever word.
    void SetLeverWord(int32_t word) {
        cockpit().leftThrottleLeverPercent = static_cast<float>(word / 163.84);
        cockpit().rightThrottleLeverPercent = cockpit().leftThrottleLeverPercent;
    }
    void MoveAircraft() {
        Token(TOKEN_RAW_LATITUDE) += 10.0;
    }
};

TEST_F(ThrustTest, TheSpeedStepMovesTheLeverByTheTrendError) {
    thrustState.leverWord[0] = 8000;
    thrustState.commandedN1[0] = 70.0;
    thrustState.casKt = 250.0f;
    thrustState.targetCasKt = 250.06f;   // wanted trend 0.003 kt/s: an error of 0.3 units
    thrustState.trendKtPerSec = 0.0f;
    MoveAircraft();
    ThrottleSpeedStep();
    EXPECT_EQ(thrustState.leverWord[0], 8001);
    // Paused: the position does not change, nothing moves.
    ThrottleSpeedStep();
    EXPECT_EQ(thrustState.leverWord[0], 8001);
    // Far slow: the step is the whole error.
    thrustState.targetCasKt = 260.0f;
    MoveAircraft();
    ThrottleSpeedStep();
    EXPECT_EQ(thrustState.leverWord[0], 8001 + 50);
}

TEST_F(ThrustTest, TheSpeedStepSendsOnlyChangesOfMoreThanTwoUnits) {
    thrustState.commandedN1[0] = 70.0;
    thrustState.casKt = 250.0f;
    thrustState.trendKtPerSec = 0.0f;
    // Speed errors of 0.4 and 0.6 kt ask for steps of 2 and 3 units.
    const struct {
        float targetKt;
        int32_t sent;
    } cases[] = {{250.4f, 0}, {250.6f, 1}};
    for (const auto& c : cases) {
        keyEvents.clear();
        thrustState.leverWord[0] = 8000;
        thrustState.lastLeverSent = 8000.0;
        thrustState.targetCasKt = c.targetKt;
        MoveAircraft();
        ThrottleSpeedStep();
        EXPECT_EQ(ThrottleEvents().size(), static_cast<size_t>(c.sent)) << c.targetKt;
    }
    EXPECT_EQ(ThrottleEvents(), (std::vector<int32_t>{8003}));
    EXPECT_DOUBLE_EQ(thrustState.lastLeverSent, 8003.0);
}

TEST_F(ThrustTest, TheSpeedStepStopsAtTheLimitAndAtIdle) {
    thrustState.leverWord[0] = 8000;
    thrustState.casKt = 250.0f;
    thrustState.targetCasKt = 270.0f;
    thrustState.commandedN1[0] = 100.5;   // above the limit: no more thrust
    MoveAircraft();
    ThrottleSpeedStep();
    EXPECT_EQ(thrustState.leverWord[0], 8000);
    thrustState.targetCasKt = 230.0f;
    thrustState.commandedN1[0] = 31.0;    // below idle: no less
    MoveAircraft();
    ThrottleSpeedStep();
    EXPECT_EQ(thrustState.leverWord[0], 8000);
}

TEST_F(ThrustTest, TheThrottleClampsHoldAnEngineUnderItsEec) {
    SendThrottleEvent(20000);
    EXPECT_EQ(ThrottleEvents().back(), 16383);   // both EECs off
    R().hydraulics.leftEecSwitch = 1;
    R().overhead.leftEngineState = 1;             // state 1: the clamps skip that engine
    SendThrottleEvent(20000);
    EXPECT_EQ(ThrottleEvents().back(), 16383);
    R().overhead.leftEngineState = 0;
    SendThrottleEvent(20000);
    const int32_t limit = static_cast<int32_t>(Lever(100.0) * 163.84);
    EXPECT_EQ(ThrottleEvents().back(), limit);
    SendThrottleEvent(10);
    EXPECT_EQ(ThrottleEvents().back(), static_cast<int32_t>(Lever(32.0) * 163.84));
    // On the ground a command below idle stays; a reverse command goes out as it is.
    Token(TOKEN_ON_GROUND) = 1.0;
    RefreshToken(TOKEN_ON_GROUND);
    SendThrottleEvent(10);
    EXPECT_EQ(ThrottleEvents().back(), 10);
    SendThrottleEvent(-2000);
    EXPECT_EQ(ThrottleEvents().back(), -2000);
    // Without the hydraulics or overhead record: no event at all.
    const size_t sent = ThrottleEvents().size();
    hydraulicsRecord = nullptr;
    SendThrottleEvent(5000);
    EXPECT_EQ(ThrottleEvents().size(), sent);
}

TEST_F(ThrustTest, RetardPullsTheLeverBackThenDisarms) {
    afds().autothrottleMode = AT_RETARD;
    afds().pitchModeActive = PITCH_FLARE;
    const int32_t levers[] = {1000, 600, 200, 0, 0};
    for (int32_t lever : levers) {
        SetLeverWord(lever);
        Pass();
    }
    EXPECT_EQ(ThrottleEvents(), (std::vector<int32_t>{600, 200, 0}));
    EXPECT_EQ(thrustState.retardArmed, 0);
    EXPECT_EQ(afds().autothrottleActive, 0);
    afds().autothrottleMode = AT_ARMED;
    Pass();
    EXPECT_EQ(thrustState.retardArmed, 1);
}

TEST_F(ThrustTest, ComputeN1LimitStepsTheLeverTowardTheTarget) {
    afds().autothrottleMode = AT_N1;
    const double target = Lever(AltitudeTable5000(10000.0, -5.0, 0, 0, 0, 0, &cockpit()));
    ASSERT_GT(target, 51.0);
    ASSERT_LT(target, 94.0);
    thrustState.commandedN1[0] = N1(50.0);
    // Last command 50.0, the engine's lever 50.3: up by the slow step.
    thrustState.lastLeverCommandPercent = 50.0f;
    Token(TOKEN_LEFT_N1) = N1(50.3);
    ComputeN1Limit(2);
    EXPECT_FLOAT_EQ(thrustState.lastLeverCommandPercent, 50.5f);
    EXPECT_EQ(ThrottleEvents().back(), static_cast<int32_t>(50.5 * 163.83));
    // From above: down twice as fast.
    thrustState.lastLeverCommandPercent = 95.0f;
    Token(TOKEN_LEFT_N1) = N1(95.3);
    ComputeN1Limit(2);
    EXPECT_FLOAT_EQ(thrustState.lastLeverCommandPercent, 94.0f);
    // The engine far from the last command: start from the engine's lever.
    thrustState.lastLeverCommandPercent = 95.0f;
    Token(TOKEN_LEFT_N1) = N1(40.0);
    ComputeN1Limit(1);
    EXPECT_NEAR(thrustState.lastLeverCommandPercent, 42.0, 0.01);
    // Within a step of the target: the target itself.
    thrustState.lastLeverCommandPercent = static_cast<float>(target + 0.2);
    Token(TOKEN_LEFT_N1) = N1(target + 0.2);
    ComputeN1Limit(1);
    EXPECT_NEAR(thrustState.lastLeverCommandPercent, target, 1e-4);
    EXPECT_FLOAT_EQ(cockpit().autothrottleN1TargetPercent,
                    static_cast<float>(AltitudeTable5000(10000.0, -5.0, 0, 0, 0, 0, &cockpit())));
}

TEST_F(ThrustTest, ComputeN1LimitHoldsWithinTheDeadbandAndBelowModeThree) {
    afds().autothrottleMode = AT_N1;
    const double limit = AltitudeTable5000(10000.0, -5.0, 0, 0, 0, 0, &cockpit());
    thrustState.commandedN1[0] = limit - 0.04;
    ComputeN1Limit(1);
    thrustState.commandedN1[0] = 50.0;
    afds().autothrottleMode = AT_THROTTLE_HOLD;
    ComputeN1Limit(1);
    afds().autothrottleMode = AT_UNAVAILABLE;
    ComputeN1Limit(1);
    EXPECT_TRUE(ThrottleEvents().empty());
}

TEST_F(ThrustTest, TheGoAroundThrustBalancesAClimbAtTheWantedSpeed) {
    cockpit().thrustRating = RATING_GA;
    Token(TOKEN_PRESSURE_RATIO_X16384) = 0.97 * 16384.0;
    Token(TOKEN_OAT_DEG_C) = 10.0;
    Token(TOKEN_FUEL_TANK_1_GAL) = 8000.0;
    cockpit().payloadLb = 40000;
    Token(TOKEN_ALTITUDE_FT) = 1000.0;
    RefreshAll();
    UpdateAirData();
    thrustState.casKt = 150.0f;
    thrustState.targetCasKt = 160.0f;
    ratingState.autothrottleN1Limit = 105.0f;
    double n1 = 0.0;
    ASSERT_TRUE(GoAroundSpeedN1(&n1));
    EXPECT_GT(n1, 60.0);
    EXPECT_LT(n1, 105.0);
    // A heavier aircraft needs more.
    cockpit().payloadLb = 80000;
    UpdateAirData();
    double heavier = 0.0;
    ASSERT_TRUE(GoAroundSpeedN1(&heavier));
    EXPECT_GT(heavier, n1);
    // Outside the guards: no command.
    ratingState.idleN1 = 10.0f;
    EXPECT_FALSE(GoAroundSpeedN1(&n1));
    ratingState.idleN1 = 32.0f;
    ratingState.autothrottleN1Limit = 130.0f;
    EXPECT_FALSE(GoAroundSpeedN1(&n1));
    // No speed at all: the climb term would divide by 0.
    ratingState.autothrottleN1Limit = 105.0f;
    thrustState.casKt = thrustState.targetCasKt = 0.0f;
    EXPECT_FALSE(GoAroundSpeedN1(&n1));
}

TEST_F(ThrustTest, FlightLevelChangeSetsTheClimbRatingOnceWhenEngaged) {
    afds().autothrottleMode = AT_FLCH;
    afds().altitudeWindow = 15000.0;
    Token(TOKEN_ALTITUDE_FT) = 10000.0;
    Pass();
    EXPECT_EQ(cockpit().thrustRating, RATING_CLB);
    cockpit().thrustRating = RATING_CON;
    Pass();
    EXPECT_EQ(cockpit().thrustRating, RATING_CON);
    // A descent: idle and the cruise rating on engagement.
    afds().autothrottleMode = AT_SPD;
    Pass();
    afds().autothrottleMode = AT_FLCH;
    afds().altitudeWindow = 3000.0;
    Pass();
    EXPECT_EQ(cockpit().thrustRating, RATING_CRZ);
}

TEST_F(ThrustTest, TheCruiseRatingComesOnceWhenTheFmcReachesCruise) {
    PublishFmcRecords();
    afds().autothrottleMode = AT_VNAV;
    afds().altitudeWindow = 35000.0;
    cockpit().navGuidance.targetAltitude = 35000;
    Token(TOKEN_ALTITUDE_FT) = 35000.0;
    SetFlightPhase(2);
    Pass();
    EXPECT_EQ(cockpit().thrustRating, RATING_CRZ);
    cockpit().thrustRating = RATING_CLB;
    Pass();
    EXPECT_EQ(cockpit().thrustRating, RATING_CLB);
}

TEST_F(ThrustTest, AirborneAtMachZeroOnlyTheSlewAndViewWordsAreKept) {
    calculatorAnswers["(A:IS SLEW ACTIVE, number)"] = 3;
    calculatorAnswers["(P:ACTIVE VIEW MODE, enum)"] = 2;
    Token(TOKEN_MACH_X20480) = 0.0;
    cockpit().liftOffTick = 0;
    afds().autothrottleMode = AT_N1;
    Pass();
    EXPECT_EQ(cockpit().slewing, 1);
    EXPECT_EQ(cockpit().viewMode, 2);
    EXPECT_EQ(cockpit().liftOffTick, 0);
    EXPECT_EQ(thrustState.trendPasses, 0);
    EXPECT_EQ(afds().autothrottleActive, 0);
    EXPECT_TRUE(ThrottleEvents().empty());
}

TEST_F(ThrustTest, TheLiftOffTickIsTakenOnTheFirstAirbornePass) {
    cockpit().liftOffTick = -1200;
    Token(TOKEN_TICK18) = 500;
    Pass();
    EXPECT_EQ(cockpit().liftOffTick, -1200);   // in the air since connect: not a lift-off
    Token(TOKEN_ON_GROUND) = 1.0;
    Pass();
    EXPECT_EQ(cockpit().liftOffTick, 0);
    Token(TOKEN_ON_GROUND) = 0.0;
    Token(TOKEN_TICK18) = 520;
    Pass();
    Token(TOKEN_TICK18) = 530;
    Pass();
    EXPECT_EQ(cockpit().liftOffTick, 520);
}

TEST_F(ThrustTest, TheSpeedTrendIsTheChangeOverTenPasses) {
    for (int pass = 0; pass < 12; ++pass) {
        Token(TOKEN_TICK18) = 1000 + pass * 4;   // 200 ms of ticks (3.6)
        airData.calibratedAirspeedKt = 200.0 + pass * 0.2;
        Pass();
    }
    // The system's sum: ten changes of 0.2 kt over the nine intervals (36 ticks)
    // since the oldest entry, 1.0 kt/s where 0.9 was flown.
    EXPECT_NEAR(thrustState.trendKtPerSec, 1.0f, 1e-4);
    EXPECT_EQ(cockpit().airspeedTrendX10, 10);
}

// Dividing by the ticks between the passes, 0 while paused, lost the trend.
TEST_F(ThrustTest, APausedSimulatorKeepsTheLastTrend) {
    for (int pass = 0; pass < 12; ++pass) {
        Token(TOKEN_TICK18) = 1000 + pass * 4;
        airData.calibratedAirspeedKt = 200.0 + pass * 0.2;
        Pass();
    }
    // The tick stands still: once every entry holds the same tick there is no
    // time to divide by, and the trend stays where it was.
    for (int pass = 0; pass < 10; ++pass) Pass();
    const int32_t trend = cockpit().airspeedTrendX10;
    const float value = thrustState.trendKtPerSec;
    for (int pass = 0; pass < 20; ++pass) Pass();
    EXPECT_EQ(cockpit().airspeedTrendX10, trend);
    EXPECT_TRUE(std::isfinite(thrustState.trendKtPerSec));
    EXPECT_FLOAT_EQ(thrustState.trendKtPerSec, value);
}

TEST_F(ThrustTest, TheAutothrottleActiveWordFollowsModeAndFlare) {
    const struct {
        int32_t mode, pitch, active;
    } cases[] = {{AT_ARMED, 0, 0}, {AT_THROTTLE_HOLD, 0, 0}, {AT_N1, 0, 1}, {AT_SPD, 0, 1},
                 {AT_VNAV, 0, 1},  {AT_RETARD, 0, 0}, {AT_GA, 6, 1}, {AT_UNAVAILABLE, 0, 0},
                 {AT_SPD, PITCH_FLARE, 0}};
    for (const auto& c : cases) {
        afds().autothrottleMode = c.mode;
        afds().pitchModeActive = c.pitch;
        Pass();
        EXPECT_EQ(afds().autothrottleActive, c.active) << c.mode << " " << c.pitch;
    }
}

TEST_F(ThrustTest, OnTheGroundThePulledLeverAndTheSpoilersSendTheirEvents) {
    Token(TOKEN_ON_GROUND) = 1.0;
    busPowerCopy = 2;
    SetLeverWord(-500);
    Pass();
    ASSERT_FALSE(keyEvents.empty());
    EXPECT_EQ(keyEvents.back().first, 0x10210u);
    keyEvents.clear();
    SetLeverWord(16000);
    Token(TOKEN_SPOILERS) = 2000.0;
    Pass();
    ASSERT_FALSE(keyEvents.empty());
    EXPECT_EQ(keyEvents.back().first, 0x10211u);
    keyEvents.clear();
    busPowerCopy = 0;
    Pass();
    EXPECT_TRUE(keyEvents.empty());
}

TEST_F(ThrustTest, TakeoffGoAroundAdvancesTheLeversToTheLimit) {
    Token(TOKEN_ON_GROUND) = 1.0;
    Token(TOKEN_MACH_X20480) = 0.0;
    Token(TOKEN_ALTITUDE_FT) = 400.0;
    Token(TOKEN_OAT_DEG_C) = 15.0;
    Token(TOKEN_ENGINE_MODEL_TEMP) = 15.0 / 256.0;
    cockpit().thrustRating = RATING_TO;
    afds().autothrottleMode = AT_GA;
    afds().pitchModeActive = PITCH_FD_TAKEOFF;
    afds().altitudeWindow = 5000.0;
    SetLeverWord(200);
    Token(TOKEN_LEFT_N1) = 22.0;
    Pass();
    const std::vector<int32_t> events = ThrottleEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_GT(events[0], 200);
    EXPECT_FLOAT_EQ(cockpit().autothrottleN1TargetPercent, static_cast<float>(TakeoffPerformance(400.0, 15.0, 0, 0, 0, 0)));
}

}  // namespace
}  // namespace at_test
