// Small functions every gauge module shares: simulator named variables and
// calculator expressions, the 18 Hz tick clock and the blink clock, rounding, the
// pressure-altitude and temperature-token conversions, BCD frequencies, joystick buttons, door and
// pushback state, and the element lighting operations.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/panel_calls.h"
#include "panel/gauges.h"

// 99999 marks a tick start value (and any integer or double field) with no value.
inline constexpr int32_t kNoValue = 99999;

// The simulator's id of a named variable (check_named_variable), looked up until
// it is known and kept from then on; the name must be a constant's.
ID KnownNamedVariable(const char* name);

// The kept ids, by the name's address; a name's first slot is where it is
// mostly found. Inline below: the modules write some 60 variables a frame.
struct KnownVariable {
    const char* name;
    ID id;
};
inline constexpr size_t kKnownVariableSlots = 256;
extern KnownVariable knownVariables[kKnownVariableSlots];
extern bool namedUnitsFetched;
inline size_t KnownVariableSlot(const char* name) {
    return (reinterpret_cast<uintptr_t>(name) >> 2) % kKnownVariableSlots;
}
void SetNamedValueByLookUp(const char* name, double value);
inline void SetNamedValue(const char* name, double value) {
    const KnownVariable& known = knownVariables[KnownVariableSlot(name)];
    if (known.name == name && namedUnitsFetched) set_named_variable_value(known.id, value);
    else SetNamedValueByLookUp(name, value);
}
int32_t ExecuteCalculatorValue(const char* expression);
// The bank angle token in -180..180.
double ReadSignedAngle();
int32_t UpdateDoorOpenState();
int32_t UpdatePushbackState();
int32_t IsValueTwoOrThree(int32_t value);

// Whether a text element's text is to be written for `shown`: while it is still
// unwritten, or when `shown` differs from `last`, which then takes it. Formatting
// only then keeps the frames from rewriting what a text already says.
template <class Shown>
inline bool ShownTextChanges(PELEMENT_HEADER element, Shown& last, Shown shown) {
    if (reinterpret_cast<PELEMENT_STRING>(element)->string[0] != '\0' && last == shown) return false;
    last = shown;
    return true;
}

// The same for elements that share a callback: each element with the value its
// text last showed (by element: the 2-D and VC gauges share callbacks).
struct ShownText {
    PELEMENT_HEADER element;
    int64_t shown;
};
// False when the element's text already shows `shown` (and is not empty), so the
// formatting can be left out; else `shown` is noted and the text is to be written.
// With every slot taken by other elements it always answers true.
bool TextChangesTo(ShownText* texts, int32_t count, PELEMENT_HEADER element, int64_t shown);
// What a blank text shows: no value shows it.
inline constexpr int64_t kBlankText = INT64_MIN;

// The simulator's 18 Hz tick counter, truncated to an integer.
int32_t CurrentTick();
// A module's frame routine may hold the tick it starts with until it ends: the
// clock moves only between frames, nothing a module calls moves it, and the
// systems ask it some 35 times a frame.
void HoldFrameTick();
void ReleaseFrameTick();
// Ticks since `start` across the counter's 16-bit wrap; 0 for a start of 99999.
int32_t ElapsedTicks(int32_t start);
// A clock that flips at most every 16 ticks; called once per frame by its users.
int32_t BlinkToggle();

int32_t RoundToTen(double value);
int32_t RoundToHundred(double value);
int32_t RoundHalfUp(double value);
// Toward zero, as the system stores a named variable's or a command's value in a
// 32-bit field; beyond the field's range it holds at the limit and NaN gives 0,
// so a value from outside never makes an undefined conversion.
int32_t TruncateToInt32(double value);
// Pressure altitude in feet from a pressure in hPa; with a pressure of 0, the
// pressure in hPa at the altitude instead.
double PressureAltitude(double altitudeFt, double pressureHpa);
// Degrees C from the simulator's temperature token in degrees C / 256 (0x15E),
// the one conversion every module's reading of that token goes through.
double DegreesCFromDegreesCDiv256(double tokenDegreesCDiv256);
double DecodeBcdFrequency(uint16_t bcd);
// Bits 0-4 of the code are the button (1..31), bits 5-7 the joystick id.
int32_t JoystickButtonPressed(int32_t code);

FLOAT64 FSAPI PoweredVisibilityCallback(PELEMENT_HEADER element);
void LightElement(PELEMENT_HEADER element);
void DarkenElement(PELEMENT_HEADER element);
void RedrawElement(PELEMENT_HEADER element);

// The bits of CockpitStateRecord.gaugeRedrawBits: a gauge redraws while its bit is set.
enum GaugeRedrawBit : uint32_t {
    REDRAW_MCP = 0x1,
    REDRAW_NAV1 = 0x2,
    REDRAW_NAV2 = 0x4,
    REDRAW_SMC = 0x8,
    REDRAW_RADAR_ALTIMETER = 0x10,
    REDRAW_OMI = 0x20,
    REDRAW_INSTR_SELECT = 0x40,
    REDRAW_GEAR = 0x80,
    REDRAW_GA_SWITCH = 0x100,
    REDRAW_AUTOLAND = 0x200,
    REDRAW_AUTOBRAKES = 0x400,
    REDRAW_GEAR_FO = 0x800,
    REDRAW_FO_SWITCH = 0x1000,
    REDRAW_INSTR_SELECT_FO = 0x2000,
    REDRAW_FO_BRAKE_PRESS = 0x4000,
};

// The background-element pattern of the cockpit gauges: redraw while the gauge's
// bit is set, then light by power (left main AC bus).
void PoweredBackground(PELEMENT_HEADER element, uint32_t redrawBit);
// The same for flood-lit faces: lit while the flood lights are on; returns the
// face to show (0 normal, 1 flood-lit).
double FloodLitBackground(PELEMENT_HEADER element, uint32_t redrawBit);

// The element whose picture is resource `id`, searched from the gauge's list and
// the lists below it; null when the gauge has none.
PELEMENT_HEADER FindGaugeElement(PGAUGEHDR gauge, uint32_t id);

// Back to the state at load (tests call it between cases).
void ResetGaugeCommonState();
