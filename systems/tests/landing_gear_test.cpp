#include "systems/landing_gear.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

// Draws that pick each of the five time entries: k = trunc(5 x rand() / 32767), at most 4.
constexpr int kEntry0 = 0;
constexpr int kEntry2 = 13107;
constexpr int kEntry4 = 32767;

class LandingGearTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        ResetLandingGearState();
        R().hydraulics.centerPressurePsi = 3000;
        R().electrical.rightMainAcBus = BUS_POWERED;
        R().electrical.batteryBus = BUS_POWERED;
    }
    void Update() { UpdateLandingGear(); }
    void Run(int32_t ticks) { RunTicks(ticks, [] { UpdateLandingGear(); }); }
    void Draws(std::initializer_list<int> values) { crt_rand_script(values.begin(), static_cast<int>(values.size())); }
    GearFlapsRecord& G() { return R().gearFlaps; }

    // In flight with the gear up and retracted, or down and extended.
    void UpInFlight() {
        Token(TOKEN_ON_GROUND) = 0;
        Token(TOKEN_GEAR_HANDLE) = Token(TOKEN_GEAR_POSITION_CENTER) = Token(TOKEN_GEAR_POSITION_LEFT) = 0;
        G().gearLever = GEAR_LEVER_UP;
        Update();
    }
    void DownInFlight() {
        Token(TOKEN_ON_GROUND) = 0;
        Token(TOKEN_GEAR_HANDLE) = Token(TOKEN_GEAR_POSITION_CENTER) = Token(TOKEN_GEAR_POSITION_LEFT) = 16383;
        G().gearLever = GEAR_LEVER_DOWN;
        Update();
    }
    struct Legs {
        int32_t doors, transit, nose, left, right, completion;
    };
    Legs Now() const {
        const GearFlapsRecord& g = afds_test::records->gearFlaps;
        return {g.gearDoorOpen, g.gearInTransit, g.noseGearDownLocked, g.leftGearDownLocked, g.rightGearDownLocked,
                g.gearSequenceCompletion};
    }
    // Runs to `t` ticks after the sequence's start and checks what stands.
    void ExpectAt(int32_t& at, int32_t t, Legs want) {
        Run(t - at);
        at = t;
        SCOPED_TRACE(t);
        const Legs got = Now();
        EXPECT_EQ(got.doors, want.doors);
        EXPECT_EQ(got.transit, want.transit);
        EXPECT_EQ(got.nose, want.nose);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.right, want.right);
        EXPECT_EQ(got.completion, want.completion);
    }
};

TEST_F(LandingGearTest, TheGearExtendsInSequenceWithTheLegTimesDrawn) {
    UpInFlight();
    EXPECT_EQ(Now().completion, kGearSequenceRetracted);
    Draws({kEntry2, kEntry0, kEntry4});   // nose 120, left 210, right 330
    const unsigned drawsBefore = crt_rand_count();
    Token(TOKEN_GEAR_HANDLE) = 16383;
    Update();
    EXPECT_EQ(G().gearLever, GEAR_LEVER_DOWN);
    EXPECT_EQ(crt_rand_count() - drawsBefore, 3u);
    EXPECT_EQ(G().noseLegCompletionTick, 120);
    EXPECT_EQ(G().leftLegCompletionTick, 210);
    EXPECT_EQ(G().rightLegCompletionTick, 330);
    int32_t at = 0;
    ExpectAt(at, 10, {0, 0, 0, 0, 0, 340});
    ExpectAt(at, 11, {1, 0, 0, 0, 0, 340});
    ExpectAt(at, 31, {1, 1, 0, 0, 0, 340});
    ExpectAt(at, 121, {1, 1, 1, 0, 0, 340});
    ExpectAt(at, 131, {0, 1, 1, 0, 0, 340});
    ExpectAt(at, 211, {0, 1, 1, 1, 0, 340});
    ExpectAt(at, 331, {0, 1, 1, 1, 1, 340});
    ExpectAt(at, 341, {0, 0, 1, 1, 1, kGearSequenceExtended});
    EXPECT_EQ(crt_rand_count() - drawsBefore, 3u);   // no draw along the sequence
}

