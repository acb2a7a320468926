// The gauges around the gear and the brakes: Gear (the captain's gear panel with
// the lever, gear lights, flap indicator, alternate flaps and the flap
// disagreement lights), GearFO, GearClick (the virtual cockpit's click areas),
// Autobrakes, OMI (reserve brakes and brake indications), FOBrakePress and
// FOSwitch. The gear and flap logic lives in the systems update; these set the
// switch fields and show the state fields.
#include <cstdint>

#include "afds/afds_art.h"
#include "afds/module/afds_frame.h"
#include "afds/module/afds_services.h"
#include "afds/cockpit_gauges.h"
#include "afds/cockpit_gauge_kit.h"
#include "afds/module/sim_access.h"
#include "gaugekit/hub_binding.h"
#include "panels/pedestal/pedestal_switches.h"
#include "panels/switches/switch_patterns.h"
#include "systems/flap_classifiers.h"

namespace {

using namespace cockpit;

constexpr ID32 kEventGearUp = 0x1021F;
constexpr ID32 kEventAlternateFlaps = 0x100A2;
// RefreshAllPanels counts up from this ID, so the kPanelInitEvents events must have consecutive
// numbers: 0x10172 to 0x10175.
constexpr ID32 kEventPanelInit1 = 0x10172;
constexpr int32_t kPanelInitEvents = 4;
constexpr ID32 kEventPanel = 0x103CA;
constexpr UINT32 kPanelEvent61 = 61;
// FlapToken reads these two as 16-bit positions. The handle value goes into the disagreement
// tests, the surface position only to the needles.
constexpr GAUGE_TOKEN kTokenFlapHandle = 0x148;
constexpr GAUGE_TOKEN kTokenFlapPosition = 0x149;
constexpr GAUGE_TOKEN kTokenBrakeIndication = 0x162;
// Key assignment words: "Autobrakes (+)", "Autobrakes (-)", "Alternate Flaps".
constexpr int kWordAutobrakesUp = 39;
constexpr int kWordAutobrakesDown = 40;
constexpr int kWordAlternateFlaps = 41;


// A position outside 0 to kFlapLeverPositions - 1 is dropped without an event. That check also
// keeps the index inside kFlapHandleValues, so callers may pass a record field without testing it
// first.
void SendFlapHandle(int32_t position) {
    if (position >= 0 && position < kFlapLeverPositions) SendEvent(kEventAlternateFlaps, kFlapHandleValues[position]);
}

// Alternate mode needs both switches. One switch alone changes no flap command, though it already
// blanks one of the two disagreement lights.
bool AlternateFlapsActive() {
    return gearFlapsRecord->alternateFlapsArmSwitch1 != 0 && gearFlapsRecord->alternateFlapsArmSwitch2 != 0;
}

// The selector's position p (1..7) sets the flaps while both switches are on.
void SendAlternateFlapsPosition() {
    // The selector has one more position than the lever: 0 commands nothing, and p stands for
    // lever position p - 1. Selector 1 sends kFlapHandleValues[0] and selector 3 sends
    // kFlapHandleValues[2].
    const int32_t position = gearFlapsRecord->alternateFlapsSelector;
    if (AlternateFlapsActive() && position > 0) SendFlapHandle(position - 1);
}

// A switch of the pair: the flaps follow the selector once both are on, and go
// back to the lever's position when the alternate mode is left.
bool SetAlternateFlapsSwitch(int32_t& flapsSwitch, const int32_t& other, FLAGS32 flags) {
    // flapsSwitch and other are references into gearFlapsRecord, so AlternateFlapsActive below
    // already sees the new setting. Passing copies would make it judge the old state. When false
    // comes back, nothing is sent and the caller plays no click.
    if (!SetByValueSilent(flapsSwitch, flags)) return false;
    // With this switch just set to 0, the other one still on means the pair was complete until
    // now, so the lever takes over again. Switching off the second of the pair, or switching on
    // the first, sends nothing.
    if (AlternateFlapsActive()) SendAlternateFlapsPosition();
    else if (flapsSwitch == 0 && other != 0) SendFlapHandle(gearFlapsRecord->flapLever);
    return true;
}

// ---- Flap disagreement -------------------------------------------------------------------

uint16_t FlapToken(GAUGE_TOKEN token) { return static_cast<uint16_t>(static_cast<int32_t>(SimToken(token))); }

// Sorts the handle into 0 (zero), 1 (2730 to 10920), 2 (13650 and up) or 3 (anything between those
// bands). A handle value of 12000 gives 3. The numbers mean something only when compared with
// LeadingEdgePositionClass, so the two functions must keep the same class numbers.
int32_t LeadingEdgeHandleClass(uint16_t handle) {
    const int32_t r = RoundToTen(handle);
    if (r >= 13650) return 2;
    if (r >= 2730 && r <= 10920) return 1;
    return r == 0 ? 0 : 3;
}

// The same four classes as for the handle, but with the surface limits: 9080 is still class 1,
// 12000 is class 3 and 13150 is class 2. Class 3 is a value like the others, so two sides that are
// both between bands count as equal.
int32_t LeadingEdgePositionClass(uint16_t position) {
    const int32_t r = RoundToTen(position);
    if (r >= 13150) return 2;
    if (r >= 1640 && r <= 9080) return 1;
    return r == 0 ? 0 : 3;
}

// The handle against the surfaces counts while the flaps run on alternate power
// (center system low, or the ram air turbine out); the two sides always count.
bool FlapsDisagree(int32_t handleClass, int32_t leftClass, int32_t rightClass) {
    // Either condition is enough: center pressure below the limit, or the turbine at speed. The
    // pressure is compared as an unsigned 16-bit number.
    const bool alternatePower =
        static_cast<uint16_t>(hydraulicsRecord->centerPressurePsi) < kCenterPressureSufficientPsi ||
        hydraulicsRecord->ramAirTurbineState == RAT_AT_SPEED;
    // With handle class 2 and both sides in class 1, the result is true on alternate power and
    // false otherwise, so flaps still following the handle raise no light on normal power. With
    // left 1 and right 2 it is true on either supply.
    return ((handleClass != leftClass || handleClass != rightClass) && alternatePower) || leftClass != rightClass;
}

// ---- Elements ----------------------------------------------------------------------------

bool GearLightShown(int32_t field) { return BatteryBusPowered() && field != 0; }

// The field is a template argument because a gauge callback receives only its element. Each field
// therefore gets a callback of its own, and a new light needs just another instantiation in its
// CG_ICON line.
template <int32_t GearFlapsRecord::*field>
FLOAT64 FSAPI GearLight(PELEMENT_HEADER) { return LitWhen(GearLightShown((*gearFlapsRecord).*field)); }

// Picks one of the lever's three images: 0 for up, 1 for values from 48 to 52, and 2 for
// everything else. A lever value of 50 gives 1, and 53 gives 2.
double LeverImage() {
    const int32_t lever = gearFlapsRecord->gearLever;
    if (lever == GEAR_LEVER_UP) return 0.0;
    return lever >= 48 && lever <= 52 ? 1.0 : 2.0;
}
bool FloodLit() { return cockpitStateRecord->floodLightsOn != 0; }
bool LeverVisible() { return cockpitStateRecord->viewMode != VIEW_VIRTUAL_COCKPIT; }
// The lit and unlit levers are two icons at the same place with opposite flood light tests, so at
// most one shows. In the virtual cockpit both captain's icons return kDark.
FLOAT64 FSAPI GearLeverUnlit(PELEMENT_HEADER) { return LeverVisible() && !FloodLit() ? LeverImage() : kDark; }
FLOAT64 FSAPI GearLeverLit(PELEMENT_HEADER) { return LeverVisible() && FloodLit() ? LeverImage() : kDark; }
// The first officer's pair has no view test, so this lever is drawn in the virtual cockpit view
// too.
FLOAT64 FSAPI FoGearLeverUnlit(PELEMENT_HEADER) { return !FloodLit() ? LeverImage() : kDark; }
FLOAT64 FSAPI FoGearLeverLit(PELEMENT_HEADER) { return FloodLit() ? LeverImage() : kDark; }

FLOAT64 FSAPI GearFace(PELEMENT_HEADER element) { return FloodLitBackground(element, REDRAW_GEAR); }
// Passes 0 instead of a redraw bit. The GearFO bit is handed over by GearFoBackground, which
// belongs to another icon of the same gauge.
FLOAT64 FSAPI GearFoFace(PELEMENT_HEADER element) { return FloodLitBackground(element, 0); }
// The comma drops the result of PoweredBackground and returns image 0, the only one this icon has.
// The other callbacks of this form work the same way.
FLOAT64 FSAPI GearFoBackground(PELEMENT_HEADER element) { return PoweredBackground(element, REDRAW_GEAR_FO), 0.0; }

// Hiding goes through the image flags because a needle's return value is its reading and cannot
// also say that it should not be drawn. Both branches write the flag, so the needle comes back
// when power does.
void ShowWhen(PELEMENT_HEADER element, bool shown) {
    if (shown) element->image_flags &= ~IMAGE_HIDDEN;
    else element->image_flags |= IMAGE_HIDDEN;
}
// Two needles, one lit and one in the night shade: the lit one while the left
// main AC bus has power.
FLOAT64 FSAPI FlapNeedlePowered(PELEMENT_HEADER element) {
    // This test and the one in FlapNeedleUnpowered must stay exact opposites, or both needles or
    // neither would show. Both return the same position, so the needle does not jump when the bus
    // changes.
    ShowWhen(element, LeftAcPowered());
    return FlapToken(kTokenFlapPosition);
}
FLOAT64 FSAPI FlapNeedleUnpowered(PELEMENT_HEADER element) {
    ShowWhen(element, !LeftAcPowered());
    return FlapToken(kTokenFlapPosition);
}

FLOAT64 FSAPI LeadingEdgeLight(PELEMENT_HEADER) { return LeadingEdgeDisagreementLight(); }
FLOAT64 FSAPI TrailingEdgeLight(PELEMENT_HEADER) { return TrailingEdgeDisagreementLight(); }
// The selector value is used directly as the image index, so it has to stay within the icon's
// eight images, 0 to 7.
FLOAT64 FSAPI AlternateFlapsSelector(PELEMENT_HEADER) { return gearFlapsRecord->alternateFlapsSelector; }

// The battery bus chooses only between LightElement and DarkenElement; whether the light image is
// chosen depends on the switch alone. The GPWS override lights use this function as well, through
// OverrideLight.
FLOAT64 FSAPI AlternateFlapsSwitchLight(PELEMENT_HEADER element, int32_t flapsSwitch) {
    if (electricalRecord->batteryBus != 0) LightElement(element);
    else DarkenElement(element);
    return LitWhen(flapsSwitch != 0);
}
// Left is alternateFlapsArmSwitch2 and right is alternateFlapsArmSwitch1. The click handlers and
// the disagreement lights use the same pairing, so a change to one of them has to be made in all.
FLOAT64 FSAPI LeftAlternateFlapsLight(PELEMENT_HEADER e) {
    return AlternateFlapsSwitchLight(e, gearFlapsRecord->alternateFlapsArmSwitch2);
}
// The right switch's light polls the "Alternate Flaps" key: both switches flip
// as two clicks would.
FLOAT64 FSAPI RightAlternateFlapsLight(PELEMENT_HEADER e) {
    // The key is read while the light is being drawn, so it works only as long as a gauge with
    // this element is updated.
    if (HubKeyPressed(&keyAssignmentRecord->words[kWordAlternateFlaps], KEY_TEST_KEY_DOWN) != 0) {
        // With both switches off, the second call completes the pair and sends the selector's
        // position. With both on, the first call already breaks the pair and sends the lever's
        // position. A pair that starts out split changes sides and stays split. The handlers
        // ignore the point, so nullptr will do.
        SetLeftAlternateFlapsSwitch(nullptr, kClick);
        SetRightAlternateFlapsSwitch(nullptr, kClick);
    }
    return AlternateFlapsSwitchLight(e, gearFlapsRecord->alternateFlapsArmSwitch1);
}

FLOAT64 FSAPI AlternateGearSwitch(PELEMENT_HEADER) { return LitWhen(gearFlapsRecord->alternateGearSwitch != 0); }
FLOAT64 FSAPI FlapOverrideSwitch(PELEMENT_HEADER) { return LitWhen(alertRecord->gpwsFlapOverride != 0); }
FLOAT64 FSAPI GearOverrideSwitch(PELEMENT_HEADER) { return LitWhen(alertRecord->gpwsGearOverride != 0); }
FLOAT64 FSAPI OverrideLight(PELEMENT_HEADER element, int32_t overrideSwitch) {
    return AlternateFlapsSwitchLight(element, overrideSwitch);
}
FLOAT64 FSAPI FlapOverrideLight(PELEMENT_HEADER e) { return OverrideLight(e, alertRecord->gpwsFlapOverride); }
FLOAT64 FSAPI GearOverrideLight(PELEMENT_HEADER e) { return OverrideLight(e, alertRecord->gpwsGearOverride); }

FLOAT64 FSAPI AutobrakesBackground(PELEMENT_HEADER element) { return PoweredBackground(element, REDRAW_AUTOBRAKES), 0.0; }
FLOAT64 FSAPI AutobrakesSelector(PELEMENT_HEADER) {
    // Both keys are handled before the selector is read, so the image returned here already shows
    // the new position.
    if (HubKeyPressed(&keyAssignmentRecord->words[kWordAutobrakesUp], KEY_TEST_KEY_DOWN) != 0) StepAutobrakeSelectorUp(nullptr, kClick);
    if (HubKeyPressed(&keyAssignmentRecord->words[kWordAutobrakesDown], KEY_TEST_KEY_DOWN) != 0) StepAutobrakeSelectorDown(nullptr, kClick);
    return gearFlapsRecord->autobrakeSelector;
}
// With the battery bus powered, DISARM lights it by itself, OFF keeps it dark even with a brake
// failure, and any other setting lights it only when brakeFailure is above BRAKE_FAILURE_NONE.
FLOAT64 FSAPI AutobrakesLight(PELEMENT_HEADER) {
    const int32_t selector = gearFlapsRecord->autobrakeSelector;
    return LitWhen(BatteryBusPowered() && selector != AUTOBRAKE_OFF &&
                   (selector == AUTOBRAKE_DISARM || gearFlapsRecord->brakeFailure > BRAKE_FAILURE_NONE));
}

FLOAT64 FSAPI OmiBackground(PELEMENT_HEADER element) { return PoweredBackground(element, REDRAW_OMI), 0.0; }
// The token counts from 1 and the images from 0: a value of 1 shows image 0, and 4 shows image 3,
// the last of the icon's four.
FLOAT64 FSAPI OmiIndication(PELEMENT_HEADER) { return BatteryBusPowered() ? SimToken(kTokenBrakeIndication) - 1.0 : kDark; }
// Reversed against the other switches: the icon is drawn while reserveBrakes is 0 and goes away
// when it is set.
FLOAT64 FSAPI ReserveBrakesSwitch(PELEMENT_HEADER) { return gearFlapsRecord->reserveBrakes != 0 ? kDark : kLit; }
// Both reserve brake lights stay dark until ToggleReserveBrakes has set reserveBrakesChanged.
// After that the switch decides which of the two is lit, so they are not lit together.
bool ReserveBrakesChangedShown() { return BatteryBusPowered() && gearFlapsRecord->reserveBrakesChanged != 0; }
FLOAT64 FSAPI ReserveBrakesOffLight(PELEMENT_HEADER) {
    return LitWhen(ReserveBrakesChangedShown() && gearFlapsRecord->reserveBrakes == 0);
}
FLOAT64 FSAPI ReserveBrakesOnLight(PELEMENT_HEADER) {
    return LitWhen(ReserveBrakesChangedShown() && gearFlapsRecord->reserveBrakes != 0);
}
FLOAT64 FSAPI BrakeSourceLight(PELEMENT_HEADER) { return LitWhen(BatteryBusPowered() && hubMainRecord->brakeSourceLost != 0); }

FLOAT64 FSAPI BrakePressBackground(PELEMENT_HEADER element) {
    return PoweredBackground(element, REDRAW_FO_BRAKE_PRESS), 0.0;
}
// Degrees from the needle's rest at the left.
FLOAT64 FSAPI BrakePressureNeedle(PELEMENT_HEADER element) {
    // The two buses do different jobs here: the left one sets the needle's brightness, the right
    // one feeds the reading. Without the right bus the needle lies at its rest, -90 degrees,
    // whatever the pressure.
    if (LeftAcPowered()) LightElement(element);
    else DarkenElement(element);
    if (!RightAcPowered()) return -90.0;
    // Six degrees for each unit of brakePressure: 0 is the rest at -90, 15 points straight up at
    // 0, and 30 points right at 90.
    return static_cast<uint16_t>(gearFlapsRecord->brakePressure) * 6.0 - 90.0;
}
FLOAT64 FSAPI FoSwitchBackground(PELEMENT_HEADER element) { return PoweredBackground(element, REDRAW_FO_SWITCH), 0.0; }

// The flap indicator's scale: the needle's tip at each flap position.
NONLINEARITY flapScale[] = {
    {{26, 303}, 0, 0},     {{26, 295}, 20, 0},    {{26, 295}, 1618, 0}, {{33, 286}, 1638, 0}, {{50, 278}, 3948, 0},
    {{68, 286}, 7896, 0},  {{74, 303}, 9080, 0},  {{68, 321}, 13146, 0}, {{51, 327}, 16383, 0},
};
// Counted from the array, so a new point needs no change here. Values must stay in rising order.
// The points at 20 and 1618 share one tip, so the needle stands still between them.
constexpr SINT32 kFlapScalePoints = sizeof(flapScale) / sizeof(flapScale[0]);
// The brake pressure needle's angle in degrees clockwise from up, around its pivot.
NONLINEARITY brakeScale[] = {
    {{4, 24}, -90, 0}, {{24, 4}, 0, 0}, {{44, 24}, 90, 0}, {{24, 44}, 180, 0}, {{4, 24}, 270, 0},
};
// The points at -90 and 270 have the same tip, which closes the circle. The tips lie 20 pixels
// from the pivot at (24, 24), where brakePressNeedle is placed.
constexpr SINT32 kBrakeScalePoints = sizeof(brakeScale) / sizeof(brakeScale[0]);

// The callback goes in as a template argument of GuardedElement, so it has to be a function known
// at compile time. The macro is undefined again after the last element.
#define CG_NEEDLE(var, id, x, y, scale, points, callback)                                                       \
    ELEMENT_NEEDLE var = {CG_HEADER(ELEMENT_TYPE_NEEDLE, id, x, y, nullptr), {0}, GuardedElement<callback>, scale, \
                          points, 0.0, 0.0, 0.0}

// Gear
CG_ICON(gearFace, BMP_GEAR_FACE, 0, 0, 2, GearFace);
CG_ICON(gearLighting, BMP_GEAR_LIGHTING, 0, 0, 1, PoweredVisibilityCallback);
CG_ICON(noseGearDown, BMP_NOSE_GEAR_DOWN, 40, 30, 1, GearLight<&GearFlapsRecord::noseGearDownLocked>);
CG_ICON(leftGearDown, BMP_LEFT_GEAR_DOWN, 21, 54, 1, GearLight<&GearFlapsRecord::leftGearDownLocked>);
CG_ICON(rightGearDown, BMP_RIGHT_GEAR_DOWN, 59, 54, 1, GearLight<&GearFlapsRecord::rightGearDownLocked>);
CG_ICON(gearTransit, BMP_GEAR_TRANSIT, 12, 5, 1, GearLight<&GearFlapsRecord::gearInTransit>);
CG_ICON(gearDoors, BMP_GEAR_DOORS, 84, 9, 1, GearLight<&GearFlapsRecord::gearDoorOpen>);
CG_ICON(gearDisagree, BMP_GEAR_DISAGREE, 42, 8, 1, GearLight<&GearFlapsRecord::gearDisagreement>);
// Two elements with the same bitmap, pivot and scale. Their callbacks hide one or the other, so a
// change to the position or scale must be made in both.
CG_NEEDLE(flapNeedle, BMP_FLAP_NEEDLE, 51, 303, flapScale, kFlapScalePoints, FlapNeedlePowered);
CG_NEEDLE(flapNeedleDark, BMP_FLAP_NEEDLE, 51, 303, flapScale, kFlapScalePoints, FlapNeedleUnpowered);
CG_ICON(leadingEdge, BMP_LE_DISAGREE, 18, 232, 1, LeadingEdgeLight);
CG_ICON(trailingEdge, BMP_TE_DISAGREE, 55, 232, 1, TrailingEdgeLight);
CG_ICON(gearLever, BMP_GEAR_LEVER, 24, 42, 3, GearLeverUnlit);
CG_ICON(gearLeverLit, BMP_GEAR_LEVER_FLOODLIT, 24, 42, 3, GearLeverLit);
CG_ICON(alternateFlapsSelector, BMP_ALTERNATE_FLAPS_SELECTOR, 29, 361, 8, AlternateFlapsSelector);
CG_ICON(rightAlternateFlaps, BMP_ALTERNATE_FLAPS_SWITCH, 59, 428, 1, RightAlternateFlapsLight);
CG_ICON(leftAlternateFlaps, BMP_ALTERNATE_FLAPS_SWITCH, 30, 428, 1, LeftAlternateFlapsLight);
// An element is drawn only if it is in this list, and the closing nullptr ends it. The same holds
// for the child lists of the other gauges.
PELEMENT_HEADER gearChildren[] = {
    &gearFace.header,   &gearLighting.header,  &noseGearDown.header,   &leftGearDown.header,
    &rightGearDown.header, &gearTransit.header, &gearDoors.header,     &gearDisagree.header,
    &flapNeedle.header, &flapNeedleDark.header, &leadingEdge.header,   &trailingEdge.header,
    &gearLever.header,  &gearLeverLit.header,  &alternateFlapsSelector.header, &rightAlternateFlaps.header,
    &leftAlternateFlaps.header, nullptr,
};
CG_STATIC(gearPlate, BMP_GEAR_FACE, gearChildren);
PELEMENT_HEADER gearElements[] = {&gearPlate.header, nullptr};

// GearFO: the captain's lights at the first officer's places (the lever on the
// right, the lights beside it, the flap panel below).
CG_ICON(foFace, BMP_GEAR_FO_FLOODLIT, 117, -66, 2, GearFoFace);
CG_ICON(foLighting, BMP_GEAR_FO_LIGHTING, 0, 0, 1, GearFoBackground);
CG_ICON(foNoseGearDown, BMP_FO_NOSE_GEAR_DOWN, 76, 20, 1, GearLight<&GearFlapsRecord::noseGearDownLocked>);
CG_ICON(foLeftGearDown, BMP_FO_LEFT_GEAR_DOWN, 57, 44, 1, GearLight<&GearFlapsRecord::leftGearDownLocked>);
CG_ICON(foRightGearDown, BMP_FO_RIGHT_GEAR_DOWN, 95, 44, 1, GearLight<&GearFlapsRecord::rightGearDownLocked>);
CG_ICON(foGearTransit, BMP_FO_GEAR_TRANSIT, 48, 5, 1, GearLight<&GearFlapsRecord::gearInTransit>);
CG_ICON(foGearDoors, BMP_FO_GEAR_DOORS, 100, 5, 1, GearLight<&GearFlapsRecord::gearDoorOpen>);
CG_ICON(foGearDisagree, BMP_FO_GEAR_DISAGREE, 74, 70, 1, GearLight<&GearFlapsRecord::gearDisagreement>);
CG_NEEDLE(foFlapNeedle, BMP_FLAP_NEEDLE, 51, 103, flapScale, kFlapScalePoints, FlapNeedlePowered);
CG_NEEDLE(foFlapNeedleDark, BMP_FLAP_NEEDLE, 51, 103, flapScale, kFlapScalePoints, FlapNeedleUnpowered);
CG_ICON(foLeadingEdge, BMP_LE_DISAGREE, 18, 140, 1, LeadingEdgeLight);
CG_ICON(foTrailingEdge, BMP_TE_DISAGREE, 55, 140, 1, TrailingEdgeLight);
CG_ICON(foAlternateFlapsSelector, BMP_ALTERNATE_FLAPS_SELECTOR, 26, 161, 8, AlternateFlapsSelector);
CG_ICON(foRightAlternateFlaps, BMP_ALTERNATE_FLAPS_SWITCH, 53, 256, 1, RightAlternateFlapsLight);
CG_ICON(foLeftAlternateFlaps, BMP_ALTERNATE_FLAPS_SWITCH, 18, 256, 1, LeftAlternateFlapsLight);
CG_ICON(foGearLever, BMP_FO_GEAR_LEVER, 117, -65, 3, FoGearLeverUnlit);
CG_ICON(foGearLeverLit, BMP_FO_GEAR_LEVER_FLOODLIT, 117, -65, 3, FoGearLeverLit);
CG_ICON(foAlternateGear, BMP_FO_ALTERNATE_GEAR, 113, 202, 1, AlternateGearSwitch);
CG_ICON(foFlapOverride, BMP_FO_GPWS_SWITCH, 98, 278, 1, FlapOverrideSwitch);
CG_ICON(foGearOverride, BMP_FO_GPWS_SWITCH, 150, 278, 1, GearOverrideSwitch);
CG_ICON(foFlapOverrideLight, BMP_FO_GPWS_LIGHT, 106, 290, 1, FlapOverrideLight);
CG_ICON(foGearOverrideLight, BMP_FO_GPWS_LIGHT, 158, 290, 1, GearOverrideLight);
PELEMENT_HEADER gearFoChildren[] = {
    &foFace.header, &foLighting.header, &foNoseGearDown.header, &foLeftGearDown.header, &foRightGearDown.header,
    &foGearTransit.header, &foGearDoors.header, &foGearDisagree.header, &foFlapNeedle.header, &foFlapNeedleDark.header,
    &foLeadingEdge.header, &foTrailingEdge.header, &foAlternateFlapsSelector.header, &foRightAlternateFlaps.header,
    &foLeftAlternateFlaps.header, &foGearLever.header, &foGearLeverLit.header, &foAlternateGear.header,
    &foFlapOverride.header, &foGearOverride.header, &foFlapOverrideLight.header, &foGearOverrideLight.header, nullptr,
};
CG_STATIC(gearFoPlate, BMP_GEAR_FO_FACE, gearFoChildren);
PELEMENT_HEADER gearFoElements[] = {&gearFoPlate.header, nullptr};

// No child elements: this gauge draws just its plate, and its work is done by gearClickMouseRects.
CG_STATIC(gearClickPlate, BMP_GEAR_CLICK_FACE, nullptr);
PELEMENT_HEADER gearClickElements[] = {&gearClickPlate.header, nullptr};

// Autobrakes
CG_ICON(autobrakesLighting, BMP_AUTOBRAKES_LIGHTING, 0, 0, 1, AutobrakesBackground);
CG_ICON(autobrakesSelector, BMP_AUTOBRAKES_SELECTOR, 44, 19, 8, AutobrakesSelector);
CG_ICON(autobrakesLight, BMP_AUTOBRAKES_LIGHT, 4, 3, 1, AutobrakesLight);
PELEMENT_HEADER autobrakesChildren[] = {&autobrakesLighting.header, &autobrakesSelector.header,
                                        &autobrakesLight.header, nullptr};
CG_STATIC(autobrakesPlate, BMP_AUTOBRAKES_FACE, autobrakesChildren);
PELEMENT_HEADER autobrakesElements[] = {&autobrakesPlate.header, nullptr};

// OMI
CG_ICON(omiLighting, BMP_OMI_LIGHTING, 0, 0, 1, OmiBackground);
CG_ICON(omiIndication, BMP_OMI_INDICATION, 11, 3, 4, OmiIndication);
CG_ICON(reserveBrakesSwitch, BMP_RESERVE_BRAKES_SWITCH, 12, 112, 1, ReserveBrakesSwitch);
// The off and on lights share a bitmap but sit two pixels apart in both directions, so the lit
// legend shifts with the switch.
CG_ICON(reserveBrakesOff, BMP_RESERVE_BRAKES_LIGHT, 19, 133, 1, ReserveBrakesOffLight);
CG_ICON(reserveBrakesOn, BMP_RESERVE_BRAKES_LIGHT, 17, 131, 1, ReserveBrakesOnLight);
CG_ICON(brakeSource, BMP_BRAKE_SOURCE_LIGHT, 7, 173, 1, BrakeSourceLight);
PELEMENT_HEADER omiChildren[] = {&omiLighting.header,     &omiIndication.header, &reserveBrakesSwitch.header,
                                 &reserveBrakesOff.header, &reserveBrakesOn.header, &brakeSource.header, nullptr};
CG_STATIC(omiPlate, BMP_OMI_FACE, omiChildren);
PELEMENT_HEADER omiElements[] = {&omiPlate.header, nullptr};

// FOBrakePress
CG_ICON(brakePressLighting, BMP_FO_BRAKE_FACE, 0, 0, 1, BrakePressBackground);
CG_NEEDLE(brakePressNeedle, BMP_FO_BRAKE_NEEDLE, 24, 24, brakeScale, kBrakeScalePoints, BrakePressureNeedle);
PELEMENT_HEADER brakePressChildren[] = {&brakePressLighting.header, &brakePressNeedle.header, nullptr};
CG_STATIC(brakePressPlate, BMP_FO_BRAKE_FACE, brakePressChildren);
PELEMENT_HEADER brakePressElements[] = {&brakePressPlate.header, nullptr};

// FOSwitch
CG_ICON(foSwitchLighting, BMP_FO_SWITCH_FACE, 0, 0, 1, FoSwitchBackground);
// The buttons have no callback and never change their picture. Their clicks come from
// foSwitchMouseRects, whose rectangles start at the same points, (7, 20) and (26, 20).
CG_STATIC_AT(foSwitchButton1, BMP_SMALL_BUTTON, 7, 20);
CG_STATIC_AT(foSwitchButton2, BMP_SMALL_BUTTON, 26, 20);
PELEMENT_HEADER foSwitchChildren[] = {&foSwitchLighting.header, &foSwitchButton1.header, &foSwitchButton2.header, nullptr};
CG_STATIC(foSwitchPlate, BMP_FO_SWITCH_FACE, foSwitchChildren);
PELEMENT_HEADER foSwitchElements[] = {&foSwitchPlate.header, nullptr};

#undef CG_NEEDLE

// ---- Mouse rectangles ----------------------------------------------------------------------

constexpr ID kAutobrakesHelpId = 43900;

// Controls with two directions are split into adjoining halves. The lever moves up from y 82 to
// 166 and down from 166 to 250; the selector steps down from x 24 to 54 and up from 54 to 84.
// Moving a picture means moving its rectangles too.
MOUSERECT gearMouseRects[] = {
    CG_PARENT(101, 460, 0),
    CG_RECT(66, 192, 31, 31, CURSOR_HAND, kClick, PressAlternateGearExtend),
    CG_RECT(21, 82, 39, 84, CURSOR_LEFTARROW, kClick, MoveGearLeverUp),
    CG_RECT(21, 166, 39, 84, CURSOR_RIGHTARROW, kClick, MoveGearLeverDown),
    CG_RECT(24, 368, 30, 35, CURSOR_LEFTARROW, kClick, StepAlternateFlapsSelectorDown),
    CG_RECT(54, 368, 30, 35, CURSOR_RIGHTARROW, kClick, StepAlternateFlapsSelectorUp),
    CG_RECT(25, 420, 31, 35, CURSOR_HAND, kClick, SetLeftAlternateFlapsSwitch),
    CG_RECT(56, 420, 31, 35, CURSOR_HAND, kClick, SetRightAlternateFlapsSwitch),
    CG_END_PARENT, CG_END_LIST,
};
MOUSERECT gearFoMouseRects[] = {
    CG_PARENT(204, 330, 0),
    CG_RECT(167, 113, 31, 31, CURSOR_HAND, kClick, PressAlternateGearExtend),
    CG_RECT(124, 0, 35, 54, CURSOR_LEFTARROW, kClick, MoveGearLeverUp),
    CG_RECT(124, 54, 35, 54, CURSOR_RIGHTARROW, kClick, MoveGearLeverDown),
    CG_RECT(21, 168, 30, 35, CURSOR_LEFTARROW, kClick, StepAlternateFlapsSelectorDown),
    CG_RECT(51, 168, 30, 35, CURSOR_RIGHTARROW, kClick, StepAlternateFlapsSelectorUp),
    CG_RECT(114, 202, 30, 60, CURSOR_HAND, kClick, SetAlternateGear),
    CG_RECT(96, 280, 43, 45, CURSOR_HAND, kClick, SetGpwsFlapOverride),
    CG_RECT(149, 280, 43, 45, CURSOR_HAND, kClick, SetGpwsGearOverride),
    CG_RECT(15, 253, 31, 35, CURSOR_HAND, kClick, SetLeftAlternateFlapsSwitch),
    CG_RECT(50, 253, 31, 35, CURSOR_HAND, kClick, SetRightAlternateFlapsSwitch),
    CG_END_PARENT, CG_END_LIST,
};
// Here the lever's two directions lie side by side, down on the left and up on the right. The fuel
// control and stabilizer trim rectangles call handlers that are not part of the gear logic.
MOUSERECT gearClickMouseRects[] = {
    CG_PARENT(183, 204, 0),
    CG_RECT(4, 2, 46, 102, CURSOR_RIGHTARROW, kClick, MoveGearLeverDown),
    CG_RECT(60, 2, 48, 104, CURSOR_LEFTARROW, kClick, MoveGearLeverUp),
    CG_RECT(117, 1, 66, 63, CURSOR_HAND, kClick, SetLeftFuelControl),
    CG_RECT(118, 67, 65, 63, CURSOR_HAND, kClick, SetRightFuelControl),
    CG_RECT(1, 112, 33, 92, CURSOR_HAND, kClick, SetAlternateGear),
    CG_RECT(40, 112, 34, 92, CURSOR_HAND, kClick, SetLeftStabTrimCutout),
    CG_RECT(79, 112, 34, 92, CURSOR_HAND, kClick, SetRightStabTrimCutout),
    CG_END_PARENT, CG_END_LIST,
};
MOUSERECT autobrakesMouseRects[] = {
    CG_PARENT(133, 70, kAutobrakesHelpId),
    CG_RECT(43, 21, 26, 45, CURSOR_LEFTARROW, kClick, StepAutobrakeSelectorDown),
    CG_RECT(69, 21, 26, 45, CURSOR_RIGHTARROW, kClick, StepAutobrakeSelectorUp),
    CG_END_PARENT, CG_END_LIST,
};
MOUSERECT omiMouseRects[] = {
    CG_PARENT(52, 190, 0),
    CG_RECT(10, 110, 35, 35, CURSOR_HAND, kClick, ToggleReserveBrakes),
    CG_END_PARENT, CG_END_LIST,
};
// There is nothing to click on this gauge, but the list still needs its end mark.
MOUSERECT foBrakePressMouseRects[] = {CG_END_LIST};
MOUSERECT foSwitchMouseRects[] = {
    CG_PARENT(50, 50, 0),
    CG_RECT(7, 20, 14, 18, CURSOR_HAND, kClick, RefreshAllPanels),
    CG_RECT(26, 20, 14, 18, CURSOR_HAND, kClick, SendPanelEvent61),
    CG_END_PARENT, CG_END_LIST,
};

}  // namespace

