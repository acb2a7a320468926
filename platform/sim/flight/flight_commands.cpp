/*
 * Gives the scenario language its flight commands: setting the aircraft's state, presets, test
 * sounds, waiting for a condition, tracking extremes and printing. kFlightCommands ties the
 * command words to handlers, which receive the words that follow and answer with a Result; an
 * Error without text marks a line of the wrong shape, one with text names the bad value.
 * FlightCommandSet and FlightValueSource hand the table and the `aircraft` value reader to the
 * runner. The presets write straight into the hub's records, so these must be bound first. The
 * list of trackers is shared state: `track` fills it, frame observers update it, and `expect max`
 * and `expect min` read it.
 */
#include "sim/flight/flight_commands.h"

#include <strings.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "gaugekit/records/all_records.h"
#include "sim/flight/flight_model.h"
#include "sim/flight/flight_tokens.h"
#include "sim/script_lexer.h"
#include "sim/value_compare.h"
#include "win32/host.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Args = ScenarioRunner::Args;
using When = ScenarioRunner::When;

constexpr int16_t kPressurisedPsi = 3000;
constexpr int32_t kAutobrakeOff = 1;
constexpr int32_t kFullVolume = 100;
// Bounds `run until`, and with it the frame count computed from the seconds.
constexpr double kMaxRunSeconds = 3600.0;

// A quoted word is text even when it holds digits, so "5" in quotes is no number. Callers must
// test the result before using it.
std::optional<double> Number(const ScriptToken& token) {
    if (token.quoted) return std::nullopt;
    return ParseScriptNumber(token.text);
}

FlightModel& Flight(ScenarioRunner& runner) { return runner.Sim().Flight(); }

// Null without a hub, and otherwise whatever the hub gives for its table; HubRecord tests for both
// at once.
SystemHubTable* HubTable(ScenarioRunner& runner) {
    const HubControl* hub = runner.Sim().Hub();
    return hub != nullptr ? hub->table() : nullptr;
}

// The cast is unchecked: Record has to be the type that belongs to the entry, and the entry has to
// lie within the table. Null means no table or an empty slot. With Record as void it serves as a
// plain presence test, as in SystemRecordsBound.
template <class Record>
Record* HubRecord(ScenarioRunner& runner, int entry) {
    SystemHubTable* table = HubTable(runner);
    return table != nullptr ? static_cast<Record*>(table->entries[entry]) : nullptr;
}

// Joins the words from first up to but not including last, with single spaces, so the spacing of
// the script line is lost. Trackers are found by this text, which makes `track A   B` and `expect
// max A B` meet.
std::string Joined(const Args& args, size_t first, size_t last) {
    std::string text;
    for (size_t i = first; i < last; ++i) text += (i > first ? " " : "") + args[i].text;
    return text;
}

// ---- The aircraft's state --------------------------------------------------------------

Result AircraftPosition(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 2) return ScenarioRunner::Error({});
    const auto latitude = Number(args[0]);
    const auto longitude = Number(args[1]);
    // The limits themselves are accepted: 90 and -180 pass.
    if (!latitude || !longitude || std::fabs(*latitude) > 90.0 || std::fabs(*longitude) > 180.0) {
        return ScenarioRunner::Error("bad position " + Joined(args, 0, 2));
    }
    Flight(runner).SetPosition(runner.Sim().State(), *latitude, *longitude);
    return ScenarioRunner::Done();
}

// The shared body of the commands that take one number. The setter comes as a member pointer and
// is called only once the value lies within low and high, both included.
Result AircraftOneValue(ScenarioRunner& runner, const Args& args, double low, double high,
                        void (FlightModel::*set)(SimState&, double)) {
    if (args.size() != 1) return ScenarioRunner::Error({});
    const auto value = Number(args[0]);
    if (!value || *value < low || *value > high) return ScenarioRunner::Error("bad value " + args[0].text);
    (Flight(runner).*set)(runner.Sim().State(), *value);
    return ScenarioRunner::Done();
}

Result AircraftAltitude(ScenarioRunner& runner, const Args& args) {
    return AircraftOneValue(runner, args, -1000.0, 60000.0, &FlightModel::SetAltitude);
}
Result AircraftHeading(ScenarioRunner& runner, const Args& args) {
    // 0 and 360 are both accepted, while the course of `nav tune` has to stay below 360.
    return AircraftOneValue(runner, args, 0.0, 360.0, &FlightModel::SetMagneticHeading);
}
Result AircraftSpeed(ScenarioRunner& runner, const Args& args) {
    return AircraftOneValue(runner, args, 0.0, 600.0, &FlightModel::SetSpeed);
}

Result AircraftAirborne(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    Flight(runner).SetAirborne(runner.Sim().State(), true);
    return ScenarioRunner::Done();
}

Result AircraftLiftOff(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    Flight(runner).LiftOff(runner.Sim().State());
    return ScenarioRunner::Done();
}

Result AircraftOnGround(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    Flight(runner).SetAirborne(runner.Sim().State(), false);
    return ScenarioRunner::Done();
}

Result Wind(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 2) return ScenarioRunner::Error({});
    const auto direction = Number(args[0]);
    const auto speed = Number(args[1]);
    if (!direction || !speed || *direction < 0.0 || *direction > 360.0 || *speed < 0.0 || *speed > 300.0) {
        return ScenarioRunner::Error("bad wind " + Joined(args, 0, 2));
    }
    Flight(runner).SetWind(runner.Sim().State(), *direction, *speed);
    return ScenarioRunner::Done();
}

