// Every switch of each overhead gauge, clicked, sets its field with its click;
// the command path (flags 0) takes the posted value as the handler's form says.
#include <cstring>

#include "panels/overhead/electrics_art.h"
#include "panels/overhead/fuel_art.h"
#include "panels/overhead/hydraulics_art.h"
#include "panels/overhead/overhead_switches.h"
#include "panels/overhead/pressurization_panel.h"
#include "panels/overhead/tests/overhead_fixture.h"

namespace overhead_test {
namespace {

using panel_test::SwitchCase;

// Works the switches of five overhead gauges in two ways: by clicks on their mouse rectangles, and
// by calling handlers with flags 0 after Command has posted a value. Both ways end in the bound
// records and in the list of recorded clicks, which the tests compare. The table serves the plain
// switches; guards, held buttons, knobs and drags have tests of their own. Connect has to come
// before a handler can reach the records, and Token(TICK18) is the clock the tests move by hand.
// Recorded clicks add up within a test, so some tests clear the list before counting again.
const SwitchCase kClicks[] = {
    {&hydraulicsGauge, 23, PANEL_FIELD(doors, leftYawDamperSwitch), 0, 1, "sound", 0},
    {&hydraulicsGauge, 24, PANEL_FIELD(doors, rightYawDamperSwitch), 1, 0, "sound", 1},
    {&hydraulicsGauge, 25, PANEL_FIELD(hydraulics, leftEecSwitch), 0, 1, "sound", 0},
    {&hydraulicsGauge, 26, PANEL_FIELD(hydraulics, rightEecSwitch), 0, 1, "sound", 0},
    {&hydraulicsGauge, 27, PANEL_FIELD(hydraulics, leftEnginePumpSwitch), 0, 1, "sound", 0},
    {&hydraulicsGauge, 28, PANEL_FIELD(hydraulics, centerElectricPump1Switch), 0, 1, "sound", 0},
    {&hydraulicsGauge, 29, PANEL_FIELD(hydraulics, centerElectricPump2Switch), 0, 1, "sound", 0},
    {&hydraulicsGauge, 30, PANEL_FIELD(hydraulics, rightEnginePumpSwitch), 0, 1, "sound", 0},
    {&hydraulicsGauge, 31, PANEL_FIELD(hydraulics, leftDemandPumpSelector), 0, 0, nullptr, 0},
    {&hydraulicsGauge, 32, PANEL_FIELD(hydraulics, leftDemandPumpSelector), 2, 2, nullptr, 0},
    {&hydraulicsGauge, 34, PANEL_FIELD(hydraulics, centerAirPumpSelector), 1, 2, nullptr, 0},
    {&hydraulicsGauge, 35, PANEL_FIELD(hydraulics, rightDemandPumpSelector), 1, 0, nullptr, 0},
    {&hydraulicsGauge, 14, PANEL_FIELD(overhead, irsDisplaySelector), 3, 3, nullptr, 0},
    {&hydraulicsGauge, 15, PANEL_FIELD(overhead, irsSystemDisplaySelector), 2, 1, nullptr, 0},
    {&hydraulicsGauge, 18, PANEL_FIELD(overhead, iruModeSelector[0]), 1, 2, nullptr, 0},
    {&hydraulicsGauge, 21, PANEL_FIELD(overhead, iruModeSelector[2]), 1, 0, nullptr, 0},
    {&electricsGauge, 15, PANEL_FIELD(apu, batterySwitch), 0, 1, "sound", 0},
    {&electricsGauge, 16, PANEL_FIELD(electrical, apuGeneratorSwitch), 1, 0, "sound", 1},
    {&electricsGauge, 18, PANEL_FIELD(electrical, leftBusTieSwitch), 0, 1, "sound", 0},
    {&electricsGauge, 19, PANEL_FIELD(electrical, rightBusTieSwitch), 0, 1, "sound", 0},
    {&electricsGauge, 20, PANEL_FIELD(electrical, leftUtilityBusSwitch), 0, 1, "sound", 0},
    {&electricsGauge, 21, PANEL_FIELD(electrical, rightUtilityBusSwitch), 0, 1, "sound", 0},
    {&electricsGauge, 22, PANEL_FIELD(electrical, leftGeneratorSwitch), 0, 1, "sound", 0},
    {&electricsGauge, 23, PANEL_FIELD(electrical, rightGeneratorSwitch), 0, 1, "sound", 0},
    {&electricsGauge, 13, PANEL_FIELD(apu, standbyPowerSelector), 1, 0, nullptr, 0},
    {&electricsGauge, 14, PANEL_FIELD(apu, standbyPowerSelector), 2, 2, nullptr, 0},
    {&electricsGauge, 10, PANEL_FIELD(radio, hf1RfSensitivity), 95, 100, nullptr, 0},
    {&electricsGauge, 10, PANEL_FIELD(radio, hf1RfSensitivity), 100, 100, nullptr, 0},
    {&electricsGauge, 11, PANEL_FIELD(radio, hf1Mode), 0, 0, nullptr, 0},
    {&fuelGauge, 1, PANEL_FIELD(alert, fuelPanelGuardedSwitch), 0, 1, "guarded", 0},
    {&fuelGauge, 2, PANEL_FIELD(hydraulics, ramAirTurbineState), 0, 1, "sound", 1},
    {&fuelGauge, 3, PANEL_FIELD(pressurization, passengerOxygenDeployed), 0, 1, "guarded", 0},
    {&fuelGauge, 5, PANEL_FIELD(overhead, ignitionSelector), 1, 2, nullptr, 0},
    {&fuelGauge, 7, PANEL_FIELD(overhead, leftStartSelector), 4, 4, nullptr, 0},
    {&fuelGauge, 8, PANEL_FIELD(overhead, rightStartSelector), 2, 1, nullptr, 0},
    {&fuelGauge, 10, PANEL_FIELD(engineFuel, leftJettisonValveSwitch), 0, 1, "sound", 0},
    {&fuelGauge, 13, PANEL_FIELD(engineFuel, fuelJettisonSelector), 0, 1, nullptr, 0},
    {&fuelGauge, 12, PANEL_FIELD(engineFuel, fuelJettisonSelector), 2, 2, nullptr, 0},
    {&fuelGauge, 14, PANEL_FIELD(engineFuel, leftAftPumpSwitch), 0, 1, "sound", 0},
    {&fuelGauge, 15, PANEL_FIELD(engineFuel, rightAftPumpSwitch), 0, 1, "sound", 0},
    {&fuelGauge, 16, PANEL_FIELD(engineFuel, leftForwardPumpSwitch), 0, 1, "sound", 0},
    {&fuelGauge, 17, PANEL_FIELD(engineFuel, rightForwardPumpSwitch), 0, 1, "sound", 0},
    {&fuelGauge, 18, PANEL_FIELD(engineFuel, leftCenterPumpSwitch), 0, 1, "sound", 0},
    {&fuelGauge, 19, PANEL_FIELD(engineFuel, rightCenterPumpSwitch), 2, 0, "sound", 1},
    {&fuelGauge, 20, PANEL_FIELD(engineFuel, leftCrossfeedValve), 1, 2, "sound", 0},
    {&fuelGauge, 21, PANEL_FIELD(engineFuel, rightCrossfeedValve), 3, 1, "sound", 1},
    {&fuelGauge, 22, PANEL_FIELD(engineFuel, wingAntiIceSwitch), 0, 1, "sound", 0},
    {&fuelGauge, 23, PANEL_FIELD(engineFuel, leftEngineAntiIceSwitch), 0, 1, "sound", 0},
    {&fuelGauge, 24, PANEL_FIELD(engineFuel, rightEngineAntiIceSwitch), 1, 0, "sound", 1},
    {&fuelGauge, 26, PANEL_FIELD(engineFuel, wiperSelector), 0, 1, nullptr, 0},
    {&pneumaticsGauge, 1, PANEL_FIELD(pneumatics, leftIsolationSwitch), 0, 1, "sound", 1},
    {&pneumaticsGauge, 2, PANEL_FIELD(pneumatics, centerIsolationSwitch), 1, 0, "sound", 0},
    {&pneumaticsGauge, 3, PANEL_FIELD(pneumatics, rightIsolationSwitch), 0, 1, "sound", 1},
    {&pneumaticsGauge, 4, PANEL_FIELD(pneumatics, leftEngineBleedSwitch), 0, 1, "sound", 0},
    {&pneumaticsGauge, 5, PANEL_FIELD(pneumatics, apuBleedSwitch), 0, 1, "sound", 0},
    {&pneumaticsGauge, 6, PANEL_FIELD(pneumatics, rightEngineBleedSwitch), 0, 1, "sound", 0},
    {&pneumaticsGauge, 9, PANEL_FIELD(pressurization, leftPackSelector), 0, 1, nullptr, 0},
    {&pneumaticsGauge, 8, PANEL_FIELD(pressurization, rightPackSelector), 1, 0, nullptr, 0},
    {&pneumaticsGauge, 11, PANEL_FIELD(pressurization, trimAirSwitch), 0, 1, "sound", 0},
    {&pneumaticsGauge, 12, PANEL_FIELD(pressurization, leftRecircFanSwitch), 0, 1, "sound", 0},
    {&pneumaticsGauge, 13, PANEL_FIELD(pressurization, rightRecircFanSwitch), 0, 1, "sound", 0},
    {&pneumaticsGauge, 14, PANEL_FIELD(pressurization, zone3TemperatureSelector), 0, -2, nullptr, 0},
    {&pneumaticsGauge, 14, PANEL_FIELD(pressurization, zone3TemperatureSelector), -2, 105, nullptr, 0},
    {&pneumaticsGauge, 17, PANEL_FIELD(pressurization, zone2TemperatureSelector), 110, 112, nullptr, 0},
    {&pneumaticsGauge, 19, PANEL_FIELD(pressurization, zone1TemperatureSelector), 112, 0, nullptr, 0},
    {&pressurizationGauge, 10, PANEL_FIELD(doors, cargoHeatForwardSwitch), 0, 1, "sound", 0},
    {&pressurizationGauge, 11, PANEL_FIELD(doors, cargoHeatAftSwitch), 0, 1, "sound", 0},
    {&pressurizationGauge, 24, PANEL_FIELD(pressurization, windowHeatLeftSide), 0, 1, "sound", 0},
    {&pressurizationGauge, 25, PANEL_FIELD(pressurization, windowHeatLeftForward), 0, 1, "sound", 0},
    {&pressurizationGauge, 26, PANEL_FIELD(pressurization, windowHeatRightForward), 0, 1, "sound", 0},
    {&pressurizationGauge, 27, PANEL_FIELD(pressurization, windowHeatRightSide), 0, 1, "sound", 0},
    {&pressurizationGauge, 38, PANEL_FIELD(radio, flightInterphoneSwitch), 0, 1, nullptr, 0},
    {&pressurizationGauge, 40, PANEL_FIELD(doors, noSmokingSignSelector), 1, 2, nullptr, 0},
    {&pressurizationGauge, 41, PANEL_FIELD(doors, seatBeltSignSelector), 1, 0, nullptr, 0},
    {&pressurizationGauge, 43, PANEL_FIELD(pressurization, autoRateFpm), 60, 50, nullptr, 0},
    {&pressurizationGauge, 44, PANEL_FIELD(pressurization, autoRateFpm), 1200, 500, nullptr, 0},
    {&pressurizationGauge, 45, PANEL_FIELD(pressurization, autoRateFpm), 1990, 2000, nullptr, 0},
    {&pressurizationGauge, 51, PANEL_FIELD(pressurization, modeSelector), 1, 2, nullptr, 0},
    {&pressurizationGauge, 52, PANEL_FIELD(pressurization, equipmentCoolingSelector), 1, 0, nullptr, 0},
};


// A row reads: gauge, rectangle, field, value before, value expected, click name, click state. A
// null name stands for a row without a click. Many selectors have a rectangle for each direction
// and stay put at the end: the left demand pump selector goes from 2 to 2 on rectangle 32. The
// click state is not uniform. Most toggles give the old value, so 0 to 1 clicks with 0, while the
// isolation valves and the ram air turbine give the new one. Crossfeed rows go from 1 to 2 and
// from 3 to 1, so that field is not a plain on/off value.
TEST_F(OverheadTest, EachSwitchClickedSetsItsFieldWithItsClick) {
    Connect();
    // Power comes first because a handler may ignore clicks without its bus, as the HF digits do.
    PowerAllBuses();
    ExpectEachSwitchClick(kClicks);
}

TEST_F(OverheadTest, SetByValueOnTheCommandPathTakesTheValue) {
    Connect();
    // On for any value but 0.0; no click when nothing changes.
    Command(0.5);
    // 0.5 counts as on and is stored as 1. The click carries the old state 0, and the second call
    // finds the switch already at 1, so the list still holds one click.
    SetLeftYawDamper(nullptr, 0);
    EXPECT_EQ(R().doors.leftYawDamperSwitch, 1);
    SetLeftYawDamper(nullptr, 0);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].state, 0);
    // The fuel pumps truncate: 0.5 is off, 2.0 stores 2 and clicks with 0.
    R().engineFuel.leftAftPumpSwitch = 1;
    // The 0.5 posted for the yaw damper is still in force. Here it truncates to 0, so the same
    // value that switched the damper on switches the pump off.
    SetLeftAftFuelPump(nullptr, 0);
    EXPECT_EQ(R().engineFuel.leftAftPumpSwitch, 0);
    Command(2.0);
    // Drops the earlier clicks so that the count below covers the change from 0 to 2 alone.
    clicks.clear();
    SetLeftAftFuelPump(nullptr, 0);
    EXPECT_EQ(R().engineFuel.leftAftPumpSwitch, 2);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].state, 0);
    // A value beyond the int range leaves the pump as it is.
    Command(1.0e12);
    // Converting a double beyond the int range is undefined in C++, so the range has to be settled
    // before any cast.
    SetLeftAftFuelPump(nullptr, 0);
    EXPECT_EQ(R().engineFuel.leftAftPumpSwitch, 2);
    // Isolation valves click with the new state, bleeds with the old.
    clicks.clear();
    Command(1.0);
    // Both switches go from 0 to 1 on the same posted value, which makes the differing click
    // states below comparable.
    SetLeftIsolationValve(nullptr, 0);
    SetLeftEngineBleed(nullptr, 0);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].state, 1);
    EXPECT_EQ(clicks[1].state, 0);
    // Anti-ice starts its valves' travel only when the switch changed.
    SetWingAntiIce(nullptr, 0);
    // One switch sets both wings' valves moving, so both flags must be checked.
    EXPECT_EQ(R().engineFuel.leftWingAntiIceValveInTransit, 1);
    EXPECT_EQ(R().engineFuel.rightWingAntiIceValveInTransit, 1);
}

