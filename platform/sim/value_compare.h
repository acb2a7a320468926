// The comparisons of `expect` lines and the way values are written in the
// runner's output.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sim {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

std::optional<CompareOp> ParseCompareOp(std::string_view text);
const char* CompareOpText(CompareOp op);

// The tolerance widens == (|saw - want| <= tolerance) and so narrows its negation
// !=; the ordering operators take none. NaN compares unequal to everything.
bool CompareNumbers(CompareOp op, double saw, double want, double tolerance);

// Whole numbers without a fraction or exponent (up to 2^53), others in the
// shortest form that reads back exactly.
std::string FormatNumber(double value);

// A text with the escapes the scripts write, in double quotes.
std::string QuoteText(std::string_view text);

}  // namespace sim
