// The simulator variables and key events the AFDS logic uses, by their numbers,
// and the one way it reads them: a fresh lookup on every read, so no routine ever
// works from a value another routine read earlier.
#pragma once

#include <cstdint>

#include "gaugekit/panel_calls.h"

enum AfdsToken : GAUGE_TOKEN {
    TOKEN_TICK = 0x01,                    // 18 Hz tick counter, 16-bit wrap
    TOKEN_CLOCK_SECOND = 0x05,
    TOKEN_CLOCK_HOUR = 0x06,
    TOKEN_CLOCK_MINUTE = 0x07,
    TOKEN_CLOCK_DAY = 0x08,
    TOKEN_LOCALIZER_COURSE = 0x2D,        // degrees
    TOKEN_NAV_SIGNAL_FLAGS = 0x2E,        // receiver flag byte, see NavSignalState
    TOKEN_ON_GROUND = 0x3C,
    TOKEN_IAS_KT = 0x3D,
    TOKEN_MACH_X20480 = 0x40,
    TOKEN_VERTICAL_SPEED_RAW = 0x41,      // x 0.7689 = ft/min
    TOKEN_WARNING_TONE_TRIGGER = 0x43,
    TOKEN_LATITUDE_RAW = 0x47,
    TOKEN_LONGITUDE_RAW = 0x48,
    TOKEN_ALTITUDE_M = 0x49,
    TOKEN_ALTITUDE_FT = 0x4A,
    TOKEN_PITCH_DEG = 0x4D,               // nose up negative
    TOKEN_BANK_DEG = 0x4F,                // 0..360, left wing down positive
    TOKEN_MAGNETIC_HEADING = 0x51,
    TOKEN_TRUE_HEADING = 0x56,
    TOKEN_SIM_STATE_TRIGGER_A = 0x67,
    TOKEN_AIRBORNE_STATE = 0x6C,
    TOKEN_AP_ALTITUDE_REFERENCE = 0x6D,   // the simulator's own autopilot references
    TOKEN_AP_VS_REFERENCE = 0x78,
    TOKEN_SIM_STATE_TRIGGER_C = 0x7B,
    TOKEN_LEFT_THROTTLE = 0x80,
    TOKEN_RIGHT_THROTTLE = 0xA3,
    TOKEN_BRAKE_APPLICATION = 0x142,
    TOKEN_PARKING_BRAKE = 0x143,
    TOKEN_SPOILERS_ARMED = 0x144,
    TOKEN_SPOILER_HANDLE = 0x145,
    TOKEN_GO_AROUND_CONDITION = 0x149,
    TOKEN_EXTENSION_FLAG = 0x14D,         // nonzero on the ground; compared with 16000 in the air
    TOKEN_ALTITUDE_UNITS = 0x14F,         // 2 = metric
    TOKEN_SIM_RATE = 0x150,
    TOKEN_WIND_SPEED_KT = 0x157,
    TOKEN_WIND_DIRECTION = 0x158,
    TOKEN_OAT_FOR_TAS = 0x15E,            // degrees C / 256, the TAS formula's temperature
    TOKEN_GROUND_SPEED_FPS = 0x227,
    TOKEN_RADIO_HEIGHT_M = 0x266,
    TOKEN_SIM_AUTOBRAKE = 0x2E7,
    TOKEN_ELEVATOR_TRIM_RAD = 0x30F,      // x 76941.36 = trim event units
    TOKEN_AILERON_TRIM = 0x310,           // x 54613 = aileron event units
    TOKEN_RUDDER = 0x312,
    TOKEN_SIM_STATE_TRIGGER_B = 0x318,
    TOKEN_SIM_FD_PITCH = 0x319,
    TOKEN_LOCALIZER_DEVIATION = 0x33A,    // 0 = no signal
    TOKEN_SIM_STATE_TRIGGER_D = 0x350,
    TOKEN_GLIDESLOPE_DEVIATION = 0x352,
};

enum AfdsKeyEvent : ID32 {
    EVENT_AILERON_SET = 0x100E3,
    EVENT_RUDDER_SET = 0x100E4,
    EVENT_ELEVATOR_TRIM_SET = 0x100E6,    // value: minus the target trim
    EVENT_STAB_TRIM_SET = 0x100AA,        // value: plus the trim
    EVENT_SPOILERS = 0x100FA,
    EVENT_SIM_STATE_A = 0x100FF,
    EVENT_ENGINE_STATE_AIR_1 = 0x10110,
    EVENT_ENGINE_STATE_GROUND_1 = 0x10118,
    EVENT_SIM_STATE_C = 0x10144,
    EVENT_TOGA = 0x10145,
    EVENT_PANEL_INIT_1 = 0x10172,         // 0x10172 .. 0x10175, sent at install
    EVENT_SHUTDOWN = 0x101A4,
    EVENT_AP_VS_REFERENCE = 0x101F4,
    EVENT_HEADING_BUG = 0x101FA,
    EVENT_ENGINE_STATE_AIR_2 = 0x10234,
    EVENT_ENGINE_STATE_GROUND_2 = 0x10235,
    EVENT_AP_ALTITUDE_REFERENCE = 0x1024C,
    EVENT_SIM_STATE_B = 0x102F0,
    EVENT_AUTOBRAKE_UP = 0x102FA,
    EVENT_AUTOBRAKE_DOWN = 0x102FB,
    EVENT_BRAKE_SOURCE_TOGGLE = 0x10306,
    EVENT_SIM_STATE_D = 0x10347,
};

// The value of a token variable, looked up now.
inline double SimToken(GAUGE_TOKEN id) {
    MODULE_VAR var = {};
    var.id = id;
    return ReadToken(&var);
}

inline void SendEvent(ID32 id, int32_t value) { trigger_key_event(id, static_cast<UINT32>(value)); }