// nav tune N MHZ [COURSE]: the crew sets the simulator's own NAV radio N.
Result NavTune(ScenarioRunner& runner, const Args& args) {
    if (args.size() < 2 || args.size() > 3) return ScenarioRunner::Error({});
    const auto radio = Number(args[0]);
    const auto mhz = Number(args[1]);
    // A missing course counts as 0 and is written like a given one, so tuning without a course
    // turns the selector to 0 rather than leaving it where it was.
    const auto course = args.size() == 3 ? Number(args[2]) : std::optional<double>(0.0);
    if (!radio || (*radio != 1 && *radio != 2)) return ScenarioRunner::Error("bad radio " + args[0].text + " (1 or 2)");
    if (!mhz || *mhz < 108.0 || *mhz > 117.95) return ScenarioRunner::Error("bad frequency " + args[1].text + " (108.00 to 117.95)");
    // The message may use the third word, because the default of 0 passes this test: only a course
    // that was given can fail.
    if (!course || *course < 0.0 || *course >= 360.0) return ScenarioRunner::Error("bad course " + args[2].text);
    // The frequency in hundredths above 100 MHz: 110.30 gives 1030. Rounding is needed because the
    // floating-point product may land just below the whole number, and a plain cast would then
    // yield 1029.
    const int32_t hundredths = static_cast<int32_t>(std::lround((*mhz - 100.0) * 100.0));
    uint32_t bcd = 0;
    // Packs one decimal digit into each 4 bits, the lowest first: 1030 yields 0, 3, 0, 1 and so
    // 0x1030. The range test above keeps the value at 1795 or less, so four digits suffice and the
    // leading hundred is left out.
    for (int digit = 0, rest = hundredths; digit < 4; ++digit, rest /= 10) bcd |= static_cast<uint32_t>(rest % 10) << (4 * digit);
    SimState& state = runner.Sim().State();
    state.SetToken(*radio == 1 ? flight::NAV1_FREQUENCY_BCD : flight::NAV2_FREQUENCY_BCD, bcd);
    // The course is set in whole degrees, rounded down: 123.7 becomes 123.
    state.SetToken(*radio == 1 ? flight::NAV1_OBS : flight::NAV2_OBS, std::floor(*course));
    return ScenarioRunner::Done();
}

// aircraft fuel C L R: the center, left main and right main tanks, percent full.
Result AircraftFuel(ScenarioRunner& runner, const Args& args) {
    // The count of 3 has to agree with TANK_COUNT, since the loops below index the arguments by
    // tank.
    if (args.size() != 3) return ScenarioRunner::Error({});
    double percent[flight::TANK_COUNT] = {};
    // All the values are checked before the second loop sets one, so a bad third number leaves
    // every tank as it was. The tank number is also the position of the word.
    for (int tank = 0; tank < flight::TANK_COUNT; ++tank) {
        const auto value = Number(args[tank]);
        if (!value || *value < 0.0 || *value > 100.0) return ScenarioRunner::Error("bad fuel " + Joined(args, 0, 3) + " (0 to 100 %)");
        percent[tank] = *value;
    }
    for (int tank = 0; tank < flight::TANK_COUNT; ++tank) {
        // From percent to level units: 50 gives half of kTankLevelFullUnits.
        Flight(runner).SetTankLevel(runner.Sim().State(), tank, percent[tank] / 100.0 * flight::kTankLevelFullUnits);
    }
    return ScenarioRunner::Done();
}

Result Throttle(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 2) return ScenarioRunner::Error({});
    const auto left = Number(args[0]);
    const auto right = Number(args[1]);
    // Below 0 a lever is in reverse.
    const auto inRange = [](double lever) { return lever >= flight::kReverseLeverFull && lever <= 16383.0; };
    if (!left || !right || !inRange(*left) || !inRange(*right)) {
        return ScenarioRunner::Error("bad levers " + Joined(args, 0, 2) + " (-4096 to 16383)");
    }
    Flight(runner).SetThrottle(runner.Sim().State(), *left, *right);
    return ScenarioRunner::Done();
}

// ---- Presets ------------------------------------------------------------------------------

// The switches of a crew's "powered" flight deck, set as the overhead panel would
// set them; the systems logic then powers the buses from the generators.
void SetPoweredSwitches(ScenarioRunner& runner) {
    // The record pointers are used without a test here and in the two setters below. A preset must
    // have passed SystemRecordsBound before it calls them.
    auto* e = HubRecord<ElectricalSystemRecord>(runner, HUB_ENTRY_ELECTRICAL);
    auto* apu = HubRecord<ApuRecord>(runner, HUB_ENTRY_APU);
    auto* fuel = HubRecord<EngineFuelRecord>(runner, HUB_ENTRY_ENGINE_FUEL);
    auto* overhead = HubRecord<OverheadRecord>(runner, HUB_ENTRY_OVERHEAD);
    auto* pneumatics = HubRecord<PneumaticsRecord>(runner, HUB_ENTRY_PNEUMATICS);
    auto* pressurization = HubRecord<PressurizationRecord>(runner, HUB_ENTRY_PRESSURIZATION);
    auto* doors = HubRecord<DoorsGroundRecord>(runner, HUB_ENTRY_DOORS_GROUND);
    apu->batterySwitch = 1;
    apu->standbyPowerSelector = STANDBY_POWER_AUTO;
    // Switches are written, not their effects: a bus state that has to hold before the systems
    // logic runs is set by PresetPowered itself.
    e->leftGeneratorSwitch = e->rightGeneratorSwitch = 1;
    e->leftDriveConnected = e->rightDriveConnected = 1;
    e->leftBusTieSwitch = e->rightBusTieSwitch = 1;
    e->leftUtilityBusSwitch = e->rightUtilityBusSwitch = 1;
    e->apuGeneratorSwitch = 1;
    fuel->leftFuelControlSwitch = fuel->rightFuelControlSwitch = 1;
    fuel->leftAftPumpSwitch = fuel->leftForwardPumpSwitch = 1;
    fuel->rightAftPumpSwitch = fuel->rightForwardPumpSwitch = 1;
    overhead->leftStartSelector = overhead->rightStartSelector = START_SELECTOR_AUTO;
    pneumatics->leftEngineBleedSwitch = pneumatics->rightEngineBleedSwitch = 1;
    pressurization->leftPackSelector = pressurization->rightPackSelector = 1;   // AUTO
    pressurization->leftRecircFanSwitch = pressurization->rightRecircFanSwitch = 1;
    pressurization->trimAirSwitch = 1;
    pressurization->windowHeatLeftForward = pressurization->windowHeatLeftSide = 1;
    pressurization->windowHeatRightSide = pressurization->windowHeatRightForward = 1;
    doors->leftYawDamperSwitch = doors->rightYawDamperSwitch = 1;
    doors->seatBeltSignSelector = doors->noSmokingSignSelector = SIGN_ON;
}

