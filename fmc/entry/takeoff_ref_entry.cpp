// TAKEOFF REF: the takeoff data of the performance record. Every input of the
// takeoff speeds (flaps, thrust, OAT, runway shift, takeoff weight) clears the
// six speeds; the FMS cycle computes them again from the complete entries.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/route/scratchpad_messages.h"
#include "fmc/entry/performance_entry.h"
#include "fmc/cycle/fms_upkeep.h"
#include "fmc/nav/engine_tables.h"
#include "fmc/route/entry_handling.h"
#include "fmc/route/entry_syntax.h"
#include "gaugekit/units.h"

namespace {

constexpr double kDegToRad = 3.141592654 / 180.0;

// Handlers call this before they write to the performance record, so a refused entry leaves the
// stored data as it was.
void Refuse(const PerformanceEntry& e) { ShowScratchpadMessage(MSG_INVALID_ENTRY, e.scratchpad, e.savedEntry, e.state); }

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// An empty range counts as all digits, so callers check the length first.
bool AllDigits(const char* text, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        if (!IsDigit(text[i])) return false;
    }
    return true;
}

// Stops at kEntryChars, so text that fills the scratchpad without a terminator is not read past
// its end.
size_t Length(const char* text) { return strnlen(text, kEntryChars); }

// The six speeds go whenever an input of their computation changes; on the
// ground with speeds set that is said with TAKEOFF SPEEDS DELETED.
void ClearSpeedsAndFinish(const PerformanceEntry& e, bool speedsWereSet) {
    PerformanceRecord* p = e.performance;
    p->selectedV1 = p->selectedVr = p->selectedV2 = 0;
    p->refV1 = p->refVr = p->refV2 = 0;
    // The message takes the place of clearing the scratchpad. A handler that passes false for
    // speedsWereSet therefore never shows it.
    if (speedsWereSet && e.state->onGround != 0) {
        ShowScratchpadMessage(MSG_TAKEOFF_SPEEDS_DELETED, e.scratchpad, e.savedEntry, e.state);
    } else {
        ClearEntry(e.scratchpad, e.scratchpadLength);
    }
}

// Looks at the selected speeds alone: if just the computed ref speeds were present, they are
// cleared without the message.
bool SpeedsSet(const PerformanceRecord* p) { return p->selectedV1 != 0 || p->selectedVr != 0 || p->selectedV2 != 0; }

void PutNumber(const PerformanceEntry& e, const char* format, int32_t value) {
    char text[32];
    snprintf(text, sizeof(text), format, value);
    PutEntry(e.scratchpad, e.scratchpadLength, text);
}

}  // namespace

float CgZeroFuelWeight;

// ---- Checkers ------------------------------------------------------------------------

int32_t IsTakeoffSpeed(const char* text) {
    // The digits are checked before atoi, which would otherwise accept "120X" as 120. Both "90"
    // and "090" pass; "89" and "301" do not.
    const size_t n = Length(text);
    if (n < 2 || n > 3 || !AllDigits(text, 0, n)) return 0;
    const int32_t v = std::atoi(text);
    return v >= 90 && v <= 300 ? 1 : 0;
}

int32_t IsCgEntry(const char* text) {
    const size_t n = Length(text);
    if (n < 1 || n > 2 || !AllDigits(text, 0, n)) return 0;
    const int32_t v = std::atoi(text);
    return v >= 7 && v <= 37 ? 1 : 0;
}

// Returns 1 for Celsius, 2 for Fahrenheit and 0 for no valid form. A bare number is Celsius: "45"
// and "45C" give 1, "113F" gives 2, and "45X" gives 0. Three digits are accepted with an F alone,
// up to 210.
int32_t IsThrustEntry(const char* text) {
    const size_t n = Length(text);
    switch (n) {
        case 4: return AllDigits(text, 0, 3) && text[3] == 'F' && std::atoi(text) <= 210 ? 2 : 0;
        case 3:
            if (!AllDigits(text, 0, 2)) return 0;
            return text[2] == 'C' ? 1 : text[2] == 'F' ? 2 : 0;
        case 2:
            if (!IsDigit(text[0])) return 0;
            return text[1] == 'C' ? 1 : text[1] == 'F' ? 2 : IsDigit(text[1]) ? 1 : 0;
        case 1: return IsDigit(text[0]) ? 1 : 0;
        default: return 0;
    }
}

