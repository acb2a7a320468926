// Small builders and checks for route tests: a route from a list of idents, the
// idents of a route in chain order, and the chain invariants.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fmc/route/route_legs.h"

namespace routetest {

// Appends one leg per ident, at latitude 47 + i / 10 and longitude -122 (so each
// leg has its own place); "-" makes a discontinuity.
inline void AppendLegs(FmcRoute* route, const std::vector<std::string>& idents) {
    for (const std::string& ident : idents) {
        const double i = route->legCount;
        RouteLeg* leg = AppendLeg(route, 47.0 + i / 10.0, -122.0, 0.0f, ident == "-" ? "DISCO" : ident.c_str());
        if (leg != nullptr && ident == "-") leg->isDiscontinuity = 1;
    }
}

inline std::vector<std::string> Idents(const FmcRoute* route) {
    std::vector<std::string> idents;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        idents.push_back(leg->isDiscontinuity != 0 ? "-" : std::string(leg->ident));
    }
    return idents;
}

// legCount is the chain's length, the ends have no links outward, the indexes run
// 1..n, links agree both ways, and legs is NULL exactly when the route is empty.
inline void ExpectChainValid(const FmcRoute* route) {
    if (route->legCount == 0) {
        EXPECT_EQ(route->legs, nullptr);
        return;
    }
    ASSERT_NE(route->legs, nullptr);
    const RouteLeg* first = FirstLeg(route);
    int n = 0;
    for (const RouteLeg* leg = first; leg != nullptr; leg = leg->next) {
        ++n;
        EXPECT_EQ(leg->index, n);
        if (leg->next != nullptr) {
            EXPECT_EQ(leg->next->prev, leg);
        }
    }
    EXPECT_EQ(n, route->legCount);
    EXPECT_EQ(first->prev, nullptr);
}

// Every test starts from the module's state at load.
class RouteTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRouteModel(); }
    void TearDown() override {
        ResetRouteModel();
        ClearRoute(&a);
        ClearRoute(&b);
    }
    FmcRoute a{};
    FmcRoute b{};
};

}  // namespace routetest
