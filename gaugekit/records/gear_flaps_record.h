// GearFlapsRecord (hub entry 11): gear, flaps, autobrake and brake state.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"
#include "gaugekit/records/hydraulics_record.h"

inline constexpr uint8_t kFlapLeverUnset = 99;
// The flap handle's value (key event 0x100A2) at each flap lever position 0..6;
// the alternate flaps selector's positions 1..7 take the same values.
inline constexpr int32_t kFlapLeverPositions = 7;
inline constexpr int32_t kFlapHandleValues[kFlapLeverPositions] = {0, 2730, 5460, 8190, 10920, 13650, 16383};

// gearLever, compared unsigned: the intermediate positions are the lever on its
// way (49 down, 51 up) or held (51 while the gear cannot come up).
enum GearLever : int32_t {
    GEAR_LEVER_UP = 0,
    GEAR_LEVER_MOVING_DOWN = 49,
    GEAR_LEVER_MIDDLE = 50,
    GEAR_LEVER_MOVING_UP = 51,
    GEAR_LEVER_DOWN = 100,
};
// gearSequenceCompletion once a sequence has finished.
inline constexpr int32_t kGearSequenceExtended = 0;
inline constexpr int32_t kGearSequenceRetracted = 99999;
// gearFailure (failure logic): a tire blows out on the takeoff roll or the landing,
// or the gear stays where it is.
enum GearFailure : int32_t { GEAR_FAILURE_NONE = 0, GEAR_FAILURE_TIRE_BLOW_OUT = 1, GEAR_FAILURE_LOCKED = 2 };
// autobrakeSelector, the knob's positions.
enum AutobrakeSelector : int32_t {
    AUTOBRAKE_RTO = 0,
    AUTOBRAKE_OFF = 1,
    AUTOBRAKE_DISARM = 2,
    AUTOBRAKE_1 = 3,
    AUTOBRAKE_2 = 4,
    AUTOBRAKE_3 = 5,
    AUTOBRAKE_4 = 6,
    AUTOBRAKE_MAX = 7,
};
// brakeFailure, the grade of the brake-system failure (failure logic only).
enum BrakeFailure : int32_t {
    BRAKE_FAILURE_NONE = 0,
    BRAKE_FAILURE_AUTOBRAKE = 1,
    BRAKE_FAILURE_PRIMARY = 2,
    BRAKE_FAILURE_COMPLETE = 3,
};
// reserveBrakes: bit 0 is the switch.
inline constexpr int32_t kReserveBrakesOnBit = 1;
// The reserve brakes: their switch on, a brake failure short of complete, the center
// system without failure and the left main AC bus, which runs the C ELEC 1 pump for
// them. The autobrakes count them as a brake source, the flight controls run the pump,
// the alerts and the pump's PRESS light take the pump as held.
inline constexpr bool ReserveBrakesAvailable(int32_t reserveBrakes, int32_t brakeFailure,
                                             int32_t centerHydraulicFailure, bool leftMainAcPowered) {
    return (reserveBrakes & kReserveBrakesOnBit) != 0 && brakeFailure < BRAKE_FAILURE_COMPLETE &&
           centerHydraulicFailure == HYDRAULIC_FAILURE_NONE && leftMainAcPowered;
}

struct GearFlapsRecord {
    int32_t noseGearDownLocked;
    int32_t leftGearDownLocked;
    int32_t rightGearDownLocked;
    int32_t gearInTransit;
    int32_t gearDoorOpen;
    int32_t noseLegCompletionTick;
    int32_t leftLegCompletionTick;
    int32_t rightLegCompletionTick;
    int32_t gearSequenceCompletion;   // 0 extended done, 99999 retracted done
    int32_t reserveBrakes;            // bit 0
    int16_t brakePressure;            // needle angle = value x 6 - 90
    uint8_t reserved_0x2a[2];
    int32_t autobrakeSelector;        // AutobrakeSelector
    int32_t alternateFlapsSelector;   // 0 not in use; handle index + 1 (1..kFlapLeverPositions)
    int32_t alternateFlapsArmSwitch1;
    int32_t alternateFlapsArmSwitch2;
    int32_t alternateGearSwitch;
    int32_t alternateExtensionInProgress;
    int32_t gearLever;                // 0 up, 49/50/51 intermediate, 100 down
    uint8_t flapLever;                // 0..6, kFlapLeverUnset
    uint8_t reserved_0x49[3];
    int32_t brakeFailure;             // BrakeFailure
    uint8_t reserved_0x50[2];
    uint8_t leftEngineFuelPressureLow;
    uint8_t rightEngineFuelPressureLow;
    int32_t gearFailure;              // GearFailure
    int32_t flapLoadReliefTarget;     // 0 none, 9080 flaps 20
    int32_t reserveBrakesChanged;     // set by the switch, cleared by the autobrake logic 36 ticks later
    int32_t effectiveGearSelection;   // 1 down
    int32_t gearDisagreement;
    int32_t flapLoadReliefFaultLight;
    int32_t autobrakeFlag;            // cleared while the autobrake is not applying; nothing sets it
    int32_t autobrakeApplying;        // RTO or landing
};

