/*
 * Runs one frame of the autopilot and the cockpit logic around it. AfdsUpdate takes simulator
 * tokens into the shared records, derives the air/ground state and engage conditions, runs the
 * pitch, roll and thrust logic, and then handles assigned keys, sounds and timers. The steps
 * communicate through the records, so their order decides whether a step sees this frame's value
 * or the last one's. What must survive between frames sits in one state object, which
 * ResetAfdsUpdateState returns to its load values. The records have to be bound before the first
 * call, since most are used without a null test.
 */
#include "afds/afds_update.h"

#include <cmath>
#include <cstdlib>

#include "afds/afds_common.h"
#include "afds/module/afds_services.h"
#include "afds/autobrakes.h"
#include "afds/autoland_fd.h"
#include "afds/autothrottle_modes.h"
#include "afds/module/fmc_peer_fields.h"
#include "afds/mcp.h"
#include "afds/nav_radio_tuning.h"
#include "afds/pitch_modes.h"
#include "afds/roll_modes.h"
#include "afds/module/sim_access.h"
#include "afds/module/sound_player.h"
#include "afds/stab_trim.h"
#include "afds/takeoff_speeds.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/logic/latch.h"
#include "gaugekit/units.h"
#include "systems/alert_tones.h"

namespace {

constexpr double kKnotsPerFootPerSecond = 0.5925;
// Taken off the radio height while the extension flag is set: 16 ft becomes 4, which is below the
// 5 ft that count as airborne. The result can be negative.
constexpr double kGroundRadioCorrectionFt = 12.0;
// The simulation rate above which the autopilot lets go (8x), as its x100 form.
constexpr int32_t kRateLimitX100 = 801;
// Caps the rate before it is cast to an integer, so a huge token value cannot overflow the
// conversion.
constexpr int32_t kMaxSimRateX100 = 100000;
constexpr double kDefaultGrossWeightLb = 396400.0;
constexpr double kMaxGrossWeightLb = 2000000.0;
constexpr int32_t kDefaultTakeoffFlaps = 5;
constexpr double kChannelsNeedHeightFt = 50.0;
// At 18 ticks a second this is longer than one step of the clock's seconds. An aircraft standing
// still with the clock running at normal rate is therefore not taken for paused.
constexpr int32_t kPausedAfterTicks = 25;
constexpr int32_t kPauseKeyHoldTicks = 25;
constexpr int32_t kRudderTrimStep = 55;
constexpr int32_t kRudderTrimLimit = 5483;
constexpr int32_t kRudderTrimKeyAge = 25;
constexpr double kSpoilerLeverBelow = -30.0;
constexpr double kSpoilerHandleFull = 16383.0;

// Air/ground logic.
constexpr double kAirborneRadioHeightFt = 5.0;
constexpr double kTakeoffRollFromKt = 81.0;
// The gap up to kTakeoffRollFromKt keeps the state from flickering: 81 knots starts the takeoff
// roll, and only 79 or less ends it. At 80 the state stays as it is.
constexpr double kStoppedAtKt = 79.0;
constexpr double kTakeoffThrottleAbove = 10000.0;
constexpr double kLevelBelowRaw = 250.0;
constexpr int32_t kCruiseAfterTicks = 1080;   // one minute at 18 Hz
constexpr double kClimbAboveFt = 500.0;
constexpr double kDescentBelowFt = -1000.0;

// Assignment words (KeyAssignmentRecord) polled here.
enum AssignmentWord : int {
    // The values are indices into keyAssignmentRecord->words, so they follow the layout of that
    // array and must not be renumbered. The gaps, such as 4 and 5, are words that this code does
    // not poll.
    WORD_DISCONNECT_BAR = 0,
    WORD_CMD_LEFT = 1,
    WORD_CMD_CENTER = 2,
    WORD_CMD_RIGHT = 3,
    WORD_NAV1_TUNING = 6,
    WORD_FLIGHT_DIRECTOR = 7,
    WORD_AUTOTHROTTLE = 8,
    WORD_ALT_HOLD = 9,
    WORD_SPEED_INTERVENTION = 10,
    WORD_VS = 11,
    WORD_FLCH = 12,
    WORD_VNAV = 13,
    WORD_HDG_HOLD = 14,
    WORD_HDG_SEL = 15,
    WORD_LNAV = 16,
    WORD_LOC = 17,
    WORD_BCRS = 18,
    WORD_APP = 19,
    WORD_SPD = 20,
    WORD_N1 = 21,
    WORD_GO_AROUND = 22,
    WORD_ALT_UP = 23,
    WORD_ALT_DOWN = 24,
    WORD_HDG_UP = 25,
    WORD_HDG_DOWN = 26,
    WORD_SPEED_UP = 27,
    WORD_SPEED_DOWN = 28,
    WORD_VS_UP = 29,
    WORD_VS_DOWN = 30,
    WORD_IAS_MACH = 31,
    WORD_RESERVE_BRAKES = 38,
    WORD_SOFT_AP_DISENGAGE = 166,
    WORD_SOFT_AT_DISENGAGE = 167,
    WORD_RUDDER_TRIM_LEFT = 169,
    WORD_RUDDER_TRIM_RIGHT = 170,
    WORD_PAUSE = 192,
};

// The update's state between frames, at its values at load.
struct AfdsUpdateState {
    int32_t previousAutopilotStatus = AP_BAR_DOWN;
    ConfirmationTimer pauseKeyHeld;     // since the pause key last toggled the pause
    ConfirmationTimer stillSince;       // position and clock unchanged since
    // Starts at a marker value, so the first real sum differs from it and counts as movement.
    double previousSum = kNoValueDouble;
    Latch powerLost;                    // the mode reset waits for the power's return
    Latch rudderTrimKeyUsed;            // the key counter ages once a key was pressed
    int32_t wiperDirection = 1;
    // Counts from 1; 0 means that no slot is held.
    int32_t warningToneSlot = 0;
    int32_t elapsedReference = 0;
    double referenceAltitudeA = kNoValueDouble;
    double referenceAltitudeB = kNoValueDouble;
    ConfirmationTimer steadyA;          // level since, for phase A's cruise
    ConfirmationTimer steadyB;
};
AfdsUpdateState update = {};

bool KeyPressed(int word, int32_t mode) { return HubKeyPressed(&keyAssignmentRecord->words[word], mode) != 0; }

void PlayDisconnectOnce() { PlayCockpitSoundOnce(SOUND_AP_DISCO); }
void* DisconnectSoundHandle() { return soundBuffers[SOUND_AP_DISCO]; }

void UpdateTakeoffSpeeds() {
    const PerformanceRecord* performance = fmc_peer::Performance();
    // Without performance data the speeds already in the record stay as they are.
    if (performance == nullptr) return;
    const double grossWeightKlb = fmc_peer::GrossWeightKlb(performance);
    // A peer value beyond any aircraft weight is taken as the heaviest row; one
    // that is no number, as no weight entered.
    const double weightLb = grossWeightKlb == 0.0 || std::isnan(grossWeightKlb)
                                ? kDefaultGrossWeightLb
                                : Clamp(std::trunc(grossWeightKlb) * 1000.0, 0.0, kMaxGrossWeightLb);
    // A zero means nothing was entered, so flaps 5 is used. The weight above is cut to whole
    // thousands first: 351.7 is looked up as 351000 lb.
    const int32_t enteredFlaps = fmc_peer::TakeoffFlaps(performance);
    int32_t speeds[6];
    TakeoffSpeedTable(speeds, enteredFlaps == 0 ? kDefaultTakeoffFlaps : enteredFlaps, static_cast<int32_t>(weightLb));
    afdsRecord->speedV1 = speeds[0];
    afdsRecord->speedVr = speeds[1];
    afdsRecord->speedV2 = speeds[2];
    afdsRecord->referenceSpeed = speeds[5];
    // The table's speeds are stored first and an entered speed then replaces its own one. A zero
    // entry is no entry and leaves the table's value in place.
    if (const int32_t v1 = fmc_peer::EnteredV1(performance)) afdsRecord->speedV1 = v1;
    if (const int32_t vr = fmc_peer::EnteredVr(performance)) afdsRecord->speedVr = vr;
    if (const int32_t v2 = fmc_peer::EnteredV2(performance)) afdsRecord->speedV2 = v2;
}

// The rate is recomputed every frame, so a short spell above 8x does not leave
// the laws on the wrong gains afterwards.
void UpdateSimulationRate() {
    const double rate = std::trunc(SimToken(TOKEN_SIM_RATE) * 100.0);
    // A rate of zero, a negative one or one that is no number fails the comparison and becomes
    // 100, so nothing that divides by the stored rate meets a zero.
    afdsRecord->simRateX100 = rate > 0.0 ? static_cast<int32_t>(std::fmin(rate, kMaxSimRateX100)) : 100;
    // At 16x the rate is 1600: the stored value is cut to 801 for this frame and the autopilot
    // disconnects. 8x gives 800 and passes. The status is written after the bar is operated, so it
    // ends as AP_NOT_ENGAGED whatever the bar handler left.
    if (afdsRecord->simRateX100 > kRateLimitX100 && afdsRecord->autopilotStatus == AP_ENGAGED) {
        afdsRecord->simRateX100 = kRateLimitX100;
        OperateDisconnectBar(nullptr, 0);
        afdsRecord->autopilotStatus = AP_NOT_ENGAGED;
    }
}

void SendSimulatorStateEvents() {
    if (SimToken(TOKEN_SIM_STATE_TRIGGER_A) != 0.0) SendEvent(EVENT_SIM_STATE_A, 0);
    if (SimToken(TOKEN_SIM_STATE_TRIGGER_B) == 0.0) SendEvent(EVENT_SIM_STATE_B, 1);
    // Compares the simulator's own flag with airGroundState and sends a pair of events in every
    // frame in which they disagree. AfdsUpdate calls this before UpdateAirGroundLogic, so the
    // state used here is the one stored earlier.
    const bool simulatorAirborne = SimToken(TOKEN_AIRBORNE_STATE) != 0.0;
    if (!simulatorAirborne && afdsRecord->airGroundState == AIR_GROUND_AIRBORNE) {
        SendEvent(EVENT_ENGINE_STATE_AIR_1, 0);
        SendEvent(EVENT_ENGINE_STATE_AIR_2, 0);
    }
    if (simulatorAirborne && afdsRecord->airGroundState != AIR_GROUND_AIRBORNE) {
        SendEvent(EVENT_ENGINE_STATE_GROUND_1, 0);
        SendEvent(EVENT_ENGINE_STATE_GROUND_2, 0);
    }
    if (SimToken(TOKEN_SIM_STATE_TRIGGER_C) != 0.0) SendEvent(EVENT_SIM_STATE_C, 0);
    if (SimToken(TOKEN_SIM_STATE_TRIGGER_D) != 0.0) SendEvent(EVENT_SIM_STATE_D, 0);
}

// Works in two stages. While both main buses are dead it clears the autoland status and sets the
// latch; the modes and windows are reset in the first frame with power again. The latch is then
// cleared, so values selected afterwards are not overwritten.
void ApplyPowerLossReset() {
    if (!EitherMainBusPowered()) {
        afdsRecord->autolandStatus = AUTOLAND_NONE;
        UpdateLatch(update.powerLost, true, false);
        return;
    }
    if (!update.powerLost.output) return;
    afdsRecord->pitchModeArmed = afdsRecord->pitchModeActive = PITCH_NONE;
    afdsRecord->rollModeArmed = afdsRecord->rollModeActive = ROLL_NONE;
    afdsRecord->targetAltitude = 10000.0;
    afdsRecord->altitudeWindow = 10000.0;
    afdsRecord->verticalSpeedWindow = 0;
    afdsRecord->headingWindow = 0.0;
    afdsRecord->speedWindow = 200;
    afdsRecord->speedWindowMach = SPEED_WINDOW_KNOTS;
    UpdateLatch(update.powerLost, false, true);
}

void DropChannels() {
    const HydraulicsRecord* h = hydraulicsRecord;
    const int32_t* iru = overheadRecord->iruState;
    AfdsRecord* a = afdsRecord;
    // Each channel depends on its own hydraulic system, with at least 2500 psi, and on its own IRU
    // in the NAV state. Losing one of them drops that channel alone.
    if (h->leftPressurePsi < kHydraulicEngagePsi || iru[0] != IRU_STATE_NAV) a->cmdLeft = 0;
    if (h->centerPressurePsi < kHydraulicEngagePsi || iru[1] != IRU_STATE_NAV) a->cmdCenter = 0;
    if (h->rightPressurePsi < kHydraulicEngagePsi || iru[2] != IRU_STATE_NAV) a->cmdRight = 0;
    // The buses do not act alike: losing the left one drops all three channels, losing the right
    // one only the right channel.
    if (!LeftMainBusPowered()) a->cmdLeft = a->cmdCenter = a->cmdRight = 0;
    if (!RightMainBusPowered()) a->cmdRight = 0;
    const int32_t roll = a->rollModeActive;
    const bool approachRoll = roll == ROLL_TOGA || roll == ROLL_LOC || roll == ROLL_BCRS || roll == ROLL_ROLLOUT;
    // Below 50 ft the channels stay only in the go-around, localizer, back course and rollout roll
    // modes. In heading select, for example, all three drop at 49 ft.
    if (!approachRoll && a->radioHeight < kChannelsNeedHeightFt) a->cmdLeft = a->cmdCenter = a->cmdRight = 0;
    // The tests rely on the failure values rising with the number of failed autopilots, so a
    // failure of two also drops the left channel.
    if (a->autopilotFailure >= AUTOPILOT_FAILURE_ONE_AUTOPILOT) a->cmdLeft = 0;
    if (a->autopilotFailure >= AUTOPILOT_FAILURE_TWO_AUTOPILOTS) a->cmdCenter = 0;
    if (a->autopilotFailure == AUTOPILOT_FAILURE_THREE_AUTOPILOTS) a->cmdRight = 0;
    // During a multi-channel approach the request is neither obeyed nor cleared. It stays pending
    // and takes effect once the autoland status falls below that level.
    if (a->cmdDropRequest != 0 && a->autolandStatus < AUTOLAND_MULTI_CHANNEL_1) {
        a->cmdLeft = a->cmdCenter = a->cmdRight = 0;
        a->cmdDropRequest = 0;
    }
    // Runs last because any of the conditions above may have taken away the final channel. The
    // status test keeps the disconnect sound to the moment of the loss.
    if (a->cmdLeft == 0 && a->cmdCenter == 0 && a->cmdRight == 0 && a->autopilotStatus > AP_BAR_DOWN) {
        a->autopilotStatus = AP_NOT_ENGAGED;
        a->firstCommandChannel = AP_CHANNEL_NONE;
        PlayDisconnectOnce();
    }
}

void CheckEngageConditions() {
    if (hubMainRecord->holdFlag != 0) return;
    AfdsRecord* a = afdsRecord;
    ApplyPowerLossReset();
    const int32_t fdFailure = a->flightDirectorFailure;
    if (FlightDirectorPitchFailed(fdFailure) && a->pitchModeActive == PITCH_FD_TAKEOFF) {
        a->pitchModeActive = PITCH_NONE;
        if (a->pitchModeArmed == PITCH_FD_TAKEOFF) a->pitchModeArmed = PITCH_NONE;
    }
    if (a->flightDirectorOn == 0 && a->autopilotStatus < AP_ENGAGED) a->pitchModeArmed = a->pitchModeActive = PITCH_NONE;
    const bool multiChannel = a->autolandStatus == AUTOLAND_MULTI_CHANNEL_1 || a->autolandStatus == AUTOLAND_MULTI_CHANNEL_2;
    // Has to come before the flare and rollout checks: once the status is cleared here, those
    // modes are cancelled in the same frame.
    if (a->autopilotStatus < AP_ENGAGED && multiChannel) a->autolandStatus = AUTOLAND_NONE;
    if (a->autolandStatus < AUTOLAND_MULTI_CHANNEL_1) CancelPitchMode(PITCH_FLARE);
    if (FlightDirectorRollFailed(fdFailure) && a->rollModeActive == ROLL_FD_TAKEOFF) {
        a->rollModeActive = ROLL_NONE;
        if (a->rollModeArmed == ROLL_FD_TAKEOFF) a->rollModeArmed = ROLL_NONE;
    }
    if (a->flightDirectorOn == 0 && a->autopilotStatus < AP_ENGAGED) a->rollModeArmed = a->rollModeActive = ROLL_NONE;
    if (a->autolandStatus < AUTOLAND_MULTI_CHANNEL_1) CancelRollMode(ROLL_ROLLOUT);
    const bool engaged = a->autopilotStatus == AP_ENGAGED;
    const int32_t roll = a->rollModeActive;
    // Both flags are worked out from the status before DropChannels runs. A disconnect made there
    // reaches them at the next pass.
    a->rollCommandActive = engaged && roll != ROLL_NONE && roll != ROLL_FD_TAKEOFF && roll != ROLL_ROLLOUT ? 1 : 0;
    a->rolloutFlareActive = engaged && (roll == ROLL_ROLLOUT || a->pitchModeActive == PITCH_FLARE) ? 1 : 0;
    DropChannels();
}

// Folds height, clock and position into one number, so that one comparison tells whether anything
// moved since the last frame. The result is only compared for equality and has no unit.
double PositionClockSum() {
    return SimToken(TOKEN_RADIO_HEIGHT_M) * 1000000.0 + SimToken(TOKEN_CLOCK_MINUTE) * 60.0 +
           SimToken(TOKEN_CLOCK_HOUR) * 3600.0 + SimToken(TOKEN_CLOCK_SECOND) + SimToken(TOKEN_LONGITUDE_RAW) +
           SimToken(TOKEN_LATITUDE_RAW);
}

void RunGatedLogic(double sum) {
    hubMainRecord->slewing = ExecuteCalculatorValue("(A:IS SLEW ACTIVE, number)") != 0 ? 1 : 0;
    // An unchanged sum means the simulation stood still, and the laws must not go on integrating
    // or timing then. Slewing and the logic hold stop them as well.
    if (hubMainRecord->slewing != 0 || sum == update.previousSum || alertRecord->logicHold != 0) return;
    AfdsPitchModeLogic();
    AfdsRollModeLogic();
    // The pitch and roll logic has already run at this point. The hold flag stops only the
    // autothrottle, the radio tuning and the autobrakes.
    if (hubMainRecord->holdFlag != 0) return;
    UpdateAutothrottleMode();
    UpdateNavRadioTuning();
    UpdateAutobrakes();
}

// The simulation counts as paused once position and clock stood still for more
// than 25 ticks; the pause key toggles it as well.
void DetectPause(double sum) {
    const int32_t now = CurrentTick();
    int32_t& paused = hubMainRecord->paused;
    if (KeyPressed(WORD_PAUSE, KEY_TEST_HELD)) {
        paused = paused != 0 ? 0 : 1;
        // For the next 25 ticks this timer keeps the movement branch below from clearing the
        // pause, so a pause set by the key is not undone at once by a position that still changes.
        StartConfirmation(update.pauseKeyHeld, now);
    } else if (ConfirmationElapsed(update.pauseKeyHeld, kPauseKeyHoldTicks, now)) {
        CancelConfirmation(update.pauseKeyHeld);
    }
    if (sum == update.previousSum && update.stillSince.running) {
        if (ConfirmationElapsed(update.stillSince, kPausedAfterTicks, now)) paused = 1;
    } else {
        if (!update.pauseKeyHeld.running) paused = 0;
        StartConfirmation(update.stillSince, now);
        update.previousSum = sum;
    }
    // Restarts the standstill count in each paused frame. When the key ends the pause, a full
    // count has to pass before a standstill can set it again.
    if (paused != 0) StartConfirmation(update.stillSince, now);
}

// A first press only gives the counter its sign; the trim moves by 55 when the same key comes
// again before the counter has aged to zero, 25 calls later. Pressing the other key changes the
// sign, so its first press does not trim either. The setting stops at 5483 on both sides.
void RunRudderTrimKeys() {
    const bool busPowered = BusPowered(electricalRecord->standbyDcBus);
    int32_t& counter = afdsRecord->rudderTrimKeyCounter;
    int32_t& setting = hydraulicsRecord->rudderTrimSetting;
    if (KeyPressed(WORD_RUDDER_TRIM_LEFT, KEY_TEST_HELD_CONTROL)) {
        if (busPowered && counter < 0) setting = std::max(setting - kRudderTrimStep, -kRudderTrimLimit);
        counter = -kRudderTrimKeyAge;
        UpdateLatch(update.rudderTrimKeyUsed, true, false);
    }
    if (KeyPressed(WORD_RUDDER_TRIM_RIGHT, KEY_TEST_HELD_CONTROL)) {
        if (busPowered && counter > 0) setting = std::min(setting + kRudderTrimStep, kRudderTrimLimit);
        counter = kRudderTrimKeyAge;
        UpdateLatch(update.rudderTrimKeyUsed, true, false);
    }
    if (update.rudderTrimKeyUsed.output) {
        if (counter > 0) --counter;
        else if (counter < 0) ++counter;
    }
}

void RunSoftAutopilotDisengage() {
    AfdsRecord* a = afdsRecord;
    const int32_t viewMode = cockpitStateRecord->viewMode;
    // With nothing engaged the key only clears the alert and silences the sound. Otherwise it
    // drops the channels and starts the sound, so a second press can serve to cancel the warning.
    if (a->autopilotStatus <= AP_BAR_DOWN) {
        alertRecord->autopilotDisconnectAlert = 0;
        ControlHubSound(DisconnectSoundHandle(), 0, SOUND_CONTROL_STOP, SOUND_MODE_COCKPIT_ONLY);
        StartSound(soundBuffers[SOUND_AP_DISCO], 0, viewMode, SOUND_MODE_COCKPIT_ONLY);
        return;
    }
    a->autopilotStatus = AP_NOT_ENGAGED;
    a->firstCommandChannel = AP_CHANNEL_NONE;
    a->cmdLeft = a->cmdCenter = a->cmdRight = 0;
    a->rollModeChanged = 0;
    a->pitchModeChanged = 0;
    ControlHubSound(DisconnectSoundHandle(), 100, SOUND_CONTROL_START, SOUND_MODE_COCKPIT_ONLY);
    StartSound(soundBuffers[SOUND_AP_DISCO], alertRecord->masterVolume, viewMode, SOUND_MODE_COCKPIT_ONLY);
}

void PollAssignments() {
    AfdsRecord* a = afdsRecord;
    if (KeyPressed(WORD_DISCONNECT_BAR, KEY_TEST_KEY_DOWN)) {
        // One key works both ways: from the not engaged status it engages the center channel, and
        // from any other status it operates the bar.
        if (a->autopilotStatus == AP_NOT_ENGAGED) EngageAutopilotCenter(nullptr, 0);
        else OperateDisconnectBar(nullptr, 0);
    }
    if (KeyPressed(WORD_AUTOTHROTTLE, KEY_TEST_HELD)) SetAutothrottleArm(nullptr, 0);
    if (KeyPressed(WORD_FLIGHT_DIRECTOR, KEY_TEST_KEY_DOWN)) SetCaptainFlightDirector(nullptr, 0);
    if (KeyPressed(WORD_GO_AROUND, KEY_TEST_KEY_DOWN)) PressGoAround(nullptr, 0);
    if (KeyPressed(WORD_CMD_LEFT, KEY_TEST_KEY_DOWN)) EngageAutopilotLeft(nullptr, 0);
    if (KeyPressed(WORD_CMD_CENTER, KEY_TEST_KEY_DOWN)) EngageAutopilotCenter(nullptr, 0);
    if (KeyPressed(WORD_CMD_RIGHT, KEY_TEST_KEY_DOWN)) EngageAutopilotRight(nullptr, 0);
    if (KeyPressed(WORD_SPD, KEY_TEST_KEY_DOWN)) PressSpeedMode(nullptr, 0);
    if (KeyPressed(WORD_N1, KEY_TEST_KEY_DOWN)) PressN1Mode(nullptr, 0);
    if (KeyPressed(WORD_IAS_MACH, KEY_TEST_KEY_DOWN)) ToggleIasMach(nullptr, 0);
    if (KeyPressed(WORD_SPEED_INTERVENTION, KEY_TEST_KEY_DOWN)) ToggleSpeedIntervention(nullptr, 0);
    if (KeyPressed(WORD_FLCH, KEY_TEST_KEY_DOWN)) PressFlightLevelChange(nullptr, 0);
    if (KeyPressed(WORD_VNAV, KEY_TEST_KEY_DOWN)) PressVnav(nullptr, 0);
    if (KeyPressed(WORD_SPEED_UP, KEY_TEST_HELD_CONTROL)) IncreaseSelectedSpeed(nullptr, 0);
    if (KeyPressed(WORD_SPEED_DOWN, KEY_TEST_HELD_CONTROL)) DecreaseSelectedSpeed(nullptr, 0);
    if (KeyPressed(WORD_ALT_HOLD, KEY_TEST_KEY_DOWN)) PressAltitudeHold(nullptr, 0);
    if (KeyPressed(WORD_ALT_UP, KEY_TEST_HELD_CONTROL)) IncreaseSelectedAltitude(nullptr, 0);
    if (KeyPressed(WORD_ALT_DOWN, KEY_TEST_HELD_CONTROL)) DecreaseSelectedAltitude(nullptr, 0);
    if (KeyPressed(WORD_VS, KEY_TEST_KEY_DOWN)) PressVerticalSpeed(nullptr, 0);
    const bool vsWindowLive = EitherMainBusPowered() && a->pitchModeActive == PITCH_VS;
    // The limit is tested before the step, so 5900 still goes to 6000 and 6000 stays. Downwards,
    // -7900 goes to -8000. The keys act only in the V/S mode with a main bus powered.
    if (KeyPressed(WORD_VS_UP, KEY_TEST_HELD_CONTROL) && vsWindowLive && a->verticalSpeedWindow <= 5900) a->verticalSpeedWindow += 100;
    if (KeyPressed(WORD_VS_DOWN, KEY_TEST_HELD_CONTROL) && vsWindowLive && a->verticalSpeedWindow >= -7900) a->verticalSpeedWindow -= 100;
    if (KeyPressed(WORD_HDG_HOLD, KEY_TEST_KEY_DOWN)) PressHeadingHold(nullptr, 0);
    if (KeyPressed(WORD_HDG_SEL, KEY_TEST_KEY_DOWN)) PressHeadingSelect(nullptr, 0);
    if (KeyPressed(WORD_LNAV, KEY_TEST_KEY_DOWN)) PressLnav(nullptr, 0);
    if (KeyPressed(WORD_LOC, KEY_TEST_KEY_DOWN)) PressLocalizer(nullptr, 0);
    if (KeyPressed(WORD_BCRS, KEY_TEST_KEY_DOWN)) PressBackCourse(nullptr, 0);
    if (KeyPressed(WORD_APP, KEY_TEST_KEY_DOWN)) PressApproach(nullptr, 0);
    if (KeyPressed(WORD_HDG_UP, KEY_TEST_HELD_CONTROL)) IncreaseSelectedHeading(nullptr, 0);
    if (KeyPressed(WORD_HDG_DOWN, KEY_TEST_HELD_CONTROL)) DecreaseSelectedHeading(nullptr, 0);
    if (KeyPressed(WORD_NAV1_TUNING, KEY_TEST_KEY_DOWN)) SetNav1Tuning(nullptr, 0);
    if (KeyPressed(WORD_RESERVE_BRAKES, KEY_TEST_KEY_DOWN)) {
        const int32_t wasOn = gearFlapsRecord->reserveBrakes;
        gearFlapsRecord->reserveBrakes = wasOn != 0 ? 0 : 1;
        PlaySwitchClick(gearFlapsRecord->reserveBrakes == 0 ? 1 : 0);
        gearFlapsRecord->reserveBrakesChanged = 1;
    }
    RunRudderTrimKeys();
    // The same word also carries a joystick button code, in bits 16 to 23, apart from the key test
    // made above.
    const int32_t joystickCode = static_cast<int32_t>((keyAssignmentRecord->words[WORD_AUTOTHROTTLE] >> 16) & 0xFF);
    if (JoystickButtonPressed(joystickCode)) HandleAutothrottleJoystickButton(nullptr, 0);
    if (KeyPressed(WORD_SOFT_AT_DISENGAGE, KEY_TEST_KEY_DOWN)) {
        // The first press takes an active mode back to armed. When the mode is already armed,
        // lower or unavailable, the key clears the disconnect alert instead.
        if (a->autothrottleMode > AT_ARMED && a->autothrottleMode != AT_UNAVAILABLE) a->autothrottleMode = AT_ARMED;
        else alertRecord->autothrottleDisconnectAlert = 0;
    }
    if (KeyPressed(WORD_SOFT_AP_DISENGAGE, KEY_TEST_KEY_DOWN)) RunSoftAutopilotDisengage();
}

void HandleDisconnectSounds() {
    const int32_t viewMode = cockpitStateRecord->viewMode;
    // The silence request is handled before the check for a pulled bar, so a disconnect found in
    // the same frame is still heard.
    if (alertRecord->silenceRequest != 0) {
        StartSound(soundBuffers[SOUND_AP_DISCO], 0, viewMode, SOUND_MODE_COCKPIT_ONLY);
        ControlHubSound(DisconnectSoundHandle(), 0, SOUND_CONTROL_STOP, SOUND_MODE_COCKPIT_ONLY);
    }
    // The bar pulled while engaged.
    if (update.previousAutopilotStatus > AP_BAR_DOWN && afdsRecord->autopilotStatus == AP_BAR_DOWN) PlayDisconnectOnce();
    update.previousAutopilotStatus = afdsRecord->autopilotStatus;
}

void SendSpoilerEvents() {
    if (afdsRecord->airGroundState == AIR_GROUND_TOUCHDOWN && SimToken(TOKEN_SPOILERS_ARMED) != 0.0) {
        SendEvent(EVENT_SPOILERS, 0x3FFF);
    }
    // A lever below -30 on either side raises the spoilers even when they were not armed. The
    // event is repeated each frame until the handle reads 16383, which is the 0x3FFF sent.
    if ((SimToken(TOKEN_LEFT_THROTTLE) < kSpoilerLeverBelow || SimToken(TOKEN_RIGHT_THROTTLE) < kSpoilerLeverBelow) &&
        SimToken(TOKEN_SPOILER_HANDLE) < kSpoilerHandleFull) {
        SendEvent(EVENT_SPOILERS, 0x3FFF);
    }
}

void UpdateWarningTone() {
    const bool triggered = SimToken(TOKEN_WARNING_TONE_TRIGGER) != 0.0;
    int32_t& slot = update.warningToneSlot;
    if (triggered && slot == 0) {
        slot = QueueWarningTone(kToneRequestSilent, alertRecord);
    } else if (!triggered && slot >= 1 && slot <= 5) {
        // Slot numbers start at 1 and the array at 0, so slot 3 clears warningToneSlots[2]. As the
        // slot is remembered, the tone is queued once per trigger and not in every frame.
        alertRecord->warningToneSlots[slot - 1] = 0;
        slot = 0;
    }
}

void UpdateWiperAndElapsedTime() {
    if (LeftMainBusPowered()) {
        int32_t& position = engineFuelRecord->wiperPosition;
        // The selector sets the speed: at 1 the wiper moves 2 per frame and needs 50 frames from 0
        // to 100. It turns round at either end, and without power it stays where it is.
        position += update.wiperDirection * engineFuelRecord->wiperSelector * 2;
        if (position >= 100) update.wiperDirection = -1;
        else if (position <= 0) update.wiperDirection = 1;
    }
    const int32_t clockSeconds =
        static_cast<int32_t>(SimToken(TOKEN_CLOCK_DAY) * 86400.0 + SimToken(TOKEN_CLOCK_HOUR) * 3600.0 +
                             SimToken(TOKEN_CLOCK_MINUTE) * 60.0 + SimToken(TOKEN_CLOCK_SECOND));
    const uint8_t timerMode = hubMainRecord->timerMode;
    // While the timer is off or the hold flag is set, the reference follows the clock, so the
    // elapsed time is 0 and counting starts from zero. The day in the clock value keeps the count
    // rising over midnight.
    if (!ElapsedTimerRuns(timerMode) || hubMainRecord->holdFlag != 0) update.elapsedReference = clockSeconds;
    hubMainRecord->elapsedSeconds = clockSeconds - update.elapsedReference;
}

// A phase and its reference altitude: CLB follows the highest altitude reached,
// DESC the lowest, CRZ keeps it.
void UpdatePhaseReference(int32_t& phase, double& reference, double altitudeFt) {
    // The first call only takes the reference. Later, with a highest altitude of 35000 ft in the
    // climb, 34000 is still climb and 33999 becomes descent. The reference then follows downwards,
    // and a climb of more than 500 ft from the lowest point turns the phase back.
    if (reference == kNoValueDouble) reference = altitudeFt;
    else if (phase != CABIN_PHASE_CLIMB && altitudeFt - reference > kClimbAboveFt) phase = CABIN_PHASE_CLIMB;
    else if (phase != CABIN_PHASE_DESCENT && altitudeFt - reference < kDescentBelowFt) phase = CABIN_PHASE_DESCENT;
    if (phase == CABIN_PHASE_CLIMB) reference = std::fmax(reference, altitudeFt);
    else if (phase == CABIN_PHASE_DESCENT) reference = std::fmin(reference, altitudeFt);
}

void UpdateAirbornePhases(int32_t& phaseA, int32_t& phaseB) {
    const int32_t now = CurrentTick();
    const double altitudeFt = SimToken(TOKEN_ALTITUDE_M) * kFeetPerMetreAltitude;
    if (phaseA == CABIN_PHASE_GROUND || phaseA == CABIN_PHASE_TAKEOFF || phaseA == CABIN_PHASE_LANDING) {
        update.referenceAltitudeA = update.referenceAltitudeB = altitudeFt;
        phaseA = phaseB = CABIN_PHASE_CLIMB;
        StartConfirmation(update.steadyA, now);
    }
    const bool level = std::fabs(SimToken(TOKEN_VERTICAL_SPEED_RAW)) < kLevelBelowRaw;
    // Phase A reaches cruise only from the climb, while phase B below needs nothing but level
    // flight. A minute of level flight during a descent therefore makes B cruise and leaves A in
    // descent.
    if (level && phaseA == CABIN_PHASE_CLIMB && update.steadyA.running) {
        if (ConfirmationElapsed(update.steadyA, kCruiseAfterTicks, now)) phaseA = CABIN_PHASE_CRUISE;
    } else {
        StartConfirmation(update.steadyA, now);
    }
    if (level && update.steadyB.running) {
        if (ConfirmationElapsed(update.steadyB, kCruiseAfterTicks, now)) phaseB = CABIN_PHASE_CRUISE;
    } else {
        StartConfirmation(update.steadyB, now);
    }
    UpdatePhaseReference(phaseA, update.referenceAltitudeA, altitudeFt);
    UpdatePhaseReference(phaseB, update.referenceAltitudeB, altitudeFt);
}

}  // namespace

