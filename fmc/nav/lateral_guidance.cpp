/*
 * Turns position, speed and wind into the headings, banks and turn points of lateral navigation.
 * ComputeAirData solves the wind triangle into navState.air, which WindCorrectedHeading reads, so
 * the air data has to be updated before it is called. The intercept laws bend a heading toward the
 * course in steps of cross-track distance. For turns, BankAngleLimit feeds TurnAnticipation
 * through TurnBankAngle, and TurnCentre makes the radius and centre from that bank.
 * TurnStartReached keeps the last fix distance in navState, so its result depends on the calls
 * before it.
 */
#include "fmc/nav/lateral_guidance.h"

#include <cmath>

#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/nav_tokens.h"
#include "fmc/nav/sphere_geometry.h"
#include "gaugekit/units.h"

static constexpr double kWindTokenToKt = 1.9394;

double WrapDegreesKeeping360(double deg) {
    if (deg < 0.0) return deg + 360.0;
    if (deg > 360.0) return deg - 360.0;
    return deg;
}

// The wind components point where the air moves to, so they add directly to the air vector. At 200
// kt heading 0 with an east token of 10, the wind is 19.394 kt from 270, the ground speed about
// 200.9 kt and the track about 365.5 degrees.
WindTriangle SolveWindTriangle(double trueAirspeedKt, double trueHeadingDeg, double windNorthToken,
                               double windEastToken) {
    const double heading = trueHeadingDeg * kPiTenDigits / 180.0;
    const double windNorth = windNorthToken * kWindTokenToKt;
    const double windEast = windEastToken * kWindTokenToKt;
    const double groundNorth = trueAirspeedKt * std::cos(heading) + windNorth;
    const double groundEast = trueAirspeedKt * std::sin(heading) + windEast;
    WindTriangle w;
    w.windSpeedKt = std::sqrt(windNorth * windNorth + windEast * windEast);
    w.windFromTrueDeg = (std::atan2(windEast, windNorth) + kPiTenDigits) * 180.0 / kPiTenDigits;
    w.groundSpeedKt = std::sqrt(groundNorth * groundNorth + groundEast * groundEast);
    // Adding a full turn puts the track between 180 and 540, so it is positive but may still need
    // one step of 360 taken off, as ComputeAirData does after removing the variation.
    w.trackTrueDeg = (std::atan2(groundEast, groundNorth) + kTwoPiTenDigits) * 180.0 / kPiTenDigits;
    return w;
}

// Without air data only the three speeds are cleared; wind direction and track keep their last
// values. Otherwise the true directions of the wind triangle are made magnetic by subtracting the
// variation.
void ComputeAirData(const AirDataBlock* airData, const NavAirTokens& tokens) {
    NavAirData& air = navState.air;
    if (airData == nullptr) {
        air.trueAirspeedKt = 0.0f;
        air.windSpeedKt = 0.0;
        air.groundSpeedKt = 0.0;
        return;
    }
    // The navigation cycle flies the true airspeed as the float it keeps.
    air.trueAirspeedKt = static_cast<float>(airData->trueAirspeedKt);
    const WindTriangle w = SolveWindTriangle(air.trueAirspeedKt, tokens.trueHeadingDeg, tokens.windNorth, tokens.windEast);
    air.windSpeedKt = w.windSpeedKt;
    air.windDirectionDeg = WrapDegreesKeeping360(static_cast<float>(w.windFromTrueDeg - tokens.magneticVariationDeg));
    air.groundSpeedKt = w.groundSpeedKt;
    // On the ground or in almost no wind the heading stands in for the track. At taxi speed the
    // wind would otherwise dominate the triangle and swing the track toward where it blows.
    if (air.windSpeedKt < 1.0 || tokens.onGround == 1.0) {
        air.trackDeg = static_cast<float>(tokens.magneticHeadingDeg);
    } else {
        air.trackDeg = WrapDegreesKeeping360(static_cast<float>(w.trackTrueDeg - tokens.magneticVariationDeg));
    }
}

