// One waypoint ident typed on the LEGS page with the world's navigation data
// loaded: from the line-select key to the redrawn page (the LEGS page with the
// waypoint in, or SELECT DESIRED WAYPOINT with its candidates built and sorted
// when the ident names several records).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fmc/frame/cdu_keys.h"
#include "fmc/records/fmc_data.h"
#include "fmc/pages/page_frame.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/tests/fake_panel.h"
#include "win32/host.h"

namespace {

const std::filesystem::path kWorld = BENCH_WORLD_NAVDATA;

std::string WorldFile(const char* name) { return (kWorld / name).string(); }

SystemHubTable table;
CduScreenBuffer screen;
FmcAliveWord alive;
// The route of the LEGS page as it stands before each typed ident.
FmcRoute routeBefore;

void SetUpFmc() {
    win32host::Reset();
    // The LEGS keys read the aircraft's heading and altitude for a hold.
    fake_panel::Install();
    InitFmcData();
    ResetRouteModel();
    table.entries[HUB_ENTRY_CDU_SCREEN_BUFFER] = &screen;
    table.entries[HUB_ENTRY_FMC_ALIVE_WORD] = &alive;
    KeepHubEntries(&table, ~0u);
    LoadAirportsFile(WorldFile("wpNavAPT.txt").c_str());
    LoadNavaidsFile(WorldFile("wpNavAID.txt").c_str());
    LoadFixesFile(WorldFile("wpNavFIX.txt").c_str());
    fmcData.fmcStateRecord.legsPageRoute = 1;
    fmcData.fmcStateRecord.legsPageNumber = 1;
    fmcData.fmcStateRecord.selectPageNumber = 1;
    fmcData.fmcStateRecord.onGround = 1;
    fmcData.performanceRecord.transitionAltitude = 18000;
    ClearRoute(&routeBefore);
    for (int i = 0; i < 12; ++i) {
        const std::string ident = "WPT" + std::to_string(i);
        AppendLeg(&routeBefore, 47.4 - i * 0.2, -122.3, 0.0f, ident.c_str());
    }
    ComputeLegCourses(&routeBefore);
}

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

// The LEGS page of the route before, an empty scratchpad, no parked entry.
void ResetLegsPage() {
    ClearRoute(&Rte1);
    CopyRoute(&routeBefore, &Rte1);
    ClearRoute(&WorkRouteA);
    ClearRoute(&PreModificationCopy);
    fmcData.fmcStateRecord.messageShowing = 0;
    fmcData.fmcStateRecord.modificationCopyHeld = 0;
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_NONE;
    fmcData.fmcStateRecord.pendingKind = PENDING_NONE;
    fmcData.CduPageId = PAGE_LEGS;
}

void TypeIdent(const std::string& ident) {
    memset(fmcData.Scratchpad, 0, sizeof(fmcData.Scratchpad));
    memcpy(fmcData.Scratchpad, ident.data(), ident.size() < kScratchpadChars ? ident.size() : kScratchpadChars);
    fmcData.scratchpadLength = static_cast<int32_t>(strlen(fmcData.Scratchpad));
}

void BM_WaypointIdentTypedOnTheLegsPage(benchmark::State& state) {
    const std::vector<std::string> idents = TypedIdents();
    size_t i = 0;
    int64_t selections = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetLegsPage();
        TypeIdent(idents[i]);
        i = (i + 1) % idents.size();
        state.ResumeTiming();
        // 2L: in front of leg 2; the page cycle then draws the page shown.
        fmcData.lineSelectFlags[LineSelectSlot(2, true)] = 1;
        ProcessCduKeys();
        DrawCduPage();
        benchmark::DoNotOptimize(screen.cells[2].text[0]);
        selections += fmcData.CduPageId == PAGE_SELECT_WAYPOINT;
    }
    state.counters["idents"] = static_cast<double>(idents.size());
    state.counters["select_share"] =
        benchmark::Counter(static_cast<double>(selections), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WaypointIdentTypedOnTheLegsPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::filesystem::exists(kWorld / "wpNavFIX.txt")) {
        std::printf("bench_legs_entry: no world navigation data at %s: skipped\n", kWorld.string().c_str());
        return 0;
    }
    SetUpFmc();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ClearRoute(&routeBefore);
    ResetRouteModel();
    FreeNavDatabase();
    return 0;
}
