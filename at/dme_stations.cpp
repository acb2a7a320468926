/*
 * Finds the radio stations around the aircraft and keeps range and bearing of the two receivers'
 * stations current. A search cuts a latitude band out of the sorted navaid list, drops what is out
 * of reach and ranks the rest by distance in the nearest entries, while navaids on a set frequency
 * go to the receiver entries. Automatic receivers are then served from the nearest entries.
 * Between searches the two receiver entries are recomputed from the coordinates stored in them.
 * Both paths take position and height from dmeInputs, so it has to be filled first.
 */
#include "at/dme_stations.h"

#include <cmath>
#include <cstring>

#include "at/at_tokens.h"
#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "at/nav_lists.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/units.h"

// Zero until another cycle writes it: a search before that looks around latitude 0, longitude 0.
DmeSearchInputs dmeInputs;

// One degree of arc comes to 3438 x pi / 180, about 60 nm, so the 3-degree latitude window below
// also ends the search about 180 nm north and south.
static constexpr double kEarthRadiusNm = 3438.0;
static constexpr double kTiny = 1e-6;

// The search window: navaids within 3 degrees of latitude, then 6 of longitude.
static constexpr float kLatitudeWindowDeg = 3.0f;
static constexpr float kLongitudeWindowDeg = 6.0f;
// Range tests: line of sight 1.19 x sqrt(height in feet) nm; terminal and low
// stations 40 nm; low stations only up to 18000 ft.
static constexpr double kLineOfSightNmPerRootFt = 1.19;
static constexpr double kShortRangeNm = 40.0;
static constexpr double kLowStationCeilingFt = 18000.0;
static constexpr float kFeetPerStatuteMile = 5280.0f;

void GreatCircleDistanceBearing(double lat1, double lon1, double lat2, double lon2, float* distanceNm,
                                float* bearingRad) {
    const double phi1 = lat1 * kPiTenDigits / 180.0;
    const double phi2 = lat2 * kPiTenDigits / 180.0;
    // West positive inside.
    const double lambda1 = -lon1 * kPiTenDigits / 180.0;
    const double lambda2 = -lon2 * kPiTenDigits / 180.0;
    const double dPhi = phi2 - phi1;
    const double dLambda = lambda2 - lambda1;
    const double sinHalfPhi = std::sin(dPhi / 2.0);
    const double sinHalfLambda = std::sin(dLambda / 2.0);
    // The haversine form keeps its precision for stations close by, where an arc cosine near 1
    // would lose it. Rounding can lift a just above 1 for opposite points, and the root of 1 - a
    // would then be NaN, hence the clamp.
    double a = sinHalfPhi * sinHalfPhi + std::cos(phi1) * std::cos(phi2) * sinHalfLambda * sinHalfLambda;
    if (a > 1.0) a = 1.0;
    const double d = 2.0 * std::atan2(std::sqrt(a), std::sqrt(1.0 - a));
    double distance = d * kEarthRadiusNm;

    double bearing;
    // At a pole cos(phi1) is no usable divisor for the formula below, so the bearing is fixed:
    // south (pi) from the north pole, 0 from the south pole.
    if (std::cos(phi1) < kTiny) {
        bearing = phi1 > 0.0 ? kPiTenDigits : 0.0;
    } else if (std::fabs(dLambda) < kTiny) {
        // On one meridian the way is north or south. North is given as 2 pi, not 0, and two equal
        // points read pi. From 47 N to 48 N this gives about 60 nm and 2 pi before the variation
        // comes off.
        bearing = dPhi <= 0.0 ? kPiTenDigits : kTwoPiTenDigits;
    } else {
        // Rounding can carry the cosine a hair outside [-1, 1]; antipodes give 0/0.
        double cosine = (std::sin(phi2) - std::sin(phi1) * std::cos(d)) / (std::cos(phi1) * std::sin(d));
        if (std::isnan(cosine)) cosine = 1.0;
        if (cosine > 1.0) cosine = 1.0;
        if (cosine < -1.0) cosine = -1.0;
        const double c = std::acos(cosine);
        // The arc cosine spans 0..pi, so the side has to be chosen. With west positive, a negative
        // sine means the station lies to the east and c stands; to the west, a c of 90 degrees
        // becomes 270.
        bearing = std::sin(dLambda) < 0.0 ? c : kTwoPiTenDigits - c;
    }
    if (distance < kTiny) distance = 0.0;
    if (bearing < kTiny) bearing = 0.0;
    bearing -= TokenValue(TOKEN_MAGNETIC_VARIATION) * kPiTenDigits / 180.0;
    *distanceNm = static_cast<float>(distance);
    *bearingRad = static_cast<float>(bearing);
}

float SlantRangeNm(float distanceNm, float radioAltitudeFt) {
    // Height and distance are the legs of a right triangle: 3 nm away at 21120 ft (4 miles) reads
    // 5. The sign of the height drops out in the square.
    const float heightMiles = radioAltitudeFt / kFeetPerStatuteMile;
    return std::sqrt(distanceNm * distanceNm + heightMiles * heightMiles);
}