int32_t IsAccelHeight(const char* text) {
    const size_t n = Length(text);
    if (n < 3 || n > 4 || !AllDigits(text, 0, n)) return 0;
    const int32_t v = std::atoi(text);
    return v >= 400 && v <= 9999 ? 1 : 0;
}

// The form is fixed at three digits, a slash and two digits, so "050/08" passes and "50/8" does
// not. North is 360, as direction 0 is refused. The outputs are written after every check has
// passed.
int32_t IsTakeoffWind(const char* text, int32_t* direction, int32_t* speed) {
    if (Length(text) != 6 || text[3] != '/' || !AllDigits(text, 0, 3) || !AllDigits(text, 4, 6)) return 0;
    const int32_t d = std::atoi(text);
    const int32_t s = std::atoi(text + 4);
    if (d < 1 || d > 360 || s < 0 || s > 99) return 0;
    *direction = d;
    *speed = s;
    return 1;
}

// Returns 1 for Celsius, 2 for Fahrenheit and 0 when refused. At least two digits are needed, so
// minus five is "-05". The lower limits are -54 and -65F. atoi stops at the F, so v is ready for
// each form, but it counts only once the shape has matched.
int32_t IsReferenceOat(const char* text, int32_t* temperature) {
    const size_t n = Length(text);
    const int32_t v = std::atoi(text);
    int32_t form = 0;
    if (n == 2 && AllDigits(text, 0, 2)) form = 1;
    else if (n == 3 && text[0] == '-' && AllDigits(text, 1, 3) && v >= -54) form = 1;
    else if (n == 3 && AllDigits(text, 0, 2) && text[2] == 'F') form = 2;
    else if (n == 4 && text[0] == '-' && AllDigits(text, 1, 3) && text[3] == 'F' && v >= -65) form = 2;
    else if (n == 4 && AllDigits(text, 0, 3) && text[3] == 'F' && v <= 199) form = 2;
    if (form != 0 && temperature != nullptr) *temperature = v;
    return form;
}

// Returns 1 for up, 2 for down and 0 when refused; slope receives the size without a sign, so the
// caller applies the direction. Without a letter the slope is up: "1.5" gives 1 and 1.5, "D1.5"
// gives 2 and 1.5. Sizes above 2.0 are refused, as in "U2.5".
int32_t ParseSlope(const char* text, float* slope) {
    const size_t n = Length(text);
    auto upDown = [&](char c) { return c == 'U' ? 1 : c == 'D' ? 2 : 0; };
    int32_t form = 0;
    double value = -1.0;
    if (n == 1 && IsDigit(text[0])) {
        form = 1;
        value = text[0] - '0';
    } else if (n == 2 && upDown(text[0]) && IsDigit(text[1])) {
        form = upDown(text[0]);
        value = text[1] - '0';
    } else if (n == 3 && IsDigit(text[0]) && text[1] == '.' && IsDigit(text[2])) {
        form = 1;
        value = std::strtod(text, nullptr);
    } else if (n == 4 && upDown(text[0]) && IsDigit(text[1]) && text[2] == '.' && IsDigit(text[3])) {
        form = upDown(text[0]);
        value = std::strtod(text + 1, nullptr);
    }
    if (form == 0 || value < 0.0 || value > 2.0) return 0;
    *slope = static_cast<float>(value);
    return form;
}

int32_t IsRunwayCondition(const char* text) {
    if (std::strcmp(text, "D") == 0 || std::strcmp(text, "DRY") == 0) return 1;
    if (std::strcmp(text, "W") == 0 || std::strcmp(text, "WET") == 0) return 2;
    return 0;
}

// Returns 1 for a slope, 2 for a condition and 3 for both, and writes just the parts that were
// given. "D1.5/W" is split at the slash: W is wet, D1.5 is form 2 with size 1.5, so slope is -1.5,
// wet is 1 and the result is 3. "/DRY" gives 2 with wet 0. Nothing is written if either part is
// bad, and "1.5/" is refused for its empty condition.
int32_t ParseSlopeCondition(const char* text, float* slope, int32_t* wet) {
    char buffer[kEntryChars + 1];
    EntryText(buffer, text);
    char* slash = std::strchr(buffer, '/');
    float s = 0.0f;
    if (slash == nullptr) {
        const int32_t form = ParseSlope(buffer, &s);
        if (form == 0) return 0;
        *slope = form == 2 ? -s : s;
        return 1;
    }
    *slash = '\0';
    const char* condition = slash + 1;
    const int32_t c = IsRunwayCondition(condition);
    if (c == 0) return 0;
    if (buffer[0] == '\0') {
        *wet = c == 2 ? 1 : 0;
        return 2;
    }
    const int32_t form = ParseSlope(buffer, &s);
    if (form == 0) return 0;
    *slope = form == 2 ? -s : s;
    *wet = c == 2 ? 1 : 0;
    return 3;
}

