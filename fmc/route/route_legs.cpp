// Legs are blocks of global fixed memory, as the procedures module allocates the
// legs it hands over: a route frees every leg of its chain the same way.
#include "fmc/route/route_legs.h"

#include <cmath>
#include <cstring>

#include "fmc/route/ident_candidates.h"
#include "fmc/route/leg_winds.h"
#include "win32/win32.h"

// Holds a route as a doubly linked chain of allocated legs, numbered from 1, and does the editing
// on it: creating, splicing, copying, reversing and deleting legs. A route's legs pointer may rest
// on any leg of its chain, so the functions first walk to the end they need. Links, index numbers
// and legCount have to agree after an edit, because lookups go by number and several walks stop at
// the count. Each chain has one owner: splicing moves legs out of the source route, while copying
// allocates new ones.
FmcRoute Rte1;
FmcRoute Rte2;
FmcRoute PreModificationCopy;
FmcRoute WorkRouteA;
FmcRoute WorkRouteB;
FmcRoute WorkRouteC;
int32_t RouteChangedFlag;
int32_t RouteStartFlag;

namespace {

// Two legs with idents and positions this close are the same waypoint (degrees).
constexpr double kSameWaypointDegrees = 0.1;
// At most this many characters of an ident are copied. strncpy adds no terminator to a longer one,
// so the leg's zero fill has to supply it.
constexpr int kLegIdentLength = 7;

// GPTR asks for fixed, zero-filled memory: the result is the address itself, which GlobalFree
// takes back, and a new leg starts with null links. NULL when memory runs out.
RouteLeg* AllocateLeg() { return static_cast<RouteLeg*>(GlobalAlloc(GPTR, sizeof(RouteLeg))); }

void FreeLeg(RouteLeg* leg) { GlobalFree(leg); }

RouteLeg* FirstOfChain(RouteLeg* leg) {
    if (leg == nullptr) return nullptr;
    while (leg->prev != nullptr) leg = leg->prev;
    return leg;
}

RouteLeg* LastOfChain(RouteLeg* leg) {
    if (leg == nullptr) return nullptr;
    while (leg->next != nullptr) leg = leg->next;
    return leg;
}

// Numbers the chain 1..n from its first leg and answers n.
int32_t RenumberChain(RouteLeg* first) {
    int32_t n = 0;
    for (RouteLeg* leg = first; leg != nullptr; leg = leg->next) leg->index = static_cast<int16_t>(++n);
    return n;
}

// Takes any leg of the chain and frees from the last one backwards, reading prev before the block
// that holds it is gone. Any other pointer into the chain dangles afterwards.
void FreeChain(RouteLeg* anyLeg) {
    RouteLeg* leg = LastOfChain(anyLeg);
    while (leg != nullptr) {
        RouteLeg* prev = leg->prev;
        FreeLeg(leg);
        leg = prev;
    }
}


// A new leg carries its neighbour's winds and temperature, as carried values.
void TakeNeighbourWinds(RouteLeg* leg, const RouteLeg* neighbour) {
    // Copied as raw bytes from the same offset in both legs, and before the marks below are set,
    // so that nothing copied can overwrite them.
    std::memcpy(reinterpret_cast<unsigned char*>(leg) + kLegWindBlockOffset,
                reinterpret_cast<const unsigned char*>(neighbour) + kLegWindBlockOffset, kLegWindBlockSize);
    for (LegWindSlot& slot : leg->winds) {
        slot.reserved_0x0c = kWindReservedValue;
        slot.isPropagated = 1;
    }
    leg->enteredWindCount = 0;
    leg->hasEnteredOat = 0;
}

// A zero-filled leg with ident, position and no constraints; NULL when out of memory.
RouteLeg* CreateLeg(double latitude, double longitude, const char* ident, const RouteLeg* neighbour) {
    RouteLeg* leg = AllocateLeg();
    if (leg == nullptr) return nullptr;
    if (ident != nullptr) std::strncpy(leg->ident, ident, kLegIdentLength);
    leg->latitude = latitude;
    leg->longitude = longitude;
    leg->altitudeState = kNoConstraint;
    leg->speedState = kNoConstraint;
    leg->altitudeType = ALTITUDE_AT;
    if (neighbour == nullptr) SetDefaultWinds(leg);
    else TakeNeighbourWinds(leg, neighbour);
    return leg;
}

// Links leg in front of at, which moves up with every leg behind it.
void LinkInFront(RouteLeg* leg, RouteLeg* at) {
    // The former predecessor is read from at before at->prev is redirected to the new leg.
    leg->prev = at->prev;
    leg->next = at;
    if (at->prev != nullptr) at->prev->next = leg;
    at->prev = leg;
    // The new leg takes the number before the loop raises it. In front of leg 3 of 5, it becomes 3
    // and the old 3, 4 and 5 become 4, 5 and 6. The route's legCount is left to the caller.
    leg->index = at->index;
    for (RouteLeg* behind = at; behind != nullptr; behind = behind->next) ++behind->index;
}

// Sets links only. The caller numbers the leg: NewRouteLeg renumbers the whole chain, AppendLeg
// derives the number from legCount.
void LinkBehind(RouteLeg* leg, RouteLeg* at) {
    leg->prev = at;
    leg->next = at->next;
    if (at->next != nullptr) at->next->prev = leg;
    at->next = leg;
}

// Links the chain first..last behind at (NULL: in front of before, or alone).
void LinkChainBetween(RouteLeg* first, RouteLeg* last, RouteLeg* at, RouteLeg* before) {
    // at and before must be neighbours, or NULL at an end of the chain. The outer links are
    // written even when NULL, which ends the chain there. Numbers are stale until RenumberChain
    // runs.
    first->prev = at;
    last->next = before;
    if (at != nullptr) at->next = first;
    if (before != nullptr) before->prev = last;
}

// Bounded by the field size, so an ident that fills its field without a terminator is not read
// past.
bool IdentsEqual(const char* a, const char* b) { return std::strncmp(a, b, sizeof(RouteLeg::ident)) == 0; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A created name: prefix, then a two- or three-digit serial (a serial of 100 or
// more gets three digits).
bool HasSerialName(const char* ident, const char* prefix, size_t n) {
    // With the prefix "SEA" (n = 3), "SEA07" and "SEA100" pass with lengths 5 and 6, while "SEA7"
    // is too short.
    const size_t length = strnlen(ident, sizeof(RouteLeg::ident));
    if (length != n + 2 && length != n + 3) return false;
    if (std::strncmp(ident, prefix, n) != 0) return false;
    for (size_t i = n; i < length; ++i) {
        if (!IsDigit(ident[i])) return false;
    }
    return true;
}

// A runwayLength of 0 marks the record as empty. Only that length is cleared when the record's
// ident differs from the destination; its other fields keep their old values.
void SyncArrivalRunway(FmcRoute* route) {
    if (route == nullptr || route->arrivalRunwayRecord.runwayLength == 0) return;
    if (std::strncmp(route->arrivalRunwayRecord.ident, route->destination, sizeof(route->destination)) != 0) {
        route->arrivalRunwayRecord.runwayLength = 0;
    }
}

void ResetRoute(FmcRoute* route) {
    // The chain must go first, since the memset wipes the route's pointer to it.
    FreeChain(route->legs);
    std::memset(route, 0, sizeof(*route));
}

}  // namespace

// Writes every wind field instead of relying on a zero fill, so it also serves to wipe a leg that
// already holds winds.
void SetDefaultWinds(RouteLeg* leg) {
    leg->windAltitudeCount = 0;
    leg->enteredWindCount = 0;
    leg->hasEnteredOat = 0;
    for (LegWindSlot& slot : leg->winds) {
        slot.altitudeFt = kNoWindAltitude;
        slot.speedKt = kNoWindSpeed;
        slot.directionDeg = 0;
        slot.reserved_0x0c = kWindReservedValue;
        slot.isPropagated = 1;
    }
    leg->oat = kNoTemperature;
    leg->oatAltitude = kNoTemperature;
}

// The six routes start as they are cleared, with the empty-route values: a start
// point of 0 N 0 E would be a real place that LEGS and the cycle measure from.
void ResetRouteModel() {
    // ClearRoute frees each chain, so no two routes may share legs here, and leg pointers kept
    // from before are invalid afterwards.
    ClearRoute(&Rte1);
    ClearRoute(&Rte2);
    ClearRoute(&PreModificationCopy);
    ClearRoute(&WorkRouteA);
    ClearRoute(&WorkRouteB);
    ClearRoute(&WorkRouteC);
    RouteChangedFlag = 0;
    RouteStartFlag = 0;
    std::memset(&EntryMatch, 0, sizeof(EntryMatch));
    std::memset(&PlaceMatch, 0, sizeof(PlaceMatch));
    std::memset(&SecondPlaceMatch, 0, sizeof(SecondPlaceMatch));
}

RouteLeg* FirstLeg(const FmcRoute* route) { return route != nullptr ? FirstOfChain(route->legs) : nullptr; }

RouteLeg* LastLeg(const FmcRoute* route) { return route != nullptr ? LastOfChain(route->legs) : nullptr; }

// Gives the new leg the number index and moves the leg that had it, with all behind, up by one.
// Where no leg has that number, the new one goes to the end: in a route of 5, index 3 inserts,
// while 6 or 0 appends. Out of memory, it answers NULL and leaves the route as it was.
RouteLeg* NewRouteLeg(FmcRoute* route, double latitude, double longitude, int32_t kind, const char* ident,
                      int32_t index) {
    if (route == nullptr) return nullptr;
    RouteLeg* at = index <= route->legCount ? FindLeg(route->legs, static_cast<int16_t>(index)) : nullptr;
    if (at == nullptr) {
        RouteLeg* last = LastOfChain(route->legs);
        RouteLeg* leg = CreateLeg(latitude, longitude, ident, last);
        if (leg == nullptr) return nullptr;
        leg->kind = kind;
        if (last != nullptr) LinkBehind(leg, last);
        else route->legs = leg;
        route->legCount = RenumberChain(FirstOfChain(leg));
        return leg;
    }
    // Winds come from the leg that will precede the new one; at the front of the chain there is
    // none, so the leg behind supplies them.
    RouteLeg* leg = CreateLeg(latitude, longitude, ident, at->prev != nullptr ? at->prev : at);
    if (leg == nullptr) return nullptr;
    leg->kind = kind;
    LinkInFront(leg, at);
    // LinkInFront has already renumbered the chain; only the count is still due.
    ++route->legCount;
    return leg;
}

// The new leg takes number index, in front of the leg that held it: X at index 2 of A B C gives A
// X B C. An index below 1 is refused here, whereas NewRouteLeg would append.
RouteLeg* InsertLegAfter(FmcRoute* route, double latitude, double longitude, float frequency, const char* ident,
                         int32_t index) {
    if (route == nullptr || index < 1) return nullptr;
    RouteLeg* leg = NewRouteLeg(route, latitude, longitude, LEG_DATABASE, ident, index);
    if (leg == nullptr) return nullptr;
    leg->frequency = frequency;
    // Leaves the route resting on the leg behind the new one. An appended leg has none behind it,
    // and the pointer stays as NewRouteLeg left it.
    if (leg->next != nullptr) route->legs = leg->next;
    return leg;
}

RouteLeg* AppendLeg(FmcRoute* route, double latitude, double longitude, float frequency, const char* ident) {
    if (route == nullptr || route->legCount >= kMaxRouteLegs) return nullptr;
    RouteLeg* last = LastOfChain(route->legs);
    RouteLeg* leg = CreateLeg(latitude, longitude, ident, last);
    if (leg == nullptr) return nullptr;
    leg->frequency = frequency;
    if (last != nullptr) {
        LinkBehind(leg, last);
        ++route->legCount;
    } else {
        route->legCount = 1;
    }
    // Relies on legCount matching the chain; nothing is renumbered here.
    leg->index = static_cast<int16_t>(route->legCount);
    // Resting on the new last leg spares the next append the walk along the chain.
    route->legs = leg;
    return leg;
}

// Accepts any leg of the chain. Number 1 is answered by position, without looking at the stored
// index; other numbers are searched for, and NULL means no leg has them.
RouteLeg* FindLeg(RouteLeg* leg, int16_t index) {
    RouteLeg* first = FirstOfChain(leg);
    if (index == 1) return first;
    for (RouteLeg* l = first; l != nullptr; l = l->next) {
        if (l->index == index) return l;
    }
    return nullptr;
}

int32_t LastLegIndex(RouteLeg* leg) {
    RouteLeg* last = LastOfChain(leg);
    return last != nullptr ? last->index : 0;
}

// Frees the leg and closes the gap: without leg 3 of 5, the old 4 and 5 become 3 and 4. The answer
// is the last leg of what remains, NULL if nothing does. The caller must lower legCount and
// replace any pointer to the freed leg.
RouteLeg* UnlinkLeg(RouteLeg* leg) {
    if (leg == nullptr) return nullptr;
    RouteLeg* prev = leg->prev;
    RouteLeg* next = leg->next;
    if (prev != nullptr) prev->next = next;
    if (next != nullptr) {
        next->prev = prev;
        int16_t index = leg->index;
        for (RouteLeg* behind = next; behind != nullptr; behind = behind->next) behind->index = index++;
    }
    FreeLeg(leg);
    if (next != nullptr) return LastOfChain(next);
    return prev;
}

// The destination's legs pointer is overwritten, not freed, so a destination that still owns a
// chain must be emptied first.
void CopyRoute(const FmcRoute* source, FmcRoute* destination) {
    if (source == nullptr || destination == nullptr || source == destination) return;
    std::memcpy(destination, source, sizeof(*destination));
    // The memcpy brought the source's pointer along; left in place, both routes would own and free
    // the same legs.
    destination->legs = nullptr;
    RouteLeg* previousCopy = nullptr;
    int32_t copied = 0;
    for (const RouteLeg* leg = FirstOfChain(source->legs); leg != nullptr && copied < source->legCount;
         leg = leg->next) {
        RouteLeg* copy = AllocateLeg();
        if (copy == nullptr) break;
        std::memcpy(copy, leg, sizeof(*copy));
        // The copied links still point into the source's chain and are replaced by links among the
        // copies.
        copy->next = nullptr;
        copy->prev = previousCopy;
        if (previousCopy != nullptr) previousCopy->next = copy;
        else destination->legs = copy;
        previousCopy = copy;
        ++copied;
    }
    // A chain shorter than its count, or memory that ran out: the copy holds
    // what was copied and says so.
    destination->legCount = copied;
}

// The route must be zero-filled or in use already, because its legs pointer is followed and freed.
// The empty-route values come after the reset, which would zero them.
void ClearRoute(FmcRoute* route) {
    if (route == nullptr) return;
    ResetRoute(route);
    route->startLatitude = kNoPosition;
    route->startLongitude = kNoPosition;
    route->offsetStartLatitude = kNoPosition;
    route->offsetStartLongitude = kNoPosition;
    route->interceptCourse = kNoCourse;
}

// Unlike ClearRoute, this keeps the route's remaining fields, such as its destination.
void ClearRouteLegs(FmcRoute* route) {
    if (route == nullptr) return;
    FreeRouteLegs(route);
    route->arrivalRunwayRecord.runwayLength = 0;
    route->interceptCourse = kNoCourse;
    route->startLatitude = kNoPosition;
    route->startLongitude = kNoPosition;
    route->offsetStartLatitude = kNoPosition;
    route->offsetStartLongitude = kNoPosition;
}

void FreeRouteLegs(FmcRoute* route) {
    if (route == nullptr) return;
    FreeChain(route->legs);
    route->legCount = 0;
    route->legs = nullptr;
}

// Searches from the end, so the last leg of that ident is kept and everything behind it freed: A B
// C B D cut at B leaves A B C B, with a count of 4. An unknown ident changes nothing.
void TruncateRouteAtIdent(FmcRoute* route, const char* ident) {
    if (route == nullptr || ident == nullptr) return;
    RouteLeg* keep = LastOfChain(route->legs);
    while (keep != nullptr && !IdentsEqual(keep->ident, ident)) keep = keep->prev;
    if (keep == nullptr) return;
    RouteLeg* behind = keep->next;
    keep->next = nullptr;
    while (behind != nullptr) {
        RouteLeg* next = behind->next;
        FreeLeg(behind);
        behind = next;
    }
    // The old pointer may have rested on a freed leg. The count comes from the kept leg's number,
    // so the numbering must be right beforehand.
    route->legs = keep;
    route->legCount = keep->index;
}

int32_t RouteHasLegs(const FmcRoute* route) { return route != nullptr && route->legs != nullptr ? 1 : 0; }

// A discontinuity in second place does not count as a second leg.
int32_t RouteHasSecondLeg(const FmcRoute* route) {
    if (route == nullptr || route->legCount < 2) return 0;
    const RouteLeg* second = FindLeg(route->legs, 2);
    return second != nullptr && second->isDiscontinuity == 1 ? 0 : 1;
}

int32_t RouteHasRunway(const FmcRoute* route) {
    if (route == nullptr) return 0;
    int32_t visited = 0;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr && visited < route->legCount; leg = leg->next, ++visited) {
        if (leg->kind == LEG_RUNWAY && leg->isDiscontinuity == 0) return 1;
    }
    return 0;
}

// The buffer must hold kRunwayNumberBuffer bytes. It is left empty when the route has no runway
// leg.
void RouteLastRunwayIdent(const FmcRoute* route, char* buffer) {
    if (buffer == nullptr) return;
    buffer[0] = '\0';
    if (route == nullptr) return;
    for (const RouteLeg* leg = LastLeg(route); leg != nullptr; leg = leg->prev) {
        if (leg->kind != LEG_RUNWAY || leg->isDiscontinuity != 0) continue;
        const size_t length = strnlen(leg->ident, sizeof(leg->ident));
        // Drops the two characters in front of the number: "RW16L" has length 5, so n is 3 and
        // "16L" is copied. An ident of two characters or fewer gives an empty string.
        size_t n = length > 2 ? length - 2 : 0;
        if (n > kRunwayNumberBuffer - 1) n = kRunwayNumberBuffer - 1;
        std::memcpy(buffer, leg->ident + 2, n);
        buffer[n] = '\0';
        return;
    }
}

// Answers the stored 1-based number, or -1 when no such leg exists; discontinuities are passed
// over whatever their kind.
int32_t FirstLegIndexOfKind(const FmcRoute* route, int32_t kind) {
    if (route == nullptr || route->legs == nullptr || route->legCount < 1) return -1;
    int32_t visited = 0;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr && visited < route->legCount; leg = leg->next, ++visited) {
        if (leg->kind == kind && leg->isDiscontinuity == 0) return leg->index;
    }
    return -1;
}

