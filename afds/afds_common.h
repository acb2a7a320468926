// What the AFDS Parts share: the mode numbers kept in the AfdsRecord, the unit
// conversions of the simulator's trim and aileron values, and small helpers.
#pragma once

#include <cstdint>

#include "gaugekit/hub_records.h"

enum PitchMode : int32_t {
    PITCH_NONE = 0,
    PITCH_ALT_HOLD = 1,
    PITCH_VS = 2,
    PITCH_FLCH = 3,
    PITCH_VNAV = 4,
    PITCH_GS = 5,
    PITCH_FD_TAKEOFF = 6,
    PITCH_TOGA = 7,
    PITCH_FLARE = 8,
};

enum RollMode : int32_t {
    ROLL_NONE = 0,
    ROLL_HDG_HOLD = 1,
    ROLL_HDG_SEL = 2,
    ROLL_LNAV = 3,
    ROLL_LOC = 4,
    ROLL_BCRS = 5,
    ROLL_FD_TAKEOFF = 6,
    ROLL_TOGA = 7,
    ROLL_ROLLOUT = 8,
};

enum AutothrottleMode : int32_t {
    AT_OFF = 0,
    AT_ARMED = 1,
    AT_THROTTLE_HOLD = 2,
    AT_N1 = 3,
    AT_SPD = 4,
    AT_FLCH = 5,
    AT_VNAV = 6,
    AT_RETARD = 7,
    AT_GA = 8,
    AT_UNAVAILABLE = 9,
};

enum AutopilotStatus : int32_t {
    AP_NOT_ENGAGED = 0,
    AP_BAR_DOWN = 1,
    AP_ENGAGED = 3,
};

enum AirGroundState : int32_t {
    AIR_GROUND_GROUND = 0,
    AIR_GROUND_TAKEOFF_ROLL = 1,
    AIR_GROUND_AIRBORNE = 2,
    AIR_GROUND_TOUCHDOWN = 3,
};

// Stabilizer trim event units per radian of the simulator's elevator trim, and
// aileron event units per unit of its aileron trim value.
inline constexpr double kTrimUnitsPerRadian = 76941.36;
inline constexpr double kAileronUnitsPerTrim = 54613.0;
inline constexpr double kFpmPerVerticalSpeedUnit = 0.7689;
inline constexpr double kMachX1000PerMachToken = 0.048828125;   // 1000 / 20480
inline constexpr double kNoValueDouble = 99999.0;
inline constexpr int32_t kBusPowered = 2;
inline constexpr int32_t kIruNavigation = 5;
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
// A difference of directions into -179..180.
double WrapDegrees(double degrees);

// The rounding of the altitude logic: truncated and rounded to ten feet.
int32_t AltitudeRoundedToTen();

// Buses of the ElectricalSystemRecord (2 = powered).
bool LeftMainBusPowered();
bool RightMainBusPowered();
bool EitherMainBusPowered();
bool BusPowered(int32_t busValue);

// The AirDataBlock of the thrust-management module, or NULL until it publishes it.
struct AirDataBlock;
const AirDataBlock* PublishedAirData();
// The indicated airspeed that corresponds to the present Mach: the block's value,
// or the airspeed token while the block is missing.
double AirDataIasKt();
// The reference stabilizer trim in event units; 0 while the block is missing.
double AirDataReferenceTrimUnits();
