/*
 * Works out each frame where the equipment cooling valve should stand and whether the fan should
 * run, then drives the lights and sounds from that. UpdateEquipmentCooling takes one snapshot of
 * the inputs, turns the selector into a CoolingDemand, lets load shedding overrule it, and passes
 * the result to the fan, the horn, the valve and the VALVE light in turn. The valve is written
 * before its light, so the light compares this frame's position with this frame's demand. Timers,
 * sound flags and the last selector position are kept between frames in one state object.
 */
#include "systems/equipment_cooling.h"

#include <algorithm>
#include <cstdint>

#include "afds/module/module_values.h"
#include "afds/module/afds_services.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/logic/ticks.h"
#include "systems/systems_common.h"

namespace {

// In AUTO the valve opens on the ground with both engines shut down, in air of
// 7 C or warmer.
constexpr double kValveOpensFromC = 7.0;
// An unpressurised cabin gives the override no air.
constexpr double kNoCoolingAtOrBelowPsi = 0.1;
// The tick counts work out at 18 a second: 540 is 30 s, 252 is 14 s and 990 is 55 s.
constexpr int32_t kSmokeClearsAfterTicks = 540;
constexpr int32_t kValveLightTicks = 252;
constexpr int32_t kGroundHornAfterTicks = 990;
constexpr double kFanFull = 100.0;
// The fan level is a percentage that moves by 0.8 a frame, so a full run from 0 to 100 takes about
// 125 frames.
constexpr double kFanLevelAtLoad = 0.8;
constexpr double kFanStepPerFrame = 0.8;
constexpr int32_t kForegroundFrames = 20;

struct EquipmentCoolingState {
    // Keeps the first reading of the selector from counting as a move, since there is no earlier
    // position to compare it with.
    bool started = false;
    int32_t previousSelector = 0;
    ConfirmationTimer smoke;
    ConfirmationTimer valveLight;
    ConfirmationTimer groundHorn;
    bool hornPlaying = false;
    double fanLevel = kFanLevelAtLoad;
    bool fanPlaying = false;
    // Counts only while the simulator's window is in front and is not wound back when it loses
    // focus. From 20, the fan stays muted for 19 foreground frames and can be heard from the 20th.
    int32_t foregroundCountdown = kForegroundFrames;
};

EquipmentCoolingState state;

struct CoolingInputs {
    int32_t nowTick;
    bool mainBusPowered;
    bool leftMain;
    bool loadShed;
    // Comes from the simulator, while airborne comes from afdsRecord. The VALVE light's test goes
    // by this one, the valve and the horn by the other.
    bool onGroundToken;
    bool airborne;
    bool enginesCutOff;
    double outsideC;
    double differentialPsi;
    bool paused;
    bool foreground;
    int32_t volume;
    int32_t viewMode;
};

CoolingInputs ReadInputs() {
    CoolingInputs in = {};
    const ElectricalSystemRecord& e = *electricalRecord;
    in.nowTick = CurrentTick();
    in.leftMain = BusPowered(e.leftMainAcBus);
    in.mainBusPowered = in.leftMain || BusPowered(e.rightMainAcBus);
    in.loadShed = e.leftLoadShed != 0 || e.rightLoadShed != 0;
    in.onGroundToken = SimToken(TOKEN_ON_GROUND) != 0.0;
    in.airborne = afdsRecord->airGroundState == AIR_GROUND_AIRBORNE;
    in.enginesCutOff = engineFuelRecord->leftFuelControlSwitch == 0 && engineFuelRecord->rightFuelControlSwitch == 0;
    in.outsideC = SimToken(TOKEN_AMBIENT_TEMPERATURE);
    in.differentialPsi = pressurizationRecord->cabinDifferentialPsi;
    in.paused = hubMainRecord->paused != 0;
    in.foreground = GetForegroundWindow() == hubMainRecord->simulatorWindow;
    in.volume = GaugeSoundVolume();
    in.viewMode = cockpitStateRecord->viewMode;
    return in;
}

struct CoolingDemand {
    int32_t valve;      // the valve position the selector asks for
    bool fanRunning;
    int32_t noCooling;
};

// Starts from the valve's present position with the fan off, so an unlisted selector value asks
// for no movement either. The valve itself is not written here, but override can clear the smoke
// failure in the record.
CoolingDemand SelectorDemand(const CoolingInputs& in, PressurizationRecord& p) {
    CoolingDemand demand = {p.equipmentCoolingValveOpen, false, 0};
    if (!in.mainBusPowered) return demand;   // unpowered the valve stays where it is
    switch (p.equipmentCoolingSelector) {
        case COOLING_AUTO:
            demand.valve = in.outsideC >= kValveOpensFromC && !in.airborne && in.enginesCutOff ? 1 : 0;
            demand.fanRunning = true;
            CancelConfirmation(state.smoke);
            break;
        case COOLING_STBY:
            demand.valve = 0;
            demand.fanRunning = true;
            CancelConfirmation(state.smoke);
            break;
        case COOLING_OVRD:
            demand.valve = 0;
            if (in.differentialPsi <= kNoCoolingAtOrBelowPsi) {
                demand.noCooling = 1;
                break;
            }
            // Override with the cabin's pressure blows the smoke out in half a minute.
            if (!state.smoke.running || p.equipmentCoolingFailure != COOLING_FAILURE_SMOKE) {
                // Without smoke the timer is restarted every frame, so the 30 s run from the
                // moment smoke and a pressurised override come together, not from the move of the
                // selector.
                StartConfirmation(state.smoke, in.nowTick);
            } else if (ConfirmationElapsed(state.smoke, kSmokeClearsAfterTicks, in.nowTick)) {
                p.equipmentCoolingFailure = COOLING_FAILURE_NONE;
                // The planned value has to go as well: once its countdown is over, the planned
                // failures copy it into the record every frame, and the smoke would come back.
                systemsDataRecord->plannedGroup3.values[1] = COOLING_FAILURE_NONE;
            }
            break;
        default:
            break;
    }
    return demand;
}

void UpdateFanSound(const CoolingInputs& in, bool fanRunning) {
    const double target = fanRunning ? kFanFull : 0.0;
    double& level = state.fanLevel;
    if (!in.paused) {
        // The limits land the level exactly on its target, which the comparisons with 0 and with
        // the target below rely on.
        if (level < target) level = std::min(level + kFanStepPerFrame, target);
        else if (level > target) level = std::max(level - kFanStepPerFrame, target);
    }
    if (in.foreground && state.foregroundCountdown > 0) --state.foregroundCountdown;
    LPDIRECTSOUNDBUFFER fan = soundBuffers[SOUND_EQUIP_COOLING];
    if (state.foregroundCountdown != 0) {
        StartSound(fan, 0, in.viewMode, SOUND_MODE_COCKPIT_ONLY);
        return;
    }
    // The buffer gets the level scaled by the gauge volume, so level 50 at volume 80 plays at 40.
    // The hub is sent the level alone.
    const int32_t volume = static_cast<int32_t>(level * 0.01 * in.volume);
    if (level != 0.0 && !state.fanPlaying) {
        ControlHubSound(fan, static_cast<int32_t>(level), SOUND_CONTROL_START, SOUND_MODE_COCKPIT_ONLY);
        state.fanPlaying = true;
        StartSound(fan, volume, in.viewMode, SOUND_MODE_COCKPIT_ONLY);
    } else if (level == 0.0 && state.fanPlaying) {
        ControlHubSound(fan, 0, SOUND_CONTROL_STOP, SOUND_MODE_COCKPIT_ONLY);
        state.fanPlaying = false;
        StartSound(fan, 0, in.viewMode, SOUND_MODE_COCKPIT_ONLY);
    }
    if (level != target) {
        StartSound(fan, volume, in.viewMode, SOUND_MODE_COCKPIT_ONLY);
        ControlHubSound(fan, static_cast<int32_t>(level), SOUND_CONTROL_VOLUME, SOUND_MODE_COCKPIT_ONLY);
    }
}

// The ground crew is called by horn when the equipment has gone without cooling
// on the ground for 55 s. Its timer stops only with the horn.
void UpdateGroundHorn(const CoolingInputs& in, int32_t noCooling) {
    LPDIRECTSOUNDBUFFER horn = soundBuffers[SOUND_GROUNDHORN];
    if (noCooling == 0 || in.airborne) {
        if (state.hornPlaying) {
            ControlHubSound(horn, 0, SOUND_CONTROL_STOP, SOUND_MODE_OUTSIDE_LOUDER);
            StopSound(horn);
            state.hornPlaying = false;
            CancelConfirmation(state.groundHorn);
        }
        return;
    }
    if (!state.groundHorn.running) StartConfirmation(state.groundHorn, in.nowTick);
    if (ConfirmationElapsed(state.groundHorn, kGroundHornAfterTicks, in.nowTick) && !state.hornPlaying) {
        ControlHubSound(horn, kFullSoundVolume, SOUND_CONTROL_START, SOUND_MODE_OUTSIDE_LOUDER);
        PlaySoundWithVolume(horn, in.volume, DSBPLAY_LOOPING, in.viewMode, SOUND_MODE_OUTSIDE_LOUDER);
        state.hornPlaying = true;
    }
}

// The VALVE light: for 14 s after the selector moves on the ground with the
// engines shut down (a test of the valve), else while the valve disagrees.
void UpdateValveLight(const CoolingInputs& in, PressurizationRecord& p, int32_t demandedValve) {
    if (in.onGroundToken && in.enginesCutOff && p.equipmentCoolingSelector != state.previousSelector) {
        StartConfirmation(state.valveLight, in.nowTick);
    }
    // A failed exhaust valve passes over the test, and the light shows the real disagreement
    // instead.
    if (state.valveLight.running && p.equipmentCoolingFailure != COOLING_FAILURE_EXHAUST_VALVE) {
        p.equipmentCoolingValveLight = 1;
        if (ConfirmationElapsed(state.valveLight, kValveLightTicks, in.nowTick)) {
            CancelConfirmation(state.valveLight);
            p.equipmentCoolingValveLight = 0;
        }
    } else {
        p.equipmentCoolingValveLight = p.equipmentCoolingValveOpen != demandedValve ? 1 : 0;
    }
    state.previousSelector = p.equipmentCoolingSelector;
}

}  // namespace

