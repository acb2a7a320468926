// The steering laws of the navigation cycle and the holding logic: the air-data
// update, the wind-corrected heading, the three cross-track intercept laws, the
// bank limits, the turn bank, radius and centre, the turn-start test, and the
// angle helpers. Degrees and nm unless a name says otherwise; courses given to
// WindCorrectedHeading are magnetic.
#pragma once

#include <cstdint>

#include "gaugekit/records/air_data_block.h"
#include "fmc/nav/nav_records.h"
#include "gaugekit/records/afds_record.h"

// Turn directions of a leg or a hold.
enum TurnDirection : int32_t { TURN_EITHER = 0, TURN_LEFT = 1, TURN_RIGHT = 2 };

// The simulator values UpdateAirData reads, as the token conversions give them.
struct NavAirTokens {
    double trueHeadingDeg;
    double windEast;            // token units; x 1.9394 gives knots
    double windNorth;
    double magneticVariationDeg;
    double magneticHeadingDeg;
    double onGround;            // 1.0 on the ground
};

// The wind triangle of the navigation cycle and the FMS cycle: the air vector on
// the true heading plus the wind of the simulator's tokens gives the ground speed
// and the track. Directions in degrees true, not yet wrapped: the wind as it
// blows from, (atan2 + pi) x 180 / pi, and the track as (atan2 + 2 pi) x 180 / pi,
// with the air data's pi to ten digits.
struct WindTriangle {
    double windSpeedKt;
    double windFromTrueDeg;
    double groundSpeedKt;
    double trackTrueDeg;
};
WindTriangle SolveWindTriangle(double trueAirspeedKt, double trueHeadingDeg, double windNorthToken,
                               double windEastToken);
// Toward 0..360 by one step of 360, 360 itself kept: the air data's wind and
// track due north read 360 (WrapDegreesOnce makes it 0).
double WrapDegreesKeeping360(double deg);

// Reads the tokens and updates navState.air from the thrust module's air data.
// Without the air-data block (the thrust module not yet connected) the speeds
// and the wind are 0: the cycle then steers nothing.
void UpdateAirData(const AirDataBlock* airData);
void ComputeAirData(const AirDataBlock* airData, const NavAirTokens& tokens);

double WindCorrectedHeading(double courseDeg);
// Cross-track X positive right of the course. A distance exactly on a band limit
// belongs to the inner band.
float InterceptHeading(float headingDeg, float crossTrackNm);
float HoldInterceptHeading(float headingDeg, float crossTrackNm, float referenceCourseDeg);
float OffsetInterceptHeading(float headingDeg, float crossTrackNm);

// 0.0 without an AfdsRecord; a selector outside the table counts as AUTO.
double LnavBankLimit(const AfdsRecord* afds, float trueAirspeedKt);
double BankAngleLimit(const AfdsRecord* afds, float speedKt);
// Signed bank for a course change (negative for a right turn), truncated.
int32_t TurnAnticipation(double bankDeg, float speedKt, float inboundDeg, float outboundDeg,
                         int32_t turnDirection);
float TurnBankAngle(const AfdsRecord* afds, float speedKt, const RouteLeg* leg, float inboundDeg,
                    float outboundDeg);
// inoutCourseOrRadius: in, the inbound course used for leg 1; out, the radius (nm).
// A turn without bank (no course change) has its centre on the fix, radius 0.
void TurnCentre(double startLat, double startLon, double fixLat, double fixLon, int32_t turnDirection,
                double trueAirspeedKt, float outboundDeg, double* centreLat, double* centreLon,
                double* inoutCourseOrRadius, const RouteLeg* leg, const AfdsRecord* afds);
double SignedCourseChange(double fromDeg, double toDeg, int32_t turnDirection);
int32_t CourseInSector(float lowerDeg, float upperDeg, double courseDeg);
int32_t TurnStartReached(float radiusNm, float courseChangeDeg, float distanceNm, double groundSpeedKt,
                         int32_t engaged);
// Great-circle destination, left in radians with the longitude west positive.
void PointAlongHeadingRad(double latDeg, double lonDeg, double distanceNm, double courseDeg, double* lat2,
                          double* lon2);
int32_t HeadingInterceptsLeg(double fromLat, double fromLon, double toLat, double toLon, double presentLat,
                             double presentLon, double trueHeadingDeg, double distanceFromStartNm);
// Along (A) and across (B, from the right) components of a vector given by its
// length and bearing, on a course; halves round to the even integer.
void BearingDistanceToXY(int32_t* along, int32_t* across, float courseDeg, float distance, float bearingDeg);
