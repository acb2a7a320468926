// Flying a holding pattern: the entry chosen when the cycle sequences onto a hold
// (direct, parallel or teardrop, by the outbound course seen from the track), the
// racetrack P0 (the fix) -> P1 -> P2 -> P3 in the HoldRecord, its phases (1
// inbound, 2 the turn at the fix, 3 outbound, 4 the turn back), the exit when
// EXIT HOLD is armed, and the steering of each phase: a heading on the straight
// parts, a fixed bank in the turns.
#include <cmath>
#include <cstring>

#include "fmc/cycle/nav_cycle_run.h"
#include "fmc/cycle/navigation_cycle.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/hold_geometry.h"
#include "fmc/nav/lateral_guidance.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/nav_tokens.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/units.h"

namespace {

// SetUpHoldEntry chooses the entry and lays out its points, FlyHoldLeg moves the phase on from
// position and track, and SteerHoldLeg turns the present phase into a heading or a bank for the
// guidance. They share the HoldRecord, navCycle.holdBankDeg and the leg's pathFlags. The state
// runs from HOLD_ENTRY (skipped by a direct entry) through HOLD_HOLDING to HOLD_EXITING. The same
// four points and phase numbers describe the entry path in the first state and the racetrack in
// the other two, so read them together with the state.
enum HoldEntry : int32_t { ENTRY_DIRECT = 0, ENTRY_PARALLEL = 1, ENTRY_TEARDROP = 2 };
// The entry marker (the leg's pathFlags word): 1 after a direct set-up, 2 after a
// parallel or teardrop one; it counts up on the inbound leg.
constexpr int32_t kDirectMarker = 1;
constexpr int32_t kEntryMarker = 2;

// Every entry turn is flown at 25 degrees, and R25 is its radius.
constexpr float kEntryBankDeg = 25.0f;
// kEntryBankDeg in radians, 25 x pi / 180; the two must change together, or the radius no longer
// fits the bank flown.
constexpr double kEntryBankRad = 0.43633231305555553;
constexpr double kKtToFtPerSec = 1.6878;
constexpr double kGravityFtPerSec2 = 32.2;
// The entry points as multiples of R25.
constexpr double kTeardropOutboundRadii = 2.75;
constexpr double kTeardropTurnRadii = 1.57;
constexpr double kParallelOutboundRadii = 2.41;
constexpr double kParallelTurnRadii = 2.1;
constexpr double kTeardropOffsetDeg = 40.0;
// Phase changes: points reached this close (nm), courses caught within this sector.
constexpr double kEntryPointReachedNm = 0.4;
constexpr double kPatternPointReachedNm = 0.25;
constexpr double kExitFixReachedNm = 0.4;
constexpr float kCourseCaughtDeg = 13.5f;
// A ground-speed change this large rebuilds the pattern (kt).
constexpr double kRebuildSpeedChangeKt = 10.0;

// Corrects by one turn at most, so the input must lie from -360 to below 720: 370 gives 10, -30
// gives 330 and 360 gives 0.
double Wrap360(double deg) {
    if (deg >= 360.0) return deg - 360.0;
    if (deg < 0.0) return deg + 360.0;
    return deg;
}

HoldRecord* Hold(const NavCycleRun& run) { return static_cast<HoldRecord*>(run.state->navigationCycleRecord); }

// Radius as speed squared over g times the tangent of the bank, from true airspeed and without
// wind: 250 kt is 421.95 ft/s, which at 25 degrees gives about 11860 ft, or 1.95 nm.
double EntryRadiusNm() {
    const double speed = navState.air.trueAirspeedKt * kKtToFtPerSec;
    return speed * speed / (std::tan(kEntryBankRad) * kGravityFtPerSec2) / kFeetPerNmRounded;
}

double Distance(double lat1, double lon1, double lat2, double lon2) { return GreatCircleDistance(lat1, lon1, lat2, lon2); }

// DistanceAndCourse gives radians. The result is a true course in degrees, so the steering
// subtracts the variation from it.
double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
    float distance = 0.0f, course = 0.0f;
    DistanceAndCourse(lat1, lon1, lat2, lon2, &distance, &course);
    return Wrap360(course * kDegreesPerRadianTwelveDigits);
}

