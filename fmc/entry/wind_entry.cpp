#include "fmc/entry/wind_entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/entry/performance_entry.h"
#include "fmc/route/entry_handling.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/route/leg_winds.h"
#include "fmc/entry/nav_radio_entry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"

namespace {

// The arguments of one entry with the route and leg already chosen. It owns nothing. The leg is
// looked up before FirstChange and written after it, so the legs of route must stay in place while
// the modification begins.
struct WindEntry {
    FmcRoute* route;
    FmcRoute* copy;
    FmcStateRecord* state;
    char* scratchpad;
    char* savedEntry;
    int32_t* length;
    RouteLeg* leg;   // the leg shown, null when the route has no such leg
};

// Two route states select RTE 1 and any other value selects RTE 2. The page's leg number is
// range-checked before it is narrowed to 16 bits for FindLeg.
WindEntry EntryOf(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* copy, FmcStateRecord* state, char* scratchpad,
                  char* savedEntry, int32_t* length) {
    const int32_t s = state->routeState;
    const bool rte1Shown = s == ROUTE_STATE_RTE1_ACTIVE || s == ROUTE_STATE_RTE1_MODIFIED;
    FmcRoute* route = rte1Shown ? rte1 : rte2;
    RouteLeg* leg = nullptr;
    if (state->windPageLeg >= 1 && state->windPageLeg <= kMaxRouteLegs) {
        leg = FindLeg(route->legs, static_cast<int16_t>(state->windPageLeg));
    }
    return {route, copy, state, scratchpad, savedEntry, length, leg};
}

// Called only before FirstChange, so a refused entry leaves the route unmodified.
void Refuse(const WindEntry& e, int32_t message = MSG_INVALID_ENTRY) {
    ShowScratchpadMessage(message, e.scratchpad, e.savedEntry, e.state);
}

void Clear(const WindEntry& e) { ClearEntry(e.scratchpad, e.length); }

// The first-change step, for the route of the RTE DATA page while it is active.
void FirstChange(const WindEntry& e) {
    if (IsActiveRoute(e.state, e.state->legsPageRoute)) BeginRouteModification(e.route, e.copy, e.state);
}

// A count from a damaged route is held to the four slots.
int32_t SlotsInUse(const RouteLeg* leg) {
    if (leg->windAltitudeCount < 0) return 0;
    return leg->windAltitudeCount > kWindSlotCount ? kWindSlotCount : leg->windAltitudeCount;
}

// Whole slots are moved, so a wind stays with its altitude. windAltitudeCount must already hold
// the new count, because the slots from that index on are marked free afterwards.
void SortSlots(RouteLeg* leg) {
    std::qsort(leg->winds, kWindSlotCount, sizeof(LegWindSlot), CompareWindSlots);
    for (int32_t k = SlotsInUse(leg); k < kWindSlotCount; ++k) leg->winds[k].altitudeFt = kNoWindAltitude;
}

// Bounded by legCount as well as kMaxRouteLegs, so a list linked into a ring still ends.
template <class Change>
void ForEachLeg(FmcRoute* route, Change change) {
    int32_t n = 0;
    for (RouteLeg* leg = FindLeg(route->legs, 1); leg != nullptr && n < route->legCount && n < kMaxRouteLegs;
         leg = leg->next, ++n) {
        change(leg);
    }
}

// A wind entered at this leg, as opposed to one carried here. Both tests are needed, since a slot
// not marked as propagated can still be without a speed.
bool IsSource(const RouteLeg* leg, int32_t k) {
    return leg->isDiscontinuity == 0 && leg->winds[k].isPropagated == 0 && leg->winds[k].speedKt != kNoWindSpeed;
}

bool IsEmptySlot(const RouteLeg* leg, int32_t k) {
    return leg->winds[k].speedKt == kNoWindSpeed && leg->winds[k].isPropagated != 0;
}

// With three altitudes, deleting slot 1 blanks it, lowers the count to 2 and lets the sort bring
// the old slot 2 down to slot 1.
void DeleteAltitude(const WindEntry& e, int32_t slot) {
    FirstChange(e);
    ForEachLeg(e.route, [&](RouteLeg* leg) {
        LegWindSlot& s = leg->winds[slot];
        s.speedKt = kNoWindSpeed;
        s.altitudeFt = kNoWindAltitude;
        s.reserved_0x0c = kWindReservedValue;
        leg->windAltitudeCount = SlotsInUse(leg) > 0 ? SlotsInUse(leg) - 1 : 0;
        // Must read isPropagated before the next statement sets it, or an entered wind would never
        // leave the count.
        if (s.isPropagated == 0 && leg->enteredWindCount > 0) --leg->enteredWindCount;
        s.isPropagated = 1;
        if (leg->windAltitudeCount == 0) {
            leg->oat = kNoTemperature;
            leg->oatAltitude = kNoTemperature;
        }
        // Last step for the leg: after the sort, s may refer to another altitude's slot.
        SortSlots(leg);
    });
    Clear(e);
}

void AddAltitude(const WindEntry& e, int32_t altitudeFt) {
    FirstChange(e);
    ForEachLeg(e.route, [&](RouteLeg* leg) {
        // A leg of a damaged route that holds four already takes the new one in its last slot.
        const int32_t count = SlotsInUse(leg) < kWindSlotCount ? SlotsInUse(leg) + 1 : kWindSlotCount;
        leg->windAltitudeCount = count;
        LegWindSlot& s = leg->winds[count - 1];
        s.altitudeFt = altitudeFt;
        s.speedKt = kNoWindSpeed;
        s.reserved_0x0c = kWindReservedValue;
        SortSlots(leg);
    });
    Clear(e);
}

// Clears slot k from leg on (forward or back) while it carries the wind withdrawn.
void ClearCarried(RouteLeg* leg, int32_t k, int32_t directionDeg, int32_t speedKt, bool forward) {
    for (int32_t n = 0; leg != nullptr && n < kMaxRouteLegs; leg = forward ? leg->next : leg->prev, ++n) {
        LegWindSlot& s = leg->winds[k];
        // An entered wind or a different one ends the run. If 270/50 was carried from leg 3 to
        // legs 4 and 5 and leg 6 has its own wind, only 4 and 5 are cleared.
        if (s.isPropagated == 0 || s.speedKt != speedKt || s.directionDeg != directionDeg) break;
        s.directionDeg = 0;
        s.speedKt = kNoWindSpeed;
        s.isPropagated = 1;
    }
}

void DeleteWind(const WindEntry& e, int32_t k) {
    RouteLeg* leg = e.leg;
    // Only a wind entered at this leg can be deleted here.
    if (leg->winds[k].isPropagated != 0 || leg->winds[k].speedKt == kNoWindSpeed) {
        return Refuse(e, MSG_INVALID_DELETE);
    }
    FirstChange(e);
    LegWindSlot& s = leg->winds[k];
    // Copied out because s is blanked before the neighbours are compared with the old wind.
    const int32_t directionDeg = s.directionDeg;
    const int32_t speedKt = s.speedKt;
    if (leg->enteredWindCount > 0) --leg->enteredWindCount;
    s.directionDeg = 0;
    s.speedKt = kNoWindSpeed;
    s.isPropagated = 1;
    ClearCarried(leg->next, k, directionDeg, speedKt, true);
    ClearCarried(leg->prev, k, directionDeg, speedKt, false);
    PropagateLegWinds(e.route, k);
    Clear(e);
}

// The wind runs forward to the next entered one, and backward only when no earlier leg is a
// source. A first wind at leg 3 of five fills 4 and 5, then 2 and 1; a later one at leg 5 finds
// leg 3 as a source and leaves leg 4 alone.
void EnterWind(const WindEntry& e, int32_t k, int32_t directionDeg, int32_t speedKt) {
    FirstChange(e);
    RouteLeg* leg = e.leg;
    LegWindSlot& s = leg->winds[k];
    s.directionDeg = directionDeg;
    s.speedKt = speedKt;
    // Replacing a wind already entered here must not count it twice.
    if (s.isPropagated != 0) ++leg->enteredWindCount;
    s.isPropagated = 0;
    int32_t n = 0;
    for (RouteLeg* next = leg->next; next != nullptr && n < kMaxRouteLegs; next = next->next, ++n) {
        LegWindSlot& t = next->winds[k];
        if (t.isPropagated == 0 && t.speedKt != kNoWindSpeed) break;
        t.directionDeg = directionDeg;
        t.speedKt = speedKt;
        t.isPropagated = 1;
    }
    n = 0;
    for (const RouteLeg* before = leg->prev; before != nullptr && n < kMaxRouteLegs; before = before->prev, ++n) {
        if (IsSource(before, k)) return Clear(e);
    }
    n = 0;
    // IsEmptySlot requires isPropagated to be set, so the filled slots already count as carried.
    for (RouteLeg* before = leg->prev; before != nullptr && IsEmptySlot(before, k) && n < kMaxRouteLegs;
         before = before->prev, ++n) {
        before->winds[k].directionDeg = directionDeg;
        before->winds[k].speedKt = speedKt;
    }
    Clear(e);
}

}  // namespace

