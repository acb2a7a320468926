// OverheadRecord (hub entry 10): ignition and start selectors, the inertial
// reference system (selectors, unit states, entries, outputs, keypad), fire
// handles and bottles, and the instrument source select switches. Per-unit
// arrays are indexed 0 left, 1 center, 2 right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gaugekit/records/fields.h"

inline constexpr int kIruCount = 3;
inline constexpr int kSourceSwitches = 4;
// The instrument source selectors (captain's, first officer's) run 0..2.
inline constexpr int32_t kSourceSelectorLast = 2;
inline constexpr int kIrsEntryFieldBytes = 10;   // nine characters and a terminating zero
inline constexpr int kIrsKeys = 12;              // 0..9, ENT, CLR
inline constexpr int kIrsKeyEnter = 10;
inline constexpr int kIrsKeyClear = 11;
inline constexpr double kIruNoEntry = 99999.0;
// The high half of 99999.0, which the IRS update compares instead of the double.
inline constexpr uint32_t kIruNoEntryHighWord = 0x40F869F0u;

// Characters of the entry fields that the keypad logic writes one by one.
inline constexpr int kIrsLeftHemisphereChar = 1;     // N, S or H
inline constexpr int kIrsRightHemisphereChar = 0;    // E or W
inline constexpr int kIrsFirstDotChar = 4;
inline constexpr int kIrsSecondDotChar = 7;
inline constexpr int kIrsLastDigitChar = 8;

enum IruUnit { IRU_LEFT = 0, IRU_CENTER = 1, IRU_RIGHT = 2 };
enum IruModeSelector : int32_t { IRU_MODE_OFF = 0, IRU_MODE_ALIGN = 1, IRU_MODE_NAV = 2, IRU_MODE_ATT = 3 };
// The IRS logic's unit states (iruState).
enum IruState : int32_t {
    IRU_STATE_OFF = 0,
    IRU_STATE_FAULT = 1,             // failure code; re-derived every update
    IRU_STATE_ATTITUDE = 2,
    IRU_STATE_ALIGN_START = 3,       // 108 ticks
    IRU_STATE_ALIGNING = 4,
    IRU_STATE_NAV = 5,
    IRU_STATE_REALIGNING = 6,
    IRU_STATE_ALIGN_FROM_NAV = 7,    // ALIGN selected from NAV, offsets saved
    IRU_STATE_SHUTDOWN = 8,
    IRU_STATE_ALIGN_FAULT = 9,       // the ALIGN light blinks
};
enum IrsDisplaySelector : int32_t { IRS_DISPLAY_TKGS = 0, IRS_DISPLAY_PPOS = 1, IRS_DISPLAY_WIND = 2, IRS_DISPLAY_HDG = 3 };
enum IrsSystemDisplaySelector : int32_t { IRS_SYSTEM_DISPLAY_LEFT = 0, IRS_SYSTEM_DISPLAY_CENTER = 1, IRS_SYSTEM_DISPLAY_RIGHT = 2 };
enum IgnitionSelector : int32_t { IGNITION_LEFT = 0, IGNITION_BOTH = 1, IGNITION_RIGHT = 2 };
enum StartSelector : int32_t { START_SELECTOR_GND = 0, START_SELECTOR_AUTO = 1, START_SELECTOR_OFF = 2, START_SELECTOR_CONT = 3, START_SELECTOR_FLT = 4 };
// irsSummary: units in NAV, else ATT.
enum IrsSummary : int32_t { IRS_SUMMARY_NONE = 0, IRS_SUMMARY_ATTITUDE = 1, IRS_SUMMARY_ONE_NAV = 2, IRS_SUMMARY_TWO_NAV = 3, IRS_SUMMARY_THREE_NAV = 4 };

// irsEntryMode: the keypad takes an entry.
enum IrsEntryMode : int32_t { IRS_ENTRY_OFF = 0, IRS_ENTRY_ON = 1 };

