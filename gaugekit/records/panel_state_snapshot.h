// PanelStateSnapshot (hub entry 28, may be NULL): a copy of panel, clock, FMC and
// thrust state for outside readers, which only the thrust module writes, every
// 100 ms while the hub offers it. Values converted from floats are truncated.
// Bytes not named are not written by any gauge module.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

// Lays out one flat block of 32-bit numbers and short character arrays, free of pointers, so that
// a reader needs nothing but the offsets to use it. The reserved arrays hold the named groups at
// their places, the static assertions stop the build when a named member moves, and the table at
// the end lists the named members again as RecordField entries. A new member therefore touches all
// three: it has to be cut out of a reserved array of the same size, asserted and listed, so that
// the total stays 0x454 bytes.
struct PanelStateSnapshot {
    // 0x22c is 556 bytes, the whole distance to the first named field. A field carved out of this
    // array must shrink it by its own size, or all the fields below shift.
    uint8_t reserved_0x0[0x22c];
    int32_t captainMapOptionBits;
    int32_t captainEfisMode;
    int32_t captainEfisRange;
    // The first officer's three values repeat the captain's in the same order, 12 bytes further
    // on: 0x22c + 0xc = 0x238.
    int32_t firstOfficerMapOptionBits;
    int32_t firstOfficerEfisMode;
    int32_t firstOfficerEfisRange;
    uint8_t reserved_0x244[4];
    // Fourteen entries of 4 bytes fill 0x248 to 0x27f. An index only has a meaning through the
    // other record, so the two arrays must keep the same order.
    int32_t lightSwitches[14];            // in the order of CockpitStateRecord.lightSwitches
    uint8_t reserved_0x280[0x44];
    int32_t rdmiSwitches[4];
    int32_t headingReferenceSwitch;       // MAG/TRUE
    uint8_t reserved_0x2d8[8];
    // Two conditions are folded into one value, so 0 does not prove that no modification is
    // pending: the battery bus word may be 0 instead.
    int32_t execLight;                    // pending modification, with the battery bus word set
    int32_t msgLight;                     // message showing, with the battery bus word set
    int32_t cruiseAltitudeFt;
    int32_t arrivalRunwayWord;            // the displayed route's arrival runway word when an approach is chosen
    int32_t topOfDescentDistanceNm;
    int32_t transitionAltitudeFt;
    // The three texts take 10 + 5 + 5 = 20 bytes, a multiple of 4, so destinationEta follows at
    // 0x30c without padding. Changing one length alone would move the fields after it or open a
    // gap.
    char flightNumber[10];                // zero-padded, last byte always 0
    // Copy at most 5 bytes. A 4-letter ident leaves a zero in the last byte, but with 5 characters
    // a C string function would run on into departureAirportIdent.
    char arrivalAirportIdent[5];          // zero-padded; no terminator with 5 characters
    char departureAirportIdent[5];
    int32_t destinationEta;
    int32_t thrustRating;
    int32_t derateSelection;
    // Stays a float, so it keeps the fraction that n1LimitReached drops.
    float n1LimitPercent;
    // Carries the limit itself rather than 1. With a limit of 95.6 and a left N1 of 95.0 it reads
    // 95; with a left N1 of 93.0 the gap is 2.6 and it reads 0.
    int32_t n1LimitReached;               // the limit, when above 60 and within 1.0 of the left N1; else 0
    int32_t zeroFuelWeightLb;
    int32_t cargoWeightLb;
    int32_t passengerCount;
    float centreOfGravityPercent;
    float takeoffStabTrim;
    uint8_t reserved_0x334[4];
    int32_t commandCounterA;              // copies of CockpitStateRecord +0x468 and +0x46c
    int32_t commandCounterB;
    // 0xf4 bytes from 0x340 end at 0x434, where the clock values start.
    uint8_t reserved_0x340[0xf4];
    // The clock values run in captain and first officer pairs, unlike the EFIS values, which are
    // grouped by side. One side's four values therefore lie 8 bytes apart: 0x434, 0x43c, 0x444 and
    // 0x44c for the captain.
    int32_t captainChrSeconds;
    int32_t firstOfficerChrSeconds;
    int32_t captainEtSeconds;
    int32_t firstOfficerEtSeconds;
    int32_t captainChrState;              // ChrState
    int32_t firstOfficerChrState;
    int32_t captainEtMode;                // EtMode
    int32_t firstOfficerEtMode;
};

