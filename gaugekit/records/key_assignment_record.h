// KeyAssignmentRecord (hub entry 1): one assignment word per assignable command,
// word i at byte 4 x i. The words are the hub's own description of the assigned
// key or joystick button; modules only pass a word's address to the hub's key
// tests, with one exception: byte 2 of word 8 (AutoThrottle Switch).
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

inline constexpr int kKeyAssignmentWords = 193;
// Words 0..188 carry display names (language strings 1001 + i); 189..192 have none.
inline constexpr int kNamedKeyAssignmentWords = 189;
inline constexpr int kAutothrottleSwitchWord = 8;

struct KeyAssignmentRecord {
    uint32_t words[kKeyAssignmentWords];
};

static_assert(sizeof(KeyAssignmentRecord) == 772);
static_assert(offsetof(KeyAssignmentRecord, words) == 0x0);
static_assert(offsetof(KeyAssignmentRecord, words) + 4 * kAutothrottleSwitchWord + 2 == 0x22);

// Byte +0x22: the joystick button code of the autothrottle switch (bits 0-4 the
// button 1..31, bits 5-7 the joystick id), read by the AFDS update.
inline uint8_t AutothrottleSwitchJoystickCode(const KeyAssignmentRecord* record) {
    return static_cast<uint8_t>((record->words[kAutothrottleSwitchWord] >> 16) & 0xFF);
}

inline constexpr RecordField kKeyAssignmentRecordFields[] = {
    RECORD_FIELD(KeyAssignmentRecord, words),
    RECORD_FIELD_AT("autothrottleSwitchJoystickCode", 0x22, FieldType::u8, 1),
};
