// The module statics that the systems functions share, in one structure with its
// initial values (reset with `systemsState = {}`), and the module's random
// generator. Each system's own statics live in its file; what more than one
// system reads or writes lives here.
#pragma once

#include <cstdint>

#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/edge_detector.h"
#include "gaugekit/logic/pulse.h"

inline constexpr int32_t kCabinCallStations = 6;
inline constexpr int32_t kHoldFrames = 80;
// The recirculation fans' sound runs between these playback frequencies.
inline constexpr int32_t kFanStoppedFrequencyHz = 10100;
inline constexpr int32_t kFanFullFrequencyHz = 100000;
// Tank quantities before the fuel system has computed them.
inline constexpr double kTankQuantityAtLoad = 1000.0;
// A master-switch hold counted above this flips the maintenance pages.
inline constexpr int32_t kMaintenancePagesHoldCount = 30;

// The cabin call panel's stations: the message waiting at each and the tick it
// was placed, and the call number the cockpit is to hear next (0 = none).
struct CabinCallStationsState {
    int32_t message[kCabinCallStations] = {};
    int32_t callTick[kCabinCallStations] = {};
    int32_t pendingCockpitCall = 0;
};

struct SystemsState {
    // The systems update.
    int32_t holdFramesLeft = kHoldFrames;
    int32_t altitudeAlertToneSlot = 0;       // 1-based caution-tone slot, 0 = none
    Pulse autopilotEngaged;
    Pulse autothrottleActive;
    ChangeDetector seatBeltSelector;
    ChangeDetector noSmokingSelector;
    // Repeats of the master switch: the MasterSwitch gauge counts them, the
    // systems update and the command dispatcher read and clear them.
    int32_t masterSwitchHoldCount = 0;

    // Written by the electrical, air conditioning, pressurization, yaw damper
    // and fire logic; served by the audio system.
    CabinCallStationsState cabinCalls;

    // Kept by the fuel system from the simulator's tanks; the electrical system
    // (APU feed) and the cautions read them.
    double centerTankQuantity = kTankQuantityAtLoad;
    double leftMainTankQuantity = kTankQuantityAtLoad;
    double rightMainTankQuantity = kTankQuantityAtLoad;

    // The air conditioning's recirculation fan sound (its playback frequency) and
    // the APU bleed valve it last saw; the frame presets them at start-up.
    int32_t fanFrequencyHz = kFanStoppedFrequencyHz;
    int32_t previousApuBleedValve = 1;

    // The takeoff inhibits' stamp (tick), shared by the alert lists and the
    // evaluation.
    int32_t takeoffInhibitTick = kNoValue;
};

extern SystemsState systemsState;

// The module's rand(): every random draw of the systems comes from here, in the
// fixed order of the frame.
int32_t SystemsRandom();
inline constexpr double kSystemsRandomMax = 32767.0;

void ResetSystemsState();
