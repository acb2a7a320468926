// The NAV RADIO page's radio services, which the FMS-cycle upkeep uses too:
// tuning NAV 1 and its course by key event, the ADF frequency from its BCD words,
// and the rounding they share.
#include <cmath>

#include "fmc/route/nav_radio.h"
#include "gaugekit/panel_calls.h"

namespace {

// The simulator's NAV 1 frequency (four BCD digits of the frequency less 100 MHz,
// in hundredths) and NAV 1 OBS course.
constexpr ID32 kEventNav1Frequency = 0x100AC;
constexpr ID32 kEventNav1Course = 0x100B4;
constexpr int32_t kBcdDigits = 4;
// ADF extension words from this value on carry the thousands digit.
constexpr uint32_t kAdfThousandsFlag = 256;

uint32_t ToBcd(int32_t value) {
    uint32_t bcd = 0;
    for (int digit = 0; digit < kBcdDigits; ++digit) {
        bcd |= static_cast<uint32_t>(value % 10) << (4 * digit);
        value /= 10;
    }
    return bcd;
}

bool KeyEventsAvailable() {
    return ImportTable.PANELSentry.fnptr != nullptr && ImportTable.PANELSentry.fnptr->trigger_key_event != nullptr;
}

}  // namespace

int32_t RoundToInt(double value) {
    if (!(std::fabs(value) < 2147483647.0)) return 0;
    return static_cast<int32_t>(std::nearbyint(value));
}

// A frequency outside 100.00 to 199.99 MHz has no four-digit code: nothing is sent.
void TuneRadio(float frequencyMhz) {
    const int32_t hundredths = RoundToInt((static_cast<double>(frequencyMhz) - 100.0) * 100.0);
    if (hundredths < 0 || hundredths > 9999 || !KeyEventsAvailable()) return;
    trigger_key_event(kEventNav1Frequency, ToBcd(hundredths));
}

void SetRadioCourse(int32_t courseDeg, int32_t suppress) {
    if (suppress != 0 || !KeyEventsAvailable()) return;
    trigger_key_event(kEventNav1Course, static_cast<UINT32>(courseDeg));
}

float BcdToFrequency(uint32_t bcd, uint32_t extension) {
    const uint32_t hundreds = (bcd >> 8) & 0xF, tens = (bcd >> 4) & 0xF, units = bcd & 0xF;
    float value = static_cast<float>(100 * hundreds + 10 * tens + units);
    if (extension >= kAdfThousandsFlag) {
        value += 1000.0f + static_cast<float>(extension - kAdfThousandsFlag) / 10.0f;
    } else {
        value += static_cast<float>(extension) / 10.0f;
    }
    return value;
}
