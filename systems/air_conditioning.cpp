/*
 * Runs the cabin air: the fan and pack sounds, three zone temperatures, the cabin's calls about
 * cold, heat or missing packs, and the zones' inop lights. UpdateAirConditioning is the periodic
 * entry; it takes one snapshot of the inputs and passes it through the steps in a fixed order. The
 * fan step comes before the temperatures because its playing flag sets their update interval, and
 * the temperatures come before the complaints that judge them. Temperatures and lights live in the
 * shared pressurization record, the fan's pitch and the cabin calls in systemsState, and timers
 * and sound levels in the file-local state.
 */
#include "systems/air_conditioning.h"

#include <algorithm>
#include <cmath>

#include "afds/module/module_values.h"
#include "afds/module/afds_services.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/logic/ticks.h"
#include "systems/systems_common.h"

namespace {

constexpr int32_t kZones = 3;   // in the record's order: zone 3, zone 2, zone 1
// Updates with the simulator window in front that must pass before the fan or pack sound may
// start. Losing the foreground pauses the count but does not restart it.
constexpr int32_t kForegroundFrames = 20;
constexpr int32_t kFanFrequencyStepHz = 1000;
constexpr double kPackSoundPerPack = 50.0;
constexpr double kPackSoundFull = 100.0;
// At this rate one pack's sound takes 100 frames to build from 0 to 50, and two packs take 200 to
// reach 100.
constexpr double kPackSoundStepPerFrame = 0.5;

// The zones are brought toward their targets every 810 ticks at 1x (45 s), twice
// as often while the recirculation fans are off.
constexpr double kTemperatureIntervalTicksX100 = 810.0 * 100.0;
constexpr double kClosedCabinTemperatureF = 95.0;   // no pack, doors shut: the cabin heats up
constexpr int32_t kSelectorWithoutTrim = 100;       // above: the position without trim control
constexpr double kUntrimmedTargetF = 75.0;
constexpr double kTrimTargetLowestF = 65.0;
constexpr double kTrimTargetSpanF = 20.0;
// Indexed directly by the pack selector. Entries 0 and 1 are placeholders that PackOutletF does
// not read, and kPackSelectorLast must not go beyond the last entry.
constexpr double kPackOutletF[] = {0.0, 0.0, 75.0, 65.0, 85.0};   // by selector 2 (75 F), 3 (65 F), 4 (85 F)
constexpr double kUnpoweredPackOutletF = 85.0;
constexpr double kFailedPackOutletF = 90.0;
constexpr double kTemperatureStepF = 0.5;
// The cargo heat's overheat clears by itself in cool air.
constexpr double kCargoClearsAtOrBelowC = 25.0;
constexpr double kCargoClearsAtOrBelowExitOpenC = 30.0;
constexpr double kCargoClearBelow = 10.0;

// The cabin's complaints: thresholds of 70..74 F (cold) and 5 F above (hot), a
// delay of 420..620 s from this table, one call at most every minute.
constexpr int32_t kColdThresholdLowestF = 70;
constexpr int32_t kColdThresholdSpanF = 5;
constexpr int32_t kHotAboveColdF = 5;
// Read at choice plus zone index, and at choice plus 3 for the packs-off call. With choice 1 the
// three zones get 460, 500 and 540 s, and the packs-off call 580 s.
constexpr int32_t kComplaintDelaysSeconds[] = {420, 460, 500, 540, 580, 620};
constexpr int32_t kLastDelayChoice = 2;
constexpr int32_t kPacksOffDelayOffset = 3;
constexpr int32_t kCallSpacingTicks = 1080;
constexpr double kComplaintsBelowFt = 5000.0;   // radio height; below it, moving, the cabin is busy
constexpr double kComplaintsWhenSlowerKt = 1.0;
// These three tables follow the record's order, so index 0 belongs to zone 3: messages 62 and 65,
// station 2.
constexpr int32_t kColdMessage[kZones] = {62, 61, 60};
constexpr int32_t kHotMessage[kZones] = {65, 64, 63};
constexpr int32_t kZoneStation[kZones] = {2, 1, 0};
constexpr int32_t kDirectCallStation = 2;   // zone 3's station: called without a draw
constexpr int32_t kPacksOffMessage = 71;
constexpr int32_t kAnyCabinStation = 3;
constexpr int32_t kCabinStationsCalled = 3;

struct AirConditioningState {
    int32_t foregroundCountdown = kForegroundFrames;
    bool fanPlaying = false;
    bool packSoundPlaying = false;
    double packSoundLevel = 0.0;
    ConfirmationTimer temperatureUpdate;
    // The cold thresholds are drawn once and then kept until the state is reset.
    bool thresholdsDrawn = false;
    int32_t coldThresholdF[kZones] = {};
    ConfirmationTimer cold[kZones];
    ConfirmationTimer hot[kZones];
    ConfirmationTimer packsOff;
    // Runs from the last zone complaint; while it runs, no other zone complaint is due.
    ConfirmationTimer lastCall;
};

AirConditioningState state;

struct AirConditioningInputs {
    int32_t nowTick;
    bool leftMain;
    bool rightMain;
    bool battery;
    bool paused;
    bool foreground;
    int32_t volume;
    int32_t viewMode;
    int32_t simRateX100;
    bool exitOpen;
    bool doorOpen;          // token 0x364
    double outsideC;
    double radioHeightFt;
    double groundSpeedKt;
    int32_t packsOperating;
};

AirConditioningInputs ReadInputs() {
    AirConditioningInputs in = {};
    const ElectricalSystemRecord& e = *electricalRecord;
    const PressurizationRecord& pr = *pressurizationRecord;
    in.nowTick = CurrentTick();
    in.leftMain = BusPowered(e.leftMainAcBus);
    in.rightMain = BusPowered(e.rightMainAcBus);
    in.battery = BusPowered(e.batteryBus);
    in.paused = hubMainRecord->paused != 0;
    in.foreground = GetForegroundWindow() == hubMainRecord->simulatorWindow;
    in.volume = GaugeSoundVolume();
    in.viewMode = cockpitStateRecord->viewMode;
    in.simRateX100 = afdsRecord->simRateX100;
    in.exitOpen = doorsGroundRecord->exitOpenState != 0;
    in.doorOpen = SimToken(TOKEN_MAIN_DOOR_POSITION) != 0.0;
    in.outsideC = SimToken(TOKEN_AMBIENT_TEMPERATURE);
    in.radioHeightFt = afdsRecord->radioHeight;
    in.groundSpeedKt = afdsRecord->speedKt;
    in.packsOperating = (pr.leftPackOperating != 0) + (pr.rightPackOperating != 0);
    return in;
}

LPDIRECTSOUNDBUFFER FanBuffer() { return static_cast<LPDIRECTSOUNDBUFFER>(hubSoundSlotB[HUB_SOUND_FAN]); }

void SetFanFrequency() {
    LPDIRECTSOUNDBUFFER fan = FanBuffer();
    // The slot may hold no buffer, in which case the pitch is still tracked in systemsState but
    // not applied.
    if (fan != nullptr) fan->SetFrequency(static_cast<DWORD>(systemsState.fanFrequencyHz));
}

int32_t* StationLight(int32_t station) {
    switch (station) {
        case 0: return &radioAudioRecord->cabinCallLightStation0;
        case 1: return &radioAudioRecord->cabinCallLightStation1;
        case 2: return &radioAudioRecord->cabinCallLight;
        case 4: return &radioAudioRecord->cabinCallLightStation4;
        default: return nullptr;   // station 3 has no light
    }
}

// The fans run up to full speed in their sound's pitch, and wind down before
// they fall silent.
void UpdateFanSound(const AirConditioningInputs& in) {
    const PressurizationRecord& pr = *pressurizationRecord;
    const ElectricalSystemRecord& e = *electricalRecord;
    // Either cargo fire flag stops both fans, whatever their switches and buses say.
    const bool cargoFire = alertRecord->cargoFireFlag1 != 0 || alertRecord->cargoFireFlag2 != 0;
    const bool fansOn = ((pr.leftRecircFanSwitch != 0 && BusPowered(e.leftUtilityBus)) ||
                         (pr.rightRecircFanSwitch != 0 && BusPowered(e.rightUtilityBus))) &&
                        !cargoFire;
    int32_t& frequency = systemsState.fanFrequencyHz;
    if (fansOn) {
        if (!state.fanPlaying) {
            // Until the foreground countdown has run out nothing starts, but the branch is tried
            // again on each frame while the fans are on.
            if (state.foregroundCountdown == 0) {
                ControlHubSound(FanBuffer(), kFullSoundVolume, SOUND_CONTROL_START, SOUND_MODE_COCKPIT_ONLY);
                SetFanFrequency();
                StartSound(FanBuffer(), in.volume, in.viewMode, SOUND_MODE_COCKPIT_ONLY);
                state.fanPlaying = true;
            }
        } else if (frequency < kFanFullFrequencyHz) {
            frequency = std::min(frequency + kFanFrequencyStepHz, kFanFullFrequencyHz);
            SetFanFrequency();
        }
    } else if (state.fanPlaying) {
        // The sound keeps playing while its pitch steps down. If the fans come back on meanwhile,
        // fanPlaying is still true and the pitch climbs again from where it stands, without a new
        // start.
        if (frequency > kFanStoppedFrequencyHz) {
            frequency -= kFanFrequencyStepHz;
            SetFanFrequency();
        } else {
            StartSound(FanBuffer(), 0, in.viewMode, SOUND_MODE_COCKPIT_ONLY);
            ControlHubSound(FanBuffer(), 0, SOUND_CONTROL_STOP, SOUND_MODE_COCKPIT_ONLY);
            state.fanPlaying = false;
        }
    } else {
        // While the fans are silent the pitch is held at the stopped value, so that the next start
        // runs up from there.
        frequency = kFanStoppedFrequencyHz;
    }
}

// The packs' sound: half for each pack running on an unshed utility bus.
void UpdatePackSound(const AirConditioningInputs& in) {
    const PressurizationRecord& pr = *pressurizationRecord;
    const ElectricalSystemRecord& e = *electricalRecord;
    const int32_t heard = (pr.leftPackOperating != 0 && e.leftUtilityBusShed == 0) +
                          (pr.rightPackOperating != 0 && e.rightUtilityBusShed == 0);
    const double target = std::min(kPackSoundPerPack * heard, kPackSoundFull);
    double& level = state.packSoundLevel;
    // A pause freezes the level; otherwise it moves by at most half a unit and lands exactly on
    // the target, which the comparisons with 0.0 below depend on.
    if (!in.paused) {
        if (level < target) level = std::min(level + kPackSoundStepPerFrame, target);
        else if (level > target) level = std::max(level - kPackSoundStepPerFrame, target);
        level = std::clamp(level, 0.0, kPackSoundFull);
    }
    LPDIRECTSOUNDBUFFER packs = soundBuffers[SOUND_PACKS];
    // The sound is kept silent during the countdown, yet the level has already moved above. After
    // 20 unpaused frames with a pack running it starts at 10, not at 0.
    if (state.foregroundCountdown != 0) {
        StartSound(packs, 0, in.viewMode, SOUND_MODE_COCKPIT_ONLY);
        return;
    }
    // The level acts as a percentage of the gauge volume: level 50 at volume 80 gives 40.
    const int32_t volume = static_cast<int32_t>(level * 0.01 * in.volume);
    if (level != 0.0 && !state.packSoundPlaying) {
        ControlHubSound(packs, static_cast<int32_t>(level), SOUND_CONTROL_START, SOUND_MODE_COCKPIT_ONLY);
        StartSound(packs, volume, in.viewMode, SOUND_MODE_COCKPIT_ONLY);
        state.packSoundPlaying = true;
    } else if (level == 0.0 && state.packSoundPlaying) {
        ControlHubSound(packs, 0, SOUND_CONTROL_STOP, SOUND_MODE_COCKPIT_ONLY);
        StartSound(packs, 0, in.viewMode, SOUND_MODE_COCKPIT_ONLY);
        state.packSoundPlaying = false;
    }
    if (target != level) {
        StartSound(packs, volume, in.viewMode, SOUND_MODE_COCKPIT_ONLY);
        ControlHubSound(packs, static_cast<int32_t>(level), SOUND_CONTROL_VOLUME, SOUND_MODE_COCKPIT_ONLY);
    }
}

bool AutoPackFailed(int side, int32_t failure) {
    return side == 0 ? (failure == PACK_FAILURE_LEFT || failure == PACK_FAILURE_BOTH)
                     : (failure == PACK_FAILURE_RIGHT || failure == PACK_FAILURE_BOTH);
}

// What a pack delivers, by its selector: 75, 65 or 85 F at the fixed positions;
// in AUTO the coolest zone's demand with trim air, else 75 F.
double PackOutletF(int32_t selector, bool trimAir, double baseTargetF) {
    // Positions 0 and 1 fall through to the line below. For 0 the result stands only until
    // ZoneTargets copies the other pack's outlet over it.
    if (selector >= 2 && selector <= kPackSelectorLast) return kPackOutletF[selector];
    return trimAir ? baseTargetF : kUntrimmedTargetF;
}

void ZoneTargets(const AirConditioningInputs& in, const int32_t* selector, double* targetF) {
    const PressurizationRecord& pr = *pressurizationRecord;
    // With no pack operating the selectors do not matter. A closed cabin drifts toward 95 F, and
    // an open door or exit lets it drift toward the outside air, where 10 C gives 50 F.
    if (in.packsOperating == 0) {
        const double closed = !in.exitOpen && !in.doorOpen ? kClosedCabinTemperatureF : in.outsideC * 1.8 + 32.0;
        std::fill(targetF, targetF + kZones, closed);
        return;
    }
    const bool trimAir = pr.trimAirSwitch != 0;
    // The lowest selector is the coolest demand. At 40 it gives 40 * 0.2 + 65 = 73 F. Only when
    // all three are above 100 is the base above 100 as well, and then 75 F is used.
    const int32_t base = *std::min_element(selector, selector + kZones);
    const double baseTargetF = base > kSelectorWithoutTrim ? kUntrimmedTargetF : base * 0.2 + kTrimTargetLowestF;
    const int32_t packSelector[2] = {pr.leftPackSelector, pr.rightPackSelector};
    const bool packPowered[2] = {in.leftMain, in.rightMain};
    double outletF[2];
    for (int side = 0; side < 2; ++side) {
        outletF[side] = PackOutletF(packSelector[side], trimAir, baseTargetF);
        // The order of these overrides matters: a dead main bus replaces the selector's outlet
        // with 85 F, and a failed pack in AUTO then replaces either with 90 F.
        if (!packPowered[side]) outletF[side] = kUnpoweredPackOutletF;
        if (packSelector[side] == 1 && AutoPackFailed(side, pr.packFailure)) outletF[side] = kFailedPackOutletF;
    }
    // A pack switched off takes the other's outlet, so the average is that of the remaining pack:
    // left off and right at 65 F averages 65 F. This must follow the overrides so that the final
    // value is copied.
    if (packSelector[0] == 0) outletF[0] = outletF[1];
    if (packSelector[1] == 0) outletF[1] = outletF[0];
    const double averageF = (outletF[0] + outletF[1]) / 2.0;
    for (int zone = 0; zone < kZones; ++zone) {
        if (!trimAir || selector[zone] > kSelectorWithoutTrim) {
            targetF[zone] = averageF;
        } else {
            // The selector's share of the 20 F span is cut to whole degrees: selector 33 gives
            // 6.6, cut to 6, so the target is 71 F.
            targetF[zone] = kTrimTargetLowestF + static_cast<int32_t>(selector[zone] * kTrimTargetSpanF / 100);
        }
    }
    // Without a healthy pack in AUTO nothing cools a zone below the packs' air.
    const bool healthyAuto = (packSelector[0] == 1 && !AutoPackFailed(0, pr.packFailure)) ||
                             (packSelector[1] == 1 && !AutoPackFailed(1, pr.packFailure));
    // With both packs fixed at 75 F, a zone asking for 65 F is raised to 75 F, while one asking
    // for 83 F keeps its target.
    if (!healthyAuto) {
        for (int zone = 0; zone < kZones; ++zone) targetF[zone] = std::max(targetF[zone], averageF);
    }
}

// A time-rate factor of 0 or less never brings the next update.
bool TemperatureUpdateDue(const AirConditioningInputs& in) {
    // A timer that is not running marks the first pass after a reset, which updates at once.
    if (!state.temperatureUpdate.running) return true;
    if (in.simRateX100 <= 0) return false;
    // Dividing by 1 with the fans playing and by 2 without gives 810 or 405 ticks at 1x, and 202.5
    // at 4x with the fans playing. The sound's flag decides, not the switches, so fans that are
    // winding down still count as on.
    const double intervalTicks = kTemperatureIntervalTicksX100 / in.simRateX100 / (2 - (state.fanPlaying ? 1 : 0));
    return ConfirmationTicks(state.temperatureUpdate, in.nowTick) > intervalTicks;
}

void UpdateZoneTemperatures(const AirConditioningInputs& in) {
    if (!TemperatureUpdateDue(in)) return;
    StartConfirmation(state.temperatureUpdate, in.nowTick);
    PressurizationRecord& pr = *pressurizationRecord;
    // The pointers and the selectors below must keep the same zone order, since one index reads
    // both.
    double* temperatureF[kZones] = {&pr.zone3TemperatureF, &pr.zone2TemperatureF, &pr.zone1TemperatureF};
    const int32_t selector[kZones] = {pr.zone3TemperatureSelector, pr.zone2TemperatureSelector,
                                      pr.zone1TemperatureSelector};
    double targetF[kZones];
    ZoneTargets(in, selector, targetF);
    for (int zone = 0; zone < kZones; ++zone) {
        // At least 0.5 F per update, plus a random part drawn separately for each zone. The min
        // and max below stop a zone at its target: 74.4 F with a step of 0.9 toward 75 ends at 75.
        const double step = kTemperatureStepF + SystemsRandom() / kSystemsRandomMax;
        double& t = *temperatureF[zone];
        if (t < targetF[zone]) t = std::min(t + step, targetF[zone]);
        else if (t > targetF[zone]) t = std::max(t - step, targetF[zone]);
    }
    // Each cargo hold draws, cool enough or not, so that the draws stay in step.
    const double clearsAtOrBelowC = in.exitOpen ? kCargoClearsAtOrBelowExitOpenC : kCargoClearsAtOrBelowC;
    for (int32_t* overheat : {&doorsGroundRecord->cargoHeatForwardOverheat, &doorsGroundRecord->cargoHeatAftOverheat}) {
        const double draw = SystemsRandom() / kSystemsRandomMax;
        // This only clears an overheat and never sets one. The cooler the air, the likelier it is:
        // at 20 C the draw must be under 0.5, and below freezing the product cannot reach 10.
        if (in.outsideC <= clearsAtOrBelowC && draw * in.outsideC < kCargoClearBelow) *overheat = 0;
    }
}

bool ComplaintDue(const ConfirmationTimer& timer, int32_t delayTicks, int32_t nowTick) {
    return ConfirmationElapsed(timer, delayTicks, nowTick) && !state.lastCall.running;
}

void Complain(ConfirmationTimer& timer, int zone, int32_t message, const AirConditioningInputs& in) {
    // Zone index 0 goes straight to its station. The others pass through PlaceCabinCall, which
    // uses up one random draw even though the station is already known.
    if (zone == 0) {
        CallCabinStation(systemsState.cabinCalls, kDirectCallStation, message);
    } else {
        PlaceCabinCall(systemsState.cabinCalls, kZoneStation[zone], message);
    }
    // Cancelling makes a lasting complaint wait its whole delay again, because FollowComplaint
    // restarts the timer on a later pass if the zone is still uncomfortable.
    CancelConfirmation(timer);
    StartConfirmation(state.lastCall, in.nowTick);
}

void FollowComplaint(ConfirmationTimer& timer, bool condition, int32_t nowTick) {
    // A timer already running is left alone, since restarting it on each pass would keep the delay
    // from ever elapsing.
    if (!condition) CancelConfirmation(timer);
    else if (!timer.running) StartConfirmation(timer, nowTick);
}

// A zone that stays too cold or too warm brings a call from its station after a
// delay, one call a minute at most; both packs off bring one from anywhere.
void UpdateComplaints(const AirConditioningInputs& in) {
    // Without battery power nothing here runs: no draws, no calls, and the timers are left as they
    // are.
    if (!in.battery) return;
    const PressurizationRecord& pr = *pressurizationRecord;
    if (!state.thresholdsDrawn) {
        for (int zone = 0; zone < kZones; ++zone) {
            state.coldThresholdF[zone] =
                kColdThresholdLowestF + static_cast<int32_t>(kColdThresholdSpanF * SystemsRandom() / kSystemsRandomMax);
        }
        state.thresholdsDrawn = true;
    }
    // Drawn anew on every pass, so a delay is not fixed when a timer starts; a later pass may test
    // the same timer against a shorter or longer one. The cap of 2 keeps the highest index, choice
    // plus 3, at the last of the six delays.
    const int32_t choice =
        std::min(static_cast<int32_t>(3 * SystemsRandom() / kSystemsRandomMax), kLastDelayChoice);
    const double temperatureF[kZones] = {pr.zone3TemperatureF, pr.zone2TemperatureF, pr.zone1TemperatureF};
    // Both parts must hold to silence the zones. At 3000 ft and 140 kt their timers are dropped;
    // parked at 0 kt or cruising above 5000 ft they are followed.
    if (in.radioHeightFt <= kComplaintsBelowFt && in.groundSpeedKt >= kComplaintsWhenSlowerKt) {
        for (int zone = 0; zone < kZones; ++zone) {
            CancelConfirmation(state.cold[zone]);
            CancelConfirmation(state.hot[zone]);
        }
    } else {
        for (int zone = 0; zone < kZones; ++zone) {
            FollowComplaint(state.cold[zone], temperatureF[zone] < state.coldThresholdF[zone], in.nowTick);
            FollowComplaint(state.hot[zone], temperatureF[zone] > state.coldThresholdF[zone] + kHotAboveColdF,
                            in.nowTick);
        }
    }
    // Released before the loops, so that a complaint held back by the spacing can call on this
    // very pass.
    if (state.lastCall.running && ConfirmationElapsed(state.lastCall, kCallSpacingTicks, in.nowTick)) {
        CancelConfirmation(state.lastCall);
    }
    for (int zone = 0; zone < kZones; ++zone) {
        const int32_t delayTicks = kTicksPerSecond * kComplaintDelaysSeconds[choice + zone];
        // The first call starts lastCall, which holds back the rest of this loop and the hot loop.
        // Cold therefore goes before hot, and a lower index before a higher one; the zones held
        // back keep their timers.
        if (ComplaintDue(state.cold[zone], delayTicks, in.nowTick)) {
            Complain(state.cold[zone], zone, kColdMessage[zone], in);
        }
    }
    for (int zone = 0; zone < kZones; ++zone) {
        const int32_t delayTicks = kTicksPerSecond * kComplaintDelaysSeconds[choice + zone];
        if (ComplaintDue(state.hot[zone], delayTicks, in.nowTick)) {
            Complain(state.hot[zone], zone, kHotMessage[zone], in);
        }
    }
    // Both packs off: the call comes whatever the last one was, and again after
    // each delay for as long as both stay off.
    if (in.packsOperating == 0 && !state.packsOff.running) StartConfirmation(state.packsOff, in.nowTick);
    // Only both packs operating cancels the count. With one operating it is neither started nor
    // cancelled.
    if (in.packsOperating == 2) CancelConfirmation(state.packsOff);
    const int32_t packsOffDelayTicks = kTicksPerSecond * kComplaintDelaysSeconds[choice + kPacksOffDelayOffset];
    if (ConfirmationElapsed(state.packsOff, packsOffDelayTicks, in.nowTick)) {
        const int32_t station = static_cast<int32_t>(kCabinStationsCalled * SystemsRandom() / kSystemsRandomMax);
        // Neither reads nor starts lastCall, so this call does not hold back the zones'
        // complaints.
        CallCabinStation(systemsState.cabinCalls, station, kPacksOffMessage);
        StartConfirmation(state.packsOff, in.nowTick);
    }
}

void UpdateZoneInopLights(const PressurizationRecord& pr, bool rightMain) {
    PressurizationRecord& out = *pressurizationRecord;
    const bool trimAir = pr.trimAirSwitch != 0;
    const auto light = [&](int32_t selector) {
        // A zone's light means it has no trim control of its own, because trim air is off or its
        // selector is above 100. Without the right main bus all three are dark.
        return rightMain && (!trimAir || selector > kSelectorWithoutTrim) ? 1 : 0;
    };
    out.zone1InopLight = light(pr.zone1TemperatureSelector);
    out.zone2InopLight = light(pr.zone2TemperatureSelector);
    out.zone3InopLight = light(pr.zone3TemperatureSelector);
}

}  // namespace

