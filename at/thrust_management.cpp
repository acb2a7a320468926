#include "at/thrust_management.h"

#include <cmath>

#include "at/aerodynamics.h"
#include "at/air_data.h"
#include "at/aircraft_files.h"
#include "at/at_frame.h"
#include "at/at_tokens.h"
#include "at/dme_stations.h"
#include "at/engine_model.h"
#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "at/thrust_rating.h"
#include "fmc/nav/atmosphere.h"
#include "fmc/nav/engine_tables.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

ThrustManagementState thrustState;

// The tokens of a pass, refreshed in this order; 333 and 789 hold what the
// 100-ms cycle or the speed step last read.
static const GAUGE_TOKEN kCycleTokens[] = {614, 60,  64,  326, 74,  1,   350, 329, 341, 131, 166, 363,
                                           364, 367, 643, 644, 577, 630, 649, 652, 638, 657, 661, 571,
                                           572, 624, 625, 567, 633, 642, 561, 562, 558, 568};

inline constexpr const char kSlewExpression[] = "(A:IS SLEW ACTIVE, number)";
inline constexpr const char kViewModeExpression[] = "(P:ACTIVE VIEW MODE, enum)";

static constexpr double kMachUnits = 20480.0;
static constexpr int32_t kLeverWordAtLoad = 7000;
static constexpr int kTrendSamples = 10;
static constexpr double kTicksPerSecond = 18.0;
// The lever command in percent goes out at 163.83 units a percent, one less than
// the lever words' 163.84: the module's own factor.
static constexpr double kCommandUnitsPerPercent = 163.83;
// Ground events: the reversers when the lever is pulled below -100 units; ground
// spoilers when the spoiler handle is out (1600 of 16383) with thrust above 40 % N1.
static constexpr int32_t kReverseLeverWord = -100;
static constexpr double kSpoilerHandleDeployed = 1600.0;
static constexpr double kSpoilerThrustN1 = 40.0;
// Altitude differences that make a climb or a descent of the FL CH and VNAV modes.
static constexpr int32_t kClimbDescentMarginFt = 900;
static constexpr int32_t kCruiseLevelMarginFt = 20;
static constexpr double kN1Deadband = 0.05;
// Lever steps of ComputeN1Limit, percent of travel per pass (down twice as fast).
static constexpr double kFastLeverStepPercent = 2.0;
static constexpr double kSlowLeverStepPercent = 0.5;
// Mode 7 pulls the lever back 400 units a pass.
static constexpr int32_t kRetardStepUnits = 400;
// The speed step moves the lever when it has moved more than 2 units since the last event.
static constexpr double kSpeedStepSendUnits = 2.0;
static constexpr double kSpeedErrorGain = 0.05;   // wanted trend (kt/s) per kt of error
static constexpr double kSpeedStepGain = 100.0;   // lever units per kt/s of trend error

// ---- Inputs of the pass --------------------------------------------------------------

static double MachNow() { return TokenValue(TOKEN_MACH_X20480) / kMachUnits; }

// The MCP speed window as a CAS: knots, or in Mach mode (Mach x 1000) the CAS
// that flies that Mach now. Without a Mach number to scale by, the last target stays.
static void UpdateTargetCas() {
    ThrustManagementState& s = thrustState;
    if (afdsRecord == nullptr) return;
    const double window = static_cast<uint16_t>(afdsRecord->speedWindow);
    if (afdsRecord->speedWindowMach == 0) {
        s.targetCasKt = static_cast<float>(window);
        return;
    }
    const double machX1000 = TokenValue(TOKEN_MACH_X20480) / 20.48;
    if (machX1000 != 0.0) s.targetCasKt = static_cast<float>(window * s.casKt / machX1000);
}

static int32_t AutothrottleActiveWord() {
    const int32_t mode = AutothrottleModeNow();
    return mode >= AT_N1 && mode != AT_RETARD && mode != AT_UNAVAILABLE &&
           PitchModeNow() != PITCH_FLARE;
}

