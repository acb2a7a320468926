// The AFDS module's pictures (panels/art/panel_art.h): the resource ids its gauges
// name and the tables resources/make_afds_bitmaps draws them from, into both
// copies of the module. Sizes are gauge pixels, the faces the size of their
// gauge's mouse area. The ids keep their gauge's range: SMC 1200-1299, Nav 2000-
// 2199, Autoland 3000-3199, MasterSwitch 4000-4099, RadarAltimeter 5020-5099,
// AltAlert 6000-6099, InstrSelect 7000-7299, GASwitch and FOSwitch 8000-8199,
// MCP 9000-9099, Gear 10000-10299, GearClick 10300, GearFO and FOBrakePress
// 11000-11399, VCMasterSwitch 13000, OMI 20000-20199, Autobrakes 30000-30099.
#pragma once

#include <cstdint>

#include "panels/art/panel_art.h"

// ---- MCP and GASwitch -------------------------------------------------------------------------

enum AfdsMcpArtId : uint32_t {
    // An entry with several pictures takes that many consecutive ids from the named one, so the
    // MCP face owns 9000 to 9002. Before a count is raised, the ids up to the next named one must
    // be free.
    BMP_MCP_FACE = 9000,           // 3: plain, flood-lit, virtual cockpit
    BMP_DRUM = 9010,               // the windows' digit drum
    BMP_MACH_POINT = 9020,
    BMP_VS_SIGN = 9021,            // 2: climb, descent
    BMP_DISCONNECT_BAR = 9030,
    BMP_CMD_LIGHT = 9031,
    BMP_FD_SWITCH = 9040,          // 2: off, on
    // The two pictures fill 9042 and 9043 and the lit pair starts at 9044, so no id is spare here.
    // A third switch position would mean moving the lit pair.
    BMP_AT_SWITCH = 9042,          // 2: off, armed
    BMP_AT_SWITCH_LIT = 9044,
    // The six pictures take 9050 to 9055 and the lit set follows at once, in the same order. A
    // position therefore has its lit picture six ids higher: 9052 becomes 9058.
    BMP_BANK_SELECTOR = 9050,      // 6: the bank limit selector's positions
    BMP_BANK_SELECTOR_LIT = 9056,
    BMP_MODE_LIGHT = 9070,
    BMP_PANEL_LIGHTING = 9080,     // the backlit legends
    BMP_GA_FACE = 8000,
    BMP_GA_LIGHTING = 8010,        // 2: plain, flood-lit
    BMP_SMALL_BUTTON = 8020,       // the TO/GA and the FOSwitch buttons
};

// The face and the lighting picture in kMcpArt both take their size from here, so a legend's
// position on the lighting is also its position on the face.
inline constexpr int16_t kMcpWidth = 587;
inline constexpr int16_t kMcpHeight = 140;
// One digit cell is 10 by 16, the size of a V/S sign picture. Digit d starts at row 16 x d, so 7
// starts at row 112.
inline constexpr int16_t kDrumWidth = 10;
inline constexpr int16_t kDrumHeight = 160;   // ten digits of 16 rows, 0 at the top

// A row holds id, width, height, kind, picture count and caption. A caption with bars holds one
// text per picture in id order: the bank selector's list puts AUTO on 9050 and 25 on 9055. Count
// and list have to change together.
inline constexpr PanelArt kMcpArt[] = {
    {BMP_MCP_FACE, kMcpWidth, kMcpHeight, ART_FACE, 3, ""},
    {BMP_DRUM, kDrumWidth, kDrumHeight, ART_DRUM, 1, ""},
    {BMP_MACH_POINT, 4, 16, ART_DISPLAY, 1, "."},
    {BMP_VS_SIGN, 10, 16, ART_DISPLAY, 2, "+|-"},
    {BMP_DISCONNECT_BAR, 73, 20, ART_LIGHT_AMBER, 1, "DISENGAGE"},
    {BMP_CMD_LIGHT, 25, 6, ART_LIGHT_WHITE, 1, ""},
    {BMP_FD_SWITCH, 30, 30, ART_DETENTS, 2, "OFF|ON"},
    {BMP_AT_SWITCH, 30, 30, ART_DETENTS, 2, "OFF|ARM"},
    {BMP_AT_SWITCH_LIT, 30, 30, ART_DETENTS, 2, "OFF|ARM"},
    {BMP_BANK_SELECTOR, 40, 16, ART_DISPLAY, 6, "AUTO|5|10|15|20|25"},
    {BMP_BANK_SELECTOR_LIT, 40, 16, ART_DISPLAY, 6, "AUTO|5|10|15|20|25"},
    {BMP_MODE_LIGHT, 25, 6, ART_LIGHT_WHITE, 1, ""},
    {BMP_PANEL_LIGHTING, kMcpWidth, kMcpHeight, ART_LEGENDS, 1, ""},
    {BMP_GA_FACE, 30, 60, ART_FACE, 1, ""},
    {BMP_GA_LIGHTING, 30, 60, ART_LEGENDS, 2, ""},
    {BMP_SMALL_BUTTON, 14, 18, ART_KEY, 1, ""},
};

