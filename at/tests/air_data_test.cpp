// The air-data and performance values of the 100-ms cycle, on the tokens of a
// simple flight state.
#include <cmath>

#include "at/air_data.h"
#include "at/tests/at_fixture.h"

namespace at_test {
namespace {

// These tests put simulator readings into the fake token map, run the module's update functions as
// one cycle would, and compare the shared airData record with values worked out by hand. The
// fixture starts at standard sea-level pressure and temperature, so a test changes only the tokens
// it is about. Token values reach the module only through a refresh, and the performance values
// are computed after the air data of the same cycle. Tests of drag, thrust and trim use a derived
// fixture that first loads the twin's data files and sets a cruise-like state.
class AirDataTest : public AtTest {
protected:
    void SetUp() override {
        AtTest::SetUp();
        BindRecords();
        // A payload of -1 in the cockpit record means none was entered there, and the weight then
        // takes the payload from aircraftData.
        cockpit().payloadLb = -1;
        Token(TOKEN_PRESSURE_RATIO_X16384) = 16384.0;
        Token(TOKEN_OAT_DEG_C) = 15.0;
    }
    void Refresh() {
        // Only ids already in the fake's map are refreshed; Token() adds an id on its first use.
        for (const auto& [id, value] : tokens) RefreshToken(id);
    }
    void Step7() {
        Refresh();
        UpdateAirData();
    }
    void Step9() {
        Step7();
        UpdatePerformanceValues();
    }
};

TEST_F(AirDataTest, MachAndCalibratedAirspeedFromTheTokens) {
    // The token counts 20480 per Mach, so 16384 is Mach 0.8.
    Token(TOKEN_MACH_X20480) = 16384.0;
    Step9();
    EXPECT_DOUBLE_EQ(airData.mach, 0.8);
    // About 529 kt at a pressure ratio of 1, stored as the 450 kt limit.
    EXPECT_DOUBLE_EQ(airData.calibratedAirspeedKt, 450.0);
    // Seeding stores the airspeed without the 450 kt limit, so the same tokens now give the full
    // 529 kt.
    SeedCalibratedAirspeed();
    EXPECT_NEAR(airData.calibratedAirspeedKt, 529.0, 0.5);
    EXPECT_NEAR(airData.trueAirspeedKt, 0.8 * 661.4786, 1e-9);
}

TEST_F(AirDataTest, TemperatureAndPressureRatios) {
    Token(TOKEN_MACH_X20480) = 0.5 * 20480.0;
    Token(TOKEN_PRESSURE_RATIO_X16384) = 8192.0;
    Step7();
    EXPECT_DOUBLE_EQ(airData.temperatureRatio, 1.0);
    // Total temperature adds 0.2 x Mach squared: 1 + 0.2 x 0.25 = 1.05. The pressure ratio below
    // is that factor to the power 3.5, times the static ratio of 0.5.
    EXPECT_DOUBLE_EQ(airData.totalTemperatureRatio, 1.05);
    EXPECT_DOUBLE_EQ(airData.inversePressureRatio, 2.0);
    EXPECT_NEAR(airData.totalPressureRatio, std::pow(1.05, 3.5) / 2.0, 1e-12);
    EXPECT_NEAR(airData.airDensity, 2116.2166 / 2.0 / (288.15 * 3089.81), 1e-12);
}

TEST_F(AirDataTest, GrossWeightFromFuelPayloadAndEmptyWeight) {
    aircraftData.emptyWeightLb = 180000.0;
    aircraftData.payloadLb = 12345.0;
    Token(TOKEN_FUEL_TANK_1_GAL) = 1000.0;
    Token(TOKEN_FUEL_TANK_2_GAL) = 2000.0;
    Token(TOKEN_FUEL_TANK_3_GAL) = 3000.0;
    cockpit().payloadLb = 30000;
    Step7();
    // 6000 gal x 6.7 lb = 40200 lb, plus the 30000 lb entered and 180000 lb empty, gives 250.2
    // klb; the 12345 lb of aircraftData is left out.
    EXPECT_NEAR(airData.grossWeightKlb, 250.2, 1e-9);
    cockpit().payloadLb = -1;
    Step7();
    EXPECT_NEAR(airData.grossWeightKlb, (6000.0 * 6.7 + 12345.0 + 180000.0) / 1000.0, 1e-9);
}

TEST_F(AirDataTest, RadioAltitudeReadsMinus17OnTheGround) {
    Token(TOKEN_HEIGHT_ABOVE_GROUND_M) = 0.0;
    Token(TOKEN_ON_GROUND) = 1.0;
    Step7();
    EXPECT_DOUBLE_EQ(airData.radioAltitudeFt, -17.0);
    EXPECT_EQ(airData.onGround, 1);
}

TEST_F(AirDataTest, TheAccelerationFactorIsOneWithoutAClimb) {
    Token(TOKEN_MACH_X20480) = 0.45 * 20480.0;
    Token(TOKEN_ALTITUDE_FT) = 10000.0;
    // Altitude and speed stay constant, so the height gained per cycle, the divisor in the factor,
    // is 0; the result must still be exactly 1.
    for (int i = 0; i < 12; ++i) Step9();
    EXPECT_DOUBLE_EQ(airData.accelerationFactor, 1.0);
}

// 1200 ft/min (2 ft a cycle) at 300 ft/s, gaining 0.05 ft/s a cycle: 1 + (300 / 32.2) x 0.05 / 2.
TEST_F(AirDataTest, TheAccelerationFactorWeighsTheSpeedGainedInTheClimb) {
    const double theta = 1.0;
    double speedFtPerSec = 300.0;
    double altitudeFt = 10000.0;
    for (int i = 0; i < 11; ++i) {
        // Turns ft/s into knots, then into Mach by the speed of sound, then into token units, the
        // reverse of the module's true airspeed.
        Token(TOKEN_MACH_X20480) = speedFtPerSec / 1.6878056 / 661.4786 / std::sqrt(theta) * 20480.0;
        Token(TOKEN_ALTITUDE_FT) = altitudeFt;
        Step9();
        speedFtPerSec += 0.05;
        altitudeFt += 2.0;
    }
    // The eleventh cycle runs at 300 + 10 x 0.05 = 300.5 ft/s, which makes the factor about
    // 1.2333.
    EXPECT_NEAR(airData.accelerationFactor, 1.0 + (300.5 / 32.2) * 0.05 / 2.0, 2e-4);
}

class PerformanceTest : public AirDataTest {
protected:
    void SetUp() override {
        // The base setup clears the tokens and resets the module, so it has to run before the
        // twin's data and this flight state are put in.
        AirDataTest::SetUp();
        LoadTwinData();
        Token(TOKEN_FUEL_TANK_1_GAL) = 10000.0;
        Token(TOKEN_MACH_X20480) = 0.45 * 20480.0;
        Token(TOKEN_PRESSURE_RATIO_X16384) = 0.688 * 16384.0;
        Token(TOKEN_ALTITUDE_FT) = 10000.0;
        Token(TOKEN_OAT_DEG_C) = -5.0;
        Token(TOKEN_ENGINE_MODEL_TEMP) = 5.0 / 256.0;
        Token(TOKEN_LEFT_THRUST) = Token(TOKEN_RIGHT_THRUST) = 12000.0;
        Token(TOKEN_ANGLE_OF_ATTACK) = 0.05;
        Token(TOKEN_CG_FRACTION) = 0.25;
    }
};

TEST_F(PerformanceTest, DragThrustAndIdleThrustInFlight) {
    Step9();
    EXPECT_DOUBLE_EQ(airData.engineThrustLbf, 24000.0);
    EXPECT_DOUBLE_EQ(airData.angleOfAttack, 0.05);
    EXPECT_GT(airData.dragLbf, 5000.0);
    EXPECT_LT(airData.dragLbf, 40000.0);
    EXPECT_GT(airData.idleThrustLbf, -30000.0);
    EXPECT_LT(airData.idleThrustLbf, 15000.0);
    EXPECT_TRUE(std::isfinite(airData.pitchTrimEstimate));
    EXPECT_NE(airData.pitchTrimEstimate, 0.0);
}

TEST_F(PerformanceTest, ABankOf350DegreesCountsAs10) {
    Token(TOKEN_BANK_DEG) = 350.0;
    Step9();
    const double left = airData.pitchTrimEstimate;
    Token(TOKEN_BANK_DEG) = 10.0;
    Step9();
    EXPECT_DOUBLE_EQ(airData.pitchTrimEstimate, left);
}

// Parked there is no dynamic pressure: inf or NaN once went in here,
// and the AFDS pitch law reads the value.
TEST_F(PerformanceTest, ParkedTheTrimEstimateKeepsItsLastValue) {
    Step9();
    const double flying = airData.pitchTrimEstimate;
    Token(TOKEN_MACH_X20480) = 0.0;
    Token(TOKEN_ON_GROUND) = 1.0;
    Step9();
    EXPECT_DOUBLE_EQ(airData.pitchTrimEstimate, flying);
    EXPECT_DOUBLE_EQ(airData.trueAirspeedKt, 0.0);
    // No root chord: the moment term divides by 0; the estimate stays.
    Token(TOKEN_MACH_X20480) = 0.45 * 20480.0;
    Token(TOKEN_ON_GROUND) = 0.0;
    // Speed and air are back to the flying state, so the zero chord alone has to hold the
    // estimate.
    aircraftData.wingRootChordIn = 0.0;
    Step9();
    EXPECT_DOUBLE_EQ(airData.pitchTrimEstimate, flying);
}

}  // namespace
}  // namespace at_test
