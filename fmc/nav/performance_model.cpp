#include "fmc/nav/performance_model.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "fmc/nav/atmosphere.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/engine_tables.h"
#include "fmc/nav/speed_schedules.h"

static constexpr double kPressureAltitudeExponent = 0.190263;
// The energy factor switches at 37000 ft, not at the tropopause.
static constexpr double kEnergyFactorSwitchFt = 37000.0;

static const AircraftDataRecord* AircraftDataOf(const CockpitStateRecord* cockpit) {
    return cockpit != nullptr ? cockpit->aircraftDataRecord : nullptr;
}

// Share of the excess thrust that goes into climbing. At no speed there is no
// acceleration to share it with. ramPower: (1 + M^2/5)^3.5, which the totals
// take too.
static double EnergyFactor(double mach, bool constantCas, double altFt, double ramPower) {
    double m2 = mach * mach;
    if (!constantCas) return altFt <= kEnergyFactorSwitchFt ? 1.0 + 0.7 * m2 * -kPressureAltitudeExponent : 1.0;
    if (m2 <= 0.0) return 1.0;
    double a = ramPower, b = KeptPower<kIsentropicExponentLessOne>(1.0 + m2 / 5.0);
    double kinetic = (a - 1.0) / (0.7 * m2 * b);
    return altFt <= kEnergyFactorSwitchFt ? 1.0 + 0.7 * m2 * (kinetic - kPressureAltitudeExponent)
                                          : 1.0 + 0.7 * m2 * kinetic;
}

// The lift factor of the record's lift-by-Mach table. Between Mach 0 and the first
// key the first entry's factor holds.
static double LiftFactor(double mach, const AircraftDataRecord* data) {
    const AircraftPointTable& table = data->liftMachFactor;
    int n = table.count > kAircraftPointTableSize ? kAircraftPointTableSize : table.count;
    if (mach <= 0.0 || n <= 0) return 1.0;
    if (mach > table.points[n - 1][0]) return table.points[n - 1][1];
    if (mach <= table.points[0][0]) return table.points[0][1];
    for (int i = 0; i + 1 < n; ++i) {
        double x0 = table.points[i][0], x1 = table.points[i + 1][0];
        if (x0 < mach && mach <= x1) {
            return table.points[i][1] + (table.points[i + 1][1] - table.points[i][1]) * (mach - x0) / (x1 - x0);
        }
    }
    return table.points[n - 1][1];
}

double ThrustAtN1(const PerformancePoint& point, double n1, const AircraftDataRecord* data) {
    if (data == nullptr) return 0.0;
    double gross = TemperatureRatioLookupA(n1, point.mach, point.totalTempC, data) * data->staticThrustLbf *
                   point.totalDeltaRatio;
    double ram = point.speedFtPerSec / kGravityFtPerSec2 * data->inletAreaSqFt *
                 TemperatureRatioLookupB(n1, point.mach, point.totalTempC, data) * point.totalDeltaRatio /
                 std::sqrt(point.totalThetaRatio);
    return data->engineCount * (gross - ram);
}

// ThrustAtN1 for a search over N1 at one point: what depends on the point alone
// is taken once, and each N1 costs the two tables' row lookups; the result is
// ThrustAtN1's, bit for bit (the same operations in the same order).
struct ThrustSearch {
    GridColumnPick a;
    GridColumnPick b;
    double ramFactor;          // speed / g x inlet area
    double rootThetaRatio;
};

static void PrepareThrustSearch(const PerformancePoint& point, const AircraftDataRecord* data, ThrustSearch* s) {
    PickGridColumnA(point.mach, point.totalTempC, data, &s->a);
    PickGridColumnB(point.mach, point.totalTempC, data, &s->b);
    s->ramFactor = point.speedFtPerSec / kGravityFtPerSec2 * data->inletAreaSqFt;
    s->rootThetaRatio = std::sqrt(point.totalThetaRatio);
}

// Both tables are read at the same temperature: the same corrected N1.
static double CorrectedN1A(const ThrustSearch& s, double n1) {
    return s.a.usable != 0 ? n1 / s.a.rootTemperatureRatio : 0.0;
}

static double CorrectedN1B(const ThrustSearch& s, double n1, double n1cA) {
    return s.b.rootTemperatureRatio == s.a.rootTemperatureRatio ? n1cA
           : s.b.usable != 0                                    ? n1 / s.b.rootTemperatureRatio
                                                                : 0.0;
}

static double ThrustAtSearchN1(ThrustSearch& s, const PerformancePoint& point, double n1,
                               const AircraftDataRecord* data) {
    const double n1cA = CorrectedN1A(s, n1);
    const double n1cB = CorrectedN1B(s, n1, n1cA);
    double gross = TemperatureRatioLookupAtA(s.a, n1cA, data) * data->staticThrustLbf * point.totalDeltaRatio;
    double ram = s.ramFactor * TemperatureRatioLookupAtB(s.b, n1cB, data) * point.totalDeltaRatio / s.rootThetaRatio;
    return data->engineCount * (gross - ram);
}

