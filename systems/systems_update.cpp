/*
 * Runs one frame of the aircraft systems on records and simulator variables shared with the rest
 * of the module. SystemsUpdate takes a snapshot of the inputs, serves a flight-loading hold,
 * updates the alerts and heat flags, then calls the system functions and lastly the key commands.
 * What must survive between frames, such as the hold countdown, the tone slot and the edge
 * detectors, sits in systemsState. The order matters: the hold can end partway through a frame,
 * and a key's effect reaches the system functions on the following frame. Commands are rows of a
 * table that pairs an assignment word with a small function.
 */
#include "systems/systems_update.h"

#include <cmath>
#include <cstdlib>

#include "afds/module/module_values.h"
#include "afds/module/afds_services.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_binding.h"
#include "panels/switches/switch_patterns.h"
#include "systems/air_conditioning.h"
#include "systems/alert_evaluation.h"
#include "systems/audio_system.h"
#include "systems/crew_callouts.h"
#include "systems/failures.h"
#include "systems/ground_requests.h"
#include "systems/pushback.h"
#include "systems/alert_lists.h"
#include "systems/efis_commands.h"
#include "systems/electrical_system.h"
#include "systems/electrics_switch_handlers.h"
#include "systems/equipment_cooling.h"
#include "systems/engine_start.h"
#include "systems/fire_protection.h"
#include "systems/flaps.h"
#include "systems/flight_controls.h"
#include "systems/fuel_system.h"
#include "systems/inertial_reference.h"
#include "systems/landing_gear.h"
#include "systems/pneumatics.h"
#include "systems/pressurization.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"
#include "systems/yaw_dampers.h"

