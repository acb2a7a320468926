#include "at/aircraft_files.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "at/decimal_text.h"
#include "gaugekit/units.h"
#include "win32/crt.h"
#include "win32/win32.h"

AircraftDataRecord aircraftData;

// ---- .air records ------------------------------------------------------------------

// The records the module takes.
enum AirRecord : int32_t {
    AIR_ENGINE_COUNT = 311,
    AIR_CONTROL_GEOMETRY = 320,
    AIR_LIFT_MACH_FACTOR = 401,
    AIR_LIFT_BY_ALPHA = 404,
    AIR_RECORD_413 = 413,
    AIR_ZERO_LIFT_DRAG = 430,
    AIR_PITCH_MOMENT_BY_ALPHA = 473,
    AIR_AERODYNAMICS = 1101,
    AIR_WING = 1204,
    AIR_HORIZONTAL_TAIL = 1205,
    AIR_ENGINE_SCALES = 1501,
    AIR_N1_BY_INTERMEDIATE = 1502,
    AIR_INTERMEDIATE_BY_LEVER = 1504,
    AIR_THRUST_BY_N1 = 1506,
    AIR_AIRFLOW_BY_N1 = 1507,
    AIR_PITCH_CONTROL_MACH_FACTOR = 1525,
};

// The file's coefficients are 16-bit values in units of 1/2048.
static constexpr double kCoefficientUnits = 2048.0;
// Record 1205 keeps the tail incidence in units of 1/182.5 degree.
static constexpr double kIncidenceUnitsPerDegree = 182.5;
// The system's pi and its degree conversion (Aircraft.cfg angles as well).
static constexpr double kInchesPerFoot = 12.0;
// Record 1204's induced-drag factor: Oswald efficiency = 65536 / (k x AR x pi).
static constexpr double kOswaldNumerator = 65536.0;

int32_t AirRecordId(uint32_t stored) {
    if (stored > 0xFFFFu) return -1;
    int32_t id = 0;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const uint32_t digit = (stored >> shift) & 0xFu;
        if (digit > 9) return -1;
        id = id * 10 + static_cast<int32_t>(digit);
    }
    return id;
}

// One record's data as a stream of exactly `remaining` bytes. A field that does
// not fit in what is left is not read and ends the record's fields (later fields
// would sit at the wrong place); the file ending early marks the record truncated.
struct AirRecordStream {
    FILE* file;
    uint32_t remaining;
    bool exhausted;
    bool truncated;
};

static bool TakeBytes(AirRecordStream* s, void* out, uint32_t bytes) {
    if (s->exhausted || s->truncated) return false;
    if (bytes > s->remaining) {
        s->exhausted = true;
        return false;
    }
    if (std::fread(out, 1, bytes, s->file) != bytes) {
        s->truncated = true;
        return false;
    }
    s->remaining -= bytes;
    return true;
}

// Reads and drops the rest of the record: every byte of a skipped field is read.
static void SkipRest(AirRecordStream* s) {
    uint8_t chunk[4096];
    while (s->remaining > 0 && !s->truncated) {
        const uint32_t bytes = s->remaining < sizeof(chunk) ? s->remaining : static_cast<uint32_t>(sizeof(chunk));
        if (std::fread(chunk, 1, bytes, s->file) != bytes) s->truncated = true;
        s->remaining -= bytes;
    }
}

// Skips part of a fixed layout; like a field, it must fit.
static bool SkipBytes(AirRecordStream* s, uint32_t bytes) {
    if (s->exhausted || s->truncated) return false;
    if (bytes > s->remaining) {
        s->exhausted = true;
        return false;
    }
    const uint32_t keep = s->remaining - bytes;
    s->remaining = bytes;
    SkipRest(s);
    s->remaining = keep;
    return !s->truncated;
}

// Little-endian fields (the build is little-endian like the file). A double that
// is not a finite number is consumed but not taken: the field keeps its value, so
// no infinity or NaN from a damaged file reaches the air data.
static bool TakeDouble(AirRecordStream* s, double* out) {
    double value;
    if (!TakeBytes(s, &value, sizeof(value))) return false;
    if (std::isfinite(value)) *out = value;
    return true;
}

