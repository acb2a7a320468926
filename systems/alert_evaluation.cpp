/*
 * Once a frame the alerting logic copies records and simulator tokens into one AlertFrame, then
 * walks a fixed order of steps that add or remove crew-alert messages. A numbered step applies a
 * raise/remove rule from the two rule tables, while a negative step calls a function of its own
 * for messages that need a timer, a status message or a side effect. Steps run strictly in
 * sequence, so a later step sees the message list as the earlier ones left it. Hold and
 * display-failure states can end the frame early, before a step has run. Status pages, tones and
 * lights follow the last step.
 */
#include "systems/alert_evaluation.h"

#include <cmath>
#include <iterator>

#include "afds/module/module_values.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/logic/edge_detector.h"
#include "systems/alert_conditions.h"
#include "systems/alert_lists.h"
#include "systems/flap_classifiers.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"

namespace {

// The takeoff rules raise above 90 and remove below 90, so at exactly 90.0 the speed triggers
// neither and a listed message stays. The same limit serves the EEC cautions, where rule 39
// applies it to the first engine value instead of the second.
constexpr float kEngineRunningSpeed = 90.0f;
constexpr float kDriveLowSpeed = 30.0f;
constexpr double kFlapsTakeoffLimit = 9090.0;          // token 0x149 beyond the takeoff flaps
constexpr double kTakeoffTrimHigh = 6617.0;           // stabilizer trim units
constexpr double kTakeoffTrimLow = -2308.0;
constexpr double kGearWarningRadioHeightFt = 800.0;
// The cabin altitude warning has a wide dead band. With the 10000 ft limit it is raised at 10000,
// still stands at 9000 on the way down, and goes only below 8500. The higher limit of 14500 moves
// the raise point but not the clearing point.
constexpr double kCabinAltitudeLimitFt = 10000.0;
constexpr double kHighCabinAltitudeLimitFt = 14500.0;
constexpr double kCabinAltitudeClearFt = 8500.0;
constexpr double kFuelLowQuantity = 200.0;
constexpr double kMainTankLowQuantity = 2200.0;
constexpr int32_t kFlapAsymmetryTicks = 108;          // 6 s
constexpr int32_t kFlapsDetentDeployed = 4;
constexpr uint32_t kGearLeverTransitLow = 48;
constexpr uint32_t kGearLeverTransitHigh = 52;
constexpr int32_t kGearDownComposite = 100;
constexpr double kGearPositionScale = 6.103888176768602e-5;   // 1/16383
constexpr int32_t kBleedSourceEngineSpeed = 49;
constexpr int32_t kCenterHydraulicsAdvisory = 91;
// These numbers go to ShowStatusMessage, not to AddAlertMessage, so status message 1 is unrelated
// to rule 1 of the warning table.
enum StatusMessage { STATUS_CENTER_HYDRAULICS = 1, STATUS_RIGHT_HYDRAULICS = 2, STATUS_LEFT_AND_CENTER = 3 };

// What must survive from one frame to the next in this evaluation: the start of the caution 20
// delay and the last failure state seen. Everything else is read again each frame into an
// AlertFrame.
struct AlertEvaluationState {
    ConfirmationTimer flapAsymmetry;   // caution 20
    // The failure state at load is 0: a first update seeing another value changed it.
    ChangeDetector failureState = {true, 0};
};

AlertEvaluationState state;

// The gear lever's transit values stand for themselves; otherwise 100 when a
// leg is fully down.
int32_t GearComposite() {
    const uint32_t lever = static_cast<uint32_t>(gearFlapsRecord->gearLever);
    if (lever >= kGearLeverTransitLow && lever <= kGearLeverTransitHigh) return static_cast<int32_t>(lever);
    for (GAUGE_TOKEN token : {TOKEN_GEAR_POSITION_LEFT, TOKEN_GEAR_POSITION_CENTER, TOKEN_GEAR_POSITION_RIGHT}) {
        // A leg counts only when its scaled position truncates to something other than zero. A
        // token of 8191 scales to about 0.5 and truncates to 0, while 16384 scales to about
        // 1.00006 and gives 1. One such leg is enough to return 100.
        if (std::trunc(SimToken(token) * kGearPositionScale) != 0.0) return kGearDownComposite;
    }
    return 0;
}

// An engine counts as a bleed source only with its valve open, the battery bus powered and its
// speed strictly above 49. It reads the frame, so the bus and both engine speeds must already be
// filled in.
bool BleedFromLeft(const AlertFrame& f) {
    return pneumaticsRecord->leftEngineBleedValveOpen != 0 && f.batteryBus && f.leftEngineSpeed > kBleedSourceEngineSpeed;
}
bool BleedFromRight(const AlertFrame& f) {
    return pneumaticsRecord->rightEngineBleedValveOpen != 0 && f.batteryBus && f.rightEngineSpeed > kBleedSourceEngineSpeed;
}

// Finds which of three duct sections still has bleed air while the failure state has reached that
// section's threshold. A source counts directly or through isolation switches that stand at 0.
// With the left engine giving no bleed, the right one bleeding and the left isolation switch at 0,
// packAir1 holds; for the APU to reach it, the center switch must be 0 as well. The thresholds use
// >=, so several flags can hold together. Rules 42, 43 and 48 raise on them.
void ComputePackAir(AlertFrame& f) {
    const PneumaticsRecord* p = pneumaticsRecord;
    const bool lB = BleedFromLeft(f);
    const bool rB = BleedFromRight(f);
    const bool apu = p->apuBleedValveOpen == kBleedValveOpen;
    const int32_t n = p->bleedFailure;
    f.packAir1 = n >= BLEED_FAILURE_ONE_LEAK && (lB || (p->leftIsolationSwitch == 0 && (rB || (p->centerIsolationSwitch == 0 && apu))));
    f.packAir2 = n >= BLEED_FAILURE_TWO_LEAKS && (rB || (p->rightIsolationSwitch == 0 && (lB || (p->centerIsolationSwitch == 0 && apu))));
    f.packAir3 = n >= BLEED_FAILURE_THREE_LEAKS && (apu || (p->centerIsolationSwitch == 0 && (lB || rB)));
}

void ComputeAdvisoryShorthands(AlertFrame& f) {
    const EngineFuelRecord* fuel = engineFuelRecord;
    const PressurizationRecord* press = pressurizationRecord;
    const HydraulicsRecord* h = hydraulicsRecord;
    const AlertRecord* a = alertRecord;
    // The two pumps of each side hang on different buses: A and D need the left bus, B and C the
    // right. With the left bus lost, A and D turn false while B and C can still hold, leaving one
    // pump a side.
    f.pumpA = fuel->leftAftPumpSwitch != 0 && fuel->leftAftPumpFault == 0 && f.leftBus;
    // The APU feed pump running stands in for the forward pump's switch, but the fault and the
    // right bus still decide.
    f.pumpB = (fuel->leftForwardPumpSwitch != 0 || fuel->apuFeedPumpRunning != 0) && fuel->leftForwardPumpFault == 0 &&
              f.rightBus;
    f.pumpC = fuel->rightAftPumpSwitch != 0 && fuel->rightAftPumpFault == 0 && f.rightBus;
    f.pumpD = fuel->rightForwardPumpSwitch != 0 && fuel->rightForwardPumpFault == 0 && f.leftBus;
    // The level is a fraction of 2^23, turned into percent: 8388608 gives 100 and 4194304 gives
    // 50.
    f.tankFill = f.centerTankLevel * 1.1920930376163766e-5;   // x 100 / 2^23
    f.packLeft = press->leftPackSelector > 0 && static_cast<uint16_t>(pneumaticsRecord->leftDuctPressurePsi) != 0 && f.leftBus;
    f.packRight =
        press->rightPackSelector > 0 && static_cast<uint16_t>(pneumaticsRecord->rightDuctPressurePsi) != 0 && f.rightBus;
    // Either cargo fire flag has the same effect on both sides as switching the recirculation fan
    // off. The utility bus of that side must still be powered for the flag to hold.
    const bool cargoHeat = a->cargoFireFlag2 != 0 || a->cargoFireFlag1 != 0;
    f.trimLeft = (press->leftRecircFanSwitch == 0 || cargoHeat) && BusPowered(electricalRecord->leftUtilityBus);
    f.trimRight = (press->rightRecircFanSwitch == 0 || cargoHeat) && BusPowered(electricalRecord->rightUtilityBus);
    const bool airborne = f.airGroundState == AIR_GROUND_AIRBORNE;
    // Hydraulic pressure matters only in the air; in any other air/ground state the switch alone
    // is enough. The left damper depends on the left system, the right one on the center system.
    f.yawDamperLeft = doorsGroundRecord->leftYawDamperSwitch != 0 && (f.leftPressure >= kHydraulicLowPsi || !airborne);
    f.yawDamperRight = doorsGroundRecord->rightYawDamperSwitch != 0 && (f.centerPressure >= kHydraulicLowPsi || !airborne);
    f.brakeSource = ReserveBrakesAvailable(gearFlapsRecord->reserveBrakes, gearFlapsRecord->brakeFailure,
                                           h->centerHydraulicFailure, f.leftBus);
    f.sourceA = h->leftControlValveA != 0 && h->centerControlValveA != 0 && h->rightControlValveA != 0;
    f.sourceC = h->leftControlValveB != 0 && h->centerControlValveB != 0 && h->rightControlValveB != 0;
    // Slot 0 is filler so that the index matches duct numbers 1 to 4. Duct 1 takes the fourth
    // selector, and ducts 2 to 4 take zones 1 to 3, so the numbers are shifted by one against the
    // zones.
    const int32_t ducts[5] = {0, press->fourthTemperatureSelector, press->zone1TemperatureSelector,
                              press->zone2TemperatureSelector, press->zone3TemperatureSelector};
    constexpr int32_t kDuctOverheat = 100;
    // A selector must be above 100 to count; 100 itself does not. The trim air switch at 0 sets
    // all four ducts whatever their selectors say. duct[0] keeps the false it got when the frame
    // was zeroed.
    for (int32_t n = 1; n <= 4; ++n) f.duct[n] = ducts[n] > kDuctOverheat || press->trimAirSwitch == 0;
}

// Takes the snapshot that every rule of the frame is given. The order inside matters: the two
// Compute functions read fields of the same frame, and a field not yet filled would reach them as
// zero or false without any error.
AlertFrame ReadFrame() {
    AlertFrame f = {};
    const ElectricalSystemRecord* e = electricalRecord;
    const HydraulicsRecord* h = hydraulicsRecord;
    f.nowTick = CurrentTick();
    f.leftBus = BusPowered(e->leftMainAcBus);
    f.rightBus = BusPowered(e->rightMainAcBus);
    f.batteryBus = BusPowered(e->batteryBus);
    f.leftEngineSpeed = cockpitStateRecord->leftEngineSpeed;
    f.rightEngineSpeed = cockpitStateRecord->rightEngineSpeed;
    f.leftEngineValue = cockpitStateRecord->leftN1Percent;
    f.rightEngineValue = cockpitStateRecord->rightN1Percent;
    f.fireTest = alertRecord->fireTestHeld != 0;
    f.cabinAltitudeLimitFt = pressurizationRecord->highCabinWarningLimit != 0 ? kHighCabinAltitudeLimitFt : kCabinAltitudeLimitFt;
    f.gearComposite = GearComposite();
    f.flapHandleDetent = FlapHandleDetent(static_cast<uint16_t>(SimToken(TOKEN_FLAPS_HANDLE)));
    f.flapDetentA = FlapPositionDetent(h->leftFlapPosition);
    f.flapDetentB = FlapPositionDetent(h->rightFlapPosition);
    f.flapHandleClass = FlapHandleClass(static_cast<uint16_t>(SimToken(TOKEN_FLAPS_HANDLE)));
    f.flapClassA = FlapPositionClass(h->leftFlapPosition);
    f.flapClassB = FlapPositionClass(h->rightFlapPosition);
    f.leftPressure = static_cast<uint16_t>(h->leftPressurePsi);
    f.centerPressure = static_cast<uint16_t>(h->centerPressurePsi);
    f.rightPressure = static_cast<uint16_t>(h->rightPressurePsi);
    // True while the center system can drive the flaps normally: at least 2500 psi (2500 itself
    // passes), the control valve on, the ram air turbine not its sole source, and the flaps not
    // locked. Rules 36 and 37 compare handle and flaps only when this is false.
    f.centerSystemGate = f.centerPressure >= kHydraulicLowPsi && h->centerControlValveA != 0 &&
                         h->ramAirTurbineState != RAT_SOLE_CENTER_SOURCE && h->flapFailure != FLAP_FAILURE_LOCKED;
    f.airGroundState = afdsRecord->airGroundState;
    // Needs the battery bus and both engine speeds set above.
    ComputePackAir(f);
    f.onGround = SimToken(TOKEN_ON_GROUND);
    f.parkingBrake = SimToken(TOKEN_PARKING_BRAKE);
    f.spoilerHandle = SimToken(TOKEN_SPOILER_HANDLE);
    // Rules 3 and 4 compare this value with the flap limit, whatever the token's name suggests.
    f.token149 = SimToken(TOKEN_GO_AROUND_CONDITION);
    f.gearPositionCenter = SimToken(TOKEN_GEAR_POSITION_CENTER);
    f.elevatorTrimRad = SimToken(TOKEN_ELEVATOR_TRIM_RAD);
    f.stallWarning = SimToken(TOKEN_STALL_WARNING);
    f.pitotHeat = SimToken(TOKEN_PITOT_HEAT);
    f.centerTankLevel = SimToken(TOKEN_CENTER_TANK_LEVEL);
    f.token364 = SimToken(TOKEN_MAIN_DOOR_POSITION);
    // Needs the buses, the three pressures, the air/ground state and the center tank level, so it
    // comes last.
    ComputeAdvisoryShorthands(f);
    return f;
}

bool EngineRunningOnGround(double token, float speed) { return token != 0.0 && speed > kEngineRunningSpeed; }

// Caution 20: six seconds after a jettison valve switch is on with the flaps
// beyond 20 or on the ground; the timer restarts whenever that fails.
void EvaluateFlapAsymmetry(const AlertFrame& f) {
    const bool holds = (engineFuelRecord->leftJettisonValveSwitch != 0 || engineFuelRecord->rightJettisonValveSwitch != 0) &&
                       (f.flapDetentA > kFlapsDetentDeployed || f.onGround != 0.0);
    // Each frame in which the condition fails moves the start to now, so the delay counts from the
    // last failing frame. If that was tick 1000, the caution comes at about tick 1108. A single
    // failing frame brings the count back under 108, which also removes a listed caution in that
    // same frame.
    if (!holds || !state.flapAsymmetry.running) StartConfirmation(state.flapAsymmetry, f.nowTick);
    constexpr int32_t kCaution = 20;
    if (!Listed(kCaution) && ConfirmationElapsed(state.flapAsymmetry, kFlapAsymmetryTicks, f.nowTick)) {
        AddAlertMessage(kCaution);
    } else if (Listed(kCaution) && ConfirmationTicks(state.flapAsymmetry, f.nowTick) < kFlapAsymmetryTicks) {
        RemoveAlertMessage(kCaution);
    }
}

// Caution 40: the gear where the lever does not say. It also drives the gear
// door flag (the gear logic writes it too, earlier in the frame).
void EvaluateGearDisagreement(const AlertFrame& f) {
    constexpr int32_t kCaution = 40;
    GearFlapsRecord* g = gearFlapsRecord;
    const bool airborne = f.airGroundState == AIR_GROUND_AIRBORNE;
    // In the air with the center system able to move the gear normally, a difference between lever
    // and legs is not reported. This exit leaves the gear door flag as it is.
    if (f.centerPressure >= kHydraulicLowPsi && hydraulicsRecord->ramAirTurbineState != RAT_SOLE_CENTER_SOURCE &&
        g->alternateGearSwitch == 0 && g->gearFailure != GEAR_FAILURE_LOCKED && airborne) {
        RemoveAlertMessage(kCaution);
        return;
    }
    // In the air the lever is compared with GearComposite. Lever 0 with a leg down gives 0 against
    // 100 and raises the caution; lever 100 with no leg down gives 100 against 0 and does too;
    // lever 50 gives 50 on both sides and agrees. Off the air with the lever below down, the
    // expected value is 0 even though the legs are down.
    const int32_t expected = airborne || g->gearLever >= GEAR_LEVER_DOWN ? f.gearComposite : 0;
    if (g->gearLever != expected) {
        if (!Listed(kCaution)) {
            AddAlertMessage(kCaution);
            // Set only in the frame that raises the caution, not while it stays listed, whereas
            // the agreeing branch clears the flag every frame.
            g->gearDoorOpen = 1;
        }
    } else {
        RemoveAlertMessage(kCaution);
        g->gearDoorOpen = 0;
    }
}

// Keeps caution 34, advisory 91 and two status messages consistent with each other, as all depend
// on the center system. With center at 1800, right at 3000 and left at 2400 psi, caution 34 and
// both status messages show but advisory 91 does not, since it needs the right system low too and
// both fuel control switches on. Number 91 is absent from kEvaluationOrder, so this function alone
// manages it here.
void EvaluateCenterHydraulics(const AlertFrame& f) {
    constexpr int32_t kCaution = 34;
    if (f.centerPressure >= kHydraulicLowPsi && hydraulicsRecord->ramAirTurbineState != RAT_SOLE_CENTER_SOURCE) {
        RemoveAlertMessage(kCaution);
        RemoveAlertMessage(kCenterHydraulicsAdvisory);
        ShowStatusMessage(STATUS_CENTER_HYDRAULICS, false);
        ShowStatusMessage(STATUS_LEFT_AND_CENTER, false);
        return;
    }
    if (!Listed(kCaution)) AddAlertMessage(kCaution);
    const bool bothFuelControlsOn = engineFuelRecord->leftFuelControlSwitch != 0 && engineFuelRecord->rightFuelControlSwitch != 0;
    if (!Listed(kCenterHydraulicsAdvisory) && f.rightPressure < kHydraulicLowPsi && bothFuelControlsOn) {
        AddAlertMessage(kCenterHydraulicsAdvisory);
    } else if (Listed(kCenterHydraulicsAdvisory) && (f.rightPressure >= kHydraulicLowPsi || !bothFuelControlsOn)) {
        RemoveAlertMessage(kCenterHydraulicsAdvisory);
    }
    ShowStatusMessage(STATUS_CENTER_HYDRAULICS, true);
    ShowStatusMessage(STATUS_LEFT_AND_CENTER, f.leftPressure < kHydraulicLowPsi);
}

// A one-sided failure blanks that side's pair unless its own source switch is on and the other
// side's is off. With a left failure, captain 1 and first officer 0 keep the left pair visible; 1
// and 1 blank it. A failure of both blanks all four whatever the switches.
void UpdateEfisBlanking() {
    const int32_t failure = afdsRecord->efisFailure;
    const int32_t captainSwitch = overheadRecord->captainSourceSwitch[1];
    const int32_t firstOfficerSwitch = overheadRecord->firstOfficerSourceSwitch[1];
    const uint8_t left =
        failure == EFIS_FAILURE_BOTH || (failure == EFIS_FAILURE_LEFT && (captainSwitch == 0 || firstOfficerSwitch != 0));
    const uint8_t right =
        failure == EFIS_FAILURE_BOTH || (failure == EFIS_FAILURE_RIGHT && (firstOfficerSwitch == 0 || captainSwitch != 0));
    uint8_t* blank = cockpitStateRecord->efisBlank;
    blank[0] = blank[1] = left;
    blank[2] = blank[3] = right;
}

// Step markers in the evaluation order.
enum EvaluationStep : int32_t {
    // Markers are negative so they cannot collide with rule numbers: BuildStepRules leaves their
    // slots null, and a null slot sends the loop to RunStep. A new marker needs a case there, or
    // it falls into the default and does nothing. This one must stay behind rules 1 to 5 in the
    // order, because it sums up their result.
    STEP_CONFIGURATION_FLAG = -1,
    STEP_STATUS_RIGHT_HYDRAULICS = -2,
    STEP_CENTER_HYDRAULICS = -3,
    STEP_FLAP_ASYMMETRY = -4,
    STEP_GEAR_DISAGREEMENT = -5,
    STEP_WINDOW_HEAT = -6,
    STEP_ENGINE_VALUE_58 = -7,
    STEP_ENGINE_VALUE_59 = -8,
    STEP_DOOR_OPEN = -9,
};

// The order decides the list order when several messages of one class arise in
// one frame: the later lands above the earlier.
constexpr int32_t kEvaluationOrder[] = {
    1, 2, 3, 4, 5, STEP_CONFIGURATION_FLAG, 10, 11, 12, 16, 17, 18, 15, 14, 13, STEP_FLAP_ASYMMETRY, 42, 43, 48, 49,
    19, 24, 25, 21, 22, 23, 26, 27, 28, 29, 30, 31, 32, 33, 35, STEP_STATUS_RIGHT_HYDRAULICS, STEP_CENTER_HYDRAULICS,
    36, 37, STEP_GEAR_DISAGREEMENT, 38, 39, 41, 45, 44, 46, 47, STEP_WINDOW_HEAT, 110, 111, 112, 113, 114, 115, 116,
    131, 140, 143, 145, 153, 51, 52, 53, 54, 55, 56, 57, STEP_ENGINE_VALUE_58, STEP_ENGINE_VALUE_59, 60, 61, 50,
    63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 84, 81, 82, 85, 83, 86, 87, 88, 89, 90,
    92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 106, 107, 108, 109, 117, 118, 119, 126, 123, 124, 127, 128,
    129, 130, 132, 133, 134, 135, 136, 139, 141, 142, 144, STEP_DOOR_OPEN, 147, 148, 149, 150, 151, 152,
};

void RunStep(int32_t step, const AlertFrame& f) {
    switch (step) {
        case STEP_CONFIGURATION_FLAG: {
            bool any = false;
            // Reads the list after rules 1 to 5 have run, so the flag already reflects this
            // frame's additions and removals.
            for (int32_t n = 1; n <= 5; ++n) any = any || Listed(n);
            alertRecord->configurationWarning = any ? 1 : 0;
            break;
        }
        case STEP_STATUS_RIGHT_HYDRAULICS: ShowStatusMessage(STATUS_RIGHT_HYDRAULICS, f.rightPressure < kHydraulicLowPsi); break;
        case STEP_CENTER_HYDRAULICS: EvaluateCenterHydraulics(f); break;
        case STEP_FLAP_ASYMMETRY: EvaluateFlapAsymmetry(f); break;
        case STEP_GEAR_DISAGREEMENT: EvaluateGearDisagreement(f); break;
        case STEP_WINDOW_HEAT: EvaluateWindowHeat(f); break;
        case STEP_ENGINE_VALUE_58: EvaluateEngineValueAdvisory(58, f); break;
        case STEP_ENGINE_VALUE_59: EvaluateEngineValueAdvisory(59, f); break;
        case STEP_DOOR_OPEN: EvaluateDoorOpen(); break;
        default: break;   // a number without a rule
    }
}

}  // namespace

