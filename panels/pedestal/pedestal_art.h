// The pedestal's pictures (panels/art/panel_art.h), drawn at build time by
// resources/make_pedestal_bitmaps from these tables. Each gauge's ids stay in its
// range: EngineBlock 1000-1140, 6010-6020 and 8000-8010 (STrimVC shares 1120-1140
// and 8000-8001), Fire 2000-2999, Test 3000-3999, AltGear 4000-4999, Trims
// 5000-5999, ControlValves 7000-7999, Audio 9000-9999, STrimVC 10000-10010.
#pragma once

#include <cstdint>

#include "panels/art/panel_art.h"

// ---- EngineBlock and STrimVC ------------------------------------------------------------------

enum EngineBlockArtId : uint32_t {
    // A picture's id is its base id plus the picture number, so a name with several pictures
    // reserves that many ids. Names without a value take the next number, and inserting one shifts
    // those after it up to the next explicit value.
    BMP_ENGINE_PLATE = 1000,
    BMP_ENGINE_LEGENDS,
    // This takes 1002 and 1003, which is why the light below is set to 1004 by hand; plain
    // counting would give it 1003, the id of the released picture.
    BMP_PARK_BRAKE_HANDLE,           // 2: set, released
    BMP_PARK_BRAKE_LIGHT = 1004,
    BMP_ALT_TRIM_LEVER,
    BMP_SPEEDBRAKE_LEVER,
    BMP_THRUST_LEVER_L,
    BMP_THRUST_LEVER_R,
    // Seven pictures fill 1010 to 1016, so flaps 20 is picture 4 at id 1014.
    BMP_FLAP_LEVER = 1010,           // 7: UP, 1, 5, 15, 20, 25, 30
    BMP_FUEL_CONTROL_L = 1020,       // 2 each: CUTOFF, RUN
    BMP_FUEL_CONTROL_R = 1022,
    // The lit switches repeat the order of the plain ones four ids lower: left RUN is 1021 plain
    // and 1025 lit.
    BMP_FUEL_FIRE_L = 1024,          // 2 each: the switch lit
    BMP_FUEL_FIRE_R = 1026,
    BMP_STAB_CUTOUT_L = 1030,
    BMP_STAB_CUTOUT_R,
    BMP_ENG_VALVE_L = 1120,          // 1120-1140 and 8000-8001 are STrimVC's too
    BMP_SPAR_VALVE_L,
    BMP_ENG_VALVE_R,
    BMP_SPAR_VALVE_R,
    BMP_REV_ISLN,
    BMP_TRIM_OFF_L,
    BMP_TRIM_OFF_R,
    // This id has no row in kEngineBlockArt, but it still uses up a number in the range.
    TEXT_DECISION_HEIGHT = 1140,     // the DH readout (a text, no bitmap)
    BMP_DH_KNOB = 6010,
    BMP_DH_RESET,
    BMP_TRIM_POINTER_L = 8000,
    BMP_TRIM_POINTER_R,
    BMP_STRIMVC_PLATE = 10000,
    BMP_STRIMVC_DH_KNOB,
};

// The plate and the legend sheet are both drawn at this size, so one pair of constants keeps them
// aligned.
inline constexpr int16_t kEngineBlockWidth = 558;
inline constexpr int16_t kEngineBlockHeight = 450;
inline constexpr int16_t kStrimVcWidth = 185;
inline constexpr int16_t kStrimVcHeight = 131;

// An amber light 12 pixels high with one picture. The Fire table uses it too, so it stays defined
// until the end of the header.
#define PED_LIGHT(id, w, text) {id, w, 12, ART_LIGHT_AMBER, 1, text}