double DistanceToPoint(const HoldRecord* hold, int k) {
    return Distance(navCycle.presentLatitude, navCycle.presentLongitude, hold->latitude[k], hold->longitude[k]);
}

// ComputeWind stores the track with the variation taken off, so courseDeg must be magnetic as
// well. Both bounds are wrapped to let the sector cross north: a course of 5 degrees accepts
// tracks from 351.5 through 0 to 18.5.
bool TrackWithin(double courseDeg) {
    return CourseInSector(static_cast<float>(Wrap360(courseDeg - kCourseCaughtDeg)),
                          static_cast<float>(Wrap360(courseDeg + kCourseCaughtDeg)), navState.air.trackDeg) != 0;
}

double InboundDeg(const RouteLeg* leg) { return leg->holdData.inboundCourse; }
double OutboundDeg(const RouteLeg* leg) { return Wrap360(leg->holdData.inboundCourse + 180.0); }

void BuildPattern(RouteLeg* leg, HoldRecord* hold) {
    BuildHoldPattern(leg, hold->latitude, hold->longitude, static_cast<float>(EntryRadiusNm()),
                     navState.air.groundSpeedKt, hold, static_cast<float>(navState.air.windSpeedKt),
                     static_cast<float>(navState.air.windDirectionDeg));
}

// Looks up the speed for the present altitude and gross weight and rounds it to a whole number.
// Without a performance record the weight is 0; the fuel flow is dropped.
void KeepHoldingSpeed(const NavCycleRun& run, RouteLeg* leg) {
    const float weight = run.table->performance != nullptr ? run.table->performance->grossWeight : 0.0f;
    float speed = 0.0f, fuelFlow = 0.0f;
    HoldingSpeedTable(navCycle.presentAltitudeFt, weight, &speed, &fuelFlow);
    leg->holdData.holdingSpeed = static_cast<int32_t>(std::nearbyint(speed));
}

// Remembers the ground speed the pattern was built for, cut to whole knots; AdvanceHolding
// measures later changes against it.
void KeepGroundSpeed(RouteLeg* leg) { leg->speedExtra = static_cast<int32_t>(navState.air.groundSpeedKt); }

// The racetrack built anew from the fix, entering the pattern at the fix's turn.
void StartHolding(const NavCycleRun& run, RouteLeg* leg, HoldRecord* hold, int32_t phase, float bankDeg) {
    hold->state = HOLD_HOLDING;
    BuildPattern(leg, hold);
    KeepHoldingSpeed(run, leg);
    hold->phase = phase;
    hold->turnDirection = leg->holdData.turnDirection;
    // A caller that passes 0 must store HoldTurnBank's result right afterwards: FlyHoldLeg takes a
    // bank of 0 to mean that no pattern is set up and starts it again.
    navCycle.holdBankDeg = bankDeg;
    KeepGroundSpeed(leg);
}

// Places the outbound course in sectors counted clockwise from the track. With track 90 and right
// turns (turnDirection 0), outbound 120 lies in 90 to 160, a teardrop; 270 lies in 160 to 340,
// direct; 30 lies in the rest, parallel. With left turns 90 to 200 is parallel, 200 to 20 direct
// and 20 to 90 a teardrop. The limits of the direct sector do not count as direct.
int32_t ChooseEntry(const RouteLeg* leg, double outboundDeg, double trackDeg) {
    const float t = static_cast<float>(trackDeg);
    const float o = static_cast<float>(outboundDeg);
    if (leg->holdData.turnDirection == 0) {
        if (CourseInSector(t, static_cast<float>(Wrap360(trackDeg + 70.0)), outboundDeg)) return ENTRY_TEARDROP;
        const float a = static_cast<float>(Wrap360(trackDeg + 70.0));
        const float b = static_cast<float>(Wrap360(trackDeg + 250.0));
        if (o == a || o == b) return ENTRY_PARALLEL;
        return CourseInSector(a, b, outboundDeg) ? ENTRY_DIRECT : ENTRY_PARALLEL;
    }
    if (CourseInSector(t, static_cast<float>(Wrap360(trackDeg + 110.0)), outboundDeg)) return ENTRY_PARALLEL;
    const float a = static_cast<float>(Wrap360(trackDeg + 110.0));
    const float b = static_cast<float>(Wrap360(trackDeg + 290.0));
    return CourseInSector(a, b, outboundDeg) && o != a && o != b ? ENTRY_DIRECT : ENTRY_TEARDROP;
}

