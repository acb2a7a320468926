#include "sim/flight/flight_model.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "sim/flight/aircraft_model.h"
#include "sim/flight/standard_atmosphere.h"
#include "sim/flight/flight_tokens.h"
#include "sim/flight/pushback.h"
#include "sim/sim_state.h"

namespace sim {

using namespace flight;

namespace {

constexpr double kDegToRad = M_PI / 180.0;

// Roll: the full aileron rolls at 12 deg/s, reached with a 0.3 s lag.
constexpr double kRollRateAtFullAileronDegPerS = 12.0;
constexpr double kRollLagS = 0.3;
constexpr double kAileronFull = 16383.0;
constexpr double kMaxBankDeg = 67.0;
// Heading rate of a coordinated turn: 1091 x tan(bank) / TAS deg/s.
constexpr double kTurnRateFactor = 1091.0;
constexpr double kMinTurnTasKt = 60.0;

// Pitch: every trim unit off the equilibrium trim accelerates the vertical speed.
constexpr double kVsAccelFpmPerSPerTrimUnit = 0.15;
constexpr double kMaxVerticalSpeedFpm = 12000.0;
// Level-flight trim: 1500 units at 250 kt, more when slower.
constexpr double kTrimAtReferenceSpeed = 2000.0;
constexpr double kTrimOffset = -500.0;
constexpr double kTrimReferenceSpeedKt = 250.0;

// Speed: thrust above the level-flight N1 accelerates, climbing costs g sin(gamma).
constexpr double kSpeedKtPerSPerN1 = 0.03;
constexpr double kGravityKtPerS = 19.06;
constexpr double kFpmPerKnot = 101.2686;
constexpr double kMinAirSpeedKt = 60.0;
// The configuration's drag, as the level-flight N1 it adds at 150 kt, growing
// with the dynamic pressure (IAS squared): the flap surfaces at full (flaps 30)
// 30 %, the gear down 10 %, the speedbrake's panels at full 15 %; in between in
// proportion to the surfaces, the legs and the handle above its ARMED band.
// With flaps 30 and the gear down the aircraft flies level at 145 kt on 72 %
// N1 at 1000 ft, descends 700 ft/min on 42 %, and at 20 % idle slows by 1.6 kt/s.
constexpr double kConfigurationReferenceKt = 150.0;
constexpr double kFullFlapsN1 = 30.0;
constexpr double kGearDownN1 = 10.0;
constexpr double kFullSpoilersN1 = 15.0;
// On the ground: each engine above 40 % N1 accelerates by 0.06 kt/s a percent
// above (the takeoff roll, its rolling resistance and drag taken in). Without
// that thrust the aircraft rolls out: 0.5 kt/s of rolling resistance, the clean
// airframe's drag of 1.0 kt/s at 150 kt (IAS squared) and the configuration's at
// its N1 as in the air.
constexpr double kGroundThrustFromN1 = 40.0;
constexpr double kGroundAccelKtPerSPerN1 = 0.06;
constexpr double kRollingResistanceKtPerS = 0.5;
constexpr double kCleanGroundDragKtPerS = 1.0;
// Reverse thrust, on the ground only: the full reverse lever (-4096) runs an
// engine to the N1 of 60 % forward lever, and each engine in reverse slows the
// aircraft by 0.04 kt/s a percent N1 above 40 % (about 2 kt/s at 66 % N1).
constexpr double kReverseLeverFraction = 0.6;
constexpr double kReverseDecelKtPerSPerN1 = 0.04;
// The wheel brakes at full application, and the parking brake, 6 kt/s (0.31 g);
// the parking brake holds against any thrust.
constexpr double kFullBrakingKtPerS = 6.0;
// The simulator's autobrake: 0 RTO, 1 off, 2..5 a landing deceleration (kt/s)
// the wheel brakes make up after the touchdown, with what the drag and the
// reversers give already counted. RTO brakes at full once both levers are back
// below 1000 on the ground at more than 85 kt.
constexpr int kAutobrakeRto = 0;
constexpr int kAutobrakeOff = 1;
constexpr int kAutobrakeFirstLanding = 2;
constexpr int kAutobrakeLast = 5;
constexpr double kAutobrakeDecelKtPerS[] = {2.4, 3.0, 3.6, 4.3};
constexpr double kRtoIdleLeverBelow = 1000.0;
constexpr double kRtoFromKt = 85.0;
constexpr double kMetresPerNm = 1852.0;
constexpr double kMetresPerDegreeLatitude = 60.0 * kMetresPerNm;

// Engines: N1 follows the lever's scheduled N1; N2 follows N1. A running engine
// answers small lever steps within half a second (the thrust module's N1 ramp
// starts again from the engine's N1 whenever that lags two steps behind), but
// spools no faster than 10 % a second: about 8 s from idle to takeoff N1, the
// spool-up the autopilot's engine-trend terms expect.
constexpr double kEngineLagS = 0.5;
constexpr double kSpoolRatePercentPerS = 10.0;
// The level-flight N1 (the model's drag) stays within the linear schedule's idle
// and full N1.
constexpr double kIdleN1 = kLinearIdleN1;
constexpr double kFullN1 = kLinearFullN1;
constexpr double kN2AtZeroN1 = 55.0;
constexpr double kN2PerN1 = 0.37;
// The air starter turns an engine up to 25 % N2 in about ten seconds, and drops
// out half a second after the last start event, or when the engine lights.
constexpr double kStarterN2Percent = 25.0;
constexpr double kStarterLagS = 4.0;
constexpr double kStarterRatePercentPerS = 3.0;
constexpr double kStarterHoldS = 0.5;
// Exhaust gas temperature: the outside air plus 6 degrees C per percent N1 of a
// burning engine (about 120 above it at idle, 600 at takeoff N1).
constexpr double kEgtRisePerN1 = 6.0;
constexpr double kRankineAtZeroC = 491.67;
constexpr double kRankinePerC = 1.8;
constexpr double kLeverFull = 16383.0;

// The tanks, gallons, and the fuel's weight; a running engine burns
// 300 + 1.1 N1^2 lb/h (N1 in percent) from the tank its code names: as its
// thrust, the flow grows with the square of N1 (about 750 lb/h at idle, 4000 in
// the cruise, 10000 at takeoff thrust).
constexpr double kTankCapacityGallons[TANK_COUNT] = {7000.0, 2900.0, 2900.0};
constexpr double kFuelPoundsPerGallon = 6.7;
constexpr double kBurnAtZeroN1LbPerH = 300.0;
constexpr double kBurnPerN1SquaredLbPerH = 1.1;
constexpr double kSecondsPerHour = 3600.0;
// The flaps run to the handle at this rate while they have the power to move.
constexpr double kFlapsUnitsPerS = 500.0;
// The surface position of each handle detent (the handle's detents are 2730 apart).
constexpr double kFlapsHandleDetent = 2730.0;
constexpr double kFlapsSurfaceAtDetent[7] = {0.0, 1640.0, 3950.0, 7890.0, 9080.0, 13150.0, 16380.0};
constexpr int kFlapsLastDetent = 6;
// The gear runs its whole travel in 20 s while it has the power to move (longer
// than the gear logic's slowest sequence, 340 ticks, so that an alternate
// extension, which loses its power once the gear is down, finishes it); on the
// ground it stays down, whatever the handle.
constexpr double kGearUnitsPerS = kGearDownPosition / 20.0;
constexpr int kStartDay = 100;
constexpr int kStartHour = 12;

double Clamp(double value, double low, double high) { return std::min(std::max(value, low), high); }

double WrapHeading(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// The extra trim of a level turn: the same law as the autopilot's turn compensation.
double TurnTrimUnits(double bankDeg, double iasKt) {
    const double z = 0.125 * (7480236822.411508 / (iasKt * iasKt + 0.1811) + 23493.5389);
    return z / std::cos(Clamp(bankDeg, -kMaxBankDeg, kMaxBankDeg) * kDegToRad) - z;
}

double AngleOfAttackDeg(double iasKt) {
    const double ratio = kTrimReferenceSpeedKt / std::max(iasKt, kMinAirSpeedKt);
    return Clamp(2.5 * ratio * ratio, 0.0, 12.0);
}

}  // namespace

double FlightModel::EquilibriumTrimUnits(double iasKt, double bankDeg) {
    const double ratio = kTrimReferenceSpeedKt / std::max(iasKt, kMinAirSpeedKt);
    return kTrimAtReferenceSpeed * ratio * ratio + kTrimOffset + TurnTrimUnits(bankDeg, std::max(iasKt, kMinAirSpeedKt));
}

double FlightModel::EquilibriumN1(double iasKt, double altitudeFt) {
    return Clamp(40.0 + 0.1 * (iasKt - 200.0) + 0.00035 * altitudeFt, kIdleN1 + 2.0, kFullN1 - 2.0);
}

double FlightModel::ConfigurationN1(double iasKt, double flapsSurface, double gearPosition, double spoilerHandle) {
    const double flaps = Clamp(flapsSurface / kFlapsFullSurface, 0.0, 1.0);
    const double gear = Clamp(gearPosition / kGearDownPosition, 0.0, 1.0);
    const double spoilers = Clamp((spoilerHandle - kSpoilerHandleArmedBandTop) /
                                      (kSpoilerHandleFull - kSpoilerHandleArmedBandTop), 0.0, 1.0);
    const double pressureRatio = (iasKt / kConfigurationReferenceKt) * (iasKt / kConfigurationReferenceKt);
    return (kFullFlapsN1 * flaps + kGearDownN1 * gear + kFullSpoilersN1 * spoilers) * pressureRatio;
}

// The configuration as the tokens show it (a script's surfaces or legs too).
double FlightModel::ConfigurationN1Now(const SimState& state) const {
    const double flaps = 0.5 * (state.Token(FLAPS_LEFT) + state.Token(FLAPS_RIGHT));
    const double gear = (state.Token(GEAR_POSITION_LEFT) + state.Token(GEAR_POSITION_NOSE) +
                         state.Token(GEAR_POSITION_RIGHT)) / 3.0;
    return ConfigurationN1(aircraft_.iasKt, flaps, gear, state.Token(SPOILER_HANDLE));
}

double FlightModel::LevelFlightN1(const SimState& state) const {
    const double level = EquilibriumN1(aircraft_.iasKt, aircraft_.altitudeFt) + ConfigurationN1Now(state);
    return Clamp(level, kIdleN1 + 2.0, kFullN1 - 2.0);
}

double FlightModel::LeverForN1(double n1Percent) const {
    const double fraction = LeverFractionForN1(&engineTables_, n1Percent, EngineConditionsNow());
    return std::min(fraction * kLeverFullTravel, kLeverFull);
}

void FlightModel::LoadAircraft(const std::string& folder, std::string* note) {
    engineTables_ = ReadAircraftEngineTables(folder, note);
}

EngineConditions FlightModel::EngineConditionsNow() const {
    const AirData d = Derived();
    return {d.mach, d.oatDegC, aircraft_.altitudeFt};
}

double FlightModel::OutsideAirTemperatureC() const {
    return scriptOatDegC_ ? *scriptOatDegC_ : IsaTemperatureC(aircraft_.altitudeFt);
}

// nullptr: never written.
const FlightModel::TokenWrite* FlightModel::FindWritten(uint32_t token) const {
    if (token < kDenseWrites) return &denseWrites_[token];
    const auto it = sparseWrites_.find(token);
    return it != sparseWrites_.end() ? &it->second : nullptr;
}

// A token that something else wrote since the model's last write.
bool FlightModel::ScriptOwns(const SimState& state, uint32_t token) const {
    const TokenWrite* written = FindWritten(token);
    if (written == nullptr) return false;
    if (written->overridden) return true;
    return written->written && state.Token(token) != written->value;
}

void FlightModel::TakeScriptTemperature(const SimState& state) {
    if (ScriptOwns(state, OAT_DEG_C)) scriptOatDegC_ = state.Token(OAT_DEG_C);
}

void FlightModel::Reset(SimState& state) {
    aircraft_ = AircraftState{};
    engineTables_ = {};
    receivers_ = {};
    scriptOatDegC_.reset();
    elapsedMs_ = 0;
    observers_.clear();
    std::fill(denseWrites_.begin(), denseWrites_.end(), TokenWrite{});
    sparseWrites_.clear();
    state.SetToken(SIM_RATE, 1.0);
    state.SetToken(STATE_TRIGGER_B, 1.0);
    state.SetToken(GEAR_HANDLE, kGearDownPosition);
    state.SetToken(SIM_AUTOBRAKE, kAutobrakeOff);
    RegisterAircraftModelVariables(state);
    WriteTokens(state);
}

FlightModel::DerivedFrom FlightModel::DerivationInputs() const {
    const AircraftState& a = aircraft_;
    const double values[] = {a.altitudeFt, a.iasKt, a.verticalSpeedFpm, a.trueHeadingDeg, a.windFromDeg, a.windKt,
                             scriptOatDegC_.value_or(0.0)};
    DerivedFrom from = {};
    for (size_t i = 0; i < std::size(values); ++i) from.bits[i] = std::bit_cast<uint64_t>(values[i]);
    from.bits[7] = (a.airborne ? 1u : 0u) | (scriptOatDegC_ ? 2u : 0u);
    return from;
}

AirData FlightModel::Derived() const {
    const DerivedFrom from = DerivationInputs();
    if (!derivedKept_ || !(from == derivedFrom_)) {
        derived_ = Derive();
        derivedFrom_ = from;
        derivedKept_ = true;
    }
    return derived_;
}

AirData FlightModel::Derive() const {
    const AircraftState& a = aircraft_;
    AirData d;
    // The indicated airspeed is the calibrated one: Mach from it and the static
    // pressure, TAS from Mach and the temperature.
    const double delta = IsaPressureRatio(a.altitudeFt);
    d.oatDegC = OutsideAirTemperatureC();
    d.mach = MachFromCas(a.iasKt, delta);
    d.tasKt = TasFromMach(d.mach, TemperatureRatioOf(d.oatDegC));
    const double pathSine = d.tasKt > 1.0 ? Clamp(a.verticalSpeedFpm / (d.tasKt * kFpmPerKnot), -1.0, 1.0) : 0.0;
    d.flightPathDeg = std::asin(pathSine) / kDegToRad;
    d.angleOfAttackDeg = a.airborne ? AngleOfAttackDeg(a.iasKt) : 0.0;
    d.pitchDeg = a.airborne ? d.flightPathDeg + d.angleOfAttackDeg : 0.0;
    const double heading = a.trueHeadingDeg * kDegToRad;
    const double windTo = (a.windFromDeg + 180.0) * kDegToRad;
    const double airSpeed = a.airborne ? d.tasKt : a.iasKt;
    d.groundNorthKt = airSpeed * std::cos(heading) + a.windKt * std::cos(windTo);
    d.groundEastKt = airSpeed * std::sin(heading) + a.windKt * std::sin(windTo);
    if (!a.airborne) {
        d.groundNorthKt = a.iasKt * std::cos(heading);
        d.groundEastKt = a.iasKt * std::sin(heading);
    }
    return d;
}

void FlightModel::BeginFrame(SimState& state, uint32_t ms) {
    elapsedMs_ += ms;
    const double dt = ms / 1000.0;
    TakeScriptTemperature(state);
    IntegrateEngines(state, dt);
    BurnFuel(state, dt);
    MoveFlaps(state, dt);
    MoveGear(state, dt);
    if (aircraft_.airborne) IntegrateAir(state, dt);
    else IntegrateGround(state, dt);
    IntegratePosition(dt);
    if (!aircraft_.airborne) Push(state, dt);
    WriteTokens(state);
}

void FlightModel::EndFrame() {
    for (const auto& observer : observers_) observer();
}

void FlightModel::IntegrateEngines(SimState& state, double dt) {
    const double levers[2] = {state.Token(LEFT_THROTTLE), state.Token(RIGHT_THROTTLE)};
    const double lag = std::min(dt / kEngineLagS, 1.0);
    const double maxStep = kSpoolRatePercentPerS * dt;
    const EngineTables* tables = &engineTables_;
    const EngineConditions conditions = EngineConditionsNow();
    const uint32_t fuel[2] = {LEFT_FUEL, RIGHT_FUEL};
    const uint32_t starter[2] = {LEFT_STARTER, RIGHT_STARTER};
    for (int engine = 0; engine < 2; ++engine) {
        // A start event engages the starter, which stays in while the events keep
        // coming; an engine burns from the first frame that has both its starter
        // and its fuel, and stops when the fuel goes off.
        double& starterLeftS = aircraft_.starterEngagedForS[engine];
        if (state.Token(starter[engine]) != 0.0) {
            starterLeftS = kStarterHoldS;
            state.SetToken(starter[engine], 0.0);
        } else {
            starterLeftS = std::max(starterLeftS - dt, 0.0);
        }
        bool& running = aircraft_.engineRunning[engine];
        if (state.Token(fuel[engine]) == 0.0) {
            running = false;
        } else if (!running && starterLeftS > 0.0) {
            running = true;
        }
        if (running) starterLeftS = 0.0;
        double& n2 = aircraft_.n2Percent[engine];
        // A lever below 0 is in reverse, which the reversers give on the ground only.
        const double leverFraction = levers[engine] < 0.0 && !aircraft_.airborne
                                         ? levers[engine] / kReverseLeverFull * kReverseLeverFraction
                                         : levers[engine] / kLeverFullTravel;
        const double n1Command = running ? ScheduledN1(tables, leverFraction, conditions) : 0.0;
        aircraft_.n1Percent[engine] += Clamp((n1Command - aircraft_.n1Percent[engine]) * lag, -maxStep, maxStep);
        if (!running && starterLeftS > 0.0) {
            // The starter turns the engine up to its motoring speed.
            const double toward = (kStarterN2Percent - n2) * std::min(dt / kStarterLagS, 1.0);
            n2 += Clamp(toward, -maxStep, kStarterRatePercentPerS * dt);
        } else {
            const double n2Command = running ? kN2AtZeroN1 + kN2PerN1 * n1Command : 0.0;
            n2 += Clamp((n2Command - n2) * lag, -maxStep, maxStep);
        }
    }
}

void FlightModel::IntegrateAir(SimState& state, double dt) {
    AircraftState& a = aircraft_;
    const AirData before = Derived();

    // Roll toward the rate the aileron asks for.
    const double aileron = Clamp(-state.Token(AILERON_TRIM) * kAileronUnitsPerTrim, -kAileronFull, kAileronFull);
    const double rateCommand = kRollRateAtFullAileronDegPerS * aileron / kAileronFull;
    a.rollRateDegPerS += (rateCommand - a.rollRateDegPerS) * std::min(dt / kRollLagS, 1.0);
    a.bankDeg = Clamp(a.bankDeg + a.rollRateDegPerS * dt, -kMaxBankDeg, kMaxBankDeg);

    // A left bank (positive) turns left.
    const double turnRate = -kTurnRateFactor * std::tan(a.bankDeg * kDegToRad) / std::max(before.tasKt, kMinTurnTasKt);
    a.trueHeadingDeg = WrapHeading(a.trueHeadingDeg + turnRate * dt);

    // Trim above the equilibrium raises the rate of climb.
    const double trimUnits = state.Token(ELEVATOR_TRIM_RAD) * kTrimUnitsPerRadian;
    const double accel = kVsAccelFpmPerSPerTrimUnit * (trimUnits - EquilibriumTrimUnits(a.iasKt, a.bankDeg));
    a.verticalSpeedFpm = Clamp(a.verticalSpeedFpm + accel * dt, -kMaxVerticalSpeedFpm, kMaxVerticalSpeedFpm);
    a.altitudeFt += a.verticalSpeedFpm / 60.0 * dt;

    // Thrust above the level-flight N1 accelerates; climbing trades speed for height.
    const double n1 = 0.5 * (a.n1Percent[0] + a.n1Percent[1]);
    const double speedRate = kSpeedKtPerSPerN1 * (n1 - LevelFlightN1(state)) -
                             kGravityKtPerS * std::sin(before.flightPathDeg * kDegToRad);
    a.iasKt = std::max(a.iasKt + speedRate * dt, kMinAirSpeedKt);

    if (a.altitudeFt <= a.groundElevationFt) {
        a.altitudeFt = a.groundElevationFt;
        a.verticalSpeedFpm = 0.0;
        a.bankDeg = 0.0;
        a.rollRateDegPerS = 0.0;
        a.airborne = false;
        a.touchedDown = true;
        a.rolloutFt = 0.0;
    }
}

void FlightModel::IntegrateGround(const SimState& state, double dt) {
    AircraftState& a = aircraft_;
    a.altitudeFt = a.groundElevationFt;
    a.verticalSpeedFpm = 0.0;
    a.bankDeg = 0.0;
    a.rollRateDegPerS = 0.0;
    const double levers[2] = {state.Token(LEFT_THROTTLE), state.Token(RIGHT_THROTTLE)};
    double thrustAccel = 0.0;
    double reverseDecel = 0.0;
    for (int engine = 0; engine < 2; ++engine) {
        const double aboveN1 = std::max(a.n1Percent[engine] - kGroundThrustFromN1, 0.0);
        if (levers[engine] < 0.0) reverseDecel += kReverseDecelKtPerSPerN1 * aboveN1;
        else thrustAccel += kGroundAccelKtPerSPerN1 * aboveN1;
    }
    double dragDecel = 0.0;
    if (thrustAccel == 0.0) {
        const double pressureRatio = (a.iasKt / kConfigurationReferenceKt) * (a.iasKt / kConfigurationReferenceKt);
        dragDecel = kRollingResistanceKtPerS + kCleanGroundDragKtPerS * pressureRatio +
                    kSpeedKtPerSPerN1 * ConfigurationN1Now(state);
    }
    const double otherDecel = dragDecel + reverseDecel;
    double accel = thrustAccel - otherDecel - WheelBrakingKtPerS(state, otherDecel);
    if (state.Token(PARKING_BRAKE) != 0.0) accel = -kFullBrakingKtPerS;
    a.iasKt = std::max(a.iasKt + accel * dt, 0.0);
    a.rolloutFt += a.iasKt / kKnotsPerFootPerSecond * dt;
    if (a.iasKt == 0.0) a.touchedDown = a.rejectingTakeoff = false;
}

// The pedals' braking, or the autobrake's where it asks more: after a touchdown
// the deceleration of its setting less what slows the aircraft already; RTO
// full braking.
double FlightModel::WheelBrakingKtPerS(const SimState& state, double otherDecelerationKtPerS) {
    AircraftState& a = aircraft_;
    const double pedals = Clamp(state.Token(BRAKE_APPLICATION) / kBrakeApplicationFull, 0.0, 1.0) * kFullBrakingKtPerS;
    const int autobrake = static_cast<int>(state.Token(SIM_AUTOBRAKE));
    double automatic = 0.0;
    if (autobrake == kAutobrakeRto) {
        const bool idle = state.Token(LEFT_THROTTLE) < kRtoIdleLeverBelow && state.Token(RIGHT_THROTTLE) < kRtoIdleLeverBelow;
        if (idle && a.iasKt > kRtoFromKt) a.rejectingTakeoff = true;
        if (a.rejectingTakeoff) automatic = kFullBrakingKtPerS;
    } else if (autobrake >= kAutobrakeFirstLanding && autobrake <= kAutobrakeLast && a.touchedDown) {
        automatic = Clamp(kAutobrakeDecelKtPerS[autobrake - kAutobrakeFirstLanding] - otherDecelerationKtPerS, 0.0,
                          kFullBrakingKtPerS);
    }
    if (autobrake != kAutobrakeRto) a.rejectingTakeoff = false;
    return std::max(pedals, automatic);
}

// The tug moves the aircraft tail first, turning it about a point 20 m to the
// side while it turns.
void FlightModel::Push(const SimState& state, double dt) {
    const double pushback = PushbackState(state);
    if (pushback == kPushbackNone) return;
    AircraftState& a = aircraft_;
    const double backM = kTugSpeedKt * kMetresPerNm / 3600.0 * dt;
    const double heading = a.trueHeadingDeg * kDegToRad;
    a.latitudeDeg -= backM * std::cos(heading) / kMetresPerDegreeLatitude;
    const double cosine = std::max(std::cos(a.latitudeDeg * kDegToRad), 0.01);
    a.longitudeDeg -= backM * std::sin(heading) / kMetresPerDegreeLatitude / cosine;
    const double turnDeg = backM / kTugTurnRadiusM / kDegToRad;
    if (pushback == kPushbackTailLeft) a.trueHeadingDeg = WrapHeading(a.trueHeadingDeg + turnDeg);
    if (pushback == kPushbackTailRight) a.trueHeadingDeg = WrapHeading(a.trueHeadingDeg - turnDeg);
}

void FlightModel::IntegratePosition(double dt) {
    const AirData d = Derived();
    aircraft_.latitudeDeg = Clamp(aircraft_.latitudeDeg + d.groundNorthKt * dt / 3600.0 / 60.0, -89.9, 89.9);
    const double cosine = std::max(std::cos(aircraft_.latitudeDeg * kDegToRad), 0.01);
    double longitude = aircraft_.longitudeDeg + d.groundEastKt * dt / 3600.0 / 60.0 / cosine;
    if (longitude > 180.0) longitude -= 360.0;
    if (longitude < -180.0) longitude += 360.0;
    aircraft_.longitudeDeg = longitude;
}

// A token that something else wrote since the model's last write is left alone
// from then on: a script that sets an output token takes it over.
void FlightModel::WriteToken(SimState& state, uint32_t token, double value) {
    TokenWrite& written = Written(token);
    if (written.overridden) return;
    if (written.written && state.Token(token) != written.value) {
        written.overridden = true;
        return;
    }
    state.SetToken(token, value);
    written.value = state.Token(token);
    written.written = true;
}

void FlightModel::WriteTokens(SimState& state) {
    TakeScriptTemperature(state);
    const AircraftState& a = aircraft_;
    const AirData d = Derived();
    const uint64_t seconds = elapsedMs_ / 1000;
    WriteToken(state, CLOCK_SECOND, static_cast<double>(seconds % 60));
    WriteToken(state, CLOCK_MINUTE, static_cast<double>(seconds / 60 % 60));
    WriteToken(state, CLOCK_HOUR, static_cast<double>((kStartHour + seconds / 3600) % 24));
    WriteToken(state, CLOCK_DAY, static_cast<double>(kStartDay + (kStartHour + seconds / 3600) / 24));
    WriteToken(state, ON_GROUND, a.airborne ? 0.0 : 1.0);
    WriteToken(state, AIRBORNE, a.airborne ? 1.0 : 0.0);
    WriteToken(state, IAS_KT, a.iasKt);
    WriteToken(state, MACH_X20480, d.mach * 20480.0);
    WriteToken(state, VERTICAL_SPEED_RAW, a.verticalSpeedFpm / kFpmPerVerticalSpeedUnit);
    WriteToken(state, LATITUDE_RAW, a.latitudeDeg * kLatitudeUnitsPerDegree);
    WriteToken(state, LONGITUDE_RAW, WrapHeading(a.longitudeDeg) / 360.0 * kLongitudeUnitsPerTurn);
    WriteToken(state, ALTITUDE_M, a.altitudeFt / kFeetPerMetreAltitude);
    WriteToken(state, ALTITUDE_FT, a.altitudeFt);
    WriteToken(state, PITCH_DEG, -d.pitchDeg);
    WriteToken(state, BANK_DEG, a.bankDeg < 0.0 ? a.bankDeg + 360.0 : a.bankDeg);
    WriteToken(state, TRUE_HEADING, a.trueHeadingDeg);
    WriteToken(state, MAGNETIC_HEADING, WrapHeading(a.trueHeadingDeg - a.magneticVariationDeg));
    WriteToken(state, MAGNETIC_VARIATION, a.magneticVariationDeg);
    const double gear = std::floor(a.gearPosition);
    WriteToken(state, GEAR_POSITION_LEFT, gear);
    WriteToken(state, GEAR_POSITION_NOSE, gear);
    WriteToken(state, GEAR_POSITION_RIGHT, gear);
    WriteToken(state, OAT_DEG_C, d.oatDegC);
    WriteToken(state, OAT_DEG_C_DIV_256, d.oatDegC * kOatUnitsPerDegreeC);
    WriteToken(state, PRESSURE_RATIO_X16384, IsaPressureRatio(a.altitudeFt) * kPressureRatioUnits);
    WriteToken(state, ANGLE_OF_ATTACK_RAD, d.angleOfAttackDeg * kDegToRad);
    WriteToken(state, WIND_SPEED_KT, a.windKt);
    WriteToken(state, WIND_DIRECTION, a.windFromDeg);
    const double windTo = (a.windFromDeg + 180.0) * kDegToRad;
    WriteToken(state, WIND_EAST, a.windKt * std::sin(windTo) * kWindUnitsPerKnot);
    WriteToken(state, WIND_NORTH, a.windKt * std::cos(windTo) * kWindUnitsPerKnot);
    const double groundSpeedKt = std::hypot(d.groundNorthKt, d.groundEastKt);
    WriteToken(state, GROUND_SPEED_FPS, groundSpeedKt / kKnotsPerFootPerSecond);
    WriteToken(state, RADIO_HEIGHT_M, (a.altitudeFt - a.groundElevationFt) / kFeetPerMetreRadio);
    WriteEngineTokens(state);
    WriteTankTokens(state);
    WriteToken(state, FLAPS_LEFT, std::floor(a.flapsPosition));
    WriteToken(state, FLAPS_RIGHT, std::floor(a.flapsPosition));
    receivers_.Update([&state](uint32_t token) { return state.Token(token); },
                      {a.latitudeDeg, a.longitudeDeg, a.altitudeFt, a.magneticVariationDeg},
                      [this, &state](uint32_t token, double value) { WriteToken(state, token, value); });
}

// The engine variables the thrust module reads: where the levers stand, the N1
// and N2 the model's engines turn, and combustion while they run.
void FlightModel::WriteEngineTokens(SimState& state) {
    const AircraftState& a = aircraft_;
    const uint32_t levers[2] = {LEFT_THROTTLE, RIGHT_THROTTLE};
    const uint32_t leverFractions[2] = {LEFT_LEVER_FRACTION, RIGHT_LEVER_FRACTION};
    const uint32_t n1Tokens[2] = {LEFT_N1, RIGHT_N1};
    const uint32_t n2Tokens[2] = {LEFT_N2, RIGHT_N2};
    const uint32_t combustion[2] = {LEFT_COMBUSTION, RIGHT_COMBUSTION};
    const uint32_t egtTokens[2] = {LEFT_EGT_RANKINE, RIGHT_EGT_RANKINE};
    const double oat = OutsideAirTemperatureC();
    for (int engine = 0; engine < 2; ++engine) {
        const double egt = oat + (a.engineRunning[engine] ? kEgtRisePerN1 * a.n1Percent[engine] : 0.0);
        WriteToken(state, egtTokens[engine], egt * kRankinePerC + kRankineAtZeroC);
        WriteToken(state, leverFractions[engine], state.Token(levers[engine]) / kLeverFullTravel);
        WriteToken(state, n1Tokens[engine], a.n1Percent[engine]);
        WriteToken(state, n2Tokens[engine], a.n2Percent[engine]);
        WriteToken(state, combustion[engine], a.engineRunning[engine] ? 1.0 : 0.0);
    }
}

void FlightModel::TrimForSteadyFlight(SimState& state) {
    AircraftState& a = aircraft_;
    a.verticalSpeedFpm = 0.0;
    state.SetToken(ELEVATOR_TRIM_RAD, EquilibriumTrimUnits(a.iasKt, a.bankDeg) / kTrimUnitsPerRadian);
    if (a.engineRunning[0] && a.engineRunning[1] && a.airborne) {
        WriteTokens(state);   // the configuration the level-flight N1 reads
        const double lever = LeverForN1(LevelFlightN1(state));
        state.SetToken(LEFT_THROTTLE, lever);
        state.SetToken(RIGHT_THROTTLE, lever);
        const double n1 = ScheduledN1(&engineTables_, lever / kLeverFullTravel, EngineConditionsNow());
        for (int engine = 0; engine < 2; ++engine) {
            a.n1Percent[engine] = n1;
            a.n2Percent[engine] = kN2AtZeroN1 + kN2PerN1 * n1;
        }
    }
    WriteTokens(state);
}

void FlightModel::SetPosition(SimState& state, double latitudeDeg, double longitudeDeg) {
    aircraft_.latitudeDeg = Clamp(latitudeDeg, -89.9, 89.9);
    aircraft_.longitudeDeg = longitudeDeg;
    WriteTokens(state);
}

void FlightModel::SetAltitude(SimState& state, double altitudeFt) {
    aircraft_.altitudeFt = std::max(altitudeFt, aircraft_.groundElevationFt);
    TrimForSteadyFlight(state);
}

// The ground under the aircraft: a parked aircraft stands on it, one in the air
// keeps its altitude (and touches down in the next frame when it is below).
void FlightModel::SetGroundElevation(SimState& state, double elevationFt) {
    aircraft_.groundElevationFt = elevationFt;
    if (!aircraft_.airborne) aircraft_.altitudeFt = elevationFt;
    WriteTokens(state);
}

void FlightModel::SetMagneticHeading(SimState& state, double headingDeg) {
    aircraft_.trueHeadingDeg = WrapHeading(headingDeg + aircraft_.magneticVariationDeg);
    WriteTokens(state);
}

void FlightModel::SetSpeed(SimState& state, double iasKt) {
    aircraft_.iasKt = std::max(iasKt, 0.0);
    TrimForSteadyFlight(state);
}

void FlightModel::SetAirborne(SimState& state, bool airborne) {
    aircraft_.gearPosition = airborne ? 0.0 : kGearDownPosition;
    state.SetToken(GEAR_HANDLE, aircraft_.gearPosition);
    SetGroundContact(state, airborne);
}

void FlightModel::LiftOff(SimState& state) { SetGroundContact(state, true); }

void FlightModel::SetGroundContact(SimState& state, bool airborne) {
    AircraftState& a = aircraft_;
    a.airborne = airborne;
    a.touchedDown = a.rejectingTakeoff = false;
    a.rolloutFt = 0.0;
    if (!airborne) {
        a.altitudeFt = a.groundElevationFt;
        a.verticalSpeedFpm = 0.0;
        a.bankDeg = 0.0;
        a.rollRateDegPerS = 0.0;
    }
    a.iasKt = airborne ? std::max(a.iasKt, kMinAirSpeedKt) : a.iasKt;
    TrimForSteadyFlight(state);
}

void FlightModel::SetWind(SimState& state, double fromDeg, double speedKt) {
    aircraft_.windFromDeg = WrapHeading(fromDeg);
    aircraft_.windKt = std::max(speedKt, 0.0);
    WriteTokens(state);
}

void FlightModel::SetThrottle(SimState& state, double left, double right) {
    state.SetToken(LEFT_THROTTLE, Clamp(left, kReverseLeverFull, kLeverFull));
    state.SetToken(RIGHT_THROTTLE, Clamp(right, kReverseLeverFull, kLeverFull));
}

void FlightModel::SetEnginesRunning(SimState& state, bool running) {
    aircraft_.engineRunning[0] = aircraft_.engineRunning[1] = running;
    state.SetToken(LEFT_FUEL, running ? 1.0 : 0.0);
    state.SetToken(RIGHT_FUEL, running ? 1.0 : 0.0);
    state.SetToken(LEFT_STARTER, 0.0);
    state.SetToken(RIGHT_STARTER, 0.0);
    aircraft_.starterEngagedForS[0] = aircraft_.starterEngagedForS[1] = 0.0;
}

double FlightModel::TankLevel(int tank) const { return tank >= 0 && tank < TANK_COUNT ? aircraft_.tankLevel[tank] : 0.0; }

void FlightModel::SetTankLevel(SimState& state, int tank, double level) {
    if (tank < 0 || tank >= TANK_COUNT) return;
    aircraft_.tankLevel[tank] = Clamp(level, 0.0, kTankLevelFullUnits);
    WriteTankTokens(state);
}

namespace {

int TankOfCode(int code, int ownMain) {
    switch (code) {
        case kTankCodeCenter: return TANK_CENTER;
        case kTankCodeLeftMain: return TANK_LEFT_MAIN;
        case kTankCodeRightMain: return TANK_RIGHT_MAIN;
        default: return ownMain;
    }
}

}  // namespace

double FlightModel::BurnLbPerH(int engine) const {
    if (!aircraft_.engineRunning[engine]) return 0.0;
    const double n1 = aircraft_.n1Percent[engine];
    return kBurnAtZeroN1LbPerH + kBurnPerN1SquaredLbPerH * n1 * n1;
}

// Each running engine draws from the tank its selection names (its own main
// before any selection); an empty tank gives nothing more.
void FlightModel::BurnFuel(const SimState& state, double dt) {
    AircraftState& a = aircraft_;
    const int tanks[2] = {TankOfCode(static_cast<int>(state.Token(LEFT_ENGINE_TANK)), TANK_LEFT_MAIN),
                          TankOfCode(static_cast<int>(state.Token(RIGHT_ENGINE_TANK)), TANK_RIGHT_MAIN)};
    for (int engine = 0; engine < 2; ++engine) {
        if (!a.engineRunning[engine]) continue;
        const int tank = tanks[engine];
        const double burnLb = BurnLbPerH(engine) * dt / kSecondsPerHour;
        const double poundsPerUnit = kTankCapacityGallons[tank] * kFuelPoundsPerGallon / kTankLevelFullUnits;
        a.tankLevel[tank] = std::max(0.0, a.tankLevel[tank] - burnLb / poundsPerUnit);
    }
}

double FlightModel::TankGallons(int tank) const {
    return tank >= 0 && tank < TANK_COUNT ? TankLevel(tank) / kTankLevelFullUnits * kTankCapacityGallons[tank] : 0.0;
}

double FlightModel::TankPounds(int tank) const { return TankGallons(tank) * kFuelPoundsPerGallon; }

void FlightModel::MoveFlaps(const SimState& state, double dt) {
    if (state.Token(FLAPS_FREE) == 0.0) return;
    const double handle = Clamp(state.Token(FLAPS_HANDLE) / kFlapsHandleDetent, 0.0, kFlapsLastDetent);
    const int detent = std::min(static_cast<int>(handle), kFlapsLastDetent - 1);
    const double target = kFlapsSurfaceAtDetent[detent] +
                          (handle - detent) * (kFlapsSurfaceAtDetent[detent + 1] - kFlapsSurfaceAtDetent[detent]);
    const double step = kFlapsUnitsPerS * dt;
    aircraft_.flapsPosition += Clamp(target - aircraft_.flapsPosition, -step, step);
}

void FlightModel::MoveGear(const SimState& state, double dt) {
    if (state.Token(GEAR_FREE) == 0.0) return;
    const double target = state.Token(GEAR_HANDLE) != 0.0 ? kGearDownPosition : 0.0;
    if (!aircraft_.airborne && target < aircraft_.gearPosition) return;
    const double step = kGearUnitsPerS * dt;
    aircraft_.gearPosition += Clamp(target - aircraft_.gearPosition, -step, step);
}

void FlightModel::WriteTankTokens(SimState& state) {
    const uint32_t levels[TANK_COUNT] = {CENTER_TANK_LEVEL, LEFT_MAIN_TANK_LEVEL, RIGHT_MAIN_TANK_LEVEL};
    const uint32_t capacities[TANK_COUNT] = {CENTER_TANK_CAPACITY, LEFT_MAIN_TANK_CAPACITY, RIGHT_MAIN_TANK_CAPACITY};
    const uint32_t quantities[TANK_COUNT] = {CENTER_TANK_GALLONS, LEFT_MAIN_TANK_GALLONS, RIGHT_MAIN_TANK_GALLONS};
    for (int tank = 0; tank < TANK_COUNT; ++tank) {
        WriteToken(state, levels[tank], std::floor(aircraft_.tankLevel[tank]));
        WriteToken(state, capacities[tank], kTankCapacityGallons[tank]);
        WriteToken(state, quantities[tank], TankGallons(tank));
    }
    WriteToken(state, FUEL_WEIGHT_PER_GALLON, kFuelPoundsPerGallon);
    WriteToken(state, LEFT_FUEL_FLOW, BurnLbPerH(0));
    WriteToken(state, RIGHT_FUEL_FLOW, BurnLbPerH(1));
}

const std::vector<std::string>& FlightModel::ValueNames() {
    static const std::vector<std::string> names = {"heading", "track", "altitude", "ias",   "tas",
                                                   "mach",    "vs",    "bank",     "pitch", "lat",
                                                   "lon",     "radioheight", "n1l", "n1r", "n2l", "n2r"};
    return names;
}

bool FlightModel::Value(std::string_view name, double* value) const {
    const AircraftState& a = aircraft_;
    const AirData d = Derived();
    if (name == "heading") *value = WrapHeading(a.trueHeadingDeg - a.magneticVariationDeg);
    else if (name == "track") *value = WrapHeading(std::atan2(d.groundEastKt, d.groundNorthKt) / kDegToRad - a.magneticVariationDeg);
    else if (name == "altitude") *value = a.altitudeFt;
    else if (name == "ias") *value = a.iasKt;
    else if (name == "tas") *value = d.tasKt;
    else if (name == "mach") *value = d.mach;
    else if (name == "vs") *value = a.verticalSpeedFpm;
    else if (name == "bank") *value = -a.bankDeg;
    else if (name == "pitch") *value = d.pitchDeg;
    else if (name == "lat") *value = a.latitudeDeg;
    else if (name == "lon") *value = a.longitudeDeg;
    else if (name == "radioheight") *value = a.altitudeFt - a.groundElevationFt;
    else if (name == "n1l") *value = a.n1Percent[0];
    else if (name == "n1r") *value = a.n1Percent[1];
    else if (name == "n2l") *value = a.n2Percent[0];
    else if (name == "n2r") *value = a.n2Percent[1];
    else if (name == "flaps") *value = a.flapsPosition;
    else if (name == "gear") *value = a.gearPosition;
    else if (name == "rollout") *value = a.rolloutFt;
    else if (name == "fuelc") *value = TankPounds(TANK_CENTER);
    else if (name == "fuell") *value = TankPounds(TANK_LEFT_MAIN);
    else if (name == "fuelr") *value = TankPounds(TANK_RIGHT_MAIN);
    else return false;
    return true;
}

}  // namespace sim
