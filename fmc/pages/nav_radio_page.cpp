// NAV RADIO: the two VOR receivers (frequency, tuning state, ident), the radial
// the aircraft stands on from each tuned station, and the PRESELECT texts.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/route/nav_radio.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/units.h"

namespace {


// Shows both receivers from one NavRadioRecord, each first copied into a VorView so that left and
// right go through the same tests and helpers. Frequency and state decide between values and
// dashes, while the ident decides whether a name and a radial appear. The radials come from the
// cockpit state record, which may be absent, and are then left out while the rest of the page is
// still drawn.
struct VorView {
    float frequencyMhz;
    int32_t state;
    char ident[sizeof(NavRadioRecord::vorLeftIdent) + 1];
};

// The record's ident may fill all four bytes without a terminator, so strnlen bounds the copy; the
// extra zeroed byte of VorView ends the text.
VorView ViewOf(float frequencyMhz, int32_t state, const char (&ident)[4]) {
    VorView view = {frequencyMhz, state, {}};
    std::memcpy(view.ident, ident, strnlen(ident, sizeof(ident)));
    return view;
}

// A restored state outside 0..3 has no letter.
const char* StateLetter(int32_t state) {
    // One buffer serves every call, so a result must be used before the next call overwrites it.
    static char letter[2];
    letter[0] = state >= 0 && state <= VOR_ENTERED ? kVorStateLetters[state] : '\0';
    letter[1] = '\0';
    return letter;
}

bool Shown(const VorView& vor) { return vor.frequencyMhz != 0.0f && vor.state != VOR_UNAVAILABLE; }

// The radial from the station: the bearing to it turned round.
int32_t RadialDeg(float bearingRad) {
    // A bearing of 90 degrees gives -90 and, after the correction below, radial 270; 270 gives 90.
    const double degrees = bearingRad * kDegreesPerRadian - 180.0;
    // Must precede the cast: converting a non-finite or far too large double to int32_t is
    // undefined.
    if (!std::isfinite(degrees) || std::fabs(degrees) > 1e6) return 0;
    int32_t radial = static_cast<int32_t>(degrees);
    if (radial < 0) radial += 360;
    if (radial >= 360) radial -= 360;
    return radial;
}

void DrawPreselect(const char* field, size_t bytes, int32_t column) {
    char text[16];
    const int n = static_cast<int>(strnlen(field, bytes));
    char line[40];
    // The precision stops the read at the field's end, even without a terminator.
    std::snprintf(text, sizeof(text), "%.*s", n, field);
    // With an empty field the chosen format has no %s, and the spare argument is ignored.
    if (column == 0) std::snprintf(line, sizeof(line), n > 0 ? "   %s" : "   - - - - - -", text);
    else std::snprintf(line, sizeof(line), n > 0 ? "%s   " : "- - - - - -   ", text);
    DrawCell(line, column, 12, SIZE_LARGE, column == 0 ? ALIGN_LEFT : ALIGN_RIGHT);
}

}  // namespace

void DrawNavRadioPage() {
    const NavRadioRecord& r = fmcData.navRadioRecord;
    const VorView left = ViewOf(r.vorLeftFrequencyMhz, r.vorLeftState, r.vorLeftIdent);
    const VorView right = ViewOf(r.vorRightFrequencyMhz, r.vorRightState, r.vorRightIdent);
    DrawCell("NAV RADIO", 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    DrawCell("  VOR L", 0, 1, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("VOR R  ", 4, 1, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("RADIAL", 2, 3, SIZE_SMALL, ALIGN_CENTRE);
    DrawCell("PRESELECT", 2, 11, SIZE_SMALL, ALIGN_CENTRE);

    char text[40];
    // The %1.1s turns a missing state letter into a blank, so the ident keeps its column.
    if (!Shown(left)) std::snprintf(text, sizeof(text), " - - - - - -");
    else if (left.ident[0] != '\0')
        std::snprintf(text, sizeof(text), " %06.2f    %1.1s   %3.3s", left.frequencyMhz, StateLetter(left.state), left.ident);
    else std::snprintf(text, sizeof(text), " %06.2f  %1.1s", left.frequencyMhz, StateLetter(left.state));
    DrawCell(text, 0, 2, SIZE_LARGE, ALIGN_LEFT);
    if (!Shown(right)) std::snprintf(text, sizeof(text), "- - - - - - ");
    else if (right.ident[0] != '\0')
        std::snprintf(text, sizeof(text), "%3.3s   %1.1s    %06.2f ", right.ident, StateLetter(right.state), right.frequencyMhz);
    else std::snprintf(text, sizeof(text), "%1.1s    %06.2f ", StateLetter(right.state), right.frequencyMhz);
    DrawCell(text, 4, 2, SIZE_LARGE, ALIGN_RIGHT);

    if (cockpitStateRecord != nullptr) {
        // Station entry 0 belongs to the left receiver and entry 1 to the right.
        if (left.ident[0] != '\0' && left.state != VOR_UNAVAILABLE) {
            std::snprintf(text, sizeof(text), "  %03d", RadialDeg(cockpitStateRecord->dmeStationTable[0].bearingRad));
            DrawCell(text, 1, 4, SIZE_LARGE, ALIGN_QUARTER_CENTRE);
        }
        if (right.ident[0] != '\0' && right.state != VOR_UNAVAILABLE) {
            std::snprintf(text, sizeof(text), "%03d  ", RadialDeg(cockpitStateRecord->dmeStationTable[1].bearingRad));
            DrawCell(text, 3, 4, SIZE_LARGE, ALIGN_QUARTER_CENTRE);
        }
    }
    DrawPreselect(r.preselectLeft, sizeof(r.preselectLeft), 0);
    DrawPreselect(r.preselectRight, sizeof(r.preselectRight), 4);
}
