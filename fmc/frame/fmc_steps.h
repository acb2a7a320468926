// The steps the frame runs of the module's other units: the navigation cycle and
// the FMS-cycle upkeep (fmc/cycle), the reference data, fuel and predictions,
// the DEP/ARR and HOLD keys, and the state file. The frame calls each through
// `fmcSteps`, in its own order; `kModuleSteps` holds the units' routines, and
// tests put steps of their own in the table.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"
#include "gaugekit/records/all_records.h"
#include "win32/win32.h"

struct FmcSteps {
    // ---- The XNAV gauge: its 1000 ms timer and the disconnect ----
    TIMERPROC navigationCycle;
    void (*xnavDisconnectCleanup)();

    // ---- The FMS cycle, in its order ----
    void (*irsPositionMonitor)(double latitude, double longitude, FmcStateRecord* state, int32_t* radioLossWord,
                               char* scratchpad, char* savedEntry);
    void (*computeWind)();
    void (*updateNavRadios)();
    void (*updateVorTuning)();
    void (*readTunedFrequencies)();
    void (*updateOriginDestPositions)(double latitude, double longitude);
    void (*updateReferenceData)();
    void (*trackFuelAndWeight)();
    void (*cleanupOnPageLeave)();
    void (*updateModificationState)();
    void (*updateActiveRoute)();
    void (*resetFmcData)();
    void (*clearFmcDataForLoad)();
    void (*updateLegPredictionTexts)(FmcRoute* route, CockpitStateRecord* cockpit, PerformanceRecord* performance,
                                     float altitudeFt, float airspeedKt, FmcStateRecord* state, AfdsRecord* afds,
                                     float headingDeg);
    void (*computePredictions)(FmcDataTable* table, CockpitStateRecord* cockpit, AlternateBlock* block,
                               FmcRoute* route);
    // 1 when the route of the route state has an origin (INIT REF's choice).
    int32_t (*routeHasOrigin)();

    // ---- Keys ----
    void (*depArrKey)();
    void (*openHoldPage)();

    // ---- The state file: mode 0 the module's own file, mode 1 beside a saved flight ----
    void (*saveFmcState)(int32_t mode);
    void (*loadFmcState)(int32_t mode);
};

// The module's own steps.
extern const FmcSteps kModuleSteps;
// The steps the frame calls; kModuleSteps at load.
extern FmcSteps fmcSteps;

// The navigation cycle's copy of the ElectricalSystemRecord bus state (2 powered),
// taken when XNAV connects.
extern int32_t NavigationPowerWord;

// ---- Line-select keys and page stepping (line_select_keys.cpp, page_keys.cpp) ----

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
