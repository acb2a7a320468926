// Lines, rectangles and fills with the DC's pen and brush.
#include <algorithm>
#include <utility>

#include "gdi_state.h"

namespace gdi {
namespace {

LinePen PenOf(const DeviceContext& dc) {
    LinePen pen;
    if (dc.pen) {
        pen.style = dc.pen->penStyle;
        pen.width = dc.pen->penWidth;
        pen.color = dc.pen->color;
    } else {
        pen.style = PS_NULL;
    }
    pen.bkMode = dc.bkMode;
    pen.bkColor = dc.bkColor;
    return pen;
}

void RecordShape(const DeviceContext& dc, gdihost::DrawKind kind, int32_t x, int32_t y, int32_t x2, int32_t y2,
                 const GdiObject* pen, const GdiObject* brush) {
    if (!Recording()) return;
    gdihost::DrawCall call;
    call.kind = kind;
    call.dc = dc.handle;
    call.x = x;
    call.y = y;
    call.x2 = x2;
    call.y2 = y2;
    call.bkMode = dc.bkMode;
    call.bkColor = dc.bkColor;
    if (pen) {
        call.color = pen->color;
        call.penStyle = pen->penStyle;
        call.penWidth = pen->penWidth;
    }
    if (brush) {
        call.brushColor = brush->color;
        call.brushNull = brush->nullBrush;
        if (kind == gdihost::DrawKind::Fill) call.color = brush->color;
    }
    Record(std::move(call));
}

// An axis-aligned shape keeps its pixels when its corners are brought into this
// range, and the line and fill arithmetic then never nears the 32-bit limits.
constexpr int32_t kShapeLimit = 1 << 30;

int32_t Limit(int value) {
    return std::clamp(value, -kShapeLimit, kShapeLimit);
}

}  // namespace
}  // namespace gdi

using gdi::DeviceContext;
using gdi::GdiObject;

extern "C" {

BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    if (!context) return FALSE;
    if (previous) *previous = POINT{context->currentX, context->currentY};
    context->currentX = x;
    context->currentY = y;
    return TRUE;
}

BOOL WINAPI LineTo(HDC dc, int x, int y) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    if (!context) return FALSE;
    gdi::DrawLine(context->surface, gdi::SurfaceBox(context->surface), context->currentX, context->currentY, x, y,
                  gdi::PenOf(*context));
    gdi::RecordShape(*context, gdihost::DrawKind::Line, context->currentX, context->currentY, x, y, context->pen,
                     nullptr);
    context->currentX = x;
    context->currentY = y;
    return TRUE;
}

BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    if (!context) return FALSE;
    gdi::RecordShape(*context, gdihost::DrawKind::Rectangle, left, top, right, bottom, context->pen, context->brush);
    int32_t l = gdi::Limit(std::min(left, right));
    int32_t r = gdi::Limit(std::max(left, right));
    int32_t t = gdi::Limit(std::min(top, bottom));
    int32_t b = gdi::Limit(std::max(top, bottom));
    if (static_cast<int64_t>(r) - l < 1 || static_cast<int64_t>(b) - t < 1) return TRUE;
    const gdihost::Surface& surface = context->surface;
    gdi::ClipBox clip = gdi::SurfaceBox(surface);
    gdi::LinePen pen = gdi::PenOf(*context);
    bool outlined = pen.style != PS_NULL;
    // With a pen the outline takes the outer ring of [l, r) x [t, b); without one
    // the interior shrinks by the right column and the bottom row, as on Windows.
    if (context->brush && !context->brush->nullBrush) {
        if (outlined) gdi::FillBox(surface, clip, l + 1, t + 1, r - 1, b - 1, context->brush->color);
        else gdi::FillBox(surface, clip, l, t, r - 1, b - 1, context->brush->color);
    }
    if (outlined) {
        // Clockwise from the top-left corner; each edge leaves out its end point,
        // which the next edge starts with.
        gdi::DrawLine(surface, clip, l, t, r - 1, t, pen);
        gdi::DrawLine(surface, clip, r - 1, t, r - 1, b - 1, pen);
        gdi::DrawLine(surface, clip, r - 1, b - 1, l, b - 1, pen);
        gdi::DrawLine(surface, clip, l, b - 1, l, t, pen);
        if (r == l + 1 && b == t + 1) gdi::FillBox(surface, clip, l, t, r, b, pen.color);
    }
    return TRUE;
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    GdiObject* object = context && rect ? gdi::FindObject(brush) : nullptr;
    if (!object || object->kind != gdi::ObjectKind::Brush) return 0;
    gdi::RecordShape(*context, gdihost::DrawKind::Fill, rect->left, rect->top, rect->right, rect->bottom, nullptr,
                     object);
    if (!object->nullBrush) {
        gdi::FillBox(context->surface, gdi::SurfaceBox(context->surface), rect->left, rect->top, rect->right,
                     rect->bottom, object->color);
    }
    return 1;
}

}  // extern "C"
