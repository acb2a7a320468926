/*
 * Moves the gear panel's switches in the hub records and passes the result on as a key event, a
 * run request or a click. Each handler tests its own records, because callers outside the
 * pedestal's mouse tables do not go through the Mouse guard. The value is set first and the sound
 * chosen from it afterwards, so the click matches the new position. Every handler returns 0,
 * whether or not the switch moved.
 */
#include "panels/pedestal/pedestal_switches.h"

#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"
#include "panels/switches/switch_patterns.h"

namespace {

// Turns a switch value into a click kind the other way round: position 0 gives kind 1, any other
// position kind 0.
int32_t OffKind(int32_t field) { return field == 0 ? 1 : 0; }

// The fuel control click goes through its own hub service.
void PlayFuelControlClick(int32_t kind) {
    // Reads the service from the hub record at each click, not from the copy in pedestalState.
    if (hubMainRecord != nullptr && hubMainRecord->fuelControlSoundService != nullptr)
        hubMainRecord->fuelControlSoundService(kind);
}

// The run request is made whenever the side's fire handle is in, also when the
// switch did not move.
void SetFuelControl(int32_t& fuelControl, int32_t& runRequest, int32_t fireHandle, FLAGS32 flags) {
    if (engineFuelRecord == nullptr || overheadRecord == nullptr) return;
    // fuelControl refers to the record's field, so OffKind sees the value just set. A switch going
    // from 0 to 1 plays kind 0.
    if (SetByValueSilent(fuelControl, flags)) PlayFuelControlClick(OffKind(fuelControl));
    if (fireHandle == 0) runRequest = 1;
}

// The result of the set is not looked at, so the click sounds even when a posted value equals the
// present one.
void SetStabTrimCutout(int32_t& cutout, FLAGS32 flags) {
    SetByValueSilent(cutout, flags);
    PlayGuardedSwitchClick(OffKind(cutout));
}

}  // namespace

BOOL FSAPI SetAlternateGear(PPIXPOINT, FLAGS32 flags) {
    if (gearFlapsRecord == nullptr) return 0;
    int32_t& gearSwitch = gearFlapsRecord->alternateGearSwitch;
    if (!SetByValueSilent(gearSwitch, flags)) return 0;
    // Switched on, the gear goes down wherever the lever stands. Switched off, the gear returns to
    // the lever: 16383 for a lever at DOWN, 0 for any other position.
    if (gearSwitch != 0) trigger_key_event(kEventGearDown, 0);
    else trigger_key_event(kEventGearSet, gearFlapsRecord->gearLever == GEAR_LEVER_DOWN ? kGearSetDown : 0);
    PlayGuardedSwitchClick(gearSwitch);
    return 0;
}

// The click gets the position itself, not the reversed kind of the fuel and trim switches.
BOOL FSAPI SetGpwsFlapOverride(PPIXPOINT, FLAGS32 flags) {
    if (alertRecord != nullptr && SetByValueSilent(alertRecord->gpwsFlapOverride, flags))
        PlaySwitchClick(alertRecord->gpwsFlapOverride);
    return 0;
}

BOOL FSAPI SetGpwsGearOverride(PPIXPOINT, FLAGS32 flags) {
    if (alertRecord != nullptr && SetByValueSilent(alertRecord->gpwsGearOverride, flags))
        PlaySwitchClick(alertRecord->gpwsGearOverride);
    return 0;
}

BOOL FSAPI SetLeftFuelControl(PPIXPOINT, FLAGS32 flags) {
    if (engineFuelRecord == nullptr || overheadRecord == nullptr) return 0;
    SetFuelControl(engineFuelRecord->leftFuelControlSwitch, engineFuelRecord->leftFuelControlChangedWithFireHandleIn,
                   overheadRecord->leftFireHandlePulled, flags);
    return 0;
}

BOOL FSAPI SetRightFuelControl(PPIXPOINT, FLAGS32 flags) {
    if (engineFuelRecord == nullptr || overheadRecord == nullptr) return 0;
    SetFuelControl(engineFuelRecord->rightFuelControlSwitch, engineFuelRecord->rightFuelControlChangedWithFireHandleIn,
                   overheadRecord->rightFireHandlePulled, flags);
    return 0;
}

BOOL FSAPI SetLeftStabTrimCutout(PPIXPOINT, FLAGS32 flags) {
    if (hydraulicsRecord != nullptr) SetStabTrimCutout(hydraulicsRecord->leftStabTrimCutout, flags);
    return 0;
}

BOOL FSAPI SetRightStabTrimCutout(PPIXPOINT, FLAGS32 flags) {
    if (hydraulicsRecord != nullptr) SetStabTrimCutout(hydraulicsRecord->rightStabTrimCutout, flags);
    return 0;
}
