/*
 * Decides when advisories numbered from 51 to 153 enter and leave the alert list. Almost all are
 * rows of one table, each pairing a number with a test that raises it and, for some, a test that
 * clears it; these tests only read the shared records, the AlertFrame and the alert list, and keep
 * no memory. Advisories 58, 59, 120 and 146 have functions instead, which add and remove their
 * messages themselves and depend on elapsed time, a chosen text or a door state refreshed first.
 * What must survive between calls sits in one file-local state, cleared by ResetAdvisoryState.
 */
#include <cmath>
#include <cstdio>
#include <cstring>

#include "afds/module/module_values.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "systems/alert_conditions.h"
#include "systems/alert_lists.h"
#include "systems/systems_common.h"

namespace {

// Rules 53, 54, 56 and 57 count an engine at exactly 50 as on line. Rules 108 and 109 need more
// than 50 to raise and less than 50 to clear by speed, so at exactly 50 the speed decides nothing
// there.
constexpr float kEngineOnLineSpeed = 50.0f;
// Advisory 63 raises below 70 and clears above it. At exactly 70, on the ground with the parking
// brake set, neither test is true.
constexpr float kEngineValueIdle = 70.0f;
// Below this limit, advisories 114 and 115 report a center pump that is still switched on, even
// with a powered bus and no pump fault.
constexpr double kTankFillLow = 0.4;
// Advisories 149 to 151 raise at or below one half and clear above it. There is no band between
// the two tests, so a quantity wavering around 0.5 can flip their result from one evaluation to
// the next.
constexpr float kReservoirLowFraction = 0.5f;
constexpr float kEngineValueLow = 30.0f;          // advisories 58, 59
constexpr int32_t kEngineValueTicks = 90;         // 5 s
constexpr int32_t kWindowHeatMessage = 120;
constexpr int32_t kDoorOpenMessage = 146;

// One engine's memory for 58 or 59. The timer measures how long the value has been low; the
// reference holds the truncated value from the timer's last restart, which tells a falling value
// from one that is climbing.
struct EngineValueAdvisory {
    ConfirmationTimer low;
    int32_t reference = 0;
};

struct AdvisoryState {
    EngineValueAdvisory engineValue[2];   // 58, 59
    // The mask EvaluateWindowHeat last acted on, one bit per window; 0 means no window was
    // reported.
    int32_t windowHeatMask = 0;
};

AdvisoryState state;

bool Not(bool value) { return !value; }

}  // namespace

