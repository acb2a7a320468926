// The FMC's navigation database: the loaders of wpNavAPT.txt, wpNavAID.txt and
// wpNavFIX.txt, the record lists and their look-ups. Every look-up answers what a
// walk of the list from its first record would answer (first match in file order,
// case ignored, fixed-length compares that stop at a NUL in the key); side indexes
// built once at load make it a binary search instead of a pass over the list.
#pragma once

#include <cstdint>

#include "fmc/records/navdb_records.h"

struct IdentMatchRecord;

// Read buffers of the three loaders, line end included: a line's characters past
// these are not read.
inline constexpr int kAirportLineBuffer = 94;
inline constexpr int kNavaidLineBuffer = 81;
inline constexpr int kFixLineBuffer = 70;

// The eleven navaid type words, in the order of the IdentMatchRecord counts.
inline constexpr int kNavaidTypeCount = 11;
extern const char* const kNavaidTypeWords[kNavaidTypeCount];
// The index of a type word (compared over 4 characters, case ignored), -1 for
// any other.
int32_t NavaidTypeIndex(const char* typeWord);

// A latitude and longitude on the earth: numbers, within 90 and 180 degrees. The
// loaders and the route files' readers keep no record without one.
bool PositionOnEarth(double latitude, double longitude);

// Records one list holds at most (the side indexes keep a position in 24 bits).
inline constexpr int32_t kMaxNavListRecords = (1 << 24) - 1;

// Start-up: each reads "<current directory>\Corvane\navdata\wpNav*.txt" into its
// list (LoadAirports also builds the RunwayIndex). A missing file leaves its list
// empty. A line whose position is not on the earth (not a number, beyond 90 or 180
// degrees) or whose frequency is in no band is left out. Loading a list again
// replaces it.
void LoadAirports();
void LoadNavaids();
void LoadFixes();
// The same from a given Windows path (tests, benchmarks). The answer is the number
// of lines left out because the list was full: the first records are kept.
int32_t LoadAirportsFile(const char* windowsPath);
int32_t LoadNavaidsFile(const char* windowsPath);
int32_t LoadFixesFile(const char* windowsPath);
// Tests: a lower record limit for every list (0 or less: kMaxNavListRecords).
void SetNavListRecordLimit(int32_t records);

// Frees the three lists, the RunwayIndex and the side indexes; heads and counts 0.
void FreeNavDatabase();

// The list operations of the loaders: Alloc appends n zeroed records behind head
// (NULL starts the list) and returns the last one appended; Free removes n records
// from the tail and returns the new tail (NULL once the first record went). The
// records of a list live in that list's own storage, so head must be NULL or the
// list's tail; any other head is refused and returned as is. As in the loaders,
// the caller keeps navDatabase's head and count.
AirportRecord* AllocAirportRecords(AirportRecord* head, int32_t n);
NavaidRecord* AllocNavaidRecords(NavaidRecord* head, int32_t n);
FixRecord* AllocFixRecords(FixRecord* head, int32_t n);
AirportRecord* FreeAirportRecords(AirportRecord* head, int32_t n);
NavaidRecord* FreeNavaidRecords(NavaidRecord* head, int32_t n);
FixRecord* FreeFixRecords(FixRecord* head, int32_t n);

// The first record of a list (the head's end of the prev links), NULL when empty.
AirportRecord* FirstAirportRecord();
NavaidRecord* FirstNavaidRecord();
FixRecord* FirstFixRecord();

// First airport record (the airport's first runway line) whose ident equals key
// over 4 characters; NULL when none.
AirportRecord* FindAirport(const char* key);
// The same from record on (record itself included); NULL for a NULL record and
// for one that is not in the list (a copy).
AirportRecord* FindAirportFrom(const char* key, AirportRecord* record);
// First navaid of any type whose ident equals key over 5 characters (callers pad
// the key with spaces to 5, as the IdentMatchRecord holds it).
NavaidRecord* FindNavaid(const char* key);
FixRecord* FindFix(const char* key);
// From record on, the first navaid of that ident and type word (4 characters); on
// a match *count goes down by 1. NULL, count unchanged, when none or record NULL.
NavaidRecord* FindNavaidOfType(const char* key, const char* typeWord, NavaidRecord* record, int32_t* count);
// From record on, the first fix of that ident; on a match *count goes down by 1.
FixRecord* FindFixFrom(const char* key, FixRecord* record, int32_t* count);

// The counts of the ident look-up: navaids of that ident by type word (navaids of
// other types are not counted) and fixes of that ident.
void CountNavaidsOfIdent(const char* key, int16_t counts[kNavaidTypeCount]);
int32_t CountFixesOfIdent(const char* key);

// The one record of a match whose total is 1: the airport, else the navaid, else
// the fix; stores its position and returns it. NULL (nothing stored) when the
// record cannot be found: the callers answer NOT IN DATABASE.
void* FindSingleMatch(const IdentMatchRecord* match, double* latitude, double* longitude);

// The runway look-up by key: the first 4 characters of the airport ident and the
// runway text, compared over 7 characters as stored (case counts). Copies the
// runway's 80-byte record into out, or zeroes out when there is none.
void FindRunwayRecord(RunwayRecord* out, const char* airportIdent, const char* runway);

// Case-ignoring, fixed-length compare of a record field with a key: equal up to
// length characters or up to a NUL in the key. 1 when equal.
int32_t IdentEquals(const char* field, const char* key, int32_t length);
