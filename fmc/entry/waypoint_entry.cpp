/*
 * Turns waypoint entries and copied legs into legs of a route. Most forms first become a Waypoint,
 * which carries the position, the reference data and the rules for recognising the same waypoint;
 * appending, inserting and the RTE pages then share the placing code. When an inserted waypoint
 * already lies further along, the route is closed up to it instead of gaining a second one. A
 * place name with several matches leaves the route alone, keeps its numbers in the state record
 * and asks for the selection page. Along-track and runway entries edit the legs directly, and an
 * along-track entry must pass its classifier first, because the insertion does not test the
 * distance again.
 */
#include "fmc/entry/waypoint_entry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "fmc/records/cdu_codes.h"
#include "fmc/records/fmc_records.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/route/navdb.h"
#include "fmc/entry/procedure_leg_entry.h"
#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"

namespace {

constexpr double kPiValue = 3.14159265358979;
// The along-track course from a leg's course (radians) takes pi at float precision.
constexpr double kAlongTrackPi = 3.1415927;
// Name compare lengths of the same-waypoint tests: database idents and created
// points over 5 characters, latitude/longitude names over all 7.
constexpr size_t kIdentCompare = 5;
// Seven characters are all that an 8-byte name holds beside its terminator.
constexpr size_t kFullNameCompare = 7;
// Upper bound for reading an entry, and the size, terminator included, that HoldLegForCopy assumes
// for its output buffer.
constexpr size_t kEntryBytes = 25;
constexpr size_t kMaxPlaceLength = 5;

// A waypoint made from an entry, and how the placing operations treat it.
struct Waypoint {
    char ident[8];
    char compareIdent[8];         // the name the same-waypoint tests compare (a held leg's own)
    double latitude;
    double longitude;
    int32_t kind;
    float frequency;
    // Used for the discontinuity behind an inserted leg. Only UseInsertFrequencies sets it, so it
    // stays 0 for points that do not come from the database.
    float discontinuityFrequency;
    char refIdent[8];
    char refIdent2[8];
    float refBearing;
    float refDistance;
    // The two tests start at 7 characters for appending and 5 for inserting. DatabasePoint lowers
    // the first to 5 and LatLonPoint raises the second to 7.
    size_t appendCompareLength;
    size_t insertCompareLength;
    // Off for database points, whose name alone identifies them. Created points also need the same
    // coordinates, since a matching name does not prove the same position.
    bool positionMustMatch;
    bool placeOperation;          // "nothing changed" is WAYPOINT_UNCHANGED
    bool refusedAfterTests;       // a held runway: only the same-waypoint tests may act
    int32_t routeToKind;          // NewRouteLeg's kind on the RTE VIA/TO pages
    int32_t routeToDiscontinuityKind;
};

// Cuts the text to fit and always terminates it. outBytes must be at least 1, because 0 would wrap
// around in the subtraction.
void CopyText(char* out, size_t outBytes, const char* text) {
    const size_t n = strnlen(text, outBytes - 1);
    std::memcpy(out, text, n);
    out[n] = '\0';
}

// The braces zero the frequencies, references and flags, so each entry form sets only what differs
// from these defaults.
Waypoint NewWaypoint(const char* ident, double latitude, double longitude, int32_t kind) {
    Waypoint w{};
    CopyText(w.ident, sizeof(w.ident), ident);
    std::memcpy(w.compareIdent, w.ident, sizeof(w.ident));
    w.latitude = latitude;
    w.longitude = longitude;
    w.kind = kind;
    w.appendCompareLength = kFullNameCompare;
    w.insertCompareLength = kIdentCompare;
    w.positionMustMatch = true;
    w.routeToKind = kind;
    w.routeToDiscontinuityKind = kind;
    return w;
}

// The copy lengths are those of the leg's fields, so those must not exceed the 8 bytes held here.
// Empty references are copied too and clear whatever the leg had.
void SetReference(RouteLeg* leg, const Waypoint& w) {
    leg->kind = w.kind;
    std::memcpy(leg->refIdent, w.refIdent, sizeof(leg->refIdent));
    std::memcpy(leg->refIdent2, w.refIdent2, sizeof(leg->refIdent2));
    leg->refBearing = w.refBearing;
    leg->refDistance = w.refDistance;
}

// Exact comparison without a tolerance: a point computed along another path can differ in the last
// bits and then counts as a different one.
bool PositionEqual(const RouteLeg* leg, const Waypoint& w) {
    return leg->latitude == w.latitude && leg->longitude == w.longitude;
}

int32_t NothingChanged(const Waypoint& w) { return w.placeOperation ? WAYPOINT_UNCHANGED : WAYPOINT_DONE; }

// Only the last leg is compared, so a waypoint that appears earlier in the route may be appended
// again.
int32_t AppendWaypoint(FmcRoute* route, const Waypoint& w) {
    const RouteLeg* last = LastLeg(route);
    // A discontinuity carries the name and position of the waypoint in front of it, so without
    // this test it would pass for the waypoint itself.
    if (last != nullptr && last->isDiscontinuity == 0 &&
        std::strncmp(last->ident, w.compareIdent, w.appendCompareLength) == 0 &&
        (!w.positionMustMatch || PositionEqual(last, w))) {
        return NothingChanged(w);
    }
    RouteLeg* leg = AppendLeg(route, w.latitude, w.longitude, w.frequency, w.ident);
    if (leg == nullptr) return WAYPOINT_UNCHANGED;
    SetReference(leg, w);
    return WAYPOINT_DONE;
}

// Accepts null, so callers can pass the neighbour of an end leg directly. Unlike the append test,
// it ignores upper and lower case.
bool SameForInsert(const RouteLeg* leg, const Waypoint& w) {
    return leg != nullptr && leg->isDiscontinuity == 0 &&
           strncasecmp(leg->ident, w.compareIdent, w.insertCompareLength) == 0 &&
           (!w.positionMustMatch || PositionEqual(leg, w));
}

// Cuts the fraction off instead of rounding: 2.0 radians is 114.59 degrees and gives 114.
int32_t WholeDegrees(float courseRad) { return static_cast<int32_t>(courseRad * 180.0 / kPiValue); }

// The new leg in front of `at` (index i) and, when a waypoint follows it, a
// discontinuity behind it.
void PlaceInFront(FmcRoute* route, RouteLeg* at, const Waypoint& w, bool routeTo) {
    // Taken before anything is inserted, as both new legs are placed from it. With `at` at 4, the
    // waypoint goes to 4, the discontinuity to 5, and the old leg ends up at 6.
    const int32_t i = at->index;
    RouteLeg* leg = nullptr;
    if (routeTo) {
        leg = NewRouteLeg(route, w.latitude, w.longitude, w.routeToKind, w.ident, i);
        if (leg == nullptr) return;
        route->legs = leg;
        leg->frequency = w.frequency;
    } else {
        route->legs = at;
        leg = InsertLegAfter(route, w.latitude, w.longitude, w.frequency, w.ident, i);
        if (leg == nullptr) return;
    }
    SetReference(leg, w);
    const RouteLeg* behind = leg->next;
    // At the end of the route there is nothing to separate, and an existing discontinuity already
    // does the job, so no second one is added.
    if (behind == nullptr || behind->isDiscontinuity != 0) return;
    RouteLeg* gap = routeTo ? NewRouteLeg(route, w.latitude, w.longitude, w.routeToDiscontinuityKind, w.ident, i + 1)
                            : InsertLegAfter(route, w.latitude, w.longitude, w.discontinuityFrequency, w.ident, i + 1);
    if (gap != nullptr) gap->isDiscontinuity = 1;
}

// The order of the tests matters: the leg in front, the leg itself, then the legs behind, and only
// after those a new leg. Placing the leg first would duplicate a waypoint the route already has.
int32_t InsertWaypoint(FmcRoute* route, RouteLeg* at, const Waypoint& w, const FmcStateRecord* state, bool routeTo) {
    const int32_t i = at->index;
    // An edit at the first leg drops the old intercept course before any test. Two paths below set
    // it again: re-entering leg 1 and closing up from leg 1.
    if (i == 1) route->interceptCourse = kNoCourse;
    if (SameForInsert(at->prev, w)) return NothingChanged(w);
    if (SameForInsert(at, w)) {
        if (i == 1 && state != nullptr) route->interceptCourse = WholeDegrees(state->firstLegCourseRad);
        return NothingChanged(w);
    }
    // The nearest match wins. In A B C D E, entering D at B removes B and C and leaves A D E. The
    // loop must return at once, since the list has changed under it.
    for (RouteLeg* later = at->next; later != nullptr; later = later->next) {
        if (SameForInsert(later, w)) {
            CloseUpRoute(route, i, later);
            return WAYPOINT_DONE;
        }
    }
    // A copied runway can select a runway leg found by the tests above but cannot create a new
    // one.
    if (w.refusedAfterTests) return WAYPOINT_UNCHANGED;
    PlaceInFront(route, at, w, routeTo);
    return WAYPOINT_DONE;
}

// With a leg on the line this is an ordinary insertion. Without one, the leg goes behind the last
// (legCount + 1) and no same-waypoint test is made.
int32_t RouteToWaypoint(FmcRoute* route, RouteLeg* toLeg, const Waypoint& w, const FmcStateRecord* state) {
    if (toLeg != nullptr) return InsertWaypoint(route, toLeg, w, state, true);
    RouteLeg* leg = NewRouteLeg(route, w.latitude, w.longitude, w.routeToKind, w.ident, route->legCount + 1);
    if (leg == nullptr) return WAYPOINT_UNCHANGED;
    leg->frequency = w.frequency;
    SetReference(leg, w);
    return WAYPOINT_DONE;
}

// ---- The entry forms ----------------------------------------------------------------

// N4712.3W12245.6 or N47W122: the position and the name "N47W122".
bool ParseLatLon(const char* entry, double* latitude, double* longitude, char* name) {
    // The form check must come first, because everything after it reads fixed columns without
    // testing them.
    if (!ParseLatLonEntry(entry)) return false;
    const size_t length = strnlen(entry, kEntryBytes);
    char digits[8];
    auto number = [&](size_t from, size_t count) {
        std::memcpy(digits, entry + from, count);
        digits[count] = '\0';
        return std::strtod(digits, nullptr);
    };
    const bool longForm = length == 15;
    // The long form has the longitude letter at index 7, behind "N4712.3"; the short form has it
    // at 3, behind "N47".
    const size_t lonHemisphere = longForm ? 7 : 3;
    double lat = number(1, 2);
    double lon = number(lonHemisphere + 1, 3);
    if (longForm) {
        // Minutes become a fraction of a degree: N4712.3 is 47 + 12.3/60 = 47.205.
        lat += number(3, 4) / 60.0;
        lon += number(11, 4) / 60.0;
    }
    // The sign is applied after the minutes are added; negating the degrees first would make the
    // minutes pull the value toward zero.
    if (entry[0] == 'S') lat = -lat;
    if (entry[lonHemisphere] == 'W') lon = -lon;
    *latitude = lat;
    *longitude = lon;
    std::snprintf(name, 8, "%c%.2s%c%.3s", entry[0], entry + 1, entry[lonHemisphere], entry + lonHemisphere + 1);
    return true;
}

// "SEA045" or "SEA045.5": the place and the bearing as entered.
bool SplitPlaceBearing(const char* part, size_t length, char* place, double* bearingDeg) {
    // A period second from the end means a bearing with one decimal, five characters long;
    // otherwise it has three. "SEA045.5" splits into "SEA" and 045.5, "SEA045" into "SEA" and 045.
    const size_t bearingLength = length >= 2 && part[length - 2] == '.' ? 5 : 3;
    // The place must have 1 to 5 characters. This also keeps the copy within the callers' buffers
    // of kMaxPlaceLength + 1.
    if (length <= bearingLength || length - bearingLength > kMaxPlaceLength) return false;
    const size_t placeLength = length - bearingLength;
    std::memcpy(place, part, placeLength);
    place[placeLength] = '\0';
    char bearing[8];
    std::memcpy(bearing, part + placeLength, bearingLength);
    bearing[bearingLength] = '\0';
    *bearingDeg = std::strtod(bearing, nullptr);
    return true;
}

// The first slash divides the entry: "SEA045/10" gives SEA, 045 and 10. Outputs may be partly
// filled when the answer is false, so use them only on true.
bool ParsePlaceBearingDistance(const char* entry, char* place, double* bearingDeg, double* distanceNm) {
    const char* slash = std::strchr(entry, '/');
    if (slash == nullptr) return false;
    if (!SplitPlaceBearing(entry, static_cast<size_t>(slash - entry), place, bearingDeg)) return false;
    *distanceNm = std::strtod(slash + 1, nullptr);
    return true;
}

// Both halves have the same form, so each goes through SplitPlaceBearing with its own length.
bool ParsePlaceBearingPlaceBearing(const char* entry, char* place1, double* bearing1, char* place2, double* bearing2) {
    const char* slash = std::strchr(entry, '/');
    if (slash == nullptr) return false;
    if (!SplitPlaceBearing(entry, static_cast<size_t>(slash - entry), place1, bearing1)) return false;
    return SplitPlaceBearing(slash + 1, strnlen(slash + 1, kEntryBytes), place2, bearing2);
}

// Keeps the position of the place that had one match while the crew chooses the other.
void SetKnownPlace(FmcStateRecord* state, double latitude, double longitude) {
    state->waitingPlaceLatitude = latitude;
    state->waitingPlaceLongitude = longitude;
}

// Reports the route as unchanged, because the entry only waits for a choice. The selection kind
// records which place is still open; a null pageId leaves the page alone.
int32_t Park(int32_t* pageId, FmcStateRecord* state, int32_t selectionKind) {
    if (pageId != nullptr) *pageId = PAGE_SELECT_WAYPOINT;
    state->SelectionKind = selectionKind;
    return WAYPOINT_UNCHANGED;
}

// The place-bearing/distance point, or the reason there is none yet.
int32_t PlaceBearingDistancePoint(const char* entry, IdentMatchRecord* placeMatch, int32_t* pageId,
                                  FmcStateRecord* state, const FmcRoute* route, Waypoint* w) {
    char place[kMaxPlaceLength + 1];
    double bearingDeg = 0.0;
    double distanceNm = 0.0;
    if (entry == nullptr || state == nullptr || placeMatch == nullptr ||
        !ParsePlaceBearingDistance(entry, place, &bearingDeg, &distanceNm)) {
        return WAYPOINT_NOT_FOUND;
    }
    // Stored before the matches are counted, so that both numbers are already in the state record
    // if the entry is parked.
    state->waitingDistanceNm = static_cast<float>(distanceNm);
    state->waitingBearing1Deg = static_cast<float>(bearingDeg);
    char name[8];
    CreatedWaypointName(name, place, route);
    const int32_t count = LookupIdent(place, placeMatch);
    // A place that no counted record holds would leave an empty list to choose from.
    if (count == 0) return WAYPOINT_NOT_FOUND;
    if (count != 1) return Park(pageId, state, SELECT_PBD_PLACE);
    double placeLat = 0.0;
    double placeLon = 0.0;
    if (FindSingleMatch(placeMatch, &placeLat, &placeLon) == nullptr) return WAYPOINT_NOT_FOUND;
    double lat = 0.0;
    double lon = 0.0;
    // The geometry needs a true bearing, so the entered one is converted at the place. refBearing
    // below keeps the value as entered.
    PointFromCourseDistance(placeLat, placeLon, distanceNm, TrueBearingAt(placeLat, placeLon, bearingDeg), &lat, &lon);
    *w = NewWaypoint(name, lat, lon, LEG_PLACE_BEARING_DISTANCE);
    CopyText(w->refIdent, sizeof(w->refIdent), place);
    w->refBearing = static_cast<float>(bearingDeg);
    w->refDistance = static_cast<float>(distanceNm);
    w->placeOperation = true;
    return WAYPOINT_DONE;
}

int32_t PlaceBearingPlaceBearingPoint(const char* entry, IdentMatchRecord* placeMatch, IdentMatchRecord* secondMatch,
                                      int32_t* pageId, FmcStateRecord* state, const FmcRoute* route, Waypoint* w) {
    char place1[kMaxPlaceLength + 1];
    char place2[kMaxPlaceLength + 1];
    double bearing1 = 0.0;
    double bearing2 = 0.0;
    if (entry == nullptr || state == nullptr || placeMatch == nullptr || secondMatch == nullptr ||
        !ParsePlaceBearingPlaceBearing(entry, place1, &bearing1, place2, &bearing2)) {
        return WAYPOINT_NOT_FOUND;
    }
    state->waitingBearing1Deg = static_cast<float>(bearing1);
    state->waitingBearing2Deg = static_cast<float>(bearing2);
    char name[8];
    CreatedWaypointName(name, place1, route);
    // Both places are looked up before any decision, because the kind of selection depends on both
    // counts.
    const int32_t count1 = LookupIdent(place1, placeMatch);
    const int32_t count2 = LookupIdent(place2, secondMatch);
    if (count1 == 0 || count2 == 0) return WAYPOINT_NOT_FOUND;
    double lat1 = 0.0;
    double lon1 = 0.0;
    double lat2 = 0.0;
    double lon2 = 0.0;
    if (count1 > 1 && count2 > 1) return Park(pageId, state, SELECT_BOTH_PLACES);
    if (count1 > 1) {
        // Only the first place is ambiguous, so the second is resolved now and its position kept
        // for the point to be computed after the choice.
        if (FindSingleMatch(secondMatch, &lat2, &lon2) == nullptr) return WAYPOINT_NOT_FOUND;
        SetKnownPlace(state, lat2, lon2);
        return Park(pageId, state, SELECT_FIRST_PLACE);
    }
    if (count2 > 1) {
        if (FindSingleMatch(placeMatch, &lat1, &lon1) == nullptr) return WAYPOINT_NOT_FOUND;
        SetKnownPlace(state, lat1, lon1);
        return Park(pageId, state, SELECT_SECOND_PLACE);
    }
    if (FindSingleMatch(placeMatch, &lat1, &lon1) == nullptr || FindSingleMatch(secondMatch, &lat2, &lon2) == nullptr) {
        return WAYPOINT_NOT_FOUND;
    }
    double lat = 0.0;
    double lon = 0.0;
    double distanceNm = 0.0;
    // Bearings that do not meet get their own result, so the caller can tell this from an unknown
    // place. Each bearing is converted with the variation at its own place.
    if (!RadialIntersection(lat1, lon1, lat2, lon2, TrueBearingAt(lat1, lon1, bearing1),
                            TrueBearingAt(lat2, lon2, bearing2), &lat, &lon, &distanceNm)) {
        return WAYPOINT_NO_INTERSECTION;
    }
    *w = NewWaypoint(name, lat, lon, LEG_PLACE_BEARING_PLACE_BEARING);
    CopyText(w->refIdent, sizeof(w->refIdent), place1);
    CopyText(w->refIdent2, sizeof(w->refIdent2), place2);
    w->refBearing = static_cast<float>(bearing1);
    w->refDistance = static_cast<float>(distanceNm);
    w->placeOperation = true;
    return WAYPOINT_DONE;
}

bool LatLonPoint(const char* entry, Waypoint* w) {
    double lat = 0.0;
    double lon = 0.0;
    char name[8];
    if (entry == nullptr || !ParseLatLon(entry, &lat, &lon, name)) return false;
    *w = NewWaypoint(name, lat, lon, LEG_LAT_LON);
    // Names such as "N47W122" and "N47W123" agree in their first five characters, so the insert
    // test has to compare all seven.
    w->insertCompareLength = kFullNameCompare;
    return true;
}

// The one database record of the match, with the frequencies that mark it.
enum DatabaseRecordKind { RECORD_AIRPORT, RECORD_NAVAID, RECORD_FIX };

// The airport is tried first, then the fix, then the navaids. The match should already be narrowed
// to one record, because nothing here asks the crew to choose.
bool DatabasePoint(const IdentMatchRecord* match, const char* ident, Waypoint* w, DatabaseRecordKind* recordKind,
                   float* airportIlsMhz) {
    if (match == nullptr || ident == nullptr) return false;
    if (match->airportFound == 1) {
        const AirportRecord* airport = FindAirport(match->ident);
        if (airport == nullptr) return false;
        *w = NewWaypoint(ident, airport->latitude, airport->longitude, LEG_DATABASE);
        *recordKind = RECORD_AIRPORT;
        *airportIlsMhz = airport->ilsFrequency;
        // Airports and fixes get a marker value here in place of a radio frequency; navaids get
        // their real one.
        w->frequency = kAirportFrequency;
    } else if (match->fixCount >= 1) {
        const FixRecord* fix = FindFix(match->ident);
        if (fix == nullptr) return false;
        *w = NewWaypoint(ident, fix->latitude, fix->longitude, LEG_DATABASE);
        *recordKind = RECORD_FIX;
        w->frequency = kFixFrequency;
    } else {
        // The counted navaid, not an uncounted type that shares the ident.
        const NavaidRecord* navaid = nullptr;
        for (int32_t t = 0; t < kNavaidTypeCount && navaid == nullptr; ++t) {
            // A local copy, because the search takes a pointer to the count and the match is
            // const. Types with a count of 0 are skipped, and the first record found ends the
            // loop.
            int32_t n = match->navaidCounts[t];
            if (n > 0) navaid = FindNavaidOfType(match->ident, kNavaidTypeWords[t], FirstNavaidRecord(), &n);
        }
        if (navaid == nullptr) return false;
        *w = NewWaypoint(ident, navaid->latitude, navaid->longitude, LEG_DATABASE);
        *recordKind = RECORD_NAVAID;
        w->frequency = navaid->frequency;
    }
    w->appendCompareLength = kIdentCompare;
    w->positionMustMatch = false;
    w->routeToKind = LEG_DATABASE;
    w->routeToDiscontinuityKind = LEG_DATABASE;
    return true;
}

// A database waypoint put in front of a leg carries the airport's ILS frequency
// (0 for a fix); the discontinuity behind it carries the marker frequency.
void UseInsertFrequencies(Waypoint* w, DatabaseRecordKind recordKind, float airportIlsMhz) {
    // The marker must be saved before the next lines replace it. For a navaid both legs keep the
    // navaid's own frequency.
    w->discontinuityFrequency = w->frequency;
    if (recordKind == RECORD_AIRPORT) w->frequency = airportIlsMhz;
    else if (recordKind == RECORD_FIX) w->frequency = 0.0f;
}

// A held leg made again: kinds 2 and 3 get a created name from the held name
// cut at its first digit.
Waypoint HeldPoint(const HeldLeg* held, const FmcRoute* route) {
    char heldName[8];
    CopyText(heldName, sizeof(heldName), held->ident);
    char name[8];
    std::memcpy(name, heldName, sizeof(name));
    if (held->kind == LEG_PLACE_BEARING_DISTANCE || held->kind == LEG_PLACE_BEARING_PLACE_BEARING) {
        char prefix[8];
        std::memcpy(prefix, heldName, sizeof(prefix));
        // Each digit becomes a terminator, so the text ends at the first one: "SEA01" leaves
        // "SEA", which then receives the next free serial.
        for (char& c : prefix) {
            if (c >= '0' && c <= '9') c = '\0';
        }
        CreatedWaypointName(name, prefix, route);
    }
    Waypoint w = NewWaypoint(name, held->latitude, held->longitude, held->kind);
    // The tests still compare the old name. With only the newly numbered one, a copied leg would
    // not be recognised where it already stands in the route.
    std::memcpy(w.compareIdent, heldName, sizeof(heldName));
    w.refBearing = held->refBearing;
    w.refDistance = held->refDistance;
    w.routeToKind = LEG_DATABASE;
    w.routeToDiscontinuityKind = LEG_DATABASE;
    w.refusedAfterTests = held->kind == LEG_RUNWAY;
    return w;
}

// The runway number of a runway entry: "16L" of "RW16L".
const char* RunwayNumberOf(const char* entry) { return strnlen(entry, kEntryBytes) > 3 ? entry + 2 : entry; }

// Counts the visited legs against legCount, which ends the walk even if the links do not end in
// null. Discontinuities do not count as runways.
bool RouteHasRunwayLeg(const FmcRoute* route) {
    int32_t visited = 0;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr && visited < route->legCount; leg = leg->next, ++visited) {
        if (leg->kind == LEG_RUNWAY && leg->isDiscontinuity == 0) return true;
    }
    return false;
}

}  // namespace

