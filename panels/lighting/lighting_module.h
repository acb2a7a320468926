// The lighting module `lite`: one gauge, BQ52.lighting, that lays the flood-light
// overlay over the 2-D panel at night while the panel lights are on and
// powered, and publishes that state in the CockpitStateRecord for the AFDS
// module's gauges.
#pragma once

#include <cstdint>

#include "panel/gauges.h"

extern GAUGEHDR lightingGauge;

// The header's own routines: install binds the module; draw decides the overlay.
void FSAPI InstallLightingGauge(PGAUGEHDR gauge);
void FSAPI FloodLightOverlay(PGAUGEHDR gauge);

// The probe's colour as last sampled, each 0..31 (RGB555).
struct AmbientColour {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};
AmbientColour SampledAmbientColour();

void ResetLightingModule();
