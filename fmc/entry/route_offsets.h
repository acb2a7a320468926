// The right-hand route functions after a direct-to and in flight: the intercept
// course into the new first waypoint (INTC CRS), waypoints abeam the bypassed
// ones on the direct track (ABEAM PTS, built into work route B until EXEC), and
// the lateral offset of the route (OFFSET). The present-position hold is in
// holds.h.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"

// The intercept course moves the route's start this far back from leg 1 (nm).
inline constexpr double kInterceptStartNm = 300.0;

// LEGS 6R on a modified route after a direct-to.
void InterceptCourseEntry(FmcRoute* route, FmcRoute* preModificationCopy, FmcStateRecord* state, char* scratchpad,
                          char* savedEntry, int32_t* length);
// LEGS 4R while the abeam points are offered.
void CreatePlaceBearingWaypoint(FmcRoute* route, FmcRoute* workRouteB, FmcRoute* preModificationCopy,
                                FmcStateRecord* state, char* scratchpad, char* savedEntry);
// RTE 6R in flight: "L05" 5 nm left, "R12" 12 nm right; "0", "L0", "R0" or DELETE none.
void LateralOffsetEntry(FmcRoute* route, FmcRoute* preModificationCopy, FmcStateRecord* state, char* scratchpad,
                        char* savedEntry, int32_t* length);
