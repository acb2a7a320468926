/*
 * Interpolates the compiled N1 tables and the aircraft record's drag and engine grids. The three
 * N1 tables share one lookup, steered by a shape that says where the temperatures and corrections
 * lie. A grid lookup has two stages: the Mach column and temperature ratio are picked first, then
 * the row is found from the corrected N1. A search over N1 can keep the first stage and repeat
 * only the second. TakeoffSpeeds joins both halves, taking an N1 from the takeoff table and
 * bisecting on the thrust grid for its equivalent at another temperature.
 */
#include "fmc/nav/engine_tables.h"

#include <cmath>
#include <limits>

// Takeoff N1 (%) by pressure altitude, 9000 ft down to 1000 ft: outside air
// temperature -40 to 100 C in steps of 10, then the engine anti-ice, wing anti-ice
// and both-packs-off corrections.
static const double kTakeoffN1[9][18] = {
    {102.2, 104.4, 106.3, 108.3, 110.2, 112.2, 111.1, 109.3, 107.6, 106, 104.4, 102.8, 101.2, 99.6, 98, -0.8, 0, 0.6},
    {101.5, 103.5, 105.5, 107.5, 109.4, 111.4, 111.1, 109.3, 107.6, 106, 104.4, 102.8, 101.2, 99.6, 98, -0.8, 0, 0.6},
    {100.8, 102.8, 104.9, 106.8, 108.8, 110.7, 111.1, 109.3, 107.6, 106, 104.4, 102.8, 101.2, 99.6, 98, -0.8, 0, 0.6},
    {100.2, 102.4, 104.3, 106.2, 108.1, 110, 110.9, 109.3, 107.6, 106, 104.4, 102.8, 101.2, 99.6, 98, -0.8, 0, 0.6},
    {99.6, 101.7, 103.7, 105.5, 107.7, 109.4, 110.8, 109.4, 107.7, 106.1, 104.5, 102.9, 101.3, 99.7, 98.1, -0.7, 0, 0.5},
    {99.1, 101.1, 103.1, 105, 106.9, 108.8, 110.7, 109.5, 107.8, 106.2, 104.6, 103, 101.4, 99.8, 98.2, -0.6, 0, 0.5},
    {98.4, 100.4, 102.4, 104.2, 106.2, 108.1, 110, 109.5, 107.8, 106.2, 104.7, 103, 101.4, 99.8, 98.2, -0.6, 0, 0.4},
    {97.8, 99.9, 101.8, 103.6, 105.6, 107.4, 109.3, 109.6, 107.9, 106.3, 104.8, 103.1, 101.5, 99.9, 98.3, -0.5, 0, 0.3},
    {97.2, 99.2, 101.1, 103, 104.9, 106.7, 108.5, 109.4, 107.9, 106.3, 104.8, 103.1, 101.5, 99.9, 98.3, -0.4, 0, 0.3},
};

// Climb N1 limit (%) by altitude, 40000 ft down to 0: total air temperature -50
// to 50 C in steps of 10, then the engine anti-ice, wing anti-ice and per-pack-off
// corrections.
static const double kClimbN1[9][14] = {
    {100.1, 102.2, 104.4, 106.4, 104.3, 102.4, 100.9, 99.4, 97.7, 95.8, 93.8, -1.9, -0.5, 0},
    {100.1, 102.2, 104.4, 106.5, 106.3, 104.3, 102.6, 100.5, 98.8, 97, 95, -1.4, -0.8, 0},
    {99.1, 101.2, 103.2, 105.1, 107.1, 106.5, 104.7, 103.4, 101.9, 100.1, 98.2, -1.1, -0.6, 0},
    {97.5, 99.5, 101.5, 103.4, 105.3, 106.9, 104.6, 102.8, 101.2, 99.3, 97.3, -0.9, -0.5, 0},
    {95.8, 97.8, 99.7, 101.5, 103.2, 105, 105.6, 104.1, 102.5, 101, 98.9, -0.8, -0.5, 0},
    {93.3, 95.2, 97.1, 99, 100.8, 102.6, 104.4, 103.8, 102.4, 101.2, 99.6, -0.6, -0.5, 0},
    {91.9, 93.9, 95.7, 97.6, 99.4, 101.1, 102.9, 103.3, 101.6, 100.4, 97, -0.6, -0.4, 0},
    {88.6, 90.5, 92.4, 94.3, 96.1, 97.8, 99.6, 101.3, 101.1, 99.8, 98.7, -0.6, -0.3, 0},
    {85.5, 87.3, 89.1, 90.8, 92.5, 94.2, 95.8, 97.5, 99.1, 98.8, 97.6, -0.6, -0.3, 0},
};

