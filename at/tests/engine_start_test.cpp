// Engine start, fuel cut-off and the engine and APU indications, through the
// 100-ms cycle with the records and tokens a test sets.
#include <algorithm>
#include <cmath>

#include "at/engine_indications.h"
#include "at/thrust_management.h"
#include "at/tests/at_fixture.h"

namespace at_test {
namespace {

// The simulator's tick: 18.2 a second, 1.82 a cycle.
constexpr double kTicksPerCycle = 1.82;

class EngineStartTest : public AtTest {
protected:
    void SetUp() override {
        AtTest::SetUp();
        BindRecords();
        Token(TOKEN_ON_GROUND) = 1.0;
        Token(TOKEN_ENGINE_MODEL_TEMP) = 15.0 / 256.0;
        R().engineFuel.leftFuelControlSwitch = R().engineFuel.rightFuelControlSwitch = 1;
        R().engineFuel.leftEngineHasFuel = R().engineFuel.rightEngineHasFuel = 1;
        R().engineFuel.leftEngineStartInProgress = R().engineFuel.rightEngineStartInProgress = 1;
        R().overhead.leftEngineIgnitionOn = R().overhead.rightEngineIgnitionOn = 1;
        R().overhead.leftStartSelector = R().overhead.rightStartSelector = START_SELECTOR_AUTO;
        R().pneumatics.leftDuctPressurePsi = R().pneumatics.rightDuctPressurePsi = 30;
    }
    void Cycle() {
        AtMainCycle(nullptr, 0, 0, 0);
        Token(TOKEN_TICK18) = std::fmod(Token(TOKEN_TICK18) + kTicksPerCycle, 65536.0);
    }
    void Cycles(int n) {
        for (int k = 0; k < n; ++k) Cycle();
    }
    int Count(uint32_t event) const {
        return static_cast<int>(std::count_if(keyEvents.begin(), keyEvents.end(),
                                              [event](const auto& e) { return e.first == event; }));
    }
    EngineIndicationUnit& Left() { return engineIndication.unit[UNIT_LEFT_ENGINE]; }
};

// GND on the ground: the starter turns the engine to 26.3 % N2 after 70 ticks,
// light-off at 15 %, acceleration at 0.12 % a cycle, and the simulator's fuel at 48 %.
// Once the simulator's engine burns, the shown values come to its own.
TEST_F(EngineStartTest, AGroundStartRunsFromTheStarterToIdle) {
    R().overhead.leftStartSelector = START_SELECTOR_GND;
    Cycle();
    EXPECT_EQ(cockpit().leftStartSequenceArmed, 1);
    EXPECT_EQ(cockpit().rightStartSequenceArmed, 0);
    Cycles(30);  // 55 ticks: the starter waits
    EXPECT_EQ(Count(kLeftStartEvent), 0);
    EXPECT_FLOAT_EQ(Left().n2Shown, 0.0f);
    int cycles = 31;
    while (Left().n2Shown <= 15.0f && cycles < 400) Cycle(), ++cycles;
    EXPECT_GT(Count(kLeftStartEvent), 0);
    EXPECT_LT(Left().n2Shown, 26.3f);
    Cycle();  // light-off
    EXPECT_FLOAT_EQ(Left().n2Target, 65.0f);
    EXPECT_FLOAT_EQ(Left().egtTarget, 515.0f);
    float lastN2 = Left().n2Shown;
    keyEvents.clear();
    while (Left().n2Shown <= 48.0f && cycles < 1000) {
        Cycle(), ++cycles;
        EXPECT_GE(cockpit().leftFuelFlowKlbPerHr, 1.0f);
        EXPECT_NEAR(Left().n2Shown - lastN2, 0.12f, 1e-4f);
        lastN2 = Left().n2Shown;
    }
    EXPECT_EQ(Count(kLeftFuelOnEvent), 0);
    Cycle();
    // The fuel-on point: no start event before the fuel on the ground.
    ASSERT_GE(keyEvents.size(), 2u);
    EXPECT_EQ(keyEvents[keyEvents.size() - 2].first, kLeftFuelOnEvent);
    EXPECT_EQ(keyEvents.back().first, kFuelOnPointEvent);
    EXPECT_EQ(Count(kRightFuelOnEvent), 0);
    // The simulator's engine burns at its idle.
    Token(TOKEN_LEFT_COMBUSTION) = 1;
    Token(TOKEN_LEFT_N1) = 21.0;
    Token(TOKEN_LEFT_N2) = 60.0;
    Token(567) = 450.0 * 1.8 + 491.6;
    Cycles(100);
    EXPECT_EQ(cockpit().leftStartSequenceArmed, 0);
    EXPECT_GT(Left().n2Shown, 48.0f);
    Cycles(400);
    EXPECT_NEAR(cockpit().leftN1Percent, 21.0f, 0.1f);
    EXPECT_NEAR(cockpit().leftEngineSpeed, 60.0f, 0.1f);
    EXPECT_NEAR(cockpit().leftStartIndication, 20.0f - 60.0f / 15.0f, 0.01f);
    EXPECT_GT(cockpit().leftFuelFlowKlbPerHr, 1.0f);
    // Shut-down: the fuel control switch cuts the simulator's fuel every cycle
    // while the simulator still feeds the engine.
    R().engineFuel.leftFuelControlSwitch = 0;
    Token(TOKEN_LEFT_ENGINE_FUEL) = 1;
    keyEvents.clear();
    Cycles(3);
    EXPECT_EQ(Count(kLeftFuelCutOffEvent), 3);
    Token(TOKEN_LEFT_ENGINE_FUEL) = 0;
    Token(TOKEN_LEFT_COMBUSTION) = 0;
    Token(TOKEN_LEFT_N1) = Token(TOKEN_LEFT_N2) = 0.0;
    R().overhead.leftStartSelector = START_SELECTOR_AUTO;
    Cycles(300);
    EXPECT_EQ(Count(kLeftFuelCutOffEvent), 3);
    EXPECT_LT(cockpit().leftEngineSpeed, 60.0f * 0.1f);
    EXPECT_GT(cockpit().leftEgtDegC, 15.0f);  // still cooling
}

TEST_F(EngineStartTest, TheEngineStateWordsFourToSevenCutTheFuel) {
    struct Case {
        int32_t state;
        int cutOffs;
    };
    const Case cases[] = {{3, 0}, {4, 1}, {7, 1}, {8, 0}};
    Token(TOKEN_LEFT_ENGINE_FUEL) = Token(TOKEN_RIGHT_ENGINE_FUEL) = 1;
    for (const Case& c : cases) {
        keyEvents.clear();
        R().overhead.leftEngineState = R().overhead.rightEngineState = c.state;
        Cycle();
        EXPECT_EQ(Count(kLeftFuelCutOffEvent), c.cutOffs) << c.state;
        EXPECT_EQ(Count(kRightFuelCutOffEvent), c.cutOffs) << c.state;
    }
    // Without the simulator's fuel there is nothing to cut.
    Token(TOKEN_LEFT_ENGINE_FUEL) = 0;
    R().overhead.leftEngineState = 4;
    keyEvents.clear();
    Cycle();
    EXPECT_EQ(Count(kLeftFuelCutOffEvent), 0);
}

TEST_F(EngineStartTest, BetweenSixtyThreeAndSeventyFivePercentTheEgtReadsLess) {
    struct Case {
        double n2;
        float egtTarget;
    };
    // 600 degrees C raw.
    const Case cases[] = {{69.0, 540.0f}, {63.0, 600.0f}, {75.0, 600.0f}};
    for (const Case& c : cases) {
        Token(TOKEN_LEFT_COMBUSTION) = 1;
        Token(TOKEN_LEFT_N2) = c.n2;
        Token(567) = 600.0 * 1.8 + 491.6;  // Rankine, as the module converts it
        Cycles(101);
        EXPECT_NEAR(Left().egtTarget, c.egtTarget, 0.01f) << c.n2;
    }
}

// An engine running at load: the first 100 cycles go towards the empty targets
// (N2 at least 65), then the simulator's values.
TEST_F(EngineStartTest, AnEngineRunningAtLoadSettlesBeforeFollowingTheSimulator) {
    Token(TOKEN_LEFT_COMBUSTION) = 1;
    Token(TOKEN_LEFT_N2) = 40.0;
    Token(TOKEN_LEFT_N1) = 30.0;
    Cycles(100);
    EXPECT_GT(Left().n2Shown, 40.0f);
    EXPECT_FLOAT_EQ(Left().n1Shown, 0.0f);
    Cycles(200);
    EXPECT_NEAR(Left().n2Shown, 40.0f, 0.5f);
    EXPECT_NEAR(Left().n1Shown, 30.0f, 0.5f);
}

TEST_F(EngineStartTest, InTheAirTheFuelOnPointSendsTheStartEventFirst) {
    Token(TOKEN_ON_GROUND) = 0.0;
    Token(TOKEN_MACH_X20480) = 0.4 * 20480;
    Left().n2Shown = engineIndication.unit[UNIT_RIGHT_ENGINE].n2Shown = 50.0f;
    Left().sequenceArmed = engineIndication.unit[UNIT_RIGHT_ENGINE].sequenceArmed = 1;
    Cycle();
    const std::vector<uint32_t> expected = {kLeftStartEvent, kLeftFuelOnEvent, kFuelOnPointEvent,
                                            kRightStartEvent, kRightFuelOnEvent, kFuelOnPointEvent};
    std::vector<uint32_t> sent;
    for (const auto& e : keyEvents) {
        if (e.first != kThrottleEvent) sent.push_back(e.first);
    }
    EXPECT_EQ(sent, expected);
}

// On the ground the starter event after 70 ticks needs the start-assist byte;
// the count crosses the tick counter's wrap.
TEST_F(EngineStartTest, TheStarterEventAfterSeventyTicksCountsAcrossTheWrap) {
    R().overhead.leftStartSelector = START_SELECTOR_GND;
    Left().sequenceArmed = 1;
    Left().startTick = 65500;
    Token(TOKEN_TICK18) = 40.0;  // 75 ticks on
    R().engineFuel.leftEngineStartInProgress = 0;
    Cycle();
    EXPECT_EQ(Count(kLeftStartEvent), 0);
    R().engineFuel.leftEngineStartInProgress = 1;
    Token(TOKEN_TICK18) = 40.0;
    Cycle();
    EXPECT_EQ(Count(kLeftStartEvent), 1);
}

TEST_F(EngineStartTest, StateTwoBleedsTheOilPressureDown) {
    Token(TOKEN_LEFT_COMBUSTION) = 1;
    Left().runningCycles = 200;
    Left().pressureShown = 45.0f;
    Token(562) = 45.0 * 288.0;
    Cycle();
    EXPECT_FLOAT_EQ(cockpit().leftOilPressure, 45.0f);
    R().overhead.leftEngineState = ENGINE_STATE_LOW_OIL_PRESSURE;
    Cycle();
    EXPECT_FLOAT_EQ(cockpit().leftOilPressure, 44.0f);
    Cycles(100);
    EXPECT_LE(cockpit().leftOilPressure, 44.0f);
    EXPECT_NEAR(Left().pressureFloor, 45.0f - 101 * 0.01f, 0.01f);
    Cycles(5000);
    EXPECT_LE(Left().pressureFloor, 3.0f);
    EXPECT_GT(Left().pressureFloor, 2.98f);
    EXPECT_FLOAT_EQ(cockpit().leftOilPressure, 2.0f);
}

TEST_F(EngineStartTest, TheApuRunsOnItsProfileAndCoolsAfterShutDown) {
    R().apu.apuState = APU_RUNNING;
    Cycle();
    EXPECT_FLOAT_EQ(cockpit().apuSpeedPercent, 99.8f);
    EXPECT_FLOAT_EQ(cockpit().apuEgtDegC, 384.0f);
    R().apu.apuState = APU_OFF;
    Token(TOKEN_ENGINE_MODEL_TEMP) = -20.0 / 256.0;
    Cycle();
    EXPECT_FLOAT_EQ(engineIndication.unit[UNIT_APU].egtTarget, 6.0f);
    EXPECT_NEAR(cockpit().apuSpeedPercent, 99.8f * 0.99f, 1e-3f);
    EXPECT_LT(cockpit().apuEgtDegC, 384.0f);
    // A start runs the profile from its beginning, 0.12 a cycle.
    R().apu.apuState = APU_STARTING;
    Cycles(400);  // progress 48
    EXPECT_GT(cockpit().apuSpeedPercent, 50.0f);
    EXPECT_LT(cockpit().apuSpeedPercent, 60.0f);
    // Without its record the APU's indications are left alone.
    R().apu.apuState = APU_OFF;
    apuRecord = nullptr;
    const float speed = cockpit().apuSpeedPercent;
    Cycle();
    EXPECT_FLOAT_EQ(cockpit().apuSpeedPercent, speed);
}

TEST_F(EngineStartTest, PostInstallContinuesFromThePublishedValues) {
    cockpit().leftEngineSpeed = 62.0f;
    cockpit().rightEngineSpeed = 61.0f;
    cockpit().leftEgtDegC = 420.0f;
    cockpit().rightFuelFlowKlbPerHr = 2.2f;
    Service(PANEL_SERVICE_POST_INSTALL);
    EXPECT_FLOAT_EQ(Left().n2Shown, 62.0f);
    EXPECT_FLOAT_EQ(Left().egtShown, 420.0f);
    EXPECT_FLOAT_EQ(engineIndication.unit[UNIT_RIGHT_ENGINE].n2Shown, 61.0f);
    EXPECT_FLOAT_EQ(engineIndication.unit[UNIT_RIGHT_ENGINE].fuelFlowShown, 2.2f);
    EXPECT_EQ(Left().sequenceArmed, 0);
}

}  // namespace
}  // namespace at_test