// Lift, drag and climb at the point's speed, for a given thrust.
static void SolveForces(PerformancePoint& point, double weightLb, const AircraftDataRecord* data, double extraDrag) {
    point.liftFactor = LiftFactor(point.mach, data);
    if (!(point.liftFactor > 0.0)) point.liftFactor = 1.0;
    double dynamicForce = point.density / 2.0 * point.speedFtPerSec * point.speedFtPerSec * data->wingAreaSqFt;
    point.liftCoefficient = dynamicForce > 0.0 ? weightLb / dynamicForce / point.liftFactor : 0.0;
    double inducedDenominator = kPi12 * data->oswaldEfficiency * data->aspectRatio;
    double induced = inducedDenominator > 0.0 ? point.liftCoefficient * point.liftCoefficient / inducedDenominator : 0.0;
    point.dragCoefficient = MachTableLookup(point.mach, data) + induced + extraDrag;
    point.dragLbf = dynamicForce * point.dragCoefficient;
}

static void SolveClimb(PerformancePoint& point, double weightLb) {
    double share = point.energyFactor * weightLb;
    point.verticalSpeedFpm = share > 0.0 ? (point.thrustLbf - point.dragLbf) / share * point.speedFtPerSec * 60.0 : 0.0;
}

// The air of the last altitude asked for: a cruise asks for one altitude leg
// after leg.
struct KeptAir {
    uint64_t altitudeBits;
    int32_t known;
    double theta, delta, density;
};
static KeptAir keptAir = {};

static void FillAtmosphere(PerformancePoint& point, double altFt) {
    uint64_t bits = 0;
    std::memcpy(&bits, &altFt, sizeof(bits));
    if (keptAir.known == 0 || keptAir.altitudeBits != bits) {
        keptAir.theta = StandardTemperatureK(altFt) / kSeaLevelTempK;
        keptAir.delta = 1.0 / InversePressureRatio(altFt);
        keptAir.density = AirDensity(altFt);
        keptAir.altitudeBits = bits;
        keptAir.known = 1;
    }
    point.theta = keptAir.theta;
    point.delta = keptAir.delta;
    point.density = keptAir.density;
}

// 1 + M^2/5 of the point's Mach.
static double RamRatio(const PerformancePoint& point) { return 1.0 + point.mach * point.mach / 5.0; }

static void FillTotals(PerformancePoint& point, double ramPower) {
    point.totalThetaRatio = point.theta * RamRatio(point);
    point.totalDeltaRatio = point.delta * ramPower;
    point.totalTempC = point.totalThetaRatio * kSeaLevelTempK - kCelsiusToKelvin;
}

PerformancePoint EvaluatePerformancePoint(double altFt, double speed, double weightLb, double n1,
                                          const AircraftDataRecord* data, const CockpitStateRecord* cockpit,
                                          double extraDrag) {
    PerformancePoint point = {};
    FillAtmosphere(point, altFt);
    bool constantCas = speed >= 1.0;
    if (constantCas) {
        point.casKt = speed;
        const double impact = ImpactTerm(speed, point.delta);
        point.mach = MachFromImpactTerm(impact);
        point.tasKt = TasFromImpactTerm(impact, point.theta);
    } else {
        point.mach = speed;
        point.casKt = CasFromMach(speed, point.delta);
        point.tasKt = TasFromCasAtRatios(point.casKt, point.delta, point.theta);
    }
    point.speedFtPerSec = point.tasKt * kKnotsToFtPerSec;
    const double ramPower = KeptPower<kIsentropicExponent>(RamRatio(point));
    point.energyFactor = EnergyFactor(point.mach, constantCas, altFt, ramPower);
    FillTotals(point, ramPower);
    if (data == nullptr) return point;
    SolveForces(point, weightLb, data, extraDrag);
    double usedN1 = n1 >= 0.0 ? n1 : AltitudeTable5000(altFt, point.totalTempC, 0, 0, 0, 0, cockpit);
    point.thrustLbf = ThrustAtN1(point, usedN1, data);
    SolveClimb(point, weightLb);
    return point;
}

// The cruise thrust search never leaves these N1 bounds.
static constexpr double kCruiseSearchLowN1 = 50.0;
static constexpr double kCruiseSearchHighN1 = 115.0;

// The cruise thrust search walks N1 down by 1 from the table's N1 while the thrust
// holds the drag, then up by 0.1 while it does not beat it, and takes the thrust
// where the walk stops. Most searches ask for the thrust at a few of those N1s
// only, with the same result:
//
// In real numbers, the thrust that the lookups compute is, between two row keys,
// a linear function of the (rounded) corrected N1, and every thrust computed lies
// within `bound` of it. Where that function rises from each row key to the next
// (the tables' thrust and airflow rows as the search's Mach columns and ram terms
// weigh them), the walk's test passes at every N1 beyond one that passes it by
// more than twice the bound (three bounds, the difference being rounded; the
// joins between rows move the function by far less than a bound). So the walk's
// stop is found where the rows' function crosses the drag, and two thrusts
// around it prove it: the last N1 before it passes clearly (or is the start), the
// stop fails (or lies at the walk's N1 limit). Otherwise, or without such rows,
// the walk is taken N1 by N1 (PerformanceStepByWalk).
struct ThrustRows {
    const AircraftGridTable* a;
    const AircraftGridTable* b;          // null: the airflow table answers 0
    const GridColumnPick* pickA;
    const GridColumnPick* pickB;
    int32_t rows;                        // the data rows 1 .. rows - 1, keys rising
    double engines, gross, ram, spread;
    double thrust[kAircraftGridRows];    // the rows' thrust at each key
    uint32_t known;                      // bit r: thrust[r] is taken
    int32_t hint;                        // the row RowAbove found last
};

