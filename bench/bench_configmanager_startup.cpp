// The configuration manager's start-up to its first window, beside a bare Qt window
// in the same run. Each start is a program of its own (this one, started again with
// the window to show): it loads its libraries, makes its application and windows,
// reads the aircraft folder, shows the first window and ends; the parent times it
// from the start to the end. The least of the runs counts (the machine is shared),
// and the counter `times_bare_window` is a start-up over the bare window's (1 for
// the bare window itself, against its own noise).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "configmanager/core/config_manager.h"
#include "configmanager/ui/main_window.h"
#include "configmanager/ui/message_dialog.h"

namespace {

constexpr int kStarts = 20;
constexpr char kBareWindow[] = "--show-bare-window";
constexpr char kConfigurationManager[] = "--show-configuration-manager";

void ShowBareWindow() {
    QWidget window;
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();
}

void ShowConfigurationManager() {
    const cm::AircraftFolder folder(BENCH_AIRCRAFT_FOLDER);
    cm::MainWindow main(folder);
    cm::MessageDialog message(folder);
    message.set_owner(&main);
    const std::unique_ptr<cm::RandomSource> random = cm::make_clock_random();
    cm::ConfigManager manager(folder, main, message, *random);
    main.connect_manager(manager);
    manager.start_program();
    main.show();
    QApplication::processEvents();
}

// Milliseconds from the start to the end of this program showing `window`; below 0
// when it failed.
double TimedStart(const char* window) {
    char program[] = "/proc/self/exe";
    char* argv[] = {program, const_cast<char*>(window), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) return -1.0;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The started program: Qt, the window, and the end once it is shown.
int ShowAndEnd(int argc, char** argv, void (*show)()) {
    QApplication application(argc, argv);
    show();
    std::fflush(nullptr);
    _exit(0);
}

// Each iteration starts the window and, for the counter, a bare window right after
// it, so that both meet the same load of the machine; the least of each counts.
void TimeStarts(benchmark::State& state, const char* window) {
    double least = std::numeric_limits<double>::infinity();
    double leastBare = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const double ms = TimedStart(window);
        const double bareMs = TimedStart(kBareWindow);
        if (ms < 0.0 || bareMs < 0.0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        least = std::min(least, ms);
        leastBare = std::min(leastBare, bareMs);
    }
    state.counters["least_ms"] = least;
    state.counters["times_bare_window"] = least / leastBare;
}

void BM_BareQtWindow(benchmark::State& state) { TimeStarts(state, kBareWindow); }
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kStarts);

void BM_ConfigurationManagerStartUp(benchmark::State& state) { TimeStarts(state, kConfigurationManager); }
BENCHMARK(BM_ConfigurationManagerStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kStarts);

}  // namespace

int main(int argc, char** argv) {
    // Both windows on the same platform, with or without a screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 2 && std::strcmp(argv[1], kBareWindow) == 0) return ShowAndEnd(argc, argv, ShowBareWindow);
    if (argc == 2 && std::strcmp(argv[1], kConfigurationManager) == 0) {
        return ShowAndEnd(argc, argv, ShowConfigurationManager);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
