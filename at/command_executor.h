// The thrust module's share of the external commands and of the key and
// joystick assignments, run once per 100-ms pass after the clocks and before the
// lights: the pending command of the HubMainRecord when it is one of this
// module's codes (32..89, 95..99, 176..193, 501; 90..94 are the AFDS module's),
// the panel-state snapshot for outside readers when the hub offers one, and the
// 25 assignment words this module owns.
#pragma once

// The three steps, in this order.
void ExecuteCommandsAndAssignments();
// Code 501: V2 into the MCP speed on the ground and the five reference speeds,
// from the FMC's gross weight and takeoff flaps.
void ComputeReferenceSpeeds();