static void ReadPassInputs() {
    ThrustManagementState& s = thrustState;
    engineModelTempC = static_cast<float>(DegreesCFromDegreesCDiv256(TokenValue(TOKEN_ENGINE_MODEL_TEMP)));
    ratingState.takeoffTempC = TokenValue(TOKEN_OAT_DEG_C);
    dmeInputs.radioAltitudeFt = static_cast<float>(airData.radioAltitudeFt);
    ratingState.altitudeFt = TokenValue(TOKEN_ALTITUDE_FT);
    s.casKt = static_cast<float>(airData.calibratedAirspeedKt);
    UpdateTargetCas();
    if (afdsRecord != nullptr) afdsRecord->autothrottleActive = AutothrottleActiveWord();
}

// The trend over the last ten passes, kt/s, published x 10. A pass that comes
// without ticks passing (the simulator paused) keeps the last value: there is no
// rate to take over zero time.
static void UpdateSpeedTrend() {
    ThrustManagementState& s = thrustState;
    const int32_t tick = TickNow();
    if (s.previousCasKt != 0.0f) s.trendKtPerSec = s.casKt - s.previousCasKt;
    const int slot = s.trendPasses % kTrendSamples;
    s.trendDelta[slot] = s.trendKtPerSec;
    s.trendTick[slot] = static_cast<float>(tick);
    if (s.trendPasses >= kTrendSamples) {
        const int oldest = (s.trendPasses + 1) % kTrendSamples;
        const int32_t elapsed = TicksSince(static_cast<int32_t>(s.trendTick[oldest]), tick);
        if (elapsed > 0) {
            float sum = 0.0f;
            for (int i = 0; i < kTrendSamples; ++i) sum += s.trendDelta[i];
            s.trendKtPerSec = static_cast<float>(sum / elapsed * kTicksPerSecond);
            const double x10 = s.trendKtPerSec * 10.0;
            if (std::isfinite(x10) && std::fabs(x10) < 2.0e9) {
                cockpitStateRecord->airspeedTrendX10 = static_cast<int32_t>(x10);
            }
        }
    }
    s.previousCasKt = s.casKt;
    ++s.trendPasses;
}

static void UpdateLiftOffTick() {
    CockpitStateRecord* c = cockpitStateRecord;
    if (OnGround()) {
        c->liftOffTick = 0;
    } else if (c->liftOffTick == 0) {
        c->liftOffTick = TickNow();
    }
}

static double LeverModelN1(double leverPercent) {
    double corrected, intermediate;
    return N1ForLever(leverPercent, MachNow(), engineModelTempC, ratingState.altitudeFt, &corrected, &intermediate,
                      &aircraftData);
}

static double LeverFor(double n1Percent) {
    return LeverForN1(n1Percent, MachNow(), engineModelTempC, ratingState.altitudeFt, &aircraftData);
}

static void ReadLevers() {
    ThrustManagementState& s = thrustState;
    const float levers[2] = {cockpitStateRecord->leftThrottleLeverPercent, cockpitStateRecord->rightThrottleLeverPercent};
    for (int i = 0; i < 2; ++i) {
        s.leverWord[i] = static_cast<int32_t>(levers[i] * kLeverUnitsPerPercent);
        s.commandedN1[i] = LeverModelN1(levers[i]);
    }
}

static void SendGroundEvents() {
    if (!BusPowered(busPowerCopy) || !OnGround()) return;
    if (thrustState.leverWord[0] < kReverseLeverWord) trigger_key_event(kGroundReverseEvent, 0);
    if (TokenValue(TOKEN_SPOILERS) > kSpoilerHandleDeployed && thrustState.commandedN1[0] > kSpoilerThrustN1) {
        trigger_key_event(kGroundSpoilerEvent, 0);
    }
}

// ---- The throttle ------------------------------------------------------------------------

