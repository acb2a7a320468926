/*
 * Lays out a racetrack hold as four points and derives what flying it needs: distance to go, turn
 * bank, holding speed and fuel flow. P0 is the fix, P1 lies across from it where the outbound side
 * starts, P2 ends that side, and P3 starts the inbound side back to P0. BuildHoldPattern comes
 * first, since BuildHoldExitPath moves P2 and P3 using P0 and P1. HoldDistanceToGo and
 * HoldTurnBank read the points in the HoldRecord, whose stored lengths must belong to those same
 * points.
 */
#include "fmc/nav/hold_geometry.h"

#include <cmath>

#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/lateral_guidance.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/nav_tokens.h"

// One step of 360 brings values from -360 up to, but not including, 720 into 0 to just under 360.
// That is enough for a course within 0 to 360 with 90 or 180 added or taken away; 360 itself
// becomes 0.
static double Wrap360(double deg) {
    if (deg >= 360.0) return deg - 360.0;
    if (deg < 0.0) return deg + 360.0;
    return deg;
}

// Turn diameter as a multiple of the turn radius, and the arc of a half turn in nm
// per nm of radius, by which the holds are laid out.
static constexpr double kDiameterFactor = 2.1;
static constexpr double kArcFactor = 3.37721210260925;

void BuildHoldPattern(const RouteLeg* holdLeg, double lat[], double lon[], float radiusNm, double groundSpeedKt,
                      HoldRecord* hold, float windSpeedKt, float windDirectionDeg) {
    const HoldDefinition& def = holdLeg->holdData;
    int32_t headwind = 0, crosswind = 0;
    BearingDistanceToXY(&headwind, &crosswind, static_cast<float>(def.inboundCourse), windSpeedKt, windDirectionDeg);
    // One minute of crosswind drift widens the turn whichever side the wind comes from: 1.5 nm
    // with 30 kt across becomes 2.0 nm, so the two sides lie 4.2 nm apart. Only the angle between
    // course and wind counts, so the wind direction must be magnetic like inboundCourse.
    double radius = radiusNm + std::fabs(crosswind / 60.0);
    // A length of 0 means the leg is given by time: one minute at 240 kt with 20 kt of headwind
    // gives 260 / 60, about 4.33 nm.
    double outbound = def.legLengthNm != 0.0f ? def.legLengthNm : def.legTimeMin / 60.0 * (headwind + groundSpeedKt);

    lat[0] = holdLeg->latitude;
    lon[0] = holdLeg->longitude;
    double inboundTrue = Wrap360(def.inboundCourse + ReadNavToken(TOKEN_MAGNETIC_VARIATION));
    // A turnDirection of 0 puts the pattern right of the inbound course, any other value left.
    // With 090 true inbound and right turns, P1 bears 180 from the fix, P2 bears 270 from P1, and
    // P3 bears 0 from P2, back on the inbound line.
    bool rightTurns = def.turnDirection == 0;
    double side = Wrap360(rightTurns ? inboundTrue + 90.0 : inboundTrue - 90.0);
    double diameter = radius * kDiameterFactor;
    double outboundCourse = Wrap360(inboundTrue + 180.0);
    PointFromBearingDistance(lat[0], lon[0], diameter, side, &lat[1], &lon[1]);
    PointFromBearingDistance(lat[1], lon[1], outbound, outboundCourse, &lat[2], &lon[2]);
    PointFromBearingDistance(lat[2], lon[2], diameter,
                             Wrap360(rightTurns ? outboundCourse + 90.0 : outboundCourse - 90.0), &lat[3], &lon[3]);
    hold->outboundLengthNm = static_cast<float>(outbound);
    hold->arcLengthNm = static_cast<float>(radius * kArcFactor);
}

// DistanceAndCourse gives the course in radians; the callers here need degrees.
static double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
    float distance = 0.0f, course = 0.0f;
    DistanceAndCourse(lat1, lon1, lat2, lon2, &distance, &course);
    return course * 180.0 / kPi12;
}