// irsFailure (failure logic): how many units drift or fail.
enum IrsFailure : int32_t {
    IRS_FAILURE_NONE = 0,
    IRS_FAILURE_ONE_DRIFTS = 1,
    IRS_FAILURE_ONE_FAILS = 2,
    IRS_FAILURE_TWO_DRIFT = 3,
    IRS_FAILURE_TWO_FAIL = 4,
    IRS_FAILURE_THREE_DRIFT = 5,
    IRS_FAILURE_THREE_FAIL = 6,
};

// The engine states at leftEngineState/rightEngineState (fire and failure logic).
// A fire bottle's pressure when charged: the engine and APU bottles here, the
// cargo bottles in AlertRecord; 0 is empty.
inline constexpr int32_t kFireBottleFull = 255;
// Fire handle positions (left, right; the APU handle discharges at 2 or more).
enum FireHandle : int32_t { FIRE_HANDLE_STOWED = 0, FIRE_HANDLE_PULLED = 1, FIRE_HANDLE_BOTTLE_1 = 2, FIRE_HANDLE_BOTTLE_2 = 3 };

enum EngineState : int32_t {
    ENGINE_STATE_NORMAL = 0,
    ENGINE_STATE_EEC_FAULT = 1,      // cautions 38/39
    ENGINE_STATE_LOW_OIL_PRESSURE = 2,       // the thrust module bleeds the oil pressure down
    ENGINE_STATE_OVERHEAT = 3,
    ENGINE_STATE_FIRE_OUT = 7,       // extinguished; cuts the fuel
    ENGINE_STATE_FIRE = 11,
};
// States 4 to 7 cut the engine's fuel off.
inline constexpr int32_t kEngineStateFuelCutFirst = 4;
inline constexpr int32_t kEngineStateFuelCutLast = 7;

struct OverheadRecord {
    int32_t leftStartValve;           // 0 closed, 1 closing, 2 opening, 3 open
    int32_t rightStartValve;
    int32_t ignitionSelector;         // 0 left igniters, 1 both, 2 right
    int32_t leftStartSelector;        // 0 GND, 1 AUTO, 2 OFF, 3 CONT, 4 FLT
    int32_t rightStartSelector;
    int32_t irsSystemDisplaySelector; // 0 L, 1 C, 2 R
    int32_t iruModeSelector[kIruCount];   // 0 OFF, 1 ALIGN, 2 NAV, 3 ATT
    int32_t irsDisplaySelector;       // 0 TK/GS, 1 PPOS, 2 WIND, 3 HDG
    int32_t iruState[kIruCount];      // 5 aligned/NAV, 2 ATT heading valid
    uint8_t reserved_0x34[4];
    // Entries of each unit; 99999.0 = awaiting an entry. The IRS update tests
    // them by their high halves (IruEntryHighWord).
    double iruHeadingEntry[kIruCount];       // tenths of a degree
    double iruLatitudeOffset[kIruCount];     // degrees, entered minus aircraft latitude
    double iruLongitudeOffsetNm[kIruCount];  // nm east
    double iruHeadingOutput[kIruCount];      // IRS readout
    double iruLatitudeOutput[kIruCount];     // degrees, south negative; 99999.0 none
    double iruLongitudeOutput[kIruCount];    // degrees, west negative; 99999.0 none
    int32_t captainIruSourceIndex;    // 1 when captain source switch 3 is on, else 0
    int32_t irsSummary;               // 4 three units in NAV, 3 two, 2 one; else 1 with a unit in ATT
    int32_t iruTimedStateStartTick[kIruCount];
    int32_t leftEngineState;          // 7 cuts the fuel; also the planned engine fire state
    int32_t rightEngineState;
    int32_t leftFireHandlePulled;
    int32_t rightFireHandlePulled;
    int32_t apuFireHandlePulled;
    uint8_t engineBottle1Charged;     // pressure, kFireBottleFull .. 0 empty (lights DISCH)
    uint8_t engineBottle2Charged;
    uint8_t apuBottleCharged;
    uint8_t reserved_0xf3[1];
    int32_t irsFailure;               // IrsFailure
    int32_t leftEngineIgnitionOn;
    int32_t rightEngineIgnitionOn;
    int32_t firstOfficerIruSource;    // 1, plus 1 when first officer source switch 3 is off
    int32_t captainSourceSelector;    // 0..kSourceSelectorLast
    int32_t captainSourceSwitch[kSourceSwitches];
    int32_t firstOfficerSourceSelector;
    int32_t firstOfficerSourceSwitch[kSourceSwitches];
    // The IRS keypad's two entry fields. The keypad logic writes single
    // characters and a few misaligned words into them (the k...Char positions);
    // the IRS display reads the bytes from +0x12b on.
    char irsLeftEntryField[kIrsEntryFieldBytes];
    char irsRightEntryField[kIrsEntryFieldBytes];
    uint8_t irsKeyPressCounter[kIrsKeys];    // 15 when pressed
    int32_t irsEntryMode;             // IrsEntryMode
    int32_t irsLeftCursor;            // 0 inactive, 1..9 next position + 1, 10 complete
    int32_t irsRightCursor;
    uint8_t reserved_0x158[0x14];
    int32_t irsAlignLight[kIruCount];
    int32_t irsOnDcLight[kIruCount];
    int32_t irsDcFailLight[kIruCount];
    int32_t irsFaultLight[kIruCount];
    int32_t leftEngineOverheatLight;
    int32_t rightEngineOverheatLight;
};

