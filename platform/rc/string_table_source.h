// A string table's source: one language's texts, by id, as the module's developer
// writes them, in a readable UTF-8 text file. Read by the resource compiler
// (rc_strings) and by tests that check the tables against one another.
//
//   # a comment line
//   language 1031
//   102 "CORVANE : BEFEHLE - ZUORDNUNGEN"
//
// `language` (a Windows language id, 0 for neutral) comes once, before the texts.
// A text line is an id (0..65535) and the text in double quotes; inside them \n is
// a line break, \" a quote and \\ a backslash. Blank lines are allowed; CR LF too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

struct StringTableEntry {
    uint16_t id;
    std::u16string text;
    int line;
};

struct StringTableSource {
    int32_t language = -1;                 // -1 until the `language` line
    std::vector<StringTableEntry> entries;  // in file order
    std::vector<std::string> problems;      // "line N: reason"; the table is unusable when any
};

StringTableSource ParseStringTable(std::string_view fileText);

// The RT_STRING blocks of a table: block number (id / 16 + 1) and its bytes, 16
// counted little-endian UTF-16 strings, in block order.
struct StringBlock {
    uint16_t number;
    std::string bytes;
};
std::vector<StringBlock> BuildStringBlocks(const StringTableSource& table);

}  // namespace rc
