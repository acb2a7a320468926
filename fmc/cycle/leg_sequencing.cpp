// The navigation cycle's leg sequencing: temporary legs and discontinuities
// ahead, the active leg's end condition, END OF ROUTE, landing on a runway leg,
// and sequencing onto the next leg with the turn exit point.
#include <cmath>
#include <cstring>

#include "fmc/cycle/nav_cycle_run.h"
#include "fmc/cycle/navigation_cycle.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/lateral_guidance.h"
#include "fmc/nav/magnetic_model.h"
#include "fmc/nav/nav_state.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/units.h"

namespace {

// A temporary leg or a discontinuity ahead is dealt with this close to the fix.
constexpr float kLegAheadNm = 1.0f;
// The end conditions of the termination types.
constexpr float kTypeOneAwayLimitNm = 5.0f;
constexpr float kTypeOneReachedNm = 0.3f;
constexpr double kRadialToleranceDeg = 0.55;
// A fly-over fix (and a fix before a hold) is passed this close.
constexpr float kFlyOverReachedNm = 0.3f;
// A runway is landed on this close, or within the wider circle when this low.
constexpr float kRunwayReachedNm = 0.1f;
constexpr float kRunwayLowReachedNm = 2.0f;
constexpr double kRunwayLowHeightFt = 20.0;

double RadioHeight(const NavCycleRun& run) { return run.afds->radioHeight; }

double FoldDeg(double deg) {
    while (deg > 180.0) deg -= 360.0;
    while (deg < -180.0) deg += 360.0;
    return deg;
}

bool IsLastLeg(const RouteLeg* leg) { return leg->next == nullptr; }

// The leg after the aircraft reached a fix whose successor is a temporary leg:
// END OF ROUTE holds the track when it was the last one.
void EndOfRouteHeld(NavCycleRun& run, bool show) {
    if (show) ShowNavMessage(run, kMessageEndOfRoute);
    run.afds->holdHeading = WindCorrectedHeading(navState.air.trackDeg);
}

// The active leg goes and the next becomes leg 1, marked active; the passed leg
// is not remembered (a discontinuity or temporary leg follows it).
void DropLegOne(NavCycleRun& run) {
    LastPassedLeg()->index = 0;
    run.route->lateralOffset = 0;
    DeleteLegByIndex(run.route, 1);
    MarkLegOneActive(run.route);
}

// A temporary leg or a discontinuity just ahead is removed. True when the run ends here.
bool LegAheadRemoved(NavCycleRun& run) {
    const RouteLeg* next = run.next;
    if (next == nullptr || run.toDistanceNm >= kLegAheadNm) return false;
    const bool temporary = next->kind == LEG_VIA;
    if (temporary && next->isDiscontinuity == 0) {
        navState.previousFixDistanceNm = kPassingDetectorReset;
        if (IsLastLeg(next)) {
            run.route->lateralOffset = 0;
            EndOfRouteHeld(run, true);
            return true;
        }
        ShowNavMessage(run, kMessageDiscontinuity);
        DropLegOne(run);
        return true;
    }
    if ((next->isDiscontinuity != 0 || temporary) && RadioHeight(run) > kSequencingHeightFt) {
        navState.previousFixDistanceNm = kPassingDetectorReset;
        ShowNavMessage(run, kMessageDiscontinuity);
        DropLegOne(run);
        return true;
    }
    return false;
}

// The magnetic (or true) bearing from the leg's reference fix to the aircraft
// against the leg's radial.
bool OnRadial(const NavCycleRun& run, bool trueRadial) {
    const RouteLeg* leg = run.leg;
    if (run.next == nullptr || run.next->isDiscontinuity != 0) return true;
    float distance = 0.0f, courseRad = 0.0f;
    DistanceAndCourse(leg->pathStartLatitude, leg->pathStartLongitude, navCycle.presentLatitude,
                      navCycle.presentLongitude, &distance, &courseRad);
    double bearing = courseRad * kDegreesPerRadianTwelveDigits;
    double radial = leg->pathValue;
    if (trueRadial) {
        radial += StandardMagneticVariationDeg(leg->pathStartLatitude, leg->pathStartLongitude);
    } else {
        bearing -= run.tokenVariationDeg;
    }
    return std::fabs(FoldDeg(bearing - radial)) < kRadialToleranceDeg;
}

// The active leg's end condition by its termination type.
int32_t EndConditionMet(NavCycleRun& run) {
    const RouteLeg* leg = run.leg;
    switch (leg->pathType) {
        case kTerminationDmeDistance: {
            float d = 0.0f, course = 0.0f;
            DistanceAndCourse(navCycle.presentLatitude, navCycle.presentLongitude, leg->latitude, leg->longitude, &d,
                              &course);
            const bool movingAway = d > navCycle.typeOneLastDistanceNm && d <= kTypeOneAwayLimitNm;
            if (movingAway || run.toDistanceNm < kTypeOneReachedNm) {
                navCycle.typeOneLastDistanceNm = kTypeOneDistanceReset;
                return 1;
            }
            navCycle.typeOneLastDistanceNm = d;
            return 0;
        }
        case kTerminationMagneticRadial: return OnRadial(run, false) ? 1 : 0;
        case kTerminationTrueRadial: return OnRadial(run, true) ? 1 : 0;
        case kTerminationAltitude:
            return run.state->onGround == 0 && navCycle.presentAltitudeFt > static_cast<float>(leg->altitude) ? 1 : 0;
        default: return 0;
    }
}

}  // namespace

