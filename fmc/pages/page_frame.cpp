/*
 * Builds the CDU screen as a grid of text cells. DrawCduPage empties the cells, lets the drawer
 * chosen by the page id fill them and writes the scratchpad last. Cell writes end in SetCduCell,
 * which checks the position and cuts the text; DrawCell supplies the current buffer and colour,
 * and DrawFieldCell first gives a record field a terminator. cduDrawnBrightness is read at each
 * DrawCell, so a change shows in the cells written after it. FormatWholeNumber only fills a
 * caller's buffer and touches no shared state.
 */
#include "fmc/pages/page_frame.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/pages/pages.h"
#include "gaugekit/hub_records.h"

namespace {

constexpr size_t kCellTextBytes = sizeof(CduScreenCell::text);

// Page id 4 and unknown ids draw nothing.
void DrawPageOfId(int32_t pageId) {
    // The cells are already cleared when this runs, so a page without a case shows only the
    // keyboard mark and the scratchpad.
    switch (pageId) {
        case PAGE_INIT_REF_INDEX: DrawInitRefIndexPage(); break;
        case PAGE_IDENT: DrawIdentPage(); break;
        case PAGE_MENU: DrawMenuPage(); break;
        case PAGE_RTE: DrawRoutePage(); break;
        case PAGE_LEGS: DrawLegsPage(); break;
        case PAGE_SELECT_WAYPOINT: DrawSelectWaypointPage(); break;
        case PAGE_RTE_VIA_TO: DrawRouteViaToPage(); break;
        case PAGE_PERF_INIT: DrawPerfInitPage(); break;
        case PAGE_TAKEOFF_REF: DrawTakeoffRefPage(); break;
        case PAGE_APPROACH_REF: DrawApproachRefPage(); break;
        case PAGE_VNAV: DrawVnavPage(); break;
        case PAGE_PROGRESS: DrawProgressPage(); break;
        case PAGE_POS_REPORT: DrawPositionReportPage(); break;
        case PAGE_HOLD: DrawHoldPage(); break;
        case PAGE_DEP_ARR_INDEX: DrawDepArrIndexPage(); break;
        case PAGE_DEPARTURES: DrawDeparturesPage(); break;
        case PAGE_ARRIVALS: DrawArrivalsPage(); break;
        case PAGE_SAVE_ROUTE: DrawSaveRoutePage(); break;
        case PAGE_SAVE_TRANS: DrawSaveTransPage(); break;
        case PAGE_CHOOSE_SID_RWYS: DrawChooseSidRunwaysPage(); break;
        case PAGE_CHOOSE_STAR_RWYS: DrawChooseStarRunwaysPage(); break;
        case PAGE_DELETE_PROCEDURE: DrawDeleteProcedurePage(); break;
        case PAGE_NAV_RADIO: DrawNavRadioPage(); break;
        case PAGE_RTE_DATA: DrawRouteDataPage(); break;
        case PAGE_WIND: DrawLegWindPage(); break;
        case PAGE_POS_INIT: DrawPosInitPage(); break;
        case PAGE_REF_NAV_DATA: DrawRefNavDataPage(); break;
        case PAGE_FIX_INFO: DrawFixInfoPage(); break;
        case PAGE_ALTN_LIST: DrawAltnListPage(); break;
        case PAGE_ALTN: DrawAltnPage(); break;
        default: break;
    }
}

}  // namespace

void SetCduCell(CduScreenBuffer* buffer, const char* text, int32_t column, int32_t row, uint32_t colour,
                int32_t size, int32_t alignment) {
    // Both coordinates are checked before they are combined, because a bad column can still give a
    // valid index: with 5 columns, column 5 of row 2 is index 15, the first cell of row 3.
    if (buffer == nullptr || column < 0 || column >= kCduScreenColumns || row < 0 || row >= kCduScreenRows) return;
    CduScreenCell& cell = buffer->cells[column + kCduScreenColumns * row];
    // Clearing all the bytes first ends the text, since the copy stops at 39 and leaves the last
    // byte zero. A null text gives a blank cell that still takes its colour, size and alignment.
    memset(cell.text, 0, kCellTextBytes);
    if (text != nullptr) memcpy(cell.text, text, strnlen(text, kCellTextBytes - 1));
    cell.colour = colour;
    cell.sizeCode = size;
    cell.alignment = alignment;
}

float cduDrawnBrightness = kCduStartBrightness;