// Each row gives id, width, height, kind, picture count and text. For detents the text holds one
// label per picture, split by bars, so the flap lever's 7 goes with seven labels. The plate's text
// starts with its title, followed by groups of four numbers. It is written as two literals that
// the compiler joins, so the bar ending the first one is needed to keep the groups apart.
inline constexpr PanelArt kEngineBlockArt[] = {
    {BMP_ENGINE_PLATE, kEngineBlockWidth, kEngineBlockHeight, ART_PLATE, 1,
     "ENGINE CONTROLS|230,100,6,116|349,100,6,116|145,89,6,116|87,81,6,216|30,318,3,104|488,318,3,104|"
     "21,170,25,93|497,127,36,38"},
    {BMP_ENGINE_LEGENDS, kEngineBlockWidth, kEngineBlockHeight, ART_LEGENDS, 1, ""},
    {BMP_PARK_BRAKE_HANDLE, 31, 93, ART_DETENTS, 2, "SET|REL"},
    {BMP_PARK_BRAKE_LIGHT, 31, 14, ART_LIGHT_RED, 1, "PARK"},
    {BMP_ALT_TRIM_LEVER, 40, 16, ART_SWITCH, 1, "TRIM"},
    {BMP_SPEEDBRAKE_LEVER, 40, 16, ART_SWITCH, 1, "SPD BRK"},
    {BMP_THRUST_LEVER_L, 50, 16, ART_SWITCH, 1, "L"},
    {BMP_THRUST_LEVER_R, 50, 16, ART_SWITCH, 1, "R"},
    {BMP_FLAP_LEVER, 63, 346, ART_DETENTS, 7, "UP|1|5|15|20|25|30"},
    {BMP_FUEL_CONTROL_L, 45, 94, ART_DETENTS, 2, "CUTOFF|RUN"},
    {BMP_FUEL_CONTROL_R, 45, 94, ART_DETENTS, 2, "CUTOFF|RUN"},
    {BMP_FUEL_FIRE_L, 45, 94, ART_DETENTS_LIT, 2, "CUTOFF|RUN"},
    {BMP_FUEL_FIRE_R, 45, 94, ART_DETENTS_LIT, 2, "CUTOFF|RUN"},
    {BMP_STAB_CUTOUT_L, 20, 50, ART_SWITCH, 1, "CUT"},
    {BMP_STAB_CUTOUT_R, 20, 50, ART_SWITCH, 1, "CUT"},
    {BMP_ENG_VALVE_L, 45, 12, ART_LIGHT_BLUE, 1, "ENG VALVE"},
    {BMP_SPAR_VALVE_L, 45, 12, ART_LIGHT_BLUE, 1, "SPAR VALVE"},
    {BMP_ENG_VALVE_R, 45, 12, ART_LIGHT_BLUE, 1, "ENG VALVE"},
    {BMP_SPAR_VALVE_R, 45, 12, ART_LIGHT_BLUE, 1, "SPAR VALVE"},
    PED_LIGHT(BMP_REV_ISLN, 45, "REV ISLN"),
    PED_LIGHT(BMP_TRIM_OFF_L, 24, "OFF"),
    PED_LIGHT(BMP_TRIM_OFF_R, 24, "OFF"),
    {BMP_DH_KNOB, 36, 38, ART_KNOB, 1, "DH REF"},
    {BMP_DH_RESET, 10, 10, ART_KEY, 1, ""},
    {BMP_TRIM_POINTER_L, 14, 7, ART_POINTER, 1, ""},
    {BMP_TRIM_POINTER_R, 14, 7, ART_POINTER, 1, ""},
    {BMP_STRIMVC_PLATE, kStrimVcWidth, kStrimVcHeight, ART_PLATE, 1, ""},
    {BMP_STRIMVC_DH_KNOB, 34, 40, ART_KNOB, 1, "DH REF"},
};

// Each row names the sheet to write on, then x, y and the text. The sheet is as large as the
// plate, so these are plain gauge coordinates. Keeping the words off the plate lets a gauge show
// or hide them separately.
inline constexpr PanelLegend kEngineBlockLegends[] = {
    {BMP_ENGINE_LEGENDS, 14, 270, "PARKING"},    {BMP_ENGINE_LEGENDS, 62, 345, "ALTN TRIM"},
    {BMP_ENGINE_LEGENDS, 122, 345, "SPEED BRAKE"}, {BMP_ENGINE_LEGENDS, 84, 428, "STAB TRIM"},
    {BMP_ENGINE_LEGENDS, 250, 88, "THRUST"},     {BMP_ENGINE_LEGENDS, 250, 440, "FUEL CONTROL"},
    {BMP_ENGINE_LEGENDS, 410, 88, "FLAPS"},      {BMP_ENGINE_LEGENDS, 470, 96, "DH"},
    {BMP_ENGINE_LEGENDS, 14, 295, "STAB"},       {BMP_ENGINE_LEGENDS, 472, 295, "STAB"},
};

