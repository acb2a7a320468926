/*
 * Turns a thrust rating plus altitude, temperature and bleed setting into an N1 limit, by
 * interpolating the tables here or calling the engine table functions. The panel actions change
 * the rating or derate in cockpitStateRecord; a rating press also writes its limit at once. The
 * cycle steps work from ratingState, whose altitude and temperatures must be filled before a
 * lookup. UpdateBleedConfiguration has to run ahead of the lookups, and UpdateReferenceN1 and
 * UpdateRatingN1Limit ahead of UpdateAutothrottleLimits, which otherwise copies the previous
 * pass's values.
 */
#include "at/thrust_rating.h"

#include <cstdint>

#include "at/air_data.h"
#include "at/aircraft_files.h"
#include "at/at_tokens.h"
#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/nav/engine_tables.h"
#include "gaugekit/gauge_common.h"

ThrustRatingState ratingState;

// ---- The go-around and cruise N1 tables ------------------------------------------------

// One table's shape: the altitude of row 0 and the step, the last row, the last
// temperature column (columns are -40 C and up in steps of 10), and where the
// corrections lie.
struct N1TableShape {
    double topAltitudeFt;
    double altitudeStepFt;
    // An index, not a count: nine rows give 8. BracketOf clamps to it, which keeps the row read
    // inside the table.
    int lastRow;
    int lastTemperatureColumn;
    // The three correction columns follow the temperature columns in the same row, so
    // lastTemperatureColumn must stop short of them or a correction would be interpolated as an
    // N1.
    int engineAntiIceColumn;
    int wingAntiIceColumn;
    int packColumn;
    // The row stride used to step through the flattened table; it must equal the array's second
    // dimension.
    int columns;
};

static constexpr double kFirstTemperatureDegC = -40.0;
static constexpr double kTemperatureStepDegC = 10.0;
static constexpr double kPackShare = 0.5;   // each pack off adds half the pack column

// GA N1 (%) by altitude, 9000 ft down to 1000 ft; -40..50 C, then engine anti-ice,
// wing anti-ice and pack columns.
static const double kGoAroundN1[9][13] = {
    {101.8, 103.9, 105.9, 107.9, 109.9, 111.8, 111.7, 111.0, 108.2, 106.9, -0.8, -0.5, 0.6},
    {101.0, 103.0, 105.0, 107.1, 108.9, 110.9, 111.7, 110.0, 108.2, 106.9, -0.8, -0.5, 0.6},
    {100.4, 102.4, 104.4, 106.3, 108.2, 110.2, 111.7, 110.0, 108.2, 106.9, -0.8, -0.5, 0.6},
    {99.7, 101.8, 103.8, 105.7, 107.7, 109.5, 111.4, 110.0, 108.2, 106.9, -0.8, -0.5, 0.6},
    {99.1, 101.1, 103.1, 105.0, 107.0, 108.8, 110.6, 110.0, 108.2, 106.9, -0.7, -0.4, 0.5},
    {98.6, 100.6, 102.5, 104.5, 106.4, 108.2, 110.1, 110.0, 108.2, 106.9, -0.6, -0.4, 0.5},
    {98.0, 100.0, 101.9, 103.9, 105.7, 107.6, 109.4, 110.0, 108.2, 106.9, -0.6, -0.3, 0.4},
    {97.4, 99.4, 101.4, 103.2, 105.1, 107.0, 108.8, 110.0, 108.2, 106.9, -0.5, -0.3, 0.3},
    {96.7, 98.7, 100.6, 102.6, 104.4, 106.2, 108.0, 109.8, 108.2, 106.9, -0.4, -0.2, 0.3},
};
// Row 8 is 9000 - 8 * 1000 = 1000 ft and column 9 is -40 + 9 * 10 = 50 C. Change these numbers
// together with the array.
static const N1TableShape kGoAroundShape = {9000.0, 1000.0, 8, 9, 10, 11, 12, 13};

