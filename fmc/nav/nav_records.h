// The FMC records that the navigation and performance functions read and write.
// The route leg, the route header and the runway record are the route model's
// (fmc/route), included whole. Of the FmcStateRecord, PerformanceRecord and
// HoldRecord only the fields used here are named, at their fixed offsets (every
// offset is part of the state file format), and every other byte is reserved, so
// the sizes are the records' own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fmc/route/navdb_records.h"
#include "fmc/route/route_records.h"

// Procedure termination kind (RouteLeg.pathType) 4: climb to an altitude.
inline constexpr int32_t kTerminationAltitude = 4;

// The turn direction of a leg, the upper half word of its pathFlags: 0 either,
// 1 left, 2 right.
inline int32_t LegTurnDirection(const RouteLeg* leg) {
    return static_cast<uint16_t>(static_cast<uint32_t>(leg->pathFlags) >> 16);
}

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
// route's leg limit, so a damaged chain (a loop) cannot hang the caller. (Not the
// route code's FindLeg: its walks are unbounded, and this library links without
// the route library.)
RouteLeg* FindNavLeg(RouteLeg* anyLeg, int16_t index);
RouteLeg* FirstNavLeg(RouteLeg* anyLeg);