// On the ground the lever only moves from down to moving-up; in the air, with
// the right bus or the alternate extension, it goes up.
BOOL FSAPI MoveGearLeverUp(PPIXPOINT, FLAGS32) {
    // lever is a reference, so each assignment changes the record at once. In the air with power,
    // one click takes it from down through moving-up to up. Without power it stops at moving-up,
    // and a later click with power finishes the move.
    int32_t& lever = gearFlapsRecord->gearLever;
    const bool onGround = SimToken(TOKEN_ON_GROUND) != 0.0;
    if (lever == GEAR_LEVER_DOWN) lever = GEAR_LEVER_MOVING_UP;
    // The gear event is sent only here, together with the lever reaching up. A click with the
    // lever already up sends it again.
    if (!onGround && (RightAcPowered() || gearFlapsRecord->alternateExtensionInProgress != 0)) {
        lever = GEAR_LEVER_UP;
        SendEvent(kEventGearUp, 0);
    }
    return 0;
}

BOOL FSAPI MoveGearLeverDown(PPIXPOINT, FLAGS32) {
    int32_t& lever = gearFlapsRecord->gearLever;
    // From up it takes two clicks, first to moving-down and then to down. From moving-up a single
    // click returns it to down. Unlike the way up, neither power nor being in the air is tested.
    if (lever == GEAR_LEVER_MOVING_UP || lever == GEAR_LEVER_MOVING_DOWN) lever = GEAR_LEVER_DOWN;
    else if (lever == GEAR_LEVER_UP) lever = GEAR_LEVER_MOVING_DOWN;
    // Tests the state after the step, so the first click from up sends nothing. A click with the
    // lever already down repeats the event.
    if (lever == GEAR_LEVER_DOWN) SendEvent(kEventGearDown, 0);
    return 0;
}

