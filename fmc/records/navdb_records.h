// The records of the FMC's navigation database: one AirportRecord a runway line of
// wpNavAPT.txt, one NavaidRecord a line of wpNavAID.txt, one FixRecord a line of
// wpNavFIX.txt, each list doubly linked with its head on the last record. The
// 80-byte airport image is also stored in route headers, route files and the state
// file, and the list heads are published in FmcDataTable entries 5 to 7, so every
// offset below is a file format or a published layout.
#pragma once

#include <cstddef>
#include <cstdint>

// Compare lengths of the ident look-ups: the airport ident over 4 characters,
// navaid and fix idents over 5 (the file's own space padding included), the
// navaid type word over 4 and the runway ident over 3.
inline constexpr int kAirportIdentLength = 4;
inline constexpr int kNavaidIdentLength = 5;
inline constexpr int kNavaidTypeLength = 4;
inline constexpr int kRunwayIdentLength = 3;
// A runway index key: 4 airport characters and up to 3 runway characters.
inline constexpr int kRunwayKeyLength = 7;

struct AirportRecord {
    char name[25];                    // airport name, 24 columns and a NUL
    char ident[5];                    // ICAO ident
    char runway[4];                   // "08L", or "16" when column 30 is a space
    int16_t runwayLength;             // feet; a copy in a route header with 0 here means "no runway"
    int16_t runwayHeading;            // degrees magnetic
    uint8_t reserved_0x26[2];
    double latitude;                  // degrees, north positive
    double longitude;                 // degrees, east positive
    float ilsFrequency;               // MHz, 0.0 = no ILS
    int16_t ilsCourse;                // degrees
    uint8_t reserved_0x3e[2];
    int32_t elevation;                // feet
    AirportRecord* next;
    AirportRecord* prev;
    uint8_t reserved_0x4c[4];
};
static_assert(sizeof(AirportRecord) == 80);
static_assert(offsetof(AirportRecord, name) == 0);
static_assert(offsetof(AirportRecord, ident) == 25);
static_assert(offsetof(AirportRecord, runway) == 30);
static_assert(offsetof(AirportRecord, runwayLength) == 34);
static_assert(offsetof(AirportRecord, runwayHeading) == 36);
static_assert(offsetof(AirportRecord, latitude) == 40);
static_assert(offsetof(AirportRecord, longitude) == 48);
static_assert(offsetof(AirportRecord, ilsFrequency) == 56);
static_assert(offsetof(AirportRecord, ilsCourse) == 60);
static_assert(offsetof(AirportRecord, elevation) == 64);
static_assert(offsetof(AirportRecord, next) == 68);
static_assert(offsetof(AirportRecord, prev) == 72);

// The 80-byte copy of one runway's airport record (route headers, approach data).
typedef AirportRecord RunwayRecord;

struct NavaidRecord {
    char name[25];
    char ident[6];                    // 5 columns, space padded, and a NUL
    char type[5];                     // "DME ", "ILS ", "ILSD", "LOC ", "MLS ", "MLSD", "NDB ", "TACN", "VOR ", "VORD", "VORT"
    uint8_t reserved_0x24[4];
    double latitude;
    double longitude;
    float frequency;                  // the file's value
    uint8_t flag;                     // column 60, kept and not read by the FMC
    uint8_t reserved_0x3d[3];
    NavaidRecord* next;
    NavaidRecord* prev;
};
static_assert(sizeof(NavaidRecord) == 72);
static_assert(offsetof(NavaidRecord, name) == 0);
static_assert(offsetof(NavaidRecord, ident) == 25);
static_assert(offsetof(NavaidRecord, type) == 31);
static_assert(offsetof(NavaidRecord, latitude) == 40);
static_assert(offsetof(NavaidRecord, longitude) == 48);
static_assert(offsetof(NavaidRecord, frequency) == 56);
static_assert(offsetof(NavaidRecord, flag) == 60);
static_assert(offsetof(NavaidRecord, next) == 64);
static_assert(offsetof(NavaidRecord, prev) == 68);

struct FixRecord {
    char name[25];
    char ident[6];                    // 5 columns, space padded, and a NUL
    uint8_t reserved_0x1f[1];
    double latitude;
    double longitude;
    FixRecord* next;
    FixRecord* prev;
};
static_assert(sizeof(FixRecord) == 56);
static_assert(offsetof(FixRecord, name) == 0);
static_assert(offsetof(FixRecord, ident) == 25);
static_assert(offsetof(FixRecord, latitude) == 32);
static_assert(offsetof(FixRecord, longitude) == 40);
static_assert(offsetof(FixRecord, next) == 48);
static_assert(offsetof(FixRecord, prev) == 52);

// One entry of the RunwayIndex: "KSEA16L" and its runway's record.
struct RunwayIndexEntry {
    char key[8];
    AirportRecord* record;
};
static_assert(sizeof(RunwayIndexEntry) == 12);
static_assert(offsetof(RunwayIndexEntry, record) == 8);

// The three lists: each head is the last record appended; the count is the
// number of records. Zero until start-up loads the files and after shut-down.
struct NavDatabase {
    AirportRecord* airports;
    int32_t airportCount;
    NavaidRecord* navaids;
    int32_t navaidCount;
    FixRecord* fixes;
    int32_t fixCount;
    RunwayIndexEntry* runwayIndex;    // airportCount entries, sorted by key
    int32_t runwayIndexCount;
};

extern NavDatabase navDatabase;
