/*
 * Each update moves the cabin altitude by the rate left from the previous update, derives the
 * differential pressure from it, and then works out a new rate and outflow valve position for the
 * next one. The selected mode sets the rate first; packs off, a structural leak, open doors and
 * the pressure limits then override it in that order. A high cabin altitude closes the valve in
 * any mode. The valve model and the controller are tied together by pack inflow, which fixes both
 * the valve's holding point and the fastest possible descent of the cabin.
 */
#include "systems/pressurization.h"

#include <algorithm>
#include <cmath>

#include "afds/module/module_values.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/logic/hysteresis.h"
#include "gaugekit/logic/ticks.h"
#include "gaugekit/units.h"
#include "systems/air_conditioning.h"
#include "systems/equipment_cooling.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"

namespace {

// 18 ticks a second.
constexpr double kSecondsPerTick = 0.05555555555555555;
constexpr double kMinutesPerSecond = 0.016666666666666666;
constexpr double kPsiPerHpa = 0.014511260738332945;
// The reciprocal of kPsiPerHpa; the two must be changed together, or holding a differential would
// drift from the one measured.
constexpr double kHpaPerPsi = 68.912;
// The leak and oxygen calls come 5 to 35 s after their cause: 5 + rand() x 30 / 32767.
constexpr double kCallDelayLeastSeconds = 5.0;
constexpr double kCallDelaySecondsPerDraw = 0.0009155552842799158;
// Armed and done share the field that holds the delay itself. A real delay is at least 5, so 0
// cannot be mistaken for one.
constexpr int32_t kCallArmed = 0;
constexpr int32_t kCallDone = kNoValue;

// Pack inflow: n packs x 0.01 x (L + R + 20 n) x 750, halved with the equipment
// cooling valve open.
constexpr double kInflowPerPsi = 750.0;
constexpr double kInflowPerPackPsi = 20.0;
// The outflow valve's holding position is -a: a = 0.85 at an inflow of 1350,
// 0.99 without inflow.
constexpr double kHoldingAtNominal = 0.85;
// Two packs with 25 psi in each duct give exactly this: 2 x 0.01 x (50 + 40) x 750 = 1350.
constexpr double kNominalInflow = 1350.0;
constexpr double kHoldingPerInflow = 0.000125;
constexpr double kHoldingWithoutInflow = 0.99;
constexpr double kOpenValveRateFpm = 3200.0;

// The controller nudges the valve by these steps when the rate is off by more
// than 50, 25 and 5 ft/min; it acts on every second call.
constexpr int32_t kControllerSlots = 10;
// Lies far outside the valve's -1..1, so a stored valve value cannot look like a free slot.
constexpr double kControllerSlotFree = 99999.0;
constexpr double kValveStepLarge = 0.01;
constexpr double kValveStepMedium = 0.001;
constexpr double kValveStepSmall = 0.0005;

// The full travel from -1 to 1 takes 25 seconds.
constexpr double kManualValvePerSecond = 0.08;
constexpr double kHighCabinValvePerSecond = 0.08;
constexpr double kHighCabinLatchFt = 11000.0;
constexpr double kHighCabinReleaseFt = 9500.0;
constexpr double kOxygenAboveFt = 14000.0;
// The supply falls by 4 a minute of deployment (1080 ticks).
constexpr double kOxygenPerTick = 0.000925925925925926 * 4.0;
constexpr double kOxygenNotCaptured = 99999.0;

constexpr double kClimbLatchAtPsi = 8.4;
constexpr double kClimbLatchFullRateBelowPsi = 8.5;
// The gain is 1 at this differential and changes by 0.5 for each 0.1 psi: 0 at 8.4, 0.5 at 8.5, 3
// at 9.0.
constexpr double kClimbLatchGainFromPsi = 8.6;
constexpr double kClimbLatchMostFpm = 2000.0;
constexpr double kOverpressurePsi = 9.1;
constexpr double kOverpressureShareOfClimb = 0.9;
constexpr double kPacksOffRateFpm = 450.0;
constexpr double kLeakRateFpm = 1000.0;
constexpr double kOpenDoorRateFpm = 50000.0;
constexpr double kNegativeDifferentialRateFpm = 3200.0;
constexpr int32_t kTakeoffCabinBelowFieldFt = 70;
constexpr int32_t kLandingCabinBelowFieldFt = 100;

constexpr int32_t kLeakCallStation = 4;
constexpr int32_t kLeakCallMessage = 68;
constexpr int32_t kOxygenCallStation = 0;
constexpr int32_t kOxygenCallMessage = 69;

// The delay of one cabin call: armed, then counting with its delay in seconds, then done. Done
// lasts until the caller sets it back to armed, so a lasting cause gives one call.
struct CabinCallDelay {
    int32_t delaySeconds = kCallArmed;
    ConfirmationTimer timer;
};

struct PressurizationState {
    int32_t previousTick = kNoValue;
    Hysteresis highCabin;   // from kHighCabinLatchFt until below kHighCabinReleaseFt
    CabinCallDelay leakCall;
    CabinCallDelay oxygenCall;
    // The oxygen's time since deployment, in summed frame ticks: the 16-bit tick
    // counter would bring the supply back to full after an hour.
    bool oxygenTimerRunning = false;
    uint32_t oxygenTicks = 0;
    // The supply at the start of the deployment; the remaining supply is worked out from it each
    // time.
    double capturedOxygenSupply = kOxygenNotCaptured;
    // Ten slots that pace the controller. Only whether a slot is free matters; the stored values
    // are not used for anything else.
    double controllerSlots[kControllerSlots] = {kControllerSlotFree, kControllerSlotFree, kControllerSlotFree,
                                                kControllerSlotFree, kControllerSlotFree, kControllerSlotFree,
                                                kControllerSlotFree, kControllerSlotFree, kControllerSlotFree,
                                                kControllerSlotFree};
};

PressurizationState state;

struct PressurizationInputs {
    int32_t nowTick;
    double altitudeFt;
    double verticalSpeed;     // token 0x41, taken as ft/min
    // Not filled by ReadInputs: UpdatePressurization draws it afterwards, before the call delays
    // use it.
    double delaySeconds;
    bool cabinOpen;
    bool paused;
    bool battery;
    bool leftMain;
    bool rightMain;
    bool airborne;
};

PressurizationInputs ReadInputs() {
    PressurizationInputs in = {};
    in.nowTick = CurrentTick();
    in.altitudeFt = SimToken(TOKEN_ALTITUDE_M) * kFeetPerMetreAltitude;
    in.verticalSpeed = SimToken(TOKEN_VERTICAL_SPEED_RAW);
    in.cabinOpen = doorsGroundRecord->accessDoorOpen != 0 || doorsGroundRecord->exitOpenState != 0 ||
                   SimToken(TOKEN_MAIN_DOOR_POSITION) != 0.0;
    in.paused = hubMainRecord->paused != 0;
    in.battery = BusPowered(electricalRecord->batteryBus);
    in.leftMain = BusPowered(electricalRecord->leftMainAcBus);
    in.rightMain = BusPowered(electricalRecord->rightMainAcBus);
    in.airborne = afdsRecord->airGroundState == AIR_GROUND_AIRBORNE;
    return in;
}

// std::clamp asks for bounds in order; an AUTO RATE knob below 0 would not give them.
double Bounded(double value, double lowest, double highest) { return std::min(std::max(value, lowest), highest); }

// The two directions of one conversion: the argument left at 0 tells PressureAltitude which
// quantity is wanted.
double HpaAt(double altitudeFt) { return PressureAltitude(altitudeFt, 0.0); }
double AltitudeOfHpa(double hpa) { return PressureAltitude(0.0, hpa); }

// The cabin altitude that keeps the present differential at an aircraft altitude.
double AltitudeHoldingDifferential(double altitudeFt, double differentialPsi) {
    // Adds the differential to the outside pressure and turns the sum back into an altitude; 8 psi
    // adds 551.3 hPa.
    return AltitudeOfHpa(HpaAt(altitudeFt) + differentialPsi * kHpaPerPsi);
}

bool AutoInop(const PressurizationRecord& p, const PressurizationInputs& in) {
    // A single failed auto makes the system inoperative only when the opposite main bus is off as
    // well. Selecting MAN also raises the flag, whatever the failure.
    const int32_t failure = p.pressurizationFailure;
    return p.modeSelector == PRESSURIZATION_MAN || failure == PRESSURIZATION_FAILURE_BOTH_AUTOS ||
           failure == PRESSURIZATION_FAILURE_OUTFLOW_VALVE ||
           (failure == PRESSURIZATION_FAILURE_AUTO_1 && !in.rightMain) ||
           (failure == PRESSURIZATION_FAILURE_AUTO_2 && !in.leftMain);
}

// The automatic controller's target cabin altitude and commanded rate by flight
// phase (R the AUTO RATE, L the landing altitude less 100 ft).
double CommandedRate(PressurizationRecord& p, const PressurizationInputs& in) {
    const double h = in.altitudeFt;
    const double rate = p.autoRateFpm;
    // A target a little below the field keeps the cabin pressure slightly above the outside
    // pressure at touchdown.
    const double landingFt = p.landingAltitudeFt - kLandingCabinBelowFieldFt;
    // References into the record: besides returning a rate, this method stores the target and, on
    // the ground, the cabin altitude itself.
    double& cabin = p.cabinAltitudeFt;
    double& target = p.targetCabinAltitudeFt;
    switch (p.flightPhase) {
        case CABIN_PHASE_GROUND:
            // The cabin is put at the aircraft's altitude directly, so the differential becomes
            // zero when the next update computes it.
            target = cabin = h;
            p.climbMaxDifferentialLatch = 0;
            return 0.0;
        case CABIN_PHASE_TAKEOFF:
            // Taken again on every update of this phase, so the last value before the climb is the
            // one the climb uses as its lowest target.
            p.takeoffFieldAltitudeFt = static_cast<int32_t>(h);
            target = p.takeoffFieldAltitudeFt - kTakeoffCabinBelowFieldFt;
            p.climbMaxDifferentialLatch = 0;
            // Two ft/min for each foot of error, here and in the other phases. With field and
            // cabin at 500 ft the target is 430 and the rate -140, unless the AUTO RATE is
            // smaller.
            return std::max(2.0 * (target - cabin), -rate);
        case CABIN_PHASE_CLIMB: {
            // Once set, the latch holds for the rest of the climb even if the differential drops
            // again; the other phases clear it.
            if (p.cabinDifferentialPsi >= kClimbLatchAtPsi) p.climbMaxDifferentialLatch = 1;
            if (p.climbMaxDifferentialLatch == 0) {
                target = std::max(static_cast<double>(p.takeoffFieldAltitudeFt), CabinAltitudeSchedule(h, 1));
                // The lower bound of 0 keeps the cabin from descending during the climb; 400 ft
                // below target asks for 800 and gets the AUTO RATE if that is less.
                return std::min(std::max(2.0 * (target - cabin), 0.0), rate);
            }
            // At the maximum differential the cabin climbs with the aircraft.
            const double differential = p.cabinDifferentialPsi;
            target = AltitudeHoldingDifferential(h, differential);
            const double oneSecondAheadFt = h + in.verticalSpeed * kMinutesPerSecond;
            // The change of the holding altitude over one second, times 60 to bring it back to
            // ft/min.
            const double holdingRate = (AltitudeHoldingDifferential(oneSecondAheadFt, differential) - target) * 60.0;
            const double gain = (differential - kClimbLatchGainFromPsi) * 5.0 + 1.0;
            // Below 8.5 psi the gain is small, so the AUTO RATE serves as a floor. The return
            // below still limits the result to the aircraft's own vertical speed and to 2000
            // ft/min.
            const double least = differential < kClimbLatchFullRateBelowPsi ? rate : 0.0;
            return std::min(std::min(in.verticalSpeed, std::max(least, gain * holdingRate)), kClimbLatchMostFpm);
        }
        case CABIN_PHASE_CRUISE: {
            const double schedule = CabinAltitudeSchedule(h, 1);
            // A cabin above the schedule descends to it, but not below the landing target. A cabin
            // below climbs to the landing target if that is higher than the cabin, otherwise to
            // the schedule. With a schedule of 6000 and a cabin of 5500, a landing target of 7000
            // gives 7000 and one of 5000 gives 6000.
            if (cabin > schedule) target = std::max(landingFt, schedule);
            else target = landingFt > cabin ? landingFt : schedule;
            p.climbMaxDifferentialLatch = 0;
            return Bounded(2.0 * (target - cabin), -0.6000000000000001 * rate, 0.5 * rate);
        }
        case CABIN_PHASE_DESCENT: {
            // The descent schedule goes negative below about 22800 ft, so low down the landing
            // target takes over.
            target = std::max(CabinAltitudeSchedule(h, 0), landingFt);
            p.climbMaxDifferentialLatch = 0;
            // The lower bound in integers: -30 at an AUTO RATE of 51.
            const double lowest = static_cast<double>(-3 * p.autoRateFpm / 5);
            return Bounded(2.0 * (target - cabin), lowest, rate);
        }
        case CABIN_PHASE_LANDING:
            target = h;
            p.climbMaxDifferentialLatch = 0;
            return Bounded(2.0 * (target - cabin), -rate, rate);
        default:
            // An unknown phase holds the cabin altitude and leaves target and latch as they were.
            return 0.0;
    }
}

// Outflow valve and cabin rate in the selected mode.
void ControlCabin(PressurizationRecord& p, const PressurizationInputs& in, double inflow, double dtSeconds) {
    double& valve = p.outflowValvePosition;
    if (p.modeSelector == PRESSURIZATION_MAN) {
        // While the high cabin latch is on, UpdateHighCabinAltitude alone moves the valve, so the
        // manual command is ignored. A failed outflow valve does not follow it either.
        if (!state.highCabin.output && p.pressurizationFailure != PRESSURIZATION_FAILURE_OUTFLOW_VALVE) {
            valve = std::clamp(valve + p.manualRateCommand * kManualValvePerSecond * dtSeconds, -1.0, 1.0);
        }
        p.cabinRateFpm = CabinRateFromValve(valve);
    } else if (p.autoInop != 0) {
        // Without a working controller the valve stays put, and the rate is simply what that
        // position gives.
        p.cabinRateFpm = CabinRateFromValve(valve);
    } else {
        // Evaluated even when the high cabin latch discards the rate, because it also keeps the
        // target, the field altitude and the climb latch up to date.
        const double commanded = CommandedRate(p, in);
        if (state.highCabin.output) {
            p.cabinRateFpm = CabinRateFromValve(valve);
        } else {
            // A fully closed valve brings the cabin down at exactly the inflow, so no faster
            // descent is allowed; without inflow the rate cannot go below 0. In this mode the rate
            // comes first, and the valve is then moved towards the position that would produce it.
            p.cabinRateFpm = std::max(commanded, -inflow);
            valve = OutflowValveController(p.flightPhase, valve, p.cabinRateFpm);
        }
    }
}

// A call delay armed by its cause; true once, when the delay has passed.
bool CallDelayPassed(CabinCallDelay& call, bool arming, double delaySeconds, int32_t nowTick) {
    // The cause is needed only to start the delay; once started it runs on without it. The drawn
    // seconds are truncated, and later draws have no effect on a delay already counting.
    if (call.delaySeconds == kCallArmed && arming) {
        call.delaySeconds = static_cast<int32_t>(delaySeconds);
        StartConfirmation(call.timer, nowTick);
    }
    if (call.delaySeconds == kCallArmed || call.delaySeconds == kCallDone) return false;
    if (!ConfirmationElapsed(call.timer, call.delaySeconds * kTicksPerSecond, nowTick)) return false;
    call.delaySeconds = kCallDone;
    return true;
}

void UpdateStructuralLeak(PressurizationRecord& p, const PressurizationInputs& in) {
    // When the leak ends or the battery bus goes off, the call is armed again, so the next leak is
    // announced after a new delay.
    if (p.pressurizationFailure != PRESSURIZATION_FAILURE_STRUCTURAL_LEAK || !in.battery) {
        state.leakCall.delaySeconds = kCallArmed;
        return;
    }
    if (CallDelayPassed(state.leakCall, true, in.delaySeconds, in.nowTick)) {
        SystemsRandom();   // drawn, and not used, as the call always was
        CallCabinStation(systemsState.cabinCalls, kLeakCallStation, kLeakCallMessage);
    }
    // A floor rather than a fixed rate: a faster climb of the cabin stays. It shrinks below 1 psi,
    // so at 0.3 psi it is 300 ft/min.
    p.cabinRateFpm = std::max(p.cabinRateFpm, kLeakRateFpm * std::min(p.cabinDifferentialPsi, 1.0));
}

// The limits that override the controller: doors open, negative differential,
// overpressure.
void ApplyCabinLimits(PressurizationRecord& p, const PressurizationInputs& in) {
    const double differential = p.cabinDifferentialPsi;
    // Replaces every earlier rate and fades with the differential, 5000 ft/min at 0.1 psi, so the
    // cabin settles at the outside pressure.
    if (in.cabinOpen) p.cabinRateFpm = kOpenDoorRateFpm * std::min(differential, 1.0);
    if (differential < 0.0) {
        // A cabin above the aircraft must come down: at -0.25 psi the rate is at most -800 ft/min,
        // and from -1 psi at most -3200.
        p.cabinRateFpm = std::min(p.cabinRateFpm, kNegativeDifferentialRateFpm * std::max(differential, -1.0));
    }
    if (differential >= kOverpressurePsi) {
        // The cabin must rise with the aircraft to limit the differential; at 2000 ft/min of climb
        // it gets at least 1800.
        p.cabinRateFpm = std::max(p.cabinRateFpm, kOverpressureShareOfClimb * in.verticalSpeed);
    }
}

// From 11000 ft of cabin until it is back below 9500 the outflow valve closes
// whatever the mode.
void UpdateHighCabinAltitude(PressurizationRecord& p, double dtSeconds) {
    // The valve still closes in the update that releases the latch.
    const bool wasLatched = state.highCabin.output;
    if (UpdateHysteresis(state.highCabin, p.cabinAltitudeFt, kHighCabinReleaseFt, kHighCabinLatchFt) || wasLatched) {
        // Moves towards -1, fully closed, at the same speed as the manual control. The rate
        // already computed is left alone and takes in the new position at the next update.
        p.outflowValvePosition = std::max(p.outflowValvePosition - kHighCabinValvePerSecond * dtSeconds, -1.0);
    }
}

void UpdatePassengerOxygen(PressurizationRecord& p, const PressurizationInputs& in, int32_t frameTicks) {
    // Once deployed, the oxygen stays so after the cabin comes down; it is cleared only with the
    // battery bus off and the cabin at or below 14000 ft.
    if (p.cabinAltitudeFt > kOxygenAboveFt) p.passengerOxygenDeployed = 1;
    else if (!in.battery) p.passengerOxygenDeployed = 0;
    const bool deployed = p.passengerOxygenDeployed != 0;
    // The time is held at zero until deployment. The second condition covers the first update
    // after a reset when the oxygen is already deployed, which starts a new count from the present
    // supply.
    if (!deployed || !state.oxygenTimerRunning) {
        state.oxygenTimerRunning = true;
        state.oxygenTicks = 0;
        state.capturedOxygenSupply = kOxygenNotCaptured;
    } else {
        state.oxygenTicks += static_cast<uint32_t>(frameTicks);
    }
    if (deployed && in.battery) {
        int32_t& supply = cockpitStateRecord->passengerOxygenSupply;
        if (state.capturedOxygenSupply == kOxygenNotCaptured) state.capturedOxygenSupply = supply;
        // Computed from the captured amount instead of from the last value, so truncation to whole
        // units does not add up: 100 becomes 96 after 1080 ticks.
        supply = static_cast<int32_t>(std::max(state.capturedOxygenSupply - state.oxygenTicks * kOxygenPerTick, 0.0));
        // The call's delay starts only in the air, but once started it runs on after a landing.
        if (CallDelayPassed(state.oxygenCall, in.airborne, in.delaySeconds, in.nowTick)) {
            PlaceCabinCall(systemsState.cabinCalls, kOxygenCallStation, kOxygenCallMessage);
        }
    } else {
        state.oxygenCall.delaySeconds = kCallArmed;
    }
}

}  // namespace

