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

inline bool BatteryBusPowered() { return electricalRecord->batteryBus == BUS_POWERED; }
inline bool LeftAcPowered() { return electricalRecord->leftMainAcBus == BUS_POWERED; }
inline bool RightAcPowered() { return electricalRecord->rightMainAcBus == BUS_POWERED; }
inline bool FireTest() { return alertRecord->fireTestHeld != 0; }

inline constexpr FLAGS kClick = MOUSE_LEFTSINGLE;
inline constexpr FLAGS kClickRelease = MOUSE_LEFTSINGLE | MOUSE_LEFTRELEASE;
inline constexpr FLAGS kClickRepeatRelease = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT | MOUSE_LEFTRELEASE;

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
#define PED_GAUGE(name, elements, width, height, callback, rects)                                              \
    {GAUGE_HEADER_VERSION_FS800, name, elements, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, \
     width, height, 0.0f, 0.0f, callback, rects, nullptr, {0, 0}, {0, 0}, 0, nullptr}
