/*
 * Applies one click or one hub command to a switch field that the caller passes by reference. The
 * set-by-value and set-by-integer handlers turn to the posted command value when the flags are 0
 * and otherwise toggle; the steppers read no flags. The sounding set-by-value forms go through
 * SetByValueSilent and click only after it reports a change, so a command that repeats the current
 * state stays quiet.
 */
#include "panels/switches/switch_patterns.h"

#include <cmath>

#include "gaugekit/hub_records.h"

namespace {

constexpr int32_t kKnobStep = 5;
constexpr int32_t kKnobMaximum = 100;

int32_t OnOff(bool on) { return on ? 1 : 0; }

// The click as the set-by-value pattern plays it: the logical negation of the
// new value, which for a 0/1 switch is the state it had before.
int32_t PreviousState(int32_t field) { return field == 0 ? 1 : 0; }

}  // namespace

bool CommandValueOn() { return hubMainRecord != nullptr && hubMainRecord->commandValue != 0.0; }

bool CommandValueInteger(int32_t* value) {
    if (hubMainRecord == nullptr) return false;
    const double truncated = std::trunc(hubMainRecord->commandValue);
    // NaN fails both comparisons, so the negated test refuses it before the cast, which is
    // undefined for such a value. -1.9 passes as -1.
    if (!(truncated >= INT32_MIN && truncated <= INT32_MAX)) return false;
    *value = static_cast<int32_t>(truncated);
    return true;
}

void StepSelectorDown(int32_t& field) {
    if (field >= 1) --field;
}

void StepSelectorUp(int32_t& field, int32_t maximum) {
    if (field < maximum) ++field;
}

void StepKnobDownByFive(int32_t& field) {
    // The field has to be a multiple of 5 for the steps to end exactly on 0 and 100: 5 goes to 0
    // and stays there.
    if (field >= 1) field -= kKnobStep;
}

void StepKnobUpByFive(int32_t& field) {
    if (field < kKnobMaximum) field += kKnobStep;
}

void ToggleSwitch(int32_t& field) {
    // The click goes first because it needs the state before the toggle.
    PlaySwitchClick(field);
    field = OnOff(field == 0);
}

bool SetByValueSilent(int32_t& field, FLAGS32 flags) {
    const int32_t before = field;
    field = IsCommandPath(flags) ? OnOff(CommandValueOn()) : OnOff(field == 0);
    return field != before;
}

bool SetByValue(int32_t& field, FLAGS32 flags) {
    if (!SetByValueSilent(field, flags)) return false;
    PlaySwitchClick(PreviousState(field));
    return true;
}

bool SetByValueSoundingNewState(int32_t& field, FLAGS32 flags) {
    if (!SetByValueSilent(field, flags)) return false;
    PlaySwitchClick(field);
    return true;
}

bool SetByValueGuarded(int32_t& field, FLAGS32 flags) {
    if (!SetByValueSilent(field, flags)) return false;
    PlayGuardedSwitchClick(PreviousState(field));
    return true;
}

bool SetByInteger(int32_t& field, FLAGS32 flags) {
    const int32_t before = field;
    if (IsCommandPath(flags)) {
        int32_t value = 0;
        if (!CommandValueInteger(&value)) return false;
        field = value;
    } else {
        field = OnOff(field == 0);
    }
    if (field == before) return false;
    PlaySwitchClick(PreviousState(field));
    return true;
}

// Flags 0 are no left release, so the command path stores 1.
void MomentaryButton(int32_t& field, FLAGS32 flags) { field = OnOff(!IsLeftRelease(flags)); }

void StepClamped(int32_t& field, int32_t step, int32_t first, int32_t last) {
    int32_t value = field + step;
    if (value < first) value = first;
    if (value > last) value = last;
    field = value;
}
