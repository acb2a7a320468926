// AfdsRecord (hub entry 0): autopilot, flight director and autothrottle state, the
// MCP windows, the radio tuning modes, the takeoff speeds and what the AFDS logic
// publishes. The AFDS logic writes most fields, the failure logic the failure
// fields; the thrust module writes autothrottleMode, speedWindowMach, speedWindow
// and autothrottleActive itself. 99999 (99999.0) means "no value" where noted.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

// Install defaults of the AFDS frame: +0x68, +0x6c = 1; the three targets
// 99999.0; simRateX100 = 100.
inline constexpr double kAfdsTargetReset = 99999.0;

// The AFDS logic's mode numbers, kept in the record (the AFDS writes them; the
// thrust module, the FMC and the systems read them).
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

// The autothrottle mode: the AFDS chooses it, the thrust module flies it.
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
    AP_EMERGENCY_POWER = 2,   // the AFDS never writes it; the electrical system's emergency power waits for it
    AP_ENGAGED = 3,
};

// The autopilot channels by number (firstCommandChannel; 0 none).
enum AutopilotChannel : int32_t { AP_CHANNEL_NONE = 0, AP_CHANNEL_LEFT = 1, AP_CHANNEL_CENTER = 2, AP_CHANNEL_RIGHT = 3 };

enum AirGroundState : int32_t {
    AIR_GROUND_GROUND = 0,
    AIR_GROUND_TAKEOFF_ROLL = 1,
    AIR_GROUND_AIRBORNE = 2,
    AIR_GROUND_TOUCHDOWN = 3,
};

// autopilotFailure, a grade (failure logic): 1 refuses autoland, each grade above
// drops one more autopilot channel (L, then C, then R).
enum AutopilotFailure : int32_t {
    AUTOPILOT_FAILURE_NONE = 0,
    AUTOPILOT_FAILURE_AUTOLAND = 1,
    AUTOPILOT_FAILURE_ONE_AUTOPILOT = 2,
    AUTOPILOT_FAILURE_TWO_AUTOPILOTS = 3,
    AUTOPILOT_FAILURE_THREE_AUTOPILOTS = 4,
};

// flightDirectorFailure: which flight director channel fails (failure logic).
enum FlightDirectorFailure : int32_t {
    FLIGHT_DIRECTOR_FAILURE_NONE = 0,
    FLIGHT_DIRECTOR_FAILURE_PITCH = 1,
    FLIGHT_DIRECTOR_FAILURE_ROLL = 2,
    FLIGHT_DIRECTOR_FAILURE_BOTH = 3,
};
// Whether a flight director failure takes the pitch or the roll channel.
inline constexpr bool FlightDirectorPitchFailed(int32_t failure) {
    return failure == FLIGHT_DIRECTOR_FAILURE_PITCH || failure == FLIGHT_DIRECTOR_FAILURE_BOTH;
}
inline constexpr bool FlightDirectorRollFailed(int32_t failure) { return failure >= FLIGHT_DIRECTOR_FAILURE_ROLL; }

// radioAltimeterFailure (failure logic): blocks autoland and parks the radio-height tape.
enum RadioAltimeterFailure : int32_t { RADIO_ALTIMETER_FAILURE_NONE = 0, RADIO_ALTIMETER_FAILURE_COMPLETE = 1 };

// rollServoFailure: which flight control fails (failure logic).
enum FlightControlsFailure : int32_t {
    FLIGHT_CONTROLS_FAILURE_NONE = 0,
    FLIGHT_CONTROLS_FAILURE_RUDDER = 1,
    FLIGHT_CONTROLS_FAILURE_ELEVATOR = 2,
    FLIGHT_CONTROLS_FAILURE_AILERONS = 3,   // stops the aileron output
};

// navigationFailure (failure logic): any refuses VNAV and LNAV.
enum NavigationFailure : int32_t {
    NAVIGATION_FAILURE_NONE = 0,
    NAVIGATION_FAILURE_VNAV_LNAV = 1,
    NAVIGATION_FAILURE_FMC = 2,   // also fails the FMC
};

