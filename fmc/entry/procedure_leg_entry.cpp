/*
 * Turns the dotted keyword text typed for a leg into route data, in two passes over the same text.
 * ClassifyProcedureLegEntry checks the form and gives an entry code; BuildProcedureLegEntry then
 * scans the text again and fills the leg without repeating those checks, so it should be given
 * only classified text, with 200 taken off the code. ProcedureLegName serves the legs of the
 * procedures module, which share these path types: it walks a whole chain, names the legs and
 * turns type 6 into a plain point. Legs are changed in place, and nothing is kept between calls.
 */
#include "fmc/entry/procedure_leg_entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"

namespace {

// The path types of typed legs, and the entry codes of their forms.
enum ProcedurePathType : int32_t {
    PATH_DME_ARC_INTERCEPT = 1,  // .DMI: course to a DME distance
    PATH_RADIAL_INTERCEPT = 2,   // .VRI: course to a radial
    PATH_INTERCEPT = 3,          // .INT
    PATH_CLIMB = 4,              // .CHA: course to an altitude
    PATH_VECTORS = 5,            // .VEC: heading
    // Value 6 is not a typed form: it is the module's course-and-distance leg, which
    // ProcedureLegName resolves into a point.
    PATH_DAR = 7,                // .DAR
};
constexpr int32_t kCodeOffset = 200;
constexpr int32_t kWptCode = 401;
// BuildProcedureLegEntry gets codes with the offset already taken off, so .WPT arrives as 401 -
// 200 = 201, clear of path types 1 to 7.
constexpr int32_t kWptBuildCode = kWptCode - kCodeOffset;

// pathFlags: bit 0 fly-over; the upper half word is the turn.
constexpr int32_t kFlyOverBit = 0x1;
constexpr int32_t kLeftTurn = 0x10000;
constexpr int32_t kRightTurn = 0x20000;
// As an AND mask this drops the turn and keeps the lower flags; inverted, it does the opposite.
constexpr int32_t kLowerHalf = 0xffff;

// 360 is refused, so north has to be entered as 000.
constexpr int32_t kMaxCourseDeg = 359;
constexpr double kMaxDmiDistanceNm = 99.0;
constexpr int32_t kMinFlightLevel = 100;
constexpr int32_t kMinAltitudeNumber = 10;
constexpr size_t kMaxEntryLength = 24;
constexpr size_t kKeywordLength = 4;

bool IsCourse(int32_t value) { return value >= 0 && value <= kMaxCourseDeg; }
bool IsTurn(char turn) { return turn == 'A' || turn == 'R' || turn == 'L'; }
bool IsHeadingOrTrack(char c) { return c == 'H' || c == 'T'; }

// The count is bounded: text longer than 24 characters counts as 25, and no more than 25 bytes are
// read.
size_t Length(const char* text) { return strnlen(text, kMaxEntryLength + 1); }

// Empty text gives '\0', which IsHeadingOrTrack refuses.
char LastCharacter(const char* text) {
    const size_t n = Length(text);
    return n > 0 ? text[n - 1] : '\0';
}

bool IsDmiEntry(const char* text) {
    // The shortest form has a one-digit distance: .DMI/5/090/L/H is 14 characters. The distance
    // varies in width, so only a minimum can be asked for.
    if (Length(text) < 14) return false;
    char keyword[8];
    float distance = 0.0f;
    int32_t course = 0;
    char turn = 0;
    char kind = 0;
    // %4s stores four characters and a terminator at most, so the keyword fits its buffer. A
    // result below 5 means that a field is absent or not a number.
    if (std::sscanf(text, "%4s/%f/%d/%c/%c", keyword, &distance, &course, &turn, &kind) != 5) return false;
    return IsCourse(course) && IsDmiDistance(distance) && IsTurn(turn) && IsHeadingOrTrack(LastCharacter(text));
}

bool IsVriEntry(const char* text) {
    // .VRI/090/180/R/H is 16 characters, which leaves three digits for each of the two numbers.
    // The .INT form is checked here too.
    if (Length(text) != 16) return false;
    char keyword[8];
    int32_t radial = 0;
    int32_t course = 0;
    char turn = 0;
    char kind = 0;
    if (std::sscanf(text, "%4s/%d/%d/%c/%c", keyword, &radial, &course, &turn, &kind) != 5) return false;
    return IsCourse(radial) && IsCourse(course) && IsHeadingOrTrack(LastCharacter(text));
}

bool IsVecEntry(const char* text) {
    // The slashes at 4, 8 and 10 hold the heading to three characters and the turn to one, as in
    // .VEC/090/L/H.
    if (Length(text) != 12 || text[4] != '/' || text[8] != '/' || text[10] != '/') return false;
    char keyword[8];
    int32_t heading = 0;
    char turn = 0;
    char kind = 0;
    if (std::sscanf(text, "%4s/%d/%c/%c", keyword, &heading, &turn, &kind) != 4) return false;
    return IsCourse(heading) && IsHeadingOrTrack(LastCharacter(text));
}

// The altitude text of a .CHA entry: from position 5 to the next "/".
bool ChaAltitudeText(const char* text, char* altitude, size_t altitudeBytes, const char** rest) {
    // Reading starts at text + 5, so the text must have at least five characters. The outputs are
    // written only when the second slash is found and the altitude fits its buffer.
    const char* slash = std::strchr(text + 5, '/');
    if (slash == nullptr) return false;
    const size_t n = static_cast<size_t>(slash - (text + 5));
    if (n >= altitudeBytes) return false;
    std::memcpy(altitude, text + 5, n);
    altitude[n] = '\0';
    *rest = slash + 1;
    return true;
}

bool IsChaEntry(const char* text) {
    // The lowest altitude accepted has two digits, so .CHA/10/090/L/H, 15 characters, is the
    // shortest form.
    if (Length(text) < 15) return false;
    char altitude[16];
    const char* rest = nullptr;
    int32_t feet = 0;
    if (!ChaAltitudeText(text, altitude, sizeof(altitude), &rest) || !ParseProcedureAltitude(altitude, &feet)) return false;
    int32_t course = 0;
    char turn = 0;
    char kind = 0;
    if (std::sscanf(rest, "%d/%c/%c", &course, &turn, &kind) != 3) return false;
    return IsCourse(course) && IsHeadingOrTrack(LastCharacter(text));
}

bool IsDarEntry(const char* text) {
    // .DAR/090/180 is 12 characters; this form has no turn and no H or T field.
    if (Length(text) != 12) return false;
    char keyword[8];
    int32_t first = 0;
    int32_t second = 0;
    if (std::sscanf(text, "%4s/%d/%d", keyword, &first, &second) != 3) return false;
    return IsCourse(first) && IsCourse(second);
}

bool IsWptEntry(const char* text) {
    if (Length(text) != 8) return false;
    // %4c writes exactly four characters and no terminator, so four bytes are enough, but the
    // buffer must not be used as a string.
    char keyword[4];
    char turn = 0;
    char kind = 0;
    return std::sscanf(text, "%4c/%c/%c", keyword, &turn, &kind) == 3;
}

bool KeywordIs(const char* text, const char* keyword) { return std::strncmp(text, keyword, kKeywordLength) == 0; }

// Only the upper half word changes: 'A' clears both turn bits and leaves the fly-over bit as it
// was.
void SetTurn(RouteLeg* leg, char turn) {
    if (turn == 'A') leg->pathFlags &= kLowerHalf;
    else if (turn == 'L') leg->pathFlags |= kLeftTurn;
    else leg->pathFlags |= kRightTurn;
}

// The leg's new name, cut to the leg's 7 characters (a five-letter fix and its
// distance make eight).
template <class... Args>
void SetIdent(RouteLeg* leg, const char* format, Args... args) {
    // The name is formatted in full in a larger buffer and cut afterwards; the zero fill keeps the
    // last byte of the leg's ident as its terminator.
    char ident[kMaxEntryLength + 16];
    std::snprintf(ident, sizeof(ident), format, args...);
    std::memset(leg->ident, 0, sizeof(leg->ident));
    std::memcpy(leg->ident, ident, strnlen(ident, sizeof(leg->ident) - 1));
}

void CopyPathStart(RouteLeg* leg) {
    leg->pathStartLatitude = leg->latitude;
    leg->pathStartLongitude = leg->longitude;
}

void BuildCourseLeg(RouteLeg* leg, const char* text, int32_t code) {
    char keyword[8];
    char fix[sizeof(leg->ident)];
    // The old name is saved first because SetIdent clears it, and the new one is built from it:
    // SEA with distance 12 becomes SEA/12.
    std::memcpy(fix, leg->ident, sizeof(fix));
    fix[sizeof(fix) - 1] = '\0';
    char turn = 'A';
    char kind = 'H';
    leg->kind = LEG_SID;
    leg->pathType = code;
    switch (code) {
        case PATH_DME_ARC_INTERCEPT: {
            float distance = 0.0f;
            int32_t course = 0;
            std::sscanf(text, "%4s/%f/%d/%c/%c", keyword, &distance, &course, &turn, &kind);
            leg->fixedCourse = course;
            leg->pathValue = distance;
            SetIdent(leg, "%3s/%02.0f", fix, static_cast<double>(distance));
            break;
        }
        case PATH_RADIAL_INTERCEPT:
        case PATH_INTERCEPT: {
            int32_t radial = 0;
            int32_t course = 0;
            std::sscanf(text, "%4s/%d/%d/%c/%c", keyword, &radial, &course, &turn, &kind);
            leg->pathValue = static_cast<float>(radial);
            leg->fixedCourse = course;
            if (code == PATH_INTERCEPT) SetIdent(leg, "%s", "(INTC)");
            else SetIdent(leg, "%3s%03d", fix, radial);
            break;
        }
        case PATH_CLIMB: {
            char altitude[16] = "";
            // If no altitude text is found, the scan below starts at the keyword, reads no number
            // and leaves the course 0 and the turn and kind at their defaults.
            const char* rest = text;
            int32_t feet = 0;
            int32_t course = 0;
            if (ChaAltitudeText(text, altitude, sizeof(altitude), &rest)) ParseProcedureAltitude(altitude, &feet);
            std::sscanf(rest, "%d/%c/%c", &course, &turn, &kind);
            leg->fixedCourse = course;
            leg->pathValue = static_cast<float>(feet);
            // The altitude is kept both as the path's value and as an at-or-above constraint.
            // FL120 gives 12000 in both and the name (12000), which just fills the seven
            // characters.
            leg->altitude = feet;
            leg->altitudeState = kConstraintSet;
            leg->altitudeType = ALTITUDE_AT_OR_ABOVE;
            SetIdent(leg, "(%d)", feet);
            break;
        }
        case PATH_VECTORS: {
            int32_t heading = 0;
            std::sscanf(text, "%4s/%d/%c/%c", keyword, &heading, &turn, &kind);
            leg->fixedCourse = heading;
            SetIdent(leg, "%s", "VECTORS");
            break;
        }
        case PATH_DAR: {
            int32_t first = 0;
            int32_t second = 0;
            std::sscanf(text, "%4s/%d/%d", keyword, &first, &second);
            leg->fixedCourse = first;
            leg->pathValue = static_cast<float>(second);
            SetIdent(leg, "%s", ".DAR");
            break;
        }
        default: return;
    }
    // These forms change an existing leg, whose present position becomes the start of the path. A
    // .CHA or .VEC leg has just been made at 0, 0 and has no such position to keep.
    if (code == PATH_DME_ARC_INTERCEPT || code == PATH_RADIAL_INTERCEPT || code == PATH_INTERCEPT || code == PATH_DAR) {
        CopyPathStart(leg);
    }
    if (code == PATH_DME_ARC_INTERCEPT || code == PATH_RADIAL_INTERCEPT || code == PATH_CLIMB) {
        leg->pathFlags |= kFlyOverBit;
    }
    // H stores 1 and T stores 0. A .DAR entry has neither a kind nor a turn, so the defaults above
    // must not overwrite what the leg already holds.
    if (code != PATH_DAR) {
        leg->hasFixedCourse = kind == 'T' ? 0 : 1;
        SetTurn(leg, turn);
    }
}

}  // namespace

