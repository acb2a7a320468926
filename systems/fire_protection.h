// Fire protection: discharges the engine, APU and cargo bottles when the handles
// and the cargo switch call for them and puts out the fire they were fired at,
// develops overheats and fires from the engine values when engine damage is on,
// sends the cabin crew's fire call and sets the fire lights.
#pragma once

void UpdateFireProtection();
void ResetFireProtectionState();
