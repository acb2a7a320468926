#include "fmc/route/route_files.h"

int32_t CheckRouteFile(const char*) { return 0; }

void LoadSaveRouteByName(FmcRoute*, FmcRoute*, FmcStateRecord*, int32_t, int32_t, const char*, char*, char*, int32_t) {}
