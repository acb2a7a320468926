// The planned descent: from the cruise altitude, ten pitch-over points, an idle
// descent on the descent speed schedule with a deceleration before each speed
// limit, and a fixed approach at the end, written point by point into the
// DescentPathTable that the thrust module publishes; optionally continued along
// the route's later altitude constraints.
#pragma once

#include <cstdint>

#include "gaugekit/records/descent_path_table.h"
#include "fmc/nav/nav_records.h"
#include "gaugekit/records/cockpit_state_record.h"

// Builds the path into CockpitStateRecord.navGuidance.descentPath. With an end
// leg the end altitude is the leg's altitude constraint and the route after it
// is followed. Outputs: distance from the top of descent to the end altitude
// (nm), time (hours) and the fuel change (negative, 1000 lb). Answers 1.0; 0.0
// with zero outputs when there is nothing to build with (no table, no aircraft
// data, no weight, an idle that does not descend), the table then holding an
// empty path.
double BuildDescentPath(double weightKlb, int32_t cruiseAltFt, int32_t endAltFt, double* distanceNm, double* timeHours,
                        double* fuelKlb, const CockpitStateRecord* cockpit, const PerformanceRecord* performance,
                        const RouteLeg* endLeg);

// The end point of a built path: the first point whose segment distance and
// gradient are 0 (the last entry when none is).
int32_t DescentPathEndIndex(const DescentPathTable* table);
// The path's altitude `distanceNm` from the top of descent, and the segment it
// lies on, for the guidance that follows the path. Every index stays within the
// path: beyond its end the end altitude holds; a segment of no length gives its
// own altitude; before the top of descent the path rises on a 0.05 gradient.
// Answers 0 (nothing written) when there is no path.
int32_t DescentPathAltitudeAt(const DescentPathTable* table, double distanceNm, double* altitudeFt, int32_t* segment);
