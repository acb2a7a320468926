// The simulator's saved-flight service as the aircraft sees it: a flight file in
// FLIGHTS\ and, in the CockpitStateRecord, its path and the save or load request
// that the FMC serves in its next cycle.
#include "sim/state_file_commands.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "gaugekit/records/cockpit_state_record.h"
#include "gaugekit/records/system_hub_table.h"
#include "sim/script_lexer.h"
#include "win32/host.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Args = ScenarioRunner::Args;

// The path the cockpit record points at; it lives as long as the run.
std::string savedFlightPath;

CockpitStateRecord* Cockpit(ScenarioRunner& runner) {
    SystemHubTable* table = runner.Sim().Hub() != nullptr ? runner.Sim().Hub()->table() : nullptr;
    return table != nullptr ? static_cast<CockpitStateRecord*>(table->entries[HUB_ENTRY_COCKPIT_STATE]) : nullptr;
}

bool IsFlightName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

// flight save NAME, flight load NAME: the simulator saves the flight's own file
// (or finds it) and asks the aircraft to do the same.
Result FlightSaveOrLoad(ScenarioRunner& runner, const Args& args, bool save) {
    if (args.size() != 1 || !IsFlightName(args[0].text)) return ScenarioRunner::Error("a flight name of letters and digits");
    CockpitStateRecord* cockpit = Cockpit(runner);
    if (cockpit == nullptr) return ScenarioRunner::Error("no cockpit record");
    savedFlightPath = ".\\FLIGHTS\\" + args[0].text + ".FLT";
    if (save) {
        const std::filesystem::path path = std::filesystem::path(runner.Sim().Options().root) / "FLIGHTS" / (args[0].text + ".FLT");
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "[Main]\r\nTitle=" << args[0].text << "\r\n";
        cockpit->saveFlightRequest = 1;
    } else {
        cockpit->loadFlightRequest = 1;
    }
    cockpit->savedFlightPath = savedFlightPath.data();
    return ScenarioRunner::Done();
}

Result FlightSave(ScenarioRunner& runner, const Args& args) { return FlightSaveOrLoad(runner, args, true); }
Result FlightLoad(ScenarioRunner& runner, const Args& args) { return FlightSaveOrLoad(runner, args, false); }

// disk space N | disk space unlimited: the disk takes N more bytes, then fails.
Result DiskSpace(ScenarioRunner&, const Args& args) {
    if (args.size() != 1) return ScenarioRunner::Error({});
    if (args[0].text == "unlimited") {
        win32host::SetDiskSpace(-1);
        return ScenarioRunner::Done();
    }
    const std::optional<double> bytes = ParseScriptNumber(args[0].text);
    if (!bytes || *bytes < 0 || *bytes > 1e12) return ScenarioRunner::Error("a byte count or unlimited");
    win32host::SetDiskSpace(static_cast<long long>(*bytes));
    return ScenarioRunner::Done();
}

// restart: the simulator shuts down (every module's kill services and unloading)
// and starts again on the same folder, as a user quitting and coming back.
Result Restart(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    runner.Sim().Stop();
    runner.Sim().Start();
    return ScenarioRunner::Done();
}

const ScenarioRunner::ExtensionCommand kStateFileCommands[] = {
    {"flight save", "flight save NAME", ScenarioRunner::When::WithSimulator, FlightSave},
    {"flight load", "flight load NAME", ScenarioRunner::When::WithSimulator, FlightLoad},
    {"disk space", "disk space N | disk space unlimited", ScenarioRunner::When::WithSimulator, DiskSpace},
    {"restart", "restart", ScenarioRunner::When::WithSimulator, Restart},
};

}  // namespace

ScenarioRunner::ExtensionCommandSet StateFileCommandSet() {
    return {kStateFileCommands, sizeof(kStateFileCommands) / sizeof(kStateFileCommands[0])};
}

}  // namespace sim