// The throttle clamps hold each engine whose EEC is on (and whose state word is
// not 1) between the idle lever (in the air) and the limit lever.
void SendThrottleEvent(int32_t leverUnits) {
    ThrustManagementState& s = thrustState;
    if (hydraulicsRecord == nullptr || overheadRecord == nullptr) return;
    s.idleLever = static_cast<float>(LeverFor(ratingState.idleN1) * kLeverUnitsPerPercent);
    s.limitLever = static_cast<float>(LeverFor(ratingState.autothrottleN1Limit) * kLeverUnitsPerPercent);
    const int32_t eec[2] = {hydraulicsRecord->leftEecSwitch, hydraulicsRecord->rightEecSwitch};
    const int32_t engineState[2] = {overheadRecord->leftEngineState, overheadRecord->rightEngineState};
    int32_t v = leverUnits;
    for (int engine = 0; engine < 2; ++engine) {
        if (eec[engine] == 0 || engineState[engine] == 1) continue;
        if (v > s.limitLever) {
            v = static_cast<int32_t>(s.limitLever);
        } else if (v < s.idleLever && !OnGround()) {
            v = static_cast<int32_t>(s.idleLever);
        }
    }
    if (v > kHighestLeverCommand) v = kHighestLeverCommand;
    // A negative command (reverse) goes out as it is.
    trigger_key_event(kThrottleEvent, static_cast<UINT32>(v));
}

// Back toward the idle lever by `step` units, not past it.
static void IdleRetard(int32_t step) {
    const int32_t lever = thrustState.leverWord[0];
    const int32_t idle = static_cast<int32_t>(thrustState.idleLever);
    if (lever <= idle) return;
    SendThrottleEvent(lever - idle >= step ? lever - step : idle);
}

// Standard sea-level pressure over the gas constant, the density form of the air data.
static constexpr double kSeaLevelPressurePsf = 2116.2166;
static constexpr double kGasConstantKelvin = 3089.81;
static constexpr double kControlUnits = 16384.0;
// The go-around balance: thrust for a 2000 ft/min climb at the wanted speed,
// with the energy factor of a constant-CAS climb.
static constexpr double kGoAroundClimbFpm = 2000.0;
static constexpr double kPressureExponentInverse = 0.190263;
// Guards of the balance's bisection: a sane idle and a sane limit.
static constexpr double kLowestIdleN1 = 20.0, kHighestIdleN1 = 50.0;
static constexpr double kLowestLimitN1 = 60.0, kHighestLimitN1 = 120.0;
static constexpr double kBisectionToleranceN1 = 0.1;
static constexpr int kBisectionStepLimit = 64;

