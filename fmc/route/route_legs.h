// The leg lists of a route: creating, inserting, appending, unlinking and finding
// legs, copying, clearing, reversing and joining routes, and the small searches
// the route editing builds on. Every operation keeps the chain invariants: legCount
// is the number of legs reachable from legs, the first leg has no prev and the
// last no next, index runs 1..legCount in chain order, and legs is NULL exactly
// when legCount is 0. legs may point at any leg of the chain.
#pragma once

#include <cstdint>

#include "fmc/records/route_records.h"

// The six routes of the module, zero at load. CandidateList (the SELECT DESIRED
// WAYPOINT page's candidates) is work route A.
extern FmcRoute Rte1;
extern FmcRoute Rte2;
extern FmcRoute PreModificationCopy;
extern FmcRoute WorkRouteA;
extern FmcRoute WorkRouteB;
extern FmcRoute WorkRouteC;

// Module words that route edits set and the FMS cycle consumes: recompute the
// active route (offset geometry, predictions), and restart it from its origin.
extern int32_t RouteChangedFlag;
extern int32_t RouteStartFlag;

// Back to the state at load: every leg of the six routes freed, the headers, both
// words and the three IdentMatchRecords zero.
void ResetRouteModel();

// A new leg that becomes leg index (legs from index on move up by one), or is
// appended when index is beyond legCount. No 200-leg limit: callers check.
RouteLeg* NewRouteLeg(FmcRoute* route, double latitude, double longitude, int32_t kind, const char* ident,
                      int32_t index);
// A new leg of kind 0 with the frequency that becomes leg index, linked in front
// of the leg that held index; legs is left on that leg. An index beyond legCount
// appends; an index below 1 inserts nothing. Returns the new leg or NULL.
RouteLeg* InsertLegAfter(FmcRoute* route, double latitude, double longitude, float frequency, const char* ident,
                         int32_t index);
// Appends a leg and leaves legs on it; refuses (NULL) once the route holds 200.
RouteLeg* AppendLeg(FmcRoute* route, double latitude, double longitude, float frequency, const char* ident);

// The leg of that index in the chain of leg (any leg of it), or NULL.
RouteLeg* FindLeg(RouteLeg* leg, int16_t index);
int32_t LastLegIndex(RouteLeg* leg);
// Unlinks and frees the leg and renumbers the legs behind it; returns the chain's
// last leg, else the leg that preceded it, else NULL (callers store it in legs).
RouteLeg* UnlinkLeg(RouteLeg* leg);

// destination becomes a deep copy of source; destination's former legs are not
// freed (callers clear it first).
void CopyRoute(const FmcRoute* source, FmcRoute* destination);
// Frees every leg and resets the header: all zero, start and offset-start
// positions 200.0, intercept course 400.
void ClearRoute(FmcRoute* route);
// Frees every leg and resets the leg fields, keeping airports, runways and names.
void ClearRouteLegs(FmcRoute* route);
// Frees every leg: legCount 0, legs NULL, nothing else.
void FreeRouteLegs(FmcRoute* route);
// Frees the legs behind the last leg named ident; a route without such a leg is
// left as it is.
void TruncateRouteAtIdent(FmcRoute* route, const char* ident);

int32_t RouteHasLegs(const FmcRoute* route);
// 1 with at least 2 legs when leg 2 is no discontinuity.
int32_t RouteHasSecondLeg(const FmcRoute* route);
// 1 when a leg that is no discontinuity has kind 15.
int32_t RouteHasRunway(const FmcRoute* route);
// The runway number of the last runway leg ("16L" of "RW16L") into buffer (at
// least kRunwayNumberBuffer bytes); empty when none.
inline constexpr int kRunwayNumberBuffer = 6;
void RouteLastRunwayIdent(const FmcRoute* route, char* buffer);
// Index of the first (last) leg of that kind that is no discontinuity, -1 when none.
int32_t FirstLegIndexOfKind(const FmcRoute* route, int32_t kind);
int32_t LastLegIndexOfKind(const FmcRoute* route, int32_t kind);

// Reverses the chain and renumbers it; the header's airports stay.
void ReverseRoute(FmcRoute* route);
// Moves source's legs into destination: behind its first leg when index is 1,
// behind its last leg for any other index; renumbers. source is left empty.
void AppendRouteLegs(FmcRoute* destination, int16_t index, FmcRoute* source);
// Moves source's legs into destination so that its first leg becomes leg index
// (in front of the first leg for index 1 or less, behind the last for an index
// beyond legCount); renumbers. source is left empty. This is the insertion at an
// index that the company-route joins of the navigation side ask for.
void InsertRouteLegsAt(FmcRoute* destination, int32_t index, FmcRoute* source);
// Deletes every kind-19 leg that is no discontinuity from each route (NULL skipped).
void RemoveTemporaryLegs(FmcRoute* a, FmcRoute* b, FmcRoute* c);

// 1 when the idents are equal and latitudes and longitudes differ by at most 0.1.
int32_t SameWaypoint(const RouteLeg* a, const RouteLeg* b);
// The serial for a created waypoint name "%1.3s%02.2d": one more than the legs
// named with the first (at most 3) characters of prefix and a serial.
int32_t NextWaypointSerial(const char* prefix, const FmcRoute* route);
// Drops a route's arrival runway choice once its destination changed.
void SyncRouteSideRecords(FmcRoute* rte1, FmcRoute* rte2);

// Remove the leg of that 1-based index: its entered winds and temperature are
// withdrawn from the route, leg 1's removal clears the intercept course, the legs
// behind are renumbered. Nothing happens for an index not in the route.
// DeleteLeg answers the new legCount.
int32_t DeleteLeg(FmcRoute* route, int32_t index);
void DeleteLegByIndex(FmcRoute* route, int32_t index);

// The wind block (bytes 196-291) of a leg on a route without winds.
void SetDefaultWinds(RouteLeg* leg);

// The first and last leg of a route's chain, NULL when it has none.
RouteLeg* FirstLeg(const FmcRoute* route);
RouteLeg* LastLeg(const FmcRoute* route);
