// The per-leg prediction pass of the navigation cycle (PredictRouteProfile): the
// climb, cruise and descent of the flown route with the time, fuel, altitude and
// speed at every fix, and the top of climb, top of descent, end of descent and
// destination predictions of the PerformanceRecord. It reads the present
// position and altitude the navigation cycle keeps, the thrust module's aircraft
// data and descent path table (nothing is predicted without them).
#pragma once

#include <cstdint>

#include "fmc/nav/nav_records.h"

// What the pass keeps between runs.
struct PredictionState {
    int32_t stepClimbAltitudeFt;   // 0 none
    int32_t firstPass;             // 1 until a pass has run through
    float totalDistanceNm;         // the flown route's length at the last pass
};

extern PredictionState predictionState;

void InitRoutePredictions();
// full: rebuild the descent path in the descent phase too.
void PredictRouteProfile(FmcRoute* route, int32_t full);
// A leg the descent path is built down to: an altitude constraint other than at
// or above. An at-or-above constraint only bounds the path from below, so the
// pass, the top of descent and the path guidance all pass over it alike.
bool AnchorsDescentPath(const RouteLeg* leg);
