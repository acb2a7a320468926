// The simulator tokens and key events of the audio system, the failures, the
// crew and the ground crew, beyond those of systems_common.h.
#pragma once

#include "systems/systems_common.h"

enum CrewToken : GAUGE_TOKEN {
    TOKEN_NAV1_FREQUENCY_BCD = 0x1B,      // 16-bit BCD, 0x1050 = 110.50
    TOKEN_ILS_IDENT_AUDIO = 0x36D,        // the simulator's ident audio states, toggled by 0x10132 / 0x10133
    TOKEN_VOR_IDENT_AUDIO = 0x36E,
};

enum CrewKeyEvent : ID32 {
    EVENT_NAV1_FREQUENCY_SET = 0x100AD,   // value: BCD
    EVENT_ILS_IDENT_TOGGLE = 0x10132,
    EVENT_VOR_IDENT_TOGGLE = 0x10133,
    EVENT_TIRE_PUSH_LEFT_SIDE = 0x100B8,  // the blown tire's pull, each frame
    EVENT_TIRE_PUSH_RIGHT_SIDE = 0x100B9,
    EVENT_GEAR_UP = 0x1021F,
    EVENT_ALTIMETER_STANDARD = 0x10102,
    EVENT_TOGGLE_PUSHBACK = 0x103B3,      // value 1 pushes straight back, 0 stops
    EVENT_TUG_SPEED = 0x103C3,            // value: the tug's speed
};
