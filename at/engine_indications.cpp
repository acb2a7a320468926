/*
 * Turns the simulator's raw engine values into the engine and APU indications of the cockpit, and
 * sends the key events that cut fuel, start the engines and turn fuel on. An engine passes through
 * motoring or windmilling, light-off, a wait for combustion, a settling time and normal running,
 * and the shown values move towards targets set on the way. No stage is stored: it follows from
 * the combustion flag, the shown N2, the fuel inputs and sequenceArmed. State stays in
 * engineIndication between cycles, and the steps are per call, so UpdateEngineStart needs a steady
 * rate.
 */
#include "at/engine_indications.h"

#include <cmath>

#include "at/air_data.h"
#include "at/at_frame.h"
#include "at/at_tokens.h"
#include "at/engine_model.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

// The engines are reached as UNIT_LEFT_ENGINE + e, so the right unit must directly follow the
// left; the two-element arrays use the same e, 0 left and 1 right.
EngineIndicationState engineIndication;

// The right engine's indications differ slightly from the left's.
static constexpr float kRightSpeedFactor = 1.001f;
static constexpr float kRightEgtFactor = 1.01f;
static constexpr float kRightFuelFlowFactor = 1.005f;
static constexpr float kRightPressureFactor = 0.97f;
static constexpr float kRightTemperatureOffset = 0.5f;
static constexpr float kRightModelFactor = 1.1f;
// The start indications: 20 (left) and 18 (right) less N2 / 15.
static constexpr float kLeftStartIndicationBase = 20.0f;
static constexpr float kRightStartIndicationBase = 18.0f;
static constexpr float kStartIndicationN2Divisor = 15.0f;

// A running engine: N2 at least 65 and 100 cycles (10 s) towards the light-off targets.
static constexpr float kRunningMinimumN2 = 65.0f;
static constexpr int32_t kRunningSettleCycles = 100;
// Below 75 % N2 (above 63) the EGT reads 10 degrees less per percent.
static constexpr float kEgtReliefUpperN2 = 75.0f;
static constexpr float kEgtReliefLowerN2 = 63.0f;
static constexpr float kEgtReliefPerPercent = 10.0f;
// Fuel-on point and light-off point (N2 shown).
static constexpr float kFuelOnN2 = 48.0f;
static constexpr float kLightOffN2 = 15.0f;
// Light-off targets.
static constexpr float kLightOffN1 = 26.0f;
static constexpr float kLightOffN2Target = 65.0f;
static constexpr float kLightOffFuelFlow = 1.6f;
static constexpr float kLightOffPressure = 35.0f;
static constexpr float kLightOffEgtRise = 500.0f;
// Motoring: the starter's speed after 70 ticks, full below 15 psi of duct air.
static constexpr int32_t kStarterDelayTicks = 70;
static constexpr float kStarterN2 = 26.3f;
static constexpr float kFullStarterPsi = 15.0f;
static constexpr float kMotoringPressure = 30.0f;
static constexpr float kMotoringN1AboveN2 = 20.0f;
static constexpr float kMotoringN1 = 10.0f;
// Windmilling: N2 from the airspeed, 3 % more with starter air, N1 3/5 of it.
static constexpr float kWindmillN2PerKt = 180.0f / 220.0f / 10.0f;
static constexpr float kWindmillAssistN2 = 3.0f;
static constexpr float kWindmillN1PerN2 = 3.0f / 5.0f;
// Acceleration after light-off: percent N2 a cycle; fuel flow at least 1000 lb/h.
static constexpr float kAccelerationN2Step = 0.12f;
static constexpr float kMinimumStartFuelFlow = 1.0f;
// Cooling after shut-down.
static constexpr float kCoolingStep = 7.0f;
static constexpr float kCoolingLimitOnGround = 4000.0f;
static constexpr float kCoolingLimitInAir = 800.0f;
static constexpr float kCoolingBase = 10.0f;
// The APU: its start progress a cycle, where a running APU found at load stands,
// its EGT floor and cooling.
static constexpr float kApuProgressStep = 0.12f;
static constexpr float kApuRunningProgress = 90.0f;
static constexpr float kApuMinimumEgt = 6.0f;
static constexpr float kApuCoolingStep = 6.0f;
static constexpr float kApuCoolingLimit = 1000.0f;
static constexpr float kApuRunDownFraction = 1.0f / 100.0f;
// The oil pressure of a state-2 engine falls to 3 by 0.01 a cycle.
static constexpr float kPressureFloorStep = 0.01f;
static constexpr float kPressureFloorLowest = 3.0f;

