// DoorsGroundRecord (hub entry 9): yaw dampers, signs, doors, cargo heat, probe
// heat, ground services and the maintenance-pages flag.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

enum PassengerSign : int32_t { SIGN_OFF = 0, SIGN_AUTO = 1, SIGN_ON = 2 };
// exitOpenState: the main exit (the simulator's exit 1) and the second exit (token
// 0x362 above 0), added.
enum ExitOpen : int32_t { EXIT_CLOSED = 0, EXIT_MAIN = 1, EXIT_SECOND = 2, EXIT_BOTH = 3 };

struct DoorsGroundRecord {
    int32_t leftYawDamperSwitch;
    int32_t rightYawDamperSwitch;
    int32_t seatBeltSignSelector;     // PassengerSign
    int32_t noSmokingSignSelector;    // PassengerSign
    int32_t exitOpenState;            // ExitOpen
    int32_t accessDoorOpen;           // stops the pack inflow, opens the cabin to outside pressure
    int32_t autoCoordination;         // "(A:AUTO COORDINATION, number)"
    int32_t cargoHeatForwardSwitch;
    int32_t cargoHeatAftSwitch;
    int32_t cargoHeatForwardOverheat;
    int32_t cargoHeatAftOverheat;
    int32_t doorPositionX100;         // 0 or 100, from the door token
    int32_t pushbackState;            // (A:PUSHBACK STATE)
    // The six probe heats are set together: 1 with an engine speed of 50 or more
    // or in the air, 0 with both below 40 on the ground. Their lights show while 0.
    int32_t captainPitotHeat;
    int32_t firstOfficerPitotHeat;
    int32_t leftAuxPitotHeat;
    int32_t rightAuxPitotHeat;
    int32_t leftAoaHeat;
    int32_t rightAoaHeat;
    int32_t maintenancePages;         // toggled by a master-switch hold above 30
    int32_t leftYawDamperInopLight;
    int32_t rightYawDamperInopLight;
};

static_assert(sizeof(DoorsGroundRecord) == 0x58);
static_assert(offsetof(DoorsGroundRecord, leftYawDamperSwitch) == 0x0);
static_assert(offsetof(DoorsGroundRecord, rightYawDamperSwitch) == 0x4);
static_assert(offsetof(DoorsGroundRecord, seatBeltSignSelector) == 0x8);
static_assert(offsetof(DoorsGroundRecord, noSmokingSignSelector) == 0xc);
static_assert(offsetof(DoorsGroundRecord, exitOpenState) == 0x10);
static_assert(offsetof(DoorsGroundRecord, accessDoorOpen) == 0x14);
static_assert(offsetof(DoorsGroundRecord, autoCoordination) == 0x18);
static_assert(offsetof(DoorsGroundRecord, cargoHeatForwardSwitch) == 0x1c);
static_assert(offsetof(DoorsGroundRecord, cargoHeatAftSwitch) == 0x20);
static_assert(offsetof(DoorsGroundRecord, cargoHeatForwardOverheat) == 0x24);
static_assert(offsetof(DoorsGroundRecord, cargoHeatAftOverheat) == 0x28);
static_assert(offsetof(DoorsGroundRecord, doorPositionX100) == 0x2c);
static_assert(offsetof(DoorsGroundRecord, pushbackState) == 0x30);
static_assert(offsetof(DoorsGroundRecord, captainPitotHeat) == 0x34);
static_assert(offsetof(DoorsGroundRecord, firstOfficerPitotHeat) == 0x38);
static_assert(offsetof(DoorsGroundRecord, leftAuxPitotHeat) == 0x3c);
static_assert(offsetof(DoorsGroundRecord, rightAuxPitotHeat) == 0x40);
static_assert(offsetof(DoorsGroundRecord, leftAoaHeat) == 0x44);
static_assert(offsetof(DoorsGroundRecord, rightAoaHeat) == 0x48);
static_assert(offsetof(DoorsGroundRecord, maintenancePages) == 0x4c);
static_assert(offsetof(DoorsGroundRecord, leftYawDamperInopLight) == 0x50);
static_assert(offsetof(DoorsGroundRecord, rightYawDamperInopLight) == 0x54);

inline constexpr RecordField kDoorsGroundRecordFields[] = {
    RECORD_FIELD(DoorsGroundRecord, leftYawDamperSwitch),
    RECORD_FIELD(DoorsGroundRecord, rightYawDamperSwitch),
    RECORD_FIELD(DoorsGroundRecord, seatBeltSignSelector),
    RECORD_FIELD(DoorsGroundRecord, noSmokingSignSelector),
    RECORD_FIELD(DoorsGroundRecord, exitOpenState),
    RECORD_FIELD(DoorsGroundRecord, accessDoorOpen),
    RECORD_FIELD(DoorsGroundRecord, autoCoordination),
    RECORD_FIELD(DoorsGroundRecord, cargoHeatForwardSwitch),
    RECORD_FIELD(DoorsGroundRecord, cargoHeatAftSwitch),
    RECORD_FIELD(DoorsGroundRecord, cargoHeatForwardOverheat),
    RECORD_FIELD(DoorsGroundRecord, cargoHeatAftOverheat),
    RECORD_FIELD(DoorsGroundRecord, doorPositionX100),
    RECORD_FIELD(DoorsGroundRecord, pushbackState),
    RECORD_FIELD(DoorsGroundRecord, captainPitotHeat),
    RECORD_FIELD(DoorsGroundRecord, firstOfficerPitotHeat),
    RECORD_FIELD(DoorsGroundRecord, leftAuxPitotHeat),
    RECORD_FIELD(DoorsGroundRecord, rightAuxPitotHeat),
    RECORD_FIELD(DoorsGroundRecord, leftAoaHeat),
    RECORD_FIELD(DoorsGroundRecord, rightAoaHeat),
    RECORD_FIELD(DoorsGroundRecord, maintenancePages),
    RECORD_FIELD(DoorsGroundRecord, leftYawDamperInopLight),
    RECORD_FIELD(DoorsGroundRecord, rightYawDamperInopLight),
};
