// The FMC records that the navigation and performance functions read and write:
// the route leg and route header, the origin-runway record, and the fields of the
// FmcStateRecord, PerformanceRecord and HoldRecord that these functions use. The
// records belong to the route, frame and hold code; only the fields used here are
// named, at their fixed offsets (every offset is part of the route and state file
// formats), and every other byte is reserved, so the sizes are the records' own.
#pragma once

#include <cstddef>
#include <cstdint>

// 0x1111 in a leg's constraint state: no constraint (the value field then holds a
// prediction).
inline constexpr uint16_t kNoConstraint = 0x1111;
inline constexpr double kUnsetPosition = 200.0;
inline constexpr int kRouteLegLimit = 200;

// Altitude-constraint types of RouteLeg.altitudeType.
enum AltitudeConstraintType : int16_t {
    ALT_CONSTRAINT_AT = 0,
    ALT_CONSTRAINT_AT_OR_ABOVE = 1,
    ALT_CONSTRAINT_AT_OR_BELOW = 2,
};

// Leg kinds the navigation functions test.
enum RouteLegKind : int32_t {
    LEG_KIND_STAR = 10,
    LEG_KIND_RUNWAY = 15,
};

// Procedure termination kind (RouteLeg.pathType) 4: climb to an altitude.
inline constexpr int32_t kTerminationAltitude = 4;

struct LegWind {
    int32_t altitudeFt;        // -1000 = empty slot
    int32_t speedKt;           // -1 = none
    int32_t directionDeg;      // from
    int32_t reserved_0xc;      // -2000
    int32_t isPropagated;
};
static_assert(sizeof(LegWind) == 20);

// The hold at a waypoint, RouteLeg +0x90.
struct HoldDefinition {
    uint8_t reserved_0x0[8];
    int32_t inboundCourse;     // degrees magnetic
    int32_t turnDirection;     // 0 right turns, nonzero left
    float legTimeMin;
    float legLengthNm;         // 0 = use the leg time
    uint8_t reserved_0x18[8];
    int32_t holdingSpeed;      // kt
    int32_t entryType;         // 0 direct, 1 parallel, 2 teardrop
    uint8_t reserved_0x28[4];
    int32_t exitArmed;
};
static_assert(sizeof(HoldDefinition) == 48);
static_assert(offsetof(HoldDefinition, inboundCourse) == 0x98 - 0x90);
static_assert(offsetof(HoldDefinition, turnDirection) == 0x9c - 0x90);
static_assert(offsetof(HoldDefinition, legTimeMin) == 0xa0 - 0x90);
static_assert(offsetof(HoldDefinition, legLengthNm) == 0xa4 - 0x90);
static_assert(offsetof(HoldDefinition, holdingSpeed) == 0xb0 - 0x90);
static_assert(offsetof(HoldDefinition, entryType) == 0xb4 - 0x90);
static_assert(offsetof(HoldDefinition, exitArmed) == 0xbc - 0x90);

inline constexpr int kLegWindSlots = 4;

struct RouteLeg {
    char ident[8];
    double latitude;           // degrees, north positive
    double longitude;          // degrees, east positive
    int32_t isDiscontinuity;
    int32_t isActiveStart;
    uint8_t reserved_0x20[4];
    int16_t index;             // 1-based position in the chain
    uint8_t reserved_0x26[2];
    float speed;               // constraint or prediction: kt, or Mach below 1
    uint8_t reserved_0x2c[4];
    int32_t altitude;          // constraint or prediction, ft
    uint8_t reserved_0x34[4];
    int32_t kind;
    uint16_t altitudeState;    // kNoConstraint = none
    uint16_t speedState;       // kNoConstraint = none
    int16_t altitudeType;      // AltitudeConstraintType
    uint8_t reserved_0x42[2];
    float course;              // true course to the next fix, radians
    float distance;            // to the next fix, nm
    uint8_t reserved_0x4c[0x78 - 0x4c];
    double offsetLatitude;     // 200.0 = unset
    double offsetLongitude;
    uint8_t reserved_0x88[8];
    HoldDefinition holdData;
    int32_t hasHold;
    uint8_t reserved_0xc4[8];
    LegWind winds[kLegWindSlots];
    uint8_t reserved_0x11c[8];
    int32_t pathType;          // procedure termination kind
    uint8_t reserved_0x128[4];
    uint16_t flyOver;
    uint16_t turnDirection;    // 0 either, 1 left, 2 right
    uint8_t reserved_0x130[0x14c - 0x130];
    int32_t maxBankDeg;        // 0 none
    uint8_t reserved_0x150[0x1b4 - 0x150];
    RouteLeg* next;
    RouteLeg* prev;
    uint8_t reserved_0x1bc[4];
};

