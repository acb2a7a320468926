/*
 * Works out on each call whether the approach may be flown on several autopilot channels, and
 * fills in flight director values. UpdateAutolandStatus counts the engaged channels, asks
 * AutolandCapability what the aircraft's systems allow, moves the status through the height
 * window, and then lets the shown annunciation lag behind it. The sound and the arming of flare
 * and rollout work from that lagging value, so they must run after it is updated.
 * FlightDirectorLogic stands apart from this chain and shares the AFDS record with it.
 */
#include "afds/autoland_fd.h"

#include <cmath>

#include "afds/afds_common.h"
#include "afds/pitch_modes.h"
#include "afds/roll_modes.h"
#include "afds/module/sim_access.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/delay.h"
#include "gaugekit/logic/edge_detector.h"
#include "systems/alert_tones.h"

namespace {

// The numbers double as status values: UpdateAutolandStatus copies 1 and 2 straight into
// autolandStatus, so they must keep matching the status enumeration.
constexpr int32_t kCapabilityNone = 1;
constexpr int32_t kCapabilityReduced = 2;
constexpr int32_t kCapabilityFull = 4;
constexpr int32_t kEvaluationDelayCalls = 25;
constexpr float kEngineRunningPercent = 50.0f;
constexpr int32_t kNeededCountForAutoland = 3;
constexpr double kWindowLowFt = 1200.0;
constexpr double kWindowHighFt = 1500.0;
// The status is lost above 1600 ft, not at the window's 1500 ft top, so an aircraft at 1550 ft
// keeps a status it gained at 1490 ft.
constexpr double kStatusDropFt = 1600.0;
constexpr double kProtectedBelowFt = 200.0;
constexpr int32_t kAnnunciationLagTicks = 90;
// The flight director's takeoff pitch: 8 degrees nose up.
constexpr double kTakeoffPitchDeg = 8.0;

// The autoland logic's state between frames, at its values at load.
struct AutolandState {
    int32_t evaluationCountdown = kEvaluationDelayCalls;
    bool annunciationTaken = false;
    DelayOn annunciationDiffers;             // the shown annunciation follows the status after this
    int32_t previousAnnunciation = kNoValue;
    ChangeDetector annunciationOrTests;      // the sound of a change of the shown state
};
AutolandState autoland = {};

int32_t EngagedChannels() {
    return (afdsRecord->cmdLeft != 0) + (afdsRecord->cmdCenter != 0) + (afdsRecord->cmdRight != 0);
}

bool AnyHydraulicPressureLow() {
    const HydraulicsRecord* h = hydraulicsRecord;
    return h->leftPressurePsi < kHydraulicEngagePsi || h->centerPressurePsi < kHydraulicEngagePsi ||
           h->rightPressurePsi < kHydraulicEngagePsi;
}

// Channels are cleared here, not engaged. Left is kept for any value other than center or right,
// which is why the caller first rules out AP_CHANNEL_NONE.
void KeepOnlyFirstChannel() {
    const int32_t first = afdsRecord->firstCommandChannel;
    afdsRecord->cmdLeft = first != AP_CHANNEL_CENTER && first != AP_CHANNEL_RIGHT ? afdsRecord->cmdLeft : 0;
    afdsRecord->cmdCenter = first == AP_CHANNEL_CENTER ? afdsRecord->cmdCenter : 0;
    afdsRecord->cmdRight = first == AP_CHANNEL_RIGHT ? afdsRecord->cmdRight : 0;
}

// A channel stays above 200 ft only with its own generator, or the APU with two sources.
bool ChannelSupplied(int32_t supply) {
    return supply == BUS_SOURCE_OWN_GENERATOR || (supply == BUS_SOURCE_APU && electricalRecord->mainBusSourceCount >= 2);
}

void UpdateAnnunciation(int32_t status) {
    const int32_t now = CurrentTick();
    if (!autoland.annunciationTaken) {
        afdsRecord->autolandAnnunciation = status;
        UpdateDelayOn(autoland.annunciationDiffers, false, kAnnunciationLagTicks, now);
        autoland.annunciationTaken = true;
        return;
    }
    // The low byte alone is compared, but a write replaces the whole field. A status that moves
    // between two differing values does not restart the delay; the one present when it ends is
    // shown.
    const bool differs = (afdsRecord->autolandAnnunciation & 0xFF) != status;
    if (UpdateDelayOn(autoland.annunciationDiffers, differs, kAnnunciationLagTicks, now)) {
        afdsRecord->autolandAnnunciation = status;
    }
}

void PlayAnnunciationSound() {
    const int32_t annunciation = afdsRecord->autolandAnnunciation & 0xFF;
    // Packs three inputs into one number so that one detector sees a change in any of them:
    // annunciation 3 with test 1 held gives 3 + (1 + 0) * 10 = 13, with test 2 held 103.
    const int32_t combined =
        annunciation + (alertRecord->autolandTest1 + alertRecord->autolandTest2 * 10) * 10;
    // The detector comes first so that a change without battery power is used up silently and does
    // not sound when power returns.
    if (ValueChanged(autoland.annunciationOrTests, combined) && BusPowered(electricalRecord->batteryBus)) {
        const bool allOut = annunciation == 0 && alertRecord->autolandTest1 == 0 && alertRecord->autolandTest2 == 0;
        PlayHubSoundOnce(allOut ? HUB_SOUND_ASAOUT : HUB_SOUND_ASAIN);
    }
}

void ArmFlareAndRollout() {
    const int32_t annunciation = afdsRecord->autolandAnnunciation & 0xFF;
    // Arms on the frame the annunciation changes to a multi-channel value, not on later frames, so
    // the armed modes are not rewritten here while it stands.
    if (annunciation != autoland.previousAnnunciation && (annunciation == AUTOLAND_MULTI_CHANNEL_2 || annunciation == AUTOLAND_MULTI_CHANNEL_1)) {
        afdsRecord->pitchModeArmed = PITCH_FLARE;
        afdsRecord->rollModeArmed = ROLL_ROLLOUT;
    }
    autoland.previousAnnunciation = annunciation;
}

// The status at two channels or more; false when the frame ends there.
bool UpdateMultiChannelStatus(int32_t capability, int32_t channels) {
    int32_t& status = afdsRecord->autolandStatus;
    const double height = afdsRecord->radioHeight;
    // Above 200 ft a lost capability ends the approach status with a tone; at or below 200 ft it
    // is kept. Returning false leaves annunciation, sound and arming untouched for this frame.
    if (capability == kCapabilityNone && height > kProtectedBelowFt) {
        status = AUTOLAND_NO_AUTOLAND;
        QueueWarningTone(kToneRequestHeld, alertRecord);
        return false;
    }
    if (channels < 2) {
        if (afdsRecord->autothrottleMode > AT_OFF) afdsRecord->autothrottleMode = AT_ARMED;
        if (afdsRecord->airGroundState == AIR_GROUND_AIRBORNE) status = AUTOLAND_NONE;
        return false;
    }
    if (capability == kCapabilityReduced && status == AUTOLAND_MULTI_CHANNEL_2 && height > kProtectedBelowFt) {
        status = AUTOLAND_MULTI_CHANNEL_1;
    } else if (capability == kCapabilityFull && status == AUTOLAND_MULTI_CHANNEL_1 && channels == 3) {
        status = AUTOLAND_MULTI_CHANNEL_2;
    }
    if (height > kProtectedBelowFt) {
        // The channels were counted before this, so one dropped here lowers the count on the next
        // call. The center channel has no bus test.
        if (!ChannelSupplied(electricalRecord->leftMainBusSource)) afdsRecord->cmdLeft = 0;
        if (!ChannelSupplied(electricalRecord->rightMainBusSource)) afdsRecord->cmdRight = 0;
    }
    if (height > kStatusDropFt) status = AUTOLAND_NONE;
    return true;
}

}  // namespace

