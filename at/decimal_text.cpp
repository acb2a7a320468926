#include "at/decimal_text.h"

#include <cmath>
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

double ParseLeadingDecimal(const char* text, size_t length) {
    if (text == nullptr) return 0.0;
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
