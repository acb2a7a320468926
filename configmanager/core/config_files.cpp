/*
 * Reads the aircraft's INI-style configuration files into a LoadPlan and writes the plan, with the
 * options chosen for the save, back to them. The readers go through the Windows profile calls
 * wrapped near the top; a bad number mostly leaves a default standing instead of raising an error.
 * The savers take everything from the plan and the options, and collect their failures in one
 * SaveReport, so a file that cannot be written does not stop the others. The seating reader has to
 * fill the plan before a save, because the seat and hold weights written come from its records.
 */
#include "configmanager/core/config_files.h"

#include <strings.h>

#include <cmath>
#include <cstdlib>

#include "configmanager/core/load_model.h"
#include "win32/win32.h"

namespace cm {

// Candidate files only: save_model_config skips an entry whose folder the aircraft does not have.
const char* const kModelWriteFiles[kModelFileCount] = {
    "model\\model.cfg", "model.GE_0\\model.cfg", "model.PW\\model.cfg", "model.PW_0\\model.cfg", "model.RR\\model.cfg",
};

namespace {

// read_ini_string's buffer: 254 characters and the terminator.
constexpr DWORD kIniValueChars = 255;
// A file larger than this is no configuration file of ours.
constexpr size_t kConfigFileLimitBytes = 16u << 20;

constexpr char kSeatingSectionRead[] = "Aircraft.0";
// Differs from the read name only in case. The Windows profile calls ignore case in section and
// key names, so both reach the same section.
constexpr char kSeatingSectionWrite[] = "aircraft.0";
constexpr int16_t kConfigurationCap = 2;      // above 1 taken as 2
// An index, not a count: the seat loops include it, so 299 means 300 seats.
constexpr int16_t kSeatIndexCap = 299;        // above 298 taken as 299
constexpr int16_t kSeatIndexCapFrom = 298;
constexpr int16_t kCargoIndexCap = 4;         // above 3 taken as 4
constexpr int16_t kSeatSize = 10;

// Tested on the 32-bit value before it is narrowed; a cast made first would wrap 40000 to a
// negative number.
bool fits_16_bits(int32_t value) { return value >= INT16_MIN && value <= INT16_MAX; }

// A field's integer value: a number, rounded half to even, that fits 16 bits;
// anything else leaves the field as it was.
void set_16_bit_field(const std::string& text, int16_t& field) {
    const std::string value = trim_blanks(text);
    if (value.empty()) return;
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // Refuses text without a leading number, text with something after it such as "12a", and the
    // "inf" and "nan" that strtod accepts.
    if (end == value.c_str() || *end != '\0' || !std::isfinite(number)) return;
    const double rounded = std::nearbyint(number);
    // Tested after rounding: 32767.4 becomes 32767 and is kept, 32767.5 becomes 32768 and is
    // refused.
    if (rounded < INT16_MIN || rounded > INT16_MAX) return;
    field = static_cast<int16_t>(rounded);
}

// A missing key reads as 0 and does overwrite the field; only a number outside 16 bits leaves it
// alone. That differs from set_16_bit_field, where empty text changes nothing.
void read_16_bit(const std::string& section, const std::string& key, const std::string& file, int16_t& field) {
    const int32_t value = read_ini_int(section, key, file);
    if (fits_16_bits(value)) field = static_cast<int16_t>(value);
}

std::string indexed(const char* prefix, int index) { return prefix + std::to_string(index); }

// One file that a save rewrites key by key. A file that holds NUL bytes, or is
// too large to be one of the aircraft's text files, is refused as a whole rather
// than rewritten line by line.
class IniTarget {
public:
    // An existing file is read whole just to decide whether it may be edited; the bytes are then
    // dropped. A file that does not exist yet passes, since the first write can create it.
    IniTarget(const AircraftFolder& folder, const std::string& relative, SaveReport& report)
        : folder_(folder), relative_(relative), report_(report) {
        if (!folder.exists(relative)) return;
        const std::optional<std::string> bytes = folder.read(relative, kConfigFileLimitBytes);
        if (!bytes) {
            fail("cannot be read");
        } else if (bytes->find('\0') != std::string::npos) {
            fail("not a text file, left as it was");
        }
    }

