/*
 * Brings failures into the aircraft by writing failure codes into the records of the other
 * systems. UpdateFailures runs one of two sources by failureMode: at 0 the planned failures, which
 * wait on a countdown against the failure clock or on an airspeed, otherwise random ones, drawn
 * about once a second from the hub's list of candidates. Both are driven by tables that pair a
 * code with its target field. The speeds around V1 are worked out here while not airborne and
 * shared by both sources. The tire blow-out is handled last, in either mode, because it depends on
 * the ground roll.
 */
#include "systems/failures.h"

#include <cmath>
#include <cstddef>

#include "afds/module/module_values.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "systems/crew_sim_access.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"
#include "win32/win32.h"

namespace {

// SystemsRandom is scaled by this as a number from 0 to 32767, which gives a fraction from 0 to 1
// with both ends included.
constexpr double kRandMax = 32767.0;
constexpr double kRandMaxSquared = 1073676289.0;   // 32767^2
// Engine failures tied to the takeoff speeds: 5 kt either side of V1, spread by k.
constexpr double kV1MarginKt = 5.0;
constexpr int32_t kRandomDrawTicks = 18;   // one draw a second
// Mean periods of the rate units, in draws (seconds x 5: 3600 x 5, a day, a month).
constexpr uint32_t kPeriodPerHour = 18000;
constexpr uint32_t kPeriodPerDay = 432000;
// A month counts as 30 days: 30 x 86400 x 5 = 12960000.
constexpr uint32_t kPeriodPerMonth = 12960000;
constexpr double kTireBlowOutLandingBelowKt = 130.0;
constexpr double kTireBlowOutTakeoffAboveKt = 105.0;
constexpr double kTirePullAboveKt = 80.0;

// One planned failure: where its value V, countdown D and due time T stand in
// the failure record, and the field that receives V.
struct PlannedFailure {
    // The offsets are in bytes from the start of SystemsDataRecord and are read through At.
    uint32_t valueOffset;
    uint32_t countdownOffset;
    uint32_t dueOffset;
    // A function rather than a stored address, so the record pointer is followed anew at each use
    // and not when the table is built.
    int32_t* (*target)();
};

// Values and due times are 4 bytes apart and countdowns 2, so index 2 lies 8 bytes into its
// group's values. The countdown's slot comes from the group number and index together and need not
// equal the index. These strides must follow the element types of the record.
#define PLANNED(group, number, index, field)                                                                        \
    PlannedFailure {                                                                                              \
        offsetof(SystemsDataRecord, group.values) + 4 * (index),                                                  \
            offsetof(SystemsDataRecord, group.countdownsSeconds) + 2 * PlannedFailureCountdownSlot(number, index), \
            offsetof(SystemsDataRecord, group.dueTimesSeconds) + 4 * (index), [] { return &(field); }             \
    }

// In the order the failure logic works them: flight controls to NAV 1, then the
// engines and the APU, fuel, electrics, hydraulics, brakes and air.
const PlannedFailure kPlannedFailures[] = {
    PLANNED(plannedGroup7, 7, 0, afdsRecord->rollServoFailure),
    PLANNED(plannedGroup7, 7, 1, hydraulicsRecord->flapFailure),
    PLANNED(plannedGroup7, 7, 2, gearFlapsRecord->gearFailure),
    PLANNED(plannedGroup7, 7, 3, hydraulicsRecord->stabTrimFailure),
    PLANNED(plannedGroup7, 7, 4, cockpitStateRecord->tcasFailure),
    PLANNED(plannedGroup7, 7, 5, afdsRecord->efisFailure),
    PLANNED(plannedGroup7, 7, 6, alertRecord->alertingFailureState),
    PLANNED(plannedGroup6, 6, 0, afdsRecord->autopilotFailure),
    PLANNED(plannedGroup6, 6, 1, afdsRecord->flightDirectorFailure),
    PLANNED(plannedGroup6, 6, 6, afdsRecord->autothrottleFailure),
    PLANNED(plannedGroup6, 6, 5, afdsRecord->navigationFailure),
    PLANNED(plannedGroup6, 6, 2, overheadRecord->irsFailure),
    PLANNED(plannedGroup6, 6, 4, afdsRecord->radioAltimeterFailure),
    PLANNED(plannedGroup6, 6, 3, afdsRecord->navReceiverFailure),
    PLANNED(plannedGroup4, 4, PLANNED_LEFT_ENGINE, overheadRecord->leftEngineState),
    PLANNED(plannedGroup4, 4, PLANNED_RIGHT_ENGINE, overheadRecord->rightEngineState),
    PLANNED(plannedGroup4, 4, PLANNED_APU, apuRecord->apuFault),
    PLANNED(plannedGroup4, 4, PLANNED_FUEL, engineFuelRecord->fuelFailure),
    PLANNED(plannedGroup5, 5, 0, electricalRecord->leftChannelFailure),
    PLANNED(plannedGroup5, 5, 1, electricalRecord->rightChannelFailure),
    PLANNED(plannedGroup1, 1, 0, hydraulicsRecord->leftHydraulicFailure),
    PLANNED(plannedGroup1, 1, 1, hydraulicsRecord->centerHydraulicFailure),
    PLANNED(plannedGroup1, 1, 2, hydraulicsRecord->rightHydraulicFailure),
    PLANNED(plannedGroup1, 1, 3, gearFlapsRecord->brakeFailure),
    PLANNED(plannedGroup2, 2, 0, pressurizationRecord->packFailure),
    PLANNED(plannedGroup2, 2, 1, pneumaticsRecord->bleedFailure),
    PLANNED(plannedGroup3, 3, 0, pressurizationRecord->pressurizationFailure),
    PLANNED(plannedGroup3, 3, 1, pressurizationRecord->equipmentCoolingFailure),
};

#undef PLANNED

// The rows that need their own handling are recognised by their value offset, not by their place
// in the table, so the rows can be reordered freely.
constexpr uint32_t kLeftEngineValueOffset = offsetof(SystemsDataRecord, plannedGroup4.values) + 4 * PLANNED_LEFT_ENGINE;
constexpr uint32_t kRightEngineValueOffset = offsetof(SystemsDataRecord, plannedGroup4.values) + 4 * PLANNED_RIGHT_ENGINE;
// Index 2 must stay that of the gearFailure row in the table, or the blow-out would be written
// like an ordinary failure.
constexpr uint32_t kGearValueOffset = offsetof(SystemsDataRecord, plannedGroup7.values) + 4 * 2;

// The condition on the field's present value under which a random failure may replace it.
// GUARD_ZERO ignores guardValue; the last two compare by size, so they depend on the numeric order
// of the failure codes.
enum Guard { GUARD_ZERO, GUARD_NOT, GUARD_AT_MOST, GUARD_BELOW };
// The ARM entries only note a speed at which the engine will catch fire. The FIRE entries drop
// such a speed and then write their value like APPLY_VALUE.
enum Special { APPLY_VALUE, ARM_LEFT_AT_S1, ARM_LEFT_AT_S2, ARM_RIGHT_AT_S1, ARM_RIGHT_AT_S2, FIRE_LEFT, FIRE_RIGHT };

// Random failure codes first..last set the field to values[code - first] when
// its guard holds.
struct RandomFailure {
    int32_t firstCode;
    int32_t lastCode;
    int32_t* (*field)();
    Guard guard;
    int32_t guardValue;
    // Indexed by code less firstCode: 654 in the row 652 to 657 takes values[2]. That row fills
    // all six places, so a longer one needs a larger array.
    int32_t values[6];
    Special special;
};

#define FIELD(f) [] { return &(f); }
// The code ranges follow on from 601 to 688 without overlap, so at most one row matches a code. A
// field can have several rows with different guards: 661 and 662 need an EFIS without a failure,
// while 663 can also turn a failure of one side into one of both.
const RandomFailure kRandomFailures[] = {
    {601, 603, FIELD(hydraulicsRecord->leftHydraulicFailure), GUARD_ZERO, 0,
     {HYDRAULIC_FAILURE_ONE_PUMP, HYDRAULIC_FAILURE_TWO_PUMPS, HYDRAULIC_FAILURE_LEAK}, APPLY_VALUE},
    {604, 607, FIELD(hydraulicsRecord->centerHydraulicFailure), GUARD_ZERO, 0,
     {HYDRAULIC_FAILURE_ONE_PUMP, HYDRAULIC_FAILURE_TWO_PUMPS, HYDRAULIC_FAILURE_LEAK, HYDRAULIC_FAILURE_THREE_PUMPS}, APPLY_VALUE},
    {608, 610, FIELD(hydraulicsRecord->rightHydraulicFailure), GUARD_ZERO, 0,
     {HYDRAULIC_FAILURE_ONE_PUMP, HYDRAULIC_FAILURE_TWO_PUMPS, HYDRAULIC_FAILURE_LEAK}, APPLY_VALUE},
    {611, 613, FIELD(pressurizationRecord->packFailure), GUARD_ZERO, 0,
     {PACK_FAILURE_LEFT, PACK_FAILURE_RIGHT, PACK_FAILURE_BOTH}, APPLY_VALUE},
    {614, 616, FIELD(pneumaticsRecord->bleedFailure), GUARD_ZERO, 0,
     {BLEED_FAILURE_ONE_LEAK, BLEED_FAILURE_TWO_LEAKS, BLEED_FAILURE_THREE_LEAKS}, APPLY_VALUE},
    {617, 619, FIELD(gearFlapsRecord->brakeFailure), GUARD_ZERO, 0,
     {BRAKE_FAILURE_AUTOBRAKE, BRAKE_FAILURE_PRIMARY, BRAKE_FAILURE_COMPLETE}, APPLY_VALUE},
    {620, 622, FIELD(electricalRecord->leftChannelFailure), GUARD_ZERO, 0,
     {CHANNEL_TIE_ISOLATED, CHANNEL_GENERATOR_FAILED, CHANNEL_BUS_FAILED}, APPLY_VALUE},
    {623, 625, FIELD(electricalRecord->rightChannelFailure), GUARD_ZERO, 0,
     {CHANNEL_TIE_ISOLATED, CHANNEL_GENERATOR_FAILED, CHANNEL_BUS_FAILED}, APPLY_VALUE},
    {626, 629, FIELD(engineFuelRecord->fuelFailure), GUARD_ZERO, 0,
     {FUEL_FAILURE_INDICATOR, FUEL_FAILURE_CROSSFEED_VALVE, FUEL_FAILURE_SINGLE_PUMP, FUEL_FAILURE_MULTIPLE_PUMPS}, APPLY_VALUE},
    {630, 631, FIELD(apuRecord->apuFault), GUARD_ZERO, 0, {APU_FAULT_GENERAL, APU_FAULT_FIRE}, APPLY_VALUE},
    {632, 632, FIELD(hydraulicsRecord->flapFailure), GUARD_NOT, FLAP_FAILURE_LOCKED, {FLAP_FAILURE_LOCKED}, APPLY_VALUE},
    {633, 634, FIELD(gearFlapsRecord->gearFailure), GUARD_ZERO, 0, {GEAR_FAILURE_TIRE_BLOW_OUT, GEAR_FAILURE_LOCKED}, APPLY_VALUE},
    {635, 638, FIELD(afdsRecord->autopilotFailure), GUARD_ZERO, 0,
     {AUTOPILOT_FAILURE_AUTOLAND, AUTOPILOT_FAILURE_ONE_AUTOPILOT, AUTOPILOT_FAILURE_TWO_AUTOPILOTS,
      AUTOPILOT_FAILURE_THREE_AUTOPILOTS},
     APPLY_VALUE},
    {639, 640, FIELD(afdsRecord->autothrottleFailure), GUARD_ZERO, 0,
     {AUTOTHROTTLE_FAILURE_BLOCKS_N1, AUTOTHROTTLE_FAILURE_UNAVAILABLE}, APPLY_VALUE},
    {641, 643, FIELD(afdsRecord->flightDirectorFailure), GUARD_ZERO, 0,
     {FLIGHT_DIRECTOR_FAILURE_PITCH, FLIGHT_DIRECTOR_FAILURE_ROLL, FLIGHT_DIRECTOR_FAILURE_BOTH}, APPLY_VALUE},
    {644, 645, FIELD(afdsRecord->navigationFailure), GUARD_ZERO, 0,
     {NAVIGATION_FAILURE_VNAV_LNAV, NAVIGATION_FAILURE_FMC}, APPLY_VALUE},
    {646, 647, FIELD(afdsRecord->navReceiverFailure), GUARD_ZERO, 0,
     {NAV_RECEIVER_FAILURE_NO_AUTO_TUNING, NAV_RECEIVER_FAILURE_BOTH_RECEIVERS}, APPLY_VALUE},
    {648, 648, FIELD(afdsRecord->radioAltimeterFailure), GUARD_ZERO, 0, {RADIO_ALTIMETER_FAILURE_COMPLETE}, APPLY_VALUE},
    {649, 651, FIELD(afdsRecord->rollServoFailure), GUARD_ZERO, 0,
     {FLIGHT_CONTROLS_FAILURE_RUDDER, FLIGHT_CONTROLS_FAILURE_ELEVATOR, FLIGHT_CONTROLS_FAILURE_AILERONS}, APPLY_VALUE},
    {652, 657, FIELD(overheadRecord->irsFailure), GUARD_ZERO, 0,
     {IRS_FAILURE_ONE_DRIFTS, IRS_FAILURE_ONE_FAILS, IRS_FAILURE_TWO_DRIFT, IRS_FAILURE_TWO_FAIL, IRS_FAILURE_THREE_DRIFT,
      IRS_FAILURE_THREE_FAIL},
     APPLY_VALUE},
    {658, 659, FIELD(hydraulicsRecord->stabTrimFailure), GUARD_ZERO, 0,
     {STAB_TRIM_FAILURE_ALERT, STAB_TRIM_FAILURE_FROZEN}, APPLY_VALUE},
    {660, 660, FIELD(cockpitStateRecord->tcasFailure), GUARD_NOT, TCAS_FAILURE_COMPLETE, {TCAS_FAILURE_COMPLETE}, APPLY_VALUE},
    {661, 662, FIELD(afdsRecord->efisFailure), GUARD_AT_MOST, EFIS_FAILURE_NONE, {EFIS_FAILURE_LEFT, EFIS_FAILURE_RIGHT}, APPLY_VALUE},
    {663, 663, FIELD(afdsRecord->efisFailure), GUARD_NOT, EFIS_FAILURE_BOTH, {EFIS_FAILURE_BOTH}, APPLY_VALUE},
    {664, 664, FIELD(alertRecord->alertingFailureState), GUARD_AT_MOST, ALERTING_FAILURE_NONE, {ALERTING_FAILURE_NO_TONES},
     APPLY_VALUE},
    {665, 665, FIELD(alertRecord->alertingFailureState), GUARD_AT_MOST, ALERTING_FAILURE_NO_TONES,
     {ALERTING_FAILURE_BLANK_DISPLAY}, APPLY_VALUE},
    {666, 666, FIELD(alertRecord->alertingFailureState), GUARD_NOT, ALERTING_FAILURE_STATUS, {ALERTING_FAILURE_STATUS},
     APPLY_VALUE},
    {667, 670, FIELD(overheadRecord->leftEngineState), GUARD_ZERO, 0,
     {ENGINE_STATE_EEC_FAULT, ENGINE_STATE_LOW_OIL_PRESSURE, ENGINE_STATE_OVERHEAT, ENGINE_STATE_FIRE_OUT}, APPLY_VALUE},
    {671, 671, FIELD(overheadRecord->leftEngineState), GUARD_BELOW, ENGINE_STATE_FIRE_OUT, {}, ARM_LEFT_AT_S1},
    {672, 672, FIELD(overheadRecord->leftEngineState), GUARD_BELOW, ENGINE_STATE_FIRE_OUT, {}, ARM_LEFT_AT_S2},
    {673, 673, FIELD(overheadRecord->leftEngineState), GUARD_BELOW, ENGINE_STATE_FIRE_OUT, {ENGINE_STATE_FIRE}, FIRE_LEFT},
    {674, 677, FIELD(overheadRecord->rightEngineState), GUARD_ZERO, 0,
     {ENGINE_STATE_EEC_FAULT, ENGINE_STATE_LOW_OIL_PRESSURE, ENGINE_STATE_OVERHEAT, ENGINE_STATE_FIRE_OUT}, APPLY_VALUE},
    {678, 678, FIELD(overheadRecord->rightEngineState), GUARD_BELOW, ENGINE_STATE_FIRE_OUT, {}, ARM_RIGHT_AT_S1},
    {679, 679, FIELD(overheadRecord->rightEngineState), GUARD_BELOW, ENGINE_STATE_FIRE_OUT, {}, ARM_RIGHT_AT_S2},
    {680, 680, FIELD(overheadRecord->rightEngineState), GUARD_BELOW, ENGINE_STATE_FIRE_OUT, {ENGINE_STATE_FIRE}, FIRE_RIGHT},
    {681, 682, FIELD(pressurizationRecord->pressurizationFailure), GUARD_AT_MOST, PRESSURIZATION_FAILURE_NONE,
     {PRESSURIZATION_FAILURE_AUTO_1, PRESSURIZATION_FAILURE_AUTO_2}, APPLY_VALUE},
    {683, 685, FIELD(pressurizationRecord->pressurizationFailure), GUARD_BELOW, PRESSURIZATION_FAILURE_OUTFLOW_VALVE,
     {PRESSURIZATION_FAILURE_BOTH_AUTOS, PRESSURIZATION_FAILURE_OUTFLOW_VALVE, PRESSURIZATION_FAILURE_STRUCTURAL_LEAK},
     APPLY_VALUE},
    {686, 687, FIELD(pressurizationRecord->equipmentCoolingFailure), GUARD_AT_MOST, COOLING_FAILURE_NONE,
     {COOLING_FAILURE_SMOKE, COOLING_FAILURE_EXHAUST_VALVE}, APPLY_VALUE},
    {688, 688, FIELD(hydraulicsRecord->flapFailure), GUARD_ZERO, 0, {FLAP_FAILURE_LOAD_RELIEF}, APPLY_VALUE},
};
#undef FIELD

// What has to last between frames but is not kept in the shared records.
struct FailureState {
    double k = 0.0;   // 1.0 to 2.0, 0 = not drawn
    // Both speeds follow V1 and V2 until the aircraft is airborne and then keep their last values.
    double beforeV1Kt = 0.0;
    double beforeV2Kt = 0.0;
    int32_t armedFireSpeedKt[2] = {};   // left, right; 0 = none
    // Holds kNoValue until the random failures first get as far as their draw.
    int32_t drawTick = kNoValue;
};

FailureState state;

// Nothing checks the type against the offset: values and due times must be read as int32_t and
// countdowns as int16_t.
template <class T>
T& At(SystemsDataRecord& d, uint32_t offset) {
    return *reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(&d) + offset);
}