COLORREF BrightnessGreen(float brightness) {
    // The cast drops the fraction: brightness 5 gives 39.84 and is drawn as 39, and 32 gives 255.
    // The mask keeps only the low byte, so the value has to stay within 0 to 32; 33 would give 262
    // and wrap to 6.
    const int32_t green = static_cast<int32_t>(brightness * 255.0f / 32.0f);
    return RGB(0, green & 0xFF, 0);
}

void DrawCell(const char* text, int32_t column, int32_t row, int32_t size, int32_t alignment) {
    SetCduCell(cduScreenBuffer, text, column, row, BrightnessGreen(cduDrawnBrightness), size, alignment);
}

void DrawFieldCell(const char* field, size_t fieldBytes, int32_t column, int32_t row, int32_t size,
                   int32_t alignment) {
    char text[kCellTextBytes];
    // The limit is the smaller of the field size and 39, so a field that fills all its bytes is
    // not read beyond its end.
    const size_t length = strnlen(field, fieldBytes < kCellTextBytes - 1 ? fieldBytes : kCellTextBytes - 1);
    memcpy(text, field, length);
    text[length] = '\0';
    DrawCell(text, column, row, size, alignment);
}

// Not inline: the value passed is a double, whatever precision the caller held it in.
[[gnu::noinline]] void FormatWholeNumber(char* out, size_t size, double value, int32_t width, bool zeroPadded,
                                         const char* suffix) {
    constexpr double kLargestWhole = 1e9;
    constexpr int32_t kMostDigits = 10;
    if (out == nullptr || size == 0) return;
    const double whole = std::nearbyint(value);   // in the rounding mode printf rounds in
    // Written as a negated "less than" so that NaN takes this branch too, along with infinities
    // and magnitudes from 1e9 up. What passes has at most nine digits, which fits both the digit
    // array and the 32-bit cast below.
    if (!(std::fabs(whole) < kLargestWhole) || width < 0 || width > kMostDigits) {
        char format[16];
        // The format is itself formatted: width 12 with zero padding becomes "%012.0f%s".
        std::snprintf(format, sizeof format, zeroPadded ? "%%0%d.0f%%s" : "%%%d.0f%%s", width);
        std::snprintf(out, size, format, value, suffix != nullptr ? suffix : "");
        return;
    }
    char digits[kMostDigits];
    int32_t count = 0;
    // Digits come out lowest first and are written back in reverse. The count test forces one pass
    // for zero, so 0 gives "0" and not an empty number.
    for (uint32_t n = static_cast<uint32_t>(std::fabs(whole)); count == 0 || n != 0; n /= 10) {
        digits[count++] = static_cast<char>('0' + n % 10);
    }
    const bool negative = std::signbit(whole);   // "-0" too, as printf shows it
    // Cut to the size as snprintf cuts.
    size_t length = 0;
    // Characters past the end are dropped with one byte kept for the terminator: "12345" into a
    // size of 4 leaves "123".
    const auto put = [&](char c) {
        if (length + 1 < size) out[length++] = c;
    };
    // Spaces go before the sign and zeros after it: -7 in width 4 has a padding of 2 and gives "
    // -7" or "-007". A number wider than the width makes this negative, and neither loop runs.
    const int32_t padding = width - count - (negative ? 1 : 0);
    for (int32_t i = 0; !zeroPadded && i < padding; ++i) put(' ');
    if (negative) put('-');
    for (int32_t i = 0; zeroPadded && i < padding; ++i) put('0');
    while (count > 0) put(digits[--count]);
    for (const char* c = suffix; c != nullptr && *c != '\0'; ++c) put(*c);
    out[length] = '\0';
}

void DrawCduPage() {
    if (cduScreenBuffer == nullptr) return;
    // The drawers write only the cells they use, so text of the previous page would stay on the
    // screen without this.
    memset(cduScreenBuffer->cells, 0, sizeof(cduScreenBuffer->cells));
    if (fmcData.keyboardEntryMode == kKeyboardEntryOn) DrawCell(kKeyboardEntryMark, 0, 0, SIZE_SMALL, ALIGN_LEFT);
    DrawPageOfId(fmcData.CduPageId);
    char scratchpad[kScratchpadBytes];
    // A fixed count is copied without looking for a terminator; the zero stored after it ends the
    // text even when the scratchpad is full.
    memcpy(scratchpad, fmcData.Scratchpad, kScratchpadChars);
    scratchpad[kScratchpadChars] = '\0';
    DrawCell(scratchpad, 0, kScratchpadRow, SIZE_LARGE, ALIGN_LEFT);
}