// navReceiverFailure (failure logic).
enum NavReceiverFailure : int32_t {
    NAV_RECEIVER_FAILURE_NONE = 0,
    NAV_RECEIVER_FAILURE_NO_AUTO_TUNING = 1,
    NAV_RECEIVER_FAILURE_BOTH_RECEIVERS = 2,   // also blocks autoland
};

// autothrottleFailure (failure logic).
enum AutothrottleFailure : int32_t {
    AUTOTHROTTLE_FAILURE_NONE = 0,
    AUTOTHROTTLE_FAILURE_BLOCKS_N1 = 1,
    AUTOTHROTTLE_FAILURE_UNAVAILABLE = 2,
};

// efisFailure: which side's displays fail (failure logic).
enum EfisFailure : int32_t { EFIS_FAILURE_NONE = 0, EFIS_FAILURE_LEFT = 1, EFIS_FAILURE_RIGHT = 2, EFIS_FAILURE_BOTH = 3 };

// nav1TuningMode, nav2TuningMode: how the receiver is tuned (not set before the
// AFDS logic's first frame).
enum NavTuningMode : int32_t { NAV_TUNING_NOT_SET = 0, NAV_TUNING_AUTO = 1, NAV_TUNING_MANUAL = 2, NAV_TUNING_FAILED = 3 };

// localizerSubMode, the stage of the localizer law: the far and the near intercept
// (deviation at least 20, at least 10), then the deviation rate damped, then the
// deviation tracked.
enum LocalizerLawStage : int32_t {
    LOCALIZER_STAGE_NONE = 0,
    LOCALIZER_STAGE_FAR_INTERCEPT = 1,
    LOCALIZER_STAGE_NEAR_INTERCEPT = 2,
    LOCALIZER_STAGE_RATE = 3,
    LOCALIZER_STAGE_DEVIATION = 4,
};

// The autoland status: the two multi-channel stages are the highest.
enum AutolandStatus : int32_t {
    AUTOLAND_NONE = 0,
    AUTOLAND_NO_AUTOLAND = 1,
    AUTOLAND_REDUCED = 2,
    AUTOLAND_MULTI_CHANNEL_1 = 3,
    AUTOLAND_MULTI_CHANNEL_2 = 4,
};

// speedWindowMach: whether the speed window holds knots or Mach x 1000.
enum SpeedWindowUnit : int32_t { SPEED_WINDOW_KNOTS = 0, SPEED_WINDOW_MACH = 1 };

// pitchTrimHold, the trim step the pitch laws hold (0 none): in G/S, and held high
// in the flare and while the FL CH law overrides.
inline constexpr uint8_t kPitchTrimHoldGlideSlope = 50;
inline constexpr uint8_t kPitchTrimHoldHigh = 75;

// The bank limit selector's last position (25 degrees).
inline constexpr int32_t kBankLimitSelectorLast = 5;

// The MCP windows' limits: the altitude window in feet, the speed window in knots
// or in Mach x 1000, the vertical speed window in ft/min.
inline constexpr int32_t kAltitudeWindowMaxFt = 50000;
inline constexpr int32_t kSpeedWindowMinKt = 100;
inline constexpr int32_t kSpeedWindowMaxKt = 399;
inline constexpr int32_t kSpeedWindowMinMachX1000 = 400;
inline constexpr int32_t kSpeedWindowMaxMachX1000 = 950;
inline constexpr int32_t kVerticalSpeedWindowMinFpm = -8000;
inline constexpr int32_t kVerticalSpeedWindowMaxFpm = 6000;

