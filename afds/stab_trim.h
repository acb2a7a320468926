// Stabilizer trim power and movement: whether the autopilot may drive the trim,
// the published trim position, the trim freeze while the trim has no power, and
// the alternate trim command (pedestal lever and the two manual trim keys).
#pragma once

void UpdateStabilizerTrim();
void ResetStabilizerTrimState();
