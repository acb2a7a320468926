/*
 * Runs the fuel system module against an in-memory FSUIPC and checks the tank levels, fuel records
 * and key events it leaves behind. The three fake calls take the place of the real link: a read is
 * queued, and its destination is filled when the process call runs, while a write changes the
 * level at once. A test sets switches, tanks and clock, then calls Update, which runs the module
 * once and copies the resulting levels back into the tokens for the next run. SetUp must install
 * the fakes before any tank is filled, and TearDown puts the default link back because the link is
 * a global.
 */
#include <cstring>
#include <map>

#include "gaugekit/logic/ticks.h"
#include "systems/fuel_system.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

// FSUIPC as the fuel movements see it: the three tank levels, the calls made,
// and a read that can be made to fail.
std::map<DWORD, int32_t> tankLevels;
int readCalls = 0;
int writeCalls = 0;
bool failReads = false;
// A read that was accepted but not yet answered. The destination must stay valid until FakeProcess
// runs, because nothing is copied before then.
struct PendingRead {
    DWORD offset;
    void* destination;
};
std::vector<PendingRead> pendingReads;

// Counts the call before deciding whether it succeeds, so a failed read still shows in readCalls.
// A failure queues nothing, which leaves the caller's destination untouched. Levels are four
// bytes, and a request of another size is refused.
BOOL FakeRead(DWORD offset, DWORD size, void* destination, DWORD*) {
    ++readCalls;
    if (failReads || size != sizeof(int32_t)) return FALSE;
    pendingReads.push_back({offset, destination});
    return TRUE;
}
// Takes effect immediately, without waiting for FakeProcess. The call is counted before the size
// check, so a test that expects no writes also notices a refused one.
BOOL FakeWrite(DWORD offset, DWORD size, void* source, DWORD*) {
    ++writeCalls;
    if (size != sizeof(int32_t)) return FALSE;
    std::memcpy(&tankLevels[offset], source, sizeof(int32_t));
    return TRUE;
}
// Answers the queued reads in order with the levels as they stand now, so a write made after a
// read was queued is already visible to it. An offset that was never set reads as 0, since the map
// creates the entry. The queue is emptied so that no old destination is written to again.
BOOL FakeProcess(DWORD*) {
    for (const PendingRead& read : pendingReads) std::memcpy(read.destination, &tankLevels[read.offset], sizeof(int32_t));
    pendingReads.clear();
    return TRUE;
}

constexpr double kCapacityGallons = 2700.0;
constexpr double kPoundsPerGallon = 6.7;
// Weight of one level unit when a tank holds kCapacityGallons: a full tank is 2700 x 6.7 = 18090
// lb, spread over kTankLevelFull units. A test that changes a capacity token can no longer use
// this factor for that tank.
constexpr double kPoundsPerUnit = kCapacityGallons * kPoundsPerGallon / kTankLevelFull;

