/*
 * Turns a script's path into an address inside a shared record, then reads or writes the value
 * there. Resolve works from the field tables alone and fills a FieldAddress; Read and Write take
 * that address, ask RecordBase where the record is in memory at that moment, and add the offset.
 * One table of types supplies names, sizes and limits to both halves. Failures return false or
 * null with a message in the caller's error string, and Write makes its checks on the value before
 * it touches memory.
 */
#include "sim/record_access.h"

#include <strings.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "sim/script_lexer.h"
#include "sim/value_compare.h"

namespace sim {

namespace {

// One row per field type. The size is that of a single element, and the limits are inclusive
// doubles, which hold the bounds of the 32-bit types exactly.
struct TypeInfo {
    FieldType type;
    const char* name;
    uint32_t bytes;
    double min;
    double max;
};

// A ptr counts as a 4-byte unsigned number whatever the host's pointer size. A text counts as one
// byte per element, so a text field's element count is also its size in bytes.
constexpr TypeInfo kTypes[] = {
    {FieldType::i8, "i8", 1, -128.0, 127.0},
    {FieldType::u8, "u8", 1, 0.0, 255.0},
    {FieldType::i16, "i16", 2, -32768.0, 32767.0},
    {FieldType::u16, "u16", 2, 0.0, 65535.0},
    {FieldType::i32, "i32", 4, -2147483648.0, 2147483647.0},
    {FieldType::u32, "u32", 4, 0.0, 4294967295.0},
    {FieldType::f32, "f32", 4, -FLT_MAX, FLT_MAX},
    {FieldType::f64, "f64", 8, -DBL_MAX, DBL_MAX},
    {FieldType::ptr, "ptr", 4, 0.0, 4294967295.0},
    {FieldType::text, "text", 1, 0.0, 255.0},
};

const TypeInfo& Info(FieldType type) {
    for (const TypeInfo& info : kTypes) {
        if (info.type == type) return info;
    }
    // A type without a row is treated as u8, so callers need no null check.
    return kTypes[1];
}

bool IsInteger(FieldType type) { return type != FieldType::f32 && type != FieldType::f64 && type != FieldType::text; }

// An exact match anywhere in the table wins over one that differs in case; among the latter, the
// first in table order is taken.
const RecordField* FindField(const RecordTable& table, std::string_view name) {
    for (size_t i = 0; i < table.fieldCount; ++i) {
        if (name == table.fields[i].name) return &table.fields[i];
    }
    for (size_t i = 0; i < table.fieldCount; ++i) {
        const char* fieldName = table.fields[i].name;
        // The lengths are compared first because the name is a view without a terminator, and a
        // bare prefix must not match.
        if (name.size() == strlen(fieldName) && strncasecmp(fieldName, name.data(), name.size()) == 0) {
            return &table.fields[i];
        }
    }
    return nullptr;
}

// Copies the bytes out with memcpy, since the offset form can name an unaligned address such as
// +1:u32. A double represents each of these types exactly.
double LoadNumber(const uint8_t* p, FieldType type) {
    switch (type) {
        case FieldType::i8: { int8_t v; memcpy(&v, p, 1); return v; }
        case FieldType::u8:
        case FieldType::text: { uint8_t v; memcpy(&v, p, 1); return v; }
        case FieldType::i16: { int16_t v; memcpy(&v, p, 2); return v; }
        case FieldType::u16: { uint16_t v; memcpy(&v, p, 2); return v; }
        case FieldType::i32: { int32_t v; memcpy(&v, p, 4); return v; }
        case FieldType::u32:
        case FieldType::ptr: { uint32_t v; memcpy(&v, p, 4); return v; }
        case FieldType::f32: { float v; memcpy(&v, p, 4); return v; }
        case FieldType::f64: { double v; memcpy(&v, p, 8); return v; }
    }
    return 0.0;
}

// The value must already be within the type's limits: converting an out-of-range double to an
// integer type is undefined in C++. Write checks this before calling.
void StoreNumber(uint8_t* p, FieldType type, double value) {
    switch (type) {
        case FieldType::i8: { auto v = static_cast<int8_t>(value); memcpy(p, &v, 1); return; }
        case FieldType::u8:
        case FieldType::text: { auto v = static_cast<uint8_t>(value); memcpy(p, &v, 1); return; }
        case FieldType::i16: { auto v = static_cast<int16_t>(value); memcpy(p, &v, 2); return; }
        case FieldType::u16: { auto v = static_cast<uint16_t>(value); memcpy(p, &v, 2); return; }
        case FieldType::i32: { auto v = static_cast<int32_t>(value); memcpy(p, &v, 4); return; }
        case FieldType::u32:
        case FieldType::ptr: { auto v = static_cast<uint32_t>(value); memcpy(p, &v, 4); return; }
        case FieldType::f32: { auto v = static_cast<float>(value); memcpy(p, &v, 4); return; }
        case FieldType::f64: memcpy(p, &value, 8); return;
    }
}

}  // namespace

const char* FieldTypeName(FieldType type) { return Info(type).name; }
uint32_t FieldTypeBytes(FieldType type) { return Info(type).bytes; }

bool RecordAccess::IsRecordPath(std::string_view text) {
    const size_t mark = text.find_first_of(".+");
    return mark != std::string_view::npos && mark > 0;
}

bool RecordAccess::Resolve(std::string_view path, FieldAddress* address, std::string* error) const {
    const size_t mark = path.find_first_of(".+");
    if (mark == std::string_view::npos || mark == 0) {
        *error = "expected Record.field or Record+offset:type, not " + std::string(path);
        return false;
    }
    // The lookup takes a C string, and a slice of the path has no terminator of its own, hence the
    // copy.
    const std::string recordName(path.substr(0, mark));
    const RecordTable* table = lookup_ != nullptr ? lookup_(recordName.c_str()) : nullptr;
    if (table == nullptr) {
        *error = "no record " + recordName;
        return false;
    }
    // The address is filled in from here on, before the remaining checks, so it is usable only
    // when Resolve returns true.
    address->record = table;
    address->path = std::string(path);
    const std::string_view rest = path.substr(mark + 1);

    if (path[mark] == '+') {
        const size_t colon = rest.find(':');
        if (colon == std::string_view::npos) {
            *error = std::string(path) + ": expected +offset:type";
            return false;
        }
        const std::optional<int64_t> offset = ParseScriptInteger(rest.substr(0, colon), 0, UINT32_MAX);
        if (!offset) {
            *error = std::string(path) + ": bad offset";
            return false;
        }
        const std::string_view typeName = rest.substr(colon + 1);
        const TypeInfo* info = nullptr;
        for (const TypeInfo& candidate : kTypes) {
            // The offset form leaves out ptr, whose four bytes can be read as u32, and text, for
            // which the path gives no length.
            if (typeName == candidate.name && candidate.type != FieldType::ptr && candidate.type != FieldType::text) {
                info = &candidate;
            }
        }
        if (info == nullptr) {
            *error = std::string(path) + ": type must be one of i8 u8 i16 u16 i32 u32 f32 f64";
            return false;
        }
        // Added in 64 bits so that a large offset cannot wrap round. In a record of 100 bytes,
        // offset 96 is accepted as f32 (96 + 4 = 100) but refused as f64 (104).
        if (static_cast<uint64_t>(*offset) + info->bytes > table->size) {
            *error = std::string(path) + ": beyond the " + std::to_string(table->size) + " bytes of " + table->name;
            return false;
        }
        address->offset = static_cast<uint32_t>(*offset);
        address->type = info->type;
        address->bytes = info->bytes;
        return true;
    }

    std::string_view fieldName = rest;
    std::optional<int64_t> index;
    const size_t bracket = rest.find('[');
    if (bracket != std::string_view::npos) {
        if (rest.back() != ']') {
            *error = std::string(path) + ": expected field[index]";
            return false;
        }
        fieldName = rest.substr(0, bracket);
        // Takes what lies between the brackets: in "speed[12]" the size is 9 and the bracket is at
        // 5, so 9 - 5 - 2 = 2 characters remain.
        index = ParseScriptInteger(rest.substr(bracket + 1, rest.size() - bracket - 2), 0, UINT32_MAX);
        if (!index) {
            *error = std::string(path) + ": bad index";
            return false;
        }
    }
    const RecordField* field = FindField(*table, fieldName);
    if (field == nullptr) {
        *error = std::string(table->name) + " has no field " + std::string(fieldName);
        return false;
    }
    const uint32_t elementBytes = FieldTypeBytes(field->type);
    address->type = field->type;
    address->field = field;
    if (index) {
        if (*index >= field->count) {
            *error = std::string(path) + ": " + field->name + " has " + std::to_string(field->count) + " elements";
            return false;
        }
        // The index is below the element count here. For an i16 array at offset 40, index 3 gives
        // 40 + 3 * 2 = 46.
        address->offset = field->offset + static_cast<uint32_t>(*index) * elementBytes;
        address->bytes = elementBytes;
        // One character of a text field is a byte.
        if (field->type == FieldType::text) address->type = FieldType::u8;
        return true;
    }
    if (field->type == FieldType::text) {
        address->offset = field->offset;
        address->bytes = field->count;
        return true;
    }
    // An array has no single value to read or write, so the script must choose an element.
    if (field->count > 1) {
        *error = std::string(path) + " is an array of " + std::to_string(field->count) + ": write " +
                 std::string(path) + "[i]";
        return false;
    }
    address->offset = field->offset;
    address->bytes = elementBytes;
    return true;
}

// Looks the record up again on each access instead of keeping a pointer, so a change in the hub's
// table is followed.
uint8_t* RecordAccess::RecordBase(const FieldAddress& address, std::string* error) const {
    const RecordTable& table = *address.record;
    SystemHubTable* hubTable = hubTable_ ? hubTable_() : nullptr;
    if (hubTable == nullptr) {
        *error = address.path + ": no hub is loaded, so " + table.name + " is not there";
        return nullptr;
    }
    // A negative entry marks a record reached through another one. This test must come before the
    // table is indexed below.
    if (table.hubEntry < 0) return IndirectRecordBase(address, hubTable, error);
    if (table.hubEntry >= kSystemHubTableEntries) {
        *error = address.path + ": " + table.name + " is not in the hub's table";
        return nullptr;
    }
    void* record = hubTable->entries[table.hubEntry];
    if (record == nullptr) {
        *error = address.path + ": hub entry " + std::to_string(table.hubEntry) + " (" + table.name + ") is NULL";
        return nullptr;
    }
    return static_cast<uint8_t*>(record);
}

bool RecordAccess::Read(const FieldAddress& address, FieldValue* value, std::string* error) const {
    const uint8_t* base = RecordBase(address, error);
    if (base == nullptr) return false;
    const uint8_t* p = base + address.offset;
    if (address.type == FieldType::text) {
        const char* text = reinterpret_cast<const char*>(p);
        value->isText = true;
        // The length is bounded by the field's size, so a text that fills its field without a
        // terminator does not run into the next field.
        value->text.assign(text, strnlen(text, address.bytes));
        return true;
    }
    value->isText = false;
    value->number = LoadNumber(p, address.type);
    return true;
}

bool RecordAccess::Write(const FieldAddress& address, const FieldValue& value, std::string* error) const {
    if (address.type == FieldType::text) {
        if (!value.isText) {
            *error = address.path + " is a text: write it in double quotes";
            return false;
        }
        // One byte is kept for the terminator: a field of 8 bytes takes at most 7 characters.
        if (value.text.size() >= address.bytes) {
            *error = address.path + " holds " + std::to_string(address.bytes - 1) + " characters, not " +
                     std::to_string(value.text.size());
            return false;
        }
    } else {
        if (value.isText) {
            *error = address.path + " is a number, not a text";
            return false;
        }
        const TypeInfo& info = Info(address.type);
        // This also refuses NaN for integer types, because NaN compares unequal to itself.
        if (IsInteger(address.type) && std::trunc(value.number) != value.number) {
            *error = address.path + " is an integer (" + info.name + "), not " + FormatNumber(value.number);
            return false;
        }
        if (value.number < info.min || value.number > info.max) {
            *error = FormatNumber(value.number) + " is out of the range of " + address.path + " (" + info.name + ")";
            return false;
        }
    }
    uint8_t* base = RecordBase(address, error);
    if (base == nullptr) return false;
    uint8_t* p = base + address.offset;
    if (address.type == FieldType::text) {
        // Clearing the whole field first supplies the terminator and removes the tail of a longer
        // earlier text.
        memset(p, 0, address.bytes);
        memcpy(p, value.text.data(), value.text.size());
    } else {
        StoreNumber(p, address.type, value.number);
    }
    return true;
}

}  // namespace sim
