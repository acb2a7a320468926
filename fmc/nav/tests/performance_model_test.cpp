#include "fmc/nav/performance_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

#include "aircraft_fixture.h"
#include "fmc/nav/atmosphere.h"
#include "fmc/nav/engine_tables.h"
#include "fmc/nav/speed_schedules.h"
#include "route_fixture.h"

namespace {

using Performance = AircraftTest;

// The twin's data is chosen, not measured, so these check that the model
// behaves like a wide-body twin rather than compare it with outside figures.

TEST_F(Performance, ClimbThrustClimbsAtEveryLevelUpToTheCruiseLevels) {
    for (double weight : {250.0, 330.0, 400.0}) {
        for (double alt : {1000.0, 5000.0, 10000.0, 15000.0, 20000.0, 25000.0, 30000.0, 35000.0}) {
            PerformancePoint p =
                EvaluatePerformancePoint(alt, ClimbSpeedSchedule(alt, nullptr), weight * 1000.0, -1.0, &data, &cockpit, 0.0);
            EXPECT_GT(p.verticalSpeedFpm, 500.0) << weight << " at " << alt;
            EXPECT_LT(p.verticalSpeedFpm, 6000.0) << weight << " at " << alt;
        }
    }
}

TEST_F(Performance, IdleDescentsComeDownNearAFiveHundredthsGradient) {
    for (double weight : {250.0, 350.0, 400.0}) {
        for (double alt : {3000.0, 10000.0, 15000.0, 20000.0, 25000.0}) {
            double g = IdleDescentGradient(weight, alt, &cockpit);
            EXPECT_LT(g, -0.045) << weight << " at " << alt;
            EXPECT_GT(g, -0.066) << weight << " at " << alt;
        }
    }
    // A mid weight at 240 kt below 10000 ft: 0.05 to within a tenth.
    EXPECT_NEAR(IdleDescentGradient(350.0, 8000.0, &cockpit), -0.05, 0.005);
}

TEST_F(Performance, CruiseFuelFlowsAreOfTheHoldingTablesOrderAndRiseWithWeight) {
    double previous = 0.0;
    for (double weight : {300.0, 350.0, 400.0}) {
        double flow = PerformanceStep(TasFromMach(0.8, 35000.0), 35000.0, weight, &data) * 1000.0;
        EXPECT_GT(flow, previous);
        previous = flow;
    }
    double heavy = PerformanceStep(TasFromMach(0.8, 33000.0), 33000.0, 400.0, &data) * 1000.0;
    EXPECT_GT(heavy, 13000.0);
    EXPECT_LT(heavy, 15000.0);
    // The flow is the thrust that balances the drag, to within the 0.1 N1 search step.
    PerformancePoint p = EvaluatePerformancePoint(35000.0, 0.8, 350000.0, 0.0, &data, &cockpit, 0.0);
    EXPECT_NEAR(PerformanceStep(p.tasKt, 35000.0, 350.0, &data) * 1000.0, p.dragLbf * 0.578, p.dragLbf * 0.578 * 0.02);
}

TEST_F(Performance, CruiseSearchWithTooLittleThrustGivesTheStartingThrustsFlow) {
    // 600,000 lb at 43000 ft: the starting N1 cannot hold it.
    double tas = TasFromMach(0.8, 43000.0);
    PerformancePoint p = EvaluatePerformancePoint(43000.0, 0.8, 600000.0, 0.0, &data, &cockpit, 0.0);
    double startN1 = AltitudeTable2000(43000.0, p.totalTempC, 0, 0, 0, 0);
    ASSERT_LT(ThrustAtN1(p, startN1, &data), p.dragLbf);
    // The search takes the Mach from the TAS, the point here from the Mach: the
    // two agree to the last few digits.
    double flow = ThrustAtN1(p, startN1, &data) * 0.578 / 1000.0;
    EXPECT_NEAR(PerformanceStep(tas, 43000.0, 600.0, &data), flow, flow * 1e-5);
    EXPECT_EQ(PerformanceStep(tas, 43000.0, 600.0, nullptr), 0.0);
}

// The search asks for the thrust at a few N1s of the walk only where the tables'
// rows prove the rest; with rows that prove nothing it walks. Either way it must
// give the plain walk's flow to the bit: with the tables as they are, with row
// keys out of order or not a number, with a thrust that falls with N1 on some
// rows, with an airflow table on other keys, and with weights that take the walk
// to either N1 limit.
TEST_F(Performance, CruiseSearchGivesThePlainWalksFlowBitForBit) {
    AircraftDataRecord variants[6] = {data, data, data, data, data, data};
    std::swap(variants[1].thrustByN1.cells[6][0], variants[1].thrustByN1.cells[9][0]);
    variants[2].airflowByN1.cells[7][0] = std::nan("");
    for (const int r : {9, 12}) {
        for (int c = 1; c < 8; ++c) variants[3].thrustByN1.cells[r][c] *= 0.7;
    }
    for (int r = 1; r < 16; ++r) variants[4].airflowByN1.cells[r][0] += 0.5;
    variants[5].airflowByN1.cells[0][3] = 0.45;
    int compared = 0;
    for (const AircraftDataRecord& record : variants) {
        for (double alt = 0.0; alt <= 45000.0; alt += 4100.0) {
            for (double tas = 150.0; tas <= 600.0; tas += 41.0) {
                for (double weight : {120.0, 250.0, 330.0, 420.0, 700.0}) {
                    const double search = PerformanceStep(tas, alt, weight, &record);
                    const double walk = PerformanceStepByWalk(tas, alt, weight, &record);
                    ASSERT_EQ(std::memcmp(&search, &walk, sizeof(double)), 0)
                        << &record - variants << ": " << tas << " kt at " << alt << " ft, " << weight;
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, 6 * 11 * 11 * 5);
}

TEST(Winds, WindAtAltitudeInterpolatesTheShorterWayRound) {
    RouteFixture f;
    RouteLeg& leg = f.Add("A", 0.0, 0.0);
    auto set = [&](int k, int alt, int speed, int dir) {
        leg.winds[k].altitudeFt = alt;
        leg.winds[k].speedKt = speed;
        leg.winds[k].directionDeg = dir;
    };
    set(0, 10000, 40, 270);
    set(1, 30000, 80, 290);
    struct Case {
        int32_t alt, dir, speed;
    };
    const Case cases[] = {{20000, 280, 60}, {30000, 290, 80}, {10000, 270, 40}, {5000, 270, 20}, {35000, 290, 80}};
    for (const Case& c : cases) {
        int32_t dir = -1, speed = -1;
        WindAtAltitude(&leg, c.alt, &dir, &speed);
        EXPECT_EQ(dir, c.dir) << c.alt;
        EXPECT_EQ(speed, c.speed) << c.alt;
    }
    int32_t dir = -1, speed = -1;
    set(0, 10000, 40, 350);
    set(1, 30000, 60, 10);
    WindAtAltitude(&leg, 20000, &dir, &speed);
    EXPECT_EQ(dir, 360);
    EXPECT_EQ(speed, 50);
    set(0, 10000, 40, 10);
    set(1, 30000, 60, 350);
    WindAtAltitude(&leg, 20000, &dir, &speed);
    EXPECT_EQ(dir, 0);
    EXPECT_EQ(speed, 50);
    WindAtAltitude(nullptr, 20000, &dir, &speed);
    EXPECT_EQ(dir, 0);
    EXPECT_EQ(speed, 0);
}

TEST(Winds, GroundSpeedAlongTheCourse) {
    EXPECT_EQ(WindGroundSpeed(90.0, 400.0, 90.0, 1.0), 400.0);   // 1 kt or less: no wind
    EXPECT_NEAR(WindGroundSpeed(90.0, 400.0, 90.0, 50.0), 350.0, 1e-9);
    EXPECT_NEAR(WindGroundSpeed(90.0, 400.0, 270.0, 50.0), 450.0, 1e-9);
    // A pure crosswind: the aircraft crabs, and its ground speed along the course
    // is sqrt(TAS^2 - W^2).
    EXPECT_NEAR(WindGroundSpeed(350.0, 400.0, 80.0, 50.0), std::sqrt(400.0 * 400.0 - 50.0 * 50.0), 0.05);
}

TEST(Winds, LegGroundSpeedIsTheTasWithoutALeg) {
    double delta = PressureRatio(20000), theta = StandardTemperatureK(20000) / 288.15;
    EXPECT_NEAR(LegGroundSpeed(300.0, 20000, nullptr), TasFromCasAtRatios(300.0, delta, theta), 1e-9);
    EXPECT_NEAR(LegGroundSpeed(0.8, 35000, nullptr), TasFromMach(0.8, 35000.0), 0.01);
    RouteFixture f;
    RouteLeg& leg = f.Add("A", 0.0, 0.0);
    leg.course = static_cast<float>(3.14159265359);   // south, into a 50 kt southerly
    leg.winds[0] = {20000, 50, 180, -2000, 0};
    EXPECT_NEAR(LegGroundSpeed(300.0, 20000, &leg), TasFromCasAtRatios(300.0, delta, theta) - 50.0, 1e-3);
}

// A climb the model cannot fly is not integrated: the call says so and its sums
// are 0.
TEST_F(Performance, ClimbsTheModelCannotFlyAreNotIntegrated) {
    const struct {
        const char* name;
        double weightKlb, fromFt, toFt;
    } cases[] = {
        {"less than fifty feet", 350.0, 10000.0, 10040.0},
        // Thrust below drag would make the time of a 500 ft step negative or infinite.
        {"above its ceiling", 450.0, 41000.0, 45000.0},
    };
    for (const auto& c : cases) {
        double d = 1, t = 1, f = 1;
        EXPECT_EQ(ClimbByAltitude(c.weightKlb, c.fromFt, c.toFt, &d, &t, &f, &cockpit, nullptr, nullptr), 0) << c.name;
        EXPECT_EQ(d, 0.0) << c.name;
        EXPECT_EQ(t, 0.0) << c.name;
        EXPECT_EQ(f, 0.0) << c.name;
    }
}

// One 500 ft step from 10000 ft (3446.6 ft/min, 345.4 kt true, 62747 lbf of thrust
// at 0.578 lb/h per lbf), of which the climb to 10100 ft keeps a fifth.
TEST_F(Performance, ClimbTakesBackTheOvershootOfItsLastStep) {
    double d = 0, t = 0, f = 0;
    ASSERT_EQ(ClimbByAltitude(350.0, 10000.0, 10100.0, &d, &t, &f, &cockpit, nullptr, nullptr), 1);
    EXPECT_NEAR(t * 60.0, 0.029013688, 1e-8);   // minutes: 500 / 3446.6 x 0.2
    EXPECT_NEAR(d, 0.167008455, 1e-8);          // nm
    EXPECT_NEAR(f, 0.017537576, 1e-8);          // 1000 lb
}

TEST_F(Performance, FullClimbToCruiseTakesAPlausibleTimeDistanceAndFuel) {
    double d = 0, t = 0, f = 0;
    ASSERT_EQ(ClimbByAltitude(380.0, 1500.0, 35000.0, &d, &t, &f, &cockpit, nullptr, nullptr), 1);
    EXPECT_GT(t * 60.0, 15.0);
    EXPECT_LT(t * 60.0, 35.0);
    EXPECT_GT(d, 100.0);
    EXPECT_LT(d, 220.0);
    EXPECT_GT(f, 6.0);
    EXPECT_LT(f, 14.0);
}

TEST_F(Performance, WithoutTheThrustModulesDataNothingIsIntegrated) {
    double d = 1, t = 1, f = 1, alt = 0;
    EXPECT_EQ(ClimbByAltitude(350.0, 1000.0, 20000.0, &d, &t, &f, nullptr, nullptr, nullptr), 0);
    cockpit.aircraftDataRecord = nullptr;
    EXPECT_EQ(ClimbByAltitude(350.0, 1000.0, 20000.0, &d, &t, &f, &cockpit, nullptr, nullptr), 0);
    EXPECT_EQ(DescentByAltitude(350.0, 20000.0, 1000.0, &d, &t, &f, &cockpit, &perf, nullptr), 0);
    EXPECT_EQ(ClimbByDistance(350.0, 10000.0, 50.0, &alt, &t, &f, &cockpit, nullptr, nullptr), 0);
    EXPECT_EQ(alt, 10000.0);
    EXPECT_EQ(DescentByDistance(350.0, 30000.0, 50.0, &alt, &t, &f, &cockpit, nullptr), 0);
    EXPECT_EQ(alt, 30000.0);
    EXPECT_EQ(IdleDescentGradient(350.0, 20000.0, &cockpit), 0.0);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(f, 0.0);
}

TEST_F(Performance, WithoutAWeightNothingIsIntegrated) {
    double d = 1, t = 1, f = 1, alt = 0;
    EXPECT_EQ(ClimbByAltitude(0.0, 1000.0, 20000.0, &d, &t, &f, &cockpit, nullptr, nullptr), 0);
    EXPECT_EQ(DescentByAltitude(0.0, 20000.0, 1000.0, &d, &t, &f, &cockpit, &perf, nullptr), 0);
    EXPECT_EQ(ClimbByDistance(0.0, 10000.0, 50.0, &alt, &t, &f, &cockpit, nullptr, nullptr), 0);
    EXPECT_EQ(f, 0.0);
}

TEST_F(Performance, DescentStartsWithFiftyFootStepsOnARampingRate) {
    double d = 0, t = 0, f = 0;
    perf.descentTransitionAltitude = 0;   // no speed limit to decelerate for
    ASSERT_EQ(DescentByAltitude(350.0, 11000.0, 10950.0, &d, &t, &f, &cockpit, &perf, nullptr), 1);
    PerformancePoint p = EvaluatePerformancePoint(11000.0, DescentSpeedSchedule(11000.0), 350000.0, kIdleN1, &data,
                                                  &cockpit, 0.0);
    EXPECT_NEAR(t * 60.0, 50.0 / (0.25 * -p.verticalSpeedFpm), 1e-12);   // the first step at 25 %
    // Further down, full-rate 200 ft steps.
    double d2 = 0, t2 = 0, f2 = 0;
    ASSERT_EQ(DescentByAltitude(350.0, 11000.0, 5000.0, &d2, &t2, &f2, &cockpit, &perf, nullptr), 1);
    EXPECT_GT(d2, 6000.0 / 0.065 / 6080.0);
    EXPECT_LT(d2, 6000.0 / 0.04 / 6080.0 + 5.0);
}

TEST_F(Performance, DescentToOrBelowItsStartIsDoneAtOnce) {
    double d = 1, t = 1, f = 1;
    EXPECT_EQ(DescentByAltitude(350.0, 5000.0, 5000.0, &d, &t, &f, &cockpit, &perf, nullptr), 1);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(t, 0.0);
}

TEST_F(Performance, DescentDeceleratesForItsSpeedLimit) {
    double dFree = 0, tFree = 0, f = 0;
    perf.descentTransitionAltitude = 0;
    ASSERT_EQ(DescentByAltitude(350.0, 20000.0, 5000.0, &dFree, &tFree, &f, &cockpit, &perf, nullptr), 1);
    perf.descentRestrictionAltitude = 12000;
    perf.descentRestrictionSpeed = 220;
    double d = 0, t = 0;
    ASSERT_EQ(DescentByAltitude(350.0, 20000.0, 5000.0, &d, &t, &f, &cockpit, &perf, nullptr), 1);
    // The slowdown at 500 ft/min takes longer than the idle descent it replaces.
    EXPECT_GT(t, tFree);
    EXPECT_TRUE(std::isfinite(d));
    EXPECT_GT(f, 0.0);
}

TEST_F(Performance, ShortDistancesAreNotIntegrated) {
    double alt = 0, t = 1, f = 1;
    EXPECT_EQ(ClimbByDistance(350.0, 10000.0, 0.1, &alt, &t, &f, &cockpit, nullptr, nullptr), 0);
    EXPECT_EQ(alt, 10000.0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(DescentByDistance(350.0, 30000.0, 1.0, &alt, &t, &f, &cockpit, nullptr), 0);
    EXPECT_EQ(alt, 30000.0);
    EXPECT_EQ(f, 0.0);
}

TEST_F(Performance, DistanceIntegratorsClimbAndDescendOverTheirDistance) {
    double alt = 0, t = 0, f = 0;
    ASSERT_EQ(ClimbByDistance(350.0, 12000.0, 30.0, &alt, &t, &f, &cockpit, nullptr, nullptr), 1);
    PerformancePoint p = EvaluatePerformancePoint(12000.0, 300.0, 350000.0, -1.0, &data, &cockpit, 0.0);
    EXPECT_NEAR(t, 30.0 / p.tasKt, 0.01);                      // about as long as 30 nm takes
    // The climb slows as it goes: less than the starting rate for the whole time.
    double atStartRate = p.verticalSpeedFpm * 30.0 / p.tasKt * 60.0;
    EXPECT_LT(alt - 12000.0, atStartRate);
    EXPECT_GT(alt - 12000.0, atStartRate * 0.5);
    EXPECT_GT(f, 0.0);
    ASSERT_EQ(DescentByDistance(350.0, 30000.0, 40.0, &alt, &t, &f, &cockpit, nullptr), 1);
    EXPECT_LT(alt, 30000.0 - 40.0 * 6080.0 * 0.04);
    EXPECT_GT(alt, 30000.0 - 40.0 * 6080.0 * 0.08);
    EXPECT_GE(f, t * 2.3 - 1e-9);   // at least the 2300 lb/h idle flow
}

TEST_F(Performance, ZeroGroundSpeedEndsTheDistanceIntegrators) {
    // No PerformanceRecord: the schedules give no speed, and the aircraft never
    // gets anywhere; the integrators give up rather than loop for ever.
    navState.performance = nullptr;
    double alt = 0, t = 1, f = 1;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ClimbByDistance(350.0, 10000.0, 50.0, &alt, &t, &f, &cockpit, nullptr, nullptr), 0);
    EXPECT_EQ(DescentByDistance(350.0, 30000.0, 50.0, &alt, &t, &f, &cockpit, nullptr), 0);
    EXPECT_EQ(alt, 30000.0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(Performance, ClimbWithARouteFliesTheFlapBandSlowerAndTheAccelerationAtHalfRate) {
    RouteFixture r;
    r.route.departureRunwayRecord.runwayLength = 10000;
    r.route.departureRunwayRecord.elevation = 400;
    perf.selectedV2 = 160;
    double dRoute = 0, tRoute = 0, f = 0, dClean = 0, tClean = 0;
    ASSERT_EQ(ClimbByAltitude(350.0, 400.0, 5000.0, &dRoute, &tRoute, &f, &cockpit, nullptr, &r.route), 1);
    ASSERT_EQ(ClimbByAltitude(350.0, 400.0, 5000.0, &dClean, &tClean, &f, &cockpit, nullptr, nullptr), 1);
    EXPECT_GT(tRoute, tClean);
}

}  // namespace