void UpdateAirData(const AirDataBlock* airData) {
    NavAirTokens tokens = {};
    tokens.trueHeadingDeg = ReadNavToken(TOKEN_TRUE_HEADING);
    tokens.windEast = ReadNavToken(TOKEN_WIND_EAST);
    tokens.windNorth = ReadNavToken(TOKEN_WIND_NORTH);
    tokens.magneticVariationDeg = ReadNavToken(TOKEN_MAGNETIC_VARIATION);
    tokens.magneticHeadingDeg = ReadNavToken(TOKEN_MAGNETIC_HEADING);
    tokens.onGround = ReadNavToken(TOKEN_ON_GROUND);
    ComputeAirData(airData, tokens);
}

// Turns into the wind until its crosswind part is cancelled. On course 90 at 300 kt with 30 kt
// from 180, the crosswind is +30 from the right, asin(0.1) is 5.74 degrees, and the heading is
// 95.74.
double WindCorrectedHeading(double courseDeg) {
    NavAirData& air = navState.air;
    // Zero airspeed must leave before the division below. The early returns give the course
    // unchanged and leave lastCorrectionRad at its previous value.
    if (air.windSpeedKt == 0.0 || air.trueAirspeedKt == 0.0f) return courseDeg;
    double crosswind = std::cos((courseDeg + 90.0 - air.windDirectionDeg) * kPi12 / 180.0) * air.windSpeedKt;
    // A crosswind stronger than the airspeed (taxiing) has no correction.
    if (std::fabs(crosswind) > air.trueAirspeedKt) return courseDeg;
    air.lastCorrectionRad = std::asin(crosswind / air.trueAirspeedKt);
    double heading = courseDeg + air.lastCorrectionRad * 180.0 / kPi12;
    if (heading >= 360.0) heading -= 360.0;
    if (heading < 0.0) heading += 360.0;
    return heading;
}

struct InterceptBand {
    float beyondNm;
    float offsetDeg;
};

// Bands from the widest inwards; the first whose limit |X| exceeds gives the offset.
static int32_t FindBand(const InterceptBand* bands, int count, float crossTrackNm, float* offsetDeg) {
    float x = std::fabs(crossTrackNm);
    for (int i = 0; i < count; ++i) {
        if (x > bands[i].beyondNm) {
            *offsetDeg = bands[i].offsetDeg;
            return 1;
        }
    }
    return 0;
}

static float SteerAgainst(float headingDeg, float crossTrackNm, float offsetDeg) {
    return crossTrackNm > 0.0f ? headingDeg - offsetDeg : headingDeg + offsetDeg;
}

float InterceptHeading(float headingDeg, float crossTrackNm) {
    static const InterceptBand bands[] = {{15.0f, 45.0f}, {1.4f, 30.0f}, {0.7f, 10.0f},
                                          {0.25f, 5.0f},  {0.1f, 1.5f},  {0.05f, 1.0f}};
    float offset = 0.0f;
    if (FindBand(bands, 6, crossTrackNm, &offset) == 0) return headingDeg;
    return SteerAgainst(headingDeg, crossTrackNm, offset);
}

float HoldInterceptHeading(float headingDeg, float crossTrackNm, float referenceCourseDeg) {
    static const InterceptBand bands[] = {{15.0f, 25.0f}, {2.0f, 15.0f}, {1.2f, 5.0f},  {0.55f, 2.0f},
                                          {0.2f, 1.0f},   {0.1f, 0.75f}, {0.05f, 0.5f}};
    float offset = 0.0f;
    // Within 0.05 nm the hold flies the reference course itself, where the other two laws return
    // the heading they were given.
    if (FindBand(bands, 7, crossTrackNm, &offset) == 0) return referenceCourseDeg;
    return SteerAgainst(headingDeg, crossTrackNm, offset);
}

float OffsetInterceptHeading(float headingDeg, float crossTrackNm) {
    static const InterceptBand bands[] = {{2.5f, 45.0f}, {0.5f, 10.0f}, {0.1f, 1.5f}};
    float offset = 0.0f;
    if (FindBand(bands, 3, crossTrackNm, &offset) == 0) return headingDeg;
    return SteerAgainst(headingDeg, crossTrackNm, offset);
}

