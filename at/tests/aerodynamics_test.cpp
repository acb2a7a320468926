// The aerodynamic functions on small tables whose answers can be worked out by hand.
#include <cmath>

#include "at/aerodynamics.h"
#include "at/tests/at_fixture.h"
#include "gaugekit/units.h"

namespace at_test {
namespace {


void SetPoints(AircraftPointTable* table, std::initializer_list<std::pair<double, double>> points) {
    table->count = 0;
    for (const auto& [x, y] : points) {
        table->points[table->count][0] = x;
        table->points[table->count][1] = y;
        ++table->count;
    }
}

// A lift curve with two points below alpha 0, a peak at 0.25 rad and a fall after it.
AircraftDataRecord Wing() {
    AircraftDataRecord d = {};
    SetPoints(&d.liftByAlpha, {{-0.3, -0.9}, {-0.1, -0.2}, {0.0, 0.2}, {0.1, 0.8}, {0.25, 1.5}, {0.4, 1.1}});
    SetPoints(&d.liftMachFactor, {{0.0, 1.0}, {0.6, 1.0}, {0.8, 1.1}});
    SetPoints(&d.pitchMomentByAlpha, {{-0.2, 0.1}, {0.2, -0.1}});
    SetPoints(&d.pitchControlMachFactor, {{0.0, 2.0}, {1.0, 4.0}});
    d.aspectRatio = 8.0;
    d.oswaldEfficiency = 0.8;
    d.flapLimit = 0.5;
    d.flapLiftCoefficient = 1.2;
    d.spoilerLimit = 0.8;
    d.spoilerLiftCoefficient = -0.5;
    d.flapMomentCoefficient = -0.2;
    d.gearMomentCoefficient = 0.04;
    d.spoilerMomentCoefficient = 0.08;
    return d;
}

TEST(PointLookups, ClampAtTheEndsAndInterpolateBetween) {
    const AircraftDataRecord d = Wing();
    const struct {
        double x, clamped, factor;
    } cases[] = {{-1.0, -0.9, 1.0}, {-0.3, -0.9, 1.0}, {-0.2, -0.55, -0.55}, {0.05, 0.5, 0.5}, {0.4, 1.1, 1.1}, {2.0, 1.1, 1.1}};
    for (const auto& c : cases) {
        EXPECT_NEAR(ClampedPointLookup(&d.liftByAlpha, c.x), c.clamped, 1e-12) << c.x;
        EXPECT_NEAR(FactorPointLookup(&d.liftByAlpha, c.x), c.factor, 1e-12) << c.x;
    }
}

// An empty table once read point -1; it answers the neutral value.
TEST(PointLookups, AnEmptyTableGivesZeroOrAFactorOfOne) {
    AircraftPointTable empty = {};
    EXPECT_DOUBLE_EQ(ClampedPointLookup(&empty, 0.3), 0.0);
    EXPECT_DOUBLE_EQ(FactorPointLookup(&empty, 0.3), 1.0);
    empty.count = -4;
    EXPECT_DOUBLE_EQ(ClampedPointLookup(&empty, 0.3), 0.0);
    empty.count = 1000;   // a count no reader could have stored is held to the room
    EXPECT_DOUBLE_EQ(ClampedPointLookup(&empty, 0.3), 0.0);
}

TEST(Lift, AddsFlapsAndSpoilersAndTheMachFactor) {
    const AircraftDataRecord d = Wing();
    double cdi = -1.0;
    // alpha 0.05: 0.5; half flaps: +1.2 x 0.5 x 0.5 = 0.3; Mach 0.7: factor 1.05.
    const double cl = LiftCoefficient(&cdi, 0.05, 0.7, 0.0, 8192.0, &d);
    EXPECT_NEAR(cl, 0.8 * 1.05, 1e-12);
    EXPECT_NEAR(cdi, 0.8 * 0.8 / (8.0 * 0.8 * kPiTenDigits), 1e-12);
    // Full spoilers take 0.5 x 0.8 off after the induced drag is taken.
    const double spoiled = LiftCoefficient(&cdi, 0.05, 0.0, 16384.0, 0.0, &d);
    EXPECT_NEAR(spoiled, 0.5 - 0.4, 1e-12);
    EXPECT_NEAR(cdi, 0.25 / (8.0 * 0.8 * kPiTenDigits), 1e-12);
    // Below the first point: the first point's lift.
    EXPECT_NEAR(LiftCoefficient(&cdi, -2.0, 0.0, 0.0, 0.0, &d), -0.9, 1e-12);
}

// Missing wing data would give 0/0 for the induced drag.
TEST(Lift, NoWingDataGivesNoInducedDrag) {
    AircraftDataRecord d = Wing();
    d.aspectRatio = 0.0;
    double cdi = -1.0;
    LiftCoefficient(&cdi, 0.05, 0.0, 0.0, 0.0, &d);
    EXPECT_DOUBLE_EQ(cdi, 0.0);
    d.aspectRatio = NAN;
    LiftCoefficient(&cdi, 0.05, 0.0, 0.0, 0.0, &d);
    EXPECT_DOUBLE_EQ(cdi, 0.0);
}

TEST(AngleForLift, InvertsTheRisingPartOfTheCurve) {
    const AircraftDataRecord d = Wing();
    double cdi = 0.0;
    const struct {
        double lift, alpha;
    } cases[] = {
        {0.5, 0.05},    // between 0 and 0.1
        {1.15, 0.175},  // between 0.1 and the peak
        {1.5, 0.25},    // the peak
        {9.0, 0.25},    // above the peak: the peak's angle
        {-0.2, -0.1},   // the last point below alpha 0
        {-5.0, -0.1},   // below it: that point's angle
    };
    for (const auto& c : cases) EXPECT_NEAR(AngleOfAttackForLift(&cdi, c.lift, 0.0, 0.0, 0.0, &d), c.alpha, 1e-12) << c.lift;
    // The Mach factor divides, flaps are taken off: 1.05 x 0.8 at Mach 0.7 with half flaps is alpha 0.05.
    EXPECT_NEAR(AngleOfAttackForLift(&cdi, 0.84, 0.7, 0.0, 8192.0, &d), 0.05, 1e-12);
    EXPECT_NEAR(cdi, 0.8 * 0.8 / (8.0 * 0.8 * kPiTenDigits), 1e-12);
}

// Point -1 was read when the first point already has alpha >= 0.
TEST(AngleForLift, ACurveStartingAtZeroUsesItsFirstPoint) {
    AircraftDataRecord d = Wing();
    SetPoints(&d.liftByAlpha, {{0.0, 0.2}, {0.1, 0.8}, {0.2, 0.6}});
    double cdi = 0.0;
    EXPECT_NEAR(AngleOfAttackForLift(&cdi, 0.1, 0.0, 0.0, 0.0, &d), 0.0, 1e-12);
    EXPECT_NEAR(AngleOfAttackForLift(&cdi, 0.5, 0.0, 0.0, 0.0, &d), 0.05, 1e-12);
    EXPECT_NEAR(AngleOfAttackForLift(&cdi, 2.0, 0.0, 0.0, 0.0, &d), 0.1, 1e-12);
    d.liftByAlpha.count = 0;
    EXPECT_DOUBLE_EQ(AngleOfAttackForLift(&cdi, 0.5, 0.0, 0.0, 0.0, &d), 0.0);
}

TEST(PitchingMoment, SumsTheCurveAndTheControls) {
    const AircraftDataRecord d = Wing();
    EXPECT_NEAR(PitchingMomentCoefficient(0.0, 16384.0, 8192.0, 16384.0, &d), 0.0 + 0.08 - 0.1 + 0.04, 1e-12);
    EXPECT_NEAR(PitchingMomentCoefficient(1.0, 0.0, 0.0, 0.0, &d), -0.1, 1e-12);
}

TEST(MachFactor, DividesByTheFactorHeldAtTheEnds) {
    const AircraftDataRecord d = Wing();
    EXPECT_NEAR(DivideByMachFactor(6.0, 0.5, &d), 2.0, 1e-12);
    EXPECT_NEAR(DivideByMachFactor(6.0, -1.0, &d), 3.0, 1e-12);
    EXPECT_NEAR(DivideByMachFactor(6.0, 250.0, &d), 1.5, 1e-12);
    AircraftDataRecord empty = {};
    EXPECT_DOUBLE_EQ(DivideByMachFactor(6.0, 0.5, &empty), 6.0);
}

TEST(TrueAirspeed, IsMachTimesTheSpeedOfSound) {
    EXPECT_NEAR(TrueAirspeedFromMach(0.8, 1.0), 529.18288, 1e-5);
    EXPECT_NEAR(TrueAirspeedFromMach(0.5, 0.81), 0.5 * 661.4786 * 0.9, 1e-9);
    EXPECT_DOUBLE_EQ(TrueAirspeedFromMach(0.5, -1.0), 0.0);
}

}  // namespace
}  // namespace at_test
