// ElectricalSystemRecord (hub entry 2): electrical switches (overhead panel), bus
// states, sources and lights (systems logic). Bus states hold 2 when powered.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

// Lays out the electrical state that the overhead panel, the systems logic and other modules share
// as one block of plain int32_t fields. Switch positions sit mostly at the front, with bus states,
// sources and failure codes after them and the lights at the end. The enums name the codes, but
// the fields hold raw integers, which is why BusPowered takes an int32_t. The static_asserts pin
// each field to its byte offset, and the table at the end offers the same fields by name. A new
// field therefore needs three edits: the struct, an assert and a table entry.
enum BusState : int32_t { BUS_UNPOWERED = 0, BUS_TRANSFERRING = 1, BUS_POWERED = 2 };

// Whether a bus state carries power (a transferring bus does not).
inline constexpr bool BusPowered(int32_t busState) { return busState == BUS_POWERED; }

// What feeds a main AC bus (leftMainBusSource, rightMainBusSource).
enum BusSource : int32_t {
    BUS_SOURCE_NONE = 0,
    // Relative to the bus that holds the code: 1 in leftMainBusSource is the left generator, 1 in
    // rightMainBusSource the right one. Equal codes in the two fields do not mean a shared source
    // here.
    BUS_SOURCE_OWN_GENERATOR = 1,
    BUS_SOURCE_APU = 2,
    // The generator of the opposite side. With leftMainBusSource 1 and rightMainBusSource 3, the
    // left generator carries both main buses.
    BUS_SOURCE_OTHER_GENERATOR = 3,   // through both bus ties
    BUS_SOURCE_EXTERNAL = 4,
};

// Channel failure codes (leftChannelFailure, rightChannelFailure), set by the failure logic.
enum ChannelFailure : int32_t {
    // Zero, so a plain nonzero test finds a failed channel. A channel holds one code at a time, so
    // a tie isolation and a generator failure cannot both be recorded on the same side.
    CHANNEL_NORMAL = 0,
    CHANNEL_TIE_ISOLATED = 1,
    CHANNEL_GENERATOR_FAILED = 2,
    CHANNEL_BUS_FAILED = 3,
};

// With nothing but 4-byte fields there is no padding, and a field's offset is 4 times its
// position: batteryBus has 21 fields before it and sits at 84, or 0x54. Inserting a field shifts
// everything after it.
struct ElectricalSystemRecord {
    int32_t leftGeneratorSwitch;
    int32_t rightGeneratorSwitch;
    // A record cleared to zero reads as a disconnected drive, so the connected state has to be
    // written explicitly.
    int32_t leftDriveConnected;       // 0 disconnected
    int32_t rightDriveConnected;
    int32_t apuGeneratorSwitch;
    int32_t leftBusTieClosed;
    int32_t rightBusTieClosed;
    int32_t leftUtilityBusSwitch;
    int32_t rightUtilityBusSwitch;
    int32_t leftBusTieSwitch;
    int32_t rightBusTieSwitch;
    // Powered is 2, not 1, so a comparison with 1 fails on a live bus. BusPowered makes the right
    // test.
    int32_t leftMainAcBus;            // 0/2
    int32_t rightMainAcBus;           // 0/2
    int32_t standbyAcBus;
    int32_t standbyDcBus;             // copy of standbyAcBus
    // Opposite sense to leftUtilityBus: nonzero here means the bus is off, while nonzero there
    // means it is powered.
    int32_t leftUtilityBusShed;       // 1 = shed
    int32_t rightUtilityBusShed;
    int32_t leftChannelFailure;       // 1 isolate tie, 2 generator failed, 3 bus failed
    int32_t rightChannelFailure;
    int32_t leftDriveGuardOpen;       // auto-closes after 18 ticks (overhead)
    int32_t rightDriveGuardOpen;
    int32_t batteryBus;               // 0/2
    int32_t hotBatteryBus;            // 2 unless the battery is depleted
    int32_t leftMainBusSource;        // 0 none, 1 own generator, 2 APU, 3 other generator, 4 external
    int32_t rightMainBusSource;
    // Unlike the 0/2 fields this one also takes 1, so a nonzero test is not enough: during a
    // transfer the value 1 counts as true, yet BusPowered(1) is false.
    int32_t leftBusTransfer;          // bus state; 1 during a transfer
    int32_t rightBusTransfer;
    int32_t leftUtilityBus;           // 0/2
    int32_t rightUtilityBus;          // 0/2
    int32_t emergencyPowerState;      // from the flight controls, 2 available
    // Not a plain mirror: it can read 0 while rightMainAcBus still reads 2, so the two fields are
    // not interchangeable.
    int32_t rightMainBusCopy;         // 0 while emergencyPowerState is 2
    int32_t mainBusSourceCount;
    // Load shed while fuel jettison is selected with at most one source or the
    // tie open: a window heat INOP light, the equipment cooling fans off, and the
    // thrust module unpowers some lights.
    int32_t leftLoadShed;
    int32_t rightLoadShed;
    int32_t apuGeneratorOffLight;
    int32_t leftGeneratorOffLight;
    int32_t rightGeneratorOffLight;
    int32_t leftDriveLight;
    int32_t rightDriveLight;
};