// The result is at least 1.0, which leaves 0 free to mean not drawn and makes k fit to divide by.
void DrawK() { state.k = 1.0 + SystemsRandom() / kRandMax; }

bool RestartFlag() { return alertRecord->logicHold != 0; }

// Whole seconds of real time, in whole multiples of the simulation rate.
void UpdateFailureClock(SystemsDataRecord& d) {
    // The restart mark is replaced by the base time, and real time is counted from this moment.
    if (d.failureClockSeconds == kFailureClockRestart) {
        d.failureClockSeconds = d.failureClockBaseSeconds;
        d.failureClockBaseTickMs = static_cast<int32_t>(GetTickCount());
        return;
    }
    // While the flag is up, the base moves along with the clock, so no time passes for the
    // countdowns.
    if (RestartFlag()) {
        d.failureClockBaseTickMs = static_cast<int32_t>(GetTickCount());
        d.failureClockBaseSeconds = d.failureClockSeconds;
        DrawK();
    }
    // The subtraction is unsigned, so it stays right when GetTickCount wraps round to 0 after
    // about 49.7 days.
    const uint32_t seconds = (GetTickCount() - static_cast<uint32_t>(d.failureClockBaseTickMs)) / 1000u;
    // Integer division drops the fraction, so 250 counts as 2x and 50 as 0. With a base of 100 s,
    // 30 s of real time at 400 give a clock of 100 + 30 x 4 = 220 s.
    const int32_t factor = afdsRecord->simRateX100 > 0 ? afdsRecord->simRateX100 / 100 : 0;
    d.failureClockSeconds = d.failureClockBaseSeconds + static_cast<double>(seconds) * factor;
}