// Ascending by altitude, with negative altitudes, the free slots, last: -1, 30000, 10000 becomes
// 10000, 30000, -1.
int CompareWindSlots(const void* a, const void* b) {
    const LegWindSlot* x = static_cast<const LegWindSlot*>(a);
    const LegWindSlot* y = static_cast<const LegWindSlot*>(b);
    if (x->altitudeFt < 0) return 1;
    if (y->altitudeFt < 0) return -1;
    return x->altitudeFt > y->altitudeFt ? 1 : -1;
}

void WindAltitudeEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, FmcStateRecord* state,
                       char* scratchpad, char* savedEntry, int32_t line, int32_t* length) {
    const WindEntry e = EntryOf(rte1, rte2, preModificationCopy, state, scratchpad, savedEntry, length);
    if (line == 5 || line == 6) return Clear(e);
    if (e.leg == nullptr || line < 1 || line > 4) return;
    const int32_t count = SlotsInUse(e.leg);
    if (IsDeleteEntry(scratchpad)) {
        if (5 - line > count) return Refuse(e, MSG_INVALID_DELETE);
        return DeleteAltitude(e, 4 - line);
    }
    if (line != 1 || count == kWindSlotCount) return Refuse(e);
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    int32_t altitudeFt = 0;
    if (!AltitudeEntryFeet(text, &altitudeFt)) return Refuse(e);
    // Checking the shown leg is enough, since altitudes are changed on the whole route together.
    for (int32_t k = 0; k < count; ++k) {
        if (e.leg->winds[k].altitudeFt == altitudeFt) return Refuse(e);
    }
    AddAltitude(e, altitudeFt);
}

void WindDirSpeedEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, FmcStateRecord* state,
                       char* scratchpad, char* savedEntry, int32_t line, int32_t* length) {
    const WindEntry e = EntryOf(rte1, rte2, preModificationCopy, state, scratchpad, savedEntry, length);
    if (e.leg == nullptr || line < 1 || line > 4) return;
    const int32_t k = 4 - line;
    if (IsDeleteEntry(scratchpad)) return DeleteWind(e, k);
    if (SlotsInUse(e.leg) < 5 - line) return Clear(e);
    const LegWindSlot& s = e.leg->winds[k];
    // An empty scratchpad copies the line's wind down for editing and leaves the route as it is.
    if (*length == 0 || IsEmptyEntry(scratchpad)) {
        if (s.speedKt != kNoWindSpeed) {
            // "%3.0d" prints no digits for a direction of 0.
            char text[32];
            // Direction 0 at 50 kt therefore gives three spaces and "/50".
            std::snprintf(text, sizeof(text), "%3.0d/%d", s.directionDeg, s.speedKt);
            PutEntry(scratchpad, length, text);
        }
        return;
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    char before[kEntryChars + 1], after[kEntryChars + 1];
    int32_t directionDeg = 0, speedKt = 0;
    // Both parts are required, so "270/" is refused. The split is tested first because the parsers
    // read the buffers it fills.
    if (!(SplitEntryAtSlash(text, before, after) && after[0] != '\0') || !ParseCourseEntry(before, &directionDeg) ||
        !ParseWindSpeed(after, &speedKt)) {
        return Refuse(e);
    }
    EnterWind(e, k, directionDeg, speedKt);
}

// Carries a temperature much as EnterWind carries a wind, but per leg instead of per slot, with
// hasEnteredOat marking the legs where one was typed. At least one wind altitude must exist.
void WindOatEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, FmcStateRecord* state,
                  char* scratchpad, char* savedEntry, int32_t* length) {
    const WindEntry e = EntryOf(rte1, rte2, preModificationCopy, state, scratchpad, savedEntry, length);
    if (e.leg == nullptr) return;
    // A temperature is replaced, never removed.
    if (IsDeleteEntry(scratchpad)) return Refuse(e, MSG_INVALID_DELETE);
    if (SlotsInUse(e.leg) == 0) return Refuse(e);
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    char before[kEntryChars + 1], after[kEntryChars + 1];
    int32_t altitudeFt = 0, oat = 0;
    // The altitude is parsed first because OatAtAltitude takes it as an argument.
    if (!(SplitEntryAtSlash(text, before, after) && after[0] != '\0') || !AltitudeEntryFeet(before, &altitudeFt) ||
        OatAtAltitude(after, &oat, altitudeFt) != 1) {
        return Refuse(e);
    }
    FirstChange(e);
    RouteLeg* leg = e.leg;
    leg->hasEnteredOat = 1;
    leg->oat = oat;
    leg->oatAltitude = altitudeFt;
    int32_t n = 0;
    // hasEnteredOat stays 0 on the legs filled here, so a later entry can overwrite them.
    for (RouteLeg* next = leg->next; next != nullptr && next->hasEnteredOat == 0 && n < kMaxRouteLegs;
         next = next->next, ++n) {
        next->oat = oat;
        next->oatAltitude = altitudeFt;
    }
    n = 0;
    // An earlier entered temperature keeps the legs between: with one at leg 3, an entry at leg 5
    // leaves leg 4 unchanged.
    for (const RouteLeg* before = leg->prev; before != nullptr && n < kMaxRouteLegs; before = before->prev, ++n) {
        if (before->isDiscontinuity == 0 && before->hasEnteredOat != 0) return Clear(e);
    }
    n = 0;
    for (RouteLeg* before = leg->prev; before != nullptr && before->hasEnteredOat == 0 && n < kMaxRouteLegs;
         before = before->prev, ++n) {
        before->oat = oat;
        before->oatAltitude = altitudeFt;
    }
    Clear(e);
}
