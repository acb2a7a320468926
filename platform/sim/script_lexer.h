// The words of a scenario line: blank-separated words and double-quoted strings
// with C escapes; '#' outside a string starts a comment. Numbers are decimal
// (with sign, fraction and exponent) or 0x hexadecimal integers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct ScriptToken {
    bool quoted;        // a "string"
    std::string text;   // escapes resolved
};

// False with a reason for an unterminated string or an unknown escape.
bool TokenizeScriptLine(std::string_view line, std::vector<ScriptToken>* tokens, std::string* error);

std::optional<double> ParseScriptNumber(std::string_view text);
// An integer in the range; a decimal with a fraction is not one.
std::optional<int64_t> ParseScriptInteger(std::string_view text, int64_t min, int64_t max);

}  // namespace sim
