// The engine N1 tables and the airframe-data lookups of the performance model.
//
// Three N1 tables are compiled in, each looked up bilinearly by pressure altitude
// and temperature with additive corrections for anti-ice and packs: the takeoff
// N1, an N1 table in 2000 ft steps (the start of the cruise thrust search) and the
// climb N1 limit with the two climb derates. The thrust module compiles the same
// tables and lookups. The airframe lookups read the AircraftDataRecord that the
// thrust module publishes: zero-lift drag by Mach and the two engine tables.
//
// Flags: wingAntiIce adds the wing anti-ice correction, engineAntiIce the engine
// one; each pack flag that is 0 (pack off) adds its share of the packs-off
// correction.
#pragma once

#include <cstdint>

#include "gaugekit/records/aircraft_data_record.h"
#include "gaugekit/records/cockpit_state_record.h"

// The N1 the performance model takes for idle thrust.
inline constexpr double kIdleN1 = 32.0;

double TakeoffPerformance(double pressureAltFt, double oatC, int32_t wingAntiIce, int32_t engineAntiIce,
                          int32_t packRight, int32_t packLeft);
double AltitudeTable2000(double altFt, double tatC, int32_t wingAntiIce, int32_t engineAntiIce, int32_t packRight,
                         int32_t packLeft);
// The climb N1 limit, reduced by the record's climb derate (none without one).
double AltitudeTable5000(double altFt, double tatC, int32_t wingAntiIce, int32_t engineAntiIce, int32_t packRight,
                         int32_t packLeft, const CockpitStateRecord* cockpit);
// The N1 that gives at the outside temperature the static thrust that the full
// takeoff N1 gives at the assumed temperature. Without the engine data: the full
// takeoff N1 at the outside temperature (no reduction can be found).
double TakeoffSpeeds(double pressureAltFt, double oatC, double assumedTempC, int32_t wingAntiIce,
                     int32_t engineAntiIce, int32_t packRight, int32_t packLeft, const AircraftDataRecord* data);
// Zero-lift drag coefficient; 0 without the data.
double MachTableLookup(double mach, const AircraftDataRecord* data);
// Engine table A (thrust per engine before the thrust scale) and B (airflow
// before the airflow scale) at a corrected N1; 0 without the data or with a
// table too small to look up.
double TemperatureRatioLookupA(double n1, double mach, double tatC, const AircraftDataRecord* data);
double TemperatureRatioLookupB(double n1, double mach, double tatC, const AircraftDataRecord* data);

// The part of a table lookup that depends on the Mach number and the temperature
// alone, kept for a search over N1 at one point: the lookups at each N1 then give
// what the plain lookups give, bit for bit. The row of an N1 is found from the
// row of the N1 looked up before, through the running maximum of the row keys:
// the first row whose running maximum reaches the corrected N1 is the first row
// whose key does, the row the plain lookup's scan from the top finds, whatever
// the order of the keys.
struct GridColumnPick {
    int32_t usable;            // 0: the lookup answers 0
    int32_t rows;
    int32_t column;
    int32_t previousColumn;
    double rootTemperatureRatio;
    double columnFraction;
    int32_t row;                            // of the last lookup between the end rows
    double keyCeiling[kAircraftGridRows];   // from row 2 on; the last row's is infinite
};
// The columns of the thrust (A) and airflow (B) tables at a Mach and TAT, filled in place.
void PickGridColumnA(double mach, double tatC, const AircraftDataRecord* data, GridColumnPick* pick);
void PickGridColumnB(double mach, double tatC, const AircraftDataRecord* data, GridColumnPick* pick);

// A table's value at a corrected N1 between rows r - 1 and r, and on an end row,
// in the columns picked.
inline double GridValueBetweenRows(const AircraftGridTable& table, const GridColumnPick& pick, int r, double n1c) {
    const double(*cell)[kAircraftGridColumns] = table.cells;
    const int c = pick.column, cPrev = pick.previousColumn;
    double rowSpan = cell[r][0] - cell[r - 1][0];
    double rowFraction = rowSpan != 0.0 ? (n1c - cell[r - 1][0]) / rowSpan : 0.0;
    double valuePrev = cell[r - 1][cPrev] + (cell[r][cPrev] - cell[r - 1][cPrev]) * rowFraction;
    double value = cell[r - 1][c] + (cell[r][c] - cell[r - 1][c]) * rowFraction;
    return valuePrev + (value - valuePrev) * pick.columnFraction;
}

inline double GridValueOnRow(const AircraftGridTable& table, const GridColumnPick& pick, int r) {
    double valuePrev = table.cells[r][pick.previousColumn], value = table.cells[r][pick.column];
    return valuePrev + (value - valuePrev) * pick.columnFraction;
}

// A table's lookup at a corrected N1 (the N1 over the pick's root temperature
// ratio): the plain lookup's result, its row found from the last one. Inline: a
// search looks up both tables at each N1 it tries.
inline double GridLookupFromLastRow(const AircraftGridTable& table, GridColumnPick& pick, double n1c) {
    if (pick.usable == 0) return 0.0;
    const int rows = pick.rows;
    if (!(n1c > table.cells[1][0])) return GridValueOnRow(table, pick, 1);
    if (n1c >= table.cells[rows - 1][0]) return GridValueOnRow(table, pick, rows - 1);
    int r = pick.row;
    if (n1c <= pick.keyCeiling[r]) {
        while (r > 2 && n1c <= pick.keyCeiling[r - 1]) --r;
    } else {
        while (!(n1c <= pick.keyCeiling[r])) ++r;
    }
    pick.row = r;
    return GridValueBetweenRows(table, pick, r, n1c);
}

inline double TemperatureRatioLookupAtA(GridColumnPick& pick, double n1c, const AircraftDataRecord* data) {
    return data != nullptr ? GridLookupFromLastRow(data->thrustByN1, pick, n1c) : 0.0;
}

inline double TemperatureRatioLookupAtB(GridColumnPick& pick, double n1c, const AircraftDataRecord* data) {
    return data != nullptr ? GridLookupFromLastRow(data->airflowByN1, pick, n1c) : 0.0;
}
