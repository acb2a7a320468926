/*
 * Turns raw flap positions into detent numbers and coarse classes. Values are rounded to ten
 * first, so a full 16383 matches the table's 16380. The surface and the handle need separate
 * tables because the surface detents are not evenly spaced, but both give the same numbers and can
 * be compared.
 */
#include "systems/flap_classifiers.h"

#include "gaugekit/gauge_common.h"

namespace {

// Surface positions of the detents (flaps 5, 15, 20, 25, 30) and the handle's
// detents, 2730 apart.
constexpr int32_t kPositionDetents[] = {3950, 7890, 9080, 13150, 16380};
constexpr int32_t kPositionUpTo = 1640;       // flaps 1 and up
constexpr int32_t kHandleDetents[] = {5460, 8190, 10920, 13650, 16380};
constexpr int32_t kHandleUpTo = 2730;
constexpr int32_t kBetweenDetents = 7;
constexpr int32_t kFirstNamedDetent = 2;

// The index in the table plus 2 is the detent: 9080 is the third surface entry and gives 4. Values
// that match no entry are 0 up to the flaps-1 position and 7 beyond it.
int32_t Detent(int32_t rounded, const int32_t (&detents)[5], int32_t upTo) {
    for (int32_t i = 0; i < 5; ++i) {
        if (rounded == detents[i]) return kFirstNamedDetent + i;
    }
    return rounded <= upTo ? 0 : kBetweenDetents;
}

}  // namespace

int32_t FlapPositionDetent(uint16_t position) { return Detent(RoundToTen(position), kPositionDetents, kPositionUpTo); }

int32_t FlapHandleDetent(uint16_t handle) { return Detent(RoundToTen(handle), kHandleDetents, kHandleUpTo); }

int32_t FlapPositionClass(uint16_t position) {
    constexpr int32_t kLandingFrom = 13150;
    constexpr int32_t kTakeoffFrom = 1640;
    constexpr int32_t kTakeoffTo = 9080;
    const int32_t r = RoundToTen(position);
    if (r >= kLandingFrom) return 2;
    // Class 3 covers two gaps, between up and flaps 1 and between flaps 20 and 25.
    if (r >= kTakeoffFrom && r <= kTakeoffTo) return 1;
    return r == 0 ? 0 : 3;
}

int32_t FlapHandleClass(uint16_t handle) {
    constexpr int32_t kLandingFrom = 13650;
    constexpr int32_t kTakeoffFrom = 2730;
    constexpr int32_t kTakeoffTo = 10920;
    const int32_t r = RoundToTen(handle);
    if (r >= kLandingFrom) return 2;
    if (r >= kTakeoffFrom && r <= kTakeoffTo) return 1;
    return r != 0 ? 3 : 0;
}