// The range test by the station's class letter. Line of sight needs a height:
// below the ground (the radio altitude reads -17 ft there) the term passes, so
// the stations of the airport stay in reach on the ground.
static bool InRange(char classLetter, double distanceNm, double radioAltitudeFt, double altitudeFt) {
    // The sign is tested first so that the root never gets a negative height. At 10000 ft the
    // limit is 1.19 x 100 = 119 nm.
    const bool lineOfSight = radioAltitudeFt < 0.0 || distanceNm <= kLineOfSightNmPerRootFt * std::sqrt(radioAltitudeFt);
    switch (classLetter) {
        case 'H':
            return lineOfSight;
        case 'L':
            return distanceNm <= kShortRangeNm && lineOfSight && altitudeFt <= kLowStationCeilingFt;
        default:
            return distanceNm <= kShortRangeNm && lineOfSight;
    }
}

// A receiver side: tuned (mode 0 or 3: held on a set frequency) or automatic.
struct DmeSide {
    bool tuned;
    int32_t frequencyCode;   // hundredths of a MHz
};

// The 0.001 makes up for floats just under their decimal value: 108.1 is held as 108.0999985,
// which times 100 would truncate to 10809 instead of 10810. Frequencies can then be compared as
// whole numbers.
static int32_t FrequencyCode(float frequencyMhz) { return TruncateToInt32((frequencyMhz + 0.001) * 100.0); }

static bool IsTunedMode(int32_t mode) { return mode == 0 || mode == 3; }

// Without the FMC's navigation-radio record both sides count as automatic.
static void ReadSides(DmeSide* left, DmeSide* right) {
    *left = DmeSide{false, 0};
    *right = DmeSide{false, 0};
    const FmcStateRecord* state = fmcDataTable != nullptr ? fmcDataTable->fmcState : nullptr;
    const NavRadioRecord* radio = state != nullptr ? state->navRadioRecord : nullptr;
    if (radio == nullptr) return;
    if (IsTunedMode(radio->vorLeftState)) {
        *left = DmeSide{true, FrequencyCode(radio->vorLeftFrequencyMhz)};
    }
    if (IsTunedMode(radio->vorRightState)) {
        *right = DmeSide{true, FrequencyCode(radio->vorRightFrequencyMhz)};
    }
}

// The distance is stored as given: slant range for a receiver entry, ground distance for a nearest
// entry while the search still runs.
static void FillEntry(DmeStation* entry, int32_t navaid, float distanceNm, float bearingRad) {
    std::memcpy(entry->ident, navaidList.ident + navaid * kNavIdentBytes, kNavIdentBytes);
    entry->kind = navaidList.kind[navaid];
    entry->latitudeDeg = navaidList.latitude[navaid];
    entry->longitudeDeg = navaidList.longitude[navaid];
    entry->frequencyMhz = navaidList.frequency[navaid];
    entry->bearingRad = bearingRad;
    entry->distanceNm = distanceNm;
}

// Into the first of the nearest entries that is empty or farther; the farther
// ones move down and the last falls off. At equal distance the one there stays first.
static void OfferNearest(DmeStation* table, int32_t navaid, float distanceNm, float bearingRad) {
    // With stations at 5, 12, 20 and 30 nm in place, one at 9 nm takes the second place and the
    // one at 30 nm drops out.
    int place = kDmeFirstNearestEntry;
    while (place < kDmeStationEntries && table[place].kind != 0 && !(table[place].distanceNm > distanceNm)) ++place;
    if (place == kDmeStationEntries) return;
    // Copied from the end backwards, so that no entry is overwritten before it has moved.
    for (int e = kDmeStationEntries - 1; e > place; --e) table[e] = table[e - 1];
    FillEntry(&table[place], navaid, distanceNm, bearingRad);
}

