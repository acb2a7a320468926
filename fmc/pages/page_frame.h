// The page frame: every 100 ms the page cycle rebuilds the CDU screen from
// nothing. DrawCduPage clears the CduScreenBuffer, marks keyboard entry, calls
// the drawer of the page that CduPageId names and puts the scratchpad into the
// bottom row. The drawers write their cells with SetCduCell.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fmc/records/cdu_codes.h"
#include "gaugekit/records/fmc_hub_records.h"
#include "win32/gdi/wingdi.h"

// Size codes and alignments of the cells the drawers write.
enum CduCellSize : int32_t { SIZE_LARGE = 0, SIZE_SMALL = 1 };
enum CduCellAlign : int32_t { ALIGN_LEFT = 0, ALIGN_RIGHT = 2, ALIGN_CENTRE = 6, ALIGN_QUARTER_CENTRE = 5000 };

// The brightness the display warms up from when power returns.
inline constexpr float kCduStartBrightness = 5.0f;
// The drawn brightness b (0 to 32), which the CDU gauge ramps toward the knob:
// the text colour is its brightness green.
extern float cduDrawnBrightness;
// RGB(0, trunc(b x 255 / 32) & 255, 0).
COLORREF BrightnessGreen(float brightness);

// The cell of the scratchpad and the cell of the keyboard-entry mark.
inline constexpr int kScratchpadRow = 13;
inline constexpr char kKeyboardEntryMark[] = " KA";

void DrawCduPage();
// Writes cell column + 5 x row: the text cut to 39 characters, the rest of the
// 40 bytes zero, then colour, size and alignment. Cells off the screen are not written.
void SetCduCell(CduScreenBuffer* buffer, const char* text, int32_t column, int32_t row, uint32_t colour,
                int32_t size, int32_t alignment);
// A cell of the current screen in the drawn brightness's green.
void DrawCell(const char* text, int32_t column, int32_t row, int32_t size, int32_t alignment);
// The same for the text of a record field of fieldBytes bytes: it is shown as
// stored, cut to the field even when its terminator was lost.
void DrawFieldCell(const char* field, size_t fieldBytes, int32_t column, int32_t row, int32_t size,
                   int32_t alignment);
// The text of snprintf's "%<width>.0f<suffix>" (zeroPadded: "%0<width>.0f"):
// the nearest whole number (a half to the even one, as printf rounds), padded
// to width, then the suffix. The pages format distances and courses this way
// many times a second, and printf's exact expansion of the fraction is dear.
void FormatWholeNumber(char* out, size_t size, double value, int32_t width, bool zeroPadded, const char* suffix);