// Many clear tests are the exact opposite of their raise test, so edit both together. Some pairs
// can leave a gap where neither holds: in 55 and 61 a fault code that is not APU_FAULT_NONE but
// lies below APU_FAULT_GENERAL, in 75 to 77 a negative selector. Rules that call Listed see the
// alert list as it stands at that moment, so their result depends on whether the suppressing
// message is already there. Rules 95 to 97 and 98 to 100 test the same selectors and buses and are
// split by batteryDischarging, so the two rules for one IRU cannot both hold.
const AlertRule kAdvisoryRules[] = {
    {51, [](const AlertFrame&) { return overheadRecord->apuBottleCharged == 0; }, nullptr},
    {52, [](const AlertFrame&) { return electricalRecord->apuGeneratorSwitch == 0 && apuRecord->apuState == APU_RUNNING; }, nullptr},
    {53, [](const AlertFrame& f) {
         // A generator switched off and a channel failure from CHANNEL_GENERATOR_FAILED upward
         // count alike, so the numeric order of the failure codes matters here and in the clear
         // test.
         return (electricalRecord->leftGeneratorSwitch == 0 || electricalRecord->leftChannelFailure >= CHANNEL_GENERATOR_FAILED) &&
                f.leftEngineSpeed >= kEngineOnLineSpeed;
     },
     [](const AlertFrame& f) {
         // The raise test negated term by term: a working generator or an engine below 50 is
         // enough on its own to clear.
         return (electricalRecord->leftGeneratorSwitch != 0 && electricalRecord->leftChannelFailure < CHANNEL_GENERATOR_FAILED) ||
                f.leftEngineSpeed < kEngineOnLineSpeed;
     }},
    {54, [](const AlertFrame& f) {
         return (electricalRecord->rightGeneratorSwitch == 0 || electricalRecord->rightChannelFailure >= CHANNEL_GENERATOR_FAILED) &&
                f.rightEngineSpeed >= kEngineOnLineSpeed;
     },
     [](const AlertFrame& f) {
         return (electricalRecord->rightGeneratorSwitch != 0 && electricalRecord->rightChannelFailure < CHANNEL_GENERATOR_FAILED) ||
                f.rightEngineSpeed < kEngineOnLineSpeed;
     }},
    {55, [](const AlertFrame&) { return apuRecord->apuFault >= APU_FAULT_GENERAL && pneumaticsRecord->apuBleedSwitch != 0; },
     [](const AlertFrame&) { return apuRecord->apuFault == APU_FAULT_NONE || pneumaticsRecord->apuBleedSwitch == 0; }},
    {56, [](const AlertFrame& f) { return pneumaticsRecord->leftEngineBleedSwitch == 0 && f.leftEngineSpeed >= kEngineOnLineSpeed; },
     [](const AlertFrame& f) { return pneumaticsRecord->leftEngineBleedSwitch != 0 || f.leftEngineSpeed < kEngineOnLineSpeed; }},
    {57, [](const AlertFrame& f) { return pneumaticsRecord->rightEngineBleedSwitch == 0 && f.rightEngineSpeed >= kEngineOnLineSpeed; },
     [](const AlertFrame& f) { return pneumaticsRecord->rightEngineBleedSwitch != 0 || f.rightEngineSpeed < kEngineOnLineSpeed; }},
    {60, [](const AlertFrame&) { return gearFlapsRecord->autobrakeSelector == AUTOBRAKE_DISARM || gearFlapsRecord->brakeFailure >= BRAKE_FAILURE_AUTOBRAKE; },
     nullptr},
    {61, [](const AlertFrame&) { return apuRecord->apuFault >= APU_FAULT_GENERAL; }, [](const AlertFrame&) { return apuRecord->apuFault == APU_FAULT_NONE; }},
    {63, [](const AlertFrame& f) { return f.onGround != 0.0 && f.parkingBrake != 0.0 && f.leftEngineValue < kEngineValueIdle; },
     [](const AlertFrame& f) { return f.onGround == 0.0 || f.parkingBrake == 0.0 || f.leftEngineValue > kEngineValueIdle; }},
    {64, [](const AlertFrame& f) { return Not(f.packLeft); }, nullptr},
    {65, [](const AlertFrame& f) { return Not(f.packRight); }, nullptr},
    {66, [](const AlertFrame& f) { return f.trimLeft; }, nullptr},
    {67, [](const AlertFrame& f) { return f.trimRight; }, nullptr},
    {68, [](const AlertFrame& f) { return Not(f.yawDamperLeft); }, nullptr},
    {69, [](const AlertFrame& f) { return Not(f.yawDamperRight); }, nullptr},
    {70, [](const AlertFrame&) { return cockpitStateRecord->navGuidance.alertAdvisoryWord != 0; }, nullptr},
    {71, [](const AlertFrame&) { return engineFuelRecord->fuelFailure == FUEL_FAILURE_CROSSFEED_VALVE; }, nullptr},
    {72, [](const AlertFrame&) { return pressurizationRecord->trimAirSwitch == 0; }, nullptr},
    {73, [](const AlertFrame& f) { return f.leftBus && !BusPowered(electricalRecord->leftUtilityBus); }, nullptr},
    {74, [](const AlertFrame& f) { return f.rightBus && !BusPowered(electricalRecord->rightUtilityBus); }, nullptr},
    {75, [](const AlertFrame&) { return doorsGroundRecord->noSmokingSignSelector == 0 && doorsGroundRecord->seatBeltSignSelector != 0; },
     [](const AlertFrame&) { return doorsGroundRecord->noSmokingSignSelector > 0 || doorsGroundRecord->seatBeltSignSelector == 0; }},
    {76, [](const AlertFrame&) { return doorsGroundRecord->seatBeltSignSelector == 0 && doorsGroundRecord->noSmokingSignSelector != 0; },
     [](const AlertFrame&) { return doorsGroundRecord->seatBeltSignSelector > 0 || doorsGroundRecord->noSmokingSignSelector == 0; }},
    {77, [](const AlertFrame&) { return doorsGroundRecord->seatBeltSignSelector == 0 && doorsGroundRecord->noSmokingSignSelector == 0; },
     [](const AlertFrame&) { return doorsGroundRecord->seatBeltSignSelector > 0 || doorsGroundRecord->noSmokingSignSelector > 0; }},
    {78, [](const AlertFrame&) { return overheadRecord->engineBottle1Charged == 0; }, nullptr},
    {79, [](const AlertFrame&) { return overheadRecord->engineBottle2Charged == 0; }, nullptr},
    {80, [](const AlertFrame&) { return hydraulicsRecord->leftEnginePumpRunning == 0 && !Listed(33) && !Listed(24); }, nullptr},
    {81, [](const AlertFrame& f) { return hydraulicsRecord->centerElectricPump1Running == 0 && !f.brakeSource && !Listed(34); },
     nullptr},
    {82, [](const AlertFrame&) { return hydraulicsRecord->centerElectricPump2Running == 0 && !Listed(34); }, nullptr},
    {83, [](const AlertFrame&) { return hydraulicsRecord->rightEnginePumpRunning == 0 && !Listed(35) && !Listed(25); }, nullptr},
    {84, [](const AlertFrame& f) {
         // A demand pump at rest in AUTO with enough pressure raises nothing. It is reported when
         // the pressure is below kHydraulicLowPsi or the selector is out of AUTO, unless message
         // 33 is already listed. Rule 86 mirrors this for the right side with message 35.
         return hydraulicsRecord->leftDemandPumpRunning == 0 &&
                (f.leftPressure < kHydraulicLowPsi || hydraulicsRecord->leftDemandPumpSelector != DEMAND_PUMP_AUTO) && !Listed(33);
     }, nullptr},
    {85, [](const AlertFrame&) {
         const HydraulicsRecord* h = hydraulicsRecord;
         // Two cases count: the selector is at 0, or the pump runs without bleed air. A pump that
         // is selected but not running raises nothing here.
         return (h->centerAirPumpSelector == 0 || (h->centerAirPumpRunning != 0 && h->centerAirPumpHasBleed == 0)) && !Listed(34);
     }, nullptr},
    {86, [](const AlertFrame& f) {
         return hydraulicsRecord->rightDemandPumpRunning == 0 &&
                (f.rightPressure < kHydraulicLowPsi || hydraulicsRecord->rightDemandPumpSelector != DEMAND_PUMP_AUTO) && !Listed(35);
     }, nullptr},
    {87, [](const AlertFrame&) { return afdsRecord->stabTrimAlert != 0 && afdsRecord->autopilotStatus != AP_ENGAGED; }, nullptr},
    {88, [](const AlertFrame& f) { return f.leftPressure < kHydraulicLowPsi; }, nullptr},
    {89, [](const AlertFrame& f) { return f.rightEngineValue * f.leftEngineValue < 0.0f; },
     [](const AlertFrame& f) { return f.rightEngineValue * f.leftEngineValue >= 0.0f; }},
    {90, [](const AlertFrame&) { return hubMainRecord->brakeSourceLost != 0; }, nullptr},
    {92, [](const AlertFrame& f) { return !f.sourceA && f.sourceC; }, nullptr},
    {93, [](const AlertFrame& f) { return f.sourceA && !f.sourceC; }, nullptr},
    {94, [](const AlertFrame& f) { return !f.sourceA && !f.sourceC; }, nullptr},
    {95, [](const AlertFrame& f) { return overheadRecord->iruModeSelector[IRU_LEFT] != 0 && !f.leftBus && apuRecord->batteryDischarging == 0; }, nullptr},
    {96, [](const AlertFrame& f) { return overheadRecord->iruModeSelector[IRU_CENTER] != 0 && !f.leftBus && apuRecord->batteryDischarging == 0; }, nullptr},
    {97, [](const AlertFrame& f) { return overheadRecord->iruModeSelector[IRU_RIGHT] != 0 && !f.rightBus && apuRecord->batteryDischarging == 0; }, nullptr},
    {98, [](const AlertFrame& f) { return overheadRecord->iruModeSelector[IRU_LEFT] != 0 && !f.leftBus && apuRecord->batteryDischarging != 0; }, nullptr},
    {99, [](const AlertFrame& f) { return overheadRecord->iruModeSelector[IRU_CENTER] != 0 && !f.leftBus && apuRecord->batteryDischarging != 0; }, nullptr},
    {100, [](const AlertFrame& f) { return overheadRecord->iruModeSelector[IRU_RIGHT] != 0 && !f.rightBus && apuRecord->batteryDischarging != 0; }, nullptr},
    {101, [](const AlertFrame&) { return overheadRecord->iruState[IRU_LEFT] == IRU_STATE_FAULT; }, nullptr},
    {102, [](const AlertFrame&) { return overheadRecord->iruState[IRU_CENTER] == IRU_STATE_FAULT; }, nullptr},
    {103, [](const AlertFrame&) { return overheadRecord->iruState[IRU_RIGHT] == IRU_STATE_FAULT; }, nullptr},
    {106, [](const AlertFrame&) {
         // Left and both are named one by one, whereas rule 107 takes every code from
         // PACK_FAILURE_RIGHT upward. Rule 107 thus relies on the order of the codes, and a new
         // code numbered above PACK_FAILURE_RIGHT would raise it too.
         const int32_t failure = pressurizationRecord->packFailure;
         return failure == PACK_FAILURE_LEFT || failure == PACK_FAILURE_BOTH;
     }, nullptr},
    {107, [](const AlertFrame&) { return pressurizationRecord->packFailure >= PACK_FAILURE_RIGHT; }, nullptr},
    {108, [](const AlertFrame& f) {
         // An EEC switched off and an EEC fault lead to the same message. Message 38 suppresses it
         // here and also satisfies the clear test, so 38 takes its place. Rule 109 does the same
         // with 39.
         return f.leftEngineSpeed > kEngineOnLineSpeed &&
                (hydraulicsRecord->leftEecSwitch == 0 || overheadRecord->leftEngineState == ENGINE_STATE_EEC_FAULT) && !Listed(38);
     },
     [](const AlertFrame& f) {
         return f.leftEngineSpeed < kEngineOnLineSpeed ||
                (hydraulicsRecord->leftEecSwitch != 0 && overheadRecord->leftEngineState != ENGINE_STATE_EEC_FAULT) || Listed(38);
     }},
    {109, [](const AlertFrame& f) {
         return f.rightEngineSpeed > kEngineOnLineSpeed &&
                (hydraulicsRecord->rightEecSwitch == 0 || overheadRecord->rightEngineState == ENGINE_STATE_EEC_FAULT) && !Listed(39);
     },
     [](const AlertFrame& f) {
         return f.rightEngineSpeed < kEngineOnLineSpeed ||
                (hydraulicsRecord->rightEecSwitch != 0 && overheadRecord->rightEngineState != ENGINE_STATE_EEC_FAULT) || Listed(39);
     }},
    {110, [](const AlertFrame& f) { return !f.pumpB && !Listed(26); }, nullptr},
    {111, [](const AlertFrame& f) { return !f.pumpD && !Listed(27); }, nullptr},
    {112, [](const AlertFrame& f) { return !f.pumpA && !Listed(26); }, nullptr},
    {113, [](const AlertFrame& f) { return !f.pumpC && !Listed(27); }, nullptr},
    {114, [](const AlertFrame& f) {
         // A pump that is switched off is not reported, whatever the bus or the fuel. With the
         // switch on, the bus powered and no fault, a tankFill of 0.3 raises the message and 0.4
         // does not.
         return engineFuelRecord->leftCenterPumpSwitch != 0 &&
                (!f.leftBus || engineFuelRecord->leftCenterPumpFault != 0 || f.tankFill < kTankFillLow);
     }, nullptr},
    {115, [](const AlertFrame& f) {
         return engineFuelRecord->rightCenterPumpSwitch != 0 &&
                (!f.rightBus || engineFuelRecord->rightCenterPumpFault != 0 || f.tankFill < kTankFillLow);
     }, nullptr},
    {116, [](const AlertFrame&) { return engineFuelRecord->fuelConfiguration != 0; }, nullptr},
    {117, [](const AlertFrame&) { return hydraulicsRecord->ramAirTurbineState >= RAT_DEPLOYED; }, nullptr},
    {118, [](const AlertFrame& f) { return f.pitotHeat == 0.0; }, nullptr},
    {119, [](const AlertFrame& f) { return f.token364 != 0.0; }, nullptr},
    {123, [](const AlertFrame&) { return engineFuelRecord->leftWingAntiIceValveOpen == 0 && engineFuelRecord->wingAntiIceSwitch != 0; }, nullptr},
    {124, [](const AlertFrame&) { return engineFuelRecord->rightWingAntiIceValveOpen == 0 && engineFuelRecord->wingAntiIceSwitch != 0; }, nullptr},
    {126, [](const AlertFrame&) { return doorsGroundRecord->accessDoorOpen != 0; }, nullptr},
    {127, [](const AlertFrame& f) { return f.duct[1]; }, nullptr},
    {128, [](const AlertFrame& f) { return f.duct[2]; }, nullptr},
    {129, [](const AlertFrame& f) { return f.duct[3]; }, nullptr},
    {130, [](const AlertFrame& f) { return f.duct[4]; }, nullptr},
    {131, [](const AlertFrame&) { return pressurizationRecord->passengerOxygenDeployed != 0; }, nullptr},
    {132, [](const AlertFrame&) { return pressurizationRecord->equipmentOverheatLight != 0; }, nullptr},
    {133, [](const AlertFrame&) { return pressurizationRecord->equipmentCoolingValveLight != 0; }, nullptr},
    {134, [](const AlertFrame&) { return pressurizationRecord->equipmentCoolingFailure == COOLING_FAILURE_SMOKE; }, nullptr},
    {135, [](const AlertFrame&) { return afdsRecord->navigationFailure == NAVIGATION_FAILURE_FMC; }, nullptr},
    {136, [](const AlertFrame&) { return alertRecord->fuelPanelGuardedSwitch == 0; }, nullptr},
    {139, [](const AlertFrame&) { return gearFlapsRecord->gearDisagreement != 0; }, nullptr},
    {140, [](const AlertFrame&) { return apuRecord->batterySwitch == 0; }, nullptr},
    {141, [](const AlertFrame&) { return alertRecord->cargoBottle1Pressure == 0; }, nullptr},
    {142, [](const AlertFrame&) { return alertRecord->cargoBottle2Pressure == 0; }, nullptr},
    {143, [](const AlertFrame&) { return apuRecord->batteryDischarging != 0; }, nullptr},
    {144, [](const AlertFrame&) { return gearFlapsRecord->flapLoadReliefFaultLight != 0; }, nullptr},
    {145, [](const AlertFrame&) { return apuRecord->batteryDischargeLight != 0; }, nullptr},
    {147, [](const AlertFrame&) { return doorsGroundRecord->exitOpenState == EXIT_SECOND; }, nullptr},
    {148, [](const AlertFrame&) { return doorsGroundRecord->exitOpenState == EXIT_BOTH; }, nullptr},
    {149, [](const AlertFrame&) { return cockpitStateRecord->leftReservoirQuantity <= kReservoirLowFraction; },
     [](const AlertFrame&) { return cockpitStateRecord->leftReservoirQuantity > kReservoirLowFraction; }},
    {150, [](const AlertFrame&) { return cockpitStateRecord->centerReservoirQuantity <= kReservoirLowFraction; },
     [](const AlertFrame&) { return cockpitStateRecord->centerReservoirQuantity > kReservoirLowFraction; }},
    {151, [](const AlertFrame&) { return cockpitStateRecord->rightReservoirQuantity <= kReservoirLowFraction; },
     [](const AlertFrame&) { return cockpitStateRecord->rightReservoirQuantity > kReservoirLowFraction; }},
    {152, [](const AlertFrame&) { return alertRecord->alertingFailureState == ALERTING_FAILURE_STATUS; }, nullptr},
    {153, [](const AlertFrame&) { return apuRecord->standbyPowerSelector == STANDBY_POWER_OFF; }, nullptr},
};
// Derived from the array itself, so adding or removing a row needs no second edit.
const int32_t kAdvisoryRuleCount = sizeof(kAdvisoryRules) / sizeof(kAdvisoryRules[0]);

