/*
 * Creates, finds, edits and exits the holding patterns stored as legs of a route. A hold is
 * usually a second leg directly behind its fix's own leg, with hasHold set and the pattern in
 * holdData. It starts from a leg already held on LEGS, or from a typed fix that CreateHoldAt parks
 * at the end of a work route, the form in which InsertHold takes its fix. In the shared state
 * record, holdPageRoute and holdNumber select the hold that the HOLD page entries change. Entries
 * are checked before a route modification is opened, so a refused one leaves the route as it was.
 */
#include "fmc/entry/holds.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/records/cdu_codes.h"
#include "fmc/route/entry_handling.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/entry/legs_entry.h"
#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"
#include "fmc/route/scratchpad_messages.h"
#include "fmc/entry/waypoint_entry.h"
#include "gaugekit/units.h"

// Clockwise from north in steps of 45 degrees, the same order in which HeadingOctant counts up
// from QUADRANT_NE; keep the two in step.
const char* const kHoldQuadrantNames[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

namespace {

// Two legs at one fix: the same ident, both coordinates this close.
constexpr double kSameFixDegrees = 0.1;
// EFC times run 0000 to 2359.
constexpr int32_t kLastEfcTime = 2359;
// Bounds the last two digits of an EFC time: 1259 passes, 1260 is refused although it is below
// 2359.
constexpr int32_t kMinutesPerHour = 60;
constexpr float kMinLegTimeMin = 1.0f;
constexpr float kMaxLegTimeMin = 9.9f;
constexpr float kMinLegDistanceNm = 1.0f;
constexpr float kMaxLegDistanceNm = 99.9f;
// Longest texts the limits above allow: "9.9" for a time, "99.9" for a distance.
constexpr int32_t kLegTimeChars = 3;
constexpr int32_t kLegDistanceChars = 4;

// Corrects by one turn at most, so the input must lie from -360 up to, but not including, 720 for
// the result to fall in 0 to 360.
double Wrap360(double degrees) {
    if (degrees < 0.0) degrees += 360.0;
    else if (degrees >= 360.0) degrees -= 360.0;
    return degrees;
}

// Rounding can bring back the 360 that Wrap360 removed: 359.7 rounds to 360 and is returned as 0,
// so results stay within 0 to 359.
int32_t RoundedCourse(double degrees) {
    const int32_t course = static_cast<int32_t>(std::nearbyint(Wrap360(degrees)));
    return course >= 360 ? course - 360 : course;
}

// Stops at the first character that is no digit, the terminator included, so a text shorter than n
// fails without being read past its end.
bool DigitsOnly(const char* text, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// Any holdPageRoute other than 1 means route 2, the same reading LegsRouteNumber gives
// legsPageRoute.
FmcRoute* HoldRoute(const FmcStateRecord* state, FmcRoute* rte1, FmcRoute* rte2) {
    return state->holdPageRoute == 1 ? rte1 : rte2;
}

int32_t LegsRouteNumber(const FmcStateRecord* state) { return state->legsPageRoute == 1 ? 1 : 2; }

// The creations edit the active route when the LEGS route is the route of the state.
bool CreationEditsActiveRoute(const FmcStateRecord* state) {
    return IsActiveRoute(state, state->legsPageRoute) != 0;
}

// Does nothing while a modification copy is already held, so a series of edits shares one
// modification and the copy from before the first edit survives. Callers go on using leg pointers
// they found before this call, so beginning a modification must leave the route's own legs in
// place.
void BeginIfActive(bool active, FmcRoute* route, FmcRoute* copy, FmcStateRecord* state) {
    if (active && state->modificationCopyHeld == 0 && copy != nullptr) BeginRouteModification(route, copy, state);
}

// The ident alone is not enough, since one ident can name several places; the coordinates settle
// it. The tolerance of 0.1 degree is 6 nm in latitude. The kind must match too, so a typed
// position and a database fix with equal idents stay distinct.
bool SameFix(const RouteLeg* a, const RouteLeg* b) {
    return std::strncmp(a->ident, b->ident, sizeof(a->ident)) == 0 &&
           std::fabs(a->latitude - b->latitude) <= kSameFixDegrees &&
           std::fabs(a->longitude - b->longitude) <= kSameFixDegrees && a->kind == b->kind;
}

// The inbound course a new hold at leg L takes: the course of the leg into L,
// magnetic, or the aircraft's heading when nothing leads into L.
int32_t DefaultInboundCourse(const RouteLeg* leg, const FmcStateRecord* state, const HoldAircraft& aircraft) {
    // A null leg, as LastLeg may give for an empty route, is handled like a leg with nothing
    // before it.
    const RouteLeg* prev = leg != nullptr ? leg->prev : nullptr;
    double course;
    if (prev == nullptr || prev->isDiscontinuity != 0) {
        course = aircraft.trueHeadingDeg - state->magneticVariationDeg;
    } else {
        // The course into a leg is stored in radians on the leg before it. East variation counts
        // as positive and is subtracted: a true course of 090 with 10 degrees of variation gives
        // 080 magnetic. The variation is taken where the inbound leg starts.
        course = prev->course * kDegreesPerRadian - StandardMagneticVariationDeg(prev->latitude, prev->longitude);
    }
    return RoundedCourse(Wrap360(course));
}

// Overwrites the whole pattern with defaults: a right turn, no quadrant, no EFC time and an exit
// that is not armed. The leg is timed, the longer time applying from kLongHoldLegAltitudeFt
// upwards. A length of 0 marks the distance as unused, the convention HoldLegEntry keeps as well.
// While quadrant is QUADRANT_NONE the radial of 0 is only a filler, not a radial of north.
void SetNewHold(RouteLeg* hold, int32_t inboundCourse, const HoldAircraft& aircraft) {
    hold->hasHold = 1;
    HoldDefinition& h = hold->holdData;
    h.quadrant = QUADRANT_NONE;
    h.radial = 0;
    h.inboundCourse = inboundCourse;
    h.turnDirection = 0;
    h.legTimeMin = aircraft.altitudeFt >= kLongHoldLegAltitudeFt ? kLongHoldLegMin : kShortHoldLegMin;
    h.legLengthNm = 0.0f;
    h.efcTime = kNoEfcTime;
    h.entryType = 0;
    h.exitArmed = 0;
}

// What a hold leg takes of its fix's leg.
void CopyFixFields(RouteLeg* hold, const RouteLeg* fix, bool constraints) {
    // Passed as true when the fix is already a leg of the route, so the hold repeats its altitude
    // and speed limits. Legs built from a typed fix pass false and keep what leg creation gave
    // them.
    if (constraints) {
        hold->altitude = fix->altitude;
        hold->altitude2 = fix->altitude2;
        hold->altitudeState = fix->altitudeState;
        hold->speedState = fix->speedState;
        hold->altitudeType = fix->altitudeType;
        hold->speed = fix->speed;
        hold->speedExtra = fix->speedExtra;
    }
    std::memcpy(hold->refIdent, fix->refIdent, sizeof(hold->refIdent));
    std::memcpy(hold->refIdent2, fix->refIdent2, sizeof(hold->refIdent2));
    hold->refBearing = fix->refBearing;
    hold->refDistance = fix->refDistance;
    hold->kind = fix->kind;
}

// LegsHoldEntry uses this to decide whether a leg must lose its procedure kind once a hold is
// attached.
bool IsProcedureKind(int32_t kind) {
    return kind == LEG_STAR || kind == LEG_SID || kind == LEG_APPROACH || kind == LEG_SID_RUNWAY_TRANSITION;
}

// A copy of leg directly behind it (appended when it is the last).
RouteLeg* InsertCopyBehind(FmcRoute* route, RouteLeg* leg) {
    return NewRouteLeg(route, leg->latitude, leg->longitude, leg->kind, leg->ident, leg->index + 1);
}

// The hold is named by its place among the route's holds, so hasHold must already be set when this
// runs; otherwise the count would stop at the hold before it.
void ShowHold(FmcStateRecord* state, int32_t* pageId, const FmcRoute* route, const RouteLeg* hold) {
    state->holdNumber = HoldNumberAtLeg(route, hold->index);
    state->legsHoldEntryMode = 0;
    if (pageId != nullptr) *pageId = PAGE_HOLD;
}

// heldLegIndex keeps its old value; LegsHoldEntry reads it only after one of these flags has been
// found set.
void DropHeldLeg(FmcStateRecord* state) {
    state->rte1LegHeld = 0;
    state->rte2LegHeld = 0;
}

// The hold a HOLD page entry changes, with its route; NULL when it is gone.
struct HoldEdit {
    FmcRoute* route;
    RouteLeg* hold;
    // A separate copy of the entry, so the checks work on this text while the scratchpad itself
    // still serves for messages.
    char text[kEntryChars + 1];
};

// Every HOLD page entry starts here. False means a missing argument or a holdNumber that no longer
// matches a hold, and the callers then return without a message. The hold pointer is borrowed from
// the route and lasts only as long as that leg does.
bool StartHoldEdit(FmcRoute* rte1, FmcRoute* rte2, const FmcStateRecord* state, const char* scratchpad, HoldEdit* e) {
    if (rte1 == nullptr || rte2 == nullptr || state == nullptr || scratchpad == nullptr) return false;
    e->route = HoldRoute(state, rte1, rte2);
    e->hold = FindHoldLeg(e->route, state->holdNumber);
    EntryText(e->text, scratchpad);
    return e->hold != nullptr;
}

// The HOLD page entries edit the active route when the hold route is the route state.
void BeginHoldChange(HoldEdit* e, FmcRoute* copy, FmcStateRecord* state) {
    BeginIfActive(state->holdPageRoute == state->routeState, e->route, copy, state);
}

void Refuse(int32_t message, char* scratchpad, char* savedEntry, FmcStateRecord* state) {
    ShowScratchpadMessage(message, scratchpad, savedEntry, state);
}

// A bad text: INVALID DELETE for DELETE, else INVALID ENTRY.
void RefuseText(char* scratchpad, char* savedEntry, FmcStateRecord* state) {
    Refuse(IsDeleteEntry(scratchpad) ? MSG_INVALID_DELETE : MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
}

// Returns -1 for anything but 000 to 359, so 360 is refused and north must be typed as 000. Only
// three characters are checked but atoi reads on, so callers make sure the text ends there or
// continues with a slash, as in "090/L".
int32_t ThreeDigits(const char* text) {
    if (!DigitsOnly(text, 3)) return -1;
    const int32_t value = std::atoi(text);
    return value <= 359 ? value : -1;
}

// Stays within 0 to 359 for input in that range: 090 gives 270, 180 gives 0 and 270 gives 90.
int32_t Reciprocal(int32_t degrees) { return degrees + 180 > 359 ? degrees - 180 : degrees + 180; }

// Cuts the ident at seven characters and the whole text at the entry length. PutEntry takes length
// as well, so the stored entry length can follow the new text.
void HoldAtText(char* scratchpad, int32_t* length, const RouteLeg* fix) {
    char text[kEntryChars + 1];
    std::snprintf(text, sizeof(text), "HOLD AT %.7s", fix->ident);
    PutEntry(scratchpad, length, text);
}

}  // namespace

// Returns exactly 0 or 1, which lets CountHolds and HoldNumberAtLeg add the results up. A
// discontinuity is never a hold, even with hasHold set.
int32_t IsHoldLeg(const RouteLeg* leg) { return leg != nullptr && leg->hasHold != 0 && leg->isDiscontinuity == 0; }

int32_t CountHolds(const FmcRoute* route) {
    if (route == nullptr) return 0;
    int32_t n = 0;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) n += IsHoldLeg(leg);
    return n;
}

// Holds are numbered from 1 in route order, so adding or removing an earlier hold shifts the
// number of every later one. A number below 1 or beyond the last hold gives NULL.
RouteLeg* FindHoldLeg(const FmcRoute* route, int32_t n) {
    if (route == nullptr || n < 1) return nullptr;
    for (RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        if (IsHoldLeg(leg) && --n == 0) return leg;
    }
    return nullptr;
}

// Counts the holds up to and including the leg with this index, so for a hold leg it is the
// inverse of FindHoldLeg. For a leg without a hold it gives the number of the last hold before it,
// and 0 when there is none or the index is not in the route.
int32_t HoldNumberAtLeg(const FmcRoute* route, int32_t index) {
    if (route == nullptr) return 0;
    int32_t n = 0;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        n += IsHoldLeg(leg);
        if (leg->index == index) return n;
    }
    return 0;
}

// Octants are centred on the compass points. North spans the wrap and is tested first, from 338
// through 0 to 22; the rest start at 23 in blocks of 45. So 067 gives (67 - 23) / 45 = 0, NE,
// while 068 gives 1, the next octant, E. The division relies on the quadrant constants following
// each other clockwise from QUADRANT_NE.
int32_t HeadingOctant(int32_t degrees) {
    if (degrees < 0 || degrees > 359) return QUADRANT_NONE;
    if (degrees >= 338 || degrees <= 22) return QUADRANT_N;
    return (degrees - 23) / 45 + QUADRANT_NE;
}

// Accepts digits with at most one point, which must be followed by exactly one digit: "4", "4.5"
// and ".5" pass, "4." and "4.55" do not. maximumLength counts the point too. The value itself is
// not checked; that is left to the caller.
int32_t IsTenthsNumberText(const char* text, int32_t maximumLength) {
    if (text == nullptr) return 0;
    const size_t n = strnlen(text, kEntryChars + 1);
    if (n == 0 || n > static_cast<size_t>(maximumLength)) return 0;
    int32_t points = 0;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == '.') {
            // The point has to be the last character but one: in "12.5" it sits at i = 2 with n =
            // 4, so i + 2 equals n.
            if (++points > 1 || i + 2 != n) return 0;
        } else if (text[i] < '0' || text[i] > '9') {
            return 0;
        }
    }
    return 1;
}

