/*
 * Works the cockpit's radio and call audio: HF noise, ground-crew reminders, call buttons and
 * lights, voice recorder, navigation idents and the cabin video. UpdateAudioSystem reads its
 * inputs once, hands the steps a local copy of the RadioAudioRecord and stores it back, with an
 * extra store and reread around ExpireCabinCalls, which clears lights in the record itself. The
 * order matters: reminders light the ground call that the call panel then chimes and answers. The
 * snapshot of the last frame turns held buttons into single events, and the timers in AudioState
 * carry delays from frame to frame.
 */
#include "systems/audio_system.h"

#include <cmath>
#include <cstdlib>

#include "afds/module/module_values.h"
#include "afds/module/afds_services.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/logic/ticks.h"
#include "systems/crew_phrases.h"
#include "systems/crew_sim_access.h"
#include "systems/systems_common.h"
#include "win32/win32.h"

namespace {

constexpr int32_t kForegroundFrames = 20;
// HF background: the carrier is heard within 5 kHz of a multiple of 5000 kHz.
constexpr double kHfChannelSpacingKhz = 5000.0;
constexpr double kHfCarrierHalfWidthKhz = 5.0;
constexpr int32_t kMinimumRfSensitivity = 30;
// Ground reminders: 1080 ticks, and 4320 more for each step of the selector.
constexpr int32_t kReminderDelayTicks = 1080;
constexpr int32_t kReminderDelayStepTicks = 4320;
constexpr int32_t kLongestTickSpan = 65534;   // ElapsedTicks cannot count further
constexpr double kStoppedBelowKt = 1.0;
constexpr double kInterphoneMovingAboveKt = 2.0;
constexpr double kExitOpenMovingAboveKt = 4.0;
constexpr int32_t kGroundLightTicks = 540;
constexpr int32_t kLampFrames = 20;
constexpr UINT kAudioMessage = 0x603;   // the hub's ground-request menu
constexpr int32_t kDoorClosingRequested = 2;
// Both VOR receivers on: each is heard for half of the 576-tick ident cycle.
constexpr int32_t kIdentCycleTicks = 576;
constexpr int32_t kIdentHalfCycleTicks = 288;
constexpr double kFrequencyTolerance = 0.001;
constexpr double kVideoAboveFt = 10000.0;
// VIDEO ON changes 5 to 65 s after the cabin could show it.
constexpr double kVideoDelayMinimumSeconds = 5.0;
constexpr double kVideoDelayPerRand = 0.0018311105685598315;   // 60 / 32767
constexpr int32_t kAlertStation = 4;

// The order is the priority: it must match the reminders table in UpdateGroundReminders, where the
// first case that applies is served, and it also indexes the timers.
enum ReminderCase { REMINDER_SERVICES, REMINDER_POWER, REMINDER_AIR, REMINDER_INTERPHONE, REMINDER_CASES };

struct HfSide {
    double lastUct = 0.0;
    double lastHash = 0.0;
    bool playing = false;
};

struct AudioState {
    // False until one frame has run; without it the empty snapshot could read as a change of
    // microphone.
    bool snapshotTaken = false;
    RadioAudioRecord snapshot = {};
    HfSide hf[2];
    int32_t foregroundCountdown = kForegroundFrames;
    ConfirmationTimer reminder[REMINDER_CASES];
    ConfirmationTimer groundLight;
    ConfirmationTimer ident;
    ConfirmationTimer video;
    double videoDelaySeconds = 0.0;
    bool movingOnInterphoneAnnounced = false;
    bool movingWithExitOpenAnnounced = false;
    int32_t doorClosing = 0;
    bool voiceRecorderTestPlaying = false;
    bool voiceRecorderErasePlayed = false;
};

AudioState state;

// Read once at the start of the frame, so the steps share one picture: a request bit set by a
// reminder, for instance, does not make hubBusy true until the next frame.
struct AudioInputs {
    int32_t nowTick;
    double doorPosition;
    double altitudeFt;
    double ilsIdentAudio;
    double vorIdentAudio;
    uint16_t nav1Bcd;
    bool parkingBrake;
    bool remindersGiven;   // A
    bool hubBusy;          // B
    bool simulatorInForeground;
    bool batteryPowered;
    bool leftMainPowered;
    bool leftTransferPowered;
    bool rightTransferPowered;
    bool bothOnOwnGenerators;
    bool leftLoadShed;
    int32_t externalPower;   // P
    int32_t externalAir;     // X
    int32_t airGroundState;
    double groundSpeedKt;
    int32_t exitOpenState;
    bool pushbackRequested;
};

AudioInputs ReadInputs(const RadioAudioRecord& r) {
    AudioInputs in = {};
    in.nowTick = CurrentTick();
    in.doorPosition = SimToken(TOKEN_MAIN_DOOR_POSITION);
    in.altitudeFt = SimToken(TOKEN_ALTITUDE_FT);
    in.ilsIdentAudio = SimToken(TOKEN_ILS_IDENT_AUDIO);
    in.vorIdentAudio = SimToken(TOKEN_VOR_IDENT_AUDIO);
    const double bcd = SimToken(TOKEN_NAV1_FREQUENCY_BCD);
    // A reading outside 16 bits, or not a number, becomes 0, since converting it would be
    // undefined.
    in.nav1Bcd = bcd >= 0.0 && bcd <= 65535.0 ? static_cast<uint16_t>(bcd) : 0;
    in.parkingBrake = SimToken(TOKEN_PARKING_BRAKE) != 0.0;
    in.remindersGiven = r.externalAirReminderGiven != 0 || r.externalPowerReminderGiven != 0 ||
                        r.externalServicesReminderGiven != 0 || r.furtherReminderGiven != 0 ||
                        r.interphoneReminderGiven != 0;
    const HubMainRecord& hub = *hubMainRecord;
    in.hubBusy = (hub.groundRequestBits & GROUND_REQUESTS_BUSY) != 0 || hub.pushbackDistanceM != 0 ||
                 hub.externalPowerConnectTickMs != kIdleStampMs || hub.externalAirConnectTickMs != kIdleStampMs;
    in.simulatorInForeground = GetForegroundWindow() == hub.simulatorWindow;
    const ElectricalSystemRecord& e = *electricalRecord;
    in.batteryPowered = BusPowered(e.batteryBus);
    in.leftMainPowered = BusPowered(e.leftMainAcBus);
    in.leftTransferPowered = BusPowered(e.leftBusTransfer);
    in.rightTransferPowered = BusPowered(e.rightBusTransfer);
    in.bothOnOwnGenerators =
        e.leftMainBusSource == BUS_SOURCE_OWN_GENERATOR && e.rightMainBusSource == BUS_SOURCE_OWN_GENERATOR;
    in.leftLoadShed = e.leftLoadShed != 0;
    in.externalPower = apuRecord->externalPower;
    in.externalAir = pneumaticsRecord->groundAirConnected;
    in.airGroundState = afdsRecord->airGroundState;
    in.groundSpeedKt = afdsRecord->speedKt;
    in.exitOpenState = doorsGroundRecord->exitOpenState;
    in.pushbackRequested = hub.pushbackDistanceM != 0;
    return in;
}

LPDIRECTSOUNDBUFFER Buffer(int32_t sound) { return soundBuffers[sound]; }
int32_t ViewMode() { return cockpitStateRecord->viewMode; }
void PlayOnce(int32_t sound) {
    PlaySoundWithVolume(Buffer(sound), GaugeSoundVolume(), 0, ViewMode(), SOUND_MODE_PLAIN);
}

bool Pressed(int32_t now, int32_t before) { return now != 0 && before == 0; }

// The carrier's share k: 1 on a multiple of 5000 kHz, falling to 0 5 kHz off it.
double CarrierShare(int32_t frequencyKhz) {
    // Adding 5 before taking the remainder puts both sides of a multiple into 0 to 10. For 5003
    // kHz f is 5008, d is 8 and the share is (5 - 3) * 0.2 = 0.4; for 4998 kHz d is 3 and the
    // share 0.6.
    const double f = static_cast<double>(frequencyKhz) + kHfCarrierHalfWidthKhz;
    const double d = std::fabs(f - kHfChannelSpacingKhz * std::trunc(f / kHfChannelSpacingKhz));
    if (d > 2.0 * kHfCarrierHalfWidthKhz) return 0.0;
    return (kHfCarrierHalfWidthKhz - std::fabs(d - kHfCarrierHalfWidthKhz)) * 0.2;
}

void UpdateHfSide(HfSide& side, int32_t uctSound, int32_t hashSound, int32_t mode, int32_t frequencyKhz,
                  int32_t rfSensitivity, int32_t receiverVolume, const AudioInputs& in) {
    const double s = std::max(rfSensitivity, kMinimumRfSensitivity);
    const double v = receiverVolume * 0.01;
    double uct = 0.0;
    double hash = 0.0;
    if (mode >= HF_MODE_USB && in.leftTransferPowered && state.foregroundCountdown == 0) {
        const double k = CarrierShare(frequencyKhz);
        // The noise fades as the carrier grows. With volume 80, sensitivity 50 and a share of 0.4,
        // hash is 0.6 * 0.8 = 0.48 and uct is 50 * 0.02 * 0.8 * 0.4 = 0.32.
        hash = (1.0 - k) * v;
        uct = s * 0.02 * v * k;
        // Both last values are 0 after an off period, so switching on starts the sounds unless
        // both volumes come out as 0.
        if (uct != side.lastUct || hash != side.lastHash) {
            const int32_t action = side.playing ? SOUND_CONTROL_VOLUME : SOUND_CONTROL_START;
            ControlHubSound(Buffer(uctSound), static_cast<int32_t>(uct * 100.0), action, SOUND_MODE_COCKPIT_ONLY);
            ControlHubSound(Buffer(hashSound), static_cast<int32_t>(hash * 100.0), action, SOUND_MODE_COCKPIT_ONLY);
            side.playing = true;
            const int32_t volume = GaugeSoundVolume();
            StartSound(Buffer(uctSound), static_cast<int32_t>(volume * uct), ViewMode(), SOUND_MODE_COCKPIT_ONLY);
            StartSound(Buffer(hashSound), static_cast<int32_t>(volume * hash), ViewMode(), SOUND_MODE_COCKPIT_ONLY);
        }
    } else {
        if (side.playing) {
            side.playing = false;
            ControlHubSound(Buffer(uctSound), 0, SOUND_CONTROL_STOP, SOUND_MODE_COCKPIT_ONLY);
            ControlHubSound(Buffer(hashSound), 0, SOUND_CONTROL_STOP, SOUND_MODE_COCKPIT_ONLY);
        }
        StartSound(Buffer(uctSound), 0, ViewMode(), SOUND_MODE_COCKPIT_ONLY);
        StartSound(Buffer(hashSound), 0, ViewMode(), SOUND_MODE_COCKPIT_ONLY);
    }
    side.lastUct = uct;
    side.lastHash = hash;
}

void StopReminderTimers() {
    for (ConfirmationTimer& timer : state.reminder) CancelConfirmation(timer);
}

// The 64-bit product cannot overflow, and the result is held to 0..65534. Selector 2 gives 1080 +
// 8640 = 9720 ticks; selector 15 would give 65880 and is cut to 65534.
int32_t ReminderDelayTicks(int32_t selector) {
    const int64_t ticks = kReminderDelayTicks + static_cast<int64_t>(kReminderDelayStepTicks) * selector;
    return static_cast<int32_t>(ticks < 0 ? 0 : (ticks > kLongestTickSpan ? kLongestTickSpan : ticks));
}

// Parked on the engines' generators with a service still connected: the ground
// crew reminds the cockpit, on the interphone when it is connected, else by the
// GND CALL light.
void UpdateGroundReminders(const AudioInputs& in, RadioAudioRecord& r) {
    if (!(in.groundSpeedKt < kStoppedBelowKt && in.bothOnOwnGenerators)) {
        // Moving off, or either main bus leaving its own generator, starts everything afresh: the
        // reminders may be given again, and the delay selector goes back to its reset value.
        r.externalAirReminderGiven = r.externalPowerReminderGiven = r.externalServicesReminderGiven = 0;
        r.furtherReminderGiven = r.interphoneReminderGiven = 0;
        r.groundReminderDelaySelector = kGroundReminderDelayAtReset;
        StopReminderTimers();
        return;
    }
    if (in.remindersGiven || in.hubBusy) {
        // Cancelling rather than pausing means the full delay runs again once the hub is free and
        // the given flags are cleared.
        StopReminderTimers();
        return;
    }
    const bool power = in.externalPower == EXTERNAL_POWER_AVAILABLE;
    const bool air = in.externalAir != 0;
    const bool connected = r.groundInterphoneConnected != 0;
    struct Reminder {
        bool applies;
        int32_t* given;
        uint32_t requestBit;
    };
    const Reminder reminders[REMINDER_CASES] = {
        {power && air && r.externalServicesReminderGiven == 0, &r.externalServicesReminderGiven,
         GROUND_REQUEST_DISCONNECT_EXTERNAL_SERVICES},
        {power && r.externalPowerReminderGiven == 0 && r.externalServicesReminderGiven == 0,
         &r.externalPowerReminderGiven, GROUND_REQUEST_DISCONNECT_EXTERNAL_POWER},
        {air && r.externalAirReminderGiven == 0 && r.externalServicesReminderGiven == 0, &r.externalAirReminderGiven,
         GROUND_REQUEST_DISCONNECT_EXTERNAL_AIR},
        {connected && !air && in.externalPower == 0 && r.interphoneReminderGiven == 0, &r.interphoneReminderGiven,
         GROUND_REQUEST_DISCONNECT_INTERPHONE},
    };
    // Only the first case that applies is worked in a frame. With power and air both connected
    // that is the combined services request, so the single requests do not go out beside it.
    for (int32_t i = 0; i < REMINDER_CASES; ++i) {
        if (!reminders[i].applies) continue;
        ConfirmationTimer& timer = state.reminder[i];
        if (!timer.running) StartConfirmation(timer, in.nowTick);
        if (ConfirmationElapsed(timer, ReminderDelayTicks(r.groundReminderDelaySelector), in.nowTick)) {
            *reminders[i].given = 1;
            // On the interphone the request goes straight to the hub; otherwise the light asks the
            // cockpit to call, and UpdateCallPanel sends the matching bit when it is answered.
            if (connected) hubMainRecord->groundRequestBits |= reminders[i].requestBit;
            else if (i != REMINDER_INTERPHONE) r.groundCallLight = 1;
        }
        return;
    }
}

void UpdateInterphoneAnnouncements(const AudioInputs& in, RadioAudioRecord& r) {
    if (r.groundInterphoneConnected == 0) {
        state.movingOnInterphoneAnnounced = state.movingWithExitOpenAnnounced = false;
        return;
    }
    // Driving off without a pushback announces once and drops the interphone; the next frame that
    // finds it disconnected rearms both phrases.
    if (in.groundSpeedKt > kInterphoneMovingAboveKt && !in.pushbackRequested && !state.movingOnInterphoneAnnounced) {
        Announce(PHRASE_MOVING_ON_INTERPHONE);
        state.movingOnInterphoneAnnounced = true;
        r.groundInterphoneConnected = 0;
    } else if (in.groundSpeedKt > kExitOpenMovingAboveKt && in.exitOpenState != 0 &&
               !state.movingWithExitOpenAnnounced) {
        Announce(PHRASE_MOVING_WITH_EXIT_OPEN);
        state.movingWithExitOpenAnnounced = true;
    }
}

// The first reminder still standing that the ground crew can act on.
uint32_t GroundCallRequestBit(const AudioInputs& in, const RadioAudioRecord& r) {
    // A reminder counts only while its service is still connected. If none is left, 0 leaves the
    // hub's request bits unchanged and the call merely puts the light out.
    const bool power = in.externalPower == EXTERNAL_POWER_AVAILABLE;
    const bool air = in.externalAir != 0;
    if (r.externalServicesReminderGiven != 0 && power && air) return GROUND_REQUEST_DISCONNECT_EXTERNAL_SERVICES;
    if (r.externalPowerReminderGiven != 0 && power) return GROUND_REQUEST_DISCONNECT_EXTERNAL_POWER;
    if (r.externalAirReminderGiven != 0 && air) return GROUND_REQUEST_DISCONNECT_EXTERNAL_AIR;
    if (r.interphoneReminderGiven != 0 && r.groundInterphoneConnected != 0) return GROUND_REQUEST_DISCONNECT_INTERPHONE;
    return 0;
}

// The message is handed on before its slot is emptied. The cleared tick keeps ExpireCabinCalls
// away from a station that has been answered.
void AnswerStation(int32_t station, int32_t& light) {
    CabinCallStationsState& calls = systemsState.cabinCalls;
    calls.pendingCockpitCall = calls.message[station];
    light = 0;
    calls.message[station] = 0;
    calls.callTick[station] = 0;
}

void UpdateCallPanel(const AudioInputs& in, RadioAudioRecord& r) {
    // The snapshot is also taken on frames without battery power, so a button already held when
    // power returns is not a new press.
    const RadioAudioRecord& before = state.snapshot;
    struct CallButton {
        int32_t held;
        int32_t heldBefore;
        int32_t light;
        int32_t* lampCountdown;
    };
    // The lights are copied here, before the answers below clear them: a dark light means the
    // button places a call, a lit one that it answers.
    const CallButton cabinButtons[] = {
        {r.cabinCallAftHeld, before.cabinCallAftHeld, r.cabinCallLight, &r.aftCallLampCountdown},
        {r.cabinCallMidHeld, before.cabinCallMidHeld, r.cabinCallLightStation1, &r.midCallLampCountdown},
        {r.cabinCallForwardHeld, before.cabinCallForwardHeld, r.cabinCallLightStation0, &r.forwardCallLampCountdown},
    };
    for (const CallButton& button : cabinButtons) {
        if (Pressed(button.held, button.heldBefore) && button.light == 0) {
            *button.lampCountdown = kLampFrames;
            PlayOnce(SOUND_CHIME_HILO);
        }
    }
    if (Pressed(r.cabinAlertHeld, before.cabinAlertHeld) && r.cabinCallLightStation4 == 0) PlayOnce(SOUND_ALERT_HILO);

    // Compared with the last frame, so a light set by UpdateGroundReminders earlier in this frame
    // chimes at once.
    if (r.groundCallLight != 0 && before.groundCallLight == 0) PlayOnce(SOUND_CHIME_HI);
    if (r.groundCallLight != 0 && r.groundCallRequest != 0) {
        hubMainRecord->groundRequestBits |= GroundCallRequestBit(in, r);
        // Taking the request here keeps the same press from also opening the menu further down.
        r.groundCallRequest = 0;
        r.groundCallLight = 0;
    }
    // Restarted each frame while the light is off, so the 540 ticks count from when it comes on,
    // after which an unanswered light goes out by itself.
    if (r.groundCallLight == 0 || !state.groundLight.running) StartConfirmation(state.groundLight, in.nowTick);
    if (r.groundCallLight != 0 && ConfirmationElapsed(state.groundLight, kGroundLightTicks, in.nowTick)) {
        r.groundCallLight = 0;
    }
    // GND CALL with nothing to answer calls up the hub's ground-request menu.
    if (r.groundCallRequest != 0 && r.groundCallLight == 0 && in.airGroundState != AIR_GROUND_AIRBORNE &&
        !in.hubBusy) {
        r.groundQuestionAnswer = GROUND_ANSWER_STANDBY;
        if (r.groundRequestMessageSent == 0) SendMessageA(hubMainRecord->simulatorWindow, kAudioMessage, 0, 0);
        r.groundRequestMessageSent = 1;
        r.groundCallRequest = 0;
    }

    // Answering goes by the held state, not the press, and needs a lit light. Forward is station
    // 0, mid 1, aft 2, and the alert button answers station 4.
    if (r.cabinAlertHeld != 0 && r.cabinCallLightStation4 != 0) AnswerStation(kAlertStation, r.cabinCallLightStation4);
    if (r.cabinCallForwardHeld != 0 && r.cabinCallLightStation0 != 0) AnswerStation(0, r.cabinCallLightStation0);
    if (r.cabinCallMidHeld != 0 && r.cabinCallLightStation1 != 0) AnswerStation(1, r.cabinCallLightStation1);
    if (r.cabinCallAftHeld != 0 && r.cabinCallLight != 0) AnswerStation(2, r.cabinCallLight);
}

void UpdateDoorQuestion(RadioAudioRecord& r) {
    // The question stays open while the answer is pending. A settled answer closes it below, and
    // one that is neither acceptance nor standby does so without a phrase.
    if (r.cabinDoorQuestionAsked == 0 || r.groundQuestionAnswer >= GROUND_ANSWER_PENDING) return;
    if (r.groundQuestionAnswer == GROUND_ANSWER_ACCEPTED) {
        Announce(PHRASE_CLOSE_THE_DOOR);
        state.doorClosing = kDoorClosingRequested;
    } else if (r.groundQuestionAnswer == GROUND_ANSWER_STANDBY) {
        Announce(PHRASE_DOOR_STANDBY);
        state.doorClosing = 0;
    }
    r.cabinDoorQuestionAsked = 0;
}

void UpdateVoiceRecorder(const AudioInputs& in, const RadioAudioRecord& r) {
    if (!in.rightTransferPowered) return;
    if (r.voiceRecorderTestHeld != 0) {
        if (!state.voiceRecorderTestPlaying) {
            PlaySoundWithVolume(Buffer(SOUND_CVR_TEST), GaugeSoundVolume(), DSBPLAY_LOOPING, ViewMode(),
                                SOUND_MODE_PLAIN);
            state.voiceRecorderTestPlaying = true;
        }
    } else if (state.voiceRecorderTestPlaying) {
        StartSound(Buffer(SOUND_CVR_TEST), 0, ViewMode(), SOUND_MODE_PLAIN);
        state.voiceRecorderTestPlaying = false;
    }
    if (r.voiceRecorderEraseHeld == 0) {
        // Releasing the button rearms the tone. It sounds once per hold, also when the parking
        // brake is set only after the button went down.
        state.voiceRecorderErasePlayed = false;
    } else if (in.airGroundState != AIR_GROUND_AIRBORNE && in.parkingBrake && !state.voiceRecorderErasePlayed) {
        PlayOnce(SOUND_CVR_ERASE);
        state.voiceRecorderErasePlayed = true;
    }
}

// The VOR ident is the simulator's NAV 1 audio: with both receivers on, NAV 1 is
// tuned to each in turn.
void UpdateIdents(const AudioInputs& in, const RadioAudioRecord& r) {
    const bool left = r.leftVorReceiverOn != 0;
    const bool right = r.rightVorReceiverOn != 0;
    if (!left && !right) {
        // The event is a toggle, so it goes out only when the reported state differs from the
        // wanted one; sending it every frame would flip the ident on and off.
        if (in.vorIdentAudio != 0.0) SendEvent(EVENT_VOR_IDENT_TOGGLE, 0);
    } else {
        if (!state.ident.running || ConfirmationElapsed(state.ident, kIdentCycleTicks, in.nowTick)) {
            StartConfirmation(state.ident, in.nowTick);
        }
        if (in.vorIdentAudio == 0.0) SendEvent(EVENT_VOR_IDENT_TOGGLE, 0);
        // With both on, 100 ticks into the cycle selects the left receiver and 400 the right; with
        // one on, that one is kept throughout.
        const int32_t receiver =
            left && right ? (ConfirmationTicks(state.ident, in.nowTick) < kIdentHalfCycleTicks ? 0 : 1) : (left ? 0 : 1);
        const double whole = receiver == 0 ? r.nav1FrequencyMhz : r.nav2FrequencyMhz;
        const double hundredths = receiver == 0 ? r.nav1FrequencyHundredths : r.nav2FrequencyHundredths;
        // Retunes only when NAV 1 is off the wanted frequency, so an event does not go out on
        // every frame; the tolerance absorbs rounding in the sum.
        if (std::fabs(DecodeBcdFrequency(in.nav1Bcd) - (whole + hundredths * 0.01)) > kFrequencyTolerance) {
            SendNav1FrequencyBcd(whole, hundredths);
        }
    }
    const bool anyIls = r.leftIlsReceiverOn != 0 || r.centerIlsReceiverOn != 0 || r.rightIlsReceiverOn != 0;
    if ((!anyIls && in.ilsIdentAudio != 0.0) || (anyIls && in.ilsIdentAudio == 0.0)) {
        SendEvent(EVENT_ILS_IDENT_TOGGLE, 0);
    }
}

void UpdateVideo(const AudioInputs& in, RadioAudioRecord& r) {
    if (!in.leftMainPowered || in.leftLoadShed) {
        r.videoOn = 0;
        return;
    }
    const int32_t wanted = in.altitudeFt >= kVideoAboveFt ? 1 : 0;
    // While the state already matches, the timer restarts and a new delay is drawn each frame.
    // After a crossing of 10000 ft the last draw runs down, and crossing back before it ends drops
    // the change.
    if (r.videoOn == wanted || !state.video.running) {
        StartConfirmation(state.video, in.nowTick);
        state.videoDelaySeconds = kVideoDelayMinimumSeconds + SystemsRandom() * kVideoDelayPerRand;
    } else if (ConfirmationTicks(state.video, in.nowTick) > state.videoDelaySeconds * kTicksPerSecond) {
        r.videoOn = r.videoOn == 0 ? 1 : 0;
    }
}

}  // namespace

