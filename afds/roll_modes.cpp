/*
 * Runs the roll modes once a frame through AfdsRollModeLogic. It compares the shared record with
 * the copy kept from the last frame to find mode and autopilot changes, runs the armed mode's
 * capture test, then lets the active mode produce a command for RollControlLaw. The armed mode
 * goes first so that a mode captured in this frame is also flown in it. Modes hand over by writing
 * rollModeActive, either through EngageRollMode and CancelRollMode or directly when one falls back
 * to heading hold.
 */
#include "afds/roll_modes.h"

#include <cmath>

#include "afds/afds_common.h"
#include "afds/pitch_modes.h"
#include "afds/roll_laws.h"
#include "afds/module/sim_access.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/edge_detector.h"

namespace {

constexpr double kLnavEngageHeightFt = 400.0;
constexpr double kLocalizerCaptureDeviation = 127.0;
constexpr double kRolloutHeightFt = 5.0;
constexpr double kRolloutRudderCorrectionDeg = 2.0;
constexpr double kRollOutFirstBankDeg = 2.0;

// The roll modes' state between frames, at its values at load: the record as
// the last frame left it, and what the modes remember of it.
struct RollModeState {
    // All zero at load, so a nonzero mode or autopilot status in the first frame counts as a
    // change.
    AfdsRecord previous = {};
    ChangeDetector headingReference;   // true or magnetic, as the last frame had it
    // Written while a localizer mode runs and read when rollout engages, by which time that mode
    // is no longer active.
    double lastWindCorrectionDeg = 0.0;
};
RollModeState rollMode = {};

bool TrueHeadingReference() {
    return cockpitStateRecord->headingReferenceTrue != 0 || cockpitStateRecord->highLatitude != 0;
}

void SteerToHeading(double heading, double currentHeading, int32_t direction = 0) {
    RollControlLaw(BankFromHeadingError(BankLimit(), heading, currentHeading, direction));
}

double MagneticHeading() { return SimToken(TOKEN_MAGNETIC_HEADING); }

// Course 100 gives 280, 270 gives 450 - 360 = 90, and 180 gives 0 rather than 360.
double ReciprocalCourse(double course) {
    course += 180.0;
    return course > 359.0 ? course - 360.0 : course;
}

// A localizer capture: the heading window and the held heading take the course.
bool CaptureLocalizer(int32_t mode, bool backCourse) {
    const double deviation = SimToken(TOKEN_LOCALIZER_DEVIATION);
    // A deviation of exactly 0 is taken as no reading, not as being on the centerline. The negated
    // comparison also rejects NaN.
    if (deviation == 0.0 || !(std::fabs(deviation) < kLocalizerCaptureDeviation)) return false;
    const int32_t runwayCourse = afdsRecord->runwayCourse;
    // The course in the record wins when it lies in 1..360; otherwise the receiver's course is
    // used.
    double course = runwayCourse >= 1 && runwayCourse <= 360 ? runwayCourse : SimToken(TOKEN_LOCALIZER_COURSE);
    if (backCourse) course = ReciprocalCourse(course);
    afdsRecord->headingWindow = course;
    afdsRecord->holdHeading = course;
    SendEvent(EVENT_HEADING_BUG, static_cast<int32_t>(afdsRecord->headingWindow));
    // Also clears the armed mode, so the capture is not repeated in the next frame.
    EngageRollMode(mode);
    return true;
}

void RunArmedMode() {
    const int32_t hold = hubMainRecord->holdFlag;
    const NavGuidanceBlock& guidance = cockpitStateRecord->navGuidance;
    switch (afdsRecord->rollModeArmed) {
        case ROLL_LNAV:
            // The two cancel tests come before the engage test, so LNAV cannot engage without a
            // route or with failed navigation. With neither cancel nor engagement it simply stays
            // armed.
            if (guidance.lateralState == LATERAL_GUIDANCE_NO_ROUTE) CancelRollMode(ROLL_LNAV);
            else if (afdsRecord->navigationFailure >= NAVIGATION_FAILURE_VNAV_LNAV) CancelRollMode(ROLL_LNAV);
            else if (afdsRecord->radioHeight >= kLnavEngageHeightFt && guidance.lateralValid != 0) EngageRollMode(ROLL_LNAV);
            break;
        case ROLL_LOC:
            if (NavSignalState() < 3 && hold == 0) CancelRollMode(ROLL_LOC);
            CaptureLocalizer(ROLL_LOC, false);
            break;
        case ROLL_BCRS:
            if (NavSignalState() < 5 && hold == 0) CancelRollMode(ROLL_BCRS);
            CaptureLocalizer(ROLL_BCRS, true);
            break;
        case ROLL_ROLLOUT:
            if (afdsRecord->radioHeight <= kRolloutHeightFt) {
                EngageRollMode(ROLL_ROLLOUT);
                // Tested once, in the frame that engages rollout, against the correction the last
                // localizer frame stored: 3 degrees calls for the rudder, 2 does not.
                if (std::fabs(rollMode.lastWindCorrectionDeg) > kRolloutRudderCorrectionDeg) RolloutRudder();
            }
            break;
        default:
            break;
    }
}

void RunLnav() {
    const NavGuidanceBlock& guidance = cockpitStateRecord->navGuidance;
    // While the hold flag is set, a missing route or a failure does not end the mode, and steering
    // continues on the guidance present.
    if ((guidance.lateralState == LATERAL_GUIDANCE_NO_ROUTE || afdsRecord->navigationFailure >= NAVIGATION_FAILURE_VNAV_LNAV) &&
        hubMainRecord->holdFlag == 0) {
        afdsRecord->rollModeChanged = 1;
        afdsRecord->rollModeActive = ROLL_HDG_HOLD;
        return;
    }
    afdsRecord->rollModeChanged = 0;
    const double track = guidance.desiredTrack;
    // The fixed-bank turns carry a bank command of their own.
    if (guidance.lateralState == LATERAL_GUIDANCE_BANK_RIGHT) {
        RollControlLaw(-track);
    } else if (guidance.lateralState == LATERAL_GUIDANCE_BANK_LEFT) {
        RollControlLaw(track);
    } else {
        // The turn direction is carried as an offset on the track itself. LnavHeading strips it
        // with the same marks in the same order, so a change to this test has to be made there
        // too.
        const int32_t direction = track >= kForcedRightTurnMark ? 1 : (track >= kForcedLeftTurnMark ? -1 : 0);
        SteerToHeading(LnavHeading(), MagneticHeading(), direction);
    }
}

// The wind correction is stored before the signal test, so rollout finds the latest value even
// after the signal is lost. On a lost signal no roll command is given in that frame, and the loss
// is flagged unless the hold flag is set.
void RunLocalizer(bool backCourse) {
    double course = SimToken(TOKEN_LOCALIZER_COURSE);
    if (backCourse) course = ReciprocalCourse(course);
    const double correction = WindCorrectionAngle(course);
    rollMode.lastWindCorrectionDeg = correction;
    if (NavSignalState() < 3) {
        if (hubMainRecord->holdFlag == 0) {
            afdsRecord->rollModeChanged = 1;
            afdsRecord->localizerSignalLost = 1;
        }
        return;
    }
    // Adding the correction makes the crabbed heading the reference, so the heading error is 0
    // when the aircraft tracks the course in a crosswind.
    RollControlLaw(LocalizerSubMode(course + correction));
    afdsRecord->rollModeChanged = 0;
}

void RunActiveMode(double currentHeading, bool referenceChanged) {
    switch (afdsRecord->rollModeActive) {
        case ROLL_NONE:
            // An engaged autopilot is not left without a roll mode; heading hold starts flying in
            // the next frame.
            if (afdsRecord->autopilotStatus == AP_ENGAGED) afdsRecord->rollModeActive = ROLL_HDG_HOLD;
            afdsRecord->localizerSignalLost = 0;
            break;
        case ROLL_HDG_HOLD:
            // Engaged in a turn it first rolls the wings level, then takes the heading.
            if (afdsRecord->headingHoldReset != 0) {
                // Taking the heading while still banked would make the aircraft turn back to it,
                // so the bank must first be within 2 degrees.
                if (std::fabs(ReadSignedAngle()) > kRollOutFirstBankDeg) {
                    RollControlLaw(0.0);
                } else {
                    afdsRecord->holdHeading = RoundHalfUp(MagneticHeading());
                    afdsRecord->headingHoldReset = 0;
                }
            } else {
                SteerToHeading(afdsRecord->holdHeading, MagneticHeading());
            }
            break;
        case ROLL_HDG_SEL:
            SteerToHeading(afdsRecord->headingWindow, currentHeading);
            // After a switch between true and magnetic the number in the window means another
            // direction, so the mode drops to heading hold instead of turning to it.
            if (referenceChanged) afdsRecord->rollModeActive = ROLL_HDG_HOLD;
            break;
        case ROLL_LNAV:
            RunLnav();
            break;
        case ROLL_LOC:
            RunLocalizer(false);
            break;
        case ROLL_BCRS:
            RunLocalizer(true);
            break;
        case ROLL_FD_TAKEOFF:
            // On the ground the held heading follows the nose; from liftoff it stays fixed and
            // becomes the heading to fly.
            if (afdsRecord->airGroundState < AIR_GROUND_AIRBORNE) afdsRecord->holdHeading = RoundHalfUp(MagneticHeading());
            SteerToHeading(afdsRecord->holdHeading, currentHeading);
            if (afdsRecord->autopilotStatus == AP_ENGAGED) {
                afdsRecord->verticalSpeedWindow = RoundedVerticalSpeed();
                afdsRecord->rollModeActive = ROLL_HDG_HOLD;
            }
            break;
        case ROLL_TOGA:
            // Unlike heading hold, this takes the present heading at once, whatever the bank, and
            // steers to it in the same frame.
            if (afdsRecord->headingHoldReset != 0) {
                afdsRecord->holdHeading = RoundHalfUp(MagneticHeading());
                afdsRecord->headingHoldReset = 0;
            }
            SteerToHeading(afdsRecord->holdHeading, currentHeading);
            break;
        default:
            break;
    }
}

}  // namespace

