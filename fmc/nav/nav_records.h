// The FMC records that the navigation and performance functions read and write.
// The route leg, the route header, the runway record, the FmcStateRecord and the
// PerformanceRecord are the module's records (fmc/records), included whole so
// that the module has one definition of each.
// The HoldRecord, the navigation cycle's own 128-byte record, is declared here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/records/navdb_records.h"
#include "fmc/records/route_records.h"

// Procedure termination kind (RouteLeg.pathType) 4: climb to an altitude.
inline constexpr int32_t kTerminationAltitude = 4;

// The turn direction of a leg, the upper half word of its pathFlags: 0 either,
// 1 left, 2 right.
inline int32_t LegTurnDirection(const RouteLeg* leg) {
    return static_cast<uint16_t>(static_cast<uint32_t>(leg->pathFlags) >> 16);
}

// The holding-pattern state. P0 is the fix, P1 the end of the turn at the fix,
// P2 the end of the outbound leg, P3 the start of the inbound leg.
inline constexpr int kHoldPointSlots = 6;
enum HoldState : int32_t { HOLD_ENTRY = 0, HOLD_HOLDING = 1, HOLD_EXITING = 2 };
enum HoldPhase : int32_t { PHASE_INBOUND = 1, PHASE_TURN_AT_FIX = 2, PHASE_OUTBOUND = 3, PHASE_TURN_BACK = 4 };
struct HoldRecord {
    int32_t state;             // HoldState
    uint8_t reserved_0x4[4];
    double latitude[kHoldPointSlots];
    double longitude[kHoldPointSlots];
    double distanceToGo;       // nm around the pattern
    int32_t phase;             // HoldPhase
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
