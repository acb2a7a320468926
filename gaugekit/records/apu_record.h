// ApuRecord (hub entry 4): battery, APU and external power.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

enum ApuState : int32_t { APU_OFF = 0, APU_STARTING = 1, APU_RUNNING = 2, APU_RUNNING_DOWN = 3, APU_COOLING = 4 };
enum ApuSelector : int32_t { APU_SELECTOR_OFF = 0, APU_SELECTOR_ON = 1, APU_SELECTOR_START = 2 };
// Valve and door travel: a commanded change moves to 1 or 2 and completes later.
enum ApuInletDoor : int32_t { APU_DOOR_CLOSED = 0, APU_DOOR_CLOSING = 1, APU_DOOR_OPENING = 2, APU_DOOR_OPEN = 3 };
enum StandbyPowerSelector : int32_t { STANDBY_POWER_OFF = 0, STANDBY_POWER_AUTO = 1, STANDBY_POWER_BAT = 2 };
enum ExternalPower : int32_t { EXTERNAL_POWER_NONE = 0, EXTERNAL_POWER_AVAILABLE = 1, EXTERNAL_POWER_ON = 2 };

// apuFault: nonzero is a fault; 2 is an APU fire, 1 a general failure (also the
// state after the fire is put out).
enum ApuFault : int32_t { APU_FAULT_NONE = 0, APU_FAULT_GENERAL = 1, APU_FAULT_FIRE = 2 };

struct ApuRecord {
    int32_t batterySwitch;
    int32_t batteryDischarging;
    int32_t batteryDepleted;
    int32_t apuInletDoor;             // 0 closed, 1 closing, 2 opening, 3 open
    int32_t externalPowerRequest;
    // 0 off, 1 starting, 2 running, 3 running down, 4 cooling; the thrust module
    // runs the APU speed up on 1/2 and down on 0/3
    int32_t apuState;
    int32_t apuSelector;              // 0 OFF, 1 ON, 2 START
    int32_t standbyPowerSelector;     // 0 OFF, 1 AUTO, 2 BAT
    int32_t externalPower;            // 0 none, 1 available, 2 on
    uint8_t reserved_0x24[4];
    double apuExhaustTemperature;
    int32_t apuStartIndication;
    int32_t apuFault;                 // nonzero; also the APU fire state of the planned failures
    int32_t apuRunning;
    int32_t batteryDischargeLight;
    int32_t apuFaultLight;
};

static_assert(sizeof(ApuRecord) == 0x44);
static_assert(offsetof(ApuRecord, batterySwitch) == 0x0);
static_assert(offsetof(ApuRecord, batteryDischarging) == 0x4);
static_assert(offsetof(ApuRecord, batteryDepleted) == 0x8);
static_assert(offsetof(ApuRecord, apuInletDoor) == 0xc);
static_assert(offsetof(ApuRecord, externalPowerRequest) == 0x10);
static_assert(offsetof(ApuRecord, apuState) == 0x14);
static_assert(offsetof(ApuRecord, apuSelector) == 0x18);
static_assert(offsetof(ApuRecord, standbyPowerSelector) == 0x1c);
static_assert(offsetof(ApuRecord, externalPower) == 0x20);
static_assert(offsetof(ApuRecord, apuExhaustTemperature) == 0x28);
static_assert(offsetof(ApuRecord, apuStartIndication) == 0x30);
static_assert(offsetof(ApuRecord, apuFault) == 0x34);
static_assert(offsetof(ApuRecord, apuRunning) == 0x38);
static_assert(offsetof(ApuRecord, batteryDischargeLight) == 0x3c);
static_assert(offsetof(ApuRecord, apuFaultLight) == 0x40);

inline constexpr RecordField kApuRecordFields[] = {
    RECORD_FIELD(ApuRecord, batterySwitch),
    RECORD_FIELD(ApuRecord, batteryDischarging),
    RECORD_FIELD(ApuRecord, batteryDepleted),
    RECORD_FIELD(ApuRecord, apuInletDoor),
    RECORD_FIELD(ApuRecord, externalPowerRequest),
    RECORD_FIELD(ApuRecord, apuState),
    RECORD_FIELD(ApuRecord, apuSelector),
    RECORD_FIELD(ApuRecord, standbyPowerSelector),
    RECORD_FIELD(ApuRecord, externalPower),
    RECORD_FIELD(ApuRecord, apuExhaustTemperature),
    RECORD_FIELD(ApuRecord, apuStartIndication),
    RECORD_FIELD(ApuRecord, apuFault),
    RECORD_FIELD(ApuRecord, apuRunning),
    RECORD_FIELD(ApuRecord, batteryDischargeLight),
    RECORD_FIELD(ApuRecord, apuFaultLight),
};
