// The vertical half of the navigation cycle: the ECON speeds of the performance
// record, the VNAV phase (climb, cruise, descent), and the vertical guidance the
// AFDS flies in VNAV: target speed, target altitude, vertical speed, the descent
// path deviation and angles, the distance to the top of descent. It ends with
// the schedule of the prediction pass.
#include "fmc/cycle/vertical_guidance.h"

#include <cmath>
#include <cstring>

#include "fmc/route/scratchpad_messages.h"
#include "gaugekit/records/air_data_block.h"
#include "fmc/nav/atmosphere.h"
#include "fmc/cycle/nav_cycle_run.h"
#include "fmc/cycle/navigation_cycle.h"
#include "fmc/cycle/route_predictions.h"
#include "fmc/nav/descent_path.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/performance_model.h"
#include "fmc/nav/weight_tables.h"
#include "fmc/route/leg_constraints.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"
#include "gaugekit/units.h"

// The flag outlives a run. Cruise sets it when it shows the message and Descent clears it, so the
// message comes once until a descent has been flown.
VerticalGuidanceState verticalGuidance;

namespace {

// The altitude bands of the phases and of the path.
constexpr float kAltitudeBandFt = 20.0f;
// Used twice in Descent: a constraint up to 500 ft above the aircraft still counts as ahead, and a
// deviation of more than 500 ft ends the fine tracking of the path.
constexpr int32_t kPathBandFt = 500;
constexpr int32_t kCruiseDescentFpm = -1250;
// RESET MCP ALT 15 nm before the top of descent, the AFDS's request 17 nm before.
constexpr double kResetMessageNm = 15.0;
constexpr double kResetRequestNm = 17.0;
constexpr int32_t kNoDescentConstraint = 99999;
constexpr int32_t kPredictionRuns = 10;
// The path's deceleration rate: a speed constraint ahead holds the target to its
// speed plus this for every nm still to go to its fix.
constexpr double kDecelerationKtPerNm = 5.5;
// The flap-position token's detents of the speed limits.
constexpr double kFlaps205 = 3958.0;
constexpr double kFlaps205High = 7896.0;
constexpr double kFlaps225 = 1648.0;
constexpr double kFlapsRetracted = 10.0;
constexpr GAUGE_TOKEN kTokenMachX20480 = 0x40;
constexpr GAUGE_TOKEN kTokenFlaps = 0x149;
constexpr GAUGE_TOKEN kTokenGearOrDrag = 0x14d;
constexpr GAUGE_TOKEN kTokenOnGround = 0x3c;
constexpr GAUGE_TOKEN kVerticalTokens[] = {kTokenMachX20480, kTokenFlaps, kTokenGearOrDrag, kTokenOnGround};
constexpr int kVerticalTokenCount = sizeof(kVerticalTokens) / sizeof(kVerticalTokens[0]);
// Entry i belongs to kVerticalTokens[i]; ReadTokens fills the values by that index and Token looks
// them up by it.
MODULE_VAR verticalTokens[kVerticalTokenCount];

// An id that is not in kVerticalTokens reads as 0, so a new token has to join that table before it
// is asked for here.
double Token(GAUGE_TOKEN id) {
    for (int i = 0; i < kVerticalTokenCount; ++i) {
        if (kVerticalTokens[i] == id) return verticalTokens[i].var_value.n;
    }
    return 0.0;
}

void ReadTokens() {
    // Without the panel import no lookup can be made, and the values stay as they were: zero after
    // InitVerticalGuidance.
    if (ImportTable.PANELSentry.fnptr == nullptr) return;
    for (int i = 0; i < kVerticalTokenCount; ++i) {
        verticalTokens[i].id = kVerticalTokens[i];
        lookup_var(&verticalTokens[i]);
    }
}

void SetPhase(FmcStateRecord* state, int32_t phase) {
    // The page follows the phase only when the phase changes, so a page chosen in between is not
    // pulled back on each run. Losing the phase leaves the page alone.
    if (phase != FLIGHT_PHASE_NONE && phase != state->flightPhase) state->vnavPage = phase;
    state->flightPhase = phase;
}

bool HasAltitudeConstraint(const RouteLeg* leg) { return leg->altitudeState != kNoConstraint; }

// Changes the leg in the route itself, so the constraint stays gone on later runs and
// HasAltitudeConstraint is false for it from here on.
void DeleteConstraints(RouteLeg* leg) {
    leg->altitude = 0;
    leg->speed = 0.0f;
    leg->altitudeType = ALTITUDE_AT;
    leg->altitudeState = kNoConstraint;
    leg->speedState = kNoConstraint;
}

void ShowVnavMessage(int32_t number) {
    if (fmcDataTable == nullptr) return;
    ShowScratchpadMessage(number, fmcDataTable->scratchpad, fmcDataTable->savedEntry, fmcDataTable->fmcState);
}

// The weight speed and the ECON climb, cruise and descent speeds.
void KeepEconSpeeds(PerformanceRecord* p) {
    const double w = p->grossWeight;
    // The weight is in thousands. Both lines meet at 330, where each gives 230; at 255 the lower
    // one gives 75 / 150 * 42 + 188 = 209.
    p->maxClimbAngle = static_cast<int32_t>(w > 330.0 ? (w - 330.0) / 90.0 * 32.0 + 230.0 : (w - 180.0) / 150.0 * 42.0 + 188.0);
    const int32_t ci = p->costIndex;
    if (p->climbEcon != 0) {
        // Cost index 100 at weight 310: 31 + 275.5 is cut to 306, the weight adds 110 / 220 * 46 =
        // 23, and the climb speed is 329.
        int32_t cas = static_cast<int32_t>(std::trunc(std::trunc(ci * 0.31 + 275.5) + (w - 200.0) / 220.0 * 46.0));
        p->climbSpeed = cas < 350 ? cas : 350;
        p->climbMach = p->cruiseSpeed;
    }
    if (p->cruiseEcon != 0 || p->cruiseLrc != 0) {
        p->cruiseSpeed = InterpolatePerformanceByAltitude(p->grossWeight, ci, p->cruiseAltitude, p->cruiseLrc);
        if (p->climbEcon != 0) {
            p->climbMach = p->cruiseSpeed;
            // The CAS of the cruise Mach at the cruise altitude is the least climb speed. It is
            // applied after the limit of 350 above and can lift the speed past it.
            const int32_t machCas = static_cast<int32_t>(
                CasFromMach(p->cruiseSpeed, PressureRatio(p->cruiseAltitude)));
            if (machCas > p->climbSpeed) p->climbSpeed = machCas;
        }
    }
    if (p->descentEcon != 0) {
        // Runs from 250 at cost index 34 up to 349 at 124. Index 79 is halfway: 45 / 90 * 99 + 250
        // = 299.5, cut to 299.
        p->descentSpeed = ci <= 34 ? 250 : ci >= 124 ? 349 : static_cast<int32_t>((ci - 34) / 90.0 * 99.0 + 250.0);
        p->descentMach = p->cruiseSpeed;
    }
}

double DistanceToFix(const RouteLeg* leg) {
    return GreatCircleDistance(navCycle.presentLatitude, navCycle.presentLongitude, leg->latitude, leg->longitude);
}

// DES NOW (or DES DIR) in the climb or the cruise: the descent begins when a top
// of descent is predicted. True when the request was there (nothing else this run).
bool DescendNowRequested(FmcStateRecord* state, PerformanceRecord* p) {
    // The request is used up when it is first seen. If no top of descent is predicted it is
    // dropped without a phase change, and the caller still ends its run.
    if (p->descentConstraintState == kConstraintNone) return false;
    p->descentConstraintState = kConstraintNone;
    if (p->topOfDescentDistance > 0.0f) SetPhase(state, FLIGHT_PHASE_DESCENT);
    return true;
}

// The climb: the next constraint the climb can meet, the speed schedule and its limits.
void Climb(NavCycleRun& run, FmcRoute* route, PerformanceRecord* p) {
    NavGuidanceBlock* g = run.guidance;
    FmcStateRecord* state = run.state;
    const double altitude = navCycle.presentAltitudeFt;
    if (DescendNowRequested(state, p)) return;
    // With a cruise altitude of 35000 the climb ends at 34980. Target speed and altitude keep
    // their last values until Cruise sets them on the next run.
    if (altitude + kAltitudeBandFt >= p->cruiseAltitude) {
        SetPhase(state, FLIGHT_PHASE_CRUISE);
        g->verticalState = VERTICAL_GUIDANCE_HOLD;
        std::memset(p->climbConstraintIdent, 0, sizeof(p->climbConstraintIdent));
        p->climbConstraintAltitude = kNoConstraintAltitude;
        return;
    }
    g->targetAltitude = p->cruiseAltitude;
    // A leg found here also proves that the route is not null, which the read of the departure
    // runway further down relies on.
    RouteLeg* leg = route != nullptr ? FindNavLeg(route->legs, 1) : nullptr;
    if (leg == nullptr) return;
    double toc = 0.0, t = 0.0, f = 0.0;
    ClimbByAltitude(p->grossWeight, altitude, p->cruiseAltitude, &toc, &t, &f, run.cockpit, leg, route);
    p->climbConstraintSpeedFlag = 0;
    bool taken = false;
    // The first speed met wins; the flag keeps a later leg from replacing it.
    auto takeSpeed = [&](const RouteLeg* l) {
        if (l->speedState != kNoConstraint && p->climbConstraintSpeedFlag == 0) {
            p->climbConstraintSpeedFlag = 1;
            p->climbConstraintSpeed = static_cast<int32_t>(std::trunc(l->speed));
        }
    };
    double d = DistanceToFix(leg);
    for (int32_t n = 0; leg != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
        // d is the distance along the route to this leg's fix. Past the end of the climb a
        // constraint can no longer shape it, so the search stops.
        if (d > toc) break;
        if (HasAltitudeConstraint(leg)) {
            // A pending delete request removes constraints below the MCP altitude. The value
            // kConstraintDeleted is spent on the first one; another pending value goes on through
            // the legs that the climb reaches.
            if (p->climbConstraintState > kConstraintNone && leg->altitude < run.afds->altitudeWindow) {
                DeleteConstraints(leg);
                if (p->climbConstraintState == kConstraintDeleted) p->climbConstraintState = kConstraintNone;
            } else if (leg->altitudeType == ALTITUDE_AT_OR_ABOVE) {
                takeSpeed(leg);
            } else {
                g->targetAltitude = leg->altitude;
                std::memset(p->climbConstraintIdent, 0, sizeof(p->climbConstraintIdent));
                std::memcpy(p->climbConstraintIdent, leg->ident, sizeof(p->climbConstraintIdent) - 1);
                p->climbConstraintAltitude = leg->altitude;
                takeSpeed(leg);
                taken = true;
                break;
            }
        }
        // A leg's distance is the stretch beyond its own fix, so it is added before moving on, and
        // d then fits the next leg.
        d += leg->distance;
    }
    if (!taken) {
        p->climbConstraintAltitude = kNoConstraintAltitude;
        std::memset(p->climbConstraintIdent, 0, sizeof(p->climbConstraintIdent));
        p->climbConstraintSpeedFlag = 0;
    }
    p->climbConstraintState = kConstraintNone;
    g->verticalState = altitude < g->targetAltitude - kAltitudeBandFt ? VERTICAL_GUIDANCE_CHANGE : VERTICAL_GUIDANCE_HOLD;
    // Once passed, the limit is switched off for good by the value -1, so a dip back below that
    // altitude does not bring the lower speed back.
    if (altitude > p->climbTransitionAltitude) p->climbTransitionAltitude = -1;
    if (altitude > p->climbRestrictionAltitude) p->climbRestrictionAltitude = p->climbRestrictionSpeed = 0;

    const double originElevation = route->departureRunwayRecord.elevation;
    int32_t speed = 0;
    // The order is the priority: takeoff speed up to the acceleration height above the runway,
    // then the entered restriction, then the transition speed, then the climb schedule.
    if (state->onGround != 0 || altitude - originElevation < p->accelerationHeight) {
        speed = p->selectedV2 + 15;
    } else if (p->climbRestrictionAltitude != 0 && p->climbRestrictionSpeed != 0 && altitude < p->climbRestrictionAltitude) {
        speed = p->climbRestrictionSpeed;
    } else if (p->climbTransitionAltitude > 0 && p->climbTransitionSpeed != 0 && altitude < p->climbTransitionAltitude) {
        speed = p->climbTransitionSpeed;
    } else {
        const AirDataBlock* air = run.cockpit->airDataBlock;
        const double cas = air != nullptr ? air->calibratedAirspeedKt : 0.0;
        // Estimates the Mach number at the climb speed by scaling the present one. At 300 kt and
        // Mach 0.75, a climb speed of 320 gives 0.80; with a climb Mach of 0.84 the target stays
        // 320, and once the estimate reaches 0.84 it becomes 840.
        const double machNow = cas > 1.0 ? p->climbSpeed * Token(kTokenMachX20480) / cas / 20480.0 : 0.0;
        speed = p->climbMach > machNow ? p->climbSpeed : static_cast<int32_t>(p->climbMach * 1000.0f);
    }
    // The limits from here on are in knots but also catch a Mach target, which is held in
    // thousandths: 840 is above 250 and so becomes 250.
    if (p->climbConstraintSpeedFlag != 0 && speed > p->climbConstraintSpeed) speed = p->climbConstraintSpeed;
    if (Token(kTokenGearOrDrag) > 10.0 && speed > 265) speed = 265;
    const double flaps = Token(kTokenFlaps);
    int32_t flapLimit = 0;
    if (flaps > kFlaps205High || flaps > kFlaps205) flapLimit = 205;
    else if (flaps > kFlaps225) flapLimit = 225;
    else if (flaps > kFlapsRetracted) flapLimit = 245;
    if (flapLimit != 0 && speed > flapLimit) speed = flapLimit;
    g->targetSpeed = speed;
}

// The cruise: hold the cruise altitude and find the top of descent.
void Cruise(NavCycleRun& run, FmcRoute* route, PerformanceRecord* p) {
    NavGuidanceBlock* g = run.guidance;
    FmcStateRecord* state = run.state;
    const double altitude = navCycle.presentAltitudeFt;
    if (DescendNowRequested(state, p)) return;
    g->targetVerticalSpeed = 0;
    if (p->climbTransitionAltitude > 0 && altitude < p->climbTransitionAltitude) g->targetSpeed = p->climbTransitionSpeed;
    else g->targetSpeed = p->cruiseSpeed < 1.0f ? static_cast<int32_t>(p->cruiseSpeed * 1000.0f) : static_cast<int32_t>(p->cruiseSpeed);
    // With a cruise altitude of 35000, 34980 or lower climbs back and 35020 or higher descends at
    // 1250 fpm. In between the altitude is held and the target altitude is not rewritten.
    if (altitude + kAltitudeBandFt <= p->cruiseAltitude) {
        g->verticalState = VERTICAL_GUIDANCE_CHANGE;
        g->targetAltitude = p->cruiseAltitude;
    } else {
        g->verticalState = VERTICAL_GUIDANCE_HOLD;
        if (altitude - kAltitudeBandFt >= p->cruiseAltitude) {
            g->targetAltitude = p->cruiseAltitude;
            g->targetVerticalSpeed = kCruiseDescentFpm;
        }
    }
    RouteLeg* leg = route != nullptr ? FindNavLeg(route->legs, 1) : nullptr;
    if (leg == nullptr) return;
    double d = DistanceToFix(leg);
    RouteLeg* constraint = nullptr;
    for (int32_t n = 0; leg != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
        if (AnchorsDescentPath(leg) && leg->altitude < p->cruiseAltitude) {
            constraint = leg;
            break;
        }
        d += leg->distance;
    }
    if (constraint == nullptr) {
        g->descentConstraintAltitude = kNoDescentConstraint;
        run.cockpit->distanceToDescent = 0.0;
        return;
    }
    const int32_t c = constraint->altitude;
    double s = 0.0;
    const DescentPathTable* path = g->descentPath;
    if (path != nullptr) {
        const int32_t end = DescentPathEndIndex(path);
        // s becomes the length of the path from its top down to the constraint altitude. The extra
        // foot keeps a point that lies at the constraint itself out of the sum.
        for (int32_t k = 0; k < end && path->altitude[k] > c + 1; ++k) s += path->segmentDistance[k];
    }
    std::memset(p->descentConstraintIdent, 0, sizeof(p->descentConstraintIdent));
    std::memcpy(p->descentConstraintIdent, constraint->ident, sizeof(p->descentConstraintIdent) - 1);
    p->descentConstraintAltitude = c;
    // The descent starts when the path needs more distance than is left: with a path of 100 nm, as
    // soon as the fix is less than 100 nm away.
    if (path != nullptr && s > d) {
        SetPhase(state, FLIGHT_PHASE_DESCENT);
        g->targetAltitude = c;
        g->descentConstraintAltitude = c;
    } else if (run.afds->pitchModeActive == PITCH_VNAV && run.afds->altitudeWindow >= p->cruiseAltitude && s > 0.0) {
        // For a path of 100 nm the request goes out below 117 nm to the fix and the message
        // follows below 115. Once the message has been shown, neither is repeated.
        if (s + kResetMessageNm > d && !verticalGuidance.resetMessageShown) {
            ShowVnavMessage(MSG_RESET_MCP_ALT);
            verticalGuidance.resetMessageShown = 1;
        } else if (s + kResetRequestNm > d && !verticalGuidance.resetMessageShown) {
            run.afds->resetAltitudeRequest = 1;
        }
    }
    run.cockpit->distanceToDescent = p->topOfDescentDistance;
}

// The speed constraints of the legs up to the one the path runs to are not on the
// path (it meets only that leg's and those after it). On the leg to such a fix
// the target is its speed (LNAV passes the fix where the turn begins); before
// that leg, its speed plus the path's deceleration rate over the distance to the
// leg's start.
int32_t SpeedConstraintsAhead(const RouteLeg* first, double distanceToFirstNm, const RouteLeg* last, int32_t speed) {
    // A target in thousandths of Mach cannot be compared with limits in knots, so it passes
    // unchanged.
    if (speed >= kSpeedWindowMinMachX1000) return speed;
    double toLegStartNm = 0.0;
    double toFixNm = distanceToFirstNm;
    const RouteLeg* leg = first;
    for (int32_t n = 0; leg != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
        if (leg->speedState != kNoConstraint && leg->speed >= 1.0f) {
            // A 240 kt fix whose leg starts 10 nm ahead allows 240 + 5.5 * 10 = 295 now. On the
            // first leg the distance is zero and the limit is the constraint speed itself.
            const double limit = std::trunc(leg->speed + kDecelerationKtPerNm * toLegStartNm);
            if (limit < speed) speed = static_cast<int32_t>(limit);
        }
        if (leg == last) break;
        toLegStartNm = toFixNm;
        toFixNm += leg->distance;
    }
    return speed;
}

// The descent along the path to the next constraint below.
void Descent(NavCycleRun& run, FmcRoute* route, PerformanceRecord* p) {
    NavGuidanceBlock* g = run.guidance;
    verticalGuidance.resetMessageShown = 0;
    const double altitude = navCycle.presentAltitudeFt;
    const double gs = navState.air.groundSpeedKt;
    RouteLeg* first = route != nullptr ? FindNavLeg(route->legs, 1) : nullptr;
    if (first == nullptr) return;
    double d = DistanceToFix(first);
    RouteLeg* constraint = nullptr;
    RouteLeg* leg = first;
    double s = d;
    for (int32_t n = 0; leg != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
        // The first anchoring leg that is not well above the aircraft is taken. The margin keeps a
        // constraint selected when the aircraft has sunk slightly below it.
        if (AnchorsDescentPath(leg) && leg->altitude < altitude + kPathBandFt) {
            constraint = leg;
            break;
        }
        s += leg->distance;
    }
    if (constraint == nullptr) {
        g->flightPathAngle = -9999.0f;
        return;
    }
    const int32_t c = constraint->altitude;
    // Height is measured to 50 ft above the constraint. With less than 10 ft left the flown angle
    // is replaced by the marker -9999.
    const double h = altitude - c - 50.0;
    if (h < 10.0) g->flightPathAngle = -9999.0f;
    else if (gs < 1.0) g->flightPathAngle = 0.0f;
    else g->flightPathAngle = static_cast<float>(-std::atan(navCycle.verticalSpeedFpm / (gs * kFeetPerNmRounded / 60.0)));
    // Angles are in radians and positive downward, as in the flown angle above, where 1500 fpm
    // down at 300 kt gives about 0.05. Very short distances give zero instead of a division by
    // nearly nothing.
    g->requiredPathAngle = s < 0.01 ? 0.0f : static_cast<float>(std::atan(h / (s * kFeetPerNmRounded)));
    g->requiredVerticalSpeed = std::fabs(g->requiredPathAngle) < 0.0001f
                                   ? 0.0f
                                   : static_cast<float>(gs * kFeetPerNmRounded / 60.0 * std::tan(g->requiredPathAngle));
    char keep[sizeof(p->endOfDescentIdent) + 1] = {};
    std::memcpy(keep, p->endOfDescentIdent, sizeof(p->endOfDescentIdent));
    // A delete request spares the fix that ends the descent. One constraint goes per run, and the
    // return leaves the rest of the guidance to the next run, which picks a new constraint.
    if (p->descentConstraintState > kConstraintNone && c > run.afds->altitudeWindow &&
        std::strncmp(constraint->ident, keep, sizeof(constraint->ident)) != 0) {
        DeleteConstraints(constraint);
        if (p->descentConstraintState == kConstraintDeleted) p->descentConstraintState = kConstraintNone;
        return;
    }
    g->targetAltitude = c;
    const DescentPathTable* path = g->descentPath;
    if (path == nullptr || DescentPathEndIndex(path) == 0) return;
    const int32_t end = DescentPathEndIndex(path);
    // Finds the last path point at or above the aircraft. With points at 35000, 30000 and 25000
    // and the aircraft at 28000, the speed of the 30000 point applies.
    int32_t k = 0;
    while (k < end && path->altitude[k] >= altitude) ++k;
    if (k > 0) --k;
    g->targetSpeed = path->speed[k] < 1.0 ? static_cast<int32_t>(path->speed[k] * 1000.0)
                                           : static_cast<int32_t>(path->speed[k]);
    g->targetSpeed = SpeedConstraintsAhead(first, d, constraint, g->targetSpeed);
    int32_t k2 = 0;
    while (k2 < end && path->altitude[k2] > c) ++k2;
    if (k2 > 0) --k2;
    // The aircraft's place along the path is the cumulative distance held at k2 less the distance
    // to go: 120 there and 45 to go put it at 75.
    const double r = path->cumulativeDistance[k2] - s;
    double pathAltitude = 0.0;
    int32_t segment = 0;
    if (!DescentPathAltitudeAt(path, r, &pathAltitude, &segment)) return;
    // Positive means above the path.
    const int32_t deviation = static_cast<int32_t>(altitude) - static_cast<int32_t>(pathAltitude);
    g->pathDeviation = deviation;
    if (deviation > kPathBandFt) {
        g->verticalState = VERTICAL_GUIDANCE_CHANGE;
        g->targetVerticalSpeed = 0;
    } else if (deviation < -kPathBandFt) {
        g->verticalState = VERTICAL_GUIDANCE_HOLD;
        g->targetVerticalSpeed = kCruiseDescentFpm;
    } else {
        g->verticalState = VERTICAL_GUIDANCE_HOLD;
        // The path's own descent rate is corrected by 2 fpm for each foot of deviation: 100 ft
        // high adds 200 fpm of descent, 100 ft low takes 200 away.
        g->targetVerticalSpeed = static_cast<int32_t>(gs * path->gradient[segment] * -kFeetPerNmRounded / 60.0) - 2 * deviation;
    }
}

// The approach floor: no slower than VREF 30 plus a margin for the flaps set.
void ApproachSpeedFloor(NavCycleRun& run, const PerformanceRecord* p) {
    if (p->grossWeight == 0.0f || Token(kTokenOnGround) == 1.0) return;
    int32_t speeds[6] = {};
    LookupApproachSpeeds(speeds, 30, static_cast<int32_t>(std::trunc(p->grossWeight)) * 1000);
    const int32_t vref30 = speeds[5];
    const double flaps = Token(kTokenFlaps);
    int32_t floor = 0;
    // With a VREF 30 of 140 the floor is 200 with flaps up, then 180, then 160. Beyond the 205 kt
    // detent there is no floor.
    if (flaps == 0.0) floor = vref30 + 60;
    else if (flaps <= kFlaps225) floor = vref30 + 40;
    else if (flaps <= kFlaps205) floor = vref30 + 20;
    NavGuidanceBlock* g = run.guidance;
    // Runs after Descent, so it can lift the target above a speed constraint. Mach targets are
    // left alone.
    if (floor != 0 && g->targetSpeed < kSpeedWindowMinMachX1000 && g->targetSpeed < floor) g->targetSpeed = floor;
}

// A prediction pass every 10 runs, and at once on a route-state or phase change.
void SchedulePredictions(NavCycleRun& run, FmcRoute* route) {
    FmcStateRecord* state = run.state;
    const int32_t routeState = state->routeState;
    const bool routeChanged = routeState != navCycle.previousRouteState;
    const bool phaseChanged = state->flightPhase != navCycle.previousVnavPhase;
    // Starting again from zero makes the count 1 below, which triggers a pass now and the next
    // regular one ten runs later.
    if (routeChanged) navCycle.runCounter = 0;
    ++navCycle.runCounter;
    if (navCycle.runCounter % kPredictionRuns == 1 || routeChanged || phaseChanged) {
        int32_t full = 0;
        const int32_t before = navCycle.previousRouteState;
        // A modified route that has just become the active one needs the full pass, as does an
        // explicit request. That request waits in its field until a pass takes it.
        if ((before == ROUTE_STATE_RTE1_MODIFIED && routeState == ROUTE_STATE_RTE1_ACTIVE) ||
            (before == ROUTE_STATE_RTE2_MODIFIED && routeState == ROUTE_STATE_RTE2_ACTIVE)) {
            full = 1;
        }
        if (run.guidance->recomputeRequest != 0) {
            full = 1;
            run.guidance->recomputeRequest = 0;
        }
        PredictRouteProfile(route, full);
        if (routeChanged && run.table != nullptr) {
            if (routeState == ROUTE_STATE_RTE1_ACTIVE || routeState == ROUTE_STATE_RTE1_MODIFIED) {
                if (run.table->route2 != nullptr) ClearUnsetConstraints(run.table->route2);
            } else if (routeState == ROUTE_STATE_RTE2_ACTIVE || routeState == ROUTE_STATE_RTE2_MODIFIED) {
                if (run.table->route1 != nullptr) ClearUnsetConstraints(run.table->route1);
            }
            if (run.table->routeBeforeModification != nullptr) ClearUnsetConstraints(run.table->routeBeforeModification);
        }
    }
    // Stored last, because the comparisons above need the values of the previous run.
    navCycle.previousRouteState = routeState;
    navCycle.previousVnavPhase = state->flightPhase;
}

}  // namespace

