// The vertical half of the navigation cycle: VNAV availability and phases, the
// ECON speeds by cost index, the cruise hold, RESET MCP ALT before the top of
// descent, the descent path's deviation bands, and the prediction pass it
// schedules over a whole route.
#include <string>

#include "fmc/cycle/alternate_predictions.h"
#include "fmc/cycle/route_predictions.h"
#include "fmc/cycle/tests/cycle_test_bed.h"
#include "fmc/cycle/vertical_guidance.h"
#include "gaugekit/records/descent_path_table.h"
#include "fmc/nav/performance_model.h"
#include "fmc/nav/twin_aircraft_data.h"
#include "fmc/nav/weight_tables.h"

namespace cycle_test {
namespace {

class VerticalGuidanceTest : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        FillTwinAircraftData(&data);
        std::memset(&path, 0, sizeof(path));
        hub.cockpit.aircraftDataRecord = &data;
        hub.cockpit.navGuidance.descentPath = &path;
        PerformanceRecord& p = hub.performance;
        p.grossWeight = 350.0f;
        p.zeroFuelWeight = 250.0f;
        p.fuelWeight = 100.0;
        p.costIndex = 80;
        p.cruiseAltitude = 10000;
        p.stepSize = 0;
        p.accelerationHeight = 1000;
        p.transitionAltitude = 18000;
        p.climbSpeed = 300;
        p.climbMach = 0.8f;
        p.cruiseSpeed = 0.8f;
        p.descentSpeed = 300;
        p.descentMach = 0.8f;
        p.descentTransitionAltitude = 10000;
        p.descentTransitionSpeed = 240;
        p.climbConstraintAltitude = -9999;
        p.descentConstraintAltitude = -9999;
        std::memcpy(Rte1.destination, "KPDX", 4);
        BuildRoute(&Rte1, {{"LOW", kLat + 1.0, kLon}, {"END", kLat + 2.0, kLon}});
        ActivateRte1(kLat, kLon);
        // LOW, the active leg's fix, at 5000 ft.
        RouteLeg* low = Leg(&Rte1, 1);
        low->altitude = 5000;
        low->altitudeState = kConstraintSet;
        low->altitudeType = ALTITUDE_AT;
        // A straight path from 10000 ft down to 5000 ft over 30 nm.
        path.altitude[0] = 10000;
        path.altitude[1] = 5000;
        path.segmentDistance[0] = 30.0;
        path.cumulativeDistance[0] = 30.0;
        path.cumulativeDistance[1] = 30.0;
        path.gradient[0] = 5000.0 / (30.0 * 6080.0);
        path.speed[0] = path.speed[1] = 280.0;
    }
    static void At(double distanceToLowNm, double altitudeFt) {
        Airborne(kLat + 1.0 - distanceToLowNm / kNmPerDegreeLat, kLon, 0.0, 300.0);
        tokens[ALTITUDE] = altitudeFt;
        hub.airData.calibratedAirspeedKt = 280.0;
        // No prediction pass this run: it would build its own path over the fixture's.
        navCycle.previousRouteState = hub.state.routeState;
        navCycle.previousVnavPhase = hub.state.flightPhase;
        navCycle.runCounter = 1;
    }
    AircraftDataRecord data{};
    DescentPathTable path{};
};

TEST_F(VerticalGuidanceTest, WithoutTheEntriesThereIsNoVnav) {
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        SetUp();
        if (which == 0) hub.performance.grossWeight = 0.0f;
        if (which == 1) hub.performance.costIndex = 10000;
        if (which == 2) Rte1.destination[0] = '\0';
        hub.state.flightPhase = FLIGHT_PHASE_CRUISE;
        hub.cockpit.navGuidance.verticalState = 2;
        At(50.0, 6000.0);
        RunNavigationCycle();
        EXPECT_EQ(hub.cockpit.navGuidance.verticalState, 0);
        EXPECT_EQ(hub.state.flightPhase, 0);
    }
}

TEST_F(VerticalGuidanceTest, TheClimbBecomesTheCruiseTwentyFeetBelowIt) {
    At(50.0, 9985.0);
    RunNavigationCycle();
    EXPECT_EQ(hub.state.flightPhase, 2);
    EXPECT_EQ(hub.state.vnavPage, 2) << "the VNAV pages follow the phase";
    EXPECT_EQ(hub.cockpit.navGuidance.verticalState, 2);
}

