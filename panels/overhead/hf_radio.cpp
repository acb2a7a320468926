/*
 * Steps the digits of an HF frequency kept as one integer of kHz, and writes it as text, giving
 * with it the number that decides whether the element is redrawn.
 */
#include "panels/overhead/hf_radio.h"

#include "gaugekit/hub_records.h"
#include "panels/overhead/overhead_gauge.h"
#include "win32/win32.h"

namespace {
bool HfFrequencyShown(int32_t mode, int32_t bus) { return mode != HF_MODE_OFF && bus == BUS_POWERED; }
// The frequency shown, so that a turned digit redraws.
double HfShownValue(int32_t frequencyKhz, int32_t mode, int32_t bus) {
    return HfFrequencyShown(mode, bus) ? frequencyKhz : kBlankReadout;
}
}  // namespace

void StepHfDigit(int32_t& frequencyKhz, HfDigit digit, int32_t step) {
    int32_t mhz = frequencyKhz / HF_MHZ;
    int32_t khz = frequencyKhz % HF_MHZ;
    if (digit == HF_MHZ) {
        mhz += step;
        // Stepping past either end comes round to the other; the kHz stay as they are.
        if (mhz > kHfHighestMhz) mhz = kHfLowestMhz;
        if (mhz < kHfLowestMhz) mhz = kHfHighestMhz;
    } else {
        // Each digit wraps alone, with no carry: tens up from 095 takes 9 to 0 and adds -90,
        // leaving 005.
        const int32_t value = khz / digit % 10;
        const int32_t stepped = (value + step + 10) % 10;
        khz += (stepped - value) * digit;
    }
    frequencyKhz = mhz * HF_MHZ + khz;
}

double HfFrequencyText(char* text, int32_t frequencyKhz, int32_t mode, int32_t bus) {
    if (HfFrequencyShown(mode, bus)) {
        wsprintfA(text, "%2d.%03d", frequencyKhz / HF_MHZ, frequencyKhz % HF_MHZ);
    } else {
        wsprintfA(text, "      ");
    }
    return HfShownValue(frequencyKhz, mode, bus);
}

double HfFrequencyElement(PELEMENT_HEADER element, OverheadReadout readout, int32_t frequencyKhz, int32_t mode) {
    const int32_t bus = electricalRecord->leftMainAcBus;
    const double value = HfShownValue(frequencyKhz, mode, bus);
    // The value is worked out first, so the text is formatted only when TextToWrite hands back a
    // buffer.
    if (char* text = TextToWrite(element, readout, value)) {
        char frequency[16];
        HfFrequencyText(frequency, frequencyKhz, mode, bus);
        wsprintfA(text, "%s", frequency);
    }
    return value;
}
