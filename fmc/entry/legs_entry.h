// The LEGS page's line keys: 1L-5L put waypoints in, copy, delete and close up
// the route at the leg of their line (a change of leg 1 of the active route is a
// direct-to), 1R-5R enter and delete the leg's speed and altitude constraint.
#pragma once

#include <cstdint>

#include "fmc/entry/holds.h"
#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/records/route_records.h"

// The most legs a route takes by appending, and before an insertion (which may
// add a waypoint and a discontinuity).
inline constexpr int32_t kAppendLegLimit = 200;
inline constexpr int32_t kInsertLegLimit = 199;

void LegsPageLeftEntry(char* scratchpad, char* savedEntry, int32_t* scratchpadLength, FmcStateRecord* state,
                       FmcRoute* route, FmcRoute* preModificationCopy, int32_t line, int32_t* pageId,
                       IdentMatchRecord* entryMatch, IdentMatchRecord* placeMatch, IdentMatchRecord* secondPlaceMatch,
                       FmcRoute* workRouteC, const HoldAircraft& aircraft);
void LegsPageRightEntry(char* scratchpad, char* savedEntry, int32_t* scratchpadLength, FmcStateRecord* state,
                        FmcRoute* route, FmcRoute* preModificationCopy, int32_t line, int32_t* pageId,
                        IdentMatchRecord* entryMatch, const PerformanceRecord* performance);

// 1 for a speed/altitude constraint: "250/", "250/FL240", "350A", "FL240B200A", ...
int32_t IsLegConstraintEntry(const char* text);
// Stores a constraint that IsLegConstraintEntry accepted.
void ApplyLegConstraint(RouteLeg* leg, const char* text);
// 1 for an altitude window "upper B lower A" whose upper limit lies above the lower.
int32_t ParseConstraintWindow(const char* text, int32_t* upperType, int32_t* lowerType);
// The leg's constraint as the crew would type it, into text (25 bytes).
void LegConstraintEntryText(const RouteLeg* leg, int32_t transitionAltitudeFt, char* text);