int32_t IsRollModeActiveOrArmed(int32_t mode) {
    return afdsRecord->rollModeActive == mode || afdsRecord->rollModeArmed == mode ? 1 : 0;
}

void CancelRollMode(int32_t mode) {
    if (afdsRecord->rollModeActive == mode) afdsRecord->rollModeActive = ROLL_NONE;
    if (afdsRecord->rollModeArmed == mode) afdsRecord->rollModeArmed = ROLL_NONE;
}

// A different armed mode is left armed, so rollout can stay armed while LOC becomes active.
void EngageRollMode(int32_t mode) {
    if (afdsRecord->rollModeArmed == mode) afdsRecord->rollModeArmed = ROLL_NONE;
    afdsRecord->rollModeActive = mode;
}

// Bit 0x80 separates the states 4 to 6 from 0 to 2, and 3 is not returned. 0xC0 gives 6, 0x80
// gives 5, and 0xA0 or 0xE0 gives 4 because 0x20 outweighs 0x40. Without 0x80, 0x08 gives 0 before
// the low two bits are looked at; 0x01 gives 2 and 0x00 gives 1.
int32_t NavSignalState() {
    const int32_t flags = static_cast<int32_t>(SimToken(TOKEN_NAV_SIGNAL_FLAGS)) & 0xFF;
    if (flags & 0x80) {
        if ((flags & 0x40) && !(flags & 0x20)) return 6;
        if (flags & 0x20) return 4;
        return 5;
    }
    if (flags & 0x08) return 0;
    return (flags & 0x03) != 0 ? 2 : 1;
}

