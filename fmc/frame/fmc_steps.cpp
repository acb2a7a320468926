// The module's step table: every unit's routine in its entry.
#include "fmc/frame/fmc_steps.h"

#include "fmc/frame/fmc_data_reset.h"
#include "fmc/records/fmc_data.h"
#include "fmc/frame/fmc_state_file.h"
#include "fmc/frame/fuel_upkeep.h"
#include "fmc/entry/dep_arr_entry.h"
#include "fmc/entry/holds.h"
#include "fmc/route/route_legs.h"

#include "fmc/cycle/alternate_predictions.h"
#include "fmc/cycle/fms_upkeep.h"
#include "fmc/cycle/irs_position_monitor.h"
#include "fmc/cycle/navigation_cycle.h"
#include "fmc/cycle/route_path_geometry.h"

namespace {

// The table's entry takes no arguments, so the module's own records are bound here. The page id
// goes by address, since the key's routine can change the page.
void DepArrKey() { DepArrKeyOf(&fmcData.fmcStateRecord, &Rte1, &Rte2, &PreModificationCopy, &fmcData.CduPageId, fmcData.Scratchpad, fmcData.savedEntry); }
void OpenHoldPage() { OpenHoldPageOf(&fmcData.CduPageId, &fmcData.fmcStateRecord, &Rte1, &Rte2); }

}  // namespace

// Designated initializers have to follow the member order of FmcSteps. An entry left out would be
// a null pointer, and the FMS cycle calls its steps with no null check.
constexpr FmcSteps kModuleSteps = {
    .navigationCycle = NavigationCycle,
    .xnavDisconnectCleanup = XnavDisconnectCleanup,
    .irsPositionMonitor = IrsPositionMonitor,
    .computeWind = ComputeWind,
    .updateNavRadios = UpdateNavRadios,
    .updateVorTuning = UpdateVorTuning,
    .readTunedFrequencies = ReadTunedFrequencies,
    .updateOriginDestPositions = UpdateOriginDestPositions,
    .updateReferenceData = UpdateReferenceData,
    .trackFuelAndWeight = TrackFuelAndWeight,
    .cleanupOnPageLeave = CleanupOnPageLeave,
    .updateModificationState = UpdateModificationState,
    .updateActiveRoute = UpdateActiveRoute,
    .resetFmcData = ResetFmcData,
    .clearFmcDataForLoad = ClearFmcDataForLoad,
    .updateLegPredictionTexts = UpdateLegPredictionTexts,
    .computePredictions = ComputePredictions,
    .routeHasOrigin = RouteHasOrigin,
    .depArrKey = DepArrKey,
    .openHoldPage = OpenHoldPage,
    .saveFmcState = SaveFmcState,
    .loadFmcState = LoadFmcState,
};

// A writable copy: replacing an entry here leaves kModuleSteps whole to restore from. The source
// is constexpr, so the table is filled before any dynamic initializer runs.
FmcSteps fmcSteps = kModuleSteps;

// Starts as powered, the value a reader gets until XNAV connects.
int32_t NavigationPowerWord = 2;