bool GoAroundSpeedN1(double* n1Percent) {
    const AircraftDataRecord& d = aircraftData;
    const ThrustManagementState& s = thrustState;
    double low = ratingState.idleN1, high = ratingState.autothrottleN1Limit;
    if (!(low >= kLowestIdleN1 && low <= kHighestIdleN1 && high >= kLowestLimitN1 && high <= kHighestLimitN1)) {
        return false;
    }
    const double speed = s.targetCasKt > s.casKt ? s.targetCasKt : s.casKt;
    const double delta = 1.0 / airData.inversePressureRatio;
    const double theta = airData.temperatureRatio;
    const double weightKlb = airData.grossWeightKlb;
    const double mach = MachFromCas(speed, delta);
    const double q = 1.0 + 0.2 * mach * mach;
    const double totalDelta = delta * std::pow(q, 3.5);
    const double totalTheta = theta * q;
    const double speedFtPerSec = TrueAirspeedFromMach(mach, theta) * kKnotsToFtPerSec;
    // No speed, no balance: the climb term divides by it.
    if (!(speedFtPerSec > 0.0) || !(mach > 0.0) || !(totalTheta > 0.0)) return false;
    const double density = kSeaLevelPressurePsf * delta / (kGasConstantKelvin * (TokenValue(TOKEN_OAT_DEG_C) + 273.15));
    const double spoilers = TokenValue(TOKEN_SPOILERS), flaps = TokenValue(TOKEN_FLAPS), gear = TokenValue(TOKEN_GEAR);
    double cdi = 0.0;
    LiftCoefficient(&cdi, TokenValue(TOKEN_ANGLE_OF_ATTACK), mach, spoilers, flaps, &d);
    const double cd = cdi + MachTableLookup(mach, &d) + gear * d.gearDragCoefficient / kControlUnits +
                      d.flapDragCoefficient * d.flapLimit * flaps / kControlUnits +
                      d.spoilerDragCoefficient * d.spoilerLimit * spoilers / kControlUnits;
    const double drag = cd * density / 2.0 * d.wingAreaSqFt * speedFtPerSec * speedFtPerSec;
    const double m2 = 0.7 * mach * mach;
    const double energyFactor = 1.0 + m2 * ((std::pow(q, 3.5) - 1.0) / (m2 * std::pow(q, 2.5)) - kPressureExponentInverse);
    const double required = weightKlb * energyFactor * kGoAroundClimbFpm * 1000.0 / speedFtPerSec / 60.0 + drag;
    if (!std::isfinite(required)) return false;

    double n = (high - low) / 2.0 + low;
    for (int step = 0; step < kBisectionStepLimit; ++step) {
        const double previous = n;
        const double gross = totalDelta * d.staticThrustLbf * TemperatureRatioLookupA(n, mach, kGoAroundLookupTempC, &d);
        const double ram = speedFtPerSec / kGravityFtPerSec2 * d.inletAreaSqFt * totalDelta *
                           TemperatureRatioLookupB(n, mach, kGoAroundLookupTempC, &d) / std::sqrt(totalTheta);
        const double thrust = d.engineCount * (gross - ram);
        if (required > thrust) {
            low = n;
        } else {
            high = n;
        }
        n = (high - low) / 2.0 + low;
        if (std::fabs(n - previous) <= kBisectionToleranceN1) break;
    }
    *n1Percent = n;
    return true;
}

void ComputeN1Limit(int32_t mode) {
    ThrustManagementState& s = thrustState;
    CockpitStateRecord* c = cockpitStateRecord;
    RefreshToken(TOKEN_LEFT_THRUST);
    RefreshToken(TOKEN_RIGHT_THRUST);
    const int32_t atMode = AutothrottleModeNow();
    if (atMode < AT_N1 || atMode == AT_UNAVAILABLE) return;
    RefreshToken(TOKEN_LEFT_THROTTLE_LEVER);
    const double leftN1 = RefreshToken(TOKEN_LEFT_N1);

    double target = 0.0;
    if (c->thrustRating != RATING_GA && RatingN1Lookup(c->thrustRating, &target)) {
        c->autothrottleN1TargetPercent = static_cast<float>(target);
    }
    double n = c->autothrottleN1TargetPercent;
    if (c->thrustRating == RATING_GA && !GoAroundSpeedN1(&n)) return;
    if (!(std::fabs(s.commandedN1[0] - n) > kN1Deadband)) return;

    const double targetLever = LeverFor(n);
    const double presentLever = LeverFor(leftN1);
    const double step = mode == 1 ? kFastLeverStepPercent : kSlowLeverStepPercent;
    double p = s.lastLeverCommandPercent;
    if (p == 0.0 || std::fabs(presentLever - p) > 2.0 * step) p = presentLever;
    double command;
    if (std::fabs(targetLever - p) < step) {
        command = targetLever;
    } else if (targetLever > p) {
        command = p + step;
    } else {
        command = p - 2.0 * step;
    }
    SendThrottleEvent(static_cast<int32_t>(command * kCommandUnitsPerPercent));
    s.lastLeverCommandPercent = static_cast<float>(command);
}

