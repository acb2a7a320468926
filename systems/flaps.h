// The flaps: the cockpit lever kept in step with the simulator's handle, the load
// relief that takes flaps 25 and 30 back to 20 above their speeds and returns
// them below, whether the flaps can move (told to the simulator), the flap
// positions for the hydraulics record, and the lever's sounds.
#pragma once

void UpdateFlaps();
void ResetFlapsState();