int32_t LastLegIndexOfKind(const FmcRoute* route, int32_t kind) {
    if (route == nullptr || route->legs == nullptr || route->legCount < 1) return -1;
    int32_t visited = 0;
    // Starts at the leg numbered legCount, not at the chain's physical end, so count and numbering
    // must agree.
    for (const RouteLeg* leg = FindLeg(route->legs, static_cast<int16_t>(route->legCount));
         leg != nullptr && visited < route->legCount; leg = leg->prev, ++visited) {
        if (leg->kind == kind && leg->isDiscontinuity == 0) return leg->index;
    }
    return -1;
}

// Swaps each leg's links in place and numbers it from the other end: in a route of 4, leg 1
// becomes 4 and leg 2 becomes 3. legCount must equal the chain's length, as both the loop and the
// numbers depend on it. The legs pointer can stay, since it may rest on any leg.
void ReverseRoute(FmcRoute* route) {
    if (route == nullptr) return;
    RouteLeg* leg = FirstLeg(route);
    const int32_t n = route->legCount;
    for (int32_t i = 1; leg != nullptr && i <= n; ++i) {
        RouteLeg* formerNext = leg->next;
        leg->index = static_cast<int16_t>(n + 1 - i);
        leg->next = leg->prev;
        leg->prev = formerNext;
        leg = formerNext;
    }
}

