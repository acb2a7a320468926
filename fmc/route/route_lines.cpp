// The grouping walks the chain once from its first leg; each group ends at its
// last leg and the walk goes on behind it. The flags of the procedure groups
// live for one walk: a SID, a STAR and an approach each name their lines once.
#include "fmc/route/route_lines.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmc/route/route_legs.h"

namespace {

// The prefixes of transition legs' group names; the transition's name follows
// at offset 4 of the group name.
constexpr char kSidTransitionPrefix[] = "@Sd";
constexpr char kStarTransitionPrefix[] = "@St";
constexpr char kApproachTransitionPrefix[] = "@Ap";
constexpr size_t kPrefixLength = 3;
// The name starts one character beyond the three that HasPrefix compares, so the character at
// offset 3 is neither checked nor copied.
constexpr size_t kTransitionNameOffset = 4;
constexpr size_t kTransitionNameBytes = sizeof(RouteLeg::groupName) - kTransitionNameOffset;

struct RouteLine {
    // Starts as the line's first leg and is moved forward as legs join the group; the walk resumes
    // at the leg behind it, so moving it is what makes a line longer.
    RouteLeg* last;
    bool hasVia;
    bool isOpenVia;        // a kind-19 leg: a VIA without its TO
    char via[kRouteLineTextBuffer];
};

struct LineWalk {
    const FmcRoute* route;
    RouteLeg* next;
    bool countsLoneApproachLeg;   // GroupRouteLines' reading of a lone approach leg
    // Set by the first SID leg that has another SID leg behind it, even when that first leg
    // carries the transition prefix; it marks that the SID's opening line is done.
    bool sidPlainSeen;
    bool sidTransShown;
    bool starStarted;
    bool starNameShown;
    bool starTransShown;
    // Set when a plain STAR leg behind an already named transition was given a line of its own;
    // the next plain leg may then name the STAR.
    bool starTransPassed;
    bool approachTransShown;
    bool approachShown;
    bool runwayPassed;
    bool missedShown;
};

bool IsLeg(const RouteLeg* leg) { return leg != nullptr && leg->isDiscontinuity == 0; }
bool IsSidLeg(const RouteLeg* leg) {
    return IsLeg(leg) && (leg->kind == LEG_SID || leg->kind == LEG_SID_RUNWAY_TRANSITION);
}
bool IsStarLeg(const RouteLeg* leg) {
    return IsLeg(leg) && (leg->kind == LEG_STAR || leg->kind == LEG_STAR_RUNWAY_TRANSITION);
}
bool IsApproachLeg(const RouteLeg* leg) { return IsLeg(leg) && leg->kind == LEG_APPROACH; }

bool HasPrefix(const RouteLeg* leg, const char* prefix) {
    return std::strncmp(leg->groupName, prefix, kPrefixLength) == 0;
}

// A text field that may lack its terminator, as a bounded text.
void FieldText(char* out, size_t outBytes, const char* field, size_t fieldBytes) {
    // The limit is the smaller of the field and the buffer less one byte, so the read stays inside
    // the field and the terminator still fits.
    const size_t n = strnlen(field, fieldBytes < outBytes - 1 ? fieldBytes : outBytes - 1);
    std::memcpy(out, field, n);
    out[n] = '\0';
}

// The result is a transition's name only when the leg has one of the prefixes; callers fetch it
// before they test for that. The buffer needs kTransitionNameBytes + 1 bytes.
void TransitionName(char* out, const RouteLeg* leg) {
    FieldText(out, kTransitionNameBytes + 1, leg->groupName + kTransitionNameOffset, kTransitionNameBytes);
}

void SetVia(RouteLine* line, const char* format, const char* a, const char* b = "") {
    line->hasVia = true;
    std::snprintf(line->via, sizeof(line->via), format, a, b);
}

// The exact match of pathStartLatitude keeps two adjoining stretches with the same group name but
// different start latitudes on separate lines.
bool SameCompanyGroup(const RouteLeg* leg, const RouteLeg* other) {
    return IsLeg(other) && other->kind == LEG_COMPANY_ROUTE &&
           std::strncmp(other->groupName, leg->groupName, sizeof(leg->groupName)) == 0 &&
           other->pathStartLatitude == leg->pathStartLatitude;
}

void CompanyRouteLine(const RouteLeg* leg, RouteLine* line) {
    char name[sizeof(RouteLeg::groupName) + 1];
    FieldText(name, sizeof(name), leg->groupName, sizeof(leg->groupName));
    // A company-route leg right behind a discontinuity is a direct line without a VIA, and the
    // group starts with the leg after it. With legs A, B, C of one group behind a discontinuity, A
    // stands alone and B to C form one line whose TO is C.
    if (leg->prev != nullptr && leg->prev->isDiscontinuity != 0) return;
    while (SameCompanyGroup(leg, line->last->next)) line->last = line->last->next;
    SetVia(line, "%s", name);
}

void SidLine(LineWalk* walk, RouteLeg* leg, RouteLine* line) {
    const RouteLeg* next = leg->next;
    const bool prefixed = HasPrefix(leg, kSidTransitionPrefix);
    char name[kTransitionNameBytes + 1];
    TransitionName(name, leg);
    // With no SID leg behind it there is nothing to group, so the leg is direct, except that a
    // single prefixed leg behind the SID's opening line still names its transition.
    if (!IsSidLeg(next)) {
        if (prefixed && walk->sidPlainSeen && !walk->sidTransShown) SetVia(line, "%s TRANS", name);
        return;
    }
    const bool nextPrefixed = HasPrefix(next, kSidTransitionPrefix);
    // A single plain leg in front of the transition legs gets a direct line. For P1, T1, T2 this
    // gives P1 without a VIA, then "T TRANS" with T2 as its TO.
    if (!prefixed && nextPrefixed) {
        walk->sidPlainSeen = true;
        return;
    }
    // The SID part or the transition part has had its line already, so a further leg of it is
    // shown direct rather than naming it twice.
    if ((walk->sidPlainSeen && !prefixed) || (walk->sidTransShown && prefixed)) return;
    if (walk->sidPlainSeen) {
        while (IsSidLeg(line->last->next) &&
               std::strncmp(line->last->next->groupName, leg->groupName, sizeof(leg->groupName)) == 0) {
            line->last = line->last->next;
        }
        SetVia(line, "%s TRANS", name);
        walk->sidTransShown = true;
        return;
    }
    walk->sidPlainSeen = true;
    if (prefixed) return;
    char remembered[kTransitionNameBytes + 1] = "";
    while (IsSidLeg(line->last->next)) {
        // The prefix is tested on the leg being left, before the step forward. For P1, P2, T1, T2
        // the name is taken on leaving T1, and the line reads the SID name, a dot and the
        // transition name, with T2 as its TO.
        if (HasPrefix(line->last, kSidTransitionPrefix)) {
            walk->sidTransShown = true;
            TransitionName(remembered, line->last);
        }
        line->last = line->last->next;
    }
    char sidName[sizeof(FmcRoute::sidName) + 1];
    FieldText(sidName, sizeof(sidName), walk->route->sidName, sizeof(walk->route->sidName));
    if (remembered[0] != '\0') SetVia(line, "%s.%s", sidName, remembered);
    else SetVia(line, "%s", sidName);
}

void StarLine(LineWalk* walk, RouteLeg* leg, RouteLine* line) {
    const RouteLeg* next = leg->next;
    const bool prefixed = HasPrefix(leg, kStarTransitionPrefix);
    char name[kTransitionNameBytes + 1];
    TransitionName(name, leg);
    char starName[sizeof(FmcRoute::starName) + 1];
    FieldText(starName, sizeof(starName), walk->route->starName, sizeof(walk->route->starName));
    // The last STAR leg of a run has nothing to absorb. It still names the transition or the STAR
    // if the walk has passed the opening leg and that name is still due; otherwise it is direct.
    if (!IsStarLeg(next)) {
        if (prefixed && walk->starStarted && !walk->starTransShown) {
            SetVia(line, "%s TRANS", name);
            walk->starTransShown = true;
        } else if (!prefixed && !walk->starNameShown &&
                   ((walk->starStarted && !walk->starTransShown) || (walk->starTransPassed && walk->starTransShown))) {
            SetVia(line, "%s", starName);
            walk->starNameShown = true;
        }
        return;
    }
    // The first STAR leg with another behind it is the point where the STAR is joined, so it is a
    // direct line and the naming starts with the next leg.
    if (!walk->starStarted) {
        walk->starStarted = true;
        return;
    }
    if ((walk->starNameShown && !prefixed) || (walk->starTransShown && prefixed)) return;
    // This fails only for a plain leg met after the transition was named and before the STAR was.
    // That leg is given a direct line below, as the new joining point, and the legs behind it can
    // then name the STAR.
    if (walk->starTransPassed || walk->starNameShown || !walk->starTransShown) {
        char remembered[kTransitionNameBytes + 1] = "";
        if (prefixed) {
            walk->starTransShown = true;
            std::memcpy(remembered, name, sizeof(remembered));
        } else {
            walk->starNameShown = true;
        }
        // All STAR legs that follow are absorbed, whatever their prefix. For E, T1, T2, S1, S2 the
        // leg E is direct; the line from T1 runs to S2, and leaving S1 sets starNameShown, so the
        // VIA holds the transition name, a dot and the STAR name.
        while (IsStarLeg(line->last->next)) {
            if (!HasPrefix(line->last, kStarTransitionPrefix)) walk->starNameShown = true;
            line->last = line->last->next;
        }
        if (!prefixed) SetVia(line, "%s", starName);
        else if (!walk->starNameShown) SetVia(line, "%s TRANS", remembered);
        else SetVia(line, "%s.%s", remembered, starName);
        return;
    }
    walk->starTransPassed = true;
}

void ApproachLine(LineWalk* walk, RouteLeg* leg, RouteLine* line) {
    const RouteLeg* next = leg->next;
    // For one approach leg followed by the runway the two readings differ: the display joins them
    // in one line with the runway as TO, while GroupRouteLines counts two lines.
    const bool nextJoins =
        walk->countsLoneApproachLeg ? IsApproachLeg(next) : IsLeg(next) && (next->kind == LEG_APPROACH || next->kind == LEG_RUNWAY);
    if (!nextJoins) return;
    if (HasPrefix(leg, kApproachTransitionPrefix)) {
        if (walk->approachTransShown) return;
        walk->approachTransShown = true;
        if (!IsApproachLeg(next)) return;
        // The line runs on to the first plain approach leg, where the transition meets the
        // approach. For T1, T2, A1, A2 the TO is A1, and A2 starts the next line.
        while (IsApproachLeg(line->last->next) && HasPrefix(line->last, kApproachTransitionPrefix)) {
            line->last = line->last->next;
        }
        if (line->last != leg || line->last->next == nullptr) SetVia(line, "%s", "APPR TRANS");
        return;
    }
    // Approach legs behind the runway belong to the missed approach. The flag comes from the
    // approach group below, so this depends on the legs being walked in order.
    if (walk->runwayPassed) {
        if (walk->missedShown) return;
        walk->missedShown = true;
        while (IsApproachLeg(line->last->next)) line->last = line->last->next;
        if (line->last != leg) SetVia(line, "%s", "MISSED APPR");
        return;
    }
    if (walk->approachShown) return;
    walk->approachShown = true;
    // The runway closes the group even when approach legs follow. A1, A2, runway, M1, M2 gives the
    // approach name with the runway as TO, then "MISSED APPR" with M2 as TO.
    while (IsLeg(line->last->next) && (line->last->next->kind == LEG_APPROACH || line->last->next->kind == LEG_RUNWAY)) {
        line->last = line->last->next;
        if (line->last->kind == LEG_RUNWAY) {
            walk->runwayPassed = true;
            break;
        }
    }
    if (line->last != leg) {
        char approachName[sizeof(FmcRoute::approachName) + 1];
        FieldText(approachName, sizeof(approachName), walk->route->approachName, sizeof(walk->route->approachName));
        SetVia(line, "%s", approachName);
    }
}

// The next line of the walk; false past the route's end.
bool NextRouteLine(LineWalk* walk, RouteLine* line) {
    RouteLeg* leg = walk->next;
    if (leg == nullptr) return false;
    // The defaults describe a direct line of one leg, which is also what a discontinuity keeps.
    // The handlers below change only what differs.
    line->last = leg;
    line->hasVia = false;
    line->isOpenVia = false;
    line->via[0] = '\0';
    if (leg->isDiscontinuity == 0) {
        switch (leg->kind) {
            case LEG_VIA: {
                char name[sizeof(RouteLeg::groupName) + 1];
                FieldText(name, sizeof(name), leg->groupName, sizeof(leg->groupName));
                SetVia(line, "%s", name);
                line->isOpenVia = true;
                break;
            }
            case LEG_COMPANY_ROUTE: CompanyRouteLine(leg, line); break;
            case LEG_SID:
            case LEG_SID_RUNWAY_TRANSITION: SidLine(walk, leg, line); break;
            case LEG_STAR: StarLine(walk, leg, line); break;
            case LEG_APPROACH: ApproachLine(walk, leg, line); break;
            default: break;
        }
    }
    // The handlers move last only forward along next, so each call uses up at least one leg.
    walk->next = line->last->next;
    return true;
}

LineWalk StartWalk(const FmcRoute* route, RouteLeg* anyLeg, bool countsLoneApproachLeg) {
    LineWalk walk{};
    walk.route = route;
    RouteLeg* first = anyLeg;
    while (first != nullptr && first->prev != nullptr) first = first->prev;
    walk.next = first;
    walk.countsLoneApproachLeg = countsLoneApproachLeg;
    return walk;
}

// A bound on the lines of a walk: a chain never holds more legs than this.
constexpr int32_t kMaxWalkLines = 1000;

}  // namespace

