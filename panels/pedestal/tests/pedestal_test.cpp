// The pedestal's switches clicked (one table), the fire handles' pull and turn,
// the APU handle's inlet door, the hold-to-test buttons, the shared gear-panel
// switches on their command path, and the frame's binding and virtual cockpit.
#include <cstddef>
#include <iterator>

#include "panels/pedestal/pedestal_art.h"
#include "panels/pedestal/pedestal_switches.h"
#include "panels/pedestal/tests/pedestal_fixture.h"

// Clicks the pedestal's mouse rectangles, then reads back the records they write and the values
// its elements would draw. Clicks, key events and message boxes land in shared fakes, which a test
// reads after the action. Connect() must come first wherever a record is to change, and the lights
// also need powered buses. The shared switches are called directly and, with zero flags, take the
// value given to Command(). The closing tests check the install service and the module's linkage
// table.
extern "C" GAUGESLINKAGE Linkage;

namespace pedestal_test {
namespace {

using panel_test::SwitchCase;

// A row holds gauge, rectangle, field, value before and after, then the expected click and its
// state. A fire handle is 0 stowed, 1 pulled, 2 or 3 turned to either side. A turn passes through
// 1, so rectangle 8 takes 3 to 1 and not to 2. The cargo rows expect the state from before the
// click, the gear panel's rows the state after it.
const SwitchCase kClicks[] = {
    {&fireGauge, 2, PANEL_FIELD(alert, cargoFireFlag1), 0, 1, "sound", 0},
    {&fireGauge, 3, PANEL_FIELD(alert, cargoFireFlag2), 1, 0, "sound", 1},
    {&fireGauge, 7, PANEL_FIELD(overhead, leftFireHandlePulled), 0, 1, nullptr, 0},
    {&fireGauge, 7, PANEL_FIELD(overhead, leftFireHandlePulled), 1, 0, nullptr, 0},
    {&fireGauge, 7, PANEL_FIELD(overhead, leftFireHandlePulled), 3, 1, nullptr, 0},
    {&fireGauge, 8, PANEL_FIELD(overhead, leftFireHandlePulled), 1, 2, nullptr, 0},
    {&fireGauge, 8, PANEL_FIELD(overhead, leftFireHandlePulled), 0, 0, nullptr, 0},   // a stowed handle does not turn
    {&fireGauge, 8, PANEL_FIELD(overhead, leftFireHandlePulled), 3, 1, nullptr, 0},
    {&fireGauge, 9, PANEL_FIELD(overhead, leftFireHandlePulled), 1, 3, nullptr, 0},
    {&fireGauge, 9, PANEL_FIELD(overhead, leftFireHandlePulled), 2, 1, nullptr, 0},
    {&fireGauge, 10, PANEL_FIELD(overhead, rightFireHandlePulled), 2, 1, nullptr, 0},
    {&fireGauge, 11, PANEL_FIELD(overhead, rightFireHandlePulled), 1, 2, nullptr, 0},
    {&fireGauge, 12, PANEL_FIELD(overhead, rightFireHandlePulled), 0, 0, nullptr, 0},
    {&fireGauge, 5, PANEL_FIELD(overhead, apuFireHandlePulled), 1, 2, nullptr, 0},
    {&fireGauge, 6, PANEL_FIELD(overhead, apuFireHandlePulled), 2, 1, nullptr, 0},
    {&controlValvesGauge, 1, PANEL_FIELD(hydraulics, leftControlValveB), 1, 0, nullptr, 0},
    {&controlValvesGauge, 2, PANEL_FIELD(hydraulics, leftControlValveA), 0, 1, nullptr, 0},
    {&controlValvesGauge, 3, PANEL_FIELD(hydraulics, centerControlValveB), 5, 0, nullptr, 0},
    {&controlValvesGauge, 4, PANEL_FIELD(hydraulics, centerControlValveA), 1, 0, nullptr, 0},
    {&controlValvesGauge, 5, PANEL_FIELD(hydraulics, rightControlValveB), 1, 0, nullptr, 0},
    {&controlValvesGauge, 6, PANEL_FIELD(hydraulics, rightControlValveA), 1, 0, nullptr, 0},
    {&altGearGauge, 2, PANEL_FIELD(alert, gpwsGearOverride), 0, 1, "sound", 1},
    {&altGearGauge, 3, PANEL_FIELD(alert, gpwsFlapOverride), 1, 0, "sound", 0},
};

TEST_F(PedestalTest, EverySwitchClickedSetsItsFieldWithItsClick) {
    Connect();
    ExpectEachSwitchClick(kClicks);
}

// Connect() is left out. Once bound, rectangle 7 takes a stowed handle from 0 to 1, so the 0 that
// remains shows the click was dropped.
TEST_F(PedestalTest, NothingHappensBeforeTheModuleIsBound) {
    R().overhead.leftFireHandlePulled = 0;
    ClickRect(fireGauge, 7);
    EXPECT_EQ(R().overhead.leftFireHandlePulled, 0);
    EXPECT_EQ(Update(fireGauge, BMP_LEFT_OVHT), pedestal::kDark);
}

TEST_F(PedestalTest, ApuHandleClosesAndReopensTheInletDoor) {
    Connect();
    PowerAllBuses();
    struct Case { int32_t handle, door, selector, handleAfter, doorAfter; };
    // The door moves only on a full pull or stow: 0 to 1 starts an open door closing, 1 to 0
    // starts a closed door opening if the selector is on. In the last row the handle comes back
    // from its turn, 3 to 1, which is no stow, so the door stays closed.
    const Case cases[] = {
        {0, APU_DOOR_CLOSED, 0, 1, APU_DOOR_CLOSED},     // nothing to close
        {0, APU_DOOR_OPEN, 0, 1, APU_DOOR_CLOSING},
        {1, APU_DOOR_CLOSED, 1, 0, APU_DOOR_OPENING},
        {1, APU_DOOR_OPEN, 1, 0, APU_DOOR_OPEN},
        {1, APU_DOOR_CLOSED, 0, 0, APU_DOOR_CLOSED},     // selector off
        {3, APU_DOOR_CLOSED, 1, 1, APU_DOOR_CLOSED},
    };
    for (const Case& c : cases) {
        R().overhead.apuFireHandlePulled = c.handle;
        R().apu.apuInletDoor = c.door;
        R().apu.apuSelector = c.selector;
        ClickRect(fireGauge, 4);
        EXPECT_EQ(R().overhead.apuFireHandlePulled, c.handleAfter);
        EXPECT_EQ(R().apu.apuInletDoor, c.doorAfter);
    }
}

TEST_F(PedestalTest, FireTestLightsTheHandlesAndCargoLights) {
    Connect();
    PowerAllBuses();
    R().overhead.leftFireHandlePulled = 2;
    // The left handle has an unlit and a lit picture. One gives the position, the other answers
    // dark, and holding the test swaps them.
    EXPECT_EQ(Update(fireGauge, BMP_LEFT_HANDLE), 2.0);      // unlit handle at bottle 1
    EXPECT_EQ(Update(fireGauge, BMP_LEFT_HANDLE_LIT), pedestal::kDark);
    EXPECT_FALSE(Lit(fireGauge, BMP_CARGO_FWD_FIRE));
    R().alert.fireTestHeld = 1;
    EXPECT_EQ(Update(fireGauge, BMP_LEFT_HANDLE), pedestal::kDark);
    EXPECT_EQ(Update(fireGauge, BMP_LEFT_HANDLE_LIT), 2.0);
    EXPECT_EQ(Update(fireGauge, BMP_RIGHT_HANDLE_LIT), 0.0);
    // One APU element carries both light and position, so stowed and lit reads 4, where the right
    // handle's lit picture reads 0.
    EXPECT_EQ(Update(fireGauge, BMP_APU_HANDLE), 4.0);      // APU handle, stowed and lit
    EXPECT_TRUE(Lit(fireGauge, BMP_CARGO_FWD_FIRE));
    EXPECT_TRUE(Lit(fireGauge, BMP_CARGO_AFT_FIRE));
    R().electrical.batteryBus = BUS_UNPOWERED;
    EXPECT_FALSE(Lit(fireGauge, BMP_CARGO_FWD_FIRE));
}

TEST_F(PedestalTest, CargoDischargePressesAndReleases) {
    Connect();
    // The press leaves the switch at 1 yet its click carries 0, and the release carries 1: the
    // state is the position before the event.
    ClickRect(fireGauge, 1, MOUSE_LEFTSINGLE);
    EXPECT_EQ(R().alert.cargoFireDischargeSwitch, 1);
    ClickRect(fireGauge, 1, MOUSE_LEFTRELEASE);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].state, 0);
    EXPECT_EQ(clicks[1].state, 1);
}

