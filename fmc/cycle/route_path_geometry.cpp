// The FIX INFO crossings walk the route's segments in order (from the route start
// point to leg 1, then from each leg to the next, skipping those that touch a
// discontinuity) and keep the first crossing along the route; the procedure legs
// are placed in route order, each from the fix before it.
#include "fmc/cycle/route_path_geometry.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/lateral_guidance.h"
#include "fmc/nav/magnetic_model.h"
#include "fmc/nav/nav_records.h"
#include "fmc/nav/performance_model.h"
#include "fmc/nav/sphere_geometry.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/units.h"

namespace {

// The perpendicular from the fix is this long: an abeam point farther away is none.
constexpr double kAbeamReachNm = 75.0;
// A radial is followed this far from the fix.
constexpr double kRadialReachNm = 400.0;
constexpr double kDegToRad = 3.14159265359 / 180.0;
constexpr float kRadToDegFloat = 57.29578f;

bool IsUnset(double position) { return position == kNoPosition; }

void ResetLine(FixInfoLine& line) {
    line.eta = kNoEta;
    line.altitude = kNoCrossingAltitude;
    line.crossingLatitude = kNoCrossing;
    line.crossingLongitude = kNoCrossing;
}

// One piece of the route walk: from a point to a leg's fix, with what the
// prediction at its start is.
struct Segment {
    double lat0, lon0;
    const RouteLeg* end;
    float time0;
    int32_t altitude0;
    float lengthNm;
    bool predicted;   // the start's predicted time is known
};

// The crossing of two arcs in degrees. The vector form takes radians with west
// longitudes positive; east-positive radians only mirror the picture, which
// leaves the crossing where it is.
bool ArcsCross(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3, double lat4,
               double lon4, double* lat, double* lon) {
    double la = 0.0, lo = 0.0;
    if (GreatCircleIntersection(lat1 * kDegToRad, lon1 * kDegToRad, lat2 * kDegToRad, lon2 * kDegToRad,
                                lat3 * kDegToRad, lon3 * kDegToRad, lat4 * kDegToRad, lon4 * kDegToRad, &la,
                                &lo) != 1) {
        return false;
    }
    *lat = la / kDegToRad;
    *lon = lo / kDegToRad;
    return true;
}

// The segments of the route in order: the first from the route start point
// (when it is set) to leg 1, then leg n to leg n + 1; a segment at a discontinuity
// is skipped. Calls visit(segment) until it answers true.
template <class Visit>
void WalkSegments(const FmcRoute* route, const FmcStateRecord* state, Visit visit) {
    const RouteLeg* first = FindLeg(route->legs, 1);
    if (first == nullptr) return;
    if (first->isDiscontinuity == 0 && !IsUnset(route->startLatitude) && !IsUnset(route->startLongitude)) {
        Segment s{route->startLatitude, route->startLongitude, first, static_cast<float>(state->timeHours),
                  state->roundedToken4a, state->firstLegDistanceNm, first->predictedEta != 0.0f};
        if (visit(s)) return;
    }
    int32_t n = 0;
    for (const RouteLeg* leg = first; leg->next != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
        const RouteLeg* next = leg->next;
        if (leg->isDiscontinuity != 0 || next->isDiscontinuity != 0) continue;
        Segment s{leg->latitude, leg->longitude, next, leg->predictedEta, leg->altitude, leg->distance,
                  leg->predictedEta != 0.0f};
        if (visit(s)) return;
    }
}

// The crossing into the line, with the time and altitude there once a flight
// phase is set and the segment's start has a prediction.
void StoreCrossing(FixInfoLine& line, const Segment& s, double lat, double lon, const FmcStateRecord* state) {
    line.crossingLatitude = static_cast<float>(lat);
    line.crossingLongitude = static_cast<float>(lon);
    if (state->flightPhase > FLIGHT_PHASE_NONE && s.predicted) {
        const float along = static_cast<float>(GreatCircleDistance(s.lat0, s.lon0, lat, lon));
        InterpolatePrediction(s.time0, s.altitude0, s.end->predictedEta, s.end->altitude, along, s.lengthNm,
                              &line.eta, &line.altitude);
    }
}

const FmcRoute* RouteOfFixState(const FmcRoute* rte1, const FmcRoute* rte2, const FmcRoute* preModification,
                                const FmcStateRecord* state) {
    switch (state->routeState) {
        case ROUTE_STATE_NONE: return nullptr;
        case ROUTE_STATE_RTE1_ACTIVE: return rte1;
        case ROUTE_STATE_RTE2_ACTIVE: return rte2;
        default: return preModification;
    }
}

}  // namespace

