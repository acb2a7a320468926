// SystemsDataRecord (hub entry 12): what the hub's failure and option dialogs set
// (random or planned failures, the simulation options), and the failure logic's
// countdowns, due times, failure clock and tire blow-out side.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

// A group of n planned failures. The hub writes each value (0 = not planned,
// else what the failure writes into its target field) and the first countdown;
// the failure logic counts down and keeps the due times.
template <int N>
struct PlannedFailureGroup {
    int32_t values[N];
    int16_t countdownsSeconds[N];
    int16_t unusedWords[N];           // the hub's; the gauge modules leave them alone
    int32_t dueTimesSeconds[N];       // failure-clock seconds
};
static_assert(sizeof(PlannedFailureGroup<2>) == 24);
static_assert(sizeof(PlannedFailureGroup<4>) == 48);
static_assert(sizeof(PlannedFailureGroup<7>) == 84);

// The countdown slot of failure k of group g (1..7). In group 7 the fifth and
// sixth failures (TCAS, EFIS) count down in each other's slots.
constexpr int PlannedFailureCountdownSlot(int group, int failure) {
    if (group == 7 && failure == 4) return 5;
    if (group == 7 && failure == 5) return 4;
    return failure;
}

// Group 4's failures by their slot (values, countdowns and due times); the fire
// logic keeps its copies of the fire states in the values.
enum PlannedGroup4Slot { PLANNED_LEFT_ENGINE = 0, PLANNED_RIGHT_ENGINE = 1, PLANNED_APU = 2, PLANNED_FUEL = 3 };

// Planned engine failure values beyond the fire states (1, 2, 3, 7, 11): shut
// down (4..6) or set on fire (8..10) when the indicated airspeed passes the
// before-V1 speed, the before-V2 speed or V2.
enum PlannedEngineFailure : int32_t {
    ENGINE_FAILURE_SHUTDOWN_BEFORE_V1 = 4,
    ENGINE_FAILURE_SHUTDOWN_BEFORE_V2 = 5,
    ENGINE_FAILURE_SHUTDOWN_AT_V2 = 6,
    ENGINE_FAILURE_FIRE_BEFORE_V1 = 8,
    ENGINE_FAILURE_FIRE_BEFORE_V2 = 9,
    ENGINE_FAILURE_FIRE_AT_V2 = 10,
};

// Random failure settings: the rate unit, and the candidate codes the failure
// logic knows (others do nothing).
enum RandomFailureRateUnit : uint8_t { RATE_PER_HOUR = 0, RATE_PER_DAY = 1, RATE_PER_MONTH = 2 };
inline constexpr int32_t kFirstRandomFailureCode = 601;
inline constexpr int32_t kLastRandomFailureCode = 688;

// tireBlowOutSide: the side the blown tire pushes the aircraft to, drawn by the failure logic.
enum TireBlowOutSide : int32_t { TIRE_BLOW_OUT_NONE = 0, TIRE_BLOW_OUT_LEFT_SIDE = 1, TIRE_BLOW_OUT_RIGHT_SIDE = -1 };

// A failure clock of exactly this value (all 64 bits) asks for a restart.
inline constexpr double kFailureClockRestart = -1.0;

