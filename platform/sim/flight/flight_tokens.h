// The simulator's token variables that the flight model owns or reads, each with
// its unit: the one place where a token's unit is fixed (README.md gives the
// readers behind the choices).
#pragma once

#include <cstdint>

namespace sim::flight {

enum FlightToken : uint32_t {
    CLOCK_SECOND = 0x05,           // 0..59
    CLOCK_HOUR = 0x06,             // 0..23
    CLOCK_MINUTE = 0x07,           // 0..59
    CLOCK_DAY = 0x08,              // day of the year
    FUEL_JETTISON = 0x0F,          // the jettison switch, 1 on (events 0x10201 / 0x10202)
    // The NAV receivers (nav_receivers.h): NAV 1 is the receiver the autopilot flies.
    NAV1_FREQUENCY_BCD = 0x1B,     // four BCD digits of MHz - 100 (events 0x100AC, 0x100AD)
    NAV2_FREQUENCY_BCD = 0x1C,
    NAV1_COURSE = 0x2D,            // degrees magnetic: the localizer's course, else the OBS
    NAV1_FLAGS = 0x2E,             // 0x80 localizer, 0x40 glide slope, 0x08 no signal, 0x01 DME
    NAV1_OBS = 0x2F,               // degrees (event 0x100B4)
    NAV1_RADIAL = 0x30,            // degrees magnetic from the VOR
    NAV1_TO_FROM = 0x31,           // 0 none, 1 TO, 2 FROM
    NAV1_DME_NM = 0x32,            // slant range, nm; 0 without DME
    NAV2_OBS = 0x33,
    NAV2_FLAGS = 0x34,
    NAV2_NEEDLE = 0x35,
    NAV2_RADIAL = 0x36,
    NAV2_TO_FROM = 0x37,
    NAV2_DME_NM = 0x38,
    NAV2_GLIDE_SLOPE = 0x39,
    NAV2_COURSE = 0x3A,
    ON_GROUND = 0x3C,              // 1 on the ground
    IAS_KT = 0x3D,                 // indicated (calibrated) airspeed, kt
    MACH_X20480 = 0x40,            // Mach x 20480
    VERTICAL_SPEED_RAW = 0x41,     // ft/min / 0.7689
    LATITUDE_RAW = 0x47,           // degrees x 10001750 / 90
    LONGITUDE_RAW = 0x48,          // (degrees mod 360) / 360 x 2^48
    ALTITUDE_M = 0x49,             // ft / 3.28
    ALTITUDE_FT = 0x4A,
    PITCH_DEG = 0x4D,              // nose up negative
    BANK_DEG = 0x4F,               // 0..360, left wing down positive, above 180 a right bank
    MAGNETIC_HEADING = 0x51,       // degrees, true heading less the variation
    MAGNETIC_VARIATION = 0x52,     // degrees, east positive
    TRUE_HEADING = 0x56,
    STATE_TRIGGER_A = 0x67,        // the AFDS sends 0x100FF while it is nonzero
    AIRBORNE = 0x6C,               // nonzero in the air
    AP_ALTITUDE_REFERENCE = 0x6D,  // value of event 0x1024C
    AP_VS_REFERENCE = 0x78,        // value of event 0x101F4
    STATE_TRIGGER_C = 0x7B,        // the AFDS sends 0x10144 while it is nonzero
    LEFT_THROTTLE = 0x80,          // lever, 0..16383 (negative: reverse)
    LEFT_COMBUSTION = 0x83,        // 1 while the left engine runs
    RIGHT_THROTTLE = 0xA3,
    RIGHT_COMBUSTION = 0xA6,
    CENTER_TANK_LEVEL = 0x121,     // x 2^-23 of the tank
    CENTER_TANK_CAPACITY = 0x122,  // gallons
    LEFT_MAIN_TANK_LEVEL = 0x123,
    LEFT_MAIN_TANK_CAPACITY = 0x124,
    RIGHT_MAIN_TANK_LEVEL = 0x129,
    RIGHT_MAIN_TANK_CAPACITY = 0x12A,
    LEFT_MAIN_TANK_GALLONS = 0x12F,  // fuel in the tank, gallons
    RIGHT_MAIN_TANK_GALLONS = 0x130,
    CENTER_TANK_GALLONS = 0x131,
    FUEL_WEIGHT_PER_GALLON = 0x132,  // lb
    LEFT_ENGINE_TANK = 0x133,      // tank code the left engine draws from (event 0x101AA)
    BRAKE_APPLICATION = 0x142,     // the wheel brakes, 0 off .. 16383 full (a script's pedals)
    PARKING_BRAKE = 0x143,         // nonzero: set (event 0x100D8 toggles)
    SPOILERS_ARMED = 0x144,        // 1 armed (event 0x10212), 0 once the handle moves (0x100FA)
    SPOILER_HANDLE = 0x145,        // 0 stowed .. 16383 full; up to 4800 the ARMED band, no panel out
    FLAPS_HANDLE = 0x148,          // 0..16383, set by event 0x100A2
    FLAPS_LEFT = 0x149,            // the surfaces, 0..16383
    FLAPS_RIGHT = 0x14A,
    GEAR_HANDLE = 0x14B,           // 0 up, 16383 down (events 0x1021F, 0x10220, 0x100A4)
    GEAR_POSITION_LEFT = 0x14C,    // 0 up .. 16383 down
    GEAR_POSITION_NOSE = 0x14D,    // the same (a nonzero value takes 12 ft off the AFDS's radio height)
    GEAR_POSITION_RIGHT = 0x14E,
    SIM_RATE = 0x150,              // simulation rate, 1.0 normal
    OAT_DEG_C = 0x155,             // outside air temperature, degrees C
    WIND_SPEED_KT = 0x157,
    WIND_DIRECTION = 0x158,        // degrees, from
    WIND_EAST = 0x159,             // velocity east, kt / 1.9394
    WIND_NORTH = 0x15B,            // velocity north, kt / 1.9394
    PRESSURE_RATIO_X16384 = 0x15C, // static pressure ratio delta x 16384
    OAT_DEG_C_DIV_256 = 0x15E,     // outside air temperature, degrees C / 256 (README.md: the choice)
    GROUND_SPEED_FPS = 0x227,      // ground speed, ft/s (kt / 0.5925)
    LEFT_LEVER_FRACTION = 0x22E,   // left lever, fraction of full travel (0x80 / 16384)
    LEFT_STARTER = 0x22F,          // 1 from a start event until the model takes it (the starter engages)
    LEFT_FUEL = 0x230,             // 1 while the fuel reaches the left engine
    LEFT_EGT_RANKINE = 0x237,      // exhaust gas temperature, degrees Rankine
    RIGHT_LEVER_FRACTION = 0x238,
    RIGHT_STARTER = 0x239,
    RIGHT_FUEL = 0x23A,
    RIGHT_EGT_RANKINE = 0x241,
    RADIO_HEIGHT_M = 0x266,        // (altitude - ground) / 3.281
    LEFT_N1 = 0x270,               // percent
    LEFT_N2 = 0x271,               // percent
    LEFT_FUEL_FLOW = 0x27E,        // lb/h the left engine burns
    RIGHT_N1 = 0x283,
    RIGHT_N2 = 0x284,
    RIGHT_FUEL_FLOW = 0x291,
    SIM_AUTOBRAKE = 0x2E7,         // 0 RTO, 1 off, 2..5 the landing settings (events 0x102FA / 0x102FB)
    FLAPS_FREE = 0x302,            // nonzero: the flaps have the power to move (event 0x102F5 toggles)
    GEAR_FREE = 0x303,             // nonzero: the gear has the power to move (event 0x1033B toggles)
    ELEVATOR_POSITION = 0x30E,     // elevator position event value / -30000
    ELEVATOR_TRIM_RAD = 0x30F,     // radians; x 76941.36 = trim event units
    AILERON_TRIM = 0x310,          // aileron command / -54613
    RUDDER = 0x312,                // the rudder command (0x100E4) as it came; rudder position event value / -39900
    RUDDER_TRIM_RAD = 0x313,       // radians, 0.1 degree a step, within +-20 degrees
    ANGLE_OF_ATTACK_RAD = 0x315,   // radians
    STATE_TRIGGER_B = 0x318,       // the AFDS sends 0x102F0 while it is zero
    NAV1_NEEDLE = 0x33A,           // -127..127, full scale 2.5 degrees off a localizer, 10 off a radial;
                                   // positive while the course lies to the right; 0 without signal
    STATE_TRIGGER_D = 0x350,       // the AFDS sends 0x10347 while it is nonzero
    NAV1_GLIDE_SLOPE = 0x352,      // degrees above the 3 degree glide path; 0 without one
    RIGHT_ENGINE_TANK = 0x38A,     // event 0x103DB
};

inline constexpr double kTrimUnitsPerRadian = 76941.36;
inline constexpr double kAileronUnitsPerTrim = 54613.0;
inline constexpr double kElevatorPositionUnits = 30000.0;
inline constexpr double kRudderPositionUnits = 39900.0;
inline constexpr double kFpmPerVerticalSpeedUnit = 0.7689;
inline constexpr double kFeetPerMetreAltitude = 3.28;
inline constexpr double kFeetPerMetreRadio = 3.281;
inline constexpr double kKnotsPerFootPerSecond = 0.5925;
inline constexpr double kGearDownPosition = 16383.0;   // the handle and the legs
inline constexpr double kFlapsFullSurface = 16383.0;   // the surfaces' scale
inline constexpr double kSpoilerHandleFull = 16383.0;
inline constexpr double kSpoilerHandleArmedBandTop = 4800.0;
inline constexpr double kBrakeApplicationFull = 16383.0;
inline constexpr double kReverseLeverFull = -4096.0;   // a lever below 0 is in reverse
inline constexpr double kLatitudeUnitsPerDegree = 10001750.0 / 90.0;
inline constexpr double kLongitudeUnitsPerTurn = 281474976710656.0;   // 2^48
inline constexpr double kWindUnitsPerKnot = 1.0 / 1.9394;
inline constexpr double kLeverFullTravel = 16384.0;
inline constexpr double kPressureRatioUnits = 16384.0;
inline constexpr double kOatUnitsPerDegreeC = 1.0 / 256.0;

// The tanks: levels in 2^-23 of the tank (the unit FSUIPC gives them too).
enum FuelTank { TANK_CENTER = 0, TANK_LEFT_MAIN = 1, TANK_RIGHT_MAIN = 2, TANK_COUNT = 3 };
inline constexpr double kTankLevelFullUnits = 8388608.0;
// The codes of the tank an engine draws from.
inline constexpr int kTankCodeLeftMain = 2;
inline constexpr int kTankCodeRightMain = 3;
inline constexpr int kTankCodeCenter = 6;

}  // namespace sim::flight
