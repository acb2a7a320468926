// HydraulicsRecord (hub entry 5): hydraulic pressures, pumps, flight-control
// valves and surfaces, trims, and the ram air turbine.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

// Sizes spoilerPanelPowered in the record, so it is part of the fixed layout and not a free
// setting. Twelve int32_t flags take 48 bytes (0x30), from 0xb8 up to 0xe8 where the reservoir
// lights start. Another value moves every light after the array and fails the assertions below.
inline constexpr int kSpoilerPanels = 12;

// Stored as plain int32_t in the record, which is why the enum has that underlying type: its
// values compare with the selector fields without a cast. AUTO lies between OFF and ON, so a
// nonzero test accepts both AUTO and ON; compare with DEMAND_PUMP_ON where the two must differ.
enum DemandPumpSelector : int32_t { DEMAND_PUMP_OFF = 0, DEMAND_PUMP_AUTO = 1, DEMAND_PUMP_ON = 2 };
// ramAirTurbineState: the RAT deploys by its switch or by both engines out.
enum FlapFailure : int32_t { FLAP_FAILURE_NONE = 0, FLAP_FAILURE_LOAD_RELIEF = 1, FLAP_FAILURE_LOCKED = 2 };
// The center system pressure that moves the flaps and the gear.
inline constexpr int32_t kCenterPressureSufficientPsi = 2500;
// Values of the record's ramAirTurbineState. RAT_STOWED is the zero value, so a nonzero test
// covers the turbine in each of its deployed states, while a test for RAT_DEPLOYED alone misses
// the turbine at speed or as the sole source.
enum RamAirTurbineState : int32_t { RAT_STOWED = 0, RAT_DEPLOYED = 1, RAT_AT_SPEED = 2, RAT_SOLE_CENTER_SOURCE = 3 };
// left/center/rightHydraulicFailure; only the center system has three pumps to lose.
enum HydraulicFailure : int32_t {
    HYDRAULIC_FAILURE_NONE = 0,
    HYDRAULIC_FAILURE_ONE_PUMP = 1,
    HYDRAULIC_FAILURE_TWO_PUMPS = 2,
    // The leak sits between two and three pumps, so the values do not rank the failures by pumps
    // lost. They match the pump count up to 2; after that 3 is the leak and 4 is three pumps. A
    // test such as "at least 3" therefore takes in the leak as well as the loss of three pumps.
    HYDRAULIC_FAILURE_LEAK = 3,
    HYDRAULIC_FAILURE_THREE_PUMPS = 4,
};
// The alternate stab trim lever's command runs from -limit to +limit.
inline constexpr int32_t kAlternateTrimCommandLimit = 16383;
// stabTrimFailure: 2 freezes the trim.
enum StabTrimFailure : int32_t { STAB_TRIM_FAILURE_NONE = 0, STAB_TRIM_FAILURE_ALERT = 1, STAB_TRIM_FAILURE_FROZEN = 2 };