    void write(const std::string& section, const std::string& key, const std::string& value) {
        // After the first failure the remaining keys are skipped, so each target adds at most one
        // line to the report.
        if (failed_) return;
        if (!write_ini_string(section, key, value, folder_.path(relative_))) {
            fail(GetLastError() == ERROR_ACCESS_DENIED ? "access denied" : "cannot be written");
        }
    }

private:
    void fail(const std::string& reason) {
        failed_ = true;
        report_.failures.push_back(relative_ + " (" + reason + ")");
    }

    // Folder and report are held by reference and must outlive the target; the relative name is a
    // copy.
    const AircraftFolder& folder_;
    std::string relative_;
    SaveReport& report_;
    bool failed_ = false;
};

}  // namespace

// ---- INI routines -------------------------------------------------------------------------

bool write_ini_string(const std::string& section, const std::string& key, const std::string& value,
                      const std::string& file) {
    // A null value would delete the key, but c_str() is never null, so an empty string is written
    // as an empty value.
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) != FALSE;
}

int32_t read_ini_int(const std::string& section, const std::string& key, const std::string& file) {
    // The Windows call returns an unsigned number; the cast brings a negative entry such as -1
    // back. A missing key gives 0.
    return static_cast<int32_t>(GetPrivateProfileIntA(section.c_str(), key.c_str(), 0, file.c_str()));
}

std::string read_ini_string(const std::string& section, const std::string& key, const std::string& file) {
    // The default of one blank loses its trailing blank: a missing key gives nothing.
    char buffer[kIniValueChars];
    // The returned length leaves out the terminator. A longer value is cut to what the buffer
    // holds.
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), " ", buffer, kIniValueChars, file.c_str());
    std::string value(buffer, length);
    for (char& c : value) {
        // Turned into blanks so that the trim below can take them off the ends.
        if (c == '\0') c = ' ';
    }
    return trim_blanks(value);
}

// Keeps the first character only, as set_text steps over exactly one character per delimiter. An
// empty delimiter means the text is not split.
void Parser::set_parse(const std::string& delimiter) { delimiter_ = delimiter.substr(0, 1); }

// Field 0 holds the whole text and the pieces start at 1. Empty pieces are dropped, so later ones
// move up: split at commas, "1,,40" gives field 1 "1" and field 2 "40".
void Parser::set_text(const std::string& text) {
    text_ = text;
    fields_.assign(1, "");
    if (text.empty()) return;
    fields_[0] = text;
    if (delimiter_.empty()) {
        fields_.push_back(text);
        return;
    }
    // The added delimiter closes the last piece, so the loop needs no separate step for the tail.
    const std::string walked = text + delimiter_;
    size_t start = 0;
    for (size_t next = walked.find(delimiter_, start); next != std::string::npos; next = walked.find(delimiter_, start)) {
        if (next > start) fields_.push_back(walked.substr(start, next - start));
        start = next + 1;
    }
}

// Gives null for an index past the last piece, which callers use to detect a short entry. The
// pointer goes stale at the next set_text.
const std::string* Parser::field(int index) const {
    if (index < 0 || index >= static_cast<int>(fields_.size())) return nullptr;
    return &fields_[static_cast<size_t>(index)];
}

// ---- Readers ----------------------------------------------------------------------------------