// Tells the engine values that are written as they stand after a countdown from those that wait
// for an airspeed.
bool FireStateValue(int32_t value) {
    return value == ENGINE_STATE_EEC_FAULT || value == ENGINE_STATE_LOW_OIL_PRESSURE || value == ENGINE_STATE_OVERHEAT ||
           value == ENGINE_STATE_FIRE_OUT || value == ENGINE_STATE_FIRE;
}

// A due time the clock has passed ends the countdown.
void ClearWhenDue(int16_t& countdown, int32_t& due, double clock) {
    // The due time is read as unsigned and must lie strictly behind the clock: one of 100 still
    // waits at 100 and is over at 101.
    if (static_cast<double>(static_cast<uint32_t>(due)) - clock < 0.0) {
        countdown = 0;
        due = 0;
    }
}

// Unlike other planned failures, an engine's value may name a speed instead of a state. Such a
// value ignores the countdown and is turned into a fire or a shutdown when the airspeed passes its
// trigger; the state then stays when the speed drops again.
void ApplyEngineFailure(const PlannedFailure& row, SystemsDataRecord& d, bool airborne, double iasKt) {
    const int32_t value = At<int32_t>(d, row.valueOffset);
    int16_t& countdown = At<int16_t>(d, row.countdownOffset);
    int32_t& due = At<int32_t>(d, row.dueOffset);
    int32_t& fireState = *row.target();
    // An engine fire counts down only from the takeoff.
    if (value == ENGINE_STATE_FIRE && !airborne) {
        // Rewritten every frame before lift-off, so the whole countdown is still ahead at takeoff.
        // With a countdown of 60 and the clock last at 500 on the ground, the due time stays at
        // 560 and the fire comes at 561.
        due = countdown + static_cast<int32_t>(std::trunc(d.failureClockSeconds));
    }
    if (FireStateValue(value)) ClearWhenDue(countdown, due, d.failureClockSeconds);
    // The order must match the speed-tied codes, because a code less the first of its range is the
    // index here. The codes of each range therefore have to stay consecutive: before V1, before
    // V2, at V2.
    const double triggerKt[3] = {state.beforeV1Kt, state.beforeV2Kt, static_cast<double>(afdsRecord->speedV2)};
    if (value >= ENGINE_FAILURE_SHUTDOWN_BEFORE_V1 && value <= ENGINE_FAILURE_SHUTDOWN_AT_V2) {
        if (iasKt > triggerKt[value - ENGINE_FAILURE_SHUTDOWN_BEFORE_V1]) fireState = ENGINE_STATE_FIRE_OUT;
    } else if (value >= ENGINE_FAILURE_FIRE_BEFORE_V1 && value <= ENGINE_FAILURE_FIRE_AT_V2) {
        if (iasKt > triggerKt[value - ENGINE_FAILURE_FIRE_BEFORE_V1]) fireState = ENGINE_STATE_FIRE;
    } else if (value == 0 || (FireStateValue(value) && countdown == 0)) {
        fireState = value;
    }
}

