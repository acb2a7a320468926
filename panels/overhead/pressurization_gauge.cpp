// The Pressurization gauge: cargo and window heat, HF 2, SELCAL and the cabin
// calls, the passenger signs, the cabin altitude panel with its drums and knobs,
// the cabin gauge with its tooltips, and equipment cooling.
#include <cmath>

#include "panels/overhead/hf_radio.h"
#include "panels/overhead/overhead_gauge.h"
#include "panels/overhead/overhead_module.h"
#include "panels/overhead/overhead_switches.h"
#include "panels/overhead/pressurization_art.h"
#include "panels/overhead/pressurization_panel.h"
#include "panels/switches/switch_patterns.h"
#include "win32/win32.h"

// The build stops if this picture's id ever rises above 7210.
static_assert(BMP_EQUIP_VALVE <= 7210);

namespace {

// The rate knob steps by 25 between 50 and 2000, and 500 is the value its middle zone sets
// directly. All three values are multiples of 25, so stepping from any of them reaches both ends
// exactly.
constexpr int32_t kAutoRateStep = 25;
constexpr int32_t kAutoRateMinimum = 50;
constexpr int32_t kAutoRateIndex = 500;
constexpr int32_t kAutoRateMaximum = 2000;
// The switch's mouse rectangle is 60 pixels high, twice this value, so y = 0 gives 1, y = 30 gives
// 0 and y = 60 gives -1. Change the two together.
constexpr double kClimbDescendPixels = 30.0;   // the switch's travel: 1 - y / 30
// SmokeLit compares the cooling failure with this one value, so another non-zero failure leaves
// SMOKE dark.
constexpr int32_t kSmokeDetected = 1;

// Read-only view for the drawing code; the mouse handlers write through pressurizationRecord
// itself. The pointer must be set before a callback runs, as nothing here tests it for null.
const PressurizationRecord& Press() { return *pressurizationRecord; }
// Not const, unlike Press(), because the button handlers below hand its fields to helpers as the
// place to store the held state.
RadioAudioRecord& Radio() { return *radioAudioRecord; }

// ---- HF 2 --------------------------------------------------------------------------------------

FLOAT64 FSAPI Hf2Frequency(PELEMENT_HEADER e) {
    return HfFrequencyElement(e, READOUT_HF2, radioAudioRecord->hf2FrequencyKhz, radioAudioRecord->hf2Mode);
}
int32_t Hf2Mode() { return Radio().hf2Mode; }

// ---- Buttons and selectors ------------------------------------------------------------------------

BOOL FSAPI SelcalVhfLeft(PPIXPOINT, FLAGS32 flags) { return MomentaryButton(Radio().selcalResetVhfLeft, flags), 0; }
// The comma operator drops the helper's result and the handler returns 0, as its neighbours do.
// The flags are passed on because these rectangles are registered with kClickRelease, so the
// helper has to tell a press from a release.
BOOL FSAPI SelcalVhfCenter(PPIXPOINT, FLAGS32 flags) { return MomentaryButton(Radio().selcalResetVhfCenter, flags), 0; }
BOOL FSAPI SelcalVhfRight(PPIXPOINT, FLAGS32 flags) { return MomentaryButton(Radio().selcalResetVhfRight, flags), 0; }
BOOL FSAPI SelcalHfLeft(PPIXPOINT, FLAGS32 flags) { return MomentaryButton(Radio().selcalResetHfLeft, flags), 0; }
BOOL FSAPI SelcalHfRight(PPIXPOINT, FLAGS32 flags) { return MomentaryButton(Radio().selcalResetHfRight, flags), 0; }
BOOL FSAPI CallForward(PPIXPOINT, FLAGS32 flags) { return MomentaryButton(Radio().cabinCallForwardHeld, flags), 0; }
BOOL FSAPI CallMid(PPIXPOINT, FLAGS32 flags) { return MomentaryButton(Radio().cabinCallMidHeld, flags), 0; }
BOOL FSAPI CallAft(PPIXPOINT, FLAGS32 flags) { return MomentaryButton(Radio().cabinCallAftHeld, flags), 0; }
// The held state is stored like that of the other call buttons, but the ALERT picture does not use
// it: AlertCallLit looks at the station 4 light alone.
BOOL FSAPI CallAlert(PPIXPOINT, FLAGS32 flags) { return MomentaryButton(Radio().cabinAlertHeld, flags), 0; }
// The request to the ground crew also serves as the held state, so CallGroundButton draws the
// button pressed for as long as this field is non-zero.
BOOL FSAPI CallGround(PPIXPOINT, FLAGS32 flags) { return MomentaryButton(Radio().groundCallRequest, flags), 0; }
// The flight interphone switch makes no click.
BOOL FSAPI FlightInterphone(PPIXPOINT, FLAGS32) {
    // Any non-zero value goes to 0, so the field holds 0 or 1 after a click whatever it held
    // before.
    Radio().flightInterphoneSwitch = Radio().flightInterphoneSwitch == 0 ? 1 : 0;
    return 0;
}
BOOL FSAPI NoSmokingDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(doorsGroundRecord->noSmokingSignSelector), 0; }
// The upper helper needs the top position as its limit, here SIGN_ON, while the lower one is
// called without a limit. The same pair of calls serves both passenger signs.
BOOL FSAPI NoSmokingUp(PPIXPOINT, FLAGS32) { return StepSelectorUp(doorsGroundRecord->noSmokingSignSelector, SIGN_ON), 0; }
BOOL FSAPI SeatbeltsDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(doorsGroundRecord->seatBeltSignSelector), 0; }
BOOL FSAPI SeatbeltsUp(PPIXPOINT, FLAGS32) { return StepSelectorUp(doorsGroundRecord->seatBeltSignSelector, SIGN_ON), 0; }
// Works on the record's field through a reference, so the needle shows the new rate at its next
// update.
BOOL FSAPI AutoRateDown(PPIXPOINT, FLAGS32) {
    int32_t& rate = pressurizationRecord->autoRateFpm;
    // The test is made on the stepped value, so the rate never ends below 50 after a click: 75
    // goes to 50, and 50 would go to 25 and is put back to 50.
    rate = rate - kAutoRateStep < kAutoRateMinimum ? kAutoRateMinimum : rate - kAutoRateStep;
    return 0;
}
// Assignment binds tighter than the comma, so 500 is stored first and 0 is returned.
BOOL FSAPI AutoRateIndex(PPIXPOINT, FLAGS32) { return pressurizationRecord->autoRateFpm = kAutoRateIndex, 0; }
BOOL FSAPI AutoRateUp(PPIXPOINT, FLAGS32) {
    int32_t& rate = pressurizationRecord->autoRateFpm;
    // Mirror of the lower limit: 1975 goes to 2000, and 2000 would go to 2025 and is held at 2000.
    rate = rate + kAutoRateStep > kAutoRateMaximum ? kAutoRateMaximum : rate + kAutoRateStep;
    return 0;
}

