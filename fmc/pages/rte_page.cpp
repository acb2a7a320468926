// RTE, page 1 of the route set: origin, destination, runway, flight number,
// company route, and the RTE COPY, ALTN and ACTIVATE prompts.
#include <cstdio>
#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/route/page_routes.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/pages/route_pages.h"
#include "fmc/route/route_legs.h"

namespace {

constexpr int32_t kAirportBoxes = 4;
constexpr char kDashesLong[] = "- - - - - - - - - -  ";
constexpr size_t kCellBytes = 40;

// Equality with the plain route number means active and unmodified, so the prompt disappears while
// changes are pending. Once rteCopyDone holds this route's number, the COMPLETE text replaces the
// prompt.
void DrawRteCopyPrompt(int32_t routeNumber) {
    if (fmcData.fmcStateRecord.routeState != routeNumber) return;
    if (fmcData.fmcStateRecord.rteCopyDone == routeNumber) {
        DrawCell("RTE COPY ", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
        DrawCell("COMPLETE ", 4, 8, SIZE_LARGE, ALIGN_RIGHT);
    } else {
        DrawCell("RTE COPY > ", 4, 8, SIZE_LARGE, ALIGN_RIGHT);
    }
}

// An empty field becomes four entry boxes, and the alignment argument is then unused because the
// box count takes its place.
void DrawAirport(const char* field, size_t fieldBytes, int32_t column, int32_t alignment, const char* format) {
    char text[kCellBytes];
    RecordText(text, field, fieldBytes);
    if (text[0] == '\0') DrawEntryBoxes(column, 2, kAirportBoxes);
    else DrawFormatted(format, text, column, 2, SIZE_LARGE, alignment);
}

}  // namespace

void DrawRoutePage() {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    const int32_t n = s.rtePageRoute;
    const FmcRoute* route = RteRoute();
    DrawCell("  ORIGIN", 0, 1, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("DEST  ", 4, 1, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("  RUNWAY", 0, 3, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("FLT NO  ", 4, 3, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("CO ROUTE  ", 4, 5, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("  ROUTE ", 0, 9, SIZE_SMALL, ALIGN_LEFT);
    DrawCell(" < PRINT", 0, 10, SIZE_LARGE, ALIGN_LEFT);
    if (s.routeState > ROUTE_STATE_NONE) DrawCell("ALTN > ", 4, 10, SIZE_LARGE, ALIGN_RIGHT);
    // One byte more than the field, so a flight number that fills it completely still gets its
    // terminator from RecordText.
    char flightNumber[sizeof(s.flightNumber) + 1];
    RecordText(flightNumber, s.flightNumber, sizeof(s.flightNumber));
    if (flightNumber[0] != '\0') DrawFormatted("%s ", flightNumber, 4, 4, SIZE_LARGE, ALIGN_RIGHT);
    else DrawCell(kDashesLong, 4, 4, SIZE_LARGE, ALIGN_RIGHT);
    // The labels and the flight number above come from the state record or are fixed, so they
    // appear even without a route. Everything below reads the route and must stay after this test.
    if (route == nullptr) return;

    DrawTitle(n);
    char counter[kCellBytes];
    std::snprintf(counter, sizeof(counter), "1/%d    ", RouteSetPageCount(route));
    DrawCell(counter, 4, 0, SIZE_SMALL, ALIGN_RIGHT);
    DrawAirport(route->origin, sizeof(route->origin), 0, ALIGN_LEFT, " %s");
    DrawAirport(route->destination, sizeof(route->destination), 4, ALIGN_RIGHT, "%s ");
    char runway[kCellBytes];
    // A missing runway shows dashes only once an origin is entered; with neither, the cell under
    // RUNWAY stays blank, while the origin cell shows its boxes.
    RecordText(runway, route->departureRunway, sizeof(route->departureRunway));
    if (runway[0] != '\0') DrawFormatted(" %s", runway, 0, 4, SIZE_LARGE, ALIGN_LEFT);
    else if (route->origin[0] != '\0') DrawCell(kDashes5, 0, 4, SIZE_LARGE, ALIGN_LEFT);
    char companyRoute[kCellBytes];
    RecordText(companyRoute, route->companyRoute, sizeof(route->companyRoute));
    if (companyRoute[0] != '\0') DrawFormatted(" %s", companyRoute, 4, 6, SIZE_LARGE, ALIGN_RIGHT);
    else DrawCell(kDashesLong, 4, 6, SIZE_LARGE, ALIGN_RIGHT);
    DrawRteCopyPrompt(n);
    DrawEraseOrOtherRoute(n);
    // Passing true marks this as the first page, where an airborne aircraft with a route of fewer
    // than two legs still gets PERF INIT instead of the offset.
    DrawActivatePrompt(n, route, true);
}