int16_t get_seating_config(const AircraftFolder& folder, LoadPlan& plan) {
    // The configuration is returned to the caller and not stored in the plan. Everything else read
    // here goes into the plan, replacing its earlier seats and holds.
    const std::string file = folder.path(kSeatingFile);
    const char* section = kSeatingSectionRead;
    plan.background = read_ini_string(section, "background", file);
    plan.max_gross_weight = read_ini_int(section, "max_gross_weight", file);
    read_16_bit(section, "PassengerWeight", file, plan.passenger_weight);
    int16_t configuration = 0;
    read_16_bit(section, "ConfigurationCurrent", file, configuration);
    if (configuration > 1) configuration = kConfigurationCap;
    int16_t seats = 0;
    read_16_bit(section, "numberSeats", file, seats);
    // numberSeats is the last seat's index: 263 gives 264 seats, numbered 0 to 263.
    if (seats > kSeatIndexCapFrom) seats = kSeatIndexCap;
    // A negative count names no seats at all.
    plan.number_seats = seats < 0 ? -1 : seats;

    // With -1 this is 0, so both lists are empty and the loop below does not run.
    const size_t seatCount = static_cast<size_t>(plan.number_seats + 1);
    plan.seats.assign(seatCount, SeatRecord{});
    plan.seat_resets.assign(seatCount, 0);
    for (int i = 0; i <= plan.number_seats; ++i) {
        SeatRecord& seat = plan.seats[static_cast<size_t>(i)];
        const std::string text = read_ini_string(section, indexed("seat.", i), file);
        if (!text.empty()) {
            Parser parser;
            parser.set_text(text);
            // Pieces count from 1 because field 0 is the whole entry. A missing or unusable piece
            // keeps the default of the new SeatRecord.
            if (const std::string* type = parser.field(1)) set_16_bit_field(*type, seat.type);
            if (const std::string* x = parser.field(2)) set_16_bit_field(*x, seat.x);
            if (const std::string* y = parser.field(3)) set_16_bit_field(*y, seat.y);
        }
        seat.width = kSeatSize;
        seat.height = kSeatSize;
        read_16_bit(section, indexed("seatReset.", i), file, plan.seat_resets[static_cast<size_t>(i)]);
        read_16_bit(section, indexed("seatCurrent.", i), file, seat.weight);
    }

    int16_t cargo = 0;
    read_16_bit(section, "numberCargo", file, cargo);
    // Also a last index: the cap of 4 keeps the loop below within five holds.
    if (cargo > 3) cargo = kCargoIndexCap;
    plan.number_cargo = cargo < 0 ? -1 : cargo;
    // Clears holds beyond the new count too, since save_aircraft_config and the load sheet go
    // through kHoldCount holds whatever number_cargo says.
    plan.holds = {};
    for (int i = 0; i <= plan.number_cargo; ++i) {
        HoldRecord& hold = plan.holds[static_cast<size_t>(i)];
        hold.position_text = read_ini_string(section, indexed("cargoFS.", i), file);
        hold.capacity = read_ini_int(section, indexed("cargoMax.", i), file);
        hold.reset_weight = read_ini_int(section, indexed("cargoReset.", i), file);
        hold.weight = read_ini_int(section, indexed("cargoCurrent.", i), file);
        hold.fill_percent = fill_percent(hold.weight, hold.capacity);
    }
    return configuration;
}

// Stores 0 when the panel has no size_mm entry, 1 when the entry contains "512", and 2 for any
// other size.
void get_vc_resolution(const AircraftFolder& folder, LoadPlan& plan) {
    const std::string size = read_ini_string("Vcockpit02", "size_mm", folder.path(kPanelReadFile));
    if (size.empty()) {
        plan.vc_resolution = 0;
    } else {
        plan.vc_resolution = size.find("512") != std::string::npos ? 1 : 2;
    }
}

void get_visual_model(const AircraftFolder& folder, LoadPlan& plan) {
    static const struct {
        const char* name;
        int16_t code;
    } kModels[] = {{"Q52300", 0}, {"Q52300vc", 1}, {"Q52300vcwv", 2}, {"Q52300vc_hr", 1}, {"Q52300vcwv_hr", 2}};
    // Case is ignored, so the "_HR" names that model_name writes match the "_hr" entries here.
    // Both resolutions share a code, and an unknown name leaves visual_model unchanged.
    const std::string name = read_ini_string("models", "normal", folder.path(kModelReadFile));
    for (const auto& model : kModels) {
        if (strcasecmp(name.c_str(), model.name) == 0) plan.visual_model = model.code;
    }
}

// The count is the number of titled fltsim sections before the first gap: titles in 0, 1 and 3
// give 2. It is set once, at that gap, and stays as it was if no gap is found.
void get_aircraft_list(const AircraftFolder& folder, LoadPlan& plan) {
    constexpr int kLastEntry = 999;
    const std::string file = folder.path(kAircraftFile);
    bool gapSeen = false;
    for (int n = 0; n <= kLastEntry; ++n) {
        if (!read_ini_string(indexed("fltsim.", n), "title", file).empty()) continue;
        if (gapSeen) break;
        plan.aircraft_count = static_cast<int16_t>(n);
        gapSeen = true;
    }
}

