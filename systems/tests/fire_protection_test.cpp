/*
 * The tests run UpdateFireProtection through fire bottles, engine damage timers, overheat recovery
 * and the cabin's fire call. A handle turned to a bottle drains it by elapsed ticks, and the fire
 * goes out when the charge falls below half. Results land in two places: the live engine or APU
 * state, and the planned failure values that Copies returns. The failure tests plan engine fires
 * in those same values, so both places are checked when a fire ends. Most delays are tested on
 * both sides of their limit, one tick apart.
 */
#include "systems/fire_protection.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

class FireTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        ResetFireProtectionState();
        R().electrical.batteryBus = BUS_POWERED;
        OverheadRecord& o = R().overhead;
        o.engineBottle1Charged = o.engineBottle2Charged = o.apuBottleCharged = kFireBottleFull;
        R().alert.cargoBottle1Pressure = R().alert.cargoBottle2Pressure = kFireBottleFull;
        EnginesAt(80, 80);
        // This first pass sees healthy engines and full bottles, so each test starts from a module
        // that has already run once at the current tick.
        Update();
    }
    void Update() { UpdateFireProtection(); }
    void UpdateFor(int32_t ticks) { RunTicks(ticks, [] { UpdateFireProtection(); }); }
    OverheadRecord& O() { return R().overhead; }
    // Index 0 is the left engine, 1 the right engine and 2 the APU.
    int32_t* Copies() { return R().systemsData.plannedGroup4.values; }
};

TEST_F(FireTest, BottleOnePutsOutTheFireOnceHalfSpentAndThenEmpties) {
    O().leftEngineState = ENGINE_STATE_FIRE;
    O().leftFireHandlePulled = FIRE_HANDLE_BOTTLE_1;
    // No tick has passed since the pass in SetUp, so turning the handle alone takes nothing from
    // the bottle.
    Update();
    EXPECT_EQ(O().engineBottle1Charged, kFireBottleFull);
    UpdateFor(45);
    EXPECT_EQ(O().engineBottle1Charged, 129);   // 255 - 45 x 2.8
    EXPECT_EQ(O().leftEngineState, ENGINE_STATE_FIRE);
    // 255 - 46 x 2.8 = 126.2, which is stored as 126 and is the first value below half of 255. At
    // 45 ticks the charge was still 129.
    UpdateFor(1);
    EXPECT_EQ(O().engineBottle1Charged, 126);
    EXPECT_EQ(O().leftEngineState, ENGINE_STATE_FIRE_OUT);
    EXPECT_EQ(Copies()[0], ENGINE_STATE_FIRE_OUT);
    // After 92 ticks 257.6 units would have gone, more than the bottle held, so the charge stops
    // at 0.
    UpdateFor(46);
    EXPECT_EQ(O().engineBottle1Charged, 0);
    EXPECT_EQ(O().engineBottle2Charged, kFireBottleFull);
}

TEST_F(FireTest, OneBottleServesBothHandlesAndBothFiresGoOutTogether) {
    O().leftEngineState = O().rightEngineState = ENGINE_STATE_FIRE;
    O().leftFireHandlePulled = O().rightFireHandlePulled = FIRE_HANDLE_BOTTLE_1;
    // Two handles must not drain the bottle twice as fast: at 5.6 a tick it would pass half after
    // 23 ticks and the fires would already be out here.
    UpdateFor(45);
    EXPECT_EQ(O().leftEngineState, ENGINE_STATE_FIRE);
    UpdateFor(1);
    EXPECT_EQ(O().leftEngineState, ENGINE_STATE_FIRE_OUT);
    EXPECT_EQ(O().rightEngineState, ENGINE_STATE_FIRE_OUT);
}

TEST_F(FireTest, AnEmptyBottleDoesNothingAndTheSecondBottleIsNeeded) {
    O().engineBottle1Charged = 0;
    O().rightEngineState = ENGINE_STATE_FIRE;
    O().rightFireHandlePulled = FIRE_HANDLE_BOTTLE_1;
    // A full bottle is empty within 92 ticks, so 100 ticks give an effect every chance to show.
    UpdateFor(100);
    EXPECT_EQ(O().rightEngineState, ENGINE_STATE_FIRE);
    EXPECT_EQ(O().engineBottle1Charged, 0);
    O().rightFireHandlePulled = FIRE_HANDLE_BOTTLE_2;
    UpdateFor(46);
    EXPECT_EQ(O().rightEngineState, ENGINE_STATE_FIRE_OUT);
    EXPECT_LT(O().engineBottle2Charged, 127);
}

