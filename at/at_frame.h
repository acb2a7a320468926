// The frame of BQ52at: the gauge callback of its one gauge `AT` and the outline
// of its three timer cycles. All of the module's work runs on the timers, which
// the connect-to-window service starts and the disconnect service stops:
//
//   200 ms  ThrustManagementCycle  ratings, N1 limits, autothrottle
//   100 ms  AtMainCycle            clocks, commands and keys, lights, air data, DME ranges, engines
//   500 ms  WarningCycle           nearby stations, TCAS, transponder, ground proximity, sounds
//
// They run one after another on the simulator's thread, never at once.
#pragma once

#include <cstdint>

#include "gaugekit/records/descent_path_table.h"
#include "gaugekit/records/hub_main_record.h"
#include "gaugekit/records/system_hub_table.h"
#include "panel/gauges.h"
#include "win32/win32.h"

// The hub entries the module keeps: 0..16, 19 and 27.
inline constexpr uint32_t kAtKeptHubEntries = 0x1FFFFu | (1u << 19) | (1u << 27);

inline constexpr const char kClickModuleFormat[] = "%s\\gauges\\ZOMA\\BQ52at.gau";

// Cycle periods, ms.
inline constexpr UINT kThrustCyclePeriodMs = 200;
inline constexpr UINT kMainCyclePeriodMs = 100;
inline constexpr UINT kWarningCyclePeriodMs = 500;

// Published at connect: the thrust-management start values.
inline constexpr int32_t kLiftOffTickAtConnect = -1200;

struct AtFrameState {
    SystemHubTable hubTable;
    HubSoundServiceFn hubSoundService;
    UINT_PTR soundModuleHandle;   // from pre-install, for the aural sounds
    HMODULE clickModuleHandle;
    UINT_PTR thrustTimer;
    UINT_PTR mainTimer;
    UINT_PTR warningTimer;
    // FSUIPC link: open flag, last result, exchange buffer.
    int32_t fsuipcOpen;
    DWORD fsuipcResult;
    BYTE fsuipcBuffer[1024];
    // This 100-ms cycle's snapshot of the start selectors and engine state words.
    int32_t startSelector[2];
    int32_t engineStateWord[2];
    // The warning cycle's first run, its nearby-station and TCAS step counters.
    int32_t warningFirstRun;
    int32_t nearbySearchCounter;
    int32_t tcasStepCounter;
};
extern AtFrameState atFrame;
// ElectricalSystemRecord +0x2c as the 100-ms cycle (or post-install) last copied it.
extern int32_t busPowerCopy;
// 11048 bytes the FMC fills with its descent path; this module never reads them.
extern DescentPathTable fmcWorkArea;

void FSAPI AtGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, UINT_PTR extra);
void CALLBACK AtMainCycle(HWND window, UINT message, UINT_PTR timerId, DWORD time);
void CALLBACK WarningCycle(HWND window, UINT message, UINT_PTR timerId, DWORD time);

// The integer value of a calculator expression; 0 when it does not compile.
int32_t EvaluateCalculatorInt(const char* expression);
// Counts the FSUIPC byte 0x7B90 up by one (255 wraps to 0) while the link is open.
void IncrementFsuipcSharedCounter();

// Every global of the module back to its value at load (tests call it).
void ResetAtModule();
