// POS INIT 1/3 (IRS heading and position, last position, reference airport, time),
// POS REF 2/3 (the FMC position and what it is made of) and POS REF 3/3 (each
// IRS's position and the ground speed).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/entry/pos_init_entry.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/nav_state.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/pages/performance_pages.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/route/nav_radio.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/units.h"

namespace {

constexpr int kIrsCount = 3;
// The entry-box character of a latitude/longitude field.
constexpr char kPositionBoxes[] = "}";

// "%4s%4s%5s%4s " (or its indented POS REF form) of a position.
void PositionText(char* out, size_t size, double latitude, double longitude, bool indented) {
    // Degrees and minutes are formatted apart and then padded to fixed widths so that positions
    // line up in their columns: 4 + 4 + 5 + 4 and a space make 18 characters, and the indented
    // form makes 21.
    char latDeg[kDegreeTextBuffer], latMin[kMinuteTextBuffer], lonDeg[kDegreeTextBuffer], lonMin[kMinuteTextBuffer];
    FormatLatitude(latDeg, latMin, latitude);
    FormatLongitude(lonDeg, lonMin, longitude);
    if (indented) std::snprintf(out, size, "  %4s%4s %5s%4s ", latDeg, latMin, lonDeg, lonMin);
    else std::snprintf(out, size, "%4s%4s%5s%4s ", latDeg, latMin, lonDeg, lonMin);
}

// One unit in either state is enough. A caller interested in a single state passes it twice.
// Without the overhead record the answer is false, which keeps the IRS entry fields off the page.
bool AnyIrs(int32_t stateA, int32_t stateB) {
    if (overheadRecord == nullptr) return false;
    for (int32_t state : overheadRecord->iruState) {
        if (state == stateA || state == stateB) return true;
    }
    return false;
}

// N is taken from the field, and the output must then be exactly one byte longer or the call does
// not compile. That extra byte holds the terminator when the field is full.
template <size_t N>
void FieldCopy(char (&out)[N + 1], const char (&field)[N]) {
    const size_t n = strnlen(field, N);
    std::memcpy(out, field, n);
    out[n] = '\0';
}

void DrawPosInit() {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    char text[48];
    DrawCell("LAST POS  ", 4, 1, SIZE_SMALL, ALIGN_RIGHT);
    char latDeg[sizeof(s.lastLatitudeDegreeText) + 1], latMin[sizeof(s.lastLatitudeMinuteText) + 1];
    char lonDeg[sizeof(s.lastLongitudeDegreeText) + 1], lonMin[sizeof(s.lastLongitudeMinuteText) + 1];
    FieldCopy(latDeg, s.lastLatitudeDegreeText);
    FieldCopy(latMin, s.lastLatitudeMinuteText);
    FieldCopy(lonDeg, s.lastLongitudeDegreeText);
    FieldCopy(lonMin, s.lastLongitudeMinuteText);
    // The last position is shown from its stored texts, not formatted again from numbers, so it
    // has to be padded here to the same widths as PositionText uses.
    std::snprintf(text, sizeof(text), "%4s%4s%5s%4s ", latDeg, latMin, lonDeg, lonMin);
    DrawCell(text, 4, 2, SIZE_LARGE, ALIGN_RIGHT);
    DrawCell("  REF AIRPORT", 0, 3, SIZE_SMALL, ALIGN_LEFT);
    // The airport line is filled only on the ground; in the air its label stands alone.
    if (s.onGround != 0) {
        char line[sizeof(s.refAirportLine) + 1];
        FieldCopy(line, s.refAirportLine);
        if (line[0] == '\0') {
            DrawCell("  - - - -", 0, 4, SIZE_LARGE, ALIGN_LEFT);
        } else {
            // One stored line feeds two cells: characters 0 to 4 go to the left and everything
            // from character 6 to the right, with character 5 dropped. The length test keeps line
            // + 6 inside the string, so a line holding only "KSEA" gives an empty right side.
            std::snprintf(text, sizeof(text), "%.5s", line);
            DrawCell(text, 0, 4, SIZE_LARGE, ALIGN_LEFT);
            std::snprintf(text, sizeof(text), "%s ", std::strlen(line) > 6 ? line + 6 : "");
            DrawCell(text, 4, 4, SIZE_LARGE, ALIGN_RIGHT);
        }
    }
    DrawCell("  GMT", 0, 7, SIZE_SMALL, ALIGN_LEFT);
    // The precisions limit how many bytes are read from each field, so these need no terminator.
    // Hour "12", minute "34" and tenth "5" give "  1234.5z".
    std::snprintf(text, sizeof(text), "  %2.2s%2.2s.%1.1sz", s.zuluHourText, s.zuluMinuteText, s.zuluTenthText);
    DrawCell(text, 0, 8, SIZE_LARGE, ALIGN_LEFT);
    if (AnyIrs(IRU_STATE_ATTITUDE, IRU_STATE_ATTITUDE)) {
        DrawCell(" SET IRS HDG", 0, 9, SIZE_SMALL, ALIGN_LEFT);
        // Dashes stand for a heading not yet entered. An entered one is zero-padded to five
        // characters, so 7.5 gives "007.5".
        if (s.irsHeadingEntryDeg == kNoIrsHeading) std::snprintf(text, sizeof(text), "- - -");
        else std::snprintf(text, sizeof(text), "%05.1f", s.irsHeadingEntryDeg);
        DrawCell(text, 0, 10, SIZE_LARGE, ALIGN_LEFT);
    }
    // The label needs only the overhead record, but the field below it appears only while some IRS
    // is in one of the two aligning states.
    if (overheadRecord != nullptr) DrawCell("SET IRS POS  ", 4, 9, SIZE_SMALL, ALIGN_RIGHT);
    if (AnyIrs(IRU_STATE_ALIGNING, IRU_STATE_ALIGN_FROM_NAV)) {
        // Only the latitude is compared with the marker, so latitude and longitude must be set and
        // cleared together.
        if (s.irsEntryLatitude == kNoIrsPosition) {
            DrawCell(kPositionBoxes, 4, 10, SIZE_LARGE, ALIGN_LEFT);
        } else {
            PositionText(text, sizeof(text), s.irsEntryLatitude, s.irsEntryLongitude, false);
            DrawCell(text, 4, 10, SIZE_LARGE, ALIGN_RIGHT);
        }
    }
    DrawCell("ROUTE > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
}

// Both pointers are borrowed. The ident points into a buffer of DrawPosRef2, so a StationSide must
// not outlive that call.
struct StationSide {
    const char* kind;
    const char* ident;
};

StationSide SideOf(int32_t tuningMode, const DmeStation& station, const char* ident) {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    // Empty strings are returned, not null, because the results go straight into "%s". A side has
    // text only in tuning mode 1 and in the air.
    if (afdsRecord == nullptr || tuningMode != 1 || s.onGround != 0) return {"", ""};
    // Kind 1 is a DME and anything above it a VOR; with 0 or less both the kind and the ident stay
    // empty.
    const char* kind = station.kind == 1 ? "DME" : station.kind > 1 ? "VOR" : "";
    return {kind, station.kind > 0 ? ident : ""};
}

void DrawPosRef2() {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    char text[48];
    static const char* const kFmcLabels[] = {"  FMC POS", "  FMC POS (IRS)", "  FMC POS (RADIO)", "  FMC POS (GPS)"};
    static const char* const kIrsLabels[] = {"  IRS", "  IRS (3)", "  IRS (L)", "  IRS (C)", "  IRS (R)"};
    // The sources index the label arrays, so a code outside the range falls back to the first,
    // plain label. The order of the labels has to follow the order of the codes.
    const int32_t fmcSource = s.fmcPositionSource >= POSITION_SOURCE_NONE && s.fmcPositionSource <= POSITION_SOURCE_GPS ? s.fmcPositionSource : POSITION_SOURCE_NONE;
    const int32_t irsSource = s.irsSource >= IRS_SET_NONE && s.irsSource <= IRS_SET_RIGHT ? s.irsSource : IRS_SET_NONE;
    DrawCell(kFmcLabels[fmcSource], 0, 1, SIZE_SMALL, ALIGN_LEFT);
    if (s.fmcPositionSource != POSITION_SOURCE_NONE) {
        PositionText(text, sizeof(text), s.fmcLatitude, s.fmcLongitude, true);
        DrawCell(text, 0, 2, SIZE_LARGE, ALIGN_LEFT);
    }
    DrawCell(kIrsLabels[irsSource], 0, 3, SIZE_SMALL, ALIGN_LEFT);
    if (s.irsSource != IRS_SET_NONE) {
        PositionText(text, sizeof(text), s.irsLatitude, s.irsLongitude, true);
        DrawCell(text, 0, 4, SIZE_LARGE, ALIGN_LEFT);
    }
    DrawCell("  RADIO", 0, 7, SIZE_SMALL, ALIGN_LEFT);
    // The radio position is shown only while it is the source of the FMC position; otherwise the
    // label stands alone.
    if (s.fmcPositionSource == POSITION_SOURCE_RADIO) {
        PositionText(text, sizeof(text), s.radioLatitude, s.radioLongitude, true);
        DrawCell(text, 0, 8, SIZE_LARGE, ALIGN_LEFT);
    }
    // Everything above works without the cockpit record; the station lines below need its DME
    // table.
    if (cockpitStateRecord == nullptr) return;
    char leftIdent[sizeof(fmcData.navRadioRecord.vorLeftIdent) + 1];
    char rightIdent[sizeof(fmcData.navRadioRecord.vorRightIdent) + 1];
    FieldCopy(leftIdent, fmcData.navRadioRecord.vorLeftIdent);
    FieldCopy(rightIdent, fmcData.navRadioRecord.vorRightIdent);
    // Without the AFDS record the mode becomes 0, which SideOf treats as a side with nothing to
    // show.
    const int32_t leftMode = afdsRecord != nullptr ? afdsRecord->nav1TuningMode : 0;
    const int32_t rightMode = afdsRecord != nullptr ? afdsRecord->nav2TuningMode : 0;
    const StationSide left = SideOf(leftMode, cockpitStateRecord->dmeStationTable[0], leftIdent);
    const StationSide right = SideOf(rightMode, cockpitStateRecord->dmeStationTable[1], rightIdent);
    if (afdsRecord != nullptr && leftMode == 1 && s.onGround == 0) {
        std::snprintf(text, sizeof(text), "%s %s ", left.kind, right.kind);
        DrawCell(text, 4, 9, SIZE_SMALL, ALIGN_RIGHT);
    }
    if (afdsRecord != nullptr && rightMode == 1 && s.onGround == 0) {
        std::snprintf(text, sizeof(text), "%s %s ", left.ident, right.ident);
        DrawCell(text, 4, 10, SIZE_LARGE, ALIGN_RIGHT);
    }
}

void DrawPosRef3() {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    DrawCell("    IRS L", 0, 1, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("    IRS C", 0, 3, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("    IRS R", 0, 5, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("GS", 4, 1, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    // The prompt names the form that pressing it would bring, not the one on the screen: with
    // display 0 the rows hold latitude and longitude and the prompt offers BRG/DIST.
    DrawCell(s.posRef3Display == 0 ? "BRG/DIST > " : "LAT/LON > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
    if (overheadRecord == nullptr) return;
    char text[48];
    for (int32_t i = 0; i < kIrsCount; ++i) {
        if (overheadRecord->iruState[i] != IRU_STATE_NAV) continue;
        // Units 0, 1 and 2 go to rows 2, 4 and 6, each right below its label in rows 1, 3 and 5. A
        // unit that is not in NAV leaves its row blank.
        const int32_t row = 2 + 2 * i;
        const double latitude = IrsLatitude(i);
        const double longitude = IrsLongitude(i);
        if (s.posRef3Display == 0) {
            PositionText(text, sizeof(text), latitude, longitude, true);
        } else if (latitude == s.fmcLatitude && longitude == s.fmcLongitude) {
            // Two equal positions have no course between them, so a fixed text is shown in place
            // of a computed one.
            std::snprintf(text, sizeof(text), "  000\xB0/ 0.0NM");
        } else {
            float distanceNm = 0.0f, courseRad = 0.0f;
            DistanceAndCourse(s.fmcLatitude, s.fmcLongitude, latitude, longitude, &distanceNm, &courseRad);
            // The bearing runs from the FMC position to the IRS position and is padded to three
            // digits: a course of 1.5708 rad and 2.4 NM give "090" and " 2.4".
            std::snprintf(text, sizeof(text), "  %.3d\xB0/ %4.1fNM", RoundToInt(courseRad * kDegreesPerRadian), distanceNm);
        }
        DrawCell(text, 0, row, SIZE_LARGE, ALIGN_LEFT);
        // The ground speed comes from the shared navigation state, so the rows that are drawn show
        // the same figure.
        std::snprintf(text, sizeof(text), "%3dKT", RoundToInt(navState.air.groundSpeedKt));
        DrawCell(text, 4, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE);
    }
}

}  // namespace

void DrawPosInitPage() {
    const int32_t page = fmcData.fmcStateRecord.posInitPageNumber;
    DrawCell(page == 1 ? "POS INIT" : "POS REF", 2, 0, SIZE_LARGE, ALIGN_RIGHT);
    // Any number other than 1 and 3 counts as page 2, both in this text and in the choice of
    // drawer below. The two must stay in step.
    DrawText(4, 0, SIZE_SMALL, ALIGN_RIGHT, "%d/3    ", page == 3 ? 3 : page == 1 ? 1 : 2);
    DrawCell(" < INDEX", 0, 12, SIZE_LARGE, ALIGN_LEFT);
    if (page == 1) DrawPosInit();
    else if (page == 3) DrawPosRef3();
    else DrawPosRef2();
}
