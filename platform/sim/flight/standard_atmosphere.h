// The simulator's own standard atmosphere (ISA) and the airspeed conversions its
// air data rest on. The world computes its air apart from the system under test,
// so a fault in the modules' atmosphere shows against it. Altitudes are pressure
// altitudes in feet, speeds in knots.
#pragma once

namespace sim::flight {

inline constexpr double kIsaSeaLevelTempK = 288.15;
inline constexpr double kIsaTropopauseFt = 36089.24;
inline constexpr double kIsaTropopauseTempK = 216.65;
inline constexpr double kIsaLapseKPerFt = 0.0065 * 0.3048;
inline constexpr double kZeroCelsiusK = 273.15;
inline constexpr double kIsaSeaLevelSoundKt = 661.4788;

// Static pressure over the sea-level pressure: the troposphere's power law, then
// the isothermal layer's exponential above the tropopause.
double IsaPressureRatio(double altitudeFt);
double IsaTemperatureC(double altitudeFt);
// Temperature over the sea-level temperature, of an outside air temperature.
double TemperatureRatioOf(double oatDegC);

// Subsonic compressible flow: the impact pressure a calibrated airspeed makes at
// sea level is the one the same pitot sees at any altitude.
double MachFromCas(double casKt, double pressureRatio);
double CasFromMach(double mach, double pressureRatio);
double TasFromMach(double mach, double temperatureRatio);

}  // namespace sim::flight