// Any leg of the chain will do, since the walk first goes back to its head. Names are built from
// the current ident and pathValue, and a second pass changes nothing: "SEA /12" would grow to "SEA
// /12/12" and is cut to the same seven characters.
void ProcedureLegName(RouteLeg* anyLeg) {
    RouteLeg* leg = anyLeg;
    while (leg != nullptr && leg->prev != nullptr) leg = leg->prev;
    // The module's path type 6: a course and a distance from the leg's fix.
    constexpr int32_t kPathCourseDistance = 6;
    for (; leg != nullptr; leg = leg->next) {
        char fix[sizeof(leg->ident)];
        std::memcpy(fix, leg->ident, sizeof(fix));
        fix[sizeof(fix) - 1] = '\0';
        switch (leg->pathType) {
            case PATH_DME_ARC_INTERCEPT: SetIdent(leg, "%-4s/%02.0f", fix, static_cast<double>(leg->pathValue)); break;
            case PATH_RADIAL_INTERCEPT: SetIdent(leg, "%-4s%03.0f", fix, static_cast<double>(leg->pathValue)); break;
            case PATH_INTERCEPT: SetIdent(leg, "%s", "(INTC)"); break;
            // A climb leg keeps its name here; only its path value is taken from the altitude.
            case PATH_CLIMB: leg->pathValue = static_cast<float>(leg->altitude); break;
            case PATH_VECTORS: SetIdent(leg, "%s", "VECTORS"); break;
            case kPathCourseDistance: {
                // The variation at the fix is added to the stored course, and the sum is brought
                // back into 0 to 360: 350 with a variation of 15 gives 365, then 5.
                double course = leg->fixedCourse + StandardMagneticVariationDeg(leg->latitude, leg->longitude);
                if (course >= 360.0) course -= 360.0;
                else if (course < 0.0) course += 360.0;
                double lat = leg->latitude;
                double lon = leg->longitude;
                PointFromCourseDistance(leg->latitude, leg->longitude, leg->pathValue, course, &lat, &lon);
                leg->latitude = lat;
                leg->longitude = lon;
                // The fix's name, distance and unadjusted course are kept as the reference,
                // because the leg itself has just moved and is about to be renamed.
                std::memcpy(leg->refIdent, fix, sizeof(leg->refIdent));
                leg->refDistance = leg->pathValue;
                leg->refBearing = static_cast<float>(leg->fixedCourse);
                SetIdent(leg, "%-4s%02.0f", fix, static_cast<double>(leg->pathValue));
                // With the type cleared, another pass over the chain cannot move the point a
                // second time.
                leg->pathType = 0;
                break;
            }
            default: break;
        }
    }
}

