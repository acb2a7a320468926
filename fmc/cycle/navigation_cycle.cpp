#include "fmc/cycle/navigation_cycle.h"

#include <cmath>
#include <cstring>

#include "fmc/route/scratchpad_messages.h"
#include "fmc/cycle/fms_upkeep.h"
#include "fmc/cycle/nav_cycle_run.h"
#include "fmc/cycle/route_predictions.h"
#include "fmc/cycle/vertical_guidance.h"
#include "gaugekit/records/air_data_block.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/lateral_guidance.h"
#include "fmc/nav/nav_state.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

NavCycleState navCycle;

namespace {

// The simulator variables of a run, looked up in this order each second; only
// some are used here (the vertical half reads Mach and the flaps).
enum CycleToken : GAUGE_TOKEN {
    TOKEN_ALTITUDE = 0x4a,
    TOKEN_LATITUDE = 0x47,              // latitude x 111130.40236
    TOKEN_LONGITUDE = 0x48,             // longitude x 781874922259.2, 0..360
    TOKEN_VARIATION = 0x52,
    TOKEN_TRUE_HEADING = 0x56,
    TOKEN_VERTICAL_SPEED = 0x41,        // x 0.7689 ft/min
};
constexpr GAUGE_TOKEN kRunTokens[] = {0x4a, 0x47,  0x48, 0x52,  0x02, 0x51,  0x05, 0x155, 0x40, 0x56,  0x3c,
                                      0x157, 0x158, 0x40, 0x149, 0x06, 0x07, 0x05, 0x159, 0x15b, 0x41, 0x31b};
constexpr int kRunTokenCount = sizeof(kRunTokens) / sizeof(kRunTokens[0]);
MODULE_VAR runTokens[kRunTokenCount];

constexpr double kLatitudeTokenPerDegree = 111130.40236;
constexpr double kLongitudeTokenPerDegree = 781874922259.2;
constexpr double kVerticalSpeedTokenToFpm = 0.7689;
// The direct-to turn is planned from the point this far ahead on the heading,
// and a turn leg is kept only when its tangent point lies farther off than that.
constexpr double kDirectToLeadNm = 0.5;
constexpr char kDirectToTurnIdent[] = "DTOXX";

void ReadRunTokens() {
    if (ImportTable.PANELSentry.fnptr == nullptr) return;
    for (int i = 0; i < kRunTokenCount; ++i) {
        runTokens[i].id = kRunTokens[i];
        lookup_var(&runTokens[i]);
    }
}

double RunToken(GAUGE_TOKEN token) {
    for (int i = 0; i < kRunTokenCount; ++i) {
        if (kRunTokens[i] == token) return runTokens[i].var_value.n;
    }
    return 0.0;
}

bool LnavEngagedInAfds(const AfdsRecord* afds) {
    return afds->rollModeArmed == ROLL_LNAV || afds->rollModeActive == ROLL_LNAV;
}

// The position the run flies from. False when there is no position to fly from: exactly (0, 0), or an
// FMC position not yet set (200.0), from which no course would mean anything.
bool TakePosition() {
    const FmcStateRecord* state = fmcDataTable != nullptr ? fmcDataTable->fmcState : nullptr;
    double latitude = 0.0, longitude = 0.0;
    if (state == nullptr) {
        latitude = RunToken(TOKEN_LATITUDE) / kLatitudeTokenPerDegree;
        longitude = RunToken(TOKEN_LONGITUDE) / kLongitudeTokenPerDegree;
        if (longitude > 180.0) longitude -= 360.0;
    } else {
        latitude = state->fmcLatitude;
        longitude = state->fmcLongitude;
    }
    if (latitude == 0.0 && longitude == 0.0) return false;
    if (!(std::fabs(latitude) <= 90.0) || !(std::fabs(longitude) <= 360.0)) return false;
    navCycle.presentLatitude = latitude;
    navCycle.presentLongitude = longitude;
    return true;
}

// LNAV engaged or not, from the AFDS; disengaging drops the lateral guidance.
void DecideEngagement(NavCycleRun& run) {
    const int32_t engaged = LnavEngagedInAfds(run.afds) ? 1 : 0;
    if (RisingEdge(navCycle.lnavEngagement, engaged != 0)) navCycle.lnavJustEngaged = 1;
    navCycle.lnavEngaged = engaged;
    if (!engaged) {
        run.guidance->lateralValid = 0;
        navCycle.interceptMessageShown = 0;
        navState.previousFixDistanceNm = kPassingDetectorReset;
    }
}

bool ScratchpadShowsInterceptMessage(const FmcDataTable* table) {
    if (table->scratchpad == nullptr || table->fmcState == nullptr) return false;
    return table->fmcState->messageShowing == 1 &&
           std::strncmp(table->scratchpad, kNotOnInterceptHeadingText, kScratchpadChars + 1) == 0;
}

// A direct-to just asked for. The route is flown from the point where
// a turn from the present heading meets the line to leg 1; when that turn is
// long enough to matter it is shown as the from-leg "DTOXX".
void SetUpDirectTo(NavCycleRun& run) {
    FmcRoute* route = run.route;
    route->interceptPending = 0;
    route->fromLeg.index = 0;
    navState.previousFixDistanceNm = kPassingDetectorReset;
    RouteLeg* first = FindLeg(route->legs, 1);
    if (first == nullptr || route->interceptCourse != kNoCourse) return;
    LastPassedLeg()->index = 0;

    const float headingRad = static_cast<float>(run.trueHeadingDeg / kDegreesPerRadianTwelveDigits);
    const double heading = headingRad * kDegreesPerRadianTwelveDigits;
    const double presentLat = navCycle.presentLatitude, presentLon = navCycle.presentLongitude;
    double aheadLat = 0.0, aheadLon = 0.0;
    PointFromCourseDistance(presentLat, presentLon, kDirectToLeadNm, heading, &aheadLat, &aheadLon);

    float d0 = 0.0f, c0 = 0.0f;
    DistanceAndCourse(aheadLat, aheadLon, first->latitude, first->longitude, &d0, &c0);
    const double courseToFixDeg = c0 * kDegreesPerRadianTwelveDigits;
    double centreLat = 0.0, centreLon = 0.0, radius = heading;
    TurnCentre(0.0, 0.0, aheadLat, aheadLon, TURN_EITHER, navState.air.trueAirspeedKt,
               static_cast<float>(courseToFixDeg), &centreLat, &centreLon, &radius, first, run.afds);

    float d1 = 0.0f, c1 = 0.0f;
    DistanceAndCourse(centreLat, centreLon, first->latitude, first->longitude, &d1, &c1);
    const double tangentAngle = radius < d1 ? std::acos(radius / d1) : 0.0;
    const double turn = SignedCourseChange(heading, courseToFixDeg, TURN_EITHER);
    const double tangentBearingDeg = (turn > 0.0 ? c1 - tangentAngle : c1 + tangentAngle) * kDegreesPerRadianTwelveDigits;
    double tangentLat = 0.0, tangentLon = 0.0;
    PointFromCourseDistance(centreLat, centreLon, radius, tangentBearingDeg, &tangentLat, &tangentLon);

    route->startLatitude = tangentLat;
    route->startLongitude = tangentLon;
    navCycle.turnExitLatitude = tangentLat;
    navCycle.turnExitLongitude = tangentLon;
    route->fromLatitude = presentLat;
    route->fromLongitude = presentLon;

    float turnDistance = 0.0f, turnCourse = 0.0f;
    DistanceAndCourse(aheadLat, aheadLon, tangentLat, tangentLon, &turnDistance, &turnCourse);
    if (turnDistance <= kDirectToLeadNm) return;
    RouteLeg& turnLeg = route->fromLeg;
    std::memset(&turnLeg, 0, sizeof(turnLeg));
    std::memcpy(turnLeg.ident, kDirectToTurnIdent, sizeof(kDirectToTurnIdent));
    turnLeg.latitude = aheadLat;
    turnLeg.longitude = aheadLon;
    const AirDataBlock* airData = run.cockpit->airDataBlock;
    turnLeg.speed = airData != nullptr ? static_cast<float>(airData->calibratedAirspeedKt) : 0.0f;
    turnLeg.altitude = static_cast<int32_t>(navCycle.presentAltitudeFt);
    turnLeg.pathFlags = kFlyOverWord;
    turnLeg.index = 1;
    turnLeg.course = headingRad;
}

// The from, to and next points of leg 1, on the offset path when an offset is flown.
void TakeLegPoints(NavCycleRun& run) {
    const FmcRoute* route = run.route;
    const RouteLeg* leg = run.leg;
    const RouteLeg* next = run.next;
    if (run.offsetFlown) {
        run.fromLat = route->offsetStartLatitude;
        run.fromLon = route->offsetStartLongitude;
        run.toLat = leg->offsetLatitude;
        run.toLon = leg->offsetLongitude;
        run.nextLat = next != nullptr ? next->offsetLatitude : run.toLat;
        run.nextLon = next != nullptr ? next->offsetLongitude : run.toLon;
    } else {
        run.fromLat = route->startLatitude;
        run.fromLon = route->startLongitude;
        run.toLat = leg->latitude;
        run.toLon = leg->longitude;
        run.nextLat = next != nullptr ? next->latitude : run.toLat;
        run.nextLon = next != nullptr ? next->longitude : run.toLon;
    }
}

// The lateral half for an active route. False when the run ends
// before the vertical half.
bool FlyActiveRoute(NavCycleRun& run) {
    run.route = FlownRoute(run.table, run.state->routeState);
    if (run.route == nullptr) return false;
    navCycle.crossTrackNm = 0.0f;
    if (run.route->interceptPending != 0) SetUpDirectTo(run);

    run.leg = FindLeg(run.route->legs, 1);
    if (run.leg == nullptr) return false;
    if (run.route->lateralOffset != 0 && run.leg->offsetLatitude == kNoPosition &&
        run.leg->offsetLongitude == kNoPosition) {
        run.route->lateralOffset = 0;
        run.route->fromLeg.index = 0;
    }
    run.offsetFlown = run.route->lateralOffset != 0;
    run.next = run.leg->next;
    TakeLegPoints(run);

    if (run.leg->isDiscontinuity != 0) {
        run.guidance->lateralValid = 0;
        navState.previousFixDistanceNm = kPassingDetectorReset;
        return false;
    }
    if (run.leg->hasHold != 0) {
        FlyHoldLeg(run);
        // A finished hold takes its leg away: this run steers nothing more.
        if (run.leg == nullptr) return false;
    } else {
        navCycle.holdBankDeg = 0.0f;
        if (SequenceActiveLeg(run)) return false;
    }
    SteerActiveLeg(run);
    return true;
}

}  // namespace

