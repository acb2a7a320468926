/*
 * Formats numbers for the performance pages and picks the route they show. DrawText builds its
 * text locally and passes it to DrawCell, which cuts it to the cell, while the text helpers fill a
 * caller's buffer. ShownWeight and RouteOfState read fmcData at each call, so a change of unit or
 * route state shows at the next drawing.
 */
#include "fmc/pages/performance_pages.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/entry/performance_entry.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/pages/page_frame.h"
#include "fmc/route/route_legs.h"

namespace {

constexpr size_t kCellTextBytes = 40;
constexpr char kDecimalBoxText[] = "~";

}  // namespace

void DrawText(int32_t column, int32_t row, int32_t size, int32_t alignment, const char* format, ...) {
    char text[kCellTextBytes + 40];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    DrawCell(text, column, row, size, alignment);
}

void DrawDecimalBoxes(int32_t column, int32_t row, int32_t integralBoxes) {
    // The box count travels in the alignment argument of the cell, so it must not be replaced by
    // an ALIGN code.
    DrawCell(kDecimalBoxText, column, row, SIZE_LARGE, integralBoxes);
}

double ShownWeight(double weightKlb) {
    return fmcData.fuelQuantityBlock.WeightInKilograms ? weightKlb * kKilogramsPerPound : weightKlb;
}

// A time from a zero or unknown speed is no number: it is not drawn.
bool TimeOfDay(float hours, int32_t* hhmm) {
    // The value is tested before and after the conversion, because casting a float that an int32_t
    // cannot hold is undefined. On false the caller's hhmm is left as it was.
    if (!std::isfinite(hours)) return false;
    const float value = HoursToHhmm(hours);
    if (!std::isfinite(value) || std::fabs(value) > 1.0e6f) return false;
    *hhmm = static_cast<int32_t>(value);
    return true;
}

FmcRoute* RouteOfState() {
    switch (fmcData.fmcStateRecord.routeState) {
        case ROUTE_STATE_RTE1_ACTIVE: return &Rte1;
        case ROUTE_STATE_RTE2_ACTIVE: return &Rte2;
        case ROUTE_STATE_RTE1_MODIFIED:
        case ROUTE_STATE_RTE2_MODIFIED: return &PreModificationCopy;
        default: return nullptr;
    }
}

void AltitudeText(char* out, size_t size, int32_t altitudeFt, int32_t transitionAltitudeFt, const char* suffix) {
    // Four digits at least, in a width of five: 800 ft gives " 0800". The flight level drops the
    // hundreds' remainder, so 35050 ft gives FL350.
    if (altitudeFt < transitionAltitudeFt) snprintf(out, size, "%5.4d%s", altitudeFt, suffix);
    else snprintf(out, size, "FL%03d%s", altitudeFt / 100, suffix);
}

void MachText(char* out, size_t size, double mach) {
    char text[32];
    // Formatting first and dropping the zero afterwards keeps the rounding right: 0.8 gives
    // ".800", while 0.9996 rounds to "1.000" and keeps its first digit.
    snprintf(text, sizeof(text), "%3.3f", mach);
    snprintf(out, size, "%s", text[0] == '0' ? text + 1 : text);
}
