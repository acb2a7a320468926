// The three inertial reference units: their mode state machines (off, align,
// NAV, ATT, realign, shutdown, faults), alignment timing, position drift, the
// IRU lights and the IRS-on-battery ground horn. Reads the mode selectors and
// entries of the OverheadRecord (overhead panel, IRS keypad) and writes the unit
// states, outputs and lights there; the drift rates go to the AfdsRecord.
#pragma once

void UpdateInertialReferenceSystem();
void ResetInertialReferenceState();
