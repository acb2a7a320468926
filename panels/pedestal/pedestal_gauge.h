// What the pedestal gauges' tables share: the guards that keep handlers and
// callbacks away from records that are not bound yet, the bus tests, the light
// results, and the macros that spell out elements and mouse rectangles.
#pragma once

#include <cstdint>

#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"
#include "panel/gauges.h"
#include "panels/pedestal/pedestal_state.h"

namespace pedestal {

inline constexpr double kLit = 0.0;
inline constexpr double kDark = -1.0;

template <PMOUSE_FUNCTION handler>
BOOL FSAPI Mouse(PPIXPOINT point, FLAGS32 flags) {
    return PedestalRecordsBound() ? handler(point, flags) : FALSE;
}

template <PMODULE_VAR_CB callback>
FLOAT64 FSAPI Element(PELEMENT_HEADER element) {
    return PedestalRecordsBound() ? callback(element) : kDark;
}

template <bool (*shown)()>
FLOAT64 FSAPI ShownWhen(PELEMENT_HEADER) {
    return shown() ? kLit : kDark;
}

// The simulator's tokens the pedestal reads.
enum PedestalToken : GAUGE_TOKEN {
    TOKEN_LEFT_THROTTLE = 0x80,
    TOKEN_RIGHT_THROTTLE = 0xA3,
    TOKEN_PARKING_BRAKE = 0x143,
    TOKEN_SPEEDBRAKE = 0x145,
    TOKEN_ELEVATOR_TRIM = 0x30F,     // radians
    TOKEN_AILERON_TRIM = 0x311,
    TOKEN_VHF1_AUDIO = 0x36A,
    TOKEN_VHF2_AUDIO = 0x36B,
    TOKEN_VHF_BOTH_AUDIO = 0x36C,
    TOKEN_ADF1_AUDIO = 0x370,
    TOKEN_MARKER_AUDIO = 0x371,
};

inline double Token(GAUGE_TOKEN id) {
    MODULE_VAR var = {id};
    return ReadToken(&var);
}

inline bool BatteryBusPowered() { return electricalRecord->batteryBus == BUS_POWERED; }
inline bool LeftAcPowered() { return electricalRecord->leftMainAcBus == BUS_POWERED; }
inline bool RightAcPowered() { return electricalRecord->rightMainAcBus == BUS_POWERED; }
inline bool FireTest() { return alertRecord->fireTestHeld != 0; }

inline constexpr FLAGS kClick = MOUSE_LEFTSINGLE;
inline constexpr FLAGS kClickRelease = MOUSE_LEFTSINGLE | MOUSE_LEFTRELEASE;
inline constexpr FLAGS kClickRepeat = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;
inline constexpr FLAGS kClickRepeatRelease = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT | MOUSE_LEFTRELEASE;
inline constexpr FLAGS kDrag = MOUSE_LEFTDRAG;
inline constexpr FLAGS kDragRelease = MOUSE_LEFTDRAG | MOUSE_LEFTRELEASE;
inline constexpr FLAGS kWheel = MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN;

inline void HideElementWhen(PELEMENT_HEADER element, bool hidden) {
    if (hidden) element->image_flags |= IMAGE_HIDDEN;
    else element->image_flags &= ~IMAGE_HIDDEN;
}
inline void BrightWhile(PELEMENT_HEADER element, bool powered) {
    if (powered) LightElement(element);
    else DarkenElement(element);
}

inline constexpr const char kQuartzFont[] = "Quartz";
inline constexpr int32_t kQuartzWeight = 400;
inline constexpr UINT32 kReadoutWhite = 0xFFFFFF;

}  // namespace pedestal

#define PED_HEADER(type, id, x, y) \
    {type, id, {x, y}, {0, 0}, nullptr, nullptr, nullptr, IMAGE_USE_TRANSPARENCY, 0, 0, nullptr}
