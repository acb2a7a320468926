// The layouts themselves are proven by the static_asserts in the record headers;
// these tests check the field tables that scripts reach the records through, and
// the accessors for fields that overlap others.
#include "gaugekit/records/all_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// A field's end is its offset plus count times element size, and an end equal to the record's size
// is still inside. The u32 field "words" of KeyAssignmentRecord, for example, starts at 0 and
// holds 193 elements, so it needs a record of at least 772 bytes. Scripts reach memory through
// these rows, so a row past the end would let them touch a neighbouring object.
TEST(RecordTables, EveryFieldLiesInsideItsRecord) {
    for (const RecordTable& table : kRecordTables) {
        // Without this stop an empty table would skip the inner loop and pass with nothing
        // checked.
        ASSERT_GT(table.fieldCount, 0u) << table.name;
        for (size_t i = 0; i < table.fieldCount; ++i) {
            const RecordField& field = table.fields[i];
            // A count of zero would slip through the bound below, since it adds nothing to the
            // offset; a single value therefore carries a count of 1.
            EXPECT_GE(field.count, 1u) << table.name << "." << field.name;
            EXPECT_LE(field.offset + field.count * FieldElementBytes(field.type), table.size)
                << table.name << "." << field.name;
        }
    }
}

TEST(RecordTables, NamesAreUniqueWithinARecordAndNeedNoPathSyntax) {
    for (const RecordTable& table : kRecordTables) {
        // The set is new for each table, so two records may use the same field name but one record
        // may not repeat it.
        std::set<std::string> names;
        for (size_t i = 0; i < table.fieldCount; ++i) {
            const std::string name = table.fields[i].name;
            EXPECT_TRUE(names.insert(name).second) << table.name << "." << name << " twice";
            // find_first_of looks for any one of these characters, not for the whole sequence, so
            // a single dot, bracket, plus, colon or space in a name fails.
            EXPECT_EQ(name.find_first_of(".[]+: "), std::string::npos) << table.name << "." << name;
        }
    }
}

// The hub allocates one record per table entry, so each entry the modules read
// has exactly one table.
TEST(RecordTables, EachHubEntryOfTheEntryMapHasOneRecord) {
    // The numbers have gaps on purpose: 17, 18, 20, 21, 23, 24 and 26 are not in the entry map. A
    // new record needs its entry added here as well as its table.
    const int entries[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 22, 25, 27, 28};
    for (int entry : entries) {
        int tables = 0;
        // The comparison adds 1 for each match, so a missing table gives 0 and a doubled one gives
        // 2; both fail.
        for (const RecordTable& table : kRecordTables) tables += table.hubEntry == entry;
        EXPECT_EQ(tables, 1) << "entry " << entry;
    }
    // All 22 entries have one table each by now, so an equal total leaves no room for a table that
    // names an entry outside the list.
    EXPECT_EQ(kRecordTableCount, sizeof(entries) / sizeof(entries[0]));
}