// ---- Fire ---------------------------------------------------------------------------------------

enum FireArtId : uint32_t {
    // The plate and legends come first, at 2000 and 2001, as in the other gauges' ranges.
    BMP_FIRE_PLATE = 2000,
    BMP_FIRE_LEGENDS,
    // These single pictures run on from 2002 to 2011, and the gap before 2020 leaves room for
    // eight more.
    BMP_LEFT_OVHT, BMP_RIGHT_OVHT, BMP_ENG_BTL1_DISCH, BMP_ENG_BTL2_DISCH, BMP_APU_BTL_DISCH,
    BMP_CARGO_FWD_FIRE, BMP_CARGO_AFT_FIRE, BMP_ARM_FWD, BMP_ARM_AFT, BMP_CARGO_DISCH,
    // The handle field picks the picture, so a left handle at bottle 1 is picture 2, id 2022. Each
    // handle starts a new ten, of which it uses four ids.
    BMP_LEFT_HANDLE = 2020,          // 4 pictures each: stowed, pulled, bottle 1, bottle 2
    BMP_LEFT_HANDLE_LIT = 2030,
    BMP_RIGHT_HANDLE = 2040,
    BMP_RIGHT_HANDLE_LIT = 2050,
    // Ids 2060 to 2063 are dark and 2064 to 2067 lit. The engine handles have separate names for
    // their lit sets; this one has a single name because one element shows all eight.
    BMP_APU_HANDLE = 2060,           // 8: the four positions, then lit
};

// The mouse parent and the gauge header take their size from these as well. The height leaves no
// spare rows: the overheat lights sit at y 88 and are 12 high, ending at exactly 100.
inline constexpr int16_t kFireWidth = 355;
inline constexpr int16_t kFireHeight = 100;

// Sizes here have to agree with the positions and click areas in fire_gauge.cpp. An engine handle
// 80 high at y 6 ends at 86, just above its overheat light at 88. The APU handle takes two rows,
// as its dark and lit pictures are of different kinds; the second starts four ids on.
inline constexpr PanelArt kFireArt[] = {
    {BMP_FIRE_PLATE, kFireWidth, kFireHeight, ART_PLATE, 1, ""},
    {BMP_FIRE_LEGENDS, kFireWidth, kFireHeight, ART_LEGENDS, 1, ""},
    PED_LIGHT(BMP_LEFT_OVHT, 37, "ENG OVHT"),
    PED_LIGHT(BMP_RIGHT_OVHT, 37, "ENG OVHT"),
    PED_LIGHT(BMP_ENG_BTL1_DISCH, 40, "BTL 1 DISCH"),
    PED_LIGHT(BMP_ENG_BTL2_DISCH, 40, "BTL 2 DISCH"),
    PED_LIGHT(BMP_APU_BTL_DISCH, 40, "APU DISCH"),
    {BMP_CARGO_FWD_FIRE, 24, 24, ART_LIGHT_RED, 1, "FWD"},
    {BMP_CARGO_AFT_FIRE, 24, 24, ART_LIGHT_RED, 1, "AFT"},
    {BMP_ARM_FWD, 24, 24, ART_LIGHT_WHITE, 1, "ARM"},
    {BMP_ARM_AFT, 24, 24, ART_LIGHT_WHITE, 1, "ARM"},
    PED_LIGHT(BMP_CARGO_DISCH, 25, "DISCH"),
    {BMP_LEFT_HANDLE, 37, 80, ART_KNOB, 4, "IN|PULL|BTL 1|BTL 2"},
    {BMP_LEFT_HANDLE_LIT, 37, 80, ART_DETENTS_LIT, 4, "IN|PULL|BTL 1|BTL 2"},
    {BMP_RIGHT_HANDLE, 37, 80, ART_KNOB, 4, "IN|PULL|BTL 1|BTL 2"},
    {BMP_RIGHT_HANDLE_LIT, 37, 80, ART_DETENTS_LIT, 4, "IN|PULL|BTL 1|BTL 2"},
    {BMP_APU_HANDLE, 70, 32, ART_KNOB, 4, "APU IN|PULL|BTL|BTL"},
    {BMP_APU_HANDLE + 4, 70, 32, ART_DETENTS_LIT, 4, "APU IN|PULL|BTL|BTL"},
};