// A row holds the face's id, then left, top, width and height in that face's pixels, the kind and
// a caption. Some sizes are tied to kMcpArt: the blank button at 466, 101 is 73 by 20, exactly the
// size of BMP_DISCONNECT_BAR.
inline constexpr PanelCap kMcpCaps[] = {
    // The windows and the knobs.
    {BMP_MCP_FACE, 68, 8, 40, 20, CAP_WINDOW, ""},   {BMP_MCP_FACE, 182, 8, 34, 20, CAP_WINDOW, ""},
    {BMP_MCP_FACE, 253, 8, 44, 20, CAP_WINDOW, ""},  {BMP_MCP_FACE, 343, 8, 44, 20, CAP_WINDOW, ""},
    {BMP_MCP_FACE, 84, 80, 28, 34, CAP_WINDOW, ""},  {BMP_MCP_FACE, 187, 63, 33, 28, CAP_WINDOW, ""},
    {BMP_MCP_FACE, 270, 59, 15, 52, CAP_WINDOW, ""}, {BMP_MCP_FACE, 362, 51, 31, 30, CAP_WINDOW, ""},
    // The buttons, under their lights.
    {BMP_MCP_FACE, 35, 54, 25, 25, CAP_BUTTON, "N1"},     {BMP_MCP_FACE, 36, 86, 25, 25, CAP_BUTTON, "SPD"},
    {BMP_MCP_FACE, 136, 24, 25, 25, CAP_BUTTON, "LNAV"},  {BMP_MCP_FACE, 136, 51, 25, 25, CAP_BUTTON, "VNAV"},
    {BMP_MCP_FACE, 136, 87, 25, 25, CAP_BUTTON, "FL CH"}, {BMP_MCP_FACE, 458, 31, 25, 25, CAP_BUTTON, "CMD"},
    {BMP_MCP_FACE, 492, 31, 25, 25, CAP_BUTTON, "CMD"},   {BMP_MCP_FACE, 525, 31, 25, 25, CAP_BUTTON, "CMD"},
    {BMP_MCP_FACE, 466, 101, 73, 20, CAP_BUTTON, ""},     {BMP_MCP_FACE, 423, 25, 25, 25, CAP_BUTTON, "B/CRS"},
    {BMP_MCP_FACE, 423, 61, 25, 25, CAP_BUTTON, "LOC"},   {BMP_MCP_FACE, 423, 88, 25, 25, CAP_BUTTON, "APP"},
    {BMP_MCP_FACE, 91, 76, 24, 24, CAP_BUTTON, ""},       {BMP_MCP_FACE, 73, 63, 12, 12, CAP_BUTTON, ""},
    {BMP_MCP_FACE, 194, 59, 18, 18, CAP_BUTTON, "SEL"},   {BMP_MCP_FACE, 366, 87, 25, 25, CAP_BUTTON, "HOLD"},
    {BMP_MCP_FACE, 312, 87, 25, 25, CAP_BUTTON, "V/S"},   {BMP_MCP_FACE, 191, 87, 25, 25, CAP_BUTTON, "HOLD"},
    {BMP_GA_FACE, 5, 20, 20, 20, CAP_WINDOW, ""},
};

// The legends of the upper windows start at row 28, where those windows end (8 + 20). The two "00"
// legends lie inside instead, 33 pixels into the V/S and altitude windows (286 - 253 and 376 -
// 343), so whoever moves one of these windows must move its zeros too.
inline constexpr PanelLegend kMcpLegends[] = {
    {BMP_PANEL_LIGHTING, 30, 10, "A/T ARM"},  {BMP_PANEL_LIGHTING, 2, 75, "F/D"},
    {BMP_PANEL_LIGHTING, 568, 75, "F/D"},     {BMP_PANEL_LIGHTING, 70, 28, "IAS/MACH"},
    {BMP_PANEL_LIGHTING, 189, 28, "HDG"},     {BMP_PANEL_LIGHTING, 258, 28, "V/S"},
    {BMP_PANEL_LIGHTING, 342, 28, "ALTITUDE"}, {BMP_PANEL_LIGHTING, 222, 45, "BANK"},
    {BMP_PANEL_LIGHTING, 286, 12, "00"},      {BMP_PANEL_LIGHTING, 376, 12, "00"},
    {BMP_PANEL_LIGHTING, 62, 114, "SPEED"},   {BMP_PANEL_LIGHTING, 190, 112, "HDG"},
    {BMP_PANEL_LIGHTING, 364, 112, "ALT"},    {BMP_PANEL_LIGHTING, 468, 18, "A/P ENGAGE"},
    {BMP_PANEL_LIGHTING, 462, 58, "L"},       {BMP_PANEL_LIGHTING, 502, 58, "C"},
    {BMP_PANEL_LIGHTING, 535, 58, "R"},       {BMP_GA_LIGHTING, 0, 44, "TO/GA"},
};

