// The FMC's own records besides the FmcStateRecord: the performance record and
// its pending copy, the approach, navigation-radio and FIX INFO records, the
// alternates, and the two fuel blocks of the FMS cycle. The published ones are
// reached through the FmcDataTable and all but the alternates go raw into the FMC
// state file, so every offset is a published layout or a file format.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fmc/records/route_records.h"
#include "gaugekit/records/fields.h"

// 360 bytes, FmcDataTable entry 11. Weights in thousands of pounds. Other modules
// read grossWeight, takeoffFlaps, selectedV1..selectedV2 and takeoffOat(Unit).
struct PerformanceRecord {
    float grossWeight;                 // 0 not entered
    uint8_t reserved_0x4[4];
    double fuelWeight;
    int32_t fuelSource;                // 1 CALC, 2 SENSED, 3 MANUAL; 0 taken as 1
    float zeroFuelWeight;
    float reserves;
    int32_t stepSize;                  // 1 ICAO, 0 none, or 1000..9000 ft
    int32_t costIndex;                 // 10000 not entered
    int32_t cruiseAltitude;            // ft, 0 not entered
    float takeoffCg;
    int32_t takeoffFlaps;
    int32_t runwayShift;               // ft, 10000 none
    float takeoffGrossWeight;
    int32_t selectedV1;
    int32_t selectedVr;
    int32_t selectedV2;
    int32_t refV1;
    int32_t refVr;
    int32_t refV2;
    float stabTrim;
    // Degrees C, 2000 none. Two writers: the FMC (the TAKEOFF REF entry, its reset,
    // and the flight's entries cleared once both engines stood still after running),
    // and the thrust module (its assumed temperature steps, and a derate selected on
    // the ground removes it).
    int32_t assumedTemperature;
    int32_t assumedTemperatureUnit;
    int32_t takeoffOat;                // degrees C, 1000 none
    int32_t takeoffOatUnit;
    int32_t windDirection;             // 400 none
    int32_t windSpeed;                 // 400 none
    int32_t headwind;                  // 400 none
    int32_t crosswind;                 // 400 none
    int32_t accelerationHeight;
    float runwaySlope;
    int32_t runwayCondition;           // 0 DRY, 1 WET
    char takeoffRunway[4];
    int32_t runwayFromRoute;
    int32_t transitionAltitude;
    int32_t maxClimbAngle;
    int32_t climbRestrictionAltitude;
    int32_t climbRestrictionSpeed;
    int32_t climbTransitionAltitude;
    int32_t climbTransitionSpeed;
    int32_t climbSpeed;
    int32_t climbConstraintSpeed;      // kt: the next climb constraint's speed limit (navigation side)
    float climbMach;
    int32_t climbEcon;
    int32_t climbEngineOut;
    int32_t climbConstraintSpeedFlag;  // nonzero: climbConstraintSpeed applies (navigation side)
    char climbConstraintIdent[8];
    int32_t climbConstraintAltitude;   // -9999 none
    int32_t climbConstraintState;
    uint8_t reserved_0xc8[8];
    double topOfClimbLatitude;         // written by the predictions
    double topOfClimbLongitude;
    float topOfClimbDistance;
    float topOfClimbEta;
    float topOfClimbFuel;
    float cruiseSpeed;                 // Mach below 1.0, else knots
    int32_t cruiseEcon;
    int32_t cruiseLrc;
    int32_t cruiseEngineOut;
    uint8_t reserved_0xfc[4];
    double topOfDescentLatitude;       // written by the predictions; 0.0 without a descent constraint
    double topOfDescentLongitude;
    float topOfDescentDistance;
    float topOfDescentEta;
    float topOfDescentFuel;
    int32_t descentSpeed;
    int32_t descentConstraintSpeed;    // kt: the next descent constraint's speed limit (navigation side)
    float descentMach;
    int32_t descentRestrictionAltitude;
    int32_t descentRestrictionSpeed;
    int32_t descentTransitionAltitude;
    int32_t descentTransitionSpeed;
    int32_t descentEcon;
    int32_t descentConstraintSpeedFlag; // nonzero: descentConstraintSpeed applies (navigation side)
    char descentConstraintIdent[8];
    int32_t descentConstraintAltitude; // -9999 none
    int32_t descentConstraintState;
    char endOfDescentIdent[8];
    int32_t endOfDescentAltitude;
    float destinationDistance;
    float destinationEta;
    float destinationFuel;
};
static_assert(sizeof(PerformanceRecord) == 360);
static_assert(offsetof(PerformanceRecord, grossWeight) == 0x000);
static_assert(offsetof(PerformanceRecord, fuelWeight) == 0x008);
static_assert(offsetof(PerformanceRecord, fuelSource) == 0x010);
static_assert(offsetof(PerformanceRecord, zeroFuelWeight) == 0x014);
static_assert(offsetof(PerformanceRecord, reserves) == 0x018);
static_assert(offsetof(PerformanceRecord, stepSize) == 0x01c);
static_assert(offsetof(PerformanceRecord, costIndex) == 0x020);
static_assert(offsetof(PerformanceRecord, cruiseAltitude) == 0x024);
static_assert(offsetof(PerformanceRecord, takeoffCg) == 0x028);
static_assert(offsetof(PerformanceRecord, takeoffFlaps) == 0x02c);
static_assert(offsetof(PerformanceRecord, runwayShift) == 0x030);
static_assert(offsetof(PerformanceRecord, takeoffGrossWeight) == 0x034);
static_assert(offsetof(PerformanceRecord, selectedV1) == 0x038);
static_assert(offsetof(PerformanceRecord, selectedVr) == 0x03c);
static_assert(offsetof(PerformanceRecord, selectedV2) == 0x040);
static_assert(offsetof(PerformanceRecord, refV1) == 0x044);
static_assert(offsetof(PerformanceRecord, refVr) == 0x048);
static_assert(offsetof(PerformanceRecord, refV2) == 0x04c);
static_assert(offsetof(PerformanceRecord, stabTrim) == 0x050);
static_assert(offsetof(PerformanceRecord, assumedTemperature) == 0x054);
static_assert(offsetof(PerformanceRecord, assumedTemperatureUnit) == 0x058);
static_assert(offsetof(PerformanceRecord, takeoffOat) == 0x05c);
static_assert(offsetof(PerformanceRecord, takeoffOatUnit) == 0x060);
static_assert(offsetof(PerformanceRecord, windDirection) == 0x064);
static_assert(offsetof(PerformanceRecord, windSpeed) == 0x068);
static_assert(offsetof(PerformanceRecord, headwind) == 0x06c);
static_assert(offsetof(PerformanceRecord, crosswind) == 0x070);
static_assert(offsetof(PerformanceRecord, accelerationHeight) == 0x074);
static_assert(offsetof(PerformanceRecord, runwaySlope) == 0x078);
static_assert(offsetof(PerformanceRecord, runwayCondition) == 0x07c);
static_assert(offsetof(PerformanceRecord, takeoffRunway) == 0x080);
static_assert(offsetof(PerformanceRecord, runwayFromRoute) == 0x084);
static_assert(offsetof(PerformanceRecord, transitionAltitude) == 0x088);
static_assert(offsetof(PerformanceRecord, maxClimbAngle) == 0x08c);
static_assert(offsetof(PerformanceRecord, climbRestrictionAltitude) == 0x090);
static_assert(offsetof(PerformanceRecord, climbRestrictionSpeed) == 0x094);
static_assert(offsetof(PerformanceRecord, climbTransitionAltitude) == 0x098);
static_assert(offsetof(PerformanceRecord, climbTransitionSpeed) == 0x09c);
static_assert(offsetof(PerformanceRecord, climbSpeed) == 0x0a0);
static_assert(offsetof(PerformanceRecord, climbConstraintSpeed) == 0x0a4);
static_assert(offsetof(PerformanceRecord, climbMach) == 0x0a8);
static_assert(offsetof(PerformanceRecord, climbEcon) == 0x0ac);
static_assert(offsetof(PerformanceRecord, climbEngineOut) == 0x0b0);
static_assert(offsetof(PerformanceRecord, climbConstraintSpeedFlag) == 0x0b4);
static_assert(offsetof(PerformanceRecord, climbConstraintIdent) == 0x0b8);
static_assert(offsetof(PerformanceRecord, climbConstraintAltitude) == 0x0c0);
static_assert(offsetof(PerformanceRecord, climbConstraintState) == 0x0c4);
static_assert(offsetof(PerformanceRecord, reserved_0xc8) == 0x0c8);
static_assert(offsetof(PerformanceRecord, topOfClimbLatitude) == 0x0d0);
static_assert(offsetof(PerformanceRecord, topOfClimbLongitude) == 0x0d8);
static_assert(offsetof(PerformanceRecord, topOfClimbDistance) == 0x0e0);
static_assert(offsetof(PerformanceRecord, topOfClimbEta) == 0x0e4);
static_assert(offsetof(PerformanceRecord, topOfClimbFuel) == 0x0e8);
static_assert(offsetof(PerformanceRecord, cruiseSpeed) == 0x0ec);
static_assert(offsetof(PerformanceRecord, cruiseEcon) == 0x0f0);
static_assert(offsetof(PerformanceRecord, cruiseLrc) == 0x0f4);
static_assert(offsetof(PerformanceRecord, cruiseEngineOut) == 0x0f8);
static_assert(offsetof(PerformanceRecord, reserved_0xfc) == 0x0fc);
static_assert(offsetof(PerformanceRecord, topOfDescentLatitude) == 0x100);
static_assert(offsetof(PerformanceRecord, topOfDescentLongitude) == 0x108);
static_assert(offsetof(PerformanceRecord, topOfDescentDistance) == 0x110);
static_assert(offsetof(PerformanceRecord, topOfDescentEta) == 0x114);
static_assert(offsetof(PerformanceRecord, topOfDescentFuel) == 0x118);
static_assert(offsetof(PerformanceRecord, descentSpeed) == 0x11c);
static_assert(offsetof(PerformanceRecord, descentConstraintSpeed) == 0x120);
static_assert(offsetof(PerformanceRecord, descentMach) == 0x124);
static_assert(offsetof(PerformanceRecord, descentRestrictionAltitude) == 0x128);
static_assert(offsetof(PerformanceRecord, descentRestrictionSpeed) == 0x12c);
static_assert(offsetof(PerformanceRecord, descentTransitionAltitude) == 0x130);
static_assert(offsetof(PerformanceRecord, descentTransitionSpeed) == 0x134);
static_assert(offsetof(PerformanceRecord, descentEcon) == 0x138);
static_assert(offsetof(PerformanceRecord, descentConstraintSpeedFlag) == 0x13c);
static_assert(offsetof(PerformanceRecord, descentConstraintIdent) == 0x140);
static_assert(offsetof(PerformanceRecord, descentConstraintAltitude) == 0x148);
static_assert(offsetof(PerformanceRecord, descentConstraintState) == 0x14c);
static_assert(offsetof(PerformanceRecord, endOfDescentIdent) == 0x150);
static_assert(offsetof(PerformanceRecord, endOfDescentAltitude) == 0x158);
static_assert(offsetof(PerformanceRecord, destinationDistance) == 0x15c);
static_assert(offsetof(PerformanceRecord, destinationEta) == 0x160);
static_assert(offsetof(PerformanceRecord, destinationFuel) == 0x164);

