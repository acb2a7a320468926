// DEP/ARR INDEX, DEPARTURES and ARRIVALS: the airports of the two routes, and
// the departure and arrival lists of one airport (built on the first draw after
// they were freed) with the route's choices tagged <ACT> or <SEL>.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/entry/dep_arr_entry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"

namespace {

// The index page reads both routes, while the departures and arrivals pages work on one airport
// and one route word kept in the state record. Those two fill the shared depArrLists when their
// built flags are clear, then page through the linked lists by a one-based index. A choice already
// made replaces its list with a single line, and the transitions take the rows below it. Building
// comes before drawing because it also sets the list lengths that the page counter and the -NONE-
// tests use.
constexpr size_t kCellBytes = 40;
constexpr int32_t kEntryRows[5] = {2, 4, 6, 8, 10};
// One row fewer than for a plain list, because row 2 holds the chosen procedure. This is why
// transitions step by four a page and the other lists by five.
constexpr int32_t kTransitionRows[4] = {4, 6, 8, 10};

// n / 5 taken upward; a fraction of at least 0.1 counts as a page.
int32_t PageCount(int32_t n) {
    // 10 entries give 2.0 and so 2 pages; 12 give 2.4 and so 3. One entry left over already makes
    // 0.2, so no remainder falls under the limit. An empty list gives 0, which the callers avoid
    // by drawing "1/1" when both lists are empty.
    const double q = n / 5.0;
    double whole;
    const double fraction = std::modf(q, &whole);
    return fraction < 0.1 ? static_cast<int32_t>(whole) : static_cast<int32_t>(std::ceil(q));
}

// The text is right-aligned, so the trailing blanks set how far it stands from the edge.
void Counter(int32_t page, int32_t count, const char* blanks) {
    char text[kCellBytes];
    std::snprintf(text, sizeof(text), "%d/%d%s", page, count, blanks);
    DrawCell(text, 4, 0, SIZE_SMALL, ALIGN_RIGHT);
}

// Any word other than 1 yields Rte2, so the pointer is never null but may not belong to the page.
// Tags are therefore drawn only after PageRouteIsRoute.
const FmcRoute* PageRoute(int16_t routeWord) { return routeWord == 1 ? &Rte1 : &Rte2; }

bool PageRouteIsRoute(int16_t routeWord) { return routeWord == 1 || routeWord == 2; }

// The choice reads <ACT> only when the page's route is the one in routeState; otherwise it is
// <SEL>.
void Tag(int16_t routeWord, int32_t column, int32_t row) {
    DrawCell(fmcData.fmcStateRecord.routeState == routeWord ? "<ACT>" : "<SEL>", column, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE);
}

bool InModification(int16_t routeWord) {
    return IsModifiedRoute(&fmcData.fmcStateRecord, routeWord) != 0;
}

// A route's departure runway without its "RW", when both characters are there.
const char* RunwayWithoutRw(const char* field, char* out, size_t bytes) {
    // The field is read for at most six bytes, and the printed length is cut by the two skipped
    // characters. "RW13L" becomes "13L", and "13L" stays as it is.
    const size_t n = strnlen(field, 6);
    const char* start = n >= 2 && field[0] == 'R' && field[1] == 'W' ? field + 2 : field;
    std::snprintf(out, bytes, "%.*s", static_cast<int>(n - static_cast<size_t>(start - field)), start);
    return out;
}

// A field that is full has no terminator, so strncmp alone would also accept a longer name that
// begins with it; comparing the lengths rules that out. An empty field matches nothing.
bool NameEquals(const char* nodeName, const char* field, size_t fieldBytes) {
    return field[0] != '\0' && std::strncmp(nodeName, field, fieldBytes) == 0 &&
           strnlen(nodeName, 12) == strnlen(field, fieldBytes);
}

void DrawBottom(int16_t routeWord) {
    DrawCell(InModification(routeWord) ? " < ERASE" : " < INDEX", 0, 12, SIZE_LARGE, ALIGN_LEFT);
    DrawCell("ROUTE > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
}

// Shared by the pages and overwritten at each PageAirport call, so the returned pointer is good
// only until the next one. It holds four characters and the terminator.
char airportText[5];

const char* PageAirport() {
    std::snprintf(airportText, sizeof(airportText), "%.4s", fmcData.fmcStateRecord.depArrAirport);
    return airportText;
}

}  // namespace

void DrawDepArrIndexPage() {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    DrawCell("DEP/ARR INDEX", 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    const FmcRoute* routes[2] = {&Rte1, &Rte2};
    // Route 1 takes rows 1 to 4 and route 2 rows 5 to 8, with the destination two rows below the
    // origin.
    for (int k = 0; k < 2; ++k) {
        const FmcRoute* r = routes[k];
        const int32_t labelRow = k == 0 ? 1 : 5;
        const int32_t row = k == 0 ? 2 : 6;
        const bool active = IsActiveRoute(&s, k + 1) != 0;
        DrawCell(active ? (k == 0 ? " RTE 1 (ACT) " : " RTE 2 (ACT) ") : (k == 0 ? "RTE 1" : " RTE 2 "), 2, labelRow,
                 SIZE_SMALL, ALIGN_CENTRE);
        if (r->origin[0] != '\0') {
            DrawCell(" < DEP", 0, row, SIZE_LARGE, ALIGN_LEFT);
            DrawFieldCell(r->origin, sizeof(r->origin), 2, row, SIZE_LARGE, ALIGN_CENTRE);
            DrawCell("ARR > ", 4, row, SIZE_LARGE, ALIGN_RIGHT);
        }
        // A destination equal to the origin is left out, since the origin's row already offers its
        // arrivals.
        if (r->destination[0] != '\0' && std::strncmp(r->destination, r->origin, sizeof(r->origin)) != 0) {
            DrawFieldCell(r->destination, sizeof(r->destination), 2, row + 2, SIZE_LARGE, ALIGN_CENTRE);
            DrawCell("ARR > ", 4, row + 2, SIZE_LARGE, ALIGN_RIGHT);
        }
    }
    DrawCell("  DEP", 0, 11, SIZE_LARGE, ALIGN_LEFT);
    DrawCell("OTHER", 2, 11, SIZE_LARGE, ALIGN_CENTRE);
    DrawCell("ARR  ", 4, 11, SIZE_LARGE, ALIGN_RIGHT);
    DrawCell("< - - -", 0, 12, SIZE_LARGE, ALIGN_LEFT);
    DrawCell("- - - > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
}

void DrawDeparturesPage() {
    FmcStateRecord& s = fmcData.fmcStateRecord;
    DepArrLists& lists = depArrLists;
    const int16_t routeWord = s.departuresRoute;
    const FmcRoute* route = PageRoute(routeWord);
    const char* airport = PageAirport();
    // The flag is set even when a list comes back empty, so an airport without procedures is not
    // searched again on each draw. Whoever frees the lists must clear the flag as well, or they
    // stay empty.
    if (lists.departuresBuilt == 0) {
        if (lists.departureRunways == nullptr) {
            lists.departureRunways = BuildDepartureRunwayList(airport, &s.departureRunwayListLength);
        }
        // Runs after the runway list is built because it takes that list's address along with the
        // route.
        if (lists.sids == nullptr) ListDepartureProcedures(&lists.departureRunways, route, &s);
        lists.departuresBuilt = 1;
    }
    char sid[sizeof(route->sidName) + 1];
    std::snprintf(sid, sizeof(sid), "%.*s", static_cast<int>(sizeof(route->sidName)), route->sidName);
    // Transitions are fetched only once a SID is chosen. The query is given sidListLength for its
    // count, so from then on that field no longer describes the list of SIDs.
    if (lists.sidTransitionsBuilt == 0 && lists.sidTransitions == nullptr && s.sidChosen != 0) {
        lists.sidTransitions = QueryProcedureDetail(airport, sid, LIST_SIDS, &s.sidListLength);
        lists.sidTransitionsBuilt = 1;
    }
    const int32_t p = s.departuresPageNumber < 1 ? 1 : s.departuresPageNumber;
    char text[kCellBytes];
    std::snprintf(text, sizeof(text), "%4s DEPARTURES", airport);
    DrawCell(text, 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    // With a runway chosen, the right column is a single line and must not add to the page count.
    const bool runwayChosenOnRoute = PageRouteIsRoute(routeWord) && s.departureRunwayChosen != 0;
    if (s.sidListLength == 0 && (s.departureRunwayListLength == 0 || runwayChosenOnRoute)) {
        DrawCell("1/1    ", 4, 0, SIZE_SMALL, ALIGN_RIGHT);
    } else {
        // The longer list sets the count. With 12 runways and 7 SIDs there are 3 pages, but once
        // the runway is chosen only the 7 SIDs count and there are 2.
        const bool runways = s.departureRunwayListLength > s.sidListLength && !runwayChosenOnRoute;
        Counter(p, PageCount(runways ? s.departureRunwayListLength : s.sidListLength), "    ");
    }
    DrawCell("SIDS", 1, 1, SIZE_SMALL, ALIGN_RIGHT);
    if (PageRouteIsRoute(routeWord)) DrawCell(routeWord == 1 ? "RTE1" : "RTE2", 2, 1, SIZE_SMALL, ALIGN_CENTRE);
    DrawCell("RUNWAYS", 3, 1, SIZE_SMALL, ALIGN_LEFT);
    DrawBottom(routeWord);

    const bool tags = PageRouteIsRoute(routeWord);
    if (s.sidChosen == 0) {
        // The index is one-based: page 1 starts at entry 1 and page 2 at entry 6. A page past the
        // end gets no node and draws no entries.
        ProcedureList* node = GetProcedureByIndex(lists.sids, static_cast<int16_t>(5 * p - 4));
        for (int i = 0; i < 5 && node != nullptr; ++i, node = node->next) {
            DrawFieldCell(node->name, sizeof(node->name), 0, kEntryRows[i], SIZE_LARGE, ALIGN_LEFT);
            if (tags && NameEquals(node->name, route->sidName, sizeof(route->sidName))) Tag(routeWord, 1, kEntryRows[i]);
        }
    } else {
        DrawFieldCell(route->sidName, sizeof(route->sidName), 0, 2, SIZE_LARGE, ALIGN_LEFT);
        if (tags) Tag(routeWord, 1, 2);
        DrawCell("TRANS", 1, 3, SIZE_SMALL, ALIGN_RIGHT);
        ProcedureList* node = GetProcedureByIndex(lists.sidTransitions, static_cast<int16_t>(4 * p - 3));
        // Three cases in order: no transition at all, one already chosen, or the list to choose
        // from, where page 2 starts at entry 5.
        if (node == nullptr && s.sidListLength < 2) {
            DrawCell("-NONE-", 0, 4, SIZE_LARGE, ALIGN_LEFT);
        } else if (s.sidTransition[0] != '\0') {
            DrawFieldCell(s.sidTransition, sizeof(s.sidTransition), 0, 4, SIZE_LARGE, ALIGN_LEFT);
            if (tags) Tag(routeWord, 1, 4);
        } else {
            for (int i = 0; i < 4 && node != nullptr; ++i, node = node->next) {
                DrawFieldCell(node->name, sizeof(node->name), 0, kTransitionRows[i], SIZE_LARGE, ALIGN_LEFT);
            }
        }
    }
    // Kept apart from the -NONE- for transitions on row 4; this one says the airport has no SIDs
    // to list.
    if (lists.sids == nullptr && s.sidChosen == 0) DrawCell("-NONE-", 0, 2, SIZE_LARGE, ALIGN_LEFT);

    char runway[8];
    RunwayWithoutRw(route->departureRunway, runway, sizeof(runway));
    // A runway chosen on the route replaces the whole list, and the return skips the loop below.
    if (runwayChosenOnRoute && route->departureRunway[0] != '\0') {
        DrawCell(runway, 4, 2, SIZE_LARGE, ALIGN_RIGHT);
        Tag(routeWord, 3, 2);
        return;
    }
    RunwayChoiceList* r = GetRunwayByIndex(lists.departureRunways, static_cast<int16_t>(5 * p - 4));
    for (int i = 0; i < 5 && r != nullptr; ++i, r = r->next) {
        DrawFieldCell(r->ident, sizeof(r->ident), 4, kEntryRows[i], SIZE_LARGE, ALIGN_RIGHT);
        // The list's idents are compared with the shortened text, as they carry no "RW".
        if (runway[0] != '\0' && std::strncmp(r->ident, runway, sizeof(r->ident)) == 0) Tag(routeWord, 3, kEntryRows[i]);
    }
}

void DrawArrivalsPage() {
    FmcStateRecord& s = fmcData.fmcStateRecord;
    DepArrLists& lists = depArrLists;
    const int16_t routeWord = s.arrivalsRoute;
    const FmcRoute* route = PageRoute(routeWord);
    const char* airport = PageAirport();
    if (lists.arrivalsBuilt == 0) {
        if (lists.arrivalRight == nullptr) lists.arrivalRight = BuildArrivalRunwayList(airport, &s.arrivalRightListLength);
        // Takes the address of the runway list, so that list has to be built first; the right
        // column is later drawn from whatever head is left there.
        if (lists.stars == nullptr) ListArrivalProcedures(&lists.arrivalRight, route, &s);
        lists.arrivalsBuilt = 1;
    }
    char star[sizeof(route->starName) + 1];
    std::snprintf(star, sizeof(star), "%.*s", static_cast<int>(sizeof(route->starName)), route->starName);
    char approach[sizeof(route->approachName) + 1];
    std::snprintf(approach, sizeof(approach), "%.*s", static_cast<int>(sizeof(route->approachName)), route->approachName);
    if (lists.starTransitionsBuilt == 0 && lists.starTransitions == nullptr && s.starChosen != 0) {
        lists.starTransitions = QueryProcedureDetail(airport, star, LIST_STARS, &s.starListLength);
        // The count is kept one above what the query left, and the -NONE- test below looks for a
        // count under 2 to match.
        ++s.starListLength;
        lists.starTransitionsBuilt = 1;
    }
    // Only side 1, a chosen approach, has transitions; a chosen runway has none to fetch.
    if (lists.approachTransitionsBuilt == 0 && lists.approachTransitions == nullptr && s.arrivalsRightSide == 1) {
        lists.approachTransitions = QueryProcedureDetail(airport, approach, LIST_APPROACHES, &s.arrivalRightListLength);
        ++s.arrivalRightListLength;
        lists.approachTransitionsBuilt = 1;
    }
    // A one-based place in the right-hand list, found only while the route has no approach; 0
    // means there is no runway to tag.
    const int32_t runwayPlace = route->approachName[0] == '\0' ? RouteRunwayIdent(route, lists.arrivalRight) : 0;
    const int32_t p = s.arrivalsPageNumber < 1 ? 1 : s.arrivalsPageNumber;
    char text[kCellBytes];
    std::snprintf(text, sizeof(text), "%4s ARRIVALS", airport);
    DrawCell(text, 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    if (s.starListLength == 0 && s.arrivalRightListLength == 0) {
        DrawCell("1/1   ", 4, 0, SIZE_SMALL, ALIGN_RIGHT);
    } else {
        // Both columns turn with one page number, so the longer list decides how many pages there
        // are.
        Counter(p, PageCount(s.starListLength > s.arrivalRightListLength ? s.starListLength : s.arrivalRightListLength),
                "   ");
    }
    DrawCell("STARS", 0, 1, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawCell(routeWord == 1 ? "RTE1" : "RTE2", 2, 1, SIZE_SMALL, ALIGN_CENTRE);
    DrawCell(s.arrivalsRightSide == 2 ? "RUNWAYS" : "APPROACHES ", 4, 1, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawBottom(routeWord);

    const bool tags = PageRouteIsRoute(routeWord);
    // The left column works as on the departures page: a list of five with the route's STAR
    // tagged, or the chosen STAR with its transitions below.
    if (s.starChosen == 0) {
        ProcedureList* node = GetProcedureByIndex(lists.stars, static_cast<int16_t>(5 * p - 4));
        for (int i = 0; i < 5 && node != nullptr; ++i, node = node->next) {
            DrawFieldCell(node->name, sizeof(node->name), 0, kEntryRows[i], SIZE_LARGE, ALIGN_LEFT);
            if (tags && NameEquals(node->name, route->starName, sizeof(route->starName))) Tag(routeWord, 1, kEntryRows[i]);
        }
    } else {
        DrawFieldCell(route->starName, sizeof(route->starName), 0, 2, SIZE_LARGE, ALIGN_LEFT);
        if (tags) Tag(routeWord, 1, 2);
        DrawCell("TRANS", 1, 3, SIZE_SMALL, ALIGN_RIGHT);
        ProcedureList* node = GetProcedureByIndex(lists.starTransitions, static_cast<int16_t>(4 * p - 3));
        if (node == nullptr && s.starListLength < 2) {
            DrawCell("-NONE-", 0, 4, SIZE_LARGE, ALIGN_LEFT);
        } else if (s.starTransition[0] != '\0') {
            DrawFieldCell(s.starTransition, sizeof(s.starTransition), 0, 4, SIZE_LARGE, ALIGN_LEFT);
            if (tags) Tag(routeWord, 1, 4);
        } else {
            for (int i = 0; i < 4 && node != nullptr; ++i, node = node->next) {
                DrawFieldCell(node->name, sizeof(node->name), 0, kTransitionRows[i], SIZE_LARGE, ALIGN_LEFT);
            }
        }
    }
    if (lists.stars == nullptr && s.starChosen == 0) DrawCell("-NONE-", 0, 2, SIZE_LARGE, ALIGN_LEFT);

    // The right side has three forms: 0 lists approaches and runways together, 1 shows the chosen
    // approach with its transitions, and any other value shows the chosen runway with its
    // extension.
    if (s.arrivalsRightSide == 0) {
        const int32_t first = 5 * p - 4;
        ProcedureList* node = GetProcedureByIndex(lists.arrivalRight, static_cast<int16_t>(first));
        for (int i = 0; i < 5 && node != nullptr; ++i, node = node->next) {
            // The heading line between the entries is an ordinary node, known by a zero flag
            // together with its name, and is drawn small to set it apart.
            const bool runwaysLine = node->flag == 0 && std::strcmp(node->name, kRunwaysLineName) == 0;
            DrawFieldCell(node->name, sizeof(node->name), 4, kEntryRows[i], runwaysLine ? SIZE_SMALL : SIZE_LARGE,
                          ALIGN_RIGHT);
            // A runway is matched by its place and an approach by its name. On page 2 first is 6,
            // so a runway at place 8 is tagged on the third row.
            const bool tagged = (runwayPlace != 0 && first + i == runwayPlace) ||
                                NameEquals(node->name, route->approachName, sizeof(route->approachName));
            if (tags && tagged) Tag(routeWord, 3, kEntryRows[i]);
        }
    } else if (s.arrivalsRightSide == 1) {
        DrawFieldCell(route->approachName, sizeof(route->approachName), 4, 2, SIZE_LARGE, ALIGN_RIGHT);
        if (tags) Tag(routeWord, 3, 2);
        DrawCell("TRANS", 4, 3, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
        ProcedureList* node = GetProcedureByIndex(lists.approachTransitions, static_cast<int16_t>(4 * p - 3));
        // The same order of cases as for the STAR transitions, with the right-hand list's length
        // in the test.
        if (node == nullptr && s.arrivalRightListLength < 2) {
            DrawCell("-NONE-", 4, 4, SIZE_LARGE, ALIGN_LEFT);
        } else if (s.approachTransition[0] != '\0') {
            DrawFieldCell(s.approachTransition, sizeof(s.approachTransition), 4, 4, SIZE_LARGE, ALIGN_RIGHT);
            if (tags) Tag(routeWord, 3, 4);
        } else {
            for (int i = 0; i < 4 && node != nullptr; ++i, node = node->next) {
                DrawFieldCell(node->name, sizeof(node->name), 4, kTransitionRows[i], SIZE_LARGE, ALIGN_LEFT);
            }
        }
    } else {
        // Padded and cut to three characters, so a short runway such as "09" keeps the same left
        // edge as "09L" in the right-aligned cell.
        std::snprintf(text, sizeof(text), "RW%-3.3s", route->arrivalRunwayRecord.runway);
        DrawCell(text, 4, 2, SIZE_LARGE, ALIGN_RIGHT);
        if (tags) Tag(routeWord, 3, 2);
        DrawCell("RWY EXT", 4, 5, SIZE_SMALL, ALIGN_RIGHT);
        // A negative distance means none is set and shows dashes; zero is a real value and prints
        // as "0.0 NM".
        if (s.waitingDistanceNm >= 0.0f) {
            std::snprintf(text, sizeof(text), "%3.1f NM", static_cast<double>(s.waitingDistanceNm));
        } else {
            std::snprintf(text, sizeof(text), "- -. - NM");
        }
        DrawCell(text, 4, 6, SIZE_LARGE, ALIGN_RIGHT);
    }
}
