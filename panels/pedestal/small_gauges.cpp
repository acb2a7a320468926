// The pedestal's small gauges without a callback of their own: ControlValves (the
// flight control shut-off switches), AltGear (alternate gear and the
// ground-proximity overrides) and Test (the hold-to-test buttons).
#include "gaugekit/logic/ticks.h"
#include "panels/pedestal/pedestal_art.h"
#include "panels/pedestal/pedestal_gauge.h"
#include "panels/pedestal/pedestal_module.h"
#include "panels/pedestal/pedestal_switches.h"
#include "panels/switches/switch_patterns.h"

namespace {

using namespace pedestal;


// ---- ControlValves ---------------------------------------------------------------------------------

// 0 becomes 1, anything else 0; the shut-off switches make no click.
void ToggleSilent(int32_t& field) { field = field == 0 ? 1 : 0; }
// The six toggles use hydraulicsRecord without a test of their own, because PED_RECT wraps them in
// pedestal::Mouse, which calls no handler before the records are bound. The comma expression runs
// the void toggle and then returns 0. Field B belongs to the tail switch and field A to the wing
// switch of each system.
BOOL FSAPI ToggleLeftTail(PPIXPOINT, FLAGS32) { return ToggleSilent(hydraulicsRecord->leftControlValveB), 0; }
BOOL FSAPI ToggleLeftWing(PPIXPOINT, FLAGS32) { return ToggleSilent(hydraulicsRecord->leftControlValveA), 0; }
BOOL FSAPI ToggleCenterTail(PPIXPOINT, FLAGS32) { return ToggleSilent(hydraulicsRecord->centerControlValveB), 0; }
BOOL FSAPI ToggleCenterWing(PPIXPOINT, FLAGS32) { return ToggleSilent(hydraulicsRecord->centerControlValveA), 0; }
BOOL FSAPI ToggleRightTail(PPIXPOINT, FLAGS32) { return ToggleSilent(hydraulicsRecord->rightControlValveB), 0; }
BOOL FSAPI ToggleRightWing(PPIXPOINT, FLAGS32) { return ToggleSilent(hydraulicsRecord->rightControlValveA), 0; }

// PED_SHOWN needs a plain function without arguments, so the field is a template argument and each
// valve gets a function of its own. The switch picture depends on the position alone, not on
// power. The Element wrapper keeps the test away from an unbound record.
template <int32_t HydraulicsRecord::*field>
bool ValveNormal() { return (*hydraulicsRecord).*field != 0; }
// The opposite position, and only with battery power. A field at 0 on a powered bus gives kLit
// here and kDark from ValveNormal; with the bus dead both pictures are gone.
template <int32_t HydraulicsRecord::*field>
bool ValveOffLit() { return BatteryBusPowered() && (*hydraulicsRecord).*field == 0; }

PED_ICON(valvesLegends, BMP_VALVES_LEGENDS, 0, 0, 1, PoweredVisibilityCallback);
PED_SHOWN(leftTail, BMP_L_TAIL, 16, 25, ValveNormal<&HydraulicsRecord::leftControlValveB>);
PED_SHOWN(leftWing, BMP_L_WING, 16, 71, ValveNormal<&HydraulicsRecord::leftControlValveA>);
PED_SHOWN(centerTail, BMP_C_TAIL, 73, 25, ValveNormal<&HydraulicsRecord::centerControlValveB>);
PED_SHOWN(centerWing, BMP_C_WING, 73, 71, ValveNormal<&HydraulicsRecord::centerControlValveA>);
PED_SHOWN(rightTail, BMP_R_TAIL, 129, 25, ValveNormal<&HydraulicsRecord::rightControlValveB>);
PED_SHOWN(rightWing, BMP_R_WING, 119, 71, ValveNormal<&HydraulicsRecord::rightControlValveA>);
// Each OFF light sits 15 pixels above its switch, 10 over 25 in the tail row and 56 over 71 in the
// wing row, so a moved switch takes its light along.
PED_SHOWN(leftTailOff, BMP_L_TAIL_OFF, 16, 10, ValveOffLit<&HydraulicsRecord::leftControlValveB>);
PED_SHOWN(leftWingOff, BMP_L_WING_OFF, 16, 56, ValveOffLit<&HydraulicsRecord::leftControlValveA>);
PED_SHOWN(centerTailOff, BMP_C_TAIL_OFF, 73, 10, ValveOffLit<&HydraulicsRecord::centerControlValveB>);
PED_SHOWN(centerWingOff, BMP_C_WING_OFF, 73, 56, ValveOffLit<&HydraulicsRecord::centerControlValveA>);
PED_SHOWN(rightTailOff, BMP_R_TAIL_OFF, 129, 10, ValveOffLit<&HydraulicsRecord::rightControlValveB>);
PED_SHOWN(rightWingOff, BMP_R_WING_OFF, 119, 56, ValveOffLit<&HydraulicsRecord::rightControlValveA>);

// The simulator reads the list up to the null entry; an element left out here is not drawn, even
// though it is defined above.
PELEMENT_HEADER valvesChildren[] = {
    &valvesLegends.header, &leftTail.header, &leftWing.header, &centerTail.header, &centerWing.header,
    &rightTail.header, &rightWing.header, &leftTailOff.header, &leftWingOff.header, &centerTailOff.header,
    &centerWingOff.header, &rightTailOff.header, &rightWingOff.header, nullptr,
};
ELEMENT_STATIC_IMAGE valvesPlate = {
    {ELEMENT_TYPE_STATIC_IMAGE, BMP_VALVES_PLATE, {0, 0}, {0, 0}, nullptr, valvesChildren, nullptr, 0, 0, 0, nullptr}};
PELEMENT_HEADER valvesElements[] = {&valvesPlate.header, nullptr};

// The click areas repeat the left and top of the switch pictures, including the right wing's 119
// where the right tail has 129. Picture and rectangle have to move together.
MOUSERECT valvesMouseRects[] = {
    PED_PARENT(kValvesWidth, kValvesHeight),
    PED_RECT(16, 25, 31, 31, CURSOR_HAND, kClick, ToggleLeftTail),
    PED_RECT(16, 71, 31, 31, CURSOR_HAND, kClick, ToggleLeftWing),
    PED_RECT(73, 25, 31, 31, CURSOR_HAND, kClick, ToggleCenterTail),
    PED_RECT(73, 71, 31, 31, CURSOR_HAND, kClick, ToggleCenterWing),
    PED_RECT(129, 25, 31, 31, CURSOR_HAND, kClick, ToggleRightTail),
    PED_RECT(119, 71, 31, 31, CURSOR_HAND, kClick, ToggleRightWing),
    PED_END_PARENT,
    PED_END_LIST,
};

// ---- AltGear ---------------------------------------------------------------------------------------

bool AlternateGearOn() { return gearFlapsRecord->alternateGearSwitch != 0; }
// The picture is read back from the same field that SetGpwsFlapOverride writes, so a change from
// the command path shows too.
bool FlapOverrideOn() { return alertRecord->gpwsFlapOverride != 0; }
bool GearOverrideOn() { return alertRecord->gpwsGearOverride != 0; }

PED_ICON(altGearLegends, BMP_ALTGEAR_LEGENDS, 0, 0, 1, PoweredVisibilityCallback);
PED_SHOWN(altGearSwitch, BMP_ALTGEAR_SWITCH, 25, 25, AlternateGearOn);
PED_SHOWN(flapOverride, BMP_FLAP_OVRD, 12, 93, FlapOverrideOn);
PED_SHOWN(gearOverride, BMP_GEAR_OVRD, 38, 93, GearOverrideOn);
PELEMENT_HEADER altGearChildren[] = {&altGearLegends.header, &altGearSwitch.header, &flapOverride.header,
                                     &gearOverride.header, nullptr};
ELEMENT_STATIC_IMAGE altGearPlate = {
    {ELEMENT_TYPE_STATIC_IMAGE, BMP_ALTGEAR_PLATE, {0, 0}, {0, 0}, nullptr, altGearChildren, nullptr, 0, 0, 0, nullptr}};
PELEMENT_HEADER altGearElements[] = {&altGearPlate.header, nullptr};

// The two override areas lie side by side: the flap one covers 12 to 34, the gear one starts at
// 38. As they do not overlap, their order in the table does not matter.
MOUSERECT altGearMouseRects[] = {
    PED_PARENT(kAltGearWidth, kAltGearHeight),
    PED_RECT(25, 25, 25, 40, CURSOR_HAND, kClick, SetAlternateGear),
    PED_RECT(38, 93, 23, 23, CURSOR_HAND, kClick, SetGpwsGearOverride),
    PED_RECT(12, 93, 23, 23, CURSOR_HAND, kClick, SetGpwsFlapOverride),
    PED_END_PARENT,
    PED_END_LIST,
};

// ---- Test --------------------------------------------------------------------------------------------

// The flag sets only after the button was held more than a second, with power.
constexpr int32_t kTestHoldTicks = 18;

// Called again and again while the button is down, and once more at its release. The first call
// takes the start tick. With a start at 100, tick 118 gives 18, which is not yet more than
// kTestHoldTicks; at 119 the flag sets. Losing the battery bus clears the flag at the next call
// but keeps the start tick, so returning power sets it again without a new wait.
void HoldToTest(int32_t& flag, int32_t& startTick, FLAGS32 flags) {
    if (IsLeftRelease(flags)) {
        flag = 0;
        // Without this the next press would count from the old start and set the flag at once.
        startTick = kNoStartTick;
        return;
    }
    if (startTick == kNoStartTick) startTick = CurrentTick();
    const bool held = TicksBetween(startTick, CurrentTick()) > kTestHoldTicks;
    flag = held && BatteryBusPowered() ? 1 : 0;
}
// Each button has its own start tick, so the hold time of one does not count for the other.
BOOL FSAPI HoldCargoTest(PPIXPOINT, FLAGS32 flags) {
    return HoldToTest(alertRecord->secondTestHeld, pedestalState.cargoTestStartTick, flags), 0;
}
BOOL FSAPI HoldFireTest(PPIXPOINT, FLAGS32 flags) {
    return HoldToTest(alertRecord->fireTestHeld, pedestalState.fireTestStartTick, flags), 0;
}

// The legends are the only child picture, so holding a button changes nothing on this plate
// itself.
PED_ICON(testLegends, BMP_TEST_LEGENDS, 0, 0, 1, PoweredVisibilityCallback);
PELEMENT_HEADER testChildren[] = {&testLegends.header, nullptr};
ELEMENT_STATIC_IMAGE testPlate = {
    {ELEMENT_TYPE_STATIC_IMAGE, BMP_TEST_PLATE, {0, 0}, {0, 0}, nullptr, testChildren, nullptr, 0, 0, 0, nullptr}};
PELEMENT_HEADER testElements[] = {&testPlate.header, nullptr};

// Both extra flags are needed: the repeat brings the later calls that measure the hold, and the
// release brings the call that clears the flag.
MOUSERECT testMouseRects[] = {
    PED_PARENT(kTestWidth, kTestHeight),
    PED_RECT(14, 29, 30, 30, CURSOR_HAND, kClickRepeatRelease, HoldCargoTest),
    PED_RECT(77, 29, 30, 30, CURSOR_HAND, kClickRepeatRelease, HoldFireTest),
    PED_END_PARENT,
    PED_END_LIST,
};

}  // namespace

// These gauges pass no callback and so do not connect the hub. Until a gauge with
// PedestalGaugeCallback has done so, the Mouse and Element guards keep their clicks without effect
// and their icons dark.
GAUGEHDR altGearGauge = PED_GAUGE("AltGear", altGearElements, kAltGearWidth, kAltGearHeight, nullptr, altGearMouseRects);
GAUGEHDR testGauge = PED_GAUGE("Test", testElements, kTestWidth, kTestHeight, nullptr, testMouseRects);
GAUGEHDR controlValvesGauge =
    PED_GAUGE("ControlValves", valvesElements, kValvesWidth, kValvesHeight, nullptr, valvesMouseRects);
