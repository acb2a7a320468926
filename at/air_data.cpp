#include "at/air_data.h"

#include <cmath>

#include "at/aerodynamics.h"
#include "at/aircraft_files.h"
#include "at/at_tokens.h"
#include "fmc/nav/atmosphere.h"
#include "fmc/nav/engine_tables.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/units.h"

AirDataBlock airData;
float engineModelTempC;

static constexpr double kMachUnits = 20480.0;
static constexpr double kPressureRatioUnits = 16384.0;
static constexpr double kRadioAltimeterOffsetFt = 17.0;
// Sea-level pressure (lb/ft^2) over the gas constant of air (ft lb / slug / R),
// with temperatures in kelvin: the module's density form.
static constexpr double kSeaLevelPressurePsf = 2116.2166;
static constexpr double kGasConstantKelvin = 3089.81;
static constexpr double kFuelLbPerGallon = 6.7;
static constexpr double kCalibratedAirspeedLimitKt = 450.0;
static constexpr double kControlUnits = 16384.0;
static constexpr double kIdleN1Percent = 32.0;
// The thrust line lies 6.58 ft below the wing's reference.
static constexpr double kThrustLineArmFt = 6.58;
static constexpr double kReferenceCgFraction = 0.25;
// The acceleration factor averages ten 100-ms cycles.
static constexpr int kAccelerationSamples = 10;
// Below this mean climb (ft per cycle) the aircraft does not climb.
static constexpr double kClimbingFtPerCycle = 1.0;

// Previous values and the two rings of the acceleration factor; never reset in
// the module's life, so the first pass takes the whole speed and altitude.
struct AccelerationState {
    double previousSpeedFtPerSec = 0.0;
    double previousAltitudeFt = 0.0;
    double speedChanges[kAccelerationSamples] = {};
    double altitudeChanges[kAccelerationSamples] = {};
    int32_t accelerationPasses = 0;
};
static AccelerationState acceleration = {};

double RadioAltitudeFt(double heightAboveGroundM) { return heightAboveGroundM / kMetresPerFoot - kRadioAltimeterOffsetFt; }

// The passengers and cargo: the cockpit's payload word once the load manager or
// the hub has set it (0 or more), else Aircraft.cfg's stations.
static double PayloadLb() {
    if (cockpitStateRecord != nullptr && cockpitStateRecord->payloadLb >= 0) return cockpitStateRecord->payloadLb;
    return aircraftData.payloadLb;
}

void UpdateAirData() {
    AirDataBlock& b = airData;
    engineModelTempC = static_cast<float>(DegreesCFromDegreesCDiv256(TokenValue(TOKEN_ENGINE_MODEL_TEMP)));
    const double temperatureK = TokenValue(TOKEN_OAT_DEG_C) + kCelsiusToKelvin;
    b.onGround = static_cast<int32_t>(TokenValue(TOKEN_ON_GROUND));
    b.radioAltitudeFt = RadioAltitudeFt(TokenValue(TOKEN_HEIGHT_ABOVE_GROUND_M));
    b.inversePressureRatio = kPressureRatioUnits / TokenValue(TOKEN_PRESSURE_RATIO_X16384);
    b.airDensity = kSeaLevelPressurePsf / b.inversePressureRatio / (temperatureK * kGasConstantKelvin);
    b.altitudeFt = TokenValue(TOKEN_ALTITUDE_FT);
    b.mach = TokenValue(TOKEN_MACH_X20480) / kMachUnits;
    const double ramFactor = 1.0 + b.mach * b.mach / 5.0;
    b.totalPressureRatio = std::pow(ramFactor, 3.5) / b.inversePressureRatio;
    b.temperatureRatio = temperatureK / kSeaLevelTempK;
    b.totalTemperatureRatio = ramFactor * b.temperatureRatio;
    const double fuelGallons =
        TokenValue(TOKEN_FUEL_TANK_3_GAL) + TokenValue(TOKEN_FUEL_TANK_1_GAL) + TokenValue(TOKEN_FUEL_TANK_2_GAL);
    b.grossWeightKlb = (fuelGallons * kFuelLbPerGallon + PayloadLb() + aircraftData.emptyWeightLb) / 1000.0;
}

// 1 when not climbing; else 1 + (V / g) x mean speed change / mean height change.
static double AccelerationFactor(double speedFtPerSec, double altitudeFt) {
    const int slot = acceleration.accelerationPasses % kAccelerationSamples;
    acceleration.speedChanges[slot] = speedFtPerSec - acceleration.previousSpeedFtPerSec;
    acceleration.altitudeChanges[slot] = altitudeFt - acceleration.previousAltitudeFt;
    acceleration.previousSpeedFtPerSec = speedFtPerSec;
    acceleration.previousAltitudeFt = altitudeFt;
    ++acceleration.accelerationPasses;
    double speedSum = 0.0, altitudeSum = 0.0;
    for (int i = 0; i < kAccelerationSamples; ++i) {
        speedSum += acceleration.speedChanges[i];
        altitudeSum += acceleration.altitudeChanges[i];
    }
    const double meanSpeedChange = speedSum / kAccelerationSamples;
    const double meanAltitudeChange = altitudeSum / kAccelerationSamples;
    if (meanAltitudeChange < kClimbingFtPerCycle) return 1.0;
    return 1.0 + (speedFtPerSec / kGravityFtPerSec2) * meanSpeedChange / meanAltitudeChange;
}

