// FIX INFO's keys: the reference fix (1L), the three radial or distance lines
// (2L to 4L), the abeam line (5L) and ERASE FIX (6L). fixPage 1 works on FIX
// record 1, any other value on FIX record 2. A line only asks for its crossing;
// KeepFixInfoCurrent computes it before the page's next draw, except the abeam
// point, which is sought at once so that a route that never passes abeam is
// refused.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"
#include "fmc/route/ident_candidates.h"

void FixIdentEntry(int32_t fixPage, char* scratchpad, char* savedEntry, FmcStateRecord* state, int32_t* pageId,
                   IdentMatchRecord* entryMatch, int32_t* length, FixInfoRecord* fix1, FixInfoRecord* fix2);
// line 1 to 3.
void FixRadialDistanceEntry(int32_t line, char* scratchpad, char* savedEntry, FmcStateRecord* state, int32_t* length,
                            FixInfoRecord* fix1, FixInfoRecord* fix2, int32_t fixPage);
void FixAbeamEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad, char* savedEntry,
                   FmcStateRecord* state, int32_t* length, FixInfoRecord* fix1, FixInfoRecord* fix2, int32_t fixPage);
void EraseFix(int32_t fixPage, FixInfoRecord* fix1, FixInfoRecord* fix2);
// "/" and 1 to 3 digits; 1 when the distance is 1 to 511 nm. The value is stored
// whenever the characters pass.
int32_t ParseSlashDistance(const char* text, int32_t* distance);
// Before each draw of the page that shows fix: the route's crossings when an
// entry or a page change asks for them, else every 151 draws (about 15 s), since
// the search walks the whole route; then the fix's bearing and distance from the
// aircraft and each crossing's distance to go. drawCount counts the draws since
// the last search (0 while the record holds no fix).
void KeepFixInfoCurrent(FixInfoRecord* fix, uint32_t* drawCount, const FmcRoute* rte1, const FmcRoute* rte2,
                        const FmcRoute* preModification, const FmcStateRecord* state);
// The pi of FIX INFO's course conversions, to ten digits.
inline constexpr double kFixInfoPi = 3.141592654;
// The magnetic course (degrees, 0..360) and distance from the fix to a point, with
// the model's variation at the fix.
void FixCourseAndDistance(const FixInfoRecord* fix, double lat, double lon, double* courseDeg, double* distanceNm);
