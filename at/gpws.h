// The ground-proximity warning system of the warning cycle: eleven modes, each
// with its envelope over the radio altitude, and the radio-altitude callouts
// from 2500 ft down to 10 ft. They only request and withdraw sounds of the aural
// table (aural_sounds.h) and set the three alert words of the CockpitStateRecord
// (+0x54 ground proximity, +0x58 glideslope, +0x5c configuration); the player at
// the end of the cycle speaks them.
//
// The modes run in the order 2, 1, 3, 4, ... 11; the message raised last in a
// cycle cancels every message below it, so the highest id wins (bank angle,
// evaluated after the glideslope, is the exception).
#pragma once

#include <cstdint>

// One cycle's readings (heights are radio altitude in ft, speeds CAS in kt,
// rates in ft/min).
struct GpwsInputs {
    double now;                   // TICK18
    float radioAltitudeFt;        // token 614 (m) / 0.3048 - 17
    float verticalSpeedFpm;       // token 65 x 0.7689
    float closureRateFpm;         // change of the radio altitude; 0 without elapsed ticks
    float casKt;                  // the 100-ms cycle's, at most 450
    float bankDeg;                // absolute
    float glideslopeDeviation;    // token 41
    float flaps;                  // token 329, 0..16383
    float gear;                   // token 333, 0..16383
    int32_t onGround;             // token 60 exactly 1.0
    int32_t positionUnchanged;    // both raw position tokens as in the previous cycle
    int32_t powered;              // the bus-power copy is 2
    int32_t slewing;
    int32_t glideslopeInhibited;
    int32_t decisionHeightFt;
    int32_t calloutsOn;           // option bit 0x40000000
    int32_t flapOverride;
    int32_t gearOverride;
};

// Kept from one cycle to the next.
struct GpwsState {
    double previousNow;
    float previousRadioAltitudeFt;
    double previousLatitudeRaw;
    double previousLongitudeRaw;
    // The bank-angle sound is spoken once passing 35, 40 and 45 degrees.
    int32_t bankLatch35;
    int32_t bankLatch40;
    int32_t bankLatch45;
    float highestRadioAltitudeFt;   // while don't sink is armed
    int32_t activeMessage;          // the message raised last in this cycle, 0 none
};

extern GpwsInputs gpwsInputs;
extern GpwsState gpwsState;

// The first cycle: the previous values are the current ones (no position change,
// so that cycle is inhibited).
void StartGpwsPreviousValues();
// The cycle's readings from the tokens and records; the current values become
// the previous ones.
void ReadGpwsInputs();
// A ground-proximity test request: "STEST" played at once, the request cleared.
void ServeGpwsTestRequest();
// Paused, unpowered, on the ground or slewing.
bool GpwsInhibited();
// The inhibit: every message, callout and TCAS voice cancelled, the alert words 0,
// the latches as they are.
void CancelGpwsSounds();
void RunGpwsModes();
void RunAltitudeCallouts();

// The glideslope mode's deviation threshold at a radio altitude.
float GlideslopeThreshold(float radioAltitudeFt);

void ResetGpws();