static_assert(sizeof(RouteLeg) == 448);
static_assert(offsetof(RouteLeg, ident) == 0x00);
static_assert(offsetof(RouteLeg, latitude) == 0x08);
static_assert(offsetof(RouteLeg, longitude) == 0x10);
static_assert(offsetof(RouteLeg, isDiscontinuity) == 0x18);
static_assert(offsetof(RouteLeg, isActiveStart) == 0x1c);
static_assert(offsetof(RouteLeg, index) == 0x24);
static_assert(offsetof(RouteLeg, speed) == 0x28);
static_assert(offsetof(RouteLeg, altitude) == 0x30);
static_assert(offsetof(RouteLeg, kind) == 0x38);
static_assert(offsetof(RouteLeg, altitudeState) == 0x3c);
static_assert(offsetof(RouteLeg, speedState) == 0x3e);
static_assert(offsetof(RouteLeg, altitudeType) == 0x40);
static_assert(offsetof(RouteLeg, course) == 0x44);
static_assert(offsetof(RouteLeg, distance) == 0x48);
static_assert(offsetof(RouteLeg, offsetLatitude) == 0x78);
static_assert(offsetof(RouteLeg, offsetLongitude) == 0x80);
static_assert(offsetof(RouteLeg, holdData) == 0x90);
static_assert(offsetof(RouteLeg, hasHold) == 0xc0);
static_assert(offsetof(RouteLeg, winds) == 0xcc);
static_assert(offsetof(RouteLeg, pathType) == 0x124);
static_assert(offsetof(RouteLeg, flyOver) == 0x12c);
static_assert(offsetof(RouteLeg, turnDirection) == 0x12e);
static_assert(offsetof(RouteLeg, maxBankDeg) == 0x14c);
static_assert(offsetof(RouteLeg, next) == 0x1b4);
static_assert(offsetof(RouteLeg, prev) == 0x1b8);

// The runway record of an airport (the form the runway lookup fills).
struct RunwayRecord {
    uint8_t reserved_0x0[0x22];
    uint16_t runwayLengthFt;   // 0 = no runway
    uint16_t runwayHeading;    // degrees magnetic
    uint8_t reserved_0x26[2];
    double latitude;
    double longitude;
    uint8_t reserved_0x38[8];
    int32_t elevationFt;
    uint8_t reserved_0x44[0x50 - 0x44];
};
static_assert(sizeof(RunwayRecord) == 80);
static_assert(offsetof(RunwayRecord, runwayLengthFt) == 0x22);
static_assert(offsetof(RunwayRecord, runwayHeading) == 0x24);
static_assert(offsetof(RunwayRecord, latitude) == 0x28);
static_assert(offsetof(RunwayRecord, longitude) == 0x30);
static_assert(offsetof(RunwayRecord, elevationFt) == 0x40);

struct FmcRoute {
    char origin[5];
    char destination[5];
    uint8_t reserved_0xa[0x1c - 0xa];
    int32_t legCount;
    RouteLeg* legs;            // any leg of the chain; null when empty
    uint8_t reserved_0x24[0x44 - 0x24];
    int32_t lateralOffset;     // nm, positive left, negative right, 0 none
    uint8_t reserved_0x48[8];
    double offsetStartLatitude;    // 200.0 = unset
    double offsetStartLongitude;
    uint8_t reserved_0x60[0x70 - 0x60];
    double destinationLatitude;
    double destinationLongitude;
    uint8_t reserved_0x80[8];
    RunwayRecord departureRunwayRecord;
    uint8_t reserved_0xd8[0x128 - 0xd8];
    double startLatitude;      // 200.0 = unset
    double startLongitude;
    uint8_t reserved_0x138[0x318 - 0x138];
};

