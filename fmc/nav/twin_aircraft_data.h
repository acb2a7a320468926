// The twin-engine aircraft's airframe and engine data, as the thrust module reads
// them from the aircraft's flight-model file into the AircraftDataRecord, and the
// supplement that only the thrust module reads (lever tables, lift and moment
// curves, control limits, the tail). The one readable source of these numbers:
// the tests and the benchmarks fill a record from it, and the aircraft's .air
// file and Aircraft.cfg are written from the same numbers (at/tools).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gaugekit/records/aircraft_data_record.h"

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

// What the thrust module needs beyond the FMC's data.
struct TwinAirframeSupplement {
    double elevatorArea;
    double elevatorUpLimitDeg, elevatorDownLimitDeg;
    double aileronUpLimitDeg, aileronDownLimitDeg;
    double spoilerLimitDeg;
    std::vector<std::pair<double, double>> liftByAlpha;          // table 404: alpha (rad), CL
    std::vector<std::pair<double, double>> pitchMomentByAlpha;   // table 473: alpha (rad), Cm
    std::vector<std::pair<double, double>> pitchControlMachFactor;   // table 1525
    double gearDragCoefficient;
    double spoilerDragCoefficient;   // per radian of spoiler limit
    double flapLiftCoefficient;      // per radian of flap limit
    double spoilerLiftCoefficient;
    double pitchControlMomentCoefficient;
    double flapMomentCoefficient, gearMomentCoefficient, spoilerMomentCoefficient;
    double wingRootChordFt;
    double htailArea, htailSpanFt, htailPosLonFt, htailIncidenceDeg;
    std::vector<std::vector<double>> n1ByIntermediate;   // table 1502, key row first
    std::vector<std::vector<double>> intermediateByLever;  // table 1504, key row first
    // Aircraft.cfg's payload stations, as the configuration manager writes them.
    std::vector<std::string> stationLoads;
    double fuelFlowScalar;           // twice the fuel-flow factor
};
extern const TwinAirframeSupplement kTwinAirframeSupplement;
