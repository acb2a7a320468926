// The yaw damper INOP lights, the main door opened by itself some frames after
// an arrival (an option), and the cabin's three timed events: the door-open
// announcement at the gate, the call when the aircraft moves or an engine runs
// with the door open, and the door-closed announcement.
#pragma once

void UpdateYawDampers();
void ResetYawDamperState();
