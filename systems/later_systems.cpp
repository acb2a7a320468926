#include "systems/later_systems.h"

// Hydraulic systems, ram air turbine, surface authorities, spoilers.
void UpdateFlightControls() {}
