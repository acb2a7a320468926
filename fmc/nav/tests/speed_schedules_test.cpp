#include "fmc/nav/speed_schedules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "aircraft_fixture.h"
#include "fmc/nav/atmosphere.h"
#include "fmc/nav/nav_tokens.h"
#include "route_fixture.h"

namespace {

using SpeedSchedules = AircraftTest;

RunwayRecord Runway(int32_t elevationFt) {
    RunwayRecord r{};
    r.runwayLength = 11000;
    r.elevation = elevationFt;
    return r;
}

TEST_F(SpeedSchedules, ClimbAcceleratesFromV2PlusFifteenToTheFirstLimit) {
    RunwayRecord runway = Runway(500);
    perf.selectedV2 = 145;
    perf.climbRestrictionAltitude = 8000;
    perf.climbRestrictionSpeed = 250;
    // E + A + 750 with a 250 kt restriction: 160 + 90 x 0.5.
    EXPECT_DOUBLE_EQ(ClimbSpeedSchedule(500 + 1000 + 750, &runway), 205.0);
    EXPECT_DOUBLE_EQ(ClimbSpeedSchedule(1200, &runway), 160.0);
    EXPECT_DOUBLE_EQ(ClimbSpeedSchedule(3000, &runway), 250.0);
    perf.selectedV2 = 0;   // no V2 entered: 170
    EXPECT_DOUBLE_EQ(ClimbSpeedSchedule(1200, &runway), 170.0);
    // Without a restriction the ramp ends at the transition speed, without
    // either at 230.
    perf.selectedV2 = 145;
    perf.climbRestrictionAltitude = perf.climbRestrictionSpeed = 0;
    EXPECT_DOUBLE_EQ(ClimbSpeedSchedule(500 + 1000 + 1500, &runway), 250.0);
    perf.climbTransitionAltitude = perf.climbTransitionSpeed = 0;
    EXPECT_DOUBLE_EQ(ClimbSpeedSchedule(500 + 1000 + 1500, &runway), 300.0);   // above all limits: the climb CAS
    runway.runwayLength = 0;   // no runway chosen: no acceleration segment
    perf.climbTransitionAltitude = 10000;
    perf.climbTransitionSpeed = 250;
    EXPECT_DOUBLE_EQ(ClimbSpeedSchedule(1200, &runway), 250.0);
}

TEST_F(SpeedSchedules, ClimbAboveItsLimitsTakesTheCasThenTheMach) {
    EXPECT_DOUBLE_EQ(ClimbSpeedSchedule(15000.0, nullptr), 300.0);
    // 300 KCAS reaches Mach 0.8 near 30500 ft; above it the Mach.
    EXPECT_DOUBLE_EQ(ClimbSpeedSchedule(35000.0, nullptr), 0.800000011920929);   // the stored float
    double crossover = 0.0;
    for (double h = 20000.0; h < 40000.0; h += 100.0) {
        if (ClimbSpeedSchedule(h, nullptr) < 1.0) {
            crossover = h;
            break;
        }
    }
    EXPECT_NEAR(MachFromCas(300.0, PressureRatio(crossover)), 0.8, 0.002);
}

TEST_F(SpeedSchedules, ClimbExcludesItsLimitAltitudeAndDescentIncludesIt) {
    perf.climbRestrictionAltitude = 6000;
    perf.climbRestrictionSpeed = 210;
    EXPECT_DOUBLE_EQ(ClimbSpeedSchedule(5999.0, nullptr), 210.0);
    EXPECT_DOUBLE_EQ(ClimbSpeedSchedule(6000.0, nullptr), 250.0);   // the transition below 10000 then
    perf.descentRestrictionAltitude = 6000;
    perf.descentRestrictionSpeed = 210;
    EXPECT_DOUBLE_EQ(DescentSpeedSchedule(6000.0), 210.0);
    EXPECT_DOUBLE_EQ(DescentSpeedSchedule(6001.0), 240.0);
    EXPECT_DOUBLE_EQ(DescentSpeedSchedule(10000.0), 240.0);
    EXPECT_DOUBLE_EQ(DescentSpeedSchedule(10001.0), 300.0);
    EXPECT_LT(DescentSpeedSchedule(37000.0), 1.0);
}

TEST_F(SpeedSchedules, ConstraintSpeedLimitsCapBothSchedules) {
    perf.climbConstraintSpeedFlag = 1;
    perf.climbConstraintSpeed = 230;
    EXPECT_DOUBLE_EQ(ClimbSpeedSchedule(15000.0, nullptr), 230.0);
    perf.descentConstraintSpeedFlag = 1;
    perf.descentConstraintSpeed = 260;
    EXPECT_DOUBLE_EQ(DescentSpeedSchedule(15000.0), 260.0);
    perf.descentConstraintSpeedFlag = 0;
    EXPECT_DOUBLE_EQ(DescentSpeedSchedule(15000.0), 300.0);
}

TEST_F(SpeedSchedules, WithoutAPerformanceRecordThereIsNoSpeed) {
    navState.performance = nullptr;
    EXPECT_EQ(ClimbSpeedSchedule(15000.0, nullptr), 0.0);
    EXPECT_EQ(DescentSpeedSchedule(15000.0), 0.0);
    EXPECT_EQ(StepClimbAltitude(350000.0f, 2000.0f), 0);
}

TEST_F(SpeedSchedules, StepClimbGoesToTheStepNearestTheOptimum) {
    perf.cruiseAltitude = 31000;
    perf.stepSize = 1;   // the ICAO 4000 ft step
    // Table A optimum 36500 ft lies between the 300 and 280 thousand lb rows.
    float weight = (300.0f - 20.0f * 3.0f / 14.0f) * 1000.0f;
    EXPECT_EQ(StepClimbAltitude(weight, 2000.0f), 35000);   // 39000 overshoots by more than half a step
    perf.stepSize = 2000;
    EXPECT_EQ(StepClimbAltitude(weight, 2000.0f), 37000);
    perf.stepSize = 0;
    EXPECT_EQ(StepClimbAltitude(weight, 2000.0f), 31000);
    perf.stepSize = -4000;   // not a step: no step climb rather than a loop
    EXPECT_EQ(StepClimbAltitude(weight, 2000.0f), 31000);
    perf.stepSize = 1;
    perf.cruiseAltitude = 39000;   // already above the optimum: stays
    EXPECT_EQ(StepClimbAltitude(weight, 2000.0f), 39000);
    // On the ground (token 0x3c) a short trip takes the short-trip table.
    fake_tokens::values[TOKEN_ON_GROUND] = 1.0;
    perf.cruiseAltitude = 10000;
    EXPECT_EQ(StepClimbAltitude(400000.0f, 100.0f), 14000);   // optimum 13200
}

// A route of legs 20 nm apart, each with a climb altitude constraint.
struct ConstraintRoute : RouteFixture {
    ConstraintRoute() {
        const int32_t altitudes[] = {8000, 60000, 61000};
        for (int i = 0; i < 3; ++i) {
            char ident[8];
            std::snprintf(ident, sizeof(ident), "WPT%d", i);
            RouteLeg& leg = Add(ident, 0.0, i * 0.333);
            leg.altitude = altitudes[i];
            leg.altitudeState = 0;
            leg.altitudeType = ALTITUDE_AT;
            leg.distance = 20.0f;
        }
    }
};

std::vector<int32_t> messages;
void RecordMessage(int32_t number) { messages.push_back(number); }

TEST_F(SpeedSchedules, ConstraintCheckFindsTheFirstReachableConstraint) {
    ConstraintRoute r;
    RouteLeg* found = UnableNextAltitudeCheck(&r[0], &r.route, 30.0f, 5000, 500.0, 0.0f, 0);
    EXPECT_EQ(found, &r[0]);
    EXPECT_EQ(perf.climbConstraintSpeedFlag, 0);
    EXPECT_EQ(perf.climbConstraintSpeed, 400);
    // An at-or-above constraint that is met is passed over.
    r[0].altitudeType = ALTITUDE_AT_OR_ABOVE;
    EXPECT_EQ(UnableNextAltitudeCheck(&r[0], &r.route, 30.0f, 5000, 500.0, 0.0f, 0), nullptr);
    // A climb-to-altitude leg counts as reached.
    r[1].pathType = kTerminationAltitude;
    EXPECT_EQ(UnableNextAltitudeCheck(&r[0], &r.route, 30.0f, 5000, 500.0, 0.0f, 0), &r[1]);
}

TEST_F(SpeedSchedules, ConstraintCheckRecordsTheSpeedLimitOfTheConstraints) {
    ConstraintRoute r;
    r[0].speedState = 0;
    r[0].speed = 230.7f;
    UnableNextAltitudeCheck(&r[0], &r.route, 30.0f, 5000, 500.0, 0.0f, 0);
    EXPECT_EQ(perf.climbConstraintSpeedFlag, 1);
    EXPECT_EQ(perf.climbConstraintSpeed, 230);
}

TEST_F(SpeedSchedules, UnableNextAltitudeIsRaisedOncePerWaypoint) {
    ConstraintRoute r;
    messages.clear();
    navState.showMessage = RecordMessage;
    // From leg 2 (60000 ft): neither it nor leg 3 can be reached.
    for (int cycle = 0; cycle < 5; ++cycle) {
        EXPECT_EQ(UnableNextAltitudeCheck(&r[1], &r.route, 30.0f, 5000, 500.0, 0.0f, 1), nullptr);
    }
    // Once, for the next waypoint the climb cannot make (WPT1), not in turns
    // with the one after it.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], kMessageUnableNextAltitude);
    EXPECT_STREQ(navState.unableAltitudeIdent, "WPT1");
    // When WPT1 is left behind, WPT2 is the next: told once.
    for (int cycle = 0; cycle < 3; ++cycle) UnableNextAltitudeCheck(&r[2], &r.route, 30.0f, 5000, 500.0, 0.0f, 1);
    EXPECT_EQ(messages.size(), 2u);
    messages.clear();
    UnableNextAltitudeCheck(&r[1], &r.route, 30.0f, 5000, 500.0, 0.0f, 0);   // messages off
    EXPECT_TRUE(messages.empty());
}

TEST_F(SpeedSchedules, ConstraintCheckStopsAtTheDistanceLimit) {
    ConstraintRoute r;
    EXPECT_EQ(UnableNextAltitudeCheck(&r[0], &r.route, 30.0f, 5000, 10.0, 0.0f, 0), nullptr);
    // ... unless the route goes on well beyond it.
    EXPECT_EQ(UnableNextAltitudeCheck(&r[0], &r.route, 30.0f, 5000, 10.0, 400.0f, 0), &r[0]);
}

TEST(CompareWithin3, ThreeDegreesEitherWayCountAsEqual) {
    float a = 10.0f, b = 12.9f, c = 13.5f;
    EXPECT_EQ(CompareWithin3(&a, &b), 0);
    EXPECT_EQ(CompareWithin3(&a, &c), -1);
    EXPECT_EQ(CompareWithin3(&c, &a), 1);
}

struct Airports {
    std::vector<float> latitudes, longitudes;
    std::vector<char> idents;
    void Add(const char* ident, float lat, float lon) {
        latitudes.push_back(lat);
        longitudes.push_back(lon);
        for (int i = 0; i < 5; ++i) idents.push_back(i < 4 ? ident[i] : '\0');
    }
};

class NearbyAirports : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&cockpit, 0, sizeof(cockpit));
        std::memset(&state, 0, sizeof(state));
        std::memset(&route1, 0, sizeof(route1));
        table = FmcDataTable{};
        table.fmcState = &state;
        table.route1 = &route1;
        state.fmcLatitude = 47.5;
        state.fmcLongitude = -122.3;
        state.routeState = ROUTE_STATE_RTE1_ACTIVE;
        std::strcpy(route1.destination, "KBFI");
        // Sorted by latitude, as the thrust module keeps them.
        const struct {
            const char* ident;
            float lat, lon;
        } list[] = {{"KPDX", 45.589f, -122.597f}, {"KOLM", 46.971f, -122.903f}, {"KSEA", 47.449f, -122.309f},
                    {"KBFI", 47.530f, -122.302f}, {"KRNT", 47.493f, -122.216f}, {"KPAE", 47.906f, -122.282f},
                    {"KBLI", 48.793f, -122.538f}, {"CYVR", 49.194f, -123.184f}, {"KGEG", 47.620f, -117.534f},
                    {"RJAA", 35.765f, 140.386f}};
        // Keep the array in latitude order.
        std::vector<int> order = {0, 1, 2, 4, 3, 8, 5, 6, 7};
        for (int k : order) airports.Add(list[k].ident, list[k].lat, list[k].lon);
        cockpit.airportLatitudes = airports.latitudes.data();
        cockpit.airportLongitudes = airports.longitudes.data();
        cockpit.airportIdents = airports.idents.data();
        cockpit.airportCount = static_cast<int32_t>(airports.latitudes.size());
    }
    CockpitStateRecord cockpit{};
    FmcStateRecord state{};
    FmcRoute route1{};
    FmcDataTable table{};
    Airports airports;
};

