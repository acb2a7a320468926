/*
 * Turns height, speed, bank and configuration into ground-proximity messages, cockpit alert flags
 * and altitude callouts. ReadGpwsInputs has to run first in a cycle: it clears the active message
 * and fills the gpwsInputs that the modes, the inhibit test and the callouts read, taking its
 * rates from values that StartGpwsPreviousValues seeds. RunGpwsModes then lets each mode request
 * or withdraw its sounds, and the last request decides which lower sound ids are cancelled. Arming
 * flags live in the shared auralSounds records, which ResetGpws leaves alone; the bank latches and
 * the peak height live in gpwsState.
 */
#include "at/gpws.h"

#include <cmath>

#include "at/air_data.h"
#include "at/at_frame.h"
#include "at/at_tokens.h"
#include "at/aural_sounds.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/records/all_records.h"

GpwsInputs gpwsInputs;
GpwsState gpwsState;

namespace {

// Token 65 units to ft/min.
constexpr float kVerticalSpeedFpmPerUnit = 0.7689f;
// The radio altitude's change per tick, as ft/min: 60 s x 18 ticks.
constexpr float kTicksPerMinute = 1080.0f;
// The cap lies above every speed the modes compare with, the highest being just under 280 kt in
// TooLowModes.
constexpr float kCasLimitKt = 450.0f;

// Flap and gear positions, 0..16383.
constexpr float kGlideslopeFlaps = 9074.0f;
constexpr float kLandingFlaps = 13140.0f;
// One unit short of full travel, so gear still in transit counts as not down.
constexpr float kGearDown = 16382.0f;

// Each call overwrites activeMessage, so after all modes have run it holds the last sound
// requested, not the first. A mode's place in the evaluation order is therefore part of its
// priority.
void Request(AuralSoundId id) {
    RequestAuralSound(id);
    gpwsState.activeMessage = id;
}

bool Requested(AuralSoundId id) { return auralSounds[id].request != 0; }

// ---- The modes, in their evaluation order -------------------------------------------------

void GlideslopeMode() {
    const GpwsInputs& in = gpwsInputs;
    const float ra = in.radioAltitudeFt;
    // The deviation must be more negative than the threshold for the height: at 90 ft the
    // threshold is 85, so -90 requests the sound and -80 withdraws it.
    const bool below = in.glideslopeInhibited == 0 && in.flaps >= kGlideslopeFlaps && ra > 30.0f && ra < 1000.0f &&
                       in.glideslopeDeviation < -GlideslopeThreshold(ra);
    if (below) Request(SOUND_GLIDESLOPE);
    else WithdrawAuralSound(SOUND_GLIDESLOPE);
    if (cockpitStateRecord != nullptr) cockpitStateRecord->glideslopeAlert = below ? 1 : 0;
}

// Each latch gives one call per excursion, and only a bank under 30 degrees sets them again. One
// call is made per cycle: a jump from 20 to 42 degrees uses the 35 latch in the first cycle, the
// 40 latch in the second, and withdraws the request in the third.
void BankAngleMode() {
    GpwsState& s = gpwsState;
    const float bank = gpwsInputs.bankDeg;
    if (bank < 30.0f) {
        s.bankLatch35 = s.bankLatch40 = s.bankLatch45 = 1;
        return;
    }
    if (bank >= 35.0f && s.bankLatch35 != 0) {
        s.bankLatch35 = 0;
        Request(SOUND_BANK_ANGLE);
    } else if (bank >= 40.0f && s.bankLatch40 != 0) {
        s.bankLatch40 = 0;
        Request(SOUND_BANK_ANGLE);
    } else if (bank >= 45.0f && s.bankLatch45 != 0) {
        s.bankLatch45 = 0;
        Request(SOUND_BANK_ANGLE);
    } else {
        WithdrawAuralSound(SOUND_BANK_ANGLE);
    }
}

// Altitude lost after a takeoff or go-around: armed below 245 ft, given up above 1330 ft.
void DontSinkMode() {
    const GpwsInputs& in = gpwsInputs;
    AuralSoundRecord& mode = auralSounds[SOUND_DONT_SINK];
    const float ra = in.radioAltitudeFt;
    if (mode.armed == 0) {
        if (ra < 245.0f) mode.armed = 1;
        // The peak is held at zero while disarmed, so a new takeoff or go-around does not measure
        // its loss from an earlier climb.
        gpwsState.highestRadioAltitudeFt = 0.0f;
    }
    if (ra > 1330.0f) {
        mode.armed = 0;
        WithdrawAuralSound(SOUND_DONT_SINK);
        return;
    }
    if (mode.armed == 0) {
        WithdrawAuralSound(SOUND_DONT_SINK);
        return;
    }
    if (ra > gpwsState.highestRadioAltitudeFt) gpwsState.highestRadioAltitudeFt = ra;
    // The loss is taken from the peak since arming: after 600 ft, a descent at 300 ft/min requests
    // the sound below 550 ft. With gear down and landing flaps both set, the mode stays quiet.
    if (in.verticalSpeedFpm < -50.0f && gpwsState.highestRadioAltitudeFt - ra > 50.0f &&
        (in.gear < kGearDown || in.flaps < kLandingFlaps)) {
        Request(SOUND_DONT_SINK);
    } else {
        WithdrawAuralSound(SOUND_DONT_SINK);
    }
}

// Once armed it stays armed, and a cycle outside its envelope leaves the request
// as it stands: the terrain message repeats until the inhibit or a higher message.
void TerrainMode() {
    const GpwsInputs& in = gpwsInputs;
    AuralSoundRecord& mode = auralSounds[SOUND_TERRAIN];
    const float ra = in.radioAltitudeFt;
    if (ra > 200.0f) mode.armed = 1;
    if (mode.armed == 0) {
        WithdrawAuralSound(SOUND_TERRAIN);
        return;
    }
    // The limit grows with height: at 500 ft the descent must exceed 2900 ft/min.
    if (ra > 200.0f && ra < 800.0f && in.verticalSpeedFpm < -2400.0f - ra) Request(SOUND_TERRAIN);
}

void TooLowModes() {
    const GpwsInputs& in = gpwsInputs;
    AuralSoundRecord& terrain = auralSounds[SOUND_TOO_LOW_TERRAIN];
    const float ra = in.radioAltitudeFt;
    if (ra > 1000.0f) terrain.armed = 1;
    const bool landingConfiguration = in.gear >= kGearDown && in.flaps >= kLandingFlaps;
    // Reaching the landing configuration disarms the terrain record, which gates all three sounds.
    // Raising gear or flaps afterwards brings none of them back until the aircraft has been above
    // 1000 ft again.
    if (landingConfiguration) terrain.armed = 0;
    if (landingConfiguration || terrain.armed == 0) {
        WithdrawAuralSound(SOUND_TOO_LOW_TERRAIN);
        WithdrawAuralSound(SOUND_TOO_LOW_FLAPS);
        WithdrawAuralSound(SOUND_TOO_LOW_GEAR);
    } else {
        // The speed limit slopes with height: 235 kt at 600 ft, 190 kt at 200 ft and about 179 kt
        // at 100 ft.
        if (ra < 1000.0f && in.casKt > 190.0f + 0.1125f * (ra - 200.0f)) Request(SOUND_TOO_LOW_TERRAIN);
        else WithdrawAuralSound(SOUND_TOO_LOW_TERRAIN);
        if (ra < 200.0f && in.casKt < 190.0f && in.flaps < kLandingFlaps && in.flapOverride == 0) {
            Request(SOUND_TOO_LOW_FLAPS);
        } else {
            WithdrawAuralSound(SOUND_TOO_LOW_FLAPS);
        }
        if (ra < 500.0f && in.casKt < 190.0f && in.gear < kGearDown && in.gearOverride == 0) {
            Request(SOUND_TOO_LOW_GEAR);
        } else {
            WithdrawAuralSound(SOUND_TOO_LOW_GEAR);
        }
    }
    if (cockpitStateRecord != nullptr) {
        // Taken from the request flags before RunGpwsModes cancels the lower ids.
        cockpitStateRecord->configurationAlert = Requested(SOUND_TOO_LOW_FLAPS) || Requested(SOUND_TOO_LOW_GEAR);
    }
}

void SinkRateMode() {
    const float ra = gpwsInputs.radioAltitudeFt;
    if (ra > 30.0f && ra < 2450.0f && gpwsInputs.verticalSpeedFpm < -1200.0f - 1.52f * ra) Request(SOUND_SINK_RATE);
    else WithdrawAuralSound(SOUND_SINK_RATE);
}

// At any height this limit is steeper than the sink-rate one (3700 against 2720 ft/min at 1000
// ft), so both are requested together; running later, this one becomes the active message.
void PullUpMode() {
    const float ra = gpwsInputs.radioAltitudeFt;
    if (ra > 30.0f && ra < 2450.0f && gpwsInputs.verticalSpeedFpm < -1500.0f - 2.2f * ra) Request(SOUND_PULL_UP);
    else WithdrawAuralSound(SOUND_PULL_UP);
}

// Rising terrain: the radio altitude closing faster than the envelope allows.
void TerrainPullUpMode() {
    const GpwsInputs& in = gpwsInputs;
    const float ra = in.radioAltitudeFt;
    // The two bands meet at 1700 ft, and the higher one asks for more speed. Closure is negative
    // while the radio altitude shrinks: at 1000 ft it must be below -3200 ft/min.
    const bool fast = in.casKt > 250.0f && ra >= 1700.0f && ra < 2450.0f;
    const bool slow = in.casKt > 190.0f && ra > 100.0f && ra < 1700.0f;
    if (in.closureRateFpm < -2000.0f - 1.2f * ra && (fast || slow)) Request(SOUND_TERRAIN_PULL_UP);
    else WithdrawAuralSound(SOUND_TERRAIN_PULL_UP);
}

void MinimumsMode() {
    const GpwsInputs& in = gpwsInputs;
    AuralSoundRecord& mode = auralSounds[SOUND_MINIMUMS];
    const float ra = in.radioAltitudeFt;
    const float dh = static_cast<float>(in.decisionHeightFt);
    // The 10 ft margin keeps small height changes around the decision height from repeating the
    // call. With 200 ft set, it arms above 210 ft and calls once at or below 200 ft; a setting
    // under 50 ft gives no call.
    if (ra > dh + 10.0f) mode.armed = 1;
    if (in.decisionHeightFt >= 50 && ra <= dh && mode.armed != 0) {
        mode.armed = 0;
        Request(SOUND_MINIMUMS);
    } else {
        WithdrawAuralSound(SOUND_MINIMUMS);
    }
}

struct Callout {
    AuralSoundId sound;
    float heightFt;
    float armAboveFt;
    bool silentNearDecisionHeight;
};
// In ascending order of height.
const Callout kCallouts[] = {
    {SOUND_CALLOUT_10, 10, 50, false},     {SOUND_CALLOUT_20, 20, 50, false},
    {SOUND_CALLOUT_30, 30, 50, false},     {SOUND_CALLOUT_40, 40, 50, false},
    {SOUND_CALLOUT_50, 50, 100, false},    {SOUND_CALLOUT_100, 100, 150, true},
    {SOUND_CALLOUT_200, 200, 250, true},   {SOUND_CALLOUT_300, 300, 350, true},
    {SOUND_CALLOUT_400, 400, 450, true},   {SOUND_CALLOUT_500, 500, 550, true},
    {SOUND_CALLOUT_2500, 2500, 2550, true},
};
// Above this height the callouts are not evaluated, so the 2500 ft one arms between 2550 and 2700
// ft.
constexpr float kCalloutCeilingFt = 2700.0f;
// A callout this close to the decision height gives way to the minimums call.
constexpr float kCalloutDecisionHeightBandFt = 30.0f;

}  // namespace

