// ComputeWind: the FMS cycle's air-data update. The same computation as the
// navigation cycle's (the air vector on the true heading plus the wind gives the
// ground speed and track), with the true airspeed kept unrounded and the wind
// direction kept true as well, for the pages and the predictions. Without the
// thrust module's air data nothing changes.
#include <cmath>

#include "fmc/cycle/fms_upkeep.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/nav_tokens.h"
#include "gaugekit/records/air_data_block.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

namespace {

constexpr double kPiAirData = 3.141592654;
constexpr double kTwoPiTrack = 6.283185308;
constexpr double kWindTokenToKt = 1.9394;

double WrapDegrees(double deg) {
    if (deg < 0.0) return deg + 360.0;
    if (deg > 360.0) return deg - 360.0;
    return deg;
}

}  // namespace

void ComputeWind() {
    if (cockpitStateRecord == nullptr || cockpitStateRecord->airDataBlock == nullptr) return;
    if (ImportTable.PANELSentry.fnptr == nullptr) return;
    NavAirData& air = navState.air;
    const double tas = cockpitStateRecord->airDataBlock->trueAirspeedKt;
    const double variation = ReadNavToken(TOKEN_MAGNETIC_VARIATION);
    const double heading = ReadNavToken(TOKEN_TRUE_HEADING) * kPiAirData / 180.0;
    const double windNorth = ReadNavToken(TOKEN_WIND_NORTH) * kWindTokenToKt;
    const double windEast = ReadNavToken(TOKEN_WIND_EAST) * kWindTokenToKt;
    const double groundNorth = tas * std::cos(heading) + windNorth;
    const double groundEast = tas * std::sin(heading) + windEast;

    air.fmsTrueAirspeedKt = tas;
    air.trueAirspeedKt = static_cast<float>(tas);
    air.windSpeedKt = std::sqrt(windNorth * windNorth + windEast * windEast);
    const double trueFrom = (std::atan2(windEast, windNorth) + kPiAirData) * 180.0 / kPiAirData;
    air.trueWindDirectionDeg = WrapDegrees(static_cast<float>(trueFrom));
    air.windDirectionDeg = WrapDegrees(static_cast<float>(trueFrom - variation));
    air.groundSpeedKt = std::sqrt(groundNorth * groundNorth + groundEast * groundEast);
    if (air.windSpeedKt < 1.0 || ReadNavToken(TOKEN_ON_GROUND) == 1.0) {
        air.trackDeg = static_cast<float>(ReadNavToken(TOKEN_MAGNETIC_HEADING));
    } else {
        const float track = static_cast<float>((std::atan2(groundEast, groundNorth) + kTwoPiTrack) * 180.0 / kPiAirData -
                                               variation);
        air.trackDeg = WrapDegrees(track);
    }
}
