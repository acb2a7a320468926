// EngineFuelRecord (hub entry 8): fuel pumps, crossfeed, fuel control switches,
// anti-ice, jettison, wipers and engine start. Valve travel states: 0 closed,
// 1 closing, 2 opening, 3 open.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

// Valve and door travel states of the system records.
enum ValveTravel : int32_t { VALVE_CLOSED = 0, VALVE_CLOSING = 1, VALVE_OPENING = 2, VALVE_OPEN = 3 };

// The simulator's codes of the tank an engine draws from (events 0x101AA and
// 0x103DB, tokens 0x133 and 0x38A).
enum EngineFeedTank : int32_t { FEED_TANK_LEFT_MAIN = 2, FEED_TANK_RIGHT_MAIN = 3, FEED_TANK_CENTER = 6 };

// The fuel pumps' fault flags (leftAftPumpFault .. rightCenterPumpFault); 0 while the pump works.
inline constexpr int32_t kFuelPumpFaulted = 1;
// The record stores the selector as int32_t. Comparing it with these names works directly, but
// turning the stored integer back into the enum type needs a cast.
enum FuelJettisonSelector : int32_t { FUEL_JETTISON_OFF = 0, FUEL_JETTISON_ON = 1 };
// Two of the positions run the wipers, so a comparison with 1 misses WIPER_HIGH; test against
// WIPER_OFF to learn whether they are selected at all.
enum WiperSelector : int32_t { WIPER_OFF = 0, WIPER_LOW = 1, WIPER_HIGH = 2 };

// The fuel failure selection (+0x5c).
enum FuelFailure : int32_t {
    // Zero, so a cleared record has no failure selected.
    FUEL_FAILURE_NONE = 0,
    FUEL_FAILURE_INDICATOR = 1,
    FUEL_FAILURE_CROSSFEED_VALVE = 2,
    // Tells how many pumps are to fail, not which; the fault flags from leftAftPumpFault on hold
    // that for each pump.
    FUEL_FAILURE_SINGLE_PUMP = 3,
    FUEL_FAILURE_MULTIPLE_PUMPS = 4,
};

// The simulator's tank levels as FSUIPC numbers them: 4 bytes each, in units of
// 2^-23 of the tank, which the fuel system moves fuel through.
inline constexpr uint32_t kFsuipcCenterTankLevel = 0x0B74;
// The levels are not adjacent, although each takes 4 bytes: this one lies 8 bytes after the center
// tank and the right main 0x18 bytes after this. They cannot be read as an array, so each tank
// needs its own constant.
inline constexpr uint32_t kFsuipcLeftMainTankLevel = 0x0B7C;
inline constexpr uint32_t kFsuipcRightMainTankLevel = 0x0B94;
// Dividing a level by this gives the filled fraction: 4194304 is half a tank. Scale in double or
// 64 bits, because a full level times 256 is already 2^31 and overflows an int32_t.
inline constexpr int32_t kTankLevelFull = 8388608;   // 2^23

