// The conditions of the warnings, cautions and advisories, one table per class:
// each row starts from a quiet, powered aircraft, sets its fields, runs the
// evaluation (for timed rows once a tick), optionally changes something and runs
// it once more, and says whether the message then stands.
#include <cstring>

#include "systems/alert_evaluation.h"
#include "systems/alert_lists.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

using Records = afds_test::FixtureRecords;
// Gives a reference into the fake panel's token store, so a row can read or assign a simulator
// variable. Chained assignments, such as the three gear positions, hold several of these
// references at once, so the store must keep them valid while another token is added.
double& T(GAUGE_TOKEN token) { return fake_panel::tokens[token]; }

// The rows are aggregates, so the order of the members is the order of the values in the tables.
// Both steps are plain function pointers, to which a lambda converts only without captures; a row
// therefore reaches its data through the records passed in, the tokens or systemsState.
struct ConditionRow {
    const char* name;
    // Looked up after the last evaluation. Other messages that the same fields raise go unchecked,
    // so a row does not fail because a second number is listed too.
    int32_t number;
    // Runs after QuietAircraft, so it overrides single fields of that state and leaves the rest as
    // they stand there.
    void (*setup)(Records& r);
    // Timed rows reckon 18 ticks to the second: a delay of 6 s is 6 x 18 = 108 ticks, one of 5 s
    // is 90.
    int32_t ticks;                 // evaluations, one a tick (at least one)
    // Shows what becomes of a message that already stands, or of one held back by another, once a
    // field changes.
    void (*then)(Records& r);      // NULL: none
    // Expected answer of IsListed after the last evaluation, which is the extra one when the row
    // has a second step.
    bool listed;
};

// Powered, pressurised, switches as a crew leaves them, engines at a normal idle.
void QuietAircraft(Records& r) {
    // Writes the fields that must not be zero, so it gives the intended state only on records that
    // were cleared before. Bleeds, packs and the pump behind advisory 80 stay at zero, which is
    // why 56, 64 and 80 stand with an empty setup: quiet does not mean an empty list.
    ElectricalSystemRecord& e = r.electrical;
    // A main bus at zero raises 21 or 22. The left one also matters to advisories: when it is
    // dark, 73 is held back and an IRU with its selector at 2 raises 95 or, on a discharging
    // battery, 98.
    e.leftMainAcBus = e.rightMainAcBus = e.batteryBus = e.hotBatteryBus = BUS_POWERED;
    e.leftUtilityBus = e.rightUtilityBus = BUS_POWERED;
    e.leftBusTieSwitch = e.rightBusTieSwitch = 1;
    e.leftGeneratorSwitch = e.rightGeneratorSwitch = e.apuGeneratorSwitch = 1;
    e.leftDriveConnected = e.rightDriveConnected = 1;
    r.apu.batterySwitch = 1;
    r.apu.standbyPowerSelector = STANDBY_POWER_AUTO;
    // Cautions and advisories need both selectors in AUTO. Without this line the caution and
    // advisory rows that expect a message would fail, whatever their setup did.
    r.overhead.leftStartSelector = r.overhead.rightStartSelector = START_SELECTOR_AUTO;
    r.overhead.engineBottle1Charged = r.overhead.engineBottle2Charged = r.overhead.apuBottleCharged = 1;
    HydraulicsRecord& h = r.hydraulics;
    // Well above the 2400 psi that the rows for 33, 34 and 35 use as low pressure. Center pressure
    // also keeps 37 away when the flap handle and the flaps disagree.
    h.leftPressurePsi = h.centerPressurePsi = h.rightPressurePsi = 3000;
    h.leftControlValveA = h.centerControlValveA = h.rightControlValveA = 1;
    h.leftControlValveB = h.centerControlValveB = h.rightControlValveB = 1;
    h.leftEecSwitch = h.rightEecSwitch = 1;
    EngineFuelRecord& f = r.engineFuel;
    // Off raises 24, and it also hides others: a slow engine (32) or low oil pressure (58) raises
    // nothing while its fuel control is off.
    f.leftFuelControlSwitch = f.rightFuelControlSwitch = 1;
    f.leftAftPumpSwitch = f.leftForwardPumpSwitch = f.rightAftPumpSwitch = f.rightForwardPumpSwitch = 1;
    f.leftFuelAvailable = f.rightFuelAvailable = 5000.0;
    // The tank quantities live in systemsState and not in the records, so they have to be written
    // after ZeroSystemRecords has cleared it. One tank at 2100 is enough for caution 28.
    systemsState.leftMainTankQuantity = systemsState.rightMainTankQuantity = 10000.0;
    // Chosen between two limits: at 20 caution 32 comes, and above 90 the takeoff warnings apply.
    // At 60 neither does, yet the engine is fast enough for a generator switched off to raise
    // advisory 53.
    r.cockpit.leftEngineSpeed = r.cockpit.rightEngineSpeed = 60.0f;
    // Kept low because caution 39 looks at the right N1 value, not at the right engine speed, when
    // the right EEC is off: 95 here raises it, 95 in the speed does not.
    r.cockpit.leftN1Percent = r.cockpit.rightN1Percent = 25.0f;
    // Clear of the limit of 30 for advisory 58, where 30 itself still raises nothing and 20 does
    // after its delay.
    r.cockpit.leftOilPressure = r.cockpit.rightOilPressure = 50.0f;
    r.cockpit.leftReservoirQuantity = r.cockpit.centerReservoirQuantity = r.cockpit.rightReservoirQuantity = 1.0f;
    r.alert.cargoBottle1Pressure = r.alert.cargoBottle2Pressure = 255;
    r.alert.fuelPanelGuardedSwitch = 1;
    r.doors.seatBeltSignSelector = r.doors.noSmokingSignSelector = SIGN_ON;
    r.doors.leftYawDamperSwitch = r.doors.rightYawDamperSwitch = 1;
    r.pressurization.trimAirSwitch = 1;
    r.pressurization.windowHeatLeftForward = r.pressurization.windowHeatLeftSide = 1;
    r.pressurization.windowHeatRightSide = r.pressurization.windowHeatRightForward = 1;
    // 100 is lever down. It has to agree with the gear positions set below, or caution 40 would
    // stand from the first evaluation.
    r.gearFlaps.gearLever = 100;
    // This token and afds.airGroundState are separate inputs. The rows that need flight for 40 and
    // 68 set airGroundState and leave the token at 1.
    T(TOKEN_ON_GROUND) = 1;
    T(TOKEN_GEAR_POSITION_LEFT) = T(TOKEN_GEAR_POSITION_CENTER) = T(TOKEN_GEAR_POSITION_RIGHT) = 16383;
    // With an engine at takeoff power, warning 3 comes at 0 and at 12000 but not at 5000. The
    // value 12000 also serves as landing flaps for warning 4.
    T(TOKEN_GO_AROUND_CONDITION) = 5000;   // takeoff flaps
    T(TOKEN_PITOT_HEAT) = 1;
}

