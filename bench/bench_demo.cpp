// What a person waits for in the simulator: the whole demo flight (reported in the
// simulator's frames a second, besides the time of the run) and the start-up with
// the world's navigation data (the hub, the panel and its modules, the FMC's
// database and the thrust module's lists loaded).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "sim/record_access.h"
#include "sim/scenario_runner.h"
#include "sim/simulator.h"

namespace {

const RecordTable* LookupRecord(const char* name) { return sim::FindAnyRecordTable(name); }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The demo's script with its real-time stretch (where it waits for the programs
// beside the simulator) run at full speed: the benchmark measures the frames.
std::string FullSpeedDemo() {
    std::string script = ReadFile(BENCH_DEMO_SCRIPT);
    for (size_t at = script.find("run realtime "); at != std::string::npos; at = script.find("run realtime ", at)) {
        script.erase(at + 4, 9);
    }
    return script;
}

void BM_DemoFlight(benchmark::State& state) {
    const std::string script = FullSpeedDemo();
    if (script.empty()) {
        state.SkipWithError("no demo script at " BENCH_DEMO_SCRIPT);
        return;
    }
    uint64_t frames = 0;
    for (auto _ : state) {
        sim::SimulatorOptions options;
        options.root = BENCH_SIMROOT;
        options.outputDir = BENCH_OUTPUT_DIR;
        std::ostringstream diagnostics;
        std::ostringstream out;
        sim::Simulator simulator(options, diagnostics);
        // On a copy of the folder: the FMC keeps its state file there at shut-down,
        // and the next run (a test, say) would start from it.
        std::string error;
        if (!simulator.UsePrivateRoot(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        sim::ScenarioRunner runner(simulator, LookupRecord, out);
        if (runner.Run("demo.scn", script) != 0) {
            state.SkipWithError(("the demo failed: " + out.str()).c_str());
            return;
        }
        frames += simulator.State().Frame();
        simulator.Stop();
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
// One run a process: the scenario extensions keep their logs per run.
BENCHMARK(BM_DemoFlight)->Unit(benchmark::kMillisecond)->Iterations(1);

// A simulator folder of its own: the build's, with the world's navigation data in
// place of the region's.
std::string WorldRoot() {
    const std::filesystem::path root = std::filesystem::path(BENCH_OUTPUT_DIR) / "world-root";
    std::error_code error;
    std::filesystem::remove_all(root, error);
    std::filesystem::copy(BENCH_SIMROOT, root, std::filesystem::copy_options::recursive, error);
    if (error) return {};
    const std::filesystem::path navdata = root / "Corvane" / "navdata";
    for (const char* name : {"wpNavAPT.txt", "wpNavAID.txt", "wpNavFIX.txt", "wpNavRTE.txt", "airports.dat"}) {
        const std::filesystem::path world = std::filesystem::path(BENCH_WORLD_NAVDATA) / name;
        if (!std::filesystem::exists(world)) return {};
        std::filesystem::remove(navdata / name, error);
        std::filesystem::create_symlink(world, navdata / name, error);
        if (error) return {};
    }
    return root.string();
}

void BM_StartUpWithWorldData(benchmark::State& state) {
    static const std::string root = WorldRoot();
    if (root.empty()) {
        state.SkipWithError("no world navigation data at " BENCH_WORLD_NAVDATA);
        return;
    }
    for (auto _ : state) {
        sim::SimulatorOptions options;
        options.root = root;
        std::ostringstream diagnostics;
        sim::Simulator simulator(options, diagnostics);
        simulator.Start();
        state.PauseTiming();
        simulator.Stop();
        state.ResumeTiming();
    }
}
// The machine is shared: the least of ten start-ups is the one that waited least.
BENCHMARK(BM_StartUpWithWorldData)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->DisplayAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