int32_t AutolandCapability() {
    // For the first 25 calls full capability is reported without looking at any system; a call
    // from anywhere uses up the count.
    if (autoland.evaluationCountdown > 0) {
        --autoland.evaluationCountdown;
        return kCapabilityFull;
    }
    if (systemsDataRecord->autolandBeyondFirstStageOption == 0) return kCapabilityFull;
    const int32_t failure = afdsRecord->autopilotFailure;
    if (failure >= AUTOPILOT_FAILURE_TWO_AUTOPILOTS || failure == AUTOPILOT_FAILURE_AUTOLAND || !BusPowered(electricalRecord->standbyAcBus) || !LeftMainBusPowered() ||
        !RightMainBusPowered() || afdsRecord->navReceiverFailure == NAV_RECEIVER_FAILURE_BOTH_RECEIVERS ||
        afdsRecord->radioAltimeterFailure == RADIO_ALTIMETER_FAILURE_COMPLETE) {
        return kCapabilityNone;
    }
    const int32_t count = overheadRecord->irsSummary;
    const bool enginesStopped = cockpitStateRecord->leftEngineSpeed < kEngineRunningPercent &&
                                cockpitStateRecord->rightEngineSpeed < kEngineRunningPercent;
    // On the ground with both engines below 50 percent, or with external power on, hydraulic
    // pressure and the number of bus sources are not tested.
    if (SimToken(TOKEN_ON_GROUND) != 0.0 && (enginesStopped || apuRecord->externalPower == EXTERNAL_POWER_ON)) {
        if (count < kNeededCountForAutoland) return kCapabilityNone;
        if (count == kNeededCountForAutoland) return kCapabilityReduced;
        return failure != AUTOPILOT_FAILURE_ONE_AUTOPILOT ? kCapabilityFull : kCapabilityReduced;
    }
    if (AnyHydraulicPressureLow()) return kCapabilityNone;
    if (count < kNeededCountForAutoland) return kCapabilityNone;
    const int32_t sources = electricalRecord->mainBusSourceCount;
    if (sources < 1) return kCapabilityNone;
    if (sources == 1) return kCapabilityReduced;
    if (count == kNeededCountForAutoland) return kCapabilityReduced;
    return failure != AUTOPILOT_FAILURE_ONE_AUTOPILOT ? kCapabilityFull : kCapabilityReduced;
}

