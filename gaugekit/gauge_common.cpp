/*
 * Reads simulator values through tokens and calculator expressions, converts them, and hands them
 * on as results, as fields of the hub's records or as image flags of elements. Between calls it
 * keeps the variable ids, the blink clock, the held tick and the joystick probe in file-level
 * variables, which ResetGaugeCommonState puts back. Blinking and elapsed time both go through
 * CurrentTick, so between HoldFrameTick and ReleaseFrameTick they see one unmoving tick. The hub
 * records can be null: the functions then skip the write or treat the light as off.
 */
#include "gaugekit/gauge_common.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "gaugekit/hub_records.h"
#include "gaugekit/logic/ticks.h"
#include "gaugekit/panel_calls.h"
#include "win32/win32.h"

// Token variables these functions read.
enum : GAUGE_TOKEN {
    TOKEN_TICK18 = 0x01,
    TOKEN_BANK_DEGREES = 0x4F,      // 0..360, above 180 is a right bank
    TOKEN_EXIT_OPEN_SECOND = 0x362,
};

inline constexpr const char kExitOpenExpression[] = "(A:EXIT OPEN:1, number)";
inline constexpr const char kPushbackStateExpression[] = "(A:PUSHBACK STATE, number)";
inline constexpr int32_t kBlinkHalfPeriodTicks = 15;   // flips after more than 15 ticks

static MODULE_VAR tickVar = {TOKEN_TICK18};
static MODULE_VAR bankVar = {TOKEN_BANK_DEGREES};
static MODULE_VAR exitOpenVar = {TOKEN_EXIT_OPEN_SECOND};
static int32_t blinkState = 1;
static int32_t blinkLastFlip = kNoValue;
static int32_t joystickProbe = kNoValue;
static bool tickHeld = false;
static int32_t heldTick = 0;

// The simulator keeps a named variable's id for the module's life: a name is
// looked up until somebody registered it, then answered from here. Keyed by the
// name's address, as every caller names its variables from constant tables.
constexpr ID kUnknownVariable = static_cast<ID>(-1);
// A null name marks a free slot and ends a search. Single entries must not be removed, or names
// stored behind the gap would no longer be found.
KnownVariable knownVariables[kKnownVariableSlots];
bool namedUnitsFetched = false;

// Searches from the name's first slot onward, wrapping at the end. If two names both start at slot
// 5, the second is kept in slot 6. Addresses are compared, not text, so equal strings at two
// addresses take two slots.
ID KnownNamedVariable(const char* name) {
    size_t slot = KnownVariableSlot(name);
    for (size_t probe = 0; probe < kKnownVariableSlots; ++probe, slot = (slot + 1) % kKnownVariableSlots) {
        KnownVariable& known = knownVariables[slot];
        if (known.name == name) return known.id;
        if (known.name != nullptr) continue;
        const ID id = check_named_variable(name);
        // An unknown id is returned but not kept, so a variable registered later is found by a
        // later call.
        if (id != kUnknownVariable) known = {name, id};
        return id;
    }
    // With the table full of other names the simulator is asked on every call.
    return check_named_variable(name);
}

// The slow path of SetNamedValue, taken until the units are fetched and for names that are not in
// their first slot. Setting namedUnitsFetched here is what opens the inline path.
void SetNamedValueByLookUp(const char* name, double value) {
    // The units "number", fetched once (their answer is not used).
    if (!namedUnitsFetched) {
        get_units_enum("number");
        namedUnitsFetched = true;
    }
    // Not tested: an unregistered name is passed on as the simulator answers it.
    set_named_variable_value(KnownNamedVariable(name), value);
}

// Slots fill from the front and the first null element ends the used part, so the caller's array
// has to start out zeroed. A known element's slot is updated by ShownTextChanges through the
// reference.
bool TextChangesTo(ShownText* texts, int32_t count, PELEMENT_HEADER element, int64_t shown) {
    for (int32_t i = 0; i < count; ++i) {
        ShownText& text = texts[i];
        if (text.element == element) return ShownTextChanges(element, text.shown, shown);
        if (text.element == nullptr) {
            text = {element, shown};
            return true;
        }
    }
    return true;
}

int32_t ExecuteCalculatorValue(const char* expression) {
    // The call's own result is not looked at, so an expression that writes nothing gives 0.
    SINT32 result = 0;
    execute_calculator_code(expression, nullptr, &result, nullptr);
    return result;
}