// A serviced aircraft, cold or running: fire bottles charged, hydraulic
// reservoirs full, the fuel panel's guarded switch closed.
void SetServicedAircraft(ScenarioRunner& runner) {
    // Both presets call this, so only values that suit a running and a stopped aircraft belong
    // here.
    auto* overhead = HubRecord<OverheadRecord>(runner, HUB_ENTRY_OVERHEAD);
    auto* alert = HubRecord<AlertRecord>(runner, HUB_ENTRY_ALERT);
    auto* cockpit = HubRecord<CockpitStateRecord>(runner, HUB_ENTRY_COCKPIT_STATE);
    overhead->engineBottle1Charged = overhead->engineBottle2Charged = overhead->apuBottleCharged = kFireBottleFull;
    alert->cargoBottle1Pressure = alert->cargoBottle2Pressure = kFireBottleFull;
    alert->fuelPanelGuardedSwitch = 1;
    cockpit->leftReservoirQuantity = cockpit->centerReservoirQuantity = cockpit->rightReservoirQuantity = 1.0f;
}

// The cabin's three zones at one temperature, degrees F: a running aircraft's
// conditioned air, a cold one's outside air.
constexpr double kConditionedCabinF = 75.0;
// Writes the zone temperatures themselves and no target, so what happens to them afterwards is up
// to the systems logic.
void SetCabinTemperatures(ScenarioRunner& runner, double temperatureF) {
    auto* pressurization = HubRecord<PressurizationRecord>(runner, HUB_ENTRY_PRESSURIZATION);
    pressurization->zone1TemperatureF = pressurization->zone2TemperatureF = pressurization->zone3TemperatureF = temperatureF;
}

// Names the entries that the presets and their helpers write to. A preset that comes to use
// another record needs its entry added here, or it may write through a null pointer. Testing them
// together up front means a preset is refused whole instead of being left half applied.
bool SystemRecordsBound(ScenarioRunner& runner) {
    for (int entry : {HUB_ENTRY_ELECTRICAL, HUB_ENTRY_APU, HUB_ENTRY_ENGINE_FUEL, HUB_ENTRY_OVERHEAD, HUB_ENTRY_PNEUMATICS,
                      HUB_ENTRY_PRESSURIZATION, HUB_ENTRY_DOORS_GROUND, HUB_ENTRY_HYDRAULICS, HUB_ENTRY_AFDS,
                      HUB_ENTRY_GEAR_FLAPS, HUB_ENTRY_ALERT, HUB_ENTRY_COCKPIT_STATE}) {
        if (HubRecord<void>(runner, entry) == nullptr) return false;
    }
    return true;
}

