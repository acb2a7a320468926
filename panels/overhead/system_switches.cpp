// The set-by-value and toggle switches of the hydraulics, electrics, fuel,
// pneumatics and pressurization panels.
#include "gaugekit/hub_records.h"
#include "panels/overhead/overhead_switches.h"
#include "panels/switches/switch_patterns.h"

// ---- Hydraulics ---------------------------------------------------------------------

BOOL FSAPI SetLeftYawDamper(PPIXPOINT, FLAGS32 flags) { return SetByValue(doorsGroundRecord->leftYawDamperSwitch, flags), 0; }
// SetByValue reports whether the switch changed, which the anti-ice handlers below rely on. Here
// the comma operator drops that result and the handler returns 0.
BOOL FSAPI SetRightYawDamper(PPIXPOINT, FLAGS32 flags) { return SetByValue(doorsGroundRecord->rightYawDamperSwitch, flags), 0; }
// The EEC switches are kept in the hydraulics record, while the yaw dampers of the same panel are
// in the doors and ground record.
BOOL FSAPI SetLeftEec(PPIXPOINT, FLAGS32 flags) { return SetByValue(hydraulicsRecord->leftEecSwitch, flags), 0; }
BOOL FSAPI SetRightEec(PPIXPOINT, FLAGS32 flags) { return SetByValue(hydraulicsRecord->rightEecSwitch, flags), 0; }
BOOL FSAPI SetLeftMainHydraulicPump(PPIXPOINT, FLAGS32 flags) {
    return SetByValue(hydraulicsRecord->leftEnginePumpSwitch, flags), 0;
}
BOOL FSAPI SetCenterHydraulicPump1(PPIXPOINT, FLAGS32 flags) {
    return SetByValue(hydraulicsRecord->centerElectricPump1Switch, flags), 0;
}
BOOL FSAPI SetCenterHydraulicPump2(PPIXPOINT, FLAGS32 flags) {
    return SetByValue(hydraulicsRecord->centerElectricPump2Switch, flags), 0;
}
BOOL FSAPI SetRightMainHydraulicPump(PPIXPOINT, FLAGS32 flags) {
    return SetByValue(hydraulicsRecord->rightEnginePumpSwitch, flags), 0;
}

// ---- Electrics ------------------------------------------------------------------------

BOOL FSAPI ToggleBatteryMaster(PPIXPOINT, FLAGS32) { return ToggleSwitch(apuRecord->batterySwitch), 0; }
// These toggles ignore the flags, so unlike the SetByValue switches they cannot be told which
// state to take; each call flips the switch.
BOOL FSAPI ToggleApuGenerator(PPIXPOINT, FLAGS32) { return ToggleSwitch(electricalRecord->apuGeneratorSwitch), 0; }
BOOL FSAPI ToggleLeftGenerator(PPIXPOINT, FLAGS32) { return ToggleSwitch(electricalRecord->leftGeneratorSwitch), 0; }
BOOL FSAPI ToggleRightGenerator(PPIXPOINT, FLAGS32) { return ToggleSwitch(electricalRecord->rightGeneratorSwitch), 0; }
BOOL FSAPI ToggleLeftUtilityBus(PPIXPOINT, FLAGS32) { return ToggleSwitch(electricalRecord->leftUtilityBusSwitch), 0; }
BOOL FSAPI ToggleRightUtilityBus(PPIXPOINT, FLAGS32) { return ToggleSwitch(electricalRecord->rightUtilityBusSwitch), 0; }
BOOL FSAPI ToggleLeftBusTie(PPIXPOINT, FLAGS32) { return ToggleSwitch(electricalRecord->leftBusTieSwitch), 0; }
BOOL FSAPI ToggleRightBusTie(PPIXPOINT, FLAGS32) { return ToggleSwitch(electricalRecord->rightBusTieSwitch), 0; }

