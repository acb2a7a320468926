// The earth geometry the route code calls, from the navigation library (fmcnav).
// Declared here rather than through fmcnav's header, which carries partial
// copies of the route records that this folder defines in full; both name the
// same bytes, and only scalar arguments cross here.
#pragma once

// Great-circle distance, nm.
double GreatCircleDistance(double lat1, double lon1, double lat2, double lon2);
// Distance in nm and initial true course in radians (0..2 pi).
void DistanceAndCourse(double lat1, double lon1, double lat2, double lon2, float* distanceNm, float* courseRad);