void Point(const double lat, const double lon, double distanceNm, double bearingDeg, HoldRecord* hold, int k) {
    PointFromBearingDistance(lat, lon, distanceNm, Wrap360(bearingDeg), &hold->latitude[k], &hold->longitude[k]);
}

// The path runs from the fix (point 0) to points 1 and 2 and back to the fix (point 3). For right
// turns, outbound 120, no variation and r25 = 2 nm, point 1 lies 5.5 nm out on bearing 80 and
// point 2 lies 3.14 nm from it on bearing 210. The variation is added because the points are laid
// out on true bearings.
void SetUpTeardrop(const RouteLeg* leg, HoldRecord* hold, double outboundDeg, double variationDeg, double r25) {
    const bool right = leg->holdData.turnDirection == 0;
    const double b1 = variationDeg + outboundDeg + (right ? -kTeardropOffsetDeg : kTeardropOffsetDeg);
    hold->latitude[0] = hold->latitude[3] = leg->latitude;
    hold->longitude[0] = hold->longitude[3] = leg->longitude;
    Point(leg->latitude, leg->longitude, r25 * kTeardropOutboundRadii, b1, hold, 1);
    const double b2 = variationDeg + outboundDeg + (right ? 90.0 : -90.0);
    Point(hold->latitude[1], hold->longitude[1], r25 * kTeardropTurnRadii, b2, hold, 2);
}

// Drops the fraction before wrapping, so the bearing is a whole degree: 372.8 becomes 372, then
// 12, and -30.6 becomes -30, then 330.
double TruncatedBearing(double deg) {
    const double wrapped = std::trunc(Wrap360(std::trunc(deg)));
    return wrapped >= 360.0 ? wrapped - 360.0 : wrapped;
}

// Point 0 is set off from the fix to leave room for the turn onto the outbound course. For right
// turns, outbound 60, track 90, no variation and r25 = 2 nm, d = tan(15) x 2 = 0.54 nm on bearing
// 150; point 1 follows 4.82 nm on at 60, point 2 another 4.2 nm at 330, and point 3 is the fix.
void SetUpParallel(const RouteLeg* leg, HoldRecord* hold, double outboundDeg, double trackDeg, double variationDeg,
                   double r25) {
    const bool right = leg->holdData.turnDirection == 0;
    const double v = std::fabs(outboundDeg - trackDeg);
    const double d = std::tan(v / 2.0 / kDegreesPerRadianTwelveDigits) * r25;
    Point(leg->latitude, leg->longitude, d, TruncatedBearing(variationDeg + outboundDeg + (right ? 90.0 : -90.0)), hold, 0);
    Point(hold->latitude[0], hold->longitude[0], r25 * kParallelOutboundRadii, TruncatedBearing(variationDeg + outboundDeg),
          hold, 1);
    Point(hold->latitude[1], hold->longitude[1], r25 * kParallelTurnRadii,
          TruncatedBearing(variationDeg + outboundDeg + (right ? -90.0 : 90.0)), hold, 2);
    hold->latitude[3] = leg->latitude;
    hold->longitude[3] = leg->longitude;
}

