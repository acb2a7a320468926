// The AFDS module's small cockpit gauges beside the MCP: the NAV radio panels,
// the alert, autoland, go-around, radio-altimeter and altitude-alert gauges, the
// instrument source select panels, and the gear, flap, brake and lever gauges.
// Their handlers are mouse functions: the rectangles call them with a click's
// flags, the command dispatcher with (NULL, 0) after the hub posted a code.
#pragma once

#include <cstdint>

#include "panel/gauges.h"

extern GAUGEHDR nav1Gauge, nav2Gauge, nav1VcGauge, nav2VcGauge;
extern GAUGEHDR smcGauge, autolandGauge, masterSwitchGauge, vcMasterSwitchGauge, radarAltimeterGauge, altAlertGauge;
extern GAUGEHDR instrSelectGauge, instrSelectFoGauge;
extern GAUGEHDR gearGauge, gearFoGauge, gearClickGauge, autobrakesGauge, omiGauge, foBrakePressGauge, foSwitchGauge;

// NAV radio panels.
BOOL FSAPI IncreaseNav1Megahertz(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DecreaseNav1Megahertz(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI TurnNav1MegahertzKnob(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI IncreaseNav1Hundredths(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DecreaseNav1Hundredths(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI TurnNav1HundredthsKnob(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI IncreaseNav1Course(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DecreaseNav1Course(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI TurnNav1CourseKnob(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI IncreaseNav2Megahertz(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DecreaseNav2Megahertz(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI TurnNav2MegahertzKnob(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI IncreaseNav2Hundredths(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DecreaseNav2Hundredths(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI TurnNav2HundredthsKnob(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI IncreaseNav2Course(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DecreaseNav2Course(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI TurnNav2CourseKnob(PPIXPOINT point, FLAGS32 flags);

// Alert, autoland and radio-altimeter gauges.
BOOL FSAPI PressAlertMasterSwitch(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI AcknowledgeAutolandStatus(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI HoldAutolandTest1(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI HoldAutolandTest2(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DecreaseTapeOffset(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI IncreaseTapeOffset(PPIXPOINT point, FLAGS32 flags);
// The annunciator's image (0 blank, 1..4 the autoland states, 5 and 6 the tests)
// and the radio-height tape's position (0..2750, 2750 at zero height).
double AutolandAnnunciatorImage();
double RadioHeightTapePosition(PELEMENT_HEADER element);

// Instrument source select panels.
BOOL FSAPI StepCaptainSourceSelectorDown(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepCaptainSourceSelectorUp(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepFirstOfficerSourceSelectorDown(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepFirstOfficerSourceSelectorUp(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetCaptainSourceSwitch1(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetCaptainSourceSwitch2(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetCaptainSourceSwitch3(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetCaptainSourceSwitch4(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetFirstOfficerSourceSwitch1(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetFirstOfficerSourceSwitch2(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetFirstOfficerSourceSwitch3(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetFirstOfficerSourceSwitch4(PPIXPOINT point, FLAGS32 flags);

// Gear, flap, brake and lever gauges (the gear-panel switches the pedestal
// shares are in panels/pedestal/pedestal_switches.h).
BOOL FSAPI MoveGearLeverUp(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI MoveGearLeverDown(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressAlternateGearExtend(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepAlternateFlapsSelectorDown(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepAlternateFlapsSelectorUp(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetLeftAlternateFlapsSwitch(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightAlternateFlapsSwitch(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepAutobrakeSelectorDown(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepAutobrakeSelectorUp(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleReserveBrakes(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI RefreshAllPanels(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SendPanelEvent61(PPIXPOINT point, FLAGS32 flags);
// The flap disagreement lights: 0 lit, -1 dark.
double LeadingEdgeDisagreementLight();
double TrailingEdgeDisagreementLight();

// The element of a gauge whose picture is resource `id`, updated now: its value
// (-1 hidden), for tests and scripts.
double CockpitElementValue(PGAUGEHDR gauge, uint32_t id, int nth = 0);

void ResetCockpitGaugeState();
void ResetNavPanelState();
void ResetAlertGaugeState();
