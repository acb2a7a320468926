#include "systems/systems_update.h"

void SystemsUpdate() {}
