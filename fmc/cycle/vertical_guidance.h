// The vertical half of each navigation cycle run (RunVerticalGuidance, declared
// with the cycle's steps in nav_cycle_run.h): the ECON speeds, the VNAV phase in
// the FmcStateRecord and the vertical fields of the NavGuidanceBlock, then the
// schedule of the prediction pass.
#pragma once

#include <cstdint>

struct VerticalGuidanceState {
    int32_t resetMessageShown;   // RESET MCP ALT raised before this top of descent
};

extern VerticalGuidanceState verticalGuidance;

void InitVerticalGuidance();