TEST_F(FireTest, ABottleTurnedOffHalfSpentKeepsWhatIsLeft) {
    O().leftFireHandlePulled = FIRE_HANDLE_BOTTLE_1;
    UpdateFor(20);
    const int32_t left = O().engineBottle1Charged;
    EXPECT_EQ(left, 199);
    O().leftFireHandlePulled = FIRE_HANDLE_PULLED;
    UpdateFor(5);
    O().leftFireHandlePulled = FIRE_HANDLE_BOTTLE_1;
    // The five ticks with the handle off the bottle must not be charged later. Counted in, they
    // would take another 5 x 2.8 = 14 units and leave 185.
    UpdateFor(1);
    EXPECT_EQ(O().engineBottle1Charged, left);
}

TEST_F(FireTest, TheApuAndCargoBottles) {
    R().apu.apuFault = APU_FAULT_FIRE;
    O().apuFireHandlePulled = FIRE_HANDLE_BOTTLE_1;
    AlertRecord& a = R().alert;
    a.cargoFireFlag1 = 1;
    a.cargoFireDischargeSwitch = 1;
    UpdateFor(46);
    // The extinguished APU goes to the general fault, not back to normal, and its copy follows.
    EXPECT_EQ(R().apu.apuFault, APU_FAULT_GENERAL);
    EXPECT_EQ(Copies()[2], APU_FAULT_GENERAL);
    EXPECT_EQ(a.cargoBottle1Pressure, 126);
    EXPECT_EQ(a.cargoBottle2Pressure, 190);   // 255 - 46 x 1.4
    EXPECT_EQ(a.cargoBottleDischargedLight, 0);
    UpdateFor(46);
    EXPECT_EQ(a.cargoBottle1Pressure, 0);
    EXPECT_EQ(a.cargoBottleDischargedLight, 1);
    // This makes 182 ticks for the second bottle: 255 - 182 x 1.4 = 0.2, which is stored as 0. The
    // discharged light was already on with about 126 left in it.
    UpdateFor(90);
    EXPECT_EQ(a.cargoBottle2Pressure, 0);
}

// One engine's symptom and the planned value it should lead to. The side, 0 for left and 1 for
// right, doubles as the index into Copies.
struct DamageCase {
    const char* name;
    int32_t side;
    float temperature;
    float oilPressure;
    int32_t fireState;
    int32_t ticks;      // the copy changes after more than this
    int32_t copy;
};

TEST_F(FireTest, EngineDamageWritesOnlyTheFailureCopyAfterItsTime) {
    const DamageCase cases[] = {
        {"left hot", 0, 950, 50, ENGINE_STATE_NORMAL, 900, ENGINE_STATE_FIRE},
        {"right hot", 1, 950, 50, ENGINE_STATE_NORMAL, 1000, ENGINE_STATE_FIRE},
        {"low oil pressure shuts down", 0, 500, 10, ENGINE_STATE_LOW_OIL_PRESSURE, 500, ENGINE_STATE_FIRE_OUT},
        {"an overheat becomes a fire", 1, 500, 50, ENGINE_STATE_OVERHEAT, 1000, ENGINE_STATE_FIRE},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetFireProtectionState();
        // This clears the copies and the damage option together, so the option has to be set again
        // after it.
        R().systemsData = {};
        R().systemsData.engineDamageOption = 1;
        O().leftEngineState = O().rightEngineState = ENGINE_STATE_NORMAL;
        (c.side == 0 ? O().leftEngineState : O().rightEngineState) = c.fireState;
        R().cockpit.leftEgtDegC = R().cockpit.rightEgtDegC = 500;
        R().cockpit.leftOilPressure = R().cockpit.rightOilPressure = 50;
        (c.side == 0 ? R().cockpit.leftEgtDegC : R().cockpit.rightEgtDegC) = c.temperature;
        (c.side == 0 ? R().cockpit.leftOilPressure : R().cockpit.rightOilPressure) = c.oilPressure;
        // The limit must be exceeded, not just reached. For 900 the first pass starts the count,
        // pass 901 is exactly 900 ticks later and changes nothing, and pass 902 writes the copy.
        UpdateFor(c.ticks + 1);
        EXPECT_EQ(Copies()[c.side], 0);
        UpdateFor(1);
        EXPECT_EQ(Copies()[c.side], c.copy);
        EXPECT_EQ(Copies()[1 - c.side], 0);
        // The live engine state is left as it was; the damage goes into the copy alone.
        EXPECT_EQ(O().leftEngineState, c.side == 0 ? c.fireState : ENGINE_STATE_NORMAL);
    }
}