// ---- Names and bearings ---------------------------------------------------------------

void CreatedWaypointName(char* name, const char* reference, const FmcRoute* route) {
    // Three letters and at least two digits: "SEATTLE" with serial 7 gives "SEA07". The serial is
    // held to 0 through 999, so the name has at most six characters and fits the 8 bytes that
    // `name` must provide.
    int32_t serial = NextWaypointSerial(reference, route);
    if (serial < 0) serial = 0;
    if (serial > 999) serial = 999;
    char prefix[4];
    CopyText(prefix, sizeof(prefix), reference != nullptr ? reference : "");
    std::snprintf(name, 8, "%s%02d", prefix, serial);
}

// Adds the local variation and wraps once: 350 with +15 gives 5, and 5 with -15 gives 350. One
// correction is enough for a bearing from 0 to 360 and a variation under a full turn.
double TrueBearingAt(double latitude, double longitude, double magneticBearingDeg) {
    double bearing = magneticBearingDeg + StandardMagneticVariationDeg(latitude, longitude);
    if (bearing >= 360.0) bearing -= 360.0;
    else if (bearing < 0.0) bearing += 360.0;
    return bearing;
}

// Removes the legs from position i up to but not including k, which then takes position i.
void CloseUpRoute(FmcRoute* route, int32_t i, RouteLeg* k) {
    const RouteLeg* before = k->prev;
    // Read before the deletions, which can remove this leg. Its course is the one leading to k;
    // without a leg in front, or behind a discontinuity, there is none.
    const int32_t course = before == nullptr || before->isDiscontinuity != 0 ? kNoCourse : WholeDegrees(before->course);
    // Fixed in advance, since k's index falls as legs go. Each deletion uses position i again
    // because the rest move up: k at 5 and i at 2 means three deletions at 2.
    const int32_t deletions = k->index - i;
    for (int32_t n = 0; n < deletions; ++n) DeleteLeg(route, i);
    if (i == 1) route->interceptCourse = course;
}