// Copies the value into its field every frame, at once when it is 0 and otherwise when the
// countdown has ended. A system that clears such a failure itself must therefore clear the planned
// value as well, as the equipment cooling does with its smoke.
void ApplyPlannedFailure(const PlannedFailure& row, SystemsDataRecord& d) {
    const int32_t value = At<int32_t>(d, row.valueOffset);
    int16_t& countdown = At<int16_t>(d, row.countdownOffset);
    if (value != 0) ClearWhenDue(countdown, At<int32_t>(d, row.dueOffset), d.failureClockSeconds);
    if (value != 0 && countdown != 0) return;
    if (row.valueOffset == kGearValueOffset) {
        // A tire blow-out is armed, not written: it happens at its speeds.
        if (value == GEAR_FAILURE_TIRE_BLOW_OUT) return;
        // With any other gear value, 0 included, the side is forgotten, so the aircraft is no
        // longer pushed to it.
        d.tireBlowOutSide = TIRE_BLOW_OUT_NONE;
    }
    *row.target() = value;
}

void UpdatePlannedFailures(SystemsDataRecord& d) {
    const bool airborne = afdsRecord->airGroundState == AIR_GROUND_AIRBORNE;
    const double iasKt = SystemsIndicatedAirspeedKt();
    for (const PlannedFailure& row : kPlannedFailures) {
        // The engines go their own way because their values can be tied to the takeoff speeds and
        // a fire waits for lift-off.
        if (row.valueOffset == kLeftEngineValueOffset || row.valueOffset == kRightEngineValueOffset) {
            ApplyEngineFailure(row, d, airborne, iasKt);
        } else {
            ApplyPlannedFailure(row, d);
        }
    }
}

