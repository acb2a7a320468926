// The per-leg prediction pass: the vertical profile of the flown route. The
// climb (level at each capping constraint), the top of climb, the cruise with
// step climbs and the ECON speed averaged over each segment, the first descent
// constraint, the top of descent, the descent along the path table, the end of
// descent and the destination; every leg gets its time, fuel, altitude and
// speed at its fix (altitude and speed only where the crew set no constraint).
#include "fmc/cycle/route_predictions.h"

#include <cmath>
#include <cstring>

#include "fmc/nav/atmosphere.h"
#include "fmc/cycle/navigation_cycle.h"
#include "fmc/nav/descent_path.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/performance_model.h"
#include "fmc/nav/speed_schedules.h"
#include "fmc/nav/weight_tables.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/units.h"

PredictionState predictionState;

namespace {

// A cruise segment this long takes the step-climb altitude for the weight.
constexpr float kStepSegmentNm = 400.0f;
constexpr float kStepClimbShownNm = 200.0f;
// Beyond the last leg to an airport: 200 kt and 4.6 (1000 lb) an hour.
constexpr double kDestinationSpeedKt = 200.0;
constexpr double kDestinationFuelPerHour = 4.6;
// The descent along the path burns 1100 lb an hour.
constexpr double kDescentFuelLbPerHour = 1100.0;
constexpr float kNoTripDistance = 9999.0f;

bool HasAltitudeConstraint(const RouteLeg* leg) { return leg->altitudeState != kNoConstraint; }
bool HasSpeedConstraint(const RouteLeg* leg) { return leg->speedState != kNoConstraint; }

void SetLegPrediction(RouteLeg* leg, double timeHours, double fuelKlb, double altitudeFt, double speed) {
    leg->predictedEta = static_cast<float>(timeHours);
    leg->predictedFuel = static_cast<float>(fuelKlb);
    if (!HasAltitudeConstraint(leg)) leg->altitude = static_cast<int32_t>(altitudeFt);
    if (!HasSpeedConstraint(leg)) leg->speed = static_cast<float>(speed);
}

double TasOf(double speed, double altitudeFt) {
    return speed >= 1.0 ? TasFromCas(speed, altitudeFt) : TasFromMach(speed, altitudeFt);
}

// Everything one pass works with.
struct Pass {
    FmcRoute* route;
    PerformanceRecord* p;
    const CockpitStateRecord* cockpit;
    const AircraftDataRecord* data;
    const RunwayRecord* originRunway;
    int32_t phase;
    double presentLat, presentLon, presentAlt;
    double zfw;
    int32_t lrc;
    bool econ;
    // Where the cruise starts: the top of climb, or the present position.
    double cruiseStartTime, cruiseStartFuel, cruiseStartLat, cruiseStartLon;
    double cruiseStartSpeed;
    bool topOfClimbPlaced;
    RouteLeg* lastClimbFix;        // the last fix passed in the climb
    RouteLeg* firstCruiseLeg;
    float firstCruiseSegmentNm;    // from the cruise start to the first cruise leg's fix
    double climbDistanceNm;        // from the aircraft to the top of climb
};

double EconSpeed(const Pass& pass, double weightKlb, int32_t altitudeFt) {
    return InterpolatePerformanceByAltitude(static_cast<float>(weightKlb), pass.p->costIndex, altitudeFt, pass.lrc);
}

RouteLeg* LastLeg(FmcRoute* route) { return FindNavLeg(route->legs, static_cast<int16_t>(route->legCount)); }

// The distance from a leg's fix to the next fix, and to the destination airport
// from the last leg.
double SegmentAfter(const Pass& pass, const RouteLeg* leg) {
    if (leg->next != nullptr) return leg->distance;
    return GreatCircleDistance(leg->latitude, leg->longitude, pass.route->destinationLatitude,
                               pass.route->destinationLongitude);
}

// ---- Climb -------------------------------------------------------------------------------

// The climb from the present altitude to the cruise altitude, leg by leg, level
// at each constraint that caps it. Fills the climb legs and the top of climb.
// False when the pass ends (the climb runs past the route).
bool PredictClimb(Pass& pass, RouteLeg* leg1, double d1) {
    PerformanceRecord* p = pass.p;
    const double cruise = p->cruiseAltitude;
    double time = fmcDataTable->fmcState->timeHours;
    double fuel = p->fuelWeight;
    double altitude = pass.presentAlt;
    double accounted = 0.0;   // distance from the aircraft to the fix last passed
    RouteLeg* leg = leg1;
    double segment = d1;      // to `leg`'s fix from where the walk stands
    RouteLeg* passed = nullptr;
    const double weight = p->grossWeight;
    auto passFix = [&](RouteLeg* fix, double fixAltitude, double dt, double df, double distance) {
        time += dt;
        fuel -= df;
        altitude = fixAltitude;
        accounted += distance;
        SetLegPrediction(fix, time, fuel, altitude, ClimbSpeedSchedule(altitude, pass.originRunway));
        passed = fix;
    };
    auto levelTo = [&](RouteLeg* fix, double distance) {
        const double speed = ClimbSpeedSchedule(altitude, pass.originRunway);
        const double tas = TasOf(speed, altitude);
        const double hours = tas > 1.0 ? distance / tas : 0.0;
        passFix(fix, altitude, hours, hours * PerformanceStep(tas, altitude, fuel + pass.zfw, pass.data), distance);
    };

    double climbD = 0.0, climbT = 0.0, climbF = 0.0;
    if (!ClimbByAltitude(weight, altitude, cruise, &climbD, &climbT, &climbF, pass.cockpit, leg, pass.route)) {
        return false;
    }
    RouteLeg* cap = UnableNextAltitudeCheck(leg, pass.route, static_cast<float>(d1), static_cast<int32_t>(altitude),
                                            climbD, predictionState.totalDistanceNm, 1);
    // The climb to the cruise altitude that the rest of the climb starts from is
    // this one when no cap levels it and the check set no constraint speed (it
    // starts at the same altitude and fix, under the same speed schedule).
    const bool climbStillHolds = cap == nullptr && p->climbConstraintSpeedFlag == 0;
    int32_t guard = 0;
    while (cap != nullptr && guard++ < kMaxRouteLegs) {
        const double capAltitude = cap->altitude;
        double pieceD = 0.0, pieceT = 0.0, pieceF = 0.0;
        ClimbByAltitude(weight, altitude, capAltitude, &pieceD, &pieceT, &pieceF, pass.cockpit, leg, pass.route);
        double climbed = 0.0;   // of this piece
        // The fixes the climb to the cap passes.
        while (leg != nullptr && climbed + segment < pieceD) {
            double a = 0.0, t = 0.0, f = 0.0;
            ClimbByDistance(weight, altitude, segment, &a, &t, &f, pass.cockpit, leg, pass.route);
            climbed += segment;
            passFix(leg, a, t, f, segment);
            if (leg == cap) break;
            segment = SegmentAfter(pass, leg);
            leg = leg->next;
        }
        if (leg == nullptr) return false;
        // The piece ends on this segment; the rest of it and the legs up to the cap are level.
        const double part = pieceD - climbed;
        double a = 0.0, t = 0.0, f = 0.0;
        if (part > 0.0 && passed != cap) {
            ClimbByDistance(weight, altitude, part, &a, &t, &f, pass.cockpit, leg, pass.route);
            time += t;
            fuel -= f;
            accounted += part;
            segment -= part;
            altitude = capAltitude;
        }
        while (passed != cap) {
            levelTo(leg, segment);
            if (leg == cap || leg->next == nullptr) break;
            segment = SegmentAfter(pass, leg);
            leg = leg->next;
        }
        if (passed != cap) return false;
        altitude = capAltitude;
        if (leg->next == nullptr) return false;
        segment = SegmentAfter(pass, leg);
        leg = leg->next;
        ClimbByAltitude(weight, altitude, cruise, &climbD, &climbT, &climbF, pass.cockpit, leg, pass.route);
        cap = UnableNextAltitudeCheck(leg, pass.route, static_cast<float>(segment), static_cast<int32_t>(altitude),
                                      climbD, predictionState.totalDistanceNm, 0);
    }

    // The rest of the climb: the fixes short of the climb distance, up to the one
    // the climb reaches the cruise altitude before. The climb distance is the one
    // climb from where this part starts; the top of climb is the climb from the
    // last fix passed.
    double toFix = segment;   // from where this part starts to `leg`'s fix
    bool fixPassed = false;
    for (int32_t n = 0; leg != nullptr && toFix < climbD && n < kMaxRouteLegs; ++n) {
        double a = 0.0, t = 0.0, f = 0.0;
        ClimbByDistance(weight, altitude, segment, &a, &t, &f, pass.cockpit, leg, pass.route);
        if (a >= cruise) break;
        if (p->climbConstraintSpeedFlag != 0 && HasSpeedConstraint(leg)) {
            p->climbConstraintSpeedFlag = 0;
            p->climbConstraintSpeed = 400;
        }
        passFix(leg, a, t, f, segment);
        fixPassed = true;
        segment = SegmentAfter(pass, leg);
        leg = leg->next;
        toFix += segment;
    }
    // Without a fix passed, the climb from where this part starts is the climb
    // distance's when no cap levelled the climb and the check set no constraint
    // speed: the same altitude, fix and speed schedule.
    double remainingD = climbD, remainingT = climbT, remainingF = climbF;
    if (fixPassed || !climbStillHolds) {
        ClimbByAltitude(weight, altitude, cruise, &remainingD, &remainingT, &remainingF, pass.cockpit, leg, pass.route);
    }
    p->topOfClimbDistance = static_cast<float>(accounted + remainingD);
    p->topOfClimbEta = static_cast<float>(time + remainingT);
    p->topOfClimbFuel = static_cast<float>(fuel - remainingF);
    if (passed != nullptr) {
        PointFromCourseDistance(passed->latitude, passed->longitude, remainingD, passed->course * kDegreesPerRadianTenDigits,
                                &p->topOfClimbLatitude, &p->topOfClimbLongitude);
    } else {
        float back = 0.0f, course = 0.0f;
        DistanceAndCourse(leg1->latitude, leg1->longitude, pass.route->startLatitude, pass.route->startLongitude, &back,
                          &course);
        PointFromCourseDistance(leg1->latitude, leg1->longitude, d1 - remainingD, course * kDegreesPerRadianTenDigits,
                                &p->topOfClimbLatitude, &p->topOfClimbLongitude);
    }
    pass.topOfClimbPlaced = true;
    pass.lastClimbFix = passed;
    pass.firstCruiseLeg = leg;
    pass.firstCruiseSegmentNm = static_cast<float>(segment - remainingD);
    pass.climbDistanceNm = p->topOfClimbDistance;
    pass.cruiseStartTime = p->topOfClimbEta;
    pass.cruiseStartFuel = p->topOfClimbFuel;
    pass.cruiseStartLat = p->topOfClimbLatitude;
    pass.cruiseStartLon = p->topOfClimbLongitude;
    return true;
}

// ---- Cruise and the top of descent ---------------------------------------------------------

struct CruiseWalk {
    RouteLeg* descentConstraint;   // the first descent constraint, or null
    RouteLeg* lastWalked;
    double time, fuel, speed;      // at the end of the walk
    double distanceNm;             // from the cruise start to the last leg walked
    double totalNm;
};

CruiseWalk PredictCruise(Pass& pass) {
    PerformanceRecord* p = pass.p;
    const int32_t cruise = p->cruiseAltitude;
    CruiseWalk w = {};
    w.time = pass.cruiseStartTime;
    w.fuel = pass.cruiseStartFuel;
    double v = pass.econ ? EconSpeed(pass, w.fuel + pass.zfw, cruise) : p->cruiseSpeed;
    pass.cruiseStartSpeed = v;
    for (RouteLeg* leg = pass.firstCruiseLeg; leg != nullptr; leg = leg->next) {
        if (AnchorsDescentPath(leg) && leg->altitude < cruise) {
            w.descentConstraint = leg;
            break;
        }
    }
    if (w.descentConstraint != nullptr) {
        std::memset(p->descentConstraintIdent, 0, sizeof(p->descentConstraintIdent));
        std::memcpy(p->descentConstraintIdent, w.descentConstraint->ident, sizeof(p->descentConstraintIdent) - 1);
        p->descentConstraintAltitude = w.descentConstraint->altitude;
    }
    double segment = pass.firstCruiseSegmentNm;
    int32_t n = 0;
    for (RouteLeg* leg = pass.firstCruiseLeg; leg != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
        const double courseDeg = leg->course * kDegreesPerRadianTenDigits;
        int32_t windDirection = 0, windSpeed = 0;
        double altitude = HasAltitudeConstraint(leg) ? leg->altitude : cruise;
        // The fuel expected at the fix weighs the ECON speed there, and nothing else.
        double tas = 0.0, gs0 = 0.0;
        int32_t windAltitude = 0;   // with ECON: the altitude the leg's wind was taken at
        if (pass.econ) {
            windAltitude = static_cast<int32_t>(altitude);
            WindAtAltitude(leg, windAltitude, &windDirection, &windSpeed);
            tas = TasOf(v, altitude);
            gs0 = WindGroundSpeed(courseDeg, tas, windDirection, windSpeed);
        }
        double expectedFuel = w.fuel;
        if (!HasAltitudeConstraint(leg)) {
            altitude = segment >= kStepSegmentNm
                           ? StepClimbAltitude(static_cast<float>((w.fuel + pass.zfw) * 1000.0), kNoTripDistance)
                           : cruise;
            if (gs0 > 1.0) expectedFuel = w.fuel - segment / gs0 * PerformanceStep(tas, altitude, w.fuel + pass.zfw, pass.data);
        }
        if (pass.econ) v = (v + EconSpeed(pass, expectedFuel + pass.zfw, static_cast<int32_t>(altitude))) / 2.0;
        tas = TasOf(v, altitude);
        if (!pass.econ || windAltitude != static_cast<int32_t>(altitude)) {
            WindAtAltitude(leg, static_cast<int32_t>(altitude), &windDirection, &windSpeed);
        }
        const double gs = WindGroundSpeed(courseDeg, tas, windDirection, windSpeed);
        if (gs > 1.0) {
            const double hours = segment / gs;
            w.time += hours;
            w.fuel -= hours * PerformanceStep(tas, altitude, w.fuel + pass.zfw, pass.data);
        }
        if (pass.econ) v = EconSpeed(pass, w.fuel + pass.zfw, static_cast<int32_t>(altitude));
        w.distanceNm += segment;
        SetLegPrediction(leg, w.time, w.fuel, altitude, v);
        w.lastWalked = leg;
        if (leg == w.descentConstraint) break;
        segment = leg->distance;
    }
    w.speed = v;
    return w;
}

// The distance of a leg's fix from the end point: the legs' distances from it to
// the end leg, or to the destination airport when there is no end leg.
double DistanceToEnd(const Pass& pass, const RouteLeg* leg, const RouteLeg* endLeg) {
    double d = 0.0;
    int32_t n = 0;
    for (const RouteLeg* l = leg; l != nullptr && l != endLeg && n < kMaxRouteLegs; l = l->next, ++n) {
        d += SegmentAfter(pass, l);
    }
    return d;
}

void PlaceTopOfDescent(Pass& pass, const CruiseWalk& w, double descentNm) {
    PerformanceRecord* p = pass.p;
    const RouteLeg* endLeg = w.descentConstraint;
    RouteLeg* last = w.lastWalked;
    // Back from the end point: the legs within the descent get no cruise values.
    RouteLeg* leg = last;
    RouteLeg* beyond = nullptr;
    int32_t n = 0;
    for (; leg != nullptr && n < kMaxRouteLegs; leg = leg->prev, ++n) {
        const double d = DistanceToEnd(pass, leg, endLeg);
        if (d >= descentNm) break;
        SetLegPrediction(leg, 0.0, 0.0, 0.0, 0.0);
        beyond = leg;
        if (leg == pass.firstCruiseLeg) {
            leg = nullptr;
            break;
        }
    }
    if (leg != nullptr) {
        const double p0 = DistanceToEnd(pass, leg, endLeg) - descentNm;
        double course = leg->course * kDegreesPerRadianTenDigits;
        if (leg->next == nullptr && endLeg == nullptr) {
            float d = 0.0f, c = 0.0f;
            DistanceAndCourse(leg->latitude, leg->longitude, pass.route->destinationLatitude,
                              pass.route->destinationLongitude, &d, &c);
            course = c * kDegreesPerRadianTenDigits;
        }
        PointFromCourseDistance(leg->latitude, leg->longitude, p0, course, &p->topOfDescentLatitude,
                                &p->topOfDescentLongitude);
        const bool walkedEnd = leg == last && endLeg == nullptr;
        double v = walkedEnd ? w.speed : (leg->speed > 0.0f ? leg->speed : w.speed);
        const double altitude = leg->altitude > 0 ? leg->altitude : p->cruiseAltitude;
        int32_t windDirection = 0, windSpeed = 0;
        WindAtAltitude(leg, static_cast<int32_t>(altitude), &windDirection, &windSpeed);
        double tas = TasOf(v, p->cruiseAltitude);
        const double gs = WindGroundSpeed(course, tas, windDirection, windSpeed);
        const double legTime = walkedEnd ? w.time : leg->predictedEta;
        const double legFuel = walkedEnd ? w.fuel : leg->predictedFuel;
        if (pass.econ && gs > 1.0) {
            const double after = legFuel - p0 / gs * PerformanceStep(tas, altitude, legFuel + pass.zfw, pass.data);
            tas = TasOf((v + EconSpeed(pass, after + pass.zfw, static_cast<int32_t>(altitude))) / 2.0, altitude);
        }
        const double hours = gs > 1.0 ? p0 / gs : 0.0;
        p->topOfDescentEta = static_cast<float>(legTime + hours);
        p->topOfDescentFuel = static_cast<float>(legFuel - hours * PerformanceStep(tas, altitude, legFuel + pass.zfw, pass.data));
        pass.firstCruiseLeg = beyond;   // the first descent leg
        return;
    }
    // Every leg lies within the descent: the top of descent lies before leg 1's
    // fix, on the line from the cruise start.
    const double s = p->topOfDescentDistance - pass.climbDistanceNm;
    float d = 0.0f, c = 0.0f;
    const RouteLeg* first = FindNavLeg(pass.route->legs, 1);
    if (first != nullptr) {
        DistanceAndCourse(pass.cruiseStartLat, pass.cruiseStartLon, first->latitude, first->longitude, &d, &c);
    }
    PointFromCourseDistance(pass.cruiseStartLat, pass.cruiseStartLon, s, c * kDegreesPerRadianTenDigits, &p->topOfDescentLatitude,
                            &p->topOfDescentLongitude);
    double tas = TasOf(pass.cruiseStartSpeed, p->cruiseAltitude);
    if (pass.econ && tas > 1.0) {
        const double after = pass.cruiseStartFuel - s / tas * PerformanceStep(tas, p->cruiseAltitude, pass.cruiseStartFuel + pass.zfw, pass.data);
        tas = TasOf((pass.cruiseStartSpeed + EconSpeed(pass, after + pass.zfw, p->cruiseAltitude)) / 2.0, p->cruiseAltitude);
    }
    const double hours = tas > 1.0 ? s / tas : 0.0;
    p->topOfDescentEta = static_cast<float>(pass.cruiseStartTime + hours);
    p->topOfDescentFuel = static_cast<float>(pass.cruiseStartFuel -
                                             hours * PerformanceStep(tas, p->cruiseAltitude, pass.cruiseStartFuel + pass.zfw, pass.data));
    pass.firstCruiseLeg = pass.topOfClimbPlaced ? nullptr : FindNavLeg(pass.route->legs, 1);
}

// ---- Descent along the path ----------------------------------------------------------------

// The path's cumulative distance and altitude at a distance from its start.
struct PathPoint {
    double altitudeFt;
    double timeHours;
};

// The hours of each path segment, at the mean of the ground speeds at its two
// end altitudes (the winds of leg 1), taken when a walk along the path first
// needs them: every leg's walk passes the same segments.
struct PathHours {
    const DescentPathTable* table;
    const RouteLeg* windLeg;
    int32_t known;
    double hours[kDescentPathPoints];
};

double SegmentHours(PathHours& h, int32_t k) {
    for (; h.known <= k; ++h.known) {
        const int32_t j = h.known;
        const double seg = h.table->segmentDistance[j];
        const double speed = h.table->speed[j];
        const double gs0 = LegGroundSpeed(speed, h.table->altitude[j], h.windLeg);
        const double gs1 = LegGroundSpeed(speed, h.table->altitude[j + 1], h.windLeg);
        const double gs = (gs0 + gs1) / 2.0;
        h.hours[j] = gs > 1.0 ? seg / gs : 0.0;
    }
    return h.hours[k];
}

PathPoint AlongPath(PathHours& h, double x, int32_t endIndex) {
    const DescentPathTable* t = h.table;
    PathPoint out = {static_cast<double>(t->altitude[0]), 0.0};
    double start = 0.0;
    for (int32_t k = 0; k < endIndex && k < kDescentPathPoints - 1; ++k) {
        const double seg = t->segmentDistance[k];
        const double a0 = t->altitude[k], a1 = t->altitude[k + 1];
        const double segHours = SegmentHours(h, k);
        if (start + seg >= x - 0.001 || k + 1 >= endIndex) {
            const double f = seg > 0.0 ? std::fmin(std::fmax((x - start) / seg, 0.0), 1.0) : 0.0;
            out.altitudeFt = a0 - (a0 - a1) * f;
            out.timeHours += f * segHours;
            return out;
        }
        out.timeHours += segHours;
        start += seg;
    }
    out.altitudeFt = t->altitude[endIndex > 0 ? endIndex : 0];
    return out;
}

// "RW" followed by a runway number.
bool IsRunwayLeg(const RouteLeg* leg) {
    char ident[sizeof(leg->ident) + 1] = {};
    std::memcpy(ident, leg->ident, sizeof(leg->ident));
    return ident[0] == 'R' && ident[1] == 'W' && IsRunwayEntry(ident) != 0;
}

void PredictDescent(Pass& pass, RouteLeg* firstDescentLeg, bool fromTopOfDescent) {
    PerformanceRecord* p = pass.p;
    const DescentPathTable* t = pass.cockpit->navGuidance.descentPath;
    if (t == nullptr) return;
    // The end of descent: the last runway leg, else the last leg with an altitude constraint.
    RouteLeg* end = nullptr;
    int32_t n = 0;
    for (RouteLeg* leg = LastLeg(pass.route); leg != nullptr && n < kMaxRouteLegs; leg = leg->prev, ++n) {
        if (IsRunwayLeg(leg)) {
            end = leg;
            break;
        }
    }
    n = 0;
    for (RouteLeg* leg = LastLeg(pass.route); end == nullptr && leg != nullptr && n < kMaxRouteLegs; leg = leg->prev, ++n) {
        if (HasAltitudeConstraint(leg)) end = leg;
    }
    if (end == nullptr) return;
    std::memset(p->endOfDescentIdent, 0, sizeof(p->endOfDescentIdent));
    std::memcpy(p->endOfDescentIdent, end->ident, sizeof(p->endOfDescentIdent) - 1);
    p->endOfDescentAltitude = end->altitude;
    const int32_t pathEnd = DescentPathEndIndex(t);
    int32_t eodIndex = pathEnd;
    for (int32_t k = 0; k <= pathEnd; ++k) {
        if (t->altitude[k] == end->altitude) {
            eodIndex = k > 0 ? k - 1 : 0;
            break;
        }
    }
    const double eodDistance = t->cumulativeDistance[eodIndex];
    PathHours pathHours;
    pathHours.table = t;
    pathHours.windLeg = FindNavLeg(pass.route->legs, 1);
    pathHours.known = 0;
    // The reference: the top of descent, or the aircraft itself in the descent.
    double refTime = p->topOfDescentEta, refFuel = p->topOfDescentFuel, refPathTime = 0.0;
    if (!fromTopOfDescent) {
        refTime = fmcDataTable->fmcState->timeHours;
        refFuel = p->fuelWeight;
        double along = DistanceToEnd(pass, firstDescentLeg, end) + fmcDataTable->fmcState->firstLegDistanceNm;
        refPathTime = AlongPath(pathHours, eodDistance - along, pathEnd).timeHours;
    }
    double accumulated = 0.0;
    n = 0;
    for (RouteLeg* leg = firstDescentLeg; leg != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
        const double x = eodDistance - DistanceToEnd(pass, leg, end);
        const PathPoint point = AlongPath(pathHours, x, pathEnd);
        const double hours = point.timeHours - refPathTime;
        const double speed = DescentSpeedSchedule(point.altitudeFt);
        SetLegPrediction(leg, refTime + hours, refFuel - hours * kDescentFuelLbPerHour / 1000.0, point.altitudeFt, speed);
        accumulated = x;
        if (leg == end) break;
    }
    // The destination: the end of descent when it is the destination runway, else
    // the rest flown at 200 kt.
    char runway[4] = {};
    std::memcpy(runway, pass.route->arrivalRunwayRecord.runway, 3);
    const bool atRunway = end->ident[2] != '\0' && std::strncmp(end->ident + 2, runway, 3) == 0 && runway[0] != '\0';
    double distance = p->topOfDescentDistance + accumulated;
    if (!fromTopOfDescent) distance = DistanceToEnd(pass, FindNavLeg(pass.route->legs, 1), end) + fmcDataTable->fmcState->firstLegDistanceNm;
    double time = end->predictedEta, fuel = end->predictedFuel;
    if (!atRunway) {
        const double d = GreatCircleDistance(pass.route->destinationLatitude, pass.route->destinationLongitude,
                                             end->latitude, end->longitude);
        distance += d;
        time += d / kDestinationSpeedKt;
        fuel -= d / kDestinationSpeedKt * kDestinationFuelPerHour;
    }
    p->destinationDistance = static_cast<float>(distance);
    p->destinationEta = static_cast<float>(time);
    p->destinationFuel = static_cast<float>(fuel);
    n = 0;
    for (RouteLeg* leg = end->next; leg != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
        if (!HasAltitudeConstraint(leg)) leg->altitude = 0;
        if (!HasSpeedConstraint(leg)) leg->speed = 0.0f;
    }
}

void ResetOutputs(PerformanceRecord* p) {
    p->topOfClimbLatitude = p->topOfClimbLongitude = 0.0;
    p->topOfClimbDistance = p->topOfClimbEta = p->topOfClimbFuel = 0.0f;
    p->topOfDescentLatitude = p->topOfDescentLongitude = 0.0;
    p->topOfDescentDistance = p->topOfDescentEta = p->topOfDescentFuel = 0.0f;
    std::memset(p->descentConstraintIdent, 0, sizeof(p->descentConstraintIdent));
    p->descentConstraintAltitude = kNoConstraintAltitude;
    std::memset(p->endOfDescentIdent, 0, sizeof(p->endOfDescentIdent));
    p->endOfDescentAltitude = kNoConstraintAltitude;
    p->climbConstraintSpeedFlag = 0;
}

}  // namespace

