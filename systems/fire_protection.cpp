/*
 * Runs once a frame through UpdateFireProtection, which reads its inputs once and then works on
 * the overhead, alert, APU and failure records. The bottles discharge first and can put a fire
 * out, then engine damage may ask for a new fire, overheats on slowed engines are cleared, and the
 * cabin calls and lights follow from the result. An engine's state lives twice, in the overhead
 * record and in the planned-failure copy, and code that ends a fire or an overheat has to write
 * both. The timers in the shared state measure how long a handle, a switch or an engine condition
 * has held, so they restart on each frame the condition is absent.
 */
#include "systems/fire_protection.h"

#include <algorithm>
#include <cmath>

#include "afds/module/module_values.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/logic/ticks.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"

namespace {

// The drops are per tick, at 18 ticks a second: 90 ticks take 252 off an engine or APU bottle.
constexpr double kBottleDropPerTick = 2.8;        // empties in about 5 s
constexpr double kSlowCargoDropPerTick = 1.4;     // the second cargo bottle, about 10 s
constexpr int32_t kExtinguishedBelow = 127;       // half the charge reaches the fire
constexpr float kEngineFireTemperature = 940.0f;
// The two engines need different times, 50 s and about 55 s, so engines that grow too hot together
// do not catch fire in the same frame.
constexpr int32_t kLeftFireTemperatureTicks = 900;
constexpr int32_t kRightFireTemperatureTicks = 1000;
constexpr float kShutDownBelowOilPressure = 15.0f;
constexpr int32_t kLowOilPressureTicks = 500;
constexpr int32_t kOverheatToFireTicks = 1000;
constexpr float kOverheatClearedBelowSpeed = 25.0f;
// The cabin crew call 5 to 65 s after they see the fire.
constexpr double kCallDelayMinimumSeconds = 5.0;
constexpr double kCallDelayRangeSeconds = 60.0;
constexpr double kRandMax = 32767.0;
constexpr int32_t kFireCallStation = 4;
constexpr int32_t kLeftFireCallMessage = 66;
constexpr int32_t kRightFireCallMessage = 67;

struct FireInputs {
    int32_t nowTick;
    bool batteryPowered;
    bool airborne;
    bool engineDamage;
    bool fireTest;
    float engineTemperature[2];
    float oilPressure[2];
    float engineSpeed[2];
    double callDelaySeconds;   // C, drawn every frame
};

// A cabin fire call: idle, counting its delay, or placed.
struct FireCall {
    bool counting = false;
    bool done = false;
    int32_t delaySeconds = 0;
    ConfirmationTimer delay;
};

struct EngineDamage {
    ConfirmationTimer hot;
    ConfirmationTimer lowOil;
    ConfirmationTimer overheat;
};

struct FireState {
    bool started = false;
    ConfirmationTimer engineBottle1;
    ConfirmationTimer engineBottle2;
    ConfirmationTimer apuBottle;
    ConfirmationTimer cargoBottles;
    EngineDamage damage[2];
    FireCall call[2];
};

FireState state;

FireInputs ReadInputs() {
    FireInputs in = {};
    // A draw of 0 gives 5 s, 16384 gives about 35 s and 32767 gives 65 s. A new value comes every
    // frame, but UpdateFireCall keeps only the one from the frame in which its count starts.
    in.callDelaySeconds = kCallDelayMinimumSeconds + SystemsRandom() * kCallDelayRangeSeconds / kRandMax;
    in.nowTick = CurrentTick();
    in.batteryPowered = BusPowered(electricalRecord->batteryBus);
    in.airborne = afdsRecord->airGroundState == AIR_GROUND_AIRBORNE;
    in.engineDamage = systemsDataRecord->engineDamageOption != 0;
    in.fireTest = alertRecord->fireTestHeld != 0;
    in.engineTemperature[0] = cockpitStateRecord->leftEgtDegC;
    in.engineTemperature[1] = cockpitStateRecord->rightEgtDegC;
    in.oilPressure[0] = cockpitStateRecord->leftOilPressure;
    in.oilPressure[1] = cockpitStateRecord->rightOilPressure;
    in.engineSpeed[0] = cockpitStateRecord->leftEngineSpeed;
    in.engineSpeed[1] = cockpitStateRecord->rightEngineSpeed;
    return in;
}

// The pressure a bottle has `ticks` into its discharge. It never gains
// pressure: a bottle turned off half-spent and fired again keeps what is left.
int32_t DischargedPressure(int32_t pressure, const ConfirmationTimer& timer, double dropPerTick, int32_t nowTick) {
    // The curve starts from a full bottle at each firing, and the lower of curve and remaining
    // charge is returned. A bottle left at 100 and fired again therefore stays at 100 until the
    // curve has fallen below that. Zero stays zero, so an empty bottle never refills here.
    const double p = kFireBottleFull - ConfirmationTicks(timer, nowTick) * dropPerTick;
    if (p <= 0.0 || pressure == 0) return 0;
    return std::min(pressure, static_cast<int32_t>(p));
}

// An engine bottle, fired by either engine handle turned to it.
void DischargeEngineBottle(uint8_t& bottle, ConfirmationTimer& timer, int32_t handlePosition, const FireInputs& in,
                           OverheadRecord& o, SystemsDataRecord& d) {
    int32_t* const handle[2] = {&o.leftFireHandlePulled, &o.rightFireHandlePulled};
    int32_t* const fireState[2] = {&o.leftEngineState, &o.rightEngineState};
    const int32_t copy[2] = {PLANNED_LEFT_ENGINE, PLANNED_RIGHT_ENGINE};
    if (*handle[0] != handlePosition && *handle[1] != handlePosition) {
        // While neither handle points at this bottle the timer is restarted every frame, so the
        // discharge counts from the last frame before a handle reached it.
        StartConfirmation(timer, in.nowTick);
        return;
    }
    bottle = static_cast<uint8_t>(DischargedPressure(bottle, timer, kBottleDropPerTick, in.nowTick));
    // A fire goes out only while the charge is between 1 and 126, which lasts about 45 ticks at
    // 2.8 a tick. A bottle that is already empty has no effect on a later fire.
    if (bottle == 0 || bottle >= kExtinguishedBelow) return;
    for (int32_t side = 0; side < 2; ++side) {
        if (*handle[side] == handlePosition && *fireState[side] == ENGINE_STATE_FIRE) {
            *fireState[side] = ENGINE_STATE_FIRE_OUT;
            // The planned failures carry this copy into the fire state, so a copy left at fire
            // would bring the fire back.
            d.plannedGroup4.values[copy[side]] = ENGINE_STATE_FIRE_OUT;
        }
    }
}

void DischargeApuBottle(const FireInputs& in, OverheadRecord& o, ApuRecord& apu, SystemsDataRecord& d) {
    // Any handle position from bottle 1 upwards discharges the one APU bottle; a handle below that
    // restarts the count.
    if (o.apuFireHandlePulled < FIRE_HANDLE_BOTTLE_1) {
        StartConfirmation(state.apuBottle, in.nowTick);
        return;
    }
    o.apuBottleCharged =
        static_cast<uint8_t>(DischargedPressure(o.apuBottleCharged, state.apuBottle, kBottleDropPerTick, in.nowTick));
    if (o.apuBottleCharged != 0 && o.apuBottleCharged < kExtinguishedBelow && apu.apuFault == APU_FAULT_FIRE) {
        // Putting the fire out leaves a general fault in both places, so the APU does not return
        // to normal.
        apu.apuFault = APU_FAULT_GENERAL;
        d.plannedGroup4.values[PLANNED_APU] = APU_FAULT_GENERAL;
    }
}

void DischargeCargoBottles(const FireInputs& in, AlertRecord& a) {
    // Both bottles share one timer and start together once the switch is on and either cargo fire
    // flag is set. They differ only in their rate, so bottle 1 empties in half the time of bottle
    // 2.
    if (a.cargoFireDischargeSwitch == 0 || (a.cargoFireFlag1 == 0 && a.cargoFireFlag2 == 0)) {
        StartConfirmation(state.cargoBottles, in.nowTick);
        return;
    }
    a.cargoBottle1Pressure = DischargedPressure(a.cargoBottle1Pressure, state.cargoBottles, kBottleDropPerTick, in.nowTick);
    a.cargoBottle2Pressure =
        DischargedPressure(a.cargoBottle2Pressure, state.cargoBottles, kSlowCargoDropPerTick, in.nowTick);
}

// True once `condition` has held for more than `ticks`; the timer starts again
// on every frame it does not hold.
bool HeldFor(ConfirmationTimer& timer, bool condition, int32_t ticks, int32_t nowTick) {
    // A timer that has never run is started even when the condition already holds, so the count
    // begins at the first frame seen and not at an undefined tick.
    if (!condition || !timer.running) StartConfirmation(timer, nowTick);
    return condition && ConfirmationElapsed(timer, ticks, nowTick);
}

// Damage goes only into the failure copy; the planned failures carry it over
// into the fire state.
void DevelopEngineDamage(const FireInputs& in, const OverheadRecord& o, SystemsDataRecord& d) {
    // Turning the option off clears the timers, so time gathered before does not count when it is
    // turned on again.
    if (!in.engineDamage) {
        for (EngineDamage& damage : state.damage) damage = {};
        return;
    }
    const int32_t fireState[2] = {o.leftEngineState, o.rightEngineState};
    const int32_t hotTicks[2] = {kLeftFireTemperatureTicks, kRightFireTemperatureTicks};
    const int32_t copy[2] = {PLANNED_LEFT_ENGINE, PLANNED_RIGHT_ENGINE};
    for (int32_t side = 0; side < 2; ++side) {
        EngineDamage& damage = state.damage[side];
        int32_t& failureCopy = d.plannedGroup4.values[copy[side]];
        // The result stays true for as long as the condition goes on, so the copy is written again
        // each frame. The three checks run separately on every frame to keep each timer current.
        if (HeldFor(damage.hot, in.engineTemperature[side] > kEngineFireTemperature, hotTicks[side], in.nowTick)) {
            failureCopy = ENGINE_STATE_FIRE;
        }
        const bool lowOil =
            fireState[side] == ENGINE_STATE_LOW_OIL_PRESSURE && in.oilPressure[side] < kShutDownBelowOilPressure;
        // This comes after the temperature check, so an engine that is both too hot and long out
        // of oil ends as burnt out and not as on fire.
        if (HeldFor(damage.lowOil, lowOil, kLowOilPressureTicks, in.nowTick)) failureCopy = ENGINE_STATE_FIRE_OUT;
        if (HeldFor(damage.overheat, fireState[side] == ENGINE_STATE_OVERHEAT, kOverheatToFireTicks, in.nowTick)) {
            failureCopy = ENGINE_STATE_FIRE;
        }
    }
}

void ClearOverheats(const FireInputs& in, OverheadRecord& o, SystemsDataRecord& d) {
    int32_t* const fireState[2] = {&o.leftEngineState, &o.rightEngineState};
    const int32_t copy[2] = {PLANNED_LEFT_ENGINE, PLANNED_RIGHT_ENGINE};
    for (int32_t side = 0; side < 2; ++side) {
        // This runs after DevelopEngineDamage, so an overheat that has just become due as a fire
        // is still cancelled when the engine has slowed below 25.
        if (*fireState[side] == ENGINE_STATE_OVERHEAT && in.engineSpeed[side] < kOverheatClearedBelowSpeed) {
            *fireState[side] = ENGINE_STATE_NORMAL;
            d.plannedGroup4.values[copy[side]] = ENGINE_STATE_NORMAL;
        }
    }
}

void UpdateFireCall(FireCall& call, int32_t fireState, int32_t message, const FireInputs& in) {
    const bool seen = in.batteryPowered && in.airborne &&
                      (fireState == ENGINE_STATE_OVERHEAT || fireState == ENGINE_STATE_FIRE);
    // Losing battery power, landing or the end of the fire forgets the call, and a later fire
    // draws a new delay. An overheat that turns into a fire counts as the same event and brings no
    // second call.
    if (!seen) {
        call = {};
        return;
    }
    if (!call.counting && !call.done) {
        call.counting = true;
        call.delaySeconds = static_cast<int32_t>(in.callDelaySeconds);
        StartConfirmation(call.delay, in.nowTick);
    }
    if (call.done || !ConfirmationElapsed(call.delay, call.delaySeconds * kTicksPerSecond, in.nowTick)) return;
    // Both engines call from station 4, so a later call replaces the message and tick of an
    // earlier one.
    systemsState.cabinCalls.message[kFireCallStation] = message;
    systemsState.cabinCalls.callTick[kFireCallStation] = in.nowTick;
    radioAudioRecord->cabinCallLightStation4 = 1;
    PlaySystemsSound(SOUND_CHIME_HI);
    call.counting = false;
    call.done = true;
}

void UpdateLights(const FireInputs& in, OverheadRecord& o, AlertRecord& a) {
    const bool battery = in.batteryPowered;
    o.leftEngineOverheatLight = battery && (o.leftEngineState == ENGINE_STATE_OVERHEAT || in.fireTest) ? 1 : 0;
    o.rightEngineOverheatLight = battery && (o.rightEngineState == ENGINE_STATE_OVERHEAT || in.fireTest) ? 1 : 0;
    a.fireTestLight = a.secondFireTestLight = battery && in.fireTest ? 1 : 0;
    // Without battery power the flags themselves are cleared, not just a light, which also
    // restarts the cargo discharge timer on the next frame if they stay clear.
    if (!battery) a.cargoFireFlag1 = a.cargoFireFlag2 = 0;
    a.cargoBottleDischargedLight = battery && (a.cargoBottle1Pressure == 0 || a.cargoBottle2Pressure == 0) ? 1 : 0;
}

}  // namespace

