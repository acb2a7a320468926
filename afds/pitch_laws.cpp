/*
 * Turns a demanded vertical speed into elevator trim for the autopilot. TargetVerticalSpeed
 * derives the demand from the speed error, AltitudeCapture reduces it near the target altitude,
 * and PitchControlLaw steps the target trim until the vertical speed follows. The first two also
 * set pitchTrimHold, which the control law reads as its step size, so they have to run before it
 * in a frame. Samples, ramps and previous values live in pitchLaw between calls, while results go
 * to afdsRecord and to the simulator as events.
 */
#include "afds/pitch_laws.h"

#include <cmath>

#include "afds/afds_common.h"
#include "afds/pitch_modes.h"
#include "afds/rate_sampler.h"
#include "afds/module/sim_access.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"

namespace {

constexpr double kTicksPerMinute = 1080.0;   // 18 Hz
// Half a second at 18 ticks per second; a shorter span returns the last rate.
constexpr int32_t kSpeedTrendMinTicks = 9;
constexpr uint32_t kEngineTrendIntervalMs = 250;
constexpr double kPerSixSecondsScale = 6000.0;

// Trim authority of the autopilot, event units.
constexpr double kTrimLowLimit = -10000.0;
constexpr double kTrimHighLimit = 14003.0;
// The pitch attitude (nose up negative) outside which the trim does not step further.
constexpr double kPitchNoseDownLimitDeg = 12.0;
constexpr double kPitchNoseUpLimitDeg = -15.0;

constexpr double kCaptureMinFpm = 500.0;
constexpr double kCaptureNearFt = 100.0;
constexpr double kAlertOuterFt = 900.0;
constexpr double kAlertInnerFt = 300.0;
constexpr double kAltLevelSilentAbove = 16000.0;

// The mean in UpdatePitchBar uses the factor 0.05, which is 1/20, so the two must change together.
constexpr int kPitchBarSamples = 20;
// The turn compensation is a trim term; a bank near 90 degrees must not turn it
// into a number beyond any trim.
constexpr double kTurnCompensationLimit = 30000.0;

struct SpeedTrendState {
    double lastTick;
    double lastSpeed;
    double lastRate;
};
constexpr SpeedTrendState kUnsetSpeedTrend = {kNoValueDouble, kNoValueDouble, 0.0};

// The pitch laws' state between frames, at its values at load.
struct PitchLawState {
    SpeedTrendState speedTrend = kUnsetSpeedTrend;
    RateSampler engineTrend = kUnstartedRate;
    RateSampler verticalSpeedTrend = kUnstartedRate;
    // The vertical speed at which the capture began; kNoValueDouble means none has been taken yet.
    double capturedVerticalSpeed = kNoValueDouble;
    double captureLastTarget = 0.0;
    int32_t alertArmed = 0;
    int32_t alertPlayed = 0;
    double previousBaseline = 0.0;
    // Runs from 0 to 1 and blends the glide slope term in and out.
    double glideSlopeRamp = 0.0;
    double glideSlopeLastTerm = 0.0;
    double pitchBarSamples[kPitchBarSamples] = {};
    int pitchBarNext = 0;
    int32_t previousStatus = 0;
    int32_t previousPitchMode = 0;
};
PitchLawState pitchLaw = {};

double CurrentVerticalSpeedFpm() { return SimToken(TOKEN_VERTICAL_SPEED_RAW) * kFpmPerVerticalSpeedUnit; }

bool MachMode() { return afdsRecord->speedWindowMach == SPEED_WINDOW_MACH; }

void UpdatePitchBar() {
    if (afdsRecord->autopilotStatus == AP_ENGAGED) {
        // With the autopilot engaged the bar shrinks to a tenth at each call, 20 to 2 to 0.2,
        // instead of jumping to the centre.
        afdsRecord->pitchBar *= 0.1;
    } else {
        // Overwrites the oldest of twenty samples. A steady 5 degree difference gives samples of
        // 2.0, and the bar reaches that value after twenty calls.
        pitchLaw.pitchBarSamples[pitchLaw.pitchBarNext] = (SimToken(TOKEN_SIM_FD_PITCH) - SimToken(TOKEN_PITCH_DEG)) * 0.4;
        pitchLaw.pitchBarNext = (pitchLaw.pitchBarNext + 1) % kPitchBarSamples;
        double sum = 0.0;
        for (double sample : pitchLaw.pitchBarSamples) sum += sample;
        afdsRecord->pitchBar = 0.05 * sum;
    }
    afdsRecord->pitchBar = Clamp(afdsRecord->pitchBar, -40.0, 40.0);
}

void SendSimulatorReferences(int32_t verticalSpeedFpm) {
    // The events are sent on a mismatch alone, so a simulator that already agrees is not sent the
    // same value each frame. At a demand of zero the altitude reference stays as it is.
    if (SimToken(TOKEN_AP_VS_REFERENCE) != verticalSpeedFpm) SendEvent(EVENT_AP_VS_REFERENCE, verticalSpeedFpm);
    const double altitudeReference = SimToken(TOKEN_AP_ALTITUDE_REFERENCE);
    if (altitudeReference != kNoValueDouble && verticalSpeedFpm > 0) SendEvent(EVENT_AP_ALTITUDE_REFERENCE, kNoValue);
    else if (altitudeReference != 0.0 && verticalSpeedFpm < 0) SendEvent(EVENT_AP_ALTITUDE_REFERENCE, 0);
}

}  // namespace

