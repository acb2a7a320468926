// The gear-panel switches the pedestal shares with the AFDS module's gauges and
// its command dispatcher: alternate gear, the ground-proximity overrides, the
// fuel control switches and the stabilizer trim cut-outs. A click toggles; with
// mouse flags 0 (the command path) the posted value sets the switch. With them
// go the decision height steps of the MCP (decision_height.cpp).
#pragma once

#include "panel/gauges.h"

// Key events of the alternate gear switch.
inline constexpr ID32 kEventGearDown = 0x10220;
inline constexpr ID32 kEventGearSet = 0x100A4;
inline constexpr UINT32 kGearSetDown = 16383;

BOOL FSAPI SetAlternateGear(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetGpwsFlapOverride(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetGpwsGearOverride(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetLeftFuelControl(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightFuelControl(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetLeftStabTrimCutout(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightStabTrimCutout(PPIXPOINT point, FLAGS32 flags);

// The decision height by 1 ft, or by 10 when the step before in the same
// direction came less than 3 ticks ago; only on the battery bus.
BOOL FSAPI DecreaseDecisionHeight(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI IncreaseDecisionHeight(PPIXPOINT point, FLAGS32 flags);
void ResetDecisionHeightSteps();
