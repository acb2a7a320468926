/*
 * Serves three line keys that bend the route: the course into the first waypoint, points abeam the
 * skipped waypoints, and a parallel offset. Each handler checks the scratchpad before it touches
 * the route, and an empty scratchpad can itself be a command. The first two meet in the route's
 * start position: confirming an intercept course moves it, and the abeam construction measures its
 * direct track from it, so a course confirmed first changes where the points fall. Only the offset
 * opens a route modification itself.
 */
#include "fmc/entry/route_offsets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/route/entry_handling.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"
#include "fmc/route/scratchpad_messages.h"
#include "fmc/entry/waypoint_entry.h"
#include "gaugekit/units.h"

namespace {

// The offsets: two digits of nautical miles.
constexpr int32_t kOffsetEntryChars = 3;

// Corrects by one turn at most, so the input must lie between -360 and 720, as a course plus 90 or
// 180 does. 440 gives 80, -10 gives 350 and 360 gives 0.
double Wrap360(double degrees) {
    if (degrees >= 360.0) degrees -= 360.0;
    if (degrees < 0.0) degrees += 360.0;
    return degrees;
}

void Refuse(char* scratchpad, char* savedEntry, FmcStateRecord* state) {
    ShowScratchpadMessage(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
}

// The terminating zero is compared too, so the whole entry has to match: L0 does not match L05.
bool IsText(const char* scratchpad, const char* text) {
    return std::memcmp(scratchpad, text, std::strlen(text) + 1) == 0;
}

// The route starts 300 nm before its first waypoint on the reciprocal of the
// intercept course, so that its first leg runs into the waypoint on that course.
void ConfirmInterceptCourse(FmcRoute* route, FmcStateRecord* state) {
    state->interceptKept = 1;
    const RouteLeg* first = FirstLeg(route);
    if (first == nullptr) return;
    // The course is magnetic and the geometry needs true, so the variation at the waypoint is
    // added. Course 90 with a variation of 10 gives t = 100 and r = 280: the start lies out on 280
    // and the leg runs in on 100.
    const double t = Wrap360(route->interceptCourse + StandardMagneticVariationDeg(first->latitude, first->longitude));
    const double r = Wrap360(t + 180.0);
    PointFromBearingDistance(first->latitude, first->longitude, kInterceptStartNm, r, &route->startLatitude,
                             &route->startLongitude);
    RouteChangedFlag = 1;
}

double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
    float distance = 0.0f, course = 0.0f;
    DistanceAndCourse(lat1, lon1, lat2, lon2, &distance, &course);
    return Wrap360(course * kDegreesPerRadianSevenDigits);
}

// Positions are compared without tolerance: a leg whose position was recomputed would not match,
// and the walk in CreatePlaceBearingWaypoint would go on to the end of the route.
bool IsDirectToLeg(const RouteLeg* leg, const RouteLeg* d) {
    return std::strncmp(leg->ident, d->ident, sizeof(leg->ident)) == 0 && leg->isDiscontinuity == 0 &&
           leg->kind == d->kind && leg->latitude == d->latitude && leg->longitude == d->longitude;
}

// A leg flagged as a discontinuity still counts when it is a runway or belongs to a procedure.
bool TakesAbeamPoint(const RouteLeg* leg) {
    if (leg->isDiscontinuity == 0) return true;
    switch (leg->kind) {
        case LEG_STAR:
        case LEG_SID:
        case LEG_APPROACH:
        case LEG_RUNWAY:
        case LEG_SID_RUNWAY_TRANSITION:
        case LEG_STAR_RUNWAY_TRANSITION: return true;
        default: return false;
    }
}

}  // namespace

