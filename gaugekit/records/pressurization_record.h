// PressurizationRecord (hub entry 6): packs, cabin pressure control, outflow
// valve, landing altitude, flight phase, zone temperatures, equipment cooling and
// window heat.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

// Pack selectors: 0 OFF, 1 AUTO, 2 75F, 3 65F, 4 85F.
inline constexpr int32_t kPackSelectorLast = 4;

// The flight phase the air/ground logic writes (here and, the same numbers, in the
// RadioAudioRecord) and the cabin controller follows.
enum CabinFlightPhase : int32_t {
    // The numbers rise in the order of a flight, and RadioAudioRecord.flightPhase uses them too,
    // so renumbering one phase would break the match between the two records.
    CABIN_PHASE_GROUND = 0,
    CABIN_PHASE_TAKEOFF = 1,
    CABIN_PHASE_CLIMB = 2,
    CABIN_PHASE_CRUISE = 3,
    CABIN_PHASE_DESCENT = 4,
    CABIN_PHASE_LANDING = 5,
};
// The numbers are those of modeSelector. They are one lower than the matching failures below: AUTO
// 1 is mode 0 but failure 1, AUTO 2 is mode 1 but failure 2.
enum PressurizationMode : int32_t { PRESSURIZATION_AUTO_1 = 0, PRESSURIZATION_AUTO_2 = 1, PRESSURIZATION_MAN = 2 };
// The failures the failure logic sets.
enum PressurizationFailure : int32_t {
    PRESSURIZATION_FAILURE_NONE = 0,
    PRESSURIZATION_FAILURE_AUTO_1 = 1,
    PRESSURIZATION_FAILURE_AUTO_2 = 2,
    // Equals 1 + 2, yet the values are not bits: 5, the structural leak, would also pass a test of
    // bit 0. To ask whether AUTO 1 has failed, compare with 1 and with 3.
    PRESSURIZATION_FAILURE_BOTH_AUTOS = 3,
    PRESSURIZATION_FAILURE_OUTFLOW_VALVE = 4,
    PRESSURIZATION_FAILURE_STRUCTURAL_LEAK = 5,
};
// packFailure: which pack fails (failure logic).
enum PackFailure : int32_t { PACK_FAILURE_NONE = 0, PACK_FAILURE_LEFT = 1, PACK_FAILURE_RIGHT = 2, PACK_FAILURE_BOTH = 3 };
// Values of equipmentCoolingSelector. Zero is AUTO, a working position and not an off state.
enum EquipmentCoolingSelector : int32_t { COOLING_AUTO = 0, COOLING_STBY = 1, COOLING_OVRD = 2 };
enum EquipmentCoolingFailure : int32_t {
    COOLING_FAILURE_NONE = 0,
    COOLING_FAILURE_SMOKE = 1,
    COOLING_FAILURE_EXHAUST_VALVE = 2,
};

