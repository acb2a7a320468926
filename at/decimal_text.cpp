#include "at/decimal_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Longer number texts than this are refused (read 0): no value of the aircraft's
// files needs more, and refusing keeps the copy bounded.
static constexpr size_t kNumberTextLimit = 511;

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the decimal number at text[start..end): sign, digits with one
// point, and an exponent only when digits follow it ("12e" is 12). 0 when no
// digit is there.
static size_t NumberSpan(const char* text, size_t start, size_t end) {
    size_t i = start;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < end && IsDigit(text[i])) ++i, ++digits;
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < end && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < end && IsDigit(text[j])) {
            while (j < end && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    return i - start;
}

// Digits a 32-bit whole number always holds (the data files' numbers have at
// most nine), and powers of ten that a double holds exactly: m / 10^k of such
// numbers is the correctly rounded value of the text, as strtod's (one rounding
// in SSE arithmetic, see CMakeLists.txt).
static constexpr int kExactDigits = 9;
static constexpr double kExactPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// The usual number of the navigation data ("47.449000", "-122.31"), read in one
// pass from its first character: sign, at most nine digits and a point, ended by
// anything that cannot continue it. False for every other form (no digits, more
// digits, an exponent), which the full reading takes.
static bool ReadPlainDecimal(const char* text, size_t length, double* value) {
    size_t i = 0;
    const bool negative = i < length && text[i] == '-';
    if (i < length && (text[i] == '+' || text[i] == '-')) ++i;
    uint32_t mantissa = 0;
    int digits = 0;
    int fractionDigits = -1;   // -1: no point yet
    for (; i < length; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            if (++digits > kExactDigits) return false;
            mantissa = mantissa * 10u + static_cast<uint32_t>(c - '0');
            if (fractionDigits >= 0) ++fractionDigits;
        } else if (c == '.' && fractionDigits < 0) {
            fractionDigits = 0;
        } else {
            if (c == 'e' || c == 'E') return false;
            break;
        }
    }
    if (digits == 0) return false;
    const double magnitude = static_cast<double>(mantissa) / kExactPowersOfTen[fractionDigits > 0 ? fractionDigits : 0];
    *value = negative ? -magnitude : magnitude;
    return true;
}

double ParseLeadingDecimal(const char* text, size_t length) {
    if (text == nullptr) return 0.0;
    size_t first = 0;
    while (first < length && (text[first] == ' ' || text[first] == '\t')) ++first;
    double plain;
    if (ReadPlainDecimal(text + first, length - first, &plain)) return plain;
    const void* zero = std::memchr(text, '\0', length);
    const size_t end = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - text) : length;
    size_t start = 0;
    while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
    const size_t span = NumberSpan(text, start, end);
    if (span == 0 || span > kNumberTextLimit) return 0.0;
    char number[kNumberTextLimit + 1];
    std::memcpy(number, text + start, span);
    number[span] = '\0';
    const double value = std::strtod(number, nullptr);
    return std::isfinite(value) ? value : 0.0;
}

double ParseLeadingDecimal(const char* text) {
    return text != nullptr ? ParseLeadingDecimal(text, std::strlen(text)) : 0.0;
}
