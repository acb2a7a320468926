// The navigation cycle's LNAV steering: the heading LNAV steers on the active leg.
// A fixed-course leg flies its course; the first leg of a new route is joined at
// once with the intercept law; after a leg was passed (or with an intercept
// course) an aircraft far off the leg on a heading that never meets it is told
// NOT ON INTERCEPT HEADING instead of being turned toward it.
#include <cmath>
#include <cstring>

#include "fmc/cycle/nav_cycle_run.h"
#include "fmc/cycle/navigation_cycle.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/lateral_guidance.h"
#include "fmc/nav/nav_state.h"

namespace {

// Beyond this cross-track distance a just-engaged LNAV checks the heading first.
constexpr double kInterceptCheckNm = 2.5;
// The turn toward the fix is forced the leg's way only beyond this heading change.
constexpr double kForcedTurnMinimumDeg = 20.0;

double Wrap360(double deg) {
    while (deg >= 360.0) deg -= 360.0;
    while (deg < 0.0) deg += 360.0;
    return deg;
}

// "Steer H": the heading goes into the guidance block, with the active leg's
// forced turn direction unless plain.
void Steer(NavCycleRun& run, double headingDeg, bool plain) {
    NavGuidanceBlock* guidance = run.guidance;
    float track = static_cast<float>(Wrap360(headingDeg));
    if (!plain) {
        const int32_t direction = LegTurnDirection(run.leg);
        if (direction == TURN_LEFT) track += kForcedLeftTurnMark;
        if (direction == TURN_RIGHT) track += kForcedRightTurnMark;
    }
    guidance->lateralValid = 1;
    guidance->lateralState = LATERAL_GUIDANCE_STEER_HEADING;
    guidance->desiredTrack = track;
}

bool LegHasTurnWord(const RouteLeg* leg) { return leg->ident[0] != '\0' && leg->pathFlags != 0; }

struct SteeringGeometry {
    double fromLat, fromLon, toLat, toLon;
    float legCourseRad;
    float fromDistanceNm;      // from -> present
    float fromCourseRad;
    float toCourseRad;         // present -> to
    double crossTrackNm;
};

// The leg as steered, from the turn exit when the passed leg turned.
SteeringGeometry TakeSteeringGeometry(const NavCycleRun& run) {
    const FmcRoute* route = run.route;
    SteeringGeometry g = {};
    g.fromLat = route->startLatitude;
    g.fromLon = route->startLongitude;
    if (LegHasTurnWord(LastPassedLeg())) {
        g.fromLat = navCycle.turnExitLatitude;
        g.fromLon = navCycle.turnExitLongitude;
    }
    g.toLat = run.leg->latitude;
    g.toLon = run.leg->longitude;
    if (run.offsetFlown) {
        g.fromLat = route->offsetStartLatitude;
        g.fromLon = route->offsetStartLongitude;
        g.toLat = run.leg->offsetLatitude;
        g.toLon = run.leg->offsetLongitude;
    }
    float distance = 0.0f;
    DistanceAndCourse(g.fromLat, g.fromLon, g.toLat, g.toLon, &distance, &g.legCourseRad);
    DistanceAndCourse(g.fromLat, g.fromLon, navCycle.presentLatitude, navCycle.presentLongitude, &g.fromDistanceNm,
                      &g.fromCourseRad);
    DistanceAndCourse(navCycle.presentLatitude, navCycle.presentLongitude, g.toLat, g.toLon, &distance,
                      &g.toCourseRad);
    g.crossTrackNm = CrossTrackDistance(g.fromCourseRad, g.legCourseRad, g.fromDistanceNm);
    return g;
}

double MagneticCourseToFix(const NavCycleRun& run, const SteeringGeometry& g) {
    return g.toCourseRad * kDegreesPerRadianTwelveDigits - run.state->magneticVariationDeg;
}

bool SteeringAllowed(const NavCycleRun& run) {
    return run.leg->isActiveStart == 1 && run.afds->radioHeight > kSequencingHeightFt;
}

// Steering onto the first leg: no leg passed yet and no intercept course.
void SteerFirstLeg(NavCycleRun& run, const SteeringGeometry& g) {
    navCycle.lnavJustEngaged = 0;
    navCycle.interceptMessageShown = 0;
    if (!SteeringAllowed(run)) return;
    const double direct = WindCorrectedHeading(MagneticCourseToFix(run, g));
    if (run.route->startLatitude == kNoPosition || run.leg->pathType == kTerminationDirect) {
        Steer(run, direct, true);
        return;
    }
    navCycle.crossTrackNm = static_cast<float>(g.crossTrackNm);
    const float x = static_cast<float>(g.crossTrackNm);
    const double heading = run.offsetFlown ? OffsetInterceptHeading(static_cast<float>(direct), x)
                                           : InterceptHeading(static_cast<float>(direct), x);
    Steer(run, heading, false);
}

double FoldedDifferenceDeg(double a, double b) {
    double d = std::fabs(Wrap360(a) - Wrap360(b));
    return d > 180.0 ? 360.0 - d : d;
}

// Steering a later leg: a leg was passed, or an intercept course is set.
void SteerLaterLeg(NavCycleRun& run, const SteeringGeometry& g) {
    if (!SteeringAllowed(run)) return;
    navCycle.crossTrackNm = static_cast<float>(g.crossTrackNm);
    const double absCrossTrack = std::fabs(g.crossTrackNm);
    if (absCrossTrack > kInterceptCheckNm && navCycle.lnavJustEngaged != 0) {
        const double radiusNm = LnavTurnRadiusNm(navState.air.trueAirspeedKt, run.bankDeg);
        const double change = std::fabs(g.legCourseRad * kDegreesPerRadianTwelveDigits - run.trueHeadingDeg);
        const int32_t captureTurnStarts =
            TurnStartReached(static_cast<float>(radiusNm), static_cast<float>(change),
                             static_cast<float>(absCrossTrack), navState.air.groundSpeedKt, 1);
        if (captureTurnStarts == 0) {
            const int32_t intercepts = HeadingInterceptsLeg(g.fromLat, g.fromLon, g.toLat, g.toLon,
                                                            navCycle.presentLatitude, navCycle.presentLongitude,
                                                            run.trueHeadingDeg, g.fromDistanceNm);
            if (intercepts == 0) {
                if (navCycle.interceptMessageShown == 0) ShowNavMessage(run, kMessageNotOnInterceptHeading);
                navCycle.interceptMessageShown = 1;
                run.guidance->lateralValid = 0;
                return;
            }
            const FmcStateRecord* state = run.table->fmcState;
            if (state->messageShowing == 1 && run.table->scratchpad != nullptr &&
                std::strncmp(run.table->scratchpad, kNotOnInterceptHeadingText, sizeof(kNotOnInterceptHeadingText)) ==
                    0) {
                RemoveInterceptMessage(run.table);
                run.guidance->lateralValid = 0;
            }
            navCycle.interceptMessageShown = 0;
            return;
        }
    }
    navCycle.lnavJustEngaged = 0;
    navCycle.interceptMessageShown = 0;
    const double course = MagneticCourseToFix(run, g);
    const double heading =
        InterceptHeading(static_cast<float>(WindCorrectedHeading(course)), static_cast<float>(g.crossTrackNm));
    const bool plain = FoldedDifferenceDeg(g.toCourseRad * kDegreesPerRadianTwelveDigits, run.trueHeadingDeg) <= kForcedTurnMinimumDeg;
    Steer(run, heading, plain);
}

}  // namespace

void SteerActiveLeg(NavCycleRun& run) {
    if (navCycle.lnavEngaged == 0) return;
    if (run.leg->hasHold != 0) {
        SteerHoldLeg(run);
        return;
    }
    const SteeringGeometry g = TakeSteeringGeometry(run);
    if (run.leg->isActiveStart == 1 && run.leg->pathType > kTerminationNone) {
        double heading = run.leg->fixedCourse;
        if (run.leg->hasFixedCourse != 0) heading = WindCorrectedHeading(heading);
        Steer(run, heading, false);
        return;
    }
    if (LastPassedLeg()->index == 0 && run.route->interceptCourse == kNoCourse) {
        SteerFirstLeg(run, g);
    } else {
        SteerLaterLeg(run, g);
    }
}
