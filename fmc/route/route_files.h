// Route files and flight plans: the binary route file (the route's own records,
// byte for byte), the comma-separated text route file of the same extension,
// which the FMC reads only, and the simulator's .pln flight plans, which it
// imports. Route files live in "\Corvane\navdata\FlightPlans\<name>.rte", flight
// plans in "\FLIGHTS\Corvane VA52-300ZI\<name>.pln", below the current directory.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"

struct RecordField;

// The binary route file's tag; readers take any tag from the oldest one on.
inline constexpr uint32_t kRouteFileTag = 0xEE200029u;
inline constexpr uint32_t kOldestRouteFileTag = 0xEE200028u;
// CheckRouteFile's test of the upper half of the tag.
inline constexpr uint32_t kRouteFileTagFamily = 0xEE20u;

// RouteFileKind of CheckRouteFile.
enum RouteFileKind : int32_t {
    ROUTE_FILE_NONE = 0,
    ROUTE_FILE_BINARY = 1,
    ROUTE_FILE_TEXT = 2,
    ROUTE_FILE_FLIGHT_PLAN = 3,
};

// The most legs a flight plan gives a route.
inline constexpr int32_t kMaxFlightPlanLegs = 121;

// A name that may become a file name: not empty, no path separator, no "..",
// no drive colon. The scratchpad's checkers already allow only A-Z, 0-9, '-'
// and '.', so this is the last guard before the file system.
int32_t IsSafeRouteFileName(const char* name);

// A flight plan of that name takes precedence over a route file of that name.
int32_t CheckRouteFile(const char* name);
// save 0 loads file form fileKind of name into RTE routeNumber (the caller
// empties it first) and sets it up from the navigation database; save nonzero
// writes RTE routeNumber as a binary route file. 1 when the save was written.
int32_t LoadSaveRouteByName(FmcRoute* rte1, FmcRoute* rte2, FmcStateRecord* state, int32_t save, int32_t routeNumber,
                            const char* name, char* scratchpad, char* savedEntry, int32_t fileKind);

// The file forms by path. The writer puts the file beside its place under a
// temporary name and renames it over the old one, so a failed write leaves the
// old file as it was; 1 when written. The readers answer 1 when they read.
int32_t WriteRouteFile(const char* path, const FmcRoute* route);
int32_t ReadRouteFile(const char* path, FmcRoute* route);
int32_t ReadTextRouteFile(const char* path, FmcRoute* route);
int32_t ImportFlightPlan(const char* path, FmcRoute* route);
// No quantity the FMC keeps in its records (feet, knots, thousands of pounds,
// hours, nautical miles, degrees, MHz, page and list numbers) comes near this: a
// number beyond it in a file is damage.
inline constexpr double kLargestStoredNumber = 1.0e6;
// A leg's numbers within their fields' ranges, whatever its position: its doubles
// finite, its floats and whole numbers no larger than kLargestStoredNumber. The
// binary route files and the state file keep no leg without it.
int32_t LegNumbersInRange(const RouteLeg* leg);
// The same of a route header (its offset, intercept, elevation, positions, the
// runway records' positions and frequencies, its from-leg).
int32_t RouteHeaderNumbersInRange(const FmcRoute* route);
// Every number of a record's fields (floats, doubles and, with integers, 32-bit
// whole numbers) finite and, when bounded, no larger than kLargestStoredNumber.
int32_t FieldNumbersInRange(const void* record, const RecordField* fields, size_t count, int32_t integers,
                            int32_t bounded);
// The same readers over bytes in memory (the fuzz targets, the tests).
int32_t ReadRouteFileBytes(const uint8_t* bytes, size_t size, FmcRoute* route);
void ReadTextRouteFileText(const char* text, size_t size, FmcRoute* route);

// One line of a text route file behind its first two characters. Buffers: the
// airports 5 bytes, the runways 4; ident 8, name 16.
int32_t ParseTextRouteHeader(const char* text, char* origin, char* destination, char* runway1, char* runway2);
int32_t ParseTextRouteWaypoint(const char* text, char* ident, char* name, int32_t* kind, float* latitude,
                               float* longitude, float* frequency, float* speed, int32_t* altitude, int32_t* altitude2,
                               int32_t* altitudeType);

int32_t CountDiscontinuities(const FmcRoute* route);
double DegMinToDegrees(char hemisphere, int32_t degrees, double minutes);

// After every load: the start position, the origin's and destination's data and
// the runway records from the navigation database.
void SetUpLoadedRoute(FmcRoute* route, const FmcStateRecord* state);
void SetArrivalRunwayRecord(FmcRoute* route);

// At most limit bytes of a file in a new buffer (freed by the caller with free);
// NULL when the file cannot be opened.
uint8_t* ReadFileBytes(const char* path, size_t limit, size_t* size);
