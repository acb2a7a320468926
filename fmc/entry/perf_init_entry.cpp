// PERF INIT: gross weight, fuel, zero fuel weight, reserves, cost index, cruise
// altitude and step size. The record always holds pounds; with the weight unit in
// kilograms the typed number is converted before the range tests (all but the
// fuel limit, which applies to the number as typed).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/route/scratchpad_messages.h"
#include "fmc/entry/performance_entry.h"
#include "fmc/route/entry_handling.h"
#include "fmc/route/entry_syntax.h"

namespace {

// Takes each PERF INIT key through the same path: the empty key and DELETE first, then the form of
// the text, then the limits, and last the store and the clearing of the scratchpad. Gross weight
// and zero fuel weight are tied by the fuel weight, so entering one derives the other and
// StoreWeights writes both together. Because the tests come before the store, a refused entry
// leaves the performance record unchanged. CruiseAltitudeEntry can write to the pending record
// instead of the live one, depending on the page.
constexpr int32_t kMaximumCostIndex = 9999;

// Clears the reference speeds along with the selected ones, since both belong to the weight that
// is being replaced.
void ClearTakeoffSpeeds(PerformanceRecord* p) {
    p->selectedV1 = p->selectedVr = p->selectedV2 = 0;
    p->refV1 = p->refVr = p->refV2 = 0;
}

// Looks at the selected speeds alone: reference speeds without a selection do not bring up the
// message.
bool SpeedsSet(const PerformanceRecord* p) { return p->selectedV1 != 0 || p->selectedVr != 0 || p->selectedV2 != 0; }

// Accepted: the text, or the INVALID ENTRY message.
void Refuse(const PerformanceEntry& e) { ShowScratchpadMessage(MSG_INVALID_ENTRY, e.scratchpad, e.savedEntry, e.state); }

// The two weights stored together: the speeds go, TAKEOFF SPEEDS DELETED on the
// ground when they were set.
void StoreWeights(const PerformanceEntry& e, float grossWeight, float zeroFuelWeight) {
    PerformanceRecord* p = e.performance;
    // Must be read before ClearTakeoffSpeeds, after which the answer would be false whatever had
    // been set.
    const bool speedsWereSet = SpeedsSet(p);
    p->grossWeight = grossWeight;
    p->zeroFuelWeight = zeroFuelWeight;
    ClearTakeoffSpeeds(p);
    // The message takes the scratchpad, so this branch does not clear it. In the air the speeds go
    // without a message.
    if (speedsWereSet && e.state->onGround != 0) {
        ShowScratchpadMessage(MSG_TAKEOFF_SPEEDS_DELETED, e.scratchpad, e.savedEntry, e.state);
    } else {
        ClearEntry(e.scratchpad, e.scratchpadLength);
    }
}

// Both limits are themselves accepted.
bool InRange(double value, double low, double high) { return value >= low && value <= high; }

// True for a length of 0, so callers test the length first. The cast keeps isdigit defined for
// characters with a negative value.
bool AllDigits(const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace

// The form leaves no room for a sign, so the value is never negative. Limits are the caller's
// business: "99999" passes here. A null value pointer asks for the check alone.
int32_t ParseWeight(const char* text, double* value) {
    const size_t length = strnlen(text, kEntryChars);
    if (length < 1 || length > 5) return 0;
    int points = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '.') {
            // One decimal only: the point stands second to last.
            if (++points > 1 || i + 2 != length) return 0;
        } else if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return 0;
        }
    }
    if (value != nullptr) *value = std::strtod(text, nullptr);
    return 1;
}

int32_t IsCostIndex(const char* text) {
    const size_t length = strnlen(text, kEntryChars);
    if (length < 1 || length > 4 || !AllDigits(text, length)) return 0;
    return std::atoi(text) <= kMaximumCostIndex ? 1 : 0;
}

// Either a single "0" or whole thousands from 1000 to 9000: "2000" passes, while "2500" and "0500"
// do not.
int32_t IsStepSize(const char* text) {
    const size_t length = strnlen(text, kEntryChars);
    if (length == 1) return text[0] == '0' ? 1 : 0;
    if (length != 4 || !AllDigits(text, length)) return 0;
    const int32_t value = std::atoi(text);
    return value >= 1000 && value <= 9000 && value % 1000 == 0 ? 1 : 0;
}