// The manual CLIMB/DESCEND switch follows the drag and springs back on release.
BOOL FSAPI ClimbDescendSwitch(PPIXPOINT point, FLAGS32 flags) {
    // A call without a point counts as no movement: y takes the last value, so the second branch
    // below is skipped and only a release can change the command.
    const double y = point != nullptr ? point->y : overheadState.climbDescendLastY;
    // Release is tested before movement, so the switch returns to neutral even when the release
    // arrives at a new y.
    if (IsLeftRelease(flags)) {
        pressurizationRecord->manualRateCommand = 0.0;
    } else if (y != overheadState.climbDescendLastY) {
        // The clamp matters when the drag leaves the switch: y = 15 gives 0.5, while y = 75 would
        // give -1.5 and is held at -1. Small y means climb, as screen y grows downward.
        pressurizationRecord->manualRateCommand = std::fmin(1.0, std::fmax(-1.0, 1.0 - y / kClimbDescendPixels));
    }
    // Stored on every event, the release included, so the next one is compared with the place
    // where the mouse was last seen.
    overheadState.climbDescendLastY = y;
    return 0;
}

BOOL FSAPI PressurizationModeDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(pressurizationRecord->modeSelector), 0; }
// The limit 2 belongs with the count of 3 in this knob's OVH_SELECTOR entry: positions 0 to 2, one
// picture each. Equipment cooling follows the same rule.
BOOL FSAPI PressurizationModeUp(PPIXPOINT, FLAGS32) { return StepSelectorUp(pressurizationRecord->modeSelector, 2), 0; }
BOOL FSAPI EquipmentCoolingDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(pressurizationRecord->equipmentCoolingSelector), 0; }
BOOL FSAPI EquipmentCoolingUp(PPIXPOINT, FLAGS32) {
    return StepSelectorUp(pressurizationRecord->equipmentCoolingSelector, 2), 0;
}
BOOL FSAPI LandingAltitudeWheel(PPIXPOINT point, FLAGS32 flags) {
    // An event without the wheel-up flag counts as down. The knob handlers keep their own click
    // timing, so wheel notches that follow each other within 3 ticks turn by 100 ft just as quick
    // clicks do.
    return (flags & MOUSE_WHEEL_UP) != 0 ? LandingAltitudeKnobUp(point, flags) : LandingAltitudeKnobDown(point, flags);
}

// ---- Lights, needles and drums -----------------------------------------------------------------------