void UpdateAirGroundLogic() {
    if (hubMainRecord->holdFlag != 0) {
        // The timers are dropped so that time spent in a hold does not count as level flight
        // towards the cruise phase.
        CancelConfirmation(update.steadyA);
        CancelConfirmation(update.steadyB);
        return;
    }
    int32_t state = afdsRecord->airGroundState;
    const double iasKt = SimToken(TOKEN_IAS_KT);
    if (afdsRecord->radioHeight >= kAirborneRadioHeightFt) {
        state = AIR_GROUND_AIRBORNE;
    } else {
        const int32_t entering = state;
        if (state == AIR_GROUND_GROUND && iasKt >= kTakeoffRollFromKt) state = AIR_GROUND_TAKEOFF_ROLL;
        else if (state == AIR_GROUND_AIRBORNE) state = AIR_GROUND_TOUCHDOWN;
        // Tested after the step above, so an aircraft that comes down at 79 knots or less passes
        // from airborne through touchdown to ground in one call. It also returns a rejected
        // takeoff roll to ground.
        if (entering != AIR_GROUND_GROUND && iasKt <= kStoppedAtKt) state = AIR_GROUND_GROUND;
    }

    int32_t phaseA = pressurizationRecord->flightPhase;
    int32_t phaseB = radioAudioRecord->flightPhase;
    const bool takeoffThrust = SimToken(TOKEN_LEFT_THROTTLE) > kTakeoffThrottleAbove;
    switch (state) {
        case AIR_GROUND_GROUND:
            phaseA = phaseB = takeoffThrust ? CABIN_PHASE_TAKEOFF : CABIN_PHASE_GROUND;
            break;
        case AIR_GROUND_TAKEOFF_ROLL:
            phaseA = phaseB = CABIN_PHASE_TAKEOFF;
            break;
        case AIR_GROUND_TOUCHDOWN:
            // Takeoff thrust during the landing roll selects the takeoff phase, as in a
            // touch-and-go. The air/ground state itself stays at touchdown until the speed falls
            // to 79 knots or the radio height reaches 5 ft.
            phaseA = phaseB = takeoffThrust ? CABIN_PHASE_TAKEOFF : CABIN_PHASE_LANDING;
            break;
        default:
            UpdateAirbornePhases(phaseA, phaseB);
            break;
    }
    afdsRecord->airGroundState = state;
    pressurizationRecord->flightPhase = phaseA;
    radioAudioRecord->flightPhase = phaseB;
}

