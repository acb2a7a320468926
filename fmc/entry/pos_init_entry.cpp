// POS INIT's entries. The IRS offsets belong to the systems logic's OverheadRecord;
// the FMC writes them so that an IRS takes the heading and position entered.
#include "fmc/entry/pos_init_entry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/nav/earth_geometry.h"
#include "fmc/records/fmc_data.h"
#include "fmc/route/entry_handling.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/route/nav_radio.h"
#include "fmc/route/navdb.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"
#include "gaugekit/units.h"

namespace {

// Handles the heading, position and reference airport entries, and works out the position an IRS
// reports. An IRS position is the simulator's position plus an offset held in the OverheadRecord,
// so a position entry stores the difference between what was typed and where the simulator is, and
// IrsLatitude and IrsLongitude add it back. Latitude offsets are in degrees and longitude offsets
// in east-west nautical miles, which is why the latitude must be settled before the longitude. An
// IRS takes an entry only in the states that wait for one; the FMC state record keeps the entry in
// any case.
constexpr GAUGE_TOKEN kTokenLatitude = 0x47;
constexpr GAUGE_TOKEN kTokenLongitude = 0x48;
constexpr GAUGE_TOKEN kTokenHeading = 0x51;
// POS INIT's own position divisors (the FMS cycle's differ by a few metres).
constexpr double kLatitudeTokenPerDegree = 10001750.0 / 90.0;
constexpr double kLongitudeTokenPerDegree = 281474976000000.0 / 360.0;
// Marks a latitude offset that has not been set. Readers must take it as 0 and not add it to a
// latitude.
constexpr double kUnsetLatitudeOffset = 99999.0;
// An entered position farther than this from the origin airport brings up the disagree message.
constexpr double kOriginDisagreeNm = 6.0;
// cos(latitude) below this: at a pole east-west miles are no longitude.
constexpr double kSmallestCosine = 1e-9;
constexpr int kIrsCount = 3;

// Gives 0 while the panel's import table is not filled, because the variable starts zeroed and the
// lookup is skipped.
double Token(GAUGE_TOKEN id) {
    MODULE_VAR var = {};
    var.id = id;
    if (ImportTable.PANELSentry.fnptr != nullptr) lookup_var(&var);
    return var.var_value.n;
}

double SimulatorLatitude() { return Token(kTokenLatitude) / kLatitudeTokenPerDegree; }
double SimulatorLongitude() { return Token(kTokenLongitude) / kLongitudeTokenPerDegree; }

// Reads overheadRecord without a test, so callers make sure first that it is there.
bool Waiting(int32_t irs, int32_t stateA, int32_t stateB) {
    const int32_t s = overheadRecord->iruState[irs];
    return s == stateA || s == stateB;
}

// N4726.9W12218.6 or N47W122 into degrees.
bool DecodePosition(const char* text, double* latitude, double* longitude) {
    char ns = 0, ew = 0;
    int latDeg = 0, lonDeg = 0;
    double latMin = 0.0, lonMin = 0.0;
    // The long form has fixed columns, and ParseLatLonEntry has checked them before.
    // N4726.9W12218.6 gives 47 + 26.9/60 = 47.448 north and 122 + 18.6/60 = 122.31 west, the
    // latter stored as -122.31.
    if (std::strlen(text) == 15) {
        // One byte more than the four copied, and zeroed, so that atof finds an end.
        char latMinText[5] = {}, lonMinText[5] = {};
        ns = text[0];
        latDeg = (text[1] - '0') * 10 + (text[2] - '0');
        std::memcpy(latMinText, text + 3, 4);
        ew = text[7];
        lonDeg = (text[8] - '0') * 100 + (text[9] - '0') * 10 + (text[10] - '0');
        std::memcpy(lonMinText, text + 11, 4);
        latMin = std::atof(latMinText);
        lonMin = std::atof(lonMinText);
    } else if (std::sscanf(text, "%c%2d%c%3d", &ns, &latDeg, &ew, &lonDeg) != 4) {
        return false;
    }
    *latitude = (latDeg + latMin / 60.0) * (ns == 'S' ? -1.0 : 1.0);
    *longitude = (lonDeg + lonMin / 60.0) * (ew == 'W' ? -1.0 : 1.0);
    // Tested with the minutes included: N90 passes but N9030.0 does not.
    return std::fabs(*latitude) <= 90.0 && std::fabs(*longitude) <= 180.0;
}

const FmcRoute* RouteOfState(const FmcStateRecord* state, const FmcRoute* rte1, const FmcRoute* rte2,
                             const FmcRoute* copy) {
    // While a modification is pending, the copy made before it stands for the active route. With
    // no active route the answer is null, and the origin check is skipped.
    switch (state->routeState) {
        case ROUTE_STATE_RTE1_ACTIVE: return rte1;
        case ROUTE_STATE_RTE2_ACTIVE: return rte2;
        case ROUTE_STATE_RTE1_MODIFIED:
        case ROUTE_STATE_RTE2_MODIFIED: return copy;
        default: return nullptr;
    }
}

}  // namespace

