// The route records: RouteLeg, one waypoint of a route's doubly linked chain, and
// FmcRoute, the route header. Both are written byte for byte into the binary route
// files and the FMC state file, and the navigation cycle and the predictions read
// them at fixed offsets, so every offset below is a file format (reserved bytes
// included). Pointer fields are stale in files; their readers rebuild the chains.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fmc/records/navdb_records.h"

// 200.0 in a latitude or longitude: no position.
inline constexpr double kNoPosition = 200.0;
// 400 in a course: no course.
inline constexpr int32_t kNoCourse = 400;
// 0x1111 in a constraint state: no constraint (the value field then holds a
// prediction, 0 = none); 0 a constraint is present.
inline constexpr int16_t kNoConstraint = 0x1111;
inline constexpr int16_t kConstraintSet = 0;
// The empty values of the wind and temperature block.
inline constexpr int32_t kNoWindAltitude = -1000;
inline constexpr int32_t kNoWindSpeed = -1;
inline constexpr int32_t kWindReservedValue = -2000;
inline constexpr int32_t kNoTemperature = -2000;
// `frequency` of a fix and of an airport waypoint.
inline constexpr float kFixFrequency = 1000.0f;
inline constexpr float kAirportFrequency = 2000.0f;
// The most legs AppendLeg puts into a route.
inline constexpr int32_t kMaxRouteLegs = 200;
inline constexpr int kWindSlotCount = 4;

// `kind` of a leg.
enum LegKind : int32_t {
    LEG_DATABASE = 0,               // airport, navaid or fix; also a discontinuity or splice point
    LEG_LAT_LON = 1,
    LEG_PLACE_BEARING_DISTANCE = 2, // also an along-track waypoint
    LEG_PLACE_BEARING_PLACE_BEARING = 3,
    LEG_STAR = 10,
    LEG_SID = 11,                   // also a procedure leg typed on the LEGS page
    LEG_APPROACH = 12,
    LEG_RUNWAY = 15,                // "RW" + runway
    LEG_VIA = 19,                   // VIA waiting for its TO; removed when the RTE pages are left
    LEG_STAR_EXTRA = 20,
    LEG_SID_EXTRA = 21,
    LEG_APPROACH_EXTRA = 22,
    LEG_SID_RUNWAY_TRANSITION = 25,
    LEG_STAR_RUNWAY_TRANSITION = 26,
    LEG_COMPANY_ROUTE = 30,
    LEG_RUNWAY_EXTENSION = 50,      // "RX" + runway
};

// `altitudeType`.
enum AltitudeType : int16_t {
    ALTITUDE_AT = 0,
    ALTITUDE_AT_OR_ABOVE = 1,  // "A"
    ALTITUDE_AT_OR_BELOW = 2,  // "B"
    ALTITUDE_WINDOW = 3,       // altitude "B", altitude2 "A"
};

// One of the four wind slots of a leg; slot k means the same wind altitude on
// every leg of the route.
struct LegWindSlot {
    int32_t altitudeFt;        // -1000: the slot is free
    int32_t speedKt;           // -1: no wind
    int32_t directionDeg;
    int32_t reserved_0x0c;     // always -2000
    int32_t isPropagated;      // 1: carried from another leg or none; 0: entered at this leg
};
static_assert(sizeof(LegWindSlot) == 20);

// The 45-degree sector of a hold's radial (quadrant).
enum HoldQuadrant : int32_t {
    QUADRANT_NONE = 0,
    QUADRANT_N = 1,
    QUADRANT_NE = 2,
    QUADRANT_E = 3,
    QUADRANT_SE = 4,
    QUADRANT_S = 5,
    QUADRANT_SW = 6,
    QUADRANT_W = 7,
    QUADRANT_NW = 8,
};
// A hold's EFC time when none is set.
inline constexpr int32_t kNoEfcTime = -24;