// The table's value at a row in the pick's columns.
static double RowValue(const AircraftGridTable& t, const GridColumnPick& p, int r) {
    return t.cells[r][p.previousColumn] + (t.cells[r][p.column] - t.cells[r][p.previousColumn]) * p.columnFraction;
}

// Its change from the row before, as the lookup takes it; *size: the magnitude
// of the terms the change is made of.
static inline double RowChange(const AircraftGridTable& t, const GridColumnPick& p, int r, double* size) {
    const double before = t.cells[r][p.previousColumn] - t.cells[r - 1][p.previousColumn];
    const double after = t.cells[r][p.column] - t.cells[r - 1][p.column];
    *size = std::fabs(before) + std::fabs(after - before) * std::fabs(p.columnFraction);
    return before + (after - before) * p.columnFraction;
}

// Whether the search's tables have the rows the shortcut needs: one corrected N1
// for both, the same row keys, rising; a positive gross thrust and engine count.
static bool PrepareThrustRows(const ThrustSearch& s, const PerformancePoint& point, const AircraftDataRecord* data,
                              ThrustRows* m) {
    if (s.a.usable == 0 || data->engineCount <= 0 || s.a.rows < 2) return false;
    const AircraftGridTable& ta = data->thrustByN1;
    const bool withAirflow = s.b.usable != 0;
    if (withAirflow && (s.b.rootTemperatureRatio != s.a.rootTemperatureRatio || s.b.rows != s.a.rows)) return false;
    const int rows = s.a.rows;
    for (int r = 1; r < rows; ++r) {
        if (r > 1 && !(ta.cells[r][0] > ta.cells[r - 1][0])) return false;
        if (withAirflow && !(data->airflowByN1.cells[r][0] == ta.cells[r][0])) return false;
    }
    static_assert(kAircraftGridRows <= 32);
    m->known = 0;
    m->hint = s.a.row > 0 && s.a.row < rows ? s.a.row : 1;
    m->a = &ta;
    m->b = withAirflow ? &data->airflowByN1 : nullptr;
    m->pickA = &s.a;
    m->pickB = &s.b;
    m->rows = rows;
    m->engines = data->engineCount;
    m->gross = data->staticThrustLbf * point.totalDeltaRatio;
    m->ram = s.ramFactor * point.totalDeltaRatio / s.rootThetaRatio;
    const double fa = std::fabs(s.a.columnFraction), fb = withAirflow ? std::fabs(s.b.columnFraction) : 0.0;
    m->spread = 1.0 + (fa > fb ? fa : fb);
    return m->gross > 0.0 && m->ram >= 0.0;
}

static double RowThrust(ThrustRows& m, int r) {
    if ((m.known & (1u << r)) == 0) {
        const double b = m.b != nullptr ? RowValue(*m.b, *m.pickB, r) : 0.0;
        m.thrust[r] = m.engines * (m.gross * RowValue(*m.a, *m.pickA, r) - m.ram * b);
        m.known |= 1u << r;
    }
    return m.thrust[r];
}

static double RowKey(const ThrustRows& m, int r) { return m.a->cells[r][0]; }

// The row at or above a corrected N1 (1 at or below the first key, the last at
// or above the last key).
static int RowAbove(ThrustRows& m, double n1c) {
    int r = m.hint;
    while (r > 1 && n1c <= RowKey(m, r - 1)) --r;
    while (r < m.rows - 1 && !(n1c <= RowKey(m, r))) ++r;
    m.hint = r;
    return r;
}

// The larger of a running magnitude and a cell's; a cell that is not a number
// makes it one.
static inline void TakeLargest(double cell, double* largest) {
    if (!(std::fabs(cell) <= *largest)) *largest = std::fabs(cell);
}

// The bound of every thrust computed at corrected N1s from the first row's key
// to the last's against the rows' function, when that function rises from each
// row to the next there; 0 when it does not. Each lookup lies within (17 + 37
// |column fraction|) units in the last place of the largest cell it reads, the
// products and the difference after it add a few more; 2^-44 is 512 units of
// 2^-53. The joins between rows move the function by far less.
static double RisingBound(const ThrustRows& m, int first, int last) {
    const GridColumnPick& pa = *m.pickA;
    const GridColumnPick* pb = m.b != nullptr ? m.pickB : nullptr;
    double largestA = 0.0, largestB = 0.0;
    for (int r = first; r <= last; ++r) {
        TakeLargest(m.a->cells[r][pa.column], &largestA);
        TakeLargest(m.a->cells[r][pa.previousColumn], &largestA);
        double sizeA = 0.0, sizeB = 0.0, db = 0.0;
        if (pb != nullptr) {
            TakeLargest(m.b->cells[r][pb->column], &largestB);
            TakeLargest(m.b->cells[r][pb->previousColumn], &largestB);
            if (r > first) db = RowChange(*m.b, *pb, r, &sizeB);
        }
        if (r > first) {
            // The slope of the rows' function, with room for its own rounding.
            const double rise = m.gross * RowChange(*m.a, pa, r, &sizeA) - m.ram * db;
            if (!(rise >= (m.gross * sizeA + m.ram * sizeB) * 0x1p-40)) return 0.0;
        }
    }
    const double bound = m.engines * (m.gross * largestA + m.ram * largestB) * m.spread * 0x1p-44;
    return bound < std::numeric_limits<double>::infinity() ? bound : 0.0;
}