TEST_F(PedestalTest, TestButtonSetsItsFlagOnlyAfterASecondWithPower) {
    Connect();
    PowerAllBuses();
    // Plain subtraction at tick 5 would give 5 - 65530 = -65525, so the elapsed time has to be
    // taken across the wrap. The first repeat falls short of a second, about 18 ticks, and the
    // next lies past it.
    fake_panel::tokens[TICK18] = 65530;   // across the counter's wrap
    ClickRect(testGauge, 2, MOUSE_LEFTSINGLE);
    fake_panel::tokens[TICK18] = 5;       // 10 ticks
    ClickRect(testGauge, 2, MOUSE_DOWN_REPEAT);
    EXPECT_EQ(R().alert.fireTestHeld, 0);
    fake_panel::tokens[TICK18] = 14;      // 19 ticks
    ClickRect(testGauge, 2, MOUSE_DOWN_REPEAT);
    EXPECT_EQ(R().alert.fireTestHeld, 1);
    ClickRect(testGauge, 2, MOUSE_LEFTRELEASE);
    EXPECT_EQ(R().alert.fireTestHeld, 0);

    // From tick 14 to 100 is 86 ticks, far over a second, so it is the dead battery bus that keeps
    // the flag at 0.
    R().electrical.batteryBus = BUS_UNPOWERED;
    ClickRect(testGauge, 1, MOUSE_LEFTSINGLE);
    fake_panel::tokens[TICK18] = 100;
    ClickRect(testGauge, 1, MOUSE_DOWN_REPEAT);
    EXPECT_EQ(R().alert.secondTestHeld, 0);
}