// The record's values and ranges. Thousands of kilograms in a thousand pounds
// (the weight unit of the pages when the crew chose kilograms).
inline constexpr double kKilogramsPerPound = 0.45359237;
// The weight ranges of the entries, 1000 lb.
inline constexpr float kMinimumGrossWeight = 179.0f;
inline constexpr float kMaximumGrossWeight = 409.0f;
inline constexpr float kMaximumTakeoffGrossWeight = 408.0f;
inline constexpr float kMinimumZeroFuelWeight = 179.0f;
inline constexpr float kMaximumZeroFuelWeight = 288.0f;
inline constexpr double kMaximumFuelEntry = 230.0;
// The unset markers of the record.
inline constexpr int32_t kNoCostIndex = 10000;
inline constexpr int32_t kNoRunwayShift = 10000;
inline constexpr int32_t kNoAssumedTemperature = 2000;
inline constexpr int32_t kNoTakeoffOat = 1000;
inline constexpr int32_t kNoWindValue = 400;
inline constexpr int32_t kNoConstraintAltitude = -9999;
inline constexpr int32_t kStepSizeIcao = 1;
inline constexpr int32_t kIcaoStepFt = 4000;
inline constexpr int32_t kDefaultAccelerationHeight = 1000;
inline constexpr int32_t kFuelSourceCalc = 1;
inline constexpr int32_t kFuelSourceSensed = 2;
inline constexpr int32_t kFuelSourceManual = 3;
// VNAV constraint states (climbConstraintState, descentConstraintState): none
// taken, the crew flies direct to it, or deleted it.
inline constexpr int32_t kConstraintNone = 0;
inline constexpr int32_t kConstraintDirect = 1;
inline constexpr int32_t kConstraintDeleted = 2;