// CRZ N1 (%) by altitude, 43000 ft down to 9000 ft; -40..30 C, then engine
// anti-ice, wing anti-ice and pack columns (the pack column is 0 throughout).
static const double kCruiseN1[18][11] = {
    {98.2, 100.3, 102.3, 101.2, 99.6, 100.3, 98.8, 99.5, -2.2, -1.4, 0.0},
    {98.2, 100.3, 102.3, 101.3, 99.6, 100.3, 98.8, 99.5, -2.2, -1.4, 0.0},
    {98.2, 100.3, 102.4, 101.3, 99.6, 100.3, 98.8, 99.5, -2.1, -1.4, 0.0},
    {98.3, 100.3, 102.4, 101.4, 99.6, 100.3, 98.8, 99.5, -1.9, -0.8, 0.0},
    {98.2, 100.3, 102.4, 101.5, 100.7, 100.3, 99.8, 99.5, -1.7, -0.8, 0.0},
    {97.7, 99.8, 101.8, 103.4, 101.7, 100.3, 98.8, 99.5, -1.5, -0.8, 0.0},
    {97.4, 99.5, 101.5, 103.5, 102.7, 100.3, 98.8, 99.5, -1.4, -0.6, 0.0},
    {96.9, 99.0, 101.0, 103.0, 103.2, 101.9, 98.8, 99.5, -1.2, -0.6, 0.0},
    {96.2, 98.2, 100.2, 102.2, 103.3, 101.8, 98.8, 99.5, -1.0, -0.6, 0.0},
    {95.5, 97.6, 99.6, 101.6, 103.1, 101.7, 98.8, 99.5, -0.9, -0.5, 0.0},
    {94.7, 96.7, 98.8, 100.7, 102.6, 101.8, 100.1, 99.5, -0.9, -0.5, 0.0},
    {93.9, 95.8, 97.8, 99.7, 101.6, 102.1, 100.7, 99.5, -0.8, -0.5, 0.0},
    {93.0, 95.0, 97.3, 98.9, 100.7, 102.2, 101.1, 99.5, -0.7, -0.5, 0.0},
    {93.0, 94.1, 96.1, 97.8, 99.7, 101.6, 100.6, 99.5, -0.6, -0.5, 0.0},
    {93.0, 93.1, 94.6, 96.6, 98.4, 100.3, 100.0, 98.9, -0.6, -0.5, 0.0},
    {91.8, 91.8, 93.6, 95.4, 97.3, 99.0, 99.7, 98.4, -0.6, -0.5, 0.0},
    {91.8, 91.8, 92.8, 94.6, 96.4, 98.2, 99.5, 98.3, -0.6, -0.5, 0.0},
    {91.8, 91.8, 92.0, 93.8, 95.5, 97.3, 99.0, 98.2, -0.6, -0.5, 0.0},
};
// Row 17 is 43000 - 17 * 2000 = 9000 ft and column 7 is 30 C; 35000 ft falls exactly on row 4.
static const N1TableShape kCruiseShape = {43000.0, 2000.0, 17, 7, 8, 9, 10, 11};

// Two neighbouring indices and the weight of the second, from 0 up to but not including 1. At
// either end of the table both indices are equal, so next never runs past the last one.
struct Bracket {
    int first, next;
    double fraction;
};

// A position in table steps, held at row (column) 0 below and at the last one above.
static Bracket BracketOf(double position, int last) {
    // Written as a negated comparison so that a NaN position also lands on index 0 instead of
    // reaching the integer cast.
    if (!(position >= 0.0)) return Bracket{0, 0, 0.0};
    if (position >= last) return Bracket{last, last, 0.0};
    const int first = static_cast<int>(position);
    return Bracket{first, first + 1, position - first};
}

static double N1TableLookup(const double* table, const N1TableShape& shape, double altitudeFt, double temperatureDegC,
                            const BleedConfiguration& bleed) {
    const Bracket rows = BracketOf((shape.topAltitudeFt - altitudeFt) / shape.altitudeStepFt, shape.lastRow);
    const Bracket temps =
        BracketOf((temperatureDegC - kFirstTemperatureDegC) / kTemperatureStepDegC, shape.lastTemperatureColumn);
    const double* r = table + rows.first * shape.columns;
    const double* r1 = table + rows.next * shape.columns;
    double n1 = 0.0;
    // A cell below 1 counts as having no rating and leaves 0 plus corrections. The temperature
    // cells of both tables here are all above 90, so they always interpolate.
    if (!(r[temps.next] < 1.0)) {
        const double vr = r[temps.first] + (r[temps.next] - r[temps.first]) * temps.fraction;
        const double vr1 = r1[temps.first] + (r1[temps.next] - r1[temps.first]) * temps.fraction;
        n1 = vr + (vr1 - vr) * rows.fraction;
    }
    // Corrections come from the upper-altitude row alone, without interpolation. At 4500 ft the
    // go-around row is 4, so each pack that is off adds 0.25 and both add 0.5; anti-ice entries
    // are negative and lower the limit.
    if (bleed.leftPack == 0) n1 += r[shape.packColumn] * kPackShare;
    if (bleed.rightPack == 0) n1 += r[shape.packColumn] * kPackShare;
    if (bleed.wingAntiIce != 0) n1 += r[shape.wingAntiIceColumn];
    if (bleed.engineAntiIce != 0) n1 += r[shape.engineAntiIceColumn];
    return n1;
}