void ThrottleSpeedStep() {
    ThrustManagementState& s = thrustState;
    const double latitude = RefreshToken(TOKEN_RAW_LATITUDE);
    const double longitude = RefreshToken(TOKEN_RAW_LONGITUDE);
    RefreshToken(TOKEN_GEAR);
    RefreshToken(TOKEN_ANGLE_OF_ATTACK);
    const bool moved = latitude != s.previousRawLatitude || longitude != s.previousRawLongitude;
    s.previousRawLatitude = latitude;
    s.previousRawLongitude = longitude;
    if (!moved) return;
    const double wantedTrend = (s.targetCasKt - s.casKt) * kSpeedErrorGain;
    const double leverN1 = s.commandedN1[0];
    const bool faster = s.trendKtPerSec < wantedTrend && leverN1 < ratingState.autothrottleN1Limit;
    const bool slower = s.trendKtPerSec > wantedTrend && leverN1 > ratingState.idleN1;
    if (!faster && !slower) return;
    const double error = (wantedTrend - s.trendKtPerSec) * kSpeedStepGain;
    const double step = std::fabs(error) >= 1.0 ? error : (error >= 0.0 ? 1.0 : -1.0);
    s.leverWord[0] = static_cast<int32_t>(s.leverWord[0] + step);
    if (std::fabs(s.leverWord[0] - s.lastLeverSent) > kSpeedStepSendUnits) {
        SendThrottleEvent(s.leverWord[0]);
        s.lastLeverSent = s.leverWord[0];
    }
}

// ---- The autothrottle dispatch -----------------------------------------------------

static void SetRating(int32_t rating) { cockpitStateRecord->thrustRating = rating; }

static void RunFlightLevelChange(bool engaged, int32_t toMcp) {
    if (toMcp > kClimbDescentMarginFt) {
        if (engaged) SetRating(RATING_CLB);
        ComputeN1Limit(2);
    } else if (toMcp < -kClimbDescentMarginFt) {
        if (engaged) SetRating(RATING_CRZ);
        IdleRetard(100);
    } else {
        ThrottleSpeedStep();
    }
}

static void RunVnav(bool engaged, bool cruiseReached, int32_t toLowest) {
    const CockpitStateRecord* c = cockpitStateRecord;
    const FmcStateRecord* fmcState = fmcDataTable != nullptr ? fmcDataTable->fmcState : nullptr;
    const int32_t phase = fmcState != nullptr ? fmcState->flightPhase : FLIGHT_PHASE_NONE;
    const double altitude = ratingState.altitudeFt;
    switch (phase) {
        case FLIGHT_PHASE_CLIMB:
            if (toLowest > kClimbDescentMarginFt) {
                if (engaged) SetRating(RATING_CLB);
                ComputeN1Limit(2);
            } else {
                ThrottleSpeedStep();
            }
            break;
        case FLIGHT_PHASE_CRUISE:
            if (cruiseReached) SetRating(RATING_CRZ);
            if (altitude + kCruiseLevelMarginFt <= c->navGuidance.targetAltitude && toLowest > kClimbDescentMarginFt) {
                ComputeN1Limit(2);
            } else {
                ThrottleSpeedStep();
            }
            break;
        case FLIGHT_PHASE_DESCENT:
            if (c->navGuidance.verticalState == VERTICAL_GUIDANCE_CHANGE && toLowest < -kClimbDescentMarginFt &&
                altitude > c->navGuidance.descentConstraintAltitude) {
                if (engaged) SetRating(RATING_CRZ);
                IdleRetard(50);
            } else {
                ThrottleSpeedStep();
            }
            break;
        default:
            break;
    }
}

static void RunRetard() {
    ThrustManagementState& s = thrustState;
    if (s.retardArmed == 0) return;
    const int32_t lever = s.leverWord[0];
    if (lever > 0) SendThrottleEvent(lever < kRetardStepUnits ? 0 : lever - kRetardStepUnits);
    if (lever < kRetardStepUnits) s.retardArmed = 0;
}

static void RunTakeoffGoAround(bool engaged, int32_t toMcp) {
    const int32_t pitch = PitchModeNow();
    if (pitch != PITCH_FD_TAKEOFF && pitch != PITCH_TOGA) return;
    if (engaged) SetRating(pitch == PITCH_FD_TAKEOFF ? RATING_TO : RATING_GA);
    if (toMcp > kClimbDescentMarginFt) {
        ComputeN1Limit(1);
    } else {
        ThrottleSpeedStep();
    }
}