BOOL FSAPI PressAlternateGearExtend(PPIXPOINT, FLAGS32) {
    // The click sound is given the state from before the press, so this must come before the
    // assignment; afterwards the value would be 1 on every press. Pressing again does not clear
    // the flag, and while it is set MoveGearLeverUp accepts it in place of the right bus.
    PlaySwitchClick(gearFlapsRecord->alternateExtensionInProgress);
    gearFlapsRecord->alternateExtensionInProgress = 1;
    return 0;
}

BOOL FSAPI StepAlternateFlapsSelectorDown(PPIXPOINT, FLAGS32) {
    // Step first, then send, so that the flaps get the new position. Nothing is sent at position 0
    // or while the pair of switches is incomplete.
    StepSelectorDown(gearFlapsRecord->alternateFlapsSelector);
    SendAlternateFlapsPosition();
    return 0;
}

BOOL FSAPI StepAlternateFlapsSelectorUp(PPIXPOINT, FLAGS32) {
    // The upper limit is kFlapLeverPositions, not one less, because selector positions start at 1
    // for the first flap setting.
    StepSelectorUp(gearFlapsRecord->alternateFlapsSelector, kFlapLeverPositions);
    SendAlternateFlapsPosition();
    return 0;
}

BOOL FSAPI SetLeftAlternateFlapsSwitch(PPIXPOINT, FLAGS32 flags) {
    int32_t& left = gearFlapsRecord->alternateFlapsArmSwitch2;
    // The sound follows an accepted change only, and is given the new switch value.
    if (SetAlternateFlapsSwitch(left, gearFlapsRecord->alternateFlapsArmSwitch1, flags)) PlaySwitchClick(left);
    return 0;
}