TEST_F(VerticalGuidanceTest, AboveANewLowerCruiseAltitudeTheCruiseDescends) {
    hub.state.flightPhase = FLIGHT_PHASE_CRUISE;
    At(50.0, 10600.0);
    RunNavigationCycle();
    EXPECT_EQ(hub.cockpit.navGuidance.verticalState, 2);
    EXPECT_EQ(hub.cockpit.navGuidance.targetAltitude, 10000);
    EXPECT_EQ(hub.cockpit.navGuidance.targetVerticalSpeed, -1250);
}

// Climb CAS, cruise Mach and descent CAS of ECON at 350 000 lb and FL350.
TEST_F(VerticalGuidanceTest, EconSpeedsByCostIndex) {
    struct Case {
        int32_t costIndex, climbCas;
        float cruiseMach;
        int32_t descentCas;
    };
    const Case cases[] = {{0, 306, 0.776f, 250}, {80, 331, 0.801f, 300}, {9999, 350, 0.836f, 349}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.costIndex);
        PerformanceRecord& p = hub.performance;
        p.costIndex = c.costIndex;
        p.cruiseAltitude = 35000;
        p.climbEcon = p.cruiseEcon = p.descentEcon = 1;
        At(50.0, 6000.0);
        RunNavigationCycle();
        EXPECT_EQ(p.climbSpeed, c.climbCas);
        EXPECT_NEAR(p.cruiseSpeed, c.cruiseMach, 0.0005f);
        EXPECT_FLOAT_EQ(p.climbMach, p.cruiseSpeed);
        EXPECT_EQ(p.descentSpeed, c.descentCas);
        EXPECT_EQ(p.maxClimbAngle, 237) << "the weight speed: (350 - 330) / 90 x 32 + 230";
    }
}

TEST_F(VerticalGuidanceTest, ResetMcpAltitudeFifteenMilesBeforeTheTopOfDescent) {
    hub.state.flightPhase = FLIGHT_PHASE_CRUISE;
    hub.afds.pitchModeActive = PITCH_VNAV;
    hub.afds.altitudeWindow = 10000.0;
    At(44.0, 10000.0);   // the path needs 30 nm: 14 nm before its top
    RunNavigationCycle();
    EXPECT_STREQ(Scratchpad(), "RESET MCP ALT");
    EXPECT_EQ(hub.state.flightPhase, 2);
    ClearMessage();
    At(43.0, 10000.0);
    RunNavigationCycle();
    EXPECT_STREQ(Scratchpad(), "") << "once before each top of descent";
    At(29.0, 10000.0);
    RunNavigationCycle();
    EXPECT_EQ(hub.state.flightPhase, 3);
    EXPECT_EQ(hub.cockpit.navGuidance.targetAltitude, 5000);
}

// Both sides of each distance on the way in (the path needs 30 nm): the AFDS's
// request inside 17 nm of the top, the message inside 15 nm, not at 15 nm itself.
TEST_F(VerticalGuidanceTest, ResetMcpAltitudeComesInside15NmAndTheRequestInside17Nm) {
    hub.state.flightPhase = FLIGHT_PHASE_CRUISE;
    hub.afds.pitchModeActive = PITCH_VNAV;
    hub.afds.altitudeWindow = 10000.0;
    struct Row {
        double distanceNm;
        int32_t request;
        const char* message;
    } rows[] = {
        {47.1, 0, ""},
        {46.9, 1, ""},
        {45.0, 1, ""},
        {44.9, 1, "RESET MCP ALT"},
    };
    for (const Row& row : rows) {
        At(row.distanceNm, 10000.0);
        RunNavigationCycle();
        EXPECT_EQ(hub.afds.resetAltitudeRequest, row.request) << row.distanceNm;
        EXPECT_STREQ(Scratchpad(), row.message) << row.distanceNm;
    }
}

TEST_F(VerticalGuidanceTest, TheDescentFollowsThePathWithinItsBands) {
    struct Case {
        double aboveFt;
        int32_t state;
        bool pathSpeed;
        int32_t verticalSpeed;
    };
    // 15 nm before LOW the path stands at 7500 ft.
    const Case cases[] = {{300.0, 2, true, -600}, {800.0, 1, false, 0}, {-800.0, 2, false, -1250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aboveFt);
        hub.state.flightPhase = FLIGHT_PHASE_DESCENT;
        At(15.0, 7500.0 + c.aboveFt);
        RunNavigationCycle();
        const NavGuidanceBlock& g = hub.cockpit.navGuidance;
        EXPECT_EQ(g.pathDeviation, static_cast<int32_t>(c.aboveFt));
        EXPECT_EQ(g.verticalState, c.state);
        const int32_t pathVs = static_cast<int32_t>(300.0 * path.gradient[0] * -6080.0 / 60.0);
        EXPECT_EQ(g.targetVerticalSpeed, c.pathSpeed ? pathVs + c.verticalSpeed : c.verticalSpeed);
        EXPECT_EQ(g.targetAltitude, 5000);
    }
}