void BuildHoldExitPath(const RouteLeg* holdLeg, double lat[], double lon[], double presentLat, double presentLon,
                       HoldRecord* hold) {
    double toPresent = GreatCircleDistance(lat[1], lon[1], presentLat, presentLon);
    // The pattern is only ever shortened. The negated test also returns on a NaN distance, before
    // a point or length has changed.
    if (!(GreatCircleDistance(lat[3], lon[3], lat[0], lon[0]) > toPresent)) return;
    double inboundCourse = CourseDeg(lat[3], lon[3], lat[0], lon[0]);
    // The turn side is read back from the points: P1 within 180 degrees clockwise of the inbound
    // course means a pattern on the right. With 090 inbound and P1 bearing 180 the difference is
    // 90, so P3 is laid from P2 at 270 + 90, wrapped to 0, toward the inbound line.
    double relative = Wrap360(CourseDeg(lat[0], lon[0], lat[1], lon[1]) - inboundCourse);
    double back = Wrap360(inboundCourse + 180.0);
    double diameter = GreatCircleDistance(lat[0], lon[0], lat[1], lon[1]);
    PointFromBearingDistance(lat[1], lon[1], toPresent, back, &lat[2], &lon[2]);
    double side = Wrap360(relative <= 180.0 ? back + 90.0 : back - 90.0);
    PointFromBearingDistance(lat[2], lon[2], diameter, side, &lat[3], &lon[3]);
    // Both lengths must follow the moved points, or HoldDistanceToGo would still count the longer
    // pattern.
    hold->outboundLengthNm = static_cast<float>(toPresent);
    hold->arcLengthNm = static_cast<float>(diameter * kPi12 / 2.0);
}

// Adds the parts still ahead to the straight distance to the end point of the current phase. The
// inbound side is counted with the outbound length, as the two are laid out equal. A turn being
// flown counts as the straight line to its end, a turn still ahead as its full arc.
void HoldDistanceToGo(HoldRecord* hold, double presentLat, double presentLon) {
    const double* lat = hold->latitude;
    const double* lon = hold->longitude;
    double outbound = hold->outboundLengthNm, arc = hold->arcLengthNm;
    double distance;
    if (hold->state == HOLD_ENTRY) {
        distance = GreatCircleDistance(presentLat, presentLon, lat[3], lon[3]);
    } else {
        switch (hold->phase) {
        case PHASE_TURN_AT_FIX:
            // With 4 nm sides, a 6 nm arc and P1 1 nm away this is 1 + 8 + 6 = 15 nm.
            distance = GreatCircleDistance(presentLat, presentLon, lat[1], lon[1]) + 2.0 * outbound + arc;
            break;
        case PHASE_OUTBOUND:
            distance = GreatCircleDistance(presentLat, presentLon, lat[2], lon[2]) + arc + outbound;
            break;
        case PHASE_TURN_BACK:
            distance = GreatCircleDistance(presentLat, presentLon, lat[3], lon[3]) + outbound;
            break;
        default:   // inbound (a phase the hold logic never writes counts as inbound)
            distance = GreatCircleDistance(presentLat, presentLon, lat[0], lon[0]);
            break;
        }
    }
    hold->distanceToGo = distance;
}

static constexpr double kKtToFtPerSec = 1.6878;
// 2 x 32.2 ft/s^2 x 6080 ft/nm / 2: the bank formula with the diameter in nm.
static constexpr double kBankDivisor = 195776.00000000003;
static constexpr float kHoldEntryBankDeg = 25.0f;

static double StillAirBankDeg(double speedFtPerSec, double diameterNm) {
    return std::atan(speedFtPerSec * speedFtPerSec / (diameterNm / 2.0 * kBankDivisor)) * 180.0 / kPi12;
}

float HoldTurnBank(const HoldRecord* hold, const HoldDefinition* definition, int32_t turnNumber) {
    const NavAirData& air = navState.air;
    double diameter = GreatCircleDistance(hold->latitude[0], hold->longitude[0], hold->latitude[1], hold->longitude[1]);
    int32_t headwind = 0, crosswind = 0;
    BearingDistanceToXY(&headwind, &crosswind, static_cast<float>(definition->inboundCourse),
                        static_cast<float>(air.windSpeedKt), static_cast<float>(air.windDirectionDeg));
    // The second turn starts from the opposite course, so wind from the right now comes from the
    // left.
    if (turnNumber == 2) crosswind = -crosswind;
    double speed = air.trueAirspeedKt * kKtToFtPerSec;
    // Wind from the inside of the turn pushes against it, so the path through the air must be
    // wider than the one over the ground. For right turns on 4.2 nm with 30 kt from the right,
    // turn 1 uses 4.7 nm and, at 200 kt, about 13.9 degrees; turn 2 uses 3.7 nm, needs more than
    // the still-air bank and so gets 25.
    double windDiameter = definition->turnDirection == 0 ? diameter + crosswind / 60.0 : diameter - crosswind / 60.0;
    // A pattern without a turn diameter has no bank to compute.
    if (!(diameter > 0.0) || !(windDiameter > 0.0)) return kHoldEntryBankDeg;
    double stillAir = StillAirBankDeg(speed, diameter);
    double withWind = StillAirBankDeg(speed, windDiameter);
    return withWind > stillAir ? kHoldEntryBankDeg : static_cast<float>(withWind);
}