// Plain data at fixed offsets, 0x11c bytes long. It holds no pointers, so its layout does not
// depend on the pointer size. Inputs (switches, selectors, valves), failure codes and results
// (running flags, authorities, lights) share the one record, so the order of the members is part
// of the contract with whoever reads it by offset. Inserting or reordering a member shifts the
// ones behind it.
struct HydraulicsRecord {
    // The three pressures are 16-bit, unlike most of the record, and must be read as such: a
    // 32-bit read at 0x0 would mix the left and center values. The center one is the value to hold
    // against kCenterPressureSufficientPsi.
    int16_t leftPressurePsi;          // 100..3050
    int16_t centerPressurePsi;
    int16_t rightPressurePsi;
    // Three 16-bit pressures end at 0x6; these two bytes bring the next int32_t to 0x8.
    uint8_t reserved_0x6[2];
    int32_t centerAirPumpHasBleed;
    // The switches hold what is selected; whether a pump runs is kept apart in the ...Running
    // fields from 0x68 on, so the two can disagree.
    int32_t leftEnginePumpSwitch;
    int32_t centerElectricPump1Switch;
    int32_t centerElectricPump2Switch;
    int32_t rightEnginePumpSwitch;
    // Takes the DemandPumpSelector values. The selectors are stored left, center, right, but the
    // matching running flags are stored left, right, center, so one index cannot serve both
    // groups.
    int32_t leftDemandPumpSelector;   // 0 OFF, 1 AUTO, 2 ON
    int32_t centerAirPumpSelector;
    int32_t rightDemandPumpSelector;
    // Flight-control valves of the three systems, groups A and B (pedestal);
    // the center group A also feeds the flaps.
    int32_t leftControlValveA;
    int32_t leftControlValveB;
    int32_t centerControlValveA;
    int32_t centerControlValveB;
    int32_t rightControlValveA;
    int32_t rightControlValveB;
    int32_t leftStabTrimCutout;
    int32_t rightStabTrimCutout;
    // The limit 16383 is half of what an int16_t can hold, so both ends of the command range fit
    // without overflow.
    int16_t alternateTrimCommand;     // alternate stab trim lever, within kAlternateTrimCommandLimit, 0 on release
    // Left and right are stored separately, so the record can express flaps that are not
    // symmetrical. The upper end equals the last entry of kFlapHandleValues, 16383.
    int16_t leftFlapPosition;         // 0..16383 (token 0x149)
    int16_t rightFlapPosition;        // 0..16383 (token 0x14A)
    // The three 16-bit values from 0x48 end at 0x4e; these two bytes bring the EEC switches to
    // 0x50.
    uint8_t reserved_0x4e[2];
    int32_t leftEecSwitch;
    int32_t rightEecSwitch;
    int32_t leftHydraulicFailure;     // HydraulicFailure, up to the leak
    // The value ReserveBrakesAvailable expects as its centerHydraulicFailure argument. That test
    // accepts HYDRAULIC_FAILURE_NONE and nothing else: with the switch bit set, no brake failure
    // and the left main AC bus powered, a single lost pump (1) still makes the result false.
    int32_t centerHydraulicFailure;   // HydraulicFailure, also three pumps
    int32_t rightHydraulicFailure;
    int32_t stabTrimFailure;          // StabTrimFailure
    // The running flags go left engine, center electric 1 and 2, right engine, left demand, right
    // demand, center air.
    int32_t leftEnginePumpRunning;
    int32_t centerElectricPump1Running;
    int32_t centerElectricPump2Running;
    int32_t rightEnginePumpRunning;
    int32_t leftDemandPumpRunning;
    int32_t rightDemandPumpRunning;
    // Last of the running flags, although the center air pump stands between the two demand pumps
    // in both the selectors and the lights.
    int32_t centerAirPumpRunning;
    // Holds a RamAirTurbineState.
    int32_t ramAirTurbineState;
    int32_t flapFailure;              // FlapFailure
    int32_t aileronAuthorityPercent;
    int32_t elevatorAuthorityPercent;
    int32_t rudderAuthorityPercent;   // 75 in rollout
    int32_t rudderRatioPercent;
    int32_t rudderTrimSetting;        // rudder trim actuator position
    int32_t demandPumpStartInhibit;
    // Surface power flags for the AFDS, by the pair of systems that powers them.
    int32_t surfacePowerLeftRight;
    // A second flag for the same left and right pair, with its own offset and its own table entry;
    // writing one does not update the other.
    int32_t surfacePowerLeftRight2;
    int32_t surfacePowerCenterLeft;
    int32_t surfacePowerCenterRight;
    // The gap between the two speeds makes this flag a memory, not a function of the present
    // speed. At 275 kt it stays 0 while accelerating from 260 kt, but stays 1 while slowing from
    // 285 kt. It must keep its value from one update to the next, or the lockout would be lost
    // inside the band.
    int32_t aileronLockout;           // set at 280 kt and above, cleared at 270 kt and below
    // Panel n is at index n - 1: panel 1 at 0xb8, panel 12 at 0xb8 + 11 x 4 = 0xe4.
    int32_t spoilerPanelPowered[kSpoilerPanels];   // panels 1..12
    // From here to the end are thirteen int32_t light flags, 52 bytes, closing the record at
    // 0x11c.
    int32_t leftReservoirLowLight;
    int32_t centerReservoirLowLight;
    int32_t rightReservoirLowLight;
    int32_t leftSystemPressureLight;
    int32_t centerSystemPressureLight;
    int32_t rightSystemPressureLight;
    int32_t leftEnginePumpPressureLight;
    int32_t centerPump1PressureLight;
    int32_t centerPump2PressureLight;
    int32_t rightEnginePumpPressureLight;
    // The lights of this group run left, center, right, like the selectors and unlike the running
    // flags.
    int32_t leftDemandPumpLight;
    int32_t centerAirPumpLight;
    int32_t rightDemandPumpLight;
};

