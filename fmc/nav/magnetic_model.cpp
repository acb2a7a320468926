/*
 * Computes magnetic variation from a position and uses it to turn a magnetic bearing into a true
 * one. MagneticVariationModel converts to geocentric coordinates, fills the shared tables in
 * `model`, sums the harmonic series over them and turns the result back to geodetic axes.
 * StandardMagneticVariationDeg wraps it in degrees with a cache kept in the same state. That
 * single static is also the scratch space, so calls must not overlap between threads.
 */
#include "fmc/nav/magnetic_model.h"

#include <cmath>
#include <cstring>

#include "fmc/nav/earth_geometry.h"

// The reference ellipsoid (equatorial radius 6378.16 km, flattening 1/298.25),
// through its squared and fourth-power radii in km^2 and km^4.
static constexpr double kA2 = 40680924.985599995;
static constexpr double kB2 = 40408584.83060056;
static constexpr double kA4 = 1654937657684014.0;
static constexpr double kA4MinusB4 = 22083929672172.25;
static constexpr double kA2MinusB2 = 272340.15499943495;
static constexpr double kReferenceRadiusKm = 6371.2;
static constexpr double kDaysPerYear = 365.25;
static constexpr int32_t kIgrf1995EpochDay = 2449719;   // 1 January 1995
static constexpr int N = kMagneticMaxDegree + 1;
static constexpr int kKeptVariations = 256;   // slot: the top 8 bits of the mixed position
static_assert(kKeptVariations == 1 << 8);

// A standard variation answered before, by the bits of its position.
struct KeptVariation {
    uint64_t latBits;
    uint64_t lonBits;
    double variationDeg;
    // 0 marks an empty slot; without it a zeroed slot would match latitude 0.0, longitude 0.0 and
    // answer 0.
    int32_t kept;
};

struct MagneticModelState {
    int32_t factorsReady;
    double root[N];
    // Order comes first here, unlike p and dp; swapped indexes would read entries that stay 0.
    double r0[N][N];     // [m][n]
    double r1[N][N];     // [m][n]
    double p[N][N];      // [n][m]
    double dp[N][N];
    double g[N][N];
    double h[N][N];
    double sm[N];
    double cm[N];
    KeptVariation kept[kKeptVariations];
};

static MagneticModelState model;

void ResetMagneticModel() { model = MagneticModelState{}; }

int32_t DayNumber(int32_t year, int32_t month, int32_t day) {
    int32_t y = year < 50 ? year + 2000 : year + 1900;
    // Division truncates towards zero: -1 for January and February, 0 from March, so the leap day
    // ends the counted year. DayNumber(89, 1, 1) gives 2447528.
    int32_t k = (month - 14) / 12;
    return day - 32075 + 1461 * (y + 4800 + k) / 4 + 367 * (month - 2 - 12 * k) / 12 -
           3 * ((y + 4900 + k) / 100) / 4;
}

double DegToRad(double degrees) { return degrees * 3.14159265358979 / 180.0; }
double RadToDeg(double radians) { return radians * 180.0 / 3.14159265358979; }

static void ComputeRecursionFactors() {
    for (int n = 2; n < N; ++n) model.root[n] = std::sqrt((2.0 * n - 1.0) / (2.0 * n));
    for (int m = 0; m < N; ++m) {
        // At n = m + 1, r0 is 0, which drops the n - 2 term from the recursion; starting at 2
        // keeps n - 2 from going negative.
        for (int n = (m + 1 > 2 ? m + 1 : 2); n < N; ++n) {
            model.r0[m][n] = std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m));
            model.r1[m][n] = 1.0 / std::sqrt(static_cast<double>(n * n - m * m));
        }
    }
    model.factorsReady = 1;
}

// Schmidt semi-normalised associated Legendre values and their derivatives at a
// colatitude with cosine c and sine s.
static void ComputeLegendre(double c, double s) {
    for (int n = 0; n < N; ++n) {
        for (int m = 0; m < N; ++m) model.p[n][m] = model.dp[n][m] = 0.0;
    }
    model.p[0][0] = 1.0;
    model.p[1][1] = s;
    model.dp[0][0] = 0.0;
    model.dp[1][1] = c;
    model.p[1][0] = c;
    model.dp[1][0] = -s;
    if (model.factorsReady == 0) ComputeRecursionFactors();
    // The diagonal must be complete before the next loop, which climbs in degree from p[m][m] at
    // fixed order.
    for (int n = 2; n < N; ++n) {
        model.p[n][n] = model.p[n - 1][n - 1] * s * model.root[n];
        model.dp[n][n] = (model.dp[n - 1][n - 1] * s + model.p[n - 1][n - 1] * c) * model.root[n];
    }
    for (int m = 0; m < N; ++m) {
        for (int n = (m + 1 > 2 ? m + 1 : 2); n < N; ++n) {
            model.p[n][m] = (model.p[n - 1][m] * c * (2.0 * n - 1.0) - model.p[n - 2][m] * model.r0[m][n]) *
                            model.r1[m][n];
            // The product rule applied to the line above; derivatives are by colatitude, hence the
            // -s seed for dp[1][0].
            model.dp[n][m] = ((model.dp[n - 1][m] * c - model.p[n - 1][m] * s) * (2.0 * n - 1.0) -
                              model.dp[n - 2][m] * model.r0[m][n]) *
                             model.r1[m][n];
        }
    }
}

