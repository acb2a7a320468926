// The VIA/TO lines of the RTE pages: the legs of a route grouped the way the
// crew enters them. A line is a run of legs that one VIA names (an airway or
// company route, a SID, STAR or approach and their transitions), or one leg
// flown direct, or a discontinuity; its TO is the line's last leg.
#pragma once

#include <cstdint>

#include "fmc/records/route_records.h"

// The buffers of the VIA and TO texts; texts are cut to them.
inline constexpr int kRouteLineTextBuffer = 40;

// Line n (1-based) of the route whose chain holds anyLeg: *toLeg the line's last
// leg (its ident into to), and on a line with a VIA text *viaLeg that same leg
// and the text into via. A VIA waiting for its TO (a kind-19 leg) gives *viaLeg
// and via only. Both legs are NULL past the route's end; the texts are left
// untouched where nothing is written.
void ProcedureDisplayName(RouteLeg* anyLeg, RouteLeg** viaLeg, RouteLeg** toLeg, int32_t n, const FmcRoute* route,
                          char* via, char* to);
// The number of lines that carry a VIA text.
int32_t CountViaLines(const FmcRoute* route);
// The number of VIA/TO lines (every line counted; a lone approach leg in front of
// the runway is a line of its own); 0 for a route without legs.
int32_t GroupRouteLines(const FmcRoute* route);
// floor(n / 5) + 1 as the route pages form it in floating point: the pages of a
// list of n lines or legs, five a page, with room for the line after the last.
int32_t RouteListPageCount(int32_t n);
