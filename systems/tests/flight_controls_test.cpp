/*
 * The tests put UpdateFlightControls through the hydraulic pumps and pressures, the ram air
 * turbine, surface authority, spoilers, trim, fluid loss and the panel lights. Pump switches,
 * engine speeds and buses decide which pumps run; these set the pressures, and pressure behind
 * open control valves gives the surfaces their authority. The module draws its base pressures and
 * decay from the C random generator, so a scripted sequence makes them exact. Timers and base
 * pressures persist between passes and are cleared by ResetFlightControlsState, while the record
 * fields must be set by each test.
 */
#include "systems/flight_controls.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

constexpr int kHighest = 32767;   // base pressures of 3050, the largest decay
using Records = afds_test::FixtureRecords;

class FlightControlsTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        ResetFlightControlsState();
        // The script must be in place before the first pass, which fixes the base pressures. One
        // value serves all draws, so each system gets 2950 + 100 = 3050.
        Draws({kHighest});
        ElectricalSystemRecord& e = R().electrical;
        e.leftMainAcBus = e.rightMainAcBus = e.standbyAcBus = e.batteryBus = BUS_POWERED;
        e.leftMainBusSource = e.rightMainBusSource = BUS_SOURCE_OWN_GENERATOR;
        e.mainBusSourceCount = 2;
        HydraulicsRecord& h = H();
        h.leftEnginePumpSwitch = h.rightEnginePumpSwitch = 1;
        h.centerElectricPump1Switch = h.centerElectricPump2Switch = 1;
        h.leftDemandPumpSelector = h.rightDemandPumpSelector = h.centerAirPumpSelector = DEMAND_PUMP_AUTO;
        h.leftControlValveA = h.centerControlValveA = h.rightControlValveA = 1;
        h.leftControlValveB = h.centerControlValveB = h.rightControlValveB = 1;
        // The systems start pressurized, so tests of authority and spoilers can read a result
        // after a single pass.
        h.leftPressurePsi = h.centerPressurePsi = h.rightPressurePsi = 3000;
        CockpitStateRecord& c = R().cockpit;
        c.leftReservoirQuantity = c.centerReservoirQuantity = c.rightReservoirQuantity = 1.0f;
        // The module reads its airspeed through this pointer, so it has to lead to the record that
        // Speed writes.
        c.airDataBlock = &R().airData;
        EnginesAt(80, 80);
        Token(TOKEN_ON_GROUND) = 1;
        R().afds.simRateX100 = 100;
    }
    void Update() { UpdateFlightControls(); }
    // The lambda captures nothing, so it can be passed on without the fixture; the module works on
    // shared records anyway.
    void Run(int32_t ticks) { RunTicks(ticks, [] { UpdateFlightControls(); }); }
    void Draws(std::initializer_list<int> values) { crt_rand_script(values.begin(), static_cast<int>(values.size())); }
    HydraulicsRecord& H() { return R().hydraulics; }
    void Speed(double kt) { R().airData.calibratedAirspeedKt = kt; }
    struct Psi {
        int32_t left, center, right;
    };
    Psi Pressures() { return {static_cast<uint16_t>(H().leftPressurePsi), static_cast<uint16_t>(H().centerPressurePsi),
                              static_cast<uint16_t>(H().rightPressurePsi)}; }
    void ExpectPressures(Psi want) {
        const Psi got = Pressures();
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.center, want.center);
        EXPECT_EQ(got.right, want.right);
    }
};

