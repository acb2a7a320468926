/*
 * Models the three hydraulic systems and what they can move, once a frame. Inputs are read once,
 * then pump states give target pressures, leaks and low fluid reduce them, and the actual
 * pressures move a step toward the targets. From those pressures come the control authorities, the
 * spoiler panels, the trim and surface limits sent to the simulator, and the lights. The order
 * matters because each stage uses the results of the one before, and some values, such as the
 * running state of center pump 2, are deliberately those of the previous frame. The hydraulics
 * record is worked on as a copy and stored at the end, while the cockpit and electrical records
 * are changed in place.
 */
#include "systems/flight_controls.h"

#include <algorithm>
#include <cmath>

#include "afds/module/module_values.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/logic/latch.h"
#include "gaugekit/logic/ticks.h"
#include "systems/flap_classifiers.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"

namespace {

// The values index the per-system arrays, so every array of pressures, targets and quantities must
// be in the order left, center, right.
enum HydraulicSystem { LEFT = 0, CENTER = 1, RIGHT = 2, SYSTEM_COUNT = 3 };

// Each system's pump pressure, 2950..3050, drawn once.
constexpr int32_t kBaseFromPsi = 2950;
constexpr int32_t kBaseSpreadPsi = 100;
constexpr int32_t kNoPressurePsi = 100;
constexpr int32_t kMaxPressurePsi = 3050;
// The aim lies above the 3050 limit so that the steps do not die out: at 3040 a rise is still 11
// psi, whereas a tenth of the way to 3050 would be 1.
constexpr int32_t kRiseTowardPsi = 3150;   // a rising pressure closes a tenth of the way each frame
constexpr int32_t kRiseFraction = 10;
constexpr int32_t kDecayDivisor = 120;     // a falling pressure loses p / 120 a frame, at least 5, plus up to 5
constexpr int32_t kDecayAtLeastPsi = 5;
constexpr double kDecayRandomPsi = 5.0;
// A center system on demand gives a little less: 48 psi with two pumps, 97 with one.
constexpr int32_t kDemandTwoPumpsLessPsi = 48;
constexpr int32_t kDemandOnePumpLessPsi = 97;

constexpr float kPumpEngineSpeed = 12.0f;       // percent
constexpr int32_t kAirPumpBleedAbovePsi = 5;     // center duct


// The demand pumps wait 5 s after an engine start on APU power.
constexpr int32_t kStartInhibitTicks = 90;

// The RAT drops after 3 s with both engines below 50 % above 500 ft, and comes up
// to speed after 60 ticks above 130 kt.
constexpr float kRatEnginesBelow = 50.0f;
constexpr double kRatAboveFt = 500.0;
constexpr int32_t kRatDeployTicks = 54;
constexpr double kRatSpeedKt = 130.0;
constexpr int32_t kRatSpinUpTicks = 60;
constexpr double kFeetPerRadioUnit = 3.281;

// A leak loses 1 % of the reservoir a second, down to 1 %.
constexpr double kLeakPerSecond = 0.01;
constexpr double kLeakFloor = 0.01;
// Slow consumption: 0.0000833 of the reservoir every 1080 ticks (a minute) at 1x,
// none at or below 11 %.
constexpr int32_t kConsumptionPeriodTicks = 1080;
constexpr double kConsumptionPerPeriod = 0.0000833;
constexpr float kConsumptionDownTo = 0.11f;
// Below 20 % the pumps cavitate: the pressure falls with the quantity.
constexpr float kCavitationBelow = 0.2f;
constexpr int32_t kCavitationTargetAbovePsi = 900;
constexpr double kCavitationFactor = 4.0;

// Any pressure from 2800 counts as full, so the small differences between the systems' base
// pressures do not reach the authorities.
constexpr int32_t kFullPressureFromPsi = 2800;   // counts as 3000 for the authorities
constexpr int32_t kFullPressurePsi = 3000;
constexpr int32_t kAuthoritySumOffsetPsi = 300;
constexpr int32_t kAuthorityFullSumPsi = 2500;
constexpr double kAuthorityPercentPerPsi = 0.04;
constexpr int32_t kPoweredAbovePsi = 2500;       // surface pairs, spoilers
constexpr int32_t kLowPressurePsi = 2500;        // pressure lights
constexpr float kReservoirLowAtOrBelow = 0.5f;

constexpr double kLockoutFromKt = 280.0;
constexpr double kLockoutEndsKt = 270.0;
// The rudder ratio changer: full travel up to 140 kt, then less with speed.
constexpr double kRatioFromKt = 140.0;
constexpr double kRatioSpeedCapKt = 440.0;
constexpr double kRatioPerKt = 0.3067484662576687;
constexpr double kRatioAtCap = 7.976;
constexpr int32_t kRolloutRudderAuthority = 75;

// The emergency power the electrical system takes: the air-driven pump at full
// pressure with both main buses unfed, while the autopilot status holds AP_EMERGENCY_POWER.
constexpr int32_t kEmergencyPowerCenterPsi = 3050;

constexpr double kRudderTrimUnitsPerRadian = 31415.92654;
constexpr int32_t kFullDeflection = 16383;
constexpr double kAileronUnitsPerToken = 45000.0;
constexpr double kElevatorUnitsPerToken = 30000.0;
constexpr double kRudderUnitsPerToken = 39900.0;

struct FlightControlsState {
    // Zero marks a base pressure not drawn yet; a drawn one is at least 2950.
    uint16_t basePsi[SYSTEM_COUNT] = {};
    ConfirmationTimer ratDeploy;
    ConfirmationTimer ratSpinUp;
    ConfirmationTimer startInhibit;
    ConfirmationTimer leak[SYSTEM_COUNT];
    int32_t consumptionPeriod = kNoValue;   // the tick counter's minute last taken
    Latch aileronLockout;
};

FlightControlsState state;

struct Inputs {
    int32_t nowTick;
    bool hold;
    bool pausedOrSlewing;
    // This comes from the simulator and airborne from the AFDS record, so neither can be taken as
    // the opposite of the other.
    bool onGround;
    bool airborne;
    bool leftMain, rightMain, standbyAc, battery;
    bool apuFeedsAMainBus;
    bool mainBusesUnfed;
    int32_t sourceCount;
    bool startSelectorInGnd;
    float engineSpeed[2];
    bool fireHandlePulled[2];
    bool doorsOpen;
    int32_t reserveBrakes;
    int32_t brakeFailure;
    int32_t autopilotStatus;
    int32_t rollMode;
    int32_t controlsFailure;
    int32_t rateX100;
    bool startInhibitOption;
    bool consumptionOption;
    int16_t centerDuctPsi;
    double iasKt;          // the AirDataBlock's
    double simIasKt;       // the simulator's (token 0x3D), which turns the RAT
    double heightFt;
    bool spoilerHandleOut;
    uint16_t flapHandle;
};

// The pumps that run this frame, apart from whether they deliver: the air pump can run without
// bleed air, and the left demand pump can be held back by the start inhibit.
struct Pumps {
    bool engine[2];        // left, right
    bool center1, center2, air;
    bool demand[2];        // left, right
    bool airHasBleed;
    bool demandD;
};

// The record holds pressures and positions in signed words, which are read as unsigned here so
// that large values do not turn negative.
uint16_t Psi(int16_t word) { return static_cast<uint16_t>(word); }

void DrawBasePressures() {
    for (uint16_t& base : state.basePsi) {
        const int32_t r = SystemsRandom();
        // The base is kept until the state is reset. A draw of 16384 gives 2950 + 50 = 3000 psi.
        if (base == 0) base = static_cast<uint16_t>(kBaseFromPsi + static_cast<int32_t>(r / 32767.0 * kBaseSpreadPsi));
    }
}

// The demand pumps wait while a main bus is on the APU and an engine starts.
void UpdateStartInhibit(HydraulicsRecord& h, const Inputs& in) {
    if (!in.startInhibitOption) {
        h.demandPumpStartInhibit = 0;
        return;
    }
    // The timer restarts on each frame of the start, so the 90 ticks run from its end. The flag
    // holds back the pressure of the left demand pump only; the right one is not affected.
    if (in.apuFeedsAMainBus && in.startSelectorInGnd) {
        h.demandPumpStartInhibit = 1;
        StartConfirmation(state.startInhibit, in.nowTick);
    } else if (h.demandPumpStartInhibit != 0 && ConfirmationElapsed(state.startInhibit, kStartInhibitTicks, in.nowTick)) {
        h.demandPumpStartInhibit = 0;
    }
}

// The spin-up counts from the first frame that begins with the RAT deployed above
// its speed; the drop from the first frame with both engines out above 500 ft.
// A timer that never saw its condition end (since the load) counts from its first
// frame, not never.
void UpdateRat(HydraulicsRecord& h, const Inputs& in) {
    // The turbine goes from stowed to deployed, then to at speed, and TargetPressures may turn
    // that into sole center source. Nothing here stows it again.
    int32_t& rat = h.ramAirTurbineState;
    if (rat == RAT_DEPLOYED && in.simIasKt > kRatSpeedKt) {
        if (!state.ratSpinUp.running) StartConfirmation(state.ratSpinUp, in.nowTick);
        if (ConfirmationElapsed(state.ratSpinUp, kRatSpinUpTicks, in.nowTick)) rat = RAT_AT_SPEED;
    } else {
        StartConfirmation(state.ratSpinUp, in.nowTick);
    }
    const bool enginesOut = in.engineSpeed[0] < kRatEnginesBelow && in.engineSpeed[1] < kRatEnginesBelow;
    if (!in.hold && rat == RAT_STOWED && enginesOut && in.heightFt > kRatAboveFt) {
        if (!state.ratDeploy.running) StartConfirmation(state.ratDeploy, in.nowTick);
        if (ConfirmationElapsed(state.ratDeploy, kRatDeployTicks, in.nowTick)) rat = RAT_DEPLOYED;
    } else {
        StartConfirmation(state.ratDeploy, in.nowTick);
    }
    // Too little speed takes the turbine back to deployed, and it must spin up for 60 ticks again
    // before it gives pressure.
    if (in.simIasKt < kRatSpeedKt && (rat == RAT_AT_SPEED || rat == RAT_SOLE_CENTER_SOURCE)) rat = RAT_DEPLOYED;
}

// Tells whether the center system has extra work to do, which starts the air pump in AUTO and
// lowers the center pressure slightly. Flaps still on their way count: with the handle at 10920
// (detent 4) and the surface at 7890 (detent 3), demand lasts until the surface reaches 9080. The
// emergency power state read here is the one set at the end of the previous frame.
bool DemandD(const HydraulicsRecord& h, const Inputs& in, const ElectricalSystemRecord& e) {
    const uint16_t leftFlap = Psi(h.leftFlapPosition);
    return (in.spoilerHandleOut && in.onGround) ||
           (h.leftDemandPumpSelector == DEMAND_PUMP_OFF && h.rightDemandPumpSelector == DEMAND_PUMP_OFF) ||
           (FlapPositionDetent(leftFlap) != FlapHandleDetent(in.flapHandle) && in.leftMain) ||
           (FlapPositionClass(leftFlap) != FlapHandleClass(in.flapHandle) && in.standbyAc) ||
           e.emergencyPowerState == BUS_POWERED || in.doorsOpen;
}

bool DemandPumpRuns(int32_t selector, int32_t failure, bool otherMainBus, bool enginePump, float engineSpeed) {
    // A dead bus, a two-pump failure or OFF stops the pump whatever else holds. Otherwise ON runs
    // it all the time, and AUTO runs it only when the engine pump does not.
    if (!otherMainBus || failure == HYDRAULIC_FAILURE_TWO_PUMPS || selector == DEMAND_PUMP_OFF) return false;
    return selector == DEMAND_PUMP_ON || !enginePump || engineSpeed < kPumpEngineSpeed;
}

// The order of the decisions is fixed by what they need: the demand pumps look at the engine
// pumps, the air pump at the demand and at pump 1, and the shedding of pump 2 at all the electric
// pumps before it.
Pumps RunPumps(const HydraulicsRecord& h, const Inputs& in, const ElectricalSystemRecord& e) {
    Pumps p = {};
    const int32_t failure[2] = {h.leftHydraulicFailure, h.rightHydraulicFailure};
    const int32_t engineSwitch[2] = {h.leftEnginePumpSwitch, h.rightEnginePumpSwitch};
    for (int side = 0; side < 2; ++side) {
        // A leak does not stop a pump. It acts through the falling quantity, which lowers the
        // pressure later.
        p.engine[side] = engineSwitch[side] != 0 && (failure[side] == HYDRAULIC_FAILURE_NONE || failure[side] == HYDRAULIC_FAILURE_LEAK) &&
                         in.engineSpeed[side] >= kPumpEngineSpeed && !in.fireHandlePulled[side];
    }
    const int32_t center = h.centerHydraulicFailure;
    p.center1 = in.leftMain && (center == HYDRAULIC_FAILURE_NONE || center == HYDRAULIC_FAILURE_LEAK) && h.centerElectricPump1Switch != 0;
    // Each demand pump runs on the other side's main bus.
    p.demand[0] = DemandPumpRuns(h.leftDemandPumpSelector, failure[0], in.rightMain, p.engine[0], in.engineSpeed[0]);
    p.demand[1] = DemandPumpRuns(h.rightDemandPumpSelector, failure[1], in.leftMain, p.engine[1], in.engineSpeed[1]);
    p.demandD = DemandD(h, in, e);
    p.airHasBleed = in.centerDuctPsi > kAirPumpBleedAbovePsi;
    if (center == HYDRAULIC_FAILURE_THREE_PUMPS || !in.battery || h.centerAirPumpSelector == DEMAND_PUMP_OFF) {
        p.air = false;
    } else if (h.centerAirPumpSelector == DEMAND_PUMP_AUTO) {
        // Pump 2 as the previous frame left it.
        p.air = p.demandD || (!p.center1 && h.centerElectricPump2Running == 0);
    } else {
        p.air = true;
    }
    p.center2 = h.centerElectricPump2Switch != 0 && center != HYDRAULIC_FAILURE_TWO_PUMPS && center != HYDRAULIC_FAILURE_THREE_PUMPS &&
                in.rightMain;
    // Shed on the ground when one source carries the buses with both demand pumps and pump 1 on.
    const bool shed = in.onGround && p.demand[1] && p.center1 && (p.demand[0] || h.demandPumpStartInhibit != 0) &&
                      in.sourceCount <= 1;
    // The left demand pump counts as on while the start inhibit holds it, so pump 2 stays shed
    // during an engine start on one source.
    if (shed) p.center2 = false;
    return p;
}

void TargetPressures(HydraulicsRecord& h, const Inputs& in, const Pumps& p, int32_t target[SYSTEM_COUNT]) {
    const bool inhibit = h.demandPumpStartInhibit != 0;
    const bool leftEngine = p.engine[0] && in.engineSpeed[0] >= kPumpEngineSpeed;
    const bool rightEngine = p.engine[1] && in.engineSpeed[1] >= kPumpEngineSpeed;
    // The inhibit takes away only the demand pump's share; a turning left engine pump still gives
    // full pressure.
    target[LEFT] = (p.demand[0] && !inhibit) || leftEngine ? state.basePsi[LEFT] : kNoPressurePsi;
    target[RIGHT] = p.demand[1] || rightEngine ? state.basePsi[RIGHT] : kNoPressurePsi;

    // The RAT is the center's sole source only while nothing else supplies it.
    int32_t& rat = h.ramAirTurbineState;
    // The sole-source state is withdrawn at the start and given again below only if no center pump
    // delivers, so it ends in the same frame in which a pump comes back. UpdateFlaps refuses
    // normal flap movement in this state.
    if (rat == RAT_SOLE_CENTER_SOURCE) rat = RAT_AT_SPEED;
    const int32_t centerPumps = (p.center1 ? 1 : 0) + (p.center2 ? 1 : 0) + (p.air && p.airHasBleed ? 1 : 0);
    if (centerPumps > 0) {
        target[CENTER] = state.basePsi[CENTER];
        // With a base of 3000 psi, demand leaves 2952 with two pumps and 2903 with one; three
        // pumps carry it without loss.
        if (p.demandD && centerPumps == 2) target[CENTER] -= kDemandTwoPumpsLessPsi;
        if (p.demandD && centerPumps == 1) target[CENTER] -= kDemandOnePumpLessPsi;
    } else if (rat == RAT_AT_SPEED) {
        target[CENTER] = state.basePsi[CENTER];
        rat = RAT_SOLE_CENTER_SOURCE;
    } else {
        target[CENTER] = kNoPressurePsi;
    }
}

void LeakAndConsume(float* quantity[SYSTEM_COUNT], const HydraulicsRecord& h, const Inputs& in) {
    const int32_t failure[SYSTEM_COUNT] = {h.leftHydraulicFailure, h.centerHydraulicFailure, h.rightHydraulicFailure};
    for (int i = 0; i < SYSTEM_COUNT; ++i) {
        if (failure[i] != HYDRAULIC_FAILURE_LEAK) {
            // The timer restarts while there is no leak, so a new leak counts from its beginning.
            // Fluid already lost is not given back when the failure ends.
            StartConfirmation(state.leak[i], in.nowTick);
            continue;
        }
        if (!state.leak[i].running) StartConfirmation(state.leak[i], in.nowTick);
        const int32_t seconds = ConfirmationTicks(state.leak[i], in.nowTick) / kTicksPerSecond;
        // The leak sets a ceiling and does not subtract from the quantity. After 30 s the ceiling
        // is 0.70: a full reservoir is cut to that, while one at 0.60 is untouched until 40 s. The
        // floor of 0.01 is reached after 99 s.
        const double left = std::max(kLeakFloor, 1.0 - seconds * kLeakPerSecond);
        *quantity[i] = std::min(*quantity[i], static_cast<float>(left));
    }
    if (!in.consumptionOption) return;
    const int32_t period = in.nowTick / kConsumptionPeriodTicks;
    // Unset, or the tick counter wrapped: count on from here.
    if (state.consumptionPeriod == kNoValue || period < state.consumptionPeriod) state.consumptionPeriod = period;
    // The rate is in hundredths, so 400 stands for 4x and uses four times the fluid. While paused
    // or slewing nothing is used, but the period below still moves on, so the time is not charged
    // afterwards.
    const double rate = in.pausedOrSlewing ? 0.0 : in.rateX100 * 0.01;
    // Zero on most frames, since the period changes only once in 1080 ticks. One new period at 4x
    // takes 0.0003332 off each reservoir.
    const double used = (period - state.consumptionPeriod) * rate * kConsumptionPerPeriod;
    for (float* q : {quantity[LEFT], quantity[CENTER], quantity[RIGHT]}) {
        if (*q > kConsumptionDownTo) *q = static_cast<float>(*q - used);
    }
    state.consumptionPeriod = period;
}

// Moves a pressure one frame toward its target. From 100 psi the first steps up are 305 and then
// 274; from 3000 the fall is 25 to 30 psi a frame.
uint16_t NextPressure(uint16_t p, int32_t target) {
    const double decay = std::max<int32_t>(p / kDecayDivisor, kDecayAtLeastPsi) + SystemsRandom() / 32767.0 * kDecayRandomPsi;
    int32_t next = p;
    // A rise ignores how close the target is and may pass it. From 2990 with a target of 3000 the
    // result is 3006, and the next frame's fall stops exactly at 3000.
    if (target > p) next = p + (kRiseTowardPsi - p) / kRiseFraction;
    else if (target < p) next = std::max(target, p - static_cast<int32_t>(decay));
    return static_cast<uint16_t>(std::clamp(next, kNoPressurePsi, kMaxPressurePsi));
}

int32_t Effective(uint16_t psi, int32_t valve) {
    // A closed valve counts as the residual 100 psi and not as 0, since Authority takes 300 psi
    // off for three systems without pressure.
    if (valve == 0) return kNoPressurePsi;
    return psi >= kFullPressureFromPsi ? kFullPressurePsi : psi;
}

int32_t Authority(int32_t l, int32_t c, int32_t r) {
    // One full system with two dead ones gives 3000 + 100 + 100 - 300 = 2900, capped at 2500, and
    // so 100 percent. Three dead systems give 0, and a single one at 1300 psi gives 48 percent.
    return static_cast<int32_t>(std::min(l + c + r - kAuthoritySumOffsetPsi, kAuthorityFullSumPsi) * kAuthorityPercentPerPsi);
}

// The pressures passed in are those behind the A valves, so a closed valve takes its panels out.
// Panels n and 13 - n always share a system and conditions. Of the center's panels, 3 and 10 need
// pressure alone, 5 and 8 also need the lockout off, and 4 and 9 work only when not airborne as
// well.
void SetSpoilers(HydraulicsRecord& h, int32_t l, int32_t c, int32_t r, bool lockout, bool airborne) {
    const bool left = l > kPoweredAbovePsi;
    const bool right = r > kPoweredAbovePsi;
    const bool center = c > kPoweredAbovePsi;
    // Panels 1..12 by the system that moves them.
    const bool powered[kSpoilerPanels] = {left,  right,  center, center && !lockout && !airborne, center && !lockout,
                                          left,  right,  center && !lockout, center && !lockout && !airborne,
                                          center, right, left};
    for (int panel = 0; panel < kSpoilerPanels; ++panel) h.spoilerPanelPowered[panel] = powered[panel] ? 1 : 0;
}

void UpdateAuthorities(HydraulicsRecord& h, const Inputs& in) {
    const uint16_t psi[SYSTEM_COUNT] = {Psi(h.leftPressurePsi), Psi(h.centerPressurePsi), Psi(h.rightPressurePsi)};
    const int32_t la = Effective(psi[LEFT], h.leftControlValveA), ca = Effective(psi[CENTER], h.centerControlValveA),
                  ra = Effective(psi[RIGHT], h.rightControlValveA);
    const int32_t lb = Effective(psi[LEFT], h.leftControlValveB), cb = Effective(psi[CENTER], h.centerControlValveB),
                  rb = Effective(psi[RIGHT], h.rightControlValveB);
    // The A valves feed the ailerons and spoilers, the B valves the elevator and rudder, so
    // closing one group leaves the other's authority as it was.
    const int32_t groupA = Authority(la, ca, ra);
    const int32_t groupB = Authority(lb, cb, rb);
    const bool aileronsFailed = in.controlsFailure == FLIGHT_CONTROLS_FAILURE_AILERONS;
    h.aileronAuthorityPercent = aileronsFailed ? 0 : groupA;
    h.elevatorAuthorityPercent = in.controlsFailure == FLIGHT_CONTROLS_FAILURE_ELEVATOR ? 0 : groupB;
    h.rudderAuthorityPercent = in.controlsFailure == FLIGHT_CONTROLS_FAILURE_RUDDER ? 0 : groupB;

    // Pairs are added, and a dead system still brings 100 psi, so one system alone powers its pair
    // from just above 2400 psi.
    h.surfacePowerCenterLeft = !aileronsFailed && ca + la > kPoweredAbovePsi;
    h.surfacePowerCenterRight = !aileronsFailed && ca + ra > kPoweredAbovePsi;
    h.surfacePowerLeftRight = h.surfacePowerLeftRight2 = !aileronsFailed && la + ra > kPoweredAbovePsi;

    // Between 270 and 280 kt the latch keeps its last state, so the lockout does not flicker
    // around one speed. It is updated before the spoilers because they use this frame's value.
    h.aileronLockout = UpdateLatch(state.aileronLockout, in.iasKt >= kLockoutFromKt, in.iasKt <= kLockoutEndsKt) ? 1 : 0;
    SetSpoilers(h, la, ca, ra, h.aileronLockout != 0, in.airborne);

    // Needs real pressure in the left system; without it the ratio stays at 100 and the rudder
    // keeps its full authority at speed.
    if (in.iasKt > kRatioFromKt && psi[LEFT] >= kLowPressurePsi) {
        // At 200 kt this gives 240 x 0.3067 + 7.976, about 81.6, shown as 81 percent. From 440 kt
        // it stays at 7.976.
        const double k = std::min(100.0, (kRatioSpeedCapKt - std::min(in.iasKt, kRatioSpeedCapKt)) * kRatioPerKt + kRatioAtCap);
        h.rudderAuthorityPercent = static_cast<int32_t>(h.rudderAuthorityPercent * k / 100.0);
        h.rudderRatioPercent = static_cast<int32_t>(k);
    } else {
        h.rudderRatioPercent = 100;
    }
    // Comes last so that the fixed 75 percent in rollout replaces the value the ratio changer
    // worked out.
    if (in.rollMode == ROLL_ROLLOUT) h.rudderAuthorityPercent = kRolloutRudderAuthority;
}

// The trim actuator follows its setting within the rudder's authority, a step a frame.
void FollowRudderTrim(const HydraulicsRecord& h) {
    // Both sides are rounded to a hundred, so differences too small for a trim step do not send
    // left and right events in turn. The authority must already be up to date, and a lower one
    // pulls the trim back toward the center.
    const int32_t target = RoundToHundred(static_cast<int32_t>(h.rudderTrimSetting * h.rudderAuthorityPercent / 100));
    const int32_t current = RoundToHundred(static_cast<int32_t>(SimToken(TOKEN_RUDDER_TRIM) * kRudderTrimUnitsPerRadian));
    if (current > target) SendEvent(EVENT_RUDDER_TRIM_LEFT, 0);
    else if (current < target) SendEvent(EVENT_RUDDER_TRIM_RIGHT, 0);
}

// A surface beyond what its hydraulics can hold is brought back to the limit.
void LimitSurface(GAUGE_TOKEN token, double unitsPerToken, int32_t authorityPercent, ID32 event) {
    const double position = SimToken(token);
    // Half authority allows 8191 of 16383 units. With no authority the limit is 0, and a surface
    // off center is sent back to neutral.
    const int32_t limit = authorityPercent * kFullDeflection / 100;
    // The event's sign is opposite to the token's: a positive position is answered with the
    // negative limit.
    if (std::fabs(position * unitsPerToken) > limit) SendEvent(event, -position > 0.0 ? limit : -limit);
}

void SetLights(HydraulicsRecord& h, const Inputs& in, const Pumps& p, const float* quantity[SYSTEM_COUNT], bool reserveX) {
    // Each light depends on the bus that feeds it and goes dark with that bus, even when its
    // condition holds.
    auto lit = [](bool bus, bool condition) { return bus && condition ? 1 : 0; };
    h.leftReservoirLowLight = lit(in.leftMain, *quantity[LEFT] <= kReservoirLowAtOrBelow);
    h.centerReservoirLowLight = lit(in.battery, *quantity[CENTER] <= kReservoirLowAtOrBelow);
    h.rightReservoirLowLight = lit(in.rightMain, *quantity[RIGHT] <= kReservoirLowAtOrBelow);
    h.leftSystemPressureLight = lit(in.leftMain, Psi(h.leftPressurePsi) < kLowPressurePsi);
    h.rightSystemPressureLight = lit(in.rightMain, Psi(h.rightPressurePsi) < kLowPressurePsi);
    // On the RAT alone the light stays on although the center pressure may be normal.
    h.centerSystemPressureLight =
        lit(in.battery, h.ramAirTurbineState == RAT_SOLE_CENTER_SOURCE || Psi(h.centerPressurePsi) < kLowPressurePsi);
    h.leftEnginePumpPressureLight = lit(in.battery, !p.engine[0]);
    h.rightEnginePumpPressureLight = lit(in.battery, !p.engine[1]);
    // Pump 1 standing still does not light this while the reserve brakes are available.
    h.centerPump1PressureLight = lit(in.leftMain, !p.center1 && !reserveX);
    h.centerPump2PressureLight = lit(in.rightMain, !p.center2);
    const int32_t selector[2] = {h.leftDemandPumpSelector, h.rightDemandPumpSelector};
    bool demandLight[2];
    for (int side = 0; side < 2; ++side) {
        // In AUTO a resting demand pump is normal while the engine pump runs, so the light needs
        // both to be off. In ON it lights whenever the pump fails to run.
        demandLight[side] = selector[side] == DEMAND_PUMP_OFF || (selector[side] == DEMAND_PUMP_ON && !p.demand[side]) ||
                            (selector[side] == DEMAND_PUMP_AUTO && !p.demand[side] && !p.engine[side]);
    }
    h.leftDemandPumpLight = lit(in.leftMain, demandLight[0] || h.demandPumpStartInhibit != 0);
    h.rightDemandPumpLight = lit(in.rightMain, demandLight[1]);
    h.centerAirPumpLight = lit(in.battery, h.centerAirPumpSelector == DEMAND_PUMP_OFF || (p.air && !p.airHasBleed));
}

Inputs ReadInputs() {
    const ElectricalSystemRecord& e = *electricalRecord;
    const AfdsRecord& a = *afdsRecord;
    Inputs in = {};
    in.nowTick = CurrentTick();
    in.hold = hubMainRecord->holdFlag != 0;
    in.pausedOrSlewing = hubMainRecord->paused != 0 || hubMainRecord->slewing != 0;
    in.onGround = SimToken(TOKEN_ON_GROUND) != 0.0;
    in.airborne = a.airGroundState == AIR_GROUND_AIRBORNE;
    in.leftMain = BusPowered(e.leftMainAcBus);
    in.rightMain = BusPowered(e.rightMainAcBus);
    in.standbyAc = BusPowered(e.standbyAcBus);
    in.battery = BusPowered(e.batteryBus);
    in.apuFeedsAMainBus = e.leftMainBusSource == BUS_SOURCE_APU || e.rightMainBusSource == BUS_SOURCE_APU;
    in.mainBusesUnfed = e.leftMainBusSource == BUS_SOURCE_NONE && e.rightMainBusSource == BUS_SOURCE_NONE;
    in.sourceCount = e.mainBusSourceCount;
    in.startSelectorInGnd = overheadRecord->leftStartSelector == START_SELECTOR_GND ||
                            overheadRecord->rightStartSelector == START_SELECTOR_GND;
    in.engineSpeed[0] = cockpitStateRecord->leftEngineSpeed;
    in.engineSpeed[1] = cockpitStateRecord->rightEngineSpeed;
    in.fireHandlePulled[0] = overheadRecord->leftFireHandlePulled != 0;
    in.fireHandlePulled[1] = overheadRecord->rightFireHandlePulled != 0;
    in.doorsOpen = gearFlapsRecord->gearDoorOpen != 0;
    in.reserveBrakes = gearFlapsRecord->reserveBrakes;
    in.brakeFailure = gearFlapsRecord->brakeFailure;
    in.autopilotStatus = a.autopilotStatus;
    in.rollMode = a.rollModeActive;
    in.controlsFailure = a.rollServoFailure;
    in.rateX100 = a.simRateX100;
    in.startInhibitOption = systemsDataRecord->loadSheddingOption != 0;
    in.consumptionOption = systemsDataRecord->slowHydraulicConsumptionOption != 0;
    in.centerDuctPsi = pneumaticsRecord->centerDuctPressurePsi;
    in.iasKt = SystemsIndicatedAirspeedKt();
    in.simIasKt = SimToken(TOKEN_IAS_KT);
    in.heightFt = SimToken(TOKEN_RADIO_HEIGHT_M) * kFeetPerRadioUnit;
    in.spoilerHandleOut = SimToken(TOKEN_SPOILER_HANDLE) > 0.0;
    in.flapHandle = static_cast<uint16_t>(SimToken(TOKEN_FLAPS_HANDLE));
    return in;
}

}  // namespace

