// AirDataBlock: the thrust module's air-data and performance values, refreshed
// every 100 ms and published at CockpitStateRecord +0x218 (null until the thrust
// module's gauge connects). The thrust module writes it; the FMC reads the true
// airspeed, the airspeed and the altitude.
#pragma once

#include <cstddef>
#include <cstdint>

struct AirDataBlock {
    double mach;
    double trueAirspeedKt;
    double calibratedAirspeedKt;      // at most 450
    double accelerationFactor;        // 1.0 when not climbing
    double totalPressureRatio;
    double temperatureRatio;
    double totalTemperatureRatio;
    double altitudeFt;
    double inversePressureRatio;      // 1 / delta
    double airDensity;                // slug/ft^3
    double reserved_0x50;             // never written
    double dragLbf;
    double engineThrustLbf;
    double angleOfAttack;             // radians
    double grossWeightKlb;            // 1000 lb
    double idleThrustLbf;             // all engines at 32 % N1
    double pitchTrimEstimate;         // radians
    double radioAltitudeFt;
    int32_t onGround;
    uint8_t reserved_0x94[4];
};

static_assert(sizeof(AirDataBlock) == 0x98);
static_assert(offsetof(AirDataBlock, mach) == 0x00);
static_assert(offsetof(AirDataBlock, trueAirspeedKt) == 0x08);
static_assert(offsetof(AirDataBlock, calibratedAirspeedKt) == 0x10);
static_assert(offsetof(AirDataBlock, accelerationFactor) == 0x18);
static_assert(offsetof(AirDataBlock, totalPressureRatio) == 0x20);
static_assert(offsetof(AirDataBlock, temperatureRatio) == 0x28);
static_assert(offsetof(AirDataBlock, totalTemperatureRatio) == 0x30);
static_assert(offsetof(AirDataBlock, altitudeFt) == 0x38);
static_assert(offsetof(AirDataBlock, inversePressureRatio) == 0x40);
static_assert(offsetof(AirDataBlock, airDensity) == 0x48);
static_assert(offsetof(AirDataBlock, reserved_0x50) == 0x50);
static_assert(offsetof(AirDataBlock, dragLbf) == 0x58);
static_assert(offsetof(AirDataBlock, engineThrustLbf) == 0x60);
static_assert(offsetof(AirDataBlock, angleOfAttack) == 0x68);
static_assert(offsetof(AirDataBlock, grossWeightKlb) == 0x70);
static_assert(offsetof(AirDataBlock, idleThrustLbf) == 0x78);
static_assert(offsetof(AirDataBlock, pitchTrimEstimate) == 0x80);
static_assert(offsetof(AirDataBlock, radioAltitudeFt) == 0x88);
static_assert(offsetof(AirDataBlock, onGround) == 0x90);
