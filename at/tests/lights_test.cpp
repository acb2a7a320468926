// The light, RDMI and MAG/TRUE switches as named variables: registration and
// seeding, the read-back with its power rules, the simulator's lights kept in
// step, and the toggles with their sounds.
#include <algorithm>

#include "at/command_executor.h"
#include "at/lights.h"
#include "at/tests/at_fixture.h"

namespace at_test {
namespace {

// Kept outside the fixture because the sound service is a plain function with no access to the
// test object. It outlives each test, so SetUp empties it.
std::vector<int32_t> switchClicks;
void RecordSwitchSound(int32_t kind) { switchClicks.push_back(kind); }

class LightsTest : public AtTest {
protected:
    void SetUp() override {
        AtTest::SetUp();
        switchClicks.clear();
        R().hubMain.switchSoundService = RecordSwitchSound;
        BindRecords();
    }
    // A value of 2 stands for a powered bus and 0 for a dead one. Tests that check the seeded
    // power variables set the buses before registering.
    void Buses(int32_t left, int32_t right) {
        R().electrical.leftMainAcBus = left;
        R().electrical.rightMainAcBus = right;
    }
    // The simulator's lights all showing `value`.
    void SimulatorLightsAt(double value) {
        // These nine tokens match the nine events expected when every light has to be driven off.
        // A light left out here would keep its old value and could add an event to a test that
        // expects none.
        for (GAUGE_TOKEN id : {10, 11, 14, 368, 369, 619, 620, 621, 622}) Token(id) = value;
    }
    std::vector<ID32> EventsSent() {
        std::vector<ID32> ids;
        for (const auto& e : keyEvents) ids.push_back(e.first);
        return ids;
    }
    bool Sent(ID32 id) {
        const auto ids = EventsSent();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // Events are cleared first, so that what EventsSent returns afterwards comes from this one
    // pass.
    void Pass() {
        keyEvents.clear();
        UpdateLights();
    }
    // Returns a reference, so tests can also set a switch in the record directly, as a command
    // would, without going through its named variable.
    int32_t& Switch(int light) { return cockpit().lightSwitches[light]; }
};

TEST_F(LightsTest, ConnectRegistersThe33VariablesAndSeedsThemFromTheRecord) {
    Buses(2, 0);
    Switch(LIGHT_SWITCH_OVRD) = 1;     // left bus: powered
    Switch(LIGHT_SWITCH_NAV) = 1;      // right bus: not
    Switch(LIGHT_SWITCH_PEDESTAL) = 3;
    cockpit().rdmiSwitches[RDMI_FO_RIGHT] = 1;
    cockpit().headingReferenceTrue = 1;
    RegisterLightVariables();
    // Indices 0 to 27 hold 14 lights, each as a switch name followed by its power name. The four
    // RDMI switches take 28 to 31 and the MAG/TRUE switch comes last at 32.
    ASSERT_EQ(registeredNames.size(), 33u);
    EXPECT_EQ(registeredNames[0], "ZOMALightOvrdSwitch");
    EXPECT_EQ(registeredNames[1], "ZOMALightOvrdPower");
    EXPECT_EQ(registeredNames[27], "ZOMALightLLNosePower");
    EXPECT_EQ(registeredNames[28], "ZOMARMICaptLSwitch");
    EXPECT_EQ(registeredNames[32], "ZOMMagTrueSwitch");
    EXPECT_EQ(NamedVariable("ZOMALightOvrdSwitch"), 1.0);
    EXPECT_EQ(NamedVariable("ZOMALightOvrdPower"), 1.0);
    EXPECT_EQ(NamedVariable("ZOMALightNavPower"), 0.0);
    EXPECT_EQ(NamedVariable("ZOMALightPedestalSwitch"), 3.0);
    // The power variable is a flag and not a copy of the switch: position 3 on a powered bus still
    // reads 1.
    EXPECT_EQ(NamedVariable("ZOMALightPedestalPower"), 1.0);
    EXPECT_EQ(NamedVariable("ZOMARMIFORSwitch"), 1.0);
    EXPECT_EQ(NamedVariable("ZOMMagTrueSwitch"), 1.0);
    // Registration sends nothing and plays nothing.
    EXPECT_TRUE(keyEvents.empty());
    EXPECT_TRUE(switchClicks.empty());
    EXPECT_TRUE(win32host::SoundsPlayed().empty());
}

TEST_F(LightsTest, TheSwitchVariablesLeadAndReadBackTruncated) {
    Buses(2, 2);
    RegisterLightVariables();
    // Beyond a 32-bit field the value holds at its limit; NaN reads as off.
    const std::pair<double, int32_t> kValues[] = {
        {0.7, 0}, {1.7, 1}, {-1.2, -1}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {std::nan(""), 0}};
    // Truncation goes towards zero, so -1.2 gives -1 where rounding down would give -2. Any
    // nonzero field, negative ones included, counts as on for the power variable.
    for (const auto& [written, field] : kValues) {
        WriteNamedVariable("ZOMALightStrobeSwitch", written);
        WriteNamedVariable("ZOMARMICaptRSwitch", written);
        Pass();
        EXPECT_EQ(Switch(LIGHT_SWITCH_STROBE), field) << written;
        EXPECT_EQ(NamedVariable("ZOMALightStrobePower"), field != 0 ? 1.0 : 0.0) << written;
        EXPECT_EQ(cockpit().rdmiSwitches[RDMI_CAPTAIN_RIGHT], field) << written;
    }
}

TEST_F(LightsTest, WithBothBusesOffEveryLightIsUnpoweredAndDrivenOff) {
    Buses(2, 2);
    // The switches are registered as on with both buses alive, so the power variables have to fall
    // during the pass below. The switch positions themselves must survive the loss of power.
    for (int light = 0; light < LIGHT_SWITCH_COUNT; ++light) Switch(light) = 1;
    RegisterLightVariables();
    Buses(0, 0);
    SimulatorLightsAt(1.0);
    Pass();
    for (int light = 0; light < LIGHT_SWITCH_COUNT; ++light) {
        const std::string name = LightSwitchVariable(light);
        // Drops the 6 letters of "Switch" from the end of the name and puts "Power" in their
        // place.
        const std::string power = name.substr(0, name.size() - 6) + "Power";
        EXPECT_EQ(NamedVariable(power), 0.0) << power;
        EXPECT_EQ(Switch(light), 1) << name;
        EXPECT_EQ(NamedVariable(name), 1.0) << name;
    }
    EXPECT_EQ(EventsSent(), (std::vector<ID32>{0x10348, 0x100D6, 0x1034B, 0x102BF, 0x10018, 0x1034A, 0x10349,
                                               0x102C0, 0x100D7}));
    // Once the simulator shows them off nothing more is sent.
    SimulatorLightsAt(-0.0);
    // Negative zero compares equal to 0.0, so a light showing it counts as off.
    Pass();
    EXPECT_TRUE(keyEvents.empty());
}

TEST_F(LightsTest, AnExactLightThatNeverSettlesIsToggledEveryPass) {
    Buses(2, 0);
    RegisterLightVariables();
    // This light is compared exactly: 0.9999999 is not 1.0, so the toggle event goes out again on
    // each pass. The taxi and landing groups use a threshold instead.
    Token(620) = 0.9999999;   // the power light, wanted on
    for (int pass = 0; pass < 3; ++pass) {
        Pass();
        EXPECT_EQ(EventsSent(), std::vector<ID32>{0x10348});
    }
}

TEST_F(LightsTest, TheRightTurnoffLightAloneTurnsTheTaxiGroupOnFromTheRightBus) {
    Buses(0, 2);
    Switch(LIGHT_SWITCH_TURNOFF_RIGHT) = 1;
    RegisterLightVariables();
    SimulatorLightsAt(0.0);
    // With a bus alive the power light is wanted on. Showing it on already keeps its event 0x10348
    // out of the list, here and in the tests below.
    Token(620) = 1.0;
    Pass();
    EXPECT_EQ(EventsSent(), std::vector<ID32>{0x102C0});
    EXPECT_EQ(NamedVariable("ZOMALightTurnRPower"), 1.0);
    EXPECT_EQ(NamedVariable("ZOMALightTaxiPower"), 0.0);
    EXPECT_EQ(NamedVariable("ZOMALightTurnLPower"), 0.0);
}

TEST_F(LightsTest, TheLeftLoadShedTakesTheLeftLandingLightsPower) {
    Buses(2, 2);
    // The left bus itself stays at 2, so it is the load shed alone that takes the power away.
    R().electrical.leftLoadShed = 1;
    Switch(LIGHT_SWITCH_LANDING_LEFT) = 1;
    RegisterLightVariables();
    SimulatorLightsAt(0.0);
    Token(620) = 1.0;
    Token(14) = 1.0;   // the landing group still shows on
    Pass();
    EXPECT_EQ(NamedVariable("ZOMALightLLLeftPower"), 0.0);
    EXPECT_EQ(EventsSent(), std::vector<ID32>{0x100D7});   // driven off
}

TEST_F(LightsTest, AGroupLightAtExactlyTheThresholdIsLeftAlone) {
    Buses(2, 2);
    RegisterLightVariables();
    SimulatorLightsAt(0.0);
    Token(620) = 1.0;
    // A group is toggled only when the simulator's value lies strictly on the wrong side of 0.5.
    // Exactly 0.5 is on neither side, so nothing is sent whether the group is wanted off or on.
    Token(369) = 0.5;
    Token(14) = 0.5;
    Pass();   // both groups wanted off
    EXPECT_TRUE(keyEvents.empty());
    WriteNamedVariable("ZOMALightTaxiSwitch", 1.0);
    WriteNamedVariable("ZOMALightLLNoseSwitch", 1.0);
    Pass();   // both wanted on
    EXPECT_TRUE(keyEvents.empty());
}

TEST_F(LightsTest, ThePanelFloodToggleRunsOnItsOwnState) {
    RegisterLightVariables();
    R().hubMain.commandCode = COMMAND_LIGHT_PANEL;
    R().hubMain.commandValue = 1.0;
    // The command turns the switch on but leaves the toggle's own state at 0. The first toggle
    // therefore only brings the state level with the switch, and it takes a second one to turn the
    // light off.
    ExecuteCommandsAndAssignments();
    EXPECT_EQ(Switch(LIGHT_SWITCH_PANEL), 1);
    ToggleLightSwitch(LIGHT_SWITCH_PANEL);   // state 0 -> 1: the switch stays on
    EXPECT_EQ(Switch(LIGHT_SWITCH_PANEL), 1);
    EXPECT_EQ(cockpit().panelLightToggleState, 1);
    ToggleLightSwitch(LIGHT_SWITCH_PANEL);
    EXPECT_EQ(Switch(LIGHT_SWITCH_PANEL), 0);
    EXPECT_EQ(NamedVariable("ZOMALightPanelSwitch"), 0.0);
    EXPECT_TRUE(switchClicks.empty());
    EXPECT_TRUE(win32host::SoundsPlayed().empty());
}

TEST_F(LightsTest, AToggleFlipsAnyOnValueOffWithItsSound) {
    RegisterLightVariables();
    Switch(LIGHT_SWITCH_WING) = 2;   // from a command: on
    // Any nonzero position counts as on, so 2 goes to 0 and the new position is returned.
    EXPECT_EQ(ToggleLightSwitch(LIGHT_SWITCH_WING), 0);
    EXPECT_EQ(Switch(LIGHT_SWITCH_WING), 0);
    ToggleLightSwitch(LIGHT_SWITCH_OVRD);
    EXPECT_EQ(switchClicks, (std::vector<int32_t>{0, 1}));   // the new positions
    ToggleLightSwitch(LIGHT_SWITCH_TAXI);
    EXPECT_EQ(Switch(LIGHT_SWITCH_TAXI), 1);
    // The taxi switch plays its click directly, while the wing and OVRD switches went through the
    // sound service; hence a single entry here after three toggles.
    EXPECT_EQ(win32host::SoundsPlayed(), std::vector<std::string>{"CLICK"});
    // The pedestal lights have no toggle.
    ToggleLightSwitch(LIGHT_SWITCH_PEDESTAL);
    EXPECT_EQ(Switch(LIGHT_SWITCH_PEDESTAL), 0);
}

TEST_F(LightsTest, ANavigationToggleReachesTheSimulatorInTheSamePass) {
    Buses(0, 2);
    RegisterLightVariables();
    SimulatorLightsAt(0.0);
    Token(620) = 1.0;
    ToggleLightSwitch(LIGHT_SWITCH_NAV);
    // The toggle has to write the variable as well as the field. The next pass reads the field
    // back from the variable, and an old 0 there would undo the toggle.
    EXPECT_EQ(NamedVariable("ZOMALightNavSwitch"), 1.0);
    EXPECT_EQ(NamedVariable("ZOMALightNavPower"), 0.0);   // not yet
    Pass();
    EXPECT_EQ(NamedVariable("ZOMALightNavPower"), 1.0);
    EXPECT_EQ(EventsSent(), std::vector<ID32>{0x1034B});
}

// The pedestal lights' variables were seeded at connect and never refreshed.
TEST_F(LightsTest, ThePedestalLightsFollowTheirSwitchAndTheLeftBus) {
    Buses(2, 0);
    RegisterLightVariables();
    WriteNamedVariable("ZOMALightPedestalSwitch", 1.0);
    Pass();
    EXPECT_EQ(Switch(LIGHT_SWITCH_PEDESTAL), 1);
    EXPECT_EQ(NamedVariable("ZOMALightPedestalPower"), 1.0);
    // The buses change places, so a live right bus must not keep the pedestal lights powered.
    Buses(0, 2);
    Pass();
    EXPECT_EQ(NamedVariable("ZOMALightPedestalPower"), 0.0);
}

}  // namespace
}  // namespace at_test
