// Engine start, ignition and anti-ice: from the start and ignition selectors it
// powers the igniters and moves the start valves on the duct pressure, springs a
// start selector back to AUTO once its engine runs, marks the starts in progress
// for the load shedding, and opens the wing and engine anti-ice valves with their
// VALVE lights. The duct pressures are the pneumatics' of the previous frame.
#pragma once

void UpdateEngineStartAndAntiIce();
void ResetEngineStartState();
