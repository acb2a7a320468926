/*
 * Flies the first officer's share of the work each frame: gear, flaps, the altitude window and the
 * standard altimeter setting, each behind its own hub option. Gear and flaps are commanded by
 * simulator events, and done flags and timers in the shared state keep a command from being given
 * again too soon. Those flags are also kept up while the first officer is inactive or the hub
 * holds, so that taking over in flight does not raise gear that is already down. The altimeter
 * part stands apart and depends on neither the active switch nor being airborne.
 */
#include <cmath>

#include "afds/module/module_values.h"
#include "afds/module/fmc_peer_fields.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/units.h"
#include "systems/crew_callouts.h"
#include "systems/crew_sim_access.h"
#include "systems/flap_classifiers.h"
#include "systems/systems_common.h"

namespace {

constexpr double kGearUpAboveFt = 50.0;
constexpr double kGearDownHeightRetakenAboveFt = 1500.0;
constexpr int32_t kGearLeverMoving = 49;
constexpr int32_t kGearLeverSettleFrames = 20;
constexpr int32_t kFlapSettleTicks = 180;   // 10 s after the flaps last moved
constexpr int32_t kHandlePerDetent = 2730;
constexpr double kClimbingAboveRaw = 200.0;   // vertical speed token units
constexpr double kApproachBelowFt = 20000.0;
constexpr int32_t kFmcPhaseCruise = 2;
// The altimeter setting near the top of descent: armed 6 to 3 nm before it, set
// once within the last 3 nm.
constexpr double kAltimeterArmAboveNm = 3.0;
constexpr double kAltimeterArmToNm = 6.0;

struct FirstOfficerState {
    bool gearDownHeightTaken = false;
    int32_t gearDownHeightFt = 0;
    ConfirmationTimer flapStamp;
    bool gearUpDone = false;
    // The initial flags are those of an aircraft on the ground: the next gear action is up, and
    // down is possible only after that.
    bool gearDownDone = true;
    int32_t leverFrames = 0;
    bool altimeterArmed = false;
};

FirstOfficerState state;

int32_t Truncated(double value) {
    // Converting a double that does not fit an int32_t is undefined in C++, so values that are not
    // finite or are beyond 1e9 become 0.
    if (!std::isfinite(value) || std::fabs(value) > 1.0e9) return 0;
    return static_cast<int32_t>(value);
}

void SetFlapHandle(int32_t detent) { SendEvent(EVENT_FLAPS_SET, detent * kHandlePerDetent); }

// The flap schedule: up with speed in the climb, down by Vref on the approach.
void FollowFlapSchedule(double iasKt, int32_t detent, int32_t flapClass, bool climbing, double altitudeFt) {
    const double vref = afdsRecord->referenceSpeed;
    // The fixed speeds come first and hold in climb and descent alike. They are tested from the
    // highest down, so at 235 kt flaps 20 go straight to 1 without stopping at 5.
    if (iasKt >= 250.0 && flapClass > 0) return SetFlapHandle(0);
    if (iasKt >= 230.0 && detent >= 2) return SetFlapHandle(1);
    if (iasKt >= 210.0 && detent >= 3) return SetFlapHandle(2);
    if (climbing) {
        // Flaps 1 reads as detent 0 with a class above 0, and flaps up as detent 0 with class 0,
        // so both values are needed to tell them apart. With a Vref of 130 the climb selects 5
        // above 150 kt, 1 above 170 and up above 190.
        if (iasKt > vref + 60.0 && flapClass > 0 && detent < 2) return SetFlapHandle(0);
        if (iasKt > vref + 40.0 && detent == 2) return SetFlapHandle(1);
        if (iasKt > vref + 20.0 && detent > 2) return SetFlapHandle(2);
        return;
    }
    if (altitudeFt >= kApproachBelowFt) return;
    // The 248 kt cap stays under the 250 kt that retracts the flaps. With a Vref of 175, Vref + 80
    // is 255, and without the cap the flaps would be lowered and raised in turn.
    if (iasKt <= vref + 80.0 && iasKt < 248.0 && flapClass == 0 && detent < 2) return SetFlapHandle(1);
    if (iasKt <= vref + 60.0 && iasKt < 228.0 && detent == 2) return SetFlapHandle(2);
    if (iasKt <= vref + 40.0 && iasKt < 188.0 && detent < 4) return SetFlapHandle(4);
    if (iasKt <= vref + 30.0 && iasKt < 178.0 && detent < 5) return SetFlapHandle(5);
    if (iasKt <= vref + 20.0 && iasKt < 168.0 && detent < 6) return SetFlapHandle(6);
}

}  // namespace