// The route comes from the page the pilot is leaving, LEGS or RTE; from any other page it comes
// from the route state, with route 1 as the fallback.
void OpenHoldPageOf(int32_t* pageId, FmcStateRecord* state, FmcRoute* rte1, FmcRoute* rte2) {
    if (pageId == nullptr || state == nullptr || rte1 == nullptr || rte2 == nullptr) return;
    if (*pageId == PAGE_LEGS) state->holdPageRoute = LegsRouteNumber(state);
    else if (*pageId == PAGE_RTE) state->holdPageRoute = state->rtePageRoute == 1 ? 1 : 2;
    else state->holdPageRoute = state->routeState == ROUTE_STATE_RTE2_ACTIVE || state->routeState == ROUTE_STATE_RTE2_MODIFIED ? 2 : 1;
    if (CountHolds(HoldRoute(state, rte1, rte2)) == 0) {
        // With no hold to show, the LEGS page opens instead in hold entry mode. It must be
        // switched to the chosen route first, because LegsHoldEntry takes its route from
        // legsPageRoute.
        state->legsPageRoute = state->holdPageRoute;
        *pageId = PAGE_LEGS;
        state->legsHoldEntryMode = kLegsHoldEntryOn;
        return;
    }
    state->holdNumber = 1;
    *pageId = PAGE_HOLD;
    state->legsHoldEntryMode = 0;
}