// Both limits are excluded: 0 and 99 are refused, 98.9 passes.
int32_t IsDmiDistance(double distanceNm) { return distanceNm > 0.0 && distanceNm < kMaxDmiDistanceNm ? 1 : 0; }

// Five characters are accepted only as FL and a level, so 12000 feet must be typed FL120; "12000"
// is refused. Text without a leading number gives 0 from atoi and fails the minimum. feet may be
// null, and is left untouched on refusal.
int32_t ParseProcedureAltitude(const char* text, int32_t* feet) {
    if (text == nullptr) return 0;
    const size_t length = Length(text);
    int32_t value = 0;
    if (length == 5 && text[0] == 'F' && text[1] == 'L') {
        value = std::atoi(text + 2);
        if (value < kMinFlightLevel) return 0;
        value *= 100;
    } else if (length < 5) {
        value = std::atoi(text);
        if (value < kMinAltitudeNumber) return 0;
    } else {
        return 0;
    }
    if (feet != nullptr) *feet = value;
    return 1;
}

int32_t ClassifyProcedureLegEntry(const char* text) {
    if (text == nullptr) return 0;
    const char* slash = std::strchr(text, '/');
    // Requiring the first slash at position 4 lets the checks below rely on a four-character
    // keyword.
    if (slash == nullptr || slash - text != static_cast<ptrdiff_t>(kKeywordLength)) return 0;
    if (KeywordIs(text, ".DMI") && IsDmiEntry(text)) return kCodeOffset + PATH_DME_ARC_INTERCEPT;
    if (KeywordIs(text, ".VRI") && IsVriEntry(text)) return kCodeOffset + PATH_RADIAL_INTERCEPT;
    if (KeywordIs(text, ".VEC") && IsVecEntry(text)) return kCodeOffset + PATH_VECTORS;
    if (KeywordIs(text, ".INT") && IsVriEntry(text)) return kCodeOffset + PATH_INTERCEPT;
    if (KeywordIs(text, ".CHA") && IsChaEntry(text)) return kCodeOffset + PATH_CLIMB;
    if (KeywordIs(text, ".DAR") && IsDarEntry(text)) return kCodeOffset + PATH_DAR;
    if (KeywordIs(text, ".WPT") && IsWptEntry(text)) return kWptCode;
    return 0;
}