// A running aircraft: the crew's switches on, the engines running, the IRUs
// aligned in NAV at once (a quick set-up may skip the alignment time), and the
// hydraulic pumps on with the systems pressurised.
Result PresetPowered(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    // Has to stand before the first record is fetched for writing, since nothing below tests for
    // null.
    if (!SystemRecordsBound(runner)) return ScenarioRunner::Error("preset needs the hub's records");
    auto* hydraulics = HubRecord<HydraulicsRecord>(runner, HUB_ENTRY_HYDRAULICS);
    auto* overhead = HubRecord<OverheadRecord>(runner, HUB_ENTRY_OVERHEAD);
    auto* afds = HubRecord<AfdsRecord>(runner, HUB_ENTRY_AFDS);
    auto* gear = HubRecord<GearFlapsRecord>(runner, HUB_ENTRY_GEAR_FLAPS);
    auto* alert = HubRecord<AlertRecord>(runner, HUB_ENTRY_ALERT);
    SetServicedAircraft(runner);
    SetPoweredSwitches(runner);
    // The APU runs until the engines' generators come on line, so the buses are
    // powered from the first frame; the thrust module shows it at its running speed.
    auto* apu = HubRecord<ApuRecord>(runner, HUB_ENTRY_APU);
    // Selector, state and door are set together so that the records describe a finished start.
    // With the selector alone, the APU would not yet count as running in the first frame.
    apu->apuSelector = APU_SELECTOR_ON;
    apu->apuState = APU_RUNNING;
    apu->apuInletDoor = APU_DOOR_OPEN;
    // The buses as the electrical system will find them, so that nothing sees a
    // frame without power before its first update.
    auto* e = HubRecord<ElectricalSystemRecord>(runner, HUB_ENTRY_ELECTRICAL);
    e->leftMainAcBus = e->rightMainAcBus = BUS_POWERED;
    // The fuel reaching the engines as the fuel logic will find it, so that
    // nothing cuts the running engines off before its first update.
    auto* fuel = HubRecord<EngineFuelRecord>(runner, HUB_ENTRY_ENGINE_FUEL);
    // Written beside the fuel control switches and pumps that SetPoweredSwitches has turned on, so
    // the flags agree with the panel.
    fuel->leftEngineHasFuel = fuel->rightEngineHasFuel = 1;
    e->standbyAcBus = e->standbyDcBus = BUS_POWERED;
    e->batteryBus = e->hotBatteryBus = BUS_POWERED;
    // Names the source that fits the first frame: the APU, marked as running above, although the
    // engine generator switches are on as well.
    e->leftMainBusSource = e->rightMainBusSource = BUS_SOURCE_APU;
    // The pressures are given directly, because the pumps switched on below have had no time to
    // build them up.
    hydraulics->leftPressurePsi = hydraulics->centerPressurePsi = hydraulics->rightPressurePsi = kPressurisedPsi;
    hydraulics->leftEnginePumpSwitch = hydraulics->rightEnginePumpSwitch = 1;
    hydraulics->centerElectricPump1Switch = hydraulics->centerElectricPump2Switch = 1;
    hydraulics->leftDemandPumpSelector = hydraulics->rightDemandPumpSelector = DEMAND_PUMP_AUTO;
    hydraulics->centerAirPumpSelector = DEMAND_PUMP_AUTO;
    hydraulics->leftControlValveA = hydraulics->leftControlValveB = 1;
    hydraulics->centerControlValveA = hydraulics->centerControlValveB = 1;
    hydraulics->rightControlValveA = hydraulics->rightControlValveB = 1;
    hydraulics->leftStabTrimCutout = hydraulics->rightStabTrimCutout = 1;
    hydraulics->stabTrimFailure = 0;
    // Mode and state go to NAV together, as the mode alone would still leave the alignment to be
    // done. The offsets and the heading entry are zeroed so that nothing from an earlier use of a
    // unit shifts its position or heading.
    for (int unit = 0; unit < kIruCount; ++unit) {
        overhead->iruModeSelector[unit] = IRU_MODE_NAV;
        overhead->iruState[unit] = IRU_STATE_NAV;
        overhead->iruLatitudeOffset[unit] = overhead->iruLongitudeOffsetNm[unit] = 0.0;
        overhead->iruHeadingEntry[unit] = 0.0;
    }
    // Clears failures set earlier in the scenario. A script that wants one of them together with
    // this preset has to set it after the preset.
    afds->autopilotFailure = afds->flightDirectorFailure = 0;
    afds->navReceiverFailure = afds->radioAltimeterFailure = afds->navigationFailure = 0;
    afds->autothrottleFailure = afds->rollServoFailure = afds->efisFailure = 0;
    gear->autobrakeSelector = kAutobrakeOff;
    // Only silence is raised to full: a volume of 40 stays 40.
    if (alert->masterVolume == 0) alert->masterVolume = kFullVolume;   // the hub's volume preference
    SetCabinTemperatures(runner, kConditionedCabinF);
    Flight(runner).SetEnginesRunning(runner.Sim().State(), true);
    return ScenarioRunner::Done();
}

// Cold and dark: every switch of the flight deck off, the engines stopped; the
// systems logic takes the buses down.
Result PresetCold(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    if (!SystemRecordsBound(runner)) return ScenarioRunner::Error("preset needs the hub's records");
    auto* e = HubRecord<ElectricalSystemRecord>(runner, HUB_ENTRY_ELECTRICAL);
    auto* apu = HubRecord<ApuRecord>(runner, HUB_ENTRY_APU);
    auto* hydraulics = HubRecord<HydraulicsRecord>(runner, HUB_ENTRY_HYDRAULICS);
    auto* overhead = HubRecord<OverheadRecord>(runner, HUB_ENTRY_OVERHEAD);
    auto* fuel = HubRecord<EngineFuelRecord>(runner, HUB_ENTRY_ENGINE_FUEL);
    // Cold does not mean unserviced: bottles and reservoirs are filled here just as for the
    // powered preset.
    SetServicedAircraft(runner);
    apu->batterySwitch = 0;
    apu->apuSelector = APU_SELECTOR_OFF;
    apu->externalPower = EXTERNAL_POWER_NONE;
    e->leftGeneratorSwitch = e->rightGeneratorSwitch = e->apuGeneratorSwitch = 0;
    e->leftBusTieSwitch = e->rightBusTieSwitch = 0;
    e->leftUtilityBusSwitch = e->rightUtilityBusSwitch = 0;
    e->leftDriveConnected = e->rightDriveConnected = 1;   // the drives are connected on the ground
    fuel->leftFuelControlSwitch = fuel->rightFuelControlSwitch = 0;
    overhead->leftStartSelector = overhead->rightStartSelector = START_SELECTOR_AUTO;   // their resting place
    // Set to zero at once, so that no pressure lingers from a powered state before the systems
    // logic runs.
    hydraulics->leftPressurePsi = hydraulics->centerPressurePsi = hydraulics->rightPressurePsi = 0;
    // State and mode go off together, so a later start has to begin from an unaligned unit.
    for (int unit = 0; unit < kIruCount; ++unit) {
        overhead->iruModeSelector[unit] = IRU_MODE_OFF;
        overhead->iruState[unit] = IRU_STATE_OFF;
    }
    // Celsius to Fahrenheit: 15 gives 15 * 1.8 + 32 = 59. The outside temperature is read once, at
    // this moment, so a scenario that wants another cold cabin has to change it before the preset.
    SetCabinTemperatures(runner, runner.Sim().State().Token(flight::OAT_DEG_C) * 1.8 + 32.0);
    Flight(runner).SetEnginesRunning(runner.Sim().State(), false);
    return ScenarioRunner::Done();
}