// The last field starts at 0x450 and takes 4 bytes, which gives 0x454; no member needs more than
// 4-byte alignment, so nothing is added at the end.
static_assert(sizeof(PanelStateSnapshot) == 0x454);
static_assert(offsetof(PanelStateSnapshot, captainMapOptionBits) == 0x22c);
static_assert(offsetof(PanelStateSnapshot, captainEfisMode) == 0x230);
static_assert(offsetof(PanelStateSnapshot, captainEfisRange) == 0x234);
static_assert(offsetof(PanelStateSnapshot, firstOfficerMapOptionBits) == 0x238);
static_assert(offsetof(PanelStateSnapshot, firstOfficerEfisMode) == 0x23c);
static_assert(offsetof(PanelStateSnapshot, firstOfficerEfisRange) == 0x240);
static_assert(offsetof(PanelStateSnapshot, lightSwitches[0]) == 0x248);
// Checking the last element as well as the first pins the element size and the count needed to
// reach it: 0x248 + 13 x 4 = 0x27c.
static_assert(offsetof(PanelStateSnapshot, lightSwitches[13]) == 0x27c);
static_assert(offsetof(PanelStateSnapshot, rdmiSwitches[0]) == 0x2c4);
static_assert(offsetof(PanelStateSnapshot, headingReferenceSwitch) == 0x2d4);
static_assert(offsetof(PanelStateSnapshot, execLight) == 0x2e0);
static_assert(offsetof(PanelStateSnapshot, msgLight) == 0x2e4);
static_assert(offsetof(PanelStateSnapshot, cruiseAltitudeFt) == 0x2e8);
static_assert(offsetof(PanelStateSnapshot, arrivalRunwayWord) == 0x2ec);
static_assert(offsetof(PanelStateSnapshot, topOfDescentDistanceNm) == 0x2f0);
static_assert(offsetof(PanelStateSnapshot, transitionAltitudeFt) == 0x2f4);
static_assert(offsetof(PanelStateSnapshot, flightNumber) == 0x2f8);
// The last byte of the text, the one that stays 0; the next text begins right after it at 0x302.
static_assert(offsetof(PanelStateSnapshot, flightNumber[9]) == 0x301);
static_assert(offsetof(PanelStateSnapshot, arrivalAirportIdent) == 0x302);
static_assert(offsetof(PanelStateSnapshot, departureAirportIdent) == 0x307);
static_assert(offsetof(PanelStateSnapshot, destinationEta) == 0x30c);
static_assert(offsetof(PanelStateSnapshot, thrustRating) == 0x310);
static_assert(offsetof(PanelStateSnapshot, derateSelection) == 0x314);
static_assert(offsetof(PanelStateSnapshot, n1LimitPercent) == 0x318);
static_assert(offsetof(PanelStateSnapshot, n1LimitReached) == 0x31c);
static_assert(offsetof(PanelStateSnapshot, zeroFuelWeightLb) == 0x320);
static_assert(offsetof(PanelStateSnapshot, cargoWeightLb) == 0x324);
static_assert(offsetof(PanelStateSnapshot, passengerCount) == 0x328);
static_assert(offsetof(PanelStateSnapshot, centreOfGravityPercent) == 0x32c);
static_assert(offsetof(PanelStateSnapshot, takeoffStabTrim) == 0x330);
static_assert(offsetof(PanelStateSnapshot, commandCounterA) == 0x338);
static_assert(offsetof(PanelStateSnapshot, commandCounterB) == 0x33c);
static_assert(offsetof(PanelStateSnapshot, captainChrSeconds) == 0x434);
static_assert(offsetof(PanelStateSnapshot, firstOfficerChrSeconds) == 0x438);
static_assert(offsetof(PanelStateSnapshot, captainEtSeconds) == 0x43c);
static_assert(offsetof(PanelStateSnapshot, firstOfficerEtSeconds) == 0x440);
static_assert(offsetof(PanelStateSnapshot, captainChrState) == 0x444);
static_assert(offsetof(PanelStateSnapshot, firstOfficerChrState) == 0x448);
static_assert(offsetof(PanelStateSnapshot, captainEtMode) == 0x44c);
static_assert(offsetof(PanelStateSnapshot, firstOfficerEtMode) == 0x450);