namespace {

// The tokens the system functions read, refreshed at the start of every frame in
// this order (the centre gear, 0x14D, is refreshed twice).
constexpr GAUGE_TOKEN kRefreshedTokens[] = {
    TOKEN_AMBIENT_TEMPERATURE, TOKEN_GEAR_POSITION_CENTER, TOKEN_PARKING_BRAKE, TOKEN_ELEVATOR_TRIM_RAD,
    TOKEN_PITOT_HEAT, TOKEN_SIM_0A, TOKEN_SPOILER_HANDLE, TOKEN_FLAPS_HANDLE, TOKEN_GO_AROUND_CONDITION,
    TOKEN_FLAPS_POSITION_LEFT, TOKEN_GEAR_HANDLE, TOKEN_GEAR_POSITION_LEFT, TOKEN_GEAR_POSITION_CENTER,
    TOKEN_GEAR_POSITION_RIGHT, TOKEN_STALL_WARNING, TOKEN_ALTITUDE_FT, TOKEN_SIM_72, TOKEN_VERTICAL_SPEED_RAW,
    TOKEN_CENTER_TANK_CAPACITY, TOKEN_RIGHT_AUX_TANK_CAPACITY, TOKEN_RIGHT_MAIN_TANK_CAPACITY,
    TOKEN_LEFT_AUX_TANK_CAPACITY, TOKEN_LEFT_MAIN_TANK_CAPACITY, TOKEN_CENTER_TANK_LEVEL,
    TOKEN_RIGHT_AUX_TANK_LEVEL, TOKEN_RIGHT_MAIN_TANK_LEVEL, TOKEN_LEFT_AUX_TANK_LEVEL, TOKEN_LEFT_MAIN_TANK_LEVEL,
    TOKEN_FUEL_WEIGHT_PER_GALLON, TOKEN_ENGINE_TANK_SELECTOR, TOKEN_CROSSFEED, TOKEN_SIM_8D, TOKEN_SIM_B0,
    TOKEN_ON_GROUND, TOKEN_IAS_KT, TOKEN_TICK, TOKEN_BATTERY_SWITCH,
};

constexpr float kEngineRunningValue = 50.0f;     // engine value, percent
constexpr float kEngineStoppedValue = 40.0f;     // the ground flags' hysteresis
// Both bounds are exclusive: with the deviation in whole feet, 301 to 899 alerts, while 300 and
// 900 do not.
constexpr int32_t kAltitudeAlertFromFt = 300;
constexpr int32_t kAltitudeAlertToFt = 900;
// Token 0x14D stands below this while the gear is not down: the alert's tone only then.
constexpr double kAltitudeAlertGearBelow = 16500.0;
constexpr int32_t kAltitudeAlertToneRequest = kToneRequestHeld;

// Assignment words of the systems' commands (language string 1001 + word).
enum AssignmentWord : int {
    // The same number indexes keyAssignmentRecord->words when the commands are polled, so changing
    // a value here binds the command to another key assignment.
    WORD_MASTER_SWITCH = 42,
    WORD_CANCEL_MESSAGES = 43,
    WORD_RECALL_MESSAGES = 44,
    WORD_GPWS_GS_OVERRIDE = 135,
};

// One frame's readings, taken once so that the steps using them agree. The hold member stays true
// for the whole frame in which RunHold releases the hold; code that needs the current flag reads
// the hub record again.
struct SystemsUpdateInputs {
    bool hold;
    bool pausedOrSlewing;
    float leftEngineValue;
    float rightEngineValue;
    bool onGround;
    bool pitotHeatOn;
};

void RefreshTokens() {
    // The returned value is dropped on purpose: the call itself does the refreshing, so this loop
    // is not dead code.
    for (GAUGE_TOKEN token : kRefreshedTokens) SimToken(token);
}

// The simulator's battery switch follows the battery bus.
void FollowBatteryBus() {
    // The event is a toggle, so it may go out only when the two sides disagree; sent
    // unconditionally it would flip the switch on every frame. The bus state compared here
    // predates this frame's electrical update, which runs later.
    const bool simulatorSwitchOn = SimToken(TOKEN_BATTERY_SWITCH) != 0.0;
    if (simulatorSwitchOn != (electricalRecord->batteryBus != 0)) SendEvent(EVENT_BATTERY_SWITCH_TOGGLE, 0);
}

// While the hub holds the aircraft (a flight loading), the simulator's state is
// kept in line with the records for 80 frames.
void RunHold(const SystemsUpdateInputs& in) {
    // The gear is commanded down only for an aircraft on the ground, so a flight that loads in the
    // air keeps its gear as it is.
    if (SimToken(TOKEN_ON_GROUND) != 0.0) SendEvent(EVENT_GEAR_DOWN, 0);
    if (SimToken(TOKEN_SIM_16B) == 0.0) SendEvent(EVENT_HOLD_102C2, 0);
    SendEvent(EVENT_HOLD_101A4, 0);
    // Each engine is judged on its own against the same threshold: 49.9 sends the off event and
    // exactly 50 sends the on event.
    SendEvent(in.leftEngineValue < kEngineRunningValue ? EVENT_LEFT_ENGINE_OFF : EVENT_LEFT_ENGINE_ON, 0);
    SendEvent(in.rightEngineValue < kEngineRunningValue ? EVENT_RIGHT_ENGINE_OFF : EVENT_RIGHT_ENGINE_ON, 0);
    // Both warnings are cleared on each held frame, so one raised before or early in the hold does
    // not outlast it.
    alertRecord->autopilotDisconnectAlert = 0;
    alertRecord->autothrottleDisconnectAlert = 0;
    // The countdown starts at 80, so the 80th held frame brings it to 0 and releases the hub's
    // flag. It is reloaded at once so that the next hold gets its full length.
    if (--systemsState.holdFramesLeft <= 0) {
        hubMainRecord->holdFlag = 0;
        systemsState.holdFramesLeft = kHoldFrames;
    }
}

// Converts to whole feet toward zero, so -350.7 becomes -350. NaN and infinity give 0, and the
// clamp comes before the cast because converting a double outside the int32_t range is undefined.
// The limit also keeps the later std::abs away from the one integer it cannot negate.
int32_t TruncatedFeet(double feet) {
    if (!std::isfinite(feet)) return 0;
    constexpr double kLimit = 1.0e9;
    return static_cast<int32_t>(feet > kLimit ? kLimit : (feet < -kLimit ? -kLimit : feet));
}

// Off the selected altitude in ALT HOLD while moving away from it: a caution tone
// and the deviation flag.
void UpdateAltitudeDeviation() {
    AfdsRecord* afds = afdsRecord;
    // A reference into the shared state, so the slot number assigned below is remembered on the
    // next frame.
    int32_t& slot = systemsState.altitudeAlertToneSlot;
    // Watching needs all three: airborne, ALT HOLD as the active pitch mode, and a selected
    // altitude other than zero.
    const bool watching =
        afds->airGroundState == AIR_GROUND_AIRBORNE && afds->pitchModeActive == PITCH_ALT_HOLD && afds->altitudeWindow != 0.0;
    if (!watching) {
        if (slot != 0) {
            // Slots count from 1, so slot 3 is array entry 2. The range check keeps the write
            // inside the array whatever number was stored.
            if (slot >= 1 && slot <= kToneSlots) alertRecord->cautionToneSlots[slot - 1] = 0;
            afds->altitudeAlert = 0;
            slot = 0;
        }
        return;
    }
    // Positive means above the target altitude and negative below it; the next test relies on that
    // sign.
    int32_t deviation = TruncatedFeet(SimToken(TOKEN_ALTITUDE_FT) - afds->targetAltitude);
    const double verticalSpeed = SimToken(TOKEN_VERTICAL_SPEED_RAW);
    // Motion back toward the target cancels the deviation: 400 ft low while climbing turns -400
    // into 0, which falls outside the alert band. Level flight, with a vertical speed of exactly
    // 0, keeps the deviation and can still alert.
    if ((verticalSpeed > 0.0 && deviation < 0) || (verticalSpeed < 0.0 && deviation > 0)) deviation = 0;
    const int32_t off = std::abs(deviation);
    if (off > kAltitudeAlertFromFt && off < kAltitudeAlertToFt) {
        if (slot == 0) {
            // While the deviation stays in the band and no slot is held, this is tried again on
            // each frame. A gear that leaves the down position later can therefore still bring the
            // tone, and a held slot prevents a second one from being queued.
            if (SimToken(TOKEN_GEAR_POSITION_CENTER) < kAltitudeAlertGearBelow) {
                slot = QueueCautionTone(kAltitudeAlertToneRequest, alertRecord);
            }
            afds->altitudeAlert = 1;
        }
    } else if (slot != 0) {
        // Reached when the deviation is 300 ft or less, or 900 ft or more, with a tone slot held.
        // The helper's return value becomes the new slot number, so the shared state follows what
        // the helper reports.
        slot = ClearCautionToneSlot(slot, alertRecord);
        afds->altitudeAlert = 0;
    }
}

// Raises a warning on the frame a system drops out and leaves it standing until the system engages
// again, the master switch is pressed or a hold clears it. The hold argument is the current flag,
// not the snapshot's.
void UpdateDisconnectWarnings(bool hold) {
    AfdsRecord* afds = afdsRecord;
    AlertRecord* alert = alertRecord;
    const int32_t status = afds->autopilotStatus;
    const int32_t mode = afds->autothrottleMode;
    // Both pulses are evaluated on every frame, before any condition is tested. Moved behind the
    // hold test, a detector would miss changes made during the hold and could report an old drop
    // after it.
    const bool autopilotDropped = FallingPulse(systemsState.autopilotEngaged, status == AP_ENGAGED);
    const bool autothrottleDropped =
        FallingPulse(systemsState.autothrottleActive, mode > AT_ARMED && mode != AT_UNAVAILABLE);
    // The status must have fallen below AP_ENGAGED; a change to a higher status also ends the
    // engaged state but gives no warning.
    if (status < AP_ENGAGED && autopilotDropped && !hold) alert->autopilotDisconnectAlert = 1;
    if (status == AP_ENGAGED) alert->autopilotDisconnectAlert = 0;
    // A failure that makes the autothrottle unavailable warns even in the hold period.
    if (autothrottleDropped && (((mode == AT_OFF || mode == AT_ARMED) && !hold) || mode == AT_UNAVAILABLE)) {
        alert->autothrottleDisconnectAlert = 1;
    }
    // An active mode from AT_THROTTLE_HOLD to AT_GA withdraws the warning, so re-engaging is
    // enough to cancel it.
    if (mode >= AT_THROTTLE_HOLD && mode <= AT_GA) alert->autothrottleDisconnectAlert = 0;
}

// The probe heat flags follow the engines, with hysteresis.
void UpdateGroundFlags(const SystemsUpdateInputs& in) {
    int32_t value;
    // One engine at 50 or more, or being airborne, is enough to turn the heat on; turning it off
    // needs both engines below 40 on the ground.
    if (in.leftEngineValue >= kEngineRunningValue || in.rightEngineValue >= kEngineRunningValue || !in.onGround) {
        // The event goes out only when the simulator's own switch disagrees, while the flags below
        // are rewritten either way.
        if (!in.pitotHeatOn) SendEvent(EVENT_PITOT_HEAT_ON, 0);
        value = 1;
    } else if (in.leftEngineValue < kEngineStoppedValue && in.rightEngineValue < kEngineStoppedValue) {
        if (in.pitotHeatOn) SendEvent(EVENT_PITOT_HEAT_OFF, 0);
        value = 0;
    } else {
        // In between, nothing changes. With the left engine at 45 and the right at 30 on the
        // ground, the heat stays on after a shutdown begins but stays off during a start until an
        // engine reaches 50.
        return;
    }
    DoorsGroundRecord* d = doorsGroundRecord;
    d->captainPitotHeat = d->firstOfficerPitotHeat = d->leftAuxPitotHeat = d->rightAuxPitotHeat = value;
    d->leftAoaHeat = d->rightAoaHeat = value;
}

void ChimeOnSignChange(bool hold) {
    DoorsGroundRecord* d = doorsGroundRecord;
    // Both selectors are sampled before power and hold are tested, so a change made with the bus
    // dead or during a hold is absorbed silently instead of chiming later.
    const bool noSmokingChanged = ValueChanged(systemsState.noSmokingSelector, d->noSmokingSignSelector);
    const bool seatBeltsChanged = ValueChanged(systemsState.seatBeltSelector, d->seatBeltSignSelector);
    if (BusPowered(electricalRecord->leftMainAcBus) && !hold) {
        // The two signs are handled separately, so moving both selectors in one frame requests the
        // chime twice.
        if (noSmokingChanged) PlayHubSoundOnce(HUB_SOUND_CHIME);
        if (seatBeltsChanged) PlayHubSoundOnce(HUB_SOUND_CHIME);
    }
}

// ---- The assignable commands ------------------------------------------------------------

void SwitchSound(int32_t kind) { PlaySwitchClick(kind); }
// The sound goes through a function pointer that may be null; the switch then moves without a
// sound. FuelControlSound follows the same rule.
void GuardedSwitchSound(int32_t kind) {
    if (hubSwitchSound2 != nullptr) hubSwitchSound2(kind);
}
void FuelControlSound(int32_t kind) {
    if (hubFuelControlSound != nullptr) hubFuelControlSound(kind);
}

// Any nonzero value becomes 0, and 0 becomes 1. The new value is returned so that callers can
// derive the sound from it without reading the field again.
int32_t Toggle(int32_t& field) {
    field = field == 0 ? 1 : 0;
    return field;
}

// The key assignments of the panels' switches run their handlers as a click.
void Click(PMOUSE_FUNCTION handler) { handler(nullptr, kLeftClick); }

// Each valve is reversed from its own state, so two valves in different states stay different
// instead of being brought into line. Only the moving states OPENING and CLOSING are written here;
// the end position is not. A second press while a valve is opening sends it back to closing.
void ToggleCrossfeed() {
    for (int32_t* valve : {&engineFuelRecord->leftCrossfeedValve, &engineFuelRecord->rightCrossfeedValve}) {
        if (*valve < VALVE_OPENING) {
            SwitchSound(0);
            *valve = VALVE_OPENING;
        } else {
            SwitchSound(1);
            *valve = VALVE_CLOSING;
        }
    }
}

// The sound number is the inverse of the new switch value: switching to 1 plays 0 and switching to
// 0 plays 1. The flag is set when the fire handle is in (0), and this function does not clear it.
void ToggleFuelControl(int32_t& fuelControl, int32_t fireHandle, int32_t& changedWithHandleIn) {
    FuelControlSound(Toggle(fuelControl) == 0 ? 1 : 0);
    if (fireHandle == 0) changedWithHandleIn = 1;
}

}  // namespace