bool CargoHeatFwdOff() { return doorsGroundRecord->cargoHeatForwardSwitch == 0; }
bool CargoHeatAftOff() { return doorsGroundRecord->cargoHeatAftSwitch == 0; }
// The overheat light needs the right AC bus and the overheat flag. Its two variants below add the
// switch position, so exactly one of them shows during an overheat.
bool CargoOvhtFwd() { return RightAcPowered() && doorsGroundRecord->cargoHeatForwardOverheat != 0; }
// The first picture goes with the switch off, the second with it on. Both are drawn at the same
// spot, so the conditions must stay opposites.
bool CargoOvhtFwd1() { return CargoOvhtFwd() && CargoHeatFwdOff(); }
bool CargoOvhtFwd2() { return CargoOvhtFwd() && !CargoHeatFwdOff(); }
bool CargoOvhtAft() { return RightAcPowered() && doorsGroundRecord->cargoHeatAftOverheat != 0; }
bool CargoOvhtAft1() { return CargoOvhtAft() && CargoHeatAftOff(); }
bool CargoOvhtAft2() { return CargoOvhtAft() && !CargoHeatAftOff(); }
bool WindowHeatLeftSideOff() { return Press().windowHeatLeftSide == 0; }
bool WindowHeatLeftForwardOff() { return Press().windowHeatLeftForward == 0; }
bool WindowHeatRightForwardOff() { return Press().windowHeatRightForward == 0; }
bool WindowHeatRightSideOff() { return Press().windowHeatRightSide == 0; }
// The buses cross over for the side windows: the left one hangs on the right AC bus and its load
// shed, the right one on the left bus. A shed bus lights INOP even with the switch on.
bool InopLeftSide() { return RightAcPowered() && (electricalRecord->rightLoadShed != 0 || WindowHeatLeftSideOff()); }
// The forward windows take the bus of their own side and ignore load shedding, so INOP here means
// just that the switch is off while the bus is powered.
bool InopLeftForward() { return LeftAcPowered() && WindowHeatLeftForwardOff(); }
bool InopRightForward() { return RightAcPowered() && WindowHeatRightForwardOff(); }
bool InopRightSide() { return LeftAcPowered() && (electricalRecord->leftLoadShed != 0 || WindowHeatRightSideOff()); }

// Picture index of a button held down; 0 is the released button and 1 the released button with its
// light on.
constexpr double kButtonHeld = 2.0;
// SELCAL buttons have no light state here, so the result is 0 or 2 and never 1. The brightness is
// set first because it has to follow the bus whether or not the button is held.
double ButtonPicture(PELEMENT_HEADER element, int32_t held) {
    BrightWhile(element, LeftAcPowered());
    return held != 0 ? kButtonHeld : 0.0;
}
// The held picture wins over the light: held gives 2, a released button with its call light and a
// live battery bus gives 1, and anything else gives 0. The brightness follows the left AC bus, so
// a call can still light on battery alone.
double CallPicture(PELEMENT_HEADER element, int32_t held, int32_t callLight) {
    BrightWhile(element, LeftAcPowered());
    if (held != 0) return kButtonHeld;
    return BatteryBusLive() && callLight != 0 ? 1.0 : 0.0;
}
FLOAT64 FSAPI SelcalVhfLeftButton(PELEMENT_HEADER e) { return ButtonPicture(e, Radio().selcalResetVhfLeft); }
FLOAT64 FSAPI SelcalVhfCenterButton(PELEMENT_HEADER e) { return ButtonPicture(e, Radio().selcalResetVhfCenter); }
FLOAT64 FSAPI SelcalVhfRightButton(PELEMENT_HEADER e) { return ButtonPicture(e, Radio().selcalResetVhfRight); }
FLOAT64 FSAPI SelcalHfLeftButton(PELEMENT_HEADER e) { return ButtonPicture(e, Radio().selcalResetHfLeft); }
FLOAT64 FSAPI SelcalHfRightButton(PELEMENT_HEADER e) { return ButtonPicture(e, Radio().selcalResetHfRight); }
FLOAT64 FSAPI CallForwardButton(PELEMENT_HEADER e) { return CallPicture(e, Radio().cabinCallForwardHeld, Radio().cabinCallLightStation0); }
FLOAT64 FSAPI CallMidButton(PELEMENT_HEADER e) { return CallPicture(e, Radio().cabinCallMidHeld, Radio().cabinCallLightStation1); }
// The aft light comes from cabinCallLight, not from a numbered station field like forward, mid and
// alert.
FLOAT64 FSAPI CallAftButton(PELEMENT_HEADER e) { return CallPicture(e, Radio().cabinCallAftHeld, Radio().cabinCallLight); }
FLOAT64 FSAPI CallGroundButton(PELEMENT_HEADER e) { return CallPicture(e, Radio().groundCallRequest, Radio().groundCallLight); }
bool AlertCallLit() { return BatteryBusLive() && Radio().cabinCallLightStation4 != 0; }
FLOAT64 FSAPI FlightInterphoneButton(PELEMENT_HEADER e) {
    BrightWhile(e, LeftAcPowered());
    // The lamp tests the left AC bus, not the battery bus as the call lights do, and its result is
    // 0 or 1: the switch latches, so no held picture is needed.
    return LeftAcPowered() && Radio().flightInterphoneSwitch != 0 ? 1.0 : 0.0;
}
int32_t NoSmokingSelector() { return doorsGroundRecord->noSmokingSignSelector; }
int32_t SeatbeltsSelector() { return doorsGroundRecord->seatBeltSignSelector; }
int32_t ModeSelector() { return Press().modeSelector; }
int32_t EquipmentCoolingSelector() { return Press().equipmentCoolingSelector; }
// AUTO INOP hangs on the standby DC bus, while the lights below use the battery or right AC bus.
// Keep each light on its own bus test.
bool AutoInopLit() { return StandbyDcPowered() && Press().autoInop != 0; }
// The light follows entry 11 of the alert record's message positions and makes no comparison with
// the cabin altitude here, so light and message come and go together.
bool CabinAltitudeLit() { return BatteryBusPowered() && alertRecord->messagePositions[11] != 0; }
bool NoCoolingLit() { return BatteryBusPowered() && Press().equipmentNoCoolingLight != 0; }
bool EquipmentOverheatLit() { return BatteryBusPowered() && Press().equipmentOverheatLight != 0; }
bool SmokeLit() { return BatteryBusPowered() && Press().equipmentCoolingFailure == kSmokeDetected; }
bool EquipmentValveLit() { return RightAcPowered() && Press().equipmentCoolingValveLight != 0; }