// The N1 at which the rows' function falls to the drag below a corrected N1
// whose thrust holds it: minus infinity when it holds down to the first key.
static double CrossingBelow(ThrustRows& m, double n1c, double drag, double rootTemperatureRatio) {
    for (int r = RowAbove(m, n1c); r > 1; --r) {
        const double low = RowThrust(m, r - 1);
        if (low < drag) {
            const double high = RowThrust(m, r);
            const double share = high > low ? (drag - low) / (high - low) : 1.0;
            const double key = RowKey(m, r - 1);
            return (key + share * (RowKey(m, r) - key)) * rootTemperatureRatio;
        }
    }
    return -std::numeric_limits<double>::infinity();
}

// The limit of the walk's steps: more than any walk between the N1 limits takes.
static constexpr int kWalkStepLimit = 2000;

// The plain walk down from n1 (its thrust known to hold the drag): where it stops.
static double WalkDown(ThrustSearch& s, const PerformancePoint& point, const AircraftDataRecord* data, double n1,
                       double* thrust, bool* known) {
    *known = false;
    while (n1 > kCruiseSearchLowN1) {
        const double t = ThrustAtSearchN1(s, point, n1, data);
        if (!(t >= point.dragLbf)) {
            *thrust = t;
            *known = true;
            break;
        }
        n1 -= 1.0;
    }
    return n1;
}

static double WalkUp(ThrustSearch& s, const PerformancePoint& point, const AircraftDataRecord* data, double n1,
                     double* thrust, bool* known) {
    while (n1 < kCruiseSearchHighN1) {
        const double t = (*known) ? *thrust : ThrustAtSearchN1(s, point, n1, data);
        *known = false;
        if (!(t <= point.dragLbf)) {
            *thrust = t;
            *known = true;
            break;
        }
        n1 += 0.1;
    }
    return n1;
}

static bool PassesClearly(double room, double bound) { return room >= 3.0 * bound; }

// The cruise point of a search at a TAS, its search, and the N1 it starts from.
static double PrepareCruiseSearch(double tasKt, double altFt, double weightKlb, const AircraftDataRecord* data,
                                  PerformancePoint* point, ThrustSearch* search) {
    *point = PerformancePoint{};
    FillAtmosphere(*point, altFt);
    point->mach = MachFromTas(tasKt, point->theta);
    point->tasKt = tasKt;
    point->speedFtPerSec = tasKt * kKnotsToFtPerSec;
    FillTotals(*point, KeptPower<kIsentropicExponent>(RamRatio(*point)));
    SolveForces(*point, weightKlb * 1000.0, data, 0.0);
    const double start = AltitudeTable2000(altFt, point->totalTempC, 0, 0, 0, 0);
    PrepareThrustSearch(*point, data, search);
    return start;
}

double PerformanceStep(double tasKt, double altFt, double weightKlb, const AircraftDataRecord* data) {
    if (data == nullptr) return 0.0;
    PerformancePoint point;
    ThrustSearch search;
    const double start = PrepareCruiseSearch(tasKt, altFt, weightKlb, data, &point, &search);
    double thrust = ThrustAtSearchN1(search, point, start, data);
    if (!(thrust >= point.dragLbf)) return thrust * kFuelFlowPerLbf / 1000.0;
    const double drag = point.dragLbf;
    auto at = [&](double n1) { return ThrustAtSearchN1(search, point, n1, data); };
    ThrustRows m;
    const bool haveRows = PrepareThrustRows(search, point, data, &m);
    const double rtr = search.a.rootTemperatureRatio;
    const double crossing = haveRows ? CrossingBelow(m, CorrectedN1A(search, start), drag, rtr) : 0.0;

    // The bound holds over the rows boundLow .. boundHigh.
    double n1 = start;
    bool known = true;   // thrust is the thrust at n1
    bool done = false;
    double bound = 0.0;
    int boundLow = 0, boundHigh = -1;
    if (!(start > kCruiseSearchLowN1)) {
        done = true;   // the walk down does not move
    } else if (haveRows) {
        // Down: the stop is the first N1 below the crossing, or at the low limit.
        double before = start, stop = start - 1.0;
        int k = 1;
        while (k < kWalkStepLimit && stop > kCruiseSearchLowN1 && !(stop < crossing)) {
            before = stop;
            stop -= 1.0;
            ++k;
        }
        // The rows from the stop's to the start's: those of the walk back up too,
        // unless it goes beyond the start.
        const int low = RowAbove(m, CorrectedN1A(search, stop));
        boundLow = low > 1 ? low - 1 : 1;
        boundHigh = RowAbove(m, CorrectedN1A(search, start));
        bound = k < kWalkStepLimit ? RisingBound(m, boundLow, boundHigh) : 0.0;
        if (bound > 0.0 && (k == 1 || PassesClearly(at(before) - drag, bound))) {
            if (!(stop > kCruiseSearchLowN1)) {
                n1 = stop;
                known = false;
                done = true;
            } else {
                const double t = at(stop);
                if (!(t >= drag)) {
                    n1 = stop;
                    thrust = t;
                    known = true;
                    done = true;
                }
            }
        }
    }
    if (!done) n1 = WalkDown(search, point, data, start, &thrust, &known);

    // Up from the stop by 0.1: the stop is the first N1 above the crossing, or
    // at the high limit.
    const double from = n1;
    const double fromThrust = thrust;
    const bool fromKnown = known;
    done = false;
    if (haveRows && n1 < kCruiseSearchHighN1) {
        double before = n1, stop = n1;
        int j = 0;
        while (j < kWalkStepLimit && stop < kCruiseSearchHighN1 && !(stop > crossing)) {
            before = stop;
            stop += 0.1;
            ++j;
        }
        if (j > 0 && j < kWalkStepLimit) {
            bool beforeHolds = false;
            if (j == 1) {
                beforeHolds = (fromKnown ? fromThrust : at(from)) <= drag;
            } else {
                const int low = RowAbove(m, CorrectedN1A(search, from));
                const int first = low > 1 ? low - 1 : 1, last = RowAbove(m, CorrectedN1A(search, before));
                if (first < boundLow || last > boundHigh) bound = RisingBound(m, first, last);
                beforeHolds = bound > 0.0 && PassesClearly(drag - at(before), bound);
            }
            if (beforeHolds) {
                if (!(stop < kCruiseSearchHighN1)) {
                    n1 = stop;
                    known = false;
                    done = true;
                } else {
                    const double t = at(stop);
                    if (!(t <= drag)) {
                        n1 = stop;
                        thrust = t;
                        known = true;
                        done = true;
                    }
                }
            }
        }
    }
    if (!done) {
        thrust = fromThrust;
        known = fromKnown;
        n1 = WalkUp(search, point, data, from, &thrust, &known);
    }
    if (!known) thrust = at(n1);
    return thrust * kFuelFlowPerLbf / 1000.0;
}