TEST_F(OverheadTest, CrossfeedCommandsTakeOnlyExactValues) {
    Connect();
    R().engineFuel.leftCrossfeedValve = VALVE_CLOSING;
    // Starting from closing, 0.0 asks for what is already under way, and 0.5 and 2.0 match no
    // command, so the state stays the same for all three.
    for (double value : {0.5, 0.0, 2.0}) {
        Command(value);
        SetCrossfeed(nullptr, 0);
        EXPECT_EQ(R().engineFuel.leftCrossfeedValve, VALVE_CLOSING) << value;
    }
    Command(1.0);
    SetCrossfeed(nullptr, 0);
    EXPECT_EQ(R().engineFuel.leftCrossfeedValve, VALVE_OPENING);
    // Sent again while the valve opens: truncated as for the fuel pumps, 0.5 would become 0 and
    // close it.
    Command(0.5);
    SetCrossfeed(nullptr, 0);
    EXPECT_EQ(R().engineFuel.leftCrossfeedValve, VALVE_OPENING);
    Command(0.0);
    SetCrossfeed(nullptr, 0);
    EXPECT_EQ(R().engineFuel.leftCrossfeedValve, VALVE_CLOSING);
}

TEST_F(OverheadTest, AToggleClickedTwiceClicksWithZeroThenOne) {
    Connect();
    ToggleBatteryMaster(nullptr, 0);
    // The first call uses flags 0 and the second a mouse flag, yet both flip the switch. The field
    // therefore ends where it began, and the clicks carry the old states 0 and 1.
    ToggleBatteryMaster(nullptr, MOUSE_LEFTSINGLE);
    EXPECT_EQ(R().apu.batterySwitch, 0);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].state, 0);
    EXPECT_EQ(clicks[1].state, 1);
}