TEST_F(PedestalTest, ValveOffLightsNeedPower) {
    Connect();
    R().hydraulics.leftControlValveB = 0;
    EXPECT_FALSE(Lit(controlValvesGauge, BMP_L_TAIL_OFF));
    PowerAllBuses();
    EXPECT_TRUE(Lit(controlValvesGauge, BMP_L_TAIL_OFF));
    EXPECT_FALSE(Lit(controlValvesGauge, BMP_L_TAIL));   // the switch picture shows the normal position
}

TEST_F(PedestalTest, AlternateGearSendsItsEventsByTheLever) {
    Connect();
    // Switching on sends gear down. The lever is then put down, so switching off sends the set
    // event with the down value, in agreement with the lever.
    ClickRect(altGearGauge, 1);
    EXPECT_EQ(R().gearFlaps.alternateGearSwitch, 1);
    EXPECT_EQ(EventCount(kEventGearDown), 1);
    R().gearFlaps.gearLever = GEAR_LEVER_DOWN;
    ClickRect(altGearGauge, 1);
    ASSERT_EQ(fake_panel::keyEvents.size(), 2u);
    EXPECT_EQ(fake_panel::keyEvents[1], std::make_pair(kEventGearSet, kGearSetDown));
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1].service, "guarded");
    EXPECT_EQ(clicks[1].state, 0);
    // The command path takes the value; an unchanged switch sends nothing.
    Command(0.0);
    SetAlternateGear(nullptr, 0);
    EXPECT_EQ(fake_panel::keyEvents.size(), 2u);
}

TEST_F(PedestalTest, FuelControlRequestsTheRunWheneverTheHandleIsIn) {
    Connect();
    // The switch already holds the value commanded next, so nothing moves, but the request is
    // still raised because the left fire handle is in.
    R().engineFuel.leftFuelControlSwitch = 1;
    Command(1.0);
    SetLeftFuelControl(nullptr, 0);              // unchanged: no click, still the request
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(R().engineFuel.leftFuelControlChangedWithFireHandleIn, 1);
    Command(0.0);
    SetLeftFuelControl(nullptr, 0);
    EXPECT_EQ(R().engineFuel.leftFuelControlSwitch, 0);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].service, "fuel");
    EXPECT_EQ(clicks[0].state, 1);
    // With its handle pulled the right switch still moves but raises no request. The mouse flag
    // makes the call toggle 0 to 1, whatever Command() last set.
    R().overhead.rightFireHandlePulled = 1;
    SetRightFuelControl(nullptr, MOUSE_LEFTSINGLE);
    EXPECT_EQ(R().engineFuel.rightFuelControlSwitch, 1);
    EXPECT_EQ(R().engineFuel.rightFuelControlChangedWithFireHandleIn, 0);
}