double SpeedTrend(double speed) {
    const double tick = CurrentTick();
    if (hubMainRecord->paused != 0) {
        // While paused, the sample is restarted at each call, so the standstill does not enter the
        // next rate.
        pitchLaw.speedTrend.lastSpeed = kNoValueDouble;
        pitchLaw.speedTrend.lastTick = tick;
    } else if (pitchLaw.speedTrend.lastTick == kNoValueDouble) {
        pitchLaw.speedTrend.lastTick = tick;
    }
    if (pitchLaw.speedTrend.lastSpeed == kNoValueDouble) pitchLaw.speedTrend.lastSpeed = speed;
    const double elapsedTicks = tick - pitchLaw.speedTrend.lastTick;
    if (elapsedTicks < kSpeedTrendMinTicks) {
        // A tick count that went backwards restarts the span; otherwise the trend would stay
        // frozen until the count caught up.
        if (elapsedTicks < 0) pitchLaw.speedTrend.lastTick = tick;
        return pitchLaw.speedTrend.lastRate;
    }
    const double rate = (speed - pitchLaw.speedTrend.lastSpeed) / elapsedTicks;
    pitchLaw.speedTrend.lastTick = tick;
    pitchLaw.speedTrend.lastSpeed = speed;
    // Converts to a change per simulated minute: 2 knots in 9 ticks is 240 at normal rate and 120
    // at double rate.
    pitchLaw.speedTrend.lastRate = rate * 100.0 / SimRateX100() * kTicksPerMinute;
    return pitchLaw.speedTrend.lastRate;
}

double EngineTrend(double engineSum) {
    return SampleRate(&pitchLaw.engineTrend, engineSum, GetTickCount(), kEngineTrendIntervalMs, kPerSixSecondsScale);
}

double VerticalSpeedTrend(double rawVerticalSpeed) {
    return SampleRate(&pitchLaw.verticalSpeedTrend, rawVerticalSpeed, GetTickCount(), 1, kPerSixSecondsScale);
}

int32_t TurnTrimCompensation() {
    if (PublishedAirData() == nullptr) return 0;
    const double bankRad = SignedDegrees(SimToken(TOKEN_BANK_DEG)) * M_PI / 180.0;
    const int32_t rateFactor = Clamp(SimRateX100() / 100, 1, 8);
    const double speed = rateFactor * AirDataIasKt();
    // The load grows with 1/cos(bank), so the term is zero with level wings and equals z at 60
    // degrees. At 250 knots and normal rate z is about 17897, and 30 degrees of bank give about
    // 2769. The small constant keeps the divisor above zero at standstill.
    const double z = 0.125 * (7480236822.411508 / (speed * speed + 0.1811) + 23493.5389);
    const double compensation = z / std::cos(bankRad) - z;
    // Must precede the conversion below, since converting a NaN to an integer is undefined.
    if (!std::isfinite(compensation)) return 0;
    return static_cast<int32_t>(Clamp(compensation, -kTurnCompensationLimit, kTurnCompensationLimit));
}

