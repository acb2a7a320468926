/*
 * Drives UpdateYawDampers through the fixture's records and simulator tokens and checks the
 * lights, events, cabin calls and sounds that result. Each test starts from reset module state
 * with powered buses, switches on and good pressure, then changes the inputs it is about. The
 * delays are random, so the tests script or reset the draws and count updates, at 18 ticks a
 * second, to pin the one on which something must happen.
 */
#include <initializer_list>

#include "systems/yaw_dampers.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

class YawDamperTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        // The module keeps its flight and event state in a static that outlives a test, so it is
        // cleared here.
        ResetYawDamperState();
        ElectricalSystemRecord& e = R().electrical;
        e.batteryBus = e.leftMainAcBus = e.rightMainAcBus = BUS_POWERED;
        R().doors.leftYawDamperSwitch = R().doors.rightYawDamperSwitch = 1;
        R().hydraulics.leftPressurePsi = R().hydraulics.centerPressurePsi = 3000;
    }
    void Update() { UpdateYawDampers(); }
    void UpdateFor(int32_t ticks) { RunTicks(ticks, [] { UpdateYawDampers(); }); }
    double& Door() { return Token(TOKEN_MAIN_DOOR_POSITION); }
    static void Script(std::initializer_list<int> values) {
        crt_rand_script(values.begin(), static_cast<int>(values.size()));
    }
};

struct InopCase {
    const char* name;
    int32_t leftSwitch;
    int32_t rightSwitch;
    int16_t leftPsi;
    int16_t centerPsi;
    int32_t airGround;
    int32_t rightMainBus;
    int32_t leftLight;
    int32_t rightLight;
};

TEST_F(YawDamperTest, TheInopLightsBySwitchPressureAndBus) {
    // The pressure limit is 2500, so 2499 is the highest value that still counts as low. It lights
    // both lamps in the air, while even 0 on the ground does not.
    const InopCase cases[] = {
        {"both on, pressure", 1, 1, 3000, 3000, AIR_GROUND_AIRBORNE, BUS_POWERED, 0, 0},
        {"switches off", 0, 0, 3000, 3000, AIR_GROUND_GROUND, BUS_POWERED, 1, 1},
        {"low pressure airborne", 1, 1, 2499, 2499, AIR_GROUND_AIRBORNE, BUS_POWERED, 1, 1},
        {"low pressure on the ground", 1, 1, 0, 0, AIR_GROUND_GROUND, BUS_POWERED, 0, 0},
        {"the right light needs its main bus", 0, 0, 3000, 3000, AIR_GROUND_GROUND, BUS_UNPOWERED, 1, 0},
    };
    for (const InopCase& c : cases) {
        SCOPED_TRACE(c.name);
        R().doors.leftYawDamperSwitch = c.leftSwitch;
        R().doors.rightYawDamperSwitch = c.rightSwitch;
        R().hydraulics.leftPressurePsi = c.leftPsi;
        R().hydraulics.centerPressurePsi = c.centerPsi;
        R().afds.airGroundState = c.airGround;
        R().electrical.rightMainAcBus = c.rightMainBus;
        Update();
        EXPECT_EQ(R().doors.leftYawDamperInopLight, c.leftLight);
        EXPECT_EQ(R().doors.rightYawDamperInopLight, c.rightLight);
    }
}