// The rate goes out unscaled; autoRateTable turns 50, 500 and 2000 into the left, top and right of
// the knob.
FLOAT64 FSAPI AutoRateNeedle(PELEMENT_HEADER) { return Press().autoRateFpm; }
// Turns the command into degrees for climbDescendTable: -1 gives 135, 0 gives 180 and 1 gives 225.
FLOAT64 FSAPI ClimbDescendNeedle(PELEMENT_HEADER) { return Press().manualRateCommand * 45.0 + 180.0; }
// Two buses take part: left AC sets the brightness, standby AC decides whether the needle shows
// its value. The unpowered position is not clamped, so it may lie outside low to high. A NaN value
// ends at low, because fmax returns its other argument.
double CabinNeedle(PELEMENT_HEADER element, double value, double low, double high, double unpowered) {
    BrightWhile(element, LeftAcPowered());
    return StandbyAcPowered() ? std::fmin(high, std::fmax(low, value)) : unpowered;
}
// Without power the needle rests at -1, the low end of its own scale.
FLOAT64 FSAPI OutflowNeedle(PELEMENT_HEADER e) { return CabinNeedle(e, Press().outflowValvePosition, -1.0, 1.0, -1.0); }
// The unpowered -1 lies below the scale's 0 and matches the first point of diffTable, so a dead
// gauge looks different from one that reads zero.
FLOAT64 FSAPI CabinDiffNeedle(PELEMENT_HEADER e) { return CabinNeedle(e, Press().cabinDifferentialPsi, 0.0, 10.0, -1.0); }
// As with the differential needle, -9999 is the first point of altTable and cannot come from a
// live reading, which is held at 0 or more.
FLOAT64 FSAPI CabinAltNeedle(PELEMENT_HEADER e) { return CabinNeedle(e, Press().cabinAltitudeFt, 0.0, 25000.0, -9999.0); }
// This needle rests at 0, the middle of its scale, so a dead gauge looks the same as a steady
// cabin.
FLOAT64 FSAPI CabinRateNeedle(PELEMENT_HEADER e) { return CabinNeedle(e, Press().cabinRateFpm, -3200.0, 3200.0, 0.0); }

