/*
 * Computes bank commands and drives the aileron toward them. A caller gets a command from
 * BankFromHeadingError or LocalizerSubMode, both bounded by a bank limit, and hands it to
 * RollControlLaw, which compares demanded and measured roll rate and sends the event. State
 * between frames is split between rollLaw and the shared afdsRecord. LocalizerSubMode stores its
 * stage and the far-out flag in the record: the flag sets the aileron step in the same frame, so
 * it has to run before RollControlLaw, while the stage scales the deviation in the next one.
 */
#include "afds/roll_laws.h"

#include <cmath>

#include "afds/afds_common.h"
#include "afds/rate_sampler.h"
#include "afds/module/sim_access.h"
#include "gaugekit/gauge_common.h"

namespace {

// Bank limits by selector position: AUTO, then 5 to 25 degrees.
constexpr double kBankLimitBySelector[] = {22.0, 5.0, 10.0, 15.0, 20.0, 25.0};
constexpr double kAutoBankLimitDeg = 25.0;
constexpr double kRolloutBankLimitDeg = 30.0;
constexpr double kLowBankLimitDeg = 5.0;
constexpr double kLowBankLimitBelowFt = 200.0;

// The heading law's proportional band narrows with speed from 1.5 L at 140 kt.
constexpr double kBandReferenceTasKt = 140.0;
constexpr double kBandNarrowingPerKt = 0.003703703703703704;   // 1/270

// The aileron is an event value in -16383..16383; the target never winds up past it.
constexpr double kAileronLimit = 16383.0;

constexpr uint32_t kRollRateIntervalMs = 50;
constexpr uint32_t kDeviationRateIntervalMs = 500;

// The roll laws' state between frames, at its values at load.
struct RollLawState {
    RateSampler rollRate = kUnstartedRate;
    RateSampler deviationRate = kUnstartedRate;
    int32_t lastHeadingTarget = 0;
    int32_t directionLatch = 0;
    double localizerPreviousOutput = 0.0;
    int32_t aileronResetReference = 0;
    int32_t rudderResetReference = 0;
};
RollLawState rollLaw = {};

double TruncTowardZero(double value) { return std::trunc(value); }

}  // namespace

// Later rules override earlier ones: the selector first, then 25 degrees for position 0, LNAV and
// LOC. Rollout returns its 30 degrees before the height test, which would otherwise cut it to 5
// near the ground. In the other modes the 5 degrees below 200 ft win over the selector.
double BankLimit() {
    const int32_t selector = afdsRecord->bankLimitSelector;
    const int32_t rollMode = afdsRecord->rollModeActive;
    double limit = (selector >= 0 && selector <= 5) ? kBankLimitBySelector[selector] : kAutoBankLimitDeg;
    if (selector == 0 || rollMode == ROLL_LNAV || rollMode == ROLL_LOC) limit = kAutoBankLimitDeg;
    if (rollMode == ROLL_ROLLOUT) return kRolloutBankLimitDeg;
    if (afdsRecord->radioHeight < kLowBankLimitBelowFt) limit = kLowBankLimitDeg;
    return limit;
}

// The bank is proportional to the error inside a band and equal to the limit outside it, then
// truncated to whole degrees. With limit 25 at 140 kt the band is 37.5, so target 90 and heading
// 80 give 25 * 10 / 37.5 = 6.67 and a result of -6, right wing down.
int32_t BankFromHeadingError(double limit, double target, double current, int32_t direction) {
    if (current > 180.0) current -= 360.0;
    if (target > 180.0) target -= 360.0;
    double error = target - current;
    const double shortestError = WrapDegreesSigned(error);

    const int32_t targetWhole = static_cast<int32_t>(TruncTowardZero(target));
    // The latch matters after a forced turn: flying right to 90 and overshooting to 91 gives an
    // error of -1, which a still forced direction would turn into 359 and another full circle.
    // Targets are compared in whole degrees, so a fractional drift of the target within one degree
    // does not restart the forced turn.
    if (targetWhole != rollLaw.lastHeadingTarget) rollLaw.directionLatch = 0;
    else if (std::fabs(shortestError) <= 1.0) rollLaw.directionLatch = 1;
    rollLaw.lastHeadingTarget = targetWhole;

    if (rollLaw.directionLatch == 0 && direction == -1) {
        if (error >= 0.0) error -= 360.0;
    } else if (rollLaw.directionLatch == 0 && direction == 1) {
        if (error <= 0.0) error += 360.0;
    } else {
        error = shortestError;
    }

    const double high = 1.5 * limit;
    const double low = limit * 0.6666666666666666;
    // The band shrinks from 1.5 to about two thirds of the limit over 270 kt. For limit 25 at 275
    // kt, 20.83 * 135 / 270 = 10.4 truncates to 10, leaving a band of 27.5.
    const double band = Clamp(high - TruncTowardZero((high - low) * kBandNarrowingPerKt * (TrueAirspeedKt() - kBandReferenceTasKt)),
                              low, high);
    double bank = limit;
    if (std::fabs(error) <= band && band > 0.0) bank = limit * std::fabs(error) / band;
    // A positive error needs a right turn, and right is negative in this sign convention.
    return static_cast<int32_t>(error > 0.0 ? TruncTowardZero(-bank) : TruncTowardZero(bank));
}