static bool TakeInt32(AirRecordStream* s, int32_t* out) {
    int32_t value;
    if (!TakeBytes(s, &value, sizeof(value))) return false;
    *out = value;
    return true;
}

static bool TakeInt16(AirRecordStream* s, int16_t* out) {
    int16_t value;
    if (!TakeBytes(s, &value, sizeof(value))) return false;
    *out = value;
    return true;
}

static void TakeInt32AsDouble(AirRecordStream* s, double* out, double divisor) {
    int32_t value;
    if (TakeInt32(s, &value)) *out = value / divisor;
}

static void TakeInt16AsDouble(AirRecordStream* s, double* out, double divisor) {
    int16_t value;
    if (TakeInt16(s, &value)) *out = value / divisor;
}

// A count from the file as the number of entries there is room for: negative
// counts none, more than the room keeps the room's worth.
static int32_t CountWithin(int32_t count, int32_t room) {
    if (count < 0) return 0;
    return count > room ? room : count;
}

// Count, then count (x, y) pairs. Only complete points of finite numbers count;
// the rest is dropped.
static void ReadPointTable(AirRecordStream* s, AircraftPointTable* table) {
    int32_t count;
    if (!TakeInt32(s, &count)) return;
    const int32_t wanted = CountWithin(count, kAircraftPointTableSize);
    int32_t taken = 0;
    for (int32_t k = 0; k < wanted; ++k) {
        double point[2];
        if (!TakeBytes(s, point, sizeof(point))) break;
        if (!std::isfinite(point[0]) || !std::isfinite(point[1])) continue;
        table->points[taken][0] = point[0];
        table->points[taken][1] = point[1];
        ++taken;
    }
    table->count = taken;
}

// Rows, columns, then rows x columns doubles row by row. The cells outside the
// record's 25 x 10 are read and dropped; only complete rows count.
static void ReadGridTable(AirRecordStream* s, AircraftGridTable* table) {
    int32_t rows, columns;
    if (!TakeInt32(s, &rows) || !TakeInt32(s, &columns)) return;
    const int32_t keptRows = CountWithin(rows, kAircraftGridRows);
    const int32_t keptColumns = CountWithin(columns, kAircraftGridColumns);
    const int32_t fileColumns = columns > 0 ? columns : 0;
    int32_t completeRows = 0;
    for (int32_t r = 0; r < keptRows; ++r) {
        bool complete = true;
        for (int32_t c = 0; c < fileColumns && complete; ++c) {
            double dropped = 0.0;
            complete = TakeDouble(s, c < keptColumns ? &table->cells[r][c] : &dropped);
        }
        if (!complete) break;
        ++completeRows;
    }
    table->rows = completeRows;
    table->columns = keptColumns;
}

static void ReadControlGeometry(AirRecordStream* s, AircraftDataRecord* record) {
    TakeDouble(s, &record->elevatorArea);
    SkipBytes(s, 16);
    TakeDouble(s, &record->elevatorUpLimit);
    TakeDouble(s, &record->elevatorDownLimit);
    TakeDouble(s, &record->aileronUpLimit);
    TakeDouble(s, &record->aileronDownLimit);
    SkipBytes(s, 68);
    TakeDouble(s, &record->flapLimit);
    TakeDouble(s, &record->spoilerLimit);
}

