// The captain's and first officer's instrument source select panels
// (InstrSelect, InstrSelectFO): a three-position selector and four lit switches
// each, kept in the OverheadRecord. The EFIS failure logic and the alerting read
// switch 2, the inertial reference logic switch 3.
#include "afds/afds_art.h"
#include "afds/module/afds_frame.h"
#include "afds/module/afds_services.h"
#include "afds/cockpit_gauges.h"
#include "afds/cockpit_gauge_kit.h"
#include "gaugekit/hub_binding.h"
#include "panels/switches/switch_patterns.h"

namespace {

using namespace cockpit;

// "Instr Source Sel (+)" and "Instr Source Sel (-)".
constexpr int kWordSourceSelectorUp = 4;
// Both constants are indexes into keyAssignmentRecord->words, not key codes. Only the captain's
// selector polls them.
constexpr int kWordSourceSelectorDown = 5;


// A click flips the switch, the command takes the value; a change clicks with 1
// when the switch is now off.
void SetSourceSwitch(int32_t& sourceSwitch, FLAGS32 flags) {
    // The switch is read after the helper has written it, so going from 0 to 1 plays click 0 and
    // going from 1 to 0 plays click 1. A command that repeats the present value stays silent.
    if (SetByValueSilent(sourceSwitch, flags)) PlaySwitchClick(sourceSwitch == 0 ? 1 : 0);
}

// The word must be a valid index into the assignment words; the callers pass the two constants
// above.
bool KeyPressed(int word) { return HubKeyPressed(&keyAssignmentRecord->words[word], KEY_TEST_KEY_DOWN) != 0; }

// The comma operator drops the helper's result and returns 0.0, which keeps the one-picture icon
// on picture 0. Each panel passes its own redraw bit.
FLOAT64 FSAPI CaptainBackground(PELEMENT_HEADER element) { return PoweredBackground(element, REDRAW_INSTR_SELECT), 0.0; }
FLOAT64 FSAPI FirstOfficerBackground(PELEMENT_HEADER element) {
    return PoweredBackground(element, REDRAW_INSTR_SELECT_FO), 0.0;
}

// Holding an assigned key steps the selector once an update.
FLOAT64 FSAPI CaptainSelector(PELEMENT_HEADER) {
    // A reference, so the steps below write straight into the record and the value returned is
    // already the new position.
    int32_t& selector = overheadRecord->captainSourceSelector;
    // The two keys are tested independently: with both held, the up step runs before the down step
    // in the same update.
    if (KeyPressed(kWordSourceSelectorUp)) StepSelectorUp(selector, kSourceSelectorLast);
    if (KeyPressed(kWordSourceSelectorDown)) StepSelectorDown(selector);
    return selector;
}
// This side only draws its position. It polls no keys, so in this file it moves only through the
// two step functions below.
FLOAT64 FSAPI FirstOfficerSelector(PELEMENT_HEADER) { return overheadRecord->firstOfficerSourceSelector; }

// An element callback receives nothing but the element, so side and switch number are fixed at
// compile time and each light gets its own function. The number is a zero-based index from 0 to 3.
template <int side, int number>
FLOAT64 FSAPI SourceSwitchLight(PELEMENT_HEADER element) {
    // Called for its effect on the element; the picture is chosen by the switch below.
    PoweredVisibilityCallback(element);
    const int32_t* switches = side == 0 ? overheadRecord->captainSourceSwitch : overheadRecord->firstOfficerSourceSwitch;
    return LitWhen(switches[number] != 0);
}

// Builds one panel as a tree: the static plate is the root, the six icons are its children, and
// both lists end in nullptr. The lights sit 48 pixels apart. The extra parentheses around
// SourceSwitchLight<side, n> are needed because its comma would otherwise split the macro
// argument. The last line has no semicolon, as each use supplies it.
#define SOURCE_PANEL(p, side, lightingId, lightingCallback, selectorId, selectorX, lightX)                          \
    CG_ICON(p##Lighting, lightingId, 0, 0, 1, lightingCallback);                                                   \
    CG_ICON(p##Selector, selectorId, selectorX, 29, 3, side == 0 ? CaptainSelector : FirstOfficerSelector);         \
    CG_ICON(p##Switch1, BMP_SOURCE_SWITCH_LIGHT, lightX, 92, 1, (SourceSwitchLight<side, 0>));                     \
    CG_ICON(p##Switch2, BMP_SOURCE_SWITCH_LIGHT, lightX, 140, 1, (SourceSwitchLight<side, 1>));                    \
    CG_ICON(p##Switch3, BMP_SOURCE_SWITCH_LIGHT, lightX, 188, 1, (SourceSwitchLight<side, 2>));                    \
    CG_ICON(p##Switch4, BMP_SOURCE_SWITCH_LIGHT, lightX, 236, 1, (SourceSwitchLight<side, 3>));                    \
    PELEMENT_HEADER p##Children[] = {&p##Lighting.header, &p##Selector.header, &p##Switch1.header,                  \
                                     &p##Switch2.header,  &p##Switch3.header,  &p##Switch4.header, nullptr};        \
    CG_STATIC(p##Plate, BMP_SOURCE_FACE, p##Children);                                                             \
    PELEMENT_HEADER p##Elements[] = {&p##Plate.header, nullptr}

SOURCE_PANEL(captain, 0, BMP_SOURCE_LIGHTING, CaptainBackground, BMP_SOURCE_SELECTOR, 13, 26);
SOURCE_PANEL(firstOfficer, 1, BMP_FO_SOURCE_LIGHTING, FirstOfficerBackground, BMP_FO_SOURCE_SELECTOR, 17, 29);

#undef SOURCE_PANEL

// The selector is split at x = 38: the left half steps down, the right half up. The switch
// rectangles follow the 48 pixel spacing of the lights, so a moved light needs its rectangle moved
// too.
MOUSERECT captainMouseRects[] = {
    CG_PARENT(81, 280, 0),
    CG_RECT(18, 35, 20, 40, CURSOR_LEFTARROW, kClick, StepCaptainSourceSelectorDown),
    CG_RECT(38, 35, 20, 40, CURSOR_RIGHTARROW, kClick, StepCaptainSourceSelectorUp),
    CG_RECT(21, 84, 35, 35, CURSOR_HAND, kClick, SetCaptainSourceSwitch1),
    CG_RECT(21, 132, 35, 35, CURSOR_HAND, kClick, SetCaptainSourceSwitch2),
    CG_RECT(21, 180, 35, 35, CURSOR_HAND, kClick, SetCaptainSourceSwitch3),
    CG_RECT(21, 228, 35, 35, CURSOR_HAND, kClick, SetCaptainSourceSwitch4),
    CG_END_PARENT, CG_END_LIST,
};
// The selector halves match the captain's, while the switch rectangles lie 2 pixels further right
// and 3 lower.
MOUSERECT firstOfficerMouseRects[] = {
    CG_PARENT(81, 280, 0),
    CG_RECT(18, 35, 20, 40, CURSOR_LEFTARROW, kClick, StepFirstOfficerSourceSelectorDown),
    CG_RECT(38, 35, 20, 40, CURSOR_RIGHTARROW, kClick, StepFirstOfficerSourceSelectorUp),
    CG_RECT(23, 87, 35, 35, CURSOR_HAND, kClick, SetFirstOfficerSourceSwitch1),
    CG_RECT(23, 135, 35, 35, CURSOR_HAND, kClick, SetFirstOfficerSourceSwitch2),
    CG_RECT(23, 183, 35, 35, CURSOR_HAND, kClick, SetFirstOfficerSourceSwitch3),
    CG_RECT(23, 231, 35, 35, CURSOR_HAND, kClick, SetFirstOfficerSourceSwitch4),
    CG_END_PARENT, CG_END_LIST,
};

}  // namespace

// The mouse functions stand outside the unnamed namespace so that other sources can call them.
// They ignore point and flags, and the comma operator makes them return 0.
BOOL FSAPI StepCaptainSourceSelectorDown(PPIXPOINT, FLAGS32) {
    return StepSelectorDown(overheadRecord->captainSourceSelector), 0;
}
BOOL FSAPI StepCaptainSourceSelectorUp(PPIXPOINT, FLAGS32) {
    return StepSelectorUp(overheadRecord->captainSourceSelector, kSourceSelectorLast), 0;
}
BOOL FSAPI StepFirstOfficerSourceSelectorDown(PPIXPOINT, FLAGS32) {
    return StepSelectorDown(overheadRecord->firstOfficerSourceSelector), 0;
}
BOOL FSAPI StepFirstOfficerSourceSelectorUp(PPIXPOINT, FLAGS32) {
    return StepSelectorUp(overheadRecord->firstOfficerSourceSelector, kSourceSelectorLast), 0;
}
// The flags are passed on because they tell a click from a command. The index is one below the
// number in the name, so switch 2 is element 1 and switch 3 element 2.
BOOL FSAPI SetCaptainSourceSwitch1(PPIXPOINT, FLAGS32 f) { return SetSourceSwitch(overheadRecord->captainSourceSwitch[0], f), 0; }
BOOL FSAPI SetCaptainSourceSwitch2(PPIXPOINT, FLAGS32 f) { return SetSourceSwitch(overheadRecord->captainSourceSwitch[1], f), 0; }
BOOL FSAPI SetCaptainSourceSwitch3(PPIXPOINT, FLAGS32 f) { return SetSourceSwitch(overheadRecord->captainSourceSwitch[2], f), 0; }
BOOL FSAPI SetCaptainSourceSwitch4(PPIXPOINT, FLAGS32 f) { return SetSourceSwitch(overheadRecord->captainSourceSwitch[3], f), 0; }
BOOL FSAPI SetFirstOfficerSourceSwitch1(PPIXPOINT, FLAGS32 f) {
    return SetSourceSwitch(overheadRecord->firstOfficerSourceSwitch[0], f), 0;
}
BOOL FSAPI SetFirstOfficerSourceSwitch2(PPIXPOINT, FLAGS32 f) {
    return SetSourceSwitch(overheadRecord->firstOfficerSourceSwitch[1], f), 0;
}
BOOL FSAPI SetFirstOfficerSourceSwitch3(PPIXPOINT, FLAGS32 f) {
    return SetSourceSwitch(overheadRecord->firstOfficerSourceSwitch[2], f), 0;
}
BOOL FSAPI SetFirstOfficerSourceSwitch4(PPIXPOINT, FLAGS32 f) {
    return SetSourceSwitch(overheadRecord->firstOfficerSourceSwitch[3], f), 0;
}

// The name string is what a panel configuration selects the gauge by, so it has to stay as it is.
GAUGEHDR instrSelectGauge = CG_GAUGE("InstrSelect", captainElements, 81, 60, SharedGaugeCallback, captainMouseRects);
GAUGEHDR instrSelectFoGauge =
    CG_GAUGE("InstrSelectFO", firstOfficerElements, 81, 60, SharedGaugeCallback, firstOfficerMouseRects);
