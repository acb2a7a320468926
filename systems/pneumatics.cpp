/*
 * Each update takes one snapshot of buses, speeds, selectors and switches, then works out in order
 * which packs run, which bleed valves are open, what pressure each source gives, and how valves
 * and loads spread it over three ducts. A working copy of the pneumatics record passes through the
 * steps and is stored once at the end, before the air conditioning update. The packs are decided
 * first, so they see the duct pressures and isolation valve positions left by the previous update.
 * Bleed thresholds, pack memory and valve timers persist between updates in one file-wide state.
 */
#include "systems/pneumatics.h"

#include <algorithm>

#include "afds/module/module_values.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/units.h"
#include "systems/air_conditioning.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"

namespace {

// The engine bleed: nothing below 50 % engine speed, then the low-stage law
// (n - 65) x 1.2 + 40 up to the threshold, the high-stage law (n - 78) x 0.8 + 35
// above it. The threshold, 74 + 8 x rand() / 32767, is kept while the speed
// stays in 69..87.
constexpr double kBleedFromPercent = 50.0;
// The band reaches past the 74..82 where the threshold can fall, so an engine crossing from one
// law to the other keeps a single switching point.
constexpr double kThresholdKeptFromPercent = 69.0;
constexpr double kThresholdKeptToPercent = 87.0;
constexpr double kThresholdLowestPercent = 74.0;
constexpr double kThresholdSpanPercent = 8.0;

// The comparison is strict: at exactly 50 % a powered valve stays closed, although the bleed law
// already gives (50 - 65) x 1.2 + 40 = 22 psi there.
constexpr float kBleedValveOpensAbovePercent = 50.0f;
// The APU bleed: 45 psi at full speed (99 %) up to 10000 ft, 1 psi less for
// every 344 ft above, at most 40 less.
constexpr double kApuBleedPsi = 45.0;
constexpr double kApuBleedFullFromFt = 10000.0;
constexpr double kApuBleedFtPerPsi = 344.0;
// The loss reaches this cap at 10000 + 40 x 344 = 23760 ft; above that a full-speed APU still
// gives 5 psi.
constexpr double kApuBleedMostLostPsi = 40.0;
constexpr double kApuFullSpeedPercent = 99.0;
constexpr double kGroundAirPsi = 50.0;
// The APU keeps cooling for 600 counts after its bleed closes, 10 counts a second.
constexpr int32_t kApuBleedLoadCounts = 600;
// The countdown is stepped about once a second rather than every frame, because the counts are
// whole numbers: 18 ticks x 0.5556 gives 10, while a single tick would truncate to 0.
constexpr int32_t kApuLoadStepTicks = 18;
constexpr double kApuLoadCountsPerTick = 0.5555555555555556;
// Two seconds at 18 ticks a second, used for the isolation valves and also for the APU bleed
// valve's transit indication.
constexpr int32_t kValveTravelTicks = 36;
// This bound also keeps the pressures well inside the 16-bit gauge words.
constexpr double kMaxDuctPsi = 100.0;

// Duct loads, psi.
constexpr int32_t kStarterLoadPsi = 25;
// These two apply to a side that has its own air while there is only one source: 7 for feeding
// across to the other side, 2 for its own open isolation valve, 9 with both.
constexpr int32_t kCrossDuctLoadPsi = 7;
constexpr int32_t kIsolationLoadPsi = 2;
constexpr int32_t kAntiIceValveLoadPsi = 5;
constexpr int32_t kDuctLeakLoadPsi = 45;
constexpr int32_t kAirDrivenPumpLoadPsi = 5;
constexpr int32_t kCenterDuctLeakLoadPsi = 35;
// A pack on the APU's air, and on the engines' air; less while the other pack
// shares a single source across the ducts.
constexpr int32_t kPackOnApuLoadPsi = 15;
constexpr int32_t kPackOnApuSharedLoadPsi = 12;
constexpr int32_t kPackOnEnginesLoadPsi = 10;
constexpr int32_t kPackOnEnginesSharedLoadPsi = 8;

// The values index the two-element arrays, and 1 - side gives the other side, so they must stay 0
// and 1.
enum Side { LEFT = 0, RIGHT = 1 };
// The order must match the valve, switch and bus arrays in UpdateIsolationValves, and the travel
// timers in the state.
enum IsolationValve { ISOLATION_LEFT = 0, ISOLATION_CENTER = 1, ISOLATION_RIGHT = 2 };

// One engine's switching point between the two laws. Until drawn is set, the first request draws a
// value whatever the speed.
struct BleedThreshold {
    bool drawn = false;
    double percent = 0.0;
};

struct PneumaticsState {
    // False only until the first update has set the packs. That update takes the pack selectors
    // even without main bus power, since there is no earlier pack state to hold.
    bool started = false;
    // The remembered selection, not whether the pack gets air. The pack loads are based on this,
    // while the operating flags also need duct pressure.
    bool packOn[2] = {};
    BleedThreshold bleedThreshold[2];
    ConfirmationTimer apuBleedTransit;
    ConfirmationTimer apuLoadStep;
    ConfirmationTimer isolationTravel[3];
};

PneumaticsState state;

// Values read once at the start of an update, so that all its steps work from the same tick, power
// and speeds.
struct PneumaticsInputs {
    int32_t nowTick;
    bool mainBus[2];
    bool battery;
    bool onGround;
    double altitudeFt;
    float engineSpeed[2];
    double apuSpeed;
    bool apuRunning;
    int32_t startSelector[2];
    bool loadsModelled;
    int32_t antiIceValvesOpen[2];
    bool airDrivenPumpRunning;
    int32_t packSelector[2];
};

// The pressures of the sources and the ducts' loads on them, psi.
struct DuctAir {
    double side[2];      // what feeds the left and right ducts
    double apu;          // the APU, which feeds the center duct
    // Used as the divisor of the average in EqualiseDucts, hence the minimum of 1 even when no
    // source gives air.
    int32_t sources;     // engine-side sources giving air, at least 1
    // Whole psi. The loads stay 0 when duct loads are not modelled, so the ducts then show the
    // bare source pressures.
    int32_t load[2];
    int32_t centerLoad;
};

PneumaticsInputs ReadInputs() {
    PneumaticsInputs in = {};
    const ElectricalSystemRecord& e = *electricalRecord;
    const EngineFuelRecord& f = *engineFuelRecord;
    in.nowTick = CurrentTick();
    in.mainBus[LEFT] = BusPowered(e.leftMainAcBus);
    in.mainBus[RIGHT] = BusPowered(e.rightMainAcBus);
    in.battery = BusPowered(e.batteryBus);
    in.onGround = SimToken(TOKEN_ON_GROUND) != 0.0;
    in.altitudeFt = SimToken(TOKEN_ALTITUDE_M) * kFeetPerMetreAltitude;
    in.engineSpeed[LEFT] = cockpitStateRecord->leftEngineSpeed;
    in.engineSpeed[RIGHT] = cockpitStateRecord->rightEngineSpeed;
    in.apuSpeed = cockpitStateRecord->apuSpeedPercent;
    // Only the running state counts; an APU that is still starting or stopping supplies no bleed
    // air.
    in.apuRunning = apuRecord->apuState == APU_RUNNING;
    in.startSelector[LEFT] = overheadRecord->leftStartSelector;
    in.startSelector[RIGHT] = overheadRecord->rightStartSelector;
    in.loadsModelled = systemsDataRecord->ductLoadModelOption != 0;
    // The sum of two comparisons, 0 to 2. Each open valve later costs its duct 5 psi, so wing and
    // engine anti-ice together cost 10.
    in.antiIceValvesOpen[LEFT] = (f.leftWingAntiIceValveOpen != 0) + (f.leftEngineAntiIceValveOpen != 0);
    in.antiIceValvesOpen[RIGHT] = (f.rightWingAntiIceValveOpen != 0) + (f.rightEngineAntiIceValveOpen != 0);
    in.airDrivenPumpRunning = hydraulicsRecord->centerAirPumpRunning != 0;
    in.packSelector[LEFT] = pressurizationRecord->leftPackSelector;
    in.packSelector[RIGHT] = pressurizationRecord->rightPackSelector;
    return in;
}

// The threshold is redrawn on every call outside 69..87 and held inside it, so the pressure does
// not jump between the laws from frame to frame. With a threshold of 76, an engine at 75 % gives
// (75 - 65) x 1.2 + 40 = 52 psi and at 80 % gives (80 - 78) x 0.8 + 35 = 36.6 psi.
double EngineBleedPressure(BleedThreshold& threshold, double enginePercent) {
    if (!threshold.drawn || enginePercent < kThresholdKeptFromPercent || enginePercent > kThresholdKeptToPercent) {
        threshold.percent = kThresholdLowestPercent + kThresholdSpanPercent * SystemsRandom() / kSystemsRandomMax;
        threshold.drawn = true;
    }
    if (enginePercent < kBleedFromPercent) return 0.0;
    if (enginePercent < threshold.percent) return (enginePercent - 65.0) * 1.2 + 40.0;
    return (enginePercent - 78.0) * 0.8 + 35.0;
}

bool OpenOrOpening(int32_t valve) { return IsValueTwoOrThree(valve) != 0; }

// A pack stays selected through a power loss until its duct runs dry.
void UpdatePacks(const PneumaticsInputs& in, const PneumaticsRecord& p, PressurizationRecord& pr) {
    // These are still the previous update's pressures, because the ducts move only at the end of
    // the update.
    const int16_t duct[2] = {p.leftDuctPressurePsi, p.rightDuctPressurePsi};
    for (int side = LEFT; side <= RIGHT; ++side) {
        // With its main bus on, the pack follows its selector. Without it the last selection
        // holds, and once the duct reads 0 it is dropped and returns only with the bus.
        if (!state.started || in.mainBus[side]) state.packOn[side] = in.packSelector[side] > 0;
        else if (duct[side] == 0) state.packOn[side] = false;
    }
    // A pack whose own duct is empty can still run on the center duct's air, but only when both
    // valves on the way are fully open; a valve still opening does not count here.
    const bool centerToLeft = p.centerDuctPressurePsi > 0 && p.centerIsolationValve == VALVE_OPEN &&
                              p.leftIsolationValve == VALVE_OPEN;
    const bool centerToRight = p.centerDuctPressurePsi > 0 && p.centerIsolationValve == VALVE_OPEN &&
                               p.rightIsolationValve == VALVE_OPEN;
    pr.leftPackOperating = state.packOn[LEFT] && (duct[LEFT] > 0 || centerToLeft) ? 1 : 0;
    pr.rightPackOperating = state.packOn[RIGHT] && (duct[RIGHT] > 0 || centerToRight) ? 1 : 0;
}

// An engine's bleed closes while its own start selector is in GND, and while the
// other engine starts on the APU's air.
void UpdateEngineBleedValves(const PneumaticsInputs& in, PneumaticsRecord& p) {
    // A start on APU air: while one selector is in GND under these conditions, the other engine's
    // bleed is held closed too. Connected ground air or a closed center isolation switch lifts
    // that hold.
    const bool apuAirForStart = in.onGround && in.apuRunning && in.battery && p.apuBleedSwitch != 0 &&
                                p.centerIsolationSwitch == 0 && p.groundAirConnected == 0;
    int32_t* valve[2] = {&p.leftEngineBleedValveOpen, &p.rightEngineBleedValveOpen};
    const int32_t bleedSwitch[2] = {p.leftEngineBleedSwitch, p.rightEngineBleedSwitch};
    for (int side = LEFT; side <= RIGHT; ++side) {
        const int other = 1 - side;
        const bool running = in.engineSpeed[side] > kBleedValveOpensAbovePercent;
        // With power the valve is worked out afresh from selectors, switch and speed. Without
        // power it stays where it was, and closes only when its engine falls to 50 % or below.
        if (in.mainBus[side]) {
            *valve[side] = in.startSelector[side] != START_SELECTOR_GND &&
                                   !(apuAirForStart && in.startSelector[other] == START_SELECTOR_GND) &&
                                   bleedSwitch[side] != 0 && running
                               ? kBleedValveOpen
                               : 0;
        } else if (!running) {
            *valve[side] = 0;
        }
    }
}

DuctAir SourcePressures(const PneumaticsInputs& in, const PneumaticsRecord& p) {
    DuctAir air = {};
    const double altitudeLoss =
        std::clamp((in.altitudeFt - kApuBleedFullFromFt) / kApuBleedFtPerPsi, 0.0, kApuBleedMostLostPsi);
    // Falls with altitude and in proportion to APU speed. At 20000 ft the loss is 10000 / 344 =
    // 29.1 psi, so 15.9 psi remain at 99 % speed.
    air.apu = (kApuBleedPsi - altitudeLoss) * in.apuSpeed / kApuFullSpeedPercent;
    // The bleed function is called only for an open valve, so a closed valve neither gives
    // pressure nor redraws the threshold here.
    air.side[LEFT] =
        in.battery && p.leftEngineBleedValveOpen != 0 ? LeftEngineBleedPressure(in.engineSpeed[LEFT]) : 0.0;
    air.side[RIGHT] =
        in.battery && p.rightEngineBleedValveOpen != 0 ? RightEngineBleedPressure(in.engineSpeed[RIGHT]) : 0.0;
    // Ground air enters on the left only, and only when the left engine gives nothing. It must
    // come before the count below so that it is counted as a source.
    if (p.groundAirConnected != 0 && air.side[LEFT] == 0.0 && in.battery) air.side[LEFT] = kGroundAirPsi;
    air.sources = std::max((air.side[LEFT] != 0.0) + (air.side[RIGHT] != 0.0), 1);
    return air;
}

// The APU's bleed opens when nothing else feeds the ducts, or with the center
// isolation closed; while it is open the APU is held in its cooling count.
void UpdateApuBleedValve(const PneumaticsInputs& in, PneumaticsRecord& p, DuctAir& air) {
    // The side pressures tested here are still the raw source values; this has to run before any
    // load is taken off, or a loaded duct could look unfed.
    const bool open = in.battery && in.apuRunning && p.apuBleedSwitch != 0 &&
                      (p.centerIsolationSwitch != 0 || (air.side[LEFT] == 0.0 && air.side[RIGHT] == 0.0));
    p.apuBleedValveOpen = open ? kBleedValveOpen : 0;
    if (open) {
        // Refilled to 600 on every update with the valve open, and the step timer restarted with
        // it, so the countdown starts to fall only after the valve closes and then lasts about a
        // minute.
        p.apuBleedLoadCountdown = kApuBleedLoadCounts;
        StartConfirmation(state.apuLoadStep, in.nowTick);
    } else {
        // With the valve closed the APU gives the ducts nothing, whatever its speed.
        air.apu = 0.0;
    }
    // Any change of position, opening or closing, shows the valve in transit;
    // UpdatePneumaticsAndAirConditioning clears the flag after 36 ticks. The previous position is
    // kept in systemsState, so ResetPneumaticsState leaves it alone.
    if (p.apuBleedValveOpen != systemsState.previousApuBleedValve) {
        p.apuBleedValveInTransit = 1;
        StartConfirmation(state.apuBleedTransit, in.nowTick);
    }
    systemsState.previousApuBleedValve = p.apuBleedValveOpen;
    if (p.apuBleedLoadCountdown > 0) {
        // The timer may be stopped while counts remain, for instance after a state reset; starting
        // it here lets the countdown go on.
        if (!state.apuLoadStep.running) StartConfirmation(state.apuLoadStep, in.nowTick);
        const int32_t elapsed = ConfirmationTicks(state.apuLoadStep, in.nowTick);
        if (elapsed >= kApuLoadStepTicks) {
            // Scaled by the ticks really elapsed, so a slow frame takes off more: 18 ticks take 10
            // counts and 36 take 20. The floor keeps a late step from going below 0.
            p.apuBleedLoadCountdown =
                std::max(p.apuBleedLoadCountdown - static_cast<int32_t>(elapsed * kApuLoadCountsPerTick), 0);
            StartConfirmation(state.apuLoadStep, in.nowTick);
        }
    }
}

// A closed switch closes its valve, an open one opens it, in 36 ticks; the left
// and center valves move on the left main bus, the right on the right.
void UpdateIsolationValves(const PneumaticsInputs& in, PneumaticsRecord& p) {
    int32_t* valves[3] = {&p.leftIsolationValve, &p.centerIsolationValve, &p.rightIsolationValve};
    const int32_t switches[3] = {p.leftIsolationSwitch, p.centerIsolationSwitch, p.rightIsolationSwitch};
    const bool powered[3] = {in.mainBus[LEFT], in.mainBus[LEFT], in.mainBus[RIGHT]};
    for (int i = ISOLATION_LEFT; i <= ISOLATION_RIGHT; ++i) {
        // Without its bus a valve stays where it is, even halfway through its travel.
        if (!powered[i]) continue;
        int32_t& valve = *valves[i];
        ConfirmationTimer& travel = state.isolationTravel[i];
        // Acting only when the valve is not already going the right way keeps the timer from
        // restarting every frame. A switch reversed in mid-travel starts a full 36 ticks in the
        // other direction.
        if (switches[i] != 0 && OpenOrOpening(valve)) {
            valve = VALVE_CLOSING;
            StartConfirmation(travel, in.nowTick);
        } else if (switches[i] == 0 && !OpenOrOpening(valve)) {
            valve = VALVE_OPENING;
            StartConfirmation(travel, in.nowTick);
        }
        if (valve == VALVE_CLOSING || valve == VALVE_OPENING) {
            // Covers a valve found moving with no timer running, such as after a reset, so it
            // cannot stay in transit for good.
            if (!travel.running) StartConfirmation(travel, in.nowTick);
            if (ConfirmationElapsed(travel, kValveTravelTicks, in.nowTick)) {
                valve = valve == VALVE_CLOSING ? VALVE_CLOSED : VALVE_OPEN;
                CancelConfirmation(travel);
            }
        }
    }
}

// Adds up what draws on each duct apart from the packs, which EqualiseDucts adds later because
// their share depends on whose air is used.
void AddDuctLoads(const PneumaticsInputs& in, const PneumaticsRecord& p, DuctAir& air) {
    const bool oneSource = air.sources < 2;
    const bool shared = air.sources > 1;
    const int32_t isolation[2] = {p.leftIsolationValve, p.rightIsolationValve};
    for (int side = LEFT; side <= RIGHT; ++side) {
        const int other = 1 - side;
        const bool fed = air.side[side] != 0.0;
        int32_t& load = air.load[side];
        if (in.startSelector[side] == START_SELECTOR_GND && in.mainBus[side]) load += kStarterLoadPsi;
        if (OpenOrOpening(isolation[other]) && oneSource && fed) load += kCrossDuctLoadPsi;
        if (OpenOrOpening(isolation[side])) {
            if (oneSource && fed) load += kIsolationLoadPsi;
            // With two sources the valve costs its side 2 psi only while it is opening; once open
            // it costs nothing.
            if (isolation[side] == VALVE_OPENING && shared && fed) load += kIsolationLoadPsi;
        }
        load += kAntiIceValveLoadPsi * in.antiIceValvesOpen[side];
    }
    // The failure values are compared by order, so they build up: a value reaching two leaks also
    // loads the left duct, and three leaks loads all three ducts.
    if (p.bleedFailure >= BLEED_FAILURE_ONE_LEAK) air.load[LEFT] += kDuctLeakLoadPsi;
    if (p.bleedFailure >= BLEED_FAILURE_TWO_LEAKS) air.load[RIGHT] += kDuctLeakLoadPsi;
    if (in.airDrivenPumpRunning) air.centerLoad += kAirDrivenPumpLoadPsi;
    if (p.bleedFailure >= BLEED_FAILURE_THREE_LEAKS) air.centerLoad += kCenterDuctLeakLoadPsi;
}

// The pack's load on its duct: less while the other pack runs on a single source
// that the other side's isolation valve shares.
int32_t PackLoad(const DuctAir& air, const PneumaticsRecord& p, int side, int32_t load, int32_t sharedLoad) {
    const int other = 1 - side;
    // Goes by the remembered selection rather than by the operating flag.
    if (!state.packOn[side]) return 0;
    const int32_t otherIsolation = other == LEFT ? p.leftIsolationValve : p.rightIsolationValve;
    return state.packOn[other] && OpenOrOpening(otherIsolation) && air.sources < 2 ? sharedLoad : load;
}

// The packs draw on the ducts, and the open isolation valves equalise them: on
// the APU's air its pressure feeds each side open to the center; on the
// engines' air the sides share their average.
void EqualiseDucts(const PneumaticsInputs& in, const PneumaticsRecord& p, DuctAir& air) {
    const bool centerOpen = OpenOrOpening(p.centerIsolationValve);
    const bool leftOpen = OpenOrOpening(p.leftIsolationValve);
    const bool rightOpen = OpenOrOpening(p.rightIsolationValve);
    // The APU branch also holds while the center valve is closing, but then centerOpen is false
    // and the sides keep the pressure of their own sources.
    if (p.centerIsolationValve != VALVE_CLOSED && p.apuBleedValveOpen != 0) {
        if (in.loadsModelled) {
            air.load[LEFT] += PackLoad(air, p, LEFT, kPackOnApuLoadPsi, kPackOnApuSharedLoadPsi);
            air.load[RIGHT] += PackLoad(air, p, RIGHT, kPackOnApuLoadPsi, kPackOnApuSharedLoadPsi);
            // On APU air every connected load comes off one pressure. At 45 psi with both packs
            // on, all valves open and no other load, each pack costs 12, so both sides and the
            // center end at 45 - 24 = 21.
            air.apu -= air.centerLoad;
            if (centerOpen && leftOpen) air.apu -= air.load[LEFT];
            if (centerOpen && rightOpen) air.apu -= air.load[RIGHT];
        }
        if (centerOpen && leftOpen) air.side[LEFT] = air.apu;
        if (centerOpen && rightOpen) air.side[RIGHT] = air.apu;
    } else {
        if (in.loadsModelled) {
            air.load[LEFT] += PackLoad(air, p, LEFT, kPackOnEnginesLoadPsi, kPackOnEnginesSharedLoadPsi);
            air.load[RIGHT] += PackLoad(air, p, RIGHT, kPackOnEnginesLoadPsi, kPackOnEnginesSharedLoadPsi);
            air.side[LEFT] -= air.load[LEFT];
            air.side[RIGHT] -= air.load[RIGHT];
            if (centerOpen) {
                // Integer division: a center load of 5 takes 2 psi from each side, and 35 takes
                // 17.
                air.side[LEFT] -= air.centerLoad / 2;
                air.side[RIGHT] -= air.centerLoad / 2;
            } else {
                air.apu -= air.centerLoad;
            }
        }
        // An unfed side may be negative here, and its load must still count, so clamping waits
        // until the end. With 40 psi on the left only, both side valves open and both packs on,
        // the left keeps 40 - 9 - 8 = 23, the right 0 - 8 = -8, and both become 15.
        const double average = (air.side[LEFT] + air.side[RIGHT]) / air.sources;
        // Air flows only towards the lower side, and that side's own isolation valve decides
        // whether it does.
        if ((leftOpen && air.side[RIGHT] > air.side[LEFT]) || (rightOpen && air.side[RIGHT] < air.side[LEFT])) {
            air.side[LEFT] = air.side[RIGHT] = average;
        }
        if (centerOpen) air.apu = average;
    }
    air.side[LEFT] = std::clamp(air.side[LEFT], 0.0, kMaxDuctPsi);
    air.side[RIGHT] = std::clamp(air.side[RIGHT], 0.0, kMaxDuctPsi);
    air.apu = std::clamp(air.apu, 0.0, kMaxDuctPsi);
}

// A duct gauge follows its air one psi a frame.
void MoveDuctPressure(int16_t& word, double targetPsi) {
    // The fraction is dropped, so 21.7 settles at 21. The target has already been clamped to
    // 0..100, which fits the 16-bit word; a rise from 0 to 45 takes 45 frames.
    const int16_t target = static_cast<int16_t>(targetPsi);
    if (word < target) ++word;
    else if (word > target) --word;
}

}  // namespace

