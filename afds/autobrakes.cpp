/*
 * Drives the simulator's own autobrake from the cockpit selector and works out the brake pressure
 * shown. Each run of UpdateAutobrakes judges the hydraulic and electrical sources once, hands them
 * to the routine for the selected setting and steps the simulator at most one position toward what
 * that routine wants. Automatic disarms are counted in the shared state and move the selector in
 * the next run, where RunOffOrDisarm uses the counts to pick the sound and then clears them.
 * Pedals or thrust levers during landing braking move the selector at once.
 */
#include "afds/autobrakes.h"

#include <algorithm>

#include "afds/afds_common.h"
#include "afds/module/sim_access.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/logic/delay.h"

namespace {

// Brake pedal inputs, tested in this order (unnamed assignment words).
constexpr int kBrakePedalWords[] = {191, 189, 190};
constexpr double kRtoLeverIdleBelow = 1000.0;
constexpr double kThrustLeverDisarmAbove = 5000.0;
constexpr int32_t kReserveBrakesFlagTicks = 36;
constexpr int32_t kSimulatorAutobrakeLimit = 5;
constexpr int32_t kSimulatorAutobrakeOff = 1;
constexpr int32_t kSimulatorAutobrakeRto = 0;

// The autobrake's state between frames, at its values at load.
struct AutobrakeState {
    int32_t previousSelector = kNoValue;   // the selector last seen, for its sounds
    uint8_t disarmToOffCount = 0;
    uint8_t disarmToDisarmCount = 0;
    // Set by the pedals while RTO is applying; keeps the autobrake released after they are let go,
    // until the takeoff roll state ends or the selector reaches OFF or DISARM.
    int32_t pedalOverride = 0;
    DelayOn reserveBrakesFlagHeld;          // the changed flag drops after it held this long
};
AutobrakeState autobrake = {};

struct BrakeSources {
    bool normal;
    bool alternate;
    bool reserve;
    bool fault;
    bool inertialReference;
    bool rightPressurised;
};

BrakeSources FindBrakeSources() {
    const int32_t grade = gearFlapsRecord->brakeFailure;
    const HydraulicsRecord* h = hydraulicsRecord;
    const int32_t leftIru = overheadRecord->iruState[0];
    const int32_t centerIru = overheadRecord->iruState[1];
    BrakeSources sources;
    // The failure grades are compared by rank, so the BRAKE_FAILURE_ values must keep their order.
    sources.normal = grade < BRAKE_FAILURE_PRIMARY && h->rightPressurePsi >= kHydraulicEngagePsi;
    sources.alternate = grade < BRAKE_FAILURE_COMPLETE && h->centerPressurePsi >= kHydraulicEngagePsi && h->ramAirTurbineState != RAT_SOLE_CENTER_SOURCE;
    sources.reserve = ReserveBrakesAvailable(gearFlapsRecord->reserveBrakes, grade, h->centerHydraulicFailure,
                                             LeftMainBusPowered());
    sources.fault = grade >= BRAKE_FAILURE_AUTOBRAKE || !EitherMainBusPowered();
    sources.inertialReference = leftIru == IRU_STATE_ATTITUDE || leftIru == IRU_STATE_NAV || centerIru == IRU_STATE_ATTITUDE ||
                                centerIru == IRU_STATE_NAV;
    sources.rightPressurised = h->rightPressurePsi >= kHydraulicEngagePsi;
    return sources;
}

bool BrakePedalPressed() {
    for (int word : kBrakePedalWords) {
        if (HubKeyPressed(&keyAssignmentRecord->words[word], KEY_TEST_HELD_CONTROL)) return true;
    }
    return false;
}

void TrackBrakeSourceLoss(const BrakeSources& sources) {
    const bool anySource = sources.normal || sources.alternate || sources.reserve;
    // The event toggles, so brakeSourceLost remembers the side last sent; sending on each run of a
    // loss would switch the source back and forth.
    if (!anySource && hubMainRecord->brakeSourceLost == 0) {
        SendEvent(EVENT_BRAKE_SOURCE_TOGGLE, 0);
        hubMainRecord->brakeSourceLost = 1;
    } else if (anySource && hubMainRecord->brakeSourceLost != 0) {
        SendEvent(EVENT_BRAKE_SOURCE_TOGGLE, 0);
        hubMainRecord->brakeSourceLost = 0;
    }
}

void RunRto(int32_t selector, const BrakeSources& sources) {
    const int32_t airGround = afdsRecord->airGroundState;
    if (airGround == AIR_GROUND_TAKEOFF_ROLL && SimToken(TOKEN_LEFT_THROTTLE) < kRtoLeverIdleBelow) {
        gearFlapsRecord->autobrakeApplying = 1;
    }
    if (airGround != AIR_GROUND_TAKEOFF_ROLL) autobrake.pedalOverride = 0;
    // The count takes effect in the next run: the selector goes to OFF and, since it then differs
    // from previousSelector, the trip sound plays.
    if (airGround >= AIR_GROUND_AIRBORNE && !sources.fault) ++autobrake.disarmToOffCount;
    if (selector != autobrake.previousSelector && autobrake.disarmToOffCount == 0 && !sources.fault) PlayHubSoundOnce(HUB_SOUND_AB_SEL);
    if (gearFlapsRecord->autobrakeApplying != 0 && BrakePedalPressed()) autobrake.pedalOverride = 1;
    if (!sources.fault && sources.rightPressurised && autobrake.pedalOverride == 0) StepSimulatorAutobrake(kSimulatorAutobrakeRto);
    else StepSimulatorAutobrake(kSimulatorAutobrakeOff);
}

void RunOffOrDisarm(int32_t selector) {
    // A count still set means the move was automatic and gets the trip sound; a selector turned by
    // hand arrives with a count of 0 and stays silent here.
    const uint8_t matchingCount = selector == AUTOBRAKE_OFF ? autobrake.disarmToOffCount : autobrake.disarmToDisarmCount;
    if (selector != autobrake.previousSelector && matchingCount != 0) PlayHubSoundOnce(HUB_SOUND_AB_TRIP);
    autobrake.disarmToOffCount = 0;
    autobrake.disarmToDisarmCount = 0;
    gearFlapsRecord->autobrakeApplying = 0;
    autobrake.pedalOverride = 0;
    StepSimulatorAutobrake(kSimulatorAutobrakeOff);
}

void RunLandingSetting(int32_t selector, const BrakeSources& sources) {
    // A selector value of 4 asks for simulator position 3; values of 6 and above all ask for 5.
    const int32_t position = std::min(selector - 1, kSimulatorAutobrakeLimit);
    if (SimToken(TOKEN_PARKING_BRAKE) != 0.0 || !sources.inertialReference) ++autobrake.disarmToDisarmCount;
    if (afdsRecord->airGroundState == AIR_GROUND_TOUCHDOWN) gearFlapsRecord->autobrakeApplying = 1;
    // Before touchdown a loss of right pressure only holds the simulator at off, and the setting
    // returns with the pressure; once braking has begun the same loss disarms.
    if (gearFlapsRecord->autobrakeApplying == 0) {
        StepSimulatorAutobrake(sources.rightPressurised ? position : kSimulatorAutobrakeOff);
        return;
    }
    if (sources.rightPressurised) {
        StepSimulatorAutobrake(position);
    } else {
        ++autobrake.disarmToDisarmCount;
        StepSimulatorAutobrake(kSimulatorAutobrakeOff);
    }
    if (BrakePedalPressed() || SimToken(TOKEN_LEFT_THROTTLE) > kThrustLeverDisarmAbove) {
        // Written straight to the record from which UpdateAutobrakes then fills previousSelector,
        // so the next run sees no change and adds no trip sound.
        gearFlapsRecord->autobrakeSelector = AUTOBRAKE_DISARM;
        PlayHubSoundOnce(HUB_SOUND_AB_SEL);
    }
}

void UpdateBrakePressureIndication(const BrakeSources& sources) {
    const int32_t application = static_cast<int32_t>(SimToken(TOKEN_BRAKE_APPLICATION) * 0.0001);
    const HydraulicsRecord* h = hydraulicsRecord;
    int32_t target;
    if (sources.fault) target = 30 * (h->rightPressurePsi / kHydraulicEngagePsi) - application;
    else if (sources.normal) target = 30 * (h->centerPressurePsi / kHydraulicEngagePsi) - application;
    else if (sources.alternate) target = 16 - application;
    else target = 5;
    int16_t& pressure = gearFlapsRecord->brakePressure;
    // Moves one unit a run, so from 30 down to 16 takes 14 runs. The test against 0 stops the fall
    // there when the application makes the target negative.
    if (pressure < target) ++pressure;
    else if (pressure > target && pressure > 0) --pressure;
}

void UpdateReserveBrakesFlag() {
    const bool changed = gearFlapsRecord->reserveBrakesChanged != 0;
    if (UpdateDelayOn(autobrake.reserveBrakesFlagHeld, changed, kReserveBrakesFlagTicks, CurrentTick())) {
        gearFlapsRecord->reserveBrakesChanged = 0;
    }
}

}  // namespace