// ---- Sounds in the add-on folder ------------------------------------------------------------

std::vector<uint8_t> WaveImage(const std::string& label, bool malformed) {
    // Builds a wave file in memory. Its sample data opens with the text SND: and the label, ended
    // by a zero byte, so the label can be read back from the data; a short tone follows.
    std::vector<uint8_t> data;
    const std::string text = "SND:" + label;
    data.insert(data.end(), text.begin(), text.end());
    data.push_back(0);
    // The tone swings 50 either side of 128, from 78 to 178, and so stays within a byte.
    for (int i = 0; i < 400; ++i) data.push_back(static_cast<uint8_t>(128 + 50 * std::sin(i * 0.3)));
    // RIFF chunks are aligned to even lengths. The label GEAR gives 8 + 1 + 400 = 409 bytes, so
    // one more is added at the tone's middle value; it counts as data in the sizes below.
    if (data.size() % 2) data.push_back(128);
    // Writes the lowest byte first whatever the host's own order, as RIFF asks.
    auto word = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    std::vector<uint8_t> image = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 8 and 16 for the format chunk, 8
    // for the data header, then the data. With 410 data bytes that makes 446.
    word(image, static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size()));
    image.insert(image.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // A malformed image carries a format chunk too short to hold a format.
    const uint32_t formatBytes = malformed ? 12 : 16;
    word(image, formatBytes);
    const uint8_t format[16] = {1, 0, 1, 0, 0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0};
    image.insert(image.end(), format, format + formatBytes);
    image.insert(image.end(), {'d', 'a', 't', 'a'});
    word(image, static_cast<uint32_t>(data.size()));
    image.insert(image.end(), data.begin(), data.end());
    return image;
}

// addon sound NAME valid "LABEL" | addon sound NAME malformed
Result AddonSound(ScenarioRunner& runner, const Args& args) {
    if (args.size() < 2 || args[0].quoted) return ScenarioRunner::Error({});
    // The word count belongs to the form: valid needs a label, malformed takes none. A line that
    // mixes the two matches neither and is refused.
    const bool malformed = args[1].text == "malformed" && args.size() == 2;
    const bool valid = args[1].text == "valid" && args.size() == 3;
    if (!malformed && !valid) return ScenarioRunner::Error({});
    // Letters, digits and underscores only, so the name can hold neither a separator nor a dot and
    // the file stays within the Sounds folder. The cast is needed because isalnum is undefined for
    // a negative char.
    for (char c : args[0].text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return ScenarioRunner::Error("bad sound name " + args[0].text);
    }
    // Written in the run's own copy of the simulator folder, and never over a file there.
    std::string copyError;
    // Has to come before the root is read for the path below, so that the path leads into the
    // private copy.
    if (!runner.Sim().UsePrivateRoot(&copyError)) return ScenarioRunner::Error(copyError);
    const std::filesystem::path folder = std::filesystem::path(runner.Sim().Options().root) / "Corvane" / "VI52-300" / "Sounds";
    std::error_code error;
    // A failure is not reported here: without the folder the stream cannot open, and the test
    // after the write catches it.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / (args[0].text + ".WAV");
    if (std::filesystem::exists(file, error)) return ScenarioRunner::Error(file.string() + " is there already");
    // A malformed sound has no label of its own, so its name stands in.
    const std::vector<uint8_t> image = WaveImage(valid ? args[2].text : args[0].text, malformed);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (!out) return ScenarioRunner::Error("cannot write " + file.string());
    return ScenarioRunner::Done();
}

Result ExpectSoundCount(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 2) return ScenarioRunner::Error({});
    const auto want = ParseScriptInteger(args[1].text, 0, 1000000);
    if (!want) return ScenarioRunner::Error("bad count " + args[1].text);
    int64_t count = 0;
    // Adds 1 for each played name that matches without regard to case. The count has to be met
    // exactly, so a wanted 0 asserts that the sound did not play.
    for (const std::string& sound : win32host::SoundsPlayed()) count += strcasecmp(sound.c_str(), args[0].text.c_str()) == 0;
    if (count == *want) return ScenarioRunner::Pass();
    return ScenarioRunner::Fail("sound " + args[0].text + " played " + std::to_string(*want) + " times saw " +
                                std::to_string(count));
}

// ---- Running until, tracking ------------------------------------------------------------------

// A value reference of the scenario language read as a number: it goes through
// a condition so that every kind of reference works.
struct NumericReference {
    // The text beside the parsed condition is the reference as the script wrote it. It serves the
    // messages and is the key by which trackers are matched.
    ScenarioRunner::Condition condition;
    std::string text;
};

