/*
 * Adds each unit's stored offsets to the simulator's position and heading, and folds the results
 * back into their normal ranges. The units' states, entries and offsets come from the
 * OverheadRecord. The one value kept between calls is the aircraft's last longitude, shared by the
 * units to detect a flight over the pole.
 */
#include "systems/iru_readouts.h"

#include <cmath>

#include "afds/module/sim_access.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/units.h"

namespace {

constexpr double kLatitudeDegPerUnit = 9.998250306196415e-08 * 90.0;
constexpr double kLongitudeDegPerUnit = 3.552713687770241e-15 * 360.0;
constexpr double kHeadingEntryDegPerUnit = 0.1;   // entries in tenths of a degree
// The cosine of the latitude is taken no nearer the pole than this, so that an
// offset east never divides by zero.
constexpr double kMaxCosineLatitudeDeg = 89.999;
constexpr double kPoleCrossingLatitudeDeg = 89.0;

struct IruReadoutState {
    double previousLongitudeDeg = kIruNoEntry;
};

IruReadoutState state;

bool Valid(int32_t unit) { return unit >= 0 && unit < kIruCount; }

}  // namespace

// Comparing only the high half leaves a small tolerance: values from 99999.0 to just under
// 99999.0625 count as empty.
bool IruNoEntry(const double& value) { return IruEntryHighWord(&value) == kIruNoEntryHighWord; }

double AircraftLatitudeDeg() { return SimToken(TOKEN_LATITUDE_RAW) * kLatitudeDegPerUnit; }
double AircraftLongitudeDeg() { return SimToken(TOKEN_LONGITUDE_RAW) * kLongitudeDegPerUnit; }

double IruLatitude(int32_t unit) {
    if (!Valid(unit) || overheadRecord->iruState[unit] != IRU_STATE_NAV) return kIruNoEntry;
    const double latitude = AircraftLatitudeDeg() + overheadRecord->iruLatitudeOffset[unit];
    // Past the pole the latitude falls again: 90.5 becomes 89.5, and -90.5 becomes -89.5.
    if (latitude > 90.0) return 180.0 - latitude;
    if (latitude < -90.0) return -180.0 - latitude;
    return latitude;
}

double IruLongitude(int32_t unit) {
    OverheadRecord* o = overheadRecord;
    if (!Valid(unit) || o->iruState[unit] != IRU_STATE_NAV || IruNoEntry(o->iruLatitudeOutput[unit])) return kIruNoEntry;
    const double a = AircraftLatitudeDeg();
    const double b = AircraftLongitudeDeg();
    // Holds a latitude in degrees until the cosine is taken below. East-west miles span more
    // degrees away from the equator: 30 nm at latitude 60 is about one degree.
    double cosineLatitude = o->iruLatitudeOutput[unit];
    if (cosineLatitude > kMaxCosineLatitudeDeg) cosineLatitude = kMaxCosineLatitudeDeg;
    if (cosineLatitude < -kMaxCosineLatitudeDeg) cosineLatitude = -kMaxCosineLatitudeDeg;
    double longitude = b + o->iruLongitudeOffsetNm[unit] / (kNmPerDegreeOfArc * std::cos(cosineLatitude * kRadiansPerDegreeTenDigits));
    // The unfolded sum is needed here, as the stored latitude output no longer shows that the pole
    // was passed.
    const double offsetLatitude = a + o->iruLatitudeOffset[unit];
    if (offsetLatitude > 90.0 || offsetLatitude < -90.0) longitude -= 180.0;
    // Over the pole the offsets' sense turns round for every unit.
    if (state.previousLongitudeDeg * b < 0.0 && std::fabs(a) > kPoleCrossingLatitudeDeg) {
        for (double& offset : o->iruLatitudeOffset) offset = -offset;
    }
    if (std::isfinite(longitude)) {
        longitude = std::fmod(longitude, 360.0);
        // Brings the result above -180 and up to 180: 190 becomes -170, and -180 becomes 180.
        if (longitude > 180.0) longitude -= 360.0;
        if (longitude <= -180.0) longitude += 360.0;
    }
    // Stored by the first unit in NAV, so the next units in the frame see no sign change and do
    // not turn the offsets back.
    state.previousLongitudeDeg = b;
    return longitude;
}

double IruHeading(int32_t unit) {
    const OverheadRecord* o = overheadRecord;
    if (!Valid(unit)) return kIruNoEntry;
    const int32_t unitState = o->iruState[unit];
    if ((unitState != IRU_STATE_NAV && unitState != IRU_STATE_ATTITUDE) || IruNoEntry(o->iruHeadingEntry[unit])) {
        return kIruNoEntry;
    }
    // With a heading of 10 and an entry of 150, that is 15 degrees, the result is -5 and wraps to
    // 355.
    double heading = SimToken(TOKEN_MAGNETIC_HEADING) - o->iruHeadingEntry[unit] * kHeadingEntryDegPerUnit;
    if (heading >= 360.0) heading -= 360.0;
    if (heading < 0.0) heading += 360.0;
    return heading;
}

void ResetIruReadoutState() { state = {}; }
