// The module frame of BQ52FMC: the DLL entry that binds the hub, the FMS and XNAV
// carrier gauges, the start-up that loads the navigation data, the procedures
// module and the saved state and publishes the FMC's records in the hub's slots,
// the three timers, and the shut-down.
#pragma once

#include <cstdint>

#include "gaugekit/records/system_hub_table.h"
#include "panel/gauges.h"

inline constexpr char kModelText[] = "Q52-300";
// Timer periods of the FMS cycle, the page cycle and the navigation cycle.
inline constexpr UINT kFmsCycleMs = 100;
inline constexpr UINT kPageCycleMs = 100;
inline constexpr UINT kNavigationCycleMs = 1000;
// The simulator variable read when the timers start (outside air temperature).
inline constexpr GAUGE_TOKEN kStartupTemperatureToken = 0x155;

// The hub's table as bound at load; entry 27 is read from it where needed.
extern SystemHubTable fmcHubTable;
extern HINSTANCE fmcInstance;
// 1 between FMS's connect and disconnect: the CDU draws and the Keyboard gauge
// works only while it is set.
extern int32_t fmcModuleConnected;
// Cleared by every state load, so that the next FMS cycle hands the loaded leg
// to the navigation cycle.
extern int32_t legCopyRestored;
extern DWORD timersStartTick;
extern UINT_PTR fmsCycleTimer;
extern UINT_PTR pageCycleTimer;
extern UINT_PTR navigationTimer;
extern HHOOK cduKeyboardHookHandle;
// The address of the CockpitStateRecord's EFIS mode word, kept when the timers start.
extern int32_t* efisModeWord;

BOOL WINAPI FmcDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
void FSAPI FmsGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR extra);
void FSAPI XnavGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR extra);
void CALLBACK CduPageTick(HWND window, UINT message, UINT_PTR id, DWORD time);
// What the page shown draws from, brought up to date just before each draw
// (FIX INFO's crossings and distances); the page cycle runs it, tests too.
void KeepShownPageCurrent();

void StartFmcModule();
void StartFmcTimers();
void StopFmcModule();

// Points the FmcStateRecord at the navigation-radio record and the navigation
// cycle's record again (at start-up and after every state load).
void SetStateRecordPointers();

// Back to the state at load (tests).
void InitFmcModule();
