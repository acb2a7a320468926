/*
 * These tests drive UpdateEngineStartAndAntiIce on the fixture's shared records and simulator
 * tokens, then read back the ignition, start valves, selectors and anti-ice lights. SetUp gives a
 * powered aircraft on the ground with its selectors in AUTO, and each test takes away or adds the
 * one condition it is about. Update makes a single pass, while UpdateFor goes through RunTicks for
 * anything that takes time. Valve travel is the common timing: a valve or transit flag set in one
 * pass has settled 37 ticks later.
 */
#include "systems/engine_start.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

class EngineStartTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        ResetEngineStartState();
        ElectricalSystemRecord& e = R().electrical;
        e.leftMainAcBus = e.rightMainAcBus = e.batteryBus = BUS_POWERED;
        e.standbyAcBus = e.standbyDcBus = BUS_POWERED;
        R().overhead.ignitionSelector = IGNITION_BOTH;
        StartSelectorsAuto();
        // The anti-ice test starts from this value: its wing valves have to stay shut until it
        // clears the token itself.
        Token(TOKEN_ON_GROUND) = 1.0;
    }
    void Update() { UpdateEngineStartAndAntiIce(); }
    void UpdateFor(int32_t ticks) { RunTicks(ticks, [] { UpdateEngineStartAndAntiIce(); }); }
    OverheadRecord& O() { return R().overhead; }
    EngineFuelRecord& F() { return R().engineFuel; }
    void Ducts(int16_t psi) { R().pneumatics.leftDuctPressurePsi = R().pneumatics.rightDuctPressurePsi = psi; }
};

