// FIX INFO 1/2 and 2/2: the reference fix with the aircraft's bearing and distance
// from it, three radial or distance lines with where the route crosses them, the
// abeam point and ERASE FIX. The page draws the record as KeepFixInfoCurrent
// (fix_info_entry.h) left it just before the draw: the crossings, the fix's
// bearing and distance and each crossing's distance to go.
#include <cstdio>

#include "fmc/entry/fix_info_entry.h"
#include "fmc/records/fmc_data.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/pages/performance_pages.h"
#include "fmc/route/nav_radio.h"
#include "fmc/route/page_routes.h"
#include "fmc/route/route_legs.h"

namespace {

constexpr char kEntryBoxes[] = "\x7f";
constexpr int32_t kFixIdentBoxes = 5;
// Radial large and distance small (first six characters large), or course small
// and distance large (first four small).
constexpr int32_t kRadialLargeDistanceSmall = 1006;
constexpr int32_t kCourseSmallDistanceLarge = 104;

// The course from the fix to a point with the variation of the FmcStateRecord.
double StateVariationCourse(const FixInfoRecord& fix, double lat, double lon, double* distanceNm) {
    float distance = 0.0f, course = 0.0f;
    DistanceAndCourse(fix.fixLeg.latitude, fix.fixLeg.longitude, lat, lon, &distance, &course);
    *distanceNm = distance;
    const double v = fmcData.fmcStateRecord.magneticVariationDeg;
    return WrapDegreesOnce((course - v * kFixInfoPi / 180.0) * 180.0 / kFixInfoPi);
}

void DrawHeadings() {
    DrawCell("FIX INFO", 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    DrawText(4, 0, SIZE_SMALL, ALIGN_RIGHT, "%d/2    ", FirstPageIfUnset(fmcData.FixInfoPageNumber));
    DrawCell("  FIX", 0, 1, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("BRG/DIS  FR", 2, 1, SIZE_SMALL, ALIGN_CENTRE);
    DrawCell("BRG/DIST", 0, 3, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawCell("ETA", 1, 3, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawCell("DTG", 3, 3, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawCell("ALT", 4, 3, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawCell("PRED", 3, 11, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawCell("ETA-ALT", 4, 11, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
}

// ETA and altitude of a crossing, in the air with a prediction there.
void DrawPrediction(const FixInfoLine& line, int32_t row) {
    int32_t hhmm = 0;
    const bool predicted = fmcData.fmcStateRecord.flightPhase >= FLIGHT_PHASE_CLIMB && line.altitude > 0.0f && line.eta != kNoEta;
    if (!predicted || !TimeOfDay(line.eta, &hhmm)) {
        DrawCell("", 1, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE);
        DrawCell("", 4, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE);
        return;
    }
    DrawText(1, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE, "%04d z", hhmm);
    if (line.altitude < fmcData.performanceRecord.transitionAltitude) {
        DrawText(4, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE, "%5.4d  ", RoundToInt(line.altitude));
    } else {
        DrawText(4, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE, "FL%03d  ", RoundToInt(line.altitude / 100.0));
    }
}

void DrawLine(const FixInfoRecord& fix, const FixInfoLine& line, int32_t row) {
    const bool known = line.crossingLatitude != kNoCrossing;
    const bool crossing = (line.kind == FIX_INFO_RADIAL || line.kind == FIX_INFO_DISTANCE) && known;
    switch (line.kind) {
        case FIX_INFO_EMPTY: DrawCell(" - - - / - -", 0, row, SIZE_LARGE, ALIGN_LEFT); break;
        case FIX_INFO_RADIAL:
            if (!known) {
                DrawText(0, row, SIZE_LARGE, ALIGN_LEFT, " %3.3d / - -", line.radial);
            } else {
                DrawText(0, row, kRadialLargeDistanceSmall, ALIGN_LEFT, " %3.3d / %d", line.radial, line.distance);
            }
            break;
        case FIX_INFO_DISTANCE:
            if (!known) {
                DrawText(0, row, SIZE_LARGE, ALIGN_LEFT, " - - - / %d", line.distance);
            } else {
                double course = 0.0, distance = 0.0;
                FixCourseAndDistance(&fix, line.crossingLatitude, line.crossingLongitude, &course, &distance);
                DrawText(0, row, kCourseSmallDistanceLarge, ALIGN_LEFT, " %3.3d / %d", RoundToInt(course),
                         line.distance);
            }
            break;
        default: DrawText(0, row, SIZE_LARGE, ALIGN_LEFT, " %3.3d / %d", line.radial, line.distance); break;
    }
    if (line.kind != FIX_INFO_EMPTY && known) {
        DrawText(3, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE, "%d", RoundToInt(line.distanceToGo));
    } else {
        DrawCell("", 3, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE);
    }
    if (crossing) {
        DrawPrediction(line, row);
    } else {
        DrawCell("", 1, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE);
        DrawCell("", 4, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE);
    }
}

void DrawAbeam(const FixInfoRecord& fix) {
    const FixInfoLine& abeam = fix.abeam;
    if (abeam.kind != FIX_INFO_ABEAM_ON) {
        DrawCell(" < ABEAM", 0, 10, SIZE_LARGE, ALIGN_LEFT);
        return;
    }
    // Asked for, but a later search found no abeam point on the route.
    if (abeam.crossingLatitude == kNoCrossing) {
        DrawCell(" - - - / - -", 0, 10, SIZE_LARGE, ALIGN_LEFT);
        return;
    }
    double distance = 0.0;
    const double course = StateVariationCourse(fix, abeam.crossingLatitude, abeam.crossingLongitude, &distance);
    DrawText(0, 10, SIZE_LARGE, ALIGN_LEFT, " %3.3d / %d", RoundToInt(course), RoundToInt(distance));
    DrawText(3, 10, SIZE_LARGE, ALIGN_QUARTER_CENTRE, "%d", RoundToInt(abeam.distanceToGo));
    if (fmcData.fmcStateRecord.flightPhase >= FLIGHT_PHASE_CLIMB && abeam.altitude > 0.0f && abeam.eta != kNoEta) DrawPrediction(abeam, 10);
}

const FixInfoRecord& ShownFixInfoRecord() {
    return FirstPageIfUnset(fmcData.FixInfoPageNumber) == 1 ? fmcData.fixInfoRecord1 : fmcData.fixInfoRecord2;
}

}  // namespace

void DrawFixInfoPage() {
    DrawHeadings();
    const FixInfoRecord& fix = ShownFixInfoRecord();
    if (fix.active == 0) {
        DrawCell(kEntryBoxes, 0, 2, SIZE_LARGE, kFixIdentBoxes);
        return;
    }

    DrawFieldCell(fix.fixLeg.ident, sizeof(fix.fixLeg.ident), 0, 2, SIZE_LARGE, ALIGN_LEFT);
    DrawText(2, 2, SIZE_LARGE, ALIGN_CENTRE, "%3.3d/%d", RoundToInt(fix.fixLeg.course),
             RoundToInt(fix.fixLeg.distance));

    for (int i = 0; i < kFixInfoLines; ++i) DrawLine(fix, fix.lines[i], 4 + 2 * i);
    DrawAbeam(fix);
    DrawCell(" < ERASE FIX", 0, 12, SIZE_LARGE, ALIGN_LEFT);
}