// Moves the selector one position toward OFF. Only arriving at OFF affects the APU: the state is
// settled first, and the inlet door then follows from that new state.
BOOL FSAPI StepApuSelectorDown(PPIXPOINT, FLAGS32) {
    ApuRecord& apu = *apuRecord;
    if (apu.apuSelector <= APU_SELECTOR_OFF) return 0;
    --apu.apuSelector;
    // START to ON ends here, so letting the selector back from START leaves the APU and its door
    // alone.
    if (apu.apuSelector != APU_SELECTOR_OFF) return 0;
    // The APU keeps running to cool while its bleed air is in use.
    if (apu.apuState > APU_OFF) apu.apuState = pneumaticsRecord->apuBleedLoadCountdown != 0 ? APU_COOLING : APU_RUNNING_DOWN;
    // Depends on the state set just above: while the APU cools, the door must stay open. The door
    // also needs a powered battery bus to move, and a closed one is left alone so it does not
    // start travelling again.
    if (apu.apuState != APU_COOLING && electricalRecord->batteryBus != BUS_UNPOWERED && apu.apuInletDoor != APU_DOOR_CLOSED) {
        apu.apuInletDoor = APU_DOOR_CLOSING;
    }
    return 0;
}

// The counterpart toward START: reaching ON opens the inlet door, reaching START starts the APU.
// Because the selector moves one position per call, the door gets its command before the start
// does.
BOOL FSAPI StepApuSelectorUp(PPIXPOINT, FLAGS32) {
    ApuRecord& apu = *apuRecord;
    if (apu.apuSelector >= APU_SELECTOR_START) return 0;
    ++apu.apuSelector;
    if (apu.apuSelector == APU_SELECTOR_ON) {
        // The door opens only with a powered battery bus and the fire handle in. A door still
        // closing is not yet open, so it turns round here; while the APU is cooling the door is
        // left as it is.
        if (apu.apuState != APU_COOLING && electricalRecord->batteryBus != BUS_UNPOWERED &&
            overheadRecord->apuFireHandlePulled == 0 && apu.apuInletDoor != APU_DOOR_OPEN) {
            apu.apuInletDoor = APU_DOOR_OPENING;
        }
    } else if (apu.apuState != APU_RUNNING && apu.apuFault == 0 && apu.batterySwitch != 0 &&
               electricalRecord->batteryBus != BUS_UNPOWERED) {
        // Reached at START with no fault, the battery switch on and its bus powered. An APU that
        // is cooling or running down may be started again; only one already running is passed
        // over. The door position is not tested here.
        apu.apuState = APU_STARTING;
    }
    return 0;
}

// The drive disconnect is guarded: the first click opens the guard, the second
// disconnects the drive. The guard closes by itself (the DRIVE light's update).
static BOOL DisconnectDrive(int32_t& guardOpen, int32_t& driveConnected) {
    if (guardOpen == 0) {
        // With the drive already disconnected the guard stays shut, so further clicks do nothing.
        // No handler here connects the drive again.
        if (driveConnected == 0) return 0;
        guardOpen = 1;
        // Opening the guard returns 1, unlike the other paths, and makes no click here.
        return 1;
    }
    // The guard shuts in the same click that disconnects, so a third click finds guard and drive
    // both at 0 and returns at once.
    guardOpen = 0;
    driveConnected = 0;
    PlaySwitchClick(1);
    return 0;
}

// Both sides share one routine and differ only in the guard and drive fields passed by reference,
// so each side's guard works on its own.
BOOL FSAPI DisconnectLeftDrive(PPIXPOINT, FLAGS32) {
    return DisconnectDrive(electricalRecord->leftDriveGuardOpen, electricalRecord->leftDriveConnected);
}

BOOL FSAPI DisconnectRightDrive(PPIXPOINT, FLAGS32) {
    return DisconnectDrive(electricalRecord->rightDriveGuardOpen, electricalRecord->rightDriveConnected);
}

// The press asks the systems logic to connect or drop external power; the release
// only clicks.
BOOL FSAPI ToggleExternalPower(PPIXPOINT, FLAGS32 flags) {
    // Leaving on release keeps one full click from switching the power twice.
    if (IsLeftRelease(flags)) {
        PlaySwitchClick(1);
        return 0;
    }
    PlaySwitchClick(0);
    ApuRecord& apu = *apuRecord;
    // Only these two states react. In any other state, such as no external power at hand, the
    // button clicks and changes nothing.
    if (apu.externalPower == EXTERNAL_POWER_AVAILABLE) {
        // The request is raised both to connect and to drop; the new externalPower value tells
        // which of the two is meant.
        apu.externalPowerRequest = 1;
        apu.externalPower = EXTERNAL_POWER_ON;
    } else if (apu.externalPower == EXTERNAL_POWER_ON) {
        apu.externalPower = EXTERNAL_POWER_AVAILABLE;
        apu.externalPowerRequest = 1;
    }
    return 0;
}

// ---- Fuel -------------------------------------------------------------------------------

