/*
 * Works out once per update what feeds each main AC bus, then derives the battery, standby and
 * utility buses, the APU cycle, the cabin call and the lights. UpdateElectricalSystem copies the
 * electrical and APU records, passes the copies through the steps and writes them back whole at
 * the end. Sources come before buses and buses before shedding; the APU steps follow, so a change
 * of APU state reaches the buses in the next update. The static state keeps timers, edge detectors
 * and the previous records, against which handler changes and bus losses are noticed.
 */
#include "systems/electrical_system.h"

#include <cmath>

#include "afds/module/module_values.h"
#include "afds/module/afds_services.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/logic/edge_detector.h"
#include "gaugekit/logic/ticks.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"

namespace {

constexpr float kGeneratorOnlineSpeed = 50.0f;     // engine speed, percent
constexpr float kDriveLightBelowSpeed = 30.0f;
constexpr int32_t kTransferTicks = 4;              // the transfer indication stands 5 ticks
constexpr int32_t kBatteryLifeTicks = 97200;       // 90 minutes at 18 ticks a second
constexpr int32_t kDoorTravelTicks = 180;
constexpr int32_t kStartSelectorSpringTicks = 36;
constexpr int32_t kCabinCallDelayTicks = 540;
constexpr double kUtilityCallAboveFt = 10000.0;
constexpr double kThrottleShedAbove = 7500.0;
constexpr double kApuFeedMinimumQuantity = 200.0;
constexpr float kApuRunSpeed = 95.0f;
constexpr double kApuStartTemperature = 620.0;
constexpr double kApuCoolingPerFrame = 20.0;
constexpr double kMinimumAmbientTemperature = 1.0;
constexpr float kApuSoundFromSpeed = 20.0f;
constexpr float kApuStoppedBelowSpeed = 15.0f;
// At 100 percent speed, 80 above the sound threshold, this gives 80 x 0.0125 = 1.0, the full gauge
// volume; the hub factor below gives 80 x 1.25 = 100.
constexpr double kApuVolumePerPercent = 0.0125;   // x gauge-sound volume
constexpr double kHubApuVolumePerPercent = 1.25;
constexpr int32_t kForegroundFrames = 20;
constexpr int32_t kUtilityLossCabinStation = 2;
constexpr int32_t kUtilityLossCabinMessage = 72;
constexpr int32_t kDecisionHeightWithoutBattery = 200;

// The APU's start indication flashes at these ticks after the start.
constexpr int32_t kStartIndicationOnTicks1 = 72;
constexpr int32_t kStartIndicationOffTicks1 = 100;
constexpr int32_t kStartIndicationOnTicks2 = 118;
constexpr int32_t kStartIndicationOffTicks2 = 146;

// The APU speed below which a start keeps the battery discharge light dark.
constexpr float kStartLightSpeedGround = 46.0f;
constexpr float kStartLightSpeedLow = 50.0f;
constexpr float kStartLightSpeedHigh = 55.0f;
constexpr double kStartLightHighAboveFt = 36000.0;

// What the electrical system reads besides its own two records.
struct ElectricalInputs {
    int32_t nowTick;
    float leftEngineSpeed;
    float rightEngineSpeed;
    float apuSpeed;
    int32_t autolandStatus;
    bool airborne;
    int32_t simRateX100;
    bool batteryModel;
    bool loadShedding;
    double altitudeFt;
    double leftThrottle;
    double rightThrottle;
    double ambientTemperature;
    double leftMainTankQuantity;
    bool apuFeedPumpFault;
    bool leftStartInProgress;
    bool rightStartInProgress;
    bool jettisonSelected;
    int32_t apuBleedLoad;
    bool apuFireHandlePulled;
    bool simulatorInForeground;
    int32_t gaugeVolume;
    int32_t viewMode;
};

struct ElectricalState {
    bool started = false;
    // The records as they stood after the previous update.
    ElectricalSystemRecord previousElectrical = {};
    ApuRecord previousApu = {};
    EdgeDetector leftGeneratorOnLine;
    EdgeDetector rightGeneratorOnLine;
    EdgeDetector externalPowerOn;
    ConfirmationTimer doorOpening;
    ConfirmationTimer doorClosing;
    ConfirmationTimer startSelector;
    ConfirmationTimer apuStart;
    ConfirmationTimer leftTransfer;
    ConfirmationTimer rightTransfer;
    ConfirmationTimer utilityLossCall;
    // Battery discharge is counted in summed frame deltas: ninety minutes do
    // not fit the 16-bit tick counter.
    uint32_t dischargeTicks = 0;
    int32_t lastTick = 0;
    // kNoValue stands for no volume set yet, so the first pass after the sound starts sets one.
    int32_t lastApuSoundSpeed = kNoValue;
    bool apuSoundPlaying = false;
    int32_t foregroundCountdown = kForegroundFrames;
};

ElectricalState state;

ElectricalInputs ReadInputs() {
    ElectricalInputs in = {};
    in.nowTick = CurrentTick();
    in.leftEngineSpeed = cockpitStateRecord->leftEngineSpeed;
    in.rightEngineSpeed = cockpitStateRecord->rightEngineSpeed;
    in.apuSpeed = cockpitStateRecord->apuSpeedPercent;
    in.autolandStatus = afdsRecord->autolandStatus;
    in.airborne = afdsRecord->airGroundState == AIR_GROUND_AIRBORNE;
    in.simRateX100 = afdsRecord->simRateX100;
    in.batteryModel = systemsDataRecord->batteryModelOption != 0;
    in.loadShedding = systemsDataRecord->loadSheddingOption != 0;
    in.altitudeFt = SimToken(TOKEN_ALTITUDE_FT);
    in.leftThrottle = SimToken(TOKEN_LEFT_THROTTLE);
    in.rightThrottle = SimToken(TOKEN_RIGHT_THROTTLE);
    in.ambientTemperature = SimToken(TOKEN_AMBIENT_TEMPERATURE);
    in.leftMainTankQuantity = systemsState.leftMainTankQuantity;
    // The APU draws from the left main tank through its feed pump (fault at +0x48).
    in.apuFeedPumpFault = engineFuelRecord->leftForwardPumpFault != 0;
    in.leftStartInProgress = engineFuelRecord->leftEngineStartInProgress != 0;
    in.rightStartInProgress = engineFuelRecord->rightEngineStartInProgress != 0;
    in.jettisonSelected = engineFuelRecord->fuelJettisonSelector != 0;
    in.apuBleedLoad = pneumaticsRecord->apuBleedLoadCountdown;
    in.apuFireHandlePulled = overheadRecord->apuFireHandlePulled != 0;
    in.simulatorInForeground = GetForegroundWindow() == hubMainRecord->simulatorWindow;
    in.gaugeVolume = GaugeSoundVolume();
    in.viewMode = cockpitStateRecord->viewMode;
    return in;
}

struct Sources {
    bool apu;          // A
    bool external;     // E
    bool left;         // L
    bool right;        // R
    bool leftIsolated;
    bool rightIsolated;
};

Sources ReadSources(const ElectricalInputs& in, const ElectricalSystemRecord& e, const ApuRecord& apu) {
    Sources s = {};
    // A cooling APU still supplies power; that ends when its state goes on to running down.
    s.apu = e.apuGeneratorSwitch != 0 && (apu.apuState == APU_RUNNING || apu.apuState == APU_COOLING);
    s.external = apu.externalPower == EXTERNAL_POWER_ON;
    // A generator is on line with 50 percent engine speed, its switch on, its drive connected and
    // no generator failure. Isolation is left out because an isolated side can still feed its own
    // bus.
    s.left = in.leftEngineSpeed >= kGeneratorOnlineSpeed && e.leftGeneratorSwitch != 0 && e.leftDriveConnected != 0 &&
             e.leftChannelFailure != CHANNEL_GENERATOR_FAILED;
    s.right = in.rightEngineSpeed >= kGeneratorOnlineSpeed && e.rightGeneratorSwitch != 0 &&
              e.rightDriveConnected != 0 && e.rightChannelFailure != CHANNEL_GENERATOR_FAILED;
    s.leftIsolated = e.leftBusTieSwitch == 0 || e.leftChannelFailure == CHANNEL_TIE_ISOLATED;
    s.rightIsolated = e.rightBusTieSwitch == 0 || e.rightChannelFailure == CHANNEL_TIE_ISOLATED;
    return s;
}

// One side's source. External power takes a bus when it comes on and keeps it
// until it goes, the side is isolated, or the side's own generator comes on line.
int32_t MainBusSource(int32_t source, bool own, bool ownJustOnLine, bool ownIsolated, bool other, bool otherIsolated,
                  const Sources& s, bool externalJustOn) {
    // External power is dropped on the generator's rising edge, not on its level. A generator
    // already on line when external power came on therefore does not take the bus back, while an
    // engine passing 50 percent later does.
    if (source == BUS_SOURCE_EXTERNAL) {
        if (!(s.external && !ownIsolated && !ownJustOnLine)) source = BUS_SOURCE_NONE;
    } else if (externalJustOn && !ownIsolated) {
        source = BUS_SOURCE_EXTERNAL;
    }
    if (source == BUS_SOURCE_EXTERNAL) return source;
    // Order of preference once external power does not hold the bus: own generator, APU, the other
    // side's generator, then external power, for instance when isolation ends after external power
    // was already on. Only the own generator ignores isolation; the cross feed needs both sides
    // free of it.
    if (own) return BUS_SOURCE_OWN_GENERATOR;
    if (s.apu && !ownIsolated) return BUS_SOURCE_APU;
    if (other && !ownIsolated && !otherIsolated) return BUS_SOURCE_OTHER_GENERATOR;
    if (s.external && !ownIsolated) return BUS_SOURCE_EXTERNAL;
    return BUS_SOURCE_NONE;
}

// A failed bus is dead whatever feeds it, though its source is still recorded and counted.
// Emergency power steps in only where there is no source.
int32_t MainBusState(int32_t failure, int32_t source, int32_t emergencyPower) {
    if (failure == CHANNEL_BUS_FAILED) return BUS_UNPOWERED;
    if (source != BUS_SOURCE_NONE) return BUS_POWERED;
    return emergencyPower == BUS_POWERED ? BUS_POWERED : BUS_UNPOWERED;
}

// A change from one live source to another shows on the transfer indication for
// a few ticks, then the transfer sound plays.
void UpdateTransfer(int32_t previousSource, int32_t source, int32_t* indication, ConfirmationTimer& timer,
                    int32_t nowTick) {
    // Both sources must be live: a bus coming from or going to BUS_SOURCE_NONE gains or loses its
    // feed without a transfer.
    if (previousSource != BUS_SOURCE_NONE && source != BUS_SOURCE_NONE && previousSource != source) {
        *indication = BUS_TRANSFERRING;
        StartConfirmation(timer, nowTick);
    }
    if (ConfirmationElapsed(timer, kTransferTicks, nowTick)) {
        *indication = BUS_POWERED;
        CancelConfirmation(timer);
        PlaySystemsSound(SOUND_POWER_XFER);
    }
}

// Counts distinct sources, not fed buses. The APU or external power feeding both buses counts
// once, and BUS_SOURCE_OTHER_GENERATOR is passed over because that generator is counted on its own
// side: own/other gives 1, own/APU gives 2, none/none gives 0.
int32_t SourceCount(int32_t left, int32_t right) {
    int32_t count = 0;
    if (left == BUS_SOURCE_APU || right == BUS_SOURCE_APU) ++count;
    if (left == BUS_SOURCE_EXTERNAL || right == BUS_SOURCE_EXTERNAL) ++count;
    if (left == BUS_SOURCE_OWN_GENERATOR) ++count;
    if (right == BUS_SOURCE_OWN_GENERATOR) ++count;
    return count;
}

void UpdateBatteryBuses(const ElectricalInputs& in, ElectricalSystemRecord& e, const ApuRecord& apu) {
    const bool leftMain = BusPowered(e.leftMainAcBus);
    const bool rightMain = BusPowered(e.rightMainAcBus);
    const bool batteryOn = apu.batterySwitch != 0;
    const bool standbyBat = apu.standbyPowerSelector == STANDBY_POWER_BAT;
    // This is the batteryDepleted flag left by the last update, since UpdateBattery runs later; a
    // battery that runs out is felt here one update afterwards.
    e.hotBatteryBus = apu.batteryDepleted != 0 ? BUS_UNPOWERED : BUS_POWERED;
    // Three ways to a live battery bus: the battery itself, the left main bus unless the standby
    // selector is at BAT, or the right main bus with the battery switch on and either BAT or
    // AUTOLAND_MULTI_CHANNEL_2.
    const bool battery = (batteryOn && apu.batteryDepleted == 0) || (!standbyBat && leftMain) ||
                         ((standbyBat || in.autolandStatus == AUTOLAND_MULTI_CHANNEL_2) && rightMain && batteryOn);
    e.batteryBus = battery ? BUS_POWERED : BUS_UNPOWERED;
    switch (apu.standbyPowerSelector) {
        case STANDBY_POWER_OFF: e.standbyAcBus = BUS_UNPOWERED; break;
        case STANDBY_POWER_BAT: e.standbyAcBus = e.batteryBus; break;
        default:
            // From AUTOLAND_MULTI_CHANNEL_1 up, the standby bus stays on the battery bus even with
            // the left main bus live; below that the left main bus is preferred and the battery
            // bus is the fallback.
            if (in.autolandStatus >= AUTOLAND_MULTI_CHANNEL_1) e.standbyAcBus = e.batteryBus;
            else e.standbyAcBus = leftMain ? BUS_POWERED : e.batteryBus;
            break;
    }
    e.standbyDcBus = e.standbyAcBus;
}

// The limit is 46 percent on the ground, 50 in the air and 55 above 36000 ft; exactly 36000 ft
// still gives 50.
float ApuStartLightSpeed(const ElectricalInputs& in) {
    if (!in.airborne) return kStartLightSpeedGround;
    return in.altitudeFt > kStartLightHighAboveFt ? kStartLightSpeedHigh : kStartLightSpeedLow;
}

// Zeroes the count as well, so a break in the discharge gives back the full ninety minutes.
// Clearing batteryDepleted is left to the caller.
void StopDischarge(ApuRecord& apu) {
    apu.batteryDischargeLight = apu.batteryDischarging = 0;
    state.dischargeTicks = 0;
}

void UpdateBattery(const ElectricalInputs& in, const ElectricalSystemRecord& e, ApuRecord& apu, uint32_t frameTicks) {
    if (!in.batteryModel || in.autolandStatus >= AUTOLAND_MULTI_CHANNEL_2) {
        StopDischarge(apu);
        apu.batteryDepleted = 0;
        return;
    }
    const bool standbyBat = apu.standbyPowerSelector == STANDBY_POWER_BAT;
    // Left main power, or the battery switch off, ends the discharge unless the selector is at
    // BAT, which loads the battery in spite of live main buses. Switching off does not revive a
    // depleted battery; that takes a main bus.
    if ((apu.batterySwitch == 0 || BusPowered(e.leftMainAcBus)) && !standbyBat) {
        StopDischarge(apu);
        if (BusPowered(e.leftMainAcBus) || BusPowered(e.rightMainAcBus)) apu.batteryDepleted = 0;
    } else {
        if (BusPowered(e.rightMainAcBus) && !standbyBat) {
            StopDischarge(apu);
        } else {
            apu.batteryDischargeLight = apu.batteryDischarging = 1;
            state.dischargeTicks += frameTicks;
        }
        // The rate factor in whole multiples: below 1x the battery lasts for ever.
        const int64_t rateFactor = in.simRateX100 / 100;
        // At 1x the flag is set once the count reaches 97201 ticks, at 4x at 24301, since 24301 x
        // 4 = 97204. The product is 64-bit so that a high rate cannot overflow it.
        if (static_cast<int64_t>(state.dischargeTicks) * rateFactor > kBatteryLifeTicks) apu.batteryDepleted = 1;
    }
    // Comes after the light has been set, and darkens only the light; the discharge and its count
    // go on.
    if (apu.apuState == APU_STARTING && in.apuSpeed < ApuStartLightSpeed(in)) apu.batteryDischargeLight = 0;
    if (BusPowered(e.rightMainAcBus)) apu.batteryDepleted = 0;
}

// The shed flags are latches: a shed bus stays shed until more than one source feeds the main
// buses, its switch goes off or the option is off. The source count and the tie flags must be up
// to date before this runs.
void UpdateUtilityBuses(const ElectricalInputs& in, ElectricalSystemRecord& e) {
    const bool leftMain = BusPowered(e.leftMainAcBus);
    const bool rightMain = BusPowered(e.rightMainAcBus);
    if (!in.loadShedding) {
        e.leftUtilityBusShed = e.rightUtilityBusShed = 0;
        e.leftLoadShed = e.rightLoadShed = 0;
    } else {
        if (e.leftUtilityBusSwitch == 0) e.leftUtilityBusShed = 0;
        if (e.rightUtilityBusSwitch == 0) e.rightUtilityBusShed = 0;
        const bool singleSource = e.mainBusSourceCount <= 1;
        if (!singleSource) {
            e.leftUtilityBusShed = e.rightUtilityBusShed = 0;
        } else if (in.airborne || in.leftThrottle > kThrottleShedAbove || in.rightThrottle > kThrottleShedAbove) {
            if (rightMain) e.rightUtilityBusShed = 1;
            if (leftMain) e.leftUtilityBusShed = 1;
        }
        const int32_t l = e.leftMainBusSource;
        const int32_t r = e.rightMainBusSource;
        const bool sameSource =
            (l == BUS_SOURCE_APU && r == BUS_SOURCE_APU) || (l == BUS_SOURCE_EXTERNAL && r == BUS_SOURCE_EXTERNAL);
        // Start shedding follows the clearing above, so it works with two sources as well. With
        // both buses on the APU a left start sheds both sides. With the left on the APU and the
        // right on its own generator it sheds the left alone, and the clearing lifts that once the
        // start is over.
        if (in.leftStartInProgress) {
            if (leftMain) e.leftUtilityBusShed = 1;
            if (sameSource || (l == BUS_SOURCE_OWN_GENERATOR && r == BUS_SOURCE_OTHER_GENERATOR)) {
                e.rightUtilityBusShed = 1;
            }
        }
        if (in.rightStartInProgress) {
            if (rightMain) e.rightUtilityBusShed = 1;
            if (sameSource || (l == BUS_SOURCE_OTHER_GENERATOR && r == BUS_SOURCE_OWN_GENERATOR)) {
                e.leftUtilityBusShed = 1;
            }
        }
        // Worked out anew on each update, not latched: jettison sheds a side when there is at most
        // one source or the side's tie is open.
        e.leftLoadShed = in.jettisonSelected && (singleSource || e.leftBusTieClosed == 0) ? 1 : 0;
        e.rightLoadShed = in.jettisonSelected && (singleSource || e.rightBusTieClosed == 0) ? 1 : 0;
    }
    e.leftUtilityBus = leftMain && e.leftUtilityBusSwitch != 0 && e.leftUtilityBusShed == 0 ? BUS_POWERED : BUS_UNPOWERED;
    e.rightUtilityBus =
        rightMain && e.rightUtilityBusSwitch != 0 && e.rightUtilityBusShed == 0 ? BUS_POWERED : BUS_UNPOWERED;
}

// Forces the run-down before UpdateApuStart can promote a start to APU_RUNNING in the same update.
// APU_OFF is left out, or a standing fault would send a stopped APU through the run-down again and
// again.
void ProtectApu(const ElectricalInputs& in, ApuRecord& apu) {
    if (apu.apuState != APU_OFF &&
        (apu.apuFault != 0 || (apu.batterySwitch == 0 && !in.airborne) || in.apuFireHandlePulled)) {
        apu.apuState = APU_RUNNING_DOWN;
    }
    const bool feeding = apu.apuState == APU_STARTING || apu.apuState == APU_RUNNING || apu.apuState == APU_COOLING;
    if (feeding && (in.leftMainTankQuantity < kApuFeedMinimumQuantity || in.apuFeedPumpFault)) {
        apu.apuState = APU_RUNNING_DOWN;
    }
}

// The inlet door and the START selector, each timed from the update that first
// saw it in its state (the APU selector's handlers move them between updates).
void UpdateApuTimers(const ElectricalInputs& in, const ElectricalSystemRecord& e, ApuRecord& apu) {
    const int32_t now = in.nowTick;
    // The edge is taken against the record saved at the end of the last update, which is how a
    // handler's change in between shows up.
    if (apu.apuInletDoor == APU_DOOR_OPENING && state.previousApu.apuInletDoor != APU_DOOR_OPENING) {
        StartConfirmation(state.doorOpening, now);
    }
    if (apu.apuInletDoor == APU_DOOR_CLOSING && state.previousApu.apuInletDoor != APU_DOOR_CLOSING) {
        StartConfirmation(state.doorClosing, now);
    }
    if (apu.apuSelector == APU_SELECTOR_START && state.previousApu.apuSelector != APU_SELECTOR_START) {
        StartConfirmation(state.startSelector, now);
    }
    if (apu.apuInletDoor == APU_DOOR_OPENING && ConfirmationElapsed(state.doorOpening, kDoorTravelTicks, now)) {
        apu.apuInletDoor = APU_DOOR_OPEN;
    }
    if (apu.apuInletDoor == APU_DOOR_CLOSING && ConfirmationElapsed(state.doorClosing, kDoorTravelTicks, now)) {
        apu.apuInletDoor = APU_DOOR_CLOSED;
    }
    if (apu.apuSelector == APU_SELECTOR_START &&
        ConfirmationElapsed(state.startSelector, kStartSelectorSpringTicks, now)) {
        apu.apuSelector = APU_SELECTOR_ON;
    }
    const bool doorMoving = apu.apuInletDoor == APU_DOOR_CLOSING || apu.apuInletDoor == APU_DOOR_OPENING;
    apu.apuFaultLight = BusPowered(e.batteryBus) && (apu.apuFault != 0 || doorMoving) ? 1 : 0;
}

// Tests the latest time first. The indication is 1 for ticks 73 to 100 and 119 to 146, and 0
// between and after; up to tick 72 it keeps the value passed in.
int32_t StartIndication(int32_t ticksSinceStart, int32_t indication) {
    if (ticksSinceStart > kStartIndicationOffTicks2) return 0;
    if (ticksSinceStart > kStartIndicationOnTicks2) return 1;
    if (ticksSinceStart > kStartIndicationOffTicks1) return 0;
    if (ticksSinceStart > kStartIndicationOnTicks1) return 1;
    return indication;
}

void UpdateApuStart(const ElectricalInputs& in, ApuRecord& apu) {
    // Cancelling here makes the next start count from its own first update, also after an aborted
    // one.
    if (apu.apuState != APU_STARTING) {
        CancelConfirmation(state.apuStart);
        return;
    }
    if (!state.apuStart.running) StartConfirmation(state.apuStart, in.nowTick);
    apu.apuStartIndication = StartIndication(ConfirmationTicks(state.apuStart, in.nowTick), apu.apuStartIndication);
    // Zero means not yet set. The start takes the ambient temperature, held to at least 1 so that
    // an ambient 0 does not count as unset again on the next update.
    if (apu.apuExhaustTemperature == 0.0) {
        apu.apuExhaustTemperature =
            in.ambientTemperature < kMinimumAmbientTemperature ? kMinimumAmbientTemperature : in.ambientTemperature;
    }
    // UpdateApuRun follows in the same update and sees APU_RUNNING, so the start indication goes
    // to 1 at once.
    if (in.apuSpeed >= kApuRunSpeed) {
        apu.apuExhaustTemperature = kApuStartTemperature;
        apu.apuState = APU_RUNNING;
        CancelConfirmation(state.apuStart);
    }
}

void UpdateApuRun(const ElectricalInputs& in, const ElectricalSystemRecord& e, ApuRecord& apu) {
    switch (apu.apuState) {
        case APU_RUNNING:
            apu.apuStartIndication = 1;
            break;
        case APU_RUNNING_DOWN:
            apu.apuStartIndication = 0;
            // The temperature is also the clock of the run-down, counted in updates and not in
            // ticks: a start broken off at 15 is off after one update, a run from 620 after 32.
            apu.apuExhaustTemperature -= kApuCoolingPerFrame;
            if (apu.apuExhaustTemperature < 0.0) {
                apu.apuExhaustTemperature = 0.0;
                apu.apuState = APU_OFF;
            }
            break;
        case APU_COOLING:
            // Cooling lasts until the bleed load countdown has run out.
            if (in.apuBleedLoad < 1) {
                apu.apuState = APU_RUNNING_DOWN;
                if (BusPowered(e.batteryBus)) apu.apuInletDoor = APU_DOOR_CLOSING;
            }
            break;
        default:
            break;
    }
}

// The APU's sound starts once the simulator has had the foreground for a few
// frames, and follows the APU speed.
void UpdateApuSound(const ElectricalInputs& in) {
    if (in.simulatorInForeground && state.foregroundCountdown > 0) --state.foregroundCountdown;
    LPDIRECTSOUNDBUFFER buffer = soundBuffers[SOUND_APU];
    if (in.apuSpeed > kApuSoundFromSpeed) {
        if (!state.apuSoundPlaying) {
            if (state.foregroundCountdown == 0) {
                ControlHubSound(buffer, 1, SOUND_CONTROL_START, SOUND_MODE_OUTSIDE_ONLY);
                state.apuSoundPlaying = true;
            }
        } else if (static_cast<int32_t>(in.apuSpeed) != state.lastApuSoundSpeed) {
            // Reached when the whole percent has changed since the last volume, which spares both
            // players a call on each update.
            const double above = in.apuSpeed - kApuSoundFromSpeed;
            StartSound(buffer, static_cast<int32_t>(above * in.gaugeVolume * kApuVolumePerPercent), in.viewMode,
                       SOUND_MODE_OUTSIDE_ONLY);
            ControlHubSound(buffer, static_cast<int32_t>(above * kHubApuVolumePerPercent), SOUND_CONTROL_VOLUME,
                            SOUND_MODE_OUTSIDE_ONLY);
            state.lastApuSoundSpeed = static_cast<int32_t>(in.apuSpeed);
        }
    } else if (state.apuSoundPlaying) {
        ControlHubSound(buffer, 0, SOUND_CONTROL_STOP, SOUND_MODE_OUTSIDE_ONLY);
        StopSound(buffer);
        state.apuSoundPlaying = false;
        state.lastApuSoundSpeed = kNoValue;
    }
}

void UpdateApuRunFlag(const ElectricalInputs& in, const ElectricalSystemRecord& e, ApuRecord& apu) {
    // Without supply neither branch applies and the flag holds. With the selector off it falls
    // only below 15 percent, so it outlasts the selector while the APU slows down.
    const bool supplied = BusPowered(e.batteryBus) && (apu.batterySwitch != 0 || in.airborne);
    if ((apu.apuSelector == APU_SELECTOR_ON || apu.apuSelector == APU_SELECTOR_START) && supplied) {
        apu.apuRunning = 1;
    } else if (in.apuSpeed < kApuStoppedBelowSpeed && supplied) {
        apu.apuRunning = 0;
    }
}

// A utility bus lost at altitude brings a call from the cabin half a minute later.
void UpdateUtilityLossCall(const ElectricalInputs& in, const ElectricalSystemRecord& e) {
    // With the battery bus dead no loss is noted and a call already due waits; it can come once
    // the bus is back.
    if (!BusPowered(e.batteryBus)) return;
    const bool lost = (BusPowered(state.previousElectrical.leftUtilityBus) && !BusPowered(e.leftUtilityBus)) ||
                      (BusPowered(state.previousElectrical.rightUtilityBus) && !BusPowered(e.rightUtilityBus));
    // The altitude counts at the moment of the loss only: a loss at 9000 ft brings no call after a
    // climb, and one at 12000 ft still does after a descent.
    if (lost && in.altitudeFt > kUtilityCallAboveFt) StartConfirmation(state.utilityLossCall, in.nowTick);
    if (BusPowered(e.leftUtilityBus) && BusPowered(e.rightUtilityBus)) CancelConfirmation(state.utilityLossCall);
    if (ConfirmationElapsed(state.utilityLossCall, kCabinCallDelayTicks, in.nowTick)) {
        systemsState.cabinCalls.message[kUtilityLossCabinStation] = kUtilityLossCabinMessage;
        systemsState.cabinCalls.callTick[kUtilityLossCabinStation] = in.nowTick;
        radioAudioRecord->cabinCallLight = 1;
        PlaySystemsSound(SOUND_CHIME_HI);
        // Without the cancel the elapsed timer would place the call again on later updates while a
        // utility bus is dead.
        CancelConfirmation(state.utilityLossCall);
    }
}

// A disconnected drive keeps this light dark with the switch on; the drive light covers that case.
// Otherwise the light means that the bus is not on its own generator, so it is also lit while
// external power holds the bus.
int32_t GeneratorOffLight(int32_t generatorSwitch, int32_t driveConnected, int32_t source) {
    if (generatorSwitch == 0) return 1;
    if (driveConnected == 0) return 0;
    return source != BUS_SOURCE_OWN_GENERATOR ? 1 : 0;
}

void UpdateLights(const ElectricalInputs& in, ElectricalSystemRecord& e, const ApuRecord& apu) {
    const bool battery = BusPowered(e.batteryBus);
    e.apuGeneratorOffLight = battery && (e.apuGeneratorSwitch == 0 || apu.apuFault != 0) ? 1 : 0;
    e.leftGeneratorOffLight =
        battery ? GeneratorOffLight(e.leftGeneratorSwitch, e.leftDriveConnected, e.leftMainBusSource) : 0;
    e.rightGeneratorOffLight =
        battery ? GeneratorOffLight(e.rightGeneratorSwitch, e.rightDriveConnected, e.rightMainBusSource) : 0;
    e.leftDriveLight =
        e.batteryBus != 0 && (in.leftEngineSpeed < kDriveLightBelowSpeed || e.leftDriveConnected == 0) ? 1 : 0;
    e.rightDriveLight =
        e.batteryBus != 0 && (in.rightEngineSpeed < kDriveLightBelowSpeed || e.rightDriveConnected == 0) ? 1 : 0;
}

// The door and START selector timers run from the first update, so that a door
// or selector found in travel completes. The transfer and cabin-call timers fire
// without a condition of their own once they run: started here they would sound
// a transfer and place a cabin call after a load, so they wait for their events.
void StartOnFirstUpdate(const ElectricalInputs& in, const Sources& s) {
    StartConfirmation(state.doorOpening, in.nowTick);
    StartConfirmation(state.doorClosing, in.nowTick);
    StartConfirmation(state.startSelector, in.nowTick);
    state.previousElectrical = *electricalRecord;
    state.previousApu = *apuRecord;
    // Seeded with the present levels, or a generator or external power already on line at load
    // would count as just come on and could change a bus source.
    state.leftGeneratorOnLine.previous = s.left;
    state.rightGeneratorOnLine.previous = s.right;
    state.externalPowerOn.previous = s.external;
    state.lastTick = in.nowTick;
    state.started = true;
}

}  // namespace

