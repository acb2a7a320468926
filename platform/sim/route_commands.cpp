#include "sim/route_commands.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "gaugekit/records/fmc_hub_records.h"
#include "gaugekit/records/system_hub_table.h"
#include "sim/script_lexer.h"
#include "sim/value_compare.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Args = ScenarioRunner::Args;

// FmcRoute +28: legCount (the route header's layout is a file format).
constexpr size_t kRouteLegCountOffset = 28;
constexpr int kCellChars = 39;
// The navigation data files a scenario may write (the procedures database's
// among them), and where they live.
const char* const kNavdataFiles[] = {"wpNavAPT.txt", "wpNavAID.txt", "wpNavFIX.txt", "wpNavRTE.txt",
                                     "ProceduresDB.xml", "KSEA.xml", "KPDX.xml"};

const FmcDataTable* DataTable(ScenarioRunner& runner) {
    SystemHubTable* table = runner.Sim().Hub() != nullptr ? runner.Sim().Hub()->table() : nullptr;
    return table != nullptr ? static_cast<const FmcDataTable*>(table->entries[HUB_ENTRY_FMC_DATA_TABLE]) : nullptr;
}

// expect cdu cell COLUMN ROW "TEXT": the cell's text exactly (entry boxes as "#").
Result ExpectCell(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 3 || args[0].quoted || args[1].quoted || !args[2].quoted) return ScenarioRunner::Error({});
    const auto column = ParseScriptInteger(args[0].text, 0, kCduScreenColumns - 1);
    const auto row = ParseScriptInteger(args[1].text, 0, kCduScreenRows - 1);
    if (!column || !row) return ScenarioRunner::Error("bad cell " + args[0].text + " " + args[1].text);
    SystemHubTable* table = runner.Sim().Hub() != nullptr ? runner.Sim().Hub()->table() : nullptr;
    const auto* buffer =
        table != nullptr ? static_cast<const CduScreenBuffer*>(table->entries[HUB_ENTRY_CDU_SCREEN_BUFFER]) : nullptr;
    if (buffer == nullptr) return ScenarioRunner::Fail("cdu cell saw nothing: no CduScreenBuffer");
    const CduScreenCell& cell = buffer->cells[*column + kCduScreenColumns * *row];
    std::string text(cell.text, strnlen(cell.text, kCellChars));
    if (!text.empty() && static_cast<unsigned char>(text[0]) == 127) text = "#";
    if (text == args[2].text) return ScenarioRunner::Pass();
    return ScenarioRunner::Fail("cdu cell " + args[0].text + " " + args[1].text + " == " + QuoteText(args[2].text) +
                                " saw " + QuoteText(text));
}

// addon navdata FILE "TEXT" | addon navdata FILE missing: before start, the file
// of Corvane\navdata takes the text as it stands (C escapes for line ends), or goes,
// in the run's own copy of the simulator folder.
Result AddonNavdata(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 2 || args[0].quoted) return ScenarioRunner::Error({});
    bool known = false;
    for (const char* name : kNavdataFiles) known = known || args[0].text == name;
    if (!known) return ScenarioRunner::Error("not a navigation data file: " + args[0].text);
    const bool missing = !args[1].quoted && args[1].text == "missing";
    if (!missing && !args[1].quoted) return ScenarioRunner::Error({});
    std::string copyError;
    if (!runner.Sim().UsePrivateRoot(&copyError)) return ScenarioRunner::Error(copyError);
    const std::filesystem::path path =
        std::filesystem::path(runner.Sim().Options().root) / "Corvane" / "navdata" / args[0].text;
    std::error_code error;
    if (missing) {
        std::filesystem::remove(path, error);
        return ScenarioRunner::Done();
    }
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(args[1].text.data(), static_cast<std::streamsize>(args[1].text.size()));
    if (!out) return ScenarioRunner::Error("cannot write " + path.string());
    return ScenarioRunner::Done();
}

// addon private: before start, the run works on its own copy of the simulator
// folder, so that the files the FMC writes (route files, saved procedures) are
// the run's own.
Result AddonPrivate(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    std::string copyError;
    if (!runner.Sim().UsePrivateRoot(&copyError)) return ScenarioRunner::Error(copyError);
    return ScenarioRunner::Done();
}