float GlideslopeThreshold(float radioAltitudeFt) {
    // Below 150 ft the threshold widens as the aircraft descends, joining 50 at 150 ft.
    if (radioAltitudeFt >= 150.0f) return 50.0f;
    // At 90 ft this gives 50 + 60 / 120 * 70 = 85, and at 30 ft it gives 120.
    return 50.0f + (150.0f - radioAltitudeFt) / 120.0f * 70.0f;
}

// Seeds the previous values from the present ones, so that the first closure rate is not measured
// from a height of zero.
void StartGpwsPreviousValues() {
    GpwsState& s = gpwsState;
    s.previousNow = TokenValue(TOKEN_TICK18);
    s.previousRadioAltitudeFt = static_cast<float>(RadioAltitudeFt(TokenValue(TOKEN_HEIGHT_ABOVE_GROUND_M)));
    s.previousLatitudeRaw = TokenValue(TOKEN_RAW_LATITUDE);
    s.previousLongitudeRaw = TokenValue(TOKEN_RAW_LONGITUDE);
}

void ReadGpwsInputs() {
    GpwsInputs& in = gpwsInputs;
    GpwsState& s = gpwsState;
    // Without this, a message from the last cycle would go on cancelling the sounds below it in
    // RunGpwsModes.
    s.activeMessage = 0;
    in.now = TokenValue(TOKEN_TICK18);
    in.casKt = std::fmin(static_cast<float>(airData.calibratedAirspeedKt), kCasLimitKt);
    in.verticalSpeedFpm = static_cast<float>(TokenValue(TOKEN_VERTICAL_SPEED)) * kVerticalSpeedFpmPerUnit;
    in.radioAltitudeFt = static_cast<float>(RadioAltitudeFt(TokenValue(TOKEN_HEIGHT_ABOVE_GROUND_M)));
    // Across the tick counter's wrap, and no rate from a cycle without ticks (a pause).
    const int32_t elapsed = TicksSince(static_cast<int32_t>(s.previousNow), static_cast<int32_t>(in.now));
    // Negative when closing: 10 ft lost in 2 ticks is -10 * 1080 / 2 = -5400 ft/min.
    in.closureRateFpm =
        elapsed > 0 ? (in.radioAltitudeFt - s.previousRadioAltitudeFt) * kTicksPerMinute / elapsed : 0.0f;
    s.previousNow = in.now;
    s.previousRadioAltitudeFt = in.radioAltitudeFt;
    const double latitude = TokenValue(TOKEN_RAW_LATITUDE);
    const double longitude = TokenValue(TOKEN_RAW_LONGITUDE);
    // An exact comparison of the raw values, so any movement at all lifts this inhibit.
    in.positionUnchanged = latitude == s.previousLatitudeRaw && longitude == s.previousLongitudeRaw;
    s.previousLatitudeRaw = latitude;
    s.previousLongitudeRaw = longitude;

    double bank = TokenValue(TOKEN_BANK_DEG);
    // Brings 0..360 to a signed angle before the sign is dropped: 350 becomes -10 and then 10
    // degrees, so left and right bank count alike.
    if (bank > 180.0) bank -= 360.0;
    in.bankDeg = static_cast<float>(std::fabs(bank));
    in.glideslopeDeviation = static_cast<float>(TokenValue(TOKEN_GLIDESLOPE_DEVIATION));
    in.flaps = static_cast<float>(TokenValue(TOKEN_FLAPS));
    in.gear = static_cast<float>(TokenValue(TOKEN_GEAR));
    in.onGround = TokenValue(TOKEN_ON_GROUND) == 1.0;
    in.powered = busPowerCopy == BUS_POWERED;
    const CockpitStateRecord* c = cockpitStateRecord;
    in.slewing = c != nullptr && c->slewing != 0;
    in.glideslopeInhibited = c != nullptr && c->glideslopeInhibit != 0;
    in.decisionHeightFt = c != nullptr ? c->decisionHeight : 0;
    in.calloutsOn = c != nullptr && (c->optionBits & OPTION_ALTITUDE_CALLOUTS) != 0;
    // Without the alert record both overrides count as off.
    in.flapOverride = alertRecord != nullptr && alertRecord->gpwsFlapOverride != 0;
    in.gearOverride = alertRecord != nullptr && alertRecord->gpwsGearOverride != 0;
}

