// The overhead's switch handlers that the external command dispatcher runs too:
// the same source is compiled into BQ52Overhead (its mouse rectangles) and into
// BQ52Afds (its command codes), and the pedestal may use them. Each behaves on the
// command path (mouse flags 0, the value in HubMainRecord.commandValue) as its
// table in the overhead's README says; toggles and steppers ignore the value.
#pragma once

#include "panel/gauges.h"

// Hydraulics: set-by-value.
BOOL FSAPI SetLeftYawDamper(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightYawDamper(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetLeftEec(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightEec(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetLeftMainHydraulicPump(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetCenterHydraulicPump1(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetCenterHydraulicPump2(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightMainHydraulicPump(PPIXPOINT point, FLAGS32 flags);

// IRS mode panel and keypad: as a click.
BOOL FSAPI StepLeftIruModeUp(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepCenterIruModeUp(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepRightIruModeUp(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressIrsKey0(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressIrsKey1(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressIrsKey2(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressIrsKey3(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressIrsKey4(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressIrsKey5(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressIrsKey6(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressIrsKey7(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressIrsKey8(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressIrsKey9(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI EnterIrsKeypad(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ClearIrsKeypad(PPIXPOINT point, FLAGS32 flags);
// The selected unit's latitude (offset plus the aircraft's), folded into
// -90..90; 99999 when the unit holds no offset.
double GetSelectedIrsLatitude();
// The selected unit (the system display selector), 0..2.
int SelectedIru();

// Electrics: toggles, and the APU selector, drive disconnects and external
// power as a click.
BOOL FSAPI ToggleBatteryMaster(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleApuGenerator(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleLeftGenerator(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleRightGenerator(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleLeftUtilityBus(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleRightUtilityBus(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleLeftBusTie(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleRightBusTie(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepApuSelectorDown(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepApuSelectorUp(PPIXPOINT point, FLAGS32 flags);
// Guarded: the first click opens the guard (and answers 1), the second
// disconnects the drive.
BOOL FSAPI DisconnectLeftDrive(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DisconnectRightDrive(PPIXPOINT point, FLAGS32 flags);
// Press and release; the command path is a press.
BOOL FSAPI ToggleExternalPower(PPIXPOINT point, FLAGS32 flags);

// Fuel: pumps set-by-integer, anti-ice and the guarded switch set-by-value,
// crossfeeds by exact values, oxygen and the ram air turbine as a click.
BOOL FSAPI SetLeftAftFuelPump(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetLeftFwdFuelPump(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightAftFuelPump(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightFwdFuelPump(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetLeftCenterFuelPump(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightCenterFuelPump(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetCrossfeed(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetSecondCrossfeed(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetWingAntiIce(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetLeftEngineAntiIce(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightEngineAntiIce(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleFuelPanelGuardedSwitch(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DeployPassengerOxygen(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DeployRamAirTurbine(PPIXPOINT point, FLAGS32 flags);

// Pneumatics: set-by-value; the isolation valves click with the new state.
BOOL FSAPI SetLeftEngineBleed(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightEngineBleed(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetApuBleed(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetTrimAir(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetLeftRecircFan(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightRecircFan(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetLeftIsolationValve(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetCenterIsolationValve(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightIsolationValve(PPIXPOINT point, FLAGS32 flags);

// Pressurization: set-by-value (cargo heat, window heat).
BOOL FSAPI TogglePressurizationPanelButtonLeft(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI TogglePressurizationPanelButtonRight(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleWindowHeatLeftSide(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleWindowHeatLeftForward(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleWindowHeatRightSide(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleWindowHeatRightForward(PPIXPOINT point, FLAGS32 flags);