class FuelTest : public SystemsTest {
protected:
    // Builds the state the tests start from: buses powered, 10000 lb in each main, an empty
    // center, main pumps and fuel controls on, both engines at 60. The center pump switches are
    // not touched here. The maps and counters are namespace globals and outlive a test, so they
    // are cleared before Tanks fills the levels again.
    void SetUp() override {
        SystemsTest::SetUp();
        ResetFuelSystemState();
        fuelTankLink = {FakeRead, FakeWrite, FakeProcess};
        tankLevels.clear();
        pendingReads.clear();
        readCalls = writeCalls = 0;
        failReads = false;
        linkOpen = true;
        ElectricalSystemRecord& e = R().electrical;
        e.leftMainAcBus = e.rightMainAcBus = e.batteryBus = BUS_POWERED;
        for (GAUGE_TOKEN capacity : {TOKEN_CENTER_TANK_CAPACITY, TOKEN_LEFT_MAIN_TANK_CAPACITY, TOKEN_RIGHT_MAIN_TANK_CAPACITY}) {
            Token(capacity) = kCapacityGallons;
        }
        Token(TOKEN_FUEL_WEIGHT_PER_GALLON) = kPoundsPerGallon;
        Token(TOKEN_ON_GROUND) = 1.0;
        Token(TOKEN_CLOCK_DAY) = 100.0;
        Token(TOKEN_CLOCK_HOUR) = 12.0;
        Tanks(0.0, 10000.0, 10000.0);
        EngineFuelRecord& f = R().engineFuel;
        f.leftAftPumpSwitch = f.leftForwardPumpSwitch = f.rightAftPumpSwitch = f.rightForwardPumpSwitch = 1;
        f.leftFuelControlSwitch = f.rightFuelControlSwitch = 1;
        EnginesAt(60.0f, 60.0f);
    }
    void TearDown() override {
        // Must happen while the fixture still exists, or a later test would go on using the fakes
        // and their shared maps.
        UseDefaultFuelTankLink();
        SystemsTest::TearDown();
    }
    // Quantities in pounds, into the tokens and the FSUIPC levels alike.
    void Tanks(double centerLb, double leftLb, double rightLb) {
        // The cast drops the fraction of a unit, so a quantity read back can be slightly below the
        // pounds given. Tests therefore compare pounds with a tolerance. Nothing caps the level:
        // 20000 lb is more than the 18090 lb of a full tank and gives a level above
        // kTankLevelFull.
        SetLevel(TOKEN_CENTER_TANK_LEVEL, kFsuipcCenterTankLevel, static_cast<int32_t>(centerLb / kPoundsPerUnit));
        SetLevel(TOKEN_LEFT_MAIN_TANK_LEVEL, kFsuipcLeftMainTankLevel, static_cast<int32_t>(leftLb / kPoundsPerUnit));
        SetLevel(TOKEN_RIGHT_MAIN_TANK_LEVEL, kFsuipcRightMainTankLevel, static_cast<int32_t>(rightLb / kPoundsPerUnit));
    }
    // Token and FSUIPC level have to be set together, because the next Update overwrites the token
    // with the FSUIPC level.
    void SetLevel(GAUGE_TOKEN token, DWORD offset, int32_t level) {
        Token(token) = level;
        tankLevels[offset] = level;
    }
    // The simulator answers the module's writes on its tokens, as its tanks do.
    void Update() {
        UpdateFuelSystem(linkOpen);
        // Copied after the run, so the tokens show a written level from the next run on, not
        // within the run that wrote it.
        Token(TOKEN_CENTER_TANK_LEVEL) = tankLevels[kFsuipcCenterTankLevel];
        Token(TOKEN_LEFT_MAIN_TANK_LEVEL) = tankLevels[kFsuipcLeftMainTankLevel];
        Token(TOKEN_RIGHT_MAIN_TANK_LEVEL) = tankLevels[kFsuipcRightMainTankLevel];
    }
    void AdvanceSeconds(int32_t seconds) {
        // Minutes and seconds are rebuilt from one total, so 59 s plus 2 s becomes 1 min 1 s. The
        // hour is not carried: a total of 3600 s or more would leave the minute token at 60 or
        // above. The tick count moves by the same time, which keeps both clocks in step.
        const int32_t total = static_cast<int32_t>(Token(TOKEN_CLOCK_MINUTE)) * 60 + static_cast<int32_t>(Token(TOKEN_CLOCK_SECOND)) + seconds;
        Token(TOKEN_CLOCK_MINUTE) = total / 60;
        Token(TOKEN_CLOCK_SECOND) = total % 60;
        AdvanceTicks(seconds * kTicksPerSecond);
    }
    EngineFuelRecord& F() { return R().engineFuel; }
    bool linkOpen = true;
    // Gives 0 when the event was never sent. The expected tanks are 2, 3 and 6, so a missing event
    // fails the comparison.
    UINT32 LastValue(ID32 id) const {
        const std::vector<UINT32> values = EventValues(id);
        return values.empty() ? 0 : values.back();
    }
};

// One feed situation and its expected result. The quantities are pounds, centerPumps sets both
// center switches, and rightMainPumps sets both right main switches, while the left main pumps
// stay on from SetUp. The tanks are the values sent with the engine tank events, and the low flags
// are the pressure warnings.
struct FeedCase {
    const char* name;
    double centerLb, leftLb, rightLb;
    bool centerPumps;
    bool rightMainPumps;
    int32_t crossfeed;
    int32_t leftTank, rightTank;
    int leftLow, rightLow;
};