// Holds the crew's selections, the controller's values, the failures and the lights side by side,
// so one reader can find both the cause and the result here. The doubles sit among 32-bit fields,
// and the reserved bytes in front of them keep their offsets the same whether the compiler aligns
// a double to 4 or to 8 bytes.
struct PressurizationRecord {
    int32_t leftRecircFanSwitch;
    int32_t rightRecircFanSwitch;
    int32_t trimAirSwitch;
    // The positions are not in order of temperature: 2 is 75F, 3 is 65F and 4 is 85F. A higher
    // number therefore does not mean warmer air, and only the test against 0 (OFF) works as a
    // comparison.
    int32_t leftPackSelector;         // 0 OFF, 1 AUTO, 2 75F, 3 65F, 4 85F
    int32_t rightPackSelector;
    // The left pack is affected by 1 and by 3, the right one by 2 and by 3, so a test for one side
    // needs both values.
    int32_t packFailure;              // PackFailure
    int32_t flightPhase;              // 0 GROUND, 1 TAKEOFF, 2 CLB, 3 CRZ, 4 DESC, 5 LANDING
    // Brings the first double to 0x20. Without these bytes a compiler that aligns doubles to 4
    // would place it at 0x1c.
    uint8_t reserved_0x1c[4];
    // A signed scale with its middle at 0, so 0 is a half-open valve and not a closed one. The
    // open fraction is (position + 1) / 2: -0.5 gives 0.25.
    double outflowValvePosition;      // -1 closed .. +1 open
    double manualRateCommand;         // manual CLIMB/DESCEND, -1..1
    double cabinAltitudeFt;
    double cabinDifferentialPsi;
    double cabinRateFpm;              // positive climbing
    double targetCabinAltitudeFt;
    // An unsigned size of rate, from 50 to 2000, while cabinRateFpm carries the direction in its
    // sign.
    int32_t autoRateFpm;              // AUTO RATE knob, 50..2000
    int32_t modeSelector;             // 0 AUTO 1, 1 AUTO 2, 2 MAN
    int32_t landingAltitudeFt;
    int32_t takeoffFieldAltitudeFt;   // aircraft altitude during TAKEOFF
    // Records that the limit was reached, so it can stay set after cabinDifferentialPsi has
    // dropped below 8.4 again.
    int32_t climbMaxDifferentialLatch;   // set at 8.4 psi in CLB
    // A flag and not an altitude, despite its name: 1 selects 14500 ft, and a value in feet
    // written here would count as nonzero in the same way.
    int32_t highCabinWarningLimit;    // hub: nonzero raises the warning limit from 10000 to 14500 ft
    int32_t autoInop;
    int32_t equipmentCoolingSelector; // 0 AUTO, 1 STBY, 2 OVRD
    int32_t windowHeatLeftSide;
    int32_t windowHeatLeftForward;
    int32_t windowHeatRightSide;
    int32_t windowHeatRightForward;
    // Its threshold is separate from the warning limit. At a cabin altitude of 14200 ft it is past
    // 14000, while a raised warning limit of 14500 has not been reached.
    int32_t passengerOxygenDeployed;  // 1 above 14000 ft cabin
    uint8_t reserved_0x84[4];
    // The zones are stored from 3 down to 1, both here and in the selectors, so the first of the
    // three doubles belongs to zone 3.
    double zone3TemperatureF;
    double zone2TemperatureF;
    double zone1TemperatureF;
    uint8_t reserved_0xa0[8];
    // Values above 100 are not a warmer setting but the mark for no trim control, so test for them
    // before using the value as a position on the 0 to 100 scale.
    int32_t zone3TemperatureSelector; // 0..100; above 100 no trim control
    int32_t zone2TemperatureSelector;
    int32_t zone1TemperatureSelector;
    int32_t fourthTemperatureSelector;   // nothing sets it; the duct advisory reads it
    // Acts on the packs as well as on the cooling: while it is 1, an inflow of 100 would count as
    // 50.
    int32_t equipmentCoolingValveOpen;   // 1 halves the pack inflow
    int32_t equipmentCoolingValveLight;
    int32_t equipmentNoCoolingLight;
    int32_t equipmentOverheatLight;
    // 0 none, 1 auto 1, 2 auto 2, 3 both autos, 4 outflow valve, 5 structural leak
    int32_t pressurizationFailure;
    int32_t equipmentCoolingFailure;  // 0 none, 1 smoke, 2 exhaust valve
    // Kept apart from leftPackSelector: the selector holds what is asked for, this field whether
    // the pack runs.
    int32_t leftPackOperating;
    int32_t rightPackOperating;
    // The lights run from zone 1 up to 3, the reverse of the temperatures and selectors. A shared
    // index would pair the zone 1 light with the zone 3 temperature.
    int32_t zone1InopLight;
    int32_t zone2InopLight;
    int32_t zone3InopLight;
};