// A whole table runs inside one test, so the base class's SetUp runs once per table and the
// clearing between rows is left to Check.
class AlertConditionTest : public SystemsTest {
protected:
    // Every record the conditions read back to zero; the alert texts stay.
    void ZeroSystemRecords() {
        Records& r = R();
        r.afds = {};
        r.electrical = {};
        r.apu = {};
        r.hydraulics = {};
        r.pressurization = {};
        r.pneumatics = {};
        r.engineFuel = {};
        r.doors = {};
        r.overhead = {};
        r.gearFlaps = {};
        r.cockpit = {};
        AlertRecord& a = r.alert;
        // The record is wiped in two pieces, up to alertTexts and from warningCount to the end, so
        // what lies between them survives. This relies on alertTexts being declared before
        // warningCount and on a record that may be cleared bytewise; a member added between the
        // two would not be reset.
        std::memset(&a, 0, offsetof(AlertRecord, alertTexts));
        std::memset(&a.warningCount, 0, sizeof(AlertRecord) - offsetof(AlertRecord, warningCount));
        // The wipe takes the volume to zero along with the rest, so it has to be set again
        // afterwards.
        a.masterVolume = 100;
        // QuietAircraft writes only some tokens. Others, such as the parking brake, the spoiler
        // handle or the stall warning, would otherwise carry over from one row into the next.
        fake_panel::tokens.clear();
        systemsState = {};
    }

    // Takes a pointer and a count, since an array passed as an argument loses its size. The order
    // inside the loop matters: reset and zero first, then the quiet state, then the row's own
    // fields, because each later step overwrites part of what the earlier ones left.
    void Check(const ConditionRow* rows, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const ConditionRow& row = rows[i];
            // Adds the row's name to a failure message. The check at the end is an EXPECT, so one
            // failing row does not stop the rows after it.
            SCOPED_TRACE(row.name);
            ResetAlertEvaluationState();
            ResetAlertListState();
            ZeroSystemRecords();
            // The row for the entry door plants an answer for a calculator expression; it must not
            // still be there for the rows that follow.
            fake_panel::calculatorAnswers.clear();
            QuietAircraft(R());
            row.setup(R());
            // A count of zero or less still gives one evaluation. The fields stay unchanged
            // throughout, so a delay in a timed row runs without interruption.
            RunTicks(row.ticks > 0 ? row.ticks : 1, [] { EvaluateAlerts(); });
            // The second step gets a tick of its own before the extra evaluation. A row with 110
            // ticks and a second step is thus evaluated 111 times, and the last pass sees the
            // changed fields against messages that already stand.
            if (row.then != nullptr) {
                row.then(R());
                AdvanceTicks(1);
                EvaluateAlerts();
            }
            EXPECT_EQ(IsListed(row.number), row.listed) << "message " << row.number;
        }
    }
};