// The passed leg's passage: the time, the fuel on board and the altitude.
void StampPassage(NavCycleRun& run, RouteLeg* passed) {
    passed->predictedEta = static_cast<float>(run.state->timeHours);
    passed->predictedFuel = run.table->performance != nullptr ? static_cast<float>(run.table->performance->fuelWeight)
                                                               : 0.0f;
    passed->altitude = static_cast<int32_t>(std::nearbyint(navCycle.presentAltitudeFt));
}

// The route's from-leg record takes the passed leg. Its chain links are not
// kept: the leg they belonged to is freed.
void KeepAsFromLeg(FmcRoute* route, const RouteLeg* passed) {
    std::memcpy(&route->fromLeg, passed, sizeof(route->fromLeg));
    route->fromLeg.next = nullptr;
    route->fromLeg.prev = nullptr;
}

namespace {

// The last leg flown to its end. True when the route ended.
bool RouteEnded(NavCycleRun& run) {
    const RouteLeg* leg = run.leg;
    if (run.next != nullptr) return false;
    const bool reached = run.endConditionMet != 0 ||
                         (leg->pathType == kTerminationNone && leg->kind != LEG_RUNWAY && run.toDistanceNm < 1.0f);
    if (!reached || RadioHeight(run) <= kSequencingHeightFt) return false;
    navState.previousFixDistanceNm = kPassingDetectorReset;
    DeleteLegByIndex(run.route, 1);
    run.route->lateralOffset = 0;
    EndOfRouteHeld(run, navCycle.lnavEngaged != 0);
    return true;
}

// Touchdown on the runway leg. The route's origin becomes its
// destination. True when the run ends here.
bool LandedOnRunway(NavCycleRun& run) {
    if (run.leg->kind != LEG_RUNWAY) return false;
    const bool landed = run.toDistanceNm < kRunwayReachedNm ||
                        (run.toDistanceNm < kRunwayLowReachedNm && RadioHeight(run) < kRunwayLowHeightFt);
    if (!landed) return false;
    FmcRoute* route = run.route;
    DeleteLegByIndex(route, 1);
    std::memcpy(route->origin, route->destination, sizeof(route->origin));
    route->originLatitude = route->destinationLatitude;
    route->originLongitude = route->destinationLongitude;
    if (FindLeg(route->legs, 1) == nullptr) return true;
    MarkLegOneActive(route);
    RouteLeg* passed = LastPassedLeg();
    StampPassage(run, passed);
    KeepAsFromLeg(route, passed);
    return true;
}

double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
    float distance = 0.0f, course = 0.0f;
    DistanceAndCourse(lat1, lon1, lat2, lon2, &distance, &course);
    return course * kDegreesPerRadianTwelveDigits;
}

// Does the leg end now?
bool LegSequences(NavCycleRun& run, double radiusNm, double courseChangeDeg) {
    const RouteLeg* leg = run.leg;
    const int32_t turnStarts = TurnStartReached(static_cast<float>(radiusNm), static_cast<float>(courseChangeDeg),
                                                run.toDistanceNm, navState.air.groundSpeedKt, navCycle.lnavEngaged);
    const int32_t flyOverWord = static_cast<uint16_t>(leg->pathFlags & 0xFFFF);
    const bool flyBy = flyOverWord == 0;
    const bool flyOver = flyOverWord == kFlyOverWord;
    bool sequences = false;
    if (run.next->hasHold == 0) {
        if (run.endConditionMet != 0) {
            sequences = true;
        } else if (leg->pathType == kTerminationTrueRadial) {
            sequences = flyBy && turnStarts != 0;
        } else if (leg->pathType == kTerminationNone) {
            sequences = (flyBy && turnStarts != 0) || (flyOver && run.toDistanceNm <= kFlyOverReachedNm);
        }
    } else {
        sequences = run.endConditionMet != 0 ||
                    (leg->pathType == kTerminationNone && run.toDistanceNm <= kFlyOverReachedNm);
    }
    return sequences && RadioHeight(run) > kSequencingHeightFt;
}

