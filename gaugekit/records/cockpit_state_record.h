// CockpitStateRecord (hub entry 14): cockpit state that belongs to no one system.
// The thrust module fills most of it (engine indications, EFIS and light switches,
// ratings and N1 limits, clocks, traffic, received stations, view and slew state,
// and the addresses of the blocks it owns); the FMC writes the NavGuidanceBlock;
// the lighting module the flood-light state and redraw bits; the systems logic
// the display and hydraulic readouts; the AFDS reads guidance and engine values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

// Blocks owned by other modules, reached through the addresses published here;
// their layouts belong to those modules.
struct DescentPathTable;     // thrust module's memory, filled by the FMC predictions
struct AircraftDataRecord;   // airframe and engine data (thrust module)
struct AirDataBlock;         // air-data and performance values (thrust module)
struct TrafficRecord;        // 100 of them, for outside displays
struct TcasAdvisoryBlock;

// lateralState: steer the heading in desiredTrack, fly a fixed-bank turn with the
// bank in desiredTrack, or no active route (which refuses LNAV). The FMC does not
// write state 1; the AFDS adds the wind correction angle to the track in it.
enum GuidanceLateralState : int32_t {
    LATERAL_GUIDANCE_STEER_HEADING = 0,
    LATERAL_GUIDANCE_STEER_TRACK = 1,
    LATERAL_GUIDANCE_BANK_LEFT = 2,
    LATERAL_GUIDANCE_BANK_RIGHT = 3,
    LATERAL_GUIDANCE_NO_ROUTE = 4,
};
// verticalState: no VNAV guidance; change altitude toward targetAltitude; hold it
// or fly targetVerticalSpeed.
enum GuidanceVerticalState : int32_t {
    VERTICAL_GUIDANCE_NONE = 0,
    VERTICAL_GUIDANCE_CHANGE = 1,
    VERTICAL_GUIDANCE_HOLD = 2,
};

// The FMC's guidance for the autopilot, written once a second by the navigation
// cycle; the AFDS flies LNAV and VNAV from it. It lies at +0x1cc of the record;
// its last field, distanceToDescent, lies outside it at +0x460.
struct NavGuidanceBlock {
    int32_t lateralState;                 // GuidanceLateralState
    // State 0: wind-corrected magnetic heading 0..360, + kForcedLeftTurnMark for a
    // forced left turn, + kForcedRightTurnMark for a forced right turn; states 2/3:
    // bank angle, degrees.
    float desiredTrack;
    int32_t verticalState;                // GuidanceVerticalState
    DescentPathTable* descentPath;        // published by the thrust module
    int32_t descentConstraintAltitude;    // ft; 99999 none
    int32_t lateralValid;                 // 1: lateralState/desiredTrack are to be flown
    uint8_t reserved_0x18[4];             // +0x1e4 of the record
    int32_t alertAdvisoryWord;            // +0x1e8: nothing writes it; nonzero raises one advisory
    int32_t targetSpeed;                  // kt, or Mach x 1000 (400 and above)
    int32_t targetAltitude;               // ft
    int32_t targetVerticalSpeed;          // ft/min, negative down; 0 none
    int32_t pathDeviation;                // present minus path altitude, ft
    int32_t recomputeRequest;             // nonzero asks for a full prediction pass
    float flightPathAngle;                // present descent angle, rad, positive down; -9999.0 none
    float requiredPathAngle;              // rad, positive down, to meet the next descent constraint
    float requiredVerticalSpeed;          // ft/min, positive down
};
static_assert(sizeof(NavGuidanceBlock) == 0x40);
// The marks a forced turn adds to the heading in desiredTrack.
inline constexpr float kForcedLeftTurnMark = 1000.0f;
inline constexpr float kForcedRightTurnMark = 2000.0f;

// One entry of the DmeStationTable: 0 left DME receiver, 1 right, 2..5 the four
// nearest DME-capable stations by distance.
struct DmeStation {
    char ident[8];          // 5 characters and a zero in the first 6 bytes
    int32_t kind;           // 0 empty, 1 DME, 2 VOR, 3 VOR/DME, 4 ILS/DME
    float latitudeDeg;
    float longitudeDeg;     // east positive
    float frequencyMhz;
    float bearingRad;       // great-circle course to the station less the variation
    float distanceNm;       // slant range
};
static_assert(sizeof(DmeStation) == 32);
inline constexpr int kDmeStationEntries = 6;
inline constexpr int kDmeLeftReceiverEntry = 0;
inline constexpr int kDmeRightReceiverEntry = 1;
inline constexpr int kDmeFirstNearestEntry = 2;

// One of the six nearest airports kept by the FMC, sorted by distance.
struct NearestAirport {
    char ident[5];
    uint8_t reserved_0x5[3];
    float latitudeDeg;
    float longitudeDeg;
    float trueCourseRad;
    float distanceNm;       // 0.0 = empty entry
    uint8_t reserved_0x18[8];
};
static_assert(sizeof(NearestAirport) == 32);
inline constexpr int kNearestAirports = 6;

// A clock's chronometer (CHR) and elapsed-time counter (ET); times in hours of
// the running clock value (day count x 24 + time of day).
enum EtMode : int32_t { ET_HELD = 0, ET_COUNTING = 1 };
enum ChrState : int32_t { CHR_RESET = 0, CHR_RUNNING = 1, CHR_STOPPED = 2 };
struct ClockTimerBlock {
    int32_t etMode;         // EtMode
    int32_t chrState;       // ChrState
    float etHours;          // shown
    float chrHours;         // shown
    float etStartHours;     // clock value at which ET was 0; 0 after a reset
    float chrStartHours;    // clock value at the last start
};
static_assert(sizeof(ClockTimerBlock) == 24);

// The fourteen light switches at +0x140, in this order (command 32 + index).
enum LightSwitch {
    LIGHT_SWITCH_OVRD = 0,
    LIGHT_SWITCH_NAV,
    LIGHT_SWITCH_BEACON,
    LIGHT_SWITCH_STROBE,
    LIGHT_SWITCH_WING,
    LIGHT_SWITCH_RECOG,
    LIGHT_SWITCH_PANEL,
    LIGHT_SWITCH_PEDESTAL,
    LIGHT_SWITCH_TAXI,
    LIGHT_SWITCH_TURNOFF_LEFT,
    LIGHT_SWITCH_TURNOFF_RIGHT,
    LIGHT_SWITCH_LANDING_LEFT,
    LIGHT_SWITCH_LANDING_RIGHT,
    LIGHT_SWITCH_LANDING_NOSE,
    LIGHT_SWITCH_COUNT
};