static_assert(sizeof(FmcRoute) == 792);
static_assert(offsetof(FmcRoute, destination) == 0x05);
static_assert(offsetof(FmcRoute, legCount) == 0x1c);
static_assert(offsetof(FmcRoute, legs) == 0x20);
static_assert(offsetof(FmcRoute, lateralOffset) == 0x44);
static_assert(offsetof(FmcRoute, offsetStartLatitude) == 0x50);
static_assert(offsetof(FmcRoute, offsetStartLongitude) == 0x58);
static_assert(offsetof(FmcRoute, destinationLatitude) == 0x70);
static_assert(offsetof(FmcRoute, destinationLongitude) == 0x78);
static_assert(offsetof(FmcRoute, departureRunwayRecord) == 0x88);
static_assert(offsetof(FmcRoute, departureRunwayRecord) + offsetof(RunwayRecord, runwayLengthFt) == 0xaa);
static_assert(offsetof(FmcRoute, departureRunwayRecord) + offsetof(RunwayRecord, elevationFt) == 0xc8);
static_assert(offsetof(FmcRoute, startLatitude) == 0x128);
static_assert(offsetof(FmcRoute, startLongitude) == 0x130);

// Route states of FmcStateRecord.routeState.
enum RouteState : int32_t {
    ROUTE_STATE_NONE = 0,
    ROUTE_STATE_RTE1_ACTIVE = 1,
    ROUTE_STATE_RTE2_ACTIVE = 2,
    ROUTE_STATE_RTE1_MODIFIED = 3,
    ROUTE_STATE_RTE2_MODIFIED = 4,
};

struct FmcStateRecord {
    uint8_t reserved_0x0[0x20];
    double presentLatitude;    // degrees; 200.0 = not set
    double presentLongitude;
    uint8_t reserved_0x30[0x74 - 0x30];
    int32_t routeState;
    uint8_t reserved_0x78[0x94 - 0x78];
    float distanceToGo;        // to the active waypoint, nm
    uint8_t reserved_0x98[0x340 - 0x98];
};
static_assert(sizeof(FmcStateRecord) == 832);
static_assert(offsetof(FmcStateRecord, presentLatitude) == 0x20);
static_assert(offsetof(FmcStateRecord, presentLongitude) == 0x28);
static_assert(offsetof(FmcStateRecord, routeState) == 0x74);
static_assert(offsetof(FmcStateRecord, distanceToGo) == 0x94);

