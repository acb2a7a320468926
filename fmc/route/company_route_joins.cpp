// The junction of two airways entered on consecutive VIA lines. It lives with the
// route code because it is made of route operations only (loading, trimming and
// joining company routes); the crossing of two paths comes from fmcnav.
#include <cstdio>
#include <cstring>

#include "fmc/route/company_routes.h"
#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_splicing.h"
#include "gaugekit/units.h"

namespace {

// The best junction distance before any is known (nm).
constexpr double kNoJunctionDistanceNm = 10000000.0;
// pathStartLongitude of a company-route leg at a computed crossing.
constexpr double kCrossingMarker = 300.0;

// Which pair of the two airways' segments meets: a common waypoint (the first
// airway's Bi or Bi+1 is the second's Aj or Aj+1), or a crossing of the paths.
enum JunctionKind : int32_t {
    JUNCTION_NONE = 0,
    JUNCTION_CROSSING = 1,
    JUNCTION_BI_AJ = 2,
    JUNCTION_BI_AJ_NEXT = 3,
    JUNCTION_BI_NEXT_AJ = 4,
    JUNCTION_BI_NEXT_AJ_NEXT = 5,
};

// latitude and longitude count only for JUNCTION_CROSSING. With the common-waypoint kinds they are
// zero or left over from a crossing found earlier, so the waypoint has to be taken from the
// indexes.
struct Junction {
    int32_t kind = JUNCTION_NONE;
    int32_t firstIndex = 0;    // Bi's index in the first airway
    int32_t secondIndex = 0;   // Aj's index in the second
    double latitude = 0.0;     // the crossing
    double longitude = 0.0;
    double distanceNm = kNoJunctionDistanceNm;
};

double DistanceFrom(const RouteLeg* leg, double latitude, double longitude) {
    return GreatCircleDistance(leg->latitude, leg->longitude, latitude, longitude);
}

// Bi is tried before Bi+1, and against each of them Aj before Aj+1; the first match decides both
// the kind and shared. shared points into the first airway and stays unset with JUNCTION_NONE.
// Both legs need a next leg, which the loop conditions in FindJunction ensure.
int32_t CommonWaypoint(const RouteLeg* bi, const RouteLeg* aj, const RouteLeg** shared) {
    const RouteLeg* biNext = bi->next;
    const RouteLeg* ajNext = aj->next;
    if (SameWaypoint(bi, aj)) *shared = bi;
    else if (SameWaypoint(bi, ajNext)) *shared = bi;
    else if (SameWaypoint(biNext, aj)) *shared = biNext;
    else if (SameWaypoint(biNext, ajNext)) *shared = biNext;
    else return JUNCTION_NONE;
    if (SameWaypoint(bi, aj)) return JUNCTION_BI_AJ;
    if (SameWaypoint(bi, ajNext)) return JUNCTION_BI_AJ_NEXT;
    if (SameWaypoint(biNext, aj)) return JUNCTION_BI_NEXT_AJ;
    return JUNCTION_BI_NEXT_AJ_NEXT;
}

// Tests the path from Bi to Bi+1 against the one from Aj to Aj+1. The legs hold degrees while the
// intersection works in radians, and the same factor converts both ways. The outputs are written
// only on a crossing.
bool PathsCross(const RouteLeg* bi, const RouteLeg* aj, double* latitude, double* longitude) {
    double lat = 0.0;
    double lon = 0.0;
    const int32_t crosses = GreatCircleIntersection(
        bi->latitude * kRadiansPerDegreeTwelveDigits, bi->longitude * kRadiansPerDegreeTwelveDigits, bi->next->latitude * kRadiansPerDegreeTwelveDigits,
        bi->next->longitude * kRadiansPerDegreeTwelveDigits, aj->latitude * kRadiansPerDegreeTwelveDigits, aj->longitude * kRadiansPerDegreeTwelveDigits,
        aj->next->latitude * kRadiansPerDegreeTwelveDigits, aj->next->longitude * kRadiansPerDegreeTwelveDigits, &lat, &lon);
    if (crosses != 1) return false;
    *latitude = lat / kRadiansPerDegreeTwelveDigits;
    *longitude = lon / kRadiansPerDegreeTwelveDigits;
    return true;
}

// Common waypoints win over crossings, and among them the one nearest the VIA's
// start (the later one on a tie); only the first crossing counts.
Junction FindJunction(const FmcRoute* first, const FmcRoute* second, const RouteLeg* start) {
    Junction best;
    bool commonFound = false;
    for (const RouteLeg* bi = FirstLeg(first); bi != nullptr && bi->next != nullptr; bi = bi->next) {
        for (const RouteLeg* aj = FirstLeg(second); aj != nullptr && aj->next != nullptr; aj = aj->next) {
            const RouteLeg* shared = nullptr;
            const int32_t kind = CommonWaypoint(bi, aj, &shared);
            if (kind != JUNCTION_NONE) {
                // A crossing found earlier may stand with a small distance, which would shut out a
                // common waypoint farther away. The first common waypoint therefore starts the
                // comparison afresh.
                if (!commonFound) best.distanceNm = kNoJunctionDistanceNm;
                commonFound = true;
                const double d = DistanceFrom(shared, start->latitude, start->longitude);
                // A waypoint inside both airways turns up in four pairs at the same distance, and
                // <= lets the last one stand. If it is leg 5 of both, the pairs 4-4, 4-5, 5-4 and
                // 5-5 match in turn, and the result is JUNCTION_BI_AJ with indexes 5 and 5.
                if (d <= best.distanceNm) {
                    best.kind = kind;
                    best.firstIndex = bi->index;
                    best.secondIndex = aj->index;
                    best.distanceNm = d;
                }
            } else if (best.kind == JUNCTION_NONE) {
                double lat = 0.0;
                double lon = 0.0;
                if (PathsCross(bi, aj, &lat, &lon)) {
                    best.kind = JUNCTION_CROSSING;
                    best.firstIndex = bi->index;
                    best.secondIndex = aj->index;
                    best.latitude = lat;
                    best.longitude = lon;
                    best.distanceNm = GreatCircleDistance(lat, lon, start->latitude, start->longitude);
                }
            }
        }
    }
    return best;
}

void SetGroupName(RouteLeg* leg, const char* name) {
    std::memset(leg->groupName, 0, sizeof(leg->groupName));
    std::memcpy(leg->groupName, name, strnlen(name, sizeof(leg->groupName) - 1));
}

}  // namespace