void InitVerticalGuidance() {
    verticalGuidance = VerticalGuidanceState{};
    for (MODULE_VAR& var : verticalTokens) var = MODULE_VAR{};
}

void RunVerticalGuidance(NavCycleRun& run) {
    PerformanceRecord* p = run.table->performance;
    if (p == nullptr) return;
    ReadTokens();
    navState.showMessage = ShowVnavMessage;
    FmcRoute* route = FlownRoute(run.table, run.state->routeState);
    NavGuidanceBlock* g = run.guidance;
    KeepEconSpeeds(p);
    // Any missing item drops the phase to none. When all are present again VNAV restarts in the
    // climb, and Climb itself moves on to the cruise if the aircraft is already there.
    const bool available = route != nullptr && p->grossWeight != 0.0f && p->costIndex != kNoCostIndex &&
                           p->cruiseAltitude != 0 && route->destination[0] != '\0';
    if (!available) {
        g->verticalState = VERTICAL_GUIDANCE_NONE;
        SetPhase(run.state, FLIGHT_PHASE_NONE);
    } else if (run.state->flightPhase == FLIGHT_PHASE_NONE) {
        SetPhase(run.state, FLIGHT_PHASE_CLIMB);
    }
    if (run.state->flightPhase < FLIGHT_PHASE_DESCENT) {
        p->descentConstraintSpeedFlag = 0;
        run.cockpit->distanceToDescent = 0.0;
    }
    switch (run.state->flightPhase) {
        case FLIGHT_PHASE_CLIMB:
            // Returning here also skips SchedulePredictions, so no pass runs without a leg to fly
            // to.
            if (route == nullptr || FindNavLeg(route->legs, 1) == nullptr) return;
            Climb(run, route, p);
            break;
        case FLIGHT_PHASE_CRUISE:
            if (route == nullptr || FindNavLeg(route->legs, 1) == nullptr) return;
            Cruise(run, route, p);
            break;
        case FLIGHT_PHASE_DESCENT:
            if (route == nullptr || FindNavLeg(route->legs, 1) == nullptr) return;
            Descent(run, route, p);
            ApproachSpeedFloor(run, p);
            break;
        default: break;
    }
    if (run.state->flightPhase != FLIGHT_PHASE_NONE) SchedulePredictions(run, route);
    else navCycle.previousVnavPhase = FLIGHT_PHASE_NONE;
}
