// What the FMC's navigation costs the simulator every second and every 100 ms,
// with the world's navigation data loaded and a 50-leg route active: one run of
// the navigation cycle (LNAV engaged on leg 1, steering with the intercept law),
// and the navigation side's share of one FMS cycle (position monitor, air data,
// radio and route upkeep).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "gaugekit/records/air_data_block.h"
#include "fmc/cycle/fms_upkeep.h"
#include "fmc/cycle/irs_position_monitor.h"
#include "fmc/cycle/navigation_cycle.h"
#include "fmc/cycle/tests/cycle_bed.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/nav_state.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"
#include "win32/host.h"

namespace {

const std::filesystem::path kWorld = BENCH_WORLD_NAVDATA;
constexpr int kRouteLegs = 50;
// The route zig-zags south from Seattle, 12 nm a leg, turning 30 degrees at each fix.
constexpr double kStartLat = 47.45;
constexpr double kStartLon = -122.31;
constexpr double kLegNm = 12.0;
constexpr double kTurnDeg = 30.0;

using cycle_test::CycleBed;
using cycle_test::hub;

// The simulator's variables of the run: heading 170 true (154 magnetic, 16 of
// variation), 8000 ft, a wind of 8 east and 12 south.
void SetRunTokens() {
    auto& tokens = cycle_test::tokens;
    tokens[cycle_test::TRUE_HEADING] = 170.0;
    tokens[cycle_test::MAGNETIC_HEADING] = 154.0;
    tokens[cycle_test::VARIATION] = 16.0;
    tokens[cycle_test::ALTITUDE] = 8000.0;
    tokens[cycle_test::WIND_EAST] = 8.0;
    tokens[cycle_test::WIND_NORTH] = -12.0;
}

void LoadWorld() {
    LoadAirportsFile((kWorld / "wpNavAPT.txt").string().c_str());
    LoadNavaidsFile((kWorld / "wpNavAID.txt").string().c_str());
    LoadFixesFile((kWorld / "wpNavFIX.txt").string().c_str());
}

void BuildRoute() {
    double lat = kStartLat, lon = kStartLon;
    for (int i = 0; i < kRouteLegs; ++i) {
        const double course = 180.0 + (i % 2 == 0 ? kTurnDeg / 2 : -kTurnDeg / 2);
        PointFromCourseDistance(lat, lon, kLegNm, course, &lat, &lon);
        char ident[8];
        std::snprintf(ident, sizeof(ident), "WP%02d", i + 1);
        AppendLeg(&Rte1, lat, lon, 0.0f, ident);
    }
    for (RouteLeg* leg = FirstLeg(&Rte1); leg != nullptr && leg->next != nullptr; leg = leg->next) {
        DistanceAndCourse(leg->latitude, leg->longitude, leg->next->latitude, leg->next->longitude, &leg->distance,
                          &leg->course);
    }
    FirstLeg(&Rte1)->isActiveStart = 1;
    Rte1.startLatitude = kStartLat;
    Rte1.startLongitude = kStartLon;
}

// The aircraft 1.5 nm off leg 1, 10 nm before its fix, LNAV engaged.
struct ActiveRoute {
    bool ready = false;

    ActiveRoute() {
        if (!std::filesystem::exists(kWorld / "wpNavFIX.txt")) return;
        CycleBed::Bind();
        SetRunTokens();
        LoadWorld();
        hub.airData.trueAirspeedKt = 290.0;
        hub.airData.calibratedAirspeedKt = 250.0;
        hub.fmcData.airportListHead = navDatabase.airports;
        hub.fmcData.navaidListHead = navDatabase.navaids;
        hub.fmcData.fixListHead = navDatabase.fixes;
        hub.state.routeState = ROUTE_STATE_RTE1_ACTIVE;
        hub.afds.rollModeActive = ROLL_LNAV;
        hub.afds.radioHeight = 7500.0;
        hub.afds.nav1TuningMode = NAV_TUNING_AUTO;
        hub.afds.nav2TuningMode = NAV_TUNING_AUTO;
        for (int unit = 0; unit < 3; ++unit) hub.overhead.iruState[unit] = IRU_STATE_NAV;
        BuildRoute();

        const RouteLeg* fix = FirstLeg(&Rte1);
        double lat = 0.0, lon = 0.0;
        PointFromCourseDistance(fix->latitude, fix->longitude, 10.0, 15.0, &lat, &lon);
        PointFromCourseDistance(lat, lon, 1.5, 105.0, &lat, &lon);
        hub.state.fmcLatitude = lat;
        hub.state.fmcLongitude = lon;
        for (int unit = 0; unit < 3; ++unit) {
            hub.overhead.iruLatitudeOutput[unit] = lat;
            hub.overhead.iruLongitudeOutput[unit] = lon;
        }
        ready = true;
    }
    ~ActiveRoute() {
        if (!ready) return;
        FreeNavDatabase();
        CycleBed::Release();
    }
};

void BM_NavigationCycle(benchmark::State& state) {
    ActiveRoute route;
    if (!route.ready) {
        state.SkipWithError("the world's navigation data is missing");
        return;
    }
    for (auto _ : state) {
        RunNavigationCycle();
        benchmark::DoNotOptimize(hub.cockpit.navGuidance.desiredTrack);
    }
    if (Rte1.legCount != kRouteLegs || hub.cockpit.navGuidance.lateralValid != 1) {
        state.SkipWithError("the cycle did not stay on leg 1");
    }
}
BENCHMARK(BM_NavigationCycle);

void BM_FmsCycleNavigationUpkeep(benchmark::State& state) {
    ActiveRoute route;
    if (!route.ready) {
        state.SkipWithError("the world's navigation data is missing");
        return;
    }
    for (auto _ : state) {
        int32_t lossWord = 0;
        IrsPositionMonitor(hub.state.fmcLatitude, hub.state.fmcLongitude, &hub.state, &lossWord, hub.scratchpad,
                           hub.savedEntry);
        ComputeWind();
        UpdateNavRadios();
        UpdateVorTuning();
        ReadTunedFrequencies();
        UpdateOriginDestPositions(hub.state.fmcLatitude, hub.state.fmcLongitude);
        CleanupOnPageLeave();
        UpdateModificationState();
        UpdateActiveRoute();
        benchmark::DoNotOptimize(Rte1.offsetStartLatitude);
    }
}
BENCHMARK(BM_FmsCycleNavigationUpkeep);

}  // namespace

BENCHMARK_MAIN();
