// VNAV CLB, CRZ and DES: the speeds, transitions and restrictions of each phase;
// CRZ adds the step climb or the top of descent, the optimum and maximum
// altitudes and the destination time and fuel; DES the end of descent and the
// path values. The sub-page of the current flight phase is the active one; while
// a performance modification is pending the pages show the pending record.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/entry/performance_entry.h"
#include "fmc/nav/atmosphere.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/performance_model.h"
#include "fmc/nav/weight_tables.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/pages/performance_pages.h"
#include "fmc/pages/route_pages.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

namespace {

// These numbers serve both as vnavPage and as flightPhase values: a page counts as active when the
// two are equal, so they must stay in step with the flight phases. Phase 0 is also possible and
// matches none of the three pages.
constexpr int32_t kClimbPage = 1;
constexpr int32_t kCruisePage = 2;
constexpr int32_t kDescentPage = 3;
constexpr int32_t kCruiseAltitudeBoxes = 5;
// Compared for exact equality with the stored flight path angle, so the path values disappear only
// when precisely this number is stored.
constexpr float kNoPathAngle = -9999.0f;
// The top of descent replaces the step climb this close.
constexpr float kTopOfDescentShownNm = 200.0f;
// No step within this distance of the destination, nor above the ceiling.
constexpr float kStepClimbDestinationMarginNm = 300.0f;
constexpr int32_t kStepClimbCeilingFt = 43000;
constexpr double kRadToDeg = 180.0 / 3.141592654;
constexpr GAUGE_TOKEN kTokenOnGround = 0x3c;
constexpr char kDashedPair[] = "- - - / - - - - -";

// Filled once per draw by DrawVnavPage and passed to the title and page functions by const
// reference. Both record pointers refer into fmcData and are equal when no modification is
// pending. Entered values are read mostly through r, while the cruise page takes weight, step size
// and destination predictions from live.
struct VnavView {
    const PerformanceRecord* r;      // shown: the pending record while modified
    const PerformanceRecord* live;
    int32_t page;
    int32_t phase;
    bool modified;
    bool active;                     // the page of the current phase
    bool mcpSpeed;
    // Knots below 400, otherwise Mach digits after the point, as SpeedText splits it; 0 without a
    // cockpit state record.
    int32_t targetSpeed;
};

void SpeedText(char* out, size_t size, int32_t target, const char* machFormat) {
    if (target < 400) snprintf(out, size, "%d KT ", target);
    else snprintf(out, size, machFormat, target);
}

// Builds the title in two steps: a speed mode, then the prefix and phase name around it. The first
// matching mode wins, with speed intervention ahead of the record's own flags. Active titles join
// the mode straight to the phase name, so their modes end in a space, as in "ACT ECON CLB".
void DrawTitle(const VnavView& v) {
    const PerformanceRecord& r = *v.r;
    char mode[32] = "";
    char title[64];
    if (v.page == kClimbPage) {
        if (v.mcpSpeed) snprintf(mode, sizeof(mode), "MCP SPD ");
        else if (r.climbEcon) snprintf(mode, sizeof(mode), "ECON ");
        else if (r.climbEngineOut) snprintf(mode, sizeof(mode), "ENG OUT ");
        else if (v.active) SpeedText(mode, sizeof(mode), v.targetSpeed, "M.%3d ");
        else {
            // An inactive climb page has no current target to show, so it names the stored pair.
            // This mode ends without a space; the inactive format below supplies it.
            char mach[16];
            MachText(mach, sizeof(mach), r.climbMach);
            snprintf(mode, sizeof(mode), "%d/%s", r.climbSpeed, mach);
        }
        if (v.active) snprintf(title, sizeof(title), "%s%sCLB", v.modified ? "MOD " : "ACT ", mode);
        else snprintf(title, sizeof(title), "%s%s CLB", v.modified ? "MOD " : "", mode);
    } else if (v.page == kCruisePage) {
        if (v.mcpSpeed) snprintf(mode, sizeof(mode), "MCP SPD ");
        else if (r.cruiseEcon) snprintf(mode, sizeof(mode), "ECON ");
        else if (r.cruiseLrc) snprintf(mode, sizeof(mode), "LRC ");
        else if (r.cruiseEngineOut) snprintf(mode, sizeof(mode), "ENG OUT ");
        else SpeedText(mode, sizeof(mode), v.targetSpeed, v.active ? "M.%3d " : "M.%d ");
        if (v.active) snprintf(title, sizeof(title), "%s%sCRZ", v.modified ? "MOD " : "ACT ", mode);
        else snprintf(title, sizeof(title), "%s CRZ", mode);
    } else {
        if (v.mcpSpeed) snprintf(mode, sizeof(mode), "MCP SPD ");
        else if (r.descentEcon) snprintf(mode, sizeof(mode), "ECON ");
        else if (v.active) SpeedText(mode, sizeof(mode), v.targetSpeed, "M.%3d ");
        else {
            // Mach comes before knots here, the order in which a descent flies them; the climb
            // title has them the other way round.
            char mach[16];
            MachText(mach, sizeof(mach), r.descentMach);
            snprintf(mode, sizeof(mode), "%s/%d", mach, r.descentSpeed);
        }
        if (v.active) snprintf(title, sizeof(title), "%s%sDES", v.modified ? "MOD " : "ACT ", mode);
        else snprintf(title, sizeof(title), "%s%s DES", v.modified ? "MOD " : "", mode);
    }
    DrawCell(title, 2, 0, SIZE_LARGE, ALIGN_CENTRE);
}

// Shared by the climb and cruise pages. A zero cruise altitude means none has been entered, so
// boxes ask for it and the altitude text is skipped.
void DrawCruiseAltitude(const PerformanceRecord& r) {
    DrawCell(" CRZ ALT", 0, 1, SIZE_SMALL, ALIGN_CENTRE);
    if (r.cruiseAltitude == 0) {
        DrawEntryBoxes(0, 2, kCruiseAltitudeBoxes);
        return;
    }
    char text[24];
    AltitudeText(text, sizeof(text), r.cruiseAltitude, r.transitionAltitude, "");
    DrawCell(text, 0, 2, SIZE_LARGE, ALIGN_LEFT);
}

// Used for the transition and restriction lines of climb and descent. The caller decides when the
// pair has no meaning, since that rule differs between the two lines.
void DrawPair(int32_t row, int32_t speed, int32_t altitude, bool dashed) {
    if (dashed) DrawCell(kDashedPair, 0, row, SIZE_LARGE, ALIGN_LEFT);
    else DrawText(0, row, SIZE_LARGE, ALIGN_LEFT, "%d/%d", speed, altitude);
}

void DrawClimbPage(const VnavView& v) {
    const PerformanceRecord& r = *v.r;
    DrawCruiseAltitude(r);
    // The sentinel, not zero, marks a missing constraint. The precision in "%.4d" pads low
    // altitudes, so 800 feet is drawn as "0800".
    if (r.climbConstraintAltitude != kNoConstraintAltitude) {
        char ident[16];
        RecordText(ident, r.climbConstraintIdent, sizeof(r.climbConstraintIdent));
        DrawText(4, 1, SIZE_SMALL, ALIGN_RIGHT, "AT %s", ident);
        DrawText(4, 2, SIZE_LARGE, ALIGN_RIGHT, "%.4d", r.climbConstraintAltitude);
    }
    DrawCell(r.climbEcon ? " ECON SPD" : r.climbEngineOut ? " E/O SPD" : " SEL SPD", 0, 3, SIZE_SMALL, ALIGN_CENTRE);
    char mach[16];
    MachText(mach, sizeof(mach), r.climbMach);
    DrawText(0, 4, SIZE_LARGE, ALIGN_LEFT, "%d/%s", r.climbSpeed, mach);
    DrawCell(" SPD TRANS", 0, 5, SIZE_SMALL, ALIGN_CENTRE);
    // Two empty states differ: -1 blanks the line, whereas 0 goes on to DrawPair and gives dashes.
    if (r.climbTransitionAltitude == -1) {
        DrawCell("                 ", 0, 6, SIZE_LARGE, ALIGN_LEFT);
    } else {
        // A transition at or below the restriction altitude is dashed as well. With a transition
        // of 10000, a restriction at 10000 gives dashes, and one at 5000 leaves the transition
        // speed and altitude visible.
        DrawPair(6, r.climbTransitionSpeed, r.climbTransitionAltitude,
                 r.climbTransitionAltitude == 0 || r.climbTransitionAltitude <= r.climbRestrictionAltitude);
    }
    DrawCell("TRANS ALT ", 4, 5, SIZE_SMALL, ALIGN_RIGHT);
    DrawText(4, 6, SIZE_LARGE, ALIGN_RIGHT, "%d", r.transitionAltitude);
    DrawCell(" SPD RESTR", 0, 7, SIZE_SMALL, ALIGN_CENTRE);
    DrawPair(8, r.climbRestrictionSpeed, r.climbRestrictionAltitude, r.climbRestrictionAltitude == 0);
    DrawCell("MAX ANGLE ", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
    DrawText(4, 8, SIZE_LARGE, ALIGN_RIGHT, "%d", r.maxClimbAngle);
    // Tied to the flight phase, so these prompts are missing when the climb page is viewed from
    // another phase. The second also needs a constraint to act on.
    if (v.phase == kClimbPage) {
        DrawCell("ENG OUT >", 4, 10, SIZE_LARGE, ALIGN_RIGHT);
        if (r.climbConstraintAltitude != kNoConstraintAltitude) DrawCell("CLB DIR >", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
    }
}

// The step climb of the CRZ page: where the weight allows the next step.
void DrawStepClimb(const VnavView& v, const PerformanceRecord& r) {
    const PerformanceRecord& live = *v.live;
    const double altitude = r.cruiseAltitude;
    // cruiseSpeed holds Mach or knots in one field, told apart by size: 0.84 goes through
    // TasFromMach, 280 through TasFromCas.
    const double tas = r.cruiseSpeed >= 1.0f ? TasFromCas(r.cruiseSpeed, altitude) : TasFromMach(r.cruiseSpeed, altitude);
    const AircraftDataRecord* data = cockpitStateRecord != nullptr ? cockpitStateRecord->aircraftDataRecord : nullptr;
    // Gross weight is passed here as stored, in thousands, but multiplied by 1000 for the table
    // lookups below; the two scales must not be mixed.
    const float fuelFlow = static_cast<float>(PerformanceStep(tas, altitude, live.grossWeight, data));
    // Ground speed stands for the cruise only once the aircraft is in it. In earlier phases the
    // true airspeed computed for the cruise altitude is used instead.
    const double speed = v.phase == kCruisePage ? navState.air.groundSpeedKt : tas;
    // The ICAO setting is a marker value, not a height, so it has to be replaced before it is
    // added to an altitude.
    const int32_t step = live.stepSize == kStepSizeIcao ? kIcaoStepFt : live.stepSize;
    float distance = 0.0f;
    double time = 0.0;
    // Before the cruise, the lookup starts at the top of climb, with the weight expected there:
    // zero fuel weight plus the fuel left at that point.
    if (v.phase == kClimbPage) {
        distance = LookupCruiseTable((live.zeroFuelWeight + r.topOfClimbFuel) * 1000.0f, fuelFlow,
                                     static_cast<float>(speed), r.cruiseAltitude, step);
        // Time must be worked out before the climb distance is added, because topOfClimbEta
        // already covers the climb. With 480 NM at 480 kt and a top of climb at 14.5 hours, the
        // step falls at 15.5; if the top of climb is 90 NM ahead, the distance shown is 570. A
        // zero speed gives NAN in place of a division by zero.
        time = speed > 0.0 ? distance / speed + r.topOfClimbEta : NAN;
        // A zero distance stays zero, so that the "NOW" case below is still recognised.
        if (distance > 0.0f) distance += r.topOfClimbDistance;
    } else {
        // Outside the climb phase, the present weight and the present time are the starting point,
        // so no offset is added to the distance.
        distance = LookupCruiseTable(live.grossWeight * 1000.0f, fuelFlow, static_cast<float>(speed),
                                     r.cruiseAltitude, step);
        time = speed > 0.0 ? distance / speed + fmcData.fmcStateRecord.timeHours : NAN;
    }
    const int32_t stepAltitude = r.cruiseAltitude + step;
    DrawCell("STEP TO", 4, 1, SIZE_SMALL, ALIGN_RIGHT);
    char text[24];
    AltitudeText(text, sizeof(text), stepAltitude, r.transitionAltitude, "");
    DrawCell(text, 4, 2, SIZE_LARGE, ALIGN_RIGHT);
    // Tested first, so it overrides "NOW" too. With 1000 NM to go, a step at 700 NM gives "NONE"
    // and one at 699 is shown; with 300 NM or less to go, even a zero distance gives "NONE". A
    // step to exactly 43000 feet passes the ceiling test.
    if (distance >= live.destinationDistance - kStepClimbDestinationMarginNm || stepAltitude > kStepClimbCeilingFt) {
        DrawCell("NONE", 4, 3, SIZE_SMALL, ALIGN_RIGHT);
    } else if (distance > 0.0f) {
        DrawCell("AT", 4, 3, SIZE_SMALL, ALIGN_RIGHT);
        int32_t hhmm = 0;
        if (TimeOfDay(static_cast<float>(time), &hhmm)) {
            DrawText(4, 4, SIZE_LARGE, ALIGN_RIGHT, "%04d z/%4.0fNM", hhmm, distance);
        }
    } else {
        DrawCell("NOW", 4, 3, SIZE_SMALL, ALIGN_RIGHT);
    }
}

// The right side of the upper rows holds either the top of descent or the step climb, never both,
// since they use the same cells.
void DrawCruisePage(const VnavView& v) {
    const PerformanceRecord& r = *v.r;
    const PerformanceRecord& live = *v.live;
    DrawCruiseAltitude(r);
    if (v.phase == kCruisePage && r.topOfDescentDistance < kTopOfDescentShownNm) {
        DrawCell("TO T/D  ", 4, 3, SIZE_SMALL, ALIGN_RIGHT);
        int32_t hhmm = 0;
        if (TimeOfDay(live.topOfDescentEta, &hhmm)) {
            DrawText(4, 4, SIZE_LARGE, ALIGN_RIGHT, "%04d z/%4.0f NM", hhmm, live.topOfDescentDistance);
        }
    } else if (live.stepSize != 0 && v.phase < kDescentPage) {
        DrawStepClimb(v, r);
    }
    DrawCell(r.cruiseEcon ? " ECON SPD" : r.cruiseLrc ? " LRC" : r.cruiseEngineOut ? " E/O SPD" : " SEL SPD", 0, 3,
             SIZE_SMALL, ALIGN_CENTRE);
    if (r.cruiseSpeed <= 1.0f) {
        char mach[16];
        MachText(mach, sizeof(mach), r.cruiseSpeed);
        DrawCell(mach, 0, 4, SIZE_LARGE, ALIGN_LEFT);
    } else {
        DrawText(0, 4, SIZE_LARGE, ALIGN_LEFT, "%3.0f", r.cruiseSpeed);
    }
    const FmcRoute* route = RouteOfState();
    // A negative distance along the route counts as having no destination ahead, just like a
    // missing route or an empty identifier.
    const bool reachesDestination = route != nullptr && route->destination[0] != '\0' &&
                                    DistanceAlongRoute(route, fmcData.fmcStateRecord.fmcLatitude, fmcData.fmcStateRecord.fmcLongitude) >= 0.0;
    if (v.phase == kCruisePage && reachesDestination) {
        char ident[8];
        RecordText(ident, route->destination, sizeof(route->destination));
        DrawText(4, 5, SIZE_SMALL, ALIGN_RIGHT, "%s ETA/FUEL", ident);
        int32_t hhmm = 0;
        // A zero time or fuel means no prediction yet. The heading with the destination stays, and
        // the value line is left out.
        if (live.destinationEta != 0.0f && live.destinationFuel > 0.0f && TimeOfDay(live.destinationEta, &hhmm)) {
            DrawText(4, 6, SIZE_LARGE, ALIGN_RIGHT, "%04d z / %4.1f ", hhmm, ShownWeight(live.destinationFuel));
        }
    }
    DrawCell(" STEP", 0, 7, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("OPT     MAX", 2, 7, SIZE_SMALL, ALIGN_CENTRE);
    if (live.stepSize == kStepSizeIcao) DrawCell("ICAO", 0, 8, SIZE_LARGE, ALIGN_LEFT);
    else DrawText(0, 8, SIZE_LARGE, ALIGN_LEFT, "%d", live.stepSize);
    if (v.phase == kClimbPage || v.phase == kCruisePage) {
        // Passed to the altitude lookup as the trip length when no destination lies ahead on the
        // route.
        float trip = 9999.0f;
        if (route != nullptr && route->destination[0] != '\0' &&
            DistanceAlongRoute(route, fmcData.fmcStateRecord.fmcLatitude, fmcData.fmcStateRecord.fmcLongitude) >= 0.0) {
            trip = live.destinationDistance;
        }
        // Zeroed first because the query is skipped when the panel import table is not linked; the
        // lookup then receives 0 for the ground flag.
        MODULE_VAR onGround = {};
        onGround.id = kTokenOnGround;
        if (ImportTable.PANELSentry.fnptr != nullptr) lookup_var(&onGround);
        float optimum = 0.0f, maximum = 0.0f;
        LookupWeightAltitudeTable(live.grossWeight * 1000.0f, trip, &optimum, &maximum,
                                  static_cast<int32_t>(onGround.var_value.n));
        // Both results are flight levels, in hundreds of feet: 350 is drawn as "FL350".
        DrawText(2, 8, SIZE_LARGE, ALIGN_CENTRE, "FL%3.0f    FL%3.0f", optimum, maximum);
    }
    DrawCell("< ECON", 0, 10, SIZE_LARGE, ALIGN_LEFT);
    DrawCell("ENG OUT >", 4, 10, SIZE_LARGE, ALIGN_RIGHT);
    DrawCell("LRC >", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
}

void DrawDescentPage(const VnavView& v) {
    const PerformanceRecord& r = *v.r;
    // The constraint is nested inside this test, so it is not drawn while the end of descent has
    // no identifier, even if the record holds one.
    if (v.phase >= 1 && r.endOfDescentIdent[0] != '\0') {
        DrawCell(" E / D AT", 0, 1, SIZE_SMALL, ALIGN_CENTRE);
        DrawFieldCell(r.endOfDescentIdent, sizeof(r.endOfDescentIdent), 0, 2, SIZE_LARGE, ALIGN_LEFT);
        if (r.descentConstraintAltitude != kNoConstraintAltitude) {
            char ident[16];
            RecordText(ident, r.descentConstraintIdent, sizeof(r.descentConstraintIdent));
            DrawText(4, 1, SIZE_SMALL, ALIGN_RIGHT, "AT %s", ident);
            DrawText(4, 2, SIZE_LARGE, ALIGN_RIGHT, "%.4d", r.descentConstraintAltitude);
        }
    }
    DrawCell(r.descentEcon ? " ECON SPD" : " SEL SPD", 0, 3, SIZE_SMALL, ALIGN_CENTRE);
    char mach[16];
    MachText(mach, sizeof(mach), r.descentMach);
    DrawText(0, 4, SIZE_LARGE, ALIGN_LEFT, "%s/%d", mach, r.descentSpeed);
    DrawCell(" SPD TRANS", 0, 5, SIZE_SMALL, ALIGN_CENTRE);
    // Same dash rule as the climb page: a transition of zero, or one not above the restriction
    // altitude, has no range in which to apply.
    DrawPair(6, r.descentTransitionSpeed, r.descentTransitionAltitude,
             r.descentTransitionAltitude == 0 || r.descentTransitionAltitude <= r.descentRestrictionAltitude);
    DrawCell(" SPD RESTR", 0, 7, SIZE_SMALL, ALIGN_CENTRE);
    DrawPair(8, r.descentRestrictionSpeed, r.descentRestrictionAltitude, r.descentRestrictionAltitude == 0);
    const NavGuidanceBlock* g = cockpitStateRecord != nullptr ? &cockpitStateRecord->navGuidance : nullptr;
    if (v.phase == kDescentPage && g != nullptr && g->flightPathAngle != kNoPathAngle) {
        DrawCell("FPA   V/B   V/S", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
        const int32_t verticalSpeed = static_cast<int32_t>(g->requiredVerticalSpeed / 10.0f + 0.5f) * 10;
        // The angles are stored in radians, so 0.0524 is drawn as 3.0 degrees.
        DrawText(4, 8, SIZE_SMALL, ALIGN_RIGHT, "%4.1f  %4.1f  %4d", g->flightPathAngle * kRadToDeg,
                 g->requiredPathAngle * kRadToDeg, verticalSpeed);
    }
    // Both prompts use the same cell. In the descent without a constraint neither appears, since
    // the second branch covers phases 0 to 2.
    if (v.phase == kDescentPage && r.descentConstraintAltitude != kNoConstraintAltitude) {
        DrawCell("DES DIR >", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
    } else if (v.phase >= 0 && v.phase <= 2) {
        DrawCell("DES NOW >", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
    }
}

}  // namespace

// Gathers the state into one view, then draws the title and the body of the selected page. Missing
// autopilot or cockpit records are replaced by no intervention and a target speed of 0. A page
// number outside 1 to 3 draws just the page count and, while modified, the erase prompt.
void DrawVnavPage() {
    VnavView v = {};
    v.modified = fmcData.fmcStateRecord.performanceModification != 0;
    v.live = &fmcData.performanceRecord;
    v.r = v.modified ? &fmcData.PendingPerformanceRecord : &fmcData.performanceRecord;
    v.page = fmcData.fmcStateRecord.vnavPage;
    v.phase = fmcData.fmcStateRecord.flightPhase;
    v.active = v.phase == v.page;
    v.mcpSpeed = afdsRecord != nullptr && afdsRecord->speedIntervention != 0;
    v.targetSpeed = cockpitStateRecord != nullptr ? cockpitStateRecord->navGuidance.targetSpeed : 0;
    DrawText(4, 0, SIZE_SMALL, ALIGN_RIGHT, "%d/3    ", v.page);
    switch (v.page) {
        case kClimbPage: DrawTitle(v); DrawClimbPage(v); break;
        case kCruisePage: DrawTitle(v); DrawCruisePage(v); break;
        case kDescentPage: DrawTitle(v); DrawDescentPage(v); break;
        default: break;
    }
    if (v.modified) DrawCell(" < ERASE", 0, 12, SIZE_LARGE, ALIGN_LEFT);
}