// Solves the wind triangle by the law of cosines for the angle between air and ground vectors. TAS
// 130, ground speed 120 and wind 50 give a cosine of 0.923, about 22.6 degrees. Zero wind or a
// zero speed returns 0, which also keeps the division defined.
double WindCorrectionAngle(double course) {
    const double windKt = SimToken(TOKEN_WIND_SPEED_KT);
    const double tasKt = TrueAirspeedKt();
    const double groundSpeedKt = afdsRecord->speedKt;
    if (windKt == 0.0 || tasKt * groundSpeedKt == 0.0) return 0.0;
    const double cosine = (groundSpeedKt * groundSpeedKt + tasKt * tasKt - windKt * windKt) / (2.0 * tasKt * groundSpeedKt);
    // Speeds that cannot form a triangle put the cosine outside -1..1, where acos has no result;
    // the negated test catches NaN as well.
    if (!(std::fabs(cosine) <= 1.0)) return 0.0;
    const double angle = std::acos(cosine) * 180.0 / M_PI;
    const double difference = WrapDegreesSigned(SignedDegrees(SimToken(TOKEN_WIND_DIRECTION)) - SignedDegrees(course));
    // The correction turns toward the side the wind direction lies on: positive when it is
    // clockwise of the course.
    return difference >= 0.0 ? angle : -angle;
}

// The gain falls with height from 1.0 at 500 ft and above to 0.5 at the ground, so 200 ft gives
// 0.7. In the two tracking stages it also falls by 1/140 per knot above 120, to about 0.43 at 200
// kt. The stage read here is the one left by the previous frame.
double ScaledDeviation(double raw) {
    const double height = std::fabs(std::fmin(afdsRecord->radioHeight, 500.0));
    double value = (height * 0.001 + 0.5) * raw;
    const int32_t subMode = afdsRecord->localizerSubMode;
    if (subMode == LOCALIZER_STAGE_RATE || subMode == LOCALIZER_STAGE_DEVIATION) {
        value *= 1.0 - Clamp(afdsRecord->speedKt - 120.0, 0.0, 80.0) * 0.007142857142857143;
    }
    return value;
}

double DeviationRate(double deviation) {
    // Tick counts run in real time while the deviation moves in simulated time, so the factor is
    // divided by the simulation rate: at double speed it is 3000 instead of 6000.
    return SampleRate(&rollLaw.deviationRate, deviation, GetTickCount(), kDeviationRateIntervalMs,
                      6000.0 * 100.0 / SimRateX100());
}

double LocalizerSubMode(double reference) {
    double deviation = ScaledDeviation(SimToken(TOKEN_LOCALIZER_DEVIATION));
    if (afdsRecord->rollModeActive == ROLL_BCRS) deviation = -deviation;
    const double rate = DeviationRate(deviation);

    reference = WrapDegreesSigned(reference);
    const double headingError = WrapDegreesSigned(SignedDegrees(SimToken(TOKEN_MAGNETIC_HEADING)) - reference);
    const double magnitude = std::fabs(deviation);

    double command;
    int32_t subMode;
    // An intercept stage steers for a heading error of a sixth of the deviation. Deviation 60 asks
    // for 10 degrees, so a heading error of 4 commands 4 - 10 = -6. Once within 1 degree of that
    // angle, the rate and deviation stages take over even this far out.
    if (magnitude >= 20.0 && headingError != 0.0 && std::fabs(headingError - deviation / 6.0) > 1.0) {
        command = headingError - deviation / 6.0;
        subMode = LOCALIZER_STAGE_FAR_INTERCEPT;
    } else if (magnitude >= 10.0 && magnitude < 20.0 && headingError != 0.0 &&
               std::fabs(headingError - deviation / 3.0) > 1.0) {
        command = headingError - deviation / 3.0;
        subMode = LOCALIZER_STAGE_NEAR_INTERCEPT;
    } else if (std::fabs(rate) > 0.3) {
        command = Clamp(-0.5 * rate, -5.0, 5.0);
        subMode = LOCALIZER_STAGE_RATE;
    } else {
        command = -0.5 * deviation;
        subMode = LOCALIZER_STAGE_DEVIATION;
    }
    // Intercept commands are larger than 1 here, so doubling lifts the weak ones to between 2 and
    // 3 degrees: 1.2 becomes 2.4, and 2 becomes 3.
    if ((subMode == LOCALIZER_STAGE_FAR_INTERCEPT || subMode == LOCALIZER_STAGE_NEAR_INTERCEPT) && command > -3.0 && command < 3.0) command = Clamp(command * 2.0, -3.0, 3.0);
    afdsRecord->localizerSubMode = subMode;
    afdsRecord->localizerFarOut = magnitude >= 10.0 ? 1 : 0;

    const double limit = BankLimit();
    // Averaging with the last output smooths stage changes: after 4, a command of 10 gives 7. The
    // stored value is the limited one, so it cannot build up beyond the bank limit.
    rollLaw.localizerPreviousOutput = Clamp((rollLaw.localizerPreviousOutput + command) * 0.5, -limit, limit);
    return rollLaw.localizerPreviousOutput;
}