void InterceptCourseEntry(FmcRoute* route, FmcRoute*, FmcStateRecord* state, char* scratchpad, char* savedEntry,
                          int32_t* length) {
    if (route == nullptr || state == nullptr || scratchpad == nullptr) return;
    const int32_t c = route->interceptCourse;
    // The first empty press confirms the course on offer, later ones copy it to the scratchpad, 5
    // as 005. With no course on offer an empty scratchpad falls through to the digit check and is
    // refused.
    if (IsEmptyEntry(scratchpad) && c != kNoCourse) {
        if (state->interceptKept == 0) {
            ConfirmInterceptCourse(route, state);
        } else {
            char text[kEntryChars + 1];
            std::snprintf(text, sizeof(text), "%.3d", c % 1000);
            PutEntry(scratchpad, length, text);
        }
        return;
    }
    if (IsDeleteEntry(scratchpad)) {
        ClearEntry(scratchpad, length);
        return;
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    // Exactly three digits: 90 must be typed as 090, and 360 fails the range check because north
    // is 000.
    const bool digits = std::strlen(text) == 3 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' &&
                        text[1] <= '9' && text[2] >= '0' && text[2] <= '9';
    const int32_t v = digits ? std::atoi(text) : -1;
    if (v < 0 || v > 359) {
        Refuse(scratchpad, savedEntry, state);
        return;
    }
    route->interceptCourse = v;
    ConfirmInterceptCourse(route, state);
    ClearEntry(scratchpad, length);
}

void CreatePlaceBearingWaypoint(FmcRoute* route, FmcRoute* workRouteB, FmcRoute* preModificationCopy,
                                FmcStateRecord* state, char* scratchpad, char* savedEntry) {
    if (route == nullptr || workRouteB == nullptr || preModificationCopy == nullptr || state == nullptr ||
        scratchpad == nullptr) {
        return;
    }
    if (!IsEmptyEntry(scratchpad)) {
        if (state->messageShowing == 0) Refuse(scratchpad, savedEntry, state);
        return;
    }
    // The flag makes a repeated press do nothing. It is set before the legs are looked up, so it
    // stays set even when one of the routes has none.
    if (state->abeamPointsSelected == 1) return;
    state->abeamPointsSelected = 1;
    route->interceptPending = 0;
    const RouteLeg* d = FirstLeg(route);
    const RouteLeg* o = FirstLeg(preModificationCopy);
    if (d == nullptr || o == nullptr) return;
    const double startLat = route->startLatitude;
    const double startLon = route->startLongitude;
    const double c = CourseDeg(startLat, startLon, d->latitude, d->longitude);
    ClearRoute(workRouteB);
    CopyRoute(route, workRouteB);
    // Insert position of the next point. It advances only after an insert, so passed-over
    // waypoints leave no gap and the points keep the order of the bypassed legs.
    int32_t k = 1;
    for (const RouteLeg* leg = o; leg != nullptr && !IsDirectToLeg(leg, d); leg = leg->next) {
        if (!TakesAbeamPoint(leg)) continue;
        const double c2 = CourseDeg(startLat, startLon, leg->latitude, leg->longitude);
        // Finds the side of the track the waypoint is on, so that the perpendicular points towards
        // the track. With c = 90, a waypoint on course 60 gives rel = 30 and p = 180; one on
        // course 120 gives rel = 330 and p = 0.
        const double rel = Wrap360(c - c2);
        double p;
        if (rel < 180.0) p = c + 90.0;
        else if (rel > 180.0) p = c - 90.0;
        else continue;  // on the reciprocal of the direct track: no perpendicular
        p = Wrap360(p);
        double lat = 0.0, lon = 0.0, distance = 0.0;
        // The point of the direct track abeam the leg's waypoint.
        if (RadialIntersection(startLat, startLon, leg->latitude, leg->longitude, c, p, &lat, &lon, &distance) != 1) {
            continue;
        }
        char reference[sizeof(leg->ident)];
        const bool created = leg->kind == LEG_PLACE_BEARING_DISTANCE || leg->kind == LEG_PLACE_BEARING_PLACE_BEARING;
        std::memcpy(reference, created ? leg->refIdent : leg->ident, sizeof(reference));
        reference[sizeof(reference) - 1] = '\0';
        char name[sizeof(leg->ident)];
        CreatedWaypointName(name, reference, workRouteB);
        RouteLeg* point = InsertLegAfter(workRouteB, lat, lon, leg->frequency, name, k);
        if (point == nullptr) break;
        point->kind = LEG_PLACE_BEARING_DISTANCE;
        if (leg->kind == LEG_COMPANY_ROUTE) std::memcpy(point->groupName, leg->groupName, sizeof(point->groupName));
        std::memcpy(point->refIdent, reference, sizeof(point->refIdent));
        const double toPoint = CourseDeg(leg->latitude, leg->longitude, lat, lon);
        // Stored magnetic, so the variation comes off the true bearing, the reverse of
        // ConfirmInterceptCourse.
        point->refBearing = static_cast<float>(
            Wrap360(toPoint - StandardMagneticVariationDeg(leg->latitude, leg->longitude)));
        point->refDistance = static_cast<float>(GreatCircleDistance(leg->latitude, leg->longitude, lat, lon));
        ++k;
    }
    ComputeLegCourses(workRouteB);
    RouteLeg* first = FirstLeg(workRouteB);
    if (first != nullptr) first->isActiveStart = 1;
}

void LateralOffsetEntry(FmcRoute* route, FmcRoute* preModificationCopy, FmcStateRecord* state, char* scratchpad,
                        char* savedEntry, int32_t* length) {
    if (route == nullptr || state == nullptr || scratchpad == nullptr) return;
    // Positive is left and negative is right: L05 is held as 5 and R12 as -12.
    const int32_t o = route->lateralOffset;
    if (IsEmptyEntry(scratchpad)) {
        if (o == 0) return;
        char text[kEntryChars + 1];
        std::snprintf(text, sizeof(text), o > 0 ? "L%2.2d" : "R%2.2d", std::abs(o) % 100);
        PutEntry(scratchpad, length, text);
        return;
    }
    const bool removes = IsDeleteEntry(scratchpad) || IsText(scratchpad, "0") || IsText(scratchpad, "L0") ||
                         IsText(scratchpad, "R0");
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    // A side letter and two digits, so L5 is refused. L00 passes here and stores 0.
    const bool offset = std::strlen(text) == kOffsetEntryChars && (text[0] == 'L' || text[0] == 'R') &&
                        text[1] >= '0' && text[1] <= '9' && text[2] >= '0' && text[2] <= '9';
    if (!removes && !offset) {
        Refuse(scratchpad, savedEntry, state);
        return;
    }
    // The copy has to be taken before the offset changes, or it would hold the new value. A
    // modification already open keeps its first copy.
    if (state->modificationCopyHeld == 0 && preModificationCopy != nullptr) {
        BeginRouteModification(route, preModificationCopy, state);
    }
    if (removes) {
        route->lateralOffset = 0;
    } else {
        const int32_t nm = std::atoi(text + 1);
        route->lateralOffset = text[0] == 'L' ? nm : -nm;
        ComputeRouteLegGeometry(route);
    }
    ClearEntry(scratchpad, length);
}
