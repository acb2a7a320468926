// Keeping a route consistent after an edit, and the speed/altitude text of a leg:
// courses and distances, the constraint text and its font code, the clearing of
// predictions, and the clean-ups of procedure editing.
#pragma once

#include <cstdint>

#include "fmc/records/route_records.h"

// The constraint cell's font codes (the CDU renderer's size codes).
inline constexpr int32_t kSizeLarge = 0;
inline constexpr int32_t kSizeSmall = 1;
inline constexpr int32_t kSizeSmallFirst = 100;   // + n: the first n characters small
inline constexpr int32_t kSizeLargeFirst = 1000;  // + n: the first n characters large
// The buffer the pages pass to FormatLegConstraint; a text is cut to fit it.
inline constexpr int kConstraintTextBuffer = 40;

// Course and distance of every leg to the next; discontinuities move to the next
// leg's position plus 0.0001 degree; sets RouteChangedFlag when the route has a
// lateral offset.
void ComputeLegCourses(FmcRoute* route);
// The speed/altitude text of the LEGS and HOLD pages into buffer (at least 40
// bytes), with the transition altitude of the PerformanceRecord (feet). Nothing is
// written for constraint states other than 0 and 0x1111.
void FormatLegConstraint(const RouteLeg* leg, char* buffer, int32_t transitionAltitudeFt);
// The font code of that text.
int32_t LegConstraintIsEntered(const RouteLeg* leg, const char* text);
// Zeroes the predicted speeds and altitudes (the values of unset constraints).
void ClearUnsetConstraints(FmcRoute* route);

// Inserts a discontinuity and the runway extension waypoint "RX" + the arrival
// runway in front of the route's runway leg, at the given position; returns the
// extension leg (NULL when it became leg 1, or when the route has no runway leg).
RouteLeg* InsertRunwayExtension(FmcRoute* route, double latitude, double longitude);
// Deletes the first of two adjacent discontinuities.
void RemoveDoubleDiscontinuities(FmcRoute* route);
// Deletes the STAR runway-transition legs and the discontinuities they leave at
// the route's ends.
void RemoveStarRunwayTransitionLegs(FmcRoute* route);
// Appends b's legs to a when a ends where b begins (the common waypoint once);
// 1 when joined, else 0 with both unchanged. b is left empty when joined.
int32_t JoinRoutesAtSameWaypoint(FmcRoute* a, FmcRoute* b);