static_assert(sizeof(OverheadRecord) == 0x1a4);
static_assert(offsetof(OverheadRecord, leftStartValve) == 0x0);
static_assert(offsetof(OverheadRecord, rightStartValve) == 0x4);
static_assert(offsetof(OverheadRecord, ignitionSelector) == 0x8);
static_assert(offsetof(OverheadRecord, leftStartSelector) == 0xc);
static_assert(offsetof(OverheadRecord, rightStartSelector) == 0x10);
static_assert(offsetof(OverheadRecord, irsSystemDisplaySelector) == 0x14);
static_assert(offsetof(OverheadRecord, iruModeSelector[0]) == 0x18);
static_assert(offsetof(OverheadRecord, iruModeSelector[1]) == 0x1c);
static_assert(offsetof(OverheadRecord, iruModeSelector[2]) == 0x20);
static_assert(offsetof(OverheadRecord, irsDisplaySelector) == 0x24);
static_assert(offsetof(OverheadRecord, iruState[0]) == 0x28);
static_assert(offsetof(OverheadRecord, iruState[1]) == 0x2c);
static_assert(offsetof(OverheadRecord, iruState[2]) == 0x30);
static_assert(offsetof(OverheadRecord, iruHeadingEntry[0]) == 0x38);
static_assert(offsetof(OverheadRecord, iruHeadingEntry[0]) + 4 == 0x3c);
static_assert(offsetof(OverheadRecord, iruHeadingEntry[1]) == 0x40);
static_assert(offsetof(OverheadRecord, iruHeadingEntry[2]) == 0x48);
static_assert(offsetof(OverheadRecord, iruLatitudeOffset[0]) == 0x50);
static_assert(offsetof(OverheadRecord, iruLatitudeOffset[0]) + 4 == 0x54);
static_assert(offsetof(OverheadRecord, iruLatitudeOffset[1]) == 0x58);
static_assert(offsetof(OverheadRecord, iruLatitudeOffset[2]) == 0x60);
static_assert(offsetof(OverheadRecord, iruLongitudeOffsetNm[0]) == 0x68);
static_assert(offsetof(OverheadRecord, iruLongitudeOffsetNm[0]) + 4 == 0x6c);
static_assert(offsetof(OverheadRecord, iruLongitudeOffsetNm[1]) == 0x70);
static_assert(offsetof(OverheadRecord, iruLongitudeOffsetNm[2]) == 0x78);
static_assert(offsetof(OverheadRecord, iruHeadingOutput[0]) == 0x80);
static_assert(offsetof(OverheadRecord, iruHeadingOutput[1]) == 0x88);
static_assert(offsetof(OverheadRecord, iruHeadingOutput[2]) == 0x90);
static_assert(offsetof(OverheadRecord, iruLatitudeOutput[0]) == 0x98);
static_assert(offsetof(OverheadRecord, iruLatitudeOutput[1]) == 0xa0);
static_assert(offsetof(OverheadRecord, iruLatitudeOutput[2]) == 0xa8);
static_assert(offsetof(OverheadRecord, iruLongitudeOutput[0]) == 0xb0);
static_assert(offsetof(OverheadRecord, iruLongitudeOutput[1]) == 0xb8);
static_assert(offsetof(OverheadRecord, iruLongitudeOutput[2]) == 0xc0);
static_assert(offsetof(OverheadRecord, captainIruSourceIndex) == 0xc8);
static_assert(offsetof(OverheadRecord, irsSummary) == 0xcc);
static_assert(offsetof(OverheadRecord, iruTimedStateStartTick[0]) == 0xd0);
static_assert(offsetof(OverheadRecord, iruTimedStateStartTick[1]) == 0xd4);
static_assert(offsetof(OverheadRecord, iruTimedStateStartTick[2]) == 0xd8);
static_assert(offsetof(OverheadRecord, leftEngineState) == 0xdc);
static_assert(offsetof(OverheadRecord, rightEngineState) == 0xe0);
static_assert(offsetof(OverheadRecord, leftFireHandlePulled) == 0xe4);
static_assert(offsetof(OverheadRecord, rightFireHandlePulled) == 0xe8);
static_assert(offsetof(OverheadRecord, apuFireHandlePulled) == 0xec);
static_assert(offsetof(OverheadRecord, engineBottle1Charged) == 0xf0);
static_assert(offsetof(OverheadRecord, engineBottle2Charged) == 0xf1);
static_assert(offsetof(OverheadRecord, apuBottleCharged) == 0xf2);
static_assert(offsetof(OverheadRecord, irsFailure) == 0xf4);
static_assert(offsetof(OverheadRecord, leftEngineIgnitionOn) == 0xf8);
static_assert(offsetof(OverheadRecord, rightEngineIgnitionOn) == 0xfc);
static_assert(offsetof(OverheadRecord, firstOfficerIruSource) == 0x100);
static_assert(offsetof(OverheadRecord, captainSourceSelector) == 0x104);
static_assert(offsetof(OverheadRecord, captainSourceSwitch[0]) == 0x108);
static_assert(offsetof(OverheadRecord, captainSourceSwitch[1]) == 0x10c);
static_assert(offsetof(OverheadRecord, captainSourceSwitch[2]) == 0x110);
static_assert(offsetof(OverheadRecord, captainSourceSwitch[3]) == 0x114);
static_assert(offsetof(OverheadRecord, firstOfficerSourceSelector) == 0x118);
static_assert(offsetof(OverheadRecord, firstOfficerSourceSwitch[0]) == 0x11c);
static_assert(offsetof(OverheadRecord, firstOfficerSourceSwitch[1]) == 0x120);
static_assert(offsetof(OverheadRecord, firstOfficerSourceSwitch[2]) == 0x124);
static_assert(offsetof(OverheadRecord, firstOfficerSourceSwitch[3]) == 0x128);
// The keypad text the display reads starts on the last byte of the first
// officer's source switch 4, one byte before the left entry field.
static_assert(offsetof(OverheadRecord, irsLeftEntryField) - 1 == 0x12b);
static_assert(offsetof(OverheadRecord, irsLeftEntryField) == 0x12c);
static_assert(offsetof(OverheadRecord, irsLeftEntryField[kIrsLeftHemisphereChar]) == 0x12d);
static_assert(offsetof(OverheadRecord, irsLeftEntryField[kIrsFirstDotChar]) == 0x130);
static_assert(offsetof(OverheadRecord, irsLeftEntryField[kIrsSecondDotChar]) == 0x133);
static_assert(offsetof(OverheadRecord, irsLeftEntryField[kIrsLastDigitChar]) == 0x134);
static_assert(offsetof(OverheadRecord, irsRightEntryField) == 0x136);
static_assert(offsetof(OverheadRecord, irsRightEntryField[kIrsRightHemisphereChar]) == 0x136);
static_assert(offsetof(OverheadRecord, irsRightEntryField[kIrsFirstDotChar]) == 0x13a);
static_assert(offsetof(OverheadRecord, irsRightEntryField[kIrsSecondDotChar]) == 0x13d);
static_assert(offsetof(OverheadRecord, irsRightEntryField[kIrsLastDigitChar]) == 0x13e);
static_assert(offsetof(OverheadRecord, irsKeyPressCounter[0]) == 0x140);
static_assert(offsetof(OverheadRecord, irsKeyPressCounter[1]) == 0x141);
static_assert(offsetof(OverheadRecord, irsKeyPressCounter[2]) == 0x142);
static_assert(offsetof(OverheadRecord, irsKeyPressCounter[3]) == 0x143);
static_assert(offsetof(OverheadRecord, irsKeyPressCounter[4]) == 0x144);
static_assert(offsetof(OverheadRecord, irsKeyPressCounter[5]) == 0x145);
static_assert(offsetof(OverheadRecord, irsKeyPressCounter[6]) == 0x146);
static_assert(offsetof(OverheadRecord, irsKeyPressCounter[7]) == 0x147);
static_assert(offsetof(OverheadRecord, irsKeyPressCounter[8]) == 0x148);
static_assert(offsetof(OverheadRecord, irsKeyPressCounter[9]) == 0x149);
static_assert(offsetof(OverheadRecord, irsKeyPressCounter[kIrsKeyEnter]) == 0x14a);
static_assert(offsetof(OverheadRecord, irsKeyPressCounter[kIrsKeyClear]) == 0x14b);
static_assert(offsetof(OverheadRecord, irsEntryMode) == 0x14c);
static_assert(offsetof(OverheadRecord, irsLeftCursor) == 0x150);
static_assert(offsetof(OverheadRecord, irsRightCursor) == 0x154);
static_assert(offsetof(OverheadRecord, irsAlignLight[0]) == 0x16c);
static_assert(offsetof(OverheadRecord, irsAlignLight[1]) == 0x170);
static_assert(offsetof(OverheadRecord, irsAlignLight[2]) == 0x174);
static_assert(offsetof(OverheadRecord, irsOnDcLight[0]) == 0x178);
static_assert(offsetof(OverheadRecord, irsOnDcLight[1]) == 0x17c);
static_assert(offsetof(OverheadRecord, irsOnDcLight[2]) == 0x180);
static_assert(offsetof(OverheadRecord, irsDcFailLight[0]) == 0x184);
static_assert(offsetof(OverheadRecord, irsDcFailLight[1]) == 0x188);
static_assert(offsetof(OverheadRecord, irsDcFailLight[2]) == 0x18c);
static_assert(offsetof(OverheadRecord, irsFaultLight[0]) == 0x190);
static_assert(offsetof(OverheadRecord, irsFaultLight[1]) == 0x194);
static_assert(offsetof(OverheadRecord, irsFaultLight[2]) == 0x198);
static_assert(offsetof(OverheadRecord, leftEngineOverheatLight) == 0x19c);
static_assert(offsetof(OverheadRecord, rightEngineOverheatLight) == 0x1a0);

