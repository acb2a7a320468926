#include "fmc/nav/atmosphere.h"

#include <cmath>

#include "fmc/nav/kept_results.h"

namespace {

KeptResults<2, double, 2048> keptPowers = {};

}  // namespace

double KeptPow(double base, double exponent) {
    const double arguments[2] = {base, exponent};
    bool hit = false;
    KeptEntry<2, double>& entry = FindKeptResult(keptPowers, arguments, &hit);
    if (hit) return entry.result;
    const double result = std::pow(base, exponent);
    KeepResult(entry, arguments, result);
    return result;
}

static constexpr double kIsentropicExponent = 3.5;
static constexpr double kIsentropicInverse = 0.2857142857142857;   // 2/7

double StandardTemperatureC(double altFt) {
    return altFt <= kTropopauseFt ? 15.0 - kLapseDegPerFt * altFt : kTropopauseTempC;
}

double StandardTemperatureK(double altFt) {
    return altFt < kTropopauseFt ? kSeaLevelTempK - kLapseDegPerFt * altFt : kTropopauseTempK;
}

static double TroposphereBase(double altFt) { return 1.0 - kPressureLapsePerFt * altFt; }

double PressureRatio(double altFt) {
    if (altFt <= kTropopauseFt) return KeptPow(TroposphereBase(altFt), kPressureExponent);
    return kTropopausePressureInHg * std::exp(kStratosphereDecayPerFt * (altFt - kTropopauseFt)) /
           kSeaLevelPressureInHg;
}

double InversePressureRatio(double altFt) {
    if (altFt <= kTropopauseFt) return 1.0 / KeptPow(TroposphereBase(altFt), kPressureExponent);
    return kSeaLevelPressureInHg /
           (std::exp(kStratosphereDecayPerFt * (altFt - kTropopauseFt)) * kTropopausePressureInHg);
}

double AirDensity(double altFt) {
    if (altFt <= kTropopauseFt) return kSeaLevelDensity * KeptPow(TroposphereBase(altFt), kDensityExponent);
    return kTropopauseDensity * std::exp(kStratosphereDecayPerFt * (altFt - kTropopauseFt));
}

double TasFromCas(double casKt, double altFt) {
    double tempC = StandardTemperatureC(altFt);
    double ratio = casKt / kSeaLevelSoundKt;
    double impactInHg = kSeaLevelPressureInHg * (KeptPow(1.0 + 0.2 * ratio * ratio, kIsentropicExponent) - 1.0);
    double staticInHg = kSeaLevelPressureInHg * KeptPow(TroposphereBase(altFt), kPressureExponent);
    double mach = std::sqrt(5.0 * (KeptPow(impactInHg / staticInHg + 1.0, kIsentropicInverse) - 1.0));
    return kSoundPerRootKelvinKt * std::sqrt(tempC + kCelsiusToKelvin) * mach;
}

double TasFromMach(double mach, double altFt) {
    return kSoundPerRootKelvinKt * std::sqrt(StandardTemperatureC(altFt) + kCelsiusToKelvin) * mach;
}

double CasFromMach(double mach, double delta) {
    double a = KeptPow(1.0 + mach * mach / 5.0, kIsentropicExponent);
    double b = KeptPow((a - 1.0) * delta + 1.0, kIsentropicInverse);
    return kSeaLevelSoundRoot5Kt * std::sqrt(b - 1.0);
}

// ((1/delta) (A - 1) + 1)^(2/7) of a CAS: the total-to-static ratio term.
static double ImpactTerm(double casKt, double delta) {
    double ratio = casKt / kSeaLevelSoundKt;
    double a = KeptPow(1.0 + ratio * ratio / 5.0, kIsentropicExponent);
    return KeptPow((1.0 / delta) * (a - 1.0) + 1.0, kIsentropicInverse);
}

double TasFromCasAtRatios(double casKt, double delta, double theta) {
    return kSeaLevelSoundRoot5Kt * std::sqrt((ImpactTerm(casKt, delta) - 1.0) * theta);
}

double MachFromCas(double casKt, double delta) {
    return std::sqrt((ImpactTerm(casKt, delta) - 1.0) * 5.0);
}

double MachFromTas(double tasKt, double theta) { return tasKt / (kSeaLevelSoundKt * std::sqrt(theta)); }