// The four RDMI needle switches at +0x178.
enum RdmiSwitch { RDMI_CAPTAIN_LEFT = 0, RDMI_CAPTAIN_RIGHT, RDMI_FO_LEFT, RDMI_FO_RIGHT, RDMI_SWITCH_COUNT };

// Option bits (+0x1ac), set by the hub.
enum CockpitOptionBit : uint32_t {
    OPTION_SECOND_SPEED_REFERENCE = 0x08,
    OPTION_AUTO_ILS_TUNING = 0x10,
    OPTION_DERATE_WASHOUT = 0x20,
    OPTION_WASHOUT_AT_30000 = 0x40,    // instead of 12000 ft
    OPTION_ALTITUDE_CALLOUTS = 0x40000000,
    OPTION_ALL_CHANNEL_APPROACH = 0x80000000,
};

// transponderModeSelector: standby, standby on the ground and reporting in the air,
// reporting.
enum TransponderSelector : int32_t {
    TRANSPONDER_SELECTOR_STANDBY = 0,
    TRANSPONDER_SELECTOR_AIRBORNE = 1,
    TRANSPONDER_SELECTOR_ON = 2,
};
// tcasModeSelector: standby, traffic advisories only, traffic and resolution advisories.
enum TcasSelector : int32_t { TCAS_SELECTOR_STANDBY = 0, TCAS_SELECTOR_TA_ONLY = 1, TCAS_SELECTOR_TA_RA = 2 };

// climbDerate, the thrust module's climb derate selection.
enum ClimbDerate : int32_t { CLIMB_DERATE_NONE = 0, CLIMB_DERATE_1 = 1, CLIMB_DERATE_2 = 2 };

// viewMode, the simulator's view: the 2D cockpit, the virtual cockpit, and from 3
// on the views outside the cockpit.
enum SimulatorView : int32_t { VIEW_COCKPIT = 1, VIEW_VIRTUAL_COCKPIT = 2, VIEW_OUTSIDE_FROM = 3 };

// The EFIS mode selectors (hsiMode, firstOfficerEfisMode) run 1..6, the last the
// plan mode; from 5 on the NAV receivers may tune automatically.
inline constexpr int32_t kEfisModeFirst = 1;
inline constexpr int32_t kEfisModeAutoTuningFrom = 5;
inline constexpr int32_t kEfisModePlan = 6;
// The EFIS range selectors (hsiRange, firstOfficerEfisRange) run 0..5.
inline constexpr int32_t kEfisRangeLast = 5;
// The displays' brightness (crtBrightness), which the systems step within its range.
inline constexpr int32_t kCrtBrightnessMin = 8;
inline constexpr int32_t kCrtBrightnessMax = 32;

// The decision height's range by its steps, and the mark a reset adds to it.
inline constexpr int32_t kDecisionHeightMinFt = -20;
inline constexpr int32_t kDecisionHeightMaxFt = 990;
inline constexpr int32_t kDecisionHeightResetMark = 10000;

// tcasFailure (failure logic); the traffic system takes any nonzero value as failed.
enum TcasFailure : int32_t { TCAS_FAILURE_NONE = 0, TCAS_FAILURE_COMPLETE = 1 };