// Twelve 4-byte fields, two doubles, four reserved bytes and 46 more 4-byte fields add up to 252,
// or 0xfc. That is not a multiple of 8, so the asserted size holds only where a double inside a
// struct is aligned to 4 bytes. With 8-byte alignment the compiler would pad the end to 0x100 and
// the size check would stop the build.
struct EngineFuelRecord {
    int32_t leftAftPumpSwitch;
    int32_t leftForwardPumpSwitch;
    int32_t rightAftPumpSwitch;
    int32_t rightForwardPumpSwitch;
    // Right comes before left here, but the fault flags and the low pressure lights list the left
    // center pump first. One pump index therefore cannot serve the switches and those two groups
    // alike.
    int32_t rightCenterPumpSwitch;
    int32_t leftCenterPumpSwitch;
    // main < 2200, imbalance >= 2000, or center > 1200 with the center pumps off
    int32_t fuelConfiguration;
    // One switch covers both wings, while the valves it stands beside are tracked per side, as in
    // leftWingAntiIceValveOpen and rightWingAntiIceValveOpen.
    int32_t wingAntiIceSwitch;
    int32_t leftEngineAntiIceSwitch;
    int32_t rightEngineAntiIceSwitch;
    // The thrust module reads the low byte of these words (1/0).
    int32_t leftEngineHasFuel;        // 0 makes the thrust module cut the fuel off
    // Store exactly 0 or 1, here and in the left field. A value such as 256 is nonzero as an
    // int32_t, but its low byte is 0, which would be read as no fuel.
    int32_t rightEngineHasFuel;
    // The twelve fields before it fill 48 bytes, so this double starts at 0x30, a multiple of 8,
    // and needs no padding in front.
    double leftFuelAvailable;
    double rightFuelAvailable;
    // Fills the gap between the end of the doubles at 0x40 and the first fault flag at 0x44.
    // Removing it would move every later field down by 4 bytes. It has no entry in the field
    // table.
    uint8_t reserved_0x40[4];
    // First of six flags in the order left aft, left forward, right aft, right forward, left
    // center, right center. The low pressure lights keep the same order, so a pump's light lies
    // 0x90 bytes after its flag: 0x44 and 0xd4 for this one.
    int32_t leftAftPumpFault;
    // One flag with two meanings: setting it to fail this pump also reports the APU feed as
    // faulty.
    int32_t leftForwardPumpFault;     // also the APU feed fault
    int32_t rightAftPumpFault;
    int32_t rightForwardPumpFault;
    int32_t leftCenterPumpFault;
    int32_t rightCenterPumpFault;
    // Holds a FuelFailure code, not a set of bits, so only one kind of failure can be selected at
    // a time.
    int32_t fuelFailure;              // 0 none, 1 indicator, 2 crossfeed valve, 3 single pump, 4 multiple pumps
    // Two other systems react to this flag, so leaving it set after a start would keep the utility
    // bus shed and the starter assistance active.
    int32_t leftEngineStartInProgress;   // sheds the utility bus; starter air assists in the thrust module
    int32_t rightEngineStartInProgress;
    // A cleared record reads as cut-off, so a running engine needs this written as 1.
    int32_t leftFuelControlSwitch;    // 1 run, 0 cut-off
    int32_t rightFuelControlSwitch;
    int32_t leftFuelControlChangedWithFireHandleIn;   // set 1 by command
    int32_t rightFuelControlChangedWithFireHandleIn;
    // The transit flags list the engine valves before the wing valves, while the open states and
    // the valve lights list the wing valves first. Match them by name, not by position.
    int32_t leftEngineAntiIceValveInTransit;
    int32_t rightEngineAntiIceValveInTransit;
    int32_t leftWingAntiIceValveInTransit;
    int32_t rightWingAntiIceValveInTransit;
    // Has effects beyond dumping fuel: together with the source count or the bus tie it also
    // decides the load shed fields of the ElectricalSystemRecord.
    int32_t fuelJettisonSelector;     // FuelJettisonSelector; on runs the center pumps without the engines, enables jettison
    int32_t jettisonPumpsPoweredLight;
    int32_t leftJettisonValveSwitch;
    int32_t rightJettisonValveSwitch;
    int32_t leftJettisonValveInTransit;   // 36 ticks
    int32_t rightJettisonValveInTransit;
    int32_t wiperSelector;            // WiperSelector
    int32_t leftCrossfeedValve;
    int32_t rightCrossfeedValve;
    // Kept apart from the transit flag at 0x80, so whether the valve is open and whether it is
    // moving are two separate questions.
    int32_t leftWingAntiIceValveOpen;
    int32_t rightWingAntiIceValveOpen;
    int32_t leftEngineAntiIceValveOpen;
    int32_t rightEngineAntiIceValveOpen;
    int32_t apuFeedPumpRunning;
    // A position along the sweep, not a speed; the chosen speed is in wiperSelector.
    int32_t wiperPosition;            // sweep position 0..100
    int32_t leftWingAntiIceValveLight;
    int32_t rightWingAntiIceValveLight;
    int32_t leftEngineAntiIceValveLight;
    int32_t rightEngineAntiIceValveLight;
    // Indexed like the fault flags, not like the pump switches, whose center pair is reversed.
    int32_t leftAftPumpLowPressureLight;
    int32_t leftForwardPumpLowPressureLight;
    int32_t rightAftPumpLowPressureLight;
    int32_t rightForwardPumpLowPressureLight;
    int32_t leftCenterPumpLowPressureLight;
    int32_t rightCenterPumpLowPressureLight;
    int32_t leftCrossfeedValveLight;
    int32_t rightCrossfeedValveLight;
    int32_t leftJettisonValveLight;
    int32_t rightJettisonValveLight;
};