// The modes by the names scripts write (`AfdsRecord.pitchModeActive == ALT_HOLD`).
inline constexpr FieldValueName kPitchModeNames[] = {
    {"NONE", PITCH_NONE}, {"ALT_HOLD", PITCH_ALT_HOLD},       {"VS", PITCH_VS},     {"FLCH", PITCH_FLCH},
    {"VNAV", PITCH_VNAV}, {"GS", PITCH_GS}, {"FD_TAKEOFF", PITCH_FD_TAKEOFF}, {"TOGA", PITCH_TOGA},
    {"FLARE", PITCH_FLARE},
};
inline constexpr FieldValueName kRollModeNames[] = {
    {"NONE", ROLL_NONE}, {"HDG_HOLD", ROLL_HDG_HOLD}, {"HDG_SEL", ROLL_HDG_SEL}, {"LNAV", ROLL_LNAV},
    {"LOC", ROLL_LOC},   {"BCRS", ROLL_BCRS}, {"FD_TAKEOFF", ROLL_FD_TAKEOFF}, {"TOGA", ROLL_TOGA},
    {"ROLLOUT", ROLL_ROLLOUT},
};
inline constexpr FieldValueName kAutothrottleModeNames[] = {
    {"OFF", AT_OFF},   {"ARMED", AT_ARMED}, {"THROTTLE_HOLD", AT_THROTTLE_HOLD}, {"N1", AT_N1},
    {"SPD", AT_SPD},   {"FLCH", AT_FLCH},   {"VNAV", AT_VNAV},   {"RETARD", AT_RETARD},
    {"GA", AT_GA},     {"UNAVAILABLE", AT_UNAVAILABLE},
};
inline constexpr FieldValueName kAutopilotStatusNames[] = {
    {"NOT_ENGAGED", AP_NOT_ENGAGED}, {"BAR_DOWN", AP_BAR_DOWN}, {"ENGAGED", AP_ENGAGED},
};
inline constexpr FieldValueName kAutolandStatusNames[] = {
    {"NONE", AUTOLAND_NONE}, {"NO_AUTOLAND", AUTOLAND_NO_AUTOLAND}, {"REDUCED", AUTOLAND_REDUCED},
    {"MULTI_CHANNEL_1", AUTOLAND_MULTI_CHANNEL_1}, {"MULTI_CHANNEL_2", AUTOLAND_MULTI_CHANNEL_2},
};
inline constexpr FieldValueName kAirGroundStateNames[] = {
    {"GROUND", AIR_GROUND_GROUND}, {"TAKEOFF_ROLL", AIR_GROUND_TAKEOFF_ROLL},
    {"AIRBORNE", AIR_GROUND_AIRBORNE}, {"TOUCHDOWN", AIR_GROUND_TOUCHDOWN},
};

