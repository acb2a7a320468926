// The thrust module's traffic blocks, published at CockpitStateRecord +0x3f4
// (100 TrafficRecords), +0x3f8 (the TcasAdvisoryBlock) and +0x3fc (the 32-bit
// traffic count, followed by the highest threat level shown). The thrust module
// fills them from the simulator's traffic and its TCAS computer; outside displays
// read them, scanning all 100 records and skipping those with objectId 0.
#pragma once

#include <cstddef>
#include <cstdint>

struct TrafficRecord {
    uint32_t objectId;           // 0 = empty record
    uint8_t reserved_0x4[4];
    double latitude;             // degrees
    double longitude;
    double altitude;             // ft
    uint16_t heading;            // true, whole degrees
    uint16_t groundSpeed;        // kt
    int16_t verticalSpeed;       // ft/min
    char atcId[16];              // zero-padded; 16 characters have no zero
    uint8_t reserved_0x36[14];
    int32_t verticalValue;       // the computer's, 0 within +-50
    int32_t lowerCode;           // bits 16..19 of the computer's code word, sign-extended
    int32_t upperCode;           // bits 20..23
    uint8_t shown;               // nonzero: the computer reports the target
    uint8_t reserved_0x51[7];
};
static_assert(sizeof(TrafficRecord) == 88);
static_assert(offsetof(TrafficRecord, latitude) == 8);
static_assert(offsetof(TrafficRecord, longitude) == 16);
static_assert(offsetof(TrafficRecord, altitude) == 24);
static_assert(offsetof(TrafficRecord, heading) == 32);
static_assert(offsetof(TrafficRecord, groundSpeed) == 34);
static_assert(offsetof(TrafficRecord, verticalSpeed) == 36);
static_assert(offsetof(TrafficRecord, atcId) == 38);
static_assert(offsetof(TrafficRecord, verticalValue) == 68);
static_assert(offsetof(TrafficRecord, lowerCode) == 72);
static_assert(offsetof(TrafficRecord, upperCode) == 76);
static_assert(offsetof(TrafficRecord, shown) == 80);

inline constexpr int kTrafficRecords = 100;

struct TcasAdvisoryBlock {
    int32_t advisoryCode;        // 0 none; c is spoken as aural sound 22 + c
    uint8_t reserved_0x4[20];
};
static_assert(sizeof(TcasAdvisoryBlock) == 24);