// Plays at once, with the time from the last ReadGpwsInputs, and clears the request so that it is
// served once. It bypasses Request and leaves activeMessage as it was.
void ServeGpwsTestRequest() {
    CockpitStateRecord* c = cockpitStateRecord;
    if (c == nullptr || c->gpwsTestRequest != 1) return;
    RequestAuralSound(SOUND_GPWS_TEST);
    PlayRequestedSounds(auralSounds, gpwsInputs.now);
    c->gpwsTestRequest = 0;
}

// Zeroed inputs read as unpowered, so after ResetGpws this holds until ReadGpwsInputs has run.
bool GpwsInhibited() {
    const GpwsInputs& in = gpwsInputs;
    return in.positionUnchanged != 0 || in.powered == 0 || in.onGround != 0 || in.slewing != 0;
}

void CancelGpwsSounds() {
    // Relies on the enum order: every id from the bank angle to the TCAS traffic sound is
    // cancelled, both ends included.
    for (int id = SOUND_BANK_ANGLE; id <= SOUND_TCAS_TRAFFIC; ++id) CancelAuralSound(static_cast<AuralSoundId>(id));
    if (CockpitStateRecord* c = cockpitStateRecord) {
        c->gpwsAlert = 0;
        c->glideslopeAlert = 0;
        c->configurationAlert = 0;
    }
}