// ---- Classification ---------------------------------------------------------------------

int32_t ClassifyWaypointEntry(const char* entry, int16_t* kind, const FmcRoute* route) {
    if (entry == nullptr || kind == nullptr) return 0;
    // The order settles texts that fit several forms. A runway counts as one only when the route
    // exists and has a destination to look it up at; otherwise the text goes on to the other
    // tests.
    if (IsRunwayEntry(entry) && route != nullptr && route->destination[0] != '\0') *kind = ENTRY_RUNWAY;
    else if (IsWaypointIdent(entry)) *kind = ENTRY_DATABASE;
    else if (ParseLatLonEntry(entry)) *kind = ENTRY_LAT_LON;
    else if (IsPlaceBearingDistance(entry)) *kind = ENTRY_PLACE_BEARING_DISTANCE;
    else if (IsPlaceBearingPlaceBearing(entry)) *kind = ENTRY_PLACE_BEARING_PLACE_BEARING;
    else *kind = static_cast<int16_t>(ClassifyProcedureLegEntry(entry));
    return *kind != ENTRY_NONE ? 1 : 0;
}

// Takes the four forms that give a point; runway and procedure leg entries are turned down. On 0
// the kind is left unwritten.
int32_t ClassifyHoldFixEntry(const char* entry, int16_t* kind) {
    if (entry == nullptr || kind == nullptr) return 0;
    if (IsWaypointIdent(entry)) *kind = ENTRY_DATABASE;
    else if (ParseLatLonEntry(entry)) *kind = ENTRY_LAT_LON;
    else if (IsPlaceBearingDistance(entry)) *kind = ENTRY_PLACE_BEARING_DISTANCE;
    else if (IsPlaceBearingPlaceBearing(entry)) *kind = ENTRY_PLACE_BEARING_PLACE_BEARING;
    else return 0;
    return 1;
}