TEST_F(FuelTest, EachEngineDrawsFromTheTankItsPumpsAndTheCrossfeedGiveIt) {
    const FeedCase cases[] = {
        {"each side its own main", 0, 10000, 10000, false, true, VALVE_CLOSED, 2, 3, 0, 0},
        {"center pumps with center fuel feed both", 8000, 10000, 10000, true, true, VALVE_CLOSED, 6, 6, 0, 0},
        {"an empty left main goes to the center, unpressurised", 0, 0, 10000, false, true, VALVE_CLOSED, 6, 3, 1, 0},
        {"without its main pumps the right side has no pressure", 0, 10000, 10000, false, false, VALVE_CLOSED, 2, 3, 0, 1},
        {"crossfeed, mains within 10", 0, 10005, 10000, false, true, VALVE_OPEN, 2, 3, 0, 0},
        {"crossfeed, left main heavier", 0, 12000, 10000, false, true, VALVE_OPEN, 2, 2, 0, 0},
        {"crossfeed, right main heavier", 0, 9000, 10000, false, true, VALVE_OPEN, 3, 3, 0, 0},
        {"crossfeed, only the left pumps run", 0, 10000, 10000, false, false, VALVE_OPEN, 2, 2, 0, 0},
        {"crossfeed with center pumps", 8000, 10000, 10000, true, true, VALVE_OPEN, 6, 6, 0, 0},
    };
    for (const FeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Events of the previous case would otherwise be returned by LastValue and added to the
        // crossfeed counts.
        fake_panel::keyEvents.clear();
        Tanks(c.centerLb, c.leftLb, c.rightLb);
        F().leftCenterPumpSwitch = F().rightCenterPumpSwitch = c.centerPumps ? 1 : 0;
        F().rightAftPumpSwitch = F().rightForwardPumpSwitch = c.rightMainPumps ? 1 : 0;
        F().leftCrossfeedValve = c.crossfeed;
        // The simulator's crossfeed already agrees with the valve, so no crossfeed event may be
        // sent in these cases.
        Token(TOKEN_CROSSFEED) = c.crossfeed == VALVE_OPEN ? 1.0 : 0.0;
        // Zero is none of the expected tanks, so both selections have to change in each case, even
        // when two cases in a row want the same tank.
        Token(TOKEN_ENGINE_TANK_SELECTOR) = Token(TOKEN_RIGHT_ENGINE_TANK_SELECTOR) = 0;
        Update();
        EXPECT_EQ(LastValue(EVENT_LEFT_ENGINE_TANK), static_cast<UINT32>(c.leftTank));
        EXPECT_EQ(LastValue(EVENT_RIGHT_ENGINE_TANK), static_cast<UINT32>(c.rightTank));
        EXPECT_EQ(R().gearFlaps.leftEngineFuelPressureLow, c.leftLow);
        EXPECT_EQ(R().gearFlaps.rightEngineFuelPressureLow, c.rightLow);
        EXPECT_EQ(EventCount(EVENT_CROSSFEED_OPEN) + EventCount(EVENT_CROSSFEED_CLOSE), 0);
    }
}