// Each system's pressure comes from the pumps that run on it; none gives 100.
TEST_F(FlightControlsTest, ThePressuresFollowThePumpsAndTheEngines) {
    struct Case {
        const char* name;
        // A plain function pointer, so the setters cannot capture the fixture and are handed the
        // records instead.
        void (*set)(Records&);
        Psi psi;
    };
    const Case cases[] = {
        {"everything on", [](Records&) {}, {3050, 3050, 3050}},
        {"engines stopped: the demand pumps run", [](Records& r) { r.cockpit.leftEngineSpeed = r.cockpit.rightEngineSpeed = 0; },
         {3050, 3050, 3050}},
        {"engines stopped, demand pumps off",
         [](Records& r) {
             r.cockpit.leftEngineSpeed = r.cockpit.rightEngineSpeed = 0;
             // With the engines stopped, the demand pumps would otherwise hold 3050, as the row
             // above shows.
             r.hydraulics.leftDemandPumpSelector = r.hydraulics.rightDemandPumpSelector = DEMAND_PUMP_OFF;
         },
         {100, 3050 - 48, 100}},   // both demand selectors off: the center on demand, two pumps give 48 psi less
        {"center pumps off", [](Records& r) {
             r.hydraulics.centerElectricPump1Switch = r.hydraulics.centerElectricPump2Switch = 0;
             r.hydraulics.centerAirPumpSelector = DEMAND_PUMP_OFF;
         },
         {3050, 100, 3050}},
        {"the air-driven pump alone without bleed air", [](Records& r) {
             // The air-driven pump stays in AUTO here. With no duct pressure it gives nothing, and
             // the next row differs just by its 30 psi.
             r.hydraulics.centerElectricPump1Switch = r.hydraulics.centerElectricPump2Switch = 0;
         },
         {3050, 100, 3050}},
        {"the air-driven pump alone with bleed air", [](Records& r) {
             r.hydraulics.centerElectricPump1Switch = r.hydraulics.centerElectricPump2Switch = 0;
             r.pneumatics.centerDuctPressurePsi = 30;
         },
         {3050, 3050, 3050}},
        {"no buses: the engine pumps only", [](Records& r) {
             r.electrical.leftMainAcBus = r.electrical.rightMainAcBus = r.electrical.batteryBus = 0;
         },
         {3050, 100, 3050}},
        {"left failure 1: the engine pump stops, the demand pump takes over",
         [](Records& r) { r.hydraulics.leftHydraulicFailure = 1; }, {3050, 3050, 3050}},
        {"left failure 2: no demand pump either",
         [](Records& r) { r.hydraulics.leftHydraulicFailure = 2; }, {100, 3050, 3050}},
        {"center failure 4: no center pump runs",
         [](Records& r) { r.hydraulics.centerHydraulicFailure = 4; }, {3050, 100, 3050}},
        {"left fire handle pulled, demand pump off",
         [](Records& r) {
             r.overhead.leftFireHandlePulled = 1;
             r.hydraulics.leftDemandPumpSelector = DEMAND_PUMP_OFF;
         },
         {100, 3050, 3050}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setters change switches, buses and engines freely, so the whole fixture is rebuilt for
        // each row.
        SetUp();
        c.set(R());
        // The slowest change is the fall from 3000 to 100. At p / 120 + 5 a pass it takes about
        // 200 passes, so 300 leave the pressure settled.
        Run(300);
        ExpectPressures(c.psi);
    }
}

// A rise aims 100 psi above the target, so it reaches the target instead of creeping up to it.
// From 3040 the step is (3150 - 3040) / 10 = 11, giving 3051, which is clamped to 3050. A fall
// from 300 would be 300 / 120 = 2, so the minimum of 5 applies.
TEST_F(FlightControlsTest, PressuresRiseATenthOfTheWayAndFallByAtLeastFive) {
    struct Case {
        int32_t from;
        bool pumping;
        int draw;
        int32_t next;
    };
    const Case cases[] = {
        {100, true, kHighest, 100 + (3150 - 100) / 10},
        {3040, true, kHighest, 3050},            // clamped
        {3000, false, 0, 3000 - 25},             // p / 120
        {3000, false, kHighest, 3000 - 30},      // plus up to 5
        {300, false, 0, 295},                    // at least 5
        {103, false, 0, 100},                    // not below the target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ResetFlightControlsState();
        H().leftEnginePumpSwitch = c.pumping ? 1 : 0;
        // Both left pumps have to be off for a fall, since the demand pump in AUTO would take over
        // from the engine pump.
        H().leftDemandPumpSelector = c.pumping ? DEMAND_PUMP_AUTO : DEMAND_PUMP_OFF;
        H().leftPressurePsi = static_cast<int16_t>(c.from);
        // The order of draws matters: moving a draw inside the module would hand the fourth value
        // to something else and break these rows.
        Draws({kHighest, kHighest, kHighest, c.draw});   // the three bases, then the left change
        Update();
        EXPECT_EQ(static_cast<uint16_t>(H().leftPressurePsi), c.next);
    }
}

TEST_F(FlightControlsTest, EveryFrameDrawsThreeBasesAndThreeChanges) {
    // This drops the script from SetUp and returns to the generator's own sequence, with the count
    // at zero.
    crt_rand_reset();
    Update();
    EXPECT_EQ(crt_rand_count(), 6u);
    Run(10);
    // The 11 passes take 6 draws each. The base draws are made in every pass even though the
    // values from the first are kept.
    EXPECT_EQ(crt_rand_count(), 66u);
    // The bases are drawn once: 2950 + trunc(41 / 32767 x 100) for the first.
    crt_rand_reset();
    ResetFlightControlsState();
    H().leftPressurePsi = 100;
    Run(200);
    // 41 / 32767 x 100 is 0.125, which truncates to 0 and leaves the lowest base.
    EXPECT_EQ(static_cast<uint16_t>(H().leftPressurePsi), 2950);
}

// The RAT drops with both engines out above 500 ft, comes up to speed above 130
// kt, and is the center's pressure while nothing else gives it.
TEST_F(FlightControlsTest, TheRamAirTurbineDeploysSpinsUpAndPowersTheCenter) {
    Token(TOKEN_ON_GROUND) = 0;
    // The token is in metres, so the height in feet is divided by 3.281.
    Token(TOKEN_RADIO_HEIGHT_M) = 3000 / 3.281;
    Token(TOKEN_IAS_KT) = 140;
    EnginesAt(45, 45);
    // This pass starts the wait. It must exceed 54 ticks, 3 s at 18 a second, so the turbine is
    // still stowed after 54 more and drops on the 55th.
    Update();
    Run(54);
    EXPECT_EQ(H().ramAirTurbineState, RAT_STOWED);
    Run(1);
    EXPECT_EQ(H().ramAirTurbineState, RAT_DEPLOYED);
    // Spinning up works the same way with a limit of 60 ticks: 60 are not enough, and the 61st
    // brings it to speed.
    Run(60);
    EXPECT_EQ(H().ramAirTurbineState, RAT_DEPLOYED);
    Run(1);
    EXPECT_EQ(H().ramAirTurbineState, RAT_AT_SPEED);
    // The center pumps lost: the RAT holds the center pressure alone.
    H().centerElectricPump1Switch = H().centerElectricPump2Switch = 0;
    H().centerAirPumpSelector = DEMAND_PUMP_OFF;
    Run(100);
    EXPECT_EQ(H().ramAirTurbineState, RAT_SOLE_CENTER_SOURCE);
    EXPECT_EQ(static_cast<uint16_t>(H().centerPressurePsi), 3050);
    // The light stays on at a full 3050 psi, because the turbine alone does not count as normal
    // supply.
    EXPECT_EQ(H().centerSystemPressureLight, 1);
    Token(TOKEN_IAS_KT) = 120;
    // Below 130 kt the turbine loses its speed but stays deployed. The long run gives the pressure
    // time to fall all the way to 100.
    Run(1000);
    EXPECT_EQ(H().ramAirTurbineState, RAT_DEPLOYED);
    EXPECT_EQ(static_cast<uint16_t>(H().centerPressurePsi), 100);
    // In the hold, or below 500 ft, it stays stowed.
    ResetFlightControlsState();
    // The turbine's state lives in the record, so it is put back by hand next to the module's
    // reset.
    H().ramAirTurbineState = RAT_STOWED;
    R().hubMain.holdFlag = 1;
    // 100 ticks are well past the 55 that deployed it above, with height and engines unchanged, so
    // the hold is what prevents it.
    Run(100);
    R().hubMain.holdFlag = 0;
    Token(TOKEN_RADIO_HEIGHT_M) = 400 / 3.281;
    Run(100);
    EXPECT_EQ(H().ramAirTurbineState, RAT_STOWED);
}

TEST_F(FlightControlsTest, TheAuthoritiesComeFromTheSystemsBehindTheirValves) {
    struct Case {
        const char* name;
        // Both arrays run left, center, right. The A valves feed the wing and so the ailerons, the
        // B valves the elevator and rudder.
        int32_t valvesA[3];
        int32_t valvesB[3];
        int32_t failure;
        int32_t aileron, elevator, rudder;
    };
    const Case cases[] = {
        {"all systems", {1, 1, 1}, {1, 1, 1}, 0, 100, 100, 100},
        {"one system is enough", {1, 0, 0}, {0, 0, 1}, 0, 100, 100, 100},
        {"the wing valves closed", {0, 0, 0}, {1, 1, 1}, 0, 0, 100, 100},
        {"ailerons failed", {1, 1, 1}, {1, 1, 1}, 3, 0, 100, 100},
        {"elevator failed", {1, 1, 1}, {1, 1, 1}, 2, 100, 0, 100},
        {"rudder failed", {1, 1, 1}, {1, 1, 1}, 1, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        H().leftControlValveA = c.valvesA[0];
        H().centerControlValveA = c.valvesA[1];
        H().rightControlValveA = c.valvesA[2];
        H().leftControlValveB = c.valvesB[0];
        H().centerControlValveB = c.valvesB[1];
        H().rightControlValveB = c.valvesB[2];
        // Despite its name, the field selects any of three axes: 1 rudder, 2 elevator, 3 ailerons.
        R().afds.rollServoFailure = c.failure;
        Update();
        EXPECT_EQ(H().aileronAuthorityPercent, c.aileron);
        EXPECT_EQ(H().elevatorAuthorityPercent, c.elevator);
        EXPECT_EQ(H().rudderAuthorityPercent, c.rudder);
        // This surface group takes its power from the left or center system, so one open A valve
        // of the two is enough, unless the ailerons have failed.
        EXPECT_EQ(H().surfacePowerCenterLeft, c.failure == 3 ? 0 : (c.valvesA[0] + c.valvesA[1] > 0 ? 1 : 0));
    }
}

TEST_F(FlightControlsTest, TheRudderRatioFallsWithSpeedAndTheRolloutHolds75) {
    struct Case {
        double kt;
        int32_t ratio;
        int32_t rudder;
    };
    // With every system up, the ratio is the sole limit and the authority equals it. 440 and 500
    // kt share the floor of 7, and 200 comes last to show that the ratio recovers when the speed
    // drops.
    const Case cases[] = {{140, 100, 100}, {300, 50, 50}, {440, 7, 7}, {500, 7, 7}, {200, 81, 81}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kt);
        Speed(c.kt);
        Update();
        EXPECT_EQ(H().rudderRatioPercent, c.ratio);
        EXPECT_EQ(H().rudderAuthorityPercent, c.rudder);
    }
    // The speed is still 200 kt, where the ratio would give 81, so the 75 comes from the rollout
    // mode.
    R().afds.rollModeActive = ROLL_ROLLOUT;
    Update();
    EXPECT_EQ(H().rudderAuthorityPercent, 75);
}

TEST_F(FlightControlsTest, TheSpoilerPanelsFollowTheirSystemsAndTheLockout) {
    // The string has one digit per panel, so panel n is character n counted from 1.
    auto panels = [this] {
        std::string on;
        for (int32_t powered : H().spoilerPanelPowered) on += powered != 0 ? '1' : '0';
        return on;
    };
    // Closing two A valves leaves a single system in play, which shows the panels it feeds.
    H().centerControlValveA = H().rightControlValveA = 0;
    Update();
    EXPECT_EQ(panels(), "100001000001");   // left: 1, 6, 12
    H().leftControlValveA = 0;
    H().centerControlValveA = 1;
    Update();
    EXPECT_EQ(panels(), "001110011100");   // center: 3, 4, 5, 8, 9, 10
    R().afds.airGroundState = AIR_GROUND_AIRBORNE;
    Update();
    EXPECT_EQ(panels(), "001010010100");   // 4 and 9 on the ground only
    Speed(280);
    Update();
    EXPECT_EQ(H().aileronLockout, 1);
    EXPECT_EQ(panels(), "001000000100");   // 5 and 8 locked out at speed
    // The lockout has a band: it sets at 280, still holds at 275 and lets go by 270, so it cannot
    // flicker around one speed.
    Speed(275);
    Update();
    EXPECT_EQ(H().aileronLockout, 1);
    Speed(270);
    Update();
    EXPECT_EQ(H().aileronLockout, 0);
}

// A surface beyond its authority is sent back to the limit, on its own side.
TEST_F(FlightControlsTest, ASurfaceBeyondItsAuthorityIsHeldAtTheLimit) {
    Speed(300);   // rudder authority 50: limit 8191
    Token(TOKEN_RUDDER) = 0.3;   // 11970 units
    Token(TOKEN_AILERON_TRIM) = 0.2;
    Update();
    // The event's sign is opposite to the token's. Its data is unsigned, so the negative limit
    // travels as its 32-bit wraparound. Half of 16383 is 8191.5, truncated to 8191.
    EXPECT_EQ(EventValues(EVENT_RUDDER_POSITION), std::vector<UINT32>{static_cast<UINT32>(-8191)});
    EXPECT_EQ(EventCount(EVENT_AILERON_POSITION), 0);   // 9000 within 16383
    fake_panel::keyEvents.clear();
    Token(TOKEN_RUDDER) = -0.3;
    // A failed elevator has no authority, so its limit is 0 and even a deflection of 0.01 is sent
    // back to neutral.
    R().afds.rollServoFailure = 2;   // elevator
    Token(TOKEN_ELEVATOR_POSITION) = 0.01;
    Update();
    EXPECT_EQ(EventValues(EVENT_RUDDER_POSITION), std::vector<UINT32>{8191u});
    EXPECT_EQ(EventValues(EVENT_ELEVATOR_POSITION), std::vector<UINT32>{0u});
}

TEST_F(FlightControlsTest, TheRudderTrimFollowsItsSettingWithinTheAuthority) {
    struct Case {
        // The trim is compared in steps of 100 units, with 0.05 rad giving 1571. Rounding stops
        // the events once the trim is close, as 999 against 1000 shows.
        int32_t setting;
        double trimRad;
        double kt;
        ID32 event;   // 0: none
    };
    const Case cases[] = {
        {1000, 0.0, 0, EVENT_RUDDER_TRIM_RIGHT},
        {1000, 0.05, 0, EVENT_RUDDER_TRIM_LEFT},      // 1571 rounds to 1600
        {1000, 0.0318, 0, 0},                         // 999 rounds to 1000
        {2000, 0.0318, 300, 0},                       // half the setting at 300 kt
        {-1000, 0.0, 0, EVENT_RUDDER_TRIM_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        fake_panel::keyEvents.clear();
        H().rudderTrimSetting = c.setting;
        Token(TOKEN_RUDDER_TRIM) = c.trimRad;
        Speed(c.kt);
        Update();
        EXPECT_EQ(EventCount(EVENT_RUDDER_TRIM_LEFT), c.event == EVENT_RUDDER_TRIM_LEFT ? 1 : 0);
        EXPECT_EQ(EventCount(EVENT_RUDDER_TRIM_RIGHT), c.event == EVENT_RUDDER_TRIM_RIGHT ? 1 : 0);
    }
}

TEST_F(FlightControlsTest, ALeakEmptiesTheReservoirAndTheEmptyPumpLosesPressure) {
    H().leftHydraulicFailure = 3;
    // The leak's clock starts with this pass. The 180 ticks after it are 10 s and cost 0.1, so the
    // reservoir loses 0.01 a second.
    Update();
    Run(180);
    EXPECT_FLOAT_EQ(R().cockpit.leftReservoirQuantity, 0.9f);
    EXPECT_EQ(H().leftReservoirLowLight, 0);
    Run(18 * 50);
    EXPECT_FLOAT_EQ(R().cockpit.leftReservoirQuantity, 0.4f);
    EXPECT_EQ(H().leftReservoirLowLight, 1);
    Run(18 * 25);
    EXPECT_FLOAT_EQ(R().cockpit.leftReservoirQuantity, 0.15f);
    H().leftHydraulicFailure = 0;   // the leak stopped, the reservoir stays low
    // The pumps are available again once the failure clears, so the low quantity alone holds the
    // pressure down.
    Run(400);
    // Below 20 % the target is base x quantity x 4, here trunc(3050 x 0.15 x 4).
    EXPECT_NEAR(static_cast<uint16_t>(H().leftPressurePsi), 1830, 1);
    EXPECT_EQ(H().leftSystemPressureLight, 1);
    // The right system keeps its full pressure, since a leak touches just its own reservoir.
    EXPECT_EQ(static_cast<uint16_t>(H().rightPressurePsi), 3050);
}

TEST_F(FlightControlsTest, TheFluidIsUsedSlowlyAtTheSimulationRate) {
    R().systemsData.slowHydraulicConsumptionOption = 1;
    // 1080 ticks are one minute. This first pass sets the starting point, and minute 10 leaves
    // room to move the counter back later.
    SetTick(1080 * 10);
    Update();
    SetTick(1080 * 13);
    Update();
    EXPECT_FLOAT_EQ(R().cockpit.centerReservoirQuantity, static_cast<float>(1.0 - 3 * 0.0000833));
    // At 4x the single minute to 14 uses as much as four, which makes 3 + 4 = 7 minutes' worth in
    // all.
    R().afds.simRateX100 = 400;
    SetTick(1080 * 14);
    Update();
    EXPECT_FLOAT_EQ(R().cockpit.centerReservoirQuantity, static_cast<float>(1.0 - 3 * 0.0000833 - 4 * 0.0000833));
    // Paused, or after the tick counter's wrap, nothing is used.
    R().hubMain.paused = 1;
    SetTick(1080 * 20);
    Update();
    R().hubMain.paused = 0;
    // The counter now goes back from minute 20 to minute 2. The negative interval must be dropped,
    // or fluid would be added to the reservoir.
    SetTick(1080 * 2);
    Update();
    EXPECT_FLOAT_EQ(R().cockpit.centerReservoirQuantity, static_cast<float>(1.0 - 7 * 0.0000833));
}

TEST_F(FlightControlsTest, TheDemandPumpsWaitWhileAnEngineStartsOnApuPower) {
    R().systemsData.loadSheddingOption = 1;
    R().electrical.leftMainBusSource = BUS_SOURCE_APU;
    R().overhead.rightStartSelector = START_SELECTOR_AUTO;
    R().overhead.leftStartSelector = START_SELECTOR_GND;
    // With both engines stopped, the demand pumps are the one source left for the left and right
    // systems, so the pressures show which of them waits.
    EnginesAt(0, 0);
    Update();
    EXPECT_EQ(H().demandPumpStartInhibit, 1);
    EXPECT_EQ(H().leftDemandPumpLight, 1);
    Run(600);
    EXPECT_EQ(static_cast<uint16_t>(H().leftPressurePsi), 100);   // the left demand pump waits
    EXPECT_EQ(static_cast<uint16_t>(H().rightPressurePsi), 3050);
    R().overhead.leftStartSelector = START_SELECTOR_AUTO;
    // The inhibit outlasts the start by 90 ticks, 5 s, and is released on the tick after.
    Run(90);
    EXPECT_EQ(H().demandPumpStartInhibit, 1);
    Run(1);
    EXPECT_EQ(H().demandPumpStartInhibit, 0);
}

TEST_F(FlightControlsTest, PumpTwoIsShedOnTheGroundOnOneSource) {
    R().electrical.mainBusSourceCount = 1;
    // Both demand pumps are switched on to load the single source; the pump 2 switch itself stays
    // on throughout.
    H().leftDemandPumpSelector = H().rightDemandPumpSelector = DEMAND_PUMP_ON;
    Update();
    EXPECT_EQ(H().centerElectricPump2Running, 0);
    EXPECT_EQ(H().centerPump2PressureLight, 1);
    R().electrical.mainBusSourceCount = 2;
    Update();
    EXPECT_EQ(H().centerElectricPump2Running, 1);
}

TEST_F(FlightControlsTest, TheLightsShowThePumpsOnTheirBuses) {
    H().centerAirPumpSelector = DEMAND_PUMP_ON;   // runs without bleed air
    H().rightDemandPumpSelector = DEMAND_PUMP_OFF;
    EnginesAt(80, 0);
    Run(50);
    EXPECT_EQ(H().centerAirPumpRunning, 1);
    // The pump counts as running, yet its light is on because no duct air drives it.
    EXPECT_EQ(H().centerAirPumpLight, 1);
    EXPECT_EQ(H().rightDemandPumpLight, 1);
    EXPECT_EQ(H().rightEnginePumpPressureLight, 1);
    EXPECT_EQ(H().leftEnginePumpPressureLight, 0);
    EXPECT_EQ(H().leftDemandPumpLight, 0);   // AUTO with the engine pump running
    // The pumps keep their faults; the lights go out because the buses that feed them are gone.
    R().electrical.rightMainAcBus = R().electrical.batteryBus = 0;
    Update();
    EXPECT_EQ(H().centerAirPumpLight, 0);
    EXPECT_EQ(H().rightDemandPumpLight, 0);
    EXPECT_EQ(H().rightEnginePumpPressureLight, 0);
    EXPECT_FLOAT_EQ(R().cockpit.leftHydraulicPressureReadout, 3050.0f);
}

// With the autopilot status the system tests (2), both main buses unfed and the
// air-driven pump at full pressure, the electrical system gets emergency power.
TEST_F(FlightControlsTest, EmergencyPowerComesFromTheAirDrivenPump) {
    H().centerAirPumpSelector = DEMAND_PUMP_ON;
    R().pneumatics.centerDuctPressurePsi = 30;
    // The air-driven pump needs these passes to reach full pressure before the buses lose their
    // sources.
    Run(50);
    R().afds.autopilotStatus = 2;
    R().electrical.leftMainBusSource = R().electrical.rightMainBusSource = BUS_SOURCE_NONE;
    Update();
    EXPECT_EQ(R().electrical.emergencyPowerState, BUS_POWERED);
    R().afds.autopilotStatus = AP_ENGAGED;
    // The emergency power is worked out anew in each pass, so it ends as soon as the status
    // changes, with the buses still unfed.
    Update();
    EXPECT_EQ(R().electrical.emergencyPowerState, 0);
}

}  // namespace
}  // namespace systems_test