struct SystemsDataRecord {
    int32_t failureMode;              // nonzero random failures, 0 planned failures
    uint32_t randomFailureRate;       // mean count per unit
    uint8_t randomFailureRateUnit;    // 0 per hour, 1 per day, any other value per month
    uint8_t reserved_0x9[0x197];
    double failureClockBaseSeconds;
    double failureClockSeconds;
    int32_t failureClockBaseTickMs;   // system tick count taken at the clock base
    uint8_t reserved_0x1b4[4];
    // Targets: HydraulicsRecord L/C/R failure selections, GearFlapsRecord.brakeFailure.
    PlannedFailureGroup<4> plannedGroup1;
    uint8_t reserved_0x1e8[0x194];
    // PressurizationRecord.packFailure, PneumaticsRecord.bleedFailure.
    PlannedFailureGroup<2> plannedGroup2;
    uint8_t reserved_0x394[0x194];
    // PressurizationRecord.pressurizationFailure, .equipmentCoolingFailure.
    PlannedFailureGroup<2> plannedGroup3;
    uint8_t reserved_0x540[0x194];
    // Left and right engine fire states (OverheadRecord engine states), the APU
    // fire state (ApuRecord.apuFault), EngineFuelRecord.fuelFailure.
    PlannedFailureGroup<4> plannedGroup4;
    uint8_t reserved_0x704[0x194];
    // ElectricalSystemRecord left and right channel failure codes.
    PlannedFailureGroup<2> plannedGroup5;
    uint8_t reserved_0x8b0[0x194];
    // AfdsRecord autopilot and flight director failures, OverheadRecord.irsFailure,
    // AfdsRecord nav receiver, radio altimeter, navigation and autothrottle failures.
    PlannedFailureGroup<7> plannedGroup6;
    uint8_t reserved_0xa98[0x19c];
    // AfdsRecord.rollServoFailure, HydraulicsRecord.flapFailure, GearFlapsRecord.gearFailure
    // (tire; also clears the blow-out side), HydraulicsRecord.stabTrimFailure,
    // CockpitStateRecord.tcasFailure, AfdsRecord.efisFailure, AlertRecord.alertingFailureState.
    PlannedFailureGroup<7> plannedGroup7;
    uint8_t reserved_0xc88[0x194];
    // Simulation options (nonzero = on).
    int32_t batteryModelOption;
    int32_t loadSheddingOption;       // utility-bus load shedding and the demand-pump start inhibit
    int32_t ductLoadModelOption;
    int32_t autolandBeyondFirstStageOption;   // 0 holds the autoland status at its first stage
    int32_t irsPositionDriftOption;
    int32_t irsAlignWaitsForPositionOption;
    int32_t engineDamageOption;       // temperature, oil pressure and overheat lead to fire states
    int32_t suctionFeedFlameoutOption;
    int32_t longIrsAlignmentOption;   // 10926 ticks instead of 2268
    uint8_t reserved_0xe40[4];
    int32_t automaticDoorsOption;     // the yaw damper update sends door key events
    uint8_t reserved_0xe48[4];
    int32_t slowHydraulicConsumptionOption;
    uint8_t reserved_0xe50[0x184];
    int32_t tireBlowOutSide;          // TireBlowOutSide
};

static_assert(sizeof(SystemsDataRecord) == 0xfd8);
static_assert(offsetof(SystemsDataRecord, failureMode) == 0x0);
static_assert(offsetof(SystemsDataRecord, randomFailureRate) == 0x4);
static_assert(offsetof(SystemsDataRecord, randomFailureRateUnit) == 0x8);
static_assert(offsetof(SystemsDataRecord, failureClockBaseSeconds) == 0x1a0);
static_assert(offsetof(SystemsDataRecord, failureClockSeconds) == 0x1a8);
static_assert(offsetof(SystemsDataRecord, failureClockBaseTickMs) == 0x1b0);
static_assert(offsetof(SystemsDataRecord, plannedGroup1) == 0x1b8);
static_assert(offsetof(SystemsDataRecord, plannedGroup1.values) == 0x1b8);
static_assert(offsetof(SystemsDataRecord, plannedGroup1.countdownsSeconds) == 0x1c8);
static_assert(offsetof(SystemsDataRecord, plannedGroup1.dueTimesSeconds) == 0x1d8);
static_assert(offsetof(SystemsDataRecord, plannedGroup2.values) == 0x37c);
static_assert(offsetof(SystemsDataRecord, plannedGroup2.countdownsSeconds) == 0x384);
static_assert(offsetof(SystemsDataRecord, plannedGroup2.dueTimesSeconds) == 0x38c);
static_assert(offsetof(SystemsDataRecord, plannedGroup3.values) == 0x528);
static_assert(offsetof(SystemsDataRecord, plannedGroup3.countdownsSeconds) == 0x530);
static_assert(offsetof(SystemsDataRecord, plannedGroup3.dueTimesSeconds) == 0x538);
static_assert(offsetof(SystemsDataRecord, plannedGroup4.values) == 0x6d4);
static_assert(offsetof(SystemsDataRecord, plannedGroup4.countdownsSeconds) == 0x6e4);
static_assert(offsetof(SystemsDataRecord, plannedGroup4.dueTimesSeconds) == 0x6f4);
static_assert(offsetof(SystemsDataRecord, plannedGroup5.values) == 0x898);
static_assert(offsetof(SystemsDataRecord, plannedGroup5.countdownsSeconds) == 0x8a0);
static_assert(offsetof(SystemsDataRecord, plannedGroup5.dueTimesSeconds) == 0x8a8);
static_assert(offsetof(SystemsDataRecord, plannedGroup6.values) == 0xa44);
static_assert(offsetof(SystemsDataRecord, plannedGroup6.values[2]) == 0xa4c);   // IRS failure
static_assert(offsetof(SystemsDataRecord, plannedGroup6.countdownsSeconds) == 0xa60);
static_assert(offsetof(SystemsDataRecord, plannedGroup6.dueTimesSeconds) == 0xa7c);
static_assert(offsetof(SystemsDataRecord, plannedGroup7.values) == 0xc34);
static_assert(offsetof(SystemsDataRecord, plannedGroup7.values[4]) == 0xc44);   // TCAS failure
static_assert(offsetof(SystemsDataRecord, plannedGroup7.countdownsSeconds) == 0xc50);
static_assert(offsetof(SystemsDataRecord, plannedGroup7.countdownsSeconds) + 2 * PlannedFailureCountdownSlot(7, 4) ==
              0xc5a);
