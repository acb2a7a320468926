/*
 * Pressure and density follow a power law of one linear base up to the tropopause and an
 * exponential decay above it, while temperature falls linearly and then holds. Speeds convert
 * through impact pressure: a CAS fixes it at sea level, its ratio to the local static pressure
 * gives Mach, and temperature turns Mach into TAS. Fractional powers go through KeptPower, whose
 * static tables are the only state the calls share.
 */
#include "fmc/nav/atmosphere.h"

#include <cmath>

double StandardTemperatureC(double altFt) {
    return altFt <= kTropopauseFt ? 15.0 - kLapseDegPerFt * altFt : kTropopauseTempC;
}

double StandardTemperatureK(double altFt) {
    return altFt < kTropopauseFt ? kSeaLevelTempK - kLapseDegPerFt * altFt : kTropopauseTempK;
}

// Falls to zero near 145,442 ft; above that it is negative and a fractional power of it is NaN.
static double TroposphereBase(double altFt) { return 1.0 - kPressureLapsePerFt * altFt; }

double PressureRatio(double altFt) {
    if (altFt <= kTropopauseFt) return KeptPower<kPressureExponent>(TroposphereBase(altFt));
    // The decay constant is negative, so the ratio shrinks with height from 6.6832396 / 29.92126,
    // about 0.2234, at the tropopause.
    return kTropopausePressureInHg * std::exp(kStratosphereDecayPerFt * (altFt - kTropopauseFt)) /
           kSeaLevelPressureInHg;
}

double InversePressureRatio(double altFt) {
    if (altFt <= kTropopauseFt) return 1.0 / KeptPower<kPressureExponent>(TroposphereBase(altFt));
    return kSeaLevelPressureInHg /
           (std::exp(kStratosphereDecayPerFt * (altFt - kTropopauseFt)) * kTropopausePressureInHg);
}

double AirDensity(double altFt) {
    if (altFt <= kTropopauseFt) return kSeaLevelDensity * KeptPower<kDensityExponent>(TroposphereBase(altFt));
    return kTropopauseDensity * std::exp(kStratosphereDecayPerFt * (altFt - kTropopauseFt));
}

double TasFromCas(double casKt, double altFt) {
    double tempC = StandardTemperatureC(altFt);
    double ratio = casKt / kSeaLevelSoundKt;
    double impactInHg = kSeaLevelPressureInHg * (KeptPower<kIsentropicExponent>(1.0 + 0.2 * ratio * ratio) - 1.0);
    double staticInHg = kSeaLevelPressureInHg * KeptPower<kPressureExponent>(TroposphereBase(altFt));
    double mach = std::sqrt(5.0 * (KeptPower<kIsentropicInverse>(impactInHg / staticInHg + 1.0) - 1.0));
    return kSoundPerRootKelvinKt * std::sqrt(tempC + kCelsiusToKelvin) * mach;
}

double TasFromMach(double mach, double altFt) {
    return kSoundPerRootKelvinKt * std::sqrt(StandardTemperatureC(altFt) + kCelsiusToKelvin) * mach;
}

double CasFromMach(double mach, double delta) {
    double a = KeptPower<kIsentropicExponent>(1.0 + mach * mach / 5.0);
    // Delta rescales the impact pressure from local static to sea level. At delta 1 the two powers
    // cancel, leaving CAS = 661.4786 * mach.
    double b = KeptPower<kIsentropicInverse>((a - 1.0) * delta + 1.0);
    return kSeaLevelSoundRoot5Kt * std::sqrt(b - 1.0);
}

double ImpactTerm(double casKt, double delta) {
    double ratio = casKt / kSeaLevelSoundKt;
    double a = KeptPower<kIsentropicExponent>(1.0 + ratio * ratio / 5.0);
    // Delta must be above zero. A smaller delta raises the term, so the same CAS gives a higher
    // Mach number.
    return KeptPower<kIsentropicInverse>((1.0 / delta) * (a - 1.0) + 1.0);
}

double TasFromImpactTerm(double impactTerm, double theta) {
    // The root of 5 that MachFromImpactTerm applies is already inside the constant: 661.4786 *
    // sqrt(5) = 1479.111.
    return kSeaLevelSoundRoot5Kt * std::sqrt((impactTerm - 1.0) * theta);
}

double MachFromImpactTerm(double impactTerm) { return std::sqrt((impactTerm - 1.0) * 5.0); }

double TasFromCasAtRatios(double casKt, double delta, double theta) {
    return TasFromImpactTerm(ImpactTerm(casKt, delta), theta);
}

double MachFromCas(double casKt, double delta) { return MachFromImpactTerm(ImpactTerm(casKt, delta)); }

double MachFromTas(double tasKt, double theta) { return tasKt / (kSeaLevelSoundKt * std::sqrt(theta)); }
