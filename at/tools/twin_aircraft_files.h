// The aircraft's Aircraft.cfg and flight-model file, made from the twin's numbers
// (fmc/nav/twin_aircraft_data: the FMC's airframe and engine data and the
// supplement that only the thrust module reads). The file tool writes both into
// the aircraft folder; the tests read them back.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fmc/nav/twin_aircraft_data.h"
#include "gaugekit/records/aircraft_data_record.h"

// The key `sim` of Aircraft.cfg: the flight-model file is <this>.air.
inline constexpr const char kTwinFlightModelName[] = "ZOMA_BQ53";


std::vector<uint8_t> BuildTwinAirFile();
std::string BuildTwinAircraftCfg();
