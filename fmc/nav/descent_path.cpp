#include "fmc/nav/descent_path.h"

#include <cmath>
#include <cstring>

#include "fmc/nav/performance_model.h"
#include "fmc/nav/speed_schedules.h"
#include "gaugekit/units.h"

// Pitch-over: ten points of 4 seconds each, the gradient ramping up to idle.
static constexpr int kPitchOverPoints = 10;
static constexpr double kPitchOverNmPerKt = 1.0 / 900.0;
// Decelerations: 5.5 kt per nm on a 0.025 gradient (152 ft per nm).
static constexpr double kDecelerationKtPerNm = 5.5;
static constexpr double kDecelerationGradient = 0.025;
// The approach: 170 kt, a final gradient of 0.052 (316.16 ft per nm) from a final
// approach fix 2500 ft above the runway.
static constexpr double kApproachSpeedKt = 170.0;
static constexpr double kFinalGradient = 0.052;
static constexpr double kFinalFtPerNm = 316.16;
static constexpr double kFinalFixHeightFt = 2500.0;
static constexpr double kFinalFixDistanceNm = 7.907388663967612;   // 2500 / 316.16
static constexpr double kMachSegmentTopFt = 36000.0;
static constexpr int32_t kCrossoverSearchTopFt = 33000;
static constexpr int32_t kCrossoverStepFt = 200;
static constexpr double kDescentFuelKlbPerHour = 1.1;

// The path under construction. The table has no room beyond its last entry, so
// the point that reaches it becomes the end point and the rest is dropped.
struct PathBuilder {
    DescentPathTable* table;
    int count;
    bool full;
    double weightKlb;
    const CockpitStateRecord* cockpit;
};

static int32_t AppendPoint(PathBuilder& b, double altitudeFt, double speed, double gradient, double segmentNm) {
    if (b.full) return -1;
    int i = b.count;
    b.table->altitude[i] = static_cast<int32_t>(altitudeFt);
    b.table->speed[i] = speed;
    if (i == kDescentPathPoints - 1) {
        b.table->gradient[i] = 0.0;
        b.table->segmentDistance[i] = 0.0;
        b.full = true;
    } else {
        b.table->gradient[i] = gradient;
        b.table->segmentDistance[i] = segmentNm;
    }
    b.count = i + 1;
    return b.full ? -1 : i;
}

static double IdleGradient(const PathBuilder& b, double altFt) {
    return -IdleDescentGradient(b.weightKlb, altFt, b.cockpit);
}

// An idle point at h, its segment running down to `toFt`.
static int32_t IdlePoint(PathBuilder& b, double h, double toFt) {
    double gradient = IdleGradient(b, h);
    double segment = gradient > 0.0 ? (h - toFt) / gradient / kFeetPerNmRounded : 0.0;
    return AppendPoint(b, h, DescentSpeedSchedule(h), gradient, segment);
}

// From point `from` (at h, on its gradient g), a deceleration to speed v flown on
// `decelGradient`, ending at `endFt`: the point's own segment is shortened by the
// height the deceleration takes. When the deceleration needs more height than
// there is down to `endFt`, it starts at the point itself and is shortened to fit,
// so that the path never climbs.
static void Decelerate(PathBuilder& b, int32_t from, double h, double v, double endFt, double decelGradient) {
    if (from < 0) return;
    double x = (b.table->speed[from] - v) / kDecelerationKtPerNm;
    if (x < 0.0) x = 0.0;   // already slower: nothing to lose
    double available = h - endFt > 0.0 ? h - endFt : 0.0;
    double decelHeight = x * decelGradient * kFeetPerNmRounded;
    if (decelHeight > available) {
        decelHeight = available;
        x = available / (decelGradient * kFeetPerNmRounded);
    }
    double g = b.table->gradient[from];
    double before = available - decelHeight;
    b.table->segmentDistance[from] = g > 0.0 ? before / g / kFeetPerNmRounded : 0.0;
    AppendPoint(b, std::trunc(endFt + decelHeight), v, decelGradient, x);
}

