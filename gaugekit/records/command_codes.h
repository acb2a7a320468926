// The command codes the hub posts in HubMainRecord.commandCode, with a value in
// commandValue, on behalf of a hardware panel, a key assignment or a script.
// The AFDS module executes the codes 1 to 530 of its table, the thrust module 32
// to 99 (but 90 to 94), 176 to 193 and 501, the FMC 101 to 169 (its CDU keys); the
// module that executes a code clears it and leaves every other code alone.
#pragma once

#include <cstdint>

// Every code a module executes by name, in code order: the enum's names are
// COMMAND_<name>, the names scripts write are <name> (`command HDG_SEL`).
#define COMMAND_CODE_LIST(X) \
    /* CMD L, C, R: engage a channel */ \
    X(CMD_L, 1) \
    X(CMD_C, 2) \
    X(CMD_R, 3) \
    X(DISCONNECT_BAR, 4) \
    X(CAPTAIN_FD, 5) \
    X(AUTOTHROTTLE_ARM, 6) \
    X(IAS_MACH, 7) \
    X(SPEED_INTERVENTION, 8) \
    X(N1, 9) \
    X(SPD, 10) \
    /* the MCP's mode buttons */ \
    X(ALT_HOLD, 11) \
    X(HDG_HOLD, 12) \
    X(HDG_SEL, 13) \
    X(LNAV, 14) \
    X(VNAV, 15) \
    X(FLCH, 16) \
    X(BCRS, 17) \
    X(LOC, 18) \
    X(APP, 19) \
    X(VS, 20) \
    /* the MCP windows, set to the value (kAltitudeWindowMaxFt and the other limits) */ \
    X(ALTITUDE_WINDOW, 21) \
    X(HEADING_WINDOW, 22) \
    X(VERTICAL_SPEED_WINDOW, 23) \
    X(SPEED_WINDOW, 24) \
    X(FIRST_OFFICER_FD, 25) \
    X(NAV1_TUNING, 26) \
    X(NAV2_TUNING, 27) \
    X(NAV1_COURSE, 28) \
    X(NAV2_COURSE, 29) \
    /* in hundredths of a MHz: 11095 is 110.95 */ \
    X(NAV1_FREQUENCY, 30) \
    X(NAV2_FREQUENCY, 31) \
    /* the thrust module: light switches, set to the value */ \
    X(LIGHT_OVRD, 32) \
    X(LIGHT_NAV, 33) \
    X(LIGHT_BEACON, 34) \
    X(LIGHT_STROBE, 35) \
    X(LIGHT_WING, 36) \
    X(LIGHT_RECOG, 37) \
    X(LIGHT_PANEL, 38) \
    X(LIGHT_PEDESTAL, 39) \
    X(LIGHT_TAXI, 40) \
    X(LIGHT_TURNOFF_LEFT, 41) \
    X(LIGHT_TURNOFF_RIGHT, 42) \
    X(LIGHT_LANDING_LEFT, 43) \
    X(LIGHT_LANDING_RIGHT, 44) \
    X(LIGHT_LANDING_NOSE, 45) \
    /* the EFIS control panels: range, map toggle, mode; map options set by a nonzero value */ \
    X(CAPTAIN_EFIS_RANGE_0, 46) \
    X(CAPTAIN_EFIS_RANGE_1, 47) \
    X(CAPTAIN_EFIS_RANGE_2, 48) \
    X(CAPTAIN_EFIS_RANGE_3, 49) \
    X(CAPTAIN_EFIS_RANGE_4, 50) \
    X(CAPTAIN_EFIS_RANGE_5, 51) \
    X(CAPTAIN_EFIS_TOGGLE, 52) \
    X(CAPTAIN_EFIS_MODE_1, 53) \
    X(CAPTAIN_EFIS_MODE_2, 54) \
    X(CAPTAIN_EFIS_MODE_3, 55) \
    X(CAPTAIN_EFIS_MODE_4, 56) \
    X(CAPTAIN_EFIS_MODE_5, 57) \
    X(CAPTAIN_EFIS_MODE_6, 58) \
    X(CAPTAIN_MAP_OPTION_8, 60) \
    X(CAPTAIN_MAP_OPTION_4, 61) \
    X(CAPTAIN_MAP_OPTION_2, 62) \
    X(CAPTAIN_MAP_OPTION_1, 63) \
    X(FIRST_OFFICER_EFIS_RANGE_0, 64) \
    X(FIRST_OFFICER_EFIS_RANGE_1, 65) \
    X(FIRST_OFFICER_EFIS_RANGE_2, 66) \
    X(FIRST_OFFICER_EFIS_RANGE_3, 67) \
    X(FIRST_OFFICER_EFIS_RANGE_4, 68) \
    X(FIRST_OFFICER_EFIS_RANGE_5, 69) \
    X(FIRST_OFFICER_EFIS_TOGGLE, 70) \
    X(FIRST_OFFICER_EFIS_MODE_1, 71) \
    X(FIRST_OFFICER_EFIS_MODE_2, 72) \
    X(FIRST_OFFICER_EFIS_MODE_3, 73) \
    X(FIRST_OFFICER_EFIS_MODE_4, 74) \
    X(FIRST_OFFICER_EFIS_MODE_5, 75) \
    X(FIRST_OFFICER_EFIS_MODE_6, 76) \
    X(FIRST_OFFICER_MAP_OPTION_8, 78) \
    X(FIRST_OFFICER_MAP_OPTION_4, 79) \
    X(FIRST_OFFICER_MAP_OPTION_2, 80) \
    X(FIRST_OFFICER_MAP_OPTION_1, 81) \
    /* thrust ratings and the assumed temperature */ \
    X(THRUST_RATING_TO_GA, 82) \
    X(THRUST_RATING_CLB, 83) \
    X(THRUST_RATING_CLB_1, 84) \
    X(THRUST_RATING_CLB_2, 85) \
    X(THRUST_RATING_CON, 86) \
    X(THRUST_RATING_CRZ, 87) \
    X(ASSUMED_TEMPERATURE_UP, 88) \
    X(ASSUMED_TEMPERATURE_DOWN, 89) \
    /* crew alerting */ \
    X(ALERT_MASTER, 90) \
    X(CANCEL_MESSAGES, 91) \
    X(RECALL_MESSAGES, 92) \
    X(DECISION_HEIGHT_DOWN, 93) \
    X(DECISION_HEIGHT_UP, 94) \
    /* the RDMI needle switches and the heading reference, set to the value */ \
    X(RDMI_CAPTAIN_LEFT, 95) \
    X(RDMI_CAPTAIN_RIGHT, 96) \
    X(RDMI_FIRST_OFFICER_LEFT, 97) \
    X(RDMI_FIRST_OFFICER_RIGHT, 98) \
    X(HEADING_REFERENCE, 99) \
    /* the CDU's keys: line-select 1L..6L, 1R..6R, the function keys, the characters */ \
    X(CDU_1L, 101) \
    X(CDU_2L, 102) \
    X(CDU_3L, 103) \
    X(CDU_4L, 104) \
    X(CDU_5L, 105) \
    X(CDU_6L, 106) \
    X(CDU_1R, 107) \
    X(CDU_2R, 108) \
    X(CDU_3R, 109) \
    X(CDU_4R, 110) \
    X(CDU_5R, 111) \
    X(CDU_6R, 112) \
    X(CDU_INIT_REF, 113) \
    X(CDU_RTE, 114) \
    X(CDU_DEP_ARR, 115) \
    X(CDU_ATC, 116) \
    X(CDU_VNAV, 117) \
    X(CDU_FIX, 118) \
    X(CDU_LEGS, 119) \
    X(CDU_HOLD, 120) \
    X(CDU_COMM, 121) \
    X(CDU_PROG, 122) \
    X(CDU_MENU, 123) \
    X(CDU_NAV_RAD, 124) \
    X(CDU_PREV_PAGE, 125) \
    X(CDU_NEXT_PAGE, 126) \
    X(CDU_EXEC, 127) \
    X(CDU_1, 128) \
    X(CDU_2, 129) \
    X(CDU_3, 130) \
    X(CDU_4, 131) \
    X(CDU_5, 132) \
    X(CDU_6, 133) \
    X(CDU_7, 134) \
    X(CDU_8, 135) \
    X(CDU_9, 136) \
    X(CDU_DOT, 137) \
    X(CDU_0, 138) \
    X(CDU_MINUS, 139) \
    X(CDU_A, 140) \
    X(CDU_B, 141) \
    X(CDU_C, 142) \
    X(CDU_D, 143) \
    X(CDU_E, 144) \
    X(CDU_F, 145) \
    X(CDU_G, 146) \
    X(CDU_H, 147) \
    X(CDU_I, 148) \
    X(CDU_J, 149) \
    X(CDU_K, 150) \
    X(CDU_L, 151) \
    X(CDU_M, 152) \
    X(CDU_N, 153) \
    X(CDU_O, 154) \
    X(CDU_P, 155) \
    X(CDU_Q, 156) \
    X(CDU_R, 157) \
    X(CDU_S, 158) \
    X(CDU_T, 159) \
    X(CDU_U, 160) \
    X(CDU_V, 161) \
    X(CDU_W, 162) \
    X(CDU_X, 163) \
    X(CDU_Y, 164) \
    X(CDU_Z, 165) \
    X(CDU_SP, 166) \
    X(CDU_DEL, 167) \
    X(CDU_SLASH, 168) \
    X(CDU_CLR, 169) \
    /* the clocks (CHR button, ET switch set to the value), transponder and TCAS */ \
    X(CAPTAIN_CHR, 176) \
    X(FIRST_OFFICER_CHR, 177) \
    X(CAPTAIN_ET, 178) \
    X(FIRST_OFFICER_ET, 179) \
    X(TRANSPONDER_MODE, 180) \
    X(TRANSPONDER_DIGIT_1, 181) \
    X(TRANSPONDER_DIGIT_2, 182) \
    X(TRANSPONDER_DIGIT_3, 183) \
    X(TRANSPONDER_DIGIT_4, 184) \
    X(TRANSPONDER_DIGIT_5, 185) \
    X(TRANSPONDER_DIGIT_6, 186) \
    X(TRANSPONDER_DIGIT_7, 187) \
    X(TRANSPONDER_DIGIT_0, 188) \
    X(TRANSPONDER_CLEAR, 189) \
    X(TRANSPONDER_IDENT, 190) \
    X(TCAS_MODE, 191) \
    /* electrics */ \
    X(BATTERY_MASTER, 200) \
    X(STANDBY_POWER, 201) \
    X(APU_SELECTOR, 202) \
    X(APU_GENERATOR, 203) \
    X(EXTERNAL_POWER, 204) \
    X(LEFT_BUS_TIE, 205) \
    X(RIGHT_BUS_TIE, 206) \
    X(LEFT_GENERATOR, 207) \
    X(RIGHT_GENERATOR, 208) \
    X(LEFT_DRIVE_DISCONNECT, 209) \
    X(RIGHT_DRIVE_DISCONNECT, 210) \
    X(LEFT_UTILITY_BUS, 211) \
    X(RIGHT_UTILITY_BUS, 212) \
    X(RAM_AIR_TURBINE, 213) \
    /* the IRS keypad */ \
    X(IRS_KEY_0, 225) \
    X(IRS_KEY_1, 226) \
    X(IRS_KEY_2, 227) \
    X(IRS_KEY_3, 228) \
    X(IRS_KEY_4, 229) \
    X(IRS_KEY_5, 230) \
    X(IRS_KEY_6, 231) \
    X(IRS_KEY_7, 232) \
    X(IRS_KEY_8, 233) \
    X(IRS_KEY_9, 234) \
    X(IRS_ENTER, 235) \
    X(IRS_CLEAR, 236) \
    X(IRS_DISPLAY_SELECTOR, 237) \
    X(IRS_SYSTEM_DISPLAY, 238) \
    /* each IRU mode selector: one step down, one step up */ \
    X(LEFT_IRU_MODE_DOWN, 239) \
    X(LEFT_IRU_MODE_UP, 240) \
    X(CENTER_IRU_MODE_DOWN, 241) \
    X(CENTER_IRU_MODE_UP, 242) \
    X(RIGHT_IRU_MODE_DOWN, 243) \
    X(RIGHT_IRU_MODE_UP, 244) \
    /* window heat, anti-ice, pressurization buttons */ \
    X(WINDOW_HEAT_LEFT_SIDE, 250) \
    X(WINDOW_HEAT_LEFT_FORWARD, 251) \
    X(WINDOW_HEAT_RIGHT_SIDE, 252) \
    X(WINDOW_HEAT_RIGHT_FORWARD, 253) \
    X(WING_ANTI_ICE, 254) \
    X(LEFT_ENGINE_ANTI_ICE, 255) \
    X(RIGHT_ENGINE_ANTI_ICE, 256) \
    X(PRESSURIZATION_BUTTON_LEFT, 257) \
    X(PRESSURIZATION_BUTTON_RIGHT, 258) \
    /* hydraulics */ \
    X(LEFT_MAIN_HYDRAULIC_PUMP, 275) \
    X(CENTER_HYDRAULIC_PUMP_1, 276) \
    X(CENTER_HYDRAULIC_PUMP_2, 277) \
    X(RIGHT_MAIN_HYDRAULIC_PUMP, 278) \
    X(LEFT_DEMAND_PUMP_SELECTOR, 279) \
    X(CENTER_AIR_PUMP_SELECTOR, 280) \
    X(RIGHT_DEMAND_PUMP_SELECTOR, 281) \
    X(LEFT_STAB_TRIM_CUTOUT, 285) \
    X(RIGHT_STAB_TRIM_CUTOUT, 286) \
    X(STAB_TRIM_LEVER, 287) \
    /* engines and fuel */ \
    X(LEFT_FUEL_CONTROL, 300) \
    X(RIGHT_FUEL_CONTROL, 301) \
    X(LEFT_START_SELECTOR, 302) \
    X(RIGHT_START_SELECTOR, 303) \
    X(IGNITION_SELECTOR, 304) \
    X(LEFT_AFT_FUEL_PUMP, 305) \
    X(LEFT_FWD_FUEL_PUMP, 306) \
    X(RIGHT_AFT_FUEL_PUMP, 307) \
    X(RIGHT_FWD_FUEL_PUMP, 308) \
    X(LEFT_CENTER_FUEL_PUMP, 309) \
    X(RIGHT_CENTER_FUEL_PUMP, 310) \
    X(CROSSFEED, 311) \
    X(SECOND_CROSSFEED, 312) \
    X(LEFT_EEC, 313) \
    X(RIGHT_EEC, 314) \
    X(LOWER_EICAS_MODE, 315) \
    /* instrument sources */ \
    X(CAPTAIN_SOURCE_SELECTOR, 325) \
    X(CAPTAIN_SOURCE_SWITCH_1, 326) \
    X(CAPTAIN_SOURCE_SWITCH_2, 327) \
    X(CAPTAIN_SOURCE_SWITCH_3, 328) \
    X(CAPTAIN_SOURCE_SWITCH_4, 329) \
    X(FIRST_OFFICER_SOURCE_SELECTOR, 330) \
    X(FIRST_OFFICER_SOURCE_SWITCH_1, 331) \
    X(FIRST_OFFICER_SOURCE_SWITCH_2, 332) \
    X(FIRST_OFFICER_SOURCE_SWITCH_3, 333) \
    X(FIRST_OFFICER_SOURCE_SWITCH_4, 334) \
    /* pressurization, oxygen, packs, pneumatics */ \
    X(LANDING_ALTITUDE, 350) \
    X(PASSENGER_OXYGEN, 351) \
    X(LEFT_PACK_SELECTOR, 352) \
    X(RIGHT_PACK_SELECTOR, 353) \
    X(APU_BLEED, 354) \
    X(LEFT_ENGINE_BLEED, 355) \
    X(RIGHT_ENGINE_BLEED, 356) \
    X(LEFT_ISOLATION_VALVE, 357) \
    X(CENTER_ISOLATION_VALVE, 358) \
    X(RIGHT_ISOLATION_VALVE, 359) \
    X(TRIM_AIR, 360) \
    X(LEFT_RECIRC_FAN, 361) \
    X(RIGHT_RECIRC_FAN, 362) \
    X(ZONE_3_TEMPERATURE, 363) \
    X(ZONE_2_TEMPERATURE, 364) \
    X(ZONE_1_TEMPERATURE, 365) \
    X(PRESSURIZATION_MODE, 366) \
    X(MANUAL_RATE_UP, 367) \
    X(MANUAL_RATE_DOWN, 368) \
    X(AUTO_RATE, 369) \
    /* radios and audio */ \
    X(HF1_FREQUENCY, 375) \
    X(HF1_MODE, 376) \
    X(HF2_FREQUENCY, 377) \
    X(HF2_MODE, 378) \
    X(MICROPHONE, 379) \
    X(CABIN_CALL_FORWARD, 380) \
    X(CABIN_CALL_MID, 381) \
    X(CABIN_CALL_AFT, 382) \
    X(CABIN_ALERT, 383) \
    X(GROUND_CALL, 384) \
    X(FLIGHT_INTERPHONE, 385) \
    X(VOICE_RECORDER_TEST, 386) \
    X(VOICE_RECORDER_ERASE, 387) \
    /* the hub's options and services */ \
    X(FIRST_OFFICER_OPTION, 400) \
    X(GROUND_SERVICES, 401) \
    X(REFRESH_ALL_PANELS, 402) \
    /* fire protection */ \
    X(FIRE_TEST, 450) \
    X(SECOND_TEST, 451) \
    X(LEFT_FIRE_HANDLE, 452) \
    X(RIGHT_FIRE_HANDLE, 453) \
    X(APU_FIRE_HANDLE, 454) \
    /* the forward panels */ \
    X(AUTOBRAKE_SELECTOR, 500) \
    /* the thrust module: reference speeds from the FMC's takeoff data */ \
    X(REFERENCE_SPEEDS, 501) \
    X(WIPER_SELECTOR, 502) \
    X(FUEL_JETTISON_SELECTOR, 503) \
    X(LEFT_JETTISON_VALVE, 504) \
    X(RIGHT_JETTISON_VALVE, 505) \
    X(BANK_LIMIT, 506) \
    X(GEAR_LEVER, 507) \
    X(FUEL_PANEL_GUARDED_SWITCH, 508) \
    X(NO_SMOKING_SIGN, 511) \
    X(SEAT_BELT_SIGN, 512) \
    X(LEFT_YAW_DAMPER, 513) \
    X(RIGHT_YAW_DAMPER, 514) \
    X(COUNTER_A_UP, 515) \
    X(COUNTER_A_DOWN, 516) \
    X(COUNTER_B_UP, 517) \
    X(COUNTER_B_DOWN, 518) \
    X(GO_AROUND, 519) \
    X(EQUIPMENT_COOLING, 520) \
    X(RESERVE_BRAKES, 521) \
    X(ALTERNATE_FLAPS, 522) \
    X(LEFT_ALTERNATE_FLAPS_SWITCH, 523) \
    X(RIGHT_ALTERNATE_FLAPS_SWITCH, 524) \
    X(ALTERNATE_GEAR, 525) \
    X(GPWS_FLAP_OVERRIDE, 526) \
    X(GPWS_GEAR_OVERRIDE, 527) \
    X(AUTOLAND_TEST_1, 528) \
    X(AUTOLAND_TEST_2, 529) \
    X(PARKING_BRAKE, 530)