void UpdateFirstOfficerActions() {
    HubMainRecord& hub = *hubMainRecord;
    if (hub.holdFlag != 0) {
        if (afdsRecord->airGroundState == AIR_GROUND_AIRBORNE) {
            // A hold in flight leaves the gear ready to be lowered but not raised.
            state.gearDownDone = false;
            state.gearUpDone = true;
        }
        return;
    }
    const double flaps = SimToken(TOKEN_LEFT_FLAP_POSITION);
    const double noseGear = SimToken(TOKEN_GEAR_POSITION_CENTER);
    const double verticalSpeed = SimToken(TOKEN_VERTICAL_SPEED_RAW);
    const double altitudeFt = SimToken(TOKEN_ALTITUDE_M) * kFeetPerMetreAltitude;
    const int32_t nowTick = CurrentTick();
    // A value outside 0..65535, or one that is not a number, is taken as flaps up.
    const auto position = static_cast<uint16_t>(flaps >= 0.0 && flaps <= 65535.0 ? flaps : 0.0);
    const int32_t detent = FlapPositionDetent(position);
    const int32_t flapClass = FlapPositionClass(position);
    AfdsRecord& afds = *afdsRecord;
    GearFlapsRecord& gear = *gearFlapsRecord;
    const double radioHeightFt = afds.radioHeight;

    // The height follows the aircraft while the lever is down or above 1500 ft and is otherwise
    // frozen. After a retraction at 60 ft it stays near 60, so the gear does not drop again in the
    // initial climb. Once above 1500 ft it is taken afresh, and the gear comes down on descending
    // through 1500.
    if (!state.gearDownHeightTaken || radioHeightFt > kGearDownHeightRetakenAboveFt || gear.gearLever == GEAR_LEVER_DOWN) {
        state.gearDownHeightFt = Truncated(radioHeightFt);
        state.gearDownHeightTaken = true;
    }
    // The stamp is renewed while the flaps are between positions, so the schedule waits 10 s after
    // they settle before its next step.
    if (!state.flapStamp.running || detent == kFlapDetentBetween || flapClass == kFlapClassBetween) {
        StartConfirmation(state.flapStamp, nowTick);
    }

    const bool airborne = afds.airGroundState == AIR_GROUND_AIRBORNE;
    const bool active = hub.firstOfficerActive != 0;
    if (airborne && active) {
        if (hub.firstOfficerHandlesGear != 0) {
            if (radioHeightFt > kGearUpAboveFt && gear.gearLever > GEAR_LEVER_UP && !state.gearUpDone) {
                SendEvent(EVENT_GEAR_UP, 0);
                state.gearUpDone = true;
                state.gearDownDone = false;
                state.leverFrames = 0;
            }
            if (gear.gearLever == GEAR_LEVER_UP && noseGear == 0.0 && gear.gearInTransit == 0) {
                // The lever moves on the 21st frame with the gear up and at rest. The count goes
                // back to zero with the next gear-up command.
                if (++state.leverFrames > kGearLeverSettleFrames) gear.gearLever = kGearLeverMoving;
            }
            if (gear.gearLever < GEAR_LEVER_DOWN && radioHeightFt < state.gearDownHeightFt &&
                radioHeightFt < kGearDownHeightRetakenAboveFt && !state.gearDownDone) {
                SendEvent(EVENT_GEAR_DOWN, 0);
                state.gearDownDone = true;
            }
        }
        if (hub.firstOfficerHandlesFlaps != 0 && ConfirmationElapsed(state.flapStamp, kFlapSettleTicks, nowTick)) {
            const bool climbing = verticalSpeed > kClimbingAboveRaw || radioAudioRecord->flightPhase == CABIN_PHASE_CLIMB;
            FollowFlapSchedule(SystemsIndicatedAirspeedKt(), detent, flapClass, climbing, altitudeFt);
        }
        if (hub.firstOfficerResetsMcpAltitude != 0 && afds.resetAltitudeRequest != 0) {
            afds.altitudeWindow = hub.firstOfficerAltitudeFt;
            afds.resetAltitudeRequest = 0;
        }
    }
    if (airborne && !active) {
        state.gearDownDone = false;
        state.gearUpDone = true;
    } else if (!airborne) {
        // On the ground the flags are set for the next takeoff.
        state.gearDownDone = true;
        state.gearUpDone = false;
    }

    const FmcStateRecord* fmc = fmc_peer::FmcState();
    const double toDescentNm = cockpitStateRecord->distanceToDescent;
    if (hub.firstOfficerResetsAltimeter != 0 && fmc != nullptr && fmc_peer::FlightPhase(fmc) == kFmcPhaseCruise) {
        // At 7 nm nothing is armed, at 5 nm it arms, and at 2.9 nm the event is sent once and
        // disarms it. A flight first seen at 2 nm was never armed and sends nothing.
        if (toDescentNm > kAltimeterArmAboveNm && toDescentNm <= kAltimeterArmToNm) {
            state.altimeterArmed = true;
        } else if (toDescentNm > 0.0 && toDescentNm <= kAltimeterArmAboveNm && state.altimeterArmed) {
            SendEvent(EVENT_ALTIMETER_STANDARD, 0);
            state.altimeterArmed = false;
        } else if (!(toDescentNm > 0.0 && toDescentNm <= kAltimeterArmAboveNm)) {
            state.altimeterArmed = false;
        }
    } else {
        state.altimeterArmed = false;
    }
}

void ResetFirstOfficerState() { state = {}; }
