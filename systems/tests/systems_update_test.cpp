#include "afds/module/command_dispatcher.h"
#include "systems/systems_update.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

class SystemsUpdateTest : public SystemsTest {
protected:
    void Update() {
        AdvanceTicks(1);
        SystemsUpdate(false);
    }
    void Updates(int32_t count) {
        for (int32_t i = 0; i < count; ++i) Update();
    }
    // One press of an assigned key: the hub's key test answers for one update.
    void Press(int word) {
        afds_test::pressedWords[word] = 1;
        Update();
        afds_test::pressedWords.erase(word);
    }
};

TEST_F(SystemsUpdateTest, TheAutopilotDisconnectWarnsOutsideTheHoldAndClearsOnReengaging) {
    afds().autopilotStatus = AP_ENGAGED;
    Update();
    R().hubMain.holdFlag = 1;
    afds().autopilotStatus = AP_BAR_DOWN;
    Update();
    EXPECT_EQ(R().alert.autopilotDisconnectAlert, 0);
    R().hubMain.holdFlag = 0;
    afds().autopilotStatus = AP_ENGAGED;
    Update();
    afds().autopilotStatus = AP_BAR_DOWN;
    Update();
    EXPECT_EQ(R().alert.autopilotDisconnectAlert, 1);
    afds().autopilotStatus = AP_ENGAGED;
    Update();
    EXPECT_EQ(R().alert.autopilotDisconnectAlert, 0);
}

