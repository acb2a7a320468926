#include "fmc/nav/performance_model.h"

#include <cmath>
#include <cstring>

#include "fmc/nav/atmosphere.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/engine_tables.h"
#include "fmc/nav/speed_schedules.h"

static constexpr double kPressureAltitudeExponent = 0.190263;
// The energy factor switches at 37000 ft, not at the tropopause.
static constexpr double kEnergyFactorSwitchFt = 37000.0;

static const AircraftDataRecord* AircraftDataOf(const CockpitStateRecord* cockpit) {
    return cockpit != nullptr ? cockpit->aircraftDataRecord : nullptr;
}

// Share of the excess thrust that goes into climbing. At no speed there is no
// acceleration to share it with. ramPower: (1 + M^2/5)^3.5, which the totals
// take too.
static double EnergyFactor(double mach, bool constantCas, double altFt, double ramPower) {
    double m2 = mach * mach;
    if (!constantCas) return altFt <= kEnergyFactorSwitchFt ? 1.0 + 0.7 * m2 * -kPressureAltitudeExponent : 1.0;
    if (m2 <= 0.0) return 1.0;
    double a = ramPower, b = KeptPower<2.5>(1.0 + m2 / 5.0);
    double kinetic = (a - 1.0) / (0.7 * m2 * b);
    return altFt <= kEnergyFactorSwitchFt ? 1.0 + 0.7 * m2 * (kinetic - kPressureAltitudeExponent)
                                          : 1.0 + 0.7 * m2 * kinetic;
}

// The lift factor of the record's lift-by-Mach table. Between Mach 0 and the first
// key the first entry's factor holds.
static double LiftFactor(double mach, const AircraftDataRecord* data) {
    const AircraftPointTable& table = data->liftMachFactor;
    int n = table.count > kAircraftPointTableSize ? kAircraftPointTableSize : table.count;
    if (mach <= 0.0 || n <= 0) return 1.0;
    if (mach > table.points[n - 1][0]) return table.points[n - 1][1];
    if (mach <= table.points[0][0]) return table.points[0][1];
    for (int i = 0; i + 1 < n; ++i) {
        double x0 = table.points[i][0], x1 = table.points[i + 1][0];
        if (x0 < mach && mach <= x1) {
            return table.points[i][1] + (table.points[i + 1][1] - table.points[i][1]) * (mach - x0) / (x1 - x0);
        }
    }
    return table.points[n - 1][1];
}

double ThrustAtN1(const PerformancePoint& point, double n1, const AircraftDataRecord* data) {
    if (data == nullptr) return 0.0;
    double gross = TemperatureRatioLookupA(n1, point.mach, point.totalTempC, data) * data->staticThrustLbf *
                   point.totalDeltaRatio;
    double ram = point.speedFtPerSec / kGravityFtPerSec2 * data->inletAreaSqFt *
                 TemperatureRatioLookupB(n1, point.mach, point.totalTempC, data) * point.totalDeltaRatio /
                 std::sqrt(point.totalThetaRatio);
    return data->engineCount * (gross - ram);
}

// ThrustAtN1 for a search over N1 at one point: what depends on the point alone
// is taken once, and each N1 costs the two tables' row lookups; the result is
// ThrustAtN1's, bit for bit (the same operations in the same order).
struct ThrustSearch {
    GridColumnPick a;
    GridColumnPick b;
    double ramFactor;          // speed / g x inlet area
    double rootThetaRatio;
};

static void PrepareThrustSearch(const PerformancePoint& point, const AircraftDataRecord* data, ThrustSearch* s) {
    PickGridColumnA(point.mach, point.totalTempC, data, &s->a);
    PickGridColumnB(point.mach, point.totalTempC, data, &s->b);
    s->ramFactor = point.speedFtPerSec / kGravityFtPerSec2 * data->inletAreaSqFt;
    s->rootThetaRatio = std::sqrt(point.totalThetaRatio);
}

