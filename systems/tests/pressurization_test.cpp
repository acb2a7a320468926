/*
 * Checks cabin pressurization and equipment cooling by writing switch, door, duct and position
 * inputs into the shared records and tokens, running the update, and reading the results back.
 * Some tests call the schedule, valve and inflow functions directly to pin their arithmetic. Time
 * is the 18 Hz tick, so delay tests step to the last tick before a change and then one further.
 * State carries over from one update to the next, which makes the order of steps inside a test
 * part of what it checks.
 */
#include <algorithm>

#include "gaugekit/units.h"
#include "systems/equipment_cooling.h"
#include "systems/pressurization.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {


class PressurizationTest : public SystemsTest {
protected:
    // The base set-up comes first because the resets and assignments after it work on the records
    // it prepares.
    void SetUp() override {
        SystemsTest::SetUp();
        ResetPressurizationState();
        ResetEquipmentCoolingState();
        ElectricalSystemRecord& e = R().electrical;
        e.leftMainAcBus = e.rightMainAcBus = e.batteryBus = BUS_POWERED;
        Pr().autoRateFpm = 500;
        Token(TOKEN_AMBIENT_TEMPERATURE) = 15.0;
        int zero = 0;
        crt_rand_script(&zero, 1);   // call delays of 5 s
    }
    // Runs one update without moving the tick, whereas UpdateFor moves the tick before each of its
    // updates. A delay that starts in Update has therefore run for exactly n ticks at the end of
    // UpdateFor(n).
    void Update() { UpdatePressurization(); }
    void UpdateFor(int32_t ticks) { RunTicks(ticks, [] { UpdatePressurization(); }); }
    PressurizationRecord& Pr() { return R().pressurization; }
    void AircraftAt(double altitudeFt) { Token(TOKEN_ALTITUDE_M) = altitudeFt / kFeetPerMetreAltitude; }
    // Manual with the switch released: the cabin goes where the valve lets it.
    void ManualAt(double cabinFt, double aircraftFt) {
        Pr().modeSelector = 2;
        Pr().cabinAltitudeFt = cabinFt;
        AircraftAt(aircraftFt);
    }
};