// The plain walk, every N1 asked for: what PerformanceStep gives, bit for bit.
double PerformanceStepByWalk(double tasKt, double altFt, double weightKlb, const AircraftDataRecord* data) {
    if (data == nullptr) return 0.0;
    PerformancePoint point;
    ThrustSearch search;
    double n1 = PrepareCruiseSearch(tasKt, altFt, weightKlb, data, &point, &search);
    double thrust = ThrustAtSearchN1(search, point, n1, data);
    if (thrust >= point.dragLbf) {
        while (n1 > kCruiseSearchLowN1 && ThrustAtSearchN1(search, point, n1, data) >= point.dragLbf) n1 -= 1.0;
        while (n1 < kCruiseSearchHighN1 && ThrustAtSearchN1(search, point, n1, data) <= point.dragLbf) n1 += 0.1;
        thrust = ThrustAtSearchN1(search, point, n1, data);
    }
    return thrust * kFuelFlowPerLbf / 1000.0;
}

double IdleDescentGradient(double weightKlb, double altFt, const CockpitStateRecord* cockpit) {
    const AircraftDataRecord* data = AircraftDataOf(cockpit);
    if (data == nullptr) return 0.0;
    PerformancePoint point =
        EvaluatePerformancePoint(altFt, DescentSpeedSchedule(altFt), weightKlb * 1000.0, kIdleN1, data, cockpit, 0.0);
    double perMinute = point.speedFtPerSec * 60.0;
    return perMinute > 0.0 ? point.verticalSpeedFpm / perMinute : 0.0;
}

void WindAtAltitude(const RouteLeg* leg, int32_t altFt, int32_t* directionDeg, int32_t* speedKt) {
    *directionDeg = 0;
    *speedKt = 0;
    if (leg == nullptr) return;
    const LegWindSlot* lower = nullptr;
    const LegWindSlot* upper = nullptr;
    for (int k = 0; k < kWindSlotCount; ++k) {
        const LegWindSlot& w = leg->winds[k];
        if (w.altitudeFt > altFt) break;
        if (w.speedKt == kNoWindSpeed || w.altitudeFt == kNoWindAltitude) continue;
        if (w.altitudeFt == altFt) {
            *directionDeg = w.directionDeg;
            *speedKt = w.speedKt;
            return;
        }
        lower = &w;
    }
    for (int k = kWindSlotCount - 1; k >= 0; --k) {
        const LegWindSlot& w = leg->winds[k];
        if (w.altitudeFt < altFt && w.altitudeFt != kNoWindAltitude) break;
        if (w.speedKt != kNoWindSpeed && w.altitudeFt > altFt) upper = &w;
    }
    if (lower != nullptr && upper != nullptr) {
        double r = static_cast<double>(altFt - lower->altitudeFt) / (upper->altitudeFt - lower->altitudeFt);
        *speedKt = lower->speedKt + static_cast<int32_t>(std::trunc((upper->speedKt - lower->speedKt) * r));
        int32_t d = upper->directionDeg - lower->directionDeg;
        // The shorter way round, whichever way that crosses north.
        if (d >= 180) {
            *directionDeg = lower->directionDeg - static_cast<int32_t>(std::trunc((360 - d) * r));
        } else if (d <= -180) {
            *directionDeg = lower->directionDeg + static_cast<int32_t>(std::trunc((360 + d) * r));
        } else {
            *directionDeg = lower->directionDeg + static_cast<int32_t>(std::trunc(d * r));
        }
    } else if (upper != nullptr) {
        // Below the lowest entry the wind dies away towards the ground.
        *directionDeg = upper->directionDeg;
        *speedKt = upper->altitudeFt > 0
                       ? static_cast<int32_t>(std::trunc(upper->speedKt * (static_cast<double>(altFt) / upper->altitudeFt)))
                       : upper->speedKt;
    } else if (lower != nullptr) {
        *directionDeg = lower->directionDeg;
        *speedKt = lower->speedKt;
    }
}

