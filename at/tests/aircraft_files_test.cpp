// The aircraft's files: the .air reader record by record, damaged and hostile
// files, Aircraft.cfg's keys, and the aircraft's own files as the build writes them.
#include <cmath>
#include <cstring>
#include <random>

#include "at/decimal_text.h"
#include "at/tests/at_fixture.h"
#include "at/tools/air_file_builder.h"
#include "gaugekit/units.h"

namespace at_test {
namespace {

using airfile::FileBuilder;
using airfile::RecordData;


// The tests build configuration files in memory, write them to a temporary simulator folder, read
// them back through the module's readers and check the resulting AircraftDataRecord. The binary
// .air tests come first and often end a file with a small known record, which reads correctly only
// if the reader stepped over the ones before it by their exact length. The Aircraft.cfg tests then
// cover unit conversions, station sums and defaults, and two more tests check the number parser
// used on text. The last tests run ReadAircraftFiles, which takes the flight model's name from
// Aircraft.cfg and then opens the .air file of that name.
class AirFileTest : public AtTest {
protected:
    // Reads the bytes as the aircraft's .air file into a fresh record.
    AircraftDataRecord Read(const std::vector<uint8_t>& bytes, int32_t* result = nullptr) {
        const std::string path = folder->Write("model.air", bytes);
        // The record starts at zero, so a field that a test finds at 0 after the read was either
        // left alone or set to 0.
        AircraftDataRecord record = {};
        const int32_t r = ReadAirFile(path.c_str(), &record);
        if (result != nullptr) *result = r;
        return record;
    }
    // Point k has x = firstX + k and y = 10k, so a y value tells which point was kept: 490 is the
    // point at index 49.
    static std::vector<std::pair<double, double>> Points(int count, double firstX = 0.0) {
        std::vector<std::pair<double, double>> points;
        for (int k = 0; k < count; ++k) points.emplace_back(firstX + k, 10.0 * k);
        return points;
    }
    static std::vector<std::vector<double>> Grid(int rows, int columns) {
        std::vector<std::vector<double>> grid(rows, std::vector<double>(columns));
        for (int r = 0; r < rows; ++r) {
            // Each cell carries its own position, row x 100 + column, so a transposed or shifted
            // read shows up: cell [13][2] must be 1302.
            for (int c = 0; c < columns; ++c) grid[r][c] = r * 100 + c;
        }
        return grid;
    }
};

TEST_F(AirFileTest, RecordIdsAreDecimalDigitsStoredAsHexadecimal) {
    // The hexadecimal digits are read as decimal ones: 0x1204 is record 1204, not 4612. A digit
    // above 9, as in 0x1A04, or a fifth digit, as in 0x12345, gives -1.
    const struct {
        uint32_t stored;
        int32_t id;
    } cases[] = {{0x1204, 1204}, {0x0320, 320}, {0x0311, 311}, {0x1525, 1525}, {0x0000, 0},
                 {0x1A04, -1},   {0x000F, -1},  {0x12345, -1}, {0xFFFFFFFF, -1}};
    for (const auto& c : cases) EXPECT_EQ(AirRecordId(c.stored), c.id) << std::hex << c.stored;
}

TEST_F(AirFileTest, EachRecordFillsItsFields) {
    FileBuilder file;
    file.Record(311, RecordData().I16(2));
    // The layout is 140 bytes: the area at byte 0, the four elevator and aileron limits from byte
    // 24, and the flap and spoiler limits from byte 124. Zeros() fills the gaps that keep the
    // later fields at their offsets.
    file.Record(320, RecordData().F64(350.0).Zeros(16).F64(0.4).F64(0.3).F64(0.5).F64(0.35).Zeros(68).F64(0.52).F64(0.78));
    // The empty weight lies at byte 28, the four drag words from byte 48, the two extra words at
    // 90, the lift coefficients at 94 and the moment coefficients from 170, 212 bytes in all.
    // Changing one gap moves every field behind it.
    file.Record(1101, RecordData()
                          .Zeros(28)
                          .I32(198000)
                          .Zeros(16)
                          .I16(38)
                          .I16(164)
                          .I16(31)
                          .I16(61)
                          .Zeros(34)
                          .I16(7)
                          .I16(-3)
                          .F64(1.2)
                          .F64(-0.8)
                          .Zeros(60)
                          .F64(-1.5)
                          .F64(-0.25)
                          .F64(0.02)
                          .F64(0.05)
                          .Zeros(10));
    // The span is stored in inches and becomes feet, 1800 / 12 = 150, while the root chord of 408
    // stays in inches. The aspect ratio follows as 150 x 150 / 3000 = 7.5.
    file.Record(1204, RecordData().I32(3000).I32(1800).I32(408).Zeros(6).I32(3000).Zeros(5));
    // The tail span also goes from inches to feet, 840 / 12 = 70, but its position of -900 is kept
    // in inches.
    file.Record(1205, RecordData().I32(1000).I32(840).I32(-900).Zeros(4).I16(-365));
    file.Record(1501, RecordData().F64(60000.0).F64(48.0).Zeros(3));
    const AircraftDataRecord r = Read(file.bytes());
    EXPECT_EQ(r.engineCount, 2);
    EXPECT_DOUBLE_EQ(r.elevatorArea, 350.0);
    EXPECT_DOUBLE_EQ(r.elevatorUpLimit, 0.4);
    EXPECT_DOUBLE_EQ(r.elevatorDownLimit, 0.3);
    EXPECT_DOUBLE_EQ(r.aileronUpLimit, 0.5);
    EXPECT_DOUBLE_EQ(r.aileronDownLimit, 0.35);
    EXPECT_DOUBLE_EQ(r.flapLimit, 0.52);
    EXPECT_DOUBLE_EQ(r.spoilerLimit, 0.78);
    EXPECT_DOUBLE_EQ(r.emptyWeightLb, 198000.0);
    // The drag words are counts of 1/2048, so 38 becomes about 0.0186; the lift and moment
    // coefficients are stored as doubles and taken unscaled.
    EXPECT_DOUBLE_EQ(r.zeroLiftDragBase, 38 / 2048.0);
    EXPECT_DOUBLE_EQ(r.flapDragCoefficient, 164 / 2048.0);
    EXPECT_DOUBLE_EQ(r.gearDragCoefficient, 31 / 2048.0);
    EXPECT_DOUBLE_EQ(r.spoilerDragCoefficient, 61 / 2048.0);
    // The extra words are kept as plain numbers, without the 1/2048 scale of the drag words.
    EXPECT_DOUBLE_EQ(r.record1101Extra[0], 7.0);
    EXPECT_DOUBLE_EQ(r.record1101Extra[1], -3.0);
    EXPECT_DOUBLE_EQ(r.flapLiftCoefficient, 1.2);
    EXPECT_DOUBLE_EQ(r.spoilerLiftCoefficient, -0.8);
    EXPECT_DOUBLE_EQ(r.pitchControlMomentCoefficient, -1.5);
    EXPECT_DOUBLE_EQ(r.flapMomentCoefficient, -0.25);
    EXPECT_DOUBLE_EQ(r.gearMomentCoefficient, 0.02);
    EXPECT_DOUBLE_EQ(r.spoilerMomentCoefficient, 0.05);
    EXPECT_DOUBLE_EQ(r.wingAreaSqFt, 3000.0);
    EXPECT_DOUBLE_EQ(r.wingSpanFt, 150.0);
    EXPECT_DOUBLE_EQ(r.wingRootChordIn, 408.0);
    EXPECT_DOUBLE_EQ(r.aspectRatio, 7.5);
    // With these numbers the factor is about 0.927. It depends on the aspect ratio, which itself
    // comes from the span and area of the same record.
    EXPECT_NEAR(r.oswaldEfficiency, 65536.0 / (3000 * 7.5 * 3.141592654), 1e-12);
    EXPECT_DOUBLE_EQ(r.htailArea, 1000.0);
    EXPECT_DOUBLE_EQ(r.htailSpanFt, 70.0);
    EXPECT_DOUBLE_EQ(r.htailPosLonIn, -900.0);
    // The stored -365 comes back as -2 whole degrees in radians, about -0.0349; the tolerance is
    // too tight to let a fraction of a degree through.
    EXPECT_NEAR(r.htailIncidence, -2.0 * kRadiansPerDegreeTenDigits, 1e-12);
    EXPECT_DOUBLE_EQ(r.staticThrustLbf, 60000.0);
    EXPECT_DOUBLE_EQ(r.inletAreaSqFt, 48.0);
}

TEST_F(AirFileTest, TablesFillTheirPointsAndGridsRowByRow) {
    FileBuilder file;
    file.Record(404, RecordData().PointTable({{-0.3, -0.9}, {0.0, 0.2}, {0.25, 1.5}, {0.4, 1.1}}));
    RecordData drag;
    // Seventeen 16-bit words without a count in front; the last is 16 x 3 = 48.
    for (int i = 0; i < 17; ++i) drag.U16(static_cast<uint16_t>(i * 3));
    file.Record(430, drag);
    file.Record(1502, RecordData().Grid(Grid(14, 3)));
    const AircraftDataRecord r = Read(file.bytes());
    ASSERT_EQ(r.liftByAlpha.count, 4);
    EXPECT_DOUBLE_EQ(r.liftByAlpha.points[0][0], -0.3);
    EXPECT_DOUBLE_EQ(r.liftByAlpha.points[3][1], 1.1);
    EXPECT_EQ(r.zeroLiftDrag[16], 48);
    EXPECT_EQ(r.n1ByIntermediateSpeed.rows, 14);
    EXPECT_EQ(r.n1ByIntermediateSpeed.columns, 3);
    EXPECT_DOUBLE_EQ(r.n1ByIntermediateSpeed.cells[13][2], 1302.0);
}

TEST_F(AirFileTest, UnknownRecordsAreSkippedByTheirLength) {
    FileBuilder file;
    file.Record(311, RecordData().I16(3));
    // The id holds a hexadecimal letter, so it has no decimal number at all; its 5 bytes still
    // have to be skipped.
    file.Raw(0x1A04, 5, {1, 2, 3, 4, 5});
    // This id is well formed but belongs to no record the reader keeps. The thrust record after it
    // proves that both lengths were stepped over.
    file.Record(9999, RecordData().Zeros(40));
    file.Record(1501, RecordData().F64(1.0).F64(2.0));
    const AircraftDataRecord r = Read(file.bytes());
    EXPECT_EQ(r.engineCount, 3);
    EXPECT_DOUBLE_EQ(r.staticThrustLbf, 1.0);
    EXPECT_DOUBLE_EQ(r.inletAreaSqFt, 2.0);
}

TEST_F(AirFileTest, OnlyTheFirstThrustTableCounts) {
    FileBuilder file;
    file.Record(1506, RecordData().Grid(Grid(3, 3)));
    // A second thrust table must not replace or partly overwrite the first: rows stay at 3 and
    // cell [2][2] stays at 202. The airflow table that follows has its own place and is still
    // filled.
    file.Record(1506, RecordData().Grid({{9, 9}, {9, 9}}));
    file.Record(1507, RecordData().Grid(Grid(2, 2)));
    const AircraftDataRecord r = Read(file.bytes());
    EXPECT_EQ(r.thrustByN1.rows, 3);
    EXPECT_DOUBLE_EQ(r.thrustByN1.cells[2][2], 202.0);
    EXPECT_EQ(r.airflowByN1.rows, 2);
}

// Counts from the file once wrote past the record.
TEST_F(AirFileTest, TablesLargerThanTheRecordKeepWhatFitsAndReadOnCorrectly) {
    FileBuilder file;
    // The record has room for 50 points, so the first 50 of the 80 are kept.
    file.Record(401, RecordData().PointTable(Points(80)));
    // The grid is clipped to 25 rows by 10 columns, but the reader must still step over all 12
    // columns of each row. Cell [24][9] is then 2409; steps of 10 values would reach the 250th
    // value of the file, 2009, instead.
    file.Record(1504, RecordData().Grid(Grid(30, 12)));
    file.Record(311, RecordData().I16(2));
    const AircraftDataRecord r = Read(file.bytes());
    EXPECT_EQ(r.liftMachFactor.count, 50);
    EXPECT_DOUBLE_EQ(r.liftMachFactor.points[49][1], 490.0);
    EXPECT_EQ(r.intermediateSpeedByLever.rows, 25);
    EXPECT_EQ(r.intermediateSpeedByLever.columns, 10);
    EXPECT_DOUBLE_EQ(r.intermediateSpeedByLever.cells[24][9], 2409.0);
    // The record after the oversized tables is read where it lies.
    EXPECT_EQ(r.engineCount, 2);
    // Nothing beyond the tables was touched.
    EXPECT_DOUBLE_EQ(r.staticThrustLbf, 0.0);
    EXPECT_EQ(r.thrustByN1.rows, 0);
}

TEST_F(AirFileTest, NegativeCountsCountNone) {
    FileBuilder file;
    // A negative count makes the table empty, and the doubles after it are skipped by the record's
    // length rather than by the count.
    file.Record(404, RecordData().I32(-5).F64(1.0).F64(2.0));
    file.Record(1506, RecordData().I32(-1).I32(3).F64(1.0));
    // Here the rows are valid and only the columns are negative; the columns must come out as 0,
    // not as -4.
    file.Record(1507, RecordData().I32(2).I32(-4).F64(1.0));
    file.Record(311, RecordData().I16(2));
    const AircraftDataRecord r = Read(file.bytes());
    EXPECT_EQ(r.liftByAlpha.count, 0);
    EXPECT_EQ(r.thrustByN1.rows, 0);
    EXPECT_EQ(r.airflowByN1.columns, 0);
    EXPECT_EQ(r.engineCount, 2);
}

// A table whose count promises more than its length holds keeps the complete points.
TEST_F(AirFileTest, ATableCutShortByItsLengthKeepsItsCompleteEntries) {
    FileBuilder file;
    RecordData table = RecordData().I32(10);
    for (int k = 0; k < 3; ++k) table.F64(k).F64(k);
    table.F64(99.0);   // half a point
    file.Record(473, table);
    // Fifteen cells are promised and four are there: one full row of three is kept, and the lone
    // fourth value, the start of a second row, is dropped.
    file.Record(1502, RecordData().I32(5).I32(3).F64(1).F64(2).F64(3).F64(4));
    file.Record(311, RecordData().I16(2));
    const AircraftDataRecord r = Read(file.bytes());
    EXPECT_EQ(r.pitchMomentByAlpha.count, 3);
    EXPECT_EQ(r.n1ByIntermediateSpeed.rows, 1);
    EXPECT_EQ(r.engineCount, 2);
}

// The fixed layouts read the fields that fit in the record's length and consume
// exactly that length: the records after them stay in step.
TEST_F(AirFileTest, FixedLayoutsConsumeExactlyTheirLength) {
    FileBuilder file;
    // The last value ends at byte 32, just where the elevator's down limit would start, so that
    // limit and everything after it stay at 0.
    file.Record(320, RecordData().F64(350.0).Zeros(16).F64(0.4));        // 32 of 140 bytes
    // This record is longer than the layout needs. If the reader advanced by the 18 bytes it uses,
    // it would take the 30 spare ones for the next record's header.
    file.Record(1205, RecordData().I32(1000).I32(840).I32(-900).Zeros(4).I16(-365).Zeros(30));   // 18 + 30
    file.Record(311, RecordData().I16(4).Zeros(6));                        // 2 + 6
    file.Record(1501, RecordData().F64(5.0).F64(6.0));
    const AircraftDataRecord r = Read(file.bytes());
    EXPECT_DOUBLE_EQ(r.elevatorArea, 350.0);
    EXPECT_DOUBLE_EQ(r.elevatorUpLimit, 0.4);
    EXPECT_DOUBLE_EQ(r.elevatorDownLimit, 0.0);
    EXPECT_DOUBLE_EQ(r.flapLimit, 0.0);
    EXPECT_DOUBLE_EQ(r.htailArea, 1000.0);
    EXPECT_EQ(r.engineCount, 4);
    EXPECT_DOUBLE_EQ(r.staticThrustLbf, 5.0);
}

TEST_F(AirFileTest, AFileCutInsideARecordKeepsTheRecordsBeforeIt) {
    const std::vector<uint8_t> whole = FileBuilder()
                                           .Record(311, RecordData().I16(2))
                                           .Record(1501, RecordData().F64(60000.0).F64(48.0))
                                           .bytes();
    // Cuts the file at every length from 0 to 33 of its 34 bytes, so the second record is never
    // complete in this loop.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        const AircraftDataRecord r = Read(bytes);
        // The first record takes 10 bytes, an 8-byte header and a 2-byte value; from that length
        // on the engine count must be there.
        EXPECT_EQ(r.engineCount, cut >= 10 ? 2 : 0) << cut;
        // The second record is taken whole or not at all.
        EXPECT_DOUBLE_EQ(r.staticThrustLbf, 0.0) << cut;
        EXPECT_DOUBLE_EQ(r.inletAreaSqFt, 0.0) << cut;
    }
}

TEST_F(AirFileTest, ANumberThatIsNotFiniteLeavesItsField) {
    FileBuilder file;
    // Both values are rejected, so the 1.0 and 2.0 set in the record before the read must survive
    // it.
    file.Record(1501, RecordData().F64(NAN).F64(INFINITY));
    AircraftDataRecord r = {};
    r.staticThrustLbf = 1.0;
    r.inletAreaSqFt = 2.0;
    // The middle point is dropped and the one after it moves up: the count is 2 and x = 0.8 ends
    // at index 1. A gap left in the table would hand a NaN to later lookups.
    file.Record(401, RecordData().PointTable({{0.0, 1.0}, {NAN, 1.0}, {0.8, 1.1}}));
    ReadAirFile(folder->Write("model.air", file.bytes()).c_str(), &r);
    EXPECT_DOUBLE_EQ(r.staticThrustLbf, 1.0);
    EXPECT_DOUBLE_EQ(r.inletAreaSqFt, 2.0);
    // A point that is not a number is dropped from its table.
    ASSERT_EQ(r.liftMachFactor.count, 2);
    EXPECT_DOUBLE_EQ(r.liftMachFactor.points[1][0], 0.8);
}

TEST_F(AirFileTest, AMissingFileAnswersOneAndChangesNothing) {
    AircraftDataRecord r = {};
    r.engineCount = 5;
    EXPECT_EQ(ReadAirFile((folder->root() + "/none.air").c_str(), &r), 1);
    // A null path is answered like a missing file, with 1 and an untouched record.
    EXPECT_EQ(ReadAirFile(nullptr, &r), 1);
    EXPECT_EQ(r.engineCount, 5);
}

// A wing without area would give an aspect ratio of 0/0 and an Oswald factor of x/0.
TEST_F(AirFileTest, AWingWithoutAreaGivesNoAspectRatio) {
    // The area is the first word, here 0, while the span is valid; both derived values must stay
    // at 0 instead of becoming infinite or NaN.
    const AircraftDataRecord r = Read(FileBuilder().Record(1204, RecordData().I32(0).I32(1800).I32(408).Zeros(6).I32(3000)).bytes());
    EXPECT_DOUBLE_EQ(r.aspectRatio, 0.0);
    EXPECT_DOUBLE_EQ(r.oswaldEfficiency, 0.0);
}

// ---- Aircraft.cfg ---------------------------------------------------------------------------

class AircraftCfgTest : public AtTest {
protected:
    // The record starts zeroed and the text goes through a real file, so line ends and sections
    // are read as in use. Tests that need values in the record beforehand call ReadAircraftCfg
    // themselves.
    AircraftDataRecord Read(const std::string& content) {
        AircraftDataRecord record = {};
        ReadAircraftCfg(folder->Write("Aircraft.cfg", content).c_str(), &record);
        return record;
    }
};

TEST_F(AircraftCfgTest, KeysFillTheRecordWithTheirConversions) {
    // The keys are in feet and degrees. The root chord and the tail's position are turned into
    // inches, 34 x 12 = 408, and the angle limits into radians, while the spans stay in feet, so
    // the record has the same units whichever file filled it.
    const AircraftDataRecord r = Read(
        "[airplane_geometry]\r\nwing_area=3050.0\r\nwing_span=156.1\r\nwing_root_chord=34\r\n"
        "oswald_efficiency_factor=0.8\r\nhtail_area=1000\r\nhtail_span=70\r\nhtail_pos_lon=-75\r\n"
        "htail_incidence=-1\r\nelevator_area=350\r\nelevator_up_limit=30\r\nelevator_down_limit=18\r\n"
        "aileron_up_limit=25\r\naileron_down_limit=20\r\nflap_limit=30\r\nspoiler_limit=45\r\n"
        "[TurbineEngineData]\r\nstatic_thrust=60000\r\ninlet_area=48\r\n"
        "[WEIGHT_AND_BALANCE]\r\nempty_weight=198000\r\n");
    EXPECT_DOUBLE_EQ(r.wingAreaSqFt, 3050.0);
    EXPECT_DOUBLE_EQ(r.wingSpanFt, 156.1);
    EXPECT_DOUBLE_EQ(r.wingRootChordIn, 34.0 * 12.0);
    EXPECT_DOUBLE_EQ(r.oswaldEfficiency, 0.8);
    EXPECT_DOUBLE_EQ(r.htailPosLonIn, -75.0 * 12.0);
    EXPECT_DOUBLE_EQ(r.htailIncidence, -1.0 * kRadiansPerDegreeTenDigits);
    EXPECT_DOUBLE_EQ(r.elevatorUpLimit, 30.0 * 3.141592654 / 180.0);
    EXPECT_DOUBLE_EQ(r.flapLimit, 30.0 * kRadiansPerDegreeTenDigits);
    EXPECT_DOUBLE_EQ(r.spoilerLimit, 45.0 * kRadiansPerDegreeTenDigits);
    EXPECT_DOUBLE_EQ(r.staticThrustLbf, 60000.0);
    EXPECT_DOUBLE_EQ(r.emptyWeightLb, 198000.0);
    // No key gives the aspect ratio; it is worked out from the span and area just read, about 7.99
    // here.
    EXPECT_DOUBLE_EQ(r.aspectRatio, 156.1 * 156.1 / 3050.0);
}

TEST_F(AircraftCfgTest, StationLoadsSumIntoPassengersAndCargo) {
    // Stations 0, 1 and 3 count as passengers, and 4 and 8 as cargo, 3180 + 20 = 3200 lb. Station
    // 9 is left out of both sums, and the missing station 2 does not end the search. Only the
    // first number of each line is the weight; the rest is position and name.
    const AircraftDataRecord r = Read(
        "[WEIGHT_AND_BALANCE]\r\nstation_load.0=3230, 53.72, 0.0, 0.0, Zone A\r\n"
        "station_load.1=16340, 29.58, 0.0, 0.0, Zone B\r\nstation_load.3=100,-36.81, 0.0, 0.0, Zone D\r\n"
        "station_load.4=3180,20.5, 0.0, 0.0\r\nstation_load.8=20\r\nstation_load.9=5000\r\n");
    EXPECT_DOUBLE_EQ(r.passengerWeightLb, 3230.0 + 16340.0 + 100.0);
    EXPECT_DOUBLE_EQ(r.cargoWeightLb, 3200.0);
    EXPECT_DOUBLE_EQ(r.payloadLb, 3230.0 + 16340.0 + 100.0 + 3200.0);
}

TEST_F(AircraftCfgTest, FuelFlowFactorIsHalfTheScalarOrTheDefault) {
    // The scalar is halved, 1.2 / 2 = 0.6; the default of 0.578 is used as it stands when the key
    // is missing.
    EXPECT_DOUBLE_EQ(Read("[GeneralEngineData]\r\nfuel_flow_scalar=1.2\r\n").fuelFlowFactor, 0.6);
    EXPECT_DOUBLE_EQ(Read("[GeneralEngineData]\r\nengine_type=1\r\n").fuelFlowFactor, 0.578);
}

TEST_F(AircraftCfgTest, MissingAndEmptyKeysLeaveTheFieldAndTextReadsZero) {
    AircraftDataRecord r = {};
    r.wingAreaSqFt = 2000.0;
    r.wingSpanFt = 100.0;
    r.staticThrustLbf = 5.0;
    r.passengerWeightLb = 77.0;
    // Text that is no number, like "heavy", is stored as 0 over the old 5.0, whereas a missing key
    // such as wing_area keeps the old value. The passenger weight is a sum built anew at each
    // read, so its 77 goes to 0 when there are no stations.
    ReadAircraftCfg(folder->Write("Aircraft.cfg", "[TurbineEngineData]\r\nstatic_thrust=heavy\r\ninlet_area=\r\n").c_str(), &r);
    EXPECT_DOUBLE_EQ(r.wingAreaSqFt, 2000.0);
    EXPECT_DOUBLE_EQ(r.staticThrustLbf, 0.0);
    EXPECT_DOUBLE_EQ(r.inletAreaSqFt, 0.0);
    EXPECT_DOUBLE_EQ(r.passengerWeightLb, 0.0);
    // The aspect ratio is worked out from the span and area as they stand.
    EXPECT_DOUBLE_EQ(r.aspectRatio, 5.0);
}

TEST_F(AircraftCfgTest, WithoutTheFileTheDefaultsStand) {
    AircraftDataRecord r = {};
    r.wingSpanFt = 100.0;
    r.payloadLb = 999.0;
    // Even without a file the reader sets the default fuel flow factor and clears the old payload
    // of 999, while the span, which only a key can change, keeps its 100.
    ReadAircraftCfg(nullptr, &r);
    EXPECT_DOUBLE_EQ(r.fuelFlowFactor, 0.578);
    EXPECT_DOUBLE_EQ(r.payloadLb, 0.0);
    EXPECT_DOUBLE_EQ(r.aspectRatio, 0.0);   // no area: no ratio, not 100^2/0
    EXPECT_DOUBLE_EQ(r.wingSpanFt, 100.0);
}

TEST(DecimalText, NumbersAreReadFromTheStartOfTheText) {
    // Reading stops at the first character that cannot continue a decimal number, so "12e" is 12
    // and "0x10" is 0, where strtod would read 16. The words inf and nan, and an overflow such as
    // 1e999, give 0, which keeps non-finite values out of the record.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"3230, 53.72, 0.0, 0.0, Zone A", 3230.0},
                 {"  -36.81, Zone", -36.81},
                 {"\t+12.5e2x", 1250.0},
                 {"12e", 12.0},
                 {".5", 0.5},
                 {"heavy", 0.0},
                 {"", 0.0},
                 {"-", 0.0},
                 {"inf", 0.0},
                 {"nan", 0.0},
                 {"1e999", 0.0},
                 {"0x10", 0.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseLeadingDecimal(c.text), c.value) << c.text;
    // The second argument limits how many characters are read: three of "123456" give 123.
    EXPECT_DOUBLE_EQ(ParseLeadingDecimal("123456", 3), 123.0);
    EXPECT_DOUBLE_EQ(ParseLeadingDecimal(nullptr), 0.0);
}

// The plain numbers of the data files take a path of their own; it reads every
// one bit for bit as strtod does.
TEST(ParseLeadingDecimal, ReadsPlainNumbersBitForBitAsStrtod) {
    // The fixed seed makes every run test the same 200000 texts, so a failure can be repeated.
    std::mt19937 random(52);
    for (int i = 0; i < 200000; ++i) {
        char text[40];
        const int digits = 1 + static_cast<int>(random() % 16);
        // A point equal to the digit count is never reached in the loop below, so such a text has
        // no decimal point.
        const int point = static_cast<int>(random() % (digits + 1));
        int n = 0;
        if (random() % 3 == 0) text[n++] = random() % 2 ? '-' : '+';
        for (int d = 0; d < digits; ++d) {
            if (d == point && random() % 4 != 0) text[n++] = '.';
            text[n++] = static_cast<char>('0' + random() % 10);
        }
        text[n] = '\0';
        const double fast = ParseLeadingDecimal(text);
        const double reference = std::strtod(text, nullptr);
        // Comparing the bytes rather than the values also tells -0.0 from 0.0, which == would
        // treat as equal.
        ASSERT_EQ(std::memcmp(&fast, &reference, sizeof fast), 0) << text;
    }
    // These fixed texts include forms the random loop cannot make, such as "0." with the point
    // after the last digit.
    for (const char* text : {"-0.0", "0.", ".5", "-.000001", "999999999999999", "1234567890123456", "0.1", "-122.309000"}) {
        const double fast = ParseLeadingDecimal(text);
        const double reference = std::strtod(text, nullptr);
        EXPECT_EQ(std::memcmp(&fast, &reference, sizeof fast), 0) << text;
    }
}

// ---- The aircraft's own files ------------------------------------------------------------------

TEST_F(AtTest, TheAircraftFilesCarryTheTwinsNumbers) {
    // Writes both files with the build's own generators and reads them back, so the test covers
    // the writer and the reader together.
    LoadTwinData();
    const TwinAircraftData& t = kTwinAircraftData;
    const AircraftDataRecord& r = aircraftData;
    EXPECT_EQ(r.engineCount, t.engineCount);
    EXPECT_NEAR(r.flapLimit, t.flapLimitRad, 1e-6);
    EXPECT_DOUBLE_EQ(r.emptyWeightLb, t.emptyWeightLb);
    EXPECT_DOUBLE_EQ(r.wingAreaSqFt, t.wingAreaSqFt);
    EXPECT_DOUBLE_EQ(r.wingSpanFt, t.wingSpanFt);
    EXPECT_DOUBLE_EQ(r.oswaldEfficiency, t.oswaldEfficiency);
    EXPECT_DOUBLE_EQ(r.staticThrustLbf, t.staticThrustLbf);
    EXPECT_DOUBLE_EQ(r.inletAreaSqFt, t.inletAreaSqFt);
    EXPECT_DOUBLE_EQ(r.fuelFlowFactor, 0.578);
    // The file keeps the coefficients in 1/2048 units.
    EXPECT_NEAR(r.zeroLiftDragBase, t.zeroLiftDragBase, 0.5 / 2048);
    EXPECT_NEAR(r.flapDragCoefficient, t.flapDragCoefficient, 0.5 / 2048);
    for (int i = 0; i < kZeroLiftDragEntries; ++i) EXPECT_EQ(r.zeroLiftDrag[i], t.zeroLiftDrag[i]);
    ASSERT_EQ(r.liftMachFactor.count, kTwinLiftMachPoints);
    EXPECT_DOUBLE_EQ(r.liftMachFactor.points[3][1], t.liftMachFactor[3][1]);
    // The sizes are asserted before the cells are compared; with a wrong size the loops would only
    // report cells that were never filled.
    ASSERT_EQ(r.thrustByN1.rows, kTwinEngineRows);
    ASSERT_EQ(r.airflowByN1.columns, kTwinEngineColumns);
    for (int row = 0; row < kTwinEngineRows; ++row) {
        for (int column = 0; column < kTwinEngineColumns; ++column) {
            EXPECT_DOUBLE_EQ(r.thrustByN1.cells[row][column], t.thrustByN1[row][column]);
            EXPECT_DOUBLE_EQ(r.airflowByN1.cells[row][column], t.airflowByN1[row][column]);
        }
    }
    EXPECT_EQ(r.n1ByIntermediateSpeed.rows, 14);
    EXPECT_EQ(r.intermediateSpeedByLever.rows, 9);
    EXPECT_GT(r.payloadLb, 0.0);
}

TEST_F(AtTest, WithoutAircraftCfgNoFlightModelIsFound) {
    // No Aircraft.cfg is written, so there is no name to put before the extension. The engine
    // count of 9 shows that exactly this file was opened.
    folder->Write(std::string(kAircraftFolder) + ".air", FileBuilder().Record(311, RecordData().I16(9)).bytes());
    ReadAircraftFiles(folder->root().c_str(), &aircraftData);
    // The flight model's name is empty: the path names a file ".air", as the module builds it.
    EXPECT_EQ(aircraftData.engineCount, 9);
    EXPECT_DOUBLE_EQ(aircraftData.fuelFlowFactor, 0.578);
}

// The system's 300-character buffers: a longer path is a file that is not there.
TEST_F(AtTest, AnOverlongFlightModelNameIsAFileThatIsNotThere) {
    // The 290 characters with the aircraft folder and ".air" already make 313, before the root is
    // added, so the path cannot fit in 300. The path of Aircraft.cfg itself is short and is still
    // read.
    const std::string longName(290, 'x');
    folder->Write(std::string(kAircraftFolder) + "Aircraft.cfg", "[fltsim.0]\r\nsim=" + longName + "\r\n");
    aircraftData.engineCount = 3;
    ReadAircraftFiles(folder->root().c_str(), &aircraftData);
    // The 3 set beforehand must survive: the long name may neither be cut to a shorter path nor
    // change the record.
    EXPECT_EQ(aircraftData.engineCount, 3);
    EXPECT_DOUBLE_EQ(aircraftData.fuelFlowFactor, 0.578);
}

}  // namespace
}  // namespace at_test