// The hold at a waypoint (`holdData`): entered on the HOLD page, flown by the
// navigation cycle, which also writes the holding speed and the entry type.
struct HoldDefinition {
    int32_t quadrant;          // HoldQuadrant of the radial, 0 none
    int32_t radial;            // whole degrees
    int32_t inboundCourse;     // whole degrees magnetic
    int32_t turnDirection;     // 0 right turns, nonzero left
    float legTimeMin;          // 0 when a leg length is set
    float legLengthNm;         // 0 = use the leg time
    int32_t efcTime;           // HHMM, -24 none
    uint8_t reserved_0x1c[4];
    int32_t holdingSpeed;      // kt, 0 none
    int32_t entryType;         // 0 direct, 1 parallel, 2 teardrop; 0 when the hold is made
    uint8_t reserved_0x28[4];
    int32_t exitArmed;         // EXIT HOLD
};
static_assert(sizeof(HoldDefinition) == 48);
static_assert(offsetof(HoldDefinition, quadrant) == 0);
static_assert(offsetof(HoldDefinition, radial) == 148 - 144);
static_assert(offsetof(HoldDefinition, inboundCourse) == 152 - 144);
static_assert(offsetof(HoldDefinition, turnDirection) == 156 - 144);
static_assert(offsetof(HoldDefinition, legTimeMin) == 160 - 144);
static_assert(offsetof(HoldDefinition, legLengthNm) == 164 - 144);
static_assert(offsetof(HoldDefinition, efcTime) == 168 - 144);
static_assert(offsetof(HoldDefinition, holdingSpeed) == 176 - 144);
static_assert(offsetof(HoldDefinition, entryType) == 180 - 144);
static_assert(offsetof(HoldDefinition, exitArmed) == 188 - 144);

// The navigation cycle's per-leg values (`procedureData`), zero at creation.
struct LegProcedureData {
    int32_t maxBankDeg;        // bank limit of the turn at this leg, 0 none
    uint8_t reserved_0x4[100];
};
static_assert(sizeof(LegProcedureData) == 104);
static_assert(offsetof(LegProcedureData, maxBankDeg) == 0);

