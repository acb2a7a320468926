// The simulator tokens the IRS panel reads, and the conversions of its position
// tokens into degrees.
#pragma once

#include "gaugekit/units.h"
#include "panel/gauges.h"

enum IrsToken : GAUGE_TOKEN {
    TOKEN_IRS_LATITUDE = 0x47,
    TOKEN_IRS_LONGITUDE = 0x48,
    TOKEN_IRS_MACH = 0x40,                 // Mach x 20480
    TOKEN_IRS_MAGNETIC_HEADING = 0x51,     // the M heading and the base of a heading entry
    TOKEN_IRS_TRUE_HEADING = 0x56,         // the T heading
    TOKEN_IRS_WIND_SPEED = 0x157,          // knots
    TOKEN_IRS_WIND_DIRECTION = 0x158,      // degrees, from
    TOKEN_IRS_TEMPERATURE = 0x15E,         // degrees C / 256, the true airspeed's input
};

// Latitude token x 90 / 10001750 gives degrees; longitude token x 360 / 2^48.
inline constexpr double kLatitudeTokenDegrees = 9.998250306196415e-08 * 90.0;
inline constexpr double kLongitudeTokenDegrees = 3.552713687770241e-15 * 360.0;

double ReadIrsToken(GAUGE_TOKEN token);