void UpdateFlightControls() {
    // All inputs are taken before anything is written, so the stages see one consistent set of
    // values even though the electrical record is changed further down.
    const Inputs in = ReadInputs();
    DrawBasePressures();
    HydraulicsRecord h = *hydraulicsRecord;
    ElectricalSystemRecord& e = *electricalRecord;
    CockpitStateRecord& cockpit = *cockpitStateRecord;
    const bool reserveX = ReserveBrakesAvailable(in.reserveBrakes, in.brakeFailure, h.centerHydraulicFailure, in.leftMain);

    UpdateStartInhibit(h, in);
    UpdateRat(h, in);
    const Pumps p = RunPumps(h, in, e);
    h.centerAirPumpHasBleed = p.airHasBleed ? 1 : 0;
    h.leftEnginePumpRunning = p.engine[0];
    h.rightEnginePumpRunning = p.engine[1];
    h.centerElectricPump1Running = p.center1;
    // Stored only after RunPumps has read the old value, which is how the air pump in AUTO sees
    // pump 2 as it was one frame ago.
    h.centerElectricPump2Running = p.center2;
    h.leftDemandPumpRunning = p.demand[0];
    h.rightDemandPumpRunning = p.demand[1];
    h.centerAirPumpRunning = p.air;

    int32_t target[SYSTEM_COUNT];
    TargetPressures(h, in, p, target);
    float* quantity[SYSTEM_COUNT] = {&cockpit.leftReservoirQuantity, &cockpit.centerReservoirQuantity,
                                     &cockpit.rightReservoirQuantity};
    LeakAndConsume(quantity, h, in);
    for (int i = 0; i < SYSTEM_COUNT; ++i) {
        // Applies only to a system that something is pumping; an idle one keeps its low target.
        // With a base of 3000 psi, a quantity of 0.1 gives about 1200 psi, and just below 0.2 the
        // target is about 2400.
        if (*quantity[i] < kCavitationBelow && target[i] > kCavitationTargetAbovePsi) {
            target[i] = static_cast<int32_t>(state.basePsi[i] * *quantity[i] * kCavitationFactor);
        }
    }
    int16_t* pressure[SYSTEM_COUNT] = {&h.leftPressurePsi, &h.centerPressurePsi, &h.rightPressurePsi};
    // Targets must be final by now, since only this step changes the stored pressures.
    for (int i = 0; i < SYSTEM_COUNT; ++i) *pressure[i] = static_cast<int16_t>(NextPressure(Psi(*pressure[i]), target[i]));

    const bool emergency = in.autopilotStatus == AP_EMERGENCY_POWER && in.mainBusesUnfed &&
                           Psi(h.centerPressurePsi) >= kEmergencyPowerCenterPsi && p.air;
    e.emergencyPowerState = emergency ? BUS_POWERED : 0;
    cockpit.leftHydraulicPressureReadout = static_cast<float>(RoundToTen(Psi(h.leftPressurePsi)));
    cockpit.centerHydraulicPressureReadout = static_cast<float>(RoundToTen(Psi(h.centerPressurePsi)));
    cockpit.rightHydraulicPressureReadout = static_cast<float>(RoundToTen(Psi(h.rightPressurePsi)));

    // Has to come before the trim and the surface limits, which work with the authorities set
    // here.
    UpdateAuthorities(h, in);
    FollowRudderTrim(h);
    LimitSurface(TOKEN_AILERON_TRIM, kAileronUnitsPerToken, h.aileronAuthorityPercent, EVENT_AILERON_POSITION);
    LimitSurface(TOKEN_ELEVATOR_POSITION, kElevatorUnitsPerToken, h.elevatorAuthorityPercent, EVENT_ELEVATOR_POSITION);
    LimitSurface(TOKEN_RUDDER, kRudderUnitsPerToken, h.rudderAuthorityPercent, EVENT_RUDDER_POSITION);
    // C++ does not convert an array of float pointers to one of const float pointers, so the
    // pointers are copied for SetLights.
    const float* shown[SYSTEM_COUNT] = {quantity[LEFT], quantity[CENTER], quantity[RIGHT]};
    SetLights(h, in, p, shown, reserveX);
    *hydraulicsRecord = h;
}

// Clears the drawn base pressures too, so the next frame draws new ones.
void ResetFlightControlsState() { state = {}; }
