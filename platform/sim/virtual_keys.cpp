/*
 * Turns the written name of a key into its Win32 virtual-key code. The readings are tried in a
 * fixed order: a single character, the name table, the two numbered families, then a plain number.
 * The first one that fits decides, and text that fits none gives an empty result.
 */
#include "sim/virtual_keys.h"

#include <strings.h>

#include <cctype>
#include <cstring>
#include <string>

#include "sim/script_lexer.h"
#include "win32/win32.h"

namespace sim {

namespace {

struct KeyName {
    const char* name;
    int code;
};

constexpr int kVkNumpad0 = 0x60;
constexpr int kVkMaxCode = 0xFE;

constexpr KeyName kKeyNames[] = {
    {"VK_BACK", VK_BACK},       {"VK_TAB", VK_TAB},         {"VK_RETURN", VK_RETURN},
    {"VK_SHIFT", VK_SHIFT},     {"VK_CONTROL", VK_CONTROL}, {"VK_MENU", VK_MENU},
    {"VK_ESCAPE", VK_ESCAPE},   {"VK_SPACE", VK_SPACE},     {"VK_PRIOR", VK_PRIOR},
    {"VK_NEXT", VK_NEXT},       {"VK_END", VK_END},         {"VK_HOME", VK_HOME},
    {"VK_LEFT", VK_LEFT},       {"VK_UP", VK_UP},           {"VK_RIGHT", VK_RIGHT},
    {"VK_DOWN", VK_DOWN},       {"VK_INSERT", VK_INSERT},   {"VK_DELETE", VK_DELETE},
    {"VK_MULTIPLY", VK_MULTIPLY}, {"VK_ADD", VK_ADD},       {"VK_SUBTRACT", VK_SUBTRACT},
    {"VK_DECIMAL", VK_DECIMAL}, {"VK_DIVIDE", VK_DIVIDE},   {"VK_OEM_PERIOD", VK_OEM_PERIOD},
    {"VK_OEM_2", VK_OEM_2},     {"VK_OEM_MINUS", VK_OEM_MINUS}, {"VK_OEM_PLUS", VK_OEM_PLUS},
};

// VK_F1..VK_F24 and VK_NUMPAD0..VK_NUMPAD9 follow their first code.
std::optional<int> NumberedKey(std::string_view text, std::string_view prefix, int first, int last) {
    // The prefix alone is refused, so digits below is never empty and the comparison stays inside
    // text.
    if (text.size() <= prefix.size() || strncasecmp(text.data(), prefix.data(), prefix.size()) != 0) return std::nullopt;
    const std::string digits(text.substr(prefix.size()));
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    // Checked before stoi so that a long run of digits cannot overflow it; "VK_F01" still passes
    // and means VK_F1.
    if (digits.size() > 2) return std::nullopt;
    const int n = std::stoi(digits);
    if (n < first || n > last) return std::nullopt;
    // The result is an offset, not the number: "VK_F5" gives 5 - 1 = 4, which the caller adds to
    // VK_F1.
    return n - first;
}

}  // namespace

std::optional<int> ParseVirtualKey(std::string_view text) {
    // This must come before the numeric reading: "5" is the key 0x35 here, not code 5.
    if (text.size() == 1) {
        const auto c = static_cast<unsigned char>(text[0]);
        if (std::isalpha(c)) return std::toupper(c);
        if (std::isdigit(c)) return c;
        return std::nullopt;
    }
    for (const KeyName& key : kKeyNames) {
        // A string_view has no terminating zero, so the lengths are compared first; that also
        // keeps "VK_UPX" from matching VK_UP.
        if (text.size() == strlen(key.name) && strncasecmp(text.data(), key.name, text.size()) == 0) return key.code;
    }
    if (auto f = NumberedKey(text, "VK_F", 1, 24)) return VK_F1 + *f;
    if (auto pad = NumberedKey(text, "VK_NUMPAD", 0, 9)) return kVkNumpad0 + *pad;
    if (auto code = ParseScriptInteger(text, 1, kVkMaxCode)) return static_cast<int>(*code);
    return std::nullopt;
}

}  // namespace sim
