// The FMC's records in hub slots: the hub provides the memory, the FMC fills it
// for the other modules and for outside readers (CDU displays and key senders).
//   15 FmcSessionRecord   16 FmcDataTable   19 CduKeyTable
//   22 CduScreenBuffer    25 FmcAliveWord
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"
#include "win32/win32.h"

// The FMC's own records, reached through these slots; their layouts belong to
// the FMC.
struct RouteLeg;
struct FmcRoute;
struct FmcStateRecord;
struct PerformanceRecord;
struct ApproachRecord;

// Zeroed at FMC start-up and shut-down.
struct FmcSessionRecord {
    RouteLeg* navigationLeg;          // the 448-byte leg copy the navigation cycle works on
    uint8_t reserved_0x4[4];          // only ever cleared
    double stateFileValueA;           // saved to and restored from the state file, not interpreted
    double stateFileValueB;
};
static_assert(sizeof(FmcSessionRecord) == 24);
static_assert(offsetof(FmcSessionRecord, navigationLeg) == 0);
static_assert(offsetof(FmcSessionRecord, stateFileValueA) == 8);
static_assert(offsetof(FmcSessionRecord, stateFileValueB) == 16);

// Filled at FMC start-up, zeroed at shut-down; a null entry (or table) means the
// record is not available.
struct FmcDataTable {
    FmcRoute* route1;
    FmcRoute* route2;
    FmcRoute* routeBeforeModification;   // the active route before the pending modification
    FmcStateRecord* fmcState;            // read by the AFDS update and the systems every frame
    int32_t* cduPageId;
    void* airportListHead;               // navigation database list heads, as at start-up
    void* navaidListHead;
    void* fixListHead;
    char* scratchpad;                    // 25 bytes
    char* savedEntry;                    // the scratchpad put aside while a message shows, 25 bytes
    int32_t* scratchpadLength;
    PerformanceRecord* performance;      // read by the AFDS update and the systems every frame
    void* fixRecord1;                    // the two FIX INFO records, 600 bytes each
    void* fixRecord2;
    ApproachRecord* approach;
};
inline constexpr int kFmcDataTableEntries = 15;
static_assert(sizeof(FmcDataTable) == kFmcDataTableEntries * 4);
static_assert(offsetof(FmcDataTable, route1) == 4 * 0);
static_assert(offsetof(FmcDataTable, route2) == 4 * 1);
static_assert(offsetof(FmcDataTable, routeBeforeModification) == 4 * 2);
static_assert(offsetof(FmcDataTable, fmcState) == 4 * 3);
static_assert(offsetof(FmcDataTable, cduPageId) == 4 * 4);
static_assert(offsetof(FmcDataTable, airportListHead) == 4 * 5);
static_assert(offsetof(FmcDataTable, navaidListHead) == 4 * 6);
static_assert(offsetof(FmcDataTable, fixListHead) == 4 * 7);
static_assert(offsetof(FmcDataTable, scratchpad) == 4 * 8);
static_assert(offsetof(FmcDataTable, savedEntry) == 4 * 9);
static_assert(offsetof(FmcDataTable, scratchpadLength) == 4 * 10);
static_assert(offsetof(FmcDataTable, performance) == 4 * 11);
static_assert(offsetof(FmcDataTable, fixRecord1) == 4 * 12);
static_assert(offsetof(FmcDataTable, fixRecord2) == 4 * 13);
static_assert(offsetof(FmcDataTable, approach) == 4 * 14);

// 1 while the FMC runs (set again by every key and every change to draw), 0
// after it stops; the page cycle draws only while it is nonzero.
struct FmcAliveWord {
    int32_t alive;
};
static_assert(sizeof(FmcAliveWord) == 4);

// The keyboard entry word (CduKeyTable.keyboardEntryMode) while the computer
// keyboard types into the CDU; 0 otherwise.
inline constexpr int32_t kKeyboardEntryOn = 1;

// Addresses of the words the key sources (mouse, keyboard, hub commands, outside
// key senders) write and the FMS cycle consumes.
struct CduKeyTable {
    int32_t* keyboardEntryMode;       // kKeyboardEntryOn: the computer keyboard types into the CDU
    int32_t* lineSelect1R;
    int32_t* lineSelect1L;
    int32_t* lineSelect2R;
    int32_t* lineSelect2L;
    int32_t* lineSelect3R;
    int32_t* lineSelect3L;
    int32_t* lineSelect4R;
    int32_t* lineSelect4L;
    int32_t* lineSelect5R;
    int32_t* lineSelect5L;
    int32_t* lineSelect6R;
    int32_t* lineSelect6L;
    int32_t* functionKeyCode;         // pending function key, 0 none
    int32_t* execLight;               // 1 lit
    uint32_t* brightness;             // knob value 16..32 (initially 32)
    char* typedCharacter;             // one byte; initially a space, never consumed
    FmcAliveWord* aliveWord;
};
inline constexpr int kCduKeyTableEntries = 18;
static_assert(sizeof(CduKeyTable) == kCduKeyTableEntries * 4);
static_assert(offsetof(CduKeyTable, keyboardEntryMode) == 4 * 0);
static_assert(offsetof(CduKeyTable, lineSelect1R) == 4 * 1);
static_assert(offsetof(CduKeyTable, lineSelect1L) == 4 * 2);
static_assert(offsetof(CduKeyTable, lineSelect2R) == 4 * 3);
static_assert(offsetof(CduKeyTable, lineSelect2L) == 4 * 4);
static_assert(offsetof(CduKeyTable, lineSelect3R) == 4 * 5);
static_assert(offsetof(CduKeyTable, lineSelect3L) == 4 * 6);
static_assert(offsetof(CduKeyTable, lineSelect4R) == 4 * 7);
static_assert(offsetof(CduKeyTable, lineSelect4L) == 4 * 8);
static_assert(offsetof(CduKeyTable, lineSelect5R) == 4 * 9);
static_assert(offsetof(CduKeyTable, lineSelect5L) == 4 * 10);
static_assert(offsetof(CduKeyTable, lineSelect6R) == 4 * 11);
static_assert(offsetof(CduKeyTable, lineSelect6L) == 4 * 12);
static_assert(offsetof(CduKeyTable, functionKeyCode) == 4 * 13);
static_assert(offsetof(CduKeyTable, execLight) == 4 * 14);
static_assert(offsetof(CduKeyTable, brightness) == 4 * 15);
static_assert(offsetof(CduKeyTable, typedCharacter) == 4 * 16);
static_assert(offsetof(CduKeyTable, aliveWord) == 4 * 17);

