#include "systems/electrics_switch_handlers.h"

#include "afds/afds_services.h"
#include "gaugekit/hub_records.h"
#include "systems/systems_common.h"

BOOL FSAPI StepApuSelectorDown(PPIXPOINT, FLAGS32) {
    ApuRecord& apu = *apuRecord;
    if (apu.apuSelector <= APU_SELECTOR_OFF) return 0;
    --apu.apuSelector;
    if (apu.apuSelector != APU_SELECTOR_OFF) return 0;
    // The APU keeps running to cool while its bleed air is in use.
    if (apu.apuState > APU_OFF) apu.apuState = pneumaticsRecord->apuBleedLoadCountdown != 0 ? APU_COOLING : APU_RUNNING_DOWN;
    if (apu.apuState != APU_COOLING && electricalRecord->batteryBus != 0 && apu.apuInletDoor != APU_DOOR_CLOSED) {
        apu.apuInletDoor = APU_DOOR_CLOSING;
    }
    return 0;
}

BOOL FSAPI StepApuSelectorUp(PPIXPOINT, FLAGS32) {
    ApuRecord& apu = *apuRecord;
    if (apu.apuSelector >= APU_SELECTOR_START) return 0;
    ++apu.apuSelector;
    if (apu.apuSelector == APU_SELECTOR_ON) {
        if (apu.apuState != APU_COOLING && electricalRecord->batteryBus != 0 && overheadRecord->apuFireHandlePulled == 0 &&
            apu.apuInletDoor != APU_DOOR_OPEN) {
            apu.apuInletDoor = APU_DOOR_OPENING;
        }
    } else if (apu.apuState != APU_RUNNING && apu.apuFault == 0 && apu.batterySwitch != 0 &&
               electricalRecord->batteryBus != 0) {
        apu.apuState = APU_STARTING;
    }
    return 0;
}

// The drive disconnect is guarded: the first click opens the guard, the second
// disconnects the drive.
static BOOL DisconnectDrive(int32_t& guardOpen, int32_t& driveConnected) {
    if (guardOpen == 0) {
        if (driveConnected == 0) return 0;
        guardOpen = 1;
        return 1;
    }
    guardOpen = 0;
    driveConnected = 0;
    PlaySwitchClick(1);
    return 0;
}

BOOL FSAPI DisconnectLeftDrive(PPIXPOINT, FLAGS32) {
    return DisconnectDrive(electricalRecord->leftDriveGuardOpen, electricalRecord->leftDriveConnected);
}

BOOL FSAPI DisconnectRightDrive(PPIXPOINT, FLAGS32) {
    return DisconnectDrive(electricalRecord->rightDriveGuardOpen, electricalRecord->rightDriveConnected);
}

BOOL FSAPI SetAlternateGear(PPIXPOINT, FLAGS32) { return 0; }
