#include "fmc/nav/magnetic_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fmc/nav/earth_geometry.h"

namespace {

const MagneticCoefficient* Coefficient(int n, int m) {
    for (int i = 0; i < kIgrf1995CoefficientCount; ++i) {
        if (kIgrf1995Coefficients[i].n == n && kIgrf1995Coefficients[i].m == m) return &kIgrf1995Coefficients[i];
    }
    return nullptr;
}

TEST(MagneticModel, CoefficientTableIsTheIgrf1995SetAsFirstIssued) {
    struct Check {
        int n, m;
        double g, h, gDot, hDot;
    };
    // The published values that identify the set (the later definitive 1995 field
    // differs, e.g. g(1,0) = -29692).
    const Check checks[] = {
        {1, 0, -29682, 0, 17.6, 0},  {1, 1, -1789, 5318, 13.0, -18.3}, {2, 0, -2197, 0, -13.2, 0},
        {2, 1, 3074, -2356, 3.7, -15.0}, {2, 2, 1685, -425, -0.8, -8.8}, {3, 0, 1329, 0, 1.5, 0},
    };
    for (const Check& c : checks) {
        const MagneticCoefficient* k = Coefficient(c.n, c.m);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->g, c.g) << c.n << "," << c.m;
        EXPECT_EQ(k->h, c.h) << c.n << "," << c.m;
        EXPECT_EQ(k->gDot, c.gDot) << c.n << "," << c.m;
        EXPECT_EQ(k->hDot, c.hDot) << c.n << "," << c.m;
    }
    // Main field to degree 10 (65 terms with m <= n), rates only to degree 8.
    EXPECT_EQ(kIgrf1995CoefficientCount, 65);
    for (int i = 0; i < kIgrf1995CoefficientCount; ++i) {
        if (kIgrf1995Coefficients[i].n > 8) {
            EXPECT_EQ(kIgrf1995Coefficients[i].gDot, 0.0);
            EXPECT_EQ(kIgrf1995Coefficients[i].hDot, 0.0);
        }
    }
}

TEST(MagneticModel, DayNumbersOfTwoDigitYears) {
    EXPECT_EQ(DayNumber(89, 1, 1), 2447528);
    EXPECT_EQ(DayNumber(95, 1, 1), 2449719);
    EXPECT_EQ(DayNumber(0, 1, 1), 2451545);
    EXPECT_EQ(DayNumber(49, 12, 31), 2469807);   // 2049
    EXPECT_EQ(DayNumber(50, 1, 1), 2433283);     // 1950
}

// An independent synthesis of the same field: geocentric position by the usual
// ellipsoid formulas, Legendre functions from the standard library with the
// Schmidt factor, the colatitude derivative by central differences.
double SchmidtLegendre(int n, int m, double theta) {
    double p = std::assoc_legendre(n, m, std::cos(theta));
    if (m == 0) return p;
    return p * std::sqrt(2.0 * std::tgamma(n - m + 1.0) / std::tgamma(n + m + 1.0));
}

double IndependentDeclinationDeg(double latDeg, double lonDeg) {
    const double a = 6378.16, b = a * (1.0 - 1.0 / 298.25), ref = 6371.2;
    const double years = -2191.0 / 365.25;   // 1 January 1989 back from 1 January 1995
    double phi = latDeg * M_PI / 180.0, lambda = lonDeg * M_PI / 180.0;
    double nRadius = a * a / std::sqrt(a * a * std::cos(phi) * std::cos(phi) + b * b * std::sin(phi) * std::sin(phi));
    double p = nRadius * std::cos(phi), z = b * b / (a * a) * nRadius * std::sin(phi);
    double r = std::hypot(p, z), latC = std::atan2(z, p), theta = M_PI / 2.0 - latC;
    double br = 0.0, bt = 0.0, bp = 0.0;
    for (int i = 0; i < kIgrf1995CoefficientCount; ++i) {
        const MagneticCoefficient& k = kIgrf1995Coefficients[i];
        double g = k.g + years * k.gDot, h = k.h + years * k.hDot;
        double scale = std::pow(ref / r, k.n + 2);
        double pnm = SchmidtLegendre(k.n, k.m, theta);
        const double step = 1e-6;
        double dpnm = (SchmidtLegendre(k.n, k.m, theta + step) - SchmidtLegendre(k.n, k.m, theta - step)) / (2 * step);
        double cosTerm = std::cos(k.m * lambda), sinTerm = std::sin(k.m * lambda);
        br += (k.n + 1) * scale * (g * cosTerm + h * sinTerm) * pnm;
        bt -= scale * (g * cosTerm + h * sinTerm) * dpnm;
        bp += scale * k.m * (g * sinTerm - h * cosTerm) * pnm / std::sin(theta);
    }
    double psi = phi - latC;
    double x = -bt * std::cos(psi) - br * std::sin(psi);
    return std::atan2(bp, x) * 180.0 / M_PI;
}

