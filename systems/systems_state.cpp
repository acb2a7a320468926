/*
 * Holds the one state object the systems share, resets it by assignment and wraps the random draw.
 */
#include "systems/systems_state.h"

#include "win32/crt.h"

SystemsState systemsState;

int32_t SystemsRandom() { return crt_rand(); }

void ResetSystemsState() { systemsState = {}; }
