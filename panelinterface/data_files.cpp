/*
 * Reads the program's two text lists and its binary set-up files into UserFunctions, and writes
 * the set-up files back. The lists are comma-separated lines, each turned into an item whose place
 * in the list is its index. The set-up files are memory images of the tables, and some of these
 * refer to items by index, so the lists must be loaded first: their sizes decide which indexes are
 * kept. Loading and saving carry on past a failed set-up file and gather messages, which the
 * member functions at the end pass to the callbacks.
 */
#include "panelinterface/data_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "win32/whole_files.h"

namespace {

// The cast to unsigned char is needed: toupper is undefined for the negative values a plain char
// can have.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A field's leading signed decimal, as the program's conversion reads it; a field
// that is no number reads as 0, one beyond 32 bits keeps its low 32 bits.
int32_t FieldInt(const std::string& field) {
    size_t at = 0;
    while (at < field.size() && (field[at] == ' ' || field[at] == '\t')) ++at;
    bool negative = false;
    if (at < field.size() && (field[at] == '-' || field[at] == '+')) negative = field[at++] == '-';
    // Unsigned arithmetic wraps without undefined behaviour, which is what keeps the low 32 bits:
    // "4294967297" reads as 1. Reading stops at the first character that is no digit, so " -12x"
    // gives -12.
    uint32_t value = 0;
    bool digits = false;
    while (at < field.size() && field[at] >= '0' && field[at] <= '9') {
        value = value * 10u + static_cast<uint32_t>(field[at++] - '0');
        digits = true;
    }
    if (!digits) return 0;
    return static_cast<int32_t>(negative ? 0u - value : value);
}

// An absent file is a normal case for most callers, while a refused one leads to a message, so the
// two are kept apart.
enum FileRead { FILE_READ, FILE_ABSENT, FILE_REFUSED };

// A whole file of at most `limit` bytes; a larger one is refused unread.
FileRead ReadFile(const std::string& path, size_t limit, std::string& bytes) {
    bytes.clear();
    if (win32file::ReadWholeFile(path.c_str(), limit, &bytes)) return FILE_READ;
    // The error code has to be fetched before any other system call can change it. Every failure
    // other than excess size counts as absent.
    return GetLastError() == ERROR_FILE_TOO_LARGE ? FILE_REFUSED : FILE_ABSENT;
}

// A list of a few hundred lines is some kilobytes.
constexpr size_t kDataFileLimit = 1 << 20;

// The records the file holds, at most count; the rest keep their values.
template <typename Record>
void ReadRecords(const std::string& bytes, Record* records, size_t count) {
    // The division drops an incomplete record at the end: with 12-byte records, 30 bytes fill two
    // and leave the third as it was. The bytes are copied raw, so Record must be a plain type.
    const size_t present = std::min(count, bytes.size() / sizeof(Record));
    if (present > 0) std::memcpy(records, bytes.data(), present * sizeof(Record));
}

// The sign is tested first, since a negative index cast to size_t would become a huge number.
bool ValidIndex(int32_t index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

// A step moves a 16-bit word, and a group's count reaches no further than the list.
constexpr int32_t kStepLimit = 65535;
// A detent outside the channel's 0 to 255 by more than the match range is matched
// by no value; held just past that, it stays unmatched and the window's sum stays in range.
constexpr int32_t kDetentLowest = -(kFlapMatchRange + 1);
// The nearest channel value, 255, is then still one more than the match range away; the lower
// bound does the same below 0.
constexpr int32_t kDetentHighest = 255 + kFlapMatchRange + 1;

// The file a path names for an extension: the path itself when it already ends
// in it (in any case), else the path with it.
std::string WithExtension(const std::string& path, const std::string& extension) {
    const std::string ext = Upper(extension);
    // The extension is compared in upper case, but the path comes back as written: "a.msw" with
    // ".MSW" stays "a.msw", and "a" becomes "a.MSW".
    if (path.size() >= ext.size() && Upper(path.substr(path.size() - ext.size())) == ext) {
        return path;
    }
    return path + extension;
}

bool WriteWhole(const std::string& file, const void* data, size_t size) {
    return win32file::ReplaceWholeFile(file.c_str(), data, size);
}

}  // namespace

// Takes the first field off the line: "ab,12,Name" returns "AB" and leaves "12,Name". Without a
// comma it returns an empty text and leaves the line alone, so what remains is still there for the
// name.
std::string NextCsvText(std::string& line) {
    const size_t comma = line.find(',');
    if (comma == std::string::npos) return "";
    std::string field = Upper(line.substr(0, comma));
    line.erase(0, comma + 1);
    return field;
}

// Consumes a field as NextCsvText does. A missing field reads as 0, just like one that is no
// number.
int32_t NextCsvInt(std::string& line) {
    const size_t comma = line.find(',');
    if (comma == std::string::npos) return 0;
    const int32_t value = FieldInt(line.substr(0, comma));
    line.erase(0, comma + 1);
    return value;
}

// The calls must stay in column order, since each one shortens the line for the next. The narrower
// fields keep their low bits: an offset of 65537 becomes 1.
TFS2002item ParseVariableLine(std::string line) {
    TFS2002item item;
    item.category = NextCsvText(line);
    item.offset = static_cast<uint16_t>(NextCsvInt(line));
    item.size = static_cast<uint8_t>(NextCsvInt(line));
    item.onValue = NextCsvInt(line);
    item.offValue = NextCsvInt(line);
    item.mask = NextCsvInt(line);
    item.itemKind = static_cast<int16_t>(NextCsvInt(line));
    item.step = std::clamp(NextCsvInt(line), -kStepLimit, kStepLimit);
    // Whatever is left is the name, in its own case and with any further commas. A line without a
    // comma is all name, with its numbers 0.
    item.name = line;
    return item;
}

// Works like ParseVariableLine with other columns; the item fields that have no column here keep
// their initial values.
TFS2002item ParseAnalogLine(std::string line) {
    TFS2002item item;
    item.offset = static_cast<uint16_t>(NextCsvInt(line));
    item.size = static_cast<uint8_t>(NextCsvInt(line));
    item.axisMin = NextCsvInt(line);
    item.axisMax = NextCsvInt(line);
    item.centred = static_cast<uint8_t>(NextCsvInt(line));
    item.itemKind = static_cast<int16_t>(NextCsvInt(line));
    item.name = line;
    return item;
}

namespace {

template <typename Parse>
std::vector<TFS2002item> ParseLines(const std::string& text, Parse parse) {
    std::vector<TFS2002item> items;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline splits at the line feed only, so a Windows line end leaves a carriage return
        // that would otherwise end up in the name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines make no item and take no index. Inserting or removing a real line shifts the
        // items after it, and saved indexes then mean other items.
        if (!line.empty()) items.push_back(parse(line));
    }
    return items;
}

}  // namespace