double WindGroundSpeed(double courseDeg, double tasKt, double windDirectionDeg, double windSpeedKt) {
    if (windSpeedKt <= 1.0) return tasKt;
    const double toRad = kPi12 / 180.0;
    double heading = courseDeg > 180.0 ? courseDeg - 360.0 : courseDeg;
    double windTo = windDirectionDeg + 180.0;
    if (windTo > 360.0) windTo -= 360.0;
    double north = 0.0, east = 0.0;
    auto groundVector = [&] {
        north = std::cos(heading * toRad) * tasKt + std::cos(windTo * toRad) * windSpeedKt;
        east = std::sin(heading * toRad) * tasKt + std::sin(windTo * toRad) * windSpeedKt;
        return std::atan2(east, north) / toRad;
    };
    double track = groundVector();
    for (int pass = 0; pass < 2; ++pass) {
        heading -= track - courseDeg;
        track = groundVector();
    }
    return std::sqrt(north * north + east * east);
}

double LegGroundSpeed(double speed, int32_t altFt, const RouteLeg* leg) {
    double delta = PressureRatio(altFt), theta = StandardTemperatureK(altFt) / kSeaLevelTempK;
    double cas = speed < 1.0 ? CasFromMach(speed, delta) : speed;
    double tas = TasFromCasAtRatios(cas, delta, theta);
    if (leg == nullptr) return tas;
    int32_t direction = 0, windSpeed = 0;
    WindAtAltitude(leg, altFt, &direction, &windSpeed);
    return WindGroundSpeed(leg->course * 180.0 / kPi12, tas, direction, windSpeed);
}

static double GroundSpeedOf(const PerformancePoint& point, const RouteLeg* leg, double altFt) {
    if (leg == nullptr) return point.tasKt;
    int32_t direction = 0, windSpeed = 0;
    WindAtAltitude(leg, static_cast<int32_t>(altFt), &direction, &windSpeed);
    return WindGroundSpeed(leg->course * 180.0 / kPi12, point.tasKt, direction, windSpeed);
}

static void ZeroResults(double* a, double* b, double* c) { *a = *b = *c = 0.0; }

// Climb steps, and the band above the runway where the flaps are out (drag added)
// and where the climb is flown at half the rate (the acceleration).
static constexpr double kClimbStepFt = 500.0;
static constexpr double kFlapBandFt = 1500.0;
static constexpr double kAccelerationBandFt = 3000.0;
static constexpr double kClimbFlapPosition = 3948.0 / 16384.0;
// More steps than a climb from the ground to the top of any table.
static constexpr int kClimbStepLimit = 200;

int32_t ClimbByAltitude(double weightKlb, double startAltFt, double targetAltFt, double* distanceNm, double* timeHours,
                        double* fuelKlb, const CockpitStateRecord* cockpit, const RouteLeg* leg, const FmcRoute* route) {
    ZeroResults(distanceNm, timeHours, fuelKlb);
    const AircraftDataRecord* data = AircraftDataOf(cockpit);
    if (data == nullptr || !(startAltFt <= targetAltFt - 50.0) || !(weightKlb > 0.0)) return 0;
    const RunwayRecord* runway = route != nullptr ? &route->departureRunwayRecord : nullptr;
    double runwayFt = runway != nullptr ? runway->elevation : 0.0;
    double weightLb = weightKlb * 1000.0;
    double h = startAltFt, minutes = 0.0, fuel = 0.0, distance = 0.0;
    double dt = 0.0, fuelPerMinute = 0.0, groundSpeed = 0.0;
    for (int step = 0; h < targetAltFt; ++step) {
        if (step >= kClimbStepLimit) return 0;
        double flapDrag = (route != nullptr && h < runwayFt + kFlapBandFt)
                              ? data->flapDragCoefficient * data->flapLimit * kClimbFlapPosition
                              : 0.0;
        PerformancePoint point =
            EvaluatePerformancePoint(h, ClimbSpeedSchedule(h, runway), weightLb, -1.0, data, cockpit, flapDrag);
        fuelPerMinute = point.thrustLbf * kFuelFlowPerLbf / 60000.0;
        double vs = point.verticalSpeedFpm;
        if (route != nullptr && h >= runwayFt + kFlapBandFt && h < runwayFt + kAccelerationBandFt) vs /= 2.0;
        // Thrust no longer beats drag: the climb cannot be flown, so it is not predicted.
        if (!(vs >= kMinimumClimbRateFpm)) return 0;
        groundSpeed = GroundSpeedOf(point, leg, h);
        dt = kClimbStepFt / vs;
        minutes += dt;
        fuel += dt * fuelPerMinute;
        distance += groundSpeed / 60.0 * dt;
        h += kClimbStepFt;
    }
    double overshoot = (h - targetAltFt) / kClimbStepFt;
    distance -= groundSpeed / 60.0 * dt * overshoot;
    fuel -= dt * fuelPerMinute * overshoot;
    minutes -= dt * overshoot;
    *distanceNm = distance;
    *timeHours = minutes / 60.0;
    *fuelKlb = fuel;
    return 1;
}