// ---- NAV radio panels --------------------------------------------------------------------------

enum AfdsNavArtId : uint32_t {
    BMP_NAV1_FACE = 2000,          // 3: plain, flood-lit, virtual cockpit
    BMP_NAV_TUNING_LIGHT = 2010,   // 2: automatic, manual
    // Only 2020 and 2021 are drawn for this entry, because the third id, 2022, is BMP_NAV_VC_FACE.
    // The two entries must stay adjacent, or the base id plus 2 no longer reaches the
    // virtual-cockpit face.
    BMP_NAV2_FACE = 2020,          // 2; its virtual-cockpit picture is the VC face
    BMP_NAV_VC_FACE = 2022,
    BMP_NAV_PANEL_LIGHTING = 2100,
};

// The other panel pictures are derived from this size in kNavArt: 201 by 110 gives a NAV 2 face of
// 200 by 110 and a lighting picture of 199 by 98.
inline constexpr int16_t kNavWidth = 201;
inline constexpr int16_t kNavHeight = 110;
// The rightmost opening in kNavCaps starts at 218 and is 40 wide, so it ends at 258 and leaves one
// pixel of this width.
inline constexpr int16_t kNavVcWidth = 259;
inline constexpr int16_t kNavVcHeight = 78;

inline constexpr PanelArt kNavArt[] = {
    {BMP_NAV1_FACE, kNavWidth, kNavHeight, ART_FACE, 3, "NAV 1"},
    {BMP_NAV_TUNING_LIGHT, 25, 18, ART_DISPLAY, 2, "AUTO|MAN"},
    {BMP_NAV2_FACE, kNavWidth - 1, kNavHeight, ART_FACE, 2, "NAV 2"},
    {BMP_NAV_VC_FACE, kNavVcWidth, kNavVcHeight, ART_FACE, 1, ""},
    {BMP_NAV_PANEL_LIGHTING, kNavWidth - 2, kNavHeight - 12, ART_LEGENDS, 1, ""},
};

// dx and dy shift the whole layout, which keeps the spacing of the two panels equal. NAV 2 passes
// 2 and -1, so its first window moves from 38, 41 to 40, 40. The macro ends without a comma
// because each use supplies its own.
#define NAV_CAPS(face, dx, dy)                                                                        \
    {face, 38 + (dx), 41 + (dy), 56, 16, CAP_WINDOW, ""}, {face, 110 + (dx), 41 + (dy), 32, 16, CAP_WINDOW, ""}, \
    {face, 46 + (dx), 68 + (dy), 30, 30, CAP_WINDOW, ""}, {face, 124 + (dx), 63 + (dy), 40, 40, CAP_WINDOW, ""}, \
    {face, 83 + (dx), 71 + (dy), 31, 33, CAP_BUTTON, ""}

// The virtual-cockpit face has a layout of its own, not a shifted copy, so its rows are written
// out. Its two digit windows keep the panel's sizes, 56 by 16 and 32 by 16, and a change of the
// window size has to be made in both places.
inline constexpr PanelCap kNavCaps[] = {
    NAV_CAPS(BMP_NAV1_FACE, 0, 0),
    NAV_CAPS(BMP_NAV2_FACE, 2, -1),
    {BMP_NAV_VC_FACE, 6, 17, 56, 16, CAP_WINDOW, ""},   {BMP_NAV_VC_FACE, 77, 17, 32, 16, CAP_WINDOW, ""},
    {BMP_NAV_VC_FACE, 135, 3, 34, 34, CAP_WINDOW, ""},  {BMP_NAV_VC_FACE, 218, 3, 40, 40, CAP_WINDOW, ""},
    {BMP_NAV_VC_FACE, 182, 12, 25, 25, CAP_BUTTON, ""},
};

#undef NAV_CAPS

