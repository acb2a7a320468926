// What the systems functions share: the simulator tokens and key events they use
// beyond the autopilot's, the bus test, the takeoff state and the looping-sound
// helpers.
#pragma once

#include <cstdint>

#include "afds/module/sim_access.h"
#include "gaugekit/hub_records.h"

enum SystemsToken : GAUGE_TOKEN {
    TOKEN_PITOT_HEAT = 0x0D,              // the simulator's pitot heat switch
    TOKEN_FUEL_JETTISON = 0x0F,           // the simulator's jettison switch, nonzero on
    TOKEN_SIM_0A = 0x0A,                  // refreshed for the later systems
    TOKEN_STALL_WARNING = 0x44,           // warning 10
    TOKEN_SIM_72 = 0x72,
    TOKEN_SIM_8D = 0x8D,
    TOKEN_SIM_B0 = 0xB0,
    TOKEN_CENTER_TANK_LEVEL = 0x121,      // tank levels and capacities, x 2^-23 a tank
    TOKEN_CENTER_TANK_CAPACITY = 0x122,
    TOKEN_LEFT_MAIN_TANK_LEVEL = 0x123,
    TOKEN_LEFT_MAIN_TANK_CAPACITY = 0x124,
    TOKEN_LEFT_AUX_TANK_LEVEL = 0x125,
    TOKEN_LEFT_AUX_TANK_CAPACITY = 0x126,
    TOKEN_RIGHT_MAIN_TANK_LEVEL = 0x129,
    TOKEN_RIGHT_MAIN_TANK_CAPACITY = 0x12A,
    TOKEN_RIGHT_AUX_TANK_LEVEL = 0x12B,
    TOKEN_RIGHT_AUX_TANK_CAPACITY = 0x12C,
    TOKEN_FUEL_WEIGHT_PER_GALLON = 0x132,
    TOKEN_ENGINE_TANK_SELECTOR = 0x133,   // the left engine's tank code
    TOKEN_CROSSFEED = 0x134,
    TOKEN_FLAPS_HANDLE = 0x148,           // 0..16383
    TOKEN_LEFT_FLAP_POSITION = 0x149,     // the two sides' flap positions, 0 retracted
    TOKEN_RIGHT_FLAP_POSITION = 0x14A,
    TOKEN_FLAPS_POSITION_LEFT = TOKEN_RIGHT_FLAP_POSITION,   // the alerting's name for 0x14A
    TOKEN_GEAR_HANDLE = 0x14B,
    TOKEN_GEAR_POSITION_LEFT = 0x14C,     // 0..16383, 16383 down and locked
    TOKEN_GEAR_POSITION_CENTER = 0x14D,
    TOKEN_GEAR_POSITION_RIGHT = 0x14E,
    TOKEN_AMBIENT_TEMPERATURE = 0x155,    // degrees C
    TOKEN_SIM_16B = 0x16B,
    TOKEN_BATTERY_SWITCH = 0x16C,
    TOKEN_FLAPS_CAN_MOVE = 0x302,         // toggled by event 0x102F5
    TOKEN_GEAR_CAN_MOVE = 0x303,          // toggled by event 0x1033B
    TOKEN_ELEVATOR_POSITION = 0x30E,      // x 30000 = elevator position units (event 0x1009E)
    TOKEN_RUDDER_TRIM = 0x313,            // radians; x 31415.92654 = the trim actuator's units
    TOKEN_MAIN_DOOR_POSITION = 0x364,     // 0.0 closed .. 1.0 open
    TOKEN_RIGHT_ENGINE_TANK_SELECTOR = 0x38A,
};

enum SystemsKeyEvent : ID32 {
    EVENT_GEAR_DOWN = 0x10220,
    EVENT_HOLD_101A4 = EVENT_SHUTDOWN,
    EVENT_HOLD_102C2 = 0x102C2,
    EVENT_LEFT_ENGINE_OFF = 0x10187,      // sent in the hold, by the engine value
    EVENT_LEFT_ENGINE_ON = 0x10188,
    EVENT_RIGHT_ENGINE_OFF = 0x1018D,
    EVENT_RIGHT_ENGINE_ON = 0x1018E,
    EVENT_PITOT_HEAT_ON = 0x10218,
    EVENT_PITOT_HEAT_OFF = 0x10219,
    EVENT_BATTERY_SWITCH_TOGGLE = 0x102C1,
    EVENT_CROSSFEED_OPEN = 0x10423,       // both toggle token 0x134
    EVENT_CROSSFEED_CLOSE = 0x1015F,
    EVENT_LEFT_ENGINE_TANK = 0x101AA,     // value: the tank code
    EVENT_RIGHT_ENGINE_TANK = 0x103DB,
    EVENT_FLAPS_SET = 0x100A2,            // value: detent x 2730
    EVENT_FLAPS_CAN_MOVE_TOGGLE = 0x102F5,
    EVENT_GEAR_CAN_MOVE_TOGGLE = 0x1033B,
    EVENT_ELEVATOR_POSITION = 0x1009E,    // signed values, 16383 full deflection
    EVENT_AILERON_POSITION = 0x1009F,
    EVENT_RUDDER_POSITION = 0x100A0,
    EVENT_RUDDER_TRIM_LEFT = 0x102E6,     // one step each
    EVENT_RUDDER_TRIM_RIGHT = 0x102E7,
    EVENT_JETTISON_ON = 0x10201,
    EVENT_JETTISON_OFF = 0x10202,
    EVENT_TOGGLE_AIRCRAFT_EXIT = 0x10355, // followed by a SELECT: which exit
    EVENT_SELECT_1 = 0x10002,
    EVENT_SELECT_2 = 0x10003,
};

// The left-click flag that makes a switch handler toggle or step.
inline constexpr UINT32 kLeftClick = 0x20000000;

// The indicated airspeed of the thrust module's AirDataBlock; 0 kt while the
// block is not published, so that nothing keyed on speed fires.
double SystemsIndicatedAirspeedKt();

// Looping sounds of the module go through the hub's sound control (volume,
// action 1 start / 2 volume / -1 stop, level mode) and the sound player.
void StartLoopingSound(int32_t sound, int32_t hubLevelMode);
void StopLoopingSound(int32_t sound, int32_t hubLevelMode);
// A one-shot at the gauge-sound volume and the view mode.
void PlaySystemsSound(int32_t sound);
// The gauge-sound volume, 0..100 whatever the hub's preference holds.
int32_t GaugeSoundVolume();
