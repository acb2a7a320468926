// The standard atmosphere at a pressure altitude and the conversions between
// calibrated airspeed, Mach number and true airspeed that all performance code
// rests on. Altitudes in feet, speeds in knots; everything in double precision.
// A speed value of 1.0 or more is a CAS in knots, below 1.0 a Mach number.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__i386__) && defined(__GLIBC__)
#include <fpu_control.h>
#endif

inline constexpr double kTropopauseFt = 36089.24;
inline constexpr double kLapseDegPerFt = 0.0019812;
inline constexpr double kSeaLevelTempK = 288.15;
inline constexpr double kTropopauseTempC = -56.5;
inline constexpr double kTropopauseTempK = 216.65;
inline constexpr double kCelsiusToKelvin = 273.15;
inline constexpr double kSeaLevelSoundKt = 661.4786;
inline constexpr double kSeaLevelSoundRoot5Kt = 1479.111;
inline constexpr double kSoundPerRootKelvinKt = 38.967854;
inline constexpr double kSeaLevelPressureInHg = 29.92126;
inline constexpr double kTropopausePressureInHg = 6.6832396;
inline constexpr double kPressureLapsePerFt = 6.8755856e-6;
inline constexpr double kPressureExponent = 5.2558797;
inline constexpr double kDensityExponent = 4.2558797;
inline constexpr double kSeaLevelDensity = 0.002376892;          // slug/ft^3
inline constexpr double kTropopauseDensity = 0.0007061166170352;  // slug/ft^3
inline constexpr double kStratosphereDecayPerFt = -4.806346e-05;
// Impact pressure over static: (1 + M^2/5)^3.5; the inverse takes the 2/7th power.
inline constexpr double kIsentropicExponent = 3.5;
inline constexpr double kIsentropicExponentLessOne = kIsentropicExponent - 1.0;
inline constexpr double kIsentropicInverse = 0.2857142857142857;   // 2/7
inline constexpr double kKnotsToFtPerSec = 1.6878056;
inline constexpr double kGravityFtPerSec2 = 32.2;

// base^(whole + 1/2) for whole 2 or 3, bit for bit pow's, as base^whole * sqrt(base)
// in long double: on the x87's 64-bit mantissa the root is correctly rounded and
// each product rounded once, so the power is within 4 units of 2^-64 of the true
// one, and pow's own (x87 as well) within a few more. Where it lies 64 units of its
// last place or more from the midpoint between two doubles, both round to the same
// double; nearer a midpoint (one base in 16, where pow may round the other
// way), outside the bases the atmosphere takes, or under another rounding or
// precision, pow itself.
inline double HalfWholePower(double base, int whole) {
    const double exponent = whole + 0.5;
#if defined(__i386__) && defined(__GLIBC__)
    if (!(base >= 0.5 && base <= 4.0)) return std::pow(base, exponent);
    fpu_control_t control = 0;
    _FPU_GETCW(control);
    if ((control & (_FPU_RC_ZERO | _FPU_EXTENDED)) != (_FPU_RC_NEAREST | _FPU_EXTENDED)) {
        return std::pow(base, exponent);
    }
    const long double x = base;
    long double power = std::sqrt(x) * (x * x);
    if (whole == 3) power *= x;
    uint64_t mantissa = 0;
    std::memcpy(&mantissa, &power, sizeof(mantissa));
    // The 11 bits the rounding to double drops, against their half.
    const int fromMidpoint = static_cast<int>(mantissa & 0x7FF) - 0x400;
    if (fromMidpoint > -64 && fromMidpoint < 64) return std::pow(base, exponent);
    return static_cast<double>(power);
#else
    return std::pow(base, exponent);
#endif
}

// pow(base, Exponent), bit for bit, with the results of the last bases kept, one
// table for each exponent: a prediction pass takes the same powers of the same
// altitudes and speeds over and over (every cruise leg at the cruise altitude,
// each speed converted twice). A table starts with every entry at base +0.0,
// whose power is +0.0 for every positive exponent.
template <const double& Exponent>
double KeptPower(double base) {
    static_assert(Exponent > 0.0);
    struct Entry {
        uint64_t base;
        double result;
    };
    static Entry kept[1024] = {};
    uint64_t bits = 0;
    std::memcpy(&bits, &base, sizeof(bits));
    // In 32-bit halves: the module runs 32-bit, where a 64-bit multiply is three.
    const uint32_t hash = (static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32) * 0x85EBCA77u) * 0x9E3779B1u;
    Entry& entry = kept[hash >> 22];
    if (entry.base != bits) {
        entry.base = bits;
        if constexpr (Exponent == 2.5 || Exponent == 3.5) {
            entry.result = HalfWholePower(base, static_cast<int>(Exponent));
        } else {
            entry.result = std::pow(base, Exponent);
        }
    }
    return entry.result;
}

// True airspeed (kt) of a CAS at an altitude. The static pressure takes the
// tropospheric power law at every altitude, above the tropopause too.
double TasFromCas(double casKt, double altFt);
// True airspeed (kt) of a Mach number at an altitude's standard temperature.
double TasFromMach(double mach, double altFt);
// CAS (kt) of a Mach number at a pressure ratio.
double CasFromMach(double mach, double delta);
// TAS (kt) of a CAS at a pressure ratio and temperature ratio.
double TasFromCasAtRatios(double casKt, double delta, double theta);
// Mach number of a CAS at a pressure ratio.
double MachFromCas(double casKt, double delta);
// ((1/delta) (A - 1) + 1)^(2/7) of a CAS, from which MachFromCas and
// TasFromCasAtRatios take their results: a point that needs both takes it once.
double ImpactTerm(double casKt, double delta);
double MachFromImpactTerm(double impactTerm);
double TasFromImpactTerm(double impactTerm, double theta);
// Mach number of a TAS at a temperature ratio.
double MachFromTas(double tasKt, double theta);
double PressureRatio(double altFt);

// Standard temperature, degrees C: the tropospheric lapse up to and including the
// tropopause.
double StandardTemperatureC(double altFt);
// The kelvin form of the integrators: 216.65 K already at the tropopause.
double StandardTemperatureK(double altFt);
// 29.92126 / p, computed from the same two forms as PressureRatio.
double InversePressureRatio(double altFt);
double AirDensity(double altFt);
