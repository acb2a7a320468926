// The engine model on the aircraft's own tables: lever and N1 both ways, the
// model's fuel flow and the APU start profile.
#include <cmath>

#include "at/air_data.h"
#include "at/engine_model.h"
#include "at/tests/at_fixture.h"

namespace at_test {
namespace {

// Loads the twin-engined aircraft's tables into aircraftData before each test. The tests feed
// those tables through N1ForLever in one direction and LeverForN1 in the other.
class EngineModelTest : public AtTest {
protected:
    void SetUp() override {
        AtTest::SetUp();
        LoadTwinData();
    }
    // N1ForLever also writes two intermediate results through its pointers. These tests compare
    // only the returned N1, so both are dropped here.
    double N1(double lever, double mach, double tempC, double altFt) {
        double corrected, intermediate;
        return N1ForLever(lever, mach, tempC, altFt, &corrected, &intermediate, &aircraftData);
    }
};

TEST_F(EngineModelTest, TheLeverTablesGiveIdleToFullThrust) {
    EXPECT_NEAR(N1(0.0, 0.0, 15.0, 0.0), 21.0, 1e-9);      // row 1 of table 1504 at the lever's stop
    EXPECT_NEAR(N1(100.0, 0.0, 15.0, 0.0), 115.5, 1e-9);
    // 1.05 x (20 + 90 x 0.5) = 68.25. The same line gives 21 at lever 0 and 115.5 at lever 100,
    // the two ends checked above.
    EXPECT_NEAR(N1(50.0, 0.0, 15.0, 0.0), 1.05 * (20.0 + 90.0 * 0.5), 0.01);
    // Colder air gives less N1 for the same lever (corrected N1 x sqrt(theta)).
    EXPECT_NEAR(N1(50.0, 0.0, -30.0, 0.0), N1(50.0, 0.0, 15.0, 0.0) * std::sqrt(243.15 / 288.15), 1e-9);
    // Idle rises with altitude.
    EXPECT_GT(N1(0.0, 0.0, 15.0, 35000.0), N1(0.0, 0.0, 15.0, 0.0));
}

// Each case goes from lever to N1 and back, and must return within 0.05 of the lever it began
// with. The Mach numbers stay below 0.9, the last Mach key, because past it the two directions no
// longer agree.
TEST_F(EngineModelTest, LeverForN1InvertsN1ForLever) {
    const struct {
        double lever, mach, tempC, altFt;
    } cases[] = {{5.0, 0.0, 15.0, 0.0}, {50.0, 0.3, 0.0, 5000.0}, {92.0, 0.8, -30.0, 35000.0}, {70.0, 0.85, -40.0, 41000.0}};
    for (const auto& c : cases) {
        const double n1 = N1(c.lever, c.mach, c.tempC, c.altFt);
        EXPECT_NEAR(LeverForN1(n1, c.mach, c.tempC, c.altFt, &aircraftData), c.lever, 0.05) << c.lever;
    }
}

TEST_F(EngineModelTest, LeverForN1IsHeldAtTheTableEnds) {
    // Below the first row: row 1's lever key, 0.
    EXPECT_DOUBLE_EQ(LeverForN1(5.0, 0.0, 15.0, 0.0, &aircraftData), 0.0);
    // 200 lies above the last row's N1, so the answer stops at that row's lever key, 100, and is
    // not extrapolated.
    EXPECT_DOUBLE_EQ(LeverForN1(200.0, 0.0, 15.0, 0.0, &aircraftData), 100.0);
}

// Above H2 (Mach 0.9) N1ForLever uses column 2 as it stands; LeverForN1 extrapolates.
TEST_F(EngineModelTest, AboveTheTablesMachKeyTheTwoDirectionsDiffer) {
    EXPECT_DOUBLE_EQ(N1(50.0, 1.2, 15.0, 0.0), N1(50.0, 0.9, 15.0, 0.0));
    // The N1 found at Mach 0.9 is handed back at Mach 1.2. The extrapolated table reaches that N1
    // at a smaller lever, so the result falls below 50.
    EXPECT_LT(LeverForN1(N1(50.0, 0.9, 15.0, 0.0), 1.2, 15.0, 0.0, &aircraftData), 50.0);
}

// A zeroed record has tables without rows. Both directions must then return a plain 0.
TEST_F(EngineModelTest, EmptyTablesGiveNoLeverAndNoN1) {
    AircraftDataRecord empty = {};
    double corrected, intermediate;
    EXPECT_DOUBLE_EQ(N1ForLever(50.0, 0.5, 15.0, 10000.0, &corrected, &intermediate, &empty), 0.0);
    EXPECT_DOUBLE_EQ(LeverForN1(80.0, 0.5, 15.0, 10000.0, &empty), 0.0);
}

TEST_F(EngineModelTest, ThePressureFactorFollowsTheStandardAtmosphere) {
    // The factor is (1 / pressure ratio - 1) / 21.75, so it vanishes at sea level, where the ratio
    // is 1.
    EXPECT_DOUBLE_EQ(LeverPressureFactor(0.0), 0.0);
    // At the tropopause the pressure ratio is about 0.2234, which gives (4.477 - 1) / 21.75, about
    // 0.16.
    EXPECT_NEAR(LeverPressureFactor(36089.24), (1.0 / std::pow(1.0 - 6.8755856e-6 * 36089.24, 5.2558797) - 1.0) / 21.75,
                1e-12);
    // Above 36089.24 ft the pressure falls exponentially. 45000 ft is 8910.76 ft higher, where
    // about 4.355 inHg remains and the factor is about 0.27.
    EXPECT_NEAR(LeverPressureFactor(45000.0), (29.92126 / (std::exp(-8910.76 * 4.806346e-5) * 6.6832396) - 1.0) / 21.75,
                1e-9);
    // Below sea level the pressure ratio exceeds 1, and the negative result is not cut off at 0.
    EXPECT_LT(LeverPressureFactor(-1000.0), 0.0);
}

class FuelFlowTest : public EngineModelTest {
protected:
    // The order matters: the tokens get their values, are refreshed, and only then does
    // UpdateAirData work from them. The Mach token is not set, so the tests start at Mach 0.
    void SetUp() override {
        EngineModelTest::SetUp();
        BindRecords();
        Token(TOKEN_PRESSURE_RATIO_X16384) = 16384.0;
        Token(TOKEN_OAT_DEG_C) = 15.0;
        Token(TOKEN_ENGINE_MODEL_TEMP) = 15.0 / 256.0;
        for (const auto& [id, value] : tokens) RefreshToken(id);
        UpdateAirData();
    }
};

// N1 22 lands on the lower limit and 125 on the upper one. 95 must fall strictly between, which
// shows that the model itself gives the value there.
TEST_F(FuelFlowTest, TheModelFlowIsHeldToItsLimits) {
    EXPECT_DOUBLE_EQ(ModelFuelFlow(22.0), 1321.0);
    EXPECT_DOUBLE_EQ(ModelFuelFlow(125.0), 34000.0);
    const double climb = ModelFuelFlow(95.0);
    EXPECT_GT(climb, 1321.0);
    EXPECT_LT(climb, 34000.0);
}

TEST_F(FuelFlowTest, AtMachZeroTheModelTakesMach01) {
    // Taken at Mach 0, before the token changes to 0.1 x 20480 = 2048.
    const double parked = ModelFuelFlow(80.0);
    Token(TOKEN_MACH_X20480) = 0.1 * 20480.0;
    RefreshToken(TOKEN_MACH_X20480);
    UpdateAirData();
    EXPECT_NEAR(ModelFuelFlow(80.0), parked, std::fabs(parked) * 0.05);
}

TEST_F(FuelFlowTest, ASlotIsFilledFromItsTokensAndTheModelReplacesTheFlowOfARunningEngine) {
    Token(TOKEN_LEFT_N1) = 80.0;
    Token(638) = 5000.0;
    Token(657) = 777.0;
    Token(567) = 1200.0;       // Rankine
    Token(562) = 288.0 * 40.0;
    Token(642) = 26.0;
    Token(TOKEN_LEFT_THROTTLE_LEVER) = 0.5;
    Token(TOKEN_LEFT_COMBUSTION) = 1.0;
    for (const auto& [id, value] : tokens) RefreshToken(id);
    UpdateEngineValues();
    const EngineValues& left = engineValues[0];
    // 1200 Rankine is 740.4 Fahrenheit, or about 393.6 degrees C.
    EXPECT_FLOAT_EQ(left.egtDegC, (1200.0f - 459.6f - 32.0f) * 5.0f / 9.0f);
    EXPECT_FLOAT_EQ(left.pressureValue, 40.0f);
    EXPECT_FLOAT_EQ(left.modelValue, 10.0f);
    EXPECT_FLOAT_EQ(left.throttleLeverPercent, 50.0f);
    EXPECT_EQ(left.combustion, 1);
    // The slot holds a float, so the model's double is narrowed the same way before the
    // comparison.
    EXPECT_FLOAT_EQ(left.fuelFlowLbPerHr, static_cast<float>(ModelFuelFlow(80.0)));
    // With N1 at 0 the simulator's own flow stays.
    EXPECT_FLOAT_EQ(engineValues[1].fuelFlowLbPerHr, 777.0f);
}

TEST_F(AtTest, TheApuStartProfileFollowsItsTable) {
    float speed = 0.0f, egt = 0.0f;
    ApuStartProfile(90.0f, &speed, &egt);
    EXPECT_FLOAT_EQ(speed, 99.8f);
    EXPECT_FLOAT_EQ(egt, 384.0f);
    ApuStartProfile(22.0f, &speed, &egt);
    EXPECT_FLOAT_EQ(speed, 20.0f);
    EXPECT_FLOAT_EQ(egt, 455.0f);
    // Early in the start the EGT curve begins at the present EGT.
    engineModelTempC = 10.0f;
    // egt is read as well as written: it brings in the present temperature, so the 455 left by the
    // call before must be replaced.
    egt = 110.0f;
    ApuStartProfile(5.0f, &speed, &egt);
    EXPECT_FLOAT_EQ(speed, 2.0f);
    EXPECT_FLOAT_EQ(egt, 100.0f);   // E1 = 110 - 100 x 1/10
    // At progress 0 the speed is not written, so the 7 put in here must survive.
    speed = 7.0f;
    ApuStartProfile(0.0f, &speed, &egt);
    EXPECT_FLOAT_EQ(speed, 7.0f);
}

}  // namespace
}  // namespace at_test