// Power changes only the brightness of the drums. The digits come from the selected altitude at
// all times, so the knob turns them even with the bus dead.
FLOAT64 FSAPI Drum10000(PELEMENT_HEADER e) { BrightWhile(e, StandbyAcPowered()); return LandingDrumTenThousands(Press().landingAltitudeFt); }
FLOAT64 FSAPI Drum1000(PELEMENT_HEADER e) { BrightWhile(e, StandbyAcPowered()); return LandingDrumDigit(Press().landingAltitudeFt, 1000); }
FLOAT64 FSAPI Drum100(PELEMENT_HEADER e) { BrightWhile(e, StandbyAcPowered()); return LandingDrumDigit(Press().landingAltitudeFt, 100); }
FLOAT64 FSAPI Drum10(PELEMENT_HEADER e) { BrightWhile(e, StandbyAcPowered()); return LandingDrumTens(Press().landingAltitudeFt); }
// The ordinary drums show 0 for a negative altitude, so these two show its size instead. At -250
// this one gets digit 2, position 79, and its neighbour digit 5, position 49.
FLOAT64 FSAPI DrumNegative100(PELEMENT_HEADER e) {
    BrightWhile(e, StandbyAcPowered());
    // Hidden from 0 upward, the exact opposite of BelowSeaLevel, so the two drums and the BELOW SL
    // picture appear and vanish together.
    HideElementWhen(e, Press().landingAltitudeFt >= 0);
    return LandingDrumDigit(std::abs(Press().landingAltitudeFt), 100);
}
FLOAT64 FSAPI DrumNegative10(PELEMENT_HEADER e) {
    BrightWhile(e, StandbyAcPowered());
    HideElementWhen(e, Press().landingAltitudeFt >= 0);
    // Uses the plain digit, not LandingDrumTens, so this drum always stands on a whole digit.
    return LandingDrumDigit(std::abs(Press().landingAltitudeFt), 10);
}
bool BelowSeaLevel() { return Press().landingAltitudeFt < 0; }

// ---- Tooltips -------------------------------------------------------------------------------------------


MOUSE_TOOLTIP_ARG cabinDiffArgs[] = {{0, 0.0, nullptr, nullptr, nullptr, reinterpret_cast<void*>(CabinDiffTooltip), nullptr}};
// The callback goes into a void pointer slot, so the compiler cannot check its signature. A change
// to the tooltip functions' parameters has to be matched by hand to what the panel system calls.
MOUSE_TOOLTIP_ARG cabinAltArgs[] = {{0, 0.0, nullptr, nullptr, nullptr, reinterpret_cast<void*>(CabinAltTooltip), nullptr}};
MOUSE_TOOLTIP_ARG cabinRateArgs[] = {{0, 0.0, nullptr, nullptr, nullptr, reinterpret_cast<void*>(CabinRateTooltip), nullptr}};

// One line gives a parent rectangle that carries the box, a tooltip child with an empty box inside
// it, and the parent's end. Entries must stay in this order, as nesting is expressed only by their
// sequence.
#define PRESS_TOOLTIP(x, y, w, h, text, args)                                                            \
    {MOUSE_RECT_PARENT, {x, y, w, h}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},     \
        {MOUSE_RECT_TOOLTIP, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, text, args, 1},      \
        OVH_END_PARENT

// ---- Element list ------------------------------------------------------------------------------------------

NONLINEARITY autoRateTable[] = {{{-7, 0}, 50.0, 0.0}, {{0, -7}, 500.0, 0.0}, {{7, 0}, 2000.0, 0.0}};
// Each point pairs a needle tip position, relative to the pivot, with the value that reaches it.
// The values 135, 180 and 225 are what ClimbDescendNeedle returns for -1, 0 and 1.
NONLINEARITY climbDescendTable[] = {{{-12, 0}, 135.0, 0.0}, {{0, 12}, 180.0, 0.0}, {{12, 0}, 225.0, 0.0}};
NONLINEARITY outflowTable[] = {{{-9, 0}, -1.0, 0.0}, {{0, -9}, 0.0, 0.0}, {{9, 0}, 1.0, 0.0}};
// The first point, -1 at (-12, 12), lies off the scale and is used only without power. Readings
// run from 0 at the left over 5 at the top to 10 at the right.
NONLINEARITY diffTable[] = {{{-12, 12}, -1.0, 0.0}, {{-12, 0}, 0.0, 0.0}, {{0, -12}, 5.0, 0.0}, {{12, 0}, 10.0, 0.0}};
// Same layout as the differential scale, with -9999 as the resting point and 12500 at the top.
NONLINEARITY altTable[] = {{{-12, 12}, -9999.0, 0.0}, {{-12, 0}, 0.0, 0.0}, {{0, -12}, 12500.0, 0.0}, {{12, 0}, 25000.0, 0.0}};
// No resting point is needed, as CabinRateNeedle returns 0 without power.
NONLINEARITY rateTable[] = {{{-12, 0}, -3200.0, 0.0}, {{0, -12}, 0.0, 0.0}, {{12, 0}, 3200.0, 0.0}};

