// The FMC's published records as scripts and tests name them: each record's
// field table and the FmcDataTable entry that holds its address. The simulator's
// record lookup finds them here after the hub's own records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "gaugekit/records/fields.h"

// The single words and texts of the FmcDataTable, as records of one field.
struct CduPageIdWord {
    // The sole member, so it sits at offset 0 and the struct is as wide as the word that the table
    // entry points to. A second member would change the size passed on through sizeof.
    int32_t pageId;
};
// One layout for two separate texts: the records Scratchpad and SavedEntry both use it, each
// through its own pointer entry (8 and 9).
struct ScratchpadText {
    // A char array needs no padding, so the record's size is exactly 25 bytes. The length is not
    // kept here but in a word of its own, the ScratchpadLength record at entry 10.
    char text[25];
};
struct ScratchpadLengthWord {
    int32_t length;
};
// The words of the CduKeyTable.
struct KeyTableWord {
    // Named neutrally because four different words of the key table share this struct; the
    // record's name tells them apart, not the field's.
    int32_t value;
};

inline constexpr RecordField kCduPageIdWordFields[] = {RECORD_FIELD(CduPageIdWord, pageId)};
inline constexpr RecordField kScratchpadTextFields[] = {RECORD_FIELD(ScratchpadText, text)};
inline constexpr RecordField kScratchpadLengthWordFields[] = {RECORD_FIELD(ScratchpadLengthWord, length)};
// Shared by the four key table records, so a change here alters how all of them are read.
inline constexpr RecordField kKeyTableWordFields[] = {RECORD_FIELD(KeyTableWord, value)};