// Accepts 01 to 36 with an optional L, R or C. The leading zero is required: "09L" passes, "9L"
// does not.
int32_t IsRunwayNumber(const char* text) {
    const size_t n = Length(text);
    if (n < 2 || n > 3) return 0;
    if (text[0] < '0' || text[0] > '3' || !IsDigit(text[1])) return 0;
    if (text[0] == '0' && text[1] == '0') return 0;
    if (text[0] == '3' && text[1] > '6') return 0;
    if (n == 3 && text[2] != 'L' && text[2] != 'R' && text[2] != 'C') return 0;
    return 1;
}

// Up to four digits with an optional minus in front, at most 9900 either way. The minus is not
// counted in the four, so "-9900" passes.
int32_t IsSlashPair(const char* text) {
    const size_t n = Length(text);
    const size_t first = text[0] == '-' ? 1 : 0;
    if (n <= first || n - first > 4 || !AllDigits(text, first, n)) return 0;
    return std::abs(std::atoi(text)) <= 9900 ? 1 : 0;
}

// Returns 1 for a runway, 2 for a shift and 3 for both: "27L" gives 1, "/-150" gives 2 and
// "27L/-150" gives 3. runway must hold 4 characters and shift 8. The shift is written before the
// runway is checked, so use the outputs only when the result is not 0.
int32_t ParseRunwayPosition(const char* text, char* runway, char* shift) {
    char buffer[kEntryChars + 1];
    EntryText(buffer, text);
    char* slash = std::strchr(buffer, '/');
    if (slash == nullptr) {
        if (!IsRunwayNumber(buffer)) return 0;
        std::snprintf(runway, 4, "%.3s", buffer);
        return 1;
    }
    *slash = '\0';
    if (!IsSlashPair(slash + 1)) return 0;
    std::snprintf(shift, 8, "%.7s", slash + 1);
    if (buffer[0] == '\0') return 2;
    if (!IsRunwayNumber(buffer)) return 0;
    std::snprintf(runway, 4, "%.3s", buffer);
    return 3;
}

// Standard atmosphere in Celsius: 15 degrees at sea level, falling about 1.98 per 1000 ft to the
// tropopause and constant above it. At 5000 ft it gives 15 - 9.906 = 5.094.
double IsaTemperature(double altitudeFt) { return altitudeFt > 36089.24 ? -56.5 : 15.0 - 0.0019812 * altitudeFt; }

int32_t OatAtAltitude(const char* text, int32_t* temperature, double altitudeFt) {
    const size_t n = Length(text);
    const int32_t t = std::atoi(text);
    // Celsius entries may be at most 37 degrees above standard: at 5000 ft the limit is 42.094, so
    // "42" passes and "43" is refused. The Fahrenheit forms are held to fixed limits instead and
    // do not depend on the altitude.
    const double limit = IsaTemperature(altitudeFt) + 37.0;
    int32_t form = 0;
    if (n == 2 && AllDigits(text, 0, 2)) form = t <= limit ? 1 : 0;
    else if (n == 3 && text[0] == '-' && AllDigits(text, 1, 3)) form = t >= -99 && t <= limit ? 1 : 0;
    else if (n == 3 && AllDigits(text, 0, 2) && text[2] == 'F') form = 2;
    else if (n == 4 && text[0] == '-' && AllDigits(text, 1, 3) && text[3] == 'F') form = t >= -146 ? 2 : 0;
    else if (n == 4 && AllDigits(text, 0, 3) && text[3] == 'F') form = t <= 199 ? 2 : 0;
    if (form != 0 && temperature != nullptr) *temperature = t;
    return form;
}

// Fills element 0 with the headwind, negative for a tailwind, and element 1 with the crosswind,
// positive from the right. Runway heading 90 with wind 120 at 20 gives 20 * cos 30 = 17 and 20 *
// sin 30 = 10. Without a wind the array keeps its contents, so the caller must set it beforehand.
void WindComponents(int32_t* headAndCross, int32_t runwayHeading, int32_t windDirection, int32_t windSpeed) {
    if (windDirection == kNoWindValue || windSpeed == kNoWindValue) return;
    const double d = (windDirection - runwayHeading) * kDegToRad;
    headAndCross[0] = RoundToInt(std::cos(d) * windSpeed);
    headAndCross[1] = RoundToInt(std::sin(d) * windSpeed);
}

