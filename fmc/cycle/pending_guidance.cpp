// The parts of the navigation cycle that are not built yet, empty in their
// place so that the cycle runs them in its order from the start: the holding
// patterns (entry, pattern, steering). Each definition leaves this file when its
// part is built.
#include "fmc/cycle/nav_cycle_run.h"

void FlyHoldLeg(NavCycleRun&) {}
void SetUpHoldEntry(NavCycleRun&, RouteLeg*) {}
void SteerHoldLeg(NavCycleRun&) {}
