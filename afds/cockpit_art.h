// The pictures of the AFDS module's small cockpit gauges, as the panels' art
// tables (panels/art/panel_art.h): each bitmap resource id the gauges name, with
// its size and kind; image index i of an icon is resource id + i. Drawn at build
// time by resources/make_afds_bitmaps.
#pragma once

#include "panels/art/panel_art.h"

// Lists the pictures the small gauges draw, one row per run of resource ids: first id, width,
// height, kind, number of pictures and text. The number reserves ids, so the knob at 30010 with 8
// pictures covers 30010 to 30017, and runs must not overlap. On plates the text is a title, which
// may be empty, and then any rectangles as x, y, width and height: the last one of NAV 1,
// 112,41,30,16, ends at 142 of 201 pixels. The ART_LEGENDS rows have empty text;
// kCockpitGaugeLegends supplies it under the same id.
inline constexpr PanelArt kCockpitGaugeArt[] = {
    // Nav1, Nav2 and their virtual-cockpit copies: face, flood-lit face, VC face.
    {2000, 201, 110, ART_PLATE, 3, "NAV 1|37,41,56,16|112,41,30,16"},
    {2020, 200, 110, ART_PLATE, 3, "NAV 2|39,40,56,16|114,40,30,16"},
    {2010, 25, 25, ART_BUTTON_LIT_FIRST, 2, "AUTO"},
    {2100, 201, 110, ART_LEGENDS, 1, ""},
    // SMC, Autoland, MasterSwitch, VCMasterSwitch, RadarAltimeter, AltAlert.
    {1200, 86, 40, ART_PLATE, 1, "|19,15,21,21|47,15,21,21"},
    {1210, 86, 40, ART_LEGENDS, 1, ""},
    {3000, 119, 70, ART_PLATE, 1, "AUTOLAND|10,8,17,17|92,10,17,17|92,43,17,17"},
    {3020, 50, 26, ART_LIGHT_AMBER, 7, ""},
    {3100, 119, 70, ART_LEGENDS, 1, ""},
    {4000, 55, 40, ART_PLATE, 1, ""},
    {4010, 55, 40, ART_SWITCH, 1, ""},
    {4020, 53, 18, ART_LIGHT_AMBER, 1, "CAUTION"},
    {4030, 53, 14, ART_LIGHT_RED, 1, "WARNING"},
    {13000, 128, 122, ART_PLATE, 1, "MASTER"},
    {5021, 60, 160, ART_PLATE, 1, "RA|10,10,40,120"},
    {6000, 22, 22, ART_PLATE, 2, ""},
    {6010, 22, 22, ART_LIGHT_AMBER, 1, "ALT"},
    // InstrSelect, InstrSelectFO.
    {7000, 81, 280, ART_PLATE, 1, "SOURCE|21,84,35,35|21,132,35,35|21,180,35,35|21,228,35,35"},
    {7008, 48, 48, ART_KNOB, 2, "L|C|R"},
    {7010, 48, 48, ART_KNOB, 3, "L|C|R"},
    {7100, 81, 280, ART_LEGENDS, 1, ""},
    {7200, 81, 280, ART_LEGENDS, 1, ""},
    {10120, 30, 30, ART_LIGHT_WHITE, 1, "ON"},
    // Gear, GearFO, GearClick.
    {10000, 101, 460, ART_PLATE, 2, "GEAR|21,82,39,168|24,368,60,35"},
    {10010, 39, 60, ART_DETENTS, 3, "UP|OFF|DN"},
    {10015, 39, 60, ART_DETENTS, 3, "UP|OFF|DN"},
    {10020, 20, 14, ART_LIGHT_AMBER, 1, "TRANS"},
    {10030, 14, 14, ART_LIGHT_AMBER, 1, "DR"},
    {10040, 20, 20, ART_LIGHT_WHITE, 1, "N"},
    {10050, 20, 20, ART_LIGHT_WHITE, 1, "L"},
    {10060, 20, 20, ART_LIGHT_WHITE, 1, "R"},
    {10070, 28, 16, ART_LIGHT_AMBER, 1, "LE"},
    {10080, 28, 16, ART_LIGHT_AMBER, 1, "TE"},
    {10090, 6, 24, ART_NEEDLE, 1, ""},
    {10110, 56, 56, ART_KNOB, 8, "0|1|2|3|4|5|6|7"},
    {10130, 18, 14, ART_LIGHT_AMBER, 1, "DIS"},
    {10200, 101, 460, ART_LEGENDS, 1, ""},
    {10300, 183, 204, ART_PLATE, 1, ""},
    {11000, 204, 330, ART_PLATE, 1, "GEAR|124,0,35,108|114,202,30,60"},
    {11005, 80, 60, ART_PLATE, 2, ""},
    {11010, 20, 20, ART_LIGHT_WHITE, 1, "R"},
    {11020, 20, 14, ART_LIGHT_AMBER, 1, "TRANS"},
    {11030, 14, 14, ART_LIGHT_AMBER, 1, "DR"},
    {11040, 20, 20, ART_LIGHT_WHITE, 1, "N"},
    {11050, 20, 20, ART_LIGHT_WHITE, 1, "L"},
    {11060, 30, 60, ART_SWITCH, 1, "ALTN"},
    {11070, 35, 60, ART_DETENTS, 3, "UP|OFF|DN"},
    {11075, 35, 60, ART_DETENTS, 3, "UP|OFF|DN"},
    {11080, 43, 45, ART_SWITCH, 1, "OVRD"},
    {11090, 26, 14, ART_LIGHT_WHITE, 1, "ON"},
    {11100, 18, 14, ART_LIGHT_AMBER, 1, "DIS"},
    {11200, 204, 330, ART_LEGENDS, 1, ""},
    // Autobrakes, OMI, FOBrakePress, FOSwitch.
    {30000, 133, 70, ART_PLATE, 1, "AUTOBRAKES"},
    {30010, 50, 50, ART_KNOB, 8, "RTO|OFF|DISARM|1|2|3|4|MAX"},
    {30020, 36, 14, ART_LIGHT_AMBER, 1, "AUTOBRAKE"},
    {30030, 133, 70, ART_LEGENDS, 1, ""},
    {20000, 52, 190, ART_PLATE, 1, "BRAKES|10,110,35,35"},
    {20010, 30, 20, ART_LIGHT_WHITE, 4, "PSI"},
    {20020, 32, 32, ART_SWITCH, 1, "RSV"},
    {20030, 38, 14, ART_LIGHT_AMBER, 1, "SOURCE"},
    {20040, 20, 14, ART_LIGHT_AMBER, 1, "RSV"},
    {20100, 52, 190, ART_LEGENDS, 1, ""},
    {11300, 49, 49, ART_PLATE, 1, "PRESS"},
    {11310, 6, 20, ART_NEEDLE, 1, ""},
    {8100, 50, 50, ART_PLATE, 1, "|7,20,14,18|26,20,14,18"},
    {8020, 14, 18, ART_SWITCH, 1, ""},
};

// Each row gives a legend picture's id, an x and y position on it and the text; the id must be
// that of an ART_LEGENDS row above. One picture may have several rows. The autoland positions
// follow plate 3000: its rectangles are 17 high and start at y 8, 10 and 43, so they end at 25, 27
// and 60, and the legends of 3100 sit at y 26, 28 and 60, right under them. Moving a rectangle
// there means moving its legend here. CANCEL and RECALL are one text, set apart by its spaces.
inline constexpr PanelLegend kCockpitGaugeLegends[] = {
    {2100, 86, 100, "TFR"},
    {1210, 14, 2, "CANCEL  RECALL"},
    {3100, 8, 26, "RESET"},          {3100, 84, 28, "TEST 1"},  {3100, 84, 60, "TEST 2"},
    {7100, 14, 8, "INSTR SOURCE"},   {7200, 14, 8, "INSTR SOURCE"},
    {10200, 24, 348, "ALTN FLAPS"},
    {11200, 100, 330, "GND PROX"},
    {30030, 40, 2, "AUTO BRAKES"},
    {20100, 4, 150, "RESERVE BRAKES"},
};