// Bank by AfdsRecord.bankLimitSelector: AUTO, 5, 10, 15, 20, 25 degrees.
static constexpr double kBankTable[] = {22.0, 5.0, 10.0, 15.0, 20.0, 25.0};
static constexpr int kBankTableSize = 6;
static constexpr double kAutoBankDeg = 25.0;

// Selectors 1 to 5 read the table; 0 and values outside it take kAutoBankDeg.
static double SelectedBank(const AfdsRecord* afds) {
    int32_t selector = afds->bankLimitSelector;
    if (selector <= 0 || selector >= kBankTableSize) return kAutoBankDeg;
    return kBankTable[selector];
}

double LnavBankLimit(const AfdsRecord* afds, float trueAirspeedKt) {
    if (afds == nullptr) return 0.0;
    return SelectedBank(afds);
}

static constexpr double kRolloutBankDeg = 30.0;
static constexpr double kLowHeightFt = 200.0;
static constexpr double kLowHeightBankDeg = 5.0;

// Later tests override earlier ones. LNAV and LOC replace the selected bank with 25, a radio
// height below 200 ft cuts that to 5, and rollout is tested before the height so that it keeps its
// 30 degrees near the ground. Without a record the limit is 0, which TurnCentre turns into radius
// 0.
double BankAngleLimit(const AfdsRecord* afds, float speedKt) {
    if (afds == nullptr) return 0.0;
    double bank = SelectedBank(afds);
    if (afds->rollModeActive == ROLL_LNAV || afds->rollModeActive == ROLL_LOC) bank = kAutoBankDeg;
    if (afds->rollModeActive == ROLL_ROLLOUT) return kRolloutBankDeg;
    if (afds->radioHeight < kLowHeightFt) return kLowHeightBankDeg;
    return bank;
}

int32_t TurnAnticipation(double bankDeg, float speedKt, float inboundDeg, float outboundDeg,
                         int32_t turnDirection) {
    double in = inboundDeg > 180.0f ? inboundDeg - 360.0 : inboundDeg;
    double out = outboundDeg > 180.0f ? outboundDeg - 360.0 : outboundDeg;
    double d = out - in;
    if (turnDirection != TURN_LEFT && turnDirection != TURN_RIGHT) {
        if (d > 180.0) d -= 360.0;
        if (d < -179.0) d += 360.0;
    }
    double high = bankDeg * 1.5, low = bankDeg / 1.5;
    double v = high - std::trunc((high - low) / 270.0 * (speedKt - 140.0));
    // Keeps the threshold between two thirds and one and a half times the bank limit, however slow
    // or fast the aircraft is.
    if (v < low) v = low;
    if (v > high) v = high;
    double bank = bankDeg;
    // A bank limit of 0 makes the threshold 0 as well, and the test on v avoids dividing by it.
    if (std::fabs(d) <= v) bank = v > 0.0 ? bankDeg * std::fabs(d) / v : 0.0;
    if (d > 0.0) bank = -bank;
    return static_cast<int32_t>(std::trunc(bank));
}

float TurnBankAngle(const AfdsRecord* afds, float speedKt, const RouteLeg* leg, float inboundDeg,
                    float outboundDeg) {
    double limit = BankAngleLimit(afds, speedKt);
    int32_t direction = TURN_EITHER;
    if (leg != nullptr) {
        int32_t maxBankDeg = leg->procedureData.maxBankDeg;
        // A leg can only lower the limit; a maximum of 0 or less counts as none.
        if (maxBankDeg > 0 && maxBankDeg < limit) limit = maxBankDeg;
        direction = LegTurnDirection(leg);
    }
    // The bank never exceeds the limit, at most 30 degrees, so it fits in eight bits.
    int8_t bank = static_cast<int8_t>(TurnAnticipation(limit, speedKt, inboundDeg, outboundDeg, direction));
    return static_cast<float>(bank);
}

// The turn-radius constants, to the cycle's precision: degrees to radians
// as 0.01745, g as 11.28 kt^2 per ft, 6076.12 ft per nm.
static constexpr double kBankDegToRad = 0.01745;
static constexpr double kGravityKt2PerFt = 11.28;