static double ThrustAtSearchN1(ThrustSearch& s, const PerformancePoint& point, double n1,
                               const AircraftDataRecord* data) {
    // Both tables are read at the same temperature: the same corrected N1.
    const double n1cA = s.a.usable != 0 ? n1 / s.a.rootTemperatureRatio : 0.0;
    const double n1cB = s.b.rootTemperatureRatio == s.a.rootTemperatureRatio ? n1cA
                        : s.b.usable != 0                                    ? n1 / s.b.rootTemperatureRatio
                                                                             : 0.0;
    double gross = TemperatureRatioLookupAtA(s.a, n1cA, data) * data->staticThrustLbf * point.totalDeltaRatio;
    double ram = s.ramFactor * TemperatureRatioLookupAtB(s.b, n1cB, data) * point.totalDeltaRatio / s.rootThetaRatio;
    return data->engineCount * (gross - ram);
}

// Lift, drag and climb at the point's speed, for a given thrust.
static void SolveForces(PerformancePoint& point, double weightLb, const AircraftDataRecord* data, double extraDrag) {
    point.liftFactor = LiftFactor(point.mach, data);
    if (!(point.liftFactor > 0.0)) point.liftFactor = 1.0;
    double dynamicForce = point.density / 2.0 * point.speedFtPerSec * point.speedFtPerSec * data->wingAreaSqFt;
    point.liftCoefficient = dynamicForce > 0.0 ? weightLb / dynamicForce / point.liftFactor : 0.0;
    double inducedDenominator = kPi12 * data->oswaldEfficiency * data->aspectRatio;
    double induced = inducedDenominator > 0.0 ? point.liftCoefficient * point.liftCoefficient / inducedDenominator : 0.0;
    point.dragCoefficient = MachTableLookup(point.mach, data) + induced + extraDrag;
    point.dragLbf = dynamicForce * point.dragCoefficient;
}

static void SolveClimb(PerformancePoint& point, double weightLb) {
    double share = point.energyFactor * weightLb;
    point.verticalSpeedFpm = share > 0.0 ? (point.thrustLbf - point.dragLbf) / share * point.speedFtPerSec * 60.0 : 0.0;
}

// The air of the last altitude asked for: a cruise asks for one altitude leg
// after leg.
struct KeptAir {
    uint64_t altitudeBits;
    int32_t known;
    double theta, delta, density;
};
static KeptAir keptAir = {};

static void FillAtmosphere(PerformancePoint& point, double altFt) {
    uint64_t bits = 0;
    std::memcpy(&bits, &altFt, sizeof(bits));
    if (keptAir.known == 0 || keptAir.altitudeBits != bits) {
        keptAir.theta = StandardTemperatureK(altFt) / kSeaLevelTempK;
        keptAir.delta = 1.0 / InversePressureRatio(altFt);
        keptAir.density = AirDensity(altFt);
        keptAir.altitudeBits = bits;
        keptAir.known = 1;
    }
    point.theta = keptAir.theta;
    point.delta = keptAir.delta;
    point.density = keptAir.density;
}

// 1 + M^2/5 of the point's Mach.
static double RamRatio(const PerformancePoint& point) { return 1.0 + point.mach * point.mach / 5.0; }

static void FillTotals(PerformancePoint& point, double ramPower) {
    point.totalThetaRatio = point.theta * RamRatio(point);
    point.totalDeltaRatio = point.delta * ramPower;
    point.totalTempC = point.totalThetaRatio * kSeaLevelTempK - kCelsiusToKelvin;
}

PerformancePoint EvaluatePerformancePoint(double altFt, double speed, double weightLb, double n1,
                                          const AircraftDataRecord* data, const CockpitStateRecord* cockpit,
                                          double extraDrag) {
    PerformancePoint point = {};
    FillAtmosphere(point, altFt);
    bool constantCas = speed >= 1.0;
    if (constantCas) {
        point.casKt = speed;
        const double impact = ImpactTerm(speed, point.delta);
        point.mach = MachFromImpactTerm(impact);
        point.tasKt = TasFromImpactTerm(impact, point.theta);
    } else {
        point.mach = speed;
        point.casKt = CasFromMach(speed, point.delta);
        point.tasKt = TasFromCasAtRatios(point.casKt, point.delta, point.theta);
    }
    point.speedFtPerSec = point.tasKt * kKnotsToFtPerSec;
    const double ramPower = KeptPower<3.5>(RamRatio(point));
    point.energyFactor = EnergyFactor(point.mach, constantCas, altFt, ramPower);
    FillTotals(point, ramPower);
    if (data == nullptr) return point;
    SolveForces(point, weightLb, data, extraDrag);
    double usedN1 = n1 >= 0.0 ? n1 : AltitudeTable5000(altFt, point.totalTempC, 0, 0, 0, 0, cockpit);
    point.thrustLbf = ThrustAtN1(point, usedN1, data);
    SolveClimb(point, weightLb);
    return point;
}