// The panels' legends go on the separate lighting picture. Those of the virtual cockpit are placed
// on the face itself, since kNavArt has no lighting picture of that size.
inline constexpr PanelLegend kNavLegends[] = {
    {BMP_NAV_PANEL_LIGHTING, 40, 16, "FREQUENCY"}, {BMP_NAV_PANEL_LIGHTING, 110, 16, "COURSE"},
    {BMP_NAV_VC_FACE, 6, 40, "NAV"},
    {BMP_NAV_VC_FACE, 80, 40, "COURSE"},           {BMP_NAV_VC_FACE, 176, 40, "TUNING"},
};

// ---- Alert, autoland, go-around and radio altimeter gauges ------------------------------------

enum AfdsAlertArtId : uint32_t {
    BMP_SMC_FACE = 1200,
    BMP_SMC_LIGHTING = 1210,
    BMP_AUTOLAND_FACE = 3000,
    // The ids run from 3020 to 3026. The caption list in kAlertArt opens with a bar, which leaves
    // the first picture blank and puts LAND 3 on 3024.
    BMP_AUTOLAND_ANNUNCIATOR = 3020,   // 7: blank, the four states, the two tests
    BMP_AUTOLAND_LIGHTING = 3100,
    BMP_MASTER_FACE = 4000,
    BMP_MASTER_PRESSED = 4010,
    BMP_MASTER_CAUTION = 4020,
    BMP_MASTER_WARNING = 4030,
    BMP_TAPE = 5020,
    BMP_RADAR_ALTIMETER_FACE = 5021,
    BMP_ALT_ALERT_FACE = 6000,         // 2: plain, flood-lit
    BMP_ALT_ALERT_LIGHT = 6010,
    BMP_VC_MASTER_FACE = 13000,
};

inline constexpr int16_t kRadarAltimeterWidth = 60;
// Half of this height, 80 rows, lies between the window's top and the reading line. At position
// 2750 the line is therefore on row 2830, which is zero feet. Another height would move that zero,
// so the tape's formula and its "2830" caption would have to follow.
inline constexpr int16_t kRadarAltimeterHeight = 160;
// The tape's window shows rows p..p+160 at position p (0..2750, 2750 at zero
// height), the height read at the window's middle: row r is 2830 - r feet.
inline constexpr int16_t kTapeHeight = 2750 + kRadarAltimeterHeight;

// The lights have the sizes of the windows in kAlertCaps: 55 by 14 for the caution, 53 by 13 for
// the warning and 54 by 26 for the autoland annunciator. Resize them in both tables, or a light no
// longer fits its opening.
inline constexpr PanelArt kAlertArt[] = {
    {BMP_SMC_FACE, 86, 40, ART_FACE, 1, ""},
    {BMP_SMC_LIGHTING, 86, 40, ART_LEGENDS, 1, ""},
    {BMP_AUTOLAND_FACE, 119, 70, ART_FACE, 1, ""},
    {BMP_AUTOLAND_ANNUNCIATOR, 54, 26, ART_DISPLAY, 7, "|NO LAND|NO LAND 3|LAND 2|LAND 3|TEST 1|TEST 2"},
    {BMP_AUTOLAND_LIGHTING, 119, 70, ART_LEGENDS, 1, ""},
    {BMP_MASTER_FACE, 55, 40, ART_FACE, 1, ""},
    {BMP_MASTER_PRESSED, 55, 40, ART_FLOOD, 1, ""},
    {BMP_MASTER_CAUTION, 55, 14, ART_LIGHT_AMBER, 1, "CAUTION"},
    {BMP_MASTER_WARNING, 53, 13, ART_LIGHT_RED, 1, "WARNING"},
    {BMP_TAPE, 26, kTapeHeight, ART_TAPE, 1, "2830"},
    {BMP_RADAR_ALTIMETER_FACE, kRadarAltimeterWidth, kRadarAltimeterHeight, ART_FACE, 1, "RA"},
    {BMP_ALT_ALERT_FACE, 22, 22, ART_FACE, 2, ""},
    {BMP_ALT_ALERT_LIGHT, 22, 22, ART_LIGHT_AMBER, 1, "ALT"},
    {BMP_VC_MASTER_FACE, 128, 122, ART_FACE, 1, "MASTER"},
};