TEST_F(EngineStartTest, TheIgnitionFollowsTheStartSelector) {
    struct Case {
        const char* name;
        int32_t selector;
        bool flapsOut;
        bool glideslope;
        bool standbyOnly;   // main buses and standby AC gone: no igniter set
        // Each row but one starts from the opposite of the expected value, so a pass that writes
        // nothing fails it. The FLT row without power starts at 1 and expects 1, because there the
        // point is that nothing is written.
        int32_t before;
        int32_t ignition;
    };
    const Case cases[] = {
        {"GND", START_SELECTOR_GND, false, false, false, 0, 1},
        {"AUTO, flaps up", START_SELECTOR_AUTO, false, false, false, 1, 0},
        {"AUTO, flaps out", START_SELECTOR_AUTO, true, false, false, 0, 1},
        {"AUTO on the glideslope", START_SELECTOR_AUTO, false, true, false, 0, 1},
        {"OFF", START_SELECTOR_OFF, true, false, false, 1, 0},
        {"CONT", START_SELECTOR_CONT, false, false, false, 0, 1},
        {"CONT without igniter power", START_SELECTOR_CONT, false, false, true, 1, 0},
        {"FLT without igniter power keeps what it had", START_SELECTOR_FLT, false, false, true, 1, 1},
        {"FLT", START_SELECTOR_FLT, false, false, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngineStartState();
        O().leftStartSelector = c.selector;
        O().leftEngineIgnitionOn = c.before;
        Token(TOKEN_LEFT_FLAP_POSITION) = c.flapsOut ? 100.0 : 0.0;
        R().afds.pitchModeActive = c.glideslope ? PITCH_GS : 0;
        // The battery and standby DC buses stay powered in these rows, so the loss of igniter
        // power is the single difference.
        R().electrical.leftMainAcBus = R().electrical.rightMainAcBus = c.standbyOnly ? BUS_UNPOWERED : BUS_POWERED;
        R().electrical.standbyAcBus = c.standbyOnly ? BUS_UNPOWERED : BUS_POWERED;
        Update();
        EXPECT_EQ(O().leftEngineIgnitionOn, c.ignition);
    }
}

TEST_F(EngineStartTest, AStartOpensTheValveOnDuctAirAndSpringsBackAboveItsSpeed) {
    Update();
    O().leftStartSelector = START_SELECTOR_GND;
    Ducts(15);
    UpdateFor(1);
    EXPECT_EQ(O().leftStartValve, VALVE_CLOSED);   // 15 psi is not enough
    EXPECT_EQ(F().leftEngineStartInProgress, 0);   // nor is a start with the valve shut
    // Duct pressure is a whole number, so 15 and 16 psi pin the limit exactly.
    Ducts(16);
    UpdateFor(1);
    EXPECT_EQ(O().leftStartValve, VALVE_OPENING);
    EXPECT_EQ(F().leftEngineStartInProgress, 1);
    // The pass above already set the valve moving, so these 37 ticks are the rest of its travel.
    UpdateFor(37);
    EXPECT_EQ(O().leftStartValve, VALVE_OPEN);
    // Both ducts carry 16 psi, so the right valve stays shut because of its selector, not for want
    // of air.
    EXPECT_EQ(O().rightStartValve, VALVE_CLOSED);
    // The selector must hold at 52 and spring back at 53, which fixes the cutout between the two.
    EnginesAt(52.0f, 0.0f);
    UpdateFor(1);
    EXPECT_EQ(O().leftStartSelector, START_SELECTOR_GND);
    EnginesAt(53.0f, 0.0f);
    UpdateFor(1);
    EXPECT_EQ(O().leftStartSelector, START_SELECTOR_AUTO);
    EXPECT_EQ(Played("STARTER_SWITCH"), 1);
    // Back in AUTO the valve closes in its travel and the start ends.
    UpdateFor(1);
    EXPECT_EQ(O().leftStartValve, VALVE_CLOSING);
    // The start counts as in progress for as long as the valve is off its closed stop, not until
    // the selector moves.
    EXPECT_EQ(F().leftEngineStartInProgress, 1);
    UpdateFor(37);
    EXPECT_EQ(O().leftStartValve, VALVE_CLOSED);
    EXPECT_EQ(F().leftEngineStartInProgress, 0);
}

TEST_F(EngineStartTest, WithoutItsMainBusTheStarterDoesNotMove) {
    R().electrical.leftMainAcBus = BUS_UNPOWERED;
    O().leftStartSelector = START_SELECTOR_GND;
    // At 40 psi, well above the 16 that opens the valve, the dead bus is what keeps it shut.
    Ducts(40);
    UpdateFor(5);
    EXPECT_EQ(O().leftStartValve, VALVE_CLOSED);
    EXPECT_EQ(F().leftEngineStartInProgress, 0);
    EXPECT_EQ(O().leftEngineIgnitionOn, 1);   // the standby bus feeds the igniters
}

TEST_F(EngineStartTest, AntiIceValvesOpenWithTheirAirOrPowerAndTheLightsShowTheRest) {
    F().wingAntiIceSwitch = 1;
    F().leftEngineAntiIceSwitch = F().rightEngineAntiIceSwitch = 1;
    EnginesAt(60.0f, 60.0f);
    Ducts(30);
    Update();
    // On the ground the wing valves stay shut and their lights stay on.
    EXPECT_EQ(F().leftWingAntiIceValveOpen, 0);
    EXPECT_EQ(F().leftWingAntiIceValveLight, 1);
    EXPECT_EQ(F().leftEngineAntiIceValveOpen, 1);
    EXPECT_EQ(F().leftEngineAntiIceValveLight, 0);
    Token(TOKEN_ON_GROUND) = 0.0;
    // The flag is set by hand, so the right light has a reason to stay on while the left one, with
    // the same switch and air, goes out.
    F().rightWingAntiIceValveInTransit = 1;
    Update();
    EXPECT_EQ(F().leftWingAntiIceValveOpen, 1);
    EXPECT_EQ(F().leftWingAntiIceValveLight, 0);
    EXPECT_EQ(F().rightWingAntiIceValveLight, 1);   // in transit
    UpdateFor(37);
    EXPECT_EQ(F().rightWingAntiIceValveInTransit, 0);
    EXPECT_EQ(F().rightWingAntiIceValveLight, 0);
    // The left engine's transit waits for the standby DC bus.
    F().leftEngineAntiIceValveInTransit = 1;
    R().electrical.standbyDcBus = BUS_UNPOWERED;
    // The wait is longer than the 37 ticks a powered transit takes, so a flag still at 1 means the
    // transit is held, not slow.
    UpdateFor(60);
    EXPECT_EQ(F().leftEngineAntiIceValveInTransit, 1);
    EXPECT_EQ(F().leftEngineAntiIceValveOpen, 0);
    R().electrical.standbyDcBus = BUS_POWERED;
    // The full 37 ticks are allowed again after the bus returns.
    UpdateFor(37);
    EXPECT_EQ(F().leftEngineAntiIceValveInTransit, 0);
    R().electrical.batteryBus = BUS_UNPOWERED;
    F().leftEngineAntiIceSwitch = 0;
    Update();
    EXPECT_EQ(F().leftWingAntiIceValveLight + F().leftEngineAntiIceValveLight + F().rightEngineAntiIceValveLight, 0);
}

}  // namespace
}  // namespace systems_test