// Fields are listed in the order of the struct. Left out are the reserved bytes, the latitudes and
// longitudes of the tops of climb and descent, and topOfDescentFuel, so a script cannot reach
// those by name. A member added to PerformanceRecord stays invisible here until it gets its own
// line.
inline constexpr RecordField kPerformanceRecordFields[] = {
    RECORD_FIELD(PerformanceRecord, grossWeight),
    RECORD_FIELD(PerformanceRecord, fuelWeight),
    RECORD_FIELD(PerformanceRecord, fuelSource),
    RECORD_FIELD(PerformanceRecord, zeroFuelWeight),
    RECORD_FIELD(PerformanceRecord, reserves),
    RECORD_FIELD(PerformanceRecord, stepSize),
    RECORD_FIELD(PerformanceRecord, costIndex),
    RECORD_FIELD(PerformanceRecord, cruiseAltitude),
    RECORD_FIELD(PerformanceRecord, takeoffCg),
    RECORD_FIELD(PerformanceRecord, takeoffFlaps),
    RECORD_FIELD(PerformanceRecord, runwayShift),
    RECORD_FIELD(PerformanceRecord, takeoffGrossWeight),
    RECORD_FIELD(PerformanceRecord, selectedV1),
    RECORD_FIELD(PerformanceRecord, selectedVr),
    RECORD_FIELD(PerformanceRecord, selectedV2),
    RECORD_FIELD(PerformanceRecord, refV1),
    RECORD_FIELD(PerformanceRecord, refVr),
    RECORD_FIELD(PerformanceRecord, refV2),
    RECORD_FIELD(PerformanceRecord, stabTrim),
    RECORD_FIELD(PerformanceRecord, assumedTemperature),
    RECORD_FIELD(PerformanceRecord, assumedTemperatureUnit),
    RECORD_FIELD(PerformanceRecord, takeoffOat),
    RECORD_FIELD(PerformanceRecord, takeoffOatUnit),
    RECORD_FIELD(PerformanceRecord, windDirection),
    RECORD_FIELD(PerformanceRecord, windSpeed),
    RECORD_FIELD(PerformanceRecord, headwind),
    RECORD_FIELD(PerformanceRecord, crosswind),
    RECORD_FIELD(PerformanceRecord, accelerationHeight),
    RECORD_FIELD(PerformanceRecord, runwaySlope),
    RECORD_FIELD(PerformanceRecord, runwayCondition),
    RECORD_FIELD(PerformanceRecord, takeoffRunway),
    RECORD_FIELD(PerformanceRecord, runwayFromRoute),
    RECORD_FIELD(PerformanceRecord, transitionAltitude),
    RECORD_FIELD(PerformanceRecord, maxClimbAngle),
    RECORD_FIELD(PerformanceRecord, climbRestrictionAltitude),
    RECORD_FIELD(PerformanceRecord, climbRestrictionSpeed),
    RECORD_FIELD(PerformanceRecord, climbTransitionAltitude),
    RECORD_FIELD(PerformanceRecord, climbTransitionSpeed),
    RECORD_FIELD(PerformanceRecord, climbSpeed),
    RECORD_FIELD(PerformanceRecord, climbConstraintSpeed),
    RECORD_FIELD(PerformanceRecord, climbMach),
    RECORD_FIELD(PerformanceRecord, climbEcon),
    RECORD_FIELD(PerformanceRecord, climbEngineOut),
    RECORD_FIELD(PerformanceRecord, climbConstraintSpeedFlag),
    RECORD_FIELD(PerformanceRecord, climbConstraintIdent),
    RECORD_FIELD(PerformanceRecord, climbConstraintAltitude),
    RECORD_FIELD(PerformanceRecord, climbConstraintState),
    RECORD_FIELD(PerformanceRecord, topOfClimbDistance),
    RECORD_FIELD(PerformanceRecord, topOfClimbEta),
    RECORD_FIELD(PerformanceRecord, topOfClimbFuel),
    RECORD_FIELD(PerformanceRecord, cruiseSpeed),
    RECORD_FIELD(PerformanceRecord, cruiseEcon),
    RECORD_FIELD(PerformanceRecord, cruiseLrc),
    RECORD_FIELD(PerformanceRecord, cruiseEngineOut),
    RECORD_FIELD(PerformanceRecord, topOfDescentDistance),
    RECORD_FIELD(PerformanceRecord, topOfDescentEta),
    RECORD_FIELD(PerformanceRecord, descentSpeed),
    RECORD_FIELD(PerformanceRecord, descentConstraintSpeed),
    RECORD_FIELD(PerformanceRecord, descentMach),
    RECORD_FIELD(PerformanceRecord, descentRestrictionAltitude),
    RECORD_FIELD(PerformanceRecord, descentRestrictionSpeed),
    RECORD_FIELD(PerformanceRecord, descentTransitionAltitude),
    RECORD_FIELD(PerformanceRecord, descentTransitionSpeed),
    RECORD_FIELD(PerformanceRecord, descentEcon),
    RECORD_FIELD(PerformanceRecord, descentConstraintSpeedFlag),
    RECORD_FIELD(PerformanceRecord, descentConstraintIdent),
    RECORD_FIELD(PerformanceRecord, descentConstraintAltitude),
    RECORD_FIELD(PerformanceRecord, descentConstraintState),
    RECORD_FIELD(PerformanceRecord, endOfDescentIdent),
    RECORD_FIELD(PerformanceRecord, endOfDescentAltitude),
    RECORD_FIELD(PerformanceRecord, destinationDistance),
    RECORD_FIELD(PerformanceRecord, destinationEta),
    RECORD_FIELD(PerformanceRecord, destinationFuel),
};

// approachRunway is a nested struct, so it is published as a run of sizeof(RunwayRecord) raw bytes
// starting at offset 0x18, not as named runway fields. The next field, approachFlaps, is at 0x68.
inline constexpr RecordField kApproachRecordFields[] = {
    RECORD_FIELD(ApproachRecord, approachGrossWeight),
    RECORD_FIELD(ApproachRecord, approachWeightEntered),
    RECORD_FIELD(ApproachRecord, vref20),
    RECORD_FIELD(ApproachRecord, vref25),
    RECORD_FIELD(ApproachRecord, vref30),
    RECORD_FIELD_AT("approachRunway", offsetof(ApproachRecord, approachRunway), FieldType::u8, sizeof(RunwayRecord)),
    RECORD_FIELD(ApproachRecord, approachFlaps),
    RECORD_FIELD(ApproachRecord, approachSpeed),
};