static_assert(offsetof(SystemsDataRecord, plannedGroup7.countdownsSeconds) + 2 * PlannedFailureCountdownSlot(7, 5) ==
              0xc58);
static_assert(offsetof(SystemsDataRecord, plannedGroup7.dueTimesSeconds) == 0xc6c);
static_assert(offsetof(SystemsDataRecord, plannedGroup7.dueTimesSeconds[4]) == 0xc7c);
static_assert(offsetof(SystemsDataRecord, plannedGroup7.dueTimesSeconds[6]) == 0xc84);
static_assert(offsetof(SystemsDataRecord, batteryModelOption) == 0xe1c);
static_assert(offsetof(SystemsDataRecord, loadSheddingOption) == 0xe20);
static_assert(offsetof(SystemsDataRecord, ductLoadModelOption) == 0xe24);
static_assert(offsetof(SystemsDataRecord, autolandBeyondFirstStageOption) == 0xe28);
static_assert(offsetof(SystemsDataRecord, irsPositionDriftOption) == 0xe2c);
static_assert(offsetof(SystemsDataRecord, irsAlignWaitsForPositionOption) == 0xe30);
static_assert(offsetof(SystemsDataRecord, engineDamageOption) == 0xe34);
static_assert(offsetof(SystemsDataRecord, suctionFeedFlameoutOption) == 0xe38);
static_assert(offsetof(SystemsDataRecord, longIrsAlignmentOption) == 0xe3c);
static_assert(offsetof(SystemsDataRecord, automaticDoorsOption) == 0xe44);
static_assert(offsetof(SystemsDataRecord, slowHydraulicConsumptionOption) == 0xe4c);
static_assert(offsetof(SystemsDataRecord, tireBlowOutSide) == 0xfd4);

#define PLANNED_GROUP_FIELDS(group)                                                                  \
    RECORD_FIELD_IN(SystemsDataRecord, group.values, #group "Values"),                              \
        RECORD_FIELD_IN(SystemsDataRecord, group.countdownsSeconds, #group "CountdownsSeconds"),    \
        RECORD_FIELD_IN(SystemsDataRecord, group.dueTimesSeconds, #group "DueTimesSeconds")

inline constexpr RecordField kSystemsDataRecordFields[] = {
    RECORD_FIELD(SystemsDataRecord, failureMode),
    RECORD_FIELD(SystemsDataRecord, randomFailureRate),
    RECORD_FIELD(SystemsDataRecord, randomFailureRateUnit),
    RECORD_FIELD(SystemsDataRecord, failureClockBaseSeconds),
    RECORD_FIELD(SystemsDataRecord, failureClockSeconds),
    RECORD_FIELD(SystemsDataRecord, failureClockBaseTickMs),
    PLANNED_GROUP_FIELDS(plannedGroup1),
    PLANNED_GROUP_FIELDS(plannedGroup2),
    PLANNED_GROUP_FIELDS(plannedGroup3),
    PLANNED_GROUP_FIELDS(plannedGroup4),
    PLANNED_GROUP_FIELDS(plannedGroup5),
    PLANNED_GROUP_FIELDS(plannedGroup6),
    PLANNED_GROUP_FIELDS(plannedGroup7),
    RECORD_FIELD(SystemsDataRecord, batteryModelOption),
    RECORD_FIELD(SystemsDataRecord, loadSheddingOption),
    RECORD_FIELD(SystemsDataRecord, ductLoadModelOption),
    RECORD_FIELD(SystemsDataRecord, autolandBeyondFirstStageOption),
    RECORD_FIELD(SystemsDataRecord, irsPositionDriftOption),
    RECORD_FIELD(SystemsDataRecord, irsAlignWaitsForPositionOption),
    RECORD_FIELD(SystemsDataRecord, engineDamageOption),
    RECORD_FIELD(SystemsDataRecord, suctionFeedFlameoutOption),
    RECORD_FIELD(SystemsDataRecord, longIrsAlignmentOption),
    RECORD_FIELD(SystemsDataRecord, automaticDoorsOption),
    RECORD_FIELD(SystemsDataRecord, slowHydraulicConsumptionOption),
    RECORD_FIELD(SystemsDataRecord, tireBlowOutSide),
};

#undef PLANNED_GROUP_FIELDS
