#include "fmc/route/leg_constraints.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "fmc/nav/kept_results.h"
#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"

namespace {

// A discontinuity stands this far north-east of the leg behind it (degrees), so
// that the leg in front of it has a course to show.
constexpr double kDiscontinuityOffsetDeg = 0.0001;
// Path type 5: the leg is flown from its path start position.
constexpr int32_t kPathTypeFromStart = 5;
// Speeds below this are Mach numbers.
constexpr float kMachSpeedLimit = 100.0f;
// The four-digit altitude form ends here (feet); above it the form has five.
constexpr int32_t kFourDigitAltitudeLimit = 9990;
// Both constraint states unset, read as the dword at offset 60.
constexpr uint32_t kNoConstraints = 0x11111111u;

const char* const kNoSpeedText = "- - -";
const char* const kNoAltitudeText = "- - - - -";
const char* const kEmptyConstraintText = "- - -/- - - - -";

// Writes the parts one after the other into the page's buffer, cut to it.
void JoinTexts(char* buffer, std::initializer_list<const char*> parts) {
    size_t n = 0;
    for (const char* part : parts) {
        for (; *part != '\0' && n + 1 < static_cast<size_t>(kConstraintTextBuffer); ++part) buffer[n++] = *part;
    }
    buffer[n] = '\0';
}

uint32_t ConstraintStates(const RouteLeg* leg) {
    return static_cast<uint16_t>(leg->altitudeState) | static_cast<uint32_t>(static_cast<uint16_t>(leg->speedState)) << 16;
}

// The speed as the pages show it: "250", or ".780" for a Mach number.
void FormatSpeed(char* out, size_t size, float speed) {
    if (speed < kMachSpeedLimit) std::snprintf(out, size, ".%3.0f", static_cast<double>(speed) * 1000.0);
    else std::snprintf(out, size, "%3.0f", static_cast<double>(speed));
}

// The speed part of an unset speed constraint: the prediction, or none.
void FormatPredictedSpeed(char* out, size_t size, float speed) {
    if (speed == 0.0f) std::snprintf(out, size, "%s", kNoSpeedText);
    else FormatSpeed(out, size, speed);
}

const char* AltitudeSuffix(int16_t altitudeType) {
    switch (altitudeType) {
        case ALTITUDE_AT: return "";
        case ALTITUDE_AT_OR_ABOVE: return "A";
        default: return "B";
    }
}

// "FL350" at or above the transition altitude, "9990" up to 9990 ft, "09991" and
// "12000" above.
void FormatAltitude(char* out, size_t size, int32_t altitudeFt, int32_t transitionAltitudeFt, const char* suffix) {
    if (altitudeFt >= transitionAltitudeFt) std::snprintf(out, size, "FL%03d%s", altitudeFt / 100, suffix);
    else if (altitudeFt <= kFourDigitAltitudeLimit) std::snprintf(out, size, "%04d%s", altitudeFt, suffix);
    else std::snprintf(out, size, "%05d%s", altitudeFt, suffix);
}

void FormatPredictedAltitude(char* out, size_t size, const RouteLeg* leg, int32_t transitionAltitudeFt) {
    if (leg->altitude == 0) std::snprintf(out, size, "%s", kNoAltitudeText);
    else FormatAltitude(out, size, leg->altitude, transitionAltitudeFt, AltitudeSuffix(leg->altitudeType));
}

void FormatWindow(const RouteLeg* leg, char* buffer, int32_t transitionAltitudeFt) {
    char speed[kConstraintTextBuffer];
    char upper[kConstraintTextBuffer];
    char lower[kConstraintTextBuffer];
    FormatAltitude(upper, sizeof(upper), leg->altitude, transitionAltitudeFt, "B");
    FormatAltitude(lower, sizeof(lower), leg->altitude2, transitionAltitudeFt, "A");
    if (leg->speedState == kNoConstraint) {
        // A window wholly in flight levels leaves no room for a predicted speed.
        if (leg->altitude >= transitionAltitudeFt && leg->altitude2 >= transitionAltitudeFt) {
            std::snprintf(speed, sizeof(speed), "%s", kNoSpeedText);
        } else {
            FormatPredictedSpeed(speed, sizeof(speed), leg->speed);
        }
    } else if (leg->speedState == kConstraintSet) {
        FormatSpeed(speed, sizeof(speed), leg->speed);
    } else {
        return;
    }
    JoinTexts(buffer, {speed, "/", upper, lower});
}

RouteLeg* LegAt(const FmcRoute* route, int32_t index) { return FindLeg(route->legs, static_cast<int16_t>(index)); }

// The courses and distances already computed, by the bits of their four inputs:
// the FMS cycle recomputes both routes ten times a second, and a leg whose ends
// did not move since then costs a look-up instead of the trigonometry. Entries are
// only ever the function's own results, so a hit is exactly what it would give.
struct DistanceCourse {
    float distanceNm;
    float courseRad;
};
KeptResults<4, DistanceCourse, 2048> keptCourses = {};

void KeptDistanceAndCourse(double lat1, double lon1, double lat2, double lon2, float* distanceNm, float* courseRad) {
    const double arguments[4] = {lat1, lon1, lat2, lon2};
    bool hit = false;
    KeptEntry<4, DistanceCourse>& entry = FindKeptResult(keptCourses, arguments, &hit);
    if (!hit) {
        DistanceCourse result = {};
        DistanceAndCourse(lat1, lon1, lat2, lon2, &result.distanceNm, &result.courseRad);
        KeepResult(entry, arguments, result);
    }
    *distanceNm = entry.result.distanceNm;
    *courseRad = entry.result.courseRad;
}

void ComputeCoursesPass(FmcRoute* route, bool moveDiscontinuities) {
    for (RouteLeg* leg = FirstLeg(route); leg != nullptr && leg->next != nullptr; leg = leg->next) {
        const RouteLeg* next = leg->next;
        if (moveDiscontinuities && leg->isDiscontinuity != 0) {
            leg->latitude = next->latitude + kDiscontinuityOffsetDeg;
            leg->longitude = next->longitude + kDiscontinuityOffsetDeg;
        }
        const bool fromPathStart = leg->pathType == kPathTypeFromStart;
        KeptDistanceAndCourse(fromPathStart ? leg->pathStartLatitude : leg->latitude,
                              fromPathStart ? leg->pathStartLongitude : leg->longitude, next->latitude, next->longitude,
                              &leg->distance, &leg->course);
    }
}

}  // namespace