// One cell of the CDU screen: row r, column c is cell c + 5 r.
struct CduScreenCell {
    char text[40];            // at most 39 characters; first byte 0 = empty
    uint32_t colour;          // GDI colour value; the renderer does not read it
    int32_t sizeCode;         // 0 large, 1 small, 2..99 extra large, 100 + n, 1000 + n mixed
    int32_t alignment;        // 0 left, 2 right, 6 centred, 5000 centred in the quarter; box count for boxes
};
static_assert(sizeof(CduScreenCell) == 52);
static_assert(offsetof(CduScreenCell, colour) == 40);
static_assert(offsetof(CduScreenCell, sizeCode) == 44);
static_assert(offsetof(CduScreenCell, alignment) == 48);

inline constexpr int kCduScreenRows = 14;
inline constexpr int kCduScreenColumns = 5;

// The CDU screen as text, filled by the page cycle every 100 ms, for the CDU
// gauge and outside displays. Zeroed at FMC start-up and shut-down.
struct CduScreenBuffer {
    CduScreenCell cells[kCduScreenRows * kCduScreenColumns];
    int32_t* keyboardEntryModeFlag;   // the CduKeyTable's first word, stored at start-up
    HWND keyboardEntryWindow;         // active window when keyboard entry was switched on
};
static_assert(sizeof(CduScreenBuffer) == 3648);
static_assert(offsetof(CduScreenBuffer, cells) == 0);
static_assert(offsetof(CduScreenBuffer, keyboardEntryModeFlag) == 3640);
static_assert(offsetof(CduScreenBuffer, keyboardEntryWindow) == 3644);

inline constexpr RecordField kFmcSessionRecordFields[] = {
    RECORD_FIELD(FmcSessionRecord, navigationLeg),
    RECORD_FIELD(FmcSessionRecord, stateFileValueA),
    RECORD_FIELD(FmcSessionRecord, stateFileValueB),
};

inline constexpr RecordField kFmcDataTableFields[] = {
    RECORD_FIELD(FmcDataTable, route1),
    RECORD_FIELD(FmcDataTable, route2),
    RECORD_FIELD(FmcDataTable, routeBeforeModification),
    RECORD_FIELD(FmcDataTable, fmcState),
    RECORD_FIELD(FmcDataTable, cduPageId),
    RECORD_FIELD(FmcDataTable, airportListHead),
    RECORD_FIELD(FmcDataTable, navaidListHead),
    RECORD_FIELD(FmcDataTable, fixListHead),
    RECORD_FIELD(FmcDataTable, scratchpad),
    RECORD_FIELD(FmcDataTable, savedEntry),
    RECORD_FIELD(FmcDataTable, scratchpadLength),
    RECORD_FIELD(FmcDataTable, performance),
    RECORD_FIELD(FmcDataTable, fixRecord1),
    RECORD_FIELD(FmcDataTable, fixRecord2),
    RECORD_FIELD(FmcDataTable, approach),
};

inline constexpr RecordField kFmcAliveWordFields[] = {
    RECORD_FIELD(FmcAliveWord, alive),
};

inline constexpr RecordField kCduKeyTableFields[] = {
    RECORD_FIELD(CduKeyTable, keyboardEntryMode),
    RECORD_FIELD(CduKeyTable, lineSelect1R),
    RECORD_FIELD(CduKeyTable, lineSelect1L),
    RECORD_FIELD(CduKeyTable, lineSelect2R),
    RECORD_FIELD(CduKeyTable, lineSelect2L),
    RECORD_FIELD(CduKeyTable, lineSelect3R),
    RECORD_FIELD(CduKeyTable, lineSelect3L),
    RECORD_FIELD(CduKeyTable, lineSelect4R),
    RECORD_FIELD(CduKeyTable, lineSelect4L),
    RECORD_FIELD(CduKeyTable, lineSelect5R),
    RECORD_FIELD(CduKeyTable, lineSelect5L),
    RECORD_FIELD(CduKeyTable, lineSelect6R),
    RECORD_FIELD(CduKeyTable, lineSelect6L),
    RECORD_FIELD(CduKeyTable, functionKeyCode),
    RECORD_FIELD(CduKeyTable, execLight),
    RECORD_FIELD(CduKeyTable, brightness),
    RECORD_FIELD(CduKeyTable, typedCharacter),
    RECORD_FIELD(CduKeyTable, aliveWord),
};

// The cells as one byte region (cell n at 52 x n, its text first).
inline constexpr RecordField kCduScreenBufferFields[] = {
    RECORD_FIELD_AT("cells", 0, FieldType::u8, sizeof(CduScreenCell) * kCduScreenRows * kCduScreenColumns),
    RECORD_FIELD(CduScreenBuffer, keyboardEntryModeFlag),
    RECORD_FIELD(CduScreenBuffer, keyboardEntryWindow),
};