double ReadSignedAngle() {
    const double degrees = ReadToken(&bankVar);
    // 350 becomes -10 and exactly 180 stays 180, so a right bank comes out negative.
    return degrees > 180.0 ? degrees - 360.0 : degrees;
}

int32_t UpdateDoorOpenState() {
    const int32_t exitOpen = ExecuteCalculatorValue(kExitOpenExpression);
    const double secondExit = ReadToken(&exitOpenVar);
    // Both exits go into one number: with both open it is EXIT_MAIN + EXIT_SECOND. It is returned
    // even when there is no record to store it in.
    const int32_t state = (exitOpen != 0 ? EXIT_MAIN : EXIT_CLOSED) + (secondExit > 0.0 ? EXIT_SECOND : EXIT_CLOSED);
    if (doorsGroundRecord != nullptr) doorsGroundRecord->exitOpenState = state;
    return state;
}

int32_t UpdatePushbackState() {
    const int32_t state = ExecuteCalculatorValue(kPushbackStateExpression);
    if (doorsGroundRecord != nullptr) doorsGroundRecord->pushbackState = state;
    return state;
}

int32_t IsValueTwoOrThree(int32_t value) { return (value == 2 || value == 3) ? 1 : 0; }

static int32_t ReadTick() { return static_cast<int32_t>(ReadToken(&tickVar)); }
int32_t CurrentTick() { return tickHeld ? heldTick : ReadTick(); }
void HoldFrameTick() {
    // Reads the token directly rather than through CurrentTick, which would return the old tick if
    // one were still held.
    heldTick = ReadTick();
    tickHeld = true;
}
void ReleaseFrameTick() { tickHeld = false; }

int32_t ElapsedTicks(int32_t start) {
    // The marker must be caught before the subtraction. It cannot be a real start, as 99999 is
    // beyond a 16-bit counter.
    if (start == kNoValue) return 0;
    return TicksBetween(start, CurrentTick());
}

// The state is shared by all callers in the module, so they blink in step. After a flip at tick
// 100, tick 115 changes nothing and tick 116 flips.
int32_t BlinkToggle() {
    if (blinkLastFlip == kNoValue) blinkLastFlip = CurrentTick();
    const int32_t now = CurrentTick();
    if (TicksBetween(blinkLastFlip, now) > kBlinkHalfPeriodTicks) {
        blinkState = !blinkState;
        // Counting restarts from the tick seen, not from when the flip was due, so a late frame
        // lengthens one phase and does not cause a quick second flip.
        blinkLastFlip = now;
    }
    return blinkState;
}

// The three roundings truncate toward zero first, then round in integers.
int32_t RoundToTen(double value) { return (static_cast<int32_t>(value) + 4) / 10 * 10; }
// An exact half goes down: 150.9 is cut to 150, 150 + 49 = 199 and the result is 100, while 151
// gives 200.
int32_t RoundToHundred(double value) { return (static_cast<int32_t>(value) + 49) / 100 * 100; }
// Here the half is added before the cut, so 2.5 gives 3 and 2.4 gives 2.
int32_t RoundHalfUp(double value) { return static_cast<int32_t>(value + 0.5); }