// A missing OverheadRecord is an IRS that is not there: the simulator's position.
double IrsLatitude(int32_t irs) {
    double offset = 0.0;
    if (overheadRecord != nullptr && irs >= 0 && irs < kIrsCount) {
        // The unset marker is replaced in the record itself, so reading a latitude can write to
        // the OverheadRecord.
        if (overheadRecord->iruLatitudeOffset[irs] == kUnsetLatitudeOffset) overheadRecord->iruLatitudeOffset[irs] = 0.0;
        offset = overheadRecord->iruLatitudeOffset[irs];
    }
    const double value = SimulatorLatitude() + offset;
    // Past a pole the latitude runs back down: 89.5 with an offset of 1.0 makes 90.5, which
    // becomes 89.5.
    if (value > 90.0) return 180.0 - value;
    if (value < -90.0) return -180.0 - value;
    return value;
}

double IrsLongitude(int32_t irs) {
    const double simulatorLongitude = SimulatorLongitude();
    if (overheadRecord == nullptr || irs < 0 || irs >= kIrsCount) return simulatorLongitude;
    const double cosine = std::cos(overheadRecord->iruLatitudeOutput[irs] * kRadiansPerDegree);
    double value = simulatorLongitude;
    // Miles become degrees of longitude by way of the cosine: at latitude 60, 30 miles are
    // 30/60/0.5 = 1 degree. Near a pole the division would blow up, so the offset is left out
    // there.
    if (std::fabs(cosine) > kSmallestCosine) value += overheadRecord->iruLongitudeOffsetNm[irs] / 60.0 / cosine;
    const double offset = overheadRecord->iruLatitudeOffset[irs] == kUnsetLatitudeOffset ? 0.0 : overheadRecord->iruLatitudeOffset[irs];
    const double latitude = SimulatorLatitude() + offset;
    // An offset that carries the latitude over a pole puts the IRS on the opposite meridian.
    // IrsLatitude folds the latitude for the same case, so the two must agree on it.
    if (latitude > 90.0 || latitude < -90.0) value -= 180.0;
    // Brings the result back by one turn: -10 less 180 is -190, which becomes 170.
    if (value > 180.0) value -= 360.0;
    else if (value < -180.0) value += 360.0;
    return value;
}

// Three digits, or three digits with a point and one decimal: "090" and "090.5" pass, "90" does
// not. 360 becomes 0 and "360.5" is refused. The output is written on success only.
int32_t ParseHeadingEntry(const char* text, float* headingDeg) {
    const size_t n = strnlen(text, 6);
    if (n != 3 && n != 5) return 0;
    for (size_t i = 0; i < n; ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (i == 3 ? text[i] != '.' : !digit) return 0;
    }
    const double value = std::strtod(text, nullptr);
    if (value > 360.0) return 0;
    *headingDeg = value == 360.0 ? 0.0f : static_cast<float>(value);
    return 1;
}

