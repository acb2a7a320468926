// What one inertial reference unit shows: the simulator's position and heading
// moved by the unit's stored offsets. 99999.0 while the unit is not in NAV (or,
// for the heading, not in ATT either).
#pragma once

#include <cstdint>

// An IRU entry or output that holds 99999.0: nothing entered (tested, as the
// IRS logic does, by the double's high half).
bool IruNoEntry(const double& value);

double IruLatitude(int32_t unit);
// Reads the unit's latitude output, which the IRS logic stores just before.
double IruLongitude(int32_t unit);
double IruHeading(int32_t unit);

// The aircraft's position from the simulator's tokens, degrees.
double AircraftLatitudeDeg();
double AircraftLongitudeDeg();

void ResetIruReadoutState();