// Several rows come in pairs around a limit, because raising and keeping a warning use different
// tests. Warning 1 needs more than 90 percent to appear, so 90 raises nothing, but once listed at
// 95 it stays when the speed falls to 90. Warning 11 appears at a cabin altitude of 10000 ft,
// still stands at 9000 and is gone at 8400, below its lower limit of 8500. With the raised limit
// of 14500 ft, 12000 raises nothing. Warning 4 stands at a radio height of 500 with landing flaps,
// but not at 900.
const ConditionRow kWarningRows[] = {
    {"1 parking brake at takeoff power", 1, [](Records& r) { T(TOKEN_PARKING_BRAKE) = 1; r.cockpit.leftEngineSpeed = 95; }, 1, nullptr, true},
    {"1 exactly 90 percent raises nothing", 1, [](Records& r) { T(TOKEN_PARKING_BRAKE) = 1; r.cockpit.leftEngineSpeed = 90; }, 1, nullptr, false},
    {"1 listed stays at exactly 90 percent", 1, [](Records& r) { T(TOKEN_PARKING_BRAKE) = 1; r.cockpit.leftEngineSpeed = 95; }, 1,
     [](Records& r) { r.cockpit.leftEngineSpeed = 90; }, true},
    {"1 goes with the brake released", 1, [](Records& r) { T(TOKEN_PARKING_BRAKE) = 1; r.cockpit.leftEngineSpeed = 95; }, 1,
     [](Records&) { T(TOKEN_PARKING_BRAKE) = 0; }, false},
    {"2 speedbrake out at takeoff power", 2, [](Records& r) { T(TOKEN_SPOILER_HANDLE) = 4000; r.cockpit.leftEngineSpeed = 95; }, 1, nullptr, true},
    {"3 flaps beyond the takeoff range", 3, [](Records& r) { T(TOKEN_GO_AROUND_CONDITION) = 12000; r.cockpit.leftEngineSpeed = 95; }, 1, nullptr, true},
    {"3 flaps up", 3, [](Records& r) { T(TOKEN_GO_AROUND_CONDITION) = 0; r.cockpit.leftEngineSpeed = 95; }, 1, nullptr, true},
    {"3 takeoff flaps", 3, [](Records& r) { r.cockpit.leftEngineSpeed = 95; }, 1, nullptr, false},
    {"4 gear up low with landing flaps", 4, [](Records& r) { T(TOKEN_GEAR_POSITION_CENTER) = 0; r.afds.radioHeight = 500; T(TOKEN_GO_AROUND_CONDITION) = 12000; }, 1, nullptr, true},
    {"4 gear up high", 4, [](Records& r) { T(TOKEN_GEAR_POSITION_CENTER) = 0; r.afds.radioHeight = 900; T(TOKEN_GO_AROUND_CONDITION) = 12000; }, 1, nullptr, false},
    {"5 trim out of the green band", 5, [](Records& r) { T(TOKEN_ELEVATOR_TRIM_RAD) = 0.1; r.cockpit.leftEngineSpeed = 95; }, 1, nullptr, true},
    {"5 trim in the band", 5, [](Records& r) { T(TOKEN_ELEVATOR_TRIM_RAD) = 0.05; r.cockpit.leftEngineSpeed = 95; }, 1, nullptr, false},
    {"10 from the simulator", 10, [](Records&) { T(TOKEN_STALL_WARNING) = 1; }, 1, nullptr, true},
    {"11 cabin at 10000 ft", 11, [](Records& r) { r.pressurization.cabinAltitudeFt = 10000; }, 1, nullptr, true},
    {"11 raised limit 14500 ft", 11, [](Records& r) { r.pressurization.cabinAltitudeFt = 12000; r.pressurization.highCabinWarningLimit = 1; }, 1, nullptr, false},
    {"11 stays down to 8500 ft", 11, [](Records& r) { r.pressurization.cabinAltitudeFt = 10000; }, 1,
     [](Records& r) { r.pressurization.cabinAltitudeFt = 9000; }, true},
    {"11 goes below 8500 ft", 11, [](Records& r) { r.pressurization.cabinAltitudeFt = 10000; }, 1,
     [](Records& r) { r.pressurization.cabinAltitudeFt = 8400; }, false},
    {"12 autopilot disconnect", 12, [](Records& r) { r.alert.autopilotDisconnectAlert = 1; }, 1, nullptr, true},
    {"13 left engine fire", 13, [](Records& r) { r.overhead.leftEngineState = ENGINE_STATE_FIRE; }, 1, nullptr, true},
    {"14 fire test", 14, [](Records& r) { r.alert.fireTestHeld = 1; }, 1, nullptr, true},
    {"15 APU fire", 15, [](Records& r) { r.apu.apuFault = APU_FAULT_FIRE; }, 1, nullptr, true},
    {"15 another APU fault", 15, [](Records& r) { r.apu.apuFault = 1; }, 1, nullptr, false},
    {"18 second test switch", 18, [](Records& r) { r.alert.secondTestHeld = 1; }, 1, nullptr, true},
    {"the hub's hold freezes the list", 13, [](Records& r) { r.overhead.leftEngineState = ENGINE_STATE_FIRE; r.hubMain.holdFlag = 1; }, 1, nullptr, false},
    {"failure state 2 freezes the list", 13, [](Records& r) { r.overhead.leftEngineState = ENGINE_STATE_FIRE; r.alert.alertingFailureState = 2; }, 1, nullptr, false},
};

