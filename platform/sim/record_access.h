// Shared-record fields as scripts name them: "Record.field", "Record.field[i]"
// for an element of an array field, and "Record+0xOFF:type" for any bytes of the
// record (types i8 u8 i16 u16 i32 u32 f32 f64). The record's address comes from
// its SystemHubTable entry, read from the hub as the gauges read it; its fields
// and size from the record's field table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gaugekit/records/fields.h"
#include "gaugekit/records/system_hub_table.h"

namespace sim {

using RecordLookupFn = const RecordTable* (*)(const char* name);
// The hub's table, or nullptr when no hub is loaded.
using HubTableFn = std::function<SystemHubTable*()>;

struct FieldAddress {
    const RecordTable* record = nullptr;
    std::string path;          // as the script wrote it
    uint32_t offset = 0;       // from the record's start
    FieldType type = FieldType::u8;
    uint32_t bytes = 0;        // of the value: a text field's whole size
    const RecordField* field = nullptr;   // the named field, for its value names
};

struct FieldValue {
    bool isText = false;
    double number = 0.0;
    std::string text;
};

class RecordAccess {
public:
    RecordAccess(RecordLookupFn lookup, HubTableFn hubTable)
        : lookup_(lookup), hubTable_(std::move(hubTable)) {}

    // Scripts tell a record field from the other forms by its '.' or '+'.
    static bool IsRecordPath(std::string_view text);

    // Checks the path against the field table; needs no hub.
    bool Resolve(std::string_view path, FieldAddress* address, std::string* error) const;
    bool Read(const FieldAddress& address, FieldValue* value, std::string* error) const;
    // A number for a numeric field (a whole number within the type's range for the
    // integer types), a text for a text field, which must leave room for its
    // terminator; the rest of a text field is zeroed.
    bool Write(const FieldAddress& address, const FieldValue& value, std::string* error) const;

private:
    uint8_t* RecordBase(const FieldAddress& address, std::string* error) const;

    RecordLookupFn lookup_;
    HubTableFn hubTable_;
};

// A record that no hub entry holds, reached through a pointer in one that does:
// the FMC's own records through its FmcDataTable (fmc_record_access.cpp).
uint8_t* IndirectRecordBase(const FieldAddress& address, SystemHubTable* hubTable, std::string* error);
// The simulator's record lookup: the hub's shared records, then the FMC's.
const RecordTable* FindAnyRecordTable(const char* name);

const char* FieldTypeName(FieldType type);
uint32_t FieldTypeBytes(FieldType type);

}  // namespace sim