// The inflow is 0 with a door open or a structural leak, which also means the controller cannot
// ask for a descending cabin.
double PackInflow() {
    const PressurizationRecord& p = *pressurizationRecord;
    const DoorsGroundRecord& d = *doorsGroundRecord;
    if (d.accessDoorOpen != 0 || d.exitOpenState != 0 || SimToken(TOKEN_MAIN_DOOR_POSITION) != 0.0 ||
        p.pressurizationFailure == PRESSURIZATION_FAILURE_STRUCTURAL_LEAK) {
        return 0.0;
    }
    const int32_t packs = (p.leftPackOperating != 0) + (p.rightPackOperating != 0);
    const double ductsPsi = static_cast<uint16_t>(pneumaticsRecord->leftDuctPressurePsi) +
                            static_cast<uint16_t>(pneumaticsRecord->rightDuctPressurePsi);
    // The pack count enters twice, as a factor and within the sum: one pack with 25 psi in each
    // duct gives 0.01 x (50 + 20) x 750 = 525, well under half of the 1350 from two.
    const double inflow = packs * 0.01 * (ductsPsi + kInflowPerPackPsi * packs) * kInflowPerPsi;
    return p.equipmentCoolingValveOpen == 1 ? inflow / 2.0 : inflow;
}

// The cabin rate a valve position produces, positive for a climbing cabin. It reads the present
// inflow and differential from the records, so the same position gives different rates as they
// change.
double CabinRateFromValve(double valve) {
    const double inflow = PackInflow();
    const double holding =
        inflow == 0.0 ? kHoldingWithoutInflow : kHoldingAtNominal - (inflow - kNominalInflow) * kHoldingPerInflow;
    // Zero at the holding position. With a holding value of 0.85, a valve at -0.80 is 0.05 open.
    const double opening = holding + valve;
    if (opening > 0.0) {
        // Air leaves in proportion to the opening and to the differential, up to 1 psi: 0.05 open
        // at an inflow of 1350 gives 3200 / 0.15 x 0.05 = 1067 ft/min.
        return kOpenValveRateFpm / (1.0 - holding) * std::clamp(pressurizationRecord->cabinDifferentialPsi, -1.0, 1.0) *
               std::min(opening, 1.0);
    }
    // Below the holding point the inflow builds pressure. Dividing by 1 - holding makes a fully
    // closed valve give exactly minus the inflow: 1350 / 0.15 x -0.15 = -1350.
    return inflow / (1.0 - holding) * std::max(opening, -1.0);
}

