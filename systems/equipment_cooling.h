// Equipment cooling: the cooling valve by its selector (AUTO, STBY, OVRD), the
// VALVE and NO COOLING lights, the smoke failure that clears in override, the
// cooling fan's sound ("EQUIP_COOLING") and the ground crew's horn
// ("GROUNDHORN") while the equipment goes without cooling on the ground. Runs in
// the pressurization's frame, after the cabin: it reads this frame's
// differential, and the pack inflow reads its valve in the next.
#pragma once

void UpdateEquipmentCooling();
void ResetEquipmentCoolingState();