double LnavHeading() {
    const NavGuidanceBlock& guidance = cockpitStateRecord->navGuidance;
    double heading = guidance.desiredTrack;
    // The mark has to come off before the wind correction and the wrap, which expect a plain
    // heading.
    if (heading >= kForcedRightTurnMark) heading -= kForcedRightTurnMark;
    else if (heading >= kForcedLeftTurnMark) heading -= kForcedLeftTurnMark;
    if (guidance.lateralState == LATERAL_GUIDANCE_STEER_TRACK) heading += WindCorrectionAngle(heading);
    if (heading > 359.0) heading -= 360.0;
    if (heading < 0.0) heading += 360.0;
    return heading;
}

void AfdsRollModeLogic() {
    const bool trueReference = TrueHeadingReference();
    const double currentHeading = trueReference ? SimToken(TOKEN_TRUE_HEADING) : MagneticHeading();
    const bool referenceChanged = ValueChanged(rollMode.headingReference, trueReference ? 1 : 0);

    const bool modeChanged = afdsRecord->rollModeActive != rollMode.previous.rollModeActive;
    // Clearing the target makes RollControlLaw start from the simulator's aileron again, and the
    // reset flag makes the hold modes take a new heading.
    if (modeChanged || afdsRecord->autopilotStatus != rollMode.previous.autopilotStatus) {
        afdsRecord->headingHoldReset = 1;
        afdsRecord->targetAileron = kNoValueDouble;
        if (modeChanged) afdsRecord->localizerSignalLost = 0;
    }
    // Done before the armed mode runs, so a localizer captured in this frame does not scale its
    // first deviation by an old stage.
    if (afdsRecord->rollModeActive != ROLL_LOC) {
        afdsRecord->localizerSubMode = LOCALIZER_STAGE_NONE;
        afdsRecord->localizerFarOut = 0;
    }

    RunArmedMode();
    RunActiveMode(currentHeading, referenceChanged);

    if (afdsRecord->rollCommandActive == 0) ClearAileronResetReference();
    if (afdsRecord->rolloutFlareActive == 0) ClearRudderResetReference();
    // Copied last, so a change made by the modes above is already in the copy; changes made
    // between two calls are what the next frame detects.
    rollMode.previous = *afdsRecord;
}

void ResetRollModeState() { rollMode = {}; }