double CabinAltitudeSchedule(double altitudeFt, int32_t climbSchedule) {
    const double x = altitudeFt;
    // The descent line and the curve nearly meet at 35000 ft, 5328 ft against about 5302, so
    // passing that altitude makes only a small step. Above it both schedules use the curve.
    if (climbSchedule == 0 && x <= 35000.0) return 0.4383 * x - 10012.5;
    return 0.110581 * x - 7.58939e-07 * x * x + 6.17767e-11 * x * x * x - 287.422;
}

double OutflowValveController(int32_t phase, double valve, double rateFpm) {
    const double targetFpm = RoundToTen(rateFpm);
    // A pause returns before the slots are touched, so the controller's pacing resumes where it
    // stopped.
    if (hubMainRecord->paused != 0) return std::clamp(valve, -1.0, 1.0);
    // The first ten calls only fill the slots and return the valve unchanged. After that each
    // acting call frees the last slot and the next call fills it, which gives one step every
    // second call.
    for (double& slot : state.controllerSlots) {
        if (slot == kControllerSlotFree) {
            slot = std::trunc(valve);
            return valve;
        }
    }
    double next = valve;
    if (phase == CABIN_PHASE_GROUND) {
        // On the ground the valve goes straight to fully open instead of stepping.
        next = 1.0;
    } else {
        // Compares what the present position would give with the target. For a target of 500, a
        // rate of 560 closes the valve by 0.01 and 530 by 0.001, while 504 leaves it alone, which
        // avoids constant hunting.
        const double r = CabinRateFromValve(valve);
        if (r > targetFpm + 50.0) next = valve - kValveStepLarge;
        else if (r > targetFpm + 25.0) next = valve - kValveStepMedium;
        else if (r > targetFpm + 5.0) next = valve - kValveStepSmall;
        else if (r < targetFpm - 50.0) next = valve + kValveStepLarge;
        else if (r < targetFpm - 25.0) next = valve + kValveStepMedium;
        else if (r < targetFpm - 5.0) next = valve + kValveStepSmall;
    }
    std::copy(state.controllerSlots + 1, state.controllerSlots + kControllerSlots, state.controllerSlots);
    state.controllerSlots[kControllerSlots - 1] = kControllerSlotFree;
    return std::clamp(next, -1.0, 1.0);
}