double GoAroundN1Limit(double altitudeFt, double temperatureDegC, int32_t wingAntiIce, int32_t engineAntiIce,
                       int32_t rightPack, int32_t leftPack) {
    // The braces fill BleedConfiguration by position, so this order has to match the order of its
    // fields; all four are int32_t here, and a swap would compile.
    const BleedConfiguration bleed = {wingAntiIce, engineAntiIce, rightPack, leftPack};
    return N1TableLookup(&kGoAroundN1[0][0], kGoAroundShape, altitudeFt, temperatureDegC, bleed);
}

double CruiseN1Limit(double altitudeFt, double temperatureDegC, int32_t wingAntiIce, int32_t engineAntiIce,
                     int32_t rightPack, int32_t leftPack) {
    const BleedConfiguration bleed = {wingAntiIce, engineAntiIce, rightPack, leftPack};
    return N1TableLookup(&kCruiseN1[0][0], kCruiseShape, altitudeFt, temperatureDegC, bleed);
}

// ---- Lookups of the ratings -------------------------------------------------------------

// The FMC's records through its FmcDataTable; null until the FMC runs.
static PerformanceRecord* PerformanceData() { return fmcDataTable != nullptr ? fmcDataTable->performance : nullptr; }

// The assumed temperature of the FMC's takeoff data, or false when none is set
// (or the FMC is not there).
static bool AssumedTemperature(int32_t* degC) {
    // Without a record degC is left unwritten; with one it is written even when the answer is
    // false, and then holds the "none" marker. Use the value only after a true result.
    const PerformanceRecord* p = PerformanceData();
    if (p == nullptr) return false;
    *degC = p->assumedTemperature;
    return *degC != kNoAssumedTemperature;
}

// TO and GA look up with takeoffTempC, the other ratings with engineModelTempC. An assumed
// temperature switches TO from TakeoffPerformance to TakeoffSpeeds, whose return value is used as
// the N1. An unknown rating returns false and leaves n1Percent untouched.
bool RatingN1Lookup(int32_t rating, double* n1Percent) {
    const ThrustRatingState& s = ratingState;
    const BleedConfiguration& b = s.bleed;
    const double tableTemp = engineModelTempC;
    int32_t assumed;
    switch (rating) {
        case RATING_TO:
            *n1Percent = AssumedTemperature(&assumed)
                             ? TakeoffSpeeds(s.altitudeFt, s.takeoffTempC, assumed, b.wingAntiIce, b.engineAntiIce,
                                             b.rightPack, b.leftPack, &aircraftData)
                             : TakeoffPerformance(s.altitudeFt, s.takeoffTempC, b.wingAntiIce, b.engineAntiIce,
                                                  b.rightPack, b.leftPack);
            return true;
        case RATING_GA:
            *n1Percent = GoAroundN1Limit(s.altitudeFt, s.takeoffTempC, b.wingAntiIce, b.engineAntiIce, b.rightPack,
                                         b.leftPack);
            return true;
        case RATING_CLB:
            *n1Percent = AltitudeTable5000(s.altitudeFt, tableTemp, b.wingAntiIce, b.engineAntiIce, b.rightPack,
                                           b.leftPack, cockpitStateRecord);
            return true;
        case RATING_CON:
            *n1Percent =
                AltitudeTable2000(s.altitudeFt, tableTemp, b.wingAntiIce, b.engineAntiIce, b.rightPack, b.leftPack);
            return true;
        case RATING_CRZ:
            *n1Percent = CruiseN1Limit(s.altitudeFt, tableTemp, b.wingAntiIce, b.engineAntiIce, b.rightPack, b.leftPack);
            return true;
        default:
            return false;
    }
}

// An unknown rating yields 0 here, whereas UpdateRatingN1Limit keeps the old limit in that case.
static float RatingN1(int32_t rating) {
    double n1 = 0.0;
    RatingN1Lookup(rating, &n1);
    return static_cast<float>(n1);
}