// 39 fields of 4 bytes make 156, or 0x9c. Adding or removing a field stops the build here.
static_assert(sizeof(ElectricalSystemRecord) == 0x9c);
// The size check alone would miss two swapped fields, since they have the same width; the offset
// checks catch that.
static_assert(offsetof(ElectricalSystemRecord, leftGeneratorSwitch) == 0x0);
static_assert(offsetof(ElectricalSystemRecord, rightGeneratorSwitch) == 0x4);
static_assert(offsetof(ElectricalSystemRecord, leftDriveConnected) == 0x8);
static_assert(offsetof(ElectricalSystemRecord, rightDriveConnected) == 0xc);
static_assert(offsetof(ElectricalSystemRecord, apuGeneratorSwitch) == 0x10);
static_assert(offsetof(ElectricalSystemRecord, leftBusTieClosed) == 0x14);
static_assert(offsetof(ElectricalSystemRecord, rightBusTieClosed) == 0x18);
static_assert(offsetof(ElectricalSystemRecord, leftUtilityBusSwitch) == 0x1c);
static_assert(offsetof(ElectricalSystemRecord, rightUtilityBusSwitch) == 0x20);
static_assert(offsetof(ElectricalSystemRecord, leftBusTieSwitch) == 0x24);
static_assert(offsetof(ElectricalSystemRecord, rightBusTieSwitch) == 0x28);
static_assert(offsetof(ElectricalSystemRecord, leftMainAcBus) == 0x2c);
static_assert(offsetof(ElectricalSystemRecord, rightMainAcBus) == 0x30);
static_assert(offsetof(ElectricalSystemRecord, standbyAcBus) == 0x34);
static_assert(offsetof(ElectricalSystemRecord, standbyDcBus) == 0x38);
static_assert(offsetof(ElectricalSystemRecord, leftUtilityBusShed) == 0x3c);
static_assert(offsetof(ElectricalSystemRecord, rightUtilityBusShed) == 0x40);
static_assert(offsetof(ElectricalSystemRecord, leftChannelFailure) == 0x44);
static_assert(offsetof(ElectricalSystemRecord, rightChannelFailure) == 0x48);
static_assert(offsetof(ElectricalSystemRecord, leftDriveGuardOpen) == 0x4c);
static_assert(offsetof(ElectricalSystemRecord, rightDriveGuardOpen) == 0x50);
static_assert(offsetof(ElectricalSystemRecord, batteryBus) == 0x54);
static_assert(offsetof(ElectricalSystemRecord, hotBatteryBus) == 0x58);
static_assert(offsetof(ElectricalSystemRecord, leftMainBusSource) == 0x5c);
static_assert(offsetof(ElectricalSystemRecord, rightMainBusSource) == 0x60);
static_assert(offsetof(ElectricalSystemRecord, leftBusTransfer) == 0x64);
static_assert(offsetof(ElectricalSystemRecord, rightBusTransfer) == 0x68);
static_assert(offsetof(ElectricalSystemRecord, leftUtilityBus) == 0x6c);
static_assert(offsetof(ElectricalSystemRecord, rightUtilityBus) == 0x70);
static_assert(offsetof(ElectricalSystemRecord, emergencyPowerState) == 0x74);
static_assert(offsetof(ElectricalSystemRecord, rightMainBusCopy) == 0x78);
static_assert(offsetof(ElectricalSystemRecord, mainBusSourceCount) == 0x7c);
static_assert(offsetof(ElectricalSystemRecord, leftLoadShed) == 0x80);
static_assert(offsetof(ElectricalSystemRecord, rightLoadShed) == 0x84);
static_assert(offsetof(ElectricalSystemRecord, apuGeneratorOffLight) == 0x88);
static_assert(offsetof(ElectricalSystemRecord, leftGeneratorOffLight) == 0x8c);
static_assert(offsetof(ElectricalSystemRecord, rightGeneratorOffLight) == 0x90);
static_assert(offsetof(ElectricalSystemRecord, leftDriveLight) == 0x94);
// The last field ends at 0x98 + 4 = 0x9c, the size asserted above, so nothing follows it.
static_assert(offsetof(ElectricalSystemRecord, rightDriveLight) == 0x98);