// N1 (%) by altitude, 43000 ft down to 5000 in steps of 2000: total air
// temperature -40 to 30 C in steps of 10, then the engine anti-ice, wing anti-ice
// and both-packs-off corrections, and a column no lookup reads.
static const double kN1Table2000[20][12] = {
    {102.2, 104, 105.9, 104.4, 102.4, 100.8, 99.4, 99.4, -2.2, -2.2, 0, 0},
    {102.2, 104, 105.9, 104.4, 102.4, 100.8, 99.4, 99.4, -2, -2, 0, 0},
    {102.2, 104, 105.9, 104.4, 102.4, 100.8, 99.4, 99.4, -1.8, -1.8, 0, 0},
    {102.2, 104.4, 106.3, 104.8, 102.9, 101.2, 99.5, 99.5, -1.6, -1.7, 0, 0},
    {102.2, 104.4, 106.5, 106.3, 104.2, 102.6, 100.5, 100.5, -1.4, -1.5, 0, 0},
    {102.2, 104.4, 106.2, 107.2, 104.9, 103.5, 101.8, 101.7, -1.2, -1.3, 0, 0},
    {101.1, 103.8, 105.5, 106.9, 106, 104.2, 102.8, 101.7, -1.1, -1.2, 0, 0},
    {99.6, 103, 105.1, 106.7, 106.7, 104.5, 103.1, 101.7, -1, -1.1, 0, 0},
    {98.7, 102.7, 104.7, 106.5, 106.3, 105.1, 103.2, 101.7, -1, -1, 0, 0},
    {98.1, 102.1, 104.3, 106.3, 106.1, 105.4, 103.1, 101.4, -0.9, -1, 0, 0},
    {98.4, 101.9, 104.1, 106.1, 106, 106.6, 104.6, 102.7, -0.8, -1, 0, 0},
    {99.7, 101.7, 103.9, 105.8, 107.5, 108.9, 107.2, 105, -0.8, -1, 0, 0},
    {99.8, 101.8, 103.7, 105.6, 107.5, 109.3, 108.1, 106.1, -0.7, -1, 0, 0},
    {99, 101, 102.9, 104.8, 106.7, 108.5, 108.2, 106.2, -0.6, -1, 0, 0},
    {98.5, 100.5, 102.4, 104.3, 106.1, 107.9, 108.3, 106.2, -0.6, -1, 0, 0},
    {97.6, 99.6, 101.5, 103.3, 105.1, 106.9, 108.5, 106.3, -0.6, -0.9, 0, 0},
    {96.5, 98.4, 100.3, 102.2, 104, 105.7, 105.7, 106.4, -0.6, -0.8, 0, 0},
    {95.5, 97.4, 99.2, 101.1, 102.8, 104.6, 104.6, 106.4, -0.6, -0.7, 0, 0},
    {94.5, 96.4, 98.3, 100.1, 101.9, 103.6, 103.6, 106.5, -0.6, -0.6, 0, 0},
    {93.5, 95.3, 97.2, 99, 100.8, 102.5, 102.5, 106, -0.6, -0.6, 0, 0},
};