TEST_F(FireTest, WithoutEngineDamageAHotEngineStaysWell) {
    R().cockpit.leftEgtDegC = 950;
    // This is more than twice the 900 ticks a hot left engine is allowed, so time spent with the
    // option off would show up as a fire.
    UpdateFor(2000);
    EXPECT_EQ(Copies()[0], 0);
    // Turned on, the count starts from then.
    R().systemsData.engineDamageOption = 1;
    UpdateFor(901);
    EXPECT_EQ(Copies()[0], 0);
    UpdateFor(1);
    EXPECT_EQ(Copies()[0], ENGINE_STATE_FIRE);
}

TEST_F(FireTest, AnOverheatClearsOnceTheEngineRunsDown) {
    O().leftEngineState = O().rightEngineState = ENGINE_STATE_OVERHEAT;
    Copies()[0] = Copies()[1] = ENGINE_STATE_OVERHEAT;
    // The left engine at 20 has run down far enough to clear, the right at 30 has not, so one pass
    // shows both outcomes.
    EnginesAt(20, 30);
    Update();
    EXPECT_EQ(O().leftEngineState, ENGINE_STATE_NORMAL);
    EXPECT_EQ(Copies()[0], ENGINE_STATE_NORMAL);
    EXPECT_EQ(O().rightEngineState, ENGINE_STATE_OVERHEAT);
    EXPECT_EQ(O().rightEngineOverheatLight, 1);
    EXPECT_EQ(O().leftEngineOverheatLight, 0);
}

TEST_F(FireTest, TheCabinCallsAfterItsRandomDelayOnceOnlyAirborne) {
    R().afds.airGroundState = AIR_GROUND_AIRBORNE;
    O().rightEngineState = ENGINE_STATE_FIRE;
    // The generator's first draw, 41: 5 s.
    crt_rand_reset();
    // The delay is 5 s at 18 ticks a second. The first pass draws it, so 91 passes reach exactly
    // 90 ticks, and the call comes on the next.
    UpdateFor(5 * 18 + 1);
    EXPECT_EQ(systemsState.cabinCalls.message[4], 0);
    UpdateFor(1);
    EXPECT_EQ(systemsState.cabinCalls.message[4], 67);
    EXPECT_EQ(systemsState.cabinCalls.callTick[4], Now());
    EXPECT_EQ(R().radio.cabinCallLightStation4, 1);
    EXPECT_EQ(Played("CHIME_HI"), 1);
    // The fire still burns here, so a repeated call would add a second chime.
    UpdateFor(500);
    EXPECT_EQ(Played("CHIME_HI"), 1);
}

TEST_F(FireTest, NoCallOnTheGroundAndNoLightsWithoutTheBatteryBus) {
    O().leftEngineState = ENGINE_STATE_FIRE;
    R().alert.fireTestHeld = 1;
    R().alert.cargoFireFlag2 = 1;
    UpdateFor(2000);
    EXPECT_EQ(Played("CHIME_HI"), 0);
    EXPECT_EQ(O().leftEngineOverheatLight, 1);
    EXPECT_EQ(R().alert.fireTestLight, 1);
    EXPECT_EQ(R().alert.secondFireTestLight, 1);
    R().electrical.batteryBus = BUS_UNPOWERED;
    Update();
    EXPECT_EQ(O().leftEngineOverheatLight, 0);
    EXPECT_EQ(O().rightEngineOverheatLight, 0);
    EXPECT_EQ(R().alert.fireTestLight, 0);
    // The flag itself is cleared when the bus is lost, not just a lamp that shows it.
    EXPECT_EQ(R().alert.cargoFireFlag2, 0);
    EXPECT_EQ(R().alert.cargoBottleDischargedLight, 0);
}

}  // namespace
}  // namespace systems_test