// Turns a bare reference into a complete condition by adding `== 0`, so the runner's own parser
// can read it. Whether the comparison holds is never used; ReadNumber wants only the value seen.
// The arguments must not be empty, which Track makes sure of.
bool ParseNumericReference(ScenarioRunner& runner, const Args& args, NumericReference* reference, std::string* error) {
    Args withCondition = args;
    withCondition.push_back({false, "=="});
    withCondition.push_back({false, "0"});
    size_t position = 0;
    if (!runner.ParseCondition(withCondition, &position, &reference->condition, error)) return false;
    // The parser may stop inside the two added words, which the script never contained. The
    // minimum then falls back to the last real word: with 2 arguments and a position of 3, the
    // message names argument 1.
    if (position != withCondition.size()) {
        *error = "unexpected " + args[std::min(position, args.size() - 1)].text;
        return false;
    }
    reference->text = Joined(args, 0, args.size());
    return true;
}

// Evaluates the condition for the text of the value it saw and reads that text as a number.
bool ReadNumber(ScenarioRunner& runner, const NumericReference& reference, double* value, std::string* error) {
    bool holds = false;
    std::string seen;
    if (!runner.EvaluateCondition(reference.condition, &holds, &seen, error)) return false;
    char* end = nullptr;
    *value = std::strtod(seen.c_str(), &end);
    // strtod leaves end at the start when it finds no number at all. A text that merely begins
    // with one is accepted: "12 ft" reads as 12.
    if (end == seen.c_str()) {
        *error = reference.text + " is not a number (" + seen + ")";
        return false;
    }
    return true;
}

// The minimum and maximum mean something only while sampled is true. Clearing that flag is how a
// record is started afresh.
struct Tracker {
    NumericReference reference;
    double minimum;
    double maximum;
    bool sampled;
};

// Holds pointers because the frame observers keep the address of their tracker: when the vector
// grows, the trackers themselves stay put. Entries must not be removed, or an observer would be
// left with a dangling pointer. The list is one for the whole process, not one for each runner.
std::vector<std::unique_ptr<Tracker>>& Trackers() {
    static std::vector<std::unique_ptr<Tracker>> trackers;
    return trackers;
}

// Runs once a frame through the observer. A read that fails is passed over and leaves the record
// as it is. The first value sets both ends: 10, then 4, then 12 leaves a minimum of 4 and a
// maximum of 12.
void Sample(ScenarioRunner& runner, Tracker& tracker) {
    double value = 0.0;
    std::string error;
    if (!ReadNumber(runner, tracker.reference, &value, &error)) return;
    if (!tracker.sampled || value < tracker.minimum) tracker.minimum = value;
    if (!tracker.sampled || value > tracker.maximum) tracker.maximum = value;
    tracker.sampled = true;
}

Result Track(ScenarioRunner& runner, const Args& args) {
    if (args.empty()) return ScenarioRunner::Error({});
    auto tracker = std::make_unique<Tracker>();
    std::string error;
    if (!ParseNumericReference(runner, args, &tracker->reference, &error)) return ScenarioRunner::Error(error);
    double value = 0.0;
    // Read once straight away, so that a reference without a number is refused on its own line,
    // and so that the value at this moment counts as the first sample.
    if (!ReadNumber(runner, tracker->reference, &value, &error)) return ScenarioRunner::Error(error);
    tracker->minimum = tracker->maximum = value;
    tracker->sampled = true;
    Tracker* kept = tracker.get();
    // A second `track` of the same value starts its record afresh.
    auto& trackers = Trackers();
    for (auto& existing : trackers) {
        // The older tracker keeps its observer and begins again at the next frame. That does no
        // harm, since ExpectExtreme prefers the newer one.
        if (existing->reference.text == kept->reference.text) existing->sampled = false;
    }
    trackers.push_back(std::move(tracker));
    // The observer keeps a reference to the runner and a bare pointer to the tracker, so both have
    // to outlive the flight model's use of it.
    Flight(runner).AddFrameObserver([&runner, kept]() { Sample(runner, *kept); });
    return ScenarioRunner::Done();
}

Result ExpectExtreme(ScenarioRunner& runner, const Args& args, bool maximum) {
    // Looks for the first unquoted comparison sign. What stands before it is the reference, and
    // exactly one word may follow: `A B == 5` has the sign at 2 and 4 words in all.
    size_t opAt = 0;
    while (opAt < args.size() && (args[opAt].quoted || !ParseCompareOp(args[opAt].text))) ++opAt;
    if (opAt == 0 || opAt + 2 != args.size()) return ScenarioRunner::Error({});
    const std::string text = Joined(args, 0, opAt);
    const CompareOp op = *ParseCompareOp(args[opAt].text);
    const auto want = Number(args[opAt + 1]);
    if (!want) return ScenarioRunner::Error("bad value " + args[opAt + 1].text);
    const Tracker* found = nullptr;
    for (const auto& tracker : Trackers()) {
        // There is no early exit: the last match wins, which is the newest tracker of that text.
        // The reference has to be written with the same words as in its `track` line.
        if (tracker->reference.text == text && tracker->sampled) found = tracker.get();
    }
    if (found == nullptr) return ScenarioRunner::Error("no track " + text + " before this line");
    const double seen = maximum ? found->maximum : found->minimum;
    const std::string expectation = std::string(maximum ? "max " : "min ") + text + " " + CompareOpText(op) + " " +
                                    FormatNumber(*want);
    // The tolerance is zero, so an equality holds only for the exact value; for a changing
    // quantity an upper or lower bound is the better test.
    if (CompareNumbers(op, seen, *want, 0.0)) return ScenarioRunner::Pass();
    return ScenarioRunner::Fail(expectation + " saw " + FormatNumber(seen));
}