int32_t GlideSlopeTrimTerm() {
    if (afdsRecord->pitchModeActive == PITCH_GS) {
        // Height counts up to 500 feet, where 500 * 0.002 makes a factor of 1; at 100 feet it is
        // 0.2, so the same deviation moves the trim less near the ground.
        pitchLaw.glideSlopeLastTerm =
            std::fabs(std::fmin(afdsRecord->radioHeight, 500.0)) * SimToken(TOKEN_GLIDESLOPE_DEVIATION) * 0.002 * -6250.0;
        if (pitchLaw.glideSlopeRamp < 1.0) pitchLaw.glideSlopeRamp += 0.01;
    } else if (pitchLaw.glideSlopeRamp > 0.0) {
        // After the mode is left, the last term is kept and faded out over up to a hundred calls,
        // which avoids a step in the trim.
        pitchLaw.glideSlopeRamp -= 0.01;
    }
    return static_cast<int32_t>(pitchLaw.glideSlopeLastTerm * pitchLaw.glideSlopeRamp);
}

void PitchTrimOutput(double targetTrim, double simulatorTrimRad) {
    // Both sides are rounded to ten units so that tiny differences send no event. The event takes
    // the opposite sign to the target.
    const int32_t target = RoundToTen(std::trunc(targetTrim));
    const int32_t simulator = RoundToTen(std::trunc(simulatorTrimRad * kTrimUnitsPerRadian));
    if (afdsRecord->autopilotStatus == AP_ENGAGED && afdsRecord->pitchModeActive != PITCH_FD_TAKEOFF &&
        target != simulator) {
        SendEvent(EVENT_ELEVATOR_TRIM_SET, -target);
    }
}

void ResetTargetVerticalSpeed() { afdsRecord->targetVerticalSpeed = kNoValueDouble; }

int32_t TargetVerticalSpeed(double altitudeFt, double targetFt) {
    // Sampled before the early return, so the engine trend stays current while no altitude is
    // available.
    const double engineRate = EngineTrend(cockpitStateRecord->leftN1Percent + cockpitStateRecord->rightN1Percent);
    if (altitudeFt == kNoValueDouble) {
        ResetTargetVerticalSpeed();
        return 0;
    }
    const double verticalSpeed = CurrentVerticalSpeedFpm();
    double targetSpeed;
    double currentSpeed;
    double trend;
    if (afdsRecord->pitchModeActive == PITCH_FD_TAKEOFF) targetSpeed = TakeoffTargetSpeedKt();
    else targetSpeed = MachMode() ? afdsRecord->speedWindow * 0.5 : afdsRecord->speedWindow;
    if (MachMode()) {
        // Mach is handled in thousandths, and target and current value are both halved to keep the
        // difference in one unit: Mach 0.800 counts as 400.
        const double machX1000 = SimToken(TOKEN_MACH_X20480) * kMachX1000PerMachToken;
        currentSpeed = machX1000 * 0.5;
        trend = SpeedTrend(machX1000);
    } else {
        currentSpeed = AirDataIasKt();
        trend = SpeedTrend(SimToken(TOKEN_IAS_KT));
    }

    const double difference = targetSpeed - currentSpeed;
    // Too fast asks for a climb: at target 250, current 260 and a steady speed the wanted trend is
    // -30, and the command is (0 + 30) * 20 = 600 feet per minute more.
    const double wantedTrend = Clamp(3.0 * difference, -100.0, 100.0);
    double pitchCommand = Clamp(trend - wantedTrend, -100.0, 100.0) * 20.0;

    // The first matching override wins; each holds the trim step high.
    bool overridden = true;
    // The first two cover thrust that works against the speed error, rising while fast or falling
    // while slow. The last two turn round a vertical speed that leads away from the target
    // altitude.
    if (currentSpeed > targetSpeed && engineRate > 5.0) pitchCommand = 2000.0;
    else if (difference > 0.0 && engineRate < -5.0) pitchCommand = std::fmin(pitchCommand, -1000.0);
    else if (altitudeFt > targetFt && verticalSpeed > 0.0) pitchCommand = -2000.0;
    else if (altitudeFt < targetFt && verticalSpeed < 0.0) pitchCommand = 2000.0;
    else overridden = false;
    if (overridden) afdsRecord->pitchTrimHold = kPitchTrimHoldHigh;
    else afdsRecord->pitchTrimHold = std::fabs(pitchCommand) > 1000.0 ? kPitchTrimHoldHigh : 0;

    double command = verticalSpeed + pitchCommand;
    // Whatever the speed asks for, the result leads towards the target at 500 feet per minute or
    // more. At exactly the target altitude the descent range applies.
    if (altitudeFt < targetFt) command = Clamp(command, 500.0, 8000.0);
    else command = Clamp(command, -6000.0, -500.0);
    afdsRecord->targetVerticalSpeed = command;
    return static_cast<int32_t>(command);
}

