// LanguageRecord: the hub's record that its exported data symbol `planguage`
// points at. The language module ZOMAFrench writes its module handle and 0 into it
// when it attaches to the process and 0 into both when it detaches; the hub loads
// its user-interface texts through the handle found there. Not in the
// SystemHubTable: the language module imports the pointer from ZOMA.dll.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"
#include "win32/win32.h"

#define LANGUAGE_RECORD_SYMBOL "planguage"

struct LanguageRecord {
    int32_t number;           // 0 from the language module; the hub gives it no meaning
    HMODULE languageModule;   // the module whose string tables hold the hub's texts
};

static_assert(sizeof(LanguageRecord) == 8);
static_assert(offsetof(LanguageRecord, number) == 0x0);
static_assert(offsetof(LanguageRecord, languageModule) == 0x4);

// The string tables' languages: the neutral one holds the French texts.
inline constexpr WORD kLanguageNeutralFrench = 0;
inline constexpr WORD kLanguageGerman = 1031;
inline constexpr WORD kLanguageEnglish = 1033;

// Assignment word i of the KeyAssignmentRecord is named by text 1001 + i.
inline constexpr UINT kAssignmentNameFirstTextId = 1001;

inline constexpr RecordField kLanguageRecordFields[] = {
    RECORD_FIELD(LanguageRecord, number),
    RECORD_FIELD(LanguageRecord, languageModule),
};