// 112 bytes, FmcDataTable entry 14.
struct ApproachRecord {
    float approachGrossWeight;         // 1000 lb, 0 none
    int32_t approachWeightEntered;
    int32_t vref20;                    // knots, 400 not computed
    int32_t vref25;
    int32_t vref30;
    uint8_t reserved_0x14[4];
    RunwayRecord approachRunway;       // first byte 0: none
    int32_t approachFlaps;
    int32_t approachSpeed;             // knots, 400 none
};
static_assert(sizeof(ApproachRecord) == 112);
static_assert(offsetof(ApproachRecord, approachGrossWeight) == 0x00);
static_assert(offsetof(ApproachRecord, approachWeightEntered) == 0x04);
static_assert(offsetof(ApproachRecord, vref20) == 0x08);
static_assert(offsetof(ApproachRecord, vref25) == 0x0c);
static_assert(offsetof(ApproachRecord, vref30) == 0x10);
static_assert(offsetof(ApproachRecord, approachRunway) == 0x18);
static_assert(offsetof(ApproachRecord, approachFlaps) == 0x68);
static_assert(offsetof(ApproachRecord, approachSpeed) == 0x6c);

// NavRadioRecord.approachTuningState: the arrival's ILS tuned, armed to be tuned
// near the destination, or nothing armed (at reset, or the route it was armed
// for is gone).
enum ApproachTuningState : int32_t {
    APPROACH_TUNING_DONE = 0,
    APPROACH_TUNING_ARMED = 1,
    APPROACH_TUNING_IDLE = 2,
};

