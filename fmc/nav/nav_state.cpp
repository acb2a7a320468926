#include "fmc/nav/nav_state.h"

#include "fmc/nav/magnetic_model.h"

NavState navState;

void InitNavState() {
    navState = NavState{};
    navState.previousFixDistanceNm = kPassingDetectorReset;
    ResetMagneticModel();
}
