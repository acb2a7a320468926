/*
 * Cuts a scenario line into words and quoted strings, and turns words into numbers. The tokenizer
 * walks the line once from left to right and hands each backslash inside a string to the escape
 * reader, which moves the same index forward and appends to the same text. Integer parsing is
 * number parsing with further tests, so both accept the same spellings. Bad input comes back as
 * false with a reason, or as an empty optional.
 */
#include "sim/script_lexer.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace sim {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One escape after the backslash at text[*i]; *i ends on its last character.
// \xHH takes at most two hex digits, so that "25\xB0C" is 25, the degree sign, C.
bool ReadEscape(std::string_view text, size_t* i, std::string* out, std::string* error) {
    const char c = text[*i];
    switch (c) {
        case 'n': *out += '\n'; return true;
        case 't': *out += '\t'; return true;
        case 'r': *out += '\r'; return true;
        case 'a': *out += '\a'; return true;
        case 'b': *out += '\b'; return true;
        case 'f': *out += '\f'; return true;
        case 'v': *out += '\v'; return true;
        case '\\': *out += '\\'; return true;
        case '"': *out += '"'; return true;
        case '\'': *out += '\''; return true;
        case '?': *out += '?'; return true;
        case 'x': {
            int value = 0;
            int digits = 0;
            // Looks one character ahead, so *i stays on the last digit taken and the caller's ++i
            // steps past it. In \xB0C the loop takes B and 0, 11 * 16 + 0 = 176, and leaves C as
            // ordinary text.
            while (digits < 2 && *i + 1 < text.size() && HexDigit(text[*i + 1]) >= 0) {
                value = value * 16 + HexDigit(text[++*i]);
                ++digits;
            }
            if (digits == 0) {
                *error = "\\x without hex digits";
                return false;
            }
            *out += static_cast<char>(value);
            return true;
        }
        default:
            if (c >= '0' && c <= '7') {
                int value = c - '0';
                for (int digits = 1; digits < 3 && *i + 1 < text.size() && text[*i + 1] >= '0' && text[*i + 1] <= '7';
                     ++digits) {
                    value = value * 8 + (text[++*i] - '0');
                }
                // Three octal digits reach 777, which is 511; a char holds only up to 377, which
                // is 255.
                if (value > 0xFF) {
                    *error = "octal escape above \\377";
                    return false;
                }
                *out += static_cast<char>(value);
                return true;
            }
            *error = std::string("unknown escape \\") + c;
            return false;
    }
}

// The cast matters for bytes above 0x7F: where char is signed they are negative, which isspace
// must not be given.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool TokenizeScriptLine(std::string_view line, std::vector<ScriptToken>* tokens, std::string* error) {
    tokens->clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            std::string text;
            ++i;
            bool closed = false;
            for (; i < line.size(); ++i) {
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (line[i] == '\\') {
                    // A backslash that ends the line leaves closed false, so it is reported as an
                    // unterminated string, and ReadEscape is not called with an index past the
                    // end.
                    if (++i == line.size()) break;
                    if (!ReadEscape(line, &i, &text, error)) return false;
                } else {
                    text += line[i];
                }
            }
            if (!closed) {
                *error = "unterminated string";
                return false;
            }
            // An empty string "" still makes a token; the quoted flag tells "12" in quotes from a
            // bare 12.
            tokens->push_back({true, std::move(text)});
            continue;
        }
        // A word also ends at a quote or '#', without a blank: ab"cd" gives the word ab and the
        // string cd. The character at start is none of these, so the loop takes at least one and
        // the outer loop advances.
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i]) && line[i] != '"' && line[i] != '#') ++i;
        tokens->push_back({false, std::string(line.substr(start, i - start))});
    }
    return true;
}

std::optional<double> ParseScriptNumber(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        uint64_t value = 0;
        for (char c : digits.substr(2)) {
            const int digit = HexDigit(c);
            // Tested before the multiplication: a value above UINT64_MAX >> 4 would lose its top
            // bits when moved up by one more hex digit.
            if (digit < 0 || value > (UINT64_MAX >> 4)) return std::nullopt;
            value = value * 16 + static_cast<uint64_t>(digit);
        }
        const double magnitude = static_cast<double>(value);
        return negative ? -magnitude : magnitude;
    }
    // Plain decimal only: strtod alone would also take "inf", "nan" and hex floats.
    if (digits.empty()) return std::nullopt;
    bool sawDigit = false;
    for (char c : digits) {
        if (std::isdigit(static_cast<unsigned char>(c))) sawDigit = true;
        else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return std::nullopt;
    }
    // Refuses text made only of signs, points and exponent letters, such as "-" or "e".
    if (!sawDigit) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // The filter above checks characters, not their order: "1-2" passes it, but strtod stops at
    // the '-' and end falls short. 1e999 overflows to infinity and is refused too.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int64_t> ParseScriptInteger(std::string_view text, int64_t min, int64_t max) {
    const std::optional<double> value = ParseScriptNumber(text);
    // Judged by value, not spelling: "1e3" and "4.0" are integers, "2.5" is not.
    if (!value || std::trunc(*value) != *value) return std::nullopt;
    constexpr double kExactIntegers = 9007199254740992.0;   // 2^53: beyond it a double skips integers
    if (std::fabs(*value) > kExactIntegers) return std::nullopt;
    if (*value < static_cast<double>(min) || *value > static_cast<double>(max)) return std::nullopt;
    return static_cast<int64_t>(*value);
}

}  // namespace sim
