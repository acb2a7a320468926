#include "fmc/nav/atmosphere.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Atmosphere, PressureRatioMatchesTheIcaoStandardAtmosphere) {
    struct Case {
        double altFt, delta;
    };
    // ICAO standard atmosphere: 696.8, 300.9 and 187.5 hPa over 1013.25.
    const Case cases[] = {{0.0, 1.0}, {10000.0, 0.6877}, {30000.0, 0.2970}, {40000.0, 0.1851}};
    for (const Case& c : cases) EXPECT_NEAR(PressureRatio(c.altFt), c.delta, 0.5e-4) << c.altFt;
}

TEST(Atmosphere, TemperatureAndDensityMatchTheIcaoStandardAtmosphere) {
    EXPECT_NEAR(StandardTemperatureC(10000.0), -4.81, 0.01);
    EXPECT_NEAR(StandardTemperatureC(30000.0), -44.44, 0.01);
    EXPECT_EQ(StandardTemperatureC(40000.0), -56.5);
    EXPECT_NEAR(AirDensity(0.0), 0.002376892, 1e-12);
    EXPECT_NEAR(AirDensity(10000.0), 0.0017553, 1e-7);
    EXPECT_NEAR(AirDensity(40000.0), 0.0005851, 1e-7);
}

TEST(Atmosphere, TropopauseItselfStillTakesTheTroposphericForms) {
    const double h = kTropopauseFt;
    EXPECT_DOUBLE_EQ(StandardTemperatureC(h), 15.0 - 0.0019812 * h);
    EXPECT_NEAR(PressureRatio(h), std::pow(1.0 - 6.8755856e-6 * h, 5.2558797), 1e-15);
    // The kelvin form of the integrators switches at the tropopause already.
    EXPECT_EQ(StandardTemperatureK(h), 216.65);
    EXPECT_DOUBLE_EQ(StandardTemperatureK(h - 1.0), 288.15 - 0.0019812 * (h - 1.0));
    // Just above it the exponential form, which joins the power form closely.
    EXPECT_NEAR(PressureRatio(h + 1.0), 6.6832396 * std::exp(-4.806346e-05) / 29.92126, 1e-15);
    EXPECT_NEAR(PressureRatio(h + 1.0), PressureRatio(h), 2e-5);
    EXPECT_DOUBLE_EQ(InversePressureRatio(30000.0), 1.0 / PressureRatio(30000.0));
    EXPECT_DOUBLE_EQ(InversePressureRatio(40000.0) * PressureRatio(40000.0), 1.0);
}

TEST(Atmosphere, SpeedConversionsMatchTextbookValues) {
    double delta10 = PressureRatio(10000.0), theta10 = StandardTemperatureK(10000.0) / 288.15;
    double delta35 = PressureRatio(35000.0);
    // 250 KCAS at 10000 ft: Mach 0.452, 288.7 KTAS; Mach 0.80 at FL350: 461 KTAS, 272 KCAS.
    EXPECT_NEAR(TasFromCas(250.0, 10000.0), 288.7, 0.05);
    EXPECT_NEAR(TasFromCasAtRatios(250.0, delta10, theta10), 288.7, 0.05);
    EXPECT_NEAR(MachFromCas(250.0, delta10), 0.4523, 1e-4);
    EXPECT_NEAR(TasFromMach(0.8, 35000.0), 461.1, 0.05);
    EXPECT_NEAR(CasFromMach(0.8, delta35), 271.9, 0.05);
    EXPECT_NEAR(MachFromCas(300.0, PressureRatio(30000.0)), 0.7906, 1e-4);
    EXPECT_NEAR(MachFromTas(461.14, StandardTemperatureK(35000.0) / 288.15), 0.8, 1e-4);
}

TEST(Atmosphere, CasToTasAboveTheTropopauseKeepsThePowerLawPressure) {
    const double h = 40000.0;
    double staticInHg = 29.92126 * std::pow(1.0 - 6.8755856e-6 * h, 5.2558797);
    double impactInHg = 29.92126 * (std::pow(1.0 + 0.2 * std::pow(250.0 / 661.4786, 2), 3.5) - 1.0);
    double mach = std::sqrt(5.0 * (std::pow(impactInHg / staticInHg + 1.0, 2.0 / 7.0) - 1.0));
    EXPECT_DOUBLE_EQ(TasFromCas(250.0, h), 38.967854 * std::sqrt(216.65) * mach);
    double theta = 216.65 / 288.15;
    EXPECT_GT(std::fabs(TasFromCas(250.0, h) - TasFromCasAtRatios(250.0, PressureRatio(h), theta)), 0.1);
}

// The constant 1479.111 is a0 x sqrt(5) to seven digits (1479.11139), so a round
// trip through it is exact to about 3e-7 relative, not to the last bit.
constexpr double kRoundTripRelative = 5e-7;

TEST(Atmosphere, ZeroSpeedsStayZeroAndConversionsRoundTrip) {
    EXPECT_EQ(TasFromCas(0.0, 20000.0), 0.0);
    EXPECT_EQ(MachFromCas(0.0, 0.5), 0.0);
    EXPECT_EQ(CasFromMach(0.0, 0.5), 0.0);
    EXPECT_EQ(TasFromMach(0.0, 20000.0), 0.0);
    for (double mach : {0.2, 0.5, 0.84}) {
        EXPECT_NEAR(MachFromCas(CasFromMach(mach, 1.0), 1.0), mach, mach * kRoundTripRelative);
        EXPECT_NEAR(MachFromCas(CasFromMach(mach, 0.3), 0.3), mach, mach * kRoundTripRelative);
    }
    for (double cas : {120.0, 250.0, 340.0}) EXPECT_NEAR(TasFromCasAtRatios(cas, 1.0, 1.0), cas, cas * kRoundTripRelative);
}

}  // namespace
