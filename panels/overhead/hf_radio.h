// The HF radio control panels of the Electrics (HF 1) and Pressurization (HF 2)
// gauges: the frequency is 1000 x MHz (2..29) plus three digits of kHz.
#pragma once

#include <cstdint>

enum HfDigit : int32_t { HF_MHZ = 1000, HF_HUNDREDS = 100, HF_TENS = 10, HF_UNITS = 1 };

// One step of a digit (or of the MHz), wrapping within its range.
void StepHfDigit(int32_t& frequencyKhz, HfDigit digit, int32_t step);
// "%2d.%03d" while the mode is not OFF and the bus powers it, else six blanks;
// returns the redraw value.
double HfFrequencyText(char* text, int32_t frequencyKhz, int32_t mode, int32_t bus);
