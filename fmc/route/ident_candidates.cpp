/*
 * Finds what a typed ident can mean in the navigation database and turns the meanings into a list
 * of candidate legs ordered by distance. The look-up stores only the padded ident and the number
 * of matches by type; the candidate step searches the database again with that ident and uses the
 * counts to know when to stop. A match must therefore be filled before candidates are built from
 * it, and the list must be built before it is sorted. Sorting relinks the existing legs and copies
 * none.
 */
#include "fmc/route/ident_candidates.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"

IdentMatchRecord EntryMatch;
IdentMatchRecord PlaceMatch;
IdentMatchRecord SecondPlaceMatch;

namespace {

// The type texts of the candidates, in kNavaidTypeWords order.
const char* const kNavaidTypeTexts[kNavaidTypeCount] = {"DME", "ILS",    "ILSDME", "LOC",    "MLS",   "MLSDME",
                                                        "NDB", "TACAN",  "VOR",    "VORDME", "VORTAC"};
const char* const kAirportTypeText = "ARPT";
const char* const kFixTypeText = "WPT";

// The key of a look-up: the ident padded with spaces to 6 characters, of which
// 5 are compared (4 for airports, which only an ident of at most 4 can match).
constexpr int kKeyPadding = 6;
constexpr int kMaxIdentCopy = 25;

// key must hold kMaxIdentCopy + 1 characters. A longer ident is cut, a shorter one padded: "SEA"
// becomes "SEA" and three spaces.
void MakeLookupKey(char* key, const char* ident) {
    size_t length = strnlen(ident, kMaxIdentCopy);
    std::memcpy(key, ident, length);
    while (length < static_cast<size_t>(kKeyPadding)) key[length++] = ' ';
    key[length] = '\0';
}

// The match's ident: the entered ident left-aligned in 5 characters ("%-5s"),
// cut to the 7 that the field holds.
void PadIdent(char* out, const char* ident) {
    constexpr size_t kPaddedLength = 5;
    size_t n = strnlen(ident, sizeof(IdentMatchRecord::ident) - 1);
    std::memcpy(out, ident, n);
    while (n < kPaddedLength) out[n++] = ' ';
    out[n] = '\0';
}

// The candidate's ident: the match's ident cut at its first space.
void CandidateIdent(char* out, const IdentMatchRecord* match) {
    size_t n = 0;
    while (n < sizeof(RouteLeg::ident) - 1 && match->ident[n] != '\0' && match->ident[n] != ' ') {
        out[n] = match->ident[n];
        ++n;
    }
    out[n] = '\0';
}

bool AppendCandidate(FmcRoute* list, const char* ident, double latitude, double longitude, float frequency,
                     const char* typeText) {
    // No leg means that the list cannot grow; the false result makes the caller stop and keep the
    // candidates added so far.
    RouteLeg* leg = AppendLeg(list, latitude, longitude, frequency, ident);
    if (leg == nullptr) return false;
    std::snprintf(leg->groupName, sizeof(leg->groupName), "%s", typeText);
    return true;
}

struct SortItem {
    double distanceNm;
    RouteLeg* leg;
};

}  // namespace

int32_t CountIdentMatches(const IdentMatchRecord* match) {
    if (match == nullptr) return 0;
    int32_t total = match->airportFound == 1 ? 1 : 0;
    for (int16_t count : match->navaidCounts) {
        // Counts below 1 are skipped, so a negative one cannot lower the total.
        if (count >= 1) total += count;
    }
    if (match->fixCount >= 1) total += match->fixCount;
    return total;
}

int32_t LookupIdent(const char* ident, IdentMatchRecord* match) {
    if (match == nullptr) return 0;
    // This also resets legNumber to 0, so a caller that wants an insert position must set it after
    // the look-up. A NULL ident leaves the match cleared.
    std::memset(match, 0, sizeof(*match));
    if (ident == nullptr) return 0;
    char key[kMaxIdentCopy + 1];
    MakeLookupKey(key, ident);
    PadIdent(match->ident, ident);
    if (key[kAirportIdentLength] == ' ' && FindAirport(key) != nullptr) match->airportFound = 1;
    CountNavaidsOfIdent(key, match->navaidCounts);
    // The count is capped before it is narrowed: 40000 would not fit in 16 bits and could turn
    // negative, and CountIdentMatches would then ignore the fixes.
    match->fixCount = static_cast<int16_t>(std::min(CountFixesOfIdent(key), int32_t{INT16_MAX}));
    return CountIdentMatches(match);
}

