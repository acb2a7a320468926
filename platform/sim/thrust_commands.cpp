#include "sim/thrust_commands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include "fmc/nav/air_data_block.h"
#include "fmc/nav/aircraft_data_record.h"
#include "gaugekit/records/all_records.h"
#include "sim/flight/flight_model.h"
#include "sim/flight/flight_tokens.h"
#include "sim/script_lexer.h"
#include "win32/host.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Args = ScenarioRunner::Args;
using When = ScenarioRunner::When;

// The simulator's engine and air variables the thrust module reads.
enum ThrustToken : uint32_t {
    TOKEN_LEFT_COMBUSTION = 131,
    TOKEN_RIGHT_COMBUSTION = 166,
    TOKEN_PRESSURE_RATIO = 348,        // static pressure ratio x 16384
    TOKEN_ENGINE_TEMPERATURE = 350,    // degrees C / 256, as the thrust module reads it
    TOKEN_LEFT_LEVER = 558,            // fraction of full travel
    TOKEN_RIGHT_LEVER = 568,
    TOKEN_LEFT_N1 = 624,
    TOKEN_LEFT_N2 = 625,
    TOKEN_RIGHT_N1 = 643,
    TOKEN_RIGHT_N2 = 644,
};

constexpr double kLeverUnits = 16384.0;
constexpr double kPressureRatioUnits = 16384.0;
constexpr double kTemperatureUnits = 256.0;
// A running engine answers small lever steps within half a second.
constexpr double kEngineLagS = 0.5;
// The flight model's N2 for an N1.
constexpr double kN2AtZeroN1 = 55.0;
constexpr double kN2PerN1 = 0.37;

SystemHubTable* HubTable(const Simulator& simulator) {
    const HubControl* hub = simulator.Hub();
    return hub != nullptr ? hub->table() : nullptr;
}

CockpitStateRecord* Cockpit(const Simulator& simulator) {
    SystemHubTable* table = HubTable(simulator);
    return table != nullptr ? static_cast<CockpitStateRecord*>(table->entries[HUB_ENTRY_COCKPIT_STATE]) : nullptr;
}

// The standard atmosphere's static pressure ratio at a pressure altitude.
double PressureRatio(double altitudeFt) {
    if (altitudeFt <= 36089.24) return std::pow(1.0 - 6.8755856e-6 * altitudeFt, 5.2558797);
    return 6.8332396 / 29.92126 * std::exp(-4.806346e-5 * (altitudeFt - 36089.24));
}

// The simulator's turbine runs on the engine tables of the aircraft's flight
// model, as the thrust module reads them from the same file (the published
// AircraftDataRecord): the lever gives an intermediate speed value (table 1504,
// mixed by the pressure level), that value the corrected N1 (table 1502, mixed
// by Mach), corrected by the temperature.
double RowPair(const AircraftGridTable& t, double x, double* b) {
    const int last = std::min(t.rows, kAircraftGridRows) - 1;
    if (last < 1 || t.columns < 3) {
        *b = 0.0;
        return 0.0;
    }
    if (x <= t.cells[1][0]) {
        *b = t.cells[1][2];
        return t.cells[1][1];
    }
    for (int i = 2; i <= last; ++i) {
        if (x <= t.cells[i][0]) {
            const double f = (x - t.cells[i - 1][0]) / (t.cells[i][0] - t.cells[i - 1][0]);
            *b = t.cells[i - 1][2] + (t.cells[i][2] - t.cells[i - 1][2]) * f;
            return t.cells[i - 1][1] + (t.cells[i][1] - t.cells[i - 1][1]) * f;
        }
    }
    *b = t.cells[last][2];
    return t.cells[last][1];
}

double TableN1(const AircraftDataRecord& data, double leverFraction, double mach, double oatDegC, double altitudeFt) {
    const double pressureMix = std::max((1.0 / PressureRatio(altitudeFt) - 1.0) / 21.75, 0.0);
    double b = 0.0;
    const double a = RowPair(data.intermediateSpeedByLever, leverFraction, &b);
    const double intermediate = a + (b - a) * pressureMix;
    double b2 = 0.0;
    const double a2 = RowPair(data.n1ByIntermediateSpeed, intermediate, &b2);
    const double machKey = data.n1ByIntermediateSpeed.cells[0][2];
    const double machMix = machKey > 0.0 ? std::clamp(mach / machKey, 0.0, 1.0) : 0.0;
    const double theta = (oatDegC + 273.15) / 288.15;
    return (a2 + (b2 - a2) * machMix) * std::sqrt(std::max(theta, 0.0));
}

// Each frame from the command on: levers, N1 and N2 with the engines' lag, the
// combustion flags, the pressure ratio and the temperature.
class EngineTokens {
public:
    explicit EngineTokens(Simulator* simulator) : simulator_(simulator), lastMs_(win32host::Now()) {}

