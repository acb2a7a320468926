// What the FMS cycle's route geometry costs ten times a second: the procedure
// legs placed and the leg courses recomputed for RTE 1 (50 legs, active) and an
// inactive 198-leg RTE 2, beside the plain loop of the same great-circle courses
// computed afresh for both routes, twice, as the recomputation did every cycle.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "fmc/cycle/route_path_geometry.h"
#include "fmc/cycle/tests/cycle_bed.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/route/route_legs.h"

namespace {

using cycle_test::CycleBed;
using cycle_test::hub;

constexpr double kLegNm = 12.0;

void BuildRoute(FmcRoute* route, int legs, double courseDeg) {
    double lat = cycle_test::kLat, lon = cycle_test::kLon;
    for (int i = 0; i < legs; ++i) {
        PointFromCourseDistance(lat, lon, kLegNm, courseDeg + (i % 2 == 0 ? 10.0 : -10.0), &lat, &lon);
        char ident[8];
        std::snprintf(ident, sizeof(ident), "WP%03d", (i + 1) % 1000);  // routes hold 200 legs
        AppendLeg(route, lat, lon, 0.0f, ident);
    }
    route->startLatitude = cycle_test::kLat;
    route->startLongitude = cycle_test::kLon;
}

struct TwoRoutes {
    TwoRoutes() {
        CycleBed::Bind();
        hub.state.routeState = ROUTE_STATE_RTE1_ACTIVE;
        BuildRoute(&Rte1, 50, 180.0);
        BuildRoute(&Rte2, 198, 90.0);
    }
    ~TwoRoutes() { CycleBed::Release(); }
};

void BM_RouteGeometryOfBothRoutes(benchmark::State& state) {
    TwoRoutes routes;
    for (auto _ : state) {
        for (FmcRoute* route : {&Rte1, &Rte2}) {
            UpdateLegPredictionTexts(route, &hub.cockpit, &hub.performance, 8000.0f, 250.0f, &hub.state, &hub.afds,
                                     180.0f);
        }
        benchmark::DoNotOptimize(FirstLeg(&Rte2)->course);
    }
}
BENCHMARK(BM_RouteGeometryOfBothRoutes);

void BM_PlainCourseLoopOfBothRoutes(benchmark::State& state) {
    TwoRoutes routes;
    for (auto _ : state) {
        for (FmcRoute* route : {&Rte1, &Rte2}) {
            for (int pass = 0; pass < 2; ++pass) {
                for (RouteLeg* leg = FirstLeg(route); leg != nullptr && leg->next != nullptr; leg = leg->next) {
                    DistanceAndCourse(leg->latitude, leg->longitude, leg->next->latitude, leg->next->longitude,
                                      &leg->distance, &leg->course);
                }
            }
        }
        benchmark::DoNotOptimize(FirstLeg(&Rte2)->course);
    }
}
BENCHMARK(BM_PlainCourseLoopOfBothRoutes);

}  // namespace

BENCHMARK_MAIN();
