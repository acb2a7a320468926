// AircraftDataRecord: the airframe and engine data that the thrust module reads
// from the aircraft's flight-model (.air) file and Aircraft.cfg at connect and
// publishes at CockpitStateRecord +0x210 (null until then). The thrust module
// writes it; the FMC's performance functions read it. Other modules reach it by
// address, so the layout is fixed: every field carries a static_assert.
#pragma once

#include <cstddef>
#include <cstdint>

// A point table: a count, then up to 50 (x, y) points in ascending x.
inline constexpr int kAircraftPointTableSize = 50;
struct AircraftPointTable {
    int32_t count;
    uint8_t reserved_0x4[4];
    double points[kAircraftPointTableSize][2];   // [k][0] = x, [k][1] = y
};
static_assert(sizeof(AircraftPointTable) == 808);
static_assert(offsetof(AircraftPointTable, points) == 0x8);

// A grid table: row 0 holds the column keys in columns 1.., column 0 of each later
// row that row's key. rows and columns count the header row and column.
inline constexpr int kAircraftGridRows = 25;
inline constexpr int kAircraftGridColumns = 10;
struct AircraftGridTable {
    int32_t rows;
    int32_t columns;
    double cells[kAircraftGridRows][kAircraftGridColumns];
};
static_assert(sizeof(AircraftGridTable) == 2008);
static_assert(offsetof(AircraftGridTable, cells) == 0x8);

inline constexpr int kZeroLiftDragEntries = 17;   // Mach 0, 0.2 .. 3.2

struct AircraftDataRecord {
    int16_t engineCount;
    uint8_t reserved_0x2[6];
    double elevatorArea;
    double elevatorUpLimit;           // radians
    double elevatorDownLimit;         // radians
    double flapLimit;                 // radians; the flap drag factor of the climb
    double spoilerLimit;              // radians
    AircraftPointTable liftMachFactor;          // table 401: lift factor by Mach
    AircraftPointTable liftByAlpha;             // table 404
    AircraftPointTable pitchMomentByAlpha;      // table 473
    uint8_t record413[34];
    uint16_t zeroLiftDrag[kZeroLiftDragEntries]; // table 430, units of 1/2048
    uint8_t reserved_0x9ec[4];
    double emptyWeightLb;
    double zeroLiftDragBase;          // added to the table 430 value
    double flapDragCoefficient;       // per radian of flap limit
    double gearDragCoefficient;
    double spoilerDragCoefficient;    // per radian of spoiler limit
    double record1101Extra[2];
    double flapLiftCoefficient;
    double spoilerLiftCoefficient;
    double pitchControlMomentCoefficient;
    double flapMomentCoefficient;
    double gearMomentCoefficient;
    double spoilerMomentCoefficient;
    double wingAreaSqFt;
    double wingSpanFt;
    double wingRootChordIn;
    double oswaldEfficiency;          // first factor of the induced-drag denominator
    double aspectRatio;               // second factor: span^2 / area
    double htailArea;
    double htailSpanFt;
    double htailPosLonIn;
    double htailIncidence;            // radians
    double staticThrustLbf;           // thrust scale of engine table A, one engine
    double inletAreaSqFt;             // airflow scale of engine table B
    double fuelFlowFactor;            // lb/h per lbf of net thrust
    AircraftGridTable n1ByIntermediateSpeed;    // table 1502
    AircraftGridTable intermediateSpeedByLever; // table 1504
    AircraftGridTable thrustByN1;               // table 1506 (engine table A)
    AircraftGridTable airflowByN1;              // table 1507 (engine table B)
    AircraftPointTable pitchControlMachFactor;  // table 1525
    double aileronUpLimit;            // radians
    double aileronDownLimit;          // radians
    double payloadLb;
    double cargoWeightLb;
    double passengerWeightLb;
};

