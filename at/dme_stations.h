// The DmeStationTable in the CockpitStateRecord: entry 0 the left DME receiver,
// entry 1 the right, entries 2..5 the four nearest DME-capable stations. The
// warning cycle rebuilds it from the navaid list every 3 s (SearchNearbyStations);
// between searches the 100-ms cycle refreshes the bearing and slant range of the
// two receivers' stations (UpdateDmeSlantRanges).
#pragma once

#include <cstdint>

// Inputs the other cycles keep for the search: the aircraft position as the
// warning cycle last computed it (degrees; longitude east positive in -180..180)
// and the radio altitude as the 200-ms cycle last copied it (feet).
struct DmeSearchInputs {
    float latitudeDeg;
    float longitudeDeg;
    float radioAltitudeFt;
};
extern DmeSearchInputs dmeInputs;

// Great-circle distance (nm, earth radius 3438 nm) and bearing from the first
// point to the second (radians, less the magnetic variation of token 82, not
// wrapped). Degrees in, north and east positive.
void GreatCircleDistanceBearing(double lat1, double lon1, double lat2, double lon2, float* distanceNm,
                                float* bearingRad);

void SearchNearbyStations();
void UpdateDmeSlantRanges();

// The slant range of a station d nm away: the radio altitude counts in statute
// miles (feet / 5280), as the DME readout counts it.
float SlantRangeNm(float distanceNm, float radioAltitudeFt);

void ResetDmeStations();
