/*
 * Exercises RecordAccess on a small record that the tests own, hung into a hub table at entry 3. A
 * path is first resolved to an address through the lookup function and the field tables; Read and
 * Write then fetch the hub, follow its entry and touch the record's memory. The two steps fail
 * separately, each with an error text, and the tests rely on that by resolving once and then
 * changing the hub. The fixture's helpers run both steps, so most tests need only a path and a
 * value.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "sim/record_access.h"

namespace sim {
namespace {

// A record of every field kind, reached through hub entry 3.
struct TestRecord {
    int32_t count;           // +0x00
    uint16_t flags;          // +0x04
    int8_t trim;             // +0x06
    uint8_t light;           // +0x07
    double altitudeFt;       // +0x08
    float thrust;            // +0x10
    int16_t speeds[3];       // +0x14
    char name[8];            // +0x1a
    uint8_t reserved_0x22[2];
    // The offset and size hold only where a pointer takes four bytes.
    void* block;             // +0x24
};
// The tests write offsets such as 0x18 and 0x28 by hand, so a changed layout has to stop the build
// here.
static_assert(sizeof(TestRecord) == 0x28);

// The reserved bytes are left out, so they have no name to be reached by.
const RecordField kTestFields[] = {
    RECORD_FIELD(TestRecord, count),  RECORD_FIELD(TestRecord, flags),      RECORD_FIELD(TestRecord, trim),
    RECORD_FIELD(TestRecord, light),  RECORD_FIELD(TestRecord, altitudeFt), RECORD_FIELD(TestRecord, thrust),
    RECORD_FIELD(TestRecord, speeds), RECORD_FIELD(TestRecord, name),       RECORD_FIELD(TestRecord, block),
};
// The 3 is the hub entry that the fixture fills with the record's address.
const RecordTable kTestTable = RECORD_TABLE(TestRecord, 3, kTestFields);

struct OffTableRecord {
    int32_t value;
};
const RecordField kOffTableFields[] = {RECORD_FIELD(OffTableRecord, value)};
// An entry of -1 marks a record the hub does not list: its paths resolve, but reading it fails.
const RecordTable kOffTable = RECORD_TABLE(OffTableRecord, -1, kOffTableFields);

const RecordTable* Lookup(const char* name) {
    if (strcmp(name, "TestRecord") == 0) return &kTestTable;
    if (strcmp(name, "OffTableRecord") == 0) return &kOffTable;
    return nullptr;
}

class RecordAccessTest : public ::testing::Test {
protected:
    // The lambda looks at hubPresent and table on each call, so a test can take the hub away after
    // construction. record and table have no initialisers and are zeroed here before a test body
    // runs.
    RecordAccessTest() : access(Lookup, [this] { return hubPresent ? &table : nullptr; }) {
        memset(&record, 0, sizeof record);
        memset(&table, 0, sizeof table);
        table.entries[3] = &record;
    }

    // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function
    // that returns one. After a failure the caller still gets a FieldValue to compare.
    FieldValue Read(const char* path) {
        FieldAddress address;
        std::string error;
        FieldValue value;
        EXPECT_TRUE(access.Resolve(path, &address, &error)) << path << ": " << error;
        EXPECT_TRUE(access.Read(address, &value, &error)) << path << ": " << error;
        return value;
    }

    // An empty string means the write succeeded. A failure that left no text becomes "(no
    // reason)", so it cannot pass for success. Write is not tried when Resolve fails.
    std::string WriteError(const char* path, FieldValue value) {
        FieldAddress address;
        std::string error;
        if (access.Resolve(path, &address, &error) && access.Write(address, value, &error)) return {};
        return error.empty() ? "(no reason)" : error;
    }

    static FieldValue Number(double n) { return {false, n, {}}; }
    static FieldValue Text(const char* t) { return {true, 0.0, t}; }

    TestRecord record;
    SystemHubTable table;
    bool hubPresent = true;
    RecordAccess access;
};

// Each case writes by one kind of path and reads by the other, so a wrong offset or type in either
// shows up. For example speeds[2] lies at 0x14 + 2 * 2 = 0x18.
TEST_F(RecordAccessTest, WritesAndReadsFieldsByNameIndexAndOffset) {
    struct Case {
        const char* write;
        double value;
        const char* readBack;
    } const cases[] = {
        {"TestRecord.count", -7, "TestRecord+0x0:i32"},
        {"TestRecord.flags", 0xFFFF, "TestRecord+4:u16"},
        {"TestRecord.trim", -128, "TestRecord+0x6:i8"},
        {"TestRecord.light", 255, "TestRecord+0x7:u8"},
        {"TestRecord.altitudeFt", 35000.5, "TestRecord+0x8:f64"},
        {"TestRecord.thrust", 0.25, "TestRecord+0x10:f32"},
        {"TestRecord.speeds[2]", -250, "TestRecord+0x18:i16"},
        {"TestRecord+0x14:u16", 0x8001, "TestRecord.speeds[0]"},   // as i16 it reads back negative
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteError(c.write, Number(c.value)), "") << c.write;
    }
    EXPECT_EQ(record.count, -7);
    EXPECT_EQ(record.flags, 0xFFFF);
    EXPECT_EQ(record.altitudeFt, 35000.5);
    EXPECT_EQ(record.speeds[2], -250);
    // Stops before the last case, whose value changes with the type: 0x8001 is 32769 as u16 but
    // 32769 - 65536 = -32767 as i16.
    for (size_t i = 0; i + 1 < std::size(cases); ++i) {
        EXPECT_EQ(Read(cases[i].readBack).number, cases[i].value) << cases[i].readBack;
    }
    EXPECT_EQ(Read("TestRecord.speeds[0]").number, -32767);
    EXPECT_EQ(Read("TestRecord.ALTITUDEFT").number, 35000.5) << "field names without regard to case";
}

TEST_F(RecordAccessTest, TextFieldsTakeTextWithRoomForTheTerminator) {
    // Filled with x so that the next check proves a short text also clears the bytes behind it.
    memset(record.name, 'x', sizeof record.name);
    EXPECT_EQ(WriteError("TestRecord.name", Text("ABC")), "");
    EXPECT_EQ(std::string(record.name, sizeof record.name), std::string("ABC\0\0\0\0\0", 8));
    EXPECT_EQ(Read("TestRecord.name").text, "ABC");
    EXPECT_EQ(Read("TestRecord.name[1]").number, 'B');
    // Eight characters and a terminator need nine bytes, one more than the field has; seven just
    // fit.
    EXPECT_NE(WriteError("TestRecord.name", Text("12345678")), "");
    EXPECT_EQ(WriteError("TestRecord.name", Text("1234567")), "");
    memcpy(record.name, "ABCDEFGH", 8);   // a full field without terminator reads within its bytes
    EXPECT_EQ(Read("TestRecord.name").text, "ABCDEFGH");
    EXPECT_NE(WriteError("TestRecord.name", Number(1)), "");
    EXPECT_NE(WriteError("TestRecord.count", Text("1")), "");
}

// Nothing is rounded, wrapped or cut to fit. 1e39 is finite as a double but beyond a float's
// range, and a u32 at 0x26 would end at 0x2a, past the record's 0x28 bytes. An array needs an
// index, and an offset needs a type that can be written.
TEST_F(RecordAccessTest, RefusesWhatDoesNotFitTheField) {
    const struct {
        const char* path;
        double value;
    } refused[] = {
        {"TestRecord.light", 256},   {"TestRecord.light", -1},        {"TestRecord.trim", 128},
        {"TestRecord.count", 1.5},   {"TestRecord.flags", 65536},     {"TestRecord.thrust", 1e39},
        {"TestRecord.speeds", 1},    {"TestRecord.speeds[3]", 1},     {"TestRecord.nope", 1},
        {"NoRecord.count", 1},       {"TestRecord+0x26:u32", 1},      {"TestRecord+0x28:u8", 1},
        {"TestRecord+0x0:i64", 1},   {"TestRecord+0x0", 1},           {"TestRecord+zz:u8", 1},
        {"TestRecord.speeds[x]", 1}, {"TestRecord.speeds[1", 1},      {"TestRecord+0x0:ptr", 1},
    };
    for (const auto& r : refused) EXPECT_NE(WriteError(r.path, Number(r.value)), "") << r.path << " " << r.value;
    // A value of 1.5 cut to 1, or -1 wrapped to 255, would show here.
    EXPECT_EQ(record.count, 0);
    EXPECT_EQ(record.light, 0);
}

// The address is resolved once and used again, since resolving needs no hub.
TEST_F(RecordAccessTest, AMissingHubOrNullEntryIsAClearError) {
    FieldAddress address;
    std::string error;
    FieldValue value;
    ASSERT_TRUE(access.Resolve("TestRecord.count", &address, &error));
    table.entries[3] = nullptr;
    EXPECT_FALSE(access.Read(address, &value, &error));
    EXPECT_NE(error.find("hub entry 3 (TestRecord) is NULL"), std::string::npos) << error;
    hubPresent = false;
    // Entry 3 is still null here, so the message also shows that the missing hub is noticed before
    // the entry.
    EXPECT_FALSE(access.Write(address, Number(1), &error));
    EXPECT_NE(error.find("no hub"), std::string::npos) << error;
    hubPresent = true;
    ASSERT_TRUE(access.Resolve("OffTableRecord.value", &address, &error));
    EXPECT_FALSE(access.Read(address, &value, &error));
    EXPECT_NE(error.find("not in the hub's table"), std::string::npos) << error;
}

TEST_F(RecordAccessTest, PointersReadAsTheirAddress) {
    record.block = &record;
    // A double holds a 32-bit address exactly, so comparing for equality is sound.
    EXPECT_EQ(Read("TestRecord.block").number, static_cast<double>(reinterpret_cast<uintptr_t>(&record)));
}

}  // namespace
}  // namespace sim
