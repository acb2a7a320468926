// The configuration manager's start-up to its first window, beside a bare Qt window
// in the same run. Each start is a program of its own (this one, started again with
// the window to show): it loads its libraries, makes its application and windows,
// reads the aircraft folder, shows the first window and ends; the parent times it
// from the start to the end. The least of the runs counts (the machine is shared):
// `times_bare_window` is a start-up over the bare window's in time waited,
// `cpu_times_bare_window` in processor time (both 1 for the bare window itself, but
// for the noise), and `cpu_times_text_window` over a window showing one line of text.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "configmanager/ui/program.h"

namespace {

constexpr int kStarts = 20;
constexpr char kBareWindow[] = "--show-bare-window";
constexpr char kWindowWithText[] = "--show-window-with-text";
constexpr char kConfigurationManager[] = "--show-configuration-manager";

void ShowBareWindow() {
    QWidget window;
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();
}

// What any window with a line of text pays beyond a bare one: the fonts found and
// their glyphs made.
void ShowWindowWithText() {
    QWidget window;
    window.resize(800, 600);
    QLabel label("Q52 Configuration Manager", &window);
    window.show();
    QApplication::processEvents();
}

void ShowConfigurationManager() {
    const cm::AircraftFolder folder(BENCH_AIRCRAFT_FOLDER);
    cm::Program program(folder);
    program.manager.start_program();
    program.main.show();
    QApplication::processEvents();
}

struct Start {
    double wallMs = -1.0;  // below 0 when the program failed
    double cpuMs = 0.0;    // its own time on the processors, less hurt by a busy machine
};

// This program started to show `window`, from its start to its end.
Start TimedStart(const char* window) {
    char program[] = "/proc/self/exe";
    char* argv[] = {program, const_cast<char*>(window), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) return {};
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            ms(usage.ru_utime) + ms(usage.ru_stime)};
}

// The started program: Qt, the window, and the end once it is shown.
int ShowAndEnd(int argc, char** argv, void (*show)()) {
    QApplication application(argc, argv);
    show();
    std::fflush(nullptr);
    _exit(0);
}

// Each iteration starts the window and, for the counters, a bare window and one with
// a line of text right after it, so that all meet the same load of the machine; the
// least of each counts.
void TimeStarts(benchmark::State& state, const char* window) {
    constexpr double kNone = std::numeric_limits<double>::infinity();
    Start least{kNone, kNone};
    Start leastBare{kNone, kNone};
    Start leastText{kNone, kNone};
    auto keep = [](Start& kept, const Start& start) {
        kept = {std::min(kept.wallMs, start.wallMs), std::min(kept.cpuMs, start.cpuMs)};
    };
    for (auto _ : state) {
        const Start shown = TimedStart(window);
        const Start bare = TimedStart(kBareWindow);
        const Start text = TimedStart(kWindowWithText);
        if (shown.wallMs < 0.0 || bare.wallMs < 0.0 || text.wallMs < 0.0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(shown.wallMs / 1000.0);
        keep(least, shown);
        keep(leastBare, bare);
        keep(leastText, text);
    }
    state.counters["least_ms"] = least.wallMs;
    state.counters["least_cpu_ms"] = least.cpuMs;
    state.counters["times_bare_window"] = least.wallMs / leastBare.wallMs;
    state.counters["cpu_times_bare_window"] = least.cpuMs / leastBare.cpuMs;
    state.counters["cpu_times_text_window"] = least.cpuMs / leastText.cpuMs;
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
    if (argc == 2 && std::strcmp(argv[1], kWindowWithText) == 0) return ShowAndEnd(argc, argv, ShowWindowWithText);
    if (argc == 2 && std::strcmp(argv[1], kConfigurationManager) == 0) {
        return ShowAndEnd(argc, argv, ShowConfigurationManager);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