// ---- Warnings and cautions --------------------------------------------------------------

const AlertRule kWarningCautionRules[] = {
    // Takeoff configuration: parking brake, speedbrake, flaps, trim.
    {1, [](const AlertFrame& f) { return EngineRunningOnGround(f.onGround, f.leftEngineSpeed) && f.parkingBrake != 0.0; },
     [](const AlertFrame& f) { return f.onGround == 0.0 || f.parkingBrake == 0.0 || f.leftEngineSpeed < kEngineRunningSpeed; }},
    {2, [](const AlertFrame& f) { return EngineRunningOnGround(f.onGround, f.leftEngineSpeed) && f.spoilerHandle != 0.0; },
     [](const AlertFrame& f) { return f.onGround == 0.0 || f.spoilerHandle == 0.0 || f.leftEngineSpeed < kEngineRunningSpeed; }},
    {3,
     [](const AlertFrame& f) {
         // Both a value of exactly 0 and one above 9090 raise the warning; 5000, for example, does
         // not. Like the other takeoff rules it looks at the left engine only.
         return EngineRunningOnGround(f.onGround, f.leftEngineSpeed) && (f.token149 == 0.0 || f.token149 > kFlapsTakeoffLimit);
     },
     [](const AlertFrame& f) {
         return f.onGround == 0.0 || (f.token149 > 0.0 && f.token149 <= kFlapsTakeoffLimit) ||
                f.leftEngineSpeed < kEngineRunningSpeed;
     }},
    {4,
     [](const AlertFrame& f) {
         // All three must hold: center gear position exactly 0, radio height under 800 ft and the
         // flaps beyond the takeoff limit. The remove condition is their opposite with no dead
         // band, so the warning goes in the first frame one of them fails.
         return f.gearPositionCenter == 0.0 && afdsRecord->radioHeight < kGearWarningRadioHeightFt && f.token149 > kFlapsTakeoffLimit;
     },
     [](const AlertFrame& f) {
         return f.gearPositionCenter != 0.0 || afdsRecord->radioHeight >= kGearWarningRadioHeightFt ||
                f.token149 <= kFlapsTakeoffLimit;
     }},
    {5,
     [](const AlertFrame& f) {
         const double trim = f.elevatorTrimRad * kTrimUnitsPerRadian;
         // Both ends of the trim range are acceptable: 6617 and -2308 raise nothing, while 6618 or
         // -2309 do. The remove condition uses the same limits inclusively, so trimming back onto
         // a limit clears the warning.
         return EngineRunningOnGround(f.onGround, f.leftEngineSpeed) && (trim > kTakeoffTrimHigh || trim < kTakeoffTrimLow);
     },
     [](const AlertFrame& f) {
         const double trim = f.elevatorTrimRad * kTrimUnitsPerRadian;
         return f.onGround == 0.0 || (trim >= kTakeoffTrimLow && trim <= kTakeoffTrimHigh) ||
                f.leftEngineSpeed < kEngineRunningSpeed;
     }},
    {10, [](const AlertFrame& f) { return f.stallWarning != 0.0; }, nullptr},
    {11, [](const AlertFrame& f) { return pressurizationRecord->cabinAltitudeFt >= f.cabinAltitudeLimitFt; },
     [](const AlertFrame&) { return pressurizationRecord->cabinAltitudeFt < kCabinAltitudeClearFt; }},
    {12, [](const AlertFrame&) { return alertRecord->autopilotDisconnectAlert != 0; }, nullptr},
    {13, [](const AlertFrame& f) { return overheadRecord->leftEngineState == ENGINE_STATE_FIRE || f.fireTest; }, nullptr},
    {14, [](const AlertFrame& f) { return overheadRecord->rightEngineState == ENGINE_STATE_FIRE || f.fireTest; }, nullptr},
    {15, [](const AlertFrame& f) { return apuRecord->apuFault == APU_FAULT_FIRE || f.fireTest; }, nullptr},
    {16, [](const AlertFrame& f) { return f.fireTest; }, nullptr},
    {17, [](const AlertFrame& f) { return f.fireTest; }, nullptr},
    {18, [](const AlertFrame&) { return alertRecord->secondTestHeld != 0; }, nullptr},
    {19, [](const AlertFrame&) { return pressurizationRecord->autoInop != 0; }, nullptr},
    {21, [](const AlertFrame& f) { return !f.leftBus; }, nullptr},
    {22, [](const AlertFrame& f) { return !f.rightBus; }, nullptr},
    {23, [](const AlertFrame&) { return systemsState.altitudeAlertToneSlot != 0; }, nullptr},
    {24, [](const AlertFrame&) { return engineFuelRecord->leftFuelControlSwitch == 0 || overheadRecord->leftFireHandlePulled > 0; },
     nullptr},
    {25, [](const AlertFrame&) { return engineFuelRecord->rightFuelControlSwitch == 0 || overheadRecord->rightFireHandlePulled > 0; },
     nullptr},
    {26, [](const AlertFrame&) { return gearFlapsRecord->leftEngineFuelPressureLow != 0 || engineFuelRecord->leftFuelAvailable < kFuelLowQuantity; },
     nullptr},
    {27, [](const AlertFrame&) { return gearFlapsRecord->rightEngineFuelPressureLow != 0 || engineFuelRecord->rightFuelAvailable <= kFuelLowQuantity; },
     nullptr},
    {28, [](const AlertFrame&) {
         return systemsState.leftMainTankQuantity < kMainTankLowQuantity || systemsState.rightMainTankQuantity < kMainTankLowQuantity;
     }, nullptr},
    {29, [](const AlertFrame&) {
         return electricalRecord->leftBusTieSwitch == 0 || electricalRecord->leftChannelFailure == CHANNEL_TIE_ISOLATED;
     }, nullptr},
    {30, [](const AlertFrame&) {
         return electricalRecord->rightBusTieSwitch == 0 || electricalRecord->rightChannelFailure == CHANNEL_TIE_ISOLATED;
     }, nullptr},
    {31, [](const AlertFrame& f) {
         // The fuel control switch must be on, so a shut-down engine does not raise this caution
         // for its low speed; rule 24 covers the switch at 0.
         return engineFuelRecord->leftFuelControlSwitch != 0 && (electricalRecord->leftDriveConnected == 0 || f.leftEngineSpeed < kDriveLowSpeed);
     }, nullptr},
    {32, [](const AlertFrame& f) {
         return engineFuelRecord->rightFuelControlSwitch != 0 && (electricalRecord->rightDriveConnected == 0 || f.rightEngineSpeed < kDriveLowSpeed);
     }, nullptr},
    {33, [](const AlertFrame& f) { return f.leftPressure < kHydraulicLowPsi; }, nullptr},
    {35, [](const AlertFrame& f) { return f.rightPressure < kHydraulicLowPsi; }, nullptr},
    {36,
     [](const AlertFrame& f) {
         // Rule 36 compares flap classes and is held off by arm switch 2; rule 37 has the same
         // shape but compares detents and uses arm switch 1. One of the two flap positions
         // differing from the handle is enough to raise, and both must match to remove.
         return !f.centerSystemGate && gearFlapsRecord->alternateFlapsArmSwitch2 == 0 &&
                (f.flapClassA != f.flapHandleClass || f.flapClassB != f.flapHandleClass);
     },
     [](const AlertFrame& f) {
         return f.centerSystemGate || gearFlapsRecord->alternateFlapsArmSwitch2 != 0 ||
                (f.flapClassA == f.flapHandleClass && f.flapClassB == f.flapHandleClass);
     }},
    {37,
     [](const AlertFrame& f) {
         return !f.centerSystemGate && gearFlapsRecord->alternateFlapsArmSwitch1 == 0 &&
                (f.flapDetentA != f.flapHandleDetent || f.flapDetentB != f.flapHandleDetent);
     },
     [](const AlertFrame& f) {
         return f.centerSystemGate || gearFlapsRecord->alternateFlapsArmSwitch1 != 0 ||
                (f.flapDetentA == f.flapHandleDetent && f.flapDetentB == f.flapHandleDetent);
     }},
    // The EEC cautions: caution 39 tests the first engine value, 38 the second.
    {38, [](const AlertFrame& f) {
         // Needs the speed above 90 as well as the switch off or the fault state. Either falling
         // below 90 or having the switch on with no fault removes it.
         return f.leftEngineSpeed > kEngineRunningSpeed && (hydraulicsRecord->leftEecSwitch == 0 || overheadRecord->leftEngineState == ENGINE_STATE_EEC_FAULT);
     },
     [](const AlertFrame& f) {
         return f.leftEngineSpeed < kEngineRunningSpeed || (hydraulicsRecord->leftEecSwitch != 0 && overheadRecord->leftEngineState != ENGINE_STATE_EEC_FAULT);
     }},
    {39, [](const AlertFrame& f) {
         return f.rightEngineValue > kEngineRunningSpeed && (hydraulicsRecord->rightEecSwitch == 0 || overheadRecord->rightEngineState == ENGINE_STATE_EEC_FAULT);
     },
     [](const AlertFrame& f) {
         return f.rightEngineValue < kEngineRunningSpeed || (hydraulicsRecord->rightEecSwitch != 0 && overheadRecord->rightEngineState != ENGINE_STATE_EEC_FAULT);
     }},
    {41, [](const AlertFrame&) {
         return static_cast<uint16_t>(hydraulicsRecord->alternateTrimCommand) != 0 && afdsRecord->pitchModeActive > PITCH_NONE &&
                afdsRecord->autopilotStatus == AP_ENGAGED;
     }, nullptr},
    {42, [](const AlertFrame& f) { return f.packAir1; }, nullptr},
    {43, [](const AlertFrame& f) { return f.packAir2; }, nullptr},
    {44, [](const AlertFrame& f) { return overheadRecord->leftEngineState == ENGINE_STATE_OVERHEAT || f.fireTest; }, nullptr},
    {45, [](const AlertFrame& f) { return overheadRecord->rightEngineState == ENGINE_STATE_OVERHEAT || f.fireTest; }, nullptr},
    {46, [](const AlertFrame&) { return overheadRecord->captainSourceSwitch[1] != 0 && overheadRecord->firstOfficerSourceSwitch[1] != 0; },
     nullptr},
    {47, [](const AlertFrame&) { return pressurizationRecord->equipmentNoCoolingLight != 0; }, nullptr},
    {48, [](const AlertFrame& f) { return f.packAir3; }, nullptr},
    {49, [](const AlertFrame&) { return afdsRecord->pitchModeChanged + afdsRecord->rollModeChanged != 0; }, nullptr},
    {50, [](const AlertFrame&) { return alertRecord->autothrottleDisconnectAlert != 0; }, nullptr},
};
// The count is taken here, where the array's full size is known; the header declares the table
// without a size, so sizeof would not compile for its users.
const int32_t kWarningCautionRuleCount = sizeof(kWarningCautionRules) / sizeof(kWarningCautionRules[0]);