// Turns a typed fix into a waypoint in workRouteC without touching the flight plan route. On
// success the scratchpad reads HOLD AT with the ident and holdAtPending is set, so the hold still
// has to be placed. When an ident or place needs a further choice, holdAtPending is set as well
// but the scratchpad is emptied.
void CreateHoldAt(char* scratchpad, char* savedEntry, FmcStateRecord* state, FmcRoute* workRouteC,
                  FmcRoute* preModificationCopy, int32_t* pageId, IdentMatchRecord* entryMatch,
                  IdentMatchRecord* placeMatch, IdentMatchRecord* secondPlaceMatch, int32_t* length) {
    if (scratchpad == nullptr || state == nullptr || workRouteC == nullptr || entryMatch == nullptr ||
        placeMatch == nullptr || secondPlaceMatch == nullptr) {
        return;
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    int16_t kind = ENTRY_NONE;
    if (!ClassifyHoldFixEntry(text, &kind)) {
        Refuse(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        return;
    }
    // Emptied first so that the last leg found after the switch can only be the fix of this entry.
    ClearRoute(workRouteC);
    switch (kind) {
        case ENTRY_DATABASE: {
            const int32_t count = LookupIdent(text, entryMatch);
            if (count == 0) {
                Refuse(MSG_NOT_IN_DATABASE, scratchpad, savedEntry, state);
                return;
            }
            // Several fixes share the ident, so nothing is appended yet. The matches stay in
            // entryMatch for the selection page, and holdAtPending records that the choice is
            // meant for a hold.
            if (count > 1) {
                if (pageId != nullptr) *pageId = PAGE_SELECT_WAYPOINT;
                ClearEntry(scratchpad, length);
                entryMatch->legNumber = 0;
                state->SelectionKind = 0;
                state->holdAtPending = 1;
                return;
            }
            if (AppendDatabaseWaypoint(workRouteC, entryMatch, text) != WAYPOINT_DONE) {
                Refuse(MSG_NOT_IN_DATABASE, scratchpad, savedEntry, state);
                return;
            }
            break;
        }
        case ENTRY_LAT_LON: AppendLatLonWaypoint(workRouteC, text); break;
        case ENTRY_PLACE_BEARING_DISTANCE:
            if (AppendPlaceBearingDistance(workRouteC, placeMatch, text, pageId, state) != WAYPOINT_DONE) {
                ClearEntry(scratchpad, length);
                placeMatch->legNumber = 0;
                state->holdAtPending = 1;
                return;
            }
            break;
        case ENTRY_PLACE_BEARING_PLACE_BEARING: {
            const int32_t result = AppendPlaceBearingPlaceBearing(workRouteC, placeMatch, secondPlaceMatch, text, pageId,
                                                                  state);
            // Tested before the general case below: bearings that do not meet are refused
            // outright, while other unfinished results leave the entry pending with both leg
            // numbers reset.
            if (result == WAYPOINT_NO_INTERSECTION) {
                Refuse(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
                return;
            }
            if (result != WAYPOINT_DONE) {
                ClearEntry(scratchpad, length);
                placeMatch->legNumber = 0;
                secondPlaceMatch->legNumber = 0;
                state->holdAtPending = 1;
                return;
            }
            break;
        }
        default: Refuse(MSG_INVALID_ENTRY, scratchpad, savedEntry, state); return;
    }
    const RouteLeg* fix = LastLeg(workRouteC);
    if (fix == nullptr) {
        Refuse(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        return;
    }
    HoldAtText(scratchpad, length, fix);
    state->holdAtPending = 1;
}

// With no leg held, the scratchpad is taken as a typed fix and passed to CreateHoldAt. With a leg
// held, that leg becomes the fix: a copy of it goes in directly behind and carries the hold, and
// the HOLD page opens on it.
void LegsHoldEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad, char* savedEntry,
                   FmcStateRecord* state, int32_t* pageId, int32_t* length, FmcRoute* workRouteC,
                   IdentMatchRecord* entryMatch, IdentMatchRecord* placeMatch, IdentMatchRecord* secondPlaceMatch,
                   const HoldAircraft& aircraft) {
    if (rte1 == nullptr || rte2 == nullptr || scratchpad == nullptr || state == nullptr) return;
    state->holdPageRoute = LegsRouteNumber(state);
    const bool shows1 = state->holdPageRoute == 1;
    if (state->rte1LegHeld == 0 && state->rte2LegHeld == 0) {
        CreateHoldAt(scratchpad, savedEntry, state, workRouteC, preModificationCopy, pageId, entryMatch, placeMatch,
                     secondPlaceMatch, length);
        return;
    }
    // The held leg belongs to the route that LEGS is not showing. Its index would pick an
    // unrelated leg here, so the entry is refused and the held leg dropped.
    if ((state->rte1LegHeld != 0 && !shows1) || (state->rte2LegHeld != 0 && shows1)) {
        ClearEntry(scratchpad, length);
        Refuse(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        DropHeldLeg(state);
        return;
    }
    FmcRoute* route = shows1 ? rte1 : rte2;
    RouteLeg* leg = FindLeg(route->legs, static_cast<int16_t>(state->heldLegIndex));
    // The index was stored when the leg was picked and may no longer exist. A leg that is itself a
    // hold cannot take a second one.
    if (leg == nullptr || leg->hasHold != 0) {
        ClearEntry(scratchpad, length);
        Refuse(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        DropHeldLeg(state);
        return;
    }
    BeginIfActive(CreationEditsActiveRoute(state), route, preModificationCopy, state);
    const int32_t inbound = DefaultInboundCourse(leg, state, aircraft);
    RouteLeg* hold = InsertCopyBehind(route, leg);
    if (hold == nullptr) return;
    CopyFixFields(hold, leg, true);
    // CopyFixFields has just given the hold the procedure kind too, so both legs must be changed
    // to leave neither counted as part of a SID, STAR or approach.
    if (IsProcedureKind(leg->kind)) {
        leg->kind = LEG_DATABASE;
        hold->kind = LEG_DATABASE;
    }
    SetNewHold(hold, inbound, aircraft);
    ClearEntry(scratchpad, length);
    DropHeldLeg(state);
    ShowHold(state, pageId, route, hold);
    // Needed after each insertion, since the next hold's default inbound course is read from the
    // courses stored on the legs.
    ComputeLegCourses(route);
}

// Places the hold for the fix at the end of fixRoute in one of three ways. If the route already
// contains the fix, only a hold leg is added behind it, whatever the target. Otherwise a fix leg
// and a hold leg are added, at the end of the route when target is NULL, else in front of target.
void InsertHold(char* scratchpad, char* savedEntry, FmcStateRecord* state, FmcRoute* route, FmcRoute* fixRoute,
                RouteLeg* target, FmcRoute* preModificationCopy, int32_t* length, int32_t* pageId,
                const HoldAircraft& aircraft) {
    if (scratchpad == nullptr || state == nullptr || route == nullptr || fixRoute == nullptr) return;
    const RouteLeg* fix = LastLeg(fixRoute);
    if (fix == nullptr) return;
    state->holdPageRoute = LegsRouteNumber(state);
    const bool active = CreationEditsActiveRoute(state);
    RouteLeg* at = nullptr;
    // The first match wins, so a fix that occurs twice in the route gets its hold at the earlier
    // place.
    for (RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        if (leg->isDiscontinuity == 0 && SameFix(leg, fix)) {
            at = leg;
            break;
        }
    }
    RouteLeg* hold = nullptr;
    if (at != nullptr) {
        // The fix already has its hold directly behind it. The refusal comes before BeginIfActive,
        // so no modification is opened, and the pending fix is kept.
        if (at->next != nullptr && at->next->hasHold == 1 && at->next->isDiscontinuity == 0 && SameFix(at->next, fix)) {
            Refuse(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
            return;
        }
        BeginIfActive(active, route, preModificationCopy, state);
        const int32_t inbound = DefaultInboundCourse(at, state, aircraft);
        hold = InsertCopyBehind(route, at);
        if (hold == nullptr) return;
        CopyFixFields(hold, at, true);
        SetNewHold(hold, inbound, aircraft);
    } else if (target == nullptr) {
        BeginIfActive(active, route, preModificationCopy, state);
        const int32_t inbound = DefaultInboundCourse(LastLeg(route), state, aircraft);
        RouteLeg* leg = AppendLeg(route, fix->latitude, fix->longitude, fix->frequency, fix->ident);
        if (leg == nullptr) return;
        CopyFixFields(leg, fix, false);
        hold = AppendLeg(route, fix->latitude, fix->longitude, fix->frequency, fix->ident);
        if (hold == nullptr) return;
        CopyFixFields(hold, fix, false);
        // Only the fix's own leg carries the group name; the hold leg behind it does not.
        std::memcpy(leg->groupName, fix->groupName, sizeof(leg->groupName));
        SetNewHold(hold, inbound, aircraft);
    } else {
        BeginIfActive(active, route, preModificationCopy, state);
        // Course and index are read before anything is inserted, because the new legs go in front
        // of target and change both what precedes it and its position. With target at index 4 the
        // fix goes to 4, the hold to 5 and the target moves on to 6.
        const int32_t inbound = DefaultInboundCourse(target, state, aircraft);
        const int32_t index = target->index;
        RouteLeg* leg = NewRouteLeg(route, fix->latitude, fix->longitude, fix->kind, fix->ident, index);
        if (leg == nullptr) return;
        leg->frequency = fix->frequency;
        CopyFixFields(leg, fix, false);
        hold = NewRouteLeg(route, fix->latitude, fix->longitude, fix->kind, fix->ident, index + 1);
        if (hold == nullptr) return;
        hold->frequency = fix->frequency;
        CopyFixFields(hold, fix, false);
        SetNewHold(hold, inbound, aircraft);
        // The old target now follows the hold. A discontinuity at index + 1 keeps the two from
        // being joined without the pilot's doing; none is added at the end of the route or where
        // one already follows.
        if (hold->next != nullptr && hold->next->isDiscontinuity == 0) {
            RouteLeg* gap = NewRouteLeg(route, fix->latitude, fix->longitude, LEG_DATABASE, "DISCO", hold->index + 1);
            if (gap != nullptr) {
                gap->isDiscontinuity = 1;
                gap->pathType = 0;
            }
        }
    }
    ClearEntry(scratchpad, length);
    ShowHold(state, pageId, route, hold);
    state->holdAtPending = 0;
    // fix points into this route, so it may be cleared only after the new legs have been built
    // from it.
    ClearRoute(fixRoute);
    if (active) RouteChangedFlag = 1;
    ComputeLegCourses(route);
}

// Takes a radial alone, "090", or with a quadrant in front, "E/090" or "NE/090". DELETE is refused
// as INVALID DELETE, since the quadrant and radial cannot be removed here.
void HoldQuadrantEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad,
                       char* savedEntry, FmcStateRecord* state, int32_t* length) {
    HoldEdit e;
    if (!StartHoldEdit(rte1, rte2, state, scratchpad, &e) || IsEmptyEntry(scratchpad)) return;
    const size_t n = std::strlen(e.text);
    int32_t radial = -1;
    // In each form exactly three characters are left for the radial, which ThreeDigits relies on.
    // A text of any other shape leaves radial at -1 and is refused.
    if (n == 3) {
        radial = ThreeDigits(e.text);
    } else if (n == 5 && std::strchr("NSEW", e.text[0]) != nullptr && e.text[1] == '/') {
        radial = ThreeDigits(e.text + 2);
    } else if (n == 6 && e.text[2] == '/' &&
               (std::strncmp(e.text, "NE", 2) == 0 || std::strncmp(e.text, "NW", 2) == 0 ||
                std::strncmp(e.text, "SE", 2) == 0 || std::strncmp(e.text, "SW", 2) == 0)) {
        radial = ThreeDigits(e.text + 3);
    }
    if (radial < 0 || IsDeleteEntry(scratchpad)) {
        RefuseText(scratchpad, savedEntry, state);
        return;
    }
    BeginHoldChange(&e, preModificationCopy, state);
    e.hold->holdData.radial = radial;
    // The aircraft flies towards the fix along the radial, so the inbound course is its opposite:
    // radial 090 gives 270. The octant of 090 is E, which is what "NE/090" stores as well.
    e.hold->holdData.inboundCourse = Reciprocal(radial);
    // The letters only need to be valid: the quadrant follows the radial.
    e.hold->holdData.quadrant = HeadingOctant(radial);
    ClearEntry(scratchpad, length);
}

// Takes a course, a turn or both: "270", "L" or "270/L". Whatever is not typed keeps its value, so
// "L" alone changes the turn and leaves the course.
void HoldInboundCourseEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad,
                            char* savedEntry, FmcStateRecord* state, int32_t* length) {
    HoldEdit e;
    if (!StartHoldEdit(rte1, rte2, state, scratchpad, &e) || IsEmptyEntry(scratchpad)) return;
    const size_t n = std::strlen(e.text);
    int32_t course = -1;
    char turn = 0;
    if (n == 1 && (e.text[0] == 'R' || e.text[0] == 'L')) {
        turn = e.text[0];
    } else if (n == 3) {
        course = ThreeDigits(e.text);
        if (course < 0) turn = '?';
    } else if (n == 5 && e.text[3] == '/' && (e.text[4] == 'R' || e.text[4] == 'L')) {
        course = ThreeDigits(e.text);
        // The question mark flags a bad course. Without it "400/L" would arrive below as course -1
        // with turn L, look like a lone "L" and be accepted.
        turn = course < 0 ? '?' : e.text[4];
    }
    if ((course < 0 && turn == 0) || turn == '?' || IsDeleteEntry(scratchpad)) {
        RefuseText(scratchpad, savedEntry, state);
        return;
    }
    BeginHoldChange(&e, preModificationCopy, state);
    HoldDefinition& h = e.hold->holdData;
    // turnDirection is 1 for left and 0 for right.
    if (turn != 0) h.turnDirection = turn == 'L' ? 1 : 0;
    if (course >= 0) {
        h.inboundCourse = course;
        // The quadrant names the side the aircraft comes from, so it follows the reciprocal:
        // inbound 270 gives 090, which is E. A hold that has no quadrant yet is not given one
        // here.
        if (h.quadrant != QUADRANT_NONE) h.quadrant = HeadingOctant(Reciprocal(course));
    }
    ClearEntry(scratchpad, length);
}

// Requires all four digits, so 9:30 is typed as 0930. Both the total and the minutes are checked,
// and DELETE is refused rather than clearing the time.
void HoldEfcEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad, char* savedEntry,
                  FmcStateRecord* state, int32_t* length) {
    HoldEdit e;
    if (!StartHoldEdit(rte1, rte2, state, scratchpad, &e) || IsEmptyEntry(scratchpad)) return;
    const bool fourDigits = std::strlen(e.text) == 4 && DigitsOnly(e.text, 4);
    const int32_t value = fourDigits ? std::atoi(e.text) : -1;
    if (!fourDigits || value > kLastEfcTime || value % 100 >= kMinutesPerHour) {
        RefuseText(scratchpad, savedEntry, state);
        return;
    }
    BeginHoldChange(&e, preModificationCopy, state);
    e.hold->holdData.efcTime = value;
    ClearEntry(scratchpad, length);
}

namespace {

// A leg time or a leg distance: tenths within its limits; the other becomes 0.
void HoldLegEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad, char* savedEntry,
                  FmcStateRecord* state, int32_t* length, bool time) {
    HoldEdit e;
    if (!StartHoldEdit(rte1, rte2, state, scratchpad, &e) || IsEmptyEntry(scratchpad)) return;
    const int32_t chars = time ? kLegTimeChars : kLegDistanceChars;
    const float low = time ? kMinLegTimeMin : kMinLegDistanceNm;
    const float high = time ? kMaxLegTimeMin : kMaxLegDistanceNm;
    // A text of the wrong form becomes 0, which lies below both minimums, so the range check
    // refuses it too. "10" as a time has a valid form but exceeds 9.9.
    const float value = IsTenthsNumberText(e.text, chars) ? std::strtof(e.text, nullptr) : 0.0f;
    if (value < low || value > high) {
        RefuseText(scratchpad, savedEntry, state);
        return;
    }
    BeginHoldChange(&e, preModificationCopy, state);
    // Exactly one of the two is nonzero afterwards, which is how a timed leg is told from a
    // measured one.
    e.hold->holdData.legTimeMin = time ? value : 0.0f;
    e.hold->holdData.legLengthNm = time ? 0.0f : value;
    ClearEntry(scratchpad, length);
}

}  // namespace

void HoldLegTimeEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad,
                      char* savedEntry, FmcStateRecord* state, int32_t* length) {
    HoldLegEntry(rte1, rte2, preModificationCopy, scratchpad, savedEntry, state, length, true);
}

void HoldLegDistanceEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad,
                          char* savedEntry, FmcStateRecord* state, int32_t* length) {
    HoldLegEntry(rte1, rte2, preModificationCopy, scratchpad, savedEntry, state, length, false);
}