int32_t ParseWeightEntry(const PerformanceEntry& e, double* pounds) {
    double typed = 0.0;
    if (!ParseWeight(e.scratchpad, &typed)) return 0;
    *pounds = e.weightInKilograms ? typed / kKilogramsPerPound : typed;
    return 1;
}

void RecallWeight(const PerformanceEntry& e, double weightKlb) {
    char text[32];
    // A weight of 92.3 prints as "92.3" and a blank. ParseWeight takes nothing but digits and a
    // point, so that blank would make the recalled text invalid.
    snprintf(text, sizeof(text), "%-5.1f", e.weightInKilograms ? weightKlb * kKilogramsPerPound : weightKlb);
    size_t n = strnlen(text, sizeof(text));
    while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
    PutEntry(e.scratchpad, e.scratchpadLength, text);
}

// The empty key does nothing and DELETE only clears the scratchpad: true when
// the key was one of these.
static bool EmptyOrDeleteEntry(const PerformanceEntry& e) {
    if (IsEmptyEntry(e.scratchpad)) return true;
    if (!IsDeleteEntry(e.scratchpad)) return false;
    ClearEntry(e.scratchpad, e.scratchpadLength);
    return true;
}

void GrossWeightEntry(const PerformanceEntry& e) {
    if (EmptyOrDeleteEntry(e)) return;
    double w = 0.0;
    if (!ParseWeightEntry(e, &w)) return Refuse(e);
    if (!InRange(w, kMinimumGrossWeight, kMaximumGrossWeight)) return Refuse(e);
    // The fuel weight stays fixed and the zero fuel weight follows: 500 gross with 120 of fuel
    // gives 380. Both must lie within their limits before either is stored.
    const float zfw = static_cast<float>(w - e.performance->fuelWeight);
    if (!InRange(zfw, kMinimumZeroFuelWeight, kMaximumZeroFuelWeight)) return Refuse(e);
    StoreWeights(e, static_cast<float>(w), zfw);
}

void ZfwEntry(const PerformanceEntry& e) {
    if (EmptyOrDeleteEntry(e)) return;
    double z = 0.0;
    if (!ParseWeightEntry(e, &z)) return Refuse(e);
    if (!InRange(z, kMinimumZeroFuelWeight, kMaximumZeroFuelWeight)) return Refuse(e);
    // The reverse of GrossWeightEntry: 380 typed with 120 of fuel gives 500 gross, which must also
    // pass its limits.
    const double gw = z + e.performance->fuelWeight;
    if (!InRange(gw, kMinimumGrossWeight, kMaximumGrossWeight)) return Refuse(e);
    StoreWeights(e, static_cast<float>(gw), static_cast<float>(z));
}