struct PerformanceRecord {
    float grossWeight;                     // 1000 lb; 0 = not entered
    uint8_t reserved_0x4[0x1c - 0x4];
    int32_t stepSize;                      // ft; 0 none, 1 = a 4000 ft step
    int32_t costIndex;                     // 10000 = not entered
    int32_t cruiseAltitude;                // ft; 0 = not entered
    uint8_t reserved_0x28[0x40 - 0x28];
    int32_t selectedV2;                    // kt; 0 = not entered
    uint8_t reserved_0x44[0x74 - 0x44];
    int32_t accelerationHeight;            // ft
    uint8_t reserved_0x78[0x90 - 0x78];
    int32_t climbRestrictionAltitude;      // ft; 0 = none
    int32_t climbRestrictionSpeed;         // kt
    int32_t climbTransitionAltitude;       // ft; 0 = none
    int32_t climbTransitionSpeed;          // kt
    int32_t climbSpeed;                    // kt
    int32_t climbConstraintSpeed;          // kt: speed limit of the next climb constraint
    float climbMach;
    uint8_t reserved_0xac[8];
    int32_t climbConstraintSpeedFlag;      // nonzero: climbConstraintSpeed applies
    uint8_t reserved_0xb8[0x11c - 0xb8];
    int32_t descentSpeed;                  // kt
    int32_t descentConstraintSpeed;        // kt: speed limit of the next descent constraint
    float descentMach;
    int32_t descentRestrictionAltitude;    // ft; 0 = none
    int32_t descentRestrictionSpeed;       // kt
    int32_t descentTransitionAltitude;     // ft; 0 = none
    int32_t descentTransitionSpeed;        // kt
    uint8_t reserved_0x138[4];
    int32_t descentConstraintSpeedFlag;    // nonzero: descentConstraintSpeed applies
    uint8_t reserved_0x140[0x168 - 0x140];
};
static_assert(sizeof(PerformanceRecord) == 360);
static_assert(offsetof(PerformanceRecord, grossWeight) == 0x00);
static_assert(offsetof(PerformanceRecord, stepSize) == 0x1c);
static_assert(offsetof(PerformanceRecord, costIndex) == 0x20);
static_assert(offsetof(PerformanceRecord, cruiseAltitude) == 0x24);
static_assert(offsetof(PerformanceRecord, selectedV2) == 0x40);
static_assert(offsetof(PerformanceRecord, accelerationHeight) == 0x74);
static_assert(offsetof(PerformanceRecord, climbRestrictionAltitude) == 0x90);
static_assert(offsetof(PerformanceRecord, climbRestrictionSpeed) == 0x94);
static_assert(offsetof(PerformanceRecord, climbTransitionAltitude) == 0x98);
static_assert(offsetof(PerformanceRecord, climbTransitionSpeed) == 0x9c);
static_assert(offsetof(PerformanceRecord, climbSpeed) == 0xa0);
static_assert(offsetof(PerformanceRecord, climbConstraintSpeed) == 0xa4);
static_assert(offsetof(PerformanceRecord, climbMach) == 0xa8);
static_assert(offsetof(PerformanceRecord, climbConstraintSpeedFlag) == 0xb4);
static_assert(offsetof(PerformanceRecord, descentSpeed) == 0x11c);
static_assert(offsetof(PerformanceRecord, descentConstraintSpeed) == 0x120);
static_assert(offsetof(PerformanceRecord, descentMach) == 0x124);
static_assert(offsetof(PerformanceRecord, descentRestrictionAltitude) == 0x128);
static_assert(offsetof(PerformanceRecord, descentRestrictionSpeed) == 0x12c);
static_assert(offsetof(PerformanceRecord, descentTransitionAltitude) == 0x130);
static_assert(offsetof(PerformanceRecord, descentTransitionSpeed) == 0x134);
static_assert(offsetof(PerformanceRecord, descentConstraintSpeedFlag) == 0x13c);

// The holding-pattern state. P0 is the fix, P1 the end of the turn at the fix,
// P2 the end of the outbound leg, P3 the start of the inbound leg.
inline constexpr int kHoldPointSlots = 6;
struct HoldRecord {
    int32_t state;             // 0 entry, 1 holding, 2 exiting
    uint8_t reserved_0x4[4];
    double latitude[kHoldPointSlots];
    double longitude[kHoldPointSlots];
    double distanceToGo;       // nm around the pattern
    int32_t phase;             // 1 inbound, 2 turn at the fix, 3 outbound, 4 turn back
    int32_t turnDirection;
    float outboundLengthNm;
    float arcLengthNm;
};
static_assert(sizeof(HoldRecord) == 128);
static_assert(offsetof(HoldRecord, latitude) == 0x08);
static_assert(offsetof(HoldRecord, longitude) == 0x38);
static_assert(offsetof(HoldRecord, distanceToGo) == 0x68);
static_assert(offsetof(HoldRecord, phase) == 0x70);
static_assert(offsetof(HoldRecord, turnDirection) == 0x74);
static_assert(offsetof(HoldRecord, outboundLengthNm) == 0x78);
static_assert(offsetof(HoldRecord, arcLengthNm) == 0x7c);

// The leg with a 1-based index: walks back to the first leg, then forward. Null
// when the chain is null or no leg has that index. The walks are bounded by the
// route's leg limit, so a damaged chain (a loop) cannot hang the caller. (The
// route code's FindLeg does the same; these keep the library free of it.)
RouteLeg* FindNavLeg(RouteLeg* anyLeg, int16_t index);
RouteLeg* FirstNavLeg(RouteLeg* anyLeg);