// Some neighbours leave little room. The autoland window ends at column 89 (35 + 54), three pixels
// before the test buttons at 92, and the altimeter's tape window ends at row 140, where its button
// begins.
inline constexpr PanelCap kAlertCaps[] = {
    {BMP_SMC_FACE, 19, 15, 21, 21, CAP_BUTTON, ""},       {BMP_SMC_FACE, 47, 15, 21, 21, CAP_BUTTON, ""},
    {BMP_AUTOLAND_FACE, 10, 8, 17, 17, CAP_BUTTON, ""},   {BMP_AUTOLAND_FACE, 92, 10, 17, 17, CAP_BUTTON, "1"},
    {BMP_AUTOLAND_FACE, 92, 43, 17, 17, CAP_BUTTON, "2"}, {BMP_AUTOLAND_FACE, 35, 22, 54, 26, CAP_WINDOW, ""},
    {BMP_MASTER_FACE, 1, 4, 53, 13, CAP_WINDOW, ""},      {BMP_MASTER_FACE, 0, 18, 55, 14, CAP_WINDOW, ""},
    {BMP_RADAR_ALTIMETER_FACE, 0, 0, 26, 140, CAP_WINDOW, ""},
    {BMP_RADAR_ALTIMETER_FACE, 23, 140, 16, 15, CAP_BUTTON, ""},
    {BMP_VC_MASTER_FACE, 8, 20, 112, 40, CAP_BUTTON, "WARNING"},
    {BMP_VC_MASTER_FACE, 8, 70, 112, 40, CAP_BUTTON, "CAUTION"},
};

// SET is placed on the radio altimeter's face itself, because that gauge has no lighting picture.
// The other legends here use lighting pictures as large as their faces, so face positions apply.
inline constexpr PanelLegend kAlertLegends[] = {
    {BMP_SMC_LIGHTING, 2, 2, "CANCEL"},     {BMP_SMC_LIGHTING, 46, 2, "RECALL"},
    {BMP_AUTOLAND_LIGHTING, 30, 6, "AUTOLAND"}, {BMP_AUTOLAND_LIGHTING, 4, 28, "RST"},
    {BMP_AUTOLAND_LIGHTING, 88, 0, "TEST"},
    {BMP_RADAR_ALTIMETER_FACE, 30, 128, "SET"},
};

// ---- Instrument source select panels ---------------------------------------------------------

enum AfdsSourceArtId : uint32_t {
    BMP_SOURCE_FACE = 7000,
    // kSourceArt draws only 7008 and 7009 for this entry, since 7010 already belongs to
    // BMP_SOURCE_SELECTOR. A count of 3 in that table would give two pictures the same id.
    BMP_FO_SOURCE_SELECTOR = 7008,    // 3; its last picture is the captain's first
    BMP_SOURCE_SELECTOR = 7010,       // 3: the selector's positions
    BMP_SOURCE_LIGHTING = 7100,
    BMP_FO_SOURCE_LIGHTING = 7200,
    // The number lies in the gear range because BMP_ALTERNATE_FLAPS_SWITCH is the same id. Its one
    // row is in kSourceArt; a second row in kGearArt would define the picture twice.
    BMP_SOURCE_SWITCH_LIGHT = 10120,  // the source switches' and the alternate flaps switches' light
};

inline constexpr int16_t kSourceWidth = 81;
inline constexpr int16_t kSourceHeight = 280;

inline constexpr PanelArt kSourceArt[] = {
    {BMP_SOURCE_FACE, kSourceWidth, kSourceHeight, ART_FACE, 1, "SOURCE"},
    {BMP_FO_SOURCE_SELECTOR, 50, 50, ART_KNOB, 2, "L|C"},
    {BMP_SOURCE_SELECTOR, 50, 50, ART_KNOB, 3, "L|C|R"},
    {BMP_SOURCE_LIGHTING, kSourceWidth, kSourceHeight, ART_LEGENDS, 1, ""},
    {BMP_FO_SOURCE_LIGHTING, kSourceWidth, kSourceHeight, ART_LEGENDS, 1, ""},
    {BMP_SOURCE_SWITCH_LIGHT, 24, 14, ART_LIGHT_WHITE, 1, "ON"},
};

// The four buttons are 48 rows apart, from 85 to 229, and the last one ends at row 264 of the
// face's 280.
inline constexpr PanelCap kSourceCaps[] = {
    {BMP_SOURCE_FACE, 22, 85, 35, 35, CAP_BUTTON, ""},  {BMP_SOURCE_FACE, 22, 133, 35, 35, CAP_BUTTON, ""},
    {BMP_SOURCE_FACE, 22, 181, 35, 35, CAP_BUTTON, ""}, {BMP_SOURCE_FACE, 22, 229, 35, 35, CAP_BUTTON, ""},
};