// An engine's available fuel is its main tank's and, while that side's center pump
// runs, the center tank's: with its main empty it still has fuel from the center.
TEST_F(FuelTest, EachEnginesAvailableFuelCountsTheCenterTankWhileItsCenterPumpRuns) {
    struct Case {
        const char* name;
        double leftLb, rightLb;
        bool leftCenterPump, rightCenterPump;
        double leftAvailableLb, rightAvailableLb;
        int32_t leftHasFuel, rightHasFuel;
    } cases[] = {
        {"left main empty, left center pump on", 0, 10000, true, false, 8000, 10000, 1, 1},
        {"left main empty, center pumps off", 0, 10000, false, false, 0, 10000, 0, 1},
        {"left main empty, only the right center pump on", 0, 10000, false, true, 0, 18000, 0, 1},
        {"right main empty, right center pump on", 10000, 0, false, true, 10000, 8000, 1, 1},
        {"right main empty, center pumps off", 10000, 0, false, false, 10000, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The center holds 8000 lb in each case. With only the right center pump on, the right
        // side has 10000 + 8000 = 18000 lb, while the left side with its empty main has none.
        Tanks(8000.0, c.leftLb, c.rightLb);
        F().leftCenterPumpSwitch = c.leftCenterPump ? 1 : 0;
        F().rightCenterPumpSwitch = c.rightCenterPump ? 1 : 0;
        Update();
        EXPECT_NEAR(F().leftFuelAvailable, c.leftAvailableLb, 1.0);
        EXPECT_NEAR(F().rightFuelAvailable, c.rightAvailableLb, 1.0);
        EXPECT_EQ(F().leftEngineHasFuel, c.leftHasFuel);
        EXPECT_EQ(F().rightEngineHasFuel, c.rightHasFuel);
    }
}

TEST_F(FuelTest, TheCrossfeedValveOpensAfterItsTravelAndTheSimulatorFollows) {
    F().leftCrossfeedValve = VALVE_OPENING;
    // The valve is still moving after 37 runs and open after the 38th. The transit light goes out
    // and the simulator gets its event by that same run, not when the movement starts.
    RunTicks(37, [this] { Update(); });
    EXPECT_EQ(F().leftCrossfeedValve, VALVE_OPENING);
    EXPECT_EQ(F().leftCrossfeedValveLight, 1);
    RunTicks(1, [this] { Update(); });
    EXPECT_EQ(F().leftCrossfeedValve, VALVE_OPEN);
    EXPECT_EQ(F().leftCrossfeedValveLight, 0);
    EXPECT_EQ(EventCount(EVENT_CROSSFEED_OPEN), 1);
    EXPECT_DOUBLE_EQ(F().leftFuelAvailable, F().rightFuelAvailable);
    // The sum of both sides' fuel is available to each engine.
    EXPECT_NEAR(F().leftFuelAvailable, 20000.0, 1.0);
}

// The selection limits how many pumps may be failed at once, and the cases cover a new failure, an
// unchanged state and a reset. Two failed pumps under the single selection are both mended, rather
// than one being kept.
TEST_F(FuelTest, PumpFailuresFollowTheFailureSelection) {
    struct Case {
        const char* name;
        int32_t selection;
        int32_t presetFaults;   // pumps 0.. already failed
        int draw;
        int32_t faultsAfter;
    };
    const Case cases[] = {
        {"single: a draw of 0 fails the left aft pump", FUEL_FAILURE_SINGLE_PUMP, 0, 0, 1},
        {"single: a draw above 6 % fails nothing", FUEL_FAILURE_SINGLE_PUMP, 0, 3000, 0},
        {"single: one failed pump stays alone", FUEL_FAILURE_SINGLE_PUMP, 1, 0, 1},
        {"single: a second failure clears all", FUEL_FAILURE_SINGLE_PUMP, 2, 0, 0},
        {"multiple: a third pump fails", FUEL_FAILURE_MULTIPLE_PUMPS, 2, 1000, 3},
        {"none: failed pumps are mended", FUEL_FAILURE_NONE, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        F().fuelFailure = c.selection;
        int32_t* faults[] = {&F().leftAftPumpFault, &F().leftForwardPumpFault, &F().leftCenterPumpFault,
                             &F().rightAftPumpFault, &F().rightForwardPumpFault, &F().rightCenterPumpFault};
        // Sets each of the faults anew, so a failure produced by the previous case cannot leak
        // into this one.
        for (int32_t pump = 0; pump < FUEL_PUMP_COUNT; ++pump) *faults[pump] = pump < c.presetFaults ? 1 : 0;
        // Fixes the next random number. Of the 32768 values the C runtime's rand can give, 3000 is
        // about 9 % and so above the 6 % limit, while 1000 is about 3 % and below it.
        crt_rand_script(&c.draw, 1);
        Update();
        int32_t count = 0;
        for (int32_t* fault : faults) count += *fault;
        EXPECT_EQ(count, c.faultsAfter);
    }
    FailFuelPump(FUEL_PUMP_COUNT);   // out of range: nothing
    FailFuelPump(-1);
}

TEST_F(FuelTest, AnEngineHasNoFuelWithItsControlOffItsHandlePulledOrItsFireOut) {
    struct Case {
        const char* name;
        // Takes the records as a parameter because a lambda without captures converts to a plain
        // function pointer, and one that captured the fixture would not.
        void (*set)(afds_test::FixtureRecords&);
    };
    const Case cases[] = {
        {"fuel control cut off", [](afds_test::FixtureRecords& r) { r.engineFuel.leftFuelControlSwitch = 0; }},
        {"fire handle pulled", [](afds_test::FixtureRecords& r) { r.overhead.leftFireHandlePulled = 1; }},
        {"fire extinguished", [](afds_test::FixtureRecords& r) { r.overhead.leftEngineState = ENGINE_STATE_FIRE_OUT; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case changed, so each case has a single reason for the loss.
        // The run before the change proves the engine did have fuel.
        R().engineFuel.leftFuelControlSwitch = 1;
        R().overhead.leftFireHandlePulled = 0;
        R().overhead.leftEngineState = ENGINE_STATE_NORMAL;
        Update();
        EXPECT_EQ(F().leftEngineHasFuel, 1);
        c.set(R());
        Update();
        EXPECT_EQ(F().leftEngineHasFuel, 0);
        EXPECT_EQ(F().rightEngineHasFuel, 1);
    }
    // The handle is already back in from the last pass, and the control and engine state are
    // restored below. The empty main is then the one reason left.
    Tanks(0.0, 0.0, 10000.0);
    R().engineFuel.leftFuelControlSwitch = 1;
    R().overhead.leftEngineState = ENGINE_STATE_NORMAL;
    Update();
    EXPECT_EQ(F().leftEngineHasFuel, 0);   // nothing left to draw
}

TEST_F(FuelTest, AJettisonLowersTheCenterEveryTwoSecondsUntilItHoldsTooLittle) {
    R().airData.calibratedAirspeedKt = 250.0;
    R().cockpit.airDataBlock = &R().airData;
    Tanks(300.0, 20000.0, 20000.0);   // the mains too full for a transfer
    Update();
    F().fuelJettisonSelector = 1;
    F().leftJettisonValveSwitch = F().rightJettisonValveSwitch = 1;
    Update();
    EXPECT_EQ(F().leftJettisonValveInTransit, 1);
    EXPECT_EQ(EventCount(EVENT_JETTISON_ON), 1);
    // Two valves, the selector's and the center pumps' flow: 88.1849 x 104.3476 / (1 x 1) units.
    const int32_t step = static_cast<int32_t>(88.1849 * 104.3476);
    const int32_t before = tankLevels[kFsuipcCenterTankLevel];
    // Half of the two-second interval: the level must not move yet. The next second completes it
    // and takes one step of 9201 units, the product 9201.88 cut to a whole number.
    AdvanceSeconds(1);
    Update();
    EXPECT_EQ(tankLevels[kFsuipcCenterTankLevel], before);
    AdvanceSeconds(1);
    Update();
    EXPECT_EQ(tankLevels[kFsuipcCenterTankLevel], before - step);
    for (int i = 0; i < 60; ++i) {
        AdvanceSeconds(2);
        Update();
    }
    // It stops once the center holds less than 50 lb.
    EXPECT_GT(tankLevels[kFsuipcCenterTankLevel], 0);
    EXPECT_LT(tankLevels[kFsuipcCenterTankLevel] * kPoundsPerUnit, 50.0);
    // The tank still holds some units, yet the module's own quantity reads exactly 0 once less
    // than 50 lb remain.
    EXPECT_EQ(systemsState.centerTankQuantity, 0.0);
    EXPECT_EQ(F().leftJettisonValveInTransit, 0);
    // With the center empty the simulator's jettison switch goes off.
    Update();
    // Pretends the simulator is still jettisoning, which the module must answer with the off
    // event. At least one is asked for, since earlier runs may have sent it too.
    Token(TOKEN_FUEL_JETTISON) = 1.0;
    Update();
    EXPECT_GE(EventCount(EVENT_JETTISON_OFF), 1);
}

TEST_F(FuelTest, TheTransferLowersTheCenterEvenWhereAFullMainCannotTakeIt) {
    Tanks(8000.0, 10000.0, 10000.0);
    tankLevels[kFsuipcRightMainTankLevel] = kTankLevelFull - 100;
    Token(TOKEN_RIGHT_MAIN_TANK_LEVEL) = kTankLevelFull - 100;
    // The right main reads full but below the transfer's limit in pounds: 16535 lb.
    Token(TOKEN_RIGHT_MAIN_TANK_CAPACITY) = 2000.0;
    // At 2000 gallons a full right main weighs 2000 x 6.7 = 13400 lb, under the 16535 lb limit,
    // where 2700 gallons would give 18090 lb and rule the transfer out. This run comes before the
    // levels are noted, so only what follows it is measured.
    Update();
    const int32_t center = tankLevels[kFsuipcCenterTankLevel];
    const int32_t left = tankLevels[kFsuipcLeftMainTankLevel];
    AdvanceSeconds(181);
    Update();
    // Each main's share of the flow is 44.337. The center loses 2 x 44.337 x 104.3476, cut to 9253
    // units, and the left main gains 44.337 x 206.2908, cut to 9146. The right main has room for
    // just 100 units, so it takes nothing, but its share still leaves the center.
    const double flow = 2 * 88.6749227 / 4;
    EXPECT_EQ(tankLevels[kFsuipcCenterTankLevel], center - static_cast<int32_t>(2 * flow * 104.3476));
    EXPECT_EQ(tankLevels[kFsuipcLeftMainTankLevel], left + static_cast<int32_t>(flow * 206.2908));
    EXPECT_EQ(tankLevels[kFsuipcRightMainTankLevel], kTankLevelFull - 100);
}

TEST_F(FuelTest, TheApuBurnsFromTheLeftMainOnlyAboveItsLevel) {
    R().apu.apuState = APU_RUNNING;
    R().apu.apuSelector = APU_SELECTOR_ON;
    for (int32_t level : {12527, 200000}) {
        SCOPED_TRACE(level);
        // SetUp runs once for the whole test, so the module's state is reset by hand before each
        // level.
        ResetFuelSystemState();
        Tanks(0.0, 20000.0, 20000.0);
        SetLevel(TOKEN_LEFT_MAIN_TANK_LEVEL, kFsuipcLeftMainTankLevel, level);
        // With 100000 gallons, 12527 units weigh more than 200000 units do with 2700 gallons,
        // about 2.3 times as much. The missing burn therefore depends on the level in units, not
        // on the pounds. A level equal to the 12527 units of one burn is not enough.
        Token(TOKEN_LEFT_MAIN_TANK_CAPACITY) = level == 12527 ? 100000.0 : kCapacityGallons;
        Update();
        AdvanceSeconds(601);
        Update();
        EXPECT_EQ(tankLevels[kFsuipcLeftMainTankLevel], level == 12527 ? level : level - 12527);
    }
}

TEST_F(FuelTest, WithoutTheLinkOrWithAFailedReadNoLevelChanges) {
    R().apu.apuState = APU_RUNNING;
    Tanks(0.0, 20000.0, 20000.0);
    const int32_t left = tankLevels[kFsuipcLeftMainTankLevel];
    linkOpen = false;
    Update();
    // Longer than the 601 s after which the APU test sees a burn, so one would be due here if the
    // link were open.
    AdvanceSeconds(700);
    Update();
    EXPECT_EQ(readCalls, 0);
    EXPECT_EQ(tankLevels[kFsuipcLeftMainTankLevel], left);
    linkOpen = true;
    failReads = true;
    Update();
    AdvanceSeconds(700);
    Update();
    EXPECT_GT(readCalls, 0);
    // The counter has run since SetUp, so this covers the closed link as well as the failed reads.
    EXPECT_EQ(writeCalls, 0);
}

TEST_F(FuelTest, LowPressureLightsShowPumpsThatCannotDeliver) {
    // A main pump that is switched off lights its lamp, whereas a center pump that is switched off
    // stays dark.
    F().leftAftPumpSwitch = 0;
    F().fuelFailure = FUEL_FAILURE_SINGLE_PUMP;   // keeps the one failed pump
    F().rightAftPumpFault = 1;
    F().leftCenterPumpSwitch = 1;   // on, but the center is empty
    Update();
    EXPECT_EQ(F().leftAftPumpLowPressureLight, 1);
    EXPECT_EQ(F().rightAftPumpLowPressureLight, 1);
    EXPECT_EQ(F().leftForwardPumpLowPressureLight, 0);
    EXPECT_EQ(F().leftCenterPumpLowPressureLight, 1);
    EXPECT_EQ(F().rightCenterPumpLowPressureLight, 0);   // switched off: dark
    // A pump and its lamp can hang on different buses. Losing this one darkens the left aft lamp,
    // which was lit, but lights the left forward lamp, because that pump stops while its lamp
    // still has power.
    R().electrical.rightMainAcBus = BUS_UNPOWERED;
    Update();
    EXPECT_EQ(F().leftAftPumpLowPressureLight, 0);       // its light's bus is gone
    EXPECT_EQ(F().rightForwardPumpLowPressureLight, 0);
    EXPECT_EQ(F().leftForwardPumpLowPressureLight, 1);   // its pump's bus is gone
}

}  // namespace
}  // namespace systems_test
