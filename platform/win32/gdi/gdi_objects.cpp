// Object and device-context calls: creation, selection, deletion and the DC's
// text and background attributes.
#include <cstring>

#include "gdi_state.h"

using gdi::DeviceContext;
using gdi::GdiObject;
using gdi::ObjectKind;

extern "C" {

// A null description or a font that cannot be made gives a null handle and registers nothing. On
// success the registered object owns the font, so deleting the handle frees both.
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* logFont) {
    if (!logFont) return nullptr;
    std::unique_ptr<gdi::Font> font = gdi::Font::Create(*logFont);
    if (!font) return nullptr;
    auto object = std::make_unique<GdiObject>();
    object->kind = ObjectKind::Font;
    object->font = std::move(font);
    return static_cast<HFONT>(gdi::AddObject(std::move(object)));
}

// Packs its arguments into a LOGFONTA and hands that to CreateFontIndirectA, so both calls share
// one creation path.
HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    LOGFONTA logFont = {};
    logFont.lfHeight = height;
    logFont.lfWidth = width;
    logFont.lfEscapement = escapement;
    logFont.lfOrientation = orientation;
    logFont.lfWeight = weight;
    // This and the casts below keep the low byte of a DWORD argument: 0x122 would be stored as
    // 0x22.
    logFont.lfItalic = static_cast<BYTE>(italic);
    logFont.lfUnderline = static_cast<BYTE>(underline);
    logFont.lfStrikeOut = static_cast<BYTE>(strikeOut);
    logFont.lfCharSet = static_cast<BYTE>(charSet);
    logFont.lfOutPrecision = static_cast<BYTE>(outPrecision);
    logFont.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    logFont.lfQuality = static_cast<BYTE>(quality);
    logFont.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // Copying at most LF_FACESIZE - 1 characters into the zeroed structure leaves a terminator
    // after a long name. A null name leaves the face empty.
    if (faceName) std::strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&logFont);
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    // The styles are consecutive numbers, so a range test suffices; PS_NULL lies inside the range
    // and is accepted.
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
    auto object = std::make_unique<GdiObject>();
    object->kind = ObjectKind::Pen;
    object->penStyle = style;
    // Widths of 0 and -3 both become 1, the width at which DrawLine still draws dash patterns.
    object->penWidth = width < 1 ? 1 : width;
    // Drops the top byte of the COLORREF: 0x02FF8000 is kept as 0x00FF8000.
    object->color = color & 0x00FFFFFFu;
    return static_cast<HPEN>(gdi::AddObject(std::move(object)));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    auto object = std::make_unique<GdiObject>();
    object->kind = ObjectKind::Brush;
    object->color = color & 0x00FFFFFFu;
    return static_cast<HBRUSH>(gdi::AddObject(std::move(object)));
}

// The object is made on the first request for its index; later calls return the same handle.
HGDIOBJ WINAPI GetStockObject(int index) {
    GdiObject* object = gdi::StockObject(index);
    return object ? object->handle : nullptr;
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ handle) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    GdiObject* object = context ? gdi::FindObject(handle) : nullptr;
    if (!object) return nullptr;
    GdiObject* previous = gdi::SelectIntoDeviceContext(*context, *object);
    // The caller needs this handle to restore the earlier selection. The object behind it has just
    // lost one selection, so it may now be deletable.
    return previous ? previous->handle : nullptr;
}

BOOL WINAPI DeleteObject(HGDIOBJ handle) {
    GdiObject* object = gdi::FindObject(handle);
    if (!object) return FALSE;
    // Reports success but keeps the object, because the stock table and DCs go on pointing to it.
    if (object->stock) return TRUE;
    // Windows refuses to delete an object a DC still uses.
    if (object->selections > 0) return FALSE;
    // With no selections left, no DC slot points to the object, so erasing it leaves none
    // dangling.
    gdi::RemoveObject(object);
    return TRUE;
}

HDC WINAPI CreateCompatibleDC(HDC dc) {
    // A null dc is accepted. Any other must be registered, but it is merely checked: its surface,
    // colours and selections are not copied.
    if (dc && !gdi::FindDeviceContext(dc)) return nullptr;
    return gdi::AddDeviceContext(gdihost::Surface{});
}

BOOL WINAPI DeleteDC(HDC dc) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    if (!context) return FALSE;
    gdi::RemoveDeviceContext(context);
    return TRUE;
}

int WINAPI SetBkMode(HDC dc, int mode) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    // 0 can signal failure because neither accepted mode has that value.
    if (!context || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = context->bkMode;
    context->bkMode = mode;
    return previous;
}

int WINAPI GetBkMode(HDC dc) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    return context ? context->bkMode : 0;
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    if (!context) return CLR_INVALID;
    COLORREF previous = context->bkColor;
    // Clearing the top byte also keeps a stored colour from ever equalling CLR_INVALID, the
    // failure result.
    context->bkColor = color & 0x00FFFFFFu;
    return previous;
}

COLORREF WINAPI GetBkColor(HDC dc) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    return context ? context->bkColor : CLR_INVALID;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    if (!context) return CLR_INVALID;
    COLORREF previous = context->textColor;
    context->textColor = color & 0x00FFFFFFu;
    return previous;
}

COLORREF WINAPI GetTextColor(HDC dc) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    return context ? context->textColor : CLR_INVALID;
}

UINT WINAPI SetTextAlign(HDC dc, UINT align) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    if (!context) return GDI_ERROR;
    UINT previous = context->textAlign;
    // The flags are stored as given; PlaceText and TextOutA pick out the bits they use when text
    // is drawn.
    context->textAlign = align;
    return previous;
}

UINT WINAPI GetTextAlign(HDC dc) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    // GDI_ERROR differs from the default alignment, TA_LEFT | TA_TOP, which is itself 0.
    return context ? context->textAlign : GDI_ERROR;
}

}  // extern "C"