bool OnGround() { return TokenValue(TOKEN_ON_GROUND) == 1.0; }
// Without an AFDS record the A/T reads as off, so the cycle steps can call this without a null
// check of their own.
int32_t AutothrottleModeNow() { return afdsRecord != nullptr ? afdsRecord->autothrottleMode : AT_OFF; }
int32_t PitchModeNow() { return afdsRecord != nullptr ? afdsRecord->pitchModeActive : 0; }

// ---- Panel actions -----------------------------------------------------------------------

static bool PanelRecordsPresent() { return cockpitStateRecord != nullptr && afdsRecord != nullptr; }

// The rating actions take the A/T from its mode 2 to N1.
static void EngageN1FromHold() {
    if (afdsRecord->autothrottleMode == AT_THROTTLE_HOLD) afdsRecord->autothrottleMode = AT_N1;
}

// The ground state picks the rating: TO on the ground, GA in the air. Without both records nothing
// changes.
int32_t SelectTakeoffGoAroundRating() {
    if (!PanelRecordsPresent()) return 0;
    CockpitStateRecord* c = cockpitStateRecord;
    const int32_t rating = OnGround() ? RATING_TO : RATING_GA;
    c->thrustRating = rating;
    const float n1 = RatingN1(rating);
    if (afdsRecord->autothrottleMode == AT_N1) c->autothrottleN1TargetPercent = n1;
    c->n1LimitPercent = n1;
    // Only a go-around takes the A/T out of hold; selecting TO on the ground leaves that mode
    // alone.
    if (rating == RATING_GA) EngageN1FromHold();
    if (c->climbDerate != CLIMB_DERATE_NONE) c->climbDerate = CLIMB_DERATE_NONE;
    return 0;
}

static int32_t SelectEnRouteRating(int32_t rating) {
    if (!PanelRecordsPresent()) return 0;
    CockpitStateRecord* c = cockpitStateRecord;
    c->thrustRating = rating;
    const float n1 = RatingN1(rating);
    // Has to come before the mode test below: an A/T in hold is then already in N1 and receives
    // the new target on the same press.
    EngageN1FromHold();
    if (afdsRecord->autothrottleMode == AT_N1) c->autothrottleN1TargetPercent = n1;
    c->n1LimitPercent = n1;
    return 0;
}

int32_t SelectClimbRating() { return SelectEnRouteRating(RATING_CLB); }
int32_t SelectContinuousRating() { return SelectEnRouteRating(RATING_CON); }
int32_t SelectCruiseRating() { return SelectEnRouteRating(RATING_CRZ); }

// The six takeoff speeds go whenever the assumed temperature changes.
static void ClearTakeoffSpeeds(PerformanceRecord* p) {
    p->selectedV1 = p->selectedVr = p->selectedV2 = 0;
    p->refV1 = p->refVr = p->refV2 = 0;
}

static void RemoveAssumedTemperature(PerformanceRecord* p) {
    p->assumedTemperature = kNoAssumedTemperature;
    p->assumedTemperatureUnit = 0;
}

// Pressing the derate already in force cancels it, and pressing the other one replaces it. On the
// ground a press also drops the assumed temperature and the takeoff speeds, even when the derate
// itself is locked.
static int32_t SelectDerate(int32_t derate) {
    if (!PanelRecordsPresent()) return 0;
    CockpitStateRecord* c = cockpitStateRecord;
    RefreshToken(TOKEN_ON_GROUND);
    PerformanceRecord* p = PerformanceData();
    int32_t assumed;
    if (OnGround() && AssumedTemperature(&assumed)) {
        // p cannot be null here, because AssumedTemperature returns true only when the performance
        // record exists.
        RemoveAssumedTemperature(p);
        ClearTakeoffSpeeds(p);
    }
    // The derate stays as it is under GA, and under TO once the A/T mode is past armed.
    const bool locked = c->thrustRating == RATING_GA ||
                        (c->thrustRating == RATING_TO && afdsRecord->autothrottleMode > AT_ARMED);
    if (!locked) c->climbDerate = c->climbDerate == derate ? CLIMB_DERATE_NONE : derate;
    return 0;
}

int32_t SelectDerate1() { return SelectDerate(CLIMB_DERATE_1); }
int32_t SelectDerate2() { return SelectDerate(CLIMB_DERATE_2); }

// The assumed temperature may not go above this.
static constexpr int32_t kHighestAssumedTemperatureDegC = 65;