void ProcedureDisplayName(RouteLeg* anyLeg, RouteLeg** viaLeg, RouteLeg** toLeg, int32_t n, const FmcRoute* route,
                          char* via, char* to) {
    if (viaLeg != nullptr) *viaLeg = nullptr;
    if (toLeg != nullptr) *toLeg = nullptr;
    if (route == nullptr || n < 1) return;
    // The walk restarts from the first leg for each request, because how a line is grouped depends
    // on the flags left by the lines in front of it.
    LineWalk walk = StartWalk(route, anyLeg, false);
    RouteLine line;
    for (int32_t k = 1; k <= kMaxWalkLines && NextRouteLine(&walk, &line); ++k) {
        if (k != n) continue;
        if (!line.isOpenVia) {
            if (toLeg != nullptr) *toLeg = line.last;
            if (to != nullptr) FieldText(to, kRouteLineTextBuffer, line.last->ident, sizeof(line.last->ident));
        }
        if (line.hasVia) {
            if (viaLeg != nullptr) *viaLeg = line.last;
            if (via != nullptr) std::snprintf(via, kRouteLineTextBuffer, "%s", line.via);
        }
        return;
    }
}

int32_t CountViaLines(const FmcRoute* route) {
    if (route == nullptr) return 0;
    // This uses the same reading as ProcedureDisplayName, so the count agrees with the VIA texts
    // it gives; an open VIA counts too.
    LineWalk walk = StartWalk(route, route->legs, false);
    RouteLine line;
    int32_t count = 0;
    for (int32_t k = 0; k < kMaxWalkLines && NextRouteLine(&walk, &line); ++k) {
        if (line.hasVia) ++count;
    }
    return count;
}

int32_t GroupRouteLines(const FmcRoute* route) {
    if (route == nullptr || route->legs == nullptr) return 0;
    LineWalk walk = StartWalk(route, route->legs, true);
    RouteLine line;
    int32_t count = 0;
    while (count < kMaxWalkLines && NextRouteLine(&walk, &line)) ++count;
    return count;
}

int32_t RouteListPageCount(int32_t n) {
    const double q = n / 5.0;
    double whole;
    const double fraction = std::modf(q, &whole);
    // Fifths leave a fraction of 0 or at least about 0.2, so 0.1 separates full pages from
    // part-filled ones despite rounding. For n = 5 the result is 2, for n = 7 it is ceil(1.4) = 2,
    // and for n = 0 it is 1.
    return fraction < 0.1 ? static_cast<int32_t>(whole) + 1 : static_cast<int32_t>(std::ceil(q));
}