void UpdatePressurization() {
    PressurizationInputs in = ReadInputs();
    PressurizationRecord& p = *pressurizationRecord;
    // Taken once here to bound the automatic descent; CabinRateFromValve works out the inflow
    // again for itself.
    const double inflow = PackInflow();
    // One random number is drawn on every update, whether or not a call is waiting, so the
    // sequence does not depend on the failures.
    in.delaySeconds = kCallDelayLeastSeconds + SystemsRandom() * kCallDelaySecondsPerDraw;
    const bool firstCall = state.previousTick == kNoValue;
    // The first update has no earlier tick to measure from, so it takes no time step and the cabin
    // does not jump.
    const int32_t frameTicks = firstCall ? 0 : TicksBetween(state.previousTick, in.nowTick);
    state.previousTick = in.nowTick;
    const double dtSeconds = frameTicks * kSecondsPerTick;
    // Uses the rate set by the previous update: 600 ft/min over 18 ticks moves the cabin 10 ft. A
    // pause stops only this movement; the rest of the update still runs.
    if (!in.paused) p.cabinAltitudeFt += dtSeconds * p.cabinRateFpm * kMinutesPerSecond;
    // Positive while the cabin is lower than the aircraft, that is, at a higher pressure. Every
    // limit below relies on this sign.
    p.cabinDifferentialPsi = (HpaAt(p.cabinAltitudeFt) - HpaAt(in.altitudeFt)) * kPsiPerHpa;
    // Must be current before ControlCabin, which uses it to choose between the automatic
    // controller and a valve left in place.
    p.autoInop = AutoInop(p, in) ? 1 : 0;
    ControlCabin(p, in, inflow, dtSeconds);
    if (p.leftPackOperating == 0 && p.rightPackOperating == 0) {
        // Without packs the cabin slowly leaks upwards, at least 225 ft/min at 0.5 psi.
        p.cabinRateFpm = std::max(p.cabinRateFpm, kPacksOffRateFpm * std::min(p.cabinDifferentialPsi, 1.0));
    }
    UpdateStructuralLeak(p, in);
    // After the packs and leak rates, so that doors, negative differential and overpressure have
    // the last word on the rate.
    ApplyCabinLimits(p, in);
    UpdateHighCabinAltitude(p, dtSeconds);
    UpdateEquipmentCooling();
    UpdatePassengerOxygen(p, in, frameTicks);
}

// Also forgets the previous tick, so the next update counts as a first one without a time step,
// and the controller fills its ten slots again. The cabin altitude and valve in the record stay.
void ResetPressurizationState() { state = {}; }