// Idle fuel flows, 1000 lb per minute: at least 2300 lb/h while the engines give
// 5000 lbf or more, 2890 lb/h below (the flight idle of a slow descent).
static constexpr double kIdleThrustLbf = 5000.0;
static constexpr double kMinimumIdleFlowPerMinute = 0.03833333333333333;
static constexpr double kLowThrustIdleFlowPerMinute = 0.04816666666666667;
static constexpr double kDescentStepFt = 200.0;
static constexpr double kPitchOverStepFt = 50.0;
static constexpr double kPitchOverDepthFt = 1000.0;
static constexpr double kDecelerationLeadFt = 2000.0;
static constexpr double kDecelerationRateFpm = -500.0;
// A descent from the top of any table in 50 ft steps, and then some.
static constexpr int kDescentStepLimit = 5000;

struct SpeedLimit {
    double altitudeFt;
    double speedKt;
};

int32_t DescentByAltitude(double weightKlb, double startAltFt, double targetAltFt, double* distanceNm,
                          double* timeHours, double* fuelKlb, const CockpitStateRecord* cockpit,
                          const PerformanceRecord* performance, const RouteLeg* leg) {
    ZeroResults(distanceNm, timeHours, fuelKlb);
    const AircraftDataRecord* data = AircraftDataOf(cockpit);
    if (data == nullptr || !(weightKlb > 0.0) || !std::isfinite(startAltFt) || !std::isfinite(targetAltFt)) return 0;
    if (startAltFt <= targetAltFt) return 1;

    SpeedLimit limit = {0.0, 0.0};
    if (performance != nullptr) {
        if (performance->descentRestrictionAltitude != 0 && performance->descentRestrictionSpeed != 0) {
            limit = {static_cast<double>(performance->descentRestrictionAltitude),
                     static_cast<double>(performance->descentRestrictionSpeed)};
        } else if (performance->descentTransitionAltitude != 0 && performance->descentTransitionSpeed != 0) {
            limit = {static_cast<double>(performance->descentTransitionAltitude),
                     static_cast<double>(performance->descentTransitionSpeed)};
        }
    }
    double legSpeed = 0.0;
    if (leg != nullptr && leg->speedState != kNoConstraint) {
        legSpeed = leg->speed;
        if (legSpeed < 1.0) legSpeed = CasFromMach(legSpeed, PressureRatio(targetAltFt));
    }
    if (limit.altitudeFt < targetAltFt && legSpeed != 0.0) limit = {targetAltFt, legSpeed};

    double weightLb = weightKlb * 1000.0;
    double h = startAltFt, minutes = 0.0, fuel = 0.0, distance = 0.0;
    double dt = 0.0, fuelPerMinute = 0.0, groundSpeed = 0.0, step = kDescentStepFt;
    bool decelerationChecked = false;
    for (int n = 0; h > targetAltFt; ++n) {
        if (n >= kDescentStepLimit) return 0;
        if (h < limit.altitudeFt && legSpeed != 0.0) limit = {targetAltFt, legSpeed};
        PerformancePoint point =
            EvaluatePerformancePoint(h, DescentSpeedSchedule(h), weightLb, kIdleN1, data, cockpit, 0.0);
        groundSpeed = GroundSpeedOf(point, leg, h);
        if (point.thrustLbf >= kIdleThrustLbf) {
            fuelPerMinute = point.thrustLbf * kFuelFlowPerLbf / 60000.0;
            if (fuelPerMinute < kMinimumIdleFlowPerMinute) fuelPerMinute = kMinimumIdleFlowPerMinute;
        } else {
            fuelPerMinute = kLowThrustIdleFlowPerMinute;
        }
        step = kDescentStepFt;
        double vs = point.verticalSpeedFpm;
        if (startAltFt - h < kPitchOverDepthFt) {
            step = kPitchOverStepFt;
            vs *= 0.25 + 0.75 * (startAltFt - h) / kPitchOverDepthFt;
        }
        // Idle that does not descend (no drag to speak of) is no descent to predict.
        if (!(vs <= -kMinimumClimbRateFpm)) return 0;
        if (!decelerationChecked && limit.altitudeFt != 0.0 && limit.speedKt != 0.0 &&
            h < limit.altitudeFt + kDecelerationLeadFt) {
            double a = (vs + 500.0) / vs * (point.thrustLbf - point.dragLbf) / weightLb * kGravityFtPerSec2;
            double vr = TasFromCasAtRatios(limit.speedKt, point.delta, point.theta) * kKnotsToFtPerSec;
            double v = point.speedFtPerSec;
            double decelerationFt = -(v * v - vr * vr) / (2.0 * a);
            double meanSpeed = (v + vr) / 2.0;
            double endFt = h + -decelerationFt / meanSpeed / 60.0 * 500.0;
            if (endFt <= limit.altitudeFt + 1.0) {
                step = std::trunc(h - limit.altitudeFt);
                vs = kDecelerationRateFpm;
                groundSpeed = meanSpeed / kKnotsToFtPerSec;
                decelerationChecked = true;
            } else if (limit.altitudeFt + step >= endFt) {
                step = std::trunc(endFt - limit.altitudeFt + 1.0);
                groundSpeed = v / kKnotsToFtPerSec;
            }
        }
        dt = std::fabs(step / vs);
        minutes += dt;
        fuel += dt * fuelPerMinute;
        distance += groundSpeed / 60.0 * dt;
        h -= step;
    }
    if (h < targetAltFt && step > 0.0) {
        double overshoot = (targetAltFt - h) / step;
        distance -= groundSpeed / 60.0 * dt * overshoot;
        fuel -= dt * fuelPerMinute * overshoot;
        minutes -= dt * overshoot;
    }
    *distanceNm = distance;
    *timeHours = minutes / 60.0;
    *fuelKlb = fuel;
    return 1;
}