// Offsets, types and counts are written out as numbers instead of being taken from the structs, so
// a member that moves fails here even when its table row moves with it. A count covers the whole
// field: alertTexts is one run of 200 * 17 = 3400 text elements, and iruState is three i32 values
// from 0x28 on.
TEST(RecordTables, FindsFieldsByRecordAndFieldName) {
    struct Case {
        const char* record;
        const char* field;
        uint32_t offset;
        FieldType type;
        uint32_t count;
    } cases[] = {
        {"AfdsRecord", "altitudeWindow", 0x40, FieldType::f64, 1},
        {"AfdsRecord", "speedWindow", 0x64, FieldType::i16, 1},
        {"AfdsRecord", "iruDriftRate", 0xc8, FieldType::i8, 3},
        {"KeyAssignmentRecord", "words", 0x0, FieldType::u32, 193},
        {"KeyAssignmentRecord", "autothrottleSwitchJoystickCode", 0x22, FieldType::u8, 1},
        {"HubMainRecord", "commandValueHigh", 0x344, FieldType::u32, 1},
        {"HubMainRecord", "hubSoundService", 0x3a0, FieldType::ptr, 1},
        {"HubMainRecord", "timerMode", 0x3a9, FieldType::u8, 1},
        {"CockpitStateRecord", "leftThrust", 0x10c, FieldType::f32, 1},
        {"CockpitStateRecord", "lateralState", 0x1cc, FieldType::i32, 1},
        {"CockpitStateRecord", "descentPath", 0x1d8, FieldType::ptr, 1},
        {"CockpitStateRecord", "dmeStation1Kind", 0x294, FieldType::i32, 1},
        {"CockpitStateRecord", "dmeStation1FrequencyMhz", 0x2a0, FieldType::f32, 1},
        {"CockpitStateRecord", "firstOfficerClockChrHours", 0x448, FieldType::f32, 1},
        {"CockpitStateRecord", "distanceToDescent", 0x460, FieldType::f64, 1},
        {"NavGuidanceBlock", "desiredTrack", 0x1d0, FieldType::f32, 1},
        {"HydraulicsRecord", "ramAirTurbineState", 0x84, FieldType::i32, 1},
        {"OverheadRecord", "iruState", 0x28, FieldType::i32, 3},
        {"OverheadRecord", "irsRightEntryField", 0x136, FieldType::text, 10},
        {"AlertRecord", "alertTexts", 0x128, FieldType::text, 200 * 17},
        {"AlertRecord", "statusLines9Text", 0xe4, FieldType::ptr, 1},
        {"SystemsDataRecord", "plannedGroup7CountdownsSeconds", 0xc50, FieldType::i16, 7},
        {"CduKeyTable", "aliveWord", 17 * 4, FieldType::ptr, 1},
        {"PanelStateSnapshot", "firstOfficerEtMode", 0x450, FieldType::i32, 1},
    };
    for (const Case& c : cases) {
        // The lookups can be nested without a check between them because FindRecordField answers
        // null for a null table, so one check below covers an unknown record and an unknown field.
        const RecordField* field = FindRecordField(FindRecordTable(c.record), c.field);
        ASSERT_NE(field, nullptr) << c.record << "." << c.field;
        EXPECT_EQ(field->offset, c.offset) << c.record << "." << c.field;
        EXPECT_EQ(field->type, c.type) << c.record << "." << c.field;
        EXPECT_EQ(field->count, c.count) << c.record << "." << c.field;
    }
}

// A lookup needs the whole name in its exact case: "Afds" is only the start of a record name and
// finds nothing. Null and empty names are answered with null too, and a reserved stretch such as
// reserved_0x74 cannot be reached by name.
TEST(RecordTables, UnknownOrMiscasedNamesFindNothing) {
    EXPECT_EQ(FindRecordTable("afdsRecord"), nullptr);
    EXPECT_EQ(FindRecordTable("Afds"), nullptr);
    EXPECT_EQ(FindRecordTable(""), nullptr);
    EXPECT_EQ(FindRecordTable(nullptr), nullptr);
    const RecordTable* afds = FindRecordTable("AfdsRecord");
    ASSERT_NE(afds, nullptr);
    EXPECT_EQ(afds->hubEntry, HUB_ENTRY_AFDS);
    EXPECT_EQ(FindRecordField(afds, "AltitudeWindow"), nullptr);
    EXPECT_EQ(FindRecordField(afds, "reserved_0x74"), nullptr);
    EXPECT_EQ(FindRecordField(afds, nullptr), nullptr);
    EXPECT_EQ(FindRecordField(nullptr, "altitudeWindow"), nullptr);
}

// The fields given by offset only must land where the accessors and the struct
// members say.
TEST(RecordTables, ModeFieldsNameTheirValuesOnceEach) {
    const RecordTable* afds = FindRecordTable("AfdsRecord");
    ASSERT_NE(afds, nullptr);
    int32_t value = -1;
    // The field lookups are dereferenced without a check, so the field names used here have to
    // exist in the AFDS table.
    EXPECT_TRUE(FindFieldValueName(*FindRecordField(afds, "pitchModeActive"), "ALT_HOLD", &value));
    EXPECT_EQ(value, PITCH_ALT_HOLD);
    EXPECT_TRUE(FindFieldValueName(*FindRecordField(afds, "autothrottleMode"), "VNAV", &value));
    EXPECT_EQ(value, AT_VNAV);   // the same name means the field's own value
    // Value names belong to one field. ALT_HOLD is known to pitchModeActive but not to
    // rollModeActive, and altitudeWindow, a double, does not accept it either.
    EXPECT_FALSE(FindFieldValueName(*FindRecordField(afds, "rollModeActive"), "ALT_HOLD", &value));
    EXPECT_FALSE(FindFieldValueName(*FindRecordField(afds, "altitudeWindow"), "ALT_HOLD", &value));
    for (size_t i = 0; i < afds->fieldCount; ++i) {
        const RecordField& field = afds->fields[i];
        // Both sets start empty for each field. Within a field no name may have two values and no
        // value two names, so translation is unambiguous in both directions; a field with no value
        // names simply skips the loop.
        std::set<std::string> names;
        std::set<int32_t> values;
        for (uint32_t n = 0; n < field.valueNameCount; ++n) {
            EXPECT_TRUE(names.insert(field.valueNames[n].name).second) << field.name;
            EXPECT_TRUE(values.insert(field.valueNames[n].value).second) << field.name;
        }
    }
}

