/*
 * Carries out script lines that place or remove intruders, set the ground elevation and print
 * sounds as they occur, and reads back the `traffic` values. A command checks its whole line
 * before it changes the simulator, so a rejected line leaves everything as it was. Values go the
 * other way: ParseTraffic settles the field and the ATC id once and returns a reader, and
 * ReadTraffic looks up the published blocks each time that reader runs. A value therefore shows
 * what the blocks hold at that moment, not what the command placed.
 */
#include "sim/traffic_commands.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "gaugekit/records/all_records.h"
#include "gaugekit/records/traffic_record.h"
#include "sim/script_lexer.h"
#include "win32/host.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Args = ScenarioRunner::Args;
using When = ScenarioRunner::When;

// The longest ATC id the traffic records hold.
constexpr size_t kAtcIdChars = sizeof(TrafficRecord{}.atcId);

// A quoted token is text even when it holds digits, so it never counts as a number; IsWord treats
// quoted keywords the same way.
std::optional<double> Number(const ScriptToken& token) {
    return token.quoted ? std::nullopt : ParseScriptNumber(token.text);
}

bool IsWord(const ScriptToken& token, const char* word) { return !token.quoted && token.text == word; }

// traffic ID at LAT LON alt FT hdg DEG speed KT vs FPM | traffic ID remove
Result TrafficCommand(ScenarioRunner& runner, const Args& args) {
    if (args.empty() || args[0].text.empty()) return ScenarioRunner::Error({});
    const std::string& name = args[0].text;
    if (name.size() > kAtcIdChars) return ScenarioRunner::Error("an ATC id has at most 16 characters");
    TrafficService& traffic = runner.Sim().Traffic();
    if (args.size() == 2 && IsWord(args[1], "remove")) {
        if (!traffic.Remove(name)) return ScenarioRunner::Error("no traffic " + name);
        return ScenarioRunner::Done();
    }
    // The id, then `at` with two numbers, then four pairs of keyword and number: 1 + 3 + 8 = 12
    // tokens. That puts the keywords at 1, 4, 6, 8 and 10, with the values between them.
    if (args.size() != 12 || !IsWord(args[1], "at") || !IsWord(args[4], "alt") || !IsWord(args[6], "hdg") ||
        !IsWord(args[8], "speed") || !IsWord(args[10], "vs")) {
        return ScenarioRunner::Error({});
    }
    const auto lat = Number(args[2]);
    const auto lon = Number(args[3]);
    const auto alt = Number(args[5]);
    const auto hdg = Number(args[7]);
    const auto speed = Number(args[9]);
    const auto vs = Number(args[11]);
    if (!lat || !lon || !alt || !hdg || !speed || !vs) return ScenarioRunner::Error("expected numbers");
    if (*lat < -90.0 || *lat > 90.0 || *lon < -180.0 || *lon > 180.0) {
        return ScenarioRunner::Error("a position is -90..90, -180..180");
    }
    if (*speed < 0.0) return ScenarioRunner::Error("a speed is not negative");
    // The objectId stays 0 here because Place assigns it: a new name gets the next id and a known
    // name keeps its own.
    Intruder intruder = {};
    intruder.atcId = name;
    intruder.latitudeDeg = *lat;
    intruder.longitudeDeg = *lon;
    intruder.altitudeFt = *alt;
    intruder.trueHeadingDeg = *hdg;
    intruder.groundSpeedKt = *speed;
    intruder.verticalSpeedFpm = *vs;
    traffic.Place(intruder);
    return ScenarioRunner::Done();
}

Result TerrainCommand(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 1) return ScenarioRunner::Error({});
    // From below the lowest shore to above the highest summit.
    const auto feet = Number(args[0]);
    if (!feet || *feet < -2000.0 || *feet > 30000.0) {
        return ScenarioRunner::Error("expected an elevation in feet, -2000 to 30000");
    }
    runner.Sim().Flight().SetGroundElevation(runner.Sim().State(), *feet);
    return ScenarioRunner::Done();
}