// Moves the source's legs without copying them. Index 1 puts them behind the destination's first
// leg, any other value behind its last: X Y into A B C gives A X Y B C or A B C X Y.
void AppendRouteLegs(FmcRoute* destination, int16_t index, FmcRoute* source) {
    if (destination == nullptr || source == nullptr || destination == source) return;
    RouteLeg* first = FirstLeg(source);
    if (first == nullptr) return;
    RouteLeg* last = LastOfChain(first);
    RouteLeg* at = index == 1 ? FirstLeg(destination) : LastLeg(destination);
    LinkChainBetween(first, last, at, at != nullptr ? at->next : nullptr);
    destination->legs = at != nullptr ? at : first;
    destination->legCount = RenumberChain(FirstOfChain(first));
    // The legs now belong to the destination; a pointer left here would let the source free them
    // too.
    source->legs = nullptr;
    source->legCount = 0;
}

// The source's first leg takes number index: X Y at 2 in A B C gives A X Y B C and a count of 5.
// An index below 1 counts as 1, and one beyond legCount appends.
void InsertRouteLegsAt(FmcRoute* destination, int32_t index, FmcRoute* source) {
    if (destination == nullptr || source == nullptr || destination == source) return;
    RouteLeg* first = FirstLeg(source);
    if (first == nullptr) return;
    RouteLeg* last = LastOfChain(first);
    RouteLeg* before = index <= destination->legCount ? FindLeg(destination->legs, static_cast<int16_t>(index < 1 ? 1 : index)) : nullptr;
    RouteLeg* at = before != nullptr ? before->prev : LastLeg(destination);
    LinkChainBetween(first, last, at, before);
    destination->legs = first;
    destination->legCount = RenumberChain(FirstOfChain(first));
    source->legs = nullptr;
    source->legCount = 0;
}

