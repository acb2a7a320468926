#include "panels/overhead/hf_radio.h"

#include "gaugekit/hub_records.h"
#include "win32/win32.h"

namespace {
constexpr int32_t kLowestMhz = 2;
constexpr int32_t kHighestMhz = 29;
constexpr int32_t kHfModeOff = 0;
}  // namespace

void StepHfDigit(int32_t& frequencyKhz, HfDigit digit, int32_t step) {
    int32_t mhz = frequencyKhz / HF_MHZ;
    int32_t khz = frequencyKhz % HF_MHZ;
    if (digit == HF_MHZ) {
        mhz += step;
        if (mhz > kHighestMhz) mhz = kLowestMhz;
        if (mhz < kLowestMhz) mhz = kHighestMhz;
    } else {
        const int32_t value = khz / digit % 10;
        const int32_t stepped = (value + step + 10) % 10;
        khz += (stepped - value) * digit;
    }
    frequencyKhz = mhz * HF_MHZ + khz;
}

double HfFrequencyText(char* text, int32_t frequencyKhz, int32_t mode, int32_t bus) {
    if (mode != kHfModeOff && bus == BUS_POWERED) {
        wsprintfA(text, "%2d.%03d", frequencyKhz / HF_MHZ, frequencyKhz % HF_MHZ);
    } else {
        wsprintfA(text, "      ");
    }
    // The frequency is part of the value too, so that a turned digit redraws.
    return bus + 10.0 * mode + 100.0 * frequencyKhz;
}

double HfFrequencyElement(PELEMENT_HEADER element, int32_t frequencyKhz, int32_t mode) {
    auto* text = reinterpret_cast<PELEMENT_STRING>(element);
    char frequency[16];
    const double value = HfFrequencyText(frequency, frequencyKhz, mode, electricalRecord->leftMainAcBus);
    if (text->string != nullptr) wsprintfA(text->string, "%s", frequency);
    return value;
}