// Carries out the blow-out that the planned gear value has armed: it bursts the tire once, pushes
// the aircraft to that side while it rolls fast, and removes the failure when the ground roll is
// over.
void UpdateTireBlowOut(SystemsDataRecord& d) {
    if (At<int32_t>(d, kGearValueOffset) != GEAR_FAILURE_TIRE_BLOW_OUT) return;
    GearFlapsRecord& g = *gearFlapsRecord;
    const int32_t airGround = afdsRecord->airGroundState;
    const double speedKt = afdsRecord->speedKt;
    const bool landing = airGround == AIR_GROUND_TOUCHDOWN && speedKt < kTireBlowOutLandingBelowKt;
    const bool takingOff = airGround == AIR_GROUND_TAKEOFF_ROLL && speedKt > kTireBlowOutTakeoffAboveKt;
    // The field must still be free of a failure, so the bang and the choice of side come once in a
    // roll. On landing the tire goes when the speed falls below 130 kt, on takeoff when it rises
    // above 105 kt.
    if (g.gearFailure == GEAR_FAILURE_NONE && (landing || takingOff)) {
        g.gearFailure = GEAR_FAILURE_TIRE_BLOW_OUT;
        PlaySoundWithVolume(soundBuffers[SOUND_TIRE], GaugeSoundVolume(), 0, cockpitStateRecord->viewMode,
                            SOUND_MODE_OUTSIDE_LOUDER);
        // An even chance for each side: 16384 x 2 / 32767 is just over 1 and gives the left, 16383
        // falls just short and gives the right.
        d.tireBlowOutSide = SystemsRandom() * 2.0 / kRandMax >= 1.0 ? TIRE_BLOW_OUT_LEFT_SIDE : TIRE_BLOW_OUT_RIGHT_SIDE;
    }
    // The push is sent anew every frame, and it ends once the speed is down to 80 kt.
    if (g.gearFailure == GEAR_FAILURE_TIRE_BLOW_OUT && speedKt > kTirePullAboveKt) {
        if (d.tireBlowOutSide == TIRE_BLOW_OUT_LEFT_SIDE) SendEvent(EVENT_TIRE_PUSH_LEFT_SIDE, 0);
        if (d.tireBlowOutSide == TIRE_BLOW_OUT_RIGHT_SIDE) SendEvent(EVENT_TIRE_PUSH_RIGHT_SIDE, 0);
    }
    // The planned value stays, so a tire that burst on the takeoff roll can burst again at the
    // next touchdown.
    if (airGround != AIR_GROUND_TAKEOFF_ROLL && airGround != AIR_GROUND_TOUCHDOWN) {
        g.gearFailure = GEAR_FAILURE_NONE;
        d.tireBlowOutSide = TIRE_BLOW_OUT_NONE;
    }
}