// Writes straight to the shared record, so a caller holding a copy has to reread it. Station 3 has
// no light here and is ignored.
void ClearCabinCallLight(int32_t station) {
    RadioAudioRecord& r = *radioAudioRecord;
    switch (station) {
        case 0: r.cabinCallLightStation0 = 0; break;
        case 1: r.cabinCallLightStation1 = 0; break;
        case 2: r.cabinCallLight = 0; break;
        case 4: r.cabinCallLightStation4 = 0; break;
        default: break;
    }
}

void ExpireCabinCalls(CabinCallStationsState& slots) {
    for (int32_t station = 0; station <= kAlertStation; ++station) {
        const int32_t placed = slots.callTick[station];
        // 0 and kNoValue both mean that no call is placed. Message, tick and light are cleared
        // together, so an expired station is ready for a new call.
        if (placed == 0 || placed == kNoValue || ElapsedTicks(placed) < kCabinCallExpiryTicks) continue;
        slots.message[station] = 0;
        slots.callTick[station] = 0;
        ClearCabinCallLight(station);
    }
}

void SendNav1FrequencyBcd(double wholeMhz, double hundredths) {
    // Adding 0.1 keeps truncation from losing a unit to rounding. 113 and 30 give 11330.1, then
    // 11330, and the remainder 1330 drops the leading digit.
    const double x = wholeMhz * 100.0 + hundredths + 0.1;
    if (!std::isfinite(x) || std::fabs(x) > 1.0e9) return;
    int32_t n = std::abs(static_cast<int32_t>(x)) % 10000;
    uint32_t bcd = 0;
    // Packs one decimal digit into each four bits, lowest first: 1330 becomes 0x1330.
    for (int32_t shift = 0; shift < 16; shift += 4, n /= 10) bcd |= static_cast<uint32_t>(n % 10) << shift;
    SendEvent(EVENT_NAV1_FREQUENCY_SET, static_cast<int32_t>(bcd));
}

