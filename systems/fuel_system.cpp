/*
 * Works out, once per call of UpdateFuelSystem, which pumps run, which tank feeds each engine, and
 * the resulting pressures, jettison, tank movements, flameouts and lights. Inputs are gathered
 * into one snapshot, and the fuel record is changed in a local copy that is stored back at the end
 * or at the early return for a hold. Tank quantities go into systemsState first, because the feed,
 * APU pump and fuel movement steps read them there. Timers, latches and the previous record
 * persist in the file-wide state. The simulator is steered by events and by tank-level writes
 * through fuelTankLink.
 */
#include "systems/fuel_system.h"

#include "afds/module/module_values.h"
#include "fsuipc/fsuipc_module.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"

// MoveFuel makes all its tank-level reads, writes and process calls through this table, so
// swapping the members redirects them without touching the movement logic.
FuelTankLink fuelTankLink = {FsuipcModuleRead, FsuipcModuleWrite, FsuipcModuleProcess};

void UseDefaultFuelTankLink() { fuelTankLink = {FsuipcModuleRead, FsuipcModuleWrite, FsuipcModuleProcess}; }

namespace {

// Turns a raw tank level into a fraction of a full tank; multiplied by kPercent it gives the
// percentages the lights use.
constexpr double kTankLevelUnit = 1.0 / kTankLevelFull;
constexpr double kEmptyTankBelow = 50.0;          // a quantity below this reads 0
constexpr double kRandomMax = 32767.0;
constexpr double kPercent = 100.0;
constexpr float kCenterPumpEngineSpeed = 50.0f;   // a center pump runs with its engine at least this fast
constexpr float kApuFeedStopSpeed = 40.0f;
constexpr double kFeetPerRadioUnit = 3.281;
constexpr int32_t kValveTravelTicks = 36;
constexpr int32_t kFlameoutTicks = 270;
// Without this band the crossfeed feed would switch both engines to one main for the smallest
// difference between the two.
constexpr double kCrossfeedBalance = 10.0;        // left main less right main within which each side feeds itself
constexpr double kConfigurationMainLow = 2200.0;
constexpr double kConfigurationImbalance = 2000.0;
constexpr double kConfigurationCenterHeld = 1200.0;
constexpr double kJettisonAboveKt = 140.0;
constexpr double kMinimumMoveQuantity = 50.0;
constexpr double kTransferMainsBelow = 16535.0;
constexpr double kLowPressureTankPercent = 0.4;
// The simulator clock in seconds: day, hour, minute.
constexpr int32_t kSecondsPerDay = 86400;
constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kSecondsPerMinute = 60;
// Fuel movements: the interval in seconds and the tank-level units moved.
constexpr int32_t kJettisonIntervalS = 2;
constexpr double kJettisonFlowPerPump = 88.1849;
constexpr double kCenterUnitsPerFlow = 104.3476;
// The divisor grows as fewer valves and pumps take part. The base is 88.1849 x 104.3476 = about
// 9201.9 units: two valves and two pumps divide by 1 and move 9201, one valve and one pump divide
// by 4 and move 2300. MoveFuel counts at most two of each, so the divisor stays above zero.
constexpr int32_t kJettisonRateTerms = 3;         // x = flow / ((3 - valves) x (3 - center pumps))
constexpr int32_t kTransferIntervalS = 181;
constexpr double kTransferFlowPerPump = 88.6749227;
constexpr double kTransferPumpShare = 4.0;
constexpr double kMainUnitsPerFlow = 206.2908;
constexpr int32_t kApuBurnIntervalS = 601;
constexpr double kApuBurnAboveLevel = 12527.533709503923;
constexpr int32_t kApuBurnUnits = 12527;
// Suction-feed flameouts: k = trunc(rand() x (33000 - 0.75 h) / 32767).
constexpr double kFlameoutDrawSpan = 33000.0;
constexpr double kFlameoutDrawPerFoot = 0.75;
constexpr int32_t kLeftFlameoutDraw = 100;
constexpr int32_t kRightFlameoutDraw = 50;
constexpr double kFlameoutRandomAboveFt = 20000.0;
constexpr double kFlameoutStarvedAboveFt = 18000.0;
constexpr float kFlameoutStarvedBelowSpeed = 50.0f;

// One frame's view of the simulator tokens and the other systems' records. ReadInputs fills it
// except for fsuipcLinkOpen, which UpdateFuelSystem sets from its argument.
struct FuelInputs {
    bool fsuipcLinkOpen;
    int32_t nowTick;
    bool onGround;
    bool crossfeedToken;
    int32_t leftTankToken;
    int32_t rightTankToken;
    bool jettisonToken;
    double heightFt;
    int32_t clockSeconds;
    double levelPercent[3];   // center, left main, right main
    float leftEngineSpeed;
    float rightEngineSpeed;
    float apuSpeed;
    bool leftMainBus;
    bool rightMainBus;
    bool batteryBus;
    bool landed;
    bool hold;
    bool pausedOrSlewing;
    bool logicHold;
    bool flameoutOption;
    double iasKt;
};

struct Running {
    bool leftAft;
    bool leftForward;
    bool rightAft;
    bool rightForward;
    bool leftCenter;
    bool rightCenter;
};

// The tank chosen for each engine and whether its feed lacks pump pressure. Low pressure alone
// does not take the fuel away: HasFuel ignores it, and only the flameout logic turns it into a
// loss of fuel.
struct Feed {
    int32_t leftTank;
    int32_t rightTank;
    bool leftPressureLow;
    bool rightPressureLow;
};

struct FuelState {
    bool started = false;
    // The record as it stood at the end of the last frame that was not held, used to detect moved
    // switches and valves.
    EngineFuelRecord previousFuel = {};
    int32_t previousApuSelector = APU_SELECTOR_OFF;
    ConfirmationTimer leftCrossfeedTravel;
    ConfirmationTimer rightCrossfeedTravel;
    ConfirmationTimer leftJettisonTravel;
    ConfirmationTimer rightJettisonTravel;
    ConfirmationTimer leftFlameout;
    ConfirmationTimer rightFlameout;
    bool leftJettison = false;
    bool rightJettison = false;
    // Latched by UpdateFlameouts after HasFuel has run, so a new flameout cuts the engine's fuel
    // on the next frame.
    bool leftFlameoutSet = false;
    bool rightFlameoutSet = false;
    // The simulator clock second of the last move, 0 = unset.
    int32_t lastJettisonS = 0;
    int32_t lastApuBurnS = 0;
    int32_t lastTransferS = 0;
};

FuelState state;

// Maps a pump index to its fault field, or nullptr for an index that names no pump. FaultCount and
// ClearPumpFaults dereference the result unchecked, so each index below FUEL_PUMP_COUNT needs a
// case here.
int32_t* PumpFault(EngineFuelRecord& f, int32_t index) {
    switch (index) {
        case FUEL_PUMP_LEFT_AFT: return &f.leftAftPumpFault;
        case FUEL_PUMP_LEFT_FORWARD: return &f.leftForwardPumpFault;
        case FUEL_PUMP_LEFT_CENTER: return &f.leftCenterPumpFault;
        case FUEL_PUMP_RIGHT_AFT: return &f.rightAftPumpFault;
        case FUEL_PUMP_RIGHT_FORWARD: return &f.rightForwardPumpFault;
        case FUEL_PUMP_RIGHT_CENTER: return &f.rightCenterPumpFault;
        default: return nullptr;
    }
}

// Multiplies the level fraction by the capacity and the fuel weight per gallon. A result such as
// 49.9 becomes exactly 0, which is why other steps can test for an empty tank with == 0.0.
double Quantity(GAUGE_TOKEN level, GAUGE_TOKEN capacity) {
    const double quantity = SimToken(level) * kTankLevelUnit * SimToken(capacity) * SimToken(TOKEN_FUEL_WEIGHT_PER_GALLON);
    return quantity < kEmptyTankBelow ? 0.0 : quantity;
}

FuelInputs ReadInputs() {
    FuelInputs in = {};
    in.nowTick = CurrentTick();
    in.onGround = SimToken(TOKEN_ON_GROUND) != 0.0;
    in.crossfeedToken = SimToken(TOKEN_CROSSFEED) != 0.0;
    in.leftTankToken = static_cast<int32_t>(SimToken(TOKEN_ENGINE_TANK_SELECTOR));
    in.rightTankToken = static_cast<int32_t>(SimToken(TOKEN_RIGHT_ENGINE_TANK_SELECTOR));
    in.jettisonToken = SimToken(TOKEN_FUEL_JETTISON) != 0.0;
    in.heightFt = SimToken(TOKEN_RADIO_HEIGHT_M) * kFeetPerRadioUnit;
    // Joins the clock parts into one count of seconds, so that MoveFuel can measure intervals by
    // subtraction across minute, hour and day changes. Day 1 at 02:03:04 gives 86400 + 7200 + 180
    // + 4 = 93784.
    in.clockSeconds = static_cast<int32_t>(SimToken(TOKEN_CLOCK_DAY)) * kSecondsPerDay +
                      static_cast<int32_t>(SimToken(TOKEN_CLOCK_HOUR)) * kSecondsPerHour +
                      static_cast<int32_t>(SimToken(TOKEN_CLOCK_MINUTE)) * kSecondsPerMinute +
                      static_cast<int32_t>(SimToken(TOKEN_CLOCK_SECOND));
    in.levelPercent[0] = SimToken(TOKEN_CENTER_TANK_LEVEL) * kPercent * kTankLevelUnit;
    in.levelPercent[1] = SimToken(TOKEN_LEFT_MAIN_TANK_LEVEL) * kPercent * kTankLevelUnit;
    in.levelPercent[2] = SimToken(TOKEN_RIGHT_MAIN_TANK_LEVEL) * kPercent * kTankLevelUnit;
    in.leftEngineSpeed = cockpitStateRecord->leftEngineSpeed;
    in.rightEngineSpeed = cockpitStateRecord->rightEngineSpeed;
    in.apuSpeed = cockpitStateRecord->apuSpeedPercent;
    in.leftMainBus = BusPowered(electricalRecord->leftMainAcBus);
    in.rightMainBus = BusPowered(electricalRecord->rightMainAcBus);
    in.batteryBus = BusPowered(electricalRecord->batteryBus);
    // True just in the touchdown state, not for the whole time on the ground; UpdateApuFeedPump
    // uses it as a second chance to start its pump.
    in.landed = afdsRecord->airGroundState == AIR_GROUND_TOUCHDOWN;
    in.hold = hubMainRecord->holdFlag != 0;
    in.pausedOrSlewing = hubMainRecord->paused != 0 || hubMainRecord->slewing != 0;
    in.logicHold = alertRecord->logicHold != 0;
    in.flameoutOption = systemsDataRecord->suctionFeedFlameoutOption != 0;
    in.iasKt = SystemsIndicatedAirspeedKt();
    return in;
}

// A pump runs when it is switched on, has no fault and its bus is live. The two pumps of each main
// tank hang on opposite buses, so losing one main bus still leaves each main with one powered
// pump.
Running RunningPumps(const FuelInputs& in, const EngineFuelRecord& f) {
    const bool jettisonSelected = f.fuelJettisonSelector != 0;
    Running r = {};
    r.leftAft = f.leftAftPumpSwitch != 0 && f.leftAftPumpFault == 0 && in.leftMainBus;
    r.leftForward = f.leftForwardPumpSwitch != 0 && f.leftForwardPumpFault == 0 && in.rightMainBus;
    r.rightAft = f.rightAftPumpSwitch != 0 && f.rightAftPumpFault == 0 && in.rightMainBus;
    r.rightForward = f.rightForwardPumpSwitch != 0 && f.rightForwardPumpFault == 0 && in.leftMainBus;
    // Selecting jettison stands in for both the pump switch and the engine speed condition, but a
    // fault or a dead bus still stops the pump.
    r.leftCenter = (f.leftCenterPumpSwitch != 0 || jettisonSelected) && f.leftCenterPumpFault == 0 && in.leftMainBus &&
                   (in.leftEngineSpeed >= kCenterPumpEngineSpeed || jettisonSelected);
    r.rightCenter = (f.rightCenterPumpSwitch != 0 || jettisonSelected) && f.rightCenterPumpFault == 0 &&
                    in.rightMainBus && (in.rightEngineSpeed >= kCenterPumpEngineSpeed || jettisonSelected);
    return r;
}

int32_t FaultCount(EngineFuelRecord& f) {
    int32_t count = 0;
    for (int32_t pump = 0; pump < FUEL_PUMP_COUNT; ++pump) count += *PumpFault(f, pump) != 0 ? 1 : 0;
    return count;
}

void ClearPumpFaults(EngineFuelRecord& f) {
    for (int32_t pump = 0; pump < FUEL_PUMP_COUNT; ++pump) *PumpFault(f, pump) = 0;
}

// One draw a frame; only a draw below 6 % names a pump.
void UpdatePumpFailures(EngineFuelRecord& f) {
    // Scales the random number to a whole 0 to 100. Most draws match no pump index, so PumpFault
    // returns nullptr and a selected failure appears after a random number of frames.
    const int32_t pick = static_cast<int32_t>(SystemsRandom() / kRandomMax * kPercent);
    const int32_t faults = FaultCount(f);
    switch (f.fuelFailure) {
        case FUEL_FAILURE_SINGLE_PUMP:
            // Leaves exactly one fault in place once drawn. Two or more, for instance left over
            // from the multiple failure, are all cleared here, and a later frame draws a single
            // new one.
            if (faults >= 2) ClearPumpFaults(f);
            else if (faults == 0 && PumpFault(f, pick) != nullptr) *PumpFault(f, pick) = 1;
            break;
        case FUEL_FAILURE_MULTIPLE_PUMPS:
            // Adds faults one draw at a time until four pumps have failed; drawing a pump that is
            // already faulted changes nothing.
            if (faults < 4 && PumpFault(f, pick) != nullptr) *PumpFault(f, pick) = 1;
            break;
        default:
            // Any other failure selection repairs the pumps, so pump faults last only while one of
            // the two pump failures is selected.
            if (faults > 0) ClearPumpFaults(f);
            break;
    }
}

// The first matching condition wins, and with no match the pump keeps its last state. The stop
// conditions come first, so an empty left main beats a start request made in the same frame.
void UpdateApuFeedPump(const FuelInputs& in, EngineFuelRecord& f) {
    const ApuRecord& apu = *apuRecord;
    const bool selectorOn = apu.apuSelector == APU_SELECTOR_ON;
    if (systemsState.leftMainTankQuantity == 0.0) {
        f.apuFeedPumpRunning = 0;
    } else if ((apu.apuSelector == APU_SELECTOR_OFF || apu.apuState == APU_RUNNING_DOWN) && in.apuSpeed < kApuFeedStopSpeed) {
        f.apuFeedPumpRunning = 0;
    } else if (!in.onGround && f.leftForwardPumpSwitch != 0) {
        f.apuFeedPumpRunning = 0;
    } else if ((in.onGround && selectorOn && state.previousApuSelector == APU_SELECTOR_OFF) || (in.landed && selectorOn)) {
        f.apuFeedPumpRunning = 1;
    }
}

// A valve opening or closing finishes its travel after 36 ticks in that state.
void UpdateCrossfeedValve(int32_t* valve, int32_t previous, ConfirmationTimer& travel, int32_t nowTick) {
    const bool inTravel = *valve == VALVE_OPENING || *valve == VALVE_CLOSING;
    if (!inTravel) {
        CancelConfirmation(travel);
        return;
    }
    // A reversal, such as opening to closing, restarts the full 36 ticks. The running test covers
    // a valve that is already travelling on the first frame, when the previous record equals the
    // current one and no change shows.
    if (*valve != previous || !travel.running) StartConfirmation(travel, nowTick);
    if (!ConfirmationElapsed(travel, kValveTravelTicks, nowTick)) return;
    *valve = *valve == VALVE_OPENING ? VALVE_OPEN : VALVE_CLOSED;
    CancelConfirmation(travel);
}

// Each engine uses the center tank if its own center pump delivers, otherwise its own main. With
// the left main empty and the left center pump off, the left engine is still assigned the center
// tank, but its pressure reads low because nothing pumps.
Feed FeedWithCrossfeedClosed(const Running& r, bool apuFeed) {
    const double center = systemsState.centerTankQuantity;
    const double left = systemsState.leftMainTankQuantity;
    const double right = systemsState.rightMainTankQuantity;
    const bool leftCenterFeeds = r.leftCenter && center > 0.0;
    const bool rightCenterFeeds = r.rightCenter && center > 0.0;
    Feed feed = {};
    feed.leftTank = leftCenterFeeds || left == 0.0 ? FEED_TANK_CENTER : FEED_TANK_LEFT_MAIN;
    feed.leftPressureLow = !(leftCenterFeeds || ((r.leftAft || r.leftForward || apuFeed) && left > 0.0));
    feed.rightTank = rightCenterFeeds || right == 0.0 ? FEED_TANK_CENTER : FEED_TANK_RIGHT_MAIN;
    feed.rightPressureLow = !(rightCenterFeeds || ((r.rightAft || r.rightForward) && right > 0.0));
    return feed;
}

// With the crossfeed open either center pump supplies both engines. Failing that, a main that
// alone has both fuel and a running pump supplies both, and otherwise the two quantities decide.
Feed FeedWithCrossfeedOpen(const Running& r, bool apuFeed) {
    const double center = systemsState.centerTankQuantity;
    const double left = systemsState.leftMainTankQuantity;
    const double right = systemsState.rightMainTankQuantity;
    Feed feed = {};
    if ((r.leftCenter || r.rightCenter) && center > 0.0) {
        // Both pressure flags keep their zero-initialized false, since a running center pump
        // supplies both engines.
        feed.leftTank = feed.rightTank = FEED_TANK_CENTER;
        return feed;
    }
    const bool leftPumps = r.leftAft || r.leftForward || apuFeed;
    const bool rightPumps = r.rightAft || r.rightForward;
    const bool leftSide = left > 0.0 && leftPumps;
    const bool rightSide = right > 0.0 && rightPumps;
    if (leftSide && !rightSide) {
        feed.leftTank = feed.rightTank = FEED_TANK_LEFT_MAIN;
    } else if (rightSide && !leftSide) {
        feed.leftTank = feed.rightTank = FEED_TANK_RIGHT_MAIN;
    } else {
        // Beyond the band both engines draw on the fuller main. Left 9000 and right 8980 differ by
        // 20, so both take the left main; at 9000 and 8995 each engine keeps its own side.
        const double difference = left - right;
        feed.leftTank = difference < -kCrossfeedBalance ? FEED_TANK_RIGHT_MAIN : FEED_TANK_LEFT_MAIN;
        feed.rightTank = difference > kCrossfeedBalance ? FEED_TANK_LEFT_MAIN : FEED_TANK_RIGHT_MAIN;
    }
    // Pressure is judged by the pumps of the tank that was chosen, not by those on the engine's
    // own side.
    feed.leftPressureLow = !(feed.leftTank == FEED_TANK_LEFT_MAIN ? leftPumps : rightPumps);
    feed.rightPressureLow = !(feed.rightTank == FEED_TANK_LEFT_MAIN ? leftPumps : rightPumps);
    return feed;
}

// An engine has fuel only if some is available, its fuel control is on, its fire handle is in, its
// state is not fire out and no flameout is latched.
bool HasFuel(double available, int32_t fuelControl, int32_t fireHandle, int32_t engineState, bool flameout) {
    return !(available == 0.0 || fuelControl == 0 || fireHandle != 0 || engineState == ENGINE_STATE_FIRE_OUT || flameout);
}

// Each switch movement, in either direction, marks the valve in transit and starts the 36 ticks
// again, so a switch moved back early extends the transit instead of ending it.
void UpdateJettisonValve(int32_t sw, int32_t previous, int32_t* transit, ConfirmationTimer& travel, int32_t nowTick) {
    if (sw != previous) {
        *transit = 1;
        StartConfirmation(travel, nowTick);
    }
    if (ConfirmationElapsed(travel, kValveTravelTicks, nowTick)) {
        *transit = 0;
        CancelConfirmation(travel);
    }
}

// Brings the simulator's jettison into line with the valves, and only above 140 knots with fuel in
// the center tank; otherwise jettison is turned off. Events go out only when the token disagrees,
// so they are not repeated once the simulator has followed.
void UpdateJettisonSwitch(const FuelInputs& in) {
    const bool either = state.leftJettison || state.rightJettison;
    if (in.iasKt > kJettisonAboveKt && systemsState.centerTankQuantity != 0.0) {
        if (either && !in.jettisonToken) SendEvent(EVENT_JETTISON_ON, 0);
        else if (!either && in.jettisonToken) SendEvent(EVENT_JETTISON_OFF, 0);
    } else if (in.jettisonToken) {
        SendEvent(EVENT_JETTISON_OFF, 0);
    }
}

void ResetMoveTimes() { state.lastJettisonS = state.lastApuBurnS = state.lastTransferS = 0; }

// The slow fuel movements, straight on the simulator's tank levels.
void MoveFuel(const FuelInputs& in, const EngineFuelRecord& f, const Running& r) {
    if (!in.fsuipcLinkOpen || in.pausedOrSlewing || in.logicHold) {
        ResetMoveTimes();
        return;
    }
    const double center = systemsState.centerTankQuantity;
    const double left = systemsState.leftMainTankQuantity;
    const double right = systemsState.rightMainTankQuantity;
    const bool leftFed = f.leftFuelAvailable > 0.0;
    const bool rightFed = f.rightFuelAvailable > 0.0;
    // Pumps on a side with no available fuel do not count, so they add nothing to the transfer.
    const int32_t leftPumps = leftFed ? (r.leftAft ? 1 : 0) + (r.leftForward ? 1 : 0) : 0;
    const int32_t rightPumps = rightFed ? (r.rightAft ? 1 : 0) + (r.rightForward ? 1 : 0) : 0;
    const int32_t apuState = apuRecord->apuState;
    const bool jettison = (state.leftJettison || state.rightJettison) && center >= kMinimumMoveQuantity;
    const bool apuBurn = apuState != APU_OFF && apuState != APU_RUNNING_DOWN && left >= kMinimumMoveQuantity;
    const bool transfer = left < kTransferMainsBelow && right < kTransferMainsBelow && leftPumps + rightPumps > 0 &&
                          center >= kMinimumMoveQuantity;
    if (!jettison && !apuBurn && !transfer) {
        ResetMoveTimes();
        return;
    }
    const int32_t now = in.clockSeconds;
    // Zero means unset, so movement after a reset starts with a wait. All three clocks start
    // together as soon as any one movement is eligible; a jettison that begins while the APU has
    // long been burning therefore finds its 2 seconds already past.
    if (state.lastJettisonS == 0) state.lastJettisonS = now;
    if (state.lastApuBurnS == 0) state.lastApuBurnS = now;
    if (state.lastTransferS == 0) state.lastTransferS = now;

    int32_t centerLevel = 0;
    int32_t leftLevel = 0;
    int32_t rightLevel = 0;
    DWORD result = 0;
    // Reads are only queued until process runs, so the levels are valid after it succeeds. On
    // failure the interval times stay as they are, and the move is tried again on the next frame.
    if (!fuelTankLink.read(kFsuipcCenterTankLevel, sizeof(centerLevel), &centerLevel, &result) ||
        !fuelTankLink.read(kFsuipcLeftMainTankLevel, sizeof(leftLevel), &leftLevel, &result) ||
        !fuelTankLink.read(kFsuipcRightMainTankLevel, sizeof(rightLevel), &rightLevel, &result) ||
        !fuelTankLink.process(&result)) {
        return;
    }
    bool writeCenter = false;
    bool writeMains = false;
    if (jettison && now - state.lastJettisonS >= kJettisonIntervalS && centerLevel > 0) {
        const int32_t valves = (state.leftJettison ? 1 : 0) + (state.rightJettison ? 1 : 0);
        const int32_t centerPumps = (f.fuelJettisonSelector != 0 && (in.leftMainBus || in.rightMainBus) ? 1 : 0) +
                                    (r.leftCenter || r.rightCenter ? 1 : 0);
        const double units = kJettisonFlowPerPump * kCenterUnitsPerFlow /
                             ((kJettisonRateTerms - valves) * (kJettisonRateTerms - centerPumps));
        // The tank must hold more than the whole step, so the level cannot go to zero or below.
        // When it holds too little the time is not updated and the test repeats each frame.
        if (centerLevel > units) {
            centerLevel -= static_cast<int32_t>(units);
            writeCenter = true;
            state.lastJettisonS = now;
        }
    }
    if (transfer && now - state.lastTransferS >= kTransferIntervalS && centerLevel > 0) {
        // With all four main pumps running, each side's flow is 2 x 88.6749227 / 4 = 44.34. The
        // center then loses 9253 units and each main gains 9146. The factors differ because a raw
        // unit stands for a different amount in each tank size.
        const double leftFlow = leftPumps * kTransferFlowPerPump / kTransferPumpShare;
        const double rightFlow = rightPumps * kTransferFlowPerPump / kTransferPumpShare;
        const double centerUnits = (leftFlow + rightFlow) * kCenterUnitsPerFlow;
        if (centerLevel > centerUnits) {
            // The center gives its fuel even when a full main cannot take it.
            centerLevel -= static_cast<int32_t>(centerUnits);
            const int32_t leftAdded = leftLevel + static_cast<int32_t>(leftFlow * kMainUnitsPerFlow);
            const int32_t rightAdded = rightLevel + static_cast<int32_t>(rightFlow * kMainUnitsPerFlow);
            if (leftAdded < kTankLevelFull) leftLevel = leftAdded;
            if (rightAdded < kTankLevelFull) rightLevel = rightAdded;
            writeCenter = writeMains = true;
            state.lastTransferS = now;
        }
    }
    // The transfer and the APU burn both change leftLevel, so one write at the end carries the
    // result of both.
    bool writeLeft = writeMains;
    // The threshold lies just above the 12527 units burned, so the lowest level that passes,
    // 12528, still leaves 1.
    if (apuBurn && now - state.lastApuBurnS >= kApuBurnIntervalS && leftLevel > kApuBurnAboveLevel) {
        leftLevel -= kApuBurnUnits;
        writeLeft = true;
        state.lastApuBurnS = now;
    }
    // Only changed tanks are written back, which leaves the simulator's own level in the others
    // alone.
    if (writeCenter) fuelTankLink.write(kFsuipcCenterTankLevel, sizeof(centerLevel), &centerLevel, &result);
    if (writeLeft) fuelTankLink.write(kFsuipcLeftMainTankLevel, sizeof(leftLevel), &leftLevel, &result);
    if (writeMains) fuelTankLink.write(kFsuipcRightMainTankLevel, sizeof(rightLevel), &rightLevel, &result);
    if (writeCenter || writeLeft || writeMains) fuelTankLink.process(&result);
}

// Holds a flameout for 270 ticks. A raise while it is set does not restart the timer, and after it
// lapses the same condition can set it again on the next frame.
bool UpdateFlameout(bool set, ConfirmationTimer& timer, bool raise, int32_t nowTick) {
    if (!set && raise) {
        StartConfirmation(timer, nowTick);
        return true;
    }
    if (set && ConfirmationElapsed(timer, kFlameoutTicks, nowTick)) {
        CancelConfirmation(timer);
        return false;
    }
    return set;
}

void UpdateFlameouts(const FuelInputs& in, const Feed& feed) {
    if (!in.flameoutOption) {
        state.leftFlameoutSet = state.rightFlameoutSet = false;
        CancelConfirmation(state.leftFlameout);
        CancelConfirmation(state.rightFlameout);
        return;
    }
    // The span of the draw shrinks with height, which makes a given number likelier: 18000 at
    // 20000 ft, 3000 at 40000 ft. One draw serves both engines, and as each waits for a different
    // number, chance cannot put out both in the same frame.
    const int32_t k = static_cast<int32_t>(SystemsRandom() * (kFlameoutDrawSpan - kFlameoutDrawPerFoot * in.heightFt) / kRandomMax);
    // Low pressure can raise a flameout in two ways: by the matching draw from 20000 ft up, or
    // without any draw from 18000 ft up once the engine is below speed 50.
    const bool leftRaise = (k == kLeftFlameoutDraw && feed.leftPressureLow && in.heightFt >= kFlameoutRandomAboveFt) ||
                           (feed.leftPressureLow && in.leftEngineSpeed < kFlameoutStarvedBelowSpeed &&
                            in.heightFt >= kFlameoutStarvedAboveFt);
    const bool rightRaise = (k == kRightFlameoutDraw && feed.rightPressureLow && in.heightFt >= kFlameoutRandomAboveFt) ||
                            (feed.rightPressureLow && in.rightEngineSpeed < kFlameoutStarvedBelowSpeed &&
                             in.heightFt >= kFlameoutStarvedAboveFt);
    state.leftFlameoutSet = UpdateFlameout(state.leftFlameoutSet, state.leftFlameout, leftRaise, in.nowTick);
    state.rightFlameoutSet = UpdateFlameout(state.rightFlameoutSet, state.rightFlameout, rightRaise, in.nowTick);
}

// A boost pump's low pressure light: on with the switch off, the pump failed, its
// bus unpowered or its tank nearly empty; dark without the light's own bus.
int32_t MainPumpLight(bool lightBus, bool switchOff, int32_t fault, bool pumpBus, double tankPercent) {
    if (!lightBus) return 0;
    return switchOff || fault != 0 || !pumpBus || tankPercent < kLowPressureTankPercent ? 1 : 0;
}

// Unlike a main pump's light, this one is dark with the switch off and shares the pump's own bus.
// Low engine speed lights it, because the pump does not run then unless jettison is selected.
int32_t CenterPumpLight(bool bus, int32_t sw, int32_t fault, double centerPercent, bool jettisonSelected, float engineSpeed) {
    if (!bus || sw == 0) return 0;
    return fault != 0 || centerPercent < kLowPressureTankPercent || (!jettisonSelected && engineSpeed < kCenterPumpEngineSpeed)
               ? 1
               : 0;
}

void UpdateLights(const FuelInputs& in, EngineFuelRecord& f) {
    const double center = in.levelPercent[0];
    const double left = in.levelPercent[1];
    const double right = in.levelPercent[2];
    // The light takes its power from the bus opposite to the pump's, so it can still come on when
    // the pump's bus is lost.
    f.leftAftPumpLowPressureLight =
        MainPumpLight(in.rightMainBus, f.leftAftPumpSwitch == 0, f.leftAftPumpFault, in.leftMainBus, left);
    f.leftForwardPumpLowPressureLight =
        MainPumpLight(in.leftMainBus, f.leftForwardPumpSwitch == 0 && f.apuFeedPumpRunning == 0, f.leftForwardPumpFault,
                      in.rightMainBus, left);
    f.rightAftPumpLowPressureLight =
        MainPumpLight(in.leftMainBus, f.rightAftPumpSwitch == 0, f.rightAftPumpFault, in.rightMainBus, right);
    f.rightForwardPumpLowPressureLight =
        MainPumpLight(in.rightMainBus, f.rightForwardPumpSwitch == 0, f.rightForwardPumpFault, in.leftMainBus, right);
    const bool jettisonSelected = f.fuelJettisonSelector != 0;
    f.leftCenterPumpLowPressureLight = CenterPumpLight(in.leftMainBus, f.leftCenterPumpSwitch, f.leftCenterPumpFault, center,
                                                       jettisonSelected, in.leftEngineSpeed);
    f.rightCenterPumpLowPressureLight = CenterPumpLight(in.rightMainBus, f.rightCenterPumpSwitch, f.rightCenterPumpFault,
                                                        center, jettisonSelected, in.rightEngineSpeed);
    const bool valveFailed = f.fuelFailure == FUEL_FAILURE_CROSSFEED_VALVE;
    const auto travelling = [](int32_t valve) { return valve == VALVE_CLOSING || valve == VALVE_OPENING; };
    f.leftCrossfeedValveLight = in.batteryBus && (valveFailed || travelling(f.leftCrossfeedValve)) ? 1 : 0;
    f.rightCrossfeedValveLight = in.batteryBus && (valveFailed || travelling(f.rightCrossfeedValve)) ? 1 : 0;
    f.leftJettisonValveLight = in.batteryBus ? f.leftJettisonValveInTransit : 0;
    f.rightJettisonValveLight = in.batteryBus ? f.rightJettisonValveInTransit : 0;
}

}  // namespace

