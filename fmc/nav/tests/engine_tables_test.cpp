#include "fmc/nav/engine_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fmc/nav/twin_aircraft_data.h"

namespace {

// The published takeoff N1 table (temperatures -40..100 C, then the engine
// anti-ice, wing anti-ice and both-packs-off corrections), 9000 ft down to 1000.
const double kTakeoff[9][18] = {
    {102.2, 104.4, 106.3, 108.3, 110.2, 112.2, 111.1, 109.3, 107.6, 106, 104.4, 102.8, 101.2, 99.6, 98, -0.8, 0, 0.6},
    {101.5, 103.5, 105.5, 107.5, 109.4, 111.4, 111.1, 109.3, 107.6, 106, 104.4, 102.8, 101.2, 99.6, 98, -0.8, 0, 0.6},
    {100.8, 102.8, 104.9, 106.8, 108.8, 110.7, 111.1, 109.3, 107.6, 106, 104.4, 102.8, 101.2, 99.6, 98, -0.8, 0, 0.6},
    {100.2, 102.4, 104.3, 106.2, 108.1, 110, 110.9, 109.3, 107.6, 106, 104.4, 102.8, 101.2, 99.6, 98, -0.8, 0, 0.6},
    {99.6, 101.7, 103.7, 105.5, 107.7, 109.4, 110.8, 109.4, 107.7, 106.1, 104.5, 102.9, 101.3, 99.7, 98.1, -0.7, 0, 0.5},
    {99.1, 101.1, 103.1, 105, 106.9, 108.8, 110.7, 109.5, 107.8, 106.2, 104.6, 103, 101.4, 99.8, 98.2, -0.6, 0, 0.5},
    {98.4, 100.4, 102.4, 104.2, 106.2, 108.1, 110, 109.5, 107.8, 106.2, 104.7, 103, 101.4, 99.8, 98.2, -0.6, 0, 0.4},
    {97.8, 99.9, 101.8, 103.6, 105.6, 107.4, 109.3, 109.6, 107.9, 106.3, 104.8, 103.1, 101.5, 99.9, 98.3, -0.5, 0, 0.3},
    {97.2, 99.2, 101.1, 103, 104.9, 106.7, 108.5, 109.4, 107.9, 106.3, 104.8, 103.1, 101.5, 99.9, 98.3, -0.4, 0, 0.3}};

// The published climb N1 table (TAT -50..50 C, then the corrections), 40000 ft down to 0.
const double kClimb[9][14] = {
    {100.1, 102.2, 104.4, 106.4, 104.3, 102.4, 100.9, 99.4, 97.7, 95.8, 93.8, -1.9, -0.5, 0},
    {100.1, 102.2, 104.4, 106.5, 106.3, 104.3, 102.6, 100.5, 98.8, 97, 95, -1.4, -0.8, 0},
    {99.1, 101.2, 103.2, 105.1, 107.1, 106.5, 104.7, 103.4, 101.9, 100.1, 98.2, -1.1, -0.6, 0},
    {97.5, 99.5, 101.5, 103.4, 105.3, 106.9, 104.6, 102.8, 101.2, 99.3, 97.3, -0.9, -0.5, 0},
    {95.8, 97.8, 99.7, 101.5, 103.2, 105, 105.6, 104.1, 102.5, 101, 98.9, -0.8, -0.5, 0},
    {93.3, 95.2, 97.1, 99, 100.8, 102.6, 104.4, 103.8, 102.4, 101.2, 99.6, -0.6, -0.5, 0},
    {91.9, 93.9, 95.7, 97.6, 99.4, 101.1, 102.9, 103.3, 101.6, 100.4, 97, -0.6, -0.4, 0},
    {88.6, 90.5, 92.4, 94.3, 96.1, 97.8, 99.6, 101.3, 101.1, 99.8, 98.7, -0.6, -0.3, 0},
    {85.5, 87.3, 89.1, 90.8, 92.5, 94.2, 95.8, 97.5, 99.1, 98.8, 97.6, -0.6, -0.3, 0}};

// The published 2000 ft table (TAT -40..30 C, then the corrections), 43000 ft down to 5000.
const double k2000[20][11] = {
    {102.2, 104, 105.9, 104.4, 102.4, 100.8, 99.4, 99.4, -2.2, -2.2, 0},
    {102.2, 104, 105.9, 104.4, 102.4, 100.8, 99.4, 99.4, -2, -2, 0},
    {102.2, 104, 105.9, 104.4, 102.4, 100.8, 99.4, 99.4, -1.8, -1.8, 0},
    {102.2, 104.4, 106.3, 104.8, 102.9, 101.2, 99.5, 99.5, -1.6, -1.7, 0},
    {102.2, 104.4, 106.5, 106.3, 104.2, 102.6, 100.5, 100.5, -1.4, -1.5, 0},
    {102.2, 104.4, 106.2, 107.2, 104.9, 103.5, 101.8, 101.7, -1.2, -1.3, 0},
    {101.1, 103.8, 105.5, 106.9, 106, 104.2, 102.8, 101.7, -1.1, -1.2, 0},
    {99.6, 103, 105.1, 106.7, 106.7, 104.5, 103.1, 101.7, -1, -1.1, 0},
    {98.7, 102.7, 104.7, 106.5, 106.3, 105.1, 103.2, 101.7, -1, -1, 0},
    {98.1, 102.1, 104.3, 106.3, 106.1, 105.4, 103.1, 101.4, -0.9, -1, 0},
    {98.4, 101.9, 104.1, 106.1, 106, 106.6, 104.6, 102.7, -0.8, -1, 0},
    {99.7, 101.7, 103.9, 105.8, 107.5, 108.9, 107.2, 105, -0.8, -1, 0},
    {99.8, 101.8, 103.7, 105.6, 107.5, 109.3, 108.1, 106.1, -0.7, -1, 0},
    {99, 101, 102.9, 104.8, 106.7, 108.5, 108.2, 106.2, -0.6, -1, 0},
    {98.5, 100.5, 102.4, 104.3, 106.1, 107.9, 108.3, 106.2, -0.6, -1, 0},
    {97.6, 99.6, 101.5, 103.3, 105.1, 106.9, 108.5, 106.3, -0.6, -0.9, 0},
    {96.5, 98.4, 100.3, 102.2, 104, 105.7, 105.7, 106.4, -0.6, -0.8, 0},
    {95.5, 97.4, 99.2, 101.1, 102.8, 104.6, 104.6, 106.4, -0.6, -0.7, 0},
    {94.5, 96.4, 98.3, 100.1, 101.9, 103.6, 103.6, 106.5, -0.6, -0.6, 0},
    {93.5, 95.3, 97.2, 99, 100.8, 102.5, 102.5, 106, -0.6, -0.6, 0}};

TEST(N1Tables, EveryTakeoffCellWithPacksOnAndNoAntiIce) {
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 15; ++c) {
            EXPECT_NEAR(TakeoffPerformance(9000.0 - 1000.0 * r, -40.0 + 10.0 * c, 0, 0, 1, 1), kTakeoff[r][c], 1e-12)
                << r << "," << c;
        }
    }
}