// The cruise thrust search never leaves these N1 bounds.
static constexpr double kCruiseSearchLowN1 = 50.0;
static constexpr double kCruiseSearchHighN1 = 115.0;

double PerformanceStep(double tasKt, double altFt, double weightKlb, const AircraftDataRecord* data) {
    if (data == nullptr) return 0.0;
    PerformancePoint point = {};
    FillAtmosphere(point, altFt);
    point.mach = MachFromTas(tasKt, point.theta);
    point.tasKt = tasKt;
    point.speedFtPerSec = tasKt * kKnotsToFtPerSec;
    FillTotals(point, KeptPower<3.5>(RamRatio(point)));
    SolveForces(point, weightKlb * 1000.0, data, 0.0);
    double n1 = AltitudeTable2000(altFt, point.totalTempC, 0, 0, 0, 0);
    ThrustSearch search;
    PrepareThrustSearch(point, data, &search);
    // The walk asks again for the N1 it has just tried: that thrust is kept.
    double triedN1 = n1;
    double triedThrust = ThrustAtSearchN1(search, point, n1, data);
    auto thrustAt = [&](double at) {
        if (std::memcmp(&at, &triedN1, sizeof(at)) != 0) {
            triedN1 = at;
            triedThrust = ThrustAtSearchN1(search, point, at, data);
        }
        return triedThrust;
    };
    double thrust = triedThrust;
    if (thrust >= point.dragLbf) {
        while (n1 > kCruiseSearchLowN1 && thrustAt(n1) >= point.dragLbf) n1 -= 1.0;
        while (n1 < kCruiseSearchHighN1 && thrustAt(n1) <= point.dragLbf) n1 += 0.1;
        thrust = thrustAt(n1);
    }
    return thrust * kFuelFlowPerLbf / 1000.0;
}

double IdleDescentGradient(double weightKlb, double altFt, const CockpitStateRecord* cockpit) {
    const AircraftDataRecord* data = AircraftDataOf(cockpit);
    if (data == nullptr) return 0.0;
    PerformancePoint point =
        EvaluatePerformancePoint(altFt, DescentSpeedSchedule(altFt), weightKlb * 1000.0, kIdleN1, data, cockpit, 0.0);
    double perMinute = point.speedFtPerSec * 60.0;
    return perMinute > 0.0 ? point.verticalSpeedFpm / perMinute : 0.0;
}

void WindAtAltitude(const RouteLeg* leg, int32_t altFt, int32_t* directionDeg, int32_t* speedKt) {
    *directionDeg = 0;
    *speedKt = 0;
    if (leg == nullptr) return;
    const LegWindSlot* lower = nullptr;
    const LegWindSlot* upper = nullptr;
    for (int k = 0; k < kWindSlotCount; ++k) {
        const LegWindSlot& w = leg->winds[k];
        if (w.altitudeFt > altFt) break;
        if (w.speedKt == kNoWindSpeed || w.altitudeFt == kNoWindAltitude) continue;
        if (w.altitudeFt == altFt) {
            *directionDeg = w.directionDeg;
            *speedKt = w.speedKt;
            return;
        }
        lower = &w;
    }
    for (int k = kWindSlotCount - 1; k >= 0; --k) {
        const LegWindSlot& w = leg->winds[k];
        if (w.altitudeFt < altFt && w.altitudeFt != kNoWindAltitude) break;
        if (w.speedKt != kNoWindSpeed && w.altitudeFt > altFt) upper = &w;
    }
    if (lower != nullptr && upper != nullptr) {
        double r = static_cast<double>(altFt - lower->altitudeFt) / (upper->altitudeFt - lower->altitudeFt);
        *speedKt = lower->speedKt + static_cast<int32_t>(std::trunc((upper->speedKt - lower->speedKt) * r));
        int32_t d = upper->directionDeg - lower->directionDeg;
        // The shorter way round, whichever way that crosses north.
        if (d >= 180) {
            *directionDeg = lower->directionDeg - static_cast<int32_t>(std::trunc((360 - d) * r));
        } else if (d <= -180) {
            *directionDeg = lower->directionDeg + static_cast<int32_t>(std::trunc((360 + d) * r));
        } else {
            *directionDeg = lower->directionDeg + static_cast<int32_t>(std::trunc(d * r));
        }
    } else if (upper != nullptr) {
        // Below the lowest entry the wind dies away towards the ground.
        *directionDeg = upper->directionDeg;
        *speedKt = upper->altitudeFt > 0
                       ? static_cast<int32_t>(std::trunc(upper->speedKt * (static_cast<double>(altFt) / upper->altitudeFt)))
                       : upper->speedKt;
    } else if (lower != nullptr) {
        *directionDeg = lower->directionDeg;
        *speedKt = lower->speedKt;
    }
}

