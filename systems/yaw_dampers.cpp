/*
 * Works out two warning lights, an automatic door opening and three delayed cabin calls on each
 * update. UpdateYawDampers takes one snapshot of the records and simulator tokens, passes it to
 * the steps in turn and writes the door record back at the end. What must last between updates
 * sits in one static state that ResetYawDamperState clears. The door opening counts updates, while
 * the calls measure ticks.
 */
#include "systems/yaw_dampers.h"

#include "afds/module/module_values.h"
#include "afds/module/sim_access.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/logic/ticks.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"

namespace {

constexpr int32_t kYawDamperPressurePsi = 2500;
constexpr double kRandMax = 32767.0;
// The cabin's reaction to movement: 5 to 10 s; to the door: 60 to 120 s.
constexpr double kShortDelayMinimumSeconds = 5.0;
constexpr double kShortDelayRangeSeconds = 5.0;
constexpr double kLongDelayMinimumSeconds = 60.0;
constexpr double kLongDelayRangeSeconds = 60.0;
// The door opens 10 to 60 frames after the aircraft has come to rest.
constexpr int32_t kDoorMinimumFrames = 10;
constexpr double kDoorRangeFrames = 50.0;
constexpr int32_t kDoorCountdownIdle = -1;
constexpr double kStoppedBelowKt = 1.0;
constexpr float kEngineRunningAbove = 5.0f;
constexpr int32_t kDoorOpenX100 = 100;
constexpr int32_t kMovingCallStation = 4;
constexpr int32_t kMovingCallMessage = 70;
constexpr int32_t kDoorOpenAnnouncement = 74;
constexpr int32_t kDoorClosedAnnouncement = 73;

struct YawDamperInputs {
    int32_t nowTick;
    bool batteryPowered;
    bool leftMainPowered;
    bool rightMainPowered;
    bool leftYawDamperOn;
    bool rightYawDamperOn;
    int32_t leftPressurePsi;
    int32_t centerPressurePsi;
    int32_t airGroundState;
    double speedKt;
    bool leftFuelControlOn;
    bool rightFuelControlOn;
    float leftEngine;
    float rightEngine;
    bool pushbackRequested;
    bool doorQuestionAsked;
    bool automaticDoor;
    bool parkingBrake;
    double doorPosition;   // 0.0 closed .. 1.0 open
    double shortDelaySeconds;   // A
    double longDelaySeconds;    // B
};

// A timed cabin event: idle, counting its delay, or done.
struct CabinEvent {
    bool counting = false;
    bool done = false;
    int32_t delaySeconds = 0;
    ConfirmationTimer delay;
};

struct YawDamperState {
    int32_t doorCountdownFrames = kDoorCountdownIdle;
    // Holds whether the aircraft was parked when last recorded, so true blocks a new countdown. It
    // starts true, which keeps an aircraft parked since the load from drawing one.
    bool doorArmed = true;
    bool flown = false;
    CabinEvent doorOpenAnnouncement;
    CabinEvent movingCall;
    CabinEvent doorClosedAnnouncement;
    // A start value other than 100 keeps the first update from taking a partly open door as one
    // just leaving the fully open position.
    int32_t previousDoorX100 = 1;
};

YawDamperState state;

YawDamperInputs ReadInputs() {
    YawDamperInputs in = {};
    // The order of these two draws decides which value each delay gets; the door countdown's draw
    // comes after both.
    in.shortDelaySeconds = kShortDelayMinimumSeconds + SystemsRandom() * kShortDelayRangeSeconds / kRandMax;
    in.longDelaySeconds = kLongDelayMinimumSeconds + SystemsRandom() * kLongDelayRangeSeconds / kRandMax;
    in.nowTick = CurrentTick();
    in.batteryPowered = BusPowered(electricalRecord->batteryBus);
    in.leftMainPowered = BusPowered(electricalRecord->leftMainAcBus);
    in.rightMainPowered = BusPowered(electricalRecord->rightMainAcBus);
    in.leftYawDamperOn = doorsGroundRecord->leftYawDamperSwitch != 0;
    in.rightYawDamperOn = doorsGroundRecord->rightYawDamperSwitch != 0;
    in.leftPressurePsi = hydraulicsRecord->leftPressurePsi;
    in.centerPressurePsi = hydraulicsRecord->centerPressurePsi;
    in.airGroundState = afdsRecord->airGroundState;
    in.speedKt = afdsRecord->speedKt;
    in.leftFuelControlOn = engineFuelRecord->leftFuelControlSwitch != 0;
    in.rightFuelControlOn = engineFuelRecord->rightFuelControlSwitch != 0;
    in.leftEngine = cockpitStateRecord->leftN1Percent;
    in.rightEngine = cockpitStateRecord->rightN1Percent;
    in.pushbackRequested = hubMainRecord->pushbackDistanceM != 0;
    in.doorQuestionAsked = radioAudioRecord->cabinDoorQuestionAsked != 0;
    in.automaticDoor = systemsDataRecord->automaticDoorsOption != 0;
    in.parkingBrake = SimToken(TOKEN_PARKING_BRAKE) != 0.0;
    in.doorPosition = SimToken(TOKEN_MAIN_DOOR_POSITION);
    return in;
}

// The delay is cut to whole seconds: a draw of 18467 gives 60 + 33.8 = 93.8, kept as 93.
void StartEvent(CabinEvent& event, double delaySeconds, int32_t nowTick) {
    event.counting = true;
    event.delaySeconds = static_cast<int32_t>(delaySeconds);
    StartConfirmation(event.delay, nowTick);
}

bool EventDue(const CabinEvent& event, int32_t nowTick) {
    return event.counting && ConfirmationElapsed(event.delay, event.delaySeconds * kTicksPerSecond, nowTick);
}

// Each light needs its own bus and is out without it. A switch that is off lights its lamp at any
// pressure, while low pressure counts only in the air: 2499 with the switch on lights it there but
// not on the ground.
void UpdateInopLights(const YawDamperInputs& in, DoorsGroundRecord& doors) {
    const bool airborne = in.airGroundState == AIR_GROUND_AIRBORNE;
    doors.leftYawDamperInopLight =
        in.batteryPowered && (!in.leftYawDamperOn || (in.leftPressurePsi < kYawDamperPressurePsi && airborne)) ? 1 : 0;
    doors.rightYawDamperInopLight =
        in.rightMainPowered && (!in.rightYawDamperOn || (in.centerPressurePsi < kYawDamperPressurePsi && airborne))
            ? 1
            : 0;
}

// Once per flight: never before the aircraft has been airborne since the load.
void UpdateAutomaticDoor(const YawDamperInputs& in) {
    if (!in.automaticDoor) return;
    const bool parked = !in.pushbackRequested && in.parkingBrake && in.speedKt < kStoppedBelowKt &&
                        !in.leftFuelControlOn && !in.rightFuelControlOn;
    if (parked && in.doorPosition == 0.0) {
        // The first parked update after a flight draws the countdown, and so does parking again
        // after moving off before the door has opened.
        if (!state.doorArmed) {
            state.doorCountdownFrames = kDoorMinimumFrames + static_cast<int32_t>(SystemsRandom() * kDoorRangeFrames / kRandMax);
        }
        // Tested before the decrement, so a draw of 19 opens the door on the 20th update, counting
        // the one that drew it. The decrement then leaves the countdown idle at -1.
        if (state.doorCountdownFrames == 0) {
            SendEvent(EVENT_TOGGLE_AIRCRAFT_EXIT, 0);
            SendEvent(EVENT_SELECT_1, 0);
            state.flown = false;
        }
        if (state.doorCountdownFrames > kDoorCountdownIdle) --state.doorCountdownFrames;
    }
    if (in.airGroundState != AIR_GROUND_GROUND) state.flown = true;
    // Once the door has opened, the parked flag stays true until the next flight, so taxiing and
    // parking again starts no second countdown.
    if (in.airGroundState == AIR_GROUND_GROUND && !state.flown) return;
    state.doorArmed = parked;
}

void UpdateDoorOpenAnnouncement(const YawDamperInputs& in) {
    CabinEvent& event = state.doorOpenAnnouncement;
    const bool atGate = in.doorPosition != 0.0 && !in.doorQuestionAsked && in.speedKt < kStoppedBelowKt &&
                        in.leftMainPowered && in.rightMainPowered && !in.leftFuelControlOn && !in.rightFuelControlOn;
    // Losing one condition drops both the delay and the done mark, so the announcement can come
    // again after a full new delay.
    if (!atGate) {
        event = {};
        return;
    }
    if (!event.counting && !event.done) StartEvent(event, in.longDelaySeconds, in.nowTick);
    if (event.done || !EventDue(event, in.nowTick)) return;
    systemsState.cabinCalls.pendingCockpitCall = kDoorOpenAnnouncement;
    event.counting = false;
    event.done = true;
}

void UpdateMovingCall(const YawDamperInputs& in) {
    CabinEvent& event = state.movingCall;
    const bool engineRunning = (in.leftEngine > kEngineRunningAbove && in.leftFuelControlOn) ||
                               (in.rightEngine > kEngineRunningAbove && in.rightFuelControlOn);
    const bool moving = in.doorPosition != 0.0 && !in.doorQuestionAsked && in.airGroundState < AIR_GROUND_AIRBORNE &&
                        (in.speedKt != 0.0 || engineRunning);
    if (!moving) {
        // At 1 kt or more the event keeps its delay or done mark, so a brief lapse of the
        // conditions while rolling brings no second call.
        if (in.speedKt < kStoppedBelowKt) event = {};
        return;
    }
    if (!event.counting && !event.done) StartEvent(event, in.shortDelaySeconds, in.nowTick);
    if (event.done || !EventDue(event, in.nowTick)) return;
    systemsState.cabinCalls.message[kMovingCallStation] = kMovingCallMessage;
    systemsState.cabinCalls.callTick[kMovingCallStation] = in.nowTick;
    radioAudioRecord->cabinCallLightStation4 = 1;
    PlaySystemsSound(SOUND_CHIME_HI);
    event.counting = false;
    event.done = true;
}

void UpdateDoorClosedAnnouncement(const YawDamperInputs& in) {
    CabinEvent& event = state.doorClosedAnnouncement;
    const bool onGround = in.airGroundState == AIR_GROUND_GROUND;
    // Needs the door fully open on the previous update, so the delay starts once, as the door
    // leaves that position, and runs on while it moves or stays closed. Fully opening it or
    // leaving the ground cancels the event.
    if (in.doorPosition < 1.0 && state.previousDoorX100 == kDoorOpenX100 && onGround) {
        StartEvent(event, in.longDelaySeconds, in.nowTick);
    } else if (in.doorPosition == 1.0 || !onGround) {
        event = {};
    }
    if (!EventDue(event, in.nowTick)) return;
    systemsState.cabinCalls.pendingCockpitCall = kDoorClosedAnnouncement;
    event = {};
}

}  // namespace

void UpdateYawDampers() {
    const YawDamperInputs in = ReadInputs();
    // The steps work on this copy, and writing it back replaces the whole record, so a step that
    // wrote to doorsGroundRecord directly would lose its change.
    DoorsGroundRecord doors = *doorsGroundRecord;
    UpdateInopLights(in, doors);
    UpdateAutomaticDoor(in);
    if (in.batteryPowered) {
        UpdateDoorOpenAnnouncement(in);
        UpdateMovingCall(in);
        UpdateDoorClosedAnnouncement(in);
    }
    const int32_t doorX100 = static_cast<int32_t>(in.doorPosition) * kDoorOpenX100;
    doors.doorPositionX100 = doorX100;
    // Stored after the door-closed step, which needs the previous update's value. It is stored
    // without battery power too, so a door that moved meanwhile is not taken for a fresh closing
    // later.
    state.previousDoorX100 = doorX100;
    *doorsGroundRecord = doors;
}

void ResetYawDamperState() { state = {}; }