static void CoefficientsAtDate(int32_t dayNumber) {
    // Negative before the epoch: 1 January 1989 is -2191 days, about -6.0 years, so the yearly
    // rates run backwards.
    double years = (dayNumber - kIgrf1995EpochDay) / kDaysPerYear;
    for (int n = 0; n < N; ++n) {
        for (int m = 0; m < N; ++m) model.g[n][m] = model.h[n][m] = 0.0;
    }
    // n and m index the arrays directly and must lie in 0..12.
    for (int i = 0; i < kIgrf1995CoefficientCount; ++i) {
        const MagneticCoefficient& k = kIgrf1995Coefficients[i];
        model.g[k.n][k.m] = k.g + years * k.gDot;
        model.h[k.n][k.m] = k.h + years * k.hDot;
    }
}

double MagneticVariationModel(double latRad, double lonRad, double heightKm, int32_t dayNumber,
                              int32_t modelNumber, double field[FIELD_COUNT]) {
    double sinLat = std::sin(latRad), cosLat = std::cos(latRad);
    double sin2 = sinLat * sinLat;
    double sr = std::sqrt(kA2 * cosLat * cosLat + kB2 * sin2);
    // Cosine goes first, so this is the colatitude: 0 at the north pole, above pi/2 in the south.
    double theta = std::atan2(cosLat * (heightKm * sr + kA2), sinLat * (heightKm * sr + kB2));
    // At height 0 this gives the equatorial radius at the equator and the polar radius at a pole.
    double r = std::sqrt(heightKm * heightKm + 2.0 * heightKm * sr + (kA4 - kA4MinusB4 * sin2) / (kA2 - kA2MinusB2 * sin2));

    double c = std::cos(theta), s = std::sin(theta);
    // At a geographic pole the east component would divide by zero.
    double invS = s == 0.0 ? 1.0 / (s + 1e-8) : 1.0 / s;

    ComputeLegendre(c, s);
    if (modelNumber == kMagneticModelIgrf1995) CoefficientsAtDate(dayNumber);
    for (int m = 0; m < N; ++m) {
        model.sm[m] = std::sin(m * lonRad);
        model.cm[m] = std::cos(m * lonRad);
    }

    double br = 0.0, btheta = 0.0, bphi = 0.0;
    double f0 = kReferenceRadiusKm / r;
    // Starts at the square and is multiplied before use, so degree n is weighted by f0 to the
    // power n + 2.
    double f = f0 * f0;
    for (int n = 1; n < N; ++n) {
        double c1 = 0.0, c2 = 0.0, c3 = 0.0;
        for (int m = 0; m <= n; ++m) {
            double term = model.g[n][m] * model.cm[m] + model.h[n][m] * model.sm[m];
            c1 += term * model.p[n][m];
            c2 += term * model.dp[n][m];
            c3 += m * (model.g[n][m] * model.sm[m] - model.h[n][m] * model.cm[m]) * model.p[n][m];
        }
        f *= f0;
        br += (n + 1) * c1 * f;
        btheta -= c2 * f;
        bphi += c3 * f * invS;
    }

    // The small angle between the geocentric and geodetic verticals, 0 at the equator. Btheta
    // points south and Br up, hence the minus signs for north and down.
    double psi = theta - (1.570796326794895 - latRad);
    double x = -btheta * std::cos(psi) - br * std::sin(psi);
    double y = bphi;
    double z = btheta * std::sin(psi) - br * std::cos(psi);
    field[FIELD_BR] = br;
    field[FIELD_BTHETA] = btheta;
    field[FIELD_BPHI] = bphi;
    field[FIELD_X] = x;
    field[FIELD_Y] = y;
    field[FIELD_Z] = z;
    if (x == 0.0 && y == 0.0) return 0.0;   // at a magnetic pole
    return std::atan2(y, x);
}

// A position's standard variation never changes, and the FMC asks it for the same
// fixes again and again (each leg's, every FMS cycle): answers are kept by the
// position's bits, one slot for each of a spread of positions.
double StandardMagneticVariationDeg(double latDeg, double lonDeg) {
    uint64_t latBits = 0;
    uint64_t lonBits = 0;
    std::memcpy(&latBits, &latDeg, sizeof latBits);
    std::memcpy(&lonBits, &lonDeg, sizeof lonBits);
    // Without the inner multiplication, equal latitude and longitude bits would cancel and share
    // slot 0.
    const uint64_t mixed = (latBits ^ (lonBits * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    KeptVariation& slot = model.kept[mixed >> 56];
    // Both coordinates must match in full, since different positions can share a slot; the newer
    // one then replaces the older.
    if (slot.kept && slot.latBits == latBits && slot.lonBits == lonBits) return slot.variationDeg;
    double field[FIELD_COUNT];
    // A miss also leaves the 1989 coefficients in the shared state; a hit leaves them untouched.
    const double variationDeg = RadToDeg(MagneticVariationModel(DegToRad(latDeg), DegToRad(lonDeg), 0.0,
                                                                DayNumber(89, 1, 1), kMagneticModelIgrf1995, field));
    slot = {latBits, lonBits, variationDeg, 1};
    return variationDeg;
}

// Feet to nautical miles for the runway placement, to five digits.
static constexpr double kNmPerFoot = 0.00016458;

void MagVarAtPosition(double latDeg, double lonDeg, double distanceFt, double magneticBearingDeg,
                      double* lat2, double* lon2) {
    // East variation is added: magnetic 358 with 5 east gives 363, wrapped to 3. One wrap is
    // enough for bearings in 0..360, as variation stays within 180 either way.
    double trueBearing = magneticBearingDeg + StandardMagneticVariationDeg(latDeg, lonDeg);
    if (trueBearing >= 360.0) {
        trueBearing -= 360.0;
    } else if (trueBearing < 0.0) {
        trueBearing += 360.0;
    }
    PointFromBearingDistance(latDeg, lonDeg, distanceFt * kNmPerFoot, trueBearing, lat2, lon2);
}