// 84 bytes; its address is FmcStateRecord.navRadioRecord.
struct NavRadioRecord {
    float adfFrequencyKhz;
    float vorLeftFrequencyMhz;
    int32_t vorLeftState;              // tuning state 0, 1, 3, 4
    int32_t vorLeftCourseDeg;          // 400 none
    char vorLeftIdent[4];
    float vorRightFrequencyMhz;
    int32_t vorRightState;
    int32_t vorRightCourseDeg;
    char vorRightIdent[4];
    float approachFrequencyMhz;
    int32_t approachTuningState;       // ApproachTuningState
    int32_t approachCourseDeg;
    int32_t approachRoute;             // the route whose arrival armed it
    char preselectLeft[15];
    char preselectRight[15];
    uint8_t reserved_0x52[2];
};
static_assert(sizeof(NavRadioRecord) == 84);
static_assert(offsetof(NavRadioRecord, vorLeftFrequencyMhz) == 0x04);
static_assert(offsetof(NavRadioRecord, vorLeftState) == 0x08);
static_assert(offsetof(NavRadioRecord, vorLeftCourseDeg) == 0x0c);
static_assert(offsetof(NavRadioRecord, vorLeftIdent) == 0x10);
static_assert(offsetof(NavRadioRecord, vorRightFrequencyMhz) == 0x14);
static_assert(offsetof(NavRadioRecord, vorRightState) == 0x18);
static_assert(offsetof(NavRadioRecord, vorRightCourseDeg) == 0x1c);
static_assert(offsetof(NavRadioRecord, vorRightIdent) == 0x20);
static_assert(offsetof(NavRadioRecord, approachFrequencyMhz) == 0x24);
static_assert(offsetof(NavRadioRecord, approachTuningState) == 0x28);
static_assert(offsetof(NavRadioRecord, approachCourseDeg) == 0x2c);
static_assert(offsetof(NavRadioRecord, approachRoute) == 0x30);
static_assert(offsetof(NavRadioRecord, preselectLeft) == 0x34);
static_assert(offsetof(NavRadioRecord, preselectRight) == 0x43);
static_assert(offsetof(NavRadioRecord, reserved_0x52) == 0x52);