// The row count comes from the array itself, so a new row needs no change here. The division is
// right only where the array type is visible, not on a pointer.
TEST_F(AlertConditionTest, Warnings) { Check(kWarningRows, sizeof(kWarningRows) / sizeof(kWarningRows[0])); }

// Caution 20 is timed: after 108 evaluations it is still absent and after 110 it stands, which
// leaves one tick of play around the 6 s. Left and right are not mirror images everywhere. A fuel
// value of 200 raises 27 on the right but not 26 on the left, and 38 goes by engine speed where 39
// goes by N1. Caution 43 takes left engine bleed air as reaching the right side while the
// isolation switches are at 0; setting the right one to 1 keeps it away.
const ConditionRow kCautionRows[] = {
    {"19 auto inop", 19, [](Records& r) { r.pressurization.autoInop = 1; }, 1, nullptr, true},
    {"20 jettison valve with flaps, before 6 s", 20, [](Records& r) { r.engineFuel.leftJettisonValveSwitch = 1; }, 108, nullptr, false},
    {"20 jettison valve with flaps, after 6 s", 20, [](Records& r) { r.engineFuel.leftJettisonValveSwitch = 1; }, 110, nullptr, true},
    {"20 goes when the valve closes", 20, [](Records& r) { r.engineFuel.leftJettisonValveSwitch = 1; }, 110,
     [](Records& r) { r.engineFuel.leftJettisonValveSwitch = 0; }, false},
    {"21 left bus", 21, [](Records& r) { r.electrical.leftMainAcBus = 0; }, 1, nullptr, true},
    {"21 needs both start selectors", 21, [](Records& r) { r.electrical.leftMainAcBus = 0; r.overhead.leftStartSelector = START_SELECTOR_GND; }, 1, nullptr, false},
    {"21 cancelled is not raised again", 21, [](Records& r) { r.electrical.leftMainAcBus = 0; r.alert.messagePositions[21] = kMessagePositionCancelled; }, 1, nullptr, true},
    {"22 right bus", 22, [](Records& r) { r.electrical.rightMainAcBus = 0; }, 1, nullptr, true},
    {"23 the altitude alert's tone slot", 23, [](Records&) { systemsState.altitudeAlertToneSlot = 2; }, 1, nullptr, true},
    {"24 fuel control off", 24, [](Records& r) { r.engineFuel.leftFuelControlSwitch = 0; }, 1, nullptr, true},
    {"25 fire handle pulled", 25, [](Records& r) { r.overhead.rightFireHandlePulled = 1; }, 1, nullptr, true},
    {"26 pressure low", 26, [](Records& r) { r.gearFlaps.leftEngineFuelPressureLow = 1; }, 1, nullptr, true},
    {"27 fuel at 200", 27, [](Records& r) { r.engineFuel.rightFuelAvailable = 200; }, 1, nullptr, true},
    {"26 fuel at 200", 26, [](Records& r) { r.engineFuel.leftFuelAvailable = 200; }, 1, nullptr, false},
    {"28 a main tank low", 28, [](Records&) { systemsState.rightMainTankQuantity = 2100; }, 1, nullptr, true},
    {"29 tie switch off", 29, [](Records& r) { r.electrical.leftBusTieSwitch = 0; }, 1, nullptr, true},
    {"30 channel isolated", 30, [](Records& r) { r.electrical.rightChannelFailure = CHANNEL_TIE_ISOLATED; }, 1, nullptr, true},
    {"31 drive disconnected", 31, [](Records& r) { r.electrical.leftDriveConnected = 0; }, 1, nullptr, true},
    {"32 engine below 30", 32, [](Records& r) { r.cockpit.rightEngineSpeed = 20; }, 1, nullptr, true},
    {"32 engine below 30, fuel off", 32, [](Records& r) { r.cockpit.rightEngineSpeed = 20; r.engineFuel.rightFuelControlSwitch = 0; }, 1, nullptr, false},
    {"33 left pressure", 33, [](Records& r) { r.hydraulics.leftPressurePsi = 2400; }, 1, nullptr, true},
    {"34 center pressure", 34, [](Records& r) { r.hydraulics.centerPressurePsi = 2400; }, 1, nullptr, true},
    {"34 RAT state 3", 34, [](Records& r) { r.hydraulics.ramAirTurbineState = 3; }, 1, nullptr, true},
    {"35 right pressure", 35, [](Records& r) { r.hydraulics.rightPressurePsi = 2400; }, 1, nullptr, true},
    {"36 flaps not in the handle's class without center power", 36,
     [](Records& r) { r.hydraulics.centerPressurePsi = 0; T(TOKEN_FLAPS_HANDLE) = 5460; }, 1, nullptr, true},
    {"37 flaps not at the handle's detent without center power", 37,
     [](Records& r) { r.hydraulics.centerPressurePsi = 0; T(TOKEN_FLAPS_HANDLE) = 5460; }, 1, nullptr, true},
    {"37 the alternate flaps armed", 37,
     [](Records& r) { r.hydraulics.centerPressurePsi = 0; T(TOKEN_FLAPS_HANDLE) = 5460; r.gearFlaps.alternateFlapsArmSwitch1 = 1; }, 1, nullptr, false},
    {"37 center power", 37, [](Records&) { T(TOKEN_FLAPS_HANDLE) = 5460; }, 1, nullptr, false},
    {"38 EEC off at high speed", 38, [](Records& r) { r.hydraulics.leftEecSwitch = 0; r.cockpit.leftEngineSpeed = 95; }, 1, nullptr, true},
    {"39 tests the first engine value", 39, [](Records& r) { r.hydraulics.rightEecSwitch = 0; r.cockpit.rightEngineSpeed = 95; }, 1, nullptr, false},
    {"39 first engine value high", 39, [](Records& r) { r.hydraulics.rightEecSwitch = 0; r.cockpit.rightN1Percent = 95; }, 1, nullptr, true},
    {"40 lever down, gear up, on the ground", 40,
     [](Records&) { T(TOKEN_GEAR_POSITION_LEFT) = T(TOKEN_GEAR_POSITION_CENTER) = T(TOKEN_GEAR_POSITION_RIGHT) = 0; }, 1, nullptr, true},
    {"40 lever in transit in the air", 40, [](Records& r) { r.gearFlaps.gearLever = 50; r.afds.airGroundState = AIR_GROUND_AIRBORNE; r.hydraulics.centerPressurePsi = 0; }, 1, nullptr, false},
    {"40 in the air with center pressure", 40,
     [](Records& r) { r.afds.airGroundState = AIR_GROUND_AIRBORNE; T(TOKEN_GEAR_POSITION_CENTER) = T(TOKEN_GEAR_POSITION_LEFT) = T(TOKEN_GEAR_POSITION_RIGHT) = 0; }, 1, nullptr, false},
    {"41 alternate trim under the autopilot", 41, [](Records& r) { r.hydraulics.alternateTrimCommand = 5; r.afds.pitchModeActive = PITCH_ALT_HOLD; r.afds.autopilotStatus = AP_ENGAGED; }, 1, nullptr, true},
    {"42 bleed duct air", 42, [](Records& r) { r.pneumatics.bleedFailure = 1; r.pneumatics.leftEngineBleedValveOpen = 1; }, 1, nullptr, true},
    {"43 through the isolation valves", 43,
     [](Records& r) { r.pneumatics.bleedFailure = 2; r.pneumatics.leftEngineBleedValveOpen = 1; }, 1, nullptr, true},
    {"43 right isolation closed", 43,
     [](Records& r) { r.pneumatics.bleedFailure = 2; r.pneumatics.leftEngineBleedValveOpen = 1; r.pneumatics.rightIsolationSwitch = 1; }, 1, nullptr, false},
    {"44 overheat", 44, [](Records& r) { r.overhead.leftEngineState = ENGINE_STATE_OVERHEAT; }, 1, nullptr, true},
    {"46 both source switches", 46, [](Records& r) { r.overhead.captainSourceSwitch[1] = r.overhead.firstOfficerSourceSwitch[1] = 1; }, 1, nullptr, true},
    {"47 no cooling", 47, [](Records& r) { r.pressurization.equipmentNoCoolingLight = 1; }, 1, nullptr, true},
    {"48 APU bleed", 48, [](Records& r) { r.pneumatics.bleedFailure = 3; r.pneumatics.apuBleedValveOpen = 1; }, 1, nullptr, true},
    {"49 a mode change", 49, [](Records& r) { r.afds.rollModeChanged = 1; }, 1, nullptr, true},
    {"50 autothrottle disconnect", 50, [](Records& r) { r.alert.autothrottleDisconnectAlert = 1; }, 1, nullptr, true},
};