BOOL FSAPI SetLeftAftFuelPump(PPIXPOINT, FLAGS32 flags) { return SetByInteger(engineFuelRecord->leftAftPumpSwitch, flags), 0; }
// The pump switches go through SetByInteger, not through SetByValue like most of the other
// switches here.
BOOL FSAPI SetLeftFwdFuelPump(PPIXPOINT, FLAGS32 flags) { return SetByInteger(engineFuelRecord->leftForwardPumpSwitch, flags), 0; }
BOOL FSAPI SetRightAftFuelPump(PPIXPOINT, FLAGS32 flags) { return SetByInteger(engineFuelRecord->rightAftPumpSwitch, flags), 0; }
BOOL FSAPI SetRightFwdFuelPump(PPIXPOINT, FLAGS32 flags) {
    return SetByInteger(engineFuelRecord->rightForwardPumpSwitch, flags), 0;
}
BOOL FSAPI SetLeftCenterFuelPump(PPIXPOINT, FLAGS32 flags) {
    return SetByInteger(engineFuelRecord->leftCenterPumpSwitch, flags), 0;
}
BOOL FSAPI SetRightCenterFuelPump(PPIXPOINT, FLAGS32 flags) {
    return SetByInteger(engineFuelRecord->rightCenterPumpSwitch, flags), 0;
}

// The crossfeed switch commands its valve's travel: a click opens a closed valve
// and closes an open one; a command takes exactly 1.0 (open) or 0.0 (close).
static void SetCrossfeedValve(int32_t& valve, FLAGS32 flags) {
    // The command value is looked at only on the command path; for a mouse click it may hold
    // anything and is ignored.
    const bool command = IsCommandPath(flags);
    const double value = hubMainRecord->commandValue;
    // States above VALVE_CLOSING count as open, VALVE_CLOSING and those below it as closed, so the
    // order of the enumerators matters. A click on a valve that is still closing opens it again.
    if (valve > VALVE_CLOSING) {
        // A command for the state the valve already has ends without a click: 1.0 on an open valve
        // returns here, and 0.0 on a closed one returns below. A value such as 0.5 does nothing in
        // either case.
        if (command && value != 0.0) return;
        PlaySwitchClick(1);
        valve = VALVE_CLOSING;
    } else {
        if (command && value != 1.0) return;
        PlaySwitchClick(0);
        valve = VALVE_OPENING;
    }
}

BOOL FSAPI SetCrossfeed(PPIXPOINT, FLAGS32 flags) { return SetCrossfeedValve(engineFuelRecord->leftCrossfeedValve, flags), 0; }
BOOL FSAPI SetSecondCrossfeed(PPIXPOINT, FLAGS32 flags) {
    return SetCrossfeedValve(engineFuelRecord->rightCrossfeedValve, flags), 0;
}

// A change of an anti-ice switch starts its valves' travel.
BOOL FSAPI SetWingAntiIce(PPIXPOINT, FLAGS32 flags) {
    EngineFuelRecord& fuel = *engineFuelRecord;
    // Travel starts only if the switch really changed, so a command that repeats the current value
    // does not set the valves moving again. One switch drives both wings' valves.
    if (SetByValue(fuel.wingAntiIceSwitch, flags)) {
        fuel.rightWingAntiIceValveInTransit = 1;
        fuel.leftWingAntiIceValveInTransit = 1;
    }
    return 0;
}

BOOL FSAPI SetLeftEngineAntiIce(PPIXPOINT, FLAGS32 flags) {
    // Same rule as for the wings, but each engine has its own switch and its own valve flag.
    if (SetByValue(engineFuelRecord->leftEngineAntiIceSwitch, flags)) engineFuelRecord->leftEngineAntiIceValveInTransit = 1;
    return 0;
}

BOOL FSAPI SetRightEngineAntiIce(PPIXPOINT, FLAGS32 flags) {
    if (SetByValue(engineFuelRecord->rightEngineAntiIceSwitch, flags)) engineFuelRecord->rightEngineAntiIceValveInTransit = 1;
    return 0;
}

BOOL FSAPI ToggleFuelPanelGuardedSwitch(PPIXPOINT, FLAGS32 flags) {
    return SetByValueGuarded(alertRecord->fuelPanelGuardedSwitch, flags), 0;
}