Result ExpectMax(ScenarioRunner& runner, const Args& args) { return ExpectExtreme(runner, args, true); }
Result ExpectMin(ScenarioRunner& runner, const Args& args) { return ExpectExtreme(runner, args, false); }

// run until X OP V [TOL] max S s
Result RunUntil(ScenarioRunner& runner, const Args& args) {
    // The last unquoted max is taken, so the same word earlier in the condition does not cut it
    // short. The size of the arguments stands for not found.
    size_t maxAt = args.size();
    for (size_t i = 0; i < args.size(); ++i) {
        if (!args[i].quoted && args[i].text == "max") maxAt = i;
    }
    // The line has to end in exactly three words: max, the seconds and s.
    if (maxAt == args.size() || maxAt + 3 != args.size() || args[maxAt + 2].text != "s") return ScenarioRunner::Error({});
    const auto seconds = Number(args[maxAt + 1]);
    if (!seconds || *seconds <= 0.0 || *seconds > kMaxRunSeconds) return ScenarioRunner::Error("bad time " + args[maxAt + 1].text);
    const Args conditionArgs(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(maxAt));
    ScenarioRunner::Condition condition;
    size_t position = 0;
    std::string error;
    if (!runner.ParseCondition(conditionArgs, &position, &condition, &error)) return ScenarioRunner::Error(error);
    // Words left over after a complete condition make the line wrong; they are not ignored.
    if (position != conditionArgs.size()) return ScenarioRunner::Error({});

    Simulator& simulator = runner.Sim();
    // Simulated time, not the clock's: 2.5 s at 30 frames per second makes 75 frames.
    const auto frames = static_cast<uint64_t>(std::llround(*seconds * simulator.Options().framesPerSecond));
    bool holds = false;
    FieldValue saw;
    // Tests before it runs a frame, so a condition that holds already passes without advancing the
    // simulator. With a limit of 75 frames there are up to 76 tests, the last one after the final
    // frame.
    for (uint64_t frame = 0;; ++frame) {
        // Reset on each round, so a failure reports what the last test saw and nothing older.
        saw = FieldValue{};
        // A value that cannot be read fails the command at once; waiting longer is not tried.
        if (!runner.TestCondition(condition, &holds, &saw, &error)) {
            return ScenarioRunner::Fail(runner.ConditionText(condition) + " saw nothing: " + error);
        }
        if (holds) return ScenarioRunner::Pass();
        // A request to quit ends the wait early and leads to the same failure text as running out
        // of time.
        if (frame >= frames || simulator.QuitRequested()) break;
        simulator.RunFrames(1);
    }
    return ScenarioRunner::Fail(runner.ConditionText(condition) + " within " + FormatNumber(*seconds) + " s saw " +
                                runner.SeenText(condition, saw));
}

// ---- Printing -----------------------------------------------------------------------------------

Result PrintAircraft(ScenarioRunner& runner, const Args& args) {
    const FlightModel& flight = Flight(runner);
    std::vector<std::string> names;
    // Without names, all of the model's values are printed in the order it lists them.
    if (args.empty()) names = FlightModel::ValueNames();
    for (const ScriptToken& token : args) names.push_back(token.text);
    std::string line = "aircraft";
    for (const std::string& name : names) {
        double value = 0.0;
        // The line is printed only after the loop, so one unknown name prints nothing at all.
        if (!flight.Value(name, &value)) return ScenarioRunner::Error("no aircraft value " + name);
        char text[64];
        // Six significant digits: 12345.678 shows as 12345.7. A long name is cut to fit the
        // buffer.
        std::snprintf(text, sizeof(text), " %s %.6g", name.c_str(), value);
        line += text;
    }
    runner.Out() << line << "\n";
    return ScenarioRunner::Done();
}

// The annunciations as the printed line shows them.
struct ModeText {
    int32_t mode;
    const char* text;
};
constexpr ModeText kPitchModeTexts[] = {
    {PITCH_NONE, "-"},   {PITCH_ALT_HOLD, "ALT HOLD"}, {PITCH_VS, "V/S"},  {PITCH_FLCH, "FL CH"},  {PITCH_VNAV, "VNAV"},
    {PITCH_GS, "G/S"},   {PITCH_FD_TAKEOFF, "TO"},     {PITCH_TOGA, "TO/GA"}, {PITCH_FLARE, "FLARE"},
};
constexpr ModeText kRollModeTexts[] = {
    {ROLL_NONE, "-"},  {ROLL_HDG_HOLD, "HDG HOLD"}, {ROLL_HDG_SEL, "HDG SEL"}, {ROLL_LNAV, "LNAV"}, {ROLL_LOC, "LOC"},
    {ROLL_BCRS, "B/CRS"}, {ROLL_FD_TAKEOFF, "TO"},  {ROLL_TOGA, "TO/GA"},      {ROLL_ROLLOUT, "ROLLOUT"},
};
constexpr ModeText kAutothrottleModeTexts[] = {
    {AT_OFF, "OFF"},   {AT_ARMED, "ARM"},       {AT_THROTTLE_HOLD, "HOLD"}, {AT_N1, "N1"}, {AT_SPD, "SPD"},
    {AT_FLCH, "FL CH"}, {AT_VNAV, "VNAV"},      {AT_RETARD, "RETARD"},      {AT_GA, "GA"}, {AT_UNAVAILABLE, "UNAVAIL"},
};

// Takes the table by reference, so its length comes from the type and a new row needs no count. A
// mode without a row gives a question mark, which keeps the printed line whole. The number has to
// be looked up in the table of its own kind.
template <size_t N>
const char* ModeTextOf(const ModeText (&texts)[N], int32_t mode) {
    for (const ModeText& t : texts) {
        if (t.mode == mode) return t.text;
    }
    return "?";
}

