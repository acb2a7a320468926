// The RTE pages' entries: origin, destination, departure runway and flight number
// on RTE page 1, and the VIA and TO of the lines of the RTE VIA/TO pages, which
// build a route the way the crew files it (airways or company routes, DIRECT and
// the waypoints where they end). Also the RTE COPY of a direct-to on the LEGS
// page and the leg choice of the WIND page.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/records/route_records.h"

// OriginDestEntry's which.
enum OriginOrDestination : int32_t { ENTRY_ORIGIN = 0, ENTRY_DESTINATION = 1 };

// 1 when the RTE pages show the active route (modified or not).
int32_t RtePageShowsActiveRoute(const FmcStateRecord* state);

void OriginDestEntry(char* scratchpad, char* field, char* savedEntry, int32_t* scratchpadLength, FmcStateRecord* state,
                     int32_t which, FmcRoute* route, FmcRoute* preModificationCopy, PerformanceRecord* performance);
void FlightNumberEntry(char* scratchpad, char* flightNumber, char* savedEntry, int32_t* scratchpadLength,
                       FmcStateRecord* state);
// RTE page 1 2L: the origin's runway, checked against the route's SID.
void DepartureRunwayEntry(char* scratchpad, char* runwayField, char* savedEntry, int32_t* scratchpadLength,
                          FmcStateRecord* state, FmcRoute* route, FmcRoute* preModificationCopy,
                          PerformanceRecord* performance);
// Row k (1..5) of the RTE VIA/TO page shown.
void RouteViaEntry(char* scratchpad, char* savedEntry, int32_t* scratchpadLength, FmcStateRecord* state,
                   FmcRoute* route, FmcRoute* preModificationCopy, int32_t row);
void RouteToEntry(char* scratchpad, char* savedEntry, int32_t* scratchpadLength, FmcStateRecord* state, FmcRoute* route,
                  FmcRoute* preModificationCopy, int32_t row, int32_t* pageId, IdentMatchRecord* entryMatch,
                  IdentMatchRecord* placeMatch, IdentMatchRecord* secondPlaceMatch);

// LEGS 5R after a direct-to: the other route becomes the route as it was before it.
void LegsRouteCopyKey(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, int32_t legsRoute,
                      FmcStateRecord* state, char* scratchpad, char* savedEntry);
// RTE DATA 1R-5R: the WIND page for the leg of the row; 1 when opened.
int32_t OpenLegWindPage(FmcRoute* rte1, FmcRoute* rte2, FmcStateRecord* state, int32_t* pageId, int32_t row);
// NEXT PAGE and PREV PAGE on the WIND page: the next or previous leg, over one
// discontinuity.
void StepSelectedLeg(FmcRoute* rte1, FmcRoute* rte2, FmcStateRecord* state, int32_t backward);

// After the departure runway of a route changed: the SID's runway transition
// follows it, or a SID that does not serve the runway goes.
void ApplyDepartureRunwayChange(FmcRoute* route, FmcRoute* preModificationCopy, FmcStateRecord* state,
                                int32_t isShownActive);
// 1 when the route has no SID or its SID serves the runway.
int32_t SidServesRunway(const FmcRoute* route, const char* runway);
// The active route that a dropped procedure left without legs is no longer active.
void DropEmptiedActiveRoute(FmcRoute* route, FmcRoute* preModificationCopy, FmcStateRecord* state);
// The SID's transition for the route's departure runway, in front of the route.
void AddSidRunwayTransition(FmcRoute* route);
// 1 when text is none or one of its comma-separated items is the runway.
int32_t RunwayInList(const char* runway, const char* text);