// The rows share one run, and 108, 110 and 110 ticks of it belong to caution 20. The clock is not
// set back between rows, so a delay has to count from its own start and not from a fixed tick.
TEST_F(AlertConditionTest, Cautions) { Check(kCautionRows, sizeof(kCautionRows) / sizeof(kCautionRows[0])); }

// Advisory 58 needs oil pressure under 30 for 5 s: absent after 90 evaluations, present after 92.
// It goes when the value rises from 20 to 25, although 25 is still under the limit. Some
// advisories give way to a caution on the same system: 80 is absent while 33 applies, and 110
// while 26 is listed. In the pass in which 26 goes, 110 must already appear, so the cautions have
// to be settled before the advisories are decided. For 114, a center tank level of 30000 is low
// and 8388608 is full.
const ConditionRow kAdvisoryRows[] = {
    {"51 APU bottle", 51, [](Records& r) { r.overhead.apuBottleCharged = 0; }, 1, nullptr, true},
    {"52 APU generator off", 52, [](Records& r) { r.electrical.apuGeneratorSwitch = 0; r.apu.apuState = APU_RUNNING; }, 1, nullptr, true},
    {"53 generator off at speed", 53, [](Records& r) { r.electrical.leftGeneratorSwitch = 0; }, 1, nullptr, true},
    {"53 generator failed, engine stopped", 53, [](Records& r) { r.electrical.leftChannelFailure = 2; r.cockpit.leftEngineSpeed = 10; }, 1, nullptr, false},
    {"56 bleed off", 56, [](Records&) {}, 1, nullptr, true},
    {"58 oil pressure low, before 5 s", 58, [](Records& r) { r.cockpit.leftOilPressure = 20; }, 90, nullptr, false},
    {"58 oil pressure low, after 5 s", 58, [](Records& r) { r.cockpit.leftOilPressure = 20; }, 92, nullptr, true},
    {"58 exactly 30 never", 58, [](Records& r) { r.cockpit.leftOilPressure = 30; }, 200, nullptr, false},
    {"58 not with the fuel control off", 58, [](Records& r) { r.cockpit.leftOilPressure = 20; r.engineFuel.leftFuelControlSwitch = 0; }, 200, nullptr, false},
    {"58 goes when the value rises", 58, [](Records& r) { r.cockpit.leftOilPressure = 20; }, 92,
     [](Records& r) { r.cockpit.leftOilPressure = 25; }, false},
    {"64 pack off", 64, [](Records&) {}, 1, nullptr, true},
    {"64 pack running", 64, [](Records& r) { r.pressurization.leftPackSelector = 1; r.pneumatics.leftDuctPressurePsi = 30; }, 1, nullptr, false},
    {"68 yaw damper off", 68, [](Records& r) { r.doors.leftYawDamperSwitch = 0; }, 1, nullptr, true},
    {"68 yaw damper without pressure in the air", 68, [](Records& r) { r.hydraulics.leftPressurePsi = 0; r.afds.airGroundState = AIR_GROUND_AIRBORNE; }, 1, nullptr, true},
    {"73 utility bus off", 73, [](Records& r) { r.electrical.leftUtilityBus = 0; }, 1, nullptr, true},
    {"73 not without its main bus", 73, [](Records& r) { r.electrical.leftUtilityBus = 0; r.electrical.leftMainAcBus = 0; }, 1, nullptr, false},
    {"75 no smoking off", 75, [](Records& r) { r.doors.noSmokingSignSelector = 0; }, 1, nullptr, true},
    {"77 both signs off", 77, [](Records& r) { r.doors.noSmokingSignSelector = r.doors.seatBeltSignSelector = 0; }, 1, nullptr, true},
    {"80 pump not running", 80, [](Records&) {}, 1, nullptr, true},
    {"80 not with caution 33", 80, [](Records& r) { r.hydraulics.leftPressurePsi = 2000; }, 1, nullptr, false},
    {"95 IRS on DC", 95, [](Records& r) { r.overhead.iruModeSelector[0] = 2; r.electrical.leftMainAcBus = 0; }, 1, nullptr, true},
    {"98 IRS on a discharging battery", 98, [](Records& r) { r.overhead.iruModeSelector[0] = 2; r.electrical.leftMainAcBus = 0; r.apu.batteryDischarging = 1; }, 1, nullptr, true},
    {"101 IRU fault", 101, [](Records& r) { r.overhead.iruState[0] = IRU_STATE_FAULT; }, 1, nullptr, true},
    {"110 forward pump off", 110, [](Records& r) { r.engineFuel.leftForwardPumpSwitch = 0; }, 1, nullptr, true},
    {"110 the APU feed pump keeps it off", 110, [](Records& r) { r.engineFuel.leftForwardPumpSwitch = 0; r.engineFuel.apuFeedPumpRunning = 1; }, 1, nullptr, false},
    {"110 not while caution 26 is listed", 110, [](Records& r) { r.engineFuel.leftForwardPumpSwitch = 0; r.gearFlaps.leftEngineFuelPressureLow = 1; }, 1, nullptr, false},
    {"110 in the frame caution 26 goes", 110, [](Records& r) { r.engineFuel.leftForwardPumpSwitch = 0; r.gearFlaps.leftEngineFuelPressureLow = 1; }, 1,
     [](Records& r) { r.gearFlaps.leftEngineFuelPressureLow = 0; }, true},
    {"114 center pump on, tank low", 114, [](Records& r) { r.engineFuel.leftCenterPumpSwitch = 1; T(TOKEN_CENTER_TANK_LEVEL) = 30000; }, 1, nullptr, true},
    {"114 center pump on, tank full", 114, [](Records& r) { r.engineFuel.leftCenterPumpSwitch = 1; T(TOKEN_CENTER_TANK_LEVEL) = 8388608; }, 1, nullptr, false},
    {"118 probe heat off", 118, [](Records&) { T(TOKEN_PITOT_HEAT) = 0; }, 1, nullptr, true},
    {"123 wing anti-ice valve shut", 123, [](Records& r) { r.engineFuel.wingAntiIceSwitch = 1; }, 1, nullptr, true},
    {"127 trim air off", 127, [](Records& r) { r.pressurization.trimAirSwitch = 0; }, 1, nullptr, true},
    {"140 battery off", 140, [](Records& r) { r.apu.batterySwitch = 0; }, 1, nullptr, true},
    {"141 cargo bottle", 141, [](Records& r) { r.alert.cargoBottle1Pressure = 0; }, 1, nullptr, true},
    {"146 entry door", 146, [](Records&) { fake_panel::calculatorAnswers["(A:EXIT OPEN:1, number)"] = 1; }, 1, nullptr, true},
    {"149 reservoir at half", 149, [](Records& r) { r.cockpit.leftReservoirQuantity = 0.5f; }, 1, nullptr, true},
    {"152 alerting failure 3", 152, [](Records& r) { r.alert.alertingFailureState = 3; }, 1, nullptr, true},
    {"153 standby power off", 153, [](Records& r) { r.apu.standbyPowerSelector = STANDBY_POWER_OFF; }, 1, nullptr, true},
    {"advisories need both start selectors", 153, [](Records& r) { r.apu.standbyPowerSelector = 0; r.overhead.rightStartSelector = 0; }, 1, nullptr, false},
};

