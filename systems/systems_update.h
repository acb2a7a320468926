// The systems update, run by the AFDS frame after the AFDS update on every frame:
// it refreshes the simulator variables the systems read, keeps the simulator's
// battery switch with the battery bus, runs the hub's hold period, raises the
// altitude-deviation alert and the disconnect warnings, sets the probe heat
// flags, runs the system functions in their fixed order, chimes on a passenger
// sign change and polls the systems' key assignments.
#pragma once

// fsuipcLinkOpen: the module's FSUIPC link is open, so the fuel system may move fuel.
void SystemsUpdate(bool fsuipcLinkOpen);
// The master warning/caution switch (its key, its command): the tones silenced,
// the disconnect warnings cleared; after a long hold the maintenance pages toggle.
void PressAlertMasterSwitch();
// Every systems unit back to its state at load (tests call it between cases).
void ResetSystemsModule();