// The high half of an IRU entry double (+0x3c, +0x54, +0x6c for the left unit,
// 8 bytes apart per unit), as the IRS update compares it with kIruNoEntryHighWord.
inline uint32_t IruEntryHighWord(const double* entry) {
    uint64_t bits;
    memcpy(&bits, entry, sizeof(bits));
    return static_cast<uint32_t>(bits >> 32);
}

inline constexpr RecordField kOverheadRecordFields[] = {
    RECORD_FIELD(OverheadRecord, leftStartValve),
    RECORD_FIELD(OverheadRecord, rightStartValve),
    RECORD_FIELD(OverheadRecord, ignitionSelector),
    RECORD_FIELD(OverheadRecord, leftStartSelector),
    RECORD_FIELD(OverheadRecord, rightStartSelector),
    RECORD_FIELD(OverheadRecord, irsSystemDisplaySelector),
    RECORD_FIELD(OverheadRecord, iruModeSelector),
    RECORD_FIELD(OverheadRecord, irsDisplaySelector),
    RECORD_FIELD(OverheadRecord, iruState),
    RECORD_FIELD(OverheadRecord, iruHeadingEntry),
    RECORD_FIELD_AT("iruHeadingEntryHigh", 0x3c, FieldType::u32, 1),
    RECORD_FIELD(OverheadRecord, iruLatitudeOffset),
    RECORD_FIELD_AT("iruLatitudeOffsetHigh", 0x54, FieldType::u32, 1),
    RECORD_FIELD(OverheadRecord, iruLongitudeOffsetNm),
    RECORD_FIELD_AT("iruLongitudeOffsetHigh", 0x6c, FieldType::u32, 1),
    RECORD_FIELD(OverheadRecord, iruHeadingOutput),
    RECORD_FIELD(OverheadRecord, iruLatitudeOutput),
    RECORD_FIELD(OverheadRecord, iruLongitudeOutput),
    RECORD_FIELD(OverheadRecord, captainIruSourceIndex),
    RECORD_FIELD(OverheadRecord, irsSummary),
    RECORD_FIELD(OverheadRecord, iruTimedStateStartTick),
    RECORD_FIELD(OverheadRecord, leftEngineState),
    RECORD_FIELD(OverheadRecord, rightEngineState),
    RECORD_FIELD(OverheadRecord, leftFireHandlePulled),
    RECORD_FIELD(OverheadRecord, rightFireHandlePulled),
    RECORD_FIELD(OverheadRecord, apuFireHandlePulled),
    RECORD_FIELD(OverheadRecord, engineBottle1Charged),
    RECORD_FIELD(OverheadRecord, engineBottle2Charged),
    RECORD_FIELD(OverheadRecord, apuBottleCharged),
    RECORD_FIELD(OverheadRecord, irsFailure),
    RECORD_FIELD(OverheadRecord, leftEngineIgnitionOn),
    RECORD_FIELD(OverheadRecord, rightEngineIgnitionOn),
    RECORD_FIELD(OverheadRecord, firstOfficerIruSource),
    RECORD_FIELD(OverheadRecord, captainSourceSelector),
    RECORD_FIELD(OverheadRecord, captainSourceSwitch),
    RECORD_FIELD(OverheadRecord, firstOfficerSourceSelector),
    RECORD_FIELD(OverheadRecord, firstOfficerSourceSwitch),
    RECORD_FIELD_AT("irsKeypadText", 0x12b, FieldType::u8, 0x140 - 0x12b),
    RECORD_FIELD(OverheadRecord, irsLeftEntryField),
    RECORD_FIELD_AT("irsLeftHemisphereChar", 0x12d, FieldType::u8, 1),
    RECORD_FIELD_AT("irsLeftDotWord", 0x130, FieldType::i32, 1),
    RECORD_FIELD_AT("irsLeftSecondDotChar", 0x133, FieldType::u8, 1),
    RECORD_FIELD_AT("irsLeftLastDigit", 0x134, FieldType::i16, 1),
    RECORD_FIELD(OverheadRecord, irsRightEntryField),
    RECORD_FIELD_AT("irsRightHemisphereWord", 0x136, FieldType::i32, 1),
    RECORD_FIELD_AT("irsRightDotWord", 0x13a, FieldType::i32, 1),
    RECORD_FIELD_AT("irsRightSecondDotChar", 0x13d, FieldType::u8, 1),
    RECORD_FIELD_AT("irsRightLastDigit", 0x13e, FieldType::i16, 1),
    RECORD_FIELD(OverheadRecord, irsKeyPressCounter),
    RECORD_FIELD(OverheadRecord, irsEntryMode),
    RECORD_FIELD(OverheadRecord, irsLeftCursor),
    RECORD_FIELD(OverheadRecord, irsRightCursor),
    RECORD_FIELD(OverheadRecord, irsAlignLight),
    RECORD_FIELD(OverheadRecord, irsOnDcLight),
    RECORD_FIELD(OverheadRecord, irsDcFailLight),
    RECORD_FIELD(OverheadRecord, irsFaultLight),
    RECORD_FIELD(OverheadRecord, leftEngineOverheatLight),
    RECORD_FIELD(OverheadRecord, rightEngineOverheatLight),
};