OVH_ICON(legends, BMP_PRESS_LEGENDS, 0, 0, 1, PoweredVisibilityCallback);
// Shown while the switch is off and without regard to power: this is a switch position, not a
// light. The window heat switches work the same way.
OVH_SHOWN(cargoHeatFwd, BMP_CARGO_HEAT_FWD, 57, 74, CargoHeatFwdOff);
OVH_SHOWN(cargoHeatAft, BMP_CARGO_HEAT_AFT, 140, 74, CargoHeatAftOff);
OVH_SHOWN(cargoOvhtFwd1, BMP_CARGO_OVHT_FWD1, 60, 116, CargoOvhtFwd1);
OVH_SHOWN(cargoOvhtFwd2, BMP_CARGO_OVHT_FWD2, 60, 116, CargoOvhtFwd2);
OVH_SHOWN(cargoOvhtAft1, BMP_CARGO_OVHT_AFT1, 143, 116, CargoOvhtAft1);
OVH_SHOWN(cargoOvhtAft2, BMP_CARGO_OVHT_AFT2, 143, 116, CargoOvhtAft2);
OVH_SHOWN(whLeftSide, BMP_WINDOW_HEAT_L_SIDE, 30, 172, WindowHeatLeftSideOff);
OVH_SHOWN(whLeftFwd, BMP_WINDOW_HEAT_L_FWD, 68, 172, WindowHeatLeftForwardOff);
OVH_SHOWN(whRightFwd, BMP_WINDOW_HEAT_R_FWD, 120, 172, WindowHeatRightForwardOff);
OVH_SHOWN(whRightSide, BMP_WINDOW_HEAT_R_SIDE, 158, 172, WindowHeatRightSideOff);
OVH_SHOWN(whInopLeftSide, BMP_WH_INOP_L_SIDE, 30, 210, InopLeftSide);
OVH_SHOWN(whInopLeftFwd, BMP_WH_INOP_L_FWD, 68, 210, InopLeftForward);
OVH_SHOWN(whInopRightFwd, BMP_WH_INOP_R_FWD, 120, 210, InopRightForward);
OVH_SHOWN(whInopRightSide, BMP_WH_INOP_R_SIDE, 158, 210, InopRightSide);
OVH_TEXT(hf2Frequency, TEXT_HF2_FREQUENCY, 85, 247, 50, 33, 6, kQuartzFont, 700, kReadoutGrey, Hf2Frequency);
OVH_SELECTOR(hf2ModeKnob, BMP_HF2_MODE, 98, 274, 3, Hf2Mode);
// The frequency and sensitivity knobs are fixed pictures that do not turn; only the mode knob has
// positions.
OVH_STATIC(hf2FrequencyKnob, BMP_HF2_FREQUENCY_KNOB, 39, 261);
OVH_STATIC(hf2SensKnob, BMP_HF2_SENS_KNOB, 167, 218);
OVH_ICON(selcalVhfL, BMP_SELCAL_VHF_L, 34, 350, 3, SelcalVhfLeftButton);
OVH_ICON(selcalVhfC, BMP_SELCAL_VHF_C, 60, 350, 3, SelcalVhfCenterButton);
OVH_ICON(selcalVhfR, BMP_SELCAL_VHF_R, 86, 350, 3, SelcalVhfRightButton);
OVH_ICON(selcalHfL, BMP_SELCAL_HF_L, 112, 345, 3, SelcalHfLeftButton);
OVH_ICON(selcalHfR, BMP_SELCAL_HF_R, 138, 345, 3, SelcalHfRightButton);
OVH_ICON(callFwd, BMP_CALL_FWD, 32, 405, 3, CallForwardButton);
OVH_ICON(callMid, BMP_CALL_MID, 58, 405, 3, CallMidButton);
OVH_ICON(callAft, BMP_CALL_AFT, 84, 405, 3, CallAftButton);
OVH_SHOWN(callAlert, BMP_CALL_ALERT, 110, 405, AlertCallLit);
OVH_ICON(callGnd, BMP_CALL_GND, 136, 405, 3, CallGroundButton);
OVH_ICON(fltInt, BMP_FLT_INT, 162, 405, 3, FlightInterphoneButton);
OVH_SELECTOR(noSmoking, BMP_NO_SMOKING, 34, 472, 3, NoSmokingSelector);
OVH_SELECTOR(seatbelts, BMP_SEATBELTS, 141, 472, 3, SeatbeltsSelector);
OVH_NEEDLE(autoRateNeedle, BMP_AUTO_RATE_NEEDLE, 163, 578, 3, 14, autoRateTable, AutoRateNeedle);
OVH_NEEDLE(climbDescendNeedle, BMP_CLIMB_DESCEND_NEEDLE, 99, 575, 4, 24, climbDescendTable, ClimbDescendNeedle);
OVH_NEEDLE(outflowNeedle, BMP_OUTFLOW_NEEDLE, 40, 575, 2, 18, outflowTable, OutflowNeedle);
OVH_DRUM(drum10000, BMP_LANDING_DRUM_10000, 40, 622, Drum10000);
OVH_DRUM(drum1000, BMP_LANDING_DRUM_1000, 50, 622, Drum1000);
OVH_DRUM(drum100, BMP_LANDING_DRUM_100, 60, 622, Drum100);
OVH_DRUM(drum10, BMP_LANDING_DRUM_10, 70, 622, Drum10);
// The two negative drums stand to the left of the ordinary ones and show up only below sea level.
OVH_DRUM(drumNeg100, BMP_LANDING_DRUM_NEG_100, 20, 622, DrumNegative100);
OVH_DRUM(drumNeg10, BMP_LANDING_DRUM_NEG_10, 30, 622, DrumNegative10);
OVH_SHOWN(belowSl, BMP_BELOW_SL, 50, 690, BelowSeaLevel);
OVH_STATIC(landingKnob, BMP_LANDING_KNOB, 35, 650);
OVH_SELECTOR(pressMode, BMP_PRESS_MODE, 140, 657, 3, ModeSelector);
OVH_SHOWN(autoInop, BMP_AUTO_INOP, 140, 707, AutoInopLit);
OVH_NEEDLE(cabinDiffNeedle, BMP_CABIN_DIFF_NEEDLE, 53, 748, 2, 24, diffTable, CabinDiffNeedle);
OVH_NEEDLE(cabinAltNeedle, BMP_CABIN_ALT_NEEDLE, 107, 748, 2, 24, altTable, CabinAltNeedle);
OVH_NEEDLE(cabinRateNeedle, BMP_CABIN_RATE_NEEDLE, 161, 748, 2, 24, rateTable, CabinRateNeedle);
OVH_SELECTOR(equipCooling, BMP_EQUIP_COOLING, 84, 835, 3, EquipmentCoolingSelector);
OVH_SHOWN(cabinAltitude, BMP_CABIN_ALTITUDE, 10, 800, CabinAltitudeLit);
OVH_SHOWN(noCooling, BMP_NO_COOLING, 140, 835, NoCoolingLit);
OVH_SHOWN(equipOvht, BMP_EQUIP_OVHT, 140, 848, EquipmentOverheatLit);
OVH_SHOWN(smoke, BMP_SMOKE, 140, 861, SmokeLit);
OVH_SHOWN(equipValve, BMP_EQUIP_VALVE, 40, 848, EquipmentValveLit);