// These checks turn a layout change into a compile error. The size alone would not catch two
// swapped members of the same width, so each named member has its offset pinned as well. The
// reserved bytes are covered indirectly, by the offset of the member after them.
static_assert(sizeof(HydraulicsRecord) == 0x11c);
static_assert(offsetof(HydraulicsRecord, leftPressurePsi) == 0x0);
static_assert(offsetof(HydraulicsRecord, centerPressurePsi) == 0x2);
static_assert(offsetof(HydraulicsRecord, rightPressurePsi) == 0x4);
static_assert(offsetof(HydraulicsRecord, centerAirPumpHasBleed) == 0x8);
static_assert(offsetof(HydraulicsRecord, leftEnginePumpSwitch) == 0xc);
static_assert(offsetof(HydraulicsRecord, centerElectricPump1Switch) == 0x10);
static_assert(offsetof(HydraulicsRecord, centerElectricPump2Switch) == 0x14);
static_assert(offsetof(HydraulicsRecord, rightEnginePumpSwitch) == 0x18);
static_assert(offsetof(HydraulicsRecord, leftDemandPumpSelector) == 0x1c);
static_assert(offsetof(HydraulicsRecord, centerAirPumpSelector) == 0x20);
static_assert(offsetof(HydraulicsRecord, rightDemandPumpSelector) == 0x24);
static_assert(offsetof(HydraulicsRecord, leftControlValveA) == 0x28);
static_assert(offsetof(HydraulicsRecord, leftControlValveB) == 0x2c);
static_assert(offsetof(HydraulicsRecord, centerControlValveA) == 0x30);
static_assert(offsetof(HydraulicsRecord, centerControlValveB) == 0x34);
static_assert(offsetof(HydraulicsRecord, rightControlValveA) == 0x38);
static_assert(offsetof(HydraulicsRecord, rightControlValveB) == 0x3c);
static_assert(offsetof(HydraulicsRecord, leftStabTrimCutout) == 0x40);
static_assert(offsetof(HydraulicsRecord, rightStabTrimCutout) == 0x44);
static_assert(offsetof(HydraulicsRecord, alternateTrimCommand) == 0x48);
static_assert(offsetof(HydraulicsRecord, leftFlapPosition) == 0x4a);
static_assert(offsetof(HydraulicsRecord, rightFlapPosition) == 0x4c);
static_assert(offsetof(HydraulicsRecord, leftEecSwitch) == 0x50);
static_assert(offsetof(HydraulicsRecord, rightEecSwitch) == 0x54);
static_assert(offsetof(HydraulicsRecord, leftHydraulicFailure) == 0x58);
static_assert(offsetof(HydraulicsRecord, centerHydraulicFailure) == 0x5c);
static_assert(offsetof(HydraulicsRecord, rightHydraulicFailure) == 0x60);
static_assert(offsetof(HydraulicsRecord, stabTrimFailure) == 0x64);
static_assert(offsetof(HydraulicsRecord, leftEnginePumpRunning) == 0x68);
static_assert(offsetof(HydraulicsRecord, centerElectricPump1Running) == 0x6c);
static_assert(offsetof(HydraulicsRecord, centerElectricPump2Running) == 0x70);
static_assert(offsetof(HydraulicsRecord, rightEnginePumpRunning) == 0x74);
static_assert(offsetof(HydraulicsRecord, leftDemandPumpRunning) == 0x78);
static_assert(offsetof(HydraulicsRecord, rightDemandPumpRunning) == 0x7c);
static_assert(offsetof(HydraulicsRecord, centerAirPumpRunning) == 0x80);
static_assert(offsetof(HydraulicsRecord, ramAirTurbineState) == 0x84);
static_assert(offsetof(HydraulicsRecord, flapFailure) == 0x88);
static_assert(offsetof(HydraulicsRecord, aileronAuthorityPercent) == 0x8c);
static_assert(offsetof(HydraulicsRecord, elevatorAuthorityPercent) == 0x90);
static_assert(offsetof(HydraulicsRecord, rudderAuthorityPercent) == 0x94);
static_assert(offsetof(HydraulicsRecord, rudderRatioPercent) == 0x98);
static_assert(offsetof(HydraulicsRecord, rudderTrimSetting) == 0x9c);
static_assert(offsetof(HydraulicsRecord, demandPumpStartInhibit) == 0xa0);
static_assert(offsetof(HydraulicsRecord, surfacePowerLeftRight) == 0xa4);
static_assert(offsetof(HydraulicsRecord, surfacePowerLeftRight2) == 0xa8);
static_assert(offsetof(HydraulicsRecord, surfacePowerCenterLeft) == 0xac);
static_assert(offsetof(HydraulicsRecord, surfacePowerCenterRight) == 0xb0);
static_assert(offsetof(HydraulicsRecord, aileronLockout) == 0xb4);
// Each element is pinned separately, so the list has to grow or shrink together with
// kSpoilerPanels.
static_assert(offsetof(HydraulicsRecord, spoilerPanelPowered[0]) == 0xb8);
static_assert(offsetof(HydraulicsRecord, spoilerPanelPowered[1]) == 0xbc);
static_assert(offsetof(HydraulicsRecord, spoilerPanelPowered[2]) == 0xc0);
static_assert(offsetof(HydraulicsRecord, spoilerPanelPowered[3]) == 0xc4);
static_assert(offsetof(HydraulicsRecord, spoilerPanelPowered[4]) == 0xc8);
static_assert(offsetof(HydraulicsRecord, spoilerPanelPowered[5]) == 0xcc);
static_assert(offsetof(HydraulicsRecord, spoilerPanelPowered[6]) == 0xd0);
static_assert(offsetof(HydraulicsRecord, spoilerPanelPowered[7]) == 0xd4);
static_assert(offsetof(HydraulicsRecord, spoilerPanelPowered[8]) == 0xd8);
static_assert(offsetof(HydraulicsRecord, spoilerPanelPowered[9]) == 0xdc);
static_assert(offsetof(HydraulicsRecord, spoilerPanelPowered[10]) == 0xe0);
static_assert(offsetof(HydraulicsRecord, spoilerPanelPowered[11]) == 0xe4);
static_assert(offsetof(HydraulicsRecord, leftReservoirLowLight) == 0xe8);
static_assert(offsetof(HydraulicsRecord, centerReservoirLowLight) == 0xec);
static_assert(offsetof(HydraulicsRecord, rightReservoirLowLight) == 0xf0);
static_assert(offsetof(HydraulicsRecord, leftSystemPressureLight) == 0xf4);
static_assert(offsetof(HydraulicsRecord, centerSystemPressureLight) == 0xf8);
static_assert(offsetof(HydraulicsRecord, rightSystemPressureLight) == 0xfc);
static_assert(offsetof(HydraulicsRecord, leftEnginePumpPressureLight) == 0x100);
static_assert(offsetof(HydraulicsRecord, centerPump1PressureLight) == 0x104);
static_assert(offsetof(HydraulicsRecord, centerPump2PressureLight) == 0x108);
static_assert(offsetof(HydraulicsRecord, rightEnginePumpPressureLight) == 0x10c);
static_assert(offsetof(HydraulicsRecord, leftDemandPumpLight) == 0x110);
static_assert(offsetof(HydraulicsRecord, centerAirPumpLight) == 0x114);
// The last member: 0x118 plus its 4 bytes gives the asserted size 0x11c, so there is no padding at
// the end.
static_assert(offsetof(HydraulicsRecord, rightDemandPumpLight) == 0x118);