BOOL FSAPI SetRightAlternateFlapsSwitch(PPIXPOINT, FLAGS32 flags) {
    int32_t& right = gearFlapsRecord->alternateFlapsArmSwitch1;
    // The click gets the opposite of the new value here, while the left switch passes its value as
    // it is.
    if (SetAlternateFlapsSwitch(right, gearFlapsRecord->alternateFlapsArmSwitch2, flags)) PlaySwitchClick(right == 0 ? 1 : 0);
    return 0;
}

BOOL FSAPI StepAutobrakeSelectorDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(gearFlapsRecord->autobrakeSelector), 0; }
BOOL FSAPI StepAutobrakeSelectorUp(PPIXPOINT, FLAGS32) {
    return StepSelectorUp(gearFlapsRecord->autobrakeSelector, AUTOBRAKE_MAX), 0;
}

BOOL FSAPI ToggleReserveBrakes(PPIXPOINT, FLAGS32 flags) {
    int32_t& reserve = gearFlapsRecord->reserveBrakes;
    if (SetByValueSilent(reserve, flags)) {
        PlaySwitchClick(reserve == 0 ? 1 : 0);
        // Set only after an accepted change. From then on one of the two reserve brake lights can
        // show.
        gearFlapsRecord->reserveBrakesChanged = 1;
    }
    return 0;
}