void PressAlertMasterSwitch() {
    // The key command and outside callers both come through here, so the silencing and the
    // cancelled disconnect warnings are the same whichever way the switch is pressed. These three
    // writes happen on each press, long or short.
    alertRecord->silenceRequest = 1;
    alertRecord->autopilotDisconnectAlert = 0;
    alertRecord->autothrottleDisconnectAlert = 0;
    // A long press toggles the maintenance pages.
    if (systemsState.masterSwitchHoldCount > kMaintenancePagesHoldCount) {
        // Clearing the count makes one hold flip the pages once. A count of 31 qualifies and 30
        // does not.
        systemsState.masterSwitchHoldCount = 0;
        Toggle(doorsGroundRecord->maintenancePages);
    }
}

namespace {

// Here the sound number is the new value itself, the opposite of the stabilizer trim cutouts and
// fuel controls in the table below.
void ToggleGpwsOverride(int32_t& field) { SwitchSound(Toggle(field)); }

// One row of the command table: the assignment word, the key test to apply and what to do. The
// effect is a plain function pointer, so its lambdas cannot capture; they look up the global
// records when the key is pressed, not when the table is built.
struct AssignedCommand {
    int word;
    int32_t mode;
    void (*effect)();
};

// In the order the system polls them.
const AssignedCommand kAssignedCommands[] = {
    {56, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(overheadRecord->irsDisplaySelector); }},
    {55, KEY_TEST_KEY_DOWN, [] { StepSelectorUp(overheadRecord->irsDisplaySelector, IRS_DISPLAY_HDG); }},
    {58, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(overheadRecord->irsSystemDisplaySelector); }},
    {57, KEY_TEST_KEY_DOWN, [] { StepSelectorUp(overheadRecord->irsSystemDisplaySelector, IRS_SYSTEM_DISPLAY_RIGHT); }},
    {64, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(overheadRecord->iruModeSelector[IRU_RIGHT]); }},
    {63, KEY_TEST_KEY_DOWN, [] { Click(StepRightIruModeUp); }},
    {62, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(overheadRecord->iruModeSelector[IRU_CENTER]); }},
    {61, KEY_TEST_KEY_DOWN, [] { Click(StepCenterIruModeUp); }},
    {60, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(overheadRecord->iruModeSelector[IRU_LEFT]); }},
    {59, KEY_TEST_KEY_DOWN, [] { Click(StepLeftIruModeUp); }},
    {65, KEY_TEST_KEY_DOWN, [] { Click(SetLeftMainHydraulicPump); }},
    {68, KEY_TEST_KEY_DOWN, [] { Click(SetRightMainHydraulicPump); }},
    {66, KEY_TEST_KEY_DOWN, [] { Click(SetCenterHydraulicPump1); }},
    {67, KEY_TEST_KEY_DOWN, [] { Click(SetCenterHydraulicPump2); }},
    {70, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(hydraulicsRecord->leftDemandPumpSelector); }},
    {69, KEY_TEST_KEY_DOWN, [] { StepSelectorUp(hydraulicsRecord->leftDemandPumpSelector, DEMAND_PUMP_ON); }},
    {72, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(hydraulicsRecord->centerAirPumpSelector); }},
    {71, KEY_TEST_KEY_DOWN, [] { StepSelectorUp(hydraulicsRecord->centerAirPumpSelector, DEMAND_PUMP_ON); }},
    {74, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(hydraulicsRecord->rightDemandPumpSelector); }},
    {73, KEY_TEST_KEY_DOWN, [] { StepSelectorUp(hydraulicsRecord->rightDemandPumpSelector, DEMAND_PUMP_ON); }},
    {80, KEY_TEST_KEY_DOWN, [] { Click(SetAlternateGear); }},
    {76, KEY_TEST_KEY_DOWN, [] { GuardedSwitchSound(Toggle(hydraulicsRecord->leftStabTrimCutout) == 0 ? 1 : 0); }},
    {77, KEY_TEST_KEY_DOWN, [] { GuardedSwitchSound(Toggle(hydraulicsRecord->rightStabTrimCutout) == 0 ? 1 : 0); }},
    {75, KEY_TEST_KEY_DOWN, [] { Click(DeployRamAirTurbine); }},
    {87, KEY_TEST_KEY_DOWN, [] { Click(ToggleBatteryMaster); }},
    {89, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(apuRecord->standbyPowerSelector); }},
    {88, KEY_TEST_KEY_DOWN, [] { StepSelectorUp(apuRecord->standbyPowerSelector, STANDBY_POWER_BAT); }},
    {90, KEY_TEST_KEY_DOWN, [] { Click(ToggleApuGenerator); }},
    {91, KEY_TEST_KEY_DOWN, [] { Click(ToggleExternalPower); }},
    {92, KEY_TEST_KEY_DOWN, [] { Click(ToggleLeftBusTie); }},
    {93, KEY_TEST_KEY_DOWN, [] { Click(ToggleRightBusTie); }},
    {94, KEY_TEST_KEY_DOWN, [] { Click(ToggleLeftUtilityBus); }},
    {95, KEY_TEST_KEY_DOWN, [] { Click(ToggleRightUtilityBus); }},
    {96, KEY_TEST_KEY_DOWN, [] { Click(ToggleLeftGenerator); }},
    {97, KEY_TEST_KEY_DOWN, [] { Click(ToggleRightGenerator); }},
    {98, KEY_TEST_HELD_CONTROL, [] { Click(DisconnectLeftDrive); }},
    {99, KEY_TEST_HELD_CONTROL, [] { Click(DisconnectRightDrive); }},
    {101, KEY_TEST_KEY_DOWN, [] { Click(StepApuSelectorDown); }},
    {100, KEY_TEST_KEY_DOWN, [] { Click(StepApuSelectorUp); }},
    {103, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(overheadRecord->ignitionSelector); }},
    {102, KEY_TEST_KEY_DOWN, [] { StepSelectorUp(overheadRecord->ignitionSelector, IGNITION_RIGHT); }},
    {105, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(overheadRecord->leftStartSelector); }},
    {104, KEY_TEST_KEY_DOWN, [] { StepSelectorUp(overheadRecord->leftStartSelector, START_SELECTOR_FLT); }},
    {107, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(overheadRecord->rightStartSelector); }},
    {106, KEY_TEST_KEY_DOWN, [] { StepSelectorUp(overheadRecord->rightStartSelector, START_SELECTOR_FLT); }},
    {110, KEY_TEST_KEY_DOWN, [] { Click(SetLeftAftFuelPump); }},
    {112, KEY_TEST_KEY_DOWN, [] { Click(SetRightAftFuelPump); }},
    {111, KEY_TEST_KEY_DOWN, [] { Click(SetLeftFwdFuelPump); }},
    {113, KEY_TEST_KEY_DOWN, [] { Click(SetRightFwdFuelPump); }},
    {114, KEY_TEST_KEY_DOWN, [] { Click(SetLeftCenterFuelPump); }},
    {115, KEY_TEST_KEY_DOWN, [] { Click(SetRightCenterFuelPump); }},
    {116, KEY_TEST_KEY_DOWN, ToggleCrossfeed},
    {119, KEY_TEST_KEY_DOWN, [] { Click(SetWingAntiIce); }},
    {120, KEY_TEST_KEY_DOWN, [] { Click(SetLeftEngineAntiIce); }},
    {121, KEY_TEST_KEY_DOWN, [] { Click(SetRightEngineAntiIce); }},
    {108, KEY_TEST_KEY_DOWN,
     [] {
         // The handle position is passed by value as it stands at the press, while the switch and
         // the flag are passed by reference because the function writes them.
         ToggleFuelControl(engineFuelRecord->leftFuelControlSwitch, overheadRecord->leftFireHandlePulled,
                           engineFuelRecord->leftFuelControlChangedWithFireHandleIn);
     }},
    {109, KEY_TEST_KEY_DOWN,
     [] {
         ToggleFuelControl(engineFuelRecord->rightFuelControlSwitch, overheadRecord->rightFireHandlePulled,
                           engineFuelRecord->rightFuelControlChangedWithFireHandleIn);
     }},
    {117, KEY_TEST_KEY_DOWN, [] { Click(SetLeftEec); }},
    {118, KEY_TEST_KEY_DOWN, [] { Click(SetRightEec); }},
    {129, KEY_TEST_KEY_DOWN, [] { Click(SetLeftIsolationValve); }},
    {131, KEY_TEST_KEY_DOWN, [] { Click(SetRightIsolationValve); }},
    {130, KEY_TEST_KEY_DOWN, [] { Click(SetCenterIsolationValve); }},
    {132, KEY_TEST_KEY_DOWN, [] { Click(SetLeftEngineBleed); }},
    {134, KEY_TEST_KEY_DOWN, [] { Click(SetRightEngineBleed); }},
    {133, KEY_TEST_KEY_DOWN, [] { Click(SetApuBleed); }},
    {126, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(pressurizationRecord->leftPackSelector); }},
    {128, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(pressurizationRecord->rightPackSelector); }},
    {125, KEY_TEST_KEY_DOWN, [] { StepSelectorUp(pressurizationRecord->leftPackSelector, kPackSelectorLast); }},
    {127, KEY_TEST_KEY_DOWN, [] { StepSelectorUp(pressurizationRecord->rightPackSelector, kPackSelectorLast); }},
    {122, KEY_TEST_KEY_DOWN, [] { Click(SetTrimAir); }},
    {123, KEY_TEST_KEY_DOWN, [] { Click(SetLeftRecircFan); }},
    {124, KEY_TEST_KEY_DOWN, [] { Click(SetRightRecircFan); }},
    {81, KEY_TEST_KEY_DOWN, [] { Click(SetLeftYawDamper); }},
    {82, KEY_TEST_KEY_DOWN, [] { Click(SetRightYawDamper); }},
    {84, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(doorsGroundRecord->noSmokingSignSelector); }},
    {83, KEY_TEST_KEY_DOWN, [] { StepSelectorUp(doorsGroundRecord->noSmokingSignSelector, SIGN_ON); }},
    {86, KEY_TEST_KEY_DOWN, [] { StepSelectorDown(doorsGroundRecord->seatBeltSignSelector); }},
    {85, KEY_TEST_KEY_DOWN, [] { StepSelectorUp(doorsGroundRecord->seatBeltSignSelector, SIGN_ON); }},
    {168, KEY_TEST_HELD_TRIM, [] { radioAudioRecord->groundCallRequest = 1; }},
    {WORD_MASTER_SWITCH, KEY_TEST_KEY_DOWN, PressAlertMasterSwitch},
    {WORD_CANCEL_MESSAGES, KEY_TEST_KEY_DOWN, [] { Click(CancelAlertMessages); }},
    {WORD_RECALL_MESSAGES, KEY_TEST_KEY_DOWN, [] { Click(RecallAlertMessages); }},
    // Tested, and changes nothing in this module.
    {WORD_GPWS_GS_OVERRIDE, KEY_TEST_KEY_DOWN, [] {}},
    {136, KEY_TEST_KEY_DOWN, [] { ToggleGpwsOverride(alertRecord->gpwsFlapOverride); }},
    {137, KEY_TEST_KEY_DOWN, [] { ToggleGpwsOverride(alertRecord->gpwsGearOverride); }},
    {48, KEY_TEST_KEY_DOWN, [] { Click(StepHsiModeUp); }},
    {49, KEY_TEST_KEY_DOWN, [] { Click(StepHsiModeDown); }},
    {46, KEY_TEST_KEY_DOWN, [] { Click(StepHsiRangeUp); }},
    {47, KEY_TEST_KEY_DOWN, [] { Click(StepHsiRangeDown); }},
    {52, KEY_TEST_KEY_DOWN, [] { Click(StepLowerEicasMode); }},
    {50, KEY_TEST_HELD_CONTROL, [] { Click(StepDecisionHeightUp); }},
    {51, KEY_TEST_HELD_CONTROL, [] { Click(StepDecisionHeightDown); }},
    {53, KEY_TEST_NEW_PRESS, [] { Click(IncreaseCrtBrightness); }},
    {54, KEY_TEST_NEW_PRESS, [] { Click(DecreaseCrtBrightness); }},
};

