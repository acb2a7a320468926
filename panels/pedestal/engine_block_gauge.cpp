// EngineBlock, the pedestal's lever block: thrust levers, speedbrake, alternate
// stab trim lever, flap lever, fuel control switches with their lights, stab
// trim cut-outs, parking brake and the decision height reference; and STrimVC,
// its decision height, trim indicators and valve lights for the virtual cockpit.
// The levers go to the simulator as key events; the flap lever is also kept in
// the GearFlapsRecord.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "gaugekit/logic/ticks.h"
#include "panels/pedestal/pedestal_art.h"
#include "panels/pedestal/pedestal_gauge.h"
#include "panels/pedestal/pedestal_module.h"
#include "panels/pedestal/pedestal_switches.h"
#include "panels/switches/switch_patterns.h"
#include "win32/win32.h"

namespace {

using namespace pedestal;

// Key events of the levers.
constexpr ID32 kEventLeftThrottleSet = 0x1011C;
constexpr ID32 kEventRightThrottleSet = 0x1011D;
constexpr ID32 kEventSpeedbrakeSet = 0x100FA;
constexpr ID32 kEventSpeedbrakeArmed = 0x10212;
constexpr ID32 kEventFlapsIncrement = 0x100DE;   // one step toward 30
constexpr ID32 kEventFlapsDecrement = 0x100DF;   // one step toward UP
constexpr ID32 kEventParkingBrake = 0x100D8;

// A lever's box is 100 pixels of travel: 163.84 units a pixel over the full
// 16384 of a lever token.
constexpr double kLeverUnitsPerPixel = 163.84;
constexpr double kLeverFull = 16384.0;
constexpr double kLeverLimit = 16383.0;
// The speedbrake lever's ARMED band, and where its picture sits in it.
constexpr double kSpeedbrakeArmedTop = 4800.0;
constexpr double kSpeedbrakeArmedPicture = 2300.0;
constexpr int32_t kFlapLeverLast = kFlapLeverPositions - 1;   // flaps 30
// The fuel valves travel for two seconds.
constexpr int32_t kValveTransitTicks = 36;
// Where a virtual cockpit's thrust lever pictures go: off the gauge.
constexpr double kOffScreenLever = 10000.0;

enum Side { LEFT = 0, RIGHT = 1 };

double Clamp(double value, double low, double high) { return std::min(std::max(value, low), high); }
bool VirtualCockpit() { return pedestalState.isVirtualCockpit == 1; }
double PointerY(PPIXPOINT point) { return point != nullptr ? point->y : 0.0; }

// ---- Levers ---------------------------------------------------------------------------------------

double ThrustLeverValue(PPIXPOINT point) {
    return Clamp(kLeverFull - PointerY(point) * kLeverUnitsPerPixel, 0.0, kLeverFull);
}

void ThrustLeverDrag(PPIXPOINT point, FLAGS32 flags, bool left, bool right) {
    if (!(flags & MOUSE_LEFTDRAG)) return;
    const auto value = static_cast<UINT32>(ThrustLeverValue(point));
    if (left) trigger_key_event(kEventLeftThrottleSet, value);
    if (right) trigger_key_event(kEventRightThrottleSet, value);
}
BOOL FSAPI LeftThrustLeverDrag(PPIXPOINT point, FLAGS32 flags) { return ThrustLeverDrag(point, flags, true, false), 0; }
BOOL FSAPI BothThrustLeversDrag(PPIXPOINT point, FLAGS32 flags) { return ThrustLeverDrag(point, flags, true, true), 0; }
BOOL FSAPI RightThrustLeverDrag(PPIXPOINT point, FLAGS32 flags) { return ThrustLeverDrag(point, flags, false, true), 0; }

// Pulled into the ARMED band the lever arms the speedbrake instead of setting it.
BOOL FSAPI SpeedbrakeDrag(PPIXPOINT point, FLAGS32 flags) {
    if (!(flags & MOUSE_LEFTDRAG)) return 0;
    const double value = Clamp(PointerY(point) * kLeverUnitsPerPixel, 0.0, kLeverLimit);
    if (value > 0.0 && value <= kSpeedbrakeArmedTop) trigger_key_event(kEventSpeedbrakeArmed, 0);
    else trigger_key_event(kEventSpeedbrakeSet, static_cast<UINT32>(value));
    return 0;
}

// The lever's upper end commands nose down (a negative command); it springs back
// to 0 when let go.
BOOL FSAPI AlternateStabTrimLever(PPIXPOINT point, FLAGS32 flags) {
    Token(TOKEN_ELEVATOR_TRIM);
    if (IsLeftRelease(flags)) {
        hydraulicsRecord->alternateTrimCommand = 0;
        return 0;
    }
    if (!(flags & MOUSE_LEFTDRAG)) return 0;
    const double command = Clamp(kLeverFull - PointerY(point) * kLeverUnitsPerPixel, -kLeverLimit, kLeverLimit);
    hydraulicsRecord->alternateTrimCommand = static_cast<int16_t>(-std::trunc(command));
    return 0;
}

// Three interlocks all set keep the flap events from the simulator; the lever
// still moves.
bool FlapEventsSuppressed() {
    const GearFlapsRecord& g = *gearFlapsRecord;
    return g.alternateFlapsSelector != 0 && g.alternateFlapsArmSwitch1 != 0 && g.alternateFlapsArmSwitch2 != 0;
}

// A lever not in a detent yet (unset until the flaps logic takes the simulator's
// handle) stays where it is.
void MoveFlapLever(bool down) {
    uint8_t& lever = gearFlapsRecord->flapLever;
    if (lever > kFlapLeverLast) return;
    if (down ? lever == kFlapLeverLast : lever == 0) return;
    lever = static_cast<uint8_t>(down ? lever + 1 : lever - 1);
    if (!FlapEventsSuppressed()) trigger_key_event(down ? kEventFlapsIncrement : kEventFlapsDecrement, 1);
}
BOOL FSAPI FlapLeverUp(PPIXPOINT, FLAGS32) { return MoveFlapLever(false), 0; }
BOOL FSAPI FlapLeverDown(PPIXPOINT, FLAGS32) { return MoveFlapLever(true), 0; }

BOOL FSAPI ToggleParkingBrake(PPIXPOINT, FLAGS32) { return trigger_key_event(kEventParkingBrake, 0), 0; }

// ---- Decision height ---------------------------------------------------------------------------------

BOOL FSAPI ResetDecisionHeight(PPIXPOINT, FLAGS32) {
    int32_t& height = cockpitStateRecord->decisionHeight;
    if (BatteryBusPowered() && height < 1000) height += kDecisionHeightResetMark;
    return 0;
}

BOOL FSAPI DecisionHeightWheel(PPIXPOINT point, FLAGS32 flags) {
    if (flags & MOUSE_WHEEL_UP) IncreaseDecisionHeight(point, flags);
    else if (flags & MOUSE_WHEEL_DOWN) DecreaseDecisionHeight(point, flags);
    return 0;
}

// "%3d" of the height without its reset mark, while the battery bus is powered;
// a height that does not fit the readout's three characters is cut there.
FLOAT64 FSAPI DecisionHeightReadout(PELEMENT_HEADER element) {
    auto* text = reinterpret_cast<PELEMENT_STRING>(element);
    int32_t height = cockpitStateRecord->decisionHeight;
    if (height > 1000) height -= kDecisionHeightResetMark;
    const bool powered = BatteryBusPowered();
    if (text->string != nullptr && text->max_string > 0 &&
        TextChangesTo(pedestalState.decisionHeightTexts, kDecisionHeightReadouts, element, powered ? height : kBlankText)) {
        char shown[16];
        if (powered) wsprintfA(shown, "%3d", height);
        else wsprintfA(shown, "   ");
        const size_t length = strnlen(shown, static_cast<size_t>(text->max_string));
        std::memcpy(text->string, shown, length);
        text->string[length] = '\0';
    }
    return height + 1000.0 * electricalRecord->batteryBus;
}

// ---- Fuel valves ------------------------------------------------------------------------------------

int32_t& TransitFlag(Side side) {
    return side == LEFT ? engineFuelRecord->leftFuelControlChangedWithFireHandleIn
                        : engineFuelRecord->rightFuelControlChangedWithFireHandleIn;
}

// Moving the fire handle with the fuel control on runs the valves; the light
// stays for two seconds after it was set (by the handle or the switch).
bool FuelValveTransitLight(Side side) {
    const int32_t now = CurrentTick();
    int32_t& start = pedestalState.valveTransitStartTick[side];
    int32_t& lastPulled = pedestalState.lastHandlePulled[side];
    const int32_t handle = side == LEFT ? overheadRecord->leftFireHandlePulled : overheadRecord->rightFireHandlePulled;
    const int32_t pulled = handle > 0 ? 1 : 0;
    if (start == kNoStartTick) {
        start = now;
        lastPulled = pulled;
    }
    const int32_t fuelControl = side == LEFT ? engineFuelRecord->leftFuelControlSwitch : engineFuelRecord->rightFuelControlSwitch;
    int32_t& transit = TransitFlag(side);
    if (pulled != lastPulled && fuelControl != 0) transit = 1;
    lastPulled = pulled;
    if (transit != 0) {
        if (TicksBetween(start, now) > kValveTransitTicks) transit = 0;
    } else {
        start = now;
    }
    return transit != 0 && BatteryBusPowered();
}
bool LeftValveInTransit() { return FuelValveTransitLight(LEFT); }
bool RightValveInTransit() { return FuelValveTransitLight(RIGHT); }

// ---- Lights and pictures -------------------------------------------------------------------------------

FLOAT64 FSAPI ParkingBrakeHandle(PELEMENT_HEADER) {
    if (VirtualCockpit()) return kDark;
    return Token(TOKEN_PARKING_BRAKE) == 0.0 ? 1.0 : 0.0;
}
bool ParkingBrakeSet() { return BatteryBusPowered() && Token(TOKEN_PARKING_BRAKE) != 0.0; }

FLOAT64 FSAPI FlapLever(PELEMENT_HEADER) {
    const uint8_t lever = gearFlapsRecord->flapLever;
    return VirtualCockpit() || lever > kFlapLeverLast ? kDark : lever;
}
FLOAT64 FSAPI LeftFuelControl(PELEMENT_HEADER) { return VirtualCockpit() ? kDark : engineFuelRecord->leftFuelControlSwitch; }
FLOAT64 FSAPI RightFuelControl(PELEMENT_HEADER) { return VirtualCockpit() ? kDark : engineFuelRecord->rightFuelControlSwitch; }

// The switch lit in red while its engine burns or the fire test runs.
double FuelControlFire(int32_t engineState, int32_t fuelControl) {
    if (VirtualCockpit() || !BatteryBusPowered()) return kDark;
    if (!FireTest() && engineState != ENGINE_STATE_FIRE) return kDark;
    return fuelControl;
}
FLOAT64 FSAPI LeftFuelControlFire(PELEMENT_HEADER) {
    return FuelControlFire(overheadRecord->leftEngineState, engineFuelRecord->leftFuelControlSwitch);
}
FLOAT64 FSAPI RightFuelControlFire(PELEMENT_HEADER) {
    return FuelControlFire(overheadRecord->rightEngineState, engineFuelRecord->rightFuelControlSwitch);
}

bool LeftStabTrimCutOut() { return hydraulicsRecord->leftStabTrimCutout == 0; }
bool RightStabTrimCutOut() { return hydraulicsRecord->rightStabTrimCutout == 0; }
// Reverse isolation: one lever in reverse while the other is forward.
bool ReverseIsolation() {
    return BatteryBusPowered() && Token(TOKEN_LEFT_THROTTLE) * Token(TOKEN_RIGHT_THROTTLE) < 0.0;
}

// The alternate trim lever's picture: y the command, x a lean with it.
FLOAT64 FSAPI AlternateTrimLeverY(PELEMENT_HEADER) { return hydraulicsRecord->alternateTrimCommand; }
FLOAT64 FSAPI AlternateTrimLeverX(PELEMENT_HEADER) {
    const double c = hydraulicsRecord->alternateTrimCommand;
    if (c > 0.0) return 0.0;
    if (c > -7000.0) return c * -0.0006103888176768602;
    return 4.0 - (c + 7000.0) * 0.0015986358307577533;
}

bool SpeedbrakeArmed(double s) { return s > 0.0 && s <= kSpeedbrakeArmedTop; }
FLOAT64 FSAPI SpeedbrakeLeverY(PELEMENT_HEADER) {
    const double s = Token(TOKEN_SPEEDBRAKE);
    return SpeedbrakeArmed(s) ? kSpeedbrakeArmedPicture : s;
}
FLOAT64 FSAPI SpeedbrakeLeverX(PELEMENT_HEADER) {
    const double s = Token(TOKEN_SPEEDBRAKE);
    if (SpeedbrakeArmed(s)) return (kSpeedbrakeArmedPicture - 9400.0) * -0.0010638297872340426;
    if (s > 9400.0) return 0.0;
    if (s > 1000.0) return (s - 9400.0) * -0.0010638297872340426;
    return 8.9 - (s - 1000.0) * 0.005;
}

FLOAT64 FSAPI NoLean(PELEMENT_HEADER) { return 0.0; }
FLOAT64 FSAPI LeftThrustLever(PELEMENT_HEADER) { return VirtualCockpit() ? kOffScreenLever : Token(TOKEN_LEFT_THROTTLE); }
FLOAT64 FSAPI RightThrustLever(PELEMENT_HEADER) { return VirtualCockpit() ? kOffScreenLever : Token(TOKEN_RIGHT_THROTTLE); }

// The trim indicators: the elevator trim past its 0.009 rad offset, within the
// scale; off the scale while the side's bus is unpowered.
double StabTrimIndicator(PELEMENT_HEADER element, bool sidePowered) {
    BrightWhile(element, LeftAcPowered());
    if (!sidePowered) return -kLeverLimit;
    return -Clamp(Token(TOKEN_ELEVATOR_TRIM) - 0.009, -0.043, 0.349);
}
FLOAT64 FSAPI LeftStabTrimIndicator(PELEMENT_HEADER e) { return StabTrimIndicator(e, LeftAcPowered()); }
FLOAT64 FSAPI RightStabTrimIndicator(PELEMENT_HEADER e) { return StabTrimIndicator(e, RightAcPowered()); }
bool LeftIndicatorOff() { return !LeftAcPowered(); }
bool RightIndicatorOff() { return !RightAcPowered(); }

// ---- Tooltips ---------------------------------------------------------------------------------------------

constexpr int kTooltipBytes = 16;
char stabTrimTooltips[2][kTooltipBytes];

// "%d.%dU" of the trim units, each side on its own bus.
const char* StabTrimTooltip(Side side) {
    char* text = stabTrimTooltips[side];
    if (!PedestalRecordsBound()) return "";
    const bool powered = side == LEFT ? LeftAcPowered() : RightAcPowered();
    if (!powered) {
        wsprintfA(text, "OFF");
        return text;
    }
    const double units = std::max(0.0, (afdsRecord->stabTrimPosition + 2716.0) * 0.0007329842931937172);
    const auto whole = static_cast<int32_t>(std::trunc(units));
    wsprintfA(text, "%d.%dU", whole, static_cast<int32_t>(std::trunc(10.0 * units - 10.0 * whole)));
    return text;
}
PCSTRINGZ FSAPI LeftStabTrimTooltip(FLOAT64, ID, PCSTRINGZ, void*, PELEMENT_HEADER) { return StabTrimTooltip(LEFT); }
PCSTRINGZ FSAPI RightStabTrimTooltip(FLOAT64, ID, PCSTRINGZ, void*, PELEMENT_HEADER) { return StabTrimTooltip(RIGHT); }

// Both tooltips take both arguments; each text shows its own side's.
MOUSE_TOOLTIP_ARG stabTrimArgs[] = {PED_TOOLTIP_ARG(LeftStabTrimTooltip), PED_TOOLTIP_ARG(RightStabTrimTooltip)};

// ---- EngineBlock's element list and rectangles -----------------------------------------------------------

// Lever pictures: a thrust lever's picture stands 100 pixels down its box at idle
// and climbs with the lever; the speedbrake and trim levers sit by their value.
constexpr double kPixelsPerLeverUnit = 1.0 / kLeverUnitsPerPixel;
// The trim scale: 250 pixels a radian of elevator trim.
constexpr double kTrimPixelsPerRadian = 250.0;

PED_ICON(legends, BMP_ENGINE_LEGENDS, 0, 0, 1, PoweredVisibilityCallback);
PED_ICON(parkBrakeHandle, BMP_PARK_BRAKE_HANDLE, 18, 170, 2, ParkingBrakeHandle);
PED_SHOWN(parkBrakeLight, BMP_PARK_BRAKE_LIGHT, 18, 152, ParkingBrakeSet);
PED_SLIDER(altTrimLever, BMP_ALT_TRIM_LEVER, 70, 181, AlternateTrimLeverX, 1.0, AlternateTrimLeverY, kPixelsPerLeverUnit);
PED_SLIDER(speedbrakeLever, BMP_SPEEDBRAKE_LEVER, 128, 89, SpeedbrakeLeverX, 1.0, SpeedbrakeLeverY, kPixelsPerLeverUnit);
PED_SLIDER(leftThrustLever, BMP_THRUST_LEVER_L, 208, 200, NoLean, 1.0, LeftThrustLever, -kPixelsPerLeverUnit);
PED_SLIDER(rightThrustLever, BMP_THRUST_LEVER_R, 327, 200, NoLean, 1.0, RightThrustLever, -kPixelsPerLeverUnit);
PED_ICON(flapLever, BMP_FLAP_LEVER, 395, 101, 7, FlapLever);
PED_ICON(leftFuelControl, BMP_FUEL_CONTROL_L, 221, 343, 2, LeftFuelControl);
PED_ICON(rightFuelControl, BMP_FUEL_CONTROL_R, 317, 343, 2, RightFuelControl);
PED_ICON(leftFuelFire, BMP_FUEL_FIRE_L, 221, 343, 2, LeftFuelControlFire);
PED_ICON(rightFuelFire, BMP_FUEL_FIRE_R, 317, 343, 2, RightFuelControlFire);
PED_SHOWN(leftEngValve, BMP_ENG_VALVE_L, 221, 300, LeftValveInTransit);
PED_SHOWN(leftSparValve, BMP_SPAR_VALVE_L, 221, 314, LeftValveInTransit);
PED_SHOWN(rightEngValve, BMP_ENG_VALVE_R, 317, 300, RightValveInTransit);
PED_SHOWN(rightSparValve, BMP_SPAR_VALVE_R, 317, 314, RightValveInTransit);
PED_SHOWN(leftCutout, BMP_STAB_CUTOUT_L, 87, 373, LeftStabTrimCutOut);
PED_SHOWN(rightCutout, BMP_STAB_CUTOUT_R, 137, 375, RightStabTrimCutOut);
PED_SHOWN(revIsln, BMP_REV_ISLN, 269, 300, ReverseIsolation);
PED_MOVING_Y(leftTrimPointer, BMP_TRIM_POINTER_L, 34, 405, LeftStabTrimIndicator, kTrimPixelsPerRadian);
PED_MOVING_Y(rightTrimPointer, BMP_TRIM_POINTER_R, 492, 405, RightStabTrimIndicator, kTrimPixelsPerRadian);
PED_SHOWN(leftTrimOff, BMP_TRIM_OFF_L, 30, 296, LeftIndicatorOff);
PED_SHOWN(rightTrimOff, BMP_TRIM_OFF_R, 488, 296, RightIndicatorOff);
PED_TEXT(decisionHeight, TEXT_DECISION_HEIGHT, 495, 108, 40, 16, 3, DecisionHeightReadout);

// The knob and the reset button are the plate's; their pictures sit under the lights.
ELEMENT_STATIC_IMAGE dhKnob = {PED_HEADER(ELEMENT_TYPE_STATIC_IMAGE, BMP_DH_KNOB, 497, 127)};
ELEMENT_STATIC_IMAGE dhReset = {PED_HEADER(ELEMENT_TYPE_STATIC_IMAGE, BMP_DH_RESET, 468, 123)};

PELEMENT_HEADER engineChildren[] = {
    &legends.header, &dhKnob.header, &dhReset.header, &parkBrakeHandle.header, &parkBrakeLight.header,
    &altTrimLever.header, &speedbrakeLever.header, &leftThrustLever.header, &rightThrustLever.header,
    &flapLever.header, &leftFuelControl.header, &rightFuelControl.header, &leftFuelFire.header,
    &rightFuelFire.header, &leftEngValve.header, &leftSparValve.header, &rightEngValve.header,
    &rightSparValve.header, &leftCutout.header, &rightCutout.header, &revIsln.header, &leftTrimPointer.header,
    &rightTrimPointer.header, &leftTrimOff.header, &rightTrimOff.header, &decisionHeight.header, nullptr,
};
PED_PLATE(enginePlate, BMP_ENGINE_PLATE, engineChildren);
PELEMENT_HEADER engineElements[] = {&enginePlate.header, nullptr};

MOUSERECT engineMouseRects[] = {
    PED_PARENT(kEngineBlockWidth, kEngineBlockHeight),
    PED_TOOLTIP(19, 309, 45, 108, "Stab Trim : %1!s!", stabTrimArgs),
    PED_TOOLTIP(477, 309, 45, 108, "Stab Trim : %2!s!", stabTrimArgs),
    PED_RECT(18, 170, 31, 93, CURSOR_HAND, kClick, ToggleParkingBrake),
    PED_RECT(317, 343, 45, 94, CURSOR_HAND, kClick, SetRightFuelControl),
    PED_RECT(221, 343, 45, 94, CURSOR_HAND, kClick, SetLeftFuelControl),
    PED_RECT(87, 373, 20, 50, CURSOR_HAND, kClick, SetLeftStabTrimCutout),
    PED_RECT(137, 375, 20, 50, CURSOR_HAND, kClick, SetRightStabTrimCutout),
    PED_RECT(124, 89, 47, 250, CURSOR_HAND, kDrag, SpeedbrakeDrag),
    PED_RECT(66, 89, 47, 250, CURSOR_HAND, kDragRelease, AlternateStabTrimLever),
    PED_RECT(395, 101, 63, 173, CURSOR_LEFTARROW, kClickRepeat, FlapLeverUp),
    PED_RECT(395, 274, 63, 173, CURSOR_RIGHTARROW, kClickRepeat, FlapLeverDown),
    PED_RECT(497, 145, 15, 20, CURSOR_DOWNARROW, kClickRepeat, DecreaseDecisionHeight),
    PED_RECT(512, 145, 15, 20, CURSOR_UPARROW, kClickRepeat, IncreaseDecisionHeight),
    PED_RECT(497, 127, 36, 15, CURSOR_HAND, kWheel, DecisionHeightWheel),
    PED_RECT(468, 123, 10, 10, CURSOR_HAND, kClick, ResetDecisionHeight),
    PED_RECT(203, 108, 60, 160, CURSOR_HAND, kDrag, LeftThrustLeverDrag),
    PED_RECT(264, 108, 55, 160, CURSOR_HAND, kDrag, BothThrustLeversDrag),
    PED_RECT(319, 108, 66, 160, CURSOR_HAND, kDrag, RightThrustLeverDrag),
    PED_END_PARENT,
    PED_END_LIST,
};
// The list's own parent, 2 tooltip areas of 3 entries, 16 rectangles, the end.
static_assert(sizeof(engineMouseRects) / sizeof(engineMouseRects[0]) == 1 + 2 * 3 + 16 + 2);

// ---- STrimVC ---------------------------------------------------------------------------------------------------

PED_MOVING_Y(vcLeftTrimPointer, BMP_TRIM_POINTER_L, 22, 90, LeftStabTrimIndicator, kTrimPixelsPerRadian);
PED_MOVING_Y(vcRightTrimPointer, BMP_TRIM_POINTER_R, 74, 90, RightStabTrimIndicator, kTrimPixelsPerRadian);
PED_SHOWN(vcLeftTrimOff, BMP_TRIM_OFF_L, 16, 8, LeftIndicatorOff);
PED_SHOWN(vcRightTrimOff, BMP_TRIM_OFF_R, 68, 8, RightIndicatorOff);
PED_SHOWN(vcLeftEngValve, BMP_ENG_VALVE_L, 112, 72, LeftValveInTransit);
PED_SHOWN(vcLeftSparValve, BMP_SPAR_VALVE_L, 112, 86, LeftValveInTransit);
PED_SHOWN(vcRightEngValve, BMP_ENG_VALVE_R, 112, 100, RightValveInTransit);
PED_SHOWN(vcRightSparValve, BMP_SPAR_VALVE_R, 112, 114, RightValveInTransit);
PED_SHOWN(vcRevIsln, BMP_REV_ISLN, 112, 58, ReverseIsolation);
PED_TEXT(vcDecisionHeight, TEXT_DECISION_HEIGHT, 110, 4, 34, 18, 3, DecisionHeightReadout);
ELEMENT_STATIC_IMAGE vcDhKnob = {PED_HEADER(ELEMENT_TYPE_STATIC_IMAGE, BMP_STRIMVC_DH_KNOB, 144, 24)};

PELEMENT_HEADER strimChildren[] = {
    &vcDhKnob.header, &vcLeftTrimPointer.header, &vcRightTrimPointer.header, &vcLeftTrimOff.header,
    &vcRightTrimOff.header, &vcLeftEngValve.header, &vcLeftSparValve.header, &vcRightEngValve.header,
    &vcRightSparValve.header, &vcRevIsln.header, &vcDecisionHeight.header, nullptr,
};
PED_PLATE(strimPlate, BMP_STRIMVC_PLATE, strimChildren);
PELEMENT_HEADER strimElements[] = {&strimPlate.header, nullptr};

MOUSERECT strimMouseRects[] = {
    PED_PARENT(kStrimVcWidth, kStrimVcHeight),
    PED_TOOLTIP(3, 3, 51, 128, "Stab Trim : %1!s!", stabTrimArgs),
    PED_TOOLTIP(55, 3, 51, 128, "Stab Trim : %2!s!", stabTrimArgs),
    PED_RECT(112, 50, 15, 18, CURSOR_DOWNARROW, kClickRepeat, DecreaseDecisionHeight),
    PED_RECT(127, 50, 15, 18, CURSOR_UPARROW, kClickRepeat, IncreaseDecisionHeight),
    PED_RECT(110, 24, 34, 18, CURSOR_HAND, kWheel, DecisionHeightWheel),
    PED_END_PARENT,
    PED_END_LIST,
};

}  // namespace

const char* StabTrimTooltipArgument(int argument) { return StabTrimTooltip(argument == 1 ? LEFT : RIGHT); }

GAUGEHDR engineBlockGauge = PED_GAUGE("EngineBlock", engineElements, kEngineBlockWidth, kEngineBlockHeight,
                                      PedestalGaugeCallback, engineMouseRects);
GAUGEHDR strimVcGauge = PED_GAUGE("STrimVC", strimElements, kStrimVcWidth, kStrimVcHeight, nullptr, strimMouseRects);