void UpdateAudioSystem() {
    RadioAudioRecord r = *radioAudioRecord;
    const AudioInputs in = ReadInputs(r);
    if (in.simulatorInForeground && state.foregroundCountdown > 0) --state.foregroundCountdown;
    UpdateHfSide(state.hf[0], SOUND_HF1_UCT, SOUND_HF1_HASH, r.hf1Mode, r.hf1FrequencyKhz, r.hf1RfSensitivity,
                 r.hfLeftVolume, in);
    UpdateHfSide(state.hf[1], SOUND_HF2_UCT, SOUND_HF2_HASH, r.hf2Mode, r.hf2FrequencyKhz, r.hf2RfSensitivity,
                 r.hfRightVolume, in);
    UpdateGroundReminders(in, r);
    UpdateInterphoneAnnouncements(in, r);
    // The panel works its lights and buttons in the record the expiry clears.
    *radioAudioRecord = r;
    // Without battery power the call buttons and their answers stand still, while the expiry below
    // goes on.
    if (in.batteryPowered) {
        UpdateCallPanel(in, r);
        *radioAudioRecord = r;
    }
    ExpireCabinCalls(systemsState.cabinCalls);
    // Without this reread the final store would put the lights that have just expired back on.
    r = *radioAudioRecord;
    UpdateDoorQuestion(r);
    // Runs after the panel, so a lamp set to 20 in this frame already reads 19 at its end.
    for (int32_t* countdown : {&r.aftCallLampCountdown, &r.midCallLampCountdown, &r.forwardCallLampCountdown}) {
        if (*countdown > 0) --*countdown;
    }
    // The request waits here until the door position is exactly 1.0, then is spent on one toggle
    // event followed by the select event.
    if (state.doorClosing == kDoorClosingRequested && in.doorPosition == 1.0) {
        SendEvent(EVENT_TOGGLE_AIRCRAFT_EXIT, 0);
        SendEvent(EVENT_SELECT_1, 0);
        state.doorClosing = 0;
    }
    UpdateVoiceRecorder(in, r);
    UpdateIdents(in, r);
    if (state.snapshotTaken && r.microphoneSelection != state.snapshot.microphoneSelection) PlayOnce(SOUND_MIC_BUTTONS);
    if (r.audioSelectionChanged != 0) {
        PlayOnce(SOUND_AUDIO_BUTTONS);
        r.audioSelectionChanged = 0;
    }
    UpdateVideo(in, r);
    *radioAudioRecord = r;
    // Taken last, so the next frame compares with everything this one changed.
    state.snapshot = r;
    state.snapshotTaken = true;
}

// Also rearms the foreground countdown and forgets which sounds are running; it stops none of them
// itself.
void ResetAudioSystemState() { state = {}; }
