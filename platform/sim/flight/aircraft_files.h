// The aircraft as the simulator reads it: Aircraft.cfg names the flight-model
// file (`sim=` of the first [fltsim.N] entry), and that .air file holds the
// engine tables the simulator's turbine runs on. This reader is the simulator's
// own; the thrust module reads the same files with its reader, and the two are
// checked against each other on the project's aircraft (tests/crosscheck).
//
// The .air file is a run of records: a 4-byte id (0x1504 for table 1504), a
// 4-byte length, that many bytes. A table record holds its row and column counts
// (int32 each) and rows x columns doubles, row by row; row 0 holds the column
// keys, column 0 of each later row its row key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim::flight {

struct EngineTable {
    int rows = 0;
    int columns = 0;
    std::vector<double> cells;   // row by row

    bool Usable() const { return rows >= 2 && columns >= 3; }
    double At(int row, int column) const { return cells[static_cast<size_t>(row) * columns + column]; }
};

// The two tables of a turbine: 1504 gives an intermediate speed value by lever
// position (two columns, mixed by the pressure level), 1502 the corrected N1 by
// that value (two columns, mixed by Mach).
struct EngineTables {
    EngineTable intermediateByLever;   // table 1504
    EngineTable n1ByIntermediate;      // table 1502

    bool Usable() const { return intermediateByLever.Usable() && n1ByIntermediate.Usable(); }
};

inline constexpr uint32_t kAirTableN1ByIntermediate = 0x1502;
inline constexpr uint32_t kAirTableIntermediateByLever = 0x1504;
// More than any flight-model file holds: a larger file is not read.
inline constexpr size_t kMaxAirFileBytes = 16u << 20;
inline constexpr int kMaxTableCells = 4096;

// The tables of an .air file's bytes. A record that overruns the file ends the
// reading; a table whose counts do not fit its record, or that holds a number
// that is not finite, is not taken. Returns what was taken.
EngineTables ParseAirFile(const uint8_t* bytes, size_t size);
// The flight-model name of Aircraft.cfg's text; empty when it names none.
std::string FlightModelName(const std::string& configText);
// The aircraft in a folder (a host path): its Aircraft.cfg and the .air file it
// names. Empty tables when either is missing; *note says why.
EngineTables ReadAircraftEngineTables(const std::string& folder, std::string* note);

}  // namespace sim::flight