TEST_F(PedestalTest, StabTrimCutoutClicksOnEveryCall) {
    Connect();
    // The second call changes nothing and still clicks, unlike the fuel control, which stays
    // silent when its switch is unchanged.
    Command(1.0);
    SetRightStabTrimCutout(nullptr, 0);
    SetRightStabTrimCutout(nullptr, 0);
    EXPECT_EQ(R().hydraulics.rightStabTrimCutout, 1);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1].service, "guarded");
    EXPECT_EQ(clicks[1].state, 0);
    SetLeftStabTrimCutout(nullptr, MOUSE_LEFTSINGLE);
    EXPECT_EQ(R().hydraulics.leftStabTrimCutout, 1);
}

TEST_F(PedestalTest, PreInstallTellsTheVirtualCockpitCopy) {
    // Invented handles: each serves only to find the name registered for it, and that name decides
    // the virtual cockpit flag.
    const auto vc = reinterpret_cast<HMODULE>(0x20000000);
    const auto flat = reinterpret_cast<HMODULE>(0x20010000);
    win32host::RegisterModuleName("BQ52PedestalVC.gau", vc);
    win32host::RegisterModuleName("BQ52Pedestal.gau", flat);
    Connect();
    PedestalGaugeCallback(&fireGauge, PANEL_SERVICE_PRE_INSTALL, reinterpret_cast<UINT_PTR>(vc));
    EXPECT_EQ(pedestalState.isVirtualCockpit, 1);
    R().overhead.leftFireHandlePulled = 2;
    EXPECT_EQ(Update(fireGauge, BMP_LEFT_HANDLE), 0.0);
    PedestalGaugeCallback(&fireGauge, PANEL_SERVICE_PRE_INSTALL, reinterpret_cast<UINT_PTR>(flat));
    EXPECT_EQ(pedestalState.isVirtualCockpit, 0);
    EXPECT_TRUE(win32host::MessageBoxes().empty());
}

// The names and widths the aircraft's panel.cfg gives the gauges (STrimVC only in
// the virtual cockpit's); the three with a callback carry the module's, which binds
// it to the hub and tells the virtual cockpit's copy.
TEST_F(PedestalTest, TheModuleListsItsEightGaugesInOrderWithTheirWidths) {
    struct Gauge { const char* name; UINT32 widthMm; bool callback; };
    const Gauge gauges[] = {{"EngineBlock", 558, true}, {"Fire", 355, true},          {"AltGear", 83, false},
                            {"Test", 193, false},       {"Trims", 159, false},        {"ControlValves", 179, false},
                            {"Audio", 194, true},       {"STrimVC", 185, false}};
    for (size_t i = 0; i < std::size(gauges); ++i) {
        const GAUGEHDR* header = Linkage.gauge_header_ptr[i];
        ASSERT_NE(header, nullptr) << i;
        EXPECT_STREQ(header->gauge_name, gauges[i].name);
        EXPECT_EQ(header->size_x_mm, gauges[i].widthMm) << gauges[i].name;
        EXPECT_EQ(header->gauge_callback != nullptr, gauges[i].callback) << gauges[i].name;
        EXPECT_EQ(header->gauge_header_version, 800u);
    }
    // A null ends the table. A ninth gauge without a row here would fill this slot and fail.
    EXPECT_EQ(Linkage.gauge_header_ptr[std::size(gauges)], nullptr);
    EXPECT_EQ(Linkage.ModuleVersion, 0x900u);
}

TEST_F(PedestalTest, PreInstallBeforeAnyConnectFails) {
    // No records are bound yet, so the service reports one failure box; after a connect the test
    // further up expects none.
    PedestalGaugeCallback(&fireGauge, PANEL_SERVICE_PRE_INSTALL, 0);
    ASSERT_EQ(win32host::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32host::MessageBoxes()[0].text, "Panel Initialization Failure");
}

}  // namespace
}  // namespace pedestal_test
