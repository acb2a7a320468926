// WIND: the four wind altitudes and the temperature of one leg of the route (the
// leg RTE DATA opened it for), entered there or carried from another leg.
// REF NAV DATA: its headings only.
#include <cstdio>
#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/pages/performance_pages.h"
#include "fmc/route/route_legs.h"

namespace {

// Must not exceed the length of a leg's winds array; the rows in DrawLegWindPage also leave room
// for exactly four.
constexpr int32_t kWindSlots = 4;

// "FL%03d" at or above the transition altitude, else the feet ("%05.4d").
void AltitudeOf(char* out, size_t size, int32_t altitudeFt, int32_t transitionFt, const char* after) {
    // With a transition altitude of 18000, 35000 feet becomes "FL350" and 5000 becomes " 5000".
    // The division drops the remainder, so 35050 also reads FL350.
    if (altitudeFt >= transitionFt) std::snprintf(out, size, "FL%03d%s", altitudeFt / 100, after);
    else std::snprintf(out, size, "%5.4d%s", altitudeFt, after);
}

// The altitude is drawn even without a wind, so a slot can hold an altitude still waiting for its
// values. Small type marks a wind carried from another leg.
void DrawWindSlot(const LegWindSlot& slot, int32_t row, int32_t transitionFt) {
    char text[40];
    AltitudeOf(text, sizeof(text), slot.altitudeFt, transitionFt, " ");
    DrawCell(text, 0, row, SIZE_LARGE, ALIGN_QUARTER_CENTRE);
    if (slot.speedKt == kNoWindSpeed) {
        DrawCell(" - - - \xB0/ - - KT", 4, row, SIZE_LARGE, ALIGN_RIGHT);
        return;
    }
    std::snprintf(text, sizeof(text), "%.3d \xB0/ %d KT", slot.directionDeg, slot.speedKt);
    DrawCell(text, 4, row, slot.isPropagated != 0 ? SIZE_SMALL : SIZE_LARGE, ALIGN_RIGHT);
}

void DrawTemperature(const RouteLeg& leg, int32_t transitionFt) {
    if (leg.oat == kNoTemperature) {
        // The literal is split because C is a hexadecimal digit and would otherwise be read as
        // part of the \xB0 escape.
        DrawCell(" - - - - - / - - \xB0" "C", 4, 10, SIZE_LARGE, ALIGN_RIGHT);
        return;
    }
    char altitude[16];
    AltitudeOf(altitude, sizeof(altitude), leg.oatAltitude, transitionFt, "");
    char text[40];
    std::snprintf(text, sizeof(text), "%s / %d \xB0" "C", altitude, leg.oat);
    DrawCell(text, 4, 10, leg.hasEnteredOat != 0 ? SIZE_LARGE : SIZE_SMALL, ALIGN_RIGHT);
}

}  // namespace

// Draws nothing without a route state. With a leg number out of range, the headings and page count
// still appear, but no winds and no identifier.
void DrawLegWindPage() {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    if (s.routeState == ROUTE_STATE_NONE) return;
    FmcRoute* route = s.routeState == ROUTE_STATE_RTE1_ACTIVE || s.routeState == ROUTE_STATE_RTE1_MODIFIED ? &Rte1 : &Rte2;
    RouteLeg* leg = route->legs != nullptr && s.windPageLeg >= 1 && s.windPageLeg <= route->legCount
                        ? FindLeg(route->legs, static_cast<int16_t>(s.windPageLeg))
                        : nullptr;
    char heading[40] = "";
    if (leg != nullptr) {
        // A count from a stored route is held to the four slots.
        int32_t count = leg->windAltitudeCount;
        if (count < 0) count = 0;
        if (count > kWindSlots) count = kWindSlots;
        // Row 2 belongs to the fourth slot, so the dashes inviting a new altitude appear only
        // while that slot is free.
        if (count < kWindSlots) DrawCell(" - - - -", 0, 2, SIZE_LARGE, ALIGN_LEFT);
        if (count == 0) {
            // Drawing changes the route here: without wind altitudes, the leg's temperature
            // altitude is reset in the stored leg itself.
            leg->oatAltitude = kNoTemperature;
        } else {
            // Slots fill upwards from row 8: index 0 is on row 8 and index 3 on row 2. An
            // unclamped index 4 would land on the title row and read past the slots.
            for (int32_t k = 0; k < count; ++k) DrawWindSlot(leg->winds[k], 8 - 2 * k, fmcData.performanceRecord.transitionAltitude);
            DrawTemperature(*leg, fmcData.performanceRecord.transitionAltitude);
        }
        // The length is bounded by the field size, since an identifier that fills the field has no
        // terminator.
        std::snprintf(heading, sizeof(heading), "%.*s WIND", static_cast<int>(strnlen(leg->ident, sizeof(leg->ident))),
                      leg->ident);
    }
    DrawText(4, 0, SIZE_SMALL, ALIGN_RIGHT, "%d/%d    ", s.windPageLeg, route->legCount);
    DrawCell("ALT", 0, 1, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawCell("OAT", 1, 1, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawCell("DIR/SPD", 4, 1, SIZE_SMALL, ALIGN_RIGHT);
    const bool modified = s.routeState == ROUTE_STATE_RTE1_MODIFIED || s.routeState == ROUTE_STATE_RTE2_MODIFIED;
    DrawText(2, 0, SIZE_LARGE, ALIGN_CENTRE, "%s%s", modified ? "MOD " : "ACT ", heading);
    DrawCell("RTE DATA > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
    if (modified) DrawCell(" < ERASE", 0, 12, SIZE_LARGE, ALIGN_LEFT);
}

// Draws fixed text and reads no FMC state.
void DrawRefNavDataPage() {
    DrawCell("  REF NAV DATA", 1, 0, SIZE_LARGE, ALIGN_CENTRE);
    DrawCell("  WPT IDENT", 0, 1, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("  LATITUDE", 0, 3, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("LONGITUDE  ", 4, 3, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("  < INDEX", 0, 12, SIZE_LARGE, ALIGN_LEFT);
}
