// The CDU gauge: it renders the CduScreenBuffer with GDI into its element's image
// on every second pre-draw, with fonts and pens sized from the element and a
// brightness that ramps toward the knob value. The buffer itself is filled by the
// page cycle.
#pragma once

#include <cstdint>

#include "fmc/pages/page_frame.h"
#include "panel/gauges.h"
#include "win32/gdi/wingdi.h"

// Bitmap resource of the CDU screen element (250 x 200).
inline constexpr ID kCduScreenBitmap = 4096;

// A copy of the ElectricalSystemRecord's CDU display bus (2 powered).
extern int32_t cduDisplayPowerWord;

extern GAUGEHDR cduGauge;

void FSAPI CduGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR extra);
void CreateCduFonts(int32_t width, int32_t height);
void DeleteCduFonts();
void CreateCduPens(int32_t mode);
// Each answers 1 when the image changed (the element is then marked for redraw).
int32_t ClearCduScreen(PELEMENT_HEADER element);
void CduDrawStep(PELEMENT_HEADER element);
int32_t RenderCduScreen(PELEMENT_HEADER element);
void DrawEntryBoxes(HDC dc, int32_t x, int32_t y, int32_t column, int32_t height, int32_t count);
void DrawDecimalEntryBoxes(HDC dc, int32_t x, int32_t y, int32_t column, int32_t height, int32_t count);
void DrawPositionEntryBoxes(HDC dc, int32_t x, int32_t y, int32_t column, int32_t height);
void DrawCduLine(HDC dc, int32_t x, int32_t y, int32_t length);

// Frees the GDI objects and puts the renderer back to its state at load (tests).
void InitCduRenderer();