#define PED_ICON(var, id, x, y, pictures, callback)                                                               \
    ELEMENT_ICON var = {PED_HEADER(ELEMENT_TYPE_ICON, id, x, y), {0}, pedestal::Element<callback>, pictures, 0, -1}
#define PED_SHOWN(var, id, x, y, test) PED_ICON(var, id, x, y, 1, pedestal::ShownWhen<test>)
#define PED_RECT(x, y, w, h, cursor, flags, handler) \
    {MOUSE_RECT_CHILD, {x, y, w, h}, cursor, 0, flags, 0, pedestal::Mouse<handler>, nullptr, nullptr, 0}
#define PED_PARENT(w, h) {MOUSE_RECT_PARENT, {0, 0, w, h}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0}
#define PED_END_PARENT {MOUSE_RECT_END_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0}
#define PED_END_LIST {MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0}
// A slider moved by its x and y callbacks, scaled to pixels.
#define PED_SLIDER(var, id, x, y, xCallback, xScale, yCallback, yScale)                                       \
    ELEMENT_SLIDER var = {PED_HEADER(ELEMENT_TYPE_SLIDER, id, x, y), {0}, pedestal::Element<xCallback>, xScale, {0}, \
                          pedestal::Element<yCallback>, yScale, 0.0, 0.0}
// A pointer moved along its scale by its callback, scaled to pixels, up and down
// (vertical) or across.
#define PED_MOVING_Y(var, id, x, y, callback, scale)                                                       \
    ELEMENT_MOVING_IMAGE var = {PED_HEADER(ELEMENT_TYPE_MOVING_IMAGE, id, x, y), {0}, nullptr, 0.0, 0.0, 0.0, {0}, \
                                pedestal::Element<callback>, 0.0, 0.0, scale, 0.0, 0.0}
// A needle turning about its position by its table.
#define PED_NEEDLE(var, id, x, y, table, callback)                                                         \
    ELEMENT_NEEDLE var = {PED_HEADER(ELEMENT_TYPE_NEEDLE, id, x, y), {0}, pedestal::Element<callback>, table, \
                          sizeof(table) / sizeof(table[0]), 0.0, 0.0, 0.0}
// A text of `chars` characters in a box, centred on one line, white on black.
#define PED_TEXT(var, id, x, y, w, h, chars, callback)                                                            \
    ELEMENT_STRING var = {{ELEMENT_TYPE_STRING, id, {x, y}, {0, 0}, nullptr, nullptr, nullptr, 0, 0, 0, nullptr},   \
                          {{0}, {0}, {0}}, {0.0, 0.0, 0.0}, nullptr, chars, {w, h}, pedestal::kReadoutWhite, 0x000000, \
                          0, pedestal::kQuartzFont, pedestal::kQuartzWeight, 1, 0x25, pedestal::Element<callback>}
// A tooltip area: a parent with the box, its tooltip entry with the gauge's
// arguments (the text picks its own, %1!s! the first), the end.
#define PED_TOOLTIP(x, y, w, h, text, args)                                                                  \
    {MOUSE_RECT_PARENT, {x, y, w, h}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},          \
        {MOUSE_RECT_TOOLTIP, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, text, args,               \
         static_cast<SINT32>(sizeof(args) / sizeof(args[0]))},                                                \
        PED_END_PARENT
#define PED_TOOLTIP_ARG(callback) {0, 0.0, nullptr, nullptr, nullptr, reinterpret_cast<void*>(callback), nullptr}
#define PED_PLATE(var, id, children) \
    ELEMENT_STATIC_IMAGE var = {{ELEMENT_TYPE_STATIC_IMAGE, id, {0, 0}, {0, 0}, nullptr, children, nullptr, 0, 0, 0, nullptr}}
#define PED_GAUGE(name, elements, width, height, callback, rects)                                              \
    {GAUGE_HEADER_VERSION_FS800, name, elements, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, \
     width, height, 0.0f, 0.0f, callback, rects, nullptr, {0, 0}, {0, 0}, 0, nullptr}
