// The number readers of the navigation data loaders: each reads one fixed-column
// field as the runtime's strtoul, strtol and strtod read the field copied into a
// string of its own (leading white space, an optional sign, the longest number
// that follows, 0 when there is none), with the same result bit for bit. The
// usual fields are read here; the rest go to the runtime's readers.
//
// Compiled with SSE2 arithmetic (see CMakeLists.txt): the decimal reader's one
// division must round once to double, as IEEE arithmetic does. With the x87's
// extended precision it would round twice and could differ from strtod in the
// last bit.
#pragma once

#include <cstdint>
#include <cstring>

// The fields the usual reading does not cover, as the runtime reads them.
uint32_t ReadUnsignedWithRuntime(const char* field, int32_t length);
int32_t ReadSignedWithRuntime(const char* field, int32_t length);
double ReadDecimalWithRuntime(const char* field, int32_t length);

namespace navdbnumbers {

// The runtime's isspace in the "C" locale.
inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits that a 32-bit value holds without overflow.
inline constexpr int32_t kMaxDigits = 9;
// Powers of ten up to 1e22 are exact in a double, so m / 10^k of a whole number
// m below 2^53 is the correctly rounded value of the decimal text, as strtod's.
inline constexpr double kExactPowersOfTen[kMaxDigits + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// Leading white space and the sign: where the digits begin.
inline int32_t SkipSpaceAndSign(const char* field, int32_t length, bool* negative) {
    int32_t i = 0;
    while (i < length && IsSpace(field[i])) ++i;
    *negative = false;
    if (i < length && (field[i] == '+' || field[i] == '-')) {
        *negative = field[i] == '-';
        ++i;
    }
    return i;
}

// The digits from i on as a whole number; false when there are more than a
// 32-bit value holds.
inline bool ReadDigits(const char* field, int32_t length, int32_t i, uint32_t* value) {
    uint32_t v = 0;
    int32_t digits = 0;
    for (; i < length && IsDigit(field[i]); ++i) {
        if (++digits > kMaxDigits) return false;
        v = v * 10u + static_cast<uint32_t>(field[i] - '0');
    }
    *value = v;
    return true;
}

}  // namespace navdbnumbers

// strtoul: a negative number wraps modulo 2^32, as the runtime's does.
inline uint32_t ReadUnsignedField(const char* field, int32_t length) {
    bool negative;
    const int32_t i = navdbnumbers::SkipSpaceAndSign(field, length, &negative);
    uint32_t value;
    if (!navdbnumbers::ReadDigits(field, length, i, &value)) return ReadUnsignedWithRuntime(field, length);
    return negative ? 0u - value : value;
}

inline int32_t ReadSignedField(const char* field, int32_t length) {
    bool negative;
    const int32_t i = navdbnumbers::SkipSpaceAndSign(field, length, &negative);
    uint32_t value;
    if (!navdbnumbers::ReadDigits(field, length, i, &value)) return ReadSignedWithRuntime(field, length);
    const int32_t magnitude = static_cast<int32_t>(value);
    return negative ? -magnitude : magnitude;
}

// Inlined into the loaders: a division's latency then overlaps the next field's reading.
__attribute__((always_inline)) inline double ReadDecimalField(const char* field, int32_t length) {
    using namespace navdbnumbers;
    bool negative;
    int32_t i = SkipSpaceAndSign(field, length, &negative);
    // The usual field: at most 9 digits with a point, read in 32 bits.
    const int32_t start = i;
    uint32_t mantissa = 0;
    int32_t digits = 0;
    int32_t fractionDigits = -1;  // -1: no point yet
    for (; i < length; ++i) {
        const char c = field[i];
        if (IsDigit(c)) {
            if (++digits > kMaxDigits) break;
            mantissa = mantissa * 10u + static_cast<uint32_t>(c - '0');
            if (fractionDigits >= 0) ++fractionDigits;
        } else if (c == '.' && fractionDigits < 0) {
            fractionDigits = 0;
        } else {
            break;
        }
    }
    const bool exponentFollows = i < length && (field[i] == 'e' || field[i] == 'E');
    const bool hexadecimal =
        digits == 1 && mantissa == 0 && i == start + 1 && i < length && (field[i] == 'x' || field[i] == 'X');
    if (digits > 0 && digits <= kMaxDigits && !exponentFollows && !hexadecimal) {
        const double value = static_cast<double>(mantissa) / kExactPowersOfTen[fractionDigits > 0 ? fractionDigits : 0];
        return negative ? -value : value;
    }
    // No digits: no number, except "inf" and "nan", which strtod reads.
    if (digits == 0 && (i >= length || field[i] == '\0' || std::strchr("iInN", field[i]) == nullptr)) return 0.0;
    return ReadDecimalWithRuntime(field, length);
}