Result PrintModes(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    const auto* afds = HubRecord<AfdsRecord>(runner, HUB_ENTRY_AFDS);
    if (afds == nullptr) return ScenarioRunner::Error("no AfdsRecord");
    char line[256];
    // snprintf cuts the line at the buffer's size instead of running over it. A seat that is not
    // in CMD adds an empty text, so only the engaged ones appear after the AP state.
    std::snprintf(line, sizeof(line),
                  "modes: A/T %s | roll %s (armed %s) | pitch %s (armed %s) | AP %s%s%s%s | windows hdg %03d alt %d "
                  "v/s %d spd %d",
                  ModeTextOf(kAutothrottleModeTexts, afds->autothrottleMode), ModeTextOf(kRollModeTexts, afds->rollModeActive),
                  ModeTextOf(kRollModeTexts, afds->rollModeArmed), ModeTextOf(kPitchModeTexts, afds->pitchModeActive),
                  ModeTextOf(kPitchModeTexts, afds->pitchModeArmed), afds->autopilotStatus == AP_ENGAGED ? "CMD" : "off",
                  afds->cmdLeft ? " L" : "", afds->cmdCenter ? " C" : "", afds->cmdRight ? " R" : "",
                  static_cast<int>(afds->headingWindow), static_cast<int>(afds->altitudeWindow), afds->verticalSpeedWindow,
                  static_cast<int>(afds->speedWindow));
    runner.Out() << line << "\n";
    return ScenarioRunner::Done();
}

// Each row holds the command's words, its usage, when it may run and its handler. `addon sound`
// alone runs before the start, so its file is in place when the simulator comes up; the others act
// on a simulator that exists. A new command needs only a row here.
const ScenarioRunner::ExtensionCommand kFlightCommands[] = {
    {"aircraft position", "aircraft position LAT LON", When::WithSimulator, AircraftPosition},
    {"aircraft altitude", "aircraft altitude FT", When::WithSimulator, AircraftAltitude},
    {"aircraft heading", "aircraft heading DEG", When::WithSimulator, AircraftHeading},
    {"aircraft speed", "aircraft speed KT", When::WithSimulator, AircraftSpeed},
    {"aircraft airborne", "aircraft airborne", When::WithSimulator, AircraftAirborne},
    {"aircraft on ground", "aircraft on ground", When::WithSimulator, AircraftOnGround},
    {"aircraft liftoff", "aircraft liftoff", When::WithSimulator, AircraftLiftOff},
    {"nav tune", "nav tune 1|2 MHZ [COURSE]", When::WithSimulator, NavTune},
    {"wind", "wind DIR KT", When::WithSimulator, Wind},
    {"throttle", "throttle L R", When::WithSimulator, Throttle},
    {"aircraft fuel", "aircraft fuel CENTER LEFT RIGHT (percent)", When::WithSimulator, AircraftFuel},
    {"preset powered", "preset powered", When::WithSimulator, PresetPowered},
    {"preset cold", "preset cold", When::WithSimulator, PresetCold},
    {"addon sound", "addon sound NAME valid \"LABEL\" | addon sound NAME malformed", When::BeforeStart, AddonSound},
    {"run until", "run until X OP V [TOL] max S s", When::WithSimulator, RunUntil},
    {"track", "track X", When::WithSimulator, Track},
    {"expect max", "expect max X OP V", When::WithSimulator, ExpectMax},
    {"expect min", "expect min X OP V", When::WithSimulator, ExpectMin},
    {"expect sound count", "expect sound count NAME N", When::WithSimulator, ExpectSoundCount},
    {"print aircraft", "print aircraft [NAME ...]", When::WithSimulator, PrintAircraft},
    {"print modes", "print modes", When::WithSimulator, PrintModes},
};

// Reads the name that follows the word `aircraft` in a condition. The position moves on only when
// the name is accepted.
bool ParseAircraftValue(ScenarioRunner& runner, const Args& args, size_t* position, std::string* text,
                        ScenarioRunner::ValueReader* reader, std::string* error) {
    if (*position >= args.size() || args[*position].quoted) {
        *error = "expected an aircraft value after aircraft";
        return false;
    }
    const std::string name = args[*position].text;
    double probe = 0.0;
    // A trial read, so that a misspelt name is reported when the line is parsed and not at the
    // first evaluation.
    if (!Flight(runner).Value(name, &probe)) {
        *error = "no aircraft value " + name;
        return false;
    }
    ++*position;
    *text = "aircraft " + name;
    // The reader is called after this function has returned, so it keeps its own copy of the name
    // and a pointer to the simulator, which has to outlive it.
    Simulator* simulator = &runner.Sim();
    *reader = [simulator, name](double* value, std::string* readError) {
        if (simulator->Flight().Value(name, value)) return true;
        *readError = "no aircraft value " + name;
        return false;
    };
    return true;
}

}  // namespace

// Hands out a pointer into the static table, with the count taken from the array itself, so the
// set stays valid for the whole run.
ScenarioRunner::ExtensionCommandSet FlightCommandSet() {
    return {kFlightCommands, sizeof(kFlightCommands) / sizeof(kFlightCommands[0])};
}

// The same values serve conditions, `track` and `print aircraft`, as they all end in
// FlightModel::Value.
ScenarioRunner::ValueSource FlightValueSource() { return {"aircraft", ParseAircraftValue}; }

}  // namespace sim