// The point a quarter of the way along the outbound leg: the first turn after a
// direct entry ends when the aircraft heads for it.
void QuarterPoint(const HoldRecord* hold, double* lat, double* lon) {
    // An 8 nm outbound leg puts the point 2 nm beyond point 1 towards point 2.
    const double d = Distance(hold->latitude[1], hold->longitude[1], hold->latitude[2], hold->longitude[2]);
    const double c = CourseDeg(hold->latitude[1], hold->longitude[1], hold->latitude[2], hold->longitude[2]);
    *lat = hold->latitude[1];
    *lon = hold->longitude[1];
    PointFromBearingDistance(hold->latitude[1], hold->longitude[1], d / 4.0, c, lat, lon);
}

// The marker stays 1 until AdvanceHolding first counts it up on the inbound leg, so later turns at
// the fix no longer qualify. The phase logic and the steering both ask here, which keeps the end
// of the turn matched to the way it is flown.
bool FirstTurnAfterDirect(const RouteLeg* leg, const HoldRecord* hold) {
    return hold->phase == PHASE_TURN_AT_FIX && leg->pathFlags == kDirectMarker && hold->state == HOLD_HOLDING;
}

// The hold is flown to its end: the fix's leg goes and the route flies on.
void FinishHold(NavCycleRun& run) {
    FmcRoute* route = run.route;
    RouteLeg* passed = LastPassedLeg();
    route->startLatitude = passed->latitude;
    route->startLongitude = passed->longitude;
    route->offsetStartLatitude = passed->offsetLatitude;
    route->offsetStartLongitude = passed->offsetLongitude;
    // Both pointers lead into the list that DeleteLeg is about to change, so they are cleared
    // first; SteerHoldLeg returns on a null leg.
    run.leg = nullptr;
    run.next = nullptr;
    if (DeleteLeg(route, 1) == 0) {
        run.state->routeState = ROUTE_STATE_NONE;
        // The wipe also takes the start position set above, and zero would read as a real place,
        // so the start is marked as having no position afterwards.
        std::memset(route, 0, sizeof(*route));
        route->startLatitude = kNoPosition;
        route->startLongitude = kNoPosition;
        passed->index = 0;
        ShowNavMessage(run, kMessageEndOfRoute);
        run.afds->holdHeading = WindCorrectedHeading(navState.air.trackDeg);
        return;
    }
    MarkLegOneActive(route);
    StampPassage(run, passed);
    KeepAsFromLeg(route, passed);
}

// During an entry the phases mean something else than in the racetrack: phase 2 is the straight
// run to point 1, phase 3 the turn until the track is within 13.5 degrees of the inbound course,
// and phase 4 the run to point 3, the fix. There the racetrack replaces the entry points.
void AdvanceEntry(const NavCycleRun& run, RouteLeg* leg, HoldRecord* hold) {
    if (navCycle.lnavEngaged == 0) {
        hold->state = HOLD_HOLDING;
        return;
    }
    switch (hold->phase) {
        case PHASE_TURN_AT_FIX:
            if (DistanceToPoint(hold, 1) <= kEntryPointReachedNm) hold->phase = PHASE_OUTBOUND;
            break;
        case PHASE_OUTBOUND:
            if (TrackWithin(InboundDeg(leg))) hold->phase = PHASE_TURN_BACK;
            break;
        case PHASE_TURN_BACK:
            if (DistanceToPoint(hold, 3) <= kEntryPointReachedNm) {
                StartHolding(run, leg, hold, PHASE_TURN_AT_FIX, navCycle.holdBankDeg);
            }
            break;
        default: break;
    }
}

