// What the add-on costs each simulator frame: the frame of each module (its
// gauges' services and its timers) on the ground and in cruise, averaged over 30
// simulated seconds with every module of the panel running, beside the bare
// stand-in's frame (no hub, no panel) measured in the same run. Counters in
// microseconds a frame; `addon_us` is the five modules together.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "sim/record_access.h"
#include "sim/scenario_runner.h"
#include "sim/simulator.h"

namespace {

constexpr int kFramesPerSecond = 30;
constexpr uint64_t kMeasuredFrames = 30 * kFramesPerSecond;

const RecordTable* LookupRecord(const char* name) { return sim::FindAnyRecordTable(name); }

// Parked at a gate at Seattle, powered, engines running; then at FL350 south of
// it at 280 kt.
constexpr const char kGround[] =
    "start\n"
    "preset powered\n"
    "aircraft position 47.4448 -122.3010\n"
    "aircraft heading 270\n"
    "aircraft on ground\n"
    "run 20 s\n";
constexpr const char kCruise[] =
    "aircraft position 47.0 -122.3\n"
    "aircraft heading 180\n"
    "aircraft altitude 35000\n"
    "aircraft speed 280\n"
    "aircraft airborne\n"
    "run 20 s\n";

// The simulator folder the build lays out, on a copy of its own (the FMC writes
// its state file there at shut-down).
struct Cockpit {
    std::ostringstream diagnostics, out;
    std::unique_ptr<sim::Simulator> simulator;
    std::unique_ptr<sim::ScenarioRunner> runner;
    std::string error;

    Cockpit() {
        sim::SimulatorOptions options;
        options.root = BENCH_SIMROOT;
        options.framesPerSecond = kFramesPerSecond;
        simulator = std::make_unique<sim::Simulator>(options, diagnostics);
        if (!simulator->UsePrivateRoot(&error)) return;
        runner = std::make_unique<sim::ScenarioRunner>(*simulator, LookupRecord, out);
    }
    ~Cockpit() {
        if (simulator != nullptr) simulator->Stop();
    }
    bool Fly(const char* script) {
        if (runner == nullptr) return false;
        if (runner->Run("bench.scn", script) != 0) error = "the set-up failed: " + out.str();
        return error.empty();
    }
};

// Made by the first benchmark, gone before another simulator starts and before
// the program ends (the Win32 layer's and the modules' statics outlive it).
std::unique_ptr<Cockpit> cockpit;

Cockpit& TheCockpit() {
    if (cockpit == nullptr) cockpit = std::make_unique<Cockpit>();
    return *cockpit;
}

double MicrosecondsAFrame(const sim::FrameProfile& profile, std::initializer_list<const char*> modules) {
    double ns = 0.0;
    for (const char* module : modules) {
        const auto it = profile.moduleNs.find(module);
        if (it != profile.moduleNs.end()) ns += it->second;
    }
    return profile.frames > 0 ? ns / 1000.0 / static_cast<double>(profile.frames) : 0.0;
}

void MeasureModules(benchmark::State& state, const char* script) {
    Cockpit& cockpit = TheCockpit();
    if (!cockpit.Fly(script)) {
        state.SkipWithError(cockpit.error.c_str());
        return;
    }
    sim::FrameProfile profile;
    for (auto _ : state) {
        cockpit.simulator->ProfileFrames(&profile);
        cockpit.simulator->RunFrames(kMeasuredFrames);
        cockpit.simulator->ProfileFrames(nullptr);
    }
    const double afds = MicrosecondsAFrame(profile, {"BQ52Afds", "BQ52AfdsVC"});
    const double overhead = MicrosecondsAFrame(profile, {"BQ52Overhead"});
    const double pedestal = MicrosecondsAFrame(profile, {"BQ52Pedestal", "BQ52PedestalVC"});
    const double fmc = MicrosecondsAFrame(profile, {"BQ52FMC"});
    const double thrust = MicrosecondsAFrame(profile, {"BQ52at"});
    state.counters["afds_systems_us"] = afds;
    state.counters["overhead_us"] = overhead;
    state.counters["pedestal_us"] = pedestal;
    state.counters["fmc_us"] = fmc;
    state.counters["thrust_us"] = thrust;
    state.counters["addon_us"] = afds + overhead + pedestal + fmc + thrust;
    state.counters["frame_us"] = profile.frames > 0 ? profile.frameNs / 1000.0 / static_cast<double>(profile.frames) : 0.0;
}

void BM_ModuleFramesOnTheGround(benchmark::State& state) { MeasureModules(state, kGround); }
void BM_ModuleFramesInCruise(benchmark::State& state) { MeasureModules(state, kCruise); }
// In this order: the cruise goes on from the ground's set-up.
BENCHMARK(BM_ModuleFramesOnTheGround)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ModuleFramesInCruise)->Unit(benchmark::kMillisecond)->Iterations(1);

// The reference: the stand-in's own frame, its flight model and clock, with no
// hub and no panel.
void BM_BareStandInFrame(benchmark::State& state) {
    cockpit.reset();   // one simulator at a time: a start resets the Win32 layer
    sim::SimulatorOptions options;
    options.root = BENCH_SIMROOT;
    options.aircraft = "NoPanel";
    options.hubPresent = false;
    options.framesPerSecond = kFramesPerSecond;
    std::ostringstream diagnostics;
    sim::Simulator simulator(options, diagnostics);
    simulator.Start();
    sim::FrameProfile profile;
    simulator.ProfileFrames(&profile);
    for (auto _ : state) simulator.RunFrames(kMeasuredFrames);
    simulator.ProfileFrames(nullptr);
    simulator.Stop();
    state.counters["frame_us"] = profile.frames > 0 ? profile.frameNs / 1000.0 / static_cast<double>(profile.frames) : 0.0;
}
BENCHMARK(BM_BareStandInFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    cockpit.reset();
    benchmark::Shutdown();
    return 0;
}