void CallCabinStation(CabinCallStationsState& slots, int32_t station, int32_t message) {
    // The station indexes the slot arrays, so anything out of range is dropped before they are
    // touched, without a light or a chime.
    if (station < 0 || station >= kCabinCallStations) return;
    // Each station holds one call: a new one overwrites an earlier message and its tick.
    slots.message[station] = message;
    slots.callTick[station] = CurrentTick();
    if (int32_t* light = StationLight(station)) *light = 1;
    PlaySoundWithVolume(soundBuffers[SOUND_CHIME_HI], GaugeSoundVolume(), 0, cockpitStateRecord->viewMode,
                        SOUND_MODE_PLAIN);
}

void PlaceCabinCall(CabinCallStationsState& slots, int32_t station, int32_t message) {
    // Drawn before the station is looked at, so each call uses exactly one random number. For
    // kAnyCabinStation, a draw halfway up the range gives 3 * 0.5 = 1.5, cut to station 1.
    const int32_t draw = SystemsRandom();
    if (station == kAnyCabinStation) station = static_cast<int32_t>(kCabinStationsCalled * draw / kSystemsRandomMax);
    CallCabinStation(slots, station, message);
}

void UpdateAirConditioning() {
    const AirConditioningInputs in = ReadInputs();
    if (in.foreground && state.foregroundCountdown > 0) --state.foregroundCountdown;
    UpdateFanSound(in);
    UpdatePackSound(in);
    UpdateZoneTemperatures(in);
    UpdateComplaints(in);
    UpdateZoneInopLights(*pressurizationRecord, in.rightMain);
}

void PresetAirConditioningAtLoad() {
    const PressurizationRecord& pr = *pressurizationRecord;
    // With a fan switch already on at load the pitch starts at full, so the sound begins without a
    // run-up. If the fans turn out to be unpowered, UpdateFanSound puts the pitch back to the
    // stopped value.
    if (pr.leftRecircFanSwitch != 0 || pr.rightRecircFanSwitch != 0) systemsState.fanFrequencyHz = kFanFullFrequencyHz;
    systemsState.previousApuBleedValve = pneumaticsRecord->apuBleedValveOpen;
}

// Brings back the foreground countdown, forgets the drawn thresholds and stops the timers, so the
// next pass updates temperatures at once. The fan's pitch is in systemsState and is not reset
// here.
void ResetAirConditioningState() { state = {}; }
