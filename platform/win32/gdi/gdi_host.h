// What the simulator stand-in and the tests control in the GDI layer: device
// contexts over element images, PNG files of them, the fonts behind a handle, and
// the record of drawing calls. Never called by system code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "win32/gdi/wingdi.h"

namespace gdihost {

// A DC over a 32-bit top-down pixel buffer (B, G, R, 0 bytes per pixel, rows pitch
// bytes apart), the surface of a DIB-section element. The buffer stays the
// caller's; DeleteDC releases only the DC. NULL for a null buffer, a size below 1
// or above 16384, a pitch below width * 4, or pitch * height beyond 2^31 - 1.
WIN32_EXPORT HDC CreateImageDC(int32_t width, int32_t height, int32_t pitchBytes, void* bits);

struct Surface {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitchBytes = 0;
    uint8_t* bits = nullptr;
};
// The DC's surface; false for an unknown DC or a memory DC without one.
WIN32_EXPORT bool GetSurface(HDC dc, Surface* surface);

// Writes the pixels as an 8-bit RGB PNG file. The file is written beside the path
// and renamed into place, so a failure leaves no partial file; false on failure.
WIN32_EXPORT bool WritePng(HDC dc, const std::string& path);
WIN32_EXPORT bool WritePng(const Surface& surface, const std::string& path);

// The font behind a handle: the face asked for, the font file it was mapped to,
// and the pixel metrics it is drawn with.
struct FontInfo {
    std::string face;
    std::string file;
    int32_t height = 0;        // the height argument as given
    int32_t weight = 0;
    double emPixels = 0;       // the FreeType size
    int32_t ascentPixels = 0;  // baseline below the cell top
    int32_t descentPixels = 0; // cell bottom below the baseline
};
WIN32_EXPORT bool GetFontInfo(HFONT font, FontInfo* info);
// The file a face and weight map to, or "" when none of its files exists.
WIN32_EXPORT std::string FontFileFor(const std::string& face, int32_t weight);

// Fonts, pens, brushes and DCs created and not yet deleted (stock objects apart).
WIN32_EXPORT size_t LiveObjectCount();

// ---- The record of drawing calls ------------------------------------------------

enum class DrawKind { Text, Line, Rectangle, Fill };

struct DrawCall {
    DrawKind kind = DrawKind::Text;
    HDC dc = nullptr;
    // Text: the reference point given (DrawTextA: the line's cell top-left).
    // Line: the start point. Rectangle, Fill: left and top.
    int32_t x = 0;
    int32_t y = 0;
    // Line: the end point (not drawn). Rectangle, Fill: right and bottom.
    int32_t x2 = 0;
    int32_t y2 = 0;
    // Text: where the cell landed after alignment (right and bottom exclusive).
    RECT cell = {0, 0, 0, 0};
    std::string text;
    std::string fontFace;
    int32_t fontHeight = 0;     // the height argument the font was made with
    int32_t fontWeight = 0;
    UINT textAlign = 0;         // DrawTextA: TA_LEFT | TA_TOP, its format in drawTextFormat
    UINT drawTextFormat = 0;
    // Text: the text colour. Line, Rectangle: the pen's. Fill: the brush's.
    COLORREF color = 0;
    int32_t bkMode = 0;
    COLORREF bkColor = 0;
    int32_t penStyle = 0;
    int32_t penWidth = 0;
    // Rectangle: the interior's brush (brushNull: not filled).
    COLORREF brushColor = 0;
    bool brushNull = false;
};

// The calls since the last clear, oldest first. Recording is on at start; the
// record keeps at least the latest 32768 calls, so a long run stays bounded.
WIN32_EXPORT const std::vector<DrawCall>& DrawCalls();
WIN32_EXPORT void ClearDrawCalls();
WIN32_EXPORT void SetRecording(bool on);

}  // namespace gdihost