// The layout of one N1 table: its top altitude and step, last row, first
// temperature, last temperature column, and where its corrections lie.
struct N1TableShape {
    // Row 0 is the top altitude and rows count downwards, so a row position is (top - altitude) /
    // step.
    double topAltFt, altStepFt;
    // An index, not a count: 8 for a table of nine rows. The temperature columns start at 0, so
    // lastTempColumn is an index as well.
    int lastRow;
    double firstTempC;
    int lastTempColumn;
    int engineAntiIceColumn, wingAntiIceColumn, packsColumn;
    double packShare;   // share of the packs column each pack that is off adds
};

// Two neighbouring rows or columns and the weight of the second one. On a clamped end both indices
// are equal and the weight is 0.
struct Bracket {
    int first, second;
    double fraction;
};

// Position 2.3 with last 8 gives rows 2 and 3 with weight 0.3. Positions outside the table hold
// its edge value, so nothing is extrapolated.
static Bracket BracketOf(double position, int last) {
    // Written as a negation so that a NaN position also lands on the first entry instead of
    // reaching the integer cast.
    if (!(position >= 0.0)) return Bracket{0, 0, 0.0};
    if (position >= last) return Bracket{last, last, 0.0};
    int i = static_cast<int>(position);
    return Bracket{i, i + 1, position - i};
}

static double N1Lookup(const double* table, int columns, const N1TableShape& shape, double altFt, double tempC,
                       int32_t wingAntiIce, int32_t engineAntiIce, int32_t packRight, int32_t packLeft) {
    // Takeoff at 3500 ft and 25 C: the row position is 5.5 (between 4000 and 3000 ft) and the
    // column position 6.5 (between 20 and 30 C). The rows give 110.1 and 109.75, and halfway
    // between them is 109.925 before corrections.
    Bracket rows = BracketOf((shape.topAltFt - altFt) / shape.altStepFt, shape.lastRow);
    Bracket temps = BracketOf((tempC - shape.firstTempC) / 10.0, shape.lastTempColumn);
    // The table is walked as flat memory, so columns must be the full row width, corrections
    // included, or every row after the first is misread.
    const double* r0 = table + rows.first * columns;
    const double* r1 = table + rows.second * columns;
    double base = 0.0;
    if (!(r0[temps.second] < 1.0)) {
        double v0 = r0[temps.first] + (r0[temps.second] - r0[temps.first]) * temps.fraction;
        double v1 = r1[temps.first] + (r1[temps.second] - r1[temps.first]) * temps.fraction;
        base = v0 + (v1 - v0) * rows.fraction;
    }
    // Corrections are not interpolated: they come whole from the row at or above the altitude. At
    // 3500 ft that is the 4000 ft row, where each pack off adds 0.5 * 0.5 = 0.25 and engine
    // anti-ice takes off 0.6.
    if (packRight == 0) base += r0[shape.packsColumn] * shape.packShare;
    if (packLeft == 0) base += r0[shape.packsColumn] * shape.packShare;
    if (wingAntiIce != 0) base += r0[shape.wingAntiIceColumn];
    if (engineAntiIce != 0) base += r0[shape.engineAntiIceColumn];
    return base;
}

// These figures must follow the column layout of the tables above. The closing share is 0.5 where
// the packs column holds the correction for both packs off, and 1.0 for the climb table, whose
// column is already per pack.
static const N1TableShape kTakeoffShape = {9000.0, 1000.0, 8, -40.0, 14, 15, 16, 17, 0.5};
static const N1TableShape kTable2000Shape = {43000.0, 2000.0, 19, -40.0, 7, 8, 9, 10, 0.5};
static const N1TableShape kClimbShape = {40000.0, 5000.0, 8, -50.0, 10, 11, 12, 13, 1.0};

double TakeoffPerformance(double pressureAltFt, double oatC, int32_t wingAntiIce, int32_t engineAntiIce,
                          int32_t packRight, int32_t packLeft) {
    return N1Lookup(&kTakeoffN1[0][0], 18, kTakeoffShape, pressureAltFt, oatC, wingAntiIce, engineAntiIce, packRight,
                    packLeft);
}