struct RouteLeg {
    char ident[8];                    // at most 7 characters
    double latitude;
    double longitude;
    int32_t isDiscontinuity;
    int32_t isActiveStart;            // first leg flown of an active route: not deletable on LEGS
    float frequency;                  // navaid MHz; 1000.0 fix, 2000.0 airport, 0 otherwise
    int16_t index;                    // 1..legCount in chain order
    uint8_t reserved_0x26[2];
    float speed;                      // knots, or Mach below 100
    int32_t speedExtra;
    int32_t altitude;                 // feet; the upper ("B") limit of a window
    int32_t altitude2;                // feet; the lower ("A") limit of a window
    int32_t kind;                     // LegKind
    int16_t altitudeState;            // 0x1111 none, 0 constraint
    int16_t speedState;               // 0x1111 none, 0 constraint
    int16_t altitudeType;             // AltitudeType
    uint8_t reserved_0x42[2];
    float course;                     // initial true course to the next leg, radians
    float distance;                   // to the next leg, nm
    char groupName[16];               // procedure "@Sd."/"@St."/"@Ap." + name, company route, candidate type
    char refIdent[8];                 // reference of a created waypoint (kinds 2, 3)
    char refIdent2[8];                // second reference (kind 3)
    float refBearing;                 // degrees
    float refDistance;                // nm
    uint8_t reserved_0x74[4];
    double offsetLatitude;            // moved by the lateral offset; 200.0 none
    double offsetLongitude;
    float predictedEta;               // hours, 0 none
    float predictedFuel;              // 1000 lb, 0 or less none
    HoldDefinition holdData;          // the hold at this waypoint
    int32_t hasHold;
    int32_t windAltitudeCount;        // 0..4, equal on every leg of a route
    int16_t enteredWindCount;
    int16_t hasEnteredOat;
    LegWindSlot winds[4];
    int32_t oat;                      // degrees C, -2000 none
    int32_t oatAltitude;              // feet, -2000 none
    int32_t pathType;                 // procedure path type; 5: flown from pathStart*
    int32_t hasFixedCourse;
    int32_t pathFlags;                // bit 0 fly-over; upper half word the turn: 0 either, 1 left, 2 right
    int32_t fixedCourse;              // degrees
    uint8_t reserved_0x134[4];
    double pathStartLatitude;         // procedure reference fix; kind 30: the load stamp (ms)
    double pathStartLongitude;        // kind 30: 300.0 marks a computed crossing
    float pathValue;
    LegProcedureData procedureData;   // the navigation cycle's per-leg values
    RouteLeg* next;
    RouteLeg* prev;
    uint8_t reserved_0x1bc[4];
};
static_assert(sizeof(RouteLeg) == 448);
static_assert(offsetof(RouteLeg, ident) == 0);
static_assert(offsetof(RouteLeg, latitude) == 8);
static_assert(offsetof(RouteLeg, longitude) == 16);
static_assert(offsetof(RouteLeg, isDiscontinuity) == 24);
static_assert(offsetof(RouteLeg, isActiveStart) == 28);
static_assert(offsetof(RouteLeg, frequency) == 32);
static_assert(offsetof(RouteLeg, index) == 36);
static_assert(offsetof(RouteLeg, speed) == 40);
static_assert(offsetof(RouteLeg, speedExtra) == 44);
static_assert(offsetof(RouteLeg, altitude) == 48);
static_assert(offsetof(RouteLeg, altitude2) == 52);
static_assert(offsetof(RouteLeg, kind) == 56);
static_assert(offsetof(RouteLeg, altitudeState) == 60);
static_assert(offsetof(RouteLeg, speedState) == 62);
static_assert(offsetof(RouteLeg, altitudeType) == 64);
static_assert(offsetof(RouteLeg, course) == 68);
static_assert(offsetof(RouteLeg, distance) == 72);
static_assert(offsetof(RouteLeg, groupName) == 76);
static_assert(offsetof(RouteLeg, refIdent) == 92);
static_assert(offsetof(RouteLeg, refIdent2) == 100);
static_assert(offsetof(RouteLeg, refBearing) == 108);
static_assert(offsetof(RouteLeg, refDistance) == 112);
static_assert(offsetof(RouteLeg, offsetLatitude) == 120);
static_assert(offsetof(RouteLeg, offsetLongitude) == 128);
static_assert(offsetof(RouteLeg, predictedEta) == 136);
static_assert(offsetof(RouteLeg, predictedFuel) == 140);
static_assert(offsetof(RouteLeg, holdData) == 144);
static_assert(offsetof(RouteLeg, hasHold) == 192);
static_assert(offsetof(RouteLeg, windAltitudeCount) == 196);
static_assert(offsetof(RouteLeg, enteredWindCount) == 200);
static_assert(offsetof(RouteLeg, hasEnteredOat) == 202);
static_assert(offsetof(RouteLeg, winds) == 204);
static_assert(offsetof(RouteLeg, oat) == 284);
static_assert(offsetof(RouteLeg, oatAltitude) == 288);
static_assert(offsetof(RouteLeg, pathType) == 292);
static_assert(offsetof(RouteLeg, hasFixedCourse) == 296);
static_assert(offsetof(RouteLeg, pathFlags) == 300);
static_assert(offsetof(RouteLeg, fixedCourse) == 304);
static_assert(offsetof(RouteLeg, pathStartLatitude) == 312);
static_assert(offsetof(RouteLeg, pathStartLongitude) == 320);
static_assert(offsetof(RouteLeg, pathValue) == 328);
static_assert(offsetof(RouteLeg, procedureData) == 332);
static_assert(offsetof(RouteLeg, procedureData) + offsetof(LegProcedureData, maxBankDeg) == 332);
static_assert(offsetof(RouteLeg, next) == 436);
static_assert(offsetof(RouteLeg, prev) == 440);
// The wind and temperature block that a new leg takes from its neighbour.
inline constexpr size_t kLegWindBlockOffset = 196;
inline constexpr size_t kLegWindBlockSize = 96;
static_assert(offsetof(RouteLeg, pathType) == kLegWindBlockOffset + kLegWindBlockSize);