double WindGroundSpeed(double courseDeg, double tasKt, double windDirectionDeg, double windSpeedKt) {
    if (windSpeedKt <= 1.0) return tasKt;
    const double toRad = kPi12 / 180.0;
    double heading = courseDeg > 180.0 ? courseDeg - 360.0 : courseDeg;
    double windTo = windDirectionDeg + 180.0;
    if (windTo > 360.0) windTo -= 360.0;
    double north = 0.0, east = 0.0;
    auto groundVector = [&] {
        north = std::cos(heading * toRad) * tasKt + std::cos(windTo * toRad) * windSpeedKt;
        east = std::sin(heading * toRad) * tasKt + std::sin(windTo * toRad) * windSpeedKt;
        return std::atan2(east, north) / toRad;
    };
    double track = groundVector();
    for (int pass = 0; pass < 2; ++pass) {
        heading -= track - courseDeg;
        track = groundVector();
    }
    return std::sqrt(north * north + east * east);
}

double LegGroundSpeed(double speed, int32_t altFt, const RouteLeg* leg) {
    double delta = PressureRatio(altFt), theta = StandardTemperatureK(altFt) / kSeaLevelTempK;
    double cas = speed < 1.0 ? CasFromMach(speed, delta) : speed;
    double tas = TasFromCasAtRatios(cas, delta, theta);
    if (leg == nullptr) return tas;
    int32_t direction = 0, windSpeed = 0;
    WindAtAltitude(leg, altFt, &direction, &windSpeed);
    return WindGroundSpeed(leg->course * 180.0 / kPi12, tas, direction, windSpeed);
}

static double GroundSpeedOf(const PerformancePoint& point, const RouteLeg* leg, double altFt) {
    if (leg == nullptr) return point.tasKt;
    int32_t direction = 0, windSpeed = 0;
    WindAtAltitude(leg, static_cast<int32_t>(altFt), &direction, &windSpeed);
    return WindGroundSpeed(leg->course * 180.0 / kPi12, point.tasKt, direction, windSpeed);
}

static void ZeroResults(double* a, double* b, double* c) { *a = *b = *c = 0.0; }

// Climb steps, and the band above the runway where the flaps are out (drag added)
// and where the climb is flown at half the rate (the acceleration).
static constexpr double kClimbStepFt = 500.0;
static constexpr double kFlapBandFt = 1500.0;
static constexpr double kAccelerationBandFt = 3000.0;
static constexpr double kClimbFlapPosition = 3948.0 / 16384.0;
// More steps than a climb from the ground to the top of any table.
static constexpr int kClimbStepLimit = 200;

