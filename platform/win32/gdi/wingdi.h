// The GDI functions the system draws with, under their own names and types: fonts,
// pens, brushes, text and lines onto a device context over a 32-bit image. One
// shared library (gdi32) implements them for the whole process, as gdi32.dll does.
// Only what the system and the simulator stand-in use is here (see README.md).
#pragma once

#include "win32/win32.h"

extern "C" {

typedef DWORD COLORREF;

struct HDC__;
struct HFONT__;
struct HPEN__;
struct HBRUSH__;
typedef HDC__* HDC;
typedef HFONT__* HFONT;
typedef HPEN__* HPEN;
typedef HBRUSH__* HBRUSH;
typedef HANDLE HGDIOBJ;

#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r)) | (((COLORREF)(BYTE)(g)) << 8) | (((COLORREF)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)((c) & 0xFF))
#define GetGValue(c) ((BYTE)(((c) >> 8) & 0xFF))
#define GetBValue(c) ((BYTE)(((c) >> 16) & 0xFF))
#define CLR_INVALID 0xFFFFFFFFu
#define GDI_ERROR 0xFFFFFFFFu

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef POINT* LPPOINT;
typedef SIZE* LPSIZE;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
static_assert(sizeof(RECT) == 16 && sizeof(POINT) == 8 && sizeof(SIZE) == 8, "Win32 layouts");

// ---- Fonts -----------------------------------------------------------------------

#define LF_FACESIZE 32
struct LOGFONTA {
    LONG lfHeight;   // < 0: character (em) height in pixels; > 0: cell height; 0: default
    LONG lfWidth;    // average character width; 0: the face's own proportions
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONTA) == 60, "Win32 layout");

#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

// Text is single-byte, code page 1252. NULL when no font file could be opened.
WIN32_EXPORT HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight,
                                      DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                                      DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                                      DWORD pitchAndFamily, LPCSTR faceName);
WIN32_EXPORT HFONT WINAPI CreateFontIndirectA(const LOGFONTA* logFont);

// ---- Pens, brushes and stock objects ---------------------------------------------------

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// Width 0 or 1 is one pixel; a styled pen wider than that draws solid.
WIN32_EXPORT HPEN WINAPI CreatePen(int style, int width, COLORREF color);
WIN32_EXPORT HBRUSH WINAPI CreateSolidBrush(COLORREF color);

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

// Stock objects are never deleted; DeleteObject on one does nothing and succeeds.
WIN32_EXPORT HGDIOBJ WINAPI GetStockObject(int index);
// Returns the object of the same kind that was selected before, or NULL.
WIN32_EXPORT HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
// FALSE for an unknown handle and for an object still selected into a DC.
WIN32_EXPORT BOOL WINAPI DeleteObject(HGDIOBJ object);

// ---- Device contexts ---------------------------------------------------------------------

// A memory DC without a surface: text can be measured, drawing lands nowhere. The
// DC over an image comes from the host (gdihost::CreateImageDC).
WIN32_EXPORT HDC WINAPI CreateCompatibleDC(HDC dc);
WIN32_EXPORT BOOL WINAPI DeleteDC(HDC dc);

#define TRANSPARENT 1
#define OPAQUE 2
WIN32_EXPORT int WINAPI SetBkMode(HDC dc, int mode);   // previous mode, 0 on failure
WIN32_EXPORT int WINAPI GetBkMode(HDC dc);
WIN32_EXPORT COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);   // previous, CLR_INVALID on failure
WIN32_EXPORT COLORREF WINAPI GetBkColor(HDC dc);
WIN32_EXPORT COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
WIN32_EXPORT COLORREF WINAPI GetTextColor(HDC dc);

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
WIN32_EXPORT UINT WINAPI SetTextAlign(HDC dc, UINT align);   // previous, GDI_ERROR on failure
WIN32_EXPORT UINT WINAPI GetTextAlign(HDC dc);

// ---- Text ------------------------------------------------------------------------------------

// Draws count characters (not NUL-terminated) at the reference point the text
// alignment names, in the text colour; the cell is filled with the background
// colour first when the background mode is OPAQUE.
WIN32_EXPORT BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
// cx: the sum of the characters' advances; cy: the font's cell height.
WIN32_EXPORT BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);

#define DT_TOP 0x0000u
#define DT_LEFT 0x0000u
#define DT_CENTER 0x0001u
#define DT_RIGHT 0x0002u
#define DT_VCENTER 0x0004u
#define DT_BOTTOM 0x0008u
#define DT_WORDBREAK 0x0010u
#define DT_SINGLELINE 0x0020u
#define DT_NOCLIP 0x0100u
#define DT_CALCRECT 0x0400u
#define DT_NOPREFIX 0x0800u
// count -1: NUL-terminated. Lines break at '\n' unless DT_SINGLELINE; DT_VCENTER
// and DT_BOTTOM apply to single lines; '&' marks a mnemonic (dropped) unless
// DT_NOPREFIX. Returns the height of the text, 0 on failure.
WIN32_EXPORT int WINAPI DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);

// ---- Lines and areas -------------------------------------------------------------------------

WIN32_EXPORT BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// From the current position up to, not including, (x, y); (x, y) becomes current.
WIN32_EXPORT BOOL WINAPI LineTo(HDC dc, int x, int y);
// Outline with the pen and interior with the brush, covering [left, right) x [top, bottom).
WIN32_EXPORT BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
// Fills [left, right) x [top, bottom) with the brush; nonzero on success.
WIN32_EXPORT int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);

}  // extern "C"