TEST(CommandCodes, NamesAreUniqueInCodeOrderAndFindTheirCode) {
    std::set<std::string> names;
    // Starting from COMMAND_NONE keeps that code out of the table, provided the codes rise.
    // FindCommandCode returns it for an unknown name, so a listed command with that code would
    // look like a failed search.
    int32_t previous = COMMAND_NONE;
    for (const CommandCodeName& entry : kCommandCodeNames) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        // Strictly greater covers two rules at once, rising order and no code listed twice.
        EXPECT_GT(entry.code, previous) << entry.name;
        previous = entry.code;
    }
    EXPECT_EQ(FindCommandCode("HDG_SEL"), COMMAND_HDG_SEL);
    EXPECT_EQ(COMMAND_HDG_SEL, 13);
    EXPECT_EQ(FindCommandCode("CDU_CLR"), 169);
    // As with the records, case and length both count: "hdg_sel" and the shortened "HDG" find no
    // command.
    EXPECT_EQ(FindCommandCode("hdg_sel"), COMMAND_NONE);
    EXPECT_EQ(FindCommandCode("HDG"), COMMAND_NONE);
}

// The double 1.0 has the bit pattern 3FF00000 00000000 and -1.0 has BFF00000 00000000, so the two
// differ in the high half and share a low half of zero. The table's offset, the accessor and the
// named constants must all agree on that high half.
TEST(RecordOverlaps, CommandValueHighHalfMarksExactlyPlusAndMinusOne) {
    HubMainRecord hub = {};
    const RecordField* high = FindRecordField(FindRecordTable("HubMainRecord"), "commandValueHigh");
    ASSERT_NE(high, nullptr);
    for (double value : {1.0, -1.0}) {
        hub.commandValue = value;
        uint32_t atOffset;
        // Copying the bytes reads half of a double without breaking the aliasing rules, which a
        // cast to a uint32_t pointer would do.
        memcpy(&atOffset, reinterpret_cast<const uint8_t*>(&hub) + high->offset, sizeof(atOffset));
        EXPECT_EQ(atOffset, CommandValueHighWord(&hub));
        EXPECT_EQ(CommandValueHighWord(&hub), value > 0 ? kCommandValueHighPlusOne : kCommandValueHighMinusOne);
        EXPECT_EQ(CommandValueLowWord(&hub), 0u);
    }
    // Its pattern is 3FF00000 00000001, so the high half alone cannot tell it from 1.0; only the
    // low half shows the difference.
    hub.commandValue = 1.0000000000000002;   // the next double: same high half, low half 1
    EXPECT_EQ(CommandValueHighWord(&hub), kCommandValueHighPlusOne);
    EXPECT_EQ(CommandValueLowWord(&hub), 1u);
}

TEST(RecordOverlaps, IruEntryHighWordsRecognizeTheNoEntryValue) {
    OverheadRecord overhead = {};
    const RecordTable* table = FindRecordTable("OverheadRecord");
    overhead.iruHeadingEntry[0] = kIruNoEntry;
    overhead.iruLatitudeOffset[0] = kIruNoEntry;
    overhead.iruLongitudeOffsetNm[0] = 12.5;
    const char* names[] = {"iruHeadingEntryHigh", "iruLatitudeOffsetHigh", "iruLongitudeOffsetHigh"};
    // The first two entries hold the no-entry value and the third holds 12.5, so the high word has
    // to tell an empty entry from a real one.
    const bool noEntry[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        const RecordField* field = FindRecordField(table, names[i]);
        ASSERT_NE(field, nullptr) << names[i];
        uint32_t high;
        memcpy(&high, reinterpret_cast<const uint8_t*>(&overhead) + field->offset, sizeof(high));
        EXPECT_EQ(high == kIruNoEntryHighWord, noEntry[i]) << names[i];
    }
    EXPECT_EQ(IruEntryHighWord(&overhead.iruHeadingEntry[0]), kIruNoEntryHighWord);
    // Between 65536 and 131072 the high half of a double still separates values 1/16 apart, so a
    // large number near the marker is not mistaken for it as long as it is that far away.
    overhead.iruHeadingEntry[1] = 99998.0;
    EXPECT_NE(IruEntryHighWord(&overhead.iruHeadingEntry[1]), kIruNoEntryHighWord);
}

