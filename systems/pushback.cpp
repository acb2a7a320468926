/*
 * Takes a pushback request through three stages: the talk with the ground crew, the push, and the
 * closing phrases. UpdatePushbackSequence picks the stage on each call from the requested distance
 * and state.moving: a distance without motion runs the talk, motion runs Push, neither runs
 * AfterPush. RunNextStep sets moving once the parking brake is released, and EndPush clears both
 * values, which hands over to AfterPush. The stages share one time stamp in the hub record, so
 * taking it restarts whatever wait is counted from it.
 */
#include "systems/pushback.h"

#include <cmath>

#include "afds/module/module_values.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/pulse.h"
#include "gaugekit/units.h"
#include "systems/crew_phrases.h"
#include "systems/crew_sim_access.h"
#include "systems/ground_requests.h"
#include "systems/systems_common.h"

namespace {

// Simulator units to degrees.
constexpr double kDegreesPerLatitudeUnit = 8.998425275576774e-6;
constexpr double kDegreesPerLongitudeUnit = 1.2789769275972867e-12;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr int32_t kStraightBackPlus90 = 90;
constexpr int32_t kStraightWithinDeg = 9;     // a turn this small is a straight push
constexpr double kTurnLengthM = 20.0;         // the tug turns over the last 20 m
constexpr int32_t kPushbackNone = 3;          // the simulator's pushback states
constexpr int32_t kPushbackStraight = 0;
constexpr int32_t kPushbackTailOneSide = 1;
constexpr int32_t kPushbackTailOtherSide = 2;
constexpr int32_t kTugSpeed = 5;
constexpr uint32_t kClearToStartMs = 5000;
constexpr uint32_t kAfterPushMs = 4000;

// The ground crew's steps before the push: each waits on the previous one.
enum PushStep {
    STEP_CALL,
    STEP_ANSWER,
    STEP_REQUEST,
    STEP_READY,
    STEP_BRAKES_SET,
    STEP_TUG_CONNECTED,
    STEP_PUSHING,
    PUSH_STEPS,
};
// Indexed by the step about to run: its wait comes first, counted from the end of the step before.
// The tug, for instance, connects more than 10 s after the brakes-set step.
constexpr uint32_t kStepWaitMs[PUSH_STEPS] = {1000, 3000, 2000, 3000, 2000, 10000, 2000};

struct PushbackState {
    double startLatitudeDeg = 0.0;
    double startLongitudeDeg = 0.0;
    int32_t startHeadingDeg = 0;
    bool moving = false;
    bool turning = false;
    bool completed = false;
    bool stepDone[PUSH_STEPS] = {};
    bool clearToStartSaid = false;
    bool engineStartingSaid = false;
    bool brakesSaid = false;
    bool disconnectedSaid = false;
    Pulse enginesQuiet;   // falls as the first engine is started
};

PushbackState state;

struct PushbackInputs {
    double latitudeDeg;
    double longitudeDeg;
    double headingDeg;
    bool parkingBrake;
    bool enginesQuiet;
    bool engineStarted;   // the first update with an engine started after both were quiet
    int32_t turnDeg;
};

PushbackInputs ReadInputs() {
    PushbackInputs in = {};
    const HubMainRecord& hub = *hubMainRecord;
    // The request holds the angle shifted by 90: 90 is straight back, 60 a turn of -30 degrees.
    in.turnDeg = hub.pushbackTurnAnglePlus90 - kStraightBackPlus90;
    in.enginesQuiet = engineFuelRecord->leftFuelControlSwitch == 0 && engineFuelRecord->rightFuelControlSwitch == 0 &&
                      overheadRecord->leftStartSelector != 0 && overheadRecord->rightStartSelector != 0;
    in.latitudeDeg = SimToken(TOKEN_LATITUDE_RAW) * kDegreesPerLatitudeUnit;
    in.longitudeDeg = SimToken(TOKEN_LONGITUDE_RAW) * kDegreesPerLongitudeUnit;
    in.headingDeg = SimToken(TOKEN_MAGNETIC_HEADING);
    in.parkingBrake = SimToken(TOKEN_PARKING_BRAKE) != 0.0;
    return in;
}

// Brings an angle difference to the short way round: from heading 350 to 10 gives -340, which
// becomes 20. Whole degrees end in -179 .. 180.
double IntoHalfTurn(double degrees) {
    while (degrees > 180.0) degrees -= 360.0;
    while (degrees < -179.0) degrees += 360.0;
    return degrees;
}

double DistanceFromStartM(const PushbackInputs& in) {
    const double dLat = IntoHalfTurn(in.latitudeDeg - state.startLatitudeDeg);
    const double dLon = IntoHalfTurn(in.longitudeDeg - state.startLongitudeDeg);
    const double north = dLat * kMetresPerDegreeOfArc;
    // Meridians close up toward the poles: at 60 degrees of latitude a degree east counts half the
    // metres of a degree north.
    const double east = dLon * std::cos(in.latitudeDeg * kDegToRad) * kMetresPerDegreeOfArc;
    return std::sqrt(north * north + east * east);
}

void TakeStamp() { hubMainRecord->pushbackStepTickMs = StampNowMs(); }
uint32_t SinceStamp() { return MsSince(hubMainRecord->pushbackStepTickMs); }

void ClearSteps() {
    for (bool& done : state.stepDone) done = false;
}

// The next step of the talk before the push, when its wait has passed.
void RunNextStep(const PushbackInputs& in) {
    int32_t step = 0;
    while (step < PUSH_STEPS && state.stepDone[step]) ++step;
    if (step == PUSH_STEPS || SinceStamp() <= kStepWaitMs[step]) return;
    const HubMainRecord& hub = *hubMainRecord;
    switch (step) {
        case STEP_CALL:
            Announce(PHRASE_COCKPIT_CALLS_GROUND);
            // The clear wipes this step's own flag too; it is set again below the switch.
            ClearSteps();
            state.completed = false;
            state.clearToStartSaid = state.engineStartingSaid = false;
            state.brakesSaid = state.disconnectedSaid = false;
            break;
        case STEP_ANSWER: Announce(PHRASE_GROUND_ANSWERS); break;
        case STEP_REQUEST:
            Announce(!in.enginesQuiet || hub.pushbackWithEngineStart == 0 ? PHRASE_REQUEST_PUSHBACK
                                                                           : PHRASE_REQUEST_PUSH_AND_START);
            break;
        case STEP_READY: Announce(PHRASE_PUSHBACK_READY); break;
        case STEP_BRAKES_SET:
            // Returning here leaves the step open and the stamp untouched, so a later update tries
            // again until the brake is set. STEP_PUSHING waits for the release in the same way.
            if (!in.parkingBrake) return;
            Announce(PHRASE_BRAKES_SET);
            break;
        case STEP_TUG_CONNECTED:
            SendEvent(EVENT_TOGGLE_PUSHBACK, 1);
            SendEvent(EVENT_TOGGLE_PUSHBACK, 0);
            Announce(PHRASE_TUG_CONNECTED);
            break;
        case STEP_PUSHING:
            if (in.parkingBrake) return;
            Announce(PHRASE_BRAKES_RELEASED);
            radioAudioRecord->groundReminderDelaySelector = 0;
            state.moving = true;
            SendEvent(EVENT_TUG_SPEED, kTugSpeed);
            break;
        default: return;
    }
    state.stepDone[step] = true;
    TakeStamp();
}

// With the distance and moving both cleared, the next update goes to AfterPush; the stamp starts
// its first wait.
void EndPush() {
    hubMainRecord->pushbackDistanceM = 0;
    state.moving = false;
    SendEvent(EVENT_TOGGLE_PUSHBACK, 0);
    Announce(PHRASE_PUSH_COMPLETE);
    state.completed = true;
    ClearSteps();
    TakeStamp();
}

void Push(const PushbackInputs& in) {
    const HubMainRecord& hub = *hubMainRecord;
    const int32_t requestedM = hub.pushbackDistanceM;
    const double distanceM = DistanceFromStartM(in);
    const int32_t turnDeg = std::abs(in.turnDeg) <= kStraightWithinDeg ? 0 : in.turnDeg;
    // With 100 m requested and a 30 degree turn, the push is straight to 80 m and turns from
    // there. A request of 20 m or less leaves no straight part.
    const double straightM = turnDeg != 0 ? requestedM - kTurnLengthM : requestedM;
    const int32_t simulatorState = UpdatePushbackState();
    if (distanceM < straightM && !state.turning) {
        if (simulatorState != kPushbackStraight) SendEvent(EVENT_TOGGLE_PUSHBACK, 1);
    } else {
        if (!state.turning) {
            // Latched, so a distance that drops back under straightM cannot undo the turn. The new
            // stamp also restarts the clear-to-start wait.
            state.turning = true;
            TakeStamp();
        }
        if (turnDeg < 0 && simulatorState != kPushbackTailOtherSide) {
            SendEvent(EVENT_TOGGLE_PUSHBACK, 1);
            SendEvent(EVENT_SELECT_2, 1);
        } else if (turnDeg > 0 && simulatorState != kPushbackTailOneSide) {
            SendEvent(EVENT_TOGGLE_PUSHBACK, 1);
            SendEvent(EVENT_SELECT_1, 1);
        }
        const int32_t turnedDeg =
            static_cast<int32_t>(IntoHalfTurn(std::trunc(in.headingDeg - state.startHeadingDeg)));
        // The heading change counts in either direction. A straight push has turnDeg 0, so it ends
        // here on the update that reaches the distance; a turn that falls short ends past twice
        // the request, 200 m for 100 m.
        if (std::abs(turnedDeg) >= std::abs(turnDeg) || distanceM > 2.0 * requestedM) {
            EndPush();
            return;
        }
    }
    if (hub.pushbackWithEngineStart == 0) return;
    if (!state.clearToStartSaid && in.enginesQuiet && SinceStamp() > kClearToStartMs) {
        Announce(PHRASE_CLEAR_TO_START);
        state.clearToStartSaid = true;
    }
    if (!state.engineStartingSaid && in.engineStarted) {
        Announce(PHRASE_ENGINE_STARTING);
        state.engineStartingSaid = true;
    }
}

// Also runs before any push, when completed is still false and keeps it silent. The brakes phrase
// has to come first: its stamp starts the second wait, the one for the disconnection.
void AfterPush(const PushbackInputs& in) {
    const bool disconnect = hubMainRecord->pushbackDisconnectInterphone != 0;
    if (!state.brakesSaid) {
        if (state.completed && in.parkingBrake && SinceStamp() > kAfterPushMs) {
            Announce(disconnect ? PHRASE_BRAKES_SET_DISCONNECTING : PHRASE_BRAKES_SET);
            state.brakesSaid = true;
            TakeStamp();
        }
        return;
    }
    if (disconnect && !state.disconnectedSaid && SinceStamp() > kAfterPushMs) {
        Announce(PHRASE_INTERPHONE_DISCONNECTED);
        radioAudioRecord->groundInterphoneConnected = 0;
        state.disconnectedSaid = true;
    }
}

}  // namespace