void RemoveTemporaryLegs(FmcRoute* a, FmcRoute* b, FmcRoute* c) {
    FmcRoute* routes[] = {a, b, c};
    for (FmcRoute* route : routes) {
        if (route == nullptr) continue;
        int32_t index = 1;
        for (RouteLeg* leg = FirstLeg(route); leg != nullptr;) {
            // Read before DeleteLeg frees the leg.
            RouteLeg* next = leg->next;
            if (leg->kind == LEG_VIA && leg->isDiscontinuity == 0) {
                // index stays put after a deletion because the next leg moves up into that number:
                // with legs 2 and 3 both to go, each is deleted as number 2.
                DeleteLeg(route, index);
            } else {
                ++index;
            }
            leg = next;
        }
    }
}

int32_t SameWaypoint(const RouteLeg* a, const RouteLeg* b) {
    if (a == nullptr || b == nullptr || !IdentsEqual(a->ident, b->ident)) return 0;
    // The equality test also accepts two equal infinities, whose difference is NaN and would fail
    // the tolerance. Latitudes of 47.40 and 47.45 differ by 0.05 and match.
    const bool latitudeClose = a->latitude == b->latitude || std::fabs(a->latitude - b->latitude) <= kSameWaypointDegrees;
    const bool longitudeClose =
        a->longitude == b->longitude || std::fabs(a->longitude - b->longitude) <= kSameWaypointDegrees;
    return latitudeClose && longitudeClose ? 1 : 0;
}

