/*
 * Drives the panel's controls in two ways, by calling their mouse handlers directly and by posting
 * numeric commands that RunCommandDispatcher then takes. Both ways end in the state behind afds()
 * and R(), and the tests also check published variables, simulator events and recorded service
 * calls. The base fixture puts a connected aircraft in flight, and the dispatcher's own tests
 * inherit its helpers. Steps within a test build on the state left by the steps before them, so
 * their order matters. Presses without a change of TOKEN_TICK between them count as fast and take
 * larger steps.
 */
#include "afds/afds_common.h"
#include "afds/module/command_dispatcher.h"
#include "afds/mcp.h"
#include "afds/mcp_gauge.h"
#include "afds/module/sound_player.h"
#include "afds_fixture.h"
#include "gaugekit/gauge_guard.h"

namespace afds_test {
namespace {

class McpTest : public AfdsTest {
protected:
    // The presets come after Connect, and later numbers depend on them: the aircraft is at 10000
    // feet and 250 knots, so an altitude window of 10249 is 249 feet away. Pitch trim is made
    // available because the pitch modes drop out without it.
    void SetUp() override {
        AfdsTest::SetUp();
        Connect();
        PresetAirborne(10000, 250, 360);
        afds().pitchTrimAvailable = 1;
    }
    // Calls the bare handler with a null rectangle, so neither the GuardedMouse wrapper nor the
    // click position takes part. What a handler does here depends on the flags and the shared
    // state.
    void Press(PMOUSE_FUNCTION handler, FLAGS32 flags = MOUSE_LEFTSINGLE) { handler(nullptr, flags); }
    // A press that comes after the fast-press interval.
    void LaterPress(PMOUSE_FUNCTION handler, FLAGS32 flags = MOUSE_LEFTSINGLE) {
        Token(TOKEN_TICK) += 20;
        handler(nullptr, flags);
    }
    // Posts one code with its value and runs the dispatcher once, so the effect can be checked as
    // soon as this returns. Two calls in a row happen at the same tick and can therefore count as
    // a fast repeat.
    void Command(int32_t code, double value) {
        Post(code, value);
        RunCommandDispatcher();
    }
};

// Row n - 1 describes rectangle n, so a rectangle inserted in the panel needs its row at the same
// place. Too many rows do not compile, while a missing one is filled with zeros and fails the
// comparison. Decrease areas have cursor 3 and increase areas 4, except for the bank limit pair,
// which has 5 like the buttons and switches.
TEST_F(McpTest, TheMcpRectanglesMatchThePanelLayout) {
    struct Row {
        int x, y, w, h, cursor;
        PMOUSE_FUNCTION handler;
    } rows[kMcpRectangles] = {
        {64, 77, 20, 40, 3, GuardedMouse<DecreaseSelectedSpeed>},     {112, 77, 20, 40, 4, GuardedMouse<IncreaseSelectedSpeed>},
        {68, 28, 30, 20, 3, GuardedMouse<DecreaseSelectedSpeed>},     {98, 28, 30, 20, 4, GuardedMouse<IncreaseSelectedSpeed>},
        {164, 41, 22, 22, 5, GuardedMouse<DecreaseBankLimit>},        {215, 41, 22, 22, 5, GuardedMouse<IncreaseBankLimit>},
        {164, 59, 23, 32, 3, GuardedMouse<DecreaseSelectedHeading>},  {220, 59, 23, 32, 4, GuardedMouse<IncreaseSelectedHeading>},
        {172, 28, 30, 20, 3, GuardedMouse<DecreaseSelectedHeading>},  {202, 28, 30, 20, 4, GuardedMouse<IncreaseSelectedHeading>},
        {270, 59, 15, 26, 3, GuardedMouse<DecreaseVerticalSpeed>},    {270, 85, 15, 26, 4, GuardedMouse<IncreaseVerticalSpeed>},
        {243, 28, 40, 20, 3, GuardedMouse<DecreaseVerticalSpeed>},    {283, 28, 40, 20, 4, GuardedMouse<IncreaseVerticalSpeed>},
        {347, 51, 15, 30, 3, GuardedMouse<DecreaseSelectedAltitude>}, {393, 51, 15, 30, 4, GuardedMouse<IncreaseSelectedAltitude>},
        {335, 28, 40, 20, 3, GuardedMouse<DecreaseSelectedAltitude>}, {375, 28, 40, 20, 4, GuardedMouse<IncreaseSelectedAltitude>},
        {32, 21, 30, 30, 5, GuardedMouse<SetAutothrottleArm>},        {35, 54, 25, 25, 5, GuardedMouse<PressN1Mode>},
        {36, 86, 25, 25, 5, GuardedMouse<PressSpeedMode>},            {136, 24, 25, 25, 5, GuardedMouse<PressLnav>},
        {136, 51, 25, 25, 5, GuardedMouse<PressVnav>},                {136, 87, 25, 25, 5, GuardedMouse<PressFlightLevelChange>},
        {458, 31, 25, 25, 5, GuardedMouse<EngageAutopilotLeft>},      {492, 31, 25, 25, 5, GuardedMouse<EngageAutopilotCenter>},
        {525, 31, 25, 25, 5, GuardedMouse<EngageAutopilotRight>},     {466, 101, 73, 20, 5, GuardedMouse<OperateDisconnectBar>},
        {0, 43, 30, 30, 5, GuardedMouse<SetCaptainFlightDirector>},   {568, 43, 30, 30, 5, GuardedMouse<SetFirstOfficerFlightDirector>},
        {423, 25, 25, 25, 5, GuardedMouse<PressBackCourse>},          {423, 61, 25, 25, 5, GuardedMouse<PressLocalizer>},
        {423, 88, 25, 25, 5, GuardedMouse<PressApproach>},            {91, 76, 24, 24, 5, GuardedMouse<ToggleSpeedIntervention>},
        {73, 63, 12, 12, 5, GuardedMouse<ToggleIasMach>},             {194, 59, 18, 18, 5, GuardedMouse<PressHeadingSelect>},
        {366, 87, 25, 25, 5, GuardedMouse<PressAltitudeHold>},        {312, 87, 25, 25, 5, GuardedMouse<PressVerticalSpeed>},
        {191, 87, 25, 25, 5, GuardedMouse<PressHeadingHold>},
    };
    // McpRectangle counts from 1, the table from 0.
    for (int n = 1; n <= kMcpRectangles; ++n) {
        const MOUSERECT* rect = McpRectangle(n);
        const Row& row = rows[n - 1];
        EXPECT_EQ(rect->relative_box.x, row.x) << n;
        EXPECT_EQ(rect->relative_box.y, row.y) << n;
        EXPECT_EQ(rect->relative_box.size_x, row.w) << n;
        EXPECT_EQ(rect->relative_box.size_y, row.h) << n;
        EXPECT_EQ(rect->cursor, row.cursor) << n;
        EXPECT_EQ(rect->mouse_function, row.handler) << n;   // through the guard of every gauge
    }
}

TEST_F(McpTest, CommandLEngagesWhenItsChannelIsReadyAndCommandRNeedsBothBuses) {
    Press(EngageAutopilotLeft);
    EXPECT_EQ(afds().autopilotStatus, AP_ENGAGED);
    EXPECT_EQ(afds().cmdLeft, 1);
    R().electrical.rightMainAcBus = 0;
    Press(EngageAutopilotRight);
    EXPECT_EQ(afds().cmdRight, 0);
    R().electrical.rightMainAcBus = 2;
    afds().pitchModeArmed = PITCH_GS;   // a second channel only on an approach
    Press(EngageAutopilotRight);
    EXPECT_EQ(afds().cmdRight, 1);
    // The left channel was pressed first and is recorded as 1. Adding the right one must not
    // overwrite that.
    EXPECT_EQ(afds().firstCommandChannel, 1);
    EXPECT_EQ(Count("SwitchSound"), 3);   // each press clicks, engaged or not

    // Clears the engagement by hand so that the left channel, which engaged at the start, can be
    // tried again at a radio height of 49, where it has to be refused.
    afds().autopilotStatus = AP_NOT_ENGAGED;
    afds().cmdLeft = afds().cmdRight = 0;
    afds().radioHeight = 49;
    Press(EngageAutopilotLeft);
    EXPECT_EQ(afds().autopilotStatus, AP_NOT_ENGAGED);
}

// The command carries a position and the click only a change. Value 0 raises the bar, which has an
// effect only from AP_BAR_DOWN, where it leads to AP_NOT_ENGAGED and not back to an engaged
// channel. Were 0 taken as a plain reset, it would disconnect an autopilot that is flying.
TEST_F(McpTest, TheDisconnectBarCommandSetsItsPositionAndZeroLeavesAnEngagedAutopilotAlone) {
    Press(EngageAutopilotLeft);
    Command(COMMAND_DISCONNECT_BAR, 0.0);
    EXPECT_EQ(afds().autopilotStatus, AP_ENGAGED);
    Command(COMMAND_DISCONNECT_BAR, 1.0);
    EXPECT_EQ(afds().autopilotStatus, AP_BAR_DOWN);
    // Lowering the bar has to clear the channel as well as the status, or a command light could
    // outlive the autopilot.
    EXPECT_EQ(afds().cmdLeft, 0);
    Command(COMMAND_DISCONNECT_BAR, 0.0);
    EXPECT_EQ(afds().autopilotStatus, AP_NOT_ENGAGED);
    Press(OperateDisconnectBar);   // a click toggles
    EXPECT_EQ(afds().autopilotStatus, AP_BAR_DOWN);
}

TEST_F(McpTest, FlightDirectorAndAutothrottleSwitchesFollowTheirCommandsAndPublishTheirVariables) {
    Command(COMMAND_CAPTAIN_FD, 1.0);
    EXPECT_EQ(afds().captainFdSwitch, 1);
    EXPECT_EQ(fake_panel::NamedValue("ZOMACaptFD"), 1.0);
    // A value of 2 still stores 1 in the flight director switch, unlike the autothrottle switch
    // below, which ignores values other than exactly 1 and 0.
    Command(COMMAND_FIRST_OFFICER_FD, 2.0);
    EXPECT_EQ(afds().firstOfficerFdSwitch, 1);
    Command(COMMAND_AUTOTHROTTLE_ARM, 1.0);
    EXPECT_EQ(afds().autothrottleMode, AT_ARMED);
    EXPECT_EQ(fake_panel::NamedValue("ZOMAATSwitch"), 1.0);
    Command(COMMAND_AUTOTHROTTLE_ARM, 0.5);   // neither exactly 1 nor 0: the switch stays
    EXPECT_EQ(afds().autothrottleMode, AT_ARMED);
    Command(COMMAND_AUTOTHROTTLE_ARM, 0.0);
    EXPECT_EQ(afds().autothrottleMode, AT_OFF);
    EXPECT_EQ(fake_panel::NamedValue("ZOMAATSwitch"), 0.0);
}

// The limit is tried from both sides with the aircraft at 10000 feet: a window of 10249 is 249
// feet away and refused, one of 10250 is 250 feet away and accepted. The speed window then shows
// the 250 knots being flown. The engaged state is written directly, so the rules for engaging play
// no part.
TEST_F(McpTest, FlightLevelChangeIsRefusedWithin249FeetOfTheWindow) {
    afds().autopilotStatus = AP_ENGAGED;
    afds().cmdLeft = 1;
    afds().altitudeWindow = 10249;
    Press(PressFlightLevelChange);
    EXPECT_NE(afds().pitchModeActive, PITCH_FLCH);
    afds().altitudeWindow = 10250;
    Press(PressFlightLevelChange);
    EXPECT_EQ(afds().pitchModeActive, PITCH_FLCH);
    EXPECT_EQ(afds().speedWindow, 250);
}

TEST_F(McpTest, TheWindowsStepFastOrSlowAndKeepTheirLimits) {
    afds().speedIntervention = 1;
    afds().speedWindow = 398;
    Press(IncreaseSelectedSpeed);
    Press(IncreaseSelectedSpeed);   // fast, but 398 + 10 would pass 399
    EXPECT_EQ(afds().speedWindow, 399);
    // The cockpit block holds a copy of the speed window, and it must show the limited value too.
    EXPECT_EQ(R().cockpit.iasWindowKt, 399);

    // One slow step from 359 gives 360, which is stored as 0, so the window never shows 360 here.
    afds().headingWindow = 359;
    LaterPress(IncreaseSelectedHeading);
    EXPECT_EQ(afds().headingWindow, 0.0);
    // Traced: the slow step takes 5 to 4, and the fast one subtracts 10 to give -6, which wraps to
    // 354. The simulator's heading bug must receive the wrapped value, not the negative one.
    afds().headingWindow = 5;
    LaterPress(DecreaseSelectedHeading);
    Press(DecreaseSelectedHeading);   // fast: by 10, wrapping
    EXPECT_EQ(afds().headingWindow, 354.0);
    EXPECT_EQ(EventValues(EVENT_HEADING_BUG).back(), 354u);

    // Both starting values lie 50 feet inside a limit, 49950 below the top and 50 above the
    // bottom. A step has to stop on the limit, without passing it or wrapping as the heading does.
    // LaterPress keeps each step a slow one.
    afds().altitudeWindow = 49950;
    LaterPress(IncreaseSelectedAltitude);
    EXPECT_EQ(afds().altitudeWindow, 50000.0);
    afds().altitudeWindow = 50;
    LaterPress(DecreaseSelectedAltitude);
    EXPECT_EQ(afds().altitudeWindow, 0.0);
    LaterPress(IncreaseSelectedAltitude, MOUSE_WHEEL_DOWN);   // the wheel turns the up knob down
    EXPECT_EQ(afds().altitudeWindow, 0.0);
    // With the units token at 2 a step is 100 metres, which is 328.08 feet, so the window goes
    // from 0 to 328.
    Token(TOKEN_ALTITUDE_UNITS) = 2;
    LaterPress(IncreaseSelectedAltitude);
    EXPECT_EQ(afds().altitudeWindow, 328.0);
}

// Converting between knots and Mach needs the present airspeed and Mach number, and each direction
// is tried with its input at zero. The press must then leave both the unit flag and the number
// alone, since changing only one would turn 300 knots into Mach 0.300.
TEST_F(McpTest, IasMachLeavesTheWindowAloneWithoutASpeedToConvertWith) {
    afds().speedWindow = 300;
    R().airData.calibratedAirspeedKt = 0.0;
    Press(ToggleIasMach);
    EXPECT_EQ(afds().speedWindowMach, 0);
    EXPECT_EQ(afds().speedWindow, 300);
    afds().speedWindowMach = 1;
    afds().speedWindow = 800;
    Token(TOKEN_MACH_X20480) = 0.0;   // at rest
    // The conversion reports failure as -1, which the button handler must not store in the window.
    EXPECT_EQ(IasFromMach(800.0), -1.0);
    Press(ToggleIasMach);
    EXPECT_EQ(afds().speedWindowMach, 1);
    EXPECT_EQ(afds().speedWindow, 800);
}

// With the airspeed fixed at 300 knots, only the Mach number moves the crossover. In rough
// proportion Mach 0.80 is 304 knots when flying Mach 0.79, above the window, and 296 knots at Mach
// 0.81, below it. The first run sees the one side and the second the other. The window then holds
// the present Mach number in thousandths, 810.
TEST_F(McpTest, TheChangeoverToMachComesWhenTheIasOfMach80Crosses300Knots) {
    afds().speedWindow = 300;
    R().airData.calibratedAirspeedKt = 300;
    Token(TOKEN_VERTICAL_SPEED_RAW) = 2000;
    Token(TOKEN_MACH_X20480) = 0.79 * 20480;   // IAS of Mach 0.80 above 300
    RunSpeedChangeover();
    EXPECT_EQ(afds().speedWindowMach, 0);
    Token(TOKEN_MACH_X20480) = 0.81 * 20480;   // climbed through the crossover
    RunSpeedChangeover();
    EXPECT_EQ(afds().speedWindowMach, 1);
    EXPECT_EQ(afds().speedWindow, 810);
}

// The range runs from -20 to 990. From 985 a fast step of 10 alone would give 995, so the result
// has to be held at 990. The direction lies in the command code, and the posted 0 does not keep
// the step from happening.
TEST_F(McpTest, DecisionHeightStepsWithinItsCommandRangeOnlyOnBatteryPower) {
    R().cockpit.decisionHeight = -19;
    Command(COMMAND_DECISION_HEIGHT_DOWN, 0);
    Command(COMMAND_DECISION_HEIGHT_DOWN, 0);   // fast: by 10, held at -20
    EXPECT_EQ(R().cockpit.decisionHeight, -20);
    R().cockpit.decisionHeight = 985;
    // Separates the upward steps from the downward pair before them, so that the first one is not
    // counted as a fast repeat.
    Token(TOKEN_TICK) += 10;
    Command(COMMAND_DECISION_HEIGHT_UP, 0);
    Command(COMMAND_DECISION_HEIGHT_UP, 0);
    EXPECT_EQ(R().cockpit.decisionHeight, 990);
    R().electrical.batteryBus = 0;
    Command(COMMAND_DECISION_HEIGHT_DOWN, 0);
    EXPECT_EQ(R().cockpit.decisionHeight, 990);
}

// An element returns 0.0 when its light shows and -1.0 when it is not drawn. Reading one can
// change state, so the order of these calls matters.
TEST_F(McpTest, ModeLightsShowTheModes) {
    afds().pitchModeActive = PITCH_VS;
    afds().pitchModeChanged = 1;
    EXPECT_EQ(McpElementUpdate("VsLight"), 0.0);
    EXPECT_EQ(afds().pitchModeChanged, 0);   // drawing the V/S light takes the change mark
    // During altitude capture the active mode is still PITCH_VS, yet the light moves from the V/S
    // button to the altitude hold button. The latch decides, not the mode alone.
    afds().altitudeCaptureLatch = 1;
    EXPECT_EQ(McpElementUpdate("VsLight"), -1.0);
    EXPECT_EQ(McpElementUpdate("AltitudeHoldLight"), 0.0);
    afds().speedWindow = 250;
    afds().speedIntervention = 1;
    // Drum 0 is the units digit and drum 1 the tens, so 250 gives digits 0 and 5. The drum
    // position falls as the digit rises: digit 5 stands 50 below digit 0.
    EXPECT_EQ(McpElementUpdate("SpeedDrum0"), 99.0);   // digit 0
    EXPECT_EQ(McpElementUpdate("SpeedDrum1"), 49.0);   // digit 5
    R().electrical.batteryBus = 0;
    EXPECT_EQ(McpElementUpdate("SpeedDrum0"), -1.0);
}

// Adds nothing to the fixture; it gives the dispatcher tests a suite name of their own.
class DispatcherTest : public McpTest {};

TEST_F(DispatcherTest, ValuesAreTruncatedAndClampedIntoTheirRanges) {
    // Headings from a command are limited, not wrapped: 400 becomes 359 and not 40. Comparing the
    // whole event list also proves that the bug was sent just once.
    Command(COMMAND_HEADING_WINDOW, 400);
    EXPECT_EQ(afds().headingWindow, 359.0);
    EXPECT_EQ(EventValues(EVENT_HEADING_BUG), std::vector<UINT32>{359u});
    // In Mach the window counts thousandths, and the command value is not scaled. 0.85 is
    // truncated to 0 and then raised to the lower Mach limit of 400.
    afds().speedWindowMach = 1;
    Command(COMMAND_SPEED_WINDOW, 0.85);
    EXPECT_EQ(afds().speedWindow, 400);
    afds().speedWindowMach = 0;
    Command(COMMAND_SPEED_WINDOW, 250.9);
    EXPECT_EQ(afds().speedWindow, 250);
    Command(COMMAND_VERTICAL_SPEED_WINDOW, -9999);
    EXPECT_EQ(afds().verticalSpeedWindow, -8000);
    // No integer type can hold 1e300, and converting it is undefined in C++, so the limit has to
    // be applied while the value is still a double.
    Command(COMMAND_ALTITUDE_WINDOW, 1e300);
    EXPECT_EQ(afds().altitudeWindow, 50000.0);
    Command(COMMAND_BANK_LIMIT, 7);
    EXPECT_EQ(afds().bankLimitSelector, 5);
    // The frequency comes as one number in hundredths: 11095 is split into 110 and 95.
    Command(COMMAND_NAV1_FREQUENCY, 11095);
    EXPECT_EQ(R().radio.nav1FrequencyMhz, 110);
    EXPECT_EQ(R().radio.nav1FrequencyHundredths, 95.0);
}

TEST_F(DispatcherTest, OnlyItsOwnCodesAreTakenAndEachIsClearedEvenWhenItDidNothing) {
    // Codes that belong to others must stay in place after a run, with the dispatcher neither
    // acting on them nor clearing them.
    for (int32_t code : {32, 0, 531, 101, 176}) {
        Post(code, 1.0);
        RunCommandDispatcher();
        EXPECT_EQ(R().hubMain.commandCode, code);
    }
    // The opposite rule for its own codes: a value that changes nothing still uses up the command.
    // Left in place, it would be taken again at the next run.
    Command(COMMAND_APU_SELECTOR, 0.5);
    EXPECT_EQ(R().hubMain.commandCode, 0);
    Command(COMMAND_IRS_KEY_0, 0);   // an IRS key, outside entry mode
    EXPECT_EQ(R().hubMain.commandCode, 0);
    // A fixed total, so adding or removing a handler has to be matched here.
    EXPECT_EQ(CommandsWithHandlers(), 184);
    EXPECT_TRUE(IsAfdsCommand(90));   // the master switch
    EXPECT_TRUE(IsAfdsCommand(COMMAND_BATTERY_MASTER));   // the overhead's handler
    EXPECT_FALSE(IsAfdsCommand(95));
}

// A switch command with its value, and the switch before and after.
struct SwitchCommandCase {
    int32_t code;
    double value;
    // Points into the live state, so a table of cases has to be built inside a test, after the
    // fixture is set up, and can name only int32_t fields.
    int32_t* field;
    int32_t before;
    int32_t expected;
};

// Expands in the test body, where the protected Command can be called. Each pass first writes the
// switch's starting value, so a row does not depend on what earlier rows did to the same switch,
// and then checks that the code was cleared.
#define RunSwitchCommands(cases)                                             \
    for (const SwitchCommandCase& c : cases) {                               \
        *c.field = c.before;                                                 \
        Command(c.code, c.value);                                            \
        EXPECT_EQ(*c.field, c.expected) << "code " << c.code;                \
        EXPECT_EQ(R().hubMain.commandCode, 0);                               \
    }

// The overhead's switch handlers in their command form: by value, by integer,
// toggles and presses, each with its click.
TEST_F(DispatcherTest, TheOverheadSwitchCommandsRunTheOverheadHandlers) {
    using Case = SwitchCommandCase;
    // The meaning of the value differs by row. Toggles and presses act on 0.0, as the battery
    // master does in going from 0 to 1. A value of 0.5 turns the right EEC on but is truncated to
    // 0 for the left aft fuel pump, and the right center pump stores 2 as it is. The second yaw
    // damper row sets a switch that is already set.
    const Case cases[] = {
        {COMMAND_LEFT_YAW_DAMPER, 1.0, &R().doors.leftYawDamperSwitch, 0, 1},
        {COMMAND_LEFT_YAW_DAMPER, 1.0, &R().doors.leftYawDamperSwitch, 1, 1},
        {COMMAND_RIGHT_EEC, 0.5, &R().hydraulics.rightEecSwitch, 0, 1},
        {COMMAND_CENTER_HYDRAULIC_PUMP_2, 1.0, &R().hydraulics.centerElectricPump2Switch, 0, 1},
        {COMMAND_BATTERY_MASTER, 0.0, &R().apu.batterySwitch, 0, 1},
        {COMMAND_LEFT_GENERATOR, 0.0, &R().electrical.leftGeneratorSwitch, 0, 1},
        {COMMAND_RIGHT_UTILITY_BUS, 0.0, &R().electrical.rightUtilityBusSwitch, 0, 1},
        {COMMAND_LEFT_AFT_FUEL_PUMP, 0.5, &R().engineFuel.leftAftPumpSwitch, 0, 0},
        {COMMAND_RIGHT_CENTER_FUEL_PUMP, 2.0, &R().engineFuel.rightCenterPumpSwitch, 0, 2},
        {COMMAND_CROSSFEED, 1.0, &R().engineFuel.leftCrossfeedValve, VALVE_CLOSING, VALVE_OPENING},
        {COMMAND_WING_ANTI_ICE, 1.0, &R().engineFuel.wingAntiIceSwitch, 0, 1},
        {COMMAND_FUEL_PANEL_GUARDED_SWITCH, 1.0, &R().alert.fuelPanelGuardedSwitch, 0, 1},
        {COMMAND_PASSENGER_OXYGEN, 0.0, &R().pressurization.passengerOxygenDeployed, 0, 1},
        {COMMAND_RAM_AIR_TURBINE, 0.0, &R().hydraulics.ramAirTurbineState, 0, RAT_DEPLOYED},
        {COMMAND_CENTER_ISOLATION_VALVE, 1.0, &R().pneumatics.centerIsolationSwitch, 0, 1},
        {COMMAND_APU_BLEED, 1.0, &R().pneumatics.apuBleedSwitch, 0, 1},
        {COMMAND_RIGHT_RECIRC_FAN, 1.0, &R().pressurization.rightRecircFanSwitch, 0, 1},
        {COMMAND_WINDOW_HEAT_RIGHT_FORWARD, 1.0, &R().pressurization.windowHeatRightForward, 0, 1},
        {COMMAND_PRESSURIZATION_BUTTON_LEFT, 1.0, &R().doors.cargoHeatForwardSwitch, 0, 1},
        {COMMAND_CENTER_IRU_MODE_UP, 0.0, &R().overhead.iruModeSelector[1], 0, 1},
    };
    // Drops the calls recorded so far, so that the count below covers only the table.
    serviceCalls.clear();
    RunSwitchCommands(cases);
    // One click for each change: not for the yaw damper set again, the pump set
    // to 0.5 (off, as it was) or the IRU selector.
    int clicks = 0;
    for (const ServiceCall& call : serviceCalls) clicks += call.service == "SwitchSound";
    // Twenty rows less the three silent ones.
    EXPECT_EQ(clicks, 17);
}

// The gear-panel switches the pedestal shares, by value.
TEST_F(DispatcherTest, TheGearPanelSwitchCommandsSetTheirSwitchesByValue) {
    using Case = SwitchCommandCase;
    // These set a position and do not toggle: the gear override that is already 1 stays 1 when
    // sent 1. The left fuel control accepts 2.0 but stores 1.
    const Case cases[] = {
        {COMMAND_LEFT_STAB_TRIM_CUTOUT, 1.0, &R().hydraulics.leftStabTrimCutout, 0, 1},
        {COMMAND_RIGHT_STAB_TRIM_CUTOUT, 0.0, &R().hydraulics.rightStabTrimCutout, 1, 0},
        {COMMAND_LEFT_FUEL_CONTROL, 2.0, &R().engineFuel.leftFuelControlSwitch, 0, 1},
        {COMMAND_RIGHT_FUEL_CONTROL, 0.0, &R().engineFuel.rightFuelControlSwitch, 1, 0},
        {COMMAND_ALTERNATE_GEAR, 1.0, &R().gearFlaps.alternateGearSwitch, 0, 1},
        {COMMAND_GPWS_FLAP_OVERRIDE, 1.0, &R().alert.gpwsFlapOverride, 0, 1},
        {COMMAND_GPWS_GEAR_OVERRIDE, 1.0, &R().alert.gpwsGearOverride, 1, 1},
    };
    RunSwitchCommands(cases);
    // Side effect of the left fuel control row, which moved that switch from 0 to 1.
    EXPECT_EQ(R().engineFuel.leftFuelControlChangedWithFireHandleIn, 1);
    EXPECT_EQ(EventCount(0x10220), 1);   // the alternate gear down
}

// The lever runs through positions between its ends, and 49 counts as under way, so the command
// leaves it there. From the end at 100 the same value starts the movement by putting the lever at
// 51.
TEST_F(DispatcherTest, TheGearCommandMovesTheLeverOnlyFromItsEnds) {
    R().gearFlaps.gearLever = 49;
    Command(COMMAND_GEAR_LEVER, 0.5);
    EXPECT_EQ(R().gearFlaps.gearLever, 49);
    R().gearFlaps.gearLever = 100;
    Command(COMMAND_GEAR_LEVER, 0.5);
    EXPECT_EQ(R().gearFlaps.gearLever, 51);
    Command(COMMAND_GEAR_LEVER, -1.0);
    EXPECT_EQ(EventCount(0x10220), 1);
}

// The run that takes the command does not count: the flag survives 17 more runs and clears on the
// 18th. The second call restarts the countdown for both flags, so the forward call clears only on
// the 29th run after its own, 10 + 1 + 18.
TEST_F(DispatcherTest, MomentaryFlagsClear18FramesAfterTheirCommand) {
    Command(COMMAND_CABIN_CALL_FORWARD, 0);
    for (int frame = 0; frame < 10; ++frame) RunCommandDispatcher();
    Command(COMMAND_CABIN_CALL_MID, 0);   // restarts the shared countdown
    for (int frame = 0; frame < 17; ++frame) RunCommandDispatcher();
    EXPECT_EQ(R().radio.cabinCallForwardHeld, 1);
    EXPECT_EQ(R().radio.cabinCallMidHeld, 1);
    RunCommandDispatcher();
    EXPECT_EQ(R().radio.cabinCallForwardHeld, 0);
    EXPECT_EQ(R().radio.cabinCallMidHeld, 0);
    Command(COMMAND_CABIN_ALERT, 0);
    for (int frame = 0; frame < 17; ++frame) RunCommandDispatcher();
    EXPECT_EQ(R().radio.cabinAlertHeld, 1);
    RunCommandDispatcher();
    EXPECT_EQ(R().radio.cabinAlertHeld, 0);
}

// The counter runs from 0 to 999, and one step past either end lands on the other.
TEST_F(DispatcherTest, TheCountersWrapAtBothEnds) {
    R().cockpit.commandCounterA = 999;
    Command(COMMAND_COUNTER_A_UP, 0);
    EXPECT_EQ(R().cockpit.commandCounterA, 0);
    Command(COMMAND_COUNTER_A_DOWN, 0);
    EXPECT_EQ(R().cockpit.commandCounterA, 999);
}

}  // namespace
}  // namespace afds_test