bool GuardHolds(const RandomFailure& row) {
    const int32_t value = *row.field();
    switch (row.guard) {
        case GUARD_ZERO: return value == 0;
        case GUARD_NOT: return value != row.guardValue;
        case GUARD_AT_MOST: return value <= row.guardValue;
        case GUARD_BELOW: return value < row.guardValue;
    }
    return false;
}

// Finds the code's row and writes its value or arms its speed. A code outside the table does
// nothing.
void ApplyRandomFailure(int32_t code, double s1, double s2) {
    for (const RandomFailure& row : kRandomFailures) {
        if (code < row.firstCode || code > row.lastCode) continue;
        // A failed guard ends the search, so the draw is spent and no other failure is picked in
        // its place.
        if (!GuardHolds(row)) return;
        switch (row.special) {
            // The speed is cut to whole knots, 147.5 becoming 147, and ApplyFailures lights the
            // fire once the airspeed exceeds it.
            case ARM_LEFT_AT_S1: state.armedFireSpeedKt[0] = static_cast<int32_t>(s1); return;
            case ARM_LEFT_AT_S2: state.armedFireSpeedKt[0] = static_cast<int32_t>(s2); return;
            case ARM_RIGHT_AT_S1: state.armedFireSpeedKt[1] = static_cast<int32_t>(s1); return;
            case ARM_RIGHT_AT_S2: state.armedFireSpeedKt[1] = static_cast<int32_t>(s2); return;
            // The immediate fire replaces one still waiting for its speed, which would otherwise
            // strike the same engine later. The break leads on to the write below.
            case FIRE_LEFT: state.armedFireSpeedKt[0] = 0; break;
            case FIRE_RIGHT: state.armedFireSpeedKt[1] = 0; break;
            case APPLY_VALUE: break;
        }
        *row.field() = row.values[code - row.firstCode];
        return;
    }
}