// ---- Savers ----------------------------------------------------------------------------------------

std::string panel_variant_file(const SaveOptions& options) {
    // Without a virtual cockpit the resolution choice has no effect, here and in model_name.
    if (options.model_entry == kModelEntryNoVc) return "Panel\\Panel Options\\panel_normal.cfg";
    return options.high_resolution ? "Panel\\Panel Options\\panel_vchr.cfg" : "Panel\\Panel Options\\panel_vc.cfg";
}

std::string model_name(const SaveOptions& options) {
    if (options.model_entry == kModelEntryNoVc) return "Q52300";
    if (options.model_entry == kModelEntryVcWingViews) return options.high_resolution ? "Q52300vcwv_HR" : "Q52300vcwv";
    return options.high_resolution ? "Q52300vc_HR" : "Q52300vc";
}

void save_panel_config(const AircraftFolder& folder, const SaveOptions& options, SaveReport& report) {
    const std::string variant = panel_variant_file(options);
    if (!folder.exists(variant)) return;
    const std::optional<std::string> bytes = folder.read(variant, kConfigFileLimitBytes);
    // Preset for a failed read, because the || then skips the write that could fill in its own
    // reason.
    std::string error = "cannot be read";
    if (!bytes || !folder.write_atomically(kPanelWriteFile, *bytes, &error)) {
        report.failures.push_back(std::string(kPanelWriteFile) + " (" + error + ")");
    }
}

void save_model_config(const AircraftFolder& folder, const SaveOptions& options, SaveReport& report) {
    const std::string name = model_name(options);
    for (const char* file : kModelWriteFiles) {
        if (!folder.parent_exists(file)) continue;  // the aircraft has no such model
        // Each file gets its own target, so a failure in one model folder does not block the next.
        IniTarget(folder, file, report).write("models", "normal", name);
    }
}

void save_seating_config(const AircraftFolder& folder, const LoadPlan& plan, const SaveOptions& options,
                         SaveReport& report) {
    // Writes back only the current weights and the configuration; seat positions, limits and reset
    // values in the file are not touched.
    IniTarget seating(folder, kSeatingFile, report);
    for (size_t i = 0; i < plan.seats.size(); ++i) {
        seating.write(kSeatingSectionWrite, indexed("seatCurrent.", static_cast<int>(i)), std::to_string(plan.seats[i].weight));
    }
    for (int i = 0; i <= plan.number_cargo; ++i) {
        seating.write(kSeatingSectionWrite, indexed("cargoCurrent.", i), std::to_string(plan.holds[static_cast<size_t>(i)].weight));
    }
    seating.write(kSeatingSectionWrite, "configurationCurrent", std::to_string(options.configuration_entry));
}

namespace {

// The four passenger stations group the seats by index, whatever their type.
struct PassengerStation {
    int firstSeat;
    int lastSeat;
    const char* position;
};
// The ranges meet without overlapping, so no seat is counted twice. Each position text starts with
// its comma because it is appended directly to the sum, as in "3060, 53.72, 0.0, 0.0, Zone A".
constexpr PassengerStation kPassengerStations[4] = {
    {0, 17, ", 53.72, 0.0, 0.0, Zone A"},
    {18, 103, ", 29.58, 0.0, 0.0, Zone B"},
    {104, 180, ", -7.19, 0.0, 0.0, Zone C"},
    {181, 263, ",-36.81, 0.0, 0.0, Zone D"},
};
// Cargo follows the passenger stations: hold 0 is written as station_load.4.
constexpr int kFirstCargoStation = 4;

}  // namespace