// Each number stands 25 rows below the top of its button, 110 against 85, and repeats the 48-row
// step of kSourceCaps, so the two must change together. dx moves only the column: the first
// officer's numbers start at 10 instead of 8.
#define SOURCE_LEGENDS(id, dx)                                                           \
    {id, 8 + (dx), 110, "1"}, {id, 8 + (dx), 158, "2"}, {id, 8 + (dx), 206, "3"}, {id, 8 + (dx), 254, "4"}

inline constexpr PanelLegend kSourceLegends[] = {SOURCE_LEGENDS(BMP_SOURCE_LIGHTING, 0),
                                                 SOURCE_LEGENDS(BMP_FO_SOURCE_LIGHTING, 2)};

#undef SOURCE_LEGENDS

// ---- Gear, flap, brake and lever gauges ----------------------------------------------------------

enum AfdsGearArtId : uint32_t {
    BMP_GEAR_FACE = 10000,            // 2: plain, flood-lit
    // The plain lever takes 10010 to 10012 and the flood-lit one 10015 to 10017, so the lit
    // picture of a position is five ids higher. The first officer's lever keeps the same distance,
    // 11070 against 11075.
    BMP_GEAR_LEVER = 10010,           // 3: up, moving, down
    BMP_GEAR_LEVER_FLOODLIT = 10015,
    BMP_GEAR_TRANSIT = 10020,
    BMP_GEAR_DOORS = 10030,
    BMP_NOSE_GEAR_DOWN = 10040,
    BMP_LEFT_GEAR_DOWN = 10050,
    BMP_RIGHT_GEAR_DOWN = 10060,
    BMP_LE_DISAGREE = 10070,
    BMP_TE_DISAGREE = 10080,
    BMP_FLAP_NEEDLE = 10090,
    // The eight pictures fill 10110 to 10117, which leaves two ids before the shared switch light
    // at 10120.
    BMP_ALTERNATE_FLAPS_SELECTOR = 10110,   // 8: off, then the seven flap positions
    BMP_ALTERNATE_FLAPS_SWITCH = BMP_SOURCE_SWITCH_LIGHT,
    BMP_GEAR_DISAGREE = 10130,
    BMP_GEAR_LIGHTING = 10200,
    // Its row in kGearArt has the legends kind, and kGearLegends holds no legend for it. Adding
    // one would make the click area visible.
    BMP_GEAR_CLICK_FACE = 10300,      // nothing to see: the levers' click areas
    BMP_GEAR_FO_FACE = 11000,
    // Unlike the other faces of this gauge, these two are 45 by 175, the size of the first
    // officer's lever and not of the whole panel.
    BMP_GEAR_FO_FLOODLIT = 11005,     // 2: plain, flood-lit
    BMP_FO_RIGHT_GEAR_DOWN = 11010,
    BMP_FO_GEAR_TRANSIT = 11020,
    BMP_FO_GEAR_DOORS = 11030,
    BMP_FO_NOSE_GEAR_DOWN = 11040,
    BMP_FO_LEFT_GEAR_DOWN = 11050,
    BMP_FO_ALTERNATE_GEAR = 11060,
    BMP_FO_GEAR_LEVER = 11070,        // 3: up, moving, down
    BMP_FO_GEAR_LEVER_FLOODLIT = 11075,
    BMP_FO_GPWS_SWITCH = 11080,
    BMP_FO_GPWS_LIGHT = 11090,
    BMP_FO_GEAR_DISAGREE = 11100,
    BMP_GEAR_FO_LIGHTING = 11200,
    BMP_FO_BRAKE_FACE = 11300,
    BMP_FO_BRAKE_NEEDLE = 11310,
    BMP_FO_SWITCH_FACE = 8100,
    BMP_OMI_FACE = 20000,
    BMP_OMI_INDICATION = 20010,       // 4: none, then the three markers
    BMP_RESERVE_BRAKES_SWITCH = 20020,
    BMP_BRAKE_SOURCE_LIGHT = 20030,
    BMP_RESERVE_BRAKES_LIGHT = 20040,
    BMP_OMI_LIGHTING = 20100,
    BMP_AUTOBRAKES_FACE = 30000,
    // The base id shows RTO, not OFF. OFF is the second picture, 30011, and MAX the last, 30017.
    BMP_AUTOBRAKES_SELECTOR = 30010,  // 8: RTO, OFF, DISARM, 1, 2, 3, 4, MAX
    BMP_AUTOBRAKES_LIGHT = 30020,
    BMP_AUTOBRAKES_LIGHTING = 30030,
};

// The lowest caps limit how far these sizes can shrink: the captain's L and R buttons end at row
// 455 of 460, and the first officer's lower switches at row 325 of 330.
inline constexpr int16_t kGearWidth = 101;
inline constexpr int16_t kGearHeight = 460;
inline constexpr int16_t kGearFoWidth = 204;
inline constexpr int16_t kGearFoHeight = 330;