// An element defined above is drawn only if it is listed here, so a new one needs both its
// definition and an entry. The closing nullptr ends the list and has to stay last.
PELEMENT_HEADER plateChildren[] = {
    &legends.header, &cargoHeatFwd.header, &cargoHeatAft.header, &cargoOvhtFwd1.header, &cargoOvhtFwd2.header,
    &cargoOvhtAft1.header, &cargoOvhtAft2.header, &whLeftSide.header, &whLeftFwd.header, &whRightFwd.header,
    &whRightSide.header, &whInopLeftSide.header, &whInopLeftFwd.header, &whInopRightFwd.header,
    &whInopRightSide.header, &hf2Frequency.header, &hf2ModeKnob.header, &hf2FrequencyKnob.header,
    &hf2SensKnob.header, &selcalVhfL.header, &selcalVhfC.header, &selcalVhfR.header, &selcalHfL.header,
    &selcalHfR.header, &callFwd.header, &callMid.header, &callAft.header, &callAlert.header, &callGnd.header,
    &fltInt.header, &noSmoking.header, &seatbelts.header, &autoRateNeedle.header, &climbDescendNeedle.header,
    &outflowNeedle.header, &drum10000.header, &drum1000.header, &drum100.header, &drum10.header, &drumNeg100.header,
    &drumNeg10.header, &belowSl.header, &landingKnob.header, &pressMode.header, &autoInop.header,
    &cabinDiffNeedle.header, &cabinAltNeedle.header, &cabinRateNeedle.header, &equipCooling.header,
    &cabinAltitude.header, &noCooling.header, &equipOvht.header, &smoke.header, &equipValve.header, nullptr,
};

// The plate is the root: every other element hangs below it as a child, so positions are given on
// the plate.
ELEMENT_STATIC_IMAGE plate = {
    {ELEMENT_TYPE_STATIC_IMAGE, BMP_PRESS_PLATE, {0, 0}, {0, 0}, nullptr, plateChildren, nullptr, 0, 0, 0, nullptr}};
PELEMENT_HEADER pressurizationElements[] = {&plate.header, nullptr};