// The engine names use the same x as their handles, 20 and 131, so they move together.
inline constexpr PanelLegend kFireLegends[] = {
    {BMP_FIRE_LEGENDS, 20, 0, "L ENG"},    {BMP_FIRE_LEGENDS, 131, 0, "R ENG"},
    {BMP_FIRE_LEGENDS, 199, 86, "CARGO FIRE"}, {BMP_FIRE_LEGENDS, 290, 86, "APU"},
};

// ---- The small gauges ----------------------------------------------------------------------------

enum SmallGaugeArtId : uint32_t {
    // Three gauges share this enum, each starting at its own thousand, so adding a name to one
    // does not renumber the next.
    BMP_TEST_PLATE = 3000,
    BMP_TEST_LEGENDS,
    BMP_ALTGEAR_PLATE = 4000,
    BMP_ALTGEAR_LEGENDS, BMP_ALTGEAR_SWITCH, BMP_FLAP_OVRD, BMP_GEAR_OVRD,
    BMP_VALVES_PLATE = 7000,
    BMP_VALVES_LEGENDS,
    // The valves run from 7002 to 7007 and their OFF lights from 7008 to 7013 in the same order,
    // so a light is six above its valve: BMP_C_TAIL is 7004 and BMP_C_TAIL_OFF 7010. Changing the
    // order of one line alone breaks that pairing.
    BMP_L_TAIL, BMP_L_WING, BMP_C_TAIL, BMP_C_WING, BMP_R_TAIL, BMP_R_WING,
    BMP_L_TAIL_OFF, BMP_L_WING_OFF, BMP_C_TAIL_OFF, BMP_C_WING_OFF, BMP_R_TAIL_OFF, BMP_R_WING_OFF,
};

inline constexpr int16_t kTestWidth = 193;
inline constexpr int16_t kTestHeight = 70;
inline constexpr int16_t kAltGearWidth = 83;
inline constexpr int16_t kAltGearHeight = 125;
inline constexpr int16_t kValvesWidth = 179;
inline constexpr int16_t kValvesHeight = 110;

// A valve switch and its OFF light have the same width, 31, so the light can line up with the
// switch.
#define PED_VALVE(id, text) {id, 31, 31, ART_SWITCH, 1, text}
#define PED_VALVE_OFF(id) {id, 31, 12, ART_LIGHT_AMBER, 1, "OFF"}

// The test plate has no title, but its text keeps the leading bar so that the first group of
// numbers is not taken for one.
inline constexpr PanelArt kSmallGaugeArt[] = {
    {BMP_TEST_PLATE, kTestWidth, kTestHeight, ART_PLATE, 1, "|14,29,30,30|77,29,30,30"},
    {BMP_TEST_LEGENDS, kTestWidth, kTestHeight, ART_LEGENDS, 1, ""},
    {BMP_ALTGEAR_PLATE, kAltGearWidth, kAltGearHeight, ART_PLATE, 1, ""},
    {BMP_ALTGEAR_LEGENDS, kAltGearWidth, kAltGearHeight, ART_LEGENDS, 1, ""},
    {BMP_ALTGEAR_SWITCH, 25, 40, ART_SWITCH, 1, "DN"},
    {BMP_FLAP_OVRD, 23, 23, ART_LIGHT_WHITE, 1, "OVRD"},
    {BMP_GEAR_OVRD, 23, 23, ART_LIGHT_WHITE, 1, "OVRD"},
    {BMP_VALVES_PLATE, kValvesWidth, kValvesHeight, ART_PLATE, 1, ""},
    {BMP_VALVES_LEGENDS, kValvesWidth, kValvesHeight, ART_LEGENDS, 1, ""},
    PED_VALVE(BMP_L_TAIL, "L"), PED_VALVE(BMP_L_WING, "L"), PED_VALVE(BMP_C_TAIL, "C"),
    PED_VALVE(BMP_C_WING, "C"), PED_VALVE(BMP_R_TAIL, "R"), PED_VALVE(BMP_R_WING, "R"),
    PED_VALVE_OFF(BMP_L_TAIL_OFF), PED_VALVE_OFF(BMP_L_WING_OFF), PED_VALVE_OFF(BMP_C_TAIL_OFF),
    PED_VALVE_OFF(BMP_C_WING_OFF), PED_VALVE_OFF(BMP_R_TAIL_OFF), PED_VALVE_OFF(BMP_R_WING_OFF),
};