// Makes at most one change a call, and the list itself is the rule's memory: an unlisted message
// tests only raise, a listed one only removal. Where a rule has its own remove condition, values
// that satisfy neither leave the message as it is. A cancelled message still counts as listed, so
// it is not added again while its condition lasts.
void ApplyAlertRule(const AlertRule& rule, const AlertFrame& f) {
    if (!Listed(rule.number)) {
        if (rule.raise(f)) AddAlertMessage(rule.number);
    } else if (rule.remove != nullptr ? rule.remove(f) : !rule.raise(f)) {
        RemoveAlertMessage(rule.number);
    }
}

// The two tables indexed by number, the first rule of a number (warnings and
// cautions before advisories) kept: what BuildStepRules looks each step up in.
constexpr int32_t kHighestRuleNumber = 255;
struct AlertRuleIndex {
    const AlertRule* rules[kHighestRuleNumber + 1];
};

AlertRuleIndex BuildAlertRuleIndex() {
    // The zeroed slots matter: the lambda takes nullptr to mean that the number is still free.
    AlertRuleIndex index = {};
    const auto add = [&index](const AlertRule* rules, int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            const int32_t n = rules[i].number;
            // The range check keeps a number outside 0 to 255 from writing past the array, and
            // such a rule is left out. A repeated number keeps the rule already there.
            if (n >= 0 && n <= kHighestRuleNumber && index.rules[n] == nullptr) index.rules[n] = &rules[i];
        }
    };
    // Added first so that a warning or caution wins over an advisory of the same number.
    add(kWarningCautionRules, kWarningCautionRuleCount);
    add(kAdvisoryRules, kAdvisoryRuleCount);
    return index;
}

