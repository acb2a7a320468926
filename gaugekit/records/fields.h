// Field tables: every named field of a shared record, reachable by name with its
// offset and type. Each record's header keeps its table beside the declaration,
// built with RECORD_FIELD so that offset and type come from the declaration itself.
// Read by the simulator's scenario runner and by tests; module code never needs it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

enum class FieldType : uint8_t { i8, u8, i16, u16, i32, u32, f32, f64, ptr, text };

// A named value of a field (a mode number, a state), as scripts may write it.
struct FieldValueName {
    const char* name;
    int32_t value;
};

struct RecordField {
    const char* name;
    uint32_t offset;
    FieldType type;
    uint32_t count;   // elements of an array field (a text field: its bytes); 1 otherwise
    const FieldValueName* valueNames = nullptr;   // the field's named values, if it has them
    uint32_t valueNameCount = 0;
};

struct RecordTable {
    const char* name;        // the record's name, as scripts write it
    int32_t hubEntry;        // SystemHubTable entry; -1 when reached otherwise
    uint32_t size;           // bytes
    const RecordField* fields;
    size_t fieldCount;
};

// Bytes of one element of a field of this type (pointers are 4 bytes here).
constexpr uint32_t FieldElementBytes(FieldType type) {
    switch (type) {
        case FieldType::i8:
        case FieldType::u8:
        case FieldType::text: return 1;
        case FieldType::i16:
        case FieldType::u16: return 2;
        case FieldType::i32:
        case FieldType::u32:
        case FieldType::f32:
        case FieldType::ptr: return 4;
        case FieldType::f64: return 8;
    }
    return 0;
}

template <class T>
constexpr FieldType FieldTypeOf() {
    using U = std::remove_cv_t<std::remove_all_extents_t<T>>;
    if constexpr (std::is_pointer_v<U>) return FieldType::ptr;
    else if constexpr (std::is_same_v<U, char>) return FieldType::text;
    else if constexpr (std::is_same_v<U, int8_t>) return FieldType::i8;
    else if constexpr (std::is_same_v<U, uint8_t>) return FieldType::u8;
    else if constexpr (std::is_same_v<U, int16_t>) return FieldType::i16;
    else if constexpr (std::is_same_v<U, uint16_t>) return FieldType::u16;
    else if constexpr (std::is_same_v<U, int32_t>) return FieldType::i32;
    else if constexpr (std::is_same_v<U, uint32_t>) return FieldType::u32;
    else if constexpr (std::is_same_v<U, float>) return FieldType::f32;
    else if constexpr (std::is_same_v<U, double>) return FieldType::f64;
    else static_assert(sizeof(T) == 0, "field type without a FieldType");
}

template <class T>
constexpr uint32_t FieldCountOf() {
    if constexpr (std::is_array_v<T>) return static_cast<uint32_t>(sizeof(T) / sizeof(std::remove_all_extents_t<T>));
    else return 1;
}

#define RECORD_FIELD(Record, member)                                                   \
    RecordField {                                                                      \
        #member, static_cast<uint32_t>(offsetof(Record, member)),                     \
            FieldTypeOf<decltype(Record::member)>(), FieldCountOf<decltype(Record::member)>() \
    }

// A field whose values have names (the modes of the AfdsRecord): scripts write
// `AfdsRecord.pitchModeActive == ALT_HOLD`.
#define RECORD_FIELD_NAMED(Record, member, names)                                      \
    RecordField {                                                                      \
        #member, static_cast<uint32_t>(offsetof(Record, member)),                     \
            FieldTypeOf<decltype(Record::member)>(), FieldCountOf<decltype(Record::member)>(), \
            names, static_cast<uint32_t>(sizeof(names) / sizeof(names[0]))           \
    }

// The value of a named value of the field; false when the field has no such name.
inline bool FindFieldValueName(const RecordField& field, const char* name, int32_t* value) {
    for (uint32_t i = 0; i < field.valueNameCount; ++i) {
        const char* a = field.valueNames[i].name;
        const char* b = name;
        while (*a != '\0' && *a == *b) ++a, ++b;
        if (*a == '\0' && *b == '\0') {
            *value = field.valueNames[i].value;
            return true;
        }
    }
    return false;
}

// A field inside a block that the record embeds (a member of a member, or of an
// array element: navGuidance.lateralState, dmeStationTable[2].kind), listed
// under a plain name of its own so that scripts need no path syntax.
#define RECORD_FIELD_IN(Record, path, fieldName)                                        \
    RecordField {                                                                      \
        fieldName, static_cast<uint32_t>(offsetof(Record, path)),                      \
            FieldTypeOf<decltype(std::declval<Record&>().path)>(),                     \
            FieldCountOf<decltype(std::declval<Record&>().path)>()                     \
    }

// A field given by its offset only, where a declaration cannot name it (a field
// that overlaps another, or the high half of a double).
#define RECORD_FIELD_AT(name, offset, type, count) RecordField { name, offset, type, count }

#define RECORD_TABLE(Record, entry, fieldsArray) \
    RecordTable { #Record, entry, sizeof(Record), fieldsArray, sizeof(fieldsArray) / sizeof(fieldsArray[0]) }