// Guards the total, including the end of the record, where an 8-byte double alignment would add 4
// bytes that no offset check would notice.
static_assert(sizeof(EngineFuelRecord) == 0xfc);
static_assert(offsetof(EngineFuelRecord, leftAftPumpSwitch) == 0x0);
static_assert(offsetof(EngineFuelRecord, leftForwardPumpSwitch) == 0x4);
static_assert(offsetof(EngineFuelRecord, rightAftPumpSwitch) == 0x8);
static_assert(offsetof(EngineFuelRecord, rightForwardPumpSwitch) == 0xc);
// Right center at 0x10 and left center at 0x14 is the intended order. Sorting the pair left first
// would make readers that go by offset swap the two switches.
static_assert(offsetof(EngineFuelRecord, rightCenterPumpSwitch) == 0x10);
static_assert(offsetof(EngineFuelRecord, leftCenterPumpSwitch) == 0x14);
static_assert(offsetof(EngineFuelRecord, fuelConfiguration) == 0x18);
static_assert(offsetof(EngineFuelRecord, wingAntiIceSwitch) == 0x1c);
static_assert(offsetof(EngineFuelRecord, leftEngineAntiIceSwitch) == 0x20);
static_assert(offsetof(EngineFuelRecord, rightEngineAntiIceSwitch) == 0x24);
static_assert(offsetof(EngineFuelRecord, leftEngineHasFuel) == 0x28);
static_assert(offsetof(EngineFuelRecord, rightEngineHasFuel) == 0x2c);
static_assert(offsetof(EngineFuelRecord, leftFuelAvailable) == 0x30);
static_assert(offsetof(EngineFuelRecord, rightFuelAvailable) == 0x38);
// The reserved bytes have no check of their own; this one covers them, since 0x40 + 4 = 0x44.
static_assert(offsetof(EngineFuelRecord, leftAftPumpFault) == 0x44);
static_assert(offsetof(EngineFuelRecord, leftForwardPumpFault) == 0x48);
static_assert(offsetof(EngineFuelRecord, rightAftPumpFault) == 0x4c);
static_assert(offsetof(EngineFuelRecord, rightForwardPumpFault) == 0x50);
static_assert(offsetof(EngineFuelRecord, leftCenterPumpFault) == 0x54);
static_assert(offsetof(EngineFuelRecord, rightCenterPumpFault) == 0x58);
// Agrees with the offset quoted beside the FuelFailure enum; a change here has to be carried over
// to that note.
static_assert(offsetof(EngineFuelRecord, fuelFailure) == 0x5c);
static_assert(offsetof(EngineFuelRecord, leftEngineStartInProgress) == 0x60);
static_assert(offsetof(EngineFuelRecord, rightEngineStartInProgress) == 0x64);
static_assert(offsetof(EngineFuelRecord, leftFuelControlSwitch) == 0x68);
static_assert(offsetof(EngineFuelRecord, rightFuelControlSwitch) == 0x6c);
static_assert(offsetof(EngineFuelRecord, leftFuelControlChangedWithFireHandleIn) == 0x70);
static_assert(offsetof(EngineFuelRecord, rightFuelControlChangedWithFireHandleIn) == 0x74);
static_assert(offsetof(EngineFuelRecord, leftEngineAntiIceValveInTransit) == 0x78);
static_assert(offsetof(EngineFuelRecord, rightEngineAntiIceValveInTransit) == 0x7c);
static_assert(offsetof(EngineFuelRecord, leftWingAntiIceValveInTransit) == 0x80);
static_assert(offsetof(EngineFuelRecord, rightWingAntiIceValveInTransit) == 0x84);
static_assert(offsetof(EngineFuelRecord, fuelJettisonSelector) == 0x88);
static_assert(offsetof(EngineFuelRecord, jettisonPumpsPoweredLight) == 0x8c);
static_assert(offsetof(EngineFuelRecord, leftJettisonValveSwitch) == 0x90);
static_assert(offsetof(EngineFuelRecord, rightJettisonValveSwitch) == 0x94);
static_assert(offsetof(EngineFuelRecord, leftJettisonValveInTransit) == 0x98);
static_assert(offsetof(EngineFuelRecord, rightJettisonValveInTransit) == 0x9c);
static_assert(offsetof(EngineFuelRecord, wiperSelector) == 0xa0);
static_assert(offsetof(EngineFuelRecord, leftCrossfeedValve) == 0xa4);
static_assert(offsetof(EngineFuelRecord, rightCrossfeedValve) == 0xa8);
// The wing pair comes first from here on, the reverse of the transit flags at 0x78 to 0x84.
static_assert(offsetof(EngineFuelRecord, leftWingAntiIceValveOpen) == 0xac);
static_assert(offsetof(EngineFuelRecord, rightWingAntiIceValveOpen) == 0xb0);
static_assert(offsetof(EngineFuelRecord, leftEngineAntiIceValveOpen) == 0xb4);
static_assert(offsetof(EngineFuelRecord, rightEngineAntiIceValveOpen) == 0xb8);
static_assert(offsetof(EngineFuelRecord, apuFeedPumpRunning) == 0xbc);
static_assert(offsetof(EngineFuelRecord, wiperPosition) == 0xc0);
static_assert(offsetof(EngineFuelRecord, leftWingAntiIceValveLight) == 0xc4);
static_assert(offsetof(EngineFuelRecord, rightWingAntiIceValveLight) == 0xc8);
static_assert(offsetof(EngineFuelRecord, leftEngineAntiIceValveLight) == 0xcc);
static_assert(offsetof(EngineFuelRecord, rightEngineAntiIceValveLight) == 0xd0);
static_assert(offsetof(EngineFuelRecord, leftAftPumpLowPressureLight) == 0xd4);
static_assert(offsetof(EngineFuelRecord, leftForwardPumpLowPressureLight) == 0xd8);
static_assert(offsetof(EngineFuelRecord, rightAftPumpLowPressureLight) == 0xdc);
static_assert(offsetof(EngineFuelRecord, rightForwardPumpLowPressureLight) == 0xe0);
static_assert(offsetof(EngineFuelRecord, leftCenterPumpLowPressureLight) == 0xe4);
static_assert(offsetof(EngineFuelRecord, rightCenterPumpLowPressureLight) == 0xe8);
static_assert(offsetof(EngineFuelRecord, leftCrossfeedValveLight) == 0xec);
static_assert(offsetof(EngineFuelRecord, rightCrossfeedValveLight) == 0xf0);
static_assert(offsetof(EngineFuelRecord, leftJettisonValveLight) == 0xf4);
// The last field ends at 0xf8 + 4 = 0xfc, exactly the asserted size, so there is no tail padding.
static_assert(offsetof(EngineFuelRecord, rightJettisonValveLight) == 0xf8);

