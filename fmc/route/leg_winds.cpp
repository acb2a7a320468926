/*
 * Spreads winds and temperatures entered at single legs over neighbouring legs of a route, and
 * withdraws them when a leg loses its entries. Marker and value together tell an entry, a carried
 * copy and an empty slot apart, and the passes rest on that. Retraction empties the leg's entry,
 * clears matching copies on both sides, then propagates again from the remaining entries. It
 * follows the next and prev links, so the leg must still be in the list.
 */
#include "fmc/route/leg_winds.h"

#include "fmc/route/route_legs.h"

namespace {

// The walk state that persists over every pass of one propagation call.
enum PropagationMode {
    MODE_START = 0,           // nothing met yet
    MODE_AFTER_SOURCE = 1,    // a source was met: gaps take its value
    MODE_LEADING_GAP = 2,     // a gap was met before any source: it takes the first source's value
};

// The speed test also keeps propagation finite: filling with kNoWindSpeed would leave the slots
// empty, and the next pass would fill them again. A discontinuity is no source, though its empty
// slots are filled like others.
bool IsWindSource(const RouteLeg* leg, int32_t k) {
    return leg->isDiscontinuity == 0 && leg->winds[k].isPropagated == 0 && leg->winds[k].speedKt != kNoWindSpeed;
}

bool IsWindEmpty(const RouteLeg* leg, int32_t k) {
    return leg->winds[k].speedKt == kNoWindSpeed && leg->winds[k].isPropagated != 0;
}

bool IsOatProvider(const RouteLeg* leg) {
    return leg->isDiscontinuity == 0 && leg->hasEnteredOat != 0 && leg->oat != kNoTemperature;
}

// A filled leg keeps hasEnteredOat at 0 but has a temperature, so it is neither provider nor empty
// and later passes walk past it.
bool IsOatEmpty(const RouteLeg* leg) { return leg->hasEnteredOat == 0 && leg->oat == kNoTemperature; }

RouteLeg* LegWithIndex(const FmcRoute* route, int32_t index) {
    for (RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        if (leg->index == index) return leg;
    }
    return nullptr;
}

// Fills the empty slots k from leg on with the wind in hand; the number filled.
int32_t FillWinds(RouteLeg* leg, int32_t k, int32_t directionDeg, int32_t speedKt) {
    int32_t filled = 0;
    // isPropagated stays set, which marks the new value as a copy. The run ends at the first slot
    // that already holds a wind.
    for (; leg != nullptr && IsWindEmpty(leg, k); leg = leg->next, ++filled) {
        leg->winds[k].directionDeg = directionDeg;
        leg->winds[k].speedKt = speedKt;
    }
    return filled;
}

int32_t FillOat(RouteLeg* leg, int32_t oat, int32_t oatAltitude) {
    int32_t filled = 0;
    for (; leg != nullptr && IsOatEmpty(leg); leg = leg->next, ++filled) {
        leg->oat = oat;
        leg->oatAltitude = oatAltitude;
    }
    return filled;
}

// Clears slot k on the legs walked from leg (forward or back) while they carry
// the wind that was withdrawn.
void ClearCarriedWind(RouteLeg* leg, int32_t k, int32_t directionDeg, int32_t speedKt, bool forward) {
    while (leg != nullptr) {
        LegWindSlot& slot = leg->winds[k];
        // The first leg with an entry of its own or a different wind ends the walk, so the legs
        // beyond it keep theirs.
        if (slot.isPropagated != 1 || slot.speedKt != speedKt || slot.directionDeg != directionDeg) break;
        slot.speedKt = kNoWindSpeed;
        slot.directionDeg = 0;
        leg = forward ? leg->next : leg->prev;
    }
}

void ClearCarriedOat(RouteLeg* leg, int32_t oat, int32_t oatAltitude, bool forward) {
    while (leg != nullptr) {
        if (leg->hasEnteredOat != 0 || leg->oat != oat || leg->oatAltitude != oatAltitude) break;
        leg->oat = kNoTemperature;
        leg->oatAltitude = kNoTemperature;
        leg = forward ? leg->next : leg->prev;
    }
}

bool OtherLegHasEnteredOat(const FmcRoute* route, const RouteLeg* leg) {
    for (const RouteLeg* other = FirstLeg(route); other != nullptr; other = other->next) {
        if (other != leg && other->index != leg->index && other->isDiscontinuity == 0 && other->hasEnteredOat != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Each pass starts at the first leg and ends at its first fill, while mode and the wind in hand
// carry over. With entries at legs 1 and 4 and empty slots at 2, 3 and 5, the first pass fills 2
// and 3, the second fills 5, and the third finds nothing and returns.
void PropagateLegWinds(FmcRoute* route, int32_t k) {
    if (route == nullptr || k < 0 || k >= kWindSlotCount) return;
    PropagationMode mode = MODE_START;
    int32_t directionDeg = 0;
    int32_t speedKt = kNoWindSpeed;
    int32_t gapIndex = 0;
    for (;;) {
        RouteLeg* leg = FirstLeg(route);
        if (leg == nullptr) return;
        int32_t filled = -1;  // no fill in this pass yet
        for (; leg != nullptr && filled < 0; leg = leg->next) {
            if (IsWindSource(leg, k)) {
                directionDeg = leg->winds[k].directionDeg;
                speedKt = leg->winds[k].speedKt;
                if (mode == MODE_LEADING_GAP) {
                    // With legs 1 and 2 empty and a wind entered at leg 3, gapIndex is 1: the fill
                    // starts there and stops at leg 3 after two slots.
                    RouteLeg* gap = LegWithIndex(route, gapIndex);
                    filled = gap != nullptr ? FillWinds(gap, k, directionDeg, speedKt) : 0;
                } else {
                    mode = MODE_AFTER_SOURCE;
                }
            } else if (IsWindEmpty(leg, k)) {
                if (mode == MODE_AFTER_SOURCE) {
                    filled = FillWinds(leg, k, directionDeg, speedKt);
                } else if (mode == MODE_START) {
                    gapIndex = leg->index;
                    mode = MODE_LEADING_GAP;
                }
            }
        }
        // -1 means no fill was tried, 0 that the gap was already filled or not found. Going on
        // only after a real fill uses up empty slots, so the loop ends.
        if (filled <= 0) return;
    }
}

// Runs the same passes as the winds with one value per leg; the altitude travels with the
// temperature because ClearCarriedOat matches copies on both.
void PropagateLegOat(FmcRoute* route) {
    if (route == nullptr) return;
    PropagationMode mode = MODE_START;
    int32_t oat = kNoTemperature;
    int32_t oatAltitude = kNoTemperature;
    int32_t gapIndex = 0;
    for (;;) {
        RouteLeg* leg = FirstLeg(route);
        if (leg == nullptr) return;
        int32_t filled = -1;
        for (; leg != nullptr && filled < 0; leg = leg->next) {
            if (IsOatProvider(leg)) {
                oat = leg->oat;
                oatAltitude = leg->oatAltitude;
                if (mode == MODE_LEADING_GAP) {
                    RouteLeg* gap = LegWithIndex(route, gapIndex);
                    filled = gap != nullptr ? FillOat(gap, oat, oatAltitude) : 0;
                } else {
                    mode = MODE_AFTER_SOURCE;
                }
            } else if (IsOatEmpty(leg)) {
                if (mode == MODE_AFTER_SOURCE) {
                    filled = FillOat(leg, oat, oatAltitude);
                } else if (mode == MODE_START) {
                    gapIndex = leg->index;
                    mode = MODE_LEADING_GAP;
                }
            }
        }
        if (filled <= 0) return;
    }
}

void RetractLegWinds(RouteLeg* leg, FmcRoute* route) {
    if (leg == nullptr || route == nullptr) return;
    for (int32_t k = 0; k < kWindSlotCount; ++k) {
        LegWindSlot& slot = leg->winds[k];
        if (slot.isPropagated != 0 || slot.speedKt == kNoWindSpeed) continue;
        // Copied out first: slot is a reference, and the clearing walks need the old wind to
        // recognise its copies.
        const int32_t speedKt = slot.speedKt;
        const int32_t directionDeg = slot.directionDeg;
        if (leg->enteredWindCount > 0) --leg->enteredWindCount;
        slot.speedKt = kNoWindSpeed;
        slot.directionDeg = 0;
        // Without this marker the slot would count as neither source nor empty, and the
        // propagation below could not fill it.
        slot.isPropagated = 1;
        ClearCarriedWind(leg->next, k, directionDeg, speedKt, true);
        ClearCarriedWind(leg->prev, k, directionDeg, speedKt, false);
        PropagateLegWinds(route, k);
    }
    if (leg->hasEnteredOat == 0) return;
    const int32_t oat = leg->oat;
    const int32_t oatAltitude = leg->oatAltitude;
    const bool otherEntered = OtherLegHasEnteredOat(route, leg);
    leg->oat = kNoTemperature;
    leg->oatAltitude = kNoTemperature;
    leg->hasEnteredOat = 0;
    if (!otherEntered) return;
    ClearCarriedOat(leg->next, oat, oatAltitude, true);
    ClearCarriedOat(leg->prev, oat, oatAltitude, false);
    PropagateLegOat(route);
}
