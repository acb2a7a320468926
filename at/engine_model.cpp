#include "at/engine_model.h"

#include <cmath>

#include "at/aerodynamics.h"
#include "at/air_data.h"
#include "at/aircraft_files.h"
#include "at/at_tokens.h"
#include "fmc/nav/engine_tables.h"

EngineValues engineValues[kEngineCount];

static constexpr double kCelsiusToKelvin = 273.15;
static constexpr double kSeaLevelTempK = 288.15;
static constexpr double kKnotsToFtPerSec = 1.6878056;
static constexpr double kGravityFtPerSec2 = 32.2;
// The lever tables' pressure factor spans 1/delta from 1 to 22.75.
static constexpr double kPressureFactorSpan = 21.75;
// The fuel-flow model takes at least this Mach number.
static constexpr double kMinimumModelMach = 0.1;

// The standard atmosphere of the lever tables.
static constexpr double kTropopauseFt = 36089.24;
static constexpr double kPressureLapsePerFt = 6.8755856e-6;
static constexpr double kPressureExponent = 5.2558797;
static constexpr double kStratosphereDecayPerFt = -4.806346e-5;
static constexpr double kSeaLevelPressureInHg = 29.92126;
static constexpr double kTropopausePressureInHg = 6.6832396;

// The row keys the inverse lookups interpolate between, whatever the tables'
// own column 0 holds (row 0 is the column-key row).
static constexpr int kN1TableLastRow = 13;
static const double kN1TableKeys[kN1TableLastRow + 1] = {0, 0, 10, 20, 30, 40, 50, 60, 65, 70, 80, 90, 100, 110};
static constexpr int kLeverTableLastRow = 8;
static const double kLeverTableKeys[kLeverTableLastRow + 1] = {0,        0,        0.142857, 0.285714, 0.428571,
                                                              0.571428, 0.714285, 0.857142, 1.0};

// Rankine to Celsius as the engine model converts the simulator's temperatures, in
// single precision like every slot.
static float RankineToCelsius(double rankine) { return (static_cast<float>(rankine) - 459.6f - 32.0f) * 5.0f / 9.0f; }

double LeverPressureFactor(double altitudeFt) {
    double inverseDelta;
    if (altitudeFt <= kTropopauseFt) {
        inverseDelta = 1.0 / std::pow(1.0 - kPressureLapsePerFt * altitudeFt, kPressureExponent);
    } else {
        inverseDelta = kSeaLevelPressureInHg /
                       (std::exp((altitudeFt - kTropopauseFt) * kStratosphereDecayPerFt) * kTropopausePressureInHg);
    }
    return (inverseDelta - 1.0) / kPressureFactorSpan;
}

static double TemperatureRoot(double temperatureDegC) {
    const double theta = (temperatureDegC + kCelsiusToKelvin) / kSeaLevelTempK;
    return theta > 0.0 ? std::sqrt(theta) : 0.0;
}

// The last row a lookup may use: the table's own rows, no more than `limit`.
static int LastRow(const AircraftGridTable& table, int limit) {
    const int last = table.rows - 1;
    return last < limit ? last : limit;
}

static double Cell(const AircraftGridTable& t, int row, int column) { return t.cells[row][column]; }

// Columns 1 and 2 at x, linearly between the rows whose keys (column 0) bracket
// it, key(i-1) < x <= key(i), for rows 2..last; both 0 when none does.
static void RowPairAt(const AircraftGridTable& t, int last, double x, double* a, double* b) {
    *a = *b = 0.0;
    for (int i = 2; i <= last; ++i) {
        const double k0 = Cell(t, i - 1, 0), k1 = Cell(t, i, 0);
        if (k0 < x && x <= k1) {
            const double fraction = (x - k0) / (k1 - k0);
            *a = Cell(t, i - 1, 1) + (Cell(t, i, 1) - Cell(t, i - 1, 1)) * fraction;
            *b = Cell(t, i - 1, 2) + (Cell(t, i, 2) - Cell(t, i - 1, 2)) * fraction;
            return;
        }
    }
}