// LOW at or above 9000 ft, END 60 nm beyond it at 5000 ft, and the path from
// 10000 ft down to END over 80 nm: the at-or-above constraint lies above the path
// (9375 ft 10 nm before it), which runs to END alone.
class AtOrAboveTest : public VerticalGuidanceTest {
protected:
    void SetUp() override {
        VerticalGuidanceTest::SetUp();
        RouteLeg* low = Leg(&Rte1, 1);
        low->altitude = 9000;
        low->altitudeType = ALTITUDE_AT_OR_ABOVE;
        RouteLeg* end = Leg(&Rte1, 2);
        end->altitude = 5000;
        end->altitudeState = kConstraintSet;
        end->altitudeType = ALTITUDE_AT;
        path.segmentDistance[0] = 80.0;
        path.cumulativeDistance[0] = path.cumulativeDistance[1] = 80.0;
        path.gradient[0] = 5000.0 / (80.0 * 6080.0);
    }
};

TEST_F(AtOrAboveTest, TheTopOfDescentAndThePathPassOverAnAtOrAboveConstraint) {
    hub.state.flightPhase = FLIGHT_PHASE_DESCENT;
    At(10.0, 9375.0);
    RunNavigationCycle();
    const NavGuidanceBlock& g = hub.cockpit.navGuidance;
    EXPECT_EQ(g.targetAltitude, 5000);
    EXPECT_EQ(g.pathDeviation, 0);
    EXPECT_EQ(g.verticalState, 2);

    hub.state.flightPhase = FLIGHT_PHASE_CRUISE;
    At(50.0, 10000.0);   // 110 nm from END: before the top of descent
    RunNavigationCycle();
    EXPECT_EQ(hub.state.flightPhase, 2);
    At(15.0, 10000.0);
    RunNavigationCycle();
    EXPECT_EQ(hub.state.flightPhase, 3);
    EXPECT_EQ(g.targetAltitude, 5000);
}

// The path's own speed is 280 kt; a speed constraint on the way to END holds the
// target to it on the leg to its fix, and before that leg to its speed plus
// 5.5 kt for every nm to the leg's start.
TEST_F(AtOrAboveTest, ASpeedConstraintBeforeThePathsEndHoldsTheTargetSpeedDown) {
    struct Case {
        int leg;
        double distanceToLowNm;
        int32_t speed;
    } cases[] = {{1, 10.0, 250}, {2, 10.0, 280}, {2, 2.0, 261}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leg * 100 + static_cast<int>(c.distanceToLowNm));
        for (int n = 1; n <= 2; ++n) Leg(&Rte1, n)->speedState = kNoConstraint;
        RouteLeg* limited = Leg(&Rte1, c.leg);
        limited->speed = 250.0f;
        limited->speedState = kConstraintSet;
        hub.state.flightPhase = FLIGHT_PHASE_DESCENT;
        At(c.distanceToLowNm, 10000.0 - 5000.0 * (80.0 - 60.0 - c.distanceToLowNm) / 80.0);
        RunNavigationCycle();
        EXPECT_EQ(hub.cockpit.navGuidance.targetSpeed, c.speed);
    }
}

TEST_F(VerticalGuidanceTest, TheApproachSpeedFloorFollowsTheFlaps) {
    hub.state.flightPhase = FLIGHT_PHASE_DESCENT;
    path.speed[0] = path.speed[1] = 150.0;
    At(15.0, 7500.0);
    int32_t speeds[6] = {};
    LookupApproachSpeeds(speeds, 30, 350000);
    const std::pair<double, int32_t> cases[] = {{0.0, 60}, {1648.0, 40}, {3958.0, 20}, {5000.0, 0}};
    for (const auto& [flaps, margin] : cases) {
        tokens[0x149] = flaps;
        RunNavigationCycle();
        EXPECT_EQ(hub.cockpit.navGuidance.targetSpeed, margin != 0 ? speeds[5] + margin : 150) << flaps;
    }
}

