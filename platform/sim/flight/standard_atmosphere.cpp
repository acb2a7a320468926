#include "sim/flight/standard_atmosphere.h"

#include <algorithm>
#include <cmath>

namespace sim::flight {

namespace {

// g0 / (R L), the troposphere's pressure exponent, and g0 / (R T) over the
// tropopause, per foot, for dry air.
constexpr double kPressureExponent = 5.25588;
constexpr double kIsothermalDecayPerFt = 9.80665 / (287.053 * kIsaTropopauseTempK) * 0.3048;
constexpr double kGammaTerm = 0.2;          // (gamma - 1) / 2
constexpr double kPressureFromSpeed = 3.5;  // gamma / (gamma - 1)

double TroposphereRatio(double altitudeFt) {
    return std::pow(1.0 - kIsaLapseKPerFt * altitudeFt / kIsaSeaLevelTempK, kPressureExponent);
}

// The impact pressure over the static pressure of a Mach number, and back.
double ImpactRatio(double mach) { return std::pow(1.0 + kGammaTerm * mach * mach, kPressureFromSpeed) - 1.0; }
double MachOfImpactRatio(double ratio) {
    return std::sqrt(std::max(std::pow(ratio + 1.0, 1.0 / kPressureFromSpeed) - 1.0, 0.0) / kGammaTerm);
}

}  // namespace

double IsaPressureRatio(double altitudeFt) {
    if (altitudeFt <= kIsaTropopauseFt) return TroposphereRatio(altitudeFt);
    return TroposphereRatio(kIsaTropopauseFt) * std::exp(-kIsothermalDecayPerFt * (altitudeFt - kIsaTropopauseFt));
}

double IsaTemperatureC(double altitudeFt) {
    const double kelvin = std::max(kIsaSeaLevelTempK - kIsaLapseKPerFt * altitudeFt, kIsaTropopauseTempK);
    return kelvin - kZeroCelsiusK;
}

double TemperatureRatioOf(double oatDegC) { return std::max(oatDegC + kZeroCelsiusK, 1.0) / kIsaSeaLevelTempK; }

double MachFromCas(double casKt, double pressureRatio) {
    const double seaLevelImpact = ImpactRatio(std::max(casKt, 0.0) / kIsaSeaLevelSoundKt);
    return MachOfImpactRatio(seaLevelImpact / std::max(pressureRatio, 1e-9));
}

double CasFromMach(double mach, double pressureRatio) {
    const double impact = ImpactRatio(std::max(mach, 0.0)) * pressureRatio;
    return MachOfImpactRatio(impact) * kIsaSeaLevelSoundKt;
}

double TasFromMach(double mach, double temperatureRatio) {
    return mach * kIsaSeaLevelSoundKt * std::sqrt(std::max(temperatureRatio, 0.0));
}

}  // namespace sim::flight