double N1ForLever(double leverPercent, double mach, double temperatureDegC, double altitudeFt, double* correctedN1,
                  double* intermediate, const AircraftDataRecord* data) {
    const AircraftGridTable& levers = data->intermediateSpeedByLever;
    const AircraftGridTable& speeds = data->n1ByIntermediateSpeed;
    double f = LeverPressureFactor(altitudeFt);
    if (f < 0.0) f = 0.0;

    const double lever = leverPercent / 100.0;
    double a = 0.0, b = 0.0;
    if (lever > 0.0) {
        RowPairAt(levers, LastRow(levers, 9), lever, &a, &b);
    } else if (levers.rows > 1) {
        a = Cell(levers, 1, 1);
        b = Cell(levers, 1, 2);
    }
    const double v = a + (b - a) * f;
    *intermediate = v;

    double a2 = 0.0, b2 = 0.0;
    if (v > 0.0) {
        RowPairAt(speeds, LastRow(speeds, 14), v, &a2, &b2);
    } else if (speeds.rows > 1) {
        a2 = Cell(speeds, 1, 1);
        b2 = Cell(speeds, 1, 2);
    }
    const double h2 = Cell(speeds, 0, 2);
    double c;
    if (mach <= 0.0) {
        c = a2;
    } else if (mach < h2) {
        c = a2 + (b2 - a2) * mach / h2;
    } else {
        c = b2;
    }
    *correctedN1 = c;
    return c * TemperatureRoot(temperatureDegC);
}

// Where x falls on a table's interpolated curve, as a key: at or below row 1 the
// table's own key of row 1, at or above the last row its own key, between them
// interpolated between the built-in keys of the bracketing rows.
template <class CurveAt>
static double KeyOnCurve(const AircraftGridTable& t, int last, const double* builtInKeys, double x, CurveAt curve) {
    if (x <= curve(1)) return Cell(t, 1, 0);
    if (x >= curve(last)) return Cell(t, last, 0);
    int u = 2;
    while (u < last && !(x <= curve(u))) ++u;
    const double low = curve(u - 1), high = curve(u);
    if (high == low) return builtInKeys[u];
    return builtInKeys[u - 1] + (x - low) * (builtInKeys[u] - builtInKeys[u - 1]) / (high - low);
}

double LeverForN1(double n1Percent, double mach, double temperatureDegC, double altitudeFt,
                  const AircraftDataRecord* data) {
    const AircraftGridTable& speeds = data->n1ByIntermediateSpeed;
    const AircraftGridTable& levers = data->intermediateSpeedByLever;
    const int speedsLast = LastRow(speeds, kN1TableLastRow);
    const int leversLast = LastRow(levers, kLeverTableLastRow);
    const double root = TemperatureRoot(temperatureDegC);
    // Tables too short to invert, or no temperature to correct by: no lever.
    if (speedsLast < 1 || leversLast < 1 || root == 0.0) return 0.0;
    const double corrected = n1Percent / root;
    const double h2 = Cell(speeds, 0, 2);
    // Not limited at H2: above it the Mach mix extrapolates.
    const double machMix = h2 != 0.0 ? mach / h2 : 0.0;
    const double v = KeyOnCurve(speeds, speedsLast, kN1TableKeys, corrected, [&](int u) {
        return Cell(speeds, u, 1) + (Cell(speeds, u, 2) - Cell(speeds, u, 1)) * machMix;
    });
    const double f = LeverPressureFactor(altitudeFt);
    const double fraction = KeyOnCurve(levers, leversLast, kLeverTableKeys, v, [&](int u) {
        return Cell(levers, u, 1) + (Cell(levers, u, 2) - Cell(levers, u, 1)) * f;
    });
    return fraction * 100.0;
}

double ModelFuelFlow(double n1Percent) {
    const AircraftDataRecord& d = aircraftData;
    const AirDataBlock& b = airData;
    const double mach = b.mach > kMinimumModelMach ? b.mach : kMinimumModelMach;
    const double gross =
        b.totalPressureRatio * d.staticThrustLbf * TemperatureRatioLookupA(n1Percent, mach, engineModelTempC, &d);
    const double ram = (TrueAirspeedFromMach(mach, b.temperatureRatio) * kKnotsToFtPerSec / kGravityFtPerSec2) *
                       d.inletAreaSqFt * b.totalPressureRatio *
                       TemperatureRatioLookupB(n1Percent, mach, engineModelTempC, &d) /
                       std::sqrt(b.totalTemperatureRatio);
    double flow = (gross - ram) * d.fuelFlowFactor;
    // Not a number (no air data yet) reads as the lowest flow.
    if (!(flow >= kMinimumFuelFlowLbPerHr)) flow = kMinimumFuelFlowLbPerHr;
    if (flow > kMaximumFuelFlowLbPerHr) flow = kMaximumFuelFlowLbPerHr;
    return flow;
}