// Every gauge redraws, the simulator's panels start again and the alert display
// is rebuilt.
BOOL FSAPI RefreshAllPanels(PPIXPOINT, FLAGS32) {
    // -1 sets every bit of the signed words, just as 0xFFFFFFFF does for the unsigned one between
    // them.
    cockpitStateRecord->secondRedrawBits = -1;
    cockpitStateRecord->gaugeRedrawBits = 0xFFFFFFFFu;
    cockpitStateRecord->thirdRedrawBits = -1;
    for (int32_t event = 0; event < kPanelInitEvents; ++event) SendEvent(kEventPanelInit1 + event, 0);
    alertRecord->displayChanged = 1;
    return 0;
}

BOOL FSAPI SendPanelEvent61(PPIXPOINT, FLAGS32) { return trigger_key_event(kEventPanel, kPanelEvent61), 0; }

double LeadingEdgeDisagreementLight() {
    // The leading edge light goes dark with the left alternate switch, the trailing edge light
    // with the right one. Each switch therefore silences only its own light.
    if (!RightAcPowered() || gearFlapsRecord->alternateFlapsArmSwitch2 != 0) return kDark;
    const int32_t left = LeadingEdgePositionClass(static_cast<uint16_t>(hydraulicsRecord->leftFlapPosition));
    const int32_t right = LeadingEdgePositionClass(static_cast<uint16_t>(hydraulicsRecord->rightFlapPosition));
    // Handle 16383 is class 2. With the left side at 14000 (class 2) and the right at 9000 (class
    // 1), the sides differ and the light comes on whatever the hydraulic power.
    return LitWhen(FlapsDisagree(LeadingEdgeHandleClass(FlapToken(kTokenFlapHandle)), left, right));
}

