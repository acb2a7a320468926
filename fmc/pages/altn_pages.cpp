// ALTN: the four alternates with their arrival time and fuel (in the air), the
// ALTN INHIBIT idents and the diversion prompts; ALTN n/4: the way to one
// alternate with its altitude, speed, wind, temperature, arrival time and fuel.
// Times are rounded ("%04.0f"), not cut as on the other pages.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmc/entry/altn_entry.h"
#include "fmc/records/fmc_data.h"
#include "fmc/cycle/fms_tokens.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/pages/performance_pages.h"

namespace {

// Both pages take their values from fmcData.alternateBlock and write them straight into fixed
// columns and rows. The list page goes through the slots in order, while the detail page works on
// the record ShownAlternate returns and hands it to DrawWay and DrawValues. Both end in
// DrawBottomRows, which follows the block's state and the selected alternate rather than the one
// on display. Absent values are marked by special numbers in the records, so these are tested
// before anything is formatted.
constexpr char kLongRule[] = "- - - - - - - - - - - - - - - - - - - - - - - - -";
constexpr char kShortRule[] = "- - - - - - - - - - - - - - - - - -";
// Compared with the record's temperature only to choose dashes; -2000 cannot be a real reading in
// degrees.
constexpr int32_t kNoOat = -2000;

// A record's ident as a bounded text.
struct Ident {
    // One byte longer than the record's field, because an ident that fills the field has no
    // terminator of its own.
    char text[sizeof(AlternateRecord::ident) + 1];
    explicit Ident(const char (&field)[sizeof(AlternateRecord::ident)]) {
        const size_t n = strnlen(field, sizeof(field));
        std::memcpy(text, field, n);
        text[n] = '\0';
    }
};

// A selection outside the slots falls back to slot 0, so the bottom rows can index the array
// without a check of their own. The list page compares b.selected itself, so with a selection of
// -1 the bottom row names the first alternate but no slot is tagged.
const AlternateRecord& SelectedAlternate(const AlternateBlock& b) {
    return b.alternates[b.selected >= 0 && b.selected < kAlternateCount ? b.selected : 0];
}

// "%04.0f" of a time of day; false for a time that is no number.
bool RoundedTime(float hours, double* hhmm) {
    // Tested before and after the conversion, since either number would otherwise be printed as
    // text such as "nan". *hhmm is written only on success.
    if (!std::isfinite(hours)) return false;
    const float value = HoursToHhmm(hours);
    if (!std::isfinite(value)) return false;
    *hhmm = value;
    return true;
}

// An empty inhibit shows as four dashes. The precision keeps the print inside the five bytes even
// when they hold no terminator.
void InhibitText(char* out, size_t size, const char (&ident)[5]) {
    const size_t n = strnlen(ident, sizeof(ident));
    if (n == 0) std::snprintf(out, size, "- - - -");
    else std::snprintf(out, size, "%.*s", static_cast<int>(n), ident);
}

// Rows 11 and 12 of both pages by the block's state; the ALTN page has its
// own " < ALTN" prompt.
void DrawBottomRows(const AlternateBlock& b, bool altnPage) {
    const Ident selected(SelectedAlternate(b).ident);
    switch (b.state) {
        // Once the diversion is executed there is nothing left to offer on the right, so the rule
        // runs the full width.
        case ALTN_DIVERSION_EXECUTED:
            DrawCell(kLongRule, 0, 11, SIZE_SMALL, ALIGN_LEFT);
            if (altnPage) DrawCell(" < ALTN", 0, 12, SIZE_LARGE, ALIGN_LEFT);
            break;
        // ERASE takes the left prompt on both pages here, in place of the ALTN page's own " <
        // ALTN".
        case ALTN_DIVERSION_PENDING:
            DrawCell(kShortRule, 0, 11, SIZE_SMALL, ALIGN_LEFT);
            DrawText(4, 11, SIZE_SMALL, ALIGN_RIGHT, "DIVERT %s ", selected.text);
            DrawCell(" < ERASE", 0, 12, SIZE_LARGE, ALIGN_LEFT);
            DrawCell("SELECTED ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
            break;
        // Every other state offers the diversion, whether or not an alternate has been tagged as
        // selected.
        default:
            DrawCell(kShortRule, 0, 11, SIZE_SMALL, ALIGN_LEFT);
            DrawText(4, 11, SIZE_SMALL, ALIGN_RIGHT, "%s ", selected.text);
            if (altnPage) DrawCell(" < ALTN", 0, 12, SIZE_LARGE, ALIGN_LEFT);
            DrawCell("DIVERT NOW > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
            break;
    }
}

// Large type marks a value whose bit is set in enteredBits, small type one that was not entered.
int32_t EnteredSize(const AlternateRecord& a, int32_t bit) {
    return (a.enteredBits & bit) != 0 ? SIZE_LARGE : SIZE_SMALL;
}

void DrawWay(const AlternateRecord& r) {
    const Ident via(r.overheadLeg.ident);
    // The sign of the offset carries the side and the digits its size: -5 shows as "R05", 5 as
    // "L05" and 0 as "L00".
    const char side = r.lateralOffset < 0 ? 'R' : 'L';
    const int32_t offset = std::abs(r.lateralOffset);
    // <SEL> stands beside the line of the mode in use. Direct and offset keep each other's line
    // and the overhead ident in view; overhead shows only its ident, and an unknown mode leaves
    // the rows empty.
    switch (r.routeMode) {
        case ALTN_DIRECT:
            DrawCell(" DIRECT TO <SEL>", 0, 2, SIZE_LARGE, ALIGN_LEFT);
            DrawText(0, 4, SIZE_LARGE, ALIGN_LEFT, " %c%02d OFFSET", side, offset);
            DrawCell(via.text, 0, 6, SIZE_LARGE, ALIGN_LEFT);
            break;
        case ALTN_OFFSET:
            DrawCell(" DIRECT TO", 0, 2, SIZE_LARGE, ALIGN_LEFT);
            DrawText(0, 4, SIZE_LARGE, ALIGN_LEFT, " %c%02d OFFSET <SEL>", side, offset);
            DrawCell(via.text, 0, 6, SIZE_LARGE, ALIGN_LEFT);
            break;
        case ALTN_OVERHEAD: DrawText(0, 6, SIZE_LARGE, ALIGN_LEFT, " %s <SEL>", via.text); break;
        default: break;
    }
}

void DrawValues(const AlternateRecord& r) {
    const int32_t transitionFt = fmcData.performanceRecord.transitionAltitude;
    char text[48];
    if (r.cruiseAltitude == kNoAlternateCruiseAltitude) {
        DrawCell("- - -", 4, 2, SIZE_SMALL, ALIGN_RIGHT);
    } else {
        AltitudeText(text, sizeof(text), static_cast<int32_t>(r.cruiseAltitude), transitionFt, "");
        DrawCell(text, 4, 2, EnteredSize(r, kAltnAltitudeEntered), ALIGN_RIGHT);
    }
    if (r.speed == kNoAlternateSpeed) {
        DrawCell("- - -", 4, 4, SIZE_SMALL, ALIGN_RIGHT);
    } else {
        // One field holds both kinds of speed, told apart by size: 280.0 prints as "280", while
        // 0.84 is below 1 and goes to MachText.
        if (r.speed >= 1.0f) std::snprintf(text, sizeof(text), "%3.0f", static_cast<double>(r.speed));
        else MachText(text, sizeof(text), r.speed);
        DrawCell(text, 4, 4, EnteredSize(r, kAltnSpeedEntered), ALIGN_RIGHT);
    }
    // Only the wind speed tells whether there is a wind; the direction is not tested.
    if (r.windSpeed == -1) {
        DrawCell("- - - / - -", 4, 6, SIZE_SMALL, ALIGN_RIGHT);
    } else {
        DrawText(4, 6, EnteredSize(r, kAltnWindEntered), ALIGN_RIGHT, "%03d/%02d", r.windDirection, r.windSpeed);
    }
    if (r.oat == kNoOat) {
        // The literal is split before the C because C is a hex digit and would be read as part of
        // the \xB0 escape.
        DrawCell("- - - - -/ - - \xB0" "C", 4, 8, SIZE_SMALL, ALIGN_RIGHT);
    } else if (r.oatAltitude >= transitionFt) {
        // At or above the transition altitude the height is a flight level: with a transition of
        // 18000, 35000 ft prints as "FL350".
        DrawText(4, 8, EnteredSize(r, kAltnOatEntered), ALIGN_RIGHT, "FL%03d / %d \xB0" "C", r.oatAltitude / 100,
                 r.oat);
    } else {
        // Below the transition altitude it stays in feet with at least four digits, so 900 prints
        // as " 0900".
        DrawText(4, 8, EnteredSize(r, kAltnOatEntered), ALIGN_RIGHT, "%5.4d / %d \xB0" "C", r.oatAltitude, r.oat);
    }
    double hhmm = 0.0;
    // Figures need an arrival time, a positive fuel and a finite clock value. Failing that, the
    // fuel field is checked for the two UNABLE markers, and if it holds neither the row stays
    // blank.
    if (r.eta != kNoAlternateEta && r.fuel > 0.0f && RoundedTime(r.eta, &hhmm)) {
        DrawText(4, 10, SIZE_LARGE, ALIGN_RIGHT, "%04.0fz/ %04.1f", hhmm, ShownWeight(r.fuel));
    } else if (r.fuel == kAlternateUnableAltitude) {
        DrawCell("UNABLE ALT ", 4, 10, SIZE_LARGE, ALIGN_RIGHT);
    } else if (r.fuel == kAlternateUnableFuel) {
        DrawCell("UNABLE FUEL ", 4, 10, SIZE_LARGE, ALIGN_RIGHT);
    }
}

}  // namespace

void DrawAltnListPage() {
    const AlternateBlock& b = fmcData.alternateBlock;
    DrawCell("ALTN", 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    DrawCell("1/1    ", 4, 0, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("ETA", 3, 1, SIZE_SMALL, ALIGN_CENTRE);
    DrawCell("FUEL", 4, 1, SIZE_SMALL, ALIGN_CENTRE);
    DrawCell("ALTN INHIBT ", 4, 9, SIZE_SMALL, ALIGN_RIGHT);
    char first[16], second[16];
    InhibitText(first, sizeof(first), b.inhibit1);
    InhibitText(second, sizeof(second), b.inhibit2);
    DrawText(4, 10, SIZE_LARGE, ALIGN_RIGHT, "%s / %s ", first, second);

    // On the ground the slots show only their idents and tags, without predictions.
    const bool inTheAir = FmsTokenValue(TOKEN_FMS_ON_GROUND) == 0.0;
    for (int32_t i = 0; i < kAlternateCount; ++i) {
        const AlternateRecord& a = b.alternates[i];
        const int32_t row = 2 + 2 * i;
        const Ident ident(a.ident);
        DrawText(0, row, a.crewEntered == 1 ? SIZE_LARGE : SIZE_SMALL, ALIGN_LEFT, " %s", ident.text);
        // The tag tells who chose the alternate. In the pending and executed states the slot
        // carries no tag.
        if (i == b.selected) {
            if (b.state == ALTN_FMC_CHOICE) DrawCell("<A>", 1, row, SIZE_SMALL, ALIGN_LEFT);
            else if (b.state == ALTN_CREW_SELECTED) DrawCell("<SEL>", 1, row, SIZE_LARGE, ALIGN_LEFT);
        }
        // A free slot has nothing to predict; an arrival of -1.0 is none, not 2300 z.
        if (!inTheAir || ident.text[0] == '\0') continue;
        double hhmm = 0.0;
        // The markers share the field with real fuel, so they must be tested first or they would
        // be printed as a weight.
        if (a.fuel == kAlternateUnableFuel) {
            DrawCell("UNABLE FUEL ", 4, row, SIZE_SMALL, ALIGN_RIGHT);
        } else if (a.fuel == kAlternateUnableAltitude) {
            DrawCell("UNABLE ALT ", 4, row, SIZE_SMALL, ALIGN_RIGHT);
        } else if (a.eta != kNoAlternateEta && RoundedTime(a.eta, &hhmm)) {
            DrawText(3, row, SIZE_SMALL, ALIGN_CENTRE, "%04.0f z", hhmm);
            DrawText(4, row, SIZE_SMALL, ALIGN_RIGHT, " %3.1f", ShownWeight(a.fuel));
        }
    }
    DrawBottomRows(b, false);
}

void DrawAltnPage() {
    AlternateBlock& b = fmcData.alternateBlock;
    const AlternateRecord& r = *ShownAlternate(&b);
    // The index comes from pointer subtraction, so the shown record must be an element of
    // b.alternates; the third slot gives 2 and is titled "3/4".
    const int32_t index = static_cast<int32_t>(&r - b.alternates);
    const Ident ident(r.ident);
    const bool selected = index == b.selected;
    const char* title = "";
    // The title changes only when the shown alternate is the one being diverted to.
    if (selected && b.state == ALTN_DIVERSION_EXECUTED) title = "ACT ";
    else if (selected && b.state == ALTN_DIVERSION_PENDING) title = "MOD ";
    DrawText(2, 0, SIZE_LARGE, ALIGN_CENTRE, "%s%s ALTN", title, ident.text);
    DrawText(4, 0, SIZE_SMALL, ALIGN_RIGHT, "%d/4    ", index + 1);
    DrawCell(" VIA", 0, 1, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("ALT ", 4, 1, SIZE_SMALL, ALIGN_RIGHT);
    static const char* const kSpeedModes[] = {"SPD", "ECON", "LRC", "EO", "EOLRC"};
    // speedMode indexes the table directly, so the range test guards the read and the strings must
    // stay in the order of the mode values.
    if (r.speedMode >= ALTN_SPEED && r.speedMode <= ALTN_EOLRC) {
        DrawCell(kSpeedModes[r.speedMode], 4, 3, SIZE_SMALL, ALIGN_RIGHT);
    }
    DrawCell(" OVERHEAD", 0, 5, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("WIND ", 4, 5, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("ALT/OAT ", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("ETA/FUEL", 4, 9, SIZE_SMALL, ALIGN_RIGHT);
    DrawWay(r);
    DrawValues(r);
    DrawBottomRows(b, true);
}