// Closes 1/k of the remaining gap per call, fast at first and then ever slower: from 50 towards 75
// with k = 25 it gives 51, then 51.96. A larger k is a slower needle.
static void Blend(float* shown, float target, float k) {
    if (*shown != target) *shown += (target - *shown) / k;
}

static void Send(uint32_t event) { trigger_key_event(event, 0); }

// OnGround and InAir test for exactly 1 and 0, so with any other token value both are false; one
// is not simply the negation of the other.
static bool OnGround() { return TokenValue(TOKEN_ON_GROUND) == 1.0; }
static bool InAir() { return TokenValue(TOKEN_ON_GROUND) == 0.0; }

// Without the fuel record, switches, supply and start assist count as on. Without the overhead or
// pneumatics record, the light-off flags and duct pressures keep their last values.
static void ReadInputs() {
    EngineIndicationState& s = engineIndication;
    if (engineFuelRecord != nullptr) {
        s.fuelControl[0] = engineFuelRecord->leftFuelControlSwitch;
        s.fuelControl[1] = engineFuelRecord->rightFuelControlSwitch;
        s.fuelSupply[0] = engineFuelRecord->leftEngineHasFuel;
        s.fuelSupply[1] = engineFuelRecord->rightEngineHasFuel;
        s.startAssist[0] = engineFuelRecord->leftEngineStartInProgress;
        s.startAssist[1] = engineFuelRecord->rightEngineStartInProgress;
    } else {
        for (int e = 0; e < 2; ++e) s.fuelControl[e] = s.fuelSupply[e] = s.startAssist[e] = 1;
    }
    if (overheadRecord != nullptr) {
        s.lightOff[0] = overheadRecord->leftEngineIgnitionOn;
        s.lightOff[1] = overheadRecord->rightEngineIgnitionOn;
    }
    if (pneumaticsRecord != nullptr) {
        s.ductPressurePsi[0] = static_cast<float>(pneumaticsRecord->leftDuctPressurePsi);
        s.ductPressurePsi[1] = static_cast<float>(pneumaticsRecord->rightDuctPressurePsi);
    }
}

static bool CutsFuel(int32_t engineState) {
    return engineState >= kEngineStateFuelCutFirst && engineState <= kEngineStateFuelCutLast;
}

// The simulator's fuel goes off while a switch, the supply or the
// engine's state asks for it, every cycle until the simulator's fuel is 0.
static void CutOffFuel() {
    const EngineIndicationState& s = engineIndication;
    const bool feeding[2] = {TokenValue(TOKEN_LEFT_ENGINE_FUEL) != 0.0, TokenValue(TOKEN_RIGHT_ENGINE_FUEL) != 0.0};
    const uint32_t cutOff[2] = {kLeftFuelCutOffEvent, kRightFuelCutOffEvent};
    if (engineFuelRecord != nullptr) {
        for (int e = 0; e < 2; ++e) {
            if ((s.fuelControl[e] == 0 || s.fuelSupply[e] == 0) && feeding[e]) Send(cutOff[e]);
        }
    }
    if (overheadRecord != nullptr) {
        const int32_t states[2] = {overheadRecord->leftEngineState, overheadRecord->rightEngineState};
        for (int e = 0; e < 2; ++e) {
            if (CutsFuel(states[e]) && feeding[e]) Send(cutOff[e]);
        }
    }
}

static bool StarterDelayPassed(const EngineIndicationUnit& u) {
    // Without a recorded start the tick difference would mean nothing, so the delay counts as not
    // passed.
    if (u.startTick == kNoStartTick) return false;
    return TicksSince(u.startTick, static_cast<int32_t>(RefreshToken(TOKEN_TICK18))) > kStarterDelayTicks;
}