struct AfdsRecord {
    int32_t autopilotStatus;          // 0 not engaged, 1 disconnect bar down, 3 engaged
    // AutothrottleMode. Two writers: the AFDS logic every frame (the MCP's switches,
    // the pitch modes, the disconnects), and the thrust module when a thrust rating
    // is selected on its panel (THR HOLD becomes N1).
    int32_t autothrottleMode;
    int32_t flightDirectorOn;
    int32_t cmdLeft;
    int32_t cmdCenter;
    int32_t cmdRight;
    int32_t altitudeCaptureLatch;     // while set, the target altitude is not refreshed from the window
    int32_t autopilotFailure;         // AutopilotFailure
    int32_t flightDirectorFailure;    // FlightDirectorFailure
    int32_t pitchModeArmed;
    // 0 none, 1 ALT HOLD, 2 V/S, 3 FL CH, 4 VNAV, 5 G/S, 6 F/D takeoff, 7 TO/GA, 8 flare
    int32_t pitchModeActive;
    int32_t rollModeArmed;
    // 0 none, 1 HDG HOLD, 2 HDG SEL, 3 LNAV, 4 LOC, 5 B/CRS, 6 F/D takeoff, 7 TO/GA, 8 rollout
    int32_t rollModeActive;
    int32_t bankLimitSelector;        // 0 automatic, 1..kBankLimitSelectorLast = 5..25 degrees
    // SpeedWindowUnit. Two writers, as speedWindow: the AFDS logic (the MCP's
    // switches and the pitch modes), and the thrust module, which sets knots while on
    // the ground when it works out the reference speeds.
    int32_t speedWindowMach;
    int32_t autolandStatus;           // 0 none, 1 no autoland, 2 reduced, 3/4 multi-channel
    double altitudeWindow;            // MCP altitude window, ft
    double targetAltitude;            // altitude target of the pitch logic, ft
    double headingWindow;             // MCP heading window, degrees
    double holdHeading;               // heading held by HDG HOLD, TO/GA, takeoff; the FMC sets it at END OF ROUTE
    int32_t verticalSpeedWindow;      // ft/min
    // Knots, or Mach x 1000. Two writers: the AFDS logic (the MCP's speed knob, the
    // pitch modes), and the thrust module, which sets V2 while on the ground when it
    // works out the reference speeds.
    int16_t speedWindow;
    uint8_t reserved_0x66[2];
    int32_t altitudeHoldReset;        // ALT HOLD takes a new target on its next frame
    int32_t headingHoldReset;         // HDG HOLD takes a new heading
    int32_t airGroundState;           // 0 ground, 1 takeoff roll, 2 airborne, 3 landed
    uint8_t reserved_0x74[4];
    double radioHeight;               // ft
    double speedKt;                   // ground speed, kt (token 0x227 x 0.5925)
    double pitchBar;                  // flight director pitch bar, -40..40
    double rollBar;                   // flight director roll bar
    int32_t stabTrimAlert;            // cleared by the trim logic when trim power returns
    int32_t pitchModeChanged;
    int32_t rollModeChanged;
    int32_t altitudeAlert;            // light, 1 while 300 < deviation < 900 ft
    int32_t nav1TuningMode;           // NavTuningMode
    int32_t firstCommandChannel;      // AutopilotChannel engaged alone before a second one
    int32_t runwayCourse;             // 1..360, used on localizer capture instead of the receiver's
    int32_t speedIntervention;        // speed window not driven by VNAV
    int32_t navReceiverFailure;       // NavReceiverFailure
    int32_t radioAltimeterFailure;    // RadioAltimeterFailure
    int32_t navigationFailure;        // NavigationFailure
    int32_t autothrottleFailure;      // AutothrottleFailure
    int8_t iruDriftRate[3];           // left, center, right IRU, -14..14, drawn at align start
    uint8_t reserved_0xcb[1];
    int32_t rollServoFailure;         // FlightControlsFailure
    uint8_t reserved_0xd0[1];
    uint8_t pitchTrimHold;            // 0, kPitchTrimHoldGlideSlope, kPitchTrimHoldHigh
    uint8_t reserved_0xd2[6];
    double targetAileron;             // roll law target; 99999.0 = reset
    int32_t rollCommandActive;        // engaged with a roll mode other than 0, 6 and 8
    int32_t aileronEventSent;         // 1 once event 0x100E3 was sent; nothing reads it
    int32_t autothrottleActive;       // thrust module, every 200 ms: A/T mode >= 3, not 7/9, not in flare
    uint8_t reserved_0xec[4];
    double targetRudder;              // rollout target; 99999.0 = reset
    double targetTrim;                // stabilizer trim target, event units; 99999.0 = reset
    int32_t rolloutFlareActive;       // engaged with roll mode 8 or pitch mode 8
    int32_t rudderEventSent;          // 1 once event 0x100E4 was sent; nothing reads it
    int32_t simRateX100;              // simulation rate x 100
    int32_t pitchTrimAvailable;       // the autopilot can drive the stabilizer trim
    double targetVerticalSpeed;       // speed-on-pitch law target, ft/min; 99999.0 = reset
    int32_t autolandAcknowledge;      // autoland annunciator reset pressed
    int32_t nav2TuningMode;           // NavTuningMode
    int32_t efisFailure;              // EfisFailure
    int32_t captainFdOn;              // switch or TO/GA
    int32_t firstOfficerFdOn;
    uint8_t reserved_0x12c[4];
    double stabTrimPosition;          // event units; (v + 2716) x 0.0007329842931937172 on the indicator
    int32_t cmdDropRequest;
    int32_t autolandAnnunciation;     // low byte shown, after 90 ticks of stability
    int32_t speedV1;                  // kt
    int32_t speedVr;                  // kt
    int32_t speedV2;                  // kt
    int32_t referenceSpeed;           // takeoff table column 9; base of the first-officer flap speeds
    int32_t descentAnnounced;         // cabin announcements; also 1 on EXEC of an ALTN diversion
    int32_t resetAltitudeRequest;     // MCP altitude still at or above cruise 15..17 nm before T/D
    int32_t localizerSignalLost;
    int32_t glideSlopeSignalLost;     // nothing reads it
    int32_t rudderTrimKeyCounter;     // direction and age, -25..25
    int32_t localizerFarOut;          // localizer deviation 10 or more
    int32_t captainFdSwitch;          // named variable "ZOMACaptFD"
    int32_t firstOfficerFdSwitch;     // named variable "ZOMAFOFD"
    int32_t localizerSubMode;         // LocalizerLawStage
};