int32_t ClassifyAlongTrackEntry(const char* entry, const RouteLeg* leg, int16_t* kind, const FmcRoute* route) {
    if (entry == nullptr || leg == nullptr || kind == nullptr || route == nullptr) return 0;
    const char* slash = std::strchr(entry, '/');
    if (slash == nullptr) return 0;
    const size_t referenceLength = static_cast<size_t>(slash - entry);
    // The name in front of the slash must match the leg's in length as well, or "SEA/10" would be
    // accepted for a leg named "SEA01".
    if (referenceLength != strnlen(leg->ident, sizeof(leg->ident)) ||
        std::strncmp(entry, leg->ident, referenceLength) != 0) {
        return 0;
    }
    if (!ParseSignedDistance(slash + 1)) return 0;
    const double d = std::strtod(slash + 1, nullptr);
    bool fits = false;
    if (d > 0.0) {
        // The point must fall strictly before the next waypoint: on a leg of 20 miles, 19.9 fits
        // and 20 does not. Beyond a discontinuity there is no track to measure along.
        fits = leg->next != nullptr && leg->next->isDiscontinuity == 0 && leg->distance > d;
    } else if (leg->index == 1) {
        // A route without a start position has no track in front of leg 1.
        fits = route->startLatitude != kNoPosition &&
               GreatCircleDistance(route->startLatitude, route->startLongitude, leg->latitude, leg->longitude) > -d;
    } else {
        // A negative or zero displacement lies on the track from the previous leg, whose own
        // distance field gives the length available.
        fits = leg->prev != nullptr && leg->prev->isDiscontinuity == 0 && leg->prev->distance > -d;
    }
    if (!fits) return 0;
    *kind = ENTRY_ALONG_TRACK;
    return 1;
}

