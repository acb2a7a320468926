// flightsim: the simulator stand-in as a program. Loads the hub and the
// aircraft's panel under a simulator folder and runs a scenario script against
// them (from --script, or standard input).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "gaugekit/records/all_records.h"
#include "sim/scenario_runner.h"
#include "sim/script_lexer.h"
#include "sim/simulator.h"

namespace {

// The exit status for every failure before the script runs: a bad option, a missing folder, an
// unreadable script or a private root that cannot be made. Once the script runs, the status is
// whatever the runner returns.
constexpr int kExitUsage = 2;

void PrintUsage() {
    std::cerr << "usage: flightsim [--root DIR] [--aircraft NAME] [--script FILE] [--fps N] [--out DIR]\n"
                 "  --root      the simulator folder (default " FLIGHTSIM_DEFAULT_ROOT ")\n"
                 "  --aircraft  the aircraft folder below Aircraft\\ (default "
              << sim::kDefaultAircraft
              << ")\n"
                 "  --script    the scenario script (default: standard input)\n"
                 "  --fps       frames a second (default 30)\n"
                 "  --out       where pictures go\n";
}

const RecordTable* LookupRecord(const char* name) { return sim::FindAnyRecordTable(name); }

// The whole stream; false with the reason when it cannot be read to its end (a
// folder opens but does not read).
bool ReadAll(FILE* file, std::string* text, std::string* reason) {
    char chunk[65536];
    // The count fread returns is what gets appended, so a short last chunk adds no stale bytes and
    // zero bytes in the stream survive.
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text->append(chunk, got);
    // A count of zero means either the end or an error, and ferror tells which. On an error the
    // text may already hold the part that was read, and the reason falls back to the text of EIO
    // when errno is zero.
    if (!std::ferror(file)) return true;
    *reason = std::strerror(errno != 0 ? errno : EIO);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    sim::SimulatorOptions options;
    options.root = FLIGHTSIM_DEFAULT_ROOT;
    std::string scriptPath;
    // Options come in pairs, so the loop steps twice for each. A repeated option overwrites the
    // earlier value, and --help ends the program as soon as it is reached.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            PrintUsage();
            return 0;
        }
        // This test comes before the name is looked at, so an unknown option in last place is
        // reported as lacking a value.
        if (i + 1 >= argc) {
            std::cerr << "flightsim: " << option << " needs a value\n";
            PrintUsage();
            return kExitUsage;
        }
        const std::string value = argv[++i];
        if (option == "--root") {
            options.root = value;
        } else if (option == "--aircraft") {
            options.aircraft = value;
        } else if (option == "--script") {
            scriptPath = value;
        } else if (option == "--out") {
            options.outputDir = value;
        } else if (option == "--fps") {
            const std::optional<int64_t> fps = sim::ParseScriptInteger(value, 1, sim::kMaxFramesPerSecond);
            if (!fps) {
                std::cerr << "flightsim: --fps takes 1.." << sim::kMaxFramesPerSecond << ", not " << value << "\n";
                return kExitUsage;
            }
            options.framesPerSecond = static_cast<int>(*fps);
        } else {
            std::cerr << "flightsim: unknown option " << option << "\n";
            PrintUsage();
            return kExitUsage;
        }
    }

    // With an error code passed in, is_directory does not throw: a missing path, a plain file and
    // a path that cannot be examined all give false.
    std::error_code error;
    if (!std::filesystem::is_directory(options.root, error)) {
        std::cerr << "flightsim: the simulator folder " << options.root << " does not exist\n";
        return kExitUsage;
    }

    std::string script;
    std::string scriptName = scriptPath;
    std::string reason;
    if (scriptPath.empty() || scriptPath == "-") {
        scriptName = "<stdin>";
        if (!ReadAll(stdin, &script, &reason)) {
            std::cerr << "flightsim: cannot read the script from standard input: " << reason << "\n";
            return kExitUsage;
        }
    } else {
        FILE* file = std::fopen(scriptPath.c_str(), "rb");
        // The null test comes first so that ReadAll is not handed a file that failed to open.
        const bool read = file != nullptr && ReadAll(file, &script, &reason);
        // When the open failed, ReadAll has not run, so errno still belongs to fopen. It is turned
        // into text before another library call can change it.
        if (file == nullptr) reason = std::strerror(errno);
        if (file != nullptr) std::fclose(file);
        if (!read) {
            std::cerr << "flightsim: cannot read " << scriptPath << ": " << reason << "\n";
            return kExitUsage;
        }
    }

    // The script has been read by now, so a wrong path ends the run before a simulator exists.
    // Diagnostics go to standard error and the runner's output to standard output, which lets a
    // caller capture the latter alone.
    sim::Simulator simulator(options, std::cerr);
    // The FMC writes its state file at every shut-down: each run works on a copy
    // of the folder, so runs never see one another's files.
    if (!simulator.UsePrivateRoot(&reason)) {
        std::cerr << "flightsim: " << reason << "\n";
        return kExitUsage;
    }
    sim::ScenarioRunner runner(simulator, LookupRecord, std::cout);
    // The status is kept so that the simulator is stopped before the program returns it, whether
    // or not the scenario succeeded.
    const int status = runner.Run(scriptName, script);
    simulator.Stop();
    return status;
}