int32_t ClimbByAltitude(double weightKlb, double startAltFt, double targetAltFt, double* distanceNm, double* timeHours,
                        double* fuelKlb, const CockpitStateRecord* cockpit, const RouteLeg* leg, const FmcRoute* route) {
    ZeroResults(distanceNm, timeHours, fuelKlb);
    const AircraftDataRecord* data = AircraftDataOf(cockpit);
    if (data == nullptr || !(startAltFt <= targetAltFt - 50.0) || !(weightKlb > 0.0)) return 0;
    const RunwayRecord* runway = route != nullptr ? &route->departureRunwayRecord : nullptr;
    double runwayFt = runway != nullptr ? runway->elevation : 0.0;
    double weightLb = weightKlb * 1000.0;
    double h = startAltFt, minutes = 0.0, fuel = 0.0, distance = 0.0;
    double dt = 0.0, fuelPerMinute = 0.0, groundSpeed = 0.0;
    for (int step = 0; h < targetAltFt; ++step) {
        if (step >= kClimbStepLimit) return 0;
        double flapDrag = (route != nullptr && h < runwayFt + kFlapBandFt)
                              ? data->flapDragCoefficient * data->flapLimit * kClimbFlapPosition
                              : 0.0;
        PerformancePoint point =
            EvaluatePerformancePoint(h, ClimbSpeedSchedule(h, runway), weightLb, -1.0, data, cockpit, flapDrag);
        fuelPerMinute = point.thrustLbf * kFuelFlowPerLbf / 60000.0;
        double vs = point.verticalSpeedFpm;
        if (route != nullptr && h >= runwayFt + kFlapBandFt && h < runwayFt + kAccelerationBandFt) vs /= 2.0;
        // Thrust no longer beats drag: the climb cannot be flown, so it is not predicted.
        if (!(vs >= kMinimumClimbRateFpm)) return 0;
        groundSpeed = GroundSpeedOf(point, leg, h);
        dt = kClimbStepFt / vs;
        minutes += dt;
        fuel += dt * fuelPerMinute;
        distance += groundSpeed / 60.0 * dt;
        h += kClimbStepFt;
    }
    double overshoot = (h - targetAltFt) / kClimbStepFt;
    distance -= groundSpeed / 60.0 * dt * overshoot;
    fuel -= dt * fuelPerMinute * overshoot;
    minutes -= dt * overshoot;
    *distanceNm = distance;
    *timeHours = minutes / 60.0;
    *fuelKlb = fuel;
    return 1;
}

// Idle fuel flows, 1000 lb per minute: at least 2300 lb/h while the engines give
// 5000 lbf or more, 2890 lb/h below (the flight idle of a slow descent).
static constexpr double kIdleThrustLbf = 5000.0;
static constexpr double kMinimumIdleFlowPerMinute = 0.03833333333333333;
static constexpr double kLowThrustIdleFlowPerMinute = 0.04816666666666667;
static constexpr double kDescentStepFt = 200.0;
static constexpr double kPitchOverStepFt = 50.0;
static constexpr double kPitchOverDepthFt = 1000.0;
static constexpr double kDecelerationLeadFt = 2000.0;
static constexpr double kDecelerationRateFpm = -500.0;
// A descent from the top of any table in 50 ft steps, and then some.
static constexpr int kDescentStepLimit = 5000;

struct SpeedLimit {
    double altitudeFt;
    double speedKt;
};