// For .CHA and .VEC a null leg means append, whatever the append flag says. The other forms need
// an existing leg, and without one nothing happens.
void BuildProcedureLegEntry(FmcRoute* route, RouteLeg* leg, const char* text, int32_t code, int32_t append,
                            FmcStateRecord*) {
    if (route == nullptr || text == nullptr) return;
    RouteLeg* target = leg;
    if (code == PATH_CLIMB || code == PATH_VECTORS) {
        constexpr char kNewLegName[] = "XXXX";
        if (append || leg == nullptr) {
            target = AppendLeg(route, 0.0, 0.0, 0.0f, kNewLegName);
        } else {
            route->legs = leg;
            target = InsertLegAfter(route, 0.0, 0.0, 0.0f, kNewLegName, leg->index);
        }
    } else if (code != PATH_DME_ARC_INTERCEPT && code != PATH_RADIAL_INTERCEPT && code != PATH_INTERCEPT &&
               code != PATH_DAR && code != kWptBuildCode) {
        return;
    }
    if (target == nullptr) return;
    // A .WPT entry touches only pathFlags: fly-over or fly-by goes to the lower half word and the
    // turn to the upper, while the leg's path, name and position stay.
    if (code == kWptBuildCode) {
        char keyword[4];
        char turn = 'A';
        char overOrBy = 'B';
        std::sscanf(text, "%4c/%c/%c", keyword, &turn, &overOrBy);
        if (overOrBy == 'O') target->pathFlags |= kFlyOverBit;
        else if (overOrBy == 'B') target->pathFlags &= ~kLowerHalf;
        SetTurn(target, turn);
        return;
    }
    BuildCourseLeg(target, text, code);
}
