// What one run of the navigation cycle works with, handed between its steps:
// the records it found, the flown route and its active leg, and the geometry of
// the leg from this run's position. Private to the cycle's files.
#pragma once

#include <cstdint>

#include "fmc/nav/nav_records.h"
#include "gaugekit/records/all_records.h"
#include "gaugekit/units.h"

// Turn words and termination types of a RouteLeg as the cycle reads them.
inline constexpr int32_t kFlyOverWord = 1;          // low half of pathFlags
inline constexpr int32_t kTerminationNone = 0;
inline constexpr int32_t kTerminationDmeDistance = 1;
inline constexpr int32_t kTerminationMagneticRadial = 2;
inline constexpr int32_t kTerminationTrueRadial = 3;
inline constexpr int32_t kTerminationDirect = -100;
// Sequencing, END OF ROUTE and steering need the aircraft this high (radio height, ft).
inline constexpr double kSequencingHeightFt = 50.0;
// Scratchpad message numbers of the lateral half.
inline constexpr int32_t kMessageNotOnInterceptHeading = 10;
inline constexpr int32_t kMessageDiscontinuity = 11;
inline constexpr int32_t kMessageEndOfRoute = 12;

struct NavCycleRun {
    FmcDataTable* table;
    FmcStateRecord* state;
    CockpitStateRecord* cockpit;
    NavGuidanceBlock* guidance;
    AfdsRecord* afds;
    FmcRoute* route;
    RouteLeg* leg;              // L, the active leg (leg 1)
    RouteLeg* next;             // N, the leg after it, or null
    bool offsetFlown;           // the route's lateral offset is flown
    double fromLat, fromLon;    // where the leg is flown from
    double toLat, toLon;        // its fix (or offset point)
    double nextLat, nextLon;    // the next fix (or offset point); the fix again without one
    float legDistanceNm;        // from -> to
    float legCourseRad;
    float toDistanceNm;         // present -> to
    float toCourseRad;
    double bankDeg;             // LNAV bank limit
    int32_t endConditionMet;    // S: the leg's termination is met
    double trueHeadingDeg;      // token 0x56
    double tokenVariationDeg;   // token 0x52
};

// Both halves of the geometry are in degrees where a name says Deg.

// Steps of the run that live in their own files.
void ShowNavMessage(const NavCycleRun& run, int32_t number);
void MarkLegOneActive(FmcRoute* route);
// Sequencing: the active leg ends, is landed on, or is sequenced. True when
// the run ends here (a leg was removed or the route ended).
bool SequenceActiveLeg(NavCycleRun& run);
// The LNAV steering; false when the run goes on to the vertical half
// without steering.
void SteerActiveLeg(NavCycleRun& run);
// The passed leg's passage (time, fuel, altitude), and the route's from-leg taking it.
void StampPassage(NavCycleRun& run, RouteLeg* passed);
void KeepAsFromLeg(FmcRoute* route, const RouteLeg* passed);
// The turn radius (nm) at the cycle's bank limit.
double LnavTurnRadiusNm(double trueAirspeedKt, double bankDeg);

// The holding patterns' and the vertical guidance's parts of the run.
void FlyHoldLeg(NavCycleRun& run);
void SetUpHoldEntry(NavCycleRun& run, RouteLeg* holdLeg);
void SteerHoldLeg(NavCycleRun& run);
void RunVerticalGuidance(NavCycleRun& run);