void SetIrsHeadingEntry(char* scratchpad, FmcStateRecord* state, char* savedEntry, int32_t* scratchpadLength) {
    char entry[kEntryChars + 1];
    EntryText(entry, scratchpad);
    float headingDeg = 0.0f;
    if (!ParseHeadingEntry(entry, &headingDeg)) {
        ShowScratchpadMessage(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        return;
    }
    double whole = 0.0;
    // Degrees and tenths are rounded separately, because a float holds 123.4 only nearly and
    // cutting it off could lose a tenth.
    const double fraction = std::modf(headingDeg, &whole);
    const int32_t degrees = RoundToInt(whole);
    const int32_t tenths = RoundToInt(fraction * 10.0);
    const int32_t simulatorTenths = static_cast<int32_t>(Token(kTokenHeading) * 10.0);
    if (overheadRecord != nullptr) {
        for (int i = 0; i < kIrsCount; ++i) {
            if (overheadRecord->iruState[i] == IRU_STATE_ATTITUDE) {
                // Stored as simulator heading less entered heading, in tenths of a degree: 95.0
                // against an entry of 090.5 gives 950 - 900 - 5 = 45. An IRS outside the attitude
                // state keeps its value.
                overheadRecord->iruHeadingEntry[i] = simulatorTenths - 10 * degrees - tenths;
            }
        }
    }
    // Recorded with its time even if no IRS took the heading.
    state->irsHeadingEntryDeg = headingDeg;
    state->irsHeadingEntryTime = state->timeHours;
    ClearEntry(scratchpad, scratchpadLength);
}

// Answers 1 when the position was taken and 0 after a message. On success the scratchpad is not
// cleared here, so that is left to the caller.
int32_t SetIrsPositionEntry(char* scratchpad, FmcStateRecord* state, char* savedEntry, FmcRoute* rte1, FmcRoute* rte2,
                            FmcRoute* preModificationCopy) {
    char entry[kEntryChars + 1];
    EntryText(entry, scratchpad);
    double latitude = 0.0, longitude = 0.0;
    if (!ParseLatLonEntry(entry) || !DecodePosition(entry, &latitude, &longitude)) {
        ShowScratchpadMessage(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        return 0;
    }
    const FmcRoute* route = RouteOfState(state, rte1, rte2, preModificationCopy);
    // The origin is compared on the ground, and one disagreement is shown once: the flag lets the
    // next valid position through, even if it is just as far away. An accepted position resets the
    // flag, so a later entry is checked again.
    if (route != nullptr && route->origin[0] != '\0' && state->onGround != 0 && fmcData.irsOriginDisagreeShown == 0) {
        // The ident field may fill its array without a terminator, hence the extra byte and the
        // bounded copy.
        char origin[sizeof(route->origin) + 1] = {};
        std::memcpy(origin, route->origin, strnlen(route->origin, sizeof(route->origin)));
        const AirportRecord* airport = FindAirport(origin);
        // An origin that the database does not know cannot be compared, and the entry goes on.
        if (airport != nullptr &&
            GreatCircleDistance(latitude, longitude, airport->latitude, airport->longitude) > kOriginDisagreeNm) {
            ShowScratchpadMessage(MSG_IRS_POS_ORIGIN_DISAGREE, scratchpad, savedEntry, state);
            fmcData.irsOriginDisagreeShown = 1;
            return 0;
        }
    }
    state->irsEntryLatitude = latitude;
    state->irsEntryLongitude = longitude;
    if (overheadRecord != nullptr) {
        const double simulatorLatitude = SimulatorLatitude();
        double simulatorLongitude = SimulatorLongitude();
        if (simulatorLongitude > 180.0) simulatorLongitude -= 360.0;
        else if (simulatorLongitude < -179.0) simulatorLongitude += 360.0;
        const double d = longitude - simulatorLongitude;
        for (int i = 0; i < kIrsCount; ++i) {
            // An IRS in another state, such as one already navigating, keeps its offsets.
            if (Waiting(i, IRU_STATE_ALIGNING, IRU_STATE_ALIGN_FROM_NAV)) {
                overheadRecord->iruLatitudeOffset[i] = latitude - simulatorLatitude;
            }
        }
        for (int i = 0; i < kIrsCount; ++i) {
            // The cosine is taken at the latitude the IRS reports with its new offset, so this has
            // to follow the loop above. With 60 entered and a longitude difference of 0.2 degrees,
            // the offset is 0.5 * 0.2 * 60 = 6 miles. The call is made for all three, so an unset
            // latitude offset becomes 0 even in an IRS that is not waiting.
            const double eastWestNm = std::cos(IrsLatitude(i) * kRadiansPerDegree) * d * 60.0;
            if (Waiting(i, IRU_STATE_ALIGNING, IRU_STATE_ALIGN_FROM_NAV)) overheadRecord->iruLongitudeOffsetNm[i] = eastWestNm;
        }
    }
    fmcData.irsOriginDisagreeShown = 0;
    return 1;
}

void RefAirportEntry(char* scratchpad, FmcStateRecord* state, char* savedEntry, int32_t* scratchpadLength) {
    // While a message is showing the key does nothing, so the message is not taken for an entry.
    if (state->messageShowing != 0) return;
    char* line = state->refAirportLine;
    constexpr size_t kLineBytes = sizeof(state->refAirportLine);
    if (IsEmptyEntry(scratchpad)) {
        if (line[0] == '\0') return;
        char ident[5] = {};
        // The stored line starts with a blank and the ident follows in the next four columns, as
        // the format below lays it out. A change to that format must be matched here.
        std::memcpy(ident, line + 1, 4);
        PutEntry(scratchpad, scratchpadLength, ident);
        return;
    }
    if (IsDeleteEntry(scratchpad)) {
        std::memset(line, 0, kLineBytes);
        ClearEntry(scratchpad, scratchpadLength);
        return;
    }
    char entry[kEntryChars + 1];
    EntryText(entry, scratchpad);
    if (!IsAirportIdent(entry)) {
        ShowScratchpadMessage(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        return;
    }
    const AirportRecord* airport = FindAirport(entry);
    if (airport == nullptr) {
        ShowScratchpadMessage(MSG_NOT_IN_DATABASE, scratchpad, savedEntry, state);
        return;
    }
    char latDeg[kDegreeTextBuffer], latMin[kMinuteTextBuffer], lonDeg[kDegreeTextBuffer], lonMin[kMinuteTextBuffer];
    FormatLatitude(latDeg, latMin, airport->latitude);
    FormatLongitude(lonDeg, lonMin, airport->longitude);
    char text[64];
    // The widths add up to 23 characters: a blank, the ident, a blank, then latitude and longitude
    // as degrees and minutes.
    std::snprintf(text, sizeof(text), " %4s %4s%4s%5s%4s", entry, latDeg, latMin, lonDeg, lonMin);
    std::memset(line, 0, kLineBytes);
    // Copies at most one byte less than the field, which was just zeroed, so the line always ends
    // within it.
    std::memcpy(line, text, strnlen(text, kLineBytes - 1));
    ClearEntry(scratchpad, scratchpadLength);
}
