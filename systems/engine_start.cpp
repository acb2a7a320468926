/*
 * Runs both engines' start selectors, ignition and start valves, then the wing and engine anti-ice
 * valves with their lights. UpdateEngineStartAndAntiIce works on copies of the overhead and engine
 * fuel records and writes both back at the end; EngineSide points into those copies so that one
 * routine serves either side. The selector step comes before the valve step, which reacts to a
 * selector that has just left GND. The anti-ice part times the transits and sets the valves before
 * it compares them with their switches for the lights.
 */
#include "systems/engine_start.h"

#include "afds/module/module_values.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/logic/ticks.h"
#include "systems/systems_common.h"

namespace {

constexpr int32_t kStartValveOpensAbovePsi = 15;
constexpr float kStartSelectorReleaseSpeed = 52.0f;   // engine speed, percent
constexpr int32_t kSelectorHeldTicks = 36;            // in GND at least this long before the spring-back
constexpr int32_t kValveTravelTicks = 36;
constexpr int32_t kWingValveMinimumPsi = 6;
constexpr float kEngineAntiIceSpeed = 15.0f;
constexpr int32_t kTickCounterSpan = 65536;

// The pointers aim at locals of the update, so a side must not outlive it.
struct EngineSide {
    int32_t* startValve;
    int32_t* startSelector;
    int32_t* ignitionOn;
    int32_t* startInProgress;
    bool mainBus;
    int32_t ductPsi;
    float engineSpeed;
    bool flapsOut;
    bool ignitionAvailable;
};

struct EngineStartState {
    ConfirmationTimer startValveTravel[2];
    // Restarted on each update in AUTO, so it measures the time since the selector was last there.
    ConfirmationTimer selectorLastInAuto[2];
    ConfirmationTimer engineAntiIceTransit[2];
    ConfirmationTimer wingAntiIceTransit[2];
    bool started = false;
    int32_t lastTick = 0;
};

EngineStartState state;

void UpdateSelector(EngineSide& s, int32_t side, bool eitherIgniterSet, bool glideslope, int32_t nowTick) {
    switch (*s.startSelector) {
        case START_SELECTOR_GND:
            *s.ignitionOn = s.ignitionAvailable ? 1 : 0;
            // Opening needs main bus power and more than 15 psi: 15 does nothing, 16 opens. A
            // reading of exactly 0 drives the valve closed; from 1 to 15 it goes on as it was.
            if (s.mainBus) {
                if (*s.startValve != VALVE_OPEN && s.ductPsi > kStartValveOpensAbovePsi) *s.startValve = VALVE_OPENING;
                if (s.ductPsi == 0) *s.startValve = VALVE_CLOSING;
                *s.startInProgress = 1;
            }
            if (s.engineSpeed > kStartSelectorReleaseSpeed &&
                ConfirmationElapsed(state.selectorLastInAuto[side], kSelectorHeldTicks, nowTick)) {
                *s.startSelector = START_SELECTOR_AUTO;
                PlaySystemsSound(SOUND_STARTER_SWITCH);
            }
            break;
        case START_SELECTOR_AUTO:
            if (s.flapsOut || glideslope) {
                if (s.ignitionAvailable) *s.ignitionOn = 1;
            } else {
                *s.ignitionOn = 0;
            }
            StartConfirmation(state.selectorLastInAuto[side], nowTick);
            break;
        case START_SELECTOR_OFF:
            *s.ignitionOn = 0;
            break;
        case START_SELECTOR_CONT:
            *s.ignitionOn = s.ignitionAvailable ? 1 : 0;
            break;
        case START_SELECTOR_FLT:
            // This position goes by igniter power alone and passes over the ignition selector. It
            // does not clear the flag, so without power the flag keeps its value.
            if (eitherIgniterSet) *s.ignitionOn = 1;
            break;
        default:
            break;
    }
}

void UpdateStartValve(EngineSide& s, int32_t side, int32_t nowTick) {
    // Outside GND the valve is driven closed by duct pressure; at 0 psi an open valve stays open.
    if (*s.startValve != VALVE_CLOSED && *s.startSelector != START_SELECTOR_GND && s.ductPsi != 0) {
        *s.startValve = VALVE_CLOSING;
    }
    // Runs after UpdateSelector has raised the flag, so a start counts as in progress only while
    // the valve is off its closed position. The electrical system sheds utility buses by this
    // flag.
    if (*s.startValve == VALVE_CLOSED) *s.startInProgress = 0;
    ConfirmationTimer& travel = state.startValveTravel[side];
    // At either end the timer is restarted on each update, so travel counts from the last update
    // at rest. A valve reversed midway keeps the time already run.
    if (*s.startValve == VALVE_CLOSED || *s.startValve == VALVE_OPEN || !travel.running) {
        StartConfirmation(travel, nowTick);
        return;
    }
    if (!ConfirmationElapsed(travel, kValveTravelTicks, nowTick)) return;
    *s.startValve = *s.startValve == VALVE_CLOSING ? VALVE_CLOSED : VALVE_OPEN;
    StartConfirmation(travel, nowTick);
}

// A transit flag set by its switch falls after 36 ticks; without its power the
// timer stands still.
void UpdateTransit(int32_t* transit, ConfirmationTimer& timer, bool powered, int32_t frameTicks, int32_t nowTick) {
    if (*transit == 0) {
        CancelConfirmation(timer);
        return;
    }
    if (!timer.running) {
        StartConfirmation(timer, nowTick);
    } else if (!powered) {
        // Moving the start along with the clock keeps the elapsed time as it is. The sum wraps
        // with the tick counter: 65530 + 10 becomes 4.
        timer.startTick = (timer.startTick + frameTicks) % kTickCounterSpan;
        return;
    }
    if (ConfirmationElapsed(timer, kValveTravelTicks, nowTick)) {
        *transit = 0;
        CancelConfirmation(timer);
    }
}

}  // namespace

