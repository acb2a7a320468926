/*
 * Picks the speed for an altitude in climb or descent, the next step climb altitude, the next
 * climb constraint that is met, and the airports nearest the aircraft. The speed and step
 * functions work from the performance record in the shared navState and return 0 when it is
 * missing. The constraint walk writes a speed limit into that record, and the climb schedule reads
 * it back, so the result of one affects the other. The airport search instead works on the records
 * handed to it and relies on the airport tables being sorted by latitude.
 */
#include "fmc/nav/speed_schedules.h"

#include <cmath>
#include <cstring>

#include "fmc/nav/atmosphere.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/nav_tokens.h"
#include "fmc/nav/performance_model.h"
#include "fmc/nav/weight_tables.h"

// No speed limit: the climb takes its CAS or Mach.
static constexpr double kUnlimitedSpeedKt = 400.0;
// After takeoff: V2 + 15 (170 when no V2 is entered) up to the acceleration
// height, then a 1500 ft ramp to the first climb speed limit (230 without one).
static constexpr int32_t kSmallestV2Kt = 101;
static constexpr double kNoV2ClimbKt = 170.0;
static constexpr double kV2Increment = 15.0;
static constexpr double kAccelerationRampFt = 1500.0;
static constexpr double kNoLimitClimbKt = 230.0;

// Returns a CAS in knots or, above the crossover, a Mach number; callers tell them apart by size,
// a value below 1 being a Mach. A null runway, or one of zero length, skips the takeoff speeds.
double ClimbSpeedSchedule(double altFt, const RunwayRecord* originRunway) {
    const PerformanceRecord* p = navState.performance;
    if (p == nullptr) return 0.0;
    bool restriction = p->climbRestrictionAltitude != 0 && p->climbRestrictionSpeed != 0;
    bool transition = p->climbTransitionAltitude != 0 && p->climbTransitionSpeed != 0;
    double s = kUnlimitedSpeedKt;
    if (originRunway != nullptr && originRunway->runwayLength != 0) {
        double accelerationFt = static_cast<double>(originRunway->elevation) + p->accelerationHeight;
        double from = p->selectedV2 < kSmallestV2Kt ? kNoV2ClimbKt : p->selectedV2 + kV2Increment;
        double to = restriction ? p->climbRestrictionSpeed : (transition ? p->climbTransitionSpeed : kNoLimitClimbKt);
        if (altFt < accelerationFt) {
            s = from;
        } else if (altFt <= accelerationFt + kAccelerationRampFt) {
            // With elevation 500 ft, acceleration height 1000 ft, V2 145 and a 250 kt limit, the
            // ramp runs from 160 kt at 1500 ft to 250 kt at 3000 ft, giving 205 kt at 2250 ft.
            s = from + (to - from) * (altFt - accelerationFt) / kAccelerationRampFt;
        }
    }
    // The restriction is tested before the transition, so it wins where both apply. Either one
    // only lowers s, which keeps a slower takeoff speed.
    if (p->climbRestrictionSpeed != 0 && altFt < p->climbRestrictionAltitude) {
        if (p->climbRestrictionSpeed < s) s = p->climbRestrictionSpeed;
    } else if (p->climbTransitionSpeed != 0 && altFt < p->climbTransitionAltitude) {
        if (p->climbTransitionSpeed < s) s = p->climbTransitionSpeed;
    } else {
        // Above the limits: the climb CAS until its Mach reaches the climb Mach.
        s = p->climbSpeed;
        if (p->climbMach <= MachFromCas(p->climbSpeed, PressureRatio(altFt))) s = p->climbMach;
    }
    // The constraint is in knots, so it can lower a CAS, while a Mach number is already smaller
    // and stays as it is.
    if (p->climbConstraintSpeedFlag != 0 && p->climbConstraintSpeed < s) s = p->climbConstraintSpeed;
    return s;
}

// Limits apply up to and including their altitude here, whereas the climb schedule drops them on
// reaching it.
double DescentSpeedSchedule(double altFt) {
    const PerformanceRecord* p = navState.performance;
    if (p == nullptr) return 0.0;
    double s;
    if (p->descentRestrictionSpeed != 0 && altFt <= p->descentRestrictionAltitude) {
        s = p->descentRestrictionSpeed;
    } else if (p->descentTransitionSpeed != 0 && altFt <= p->descentTransitionAltitude) {
        s = p->descentTransitionSpeed;
    } else {
        s = p->descentSpeed;
        if (p->descentMach <= MachFromCas(p->descentSpeed, PressureRatio(altFt))) s = p->descentMach;
    }
    if (p->descentConstraintSpeedFlag != 0 && p->descentConstraintSpeed < s) s = p->descentConstraintSpeed;
    return s;
}