void InterpolatePrediction(float time0, int32_t altitude0, float time1, int32_t altitude1, float along,
                           float length, float* time, float* altitude) {
    if (!(length > 0.0f) || along >= length) {
        *time = time1;
        *altitude = static_cast<float>(altitude1);
        return;
    }
    *time = time0 + (time1 - time0) / length * along;
    *altitude = static_cast<float>(altitude0) +
                static_cast<float>(altitude1 - altitude0) / length * along;
}

void ComputeAbeamPoint(const FmcRoute* route, FixInfoRecord* fix, const FmcStateRecord* state) {
    if (route == nullptr || fix == nullptr || state == nullptr) return;
    const double fixLat = fix->fixLeg.latitude;
    const double fixLon = fix->fixLeg.longitude;
    WalkSegments(route, state, [&](const Segment& s) {
        float distance = 0.0f, course = 0.0f;
        DistanceAndCourse(s.lat0, s.lon0, s.end->latitude, s.end->longitude, &distance, &course);
        const float c = course * kRadToDegFloat;
        DistanceAndCourse(s.lat0, s.lon0, fixLat, fixLon, &distance, &course);
        const float b = course * kRadToDegFloat;
        const double r = WrapDegreesOnce(static_cast<double>(c) - b);
        // Left of the course the perpendicular from the fix runs right, and the
        // other way; a fix straight behind the start counts as on the right.
        const double p = WrapDegreesOnce(r < 180.0 ? c + 90.0 : c - 90.0);
        double pLat = fixLat, pLon = fixLon;
        PointFromBearingDistance(fixLat, fixLon, kAbeamReachNm, p, &pLat, &pLon);
        double lat = 0.0, lon = 0.0;
        if (!ArcsCross(s.lat0, s.lon0, s.end->latitude, s.end->longitude, fixLat, fixLon, pLat, pLon, &lat, &lon)) {
            return false;
        }
        StoreCrossing(fix->abeam, s, lat, lon, state);
        return true;
    });
}

void ComputeFixCrossing(FixInfoRecord* fix, const FmcRoute* rte1, const FmcRoute* rte2,
                        const FmcRoute* preModification, const FmcStateRecord* state) {
    if (fix == nullptr || state == nullptr) return;
    for (FixInfoLine& line : fix->lines) ResetLine(line);
    const FmcRoute* route = RouteOfFixState(rte1, rte2, preModification, state);
    if (route == nullptr) return;
    ResetLine(fix->abeam);
    if (fix->abeam.kind == FIX_INFO_ABEAM_ON) ComputeAbeamPoint(route, fix, state);

    bool done[kFixInfoLines];
    bool open = false;
    for (int i = 0; i < kFixInfoLines; ++i) {
        const int32_t kind = fix->lines[i].kind;
        done[i] = kind == FIX_INFO_EMPTY || kind == FIX_INFO_RADIAL_DISTANCE;
        open = open || !done[i];
    }
    if (route->legCount < 2 || !open) return;

    const double fixLat = fix->fixLeg.latitude;
    const double fixLon = fix->fixLeg.longitude;
    const double variationDeg = StandardMagneticVariationDeg(fixLat, fixLon);
    WalkSegments(route, state, [&](const Segment& s) {
        bool allDone = true;
        for (int i = 0; i < kFixInfoLines; ++i) {
            FixInfoLine& line = fix->lines[i];
            if (done[i] || line.crossingLatitude != kNoCrossing) continue;
            double lat = 0.0, lon = 0.0;
            bool crossed = false;
            if (line.kind == FIX_INFO_RADIAL) {
                const double trueRadial = WrapDegreesOnce(line.radial + variationDeg);
                double pLat = fixLat, pLon = fixLon;
                PointFromBearingDistance(fixLat, fixLon, kRadialReachNm, trueRadial, &pLat, &pLon);
                crossed = ArcsCross(s.lat0, s.lon0, s.end->latitude, s.end->longitude, fixLat, fixLon, pLat, pLon,
                                    &lat, &lon);
            } else if (line.kind == FIX_INFO_DISTANCE) {
                crossed = LegCircleCrossing(s.lat0, s.lon0, s.end->latitude, s.end->longitude, fixLat, fixLon,
                                            line.distance, &lat, &lon) == 1;
            }
            if (crossed) {
                StoreCrossing(line, s, lat, lon, state);
                done[i] = true;
            }
            allDone = allDone && done[i];
        }
        return allDone;
    });
}

