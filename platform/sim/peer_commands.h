// The simulator's side for programs that run beside it: FSUIPC's inter-process
// server on the simulator's socket, with the offset image mirrored from the
// simulator's state every frame, and the hub's end of the ZOMA aircraft library.
// `serve ["PATH"]` opens the socket (by default where the programs look for it,
// platform/fsuipc/fsuipc_ipc.h); `run realtime S s` runs frames paced to the
// wall clock while the outside programs talk to the simulator; batch runs serve
// nothing and stay as fast as they are.
#pragma once

#include "sim/scenario_runner.h"

namespace sim {

ScenarioRunner::ExtensionCommandSet PeerCommandSet();
// `fsuipc 0xOFFSET:TYPE`: a value of the offset image (TYPE u8 i8 u16 i16 u32 i32 f64).
ScenarioRunner::ValueSource FsuipcValueSource();

}  // namespace sim