int32_t AltitudeCapture(int32_t verticalSpeedFpm, double targetFt, double altitudeFt) {
    const double distance = targetFt - altitudeFt;
    const int32_t rateFactor = Clamp(SimRateX100() / 100, 1, 4);
    if (distance == 0.0) return 0;

    // The captured speed is held fixed inside the band. Using the already reduced demand instead
    // would shrink the band and the slope with each call.
    if (pitchLaw.capturedVerticalSpeed == kNoValueDouble || targetFt != pitchLaw.captureLastTarget) pitchLaw.capturedVerticalSpeed = verticalSpeedFpm;
    pitchLaw.captureLastTarget = targetFt;

    // At normal rate the divisor is 3.5, so 1750 feet per minute gives a band of 500 feet.
    const double band = Clamp(std::fabs(pitchLaw.capturedVerticalSpeed) / (4.0 - 0.5 * rateFactor), 100.0, 1750.0);
    double result;
    if (std::fabs(distance) <= band) {
        afdsRecord->pitchTrimHold = 0;
        // In proportion to the distance: with that band the demand is 875 at 500 feet and 350 at
        // 200 feet. Within 100 feet it is held at 500 or more, so the approach does not die out
        // short of the target.
        result = std::fabs(pitchLaw.capturedVerticalSpeed / (2.0 * band * rateFactor)) * distance;
        if (std::fabs(distance) <= kCaptureNearFt) {
            result = result < 0.0 ? std::fmin(result, -kCaptureMinFpm) : std::fmax(result, kCaptureMinFpm);
        }
        // The window altitude is taken once, when the latch is first set; later changes of the
        // window do not move it.
        if (afdsRecord->altitudeCaptureLatch == 0) afdsRecord->targetAltitude = afdsRecord->altitudeWindow;
        afdsRecord->altitudeCaptureLatch = 1;
    } else {
        result = verticalSpeedFpm;
        pitchLaw.capturedVerticalSpeed = verticalSpeedFpm;
    }

    const double windowError = afdsRecord->altitudeWindow - altitudeFt;
    if (std::fabs(windowError) > kAlertOuterFt) {
        pitchLaw.alertArmed = 0;
        pitchLaw.alertPlayed = 0;
        afdsRecord->altitudeAlert = 0;
        return static_cast<int32_t>(result);
    }
    // Arms when the vertical speed and the remaining distance have the same sign, that is, when
    // flying towards the window altitude. Together with alertPlayed this gives one sound until the
    // window is more than 900 feet away again.
    if (pitchLaw.capturedVerticalSpeed * windowError > 0.0) pitchLaw.alertArmed = 1;
    if (pitchLaw.alertArmed != 0 && pitchLaw.alertPlayed == 0 && SimToken(TOKEN_EXTENSION_FLAG) < kAltLevelSilentAbove) {
        PlayCockpitSoundOnce(SOUND_ALTLEVEL);
        afdsRecord->altitudeAlert = 1;
        pitchLaw.alertPlayed = 1;
    } else if (std::fabs(distance) < kAlertInnerFt) {
        afdsRecord->altitudeAlert = 0;
    }
    return static_cast<int32_t>(result);
}

