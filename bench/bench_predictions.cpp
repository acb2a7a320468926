// What one prediction pass of the navigation cycle costs: the climb to FL350, the
// cruise with ECON averaging, the descent path built and walked, on a route of 50
// and of 200 legs (12 nm apart, a descent constraint at the fifth fix from the end);
// the pass as a flight meets it (new numbers every pass); and beside them the
// plain loop of the same great-circle sums over the 200 legs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "fmc/cycle/navigation_cycle.h"
#include "fmc/cycle/route_predictions.h"
#include "gaugekit/records/descent_path_table.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/twin_aircraft_data.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/tests/fake_panel.h"

namespace {

constexpr double kStartLat = 47.45;
constexpr double kStartLon = -122.31;
constexpr double kLegNm = 12.0;

struct Records {
    CockpitStateRecord cockpit;
    FmcDataTable table;
    FmcStateRecord state;
    PerformanceRecord performance;
    AircraftDataRecord data;
    DescentPathTable path;
};
Records hub;

void BuildRoute(int legs) {
    ClearRoute(&Rte1);
    double lat = kStartLat, lon = kStartLon;
    for (int i = 0; i < legs; ++i) {
        PointFromCourseDistance(lat, lon, kLegNm, i % 2 == 0 ? 170.0 : 190.0, &lat, &lon);
        char ident[16];
        std::snprintf(ident, sizeof(ident), "WP%03d", (i + 1) % 1000);
        AppendLeg(&Rte1, lat, lon, 0.0f, ident);
    }
    for (RouteLeg* leg = FirstLeg(&Rte1); leg != nullptr && leg->next != nullptr; leg = leg->next) {
        DistanceAndCourse(leg->latitude, leg->longitude, leg->next->latitude, leg->next->longitude, &leg->distance,
                          &leg->course);
    }
    RouteLeg* constraint = FindLeg(Rte1.legs, static_cast<int16_t>(legs - 4));
    constraint->altitude = 8000;
    constraint->altitudeState = kConstraintSet;
    std::memcpy(Rte1.destination, "KPDX", 4);
    PointFromCourseDistance(lat, lon, kLegNm, 180.0, &Rte1.destinationLatitude, &Rte1.destinationLongitude);
    Rte1.startLatitude = kStartLat;
    Rte1.startLongitude = kStartLon;
}

void SetUp(int legs) {
    ResetRouteModel();
    InitNavState();
    InitNavigationCycle();
    std::memset(&hub, 0, sizeof(hub));
    fake_panel::Install();   // in the air: every simulator variable the pass reads is 0
    FillTwinAircraftData(&hub.data);
    hub.cockpit.aircraftDataRecord = &hub.data;
    hub.cockpit.navGuidance.descentPath = &hub.path;
    cockpitStateRecord = &hub.cockpit;
    fmcDataTable = &hub.table;
    hub.table.route1 = &Rte1;
    hub.table.fmcState = &hub.state;
    hub.table.performance = &hub.performance;
    PerformanceRecord& p = hub.performance;
    p.grossWeight = 380.0f;
    p.zeroFuelWeight = 250.0f;
    p.fuelWeight = 130.0;
    p.costIndex = 80;
    p.cruiseAltitude = 35000;
    p.cruiseEcon = 1;
    p.stepSize = 1;
    p.accelerationHeight = 1000;
    p.climbTransitionAltitude = 10000;
    p.climbTransitionSpeed = 250;
    p.climbSpeed = 310;
    p.climbMach = 0.8f;
    p.descentSpeed = 300;
    p.descentMach = 0.8f;
    p.descentTransitionAltitude = 10000;
    p.descentTransitionSpeed = 240;
    hub.state.flightPhase = FLIGHT_PHASE_CLIMB;
    hub.state.routeState = ROUTE_STATE_RTE1_ACTIVE;
    hub.state.timeHours = 12.0;
    navCycle.presentLatitude = kStartLat;
    navCycle.presentLongitude = kStartLon;
    navCycle.presentAltitudeFt = 1500.0f;
    BuildRoute(legs);
}

void BM_PredictionPass(benchmark::State& state) {
    SetUp(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PredictRouteProfile(&Rte1, 1);
        benchmark::DoNotOptimize(hub.performance.destinationEta);
    }
    if (!(hub.performance.topOfDescentDistance > hub.performance.topOfClimbDistance)) {
        state.SkipWithError("no climb, cruise and descent were predicted");
    }
    ResetRouteModel();
}
BENCHMARK(BM_PredictionPass)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The pass as a flight meets it: between passes the aircraft climbs 300 ft, flies
// on along leg 1 and burns fuel (ten seconds of a climb), so no pass sees the
// numbers of the one before; the 200-leg route. The same in the cruise and the
// descent phases (the climb's pass is the longest).
void PassesInFlight(benchmark::State& state, int32_t phase) {
    SetUp(static_cast<int>(state.range(0)));
    hub.state.flightPhase = phase;
    const RouteLeg* first = FirstLeg(&Rte1);
    for (auto _ : state) {
        state.PauseTiming();
        navCycle.presentAltitudeFt += 300.0f;
        if (navCycle.presentAltitudeFt > 30000.0f) navCycle.presentAltitudeFt = 1500.0f;
        PointFromCourseDistance(navCycle.presentLatitude, navCycle.presentLongitude, 0.8, 170.0,
                                &navCycle.presentLatitude, &navCycle.presentLongitude);
        if (GreatCircleDistance(navCycle.presentLatitude, navCycle.presentLongitude, first->latitude,
                                first->longitude) < 1.0) {
            navCycle.presentLatitude = kStartLat;
            navCycle.presentLongitude = kStartLon;
        }
        hub.performance.fuelWeight -= 0.04;
        if (hub.performance.fuelWeight < 100.0) hub.performance.fuelWeight = 130.0;
        hub.state.timeHours += 10.0 / 3600.0;
        state.ResumeTiming();
        PredictRouteProfile(&Rte1, 1);
        benchmark::DoNotOptimize(hub.performance.destinationEta);
    }
    ResetRouteModel();
}

void BM_PredictionPassInFlight(benchmark::State& state) { PassesInFlight(state, FLIGHT_PHASE_CLIMB); }
BENCHMARK(BM_PredictionPassInFlight)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PredictionPassInFlightCruise(benchmark::State& state) { PassesInFlight(state, FLIGHT_PHASE_CRUISE); }
BENCHMARK(BM_PredictionPassInFlightCruise)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PredictionPassInFlightDescent(benchmark::State& state) { PassesInFlight(state, FLIGHT_PHASE_DESCENT); }
BENCHMARK(BM_PredictionPassInFlightDescent)->Arg(200)->Unit(benchmark::kMicrosecond);

// The reference: the same great-circle sums over the route in a plain loop (the
// distance of every leg, a time and a fuel from a fixed speed and flow).
void BM_PlainGreatCircleLoop(benchmark::State& state) {
    SetUp(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double lat = kStartLat, lon = kStartLon, time = 12.0, fuel = 130.0;
        for (const RouteLeg* leg = FirstLeg(&Rte1); leg != nullptr; leg = leg->next) {
            const double d = GreatCircleDistance(lat, lon, leg->latitude, leg->longitude);
            time += d / 480.0;
            fuel -= d / 480.0 * 14.0;
            lat = leg->latitude;
            lon = leg->longitude;
        }
        benchmark::DoNotOptimize(time);
        benchmark::DoNotOptimize(fuel);
    }
    ResetRouteModel();
}
BENCHMARK(BM_PlainGreatCircleLoop)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
