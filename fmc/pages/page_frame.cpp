#include "fmc/pages/page_frame.h"

#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/pages/pages.h"
#include "gaugekit/hub_records.h"

namespace {

constexpr size_t kCellTextBytes = sizeof(CduScreenCell::text);

// Page id 4 and unknown ids draw nothing.
void DrawPageOfId(int32_t pageId) {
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
    if (buffer == nullptr || column < 0 || column >= kCduScreenColumns || row < 0 || row >= kCduScreenRows) return;
    CduScreenCell& cell = buffer->cells[column + kCduScreenColumns * row];
    memset(cell.text, 0, kCellTextBytes);
    if (text != nullptr) memcpy(cell.text, text, strnlen(text, kCellTextBytes - 1));
    cell.colour = colour;
    cell.sizeCode = size;
    cell.alignment = alignment;
}

float cduDrawnBrightness = kCduStartBrightness;

COLORREF BrightnessGreen(float brightness) {
    const int32_t green = static_cast<int32_t>(brightness * 255.0f / 32.0f);
    return RGB(0, green & 0xFF, 0);
}

void DrawCell(const char* text, int32_t column, int32_t row, int32_t size, int32_t alignment) {
    SetCduCell(cduScreenBuffer, text, column, row, BrightnessGreen(cduDrawnBrightness), size, alignment);
}

void DrawFieldCell(const char* field, size_t fieldBytes, int32_t column, int32_t row, int32_t size,
                   int32_t alignment) {
    char text[kCellTextBytes];
    const size_t length = strnlen(field, fieldBytes < kCellTextBytes - 1 ? fieldBytes : kCellTextBytes - 1);
    memcpy(text, field, length);
    text[length] = '\0';
    DrawCell(text, column, row, size, alignment);
}

void DrawCduPage() {
    if (cduScreenBuffer == nullptr) return;
    memset(cduScreenBuffer->cells, 0, sizeof(cduScreenBuffer->cells));
    if (fmcData.keyboardEntryMode == kKeyboardEntryOn) DrawCell(kKeyboardEntryMark, 0, 0, SIZE_SMALL, ALIGN_LEFT);
    DrawPageOfId(fmcData.CduPageId);
    char scratchpad[kScratchpadBytes];
    memcpy(scratchpad, fmcData.Scratchpad, kScratchpadChars);
    scratchpad[kScratchpadChars] = '\0';
    DrawCell(scratchpad, 0, kScratchpadRow, SIZE_LARGE, ALIGN_LEFT);
}