int32_t DescentByAltitude(double weightKlb, double startAltFt, double targetAltFt, double* distanceNm,
                          double* timeHours, double* fuelKlb, const CockpitStateRecord* cockpit,
                          const PerformanceRecord* performance, const RouteLeg* leg) {
    ZeroResults(distanceNm, timeHours, fuelKlb);
    const AircraftDataRecord* data = AircraftDataOf(cockpit);
    if (data == nullptr || !(weightKlb > 0.0) || !std::isfinite(startAltFt) || !std::isfinite(targetAltFt)) return 0;
    if (startAltFt <= targetAltFt) return 1;

    SpeedLimit limit = {0.0, 0.0};
    if (performance != nullptr) {
        if (performance->descentRestrictionAltitude != 0 && performance->descentRestrictionSpeed != 0) {
            limit = {static_cast<double>(performance->descentRestrictionAltitude),
                     static_cast<double>(performance->descentRestrictionSpeed)};
        } else if (performance->descentTransitionAltitude != 0 && performance->descentTransitionSpeed != 0) {
            limit = {static_cast<double>(performance->descentTransitionAltitude),
                     static_cast<double>(performance->descentTransitionSpeed)};
        }
    }
    double legSpeed = 0.0;
    if (leg != nullptr && leg->speedState != kNoConstraint) {
        legSpeed = leg->speed;
        if (legSpeed < 1.0) legSpeed = CasFromMach(legSpeed, PressureRatio(targetAltFt));
    }
    if (limit.altitudeFt < targetAltFt && legSpeed != 0.0) limit = {targetAltFt, legSpeed};

    double weightLb = weightKlb * 1000.0;
    double h = startAltFt, minutes = 0.0, fuel = 0.0, distance = 0.0;
    double dt = 0.0, fuelPerMinute = 0.0, groundSpeed = 0.0, step = kDescentStepFt;
    bool decelerationChecked = false;
    for (int n = 0; h > targetAltFt; ++n) {
        if (n >= kDescentStepLimit) return 0;
        if (h < limit.altitudeFt && legSpeed != 0.0) limit = {targetAltFt, legSpeed};
        PerformancePoint point =
            EvaluatePerformancePoint(h, DescentSpeedSchedule(h), weightLb, kIdleN1, data, cockpit, 0.0);
        groundSpeed = GroundSpeedOf(point, leg, h);
        if (point.thrustLbf >= kIdleThrustLbf) {
            fuelPerMinute = point.thrustLbf * kFuelFlowPerLbf / 60000.0;
            if (fuelPerMinute < kMinimumIdleFlowPerMinute) fuelPerMinute = kMinimumIdleFlowPerMinute;
        } else {
            fuelPerMinute = kLowThrustIdleFlowPerMinute;
        }
        step = kDescentStepFt;
        double vs = point.verticalSpeedFpm;
        if (startAltFt - h < kPitchOverDepthFt) {
            step = kPitchOverStepFt;
            vs *= 0.25 + 0.75 * (startAltFt - h) / kPitchOverDepthFt;
        }
        // Idle that does not descend (no drag to speak of) is no descent to predict.
        if (!(vs <= -kMinimumClimbRateFpm)) return 0;
        if (!decelerationChecked && limit.altitudeFt != 0.0 && limit.speedKt != 0.0 &&
            h < limit.altitudeFt + kDecelerationLeadFt) {
            double a = (vs + 500.0) / vs * (point.thrustLbf - point.dragLbf) / weightLb * kGravityFtPerSec2;
            double vr = TasFromCasAtRatios(limit.speedKt, point.delta, point.theta) * kKnotsToFtPerSec;
            double v = point.speedFtPerSec;
            double decelerationFt = -(v * v - vr * vr) / (2.0 * a);
            double meanSpeed = (v + vr) / 2.0;
            double endFt = h + -decelerationFt / meanSpeed / 60.0 * 500.0;
            if (endFt <= limit.altitudeFt + 1.0) {
                step = std::trunc(h - limit.altitudeFt);
                vs = kDecelerationRateFpm;
                groundSpeed = meanSpeed / kKnotsToFtPerSec;
                decelerationChecked = true;
            } else if (limit.altitudeFt + step >= endFt) {
                step = std::trunc(endFt - limit.altitudeFt + 1.0);
                groundSpeed = v / kKnotsToFtPerSec;
            }
        }
        dt = std::fabs(step / vs);
        minutes += dt;
        fuel += dt * fuelPerMinute;
        distance += groundSpeed / 60.0 * dt;
        h -= step;
    }
    if (h < targetAltFt && step > 0.0) {
        double overshoot = (targetAltFt - h) / step;
        distance -= groundSpeed / 60.0 * dt * overshoot;
        fuel -= dt * fuelPerMinute * overshoot;
        minutes -= dt * overshoot;
    }
    *distanceNm = distance;
    *timeHours = minutes / 60.0;
    *fuelKlb = fuel;
    return 1;
}

// The distance integrators step 15 seconds (1/240 hour) with a predictor and a
// corrector, and give up after a day of flight: a ground speed of 0 never gets
// anywhere.
static constexpr double kStepsPerHour = 240.0;
static constexpr double kStepMinutes = 0.25;
static constexpr int kDistanceStepLimit = 24 * 240;
static constexpr double kMinimumClimbDistanceNm = 0.1;
static constexpr double kMinimumDescentDistanceNm = 1.0;
static constexpr double kMinimumIdleFlowPerStep = 0.009583333333333333;
static constexpr double kLowThrustIdleFlowPerStep = 0.012041666666666668;

struct DistanceStep {
    double heightFt, fuelKlb, groundSpeedKt;
};

static DistanceStep ClimbStep(double h, double weightLb, const AircraftDataRecord* data,
                              const CockpitStateRecord* cockpit, const RouteLeg* leg, const RunwayRecord* runway) {
    PerformancePoint point = EvaluatePerformancePoint(h, ClimbSpeedSchedule(h, runway), weightLb, -1.0, data, cockpit, 0.0);
    return DistanceStep{point.verticalSpeedFpm / 4.0, point.thrustLbf * kFuelFlowPerLbf / 240000.0,
                        GroundSpeedOf(point, leg, h)};
}

