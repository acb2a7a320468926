// The gear-panel switches the pedestal shares with the AFDS module's gauges and
// its command dispatcher: alternate gear, the ground-proximity overrides, the
// fuel control switches and the stabilizer trim cut-outs. A click toggles; with
// mouse flags 0 (the command path) the posted value sets the switch.
#pragma once

#include "panel/gauges.h"

// Key events of the alternate gear switch.
inline constexpr ID32 kEventGearDown = 0x10220;
inline constexpr ID32 kEventGearSet = 0x100A4;
inline constexpr UINT32 kGearSetDown = 16383;
inline constexpr int32_t kGearLeverDown = 100;

BOOL FSAPI SetAlternateGear(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetGpwsFlapOverride(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetGpwsGearOverride(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetLeftFuelControl(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightFuelControl(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetLeftStabTrimCutout(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetRightStabTrimCutout(PPIXPOINT point, FLAGS32 flags);