enum CommandCode : int32_t {
    COMMAND_NONE = 0,
#define COMMAND_CODE_ENUM(name, code) COMMAND_##name = code,
    COMMAND_CODE_LIST(COMMAND_CODE_ENUM)
#undef COMMAND_CODE_ENUM
};

// The codes each module owns.
inline constexpr int32_t kLastAfdsCommand = 530;
inline constexpr int32_t kFirstThrustModuleCommand = COMMAND_LIGHT_OVRD;        // 32..89
inline constexpr int32_t kLastThrustModuleLowCommand = COMMAND_ASSUMED_TEMPERATURE_DOWN;
inline constexpr int32_t kFirstThrustModuleRdmiCommand = COMMAND_RDMI_CAPTAIN_LEFT;   // 95..99
inline constexpr int32_t kLastThrustModuleRdmiCommand = COMMAND_HEADING_REFERENCE;
inline constexpr int32_t kFirstThrustModuleClockCommand = COMMAND_CAPTAIN_CHR;   // 176..193
inline constexpr int32_t kLastThrustModuleClockCommand = 193;
inline constexpr int32_t kFirstCduKeyCommand = COMMAND_CDU_1L;
inline constexpr int32_t kLastCduKeyCommand = COMMAND_CDU_CLR;

struct CommandCodeName {
    const char* name;
    int32_t code;
};

inline constexpr CommandCodeName kCommandCodeNames[] = {
#define COMMAND_CODE_NAME(name, code) {#name, code},
    COMMAND_CODE_LIST(COMMAND_CODE_NAME)
#undef COMMAND_CODE_NAME
};

// The code of a name as scripts write it ("HDG_SEL"); 0 for a name without one.
inline int32_t FindCommandCode(const char* name) {
    for (const CommandCodeName& entry : kCommandCodeNames) {
        const char* a = entry.name;
        const char* b = name;
        while (*a != '\0' && *a == *b) ++a, ++b;
        if (*a == '\0' && *b == '\0') return entry.code;
    }
    return COMMAND_NONE;
}