// Tests each row without stopping at the first hit, so several commands can run in one frame. They
// run in table order, and a later one sees what an earlier one changed.
void PollAssignedCommands() {
    for (const AssignedCommand& command : kAssignedCommands) {
        if (HubKeyPressed(&keyAssignmentRecord->words[command.word], command.mode) != 0) command.effect();
    }
}

// The systems in their fixed order. The electrical system writes the bus states
// that every later one tests in the same frame. What a system reads from one that
// runs after it is that system's output of the frame before:
// - the electrical system: the tank quantities of the fuel system (the APU's fuel)
//   and the pneumatics' APU bleed load countdown;
// - the engine start: the duct pressures of the pneumatics;
// - the flaps and the landing gear: the center system pressure and the RAT of the
//   flight controls;
// - the flight controls: the center duct pressure of the pneumatics (the air pump);
// - the alerting: the pressurization.
// The fuel system's tank movements write through the FSUIPC link only while it is
// open (the frame opens it).
void RunSystemFunctions(bool pausedOrSlewing, bool fsuipcLinkOpen) {
    UpdateElectricalSystem();
    UpdateFuelSystem(fsuipcLinkOpen);
    UpdateEngineStartAndAntiIce();
    UpdateFlaps();
    UpdateLandingGear();
    UpdateFlightControls();
    UpdatePneumaticsAndAirConditioning();
    EvaluateAlerts();
    UpdatePressurization();
    UpdateAudioSystem();
    // Paused or slewing, the functions above still run, so buses, fuel, alerts and audio keep
    // being served. Those below are skipped and hold their state until the simulation resumes.
    if (pausedOrSlewing) return;
    UpdateInertialReferenceSystem();
    UpdateYawDampers();
    UpdateFireProtection();
    UpdateFailures();
    UpdateCrewCallouts();
    UpdateFirstOfficerActions();
    UpdatePushbackSequence();
}

