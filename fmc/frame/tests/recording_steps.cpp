/*
 * Replaces the functions called through fmcSteps with ones that log their own names in calls, so a
 * test can check which steps ran, how often and in what order. Reset installs the table and
 * empties the log, so it has to run before the code under test. The replacements leave the FMC
 * data untouched, and the table stays installed until fmcSteps is assigned again.
 */
#include "fmc/frame/tests/recording_steps.h"

#include <algorithm>

#include "fmc/frame/fmc_steps.h"

namespace recording_steps {

// Names in the order of the calls, with repeats kept.
std::vector<std::string> calls;
// The answer RouteHasOrigin gives; a test sets it to 0 to play a route without an origin.
int32_t routeHasOrigin = 1;

namespace {

// Has the signature of a Windows timer callback, as its table entry requires.
void CALLBACK NavigationCycle(HWND, UINT, UINT_PTR, DWORD) { calls.push_back("NavigationCycle"); }
void XnavDisconnectCleanup() { calls.push_back("XnavDisconnectCleanup"); }

void IrsPositionMonitor(double, double, FmcStateRecord*, int32_t*, char*, char*) {
    calls.push_back("IrsPositionMonitor");
}
void ComputeWind() { calls.push_back("ComputeWind"); }
void UpdateNavRadios() { calls.push_back("UpdateNavRadios"); }
void UpdateVorTuning() { calls.push_back("UpdateVorTuning"); }
void ReadTunedFrequencies() { calls.push_back("ReadTunedFrequencies"); }
void UpdateOriginDestPositions(double, double) { calls.push_back("UpdateOriginDestPositions"); }
void UpdateReferenceData() { calls.push_back("UpdateReferenceData"); }
void TrackFuelAndWeight() { calls.push_back("TrackFuelAndWeight"); }
void CleanupOnPageLeave() { calls.push_back("CleanupOnPageLeave"); }
void UpdateModificationState() { calls.push_back("UpdateModificationState"); }
void UpdateActiveRoute() { calls.push_back("UpdateActiveRoute"); }
void ResetFmcData() { calls.push_back("ResetFmcData"); }
void ClearFmcDataForLoad() { calls.push_back("ClearFmcDataForLoad"); }
void UpdateLegPredictionTexts(FmcRoute*, CockpitStateRecord*, PerformanceRecord*, float, float, FmcStateRecord*,
                              AfdsRecord*, float) {
    calls.push_back("UpdateLegPredictionTexts");
}
void ComputePredictions(FmcDataTable*, CockpitStateRecord*, AlternateBlock*, FmcRoute*) {
    calls.push_back("ComputePredictions");
}
// A query, not a step: it is not logged, so asking does not disturb the recorded order.
int32_t RouteHasOrigin() { return routeHasOrigin; }

void DepArrKey() { calls.push_back("DepArrKey"); }
void OpenHoldPage() { calls.push_back("OpenHoldPage"); }

// The mode becomes part of the name; a mode other than 0 is logged as 1.
void SaveFmcState(int32_t mode) { calls.push_back(mode == 0 ? "SaveFmcState(0)" : "SaveFmcState(1)"); }
void LoadFmcState(int32_t mode) { calls.push_back(mode == 0 ? "LoadFmcState(0)" : "LoadFmcState(1)"); }

// A member left out here would be a null pointer, and calling that step would crash the test.
const FmcSteps kRecordingSteps = {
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

}  // namespace

// Also restores the origin answer, so a test that changed it does not affect the next.
void Reset() {
    calls.clear();
    routeHasOrigin = 1;
    fmcSteps = kRecordingSteps;
}

// Compares whole names, so saves and loads must be asked for with their mode, as in
// SaveFmcState(0).
int Count(const std::string& name) { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }

}  // namespace recording_steps
