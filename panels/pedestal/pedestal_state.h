// BQ52Pedestal's module state: the hub's click services copied at connect, the
// module handle, whether this copy is the virtual cockpit's, and the start ticks
// of the hold-to-test buttons, the fuel valve lights' timers and the rudder
// trim pointer. One struct, reset with `pedestalState = {}`.
#pragma once

#include <cstdint>

#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/records/hub_main_record.h"
#include "panel/gauges.h"

// The decision height readouts: the 2-D one and the VC one.
inline constexpr int32_t kDecisionHeightReadouts = 2;
// A start tick not taken yet.
inline constexpr int32_t kNoStartTick = 99999;

struct PedestalState {
    HubSwitchSoundFn switchSoundService = nullptr;
    HubSwitchSoundFn switchSoundService2 = nullptr;
    HubSwitchSoundFn fuelControlSoundService = nullptr;
    UINT_PTR moduleHandle = 0;
    BindingDecision recordsBound;   // decided at each binding, asked by every callback
    int32_t isVirtualCockpit = 0;
    int32_t cargoTestStartTick = kNoStartTick;
    int32_t fireTestStartTick = kNoStartTick;
    // Per side, left then right: when the fuel valves' transit light started,
    // and whether the fire handle was out at the last look.
    int32_t valveTransitStartTick[2] = {kNoStartTick, kNoStartTick};
    int32_t lastHandlePulled[2] = {0, 0};
    // The rudder trim pointer's place (actuator units); 99999 until first shown.
    double rudderPointer = kNoStartTick;
    // The decision height readouts (2-D and VC), each written only when it changes.
    ShownText decisionHeightTexts[kDecisionHeightReadouts] = {};
};

extern PedestalState pedestalState;

// The module's records are bound (a connect of EngineBlock, Fire or Audio); the
// gauges without a callback stay away from the records until then.
// Inline, as every element callback asks it; decided again when the binding changed.
bool DecidePedestalRecordsBound();
inline bool PedestalRecordsBound() {
    const BindingDecision& decided = pedestalState.recordsBound;
    return decided.generation == HubBindingGeneration() ? decided.bound : DecidePedestalRecordsBound();
}
void ResetPedestalModule();
