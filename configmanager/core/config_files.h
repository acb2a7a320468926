// The aircraft's configuration files: the three INI routines, the comma splitter
// Parser, the start-up readers of Seating.cfg, Panel\Panel.cfg, Model\Model.cfg and
// Aircraft.cfg, and the savers that rewrite them and write the load sheet.
// Missing files and keys read as 0 or empty, and each reader and saver goes on
// after a failed step: only that value or file stays as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "configmanager/core/file_store.h"
#include "configmanager/core/load_plan.h"

namespace cm {

// ---- INI routines (case-insensitive sections and keys, CR LF kept) ----------------

bool write_ini_string(const std::string& section, const std::string& key, const std::string& value,
                      const std::string& file);
// The leading decimal integer of the value; 0 when missing or not a number.
int32_t read_ini_int(const std::string& section, const std::string& key, const std::string& file);
// At most 254 characters, trimmed; empty when the key is missing or empty.
std::string read_ini_string(const std::string& section, const std::string& key, const std::string& file);

// Splits Text at the first character of Parse ("," at first). Field 0 is the
// whole text; empty pieces are skipped.
class Parser {
public:
    void set_text(const std::string& text);
    void set_parse(const std::string& delimiter);
    const std::string& text() const { return text_; }
    int16_t number_of_fields() const { return static_cast<int16_t>(fields_.size() - 1); }
    // Field i, or nothing for an index beyond the count.
    const std::string* field(int index) const;

private:
    std::string text_;
    std::string delimiter_ = ",";
    std::vector<std::string> fields_ = {""};
};

// ---- File names ------------------------------------------------------------------------

inline constexpr char kSeatingFile[] = "Seating.cfg";
inline constexpr char kPanelReadFile[] = "Panel\\Panel.cfg";
inline constexpr char kPanelWriteFile[] = "Panel\\panel.cfg";
inline constexpr char kModelReadFile[] = "Model\\Model.cfg";
inline constexpr char kAircraftFile[] = "Aircraft.cfg";
inline constexpr char kLoadSheetFile[] = "Q52LoadSheet.txt";
inline constexpr int kModelFileCount = 5;
extern const char* const kModelWriteFiles[kModelFileCount];

// ---- Readers ------------------------------------------------------------------------------

// Fills the seats, holds and weights; the answer is ConfigurationCurrent (2 for
// anything above 1, negative for none), which the caller selects.
int16_t get_seating_config(const AircraftFolder& folder, LoadPlan& plan);
void get_vc_resolution(const AircraftFolder& folder, LoadPlan& plan);
void get_visual_model(const AircraftFolder& folder, LoadPlan& plan);
void get_aircraft_list(const AircraftFolder& folder, LoadPlan& plan);

// ---- Savers ---------------------------------------------------------------------------------

// The option controls as saving reads them.
struct SaveOptions {
    bool high_resolution = false;
    int model_entry = 0;
    int configuration_entry = kNoConfiguration;
};

// What a save could not write. A model folder the aircraft does not have is no
// failure; any other file that could not be written is listed with the reason.
struct SaveReport {
    std::vector<std::string> failures;  // "Aircraft.cfg (access denied)"
    bool load_sheet_written = false;
};

std::string panel_variant_file(const SaveOptions& options);
std::string model_name(const SaveOptions& options);

void save_panel_config(const AircraftFolder& folder, const SaveOptions& options, SaveReport& report);
void save_model_config(const AircraftFolder& folder, const SaveOptions& options, SaveReport& report);
void save_seating_config(const AircraftFolder& folder, const LoadPlan& plan, const SaveOptions& options,
                         SaveReport& report);
void save_aircraft_config(const AircraftFolder& folder, const LoadPlan& plan, const SaveOptions& options,
                          SaveReport& report);
// The 22 CR LF lines of Q52LoadSheet.txt.
std::string load_sheet_text(const LoadPlan& plan);
void write_load_sheet(const AircraftFolder& folder, const LoadPlan& plan, SaveReport& report);
// All five in their order.
SaveReport save_settings(const AircraftFolder& folder, const LoadPlan& plan, const SaveOptions& options);

}  // namespace cm
