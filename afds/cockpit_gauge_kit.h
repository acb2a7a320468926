// What the small cockpit gauges' tables share: the light results and the macros
// that spell out their elements, mouse rectangles and headers. Every function a
// table names goes through gauge_guard.h.
#pragma once

#include "afds/module/afds_frame.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/gauge_guard.h"
#include "gaugekit/hub_records.h"
#include "panel/gauges.h"

namespace cockpit {

// Supplies the small gauges' static tables with shared values and with macros that fill in the
// simulator's gauge structures field by field. A light's callback returns 0 for its first picture
// or -1 for hidden, and LitWhen makes that choice. The icon and mouse rectangle macros wrap the
// named function in its guard, so a table passes the plain function.
inline constexpr double kLit = 0.0;
inline constexpr double kDark = -1.0;
inline double LitWhen(bool lit) { return lit ? kLit : kDark; }

inline bool BatteryBusPowered() { return BusPowered(electricalRecord->batteryBus); }
inline bool LeftAcPowered() { return BusPowered(electricalRecord->leftMainAcBus); }
inline bool RightAcPowered() { return BusPowered(electricalRecord->rightMainAcBus); }

inline constexpr FLAGS kClick = MOUSE_LEFTSINGLE;
inline constexpr FLAGS kClickRepeat = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;
inline constexpr FLAGS kClickRelease = MOUSE_LEFTSINGLE | MOUSE_LEFTRELEASE;
inline constexpr FLAGS kWheel = MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN;

}  // namespace cockpit

// The children argument is an element list ended by a null pointer, or nullptr for none.
#define CG_HEADER(type, id, x, y, children) \
    {type, id, {x, y}, {0, 0}, nullptr, children, nullptr, IMAGE_USE_TRANSPARENCY, 0, 0, nullptr}
#define CG_STATIC(var, id, children) ELEMENT_STATIC_IMAGE var = {CG_HEADER(ELEMENT_TYPE_STATIC_IMAGE, id, 0, 0, children)}
#define CG_STATIC_AT(var, id, x, y) ELEMENT_STATIC_IMAGE var = {CG_HEADER(ELEMENT_TYPE_STATIC_IMAGE, id, x, y, nullptr)}
// The callback is a template argument, so it must be a function known at compile time; a pointer
// held in an ordinary variable does not compile.
#define CG_ICON(var, id, x, y, pictures, callback) \
    ELEMENT_ICON var = {CG_HEADER(ELEMENT_TYPE_ICON, id, x, y, nullptr), {0}, GuardedElement<callback>, pictures, 0, -1}
#define CG_RECT(x, y, w, h, cursor, flags, handler) \
    {MOUSE_RECT_CHILD, {x, y, w, h}, cursor, 0, flags, 0, GuardedMouse<handler>, nullptr, nullptr, 0}
#define CG_PARENT(w, h, help) {MOUSE_RECT_PARENT, {0, 0, w, h}, CURSOR_NONE, help, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0}
// Closes the rectangles opened by CG_PARENT. Each parent needs one, and CG_END_LIST must still
// follow at the end of the table.
#define CG_END_PARENT {MOUSE_RECT_END_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0}
#define CG_END_LIST {MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0}
#define CG_GAUGE(name, elements, width, height, callback, rects)                                               \
    {GAUGE_HEADER_VERSION_FS800, name, elements, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, \
     width, height, 0.0f, 0.0f, callback, rects, nullptr, {0, 0}, {0, 0}, 0, nullptr}
