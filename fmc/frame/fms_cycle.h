// The FMS cycle: the FMC's main 100 ms timer procedure. It serves the saved-flight
// save and load requests, decides power, reads the simulator's variables, keeps
// position, time, fuel and IRS state, runs the upkeep steps of the navigation
// and route sides in their fixed order with the key dispatcher between them,
// lights EXEC, resets the FMC after 30 s without power or 30 s after the engines
// stopped on the ground, and keeps the alternates fresh.
#pragma once

#include <cstdint>

#include "panel/gauges.h"

// Simulator token variables with a use of their own in the cycle.
enum FmsToken : GAUGE_TOKEN {
    TOKEN_ZULU_SECOND = 0x05,
    TOKEN_ZULU_HOUR = 0x06,
    TOKEN_ZULU_MINUTE = 0x07,
    TOKEN_ZULU_DAY_OF_YEAR = 0x08,
    TOKEN_FMS_ON_GROUND = 0x3c,
    TOKEN_LATITUDE = 0x47,             // latitude x 111130.40236
    TOKEN_LONGITUDE = 0x48,            // longitude x 781874922259.2, 0..360
    TOKEN_ALTITUDE_4A = 0x4a,
    TOKEN_HEADING = 0x51,
    TOKEN_VARIATION = 0x52,
    TOKEN_LEFT_ENGINE_RUNNING = 0x83,
    TOKEN_RIGHT_ENGINE_RUNNING = 0xa6,
    TOKEN_TANK_12F_GALLONS = 0x12f,
    TOKEN_TANK_130_GALLONS = 0x130,
    TOKEN_TANK_131_GALLONS = 0x131,
    TOKEN_FUEL_LB_PER_GALLON = 0x132,
    TOKEN_WEIGHT_UNIT = 0x14f,
    TOKEN_FUEL_196 = 0x196,
    TOKEN_FUEL_1BD = 0x1bd,
    TOKEN_FUEL_27E = 0x27e,
    TOKEN_FUEL_291 = 0x291,
};

// The simulator's position units: latitude and longitude token divisors.
inline constexpr double kLatitudeTokenPerDegree = 111130.40236;
inline constexpr double kLongitudeTokenPerDegree = 781874922259.2;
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

// The value of a token as this cycle read it (0 for a token not in the list).
double FmsTokenValue(GAUGE_TOKEN token);

// The module words only the cycle uses, as at load (tests).
void InitFmsCycle();