namespace {

// The procedure legs placed here, by their sub-kind (RouteLeg.pathType).
enum ProcedurePath : int32_t {
    PATH_TO_DME_DISTANCE = 1,
    PATH_TO_RADIAL_FLY_OVER = 2,
    PATH_TO_RADIAL = 3,
    PATH_TO_ALTITUDE = 4,
    PATH_VECTORS = 5,
};
constexpr int32_t kFlyOverBit = 0x1;
// A DME distance is sought this far along the course.
constexpr double kDmeCourseReachNm = 150.0;
// Within this of the leg's course at leg 1 the radial is intercepted from where
// the aircraft is.
constexpr double kOnCourseDeg = 30.0;
// The turn anticipation's bank (about 25 degrees) and its least speeds.
constexpr double kAnticipationBankRad = 0.43625;
constexpr double kFirstLegTurnSpeedKt = 200.0;
constexpr double kLaterLegTurnSpeedKt = 170.0;
constexpr double kHalfDegreeToRad = 0.017453292522222223;
// A climb leg to an altitude the aircraft is at or above: a short piece.
constexpr double kLevelClimbNm = 0.2;
constexpr double kVectorsNm = 2.0;
// The zero-fuel weight when the aircraft data holds no empty weight, 1000 lb.
constexpr double kDefaultZeroFuelKlb = 244.5;

bool IsProcedureLeg(const RouteLeg* leg) {
    return leg->kind == LEG_STAR || leg->kind == LEG_SID || leg->kind == LEG_APPROACH ||
           leg->kind == LEG_SID_RUNWAY_TRANSITION;
}

double TrueCourseAt(double magneticDeg, double lat, double lon) {
    return WrapDegreesOnce(magneticDeg + StandardMagneticVariationDeg(lat, lon));
}

struct Place {
    double lat, lon;
};

bool IsSet(const Place& p) { return !IsUnset(p.lat) && !IsUnset(p.lon); }

// The present position, or the origin airport when the FMC has none.
Place PresentPosition(const FmcRoute* route, const FmcStateRecord* state) {
    if (!IsUnset(state->fmcLatitude) && !IsUnset(state->fmcLongitude)) return {state->fmcLatitude, state->fmcLongitude};
    return {route->originLatitude, route->originLongitude};
}

// Moves the start of a leg flown after a fly-over turn to where the turn ends.
void AnticipateTurn(Place* s, double previousCourseDeg, double speedKt, const RouteLeg* leg) {
    const double theta = SignedCourseChange(previousCourseDeg, leg->fixedCourse, LegTurnDirection(leg));
    const double extra = std::fabs(theta) > 180.0 ? 180.0 : 0.0;
    const double radiusNm = speedKt * speedKt / (std::tan(kAnticipationBankRad) * 11.23) / kFeetPerNmRounded;
    const double distanceNm = std::fabs(std::tan(theta / 2.0 * kHalfDegreeToRad) * radiusNm);
    const double course = TrueCourseAt(previousCourseDeg + extra, s->lat, s->lon);
    PointFromCourseDistance(s->lat, s->lon, distanceNm, course, &s->lat, &s->lon);
}

void PlaceAtDmeDistance(RouteLeg* leg, const Place& s) {
    const double course = TrueCourseAt(leg->fixedCourse, leg->pathStartLatitude, leg->pathStartLongitude);
    double pLat = s.lat, pLon = s.lon;
    PointFromCourseDistance(s.lat, s.lon, kDmeCourseReachNm, course, &pLat, &pLon);
    double aLat = 0.0, aLon = 0.0, bLat = 0.0, bLon = 0.0;
    if (GreatCircleCircleCrossings(s.lat, s.lon, pLat, pLon, leg->pathStartLatitude, leg->pathStartLongitude,
                                   leg->pathValue, &aLat, &aLon, &bLat, &bLon) == 1) {
        leg->latitude = aLat;
        leg->longitude = aLon;
    }
}

void PlaceAtRadial(FmcRoute* route, RouteLeg* leg, const RouteLeg* previous, const FmcStateRecord* state,
                   float headingDeg) {
    Place s = PresentPosition(route, state);
    if (previous == nullptr) {
        const Place present = s;
        const double headingMagnetic = headingDeg - StandardMagneticVariationDeg(present.lat, present.lon);
        if (state->onGround == 0 && IsSet(present) &&
            std::fabs(SignedCourseChange(headingMagnetic, leg->fixedCourse, 0)) < kOnCourseDeg) {
            route->startLatitude = route->fromLatitude = present.lat;
            route->startLongitude = route->fromLongitude = present.lon;
            if (route->fromLeg.ident[0] != '\0') std::memset(&route->fromLeg, 0, sizeof(route->fromLeg));
        }
        const RouteLeg& passed = route->fromLeg;
        if (passed.ident[0] != '\0' && (passed.pathFlags & kFlyOverBit) != 0) {
            s = {passed.latitude, passed.longitude};
            AnticipateTurn(&s, passed.fixedCourse, std::fmax(passed.speed, kFirstLegTurnSpeedKt), leg);
        }
    } else {
        s = {previous->latitude, previous->longitude};
        if ((previous->pathFlags & kFlyOverBit) != 0) {
            AnticipateTurn(&s, previous->fixedCourse, std::fmax(previous->speed, kLaterLegTurnSpeedKt), leg);
        }
    }
    if (!IsSet(s)) return;
    const double course = TrueCourseAt(leg->fixedCourse, s.lat, s.lon);
    const double radial = TrueCourseAt(leg->pathValue, leg->pathStartLatitude, leg->pathStartLongitude);
    double lat = 0.0, lon = 0.0, distance = 0.0;
    if (RadialIntersection(s.lat, s.lon, leg->pathStartLatitude, leg->pathStartLongitude, course, radial, &lat, &lon,
                           &distance) == 1 ||
        RadialIntersection(s.lat, s.lon, leg->pathStartLatitude, leg->pathStartLongitude,
                           WrapDegreesOnce(course + 180.0), radial, &lat, &lon, &distance) == 1) {
        leg->latitude = lat;
        leg->longitude = lon;
    }
}

double ClimbWeightKlb(const CockpitStateRecord* cockpit, const PerformanceRecord* performance) {
    if (performance->grossWeight != 0.0f) return performance->grossWeight;
    const AircraftDataRecord* data = cockpit != nullptr ? cockpit->aircraftDataRecord : nullptr;
    double zeroFuelKlb = kDefaultZeroFuelKlb;
    if (data != nullptr && data->emptyWeightLb != 0.0) zeroFuelKlb = (data->payloadLb + data->emptyWeightLb) / 1000.0;
    return zeroFuelKlb + performance->fuelWeight;
}

// The climb leg's name, cut to the leg's seven characters whatever altitude a
// procedure file gave it.
void NameClimbLeg(RouteLeg* leg, int32_t transitionAltitudeFt) {
    char text[24];
    if (leg->altitude >= transitionAltitudeFt) std::snprintf(text, sizeof(text), "(FL%03d)", leg->altitude / 100);
    else std::snprintf(text, sizeof(text), "(%d)", leg->altitude);
    std::memset(leg->ident, 0, sizeof(leg->ident));
    std::memcpy(leg->ident, text, strnlen(text, sizeof(leg->ident) - 1));
}

void PlaceAtAltitude(const FmcRoute* route, RouteLeg* leg, const RouteLeg* previous, const CockpitStateRecord* cockpit,
                     const PerformanceRecord* performance, const FmcStateRecord* state, float altitudeFt) {
    Place s{};
    double startFt = altitudeFt;
    double extraNm = 0.0;
    if (previous == nullptr) {
        s = {route->originLatitude, route->originLongitude};
        const RunwayRecord& runway = route->departureRunwayRecord;
        if (runway.runwayLength != 0) {
            s = {runway.latitude, runway.longitude};
            const double course = TrueCourseAt(leg->fixedCourse, s.lat, s.lon);
            PointFromCourseDistance(s.lat, s.lon, runway.runwayLength / kFeetPerNmRounded, course, &s.lat, &s.lon);
        }
        if (state->onGround == 0 && IsSet(s) && !IsUnset(state->fmcLatitude) && !IsUnset(state->fmcLongitude)) {
            extraNm = GreatCircleDistance(s.lat, s.lon, state->fmcLatitude, state->fmcLongitude);
        }
    } else {
        s = {previous->latitude, previous->longitude};
        if (previous->altitude > 0) startFt = previous->altitude;
    }
    NameClimbLeg(leg, performance->transitionAltitude);
    if (!IsSet(s)) return;
    double distanceNm = kLevelClimbNm;
    if (leg->altitude > startFt) {
        double climbNm = 0.0, hours = 0.0, fuel = 0.0;
        // Without the thrust module's data nothing is integrated: the short piece stays.
        if (ClimbByAltitude(ClimbWeightKlb(cockpit, performance), startFt, leg->altitude, &climbNm, &hours, &fuel,
                            cockpit, leg, route) != 0) {
            distanceNm = climbNm;
        }
    }
    distanceNm += extraNm;
    const double course = TrueCourseAt(leg->fixedCourse, s.lat, s.lon);
    PointFromCourseDistance(s.lat, s.lon, distanceNm, course, &leg->latitude, &leg->longitude);
}

void PlaceVectors(const FmcRoute* route, RouteLeg* leg, const RouteLeg* previous, const FmcStateRecord* state) {
    Place s{};
    if (previous == nullptr) {
        s = {state->fmcLatitude, state->fmcLongitude};
        if (state->onGround != 0 && !IsSet(s)) s = {route->originLatitude, route->originLongitude};
    } else {
        s = {previous->latitude, previous->longitude};
    }
    if (!IsSet(s)) return;
    const double course = TrueCourseAt(leg->fixedCourse, leg->pathStartLatitude, leg->pathStartLongitude);
    PointFromCourseDistance(s.lat, s.lon, kVectorsNm, course, &leg->latitude, &leg->longitude);
    leg->pathStartLatitude = s.lat;
    leg->pathStartLongitude = s.lon;
}

}  // namespace

