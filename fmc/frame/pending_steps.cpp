// The steps of the FMC's other parts that are not built yet, empty in their
// place: the FMS cycle, the key dispatcher and the start-up call them in their
// order from the start, and each definition leaves this file when its part is
// built. The test executable replaces this file with a recording one.
#include "fmc/frame/fmc_data.h"
#include "fmc/frame/other_parts.h"
#include "fmc/route/route_legs.h"

int32_t NavigationPowerWord = 2;

void CALLBACK NavigationCycle(HWND, UINT, UINT_PTR, DWORD) {}
void XnavDisconnectCleanup() {}

void IrsPositionMonitor(double, double, FmcStateRecord*, int32_t*, char*, char*) {}
void ComputeWind() {}
void UpdateNavRadios() {}
void UpdateVorTuning() {}
void ReadTunedFrequencies() {}
void UpdateOriginDestPositions(double, double) {}
void UpdateReferenceData() {}
void TrackFuelAndWeight() {}
void CleanupOnPageLeave() {}
void UpdateModificationState() {}
void UpdateActiveRoute() {}
void ResetFmcData() {}
void ClearFmcDataForLoad() {}
void UpdateLegPredictionTexts(FmcRoute*, CockpitStateRecord*, PerformanceRecord*, float, float, FmcStateRecord*,
                              AfdsRecord*, float) {}
void ComputePredictions(FmcDataTable*, CockpitStateRecord*, AlternateBlock*, FmcRoute*) {}

// Route states 3 and 4 show the pre-modification copy.
int32_t RouteHasOrigin() {
    const FmcRoute* route = nullptr;
    switch (fmcStateRecord.routeState) {
        case ROUTE_STATE_RTE1_ACTIVE: route = &Rte1; break;
        case ROUTE_STATE_RTE2_ACTIVE: route = &Rte2; break;
        case ROUTE_STATE_RTE1_MODIFIED:
        case ROUTE_STATE_RTE2_MODIFIED: route = &PreModificationCopy; break;
        default: return 0;
    }
    return route->origin[0] != '\0';
}

void EndModificationOnPageChange(FmcStateRecord*, FmcRoute*, FmcRoute*, FmcRoute*, int32_t*, int32_t*,
                                 AlternateBlock*) {}
void ExecuteRouteModification(FmcStateRecord*, FmcRoute*, FmcRoute*, FmcRoute*, FmcRoute*, int32_t*, RouteLeg*,
                              PerformanceRecord*, PerformanceRecord*, AlternateBlock*, AfdsRecord*) {}
void DepArrKey() {}
void OpenHoldPage() {}

void LineSelectKey1L() {}
void LineSelectKey2L() {}
void LineSelectKey3L() {}
void LineSelectKey4L() {}
void LineSelectKey5L() {}
void LineSelectKey6L() {}
void LineSelectKey1R() {}
void LineSelectKey2R() {}
void LineSelectKey3R() {}
void LineSelectKey4R() {}
void LineSelectKey5R() {}
void LineSelectKey6R() {}
void NextPageKey() {}
void PrevPageKey() {}

void SaveFmcState(int32_t) {}
void LoadFmcState(int32_t) {}