void ComputeLegCourses(FmcRoute* route) {
    if (route == nullptr || route->legCount <= 1 || route->legs == nullptr) return;
    ComputeCoursesPass(route, true);
    // Again, so that the legs in front of a moved discontinuity use its new place.
    ComputeCoursesPass(route, false);
    if (route->lateralOffset != 0) RouteChangedFlag = 1;
}

void FormatLegConstraint(const RouteLeg* leg, char* buffer, int32_t transitionAltitudeFt) {
    if (leg == nullptr || buffer == nullptr) return;
    char speed[kConstraintTextBuffer];
    char altitude[kConstraintTextBuffer];
    if (ConstraintStates(leg) == kNoConstraints) {
        FormatPredictedSpeed(speed, sizeof(speed), leg->speed);
        FormatPredictedAltitude(altitude, sizeof(altitude), leg, transitionAltitudeFt);
        JoinTexts(buffer, {speed, "/", altitude});
        return;
    }
    if (leg->altitudeType == ALTITUDE_WINDOW && leg->altitudeState == kConstraintSet) {
        FormatWindow(leg, buffer, transitionAltitudeFt);
        return;
    }
    if (leg->speedState == kNoConstraint && leg->altitudeState == kConstraintSet) {
        FormatPredictedSpeed(speed, sizeof(speed), leg->speed);
        FormatAltitude(altitude, sizeof(altitude), leg->altitude, transitionAltitudeFt, AltitudeSuffix(leg->altitudeType));
    } else if (leg->speedState == kConstraintSet && leg->altitudeState == kConstraintSet) {
        FormatSpeed(speed, sizeof(speed), leg->speed);
        FormatAltitude(altitude, sizeof(altitude), leg->altitude, transitionAltitudeFt, AltitudeSuffix(leg->altitudeType));
    } else if (leg->speedState == kConstraintSet && leg->altitudeState == kNoConstraint) {
        FormatSpeed(speed, sizeof(speed), leg->speed);
        FormatPredictedAltitude(altitude, sizeof(altitude), leg, transitionAltitudeFt);
    } else {
        return;
    }
    JoinTexts(buffer, {speed, "/", altitude});
}

