/*
 * The alternate gear handler accepts the call, changes nothing and returns 0.
 */
#include "systems/electrics_switch_handlers.h"

BOOL FSAPI SetAlternateGear(PPIXPOINT, FLAGS32) { return 0; }
