/*
 * Finds the flight-model file an aircraft's configuration names and takes two engine tables out of
 * it. ReadAircraftEngineTables drives the rest: it loads Aircraft.cfg, gets the name from
 * FlightModelName, loads that name plus .air and hands the bytes to ParseAirFile. Those two
 * parsers work on memory alone, so they need no folder. Trouble comes back as missing tables with
 * a reason in the note, and callers tell the cases apart by Usable().
 */
#include "sim/flight/aircraft_files.h"

#include <strings.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace sim::flight {

namespace {

// Compares by subtraction so that a position near the end cannot wrap: with size 10 and at 8, only
// 2 bytes remain and the read is refused. The copy works at any alignment and takes the bytes in
// the host's order.
bool ReadUint32(const uint8_t* bytes, size_t size, size_t at, uint32_t* value) {
    if (at > size || size - at < sizeof(*value)) return false;
    std::memcpy(value, bytes + at, sizeof(*value));
    return true;
}

// Rows and columns, then the cells; false for a table that does not fit its
// record or holds a number that is not finite.
bool ParseTable(const uint8_t* record, size_t length, EngineTable* table) {
    int32_t counts[2];
    if (length < sizeof(counts)) return false;
    std::memcpy(counts, record, sizeof(counts));
    const int32_t rows = counts[0];
    const int32_t columns = counts[1];
    // Dividing the limit keeps rows times columns from overflowing: 3 columns allow 4096 / 3 =
    // 1365 rows. The sign tests must come first, as they also rule out division by zero.
    if (rows <= 0 || columns <= 0 || rows > kMaxTableCells / columns) return false;
    const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    // Bytes left over behind the cells are accepted. A 2 by 3 table needs 8 + 6 * 8 = 56 bytes.
    if ((length - sizeof(counts)) / sizeof(double) < cells) return false;
    // Filled aside, so that a refused table leaves the caller's one untouched.
    EngineTable parsed;
    parsed.rows = rows;
    parsed.columns = columns;
    parsed.cells.resize(cells);
    std::memcpy(parsed.cells.data(), record + sizeof(counts), cells * sizeof(double));
    for (double cell : parsed.cells) {
        if (!std::isfinite(cell)) return false;
    }
    *table = std::move(parsed);
    return true;
}

// The carriage return is stripped too, because FlightModelName splits lines at the line feed
// alone.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool ReadWholeFile(const std::filesystem::path& path, size_t limit, std::string* text) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // Tested before the file is opened, so an oversized one is never loaded.
    if (error || size > limit) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    text->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// A file of the folder by its name, found without regard to case.
std::filesystem::path FindInFolder(const std::string& folder, const std::string& name) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (strcasecmp(entry.path().filename().string().c_str(), name.c_str()) == 0) return entry.path();
    }
    return {};
}

}  // namespace

EngineTables ParseAirFile(const uint8_t* bytes, size_t size) {
    EngineTables tables;
    bool seenLever = false;
    bool seenN1 = false;
    size_t at = 0;
    for (;;) {
        uint32_t id = 0;
        uint32_t length = 0;
        if (!ReadUint32(bytes, size, at, &id) || !ReadUint32(bytes, size, at + 4, &length)) break;
        at += 8;
        // Both reads succeeded, so at is no greater than size and the subtraction cannot wrap.
        if (length > size - at) break;
        // The first table of each id is the engine's.
        if (id == kAirTableIntermediateByLever && !seenLever) {
            // The flag takes the parser's verdict, so a refused table does not use up its id and a
            // later record is still tried.
            seenLever = ParseTable(bytes + at, length, &tables.intermediateByLever);
        } else if (id == kAirTableN1ByIntermediate && !seenN1) {
            seenN1 = ParseTable(bytes + at, length, &tables.n1ByIntermediate);
        }
        at += length;
    }
    return tables;
}

std::string FlightModelName(const std::string& configText) {
    bool inFlightSim = false;
    size_t start = 0;
    while (start < configText.size()) {
        size_t end = configText.find('\n', start);
        if (end == std::string::npos) end = configText.size();
        const std::string line = Trimmed(configText.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // The 8 characters include the dot: [fltsim.0] opens an entry, [fltsim] does not.
            inFlightSim = strncasecmp(line.c_str(), "[fltsim.", 8) == 0;
            continue;
        }
        const size_t equals = line.find('=');
        if (!inFlightSim || equals == std::string::npos) continue;
        if (strcasecmp(Trimmed(line.substr(0, equals)).c_str(), "sim") != 0) continue;
        // The first sim key ends the search even when its value is empty.
        const std::string name = Trimmed(line.substr(equals + 1));
        // A name, not a path: the file lies in the aircraft's folder.
        if (name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..") return {};
        return name;
    }
    return {};
}

EngineTables ReadAircraftEngineTables(const std::string& folder, std::string* note) {
    std::string config;
    const std::filesystem::path configPath = FindInFolder(folder, "Aircraft.cfg");
    if (configPath.empty() || !ReadWholeFile(configPath, kMaxAirFileBytes, &config)) {
        *note = "no Aircraft.cfg";
        return {};
    }
    const std::string name = FlightModelName(config);
    if (name.empty()) {
        *note = "Aircraft.cfg names no flight model";
        return {};
    }
    std::string air;
    const std::filesystem::path airPath = FindInFolder(folder, name + ".air");
    if (airPath.empty() || !ReadWholeFile(airPath, kMaxAirFileBytes, &air)) {
        *note = "no " + name + ".air";
        return {};
    }
    EngineTables tables = ParseAirFile(reinterpret_cast<const uint8_t*>(air.data()), air.size());
    // One table may have been taken without the other; it is returned all the same, with the note
    // set.
    if (!tables.Usable()) *note = name + ".air holds no engine tables";
    return tables;
}

}  // namespace sim::flight
