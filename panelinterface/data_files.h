// The program folder's files: the data files that list the simulator variables
// for switches (data/variables.txt) and axes (data/analog.txt), and the set-up
// files of fixed-size records (User Files/default.MSW, .MJY, .FLP ...). All are
// outside files: a short or hostile file loads what it holds and leaves the rest
// at its start values; references into the lists are checked against them. A
// set-up file longer than its records, or a data file past a megabyte, is refused
// unread with a message.
#pragma once

#include <string>
#include <vector>

#include "panelinterface/user_functions.h"

// The first field of a line (text before the first comma, taken off with it);
// with no comma left the field is empty and the line stays.
std::string NextCsvText(std::string& line);
int32_t NextCsvInt(std::string& line);

TFS2002item ParseVariableLine(std::string line);
TFS2002item ParseAnalogLine(std::string line);
// The non-empty lines of a data file's text, in file order.
std::vector<TFS2002item> ParseVariables(const std::string& text);
std::vector<TFS2002item> ParseAnalog(const std::string& text);

inline constexpr char kDefaultSetupName[] = "/User Files/default";
inline constexpr char kMissingAnalogMessage[] =
    "The path to the installation of your MCP software is incorrect. Please set the path to your MCP folder from the "
    "menu. Switch and joystick information is contained in this folder as well as your set-up files.";
// The default files in the order they are loaded and saved (.MLD is never read or written).
inline constexpr const char* kSetupExtensions[] = {".MSW", ".MJY", ".MLD", ".SNP", ".MEC", ".FLP"};

// The set-up records from a file's bytes, and back.
void ReadSwitchTable(const std::string& bytes, SwitchTable& table, size_t variableCount);
void ReadJoystickRecords(const std::string& bytes, JoystickRecord (&records)[kJoystickChannels], size_t analogCount);
void ReadFlapTable(const std::string& bytes, FlapDetentTable& table);

// The program folder in POSIX form (backslashes turned, no trailing separator).
std::string ProgramFolder(const std::string& setting);

// The bytes of a set-up file's records (0 for .MLD, which is never read or written).
size_t SetupFileBytes(const std::string& extension);
std::string SetupReadMessage(const std::string& file);
std::string SetupWriteMessage(const std::string& file);

// Reads both lists and the default set-up files; the messages to show, in order
// (kMissingAnalogMessage when analog.txt is missing).
std::vector<std::string> LoadDataFiles(const std::string& folder, UserFunctions& functions);
// False when the file is there but refused (longer than its records): nothing is loaded.
bool LoadSetupFile(const std::string& path, const std::string& extension, UserFunctions& functions);
// Written through a temporary file renamed over the old one; false on failure.
bool SaveSetupFile(const std::string& path, const std::string& extension, const UserFunctions& functions);
// The default set into the program folder's User Files (made when missing); a
// program folder that does not exist gets nothing and kMissingAnalogMessage. The
// messages to show, one for each file not written.
std::vector<std::string> SaveSetupFiles(const std::string& folder, const UserFunctions& functions);