void UpdateLegPredictionTexts(FmcRoute* route, CockpitStateRecord* cockpit, PerformanceRecord* performance,
                              float altitudeFt, float, FmcStateRecord* state, AfdsRecord*, float headingDeg) {
    if (route == nullptr || performance == nullptr || state == nullptr) return;
    RouteLeg* first = FindLeg(route->legs, 1);
    if (first == nullptr) return;
    const RouteLeg* previous = nullptr;
    int32_t n = 0;
    for (RouteLeg* leg = first; leg != nullptr && n < kMaxRouteLegs; previous = leg, leg = leg->next, ++n) {
        if (!IsProcedureLeg(leg) || leg->isDiscontinuity != 0) continue;
        switch (leg->pathType) {
            case PATH_TO_DME_DISTANCE: {
                leg->pathFlags |= kFlyOverBit;
                const Place s = previous == nullptr ? Place{route->startLatitude, route->startLongitude}
                                                    : Place{previous->latitude, previous->longitude};
                if (IsSet(s)) PlaceAtDmeDistance(leg, s);
                break;
            }
            case PATH_TO_RADIAL_FLY_OVER:
                leg->pathFlags |= kFlyOverBit;
                PlaceAtRadial(route, leg, previous, state, headingDeg);
                break;
            case PATH_TO_RADIAL: PlaceAtRadial(route, leg, previous, state, headingDeg); break;
            case PATH_TO_ALTITUDE:
                leg->pathFlags |= kFlyOverBit;
                PlaceAtAltitude(route, leg, previous, cockpit, performance, state, altitudeFt);
                break;
            case PATH_VECTORS:
                leg->pathFlags |= kFlyOverBit;
                PlaceVectors(route, leg, previous, state);
                break;
            default: break;
        }
    }
    ComputeLegCourses(route);
}