TEST(RecordOverlaps, KeypadWordsWriteIntoTheEntryFields) {
    OverheadRecord overhead = {};
    // Each literal is nine characters plus its terminator, ten bytes. The leading blank on the
    // left makes up for the shorter degrees, so both texts have their dots at index 4 and 7 and
    // their last digit at 8.
    memcpy(overhead.irsLeftEntryField, " N47.36.5", kIrsEntryFieldBytes);
    memcpy(overhead.irsRightEntryField, "W122.18.0", kIrsEntryFieldBytes);
    const RecordTable* table = FindRecordTable("OverheadRecord");
    auto byteAt = [&](const char* name, int index) {
        const RecordField* field = FindRecordField(table, name);
        // An unknown name yields a zero byte, so the comparison fails instead of reading through
        // null. The index counts on from the field's start and may pass its end, which the checks
        // for a following byte use.
        return field == nullptr ? '\0' : reinterpret_cast<const char*>(&overhead)[field->offset + index];
    };
    EXPECT_EQ(byteAt("irsLeftHemisphereChar", 0), 'N');
    EXPECT_EQ(byteAt("irsLeftDotWord", 0), '.');
    EXPECT_EQ(byteAt("irsLeftSecondDotChar", 0), '.');
    EXPECT_EQ(byteAt("irsLeftLastDigit", 0), '5');
    EXPECT_EQ(byteAt("irsLeftLastDigit", 1), '\0');
    EXPECT_EQ(byteAt("irsRightHemisphereWord", 0), 'W');
    EXPECT_EQ(byteAt("irsRightDotWord", 0), '.');
    EXPECT_EQ(byteAt("irsRightSecondDotChar", 0), '.');
    EXPECT_EQ(byteAt("irsRightLastDigit", 0), '0');
    EXPECT_EQ(byteAt("irsKeypadText", 1), ' ');   // the display's text starts one byte early
}

TEST(RecordOverlaps, AutothrottleJoystickCodeIsByteTwoOfWordEight) {
    KeyAssignmentRecord keys = {};
    // In memory the word is the bytes 00 FF A5 00, and byte 2 lies at 8 * 4 + 2 = 0x22. The unlike
    // neighbours and the all-ones next word show up a read of the wrong byte or one that is too
    // wide.
    keys.words[kAutothrottleSwitchWord] = 0x00A5FF00u;
    keys.words[kAutothrottleSwitchWord + 1] = 0xFFFFFFFFu;
    EXPECT_EQ(AutothrottleSwitchJoystickCode(&keys), 0xA5);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&keys)[0x22], 0xA5);
}

TEST(RecordOverlaps, NavRadiosAreIndexedWithNav1AsTheFallback) {
    RadioAudioRecord radio = {};
    *NavFrequencyMhz(&radio, 0) = 110;
    *NavFrequencyMhz(&radio, 1) = 113;
    *NavFrequencyHundredths(&radio, 1) = 45.0;
    // The accessors return pointers into the record, so the writes above land in the named fields.
    // Index 0 is NAV1 and 1 is NAV2; an index such as 7 gets NAV1's address, not null.
    EXPECT_EQ(radio.nav1FrequencyMhz, 110);
    EXPECT_EQ(radio.nav2FrequencyMhz, 113);
    EXPECT_EQ(radio.nav2FrequencyHundredths, 45.0);
    EXPECT_EQ(NavFrequencyMhz(&radio, 7), &radio.nav1FrequencyMhz);
}

// In groups 1 to 6 each failure uses the slot of its own number. Only group 7 departs from this,
// for failures 4 and 5.
TEST(RecordOverlaps, GroupSevenCountdownsOfTcasAndEfisAreCrossed) {
    for (int group = 1; group <= 7; ++group) {
        for (int failure = 0; failure < 7; ++failure) {
            const bool crossed = group == 7 && (failure == 4 || failure == 5);
            EXPECT_EQ(PlannedFailureCountdownSlot(group, failure) != failure, crossed)
                << "group " << group << " failure " << failure;
        }
    }
    // Going through the mapping twice leads back to 4. With the loop above, slot 5 is the only one
    // from 0 to 6 that failure 4 can have.
    EXPECT_EQ(PlannedFailureCountdownSlot(7, PlannedFailureCountdownSlot(7, 4)), 4);
}

}  // namespace