TEST(N1Tables, EveryClimbCellWithPacksOnAndNoAntiIce) {
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 11; ++c) {
            EXPECT_NEAR(AltitudeTable5000(40000.0 - 5000.0 * r, -50.0 + 10.0 * c, 0, 0, 1, 1, nullptr), kClimb[r][c], 1e-12)
                << r << "," << c;
        }
    }
}

TEST(N1Tables, EveryCellOfTheTwoThousandFootTableReadsOnePercentHigh) {
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 8; ++c) {
            EXPECT_NEAR(AltitudeTable2000(43000.0 - 2000.0 * r, -40.0 + 10.0 * c, 0, 0, 1, 1), k2000[r][c] + 1.0, 1e-12)
                << r << "," << c;
        }
    }
}

TEST(N1Tables, CorrectionsComeFromTheFirstOfTheTwoRows) {
    // 8500 ft interpolates the 9000 and 8000 rows; corrections are the 9000 row's.
    double base = TakeoffPerformance(8500.0, 15.0, 0, 0, 1, 1);
    EXPECT_NEAR(base, ((112.2 + 111.1) / 2 + (111.4 + 111.1) / 2) / 2, 1e-9);
    EXPECT_NEAR(TakeoffPerformance(8500.0, 15.0, 0, 0, 0, 0), base + 0.6, 1e-9);
    EXPECT_NEAR(TakeoffPerformance(8500.0, 15.0, 0, 0, 0, 1), base + 0.3, 1e-9);
    EXPECT_NEAR(TakeoffPerformance(8500.0, 15.0, 0, 1, 1, 1), base - 0.8, 1e-9);
    EXPECT_NEAR(TakeoffPerformance(8500.0, 15.0, 1, 0, 1, 1), base, 1e-9);
    // The climb table adds its pack column once per pack; the 2000 ft table half.
    EXPECT_NEAR(AltitudeTable5000(40000.0, 0.0, 1, 1, 1, 1, nullptr), 102.4 - 0.5 - 1.9, 1e-9);
    EXPECT_NEAR(AltitudeTable2000(43000.0, 0.0, 1, 1, 1, 1), 102.4 - 2.2 - 2.2 + 1.0, 1e-9);
}

