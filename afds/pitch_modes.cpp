/*
 * Runs the vertical modes frame by frame and turns the active one into a vertical-speed command
 * for the trim law. AfdsPitchModeLogic compares the shared afdsRecord with the copy kept from the
 * last run, applies the trim check, lets RunArmedMode promote an armed mode, and then flies the
 * active mode in that same run. Modes that climb or descend to an altitude pass their command
 * through AltitudeCapture and change to ALT HOLD on reaching it. While altitudeCaptureLatch is set
 * they leave targetAltitude alone, so turning the MCP altitude knob does not move a capture in
 * progress. The copy is saved last, after the modes have run.
 */
#include "afds/pitch_modes.h"

#include <cmath>
#include <cstdlib>

#include "afds/afds_common.h"
#include "afds/pitch_laws.h"
#include "afds/roll_modes.h"
#include "afds/module/sim_access.h"
#include "gaugekit/gauge_common.h"
#include "systems/alert_tones.h"

namespace {

constexpr double kVnavEngageHeightFt = 400.0;
constexpr double kGlideSlopeCaptureDeviation = 0.16;
constexpr double kFlareArmHeightFt = 80.0;
constexpr double kFlareFloorHeightFt = 10.0;
constexpr double kRetardHeightFt = 60.0;
constexpr int32_t kEngageAltHoldBelowFpm = 200;
constexpr int32_t kTakeoffSpeedMarginKt = 15;
constexpr float kEngineRunningPercent = 50.0f;
// The 3-degree glide path: ft/min per knot of ground speed is 101.284 x tan(3 deg).
constexpr double kGlidePathFpmPerKt = -101.284;
constexpr double kGlidePathDeg = 3.0;

// The speeds the MCP window can show: knots, or Mach x 1000.

// The record as the previous run left it (zero before the first run).
// The pitch modes' state between frames, at its values at load: the record as
// the last frame left it, and the takeoff speed target.
struct PitchModeState {
    AfdsRecord previous = {};
    double takeoffTargetSpeedKt = 0.0;
};
PitchModeState pitchMode = {};

void SetAutothrottleMode(int32_t mode) { afdsRecord->autothrottleMode = mode; }

// The FMC's target speed is taken only when the window could show it; a zero or
// a mark value leaves the window as it is.
void TakeVnavTargetSpeed() {
    // Only the low 16 bits count, read as signed: a mark such as 0xFFFF becomes -1 and fails both
    // range tests.
    const int32_t speed = static_cast<int16_t>(cockpitStateRecord->navGuidance.targetSpeed & 0xFFFF);
    const bool knots = speed >= kSpeedWindowMinKt && speed <= kSpeedWindowMaxKt;
    const bool mach = speed >= kSpeedWindowMinMachX1000 && speed <= kSpeedWindowMaxMachX1000;
    if (!knots && !mach) return;
    afdsRecord->speedWindow = static_cast<int16_t>(speed);
    afdsRecord->speedWindowMach = mach ? SPEED_WINDOW_MACH : SPEED_WINDOW_KNOTS;
}

// Steers to the FMC's altitude, its fraction dropped, without going through AltitudeCapture. With
// the latch cleared, a mode entered later takes its target from the MCP window again.
void HoldFmcAltitude(double fmcAltitudeFt) {
    PitchControlLaw(static_cast<int32_t>(AltitudeHoldVerticalSpeed(std::trunc(fmcAltitudeFt))));
    afdsRecord->altitudeCaptureLatch = 0;
}

// Exact equality with no tolerance. The altitude comes in as a whole number, so a target with a
// fraction never matches.
bool AtTarget(int32_t altitudeFt, double targetFt) { return altitudeFt == targetFt; }

// Tries to promote the armed mode; RunActiveMode follows at once, so a mode engaged here is flown
// without waiting a frame. A nonzero holdFlag suspends the cancellations for lost guidance but not
// the engagements.
void RunArmedMode() {
    const int32_t hold = hubMainRecord->holdFlag;
    const NavGuidanceBlock& guidance = cockpitStateRecord->navGuidance;
    switch (afdsRecord->pitchModeArmed) {
        case PITCH_VNAV:
            if (guidance.verticalState == VERTICAL_GUIDANCE_NONE && hold == 0) {
                CancelPitchMode(PITCH_VNAV);
            } else if (afdsRecord->navigationFailure >= NAVIGATION_FAILURE_VNAV_LNAV && hold == 0) {
                CancelPitchMode(PITCH_VNAV);
            } else if (afdsRecord->radioHeight >= kVnavEngageHeightFt && guidance.verticalState != VERTICAL_GUIDANCE_NONE) {
                // Must come before EngagePitchMode, which overwrites the active mode. VNAV is the
                // armed mode here, so this is true only when G/S is the active one, and the
                // localizer is then armed again.
                if (IsPitchModeActiveOrArmed(PITCH_GS)) afdsRecord->rollModeArmed = ROLL_LOC;
                EngagePitchMode(PITCH_VNAV);
                ResetTargetVerticalSpeed();
                afdsRecord->speedIntervention = 0;
                afdsRecord->altitudeCaptureLatch = 0;
                if (AutothrottleEngaged()) SetAutothrottleMode(AT_VNAV);
            }
            break;
        case PITCH_GS: {
            const int32_t signal = NavSignalState();
            if (signal != 4 && signal != 6 && hold == 0) CancelPitchMode(PITCH_GS);
            const double deviation = SimToken(TOKEN_GLIDESLOPE_DEVIATION);
            // A deviation of exactly zero does not count as a capture; otherwise either side of
            // the path will do, as long as it is within 0.16.
            if (deviation != 0.0 && std::fabs(deviation) < kGlideSlopeCaptureDeviation) {
                EngagePitchMode(PITCH_GS);
                afdsRecord->altitudeCaptureLatch = 0;
                const int32_t at = afdsRecord->autothrottleMode;
                // Relies on the numeric order of the autothrottle modes: those below
                // AT_THROTTLE_HOLD keep their setting, while the higher ones, except unavailable,
                // change to speed.
                if (at >= AT_THROTTLE_HOLD && at != AT_UNAVAILABLE) SetAutothrottleMode(AT_SPD);
            }
            break;
        }
        case PITCH_FLARE:
            if (afdsRecord->radioHeight <= kFlareArmHeightFt) {
                afdsRecord->pitchModeArmed = PITCH_NONE;
                afdsRecord->pitchModeActive = PITCH_FLARE;
            }
            break;
        default:
            break;
    }
}

// Flies the FMC's vertical guidance within the limit of the MCP altitude. workingTarget carries
// the outcome to the end: it starts as the window altitude, and a branch that finds the path
// blocked sets it to the present altitude, which the final test reads as a stop.
void RunVnav(int32_t altitudeFt) {
    const NavGuidanceBlock& guidance = cockpitStateRecord->navGuidance;
    if (hubMainRecord->holdFlag == 0) {
        if (afdsRecord->navigationFailure >= NAVIGATION_FAILURE_VNAV_LNAV) {
            CancelPitchMode(PITCH_VNAV);
            afdsRecord->pitchModeChanged = 1;
            afdsRecord->pitchModeActive = PITCH_ALT_HOLD;
            if (AutothrottleEngaged()) SetAutothrottleMode(AT_SPD);
            return;
        }
        const int32_t at = afdsRecord->autothrottleMode;
        // The first run in VNAV, or the first after the autothrottle was off, selects AT_VNAV from
        // any engaged mode. Later runs only replace modes from AT_THROTTLE_HOLD to AT_GA, so a
        // lower mode chosen afterwards stands.
        if ((AutothrottleEngaged() && (pitchMode.previous.pitchModeActive != PITCH_VNAV || pitchMode.previous.autothrottleMode == AT_OFF)) ||
            (at >= AT_THROTTLE_HOLD && at <= AT_GA && at != AT_VNAV)) {
            SetAutothrottleMode(AT_VNAV);
        }
    }
    const double fmcAltitude = guidance.targetAltitude;
    const double window = afdsRecord->altitudeWindow;
    double workingTarget = window;
    switch (guidance.verticalState) {
        case VERTICAL_GUIDANCE_NONE:
            // CancelPitchMode leaves PITCH_NONE behind, so ALT HOLD has to be written after it.
            CancelPitchMode(PITCH_VNAV);
            afdsRecord->pitchModeChanged = 1;
            afdsRecord->pitchModeActive = PITCH_ALT_HOLD;
            if (AutothrottleEngaged()) SetAutothrottleMode(AT_SPD);
            return;
        case VERTICAL_GUIDANCE_CHANGE: {
            const bool climbing = fmcAltitude >= altitudeFt;
            // The nearer limit wins. Climbing from 10000 with the FMC at 24000 and the window at
            // 18000, the target is 18000. A window of 8000 would give 8000, which is not above the
            // aircraft, so the climb stops at once.
            const double target = climbing ? std::fmin(fmcAltitude, window) : std::fmax(fmcAltitude, window);
            if (climbing ? target > altitudeFt : target < altitudeFt) {
                const int32_t command = TargetVerticalSpeed(altitudeFt, target);
                PitchControlLaw(AltitudeCapture(command, target, altitudeFt));
            } else {
                workingTarget = altitudeFt;
            }
            break;
        }
        case VERTICAL_GUIDANCE_HOLD: {
            afdsRecord->pitchTrimHold = 0;
            ResetTargetVerticalSpeed();
            // The higher of the two altitudes is the floor for the descent: with the FMC at 3000
            // and the window at 5000, the path is flown down to 5000 only.
            const double target = std::fmax(fmcAltitude, window);
            const int32_t vnavVerticalSpeed = guidance.targetVerticalSpeed;
            if (vnavVerticalSpeed == 0) {
                // One-sided: anything from far below the FMC altitude up to 100 ft above it steers
                // to that altitude. Higher than that, no command is sent in this run.
                if (altitudeFt - fmcAltitude <= 100.0) {
                    HoldFmcAltitude(fmcAltitude);
                } else if (target > altitudeFt) {
                    workingTarget = altitudeFt;
                }
            } else if (target > altitudeFt) {
                // Only the MCP altitude stops the path. Below the FMC's own
                // altitude (a capture that went past it) VNAV holds that altitude.
                if (window > altitudeFt) workingTarget = altitudeFt;
                else HoldFmcAltitude(fmcAltitude);
            } else {
                PitchControlLaw(AltitudeCapture(vnavVerticalSpeed, target, altitudeFt));
            }
            break;
        }
        default:
            break;
    }
    // The second test tells an MCP stop from an arrival at the FMC's own altitude. At 18000 with
    // the FMC at 24000 the mode drops to ALT HOLD; at 24000 with the FMC at 24000 VNAV stays
    // active and goes on taking the FMC speed.
    if (workingTarget == altitudeFt && RoundToHundred(altitudeFt) != fmcAltitude) {
        // The MCP altitude stopped the path: hold here.
        afdsRecord->pitchModeActive = PITCH_ALT_HOLD;
        if (AutothrottleEngaged()) SetAutothrottleMode(AT_SPD);
    } else if (afdsRecord->speedIntervention == 0) {
        TakeVnavTargetSpeed();
    }
    // A stop at the MCP altitude also ends here with the flag clear; only the early returns above,
    // where guidance failed, leave it set.
    afdsRecord->pitchModeChanged = 0;
}

// Adds a correction for deviation to the descent rate of a 3-degree path. While the signal is lost
// no command goes to the law, and glideSlopeSignalLost, once set, stays until the active mode
// changes.
void RunGlideSlope() {
    ResetTargetVerticalSpeed();
    afdsRecord->pitchTrimHold = kPitchTrimHoldGlideSlope;
    const int32_t signal = NavSignalState();
    if (signal != 4 && signal != 6) {
        if (hubMainRecord->holdFlag == 0) {
            afdsRecord->pitchModeChanged = 1;
            afdsRecord->glideSlopeSignalLost = 1;
        }
        return;
    }
    afdsRecord->pitchModeChanged = 0;
    // About -5.31 ft/min for each knot, so 140 kt gives roughly -743 ft/min.
    const double nominal = kGlidePathFpmPerKt * std::tan(kGlidePathDeg * M_PI / 180.0) * afdsRecord->speedKt;
    // The gain shrinks with height below 500 ft, since the same deviation is then a smaller
    // distance from the path. A deviation of 0.1 gives 350 ft/min at 500 ft but 70 at 100 ft. A
    // positive deviation steepens the descent.
    const double correction = Clamp(std::fabs(std::fmin(afdsRecord->radioHeight, 500.0)) *
                                        SimToken(TOKEN_GLIDESLOPE_DEVIATION) * 0.002 * 3500.0,
                                    -500.0, 500.0);
    PitchControlLaw(static_cast<int32_t>(nominal - correction));
}

// On the ground this only prepares the speed target; once airborne it flies the climb until the
// autopilot is engaged or the window altitude is reached.
void RunFlightDirectorTakeoff(int32_t altitudeFt) {
    ResetTargetVerticalSpeed();
    afdsRecord->pitchTrimHold = 0;
    const bool airborne = afdsRecord->airGroundState == AIR_GROUND_AIRBORNE;
    if (!airborne) {
        // Recomputed on each ground run and frozen at liftoff. At 140 kt with the window at 150
        // the target is 165; with either engine below 50 percent the margin comes off again,
        // leaving 150.
        double target = std::fmax(SimToken(TOKEN_IAS_KT) + kTakeoffSpeedMarginKt, afdsRecord->speedWindow + kTakeoffSpeedMarginKt);
        if (cockpitStateRecord->leftEngineSpeed < kEngineRunningPercent ||
            cockpitStateRecord->rightEngineSpeed < kEngineRunningPercent) {
            target -= kTakeoffSpeedMarginKt;
        }
        pitchMode.takeoffTargetSpeedKt = target;
        afdsRecord->altitudeCaptureLatch = 0;
    }
    if (afdsRecord->flightDirectorOn == 0 || FlightDirectorPitchFailed(afdsRecord->flightDirectorFailure)) {
        CancelPitchMode(PITCH_FD_TAKEOFF);
        return;
    }
    if (!airborne) return;
    if (afdsRecord->altitudeCaptureLatch == 0) afdsRecord->targetAltitude = afdsRecord->altitudeWindow;
    const int32_t command = TargetVerticalSpeed(altitudeFt, afdsRecord->targetAltitude);
    PitchControlLaw(AltitudeCapture(command, afdsRecord->targetAltitude, altitudeFt));
    if (afdsRecord->autopilotStatus == AP_ENGAGED) {
        // Engaging the autopilot hands over to V/S at the present rounded rate, so the climb
        // carries on without a jump in the command. The altitude test after it can still override
        // this with ALT HOLD.
        afdsRecord->verticalSpeedWindow = RoundedVerticalSpeed();
        afdsRecord->pitchModeActive = PITCH_VS;
        if (AutothrottleEngaged()) SetAutothrottleMode(AT_SPD);
    }
    if (AtTarget(altitudeFt, afdsRecord->altitudeWindow)) afdsRecord->pitchModeActive = PITCH_ALT_HOLD;
}

void RunActiveMode(int32_t altitudeFt, bool trimCheckFired) {
    switch (afdsRecord->pitchModeActive) {
        case PITCH_NONE:
            afdsRecord->altitudeCaptureLatch = 0;
            afdsRecord->pitchTrimHold = 0;
            ResetTargetVerticalSpeed();
            // After the trim check dropped the mode, no default mode comes back in
            // the same run: the law would only fight the frozen trim.
            if (afdsRecord->autopilotStatus == AP_ENGAGED && !trimCheckFired) {
                afdsRecord->verticalSpeedWindow = RoundedVerticalSpeed();
                // The window value is a multiple of 100, so 0 and 100 ft/min either way level off
                // in ALT HOLD, while 200 or more continues in V/S.
                afdsRecord->pitchModeActive =
                    std::abs(afdsRecord->verticalSpeedWindow) < kEngageAltHoldBelowFpm ? PITCH_ALT_HOLD : PITCH_VS;
            }
            break;
        case PITCH_ALT_HOLD:
            afdsRecord->pitchTrimHold = 0;
            ResetTargetVerticalSpeed();
            afdsRecord->altitudeCaptureLatch = 0;
            if (afdsRecord->autothrottleMode == AT_GA) SetAutothrottleMode(AT_SPD);
            // The first run after a reset levels off and takes the present altitude as the target;
            // later runs steer back to it. The request stays pending through other modes until
            // this branch consumes it.
            if (afdsRecord->altitudeHoldReset != 0) {
                PitchControlLaw(0);
                afdsRecord->targetAltitude = RoundHalfUp(altitudeFt);
                afdsRecord->altitudeHoldReset = 0;
            } else {
                PitchControlLaw(static_cast<int32_t>(AltitudeHoldVerticalSpeed(std::trunc(afdsRecord->targetAltitude))));
            }
            break;
        case PITCH_VS: {
            afdsRecord->pitchTrimHold = 0;
            ResetTargetVerticalSpeed();
            const double window = afdsRecord->altitudeWindow;
            const int32_t windowVs = afdsRecord->verticalSpeedWindow;
            // The window becomes the target only when it is more than 25 ft away and the selected
            // rate leads towards it. At 5000 ft with 8000 in the window, +1000 ft/min takes the
            // new target and -1000 keeps the old one.
            if (afdsRecord->altitudeCaptureLatch == 0 &&
                ((altitudeFt - window > 25.0 && windowVs < 0) || (altitudeFt - window < -25.0 && windowVs > 0))) {
                afdsRecord->targetAltitude = window;
            }
            if (windowVs != 0) PitchControlLaw(AltitudeCapture(windowVs, afdsRecord->targetAltitude, altitudeFt));
            else PitchControlLaw(0);
            if (AtTarget(altitudeFt, afdsRecord->targetAltitude)) afdsRecord->pitchModeActive = PITCH_ALT_HOLD;
            break;
        }
        case PITCH_FLCH: {
            const int32_t at = afdsRecord->autothrottleMode;
            if ((AutothrottleEngaged() && (pitchMode.previous.autothrottleMode == AT_OFF || pitchMode.previous.pitchModeActive != PITCH_FLCH)) ||
                (at >= AT_N1 && at <= AT_GA)) {
                SetAutothrottleMode(AT_FLCH);
            }
            if (afdsRecord->altitudeCaptureLatch == 0) afdsRecord->targetAltitude = afdsRecord->altitudeWindow;
            const int32_t command = TargetVerticalSpeed(altitudeFt, afdsRecord->targetAltitude);
            PitchControlLaw(AltitudeCapture(command, afdsRecord->targetAltitude, altitudeFt));
            if (AtTarget(altitudeFt, afdsRecord->targetAltitude)) afdsRecord->pitchModeActive = PITCH_ALT_HOLD;
            break;
        }
        case PITCH_VNAV:
            RunVnav(altitudeFt);
            break;
        case PITCH_GS:
            RunGlideSlope();
            break;
        case PITCH_FD_TAKEOFF:
            RunFlightDirectorTakeoff(altitudeFt);
            break;
        case PITCH_TOGA: {
            if (afdsRecord->altitudeCaptureLatch == 0) afdsRecord->targetAltitude = afdsRecord->altitudeWindow;
            const double target = afdsRecord->targetAltitude;
            // A go-around always asks for at least 500 ft/min up, even when the target lies at or
            // below the aircraft; in that case AltitudeCapture receives 0 as its altitude.
            const double command = Clamp<double>(TargetVerticalSpeed(altitudeFt, target), 500.0, 2000.0);
            PitchControlLaw(AltitudeCapture(static_cast<int32_t>(command), target > altitudeFt ? target : 0.0, altitudeFt));
            if (AtTarget(altitudeFt, afdsRecord->targetAltitude)) {
                afdsRecord->pitchModeActive = PITCH_ALT_HOLD;
                if (afdsRecord->autothrottleMode == AT_GA) SetAutothrottleMode(AT_SPD);
            }
            break;
        }
        case PITCH_FLARE: {
            ResetTargetVerticalSpeed();
            afdsRecord->pitchTrimHold = kPitchTrimHoldHigh;
            int32_t command = -50;
            // The height test comes first, so at 10 ft or less the command is -1500 whatever the
            // sink rate. Above that, sinking at 700 ft/min commands +150 to break the descent, and
            // sinking at 150 keeps -50.
            if (afdsRecord->radioHeight <= kFlareFloorHeightFt) command = -1500;
            else if (SimToken(TOKEN_VERTICAL_SPEED_RAW) * kFpmPerVerticalSpeedUnit < -200.0) command = 150;
            PitchControlLaw(command);
            if (afdsRecord->radioHeight <= kRetardHeightFt && afdsRecord->autothrottleMode == AT_SPD) {
                SetAutothrottleMode(AT_RETARD);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace

bool AutothrottleEngaged() {
    return afdsRecord->autothrottleMode > AT_OFF && afdsRecord->autothrottleMode != AT_UNAVAILABLE;
}

int32_t IsPitchModeActiveOrArmed(int32_t mode) {
    return afdsRecord->pitchModeActive == mode || afdsRecord->pitchModeArmed == mode ? 1 : 0;
}

void CancelPitchMode(int32_t mode) {
    if (afdsRecord->pitchModeActive == mode) afdsRecord->pitchModeActive = PITCH_NONE;
    if (afdsRecord->pitchModeArmed == mode) afdsRecord->pitchModeArmed = PITCH_NONE;
}

// Takes the mode out of the armed slot but leaves a different armed mode waiting.
void EngagePitchMode(int32_t mode) {
    if (afdsRecord->pitchModeArmed == mode) afdsRecord->pitchModeArmed = PITCH_NONE;
    afdsRecord->pitchModeActive = mode;
}

int32_t RoundedVerticalSpeed() {
    const int32_t rounded = RoundToHundred(SimToken(TOKEN_VERTICAL_SPEED_RAW) * kFpmPerVerticalSpeedUnit);
    if (std::abs(rounded) < 100) return 0;
    return Clamp(rounded, kVerticalSpeedWindowMinFpm, kVerticalSpeedWindowMaxFpm);
}

// The gain falls from 3 to 2 between 100 and 200 ft of error, and the pieces meet without a step:
// 100 ft gives 300 ft/min, 150 gives 375 and 200 gives 400. The limit of 1500 is reached at 750
// ft.
double AltitudeHoldVerticalSpeed(double targetFt) {
    const double error = targetFt - AltitudeRoundedToTen();
    const double magnitude = std::fabs(error);
    double command;
    if (magnitude < 100.0) command = 3.0 * error;
    else if (magnitude <= 200.0) command = (4.0 - 0.01 * magnitude) * error;
    else command = 2.0 * error;
    return Clamp(command, -1500.0, 1500.0);
}

double TakeoffTargetSpeedKt() { return pitchMode.takeoffTargetSpeedKt; }

void AfdsPitchModeLogic() {
    const int32_t altitudeFt = AltitudeRoundedToTen();

    // Sees changes made since the end of the last run, such as a newly selected mode. Changes the
    // modes make themselves are already in the saved copy and do not ask for a new hold altitude.
    if (afdsRecord->pitchModeActive != pitchMode.previous.pitchModeActive) {
        afdsRecord->altitudeHoldReset = 1;
        afdsRecord->glideSlopeSignalLost = 0;
    } else if (afdsRecord->autopilotStatus != pitchMode.previous.autopilotStatus) {
        afdsRecord->altitudeHoldReset = 1;
    }

    bool trimCheckFired = false;
    const int32_t active = afdsRecord->pitchModeActive;
    if (afdsRecord->pitchTrimAvailable == 0 && active != PITCH_NONE && active != PITCH_FD_TAKEOFF &&
        hubMainRecord->holdFlag == 0) {
        QueueCautionTone(kToneRequestOnce, alertRecord);
        afdsRecord->autolandStatus = AUTOLAND_NONE;
        // Clears an armed flare too, which the assignment to pitchModeActive below would leave in
        // place.
        CancelPitchMode(PITCH_FLARE);
        CancelRollMode(ROLL_ROLLOUT);
        afdsRecord->pitchModeActive = PITCH_NONE;
        trimCheckFired = true;
    }

    RunArmedMode();
    RunActiveMode(altitudeFt, trimCheckFired);
    pitchMode.previous = *afdsRecord;
}

void ResetPitchModeState() { pitchMode = {}; }