// The last row repeats a condition that raises 153 and turns one start selector away from AUTO, so
// the missing message can only come from the selectors.
TEST_F(AlertConditionTest, Advisories) { Check(kAdvisoryRows, sizeof(kAdvisoryRows) / sizeof(kAdvisoryRows[0])); }

// One condition feeds three outputs here: the caution list, the advisory list and the status page.
// All of them have to appear in one evaluation and vanish in another. The test starts from the
// fixture's fresh records and does not go through Check.
TEST_F(AlertConditionTest, TheCenterHydraulicBlockRaisesItsCautionAdvisoryAndStatusLines) {
    QuietAircraft(R());
    R().hydraulics.centerPressurePsi = 0;
    R().hydraulics.rightPressurePsi = 2000;
    R().hydraulics.leftPressurePsi = 2000;
    EvaluateAlerts();
    EXPECT_TRUE(IsListed(34));
    EXPECT_TRUE(IsListed(91));
    EXPECT_EQ(StatusMessageShown(1), 1);
    EXPECT_EQ(StatusMessageShown(2), 1);
    EXPECT_EQ(StatusMessageShown(3), 1);
    // No tick passes between the two evaluations, so these messages must go at once, without a
    // delay.
    R().hydraulics.centerPressurePsi = R().hydraulics.rightPressurePsi = R().hydraulics.leftPressurePsi = 3000;
    EvaluateAlerts();
    EXPECT_FALSE(IsListed(34));
    EXPECT_FALSE(IsListed(91));
    // A shown line counts 1, as checked above, so a sum of zero means that none of the three is
    // left.
    EXPECT_EQ(StatusMessageShown(1) + StatusMessageShown(2) + StatusMessageShown(3), 0);
}