// Describes the record by field, in the order of the struct, with the reserved bytes left out. The
// spoiler panels have one entry for the whole array. The assertions above do not look at this
// table: a member added to the struct without a row here still compiles, so both have to be
// changed together.
inline constexpr RecordField kHydraulicsRecordFields[] = {
    RECORD_FIELD(HydraulicsRecord, leftPressurePsi),
    RECORD_FIELD(HydraulicsRecord, centerPressurePsi),
    RECORD_FIELD(HydraulicsRecord, rightPressurePsi),
    RECORD_FIELD(HydraulicsRecord, centerAirPumpHasBleed),
    RECORD_FIELD(HydraulicsRecord, leftEnginePumpSwitch),
    RECORD_FIELD(HydraulicsRecord, centerElectricPump1Switch),
    RECORD_FIELD(HydraulicsRecord, centerElectricPump2Switch),
    RECORD_FIELD(HydraulicsRecord, rightEnginePumpSwitch),
    RECORD_FIELD(HydraulicsRecord, leftDemandPumpSelector),
    RECORD_FIELD(HydraulicsRecord, centerAirPumpSelector),
    RECORD_FIELD(HydraulicsRecord, rightDemandPumpSelector),
    RECORD_FIELD(HydraulicsRecord, leftControlValveA),
    RECORD_FIELD(HydraulicsRecord, leftControlValveB),
    RECORD_FIELD(HydraulicsRecord, centerControlValveA),
    RECORD_FIELD(HydraulicsRecord, centerControlValveB),
    RECORD_FIELD(HydraulicsRecord, rightControlValveA),
    RECORD_FIELD(HydraulicsRecord, rightControlValveB),
    RECORD_FIELD(HydraulicsRecord, leftStabTrimCutout),
    RECORD_FIELD(HydraulicsRecord, rightStabTrimCutout),
    RECORD_FIELD(HydraulicsRecord, alternateTrimCommand),
    RECORD_FIELD(HydraulicsRecord, leftFlapPosition),
    RECORD_FIELD(HydraulicsRecord, rightFlapPosition),
    RECORD_FIELD(HydraulicsRecord, leftEecSwitch),
    RECORD_FIELD(HydraulicsRecord, rightEecSwitch),
    RECORD_FIELD(HydraulicsRecord, leftHydraulicFailure),
    RECORD_FIELD(HydraulicsRecord, centerHydraulicFailure),
    RECORD_FIELD(HydraulicsRecord, rightHydraulicFailure),
    RECORD_FIELD(HydraulicsRecord, stabTrimFailure),
    RECORD_FIELD(HydraulicsRecord, leftEnginePumpRunning),
    RECORD_FIELD(HydraulicsRecord, centerElectricPump1Running),
    RECORD_FIELD(HydraulicsRecord, centerElectricPump2Running),
    RECORD_FIELD(HydraulicsRecord, rightEnginePumpRunning),
    RECORD_FIELD(HydraulicsRecord, leftDemandPumpRunning),
    RECORD_FIELD(HydraulicsRecord, rightDemandPumpRunning),
    RECORD_FIELD(HydraulicsRecord, centerAirPumpRunning),
    RECORD_FIELD(HydraulicsRecord, ramAirTurbineState),
    RECORD_FIELD(HydraulicsRecord, flapFailure),
    RECORD_FIELD(HydraulicsRecord, aileronAuthorityPercent),
    RECORD_FIELD(HydraulicsRecord, elevatorAuthorityPercent),
    RECORD_FIELD(HydraulicsRecord, rudderAuthorityPercent),
    RECORD_FIELD(HydraulicsRecord, rudderRatioPercent),
    RECORD_FIELD(HydraulicsRecord, rudderTrimSetting),
    RECORD_FIELD(HydraulicsRecord, demandPumpStartInhibit),
    RECORD_FIELD(HydraulicsRecord, surfacePowerLeftRight),
    RECORD_FIELD(HydraulicsRecord, surfacePowerLeftRight2),
    RECORD_FIELD(HydraulicsRecord, surfacePowerCenterLeft),
    RECORD_FIELD(HydraulicsRecord, surfacePowerCenterRight),
    RECORD_FIELD(HydraulicsRecord, aileronLockout),
    RECORD_FIELD(HydraulicsRecord, spoilerPanelPowered),
    RECORD_FIELD(HydraulicsRecord, leftReservoirLowLight),
    RECORD_FIELD(HydraulicsRecord, centerReservoirLowLight),
    RECORD_FIELD(HydraulicsRecord, rightReservoirLowLight),
    RECORD_FIELD(HydraulicsRecord, leftSystemPressureLight),
    RECORD_FIELD(HydraulicsRecord, centerSystemPressureLight),
    RECORD_FIELD(HydraulicsRecord, rightSystemPressureLight),
    RECORD_FIELD(HydraulicsRecord, leftEnginePumpPressureLight),
    RECORD_FIELD(HydraulicsRecord, centerPump1PressureLight),
    RECORD_FIELD(HydraulicsRecord, centerPump2PressureLight),
    RECORD_FIELD(HydraulicsRecord, rightEnginePumpPressureLight),
    RECORD_FIELD(HydraulicsRecord, leftDemandPumpLight),
    RECORD_FIELD(HydraulicsRecord, centerAirPumpLight),
    RECORD_FIELD(HydraulicsRecord, rightDemandPumpLight),
};
