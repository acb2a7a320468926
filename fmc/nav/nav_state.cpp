#include "fmc/nav/nav_state.h"

#include "fmc/nav/magnetic_model.h"

// The passing detector starts reset, as after InitNavState.
NavState navState = {.air = {}, .previousFixDistanceNm = kPassingDetectorReset};

void InitNavState() {
    navState = NavState{};
    navState.previousFixDistanceNm = kPassingDetectorReset;
    ResetMagneticModel();
}