// A whole route from the ground: the climb to FL350, the cruise, the descent to
// the constraint at the fix before the destination.
TEST_F(VerticalGuidanceTest, ThePredictionPassGivesEveryLegItsTimeFuelAndAltitude) {
    ClearRoute(&Rte1);
    std::memcpy(Rte1.destination, "KPDX", 4);
    Rte1.destinationLatitude = kLat + 5.0;
    Rte1.destinationLongitude = kLon;
    BuildRoute(&Rte1, {{"A", kLat + 0.3, kLon},
                       {"B", kLat + 1.0, kLon},
                       {"C", kLat + 2.0, kLon},
                       {"D", kLat + 3.0, kLon},
                       {"E", kLat + 4.0, kLon},
                       {"F", kLat + 4.7, kLon}});
    RouteLeg* f = Leg(&Rte1, 6);
    f->altitude = 6000;
    f->altitudeState = kConstraintSet;
    ActivateRte1(kLat, kLon);
    PerformanceRecord& p = hub.performance;
    p.cruiseAltitude = 35000;
    p.cruiseEcon = 1;
    hub.state.flightPhase = FLIGHT_PHASE_CLIMB;
    hub.state.timeHours = 12.0;
    At(0.0, 0.0);
    Airborne(kLat, kLon, 0.0, 250.0);
    tokens[ALTITUDE] = 1000.0;
    navCycle.presentLatitude = kLat;
    navCycle.presentLongitude = kLon;
    navCycle.presentAltitudeFt = 1000.0f;
    PredictRouteProfile(&Rte1, 1);
    EXPECT_GT(p.topOfClimbDistance, 50.0f);
    EXPECT_LT(p.topOfClimbDistance, 200.0f);
    EXPECT_GT(p.topOfDescentDistance, p.topOfClimbDistance);
    EXPECT_STREQ(p.descentConstraintIdent, "F");
    EXPECT_EQ(p.descentConstraintAltitude, 6000);
    EXPECT_GT(p.destinationEta, p.topOfDescentEta);
    EXPECT_LT(p.destinationFuel, p.topOfDescentFuel);
    EXPECT_NEAR(p.destinationDistance, 300.0f, 5.0f);
    double lastTime = 12.0, lastFuel = 100.0;
    for (int i = 1; i <= 6; ++i) {
        const RouteLeg* leg = Leg(&Rte1, i);
        SCOPED_TRACE(leg->ident);
        EXPECT_GT(leg->predictedEta, lastTime);
        EXPECT_LT(leg->predictedFuel, lastFuel);
        lastTime = leg->predictedEta;
        lastFuel = leg->predictedFuel;
    }
    EXPECT_EQ(Leg(&Rte1, 3)->altitude, 35000) << "a cruise fix";
    EXPECT_EQ(Leg(&Rte1, 6)->altitude, 6000) << "the constraint stays";
}

// The climb passes the fixes short of the one climb distance from the aircraft
// to the cruise altitude; the first fix at or beyond it is a cruise fix, also
// where the climb from the fix before, a 500 ft step at a time, still ends
// beyond it (from 5700 ft: the ninth fix, 108 nm away, 1.2 nm beyond the climb
// distance).
TEST_F(VerticalGuidanceTest, TheClimbPassesOnlyTheFixesShortOfTheClimbDistance) {
    ClearRoute(&Rte1);
    std::memcpy(Rte1.destination, "KPDX", 4);
    constexpr int kLegs = 40;
    for (int i = 1; i <= kLegs; ++i) {
        const std::string ident = "W" + std::to_string(i);
        AppendLeg(&Rte1, kLat + i * 12.0 / kNmPerDegreeLat, kLon, 0.0f, ident.c_str());
    }
    for (RouteLeg* leg = FirstLeg(&Rte1); leg->next != nullptr; leg = leg->next) {
        DistanceAndCourse(leg->latitude, leg->longitude, leg->next->latitude, leg->next->longitude, &leg->distance,
                          &leg->course);
    }
    Rte1.destinationLatitude = kLat + (kLegs + 1) * 12.0 / kNmPerDegreeLat;
    Rte1.destinationLongitude = kLon;
    ActivateRte1(kLat, kLon);
    PerformanceRecord& p = hub.performance;
    p.grossWeight = 380.0f;
    p.fuelWeight = 130.0;
    p.cruiseAltitude = 35000;
    p.climbTransitionAltitude = 10000;
    p.climbTransitionSpeed = 250;
    p.climbSpeed = 310;
    hub.state.flightPhase = FLIGHT_PHASE_CLIMB;
    hub.state.timeHours = 12.0;
    navCycle.presentLatitude = kLat;
    navCycle.presentLongitude = kLon;
    for (const float presentFt : {5000.0f, 5700.0f}) {
        SCOPED_TRACE(presentFt);
        navCycle.presentAltitudeFt = presentFt;
        PredictRouteProfile(&Rte1, 1);
        double climbNm = 0.0, hours = 0.0, fuel = 0.0;
        ClimbByAltitude(p.grossWeight, presentFt, p.cruiseAltitude, &climbNm, &hours, &fuel, &hub.cockpit, Leg(&Rte1, 1),
                        &Rte1);
        double toFixNm = DistanceNm(kLat, kLon, Leg(&Rte1, 1)->latitude, Leg(&Rte1, 1)->longitude);
        int i = 1;
        for (; toFixNm < climbNm; toFixNm += Leg(&Rte1, i++)->distance) {
            EXPECT_LT(Leg(&Rte1, i)->altitude, p.cruiseAltitude) << "a climb fix, " << i;
        }
        EXPECT_EQ(Leg(&Rte1, i)->altitude, p.cruiseAltitude) << "the first cruise fix, " << i;
        EXPECT_GT(p.topOfClimbDistance, toFixNm - Leg(&Rte1, i - 1)->distance);
    }
}