TEST(MagneticModel, VariationAgreesWithAnIndependentSynthesisOfTheSameField) {
    const double positions[][2] = {{47.45, -122.31}, {-33.95, 151.18}, {0.0, 0.0},   {64.0, -22.6},
                                   {-54.8, -68.3},   {35.55, 139.78},  {78.2, 15.6}, {-77.8, 166.7}};
    for (const auto& pos : positions) {
        EXPECT_NEAR(StandardMagneticVariationDeg(pos[0], pos[1]), IndependentDeclinationDeg(pos[0], pos[1]), 1e-6)
            << pos[0] << "," << pos[1];
    }
}

TEST(MagneticModel, VariationAtAirportsMatchesTheirChartsOfAbout1989) {
    struct Airport {
        const char* ident;
        double lat, lon;
        double chartedDeg;   // east positive, as charted to the whole degree
    };
    const Airport airports[] = {
        {"KSEA", 47.449, -122.309, 20.0}, {"KSFO", 37.619, -122.375, 16.0}, {"KLAX", 33.942, -118.408, 14.0},
        {"KDEN", 39.861, -104.673, 11.0}, {"KJFK", 40.640, -73.779, -13.0}, {"KBOS", 42.364, -71.005, -16.0},
        {"EGLL", 51.471, -0.462, -5.0},   {"RJTT", 35.553, 139.781, -7.0},
    };
    // Half a degree of chart rounding and a little for extrapolating the 1995
    // field six years back.
    for (const Airport& a : airports) {
        EXPECT_NEAR(StandardMagneticVariationDeg(a.lat, a.lon), a.chartedDeg, 0.6) << a.ident;
    }
}

TEST(MagneticModel, VariationStaysFiniteAtTheGeographicPoles) {
    EXPECT_TRUE(std::isfinite(StandardMagneticVariationDeg(90.0, 0.0)));
    EXPECT_TRUE(std::isfinite(StandardMagneticVariationDeg(-90.0, 45.0)));
}

TEST(MagneticModel, UncarriedModelNumbersKeepThePreviousCoefficients) {
    double field[FIELD_COUNT];
    ResetMagneticModel();
    // Before any set has been chosen the coefficients are zero: no field, no variation.
    EXPECT_EQ(MagneticVariationModel(0.8, -2.1, 0.0, DayNumber(89, 1, 1), 3, field), 0.0);
    EXPECT_EQ(field[FIELD_X], 0.0);
    double standard = MagneticVariationModel(0.8, -2.1, 0.0, DayNumber(89, 1, 1), 5, field);
    EXPECT_NE(standard, 0.0);
    EXPECT_EQ(MagneticVariationModel(0.8, -2.1, 0.0, DayNumber(99, 1, 1), 7, field), standard);
    EXPECT_EQ(MagneticVariationModel(0.8, -2.1, 0.0, DayNumber(89, 1, 1), 0, field), standard);
}

TEST(MagneticModel, OutputFieldHoldsTheComponentsOfTheVariation) {
    double field[FIELD_COUNT];
    double variation = MagneticVariationModel(DegToRad(47.45), DegToRad(-122.31), 0.0, DayNumber(89, 1, 1), 5, field);
    EXPECT_DOUBLE_EQ(variation, std::atan2(field[FIELD_Y], field[FIELD_X]));
    EXPECT_EQ(field[FIELD_Y], field[FIELD_BPHI]);
    EXPECT_GT(field[FIELD_Z], 40000.0);   // a strong downward field in the northern mid-latitudes
}

TEST(MagneticModel, RunwayPointWithNoDistanceIsTheThreshold) {
    double lat = 0.0, lon = 0.0;
    MagVarAtPosition(39.861, -104.673, 0.0, 170.0, &lat, &lon);
    EXPECT_NEAR(lat, 39.861, 1e-12);
    EXPECT_NEAR(lon, -104.673, 1e-12);
}

TEST(MagneticModel, RunwayPointFollowsTheTrueBearingWrappedPastNorth) {
    double variation = StandardMagneticVariationDeg(39.861, -104.673);
    ASSERT_GT(variation, 10.0);
    double lat = 0.0, lon = 0.0;
    // Magnetic 355 with about 11 degrees east: true 006, not 366.
    MagVarAtPosition(39.861, -104.673, 12000.0, 355.0, &lat, &lon);
    float distance = 0.0f, course = 0.0f;
    DistanceAndCourse(39.861, -104.673, lat, lon, &distance, &course);
    // A rhumb line: its great-circle initial course differs by a few thousandths
    // over two miles at this latitude.
    EXPECT_NEAR(course * 180.0 / 3.14159265359, 355.0 + variation - 360.0, 5e-3);
    // 12000 ft at 0.00016458 nm a foot, through miles-to-arcs and arcs-to-miles.
    EXPECT_NEAR(distance, 12000.0 * 0.00016458 * 3438.0 / (10800.0 / 3.14159265359), 1e-3);
}

TEST(MagneticModel, RunwayPointAtAPoleWritesNothing) {
    double lat = 5.0, lon = 6.0;
    MagVarAtPosition(90.0, 0.0, 1000.0, 90.0, &lat, &lon);
    EXPECT_EQ(lat, 5.0);
    EXPECT_EQ(lon, 6.0);
}

}  // namespace