static_assert(sizeof(AfdsRecord) == 0x174);
static_assert(offsetof(AfdsRecord, autopilotStatus) == 0x00);
static_assert(offsetof(AfdsRecord, autothrottleMode) == 0x04);
static_assert(offsetof(AfdsRecord, flightDirectorOn) == 0x08);
static_assert(offsetof(AfdsRecord, cmdLeft) == 0x0c);
static_assert(offsetof(AfdsRecord, cmdCenter) == 0x10);
static_assert(offsetof(AfdsRecord, cmdRight) == 0x14);
static_assert(offsetof(AfdsRecord, altitudeCaptureLatch) == 0x18);
static_assert(offsetof(AfdsRecord, autopilotFailure) == 0x1c);
static_assert(offsetof(AfdsRecord, flightDirectorFailure) == 0x20);
static_assert(offsetof(AfdsRecord, pitchModeArmed) == 0x24);
static_assert(offsetof(AfdsRecord, pitchModeActive) == 0x28);
static_assert(offsetof(AfdsRecord, rollModeArmed) == 0x2c);
static_assert(offsetof(AfdsRecord, rollModeActive) == 0x30);
static_assert(offsetof(AfdsRecord, bankLimitSelector) == 0x34);
static_assert(offsetof(AfdsRecord, speedWindowMach) == 0x38);
static_assert(offsetof(AfdsRecord, autolandStatus) == 0x3c);
static_assert(offsetof(AfdsRecord, altitudeWindow) == 0x40);
static_assert(offsetof(AfdsRecord, targetAltitude) == 0x48);
static_assert(offsetof(AfdsRecord, headingWindow) == 0x50);
static_assert(offsetof(AfdsRecord, holdHeading) == 0x58);
static_assert(offsetof(AfdsRecord, verticalSpeedWindow) == 0x60);
static_assert(offsetof(AfdsRecord, speedWindow) == 0x64);
static_assert(offsetof(AfdsRecord, altitudeHoldReset) == 0x68);
static_assert(offsetof(AfdsRecord, headingHoldReset) == 0x6c);
static_assert(offsetof(AfdsRecord, airGroundState) == 0x70);
static_assert(offsetof(AfdsRecord, radioHeight) == 0x78);
static_assert(offsetof(AfdsRecord, speedKt) == 0x80);
static_assert(offsetof(AfdsRecord, pitchBar) == 0x88);
static_assert(offsetof(AfdsRecord, rollBar) == 0x90);
static_assert(offsetof(AfdsRecord, stabTrimAlert) == 0x98);
static_assert(offsetof(AfdsRecord, pitchModeChanged) == 0x9c);
static_assert(offsetof(AfdsRecord, rollModeChanged) == 0xa0);
static_assert(offsetof(AfdsRecord, altitudeAlert) == 0xa4);
static_assert(offsetof(AfdsRecord, nav1TuningMode) == 0xa8);
static_assert(offsetof(AfdsRecord, firstCommandChannel) == 0xac);
static_assert(offsetof(AfdsRecord, runwayCourse) == 0xb0);
static_assert(offsetof(AfdsRecord, speedIntervention) == 0xb4);
static_assert(offsetof(AfdsRecord, navReceiverFailure) == 0xb8);
static_assert(offsetof(AfdsRecord, radioAltimeterFailure) == 0xbc);
static_assert(offsetof(AfdsRecord, navigationFailure) == 0xc0);
static_assert(offsetof(AfdsRecord, autothrottleFailure) == 0xc4);
static_assert(offsetof(AfdsRecord, iruDriftRate) == 0xc8);
static_assert(offsetof(AfdsRecord, iruDriftRate) + 2 == 0xca);
static_assert(offsetof(AfdsRecord, rollServoFailure) == 0xcc);
static_assert(offsetof(AfdsRecord, pitchTrimHold) == 0xd1);
static_assert(offsetof(AfdsRecord, targetAileron) == 0xd8);
static_assert(offsetof(AfdsRecord, rollCommandActive) == 0xe0);
static_assert(offsetof(AfdsRecord, aileronEventSent) == 0xe4);
static_assert(offsetof(AfdsRecord, autothrottleActive) == 0xe8);
static_assert(offsetof(AfdsRecord, targetRudder) == 0xf0);
static_assert(offsetof(AfdsRecord, targetTrim) == 0xf8);
static_assert(offsetof(AfdsRecord, rolloutFlareActive) == 0x100);
static_assert(offsetof(AfdsRecord, rudderEventSent) == 0x104);
static_assert(offsetof(AfdsRecord, simRateX100) == 0x108);
static_assert(offsetof(AfdsRecord, pitchTrimAvailable) == 0x10c);
static_assert(offsetof(AfdsRecord, targetVerticalSpeed) == 0x110);
static_assert(offsetof(AfdsRecord, autolandAcknowledge) == 0x118);
static_assert(offsetof(AfdsRecord, nav2TuningMode) == 0x11c);
static_assert(offsetof(AfdsRecord, efisFailure) == 0x120);
static_assert(offsetof(AfdsRecord, captainFdOn) == 0x124);
static_assert(offsetof(AfdsRecord, firstOfficerFdOn) == 0x128);
static_assert(offsetof(AfdsRecord, stabTrimPosition) == 0x130);
static_assert(offsetof(AfdsRecord, cmdDropRequest) == 0x138);
static_assert(offsetof(AfdsRecord, autolandAnnunciation) == 0x13c);
static_assert(offsetof(AfdsRecord, speedV1) == 0x140);
static_assert(offsetof(AfdsRecord, speedVr) == 0x144);
static_assert(offsetof(AfdsRecord, speedV2) == 0x148);
static_assert(offsetof(AfdsRecord, referenceSpeed) == 0x14c);
static_assert(offsetof(AfdsRecord, descentAnnounced) == 0x150);
static_assert(offsetof(AfdsRecord, resetAltitudeRequest) == 0x154);
static_assert(offsetof(AfdsRecord, localizerSignalLost) == 0x158);
static_assert(offsetof(AfdsRecord, glideSlopeSignalLost) == 0x15c);
static_assert(offsetof(AfdsRecord, rudderTrimKeyCounter) == 0x160);
static_assert(offsetof(AfdsRecord, localizerFarOut) == 0x164);
static_assert(offsetof(AfdsRecord, captainFdSwitch) == 0x168);
static_assert(offsetof(AfdsRecord, firstOfficerFdSwitch) == 0x16c);
static_assert(offsetof(AfdsRecord, localizerSubMode) == 0x170);

