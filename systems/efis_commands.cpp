/*
 * Steps the EFIS range and mode, the decision height, the display brightness and the lower EICAS
 * page in the shared cockpit record. An entry point asks PassGate whether its own repeat timer
 * allows a step, then changes the value if its limit leaves room. The one path round the gate is
 * StepLowerEicasMode with flags 0, which sets the pages from a posted value. The timers in state
 * are the only data kept here between calls.
 */
#include "systems/efis_commands.h"

#include <cmath>

#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/logic/confirmation_timer.h"

namespace {

constexpr int32_t kRepeatGateTicks = 2;
constexpr int32_t kDecisionHeightStepFt = 10;
constexpr int32_t kDecisionHeightDownFrom = 9;     // steps down only from 10 ft
// The value must lie at least a full step under the maximum, so adding 10 cannot pass it; the + 1
// fits the strict comparison in StepUp.
constexpr int32_t kDecisionHeightUpBelow = kDecisionHeightMaxFt - kDecisionHeightStepFt + 1;   // and up only to 990 ft
constexpr double kLargestPageCommand = 1000.0;

// These index lastStep, so HANDLER_COUNT has to stay last.
enum EfisHandler {
    HANDLER_RANGE_DOWN,
    HANDLER_RANGE_UP,
    HANDLER_MODE_DOWN,
    HANDLER_MODE_UP,
    HANDLER_DH_DOWN,
    HANDLER_DH_UP,
    HANDLER_BRIGHTER,
    HANDLER_DIMMER,
    HANDLER_LOWER_EICAS,
    HANDLER_COUNT,
};

struct EfisCommandState {
    ConfirmationTimer lastStep[HANDLER_COUNT];
};

EfisCommandState state;

// True when the handler may step now; the step is then taken as made, whether or
// not the value was at its limit.
bool PassGate(EfisHandler handler) {
    const int32_t now = CurrentTick();
    // A refused call leaves the timer alone, so a held key steps again once the gate has run out
    // instead of pushing it ahead.
    if (ConfirmationWithin(state.lastStep[handler], kRepeatGateTicks, now)) return false;
    StartConfirmation(state.lastStep[handler], now);
    return true;
}

void StepDown(int32_t& value, int32_t above, int32_t step) {
    if (value > above) value -= step;
}
void StepUp(int32_t& value, int32_t below, int32_t step) {
    if (value < below) value += step;
}

}  // namespace

BOOL FSAPI StepHsiRangeDown(PPIXPOINT, FLAGS32) {
    if (PassGate(HANDLER_RANGE_DOWN)) StepDown(cockpitStateRecord->hsiRange, 0, 1);
    return 0;
}

BOOL FSAPI StepHsiRangeUp(PPIXPOINT, FLAGS32) {
    if (PassGate(HANDLER_RANGE_UP)) StepUp(cockpitStateRecord->hsiRange, kEfisRangeLast, 1);
    return 0;
}

BOOL FSAPI StepHsiModeDown(PPIXPOINT, FLAGS32) {
    if (PassGate(HANDLER_MODE_DOWN)) StepDown(cockpitStateRecord->hsiMode, kEfisModeFirst, 1);
    return 0;
}

BOOL FSAPI StepHsiModeUp(PPIXPOINT, FLAGS32) {
    if (PassGate(HANDLER_MODE_UP)) StepUp(cockpitStateRecord->hsiMode, kEfisModePlan, 1);
    return 0;
}

BOOL FSAPI StepDecisionHeightDown(PPIXPOINT, FLAGS32) {
    if (PassGate(HANDLER_DH_DOWN)) StepDown(cockpitStateRecord->decisionHeight, kDecisionHeightDownFrom, kDecisionHeightStepFt);
    return 0;
}

BOOL FSAPI StepDecisionHeightUp(PPIXPOINT, FLAGS32) {
    if (PassGate(HANDLER_DH_UP)) StepUp(cockpitStateRecord->decisionHeight, kDecisionHeightUpBelow, kDecisionHeightStepFt);
    return 0;
}

BOOL FSAPI IncreaseCrtBrightness(PPIXPOINT, FLAGS32) {
    if (!PassGate(HANDLER_BRIGHTER)) return 0;
    // The gate is asked once for the whole array, or the first display would block the others.
    // Displays stop at the limit one by one, so uneven settings close up there.
    for (int32_t& brightness : cockpitStateRecord->crtBrightness) StepUp(brightness, kCrtBrightnessMax, 1);
    return 0;
}

BOOL FSAPI DecreaseCrtBrightness(PPIXPOINT, FLAGS32) {
    if (!PassGate(HANDLER_DIMMER)) return 0;
    for (int32_t& brightness : cockpitStateRecord->crtBrightness) StepDown(brightness, kCrtBrightnessMin, 1);
    return 0;
}

BOOL FSAPI StepLowerEicasMode(PPIXPOINT, FLAGS32 flags) {
    int32_t& engine = cockpitStateRecord->lowerEicasEnginePage;
    int32_t& status = cockpitStateRecord->lowerEicasStatusPage;
    if (flags == 0) {
        const double value = hubMainRecord->commandValue;
        if (!std::isfinite(value) || std::fabs(value) > kLargestPageCommand) return 0;   // no undefined conversion
        // Fractions are cut toward zero, so 1.9 selects case 1 and -0.5 selects case 0.
        switch (static_cast<int32_t>(std::trunc(value))) {
            case 0: engine = 0, status = 0; break;
            case 1: engine = 1, status = 0; break;
            case 2: engine = 1, status = 1; break;
            default: break;
        }
        return 0;
    }
    if (!PassGate(HANDLER_LOWER_EICAS)) return 0;
    // Clicks lead the engine/status pair from 0/0 through 1/0 and 0/1 back to 0/0; the else chain
    // allows one move per click.
    if (engine == 0 && status == 0) engine = 1;
    else if (engine == 1 && status == 0) engine = 0, status = 1;
    else if (engine == 0 && status == 1) status = 0;
    return 0;
}

void ResetEfisCommandState() { state = {}; }
