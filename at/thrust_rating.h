// The thrust rating panel and the N1 limits that follow from it. The selected
// rating (ThrustRating, CockpitStateRecord +0x120), the climb derate (+0x1bc)
// and the FMC's assumed temperature choose the N1 limit shown on the engine
// displays (+0x1c0); the autothrottle flies the N1 target (+0x1c4) in N1 mode;
// the reference N1 (+0x1c8) follows the takeoff, go-around and continuous limits
// through the flight.
//
// The limits come from N1 tables by altitude and temperature, corrected for the
// bleed configuration: the go-around and cruise tables here, the takeoff,
// continuous and climb tables with the FMC (fmc/nav/engine_tables).
#pragma once

#include <cstdint>

#include "gaugekit/records/aircraft_data_record.h"
#include "gaugekit/hub_records.h"

enum ThrustRatingValue : int32_t {
    RATING_TO = 1,
    RATING_GA = 2,
    RATING_CLB = 3,
    RATING_CON = 4,
    RATING_CRZ = 5,
};

// The four flags every N1 lookup takes, in the lookups' order.
struct BleedConfiguration {
    int32_t wingAntiIce;
    int32_t engineAntiIce;
    int32_t rightPack;
    int32_t leftPack;
};

// What the 200-ms cycle keeps for the ratings and hands to the autothrottle.
struct ThrustRatingState {
    double takeoffTempC;       // token 341, outside air temperature
    double altitudeFt;         // token 74
    BleedConfiguration bleed;
    // The reference N1's phases: after lift-off the takeoff limit, after a
    // go-around engagement the go-around limit, each for ten minutes of ticks.
    int32_t takeoffFlag;
    int32_t goAroundFlag;
    int32_t goAroundArmed;
    int32_t firstAirborne;
    int32_t referenceStartTick;   // 99999 = none
    float autothrottleN1Limit;    // the limit the throttle clamps hold
    float idleN1;                 // 24 on the ground, 32 in the air
    int32_t lastPitchModeSeen;
};
extern ThrustRatingState ratingState;

// The reference N1 phases last ten minutes of the 18-Hz tick.
inline constexpr int32_t kReferencePhaseTicks = 10800;
inline constexpr float kIdleN1GroundPercent = 24.0f;
inline constexpr float kIdleN1AirPercent = 32.0f;

double GoAroundN1Limit(double altitudeFt, double temperatureDegC, int32_t wingAntiIce, int32_t engineAntiIce,
                       int32_t rightPack, int32_t leftPack);
double CruiseN1Limit(double altitudeFt, double temperatureDegC, int32_t wingAntiIce, int32_t engineAntiIce,
                     int32_t rightPack, int32_t leftPack);

// The N1 limit of a rating at the altitude, temperatures and bleed the 200-ms
// cycle last stored; false for a value that is not a rating.
bool RatingN1Lookup(int32_t rating, double* n1Percent);

// Panel actions (commands and key assignments). Each returns 0 and does nothing
// without the CockpitStateRecord and the AfdsRecord.
int32_t SelectTakeoffGoAroundRating();
int32_t SelectClimbRating();
int32_t SelectContinuousRating();
int32_t SelectCruiseRating();
int32_t SelectDerate1();
int32_t SelectDerate2();
void StepAssumedTemperature(PerformanceRecord* performance, const AircraftDataRecord* data, int32_t step);

// The rating steps of the 200-ms cycle.
void UpdateBleedConfiguration();
void UpdateReferenceN1();
void UpdateAutothrottleLimits();
void FollowPitchMode();
void WashOutClimbDerate();
void UpdateRatingN1Limit();
void ForceGoAroundRating();

// On the ground: token 60 exactly 1.0, as the 200-ms cycle last read it.
bool OnGround();
int32_t AutothrottleModeNow();
int32_t PitchModeNow();

void ResetThrustRating();
