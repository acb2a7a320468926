// PneumaticsRecord (hub entry 7): bleeds, isolation valves and duct pressures.
// Valve travel states: 0 closed, 1 closing, 2 opening, 3 open.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

// bleedFailure (failure logic): how many duct systems leak, left first, then the
// right, then the center.
enum BleedFailure : int32_t {
    BLEED_FAILURE_NONE = 0,
    // The left system alone. The value is a count in a fixed order, so a leak in the right or
    // center system alone cannot be expressed.
    BLEED_FAILURE_ONE_LEAK = 1,
    // Left and right. Test for a leaking right system with "at least 2", since 3 includes it too.
    BLEED_FAILURE_TWO_LEAKS = 2,
    BLEED_FAILURE_THREE_LEAKS = 3,
};

// The bleed valves' flags (leftEngineBleedValveOpen, rightEngineBleedValveOpen,
// apuBleedValveOpen) while the valve is open; 0 closed.
inline constexpr int32_t kBleedValveOpen = 1;

// Switches, valve states and pressures share one record but do not share one order of sides. The
// isolation switches run left, right, center, the isolation valves left, center, right, so an
// index or offset taken from one group picks the wrong valve in the other.
struct PneumaticsRecord {
    int16_t leftDuctPressurePsi;      // also the thrust module's starter air
    int16_t rightDuctPressurePsi;
    int16_t centerDuctPressurePsi;
    // Three 16-bit pressures end at 0x6; these two bytes bring the first switch to 0x8, a multiple
    // of 4.
    uint8_t reserved_0x6[2];
    int32_t leftEngineBleedSwitch;
    int32_t rightEngineBleedSwitch;
    int32_t apuBleedSwitch;
    // Zero has opposite senses on the two sides of this control: on the switch it asks for open,
    // in leftIsolationValve it means closed.
    int32_t leftIsolationSwitch;      // 0 open, nonzero close
    int32_t rightIsolationSwitch;
    int32_t centerIsolationSwitch;
    int32_t groundAirConnected;
    int32_t apuBleedValveInTransit;   // 36 ticks
    int32_t apuBleedValveOpen;
    int32_t bleedFailure;             // BleedFailure
    // Holds one of the four travel states, so nonzero does not mean open: 1 is a valve on its way
    // to closed. Compare with 3 for fully open.
    int32_t leftIsolationValve;
    int32_t centerIsolationValve;
    int32_t rightIsolationValve;
    int32_t apuBleedLoadCountdown;    // 600 while the APU bleed is open
    // A plain flag, unlike the isolation valves: 1 is open here, while 1 there is closing.
    int32_t leftEngineBleedValveOpen;
    int32_t rightEngineBleedValveOpen;
};

// 6 bytes of pressures, 2 reserved and sixteen 4-byte fields make 72 bytes, or 0x48.
static_assert(sizeof(PneumaticsRecord) == 0x48);
static_assert(offsetof(PneumaticsRecord, leftDuctPressurePsi) == 0x0);
static_assert(offsetof(PneumaticsRecord, rightDuctPressurePsi) == 0x2);
static_assert(offsetof(PneumaticsRecord, centerDuctPressurePsi) == 0x4);
static_assert(offsetof(PneumaticsRecord, leftEngineBleedSwitch) == 0x8);
static_assert(offsetof(PneumaticsRecord, rightEngineBleedSwitch) == 0xc);
static_assert(offsetof(PneumaticsRecord, apuBleedSwitch) == 0x10);
static_assert(offsetof(PneumaticsRecord, leftIsolationSwitch) == 0x14);
static_assert(offsetof(PneumaticsRecord, rightIsolationSwitch) == 0x18);
static_assert(offsetof(PneumaticsRecord, centerIsolationSwitch) == 0x1c);
static_assert(offsetof(PneumaticsRecord, groundAirConnected) == 0x20);
static_assert(offsetof(PneumaticsRecord, apuBleedValveInTransit) == 0x24);
static_assert(offsetof(PneumaticsRecord, apuBleedValveOpen) == 0x28);
static_assert(offsetof(PneumaticsRecord, bleedFailure) == 0x2c);
static_assert(offsetof(PneumaticsRecord, leftIsolationValve) == 0x30);
// The center valve comes second here, although its switch is the third of its group at 0x1c.
static_assert(offsetof(PneumaticsRecord, centerIsolationValve) == 0x34);
static_assert(offsetof(PneumaticsRecord, rightIsolationValve) == 0x38);
static_assert(offsetof(PneumaticsRecord, apuBleedLoadCountdown) == 0x3c);
static_assert(offsetof(PneumaticsRecord, leftEngineBleedValveOpen) == 0x40);
static_assert(offsetof(PneumaticsRecord, rightEngineBleedValveOpen) == 0x44);

// Entries follow the struct, so the isolation valves keep their left, center, right order here as
// well.
inline constexpr RecordField kPneumaticsRecordFields[] = {
    RECORD_FIELD(PneumaticsRecord, leftDuctPressurePsi),
    RECORD_FIELD(PneumaticsRecord, rightDuctPressurePsi),
    RECORD_FIELD(PneumaticsRecord, centerDuctPressurePsi),
    RECORD_FIELD(PneumaticsRecord, leftEngineBleedSwitch),
    RECORD_FIELD(PneumaticsRecord, rightEngineBleedSwitch),
    RECORD_FIELD(PneumaticsRecord, apuBleedSwitch),
    RECORD_FIELD(PneumaticsRecord, leftIsolationSwitch),
    RECORD_FIELD(PneumaticsRecord, rightIsolationSwitch),
    RECORD_FIELD(PneumaticsRecord, centerIsolationSwitch),
    RECORD_FIELD(PneumaticsRecord, groundAirConnected),
    RECORD_FIELD(PneumaticsRecord, apuBleedValveInTransit),
    RECORD_FIELD(PneumaticsRecord, apuBleedValveOpen),
    RECORD_FIELD(PneumaticsRecord, bleedFailure),
    RECORD_FIELD(PneumaticsRecord, leftIsolationValve),
    RECORD_FIELD(PneumaticsRecord, centerIsolationValve),
    RECORD_FIELD(PneumaticsRecord, rightIsolationValve),
    RECORD_FIELD(PneumaticsRecord, apuBleedLoadCountdown),
    RECORD_FIELD(PneumaticsRecord, leftEngineBleedValveOpen),
    RECORD_FIELD(PneumaticsRecord, rightEngineBleedValveOpen),
};
