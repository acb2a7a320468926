// SELECT DESIRED WAYPOINT's line keys: the candidate chosen completes the entry
// that an ident with several database matches parked (a waypoint of the LEGS or
// RTE VIA/TO pages, a place of a place-bearing entry, a HOLD AT fix or a FIX INFO
// fix).
#pragma once

#include <cstdint>

#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/records/route_records.h"

// FixInfoRecord: the fix's type (its leg kind word) by the navaid it is.
enum FixType : int32_t { FIX_VORTAC = 0, FIX_DME = 1, FIX_VOR = 2, FIX_VORDME = 3, FIX_AIRPORT = 4, FIX_WAYPOINT = 5 };
// The fix's type from its database matches: the first of VOR, VOR/DME, DME,
// VORTAC, airport, fix that the matches hold; VOR when none.
int32_t FixTypeOf(const IdentMatchRecord* match);
// A FIX INFO record made active with its lines empty.
void StartFix(FixInfoRecord* fix);

// Six candidates a page.
inline constexpr int32_t kCandidatesPerPage = 6;

// line 1..6 of SELECT page `page`; route is the route the entry edits (the HOLD AT
// work route while a HOLD AT waits for its fix).
void SelectWaypointPageEntry(FmcRoute* route, FmcRoute* list, IdentMatchRecord* entryMatch, IdentMatchRecord* placeMatch,
                             IdentMatchRecord* secondPlaceMatch, int32_t line, int32_t page, int32_t* pageId,
                             FmcStateRecord* state, FmcRoute* modCopy, char* scratchpad, char* savedEntry,
                             int32_t* scratchpadLength, FixInfoRecord* fixRecord1, FixInfoRecord* fixRecord2);
// The match record that SELECT DESIRED WAYPOINT lists for the parked entry.
IdentMatchRecord* SelectionMatch(const FmcStateRecord* state, IdentMatchRecord* entryMatch,
                                 IdentMatchRecord* placeMatch, IdentMatchRecord* secondPlaceMatch);