// The first column decides which of the three gauges a word belongs to; x and y count from that
// gauge's own corner.
inline constexpr PanelLegend kSmallGaugeLegends[] = {
    {BMP_TEST_LEGENDS, 10, 8, "CARGO"},          {BMP_TEST_LEGENDS, 78, 8, "FIRE"},
    {BMP_TEST_LEGENDS, 40, 58, "TEST"},
    {BMP_ALTGEAR_LEGENDS, 8, 8, "ALTN GEAR"},    {BMP_ALTGEAR_LEGENDS, 10, 78, "FLAP  GEAR"},
    {BMP_VALVES_LEGENDS, 55, 0, "TAIL"},         {BMP_VALVES_LEGENDS, 55, 98, "WING"},
};

// ---- Trims ------------------------------------------------------------------------------------------

enum TrimsArtId : uint32_t {
    // Every name here has one picture, so plain counting from 5000 to 5004 leaves no overlap.
    BMP_TRIMS_PLATE = 5000,
    BMP_TRIMS_LEGENDS,
    BMP_RUDDER_TRIM_KNOB,
    BMP_RUDDER_TRIM_POINTER,
    BMP_AILERON_TRIM_POINTER,
};

inline constexpr int16_t kTrimsWidth = 159;
inline constexpr int16_t kTrimsHeight = 100;

// The pointers and the knob's needle are small separate pictures, so they can move over a plate
// that stays fixed.
inline constexpr PanelArt kTrimsArt[] = {
    {BMP_TRIMS_PLATE, kTrimsWidth, kTrimsHeight, ART_PLATE, 1, "|40,20,80,2|100,48,30,45|26,90,20,2"},
    {BMP_TRIMS_LEGENDS, kTrimsWidth, kTrimsHeight, ART_LEGENDS, 1, ""},
    {BMP_RUDDER_TRIM_KNOB, 6, 22, ART_NEEDLE, 1, ""},
    {BMP_RUDDER_TRIM_POINTER, 10, 8, ART_POINTER, 1, ""},
    {BMP_AILERON_TRIM_POINTER, 10, 8, ART_POINTER, 1, ""},
};

// The scale marks L, 0 and R are one string, placed by the spaces between them; changing the
// spaces shifts the marks.
inline constexpr PanelLegend kTrimsLegends[] = {
    {BMP_TRIMS_LEGENDS, 60, 33, "RUDDER"},      {BMP_TRIMS_LEGENDS, 40, 7, "L    0    R"},
    {BMP_TRIMS_LEGENDS, 14, 40, "AIL"},
};

// ---- Audio -------------------------------------------------------------------------------------------

enum AudioArtId : uint32_t {
    // Only the plate and legends count on by themselves; the button ids below are set by hand in
    // steps of two.
    BMP_AUDIO_PLATE = 9000,
    BMP_AUDIO_LEGENDS,
    BMP_MIC_VHF_L = 9010,            // 2 each: out, selected
    BMP_MIC_VHF_R = 9012,
    BMP_MIC_HF_L = 9014,
    BMP_MIC_HF_R = 9016,
    BMP_MIC_PA = 9018,
    BMP_MIC_CAB = 9020,
    BMP_MIC_INT = 9022,
    // The needles fill 9030 to 9034 and the off marks 9040 to 9044 in the same order, ten apart:
    // BMP_VOLUME_CAB is 9033 and BMP_VOLUME_OFF_CAB 9043.
    BMP_VOLUME_HF_L = 9030,          // the knobs' needles
    BMP_VOLUME_HF_R, BMP_VOLUME_PA, BMP_VOLUME_CAB, BMP_VOLUME_INT,
    BMP_VOLUME_OFF_HF_L = 9040,
    BMP_VOLUME_OFF_HF_R, BMP_VOLUME_OFF_PA, BMP_VOLUME_OFF_CAB, BMP_VOLUME_OFF_INT,
    // The order is the reverse of the microphone buttons: picture 0 is on here, but out there. A
    // callback copied from one to the other would show the opposite state.
    BMP_RECEIVER_VHF_L = 9050,       // 2 each: on, off
    BMP_RECEIVER_VHF_R = 9052,
    BMP_L_VOR = 9054,
    BMP_R_VOR = 9056,
    BMP_L_ILS = 9058,
    BMP_C_ILS = 9060,
    BMP_R_ILS = 9062,
    BMP_MKR = 9064,
    BMP_L_ADF = 9066,
    BMP_R_ADF = 9068,
};

