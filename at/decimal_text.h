// Numbers in the aircraft's and the navigation data's text: a value is read from
// the start of its text as a decimal number. Blanks before it are skipped, the
// number ends at the first character that cannot belong to it, and text without
// a number reads 0. "3230, 53.72, 0.0, 0.0, Zone A" reads 3230.
#pragma once

#include <cstddef>

// The number at the start of text[0..length) (the text may end sooner at a zero
// byte). Only plain decimal forms count: sign, digits, one point, an exponent
// with digits. A value out of the double range reads 0, never an infinity.
double ParseLeadingDecimal(const char* text, size_t length);
double ParseLeadingDecimal(const char* text);
