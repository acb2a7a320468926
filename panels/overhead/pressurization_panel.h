// The Pressurization gauge's routines that take part in its tests: the landing
// altitude knob and drums and the cabin gauge's tooltip arguments.
#pragma once

#include <cstdint>

#include "panel/gauges.h"

// Each half turns by 10 ft, by 100 ft when clicked again within 3 ticks; the
// range is -990..14000 ft.
BOOL FSAPI LandingAltitudeKnobDown(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI LandingAltitudeKnobUp(PPIXPOINT point, FLAGS32 flags);

// A drum shows digit d at 99 - 10 d.
double LandingDrumTenThousands(int32_t altitudeFt);
double LandingDrumDigit(int32_t altitudeFt, int32_t place);
double LandingDrumTens(int32_t altitudeFt);

// The cabin gauge's tooltip arguments ("OFF" without the standby AC bus).
const char* CabinTooltipArguments(int argument);
PCSTRINGZ FSAPI CabinDiffTooltip(FLOAT64, ID, PCSTRINGZ, void*, PELEMENT_HEADER);
PCSTRINGZ FSAPI CabinAltTooltip(FLOAT64, ID, PCSTRINGZ, void*, PELEMENT_HEADER);
PCSTRINGZ FSAPI CabinRateTooltip(FLOAT64, ID, PCSTRINGZ, void*, PELEMENT_HEADER);
