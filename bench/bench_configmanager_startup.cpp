// The configuration manager's start-up to its first window, beside a bare Qt window
// in the same run. Each start is a program of its own (this one, started again with
// the window to show): it loads its libraries, makes its application and windows,
// reads the aircraft folder and shows the first window; then it tells the parent the
// time and its processor time so far and ends, its windows still standing. The parent
// times it from the start to that moment (taking down the windows and the end of a
// larger process, its memory given back, are no start-up).
// The least of the runs counts (the machine is shared):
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
#include <string>

#include "configmanager/ui/program.h"

namespace {

constexpr int kStarts = 20;
constexpr char kBareWindow[] = "--show-bare-window";
constexpr char kWindowWithText[] = "--show-window-with-text";
constexpr char kConfigurationManager[] = "--show-configuration-manager";

double SteadyNowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The window is shown: the time and the processor time to the parent, then the end.
[[noreturn]] void ReportShown() {
    const double shownMs = SteadyNowMs();
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    std::printf("%.6f %.6f\n", shownMs, ms(usage.ru_utime) + ms(usage.ru_stime));
    std::fflush(nullptr);
    _exit(0);
}

void ShowBareWindow() {
    QWidget window;
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();
    ReportShown();
}

// What any window with a line of text pays beyond a bare one: the fonts found and
// their glyphs made.
void ShowWindowWithText() {
    QWidget window;
    window.resize(800, 600);
    QLabel label("Q52 Configuration Manager", &window);
    window.show();
    QApplication::processEvents();
    ReportShown();
}

void ShowConfigurationManager() {
    const cm::AircraftFolder folder(BENCH_AIRCRAFT_FOLDER);
    cm::Program program(folder);
    program.manager.start_program();
    program.main.show();
    QApplication::processEvents();
    ReportShown();
}

struct Start {
    double wallMs = -1.0;  // below 0 when the program failed
    double cpuMs = 0.0;    // its own time on the processors, less hurt by a busy machine
};

// This program started to show `window`, from its start to its first window shown:
// the child writes the steady clock's time and its processor time then.
Start TimedStart(const char* window) {
    char program[] = "/proc/self/exe";
    char* argv[] = {program, const_cast<char*>(window), nullptr};
    int shown[2];
    if (pipe(shown) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, shown[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, shown[0]);
    const double startMs = SteadyNowMs();
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(shown[1]);
    std::string report;
    char buffer[256];
    for (ssize_t got; spawned && (got = read(shown[0], buffer, sizeof(buffer))) > 0;) report.append(buffer, static_cast<size_t>(got));
    close(shown[0]);
    int status = 0;
    if (!spawned || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    double shownMs = 0.0;
    double cpuMs = 0.0;
    // Its last line: a library may have written its own before.
    const size_t lastLine = report.rfind('\n', report.size() >= 2 ? report.size() - 2 : 0);
    const char* line = report.c_str() + (lastLine == std::string::npos ? 0 : lastLine + 1);
    if (std::sscanf(line, "%lf %lf", &shownMs, &cpuMs) != 2) return {};
    return {shownMs - startMs, cpuMs};
}

// The started program: Qt and the window, which reports once it is shown and ends.
[[noreturn]] void ShowAndEnd(int argc, char** argv, void (*show)()) {
    QApplication application(argc, argv);
    show();
    _exit(1);  // each show reports and ends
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
    if (argc == 2 && std::strcmp(argv[1], kBareWindow) == 0) ShowAndEnd(argc, argv, ShowBareWindow);
    if (argc == 2 && std::strcmp(argv[1], kWindowWithText) == 0) ShowAndEnd(argc, argv, ShowWindowWithText);
    if (argc == 2 && std::strcmp(argv[1], kConfigurationManager) == 0) ShowAndEnd(argc, argv, ShowConfigurationManager);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