// The fix's leg fields the FIX INFO page uses, then the lines by number.
#define FIX_LINE_FIELDS(n)                                                                                     \
    RECORD_FIELD_IN(FixInfoRecord, lines[n - 1].radial, "line" #n "Radial"),                                   \
        RECORD_FIELD_IN(FixInfoRecord, lines[n - 1].distance, "line" #n "Distance"),                           \
        RECORD_FIELD_IN(FixInfoRecord, lines[n - 1].eta, "line" #n "Eta"),                                     \
        RECORD_FIELD_IN(FixInfoRecord, lines[n - 1].distanceToGo, "line" #n "DistanceToGo"),                   \
        RECORD_FIELD_IN(FixInfoRecord, lines[n - 1].altitude, "line" #n "Altitude"),                           \
        RECORD_FIELD_IN(FixInfoRecord, lines[n - 1].crossingLatitude, "line" #n "CrossingLatitude"),           \
        RECORD_FIELD_IN(FixInfoRecord, lines[n - 1].crossingLongitude, "line" #n "CrossingLongitude"),         \
        RECORD_FIELD_IN(FixInfoRecord, lines[n - 1].kind, "line" #n "Kind")
inline constexpr RecordField kFixInfoRecordFields[] = {
    RECORD_FIELD_IN(FixInfoRecord, fixLeg.ident, "ident"),
    RECORD_FIELD_IN(FixInfoRecord, fixLeg.latitude, "latitude"),
    RECORD_FIELD_IN(FixInfoRecord, fixLeg.longitude, "longitude"),
    RECORD_FIELD_AT("fixType", 56, FieldType::i32, 1),
    RECORD_FIELD_AT("bearingFromFix", 68, FieldType::f32, 1),
    RECORD_FIELD_AT("distanceFromFix", 72, FieldType::f32, 1),
    FIX_LINE_FIELDS(1),
    FIX_LINE_FIELDS(2),
    FIX_LINE_FIELDS(3),
    RECORD_FIELD_IN(FixInfoRecord, abeam.eta, "abeamEta"),
    RECORD_FIELD_IN(FixInfoRecord, abeam.distanceToGo, "abeamDistanceToGo"),
    RECORD_FIELD_IN(FixInfoRecord, abeam.altitude, "abeamAltitude"),
    RECORD_FIELD_IN(FixInfoRecord, abeam.crossingLatitude, "abeamLatitude"),
    RECORD_FIELD_IN(FixInfoRecord, abeam.crossingLongitude, "abeamLongitude"),
    RECORD_FIELD_IN(FixInfoRecord, abeam.kind, "abeamOn"),
    RECORD_FIELD(FixInfoRecord, active),
    RECORD_FIELD(FixInfoRecord, refreshRequested),
};
#undef FIX_LINE_FIELDS

// A record of the FMC: its table, and which pointer of a hub record holds its
// address (an entry of the FmcDataTable, hub entry 16, or of the CduKeyTable, 19).
struct FmcRecordTable {
    // Held by value, so its address inside kFmcRecordTables identifies the record;
    // FmcRecordOfTable depends on that.
    RecordTable table;
    int32_t pointerHubEntry;
    // In bytes from the start of the pointer table, not an entry number: entry 11 is stored as 44.
    uint32_t pointerOffset;
};

// Builds one row. The field count comes from sizeof, so fields must be the array itself; a pointer
// would give a wrong count. The factor 4 is the width of one pointer slot, which makes entry 14
// the byte offset 56. The parentheses around entry keep an expression such as a + 1 whole when it
// is multiplied.
#define FMC_RECORD_TABLE(name, Record, fields, hubEntry, entry) \
    FmcRecordTable { RecordTable{name, -1, sizeof(Record), fields, sizeof(fields) / sizeof(fields[0])}, hubEntry, 4 * (entry) }
// Entry numbers have meaning only together with one of these two values: entry 13 is
// FixInfoRecord2 through the data table but FunctionKeyCode through the key table.
inline constexpr int32_t kViaDataTable = 16;
inline constexpr int32_t kViaKeyTable = 19;
// Names must stay unique, since the lookup by name stops at the first match. Several rows share a
// field table, as FixInfoRecord1 and FixInfoRecord2 do, so the fields pointer does not identify a
// record. The rows hold no record addresses, only where to find them, which lets the whole array
// be constant.
inline constexpr FmcRecordTable kFmcRecordTables[] = {
    FMC_RECORD_TABLE("FmcStateRecord", FmcStateRecord, kFmcStateRecordFields, kViaDataTable, 3),
    FMC_RECORD_TABLE("CduPageId", CduPageIdWord, kCduPageIdWordFields, kViaDataTable, 4),
    FMC_RECORD_TABLE("Scratchpad", ScratchpadText, kScratchpadTextFields, kViaDataTable, 8),
    FMC_RECORD_TABLE("SavedEntry", ScratchpadText, kScratchpadTextFields, kViaDataTable, 9),
    FMC_RECORD_TABLE("ScratchpadLength", ScratchpadLengthWord, kScratchpadLengthWordFields, kViaDataTable, 10),
    FMC_RECORD_TABLE("PerformanceRecord", PerformanceRecord, kPerformanceRecordFields, kViaDataTable, 11),
    FMC_RECORD_TABLE("FixInfoRecord1", FixInfoRecord, kFixInfoRecordFields, kViaDataTable, 12),
    FMC_RECORD_TABLE("FixInfoRecord2", FixInfoRecord, kFixInfoRecordFields, kViaDataTable, 13),
    FMC_RECORD_TABLE("ApproachRecord", ApproachRecord, kApproachRecordFields, kViaDataTable, 14),
    FMC_RECORD_TABLE("KeyboardEntryMode", KeyTableWord, kKeyTableWordFields, kViaKeyTable, 0),
    FMC_RECORD_TABLE("FunctionKeyCode", KeyTableWord, kKeyTableWordFields, kViaKeyTable, 13),
    FMC_RECORD_TABLE("ExecLight", KeyTableWord, kKeyTableWordFields, kViaKeyTable, 14),
    FMC_RECORD_TABLE("BrightnessKnob", KeyTableWord, kKeyTableWordFields, kViaKeyTable, 15),
};
#undef FMC_RECORD_TABLE

// Linear search by exact, case-sensitive name. The result points into the static array, so it
// stays valid for the whole run and the caller must not free it.
inline const FmcRecordTable* FindFmcRecord(const char* name) {
    // strcmp must not be given a null pointer, so a missing name ends here as not found.
    if (name == nullptr) return nullptr;
    for (const FmcRecordTable& record : kFmcRecordTables) {
        if (strcmp(record.table.name, name) == 0) return &record;
    }
    // An unknown name, including an empty one, is an ordinary outcome; callers must check for it
    // before using the result.
    return nullptr;
}

// The FMC record whose table this is, or NULL for any other table.
inline const FmcRecordTable* FmcRecordOfTable(const RecordTable* table) {
    // An inline constexpr array is one object across the whole program, so these addresses are the
    // same in every source file that includes the header.
    for (const FmcRecordTable& record : kFmcRecordTables) {
        // Compares addresses, not contents. A pointer from FindFmcRecord's result, &found->table,
        // matches its row, while a copy of the same RecordTable does not.
        if (&record.table == table) return &record;
    }
    // A null table also ends here, because it is only compared and never dereferenced.
    return nullptr;
}