void UpdateElectricalSystem() {
    if (hubMainRecord->holdFlag != 0) return;
    const ElectricalInputs in = ReadInputs();
    ElectricalSystemRecord e = *electricalRecord;
    ApuRecord apu = *apuRecord;
    const Sources s = ReadSources(in, e, apu);
    // Has to come before the edge tests and the tick difference, which need its seed values;
    // frameTicks is then 0 on the first update.
    if (!state.started) StartOnFirstUpdate(in, s);
    const uint32_t frameTicks = static_cast<uint32_t>(TicksBetween(state.lastTick, in.nowTick));
    state.lastTick = in.nowTick;

    // For example, the APU and the left generator on line, with the right generator off, no
    // external power and neither side isolated, open the left tie only: the left bus is on its own
    // generator and the APU feeds the right.
    e.leftBusTieClosed = !(s.leftIsolated || (s.apu && s.left && !s.external)) ? 1 : 0;
    e.rightBusTieClosed = !(s.rightIsolated || (s.apu && s.right && !s.external)) ? 1 : 0;

    // Each detector is asked once per update, because RisingEdge also stores the new level; both
    // sides share the one external result.
    const bool externalJustOn = RisingEdge(state.externalPowerOn, s.external);
    const bool leftJustOnLine = RisingEdge(state.leftGeneratorOnLine, s.left);
    const bool rightJustOnLine = RisingEdge(state.rightGeneratorOnLine, s.right);
    e.leftMainBusSource = MainBusSource(e.leftMainBusSource, s.left, leftJustOnLine, s.leftIsolated, s.right,
                                    s.rightIsolated, s, externalJustOn);
    e.rightMainBusSource = MainBusSource(e.rightMainBusSource, s.right, rightJustOnLine, s.rightIsolated, s.left,
                                     s.leftIsolated, s, externalJustOn);

    e.leftMainAcBus = MainBusState(e.leftChannelFailure, e.leftMainBusSource, e.emergencyPowerState);
    if (e.leftBusTransfer != BUS_TRANSFERRING) e.leftBusTransfer = e.leftMainAcBus;
    e.rightMainAcBus = MainBusState(e.rightChannelFailure, e.rightMainBusSource, e.emergencyPowerState);
    if (e.rightBusTransfer != BUS_TRANSFERRING) e.rightBusTransfer = e.rightMainAcBus;
    e.rightMainBusCopy = e.emergencyPowerState == BUS_POWERED ? 0 : e.rightMainAcBus;

    if (apu.externalPower == EXTERNAL_POWER_NONE) apu.externalPowerRequest = 0;
    // External power that no bus uses goes back to available, as when both generators have come on
    // line, and the next connection is a new rising edge. An isolated side blocks this, since it
    // could not have taken the power.
    if (apu.externalPower == EXTERNAL_POWER_ON && e.leftMainBusSource != BUS_SOURCE_EXTERNAL &&
        e.rightMainBusSource != BUS_SOURCE_EXTERNAL && !s.leftIsolated && !s.rightIsolated) {
        apu.externalPower = EXTERNAL_POWER_AVAILABLE;
    }

    UpdateTransfer(state.previousElectrical.leftMainBusSource, e.leftMainBusSource, &e.leftBusTransfer,
                   state.leftTransfer, in.nowTick);
    UpdateTransfer(state.previousElectrical.rightMainBusSource, e.rightMainBusSource, &e.rightBusTransfer,
                   state.rightTransfer, in.nowTick);
    e.mainBusSourceCount = SourceCount(e.leftMainBusSource, e.rightMainBusSource);

    UpdateBatteryBuses(in, e, apu);
    UpdateBattery(in, e, apu, frameTicks);
    UpdateUtilityBuses(in, e);

    ProtectApu(in, apu);
    UpdateApuTimers(in, e, apu);
    UpdateApuStart(in, apu);
    UpdateApuRun(in, e, apu);
    UpdateApuSound(in);
    UpdateApuRunFlag(in, e, apu);
    UpdateUtilityLossCall(in, e);
    UpdateLights(in, e, apu);

    *electricalRecord = e;
    *apuRecord = apu;
    // Rewritten on each update without battery bus power, so a height stepped by the EFIS handlers
    // does not last until the bus is back.
    if (!BusPowered(e.batteryBus)) cockpitStateRecord->decisionHeight = kDecisionHeightWithoutBattery;
    // Saved after the steps have compared with the old copies; saved before them, no source change
    // or bus loss would be seen.
    state.previousElectrical = e;
    state.previousApu = apu;
}

void ResetElectricalSystemState() { state = {}; }