void UpdatePushbackSequence() {
    PushbackInputs in = ReadInputs();
    // Called on every update, with or without a request, so that an engine started earlier does
    // not show up as newly started during the push.
    in.engineStarted = FallingPulse(state.enginesQuiet, in.enginesQuiet);
    HubMainRecord& hub = *hubMainRecord;
    if (hub.pushbackDistanceM != 0 && !state.moving) {
        if (CallGroundCrew() == 0) {
            // The ground call itself greeted the crew.
            ClearSteps();
            // With the call and the answer counted as done, the talk goes on at STEP_REQUEST after
            // its 2 s.
            state.stepDone[STEP_CALL] = state.stepDone[STEP_ANSWER] = true;
            state.completed = false;
            TakeStamp();
        } else {
            // Refreshed until moving is set, so distance and turn are measured from where the push
            // begins, not from where it was requested.
            state.startLatitudeDeg = in.latitudeDeg;
            state.startLongitudeDeg = in.longitudeDeg;
            state.startHeadingDeg = RoundHalfUp(in.headingDeg);
            state.turning = false;
            RunNextStep(in);
        }
    } else if (state.moving) {
        Push(in);
    } else {
        AfterPush(in);
    }
    // Checked after the stages, so a push begun on this same update is dropped as well.
    if (afdsRecord->airGroundState != AIR_GROUND_GROUND) {
        state.moving = false;
        hub.pushbackDistanceM = 0;
    }
}

void ResetPushbackState() { state = {}; }