// Writes straight to the shared record, so the next UpdateFuelSystem copies the fault before it
// works out the running pumps. An index that names no pump is ignored.
void FailFuelPump(int32_t index) {
    int32_t* fault = PumpFault(*engineFuelRecord, index);
    if (fault != nullptr) *fault = kFuelPumpFaulted;
}

void UpdateFuelSystem(bool fsuipcLinkOpen) {
    FuelInputs in = ReadInputs();
    in.fsuipcLinkOpen = fsuipcLinkOpen;
    EngineFuelRecord f = *engineFuelRecord;
    // Taken before UpdatePumpFailures, so a newly drawn fault lights its lamp in this frame but
    // stops the pump in the next.
    const Running r = RunningPumps(in, f);
    if (!state.started) {
        state.started = true;
        // Starting with previous equal to current keeps the first frame from treating the switch
        // positions it finds as movements.
        state.previousFuel = f;
        state.previousApuSelector = apuRecord->apuSelector;
    }
    UpdatePumpFailures(f);

    systemsState.centerTankQuantity = Quantity(TOKEN_CENTER_TANK_LEVEL, TOKEN_CENTER_TANK_CAPACITY);
    systemsState.leftMainTankQuantity = Quantity(TOKEN_LEFT_MAIN_TANK_LEVEL, TOKEN_LEFT_MAIN_TANK_CAPACITY);
    systemsState.rightMainTankQuantity = Quantity(TOKEN_RIGHT_MAIN_TANK_LEVEL, TOKEN_RIGHT_MAIN_TANK_CAPACITY);
    const double center = systemsState.centerTankQuantity;
    const double left = systemsState.leftMainTankQuantity;
    const double right = systemsState.rightMainTankQuantity;
    // Center fuel counts for an engine only while its own center pump runs: with 3000 in the left
    // main and 8000 in the center, 11000 with the pump and 3000 without.
    f.leftFuelAvailable = r.leftCenter ? left + center : left;
    f.rightFuelAvailable = r.rightCenter ? right + center : right;

    UpdateApuFeedPump(in, f);
    state.previousApuSelector = apuRecord->apuSelector;
    // Without the battery bus the crossfeed valves stay in whatever state they have.
    if (in.batteryBus) {
        UpdateCrossfeedValve(&f.leftCrossfeedValve, state.previousFuel.leftCrossfeedValve, state.leftCrossfeedTravel,
                             in.nowTick);
        UpdateCrossfeedValve(&f.rightCrossfeedValve, state.previousFuel.rightCrossfeedValve, state.rightCrossfeedTravel,
                             in.nowTick);
    }
    // Set before the hold test, so both engines keep their fuel during a hold whatever the tanks
    // and switches say.
    f.leftEngineHasFuel = f.rightEngineHasFuel = 1;
    // previousFuel is not refreshed on this path, so a jettison switch moved during the hold still
    // counts as a movement afterwards.
    if (in.hold) {
        *engineFuelRecord = f;
        return;
    }

    const bool apuFeed = f.apuFeedPumpRunning != 0;
    // One open valve is enough to join the two sides.
    const bool crossfeedOpen = f.leftCrossfeedValve == VALVE_OPEN || f.rightCrossfeedValve == VALVE_OPEN;
    Feed feed = {};
    if (!crossfeedOpen) {
        if (in.crossfeedToken) SendEvent(EVENT_CROSSFEED_CLOSE, 0);
        feed = FeedWithCrossfeedClosed(r, apuFeed);
    } else {
        if (!in.crossfeedToken) SendEvent(EVENT_CROSSFEED_OPEN, 0);
        feed = FeedWithCrossfeedOpen(r, apuFeed);
        // Each engine can now reach both sides: 3000 left and 4000 right give 7000 for both. This
        // must come before HasFuel and MoveFuel, which test the joined value.
        f.leftFuelAvailable = f.rightFuelAvailable = f.leftFuelAvailable + f.rightFuelAvailable;
    }
    gearFlapsRecord->leftEngineFuelPressureLow = feed.leftPressureLow ? 1 : 0;
    gearFlapsRecord->rightEngineFuelPressureLow = feed.rightPressureLow ? 1 : 0;
    // The feed value is sent as the event's parameter and compared with the token, so an event
    // goes out only while the simulator has another tank selected.
    if (in.leftTankToken != feed.leftTank) SendEvent(EVENT_LEFT_ENGINE_TANK, feed.leftTank);
    if (in.rightTankToken != feed.rightTank) SendEvent(EVENT_RIGHT_ENGINE_TANK, feed.rightTank);

    const OverheadRecord& o = *overheadRecord;
    f.leftEngineHasFuel = HasFuel(f.leftFuelAvailable, f.leftFuelControlSwitch, o.leftFireHandlePulled, o.leftEngineState,
                                  state.leftFlameoutSet) ? 1 : 0;
    f.rightEngineHasFuel = HasFuel(f.rightFuelAvailable, f.rightFuelControlSwitch, o.rightFireHandlePulled,
                                   o.rightEngineState, state.rightFlameoutSet) ? 1 : 0;
    const double imbalance = left > right ? left - right : right - left;
    // Set by a main below 2200, a difference of 2000 or more, or over 1200 held in the center with
    // both center pump switches off. Mains of 9000 and 7000 already meet the second condition.
    f.fuelConfiguration = left < kConfigurationMainLow || right < kConfigurationMainLow ||
                                  imbalance >= kConfigurationImbalance ||
                                  (center > kConfigurationCenterHeld && f.leftCenterPumpSwitch == 0 &&
                                   f.rightCenterPumpSwitch == 0)
                              ? 1
                              : 0;

    UpdateJettisonValve(f.leftJettisonValveSwitch, state.previousFuel.leftJettisonValveSwitch, &f.leftJettisonValveInTransit,
                        state.leftJettisonTravel, in.nowTick);
    UpdateJettisonValve(f.rightJettisonValveSwitch, state.previousFuel.rightJettisonValveSwitch,
                        &f.rightJettisonValveInTransit, state.rightJettisonTravel, in.nowTick);
    const bool jettisonSelected = f.fuelJettisonSelector != 0;
    // Each valve needs its own main bus, the selector and center fuel. Both flags must be set
    // before UpdateJettisonSwitch and MoveFuel, which read them from state.
    state.leftJettison = f.leftJettisonValveSwitch != 0 && in.leftMainBus && center != 0.0 && jettisonSelected;
    state.rightJettison = f.rightJettisonValveSwitch != 0 && in.rightMainBus && center != 0.0 && jettisonSelected;
    f.jettisonPumpsPoweredLight = jettisonSelected && center >= kMinimumMoveQuantity && (in.leftMainBus || in.rightMainBus) ? 1 : 0;
    UpdateJettisonSwitch(in);
    MoveFuel(in, f, r);
    UpdateFlameouts(in, feed);
    UpdateLights(in, f);
    *engineFuelRecord = f;
    state.previousFuel = f;
}

// Clears timers, latches and the started flag, so the next UpdateFuelSystem runs as a first frame.
// The tank link and the quantities in systemsState are left as they are.
void ResetFuelSystemState() { state = {}; }
