// What the AFDS logic's units share: the unit conversions of the simulator's
// trim and aileron values, and small helpers. The mode numbers they keep in the
// AfdsRecord are the record's own (gaugekit/records/afds_record.h).
#pragma once

#include <cstdint>

#include "afds/module/module_values.h"

// Aileron event units per unit of the simulator's aileron trim value (the trim's
// own factor is the module's, afds/module/module_values.h).
inline constexpr double kAileronUnitsPerTrim = 54613.0;
inline constexpr double kFpmPerVerticalSpeedUnit = 0.7689;
inline constexpr double kMachX1000PerMachToken = 0.048828125;   // 1000 / 20480
inline constexpr double kNoValueDouble = 99999.0;
inline constexpr int32_t kHydraulicEngagePsi = 2500;

template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : (value > high ? high : value);
}

// The simulation rate x 100 as the laws divide by it: never 0 or less, whatever
// the record holds.
int32_t SimRateX100();
// True airspeed in knots from the Mach token and the temperature token.
double TrueAirspeedKt();
// A token angle in 0..360 as -180..180.
double SignedDegrees(double degrees);
// A direction or a difference of directions into -180..180 (-180 itself becomes
// 180), by whole turns.
double WrapDegreesSigned(double degrees);

// The rounding of the altitude logic: truncated and rounded to ten feet.
int32_t AltitudeRoundedToTen();

// The main AC buses of the ElectricalSystemRecord (BusPowered).
bool LeftMainBusPowered();
bool RightMainBusPowered();
bool EitherMainBusPowered();

// The AirDataBlock of the thrust-management module, or NULL until it publishes it.
struct AirDataBlock;
const AirDataBlock* PublishedAirData();
// The indicated airspeed that corresponds to the present Mach: the block's value,
// or the airspeed token while the block is missing.
double AirDataIasKt();
// The reference stabilizer trim in event units; 0 while the block is missing.
double AirDataReferenceTrimUnits();