void RunGpwsModes() {
    GlideslopeMode();
    BankAngleMode();
    DontSinkMode();
    TerrainMode();
    TooLowModes();
    SinkRateMode();
    PullUpMode();
    TerrainPullUpMode();
    MinimumsMode();
    if (CockpitStateRecord* c = cockpitStateRecord) {
        bool any = false;
        // Counted before the cancelling below, so a request that a higher message is about to
        // silence still lights the alert.
        for (int id = SOUND_DONT_SINK; id <= SOUND_TERRAIN_PULL_UP; ++id) any = any || auralSounds[id].request != 0;
        c->gpwsAlert = any ? 1 : 0;
    }
    // With no request this cycle activeMessage is 0 and nothing is cancelled. The active sound
    // itself and higher ids are left alone.
    for (int id = SOUND_BANK_ANGLE; id < gpwsState.activeMessage; ++id) CancelAuralSound(static_cast<AuralSoundId>(id));
}

void RunAltitudeCallouts() {
    const GpwsInputs& in = gpwsInputs;
    const float ra = in.radioAltitudeFt;
    if (ra > kCalloutCeilingFt || in.calloutsOn == 0) return;
    // A fast descent can pass several heights in one cycle, and each armed callout passed is then
    // requested.
    for (const Callout& callout : kCallouts) {
        AuralSoundRecord& record = auralSounds[callout.sound];
        if (ra > callout.armAboveFt) record.armed = 1;
        if (record.armed == 0) {
            WithdrawAuralSound(callout.sound);
        } else if (ra <= callout.heightFt) {
            // Disarmed even when the call is suppressed, so it cannot sound late once clear of the
            // decision height. With 200 ft set, the 200 ft callout reached at 198 ft is used up
            // silently.
            record.armed = 0;
            const bool nearDecisionHeight =
                std::fabs(ra - static_cast<float>(in.decisionHeightFt)) < kCalloutDecisionHeightBandFt;
            if (!callout.silentNearDecisionHeight || !nearDecisionHeight) RequestAuralSound(callout.sound);
        }
    }
}

void ResetGpws() {
    gpwsInputs = GpwsInputs{};
    gpwsState = GpwsState{};
    // Zero would mean already called, leaving a bank of 35 degrees or more silent until it had
    // first dropped under 30.
    gpwsState.bankLatch35 = gpwsState.bankLatch40 = gpwsState.bankLatch45 = 1;
}
