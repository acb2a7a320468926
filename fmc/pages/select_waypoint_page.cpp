// SELECT DESIRED WAYPOINT: the database entries that share a parked entry's
// ident, six a page, nearest first. The first draw builds and sorts the list; a
// list of one is chosen at once.
#include <cstdio>
#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/route/page_routes.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/route/route_legs.h"
#include "fmc/entry/select_waypoint.h"

namespace {

// Shows one page of a candidate list that is kept between draws in WorkRouteA, where a null leg
// chain means the list is still to be built. Building takes the ident from the match record and a
// reference position from the route, and the sort has to come before paging because pages are cut
// from the leg order. Later draws go straight to paging and format just the legs of the shown
// page. A sole candidate goes to the entry handler and nothing is drawn.
constexpr size_t kCellBytes = 40;

// The list is sorted from the FMC position for an entry at leg 1 (or appended to
// an empty route), else from the leg the entry goes to (the last leg when it is
// appended). Both coordinates are kept as floats.
void ReferencePosition(const FmcRoute* route, const IdentMatchRecord* match, float* latitude, float* longitude) {
    *latitude = static_cast<float>(fmcData.fmcStateRecord.fmcLatitude);
    *longitude = static_cast<float>(fmcData.fmcStateRecord.fmcLongitude);
    const int32_t n = match->legNumber;
    // The FMC position written above stands in these cases, and also when the leg is not found
    // below, so both outputs are set on every path.
    if (route == nullptr || n == 1 || (n == 0 && route->legs == nullptr)) return;
    const RouteLeg* leg = n == 0 ? LastLeg(route) : FindLeg(route->legs, static_cast<int16_t>(n));
    if (leg == nullptr) return;
    *latitude = static_cast<float>(leg->latitude);
    *longitude = static_cast<float>(leg->longitude);
}

void MatchIdent(char* out, const IdentMatchRecord* match) {
    size_t n = 0;
    // A space ends the ident as a terminator does, which drops padding. The bound leaves one byte
    // for the terminator, so out must be as large as the ident field.
    while (n < sizeof(match->ident) - 1 && match->ident[n] != '\0' && match->ident[n] != ' ') {
        out[n] = match->ident[n];
        ++n;
    }
    out[n] = '\0';
}

void DrawCandidate(const RouteLeg* candidate, const char* ident, int32_t k) {
    char text[kCellBytes + 16];
    std::snprintf(text, sizeof(text), "    %s", ident);
    // Slot k takes two rows: k = 3 puts the ident and group name on row 5 and the position on row
    // 6.
    DrawCell(text, 0, 2 * k - 1, SIZE_SMALL, ALIGN_LEFT);
    char type[sizeof(candidate->groupName) + 1];
    // Copied whole and terminated by hand, so a name that fills its field still ends.
    std::memcpy(type, candidate->groupName, sizeof(candidate->groupName));
    type[sizeof(candidate->groupName)] = '\0';
    DrawCell(type, 1, 2 * k - 1, SIZE_SMALL, ALIGN_LEFT);
    char latDeg[kDegreeTextBuffer];
    char latMin[kMinuteTextBuffer];
    char lonDeg[kDegreeTextBuffer];
    char lonMin[kMinuteTextBuffer];
    FormatLatitude(latDeg, latMin, candidate->latitude);
    FormatLongitude(lonDeg, lonMin, candidate->longitude);
    std::snprintf(text, sizeof(text), "%4s%4s %5s%4s", latDeg, latMin, lonDeg, lonMin);
    DrawCell(text, 1, 2 * k, SIZE_LARGE, ALIGN_LEFT);
}

}  // namespace

void DrawSelectWaypointPage() {
    FmcStateRecord& s = fmcData.fmcStateRecord;
    const int32_t routeNumber = SelectionRouteNumber(&s);
    FmcRoute* route = RouteOfNumber(routeNumber);
    IdentMatchRecord* match = SelectionMatch(&s, &EntryMatch, &PlaceMatch, &SecondPlaceMatch);
    FmcRoute* list = &WorkRouteA;
    const int32_t page = FirstPageIfUnset(s.selectPageNumber);
    if (list->legs == nullptr) {
        FindIdentCandidates(list, match);
        if (list->legCount == 1) {
            if (route != nullptr) {
                SelectWaypointPageEntry(route, list, &EntryMatch, &PlaceMatch, &SecondPlaceMatch, 1, page, &fmcData.CduPageId,
                                        &s, &PreModificationCopy, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength,
                                        &fmcData.fixInfoRecord1, &fmcData.fixInfoRecord2);
            }
            return;
        }
        float latitude = 0.0f;
        float longitude = 0.0f;
        ReferencePosition(route, match, &latitude, &longitude);
        SortCandidatesByDistance(list, latitude, longitude);
    }
    // Rounds up: at six a page, 13 candidates give (13 + 5) / 6 = 3.
    const int32_t pages = (list->legCount + kCandidatesPerPage - 1) / kCandidatesPerPage;
    DrawCell("SELECT DESIRED WAYPOINT", 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    char counter[kCellBytes];
    std::snprintf(counter, sizeof(counter), "%d/%d  ", page, pages);
    DrawCell(counter, 4, 0, SIZE_SMALL, ALIGN_RIGHT);
    char ident[sizeof(match->ident)];
    MatchIdent(ident, match);
    // Page 3 starts at leg (3 - 1) * 6 + 1 = 13. A page past the end finds no leg and lists
    // nothing.
    const RouteLeg* candidate = FindLeg(list->legs, static_cast<int16_t>((page - 1) * kCandidatesPerPage + 1));
    for (int32_t k = 1; k <= kCandidatesPerPage && candidate != nullptr; ++k, candidate = candidate->next) {
        DrawCandidate(candidate, ident, k);
    }
}