TEST(N1Tables, OutsideTheTablesTheEdgeRowsAndColumnsHold) {
    EXPECT_NEAR(TakeoffPerformance(0.0, 15.0, 0, 0, 1, 1), TakeoffPerformance(1000.0, 15.0, 0, 0, 1, 1), 1e-12);
    EXPECT_NEAR(TakeoffPerformance(10000.0, 15.0, 0, 0, 1, 1), TakeoffPerformance(9000.0, 15.0, 0, 0, 1, 1), 1e-12);
    EXPECT_NEAR(TakeoffPerformance(5000.0, 105.0, 0, 0, 1, 1), 98.1, 1e-12);
    EXPECT_NEAR(TakeoffPerformance(5000.0, -60.0, 0, 0, 1, 1), 99.6, 1e-12);
    EXPECT_NEAR(AltitudeTable2000(44000.0, -40.0, 0, 0, 1, 1), 103.2, 1e-12);
    EXPECT_NEAR(AltitudeTable5000(-500.0, 60.0, 0, 0, 1, 1, nullptr), 97.6, 1e-12);
}

TEST(N1Tables, ClimbDerateReducesAndWashesOut) {
    CockpitStateRecord cockpit;
    std::memset(&cockpit, 0, sizeof(cockpit));
    auto reduction = [&](double altFt) {
        return 1.0 - AltitudeTable5000(altFt, 0.0, 0, 0, 1, 1, &cockpit) / AltitudeTable5000(altFt, 0.0, 0, 0, 1, 1, nullptr);
    };
    cockpit.climbDerate = 1;
    for (double alt : {0.0, 11000.0, 25000.0}) EXPECT_NEAR(reduction(alt), 0.036, 1e-12) << alt;
    cockpit.climbDerate = 2;
    EXPECT_NEAR(reduction(11000.0), 0.072, 1e-12);
    cockpit.climbDerate = 1;
    cockpit.optionBits = OPTION_DERATE_WASHOUT;
    EXPECT_NEAR(reduction(10000.0), 0.036, 1e-12);
    EXPECT_NEAR(reduction(11000.0), 0.018, 1e-12);
    EXPECT_NEAR(reduction(12000.0), 0.0, 1e-12);
    EXPECT_NEAR(reduction(20000.0), 0.0, 1e-12);
    cockpit.optionBits = OPTION_DERATE_WASHOUT | OPTION_WASHOUT_AT_30000;
    EXPECT_NEAR(reduction(20000.0), 0.018, 1e-12);
    EXPECT_NEAR(reduction(30000.0), 0.0, 1e-12);
    cockpit.climbDerate = 0;
    EXPECT_NEAR(reduction(11000.0), 0.0, 1e-12);
}

class AirframeLookups : public ::testing::Test {
protected:
    void SetUp() override { FillTwinAircraftData(&data); }
    AircraftDataRecord data{};
};

TEST_F(AirframeLookups, ZeroLiftDragInterpolatesTheMachTable) {
    const double base = data.zeroLiftDragBase;
    // Entries 0, 0, 0, 2, 6, 40 ... for Mach 0, 0.2, 0.4, 0.6, 0.8, 1.0.
    EXPECT_NEAR(MachTableLookup(0.0, &data), 0.0 / 2048 + base, 1e-15);
    EXPECT_NEAR(MachTableLookup(0.7, &data), 4.0 / 2048 + base, 1e-12);
    EXPECT_NEAR(MachTableLookup(0.8, &data), 6.0 / 2048 + base, 1e-12);   // entries 3 and 4
    EXPECT_NEAR(MachTableLookup(0.9, &data), 23.0 / 2048 + base, 1e-12);
    EXPECT_NEAR(MachTableLookup(3.2, &data), 30.0 / 2048 + base, 1e-12);
    EXPECT_EQ(MachTableLookup(3.5, &data), base);
    EXPECT_EQ(MachTableLookup(0.8, nullptr), 0.0);
}