// Oxygen, once deployed, stays deployed.
BOOL FSAPI DeployPassengerOxygen(PPIXPOINT, FLAGS32) {
    // Has to run before the store below, so that the click is chosen from the state before this
    // press; afterwards the field is always 1.
    PlayGuardedSwitchClick(pressurizationRecord->passengerOxygenDeployed);
    pressurizationRecord->passengerOxygenDeployed = 1;
    return 0;
}

BOOL FSAPI DeployRamAirTurbine(PPIXPOINT, FLAGS32) {
    // Works once: any state but stowed returns without a sound, and nothing here stows the turbine
    // again.
    if (hydraulicsRecord->ramAirTurbineState != RAT_STOWED) return 0;
    hydraulicsRecord->ramAirTurbineState = RAT_DEPLOYED;
    PlaySwitchClick(1);
    return 0;
}

// ---- Pneumatics --------------------------------------------------------------------------

BOOL FSAPI SetLeftEngineBleed(PPIXPOINT, FLAGS32 flags) { return SetByValue(pneumaticsRecord->leftEngineBleedSwitch, flags), 0; }
BOOL FSAPI SetRightEngineBleed(PPIXPOINT, FLAGS32 flags) {
    return SetByValue(pneumaticsRecord->rightEngineBleedSwitch, flags), 0;
}
BOOL FSAPI SetApuBleed(PPIXPOINT, FLAGS32 flags) { return SetByValue(pneumaticsRecord->apuBleedSwitch, flags), 0; }
// Trim air and the recirculation fans sit on the pneumatics panel but keep their switches in the
// pressurization record.
BOOL FSAPI SetTrimAir(PPIXPOINT, FLAGS32 flags) { return SetByValue(pressurizationRecord->trimAirSwitch, flags), 0; }
BOOL FSAPI SetLeftRecircFan(PPIXPOINT, FLAGS32 flags) { return SetByValue(pressurizationRecord->leftRecircFanSwitch, flags), 0; }
BOOL FSAPI SetRightRecircFan(PPIXPOINT, FLAGS32 flags) {
    return SetByValue(pressurizationRecord->rightRecircFanSwitch, flags), 0;
}
// The three isolation valves use the variant that sounds the new state, so they do not share the
// SetByValue of the bleed switches.
BOOL FSAPI SetLeftIsolationValve(PPIXPOINT, FLAGS32 flags) {
    return SetByValueSoundingNewState(pneumaticsRecord->leftIsolationSwitch, flags), 0;
}
BOOL FSAPI SetCenterIsolationValve(PPIXPOINT, FLAGS32 flags) {
    return SetByValueSoundingNewState(pneumaticsRecord->centerIsolationSwitch, flags), 0;
}
BOOL FSAPI SetRightIsolationValve(PPIXPOINT, FLAGS32 flags) {
    return SetByValueSoundingNewState(pneumaticsRecord->rightIsolationSwitch, flags), 0;
}

// ---- Pressurization -----------------------------------------------------------------------

BOOL FSAPI TogglePressurizationPanelButtonLeft(PPIXPOINT, FLAGS32 flags) {
    // The left button is the forward cargo heat and the right one the aft. The Pressurization
    // gauge reads the same fields for the switch pictures and to choose between its two overheat
    // pictures.
    return SetByValue(doorsGroundRecord->cargoHeatForwardSwitch, flags), 0;
}
BOOL FSAPI TogglePressurizationPanelButtonRight(PPIXPOINT, FLAGS32 flags) {
    return SetByValue(doorsGroundRecord->cargoHeatAftSwitch, flags), 0;
}
// Although named as toggles, the window heat handlers pass the flags to SetByValue like the Set
// handlers above. The field written here also drives the INOP light, which comes on with the
// switch off and its bus powered.
BOOL FSAPI ToggleWindowHeatLeftSide(PPIXPOINT, FLAGS32 flags) { return SetByValue(pressurizationRecord->windowHeatLeftSide, flags), 0; }
BOOL FSAPI ToggleWindowHeatLeftForward(PPIXPOINT, FLAGS32 flags) {
    return SetByValue(pressurizationRecord->windowHeatLeftForward, flags), 0;
}
BOOL FSAPI ToggleWindowHeatRightSide(PPIXPOINT, FLAGS32 flags) {
    return SetByValue(pressurizationRecord->windowHeatRightSide, flags), 0;
}
BOOL FSAPI ToggleWindowHeatRightForward(PPIXPOINT, FLAGS32 flags) {
    return SetByValue(pressurizationRecord->windowHeatRightForward, flags), 0;
}