// Moves the assumed temperature by step, or starts it just above the outside temperature when none
// is set or the old one is no longer above it. The result is kept only if it lies above the
// outside temperature and gives less N1 than full thrust; otherwise it is removed. At 20 C
// outside, stepping 21 down by 1 gives 20 and removes it.
void StepAssumedTemperature(PerformanceRecord* performance, const AircraftDataRecord* data, int32_t step) {
    if (performance == nullptr || cockpitStateRecord == nullptr) return;
    if (cockpitStateRecord->thrustRating != RATING_TO) return;
    const double altitudeFt = RefreshToken(TOKEN_ALTITUDE_FT);
    const double outsideDegC = RefreshToken(TOKEN_OAT_DEG_C);
    // Both N1 values are taken with the same four zero bleed arguments, so the comparison below
    // reflects the assumed temperature alone.
    const double full = TakeoffPerformance(altitudeFt, outsideDegC, 0, 0, 0, 0);
    int32_t t = performance->assumedTemperature;
    if (t != kNoAssumedTemperature && t > outsideDegC) {
        t += step;
    } else if (step < 0) {
        // Nothing usable to step down from: this leaves before the takeoff speeds are cleared.
        return;
    } else {
        // The first press ignores the size of step. The cast truncates, so 20.6 C outside gives
        // 21.
        t = static_cast<int32_t>(outsideDegC + 1.0);
    }
    if (t > kHighestAssumedTemperatureDegC) t = kHighestAssumedTemperatureDegC;
    const double reduced = TakeoffSpeeds(altitudeFt, outsideDegC, t, 0, 0, 0, 0, data);
    if (!(reduced < full) || !(t > outsideDegC)) {
        RemoveAssumedTemperature(performance);
    } else {
        performance->assumedTemperature = t;
    }
    // Runs even if the temperature did not move, for instance when a step up is held at 65.
    ClearTakeoffSpeeds(performance);
}

// ---- Steps of the 200-ms cycle -------------------------------------------------------

void UpdateBleedConfiguration() {
    BleedConfiguration& b = ratingState.bleed;
    const EngineFuelRecord* fuel = engineFuelRecord;
    const PressurizationRecord* air = pressurizationRecord;
    b.wingAntiIce = fuel != nullptr && fuel->wingAntiIceSwitch != 0;
    b.engineAntiIce = fuel != nullptr && (fuel->leftEngineAntiIceSwitch != 0 || fuel->rightEngineAntiIceSwitch != 0);
    b.rightPack = air != nullptr && air->rightPackSelector > 0;
    b.leftPack = air != nullptr && air->leftPackSelector > 0;
}

// Chooses the reference by flight phase: takeoff on the ground and for kReferencePhaseTicks after
// lift-off, go-around for the same span after the A/T enters AT_GA, otherwise the
// AltitudeTable2000 value.
void UpdateReferenceN1() {
    ThrustRatingState& s = ratingState;
    const int32_t tick = TickNow();
    if (OnGround()) {
        s.takeoffFlag = 1;
        s.goAroundArmed = 1;
        s.firstAirborne = 1;
        s.goAroundFlag = 0;
        // With no start tick the expiry test below cannot fire, so the takeoff phase lasts as long
        // as the aircraft is on the ground.
        s.referenceStartTick = kNoValue;
    } else if (s.firstAirborne != 0) {
        s.firstAirborne = 0;
        s.referenceStartTick = tick;
    } else if (s.goAroundArmed != 0 && AutothrottleModeNow() == AT_GA) {
        // Disarmed so that the following passes in AT_GA do not restart the timer.
        s.goAroundArmed = 0;
        s.goAroundFlag = 1;
        s.referenceStartTick = tick;
    }
    const BleedConfiguration& b = s.bleed;
    double reference;
    // Takeoff is tested first, so a go-around begun within the takeoff span keeps the takeoff
    // reference until the restarted timer runs out.
    if (s.takeoffFlag != 0) {
        reference = TakeoffPerformance(s.altitudeFt, s.takeoffTempC, b.wingAntiIce, b.engineAntiIce, b.rightPack,
                                       b.leftPack);
    } else if (s.goAroundFlag != 0) {
        reference = GoAroundN1Limit(s.altitudeFt, s.takeoffTempC, b.wingAntiIce, b.engineAntiIce, b.rightPack,
                                    b.leftPack);
    } else {
        reference = AltitudeTable2000(s.altitudeFt, engineModelTempC, b.wingAntiIce, b.engineAntiIce, b.rightPack,
                                      b.leftPack);
    }
    if (cockpitStateRecord != nullptr) cockpitStateRecord->referenceN1Percent = static_cast<float>(reference);
    // Tested after the reference is written, so a new phase shows from the next pass. Rearming
    // lets an A/T still in AT_GA begin another go-around span on that pass, without a gap in the
    // reference.
    if (s.referenceStartTick != kNoValue && TicksSince(s.referenceStartTick, tick) > kReferencePhaseTicks) {
        s.takeoffFlag = 0;
        s.goAroundFlag = 0;
        s.goAroundArmed = 1;
        s.referenceStartTick = kNoValue;
    }
}

