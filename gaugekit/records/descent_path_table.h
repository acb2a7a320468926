// DescentPathTable: the planned descent, point by point. The memory (11048 bytes)
// belongs to the thrust module, which publishes its address at
// CockpitStateRecord +0x1d8 when it connects and never touches the contents; the
// FMC writes the path (BuildDescentPath) and reads it back for guidance and
// predictions. Point i starts segment i, which ends at point i + 1; the path ends
// at the first point whose segment distance and gradient are both 0.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kDescentPathPoints = 251;

struct DescentPathTable {
    int32_t altitude[kDescentPathPoints];            // ft
    uint8_t reserved_0x3ec[4];
    double segmentDistance[kDescentPathPoints];      // nm; 0 at the last point
    double cumulativeDistance[kDescentPathPoints];   // nm from the top of descent to the end of segment i
    double gradient[kDescentPathPoints];             // ft of height per ft of distance; 0 at the last point
    double reserved_0x1b78[kDescentPathPoints];
    double speed[kDescentPathPoints];                // CAS kt, or a Mach number below 1
};

static_assert(sizeof(DescentPathTable) == 11048);
static_assert(offsetof(DescentPathTable, altitude) == 0x0000);
static_assert(offsetof(DescentPathTable, segmentDistance) == 0x03f0);
static_assert(offsetof(DescentPathTable, cumulativeDistance) == 0x0bc8);
static_assert(offsetof(DescentPathTable, gradient) == 0x13a0);
static_assert(offsetof(DescentPathTable, reserved_0x1b78) == 0x1b78);
static_assert(offsetof(DescentPathTable, speed) == 0x2350);
