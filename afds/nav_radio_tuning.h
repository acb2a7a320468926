// The tuning mode of the two NAV receivers (1 automatic from the FMC, 2 manual,
// 3 failed) and, in automatic mode, the FMC's frequencies copied into the
// RadioAudioRecord; and the two tuning switches (AUTO/MAN) of the NAV panels.
#pragma once

#include "panel/gauges.h"

void UpdateNavRadioTuning();

BOOL FSAPI SetNav1Tuning(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI SetNav2Tuning(PPIXPOINT point, FLAGS32 flags);

void ResetNavRadioTuningState();
