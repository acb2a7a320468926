/*
 * Moves the autothrottle mode on from its current value, writing straight to the AFDS record
 * through a reference. Each call first applies power and availability, then may open the speed
 * window, and last runs the transitions of the mode that came out of the first part, at most one
 * per call.
 */
#include "afds/autothrottle_modes.h"

#include "afds/afds_common.h"
#include "afds/module/sim_access.h"
#include "gaugekit/gauge_common.h"

namespace {

constexpr float kEngineAvailablePercent = 40.0f;
constexpr float kIdleFirstValuePercent = 34.0f;
constexpr double kSpeedWindowOpenAboveFt = 400.0;

bool Airborne() { return afdsRecord->airGroundState == AIR_GROUND_AIRBORNE; }
bool FlightLevelChangeActive() { return afdsRecord->pitchModeActive == PITCH_FLCH; }

void OpenSpeedWindow() {
    const int32_t mode = afdsRecord->autothrottleMode;
    const int32_t pitch = afdsRecord->pitchModeActive;
    const bool opens = mode == AT_SPD || mode == AT_GA || pitch == PITCH_FLCH ||
                       (pitch == PITCH_FD_TAKEOFF && afdsRecord->radioHeight > kSpeedWindowOpenAboveFt);
    // A window already open is left alone, so a selected speed is not overwritten with the current
    // airspeed.
    if (afdsRecord->speedIntervention != 0 || !opens) return;
    afdsRecord->speedIntervention = 1;
    afdsRecord->speedWindowMach = SPEED_WINDOW_KNOTS;
    afdsRecord->speedWindow = static_cast<int16_t>(Clamp(RoundHalfUp(SimToken(TOKEN_IAS_KT)), kSpeedWindowMinKt, kSpeedWindowMaxKt));
}

}  // namespace

void UpdateAutothrottleMode() {
    int32_t& mode = afdsRecord->autothrottleMode;
    const int32_t failure = afdsRecord->autothrottleFailure;

    if (!LeftMainBusPowered() && mode > AT_OFF && mode != AT_UNAVAILABLE) mode = AT_ARMED;

    const bool enginesStopped = cockpitStateRecord->leftEngineSpeed < kEngineAvailablePercent &&
                                cockpitStateRecord->rightEngineSpeed < kEngineAvailablePercent;
    if (enginesStopped || failure == AUTOTHROTTLE_FAILURE_UNAVAILABLE) {
        // OFF and ARMED are left as they are. The recovery below leads to ARMED, not to the mode
        // held before the loss.
        if (mode > AT_ARMED) mode = AT_UNAVAILABLE;
    } else if (mode == AT_UNAVAILABLE) {
        mode = AT_ARMED;
    }

    OpenSpeedWindow();

    const bool captureLatched = afdsRecord->altitudeCaptureLatch != 0;
    switch (mode) {
        case AT_THROTTLE_HOLD:
            // With the altitude capture latched this passes through AT_FLCH; the next call moves
            // on to AT_SPD if airborne and without a failure.
            if (FlightLevelChangeActive() && captureLatched) mode = AT_FLCH;
            break;
        case AT_N1:
            if (failure == AUTOTHROTTLE_FAILURE_BLOCKS_N1) mode = AT_UNAVAILABLE;
            else if (afdsRecord->airGroundState == AIR_GROUND_TAKEOFF_ROLL) mode = AT_THROTTLE_HOLD;
            break;
        case AT_SPD:
            if (!Airborne()) mode = AT_ARMED;
            break;
        case AT_FLCH:
            if (failure == AUTOTHROTTLE_FAILURE_BLOCKS_N1) {
                mode = AT_UNAVAILABLE;
            } else if (Airborne()) {
                // With the window at 10000 ft, the aircraft at 12000 ft, left N1 at 33 percent and
                // no capture, 33 is below 34 and the target lies below, so the mode becomes
                // throttle hold.
                if (!FlightLevelChangeActive() || captureLatched) mode = AT_SPD;
                else if (cockpitStateRecord->leftN1Percent < kIdleFirstValuePercent &&
                         afdsRecord->altitudeWindow < SimToken(TOKEN_ALTITUDE_FT)) {
                    mode = AT_THROTTLE_HOLD;   // descending at idle
                }
            } else {
                mode = AT_ARMED;
            }
            break;
        case AT_VNAV:
            if (failure == AUTOTHROTTLE_FAILURE_BLOCKS_N1) mode = AT_UNAVAILABLE;
            break;
        case AT_GA:
            if (failure == AUTOTHROTTLE_FAILURE_BLOCKS_N1) mode = AT_UNAVAILABLE;
            else if (!Airborne()) mode = AT_ARMED;
            break;
        default:
            break;
    }
}
