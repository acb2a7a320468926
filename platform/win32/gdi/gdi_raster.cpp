// Pixel writes. Every coordinate arrives as a 64-bit value and is clipped before
// any address is formed, so no coordinate can reach outside the surface.
#include "gdi_raster.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace gdi {
namespace {

// Windows' cosmetic pen styles, in pixels on and off, starting on.
struct DashPattern {
    int32_t count;
    int32_t lengths[6];
    int32_t total;
};
const DashPattern kDash = {2, {18, 6}, 24};
const DashPattern kDot = {2, {3, 3}, 6};
const DashPattern kDashDot = {4, {9, 6, 3, 6}, 24};
const DashPattern kDashDotDot = {6, {9, 3, 3, 3, 3, 3}, 24};

// Far beyond any panel bitmap; keeps row arithmetic well inside 32 bits.
constexpr int32_t kMaxImagePixels = 16384;

// Wide pens draw with a square nib; wider than this only floods the image.
constexpr int32_t kMaxNibPixels = 64;

const DashPattern* PatternOf(const LinePen& pen) {
    if (pen.width > 1) return nullptr;   // styled pens wider than one pixel draw solid
    switch (pen.style) {
    case PS_DASH: return &kDash;
    case PS_DOT: return &kDot;
    case PS_DASHDOT: return &kDashDot;
    case PS_DASHDOTDOT: return &kDashDotDot;
    default: return nullptr;
    }
}

bool PatternOn(const DashPattern* pattern, int64_t step) {
    if (!pattern) return true;
    int32_t position = static_cast<int32_t>(step % pattern->total);
    for (int32_t i = 0; i < pattern->count; ++i) {
        if (position < pattern->lengths[i]) return i % 2 == 0;
        position -= pattern->lengths[i];
    }
    return true;
}

uint8_t* PixelAddress(const gdihost::Surface& surface, int32_t x, int32_t y) {
    return surface.bits + static_cast<ptrdiff_t>(y) * surface.pitchBytes + static_cast<ptrdiff_t>(x) * 4;
}

void StorePixel(uint8_t* pixel, COLORREF color) {
    pixel[0] = GetBValue(color);
    pixel[1] = GetGValue(color);
    pixel[2] = GetRValue(color);
    pixel[3] = 0;
}

// The four bytes B, G, R, 0 of a pixel as one word, to store a row a word at a time.
uint32_t PixelWord(COLORREF color) {
    const uint8_t bytes[4] = {GetBValue(color), GetGValue(color), GetRValue(color), 0};
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

uint8_t Mix(uint8_t source, uint8_t destination, uint32_t coverage) {
    return static_cast<uint8_t>((source * coverage + destination * (255 - coverage) + 127) / 255);
}

}  // namespace

bool UsableSurface(const gdihost::Surface& surface) {
    return surface.bits && surface.width >= 1 && surface.height >= 1 && surface.width <= kMaxImagePixels &&
           surface.height <= kMaxImagePixels && surface.pitchBytes >= surface.width * 4 &&
           static_cast<int64_t>(surface.pitchBytes) * surface.height <= INT32_MAX;
}

ClipBox SurfaceBox(const gdihost::Surface& surface) {
    ClipBox box;
    if (surface.bits && surface.width > 0 && surface.height > 0) {
        box.right = surface.width;
        box.bottom = surface.height;
    }
    return box;
}

ClipBox Intersect(const ClipBox& clip, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    ClipBox box;
    box.left = static_cast<int32_t>(std::clamp<int64_t>(left, clip.left, clip.right));
    box.top = static_cast<int32_t>(std::clamp<int64_t>(top, clip.top, clip.bottom));
    box.right = static_cast<int32_t>(std::clamp<int64_t>(right, box.left, clip.right));
    box.bottom = static_cast<int32_t>(std::clamp<int64_t>(bottom, box.top, clip.bottom));
    return box;
}

void FillBox(const gdihost::Surface& surface, const ClipBox& clip, int64_t left, int64_t top, int64_t right,
             int64_t bottom, COLORREF color) {
    ClipBox box = Intersect(clip, left, top, right, bottom);
    if (box.right <= box.left) return;
    const uint32_t word = PixelWord(color);
    const size_t rowBytes = static_cast<size_t>(box.right - box.left) * 4;
    // The first row a word at a time, the others copies of it.
    uint8_t* first = box.top < box.bottom ? PixelAddress(surface, box.left, box.top) : nullptr;
    for (size_t offset = 0; first != nullptr && offset < rowBytes; offset += 4) std::memcpy(first + offset, &word, 4);
    for (int32_t y = box.top + 1; y < box.bottom; ++y) std::memcpy(PixelAddress(surface, box.left, y), first, rowBytes);
}

void BlendRow(const gdihost::Surface& surface, int32_t x, int32_t y, const uint8_t* coverage, int32_t count,
              COLORREF color) {
    const uint32_t word = PixelWord(color);
    uint8_t* pixel = PixelAddress(surface, x, y);
    for (int32_t i = 0; i < count; ++i, pixel += 4) {
        const uint8_t c = coverage[i];
        if (c == 255) {
            std::memcpy(pixel, &word, 4);
        } else if (c != 0) {
            pixel[0] = Mix(GetBValue(color), pixel[0], c);
            pixel[1] = Mix(GetGValue(color), pixel[1], c);
            pixel[2] = Mix(GetRValue(color), pixel[2], c);
            pixel[3] = 0;
        }
    }
}

void BlendPixel(const gdihost::Surface& surface, int32_t x, int32_t y, COLORREF color, uint8_t coverage) {
    uint8_t* pixel = PixelAddress(surface, x, y);
    if (coverage == 255) {
        StorePixel(pixel, color);
        return;
    }
    pixel[0] = Mix(GetBValue(color), pixel[0], coverage);
    pixel[1] = Mix(GetGValue(color), pixel[1], coverage);
    pixel[2] = Mix(GetRValue(color), pixel[2], coverage);
    pixel[3] = 0;
}

// The line steps along its major axis one pixel at a time; the minor coordinate of
// step i is i * minor / major rounded half up, computed afresh for each step so
// that the steps outside the clip box can be skipped without walking them.
void DrawLine(const gdihost::Surface& surface, const ClipBox& clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
              const LinePen& pen) {
    if (pen.style == PS_NULL || clip.Empty()) return;
    int64_t dx = static_cast<int64_t>(x1) - x0;
    int64_t dy = static_cast<int64_t>(y1) - y0;
    uint64_t adx = static_cast<uint64_t>(dx < 0 ? -dx : dx);
    uint64_t ady = static_cast<uint64_t>(dy < 0 ? -dy : dy);
    bool xMajor = adx >= ady;
    uint64_t steps = xMajor ? adx : ady;   // the end point is not drawn
    if (steps == 0) return;
    uint64_t minorDelta = xMajor ? ady : adx;
    int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    int64_t major0 = xMajor ? x0 : y0;
    int64_t minor0 = xMajor ? y0 : x0;

    int32_t nib = std::clamp(pen.width, 1, kMaxNibPixels);
    int64_t reach = nib - 1;   // how far outside the box a nib centre may still touch it
    int64_t low = (xMajor ? clip.left : clip.top) - reach;
    int64_t high = (xMajor ? clip.right : clip.bottom) + reach;
    int64_t first = majorSign > 0 ? low - major0 : major0 - high + 1;
    int64_t last = majorSign > 0 ? high - major0 : major0 - low + 1;
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, static_cast<int64_t>(steps));

    const DashPattern* pattern = PatternOf(pen);
    for (int64_t i = first; i < last; ++i) {
        bool on = PatternOn(pattern, i);
        if (!on && pen.bkMode != OPAQUE) continue;
        COLORREF color = on ? pen.color : pen.bkColor;
        // i < steps and minorDelta <= steps, both below 2^32: the product fits.
        uint64_t product = static_cast<uint64_t>(i) * minorDelta;
        uint64_t quotient = product / steps;
        uint64_t remainder = product % steps;
        int64_t minorOffset = static_cast<int64_t>(quotient) + (2 * remainder >= steps ? 1 : 0);
        int64_t major = major0 + majorSign * i;
        int64_t minor = minor0 + minorSign * minorOffset;
        int64_t x = xMajor ? major : minor;
        int64_t y = xMajor ? minor : major;
        if (nib == 1) {
            if (clip.Contains(x, y)) StorePixel(PixelAddress(surface, static_cast<int32_t>(x), static_cast<int32_t>(y)), color);
        } else {
            FillBox(surface, clip, x - nib / 2, y - nib / 2, x - nib / 2 + nib, y - nib / 2 + nib, color);
        }
    }
}

}  // namespace gdi
