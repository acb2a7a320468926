/*
 * Turns the text of a string table source into entries, and entries into the bytes of resource
 * blocks. ParseStringTable goes line by line and notes a problem for a refused line instead of
 * stopping, so one run reports the bad lines together. Within a line the helpers share one cursor,
 * `at`, passed by reference and moved past what they consume. BuildStringBlocks does not look at
 * the problems, so callers check that list first.
 */
#include "rc/string_table_source.h"

#include <map>
#include <set>

namespace rc {

namespace {

constexpr size_t kMaxTextUnits = 0xFFFF;  // a block stores the length in 16 bits
constexpr int kStringsPerBlock = 16;

// One UTF-8 character at text[at], appended as UTF-16; false on a bad sequence.
bool DecodeUtf8(std::string_view text, size_t& at, std::u16string& out) {
    // Plain char may be signed, and a byte such as 0xE2 would then compare as negative, below
    // 0x80.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07;
    } else {
        // A continuation byte in lead position (0x80 to 0xBF) or a lead from 0xF8 up ends here.
        return false;
    }
    if (at + static_cast<size_t>(extra) >= text.size()) return false;
    for (int i = 1; i <= extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits. For E2 82 AC the code goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // The smallest code that needs 0, 1, 2 or 3 extra bytes. A code below it was written longer
    // than necessary, as C0 80 for 0, and is refused, as are surrogates and codes past 0x10FFFF.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    // The cursor and the output change only after the checks have passed, so a bad sequence leaves
    // both as they were.
    at += static_cast<size_t>(extra) + 1;
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
    } else {
        // Codes beyond 16 bits become a surrogate pair: 0x1F6E9 less 0x10000 is 0xF6E9, which
        // gives 0xD83D and 0xDEE9.
        code -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code >> 10));
        out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
    return true;
}

// Reads decimal digits without a sign; no digit at all is a failure. Testing the limit after each
// digit keeps the value from wrapping: with a limit of 65535 it never passes 655359. After a
// failure `at` may already have moved.
bool ParseNumber(std::string_view text, size_t& at, uint32_t limit, uint32_t& value) {
    const size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + static_cast<uint32_t>(text[at] - '0');
        if (value > limit) return false;
        ++at;
    }
    return at > start;
}

void SkipBlanks(std::string_view text, size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
}

// The quoted text from text[at] ('"') to its closing quote; the reason when bad.
std::string ParseQuoted(std::string_view text, size_t& at, std::u16string& out) {
    if (at >= text.size() || text[at] != '"') return "a text in double quotes expected";
    ++at;
    while (at < text.size() && text[at] != '"') {
        if (text[at] == '\\') {
            if (at + 1 >= text.size()) return "a backslash at the end of the line";
            const char escaped = text[at + 1];
            if (escaped == 'n') {
                out += u'\n';
            } else if (escaped == '"' || escaped == '\\') {
                out += static_cast<char16_t>(escaped);
            } else {
                return std::string("unknown escape \\") + escaped;
            }
            at += 2;
        } else if (static_cast<unsigned char>(text[at]) < 0x20) {
            return "a control character inside the text";
        } else if (!DecodeUtf8(text, at, out)) {
            return "not UTF-8";
        }
        // Counts UTF-16 units, as the block's length field does, so a character stored as a
        // surrogate pair counts twice.
        if (out.size() > kMaxTextUnits) return "a text longer than 65535 code units";
    }
    // The loop ends at a closing quote or at the end of the line; this tells the two apart.
    if (at >= text.size()) return "no closing quote";
    ++at;
    return "";
}

}  // namespace

StringTableSource ParseStringTable(std::string_view fileText) {
    StringTableSource table;
    // Holds the ids of accepted texts. An id is inserted after the other checks, so a refused line
    // does not make a later, correct one a duplicate.
    std::set<uint16_t> seen;
    int lineNumber = 0;
    size_t lineStart = 0;
    while (lineStart < fileText.size()) {
        size_t lineEnd = fileText.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = fileText.size();
        std::string_view line = fileText.substr(lineStart, lineEnd - lineStart);
        // For a last line without a newline this lands one past the end, which stops the loop.
        lineStart = lineEnd + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto problem = [&](const std::string& reason) {
            table.problems.push_back("line " + std::to_string(lineNumber) + ": " + reason);
        };
        size_t at = 0;
        SkipBlanks(line, at);
        if (at == line.size() || line[at] == '#') continue;
        if (line.substr(at, 8) == "language") {
            at += 8;
            SkipBlanks(line, at);
            uint32_t language = 0;
            if (table.language >= 0) {
                problem("a second language line");
            } else if (!table.entries.empty()) {
                problem("the language line comes after texts");
            } else if (!ParseNumber(line, at, 0xFFFF, language) || (SkipBlanks(line, at), at != line.size())) {
                problem("a language id 0..65535 expected");
            } else {
                table.language = static_cast<int32_t>(language);
            }
            continue;
        }
        uint32_t id = 0;
        if (!ParseNumber(line, at, 0xFFFF, id)) {
            problem("an id 0..65535 expected");
            continue;
        }
        // An id that ends the line passes here and is refused by ParseQuoted for its missing text.
        if (at < line.size() && line[at] != ' ' && line[at] != '\t') {
            problem("a blank expected after the id");
            continue;
        }
        SkipBlanks(line, at);
        StringTableEntry entry{static_cast<uint16_t>(id), u"", lineNumber};
        if (std::string reason = ParseQuoted(line, at, entry.text); !reason.empty()) {
            problem(reason);
            continue;
        }
        SkipBlanks(line, at);
        if (at != line.size()) {
            problem("something after the closing quote");
            continue;
        }
        if (table.language < 0) {
            problem("a text before the language line");
            continue;
        }
        if (!seen.insert(entry.id).second) {
            problem("id " + std::to_string(id) + " given twice");
            continue;
        }
        table.entries.push_back(std::move(entry));
    }
    // Added just when nothing else was reported, for instance for an empty file or one with
    // comments alone.
    if (table.language < 0 && table.problems.empty()) table.problems.push_back("no language line");
    return table;
}

std::vector<StringBlock> BuildStringBlocks(const StringTableSource& table) {
    // The map keeps the blocks in number order, and the first text of a block creates all 16 slots
    // empty. Id 232 goes to block 15, slot 8.
    std::map<uint16_t, std::u16string[kStringsPerBlock]> slots;
    for (const StringTableEntry& entry : table.entries) {
        slots[static_cast<uint16_t>(entry.id / kStringsPerBlock + 1)][entry.id % kStringsPerBlock] = entry.text;
    }
    std::vector<StringBlock> blocks;
    for (const auto& [number, texts] : slots) {
        StringBlock block{number, ""};
        for (const std::u16string& text : texts) {
            // The length goes low byte first and counts units, not bytes. An unused slot still
            // writes two zero bytes, because a text's id follows from its position in the block.
            block.bytes += static_cast<char>(text.size() & 0xFF);
            block.bytes += static_cast<char>(text.size() >> 8);
            for (char16_t unit : text) {
                block.bytes += static_cast<char>(unit & 0xFF);
                block.bytes += static_cast<char>(unit >> 8);
            }
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

}  // namespace rc
