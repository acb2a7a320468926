// The engine indications the other modules show, written into the
// CockpitStateRecord every 100 ms from the engine value slots.
//
// The start simulation (motoring, light-off, run-down, the APU profile and the
// smoothing of a running engine) is not built yet: until it is, the shown
// values are the simulator's values as they stand, with the right engine's
// small offsets, and the raw lever, thrust and model values as the engine
// model writes them.
#pragma once

void PublishEngineIndications();