// One radial/distance line of a FIX INFO page, or its abeam line.
// FixInfoLine.kind: what a line's entry gave, the radial, the distance or both;
// the abeam line's kind is off or on.
enum FixInfoKind : int32_t {
    FIX_INFO_EMPTY = 0,
    FIX_INFO_RADIAL = 1,
    FIX_INFO_DISTANCE = 2,
    FIX_INFO_RADIAL_DISTANCE = 3,
};
enum FixInfoAbeam : int32_t { FIX_INFO_ABEAM_OFF = 0, FIX_INFO_ABEAM_ON = 1 };
struct FixInfoLine {
    int32_t radial;                    // degrees magnetic
    int32_t distance;                  // nm
    float eta;                         // hours, kNoEta none
    float distanceToGo;
    float altitude;                    // ft, kNoCrossingAltitude none
    float crossingLatitude;            // kNoCrossing: no crossing
    float crossingLongitude;
    int32_t kind;                      // FixInfoKind; the abeam line FixInfoAbeam
};
static_assert(sizeof(FixInfoLine) == 32);
static_assert(offsetof(FixInfoLine, kind) == 28);
// A FixInfoLine's values while it has none.
inline constexpr float kNoEta = -1.0f;
inline constexpr float kNoCrossingAltitude = -2.0f;
inline constexpr float kNoCrossing = 200.0f;        // crossingLatitude and crossingLongitude

inline constexpr int kFixInfoLines = 3;

// 600 bytes, FmcDataTable entries 12 and 13. fixType, bearingFromFix and
// distanceFromFix are the leg's kind (56), course (68) and distance (72) words.
struct FixInfoRecord {
    RouteLeg fixLeg;
    FixInfoLine lines[kFixInfoLines];
    FixInfoLine abeam;
    int32_t active;
    float reserved_0x244;              // -1.0 once a fix is entered
    int32_t reserved_0x248;            // -2 once a fix is entered
    uint8_t reserved_0x24c[4];
    int32_t refreshRequested;
    uint8_t reserved_0x254[4];
};
static_assert(sizeof(FixInfoRecord) == 600);
static_assert(offsetof(FixInfoRecord, fixLeg) + offsetof(RouteLeg, kind) == 56);
static_assert(offsetof(FixInfoRecord, fixLeg) + offsetof(RouteLeg, course) == 68);
static_assert(offsetof(FixInfoRecord, fixLeg) + offsetof(RouteLeg, distance) == 72);
static_assert(offsetof(FixInfoRecord, lines) == 448);
static_assert(offsetof(FixInfoRecord, abeam) == 544);
static_assert(offsetof(FixInfoRecord, active) == 576);
static_assert(offsetof(FixInfoRecord, reserved_0x244) == 580);
static_assert(offsetof(FixInfoRecord, reserved_0x248) == 584);
static_assert(offsetof(FixInfoRecord, refreshRequested) == 592);

// One alternate airport (520 bytes).
struct AlternateRecord {
    char ident[8];                     // empty: a free slot
    float latitude;
    float longitude;
    float eta;                         // hours, -1.0 none
    float cruiseAltitude;              // ft, -9999.0 none
    float fuel;                        // 1000 lb; -1.0 UNABLE ALT, -2.0 UNABLE FUEL
    float speed;                       // knots from 1.0, Mach below; 400.0 none
    int32_t routeMode;                 // 0 direct, 1 offset, 2 overhead
    int32_t lateralOffset;             // nm, positive left
    RouteLeg overheadLeg;
    int32_t windDirection;
    int32_t windSpeed;                 // -1 none
    int32_t oatAltitude;
    int32_t oat;                       // -2000 none
    uint8_t reserved_0x1f8[4];
    int32_t crewEntered;
    int32_t enteredBits;               // 0x01 offset .. 0x20 speed
    int32_t speedMode;                 // 0 speed, 1 ECON, 2 LRC, 3 EO, 4 EOLRC
};
static_assert(sizeof(AlternateRecord) == 520);
static_assert(offsetof(AlternateRecord, latitude) == 8);
static_assert(offsetof(AlternateRecord, routeMode) == 32);
static_assert(offsetof(AlternateRecord, overheadLeg) == 40);
static_assert(offsetof(AlternateRecord, windDirection) == 0x1e8);
static_assert(offsetof(AlternateRecord, oat) == 0x1f4);
static_assert(offsetof(AlternateRecord, crewEntered) == 0x1fc);
static_assert(offsetof(AlternateRecord, enteredBits) == 0x200);
static_assert(offsetof(AlternateRecord, speedMode) == 0x204);

inline constexpr int kAlternateCount = 4;