// The rate must not be 0, which ApplyFailures rules out before the call. The division is whole, so
// 7 an hour give 18000 / 7 = 2571, and a unit other than hour or day counts as month.
uint32_t MeanPeriod(uint32_t rate, uint8_t unit) {
    switch (unit) {
        case RATE_PER_HOUR: return kPeriodPerHour / rate;
        case RATE_PER_DAY: return kPeriodPerDay / rate;
        default: return kPeriodPerMonth / rate;
    }
}

}  // namespace

// Runs the random failures for a frame. Armed fires are looked at on every call, but a new failure
// is drawn only when 18 ticks have passed since the last draw.
void ApplyFailures(double beforeV1Kt, double beforeV2Kt) {
    SystemsDataRecord& d = *systemsDataRecord;
    // UpdateFailureClock does not run in this mode, so a restart has to zero the clock here.
    // Speeds armed earlier are dropped with it.
    if (RestartFlag()) {
        d.failureClockSeconds = 0.0;
        state.armedFireSpeedKt[0] = state.armedFireSpeedKt[1] = 0;
    }
    // The hub's count can exceed the codes that fit in its list.
    const int32_t count = std::min<int32_t>(hubMainRecord->failureCandidateCount, kFailureCandidateSlots);
    if (count == 0 || d.randomFailureRate == 0 || d.failureMode == 0) return;

    const double iasKt = SystemsIndicatedAirspeedKt();
    int32_t* fireState[2] = {&overheadRecord->leftEngineState, &overheadRecord->rightEngineState};
    for (int32_t side = 0; side < 2; ++side) {
        int32_t& armed = state.armedFireSpeedKt[side];
        // Checked ahead of the once-a-second limit below, so the fire comes in the frame in which
        // the speed is passed. An engine already at ENGINE_STATE_FIRE_OUT or above is left as it
        // is, and its speed stays armed.
        if (armed != 0 && *fireState[side] < ENGINE_STATE_FIRE_OUT && iasKt > armed) {
            *fireState[side] = ENGINE_STATE_FIRE;
            armed = 0;
        }
    }

    // The first call only starts the interval, so nothing is drawn until 18 ticks later.
    if (state.drawTick == kNoValue) state.drawTick = CurrentTick();
    if (ElapsedTicks(state.drawTick) < kRandomDrawTicks) return;
    state.drawTick = CurrentTick();
    // Below 1x the draws stop, as the failure clock does.
    const int32_t factor = afdsRecord->simRateX100;
    if (factor <= 0) return;
    const uint32_t period = MeanPeriod(d.randomFailureRate, d.randomFailureRateUnit);
    // A faster simulation shortens the period: 18000 at 4x, a simRateX100 of 400, becomes 4500.
    double draws = static_cast<double>(period) * 100.0 / factor;
    if (draws < 1.0) draws = 1.0;
    const double first = SystemsRandom();
    const double second = SystemsRandom();
    // Strikes when the product of both fractions is at least 1 / draws but below 2 / draws. With
    // 18000 draws, 300 and 300 give 1.5, which is cut to 1 and strikes; 300 and 100 give 0.5 and
    // 300 and 500 give 2.5, and neither does.
    if (std::trunc(first * second * draws / kRandMaxSquared) != 1.0) return;
    int32_t index = static_cast<int32_t>(SystemsRandom() / kRandMax * count);
    // The highest random number gives exactly count, one past the last candidate.
    if (index > count - 1) index = count - 1;
    ApplyRandomFailure(hubMainRecord->failureCandidates[index], beforeV1Kt, beforeV2Kt);
}