// The tokens of each unit's slots: left, right.
struct EngineTokens {
    GAUGE_TOKEN n1, n2, egt, fuelFlow, temperature, pressure, model, lever, thrust, combustion;
};
static const EngineTokens kEngineTokens[kEngineCount] = {
    {624, 625, 567, 638, 561, 562, 642, 558, 633, 131},
    {643, 644, 577, 657, 571, 572, 661, 568, 652, 166},
};

// The pressure value's units, and the model value's.
static constexpr float kPressureValueUnits = 288.0f;
static constexpr float kModelValueUnits = 2.6f;

void UpdateEngineValues() {
    for (int unit = 0; unit < kEngineCount; ++unit) {
        const EngineTokens& t = kEngineTokens[unit];
        EngineValues& e = engineValues[unit];
        e.n1Percent = static_cast<float>(TokenValue(t.n1));
        e.n2Percent = static_cast<float>(TokenValue(t.n2));
        e.egtDegC = RankineToCelsius(TokenValue(t.egt));
        e.fuelFlowLbPerHr = static_cast<float>(TokenValue(t.fuelFlow));
        e.temperatureDegC = RankineToCelsius(TokenValue(t.temperature));
        e.pressureValue = static_cast<float>(TokenValue(t.pressure)) / kPressureValueUnits;
        e.modelValue = static_cast<float>(TokenValue(t.model)) / kModelValueUnits;
        e.throttleLeverPercent = static_cast<float>(TokenValue(t.lever)) * 100.0f;
        e.thrustLbf = static_cast<float>(TokenValue(t.thrust));
        e.combustion = static_cast<int32_t>(TokenValue(t.combustion));
    }
    for (int unit = 0; unit < kEngineCount; ++unit) {
        EngineValues& e = engineValues[unit];
        if (e.n1Percent > 0.0f) e.fuelFlowLbPerHr = static_cast<float>(ModelFuelFlow(e.n1Percent));
    }
}

// The APU start: progress x, speed percent, EGT degrees C. The first five EGT
// points are rebuilt on every call from the present EGT.
static constexpr int kApuPoints = 15;
static const float kApuProgress[kApuPoints] = {0, 5, 10, 16, 19, 22, 30, 39, 46, 51, 56, 62, 67, 72, 80};
static const float kApuSpeed[kApuPoints] = {0, 2, 5, 11, 15, 20, 30, 40, 50, 60, 75, 90, 95, 98, 99.8f};
static const float kApuEgtFixed[kApuPoints] = {0, 0, 0, 0, 0, 455, 701, 741, 725, 646, 480, 406, 390, 386, 384};
static constexpr int kApuRebuiltEgtPoints = 5;
static constexpr float kApuRunningSpeed = 99.8f;
static constexpr float kApuRunningEgt = 384.0f;

void ApuStartProfile(float x, float* apuSpeed, float* apuEgt) {
    if (x <= 0.0f) return;
    if (x >= kApuProgress[kApuPoints - 1]) {
        *apuSpeed = kApuRunningSpeed;
        *apuEgt = kApuRunningEgt;
        return;
    }
    float egt[kApuPoints];
    const float present = *apuEgt;
    for (int k = 0; k < kApuPoints; ++k) egt[k] = kApuEgtFixed[k];
    for (int k = 0; k < kApuRebuiltEgtPoints; ++k) {
        egt[k] = present > engineModelTempC ? present - (present - engineModelTempC) * k / 10.0f : engineModelTempC;
    }
    int k = 1;
    while (k < kApuPoints - 1 && !(x <= kApuProgress[k])) ++k;
    const float fraction = (x - kApuProgress[k - 1]) / (kApuProgress[k] - kApuProgress[k - 1]);
    *apuSpeed = kApuSpeed[k - 1] + (kApuSpeed[k] - kApuSpeed[k - 1]) * fraction;
    *apuEgt = std::trunc(egt[k - 1] + (egt[k] - egt[k - 1]) * fraction);
}

void ResetEngineModel() {
    for (EngineValues& e : engineValues) e = EngineValues{};
}