static void RunningEngine(EngineIndicationUnit& u, const EngineValues& raw) {
    // An engine found running may have no light-off target behind it; the floor keeps N2 from
    // being drawn towards a low one while it settles.
    if (u.n2Target < kRunningMinimumN2) u.n2Target = kRunningMinimumN2;
    ++u.runningCycles;
    if (u.runningCycles <= kRunningSettleCycles) {
        // For the first 100 cycles the targets left by the light-off still apply, so the needles
        // do not jump to the raw values. With k = 100 about 63 % of the gap is closed in that
        // time.
        Blend(&u.n2Shown, u.n2Target, 100.0f);
        Blend(&u.n1Shown, u.n1Target, 100.0f);
        Blend(&u.egtShown, u.egtTarget, 100.0f);
        Blend(&u.pressureShown, u.pressureTarget, 100.0f);
        Blend(&u.fuelFlowShown, u.fuelFlowTarget, 100.0f);
    } else {
        u.n1Target = raw.n1Percent;
        u.n2Target = raw.n2Percent;
        u.egtTarget = raw.egtDegC;
        if (raw.n2Percent > kEgtReliefLowerN2 && raw.n2Percent < kEgtReliefUpperN2) {
            // At 70 % N2 this takes off (75 - 70) x 10 = 50 degrees; towards 75 % it fades to
            // nothing.
            u.egtTarget -= (kEgtReliefUpperN2 - raw.n2Percent) * kEgtReliefPerPercent;
        }
        u.fuelFlowTarget = raw.fuelFlowLbPerHr / 1000.0f;
        u.pressureTarget = raw.pressureValue;
        Blend(&u.n2Shown, u.n2Target, 25.0f);
        Blend(&u.n1Shown, u.n1Target, 25.0f);
        Blend(&u.egtShown, u.egtTarget, 50.0f);
        Blend(&u.pressureShown, u.pressureTarget, 100.0f);
        Blend(&u.fuelFlowShown, u.fuelFlowTarget, 25.0f);
    }
    // A zero count lets the next shut-down begin with its fastest cooling, and disarming ends the
    // start sequence.
    u.coolingCount = 0.0f;
    u.sequenceArmed = 0;
}

// An engine motoring, windmilling or cold.
static void EngineTargets(EngineIndicationUnit& u, const EngineValues& raw, int e) {
    const EngineIndicationState& s = engineIndication;
    const uint32_t start[2] = {kLeftStartEvent, kRightStartEvent};
    const float duct = s.ductPressurePsi[e];
    const bool delayPassed = u.sequenceArmed != 0 && StarterDelayPassed(u);
    // Repeated in each cycle that gets here once the delay has passed. On the ground it also needs
    // the start assist; in the air it does not.
    if (delayPassed && (!OnGround() || s.startAssist[e] == 1)) Send(start[e]);
    if (OnGround()) {
        u.n2Target = u.sequenceArmed == 1 && delayPassed ? kStarterN2 : raw.n2Percent;
        // Weak duct air scales the target: 7.5 psi gives 26.3 x 0.5 = 13.15 %, which stays under
        // the 15 % needed for light-off. It takes about 8.6 psi to get there.
        if (duct < kFullStarterPsi) u.n2Target = duct / kFullStarterPsi * u.n2Target;
    } else {
        // At 250 kt this gives about 20.5 %, and 15 psi of duct air with start assist adds 3 %.
        u.n2Target = static_cast<float>(airData.calibratedAirspeedKt) * kWindmillN2PerKt;
        if (s.startAssist[e] == 1) u.n2Target += duct / kFullStarterPsi * kWindmillAssistN2;
    }
    u.egtTarget = engineModelTempC;
    u.pressureTarget = 0.0f;
    u.fuelFlowTarget = 0.0f;
    // The flow drops to 0 at once instead of blending. StoppedEngineShown runs afterwards and may
    // raise it to its floor again.
    u.fuelFlowShown = 0.0f;
    if (u.sequenceArmed == 1 && u.n2Target > u.n2Shown) {
        u.pressureTarget = kMotoringPressure;
        // Up to 20 % N2 the N1 target keeps its previous value, so N1 follows the core with a
        // delay.
        if (u.n2Shown > kMotoringN1AboveN2) u.n1Target = kMotoringN1;
    } else if (OnGround()) {
        u.n1Target = raw.n1Percent;
        if (duct < kFullStarterPsi) u.n1Target *= duct / kFullStarterPsi;
    } else {
        u.n1Target = u.n2Target * kWindmillN1PerN2;
    }
}

