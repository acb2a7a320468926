// The plain reading and the plain linear walks of the navigation database, as the
// system describes them, to hold the indexed loader and look-ups against: fgets on
// the runtime's text stream, one record a line, strtoul/strtol/strtod on each field
// copied into a string of its own, and every search a walk from the first record.
// The mended rules are the same as the library's: a short line reads blanks, a
// last line without a line end is taken, an over-long line's rest is no record.
#pragma once

#include <cstdint>
#include <vector>

#include "fmc/route/ident_candidates.h"
#include "fmc/route/navdb.h"

namespace reference {

std::vector<AirportRecord> ReadAirports(const char* windowsPath);
std::vector<NavaidRecord> ReadNavaids(const char* windowsPath);
std::vector<FixRecord> ReadFixes(const char* windowsPath);

// The compare of the look-ups, written apart from the library's: lower case,
// fixed length, stopping at a NUL.
bool Equal(const char* field, const char* key, int length);

// Walks of the loaded lists (navDatabase), from the head back to the first record
// and then forward.
AirportRecord* FindAirport(const char* key);
AirportRecord* FindAirportFrom(const char* key, AirportRecord* record);
NavaidRecord* FindNavaid(const char* key);
FixRecord* FindFix(const char* key);
NavaidRecord* FindNavaidOfType(const char* key, const char* type, NavaidRecord* record, int32_t* count);
FixRecord* FindFixFrom(const char* key, FixRecord* record, int32_t* count);
int32_t LookupIdent(const char* ident, IdentMatchRecord* match);
void FindIdentCandidates(FmcRoute* list, const IdentMatchRecord* match);
int32_t IsKnownIdent(const char* ident);
AirportRecord* FindAirportRunway(const char* airport, const char* runway);
// The first runway in file order whose 7-character key equals (strncmp).
void FindRunwayRecord(RunwayRecord* out, const char* airport, const char* runway);

}  // namespace reference
