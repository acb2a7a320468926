// What the overhead gauges' tables share: the guards that keep handlers and
// callbacks away from records that are not bound yet, the bus tests, the light
// results, and the macros that spell out elements and mouse rectangles.
#pragma once

#include <cstdint>

#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/logic/ticks.h"
#include "gaugekit/panel_calls.h"
#include "panel/gauges.h"
#include "panels/overhead/overhead_art.h"
#include "panels/overhead/overhead_state.h"

inline constexpr double kLit = 0.0;
inline constexpr double kDark = -1.0;

// A click before the binding does nothing; an element shows nothing.
template <PMOUSE_FUNCTION handler>
BOOL FSAPI OverheadMouse(PPIXPOINT point, FLAGS32 flags) {
    return OverheadRecordsBound() ? handler(point, flags) : FALSE;
}

template <PMODULE_VAR_CB callback>
FLOAT64 FSAPI OverheadElement(PELEMENT_HEADER element) {
    return OverheadRecordsBound() ? callback(element) : kDark;
}

// A one-picture element (a light, a switch image) shown while the test holds.
template <bool (*shown)()>
FLOAT64 FSAPI ShownWhen(PELEMENT_HEADER) {
    return shown() ? kLit : kDark;
}

// A selector's picture: the field's value.
template <int32_t (*value)()>
FLOAT64 FSAPI PictureOf(PELEMENT_HEADER) {
    return value();
}

inline bool LeftAcPowered() { return BusPowered(electricalRecord->leftMainAcBus); }
inline bool RightAcPowered() { return BusPowered(electricalRecord->rightMainAcBus); }
inline bool StandbyAcPowered() { return BusPowered(electricalRecord->standbyAcBus); }
inline bool StandbyDcPowered() { return BusPowered(electricalRecord->standbyDcBus); }
inline bool BatteryBusPowered() { return BusPowered(electricalRecord->batteryBus); }
inline bool HotBatteryBusPowered() { return BusPowered(electricalRecord->hotBatteryBus); }
// Some lights only ask that the bus is not unpowered.
inline bool BatteryBusLive() { return electricalRecord->batteryBus != BUS_UNPOWERED; }

// Image flag 0x4 while the bus is powered.
inline void BrightWhile(PELEMENT_HEADER element, bool powered) {
    if (powered) LightElement(element);
    else DarkenElement(element);
}

// What a readout shows while it is blank, apart from every value it shows.
inline constexpr double kBlankReadout = -1.0e9;

// A readout's text is written only when the value it shows (rounded as its format
// rounds it) changes, or while its text is still unwritten; else nullptr.
inline char* TextToWrite(PELEMENT_HEADER element, OverheadReadout readout, double shown) {
    char* string = reinterpret_cast<PELEMENT_STRING>(element)->string;
    if (string == nullptr) return nullptr;
    return ShownTextChanges(element, overheadState.readouts[readout].value, shown) ? string : nullptr;
}

// A readout of whole degrees in `format`, or `blank` while not shown; returns the
// degrees shown.
double WholeDegreesReadout(PELEMENT_HEADER element, OverheadReadout readout, bool shown, double degrees,
                           const char* format, const char* blank);

inline void HideElementWhen(PELEMENT_HEADER element, bool hidden) {
    if (hidden) element->image_flags |= IMAGE_HIDDEN;
    else element->image_flags &= ~IMAGE_HIDDEN;
}

// The element whose picture is resource `id`, searched from the gauge's list
// (tests and the scenario runner find elements by their art).
PELEMENT_HEADER FindOverheadElement(PGAUGEHDR gauge, uint32_t id);

#define OVH_HEADER(type, id, x, y, children) \
    {type, id, {x, y}, {0, 0}, nullptr, children, nullptr, IMAGE_USE_TRANSPARENCY, 0, 0, nullptr}

// An icon of `pictures` images chosen by `callback`.
#define OVH_ICON(var, id, x, y, pictures, callback) \
    ELEMENT_ICON var = {OVH_HEADER(ELEMENT_TYPE_ICON, id, x, y, nullptr), {0}, OverheadElement<callback>, pictures, 0, -1}