// ---- The held leg -------------------------------------------------------------------------

int32_t HoldLegForCopy(FmcStateRecord* state, const RouteLeg* leg, int32_t routeNumber, char* text) {
    if (state == nullptr || leg == nullptr || text == nullptr) return 0;
    // Exactly one of the two flags is set; any route number other than 1 counts as route 2.
    state->rte1LegHeld = routeNumber == 1 ? 1 : 0;
    state->rte2LegHeld = routeNumber == 1 ? 0 : 1;
    state->heldLegLatitude = leg->latitude;
    state->heldLegLongitude = leg->longitude;
    state->heldLegFrequency = leg->frequency;
    state->heldLegKind = leg->kind;
    state->heldLegBearingDeg = leg->refBearing;
    state->heldLegDistanceNm = leg->refDistance;
    CopyText(state->heldLegName, sizeof(state->heldLegName), leg->ident);
    state->heldLegIndex = leg->index;

    char ident[sizeof(leg->ident)];
    CopyText(ident, sizeof(ident), leg->ident);
    if (leg->kind == LEG_LAT_LON || (leg->kind == LEG_COMPANY_ROUTE && leg->pathStartLongitude == 300.0)) {
        char latDeg[kDegreeTextBuffer];
        char latMin[kMinuteTextBuffer];
        char lonDeg[kDegreeTextBuffer];
        char lonMin[kMinuteTextBuffer];
        FormatLatitude(latDeg, latMin, leg->latitude);
        FormatLongitude(lonDeg, lonMin, leg->longitude);
        // Widths 3, 4, 4 and 4 give the 15 characters of the long form, so the text can be entered
        // again and ParseLatLon finds its fixed columns.
        std::snprintf(text, kEntryBytes, "%3.3s%4.4s%4.4s%4.4s", latDeg, latMin, lonDeg, lonMin);
    } else if (leg->kind == LEG_PLACE_BEARING_DISTANCE || leg->kind == LEG_PLACE_BEARING_PLACE_BEARING) {
        char place[sizeof(leg->refIdent)];
        CopyText(place, sizeof(place), leg->refIdent);
        // The place ends at its first blank; otherwise padding would come between the name and the
        // bearing.
        if (char* blank = std::strchr(place, ' ')) *blank = '\0';
        // Zero-padded to five characters, so a bearing of 45 becomes "045.0", the width
        // SplitPlaceBearing expects when it sees the decimal.
        std::snprintf(text, kEntryBytes, "%s%05.1f/%05.1f", place, static_cast<double>(leg->refBearing),
                      static_cast<double>(leg->refDistance));
    } else {
        std::snprintf(text, kEntryBytes, "%s", ident);
    }
    return static_cast<int32_t>(strnlen(text, kEntryBytes - 1));
}

