/*
 * Reads and writes settings as text through the Windows profile functions, turns them into
 * integers and chooses the settings folder. Has and ReadInteger both go through ReadString with a
 * marker as the fallback, which separates a missing key from one with unusable text. A missing
 * number gives the fallback silently; unusable text gives it with a report.
 */
#include "panelinterface/ini_settings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "win32/win32.h"

namespace {

// The profile functions' read limit.
constexpr DWORD kIniReadChars = 255;
// The literal is split because a and b are hex digits and would otherwise become part of the \x
// escape.
constexpr char kAbsent[] = "\x01" "absent";

}  // namespace

bool LeadsWithNumber(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    // One sign is allowed and a digit must follow directly, so "-5x" passes while "- 5" and "+" do
    // not.
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

int32_t LeadingInteger(const std::string& text, int32_t fallback) {
    if (!LeadsWithNumber(text)) return fallback;
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    // Unsigned, so too many digits wrap instead of overflowing a signed value: "4294967297" gives
    // 1. It also lets "-2147483648" come out exactly.
    uint32_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') value = value * 10u + static_cast<uint32_t>(text[at++] - '0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}

std::string IniSettings::ReadString(const std::string& section, const std::string& key, const std::string& fallback) {
    // The closing zero takes one place, so at most 254 characters of a value are returned.
    char buffer[kIniReadChars] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), buffer, sizeof(buffer), path_.c_str());
    return buffer;
}

bool IniSettings::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path_.c_str()) != 0;
}

bool IniSettings::Has(const std::string& section, const std::string& key) {
    return ReadString(section, key, kAbsent) != kAbsent;
}

int32_t IniSettings::ReadInteger(const std::string& section, const std::string& key, int32_t fallback) {
    const std::string text = ReadString(section, key, kAbsent);
    if (text == kAbsent) return fallback;
    // Text after the digits is accepted without a report: "12abc" reads as 12.
    if (LeadsWithNumber(text)) return LeadingInteger(text, fallback);
    // Sections and keys are the same in any case: one report for each.
    std::string name = section + "\n" + key;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The insertion succeeds only for a name not yet in the set, so repeated reads of a bad value
    // stay quiet.
    if (reported_.insert(name).second) {
        const std::string report =
            path_ + ": [" + section + "] " + key + "=" + text + " is no number; " + std::to_string(fallback) + " is used";
        if (report_) {
            report_(report);
        } else {
            std::fprintf(stderr, "MCPR19: %s\n", report.c_str());
        }
    }
    return fallback;
}

void IniSettings::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}

std::string SettingsFolder(const std::string& option) {
    if (!option.empty()) return option;
    // A variable that is set but empty counts as unset, here and in the two steps below.
    if (const char* folder = std::getenv("MCPR19_INI_FOLDER"); folder != nullptr && *folder != '\0') return folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0') return config;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return std::string(home) + "/.config";
    return ".";
}