// 0xe4 is not a multiple of 8, so this holds only where doubles in a struct are aligned to 4 bytes
// or less. With 8-byte alignment the compiler would round the size up to 0xe8.
static_assert(sizeof(PressurizationRecord) == 0xe4);
static_assert(offsetof(PressurizationRecord, leftRecircFanSwitch) == 0x0);
static_assert(offsetof(PressurizationRecord, rightRecircFanSwitch) == 0x4);
static_assert(offsetof(PressurizationRecord, trimAirSwitch) == 0x8);
static_assert(offsetof(PressurizationRecord, leftPackSelector) == 0xc);
static_assert(offsetof(PressurizationRecord, rightPackSelector) == 0x10);
static_assert(offsetof(PressurizationRecord, packFailure) == 0x14);
static_assert(offsetof(PressurizationRecord, flightPhase) == 0x18);
static_assert(offsetof(PressurizationRecord, outflowValvePosition) == 0x20);
static_assert(offsetof(PressurizationRecord, manualRateCommand) == 0x28);
static_assert(offsetof(PressurizationRecord, cabinAltitudeFt) == 0x30);
static_assert(offsetof(PressurizationRecord, cabinDifferentialPsi) == 0x38);
static_assert(offsetof(PressurizationRecord, cabinRateFpm) == 0x40);
static_assert(offsetof(PressurizationRecord, targetCabinAltitudeFt) == 0x48);
static_assert(offsetof(PressurizationRecord, autoRateFpm) == 0x50);
static_assert(offsetof(PressurizationRecord, modeSelector) == 0x54);
static_assert(offsetof(PressurizationRecord, landingAltitudeFt) == 0x58);
static_assert(offsetof(PressurizationRecord, takeoffFieldAltitudeFt) == 0x5c);
static_assert(offsetof(PressurizationRecord, climbMaxDifferentialLatch) == 0x60);
static_assert(offsetof(PressurizationRecord, highCabinWarningLimit) == 0x64);
static_assert(offsetof(PressurizationRecord, autoInop) == 0x68);
static_assert(offsetof(PressurizationRecord, equipmentCoolingSelector) == 0x6c);
static_assert(offsetof(PressurizationRecord, windowHeatLeftSide) == 0x70);
static_assert(offsetof(PressurizationRecord, windowHeatLeftForward) == 0x74);
static_assert(offsetof(PressurizationRecord, windowHeatRightSide) == 0x78);
static_assert(offsetof(PressurizationRecord, windowHeatRightForward) == 0x7c);
static_assert(offsetof(PressurizationRecord, passengerOxygenDeployed) == 0x80);
// The 4 reserved bytes at 0x84 put this double on a multiple of 8; three doubles then end at 0xa0.
static_assert(offsetof(PressurizationRecord, zone3TemperatureF) == 0x88);
static_assert(offsetof(PressurizationRecord, zone2TemperatureF) == 0x90);
static_assert(offsetof(PressurizationRecord, zone1TemperatureF) == 0x98);
static_assert(offsetof(PressurizationRecord, zone3TemperatureSelector) == 0xa8);
static_assert(offsetof(PressurizationRecord, zone2TemperatureSelector) == 0xac);
static_assert(offsetof(PressurizationRecord, zone1TemperatureSelector) == 0xb0);
static_assert(offsetof(PressurizationRecord, fourthTemperatureSelector) == 0xb4);
static_assert(offsetof(PressurizationRecord, equipmentCoolingValveOpen) == 0xb8);
static_assert(offsetof(PressurizationRecord, equipmentCoolingValveLight) == 0xbc);
static_assert(offsetof(PressurizationRecord, equipmentNoCoolingLight) == 0xc0);
static_assert(offsetof(PressurizationRecord, equipmentOverheatLight) == 0xc4);
static_assert(offsetof(PressurizationRecord, pressurizationFailure) == 0xc8);
static_assert(offsetof(PressurizationRecord, equipmentCoolingFailure) == 0xcc);
static_assert(offsetof(PressurizationRecord, leftPackOperating) == 0xd0);
static_assert(offsetof(PressurizationRecord, rightPackOperating) == 0xd4);
static_assert(offsetof(PressurizationRecord, zone1InopLight) == 0xd8);
static_assert(offsetof(PressurizationRecord, zone2InopLight) == 0xdc);
static_assert(offsetof(PressurizationRecord, zone3InopLight) == 0xe0);