static void ReadAerodynamics(AirRecordStream* s, AircraftDataRecord* record) {
    SkipBytes(s, 28);
    TakeInt32AsDouble(s, &record->emptyWeightLb, 1.0);
    SkipBytes(s, 16);
    TakeInt16AsDouble(s, &record->zeroLiftDragBase, kCoefficientUnits);
    TakeInt16AsDouble(s, &record->flapDragCoefficient, kCoefficientUnits);
    TakeInt16AsDouble(s, &record->gearDragCoefficient, kCoefficientUnits);
    TakeInt16AsDouble(s, &record->spoilerDragCoefficient, kCoefficientUnits);
    SkipBytes(s, 34);
    // Kept as stored: nothing in the module reads them.
    TakeInt16AsDouble(s, &record->record1101Extra[0], 1.0);
    TakeInt16AsDouble(s, &record->record1101Extra[1], 1.0);
    TakeDouble(s, &record->flapLiftCoefficient);
    TakeDouble(s, &record->spoilerLiftCoefficient);
    SkipBytes(s, 60);
    TakeDouble(s, &record->pitchControlMomentCoefficient);
    TakeDouble(s, &record->flapMomentCoefficient);
    TakeDouble(s, &record->gearMomentCoefficient);
    TakeDouble(s, &record->spoilerMomentCoefficient);
}

static double AspectRatio(double spanFt, double areaSqFt) {
    // No area, no wing: the induced drag that divides by it is then left out.
    if (!(areaSqFt > 0.0)) return 0.0;
    const double ratio = spanFt * spanFt / areaSqFt;
    return std::isfinite(ratio) ? ratio : 0.0;
}

static void ReadWing(AirRecordStream* s, AircraftDataRecord* record) {
    TakeInt32AsDouble(s, &record->wingAreaSqFt, 1.0);
    TakeInt32AsDouble(s, &record->wingSpanFt, kInchesPerFoot);
    TakeInt32AsDouble(s, &record->wingRootChordIn, 1.0);
    SkipBytes(s, 6);
    int32_t k = 0;
    const bool haveK = TakeInt32(s, &k);
    record->aspectRatio = AspectRatio(record->wingSpanFt, record->wingAreaSqFt);
    if (haveK) {
        const double denominator = k * record->aspectRatio * kPiTenDigits;
        record->oswaldEfficiency = denominator != 0.0 ? kOswaldNumerator / denominator : 0.0;
    }
}

static void ReadHorizontalTail(AirRecordStream* s, AircraftDataRecord* record) {
    TakeInt32AsDouble(s, &record->htailArea, 1.0);
    TakeInt32AsDouble(s, &record->htailSpanFt, kInchesPerFoot);
    TakeInt32AsDouble(s, &record->htailPosLonIn, 1.0);
    SkipBytes(s, 4);
    int16_t incidence;
    if (TakeInt16(s, &incidence)) record->htailIncidence = incidence / kIncidenceUnitsPerDegree * kRadiansPerDegreeTenDigits;
}

// The module keeps only the first table 1506 of a file.
struct AirFileState {
    bool thrustTableSeen;
};

static void ReadAirRecord(int32_t id, AirRecordStream* s, AircraftDataRecord* record, AirFileState* state) {
    switch (id) {
        case AIR_ENGINE_COUNT:
            TakeInt16(s, &record->engineCount);
            break;
        case AIR_CONTROL_GEOMETRY:
            ReadControlGeometry(s, record);
            break;
        case AIR_LIFT_MACH_FACTOR:
            ReadPointTable(s, &record->liftMachFactor);
            break;
        case AIR_LIFT_BY_ALPHA:
            ReadPointTable(s, &record->liftByAlpha);
            break;
        case AIR_PITCH_MOMENT_BY_ALPHA:
            ReadPointTable(s, &record->pitchMomentByAlpha);
            break;
        case AIR_PITCH_CONTROL_MACH_FACTOR:
            ReadPointTable(s, &record->pitchControlMachFactor);
            break;
        case AIR_RECORD_413:
            TakeBytes(s, record->record413, sizeof(record->record413));
            break;
        case AIR_ZERO_LIFT_DRAG:
            TakeBytes(s, record->zeroLiftDrag, sizeof(record->zeroLiftDrag));
            break;
        case AIR_AERODYNAMICS:
            ReadAerodynamics(s, record);
            break;
        case AIR_WING:
            ReadWing(s, record);
            break;
        case AIR_HORIZONTAL_TAIL:
            ReadHorizontalTail(s, record);
            break;
        case AIR_ENGINE_SCALES:
            TakeDouble(s, &record->staticThrustLbf);
            TakeDouble(s, &record->inletAreaSqFt);
            break;
        case AIR_N1_BY_INTERMEDIATE:
            ReadGridTable(s, &record->n1ByIntermediateSpeed);
            break;
        case AIR_INTERMEDIATE_BY_LEVER:
            ReadGridTable(s, &record->intermediateSpeedByLever);
            break;
        case AIR_THRUST_BY_N1:
            if (!state->thrustTableSeen) ReadGridTable(s, &record->thrustByN1);
            state->thrustTableSeen = true;
            break;
        case AIR_AIRFLOW_BY_N1:
            ReadGridTable(s, &record->airflowByN1);
            break;
        default:
            break;
    }
}

