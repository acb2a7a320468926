/*
 * Decides on each pass which cabin announcements and flight-deck callouts are due, then runs the
 * ground crew's requests. A snapshot of the inputs feeds the timers first, because the
 * announcements test how long the aircraft has taxied or stood still. One shared state remembers
 * what was said, so a condition that stays true speaks once, and the airborne and ground passes
 * re-arm callouts for each other. While the hold flag is set nothing is spoken or requested; only
 * the cruise and descent flags are kept in line with the flight phase.
 */
#include "systems/crew_callouts.h"

#include <cmath>

#include "afds/module/module_values.h"
#include "afds/module/fmc_peer_fields.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "systems/crew_phrases.h"
#include "systems/flap_classifiers.h"
#include "systems/ground_requests.h"
#include "systems/systems_common.h"

namespace {

constexpr int32_t kFmcPhaseNone = 0;
constexpr int32_t kFmcPhaseDescent = 3;
constexpr int32_t kAudioSelectorPa = 5;   // cabin announcements can be made
constexpr double kStoppedBelowKt = 1.0;
constexpr double kTaxiAboveKt = 10.0;
constexpr int32_t kTaxiAnnouncementTicks = 360;   // 20 s of taxiing
constexpr int32_t kParkedTicks = 1080;            // 60 s stopped: a new departure
constexpr double kPositiveRateAboveFt = 20.0;
constexpr double kCalloutsFromKt = 70.0;
constexpr double kEightyKnotsAboveKt = 78.0;
constexpr int32_t kSpeedCalloutLeadKt = 3;
constexpr int32_t kFlapCalloutSettleTicks = 18;
constexpr int32_t kGearUp = 0;
constexpr int32_t kGearTransitMiddle = 50;
constexpr int32_t kGearDown = 100;
constexpr int32_t kFlapClassUp = 0;
constexpr int32_t kFlapClassTakeoff = 1;

// The callouts, each said once until re-allowed.
enum Callout {
    CALLOUT_EIGHTY_KNOTS,
    CALLOUT_V1,
    CALLOUT_ROTATE,
    CALLOUT_POSITIVE_RATE,
    CALLOUT_GEAR_UP,
    CALLOUT_FLAPS_UP,
    CALLOUT_FLAPS_1,
    CALLOUT_FLAPS_2,
    CALLOUT_FLAPS_3,
    CALLOUT_FLAPS_4,
    CALLOUT_FLAPS_5,
    CALLOUT_FLAPS_6,
    CALLOUT_GEAR_DOWN,
    CALLOUT_THREE_GREEN,
    CALLOUT_COUNT,
};
// Indexed by Callout, so both lists must keep the same order: index 9 is CALLOUT_FLAPS_4 and holds
// PHRASE_FLAPS_DETENT_4.
constexpr int32_t kCalloutPhrase[CALLOUT_COUNT] = {
    PHRASE_EIGHTY_KNOTS,   PHRASE_V1,             PHRASE_ROTATE,         PHRASE_POSITIVE_RATE, PHRASE_GEAR_UP,
    PHRASE_FLAPS_UP,       PHRASE_FLAPS_1,        PHRASE_FLAPS_DETENT_2, PHRASE_FLAPS_DETENT_3,
    PHRASE_FLAPS_DETENT_4, PHRASE_FLAPS_DETENT_5, PHRASE_FLAPS_DETENT_6, PHRASE_GEAR_DOWN,     PHRASE_THREE_GREEN,
};

struct CalloutState {
    ConfirmationTimer stopped;
    ConfirmationTimer taxiing;
    bool departed = false;
    bool cruiseAnnounced = false;
    bool descentAnnounced = false;
    int32_t previousDescentFlag = 0;
    // Gear down and three green wait for the lever to have been up: not said
    // just after the first liftoff with the lever still down.
    bool said[CALLOUT_COUNT] = {false, false, false, false, false, false, false,
                                false, false, false, false, false, true,  true};
    ConfirmationTimer flapStamp;
};

CalloutState state;

struct CalloutInputs {
    int32_t nowTick;
    int32_t flapDetent;
    int32_t flapClass;
    double altitudeFt;
    int32_t airGroundState;
    double speedKt;
    double radioHeightFt;
    double iasKt;
    int32_t cabinPhase;
    int32_t gearLever;
    bool threeGreen;
};

CalloutInputs ReadInputs() {
    CalloutInputs in = {};
    const double flaps = SimToken(TOKEN_LEFT_FLAP_POSITION);
    SimToken(TOKEN_GEAR_POSITION_CENTER);
    in.nowTick = CurrentTick();
    in.altitudeFt = SimToken(TOKEN_ALTITUDE_FT);
    // A NaN fails both comparisons and becomes 0, like a value outside 0 to 65535; converting an
    // out-of-range double to uint16_t would be undefined.
    const auto position = static_cast<uint16_t>(flaps >= 0.0 && flaps <= 65535.0 ? flaps : 0.0);
    in.flapDetent = FlapPositionDetent(position);
    in.flapClass = FlapPositionClass(position);
    in.airGroundState = afdsRecord->airGroundState;
    in.speedKt = afdsRecord->speedKt;
    in.radioHeightFt = afdsRecord->radioHeight;
    in.iasKt = SystemsIndicatedAirspeedKt();
    in.cabinPhase = radioAudioRecord->flightPhase;
    const GearFlapsRecord& g = *gearFlapsRecord;
    in.gearLever = g.gearLever;
    in.threeGreen = g.noseGearDownLocked != 0 && g.leftGearDownLocked != 0 && g.rightGearDownLocked != 0;
    return in;
}

// Adding 4 before the integer division rounds to tens with a final 5 going down: 34996 gives
// 35000, 34995 gives 34990. Non-finite or huge values give 0, which keeps the cast within int32_t.
int32_t RoundedToTen(double feet) {
    if (!std::isfinite(feet) || std::fabs(feet) > 1.0e9) return 0;
    return (static_cast<int32_t>(feet) + 4) / 10 * 10;
}

// The cruise altitude the FMC plans, else the MCP altitude window.
int32_t TargetAltitudeFt() {
    const PerformanceRecord* performance = fmc_peer::Performance();
    int32_t target = performance != nullptr ? fmc_peer::CruiseAltitudeFt(performance) : 0;
    // A missing performance record and a planned altitude of 0 are treated alike.
    if (target == 0) target = RoundedToTen(afdsRecord->altitudeWindow);
    return (target + 4) / 10 * 10;
}

void Say(Callout callout) {
    if (state.said[callout]) return;
    Announce(kCalloutPhrase[callout]);
    state.said[callout] = true;
}

void Allow(Callout first, Callout last) {
    for (int32_t c = first; c <= last; ++c) state.said[c] = false;
}

void UpdateTimers(const CalloutInputs& in) {
    if (in.speedKt < kStoppedBelowKt) {
        // Started only when not already running, so the stamp stays at the moment the aircraft
        // stopped and the elapsed time can grow.
        if (!state.stopped.running) StartConfirmation(state.stopped, in.nowTick);
    } else {
        CancelConfirmation(state.stopped);
    }
    // At exactly 10 kt on the ground neither branch applies, and the timer stays as it is.
    if (in.airGroundState == AIR_GROUND_GROUND && in.speedKt > kTaxiAboveKt) {
        if (!state.taxiing.running) StartConfirmation(state.taxiing, in.nowTick);
    } else if (in.speedKt < kTaxiAboveKt || in.airGroundState != AIR_GROUND_GROUND) {
        CancelConfirmation(state.taxiing);
    }
}

void UpdateCabinAnnouncements(const CalloutInputs& in) {
    // With another selection nothing is marked as announced, so an announcement still due is made
    // once the selector is at PA.
    if (radioAudioRecord->microphoneSelection != kAudioSelectorPa) return;
    const double volume = radioAudioRecord->paVolume * 0.01;
    if (ConfirmationElapsed(state.taxiing, kTaxiAnnouncementTicks, in.nowTick) && !state.departed) {
        AnnounceAtVolume(PHRASE_CABIN_TAXI, volume);
        state.departed = true;
        return;
    }
    if (in.cabinPhase == CABIN_PHASE_CRUISE) {
        // Both sides are in whole tens, so with a target of 35000 the announcement comes from
        // 34996 ft up.
        if (RoundedToTen(in.altitudeFt) >= TargetAltitudeFt() && !state.cruiseAnnounced) {
            AnnounceAtVolume(PHRASE_CABIN_CRUISE, volume);
            state.cruiseAnnounced = true;
            state.descentAnnounced = false;
        }
    } else if (in.cabinPhase == CABIN_PHASE_DESCENT) {
        const FmcStateRecord* fmc = fmc_peer::FmcState();
        const int32_t fmcPhase = fmc != nullptr ? fmc_peer::FlightPhase(fmc) : kFmcPhaseNone;
        // A missing FMC record reads as phase none, which lets the cabin phase alone decide.
        if ((fmcPhase == kFmcPhaseNone || fmcPhase == kFmcPhaseDescent) && !state.descentAnnounced) {
            AnnounceAtVolume(afdsRecord->descentAnnounced != 0 ? PHRASE_CABIN_DIVERSION_DESCENT : PHRASE_CABIN_DESCENT,
                             volume);
            state.descentAnnounced = true;
        }
    }
}

void UpdateAirborneCallouts(const CalloutInputs& in) {
    if (in.radioHeightFt > kPositiveRateAboveFt) Say(CALLOUT_POSITIVE_RATE);
    if (in.gearLever == kGearUp) Say(CALLOUT_GEAR_UP);
    // Flaps must have rested 18 ticks, 1 s at the 360 ticks per 20 s used above. Detent 4 then
    // maps to CALLOUT_FLAPS_2 + 4 - 2, which is CALLOUT_FLAPS_4.
    if (ConfirmationElapsed(state.flapStamp, kFlapCalloutSettleTicks, in.nowTick)) {
        if (in.flapClass == kFlapClassUp) Say(CALLOUT_FLAPS_UP);
        else if (in.flapClass == kFlapClassTakeoff && in.flapDetent < 2) Say(CALLOUT_FLAPS_1);
        else if (in.flapDetent >= 2 && in.flapDetent <= 6) Say(static_cast<Callout>(CALLOUT_FLAPS_2 + in.flapDetent - 2));
    }
    if (in.gearLever == kGearDown) {
        Say(CALLOUT_GEAR_DOWN);
        if (in.threeGreen) Say(CALLOUT_THREE_GREEN);
    }
    if (!state.flapStamp.running) StartConfirmation(state.flapStamp, in.nowTick);
    // Each pass in transit restarts the settling time and re-arms the callouts, so the next
    // resting position is spoken even if it was called before.
    if (in.flapClass == kFlapClassBetween) {
        StartConfirmation(state.flapStamp, in.nowTick);
        Allow(CALLOUT_FLAPS_UP, CALLOUT_FLAPS_1);
    }
    if (in.flapDetent == kFlapDetentBetween) {
        StartConfirmation(state.flapStamp, in.nowTick);
        Allow(CALLOUT_FLAPS_1, CALLOUT_FLAPS_6);
    }
    if (in.gearLever > kGearTransitMiddle) Allow(CALLOUT_GEAR_UP, CALLOUT_GEAR_UP);
    if (in.gearLever < kGearTransitMiddle) Allow(CALLOUT_GEAR_DOWN, CALLOUT_THREE_GREEN);
    // Re-armed in flight so that the next takeoff run has its speed callouts again.
    Allow(CALLOUT_EIGHTY_KNOTS, CALLOUT_ROTATE);
}

void UpdateGroundCallouts(const CalloutInputs& in) {
    if (in.iasKt >= kCalloutsFromKt) {
        // The chain gives at most one callout per pass, and testing the said flags lets it move
        // on. With V1 at 140 and VR at 140, the first pass above 137 kt says V1 and the following
        // one says rotate.
        if (in.cabinPhase == CABIN_PHASE_TAKEOFF && in.iasKt > kEightyKnotsAboveKt && !state.said[CALLOUT_EIGHTY_KNOTS]) {
            Say(CALLOUT_EIGHTY_KNOTS);
        } else if (in.airGroundState == AIR_GROUND_TAKEOFF_ROLL) {
            if (in.iasKt > afdsRecord->speedV1 - kSpeedCalloutLeadKt && !state.said[CALLOUT_V1]) Say(CALLOUT_V1);
            else if (in.iasKt > afdsRecord->speedVr - kSpeedCalloutLeadKt) Say(CALLOUT_ROTATE);
        }
    } else {
        Allow(CALLOUT_EIGHTY_KNOTS, CALLOUT_ROTATE);
    }
    Allow(CALLOUT_POSITIVE_RATE, CALLOUT_GEAR_UP);
    // Marked as said so that the takeoff flap setting is not called after liftoff; only flap
    // movement in the air re-arms these.
    for (int32_t c = CALLOUT_FLAPS_UP; c <= CALLOUT_FLAPS_6; ++c) state.said[c] = true;
}

// The ground crew, in the order their requests are served.
void RunGroundRequests() {
    RunDisconnectServicesRequest();
    RunDisconnectPowerRequest();
    RunDisconnectAirRequest();
    RunDisconnectInterphoneRequest();
    RunCabinCallToCockpit();
    RunInterphoneRequest();
    RunRepairFailuresRequest();
    RunRestowOxygenMasksRequest();
    RunRestowRatRequest();
    RunTimedExternalPower();
    RunTimedExternalAir();
    RunRefillFireBottlesRequest();
    RunReconnectGeneratorDrivesRequest();
}

}  // namespace

