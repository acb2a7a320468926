// The aircraft's simulator files: the binary flight-model (.air) file that
// Aircraft.cfg names, then a set of Aircraft.cfg keys, both into the one
// AircraftDataRecord that the module publishes at CockpitStateRecord +0x210.
//
// The .air file is a plain run of records: a 4-byte id (four hexadecimal digits
// read as a decimal number: 0x1204 is record 1204), a 4-byte length, then that
// many bytes. Every record consumes exactly its length; fields that do not fit
// in it are not read, tables larger than the record's room keep what fits and
// drop the rest, and a record the file cuts short changes nothing: the reader
// stops there with everything before it taken.
#pragma once

#include <cstdint>

#include "gaugekit/records/aircraft_data_record.h"

// The module's one record, published at CockpitStateRecord +0x210; zero at load,
// filled on every connect and never cleared.
extern AircraftDataRecord aircraftData;

// Where the connect service finds the aircraft's files, below the simulator's folder.
inline constexpr const char kAircraftConfigFormat[] = "%s\\Aircraft\\ZOMA_BQ53\\%s";
inline constexpr const char kAircraftFlightModelFormat[] = "%s\\Aircraft\\ZOMA_BQ53\\%s.air";
inline constexpr const char kAircraftConfigName[] = "Aircraft.cfg";
// The system's path and value buffers: a path that does not fit counts as a file
// that is not there.
inline constexpr int kAtPathChars = 300;

// The fuel-flow factor without a fuel_flow_scalar key, lb/h per lbf of net thrust.
inline constexpr double kDefaultFuelFlowFactor = 0.578;

// A record id as the file stores it, as the number it names; -1 for a stored
// value that is not four decimal digits in hexadecimal (0x1A04, 0x12345).
int32_t AirRecordId(uint32_t stored);

// Returns 1 when the file cannot be opened (nothing changes), else 0.
int32_t ReadAirFile(const char* path, AircraftDataRecord* record);
// A NULL path is a file that is not there: every key reads empty.
void ReadAircraftCfg(const char* path, AircraftDataRecord* record);

// The .air file and Aircraft.cfg of the aircraft below `simulatorFolder`, in that
// order, as the connect service reads them.
void ReadAircraftFiles(const char* simulatorFolder, AircraftDataRecord* record);