// A record is read into a copy and kept only once all of its bytes have come:
// a record the file cuts short leaves the aircraft data as it was.
static AircraftDataRecord stagingRecord;

int32_t ReadAirFile(const char* path, AircraftDataRecord* record) {
    FILE* file = path != nullptr ? crt_fopen(path, "rb") : nullptr;
    if (file == nullptr) return 1;
    AirFileState state = {false};
    for (;;) {
        uint32_t header[2];
        if (std::fread(header, 1, sizeof(header), file) != sizeof(header)) break;
        AirRecordStream stream = {file, header[1], false, false};
        stagingRecord = *record;
        ReadAirRecord(AirRecordId(header[0]), &stream, &stagingRecord, &state);
        SkipRest(&stream);
        if (stream.truncated) break;
        *record = stagingRecord;
    }
    std::fclose(file);
    return 0;
}

// ---- Aircraft.cfg -------------------------------------------------------------------

// How a key's number goes into the record.
enum CfgConversion { CFG_AS_IS, CFG_DEGREES_TO_RADIANS, CFG_FEET_TO_INCHES };

struct CfgKey {
    const char* section;
    const char* key;
    size_t offset;
    CfgConversion conversion;
};

#define CFG_KEY(section, key, field, conversion) {section, key, offsetof(AircraftDataRecord, field), conversion}

// In the order the module reads them; the station loads and the fuel-flow factor
// follow their own rules below.
static const CfgKey kControlKeys[] = {
    CFG_KEY("airplane_geometry", "elevator_area", elevatorArea, CFG_AS_IS),
    CFG_KEY("airplane_geometry", "elevator_up_limit", elevatorUpLimit, CFG_DEGREES_TO_RADIANS),
    CFG_KEY("airplane_geometry", "elevator_down_limit", elevatorDownLimit, CFG_DEGREES_TO_RADIANS),
    CFG_KEY("airplane_geometry", "aileron_up_limit", aileronUpLimit, CFG_DEGREES_TO_RADIANS),
    CFG_KEY("airplane_geometry", "aileron_down_limit", aileronDownLimit, CFG_DEGREES_TO_RADIANS),
    CFG_KEY("airplane_geometry", "flap_limit", flapLimit, CFG_DEGREES_TO_RADIANS),
    CFG_KEY("airplane_geometry", "spoiler_limit", spoilerLimit, CFG_DEGREES_TO_RADIANS),
    CFG_KEY("WEIGHT_AND_BALANCE", "empty_weight", emptyWeightLb, CFG_AS_IS),
};
static const CfgKey kAirframeKeys[] = {
    CFG_KEY("airplane_geometry", "wing_area", wingAreaSqFt, CFG_AS_IS),
    CFG_KEY("airplane_geometry", "wing_span", wingSpanFt, CFG_AS_IS),
    CFG_KEY("airplane_geometry", "wing_root_chord", wingRootChordIn, CFG_FEET_TO_INCHES),
    CFG_KEY("airplane_geometry", "oswald_efficiency_factor", oswaldEfficiency, CFG_AS_IS),
    CFG_KEY("airplane_geometry", "htail_area", htailArea, CFG_AS_IS),
    CFG_KEY("airplane_geometry", "htail_span", htailSpanFt, CFG_AS_IS),
    CFG_KEY("airplane_geometry", "htail_pos_lon", htailPosLonIn, CFG_FEET_TO_INCHES),
    CFG_KEY("airplane_geometry", "htail_incidence", htailIncidence, CFG_DEGREES_TO_RADIANS),
    CFG_KEY("TurbineEngineData", "static_thrust", staticThrustLbf, CFG_AS_IS),
    CFG_KEY("TurbineEngineData", "inlet_area", inletAreaSqFt, CFG_AS_IS),
};