bool AnchorsDescentPath(const RouteLeg* leg) {
    return HasAltitudeConstraint(leg) && leg->altitudeType != ALTITUDE_AT_OR_ABOVE;
}

void InitRoutePredictions() {
    predictionState = PredictionState{};
    predictionState.firstPass = 1;
}

void PredictRouteProfile(FmcRoute* route, int32_t full) {
    if (route == nullptr || fmcDataTable == nullptr || fmcDataTable->fmcState == nullptr) return;
    PerformanceRecord* p = fmcDataTable->performance;
    const CockpitStateRecord* cockpit = cockpitStateRecord;
    if (p == nullptr || cockpit == nullptr) return;
    // The speed schedules and the constraint check read the records through the navigation state.
    navState.performance = p;
    navState.cockpit = cockpit;
    ResetOutputs(p);
    RouteLeg* leg1 = FindNavLeg(route->legs, 1);
    if (leg1 == nullptr) return;
    Pass pass = {};
    pass.route = route;
    pass.p = p;
    pass.cockpit = cockpit;
    pass.data = cockpit->aircraftDataRecord;
    pass.originRunway = &route->departureRunwayRecord;
    pass.phase = fmcDataTable->fmcState->flightPhase;
    if (pass.phase < FLIGHT_PHASE_CLIMB) {
        ClearUnsetConstraints(route);
        return;
    }
    pass.presentLat = navCycle.presentLatitude;
    pass.presentLon = navCycle.presentLongitude;
    pass.presentAlt = navCycle.presentAltitudeFt;
    pass.zfw = p->zeroFuelWeight;
    pass.lrc = p->cruiseLrc;
    pass.econ = p->cruiseEcon != 0 || p->cruiseLrc != 0;
    const double d1 = GreatCircleDistance(pass.presentLat, pass.presentLon, leg1->latitude, leg1->longitude);

    RouteLeg* firstDescentLeg = nullptr;
    bool fromTopOfDescent = false;
    if (pass.phase <= FLIGHT_PHASE_CRUISE) {
        pass.cruiseStartTime = fmcDataTable->fmcState->timeHours;
        pass.cruiseStartFuel = p->fuelWeight;
        pass.cruiseStartLat = pass.presentLat;
        pass.cruiseStartLon = pass.presentLon;
        pass.firstCruiseLeg = leg1;
        pass.firstCruiseSegmentNm = static_cast<float>(d1);
        if (pass.phase == FLIGHT_PHASE_CLIMB && !PredictClimb(pass, leg1, d1)) return;
        if (pass.firstCruiseLeg == nullptr) return;
        const CruiseWalk w = PredictCruise(pass);
        if (w.lastWalked == nullptr) return;
        double total = pass.climbDistanceNm + w.distanceNm;
        if (w.descentConstraint == nullptr) {
            total += GreatCircleDistance(w.lastWalked->latitude, w.lastWalked->longitude, route->destinationLatitude,
                                         route->destinationLongitude);
            p->destinationDistance = static_cast<float>(total);
        }
        predictionState.totalDistanceNm = static_cast<float>(total);
        int32_t startAltitude = p->cruiseAltitude;
        const RouteLeg* before = w.lastWalked->prev;
        if (before != nullptr && before->altitude > startAltitude) startAltitude = before->altitude;
        double descentD = 0.0, descentT = 0.0, descentF = 0.0;
        const int32_t endAltitude = w.descentConstraint != nullptr ? 0 : route->destinationElevation;
        BuildDescentPath(pass.zfw + w.fuel, startAltitude, endAltitude, &descentD, &descentT, &descentF, cockpit, p,
                         w.descentConstraint);
        p->topOfDescentDistance = static_cast<float>(total - descentD);
        PlaceTopOfDescent(pass, w, descentD);
        const bool noStep = p->stepSize == 0 || p->topOfDescentDistance <= kStepClimbShownNm;
        predictionState.stepClimbAltitudeFt =
            noStep ? 0 : StepClimbAltitude(static_cast<float>((p->topOfDescentFuel + pass.zfw) * 1000.0), kNoTripDistance);
        if (w.descentConstraint == nullptr) {
            const int32_t from = predictionState.stepClimbAltitudeFt != 0 ? predictionState.stepClimbAltitudeFt
                                                                          : p->cruiseAltitude;
            BuildDescentPath(pass.zfw + p->topOfDescentFuel, from, route->destinationElevation, &descentD, &descentT,
                             &descentF, cockpit, p, nullptr);
            p->destinationDistance = static_cast<float>(p->topOfDescentDistance + descentD);
            p->destinationEta = static_cast<float>(p->topOfDescentEta + descentT);
            p->destinationFuel = static_cast<float>(p->topOfDescentFuel + descentF);
            p->topOfDescentLatitude = p->topOfDescentLongitude = 0.0;
            UpdateNearbyAirports(cockpitStateRecord, fmcDataTable);
            predictionState.firstPass = 0;
            return;
        }
        firstDescentLeg = pass.firstCruiseLeg;
        fromTopOfDescent = true;
        if (firstDescentLeg == nullptr) return;
    } else {
        // In the descent the first constrained leg ahead is the descent constraint;
        // the path is rebuilt from there only on a full pass.
        firstDescentLeg = leg1;
        RouteLeg* constraint = nullptr;
        int32_t n = 0;
        for (RouteLeg* leg = leg1; leg != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
            if (AnchorsDescentPath(leg)) {
                constraint = leg;
                break;
            }
        }
        if (constraint != nullptr) {
            std::memset(p->descentConstraintIdent, 0, sizeof(p->descentConstraintIdent));
            std::memcpy(p->descentConstraintIdent, constraint->ident, sizeof(p->descentConstraintIdent) - 1);
            p->descentConstraintAltitude = constraint->altitude;
            if (full != 0 || predictionState.firstPass != 0) {
                double d = 0.0, t = 0.0, f = 0.0;
                BuildDescentPath(pass.zfw + p->fuelWeight, static_cast<int32_t>(pass.presentAlt), 0, &d, &t, &f, cockpit,
                                 p, constraint);
            }
        }
    }
    PredictDescent(pass, firstDescentLeg, fromTopOfDescent);
    UpdateNearbyAirports(cockpitStateRecord, fmcDataTable);
    predictionState.firstPass = 0;
}