std::vector<TFS2002item> ParseVariables(const std::string& text) { return ParseLines(text, ParseVariableLine); }
std::vector<TFS2002item> ParseAnalog(const std::string& text) { return ParseLines(text, ParseAnalogLine); }

void ReadSwitchTable(const std::string& bytes, SwitchTable& table, size_t variableCount) {
    // The rows lie one after another in memory, so the table is filled as a single run of entries.
    ReadRecords(bytes, &table.entries[0][0], kSwitchRows * kSwitchesPerRow);
    // All entries are checked, not just those the file supplied: a kept one may hold an index that
    // the present list no longer reaches.
    for (auto& row : table.entries) {
        for (SwitchEntry& entry : row) {
            if (entry.kind >= kSwitchKindCount) entry.kind = SWITCH_NONE;
            // A pair whose second item is past the list keeps its first: the release does nothing.
            if (!ValidIndex(entry.itemIndex, variableCount)) entry.itemIndex = -1;
        }
    }
}

void ReadJoystickRecords(const std::string& bytes, JoystickRecord (&records)[kJoystickChannels], size_t analogCount) {
    ReadRecords(bytes, records, kJoystickChannels);
    for (JoystickRecord& record : records) {
        // An axis without a valid item gets -1, as the switches do; this happens to all of them
        // when the analog list is empty.
        if (!ValidIndex(record.axisItem, analogCount)) record.axisItem = -1;
        // The track bar holds no more than its range.
        if (record.sensitivity > kSensitivityMax) record.sensitivity = kSensitivityMax;
    }
}

void ReadFlapTable(const std::string& bytes, FlapDetentTable& table) {
    // The table counts as one record, so a file shorter than it changes nothing. The limits are
    // then applied to whatever values stand there.
    ReadRecords(bytes, &table, 1);
    for (int32_t& at : table.joystickValue) at = std::clamp(at, kDetentLowest, kDetentHighest);
}