void FindIdentCandidates(FmcRoute* list, const IdentMatchRecord* match) {
    if (list == nullptr || match == nullptr) return;
    char ident[sizeof(RouteLeg::ident)];
    CandidateIdent(ident, match);
    // The counts drive the three stages. With airportFound 1, two VORs and one fix, the list gets
    // four legs in the order ARPT, VOR, VOR, WPT.
    if (match->airportFound == 1) {
        if (const AirportRecord* airport = FindAirport(match->ident)) {
            if (!AppendCandidate(list, ident, airport->latitude, airport->longitude, kAirportFrequency, kAirportTypeText)) return;
        }
    }
    for (int32_t t = 0; t < kNavaidTypeCount; ++t) {
        // n is a working copy, so the match keeps its counts. The loop does not lower n itself; it
        // hands its address to the search and ends when n reaches 0 or no record is found.
        int32_t n = match->navaidCounts[t];
        NavaidRecord* record = FirstNavaidRecord();
        while (n > 0) {
            record = FindNavaidOfType(match->ident, kNavaidTypeWords[t], record, &n);
            if (record == nullptr) break;
            if (!AppendCandidate(list, ident, record->latitude, record->longitude, record->frequency, kNavaidTypeTexts[t])) return;
            // The next search starts at the record passed in, so it has to move past the one just
            // added.
            if (record->next != nullptr) record = record->next;
        }
    }
    int32_t n = match->fixCount;
    FixRecord* record = FirstFixRecord();
    while (n > 0) {
        record = FindFixFrom(match->ident, record, &n);
        if (record == nullptr) break;
        if (!AppendCandidate(list, ident, record->latitude, record->longitude, kFixFrequency, kFixTypeText)) return;
        if (record->next != nullptr) record = record->next;
    }
}

int32_t CompareCandidateDistance(const CandidateDistanceEntry* a, const CandidateDistanceEntry* b) {
    const double da = GreatCircleDistance(a->latitude, a->longitude, a->refLatitude, a->refLongitude);
    const double db = GreatCircleDistance(b->latitude, b->longitude, b->refLatitude, b->refLongitude);
    if (da > db) return 1;
    if (da < db) return -1;
    return 0;
}

void SortCandidatesByDistance(FmcRoute* list, double refLatitude, double refLongitude) {
    // With at least one leg present, count is above 0 and the allocation below is not empty.
    if (list == nullptr || list->legs == nullptr) return;
    int32_t count = 0;
    for (RouteLeg* leg = FirstLeg(list); leg != nullptr; leg = leg->next) ++count;
    auto* items = static_cast<SortItem*>(std::malloc(sizeof(SortItem) * static_cast<size_t>(count)));
    // Without memory the list keeps its old order and stays intact.
    if (items == nullptr) return;
    int32_t i = 0;
    for (RouteLeg* leg = FirstLeg(list); leg != nullptr; leg = leg->next, ++i) {
        // The distance CompareCandidateDistance compares, taken once per leg.
        items[i].distanceNm = GreatCircleDistance(leg->latitude, leg->longitude, refLatitude, refLongitude);
        items[i].leg = leg;
    }
    // Equal distances (a VOR, its DME and its TACAN at one place) keep the
    // candidate order, so the list is the same on every draw.
    std::stable_sort(items, items + count, [](const SortItem& a, const SortItem& b) { return a.distanceNm < b.distanceNm; });
    // The links are rewritten only now, when the walk over the old ones is finished. Distances of
    // 30, 5 and 12 nm put the second leg first, the third next and the first last, numbered 1 to
    // 3. list->legs may then point into the middle, so the head has to be reached through
    // FirstLeg.
    for (i = 0; i < count; ++i) {
        RouteLeg* leg = items[i].leg;
        leg->prev = i > 0 ? items[i - 1].leg : nullptr;
        leg->next = i + 1 < count ? items[i + 1].leg : nullptr;
        leg->index = static_cast<int16_t>(i + 1);
    }
    std::free(items);
}