void UpdateAutolandStatus() {
    if (hubMainRecord->holdFlag != 0) return;
    const int32_t channels = EngagedChannels();
    const int32_t capability = AutolandCapability();
    int32_t& status = afdsRecord->autolandStatus;

    const bool goAround = IsPitchModeActiveOrArmed(PITCH_TOGA) && IsRollModeActiveOrArmed(ROLL_TOGA);
    // Several channels may stay engaged while the glide slope is armed or active, in a go-around
    // on both axes, or once a multi-channel status is reached; otherwise the first one remains.
    if (!IsPitchModeActiveOrArmed(PITCH_GS) && !goAround && status < AUTOLAND_MULTI_CHANNEL_1 && afdsRecord->firstCommandChannel != AP_CHANNEL_NONE) {
        KeepOnlyFirstChannel();
    }

    if (status < AUTOLAND_MULTI_CHANNEL_1) {
        status = capability == kCapabilityFull ? AUTOLAND_NONE : capability;
        const double height = afdsRecord->radioHeight;
        // At 1400 ft on glide slope and localizer, three channels with full capability give
        // AUTOLAND_MULTI_CHANNEL_2; two channels or reduced capability give
        // AUTOLAND_MULTI_CHANNEL_1.
        if (status != AUTOLAND_NO_AUTOLAND && height > kWindowLowFt && height < kWindowHighFt && afdsRecord->pitchModeActive == PITCH_GS &&
            afdsRecord->rollModeActive == ROLL_LOC && channels > 1) {
            status = AUTOLAND_MULTI_CHANNEL_2;
            if (capability == kCapabilityReduced || channels == 2) status = AUTOLAND_MULTI_CHANNEL_1;
        }
    } else if (!UpdateMultiChannelStatus(capability, channels)) {
        return;
    }

    UpdateAnnunciation(status);
    PlayAnnunciationSound();
    ArmFlareAndRollout();
}

void FlightDirectorLogic() {
    const bool goAround = afdsRecord->rollModeActive == ROLL_TOGA || afdsRecord->pitchModeActive == PITCH_TOGA;
    afdsRecord->captainFdOn = afdsRecord->captainFdSwitch != 0 || goAround ? 1 : 0;
    afdsRecord->firstOfficerFdOn = afdsRecord->firstOfficerFdSwitch != 0 || goAround ? 1 : 0;
    afdsRecord->flightDirectorOn = afdsRecord->captainFdOn != 0 || afdsRecord->firstOfficerFdOn != 0 ? 1 : 0;

    const int32_t failure = afdsRecord->flightDirectorFailure;
    if (afdsRecord->pitchModeActive == PITCH_NONE || FlightDirectorPitchFailed(failure)) {
        afdsRecord->pitchBar = 0.0;
        return;
    }
    if (afdsRecord->pitchModeActive == PITCH_FD_TAKEOFF && afdsRecord->airGroundState < AIR_GROUND_AIRBORNE) {
        // The pitch token is negative nose up: at -2.5 the sum is 5.5, cut to 5, and the bar gets
        // -5; at -8 it is centered.
        afdsRecord->pitchBar = -std::trunc(SimToken(TOKEN_PITCH_DEG) + kTakeoffPitchDeg);
        return;
    }
    if (afdsRecord->rollModeActive == ROLL_NONE || FlightDirectorRollFailed(failure)) {
        afdsRecord->rollBar = 0.0;
    } else if (afdsRecord->rollModeActive == ROLL_LOC && afdsRecord->localizerSignalLost != 0 &&
               afdsRecord->autopilotStatus != AP_ENGAGED) {
        afdsRecord->rollBar = ReadSignedAngle();
    }
}

// A fresh state restarts the 25 calls of assumed full capability and makes the next annunciation
// follow the status at once.
void ResetAutolandState() { autoland = {}; }