struct CockpitStateRecord {
    int32_t iasWindowKt;                  // copied from the MCP speed window in IAS mode, for the thrust module
    int32_t speedReferenceValues[5];      // kt, thrust module (command 501)
    uint8_t reserved_0x18[4];
    int32_t decisionHeight;               // ft, 10..990; +10000 marks a reset; 200 with the battery bus off
    int32_t glideslopeInhibit;            // nonzero = inhibited
    int32_t hsiMode;                      // captain's EFIS mode, kEfisModeFirst..kEfisModePlan
    int32_t hsiRange;                     // captain's EFIS range 0..kEfisRangeLast
    int32_t captainMapOptionBits;         // 0x8, 0x4, 0x2, 0x1
    int32_t captainEfisToggle;
    uint8_t reserved_0x34[8];
    int32_t firstOfficerEfisMode;         // as hsiMode
    int32_t firstOfficerEfisRange;
    int32_t firstOfficerMapOptionBits;
    int32_t firstOfficerEfisToggle;
    uint8_t reserved_0x4c[8];
    int32_t gpwsAlert;                    // messages 3..10 requested (500 ms cycle)
    int32_t glideslopeAlert;
    int32_t configurationAlert;           // too low flaps or gear
    int32_t gpwsTestRequest;              // 1 requests the test; the thrust module writes 0 when served
    int32_t lowerEicasEnginePage;         // lower EICAS page flag A (systems)
    int32_t lowerEicasStatusPage;         // flag B (systems)
    // Engine indications, floats every 100 ms from the thrust module.
    float apuSpeedPercent;
    float leftN1Percent;
    float rightN1Percent;
    uint8_t reserved_0x78[4];
    float leftEngineSpeed;                // N2, percent; the systems and panels use it as the engine speed
    float rightEngineSpeed;
    uint8_t reserved_0x84[4];
    int32_t leftEngineSpareWord;          // always 0
    int32_t rightEngineSpareWord;         // always 0
    float apuEgtDegC;
    float leftEgtDegC;
    float rightEgtDegC;
    uint8_t reserved_0x9c[4];
    float leftFuelFlowKlbPerHr;
    float rightFuelFlowKlbPerHr;
    uint8_t reserved_0xa8[4];
    float leftOilTemperatureDegC;
    float rightOilTemperatureDegC;
    uint8_t reserved_0xb4[4];
    float leftOilPressure;
    float rightOilPressure;
    uint8_t reserved_0xc0[4];
    float leftStartIndication;
    float rightStartIndication;
    float leftHydraulicPressureReadout;   // systems; no reader
    float centerHydraulicPressureReadout;
    float rightHydraulicPressureReadout;
    float leftReservoirQuantity;          // fraction, 1.0 full; QTY light at 0.5 or less
    float centerReservoirQuantity;
    float rightReservoirQuantity;
    uint8_t reserved_0xe4[4];
    float leftEngineModelValue;           // engine model values (raw token 642 / 2.6)
    float rightEngineModelValue;          // token 661 / 2.6 x 1.1
    uint8_t reserved_0xf0[4];
    float leftThrottleLeverPercent;
    float rightThrottleLeverPercent;
    uint8_t reserved_0xfc[4];
    int32_t leftStartSequenceArmed;
    int32_t rightStartSequenceArmed;
    uint8_t reserved_0x108[4];
    float leftThrust;
    float rightThrust;
    uint8_t reserved_0x114[0xc];
    int32_t thrustRating;                 // 1 TO, 2 GA, 3 CLB, 4 CON, 5 CRZ
    int32_t saveFlightRequest;            // nonzero: the FMC saves its state beside the saved flight, then clears it
    int32_t loadFlightRequest;            // nonzero: the FMC loads the saved flight's state, then clears it
    int32_t crtBrightness[4];             // kCrtBrightnessMin..kCrtBrightnessMax (systems)
    uint8_t reserved_0x13c[4];
    int32_t lightSwitches[LIGHT_SWITCH_COUNT];   // any nonzero value is on
    int32_t rdmiSwitches[RDMI_SWITCH_COUNT];
    int32_t headingReferenceTrue;         // MAG/TRUE switch; with highLatitude, either selects true
    int32_t panelLightToggleState;        // 0/1, only the panel-light toggle uses it
    uint8_t reserved_0x190[0xc];
    int32_t floodLightsOn;                // 0/1, lighting module every update
    int32_t secondRedrawBits;             // bit 0x200000 redraws the Nav1 lighting for 7 updates
    uint32_t gaugeRedrawBits;             // one bit per AFDS gauge; cleared by the AFDS post-update
    int32_t thirdRedrawBits;
    uint32_t optionBits;                  // CockpitOptionBit
    uint8_t efisBlank[4];                 // EFIS blanking bytes: left, right, and the right pair (alerting)
    uint8_t alertingFailed;               // 1 while the alerting-system failure state is 3
    uint8_t reserved_0x1b5[3];
    int32_t passengerOxygenSupply;        // 1680 after restowing; -4 a minute while masks are deployed
    int32_t climbDerate;                  // ClimbDerate
    float n1LimitPercent;                 // of the selected rating
    float autothrottleN1TargetPercent;
    float referenceN1Percent;
    NavGuidanceBlock navGuidance;
    int32_t airspeedTrendX10;             // kt/s x 10, truncated
    AircraftDataRecord* aircraftDataRecord;
    char* savedFlightPath;                // the FMC appends "FMC" to name its state file
    AirDataBlock* airDataBlock;           // +0x8 true airspeed, +0x10 indicated airspeed (doubles, kt)
    uint8_t reserved_0x21c[0x14];
    // Navigation lists of the thrust module, published at connect; null arrays
    // with a count of 0 when a list is empty.
    float* airportLatitudes;              // ascending
    float* airportLongitudes;
    char* airportIdents;                  // 5 bytes each
    int32_t airportCount;
    float* navaidLatitudes;
    float* navaidLongitudes;
    float* navaidFrequencies;             // MHz
    int32_t* navaidKinds;
    int32_t navaidCount;
    char* navaidIdents;                   // 6 bytes each
    char* navaidClassLetters;
    float* fixLatitudes;
    float* fixLongitudes;
    char* fixIdents;                      // 6 bytes each
    int32_t fixCount;
    DmeStation dmeStationTable[kDmeStationEntries];
    NearestAirport nearestAirports[kNearestAirports];
    int32_t transponderModeSelector;      // TransponderSelector
    int32_t tcasModeSelector;             // TcasSelector
    TrafficRecord* trafficRecords;
    TcasAdvisoryBlock* tcasAdvisory;
    int32_t* trafficCount;
    int32_t tcasSelfTestRequest;          // nonzero while the test runs
    int32_t tcasFailure;                  // TcasFailure
    int32_t transponderIdentRequest;      // 1 by command, cleared after 324 ticks
    uint8_t reserved_0x40c[4];
    int32_t slewing;                      // nonzero stops the navigation cycle
    int32_t viewMode;                     // SimulatorView, the sound player's level
    int32_t payloadLb;                    // negative = not set
    int32_t highLatitude;                 // 1 above 73 N or below 60 S: the AFDS uses true heading
    int32_t liftOffTick;                  // 18 Hz tick of the first airborne pass; 0 on the ground
    ClockTimerBlock captainClock;
    ClockTimerBlock firstOfficerClock;
    uint8_t reserved_0x454[4];
    double clockHours;                    // day count x 24 + time of day
    double distanceToDescent;             // NavGuidanceBlock: to the top of descent, nm; 0.0 none
    int32_t commandCounterA;              // 0..999, stepped by commands 515/516
    int32_t commandCounterB;              // 0..999, stepped by commands 517/518
};