int32_t TruncateToInt32(double value) {
    // NaN fails both range comparisons below, so without this test it would reach the cast, which
    // is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

double PressureAltitude(double altitudeFt, double pressureHpa) {
    if (pressureHpa != 0.0) {
        // 0.000986923... = 1 / 1013.25 hPa; 0.190263 = R L / g of the standard atmosphere.
        return (1.0 - pow(pressureHpa * 0.0009869232667160128, 0.19026324060917724)) * 145439.63;
    }
    return 1013.25 * pow(1.0 - altitudeFt * 6.875705060580806e-06, 5.255876);
}

double DegreesCFromDegreesCDiv256(double tokenDegreesCDiv256) {
    constexpr double kDegreesCPerTokenUnit = 256.0;
    return tokenDegreesCDiv256 * kDegreesCPerTokenUnit;
}

double DecodeBcdFrequency(uint16_t bcd) {
    int32_t megahertz = (bcd >> 8) + 100;
    if (megahertz >= 116) megahertz -= 6;   // BCD 0x10..0x17 reads as 116..123: 110..117 MHz
    // For 0x1030 the low byte is 48: 48 * -0.6378 is cut to -30, 2 + 30 = 32, 32 * 0.2 is cut to
    // 6, and 5 * 6 = 30 hundredths. With 110 from the high byte that makes 110.30.
    const int32_t low = bcd & 0xFF;
    // Recovers the hundredths from the BCD byte for multiples of 5.
    const int32_t hundredths = 5 * static_cast<int32_t>((2 - static_cast<int32_t>(low * -0.6377551020408163)) * 0.2);
    return megahertz + hundredths * 0.01;
}

int32_t JoystickButtonPressed(int32_t code) {
    // Code 0x25 is button 5 on joystick 1, tested below as bit 4 of dwButtons.
    const int32_t button = code & 0x1F;
    const UINT joystickId = (code >> 5) & 0x7;
    // Joystick 0 is probed once, and a failure answers 0 for every joystick id until
    // ResetGaugeCommonState.
    if (joystickProbe == kNoValue) {
        JOYINFO info = {};
        joystickProbe = static_cast<int32_t>(joyGetPos(0, &info));
    }
    if (joystickProbe != JOYERR_NOERROR) return 0;
    // Button 0 would shift by -1 below, which is undefined.
    if (button == 0) return 0;
    JOYINFOEX info = {};
    info.dwSize = sizeof(info);
    info.dwFlags = JOY_RETURNBUTTONS | JOY_RETURNPOV;
    if (joyGetPosEx(joystickId, &info) != JOYERR_NOERROR) return 0;
    return (info.dwButtons >> (button - 1)) & 1;
}

void LightElement(PELEMENT_HEADER element) {
    // The flags change only when the light does: the mask also clears bits 2 and 31, which must
    // not happen every frame to an element that is already bright.
    if ((element->image_flags & IMAGE_USE_BRIGHT) == 0) {
        element->image_flags = (element->image_flags & 0x7FFFFFFBu) | IMAGE_USE_BRIGHT;
    }
}

void DarkenElement(PELEMENT_HEADER element) {
    if (element->image_flags & IMAGE_USE_BRIGHT) element->image_flags &= 0x7FFFFFFBu;
}

void RedrawElement(PELEMENT_HEADER element) { element->image_flags &= ~IMAGE_ON_SCREEN; }

static int32_t LeftMainAcPowered() {
    // A missing record counts as no power, so the elements go dark.
    return electricalRecord != nullptr && BusPowered(electricalRecord->leftMainAcBus);
}

FLOAT64 FSAPI PoweredVisibilityCallback(PELEMENT_HEADER element) {
    if (LeftMainAcPowered()) LightElement(element);
    else DarkenElement(element);
    // The work is done on the image flags; the value is 0 with or without power.
    return 0.0;
}

static void RedrawWhileRequested(PELEMENT_HEADER element, uint32_t redrawBit) {
    if (cockpitStateRecord != nullptr && (cockpitStateRecord->gaugeRedrawBits & redrawBit)) RedrawElement(element);
}

void PoweredBackground(PELEMENT_HEADER element, uint32_t redrawBit) {
    RedrawWhileRequested(element, redrawBit);
    PoweredVisibilityCallback(element);
}

double FloodLitBackground(PELEMENT_HEADER element, uint32_t redrawBit) {
    RedrawWhileRequested(element, redrawBit);
    const int32_t floodLightsOn = cockpitStateRecord != nullptr ? cockpitStateRecord->floodLightsOn : 0;
    if (floodLightsOn) LightElement(element);
    else DarkenElement(element);
    return floodLightsOn;
}

namespace {

// Depth first: an element's own sub-list is searched before its next neighbour, and the first
// match wins. Each list must end with a null pointer.
PELEMENT_HEADER FindElementInList(PELEMENT_HEADER* list, uint32_t id, int depth) {
    constexpr int kMaxDepth = 8;  // deeper than any panel nests its elements
    // Depth runs from 0 to 8, nine levels, so even a list that leads back to itself comes to an
    // end.
    if (list == nullptr || depth > kMaxDepth) return nullptr;
    for (int i = 0; list[i] != nullptr; ++i) {
        if (list[i]->resource_id == id) return list[i];
        if (PELEMENT_HEADER found = FindElementInList(list[i]->next_element, id, depth + 1)) return found;
    }
    return nullptr;
}

}  // namespace

PELEMENT_HEADER FindGaugeElement(PGAUGEHDR gauge, uint32_t id) {
    return gauge != nullptr ? FindElementInList(gauge->elements_list, id, 0) : nullptr;
}

void ResetGaugeCommonState() {
    for (KnownVariable& known : knownVariables) known = {};
    namedUnitsFetched = false;
    blinkState = 1;
    blinkLastFlip = kNoValue;
    joystickProbe = kNoValue;
    // heldTick can keep its old value, since it is read only while tickHeld is set and
    // HoldFrameTick fills it first.
    tickHeld = false;
}
