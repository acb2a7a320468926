#include "fmc/nav/nav_records.h"

// A chain never holds more than the route limit; a few more steps than that can
// only mean a loop.
static constexpr int kChainWalkLimit = 4 * kMaxRouteLegs;

RouteLeg* FirstNavLeg(RouteLeg* anyLeg) {
    RouteLeg* leg = anyLeg;
    for (int steps = 0; leg != nullptr && leg->prev != nullptr && steps < kChainWalkLimit; ++steps) {
        leg = leg->prev;
    }
    return leg;
}

RouteLeg* FindNavLeg(RouteLeg* anyLeg, int16_t index) {
    RouteLeg* leg = FirstNavLeg(anyLeg);
    for (int steps = 0; leg != nullptr && steps < kChainWalkLimit; ++steps, leg = leg->next) {
        if (leg->index == index) return leg;
    }
    return nullptr;
}
