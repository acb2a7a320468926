// The program's settings file Pelbrook-MCPR19.INI, through the Windows profile
// functions of the platform layer (case-insensitive sections and keys, other
// lines kept, each write through a temporary file renamed over the old one). The
// folder is the user's choice (--ini-folder, MCPR19_INI_FOLDER, else the user's
// configuration folder), so the file is outside input: a value that is no number
// keeps the reader's default and is reported once (a user's COM2 must not become
// COM1 through a typing error), a text is cut to the profile functions' 254
// characters.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "panelinterface/panel_ui.h"

inline constexpr char kIniFileName[] = "Pelbrook-MCPR19.INI";
inline constexpr char kDefaultProgramFolder[] = "C:\\Pelbrook MCPR19";

class IniSettings final : public PanelSettings {
public:
    using Reporter = std::function<void(const std::string&)>;
    // Without a reporter the reports go to standard error.
    explicit IniSettings(std::string path, Reporter report = {}) : path_(std::move(path)), report_(std::move(report)) {}
    const std::string& Path() const { return path_; }
    bool Has(const std::string& section, const std::string& key) override;
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t fallback) override;
    void WriteInteger(const std::string& section, const std::string& key, int32_t value) override;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback);
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);

private:
    std::string path_;
    Reporter report_;
    std::set<std::string> reported_;
};

// The folder of the settings file: the option's, the environment's, else
// $XDG_CONFIG_HOME or ~/.config.
std::string SettingsFolder(const std::string& option);
// An integer as the INI's reader takes it: the leading signed decimal, else the fallback.
bool LeadsWithNumber(const std::string& text);
int32_t LeadingInteger(const std::string& text, int32_t fallback);
