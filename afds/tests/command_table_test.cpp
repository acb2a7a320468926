// Every code of the external command dispatcher: what its handler does, with the
// value clamped as the code takes it, and the code cleared afterwards.
#include <set>

#include "afds/module/command_dispatcher.h"
#include "afds/module/sim_access.h"
#include "afds_fixture.h"

namespace afds_test {
namespace {

// Posts command codes one at a time to the dispatcher and compares one field of the shared records
// after each. A table row reaches its field through lambdas on the global records pointer, and
// RunRows plays a table from top to bottom on one aircraft, so what a row leaves behind is there
// for the rows after it. A separate list checks the key events that some codes send. The last test
// holds both tables against IsAfdsCommand, so a code the module takes on needs a row here.
#define REC (*records)

// A code with its value, the field it sets (given first the value `before`) and
// what the field holds after the dispatcher ran.
struct CommandRow {
    int32_t code;
    // Many rows go past the code's range to pin its limit: 20000 for code 350 ends at 14000, and
    // -20000 for 287 at -16383. Codes that act as a click are given 0 even where the switch goes
    // from 0 to 1, as with 200.
    double value;
    void (*set)(double);
    double (*get)();
    // Converted to the field's own type when it is assigned. Where it equals the expected value,
    // the row shows that the field ends where it began, as in the first row of code 209.
    double before;
    // Compared exactly, with no tolerance: the -0.1 of code 368 matches a field that holds a
    // double, but would not match one read back from a float.
    double expected;
};

// The lambdas capture nothing, so they convert to plain function pointers and the tables can be
// constants. The field is evaluated only when a lambda runs. That matters because the tables are
// built before a test has set `records`; a field address stored in the row would come from a null
// pointer. Reading casts to double, so integers, enums and fractions compare in one type.
#define ROW(code, value, field, before, expected) \
    {code, value, [](double v) { field = v; }, [] { return static_cast<double>(field); }, before, expected}

class CommandTableTest : public AfdsTest {
protected:
    void SetUp() override {
        AfdsTest::SetUp();
        Connect();
        PresetAirborne(10000, 250, 360);
        afds().pitchTrimAvailable = 1;
        // Has to follow PresetAirborne, which derives the Mach number from the airspeed: 250 / 661
        // is about 0.378. The token holds Mach times 20480, so 0.45 is stored as 9216.
        Token(TOKEN_MACH_X20480) = 0.45 * 20480;
        Token(TOKEN_NAV_SIGNAL_FLAGS) = 0xC0;     // a localizer with its glide slope
        R().cockpit.navGuidance.verticalState = 1;   // the FMC has a vertical path
    }
};

// The overhead and gear-panel switches, by value or as a click.
const CommandRow kSwitchRows[] = {
    ROW(200, 0, REC.apu.batterySwitch, 0, 1),
    ROW(201, 7, REC.apu.standbyPowerSelector, 0, 2),
    ROW(202, 1.0, REC.apu.apuSelector, 0, 1),
    ROW(202, 0.5, REC.apu.apuSelector, 1, 1),
    ROW(203, 0, REC.electrical.apuGeneratorSwitch, 0, 1),
    ROW(204, 0, REC.apu.externalPower, EXTERNAL_POWER_AVAILABLE, EXTERNAL_POWER_ON),
    ROW(209, 0, REC.electrical.leftDriveConnected, 1, 1),   // the guard opens first
    ROW(209, 0, REC.electrical.leftDriveConnected, 1, 0),
    ROW(210, 0, REC.electrical.rightDriveConnected, 1, 1),
    ROW(210, 0, REC.electrical.rightDriveConnected, 1, 0),
    ROW(205, 0, REC.electrical.leftBusTieSwitch, 0, 1),
    ROW(206, 0, REC.electrical.rightBusTieSwitch, 1, 0),
    ROW(207, 0, REC.electrical.leftGeneratorSwitch, 0, 1),
    ROW(208, 0, REC.electrical.rightGeneratorSwitch, 0, 1),
    ROW(211, 0, REC.electrical.leftUtilityBusSwitch, 0, 1),
    ROW(212, 0, REC.electrical.rightUtilityBusSwitch, 0, 1),
    ROW(213, 0, REC.hydraulics.ramAirTurbineState, 0, RAT_DEPLOYED),
    // The keypad outside its entry mode: the keys are taken and change nothing.
    ROW(225, 0, REC.overhead.irsEntryMode, 0, 0),
    ROW(226, 0, REC.overhead.irsEntryMode, 0, 0),
    ROW(227, 0, REC.overhead.irsEntryMode, 0, 0),
    ROW(228, 0, REC.overhead.irsEntryMode, 0, 0),
    ROW(229, 0, REC.overhead.irsEntryMode, 0, 0),
    ROW(230, 0, REC.overhead.irsEntryMode, 0, 0),
    ROW(231, 0, REC.overhead.irsEntryMode, 0, 0),
    ROW(232, 0, REC.overhead.irsEntryMode, 0, 0),
    ROW(233, 0, REC.overhead.irsEntryMode, 0, 0),
    ROW(234, 0, REC.overhead.irsEntryMode, 0, 0),
    ROW(235, 0, REC.overhead.irsEntryMode, 0, 0),
    ROW(236, 0, REC.overhead.irsEntryMode, 0, 0),
    ROW(237, -4, REC.overhead.irsDisplaySelector, 2, 0),
    ROW(238, 2.9, REC.overhead.irsSystemDisplaySelector, 0, 2),
    ROW(239, 0, REC.overhead.iruModeSelector[0], 0, 0),
    ROW(240, 0, REC.overhead.iruModeSelector[0], 0, 1),
    ROW(241, 0, REC.overhead.iruModeSelector[1], 2, 1),
    ROW(242, 0, REC.overhead.iruModeSelector[1], 0, 1),
    ROW(243, 0, REC.overhead.iruModeSelector[2], 3, 2),
    ROW(244, 0, REC.overhead.iruModeSelector[2], 0, 1),
    ROW(250, 1, REC.pressurization.windowHeatLeftSide, 0, 1),
    ROW(251, 1, REC.pressurization.windowHeatLeftForward, 0, 1),
    ROW(252, 1, REC.pressurization.windowHeatRightSide, 0, 1),
    ROW(253, 0, REC.pressurization.windowHeatRightForward, 1, 0),
    ROW(254, 1, REC.engineFuel.wingAntiIceSwitch, 0, 1),
    ROW(255, 1, REC.engineFuel.leftEngineAntiIceSwitch, 0, 1),
    ROW(256, 1, REC.engineFuel.rightEngineAntiIceSwitch, 0, 1),
    ROW(257, 1, REC.doors.cargoHeatForwardSwitch, 0, 1),
    ROW(258, 1, REC.doors.cargoHeatAftSwitch, 0, 1),
    ROW(275, 1, REC.hydraulics.leftEnginePumpSwitch, 0, 1),
    ROW(276, 1, REC.hydraulics.centerElectricPump1Switch, 0, 1),
    ROW(277, 1, REC.hydraulics.centerElectricPump2Switch, 0, 1),
    ROW(278, 1, REC.hydraulics.rightEnginePumpSwitch, 0, 1),
    ROW(279, 3, REC.hydraulics.leftDemandPumpSelector, 0, 2),
    ROW(280, -1, REC.hydraulics.centerAirPumpSelector, 2, 0),
    ROW(281, 1.7, REC.hydraulics.rightDemandPumpSelector, 0, 1),
    ROW(285, 1, REC.hydraulics.leftStabTrimCutout, 0, 1),
    ROW(286, 0, REC.hydraulics.rightStabTrimCutout, 1, 0),
    ROW(287, -20000, REC.hydraulics.alternateTrimCommand, 0, -16383),
    ROW(300, 1, REC.engineFuel.leftFuelControlSwitch, 0, 1),
    ROW(301, 0, REC.engineFuel.rightFuelControlSwitch, 1, 0),
    ROW(302, 9, REC.overhead.leftStartSelector, 0, 4),
    ROW(303, -1, REC.overhead.rightStartSelector, 3, 0),
    ROW(304, 2, REC.overhead.ignitionSelector, 0, 2),
    ROW(305, 1, REC.engineFuel.leftAftPumpSwitch, 0, 1),
    ROW(306, 1, REC.engineFuel.leftForwardPumpSwitch, 0, 1),
    ROW(307, 1, REC.engineFuel.rightAftPumpSwitch, 0, 1),
    ROW(308, 1, REC.engineFuel.rightForwardPumpSwitch, 0, 1),
    ROW(309, 1, REC.engineFuel.leftCenterPumpSwitch, 0, 1),
    ROW(310, 1, REC.engineFuel.rightCenterPumpSwitch, 0, 1),
    ROW(311, 1, REC.engineFuel.leftCrossfeedValve, VALVE_CLOSED, VALVE_OPENING),
    ROW(312, 1, REC.engineFuel.rightCrossfeedValve, VALVE_CLOSED, VALVE_OPENING),
    ROW(313, 1, REC.hydraulics.leftEecSwitch, 0, 1),
    ROW(314, 1, REC.hydraulics.rightEecSwitch, 0, 1),
    ROW(315, 2, REC.cockpit.lowerEicasStatusPage, 0, 1),
    ROW(325, 5, REC.overhead.captainSourceSelector, 0, 2),
    ROW(326, 1, REC.overhead.captainSourceSwitch[0], 0, 1),
    ROW(327, 1, REC.overhead.captainSourceSwitch[1], 0, 1),
    ROW(328, 0, REC.overhead.captainSourceSwitch[2], 1, 0),
    ROW(329, 1, REC.overhead.captainSourceSwitch[3], 0, 1),
    ROW(330, -3, REC.overhead.firstOfficerSourceSelector, 1, 0),
    ROW(331, 1, REC.overhead.firstOfficerSourceSwitch[0], 0, 1),
    ROW(332, 1, REC.overhead.firstOfficerSourceSwitch[1], 0, 1),
    ROW(333, 1, REC.overhead.firstOfficerSourceSwitch[2], 0, 1),
    ROW(334, 0, REC.overhead.firstOfficerSourceSwitch[3], 1, 0),
    ROW(350, 20000, REC.pressurization.landingAltitudeFt, 0, 14000),
    ROW(351, 0, REC.pressurization.passengerOxygenDeployed, 0, 1),
    ROW(352, 5, REC.pressurization.leftPackSelector, 0, 4),
    ROW(353, 2, REC.pressurization.rightPackSelector, 0, 2),
    ROW(354, 1, REC.pneumatics.apuBleedSwitch, 0, 1),
    ROW(355, 1, REC.pneumatics.leftEngineBleedSwitch, 0, 1),
    ROW(356, 1, REC.pneumatics.rightEngineBleedSwitch, 0, 1),
    ROW(357, 1, REC.pneumatics.leftIsolationSwitch, 0, 1),
    ROW(358, 1, REC.pneumatics.centerIsolationSwitch, 0, 1),
    ROW(359, 1, REC.pneumatics.rightIsolationSwitch, 0, 1),
    ROW(360, 1, REC.pressurization.trimAirSwitch, 0, 1),
    ROW(361, 1, REC.pressurization.leftRecircFanSwitch, 0, 1),
    ROW(362, 1, REC.pressurization.rightRecircFanSwitch, 0, 1),
    ROW(363, 200, REC.pressurization.zone3TemperatureSelector, 0, 105),
    ROW(364, 50, REC.pressurization.zone2TemperatureSelector, 0, 50),
    ROW(365, -5, REC.pressurization.zone1TemperatureSelector, 10, 0),
    ROW(366, 3, REC.pressurization.modeSelector, 0, 2),
    ROW(367, 0, REC.pressurization.manualRateCommand, 0.95, 1.0),
    ROW(368, 0, REC.pressurization.manualRateCommand, 0.0, -0.1),
    ROW(369, 10, REC.pressurization.autoRateFpm, 500, 50),
    ROW(375, 1000, REC.radio.hf1FrequencyKhz, 5000, 2000),
    ROW(376, 9, REC.radio.hf1Mode, 0, 2),
    ROW(377, 40000, REC.radio.hf2FrequencyKhz, 5000, 29999),
    ROW(378, 1, REC.radio.hf2Mode, 0, 1),
    ROW(379, 0, REC.radio.microphoneSelection, 3, 1),
    ROW(380, 0, REC.radio.cabinCallForwardHeld, 0, 1),
    ROW(381, 0, REC.radio.cabinCallMidHeld, 0, 1),
    ROW(382, 0, REC.radio.cabinCallAftHeld, 0, 1),
    ROW(383, 0, REC.radio.cabinAlertHeld, 0, 1),
    ROW(384, 0, REC.radio.groundCallRequest, 0, 1),
    ROW(385, 0, REC.radio.flightInterphoneSwitch, 1, 0),
    ROW(386, 3.5, REC.radio.voiceRecorderTestHeld, 0, 1),
    ROW(387, 0.9, REC.radio.voiceRecorderEraseHeld, 1, 0),
    ROW(400, 1, REC.hubMain.firstOfficerActive, 0, 1),
    ROW(450, 1, REC.alert.fireTestHeld, 0, 1),
    ROW(451, 1, REC.alert.secondTestHeld, 0, 1),
    ROW(452, 4, REC.overhead.leftFireHandlePulled, 0, 3),
    ROW(453, 1, REC.overhead.rightFireHandlePulled, 0, 1),
    ROW(454, -1, REC.overhead.apuFireHandlePulled, 2, 0),
    ROW(500, 8, REC.gearFlaps.autobrakeSelector, 1, 7),
    ROW(502, 3, REC.engineFuel.wiperSelector, 0, 2),
    ROW(503, 1, REC.engineFuel.fuelJettisonSelector, 0, 1),
    ROW(504, 1, REC.engineFuel.leftJettisonValveSwitch, 0, 1),
    ROW(505, 0, REC.engineFuel.rightJettisonValveSwitch, 1, 0),
    ROW(506, 2, REC.afds.bankLimitSelector, 0, 2),
    ROW(507, 0.5, REC.gearFlaps.gearLever, 0, 49),
    ROW(508, 1, REC.alert.fuelPanelGuardedSwitch, 0, 1),
    ROW(511, 3, REC.doors.noSmokingSignSelector, 0, 2),
    ROW(512, 1, REC.doors.seatBeltSignSelector, 0, 1),
    ROW(513, 1, REC.doors.leftYawDamperSwitch, 0, 1),
    ROW(514, 1, REC.doors.rightYawDamperSwitch, 0, 1),
    ROW(515, 0, REC.cockpit.commandCounterA, 999, 0),
    ROW(516, 0, REC.cockpit.commandCounterA, 0, 999),
    ROW(517, 0, REC.cockpit.commandCounterB, 5, 6),
    ROW(518, 0, REC.cockpit.commandCounterB, 5, 4),
    ROW(520, 2, REC.pressurization.equipmentCoolingSelector, 0, 2),
    ROW(521, 1, REC.gearFlaps.reserveBrakes, 0, 1),
    ROW(522, 9, REC.gearFlaps.alternateFlapsSelector, 0, 7),
    ROW(523, 1, REC.gearFlaps.alternateFlapsArmSwitch2, 0, 1),
    ROW(524, 1, REC.gearFlaps.alternateFlapsArmSwitch1, 0, 1),
    ROW(525, 1, REC.gearFlaps.alternateGearSwitch, 0, 1),
    ROW(526, 1, REC.alert.gpwsFlapOverride, 0, 1),
    ROW(527, 1, REC.alert.gpwsGearOverride, 0, 1),
    ROW(528, 1, REC.alert.autolandTest1, 0, 1),
    ROW(529, 0, REC.alert.autolandTest2, 1, 0),
};

// The MCP, the radios, the alerting and the other codes of the AFDS itself.
const CommandRow kAfdsRows[] = {
    ROW(1, 0, REC.afds.cmdLeft, 0, 1),
    ROW(3, 0, REC.afds.cmdRight, 0, 0),   // a second channel only on the approach
    ROW(4, 1, REC.afds.autopilotStatus, AP_ENGAGED, AP_BAR_DOWN),
    ROW(4, 0, REC.afds.autopilotStatus, AP_BAR_DOWN, AP_NOT_ENGAGED),
    ROW(2, 0, REC.afds.cmdCenter, 0, 1),
    ROW(5, 1, REC.afds.captainFdSwitch, 0, 1),
    ROW(25, 1, REC.afds.firstOfficerFdSwitch, 0, 1),
    ROW(6, 1, REC.afds.autothrottleMode, AT_OFF, AT_ARMED),
    ROW(24, 99, REC.afds.speedWindow, 250, 100),
    ROW(24, 250, REC.afds.speedWindow, 100, 250),
    ROW(7, 0, REC.afds.speedWindowMach, 0, 1),
    ROW(8, 0, REC.afds.speedIntervention, 0, 1),
    ROW(9, 0, REC.afds.autothrottleMode, AT_ARMED, AT_N1),
    ROW(10, 0, REC.afds.autothrottleMode, AT_ARMED, AT_SPD),
    ROW(11, 0, REC.afds.pitchModeActive, PITCH_NONE, PITCH_ALT_HOLD),
    ROW(12, 0, REC.afds.rollModeActive, ROLL_NONE, ROLL_HDG_HOLD),
    ROW(13, 0, REC.afds.rollModeActive, ROLL_NONE, ROLL_HDG_SEL),
    ROW(14, 0, REC.afds.rollModeArmed, ROLL_NONE, ROLL_LNAV),
    ROW(15, 0, REC.afds.pitchModeArmed, PITCH_NONE, PITCH_VNAV),
    ROW(16, 0, REC.afds.pitchModeActive, PITCH_NONE, PITCH_FLCH),
    ROW(17, 0, REC.afds.rollModeArmed, ROLL_NONE, ROLL_BCRS),
    ROW(18, 0, REC.afds.rollModeArmed, ROLL_NONE, ROLL_LOC),
    ROW(19, 0, REC.afds.pitchModeArmed, PITCH_NONE, PITCH_GS),
    ROW(20, 0, REC.afds.pitchModeActive, PITCH_NONE, PITCH_VS),
    ROW(21, 60000, REC.afds.altitudeWindow, 0, 50000),
    ROW(22, 400, REC.afds.headingWindow, 0, 359),
    ROW(23, -9999, REC.afds.verticalSpeedWindow, 0, -8000),
    ROW(24, 0.85, REC.afds.speedWindow, 450, 400),
    ROW(26, 1, REC.afds.nav1TuningMode, 2, 1),
    ROW(27, 0, REC.afds.nav2TuningMode, 1, 2),
    ROW(28, 400.7, REC.radio.nav1Course, 0, 400),
    ROW(29, -5, REC.radio.nav2Course, 0, -5),
    ROW(30, 11095, REC.radio.nav1FrequencyMhz, 108, 110),
    ROW(31, 10800, REC.radio.nav2FrequencyHundredths, 5, 0),
    ROW(90, 0, REC.alert.silenceRequest, 0, 1),
    ROW(91, 0, REC.alert.autothrottleDisconnectAlert, 0, 0),
    ROW(92, 0, REC.alert.silenceRequest, 1, 1),
    ROW(93, 0, REC.cockpit.decisionHeight, -15, -16),
    ROW(94, 0, REC.cockpit.decisionHeight, 990, 990),
    ROW(401, 0, REC.hubMain.commandValue, 0, 0),
    ROW(402, 0, REC.alert.displayChanged, 0, 1),
    ROW(519, 0, REC.afds.pitchModeActive, PITCH_ALT_HOLD, PITCH_ALT_HOLD),
    ROW(530, 1.0, REC.hubMain.commandValue, 1.0, 1.0),
};

#undef ROW

// The order of the rows matters. Only the row's own field is reset, and the rest of the aircraft
// carries over: the first 209 row opens the guard and leaves the drive connected, the second finds
// it open and disconnects the drive. Moving or dropping a row can break one further down.
void RunRows(const CommandRow* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const CommandRow& row = rows[i];
        row.set(row.before);
        // Without this step all the commands would fall on one tick, and a handler that times its
        // clicks could take two of them for a fast pair.
        fake_panel::tokens[TOKEN_TICK] += 20;   // each command well after the one before
        REC.hubMain.commandCode = row.code;
        // Overwrites what `set` stored in the rows that watch commandValue itself. Code 530 posts
        // 1.0 and expects 1.0 afterwards, so the dispatcher clears the code but leaves the value.
        REC.hubMain.commandValue = row.value;
        RunCommandDispatcher();
        // The value is printed too because the code alone doesn't name a row: 24 appears three
        // times, with 99, 250 and 0.85.
        EXPECT_EQ(row.get(), row.expected) << "code " << row.code << " value " << row.value;
        EXPECT_EQ(REC.hubMain.commandCode, 0) << "code " << row.code;
    }
}

// Only the dispatcher runs, never a frame, so the fields show what the handlers did and nothing
// more. Selectors drop the fraction, so 2.9 for code 238 gives 2. The counter of 515 and 516 wraps
// instead of stopping: 999 goes up to 0, and 0 goes down to 999.
TEST_F(CommandTableTest, EverySwitchCodeSetsItsFieldAndIsCleared) {
    R().electrical.batteryBus = 2;
    RunRows(kSwitchRows, sizeof(kSwitchRows) / sizeof(kSwitchRows[0]));
}

// The first rows are a sequence: code 1 engages the left channel, 3 is refused a second one, 4
// lowers the bar and then ends at AP_NOT_ENGAGED, and after that 2 engages the centre channel. The
// frequency codes carry both parts in one number: 11095 for code 30 leaves 110 in the megahertz,
// and 10800 for 31 leaves 0 in the hundredths.
TEST_F(CommandTableTest, EveryAfdsCodeRunsItsHandlerAndIsCleared) {
    RunRows(kAfdsRows, sizeof(kAfdsRows) / sizeof(kAfdsRows[0]));
}

// The codes without a field of their own: key events and messages.
TEST_F(CommandTableTest, TheEventCodesSendTheirEvents) {
    const struct {
        int32_t code;
        double value;
        ID32 event;
        // The total for the event so far in this test, not what the row adds. The second 402 row
        // expects 2 for 0x10175, one from each refresh. The last row still expects 1, as 0.5 for
        // code 530 adds nothing to the event that 1.0 sent.
        int count;
    } rows[] = {
        {22, 90, EVENT_HEADING_BUG, 1},
        {402, 0, 0x10172, 1},
        {402, 0, 0x10175, 2},
        {507, -1.0, 0x10220, 1},
        {507, 1.0, 0x1021F, 1},
        {530, 1.0, 0x100D8, 1},
        {530, 0.5, 0x100D8, 1},
    };
    for (const auto& row : rows) {
        // The rows share one aircraft, so the order counts here too: -1.0 for code 507 puts the
        // gear down before 1.0 raises it.
        Post(row.code, row.value);
        RunCommandDispatcher();
        EXPECT_EQ(EventCount(row.event), row.count) << "code " << row.code;
        EXPECT_EQ(R().hubMain.commandCode, 0);
    }
}

// Every code 1..530 is either this module's (it runs and is cleared) or left
// for its owner; none is taken without an action.
TEST_F(CommandTableTest, TheTablesCoverEveryCodeTheModuleOwns) {
    // A set, because codes such as 24 and 209 have several rows; count() then answers 0 or 1.
    std::set<int32_t> covered;
    for (const CommandRow& row : kSwitchRows) covered.insert(row.code);
    for (const CommandRow& row : kAfdsRows) covered.insert(row.code);
    for (int32_t code = 1; code <= kLastAfdsCommand; ++code) {
        // Fails both ways: when the module owns a code that has no row, and when a row names a
        // code it doesn't own. Codes 501, 509 and 510 have no row, for example, so IsAfdsCommand
        // has to answer false for them. Nothing is dispatched in this loop.
        EXPECT_EQ(IsAfdsCommand(code), covered.count(code) == 1) << "code " << code;
    }
}

}  // namespace
}  // namespace afds_test