// True when the hold ended this run.
bool AdvanceHolding(NavCycleRun& run, RouteLeg* leg, HoldRecord* hold) {
    // Wind and speed shape the pattern, so a change of over 10 kt lays it out again while the
    // phase carries on: built at 250, it is rebuilt at 260.5 but not at 260.
    if (std::fabs(leg->speedExtra - navState.air.groundSpeedKt) > kRebuildSpeedChangeKt) {
        BuildPattern(leg, hold);
        KeepGroundSpeed(leg);
    }
    const bool engaged = navCycle.lnavEngaged != 0;
    switch (hold->phase) {
        case PHASE_INBOUND: {
            ++leg->pathFlags;
            const double d = DistanceToPoint(hold, 0);
            // Holding on, the fix starts another lap on a fresh pattern; exiting, it ends the
            // hold, from slightly further out. FinishHold deletes the leg, so nothing may use it
            // after that branch.
            if (hold->state == HOLD_HOLDING && d <= kPatternPointReachedNm) {
                StartHolding(run, leg, hold, PHASE_TURN_AT_FIX, 0.0f);
                navCycle.holdBankDeg = HoldTurnBank(hold, &leg->holdData, 1);
            } else if (hold->state == HOLD_EXITING && d <= kExitFixReachedNm) {
                FinishHold(run);
                return true;
            }
            break;
        }
        case PHASE_TURN_AT_FIX:
            if (!engaged) {
                hold->phase = PHASE_OUTBOUND;
            } else if (FirstTurnAfterDirect(leg, hold)) {
                double qLat = 0.0, qLon = 0.0;
                QuarterPoint(hold, &qLat, &qLon);
                const double toQ = CourseDeg(navCycle.presentLatitude, navCycle.presentLongitude, qLat, qLon);
                // The heading is made true here, because the bearing to the quarter point is true.
                const double heading = Wrap360(ReadNavToken(TOKEN_MAGNETIC_HEADING) + run.tokenVariationDeg);
                const double change = std::fabs(heading - toQ);
                const double distance = Distance(navCycle.presentLatitude, navCycle.presentLongitude, qLat, qLon);
                if (TurnStartReached(static_cast<float>(EntryRadiusNm()), static_cast<float>(change),
                                     static_cast<float>(distance), navState.air.groundSpeedKt, 1)) {
                    hold->phase = PHASE_OUTBOUND;
                }
            } else if (TrackWithin(OutboundDeg(leg))) {
                hold->phase = PHASE_OUTBOUND;
            }
            break;
        case PHASE_OUTBOUND: {
            // An exit armed during the turn at the fix has put point 2 on point 1. No outbound leg
            // is left to fly, so the turn back follows at once without waiting to come near point
            // 2.
            const bool collapsed = hold->latitude[1] == hold->latitude[2] && hold->longitude[1] == hold->longitude[2];
            if (hold->state == HOLD_EXITING && collapsed) {
                hold->phase = PHASE_TURN_BACK;
            } else if (DistanceToPoint(hold, 2) <= kPatternPointReachedNm) {
                hold->phase = PHASE_TURN_BACK;
                navCycle.holdBankDeg = HoldTurnBank(hold, &leg->holdData, 2);
            }
            break;
        }
        case PHASE_TURN_BACK:
            // With LNAV off the turn is not waited for; otherwise it ends once the track is within
            // 13.5 degrees of the inbound course.
            if (!engaged || TrackWithin(InboundDeg(leg))) hold->phase = PHASE_INBOUND;
            break;
        default: break;
    }
    return false;
}

// Here desiredTrack carries a heading, while SteerBank puts a bank angle in the same field.
// lateralState tells the reader which it is, so the two must be written together.
void SteerHeading(NavCycleRun& run, double headingDeg) {
    run.guidance->desiredTrack = static_cast<float>(Wrap360(headingDeg));
    run.guidance->lateralState = LATERAL_GUIDANCE_STEER_HEADING;
    run.guidance->lateralValid = 1;
}

void SteerBank(NavCycleRun& run, float bankDeg, bool left) {
    run.guidance->desiredTrack = bankDeg;
    run.guidance->lateralState = left ? LATERAL_GUIDANCE_BANK_LEFT : LATERAL_GUIDANCE_BANK_RIGHT;
    run.guidance->lateralValid = 1;
}