// 58 and 59: an engine value below 30 for five seconds while its fuel control
// caution (24, 25) is not listed.
void EvaluateEngineValueAdvisory(int32_t number, const AlertFrame& f) {
    // Any number other than 58 is handled as the right engine, so callers must pass just 58 or 59.
    const bool left = number == 58;
    EngineValueAdvisory& advisory = state.engineValue[left ? 0 : 1];
    const float value = left ? cockpitStateRecord->leftOilPressure : cockpitStateRecord->rightOilPressure;
    const int32_t pairedCaution = left ? 24 : 25;
    // NaN and infinity become 0, and the clamp to a million either way keeps the value inside
    // int32_t, because converting an out-of-range float to an integer is undefined.
    const int32_t truncated = std::isfinite(value) ? static_cast<int32_t>(std::fmax(std::fmin(value, 1e6f), -1e6f)) : 0;
    // While the value is at least 30 or the paired caution is listed, each pass restarts the timer
    // and the reference follows the value. Once neither holds, both stay frozen. The first pass
    // after a reset also enters here, even with a low value.
    if (value >= kEngineValueLow || Listed(pairedCaution) || !advisory.low.running) {
        StartConfirmation(advisory.low, f.nowTick);
        advisory.reference = truncated;
    }
    const bool running = advisory.low.running;
    const int32_t ticks = ConfirmationTicks(advisory.low, f.nowTick);
    // The reference keeps the message away while a value is rising. If the last pass above the
    // limit saw 34 and the value drops to 29, then 34 >= 29 holds and the message comes after more
    // than 90 ticks. If the first pass finds 10 and the value climbs to 20, then 10 >= 20 fails
    // and nothing is raised. At exactly 90 ticks the time neither adds nor removes the message.
    if (!Listed(number) && running && ticks > kEngineValueTicks && advisory.reference >= truncated) {
        AddAlertMessage(number);
    } else if (Listed(number) && (!running || ticks < kEngineValueTicks || advisory.reference < truncated)) {
        RemoveAlertMessage(number);
    }
}