// The macro fixes a height of 12 and a single picture. Lights of another height, such as the
// 14-row LE, TE and OVRD lights, are written out in full.
#define GEAR_LIGHT(id, w, kind, text) {id, w, 12, kind, 1, text}

// The needles are cut to their dials in kGearCaps: the flap needle's 25 rows are half of the
// 50-pixel opening, and the brake needle's 20 fit within half of its 41.
inline constexpr PanelArt kGearArt[] = {
    {BMP_GEAR_FACE, kGearWidth, kGearHeight, ART_FACE, 2, "GEAR"},
    {BMP_GEAR_LEVER, 36, 208, ART_DETENTS, 3, "UP|OFF|DN"},
    {BMP_GEAR_LEVER_FLOODLIT, 36, 208, ART_DETENTS, 3, "UP|OFF|DN"},
    GEAR_LIGHT(BMP_GEAR_TRANSIT, 28, ART_LIGHT_AMBER, "TRANS"),
    GEAR_LIGHT(BMP_GEAR_DOORS, 16, ART_LIGHT_AMBER, "D"),
    GEAR_LIGHT(BMP_NOSE_GEAR_DOWN, 22, ART_LIGHT_GREEN, "N"),
    GEAR_LIGHT(BMP_LEFT_GEAR_DOWN, 22, ART_LIGHT_GREEN, "L"),
    GEAR_LIGHT(BMP_RIGHT_GEAR_DOWN, 22, ART_LIGHT_GREEN, "R"),
    {BMP_LE_DISAGREE, 30, 14, ART_LIGHT_AMBER, 1, "LE"},
    {BMP_TE_DISAGREE, 30, 14, ART_LIGHT_AMBER, 1, "TE"},
    {BMP_FLAP_NEEDLE, 3, 25, ART_NEEDLE, 1, ""},
    {BMP_ALTERNATE_FLAPS_SELECTOR, 50, 45, ART_KNOB, 8, "OFF|UP|1|5|15|20|25|30"},
    GEAR_LIGHT(BMP_GEAR_DISAGREE, 40, ART_LIGHT_AMBER, "GEAR"),
    {BMP_GEAR_LIGHTING, kGearWidth, kGearHeight, ART_LEGENDS, 1, ""},
    {BMP_GEAR_CLICK_FACE, 183, 204, ART_LEGENDS, 1, ""},
    {BMP_GEAR_FO_FACE, kGearFoWidth, kGearFoHeight, ART_FACE, 1, "GEAR"},
    {BMP_GEAR_FO_FLOODLIT, 45, 175, ART_FACE, 2, ""},
    GEAR_LIGHT(BMP_FO_RIGHT_GEAR_DOWN, 22, ART_LIGHT_GREEN, "R"),
    GEAR_LIGHT(BMP_FO_GEAR_TRANSIT, 28, ART_LIGHT_AMBER, "TRANS"),
    GEAR_LIGHT(BMP_FO_GEAR_DOORS, 16, ART_LIGHT_AMBER, "D"),
    GEAR_LIGHT(BMP_FO_NOSE_GEAR_DOWN, 22, ART_LIGHT_GREEN, "N"),
    GEAR_LIGHT(BMP_FO_LEFT_GEAR_DOWN, 22, ART_LIGHT_GREEN, "L"),
    {BMP_FO_ALTERNATE_GEAR, 32, 60, ART_SWITCH, 1, "DOWN"},
    {BMP_FO_GEAR_LEVER, 45, 175, ART_DETENTS, 3, "UP|OFF|DN"},
    {BMP_FO_GEAR_LEVER_FLOODLIT, 45, 175, ART_DETENTS, 3, "UP|OFF|DN"},
    {BMP_FO_GPWS_SWITCH, 43, 45, ART_SWITCH, 1, "OVRD"},
    {BMP_FO_GPWS_LIGHT, 28, 14, ART_LIGHT_AMBER, 1, "OVRD"},
    GEAR_LIGHT(BMP_FO_GEAR_DISAGREE, 40, ART_LIGHT_AMBER, "GEAR"),
    {BMP_GEAR_FO_LIGHTING, kGearFoWidth, kGearFoHeight, ART_LEGENDS, 1, ""},
    {BMP_FO_BRAKE_FACE, 49, 49, ART_FACE, 1, ""},
    {BMP_FO_BRAKE_NEEDLE, 3, 20, ART_NEEDLE, 1, ""},
    {BMP_FO_SWITCH_FACE, 50, 50, ART_FACE, 1, ""},
    {BMP_OMI_FACE, 52, 190, ART_FACE, 1, ""},
    {BMP_OMI_INDICATION, 30, 30, ART_DISPLAY, 4, "|O|M|I"},
    {BMP_RESERVE_BRAKES_SWITCH, 31, 31, ART_SWITCH, 1, "OFF"},
    {BMP_BRAKE_SOURCE_LIGHT, 38, 14, ART_LIGHT_AMBER, 1, "SOURCE"},
    {BMP_RESERVE_BRAKES_LIGHT, 20, 10, ART_LIGHT_WHITE, 1, "ON"},
    {BMP_OMI_LIGHTING, 52, 190, ART_LEGENDS, 1, ""},
    {BMP_AUTOBRAKES_FACE, 133, 70, ART_FACE, 1, ""},
    {BMP_AUTOBRAKES_SELECTOR, 50, 50, ART_KNOB, 8, "RTO|OFF|DISARM|1|2|3|4|MAX"},
    {BMP_AUTOBRAKES_LIGHT, 38, 14, ART_LIGHT_AMBER, 1, "A/B"},
    {BMP_AUTOBRAKES_LIGHTING, 133, 70, ART_LEGENDS, 1, ""},
};

