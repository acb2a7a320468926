// The page frame: every 100 ms the page cycle rebuilds the CDU screen from
// nothing. DrawCduPage clears the CduScreenBuffer, marks keyboard entry, calls
// the drawer of the page that CduPageId names and puts the scratchpad into the
// bottom row. The drawers write their cells with SetCduCell.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fmc_hub_records.h"

// CduPageId values.
enum CduPage : int32_t {
    PAGE_INIT_REF_INDEX = 0,
    PAGE_IDENT = 1,
    PAGE_POS_INIT = 2,
    PAGE_PERF_INIT = 3,
    PAGE_NONE = 4,
    PAGE_TAKEOFF_REF = 5,
    PAGE_APPROACH_REF = 6,
    PAGE_MENU = 7,
    PAGE_RTE = 8,
    PAGE_LEGS = 9,
    PAGE_SELECT_WAYPOINT = 10,
    PAGE_RTE_DATA = 11,
    PAGE_DEP_ARR_INDEX = 12,
    PAGE_DEPARTURES = 13,
    PAGE_ARRIVALS = 14,
    PAGE_SAVE_ROUTE = 15,
    PAGE_RTE_VIA_TO = 16,
    PAGE_NAV_RADIO = 17,
    PAGE_VNAV = 18,
    PAGE_PROGRESS = 19,
    PAGE_POS_REPORT = 20,
    PAGE_HOLD = 21,
    PAGE_FIX_INFO = 22,
    PAGE_WIND = 23,
    PAGE_REF_NAV_DATA = 24,
    PAGE_ALTN_LIST = 25,
    PAGE_ALTN = 26,
    PAGE_SAVE_TRANS = 27,
    PAGE_CHOOSE_SID_RWYS = 28,
    PAGE_CHOOSE_STAR_RWYS = 29,
    PAGE_DELETE_PROCEDURE = 30,
};

// Size codes and alignments of the cells the drawers write.
enum CduCellSize : int32_t { SIZE_LARGE = 0, SIZE_SMALL = 1 };
enum CduCellAlign : int32_t { ALIGN_LEFT = 0, ALIGN_RIGHT = 2, ALIGN_CENTRE = 6, ALIGN_QUARTER_CENTRE = 5000 };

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
