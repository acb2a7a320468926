/*
 * Draws the cells that the pages of a route's set have in common, choosing their text from the
 * shared state record and the route. RouteTitle and DrawActivatePrompt compare the route state
 * with the route number in the same two ways, so the title and the 6R prompt agree on whether a
 * route is active, modified or neither. RecordText turns a fixed-width field into terminated text,
 * which DrawFormatted can then print.
 */
#include "fmc/pages/route_pages.h"

#include <cstdio>
#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/pages/page_frame.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_lines.h"

namespace {

// An entry-box cell: the single character 127, the box count in its alignment word.
constexpr char kEntryBoxText[] = "\x7f";
constexpr size_t kCellBytes = 40;

void DrawOffsetRow(const FmcRoute* route) {
    DrawCell("OFFSET ", 4, 11, SIZE_SMALL, ALIGN_RIGHT);
    char text[16];
    // The sign picks the side and the text holds the magnitude in two digits: 5 gives "L05 > ",
    // -12 gives "R12 > ", and 0 gives dashes.
    const int32_t offsetNm = route->lateralOffset;
    if (offsetNm == 0) std::snprintf(text, sizeof(text), "- - - ");
    else if (offsetNm > 0) std::snprintf(text, sizeof(text), "L%02d > ", offsetNm % 100);
    else std::snprintf(text, sizeof(text), "R%02d > ", (-offsetNm) % 100);
    DrawCell(text, 4, 12, SIZE_LARGE, ALIGN_RIGHT);
}

}  // namespace

void RouteTitle(char* title, int32_t size, const FmcStateRecord* state, int32_t routeNumber, const char* suffix) {
    const char* prefix = "";
    if (state->routeState == routeNumber) prefix = "ACT ";
    else if (state->routeState == routeNumber + kRouteStateModifiedStep) prefix = "MOD ";
    std::snprintf(title, static_cast<size_t>(size), "%sRTE %d%s", prefix, routeNumber, suffix);
}

void DrawEntryBoxes(int32_t column, int32_t row, int32_t boxes) {
    DrawCell(kEntryBoxText, column, row, SIZE_LARGE, boxes);
}

void RecordText(char* out, const char* field, size_t fieldBytes) {
    // At most 39 characters are taken, so the terminator still fits the 40-byte cell, and the scan
    // never leaves a field that has no terminator.
    const size_t n = strnlen(field, fieldBytes < kCellBytes - 1 ? fieldBytes : kCellBytes - 1);
    std::memcpy(out, field, n);
    out[n] = '\0';
}

void DrawFormatted(const char* format, const char* text, int32_t column, int32_t row, int32_t size, int32_t alignment) {
    char cell[kCellBytes + 8];
    std::snprintf(cell, sizeof(cell), format, text);
    DrawCell(cell, column, row, size, alignment);
}

int32_t RouteSetPageCount(const FmcRoute* route) { return RouteListPageCount(GroupRouteLines(route)) + 1; }

void DrawTitle(int32_t routeNumber) {
    char title[kCellBytes];
    RouteTitle(title, sizeof(title), &fmcData.fmcStateRecord, routeNumber, "");
    DrawCell(title, 2, 0, SIZE_LARGE, ALIGN_CENTRE);
}

void DrawEraseOrOtherRoute(int32_t routeNumber) {
    const int32_t state = fmcData.fmcStateRecord.routeState;
    if (state == ROUTE_STATE_RTE1_MODIFIED || state == ROUTE_STATE_RTE2_MODIFIED) {
        DrawCell(" < ERASE", 0, 12, SIZE_LARGE, ALIGN_LEFT);
    } else {
        DrawCell(routeNumber == 1 ? " < RTE 2" : " < RTE 1", 0, 12, SIZE_LARGE, ALIGN_LEFT);
    }
}

void DrawActivatePrompt(int32_t routeNumber, const FmcRoute* route, bool firstPage) {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    if (s.routeState != routeNumber && s.routeState != routeNumber + kRouteStateModifiedStep) {
        DrawCell("ACTIVATE > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
        return;
    }
    // The offset row needs the aircraft airborne; on the first page it also needs a second leg. In
    // all other cases an active or modified route gets PERF INIT.
    const bool airborne = s.onGround == 0;
    if (airborne && (!firstPage || RouteHasSecondLeg(route))) DrawOffsetRow(route);
    else DrawCell("PERF INIT > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
}