// The 2000 ft table is read one percent high: the cruise search starts above
// the thrust it needs.
static constexpr double kTable2000Margin = 1.0;

double AltitudeTable2000(double altFt, double tatC, int32_t wingAntiIce, int32_t engineAntiIce, int32_t packRight,
                         int32_t packLeft) {
    return N1Lookup(&kN1Table2000[0][0], 12, kTable2000Shape, altFt, tatC, wingAntiIce, engineAntiIce, packRight,
                    packLeft) +
           kTable2000Margin;
}

// Climb derates: CLB 1 takes 3.6 % off the climb N1, CLB 2 twice that; with the
// washout option the reduction fades out between 10000 ft and the washout altitude.
static constexpr double kDerateReduction = 0.036;
static constexpr double kWashoutStartFt = 10000.0;
static constexpr double kWashoutFt = 12000.0;
static constexpr double kWashoutHighFt = 30000.0;

static double ClimbDerateReduction(double altFt, const CockpitStateRecord* cockpit) {
    // Any setting other than the two derates, or no cockpit record, means full climb N1.
    if (cockpit == nullptr || (cockpit->climbDerate != CLIMB_DERATE_1 && cockpit->climbDerate != CLIMB_DERATE_2)) return 0.0;
    double reduction = kDerateReduction;
    if ((cockpit->optionBits & OPTION_DERATE_WASHOUT) != 0) {
        // The 30000 ft option matters only while the washout option itself is set.
        double washout = (cockpit->optionBits & OPTION_WASHOUT_AT_30000) != 0 ? kWashoutHighFt : kWashoutFt;
        if (altFt >= washout) {
            reduction = 0.0;
        } else if (altFt > kWashoutStartFt) {
            // Linear from the full reduction at 10000 ft to none at the washout altitude: at 11000
            // ft with a 12000 ft washout it is 0.036 * 1000 / 2000 = 0.018.
            reduction = kDerateReduction * (washout - altFt) / (washout - kWashoutStartFt);
        }
    }
    // Doubling comes after the fade, so both derates vanish at the same altitude.
    return cockpit->climbDerate == CLIMB_DERATE_2 ? 2.0 * reduction : reduction;
}

double AltitudeTable5000(double altFt, double tatC, int32_t wingAntiIce, int32_t engineAntiIce, int32_t packRight,
                         int32_t packLeft, const CockpitStateRecord* cockpit) {
    double n1 = N1Lookup(&kClimbN1[0][0], 14, kClimbShape, altFt, tatC, wingAntiIce, engineAntiIce, packRight,
                         packLeft);
    // The derate scales the N1 with its anti-ice and pack corrections already in: 100 % under CLB
    // 1 becomes 96.4 %, under CLB 2 92.8 %.
    return n1 * (1.0 - ClimbDerateReduction(altFt, cockpit));
}

// Bisection bounds of the assumed-temperature N1 and its end: two successive
// middles this close.
static constexpr double kBisectLowN1 = 60.0;
static constexpr double kBisectHighN1 = 115.0;
// This is the middle of the two bounds, (60 + 115) / 2, and has to move with them.
static constexpr double kBisectStartN1 = 87.5;
static constexpr double kBisectToleranceN1 = 0.001;
// Just a ceiling on the loop: the first move is 13.75 and each later one is half the last, so the
// tolerance is met on the fifteenth pass.
static constexpr int kBisectStepLimit = 64;