static void RunDown(EngineIndicationUnit& u) {
    Blend(&u.n2Shown, u.n2Target, 100.0f);
    Blend(&u.n1Shown, u.n1Target, 400.0f);
    if (u.egtShown != u.egtTarget) {
        // The divisor grows with each cycle, so the EGT falls quickly at first and then ever more
        // slowly: a gap of 400 degrees closes by 400 / 17, about 24, in the first cycle, with 24
        // as the next divisor. The limit stops this growth sooner in the air, which makes late
        // cooling faster there.
        u.coolingCount += kCoolingStep;
        const float limit = OnGround() ? kCoolingLimitOnGround : kCoolingLimitInAir;
        if (u.coolingCount > limit) u.coolingCount = limit;
        u.egtShown += (u.egtTarget - u.egtShown) / (u.coolingCount + kCoolingBase);
    }
    Blend(&u.pressureShown, u.pressureTarget, 250.0f);
}

// The shown values of an engine that does not run.
static void StoppedEngineShown(EngineIndicationUnit& u, int e) {
    const EngineIndicationState& s = engineIndication;
    if (s.fuelControl[e] == 1 && s.fuelSupply[e] != 0 && u.n2Shown > kLightOffN2) {
        if (u.sequenceArmed != 1) {
            // Fuel is on and N2 still high, but no start is under way, so the engine simply coasts
            // down.
            RunDown(u);
            return;
        }
        // A straight climb, not a blend: from 15 to 48 % takes 33 / 0.12 = 275 cycles, about 27 s.
        if (u.n2Shown != u.n2Target) u.n2Shown += kAccelerationN2Step;
        Blend(&u.n1Shown, u.n1Target, 300.0f);
        Blend(&u.egtShown, u.egtTarget, 70.0f);
        Blend(&u.pressureShown, u.pressureTarget, 200.0f);
        // Without an N2 target (no light-off yet) the flow shows its floor.
        const float flow = u.n2Target > 0.0f ? u.n2Shown / u.n2Target * u.fuelFlowTarget : 0.0f;
        // At 48 % N2 with the light-off targets the flow is 48 / 65 x 1.6 = 1.18; below about 40.6
        // % the floor of 1.0 shows.
        u.fuelFlowShown = flow > kMinimumStartFuelFlow ? flow : kMinimumStartFuelFlow;
    } else if (u.sequenceArmed == 1 && u.n2Target >= u.n2Shown) {
        // Motoring on the starter or spinning up in the airstream: N2 leads, N1 lags behind it,
        // and the EGT hardly moves without a flame.
        Blend(&u.n2Shown, u.n2Target, 80.0f);
        Blend(&u.n1Shown, u.n1Target, 360.0f);
        Blend(&u.egtShown, u.egtTarget, 800.0f);
        Blend(&u.pressureShown, u.pressureTarget, 200.0f);
    } else {
        RunDown(u);
    }
}

static void UpdateEngine(int e) {
    EngineIndicationState& s = engineIndication;
    EngineIndicationUnit& u = s.unit[UNIT_LEFT_ENGINE + e];
    const EngineValues& raw = engineValues[e];
    const uint32_t start[2] = {kLeftStartEvent, kRightStartEvent};
    const uint32_t fuelOn[2] = {kLeftFuelOnEvent, kRightFuelOnEvent};
    u.running = raw.combustion;
    // The supply counts with any value but 0, while the switch must read exactly 1.
    const bool fuelled = s.fuelControl[e] == 1 && s.fuelSupply[e] != 0;
    if (u.running != 0) {
        RunningEngine(u, raw);
    } else if (fuelled && u.n2Shown > kFuelOnN2 && u.sequenceArmed == 1) {
        // Past the fuel-on point the events go out in every cycle until the simulator reports
        // combustion. Nothing moves the shown values meanwhile, so the needles hold where they
        // are.
        if (InAir()) Send(start[e]);
        Send(fuelOn[e]);
        Send(kFuelOnPointEvent);
    } else {
        if (fuelled && u.n2Shown > kLightOffN2 && u.sequenceArmed == 1 && s.lightOff[e] != 0) {
            Send(start[e]);
            // These targets outlive the start, since RunningEngine goes on blending towards them
            // while it settles.
            u.n1Target = kLightOffN1;
            u.n2Target = kLightOffN2Target;
            u.fuelFlowTarget = kLightOffFuelFlow;
            u.pressureTarget = kLightOffPressure;
            u.egtTarget = engineModelTempC + kLightOffEgtRise;
        } else {
            EngineTargets(u, raw, e);
        }
        // Has to follow the choice of targets, because it compares the shown N2 with the target
        // just set.
        StoppedEngineShown(u, e);
    }
    if (u.egtShown < engineModelTempC) u.egtShown = engineModelTempC;
    const int32_t selector = atFrame.startSelector[e];
    if ((u.n2Shown < kLightOffN2 && selector == START_SELECTOR_GND) || (InAir() && u.running == 0)) {
        // The tick is taken only on the change from disarmed to armed. Taken in every cycle, it
        // would restart the starter delay each time and the delay would never pass.
        if (u.sequenceArmed == 0) u.startTick = TickNow();
        u.sequenceArmed = 1;
        // The next run then begins with the settling time again.
        u.runningCycles = 0;
    } else if (OnGround() && selector != START_SELECTOR_GND) {
        // With the selector still at GND and N2 past 15 %, neither branch applies, so a start on
        // the ground stays armed until combustion or until the selector is moved.
        u.sequenceArmed = 0;
    }
}