// Where the turn onto the next leg ends.
void ComputeTurnExit(NavCycleRun& run) {
    const RouteLeg* leg = run.leg;
    const RouteLeg* next = run.next;
    const FmcRoute* route = run.route;
    const double inbound = CourseDeg(route->startLatitude, route->startLongitude, leg->latitude, leg->longitude);
    const double outbound = CourseDeg(leg->latitude, leg->longitude, next->latitude, next->longitude);
    const int32_t nextTurn = LegTurnDirection(next);
    double centreLat = 0.0, centreLon = 0.0, radius = inbound;
    TurnCentre(route->startLatitude, route->startLongitude, leg->latitude, leg->longitude, nextTurn,
               navState.air.trueAirspeedKt, static_cast<float>(outbound), &centreLat, &centreLon, &radius, leg,
               run.afds);
    float dc = 0.0f, ccRad = 0.0f;
    DistanceAndCourse(centreLat, centreLon, next->latitude, next->longitude, &dc, &ccRad);
    const double tangentAngle = radius < dc ? std::acos(radius / dc) : 0.0;
    double turn = SignedCourseChange(inbound, outbound, TURN_EITHER);
    if (turn < 0.0 && nextTurn == TURN_RIGHT) turn = -turn;
    if (turn > 0.0 && nextTurn == TURN_LEFT) turn = -turn;
    const double exitBearingDeg = (turn > 0.0 ? ccRad - tangentAngle : ccRad + tangentAngle) * kDegreesPerRadianTwelveDigits;
    PointFromCourseDistance(centreLat, centreLon, radius, exitBearingDeg, &navCycle.turnExitLatitude,
                            &navCycle.turnExitLongitude);
}

// Leg 1 is passed and the next leg becomes leg 1.
void SequenceOntoNextLeg(NavCycleRun& run) {
    FmcRoute* route = run.route;
    RouteLeg* leg = run.leg;
    if (fmcSessionRecord != nullptr) {
        route->fromLatitude = route->startLatitude;
        route->fromLongitude = route->startLongitude;
        if (route->fromLeg.pathFlags != 0) {
            route->fromLatitude = navCycle.turnExitLatitude;
            route->fromLongitude = navCycle.turnExitLongitude;
        }
    }
    RouteLeg* passed = LastPassedLeg();
    std::memcpy(passed, leg, sizeof(*passed));
    passed->next = nullptr;
    passed->prev = nullptr;
    route->startLatitude = leg->latitude;
    route->startLongitude = leg->longitude;
    route->offsetStartLatitude = leg->offsetLatitude;
    route->offsetStartLongitude = leg->offsetLongitude;
    run.leg = nullptr;
    run.next = nullptr;
    if (DeleteLeg(route, 1) == 0) return;
    MarkLegOneActive(route);
    StampPassage(run, passed);
    KeepAsFromLeg(route, passed);
}

// Sequencing onto the next leg once the turn is due. True when the leg was sequenced (the run ends).
bool SequenceWhenDue(NavCycleRun& run) {
    const RouteLeg* leg = run.leg;
    const RouteLeg* next = run.next;
    if (next == nullptr || next->isDiscontinuity != 0 || leg->kind == LEG_RUNWAY) return false;
    const double courseChangeDeg =
        std::fabs(CourseDeg(run.toLat, run.toLon, run.nextLat, run.nextLon) - run.legCourseRad * kDegreesPerRadianTwelveDigits);
    const double radiusNm = LnavTurnRadiusNm(navState.air.trueAirspeedKt, run.bankDeg);
    const bool newToWaypoint = std::strncmp(leg->ident, navCycle.lastToIdent, sizeof(navCycle.lastToIdent)) != 0 ||
                               leg->latitude != navCycle.lastToLatitude || leg->longitude != navCycle.lastToLongitude;
    if (newToWaypoint) {
        std::memcpy(navCycle.lastToIdent, leg->ident, sizeof(navCycle.lastToIdent));
        navCycle.lastToLatitude = leg->latitude;
        navCycle.lastToLongitude = leg->longitude;
        navState.previousFixDistanceNm = kPassingDetectorReset;
    }
    if (!LegSequences(run, radiusNm, courseChangeDeg)) return false;
    if (next->hasHold != 0) SetUpHoldEntry(run, run.next);
    if (leg->pathFlags != 0) ComputeTurnExit(run);
    SequenceOntoNextLeg(run);
    return true;
}

}  // namespace

// The cycle's own radius formula: TAS in ft/s squared over g tan(bank), in nm of 6080 ft.
double LnavTurnRadiusNm(double trueAirspeedKt, double bankDeg) {
    constexpr double kFeetPerSecondPerKnot = 1.6878;
    constexpr double kGravityFtPerS2 = 32.2;
    const double tanBank = std::tan(bankDeg / kDegreesPerRadianTwelveDigits);
    if (!(tanBank > 0.0)) return 0.0;
    const double speed = trueAirspeedKt * kFeetPerSecondPerKnot;
    return speed * speed / (tanBank * kGravityFtPerS2) / kFeetPerNmRounded;
}

bool SequenceActiveLeg(NavCycleRun& run) {
    DistanceAndCourse(run.fromLat, run.fromLon, run.toLat, run.toLon, &run.legDistanceNm, &run.legCourseRad);
    DistanceAndCourse(navCycle.presentLatitude, navCycle.presentLongitude, run.toLat, run.toLon, &run.toDistanceNm,
                      &run.toCourseRad);
    run.bankDeg = LnavBankLimit(run.afds, navState.air.trueAirspeedKt);
    if (LegAheadRemoved(run)) return true;
    run.endConditionMet = EndConditionMet(run);
    if (RouteEnded(run)) return true;
    if (LandedOnRunway(run)) return true;
    return SequenceWhenDue(run);
}