void save_aircraft_config(const AircraftFolder& folder, const LoadPlan& plan, const SaveOptions& options,
                          SaveReport& report) {
    IniTarget aircraft(folder, kAircraftFile, report);
    const char* section = "WEIGHT_AND_BALANCE";
    // A negative entry means no configuration is chosen; the empty weight already in the file then
    // stays.
    if (options.configuration_entry >= 0) {
        const BasicConfiguration& configuration = configuration_for(options.configuration_entry);
        aircraft.write(section, "empty_weight", configuration.empty_weight_text);
        aircraft.write(section, "empty_weight_CG_position", configuration.empty_weight_cg_text);
    }
    for (int station = 0; station < 4; ++station) {
        const PassengerStation& range = kPassengerStations[station];
        int32_t sum = 0;
        // The second bound covers a plan with fewer seats: with 100 seats, Zone B adds 18 to 99
        // and the last two stations are written as 0.
        for (int seat = range.firstSeat; seat <= range.lastSeat && seat < static_cast<int>(plan.seats.size()); ++seat) {
            sum += plan.seats[static_cast<size_t>(seat)].weight;
        }
        aircraft.write(section, indexed("station_load.", station), std::to_string(sum) + range.position);
    }
    for (int hold = 0; hold < kHoldCount; ++hold) {
        const HoldRecord& record = plan.holds[static_cast<size_t>(hold)];
        // The position text is what get_seating_config read from cargoFS, passed on unchanged.
        aircraft.write(section, indexed("station_load.", kFirstCargoStation + hold),
                       std::to_string(record.weight) + "," + record.position_text);
    }
    const std::string description = trim_blanks(plan.aircraft_description);
    // Reaches just the sections counted by get_aircraft_list, so a count of 0 writes no
    // description.
    for (int n = 0; n < plan.aircraft_count; ++n) aircraft.write(indexed("fltsim.", n), "description", description);
}

std::string load_sheet_text(const LoadPlan& plan) {
    int32_t zones[4] = {0, 0, 0, 0};
    // Zones here follow the seat's type, while save_aircraft_config groups by seat index, so the
    // two sets of sums can differ. The test also keeps the type within the array.
    for (const SeatRecord& seat : plan.seats) {
        if (seat.type >= 0 && seat.type <= 3) zones[seat.type] += seat.weight;
    }
    // The dry operating weight and cargo total are taken from the plan as they stand, not added up
    // here; the caller must have them current for the sheet to agree with its hold lines.
    const int32_t zeroFuel = plan.dry_operating_weight + plan.cargo_total + zones[0] + zones[1] + zones[2] + zones[3];
    std::string sheet;
    auto line = [&sheet](const std::string& text) { sheet += text + "\r\n"; };
    line("Corvane Q52-300ER Load Sheet");
    line("");
    line("Dry Operating Weight\t\t" + weight_label(plan.dry_operating_weight));
    line("");
    const char zoneLetters[] = "ABCD";
    for (int zone = 0; zone < 4; ++zone) {
        line(std::string("Passenger Zone ") + zoneLetters[zone] + "\t\t\t" + weight_label(zones[zone]));
    }
    line("");
    for (int hold = 0; hold < kHoldCount; ++hold) {
        line("Cargo Hold " + std::to_string(hold + 1) + "\t\t\t" + weight_label(plan.holds[static_cast<size_t>(hold)].weight));
    }
    line("");
    line("Zero Fuel Weight\t\t\t" + weight_label(zeroFuel));
    line("");
    line("Proposed Takeoff Fuel\t\t" + weight_label(plan.proposed_fuel));
    line("");
    line("Takeoff Weight\t\t\t" + weight_label(zeroFuel + static_cast<double>(plan.proposed_fuel)));
    line("Takeoff %MAC\t\t\t" + mac_text(plan.percent_mac) + "%");
    line("Takeoff Trim\t\t\t" + trim_text(plan.takeoff_trim));
    return sheet;
}

void write_load_sheet(const AircraftFolder& folder, const LoadPlan& plan, SaveReport& report) {
    std::string error;
    report.load_sheet_written = folder.write_atomically(kLoadSheetFile, load_sheet_text(plan), &error);
    if (!report.load_sheet_written) report.failures.push_back(std::string(kLoadSheetFile) + " (" + error + ")");
}

// The steps share only the report, and none of them ends the save early. Files already written
// stay written when a later one fails.
SaveReport save_settings(const AircraftFolder& folder, const LoadPlan& plan, const SaveOptions& options) {
    SaveReport report;
    save_panel_config(folder, options, report);
    save_model_config(folder, options, report);
    save_seating_config(folder, plan, options, report);
    save_aircraft_config(folder, plan, options, report);
    write_load_sheet(folder, plan, report);
    return report;
}

}  // namespace cm