static void UpdateApu() {
    EngineIndicationState& s = engineIndication;
    EngineIndicationUnit& apu = s.unit[UNIT_APU];
    const int32_t state = apuRecord->apuState;
    if (s.apuFirstCycle != 0) {
        if (state == APU_RUNNING) {
            // An APU already running at load enters its profile at 90 instead of going through a
            // start; from 0 that point takes 90 / 0.12 = 750 cycles.
            s.apuStartProgress = kApuRunningProgress;
            ApuStartProfile(s.apuStartProgress, &apu.n1Shown, &apu.egtShown);
        }
        s.apuFirstCycle = 0;
    }
    switch (state) {
        case APU_STARTING:
        case APU_RUNNING:
            s.apuStartProgress += kApuProgressStep;
            ApuStartProfile(s.apuStartProgress, &apu.n1Shown, &apu.egtShown);
            break;
        case APU_OFF:
        case APU_RUNNING_DOWN:
            // The next start begins its profile from the bottom. The shown speed and EGT come down
            // on their own below.
            s.apuStartProgress = 0.0f;
            apu.egtTarget = engineModelTempC > kApuMinimumEgt ? engineModelTempC : kApuMinimumEgt;
            apu.n1Target = 0.0f;
            if (apu.egtShown < apu.egtTarget) {
                // A reading under the floor jumps to it; the slow approach is for cooling.
                apu.egtShown = apu.egtTarget;
            } else if (apu.egtShown > apu.egtTarget) {
                apu.coolingCount += kApuCoolingStep;
                if (apu.coolingCount > kApuCoolingLimit) apu.coolingCount = kApuCoolingLimit;
                apu.egtShown += (apu.egtTarget - apu.egtShown) / (apu.coolingCount + kCoolingBase);
            }
            // Loses 1 % of its own value per cycle: 100, 99, 98.01 and so on.
            if (apu.n1Shown > 0.0f) apu.n1Shown -= apu.n1Shown * kApuRunDownFraction;
            break;
        default:
            break;
    }
    cockpitStateRecord->apuSpeedPercent = apu.n1Shown;
    cockpitStateRecord->apuEgtDegC = apu.egtShown;
}

// While the state is normal the floor follows the shown pressure, so the fall starts from the last
// reading. It must run after the engine updates, which blend the pressure up again, and before
// publishing.
static void ApplyPressureFloors() {
    for (int e = 0; e < 2; ++e) {
        EngineIndicationUnit& u = engineIndication.unit[UNIT_LEFT_ENGINE + e];
        if (atFrame.engineStateWord[e] != ENGINE_STATE_LOW_OIL_PRESSURE) {
            u.pressureFloor = u.pressureShown;
        } else if (u.pressureFloor > kPressureFloorLowest) {
            u.pressureFloor -= kPressureFloorStep;
        }
        // Truncated, so the reading drops in whole units: a floor of 34.99 shows 34. From 35 down
        // to 3 takes about 3200 cycles.
        if (u.pressureFloor < u.pressureShown) u.pressureShown = std::trunc(u.pressureFloor);
    }
}

