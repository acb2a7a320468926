// The process's GDI objects and device contexts behind their handles. Handles are
// numbers this layer hands out, never reused, so a stale or foreign handle is
// found unknown instead of reaching freed memory. Like the simulator's window
// thread that draws the gauges, the layer is used from one thread.
#pragma once

#include <cstdint>
#include <memory>

#include "gdi_font.h"
#include "gdi_raster.h"
#include "win32/gdi/gdi_host.h"

namespace gdi {

enum class ObjectKind { Font, Pen, Brush };

struct GdiObject {
    ObjectKind kind = ObjectKind::Pen;
    HGDIOBJ handle = nullptr;
    bool stock = false;
    int32_t selections = 0;        // DCs it is selected into
    int32_t penStyle = PS_SOLID;
    int32_t penWidth = 1;
    COLORREF color = 0;            // the pen's or the brush's
    bool nullBrush = false;
    std::unique_ptr<Font> font;
};

struct DeviceContext {
    HDC handle = nullptr;
    gdihost::Surface surface;      // bits null: a memory DC without a surface
    GdiObject* font = nullptr;     // selected objects cannot be deleted, so these stay valid
    GdiObject* pen = nullptr;
    GdiObject* brush = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int32_t bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int32_t currentX = 0;
    int32_t currentY = 0;
};

// Registers the object and gives it its handle.
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object);
// Null for an unknown handle (the Win32 last error is set).
GdiObject* FindObject(HGDIOBJ handle);
// Frees a registered object; the caller has checked that it may go.
void RemoveObject(GdiObject* object);
// Null for an index without a stock object.
GdiObject* StockObject(int index);

// A new DC with the stock pen, brush and font selected, as Windows starts one.
HDC AddDeviceContext(const gdihost::Surface& surface);
DeviceContext* FindDeviceContext(HDC handle);
// Deselects its objects and frees it.
void RemoveDeviceContext(DeviceContext* dc);
// Selects the object into its kind's slot; returns the object that was there.
GdiObject* SelectIntoDeviceContext(DeviceContext& dc, GdiObject& object);

size_t LiveObjects();

// The record of drawing calls.
bool Recording();
void Record(gdihost::DrawCall&& call);

}  // namespace gdi