// Each step's rule in the evaluation order, looked up once (nullptr for the steps
// of their own, and for a number without a rule): some 130 steps a frame.
struct StepRules {
    // Runs parallel to kEvaluationOrder: slot i belongs to step i, so both must be walked with the
    // same index.
    const AlertRule* rules[std::size(kEvaluationOrder)];
};

StepRules BuildStepRules() {
    const AlertRuleIndex index = BuildAlertRuleIndex();
    StepRules steps = {};
    for (size_t i = 0; i < std::size(kEvaluationOrder); ++i) {
        const int32_t n = kEvaluationOrder[i];
        if (n >= 0 && n <= kHighestRuleNumber) steps.rules[i] = index.rules[n];
    }
    return steps;
}

void EvaluateAlerts() {
    // Built on the first call and reused. It holds only pointers into constant tables, so
    // ResetAlertEvaluationState has no need to rebuild it.
    static const StepRules steps = BuildStepRules();
    const AlertFrame f = ReadFrame();
    // While the hold flag is set nothing is written here: messages, blanking and the remembered
    // failure state stay as they were. A failure change made during a hold is therefore noticed in
    // the first frame after it.
    if (hubMainRecord->holdFlag != 0) return;
    AlertRecord* a = alertRecord;
    const int32_t failure = a->alertingFailureState;
    // ValueChanged must see the state before the blank-display return below; otherwise entering
    // that failure would not refresh the display.
    if (ValueChanged(state.failureState, failure)) RefreshAlertDisplay(afdsRecord, a);
    cockpitStateRecord->alertingFailed = failure == ALERTING_FAILURE_STATUS ? 1 : 0;
    UpdateEfisBlanking();
    // The refresh and the display blanking are already done, but rules, status pages, tones and
    // lights are skipped, so listed messages stand unchanged until the failure ends.
    if (failure == ALERTING_FAILURE_BLANK_DISPLAY) return;
    UpdateTakeoffInhibits();
    for (size_t i = 0; i < std::size(kEvaluationOrder); ++i) {
        // The frame is constant throughout, but rules that read records directly, and those using
        // Listed, see what earlier steps of this frame have changed.
        if (steps.rules[i] != nullptr) ApplyAlertRule(*steps.rules[i], f);
        else RunStep(kEvaluationOrder[i], f);
    }
    EvaluateStatusPages(f);
    ServeAlertTonesAndLights();
}

void ResetAlertEvaluationState() {
    // Puts the failure detector back to its load value of 0 and drops a running caution 20 delay.
    // The advisories and status pages keep their state elsewhere, so they are reset through their
    // own functions.
    state = {};
    ResetAdvisoryState();
    ResetStatusPageState();
}
