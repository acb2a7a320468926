// What the performance pages (PERF INIT, TAKEOFF REF, APPROACH REF, VNAV,
// PROGRESS, POS REPORT) share: formatted cells, decimal entry boxes, weights in
// the unit shown, times of day, and the route and record they show.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_records.h"
#include "fmc/records/route_records.h"

// A cell through a printf format, cut to 39 characters.
void DrawText(int32_t column, int32_t row, int32_t size, int32_t alignment, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Decimal entry boxes: `integralBoxes` boxes, a point and one box.
void DrawDecimalBoxes(int32_t column, int32_t row, int32_t integralBoxes);
// A weight held in 1000 lb in the unit the crew chose.
double ShownWeight(double weightKlb);
// "%04d z" of a time of day; nothing for a time that is no number.
bool TimeOfDay(float hours, int32_t* hhmm);
// The route the route state names (the pre-modification copy while modified); null for none.
FmcRoute* RouteOfState();
// An altitude as "%5.4d" below the transition altitude, else "FL%03d".
void AltitudeText(char* out, size_t size, int32_t altitudeFt, int32_t transitionAltitudeFt, const char* suffix);
// A Mach number as "%3.3f" without its leading zero (".800").
void MachText(char* out, size_t size, double mach);