static void DispatchAutothrottle() {
    ThrustManagementState& s = thrustState;
    const int32_t mode = AutothrottleModeNow();
    const bool engaged = mode != s.modeSeen;
    s.modeSeen = mode;
    const FmcStateRecord* fmcState = fmcDataTable != nullptr ? fmcDataTable->fmcState : nullptr;
    const int32_t phase = fmcState != nullptr ? fmcState->flightPhase : FLIGHT_PHASE_NONE;
    bool cruiseReached = false;
    if (phase == FLIGHT_PHASE_CRUISE && s.phaseRemembered != FLIGHT_PHASE_CRUISE) {
        s.phaseRemembered = FLIGHT_PHASE_CRUISE;
        cruiseReached = true;
    }
    const double mcpAltitude = afdsRecord != nullptr ? afdsRecord->altitudeWindow : 0.0;
    const double fmcAltitude = cockpitStateRecord->navGuidance.targetAltitude;
    const double lowest = mcpAltitude < fmcAltitude ? mcpAltitude : fmcAltitude;
    // Saturating: an altitude from outside (a peer, a restored record) may be of any size.
    const int32_t toMcp = TruncateToInt32(mcpAltitude - ratingState.altitudeFt);
    const int32_t toLowest = TruncateToInt32(lowest - ratingState.altitudeFt);
    switch (mode) {
        case AT_OFF:
        case AT_ARMED:
            s.retardArmed = 1;
            break;
        case AT_N1:
            ComputeN1Limit(1);
            break;
        case AT_SPD:
            ThrottleSpeedStep();
            break;
        case AT_FLCH:
            RunFlightLevelChange(engaged, toMcp);
            break;
        case AT_VNAV:
            RunVnav(engaged, cruiseReached, toLowest);
            break;
        case AT_RETARD:
            RunRetard();
            break;
        case AT_GA:
            RunTakeoffGoAround(engaged, toMcp);
            break;
        default:
            break;
    }
}

void CALLBACK ThrustManagementCycle(HWND, UINT, UINT_PTR, DWORD) {
    CockpitStateRecord* c = cockpitStateRecord;
    if (c == nullptr) return;
    c->slewing = EvaluateCalculatorInt(kSlewExpression) != 0 ? 1 : 0;
    c->viewMode = EvaluateCalculatorInt(kViewModeExpression);
    RefreshTokens(kCycleTokens, static_cast<int>(sizeof(kCycleTokens) / sizeof(kCycleTokens[0])));
    // In the air at Mach 0 the simulator has no flight data yet.
    if (TokenValue(TOKEN_ON_GROUND) == 0.0 && TokenValue(TOKEN_MACH_X20480) == 0.0) return;
    ReadPassInputs();
    UpdateSpeedTrend();
    UpdateLiftOffTick();
    ReadLevers();
    SendGroundEvents();
    UpdateReferenceN1();
    UpdateAutothrottleLimits();
    UpdateBleedConfiguration();
    FollowPitchMode();
    if (AutothrottleModeNow() != AT_UNAVAILABLE) DispatchAutothrottle();
    WashOutClimbDerate();
    UpdateRatingN1Limit();
    ForceGoAroundRating();
    thrustState.previousCasKt = thrustState.casKt;
}

void SeedThrottleWords() {
    const double levers[2] = {TokenValue(TOKEN_LEFT_THROTTLE_LEVER), TokenValue(TOKEN_RIGHT_THROTTLE_LEVER)};
    for (int i = 0; i < 2; ++i) thrustState.leverWord[i] = static_cast<int32_t>(levers[i] * 100.0 * kLeverUnitsPerPercent);
}

void ResetThrustManagement() {
    thrustState = ThrustManagementState{};
    thrustState.leverWord[0] = thrustState.leverWord[1] = kLeverWordAtLoad;
    thrustState.retardArmed = 1;
}