static double DragCoefficient(double mach, double alpha) {
    const AircraftDataRecord& d = aircraftData;
    const double spoilers = TokenValue(TOKEN_SPOILERS), flaps = TokenValue(TOKEN_FLAPS), gear = TokenValue(TOKEN_GEAR);
    double cdi = 0.0;
    LiftCoefficient(&cdi, alpha, mach, spoilers, flaps, &d);
    return cdi + MachTableLookup(mach, &d) + d.gearDragCoefficient * gear / kControlUnits +
           d.flapDragCoefficient * d.flapLimit * flaps / kControlUnits +
           d.spoilerDragCoefficient * d.spoilerLimit * spoilers / kControlUnits;
}

// Net thrust of all engines at idle (32 % N1): gross thrust less ram drag.
static double IdleNetThrust(double mach, double speedFtPerSec) {
    const AircraftDataRecord& d = aircraftData;
    const AirDataBlock& b = airData;
    const double gross = d.staticThrustLbf * b.totalPressureRatio *
                         TemperatureRatioLookupA(kIdleN1Percent, mach, engineModelTempC, &d);
    const double ram = speedFtPerSec / kGravityFtPerSec2 *
                       TemperatureRatioLookupB(kIdleN1Percent, mach, engineModelTempC, &d) * d.inletAreaSqFt *
                       b.totalPressureRatio / std::sqrt(b.totalTemperatureRatio);
    return (gross - ram) * d.engineCount;
}

// The stabilizer trim that balances the pitching moment of the lift this weight
// and bank need. Parked there is no dynamic pressure to balance with: the last
// estimate stays then, and so it does for any result that is not a number, so
// the AFDS pitch law never reads an infinity.
static void UpdatePitchTrimEstimate(double speedFtPerSec, double thrustLbf) {
    const AircraftDataRecord& d = aircraftData;
    const AirDataBlock& b = airData;
    double bankDeg = RefreshToken(TOKEN_BANK_DEG);
    const double cgFraction = RefreshToken(TOKEN_CG_FRACTION);
    if (bankDeg > 180.0) bankDeg -= 360.0;
    const double phi = std::fabs(bankDeg) * kPiTenDigits / 180.0;
    const double weightLb = b.grossWeightKlb * 1000.0;
    const double lift = weightLb / std::cos(phi) - std::fabs(std::sin(b.angleOfAttack) * thrustLbf);
    const double q = b.airDensity / 2.0 * speedFtPerSec * speedFtPerSec;
    if (!(q > 0.0)) return;
    const double qS = q * d.wingAreaSqFt;
    const double liftCoefficient = lift / qS;
    const double spoilers = TokenValue(TOKEN_SPOILERS), flaps = TokenValue(TOKEN_FLAPS), gear = TokenValue(TOKEN_GEAR);
    double cdi = 0.0;
    const double alpha = AngleOfAttackForLift(&cdi, liftCoefficient, b.mach, spoilers, flaps, &d);
    const double moment = -PitchingMomentCoefficient(alpha, spoilers, flaps, gear, &d) +
                          thrustLbf * kThrustLineArmFt / d.wingRootChordIn * 12.0 / qS +
                          (cgFraction - kReferenceCgFraction) * weightLb / qS;
    // The system hands the dynamic pressure where the Mach number belongs.
    const double trim = DivideByMachFactor(moment, q, &d) / d.pitchControlMomentCoefficient;
    if (std::isfinite(trim)) airData.pitchTrimEstimate = trim;
}

void UpdatePerformanceValues() {
    AirDataBlock& b = airData;
    const AircraftDataRecord& d = aircraftData;
    const double mach = TokenValue(TOKEN_MACH_X20480) / kMachUnits;
    const double delta = TokenValue(TOKEN_PRESSURE_RATIO_X16384) / kPressureRatioUnits;
    b.calibratedAirspeedKt = CasFromMach(mach, delta);
    if (b.calibratedAirspeedKt > kCalibratedAirspeedLimitKt) b.calibratedAirspeedKt = kCalibratedAirspeedLimitKt;
    b.trueAirspeedKt = TrueAirspeedFromMach(mach, b.temperatureRatio);
    const double speedFtPerSec = b.trueAirspeedKt * kKnotsToFtPerSec;
    b.accelerationFactor = AccelerationFactor(speedFtPerSec, b.altitudeFt);
    b.angleOfAttack = TokenValue(TOKEN_ANGLE_OF_ATTACK);
    b.dragLbf = b.airDensity * DragCoefficient(mach, b.angleOfAttack) / 2.0 * d.wingAreaSqFt * speedFtPerSec *
                speedFtPerSec;
    b.engineThrustLbf = TokenValue(TOKEN_RIGHT_THRUST) + TokenValue(TOKEN_LEFT_THRUST);
    b.idleThrustLbf = IdleNetThrust(mach, speedFtPerSec);
    UpdatePitchTrimEstimate(speedFtPerSec, b.engineThrustLbf);
}

void SeedCalibratedAirspeed() {
    airData.calibratedAirspeedKt = CasFromMach(TokenValue(TOKEN_MACH_X20480) / kMachUnits,
                                                           TokenValue(TOKEN_PRESSURE_RATIO_X16384) / kPressureRatioUnits);
}

void ResetAirData() {
    airData = AirDataBlock{};
    engineModelTempC = 0.0f;
    acceleration = {};
}
