// RTE VIA/TO, the pages after RTE page 1: the route as VIA/TO lines, five a page.
#include <cstdio>

#include "fmc/records/fmc_data.h"
#include "fmc/route/page_routes.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/pages/route_pages.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_lines.h"

namespace {

constexpr int32_t kLinesPerPage = 5;
constexpr int32_t kViaToBoxes = 5;
constexpr char kDashesRight[] = "- - - - -  ";
constexpr char kDiscontinuityLabel[] = " - - ROUTE DISCONTINUITY - - ";
constexpr size_t kCellBytes = 40;

// One VIA/TO line; answers false at the route's end (the lines after it are not drawn).
bool DrawViaToLine(const FmcRoute* route, int32_t k, int32_t n, bool* followsDiscontinuity) {
    const int32_t r = 2 * k;
    RouteLeg* via = nullptr;
    RouteLeg* to = nullptr;
    char viaText[kRouteLineTextBuffer] = "";
    char toText[kRouteLineTextBuffer] = "";
    ProcedureDisplayName(route->legs, &via, &to, n, route, viaText, toText);
    // The flag set by the line above is saved and cleared at once, so a discontinuity marks only
    // the line directly after it.
    const bool flagged = *followsDiscontinuity;
    *followsDiscontinuity = false;
    // Neither a VIA nor a TO means the route has ended: one row of dashes is drawn as the place
    // for the next entry, and false stops the caller's loop.
    if (via == nullptr && to == nullptr) {
        DrawCell(kDashes5, 0, r, SIZE_LARGE, ALIGN_LEFT);
        DrawCell(k == 1 ? kDashes5 : kDashesRight, 4, r, SIZE_LARGE, ALIGN_RIGHT);
        return false;
    }
    // The discontinuity itself shows as a TO of five boxes under THEN; its label waits for the
    // next line, which is why the flag is raised here.
    if (to != nullptr && to->isDiscontinuity != 0) {
        DrawCell("THEN", 2, r - 1, SIZE_SMALL, ALIGN_CENTRE);
        if (via != nullptr) DrawFormatted(" %s", viaText, 0, r, SIZE_LARGE, ALIGN_LEFT);
        else DrawCell(kDashes5, 0, r, SIZE_LARGE, ALIGN_LEFT);
        DrawEntryBoxes(4, r, kViaToBoxes);
        *followsDiscontinuity = true;
        return true;
    }
    if (k >= 2 && flagged) DrawCell(kDiscontinuityLabel, 2, r - 1, SIZE_SMALL, ALIGN_CENTRE);
    // Without a VIA, the route's first line shows dashes unless its TO is of the LEG_COMPANY_ROUTE
    // kind; later lines show DIRECT.
    if (via != nullptr) DrawFormatted(" %s", viaText, 0, r, SIZE_LARGE, ALIGN_LEFT);
    else if (n == 1 && (to == nullptr || to->kind != LEG_COMPANY_ROUTE)) DrawCell(kDashes5, 0, r, SIZE_LARGE, ALIGN_LEFT);
    else DrawCell(" DIRECT", 0, r, SIZE_LARGE, ALIGN_LEFT);
    if (via != nullptr && to == nullptr) {
        // A VIA waiting for its TO waypoint.
        DrawEntryBoxes(4, r, kViaToBoxes);
        DrawCell("THEN", 2, r - 1, SIZE_SMALL, ALIGN_CENTRE);
        // With more legs behind the open VIA, the next line is labelled as following a
        // discontinuity; at the end of the list there is nothing to label.
        if (via->next != nullptr) *followsDiscontinuity = true;
    } else {
        DrawFormatted("%s  ", toText, 4, r, SIZE_LARGE, ALIGN_RIGHT);
    }
    return true;
}

}  // namespace

void DrawRouteViaToPage() {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    const int32_t n = s.rtePageRoute;
    const FmcRoute* route = RteRoute();
    DrawCell("  VIA", 0, 1, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("TO  ", 4, 1, SIZE_SMALL, ALIGN_RIGHT);
    if (route == nullptr) return;
    const int32_t page = FirstPageIfUnset(s.rtePageNumber);
    DrawTitle(n);
    char counter[kCellBytes];
    // RTE page 1 comes first in the set, so the first VIA/TO page is numbered 2.
    std::snprintf(counter, sizeof(counter), "%d/%d    ", page + 1, RouteSetPageCount(route));
    DrawCell(counter, 4, 0, SIZE_SMALL, ALIGN_RIGHT);
    // The flag starts afresh on each page, so a discontinuity on a page's last line puts no label
    // on the next page.
    bool followsDiscontinuity = false;
    for (int32_t k = 1; k <= kLinesPerPage; ++k) {
        if (!DrawViaToLine(route, k, (page - 1) * kLinesPerPage + k, &followsDiscontinuity)) break;
    }
    DrawEraseOrOtherRoute(n);
    DrawActivatePrompt(n, route, false);
}