TEST_F(SystemsUpdateTest, TheAutothrottleDisconnectWarnsOnlyFromAnActiveMode) {
    const struct {
        int32_t from, to, alert;
    } cases[] = {{AT_UNAVAILABLE, AT_OFF, 0}, {AT_N1, AT_OFF, 1}, {AT_SPD, AT_UNAVAILABLE, 1}, {AT_ARMED, AT_OFF, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        R().alert.autothrottleDisconnectAlert = 0;
        afds().autothrottleMode = c.from;
        Update();
        afds().autothrottleMode = c.to;
        Update();
        EXPECT_EQ(R().alert.autothrottleDisconnectAlert, c.alert);
    }
}

TEST_F(SystemsUpdateTest, OffTheHeldAltitudeMovingAwayQueuesACautionToneAndSetsTheFlag) {
    R().apu.batterySwitch = 1;   // the tone queues need the battery bus
    afds().airGroundState = AIR_GROUND_AIRBORNE;
    afds().pitchModeActive = PITCH_ALT_HOLD;
    afds().altitudeWindow = afds().targetAltitude = 10000.0;
    Token(TOKEN_ALTITUDE_FT) = 10400;
    Token(TOKEN_VERTICAL_SPEED_RAW) = -100;   // going back towards it
    Update();
    EXPECT_EQ(systemsState.altitudeAlertToneSlot, 0);
    EXPECT_EQ(afds().altitudeAlert, 0);
    Token(TOKEN_VERTICAL_SPEED_RAW) = 100;    // going away
    Update();
    EXPECT_EQ(systemsState.altitudeAlertToneSlot, 1);
    EXPECT_EQ(R().alert.cautionToneSlots[0], 4);
    EXPECT_EQ(afds().altitudeAlert, 1);
    Token(TOKEN_ALTITUDE_FT) = 11000;
    Update();
    EXPECT_EQ(systemsState.altitudeAlertToneSlot, 0);
    EXPECT_EQ(R().alert.cautionToneSlots[0], 0);
    EXPECT_EQ(afds().altitudeAlert, 0);
}

TEST_F(SystemsUpdateTest, TheProbeHeatFlagsFollowTheEnginesWithHysteresis) {
    Token(TOKEN_ON_GROUND) = 1;
    EnginesAt(55, 20);
    Update();
    EXPECT_EQ(R().doors.captainPitotHeat, 1);
    EXPECT_EQ(R().doors.rightAoaHeat, 1);
    EXPECT_EQ(EventCount(EVENT_PITOT_HEAT_ON), 1);
    Token(TOKEN_PITOT_HEAT) = 1;
    EnginesAt(45, 45);
    Update();
    EXPECT_EQ(R().doors.captainPitotHeat, 1);
    EnginesAt(35, 35);
    Update();
    EXPECT_EQ(R().doors.leftAuxPitotHeat, 0);
    EXPECT_EQ(EventCount(EVENT_PITOT_HEAT_OFF), 1);
}

TEST_F(SystemsUpdateTest, ASignChangeChimesOnlyWithTheLeftBusPowered) {
    Update();   // the first update only takes the selectors
    CrewSwitchesOn();
    EnginesAt(80, 80);
    Update();
    R().doors.seatBeltSignSelector = SIGN_ON;
    R().doors.noSmokingSignSelector = SIGN_ON;
    Update();
    EXPECT_EQ(Played("CHIME"), 2);
    CrewSwitchesOn();
    R().electrical.leftGeneratorSwitch = R().electrical.rightGeneratorSwitch = 0;
    Update();
    R().doors.seatBeltSignSelector = SIGN_OFF;
    Update();
    EXPECT_EQ(Played("CHIME"), 2);
}

TEST_F(SystemsUpdateTest, TheSimulatorsBatterySwitchFollowsTheBatteryBus) {
    R().apu.batterySwitch = 1;
    Update();   // the bus comes up in this update; the switch follows in the next
    Update();
    EXPECT_EQ(EventCount(EVENT_BATTERY_SWITCH_TOGGLE), 1);
    Token(TOKEN_BATTERY_SWITCH) = 1;
    Update();
    EXPECT_EQ(EventCount(EVENT_BATTERY_SWITCH_TOGGLE), 1);
}

TEST_F(SystemsUpdateTest, TheHoldLastsEightyUpdatesAndFreezesTheSystems) {
    CrewSwitchesOn();
    EnginesAt(80, 80);
    R().hubMain.holdFlag = 1;
    Updates(79);
    EXPECT_EQ(R().hubMain.holdFlag, 1);
    EXPECT_EQ(R().electrical.leftMainAcBus, 0);
    EXPECT_EQ(EventCount(EVENT_LEFT_ENGINE_ON), 79);
    Update();
    EXPECT_EQ(R().hubMain.holdFlag, 0);
    Update();
    EXPECT_EQ(R().electrical.leftMainAcBus, BUS_POWERED);
}

TEST_F(SystemsUpdateTest, TheAssignedKeysStepAndToggleTheSystemsSwitches) {
    Press(87);   // battery master
    EXPECT_EQ(R().apu.batterySwitch, 1);
    for (int i = 0; i < 4; ++i) Press(88);   // standby power (+) stops at BAT
    EXPECT_EQ(R().apu.standbyPowerSelector, STANDBY_POWER_BAT);
    for (int i = 0; i < 6; ++i) Press(104);   // left starter (+) stops at FLT
    EXPECT_EQ(R().overhead.leftStartSelector, START_SELECTOR_FLT);
    for (int i = 0; i < 6; ++i) Press(125);
    EXPECT_EQ(R().pressurization.leftPackSelector, 4);
    for (int i = 0; i < 5; ++i) Press(55);
    EXPECT_EQ(R().overhead.irsDisplaySelector, IRS_DISPLAY_HDG);
    for (int i = 0; i < 5; ++i) Press(57);
    EXPECT_EQ(R().overhead.irsSystemDisplaySelector, IRS_SYSTEM_DISPLAY_RIGHT);
    R().overhead.iruModeSelector[IRU_RIGHT] = IRU_MODE_ATT;
    R().overhead.iruHeadingEntry[IRU_RIGHT] = 12.0;
    Press(63);   // right IRU (+) at ATT: the heading wanted again
    EXPECT_EQ(R().overhead.iruHeadingEntry[IRU_RIGHT], kIruNoEntry);
    Press(65);
    EXPECT_EQ(R().hydraulics.leftEnginePumpSwitch, 1);
    Press(116);
    EXPECT_EQ(R().engineFuel.leftCrossfeedValve, VALVE_OPENING);
    Press(116);
    EXPECT_EQ(R().engineFuel.rightCrossfeedValve, VALVE_CLOSING);
    Press(75);
    Press(75);
    EXPECT_EQ(R().hydraulics.ramAirTurbineState, 1);
    Press(135);   // tested, changes nothing
    EXPECT_GT(Count("SwitchSound"), 0);
}

TEST_F(SystemsUpdateTest, TheApuStarterKeysRunTheApuSelector) {
    CrewSwitchesOn();
    Update();
    Press(100);
    EXPECT_EQ(R().apu.apuInletDoor, APU_DOOR_OPENING);
    Press(100);
    EXPECT_EQ(R().apu.apuState, APU_STARTING);
    Press(101);
    Press(101);
    EXPECT_EQ(R().apu.apuSelector, APU_SELECTOR_OFF);
}

TEST_F(SystemsUpdateTest, ALongPressOfTheMasterSwitchTogglesTheMaintenancePages) {
    R().alert.autopilotDisconnectAlert = 1;
    Press(42);
    EXPECT_EQ(R().alert.silenceRequest, 1);
    EXPECT_EQ(R().alert.autopilotDisconnectAlert, 0);
    EXPECT_EQ(R().doors.maintenancePages, 0);
    systemsState.masterSwitchHoldCount = 31;
    Press(42);
    EXPECT_EQ(R().doors.maintenancePages, 1);
    EXPECT_EQ(systemsState.masterSwitchHoldCount, 0);
}

// The fuel pumps and the hydraulics (three base pressures, three pressure
// changes) draw every frame, paused or not; the yaw dampers' two cabin delays and
// the fire protection's call delay every frame they run; the IRS at an alignment
// start.
TEST_F(SystemsUpdateTest, TheFramesDrawsComeInTheirFixedOrder) {
    CrewSwitchesOn();
    EnginesAt(80, 80);
    // Every frame: fuel, the cabin complaints' delay choice, the pressurization's
    // call delay, the VIDEO delay (its flag stands where it belongs), the
    // hydraulics (6), yaw dampers (2), fire; the first also the zone temperatures
    // (3), the cargo holds (2), the complaint thresholds (3) and the failures'
    // factor k.
    Updates(5);
    EXPECT_EQ(crt_rand_count(), 5u * 13u + 9u);
    for (int32_t& selector : R().overhead.iruModeSelector) selector = IRU_MODE_NAV;
    R().hubMain.paused = 1;
    Update();
    EXPECT_EQ(crt_rand_count(), 74u + 4u + 6u);   // fuel, complaints, pressurization, VIDEO, hydraulics
    R().hubMain.paused = 0;
    Update();
    EXPECT_EQ(crt_rand_count(), 84u + 13u + 3u);   // and the units' drift rates
    Updates(10);
    EXPECT_EQ(crt_rand_count(), 100u + 10u * 13u);
}

}  // namespace
}  // namespace systems_test

