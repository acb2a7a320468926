// The decision height reference steps, shared by the MCP's rectangles and
// commands 93 and 94 in BQ52Afds and the pedestal's DH knob in BQ52Pedestal.
#include <algorithm>

#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "panels/pedestal/pedestal_switches.h"

namespace {

// A step this soon after the one before in the same direction is a fast one.
constexpr int32_t kFastStepTicks = 3;
constexpr int32_t kSlowStepFt = 1;
constexpr int32_t kFastStepFt = 10;

struct DecisionHeightSteps {
    ConfirmationTimer lastUp;
    ConfirmationTimer lastDown;
};
DecisionHeightSteps steps = {};

void StepDecisionHeight(bool up) {
    if (electricalRecord == nullptr || cockpitStateRecord == nullptr) return;
    if (electricalRecord->batteryBus != BUS_POWERED) return;
    ConfirmationTimer& last = up ? steps.lastUp : steps.lastDown;
    const int32_t now = CurrentTick();
    const int32_t step = ConfirmationWithin(last, kFastStepTicks, now) ? kFastStepFt : kSlowStepFt;
    StartConfirmation(last, now);
    cockpitStateRecord->decisionHeight = std::clamp(cockpitStateRecord->decisionHeight + (up ? step : -step),
                                                    kDecisionHeightMinFt, kDecisionHeightMaxFt);
}

}  // namespace

BOOL FSAPI DecreaseDecisionHeight(PPIXPOINT, FLAGS32) {
    StepDecisionHeight(false);
    return 0;
}

BOOL FSAPI IncreaseDecisionHeight(PPIXPOINT, FLAGS32) {
    StepDecisionHeight(true);
    return 0;
}

void ResetDecisionHeightSteps() { steps = {}; }