static_assert(sizeof(CockpitStateRecord) == 0x470);
static_assert(offsetof(CockpitStateRecord, iasWindowKt) == 0x0);
static_assert(offsetof(CockpitStateRecord, speedReferenceValues[0]) == 0x4);
static_assert(offsetof(CockpitStateRecord, speedReferenceValues[1]) == 0x8);
static_assert(offsetof(CockpitStateRecord, speedReferenceValues[2]) == 0xc);
static_assert(offsetof(CockpitStateRecord, speedReferenceValues[3]) == 0x10);
static_assert(offsetof(CockpitStateRecord, speedReferenceValues[4]) == 0x14);
static_assert(offsetof(CockpitStateRecord, decisionHeight) == 0x1c);
static_assert(offsetof(CockpitStateRecord, glideslopeInhibit) == 0x20);
static_assert(offsetof(CockpitStateRecord, hsiMode) == 0x24);
static_assert(offsetof(CockpitStateRecord, hsiRange) == 0x28);
static_assert(offsetof(CockpitStateRecord, captainMapOptionBits) == 0x2c);
static_assert(offsetof(CockpitStateRecord, captainEfisToggle) == 0x30);
static_assert(offsetof(CockpitStateRecord, firstOfficerEfisMode) == 0x3c);
static_assert(offsetof(CockpitStateRecord, firstOfficerEfisRange) == 0x40);
static_assert(offsetof(CockpitStateRecord, firstOfficerMapOptionBits) == 0x44);
static_assert(offsetof(CockpitStateRecord, firstOfficerEfisToggle) == 0x48);
static_assert(offsetof(CockpitStateRecord, gpwsAlert) == 0x54);
static_assert(offsetof(CockpitStateRecord, glideslopeAlert) == 0x58);
static_assert(offsetof(CockpitStateRecord, configurationAlert) == 0x5c);
static_assert(offsetof(CockpitStateRecord, gpwsTestRequest) == 0x60);
static_assert(offsetof(CockpitStateRecord, lowerEicasEnginePage) == 0x64);
static_assert(offsetof(CockpitStateRecord, lowerEicasStatusPage) == 0x68);
static_assert(offsetof(CockpitStateRecord, apuSpeedPercent) == 0x6c);
static_assert(offsetof(CockpitStateRecord, leftN1Percent) == 0x70);
static_assert(offsetof(CockpitStateRecord, rightN1Percent) == 0x74);
static_assert(offsetof(CockpitStateRecord, leftEngineSpeed) == 0x7c);
static_assert(offsetof(CockpitStateRecord, rightEngineSpeed) == 0x80);
static_assert(offsetof(CockpitStateRecord, leftEngineSpareWord) == 0x88);
static_assert(offsetof(CockpitStateRecord, rightEngineSpareWord) == 0x8c);
static_assert(offsetof(CockpitStateRecord, apuEgtDegC) == 0x90);
static_assert(offsetof(CockpitStateRecord, leftEgtDegC) == 0x94);
static_assert(offsetof(CockpitStateRecord, rightEgtDegC) == 0x98);
static_assert(offsetof(CockpitStateRecord, leftFuelFlowKlbPerHr) == 0xa0);
static_assert(offsetof(CockpitStateRecord, rightFuelFlowKlbPerHr) == 0xa4);
static_assert(offsetof(CockpitStateRecord, leftOilTemperatureDegC) == 0xac);
static_assert(offsetof(CockpitStateRecord, rightOilTemperatureDegC) == 0xb0);
static_assert(offsetof(CockpitStateRecord, leftOilPressure) == 0xb8);
static_assert(offsetof(CockpitStateRecord, rightOilPressure) == 0xbc);
static_assert(offsetof(CockpitStateRecord, leftStartIndication) == 0xc4);
static_assert(offsetof(CockpitStateRecord, rightStartIndication) == 0xc8);
static_assert(offsetof(CockpitStateRecord, leftHydraulicPressureReadout) == 0xcc);
static_assert(offsetof(CockpitStateRecord, centerHydraulicPressureReadout) == 0xd0);
static_assert(offsetof(CockpitStateRecord, rightHydraulicPressureReadout) == 0xd4);
static_assert(offsetof(CockpitStateRecord, leftReservoirQuantity) == 0xd8);
static_assert(offsetof(CockpitStateRecord, centerReservoirQuantity) == 0xdc);
static_assert(offsetof(CockpitStateRecord, rightReservoirQuantity) == 0xe0);
static_assert(offsetof(CockpitStateRecord, leftEngineModelValue) == 0xe8);
static_assert(offsetof(CockpitStateRecord, rightEngineModelValue) == 0xec);
static_assert(offsetof(CockpitStateRecord, leftThrottleLeverPercent) == 0xf4);
static_assert(offsetof(CockpitStateRecord, rightThrottleLeverPercent) == 0xf8);
static_assert(offsetof(CockpitStateRecord, leftStartSequenceArmed) == 0x100);
static_assert(offsetof(CockpitStateRecord, rightStartSequenceArmed) == 0x104);
static_assert(offsetof(CockpitStateRecord, leftThrust) == 0x10c);
static_assert(offsetof(CockpitStateRecord, rightThrust) == 0x110);
static_assert(offsetof(CockpitStateRecord, thrustRating) == 0x120);
static_assert(offsetof(CockpitStateRecord, saveFlightRequest) == 0x124);
static_assert(offsetof(CockpitStateRecord, loadFlightRequest) == 0x128);
static_assert(offsetof(CockpitStateRecord, crtBrightness[0]) == 0x12c);
static_assert(offsetof(CockpitStateRecord, crtBrightness[1]) == 0x130);
static_assert(offsetof(CockpitStateRecord, crtBrightness[2]) == 0x134);
static_assert(offsetof(CockpitStateRecord, crtBrightness[3]) == 0x138);
static_assert(offsetof(CockpitStateRecord, lightSwitches[LIGHT_SWITCH_OVRD]) == 0x140);
static_assert(offsetof(CockpitStateRecord, lightSwitches[LIGHT_SWITCH_NAV]) == 0x144);
static_assert(offsetof(CockpitStateRecord, lightSwitches[LIGHT_SWITCH_BEACON]) == 0x148);
static_assert(offsetof(CockpitStateRecord, lightSwitches[LIGHT_SWITCH_STROBE]) == 0x14c);
static_assert(offsetof(CockpitStateRecord, lightSwitches[LIGHT_SWITCH_WING]) == 0x150);
static_assert(offsetof(CockpitStateRecord, lightSwitches[LIGHT_SWITCH_RECOG]) == 0x154);
static_assert(offsetof(CockpitStateRecord, lightSwitches[LIGHT_SWITCH_PANEL]) == 0x158);
static_assert(offsetof(CockpitStateRecord, lightSwitches[LIGHT_SWITCH_PEDESTAL]) == 0x15c);
static_assert(offsetof(CockpitStateRecord, lightSwitches[LIGHT_SWITCH_TAXI]) == 0x160);
static_assert(offsetof(CockpitStateRecord, lightSwitches[LIGHT_SWITCH_TURNOFF_LEFT]) == 0x164);
static_assert(offsetof(CockpitStateRecord, lightSwitches[LIGHT_SWITCH_TURNOFF_RIGHT]) == 0x168);
static_assert(offsetof(CockpitStateRecord, lightSwitches[LIGHT_SWITCH_LANDING_LEFT]) == 0x16c);
static_assert(offsetof(CockpitStateRecord, lightSwitches[LIGHT_SWITCH_LANDING_RIGHT]) == 0x170);
static_assert(offsetof(CockpitStateRecord, lightSwitches[LIGHT_SWITCH_LANDING_NOSE]) == 0x174);
static_assert(offsetof(CockpitStateRecord, rdmiSwitches[RDMI_CAPTAIN_LEFT]) == 0x178);
static_assert(offsetof(CockpitStateRecord, rdmiSwitches[RDMI_CAPTAIN_RIGHT]) == 0x17c);
static_assert(offsetof(CockpitStateRecord, rdmiSwitches[RDMI_FO_LEFT]) == 0x180);
static_assert(offsetof(CockpitStateRecord, rdmiSwitches[RDMI_FO_RIGHT]) == 0x184);
static_assert(offsetof(CockpitStateRecord, headingReferenceTrue) == 0x188);
static_assert(offsetof(CockpitStateRecord, panelLightToggleState) == 0x18c);
static_assert(offsetof(CockpitStateRecord, floodLightsOn) == 0x19c);
static_assert(offsetof(CockpitStateRecord, secondRedrawBits) == 0x1a0);
static_assert(offsetof(CockpitStateRecord, gaugeRedrawBits) == 0x1a4);
static_assert(offsetof(CockpitStateRecord, thirdRedrawBits) == 0x1a8);
static_assert(offsetof(CockpitStateRecord, optionBits) == 0x1ac);
static_assert(offsetof(CockpitStateRecord, efisBlank[0]) == 0x1b0);
static_assert(offsetof(CockpitStateRecord, efisBlank[1]) == 0x1b1);
static_assert(offsetof(CockpitStateRecord, efisBlank[2]) == 0x1b2);
static_assert(offsetof(CockpitStateRecord, efisBlank[3]) == 0x1b3);
static_assert(offsetof(CockpitStateRecord, alertingFailed) == 0x1b4);
static_assert(offsetof(CockpitStateRecord, passengerOxygenSupply) == 0x1b8);
static_assert(offsetof(CockpitStateRecord, climbDerate) == 0x1bc);
static_assert(offsetof(CockpitStateRecord, n1LimitPercent) == 0x1c0);
static_assert(offsetof(CockpitStateRecord, autothrottleN1TargetPercent) == 0x1c4);
static_assert(offsetof(CockpitStateRecord, referenceN1Percent) == 0x1c8);
static_assert(offsetof(CockpitStateRecord, navGuidance) == 0x1cc);
static_assert(offsetof(CockpitStateRecord, navGuidance.lateralState) == 0x1cc);
static_assert(offsetof(CockpitStateRecord, navGuidance.desiredTrack) == 0x1d0);
static_assert(offsetof(CockpitStateRecord, navGuidance.verticalState) == 0x1d4);
static_assert(offsetof(CockpitStateRecord, navGuidance.descentPath) == 0x1d8);
static_assert(offsetof(CockpitStateRecord, navGuidance.descentConstraintAltitude) == 0x1dc);
static_assert(offsetof(CockpitStateRecord, navGuidance.lateralValid) == 0x1e0);
static_assert(offsetof(CockpitStateRecord, navGuidance.reserved_0x18) == 0x1e4);
static_assert(offsetof(CockpitStateRecord, navGuidance.alertAdvisoryWord) == 0x1e8);
static_assert(offsetof(CockpitStateRecord, navGuidance.targetSpeed) == 0x1ec);
static_assert(offsetof(CockpitStateRecord, navGuidance.targetAltitude) == 0x1f0);
static_assert(offsetof(CockpitStateRecord, navGuidance.targetVerticalSpeed) == 0x1f4);
static_assert(offsetof(CockpitStateRecord, navGuidance.pathDeviation) == 0x1f8);
static_assert(offsetof(CockpitStateRecord, navGuidance.recomputeRequest) == 0x1fc);
static_assert(offsetof(CockpitStateRecord, navGuidance.flightPathAngle) == 0x200);
static_assert(offsetof(CockpitStateRecord, navGuidance.requiredPathAngle) == 0x204);
static_assert(offsetof(CockpitStateRecord, navGuidance.requiredVerticalSpeed) == 0x208);
static_assert(offsetof(CockpitStateRecord, airspeedTrendX10) == 0x20c);
static_assert(offsetof(CockpitStateRecord, aircraftDataRecord) == 0x210);
static_assert(offsetof(CockpitStateRecord, savedFlightPath) == 0x214);
static_assert(offsetof(CockpitStateRecord, airDataBlock) == 0x218);
static_assert(offsetof(CockpitStateRecord, airportLatitudes) == 0x230);
static_assert(offsetof(CockpitStateRecord, airportLongitudes) == 0x234);
static_assert(offsetof(CockpitStateRecord, airportIdents) == 0x238);
static_assert(offsetof(CockpitStateRecord, airportCount) == 0x23c);
static_assert(offsetof(CockpitStateRecord, navaidLatitudes) == 0x240);
static_assert(offsetof(CockpitStateRecord, navaidLongitudes) == 0x244);
static_assert(offsetof(CockpitStateRecord, navaidFrequencies) == 0x248);
static_assert(offsetof(CockpitStateRecord, navaidKinds) == 0x24c);
static_assert(offsetof(CockpitStateRecord, navaidCount) == 0x250);
static_assert(offsetof(CockpitStateRecord, navaidIdents) == 0x254);
static_assert(offsetof(CockpitStateRecord, navaidClassLetters) == 0x258);
static_assert(offsetof(CockpitStateRecord, fixLatitudes) == 0x25c);
static_assert(offsetof(CockpitStateRecord, fixLongitudes) == 0x260);
static_assert(offsetof(CockpitStateRecord, fixIdents) == 0x264);
static_assert(offsetof(CockpitStateRecord, fixCount) == 0x268);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[0].ident) == 0x26c);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[0].kind) == 0x274);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[0].latitudeDeg) == 0x278);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[0].longitudeDeg) == 0x27c);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[0].frequencyMhz) == 0x280);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[0].bearingRad) == 0x284);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[0].distanceNm) == 0x288);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[1].ident) == 0x28c);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[1].kind) == 0x294);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[1].latitudeDeg) == 0x298);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[1].longitudeDeg) == 0x29c);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[1].frequencyMhz) == 0x2a0);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[1].bearingRad) == 0x2a4);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[1].distanceNm) == 0x2a8);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[2].ident) == 0x2ac);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[2].kind) == 0x2b4);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[2].latitudeDeg) == 0x2b8);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[2].longitudeDeg) == 0x2bc);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[2].frequencyMhz) == 0x2c0);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[2].bearingRad) == 0x2c4);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[2].distanceNm) == 0x2c8);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[3].ident) == 0x2cc);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[3].kind) == 0x2d4);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[3].latitudeDeg) == 0x2d8);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[3].longitudeDeg) == 0x2dc);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[3].frequencyMhz) == 0x2e0);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[3].bearingRad) == 0x2e4);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[3].distanceNm) == 0x2e8);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[4].ident) == 0x2ec);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[4].kind) == 0x2f4);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[4].distanceNm) == 0x308);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[5].ident) == 0x30c);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[5].kind) == 0x314);
static_assert(offsetof(CockpitStateRecord, dmeStationTable[5].distanceNm) == 0x328);
static_assert(offsetof(CockpitStateRecord, dmeStationTable) + sizeof(CockpitStateRecord::dmeStationTable) - 1 == 0x32b);
static_assert(offsetof(CockpitStateRecord, nearestAirports[0].ident) == 0x32c);
static_assert(offsetof(CockpitStateRecord, nearestAirports[0].latitudeDeg) == 0x32c + 0x8);
static_assert(offsetof(CockpitStateRecord, nearestAirports[0].longitudeDeg) == 0x32c + 0xc);
static_assert(offsetof(CockpitStateRecord, nearestAirports[0].trueCourseRad) == 0x32c + 0x10);
static_assert(offsetof(CockpitStateRecord, nearestAirports[0].distanceNm) == 0x32c + 0x14);
static_assert(offsetof(CockpitStateRecord, nearestAirports[5].ident) == 0x32c + 5 * 32);
static_assert(offsetof(CockpitStateRecord, transponderModeSelector) == 0x3ec);
static_assert(offsetof(CockpitStateRecord, tcasModeSelector) == 0x3f0);
static_assert(offsetof(CockpitStateRecord, trafficRecords) == 0x3f4);
static_assert(offsetof(CockpitStateRecord, tcasAdvisory) == 0x3f8);
static_assert(offsetof(CockpitStateRecord, trafficCount) == 0x3fc);
static_assert(offsetof(CockpitStateRecord, tcasSelfTestRequest) == 0x400);
static_assert(offsetof(CockpitStateRecord, tcasFailure) == 0x404);
static_assert(offsetof(CockpitStateRecord, transponderIdentRequest) == 0x408);
static_assert(offsetof(CockpitStateRecord, slewing) == 0x410);
static_assert(offsetof(CockpitStateRecord, viewMode) == 0x414);
static_assert(offsetof(CockpitStateRecord, payloadLb) == 0x418);
static_assert(offsetof(CockpitStateRecord, highLatitude) == 0x41c);
static_assert(offsetof(CockpitStateRecord, liftOffTick) == 0x420);
static_assert(offsetof(CockpitStateRecord, captainClock.etMode) == 0x424);
static_assert(offsetof(CockpitStateRecord, captainClock.chrState) == 0x428);
static_assert(offsetof(CockpitStateRecord, captainClock.etHours) == 0x42c);
static_assert(offsetof(CockpitStateRecord, captainClock.chrHours) == 0x430);
static_assert(offsetof(CockpitStateRecord, captainClock.etStartHours) == 0x434);
static_assert(offsetof(CockpitStateRecord, captainClock.chrStartHours) == 0x438);
static_assert(offsetof(CockpitStateRecord, firstOfficerClock.etMode) == 0x43c);
static_assert(offsetof(CockpitStateRecord, firstOfficerClock.chrState) == 0x440);
static_assert(offsetof(CockpitStateRecord, firstOfficerClock.etHours) == 0x444);
static_assert(offsetof(CockpitStateRecord, firstOfficerClock.chrHours) == 0x448);
static_assert(offsetof(CockpitStateRecord, firstOfficerClock.etStartHours) == 0x44c);
static_assert(offsetof(CockpitStateRecord, firstOfficerClock.chrStartHours) == 0x450);
static_assert(offsetof(CockpitStateRecord, clockHours) == 0x458);
static_assert(offsetof(CockpitStateRecord, distanceToDescent) == 0x460);
static_assert(offsetof(CockpitStateRecord, commandCounterA) == 0x468);
static_assert(offsetof(CockpitStateRecord, commandCounterB) == 0x46c);