// ---- Handlers ------------------------------------------------------------------------

void TakeoffFlapsEntry(const PerformanceEntry& e) {
    PerformanceRecord* p = e.performance;
    const bool speedsWereSet = SpeedsSet(p);
    if (IsEmptyEntry(e.scratchpad)) {
        if (p->takeoffFlaps != 0) PutNumber(e, "%d", p->takeoffFlaps);
        return;
    }
    if (IsDeleteEntry(e.scratchpad)) {
        p->takeoffFlaps = 0;
        return ClearSpeedsAndFinish(e, speedsWereSet);
    }
    const size_t n = Length(e.scratchpad);
    const int32_t v = std::atoi(e.scratchpad);
    // Only 1, 5, 15 and 20 are taken. The digit check is still needed, because atoi would read
    // "5X" as 5.
    if (n < 1 || n > 2 || !AllDigits(e.scratchpad, 0, n) || !(v == 1 || v == 5 || v == 15 || v == 20)) return Refuse(e);
    p->takeoffFlaps = v;
    ClearSpeedsAndFinish(e, speedsWereSet);
}

void TakeoffSpeedEntry(const PerformanceEntry& e, int32_t speed) {
    PerformanceRecord* p = e.performance;
    // Speed 0 is V1, 1 is VR and any other value V2.
    int32_t* selected = speed == 0 ? &p->selectedV1 : speed == 1 ? &p->selectedVr : &p->selectedV2;
    const int32_t computed = speed == 0 ? p->refV1 : speed == 1 ? p->refVr : p->refV2;
    if (IsEmptyEntry(e.scratchpad)) {
        // The empty key recalls the selected speed, or the computed one when none is selected.
        // Deleting clears just the selection, so the computed speed is what the key recalls next.
        const int32_t shown = *selected != 0 ? *selected : computed;
        if (shown != 0) PutNumber(e, "%d", shown);
        return;
    }
    if (IsDeleteEntry(e.scratchpad)) {
        *selected = 0;
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return;
    }
    if (!IsTakeoffSpeed(e.scratchpad)) return Refuse(e);
    *selected = std::atoi(e.scratchpad);
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

void TakeoffThrustEntry(const PerformanceEntry& e, const TakeoffConditions& c) {
    PerformanceRecord* p = e.performance;
    if (IsDeleteEntry(e.scratchpad)) {
        p->assumedTemperature = kNoAssumedTemperature;
        p->assumedTemperatureUnit = 0;
        ClearSpeedsAndFinish(e, false);
        return;
    }
    if (IsThrustEntry(e.scratchpad) != 1) return Refuse(e);
    // Without the thrust module's aircraft data no reduction can be worked out:
    // the entry is refused without a message and the speeds stay.
    if (c.aircraftData == nullptr) return;
    const int32_t t = std::atoi(e.scratchpad);
    const double full = TakeoffPerformance(c.altitudeFt, c.oatC, c.wingAntiIce, c.engineAntiIce, c.packRight, c.packLeft);
    const double derated = TakeoffSpeeds(c.altitudeFt, c.oatC, t, c.wingAntiIce, c.engineAntiIce, c.packRight,
                                         c.packLeft, c.aircraftData);
    // A temperature that brings no reduction below the full value is not kept: the record goes
    // back to no assumed temperature. The entry still counts as accepted, so the scratchpad and
    // the speeds are cleared either way.
    p->assumedTemperature = derated < full ? t : kNoAssumedTemperature;
    p->assumedTemperatureUnit = 0;
    ClearSpeedsAndFinish(e, false);
}

void CgTrimEntry(const PerformanceEntry& e) {
    PerformanceRecord* p = e.performance;
    // The empty key takes the stored CG again, so that it recomputes the trim.
    if (IsEmptyEntry(e.scratchpad) && p->takeoffCg != 0.0f) {
        char text[16];
        snprintf(text, sizeof(text), "%.0f", p->takeoffCg);
        // Writes the stored CG into the scratchpad as if it had been typed and falls through to
        // the checks below, so a recalled value passes the same limits as a new one.
        std::memset(e.scratchpad, 0, kEntryChars);
        std::memcpy(e.scratchpad, text, strnlen(text, kEntryChars));
    }
    if (IsDeleteEntry(e.scratchpad)) {
        p->takeoffCg = 0.0f;
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return;
    }
    // The trim cannot be worked out until both weights are known; until then the entry stays in
    // the scratchpad without a message. The delete above comes first and works without weights.
    if (p->grossWeight == 0.0f || p->zeroFuelWeight == 0.0f) return;
    if (!IsCgEntry(e.scratchpad)) return Refuse(e);
    p->takeoffCg = static_cast<float>(std::atoi(e.scratchpad));
    p->stabTrim = static_cast<float>(TakeoffStabTrim(p->takeoffCg, p->grossWeight));
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

void RunwayPositionEntry(const PerformanceEntry& e, const FmcRoute* route) {
    PerformanceRecord* p = e.performance;
    if (route == nullptr) return;
    const bool speedsWereSet = SpeedsSet(p);
    if (IsEmptyEntry(e.scratchpad)) {
        if (p->takeoffRunway[0] == '\0') return;
        char text[32];
        if (p->runwayShift == kNoRunwayShift) {
            snprintf(text, sizeof(text), "%.*s", static_cast<int>(sizeof(p->takeoffRunway)), p->takeoffRunway);
        } else {
            snprintf(text, sizeof(text), "%.*s/%d", static_cast<int>(sizeof(p->takeoffRunway)), p->takeoffRunway,
                     p->runwayShift);
        }
        PutEntry(e.scratchpad, e.scratchpadLength, text);
        return;
    }
    if (IsDeleteEntry(e.scratchpad)) {
        // A runway that came from the route cannot be deleted on this page.
        if (p->runwayFromRoute == 1) {
            ShowScratchpadMessage(MSG_INVALID_DELETE, e.scratchpad, e.savedEntry, e.state);
            return;
        }
        p->headwind = p->crosswind = kNoWindValue;
        std::memset(p->takeoffRunway, 0, sizeof(p->takeoffRunway));
        p->runwayShift = kNoRunwayShift;
        return ClearSpeedsAndFinish(e, speedsWereSet);
    }
    char runway[4] = {};
    char shift[8] = {};
    // A runway can be looked up only at a known origin, so without one every entry is refused, a
    // shift alone included.
    const int32_t form = route->origin[0] != '\0' ? ParseRunwayPosition(e.scratchpad, runway, shift) : 0;
    if (form == 0) return Refuse(e);
    // Form 2 names no runway and needs no lookup. The check comes before the record is written, so
    // an unknown runway leaves the old one in place.
    if ((form == 1 || form == 3) && !AirportHasRunway(route->origin, runway)) {
        ShowScratchpadMessage(MSG_NOT_IN_DATABASE, e.scratchpad, e.savedEntry, e.state);
        return;
    }
    if (form == 1 || form == 3) {
        std::memcpy(p->takeoffRunway, runway, sizeof(p->takeoffRunway));
        // The components were worked out for the previous runway's heading and no longer hold.
        p->headwind = p->crosswind = kNoWindValue;
    }
    // A runway alone ends here, leaving the stored shift and the speeds as they are.
    if (form == 1) {
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return;
    }
    const int32_t typed = std::atoi(shift);
    // The shift is kept in feet. With kilograms selected it is typed in metres and the product is
    // cut to a whole number: 100 becomes 328.
    p->runwayShift = e.weightInKilograms ? static_cast<int32_t>(typed * kFeetPerMetre) : typed;
    ClearSpeedsAndFinish(e, speedsWereSet);
}

void TakeoffGrossWeightEntry(const PerformanceEntry& e) {
    PerformanceRecord* p = e.performance;
    const bool speedsWereSet = SpeedsSet(p);
    if (IsEmptyEntry(e.scratchpad)) {
        if (p->takeoffGrossWeight > 0.0f) RecallWeight(e, p->takeoffGrossWeight);
        return;
    }
    if (IsDeleteEntry(e.scratchpad)) {
        p->takeoffGrossWeight = 0.0f;
        return ClearSpeedsAndFinish(e, speedsWereSet);
    }
    double w = 0.0;
    if (!ParseWeightEntry(e, &w)) return Refuse(e);
    // The limits are checked on the parsed weight, not on the typed digits, and both end values
    // are accepted.
    if (w < kMinimumGrossWeight || w > kMaximumTakeoffGrossWeight) return Refuse(e);
    p->takeoffGrossWeight = static_cast<float>(w);
    ClearSpeedsAndFinish(e, speedsWereSet);
}

void AccelHeightEntry(const PerformanceEntry& e) {
    PerformanceRecord* p = e.performance;
    if (IsEmptyEntry(e.scratchpad)) {
        if (p->accelerationHeight != 0) PutNumber(e, "%d", p->accelerationHeight);
        return;
    }
    if (IsDeleteEntry(e.scratchpad)) {
        // Deleting restores the default height instead of leaving the field empty.
        p->accelerationHeight = kDefaultAccelerationHeight;
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return;
    }
    if (!IsAccelHeight(e.scratchpad)) return Refuse(e);
    p->accelerationHeight = std::atoi(e.scratchpad);
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

void TakeoffWindEntry(const PerformanceEntry& e) {
    PerformanceRecord* p = e.performance;
    if (IsEmptyEntry(e.scratchpad)) {
        if (p->windDirection == kNoWindValue || p->windSpeed == kNoWindValue) return;
        char text[32];
        // Padded with zeros to the form IsTakeoffWind demands, so a recalled wind can be entered
        // again: 50 and 8 give "050/08".
        snprintf(text, sizeof(text), "%.3d/%.2d", p->windDirection, p->windSpeed);
        PutEntry(e.scratchpad, e.scratchpadLength, text);
        return;
    }
    if (IsDeleteEntry(e.scratchpad)) {
        p->windDirection = p->windSpeed = p->headwind = p->crosswind = kNoWindValue;
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return;
    }
    int32_t direction = 0, speed = 0;
    if (!IsTakeoffWind(e.scratchpad, &direction, &speed)) return Refuse(e);
    p->windDirection = direction;
    p->windSpeed = speed;
    // The old components belong to the old wind, so they are dropped with it. The speeds stay, as
    // wind is not one of the inputs that clear them.
    p->headwind = p->crosswind = kNoWindValue;
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

void SlopeConditionEntry(const PerformanceEntry& e) {
    PerformanceRecord* p = e.performance;
    if (IsEmptyEntry(e.scratchpad)) {
        char text[32];
        // The letter carries the sign, so the number is printed without it: -1.5 on a wet runway
        // gives "D1.5/WET". Slope and condition always have a value, so the empty key always
        // recalls something.
        snprintf(text, sizeof(text), p->runwaySlope >= 0.0f ? "U%03.1f%s" : "D%03.1f%s", std::fabs(p->runwaySlope),
                 p->runwayCondition == 0 ? "/DRY" : "/WET");
        PutEntry(e.scratchpad, e.scratchpadLength, text);
        return;
    }
    if (IsDeleteEntry(e.scratchpad)) {
        p->runwaySlope = 0.0f;
        p->runwayCondition = 0;
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return;
    }
    float slope = 0.0f;
    int32_t wet = 0;
    const int32_t form = ParseSlopeCondition(e.scratchpad, &slope, &wet);
    if (form == 0) return Refuse(e);
    // Each half is stored only if it was typed: "/WET" keeps the slope, and "U1.0" keeps the
    // condition.
    if (form == 1 || form == 3) p->runwaySlope = slope;
    if (form == 2 || form == 3) p->runwayCondition = wet;
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

void ReferenceOatEntry(const PerformanceEntry& e) {
    PerformanceRecord* p = e.performance;
    const bool speedsWereSet = SpeedsSet(p);
    if (IsEmptyEntry(e.scratchpad)) {
        // At least two digits are printed, as IsReferenceOat requires: 5 comes back as "05" and -5
        // as "-05".
        if (p->takeoffOat != kNoTakeoffOat) PutNumber(e, p->takeoffOatUnit == 0 ? "%.2d" : "%.2dF", p->takeoffOat);
        return;
    }
    if (IsDeleteEntry(e.scratchpad)) {
        p->takeoffOat = kNoTakeoffOat;
        p->takeoffOatUnit = 0;
        return ClearSpeedsAndFinish(e, speedsWereSet);
    }
    int32_t t = 0;
    // Only the Celsius form is accepted here; Fahrenheit is recognised as form 2 and refused,
    // which is why the unit is stored as 0.
    if (IsReferenceOat(e.scratchpad, &t) != 1) return Refuse(e);
    p->takeoffOat = t;
    p->takeoffOatUnit = 0;
    ClearSpeedsAndFinish(e, speedsWereSet);
}