static int32_t IsRunwayDesignator(const char* text) {
    size_t n = strnlen(text, 3);
    if (n < 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') return 0;
    int number = (text[0] - '0') * 10 + (text[1] - '0');
    if (number < 1 || number > 36) return 0;
    if (n == 3 && text[2] != 'L' && text[2] != 'R' && text[2] != 'C') return 0;
    return 1;
}

// "RW" and a runway number: a runway leg.
static int32_t IsRunwayLeg(const RouteLeg* leg) {
    char ident[sizeof(leg->ident) + 1] = {};
    std::memcpy(ident, leg->ident, sizeof(leg->ident));
    return ident[0] == 'R' && ident[1] == 'W' && IsRunwayDesignator(ident + 2) && strnlen(ident + 2, 4) <= 3;
}

// The approach to a runway at `runwayFt` from the idle point `from` at h: down to
// the final approach fix 2500 ft up (or, after an "RX" fix, the final leg of that
// fix's length), decelerating to 170 kt on the way.
static void Approach(PathBuilder& b, int32_t from, double h, double runwayFt, const RouteLeg* runwayLeg) {
    double finalNm = kFinalFixDistanceNm;
    double finalHeight = kFinalFixHeightFt;
    if (runwayLeg != nullptr && runwayLeg->prev != nullptr && std::strncmp(runwayLeg->prev->ident, "RX", 2) == 0) {
        finalNm = runwayLeg->prev->distance;
        finalHeight = finalNm * kFinalFtPerNm;
    }
    Decelerate(b, from, h, kApproachSpeedKt, runwayFt + finalHeight, kDecelerationGradient);
    AppendPoint(b, std::trunc(runwayFt + finalHeight), kApproachSpeedKt, kFinalGradient, finalNm);
}

static void AppendEndPoint(PathBuilder& b, double altitudeFt) {
    double speed = b.count > 0 ? b.table->speed[b.count - 1] : 0.0;
    AppendPoint(b, altitudeFt, speed, 0.0, 0.0);
}

struct Limit {
    double altitudeFt;
    double speedKt;
};

// Follows the route after the end leg through its altitude constraints (a
// runway ends the walk), each constraint reached on the straight path gradient
// from the last one. Answers the last leg reached (null when the route ended).
static const RouteLeg* ContinueAlongRoute(PathBuilder& b, const RouteLeg* endLeg, const Limit* limits, int limitCount,
                                          double speedCap) {
    double h = endLeg->altitude;
    double summedNm = endLeg->distance;
    const RouteLeg* leg = endLeg->next;
    for (int n = 0; leg != nullptr && n < kMaxRouteLegs && !b.full; leg = leg->next, ++n) {
        bool runway = IsRunwayLeg(leg) != 0;
        if (leg->altitudeState == kNoConstraint && !runway) {
            summedNm += leg->distance;
            continue;
        }
        double target = leg->altitude;
        int32_t from = b.count - 1;   // the last end point starts the new segment
        if (runway) {
            // The end point becomes an idle point, then the approach to the runway.
            b.table->gradient[from] = IdleGradient(b, h);
            Approach(b, from, h, target, leg);
            AppendEndPoint(b, target);
            return leg;
        }
        // A constraint that does not lie below, or no distance to reach it in:
        // the path cannot be continued on a descending gradient.
        if (!(summedNm > 0.0) || !(h > target)) return leg;
        double g = (h - target) / (summedNm * kFeetPerNmRounded);
        double pointSpeed = b.table->speed[from];
        if (speedCap > 0.0 && pointSpeed > speedCap) pointSpeed = speedCap;
        b.table->speed[from] = pointSpeed;
        b.table->gradient[from] = g;
        b.table->segmentDistance[from] = summedNm;
        for (int k = 0; k < limitCount; ++k) {
            const Limit& limit = limits[k];
            if (!(limit.altitudeFt < h && limit.altitudeFt > target)) continue;
            if (!(DescentSpeedSchedule(h) > limit.speedKt)) continue;
            Decelerate(b, from, h, limit.speedKt, limit.altitudeFt, g);
            if (b.full) return leg;
            // From the limit's altitude on, the same gradient down to the constraint.
            from = AppendPoint(b, limit.altitudeFt, limit.speedKt, g, (limit.altitudeFt - target) / g / kFeetPerNmRounded);
            if (from < 0) return leg;
            h = limit.altitudeFt;
        }
        if (leg->speedState != kNoConstraint && leg->speed < b.table->speed[from]) {
            Decelerate(b, from, h, leg->speed, target, kDecelerationGradient);
            speedCap = std::trunc(leg->speed);
        }
        AppendEndPoint(b, target);
        h = target;
        summedNm = leg->distance;
    }
    return leg;
}

int32_t DescentPathEndIndex(const DescentPathTable* table) {
    for (int i = 0; i < kDescentPathPoints; ++i) {
        if (table->segmentDistance[i] == 0.0 && table->gradient[i] == 0.0) return i;
    }
    return kDescentPathPoints - 1;
}

// Before the top of descent the path is extended upwards on this gradient.
static constexpr double kBeforeTopGradient = 0.05;

int32_t DescentPathAltitudeAt(const DescentPathTable* table, double distanceNm, double* altitudeFt, int32_t* segment) {
    if (table == nullptr) return 0;
    int32_t end = DescentPathEndIndex(table);
    if (end == 0) return 0;
    if (distanceNm < 0.0) {
        *altitudeFt = table->altitude[0] - distanceNm * kFeetPerNmRounded * kBeforeTopGradient;
        *segment = 0;
        return 1;
    }
    double r = distanceNm;
    int32_t j = 0;
    while (j < end && r > table->segmentDistance[j]) {
        r -= table->segmentDistance[j];
        ++j;
    }
    *segment = j;
    if (j >= end || table->segmentDistance[j] == 0.0) {
        *altitudeFt = table->altitude[j];
    } else {
        *altitudeFt = table->altitude[j] + (table->altitude[j + 1] - table->altitude[j]) * r / table->segmentDistance[j];
    }
    return 1;
}

static void ClearPath(DescentPathTable* table) {
    std::memset(table->altitude, 0, sizeof(table->altitude));
    std::memset(table->segmentDistance, 0, sizeof(table->segmentDistance));
    std::memset(table->cumulativeDistance, 0, sizeof(table->cumulativeDistance));
    std::memset(table->gradient, 0, sizeof(table->gradient));
    std::memset(table->speed, 0, sizeof(table->speed));
}

// Distance, time and fuel over the segments, up to the end altitude.
static void SumPath(DescentPathTable* table, int endIndex, int32_t endAltFt, const RouteLeg* windLeg,
                    double* distanceNm, double* timeHours, double* fuelKlb) {
    double cumulative = 0.0;
    for (int i = 0; i < endIndex; ++i) {
        cumulative += table->segmentDistance[i];
        table->cumulativeDistance[i] = cumulative;
        double meanGroundSpeed = (LegGroundSpeed(table->speed[i], table->altitude[i], windLeg) +
                                  LegGroundSpeed(table->speed[i], table->altitude[i + 1], windLeg)) /
                                 2.0;
        double hours = meanGroundSpeed > 0.0 ? table->segmentDistance[i] / meanGroundSpeed : 0.0;
        if (table->altitude[i + 1] >= endAltFt) {
            *distanceNm = cumulative;
            *timeHours += hours;
            *fuelKlb -= hours * kDescentFuelKlbPerHour;
        }
    }
}

double BuildDescentPath(double weightKlb, int32_t cruiseAltFt, int32_t endAltFt, double* distanceNm, double* timeHours,
                        double* fuelKlb, const CockpitStateRecord* cockpit, const PerformanceRecord* performance,
                        const RouteLeg* endLeg) {
    *distanceNm = *timeHours = *fuelKlb = 0.0;
    DescentPathTable* table = cockpit != nullptr ? cockpit->navGuidance.descentPath : nullptr;
    if (table == nullptr) return 0.0;
    ClearPath(table);
    if (cockpit->aircraftDataRecord == nullptr || !(weightKlb > 0.0)) return 0.0;
    PathBuilder b = {table, 0, false, weightKlb, cockpit};
    // An idle that does not come down (thrust at or above drag) has no descent path.
    for (double h : {static_cast<double>(cruiseAltFt), static_cast<double>(endAltFt)}) {
        if (!(IdleGradient(b, h) > 0.0)) return 0.0;
    }
    if (endLeg != nullptr) endAltFt = endLeg->altitude;

    Limit limits[2];
    int limitCount = 0;
    if (performance != nullptr && performance->descentTransitionAltitude != 0 && performance->descentTransitionSpeed != 0) {
        limits[limitCount++] = {static_cast<double>(performance->descentTransitionAltitude),
                                static_cast<double>(performance->descentTransitionSpeed)};
    }
    if (performance != nullptr && performance->descentRestrictionAltitude != 0 && performance->descentRestrictionSpeed != 0) {
        limits[limitCount++] = {static_cast<double>(performance->descentRestrictionAltitude),
                                static_cast<double>(performance->descentRestrictionSpeed)};
    }

    double h = cruiseAltFt;
    for (int i = 0; i < kPitchOverPoints; ++i) {
        double speed = DescentSpeedSchedule(h);
        double gradient = IdleGradient(b, h) * (i + 1) / kPitchOverPoints;
        double segment = LegGroundSpeed(speed, static_cast<int32_t>(h), nullptr) * kPitchOverNmPerKt;
        AppendPoint(b, h, speed, gradient, segment);
        h = std::trunc(h - segment * gradient * kFeetPerNmRounded);
    }

    double scheduleAtTop = DescentSpeedSchedule(h);
    bool machSegment = scheduleAtTop != 0.0 && !(scheduleAtTop > 1.0);
    double crossover = 0.0;
    if (machSegment) {
        int32_t c = h < kCrossoverSearchTopFt ? static_cast<int32_t>(h) : kCrossoverSearchTopFt;
        while (c > endAltFt && DescentSpeedSchedule(c) < 1.0) c -= kCrossoverStepFt;
        crossover = c < endAltFt ? endAltFt : c;
    }
    if (h > kMachSegmentTopFt) {
        IdlePoint(b, h, kMachSegmentTopFt);
        h = kMachSegmentTopFt;
    }
    if (machSegment && crossover < h) {
        IdlePoint(b, h, crossover);
        h = crossover;
    }
    for (int k = 0; k < limitCount; ++k) {
        const Limit& limit = limits[k];
        if (limit.altitudeFt > 0.0 && limit.altitudeFt < h && DescentSpeedSchedule(h) > limit.speedKt &&
            endAltFt < limit.altitudeFt) {
            int32_t from = IdlePoint(b, h, limit.altitudeFt);
            Decelerate(b, from, h, limit.speedKt, limit.altitudeFt, kDecelerationGradient);
            h = limit.altitudeFt;
        }
    }

    double speedCap = 0.0;
    bool runwayEnd = endLeg != nullptr && IsRunwayLeg(endLeg) != 0;
    if (h > endAltFt) {
        int32_t from = IdlePoint(b, h, endAltFt);
        if (endLeg == nullptr || runwayEnd) {
            Approach(b, from, h, endAltFt, runwayEnd ? endLeg : nullptr);
        } else if (endLeg->speedState != kNoConstraint && from >= 0 && endLeg->speed < b.table->speed[from]) {
            Decelerate(b, from, h, endLeg->speed, endAltFt, kDecelerationGradient);
            speedCap = std::trunc(endLeg->speed);
        }
    }
    AppendEndPoint(b, endAltFt);

    const RouteLeg* windLeg = endLeg;
    if (endLeg != nullptr && !runwayEnd && !b.full) {
        windLeg = ContinueAlongRoute(b, endLeg, limits, limitCount, speedCap);
    }
    SumPath(table, DescentPathEndIndex(table), endAltFt, windLeg, distanceNm, timeHours, fuelKlb);
    return 1.0;
}
