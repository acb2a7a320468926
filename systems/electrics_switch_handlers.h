// Switch handlers of the overhead's electrics panel and the gear gauges that the
// systems update calls for their key assignments, in the mouse-handler form (a
// click: no point, the left-click flag). The APU selector and the drive
// disconnects are the electrics panel's own; SetAlternateGear does nothing until
// the gear gauges come.
#pragma once

#include "panel/gauges.h"

BOOL FSAPI StepApuSelectorDown(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepApuSelectorUp(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DisconnectLeftDrive(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DisconnectRightDrive(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetAlternateGear(PPIXPOINT point, FLAGS32 flags);
