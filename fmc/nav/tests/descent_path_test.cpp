#include "fmc/nav/descent_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "aircraft_fixture.h"
#include "fmc/nav/atmosphere.h"
#include "fmc/nav/performance_model.h"
#include "fmc/nav/speed_schedules.h"
#include "route_fixture.h"

namespace {

using DescentPath = AircraftTest;

// Every segment ends where the next point lies: its length on its gradient takes
// it down by the altitude difference (points are whole feet, so to a foot or two).
void ExpectConsistentPath(const DescentPathTable& path) {
    int end = DescentPathEndIndex(&path);
    ASSERT_GT(end, 0);
    double cumulative = 0.0;
    for (int i = 0; i < end; ++i) {
        double drop = path.segmentDistance[i] * path.gradient[i] * 6080.0;
        EXPECT_NEAR(path.altitude[i] - drop, path.altitude[i + 1], 2.0) << "segment " << i;
        EXPECT_GE(path.segmentDistance[i], 0.0) << i;
        cumulative += path.segmentDistance[i];
        EXPECT_NEAR(path.cumulativeDistance[i], cumulative, 1e-9) << i;
    }
}

TEST_F(DescentPath, WithoutAnEndLegItEndsWithTheFixedApproach) {
    double d = 0, t = 0, f = 0;
    ASSERT_EQ(BuildDescentPath(350.0, 31000, 0, &d, &t, &f, &cockpit, &perf, nullptr), 1.0);
    int end = DescentPathEndIndex(&path);
    EXPECT_EQ(path.altitude[end], 0);
    EXPECT_EQ(path.speed[end], 170.0);
    EXPECT_EQ(path.altitude[end - 1], 2500);
    EXPECT_EQ(path.speed[end - 1], 170.0);
    EXPECT_EQ(path.gradient[end - 1], 0.052);
    EXPECT_EQ(path.segmentDistance[end - 1], 7.907388663967612);
    // The deceleration to 170 kt before it: (240 - 170) / 5.5 nm at 0.025.
    EXPECT_NEAR(path.segmentDistance[end - 2], 70.0 / 5.5, 1e-12);
    EXPECT_EQ(path.gradient[end - 2], 0.025);
    EXPECT_EQ(path.altitude[end - 2], 2500 + static_cast<int32_t>(70.0 / 5.5 * 152.0));
    ExpectConsistentPath(path);
    EXPECT_NEAR(d, path.cumulativeDistance[end - 1], 1e-9);
}

TEST_F(DescentPath, FromAMachCruiseItPitchesOverThenFliesMachThenCas) {
    double d = 0, t = 0, f = 0;
    ASSERT_EQ(BuildDescentPath(350.0, 37000, 0, &d, &t, &f, &cockpit, &perf, nullptr), 1.0);
    double idle = -IdleDescentGradient(350.0, 37000.0, &cockpit);
    for (int i = 0; i < 10; ++i) {
        EXPECT_LT(path.speed[i], 1.0) << i;   // the Mach schedule
        EXPECT_NEAR(path.gradient[i], idle * (i + 1) / 10.0, idle * 0.02) << i;   // ramping up to idle
    }
    // Ten pitch-over points, which here already end below 36000 ft, then a Mach
    // segment to the crossover altitude and CAS segments after it.
    EXPECT_LT(path.altitude[10], 36000);
    EXPECT_LT(path.speed[10], 1.0);
    EXPECT_GE(path.speed[11], 1.0);
    // The crossover is searched in 200 ft steps, 0.0032 Mach apart at 300 kt.
    EXPECT_NEAR(MachFromCas(300.0, PressureRatio(path.altitude[11])), 0.8, 0.0035);
    ExpectConsistentPath(path);
}

TEST_F(DescentPath, FromHighAboveTheMachSegmentItFirstComesDownTo36000) {
    double d = 0, t = 0, f = 0;
    ASSERT_EQ(BuildDescentPath(300.0, 41000, 0, &d, &t, &f, &cockpit, &perf, nullptr), 1.0);
    EXPECT_GT(path.altitude[10], 36000);
    EXPECT_EQ(path.altitude[11], 36000);
    EXPECT_LT(path.speed[11], 1.0);
    ExpectConsistentPath(path);
}

TEST_F(DescentPath, SpeedTransitionGetsADecelerationSegmentAboveIt) {
    double d = 0, t = 0, f = 0;
    ASSERT_EQ(BuildDescentPath(350.0, 31000, 0, &d, &t, &f, &cockpit, &perf, nullptr), 1.0);
    // 300 kt above 10000 ft / 240 kt: the idle segment ends (300 - 240) / 5.5 x 152
    // = 1658 ft above 10000 ft, then 10.9 nm at 0.025.
    int k = -1;
    for (int i = 0; i < DescentPathEndIndex(&path); ++i) {
        if (path.altitude[i] == 11658) k = i;
    }
    ASSERT_GE(k, 0);
    EXPECT_EQ(path.speed[k], 240.0);
    EXPECT_EQ(path.gradient[k], 0.025);
    EXPECT_NEAR(path.segmentDistance[k], 60.0 / 5.5, 1e-12);
    EXPECT_EQ(path.speed[k - 1], 300.0);
    EXPECT_EQ(path.altitude[k + 1], 10000);
}

TEST_F(DescentPath, RestrictionBelowTheEndAltitudeAddsNoDeceleration) {
    perf.descentTransitionAltitude = 0;
    perf.descentRestrictionAltitude = 4000;
    perf.descentRestrictionSpeed = 200;
    double d = 0, t = 0, f = 0;
    ASSERT_EQ(BuildDescentPath(350.0, 25000, 6000, &d, &t, &f, &cockpit, &perf, nullptr), 1.0);
    int end = DescentPathEndIndex(&path);
    for (int i = 0; i < end; ++i) EXPECT_NE(path.speed[i], 200.0) << i;
}

TEST_F(DescentPath, FuelChangeIsMinusOnePointOnePerHourOfDescent) {
    double d = 0, t = 0, f = 0;
    BuildDescentPath(350.0, 35000, 0, &d, &t, &f, &cockpit, &perf, nullptr);
    EXPECT_GT(t, 0.25);
    EXPECT_LT(t, 0.6);
    EXPECT_NEAR(f, -1.1 * t, 1e-12);
    EXPECT_GT(d, 90.0);
    EXPECT_LT(d, 160.0);
}

TEST_F(DescentPath, RunwayEndLegAfterAnRxFixTakesThatFixsFinalLeg) {
    RouteFixture r;
    RouteLeg& rx = r.Add("RX16L", 47.5, -122.3);
    rx.distance = 5.0f;
    RouteLeg& runway = r.Add("RW16L", 47.45, -122.3);
    runway.altitude = 400;
    runway.altitudeState = 0;
    double d = 0, t = 0, f = 0;
    ASSERT_EQ(BuildDescentPath(330.0, 29000, 0, &d, &t, &f, &cockpit, &perf, &runway), 1.0);
    int end = DescentPathEndIndex(&path);
    EXPECT_EQ(path.altitude[end], 400);
    EXPECT_EQ(path.segmentDistance[end - 1], 5.0);
    EXPECT_EQ(path.altitude[end - 1], 400 + static_cast<int32_t>(5.0 * 316.16));
    EXPECT_EQ(path.gradient[end - 1], 0.052);
    // Without the RX fix the usual final approach fix 2500 ft up.
    std::strcpy(rx.ident, "ABC");
    BuildDescentPath(330.0, 29000, 0, &d, &t, &f, &cockpit, &perf, &runway);
    end = DescentPathEndIndex(&path);
    EXPECT_EQ(path.altitude[end - 1], 2900);
    EXPECT_EQ(path.segmentDistance[end - 1], 7.907388663967612);
}

TEST_F(DescentPath, EndLegWithASlowerSpeedConstraintDeceleratesToIt) {
    RouteFixture r;
    RouteLeg& fix = r.Add("FIX", 47.5, -122.3);
    fix.altitude = 8000;
    fix.altitudeState = 0;
    fix.speedState = 0;
    fix.speed = 210.0f;
    double d = 0, t = 0, f = 0;
    ASSERT_EQ(BuildDescentPath(330.0, 29000, 0, &d, &t, &f, &cockpit, &perf, &fix), 1.0);
    int end = DescentPathEndIndex(&path);
    EXPECT_EQ(path.altitude[end], 8000);
    EXPECT_EQ(path.speed[end - 1], 210.0f);
    EXPECT_NEAR(path.segmentDistance[end - 1], (240.0 - 210.0) / 5.5, 1e-9);
    ExpectConsistentPath(path);
}

TEST_F(DescentPath, RouteContinuationFollowsTheLaterConstraints) {
    RouteFixture r;
    RouteLeg& first = r.Add("A", 47.0, -122.0);
    first.altitude = 12000;
    first.altitudeState = 0;
    first.distance = 10.0f;
    r.Add("B", 47.1, -122.0).distance = 10.0f;   // no constraint: only its distance counts
    RouteLeg& c = r.Add("C", 47.2, -122.0);
    c.altitude = 8000;
    c.altitudeState = 0;
    c.distance = 12.0f;
    double d = 0, t = 0, f = 0;
    ASSERT_EQ(BuildDescentPath(330.0, 29000, 0, &d, &t, &f, &cockpit, &perf, &first), 1.0);
    int end = DescentPathEndIndex(&path);
    EXPECT_EQ(path.altitude[end], 8000);
    ExpectConsistentPath(path);
    // From A to C on the path gradient over 20 nm, through the 10000 ft transition
    // with its deceleration (300 to 240 kt) on that gradient.
    double total = 0.0;
    int atA = -1;
    for (int i = 0; i < end; ++i) {
        if (path.altitude[i] == 12000) atA = i;
    }
    ASSERT_GE(atA, 0);
    for (int i = atA; i < end; ++i) total += path.segmentDistance[i];
    EXPECT_NEAR(total, 20.0, 1e-9);
    EXPECT_NEAR(path.gradient[atA], 4000.0 / (20.0 * 6080.0), 1e-12);
    // The outputs stop at the end leg's altitude.
    EXPECT_NEAR(d, path.cumulativeDistance[atA - 1], 1e-9);
}

TEST_F(DescentPath, LongRouteContinuationStopsAtTheTablesLastPoint) {
    // 200 descending constraints, each slower than the last: more points than the
    // table holds. Guard bytes after the table show that nothing is written beyond.
    struct Guarded {
        DescentPathTable table;
        unsigned char guard[256];
    };
    static Guarded guarded;
    std::memset(&guarded, 0, sizeof(guarded));
    std::memset(guarded.guard, 0xA5, sizeof(guarded.guard));
    cockpit.navGuidance.descentPath = &guarded.table;
    RouteFixture r;
    for (int i = 0; i < 200; ++i) {
        char ident[8];
        std::snprintf(ident, sizeof(ident), "W%03d", i);
        RouteLeg& leg = r.Add(ident, 47.0 + i * 0.01, -122.0);
        leg.altitude = 30000 - 140 * i;
        leg.altitudeState = 0;
        leg.speedState = 0;
        leg.speed = 300.0f - 0.5f * i;
        leg.distance = 1.0f;
    }
    double d = 0, t = 0, f = 0;
    ASSERT_EQ(BuildDescentPath(330.0, 35000, 0, &d, &t, &f, &cockpit, &perf, &r[0]), 1.0);
    EXPECT_EQ(DescentPathEndIndex(&guarded.table), kDescentPathPoints - 1);
    EXPECT_EQ(guarded.table.segmentDistance[kDescentPathPoints - 1], 0.0);
    EXPECT_EQ(guarded.table.gradient[kDescentPathPoints - 1], 0.0);
    for (unsigned char byte : guarded.guard) ASSERT_EQ(byte, 0xA5);
    EXPECT_TRUE(std::isfinite(d));
    EXPECT_TRUE(std::isfinite(t));
}

TEST_F(DescentPath, WithoutTheTableOrTheDataNothingIsBuilt) {
    double d = 1, t = 1, f = 1;
    cockpit.navGuidance.descentPath = nullptr;
    EXPECT_EQ(BuildDescentPath(350.0, 35000, 0, &d, &t, &f, &cockpit, &perf, nullptr), 0.0);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(BuildDescentPath(350.0, 35000, 0, &d, &t, &f, nullptr, &perf, nullptr), 0.0);
    cockpit.navGuidance.descentPath = &path;
    path.altitude[3] = 1234;
    cockpit.aircraftDataRecord = nullptr;
    EXPECT_EQ(BuildDescentPath(350.0, 35000, 0, &d, &t, &f, &cockpit, &perf, nullptr), 0.0);
    EXPECT_EQ(path.altitude[3], 0);   // an empty path, not the old one
    EXPECT_EQ(DescentPathEndIndex(&path), 0);
    cockpit.aircraftDataRecord = &data;
    EXPECT_EQ(BuildDescentPath(0.0, 35000, 0, &d, &t, &f, &cockpit, &perf, nullptr), 0.0);   // no weight
}

TEST_F(DescentPath, PathAltitudeStaysWithinThePath) {
    double alt = 0.0;
    int32_t segment = -1;
    EXPECT_EQ(DescentPathAltitudeAt(&path, 10.0, &alt, &segment), 0);   // empty: no path guidance
    EXPECT_EQ(DescentPathAltitudeAt(nullptr, 10.0, &alt, &segment), 0);
    double d = 0, t = 0, f = 0;
    BuildDescentPath(350.0, 31000, 0, &d, &t, &f, &cockpit, &perf, nullptr);
    int end = DescentPathEndIndex(&path);
    ASSERT_EQ(DescentPathAltitudeAt(&path, 0.0, &alt, &segment), 1);
    EXPECT_EQ(alt, 31000.0);
    ASSERT_EQ(DescentPathAltitudeAt(&path, 10000.0, &alt, &segment), 1);   // far beyond the end
    EXPECT_EQ(alt, 0.0);
    EXPECT_EQ(segment, end);
    ASSERT_EQ(DescentPathAltitudeAt(&path, -2.0, &alt, &segment), 1);   // before the top of descent
    EXPECT_NEAR(alt, 31000.0 + 2.0 * 6080.0 * 0.05, 1e-9);
    // Halfway along a segment, halfway between its ends.
    double start = path.cumulativeDistance[end - 2];
    ASSERT_EQ(DescentPathAltitudeAt(&path, start + path.segmentDistance[end - 1] / 2.0, &alt, &segment), 1);
    EXPECT_EQ(segment, end - 1);
    EXPECT_NEAR(alt, (path.altitude[end - 1] + path.altitude[end]) / 2.0, 1e-9);
}

}  // namespace