TEST_F(LandingGearTest, TheGearRetractsInSequenceAndEndsOnTheThirdDrawsMainTime) {
    DownInFlight();
    EXPECT_EQ(Now().completion, kGearSequenceExtended);
    Draws({kEntry0, kEntry4, kEntry2});   // nose 40, left 60, right 50; the end at 270
    Token(TOKEN_GEAR_HANDLE) = 0;
    Update();
    EXPECT_EQ(G().gearLever, GEAR_LEVER_UP);
    int32_t at = 0;
    ExpectAt(at, 31, {1, 1, 1, 1, 1, 270});
    ExpectAt(at, 41, {1, 1, 0, 1, 1, 270});
    ExpectAt(at, 51, {1, 1, 0, 1, 0, 270});
    ExpectAt(at, 61, {1, 1, 0, 0, 0, 270});
    ExpectAt(at, 131, {0, 1, 0, 0, 0, 270});
    ExpectAt(at, 271, {0, 0, 0, 0, 0, kGearSequenceRetracted});
}

TEST_F(LandingGearTest, GoingDownDuringARetractionStartsAFreshExtension) {
    DownInFlight();
    Draws({kEntry0, kEntry0, kEntry0, kEntry4, kEntry4, kEntry4});
    Token(TOKEN_GEAR_HANDLE) = 0;
    Update();
    Run(50);   // the legs are up, the sequence runs on
    Token(TOKEN_GEAR_HANDLE) = 16383;
    Update();
    EXPECT_EQ(G().noseLegCompletionTick, 180);
    EXPECT_EQ(G().gearSequenceCompletion, 340);
    Run(341);
    EXPECT_EQ(Now().completion, kGearSequenceExtended);
    EXPECT_EQ(Now().nose + Now().left + Now().right, 3);
}

