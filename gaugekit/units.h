// Unit factors, each named once. A module that computes with a shortened factor
// keeps it under its own name, with the modules that use it: their results, and
// what other modules compare them with, were made with that factor.
#pragma once

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;
inline constexpr double kRadiansPerDegree = kPi / 180.0;
inline constexpr double kDegreesPerRadian = 180.0 / kPi;

inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kFeetPerMetre = 1.0 / kMetresPerFoot;
inline constexpr double kMetresPerNm = 1852.0;
inline constexpr double kMinutesPerDegree = 60.0;
inline constexpr double kNmPerDegreeOfArc = 60.0;
inline constexpr double kMetresPerDegreeOfArc = kNmPerDegreeOfArc * kMetresPerNm;

// Pi to ten digits: the thrust module's air data, aerodynamics, DME stations and
// aircraft files, the FMC's air data and LEGS page, and the IRS readouts of the
// systems and the overhead.
inline constexpr double kPiTenDigits = 3.141592654;
inline constexpr double kTwoPiTenDigits = 2.0 * kPiTenDigits;
inline constexpr double kRadiansPerDegreeTenDigits = kPiTenDigits / 180.0;
inline constexpr double kDegreesPerRadianTenDigits = 180.0 / kPiTenDigits;

// Pi to twelve digits: the FMC's degree forms and the legs it joins and flies.
inline constexpr double kPiTwelveDigits = 3.14159265359;
inline constexpr double kTwoPiTwelveDigits = 2.0 * kPiTwelveDigits;
inline constexpr double kRadiansPerDegreeTwelveDigits = kPiTwelveDigits / 180.0;
inline constexpr double kDegreesPerRadianTwelveDigits = 180.0 / kPiTwelveDigits;

// Degrees per radian to seven digits: the FMC's offset routes.
inline constexpr double kDegreesPerRadianSevenDigits = 57.29578;

// Feet per metre of the simulator's altitude token (0x20, 0x266) as the AFDS and
// the systems read it, and of its radio height as the AFDS reads it.
inline constexpr double kFeetPerMetreAltitude = 3.28;
inline constexpr double kFeetPerMetreRadio = 3.281;
// The panel interface's altitude field takes the radio factor, its other FSUIPC
// readers this one.
inline constexpr double kFeetPerMetreFsuipc = 3.2808;

// Feet per nautical mile: to two decimals for the FMC's lateral guidance and the
// simulator's receivers, rounded to 6080 for the FMC's descent path, route
// geometry, holds, leg sequencing and vertical guidance.
inline constexpr double kFeetPerNm = 6076.12;
inline constexpr double kFeetPerNmRounded = 6080.0;