double TakeoffSpeeds(double pressureAltFt, double oatC, double assumedTempC, int32_t wingAntiIce,
                     int32_t engineAntiIce, int32_t packRight, int32_t packLeft, const AircraftDataRecord* data) {
    if (data == nullptr) return TakeoffPerformance(pressureAltFt, oatC, wingAntiIce, engineAntiIce, packRight, packLeft);
    double assumedN1 = TakeoffPerformance(pressureAltFt, assumedTempC, wingAntiIce, engineAntiIce, packRight, packLeft);
    // The thrust to match is static, hence Mach 0 here and in the loop. Only the temperature
    // differs between the two lookups.
    double target = TemperatureRatioLookupA(assumedN1, 0.0, assumedTempC, data) * data->staticThrustLbf;
    double low = kBisectLowN1, high = kBisectHighN1, x = kBisectStartN1;
    double next = x;
    for (int step = 0; step < kBisectStepLimit; ++step) {
        double thrust = TemperatureRatioLookupA(x, 0.0, oatC, data) * data->staticThrustLbf;
        // Relies on thrust rising with N1: enough thrust at x means the answer is no higher, so
        // the upper bound comes down. A target that the bounds cannot reach ends beside the nearer
        // bound.
        if (target <= thrust) {
            high = x;
        } else {
            low = x;
        }
        next = (low + high) / 2.0;
        if (std::fabs(next - x) <= kBisectToleranceN1) break;
        x = next;
    }
    return next;
}

static constexpr double kMachStep = 0.2;
static constexpr double kDragUnits = 2048.0;

double MachTableLookup(double mach, const AircraftDataRecord* data) {
    if (data == nullptr) return 0.0;
    double x = 0.0;
    // Entry i belongs to Mach 0.2 * i, and the scan stops at the first one not below the Mach
    // given.
    for (int i = 1; i < kZeroLiftDragEntries; ++i) {
        x += kMachStep;
        if (mach <= x) {
            double lo = data->zeroLiftDrag[i - 1], hi = data->zeroLiftDrag[i];
            // Interpolates back from the upper entry: at Mach 0.5 x is 0.6, so half the difference
            // between entries 2 and 3 is taken off entry 3. The table holds drag in steps of 1 /
            // 2048 above the base.
            return (hi - (x - mach) * (hi - lo) / kMachStep) / kDragUnits + data->zeroLiftDragBase;
        }
    }
    return data->zeroLiftDragBase;
}

// A grid table lookup by corrected N1 (rows) and Mach (columns). The row and
// column counts come from the aircraft's file: they are held to the record's
// room, and a table without a data row or a Mach column answers 0. The pick is
// filled in place (a search keeps it, with its row keys' running maximum).
static void PickGridColumn(const AircraftGridTable& table, double mach, double tatC, GridColumnPick* pick) {
    // Cleared before any check, so each early return below leaves a pick for which the lookups
    // answer 0.
    pick->usable = 0;
    pick->rows = 0;
    pick->column = 0;
    pick->previousColumn = 0;
    pick->rootTemperatureRatio = 0.0;
    pick->columnFraction = 0.0;
    pick->row = 0;
    double temperatureRatio = (tatC + 273.15) / 288.15;
    // The negated test also stops a NaN temperature, and the square root below never sees a
    // negative ratio.
    if (!(temperatureRatio > 0.0)) return;
    int rows = table.rows > kAircraftGridRows ? kAircraftGridRows : table.rows;
    int columns = table.columns > kAircraftGridColumns ? kAircraftGridColumns : table.columns;
    // Row 0 holds the Mach keys and column 0 the N1 keys, so the smallest grid with any data is
    // two by two.
    if (rows < 2 || columns < 2) return;
    const double(*cell)[kAircraftGridColumns] = table.cells;

    int c = columns - 1;
    // Starts at 2 so that a lower neighbour exists. With keys 0.0, 0.4 and 0.8 in columns 1 to 3,
    // Mach 0.5 picks column 3 over column 2 with a fraction of 0.25. A Mach outside the keys
    // extrapolates from the nearest pair, unlike N1, which is held at the end rows.
    for (int k = 2; k < columns; ++k) {
        if (cell[0][k] >= mach) {
            c = k;
            break;
        }
    }
    int cPrev = c > 1 ? c - 1 : c;   // one Mach column alone: no interpolation
    double keySpan = cell[0][c] - cell[0][cPrev];
    pick->usable = 1;
    pick->rows = rows;
    pick->column = c;
    pick->previousColumn = cPrev;
    pick->rootTemperatureRatio = std::sqrt(temperatureRatio);
    // Two equal Mach keys would divide by zero; the fraction 0 then takes the previous column.
    pick->columnFraction = keySpan != 0.0 ? (mach - cell[0][cPrev]) / keySpan : 0.0;
}