// Cross-track distance of the present position from the segment a -> b, measured
// from point k of it (positive right of the segment).
double CrossTrackFrom(const HoldRecord* hold, int a, int b, int k) {
    // Both courses go on in radians, just as DistanceAndCourse gives them.
    float d = 0.0f, toPresent = 0.0f, segment = 0.0f, unused = 0.0f;
    DistanceAndCourse(hold->latitude[k], hold->longitude[k], navCycle.presentLatitude, navCycle.presentLongitude, &d,
                      &toPresent);
    DistanceAndCourse(hold->latitude[a], hold->longitude[a], hold->latitude[b], hold->longitude[b], &unused, &segment);
    return CrossTrackDistance(toPresent, segment, d);
}

}  // namespace

void SetUpHoldEntry(NavCycleRun& run, RouteLeg* holdLeg) {
    const double outbound = OutboundDeg(holdLeg);
    const double track = navState.air.trackDeg;
    HoldRecord* hold = Hold(run);
    if (navCycle.lnavEngaged == 0) {
        if (hold == nullptr) return;
        // With LNAV off no entry is flown: the racetrack is laid out at once with the aircraft
        // taken as inbound. The bank of 25 degrees is not 0, so FlyHoldLeg does not start the
        // pattern over.
        StartHolding(run, holdLeg, hold, PHASE_INBOUND, kEntryBankDeg);
        return;
    }
    const int32_t entry = ChooseEntry(holdLeg, outbound, track);
    holdLeg->holdData.entryType = entry;
    if (hold == nullptr) return;
    const double r25 = EntryRadiusNm();
    const double variation = run.tokenVariationDeg;
    if (entry == ENTRY_DIRECT) {
        // A direct entry close to the outbound course needs no turn at the fix: track 90 and
        // outbound 170 differ by 80 and start outbound, while outbound 270 differs by 180 and
        // starts with the turn.
        StartHolding(run, holdLeg, hold, std::fabs(outbound - track) > 90.0 ? PHASE_TURN_AT_FIX : PHASE_OUTBOUND, 0.0f);
        navCycle.holdBankDeg = HoldTurnBank(hold, &holdLeg->holdData, 1);
        holdLeg->pathFlags = kDirectMarker;
        return;
    }
    if (entry == ENTRY_TEARDROP) SetUpTeardrop(holdLeg, hold, outbound, variation, r25);
    else SetUpParallel(holdLeg, hold, outbound, track, variation, r25);
    hold->phase = PHASE_TURN_AT_FIX;
    hold->state = HOLD_ENTRY;
    hold->turnDirection = holdLeg->holdData.turnDirection;
    navCycle.holdBankDeg = kEntryBankDeg;
    holdLeg->pathFlags = kEntryMarker;
}

void FlyHoldLeg(NavCycleRun& run) {
    HoldRecord* hold = Hold(run);
    RouteLeg* leg = run.leg;
    if (hold == nullptr || leg == nullptr) return;
    // A bank of 0 marks a hold reached without its set-up, so the pattern is built here as after a
    // direct entry.
    if (navCycle.holdBankDeg == 0.0f) {
        StartHolding(run, leg, hold, PHASE_TURN_AT_FIX, 0.0f);
        navCycle.holdBankDeg = HoldTurnBank(hold, &leg->holdData, 1);
        leg->pathFlags = kDirectMarker;
    }
    // Must come before the arrival time, which reads the distanceToGo it leaves in the record: 10
    // nm at 200 kt adds 0.05 h to the present time. A ground speed of 0 skips the division and
    // keeps the old time.
    HoldDistanceToGo(hold, navCycle.presentLatitude, navCycle.presentLongitude);
    if (navState.air.groundSpeedKt > 0.0) {
        leg->predictedEta = static_cast<float>(hold->distanceToGo / navState.air.groundSpeedKt + run.state->timeHours);
    }
    // An exit armed during the entry waits until the state is HOLD_HOLDING. The change of state
    // makes this run once; in the inbound and turn-back phases the aircraft simply flies on to the
    // fix.
    if (leg->holdData.exitArmed != 0 && hold->state == HOLD_HOLDING) {
        hold->state = HOLD_EXITING;
        if (hold->phase == PHASE_TURN_AT_FIX) {
            hold->outboundLengthNm = 0.0f;
            // The racetrack shrinks to its two turns: point 2 falls on point 1 and point 3 on
            // point 0.
            hold->latitude[2] = hold->latitude[1];
            hold->longitude[2] = hold->longitude[1];
            hold->latitude[3] = hold->latitude[0];
            hold->longitude[3] = hold->longitude[0];
        } else if (hold->phase == PHASE_OUTBOUND) {
            // Already outbound, the aircraft turns back from where it is, so the exit path is
            // built from the present position.
            BuildHoldExitPath(leg, hold->latitude, hold->longitude, navCycle.presentLatitude, navCycle.presentLongitude,
                              hold);
            hold->phase = PHASE_TURN_BACK;
        }
    }
    if (hold->state == HOLD_ENTRY) {
        AdvanceEntry(run, leg, hold);
        return;
    }
    AdvanceHolding(run, leg, hold);
}

