/*
 * These tests check UpdateFlaps: load relief, permission to move, and the lever that follows the
 * simulator's handle. The handle and the surfaces are simulator tokens, the lever and relief
 * target are record fields, and commands go back out as key events that the tests count. Relief
 * sets a target and drives the handle to flaps 20, yet keeps the pilot's lever so the handle can
 * be returned to it.
 */
#include "systems/flap_classifiers.h"
#include "systems/flaps.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

class FlapsTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        ResetFlapsState();
        // With no lever known yet, the first pass takes it from the handle, as the 6 after the
        // first Update in the relief return test shows.
        R().gearFlaps.flapLever = kFlapLeverUnset;
        R().hydraulics.centerPressurePsi = 3000;
        R().hydraulics.centerControlValveA = 1;
        R().electrical.batteryBus = BUS_POWERED;
        R().cockpit.airDataBlock = &R().airData;
    }
    void Update() { UpdateFlaps(); }
    void Speed(double kt) { R().airData.calibratedAirspeedKt = kt; }
    // Handle and surfaces at a lever position.
    void FlapsAt(int32_t lever) {
        // The handle has equal steps of 2730, so lever 6 is 16380, while the surfaces use the
        // uneven table below. The lever must be 0 to 6, since it indexes that table unchecked.
        Token(TOKEN_FLAPS_HANDLE) = lever * 2730;
        Token(TOKEN_LEFT_FLAP_POSITION) = Token(TOKEN_RIGHT_FLAP_POSITION) = kDetentPosition[lever];
    }
    static constexpr double kDetentPosition[7] = {0, 1640, 3950, 7890, 9080, 13150, 16380};
    GearFlapsRecord& G() { return R().gearFlaps; }
};

TEST_F(FlapsTest, LoadReliefTakesFlaps25And30BackAboveTheirSpeeds) {
    struct Case {
        const char* name;
        int32_t lever;
        double kt;
        int32_t failure;
        // Relief has a band between starting and ending. At 178 kt flaps 25 stay put if relief is
        // off and stay relieved if it is on, so the row has to state what came before.
        int32_t presetTarget;
        int32_t target;
        int driven;   // 0x100A2 sent to flaps 20
        int32_t faultLight;
    };
    const Case cases[] = {
        {"flaps 30 at 168 kt", 6, 168, 0, 0, 0, 0, 0},
        {"flaps 30 at 172 kt", 6, 172, 0, 0, 9080, 1, 0},
        {"flaps 25 at 178 kt before relief", 5, 178, 0, 0, 0, 0, 0},
        {"flaps 25 at 178 kt after relief began", 5, 178, 0, 9080, 9080, 1, 0},
        {"flaps 25 at 174 kt", 5, 174, 0, 9080, 0, 0, 0},
        {"flaps 25 at 185 kt", 5, 185, 0, 0, 9080, 1, 0},
        {"flaps 20 at 250 kt", 4, 250, 0, 0, 0, 0, 0},
        {"relief failed", 6, 200, FLAP_FAILURE_LOAD_RELIEF, 0, 9080, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetFlapsState();
        fake_panel::keyEvents.clear();
        FlapsAt(c.lever);
        // The lever is set to match the handle, so the single pass has no lever movement to
        // process besides the relief.
        G().flapLever = static_cast<uint8_t>(c.lever);
        G().flapLoadReliefTarget = c.presetTarget;
        R().hydraulics.flapFailure = c.failure;
        Speed(c.kt);
        Update();
        EXPECT_EQ(G().flapLoadReliefTarget, c.target);
        EXPECT_EQ(EventCount(EVENT_FLAPS_SET), c.driven);
        if (c.driven != 0) {
            // Guarded because indexing the values is valid only when a command was sent. Lever 4
            // gives 4 x 2730 = 10920.
            EXPECT_EQ(EventValues(EVENT_FLAPS_SET)[0], 4u * 2730u);
        }
        EXPECT_EQ(G().flapLoadReliefFaultLight, c.faultLight);
    }
}

TEST_F(FlapsTest, AfterTheReliefTheHandleReturnsToTheLever) {
    FlapsAt(6);
    Update();
    EXPECT_EQ(G().flapLever, 6);
    // The speed stays at 190 through the next two passes, so the handle is sent back to 30 while
    // relief is still active.
    Speed(190);
    Update();
    EXPECT_EQ(EventCount(EVENT_FLAPS_SET), 1);
    // The handle went to flaps 20 and the flaps followed: the lever stays at 30.
    Token(TOKEN_FLAPS_HANDLE) = 4 * 2730;
    Token(TOKEN_LEFT_FLAP_POSITION) = 9080;
    Update();
    EXPECT_EQ(G().flapLever, 6);
    EXPECT_EQ(EventCount(EVENT_FLAPS_SET), 2);   // the frame after the last command
    EXPECT_EQ(EventValues(EVENT_FLAPS_SET)[1], 6u * 2730u);
    Speed(160);
    Update();
    EXPECT_EQ(G().flapLoadReliefTarget, 0);
}

TEST_F(FlapsTest, TheFlapsMoveOnlyWithPowerAndNoLockAndTheSimulatorIsToldSo) {
    struct Case {
        const char* name;
        int16_t pressure;
        int32_t failure;
        int32_t rat;
        bool alternate;
        bool canMove;
    };
    const Case cases[] = {
        {"center pressure", 3000, 0, RAT_STOWED, false, true},
        {"too little pressure", 2499, 0, RAT_STOWED, false, false},
        {"the RAT alone", 3000, 0, RAT_SOLE_CENTER_SOURCE, false, false},
        {"locked", 3000, FLAP_FAILURE_LOCKED, RAT_STOWED, false, false},
        {"alternate without pressure", 0, 0, RAT_STOWED, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake_panel::keyEvents.clear();
        // The event is a toggle, sent when the simulator's flag disagrees with the computed
        // permission. Starting each row at 0 makes one event mean allowed and none mean refused.
        Token(TOKEN_FLAPS_CAN_MOVE) = 0;
        R().hydraulics.centerPressurePsi = c.pressure;
        R().hydraulics.flapFailure = c.failure;
        R().hydraulics.ramAirTurbineState = c.rat;
        G().alternateFlapsArmSwitch1 = G().alternateFlapsArmSwitch2 = c.alternate ? 1 : 0;
        G().alternateFlapsSelector = c.alternate ? 1 : 0;
        Update();
        EXPECT_EQ(EventCount(EVENT_FLAPS_CAN_MOVE_TOGGLE), c.canMove ? 1 : 0);
    }
}

TEST_F(FlapsTest, TheLeverFollowsTheHandleWithItsSounds) {
    FlapsAt(2);
    // This pass settles the lever at 2 without a sound, or the count of FLAPS_DOWN below would be
    // 2.
    Update();
    FlapsAt(4);
    Update();
    EXPECT_EQ(G().flapLever, 4);
    EXPECT_EQ(Played("FLAPS_DOWN"), 1);
    FlapsAt(0);
    Update();
    EXPECT_EQ(Played("FLAPS_UP"), 1);
    EXPECT_EQ(R().hydraulics.leftFlapPosition, 0);
    EXPECT_EQ(FlapPositionDetent(1640), 0);
    // 7 is outside the lever range of 0 to 6: ten units past 1640 the position no longer counts as
    // that detent.
    EXPECT_EQ(FlapPositionDetent(1650), 7);
}

}  // namespace
}  // namespace systems_test