void AfdsUpdate() {
    afdsRecord->speedKt = SimToken(TOKEN_GROUND_SPEED_FPS) * kKnotsPerFootPerSecond;
    UpdateSimulationRate();
    UpdateTakeoffSpeeds();
    SendSimulatorStateEvents();
    UpdateAirGroundLogic();
    CheckEngageConditions();

    UpdateStabilizerTrim();
    UpdateAutolandStatus();
    FlightDirectorLogic();

    const double sum = PositionClockSum();
    // Must come before DetectPause, which stores this sum as the previous one. In the reverse
    // order the two would always be equal and the gated logic would never run.
    RunGatedLogic(sum);
    DetectPause(sum);

    // Stored after the laws have run, so the steps above work with the radio height of the frame
    // before.
    afdsRecord->radioHeight = SimToken(TOKEN_RADIO_HEIGHT_M) * kFeetPerMetreRadio;
    if (SimToken(TOKEN_EXTENSION_FLAG) != 0.0) afdsRecord->radioHeight -= kGroundRadioCorrectionFt;

    PollAssignments();
    // Follows the key polling so that a bar operated by a key in this frame is noticed at once.
    HandleDisconnectSounds();
    SendSpoilerEvents();
    UpdateWarningTone();
    UpdateWiperAndElapsedTime();
}

void ResetAfdsUpdateState() { update = {}; }
