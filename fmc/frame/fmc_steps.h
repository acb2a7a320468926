// What the frame calls of the FMC's other parts: the navigation side's cycle and
// upkeep steps, route modification and execution, the page keys, holds,
// departures and arrivals, and the state file. Those not built yet are empty
// steps in pending_steps.cpp, so that the FMS cycle runs them in their place and
// order from the start; each leaves that file when its own part comes.
#pragma once

#include <cstdint>

#include "fmc/frame/fmc_records.h"
#include "fmc/frame/fmc_state_record.h"
#include "fmc/route/route_modification.h"
#include "fmc/route/route_records.h"
#include "gaugekit/records/all_records.h"
#include "win32/win32.h"

// ---- The navigation side -------------------------------------------------------

void CALLBACK NavigationCycle(HWND window, UINT message, UINT_PTR id, DWORD time);
void XnavDisconnectCleanup();
// The navigation cycle's copy of the ElectricalSystemRecord bus state (2 powered),
// taken when XNAV connects.
extern int32_t NavigationPowerWord;

void IrsPositionMonitor(double latitude, double longitude, FmcStateRecord* state, int32_t* radioLossWord,
                        char* scratchpad, char* savedEntry);
void ComputeWind();
void UpdateNavRadios();
void UpdateVorTuning();
void ReadTunedFrequencies();
void UpdateOriginDestPositions(double latitude, double longitude);
void UpdateReferenceData();
void TrackFuelAndWeight();
void CleanupOnPageLeave();
void UpdateModificationState();
void UpdateActiveRoute();
void ResetFmcData();
void ClearFmcDataForLoad();
void UpdateLegPredictionTexts(FmcRoute* route, CockpitStateRecord* cockpit, PerformanceRecord* performance,
                              float altitudeFt, float airspeedKt, FmcStateRecord* state, AfdsRecord* afds,
                              float headingDeg);
void ComputePredictions(FmcDataTable* table, CockpitStateRecord* cockpit, AlternateBlock* block, FmcRoute* route);
// 1 when the route of the route state has an origin.
int32_t RouteHasOrigin();
// Great-circle distance (nm) and initial true course (radians) between two points.
void DistanceAndCourse(double lat1, double lon1, double lat2, double lon2, float* distanceNm, float* courseRad);

// ---- Routes -----------------------------------------------------------------------

// EndModificationOnPageChange and ExecuteRouteModification: fmc/route/route_modification.h.
void DepArrKey();
void OpenHoldPage();

// ---- Line-select keys and page stepping (line_select_keys.cpp, page_keys.cpp) ------------

void LineSelectKey1L();
void LineSelectKey2L();
void LineSelectKey3L();
void LineSelectKey4L();
void LineSelectKey5L();
void LineSelectKey6L();
void LineSelectKey1R();
void LineSelectKey2R();
void LineSelectKey3R();
void LineSelectKey4R();
void LineSelectKey5R();
void LineSelectKey6R();
void NextPageKey();
void PrevPageKey();

// ---- The state file: mode 0 the module's own file, mode 1 beside a saved flight ----

void SaveFmcState(int32_t mode);
void LoadFmcState(int32_t mode);