RouteLeg* LastPassedLeg() {
    if (fmcSessionRecord != nullptr && fmcSessionRecord->navigationLeg != nullptr) {
        return fmcSessionRecord->navigationLeg;
    }
    return &navCycle.ownLastPassedLeg;
}

void ShowNavMessage(const NavCycleRun& run, int32_t number) {
    ShowScratchpadMessage(number, run.table->scratchpad, run.table->savedEntry, run.table->fmcState);
}

void MarkLegOneActive(FmcRoute* route) {
    RouteLeg* first = FindLeg(route->legs, 1);
    if (first != nullptr) first->isActiveStart = 1;
}

// The saved entry is copied back bounded: it may lack its terminator.
void RemoveInterceptMessage(FmcDataTable* table) {
    if (table->scratchpad == nullptr || table->fmcState == nullptr) return;
    table->fmcState->messageShowing = 0;
    std::memset(table->scratchpad, 0, kScratchpadChars);
    if (table->savedEntry != nullptr) {
        const size_t length = strnlen(table->savedEntry, kScratchpadChars);
        std::memcpy(table->scratchpad, table->savedEntry, length);
    }
    if (table->scratchpadLength != nullptr) {
        *table->scratchpadLength = static_cast<int32_t>(strnlen(table->scratchpad, kScratchpadChars));
    }
}

