#include "at/tools/twin_aircraft_files.h"

#include <cmath>
#include <cstdio>

#include "at/tools/air_file_builder.h"
#include "fmc/nav/twin_aircraft_data.h"

// The project's own values for the parts of the twin that only the thrust module
// reads. Chosen to agree with the FMC's data: a lift curve of about 5.6 per
// radian peaking at CL 1.5 near 15 degrees, a statically stable moment curve,
// and engine lever tables that give 21 % N1 at idle and 115 % at full travel at
// sea level (standard day), the idle rising with altitude.
const TwinAirframeSupplement kTwinAirframeSupplement = {
    350.0,          // elevator area, ft^2
    25.0, 18.0,     // elevator up and down limits, degrees
    25.0, 20.0,     // aileron up and down limits
    45.0,           // spoiler limit
    {{-0.35, -0.95}, {-0.20, -0.60}, {0.00, 0.25}, {0.10, 0.82}, {0.20, 1.35}, {0.26, 1.50}, {0.30, 1.38},
     {0.50, 0.90}},
    {{-0.35, 0.12}, {0.00, 0.00}, {0.35, -0.12}},
    {{0.0, 1.0}, {0.7, 1.0}, {0.9, 0.85}},
    0.015,          // gear drag coefficient
    0.030,          // spoiler drag per radian
    1.20,           // flap lift per radian
    -0.80,          // spoiler lift per radian
    -4.40,          // pitch control moment coefficient: about 0.02 rad of trim at 250 kt
    -0.25, 0.02, 0.05,   // flap, gear and spoiler moment coefficients
    34.0,           // wing root chord, ft
    1000.0, 70.0, -75.0, -1.0,   // tail area, span, position and incidence
    {
        // Corrected N1 by the intermediate speed value at Mach 0 and at Mach 0.9.
        {0.0, 0.0, 0.9},
        {0.0, 0.0, 2.0},
        {10.0, 10.5, 12.5},
        {20.0, 21.0, 23.0},
        {30.0, 31.5, 33.5},
        {40.0, 42.0, 44.0},
        {50.0, 52.5, 54.5},
        {60.0, 63.0, 65.0},
        {65.0, 68.25, 70.25},
        {70.0, 73.5, 75.5},
        {80.0, 84.0, 86.0},
        {90.0, 94.5, 96.5},
        {100.0, 105.0, 107.0},
        {110.0, 115.5, 117.5},
    },
    {
        // The intermediate value by lever fraction, at sea level and at 1/delta = 22.75.
        {0.0, 0.0, 1.0},
        {0.0, 20.0, 60.0},
        {0.142857, 32.857, 67.143},
        {0.285714, 45.714, 74.286},
        {0.428571, 58.571, 81.429},
        {0.571428, 71.429, 88.571},
        {0.714285, 84.286, 95.714},
        {0.857142, 97.143, 102.857},
        {1.0, 110.0, 110.0},
    },
    {"3230, 53.72, 0.0, 0.0, Zone A", "16340, 29.58, 0.0, 0.0, Zone B", "14630, -7.19, 0.0, 0.0, Zone C",
     "15770,-36.81, 0.0, 0.0, Zone D", "3180,20.5, 0.0, 0.0", "4200,-10.0, 0.0, 0.0", "2800,-40.0, 0.0, 0.0",
     "1500,-60.0, 0.0, 0.0", "0,-80.0, 0.0, 0.0"},
    1.156,          // fuel flow scalar: factor 0.578
};

namespace {

constexpr double kPi = 3.141592654;
constexpr double kCoefficientUnits = 2048.0;
constexpr double kIncidenceUnitsPerDegree = 182.5;
constexpr double kInchesPerFoot = 12.0;
constexpr double kOswaldNumerator = 65536.0;

double Radians(double degrees) { return degrees * kPi / 180.0; }
int16_t Coefficient(double value) { return static_cast<int16_t>(std::lround(value * kCoefficientUnits)); }
int32_t Whole(double value) { return static_cast<int32_t>(std::lround(value)); }

std::vector<std::vector<double>> EngineTable(const double (&table)[kTwinEngineRows][kTwinEngineColumns]) {
    std::vector<std::vector<double>> rows;
    for (const auto& row : table) rows.emplace_back(std::begin(row), std::end(row));
    return rows;
}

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
    file.Record(311, RecordData().I16(t.engineCount));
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
    file.Record(430, zeroLiftDrag);
    file.Record(473, RecordData().PointTable(s.pitchMomentByAlpha));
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
    const double aspectRatio = spanFt * spanFt / Whole(t.wingAreaSqFt);
    const int32_t k = Whole(kOswaldNumerator / (t.oswaldEfficiency * aspectRatio * kPi));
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

std::string Line(const char* key, double value) {
    char text[96];
    std::snprintf(text, sizeof(text), "%s=%.6g\r\n", key, value);
    return text;
}

}  // namespace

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
    cfg += Line("flap_limit", t.flapLimitRad * 180.0 / kPi);
    cfg += Line("spoiler_limit", s.spoilerLimitDeg);
    return cfg;
}
