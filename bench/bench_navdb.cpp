// The FMC's navigation database with the world's data: what the crew waits for
// at start-up (loading the three files) and after typing a waypoint ident (every
// look-up the entry makes, up to the sorted candidate list).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fmc/route/entry_syntax.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_legs.h"

namespace {

const std::filesystem::path kWorld = BENCH_WORLD_NAVDATA;

std::string WorldFile(const char* name) { return (kWorld / name).string(); }

void LoadWorld() {
    LoadAirportsFile(WorldFile("wpNavAPT.txt").c_str());
    LoadNavaidsFile(WorldFile("wpNavAID.txt").c_str());
    LoadFixesFile(WorldFile("wpNavFIX.txt").c_str());
}

void BM_LoadWorldNavdata(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreeNavDatabase();
        state.ResumeTiming();
        LoadWorld();
        benchmark::DoNotOptimize(navDatabase.fixes);
    }
    state.counters["records"] = navDatabase.airportCount + navDatabase.navaidCount + navDatabase.fixCount;
}
BENCHMARK(BM_LoadWorldNavdata)->Unit(benchmark::kMillisecond);

// Idents as the crew types them: airports, navaids and fixes of the data, so
// that single matches and SELECT DESIRED WAYPOINT lists both occur.
std::vector<std::string> TypedIdents() {
    std::vector<std::string> idents;
    int i = 0;
    for (const AirportRecord* r = FirstAirportRecord(); r != nullptr; r = r->next, ++i) {
        if (i % 997 == 0) idents.emplace_back(r->ident, 4);
    }
    for (const NavaidRecord* r = FirstNavaidRecord(); r != nullptr; r = r->next, ++i) {
        if (i % 151 == 0) idents.emplace_back(r->ident, strnlen(r->ident, 5));
    }
    for (const FixRecord* r = FirstFixRecord(); r != nullptr; r = r->next, ++i) {
        if (i % 1999 == 0) idents.emplace_back(r->ident, strnlen(r->ident, 5));
    }
    for (std::string& ident : idents) {
        while (!ident.empty() && ident.back() == ' ') ident.pop_back();
    }
    return idents;
}

// Everything a waypoint ident typed on the LEGS page looks up: the entry forms
// in their order, the matches, and the one record or the sorted candidates.
void TypedIdentLookUps(const char* entry) {
    benchmark::DoNotOptimize(IsRunwayEntry(entry));
    if (!IsWaypointIdent(entry)) return;
    benchmark::DoNotOptimize(ParseLatLonEntry(entry));
    benchmark::DoNotOptimize(IsPlaceBearingDistance(entry));
    benchmark::DoNotOptimize(IsPlaceBearingPlaceBearing(entry));
    const int32_t matches = LookupIdent(entry, &EntryMatch);
    if (matches == 1) {
        double lat = 0.0;
        double lon = 0.0;
        benchmark::DoNotOptimize(FindSingleMatch(&EntryMatch, &lat, &lon));
    } else if (matches > 1) {
        FindIdentCandidates(&WorkRouteA, &EntryMatch);
        SortCandidatesByDistance(&WorkRouteA, static_cast<float>(47.45), static_cast<float>(-122.31));
        ClearRoute(&WorkRouteA);
    }
}

void BM_TypedWaypointIdent(benchmark::State& state) {
    if (navDatabase.fixCount == 0) LoadWorld();
    const std::vector<std::string> idents = TypedIdents();
    size_t i = 0;
    for (auto _ : state) {
        TypedIdentLookUps(idents[i].c_str());
        i = (i + 1) % idents.size();
    }
    state.counters["idents"] = static_cast<double>(idents.size());
}
BENCHMARK(BM_TypedWaypointIdent)->Unit(benchmark::kMicrosecond);

// A place-bearing/distance entry: its place is looked up as a known ident.
void BM_PlaceBearingDistanceEntry(benchmark::State& state) {
    if (navDatabase.fixCount == 0) LoadWorld();
    for (auto _ : state) benchmark::DoNotOptimize(IsPlaceBearingDistance("SEA090/25"));
}
BENCHMARK(BM_PlaceBearingDistanceEntry)->Unit(benchmark::kMicrosecond);

// A runway entry: the airport's runway, then its record by key.
void BM_RunwayEntry(benchmark::State& state) {
    if (navDatabase.fixCount == 0) LoadWorld();
    RunwayRecord record;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AirportHasRunway("KSEA", "16L"));
        FindRunwayRecord(&record, "KSEA", "16L");
        benchmark::DoNotOptimize(record.runwayLength);
    }
}
BENCHMARK(BM_RunwayEntry)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::filesystem::exists(kWorld / "wpNavFIX.txt")) {
        std::printf("bench_navdb: no world navigation data at %s: skipped\n", kWorld.string().c_str());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeNavDatabase();
    ResetRouteModel();
    return 0;
}