SystemsUpdateInputs ReadInputs() {
    SystemsUpdateInputs in = {};
    in.hold = hubMainRecord->holdFlag != 0;
    // Pausing and slewing are merged because the system functions treat them alike.
    in.pausedOrSlewing = hubMainRecord->paused != 0 || hubMainRecord->slewing != 0;
    in.leftEngineValue = cockpitStateRecord->leftEngineSpeed;
    in.rightEngineValue = cockpitStateRecord->rightEngineSpeed;
    in.onGround = SimToken(TOKEN_ON_GROUND) != 0.0;
    in.pitotHeatOn = SimToken(TOKEN_PITOT_HEAT) != 0.0;
    return in;
}

}  // namespace

// Each step leans on those before it, from the token refresh to the key polling, so the calls
// should not be rearranged without checking what each reads.
void SystemsUpdate(bool fsuipcLinkOpen) {
    RefreshTokens();
    FollowBatteryBus();
    hubMainRecord->afdsAlive = 1;
    const SystemsUpdateInputs in = ReadInputs();
    if (in.hold) RunHold(in);
    UpdateAltitudeDeviation();
    // The flag is read again because RunHold may just have cleared it: on the 80th held frame the
    // snapshot still says hold, while this call already runs without it.
    UpdateDisconnectWarnings(hubMainRecord->holdFlag != 0);
    UpdateGroundFlags(in);
    RunSystemFunctions(in.pausedOrSlewing, fsuipcLinkOpen);
    // Cleared after the system functions have run, so a value set before them is still visible to
    // all of them in this frame.
    alertRecord->logicHold = 0;
    ChimeOnSignChange(hubMainRecord->holdFlag != 0);
    // Polled last, so a sign selector moved by a key here is noticed by ChimeOnSignChange on the
    // next frame.
    PollAssignedCommands();
}

// The shared state goes first, then each unit's own. A unit that keeps statics between frames
// needs its reset in this list, or one test case would leak into the next.
void ResetSystemsModule() {
    ResetSystemsState();
    ResetElectricalSystemState();
    ResetFireProtectionState();
    ResetAudioSystemState();
    ResetFailureState();
    ResetCrewCalloutState();
    ResetFirstOfficerState();
    ResetGroundRequestState();
    ResetPushbackState();
    ResetYawDamperState();
    ResetFuelSystemState();
    ResetEngineStartState();
    ResetFlapsState();
    ResetLandingGearState();
    ResetFlightControlsState();
    ResetPneumaticsState();
    ResetAirConditioningState();
    ResetPressurizationState();
    ResetEquipmentCoolingState();
    ResetAlertListState();
    ResetAlertEvaluationState();
    ResetEfisCommandState();
    ResetInertialReferenceState();
}