void FuelEntry(const PerformanceEntry& e, FuelTrackingBlock* fuelRecord) {
    PerformanceRecord* p = e.performance;
    if (IsEmptyEntry(e.scratchpad)) {
        if (e.scratchpadLength != nullptr) *e.scratchpadLength = 0;
        return;
    }
    // Zeroing the calculated fuel and its time restarts the calculation.
    auto restartCalculation = [&]() {
        // Callers without a tracking block may pass null; the source and weight are still changed.
        if (fuelRecord == nullptr) return;
        fuelRecord->calculatedFuelKlb = 0.0;
        fuelRecord->lastUpdateHours = 0.0;
    };
    if (IsDeleteEntry(e.scratchpad)) {
        // DELETE gives up a manual fuel weight and returns to the calculated source. The stored
        // weight is not changed here, and with another source DELETE just clears the scratchpad.
        if (p->fuelSource == kFuelSourceManual) {
            restartCalculation();
            p->fuelSource = kFuelSourceCalc;
        }
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return;
    }
    double typed = 0.0;
    // Tested before the restart, so a refused number leaves the running calculation alone. Zero is
    // accepted.
    if (!ParseWeight(e.scratchpad, &typed) || !InRange(typed, 0.0, kMaximumFuelEntry)) return Refuse(e);
    restartCalculation();
    p->fuelSource = kFuelSourceManual;
    p->fuelWeight = e.weightInKilograms ? typed / kKilogramsPerPound : typed;
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

void ReservesEntry(const PerformanceEntry& e) {
    if (EmptyOrDeleteEntry(e)) return;
    double r = 0.0;
    if (!ParseWeightEntry(e, &r)) return Refuse(e);
    // Reserves must be strictly below the fuel on board. With a fuel weight of 0 no reserves can
    // be entered, so the fuel has to be known first.
    if (!(r < e.performance->fuelWeight)) return Refuse(e);
    e.performance->reserves = static_cast<float>(r);
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

void CostIndexEntry(const PerformanceEntry& e) {
    if (EmptyOrDeleteEntry(e)) return;
    // In the descent phase even a well-formed cost index is refused. The form allows up to four
    // digits, so atoi cannot overflow.
    if (!IsCostIndex(e.scratchpad) || e.state->flightPhase == FLIGHT_PHASE_DESCENT) return Refuse(e);
    e.performance->costIndex = std::atoi(e.scratchpad);
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

void CruiseAltitudeEntry(const PerformanceEntry& e, int32_t pageId) {
    const bool vnavPage = pageId == PAGE_VNAV;
    if (IsEmptyEntry(e.scratchpad)) {
        if (e.scratchpadLength != nullptr) *e.scratchpadLength = 0;
        return;
    }
    if (IsDeleteEntry(e.scratchpad)) {
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return;
    }
    char text[kEntryChars + 1];
    EntryText(text, e.scratchpad);
    int32_t altitude = 0;
    if (!AltitudeEntryFeet(text, &altitude)) return Refuse(e);
    // A modification begins after the altitude has been understood, so a refused text on the VNAV
    // page does not start one.
    PerformanceRecord* target = vnavPage ? BeginPerformanceModification(e) : e.performance;
    target->cruiseAltitude = altitude;
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

void StepSizeEntryOnPage(const PerformanceEntry& e, int32_t inTheAirToo) {
    PerformanceRecord* p = e.performance;
    if (IsEmptyEntry(e.scratchpad)) {
        char text[16];
        // The recalled text is one that this handler accepts, so it can be entered again as it
        // stands.
        if (p->stepSize == kStepSizeIcao) snprintf(text, sizeof(text), "ICAO");
        else snprintf(text, sizeof(text), "%d", p->stepSize);
        PutEntry(e.scratchpad, e.scratchpadLength, text);
        return;
    }
    if (IsDeleteEntry(e.scratchpad)) {
        // DELETE does more than clear the scratchpad here: it puts the step size back to ICAO.
        p->stepSize = kStepSizeIcao;
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return;
    }
    // The comparison includes the terminator, so the word must stand alone: "ICAO1" does not
    // match.
    const bool icao = std::strncmp(e.scratchpad, "ICAO", kEntryChars + 1) == 0;
    if (!icao && !IsStepSize(e.scratchpad)) return Refuse(e);
    // Applies to typed values; recalling the step size with an empty scratchpad works in the air
    // as well.
    if (!inTheAirToo && e.state->onGround == 0) return Refuse(e);
    p->stepSize = icao ? kStepSizeIcao : std::atoi(e.scratchpad);
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

void StepSizeEntry(const PerformanceEntry& e) { StepSizeEntryOnPage(e, 0); }

int32_t TakeoffRefReadiness(const FmcStateRecord* state, const PerformanceRecord* p) {
    if (state == nullptr || p == nullptr || state->routeState <= ROUTE_STATE_NONE) return 0;
    // Zero counts as not entered for the weights and the altitude. The cost index needs its own
    // marker, because 0 is a value that can be typed.
    const bool complete = p->grossWeight != 0.0f && p->reserves != 0.0f && p->costIndex != kNoCostIndex &&
                          p->cruiseAltitude != 0;
    return complete ? 2 : 1;
}

// ParseAltitudeEntry names the form and this turns it into feet: "FL240" skips two letters and
// gives 24000, "350" gives 35000, and "12345" loses its last digit by integer division and gives
// 12340. For other forms feet is not written.
int32_t AltitudeEntryFeet(const char* text, int32_t* feet) {
    switch (ParseAltitudeEntry(text)) {
        case ALTITUDE_ENTRY_FLIGHT_LEVEL: *feet = std::atoi(text + 2) * 100; return 1;
        case ALTITUDE_ENTRY_HUNDREDS: *feet = std::atoi(text) * 100; return 1;
        case ALTITUDE_ENTRY_FEET5:
        case ALTITUDE_ENTRY_FEET4: *feet = std::atoi(text) / 10 * 10; return 1;
        default: return 0;
    }
}