TEST_F(PressurizationTest, TheSchedulesAndTheControllersPacing) {
    EXPECT_NEAR(CabinAltitudeSchedule(35000.0, 0), 5328.0, 1e-9);
    EXPECT_NEAR(CabinAltitudeSchedule(35000.0, 1), 5301.9, 0.05);
    EXPECT_NEAR(CabinAltitudeSchedule(40000.0, 0), CabinAltitudeSchedule(40000.0, 1), 1e-9);   // one schedule above
    // The first ten calls leave the valve, even on the ground; then every second call acts.
    for (int call = 0; call < 10; ++call) EXPECT_DOUBLE_EQ(OutflowValveController(0, 0.25, 0.0), 0.25);
    // The call count carries over between these lines: call 11 acts and opens fully, call 12 hands
    // back the 0.25 it was given, call 13 acts again. An extra call anywhere above would swap the
    // expected values.
    EXPECT_DOUBLE_EQ(OutflowValveController(0, 0.25, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(OutflowValveController(0, 0.25, 0.0), 0.25);
    EXPECT_DOUBLE_EQ(OutflowValveController(0, 0.25, 0.0), 1.0);
    R().hubMain.paused = 1;
    EXPECT_DOUBLE_EQ(OutflowValveController(0, 1.5, 0.0), 1.0);   // paused: only the clamp
}

TEST_F(PressurizationTest, TheValveSetsTheCabinRateAgainstTheInflow) {
    // Two packs on 37 psi ducts: inflow 2 x 0.01 x (74 + 40) x 750 = 1710.
    Pr().leftPackOperating = Pr().rightPackOperating = 1;
    R().pneumatics.leftDuctPressurePsi = R().pneumatics.rightDuctPressurePsi = 37;
    EXPECT_DOUBLE_EQ(PackInflow(), 1710.0);
    // An open cooling valve halves the inflow, 1710 to 855. It is shut again before the rate
    // checks, which are worked out from the full 1710.
    Pr().equipmentCoolingValveOpen = 1;
    EXPECT_DOUBLE_EQ(PackInflow(), 855.0);
    Pr().equipmentCoolingValveOpen = 0;
    // Position at which outflow balances inflow, with its sign turned: 0.85 - 360 x 0.000125 =
    // 0.805. The cabin stands still at -0.805 on a scale from -1 (shut) to 1 (open), and more
    // inflow moves that point toward open.
    const double holding = 0.85 - (1710.0 - 1350.0) * 0.000125;
    Pr().cabinDifferentialPsi = 8.0;
    EXPECT_NEAR(CabinRateFromValve(-holding), 0.0, 1e-6);
    EXPECT_NEAR(CabinRateFromValve(1.0), 3200.0 / (1.0 - holding), 1e-6);   // wide open: up
    // The two (1 - holding) terms cancel, so a shut valve brings the cabin down at the inflow
    // itself, -1710 fpm.
    EXPECT_NEAR(CabinRateFromValve(-1.0), 1710.0 / (1.0 - holding) * (holding - 1.0), 1e-6);   // shut: down
    R().doors.accessDoorOpen = 1;
    EXPECT_DOUBLE_EQ(PackInflow(), 0.0);
}

TEST_F(PressurizationTest, TheLimitsOverrideTheRate) {
    struct Case {
        const char* name;
        double cabinFt, aircraftFt;
        bool packs, exitOpen;
        double verticalSpeed;
    };
    const Case cases[] = {
        {"packs off: at least 450 x the differential", 0.0, 1000.0, false, false, 0.0},
        {"an exit open: 50000 x the differential", 0.0, 500.0, true, true, 0.0},
        {"an exit open, large differential", 0.0, 10000.0, true, true, 0.0},
        {"overpressure: at least 0.9 of the climb", 0.0, 24000.0, true, false, 2000.0},
        {"cabin above the aircraft: down", 2000.0, 0.0, true, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share the same records, so each one sets its altitudes, valve, packs, exit and
        // vertical speed again. The reset stays ahead of ManualAt, which fills in the mode and the
        // cabin altitude.
        ResetPressurizationState();
        ManualAt(c.cabinFt, c.aircraftFt);
        Pr().outflowValvePosition = -0.5;
        Pr().leftPackOperating = Pr().rightPackOperating = c.packs ? 1 : 0;
        R().pneumatics.leftDuctPressurePsi = R().pneumatics.rightDuctPressurePsi = 37;
        R().doors.exitOpenState = c.exitOpen ? 1 : 0;
        Token(TOKEN_VERTICAL_SPEED_RAW) = c.verticalSpeed;
        Update();
        // The differential comes from the update just run, and the limits below are worked out
        // from it, so they hold for whatever value the altitudes give.
        const double d = Pr().cabinDifferentialPsi;
        const double rate = Pr().cabinRateFpm;
        if (!c.packs) {
            EXPECT_GE(rate, 450.0 * std::min(d, 1.0));
        }
        // An exact match, since an open exit replaces the rate instead of bounding it: 0.5 psi
        // gives 25000 fpm, and from 1 psi up it stays at 50000.
        if (c.exitOpen) {
            EXPECT_DOUBLE_EQ(rate, 50000.0 * std::min(d, 1.0));
        }
        // 1800 is 0.9 of the 2000 fpm climb in the overpressure row.
        if (d >= 9.1) {
            EXPECT_GE(rate, 1800.0);
        }
        // With the cabin above the aircraft the differential is negative: -0.5 psi demands at
        // least 1600 fpm down, and beyond -1 psi the demand stays at 3200.
        if (d < 0.0) {
            EXPECT_LE(rate, 3200.0 * std::max(d, -1.0));
        }
    }
}

TEST_F(PressurizationTest, TheDescentRateBoundIsAnIntegerFifth) {
    // 51 is not a multiple of five, so it tells whole-number division from real division: three
    // times 51 / 5 is 30 in whole numbers but would be 30.6 otherwise.
    Pr().autoRateFpm = 51;
    Pr().flightPhase = 4;
    Pr().landingAltitudeFt = 100;
    Pr().cabinAltitudeFt = 5000.0;
    AircraftAt(20000.0);
    Pr().leftPackOperating = Pr().rightPackOperating = 1;
    R().pneumatics.leftDuctPressurePsi = R().pneumatics.rightDuctPressurePsi = 37;
    Update();
    EXPECT_DOUBLE_EQ(Pr().targetCabinAltitudeFt, 0.0);
    EXPECT_DOUBLE_EQ(Pr().cabinRateFpm, -30.0);
}

TEST_F(PressurizationTest, PausedTheCabinStandsAndTheRestIsStillWorkedOut) {
    Pr().flightPhase = 2;
    Pr().cabinAltitudeFt = 1000.0;
    Pr().cabinRateFpm = 500.0;
    AircraftAt(20000.0);
    Update();
    R().hubMain.paused = 1;
    // Set after the unpaused update, so the later check sees only what the paused updates do to
    // the valve.
    Pr().outflowValvePosition = 0.3;
    // Two seconds of ticks. The differential must still follow the altitudes while the cabin and
    // the valve stand.
    UpdateFor(36);
    EXPECT_DOUBLE_EQ(Pr().cabinAltitudeFt, 1000.0);
    EXPECT_DOUBLE_EQ(Pr().outflowValvePosition, 0.3);
    EXPECT_GT(Pr().cabinDifferentialPsi, 5.0);
    R().hubMain.paused = 0;
    UpdateFor(18);
    EXPECT_GT(Pr().cabinAltitudeFt, 1000.0);
}

TEST_F(PressurizationTest, AStructuralLeakBringsOneCallAndDrivesTheCabinUp) {
    Pr().flightPhase = 3;
    Pr().cabinAltitudeFt = 6000.0;
    AircraftAt(35000.0);
    Pr().pressurizationFailure = 5;
    Update();
    EXPECT_GE(Pr().cabinRateFpm, 1000.0);
    // 90 ticks are the 5 s delay. The call needs more than 90 to have passed since the first
    // update, so it comes on the 91st.
    UpdateFor(5 * 18);
    EXPECT_EQ(systemsState.cabinCalls.message[4], 0);
    UpdateFor(1);
    EXPECT_EQ(systemsState.cabinCalls.message[4], 68);
    EXPECT_EQ(R().radio.cabinCallLightStation4, 1);
    // The failure is still present, yet the chime count must stay at one.
    UpdateFor(200);
    EXPECT_EQ(Played("CHIME_HI"), 1);
}

TEST_F(PressurizationTest, OxygenAbove14000FeetItsSupplyFallsFourAMinuteAndItsCallComesOnce) {
    R().afds.airGroundState = AIR_GROUND_AIRBORNE;
    R().cockpit.passengerOxygenSupply = 1680;
    ManualAt(14000.0, 14000.0);
    Update();
    EXPECT_EQ(Pr().passengerOxygenDeployed, 0);
    // The threshold is strict: exactly 14000 ft leaves the oxygen stowed, a tenth of a foot more
    // deploys it.
    ManualAt(14000.1, 14000.1);
    Update();
    EXPECT_EQ(Pr().passengerOxygenDeployed, 1);
    UpdateFor(5 * 18 + 1);
    EXPECT_EQ(systemsState.cabinCalls.message[0], 69);
    // 70 minutes: past the 16-bit tick counter, the supply still counts down.
    UpdateFor(70 * 1080 - 91);
    // The 91 ticks already run bring the total to 75600, which is 70 minutes at 1080 a minute, and
    // 70 x 4 = 280. The tick token wraps at 65536, so the run crosses a wrap.
    EXPECT_EQ(R().cockpit.passengerOxygenSupply, 1680 - 280);
    EXPECT_EQ(Played("CHIME_HI"), 1);
    // Back below, it stays deployed while the battery bus has power.
    ManualAt(9000.0, 9000.0);
    Update();
    EXPECT_EQ(Pr().passengerOxygenDeployed, 1);
    R().electrical.batteryBus = BUS_UNPOWERED;
    Update();
    EXPECT_EQ(Pr().passengerOxygenDeployed, 0);
}

TEST_F(PressurizationTest, AHighCabinLatchClosesTheValveUntilTheCabinIsBelow9500) {
    ManualAt(11000.0, 11000.0);
    Pr().outflowValvePosition = 0.5;
    Pr().manualRateCommand = 1.0;   // the switch held toward CLIMB does nothing now
    // The valve closes by 0.08 a second, and 18 of these 19 updates count, taking it from 0.5 to
    // 0.42.
    UpdateFor(19);
    EXPECT_NEAR(Pr().outflowValvePosition, 0.5 - 0.08 * 18 / 18.0, 1e-9);
    ManualAt(9400.0, 9400.0);
    // The first update releases the latch but still closes by 0.08 / 18, about 0.0044. The second
    // obeys the held switch and must more than make that up.
    UpdateFor(2);
    EXPECT_GT(Pr().outflowValvePosition, 0.5 - 0.08 * 18 / 18.0);   // manual again
}

// Both sides of each threshold, one update a row: the latch sets at 11000 ft, holds
// down to 9500 ft, and releases below it (the valve still closes in that update).
TEST_F(PressurizationTest, TheHighCabinLatchHoldsBetween9500And11000AndReleasesOnlyBelow9500) {
    struct Row {
        double cabinFt;
        bool closing;
    } rows[] = {
        {10999.0, false}, {11000.0, true}, {9600.0, true}, {9500.0, true}, {10999.0, true},
        {9499.0, true},   // the releasing update
        {9499.0, false},  {10000.0, false}, {10999.0, false}, {11000.0, true},
    };
    // The rows form one sequence and cannot be reordered: 10999 ft is expected open before the
    // latch sets, closing while it holds, and open again after its release.
    for (const Row& row : rows) {
        ManualAt(row.cabinFt, row.cabinFt);
        // Back to 0.5 for each row, so a lower value can only come from that row's single update.
        Pr().outflowValvePosition = 0.5;
        UpdateFor(1);
        EXPECT_EQ(Pr().outflowValvePosition < 0.5 - 1e-9, row.closing) << row.cabinFt;
    }
}

class EquipmentCoolingTest : public PressurizationTest {};

TEST_F(EquipmentCoolingTest, TheValveFollowsItsSelectorAndTheLightsShowWhatIsWrong) {
    Token(TOKEN_ON_GROUND) = 1.0;
    Update();
    EXPECT_EQ(Pr().equipmentCoolingValveOpen, 1);   // AUTO, parked, engines cut off, 15 C
    EXPECT_EQ(Pr().equipmentCoolingValveLight, 0);
    Pr().equipmentCoolingSelector = 1;   // STBY: the valve shut, its light for the valve's test
    UpdateFor(1);
    EXPECT_EQ(Pr().equipmentCoolingValveOpen, 0);
    EXPECT_EQ(Pr().equipmentCoolingValveLight, 1);
    // 252 ticks are 14 s; the light goes out on the tick after.
    UpdateFor(252);
    EXPECT_EQ(Pr().equipmentCoolingValveLight, 1);
    UpdateFor(1);
    EXPECT_EQ(Pr().equipmentCoolingValveLight, 0);
    // A failed exhaust valve stays open, and the light shows it.
    Pr().equipmentCoolingFailure = 2;
    Pr().equipmentCoolingValveOpen = 1;
    // The selector is still at STBY, which shut the valve earlier in this test; with the failure
    // set it must stay open.
    R().engineFuel.leftFuelControlSwitch = 1;
    UpdateFor(1);
    EXPECT_EQ(Pr().equipmentCoolingValveOpen, 1);
    EXPECT_EQ(Pr().equipmentCoolingValveLight, 1);
}

TEST_F(EquipmentCoolingTest, OverrideOnTheGroundCallsTheGroundCrewAndBlowsSmokeOutInFlight) {
    Token(TOKEN_ON_GROUND) = 1.0;
    Pr().equipmentCoolingSelector = 2;
    Update();
    EXPECT_EQ(Pr().equipmentNoCoolingLight, 1);   // no differential to push the air
    // 990 ticks are 55 s of missing cooling; the horn starts on the next tick.
    UpdateFor(990);
    EXPECT_FALSE(dsoundhost::FindBuffer("GROUNDHORN").playing);
    UpdateFor(1);
    EXPECT_TRUE(dsoundhost::FindBuffer("GROUNDHORN").playing);
    R().afds.airGroundState = AIR_GROUND_AIRBORNE;
    Update();
    EXPECT_FALSE(dsoundhost::FindBuffer("GROUNDHORN").playing);
    // Pressurised, override clears the smoke after half a minute.
    Pr().flightPhase = 3;
    Pr().cabinAltitudeFt = 6000.0;
    AircraftAt(30000.0);
    Pr().equipmentCoolingFailure = 1;
    R().systemsData.plannedGroup3.values[1] = 1;
    // The first of these updates starts the half minute, so 540 ticks have passed at the 541st and
    // the smoke clears on the 542nd.
    UpdateFor(541);
    EXPECT_EQ(Pr().equipmentCoolingFailure, 1);
    EXPECT_EQ(Pr().equipmentNoCoolingLight, 0);
    UpdateFor(1);
    EXPECT_EQ(Pr().equipmentCoolingFailure, 0);
    EXPECT_EQ(R().systemsData.plannedGroup3.values[1], 0);
}

}  // namespace
}  // namespace systems_test
