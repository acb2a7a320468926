// The standard atmosphere at a pressure altitude and the conversions between
// calibrated airspeed, Mach number and true airspeed that all performance code
// rests on. Altitudes in feet, speeds in knots; everything in double precision.
// A speed value of 1.0 or more is a CAS in knots, below 1.0 a Mach number.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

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
        entry.result = std::pow(base, Exponent);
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