#undef CFG_KEY

static const char kWeightSection[] = "WEIGHT_AND_BALANCE";
static constexpr int kPassengerStations = 4;   // station_load.0 .. .3
static constexpr int kCargoStations = 5;       // station_load.4 .. .8

// The key's value, empty when the file or the key is not there.
static bool ReadCfgValue(const char* path, const char* section, const char* key, char (&value)[kAtPathChars]) {
    value[0] = '\0';
    if (path == nullptr) return false;
    GetPrivateProfileStringA(section, key, "", value, kAtPathChars, path);
    return value[0] != '\0';
}

static void ReadCfgKey(const char* path, const CfgKey& key, AircraftDataRecord* record) {
    char value[kAtPathChars];
    if (!ReadCfgValue(path, key.section, key.key, value)) return;
    double number = ParseLeadingDecimal(value);
    if (key.conversion == CFG_DEGREES_TO_RADIANS) number *= kRadiansPerDegreeTenDigits;
    if (key.conversion == CFG_FEET_TO_INCHES) number *= kInchesPerFoot;
    std::memcpy(reinterpret_cast<uint8_t*>(record) + key.offset, &number, sizeof(number));
}

static double StationLoadSum(const char* path, int first, int count) {
    double sum = 0.0;
    for (int station = first; station < first + count; ++station) {
        char key[32];
        std::snprintf(key, sizeof(key), "station_load.%d", station);
        char value[kAtPathChars];
        if (ReadCfgValue(path, kWeightSection, key, value)) sum += ParseLeadingDecimal(value);
    }
    return sum;
}

void ReadAircraftCfg(const char* path, AircraftDataRecord* record) {
    for (const CfgKey& key : kControlKeys) ReadCfgKey(path, key, record);
    record->passengerWeightLb = StationLoadSum(path, 0, kPassengerStations);
    record->cargoWeightLb = StationLoadSum(path, kPassengerStations, kCargoStations);
    record->payloadLb = record->passengerWeightLb + record->cargoWeightLb;
    for (const CfgKey& key : kAirframeKeys) ReadCfgKey(path, key, record);
    record->aspectRatio = AspectRatio(record->wingSpanFt, record->wingAreaSqFt);
    record->fuelFlowFactor = kDefaultFuelFlowFactor;
    char value[kAtPathChars];
    if (ReadCfgValue(path, "GeneralEngineData", "fuel_flow_scalar", value)) {
        record->fuelFlowFactor = ParseLeadingDecimal(value) / 2.0;
    }
}

// ---- The aircraft's two files at connect ----------------------------------------------

// snprintf into a path buffer; false when the path does not fit.
static bool FormatPath(char (&path)[kAtPathChars], const char* format, const char* folder, const char* name) {
    const int length = std::snprintf(path, sizeof(path), format, folder, name);
    return length >= 0 && length < kAtPathChars;
}

void ReadAircraftFiles(const char* simulatorFolder, AircraftDataRecord* record) {
    char configPath[kAtPathChars];
    const bool haveConfigPath = FormatPath(configPath, kAircraftConfigFormat, simulatorFolder, kAircraftConfigName);
    char simName[kAtPathChars] = "";
    if (haveConfigPath) GetPrivateProfileStringA("fltsim.0", "sim", "", simName, kAtPathChars, configPath);
    char airPath[kAtPathChars];
    const bool haveAirPath = FormatPath(airPath, kAircraftFlightModelFormat, simulatorFolder, simName);
    ReadAirFile(haveAirPath ? airPath : nullptr, record);
    ReadAircraftCfg(haveConfigPath ? configPath : nullptr, record);
}