// Reads back what HoldLegForCopy stored. The route flags and the leg's index are not part of the
// result.
HeldLeg HeldLegOf(const FmcStateRecord* state) {
    HeldLeg held{};
    CopyText(held.ident, sizeof(held.ident), state->heldLegName);
    held.latitude = state->heldLegLatitude;
    held.longitude = state->heldLegLongitude;
    held.frequency = state->heldLegFrequency;
    held.kind = state->heldLegKind;
    held.refBearing = state->heldLegBearingDeg;
    held.refDistance = state->heldLegDistanceNm;
    return held;
}

// ---- Appending -------------------------------------------------------------------------------

int32_t AppendDatabaseWaypoint(FmcRoute* route, const IdentMatchRecord* match, const char* ident) {
    Waypoint w;
    DatabaseRecordKind recordKind;
    float ilsMhz = 0.0f;
    if (route == nullptr || !DatabasePoint(match, ident, &w, &recordKind, &ilsMhz)) return WAYPOINT_NOT_FOUND;
    // An appended leg keeps the marker frequency; the ILS frequency fetched above is used only by
    // the insert and RTE paths.
    return AppendWaypoint(route, w);
}

int32_t AppendLatLonWaypoint(FmcRoute* route, const char* entry) {
    Waypoint w;
    if (route == nullptr || !LatLonPoint(entry, &w)) return WAYPOINT_NOT_FOUND;
    return AppendWaypoint(route, w);
}

int32_t AppendPlaceBearingDistance(FmcRoute* route, IdentMatchRecord* placeMatch, const char* entry, int32_t* pageId,
                                   FmcStateRecord* state) {
    if (route == nullptr) return WAYPOINT_NOT_FOUND;
    Waypoint w;
    const int32_t result = PlaceBearingDistancePoint(entry, placeMatch, pageId, state, route, &w);
    // The point is filled in only when the result is WAYPOINT_DONE, so every other result has to
    // be returned before `w` is read.
    return result != WAYPOINT_DONE ? result : AppendWaypoint(route, w);
}

// Two match records are needed because each place may have several candidates, and both lists must
// outlast a parked entry.
int32_t AppendPlaceBearingPlaceBearing(FmcRoute* route, IdentMatchRecord* placeMatch, IdentMatchRecord* secondMatch,
                                       const char* entry, int32_t* pageId, FmcStateRecord* state) {
    if (route == nullptr) return WAYPOINT_NOT_FOUND;
    Waypoint w;
    const int32_t result = PlaceBearingPlaceBearingPoint(entry, placeMatch, secondMatch, pageId, state, route, &w);
    return result != WAYPOINT_DONE ? result : AppendWaypoint(route, w);
}

// Makes its own same-waypoint test on the held name and position, before HeldPoint can give the
// copy a new number.
int32_t AppendHeldLeg(FmcRoute* route, const HeldLeg* held) {
    if (route == nullptr || held == nullptr) return WAYPOINT_UNCHANGED;
    const RouteLeg* last = LastLeg(route);
    if (last != nullptr && last->isDiscontinuity == 0 && std::strncmp(last->ident, held->ident, kFullNameCompare) == 0 &&
        last->latitude == held->latitude && last->longitude == held->longitude) {
        return WAYPOINT_DONE;
    }
    // Placed after the test, so copying a runway onto itself counts as done while a new runway leg
    // is refused.
    if (held->kind == LEG_RUNWAY) return WAYPOINT_UNCHANGED;
    Waypoint w = HeldPoint(held, route);
    RouteLeg* leg = AppendLeg(route, w.latitude, w.longitude, held->frequency, w.ident);
    if (leg == nullptr) return WAYPOINT_UNCHANGED;
    leg->kind = held->kind;
    leg->refBearing = held->refBearing;
    leg->refDistance = held->refDistance;
    return WAYPOINT_DONE;
}