double TrailingEdgeDisagreementLight() {
    if (!RightAcPowered() || gearFlapsRecord->alternateFlapsArmSwitch1 != 0) return kDark;
    // Uses the same two flap positions as the leading edge light, but sorts them by detent instead
    // of the coarser classes. The handle must go through the matching FlapHandleDetent for the
    // comparison to mean anything.
    const int32_t left = FlapPositionDetent(static_cast<uint16_t>(hydraulicsRecord->leftFlapPosition));
    const int32_t right = FlapPositionDetent(static_cast<uint16_t>(hydraulicsRecord->rightFlapPosition));
    // A load relief fault lights it even when handle and surfaces agree, but the bus and switch
    // tests above still come first.
    return LitWhen(FlapsDisagree(FlapHandleDetent(FlapToken(kTokenFlapHandle)), left, right) ||
                   gearFlapsRecord->flapLoadReliefFaultLight != 0);
}

GAUGEHDR gearGauge = CG_GAUGE("Gear", gearElements, 101, 120, SharedGaugeCallback, gearMouseRects);
// This is the one gauge here with a callback of its own; the others share SharedGaugeCallback.
GAUGEHDR gearFoGauge = CG_GAUGE("GearFO", gearFoElements, 204, 120, GearFOGaugeCallback, gearFoMouseRects);
GAUGEHDR gearClickGauge = CG_GAUGE("GearClick", gearClickElements, 50, 50, SharedGaugeCallback, gearClickMouseRects);
GAUGEHDR autobrakesGauge = CG_GAUGE("Autobrakes", autobrakesElements, 133, 60, SharedGaugeCallback, autobrakesMouseRects);
GAUGEHDR omiGauge = CG_GAUGE("OMI", omiElements, 52, 52, SharedGaugeCallback, omiMouseRects);
GAUGEHDR foBrakePressGauge =
    CG_GAUGE("FOBrakePress", brakePressElements, 49, 49, SharedGaugeCallback, foBrakePressMouseRects);
GAUGEHDR foSwitchGauge = CG_GAUGE("FOSwitch", foSwitchElements, 50, 50, SharedGaugeCallback, foSwitchMouseRects);
