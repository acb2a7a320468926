/*
 * Finds the trim by evaluating a straight line in cg at the two tabulated weights around the given
 * one and interpolating between them; weights outside the table use its first or last line.
 */
#include "fmc/nav/takeoff_trim.h"

namespace {

// The trim lines a - (cg - 7) b by weight, lb.
struct TrimLine {
    double weightLb, a, b;
};
// Weights must ascend, as the search takes the first line not lighter than the aircraft.
constexpr TrimLine kTrimLines[] = {
    {200000.0, 3.6, 0.165},  {240000.0, 4.6, 0.1813}, {280000.0, 5.5, 0.1895}, {320000.0, 6.9, 0.2033},
    {360000.0, 7.6, 0.2066}, {400000.0, 8.14, 0.2146}, {410000.0, 8.3, 0.22},
};
constexpr int kTrimLineCount = sizeof(kTrimLines) / sizeof(kTrimLines[0]);

double TrimOnLine(const TrimLine& line, double cg) { return line.a - (cg - 7.0) * line.b; }

}  // namespace

double TakeoffStabTrim(double cg, double weightKlb) {
    const double w = weightKlb * 1000.0;
    if (w <= kTrimLines[0].weightLb) return TrimOnLine(kTrimLines[0], cg);
    for (int i = 1; i < kTrimLineCount; ++i) {
        if (w <= kTrimLines[i].weightLb) {
            const TrimLine& lo = kTrimLines[i - 1];
            const TrimLine& hi = kTrimLines[i];
            // For 220 klb and cg 20 the lines give 1.455 and 2.243, f is 0.5 and the trim 1.849.
            const double f = (w - lo.weightLb) / (hi.weightLb - lo.weightLb);
            return TrimOnLine(lo, cg) + (TrimOnLine(hi, cg) - TrimOnLine(lo, cg)) * f;
        }
    }
    return TrimOnLine(kTrimLines[kTrimLineCount - 1], cg);
}

