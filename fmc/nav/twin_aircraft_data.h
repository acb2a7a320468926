// The twin-engine aircraft's airframe and engine data, as the thrust module reads
// them from the aircraft's flight-model file into the AircraftDataRecord. One
// readable source of these numbers: the tests and the benchmarks fill a record
// from it, and the aircraft's .air file is written from the same numbers.
#pragma once

#include <cstdint>

#include "fmc/nav/aircraft_data_record.h"

inline constexpr int kTwinLiftMachPoints = 7;
inline constexpr int kTwinEngineRows = 16;      // the Mach key row and 15 corrected-N1 rows
inline constexpr int kTwinEngineColumns = 8;    // the N1 key column and 7 Mach columns

struct TwinAircraftData {
    int16_t engineCount;
    double flapLimitRad;
    double liftMachFactor[kTwinLiftMachPoints][2];   // (Mach, lift factor)
    uint16_t zeroLiftDrag[kZeroLiftDragEntries];     // Mach 0, 0.2 .. 3.2, units of 1/2048
    double zeroLiftDragBase;
    double flapDragCoefficient;                      // per radian of flap limit
    double emptyWeightLb;
    double wingAreaSqFt;
    double wingSpanFt;
    double oswaldEfficiency;
    double staticThrustLbf;                          // one engine
    double inletAreaSqFt;
    double thrustByN1[kTwinEngineRows][kTwinEngineColumns];    // engine table A
    double airflowByN1[kTwinEngineRows][kTwinEngineColumns];   // engine table B
};

extern const TwinAircraftData kTwinAircraftData;

// Clears the record and fills it from the twin's data, with the aspect ratio
// worked out from span and area as the record's readers do.
void FillTwinAircraftData(AircraftDataRecord* record);