static void PublishEngineIndications() {
    CockpitStateRecord* c = cockpitStateRecord;
    const EngineIndicationUnit& l = engineIndication.unit[UNIT_LEFT_ENGINE];
    const EngineIndicationUnit& r = engineIndication.unit[UNIT_RIGHT_ENGINE];
    const EngineValues& rawL = engineValues[0];
    const EngineValues& rawR = engineValues[1];
    c->leftN1Percent = l.n1Shown;
    // The right-hand factors are applied on the way out, so the stored state stays unscaled and
    // the blending does not compound them.
    c->rightN1Percent = r.n1Shown * kRightSpeedFactor;
    c->leftEngineSpeed = l.n2Shown;
    c->rightEngineSpeed = r.n2Shown * kRightSpeedFactor;
    c->leftEngineSpareWord = 0;
    c->rightEngineSpareWord = 0;
    c->leftEgtDegC = l.egtShown;
    c->rightEgtDegC = r.egtShown * kRightEgtFactor;
    c->leftFuelFlowKlbPerHr = l.fuelFlowShown;
    c->rightFuelFlowKlbPerHr = r.fuelFlowShown * kRightFuelFlowFactor;
    c->leftOilTemperatureDegC = rawL.temperatureDegC + engineModelTempC;
    c->rightOilTemperatureDegC = rawR.temperatureDegC + engineModelTempC + kRightTemperatureOffset;
    c->leftOilPressure = l.pressureShown;
    c->rightOilPressure = r.pressureShown * kRightPressureFactor;
    // Reads back the speeds written above, so it must stay below them. At 45 % N2 the left shows
    // 20 - 3 = 17.
    c->leftStartIndication = kLeftStartIndicationBase - c->leftEngineSpeed / kStartIndicationN2Divisor;
    c->rightStartIndication = kRightStartIndicationBase - c->rightEngineSpeed / kStartIndicationN2Divisor;
    c->leftEngineModelValue = rawL.modelValue;
    c->rightEngineModelValue = rawR.modelValue * kRightModelFactor;
    c->leftThrottleLeverPercent = rawL.throttleLeverPercent;
    c->rightThrottleLeverPercent = rawR.throttleLeverPercent;
    c->leftStartSequenceArmed = l.sequenceArmed;
    c->rightStartSequenceArmed = r.sequenceArmed;
    c->leftThrust = rawL.thrustLbf;
    c->rightThrust = rawR.thrustLbf;
}

void UpdateEngineStart() {
    // UpdateApu and PublishEngineIndications use this record without a test of their own and rely
    // on this one.
    if (cockpitStateRecord == nullptr) return;
    ReadInputs();
    CutOffFuel();
    UpdateEngine(0);
    UpdateEngine(1);
    if (apuRecord != nullptr) UpdateApu();
    ApplyPressureFloors();
    PublishEngineIndications();
}

// Takes over the readings already in the record, so that the needles go on from there instead of
// from the reset state. Call it after ResetEngineIndications, which would overwrite them.
void SeedEngineIndications() {
    const CockpitStateRecord* c = cockpitStateRecord;
    if (c == nullptr) return;
    EngineIndicationUnit& l = engineIndication.unit[UNIT_LEFT_ENGINE];
    EngineIndicationUnit& r = engineIndication.unit[UNIT_RIGHT_ENGINE];
    l.n1Shown = c->leftN1Percent;
    l.n2Shown = c->leftEngineSpeed;
    l.egtShown = c->leftEgtDegC;
    l.fuelFlowShown = c->leftFuelFlowKlbPerHr;
    r.n1Shown = c->rightN1Percent;
    r.n2Shown = c->rightEngineSpeed;
    r.egtShown = c->rightEgtDegC;
    r.fuelFlowShown = c->rightFuelFlowKlbPerHr;
    l.sequenceArmed = r.sequenceArmed = 0;
    l.coolingCount = r.coolingCount = 0.0f;
}

void ResetEngineIndications() {
    EngineIndicationState& s = engineIndication;
    s = EngineIndicationState{};
    // Both engines begin armed, so a start can go on without waiting for the arming condition in
    // UpdateEngine.
    s.unit[UNIT_LEFT_ENGINE].sequenceArmed = s.unit[UNIT_RIGHT_ENGINE].sequenceArmed = 1;
    s.unit[UNIT_APU].sequenceArmed = 1;
    s.unit[UNIT_LEFT_ENGINE].pressureFloor = s.unit[UNIT_RIGHT_ENGINE].pressureFloor = -1.0f;
    s.apuFirstCycle = 1;
    // Stands in for the switches until ReadInputs finds their records; the light-off flags stay at
    // 1 as long as there is no overhead record.
    for (int e = 0; e < 2; ++e) s.fuelControl[e] = s.fuelSupply[e] = s.startAssist[e] = s.lightOff[e] = 1;
}