TEST_F(OverheadTest, ExternalPowerPressAsksAndReleaseOnlyClicks) {
    Connect();
    ClickRect(electricsGauge, 17);
    EXPECT_EQ(R().apu.externalPowerRequest, 0);   // none available: the clicks only
    // A press acts only from the available state: it moves external power to on and raises the
    // request.
    R().apu.externalPower = EXTERNAL_POWER_AVAILABLE;
    ClickRect(electricsGauge, 17);
    EXPECT_EQ(R().apu.externalPower, EXTERNAL_POWER_ON);
    EXPECT_EQ(R().apu.externalPowerRequest, 1);
    ClickRect(electricsGauge, 17, MOUSE_LEFTRELEASE);
    EXPECT_EQ(R().apu.externalPower, EXTERNAL_POWER_ON);
    // The three clicks are the refused press, the accepted press and the release.
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[2].state, 1);
}

TEST_F(OverheadTest, DriveGuardOpensClosesByItselfAndDisconnects) {
    Connect();
    PowerAllBuses();
    R().electrical.leftDriveConnected = 1;
    // ClickRect returns 1 when the handler acted. With the guard closed, the first click only
    // opens it and leaves the drive connected.
    EXPECT_EQ(ClickRect(electricsGauge, 24), 1);
    EXPECT_EQ(R().electrical.leftDriveGuardOpen, 1);
    Update(electricsGauge, BMP_DRIVE_L);
    // The element's update closes the guard, not the mouse handler, so time must pass and the
    // update must run again. At 18 ticks a second, 19 ticks are just over one second.
    Token(TICK18) += 19;
    Update(electricsGauge, BMP_DRIVE_L);
    EXPECT_EQ(R().electrical.leftDriveGuardOpen, 0);
    EXPECT_EQ(R().electrical.leftDriveConnected, 1);
    ClickRect(electricsGauge, 24);
    // No time passes between these two clicks, so the second finds the guard open and disconnects
    // the drive.
    ClickRect(electricsGauge, 24);
    EXPECT_EQ(R().electrical.leftDriveConnected, 0);
    EXPECT_TRUE(Lit(electricsGauge, BMP_DRIVE_L));
    // Already disconnected: neither guard nor click.
    clicks.clear();
    EXPECT_EQ(ClickRect(electricsGauge, 24), 0);
    EXPECT_EQ(R().electrical.leftDriveGuardOpen, 0);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(OverheadTest, EraseRecordsOnlyAfterItWasHeld) {
    Connect();
    ClickRect(electricsGauge, 29);
    // 30 ticks after the press are too few and 37 are enough, so the needed hold is about two
    // seconds at 18 ticks a second. The handler checks the time on the repeat events, and the
    // release clears the flag at once.
    Token(TICK18) += 30;
    ClickRect(electricsGauge, 29, MOUSE_DOWN_REPEAT);
    EXPECT_EQ(R().radio.voiceRecorderEraseHeld, 0);
    Token(TICK18) += 7;
    ClickRect(electricsGauge, 29, MOUSE_DOWN_REPEAT);
    EXPECT_EQ(R().radio.voiceRecorderEraseHeld, 1);
    ClickRect(electricsGauge, 29, MOUSE_LEFTRELEASE);
    EXPECT_EQ(R().radio.voiceRecorderEraseHeld, 0);
}

TEST_F(OverheadTest, HfDigitsWrapAndNeedTheirBus) {
    Connect();
    R().radio.hf1FrequencyKhz = 29999;
    ClickRect(electricsGauge, 1);
    EXPECT_EQ(R().radio.hf1FrequencyKhz, 29999);   // unpowered
    PowerAllBuses();
    ClickRect(electricsGauge, 1);
    // 29 MHz becomes 2 MHz while the 999 kHz stay; the result is not the 9999 that dropping only
    // the leading digit would leave.
    EXPECT_EQ(R().radio.hf1FrequencyKhz, 2999);
    R().radio.hf1FrequencyKhz = 29999;
    ClickRect(electricsGauge, 6);
    // The last digit wraps from 9 to 0 without a carry into the tens.
    EXPECT_EQ(R().radio.hf1FrequencyKhz, 29990);
}

TEST_F(OverheadTest, LandingAltitudeKnobTurnsFasterWhenClickedQuickly) {
    Connect();
    // A reference into the record lets the test reset the altitude between clicks without
    // disturbing the knob's timing.
    int32_t& altitude = R().pressurization.landingAltitudeFt;
    altitude = 13900;
    ClickRect(pressurizationGauge, 48);
    EXPECT_EQ(altitude, 13910);
    Token(TICK18) += 1;
    altitude = 13900;
    ClickRect(pressurizationGauge, 48);
    // A click one tick after the last one steps by 100 instead of 10.
    EXPECT_EQ(altitude, 14000);
    Token(TICK18) += 1;
    altitude = 13950;
    ClickRect(pressurizationGauge, 48);
    // Also a quick click, but 13950 + 100 would pass 14000, so the step falls back to 10.
    EXPECT_EQ(altitude, 13960);
    altitude = -985;
    ClickRect(pressurizationGauge, 47);
    // Even the small step would reach -995, which is too low. The click is refused outright and
    // the value is not pulled to a limit.
    EXPECT_EQ(altitude, -985);
    Token(TICK18) += 10;
    altitude = -980;
    ClickRect(pressurizationGauge, 47);
    // -980 less 10 is -990, which is still accepted.
    EXPECT_EQ(altitude, -990);
}

TEST_F(OverheadTest, ClimbDescendFollowsTheDragAndSpringsBack) {
    Connect();
    PIXPOINT point = {20, 15};
    // Called directly because the position inside the rectangle matters here: the point (20, 15)
    // commands half the rate.
    pressurizationGauge.mouse_rect[46].mouse_function(&point, MOUSE_LEFTDRAG);
    EXPECT_DOUBLE_EQ(R().pressurization.manualRateCommand, 0.5);
    // The same point is passed again, so the return to zero comes from the release flag and not
    // from the position.
    pressurizationGauge.mouse_rect[46].mouse_function(&point, MOUSE_LEFTRELEASE);
    EXPECT_DOUBLE_EQ(R().pressurization.manualRateCommand, 0.0);
}

TEST_F(OverheadTest, CabinTooltipsReadOffWithoutStandbyPower) {
    Connect();
    R().pressurization.cabinDifferentialPsi = 7.45;
    R().pressurization.cabinAltitudeFt = 6500.7;
    // Connect alone leaves the buses unpowered, so the stored cabin values must not show through.
    EXPECT_STREQ(CabinTooltipArguments(1), "OFF");
    EXPECT_STREQ(CabinTooltipArguments(3), "OFF");
    PowerAllBuses();
    // 7.45 reads 7.4 and 6500.7 reads 6500: the extra digits are dropped, not rounded up.
    EXPECT_STREQ(CabinTooltipArguments(1), "7.4 PSI");
    EXPECT_STREQ(CabinTooltipArguments(2), "6500 ft");
}

TEST_F(OverheadTest, NothingHappensBeforeTheModuleIsBound) {
    // Electrics has no callback: before Hydraulics' connect its handlers and
    // elements stay away from the records.
    EXPECT_EQ(ClickRect(electricsGauge, 15), 0);
    // An unbound element reports dark, although the same lamp is lit with the battery switch off
    // once the module is bound.
    EXPECT_EQ(Update(electricsGauge, BMP_BAT_OFF), kDark);
    OverheadGaugeCallback(&hydraulicsGauge, PANEL_SERVICE_PRE_INSTALL, 0x1234);
    // The host records message boxes instead of showing them, so the text and the caption can be
    // compared.
    ASSERT_EQ(win32host::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32host::MessageBoxes()[0].text, "Panel Initialization Failure");
    EXPECT_EQ(win32host::MessageBoxes()[0].caption, "ERROR : Corvane");
    // Connecting Hydraulics binds the module for Electrics too, even after the failed pre-install
    // call, and the click that did nothing above now reaches the battery switch.
    Connect();
    ClickRect(electricsGauge, 15);
    EXPECT_EQ(R().apu.batterySwitch, 1);
}

}  // namespace
}  // namespace overhead_test
