/*
 * Each frame this compares the cockpit lever with the simulator's handle, works out the load
 * relief target from lever and speed, and then decides whether the flaps may move. The relief
 * moves the simulator's handle but leaves the cockpit lever alone, so the pilot's selection is
 * remembered and can be restored. It works on a copy of the gear and flaps record that is stored
 * at the end.
 */
#include "systems/flaps.h"

#include "afds/module/module_values.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "systems/flap_classifiers.h"
#include "systems/systems_common.h"

namespace {

constexpr int32_t kUnitsPerDetent = 2730;
constexpr int32_t kReliefLever25 = 5;
constexpr int32_t kReliefLever30 = 6;
constexpr int32_t kReliefTargetPosition = 9080;   // flaps 20
constexpr double kRelief25AboveKt = 180.0;
constexpr double kRelief30AboveKt = 170.0;
constexpr double kReliefEndsBelowKt = 175.0;
constexpr int32_t kReliefMarginUnits = 10;

struct FlapsState {
    uint8_t previousLever = kFlapLeverUnset;
    bool reliefCommandedLastFrame = false;
};

FlapsState state;

int32_t ReliefTarget(int32_t lever, bool alternate, double iasKt, int32_t target) {
    // Flaps 25 start relief above 180 kt and end it below 175, and in between the previous target
    // is kept to stop it from switching to and fro. Flaps 30 start above 170, so 171 kt gives
    // relief and 170 none.
    if (lever <= kReliefLever25 - 1 || alternate) return 0;
    if (iasKt > kRelief25AboveKt) return kReliefTargetPosition;
    if (lever == kReliefLever30 && iasKt > kRelief30AboveKt) return kReliefTargetPosition;
    if (iasKt < kReliefEndsBelowKt) return 0;
    return target;
}

}  // namespace

void UpdateFlaps() {
    GearFlapsRecord g = *gearFlapsRecord;
    const HydraulicsRecord& hyd = *hydraulicsRecord;
    const bool alternate = g.alternateFlapsArmSwitch1 != 0 && g.alternateFlapsArmSwitch2 != 0;
    const double leftPosition = SimToken(TOKEN_LEFT_FLAP_POSITION);
    const double rightPosition = SimToken(TOKEN_RIGHT_FLAP_POSITION);
    const int32_t handleIndex = static_cast<int32_t>(SimToken(TOKEN_FLAPS_HANDLE) / kUnitsPerDetent);
    const double iasKt = SystemsIndicatedAirspeedKt();
    // The first lever position is taken over as the previous one too, so no lever sound is played.
    if (g.flapLever == kFlapLeverUnset) {
        g.flapLever = static_cast<uint8_t>(handleIndex);
        state.previousLever = g.flapLever;
    }

    g.flapLoadReliefTarget = ReliefTarget(g.flapLever, alternate, iasKt, g.flapLoadReliefTarget);
    const bool reliefWorks = hyd.flapFailure != FLAP_FAILURE_LOAD_RELIEF;
    const int32_t target = g.flapLoadReliefTarget;
    bool reliefCommanded = false;
    if (reliefWorks && target != 0 && leftPosition > target + kReliefMarginUnits) {
        SendEvent(EVENT_FLAPS_SET, FlapPositionDetent(kReliefTargetPosition) * kUnitsPerDetent);
        reliefCommanded = true;
    } else if (alternate && g.alternateFlapsSelector != 0) {
        // The handle works the alternate selector here, one higher than its detent since 0 means
        // off, and the lever is not changed.
        g.alternateFlapsSelector = handleIndex + 1;
    } else if (state.reliefCommandedLastFrame) {
        // The handle returns to the lever's detent after the relief command, while the movement
        // lock below holds the flaps. When the target clears, the lock ends and they can run out
        // again.
        SendEvent(EVENT_FLAPS_SET, g.flapLever * kUnitsPerDetent);
    } else {
        g.flapLever = static_cast<uint8_t>(handleIndex);
    }

    bool canMove = false;
    if (hyd.flapFailure == FLAP_FAILURE_LOCKED) {
        canMove = false;
    } else if (!alternate) {
        canMove = static_cast<uint16_t>(hyd.centerPressurePsi) >= kCenterPressureSufficientPsi &&
                  hyd.ramAirTurbineState != RAT_SOLE_CENTER_SOURCE && hyd.centerControlValveA != 0;
    } else {
        canMove = g.alternateFlapsSelector != 0 && BusPowered(electricalRecord->batteryBus);
    }
    // Held at the relief position once it is reached.
    if (!reliefCommanded && reliefWorks && target != 0 && !(target > leftPosition)) canMove = false;
    const bool simulatorMoves = SimToken(TOKEN_FLAPS_CAN_MOVE) != 0.0;
    // The event is a toggle, so it is sent only when the simulator disagrees; sent every frame, it
    // would undo itself.
    if (canMove != simulatorMoves) SendEvent(EVENT_FLAPS_CAN_MOVE_TOGGLE, 1);

    g.flapLoadReliefFaultLight = !reliefWorks && target != 0 ? 1 : 0;
    hydraulicsRecord->leftFlapPosition = static_cast<int16_t>(static_cast<int32_t>(leftPosition));
    hydraulicsRecord->rightFlapPosition = static_cast<int16_t>(static_cast<int32_t>(rightPosition));
    if (g.flapLever > state.previousLever) PlaySystemsSound(SOUND_FLAPS_DOWN);
    else if (g.flapLever < state.previousLever) PlaySystemsSound(SOUND_FLAPS_UP);
    state.previousLever = g.flapLever;
    state.reliefCommandedLastFrame = reliefCommanded;
    *gearFlapsRecord = g;
}

void ResetFlapsState() { state = {}; }
