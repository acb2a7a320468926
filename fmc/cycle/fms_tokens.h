// The simulator variables the FMS cycle reads once a powered cycle, for itself,
// its upkeep steps and the pages that show them (the static air temperature, the
// ground flag): every reader of a cycle sees the same values.
#pragma once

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

// Reads every token of the list (nothing without the simulator's panel calls).
void ReadFmsTokens();
// The value of a token as this cycle read it (0 for a token not in the list).
double FmsTokenValue(GAUGE_TOKEN token);
// The values as at load (tests).
void InitFmsTokens();
