// ThrustManagementCycle, the 200-ms timer procedure: it keeps the slew and view
// words, the airspeed trend and the lift-off tick, brings the ratings and N1
// limits up to date, and while the autothrottle is engaged moves the throttle
// levers: toward an N1 target (N1, climb, go-around), in small steps toward the
// selected speed (speed modes) or back to idle (descent, retard). The AFDS owns
// the A/T mode; this cycle writes only the autothrottle-active word, and alone
// sends the simulator's throttle event 0x100A1.
#pragma once

#include <cstdint>

#include "win32/win32.h"

inline constexpr uint32_t kThrottleEvent = 0x100A1;
inline constexpr uint32_t kGroundReverseEvent = 0x10210;
inline constexpr uint32_t kGroundSpoilerEvent = 0x10211;
// Lever words run over 16384 units of full travel; the event takes at most 16383.
inline constexpr double kLeverUnitsPerPercent = 163.84;
inline constexpr int32_t kHighestLeverCommand = 16383;
// The lookup temperature of the go-around thrust balance, which nothing in the
// system sets.
inline constexpr double kGoAroundLookupTempC = 0.0;

// What the cycle keeps from pass to pass.
struct ThrustManagementState {
    int32_t leverWord[2];        // lever positions in 1/16384 of travel
    double commandedN1[2];       // the N1 each lever gives (engine model)
    float casKt;
    float targetCasKt;
    // Airspeed trend: ten {CAS change, tick} entries, the pass count, the last CAS.
    float trendDelta[10];
    float trendTick[10];
    int32_t trendPasses;
    float previousCasKt;
    float trendKtPerSec;
    // Autothrottle memory.
    int32_t modeSeen;
    int32_t phaseRemembered;
    int32_t retardArmed;
    float lastLeverCommandPercent;
    // SendThrottleEvent's clamps, kept for the next pass's idle retard (1/16384).
    float idleLever;
    float limitLever;
    // ThrottleSpeedStep's memory.
    double previousRawLatitude;
    double previousRawLongitude;
    double lastLeverSent;
};
extern ThrustManagementState thrustState;

void CALLBACK ThrustManagementCycle(HWND window, UINT message, UINT_PTR timerId, DWORD time);

// Steps of the autothrottle, each run by the dispatch.
void ComputeN1Limit(int32_t mode);
void ThrottleSpeedStep();
void SendThrottleEvent(int32_t leverUnits);
// The N1 that holds the wanted speed in a 2000 ft/min climb (go-around); false
// when the inputs are outside the computation's guards.
bool GoAroundSpeedN1(double* n1Percent);

// Post-install: the lever words from the simulator's levers.
void SeedThrottleWords();

void ResetThrustManagement();
