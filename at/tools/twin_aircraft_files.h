// The aircraft's Aircraft.cfg and flight-model file, made from the twin's numbers:
// the FMC's airframe and engine data (fmc/nav/twin_aircraft_data) and, for what
// only the thrust module reads, the supplement below (lever tables, lift and
// moment curves, control limits and the tail). The file tool writes both into
// the aircraft folder; the tests read them back.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fmc/nav/aircraft_data_record.h"

// The key `sim` of Aircraft.cfg: the flight-model file is <this>.air.
inline constexpr const char kTwinFlightModelName[] = "ZOMA_BQ53";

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

std::vector<uint8_t> BuildTwinAirFile();
std::string BuildTwinAircraftCfg();