// An empty scratchpad copies the hold's present constraint down for editing and opens no
// modification. DELETE removes the constraint, and any other text must be a valid leg constraint,
// handled as for the legs themselves.
void HoldSpeedAltitudeEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad,
                            char* savedEntry, FmcStateRecord* state, int32_t* length,
                            const PerformanceRecord* performance) {
    HoldEdit e;
    if (!StartHoldEdit(rte1, rte2, state, scratchpad, &e)) return;
    RouteLeg* hold = e.hold;
    if (IsEmptyEntry(scratchpad)) {
        char text[kEntryChars + 1] = {};
        LegConstraintEntryText(hold, performance != nullptr ? performance->transitionAltitude : 0, text);
        if (text[0] != '\0') PutEntry(scratchpad, length, text);
        return;
    }
    if (IsDeleteEntry(scratchpad)) {
        // A hold without constraints has nothing to delete, so no modification is started and just
        // the entry is cleared.
        if (hold->altitudeState != kNoConstraint || hold->speedState != kNoConstraint) {
            BeginHoldChange(&e, preModificationCopy, state);
            hold->speed = 0.0f;
            hold->altitude = 0;
            hold->altitudeType = ALTITUDE_AT;
            hold->altitudeState = kNoConstraint;
            hold->speedState = kNoConstraint;
        }
        ClearEntry(scratchpad, length);
        return;
    }
    if (!IsLegConstraintEntry(e.text)) {
        Refuse(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        return;
    }
    BeginHoldChange(&e, preModificationCopy, state);
    ApplyLegConstraint(hold, e.text);
    ClearEntry(scratchpad, length);
}

// True when the hold's leg carries the active start mark and the HOLD page's route is the active
// one; a hold further down the route does not count.
int32_t HoldIsFlown(const FmcStateRecord* state, const RouteLeg* hold) {
    if (state == nullptr || hold == nullptr || hold->isActiveStart == 0 || hold->isDiscontinuity != 0) return 0;
    return IsActiveRoute(state, state->holdPageRoute == 1 ? 1 : 2);
}

// Only arms the exit: the hold leg stays in the route with its pattern unchanged. The scratchpad
// must be empty, and a hold that is not being flown is ignored without a message.
void ExitHold(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad, char* savedEntry,
              FmcStateRecord* state, int32_t* length, int32_t*) {
    HoldEdit e;
    if (!StartHoldEdit(rte1, rte2, state, scratchpad, &e)) return;
    if (!IsEmptyEntry(scratchpad)) {
        Refuse(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        return;
    }
    if (!HoldIsFlown(state, e.hold)) return;
    BeginIfActive(CreationEditsActiveRoute(state), e.route, preModificationCopy, state);
    e.hold->holdData.exitArmed = 1;
    (void)length;
}

// Makes a hold at the present position. Unlike the other creations it adds a single leg, which is
// both the fix and the hold, and makes it the active start.
void CreateLatLonLeg(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad, char* savedEntry,
                     FmcStateRecord* state, int32_t* pageId, int32_t* length, const HoldAircraft& aircraft) {
    if (rte1 == nullptr || rte2 == nullptr || scratchpad == nullptr || state == nullptr) return;
    const int32_t n = LegsRouteNumber(state);
    if (state->routeState != n) return;
    FmcRoute* route = n == 1 ? rte1 : rte2;
    const RouteLeg* first = FirstLeg(route);
    // The aircraft is already in a hold at the start of the route, so a second one is not stacked
    // on it.
    if (first != nullptr && first->hasHold != 0 && first->isActiveStart != 0 && first->isDiscontinuity == 0) return;
    // Text the pilot typed is refused, but a message occupying the scratchpad does not block the
    // hold.
    if (!IsEmptyEntry(scratchpad) && state->messageShowing == 0) {
        scratchpad[0] = '\0';
        if (length != nullptr) *length = 0;
        Refuse(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        return;
    }
    state->holdPageRoute = n;
    BeginIfActive(true, route, preModificationCopy, state);
    // No leg leads to the present position, so the inbound course is the aircraft's heading, made
    // magnetic.
    const int32_t inbound = RoundedCourse(aircraft.trueHeadingDeg - state->magneticVariationDeg);
    char name[sizeof(RouteLeg::ident)];
    // Whole degrees with leading zeros and the hemisphere in front: 47.6 and -122.3 give N48W122.
    // The sign is shown by the letter, hence the absolute values.
    std::snprintf(name, sizeof(name), "%s%2.2d%s%3.3d", state->fmcLatitude < 0.0 ? "S" : "N",
                  std::abs(static_cast<int>(std::nearbyint(state->fmcLatitude))) % 100,
                  state->fmcLongitude < 0.0 ? "W" : "E",
                  std::abs(static_cast<int>(std::nearbyint(state->fmcLongitude))) % 1000);
    // An empty route has no leg to insert behind, so the position is appended as its first.
    RouteLeg* leg = route->legCount == 0
                        ? AppendLeg(route, state->fmcLatitude, state->fmcLongitude, 0.0f, name)
                        : InsertLegAfter(route, state->fmcLatitude, state->fmcLongitude, 0.0f, name, 1);
    if (leg == nullptr) return;
    leg->kind = LEG_LAT_LON;
    leg->isActiveStart = 1;
    SetNewHold(leg, inbound, aircraft);
    // The active start mark moves to the new hold; left on the following leg as well, it would
    // appear twice.
    if (leg->next != nullptr) leg->next->isActiveStart = 0;
    if (pageId != nullptr) *pageId = PAGE_HOLD;
    state->holdNumber = 1;
    state->legsHoldEntryMode = 0;
    RouteChangedFlag = 1;
    ComputeLegCourses(route);
}