// 120: the windows whose heat is off, or whose bus is not powered, named in the
// message's own text.
void EvaluateWindowHeat(const AlertFrame& f) {
    const PressurizationRecord* p = pressurizationRecord;
    // A bit is set unless the window's heat is on and its bus is powered. Each bus feeds one
    // forward window and the side window opposite, so losing the left bus alone gives 1 + 4 = 5,
    // which has no text of its own and falls to the general one.
    const int32_t mask = (p->windowHeatLeftForward != 0 && f.leftBus ? 0 : 1) +
                         (p->windowHeatLeftSide != 0 && f.rightBus ? 0 : 2) +
                         (p->windowHeatRightSide != 0 && f.leftBus ? 0 : 4) +
                         (p->windowHeatRightForward != 0 && f.rightBus ? 0 : 8);
    // An unchanged mask ends the pass. After a change the message is removed and added again, so
    // that its listing goes with the new text.
    if (mask == state.windowHeatMask) return;
    RemoveAlertMessage(kWindowHeatMessage);
    const char* text;
    switch (mask) {
        case 1: text = " L FWD WINDOW   "; break;
        case 2: text = " L SIDE WINDOW  "; break;
        case 4: text = " R SIDE WINDOW  "; break;
        case 8: text = " R FWD WINDOW   "; break;
        default: text = " WINDOW HEAT    "; break;
    }
    // The text is written before the message is added. With a mask of 0 the general text is stored
    // too, but nothing is listed.
    char* entry = alertRecord->alertTexts[kWindowHeatMessage];
    std::snprintf(entry, kAlertTextBytes, "%s", text);
    state.windowHeatMask = mask;
    if (mask != 0) AddAlertMessage(kWindowHeatMessage);
}

void EvaluateDoorOpen() {
    // Called on each pass, listed or not, because it brings the door state up to date. The
    // returned state decides the raise, the record's field the clear.
    const int32_t exitState = UpdateDoorOpenState();
    if (!Listed(kDoorOpenMessage) && exitState == EXIT_MAIN) AddAlertMessage(kDoorOpenMessage);
    else if (Listed(kDoorOpenMessage) && doorsGroundRecord->exitOpenState != EXIT_MAIN) RemoveAlertMessage(kDoorOpenMessage);
}

// Does not touch the alert list. If 120 stayed listed while the mask here went back to 0, an
// all-heated pass would see no change and leave it, so the list has to be cleared along with this
// state.
void ResetAdvisoryState() { state = {}; }