static_assert(sizeof(AircraftDataRecord) == 11624);
static_assert(offsetof(AircraftDataRecord, engineCount) == 0x000);
static_assert(offsetof(AircraftDataRecord, elevatorArea) == 0x008);
static_assert(offsetof(AircraftDataRecord, elevatorUpLimit) == 0x010);
static_assert(offsetof(AircraftDataRecord, elevatorDownLimit) == 0x018);
static_assert(offsetof(AircraftDataRecord, flapLimit) == 0x020);
static_assert(offsetof(AircraftDataRecord, spoilerLimit) == 0x028);
static_assert(offsetof(AircraftDataRecord, liftMachFactor) == 0x030);
static_assert(offsetof(AircraftDataRecord, liftByAlpha) == 0x358);
static_assert(offsetof(AircraftDataRecord, pitchMomentByAlpha) == 0x680);
static_assert(offsetof(AircraftDataRecord, record413) == 0x9a8);
static_assert(offsetof(AircraftDataRecord, zeroLiftDrag) == 0x9ca);
static_assert(offsetof(AircraftDataRecord, emptyWeightLb) == 0x9f0);
static_assert(offsetof(AircraftDataRecord, zeroLiftDragBase) == 0x9f8);
static_assert(offsetof(AircraftDataRecord, flapDragCoefficient) == 0xa00);
static_assert(offsetof(AircraftDataRecord, gearDragCoefficient) == 0xa08);
static_assert(offsetof(AircraftDataRecord, spoilerDragCoefficient) == 0xa10);
static_assert(offsetof(AircraftDataRecord, record1101Extra) == 0xa18);
static_assert(offsetof(AircraftDataRecord, flapLiftCoefficient) == 0xa28);
static_assert(offsetof(AircraftDataRecord, spoilerLiftCoefficient) == 0xa30);
static_assert(offsetof(AircraftDataRecord, pitchControlMomentCoefficient) == 0xa38);
static_assert(offsetof(AircraftDataRecord, flapMomentCoefficient) == 0xa40);
static_assert(offsetof(AircraftDataRecord, gearMomentCoefficient) == 0xa48);
static_assert(offsetof(AircraftDataRecord, spoilerMomentCoefficient) == 0xa50);
static_assert(offsetof(AircraftDataRecord, wingAreaSqFt) == 0xa58);
static_assert(offsetof(AircraftDataRecord, wingSpanFt) == 0xa60);
static_assert(offsetof(AircraftDataRecord, wingRootChordIn) == 0xa68);
static_assert(offsetof(AircraftDataRecord, oswaldEfficiency) == 0xa70);
static_assert(offsetof(AircraftDataRecord, aspectRatio) == 0xa78);
static_assert(offsetof(AircraftDataRecord, htailArea) == 0xa80);
static_assert(offsetof(AircraftDataRecord, htailSpanFt) == 0xa88);
static_assert(offsetof(AircraftDataRecord, htailPosLonIn) == 0xa90);
static_assert(offsetof(AircraftDataRecord, htailIncidence) == 0xa98);
static_assert(offsetof(AircraftDataRecord, staticThrustLbf) == 0xaa0);
static_assert(offsetof(AircraftDataRecord, inletAreaSqFt) == 0xaa8);
static_assert(offsetof(AircraftDataRecord, fuelFlowFactor) == 0xab0);
static_assert(offsetof(AircraftDataRecord, n1ByIntermediateSpeed) == 0xab8);
static_assert(offsetof(AircraftDataRecord, intermediateSpeedByLever) == 0x1290);
static_assert(offsetof(AircraftDataRecord, thrustByN1) == 0x1a68);
static_assert(offsetof(AircraftDataRecord, thrustByN1) + offsetof(AircraftGridTable, columns) == 0x1a6c);
static_assert(offsetof(AircraftDataRecord, thrustByN1) + offsetof(AircraftGridTable, cells) == 0x1a70);
static_assert(offsetof(AircraftDataRecord, airflowByN1) == 0x2240);
static_assert(offsetof(AircraftDataRecord, airflowByN1) + offsetof(AircraftGridTable, columns) == 0x2244);
static_assert(offsetof(AircraftDataRecord, airflowByN1) + offsetof(AircraftGridTable, cells) == 0x2248);
static_assert(offsetof(AircraftDataRecord, pitchControlMachFactor) == 0x2a18);
static_assert(offsetof(AircraftDataRecord, aileronUpLimit) == 0x2d40);
static_assert(offsetof(AircraftDataRecord, aileronDownLimit) == 0x2d48);
static_assert(offsetof(AircraftDataRecord, payloadLb) == 0x2d50);
static_assert(offsetof(AircraftDataRecord, cargoWeightLb) == 0x2d58);
static_assert(offsetof(AircraftDataRecord, passengerWeightLb) == 0x2d60);
// The lift-by-Mach entries k = 1..n as the performance functions address them.
static_assert(offsetof(AircraftDataRecord, liftMachFactor) + offsetof(AircraftPointTable, points) == 0x028 + 16);