struct FmcRoute {
    char origin[5];                   // airport ident, empty when none
    char destination[5];
    char departureRunway[7];          // "RW" + runway of the origin
    char companyRoute[11];            // CO ROUTE, at most 10 characters
    int32_t legCount;                 // legs in the chain, discontinuities included
    RouteLeg* legs;                   // any leg of the chain; NULL exactly when legCount is 0
    char arrivalRunway[7];            // "RW" + runway at the destination (text route files)
    char sidName[11];
    char starName[11];
    uint8_t reserved_0x41[3];
    int32_t lateralOffset;            // nm, positive left, 0 none
    int32_t interceptPending;
    int32_t interceptCourse;          // degrees, 400 none
    double offsetStartLatitude;       // 200.0 none
    double offsetStartLongitude;
    double originLatitude;
    double originLongitude;
    double destinationLatitude;
    double destinationLongitude;
    int32_t destinationElevation;     // feet
    uint8_t reserved_0x84[4];
    RunwayRecord departureRunwayRecord;  // runwayLength nonzero while a departure runway is chosen
    RunwayRecord arrivalRunwayRecord;    // runwayLength nonzero while an arrival runway is chosen
    double startLatitude;             // where leg 1 is flown from; 200.0 none
    double startLongitude;
    RouteLeg fromLeg;                 // the last leg sequenced; index 0 when none
    double fromLatitude;
    double fromLongitude;
    char approachName[16];
};
static_assert(sizeof(FmcRoute) == 792);
static_assert(offsetof(FmcRoute, origin) == 0);
static_assert(offsetof(FmcRoute, destination) == 5);
static_assert(offsetof(FmcRoute, departureRunway) == 10);
static_assert(offsetof(FmcRoute, companyRoute) == 17);
static_assert(offsetof(FmcRoute, legCount) == 28);
static_assert(offsetof(FmcRoute, legs) == 32);
static_assert(offsetof(FmcRoute, arrivalRunway) == 36);
static_assert(offsetof(FmcRoute, sidName) == 43);
static_assert(offsetof(FmcRoute, starName) == 54);
static_assert(offsetof(FmcRoute, lateralOffset) == 68);
static_assert(offsetof(FmcRoute, interceptPending) == 72);
static_assert(offsetof(FmcRoute, interceptCourse) == 76);
static_assert(offsetof(FmcRoute, offsetStartLatitude) == 80);
static_assert(offsetof(FmcRoute, offsetStartLongitude) == 88);
static_assert(offsetof(FmcRoute, originLatitude) == 96);
static_assert(offsetof(FmcRoute, originLongitude) == 104);
static_assert(offsetof(FmcRoute, destinationLatitude) == 112);
static_assert(offsetof(FmcRoute, destinationLongitude) == 120);
static_assert(offsetof(FmcRoute, destinationElevation) == 128);
static_assert(offsetof(FmcRoute, departureRunwayRecord) == 136);
static_assert(offsetof(FmcRoute, departureRunwayRecord) + offsetof(RunwayRecord, runwayLength) == 170);
static_assert(offsetof(FmcRoute, departureRunwayRecord) + offsetof(RunwayRecord, latitude) == 0xb0);
static_assert(offsetof(FmcRoute, departureRunwayRecord) + offsetof(RunwayRecord, longitude) == 0xb8);
static_assert(offsetof(FmcRoute, departureRunwayRecord) + offsetof(RunwayRecord, elevation) == 0xc8);
static_assert(offsetof(FmcRoute, arrivalRunwayRecord) == 216);
static_assert(offsetof(FmcRoute, arrivalRunwayRecord) + offsetof(RunwayRecord, ident) == 241);
static_assert(offsetof(FmcRoute, arrivalRunwayRecord) + offsetof(RunwayRecord, runway) == 246);
static_assert(offsetof(FmcRoute, arrivalRunwayRecord) + offsetof(RunwayRecord, runwayLength) == 250);
static_assert(offsetof(FmcRoute, arrivalRunwayRecord) + offsetof(RunwayRecord, ilsFrequency) == 272);
static_assert(offsetof(FmcRoute, arrivalRunwayRecord) + offsetof(RunwayRecord, ilsCourse) == 276);
static_assert(offsetof(FmcRoute, startLatitude) == 296);
static_assert(offsetof(FmcRoute, startLongitude) == 304);
static_assert(offsetof(FmcRoute, fromLeg) == 312);
static_assert(offsetof(FmcRoute, fromLeg) + offsetof(RouteLeg, index) == 348);
static_assert(offsetof(FmcRoute, fromLeg) + offsetof(RouteLeg, pathFlags) == 0x264);
static_assert(offsetof(FmcRoute, fromLatitude) == 760);
static_assert(offsetof(FmcRoute, fromLongitude) == 768);
static_assert(offsetof(FmcRoute, approachName) == 776);
