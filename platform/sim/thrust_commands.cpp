/*
 * Adds to the scenario scripts a command that tunes the FMC's navigation radio and two value
 * sources, airdata and aircraftdata, that read the thrust module's published blocks. All of them
 * reach their data through the hub's table, whose entries may be null, so each step of the way is
 * checked. The command writes at once. A value source works in two stages: parsing finds the field
 * in a table of names and offsets and builds a reader, and the reader looks up the block each time
 * it is called. The three functions at the end hand these to the scenario runner.
 */
#include "sim/thrust_commands.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include "gaugekit/records/air_data_block.h"
#include "gaugekit/records/aircraft_data_record.h"
#include "gaugekit/records/all_records.h"
#include "sim/script_lexer.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Args = ScenarioRunner::Args;
using When = ScenarioRunner::When;

// Null when the simulator runs without a hub; the callers pass that on as a missing record.
SystemHubTable* HubTable(const Simulator& simulator) {
    const HubControl* hub = simulator.Hub();
    return hub != nullptr ? hub->table() : nullptr;
}

// The record belongs to the module that published it. The pointer is fetched for each use and not
// kept.
CockpitStateRecord* Cockpit(const Simulator& simulator) {
    SystemHubTable* table = HubTable(simulator);
    return table != nullptr ? static_cast<CockpitStateRecord*>(table->entries[HUB_ENTRY_COCKPIT_STATE]) : nullptr;
}

// The FMC's navigation-radio record, as its NAV RADIO page tunes it: a VOR side's
// frequency (MHz) and tuning mode (1 automatic, 3 entered on the page, 0 from
// the radio panel). Reached through the FmcStateRecord's address at +0x1ac.
Result NavRadioCommand(ScenarioRunner& runner, const Args& args) {
    // The arguments start behind the command's own words: "navradio vor left 110.3 3" arrives as
    // left, 110.3 and 3. All checks come before the first write, so a refused command leaves the
    // record as it was.
    if (args.size() != 3 || args[0].quoted) return ScenarioRunner::Error({});
    const bool left = args[0].text == "left";
    if (!left && args[0].text != "right") return ScenarioRunner::Error("expected left or right");
    // 0 or a frequency of the VOR and localizer band; a tuning mode 0..3.
    const double mhz = args[1].quoted ? -1.0 : ParseScriptNumber(args[1].text).value_or(-1.0);
    // A quoted text is not taken for a number. A bad mode is an empty optional, a bad frequency is
    // -1, and both fail the range check that follows.
    const auto mode = args[2].quoted ? std::nullopt : ParseScriptInteger(args[2].text, 0, 3);
    if ((mhz != 0.0 && (mhz < 108.0 || mhz > 118.0)) || !mode) {
        return ScenarioRunner::Error("expected a frequency (0 or 108 to 118 MHz) and a tuning mode 0..3");
    }
    SystemHubTable* table = HubTable(runner.Sim());
    const auto* data = table != nullptr ? static_cast<const FmcDataTable*>(table->entries[HUB_ENTRY_FMC_DATA_TABLE]) : nullptr;
    const void* state = data != nullptr ? data->fmcState : nullptr;
    uint8_t* radio = nullptr;
    // The address is copied out as bytes because the state is known here only as an untyped block.
    // radio starts as null, so a missing state and an unpublished record end in the same error.
    if (state != nullptr) std::memcpy(&radio, static_cast<const uint8_t*>(state) + 0x1ac, sizeof(radio));
    if (radio == nullptr) return ScenarioRunner::Error("the FMC has published no navigation-radio record");
    const float frequency = static_cast<float>(mhz);
    const int32_t tuning = static_cast<int32_t>(*mode);
    // The two sides lie 0x10 apart: frequency at 0x04 and mode at 0x08 for the left, 0x14 and 0x18
    // for the right. Both are four bytes wide, hence the narrowing to float and int32_t before the
    // copy.
    std::memcpy(radio + (left ? 0x04 : 0x14), &frequency, sizeof(frequency));
    std::memcpy(radio + (left ? 0x08 : 0x18), &tuning, sizeof(tuning));
    return ScenarioRunner::Done();
}

// ThrustCommandSet hands out a pointer to this table, so it must live as long as the program.
const ScenarioRunner::ExtensionCommand kThrustCommands[] = {
    {"navradio vor", "navradio vor left|right MHZ MODE", When::WithSimulator, NavRadioCommand},
};

// ---- Values of the thrust module's published blocks ---------------------------------------

struct BlockField {
    const char* name;
    size_t offset;
    // True for an int32_t, false for a double. ReadField relies on it for the number of bytes to
    // copy.
    bool isInt;
};

// Marks the field as a double, so it fits double members only; an integer member needs an entry
// written out, as onground has.
#define AIR_FIELD(name, member) {name, offsetof(AirDataBlock, member), false}
const BlockField kAirDataFields[] = {
    AIR_FIELD("mach", mach),
    AIR_FIELD("tas", trueAirspeedKt),
    AIR_FIELD("cas", calibratedAirspeedKt),
    AIR_FIELD("acceleration", accelerationFactor),
    AIR_FIELD("totalpressure", totalPressureRatio),
    AIR_FIELD("theta", temperatureRatio),
    AIR_FIELD("totaltheta", totalTemperatureRatio),
    AIR_FIELD("altitude", altitudeFt),
    AIR_FIELD("inversedelta", inversePressureRatio),
    AIR_FIELD("density", airDensity),
    AIR_FIELD("drag", dragLbf),
    AIR_FIELD("thrust", engineThrustLbf),
    AIR_FIELD("alpha", angleOfAttack),
    AIR_FIELD("grossweight", grossWeightKlb),
    AIR_FIELD("idlethrust", idleThrustLbf),
    AIR_FIELD("trim", pitchTrimEstimate),
    AIR_FIELD("radioaltitude", radioAltitudeFt),
    {"onground", offsetof(AirDataBlock, onGround), true},
};
#undef AIR_FIELD

