/*
 * Maps a message number to its fixed display text, with one table for alerts and a separate one
 * for status messages. AlertText and StatusText each pass their own table and its length to the
 * shared search Find, which answers the matching text or null. FillAlertTexts calls both for each
 * slot of the AlertRecord and turns a null into a numbered placeholder. The tables are constant
 * and the lookups keep no state, so calls may come in any order.
 */
#include "hub/alert_texts.h"

namespace hub {

namespace {

struct NumberedText {
    int number;
    // Points at a string literal, which lives as long as the module, so callers may keep the
    // pointer but must not free or write to it.
    const char* text;
};

// The number is stored with each text because the numbering has gaps, so a position in the array
// is not a message number: 10 follows 5 directly, and 62 is absent, which makes its slot read
// "MSG062". Number 0 has no entry, and FillAlertTexts blanks that slot in any case. The spaces
// around WINDOW HEAT in entry 120 are part of the text and bring it to the full 16 characters.
const NumberedText kAlertTexts[] = {
    {1, "CONFIG PARK BRK"}, {2, "CONFIG SPOILERS"}, {3, "CONFIG FLAPS"}, {4, "CONFIG GEAR"},
    {5, "CONFIG STAB"}, {10, "OVERSPEED"}, {11, "CABIN ALTITUDE"}, {12, "AUTOPILOT DISC"},
    {13, "FIRE ENG L"}, {14, "FIRE ENG R"}, {15, "FIRE APU"}, {16, "FIRE CARGO FWD"},
    {17, "FIRE CARGO AFT"}, {18, "FIRE WHEEL WELL"}, {19, "CABIN AUTO INOP"}, {20, "JETT NOZ ON"},
    {21, "AC BUS L"}, {22, "AC BUS R"}, {23, "ALTITUDE ALERT"}, {24, "ENG SHUTDOWN L"},
    {25, "ENG SHUTDOWN R"}, {26, "FUEL PRESS ENG L"}, {27, "FUEL PRESS ENG R"}, {28, "LOW FUEL"},
    {29, "BUS ISOLATED L"}, {30, "BUS ISOLATED R"}, {31, "GEN DRIVE L"}, {32, "GEN DRIVE R"},
    {33, "HYD PRESS SYS L"}, {34, "HYD PRESS SYS C"}, {35, "HYD PRESS SYS R"}, {36, "FLAPS PRIMARY"},
    {37, "FLAP DISAGREE"}, {38, "EEC MODE L"}, {39, "EEC MODE R"}, {40, "GEAR DISAGREE"},
    {41, "STAB TRIM"}, {42, "BLEED DUCT L"}, {43, "BLEED DUCT R"}, {44, "ENG OVHT L"},
    {45, "ENG OVHT R"}, {46, "EFIS SOURCE"}, {47, "EQUIP COOLING"}, {48, "BLEED DUCT C"},
    {49, "AUTOPILOT"}, {50, "AUTOTHROT DISC"}, {51, "APU BTL DISCH"}, {52, "APU GEN OFF"},
    {53, "GEN OFF L"}, {54, "GEN OFF R"}, {55, "APU BLEED VALVE"}, {56, "BLEED OFF L"},
    {57, "BLEED OFF R"}, {58, "ENG OIL PRESS L"}, {59, "ENG OIL PRESS R"}, {60, "AUTOBRAKES"},
    {61, "APU FAULT"}, {63, "PARKING BRAKE"}, {64, "PACK L"}, {65, "PACK R"},
    {66, "RECIRC FAN L"}, {67, "RECIRC FAN R"}, {68, "YAW DAMPER L"}, {69, "YAW DAMPER R"},
    {70, "FMC MESSAGE"}, {71, "FUEL CROSSFEED"}, {72, "TRIM AIR OFF"}, {73, "UTIL BUS L"},
    {74, "UTIL BUS R"}, {75, "NO SMOKING OFF"}, {76, "SEATBELTS OFF"}, {77, "PASS SIGNS OFF"},
    {78, "ENG BTL 1 DISCH"}, {79, "ENG BTL 2 DISCH"}, {80, "HYD PUMP L ENG"}, {81, "HYD PUMP C1 ELEC"},
    {82, "HYD PUMP C2 ELEC"}, {83, "HYD PUMP R ENG"}, {84, "HYD DEM PUMP L"}, {85, "HYD AIR PUMP C"},
    {86, "HYD DEM PUMP R"}, {87, "UNSCHED STAB"}, {88, "HYD SYS L"}, {89, "ENG INDICATION"},
    {90, "BRAKE SOURCE"}, {91, "HYD SYS C+R"}, {92, "HYD VALVES A"}, {93, "HYD VALVES C"},
    {94, "HYD VALVES"}, {95, "IRS ON DC L"}, {96, "IRS ON DC C"}, {97, "IRS ON DC R"},
    {98, "IRS ON BATT L"}, {99, "IRS ON BATT C"}, {100, "IRS ON BATT R"}, {101, "IRS FAULT L"},
    {102, "IRS FAULT C"}, {103, "IRS FAULT R"}, {106, "PACK FAIL L"}, {107, "PACK FAIL R"},
    {108, "EEC ALTN L"}, {109, "EEC ALTN R"}, {110, "FUEL PUMP L FWD"}, {111, "FUEL PUMP R FWD"},
    {112, "FUEL PUMP L AFT"}, {113, "FUEL PUMP R AFT"}, {114, "FUEL PUMP C L"}, {115, "FUEL PUMP C R"},
    {116, "FUEL CONFIG"}, {117, "RAT UNLOCKED"}, {118, "PROBE HEAT"}, {119, "ICE DETECTOR"},
    {120, " WINDOW HEAT    "}, {123, "WING AI VALVE L"}, {124, "WING AI VALVE R"}, {126, "ACCESS DOOR"},
    {127, "DUCT TEMP 1"}, {128, "DUCT TEMP 2"}, {129, "DUCT TEMP 3"}, {130, "DUCT TEMP 4"},
    {131, "PASS OXYGEN ON"}, {132, "EQUIP OVERHEAT"}, {133, "EQUIP VALVE"}, {134, "EQUIP COOL FAIL"},
    {135, "NAV FAILURE"}, {136, "FUEL GUARD OFF"}, {139, "GEAR DOOR"}, {140, "BATTERY OFF"},
    {141, "CARGO BTL 1"}, {142, "CARGO BTL 2"}, {143, "BATT DISCHARGE"}, {144, "FLAP RELIEF"},
    {145, "MAIN BATT DISCH"}, {146, "ENTRY DOOR"}, {147, "CARGO DOOR"}, {148, "DOORS"},
    {149, "HYD QTY L"}, {150, "HYD QTY C"}, {151, "HYD QTY R"}, {152, "EICAS FAULT"},
    {153, "STBY POWER OFF"},
};

// Numbered independently of the alerts: 1 is "HYD SYS C" here but "CONFIG PARK BRK" there. 17 is
// absent, so its slot reads "STS017".
const NumberedText kStatusTexts[] = {
    {1, "HYD SYS C"}, {2, "HYD SYS R"}, {3, "HYD SYS L+C"}, {4, "HYD PRESS L"},
    {5, "HYD PRESS C"}, {6, "HYD PRESS R"}, {7, "FUEL QTY IND"}, {8, "FIRE LOOP ENG L"},
    {9, "FIRE LOOP ENG R"}, {10, "FIRE LOOP APU"}, {11, "FIRE LOOP CARGO"}, {12, "OVHT LOOP ENG L"},
    {13, "OVHT LOOP ENG R"}, {14, "SMOKE DET FWD"}, {15, "SMOKE DET AFT"}, {16, "AUTO COORD"},
    {18, "CABIN AUTO 1"}, {19, "CABIN AUTO 2"},
};

// Compares numbers one by one, so the entries need no sorting, and if a number stood twice the
// first entry would win. A negative or too large number simply matches nothing and is never used
// as an index.
const char* Find(const NumberedText* table, int count, int number) {
    for (int i = 0; i < count; ++i) {
        if (table[i].number == number) return table[i].text;
    }
    return nullptr;
}

}  // namespace

const char* AlertText(int number) {
    // The count comes from the array itself, so a new entry is searched without further change. It
    // has to be taken here, because inside Find the table is only a pointer and its length is
    // lost.
    return Find(kAlertTexts, static_cast<int>(sizeof(kAlertTexts) / sizeof(kAlertTexts[0])), number);
}

const char* StatusText(int number) {
    return Find(kStatusTexts, static_cast<int>(sizeof(kStatusTexts) / sizeof(kStatusTexts[0])), number);
}

}  // namespace hub