// Kept in the order of the struct, with one entry for a whole array and none for the reserved
// bytes. Nothing here checks the table against the struct, so a member left out still compiles.
inline constexpr RecordField kPanelStateSnapshotFields[] = {
    RECORD_FIELD(PanelStateSnapshot, captainMapOptionBits),
    RECORD_FIELD(PanelStateSnapshot, captainEfisMode),
    RECORD_FIELD(PanelStateSnapshot, captainEfisRange),
    RECORD_FIELD(PanelStateSnapshot, firstOfficerMapOptionBits),
    RECORD_FIELD(PanelStateSnapshot, firstOfficerEfisMode),
    RECORD_FIELD(PanelStateSnapshot, firstOfficerEfisRange),
    RECORD_FIELD(PanelStateSnapshot, lightSwitches),
    RECORD_FIELD(PanelStateSnapshot, rdmiSwitches),
    RECORD_FIELD(PanelStateSnapshot, headingReferenceSwitch),
    RECORD_FIELD(PanelStateSnapshot, execLight),
    RECORD_FIELD(PanelStateSnapshot, msgLight),
    RECORD_FIELD(PanelStateSnapshot, cruiseAltitudeFt),
    RECORD_FIELD(PanelStateSnapshot, arrivalRunwayWord),
    RECORD_FIELD(PanelStateSnapshot, topOfDescentDistanceNm),
    RECORD_FIELD(PanelStateSnapshot, transitionAltitudeFt),
    RECORD_FIELD(PanelStateSnapshot, flightNumber),
    RECORD_FIELD(PanelStateSnapshot, arrivalAirportIdent),
    RECORD_FIELD(PanelStateSnapshot, departureAirportIdent),
    RECORD_FIELD(PanelStateSnapshot, destinationEta),
    RECORD_FIELD(PanelStateSnapshot, thrustRating),
    RECORD_FIELD(PanelStateSnapshot, derateSelection),
    RECORD_FIELD(PanelStateSnapshot, n1LimitPercent),
    RECORD_FIELD(PanelStateSnapshot, n1LimitReached),
    RECORD_FIELD(PanelStateSnapshot, zeroFuelWeightLb),
    RECORD_FIELD(PanelStateSnapshot, cargoWeightLb),
    RECORD_FIELD(PanelStateSnapshot, passengerCount),
    RECORD_FIELD(PanelStateSnapshot, centreOfGravityPercent),
    RECORD_FIELD(PanelStateSnapshot, takeoffStabTrim),
    RECORD_FIELD(PanelStateSnapshot, commandCounterA),
    RECORD_FIELD(PanelStateSnapshot, commandCounterB),
    RECORD_FIELD(PanelStateSnapshot, captainChrSeconds),
    RECORD_FIELD(PanelStateSnapshot, firstOfficerChrSeconds),
    RECORD_FIELD(PanelStateSnapshot, captainEtSeconds),
    RECORD_FIELD(PanelStateSnapshot, firstOfficerEtSeconds),
    RECORD_FIELD(PanelStateSnapshot, captainChrState),
    RECORD_FIELD(PanelStateSnapshot, firstOfficerChrState),
    RECORD_FIELD(PanelStateSnapshot, captainEtMode),
    RECORD_FIELD(PanelStateSnapshot, firstOfficerEtMode),
};