// Nothing checks this table against the struct: a field left out still compiles but cannot be
// reached by name. RECORD_FIELD turns the member name into the lookup string, so renaming a member
// also renames it for scripts. The entries carry no value names, so FindFieldValueName returns
// false for them, and a script has to write 2 rather than BUS_POWERED.
inline constexpr RecordField kElectricalSystemRecordFields[] = {
    RECORD_FIELD(ElectricalSystemRecord, leftGeneratorSwitch),
    RECORD_FIELD(ElectricalSystemRecord, rightGeneratorSwitch),
    RECORD_FIELD(ElectricalSystemRecord, leftDriveConnected),
    RECORD_FIELD(ElectricalSystemRecord, rightDriveConnected),
    RECORD_FIELD(ElectricalSystemRecord, apuGeneratorSwitch),
    RECORD_FIELD(ElectricalSystemRecord, leftBusTieClosed),
    RECORD_FIELD(ElectricalSystemRecord, rightBusTieClosed),
    RECORD_FIELD(ElectricalSystemRecord, leftUtilityBusSwitch),
    RECORD_FIELD(ElectricalSystemRecord, rightUtilityBusSwitch),
    RECORD_FIELD(ElectricalSystemRecord, leftBusTieSwitch),
    RECORD_FIELD(ElectricalSystemRecord, rightBusTieSwitch),
    RECORD_FIELD(ElectricalSystemRecord, leftMainAcBus),
    RECORD_FIELD(ElectricalSystemRecord, rightMainAcBus),
    RECORD_FIELD(ElectricalSystemRecord, standbyAcBus),
    RECORD_FIELD(ElectricalSystemRecord, standbyDcBus),
    RECORD_FIELD(ElectricalSystemRecord, leftUtilityBusShed),
    RECORD_FIELD(ElectricalSystemRecord, rightUtilityBusShed),
    RECORD_FIELD(ElectricalSystemRecord, leftChannelFailure),
    RECORD_FIELD(ElectricalSystemRecord, rightChannelFailure),
    RECORD_FIELD(ElectricalSystemRecord, leftDriveGuardOpen),
    RECORD_FIELD(ElectricalSystemRecord, rightDriveGuardOpen),
    RECORD_FIELD(ElectricalSystemRecord, batteryBus),
    RECORD_FIELD(ElectricalSystemRecord, hotBatteryBus),
    RECORD_FIELD(ElectricalSystemRecord, leftMainBusSource),
    RECORD_FIELD(ElectricalSystemRecord, rightMainBusSource),
    RECORD_FIELD(ElectricalSystemRecord, leftBusTransfer),
    RECORD_FIELD(ElectricalSystemRecord, rightBusTransfer),
    RECORD_FIELD(ElectricalSystemRecord, leftUtilityBus),
    RECORD_FIELD(ElectricalSystemRecord, rightUtilityBus),
    RECORD_FIELD(ElectricalSystemRecord, emergencyPowerState),
    RECORD_FIELD(ElectricalSystemRecord, rightMainBusCopy),
    RECORD_FIELD(ElectricalSystemRecord, mainBusSourceCount),
    RECORD_FIELD(ElectricalSystemRecord, leftLoadShed),
    RECORD_FIELD(ElectricalSystemRecord, rightLoadShed),
    RECORD_FIELD(ElectricalSystemRecord, apuGeneratorOffLight),
    RECORD_FIELD(ElectricalSystemRecord, leftGeneratorOffLight),
    RECORD_FIELD(ElectricalSystemRecord, rightGeneratorOffLight),
    RECORD_FIELD(ElectricalSystemRecord, leftDriveLight),
    RECORD_FIELD(ElectricalSystemRecord, rightDriveLight),
};
