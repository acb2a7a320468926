// ComputeWind: the FMS cycle's air-data update. The navigation cycle's wind
// triangle (SolveWindTriangle), with the true airspeed kept unrounded and the wind
// direction kept true as well, for the pages and the predictions. Without the
// thrust module's air data nothing changes.
#include <cmath>

#include "fmc/cycle/fms_upkeep.h"
#include "fmc/nav/lateral_guidance.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/nav_tokens.h"
#include "gaugekit/records/air_data_block.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

void ComputeWind() {
    if (cockpitStateRecord == nullptr || cockpitStateRecord->airDataBlock == nullptr) return;
    if (ImportTable.PANELSentry.fnptr == nullptr) return;
    NavAirData& air = navState.air;
    const double tas = cockpitStateRecord->airDataBlock->trueAirspeedKt;
    const double variation = ReadNavToken(TOKEN_MAGNETIC_VARIATION);
    const double trueHeadingDeg = ReadNavToken(TOKEN_TRUE_HEADING);
    const double windNorth = ReadNavToken(TOKEN_WIND_NORTH);
    const double windEast = ReadNavToken(TOKEN_WIND_EAST);
    const WindTriangle w = SolveWindTriangle(tas, trueHeadingDeg, windNorth, windEast);

    air.fmsTrueAirspeedKt = tas;
    air.trueAirspeedKt = static_cast<float>(tas);
    air.windSpeedKt = w.windSpeedKt;
    air.trueWindDirectionDeg = WrapDegreesKeeping360(static_cast<float>(w.windFromTrueDeg));
    air.windDirectionDeg = WrapDegreesKeeping360(static_cast<float>(w.windFromTrueDeg - variation));
    air.groundSpeedKt = w.groundSpeedKt;
    if (air.windSpeedKt < 1.0 || ReadNavToken(TOKEN_ON_GROUND) == 1.0) {
        air.trackDeg = static_cast<float>(ReadNavToken(TOKEN_MAGNETIC_HEADING));
    } else {
        air.trackDeg = WrapDegreesKeeping360(static_cast<float>(w.trackTrueDeg - variation));
    }
}