std::string ProgramFolder(const std::string& setting) {
    // A Windows drive names no folder here: "C:\\x" is /x.
    std::string folder = setting.size() >= 2 && setting[1] == ':' ? setting.substr(2) : setting;
    // "C:\Sim\" becomes "/Sim". The trimming below stops at one character, so the root stays "/",
    // and an empty setting stays empty.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Gives both the size limit for reading and the test for a known extension: 0 tells the callers
// that there is nothing to read or write.
size_t SetupFileBytes(const std::string& extension) {
    const std::string ext = Upper(extension);
    if (ext == ".MSW") return sizeof(SwitchTable);
    if (ext == ".MJY") return sizeof(JoystickRecord) * kJoystickChannels;
    if (ext == ".FLP") return sizeof(FlapDetentTable);
    if (ext == ".MEC") return sizeof(CounterRecord) * kCounters;
    if (ext == ".SNP") return sizeof(SnapshotRecord) * kSnapshots;
    return 0;
}

std::string SetupReadMessage(const std::string& file) { return "The set-up file " + file + " could not be read."; }
std::string SetupWriteMessage(const std::string& file) { return "The set-up file " + file + " could not be written."; }

// The variables and analog lists must already be in place, because their sizes bound the indexes
// read here.
bool LoadSetupFile(const std::string& path, const std::string& extension, UserFunctions& functions) {
    const std::string ext = Upper(extension);
    if (SetupFileBytes(ext) == 0) return true;   // .MLD: nothing is read
    const std::string file = WithExtension(path, extension);
    std::string bytes;
    // The limit is the table's exact size: a longer file is refused, a shorter one fills only the
    // leading records.
    const FileRead read = ReadFile(file, SetupFileBytes(ext), bytes);
    // An absent file counts as success and leaves the functions as they are; only a refused one
    // returns false.
    if (read != FILE_READ) return read == FILE_ABSENT;
    if (ext == ".MSW") {
        ReadSwitchTable(bytes, functions.switches, functions.variables.size());
    } else if (ext == ".MJY") {
        ReadJoystickRecords(bytes, functions.joysticks, functions.analog.size());
    } else if (ext == ".FLP") {
        ReadFlapTable(bytes, functions.flaps);
    } else if (ext == ".MEC") {
        ReadRecords(bytes, functions.counters, kCounters);
    } else if (ext == ".SNP") {
        ReadRecords(bytes, functions.snapshots, kSnapshots);
    }
    return true;
}

// The tables are written as they lie in memory and read back the same way, so a change to the
// layout of a record also changes the file format.
bool SaveSetupFile(const std::string& path, const std::string& extension, const UserFunctions& functions) {
    const std::string ext = Upper(extension);
    if (SetupFileBytes(ext) == 0) return true;   // .MLD: no file is made
    const std::string file = WithExtension(path, extension);
    if (ext == ".MSW") return WriteWhole(file, &functions.switches, sizeof(functions.switches));
    if (ext == ".MJY") return WriteWhole(file, functions.joysticks, sizeof(functions.joysticks));
    if (ext == ".FLP") return WriteWhole(file, &functions.flaps, sizeof(functions.flaps));
    if (ext == ".MEC") return WriteWhole(file, functions.counters, sizeof(functions.counters));
    if (ext == ".SNP") return WriteWhole(file, functions.snapshots, sizeof(functions.snapshots));
    return true;
}

std::vector<std::string> LoadDataFiles(const std::string& folder, UserFunctions& functions) {
    std::vector<std::string> messages;
    std::string text;
    // Both lists are emptied before reading, so a file that can't be read leaves an empty list
    // rather than the items of an earlier load.
    functions.variables.clear();
    functions.analog.clear();
    const std::string variablesFile = folder + "/data/variables.txt";
    const FileRead variables = ReadFile(variablesFile, kDataFileLimit, text);
    if (variables == FILE_READ) functions.variables = ParseVariables(text);
    if (variables == FILE_REFUSED) messages.push_back("The data file " + variablesFile + " could not be read.");
    const std::string analogFile = folder + "/data/analog.txt";
    const FileRead analog = ReadFile(analogFile, kDataFileLimit, text);
    if (analog == FILE_READ) functions.analog = ParseAnalog(text);
    if (analog == FILE_REFUSED) messages.push_back("The data file " + analogFile + " could not be read.");
    // Only the analog list is reported when absent; without a variables file the list just stays
    // empty.
    if (analog == FILE_ABSENT) messages.push_back(kMissingAnalogMessage);
    // Comes after both lists, for the index checks. One unreadable set-up file adds its message
    // and the others are still loaded.
    for (const char* extension : kSetupExtensions) {
        if (!LoadSetupFile(folder + kDefaultSetupName, extension, functions)) {
            messages.push_back(SetupReadMessage(WithExtension(folder + kDefaultSetupName, extension)));
        }
    }
    return messages;
}

std::vector<std::string> SaveSetupFiles(const std::string& folder, const UserFunctions& functions) {
    // The program folder is the user's: only its User Files folder is made here.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return {kMissingAnalogMessage};
    // With an error code the call doesn't throw, and a folder that already exists is no error. If
    // it can't be made, the writes below fail and supply the messages.
    std::filesystem::create_directory(std::filesystem::path(folder + kDefaultSetupName).parent_path(), error);
    std::vector<std::string> messages;
    for (const char* extension : kSetupExtensions) {
        if (!SaveSetupFile(folder + kDefaultSetupName, extension, functions)) {
            messages.push_back(SetupWriteMessage(WithExtension(folder + kDefaultSetupName, extension)));
        }
    }
    return messages;
}

void UserFunctions::LoadDataFiles() {
    // The leading "::" picks the free function; the member of the same name would hide it.
    const std::vector<std::string> messages = ::LoadDataFiles(programFolder, *this);
    // Runs before the messages are shown, and also when some files failed. Both callbacks may be
    // unset, hence the tests.
    if (dataFilesLoaded) dataFilesLoaded();
    if (showMessage) {
        for (const std::string& text : messages) showMessage(text);
    }
}

void UserFunctions::SaveSetupFiles() {
    // The messages are gathered until all files have been tried, then shown one by one; without a
    // callback they are dropped.
    const std::vector<std::string> messages = ::SaveSetupFiles(programFolder, *this);
    if (showMessage) {
        for (const std::string& text : messages) showMessage(text);
    }
}