void UpdateFireProtection() {
    const FireInputs in = ReadInputs();
    // The overhead and APU records are copied here and written back at the end. The helpers must
    // change the copies, since anything written straight to those two records in between is
    // overwritten.
    OverheadRecord o = *overheadRecord;
    AlertRecord& a = *alertRecord;   // large: worked on in place
    ApuRecord apu = *apuRecord;
    SystemsDataRecord& d = *systemsDataRecord;
    // On the first frame, and after a reset, the bottle timers start now, so a handle already
    // turned to a bottle begins its discharge from this frame.
    if (!state.started) {
        state.started = true;
        StartConfirmation(state.engineBottle1, in.nowTick);
        StartConfirmation(state.engineBottle2, in.nowTick);
        StartConfirmation(state.apuBottle, in.nowTick);
        StartConfirmation(state.cargoBottles, in.nowTick);
    }

    DischargeEngineBottle(o.engineBottle1Charged, state.engineBottle1, FIRE_HANDLE_BOTTLE_1, in, o, d);
    DischargeEngineBottle(o.engineBottle2Charged, state.engineBottle2, FIRE_HANDLE_BOTTLE_2, in, o, d);
    DischargeApuBottle(in, o, apu, d);
    DischargeCargoBottles(in, a);
    DevelopEngineDamage(in, o, d);
    ClearOverheats(in, o, d);
    UpdateFireCall(state.call[0], o.leftEngineState, kLeftFireCallMessage, in);
    UpdateFireCall(state.call[1], o.rightEngineState, kRightFireCallMessage, in);
    UpdateLights(in, o, a);

    *overheadRecord = o;
    *apuRecord = apu;
}

void ResetFireProtectionState() { state = {}; }
