// The simulator token variables of the thrust module. The module keeps one
// MODULE_VAR per token id for its whole life; a cycle refreshes the tokens it
// needs with lookup_var right before it reads them, and a later cycle may read a
// value that an earlier one refreshed (the 200-ms cycle reads gear and angle of
// attack as the 100-ms cycle left them).
#pragma once

#include <cstdint>

#include "panel/gauges.h"

// Token ids by their role; every other token is used by its number.
enum AtToken : GAUGE_TOKEN {
    TOKEN_TICK18 = 1,
    TOKEN_GLIDESLOPE_DEVIATION = 41,
    TOKEN_ON_GROUND = 60,            // exactly 1.0 on the ground
    TOKEN_MACH_X20480 = 64,
    TOKEN_VERTICAL_SPEED = 65,       // ft/min / 0.7689
    TOKEN_RAW_LATITUDE = 71,         // PLANE_LATITUDE
    TOKEN_RAW_LONGITUDE = 72,        // PLANE_LONGITUDE
    TOKEN_TRUE_ALTITUDE_M = 73,
    TOKEN_ALTITUDE_FT = 74,
    TOKEN_ALTIMETER_SETTING_INHG = 76,
    TOKEN_BANK_DEG = 79,             // 0..360
    TOKEN_MAGNETIC_VARIATION = 82,   // degrees
    TOKEN_TRUE_HEADING = 86,         // degrees
    TOKEN_LEFT_COMBUSTION = 131,
    TOKEN_RIGHT_COMBUSTION = 166,
    TOKEN_FUEL_TANK_1_GAL = 303,
    TOKEN_FUEL_TANK_2_GAL = 304,
    TOKEN_FUEL_TANK_3_GAL = 305,
    TOKEN_SPOILERS = 326,            // 0..16383
    TOKEN_FLAPS = 329,               // 0..16383
    TOKEN_GEAR = 333,                // 0..16383
    TOKEN_OAT_DEG_C = 341,
    TOKEN_PRESSURE_RATIO_X16384 = 348,
    TOKEN_ENGINE_MODEL_TEMP = 350,   // degrees C / 256
    TOKEN_LEFT_THROTTLE_LEVER = 558, // fraction of full travel
    TOKEN_LEFT_ENGINE_FUEL = 560,    // not 0 while the simulator feeds the engine
    TOKEN_RIGHT_THROTTLE_LEVER = 568,
    TOKEN_RIGHT_ENGINE_FUEL = 570,
    TOKEN_HEIGHT_ABOVE_GROUND_M = 614,
    TOKEN_LEFT_N1 = 624,
    TOKEN_LEFT_N2 = 625,
    TOKEN_LEFT_THRUST = 633,
    TOKEN_RIGHT_N1 = 643,
    TOKEN_RIGHT_N2 = 644,
    TOKEN_RIGHT_THRUST = 652,
    TOKEN_ANGLE_OF_ATTACK = 789,     // radians
    TOKEN_CG_FRACTION = 795,         // of the mean chord
};

// PLANE_LATITUDE and PLANE_LONGITUDE (tokens 71 and 72) per degree.
inline constexpr double kLatitudeUnitsPerDegree = 111130.40236;
inline constexpr double kLongitudeUnitsPerDegree = 781874922259.2;

// Ids at or above this are not kept: they read 0 and are never looked up.
inline constexpr GAUGE_TOKEN kTokenIdLimit = 800;

// lookup_var on the token, then its value.
double RefreshToken(GAUGE_TOKEN id);
// The tokens of a cycle's list, in order.
void RefreshTokens(const GAUGE_TOKEN* ids, int count);
// The value of the token's last refresh (0 before the first).
double TokenValue(GAUGE_TOKEN id);

// The 18-Hz tick as the integer the cycles keep.
int32_t TickNow();
// Ticks from start to now across the counter's wrap (gaugekit/logic's
// TicksBetween: 65535, not 65536, added to a negative difference).
int32_t TicksSince(int32_t start, int32_t now);

void ResetAtTokens();
