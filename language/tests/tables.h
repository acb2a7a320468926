// The three string table sources as the tests read them.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "rc/string_table_source.h"

struct LanguageTable {
    const char* file;
    int language;
    std::map<uint16_t, std::u16string> texts;
};

inline LanguageTable ReadTable(const char* file) {
    std::ifstream in(std::string(LANGUAGE_STRINGS_DIR) + "/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const rc::StringTableSource source = rc::ParseStringTable(text.str());
    // A source with parse problems gets the language -1, which the tests' language checks then
    // reject; its entries are still taken over.
    LanguageTable table{file, source.problems.empty() ? source.language : -1, {}};
    // If an id occurs twice, the later entry's text replaces the earlier one.
    for (const rc::StringTableEntry& entry : source.entries) table.texts[entry.id] = entry.text;
    return table;
}