void UpdateAutothrottleLimits() {
    ThrustRatingState& s = ratingState;
    const CockpitStateRecord* c = cockpitStateRecord;
    if (c != nullptr) {
        // Modes from AT_N1 upward are held to the selected rating's limit, lower ones to the phase
        // reference. Without the cockpit record the previous limit stays.
        s.autothrottleN1Limit = AutothrottleModeNow() >= AT_N1 ? c->n1LimitPercent : c->referenceN1Percent;
    }
    s.idleN1 = OnGround() ? kIdleN1GroundPercent : kIdleN1AirPercent;
}

// Acts only when the pitch mode changes, so a rating picked by hand afterwards is not overwritten
// on each pass. In AT_N1 it returns before remembering the mode, so a change made meanwhile is
// picked up once N1 ends.
void FollowPitchMode() {
    if (AutothrottleModeNow() == AT_N1 || cockpitStateRecord == nullptr) return;
    const int32_t pitchMode = PitchModeNow();
    if (pitchMode == ratingState.lastPitchModeSeen) return;
    ratingState.lastPitchModeSeen = pitchMode;
    if (pitchMode == PITCH_FD_TAKEOFF) cockpitStateRecord->thrustRating = RATING_TO;
    if (pitchMode == PITCH_TOGA) cockpitStateRecord->thrustRating = RATING_GA;
}

// The derate washes out at 12000 ft, or 30000 ft with the option.
static constexpr double kWashoutAltitudeFt = 12000.0;
static constexpr double kHighWashoutAltitudeFt = 30000.0;

// Needs the washout option bit; the second bit only selects the higher altitude. The derate is
// erased, not suspended, so descending again does not bring it back.
void WashOutClimbDerate() {
    CockpitStateRecord* c = cockpitStateRecord;
    if (c == nullptr || (c->climbDerate != CLIMB_DERATE_1 && c->climbDerate != CLIMB_DERATE_2)) return;
    if ((c->optionBits & OPTION_DERATE_WASHOUT) == 0) return;
    const double washout = (c->optionBits & OPTION_WASHOUT_AT_30000) != 0 ? kHighWashoutAltitudeFt : kWashoutAltitudeFt;
    if (TokenValue(TOKEN_ALTITUDE_FT) >= washout) c->climbDerate = CLIMB_DERATE_NONE;
}

void UpdateRatingN1Limit() {
    CockpitStateRecord* c = cockpitStateRecord;
    if (c == nullptr) return;
    double n1;
    if (RatingN1Lookup(c->thrustRating, &n1)) c->n1LimitPercent = static_cast<float>(n1);
}

// Flaps beyond this (of 16383) in the air ask for the go-around rating.
static constexpr double kGoAroundFlapPosition = 2720.0;

// Landing flaps replace any rating but TO and CLB; glideslope capture replaces those too. The test
// repeats on each call, so another rating chosen on the glideslope is changed back. The threshold
// is about 16.6 percent of flap travel (2720 / 16383).
void ForceGoAroundRating() {
    CockpitStateRecord* c = cockpitStateRecord;
    if (c == nullptr) return;
    const bool approachFlaps = !OnGround() && TokenValue(TOKEN_FLAPS) > kGoAroundFlapPosition &&
                               c->thrustRating != RATING_TO && c->thrustRating != RATING_CLB;
    const bool onGlideslope = afdsRecord != nullptr && afdsRecord->pitchModeActive == PITCH_GS;
    if (approachFlaps || onGlideslope) {
        c->thrustRating = RATING_GA;
        // Written here as well, so the limit matches the new rating even if UpdateRatingN1Limit
        // has already run in this pass.
        c->n1LimitPercent = RatingN1(RATING_GA);
    }
}

void ResetThrustRating() {
    ratingState = ThrustRatingState{};
    ratingState.goAroundArmed = 1;
    // Marks that no phase is being timed, so UpdateReferenceN1 does not measure a span from a
    // meaningless tick.
    ratingState.referenceStartTick = kNoValue;
}