void StepSimulatorAutobrake(int32_t position) {
    // Sends one event a call and none at the wanted position: from 1 to 4 takes three calls,
    // provided the token follows each event.
    const int32_t simulator = static_cast<int32_t>(SimToken(TOKEN_SIM_AUTOBRAKE));
    if (simulator > position) SendEvent(EVENT_AUTOBRAKE_DOWN, 0);
    else if (simulator < position) SendEvent(EVENT_AUTOBRAKE_UP, 0);
}

void UpdateAutobrakes() {
    const BrakeSources sources = FindBrakeSources();
    int32_t& selector = gearFlapsRecord->autobrakeSelector;
    if (autobrake.previousSelector == kNoValue) autobrake.previousSelector = selector;

    TrackBrakeSourceLoss(sources);

    // A disarm found in the previous run moves the selector now.
    if (autobrake.disarmToOffCount != 0) selector = AUTOBRAKE_OFF;
    if (autobrake.disarmToDisarmCount != 0) selector = AUTOBRAKE_DISARM;

    switch (selector) {
        case AUTOBRAKE_RTO:
            RunRto(selector, sources);
            break;
        case AUTOBRAKE_OFF:
        case AUTOBRAKE_DISARM:
            RunOffOrDisarm(selector);
            break;
        case AUTOBRAKE_1:
        case AUTOBRAKE_2:
        case AUTOBRAKE_3:
        case AUTOBRAKE_4:
        case AUTOBRAKE_MAX:
            RunLandingSetting(selector, sources);
            break;
        default:
            break;
    }

    // A fault turns RTO to OFF but a landing setting to DISARM, both in the next run; OFF stays as
    // it is.
    if (sources.fault && selector != AUTOBRAKE_DISARM) {
        if (selector == AUTOBRAKE_RTO) ++autobrake.disarmToOffCount;
        else if (selector != AUTOBRAKE_OFF) ++autobrake.disarmToDisarmCount;
    }
    autobrake.previousSelector = selector;

    UpdateReserveBrakesFlag();
    UpdateBrakePressureIndication(sources);
}

// The selector and autobrakeApplying live in gearFlapsRecord and are left alone; the next run
// takes the selector it finds as already seen.
void ResetAutobrakeState() { autobrake = {}; }
