// The small queries of the navigation side that the pages, the upkeep and the
// position monitor ask: the flown route, whether it has a destination, and
// whether the radios can update the position.
#include "fmc/cycle/fms_upkeep.h"
#include "fmc/cycle/navigation_cycle.h"
#include "gaugekit/hub_records.h"

namespace {

// Station kinds of the DmeStationTable: DME only, or better (a VOR).
constexpr int32_t kStationAny = 1;
constexpr int32_t kStationVor = 2;

}  // namespace

FmcRoute* FlownRoute(const FmcDataTable* table, int32_t routeState) {
    if (table == nullptr) return nullptr;
    switch (routeState) {
        case ROUTE_STATE_RTE1_ACTIVE: return table->route1;
        case ROUTE_STATE_RTE2_ACTIVE: return table->route2;
        case ROUTE_STATE_RTE1_MODIFIED:
        case ROUTE_STATE_RTE2_MODIFIED: return table->routeBeforeModification;
        default: return nullptr;
    }
}

FmcRoute* FlownRouteNow() {
    if (fmcDataTable == nullptr || fmcDataTable->fmcState == nullptr) return nullptr;
    return FlownRoute(fmcDataTable, fmcDataTable->fmcState->routeState);
}

int32_t RouteHasDestination() {
    const FmcRoute* route = FlownRouteNow();
    return route != nullptr && route->destination[0] != '\0' ? 1 : 0;
}

int32_t RadioUpdateAvailable() {
    if (afdsRecord == nullptr || cockpitStateRecord == nullptr) return 0;
    const bool left = afdsRecord->nav1TuningMode == NAV_TUNING_AUTO;
    const bool right = afdsRecord->nav2TuningMode == NAV_TUNING_AUTO;
    const int32_t leftKind = cockpitStateRecord->dmeStationTable[0].kind;
    const int32_t rightKind = cockpitStateRecord->dmeStationTable[1].kind;
    if (left && right) return (leftKind >= kStationAny && rightKind >= kStationAny) || leftKind >= kStationVor ? 1 : 0;
    if (left) return leftKind >= kStationVor ? 1 : 0;
    if (right) return rightKind >= kStationVor ? 1 : 0;
    return 0;
}