TEST_F(NearbyAirports, SixNearestSortedByDistanceWithoutTheDestination) {
    UpdateNearbyAirports(&cockpit, &table);
    // KBFI is the destination; KPDX, seventh, falls off the list.
    const char* expected[] = {"KSEA", "KRNT", "KPAE", "KOLM", "KBLI", "CYVR"};
    float previous = 0.0f;
    for (int i = 0; i < kNearestAirports; ++i) {
        EXPECT_STREQ(cockpit.nearestAirports[i].ident, expected[i]) << i;
        EXPECT_GE(cockpit.nearestAirports[i].distanceNm, previous);
        previous = cockpit.nearestAirports[i].distanceNm;
    }
    EXPECT_NEAR(cockpit.nearestAirports[0].distanceNm, 3.06f, 0.05f);
}

TEST_F(NearbyAirports, FarAirportsAndAnEmptyListLeaveEntriesEmpty) {
    state.fmcLatitude = 36.0;   // near none of them but within reach of the search
    state.fmcLongitude = 140.0;
    UpdateNearbyAirports(&cockpit, &table);
    for (const NearestAirport& entry : cockpit.nearestAirports) EXPECT_EQ(entry.distanceNm, 0.0f);
    cockpit.airportCount = 0;
    cockpit.nearestAirports[0].distanceNm = 12.0f;
    UpdateNearbyAirports(&cockpit, &table);
    EXPECT_EQ(cockpit.nearestAirports[0].distanceNm, 12.0f);   // nothing is done without airports
}

}  // namespace