// The frame's entry point. While holdFlag is set nothing moves, neither the clock nor the draws
// nor the tire.
void UpdateFailures() {
    if (hubMainRecord->holdFlag != 0) return;
    SystemsDataRecord& d = *systemsDataRecord;
    // Has to come before UpdateFailureClock, which replaces the restart mark this test looks for.
    if (state.k == 0.0 || d.failureClockSeconds == kFailureClockRestart) DrawK();
    if (afdsRecord->airGroundState != AIR_GROUND_AIRBORNE) {
        const double v1 = afdsRecord->speedV1;
        // With V1 at 140, V2 at 150 and k at 1.5, the first speed is 135 / 1.5 = 90 kt and the
        // second 140 + 7.5 = 147.5 kt. The second is never above V2.
        state.beforeV1Kt = (v1 - kV1MarginKt) / state.k;
        state.beforeV2Kt = std::min(v1 + kV1MarginKt * state.k, static_cast<double>(afdsRecord->speedV2));
    }
    if (d.failureMode != 0) {
        ApplyFailures(state.beforeV1Kt, state.beforeV2Kt);
    } else {
        // The clock goes first so that the countdowns are judged by this frame's time.
        UpdateFailureClock(d);
        UpdatePlannedFailures(d);
    }
    // Follows the planned failures, which leave the gear field alone while a blow-out is armed.
    UpdateTireBlowOut(d);
}

// Clears only what is kept here: k is drawn anew at the next update and armed fires are forgotten,
// while the plan in the shared record stays.
void ResetFailureState() { state = {}; }
