/*
 * Turns one set of twin constants into two outputs that describe the same aeroplane: the binary
 * flight-model records and the Aircraft.cfg text. Both builders read the same two constant
 * structures and share no changing state, so either can run first or alone. The binary side
 * converts each number to its record's unit (radians, whole inches, scaled 16-bit integers) and
 * places it by byte position, with zero runs for the gaps. The text side writes the shared numbers
 * in feet and degrees, so a changed constant reaches both outputs at the next run.
 */
#include "at/tools/twin_aircraft_files.h"

#include <cmath>
#include <cstdio>

#include "at/tools/air_file_builder.h"
#include "fmc/nav/twin_aircraft_data.h"
#include "gaugekit/units.h"


namespace {

constexpr double kCoefficientUnits = 2048.0;
constexpr double kIncidenceUnitsPerDegree = 182.5;
constexpr double kInchesPerFoot = 12.0;
constexpr double kOswaldNumerator = 65536.0;

double Radians(double degrees) { return degrees * kPiTenDigits / 180.0; }
// Rounds to the nearest 1/2048: 0.02 gives 40.96, stored as 41. The value must lie from -16 to
// just under 16, or the scaled number no longer fits 16 bits.
int16_t Coefficient(double value) { return static_cast<int16_t>(std::lround(value * kCoefficientUnits)); }
int32_t Whole(double value) { return static_cast<int32_t>(std::lround(value)); }

// Grid takes its column count from the first row; the fixed array type guarantees that every row
// has that width.
std::vector<std::vector<double>> EngineTable(const double (&table)[kTwinEngineRows][kTwinEngineColumns]) {
    std::vector<std::vector<double>> rows;
    for (const auto& row : table) rows.emplace_back(std::begin(row), std::end(row));
    return rows;
}

// The pointer carries no length, so count must not exceed the rows of the array passed in.
std::vector<std::pair<double, double>> Points(const double (*points)[2], int count) {
    std::vector<std::pair<double, double>> result;
    for (int k = 0; k < count; ++k) result.emplace_back(points[k][0], points[k][1]);
    return result;
}

}  // namespace

std::vector<uint8_t> BuildTwinAirFile() {
    using airfile::RecordData;
    const TwinAircraftData& t = kTwinAircraftData;
    const TwinAirframeSupplement& s = kTwinAirframeSupplement;
    airfile::FileBuilder file;
    // Each temporary RecordData lives to the end of its statement, and Record copies its bytes
    // before then.
    file.Record(311, RecordData().I16(t.engineCount));
    // Fields are found by offset, so a field added or widened must be taken out of the
    // neighbouring zeros. Here the elevator limits start at byte 24 (8 + 16) and the flap limit at
    // 124 (56 + 68). The flap limit is already in radians and skips the conversion.
    file.Record(320, RecordData()
                         .F64(s.elevatorArea)
                         .Zeros(16)
                         .F64(Radians(s.elevatorUpLimitDeg))
                         .F64(Radians(s.elevatorDownLimitDeg))
                         .F64(Radians(s.aileronUpLimitDeg))
                         .F64(Radians(s.aileronDownLimitDeg))
                         .Zeros(68)
                         .F64(t.flapLimitRad)
                         .F64(Radians(s.spoilerLimitDeg)));
    file.Record(401, RecordData().PointTable(Points(t.liftMachFactor, kTwinLiftMachPoints)));
    file.Record(404, RecordData().PointTable(s.liftByAlpha));
    RecordData zeroLiftDrag;
    for (uint16_t value : t.zeroLiftDrag) zeroLiftDrag.U16(value);
    // No count precedes these values; only the record's length field tells how many there are.
    file.Record(430, zeroLiftDrag);
    file.Record(473, RecordData().PointTable(s.pitchMomentByAlpha));
    // Drag coefficients go in as scaled 16-bit integers, lift and moment coefficients as full
    // doubles. The weight sits at byte 28, the drag group at 48, the lift pair at 94 and the
    // moments at 170.
    file.Record(1101, RecordData()
                          .Zeros(28)
                          .I32(Whole(t.emptyWeightLb))
                          .Zeros(16)
                          .I16(Coefficient(t.zeroLiftDragBase))
                          .I16(Coefficient(t.flapDragCoefficient))
                          .I16(Coefficient(s.gearDragCoefficient))
                          .I16(Coefficient(s.spoilerDragCoefficient))
                          .Zeros(34)
                          .I16(0)
                          .I16(0)
                          .F64(s.flapLiftCoefficient)
                          .F64(s.spoilerLiftCoefficient)
                          .Zeros(60)
                          .F64(s.pitchControlMomentCoefficient)
                          .F64(s.flapMomentCoefficient)
                          .F64(s.gearMomentCoefficient)
                          .F64(s.spoilerMomentCoefficient));
    // The span in whole inches; the induced-drag factor k gives back the Oswald
    // efficiency at the aspect ratio the reader works out from that span.
    const int32_t spanIn = Whole(t.wingSpanFt * kInchesPerFoot);
    const double spanFt = spanIn / kInchesPerFoot;
    // Divides by the rounded area because that is what record 1204 stores.
    const double aspectRatio = spanFt * spanFt / Whole(t.wingAreaSqFt);
    // With efficiency 0.8 and aspect ratio 9, 65536 / 22.62 rounds to 2897.
    const int32_t k = Whole(kOswaldNumerator / (t.oswaldEfficiency * aspectRatio * kPiTenDigits));
    file.Record(1204, RecordData()
                          .I32(Whole(t.wingAreaSqFt))
                          .I32(spanIn)
                          .I32(Whole(s.wingRootChordFt * kInchesPerFoot))
                          .Zeros(6)
                          .I32(k));
    file.Record(1205, RecordData()
                          .I32(Whole(s.htailArea))
                          .I32(Whole(s.htailSpanFt * kInchesPerFoot))
                          .I32(Whole(s.htailPosLonFt * kInchesPerFoot))
                          .Zeros(4)
                          .I16(static_cast<int16_t>(std::lround(s.htailIncidenceDeg * kIncidenceUnitsPerDegree))));
    file.Record(1501, RecordData().F64(t.staticThrustLbf).F64(t.inletAreaSqFt));
    file.Record(1502, RecordData().Grid(s.n1ByIntermediate));
    file.Record(1504, RecordData().Grid(s.intermediateByLever));
    file.Record(1506, RecordData().Grid(EngineTable(t.thrustByN1)));
    file.Record(1507, RecordData().Grid(EngineTable(t.airflowByN1)));
    file.Record(1525, RecordData().PointTable(s.pitchControlMachFactor));
    return file.bytes();
}