const ScenarioRunner::ExtensionCommand kRouteCommands[] = {
    {"addon private", "addon private", ScenarioRunner::When::BeforeStart, AddonPrivate},
    {"expect cdu cell", "expect cdu cell COLUMN ROW \"TEXT\"", ScenarioRunner::When::WithSimulator, ExpectCell},
    {"addon navdata", "addon navdata FILE \"TEXT\" | addon navdata FILE missing", ScenarioRunner::When::BeforeStart,
     AddonNavdata},
};

// RouteLeg offsets (a file format): the discontinuity flag, the hold's entry
// type, the hold flag and the chain's next link; FmcRoute +32 its legs.
constexpr size_t kRouteLegsOffset = 32;
constexpr size_t kLegDiscontinuityOffset = 24;
constexpr size_t kLegHoldEntryOffset = 180;
constexpr size_t kLegHasHoldOffset = 192;
constexpr size_t kLegNextOffset = 436;

template <class T>
T Field(const void* record, size_t offset) {
    T value{};
    std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof(value));
    return value;
}

// route N holds: the route's hold legs; route N hold entry: the entry type the
// navigation cycle chose for its first hold (0 direct, 1 parallel, 2 teardrop),
// -1 without a hold. The chain is walked from the header's leg back to its first.
bool RouteHoldValue(const void* route, bool entry, double* value) {
    constexpr size_t kLegPrevOffset = kLegNextOffset + 4;
    const void* leg = Field<const void*>(route, kRouteLegsOffset);
    for (int guard = 0; leg != nullptr && Field<const void*>(leg, kLegPrevOffset) != nullptr && guard < 1000; ++guard) {
        leg = Field<const void*>(leg, kLegPrevOffset);
    }
    int32_t holds = 0;
    for (int guard = 0; leg != nullptr && guard < 1000; ++guard, leg = Field<const void*>(leg, kLegNextOffset)) {
        if (Field<int32_t>(leg, kLegHasHoldOffset) == 0 || Field<int32_t>(leg, kLegDiscontinuityOffset) != 0) continue;
        if (entry) {
            *value = Field<int32_t>(leg, kLegHoldEntryOffset);
            return true;
        }
        ++holds;
    }
    *value = entry ? -1 : holds;
    return true;
}

// What a route value reads: its leg count, its holds, its first hold's entry.
enum class RouteValue { Legs, Holds, HoldEntry };

bool ParseRouteValue(ScenarioRunner& runner, const Args& args, size_t* position, std::string* text,
                     ScenarioRunner::ValueReader* reader, std::string* error) {
    auto word = [&](size_t k) { return *position + k < args.size() ? args[*position + k].text : std::string(); };
    RouteValue what;
    size_t words;
    if (word(1) == "legs") {
        what = RouteValue::Legs, words = 2;
    } else if (word(1) == "holds") {
        what = RouteValue::Holds, words = 2;
    } else if (word(1) == "hold" && word(2) == "entry") {
        what = RouteValue::HoldEntry, words = 3;
    } else {
        *error = "expected route N legs, route N holds or route N hold entry";
        return false;
    }
    const auto number = ParseScriptInteger(args[*position].text, 1, 2);
    if (!number) {
        *error = "no route " + args[*position].text;
        return false;
    }
    *text = "route " + std::to_string(*number);
    for (size_t k = 1; k < words; ++k) *text += " " + word(k);
    *position += words;
    ScenarioRunner* scenario = &runner;
    const int64_t n = *number;
    *reader = [scenario, n, what](double* value, std::string* readError) {
        const FmcDataTable* data = DataTable(*scenario);
        const void* route = data != nullptr ? (n == 1 ? static_cast<const void*>(data->route1)
                                                      : static_cast<const void*>(data->route2))
                                            : nullptr;
        if (route == nullptr) {
            *readError = "the FMC has not published its routes";
            return false;
        }
        if (what != RouteValue::Legs) return RouteHoldValue(route, what == RouteValue::HoldEntry, value);
        int32_t legCount = 0;
        std::memcpy(&legCount, static_cast<const uint8_t*>(route) + kRouteLegCountOffset, sizeof(legCount));
        *value = legCount;
        return true;
    };
    return true;
}

}  // namespace

ScenarioRunner::ExtensionCommandSet RouteCommandSet() {
    return {kRouteCommands, sizeof(kRouteCommands) / sizeof(kRouteCommands[0])};
}

ScenarioRunner::ValueSource RouteValueSource() { return {"route", ParseRouteValue}; }

}  // namespace sim