#undef GEAR_LIGHT

// Both gauges have the same 50 by 50 flap dial at column 26, at row 278 for the captain and row 78
// for the first officer. The two caps at row 280 share the 43 by 45 size of BMP_FO_GPWS_SWITCH.
inline constexpr PanelCap kGearCaps[] = {
    {BMP_GEAR_FACE, 66, 192, 31, 31, CAP_BUTTON, "ALTN"},  {BMP_GEAR_FACE, 25, 420, 31, 35, CAP_BUTTON, "L"},
    {BMP_GEAR_FACE, 56, 420, 31, 35, CAP_BUTTON, "R"},     {BMP_GEAR_FACE, 26, 278, 50, 50, CAP_WINDOW, ""},
    {BMP_GEAR_FO_FACE, 167, 113, 31, 31, CAP_BUTTON, "ALTN"}, {BMP_GEAR_FO_FACE, 15, 253, 31, 35, CAP_BUTTON, "L"},
    {BMP_GEAR_FO_FACE, 50, 253, 31, 35, CAP_BUTTON, "R"},  {BMP_GEAR_FO_FACE, 26, 78, 50, 50, CAP_WINDOW, ""},
    {BMP_GEAR_FO_FACE, 114, 202, 30, 60, CAP_BUTTON, ""},  {BMP_GEAR_FO_FACE, 96, 280, 43, 45, CAP_BUTTON, ""},
    {BMP_GEAR_FO_FACE, 149, 280, 43, 45, CAP_BUTTON, ""},
    {BMP_FO_BRAKE_FACE, 4, 4, 41, 41, CAP_WINDOW, ""},     {BMP_OMI_FACE, 11, 3, 30, 30, CAP_WINDOW, ""},
};

// FLAP and GEAR at row 266 stand just above the two switches that begin at row 280, and GND PROX
// lies across their lower edge. BRAKE is placed on the face itself, as that gauge has no lighting
// picture.
inline constexpr PanelLegend kGearLegends[] = {
    {BMP_GEAR_LIGHTING, 30, 265, "FLAPS"},     {BMP_GEAR_LIGHTING, 8, 350, "ALTN FLAPS"},
    {BMP_GEAR_LIGHTING, 68, 180, "GEAR"}, {BMP_GEAR_LIGHTING, 18, 408, "ARM"},
    {BMP_GEAR_FO_LIGHTING, 30, 66, "FLAPS"},   {BMP_GEAR_FO_LIGHTING, 8, 150, "ALTN FLAPS"},
    {BMP_GEAR_FO_LIGHTING, 160, 100, "ALTN"},  {BMP_GEAR_FO_LIGHTING, 108, 190, "ALTN GEAR"},
    {BMP_GEAR_FO_LIGHTING, 96, 266, "FLAP"},   {BMP_GEAR_FO_LIGHTING, 150, 266, "GEAR"},
    {BMP_GEAR_FO_LIGHTING, 110, 318, "GND PROX"}, {BMP_FO_BRAKE_FACE, 10, 34, "BRAKE"},
    {BMP_OMI_LIGHTING, 4, 96, "RESERVE"},      {BMP_OMI_LIGHTING, 6, 160, "BRAKES"},
    {BMP_AUTOBRAKES_LIGHTING, 50, 2, "AUTOBRAKES"},
};