#define DATA_FIELD(name, member) {name, offsetof(AircraftDataRecord, member), false}
// The last two entries reach into a grid table that lies inside the record: its own offset plus
// that of its row count.
const BlockField kAircraftDataFields[] = {
    DATA_FIELD("emptyweight", emptyWeightLb),
    DATA_FIELD("flaplimit", flapLimit),
    DATA_FIELD("wingarea", wingAreaSqFt),
    DATA_FIELD("wingspan", wingSpanFt),
    DATA_FIELD("aspectratio", aspectRatio),
    DATA_FIELD("oswald", oswaldEfficiency),
    DATA_FIELD("staticthrust", staticThrustLbf),
    DATA_FIELD("inletarea", inletAreaSqFt),
    DATA_FIELD("fuelflowfactor", fuelFlowFactor),
    DATA_FIELD("payload", payloadLb),
    DATA_FIELD("passengers", passengerWeightLb),
    DATA_FIELD("cargo", cargoWeightLb),
    {"thrustrows", offsetof(AircraftDataRecord, thrustByN1) + offsetof(AircraftGridTable, rows), true},
    {"leverrows", offsetof(AircraftDataRecord, intermediateSpeedByLever) + offsetof(AircraftGridTable, rows), true},
};
#undef DATA_FIELD

// The block must not be null; the readers check that first. An int32_t fits a double exactly, so
// both kinds of field can be returned as one type.
bool ReadField(const void* block, const BlockField& field, double* value) {
    const auto* bytes = static_cast<const uint8_t*>(block) + field.offset;
    if (field.isInt) {
        int32_t word;
        std::memcpy(&word, bytes, sizeof(word));
        *value = word;
    } else {
        std::memcpy(value, bytes, sizeof(*value));
    }
    return true;
}

// Shared by both value sources, which differ in their word, their field table and the function
// that picks the block. N is deduced from the table, so its length need not be passed. On failure
// the position stays where it was and error says why.
template <size_t N>
bool ParseBlockValue(ScenarioRunner& runner, const Args& args, size_t* position, std::string* text,
                     ScenarioRunner::ValueReader* reader, std::string* error, const char* word,
                     const BlockField (&fields)[N], const void* (*block)(const CockpitStateRecord&)) {
    if (*position >= args.size() || args[*position].quoted) {
        *error = std::string("expected a field after ") + word;
        return false;
    }
    const std::string name = args[*position].text;
    const BlockField* field = nullptr;
    for (const BlockField& f : fields) {
        // Names must match exactly, case included. The pointer goes into a constant table, so the
        // reader built below can keep it.
        if (name == f.name) field = &f;
    }
    if (field == nullptr) {
        *error = std::string("no ") + word + " value " + name;
        return false;
    }
    // Steps past the field name only now that it is known, so that the runner goes on with the
    // word after it.
    ++*position;
    *text = std::string(word) + " " + name;
    // The reader keeps this pointer, so the simulator must outlive it. The label is a string of
    // the reader's own.
    Simulator* simulator = &runner.Sim();
    const std::string label = word;
    *reader = [simulator, field, block, label](double* value, std::string* readError) {
        // Looked up at each read and not while parsing: a script may name a field before the
        // module has published the block, and then only the read fails.
        const CockpitStateRecord* cockpit = Cockpit(*simulator);
        const void* address = cockpit != nullptr ? block(*cockpit) : nullptr;
        if (address == nullptr) {
            *readError = "the thrust module has published no " + label + " block";
            return false;
        }
        return ReadField(address, *field, value);
    };
    return true;
}

// These turn the two differently typed members into the untyped address the shared parser works
// with.
const void* AirDataOf(const CockpitStateRecord& cockpit) { return cockpit.airDataBlock; }
const void* AircraftDataOf(const CockpitStateRecord& cockpit) { return cockpit.aircraftDataRecord; }

// Gives the shared parser the signature a ValueSource needs, with the table and the block filled
// in.
bool ParseAirData(ScenarioRunner& runner, const Args& args, size_t* position, std::string* text,
                  ScenarioRunner::ValueReader* reader, std::string* error) {
    return ParseBlockValue(runner, args, position, text, reader, error, "airdata", kAirDataFields, AirDataOf);
}

bool ParseAircraftData(ScenarioRunner& runner, const Args& args, size_t* position, std::string* text,
                       ScenarioRunner::ValueReader* reader, std::string* error) {
    return ParseBlockValue(runner, args, position, text, reader, error, "aircraftdata", kAircraftDataFields,
                           AircraftDataOf);
}

}  // namespace

// The count is taken from the table's size, so a new command needs only its entry there.
ScenarioRunner::ExtensionCommandSet ThrustCommandSet() {
    return {kThrustCommands, sizeof(kThrustCommands) / sizeof(kThrustCommands[0])};
}

// The word here should stay the same as the one the parser passes on, which appears in the value's
// text and in its errors, as in "airdata mach".
ScenarioRunner::ValueSource AirDataValueSource() { return {"airdata", ParseAirData}; }
ScenarioRunner::ValueSource AircraftDataValueSource() { return {"aircraftdata", ParseAircraftData}; }

}  // namespace sim
