// What the navigation cycle pays every second: the standard magnetic variation
// call, and one climb-and-descent integration of the twin (a climb to cruise and
// an idle descent back, as the prediction pass runs them).
#include <benchmark/benchmark.h>

#include <cstring>

#include "fmc/nav/magnetic_model.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/performance_model.h"
#include "fmc/nav/twin_aircraft_data.h"
#include "gaugekit/panel_calls.h"

// The module's import table, as every gauge module defines it; no panel function
// is called here.
IMPORTSTABLE ImportTable = {{PANELS_ENTRY_ID, nullptr}, {0x00000000, nullptr}};

static void BM_StandardVariationCall(benchmark::State& state) {
    InitNavState();
    double lat = 47.45, lon = -122.31;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StandardMagneticVariationDeg(lat, lon));
        lon += 1e-3;   // a new position each time, as the aircraft moves
    }
}
BENCHMARK(BM_StandardVariationCall);

struct TwinAircraft {
    AircraftDataRecord data{};
    CockpitStateRecord cockpit{};
    PerformanceRecord perf{};
    TwinAircraft() {
        FillTwinAircraftData(&data);
        std::memset(&cockpit, 0, sizeof(cockpit));
        cockpit.aircraftDataRecord = &data;
        std::memset(&perf, 0, sizeof(perf));
        perf.climbTransitionAltitude = 10000;
        perf.climbTransitionSpeed = 250;
        perf.climbSpeed = 300;
        perf.climbMach = 0.8f;
        perf.descentSpeed = 300;
        perf.descentMach = 0.8f;
        perf.descentTransitionAltitude = 10000;
        perf.descentTransitionSpeed = 240;
        InitNavState();
        navState.performance = &perf;
        navState.cockpit = &cockpit;
    }
};

static void BM_ClimbAndDescentIntegration(benchmark::State& state) {
    static TwinAircraft twin;
    for (auto _ : state) {
        double d = 0, t = 0, f = 0;
        ClimbByAltitude(350.0, 1500.0, 35000.0, &d, &t, &f, &twin.cockpit, nullptr, nullptr);
        benchmark::DoNotOptimize(d);
        DescentByAltitude(340.0, 35000.0, 1500.0, &d, &t, &f, &twin.cockpit, &twin.perf, nullptr);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_ClimbAndDescentIntegration)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