// Each sound played from now on, as it is heard: the time and the height above
// the ground.
struct SoundLog {
    // The runner whose sounds are printed; it is only compared by address, never called through.
    ScenarioRunner* observer = nullptr;
    // Index of the first sound not yet printed.
    size_t seen = 0;
};
// One log serves the whole process, so the runner that last gave `sound log` holds it.
SoundLog& Log() {
    static SoundLog log;
    return log;
}

void ObserveSounds(ScenarioRunner& runner) {
    SoundLog& log = Log();
    // An observer added for an earlier runner is still called after another runner takes the log;
    // this test keeps it silent.
    if (log.observer != &runner) return;
    const std::vector<std::string>& sounds = win32host::SoundsPlayed();
    if (sounds.size() < log.seen) log.seen = 0;   // `clear events` forgot them
    const AircraftState& a = runner.Sim().Flight().Aircraft();
    const uint64_t seconds = runner.Sim().State().ElapsedMs() / 1000;
    for (; log.seen < sounds.size(); ++log.seen) {
        char text[160];
        // Sounds found in the same call share one time and height. An elapsed time of 3725000 ms
        // is 3725 seconds and prints as 01:02:05. snprintf cuts a line that would overrun the
        // buffer.
        std::snprintf(text, sizeof(text), "heard %-40s at %02u:%02u:%02u, %5.0f ft above the ground",
                      sounds[log.seen].c_str(), static_cast<unsigned>(seconds / 3600),
                      static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60),
                      a.altitudeFt - a.groundElevationFt);
        runner.Out() << text << "\n";
    }
}

Result SoundLogCommand(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    SoundLog& log = Log();
    const bool observing = log.observer == &runner;
    log.observer = &runner;
    // Starting at the present count skips the sounds played before the command. Giving the command
    // again moves the start to now.
    log.seen = win32host::SoundsPlayed().size();
    // The lambda keeps a reference to the runner, so the runner must live as long as its simulator
    // calls frame observers. A repeated command from the runner that holds the log adds no second
    // observer.
    if (!observing) runner.Sim().Flight().AddFrameObserver([&runner] { ObserveSounds(runner); });
    return ScenarioRunner::Done();
}

const ScenarioRunner::ExtensionCommand kTrafficCommands[] = {
    {"traffic", "traffic ID at LAT LON alt FT hdg DEG speed KT vs FPM | traffic ID remove", When::WithSimulator,
     TrafficCommand},
    {"terrain", "terrain FT", When::WithSimulator, TerrainCommand},
    {"sound log", "sound log", When::WithSimulator, SoundLogCommand},
};

// ---- The thrust module's traffic blocks -----------------------------------------------------

const CockpitStateRecord* Cockpit(Simulator& simulator) {
    // The hub, its table and the table's entry can each be null, and each case ends in nullptr.
    // ReadTraffic comes through here on every read, so no pointer into the blocks is kept between
    // reads.
    const HubControl* hub = simulator.Hub();
    SystemHubTable* table = hub != nullptr ? hub->table() : nullptr;
    return table != nullptr ? static_cast<const CockpitStateRecord*>(table->entries[HUB_ENTRY_COCKPIT_STATE]) : nullptr;
}

// The record of the object with this ATC id; nullptr when none holds it.
const TrafficRecord* RecordOf(const CockpitStateRecord& cockpit, const std::string& atcId) {
    if (cockpit.trafficRecords == nullptr) return nullptr;
    for (int i = 0; i < kTrafficRecords; ++i) {
        const TrafficRecord& record = cockpit.trafficRecords[i];
        // A slot with objectId 0 is passed over, whatever text it still holds. An id that fills
        // its field has no terminator, so strnlen stops at the field's end.
        if (record.objectId != 0 && atcId == std::string(record.atcId, strnlen(record.atcId, kAtcIdChars))) {
            return &record;
        }
    }
    return nullptr;
}

// Count, Advisory and Highest belong to the traffic as a whole; the others need the record of one
// aircraft.
enum class TrafficField { Count, Advisory, Highest, Shown, Upper, Lower, Vertical, Altitude };

struct FieldName {
    const char* name;
    TrafficField field;
};
const FieldName kBlockFields[] = {
    {"count", TrafficField::Count}, {"advisory", TrafficField::Advisory}, {"highest", TrafficField::Highest}};
