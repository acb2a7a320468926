// Pixels of a 32-bit top-down surface: filled boxes, blended coverage and lines,
// every write clipped to a box inside the surface.
#pragma once

#include <cstdint>

#include "win32/gdi/gdi_host.h"

namespace gdi {

// Half-open [left, right) x [top, bottom), always inside the surface.
struct ClipBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(int64_t x, int64_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A buffer the layer can address: non-null, 1 to 16384 pixels a side, rows of at
// least width * 4 bytes, and all of it within 32-bit offsets.
bool UsableSurface(const gdihost::Surface& surface);

// The whole surface; empty for a DC without one.
ClipBox SurfaceBox(const gdihost::Surface& surface);
ClipBox Intersect(const ClipBox& clip, int64_t left, int64_t top, int64_t right, int64_t bottom);

void FillBox(const gdihost::Surface& surface, const ClipBox& clip, int64_t left, int64_t top, int64_t right,
             int64_t bottom, COLORREF color);
// Mixes color into the pixel by coverage (255 = color); the point must be inside clip.
void BlendPixel(const gdihost::Surface& surface, int32_t x, int32_t y, COLORREF color, uint8_t coverage);
// count pixels from (x, y) to the right, each by its coverage as BlendPixel does
// (0 leaves it, 255 stores the colour whole); the run lies inside the surface.
void BlendRow(const gdihost::Surface& surface, int32_t x, int32_t y, const uint8_t* coverage, int32_t count,
              COLORREF color);

struct LinePen {
    int32_t style = PS_SOLID;
    int32_t width = 1;
    COLORREF color = 0;
    // The gaps of a styled pen take the background colour when it is OPAQUE.
    int32_t bkMode = OPAQUE;
    COLORREF bkColor = 0;
};
// From (x0, y0) up to, not including, (x1, y1).
void DrawLine(const gdihost::Surface& surface, const ClipBox& clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
              const LinePen& pen);

}  // namespace gdi
