// The captain's EFIS selections, the lower EICAS page, the decision height and the
// display brightness in the CockpitStateRecord, stepped by assigned keys (through
// the systems update) and by the command dispatcher. Each handler has its own
// repeat gate: a step within 2 ticks of its last step does nothing.
#pragma once

#include "panel/gauges.h"

BOOL FSAPI StepHsiRangeDown(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepHsiRangeUp(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepHsiModeDown(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepHsiModeUp(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepDecisionHeightDown(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI StepDecisionHeightUp(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI IncreaseCrtBrightness(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI DecreaseCrtBrightness(PPIXPOINT point, FLAGS32 flags);
// Flags 0 (the command path) sets the page pair from the posted command value
// (0, 1 or 2); a click steps the three-way cycle.
BOOL FSAPI StepLowerEicasMode(PPIXPOINT point, FLAGS32 flags);

void ResetEfisCommandState();