// Answers one more than the number of legs named with the prefix and a serial, so "SEA01" and
// "SEA02" give 3. At most three characters of the prefix are used.
int32_t NextWaypointSerial(const char* prefix, const FmcRoute* route) {
    if (prefix == nullptr || route == nullptr) return 1;
    const size_t n = strnlen(prefix, 3);
    int32_t count = 0;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        if (leg->isDiscontinuity == 0 && HasSerialName(leg->ident, prefix, n)) ++count;
    }
    return count + 1;
}

void SyncRouteSideRecords(FmcRoute* rte1, FmcRoute* rte2) {
    SyncArrivalRunway(rte1);
    SyncArrivalRunway(rte2);
}

// Answers the legs left. The search moves the route's pointer along, so an unknown index leaves it
// on the last leg with the count unchanged.
int32_t DeleteLeg(FmcRoute* route, int32_t index) {
    if (route == nullptr) return 0;
    RouteLeg* found = nullptr;
    for (RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        route->legs = leg;
        if (leg->index == index) {
            found = leg;
            break;
        }
    }
    if (found == nullptr) return route->legCount;
    // Must run while the leg is still linked, since UnlinkLeg frees it; the index test below needs
    // the leg for the same reason.
    RetractLegWinds(found, route);
    // The intercept course goes with the route's first leg.
    if (found->index == 1) route->interceptCourse = kNoCourse;
    route->legs = UnlinkLeg(found);
    if (route->legCount >= 1) --route->legCount;
    if (route->legCount == 0) route->legs = nullptr;
    return route->legCount;
}

void DeleteLegByIndex(FmcRoute* route, int32_t index) { DeleteLeg(route, index); }