const FieldName kRecordFields[] = {{"shown", TrafficField::Shown},       {"upper", TrafficField::Upper},
                                   {"lower", TrafficField::Lower},       {"vertical", TrafficField::Vertical},
                                   {"altitude", TrafficField::Altitude}};

bool ReadTraffic(Simulator& simulator, TrafficField field, const std::string& atcId, double* value,
                 std::string* error) {
    const CockpitStateRecord* cockpit = Cockpit(simulator);
    // Both blocks must be there for every field, even those read from a record. A missing record
    // array is not caught here; it ends below as an id that no record holds.
    if (cockpit == nullptr || cockpit->trafficCount == nullptr || cockpit->tcasAdvisory == nullptr) {
        *error = "the thrust module has published no traffic blocks";
        return false;
    }
    // Answers the fields that need no ATC id and returns at once; the record fields pass through
    // the default to the lookup below.
    switch (field) {
        case TrafficField::Count: *value = cockpit->trafficCount[0]; return true;
        case TrafficField::Highest: *value = cockpit->trafficCount[1]; return true;
        case TrafficField::Advisory: *value = cockpit->tcasAdvisory->advisoryCode; return true;
        default: break;
    }
    const TrafficRecord* record = RecordOf(*cockpit, atcId);
    if (record == nullptr) {
        *error = "no traffic record holds " + atcId;
        return false;
    }
    // The first switch has already returned for the whole-traffic fields, so Altitude is the one
    // field left for the default.
    switch (field) {
        case TrafficField::Shown: *value = record->shown; break;
        case TrafficField::Upper: *value = record->upperCode; break;
        case TrafficField::Lower: *value = record->lowerCode; break;
        case TrafficField::Vertical: *value = record->verticalValue; break;
        default: *value = record->altitude; break;
    }
    return true;
}

template <size_t N>
const FieldName* FindField(const FieldName (&fields)[N], const std::string& name) {
    // Names must match exactly, case included.
    for (const FieldName& f : fields) {
        if (name == f.name) return &f;
    }
    return nullptr;
}

// traffic count | advisory | highest | traffic ID shown|upper|lower|vertical|altitude
bool ParseTraffic(ScenarioRunner& runner, const Args& args, size_t* position, std::string* text,
                  ScenarioRunner::ValueReader* reader, std::string* error) {
    if (*position >= args.size() || args[*position].quoted) {
        *error = "expected count, advisory, highest or an ATC id after traffic";
        return false;
    }
    std::string atcId;
    // The whole-traffic words are tried first, so `count`, `advisory` and `highest` are taken as
    // fields and not as ATC ids.
    const FieldName* field = FindField(kBlockFields, args[*position].text);
    if (field != nullptr) {
        *text = "traffic " + args[*position].text;
        ++*position;
    } else {
        // The order of these tests matters: the field lookup runs only once a second, unquoted
        // token is known to exist. On failure the position stays where it was; on success it moves
        // past one token for a whole-traffic field and two for a record field.
        if (*position + 1 >= args.size() || args[*position + 1].quoted ||
            (field = FindField(kRecordFields, args[*position + 1].text)) == nullptr) {
            *error = "expected shown, upper, lower, vertical or altitude after the ATC id";
            return false;
        }
        atcId = args[*position].text;
        *text = "traffic " + atcId + " " + args[*position + 1].text;
        *position += 2;
    }
    // The reader holds copies of the field and the id, so it needs nothing from the arguments
    // later, but the simulator must outlive it. Whether a record has this id is not checked until
    // the reader runs, so a value can be parsed before its aircraft exists.
    Simulator* simulator = &runner.Sim();
    const TrafficField kind = field->field;
    *reader = [simulator, kind, atcId](double* value, std::string* readError) {
        return ReadTraffic(*simulator, kind, atcId, value, readError);
    };
    return true;
}

}  // namespace

ScenarioRunner::ExtensionCommandSet TrafficCommandSet() {
    // The count comes from the array itself, so a new row in the table needs no change here.
    return {kTrafficCommands, sizeof(kTrafficCommands) / sizeof(kTrafficCommands[0])};
}

ScenarioRunner::ValueSource TrafficValueSource() { return {"traffic", ParseTraffic}; }

}  // namespace sim