// Step size 1 is the ICAO step (kIcaoStepFt); no step climb beyond 43000 ft.
static constexpr int32_t kHighestStepFt = 43000;

int32_t StepClimbAltitude(float grossWeightLb, float tripDistanceNm) {
    const PerformanceRecord* p = navState.performance;
    if (p == nullptr) return 0;
    int32_t cruise = p->cruiseAltitude;
    int32_t step = p->stepSize == 1 ? kIcaoStepFt : p->stepSize;
    // No step, or a step that would never climb.
    if (step <= 0) return cruise;
    float optimum = 0.0f, maximum = 0.0f;
    LookupWeightAltitudeTable(grossWeightLb, tripDistanceNm, &optimum, &maximum,
                              static_cast<int32_t>(ReadNavToken(TOKEN_ON_GROUND)));
    // The table gives the optimum in hundreds of feet: 345 becomes 34500 ft.
    int32_t target = static_cast<int32_t>(optimum * 100.0f);
    if (target > kHighestStepFt) target = kHighestStepFt;
    // 64 bits keep the rounding sum below from overflowing with a very large step size.
    int64_t a = cruise;
    if (a < target) {
        // From a cruise of 31000 with 2000 ft steps, a target of 33500 first gives 35000; that is
        // 1500 ft too high, more than half a step, so the result falls back to 33000. A target of
        // 34000 is an exact tie and stays at 35000.
        a += (target - a + step - 1) / step * step;   // the first step at or above the optimum
        if (a - target > step / 2) a -= step;
    }
    return a > cruise ? static_cast<int32_t>(a) : cruise;
}

// No speed limit recorded for the next climb constraint.
static constexpr int32_t kNoConstraintSpeedKt = 400;
// Beyond the distance limit the walk still covers the route up to this far
// short of its total distance.
static constexpr float kTotalDistanceMarginNm = 150.0f;
static constexpr size_t kRememberedIdentLength = 5;

// Walks the legs from the given one and returns the first whose altitude constraint is predicted
// to be met, or that ends at an altitude, unless its type is at-or-above. Unmet constraints do not
// stop the walk. Null means that no such leg was found or that there is no performance record.
RouteLeg* UnableNextAltitudeCheck(RouteLeg* leg, const FmcRoute* route, float distanceToLegNm, int32_t altFt,
                                  double distanceLimitNm, float totalDistanceNm, int32_t showMessage) {
    PerformanceRecord* p = navState.performance;
    if (p == nullptr) return nullptr;
    // Cleared on each call so that a speed limit from an earlier walk does not linger in
    // ClimbSpeedSchedule.
    p->climbConstraintSpeedFlag = 0;
    p->climbConstraintSpeed = kNoConstraintSpeedKt;
    double d = distanceToLegNm;
    // Only the next constraint the climb cannot meet is told: a second one further
    // on would take turns with it in the remembered identifier and repeat the
    // message every cycle.
    bool unableSeen = false;
    for (int n = 0; leg != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
        // With a limit of 100 nm and a total of 400 nm the walk goes on while d is below 250; with
        // a total of 200 nm the 100 nm limit decides.
        if (!(d < distanceLimitNm || d < totalDistanceNm - kTotalDistanceMarginNm)) break;
        if (leg->altitudeState != kNoConstraint) {
            if (leg->speedState != kNoConstraint) {
                p->climbConstraintSpeedFlag = 1;
                p->climbConstraintSpeed = static_cast<int32_t>(std::trunc(leg->speed));
            }
            double predictedFt = altFt, hours = 0.0, fuel = 0.0;
            ClimbByDistance(p->grossWeight, altFt, d, &predictedFt, &hours, &fuel, navState.cockpit, leg, route);
            if (predictedFt >= leg->altitude || leg->pathType == kTerminationAltitude) {
                if (leg->altitudeType != ALTITUDE_AT_OR_ABOVE) return leg;
            } else if (showMessage == 1 && !unableSeen &&
                       (leg->altitudeType == ALTITUDE_AT || leg->altitudeType == ALTITUDE_AT_OR_ABOVE)) {
                unableSeen = true;
                if (std::strncmp(leg->ident, navState.unableAltitudeIdent, kRememberedIdentLength) != 0) {
                    if (navState.showMessage != nullptr) navState.showMessage(kMessageUnableNextAltitude);
                    std::memset(navState.unableAltitudeIdent, 0, sizeof(navState.unableAltitudeIdent));
                    std::memcpy(navState.unableAltitudeIdent, leg->ident, kRememberedIdentLength);
                }
            }
        }
        // Added only after the check, so distanceToLegNm must already be the distance to use for
        // the first leg.
        d += leg->distance;
    }
    return nullptr;
}