void RunNavigationCycle() {
    if (cockpitStateRecord == nullptr || hubMainRecord == nullptr) return;
    if (cockpitStateRecord->slewing != 0 || hubMainRecord->holdFlag != 0) return;
    ReadRunTokens();
    navCycle.presentAltitudeFt = static_cast<float>(RunToken(TOKEN_ALTITUDE));
    navCycle.verticalSpeedFpm = static_cast<float>(RunToken(TOKEN_VERTICAL_SPEED) * kVerticalSpeedTokenToFpm);
    if (!TakePosition()) return;
    UpdateAirData(cockpitStateRecord->airDataBlock);
    // Without the thrust module's air data there is no airspeed to turn with:
    // nothing is steered or sequenced until it comes.
    if (cockpitStateRecord->airDataBlock == nullptr) {
        cockpitStateRecord->navGuidance.lateralValid = 0;
        return;
    }
    if (afdsRecord == nullptr || fmcDataTable == nullptr || fmcDataTable->fmcState == nullptr) return;

    NavCycleRun run = {};
    run.table = fmcDataTable;
    run.state = fmcDataTable->fmcState;
    run.cockpit = cockpitStateRecord;
    run.guidance = &cockpitStateRecord->navGuidance;
    run.afds = afdsRecord;
    run.trueHeadingDeg = RunToken(TOKEN_TRUE_HEADING);
    run.tokenVariationDeg = RunToken(TOKEN_VARIATION);
    navState.performance = fmcDataTable->performance;
    navState.cockpit = cockpitStateRecord;

    DecideEngagement(run);
    if (!navCycle.lnavEngaged && ScratchpadShowsInterceptMessage(run.table)) RemoveInterceptMessage(run.table);

    if (run.state->routeState == ROUTE_STATE_NONE) {
        run.guidance->lateralState = LATERAL_GUIDANCE_NO_ROUTE;
        run.guidance->lateralValid = 0;
        LastPassedLeg()->index = 0;
        navState.previousFixDistanceNm = kPassingDetectorReset;
    } else {
        run.guidance->lateralState = LATERAL_GUIDANCE_STEER_HEADING;
        if (!FlyActiveRoute(run)) return;
    }
    RunVerticalGuidance(run);
}

void CALLBACK NavigationCycle(HWND, UINT, UINT_PTR, DWORD) { RunNavigationCycle(); }

// The cycle creates no interface or drawing objects, so there is nothing to
// release when XNAV disconnects.
void XnavDisconnectCleanup() {}

void InitNavigationCycle() {
    navCycle = NavCycleState{};
    for (MODULE_VAR& var : runTokens) var = MODULE_VAR{};
    navState.previousFixDistanceNm = kPassingDetectorReset;
    InitVerticalGuidance();
    InitRoutePredictions();
}