// viaLeg gives the first airway (groupName) and the waypoint where it is entered (ident); segment
// holds the second airway. The first is loaded anew, cut down to the part between entry and
// junction, followed by a VIA leg for the second, and put in viaLeg's place. On 0 route and
// segment are unchanged. On 1 segment has been cleared and viaLeg is no longer part of route, so
// the caller must not use it again.
int32_t LoadCompanyRouteLegs(FmcRoute* route, RouteLeg* viaLeg, FmcRoute* segment, int32_t reverse) {
    if (route == nullptr || viaLeg == nullptr || segment == nullptr || segment->legs == nullptr) return 0;
    char firstName[sizeof(RouteLeg::groupName)] = {};
    std::memcpy(firstName, viaLeg->groupName, strnlen(viaLeg->groupName, sizeof(firstName) - 1));
    // Copied because the trimming below can delete the very leg that segment->legs points to,
    // while the name is still needed after it.
    char secondName[sizeof(RouteLeg::groupName)] = {};
    std::memcpy(secondName, segment->legs->groupName, strnlen(segment->legs->groupName, sizeof(secondName) - 1));
    if (std::strncmp(firstName, secondName, sizeof(firstName)) == 0) return 0;

    FmcRoute first;
    std::memset(&first, 0, sizeof(first));
    FindAndLoadCompanyRoute(firstName, &first);
    if (reverse) ReverseRoute(&first);
    // Makes the entry waypoint leg 1, so the junction indexes count from it. If the airway does
    // not hold that ident, the route runs empty and the result is 0.
    while (first.legs != nullptr && std::strncmp(FirstLeg(&first)->ident, viaLeg->ident, sizeof(viaLeg->ident)) != 0) {
        DeleteLeg(&first, 1);
    }
    const Junction junction = first.legs != nullptr ? FindJunction(&first, segment, viaLeg) : Junction{};
    if (junction.kind == JUNCTION_NONE) {
        ClearRoute(&first);
        return 0;
    }
    // Taken while leg 1 still exists, so that a crossing leg can carry the same load stamp as the
    // airway's own legs.
    const double stamp = FirstLeg(&first)->pathStartLatitude;

    const bool startsAtAj = junction.kind == JUNCTION_BI_AJ || junction.kind == JUNCTION_BI_NEXT_AJ;
    // The second airway has to begin at the shared waypoint, or at Aj+1 beyond a crossing. With
    // secondIndex 3, JUNCTION_BI_AJ drops two legs and leaves leg 3 in front; JUNCTION_BI_AJ_NEXT
    // or a crossing drops three and leaves leg 4.
    const int32_t secondDrops = startsAtAj ? junction.secondIndex - 1 : junction.secondIndex;
    for (int32_t i = 0; i < secondDrops && segment->legCount > 1; ++i) DeleteLeg(segment, 1);
    while (first.legCount > junction.firstIndex) DeleteLeg(&first, first.legCount);
    // The entry waypoint goes last, since removing it earlier would shift the count that the loop
    // above compares with firstIndex. With firstIndex 4, legs 2 to 4 remain; with 1, none.
    DeleteLeg(&first, 1);

    if (junction.kind == JUNCTION_CROSSING) {
        char name[sizeof(RouteLeg::ident)];
        // X and the first two characters of the second airway's name: J121 gives XJ1. A
        // one-character name is padded with a blank in front.
        std::snprintf(name, sizeof(name), "X%2.2s", secondName);
        if (RouteLeg* crossing = AppendLeg(&first, junction.latitude, junction.longitude, 0.0f, name)) {
            crossing->kind = LEG_COMPANY_ROUTE;
            SetGroupName(crossing, firstName);
            crossing->pathStartLatitude = stamp;
            crossing->pathStartLongitude = kCrossingMarker;
        }
    }
    const RouteLeg* secondStart = FirstLeg(segment);
    if (RouteLeg* open = AppendLeg(&first, secondStart->latitude, secondStart->longitude, 0.0f, secondStart->ident)) {
        open->kind = LEG_VIA;
        SetGroupName(open, secondName);
    }
    ClearRoute(segment);
    // The index is read while viaLeg is still in the route; the new legs then go in at the place
    // it leaves.
    const int32_t viaIndex = viaLeg->index;
    DeleteLegByIndex(route, viaIndex);
    InsertRouteLegsAt(route, viaIndex, &first);
    ClearRoute(&first);
    return 1;
}