// Places the centre one radius to the side of the fix, square to the inbound course. The bank
// takes its turn direction from the leg, while the side comes from turnDirection. At 250 kt and 25
// degrees the radius is about 1.96 nm.
void TurnCentre(double startLat, double startLon, double fixLat, double fixLon, int32_t turnDirection,
                double trueAirspeedKt, float outboundDeg, double* centreLat, double* centreLon,
                double* inoutCourseOrRadius, const RouteLeg* leg, const AfdsRecord* afds) {
    // The inbound course is copied first because the same variable later returns the radius. It is
    // used as given without a leg or up to leg index 1; later legs take the course from the start
    // point to the fix.
    double inbound = *inoutCourseOrRadius;
    if (leg != nullptr && leg->index > 1) {
        float distance = 0.0f, course = 0.0f;
        DistanceAndCourse(startLat, startLon, fixLat, fixLon, &distance, &course);
        inbound = course * 180.0 / kPi12;
    }
    double bank = std::fabs(TurnBankAngle(afds, static_cast<float>(trueAirspeedKt), leg, static_cast<float>(inbound),
                                          outboundDeg));
    double radius = 0.0;
    // Zero bank has a zero tangent and would divide by zero; radius 0 leaves the centre on the
    // fix.
    if (bank > 0.0) {
        radius = trueAirspeedKt * trueAirspeedKt / (std::tan(bank * kBankDegToRad) * kGravityKt2PerFt) / kFeetPerNm;
    }
    *inoutCourseOrRadius = radius;
    double side;
    if (turnDirection == TURN_EITHER) {
        // Without a set direction the shorter way decides: from 90 to 130 is +40, a right turn, so
        // the centre bears 180 from the fix.
        side = SignedCourseChange(inbound, outboundDeg, TURN_EITHER) <= 0.0 ? inbound - 90.0 : inbound + 90.0;
    } else if (turnDirection == TURN_LEFT) {
        side = inbound - 90.0;
    } else {
        side = inbound + 90.0;
    }
    if (side < 0.0) side += 360.0;
    if (side >= 360.0) side -= 360.0;
    PointFromCourseDistance(fixLat, fixLon, radius, side, centreLat, centreLon);
}

// For courses within 0 to 360 the free choice gives the shorter way, -180 to 180, and a set
// direction may force the long way. From 350 to 10 is +20 when free or right, but -340 when left.
double SignedCourseChange(double fromDeg, double toDeg, int32_t turnDirection) {
    double d = toDeg - fromDeg;
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    if (turnDirection == TURN_LEFT && d > 0.0) d -= 360.0;
    if (turnDirection == TURN_RIGHT && d < 0.0) d += 360.0;
    return d;
}

// Both limits belong to the sector. A lower limit above the upper one means a sector across north:
// 350 to 10 holds 355 and 5. Such a sector expects courses from 0 to just under 360.
int32_t CourseInSector(float lowerDeg, float upperDeg, double courseDeg) {
    if (lowerDeg <= upperDeg) return (lowerDeg <= courseDeg && courseDeg <= upperDeg) ? 1 : 0;
    return ((lowerDeg <= courseDeg && courseDeg < 360.0) || (0.0 <= courseDeg && courseDeg <= upperDeg)) ? 1 : 0;
}

// A fix this close is reached whatever the turn.
static constexpr float kFixReachedNm = 1.5f;
static constexpr double kAnticipationMarginNm = 0.6;

