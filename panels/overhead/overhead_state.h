// BQ52Overhead's module state: the hub's click services copied at connect, the
// module handle, and what the gauges remember between updates. One struct,
// reset with `overheadState = {}` (at load and before every test).
#pragma once

#include <cstdint>
#include <limits>

#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/records/hub_main_record.h"
#include "panel/gauges.h"

// The readouts that keep the value they last wrote their text for.
enum OverheadReadout : int32_t {
    READOUT_FUEL_LEFT, READOUT_FUEL_RIGHT, READOUT_FUEL_CENTER, READOUT_FUEL_TOTAL, READOUT_FUEL_TEMPERATURE,
    READOUT_FWD_TEMPERATURE, READOUT_MID_TEMPERATURE, READOUT_AFT_TEMPERATURE, READOUT_HF1, READOUT_HF2,
    READOUT_IRS_LEFT, READOUT_IRS_RIGHT,
    OVERHEAD_READOUT_COUNT,
};
// No value yet: the first update always writes the text.
struct ReadoutShown {
    double value = std::numeric_limits<double>::quiet_NaN();
};

struct OverheadState {
    HubSwitchSoundFn switchSoundService = nullptr;
    HubSwitchSoundFn switchSoundService2 = nullptr;
    UINT_PTR moduleHandle = 0;
    BindingDecision recordsBound;   // decided at each binding, asked by every callback
    // Entry mode of the IRS display stays on this many updates after its unit
    // left the states that take an entry.
    int32_t irsEntryGraceCount = 0;
    // Counts the updates that show an entry field, so that it redraws at each.
    int32_t irsEntryRedrawCount = 0;
    // The drive disconnect guards close by themselves; the ERASE button records
    // only after it was held.
    ConfirmationTimer leftDriveGuard;
    ConfirmationTimer rightDriveGuard;
    ConfirmationTimer voiceRecorderErase;
    int32_t leftDuctNeedle = 0;
    int32_t rightDuctNeedle = 0;
    double climbDescendLastY = 0.0;
    // Fast clicks of the landing altitude knob turn it by hundreds.
    ConfirmationTimer landingAltitudeDown;
    ConfirmationTimer landingAltitudeUp;
    ReadoutShown readouts[OVERHEAD_READOUT_COUNT];
};

extern OverheadState overheadState;

// The module's records are bound (the Hydraulics gauge's connect); the gauges
// without a callback of their own stay away from the records until then.
// Inline, as every element callback asks it; decided again when the binding changed.
bool DecideOverheadRecordsBound();
inline bool OverheadRecordsBound() {
    const BindingDecision& decided = overheadState.recordsBound;
    return decided.generation == HubBindingGeneration() ? decided.bound : DecideOverheadRecordsBound();
}
void ResetOverheadModule();