static double GridLookupAt(const AircraftGridTable& table, const GridColumnPick& pick, double n1) {
    if (pick.usable == 0) return 0.0;
    // Colder air raises the corrected N1: 90 % at -15 C is divided by the root of 258.15 / 288.15
    // and reads the grid at about 95.1.
    double n1c = n1 / pick.rootTemperatureRatio;
    const int rows = pick.rows;
    const double(*cell)[kAircraftGridColumns] = table.cells;
    // Negated so that a NaN N1 is answered from the first data row too.
    if (!(n1c > cell[1][0])) return GridValueOnRow(table, pick, 1);
    if (n1c >= cell[rows - 1][0]) return GridValueOnRow(table, pick, rows - 1);
    // The end rows are dealt with above, so the scan runs between them and may stop at the last
    // row without testing its key.
    int r = 2;
    while (r < rows - 1 && !(n1c <= cell[r][0])) ++r;
    return GridValueBetweenRows(table, pick, r, n1c);
}

static double GridLookup(const AircraftGridTable& table, double n1, double mach, double tatC) {
    // Its keyCeiling stays unset, which is harmless because GridLookupAt scans the row keys
    // themselves.
    GridColumnPick pick;
    PickGridColumn(table, mach, tatC, &pick);
    return GridLookupAt(table, pick, n1);
}

double TemperatureRatioLookupA(double n1, double mach, double tatC, const AircraftDataRecord* data) {
    return data != nullptr ? GridLookup(data->thrustByN1, n1, mach, tatC) : 0.0;
}

double TemperatureRatioLookupB(double n1, double mach, double tatC, const AircraftDataRecord* data) {
    return data != nullptr ? GridLookup(data->airflowByN1, n1, mach, tatC) : 0.0;
}

static void PickGridColumnForSearch(const AircraftGridTable& table, double mach, double tatC, GridColumnPick* pick) {
    PickGridColumn(table, mach, tatC, pick);
    // An unusable pick needs no ceilings, as the lookups test usable before reading them.
    if (pick->usable == 0) return;
    const int rows = pick->rows;
    double ceiling = -std::numeric_limits<double>::infinity();
    // Keys 20, 40, 35 in rows 2 to 4 give ceilings 20, 40, 40. A corrected N1 of 38 then stops at
    // row 3 from either direction, as a scan from the top would.
    for (int r = 2; r < rows - 1; ++r) {
        // A key that is not a number matches no N1 and raises nothing.
        if (table.cells[r][0] > ceiling) ceiling = table.cells[r][0];
        pick->keyCeiling[r] = ceiling;
    }
    // The infinite last ceiling is what ends the upward scan in GridLookupFromLastRow.
    pick->keyCeiling[rows - 1] = std::numeric_limits<double>::infinity();
    pick->row = rows - 1;
}

// The pick belongs to the thrust table and to this Mach and temperature: pass it on only to
// TemperatureRatioLookupAtA, and pick again when either changes.
void PickGridColumnA(double mach, double tatC, const AircraftDataRecord* data, GridColumnPick* pick) {
    if (data != nullptr) {
        PickGridColumnForSearch(data->thrustByN1, mach, tatC, pick);
    } else {
        *pick = GridColumnPick{};
    }
}

// The airflow table needs a pick of its own, since its size and keys are read separately from the
// thrust table's.
void PickGridColumnB(double mach, double tatC, const AircraftDataRecord* data, GridColumnPick* pick) {
    if (data != nullptr) {
        PickGridColumnForSearch(data->airflowByN1, mach, tatC, pick);
    } else {
        *pick = GridColumnPick{};
    }
}