// A light or a switch image shown while `test` holds.
#define OVH_SHOWN(var, id, x, y, test) OVH_ICON(var, id, x, y, 1, ShownWhen<test>)
// A selector knob showing `value`.
#define OVH_SELECTOR(var, id, x, y, pictures, value) OVH_ICON(var, id, x, y, pictures, PictureOf<value>)
#define OVH_STATIC(var, id, x, y) ELEMENT_STATIC_IMAGE var = {OVH_HEADER(ELEMENT_TYPE_STATIC_IMAGE, id, x, y, nullptr)}
// A text of `chars` characters in a box, centred on one line.
// Its id names it (tests, pictures); no bitmap carries it.
#define OVH_TEXT(var, id, x, y, w, h, chars, font, weight, colour, callback)                                      \
    ELEMENT_STRING var = {{ELEMENT_TYPE_STRING, id, {x, y}, {0, 0}, nullptr, nullptr, nullptr, 0, 0, 0, nullptr},   \
                          {{0}, {0}, {0}}, {0.0, 0.0, 0.0}, nullptr, chars, {w, h}, colour, 0x000000, 0, font,      \
                          weight, 1, 0x25, OverheadElement<callback>}
// A needle turning about (px, py) of its picture, by its table.
#define OVH_NEEDLE(var, id, x, y, px, py, table, callback)                                                       \
    ELEMENT_NEEDLE var = {{ELEMENT_TYPE_NEEDLE, id, {x, y}, {px, py}, nullptr, nullptr, nullptr,                 \
                           IMAGE_USE_TRANSPARENCY, 0, 0, nullptr},                                               \
                          {0}, OverheadElement<callback>, table, sizeof(table) / sizeof(table[0]), 0.0, 0.0, 0.0}
// A drum scrolled by `callback` (0..99 over its picture).
#define OVH_DRUM(var, id, x, y, callback)                                                                          \
    ELEMENT_MOVING_IMAGE var = {OVH_HEADER(ELEMENT_TYPE_MOVING_IMAGE, id, x, y, nullptr), {0}, nullptr, 0.0, 0.0, \
                                0.0, {0}, OverheadElement<callback>, 0.0, 99.0, 1.0, 0.0, 0.0}

#define OVH_RECT(x, y, w, h, cursor, flags, handler) \
    {MOUSE_RECT_CHILD, {x, y, w, h}, cursor, 0, flags, 0, OverheadMouse<handler>, nullptr, nullptr, 0}
#define OVH_PARENT(w, h) {MOUSE_RECT_PARENT, {0, 0, w, h}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0}
#define OVH_END_PARENT {MOUSE_RECT_END_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0}
#define OVH_END_LIST {MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0}

inline constexpr FLAGS kClick = MOUSE_LEFTSINGLE;
inline constexpr FLAGS kClickRepeat = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;
inline constexpr FLAGS kClickRelease = MOUSE_LEFTSINGLE | MOUSE_LEFTRELEASE;
inline constexpr FLAGS kClickRepeatRelease = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT | MOUSE_LEFTRELEASE;
inline constexpr FLAGS kDragRelease = MOUSE_LEFTDRAG | MOUSE_LEFTRELEASE;
inline constexpr FLAGS kWheel = MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN;
inline constexpr ENUM kLeftHalf = CURSOR_LEFTARROW;
inline constexpr ENUM kRightHalf = CURSOR_RIGHTARROW;
inline constexpr ENUM kHand = CURSOR_HAND;

inline constexpr const char kQuartzFont[] = "Quartz";
inline constexpr const char kGlassGaugeFont[] = "Glass Gauge";
inline constexpr UINT32 kReadoutGrey = 0xC8C8C8;
inline constexpr UINT32 kCompartmentGrey = 0xB2B2B2;
inline constexpr UINT32 kIrsWhite = 0xFFFFFF;