namespace {

// Six significant digits are kept, so 1234567 becomes 1.23457e+06. A key must stay under about 80
// characters, or the cut would take the line ending with it.
std::string Line(const char* key, double value) {
    char text[96];
    std::snprintf(text, sizeof(text), "%s=%.6g\r\n", key, value);
    return text;
}

}  // namespace

// Each key belongs to the last section header above it, so lines can move only within their
// section.
std::string BuildTwinAircraftCfg() {
    const TwinAircraftData& t = kTwinAircraftData;
    const TwinAirframeSupplement& s = kTwinAirframeSupplement;
    std::string cfg;
    cfg += "; Corvane VI52-300 (written by the project's aircraft file tool)\r\n\r\n";
    cfg += "[fltsim.0]\r\ntitle=Corvane VI52-300\r\nsim=";
    cfg += kTwinFlightModelName;
    cfg += "\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=\r\ndescription=Corvane VI52-300\r\n\r\n";
    cfg += "[GeneralEngineData]\r\nengine_type=1\r\n";
    cfg += Line("fuel_flow_scalar", s.fuelFlowScalar);
    cfg += "\r\n[TurbineEngineData]\r\n";
    cfg += Line("static_thrust", t.staticThrustLbf);
    cfg += Line("inlet_area", t.inletAreaSqFt);
    cfg += "\r\n[WEIGHT_AND_BALANCE]\r\n";
    cfg += Line("empty_weight", t.emptyWeightLb);
    cfg += "empty_weight_CG_position=0.273000,0.000000,0.000000\r\n";
    cfg += "max_number_of_stations=9\r\n";
    // Keys count from 0, so nine loads end at station_load.8. The station maximum above is fixed
    // text and does not follow the list's size.
    for (size_t i = 0; i < s.stationLoads.size(); ++i) {
        cfg += "station_load." + std::to_string(i) + "=" + s.stationLoads[i] + "\r\n";
    }
    cfg += "\r\n[airplane_geometry]\r\n";
    cfg += Line("wing_area", t.wingAreaSqFt);
    cfg += Line("wing_span", t.wingSpanFt);
    cfg += Line("wing_root_chord", s.wingRootChordFt);
    cfg += Line("oswald_efficiency_factor", t.oswaldEfficiency);
    cfg += Line("htail_area", s.htailArea);
    cfg += Line("htail_span", s.htailSpanFt);
    cfg += Line("htail_pos_lon", s.htailPosLonFt);
    cfg += Line("htail_incidence", s.htailIncidenceDeg);
    cfg += Line("elevator_area", s.elevatorArea);
    cfg += Line("elevator_up_limit", s.elevatorUpLimitDeg);
    cfg += Line("elevator_down_limit", s.elevatorDownLimitDeg);
    cfg += Line("aileron_up_limit", s.aileronUpLimitDeg);
    cfg += Line("aileron_down_limit", s.aileronDownLimitDeg);
    // Back from radians to the degrees used by the other limits here: 0.698132 is written as 40.
    cfg += Line("flap_limit", t.flapLimitRad * 180.0 / kPiTenDigits);
    cfg += Line("spoiler_limit", s.spoilerLimitDeg);
    return cfg;
}
