// APPROACH REF: the reference runway, VREF for flaps 20, 25 and 30 at the
// approach weight, and the crew's flap/speed pair. An entered approach weight
// holds for 30 s, then the page follows the performance gross weight again.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/route/scratchpad_messages.h"
#include "fmc/entry/performance_entry.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/weight_tables.h"
#include "fmc/route/entry_handling.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_legs.h"

// Zero means that no hold is running; otherwise this is the id SetTimer returned, which KillTimer
// needs.
UINT_PTR ApproachWeightTimer;
// The timer callback receives no pointer of its own, so the record it must change is kept here.
// That record has to stay alive until the timer has fired or been killed.
ApproachRecord* approachWeightTimerRecord;

namespace {

// Marks speeds that are not looked up yet; vref20 alone carries it for all three flap settings.
constexpr int32_t kNoVref = 400;
// Lies above the 250 an entry may reach, so a typed speed cannot be mistaken for the marker.
constexpr int32_t kNoApproachSpeed = 400;
constexpr UINT kApproachWeightHoldMs = 30000;
// The origin is the reference near it: this close and short of half the trip.
constexpr double kOriginReferenceNm = 400.0;

void Refuse(const PerformanceEntry& e) { ShowScratchpadMessage(MSG_INVALID_ENTRY, e.scratchpad, e.savedEntry, e.state); }

void LookUpRunway(ApproachRecord* approach, const char* airport, const char* runwayIdent) {
    RunwayRecord found;
    FindRunwayRecord(&found, airport, runwayIdent);
    std::memcpy(&approach->approachRunway, &found, sizeof(found));
}

// The cast keeps isdigit defined for characters above 127. A terminator counts as a non-digit, so
// a text shorter than n gives false.
bool IsDigits(const char* text, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace

// Picks the airport first and then its runway. A runway already named in the record is kept and
// the call returns at once; when the route holds no runway the record stays zeroed, so the next
// call tries again.
void ComputeApproachRef(ApproachRecord* approach, const FmcStateRecord* state, const FmcRoute* rte1,
                        const FmcRoute* rte2, const FmcRoute* preModification) {
    if (approach == nullptr || state == nullptr) return;
    if (approach->approachRunway.name[0] != '\0') return;
    const FmcRoute* route = nullptr;
    switch (state->routeState) {
        case ROUTE_STATE_RTE1_ACTIVE: route = rte1; break;
        case ROUTE_STATE_RTE2_ACTIVE: route = rte2; break;
        // While a modification is pending, the copy taken before it is the route still being
        // flown.
        case ROUTE_STATE_RTE1_MODIFIED:
        case ROUTE_STATE_RTE2_MODIFIED: route = preModification; break;
        default: break;
    }
    std::memset(&approach->approachRunway, 0, sizeof(approach->approachRunway));
    if (route == nullptr) return;
    const bool hasOrigin = route->origin[0] != '\0';
    const bool hasDestination = route->destination[0] != '\0';
    bool useOrigin = hasOrigin;
    if (hasOrigin && hasDestination) {
        const double trip = GreatCircleDistance(route->originLatitude, route->originLongitude,
                                                route->destinationLatitude, route->destinationLongitude);
        const double flown = GreatCircleDistance(route->originLatitude, route->originLongitude, state->fmcLatitude,
                                                 state->fmcLongitude);
        // On a 300 nm trip the origin serves at 140 nm from it but not at 160. On a 1000 nm trip
        // it stops serving beyond 400 nm, although half the trip is 500. With just one airport
        // known this test is skipped and that airport is taken.
        useOrigin = flown <= kOriginReferenceNm && flown < trip / 2.0;
    } else if (!hasOrigin && !hasDestination) {
        return;
    }
    // One byte longer than the field, which may be full and unterminated. The destination goes
    // into the same buffer, so its field must not be wider than the origin's.
    char airport[sizeof(route->origin) + 1] = {};
    if (useOrigin) {
        if (route->departureRunway[0] == '\0') return;
        std::memcpy(airport, route->origin, sizeof(route->origin));
        char runway[sizeof(route->departureRunway) + 1] = {};
        std::memcpy(runway, route->departureRunway, sizeof(route->departureRunway));
        // The first two characters are a prefix the lookup does not take: "RW27L" is looked up as
        // "27L".
        LookUpRunway(approach, airport, strnlen(runway, sizeof(runway)) > 2 ? runway + 2 : "");
        return;
    }
    std::memcpy(airport, route->destination, sizeof(route->destination));
    // The last runway leg of the route, walking back (bounded by the leg limit).
    const RouteLeg* leg = FindLeg(route->legs, static_cast<int16_t>(route->legCount));
    for (int32_t n = 0; leg != nullptr && n < kMaxRouteLegs; ++n, leg = leg->prev) {
        if (leg->kind == LEG_RUNWAY && leg->isDiscontinuity == 0) {
            char ident[sizeof(leg->ident) + 1] = {};
            std::memcpy(ident, leg->ident, sizeof(leg->ident));
            LookUpRunway(approach, airport, strnlen(ident, sizeof(ident)) > 2 ? ident + 2 : "");
            return;
        }
    }
}

// The speeds are looked up only while vref20 holds the marker, so code that needs new ones sets
// it. The zero test comes before the weight is taken over: after a DELETE one call marks the
// speeds, fetches the performance weight and looks them up.
void UpdateApproachVref(ApproachRecord* approach, const PerformanceRecord* performance) {
    if (approach == nullptr || performance == nullptr) return;
    if (approach->approachGrossWeight == 0.0f) approach->vref20 = kNoVref;
    if (approach->approachWeightEntered == 0 && performance->grossWeight != 0.0f) {
        approach->approachGrossWeight = performance->grossWeight;
    }
    if (approach->vref20 == kNoVref && approach->approachGrossWeight != 0.0f) {
        int32_t speeds[6] = {};
        // The weight is held in thousands, so 450.5 is looked up as 450500. Elements 3 to 5 are
        // the speeds for flaps 20, 25 and 30.
        LookupApproachSpeeds(speeds, performance->takeoffFlaps,
                             static_cast<int32_t>(approach->approachGrossWeight * 1000.0f));
        approach->vref20 = speeds[3];
        approach->vref25 = speeds[4];
        approach->vref30 = speeds[5];
    }
}

void ApproachGrossWeightEntry(const PerformanceEntry& e, ApproachRecord* approach) {
    if (IsEmptyEntry(e.scratchpad)) {
        if (approach->approachGrossWeight != 0.0f) RecallWeight(e, approach->approachGrossWeight);
        return;
    }
    if (IsDeleteEntry(e.scratchpad)) {
        // Weight zero makes UpdateApproachVref mark the speeds again, and the lowered flag lets it
        // take the performance weight.
        approach->approachWeightEntered = 0;
        approach->approachGrossWeight = 0.0f;
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return;
    }
    double w = 0.0;
    if (!ParseWeightEntry(e, &w)) return Refuse(e);
    if (w < kMinimumGrossWeight || w > kMaximumGrossWeight) return Refuse(e);
    approach->approachGrossWeight = static_cast<float>(w);
    approach->approachWeightEntered = 1;
    approach->vref20 = kNoVref;
    // Without this the earlier timer would cut the new hold short: weights entered at 0 s and 20 s
    // must hold until 50 s, not 30 s.
    if (ApproachWeightTimer != 0) KillTimer(nullptr, ApproachWeightTimer);
    approachWeightTimerRecord = approach;
    // Without a window Windows picks the timer id itself, so the returned value must be kept.
    ApproachWeightTimer = SetTimer(nullptr, 1, kApproachWeightHoldMs, ApproachWeightTimerProc);
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

// A Win32 timer repeats until it is killed, so the callback ends it after one shot.
void CALLBACK ApproachWeightTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    if (approachWeightTimerRecord != nullptr) {
        approachWeightTimerRecord->approachWeightEntered = 0;
        approachWeightTimerRecord->vref20 = kNoVref;
    }
    KillTimer(nullptr, ApproachWeightTimer);
    ApproachWeightTimer = 0;
}

// Writes the pair in the form ApproachFlapSpeedEntry accepts, such as "25/145", so the crew can
// enter it unchanged.
void SelectApproachFlapSpeed(int32_t line, const ApproachRecord* approach, char* scratchpad, int32_t* length) {
    if (!IsEmptyEntry(scratchpad) || approach->vref20 == kNoVref) return;
    char text[32];
    switch (line) {
        case 1: snprintf(text, sizeof(text), "20/%.3d", approach->vref20); break;
        case 2: snprintf(text, sizeof(text), "25/%.3d", approach->vref25); break;
        case 3: snprintf(text, sizeof(text), "30/%.3d", approach->vref30); break;
        default: return;
    }
    PutEntry(scratchpad, length, text);
}

void ApproachFlapSpeedEntry(const PerformanceEntry& e, ApproachRecord* approach) {
    if (IsEmptyEntry(e.scratchpad)) {
        if (approach->approachSpeed == kNoApproachSpeed) return;
        char text[32];
        snprintf(text, sizeof(text), "%.2d/%.3d", approach->approachFlaps, approach->approachSpeed);
        PutEntry(e.scratchpad, e.scratchpadLength, text);
        return;
    }
    if (IsDeleteEntry(e.scratchpad)) {
        // The flap setting stays in the record; the speed marker alone says that no pair is
        // entered.
        approach->approachSpeed = kNoApproachSpeed;
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return;
    }
    const char* text = e.scratchpad;
    const size_t n = strnlen(text, kEntryChars);
    size_t flapChars = 0;
    if (n == 6 && text[2] == '/') flapChars = 2;
    else if (n == 5 && text[1] == '/') flapChars = 1;
    else return Refuse(e);
    // The flap and speed texts must be numbers: "X/145" is no flap setting.
    if (!IsDigits(text, flapChars) || !IsDigits(text + flapChars + 1, 3)) return Refuse(e);
    const int32_t flaps = std::atoi(text);
    const int32_t speed = std::atoi(text + flapChars + 1);
    // Two digits allow a leading zero, so the recalled "05/150" can be entered again; one digit
    // allows only 0, 1 and 5.
    const bool flapsValid = flapChars == 2 ? (flaps == 0 || flaps == 1 || flaps == 5 || flaps == 15 || flaps == 20 ||
                                              flaps == 25 || flaps == 30)
                                           : (flaps == 0 || flaps == 1 || flaps == 5);
    if (!flapsValid || speed < 100 || speed > 250) return Refuse(e);
    approach->approachFlaps = flaps;
    approach->approachSpeed = speed;
    ClearEntry(e.scratchpad, e.scratchpadLength);
}
