/*
 * Turns simulator tokens and record fields into the values that the autopilot laws work with. Each
 * record pointer is tested before use, so a call made before a record exists gets a default: rate
 * 100, an unpowered bus, zero trim. The two air data readers both go through PublishedAirData and
 * fall back when it returns null. No function keeps state between calls.
 */
#include "afds/afds_common.h"

#include <cmath>

#include "gaugekit/records/air_data_block.h"
#include "afds/module/sim_access.h"
#include "gaugekit/gauge_common.h"

namespace {

constexpr int32_t kNormalSimRateX100 = 100;
// Speed of sound in m/s from the temperature in degrees C (the token carries it
// in degrees C / 256, as the thrust module reads it), then Mach token to knots of
// true airspeed.
constexpr double kSoundSpeedAtZeroC = 331.5;
constexpr double kSoundSpeedPerDegreeC = 0.61;
constexpr double kTasKnotsPerMachTokenAndSoundSpeed = 9.394225391498882e-05;

}  // namespace

int32_t SimRateX100() {
    const int32_t rate = afdsRecord != nullptr ? afdsRecord->simRateX100 : kNormalSimRateX100;
    return rate > 0 ? rate : kNormalSimRateX100;
}

double TrueAirspeedKt() {
    const double outsideAirDegC = DegreesCFromDegreesCDiv256(SimToken(TOKEN_OAT_FOR_TAS));
    return (outsideAirDegC * kSoundSpeedPerDegreeC + kSoundSpeedAtZeroC) * SimToken(TOKEN_MACH_X20480) *
           kTasKnotsPerMachTokenAndSoundSpeed;
}

// One turn is enough for a 0..360 input: 350 becomes -10, and 180 stays 180.
double SignedDegrees(double degrees) { return degrees > 180.0 ? degrees - 360.0 : degrees; }

double WrapDegreesSigned(double degrees) {
    // Subtracting 360 from infinity leaves infinity, so without this test the first loop would
    // never end.
    if (!std::isfinite(degrees)) return 0.0;
    while (degrees > 180.0) degrees -= 360.0;
    while (degrees <= -180.0) degrees += 360.0;
    return degrees;
}

int32_t AltitudeRoundedToTen() {
    return RoundToTen(SimToken(TOKEN_ALTITUDE_FT));
}

bool LeftMainBusPowered() { return electricalRecord != nullptr && BusPowered(electricalRecord->leftMainAcBus); }
bool RightMainBusPowered() { return electricalRecord != nullptr && BusPowered(electricalRecord->rightMainAcBus); }
bool EitherMainBusPowered() { return LeftMainBusPowered() || RightMainBusPowered(); }

const AirDataBlock* PublishedAirData() {
    return cockpitStateRecord != nullptr ? cockpitStateRecord->airDataBlock : nullptr;
}

double AirDataIasKt() {
    const AirDataBlock* airData = PublishedAirData();
    return airData != nullptr ? airData->calibratedAirspeedKt : SimToken(TOKEN_IAS_KT);
}

double AirDataReferenceTrimUnits() {
    const AirDataBlock* airData = PublishedAirData();
    return airData != nullptr ? airData->pitchTrimEstimate * kTrimUnitsPerRadian : 0.0;
}
