// NEXT PAGE and PREV PAGE: the page number within the page set shown. Counts are
// formed in floating point as the pages form them: n / 5 (or n / 6), whose whole
// part counts when its fraction is below 0.1 (plus one page for route lists,
// which keep room for the line after the last), else the value rounded up.
#include <cmath>

#include "fmc/records/fmc_data.h"
#include "fmc/frame/line_select_keys.h"
#include "fmc/frame/fmc_steps.h"
#include "fmc/pages/page_frame.h"
#include "fmc/entry/holds.h"
#include "fmc/entry/route_entry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"
#include "fmc/route/route_lines.h"

namespace {

// Page sizes here are 5 and 6, so the smallest non-zero fractions are 0.2 and about 0.167. For
// whole counts only exact multiples fall below this threshold.
constexpr double kFractionDropped = 0.1;

// With 5 per page, 10 entries give q = 2.0 and 2 pages; 11 give 2.2, whose fraction 0.2 is not
// dropped, so 3. Zero entries give 0, a count Wrap refuses.
int32_t ListPageCount(int32_t n, double perPage) {
    const double q = n / perPage;
    double whole;
    const double fraction = std::modf(q, &whole);
    return fraction < kFractionDropped ? static_cast<int32_t>(whole) : static_cast<int32_t>(std::ceil(q));
}

// NEXT adds 1 below the count and goes to 1 at it; PREV the other way. A number
// outside 1..count (left from a longer list) stays.
template <class Number>
void Wrap(Number* page, int32_t count, bool next) {
    // The range test and the step run on an int32_t copy, whatever integer type the page field
    // has; only the result is cast back.
    const int32_t value = *page;
    if (count < 1 || value < 1 || value > count) return;
    if (next) *page = static_cast<Number>(value == count ? 1 : value + 1);
    else *page = static_cast<Number>(value == 1 ? count : value - 1);
}

// Stores the result of FirstPageIfUnset before stepping, so that change stays even when Wrap then
// leaves the number alone.
template <class Number>
void Cycle(Number* page, int32_t count, bool next) {
    *page = static_cast<Number>(FirstPageIfUnset(*page));
    Wrap(page, count, next);
}

// No route counts as a route with zero legs and still goes through RouteListPageCount.
int32_t LegsPageCount() {
    const FmcRoute* route = LegsRoute();
    return RouteListPageCount(route != nullptr ? route->legCount : 0);
}

// Counts the grouped VIA/TO lines, not the legs, so the result can differ from LegsPageCount for
// the same route. Without a route there is one page.
int32_t ViaToPageCount() {
    const FmcRoute* route = RteRoute();
    return route != nullptr ? RouteListPageCount(GroupRouteLines(route)) : 1;
}

// RTE and the VIA/TO pages form one ring. With 3 VIA/TO pages, NEXT from RTE opens page 1 and PREV
// opens page 3; RteViaToPageKey closes the ring at both ends.
void RtePageKey(bool next) {
    fmcData.fmcStateRecord.rtePageNumber = next ? 1 : ViaToPageCount();
    fmcData.CduPageId = PAGE_RTE_VIA_TO;
}

void RteViaToPageKey(bool next) {
    FmcStateRecord& s = fmcData.fmcStateRecord;
    const int32_t count = ViaToPageCount();
    s.rtePageNumber = FirstPageIfUnset(s.rtePageNumber);
    if (next) {
        // A number above the count, left from a longer list, matches neither branch, so NEXT does
        // nothing there; PREV still walks it down one page at a time.
        if (s.rtePageNumber < count) {
            ++s.rtePageNumber;
        } else if (s.rtePageNumber == count) {
            s.rtePageNumber = 1;
            fmcData.CduPageId = PAGE_RTE;
        }
    } else if (s.rtePageNumber > 1) {
        --s.rtePageNumber;
    } else {
        fmcData.CduPageId = PAGE_RTE;
    }
}

// The DEPARTURES list counts its runways only while no runway is chosen for a route.
int32_t DeparturesCount() {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    const int32_t sids = s.sidListLength;
    const int32_t runways = s.departureRunwayListLength;
    // A chosen runway drops the runway list from the count only when departuresRoute is 1 or 2.
    // With 7 SIDs and 12 runways the count is 12 (3 pages) before the choice and 7 (2 pages) after
    // it.
    const bool runwaysCount = !(s.departuresRoute == 1 || s.departuresRoute == 2) || s.departureRunwayChosen == 0;
    if (sids == 0 && (runways == 0 || !runwaysCount)) return 0;
    return sids < runways && runwaysCount ? runways : sids;
}

void PageKey(bool next) {
    FmcStateRecord& s = fmcData.fmcStateRecord;
    switch (fmcData.CduPageId) {
        case PAGE_POS_INIT: Cycle(&s.posInitPageNumber, 3, next); break;
        case PAGE_TAKEOFF_REF: Cycle(&s.takeoffRefPageNumber, 2, next); break;
        case PAGE_RTE: RtePageKey(next); break;
        case PAGE_RTE_VIA_TO: RteViaToPageKey(next); break;
        case PAGE_LEGS:
        // LEGS and RTE DATA share one page number, so paging on one also moves the other.
        case PAGE_RTE_DATA: Cycle(&s.legsPageNumber, LegsPageCount(), next); break;
        case PAGE_SELECT_WAYPOINT:
            Cycle(&s.selectPageNumber, ListPageCount(WorkRouteA.legCount, 6.0), next);
            break;
        case PAGE_DEPARTURES: {
            const int32_t n = DeparturesCount();
            // An empty list skips Cycle altogether, so the stored page number is not even
            // initialised.
            if (n > 0) Cycle(&s.departuresPageNumber, ListPageCount(n, 5.0), next);
            break;
        }
        case PAGE_ARRIVALS: {
            const int32_t n = s.starListLength > s.arrivalRightListLength ? s.starListLength : s.arrivalRightListLength;
            if (n > 0) Cycle(&s.arrivalsPageNumber, ListPageCount(n, 5.0), next);
            break;
        }
        case PAGE_SAVE_ROUTE: Cycle(&s.saveRoutePageNumber, 3, next); break;
        case PAGE_VNAV: Cycle(&s.vnavPage, 3, next); break;
        case PAGE_PROGRESS: Cycle(&s.progressPageNumber, 2, next); break;
        case PAGE_FIX_INFO:
            // Two pages make NEXT and PREV the same toggle. The refresh is requested on the record
            // of the page being opened, not the one being left.
            if (fmcData.FixInfoPageNumber == 2) {
                fmcData.FixInfoPageNumber = 1;
                fmcData.fixInfoRecord1.refreshRequested = 1;
            } else if (fmcData.FixInfoPageNumber == 1) {
                fmcData.FixInfoPageNumber = 2;
                fmcData.fixInfoRecord2.refreshRequested = 1;
            }
            break;
        case PAGE_HOLD: {
            const int32_t count = CountHolds(s.holdPageRoute == 1 ? &Rte1 : &Rte2);
            if (count < 1) break;
            if (next) s.holdNumber = s.holdNumber != count ? s.holdNumber + 1 : 1;
            else s.holdNumber = s.holdNumber == 1 ? count : s.holdNumber - 1;
            break;
        }
        // Here the keys move the selected leg instead of a page number; the last argument is 0 for
        // NEXT and 1 for PREV.
        case PAGE_WIND: StepSelectedLeg(&Rte1, &Rte2, &s, next ? 0 : 1); break;
        case PAGE_ALTN: Cycle(&fmcData.alternateBlock.pageIndex, 4, next); break;
        case PAGE_SAVE_TRANS:
        case PAGE_CHOOSE_STAR_RWYS:
        case PAGE_DELETE_PROCEDURE:
            // These pages share arrivalsPageNumber with ARRIVALS but count the STAR list alone, so
            // a longer right-hand list does not add pages here.
            if (s.starListLength > 0) Cycle(&s.arrivalsPageNumber, ListPageCount(s.starListLength, 5.0), next);
            break;
        case PAGE_CHOOSE_SID_RWYS:
            if (s.sidListLength > 0) Cycle(&s.departuresPageNumber, ListPageCount(s.sidListLength, 5.0), next);
            break;
        default: break;
    }
}

}  // namespace

void NextPageKey() { PageKey(true); }
void PrevPageKey() { PageKey(false); }