void UpdateEquipmentCooling() {
    const CoolingInputs in = ReadInputs();
    PressurizationRecord& p = *pressurizationRecord;
    if (!state.started) {
        state.previousSelector = p.equipmentCoolingSelector;
        state.started = true;
    }
    CoolingDemand demand = SelectorDemand(in, p);
    // Shedding is applied after the selector so that it wins, and NO COOLING then depends on the
    // cabin differential alone.
    if (in.loadShed) {
        demand.valve = 0;
        demand.fanRunning = false;
        demand.noCooling = in.differentialPsi <= kNoCoolingAtOrBelowPsi ? 1 : 0;
    }
    p.equipmentNoCoolingLight = demand.noCooling;
    UpdateFanSound(in, demand.fanRunning);
    UpdateGroundHorn(in, demand.noCooling);
    // A failed exhaust valve stays where it stood.
    if (in.leftMain && p.equipmentCoolingFailure != COOLING_FAILURE_EXHAUST_VALVE) {
        // Only the left main bus moves the valve. With just the right one powered, the selector
        // can ask for a change that is not carried out, and the VALVE light shows it.
        p.equipmentCoolingValveOpen = demand.valve;
    }
    UpdateValveLight(in, p, demand.valve);
}

// The next update takes the selector as it finds it, and the fan waits out its foreground frames
// again.
void ResetEquipmentCoolingState() { state = {}; }