// Rectangles repeat the positions of their pictures, so moving a picture means moving its
// rectangle too. The NO SMOKING knob at x = 34, for example, is split into halves at 34 and 58,
// each 24 wide. The outer parent opened first is closed by the entry before the list's end.
MOUSERECT pressurizationMouseRects[] = {
    OVH_PARENT(219, kOverheadGaugeHeight),
    PRESS_TOOLTIP(28, 718, 54, 62, "Cabin Diff : %1!s!", cabinDiffArgs),
    PRESS_TOOLTIP(82, 718, 54, 62, "Cabin Alt : %2!s!", cabinAltArgs),
    PRESS_TOOLTIP(136, 718, 54, 62, "Cabin Rate : %3!s!", cabinRateArgs),
    OVH_RECT(57, 74, 40, 40, kHand, kClick, TogglePressurizationPanelButtonLeft),
    OVH_RECT(140, 74, 40, 40, kHand, kClick, TogglePressurizationPanelButtonRight),
    OVH_HF_PANEL_RECTS(hf2FrequencyKhz, hf2RfSensitivity, hf2Mode),
    OVH_RECT(30, 172, 40, 40, kHand, kClick, ToggleWindowHeatLeftSide),
    OVH_RECT(68, 172, 40, 40, kHand, kClick, ToggleWindowHeatLeftForward),
    OVH_RECT(120, 172, 40, 40, kHand, kClick, ToggleWindowHeatRightForward),
    OVH_RECT(158, 172, 40, 40, kHand, kClick, ToggleWindowHeatRightSide),
    OVH_RECT(34, 350, 25, 25, kHand, kClickRelease, SelcalVhfLeft),
    OVH_RECT(60, 350, 25, 25, kHand, kClickRelease, SelcalVhfCenter),
    OVH_RECT(86, 350, 25, 25, kHand, kClickRelease, SelcalVhfRight),
    OVH_RECT(112, 345, 25, 25, kHand, kClickRelease, SelcalHfLeft),
    OVH_RECT(138, 345, 25, 25, kHand, kClickRelease, SelcalHfRight),
    OVH_RECT(32, 405, 25, 25, kHand, kClickRelease, CallForward),
    OVH_RECT(58, 405, 25, 25, kHand, kClickRelease, CallMid),
    OVH_RECT(84, 405, 25, 25, kHand, kClickRelease, CallAft),
    OVH_RECT(110, 405, 25, 25, kHand, kClickRelease, CallAlert),
    OVH_RECT(136, 405, 25, 25, kHand, kClickRelease, CallGround),
    OVH_RECT(162, 405, 25, 25, kHand, kClick, FlightInterphone),
    OVH_RECT(34, 472, 24, 48, kLeftHalf, kClick, NoSmokingDown),
    OVH_RECT(58, 472, 24, 48, kRightHalf, kClick, NoSmokingUp),
    OVH_RECT(141, 472, 24, 48, kLeftHalf, kClick, SeatbeltsDown),
    OVH_RECT(165, 472, 24, 48, kRightHalf, kClick, SeatbeltsUp),
    OVH_RECT(136, 565, 15, 26, kLeftHalf, kClickRepeat, AutoRateDown),
    OVH_RECT(151, 565, 24, 26, kHand, kClick, AutoRateIndex),
    OVH_RECT(175, 565, 15, 26, kRightHalf, kClickRepeat, AutoRateUp),
    OVH_RECT(76, 545, 46, 60, kHand, kDragRelease, ClimbDescendSwitch),
    OVH_RECT(35, 650, 25, 30, kLeftHalf, kClickRepeat, LandingAltitudeKnobDown),
    OVH_RECT(55, 650, 25, 30, kRightHalf, kClickRepeat, LandingAltitudeKnobUp),
    OVH_RECT(26, 620, 69, 22, kHand, kWheel, LandingAltitudeWheel),
    OVH_RECT(138, 657, 20, 48, kLeftHalf, kClick, PressurizationModeDown),
    OVH_RECT(162, 657, 20, 48, kRightHalf, kClick, PressurizationModeUp),
    OVH_RECT(84, 835, 20, 40, kLeftHalf, kClick, EquipmentCoolingDown),
    OVH_RECT(104, 835, 20, 40, kRightHalf, kClick, EquipmentCoolingUp),
    OVH_END_PARENT,
    OVH_END_LIST,
};
// Catches a rectangle added or lost by accident. It counts entries after macro expansion, so one
// PRESS_TOOLTIP line or the HF 2 line stands for several.
static_assert(sizeof(pressurizationMouseRects) / sizeof(pressurizationMouseRects[0]) == 53 + 3);

#undef PRESS_TOOLTIP

}  // namespace

// Stands outside the unnamed namespace so that other files can link to it, while everything it
// points to stays private. The values are positional and must keep the order of GAUGEHDR; the
// width 219 is repeated in the outer mouse rectangle.
GAUGEHDR pressurizationGauge = {
    GAUGE_HEADER_VERSION_FS800, "Pressurization", pressurizationElements, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, 219, kOverheadGaugeHeight, 0.0f, 0.0f, nullptr, pressurizationMouseRects, nullptr,
    {0, 0}, {0, 0}, 0, nullptr,
};