// ---- Inserting -------------------------------------------------------------------------------

int32_t InsertDatabaseWaypoint(FmcRoute* route, const IdentMatchRecord* match, RouteLeg* leg, const char* ident,
                               const FmcStateRecord* state) {
    Waypoint w;
    DatabaseRecordKind recordKind;
    float ilsMhz = 0.0f;
    if (route == nullptr || leg == nullptr || !DatabasePoint(match, ident, &w, &recordKind, &ilsMhz)) {
        return WAYPOINT_NOT_FOUND;
    }
    // Has to run between building the point and placing it, because InsertWaypoint copies both
    // frequencies into the legs.
    UseInsertFrequencies(&w, recordKind, ilsMhz);
    return InsertWaypoint(route, leg, w, state, false);
}

int32_t InsertLatLonWaypoint(FmcRoute* route, RouteLeg* leg, const char* entry, const FmcStateRecord* state) {
    Waypoint w;
    if (route == nullptr || leg == nullptr || !LatLonPoint(entry, &w)) return WAYPOINT_NOT_FOUND;
    return InsertWaypoint(route, leg, w, state, false);
}

// A parked entry returns before InsertWaypoint, so neither the legs nor the intercept course are
// touched while the crew chooses.
int32_t InsertPlaceBearingDistance(FmcRoute* route, IdentMatchRecord* placeMatch, RouteLeg* leg, const char* entry,
                                   int32_t* pageId, FmcStateRecord* state) {
    if (route == nullptr || leg == nullptr) return WAYPOINT_NOT_FOUND;
    Waypoint w;
    const int32_t result = PlaceBearingDistancePoint(entry, placeMatch, pageId, state, route, &w);
    return result != WAYPOINT_DONE ? result : InsertWaypoint(route, leg, w, state, false);
}

int32_t InsertPlaceBearingPlaceBearing(FmcRoute* route, IdentMatchRecord* placeMatch, IdentMatchRecord* secondMatch,
                                       RouteLeg* leg, const char* entry, int32_t* pageId, FmcStateRecord* state) {
    if (route == nullptr || leg == nullptr) return WAYPOINT_NOT_FOUND;
    Waypoint w;
    const int32_t result = PlaceBearingPlaceBearingPoint(entry, placeMatch, secondMatch, pageId, state, route, &w);
    return result != WAYPOINT_DONE ? result : InsertWaypoint(route, leg, w, state, false);
}

// HeldPoint marks a runway so that InsertWaypoint may only match it to an existing leg.
int32_t InsertHeldLeg(FmcRoute* route, RouteLeg* leg, const HeldLeg* held, const FmcStateRecord* state) {
    if (route == nullptr || leg == nullptr || held == nullptr) return WAYPOINT_UNCHANGED;
    return InsertWaypoint(route, leg, HeldPoint(held, route), state, false);
}

// Expects an entry that ClassifyAlongTrackEntry accepted for this leg. No discontinuity is added,
// unlike PlaceInFront, since the point is meant to lie along the existing track.
void InsertAlongTrackWaypoint(FmcRoute* route, RouteLeg* leg, const char* entry) {
    if (route == nullptr || leg == nullptr || entry == nullptr) return;
    const char* slash = std::strchr(entry, '/');
    if (slash == nullptr) return;
    char reference[8];
    const size_t referenceLength = static_cast<size_t>(slash - entry) < sizeof(reference) - 1
                                       ? static_cast<size_t>(slash - entry)
                                       : sizeof(reference) - 1;
    std::memcpy(reference, entry, referenceLength);
    reference[referenceLength] = '\0';
    const double d = std::strtod(slash + 1, nullptr);
    char name[8];
    CreatedWaypointName(name, reference, route);
    // A positive distance puts the point behind the leg; otherwise it takes the leg's own position
    // and the leg moves back by one.
    const int32_t index = d > 0.0 ? leg->index + 1 : leg->index;
    double courseDeg = 0.0;
    if (d > 0.0) {
        courseDeg = leg->course * 180.0 / kAlongTrackPi;
    } else if (leg->index != 1 && leg->prev != nullptr) {
        // Going backward follows the previous leg's course in reverse: 60 becomes 240, and 200
        // becomes 380 and wraps to 20.
        courseDeg = leg->prev->course * 180.0 / kAlongTrackPi + 180.0;
        if (courseDeg >= 360.0) courseDeg -= 360.0;
    } else {
        // In front of leg 1 (a displacement of 0 too): toward the route's start.
        float distanceNm = 0.0f;
        float courseRad = 0.0f;
        // Needs the route's start position. ClassifyAlongTrackEntry refuses this case when there
        // is none.
        DistanceAndCourse(leg->latitude, leg->longitude, route->startLatitude, route->startLongitude, &distanceNm,
                          &courseRad);
        courseDeg = courseRad * 180.0 / kPiValue;
    }
    double lat = 0.0;
    double lon = 0.0;
    PointFromCourseDistance(leg->latitude, leg->longitude, std::fabs(d), courseDeg, &lat, &lon);
    RouteLeg* point = InsertLegAfter(route, lat, lon, 0.0f, name, index);
    if (point == nullptr) return;
    point->kind = LEG_PLACE_BEARING_DISTANCE;
    CopyText(point->refIdent, sizeof(point->refIdent), reference);
    point->refBearing = static_cast<float>(courseDeg);
    point->refDistance = static_cast<float>(std::fabs(d));
}