// Calling this outside 69..87 % also draws a random number and replaces the left threshold used by
// the duct calculation.
double LeftEngineBleedPressure(double enginePercent) {
    return EngineBleedPressure(state.bleedThreshold[LEFT], enginePercent);
}

double RightEngineBleedPressure(double enginePercent) {
    return EngineBleedPressure(state.bleedThreshold[RIGHT], enginePercent);
}

// The order matters: packs before the ducts move, bleed valves before the source pressures, the
// APU valve before loads are subtracted, and the isolation valves before the ducts are joined.
void UpdatePneumaticsAndAirConditioning() {
    const PneumaticsInputs in = ReadInputs();
    // A copy: the steps below change it, and the shared record gets all the results together. The
    // pack flags are the exception, written straight to the pressurization record.
    PneumaticsRecord p = *pneumaticsRecord;
    UpdatePacks(in, p, *pressurizationRecord);
    // Set after UpdatePacks, which needs to see the first update as such.
    state.started = true;
    UpdateEngineBleedValves(in, p);
    DuctAir air = SourcePressures(in, p);
    UpdateApuBleedValve(in, p, air);
    UpdateIsolationValves(in, p);
    if (in.loadsModelled) AddDuctLoads(in, p, air);
    EqualiseDucts(in, p, air);
    if (p.apuBleedValveInTransit != 0 && ConfirmationElapsed(state.apuBleedTransit, kValveTravelTicks, in.nowTick)) {
        p.apuBleedValveInTransit = 0;
        CancelConfirmation(state.apuBleedTransit);
    }
    MoveDuctPressure(p.leftDuctPressurePsi, air.side[LEFT]);
    MoveDuctPressure(p.rightDuctPressurePsi, air.side[RIGHT]);
    MoveDuctPressure(p.centerDuctPressurePsi, air.apu);
    *pneumaticsRecord = p;
    // Runs after the record is stored, so what it reads there belongs to this frame.
    UpdateAirConditioning();
}

// Forgets thresholds, pack memory and timers, so the next update takes the pack selectors as they
// stand. The records keep their valve positions and pressures.
void ResetPneumaticsState() { state = {}; }
