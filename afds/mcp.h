// The mode control panel's handlers. One function per switch, button and knob, in
// the mouse-function form: the MCP gauge's rectangles call them with a point and
// the click's flags, the command dispatcher with (NULL, 0) after the hub posted a
// command, and the assignment polling of the AFDS update with (NULL, 0).
#pragma once

#include <cstdint>

#include "panel/gauges.h"
#include "panels/pedestal/pedestal_switches.h"   // the decision height steps the pedestal shares

// The flags value with which the APP button engages the CMD channels without a click.
inline constexpr FLAGS32 kSilentEngageFlags = 99999;

BOOL FSAPI OperateDisconnectBar(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI EngageAutopilotLeft(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI EngageAutopilotCenter(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI EngageAutopilotRight(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetCaptainFlightDirector(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetFirstOfficerFlightDirector(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetAutothrottleArm(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI HandleAutothrottleJoystickButton(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleIasMach(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI ToggleSpeedIntervention(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressN1Mode(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressSpeedMode(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressAltitudeHold(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressHeadingHold(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressHeadingSelect(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressLnav(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressVnav(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressFlightLevelChange(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressBackCourse(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressLocalizer(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressApproach(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressVerticalSpeed(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI PressGoAround(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI IncreaseSelectedSpeed(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DecreaseSelectedSpeed(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI IncreaseSelectedHeading(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DecreaseSelectedHeading(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI IncreaseSelectedAltitude(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DecreaseSelectedAltitude(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI IncreaseVerticalSpeed(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DecreaseVerticalSpeed(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI IncreaseBankLimit(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DecreaseBankLimit(PPIXPOINT point, FLAGS32 flags);

// Window conversions through the thrust module's indicated airspeed of the present
// Mach; -1.0 when a divisor is zero (at rest, or no air data), and callers then
// leave the window as it is.
double IasFromMach(double machX1000);
double MachFromIas(double iasKt);

// The automatic IAS/Mach changeover, run by the Mach-point element: it changes
// over when the IAS of Mach 0.80 crosses 300 kt between two calls.
void RunSpeedChangeover();

void ResetMcpState();