// Holding speeds (kt) and fuel flows (lb/h / 20) by altitude (rows 40000 ft down
// to 0 in 5000 ft steps) and gross weight (columns 420 down to 240 thousand lb).
static const float kHoldingSpeed[9][10] = {
    {243, 243, 243, 237, 229, 222, 222, 216, 210, 204}, {250, 250, 250, 244, 236, 229, 221, 215, 210, 204},
    {261, 255, 248, 241, 233, 226, 220, 215, 210, 204}, {259, 252, 246, 239, 231, 225, 220, 215, 210, 204},
    {259, 252, 246, 239, 231, 225, 220, 215, 210, 204}, {259, 252, 246, 239, 231, 225, 220, 215, 210, 204},
    {259, 252, 246, 239, 231, 225, 220, 215, 210, 204}, {259, 252, 246, 239, 231, 225, 220, 215, 210, 204},
    {259, 252, 246, 239, 231, 225, 220, 215, 210, 204},
};
static const float kHoldingFuelFlow[9][10] = {
    {740, 675, 621, 572, 528, 556, 501, 451, 409, 373}, {740, 675, 621, 572, 528, 491, 457, 422, 390, 360},
    {655, 619, 584, 549, 515, 481, 448, 417, 387, 358}, {643, 609, 575, 541, 508, 476, 447, 417, 390, 362},
    {634, 601, 570, 538, 507, 477, 448, 419, 392, 365}, {634, 603, 572, 541, 511, 481, 452, 424, 397, 370},
    {638, 608, 577, 547, 516, 487, 458, 431, 404, 378}, {644, 613, 583, 553, 523, 495, 468, 441, 415, 388},
    {650, 620, 590, 561, 532, 504, 476, 449, 423, 396},
};
static constexpr float kHoldingFuelFlowScale = 20.0f;

struct TableIndex {
    int first, second;
    float fraction;
};

// A table index with its fraction, held to the table: before the first entry and
// from the last on, one entry with fraction 0.
static TableIndex IndexOf(float position, int last) {
    if (!(position >= 0.0f)) return TableIndex{0, 0, 0.0f};
    if (position >= static_cast<float>(last)) return TableIndex{last, last, 0.0f};
    // The position is not negative here, so the cast rounds down, and being below last it keeps
    // whole + 1 inside the table.
    int whole = static_cast<int>(position);
    return TableIndex{whole, whole + 1, position - static_cast<float>(whole)};
}

// Interpolates by weight within each of the two altitude rows, then between the rows. The indexes
// must come from IndexOf, as nothing is range-checked here.
static float Bilinear(const float table[9][10], TableIndex row, TableIndex column) {
    const float* r0 = table[row.first];
    const float* r1 = table[row.second];
    if (r0[column.second] < 1.0f) return 0.0f;
    float v = r0[column.first] + (r0[column.second] - r0[column.first]) * column.fraction;
    float w = r1[column.first] + (r1[column.second] - r1[column.first]) * column.fraction;
    return v + (w - v) * row.fraction;
}

// At 22500 ft and 350 thousand lb both positions are 3.5, halfway between rows 3 and 4 and columns
// 3 and 4. The speed is 235 kt, and the fuel flow is 523.5 x 20 = 10470 lb/h.
void HoldingSpeedTable(float altitudeFt, float grossWeightKlb, float* speedKt, float* fuelFlowLbPerHour) {
    TableIndex row = IndexOf((40000.0f - altitudeFt) / 5000.0f, 8);
    TableIndex column = IndexOf((420.0f - grossWeightKlb) / 20.0f, 9);
    *speedKt = Bilinear(kHoldingSpeed, row, column);
    *fuelFlowLbPerHour = Bilinear(kHoldingFuelFlow, row, column) * kHoldingFuelFlowScale;
}
