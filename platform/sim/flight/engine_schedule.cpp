#include "sim/flight/engine_schedule.h"

#include <algorithm>
#include <cmath>

#include "gaugekit/records/aircraft_data_record.h"
#include "fmc/nav/atmosphere.h"

namespace sim::flight {

namespace {

// The lever tables mix their two columns by (1/delta - 1) over this span.
constexpr double kPressureMixSpan = 21.75;
constexpr int kInverseSteps = 40;

// Columns 1 and 2 of a table interpolated on its column 0 at x (rows from 1 on),
// held at the first and the last row.
double RowPair(const AircraftGridTable& t, double x, double* b) {
    const int last = std::min(t.rows, kAircraftGridRows) - 1;
    if (last < 1 || t.columns < 3) {
        *b = 0.0;
        return 0.0;
    }
    if (x <= t.cells[1][0]) {
        *b = t.cells[1][2];
        return t.cells[1][1];
    }
    for (int i = 2; i <= last; ++i) {
        if (x <= t.cells[i][0]) {
            const double f = (x - t.cells[i - 1][0]) / (t.cells[i][0] - t.cells[i - 1][0]);
            *b = t.cells[i - 1][2] + (t.cells[i][2] - t.cells[i - 1][2]) * f;
            return t.cells[i - 1][1] + (t.cells[i][1] - t.cells[i - 1][1]) * f;
        }
    }
    *b = t.cells[last][2];
    return t.cells[last][1];
}

double TableN1(const AircraftDataRecord& data, double leverFraction, const EngineConditions& c) {
    const double pressureMix = std::max((InversePressureRatio(c.altitudeFt) - 1.0) / kPressureMixSpan, 0.0);
    double b = 0.0;
    const double a = RowPair(data.intermediateSpeedByLever, leverFraction, &b);
    const double intermediate = a + (b - a) * pressureMix;
    double b2 = 0.0;
    const double a2 = RowPair(data.n1ByIntermediateSpeed, intermediate, &b2);
    const double machKey = data.n1ByIntermediateSpeed.cells[0][2];
    const double machMix = machKey > 0.0 ? std::clamp(c.mach / machKey, 0.0, 1.0) : 0.0;
    const double theta = (c.oatDegC + kCelsiusToKelvin) / kSeaLevelTempK;
    return (a2 + (b2 - a2) * machMix) * std::sqrt(std::max(theta, 0.0));
}

}  // namespace

double ScheduledN1(const AircraftDataRecord* data, double leverFraction, const EngineConditions& conditions) {
    const double lever = std::clamp(leverFraction, 0.0, 1.0);
    if (data == nullptr) return kLinearIdleN1 + (kLinearFullN1 - kLinearIdleN1) * lever;
    return TableN1(*data, lever, conditions);
}

// Both schedules rise with the lever, so halving the lever's range finds it.
double LeverFractionForN1(const AircraftDataRecord* data, double n1Percent, const EngineConditions& conditions) {
    double low = 0.0;
    double high = 1.0;
    if (n1Percent <= ScheduledN1(data, low, conditions)) return low;
    if (n1Percent >= ScheduledN1(data, high, conditions)) return high;
    for (int step = 0; step < kInverseSteps; ++step) {
        const double middle = 0.5 * (low + high);
        (ScheduledN1(data, middle, conditions) < n1Percent ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

}  // namespace sim::flight