// The door flag follows the change of caution 40 and not its presence: it is written when the
// caution is raised and when it goes, and left alone in between. That lets other code change the
// flag while the disagreement lasts.
TEST_F(AlertConditionTest, TheGearDisagreementSetsTheDoorFlagOnlyInTheFrameItIsRaised) {
    QuietAircraft(R());
    // The lever stays at 100 from QuietAircraft, so three gear positions at 0 disagree with it.
    T(TOKEN_GEAR_POSITION_LEFT) = T(TOKEN_GEAR_POSITION_CENTER) = T(TOKEN_GEAR_POSITION_RIGHT) = 0;
    EvaluateAlerts();
    EXPECT_EQ(R().gearFlaps.gearDoorOpen, 1);
    R().gearFlaps.gearDoorOpen = 0;   // the gear logic's own write
    EvaluateAlerts();
    EXPECT_EQ(R().gearFlaps.gearDoorOpen, 0);
    // One leg is enough to end the disagreement; the other two are still at 0.
    T(TOKEN_GEAR_POSITION_LEFT) = 16383;
    // Set by hand so that the zero expected below can only come from the evaluation that takes the
    // caution away.
    R().gearFlaps.gearDoorOpen = 1;
    EvaluateAlerts();
    EXPECT_FALSE(IsListed(40));
    EXPECT_EQ(R().gearFlaps.gearDoorOpen, 0);
}