TEST_F(VerticalGuidanceTest, BeforeTakeoffThePassOnlyClearsTheUnsetConstraints) {
    hub.state.flightPhase = FLIGHT_PHASE_NONE;
    hub.performance.topOfClimbDistance = 99.0f;
    PredictRouteProfile(&Rte1, 1);
    EXPECT_EQ(hub.performance.topOfClimbDistance, 0.0f);
    EXPECT_EQ(hub.performance.descentConstraintAltitude, -9999);
}

}  // namespace
}  // namespace cycle_test

namespace cycle_test {
namespace {

// A climb constraint the predicted climb cannot reach raises UNABLE NEXT ALT.
TEST_F(VerticalGuidanceTest, AnUnreachableClimbConstraintSaysUnableNextAlt) {
    RouteLeg* low = Leg(&Rte1, 1);
    low->altitude = 30000;
    low->altitudeType = ALTITUDE_AT_OR_ABOVE;
    hub.performance.cruiseAltitude = 35000;
    hub.state.flightPhase = FLIGHT_PHASE_CLIMB;
    At(20.0, 3000.0);
    navCycle.runCounter = 0;   // this run makes a pass
    RunNavigationCycle();
    EXPECT_STREQ(Scratchpad(), "UNABLE NEXT ALT");
}

}  // namespace
}  // namespace cycle_test


namespace cycle_test {
namespace {

// The alternates the crew did not enter follow the nearest airports, skipping
// the inhibited ones; the guidance's Mach target becomes every alternate's speed.
TEST_F(VerticalGuidanceTest, AlternatesFollowTheNearestAirportsButTheCrewsChoice) {
    static AlternateBlock block;
    std::memset(&block, 0, sizeof(block));
    const char* idents[] = {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE", "FFFF"};
    for (int i = 0; i < kNearestAirports; ++i) {
        std::memcpy(hub.cockpit.nearestAirports[i].ident, idents[i], 4);
        hub.cockpit.nearestAirports[i].latitudeDeg = static_cast<float>(kLat + i * 0.1);
        hub.cockpit.nearestAirports[i].longitudeDeg = static_cast<float>(kLon);
    }
    std::memcpy(block.inhibit1, "BBBB", 4);
    std::memcpy(block.alternates[2].ident, "ZZZZ", 4);
    block.alternates[2].crewEntered = 1;
    block.alternates[2].eta = -1.0f;
    hub.cockpit.navGuidance.targetSpeed = 820;
    hub.cockpit.navGuidance.targetAltitude = 20000;
    ComputePredictions(&hub.fmcData, &hub.cockpit, &block, &Rte1);
    // No airport is in the database here: no arrival is predicted (-1.0 for all),
    // so the stable sort keeps the order.
    const char* expected[] = {"AAAA", "CCCC", "ZZZZ", "EEEE"};
    for (int i = 0; i < kAlternateCount; ++i) {
        EXPECT_STREQ(block.alternates[i].ident, expected[i]) << i;
        EXPECT_FLOAT_EQ(block.alternates[i].speed, 0.82f);
        EXPECT_FLOAT_EQ(block.alternates[i].cruiseAltitude, 20000.0f);
        EXPECT_FLOAT_EQ(block.alternates[i].eta, -1.0f);
    }
    // A diversion pending or executed leaves the block as it is.
    block.state = 2;
    hub.cockpit.navGuidance.targetSpeed = 310;
    ComputePredictions(&hub.fmcData, &hub.cockpit, &block, &Rte1);
    EXPECT_FLOAT_EQ(block.alternates[0].speed, 0.82f);
}

}  // namespace
}  // namespace cycle_test
