// The FMS cycle: the FMC's main 100 ms timer procedure. It serves the saved-flight
// save and load requests, decides power, reads the simulator's variables, keeps
// position, time, fuel and IRS state, runs the upkeep steps of the navigation
// and route sides in their fixed order with the key dispatcher between them,
// lights EXEC, resets the FMC after 30 s without power or 30 s after the engines
// stopped on the ground, and keeps the alternates fresh.
#pragma once

#include <cstdint>

#include "fmc/cycle/fms_tokens.h"
#include "panel/gauges.h"

// The panel window of the CDU: keyboard entry stops while it is not shown.
inline constexpr UINT32 kCduPanelWindowIdent = 51;
// Every 52nd cycle (5.2 s) the MCP altitude is compared with the one last seen.
inline constexpr int32_t kMcpWatchCycles = 52;
inline constexpr DWORD kPowerLossResetMs = 29999;
inline constexpr DWORD kAfterFlightResetMs = 30000;
inline constexpr DWORD kAlternatesRefreshMs = 10000;
// The entered IRS heading is dropped two seconds (of simulator time) after entry.
inline constexpr double kIrsHeadingHoldHours = 2.0 / 3600.0;

void CALLBACK FmsCycle(HWND window, UINT message, UINT_PTR id, DWORD time);
// One cycle, as the timer runs it.
void RunFmsCycle();

// The module words only the cycle uses, as at load (tests).
void InitFmsCycle();