double RollRate() {
    return SampleRate(&rollLaw.rollRate, ReadSignedAngle(), GetTickCount(), kRollRateIntervalMs,
                      60000.0 * 100.0 / SimRateX100());
}

// An integrating controller: it moves the stored aileron target by a step per frame, with the sign
// of the rate error, instead of computing a position from the bank error.
void RollControlLaw(double bankCommand) {
    const double measuredRate = RollRate();
    // Fast simulation leaves fewer frames per simulated second, so the step grows with the rate;
    // slow motion divides to 0 and is raised to 1.
    const int32_t rateFactor = Clamp(SimRateX100() / 100, 1, 16);

    // Restarts from the simulator's own value when the command flag changes, no target is known or
    // the hold flag is set, so the aileron does not jump from a stale target.
    if (afdsRecord->rollCommandActive != rollLaw.aileronResetReference || afdsRecord->targetAileron == kNoValueDouble ||
        hubMainRecord->holdFlag != 0) {
        afdsRecord->targetAileron = SimToken(TOKEN_AILERON_TRIM) * kAileronUnitsPerTrim;
        rollLaw.aileronResetReference = afdsRecord->rollCommandActive;
    }

    // Stays 1 up to 315 kt and reaches 10 at 450 kt.
    const double speedFactor = Clamp((TrueAirspeedKt() - 300.0) * 0.006666666666666667 * 10.0, 1.0, 10.0);
    const double bank = ReadSignedAngle();
    const bool localizer = afdsRecord->rollModeActive == ROLL_LOC;
    // With command 10 and bank 4 the demanded rate is 90, or 210 on the localizer, which is flown
    // more tightly.
    const double demandedRate = localizer ? Clamp((bankCommand - bank) * 35.0, -350.0, 350.0)
                                          : Clamp((bankCommand - bank) * 15.0, -150.0, 150.0);
    double step;
    if (localizer && afdsRecord->localizerFarOut != 0) step = Clamp(6.0 * std::fabs(demandedRate - measuredRate), 50.0, 1000.0);
    else step = bankCommand > 1.0 ? 200.0 : 50.0;

    // Truncation makes a dead band that widens with speed: at factor 10, rates of 90 and 95 both
    // become 9 and the aileron stays put.
    const int32_t demanded = static_cast<int32_t>(demandedRate / speedFactor);
    const int32_t measured = static_cast<int32_t>(measuredRate / speedFactor);
    if (measured > demanded) afdsRecord->targetAileron += step * rateFactor;
    else if (measured < demanded) afdsRecord->targetAileron -= step * rateFactor;
    afdsRecord->targetAileron = Clamp(afdsRecord->targetAileron, -kAileronLimit, kAileronLimit);

    // The target above is updated even when no event goes out. The roll bar below does not depend
    // on this test, so it still guides without the autopilot.
    if (afdsRecord->autopilotStatus == AP_ENGAGED && afdsRecord->rollModeActive != ROLL_FD_TAKEOFF &&
        afdsRecord->rollServoFailure != FLIGHT_CONTROLS_FAILURE_AILERONS) {
        SendEvent(EVENT_AILERON_SET, -static_cast<int32_t>(afdsRecord->targetAileron));
        afdsRecord->aileronEventSent = 1;
    }
    if (!FlightDirectorRollFailed(afdsRecord->flightDirectorFailure)) {
        afdsRecord->rollBar = (bank - bankCommand) * (afdsRecord->autopilotStatus == AP_ENGAGED ? 0.04 : 0.2);
    }
}

void RolloutRudder() {
    if (afdsRecord->rolloutFlareActive != rollLaw.rudderResetReference || afdsRecord->targetRudder == kNoValueDouble) {
        rollLaw.rudderResetReference = afdsRecord->rolloutFlareActive;
    }
    afdsRecord->targetRudder = 0.0;
    if (afdsRecord->rollServoFailure != FLIGHT_CONTROLS_FAILURE_RUDDER && afdsRecord->autopilotStatus == AP_ENGAGED) {
        SendEvent(EVENT_RUDDER_SET, static_cast<int32_t>(afdsRecord->targetRudder));
        afdsRecord->rudderEventSent = 1;
    }
}

// With the reference at 0, a flag that rises to a nonzero value differs from it and triggers the
// reset in RollControlLaw.
void ClearAileronResetReference() { rollLaw.aileronResetReference = 0; }
void ClearRudderResetReference() { rollLaw.rudderResetReference = 0; }

void ResetRollLawState() { rollLaw = {}; }