namespace systems_test {
namespace {

class SystemsCommandTest : public SystemsTest {
protected:
    void Command(int32_t code, double value) {
        Post(code, value);
        RunCommandDispatcher();
    }
};

TEST_F(SystemsCommandTest, TheHubsCommandsReachTheSystemsHandlers) {
    R().apu.batterySwitch = 1;
    R().electrical.batteryBus = BUS_POWERED;
    Command(COMMAND_APU_SELECTOR, 0.5);   // neither 0 nor +1: nothing
    EXPECT_EQ(R().apu.apuSelector, APU_SELECTOR_OFF);
    Command(COMMAND_APU_SELECTOR, 1.0);
    EXPECT_EQ(R().apu.apuSelector, APU_SELECTOR_ON);
    Command(COMMAND_APU_SELECTOR, 0.0);
    EXPECT_EQ(R().apu.apuSelector, APU_SELECTOR_OFF);
    Command(COMMAND_LOWER_EICAS_MODE, 2.0);
    EXPECT_EQ(R().cockpit.lowerEicasEnginePage, 1);
    EXPECT_EQ(R().cockpit.lowerEicasStatusPage, 1);
    R().electrical.leftDriveConnected = 1;
    Command(COMMAND_LEFT_DRIVE_DISCONNECT, 0);   // the guard opens
    Command(COMMAND_LEFT_DRIVE_DISCONNECT, 0);   // the drive goes
    EXPECT_EQ(R().electrical.leftDriveConnected, 0);
    R().alert.autothrottleDisconnectAlert = 1;
    Command(COMMAND_ALERT_MASTER, 0);
    EXPECT_EQ(R().alert.silenceRequest, 1);
    EXPECT_EQ(R().alert.autothrottleDisconnectAlert, 0);
    Command(COMMAND_RECALL_MESSAGES, 0);
    EXPECT_EQ(R().alert.recallFlag, 1);
}

}  // namespace
}  // namespace systems_test
