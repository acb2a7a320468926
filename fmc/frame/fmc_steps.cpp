// The steps of the FMC's other parts that are not built yet, empty in their
// place: the FMS cycle, the key dispatcher and the start-up call them in their
// order from the start, and each definition leaves this file when its part is
// built. The test executable replaces this file with a recording one.
#include "fmc/frame/fmc_data.h"
#include "fmc/frame/other_parts.h"
#include "fmc/route/route_legs.h"

int32_t NavigationPowerWord = 2;

void UpdateReferenceData() {}
void TrackFuelAndWeight() {}
void ResetFmcData() {}
void ClearFmcDataForLoad() {}
void UpdateLegPredictionTexts(FmcRoute*, CockpitStateRecord*, PerformanceRecord*, float, float, FmcStateRecord*,
                              AfdsRecord*, float) {}
void ComputePredictions(FmcDataTable*, CockpitStateRecord*, AlternateBlock*, FmcRoute*) {}

void DepArrKey() {}
void OpenHoldPage() {}

void SaveFmcState(int32_t) {}
void LoadFmcState(int32_t) {}
