#include "fmc/nav/atmosphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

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

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }
// A base the compiler cannot see, so that pow is the library's, not a folded one
// (which rounds correctly where the library may not).
double Unseen(double base) {
    volatile double kept = base;
    return kept;
}

// Bases where a root-and-products power is easy to get wrong: the true power lies
// exactly on a midpoint between two doubles (191^2 / 2^14 to the 3.5th, 1553^2 /
// 2^22 to the 2.5th) or within a few units of 2^-64 of one, where pow itself
// rounds away from the nearer double;
// bases at the fallback's edge; the ends of the bases taken and just outside them;
// exact powers; and what pow alone may answer.
TEST(Atmosphere, HalfWholePowersAreBitForBitPows) {
    const double inf = std::numeric_limits<double>::infinity();
    const double bases[] = {36481.0 / 16384.0, 2411809.0 / 4194304.0, 0x1.09a10b656971ap+0, 0x1.214b6234284efp+0,
                            0x1.1ceda3313056ep+0, 0x1.0ccbf00bc60c6p+0, 0x1.16ada749571a9p+0, 0x1.2be4e1d2edfeap+0,
                            0x1.0b248273096d2p+0, 0x1.02724c8ad0425p+0, 0x1.2ed724ca876c3p+0, 0.5, 4.0,
                            std::nextafter(0.5, 0.0), std::nextafter(4.0, 5.0), 1.0, std::nextafter(1.0, 2.0),
                            std::nextafter(1.0, 0.0), 2.25, 0.0, -0.0, -1.0, 5e-324, 1e300, inf, -inf,
                            std::numeric_limits<double>::quiet_NaN()};
    for (double seen : bases) {
        const double base = Unseen(seen);
        for (int whole : {2, 3}) {
            EXPECT_TRUE(SameBits(HalfWholePower(base, whole), std::pow(base, whole + 0.5))) << base << " " << whole;
        }
    }
    // And a sweep over the bases a flight takes and the rest of the domain.
    int differ = 0;
    for (int i = 0; i < 65536; ++i) {
        const double step = Unseen(i);
        const double nearOne = 1.0 + 0.25 * step / 65536.0 + 1e-17 * step, wide = 0.5 + 3.5 * step / 65536.0 + 3e-17 * step;
        for (double base : {nearOne, wide}) {
            differ += !SameBits(HalfWholePower(base, 2), std::pow(base, 2.5));
            differ += !SameBits(HalfWholePower(base, 3), std::pow(base, 3.5));
        }
    }
    EXPECT_EQ(differ, 0);
    const double awkward = Unseen(0x1.09a10b656971ap+0), plain = Unseen(1.2);
    EXPECT_TRUE(SameBits(KeptPower<kIsentropicExponent>(awkward), std::pow(awkward, 3.5)));
    EXPECT_TRUE(SameBits(KeptPower<kIsentropicExponentLessOne>(plain), std::pow(plain, 2.5)));
}

#if defined(__i386__) && defined(__GLIBC__)
// Bases whose root-and-products power rounds to another double than pow's when
// the x87 rounds upward, or to 53 bits.
TEST(Atmosphere, HalfWholePowersUnderAnotherRoundingOrPrecisionArePowsToo) {
    fpu_control_t nearest = 0;
    _FPU_GETCW(nearest);
    struct Case {
        fpu_control_t control;
        double base;
    };
    const Case cases[] = {{static_cast<fpu_control_t>((nearest & ~_FPU_RC_ZERO) | _FPU_RC_UP), 0x1.0003aee1297b3p+0},
                          {static_cast<fpu_control_t>((nearest & ~_FPU_EXTENDED) | _FPU_DOUBLE), 1.1}};
    for (const Case& c : cases) {
        const double base = Unseen(c.base);
        fpu_control_t control = c.control;
        _FPU_SETCW(control);
        const double power = HalfWholePower(base, 3), powered = std::pow(base, 3.5);
        _FPU_SETCW(nearest);
        EXPECT_TRUE(SameBits(power, powered)) << std::hexfloat << c.base;
    }
}
#endif

}  // namespace
