// The settings file: what the program writes reads back, in any case of section
// and key; a value that is no number keeps the default; the file's other lines stay.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "panelinterface/data_files.h"
#include "panelinterface/ini_settings.h"

namespace {

// Checks IniSettings against real files, and the helpers that choose its folder and parse its
// numbers. The two file tests each build a folder named by process id, write raw text with CRLF
// line ends, and pass a callback that collects the reports. They read and write through
// IniSettings, and the first also compares the bytes on disk through ReadAll, which opens in
// binary so the line ends stay visible. The last test needs no file, only the environment.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(IniSettings, WritesReadBackAndOutsideValuesAreChecked) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mcpr19-ini-" + std::to_string(getpid()));
    // Clears what an earlier run with the same process id may have left, so the file starts with
    // known content.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / kIniFileName;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // settings read it.
    std::ofstream(file, std::ios::binary) << "; the user's own note\r\n[comms]\r\nPORT=3\r\n[Startup]\r\nSimulation=12abc\r\n"
                                             "[Night]\r\nlightsDim=yes\r\n";
    std::vector<std::string> reports;
    // The callback holds a reference to reports, which is declared first and so outlives settings.
    IniSettings settings(file.string(), [&](const std::string& text) { reports.push_back(text); });
    EXPECT_EQ(settings.ReadInteger("Comms", "port", 1), 3);
    // The leading digits of 12abc count as a number, so this read adds no report; the single one
    // below comes from lightsDim=yes.
    EXPECT_EQ(settings.ReadInteger("Startup", "Simulation", 0), 12);
    EXPECT_EQ(settings.ReadInteger("Night", "lightsDim", 1), 1);   // no number
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_FALSE(settings.Has("EFIS1", "Port"));
    EXPECT_EQ(settings.ReadInteger("EFIS1", "Port", 0), 0);

    settings.WriteInteger("Comms", "port", -1);
    settings.WriteInteger("Data", "v", 23);
    EXPECT_TRUE(settings.WriteString("Path", "pelbrookFolderPath", "C:\\Pelbrook MCPR19"));
    EXPECT_EQ(settings.ReadInteger("COMMS", "Port", 1), -1);
    EXPECT_EQ(settings.ReadString("path", "PELBROOKFOLDERPATH", ""), "C:\\Pelbrook MCPR19");
    // The drive letter is dropped and the backslash becomes a slash.
    EXPECT_EQ(ProgramFolder(settings.ReadString("Path", "pelbrookFolderPath", "")), "/Pelbrook MCPR19");
    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("; the user's own note\r\n"), std::string::npos);
    // The file had no [Data] section, so the write had to create it along with the key.
    EXPECT_NE(text.find("[Data]\r\nv=23\r\n"), std::string::npos);

    // A long text comes back cut, never overrun.
    settings.WriteString("Path", "pelbrookFolderPath", std::string(1000, 'x'));
    EXPECT_LE(settings.ReadString("Path", "pelbrookFolderPath", "").size(), 254u);
    std::filesystem::remove_all(folder);
}

// port=abc read as 0 would open COM1 where the user had COM2: the reader's default
// stays, and the user is told once, whoever reads the key.
TEST(IniSettings, AnUnreadableValueKeepsTheDefaultAndIsReportedOnce) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mcpr19-ini-unreadable-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / kIniFileName;
    std::ofstream(file, std::ios::binary) << "[Comms]\r\nport=abc\r\n[DISPLAY]\r\nwindowLeft=\r\nwindowTop= -20\r\n";
    std::vector<std::string> reports;
    IniSettings settings(file.string(), [&](const std::string& text) { reports.push_back(text); });
    EXPECT_EQ(settings.ReadInteger("Comms", "port", 1), 1);
    EXPECT_EQ(settings.ReadInteger("comms", "PORT", 0), 0);   // the Preferences list's own default
    // An empty value is no number either, and is reported like port=abc.
    EXPECT_EQ(settings.ReadInteger("DISPLAY", "windowLeft", 0), 0);
    // The blank before the minus sign is skipped, so -20 is read and nothing is reported.
    EXPECT_EQ(settings.ReadInteger("DISPLAY", "windowTop", 0), -20);
    // Two reports for three unreadable reads: the second read of port, in other case, adds none,
    // and the text names the default of the first reader, 1 and not 0.
    const std::vector<std::string> expected = {file.string() + ": [Comms] port=abc is no number; 1 is used",
                                               file.string() + ": [DISPLAY] windowLeft= is no number; 0 is used"};
    EXPECT_EQ(reports, expected);
    std::filesystem::remove_all(folder);
}

TEST(IniSettings, TheFolderComesFromTheOptionTheEnvironmentOrTheUsersConfiguration) {
    EXPECT_EQ(SettingsFolder("/given"), "/given");
    setenv("MCPR19_INI_FOLDER", "/from/environment", 1);
    EXPECT_EQ(SettingsFolder(""), "/from/environment");
    // The program's own variable goes before XDG_CONFIG_HOME, so it must be unset for the next
    // check to reach that one.
    unsetenv("MCPR19_INI_FOLDER");
    setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(SettingsFolder(""), "/xdg");
    // Parsing skips the blank, takes the sign and digits, and stops at x; with no digits at all
    // the default 7 comes back.
    EXPECT_EQ(LeadingInteger(" -42x", 7), -42);
    EXPECT_EQ(LeadingInteger("x", 7), 7);
}

}  // namespace