    void operator()() {
        SimState& state = simulator_->State();
        const AircraftState& aircraft = simulator_->Flight().Aircraft();
        const DWORD now = win32host::Now();
        const double dt = static_cast<DWORD>(now - lastMs_) / 1000.0;
        lastMs_ = now;
        const double lag = std::min(dt / kEngineLagS, 1.0);
        const double altitudeFt = state.Token(flight::ALTITUDE_FT);
        const double oatDegC = state.Token(flight::OAT_DEG_C);
        const double mach = state.Token(flight::MACH_X20480) / 20480.0;
        const CockpitStateRecord* cockpit = Cockpit(*simulator_);
        const AircraftDataRecord* data = cockpit != nullptr ? cockpit->aircraftDataRecord : nullptr;
        const uint32_t levers[2] = {flight::LEFT_THROTTLE, flight::RIGHT_THROTTLE};
        const uint32_t leverTokens[2] = {TOKEN_LEFT_LEVER, TOKEN_RIGHT_LEVER};
        const uint32_t n1Tokens[2] = {TOKEN_LEFT_N1, TOKEN_RIGHT_N1};
        const uint32_t n2Tokens[2] = {TOKEN_LEFT_N2, TOKEN_RIGHT_N2};
        const uint32_t combustionTokens[2] = {TOKEN_LEFT_COMBUSTION, TOKEN_RIGHT_COMBUSTION};
        for (int engine = 0; engine < 2; ++engine) {
            const double lever = state.Token(levers[engine]) / kLeverUnits;
            state.SetToken(leverTokens[engine], lever);
            double target = 0.0;
            if (aircraft.enginesRunning) {
                target = data != nullptr ? TableN1(*data, std::clamp(lever, 0.0, 1.0), mach, oatDegC, altitudeFt)
                                         : aircraft.n1Percent[engine];
            }
            n1_[engine] += (target - n1_[engine]) * lag;
            state.SetToken(n1Tokens[engine], n1_[engine]);
            state.SetToken(n2Tokens[engine], aircraft.enginesRunning ? kN2AtZeroN1 + kN2PerN1 * n1_[engine] : 0.0);
            state.SetToken(combustionTokens[engine], aircraft.enginesRunning ? 1.0 : 0.0);
        }
        state.SetToken(TOKEN_PRESSURE_RATIO, PressureRatio(altitudeFt) * kPressureRatioUnits);
        state.SetToken(TOKEN_ENGINE_TEMPERATURE, oatDegC / kTemperatureUnits);
    }

    // The engines start where the flight model has them.
    void Seed() {
        const AircraftState& aircraft = simulator_->Flight().Aircraft();
        n1_[0] = aircraft.n1Percent[0];
        n1_[1] = aircraft.n1Percent[1];
    }

private:
    Simulator* simulator_;
    DWORD lastMs_;
    double n1_[2] = {0.0, 0.0};
};

Result EngineTokensCommand(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    EngineTokens tokens(&runner.Sim());
    tokens.Seed();
    tokens();
    runner.Sim().Flight().AddFrameObserver(tokens);
    return ScenarioRunner::Done();
}

// The FMC's navigation-radio record, as its NAV RADIO page tunes it: a VOR side's
// frequency (MHz) and tuning mode (1 automatic, 3 entered on the page, 0 from
// the radio panel). Reached through the FmcStateRecord's address at +0x1ac.
Result NavRadioCommand(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 3 || args[0].quoted) return ScenarioRunner::Error({});
    const bool left = args[0].text == "left";
    if (!left && args[0].text != "right") return ScenarioRunner::Error("expected left or right");
    const auto mhz = args[1].quoted ? std::nullopt : ParseScriptNumber(args[1].text);
    const auto mode = args[2].quoted ? std::nullopt : ParseScriptNumber(args[2].text);
    if (!mhz || !mode) return ScenarioRunner::Error("expected a frequency and a tuning mode");
    SystemHubTable* table = HubTable(runner.Sim());
    const auto* data = table != nullptr ? static_cast<const FmcDataTable*>(table->entries[HUB_ENTRY_FMC_DATA_TABLE]) : nullptr;
    const void* state = data != nullptr ? data->fmcState : nullptr;
    uint8_t* radio = nullptr;
    if (state != nullptr) std::memcpy(&radio, static_cast<const uint8_t*>(state) + 0x1ac, sizeof(radio));
    if (radio == nullptr) return ScenarioRunner::Error("the FMC has published no navigation-radio record");
    const float frequency = static_cast<float>(*mhz);
    const int32_t tuning = static_cast<int32_t>(*mode);
    std::memcpy(radio + (left ? 0x04 : 0x14), &frequency, sizeof(frequency));
    std::memcpy(radio + (left ? 0x08 : 0x18), &tuning, sizeof(tuning));
    return ScenarioRunner::Done();
}

const ScenarioRunner::ExtensionCommand kThrustCommands[] = {
    {"engine tokens", "engine tokens", When::WithSimulator, EngineTokensCommand},
    {"navradio vor", "navradio vor left|right MHZ MODE", When::WithSimulator, NavRadioCommand},
};

// ---- Values of the thrust module's published blocks ---------------------------------------

struct BlockField {
    const char* name;
    size_t offset;
    bool isInt;
};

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
        if (name == f.name) field = &f;
    }
    if (field == nullptr) {
        *error = std::string("no ") + word + " value " + name;
        return false;
    }
    ++*position;
    *text = std::string(word) + " " + name;
    Simulator* simulator = &runner.Sim();
    const std::string label = word;
    *reader = [simulator, field, block, label](double* value, std::string* readError) {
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

const void* AirDataOf(const CockpitStateRecord& cockpit) { return cockpit.airDataBlock; }
const void* AircraftDataOf(const CockpitStateRecord& cockpit) { return cockpit.aircraftDataRecord; }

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

ScenarioRunner::ExtensionCommandSet ThrustCommandSet() {
    return {kThrustCommands, sizeof(kThrustCommands) / sizeof(kThrustCommands[0])};
}

ScenarioRunner::ValueSource AirDataValueSource() { return {"airdata", ParseAirData}; }
ScenarioRunner::ValueSource AircraftDataValueSource() { return {"aircraftdata", ParseAircraftData}; }

}  // namespace sim