// Holds fields of two widths, int32_t and double, so code that goes through the entries cannot
// assume a step of 4 bytes from one to the next.
inline constexpr RecordField kPressurizationRecordFields[] = {
    RECORD_FIELD(PressurizationRecord, leftRecircFanSwitch),
    RECORD_FIELD(PressurizationRecord, rightRecircFanSwitch),
    RECORD_FIELD(PressurizationRecord, trimAirSwitch),
    RECORD_FIELD(PressurizationRecord, leftPackSelector),
    RECORD_FIELD(PressurizationRecord, rightPackSelector),
    RECORD_FIELD(PressurizationRecord, packFailure),
    RECORD_FIELD(PressurizationRecord, flightPhase),
    RECORD_FIELD(PressurizationRecord, outflowValvePosition),
    RECORD_FIELD(PressurizationRecord, manualRateCommand),
    RECORD_FIELD(PressurizationRecord, cabinAltitudeFt),
    RECORD_FIELD(PressurizationRecord, cabinDifferentialPsi),
    RECORD_FIELD(PressurizationRecord, cabinRateFpm),
    RECORD_FIELD(PressurizationRecord, targetCabinAltitudeFt),
    RECORD_FIELD(PressurizationRecord, autoRateFpm),
    RECORD_FIELD(PressurizationRecord, modeSelector),
    RECORD_FIELD(PressurizationRecord, landingAltitudeFt),
    RECORD_FIELD(PressurizationRecord, takeoffFieldAltitudeFt),
    RECORD_FIELD(PressurizationRecord, climbMaxDifferentialLatch),
    RECORD_FIELD(PressurizationRecord, highCabinWarningLimit),
    RECORD_FIELD(PressurizationRecord, autoInop),
    RECORD_FIELD(PressurizationRecord, equipmentCoolingSelector),
    RECORD_FIELD(PressurizationRecord, windowHeatLeftSide),
    RECORD_FIELD(PressurizationRecord, windowHeatLeftForward),
    RECORD_FIELD(PressurizationRecord, windowHeatRightSide),
    RECORD_FIELD(PressurizationRecord, windowHeatRightForward),
    RECORD_FIELD(PressurizationRecord, passengerOxygenDeployed),
    RECORD_FIELD(PressurizationRecord, zone3TemperatureF),
    RECORD_FIELD(PressurizationRecord, zone2TemperatureF),
    RECORD_FIELD(PressurizationRecord, zone1TemperatureF),
    RECORD_FIELD(PressurizationRecord, zone3TemperatureSelector),
    RECORD_FIELD(PressurizationRecord, zone2TemperatureSelector),
    RECORD_FIELD(PressurizationRecord, zone1TemperatureSelector),
    RECORD_FIELD(PressurizationRecord, fourthTemperatureSelector),
    RECORD_FIELD(PressurizationRecord, equipmentCoolingValveOpen),
    RECORD_FIELD(PressurizationRecord, equipmentCoolingValveLight),
    RECORD_FIELD(PressurizationRecord, equipmentNoCoolingLight),
    RECORD_FIELD(PressurizationRecord, equipmentOverheatLight),
    RECORD_FIELD(PressurizationRecord, pressurizationFailure),
    RECORD_FIELD(PressurizationRecord, equipmentCoolingFailure),
    RECORD_FIELD(PressurizationRecord, leftPackOperating),
    RECORD_FIELD(PressurizationRecord, rightPackOperating),
    RECORD_FIELD(PressurizationRecord, zone1InopLight),
    RECORD_FIELD(PressurizationRecord, zone2InopLight),
    RECORD_FIELD(PressurizationRecord, zone3InopLight),
};
