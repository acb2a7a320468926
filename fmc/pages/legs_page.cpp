// LEGS: the legs of RTE 1 or RTE 2, five a page, each with the magnetic course
// and distance of the leg that ends at it, its name and its constraint or
// predictions; discontinuities, holds, the plan display's map centre and the
// prompts of a direct-to.
#include <cstdio>
#include <cstring>

#include "fmc/nav/earth_geometry.h"
#include "fmc/records/fmc_data.h"
#include "fmc/route/page_routes.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/pages/route_pages.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_lines.h"
#include "fmc/route/route_modification.h"
#include "gaugekit/records/cockpit_state_record.h"
#include "gaugekit/units.h"

namespace {

// Draws the page from a LegsView, a summary of the state record that DrawLegsPage fills once and
// passes to the helpers. DrawLegLine then walks the linked legs from the page's first one,
// choosing for each line a discontinuity, a hold label or a course and distance. The view has to
// be complete before the walk, because the flags in it decide which cells a line may use. The walk
// can move the map centre, so the centre is stored back only afterwards. The bottom rows and the
// direct-to prompts are drawn after the legs.
constexpr int32_t kLegsPerPage = 5;
constexpr int32_t kWaypointBoxes = 5;
constexpr int32_t kCourseBoxes = 3;
// pathType 5: the leg is flown from another position; it has no distance to show.
constexpr int32_t kPathTypeFromStart = 5;
// The navigation cycle's record: the distance shown with a hold on line 1 (nm).
constexpr size_t kHoldDistanceOffset = 0x68;
constexpr size_t kCellBytes = 40;
constexpr char kEndOfRoute[] = " - - - - - - -";
constexpr char kDiscontinuityLabel[] = " - - ROUTE DISCONTINUITY - - ";

// Built afresh for each draw. Once the lines are being drawn only mapCentre still changes; the
// other fields stay as DrawLegsPage set them.
struct LegsView {
    int32_t routeNumber;
    const FmcRoute* route;
    int32_t page;
    bool planMode;
    bool modified;          // the shown route is the modified one
    bool activeUnchanged;   // the shown route is active and not modified
    bool directToPrompts;   // a direct-to of the shown route is being modified
    // Index of the leg at the centre, counted from 1; it stays 0 when routeNumber is neither 1 nor
    // 2.
    int32_t mapCentre;
    int32_t transitionAltitudeFt;
};

// Every state other than the two of RTE 1 gives Rte2, even one with no active route, so the answer
// means something only once a route is known to be active. FirstLegCourse checks that first.
const FmcRoute* ActiveRouteOfState() {
    const int32_t state = fmcData.fmcStateRecord.routeState;
    return state == ROUTE_STATE_RTE1_ACTIVE || state == ROUTE_STATE_RTE1_MODIFIED ? &Rte1 : &Rte2;
}

// Line 1 of page 1: the course from the active route's start to its leg 1, shown
// only on the active route unchanged, and replaced by an intercept course.
bool FirstLegCourse(const LegsView& view, double* courseDeg) {
    if (!view.activeUnchanged) return false;
    const FmcRoute* active = ActiveRouteOfState();
    const RouteLeg* first = FirstLeg(active);
    if (first == nullptr || active->startLatitude == kNoPosition) return false;
    float distanceNm = 0.0f;
    float courseRad = 0.0f;
    DistanceAndCourse(active->startLatitude, active->startLongitude, first->latitude, first->longitude, &distanceNm,
                      &courseRad);
    // The same variation as every other line of the page, the field model's at the
    // course's start: the simulator's variation is the aircraft's, and a world
    // that gives none would show the first leg's course true.
    const double variationDeg = StandardMagneticVariationDeg(active->startLatitude, active->startLongitude);
    *courseDeg = WrapDegreesOnce(courseRad * 180.0 / kPiTenDigits - variationDeg);
    // Comes last so that it overrides the computed course. It is already in degrees and is shown
    // as stored, with no variation taken off.
    if (active->interceptCourse != kNoCourse) *courseDeg = active->interceptCourse;
    return true;
}

// A leg stores the course and distance to the leg after it, so the figures for this line come from
// prev. The route's first line has no such leg and uses the route's start and the state record
// instead.
void DrawCourseAndDistance(const LegsView& view, const RouteLeg* leg, bool firstLineOfRoute, int32_t r) {
    const RouteLeg* prev = leg->prev;
    double courseDeg = 0.0;
    bool hasCourse = false;
    if (firstLineOfRoute) {
        hasCourse = FirstLegCourse(view, &courseDeg);
    } else if (prev != nullptr) {
        const double variationDeg = StandardMagneticVariationDeg(prev->latitude, prev->longitude);
        // Variation is subtracted from the true course: 90 degrees with a variation of 10 shows
        // 080. A course of 5 would give -5, which the wrap brings back to 355.
        courseDeg = WrapDegreesOnce(prev->course * 180.0 / kPiTenDigits - variationDeg);
        hasCourse = true;
    }
    char text[kCellBytes];
    // A fixed course takes the place of the computed one, and is marked HDG to tell them apart.
    if (leg->pathType > 0 && leg->hasFixedCourse == 1) {
        std::snprintf(text, sizeof(text), "%03d\xB0 HDG", leg->fixedCourse % 1000);
        DrawCell(text, 1, r, SIZE_SMALL, ALIGN_RIGHT);
    } else if (hasCourse) {
        FormatWholeNumber(text, sizeof(text), courseDeg, 3, true, "\xB0");
        DrawCell(text, 1, r, SIZE_SMALL, ALIGN_RIGHT);
    }
    // The gap covers two lines: if leg 3 has pathType 5, neither leg 3 nor leg 4 shows a distance.
    // The test stands after the course is drawn, so the course stays.
    const bool noDistance =
        leg->pathType == kPathTypeFromStart || (leg->index > 1 && prev != nullptr && prev->pathType == kPathTypeFromStart);
    if (noDistance) return;
    double distanceNm = 0.0;
    if (firstLineOfRoute) distanceNm = fmcData.fmcStateRecord.firstLegDistanceNm;
    else if (prev != nullptr) distanceNm = prev->distance;
    else return;
    FormatWholeNumber(text, sizeof(text), distanceNm, 6, false, "NM");
    DrawCell(text, 2, r, SIZE_SMALL, ALIGN_CENTRE);
}

void DrawHoldLabel(const LegsView& view, bool firstLineOfRoute, int32_t r) {
    DrawCell("HOLD AT", 1, r, SIZE_SMALL, ALIGN_RIGHT);
    const auto* record = static_cast<const uint8_t*>(fmcData.fmcStateRecord.navigationCycleRecord);
    if (!firstLineOfRoute || !view.activeUnchanged || record == nullptr) return;
    double distanceNm = 0.0;
    // The record is reached as raw bytes, so the value is copied out instead of read through a
    // cast pointer, which could break alignment and aliasing rules. The record must hold at least
    // 112 bytes: offset 104 plus the 8 of the double.
    std::memcpy(&distanceNm, record + kHoldDistanceOffset, sizeof(distanceNm));
    char text[kCellBytes];
    FormatWholeNumber(text, sizeof(text), distanceNm, 6, false, "NM");
    DrawCell(text, 2, r, SIZE_SMALL, ALIGN_CENTRE);
}

void DrawConstraint(const LegsView& view, const RouteLeg* leg, int32_t k, int32_t r) {
    // Lines 4 and 5 give their right side to the direct-to prompts.
    if (k >= 4 && view.modified && view.directToPrompts) return;
    char text[kConstraintTextBuffer] = "";
    FormatLegConstraint(leg, text, view.transitionAltitudeFt);
    DrawCell(text, 4, r + 1, LegConstraintIsEntered(leg, text), ALIGN_RIGHT);
}

// Answers false when the route ends on this line.
bool DrawLegLine(LegsView* view, const RouteLeg* leg, int32_t k, bool* followsDiscontinuity) {
    const int32_t r = 2 * k - 1;
    // Read before it is cleared: the flag was set by the line above and must act on this line
    // only.
    const bool flagged = *followsDiscontinuity;
    *followsDiscontinuity = false;
    if (leg->isDiscontinuity != 0) {
        DrawCell("     THEN", 0, r, SIZE_SMALL, ALIGN_LEFT);
        DrawEntryBoxes(0, r + 1, kWaypointBoxes);
        *followsDiscontinuity = true;
        // The map centre never rests on a discontinuity.
        if (leg->index == view->mapCentre && view->planMode) ++view->mapCentre;
    } else {
        const bool afterDiscontinuity = k == 1 ? leg->prev != nullptr && leg->prev->isDiscontinuity != 0 : flagged;
        const bool firstLineOfRoute = k == 1 && view->page == 1;
        // One row serves three labels, so the order is a priority: a leg with a hold after a
        // discontinuity shows the discontinuity.
        if (afterDiscontinuity) DrawCell(kDiscontinuityLabel, 2, r, SIZE_SMALL, ALIGN_CENTRE);
        else if (leg->hasHold != 0) DrawHoldLabel(*view, firstLineOfRoute, r);
        else DrawCourseAndDistance(*view, leg, firstLineOfRoute, r);
        char ident[sizeof(leg->ident)];
        RecordText(ident, leg->ident, sizeof(leg->ident));
        DrawFormatted(" %s", ident, 0, r + 1, SIZE_LARGE, ALIGN_LEFT);
        DrawConstraint(*view, leg, k, r);
        if (leg->index == view->mapCentre && view->planMode) DrawCell("<CTR>", 2, r + 1, SIZE_LARGE, ALIGN_CENTRE);
    }
    if (leg->next == nullptr) {
        if (k < kLegsPerPage) DrawCell(kEndOfRoute, 0, r + 3, SIZE_LARGE, ALIGN_LEFT);
        return false;
    }
    return true;
}

bool IsActiveRouteNumber(int32_t routeNumber) {
    return IsActiveRoute(&fmcData.fmcStateRecord, routeNumber) != 0;
}

// Only one prompt fits here. A pending intercept on the modified route comes first, then STEP in
// plan mode, then the choice by whether the route is active.
void DrawInterceptOrActivate(const LegsView& view) {
    const FmcRoute* route = view.route;
    if (route != nullptr && view.modified && route->interceptPending == 1) {
        if (route->interceptCourse == kNoCourse) {
            DrawEntryBoxes(4, 12, kCourseBoxes);
            return;
        }
        char text[kCellBytes];
        const bool kept = fmcData.fmcStateRecord.interceptKept != 0;
        // A kept course is large and has no prompt sign; otherwise 45 shows as a small "045 > ".
        std::snprintf(text, sizeof(text), kept ? "%03d " : "%03d > ", route->interceptCourse % 1000);
        DrawCell(text, 4, 12, kept ? SIZE_LARGE : SIZE_SMALL, ALIGN_RIGHT);
        return;
    }
    if (view.planMode) DrawCell("STEP > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
    else if (IsActiveRouteNumber(view.routeNumber)) DrawCell("RTE DATA > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
    else DrawCell("ACTIVATE > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
}

void DrawBottomRows(const LegsView& view) {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    if (s.legsHoldEntryMode == 0) {
        if (s.routeState == ROUTE_STATE_RTE1_MODIFIED || s.routeState == ROUTE_STATE_RTE2_MODIFIED) {
            DrawCell(" < ERASE", 0, 12, SIZE_LARGE, ALIGN_LEFT);
        } else {
            DrawCell(view.routeNumber == 1 ? " < RTE 2 LEGS" : " < RTE 1 LEGS", 0, 12, SIZE_LARGE, ALIGN_LEFT);
        }
        DrawInterceptOrActivate(view);
    } else {
        DrawCell("HOLD AT", 2, 11, SIZE_SMALL, ALIGN_CENTRE);
        DrawEntryBoxes(0, 12, kWaypointBoxes);
        // The present position is offered only on the active route while it is unmodified.
        if (view.activeUnchanged && view.route != nullptr) {
            // A present-position hold that exists already is offered no more.
            const RouteLeg* first = FirstLeg(view.route);
            const bool ppositionHold =
                first != nullptr && first->hasHold != 0 && first->isActiveStart != 0 && first->isDiscontinuity == 0;
            if (!ppositionHold) DrawCell("PPOS > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
        }
    }
    // Tested in the same order as DrawInterceptOrActivate, so that caption and prompt match.
    if (view.route != nullptr && view.modified && view.route->interceptPending == 1) {
        DrawCell("INTC CRS ", 4, 11, SIZE_SMALL, ALIGN_RIGHT);
    } else if (view.planMode) {
        DrawCell("MAP CTR ", 4, 11, SIZE_SMALL, ALIGN_RIGHT);
    }
}

void DrawDirectToPrompts(const LegsView& view) {
    if (!view.modified || !view.directToPrompts) return;
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    if (s.abeamPointsSelected != 0) {
        DrawCell("ABEAM PTS ", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
        DrawCell("SELECTED > ", 4, 8, SIZE_LARGE, ALIGN_RIGHT);
    } else {
        DrawCell("- - - - - - - - - -", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
        DrawCell("ABEAM PTS > ", 4, 8, SIZE_LARGE, ALIGN_RIGHT);
    }
    if (s.legsRteCopyDone != 0) {
        DrawCell("RTE COPY ", 4, 9, SIZE_SMALL, ALIGN_RIGHT);
        DrawCell("COMPLETE ", 4, 10, SIZE_LARGE, ALIGN_RIGHT);
    } else {
        DrawCell("RTE COPY > ", 4, 10, SIZE_LARGE, ALIGN_RIGHT);
    }
}

}  // namespace

void DrawLegsPage() {
    FmcStateRecord& s = fmcData.fmcStateRecord;
    LegsView view{};
    view.routeNumber = s.legsPageRoute;
    view.route = LegsRoute();
    view.page = FirstPageIfUnset(s.legsPageNumber);
    view.planMode = s.efisMode == kEfisModePlan;
    // An active route's state equals its route number, and its modified state lies a fixed step
    // above. Both flags are settled before the route may be exchanged for the work route, so they
    // still describe the route the crew selected.
    view.modified = view.route != nullptr && s.routeState == view.routeNumber + kRouteStateModifiedStep;
    view.activeUnchanged = view.route != nullptr && s.routeState == view.routeNumber;
    // With ABEAM PTS chosen the route EXEC will make is work route B's.
    if (view.modified && s.abeamPointsSelected != 0 && WorkRouteB.legCount > 0) view.route = &WorkRouteB;
    view.directToPrompts = s.directToRoute != 0;
    view.transitionAltitudeFt = fmcData.performanceRecord.transitionAltitude;

    int32_t* storedCentre = view.routeNumber == 1 ? &s.rte1StepIndex : view.routeNumber == 2 ? &s.rte2StepIndex : nullptr;
    if (storedCentre != nullptr) {
        // A centre of 0 or one beyond the last leg, as after the route became shorter, starts
        // again at leg 1. The count is that of the route actually shown, work route included.
        if (*storedCentre == 0 || *storedCentre > view.route->legCount) *storedCentre = 1;
        view.mapCentre = *storedCentre;
    }

    // Page 3 starts at leg (3 - 1) * 5 + 1 = 11. When no leg is found, the end-of-route dashes are
    // drawn on the first line.
    const RouteLeg* leg = view.route != nullptr && view.route->legs != nullptr
                              ? FindLeg(view.route->legs, static_cast<int16_t>((view.page - 1) * kLegsPerPage + 1))
                              : nullptr;
    if (leg == nullptr) {
        DrawCell(kEndOfRoute, 0, 2, SIZE_LARGE, ALIGN_LEFT);
    } else {
        bool followsDiscontinuity = false;
        for (int32_t k = 1; k <= kLegsPerPage && leg != nullptr; ++k) {
            if (!DrawLegLine(&view, leg, k, &followsDiscontinuity)) break;
            leg = leg->next;
        }
    }
    DrawBottomRows(view);
    if (view.route != nullptr) {
        char title[kCellBytes];
        RouteTitle(title, sizeof(title), &s, view.routeNumber, " LEGS");
        DrawCell(title, 2, 0, SIZE_LARGE, ALIGN_CENTRE);
        char counter[kCellBytes];
        std::snprintf(counter, sizeof(counter), "%d/%d    ", view.page, RouteListPageCount(view.route->legCount));
        DrawCell(counter, 4, 0, SIZE_SMALL, ALIGN_RIGHT);
    }
    // Stored after the walk because a discontinuity may have moved it: a centre at leg 4, if that
    // is a discontinuity, becomes 5, and leg 5 is marked in the same draw if it is on the page.
    if (storedCentre != nullptr) *storedCentre = view.mapCentre;
    DrawDirectToPrompts(view);
}