TEST_F(AirframeLookups, EngineTableGridPointsAndInterpolation) {
    const AircraftGridTable& a = data.thrustByN1;
    // At 15 C the corrected N1 is the N1 itself.
    for (int r = 1; r < a.rows; ++r) {
        for (int c = 1; c < a.columns; ++c) {
            EXPECT_NEAR(TemperatureRatioLookupA(a.cells[r][0], a.cells[0][c], 15.0, &data), a.cells[r][c], 1e-12)
                << r << "," << c;
        }
    }
    double mid = TemperatureRatioLookupA(95.0, 0.5, 15.0, &data);
    double expected = ((a.cells[9][3] + a.cells[10][3]) / 2 + (a.cells[9][4] + a.cells[10][4]) / 2) / 2;
    EXPECT_NEAR(mid, expected, 1e-12);
    // A colder intake raises the corrected N1: more thrust for the same N1.
    EXPECT_GT(TemperatureRatioLookupA(90.0, 0.5, -30.0, &data), TemperatureRatioLookupA(90.0, 0.5, 15.0, &data));
    EXPECT_NEAR(TemperatureRatioLookupA(90.0 * std::sqrt((-30.0 + 273.15) / 288.15), 0.4, -30.0, &data), a.cells[9][3],
                1e-9);
    EXPECT_NEAR(TemperatureRatioLookupB(100.0, 0.8, 15.0, &data), data.airflowByN1.cells[10][5], 1e-12);
}

TEST_F(AirframeLookups, EngineTableEdgesHoldTheEndRowsAndExtrapolateMach) {
    const AircraftGridTable& a = data.thrustByN1;
    int last = a.rows - 1;
    EXPECT_NEAR(TemperatureRatioLookupA(-5.0, 0.0, 15.0, &data), a.cells[1][1], 1e-12);
    EXPECT_NEAR(TemperatureRatioLookupA(200.0, 0.0, 15.0, &data), a.cells[last][1], 1e-12);
    // Beyond the last Mach key the last two columns extrapolate.
    int c = a.columns - 1;
    double slope = (a.cells[10][c] - a.cells[10][c - 1]) / (a.cells[0][c] - a.cells[0][c - 1]);
    EXPECT_NEAR(TemperatureRatioLookupA(100.0, a.cells[0][c] + 0.1, 15.0, &data), a.cells[10][c] + 0.1 * slope, 1e-12);
}

TEST_F(AirframeLookups, EngineTablesFromABadFileAreReadWithinTheRecord) {
    data.thrustByN1.rows = 1000;   // more than the record holds: its 25 rows are read
    data.thrustByN1.columns = 77;
    EXPECT_TRUE(std::isfinite(TemperatureRatioLookupA(90.0, 0.5, 15.0, &data)));
    data.thrustByN1.rows = 1;      // no data row
    EXPECT_EQ(TemperatureRatioLookupA(90.0, 0.5, 15.0, &data), 0.0);
    data.thrustByN1.rows = -3;
    EXPECT_EQ(TemperatureRatioLookupA(90.0, 0.5, 15.0, &data), 0.0);
    EXPECT_EQ(TemperatureRatioLookupA(90.0, 0.5, 15.0, nullptr), 0.0);
    EXPECT_EQ(TemperatureRatioLookupB(90.0, 0.5, -300.0, &data), 0.0);   // below absolute zero
}

TEST_F(AirframeLookups, AssumedTemperatureEqualToTheOutsideGivesTheTakeoffN1) {
    double full = TakeoffPerformance(2000.0, 20.0, 0, 0, 1, 1);
    EXPECT_NEAR(TakeoffSpeeds(2000.0, 20.0, 20.0, 0, 0, 1, 1, &data), full, 1e-3);
}

TEST_F(AirframeLookups, HigherAssumedTemperatureGivesALowerN1) {
    double full = TakeoffPerformance(2000.0, 10.0, 0, 0, 1, 1);
    double reduced = TakeoffSpeeds(2000.0, 10.0, 45.0, 0, 0, 1, 1, &data);
    EXPECT_LT(reduced, full);
    // The reduced N1 at the outside temperature matches the thrust of the assumed one.
    double target = TemperatureRatioLookupA(TakeoffPerformance(2000.0, 45.0, 0, 0, 1, 1), 0.0, 45.0, &data);
    EXPECT_NEAR(TemperatureRatioLookupA(reduced, 0.0, 10.0, &data), target, 1e-4);
    // Without the engine data nothing can be reduced.
    EXPECT_EQ(TakeoffSpeeds(2000.0, 10.0, 45.0, 0, 0, 1, 1, nullptr), full);
}

}  // namespace
