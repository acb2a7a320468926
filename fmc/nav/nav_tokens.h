// The simulator variables the navigation functions read, by token number, and the
// one routine that reads them (through the module's panel functions).
#pragma once

#include <cstdint>

enum NavToken : uint32_t {
    TOKEN_ADF_FREQUENCY = 0x10,       // BCD, kHz
    TOKEN_ADF_EXTENSION = 0x12,       // tenths; from 256 on with the thousands
    TOKEN_ON_GROUND = 0x3c,           // 1.0 on the ground
    TOKEN_MAGNETIC_HEADING = 0x51,    // degrees
    TOKEN_MAGNETIC_VARIATION = 0x52,  // degrees, east positive
    TOKEN_ALTITUDE_METRES = 0x49,     // metres
    TOKEN_TRUE_HEADING = 0x56,        // degrees
    TOKEN_WIND_EAST = 0x159,          // air motion, east component
    TOKEN_WIND_NORTH = 0x15b,         // air motion, north component
};

double ReadNavToken(NavToken token);
