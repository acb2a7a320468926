// The handler patterns of the panel switches, written once for every overhead
// and pedestal gauge and for the AFDS module's command dispatcher, which runs the
// same switch handlers with the mouse flags 0 (the command path): the value the
// hub posted then stands in HubMainRecord.commandValue.
#pragma once

#include <cstdint>

#include "panel/gauges.h"

// The hub's click services as the module copied them at connect; each module
// that compiles these patterns in defines the two (the AFDS module, the overhead
// and the pedestal). The argument is the switch's previous state, 0 for a button.
void PlaySwitchClick(int32_t state);
void PlayGuardedSwitchClick(int32_t state);

// Mouse flags 0: the handler runs for a command, not for a click.
inline bool IsCommandPath(FLAGS32 flags) { return flags == 0; }
inline bool IsLeftRelease(FLAGS32 flags) { return (flags & MOUSE_LEFTRELEASE) != 0; }

// The posted command value as a switch takes it: on unless exactly 0.0.
bool CommandValueOn();
// The posted command value truncated toward zero; a value beyond the int range
// (or no number) is refused.
bool CommandValueInteger(int32_t* value);

// 1. Stepper halves: down by 1 while at least 1, up by 1 while below the maximum.
void StepSelectorDown(int32_t& field);
void StepSelectorUp(int32_t& field, int32_t maximum);
// 2. Knob in steps of 5 (HF RF SENS), 0..100.
void StepKnobDownByFive(int32_t& field);
void StepKnobUpByFive(int32_t& field);
// 3. Toggle: the click with the previous state, then 0 <-> 1; flags are not read.
void ToggleSwitch(int32_t& field);
// 4. Set-by-value: a click toggles, the command path takes the value (on = not
// 0.0). Returns whether the field changed; the *Silent form plays nothing, the
// others play the click with the previous state (or the new one), when changed.
bool SetByValueSilent(int32_t& field, FLAGS32 flags);
bool SetByValue(int32_t& field, FLAGS32 flags);
bool SetByValueSoundingNewState(int32_t& field, FLAGS32 flags);
bool SetByValueGuarded(int32_t& field, FLAGS32 flags);
// 5. Set-by-integer (fuel pumps): the command path stores the truncated value.
bool SetByInteger(int32_t& field, FLAGS32 flags);
// 6. Momentary button: 1 on the press, 0 on the release.
void MomentaryButton(int32_t& field, FLAGS32 flags);
// 8. A selector that steps by `step` within first..last (both included).
void StepClamped(int32_t& field, int32_t step, int32_t first, int32_t last);
