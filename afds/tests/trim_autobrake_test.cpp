/*
 * Checks the stabilizer trim and autobrake updates against a fake panel. A test writes tokens,
 * record fields or pressed keys, runs the update once per simulated frame, then reads the events
 * sent and the fields changed. State carries from one run to the next, so the number and order of
 * calls matter in each test.
 */
#include "afds/afds_common.h"
#include "afds/autobrakes.h"
#include "afds/module/sound_player.h"
#include "afds/stab_trim.h"
#include "afds_fixture.h"

namespace afds_test {
namespace {

// Indexes into pressedWords: a test sets an entry to 1 to hold the key and erases it to release
// it.
constexpr int kManualTrimDown = 79;
constexpr int kBrakePedal = 189;

class TrimTest : public AfdsTest {
protected:
    void SetUp() override {
        AfdsTest::SetUp();
        Connect();
        PresetAirborne(10000, 250, 0);
    }
    double TrimUnits() const { return fake_panel::tokens[TOKEN_ELEVATOR_TRIM_RAD] * kTrimUnitsPerRadian; }
    // The token holds radians, so this inverts TrimUnits.
    void SetTrimUnits(double units) { Token(TOKEN_ELEVATOR_TRIM_RAD) = units / kTrimUnitsPerRadian; }
};

TEST_F(TrimTest, WithTheCutOutsOffTheTrimIsFrozenAndEveryMoveIsUndone) {
    R().hydraulics.leftStabTrimCutout = R().hydraulics.rightStabTrimCutout = 0;
    SetTrimUnits(0);
    UpdateStabilizerTrim();
    EXPECT_EQ(afds().pitchTrimAvailable, 0);
    EXPECT_EQ(EventCount(EVENT_STAB_TRIM_SET), 0);
    SetTrimUnits(1500);   // trimmed in the simulator
    UpdateStabilizerTrim();
    // The move to 1500 is answered with one set event carrying 0, the position held since the
    // first run.
    EXPECT_EQ(EventValues(EVENT_STAB_TRIM_SET), std::vector<UINT32>{0u});
}

TEST_F(TrimTest, TheManualTrimKeyMovesTheCommand100AFrameAndReleasingItCentresIt) {
    SetTrimUnits(0);
    pressedWords[kManualTrimDown] = 1;
    for (int16_t expected : {100, 200, 300}) {
        UpdateStabilizerTrim();
        EXPECT_EQ(R().hydraulics.alternateTrimCommand, expected);
    }
    // Three runs give two events, because the first run still starts from a command of 0. The test
    // leaves the trim token at 0 between runs, so the values do not add up to 200.
    EXPECT_EQ(EventValues(EVENT_STAB_TRIM_SET), (std::vector<UINT32>{100u, 100u}));   // one frame behind
    pressedWords.erase(kManualTrimDown);
    UpdateStabilizerTrim();
    EXPECT_EQ(R().hydraulics.alternateTrimCommand, 0);
}

TEST_F(TrimTest, ANoseDownCommandStopsAtTheAlternateTrimFloor) {
    R().hydraulics.alternateTrimCommand = -500;
    SetTrimUnits(-2650);
    UpdateStabilizerTrim();
    // From -2650 only 66 units remain to the floor, so the step is cut at -2716. Event values are
    // unsigned, hence the cast.
    EXPECT_EQ(EventValues(EVENT_STAB_TRIM_SET).back(), static_cast<UINT32>(-2716));
}

class AutobrakeTest : public TrimTest {
protected:
    void SetUp() override {
        TrimTest::SetUp();
        LoadModuleSounds(nullptr);
    }
};

TEST_F(AutobrakeTest, RtoDisarmsToOffTheRunAfterLiftOffWithTheTripSound) {
    R().gearFlaps.autobrakeSelector = AUTOBRAKE_RTO;
    afds().airGroundState = AIR_GROUND_GROUND;
    UpdateAutobrakes();   // selected on the ground: nothing changed yet
    afds().airGroundState = AIR_GROUND_AIRBORNE;
    UpdateAutobrakes();
    // The first airborne run must leave RTO in place; the disarm comes on the second.
    EXPECT_EQ(R().gearFlaps.autobrakeSelector, AUTOBRAKE_RTO);
    UpdateAutobrakes();
    EXPECT_EQ(R().gearFlaps.autobrakeSelector, AUTOBRAKE_OFF);
    EXPECT_EQ(Played("AB_TRIP"), 1);
    EXPECT_EQ(Played("AB_SEL"), 0);
}

TEST_F(AutobrakeTest, TheSelectorDrivesTheSimulatorAutobrakeOneStepAFrameAndFallsBackWithoutPressure) {
    R().gearFlaps.autobrakeSelector = AUTOBRAKE_2;
    Token(TOKEN_SIM_AUTOBRAKE) = 1;
    UpdateAutobrakes();
    EXPECT_EQ(EventCount(EVENT_AUTOBRAKE_UP), 1);   // toward position 3
    // The test moves the simulator's position itself. Position 3 matches AUTOBRAKE_2, so this run
    // sends neither event.
    Token(TOKEN_SIM_AUTOBRAKE) = 3;
    UpdateAutobrakes();
    EXPECT_EQ(EventCount(EVENT_AUTOBRAKE_UP), 1);
    EXPECT_EQ(EventCount(EVENT_AUTOBRAKE_DOWN), 0);
    R().hydraulics.rightPressurePsi = 2400;
    UpdateAutobrakes();
    EXPECT_EQ(EventCount(EVENT_AUTOBRAKE_DOWN), 1);   // toward position 1
}

TEST_F(AutobrakeTest, APedalAtTouchdownDisarmsWithTheSelectSound) {
    R().gearFlaps.autobrakeSelector = AUTOBRAKE_1;
    afds().airGroundState = AIR_GROUND_TOUCHDOWN;
    UpdateAutobrakes();
    // The brakes must already be applying before the pedal is pressed, so this takes a run of its
    // own.
    EXPECT_EQ(R().gearFlaps.autobrakeApplying, 1);
    pressedWords[kBrakePedal] = 1;
    UpdateAutobrakes();
    EXPECT_EQ(R().gearFlaps.autobrakeSelector, AUTOBRAKE_DISARM);
    EXPECT_EQ(Played("AB_SEL"), 1);
}

TEST_F(AutobrakeTest, LosingEveryBrakeSourceTogglesTheSimulatorOnce) {
    R().gearFlaps.brakeFailure = 3;
    UpdateAutobrakes();
    // The event is a toggle, so a repeat while the failure lasts would switch the source back.
    UpdateAutobrakes();
    EXPECT_EQ(EventCount(EVENT_BRAKE_SOURCE_TOGGLE), 1);
    EXPECT_EQ(R().hubMain.brakeSourceLost, 1);
    R().gearFlaps.brakeFailure = 0;
    UpdateAutobrakes();
    EXPECT_EQ(EventCount(EVENT_BRAKE_SOURCE_TOGGLE), 2);
    EXPECT_EQ(R().hubMain.brakeSourceLost, 0);
}

TEST_F(AutobrakeTest, TheBrakePressureIndicationMovesOneUnitARunAndNeverBelowZero) {
    Token(TOKEN_BRAKE_APPLICATION) = 400000;   // a strong application: the target is below 0
    R().gearFlaps.brakePressure = 2;
    // Starting from 2, the third run shows that the value stays at 0.
    for (int16_t expected : {1, 0, 0}) {
        UpdateAutobrakes();
        EXPECT_EQ(R().gearFlaps.brakePressure, expected);
    }
}

}  // namespace
}  // namespace afds_test
