/*
 * Handles the key entries of two fix pages and keeps each fix's crossings and distances current
 * between draws. An ident entry or a held leg fills fixLeg and starts the fix; the radial,
 * distance and abeam entries then work on that record and do nothing while it is inactive. A
 * line's crossing stays kNoCrossing until ComputeFixCrossing finds one. Radial and distance
 * entries only request that through refreshRequested, which KeepFixInfoCurrent picks up on its
 * next call, while the abeam entry computes at once. An empty scratchpad turns a key into a copy
 * of the stored value.
 */
#include "fmc/entry/fix_info_entry.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "fmc/cycle/route_path_geometry.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/magnetic_model.h"
#include "fmc/route/entry_handling.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/entry/nav_radio_entry.h"
#include "fmc/route/route_legs.h"
#include "fmc/entry/select_waypoint.h"
#include "fmc/entry/waypoint_entry.h"

namespace {

// Inclusive limit: "/511" is accepted, "/512" is not.
constexpr int32_t kMaxSlashDistanceNm = 511;
constexpr double kRadToDeg = 180.0 / kFixInfoPi;
// The count has to exceed this, so without a request the crossings are recomputed on the 151st
// call after a reset. It counts calls, not time.
constexpr uint32_t kDrawsBetweenCrossings = 150;

// Every page value other than 1 selects fix2.
FixInfoRecord* RecordOf(int32_t fixPage, FixInfoRecord* fix1, FixInfoRecord* fix2) {
    return fixPage == 1 ? fix1 : fix2;
}

void Refuse(char* scratchpad, char* savedEntry, FmcStateRecord* state) {
    ShowScratchpadMessage(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
}

// "ABC090.0/025.0": the fix, a course and a distance, the form a place-bearing
// distance waypoint is entered in.
void PutFixPoint(char* scratchpad, int32_t* length, const FixInfoRecord* fix, double courseDeg, double distanceNm) {
    const FieldText<sizeof(fix->fixLeg.ident)> ident(fix->fixLeg.ident);
    char text[kEntryChars + 32];
    // The zero-padded width of five keeps three digits before the point: 7.5 prints as 007.5.
    // Rounding happens here, so a course of 359.97 prints as 360.0.
    std::snprintf(text, sizeof(text), "%s%05.1f/%05.1f", ident.text, courseDeg, distanceNm);
    PutEntry(scratchpad, length, text);
}

// Works for a line of whatever kind, because the course and distance are measured from the fix to
// the crossing, not taken from the entered values. With no crossing the scratchpad is left alone.
void PutCrossing(char* scratchpad, int32_t* length, const FixInfoRecord* fix, const FixInfoLine& line) {
    if (line.crossingLatitude == kNoCrossing) return;
    double course = 0.0, distance = 0.0;
    FixCourseAndDistance(fix, line.crossingLatitude, line.crossingLongitude, &course, &distance);
    PutFixPoint(scratchpad, length, fix, course, distance);
}

// Both fields are reset together, but the tests for a missing crossing look at the latitude only.
void ClearCrossing(FixInfoLine& line) {
    line.crossingLatitude = kNoCrossing;
    line.crossingLongitude = kNoCrossing;
}

// The held leg's name and place become the fix; the record's other bytes stay.
void TakeHeldLeg(FixInfoRecord* fix, FmcStateRecord* state) {
    fix->fixLeg.latitude = state->heldLegLatitude;
    fix->fixLeg.longitude = state->heldLegLongitude;
    std::memset(fix->fixLeg.ident, 0, sizeof(fix->fixLeg.ident));
    // At most one byte less than the field is copied over the zeros, so the ident stays terminated
    // and a longer name is cut.
    std::memcpy(fix->fixLeg.ident, state->heldLegName, strnlen(state->heldLegName, sizeof(fix->fixLeg.ident) - 1));
    // Both flags drop whichever route held the leg; otherwise the next ident entry would take the
    // same leg again instead of reading the scratchpad.
    state->rte1LegHeld = 0;
    state->rte2LegHeld = 0;
}

// The one database match, through a route of its own, as the fix.
void TakeDatabaseFix(FixInfoRecord* fix, const IdentMatchRecord* match, const char* ident) {
    FmcRoute route{};
    AppendDatabaseWaypoint(&route, match, ident);
    RouteLeg* leg = FindLeg(route.legs, 1);
    if (leg != nullptr) {
        leg->kind = FixTypeOf(match);
        std::memcpy(&fix->fixLeg, leg, sizeof(fix->fixLeg));
        // The record keeps no link into a route that is gone.
        fix->fixLeg.next = nullptr;
        fix->fixLeg.prev = nullptr;
    }
    // Comes last because leg points into this route; the fix has its own copy by now.
    ClearRoute(&route);
}

float DistanceFromAircraft(const FmcStateRecord* state, double lat, double lon) {
    float distance = 0.0f, course = 0.0f;
    DistanceAndCourse(state->fmcLatitude, state->fmcLongitude, lat, lon, &distance, &course);
    return distance;
}

void KeepLineCurrent(const FixInfoRecord* fix, FixInfoLine& line, const FmcStateRecord* state) {
    if (line.crossingLatitude == kNoCrossing) return;
    if (line.kind == FIX_INFO_RADIAL || line.kind == FIX_INFO_DISTANCE) {
        line.distanceToGo = DistanceFromAircraft(state, line.crossingLatitude, line.crossingLongitude);
    }
    // A radial is entered without a distance, so its distance is filled from the crossing, in
    // whole miles. A distance line keeps the number that was entered.
    if (line.kind == FIX_INFO_RADIAL) {
        double course = 0.0, distance = 0.0;
        FixCourseAndDistance(fix, line.crossingLatitude, line.crossingLongitude, &course, &distance);
        line.distance = RoundToInt(distance);
    }
}

}  // namespace

void KeepFixInfoCurrent(FixInfoRecord* fix, uint32_t* drawCount, const FmcRoute* rte1, const FmcRoute* rte2,
                        const FmcRoute* preModification, const FmcStateRecord* state) {
    // Zeroing the count here keeps a fix started later from inheriting a part-run interval.
    if (fix->active == 0) {
        *drawCount = 0;
        return;
    }
    ++*drawCount;
    bool compute = *drawCount > kDrawsBetweenCrossings;
    if (fix->refreshRequested != 0) {
        fix->refreshRequested = 0;
        compute = true;
    }
    if (compute) {
        // Runs before the distances below, so they are measured to the new crossings.
        ComputeFixCrossing(fix, rte1, rte2, preModification, state);
        *drawCount = 0;
    }

    float distance = 0.0f, course = 0.0f;
    DistanceAndCourse(state->fmcLatitude, state->fmcLongitude, fix->fixLeg.latitude, fix->fixLeg.longitude,
                      &distance, &course);
    fix->fixLeg.distance = distance;
    // The course runs from the aircraft to the fix in radians; adding 180 turns it round to be
    // seen from the fix. With a course of 90 degrees and a variation of 10, the result is 90 - 10
    // + 180 = 260. The variation is the state's, whereas FixCourseAndDistance uses the one at the
    // fix.
    const double v = state->magneticVariationDeg;
    fix->fixLeg.course =
        static_cast<float>(WrapDegreesOnce((course - v * kFixInfoPi / 180.0) * 180.0 / kFixInfoPi + 180.0));

    for (FixInfoLine& line : fix->lines) KeepLineCurrent(fix, line, state);
    FixInfoLine& abeam = fix->abeam;
    // The abeam line needs its own step because KeepLineCurrent handles only the radial and
    // distance kinds.
    if (abeam.kind == FIX_INFO_ABEAM_ON && abeam.crossingLatitude != kNoCrossing) {
        abeam.distanceToGo = DistanceFromAircraft(state, abeam.crossingLatitude, abeam.crossingLongitude);
    }
}

void FixCourseAndDistance(const FixInfoRecord* fix, double lat, double lon, double* courseDeg, double* distanceNm) {
    float distance = 0.0f, course = 0.0f;
    DistanceAndCourse(fix->fixLeg.latitude, fix->fixLeg.longitude, lat, lon, &distance, &course);
    *courseDeg = WrapDegreesOnce(course * kRadToDeg -
                                 StandardMagneticVariationDeg(fix->fixLeg.latitude, fix->fixLeg.longitude));
    *distanceNm = distance;
}

int32_t ParseSlashDistance(const char* text, int32_t* distance) {
    if (text[0] != '/') return 0;
    // Looking at five characters is enough to tell that there are more than three. A lone slash
    // counts zero and is refused.
    const size_t digits = strnlen(text + 1, 5);
    if (digits < 1 || digits > 3) return 0;
    int32_t value = 0;
    for (size_t i = 1; i <= digits; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
        value = value * 10 + (text[i] - '0');
    }
    *distance = value;
    // The value is already stored when the range is tested, so "/0" and "/600" return 0 with
    // distance changed; callers must go by the return value.
    return value >= 1 && value <= kMaxSlashDistanceNm ? 1 : 0;
}

void FixIdentEntry(int32_t fixPage, char* scratchpad, char* savedEntry, FmcStateRecord* state, int32_t* pageId,
                   IdentMatchRecord* entryMatch, int32_t* length, FixInfoRecord* fix1, FixInfoRecord* fix2) {
    FixInfoRecord* fix = RecordOf(fixPage, fix1, fix2);
    if (IsEmptyEntry(scratchpad)) {
        if (fix->active != 0) {
            const FieldText<sizeof(fix->fixLeg.ident)> ident(fix->fixLeg.ident);
            PutEntry(scratchpad, length, ident.text);
        }
        return;
    }
    // Tested before the text is read, so the position comes from the held leg itself and no
    // database lookup is made.
    if (state->rte1LegHeld != 0 || state->rte2LegHeld != 0) {
        TakeHeldLeg(fix, state);
        StartFix(fix);
        ClearEntry(scratchpad, length);
        return;
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    if (!IsWaypointIdent(text)) return Refuse(scratchpad, savedEntry, state);
    const int32_t n = LookupIdent(text, entryMatch);
    if (n == 0) {
        ShowScratchpadMessage(MSG_NOT_IN_DATABASE, scratchpad, savedEntry, state);
        return;
    }
    // With several matches the fix stays as it was, and SelectionKind records which of the two
    // fixes the selection is for.
    if (n > 1) {
        *pageId = PAGE_SELECT_WAYPOINT;
        ClearEntry(scratchpad, length);
        entryMatch->legNumber = 0;
        state->SelectionKind = fixPage == 1 ? SELECT_FIX_1 : SELECT_FIX_2;
        return;
    }
    TakeDatabaseFix(fix, entryMatch, text);
    StartFix(fix);
    ClearEntry(scratchpad, length);
}

void FixRadialDistanceEntry(int32_t line, char* scratchpad, char* savedEntry, FmcStateRecord* state, int32_t* length,
                            FixInfoRecord* fix1, FixInfoRecord* fix2, int32_t fixPage) {
    FixInfoRecord* fix = RecordOf(fixPage, fix1, fix2);
    // Lines count from 1; a number out of range is ignored without a message.
    if (fix->active == 0 || line < 1 || line > kFixInfoLines) return;
    FixInfoLine& l = fix->lines[line - 1];
    if (IsDeleteEntry(scratchpad)) {
        l.kind = FIX_INFO_EMPTY;
        ClearCrossing(l);
        ClearEntry(scratchpad, length);
        return;
    }
    if (IsEmptyEntry(scratchpad)) {
        // A radial or a distance alone gives a point only through its crossing, while a radial
        // with a distance is already a point and is copied as entered.
        if (l.kind == FIX_INFO_RADIAL || l.kind == FIX_INFO_DISTANCE) PutCrossing(scratchpad, length, fix, l);
        else if (l.kind == FIX_INFO_RADIAL_DISTANCE) PutFixPoint(scratchpad, length, fix, l.radial, l.distance);
        return;
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    int32_t radial = 0, distance = 0;
    if (const char* slash = std::strchr(text, '/'); slash != nullptr) {
        char before[kEntryChars + 1];
        const size_t n = static_cast<size_t>(slash - text);
        std::memcpy(before, text, n);
        before[n] = '\0';
        // The slash stays with the second part, as ParseSlashDistance requires it: "090/25" splits
        // into "090" and "/25". The line is written only when both parts parse; otherwise the
        // whole text goes on to the single-value tests.
        if (ParseCourseEntry(before, &radial) && ParseSlashDistance(slash, &distance)) {
            l.radial = radial;
            l.distance = distance;
            l.kind = FIX_INFO_RADIAL_DISTANCE;
            // No refresh is requested, since the radial and distance fix the point without a
            // crossing.
            ClearCrossing(l);
            ClearEntry(scratchpad, length);
            return;
        }
    }
    if (ParseCourseEntry(text, &radial)) {
        l.radial = radial;
        l.distance = 0;
        l.kind = FIX_INFO_RADIAL;
    } else if (ParseSlashDistance(text, &distance)) {
        l.distance = distance;
        l.radial = 0;
        l.kind = FIX_INFO_DISTANCE;
    } else {
        // Leaves before anything is written, so a refused entry keeps the old line and its
        // crossing.
        return Refuse(scratchpad, savedEntry, state);
    }
    // The old crossing belongs to the replaced line. Until the requested computation finds a new
    // one, an empty entry on this line copies nothing.
    ClearCrossing(l);
    fix->refreshRequested = 1;
    ClearEntry(scratchpad, length);
}

void FixAbeamEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad, char* savedEntry,
                   FmcStateRecord* state, int32_t* length, FixInfoRecord* fix1, FixInfoRecord* fix2, int32_t fixPage) {
    FixInfoRecord* fix = RecordOf(fixPage, fix1, fix2);
    if (fix->active == 0) return;
    FixInfoLine& abeam = fix->abeam;
    if (IsDeleteEntry(scratchpad)) {
        abeam.kind = FIX_INFO_ABEAM_OFF;
        ClearCrossing(abeam);
        ClearEntry(scratchpad, length);
        return;
    }
    // Other text is ignored without a message and stays in the scratchpad.
    if (!IsEmptyEntry(scratchpad)) return;
    if (abeam.kind == FIX_INFO_ABEAM_ON) {
        PutCrossing(scratchpad, length, fix, abeam);
        return;
    }
    abeam.kind = FIX_INFO_ABEAM_ON;
    // Cleared first, so the test after the computation cannot mistake an earlier crossing for a
    // new one.
    ClearCrossing(abeam);
    ComputeFixCrossing(fix, rte1, rte2, preModificationCopy, state);
    // Computing at once lets this key press report the failure: with no crossing the line goes
    // back to off.
    if (abeam.crossingLatitude == kNoCrossing) {
        abeam.kind = FIX_INFO_ABEAM_OFF;
        Refuse(scratchpad, savedEntry, state);
    }
}

// Only the active flag drops. The ident, lines and crossings stay in the record, but
// KeepFixInfoCurrent and the line entries pass over it while it is inactive.
void EraseFix(int32_t fixPage, FixInfoRecord* fix1, FixInfoRecord* fix2) {
    FixInfoRecord* fix = RecordOf(fixPage, fix1, fix2);
    if (fix->active == 1) fix->active = 0;
}