// Message 120 has no fixed text. The evaluation writes it into the text table according to which
// windows are cold: one window is named, two get the common wording. Both strings are padded to 16
// characters, and the comparison includes the blanks.
TEST_F(AlertConditionTest, TheWindowHeatMessageNamesTheUnheatedWindowsAndMovesToTheTop) {
    QuietAircraft(R());
    R().pressurization.windowHeatLeftForward = 0;
    EvaluateAlerts();
    EXPECT_STREQ(R().alert.alertTexts[120], " L FWD WINDOW   ");
    AddAlertMessage(60);   // a newer advisory above it
    // Advisories begin right after the warnings and cautions, so the list entry at this index is
    // the newest advisory.
    EXPECT_EQ(R().alert.messageList[R().alert.warningCautionCount], 60);
    // With a second window cold the wording has to change while the message already stands, so the
    // text cannot be chosen only when it is first listed.
    R().pressurization.windowHeatLeftSide = 0;
    EvaluateAlerts();
    EXPECT_STREQ(R().alert.alertTexts[120], " WINDOW HEAT    ");
    EXPECT_TRUE(IsListed(120));
    // Both switches are on again, so the cold windows that follow come from the bus alone.
    R().pressurization.windowHeatLeftForward = R().pressurization.windowHeatLeftSide = 1;
    R().electrical.leftMainAcBus = 0;   // a dark bus leaves two windows cold: 1 + 4
    EvaluateAlerts();
    EXPECT_STREQ(R().alert.alertTexts[120], " WINDOW HEAT    ");
    R().electrical.leftMainAcBus = BUS_POWERED;
    EvaluateAlerts();
    EXPECT_FALSE(IsListed(120));
}

TEST_F(AlertConditionTest, TheFireTestRaisesTheFireWarningsCautionsAndTheLoopStatusLines) {
    QuietAircraft(R());
    R().alert.fireTestHeld = 1;
    EvaluateAlerts();
    for (int32_t n : {13, 14, 15, 16, 17, 44, 45}) EXPECT_TRUE(IsListed(n)) << n;
    for (int32_t n = 8; n <= 15; ++n) EXPECT_EQ(StatusMessageShown(n), 1) << n;
    // Requests fill the slots from the front, so an empty first slot means that none of the
    // warnings raised here has queued a tone.
    EXPECT_EQ(R().alert.warningToneSlots[0], 0);   // 13..17 have their own aural: no tone during a test
}

}  // namespace
}  // namespace systems_test