// The distance integrators step 15 seconds (1/240 hour) with a predictor and a
// corrector, and give up after a day of flight: a ground speed of 0 never gets
// anywhere.
static constexpr double kStepsPerHour = 240.0;
static constexpr double kStepMinutes = 0.25;
static constexpr int kDistanceStepLimit = 24 * 240;
static constexpr double kMinimumClimbDistanceNm = 0.1;
static constexpr double kMinimumDescentDistanceNm = 1.0;
static constexpr double kMinimumIdleFlowPerStep = 0.009583333333333333;
static constexpr double kLowThrustIdleFlowPerStep = 0.012041666666666668;

struct DistanceStep {
    double heightFt, fuelKlb, groundSpeedKt;
};

static DistanceStep ClimbStep(double h, double weightLb, const AircraftDataRecord* data,
                              const CockpitStateRecord* cockpit, const RouteLeg* leg, const RunwayRecord* runway) {
    PerformancePoint point = EvaluatePerformancePoint(h, ClimbSpeedSchedule(h, runway), weightLb, -1.0, data, cockpit, 0.0);
    return DistanceStep{point.verticalSpeedFpm / 4.0, point.thrustLbf * kFuelFlowPerLbf / 240000.0,
                        GroundSpeedOf(point, leg, h)};
}

static DistanceStep DescentStep(double h, double weightLb, const AircraftDataRecord* data,
                                const CockpitStateRecord* cockpit, const RouteLeg* leg, const RunwayRecord*) {
    PerformancePoint point = EvaluatePerformancePoint(h, DescentSpeedSchedule(h), weightLb, kIdleN1, data, cockpit, 0.0);
    double fuel = kLowThrustIdleFlowPerStep;
    if (point.thrustLbf >= kIdleThrustLbf) {
        fuel = point.thrustLbf * kFuelFlowPerLbf / 240000.0;
        if (fuel < kMinimumIdleFlowPerStep) fuel = kMinimumIdleFlowPerStep;
    }
    return DistanceStep{point.verticalSpeedFpm / 4.0, fuel, GroundSpeedOf(point, leg, h)};
}

typedef DistanceStep (*StepFunction)(double, double, const AircraftDataRecord*, const CockpitStateRecord*,
                                     const RouteLeg*, const RunwayRecord*);

static int32_t IntegrateByDistance(StepFunction stepAt, double minimumNm, double weightKlb, double startAltFt,
                                   double lengthNm, double* altitudeFt, double* timeHours, double* fuelKlb,
                                   const CockpitStateRecord* cockpit, const RouteLeg* leg, const FmcRoute* route) {
    *altitudeFt = startAltFt;
    *timeHours = 0.0;
    *fuelKlb = 0.0;
    const AircraftDataRecord* data = AircraftDataOf(cockpit);
    if (data == nullptr || !(lengthNm > minimumNm) || !(weightKlb > 0.0) || !std::isfinite(startAltFt)) return 0;
    const RunwayRecord* runway = route != nullptr ? &route->departureRunwayRecord : nullptr;
    double weightLb = weightKlb * 1000.0;
    double h = startAltFt, fuel = 0.0, distance = 0.0, minutes = 0.0;
    DistanceStep first = {}, second = {};
    for (int n = 0; distance < lengthNm; ++n) {
        if (n >= kDistanceStepLimit) return 0;
        first = stepAt(h, weightLb, data, cockpit, leg, runway);
        second = stepAt(h + first.heightFt, weightLb, data, cockpit, leg, runway);
        fuel += (first.fuelKlb + second.fuelKlb) / 2.0;
        h += (first.heightFt + second.heightFt) / 2.0;
        distance += (first.groundSpeedKt + second.groundSpeedKt) / 2.0 / kStepsPerHour;
        minutes += kStepMinutes;
    }
    double meanGroundSpeed = (first.groundSpeedKt + second.groundSpeedKt) / 2.0;
    double overshootSteps = meanGroundSpeed > 0.0 ? (distance - lengthNm) / meanGroundSpeed * kStepsPerHour : 0.0;
    *altitudeFt = h - (first.heightFt + second.heightFt) / 2.0 * overshootSteps;
    *fuelKlb = fuel - (first.fuelKlb + second.fuelKlb) / 2.0 * overshootSteps;
    *timeHours = (minutes - kStepMinutes * overshootSteps) / 60.0;
    return 1;
}

int32_t ClimbByDistance(double weightKlb, double startAltFt, double distanceNm, double* altitudeFt, double* timeHours,
                        double* fuelKlb, const CockpitStateRecord* cockpit, const RouteLeg* leg, const FmcRoute* route) {
    return IntegrateByDistance(ClimbStep, kMinimumClimbDistanceNm, weightKlb, startAltFt, distanceNm, altitudeFt,
                               timeHours, fuelKlb, cockpit, leg, route);
}

int32_t DescentByDistance(double weightKlb, double startAltFt, double distanceNm, double* altitudeFt,
                          double* timeHours, double* fuelKlb, const CockpitStateRecord* cockpit, const RouteLeg* leg) {
    return IntegrateByDistance(DescentStep, kMinimumDescentDistanceNm, weightKlb, startAltFt, distanceNm, altitudeFt,
                               timeHours, fuelKlb, cockpit, leg, nullptr);
}
