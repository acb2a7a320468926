/*
 * Turns the route numbers kept in the global FMC state into pointers to the global route records,
 * read afresh at each call, so a changed number takes effect at the next one.
 */
#include "fmc/route/page_routes.h"

#include "fmc/records/fmc_data.h"
#include "fmc/route/route_legs.h"

FmcRoute* RouteOfNumber(int32_t number) {
    if (number == 1) return &Rte1;
    if (number == 2) return &Rte2;
    return nullptr;
}

int32_t FirstPageIfUnset(int32_t pageNumber) { return pageNumber < 1 ? 1 : pageNumber; }

int32_t SelectionRouteNumber(const FmcStateRecord* state) {
    return state->selectionSource != 0 ? state->rtePageRoute : state->legsPageRoute;
}

FmcRoute* RteRoute() { return RouteOfNumber(fmcData.fmcStateRecord.rtePageRoute); }

FmcRoute* LegsRoute() { return RouteOfNumber(fmcData.fmcStateRecord.legsPageRoute); }

FmcRoute* SelectRoute() {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    // A pending HOLD AT wins over both page route numbers.
    if (s.holdAtPending != 0) return &WorkRouteC;
    return RouteOfNumber(SelectionRouteNumber(&s));
}
