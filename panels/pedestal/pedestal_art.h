// The pedestal's picture ids: one bitmap resource per element (image index i of
// an icon is resource id + i), each gauge's in its range: Fire 2000-2999, Test
// 3000-3999, AltGear 4000-4999, ControlValves 7000-7999.
#pragma once

#include <cstdint>

enum FireArtId : uint32_t {
    BMP_FIRE_PLATE = 2000,
    BMP_FIRE_LEGENDS,
    BMP_LEFT_OVHT, BMP_RIGHT_OVHT, BMP_ENG_BTL1_DISCH, BMP_ENG_BTL2_DISCH, BMP_APU_BTL_DISCH,
    BMP_CARGO_FWD_FIRE, BMP_CARGO_AFT_FIRE, BMP_ARM_FWD, BMP_ARM_AFT, BMP_CARGO_DISCH,
    BMP_LEFT_HANDLE = 2020,          // 4 pictures each: stowed, pulled, bottle 1, bottle 2
    BMP_LEFT_HANDLE_LIT = 2030,
    BMP_RIGHT_HANDLE = 2040,
    BMP_RIGHT_HANDLE_LIT = 2050,
    BMP_APU_HANDLE = 2060,           // 8: the four positions, then lit
};

enum SmallGaugeArtId : uint32_t {
    BMP_TEST_PLATE = 3000,
    BMP_TEST_LEGENDS,
    BMP_ALTGEAR_PLATE = 4000,
    BMP_ALTGEAR_LEGENDS, BMP_ALTGEAR_SWITCH, BMP_FLAP_OVRD, BMP_GEAR_OVRD,
    BMP_VALVES_PLATE = 7000,
    BMP_VALVES_LEGENDS,
    BMP_L_TAIL, BMP_L_WING, BMP_C_TAIL, BMP_C_WING, BMP_R_TAIL, BMP_R_WING,
    BMP_L_TAIL_OFF, BMP_L_WING_OFF, BMP_C_TAIL_OFF, BMP_C_WING_OFF, BMP_R_TAIL_OFF, BMP_R_WING_OFF,
};