// The fields of one embedded entry, under plain names (dmeStation2Kind, ...).
#define COCKPIT_DME_STATION_FIELDS(i)                                                                  \
    RECORD_FIELD_IN(CockpitStateRecord, dmeStationTable[i].ident, "dmeStation" #i "Ident"),           \
        RECORD_FIELD_IN(CockpitStateRecord, dmeStationTable[i].kind, "dmeStation" #i "Kind"),         \
        RECORD_FIELD_IN(CockpitStateRecord, dmeStationTable[i].latitudeDeg, "dmeStation" #i "LatitudeDeg"), \
        RECORD_FIELD_IN(CockpitStateRecord, dmeStationTable[i].longitudeDeg, "dmeStation" #i "LongitudeDeg"), \
        RECORD_FIELD_IN(CockpitStateRecord, dmeStationTable[i].frequencyMhz, "dmeStation" #i "FrequencyMhz"), \
        RECORD_FIELD_IN(CockpitStateRecord, dmeStationTable[i].bearingRad, "dmeStation" #i "BearingRad"), \
        RECORD_FIELD_IN(CockpitStateRecord, dmeStationTable[i].distanceNm, "dmeStation" #i "DistanceNm")
#define COCKPIT_NEAREST_AIRPORT_FIELDS(i)                                                                   \
    RECORD_FIELD_IN(CockpitStateRecord, nearestAirports[i].ident, "nearestAirport" #i "Ident"),              \
        RECORD_FIELD_IN(CockpitStateRecord, nearestAirports[i].latitudeDeg, "nearestAirport" #i "LatitudeDeg"), \
        RECORD_FIELD_IN(CockpitStateRecord, nearestAirports[i].longitudeDeg, "nearestAirport" #i "LongitudeDeg"), \
        RECORD_FIELD_IN(CockpitStateRecord, nearestAirports[i].trueCourseRad, "nearestAirport" #i "TrueCourseRad"), \
        RECORD_FIELD_IN(CockpitStateRecord, nearestAirports[i].distanceNm, "nearestAirport" #i "DistanceNm")
#define COCKPIT_CLOCK_FIELDS(clock)                                                              \
    RECORD_FIELD_IN(CockpitStateRecord, clock.etMode, #clock "EtMode"),                          \
        RECORD_FIELD_IN(CockpitStateRecord, clock.chrState, #clock "ChrState"),                  \
        RECORD_FIELD_IN(CockpitStateRecord, clock.etHours, #clock "EtHours"),                    \
        RECORD_FIELD_IN(CockpitStateRecord, clock.chrHours, #clock "ChrHours"),                  \
        RECORD_FIELD_IN(CockpitStateRecord, clock.etStartHours, #clock "EtStartHours"),          \
        RECORD_FIELD_IN(CockpitStateRecord, clock.chrStartHours, #clock "ChrStartHours")
#define COCKPIT_NAV_GUIDANCE_FIELD(member) RECORD_FIELD_IN(CockpitStateRecord, navGuidance.member, #member)

// The NavGuidanceBlock's fields appear under their own names, so that scripts
// reach them as CockpitStateRecord.lateralState (or NavGuidanceBlock.lateralState,
// see FindRecordTable).
inline constexpr RecordField kCockpitStateRecordFields[] = {
    RECORD_FIELD(CockpitStateRecord, iasWindowKt),
    RECORD_FIELD(CockpitStateRecord, speedReferenceValues),
    RECORD_FIELD(CockpitStateRecord, decisionHeight),
    RECORD_FIELD(CockpitStateRecord, glideslopeInhibit),
    RECORD_FIELD(CockpitStateRecord, hsiMode),
    RECORD_FIELD(CockpitStateRecord, hsiRange),
    RECORD_FIELD(CockpitStateRecord, captainMapOptionBits),
    RECORD_FIELD(CockpitStateRecord, captainEfisToggle),
    RECORD_FIELD(CockpitStateRecord, firstOfficerEfisMode),
    RECORD_FIELD(CockpitStateRecord, firstOfficerEfisRange),
    RECORD_FIELD(CockpitStateRecord, firstOfficerMapOptionBits),
    RECORD_FIELD(CockpitStateRecord, firstOfficerEfisToggle),
    RECORD_FIELD(CockpitStateRecord, gpwsAlert),
    RECORD_FIELD(CockpitStateRecord, glideslopeAlert),
    RECORD_FIELD(CockpitStateRecord, configurationAlert),
    RECORD_FIELD(CockpitStateRecord, gpwsTestRequest),
    RECORD_FIELD(CockpitStateRecord, lowerEicasEnginePage),
    RECORD_FIELD(CockpitStateRecord, lowerEicasStatusPage),
    RECORD_FIELD(CockpitStateRecord, apuSpeedPercent),
    RECORD_FIELD(CockpitStateRecord, leftN1Percent),
    RECORD_FIELD(CockpitStateRecord, rightN1Percent),
    RECORD_FIELD(CockpitStateRecord, leftEngineSpeed),
    RECORD_FIELD(CockpitStateRecord, rightEngineSpeed),
    RECORD_FIELD(CockpitStateRecord, leftEngineSpareWord),
    RECORD_FIELD(CockpitStateRecord, rightEngineSpareWord),
    RECORD_FIELD(CockpitStateRecord, apuEgtDegC),
    RECORD_FIELD(CockpitStateRecord, leftEgtDegC),
    RECORD_FIELD(CockpitStateRecord, rightEgtDegC),
    RECORD_FIELD(CockpitStateRecord, leftFuelFlowKlbPerHr),
    RECORD_FIELD(CockpitStateRecord, rightFuelFlowKlbPerHr),
    RECORD_FIELD(CockpitStateRecord, leftOilTemperatureDegC),
    RECORD_FIELD(CockpitStateRecord, rightOilTemperatureDegC),
    RECORD_FIELD(CockpitStateRecord, leftOilPressure),
    RECORD_FIELD(CockpitStateRecord, rightOilPressure),
    RECORD_FIELD(CockpitStateRecord, leftStartIndication),
    RECORD_FIELD(CockpitStateRecord, rightStartIndication),
    RECORD_FIELD(CockpitStateRecord, leftHydraulicPressureReadout),
    RECORD_FIELD(CockpitStateRecord, centerHydraulicPressureReadout),
    RECORD_FIELD(CockpitStateRecord, rightHydraulicPressureReadout),
    RECORD_FIELD(CockpitStateRecord, leftReservoirQuantity),
    RECORD_FIELD(CockpitStateRecord, centerReservoirQuantity),
    RECORD_FIELD(CockpitStateRecord, rightReservoirQuantity),
    RECORD_FIELD(CockpitStateRecord, leftEngineModelValue),
    RECORD_FIELD(CockpitStateRecord, rightEngineModelValue),
    RECORD_FIELD(CockpitStateRecord, leftThrottleLeverPercent),
    RECORD_FIELD(CockpitStateRecord, rightThrottleLeverPercent),
    RECORD_FIELD(CockpitStateRecord, leftStartSequenceArmed),
    RECORD_FIELD(CockpitStateRecord, rightStartSequenceArmed),
    RECORD_FIELD(CockpitStateRecord, leftThrust),
    RECORD_FIELD(CockpitStateRecord, rightThrust),
    RECORD_FIELD(CockpitStateRecord, thrustRating),
    RECORD_FIELD(CockpitStateRecord, saveFlightRequest),
    RECORD_FIELD(CockpitStateRecord, loadFlightRequest),
    RECORD_FIELD(CockpitStateRecord, crtBrightness),
    RECORD_FIELD(CockpitStateRecord, lightSwitches),
    RECORD_FIELD(CockpitStateRecord, rdmiSwitches),
    RECORD_FIELD(CockpitStateRecord, headingReferenceTrue),
    RECORD_FIELD(CockpitStateRecord, panelLightToggleState),
    RECORD_FIELD(CockpitStateRecord, floodLightsOn),
    RECORD_FIELD(CockpitStateRecord, secondRedrawBits),
    RECORD_FIELD(CockpitStateRecord, gaugeRedrawBits),
    RECORD_FIELD(CockpitStateRecord, thirdRedrawBits),
    RECORD_FIELD(CockpitStateRecord, optionBits),
    RECORD_FIELD(CockpitStateRecord, efisBlank),
    RECORD_FIELD(CockpitStateRecord, alertingFailed),
    RECORD_FIELD(CockpitStateRecord, passengerOxygenSupply),
    RECORD_FIELD(CockpitStateRecord, climbDerate),
    RECORD_FIELD(CockpitStateRecord, n1LimitPercent),
    RECORD_FIELD(CockpitStateRecord, autothrottleN1TargetPercent),
    RECORD_FIELD(CockpitStateRecord, referenceN1Percent),
    COCKPIT_NAV_GUIDANCE_FIELD(lateralState),
    COCKPIT_NAV_GUIDANCE_FIELD(desiredTrack),
    COCKPIT_NAV_GUIDANCE_FIELD(verticalState),
    COCKPIT_NAV_GUIDANCE_FIELD(descentPath),
    COCKPIT_NAV_GUIDANCE_FIELD(descentConstraintAltitude),
    COCKPIT_NAV_GUIDANCE_FIELD(lateralValid),
    COCKPIT_NAV_GUIDANCE_FIELD(alertAdvisoryWord),
    COCKPIT_NAV_GUIDANCE_FIELD(targetSpeed),
    COCKPIT_NAV_GUIDANCE_FIELD(targetAltitude),
    COCKPIT_NAV_GUIDANCE_FIELD(targetVerticalSpeed),
    COCKPIT_NAV_GUIDANCE_FIELD(pathDeviation),
    COCKPIT_NAV_GUIDANCE_FIELD(recomputeRequest),
    COCKPIT_NAV_GUIDANCE_FIELD(flightPathAngle),
    COCKPIT_NAV_GUIDANCE_FIELD(requiredPathAngle),
    COCKPIT_NAV_GUIDANCE_FIELD(requiredVerticalSpeed),
    RECORD_FIELD(CockpitStateRecord, airspeedTrendX10),
    RECORD_FIELD(CockpitStateRecord, aircraftDataRecord),
    RECORD_FIELD(CockpitStateRecord, savedFlightPath),
    RECORD_FIELD(CockpitStateRecord, airDataBlock),
    RECORD_FIELD(CockpitStateRecord, airportLatitudes),
    RECORD_FIELD(CockpitStateRecord, airportLongitudes),
    RECORD_FIELD(CockpitStateRecord, airportIdents),
    RECORD_FIELD(CockpitStateRecord, airportCount),
    RECORD_FIELD(CockpitStateRecord, navaidLatitudes),
    RECORD_FIELD(CockpitStateRecord, navaidLongitudes),
    RECORD_FIELD(CockpitStateRecord, navaidFrequencies),
    RECORD_FIELD(CockpitStateRecord, navaidKinds),
    RECORD_FIELD(CockpitStateRecord, navaidCount),
    RECORD_FIELD(CockpitStateRecord, navaidIdents),
    RECORD_FIELD(CockpitStateRecord, navaidClassLetters),
    RECORD_FIELD(CockpitStateRecord, fixLatitudes),
    RECORD_FIELD(CockpitStateRecord, fixLongitudes),
    RECORD_FIELD(CockpitStateRecord, fixIdents),
    RECORD_FIELD(CockpitStateRecord, fixCount),
    COCKPIT_DME_STATION_FIELDS(0),
    COCKPIT_DME_STATION_FIELDS(1),
    COCKPIT_DME_STATION_FIELDS(2),
    COCKPIT_DME_STATION_FIELDS(3),
    COCKPIT_DME_STATION_FIELDS(4),
    COCKPIT_DME_STATION_FIELDS(5),
    COCKPIT_NEAREST_AIRPORT_FIELDS(0),
    COCKPIT_NEAREST_AIRPORT_FIELDS(1),
    COCKPIT_NEAREST_AIRPORT_FIELDS(2),
    COCKPIT_NEAREST_AIRPORT_FIELDS(3),
    COCKPIT_NEAREST_AIRPORT_FIELDS(4),
    COCKPIT_NEAREST_AIRPORT_FIELDS(5),
    RECORD_FIELD(CockpitStateRecord, transponderModeSelector),
    RECORD_FIELD(CockpitStateRecord, tcasModeSelector),
    RECORD_FIELD(CockpitStateRecord, trafficRecords),
    RECORD_FIELD(CockpitStateRecord, tcasAdvisory),
    RECORD_FIELD(CockpitStateRecord, trafficCount),
    RECORD_FIELD(CockpitStateRecord, tcasSelfTestRequest),
    RECORD_FIELD(CockpitStateRecord, tcasFailure),
    RECORD_FIELD(CockpitStateRecord, transponderIdentRequest),
    RECORD_FIELD(CockpitStateRecord, slewing),
    RECORD_FIELD(CockpitStateRecord, viewMode),
    RECORD_FIELD(CockpitStateRecord, payloadLb),
    RECORD_FIELD(CockpitStateRecord, highLatitude),
    RECORD_FIELD(CockpitStateRecord, liftOffTick),
    COCKPIT_CLOCK_FIELDS(captainClock),
    COCKPIT_CLOCK_FIELDS(firstOfficerClock),
    RECORD_FIELD(CockpitStateRecord, clockHours),
    RECORD_FIELD(CockpitStateRecord, distanceToDescent),
    RECORD_FIELD(CockpitStateRecord, commandCounterA),
    RECORD_FIELD(CockpitStateRecord, commandCounterB),
};

#undef COCKPIT_DME_STATION_FIELDS
#undef COCKPIT_NEAREST_AIRPORT_FIELDS
#undef COCKPIT_CLOCK_FIELDS
#undef COCKPIT_NAV_GUIDANCE_FIELD