// When engaged, it compares each distance with the one from the call before, so successive calls
// must concern the same fix. Every engaged path that returns 1 resets the stored distance, so that
// the next fix is not judged against this one.
int32_t TurnStartReached(float radiusNm, float courseChangeDeg, float distanceNm, double groundSpeedKt,
                         int32_t engaged) {
    if (engaged == 0) return distanceNm <= kFixReachedNm ? 1 : 0;
    if (distanceNm <= kFixReachedNm && distanceNm > navState.previousFixDistanceNm) {
        navState.previousFixDistanceNm = kPassingDetectorReset;   // the fix is behind
        return 1;
    }
    navState.previousFixDistanceNm = distanceNm;
    float change = courseChangeDeg > 180.0f ? 360.0f - courseChangeDeg : courseChangeDeg;
    // Half of 180 degrees has no finite tangent, so a reversal starts by distance alone.
    if (change == 180.0f) {
        if (distanceNm < kFixReachedNm) {
            navState.previousFixDistanceNm = kPassingDetectorReset;
            return 1;
        }
        return 0;
    }
    // The tangent gives the lead distance at which an arc of this radius meets both courses. A 90
    // degree change on 2 nm gives 2.0 + 0.6 = 2.6 nm.
    double anticipation = std::tan(change / 2.0 * kPi12 / 180.0) * radiusNm + kAnticipationMarginNm;
    // The lead grows without bound as the change nears 180, so ground speed caps it: 250 kt allows
    // 6.875 nm, less than the 8.06 nm that 150 degrees on 2 nm would ask for.
    if (distanceNm <= anticipation && distanceNm <= groundSpeedKt / 200.0 * 5.5) {
        navState.previousFixDistanceNm = kPassingDetectorReset;
        return 1;
    }
    return 0;
}

void PointAlongHeadingRad(double latDeg, double lonDeg, double distanceNm, double courseDeg, double* lat2,
                          double* lon2) {
    double d = distanceNm * kNmToArc;
    double tc = courseDeg * kPi12 / 180.0;
    // The longitude changes sign here because the result is west positive; an easterly course
    // therefore subtracts delta below.
    double phi1 = latDeg * kPi12 / 180.0, lambda1 = -lonDeg * kPi12 / 180.0;
    double sinPhi2 = std::sin(phi1) * std::cos(d) + std::cos(phi1) * std::sin(d) * std::cos(tc);
    // Rounding can push the sine just past 1 near a pole, where asin would return NaN.
    double phi2 = std::asin(sinPhi2 > 1.0 ? 1.0 : (sinPhi2 < -1.0 ? -1.0 : sinPhi2));
    double delta = std::atan2(std::sin(tc) * std::sin(d) * std::cos(phi1), std::cos(d) - std::sin(phi1) * std::sin(phi2));
    *lat2 = phi2;
    *lon2 = FloorMod(lambda1 - delta + kPi12, kTwoPi12) - kPi12;
}

// The heading line is drawn this far beyond the leg's start distance.
static constexpr double kHeadingLineExtraNm = 70.0;

// Tests the great circle of the leg against one from the present position along the heading. The
// second end point is already in radians and west positive, so only the other three points are
// converted in the call. At 30 nm from the start the heading line is 100 nm long.
int32_t HeadingInterceptsLeg(double fromLat, double fromLon, double toLat, double toLon, double presentLat,
                             double presentLon, double trueHeadingDeg, double distanceFromStartNm) {
    double qLat = 0.0, qLon = 0.0;
    PointAlongHeadingRad(presentLat, presentLon, distanceFromStartNm + kHeadingLineExtraNm, trueHeadingDeg, &qLat,
                         &qLon);
    double lat = 0.0, lon = 0.0;
    int32_t result = GreatCircleIntersection(fromLat * kPi12 / 180.0, -fromLon * kPi12 / 180.0, toLat * kPi12 / 180.0,
                                             -toLon * kPi12 / 180.0, presentLat * kPi12 / 180.0,
                                             -presentLon * kPi12 / 180.0, qLat, qLon, &lat, &lon);
    return result == 1 ? 1 : 0;
}

// nearbyint follows the current rounding mode; in the default one 2.5 becomes 2 and 3.5 becomes 4.
static int32_t RoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// Given the direction a wind blows from, along is the headwind and across is positive from the
// right. On course 90, 20 kt from 120 gives 17 along and 10 across. The parts are whole numbers,
// so the hold code works with whole knots of wind.
void BearingDistanceToXY(int32_t* along, int32_t* across, float courseDeg, float distance, float bearingDeg) {
    double angle = (static_cast<double>(bearingDeg) - courseDeg) * kPi12 / 180.0;
    *along = RoundHalfEven(std::cos(angle) * distance);
    *across = RoundHalfEven(std::sin(angle) * distance);
}
