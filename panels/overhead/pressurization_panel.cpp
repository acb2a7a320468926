/*
 * Turns the landing altitude knob, works out where its drums stand and writes the cabin gauge's
 * tooltip texts. The knob handlers change the altitude in the shared pressurization record and
 * keep the time of the last click in overheadState, one entry per direction. The drum functions
 * depend on their arguments alone, while the tooltips read the record and the standby AC bus at
 * each call.
 */
#include "panels/overhead/pressurization_panel.h"

#include <cmath>

#include "panels/overhead/overhead_gauge.h"
#include "win32/win32.h"

namespace {

constexpr int32_t kFastClickTicks = 3;
constexpr int32_t kSlowStepFt = 10;
constexpr int32_t kFastStepFt = 100;
// The highest altitudes from which a step is still taken: 13900 + 100 and 13990 + 10 both end at
// 14000.
constexpr int32_t kHighestFastFt = 13900;
constexpr int32_t kHighestSlowFt = 13990;
// The lowest starting points: a fast step from -800 ends at -900, a slow one from -980 at -990.
constexpr int32_t kLowestFastFt = -800;
constexpr int32_t kLowestSlowFt = -980;
constexpr int kTooltipBytes = 32;

// One buffer per tooltip, so one text does not overwrite another.
char tooltipTexts[3][kTooltipBytes];

int32_t DigitAt(int32_t value, int32_t place) {
    // Division truncates toward zero and the remainder keeps the sign: -250 at place 100 gives -2,
    // which becomes 0 below.
    const int32_t digit = value / place % 10;
    return digit < 0 ? 0 : digit;
}

int32_t Truncated(double value) {
    // Written as a negated range test so that NaN, which fails both comparisons, also gives 0
    // instead of reaching an undefined conversion.
    if (!(value > INT32_MIN && value < INT32_MAX)) return 0;
    return static_cast<int32_t>(value);
}

}  // namespace

BOOL FSAPI LandingAltitudeKnobUp(PPIXPOINT, FLAGS32) {
    const int32_t now = CurrentTick();
    const bool fast = ConfirmationWithin(overheadState.landingAltitudeUp, kFastClickTicks, now);
    // Must come after the test above, or each click would find its own time and count as fast.
    StartConfirmation(overheadState.landingAltitudeUp, now);
    int32_t& altitude = pressurizationRecord->landingAltitudeFt;
    // A fast click too near the limit falls through to the slow step: 13950 goes to 13960.
    if (fast && altitude <= kHighestFastFt) altitude += kFastStepFt;
    else if (altitude <= kHighestSlowFt) altitude += kSlowStepFt;
    return 0;
}

BOOL FSAPI LandingAltitudeKnobDown(PPIXPOINT, FLAGS32) {
    const int32_t now = CurrentTick();
    const bool fast = ConfirmationWithin(overheadState.landingAltitudeDown, kFastClickTicks, now);
    StartConfirmation(overheadState.landingAltitudeDown, now);
    int32_t& altitude = pressurizationRecord->landingAltitudeFt;
    if (fast && altitude >= kLowestFastFt) altitude -= kFastStepFt;
    else if (altitude >= kLowestSlowFt) altitude -= kSlowStepFt;
    return 0;
}

double LandingDrumTenThousands(int32_t altitudeFt) {
    // 13990 gives 13, then 1, then 10, so the drum stands at 89.
    int32_t tenThousands = 10 * (altitudeFt / 1000 / 10);
    if (tenThousands < 0) tenThousands = 0;
    return 99.0 - tenThousands;
}

double LandingDrumDigit(int32_t altitudeFt, int32_t place) { return 99.0 - 10.0 * DigitAt(altitudeFt, place); }

double LandingDrumTens(int32_t altitudeFt) {
    // The ones digit moves the drum on between two tens: 256 gives 99 - 50 - 6 = 43.
    return 99.0 - 10.0 * DigitAt(altitudeFt, 10) - DigitAt(altitudeFt, 1);
}

const char* CabinTooltipArguments(int argument) {
    if (argument < 1 || argument > 3) return "";
    // The text stays valid until the next call with the same argument.
    char* text = tooltipTexts[argument - 1];
    if (!StandbyAcPowered()) {
        wsprintfA(text, "OFF");
        return text;
    }
    const PressurizationRecord& p = *pressurizationRecord;
    if (argument == 1) {
        const double d = p.cabinDifferentialPsi;
        const int32_t whole = Truncated(d);
        // wsprintfA has no floating-point format, so the tenth is worked out apart: 7.86 gives 7
        // and 78.6 - 70 = 8.6, shown as 7.8.
        wsprintfA(text, "%d.%d PSI", whole, Truncated(10.0 * d - 10.0 * whole));
    } else if (argument == 2) {
        wsprintfA(text, "%d ft", Truncated(p.cabinAltitudeFt));
    } else {
        wsprintfA(text, "%d ft/min", Truncated(p.cabinRateFpm));
    }
    return text;
}

PCSTRINGZ FSAPI CabinDiffTooltip(FLOAT64, ID, PCSTRINGZ, void*, PELEMENT_HEADER) { return CabinTooltipArguments(1); }
PCSTRINGZ FSAPI CabinAltTooltip(FLOAT64, ID, PCSTRINGZ, void*, PELEMENT_HEADER) { return CabinTooltipArguments(2); }
PCSTRINGZ FSAPI CabinRateTooltip(FLOAT64, ID, PCSTRINGZ, void*, PELEMENT_HEADER) { return CabinTooltipArguments(3); }