// An entry of the navaid list within the window of the latitude (inclusive), by
// the list's ascending order; -1 when none.
static int32_t FindNearLatitude(float latitudeDeg) {
    // A binary search, which returns whichever entry of the window it meets first, not the lowest;
    // the caller walks back from there to the start of the band.
    int32_t low = 0, high = navaidList.count - 1;
    while (low <= high) {
        const int32_t middle = low + (high - low) / 2;
        const float difference = navaidList.latitude[middle] - latitudeDeg;
        if (std::fabs(difference) <= kLatitudeWindowDeg) return middle;
        if (difference < 0.0f) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return -1;
}

static bool WithinLatitudeWindow(int32_t navaid, float latitudeDeg) {
    return std::fabs(navaidList.latitude[navaid] - latitudeDeg) < kLatitudeWindowDeg;
}

// Kind 0 alone marks an entry empty. Ident, position and distance keep their old values, so test
// kind before using them.
static void EmptyEntry(DmeStation* entry) { entry->kind = 0; }

static bool SameIdent(const DmeStation& a, const DmeStation& b) {
    return std::memcmp(a.ident, b.ident, kNavIdentBytes) == 0;
}

static void FillAutomaticSides(DmeStation* table, const DmeSide& left, const DmeSide& right) {
    DmeStation* nearest = &table[kDmeFirstNearestEntry];
    if (!left.tuned && !right.tuned) {
        table[kDmeLeftReceiverEntry] = nearest[0];
        table[kDmeRightReceiverEntry] = nearest[1];
    } else if (!left.tuned) {
        // Keeps the receivers on different stations: when the tuned side already has the nearest
        // one, the automatic side takes the second nearest.
        table[kDmeLeftReceiverEntry] = SameIdent(nearest[0], table[kDmeRightReceiverEntry]) ? nearest[1] : nearest[0];
    } else if (!right.tuned) {
        table[kDmeRightReceiverEntry] = SameIdent(nearest[0], table[kDmeLeftReceiverEntry]) ? nearest[1] : nearest[0];
    }
}

void SearchNearbyStations() {
    CockpitStateRecord* cockpit = cockpitStateRecord;
    if (cockpit == nullptr) return;
    DmeStation* table = cockpit->dmeStationTable;
    const double altitudeFt = RefreshToken(TOKEN_ALTITUDE_FT);
    const float latitude = dmeInputs.latitudeDeg;
    const float longitude = dmeInputs.longitudeDeg;
    const float radioAltitude = dmeInputs.radioAltitudeFt;

    DmeSide left, right;
    ReadSides(&left, &right);
    // A tuned side starts empty, so a station that has gone out of range does not linger when
    // nothing matches the frequency this time.
    if (left.tuned) EmptyEntry(&table[kDmeLeftReceiverEntry]);
    if (right.tuned) EmptyEntry(&table[kDmeRightReceiverEntry]);
    for (int e = kDmeFirstNearestEntry; e < kDmeStationEntries; ++e) EmptyEntry(&table[e]);

    const int32_t found = navaidList.count > 0 ? FindNearLatitude(latitude) : -1;
    if (found < 0) return;
    int32_t first = found;
    while (first > 0 && WithinLatitudeWindow(first - 1, latitude)) --first;

    for (int32_t n = first; n < navaidList.count && WithinLatitudeWindow(n, latitude); ++n) {
        // Kind 0 has to be skipped here, since a copied entry with that kind would count as empty.
        if (std::fabs(longitude - navaidList.longitude[n]) >= kLongitudeWindowDeg || navaidList.kind[n] == 0) continue;
        float distance, bearing;
        GreatCircleDistanceBearing(latitude, longitude, navaidList.latitude[n], navaidList.longitude[n], &distance,
                                   &bearing);
        if (!InRange(navaidList.classLetter[n], distance, radioAltitude, altitudeFt)) continue;
        const int32_t code = FrequencyCode(navaidList.frequency[n]);
        bool filledSide = false;
        if (left.tuned && code == left.frequencyCode) {
            FillEntry(&table[kDmeLeftReceiverEntry], n, SlantRangeNm(distance, radioAltitude), bearing);
            filledSide = true;
        }
        if (right.tuned && code == right.frequencyCode) {
            FillEntry(&table[kDmeRightReceiverEntry], n, SlantRangeNm(distance, radioAltitude), bearing);
            filledSide = true;
        }
        // A VOR without DME gives no range unless a side is tuned to it.
        if (filledSide || navaidList.kind[n] != NAVAID_VOR) OfferNearest(table, n, distance, bearing);
    }
    for (int e = kDmeFirstNearestEntry; e < kDmeStationEntries; ++e) {
        // Converted only after the loop, because OfferNearest compares ground distances and would
        // otherwise mix the two. The ranking still holds, as the same height goes into every
        // entry.
        table[e].distanceNm = SlantRangeNm(table[e].distanceNm, radioAltitude);
    }
    FillAutomaticSides(table, left, right);

    if (afdsRecord != nullptr) {
        // Comes last so that the AFDS tuning modes prevail over whatever the steps above put into
        // the receiver entries.
        if (IsTunedMode(afdsRecord->nav1TuningMode)) EmptyEntry(&table[kDmeLeftReceiverEntry]);
        if (IsTunedMode(afdsRecord->nav2TuningMode)) EmptyEntry(&table[kDmeRightReceiverEntry]);
    }
}

void UpdateDmeSlantRanges() {
    CockpitStateRecord* cockpit = cockpitStateRecord;
    if (cockpit == nullptr) return;
    for (int e = kDmeLeftReceiverEntry; e <= kDmeRightReceiverEntry; ++e) {
        DmeStation* entry = &cockpit->dmeStationTable[e];
        if (entry->kind == 0) continue;
        float distance, bearing;
        GreatCircleDistanceBearing(dmeInputs.latitudeDeg, dmeInputs.longitudeDeg, entry->latitudeDeg,
                                   entry->longitudeDeg, &distance, &bearing);
        entry->bearingRad = bearing;
        // Worked out anew from the ground distance, not from the last slant range, which already
        // contains the height.
        entry->distanceNm = SlantRangeNm(distance, dmeInputs.radioAltitudeFt);
    }
}

// Clears the inputs; the station table in the CockpitStateRecord keeps its entries.
void ResetDmeStations() { dmeInputs = DmeSearchInputs{}; }