inline constexpr RecordField kAfdsRecordFields[] = {
    RECORD_FIELD_NAMED(AfdsRecord, autopilotStatus, kAutopilotStatusNames),
    RECORD_FIELD_NAMED(AfdsRecord, autothrottleMode, kAutothrottleModeNames),
    RECORD_FIELD(AfdsRecord, flightDirectorOn),
    RECORD_FIELD(AfdsRecord, cmdLeft),
    RECORD_FIELD(AfdsRecord, cmdCenter),
    RECORD_FIELD(AfdsRecord, cmdRight),
    RECORD_FIELD(AfdsRecord, altitudeCaptureLatch),
    RECORD_FIELD(AfdsRecord, autopilotFailure),
    RECORD_FIELD(AfdsRecord, flightDirectorFailure),
    RECORD_FIELD_NAMED(AfdsRecord, pitchModeArmed, kPitchModeNames),
    RECORD_FIELD_NAMED(AfdsRecord, pitchModeActive, kPitchModeNames),
    RECORD_FIELD_NAMED(AfdsRecord, rollModeArmed, kRollModeNames),
    RECORD_FIELD_NAMED(AfdsRecord, rollModeActive, kRollModeNames),
    RECORD_FIELD(AfdsRecord, bankLimitSelector),
    RECORD_FIELD(AfdsRecord, speedWindowMach),
    RECORD_FIELD_NAMED(AfdsRecord, autolandStatus, kAutolandStatusNames),
    RECORD_FIELD(AfdsRecord, altitudeWindow),
    RECORD_FIELD(AfdsRecord, targetAltitude),
    RECORD_FIELD(AfdsRecord, headingWindow),
    RECORD_FIELD(AfdsRecord, holdHeading),
    RECORD_FIELD(AfdsRecord, verticalSpeedWindow),
    RECORD_FIELD(AfdsRecord, speedWindow),
    RECORD_FIELD(AfdsRecord, altitudeHoldReset),
    RECORD_FIELD(AfdsRecord, headingHoldReset),
    RECORD_FIELD_NAMED(AfdsRecord, airGroundState, kAirGroundStateNames),
    RECORD_FIELD(AfdsRecord, radioHeight),
    RECORD_FIELD(AfdsRecord, speedKt),
    RECORD_FIELD(AfdsRecord, pitchBar),
    RECORD_FIELD(AfdsRecord, rollBar),
    RECORD_FIELD(AfdsRecord, stabTrimAlert),
    RECORD_FIELD(AfdsRecord, pitchModeChanged),
    RECORD_FIELD(AfdsRecord, rollModeChanged),
    RECORD_FIELD(AfdsRecord, altitudeAlert),
    RECORD_FIELD(AfdsRecord, nav1TuningMode),
    RECORD_FIELD(AfdsRecord, firstCommandChannel),
    RECORD_FIELD(AfdsRecord, runwayCourse),
    RECORD_FIELD(AfdsRecord, speedIntervention),
    RECORD_FIELD(AfdsRecord, navReceiverFailure),
    RECORD_FIELD(AfdsRecord, radioAltimeterFailure),
    RECORD_FIELD(AfdsRecord, navigationFailure),
    RECORD_FIELD(AfdsRecord, autothrottleFailure),
    RECORD_FIELD(AfdsRecord, iruDriftRate),
    RECORD_FIELD(AfdsRecord, rollServoFailure),
    RECORD_FIELD(AfdsRecord, pitchTrimHold),
    RECORD_FIELD(AfdsRecord, targetAileron),
    RECORD_FIELD(AfdsRecord, rollCommandActive),
    RECORD_FIELD(AfdsRecord, aileronEventSent),
    RECORD_FIELD(AfdsRecord, autothrottleActive),
    RECORD_FIELD(AfdsRecord, targetRudder),
    RECORD_FIELD(AfdsRecord, targetTrim),
    RECORD_FIELD(AfdsRecord, rolloutFlareActive),
    RECORD_FIELD(AfdsRecord, rudderEventSent),
    RECORD_FIELD(AfdsRecord, simRateX100),
    RECORD_FIELD(AfdsRecord, pitchTrimAvailable),
    RECORD_FIELD(AfdsRecord, targetVerticalSpeed),
    RECORD_FIELD(AfdsRecord, autolandAcknowledge),
    RECORD_FIELD(AfdsRecord, nav2TuningMode),
    RECORD_FIELD(AfdsRecord, efisFailure),
    RECORD_FIELD(AfdsRecord, captainFdOn),
    RECORD_FIELD(AfdsRecord, firstOfficerFdOn),
    RECORD_FIELD(AfdsRecord, stabTrimPosition),
    RECORD_FIELD(AfdsRecord, cmdDropRequest),
    RECORD_FIELD(AfdsRecord, autolandAnnunciation),
    RECORD_FIELD(AfdsRecord, speedV1),
    RECORD_FIELD(AfdsRecord, speedVr),
    RECORD_FIELD(AfdsRecord, speedV2),
    RECORD_FIELD(AfdsRecord, referenceSpeed),
    RECORD_FIELD(AfdsRecord, descentAnnounced),
    RECORD_FIELD(AfdsRecord, resetAltitudeRequest),
    RECORD_FIELD(AfdsRecord, localizerSignalLost),
    RECORD_FIELD(AfdsRecord, glideSlopeSignalLost),
    RECORD_FIELD(AfdsRecord, rudderTrimKeyCounter),
    RECORD_FIELD(AfdsRecord, localizerFarOut),
    RECORD_FIELD(AfdsRecord, captainFdSwitch),
    RECORD_FIELD(AfdsRecord, firstOfficerFdSwitch),
    RECORD_FIELD(AfdsRecord, localizerSubMode),
};