TEST_F(YawDamperTest, TheDoorOpensByItselfOnceAfterAFlightAndNeverBefore) {
    R().systemsData.automaticDoorsOption = 1;
    Token(TOKEN_PARKING_BRAKE) = 1;
    UpdateFor(100);   // parked since the load: nothing
    EXPECT_EQ(EventCount(EVENT_TOGGLE_AIRCRAFT_EXIT), 0);
    Token(TOKEN_PARKING_BRAKE) = 0;
    R().afds.airGroundState = AIR_GROUND_AIRBORNE;
    R().engineFuel.leftFuelControlSwitch = 1;
    UpdateFor(10);
    R().afds.airGroundState = AIR_GROUND_GROUND;
    // The fuel switch is still on, so the aircraft is not yet parked and no countdown is drawn.
    UpdateFor(10);
    R().engineFuel.leftFuelControlSwitch = 0;
    Token(TOKEN_PARKING_BRAKE) = 1;
    // The draw for the countdown comes after the frame's two: 10 + trunc(6334 x 50 / 32767) = 19.
    Script({1, 1, 6334});
    Update();
    // The drawing update already takes 19 to 18 and these bring it to 0; the events go out on the
    // next update, which finds 0.
    UpdateFor(18);
    EXPECT_EQ(EventCount(EVENT_TOGGLE_AIRCRAFT_EXIT), 0);
    Update();
    EXPECT_EQ(EventCount(EVENT_TOGGLE_AIRCRAFT_EXIT), 1);
    EXPECT_EQ(EventCount(EVENT_SELECT_1), 1);
    UpdateFor(500);
    EXPECT_EQ(EventCount(EVENT_TOGGLE_AIRCRAFT_EXIT), 1);
}

TEST_F(YawDamperTest, TheDoorOpenAtTheGateBringsAnnouncement74Once) {
    Door() = 1.0;
    crt_rand_reset();   // B = 60 + 18467 x 60 / 32767: 93 s
    // The first update starts the delay of 93 x 18 = 1674 ticks, so 1675 updates pass without the
    // announcement and the next one brings it.
    UpdateFor(93 * 18 + 1);
    EXPECT_EQ(systemsState.cabinCalls.pendingCockpitCall, 0);
    UpdateFor(1);
    EXPECT_EQ(systemsState.cabinCalls.pendingCockpitCall, 74);
    EXPECT_EQ(R().doors.doorPositionX100, 100);
    systemsState.cabinCalls.pendingCockpitCall = 0;
    UpdateFor(3000);
    EXPECT_EQ(systemsState.cabinCalls.pendingCockpitCall, 0);
}

TEST_F(YawDamperTest, AnEngineStartedWithTheDoorOpenBringsCall70) {
    Door() = 1.0;
    R().radio.cabinDoorQuestionAsked = 1;   // keeps 74 away
    R().engineFuel.leftFuelControlSwitch = 1;
    R().cockpit.leftN1Percent = 20;
    crt_rand_reset();   // A = 5 + 41 x 5 / 32767: 5 s
    UpdateFor(5 * 18 + 1);
    EXPECT_EQ(systemsState.cabinCalls.message[4], 0);
    R().radio.cabinDoorQuestionAsked = 0;
    EXPECT_EQ(systemsState.cabinCalls.message[4], 0);
    // The asked question also held this call back, so its delay starts only now, from a later
    // draw. No draw gives more than 10 s, or 180 ticks, which 200 updates cover.
    UpdateFor(200);
    EXPECT_EQ(systemsState.cabinCalls.message[4], 70);
    EXPECT_EQ(R().radio.cabinCallLightStation4, 1);
    EXPECT_EQ(Played("CHIME_HI"), 1);
    UpdateFor(500);
    EXPECT_EQ(Played("CHIME_HI"), 1);
}

TEST_F(YawDamperTest, ClosingTheDoorBringsAnnouncement73UnlessItOpensAgain) {
    Door() = 1.0;
    R().radio.cabinDoorQuestionAsked = 1;
    Update();
    Door() = 0.5;
    // The first value goes to the short delay, unused here, and the second to the long one, giving
    // 93 s.
    Script({1, 18467});
    Update();
    Door() = 1.0;   // opened again: idle
    UpdateFor(3000);
    EXPECT_EQ(systemsState.cabinCalls.pendingCockpitCall, 0);
    Door() = 0.0;
    Script({1, 18467});
    Update();
    UpdateFor(93 * 18);
    EXPECT_EQ(systemsState.cabinCalls.pendingCockpitCall, 0);
    UpdateFor(1);
    EXPECT_EQ(systemsState.cabinCalls.pendingCockpitCall, 73);
}

}  // namespace
}  // namespace systems_test