void SteerHoldLeg(NavCycleRun& run) {
    HoldRecord* hold = Hold(run);
    const RouteLeg* leg = run.leg;
    if (hold == nullptr || leg == nullptr || leg->hasHold == 0) return;
    const double present[2] = {navCycle.presentLatitude, navCycle.presentLongitude};
    const bool right = leg->holdData.turnDirection == 0;
    if (hold->state != HOLD_ENTRY) {
        if (hold->phase == PHASE_INBOUND || hold->phase == PHASE_OUTBOUND) {
            const bool inbound = hold->phase == PHASE_INBOUND;
            // The inbound leg runs from point 3 to point 0, the outbound leg from point 1 to point
            // 2. The heading aims at the far end b, and the cross-track distance corrects it back
            // onto the leg.
            const int a = inbound ? 3 : 1;
            const int b = inbound ? 0 : 2;
            const double x = CrossTrackFrom(hold, a, b, a);
            const double course =
                CourseDeg(present[0], present[1], hold->latitude[b], hold->longitude[b]) - run.state->magneticVariationDeg;
            const float reference = static_cast<float>(inbound ? InboundDeg(leg) : OutboundDeg(leg));
            SteerHeading(run, HoldInterceptHeading(static_cast<float>(WindCorrectedHeading(Wrap360(course))),
                                                   static_cast<float>(x), reference));
            return;
        }
        // The first turn after a direct entry can begin from many directions, so it is steered as
        // a heading to the quarter point instead of a fixed bank.
        if (FirstTurnAfterDirect(leg, hold)) {
            double qLat = 0.0, qLon = 0.0;
            QuarterPoint(hold, &qLat, &qLon);
            SteerHeading(run, WindCorrectedHeading(
                                  Wrap360(CourseDeg(present[0], present[1], qLat, qLon) - run.tokenVariationDeg)));
            return;
        }
        SteerBank(run, navCycle.holdBankDeg, !right);
        return;
    }
    if (hold->phase == PHASE_OUTBOUND) {
        const bool parallel = leg->holdData.entryType == ENTRY_PARALLEL;
        // A parallel entry turns against the hold's own direction, a teardrop with it: in a
        // right-hand hold parallel banks left and teardrop right, and in a left-hand hold the
        // reverse.
        SteerBank(run, kEntryBankDeg, right ? parallel : !parallel);
        return;
    }
    // The two straight parts of the entry: point 0 to 1 in phase 2, and point 2 to 3 in phase 4.
    const int a = hold->phase == PHASE_TURN_AT_FIX ? 0 : 2;
    const int b = hold->phase == PHASE_TURN_AT_FIX ? 1 : 3;
    const double x = CrossTrackFrom(hold, a, b, b);
    const double course = CourseDeg(present[0], present[1], hold->latitude[b], hold->longitude[b]) - run.tokenVariationDeg;
    SteerHeading(run, InterceptHeading(static_cast<float>(WindCorrectedHeading(Wrap360(course))), static_cast<float>(x)));
}