int32_t InsertRunwayWaypoint(FmcRoute* route, RouteLeg* leg, const char* entry, int32_t editingActive, int32_t append,
                             FmcStateRecord* state) {
    if (route == nullptr || entry == nullptr) return 0;
    char name[8];
    // Fewer than four characters means a bare number, so "16L" is named "RW16L"; a longer entry is
    // taken to carry its prefix already.
    if (strnlen(entry, kEntryBytes) < 4) std::snprintf(name, sizeof(name), "RW%.5s", entry);
    else CopyText(name, sizeof(name), entry);
    if (!append && leg != nullptr && leg->next != nullptr) {
        for (RouteLeg* later = leg->next; later != nullptr; later = later->next) {
            if (later->isDiscontinuity == 0 && strncasecmp(later->ident, entry, kIdentCompare) == 0) {
                CloseUpRoute(route, leg->index, later);
                return 1;
            }
        }
    }
    // A route holds at most one runway leg from here. The search above comes first, because the
    // leg it closes up to may itself be that runway.
    if (RouteHasRunwayLeg(route)) return 0;
    RunwayRecord record;
    FindRunwayRecord(&record, route->destination, RunwayNumberOf(entry));
    // An empty ident means that the destination has no such runway; the route is still untouched
    // at this point.
    if (record.ident[0] == '\0') return 0;
    RouteLeg* runway = nullptr;
    if (append || leg == nullptr) {
        runway = AppendLeg(route, record.latitude, record.longitude, 0.0f, name);
    } else {
        const int32_t i = leg->index;
        route->legs = leg;
        runway = InsertLegAfter(route, record.latitude, record.longitude, 0.0f, name, i);
        // As with other insertions, a discontinuity is added only when a waypoint follows
        // directly.
        if (runway != nullptr && runway->next != nullptr && runway->next->isDiscontinuity == 0) {
            if (RouteLeg* gap = InsertLegAfter(route, record.latitude, record.longitude, 0.0f, name, i + 1)) {
                gap->isDiscontinuity = 1;
                gap->pathType = 0;
            }
        }
    }
    if (runway == nullptr) return 0;
    runway->kind = LEG_RUNWAY;
    // The runway's elevation becomes a set altitude constraint, so the route ends at field level.
    runway->altitudeState = kConstraintSet;
    runway->altitude = record.elevation;
    NavRadioRecord* radio = state != nullptr ? state->navRadioRecord : nullptr;
    // The approach is armed only when the runway has an ILS frequency, editing is active, a radio
    // record exists and tuning is not already done. Otherwise the leg is placed and the radio left
    // alone.
    if (record.ilsFrequency != 0.0f && editingActive && radio != nullptr && radio->approachTuningState != APPROACH_TUNING_DONE) {
        radio->approachFrequencyMhz = record.ilsFrequency;
        radio->approachCourseDeg = record.ilsCourse;
        radio->approachTuningState = APPROACH_TUNING_ARMED;
        radio->approachRoute = state->routeState;
    }
    // Reached only after the leg was made, so a failed insertion keeps the previous arrival
    // runway.
    std::memcpy(&route->arrivalRunwayRecord, &record, sizeof(record));
    return 1;
}

// ---- The RTE VIA/TO pages ---------------------------------------------------------------

int32_t RouteToDatabaseWaypoint(FmcRoute* route, const IdentMatchRecord* match, RouteLeg* toLeg, const char* ident,
                                const FmcStateRecord* state) {
    Waypoint w;
    DatabaseRecordKind recordKind;
    float ilsMhz = 0.0f;
    if (route == nullptr || !DatabasePoint(match, ident, &w, &recordKind, &ilsMhz)) return WAYPOINT_NOT_FOUND;
    // Applies to a leg added at the end too, so here an airport carries its ILS frequency where
    // AppendDatabaseWaypoint leaves the marker.
    UseInsertFrequencies(&w, recordKind, ilsMhz);
    return RouteToWaypoint(route, toLeg, w, state);
}

// A null toLeg is allowed here, unlike in the insert functions, and means an empty line at the end
// of the route.
int32_t RouteToLatLonWaypoint(FmcRoute* route, RouteLeg* toLeg, const char* entry, const FmcStateRecord* state) {
    Waypoint w;
    if (route == nullptr || !LatLonPoint(entry, &w)) return WAYPOINT_NOT_FOUND;
    return RouteToWaypoint(route, toLeg, w, state);
}

int32_t RouteToPlaceBearingDistance(FmcRoute* route, IdentMatchRecord* placeMatch, RouteLeg* toLeg, const char* entry,
                                    int32_t* pageId, FmcStateRecord* state) {
    if (route == nullptr) return WAYPOINT_NOT_FOUND;
    Waypoint w;
    const int32_t result = PlaceBearingDistancePoint(entry, placeMatch, pageId, state, route, &w);
    // As in the append and insert versions, a parked or failed entry is handed back before the
    // unfilled point is used.
    return result != WAYPOINT_DONE ? result : RouteToWaypoint(route, toLeg, w, state);
}

// The selection page and the waiting bearings are handled as for the other paths; only the final
// placing differs.
int32_t RouteToPlaceBearingPlaceBearing(FmcRoute* route, IdentMatchRecord* placeMatch, IdentMatchRecord* secondMatch,
                                        RouteLeg* toLeg, const char* entry, int32_t* pageId, FmcStateRecord* state) {
    if (route == nullptr) return WAYPOINT_NOT_FOUND;
    Waypoint w;
    const int32_t result = PlaceBearingPlaceBearingPoint(entry, placeMatch, secondMatch, pageId, state, route, &w);
    return result != WAYPOINT_DONE ? result : RouteToWaypoint(route, toLeg, w, state);
}

int32_t RouteToHeldLeg(FmcRoute* route, RouteLeg* toLeg, const HeldLeg* held, const FmcStateRecord* state) {
    if (route == nullptr || held == nullptr) return WAYPOINT_UNCHANGED;
    // RouteToWaypoint adds a leg at the end without looking at refusedAfterTests, so a held runway
    // has to be stopped here. With a leg on the line, InsertWaypoint does that itself.
    if (toLeg == nullptr && held->kind == LEG_RUNWAY) return WAYPOINT_UNCHANGED;
    return RouteToWaypoint(route, toLeg, HeldPoint(held, route), state);
}