int32_t CompareWithin3(const float* a, const float* b) {
    if (*b - *a > 3.0f) return -1;
    if (*a - *b > 3.0f) return 1;
    return 0;
}

// Airports are looked at within 20 degrees of latitude and 40 of longitude of the
// present position, and listed up to 5000 nm away.
static constexpr float kLatitudeWindowDeg = 20.0f;
static constexpr float kLongitudeWindowDeg = 40.0f;
static constexpr float kFarthestAirportNm = 5000.0f;

// The result points into the route itself, so it is valid only as long as the table's route is.
static const char* FlownDestination(const FmcDataTable* table) {
    const FmcStateRecord* state = table->fmcState;
    const FmcRoute* route = nullptr;
    switch (state->routeState) {
    case ROUTE_STATE_RTE1_ACTIVE:
    case ROUTE_STATE_RTE1_MODIFIED:
        route = table->route1;
        break;
    case ROUTE_STATE_RTE2_ACTIVE:
    case ROUTE_STATE_RTE2_MODIFIED:
        route = table->route2;
        break;
    default:
        break;
    }
    return route != nullptr && route->destination[0] != '\0' ? route->destination : nullptr;
}

// Keeps the list sorted nearest first, with equal distances in order of arrival. A distance of 0
// marks a free slot; when the list is full, the farthest entry drops off the end.
static void InsertByDistance(NearestAirport* list, const char* ident, float lat, float lon, float courseRad,
                             float distanceNm) {
    int slot = 0;
    while (slot < kNearestAirports && list[slot].distanceNm != 0.0f && list[slot].distanceNm <= distanceNm) ++slot;
    if (slot == kNearestAirports) return;
    for (int k = kNearestAirports - 1; k > slot; --k) list[k] = list[k - 1];
    NearestAirport& entry = list[slot];
    entry = NearestAirport{};
    std::memcpy(entry.ident, ident, sizeof(entry.ident));
    entry.latitudeDeg = lat;
    entry.longitudeDeg = lon;
    entry.trueCourseRad = courseRad;
    entry.distanceNm = distanceNm;
}

void UpdateNearbyAirports(CockpitStateRecord* record, const FmcDataTable* table) {
    if (record == nullptr || table == nullptr || table->fmcState == nullptr) return;
    int32_t count = record->airportCount;
    const float* latitudes = record->airportLatitudes;
    const float* longitudes = record->airportLongitudes;
    const char* idents = record->airportIdents;
    if (count <= 0 || latitudes == nullptr || longitudes == nullptr || idents == nullptr) return;
    const char* destination = FlownDestination(table);
    // Cleared only once the inputs have passed: bad input leaves the old list, while a search that
    // finds nothing leaves an empty one.
    for (NearestAirport& entry : record->nearestAirports) entry = NearestAirport{};

    double presentLat = table->fmcState->fmcLatitude, presentLon = table->fmcState->fmcLongitude;
    float key = static_cast<float>(presentLat);
    int found = -1;
    // Binary search for any airport within 3 degrees of the present latitude, not the closest one.
    // It needs latitudes in ascending order.
    for (int low = 0, high = count - 1; low <= high;) {
        int middle = low + (high - low) / 2;
        int32_t order = CompareWithin3(&key, &latitudes[middle]);
        if (order == 0) {
            found = middle;
            break;
        }
        if (order < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    if (found < 0) return;

    // From the hit, back up to the southern edge of the window, then scan north until the first
    // airport outside it. At latitude 47 this covers 27 to 67 degrees.
    int k = found;
    while (k > 0 && std::fabs(latitudes[k - 1] - key) <= kLatitudeWindowDeg) --k;
    for (; k < count && std::fabs(latitudes[k] - key) <= kLatitudeWindowDeg; ++k) {
        if (std::fabs(longitudes[k] - presentLon) > kLongitudeWindowDeg) continue;
        // Identifiers are packed five characters per airport, in the same order as the
        // coordinates.
        const char* ident = idents + 5 * k;
        if (destination != nullptr && std::strncmp(ident, destination, kAirportIdentLength) == 0) continue;
        float distance = 0.0f, course = 0.0f;
        DistanceAndCourse(presentLat, presentLon, latitudes[k], longitudes[k], &distance, &course);
        if (distance > kFarthestAirportNm) continue;
        InsertByDistance(record->nearestAirports, ident, latitudes[k], longitudes[k], course, distance);
    }
}