// AlternateRecord.enteredBits: what the crew entered.
inline constexpr int32_t kAltnOffsetEntered = 0x01;
inline constexpr int32_t kAltnOverheadEntered = 0x02;
inline constexpr int32_t kAltnWindEntered = 0x04;
inline constexpr int32_t kAltnOatEntered = 0x08;
inline constexpr int32_t kAltnAltitudeEntered = 0x10;
inline constexpr int32_t kAltnSpeedEntered = 0x20;
// AlternateBlock.state.
enum AlternateState : int32_t {
    ALTN_FMC_CHOICE = 0,
    ALTN_CREW_SELECTED = 1,
    ALTN_DIVERSION_PENDING = 2,
    ALTN_DIVERSION_EXECUTED = 3,
};
// AlternateRecord.routeMode and speedMode.
enum AlternateRouteMode : int32_t { ALTN_DIRECT = 0, ALTN_OFFSET = 1, ALTN_OVERHEAD = 2 };
enum AlternateSpeedMode : int32_t { ALTN_SPEED = 0, ALTN_ECON = 1, ALTN_LRC = 2, ALTN_EO = 3, ALTN_EOLRC = 4 };
// The unset values of an alternate.
inline constexpr float kNoAlternateEta = -1.0f;
inline constexpr float kNoAlternateCruiseAltitude = -9999.0f;
inline constexpr float kNoAlternateSpeed = 400.0f;
inline constexpr float kAlternateUnableAltitude = -1.0f;
inline constexpr float kAlternateUnableFuel = -2.0f;

// 2120 bytes of module state, zeroed at start-up, not saved.
struct AlternateBlock {
    AlternateRecord alternates[kAlternateCount];
    char inhibit1[5];
    char inhibit2[5];
    uint8_t reserved_0x82a[2];
    int32_t state;                     // 0 FMC choice, 1 crew selected, 2 diversion pending, 3 executed
    int32_t selected;
    int32_t pageIndex;                 // 1..4
    int32_t recompute;
    int32_t force;
    uint8_t reserved_0x840[8];
};
static_assert(sizeof(AlternateBlock) == 2120);
static_assert(offsetof(AlternateBlock, inhibit1) == 0x820);
static_assert(offsetof(AlternateBlock, inhibit2) == 0x825);
static_assert(offsetof(AlternateBlock, state) == 0x82c);
static_assert(offsetof(AlternateBlock, selected) == 0x830);
static_assert(offsetof(AlternateBlock, pageIndex) == 0x834);
static_assert(offsetof(AlternateBlock, recompute) == 0x838);
static_assert(offsetof(AlternateBlock, force) == 0x83c);

// The FMS cycle's 20-byte fuel block (saved in the state file): the tank
// quantities as the simulator gives them and the weight unit.
struct FuelQuantityBlock {
    float tank12fGallons;              // token 0x12f
    float tank131Gallons;              // token 0x131
    float tank130Gallons;              // token 0x130
    float fuelLbPerGallon;             // token 0x132
    int32_t WeightInKilograms;         // token 0x14f: weights entered and shown in 1000 kg
};
static_assert(sizeof(FuelQuantityBlock) == 20);
static_assert(offsetof(FuelQuantityBlock, fuelLbPerGallon) == 12);
static_assert(offsetof(FuelQuantityBlock, WeightInKilograms) == 16);

// The 48-byte fuel record (saved in the state file): the engines' fuel flows and
// running words as the FMS cycle copies them, and the fuel upkeep's calculation.
struct FuelTrackingBlock {
    float token27e;                    // left fuel flow, lb/h
    float token291;                    // right fuel flow, lb/h
    double calculatedFuelKlb;          // fuel remaining by the flows
    double lastUpdateHours;            // time of the last step; 0 starts afresh
    int32_t token196;                  // left engine running
    int32_t token1bd;                  // right engine running
    double fuelUsedLeftKlb;
    double fuelUsedRightKlb;
};
static_assert(sizeof(FuelTrackingBlock) == 48);
static_assert(offsetof(FuelTrackingBlock, calculatedFuelKlb) == 8);
static_assert(offsetof(FuelTrackingBlock, lastUpdateHours) == 16);
static_assert(offsetof(FuelTrackingBlock, token196) == 24);
static_assert(offsetof(FuelTrackingBlock, token1bd) == 28);
static_assert(offsetof(FuelTrackingBlock, fuelUsedLeftKlb) == 0x20);
static_assert(offsetof(FuelTrackingBlock, fuelUsedRightKlb) == 0x28);
