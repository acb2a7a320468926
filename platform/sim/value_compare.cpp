/*
 * Reads and applies comparison operators, and writes numbers and texts for output. One table
 * serves both ParseCompareOp and CompareOpText, so an operator's spelling is the same in both
 * directions.
 */
#include "sim/value_compare.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace sim {

namespace {

struct OpName {
    const char* text;
    CompareOp op;
};

constexpr OpName kOps[] = {
    {"==", CompareOp::Equal},     {"!=", CompareOp::NotEqual}, {"<", CompareOp::Less},
    {"<=", CompareOp::LessEqual}, {">", CompareOp::Greater},   {">=", CompareOp::GreaterEqual},
};

}  // namespace

std::optional<CompareOp> ParseCompareOp(std::string_view text) {
    for (const OpName& name : kOps) {
        // The whole text must match, so `<` cannot be taken for the start of `<=` and the table's
        // order does not matter.
        if (text == name.text) return name.op;
    }
    return std::nullopt;
}

const char* CompareOpText(CompareOp op) {
    for (const OpName& name : kOps) {
        if (name.op == op) return name.text;
    }
    return "?";
}

bool CompareNumbers(CompareOp op, double saw, double want, double tolerance) {
    // This must come first: a NaN difference fails the > test below, which would make != false.
    if (std::isnan(saw) || std::isnan(want)) return op == CompareOp::NotEqual;
    switch (op) {
        // With a tolerance of 0.05, 10.04 equals 10 and 10.1 does not.
        case CompareOp::Equal: return std::fabs(saw - want) <= tolerance;
        case CompareOp::NotEqual: return std::fabs(saw - want) > tolerance;
        case CompareOp::Less: return saw < want;
        case CompareOp::LessEqual: return saw <= want;
        case CompareOp::Greater: return saw > want;
        case CompareOp::GreaterEqual: return saw >= want;
    }
    return false;
}

std::string FormatNumber(double value) {
    constexpr double kExactIntegers = 9007199254740992.0;   // 2^53
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= kExactIntegers) {
        char text[32];
        // Negative zero is equal to 0.0 and is replaced, so it prints as 0 and not -0.
        snprintf(text, sizeof text, "%.0f", value == 0.0 ? 0.0 : value);
        return text;
    }
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminator; the end pointer gives the length.
    return std::string(text, result.ptr);
}

std::string QuoteText(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and print as FFFFFFC3.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n': quoted += "\\n"; break;
            case '\t': quoted += "\\t"; break;
            case '\r': quoted += "\\r"; break;
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            default:
                if (byte < 0x20 || byte >= 0x7F) {
                    char escape[8];
                    snprintf(escape, sizeof escape, "\\x%02X", byte);
                    quoted += escape;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

}  // namespace sim