static_assert(sizeof(GearFlapsRecord) == 0x74);
static_assert(offsetof(GearFlapsRecord, noseGearDownLocked) == 0x0);
static_assert(offsetof(GearFlapsRecord, leftGearDownLocked) == 0x4);
static_assert(offsetof(GearFlapsRecord, rightGearDownLocked) == 0x8);
static_assert(offsetof(GearFlapsRecord, gearInTransit) == 0xc);
static_assert(offsetof(GearFlapsRecord, gearDoorOpen) == 0x10);
static_assert(offsetof(GearFlapsRecord, noseLegCompletionTick) == 0x14);
static_assert(offsetof(GearFlapsRecord, leftLegCompletionTick) == 0x18);
static_assert(offsetof(GearFlapsRecord, rightLegCompletionTick) == 0x1c);
static_assert(offsetof(GearFlapsRecord, gearSequenceCompletion) == 0x20);
static_assert(offsetof(GearFlapsRecord, reserveBrakes) == 0x24);
static_assert(offsetof(GearFlapsRecord, brakePressure) == 0x28);
static_assert(offsetof(GearFlapsRecord, autobrakeSelector) == 0x2c);
static_assert(offsetof(GearFlapsRecord, alternateFlapsSelector) == 0x30);
static_assert(offsetof(GearFlapsRecord, alternateFlapsArmSwitch1) == 0x34);
static_assert(offsetof(GearFlapsRecord, alternateFlapsArmSwitch2) == 0x38);
static_assert(offsetof(GearFlapsRecord, alternateGearSwitch) == 0x3c);
static_assert(offsetof(GearFlapsRecord, alternateExtensionInProgress) == 0x40);
static_assert(offsetof(GearFlapsRecord, gearLever) == 0x44);
static_assert(offsetof(GearFlapsRecord, flapLever) == 0x48);
static_assert(offsetof(GearFlapsRecord, brakeFailure) == 0x4c);
static_assert(offsetof(GearFlapsRecord, leftEngineFuelPressureLow) == 0x52);
static_assert(offsetof(GearFlapsRecord, rightEngineFuelPressureLow) == 0x53);
static_assert(offsetof(GearFlapsRecord, gearFailure) == 0x54);
static_assert(offsetof(GearFlapsRecord, flapLoadReliefTarget) == 0x58);
static_assert(offsetof(GearFlapsRecord, reserveBrakesChanged) == 0x5c);
static_assert(offsetof(GearFlapsRecord, effectiveGearSelection) == 0x60);
static_assert(offsetof(GearFlapsRecord, gearDisagreement) == 0x64);
static_assert(offsetof(GearFlapsRecord, flapLoadReliefFaultLight) == 0x68);
static_assert(offsetof(GearFlapsRecord, autobrakeFlag) == 0x6c);
static_assert(offsetof(GearFlapsRecord, autobrakeApplying) == 0x70);

inline constexpr RecordField kGearFlapsRecordFields[] = {
    RECORD_FIELD(GearFlapsRecord, noseGearDownLocked),
    RECORD_FIELD(GearFlapsRecord, leftGearDownLocked),
    RECORD_FIELD(GearFlapsRecord, rightGearDownLocked),
    RECORD_FIELD(GearFlapsRecord, gearInTransit),
    RECORD_FIELD(GearFlapsRecord, gearDoorOpen),
    RECORD_FIELD(GearFlapsRecord, noseLegCompletionTick),
    RECORD_FIELD(GearFlapsRecord, leftLegCompletionTick),
    RECORD_FIELD(GearFlapsRecord, rightLegCompletionTick),
    RECORD_FIELD(GearFlapsRecord, gearSequenceCompletion),
    RECORD_FIELD(GearFlapsRecord, reserveBrakes),
    RECORD_FIELD(GearFlapsRecord, brakePressure),
    RECORD_FIELD(GearFlapsRecord, autobrakeSelector),
    RECORD_FIELD(GearFlapsRecord, alternateFlapsSelector),
    RECORD_FIELD(GearFlapsRecord, alternateFlapsArmSwitch1),
    RECORD_FIELD(GearFlapsRecord, alternateFlapsArmSwitch2),
    RECORD_FIELD(GearFlapsRecord, alternateGearSwitch),
    RECORD_FIELD(GearFlapsRecord, alternateExtensionInProgress),
    RECORD_FIELD(GearFlapsRecord, gearLever),
    RECORD_FIELD(GearFlapsRecord, flapLever),
    RECORD_FIELD(GearFlapsRecord, brakeFailure),
    RECORD_FIELD(GearFlapsRecord, leftEngineFuelPressureLow),
    RECORD_FIELD(GearFlapsRecord, rightEngineFuelPressureLow),
    RECORD_FIELD(GearFlapsRecord, gearFailure),
    RECORD_FIELD(GearFlapsRecord, flapLoadReliefTarget),
    RECORD_FIELD(GearFlapsRecord, reserveBrakesChanged),
    RECORD_FIELD(GearFlapsRecord, effectiveGearSelection),
    RECORD_FIELD(GearFlapsRecord, gearDisagreement),
    RECORD_FIELD(GearFlapsRecord, flapLoadReliefFaultLight),
    RECORD_FIELD(GearFlapsRecord, autobrakeFlag),
    RECORD_FIELD(GearFlapsRecord, autobrakeApplying),
};
