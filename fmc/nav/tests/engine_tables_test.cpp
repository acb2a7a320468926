#include "fmc/nav/engine_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "fmc/nav/twin_aircraft_data.h"

namespace {

// Spot cells of the three N1 tables with packs on and no anti-ice, from the
// published tables: exact cells at the corners and inside, points between rows
// and columns (the mean of the four cells around them), and the 2000 ft table's
// one percent above its cells.
struct N1Spot {
    const char* what;
    double altitudeFt;
    double temperatureC;
    double n1;
};

TEST(N1Tables, SpotCellsOfTheTakeoffTable) {
    const N1Spot spots[] = {
        {"exact, 9000 ft -40 C corner", 9000, -40, 102.2},
        {"exact, 1000 ft 100 C corner", 1000, 100, 98.3},
        {"exact, 5000 ft 20 C, the flat-rated peak", 5000, 20, 110.8},
        {"interpolated, 5500 ft 25 C", 5500, 25, (110.9 + 109.3 + 110.8 + 109.4) / 4},
        {"interpolated, 1500 ft -35 C", 1500, -35, (97.8 + 99.9 + 97.2 + 99.2) / 4},
    };
    for (const N1Spot& s : spots) {
        EXPECT_NEAR(TakeoffPerformance(s.altitudeFt, s.temperatureC, 0, 0, 1, 1), s.n1, 1e-9) << s.what;
    }
}

TEST(N1Tables, SpotCellsOfTheClimbTable) {
    const N1Spot spots[] = {
        {"exact, 40000 ft -50 C corner", 40000, -50, 100.1},
        {"exact, sea level 50 C corner", 0, 50, 97.6},
        {"exact, 20000 ft 0 C", 20000, 0, 105.0},
        {"interpolated, 37500 ft -45 C", 37500, -45, (100.1 + 102.2 + 100.1 + 102.2) / 4},
        {"interpolated, 12500 ft 15 C", 12500, 15, (104.4 + 103.8 + 102.9 + 103.3) / 4},
    };
    for (const N1Spot& s : spots) {
        EXPECT_NEAR(AltitudeTable5000(s.altitudeFt, s.temperatureC, 0, 0, 1, 1, nullptr), s.n1, 1e-9) << s.what;
    }
}

TEST(N1Tables, SpotCellsOfTheTwoThousandFootTableReadOnePercentHigh) {
    const N1Spot spots[] = {
        {"exact, 43000 ft -40 C corner", 43000, -40, 102.2},
        {"exact, 5000 ft 30 C corner", 5000, 30, 106.0},
        {"exact, 21000 ft 10 C", 21000, 10, 108.9},
        {"interpolated, 42000 ft -35 C", 42000, -35, (102.2 + 104 + 102.2 + 104) / 4},
    };
    for (const N1Spot& s : spots) {
        EXPECT_NEAR(AltitudeTable2000(s.altitudeFt, s.temperatureC, 0, 0, 1, 1), s.n1 + 1.0, 1e-9) << s.what;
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

// The search's lookups, which find each row from the one before, give the plain
// lookups' results bit for bit along a walk down and up in N1, with the tables as
// they are and with row keys out of order or not a number (the first matching row
// from the top still decides).
TEST_F(AirframeLookups, SearchLookupsFromTheLastRowMatchThePlainLookups) {
    AircraftDataRecord shuffled = data;
    std::swap(shuffled.thrustByN1.cells[6][0], shuffled.thrustByN1.cells[9][0]);
    shuffled.airflowByN1.cells[7][0] = std::nan("");
    shuffled.airflowByN1.cells[11][0] = shuffled.airflowByN1.cells[4][0];
    const AircraftDataRecord* records[] = {&data, &shuffled};
    const double walk[] = {112.0, 104.0, 96.0, 88.0, 61.5, 20.0, 63.0, 63.1, 87.9, 88.05, 97.3, 130.0, 55.0, 99.9};
    for (const AircraftDataRecord* record : records) {
        for (const double tatC : {-40.0, 15.0}) {
            GridColumnPick a = {}, b = {};
            PickGridColumnA(0.78, tatC, record, &a);
            PickGridColumnB(0.78, tatC, record, &b);
            for (const double n1 : walk) {
                const double plainA = TemperatureRatioLookupA(n1, 0.78, tatC, record);
                const double plainB = TemperatureRatioLookupB(n1, 0.78, tatC, record);
                const double searchA = TemperatureRatioLookupAtA(a, n1 / a.rootTemperatureRatio, record);
                const double searchB = TemperatureRatioLookupAtB(b, n1 / b.rootTemperatureRatio, record);
                EXPECT_EQ(std::memcmp(&plainA, &searchA, sizeof(double)), 0) << n1 << " at " << tatC;
                EXPECT_EQ(std::memcmp(&plainB, &searchB, sizeof(double)), 0) << n1 << " at " << tatC;
            }
        }
    }
}