void PitchControlLaw(int32_t verticalSpeedFpm) {
    const int32_t rateFactor = SimRateX100() / 100;
    // Gives 1 at normal rate, 1.5 at double and 3 at fourfold rate, since each frame then covers
    // more simulated time. The turn factor below starts at 1 as well.
    const double gain = Clamp(0.75 * rateFactor, 1.0, 4.0);
    const double baseline =
        GlideSlopeTrimTerm() + TurnTrimCompensation() * (1.6 * gain - 0.6) + AirDataReferenceTrimUnits();

    const bool keepTarget = pitchLaw.previousPitchMode != PITCH_NONE && afdsRecord->autopilotStatus == pitchLaw.previousStatus &&
                            afdsRecord->pitchModeActive != PITCH_FD_TAKEOFF &&
                            afdsRecord->targetTrim != kNoValueDouble && hubMainRecord->holdFlag == 0;
    // When the mode or status has just changed, the target starts from the actual trim, and the
    // baseline with it, so engaging causes no jump.
    if (!keepTarget) {
        afdsRecord->targetTrim = SimToken(TOKEN_ELEVATOR_TRIM_RAD) * kTrimUnitsPerRadian;
        pitchLaw.previousBaseline = baseline;
    }

    const double verticalSpeed = CurrentVerticalSpeedFpm();
    const int32_t measuredTrend = RoundToTen(std::trunc(VerticalSpeedTrend(SimToken(TOKEN_VERTICAL_SPEED_RAW))));
    const int32_t demandedTrend =
        RoundToTen(std::trunc(Clamp(verticalSpeedFpm - verticalSpeed, -3000.0, 3000.0) * gain));

    double stepSize;
    // Without a hold the step grows with the trend error: 300 units off gives 10 + 6 = 16, and 500
    // or more gives 20.
    if (afdsRecord->pitchTrimHold != 0 && gain == 1.0) stepSize = afdsRecord->pitchTrimHold;
    else stepSize = 10.0 + Clamp(0.02 * std::abs(demandedTrend - measuredTrend), 0.0, 10.0);
    // Has an effect above 4000 feet per minute; at 6000 it doubles the step.
    const double highSpeedFactor = std::fmax((std::fabs(verticalSpeed) - 2000.0) * 0.0005, 1.0);
    const double step = highSpeedFactor * stepSize * gain;

    const double pitchDeg = SimToken(TOKEN_PITCH_DEG);
    if (afdsRecord->airGroundState != AIR_GROUND_GROUND && pitchDeg > kPitchNoseUpLimitDeg && pitchDeg < kPitchNoseDownLimitDeg) {
        // Just the change of the baseline is added, as the target already contains the earlier
        // part.
        afdsRecord->targetTrim = Clamp(afdsRecord->targetTrim + baseline - pitchLaw.previousBaseline, kTrimLowLimit, kTrimHighLimit);
    }
    // Pitch is negative nose up, so lowering the target is barred past the nose-down limit and
    // raising it past the nose-up limit. The trim limit is tested with the step included, so a
    // step cannot cross it.
    if (measuredTrend > demandedTrend && pitchDeg < kPitchNoseDownLimitDeg && afdsRecord->targetTrim - step > kTrimLowLimit) {
        afdsRecord->targetTrim -= step;
    } else if (measuredTrend < demandedTrend && pitchDeg > kPitchNoseUpLimitDeg &&
               afdsRecord->targetTrim + step < kTrimHighLimit) {
        afdsRecord->targetTrim += step;
    }
    PitchTrimOutput(afdsRecord->targetTrim, SimToken(TOKEN_ELEVATOR_TRIM_RAD));

    if (!FlightDirectorPitchFailed(afdsRecord->flightDirectorFailure)) {
        SendSimulatorReferences(verticalSpeedFpm);
        UpdatePitchBar();
    }
    // Stored after all uses above and on every call, also when the baseline was not applied, so a
    // skipped change is not added later in one lump.
    pitchLaw.previousBaseline = baseline;
    pitchLaw.previousStatus = afdsRecord->autopilotStatus;
    pitchLaw.previousPitchMode = afdsRecord->pitchModeActive;
}

void ResetPitchLawState() { pitchLaw = {}; }