void UpdateEngineStartAndAntiIce() {
    const int32_t nowTick = CurrentTick();
    const ElectricalSystemRecord& e = *electricalRecord;
    OverheadRecord o = *overheadRecord;
    EngineFuelRecord f = *engineFuelRecord;
    const bool leftMain = BusPowered(e.leftMainAcBus);
    const bool rightMain = BusPowered(e.rightMainAcBus);
    const bool standbyDc = BusPowered(e.standbyDcBus);
    const bool battery = BusPowered(e.batteryBus);
    // An igniter set can run from its side's main bus or from the standby AC bus; the ignition
    // selector then decides which sets count, for both engines alike.
    const bool set1 = leftMain || e.standbyAcBus != 0;
    const bool set2 = rightMain || e.standbyAcBus != 0;
    const int32_t selector = o.ignitionSelector;
    const bool left = set1 && (selector == IGNITION_LEFT || selector == IGNITION_BOTH);
    const bool right = set2 && (selector == IGNITION_BOTH || selector == IGNITION_RIGHT);
    const bool ignitionAvailable = left || right;
    const bool glideslope = afdsRecord->pitchModeActive == PITCH_GS;
    const uint16_t leftDuct = static_cast<uint16_t>(pneumaticsRecord->leftDuctPressurePsi);
    const uint16_t rightDuct = static_cast<uint16_t>(pneumaticsRecord->rightDuctPressurePsi);
    if (!state.started) {
        state.started = true;
        state.lastTick = nowTick;
        // A selector found in GND needs a starting point for its 36-tick wait, as it has not been
        // seen in AUTO.
        StartConfirmation(state.selectorLastInAuto[0], nowTick);
        StartConfirmation(state.selectorLastInAuto[1], nowTick);
    }
    const int32_t frameTicks = TicksBetween(state.lastTick, nowTick);
    state.lastTick = nowTick;

    // Filled by position, so a member added to EngineSide must go in at the same place in both
    // rows.
    EngineSide sides[2] = {
        {&o.leftStartValve, &o.leftStartSelector, &o.leftEngineIgnitionOn, &f.leftEngineStartInProgress, leftMain, leftDuct,
         cockpitStateRecord->leftEngineSpeed, SimToken(TOKEN_LEFT_FLAP_POSITION) > 0.0, ignitionAvailable},
        {&o.rightStartValve, &o.rightStartSelector, &o.rightEngineIgnitionOn, &f.rightEngineStartInProgress, rightMain,
         rightDuct, cockpitStateRecord->rightEngineSpeed, SimToken(TOKEN_RIGHT_FLAP_POSITION) > 0.0, ignitionAvailable},
    };
    for (int32_t side = 0; side < 2; ++side) UpdateSelector(sides[side], side, set1 || set2, glideslope, nowTick);
    for (int32_t side = 0; side < 2; ++side) UpdateStartValve(sides[side], side, nowTick);

    UpdateTransit(&f.leftWingAntiIceValveInTransit, state.wingAntiIceTransit[0], true, frameTicks, nowTick);
    UpdateTransit(&f.rightWingAntiIceValveInTransit, state.wingAntiIceTransit[1], true, frameTicks, nowTick);
    UpdateTransit(&f.leftEngineAntiIceValveInTransit, state.engineAntiIceTransit[0], standbyDc, frameTicks, nowTick);
    UpdateTransit(&f.rightEngineAntiIceValveInTransit, state.engineAntiIceTransit[1], battery || rightMain, frameTicks, nowTick);

    const bool inAir = SimToken(TOKEN_ON_GROUND) == 0.0;
    const bool wingSwitch = f.wingAntiIceSwitch != 0;
    // On the ground the wing valves stay shut whatever the switch says; in the air 6 psi is
    // enough.
    f.leftWingAntiIceValveOpen = wingSwitch && leftDuct >= kWingValveMinimumPsi && inAir ? 1 : 0;
    f.rightWingAntiIceValveOpen = wingSwitch && rightDuct >= kWingValveMinimumPsi && inAir ? 1 : 0;
    f.leftEngineAntiIceValveOpen =
        f.leftEngineAntiIceSwitch != 0 && cockpitStateRecord->leftEngineSpeed > kEngineAntiIceSpeed && standbyDc ? 1 : 0;
    f.rightEngineAntiIceValveOpen = f.rightEngineAntiIceSwitch != 0 &&
                                            cockpitStateRecord->rightEngineSpeed > kEngineAntiIceSpeed && (battery || rightMain)
                                        ? 1
                                        : 0;

    const auto light = [battery](bool on) { return battery && on ? 1 : 0; };
    // Lit in transit, or when the switch asks for a valve that is not open, so the wing switch set
    // on the ground lights it too.
    f.leftWingAntiIceValveLight = light(f.leftWingAntiIceValveInTransit != 0 || (wingSwitch && f.leftWingAntiIceValveOpen == 0));
    f.rightWingAntiIceValveLight =
        light(f.rightWingAntiIceValveInTransit != 0 || (wingSwitch && f.rightWingAntiIceValveOpen == 0));
    const bool leftEngineSwitch = f.leftEngineAntiIceSwitch != 0;
    const bool rightEngineSwitch = f.rightEngineAntiIceSwitch != 0;
    // With the switch off the left light also comes on when standby DC, which its valve needs, is
    // dead.
    f.leftEngineAntiIceValveLight = light((leftEngineSwitch && f.leftEngineAntiIceValveOpen == 0) ||
                                          f.leftEngineAntiIceValveInTransit != 0 || (!leftEngineSwitch && !standbyDc));
    f.rightEngineAntiIceValveLight =
        light((rightEngineSwitch && f.rightEngineAntiIceValveOpen == 0) || f.rightEngineAntiIceValveInTransit != 0);

    *overheadRecord = o;
    *engineFuelRecord = f;
}

void ResetEngineStartState() { state = {}; }
