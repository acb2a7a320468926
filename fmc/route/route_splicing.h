// Whole groups of legs entering and leaving a route: the company-route (airway)
// segments of the RTE VIA/TO lines, the junction of two airways entered one after
// the other, and the removal of procedure, runway and company-route legs.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"

// The index in b of the first leg that is the same waypoint as leg `index` of a
// (equal idents, both coordinates within 0.1 degree); 0 when none.
int32_t FindSameWaypointIndex(const FmcRoute* a, const FmcRoute* b, int32_t index);

// The TO entry of a VIA/TO line with a company route: builds the segment of the
// company route `name` from the line's start to the entered waypoint in place of
// the line's legs (a loaded segment from its first leg, or the kind-19 VIA
// waiting for its TO). previousTo is the TO leg of the line before. 1 when built.
int32_t RouteToCompanyRouteSegment(RouteLeg* toLeg, RouteLeg* viaLeg, const char* entry, FmcRoute* route,
                                   const char* name, int32_t editingActive, FmcStateRecord* state, FmcRoute* copy,
                                   const RouteLeg* previousTo);
// Deletes the company-route segment that begins at first (its legs of that name
// and load stamp), then a discontinuity left at either end of the route.
void RemoveCompanyRouteSegment(FmcRoute* route, const char* name, RouteLeg* first);

// The junction of the airway that the kind-19 leg viaLeg names with the company
// route just loaded into segment: at their common waypoint nearest the VIA's
// start, else at the crossing of their paths. viaLeg is replaced by the first
// airway's legs up to the junction and a kind-19 leg for the second; segment is
// cleared. 1 when joined; 0 with route and segment unchanged. reverse 1 walks the
// first airway the other way.
int32_t LoadCompanyRouteLegs(FmcRoute* route, RouteLeg* viaLeg, FmcRoute* segment, int32_t reverse);

// The removals of procedure and runway legs, each followed by its tidy-up.
void RemoveRunwayExtensionLeg(FmcRoute* route);
void RemoveArrivalLegs(FmcRoute* route);
void RemoveDepartureLegs(FmcRoute* route);
void RemoveSidRunwayTransitionLegs(FmcRoute* route);
void RemoveRunwayAndExtension(FmcRoute* route);
void RemoveApproachLegs(FmcRoute* route);
