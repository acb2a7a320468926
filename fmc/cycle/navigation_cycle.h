// The navigation cycle: the FMC's one-second timer procedure (started by the
// XNAV gauge). Each run takes the FMC position, updates the air data, flies the
// active route laterally (direct-to set-up, the active leg's end condition, END
// OF ROUTE, landing, leg sequencing with turn exits, the LNAV steering) and writes
// the lateral half of the NavGuidanceBlock, then runs the vertical half.
//
// It reaches everything through the hub: the CockpitStateRecord (the guidance
// block, the air data, slewing), the HubMainRecord (hold), the AfdsRecord (LNAV
// engagement, bank limit, radio height) and the FMC's own records through the
// FmcDataTable; a missing record ends the run without error.
#pragma once

#include <cstdint>

#include "fmc/nav/nav_records.h"
#include "gaugekit/logic/edge_detector.h"
#include "gaugekit/records/fmc_hub_records.h"
#include "win32/win32.h"

// The reset value of the type-1 termination's last distance.
inline constexpr float kTypeOneDistanceReset = 9999.0f;

// What the cycle keeps from one run to the next (zero at load unless given).
struct NavCycleState {
    double presentLatitude;
    double presentLongitude;
    float presentAltitudeFt;
    float verticalSpeedFpm;
    int32_t lnavEngaged;
    EdgeDetector lnavEngagement;           // LNAV newly engaged in the AFDS
    int32_t lnavJustEngaged;
    int32_t interceptMessageShown;         // NOT ON INTERCEPT HEADING raised for this engagement
    float typeOneLastDistanceNm = kTypeOneDistanceReset;
    char lastToIdent[8];                   // the TO waypoint of the previous run
    double lastToLatitude;
    double lastToLongitude;
    double turnExitLatitude;
    double turnExitLongitude;
    float holdBankDeg;                     // 0.0 = no hold set up
    float crossTrackNm;
    int32_t runCounter;                    // the vertical half's prediction schedule
    int32_t previousRouteState;
    int32_t previousVnavPhase;
    // LastPassedLeg while no FmcSessionRecord publishes the module's leg copy.
    RouteLeg ownLastPassedLeg;
};

extern NavCycleState navCycle;

// The timer procedure: its arguments are ignored.
void CALLBACK NavigationCycle(HWND window, UINT message, UINT_PTR id, DWORD time);
// One run, as the timer runs it.
void RunNavigationCycle();
// Back to the state at load (the passing detector of the steering laws too).
void InitNavigationCycle();

// The last leg sequenced: the module's leg copy that FmcSessionRecord word 0
// publishes (XNAV's connect puts it there), else the cycle's own.
RouteLeg* LastPassedLeg();

// The route the aircraft flies for a route state: RTE 1 or RTE 2 when active,
// the pre-modification copy while a modification is pending; null for state 0
// or when the table lacks it.
FmcRoute* FlownRoute(const FmcDataTable* table, int32_t routeState);

// The NOT ON INTERCEPT HEADING text, and its removal: the scratchpad gets back
// the entry put aside when the message came.
inline constexpr char kNotOnInterceptHeadingText[] = "NOT ON INTERCEPT HEADING";
void RemoveInterceptMessage(FmcDataTable* table);