int32_t LegConstraintIsEntered(const RouteLeg* leg, const char* text) {
    if (leg == nullptr || text == nullptr) return kSizeLarge;
    if (ConstraintStates(leg) == kNoConstraints) {
        return std::strcmp(text, kEmptyConstraintText) == 0 ? kSizeLarge : kSizeSmall;
    }
    const char* slash = std::strchr(text, '/');
    if (ConstraintStates(leg) == 0 || slash == nullptr) return kSizeLarge;
    const int32_t n = static_cast<int32_t>(slash - text);
    // The predicted part is small: the altitude behind the slash, or the speed in
    // front of it, which is small whenever an altitude constraint is set.
    if (leg->altitudeState == kNoConstraint) return kSizeLargeFirst + 1 + n;
    return kSizeSmallFirst + 1 + n;
}

void ClearUnsetConstraints(FmcRoute* route) {
    for (RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        if (leg->altitudeState == kNoConstraint) leg->altitude = 0;
        if (leg->speedState == kNoConstraint) leg->speed = 0.0f;
    }
}

RouteLeg* InsertRunwayExtension(FmcRoute* route, double latitude, double longitude) {
    if (route == nullptr) return nullptr;
    int32_t i = FirstLegIndexOfKind(route, LEG_RUNWAY);
    if (i < 1) return nullptr;
    char ident[sizeof(RouteLeg::ident)];
    std::snprintf(ident, sizeof(ident), "RX%-3.3s", route->arrivalRunwayRecord.runway);
    if (i == 1) {
        RouteLeg* extension = InsertLegAfter(route, latitude, longitude, 0.0f, ident, 1);
        if (extension != nullptr) {
            extension->kind = LEG_RUNWAY_EXTENSION;
            extension->isActiveStart = 1;
        }
        return nullptr;
    }
    const RouteLeg* before = LegAt(route, i - 1);
    if (before != nullptr && before->isDiscontinuity != 0) --i;
    RouteLeg* discontinuity = InsertLegAfter(route, latitude, longitude, 0.0f, "DISCO", i);
    if (discontinuity != nullptr) discontinuity->isDiscontinuity = 1;
    RouteLeg* extension = InsertLegAfter(route, latitude, longitude, 0.0f, ident, i + 1);
    if (extension != nullptr) extension->kind = LEG_RUNWAY_EXTENSION;
    return extension;
}

void RemoveDoubleDiscontinuities(FmcRoute* route) {
    if (route == nullptr) return;
    RouteLeg* leg = FirstLeg(route);
    while (leg != nullptr && leg->next != nullptr) {
        if (leg->isDiscontinuity != 0 && leg->next->isDiscontinuity != 0) {
            DeleteLegByIndex(route, leg->index);
            // The walk starts again at the route's second leg.
            leg = LegAt(route, 2);
        } else {
            leg = leg->next;
        }
    }
}

void RemoveStarRunwayTransitionLegs(FmcRoute* route) {
    if (route == nullptr) return;
    for (RouteLeg* leg = FirstLeg(route); leg != nullptr;) {
        RouteLeg* next = leg->next;
        if (leg->kind == LEG_STAR_RUNWAY_TRANSITION && leg->isDiscontinuity == 0) DeleteLeg(route, leg->index);
        leg = next;
    }
    const RouteLeg* first = LegAt(route, 1);
    if (first != nullptr && first->isDiscontinuity != 0) DeleteLeg(route, 1);
    const RouteLeg* last = LastLeg(route);
    if (last != nullptr && last->isDiscontinuity != 0) DeleteLeg(route, last->index);
    RemoveDoubleDiscontinuities(route);
    if (route->legCount == 0) route->legs = nullptr;
}

int32_t JoinRoutesAtSameWaypoint(FmcRoute* a, FmcRoute* b) {
    if (a == nullptr || b == nullptr || a == b) return 0;
    RouteLeg* first = FirstLeg(b);
    RouteLeg* end = FindLeg(a->legs, static_cast<int16_t>(a->legCount));
    if (first == nullptr || end == nullptr || end->hasHold != 0 || end->isDiscontinuity != 0) return 0;
    if (!SameWaypoint(end, first)) return 0;
    DeleteLegByIndex(a, a->legCount);
    if (a->legCount == 0) {
        a->legs = b->legs;
        a->legCount = b->legCount;
    } else {
        RouteLeg* last = LastLeg(a);
        last->next = first;
        first->prev = last;
        int16_t index = 0;
        for (RouteLeg* leg = FirstLeg(a); leg != nullptr; leg = leg->next) leg->index = ++index;
        a->legCount = index;
        std::memcpy(&a->arrivalRunwayRecord, &b->arrivalRunwayRecord, sizeof(a->arrivalRunwayRecord));
    }
    b->legs = nullptr;
    b->legCount = 0;
    return 1;
}
