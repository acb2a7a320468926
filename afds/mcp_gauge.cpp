// The MCP gauge: the panel face with its digit drums, switch positions and mode
// lights, and the 39 rectangles; and the GASwitch gauge with its one rectangle.
#include "afds/mcp_gauge.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "afds/afds_art.h"
#include "afds/afds_common.h"
#include "afds/module/afds_frame.h"
#include "afds/module/afds_services.h"
#include "afds/mcp.h"
#include "afds/pitch_modes.h"
#include "afds/roll_modes.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/gauge_guard.h"

namespace {

// An icon callback returns this to show no picture, so it must stay outside the picture numbers,
// which start at 0. McpElementUpdate also returns it for an unknown name or a hidden drum.
constexpr double kHidden = -1.0;

// The windows need only the battery bus, while the mode lights use Powered and need a main bus. On
// the battery alone the digits can show with the mode lights dark.
bool DisplaysPowered() { return BusPowered(electricalRecord->batteryBus); }
bool Powered() { return EitherMainBusPowered(); }
bool FloodLit() { return cockpitStateRecord->floodLightsOn != 0; }

// Touches the hidden bit alone and keeps the element's other image flags.
void ShowElement(PELEMENT_HEADER element, bool shown) {
    if (shown) element->image_flags &= ~IMAGE_HIDDEN;
    else element->image_flags |= IMAGE_HIDDEN;
}

// Sets the state both ways on each call, so the picture follows the flood lights on and off.
void LightByFloods(PELEMENT_HEADER element) {
    if (FloodLit()) LightElement(element);
    else DarkenElement(element);
}

// A drum shows a digit at 99 - 10 x digit; a fractional digit rolls it between two.
double DrumPosition(double digit) { return 99.0 - 10.0 * digit; }

// The sign is dropped before the division, so Digit(-18, 10) is 1 and Digit(-18, 1) is 8. The
// place is a power of ten and must not be zero.
int32_t Digit(int32_t value, int32_t place) { return std::abs(value) / place % 10; }

// A drum is a moving image and has no picture number that means hidden, so the hidden flag does
// that work. The 0.0 returned with it is only a filler.
double DrumOrHidden(PELEMENT_HEADER element, bool shown, double digit) {
    ShowElement(element, shown);
    return shown ? DrumPosition(digit) : 0.0;
}

// Picture 0 is the only picture of the lights that use this, so the result is either that picture
// or none.
double LightWhen(bool lit) { return lit ? 0.0 : kHidden; }

// ---- Face and drums ------------------------------------------------------------------

FLOAT64 FSAPI FaceCallback(PELEMENT_HEADER element) {
    // The bit is only read here, not cleared.
    if (cockpitStateRecord->gaugeRedrawBits & REDRAW_MCP) RedrawElement(element);
    if (FloodLit()) LightElement(element);
    // The face has three pictures. The virtual cockpit takes picture 2; otherwise the flood light
    // value is itself the picture number, so it has to be 0 or 1.
    return IsVirtualCockpit ? 2.0 : static_cast<double>(cockpitStateRecord->floodLightsOn);
}

// Without speed intervention the whole speed window is blank, digits and Mach point alike.
bool SpeedShown() { return DisplaysPowered() && afdsRecord->speedIntervention != 0; }
// The drum number is the power of ten. A window of 250 puts drum 2 at 79, drum 1 at 49 and drum 0
// at 99. The same field supplies the digits for IAS and Mach.
FLOAT64 FSAPI SpeedDrum0(PELEMENT_HEADER e) { return DrumOrHidden(e, SpeedShown(), Digit(afdsRecord->speedWindow, 1)); }
FLOAT64 FSAPI SpeedDrum1(PELEMENT_HEADER e) { return DrumOrHidden(e, SpeedShown(), Digit(afdsRecord->speedWindow, 10)); }
FLOAT64 FSAPI SpeedDrum2(PELEMENT_HEADER e) { return DrumOrHidden(e, SpeedShown(), Digit(afdsRecord->speedWindow, 100)); }

FLOAT64 FSAPI MachPoint(PELEMENT_HEADER) {
    // Runs before the unit is read, so the point shows the new unit in the same update. It also
    // runs while the window is blank. The changeover compares two successive calls, so any further
    // call of this callback counts as one of them.
    RunSpeedChangeover();
    return LightWhen(SpeedShown() && afdsRecord->speedWindowMach == SPEED_WINDOW_MACH);
}

// The units drum rolls with the fraction; the tens drum turns during the last
// unit before it changes.
double HeadingUnits() { return std::fmod(std::fmax(afdsRecord->headingWindow, 0.0), 10.0); }
// The fraction is kept: a heading of 123.4 gives units of 3.4 and a position of 65, between digits
// 3 and 4. A negative window value counts as 0.
FLOAT64 FSAPI HeadingDrum0(PELEMENT_HEADER e) { return DrumOrHidden(e, DisplaysPowered(), HeadingUnits()); }
FLOAT64 FSAPI HeadingDrum1(PELEMENT_HEADER e) {
    // The tens digit is taken from whole degrees; the part that rolls is added separately below.
    const int32_t heading = static_cast<int32_t>(afdsRecord->headingWindow);
    const double units = HeadingUnits();
    // At 129.5 the units are 9.5 and the roll 0.5, so the tens drum stands at 2.5. At 128.5 the
    // roll is 0 and the drum rests on 2.
    const double roll = units > 9.0 ? units - 9.0 : 0.0;
    return DrumOrHidden(e, DisplaysPowered(), Digit(heading, 10) + roll);
}
// This drum does not roll: it shows 1 at 199.5 and jumps to 2 at 200.
FLOAT64 FSAPI HeadingDrum2(PELEMENT_HEADER e) {
    return DrumOrHidden(e, DisplaysPowered(), Digit(static_cast<int32_t>(afdsRecord->headingWindow), 100));
}

// The last two digits are dropped, so 35000 becomes 350 and the three drums show 3, 5 and 0.
int32_t AltitudeHundreds() { return static_cast<int32_t>(afdsRecord->altitudeWindow) / 100; }
FLOAT64 FSAPI AltitudeDrum0(PELEMENT_HEADER e) { return DrumOrHidden(e, DisplaysPowered(), Digit(AltitudeHundreds(), 1)); }
FLOAT64 FSAPI AltitudeDrum1(PELEMENT_HEADER e) { return DrumOrHidden(e, DisplaysPowered(), Digit(AltitudeHundreds(), 10)); }
FLOAT64 FSAPI AltitudeDrum2(PELEMENT_HEADER e) { return DrumOrHidden(e, DisplaysPowered(), Digit(AltitudeHundreds(), 100)); }

// The window goes blank as soon as altitude capture latches, even if V/S is still the active pitch
// mode. VsLight tests the same two conditions, but on a main bus.
bool VsShown() {
    return DisplaysPowered() && afdsRecord->pitchModeActive == PITCH_VS && afdsRecord->altitudeCaptureLatch == 0;
}
// Division truncates towards zero, so -1800 gives -18. Digit then ignores the sign, which VsSign
// shows instead.
int32_t VsHundreds() { return afdsRecord->verticalSpeedWindow / 100; }
FLOAT64 FSAPI VsDrum0(PELEMENT_HEADER e) { return DrumOrHidden(e, VsShown(), Digit(VsHundreds(), 1)); }
FLOAT64 FSAPI VsDrum1(PELEMENT_HEADER e) { return DrumOrHidden(e, VsShown(), Digit(VsHundreds(), 10)); }
FLOAT64 FSAPI VsSign(PELEMENT_HEADER) {
    // A selected zero has digits but no sign. Otherwise picture 0 stands for a positive value and
    // picture 1 for a negative one.
    if (!VsShown() || afdsRecord->verticalSpeedWindow == 0) return kHidden;
    return afdsRecord->verticalSpeedWindow > 0 ? 0.0 : 1.0;
}

// ---- Switches --------------------------------------------------------------------------

FLOAT64 FSAPI DisconnectBar(PELEMENT_HEADER) { return LightWhen(afdsRecord->autopilotStatus == AP_BAR_DOWN); }
// The CMD lights follow their flags alone; no bus is tested here, unlike in the mode lights below.
FLOAT64 FSAPI CmdLeftLight(PELEMENT_HEADER) { return LightWhen(afdsRecord->cmdLeft != 0); }
FLOAT64 FSAPI CmdCenterLight(PELEMENT_HEADER) { return LightWhen(afdsRecord->cmdCenter != 0); }
FLOAT64 FSAPI CmdRightLight(PELEMENT_HEADER) { return LightWhen(afdsRecord->cmdRight != 0); }

// The record's value is returned as the picture number of a two-picture icon, so it has to be 0 or
// 1.
FLOAT64 FSAPI CaptainFdSwitch(PELEMENT_HEADER e) {
    LightByFloods(e);
    return afdsRecord->captainFdSwitch;
}
FLOAT64 FSAPI FirstOfficerFdSwitch(PELEMENT_HEADER e) {
    LightByFloods(e);
    return afdsRecord->firstOfficerFdSwitch;
}
// The switch has no field of its own here: any mode other than AT_OFF shows it in the armed
// position, and it drops back when the mode becomes AT_OFF.
double AutothrottleSwitchPosition() { return afdsRecord->autothrottleMode != AT_OFF ? 1.0 : 0.0; }
// The lit and unlit switches are two icons at the same place. Their tests are opposites, so
// exactly one of them shows a picture; a change to one test must be made in both.
FLOAT64 FSAPI AutothrottleSwitchLit(PELEMENT_HEADER) { return FloodLit() ? AutothrottleSwitchPosition() : kHidden; }
FLOAT64 FSAPI AutothrottleSwitchUnlit(PELEMENT_HEADER) { return FloodLit() ? kHidden : AutothrottleSwitchPosition(); }
// The same pairing with six pictures, so the selector has to lie between 0 and 5.
FLOAT64 FSAPI BankSelectorLit(PELEMENT_HEADER) { return FloodLit() ? afdsRecord->bankLimitSelector : kHidden; }
FLOAT64 FSAPI BankSelectorUnlit(PELEMENT_HEADER) { return FloodLit() ? kHidden : afdsRecord->bankLimitSelector; }

// ---- Mode lights ---------------------------------------------------------------------

int32_t Pitch() { return afdsRecord->pitchModeActive; }
int32_t Roll() { return afdsRecord->rollModeActive; }
int32_t Autothrottle() { return afdsRecord->autothrottleMode; }
// The latch is separate from the pitch mode, which may still read FLCH, V/S or VNAV during a
// capture. The lights therefore have to test both.
bool Capturing() { return afdsRecord->altitudeCaptureLatch != 0; }

FLOAT64 FSAPI N1Light(PELEMENT_HEADER) {
    // In throttle hold the light stays on only with no pitch mode or the takeoff flight director
    // mode. Throttle hold with any other pitch mode leaves it dark.
    return LightWhen(Powered() && (Autothrottle() == AT_N1 ||
                                   (Autothrottle() == AT_THROTTLE_HOLD && (Pitch() == PITCH_NONE || Pitch() == PITCH_FD_TAKEOFF))));
}
FLOAT64 FSAPI SpeedLight(PELEMENT_HEADER) {
    // FLCH overrides the autothrottle test both ways: while capturing, the light is on whatever
    // the autothrottle mode, and before capture it is off even in AT_SPD. In other pitch modes
    // AT_SPD alone decides.
    const bool flchCapturing = Pitch() == PITCH_FLCH && Capturing();
    const bool flchWithoutCapture = Pitch() == PITCH_FLCH && !Capturing();
    return LightWhen(Powered() && (flchCapturing || (Autothrottle() == AT_SPD && !flchWithoutCapture)));
}
FLOAT64 FSAPI AltitudeHoldLight(PELEMENT_HEADER) {
    // A capture lights this button before altitude hold is the active mode. A capture out of V/S
    // thus moves the light from V/S to here, while VNAV keeps its own light and leaves this one
    // dark.
    return LightWhen(Powered() && (Pitch() == PITCH_ALT_HOLD || (Capturing() && Pitch() != PITCH_VNAV)));
}
FLOAT64 FSAPI VsLight(PELEMENT_HEADER) {
    const bool lit = Powered() && Pitch() == PITCH_VS && !Capturing();
    // Drawing this light has a side effect: as long as it is lit, each call clears the mode change
    // flag. Removing or skipping the callback would leave the flag set.
    if (lit) afdsRecord->pitchModeChanged = 0;
    return LightWhen(lit);
}
// At capture this light goes out, and the speed and altitude hold lights come on together in its
// place.
FLOAT64 FSAPI FlchLight(PELEMENT_HEADER) { return LightWhen(Powered() && Pitch() == PITCH_FLCH && !Capturing()); }
// Lit while armed as well as active, like LNAV and back course. Heading hold below is lit only
// when active.
FLOAT64 FSAPI VnavLight(PELEMENT_HEADER) { return LightWhen(Powered() && IsPitchModeActiveOrArmed(PITCH_VNAV)); }
FLOAT64 FSAPI HeadingHoldLight(PELEMENT_HEADER) { return LightWhen(Powered() && Roll() == ROLL_HDG_HOLD); }
FLOAT64 FSAPI LnavLight(PELEMENT_HEADER) { return LightWhen(Powered() && IsRollModeActiveOrArmed(ROLL_LNAV)); }
FLOAT64 FSAPI BackCourseLight(PELEMENT_HEADER) { return LightWhen(Powered() && IsRollModeActiveOrArmed(ROLL_BCRS)); }
FLOAT64 FSAPI ApproachLight(PELEMENT_HEADER) {
    // The comparison relies on the order of the autoland values: everything above AUTOLAND_REDUCED
    // lights the button even without glide slope.
    return LightWhen(Powered() && (IsPitchModeActiveOrArmed(PITCH_GS) || afdsRecord->autolandStatus > AUTOLAND_REDUCED));
}
FLOAT64 FSAPI LocalizerLight(PELEMENT_HEADER) {
    // Dark once the glide slope is armed or active, since the approach light then covers both. It
    // also goes dark from AUTOLAND_MULTI_CHANNEL_1 upward, again by the order of the values.
    return LightWhen(Powered() && IsRollModeActiveOrArmed(ROLL_LOC) && !IsPitchModeActiveOrArmed(PITCH_GS) &&
                     afdsRecord->autolandStatus < AUTOLAND_MULTI_CHANNEL_1);
}

// ---- Element list -------------------------------------------------------------------------

#define MCP_ICON(var, bitmap, x, y, pictures, callback)                                                        \
    ELEMENT_ICON var = {{ELEMENT_TYPE_ICON, bitmap, {x, y}, {0, 0}, nullptr, nullptr, nullptr, 0, 0, 0, nullptr}, \
                        {0}, GuardedElement<callback>, pictures, 0, -1}

// The first callback, for x, is null, so a drum moves only vertically. The range 0 to 99 fits
// DrumPosition, where digit 0 lies at 99 and digit 9 at 9. The callback is a template argument, so
// each drum gets its own guarded wrapper.
#define MCP_DRUM(var, x, y, callback)                                                                          \
    ELEMENT_MOVING_IMAGE var = {                                                                                \
        {ELEMENT_TYPE_MOVING_IMAGE, BMP_DRUM, {x, y}, {0, 0}, nullptr, nullptr, nullptr, 0, 0, 0, nullptr},     \
        {0}, nullptr, 0.0, 0.0, 0.0, {0}, GuardedElement<callback>, 0.0, 99.0, 1.0, 0.0, 0.0}

// The drums stand 10 pixels apart with the highest digit on the left, so the drum numbers fall
// from left to right.
MCP_DRUM(speedDrum2, 74, 10, SpeedDrum2);
MCP_DRUM(speedDrum1, 84, 10, SpeedDrum1);
MCP_DRUM(speedDrum0, 94, 10, SpeedDrum0);
MCP_ICON(machPoint, BMP_MACH_POINT, 70, 12, 1, MachPoint);
MCP_DRUM(headingDrum2, 184, 10, HeadingDrum2);
MCP_DRUM(headingDrum1, 194, 10, HeadingDrum1);
MCP_DRUM(headingDrum0, 204, 10, HeadingDrum0);
MCP_ICON(vsSign, BMP_VS_SIGN, 255, 10, 2, VsSign);
MCP_DRUM(vsDrum1, 265, 10, VsDrum1);
MCP_DRUM(vsDrum0, 275, 10, VsDrum0);
MCP_DRUM(altitudeDrum2, 345, 10, AltitudeDrum2);
MCP_DRUM(altitudeDrum1, 355, 10, AltitudeDrum1);
MCP_DRUM(altitudeDrum0, 365, 10, AltitudeDrum0);
MCP_ICON(disconnectBar, BMP_DISCONNECT_BAR, 466, 101, 1, DisconnectBar);
MCP_ICON(cmdLeftLight, BMP_CMD_LIGHT, 458, 31, 1, CmdLeftLight);
MCP_ICON(cmdCenterLight, BMP_CMD_LIGHT, 492, 31, 1, CmdCenterLight);
MCP_ICON(cmdRightLight, BMP_CMD_LIGHT, 525, 31, 1, CmdRightLight);
MCP_ICON(captainFdSwitch, BMP_FD_SWITCH, 0, 43, 2, CaptainFdSwitch);
MCP_ICON(firstOfficerFdSwitch, BMP_FD_SWITCH, 568, 43, 2, FirstOfficerFdSwitch);
// Both icons of a lit and unlit pair need the same position and number of pictures, or the switch
// would jump when the flood lights change.
MCP_ICON(autothrottleSwitchLit, BMP_AT_SWITCH_LIT, 32, 21, 2, AutothrottleSwitchLit);
MCP_ICON(autothrottleSwitchUnlit, BMP_AT_SWITCH, 32, 21, 2, AutothrottleSwitchUnlit);
MCP_ICON(bankSelectorLit, BMP_BANK_SELECTOR_LIT, 180, 41, 6, BankSelectorLit);
MCP_ICON(bankSelectorUnlit, BMP_BANK_SELECTOR, 180, 41, 6, BankSelectorUnlit);
MCP_ICON(n1Light, BMP_MODE_LIGHT, 35, 54, 1, N1Light);
MCP_ICON(speedLight, BMP_MODE_LIGHT, 36, 86, 1, SpeedLight);
MCP_ICON(altitudeHoldLight, BMP_MODE_LIGHT, 366, 87, 1, AltitudeHoldLight);
MCP_ICON(vsLight, BMP_MODE_LIGHT, 312, 87, 1, VsLight);
MCP_ICON(flchLight, BMP_MODE_LIGHT, 136, 87, 1, FlchLight);
MCP_ICON(vnavLight, BMP_MODE_LIGHT, 136, 51, 1, VnavLight);
MCP_ICON(headingHoldLight, BMP_MODE_LIGHT, 191, 87, 1, HeadingHoldLight);
MCP_ICON(lnavLight, BMP_MODE_LIGHT, 136, 24, 1, LnavLight);
MCP_ICON(backCourseLight, BMP_MODE_LIGHT, 423, 25, 1, BackCourseLight);
MCP_ICON(approachLight, BMP_MODE_LIGHT, 423, 88, 1, ApproachLight);
MCP_ICON(localizerLight, BMP_MODE_LIGHT, 423, 61, 1, LocalizerLight);
// The backlit legends over the whole face: black shows the face through.
ELEMENT_ICON panelLighting = {{ELEMENT_TYPE_ICON, BMP_PANEL_LIGHTING, {0, 0}, {0, 0}, nullptr, nullptr, nullptr,
                               IMAGE_USE_TRANSPARENCY, 0, 0, nullptr},
                              {0}, GuardedElement<PoweredVisibilityCallback>, 1, 0, -1};

#undef MCP_ICON
#undef MCP_DRUM

// The panel lighting comes last so that its transparent legends lie over all the other children.
// The list must end in nullptr.
PELEMENT_HEADER faceChildren[] = {
    &speedDrum2.header, &speedDrum1.header, &speedDrum0.header, &machPoint.header,
    &headingDrum2.header, &headingDrum1.header, &headingDrum0.header, &vsSign.header,
    &vsDrum1.header, &vsDrum0.header, &altitudeDrum2.header, &altitudeDrum1.header,
    &altitudeDrum0.header, &disconnectBar.header, &cmdLeftLight.header, &cmdCenterLight.header,
    &cmdRightLight.header, &captainFdSwitch.header, &firstOfficerFdSwitch.header, &autothrottleSwitchLit.header,
    &autothrottleSwitchUnlit.header, &bankSelectorLit.header, &bankSelectorUnlit.header, &n1Light.header,
    &speedLight.header, &altitudeHoldLight.header, &vsLight.header, &flchLight.header,
    &vnavLight.header, &headingHoldLight.header, &lnavLight.header, &backCourseLight.header,
    &approachLight.header, &localizerLight.header, &panelLighting.header, nullptr,
};

// Root of the element tree. Its three pictures match the values 0 to 2 that FaceCallback returns.
ELEMENT_ICON mcpFace = {
    {ELEMENT_TYPE_ICON, BMP_MCP_FACE, {0, 0}, {0, 0}, nullptr, faceChildren, nullptr, 0, 0, 0, nullptr},
    {0}, GuardedElement<FaceCallback>, 3, 0, 0,
};
PELEMENT_HEADER mcpElements[] = {&mcpFace.header, nullptr};

// Holds plain pointers to a literal and to a static element; it owns neither.
struct NamedElement {
    const char* name;
    PELEMENT_HEADER element;
};

// The names are the lookup keys of McpElement and must match exactly, case included. The panel
// lighting has no entry, so a lookup for it yields nullptr. McpElementUpdate accepts only icons
// and moving images, so no other element type may be added.
const NamedElement kNamedElements[] = {
    {"Face", &mcpFace.header},
    {"SpeedDrum0", &speedDrum0.header}, {"SpeedDrum1", &speedDrum1.header}, {"SpeedDrum2", &speedDrum2.header},
    {"MachPoint", &machPoint.header},
    {"HeadingDrum0", &headingDrum0.header}, {"HeadingDrum1", &headingDrum1.header}, {"HeadingDrum2", &headingDrum2.header},
    {"VsSign", &vsSign.header}, {"VsDrum0", &vsDrum0.header}, {"VsDrum1", &vsDrum1.header},
    {"AltitudeDrum0", &altitudeDrum0.header}, {"AltitudeDrum1", &altitudeDrum1.header},
    {"AltitudeDrum2", &altitudeDrum2.header},
    {"DisconnectBar", &disconnectBar.header},
    {"CmdLeftLight", &cmdLeftLight.header}, {"CmdCenterLight", &cmdCenterLight.header},
    {"CmdRightLight", &cmdRightLight.header},
    {"CaptainFdSwitch", &captainFdSwitch.header}, {"FirstOfficerFdSwitch", &firstOfficerFdSwitch.header},
    {"AutothrottleSwitchLit", &autothrottleSwitchLit.header}, {"AutothrottleSwitchUnlit", &autothrottleSwitchUnlit.header},
    {"BankSelectorLit", &bankSelectorLit.header}, {"BankSelectorUnlit", &bankSelectorUnlit.header},
    {"N1Light", &n1Light.header}, {"SpeedLight", &speedLight.header}, {"AltitudeHoldLight", &altitudeHoldLight.header},
    {"VsLight", &vsLight.header}, {"FlchLight", &flchLight.header}, {"VnavLight", &vnavLight.header},
    {"HeadingHoldLight", &headingHoldLight.header}, {"LnavLight", &lnavLight.header},
    {"BackCourseLight", &backCourseLight.header}, {"ApproachLight", &approachLight.header},
    {"LocalizerLight", &localizerLight.header},
};

// ---- Mouse rectangles ------------------------------------------------------------------------

constexpr FLAGS kButtonFlags = MOUSE_LEFTSINGLE;
// A knob rectangle has one handler for the click and both wheel directions; the flags passed to it
// tell them apart.
constexpr FLAGS kKnobFlags = MOUSE_LEFTSINGLE | MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN;
constexpr ENUM kCursorDown = CURSOR_LEFTARROW;   // cursor id 3
constexpr ENUM kCursorUp = CURSOR_RIGHTARROW;    // cursor id 4
constexpr ENUM kCursorHand = CURSOR_HAND;        // cursor id 5

// The handler is a template argument, which gives each one its own guarded function with the plain
// mouse signature. The GASwitch gauge uses the macro too, so it stays defined until after that
// table.
#define MCP_RECT(x, y, w, h, cursor, flags, handler) \
    {MOUSE_RECT_CHILD, {x, y, w, h}, cursor, 0, flags, 0, GuardedMouse<handler>, nullptr, nullptr, 0}

// The parent takes index 0, so rectangle n is at index n, from 1 to 39. McpRectangle depends on
// this, and inserting a rectangle renumbers those after it. Speed, heading, vertical speed and
// altitude each have two pairs: one at the knob and one over the halves of the window.
MOUSERECT mcpMouseRects[] = {
    {MOUSE_RECT_PARENT, {0, 0, 587, 140}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
    MCP_RECT(64, 77, 20, 40, kCursorDown, kKnobFlags, DecreaseSelectedSpeed),
    MCP_RECT(112, 77, 20, 40, kCursorUp, kKnobFlags, IncreaseSelectedSpeed),
    MCP_RECT(68, 28, 30, 20, kCursorDown, kKnobFlags, DecreaseSelectedSpeed),
    MCP_RECT(98, 28, 30, 20, kCursorUp, kKnobFlags, IncreaseSelectedSpeed),
    MCP_RECT(164, 41, 22, 22, kCursorHand, kButtonFlags, DecreaseBankLimit),
    MCP_RECT(215, 41, 22, 22, kCursorHand, kButtonFlags, IncreaseBankLimit),
    MCP_RECT(164, 59, 23, 32, kCursorDown, kKnobFlags, DecreaseSelectedHeading),
    MCP_RECT(220, 59, 23, 32, kCursorUp, kKnobFlags, IncreaseSelectedHeading),
    MCP_RECT(172, 28, 30, 20, kCursorDown, kKnobFlags, DecreaseSelectedHeading),
    MCP_RECT(202, 28, 30, 20, kCursorUp, kKnobFlags, IncreaseSelectedHeading),
    MCP_RECT(270, 59, 15, 26, kCursorDown, kKnobFlags, DecreaseVerticalSpeed),
    MCP_RECT(270, 85, 15, 26, kCursorUp, kKnobFlags, IncreaseVerticalSpeed),
    MCP_RECT(243, 28, 40, 20, kCursorDown, kKnobFlags, DecreaseVerticalSpeed),
    MCP_RECT(283, 28, 40, 20, kCursorUp, kKnobFlags, IncreaseVerticalSpeed),
    MCP_RECT(347, 51, 15, 30, kCursorDown, kKnobFlags, DecreaseSelectedAltitude),
    MCP_RECT(393, 51, 15, 30, kCursorUp, kKnobFlags, IncreaseSelectedAltitude),
    MCP_RECT(335, 28, 40, 20, kCursorDown, kKnobFlags, DecreaseSelectedAltitude),
    MCP_RECT(375, 28, 40, 20, kCursorUp, kKnobFlags, IncreaseSelectedAltitude),
    MCP_RECT(32, 21, 30, 30, kCursorHand, kButtonFlags, SetAutothrottleArm),
    MCP_RECT(35, 54, 25, 25, kCursorHand, kButtonFlags, PressN1Mode),
    MCP_RECT(36, 86, 25, 25, kCursorHand, kButtonFlags, PressSpeedMode),
    MCP_RECT(136, 24, 25, 25, kCursorHand, kButtonFlags, PressLnav),
    MCP_RECT(136, 51, 25, 25, kCursorHand, kButtonFlags, PressVnav),
    MCP_RECT(136, 87, 25, 25, kCursorHand, kButtonFlags, PressFlightLevelChange),
    MCP_RECT(458, 31, 25, 25, kCursorHand, kButtonFlags, EngageAutopilotLeft),
    MCP_RECT(492, 31, 25, 25, kCursorHand, kButtonFlags, EngageAutopilotCenter),
    MCP_RECT(525, 31, 25, 25, kCursorHand, kButtonFlags, EngageAutopilotRight),
    MCP_RECT(466, 101, 73, 20, kCursorHand, kButtonFlags, OperateDisconnectBar),
    MCP_RECT(0, 43, 30, 30, kCursorHand, kButtonFlags, SetCaptainFlightDirector),
    MCP_RECT(568, 43, 30, 30, kCursorHand, kButtonFlags, SetFirstOfficerFlightDirector),
    MCP_RECT(423, 25, 25, 25, kCursorHand, kButtonFlags, PressBackCourse),
    MCP_RECT(423, 61, 25, 25, kCursorHand, kButtonFlags, PressLocalizer),
    MCP_RECT(423, 88, 25, 25, kCursorHand, kButtonFlags, PressApproach),
    MCP_RECT(91, 76, 24, 24, kCursorHand, kButtonFlags, ToggleSpeedIntervention),
    MCP_RECT(73, 63, 12, 12, kCursorHand, kButtonFlags, ToggleIasMach),
    MCP_RECT(194, 59, 18, 18, kCursorHand, kButtonFlags, PressHeadingSelect),
    MCP_RECT(366, 87, 25, 25, kCursorHand, kButtonFlags, PressAltitudeHold),
    MCP_RECT(312, 87, 25, 25, kCursorHand, kButtonFlags, PressVerticalSpeed),
    MCP_RECT(191, 87, 25, 25, kCursorHand, kButtonFlags, PressHeadingHold),
    {MOUSE_RECT_END_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
    {MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
};
// The three extra entries are the parent, its end and the end of the list. Adding a rectangle
// without raising kMcpRectangles stops the build here.
static_assert(sizeof(mcpMouseRects) / sizeof(mcpMouseRects[0]) == kMcpRectangles + 3);

// ---- GASwitch ------------------------------------------------------------------------------

FLOAT64 FSAPI GaSwitchFace(PELEMENT_HEADER element) { return FloodLitBackground(element, REDRAW_GA_SWITCH); }

// The legends over the plate, and the switch's cap in its box.
ELEMENT_ICON gaSwitchFace = {
    {ELEMENT_TYPE_ICON, BMP_GA_LIGHTING, {0, 0}, {0, 0}, nullptr, nullptr, nullptr, IMAGE_USE_TRANSPARENCY, 0, 0, nullptr},
    {0}, GuardedElement<GaSwitchFace>, 2, 0, 0,
};
// A static image without a callback: the cap looks the same whether or not go-around is pressed.
ELEMENT_STATIC_IMAGE gaSwitchButton = {
    {ELEMENT_TYPE_STATIC_IMAGE, BMP_SMALL_BUTTON, {8, 21}, {0, 0}, nullptr, nullptr, nullptr, 0, 0, 0, nullptr},
};
// The legends are listed before the cap, which leaves the cap on top where the two overlap.
PELEMENT_HEADER gaSwitchChildren[] = {&gaSwitchFace.header, &gaSwitchButton.header, nullptr};
ELEMENT_STATIC_IMAGE gaSwitchPlate = {
    {ELEMENT_TYPE_STATIC_IMAGE, BMP_GA_FACE, {0, 0}, {0, 0}, nullptr, gaSwitchChildren, nullptr, 0, 0, 0, nullptr},
};
PELEMENT_HEADER gaSwitchElements[] = {&gaSwitchPlate.header, nullptr};

// A single 20 by 20 rectangle around the cap, whose image starts at 8, 21.
MOUSERECT gaSwitchMouseRects[] = {
    {MOUSE_RECT_PARENT, {0, 0, 30, 60}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
    MCP_RECT(5, 20, 20, 20, kCursorHand, kButtonFlags, PressGoAround),
    {MOUSE_RECT_END_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
    {MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
};

#undef MCP_RECT

}  // namespace

// The size 587 by 140 repeats the parent mouse rectangle; change both together or the click areas
// no longer fit the picture.
GAUGEHDR mcpGauge = {
    GAUGE_HEADER_VERSION_FS800, "MCP", mcpElements, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, 587, 140, 0.0f, 0.0f, SharedGaugeCallback, mcpMouseRects, nullptr, {0, 0}, {0, 0}, 0, nullptr,
};

// Here too the size, 30 by 60, repeats the parent mouse rectangle.
GAUGEHDR gaSwitchGauge = {
    GAUGE_HEADER_VERSION_FS800, "GASwitch", gaSwitchElements, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, 30, 60, 0.0f, 0.0f, SharedGaugeCallback, gaSwitchMouseRects, nullptr, {0, 0}, {0, 0}, 0, nullptr,
};

const MOUSERECT* McpRectangle(int number) {
    // Numbers start at 1. Zero, negative numbers and numbers above 39 give nullptr, which keeps
    // the parent and the two end entries out of reach.
    return number >= 1 && number <= kMcpRectangles ? &mcpMouseRects[number] : nullptr;
}

// A linear search that returns the element's header, or nullptr for an unknown name. The name
// itself must not be null, since it goes straight to strcmp.
PELEMENT_HEADER McpElement(const char* name) {
    for (const NamedElement& named : kNamedElements) {
        if (std::strcmp(named.name, name) == 0) return named.element;
    }
    return nullptr;
}

// Runs the element's real callback, with all its effects: MachPoint runs the speed changeover,
// VsLight can clear the mode change flag, and a drum sets or clears its hidden flag.
double McpElementUpdate(const char* name) {
    PELEMENT_HEADER element = McpElement(name);
    if (element == nullptr) return kHidden;
    // The type field decides the cast, which works because the header is the first member of each
    // element structure.
    if (element->element_type == ELEMENT_TYPE_ICON) {
        auto* icon = reinterpret_cast<PELEMENT_ICON>(element);
        return icon->update_cb(element);
    }
    // Whatever is not an icon is taken for a moving image, which holds for every entry in the
    // table above.
    auto* moving = reinterpret_cast<PELEMENT_MOVING_IMAGE>(element);
    // The callback has to run before the flag is tested, because it is what sets or clears the
    // hidden flag.
    const double value = moving->update_y_cb(element);
    // Turns the filler 0.0 of a hidden drum into -1, so that hidden drums and hidden icons give
    // the same result.
    return (element->image_flags & IMAGE_HIDDEN) ? kHidden : value;
}