void UpdateCrewCallouts() {
    if (hubMainRecord->holdFlag != 0) {
        const int32_t phase = radioAudioRecord->flightPhase;
        if (phase < CABIN_PHASE_CRUISE) state.cruiseAnnounced = state.descentAnnounced = false;
        // Cruise counts as already announced here, so leaving the hold in cruise does not trigger
        // it.
        if (phase == CABIN_PHASE_CRUISE) {
            state.cruiseAnnounced = true;
            state.descentAnnounced = false;
        }
        return;
    }
    const CalloutInputs in = ReadInputs();
    UpdateTimers(in);
    // Covers a takeoff without 20 s of taxiing, so that taxiing in after landing does not bring
    // the taxi announcement.
    if (in.airGroundState != AIR_GROUND_GROUND) state.departed = true;
    const int32_t descentFlag = afdsRecord->descentAnnounced;
    // A newly raised flag re-arms the descent announcement, and must do so before the cabin
    // announcements run, so that the diversion wording can follow an ordinary descent
    // announcement.
    if (descentFlag != 0 && state.previousDescentFlag == 0) state.descentAnnounced = false;
    UpdateCabinAnnouncements(in);
    if (in.airGroundState != AIR_GROUND_AIRBORNE) {
        afdsRecord->descentAnnounced = 0;
        state.cruiseAnnounced = state.descentAnnounced = false;
        const bool parked = SimToken(TOKEN_PARKING_BRAKE) != 0.0 && in.speedKt < kStoppedBelowKt;
        // The parking brake ends the departure at once; without it, a 30 s stop changes nothing
        // and 60 s are needed.
        if (ConfirmationElapsed(state.stopped, kParkedTicks, in.nowTick) || parked) state.departed = false;
    }
    // Read again from the record because the branch above may have cleared it; the next rise is
    // then seen as new.
    state.previousDescentFlag = afdsRecord->descentAnnounced;
    if (hubMainRecord->firstOfficerActive != 0) {
        if (in.airGroundState == AIR_GROUND_AIRBORNE) UpdateAirborneCallouts(in);
        else UpdateGroundCallouts(in);
    }
    RunGroundRequests();
}

// Brings back the member defaults, so gear down and three green again start as already said.
void ResetCrewCalloutState() { state = {}; }
