#include "sim/flight/engine_schedule.h"

#include <algorithm>
#include <cmath>

#include "sim/flight/standard_atmosphere.h"

namespace sim::flight {

namespace {

// The lever tables mix their two columns by (1/delta - 1) over this span.
constexpr double kPressureMixSpan = 21.75;
constexpr int kInverseSteps = 40;

// Columns 1 and 2 of a table interpolated on its column 0 at x (rows from 1 on),
// held at the first and the last row.
double RowPair(const EngineTable& t, double x, double* b) {
    const int last = t.rows - 1;
    if (x <= t.At(1, 0)) {
        *b = t.At(1, 2);
        return t.At(1, 1);
    }
    for (int i = 2; i <= last; ++i) {
        if (x <= t.At(i, 0)) {
            const double span = t.At(i, 0) - t.At(i - 1, 0);
            const double f = span > 0.0 ? (x - t.At(i - 1, 0)) / span : 1.0;
            *b = t.At(i - 1, 2) + (t.At(i, 2) - t.At(i - 1, 2)) * f;
            return t.At(i - 1, 1) + (t.At(i, 1) - t.At(i - 1, 1)) * f;
        }
    }
    *b = t.At(last, 2);
    return t.At(last, 1);
}

double TableN1(const EngineTables& tables, double leverFraction, const EngineConditions& c) {
    const double pressureMix = std::max((1.0 / IsaPressureRatio(c.altitudeFt) - 1.0) / kPressureMixSpan, 0.0);
    double b = 0.0;
    const double a = RowPair(tables.intermediateByLever, leverFraction, &b);
    const double intermediate = a + (b - a) * pressureMix;
    double b2 = 0.0;
    const double a2 = RowPair(tables.n1ByIntermediate, intermediate, &b2);
    const double machKey = tables.n1ByIntermediate.At(0, 2);
    const double machMix = machKey > 0.0 ? std::clamp(c.mach / machKey, 0.0, 1.0) : 0.0;
    return (a2 + (b2 - a2) * machMix) * std::sqrt(TemperatureRatioOf(c.oatDegC));
}

}  // namespace

double ScheduledN1(const EngineTables* tables, double leverFraction, const EngineConditions& conditions) {
    const double lever = std::clamp(leverFraction, 0.0, 1.0);
    if (tables == nullptr || !tables->Usable()) return kLinearIdleN1 + (kLinearFullN1 - kLinearIdleN1) * lever;
    return TableN1(*tables, lever, conditions);
}

// Both schedules rise with the lever, so halving the lever's range finds it.
double LeverFractionForN1(const EngineTables* tables, double n1Percent, const EngineConditions& conditions) {
    double low = 0.0;
    double high = 1.0;
    if (n1Percent <= ScheduledN1(tables, low, conditions)) return low;
    if (n1Percent >= ScheduledN1(tables, high, conditions)) return high;
    for (int step = 0; step < kInverseSteps; ++step) {
        const double middle = 0.5 * (low + high);
        (ScheduledN1(tables, middle, conditions) < n1Percent ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

}  // namespace sim::flight