static DistanceStep DescentStep(double h, double weightLb, const AircraftDataRecord* data,
                                const CockpitStateRecord* cockpit, const RouteLeg* leg, const RunwayRecord*) {
    PerformancePoint point = EvaluatePerformancePoint(h, DescentSpeedSchedule(h), weightLb, kIdleN1, data, cockpit, 0.0);
    double fuel = kLowThrustIdleFlowPerStep;
    if (point.thrustLbf >= kIdleThrustLbf) {
        fuel = point.thrustLbf * kFuelFlowPerLbf / 240000.0;
        if (fuel < kMinimumIdleFlowPerStep) fuel = kMinimumIdleFlowPerStep;
    }
    return DistanceStep{point.verticalSpeedFpm / 4.0, fuel, GroundSpeedOf(point, leg, h)};
}

typedef DistanceStep (*StepFunction)(double, double, const AircraftDataRecord*, const CockpitStateRecord*,
                                     const RouteLeg*, const RunwayRecord*);

static int32_t IntegrateByDistance(StepFunction stepAt, double minimumNm, double weightKlb, double startAltFt,
                                   double lengthNm, double* altitudeFt, double* timeHours, double* fuelKlb,
                                   const CockpitStateRecord* cockpit, const RouteLeg* leg, const FmcRoute* route) {
    *altitudeFt = startAltFt;
    *timeHours = 0.0;
    *fuelKlb = 0.0;
    const AircraftDataRecord* data = AircraftDataOf(cockpit);
    if (data == nullptr || !(lengthNm > minimumNm) || !(weightKlb > 0.0) || !std::isfinite(startAltFt)) return 0;
    const RunwayRecord* runway = route != nullptr ? &route->departureRunwayRecord : nullptr;
    double weightLb = weightKlb * 1000.0;
    double h = startAltFt, fuel = 0.0, distance = 0.0, minutes = 0.0;
    DistanceStep first = {}, second = {};
    for (int n = 0; distance < lengthNm; ++n) {
        if (n >= kDistanceStepLimit) return 0;
        first = stepAt(h, weightLb, data, cockpit, leg, runway);
        second = stepAt(h + first.heightFt, weightLb, data, cockpit, leg, runway);
        fuel += (first.fuelKlb + second.fuelKlb) / 2.0;
        h += (first.heightFt + second.heightFt) / 2.0;
        distance += (first.groundSpeedKt + second.groundSpeedKt) / 2.0 / kStepsPerHour;
        minutes += kStepMinutes;
    }
    double meanGroundSpeed = (first.groundSpeedKt + second.groundSpeedKt) / 2.0;
    double overshootSteps = meanGroundSpeed > 0.0 ? (distance - lengthNm) / meanGroundSpeed * kStepsPerHour : 0.0;
    *altitudeFt = h - (first.heightFt + second.heightFt) / 2.0 * overshootSteps;
    *fuelKlb = fuel - (first.fuelKlb + second.fuelKlb) / 2.0 * overshootSteps;
    *timeHours = (minutes - kStepMinutes * overshootSteps) / 60.0;
    return 1;
}

int32_t ClimbByDistance(double weightKlb, double startAltFt, double distanceNm, double* altitudeFt, double* timeHours,
                        double* fuelKlb, const CockpitStateRecord* cockpit, const RouteLeg* leg, const FmcRoute* route) {
    return IntegrateByDistance(ClimbStep, kMinimumClimbDistanceNm, weightKlb, startAltFt, distanceNm, altitudeFt,
                               timeHours, fuelKlb, cockpit, leg, route);
}

int32_t DescentByDistance(double weightKlb, double startAltFt, double distanceNm, double* altitudeFt,
                          double* timeHours, double* fuelKlb, const CockpitStateRecord* cockpit, const RouteLeg* leg) {
    return IntegrateByDistance(DescentStep, kMinimumDescentDistanceNm, weightKlb, startAltFt, distanceNm, altitudeFt,
                               timeHours, fuelKlb, cockpit, leg, nullptr);
}