// Entries are i32 except leftFuelAvailable and rightFuelAvailable, which FieldTypeOf turns into
// f64. A reader has to go by the entry's type, because stepping 4 bytes per entry would go wrong
// at the doubles and again at the reserved bytes. The table is written by hand, so a field added
// to the struct stays unreachable by name until it is listed here.
inline constexpr RecordField kEngineFuelRecordFields[] = {
    RECORD_FIELD(EngineFuelRecord, leftAftPumpSwitch),
    RECORD_FIELD(EngineFuelRecord, leftForwardPumpSwitch),
    RECORD_FIELD(EngineFuelRecord, rightAftPumpSwitch),
    RECORD_FIELD(EngineFuelRecord, rightForwardPumpSwitch),
    RECORD_FIELD(EngineFuelRecord, rightCenterPumpSwitch),
    RECORD_FIELD(EngineFuelRecord, leftCenterPumpSwitch),
    RECORD_FIELD(EngineFuelRecord, fuelConfiguration),
    RECORD_FIELD(EngineFuelRecord, wingAntiIceSwitch),
    RECORD_FIELD(EngineFuelRecord, leftEngineAntiIceSwitch),
    RECORD_FIELD(EngineFuelRecord, rightEngineAntiIceSwitch),
    RECORD_FIELD(EngineFuelRecord, leftEngineHasFuel),
    RECORD_FIELD(EngineFuelRecord, rightEngineHasFuel),
    RECORD_FIELD(EngineFuelRecord, leftFuelAvailable),
    RECORD_FIELD(EngineFuelRecord, rightFuelAvailable),
    RECORD_FIELD(EngineFuelRecord, leftAftPumpFault),
    RECORD_FIELD(EngineFuelRecord, leftForwardPumpFault),
    RECORD_FIELD(EngineFuelRecord, rightAftPumpFault),
    RECORD_FIELD(EngineFuelRecord, rightForwardPumpFault),
    RECORD_FIELD(EngineFuelRecord, leftCenterPumpFault),
    RECORD_FIELD(EngineFuelRecord, rightCenterPumpFault),
    RECORD_FIELD(EngineFuelRecord, fuelFailure),
    RECORD_FIELD(EngineFuelRecord, leftEngineStartInProgress),
    RECORD_FIELD(EngineFuelRecord, rightEngineStartInProgress),
    RECORD_FIELD(EngineFuelRecord, leftFuelControlSwitch),
    RECORD_FIELD(EngineFuelRecord, rightFuelControlSwitch),
    RECORD_FIELD(EngineFuelRecord, leftFuelControlChangedWithFireHandleIn),
    RECORD_FIELD(EngineFuelRecord, rightFuelControlChangedWithFireHandleIn),
    RECORD_FIELD(EngineFuelRecord, leftEngineAntiIceValveInTransit),
    RECORD_FIELD(EngineFuelRecord, rightEngineAntiIceValveInTransit),
    RECORD_FIELD(EngineFuelRecord, leftWingAntiIceValveInTransit),
    RECORD_FIELD(EngineFuelRecord, rightWingAntiIceValveInTransit),
    RECORD_FIELD(EngineFuelRecord, fuelJettisonSelector),
    RECORD_FIELD(EngineFuelRecord, jettisonPumpsPoweredLight),
    RECORD_FIELD(EngineFuelRecord, leftJettisonValveSwitch),
    RECORD_FIELD(EngineFuelRecord, rightJettisonValveSwitch),
    RECORD_FIELD(EngineFuelRecord, leftJettisonValveInTransit),
    RECORD_FIELD(EngineFuelRecord, rightJettisonValveInTransit),
    RECORD_FIELD(EngineFuelRecord, wiperSelector),
    RECORD_FIELD(EngineFuelRecord, leftCrossfeedValve),
    RECORD_FIELD(EngineFuelRecord, rightCrossfeedValve),
    RECORD_FIELD(EngineFuelRecord, leftWingAntiIceValveOpen),
    RECORD_FIELD(EngineFuelRecord, rightWingAntiIceValveOpen),
    RECORD_FIELD(EngineFuelRecord, leftEngineAntiIceValveOpen),
    RECORD_FIELD(EngineFuelRecord, rightEngineAntiIceValveOpen),
    RECORD_FIELD(EngineFuelRecord, apuFeedPumpRunning),
    RECORD_FIELD(EngineFuelRecord, wiperPosition),
    RECORD_FIELD(EngineFuelRecord, leftWingAntiIceValveLight),
    RECORD_FIELD(EngineFuelRecord, rightWingAntiIceValveLight),
    RECORD_FIELD(EngineFuelRecord, leftEngineAntiIceValveLight),
    RECORD_FIELD(EngineFuelRecord, rightEngineAntiIceValveLight),
    RECORD_FIELD(EngineFuelRecord, leftAftPumpLowPressureLight),
    RECORD_FIELD(EngineFuelRecord, leftForwardPumpLowPressureLight),
    RECORD_FIELD(EngineFuelRecord, rightAftPumpLowPressureLight),
    RECORD_FIELD(EngineFuelRecord, rightForwardPumpLowPressureLight),
    RECORD_FIELD(EngineFuelRecord, leftCenterPumpLowPressureLight),
    RECORD_FIELD(EngineFuelRecord, rightCenterPumpLowPressureLight),
    RECORD_FIELD(EngineFuelRecord, leftCrossfeedValveLight),
    RECORD_FIELD(EngineFuelRecord, rightCrossfeedValveLight),
    RECORD_FIELD(EngineFuelRecord, leftJettisonValveLight),
    RECORD_FIELD(EngineFuelRecord, rightJettisonValveLight),
};