// What can move the gear, and the simulator told whenever its state differs.
TEST_F(LandingGearTest, WithoutHydraulicPressureTheGearDoesNotMove) {
    struct Case {
        const char* name;
        int16_t centerPsi;
        int32_t rat;
        int32_t failure;
        bool canMove;
    };
    const Case cases[] = {
        {"center pressure", 2500, RAT_STOWED, 0, true},
        {"too little pressure", 2400, RAT_STOWED, 0, false},
        {"the RAT the center's only source", 3000, RAT_SOLE_CENTER_SOURCE, 0, false},
        {"the gear locked", 3000, RAT_STOWED, GEAR_FAILURE_LOCKED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLandingGearState();
        UpInFlight();
        R().hydraulics.centerPressurePsi = c.centerPsi;
        R().hydraulics.ramAirTurbineState = c.rat;
        G().gearFailure = c.failure;
        Token(TOKEN_GEAR_CAN_MOVE) = 0;
        fake_panel::keyEvents.clear();
        Token(TOKEN_GEAR_HANDLE) = 16383;
        Update();
        EXPECT_EQ(EventCount(EVENT_GEAR_CAN_MOVE_TOGGLE), c.canMove ? 1 : 0);
        Run(400);
        EXPECT_EQ(G().gearInTransit, 0);
        EXPECT_EQ(G().noseGearDownLocked, c.canMove ? 1 : 0);
        EXPECT_EQ(G().gearSequenceCompletion, c.canMove ? kGearSequenceExtended : kGearSequenceRetracted);
    }
    // The simulator's gear that may still move is stopped.
    fake_panel::keyEvents.clear();
    Token(TOKEN_GEAR_CAN_MOVE) = 1;
    Update();
    EXPECT_EQ(EventCount(EVENT_GEAR_CAN_MOVE_TOGGLE), 1);
}

TEST_F(LandingGearTest, OnTheGroundDownAndLockedTheGearCannotMove) {
    Token(TOKEN_ON_GROUND) = 1;
    Token(TOKEN_GEAR_HANDLE) = Token(TOKEN_GEAR_POSITION_CENTER) = 16383;
    G().gearLever = GEAR_LEVER_DOWN;
    Token(TOKEN_GEAR_CAN_MOVE) = 1;
    Update();
    EXPECT_EQ(EventCount(EVENT_GEAR_CAN_MOVE_TOGGLE), 1);
    // The handle up on the ground changes neither the lever nor the legs.
    Token(TOKEN_GEAR_HANDLE) = 0;
    Run(400);
    EXPECT_EQ(G().gearLever, GEAR_LEVER_DOWN);
    EXPECT_EQ(Now().nose + Now().left + Now().right, 3);
}

// The alternate extension runs on the battery bus without hydraulics, until the
// simulator's gear is fully down; the extension request ends 54 ticks after.
TEST_F(LandingGearTest, TheAlternateExtensionLowersTheGearWithoutPressure) {
    UpInFlight();
    R().hydraulics.centerPressurePsi = 0;
    G().alternateGearSwitch = 1;
    Draws({kEntry0});   // every leg at its first time, the end at 220
    Token(TOKEN_GEAR_CAN_MOVE) = 0;
    fake_panel::keyEvents.clear();
    Token(TOKEN_GEAR_HANDLE) = 16383;   // the switch sent the handle down
    Update();
    EXPECT_EQ(EventCount(EVENT_GEAR_CAN_MOVE_TOGGLE), 1);
    Token(TOKEN_GEAR_CAN_MOVE) = 1;
    EXPECT_EQ(G().gearLever, GEAR_LEVER_UP);   // the lever does not follow with the switch on
    Run(221);
    EXPECT_EQ(Now().nose + Now().left + Now().right, 3);
    EXPECT_EQ(G().gearSequenceCompletion, kGearSequenceExtended);
    EXPECT_EQ(G().gearInTransit, 1);   // without pressure the transit stays until the gear stops
    Token(TOKEN_GEAR_POSITION_CENTER) = 16383;
    fake_panel::keyEvents.clear();
    Update();
    EXPECT_EQ(EventCount(EVENT_GEAR_CAN_MOVE_TOGGLE), 1);
    EXPECT_EQ(G().gearInTransit, 0);
    // Without the battery bus nothing moves it.
    ResetLandingGearState();
    UpInFlight();
    R().electrical.batteryBus = 0;
    Token(TOKEN_GEAR_HANDLE) = 16383;
    Run(400);
    EXPECT_EQ(Now().nose, 0);
}

// The extension request ends once the sequence has finished, 54 ticks after it was made at the earliest.
TEST_F(LandingGearTest, TheAlternateExtensionRequestEndsAfterTheSequence) {
    DownInFlight();
    G().alternateExtensionInProgress = 1;
    Run(54);
    EXPECT_EQ(G().alternateExtensionInProgress, 1);
    Run(1);
    EXPECT_EQ(G().alternateExtensionInProgress, 0);
    // Not while a sequence runs.
    G().alternateExtensionInProgress = 1;
    Draws({kEntry0});   // the retraction ends at 210
    Token(TOKEN_GEAR_HANDLE) = 0;
    Update();
    Run(100);
    EXPECT_EQ(G().alternateExtensionInProgress, 1);
    Run(200);
    EXPECT_EQ(G().gearSequenceCompletion, kGearSequenceRetracted);
    EXPECT_EQ(G().alternateExtensionInProgress, 0);
}

TEST_F(LandingGearTest, WithoutTheRightMainBusTheLeverIsHeldAndTheHandleSentDown) {
    DownInFlight();
    R().electrical.rightMainAcBus = 0;
    Token(TOKEN_GEAR_HANDLE) = 0;
    Update();
    EXPECT_EQ(G().gearLever, GEAR_LEVER_MOVING_UP);
    EXPECT_EQ(EventCount(EVENT_GEAR_DOWN), 1);
    EXPECT_EQ(Now().completion, kGearSequenceExtended);   // no retraction without the bus
}

TEST_F(LandingGearTest, ALeverTheGearDoesNotTakeUpWarnsAfter648Ticks) {
    UpInFlight();
    R().electrical.rightMainAcBus = 0;
    Token(TOKEN_GEAR_HANDLE) = 16383;
    Update();
    EXPECT_EQ(G().gearLever, GEAR_LEVER_DOWN);
    Run(648);
    EXPECT_EQ(G().effectiveGearSelection, 0);
    EXPECT_EQ(G().gearDisagreement, 0);
    Run(1);
    EXPECT_EQ(G().gearDisagreement, 1);
    R().electrical.rightMainAcBus = BUS_POWERED;
    Update();
    EXPECT_EQ(G().effectiveGearSelection, 1);
    EXPECT_EQ(G().gearDisagreement, 0);
}

TEST_F(LandingGearTest, TheHoldAndAFreedGearSetTheLegsFromTheLever) {
    G().gearFailure = GEAR_FAILURE_LOCKED;
    UpInFlight();
    Token(TOKEN_GEAR_HANDLE) = 16383;
    Run(400);
    EXPECT_EQ(G().gearLever, GEAR_LEVER_DOWN);
    EXPECT_EQ(Now().nose, 0);
    G().gearFailure = 0;
    Update();   // freed: down from the lever at once
    EXPECT_EQ(Now().nose + Now().left + Now().right, 3);
    EXPECT_EQ(Now().completion, kGearSequenceExtended);
    G().gearLever = GEAR_LEVER_UP;
    Token(TOKEN_GEAR_HANDLE) = 0;
    R().hubMain.holdFlag = 1;
    Update();
    EXPECT_EQ(Now().nose + Now().left + Now().right, 0);
    EXPECT_EQ(Now().completion, kGearSequenceRetracted);
}

TEST_F(LandingGearTest, TheWindNoiseGrowsWithTheGearAndTheSpeed) {
    struct Case {
        double leftGear;
        double iasKt;
        bool playing;
        int32_t hubVolume;   // the volume the noise starts at
    };
    const Case cases[] = {
        {16383, 200, true, 100},   // a = 100, b = 120
        {16383, 130, true, 50},    // b = 50
        {13191.5, 250, true, 50},  // half of the travel above 10000
        {16383, 70, false, 0},     // below 80 kt
        {10000, 250, false, 0},    // up to 10000 the gear makes no noise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iasKt);
        ResetLandingGearState();
        afds_test::serviceCalls.clear();
        Token(TOKEN_GEAR_POSITION_LEFT) = c.leftGear;
        Token(TOKEN_IAS_KT) = c.iasKt;
        UpdateGearNoise();
        EXPECT_EQ(Count("SoundControl"), c.playing ? 2 : 0);   // started, then its level
        if (c.playing) {
            EXPECT_EQ(afds_test::serviceCalls[0].args[1], c.hubVolume);
            EXPECT_EQ(afds_test::serviceCalls[0].args[2], 1);
        }
    }
}

// A noise stopped and then heard again at the very level it stopped at plays again.
TEST_F(LandingGearTest, TheWindNoiseComesBackAtTheLevelItStoppedAt) {
    Token(TOKEN_GEAR_POSITION_LEFT) = 16383;
    Token(TOKEN_IAS_KT) = 200;
    UpdateGearNoise();
    EXPECT_TRUE(dsoundhost::FindBuffer("GEAR").playing);
    Token(TOKEN_IAS_KT) = 70;
    UpdateGearNoise();
    EXPECT_FALSE(dsoundhost::FindBuffer("GEAR").playing);
    Token(TOKEN_IAS_KT) = 200;
    afds_test::serviceCalls.clear();
    UpdateGearNoise();
    EXPECT_TRUE(dsoundhost::FindBuffer("GEAR").playing);
    EXPECT_EQ(Count("SoundControl"), 2);
}

}  // namespace
}  // namespace systems_test
