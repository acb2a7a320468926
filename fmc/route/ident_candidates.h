// The matches of a typed ident in the navigation database, and the candidate legs
// of the SELECT DESIRED WAYPOINT page: an ident may name an airport, navaids of
// several types and fixes anywhere in the world.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fmc/route/navdb.h"
#include "fmc/records/route_records.h"

// The matches of one ident; the three instances are saved in the FMC state file.
struct IdentMatchRecord {
    char ident[8];                          // the ident padded with spaces to 5, NUL-terminated
    int32_t legNumber;                      // 0 append, n: the leg index the new waypoint takes
    int32_t airportFound;                   // 1 when an airport has this ident
    int16_t navaidCounts[kNavaidTypeCount]; // navaids of this ident by type word (kNavaidTypeWords order)
    int16_t fixCount;
};
static_assert(sizeof(IdentMatchRecord) == 40);
static_assert(offsetof(IdentMatchRecord, ident) == 0);
static_assert(offsetof(IdentMatchRecord, legNumber) == 8);
static_assert(offsetof(IdentMatchRecord, airportFound) == 12);
static_assert(offsetof(IdentMatchRecord, navaidCounts) == 16);
static_assert(offsetof(IdentMatchRecord, fixCount) == 38);

// The ident of a waypoint, HOLD AT or FIX INFO entry; the (first) place of a
// place/bearing entry; the second place of a place-bearing/place-bearing entry.
extern IdentMatchRecord EntryMatch;
extern IdentMatchRecord PlaceMatch;
extern IdentMatchRecord SecondPlaceMatch;

// FmcStateRecord.SelectionKind: the parked entry that SELECT DESIRED WAYPOINT completes.
enum SelectionKindCode : int32_t {
    SELECT_WAYPOINT = 0,
    SELECT_PBD_PLACE = 1,
    SELECT_FIRST_PLACE = 2,
    SELECT_SECOND_PLACE = 3,
    SELECT_BOTH_PLACES = 4,
    SELECT_LAST_PLACE = 5,
    SELECT_FIX_1 = 9,
    SELECT_FIX_2 = 10,
};

// Fills match for the ident (a 5th character, or more, never matches an airport)
// and answers the number of matching records.
int32_t LookupIdent(const char* ident, IdentMatchRecord* match);
// The airport flag plus every navaid and fix count of at least 1: the number of
// records that carry the ident.
int32_t CountIdentMatches(const IdentMatchRecord* match);
// Appends one candidate leg to list for every match: the airport (its first
// runway line), then the navaids type by type in kNavaidTypeWords order, each in
// file order, then the fixes in file order.
void FindIdentCandidates(FmcRoute* list, const IdentMatchRecord* match);
// Reorders the legs of list nearest first from the reference position; legs at
// equal distances keep their order. list->legs stays where it was.
void SortCandidatesByDistance(FmcRoute* list, double refLatitude, double refLongitude);

// One candidate with the reference position, as the sort compares them.
struct CandidateDistanceEntry {
    RouteLeg* leg;
    double latitude;
    double longitude;
    double refLatitude;
    double refLongitude;
};
// 1 when a lies farther from the reference than b, -1 when nearer, 0 when equal.
int32_t CompareCandidateDistance(const CandidateDistanceEntry* a, const CandidateDistanceEntry* b);