inline constexpr int16_t kAudioWidth = 194;
inline constexpr int16_t kAudioHeight = 110;

#define PED_MIC(id, text) {id, 15, 15, ART_BUTTON, 2, text}
// The kind differs from PED_MIC because the lit picture comes first, matching the on, off order of
// the receiver ids.
#define PED_RECEIVER(id, text) {id, 15, 15, ART_BUTTON_LIT_FIRST, 2, text}
#define PED_VOLUME(id) {id, 4, 9, ART_NEEDLE, 1, ""}
#define PED_VOLUME_OFF(id) {id, 10, 6, ART_LIGHT_WHITE, 1, ""}

// The two-picture buttons get one row each, and that row covers both ids: BMP_MKR stands for 9064
// and 9065.
inline constexpr PanelArt kAudioArt[] = {
    {BMP_AUDIO_PLATE, kAudioWidth, kAudioHeight, ART_PLATE, 1, ""},
    {BMP_AUDIO_LEGENDS, kAudioWidth, kAudioHeight, ART_LEGENDS, 1, ""},
    PED_MIC(BMP_MIC_VHF_L, "V"), PED_MIC(BMP_MIC_VHF_R, "V"), PED_MIC(BMP_MIC_HF_L, "H"),
    PED_MIC(BMP_MIC_HF_R, "H"), PED_MIC(BMP_MIC_PA, "P"), PED_MIC(BMP_MIC_CAB, "C"), PED_MIC(BMP_MIC_INT, "I"),
    PED_VOLUME(BMP_VOLUME_HF_L), PED_VOLUME(BMP_VOLUME_HF_R), PED_VOLUME(BMP_VOLUME_PA),
    PED_VOLUME(BMP_VOLUME_CAB), PED_VOLUME(BMP_VOLUME_INT),
    PED_VOLUME_OFF(BMP_VOLUME_OFF_HF_L), PED_VOLUME_OFF(BMP_VOLUME_OFF_HF_R), PED_VOLUME_OFF(BMP_VOLUME_OFF_PA),
    PED_VOLUME_OFF(BMP_VOLUME_OFF_CAB), PED_VOLUME_OFF(BMP_VOLUME_OFF_INT),
    PED_RECEIVER(BMP_RECEIVER_VHF_L, "V"), PED_RECEIVER(BMP_RECEIVER_VHF_R, "V"),
    PED_RECEIVER(BMP_L_VOR, "V"), PED_RECEIVER(BMP_R_VOR, "V"),
    PED_RECEIVER(BMP_L_ILS, "I"), PED_RECEIVER(BMP_C_ILS, "I"), PED_RECEIVER(BMP_R_ILS, "I"),
    PED_RECEIVER(BMP_MKR, "M"), PED_RECEIVER(BMP_L_ADF, "A"), PED_RECEIVER(BMP_R_ADF, "A"),
};

// The last row writes three labels as one string, so its spaces set the gaps between the marker
// and the two ADF labels.
inline constexpr PanelLegend kAudioLegends[] = {
    {BMP_AUDIO_LEGENDS, 60, 1, "MIC SELECTOR"}, {BMP_AUDIO_LEGENDS, 2, 40, "VHF"},
    {BMP_AUDIO_LEGENDS, 88, 66, "VOR"},          {BMP_AUDIO_LEGENDS, 66, 78, "ILS"},
    {BMP_AUDIO_LEGENDS, 40, 92, "MKR  ADF      ADF"},
};

#undef PED_LIGHT
#undef PED_VALVE
#undef PED_VALVE_OFF
#undef PED_MIC
#undef PED_RECEIVER
#undef PED_VOLUME
#undef PED_VOLUME_OFF
