/*
 * Plays out the timed exchanges between the cockpit, the ground crew and the cabin, and carries
 * out the ground service that each one ends in. A request is a bit in groundRequestBits, a connect
 * or disconnect tick in the hub record that is not idle, or a pending cabin call. The Run
 * functions poll these, so they have to be called repeatedly, and a sequence moves at most one
 * step per poll. Service and timed requests first go through CallGroundCrew, which they share,
 * while the questions wait for an answer set in the radio record. The closing effect clears the
 * request, and the next poll, finding it gone, rewinds the sequence for another use.
 */
#include "systems/ground_requests.h"

#include "afds/module/module_values.h"
#include "afds/module/sound_player.h"
#include "gaugekit/records/overhead_record.h"
#include "systems/crew_phrases.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"
#include "win32/win32.h"

namespace {

constexpr int32_t kNoPhrase = 0;
constexpr UINT kGroundServicesMessage = 0x602;   // the hub repairs the failures
constexpr int32_t kRestowedOxygenSupply = 1680;
// The ground call: the horn for 3 s, the answer at 5 s, the interphone 1 s later.
constexpr uint32_t kHornMs = 3000;
constexpr uint32_t kAnswerMs = 5000;
constexpr uint32_t kConnectAfterAnswerMs = 1000;
// The access door stands open during the repair, from 2 s to 9 s after the crew
// went to work.
constexpr uint32_t kAccessDoorOpensMs = 2000;
constexpr uint32_t kAccessDoorClosesMs = 9000;

// One step: once more than waitMs have passed since the previous step's stamp,
// the effect runs, the phrase is said, and the step stamps now less stampBackMs
// (so that the next wait is shorter).
struct Step {
    // The wait must be exceeded, not just reached: at 1000 the step runs from 1001 ms on.
    uint32_t waitMs;
    int32_t phrase;
    void (*effect)();
    // Must stay below the next step's waitMs, or that step falls due almost at once.
    uint32_t stampBackMs;
};

// Progress through a step table, or through the QuestionStep values for a question. step is the
// entry that runs next, not the last one run, and equals the table's length once all have run. The
// timed connections use only step, because their stamp is the hub's own tick.
struct Sequence {
    int32_t step = 0;
    int32_t stampMs = kIdleStampMs;
};

// Called on every poll without a request, so the stamp keeps moving and the first wait counts from
// the last poll before the request appeared.
void Restart(Sequence& sequence) {
    sequence.step = 0;
    sequence.stampMs = StampNowMs();
}

// Runs the sequence's next step when it is due; true when one ran.
template <int N>
bool RunDueStep(Sequence& sequence, const Step (&steps)[N], int32_t& stampMs) {
    // A finished sequence stays here and does nothing until its caller sets step back to 0.
    if (sequence.step >= N) return false;
    // An idle stamp, as after a reset, starts the wait now instead of measuring from a time that
    // was never set.
    if (stampMs == kIdleStampMs) {
        stampMs = StampNowMs();
        return false;
    }
    const Step& step = steps[sequence.step];
    // One step at most runs per call, and the next wait starts from this call, so a late poll
    // delays the rest of the dialogue rather than running several steps together.
    if (MsSince(stampMs) <= step.waitMs) return false;
    // Step and stamp are updated before the effect runs. For a timed connection stampMs is the
    // hub's tick, and its Finish effect sets that tick to idle; stamping afterwards would
    // overwrite the idle value and the request would never end.
    ++sequence.step;
    stampMs = StampBeforeNowMs(step.stampBackMs);
    if (step.effect != nullptr) step.effect();
    if (step.phrase != kNoPhrase) Announce(step.phrase);
    return true;
}

RadioAudioRecord& Radio() { return *radioAudioRecord; }
bool InterphoneConnected() { return Radio().groundInterphoneConnected != 0; }
bool RequestSet(uint32_t bit) { return (hubMainRecord->groundRequestBits & bit) != 0; }
// The bits of the other requests share this word, so only the given one is masked out.
void ClearRequest(uint32_t bit) { hubMainRecord->groundRequestBits &= ~bit; }
// Used where a ground question closes, whether the disconnection was carried out or put off.
void ClearReminders() {
    RadioAudioRecord& r = Radio();
    r.externalAirReminderGiven = r.externalPowerReminderGiven = r.externalServicesReminderGiven = 0;
    r.furtherReminderGiven = r.interphoneReminderGiven = 0;
}

// The sound loops, so it goes on until StopHorn; the volume is read once, at the start.
void StartHorn() {
    PlaySoundWithVolume(soundBuffers[SOUND_GROUNDHORN], GaugeSoundVolume(), DSBPLAY_LOOPING,
                        cockpitStateRecord->viewMode, SOUND_MODE_OUTSIDE_LOUDER);
}
void StopHorn() { StartSound(soundBuffers[SOUND_GROUNDHORN], 0, cockpitStateRecord->viewMode, SOUND_MODE_OUTSIDE_LOUDER); }

// ---- The ground call -------------------------------------------------------------

struct GroundCall {
    // Idle means that no call is under way, and the next CallGroundCrew starts one.
    int32_t callStampMs = kIdleStampMs;
    // Idle until the crew has answered; then the wait for the connection counts from here.
    int32_t answerStampMs = kIdleStampMs;
    // Keeps StopHorn to one run per call, since the 3 s condition stays true on later polls.
    bool hornStopped = false;
};

// ---- The service requests ----------------------------------------------------------

struct ServiceRequest {
    uint32_t bit;
    const Step* steps;
    int32_t stepCount;
};

// Like the other closing effects of the service requests, this clears its request bit. Without
// that the sequence would stay past its last step and could not be started again.
void RestowRat() {
    hydraulicsRecord->ramAirTurbineState = 0;
    ClearRequest(GROUND_REQUEST_RAT_RESTOW);
    Radio().groundReminderDelaySelector = 0;
}
void RestowMasks() {
    pressurizationRecord->passengerOxygenDeployed = 0;
    cockpitStateRecord->passengerOxygenSupply = kRestowedOxygenSupply;
    ClearRequest(GROUND_REQUEST_OXYGEN_MASKS_RESTOW);
    Radio().groundReminderDelaySelector = 0;
}
// Fills the engine, APU and cargo bottles together, whichever of them were used, and puts the
// cargo discharge switch back to 0.
void RefillBottles() {
    OverheadRecord& o = *overheadRecord;
    o.engineBottle1Charged = o.engineBottle2Charged = o.apuBottleCharged = kFireBottleFull;
    alertRecord->cargoBottle1Pressure = alertRecord->cargoBottle2Pressure = kFireBottleFull;
    alertRecord->cargoFireDischargeSwitch = 0;
    ClearRequest(GROUND_REQUEST_FIRE_BOTTLE_REFILL);
    Radio().groundReminderDelaySelector = 0;
}
void ReconnectDrives() {
    electricalRecord->rightDriveConnected = 1;
    electricalRecord->leftDriveConnected = 1;
    ClearRequest(GROUND_REQUEST_DRIVE_RECONNECTION);
    Radio().groundReminderDelaySelector = 0;
}
// SendMessageA returns only after the window has handled the message, so the hub has dealt with it
// before the step's phrase is said.
void AskHubToRepair() { SendMessageA(hubMainRecord->simulatorWindow, kGroundServicesMessage, 0, 0); }
void FinishRepair() {
    AskHubToRepair();
    Radio().groundReminderDelaySelector = 0;
    ClearRequest(GROUND_REQUEST_FAILURE_REPAIR);
}

// The first two entries of this table, and of the others run after CallGroundCrew, must remain the
// call and the answer. When the ground call has just greeted the crew, the runner starts at index
// 2 to leave them out. With the interphone already connected, this table takes 1 + 2 + 3 + 5 + 10
// = 21 s.
const Step kRatSteps[] = {{1000, PHRASE_COCKPIT_CALLS_GROUND, nullptr, 0},  {2000, PHRASE_GROUND_ANSWERS, nullptr, 0},
                          {3000, PHRASE_REQUEST_RAT_RESTOW, nullptr, 0},    {5000, PHRASE_ROGER, nullptr, 0},
                          {10000, PHRASE_RAT_RESTOWED, RestowRat, 0}};
const Step kMaskSteps[] = {{1000, PHRASE_COCKPIT_CALLS_GROUND, nullptr, 0}, {2000, PHRASE_GROUND_ANSWERS, nullptr, 0},
                           {3000, PHRASE_REQUEST_MASKS_RESTOW, nullptr, 0}, {5000, PHRASE_ROGER, nullptr, 0},
                           {10000, PHRASE_MASKS_RESTOWED, RestowMasks, 0}};
const Step kBottleSteps[] = {{1000, PHRASE_COCKPIT_CALLS_GROUND, nullptr, 0}, {2000, PHRASE_GROUND_ANSWERS, nullptr, 0},
                             {3000, PHRASE_REQUEST_BOTTLE_REFILL, nullptr, 0}, {5000, PHRASE_WORKING_ON_IT, nullptr, 0},
                             {3000, PHRASE_THANK_YOU, nullptr, 0},            {10000, kNoPhrase, RefillBottles, 0}};
const Step kDriveSteps[] = {{1000, PHRASE_COCKPIT_CALLS_GROUND, nullptr, 0},      {2000, PHRASE_GROUND_ANSWERS, nullptr, 0},
                            {3000, PHRASE_REQUEST_DRIVE_RECONNECTION, nullptr, 0}, {5000, PHRASE_WORKING_ON_IT, nullptr, 0},
                            {3000, PHRASE_THANK_YOU, nullptr, 0},                 {10000, kNoPhrase, ReconnectDrives, 0}};
const Step kRepairSteps[] = {{1000, PHRASE_COCKPIT_CALLS_GROUND, nullptr, 0}, {2000, PHRASE_GROUND_ANSWERS, nullptr, 0},
                             {3000, PHRASE_REQUEST_REPAIR, nullptr, 0},       {5000, PHRASE_ROGER, nullptr, 0},
                             {10000, PHRASE_REPAIRS_DONE, AskHubToRepair, 0}, {5000, PHRASE_THANK_YOU, FinishRepair, 0}};
// Index of the first AskHubToRepair entry in kRepairSteps; it has to change with any entry added
// or removed before that one.
constexpr int32_t kRepairWorkStep = 4;   // the step the access door is open before

// ---- The interphone request ---------------------------------------------------------

void ConnectInterphone() {
    ClearRequest(GROUND_REQUEST_INTERPHONE);
    Radio().groundReminderDelaySelector = 0;
    Radio().groundInterphoneConnected = 1;
}
// Also drops any pushback distance still set in the hub record.
void DisconnectInterphone() {
    ClearRequest(GROUND_REQUEST_INTERPHONE);
    Radio().groundInterphoneConnected = 0;
    Radio().groundReminderDelaySelector = 0;
    hubMainRecord->pushbackDistanceM = 0;
}
// Not connected: the horn, the answer, and the interphone connected.
const Step kInterphoneConnectSteps[] = {{0, kNoPhrase, StartHorn, 0},        {kHornMs, kNoPhrase, StopHorn, 0},
                                        {kAnswerMs - kHornMs, PHRASE_GROUND_ANSWERS, nullptr, 0},
                                        {3000, PHRASE_STANDBY, nullptr, 0}, {3000, PHRASE_ROGER, ConnectInterphone, 0}};
// Runs with the interphone connected, so it needs no horn; the whole exchange takes 1 + 5 + 3 + 3
// = 12 s.
const Step kInterphoneDisconnectSteps[] = {{1000, PHRASE_COCKPIT_CALLS_GROUND, nullptr, 0},
                                           {5000, PHRASE_GROUND_ANSWERS, nullptr, 0},
                                           {3000, PHRASE_REQUEST_INTERPHONE_DISCONNECTION, nullptr, 0},
                                           {3000, PHRASE_INTERPHONE_DISCONNECTED, DisconnectInterphone, 0}};

// ---- The ground questions -------------------------------------------------------------

enum QuestionStep {
    QUESTION_CALL,
    QUESTION_GO_AHEAD,
    QUESTION_ASK,
    // Has no time limit: the question stays here until an answer is given or its request bit is
    // cleared.
    QUESTION_AWAIT_ANSWER,
    QUESTION_ACCEPTED,
    // For the external services this is still a wait, 10 s long, before they are cut. For the
    // interphone nothing is left to do.
    QUESTION_DONE,
    // Reached from QUESTION_AWAIT_ANSWER when the pilot answers standby; it closes the request
    // without disconnecting anything.
    QUESTION_STANDING_BY,
};

// What sets one ground question apart from another; RunQuestion holds the course they share.
struct GroundQuestion {
    uint32_t bit;
    int32_t question;
    int32_t acceptance;
    void (*disconnect)();   // the services it ends; NULL: the interphone
};

void DisconnectExternalAir() { pneumaticsRecord->groundAirConnected = 0; }
void DisconnectExternalPower() { apuRecord->externalPower = EXTERNAL_POWER_NONE; }
void DisconnectExternalServices() {
    DisconnectExternalAir();
    DisconnectExternalPower();
}

constexpr GroundQuestion kServicesQuestion = {GROUND_REQUEST_DISCONNECT_EXTERNAL_SERVICES,
                                              PHRASE_ASK_SERVICES_DISCONNECTION, PHRASE_ACCEPT_SERVICES_DISCONNECTION,
                                              DisconnectExternalServices};
constexpr GroundQuestion kPowerQuestion = {GROUND_REQUEST_DISCONNECT_EXTERNAL_POWER, PHRASE_ASK_POWER_DISCONNECTION,
                                           PHRASE_ACCEPT_POWER_DISCONNECTION, DisconnectExternalPower};
constexpr GroundQuestion kAirQuestion = {GROUND_REQUEST_DISCONNECT_EXTERNAL_AIR, PHRASE_ASK_AIR_DISCONNECTION,
                                         PHRASE_ACCEPT_AIR_DISCONNECTION, DisconnectExternalAir};
constexpr GroundQuestion kInterphoneQuestion = {GROUND_REQUEST_DISCONNECT_INTERPHONE,
                                                PHRASE_ASK_INTERPHONE_DISCONNECTION,
                                                PHRASE_ACCEPT_INTERPHONE_DISCONNECTION, nullptr};

// ---- The cabin call to the cockpit ------------------------------------------------------

void AnnouncePendingCall() { Announce(systemsState.cabinCalls.pendingCockpitCall); }
// Reacts to the call 5 s after it was announced. The door question is repeated with the answer
// menu, but only if cabinDoorQuestionAsked is still 0; the door closed and oxygen reports get a
// thank you. Clearing the pending call lets RunCabinCallToCockpit rewind.
void FinishCabinCall() {
    CabinCallStationsState& calls = systemsState.cabinCalls;
    RadioAudioRecord& r = Radio();
    switch (calls.pendingCockpitCall) {
        case PHRASE_CABIN_DOOR_QUESTION:
            if (r.cabinDoorQuestionAsked == 0) {
                r.groundQuestionAnswer = GROUND_ANSWER_PENDING;
                r.cabinDoorQuestionAsked = 1;
                Announce(PHRASE_CABIN_DOOR_QUESTION, ANNOUNCE_WITH_ANSWER_MENU);
            }
            break;
        case PHRASE_CABIN_DOOR_CLOSED:
        case PHRASE_CABIN_OXYGEN: Announce(PHRASE_THANK_YOU); break;
        default: break;
    }
    calls.pendingCockpitCall = 0;
}
// The pending call is itself a phrase number, so the last two steps announce through their effects
// and carry no phrase of their own.
const Step kCabinCallSteps[] = {{1000, PHRASE_CABIN_CALLS_COCKPIT, nullptr, 0},
                                {2000, kNoPhrase, AnnouncePendingCall, 0},
                                {5000, kNoPhrase, FinishCabinCall, 0}};

// ---- The timed connections ------------------------------------------------------------

void FinishPowerConnection() {
    // With power already requested by the time the crew finishes, it goes straight on; otherwise
    // it is only made available.
    apuRecord->externalPower = apuRecord->externalPowerRequest != 0 ? EXTERNAL_POWER_ON : EXTERNAL_POWER_AVAILABLE;
    // Setting the tick to idle is what ends the request, as in the other three Finish functions
    // here.
    hubMainRecord->externalPowerConnectTickMs = kIdleStampMs;
    Radio().groundReminderDelaySelector = 0;
}
void FinishPowerDisconnection() {
    apuRecord->externalPower = EXTERNAL_POWER_NONE;
    Radio().groundReminderDelaySelector = 0;
    hubMainRecord->externalPowerDisconnectTickMs = kIdleStampMs;
}
void FinishAirConnection() {
    pneumaticsRecord->groundAirConnected = 1;
    hubMainRecord->externalAirConnectTickMs = kIdleStampMs;
    Radio().groundReminderDelaySelector = 0;
}
void FinishAirDisconnection() {
    pneumaticsRecord->groundAirConnected = 0;
    hubMainRecord->externalAirDisconnectTickMs = kIdleStampMs;
    Radio().groundReminderDelaySelector = 0;
}

// Stamping back shortens the next wait. The request stamps 9000 ms in the past, so the 12000 ms
// wait lasts 3 s; the roger stamps 12000 back, so the 18000 ms wait lasts 6 s. In all, 1 + 2 + 3 +
// 3 + 6 = 15 s.
const Step kPowerConnectionSteps[] = {{1000, PHRASE_COCKPIT_CALLS_GROUND, nullptr, 0},
                                      {2000, PHRASE_GROUND_ANSWERS, nullptr, 0},
                                      {3000, PHRASE_REQUEST_POWER_CONNECTION, nullptr, 9000},
                                      {12000, PHRASE_ROGER, nullptr, 12000},
                                      {18000, PHRASE_POWER_CONNECTED, FinishPowerConnection, 0}};
const Step kPowerDisconnectionSteps[] = {{1000, PHRASE_COCKPIT_CALLS_GROUND, nullptr, 0},
                                         {2000, PHRASE_GROUND_ANSWERS, nullptr, 0},
                                         {3000, PHRASE_REQUEST_POWER_DISCONNECTION, nullptr, 9000},
                                         {14000, PHRASE_ROGER, nullptr, 14000},
                                         {21000, PHRASE_POWER_DISCONNECTED, FinishPowerDisconnection, 0}};
const Step kAirConnectionSteps[] = {{1000, PHRASE_COCKPIT_CALLS_GROUND, nullptr, 0},
                                    {2000, PHRASE_GROUND_ANSWERS, nullptr, 0},
                                    {3000, PHRASE_REQUEST_AIR_CONNECTION, nullptr, 9000},
                                    {12000, PHRASE_ROGER, nullptr, 12000},
                                    {18000, PHRASE_AIR_CONNECTED, FinishAirConnection, 0}};
// The waits really are 1, 2, 3, 14 - 10 = 4 and 20 - 14 = 6 s, 16 s in all.
const Step kAirDisconnectionSteps[] = {{1000, PHRASE_COCKPIT_CALLS_GROUND, nullptr, 0},
                                       {2000, PHRASE_GROUND_ANSWERS, nullptr, 0},
                                       {3000, PHRASE_REQUEST_AIR_DISCONNECTION, nullptr, 10000},
                                       {14000, PHRASE_ROGER, nullptr, 14000},
                                       {20000, PHRASE_AIR_DISCONNECTED, FinishAirDisconnection, 0}};

// Indexes GroundRequestState::timed; TIMED_REQUESTS is its size and must stay last.
enum TimedRequest { POWER_CONNECTION, POWER_DISCONNECTION, AIR_CONNECTION, AIR_DISCONNECTION, TIMED_REQUESTS };

// Progress of every request, kept between polls. Each has its own sequence, but the ground call is
// a single one, so requests made together wait on the same horn and answer.
struct GroundRequestState {
    GroundCall call;
    Sequence rat;
    Sequence masks;
    Sequence bottles;
    Sequence drives;
    Sequence repair;
    Sequence interphone;
    bool interphoneWasConnected = false;
    Sequence question[4];   // services, power, air, interphone
    Sequence cabinCall;
    Sequence timed[TIMED_REQUESTS];
};

GroundRequestState state;

// Polls one service request. The crew must be on the interphone before the table goes on, and this
// is checked on every poll: if the interphone is disconnected halfway, a new ground call is made
// and the table resumes from index 2.
template <int N>
void RunServiceRequest(Sequence& sequence, uint32_t bit, const Step (&steps)[N]) {
    if (!RequestSet(bit)) {
        Restart(sequence);
        return;
    }
    if (CallGroundCrew() == 0) {
        // The ground call itself greeted the crew.
        sequence.step = 2;
        // Renewed on each poll during the ground call, so the 3 s before the request is spoken
        // count from the end of the call.
        sequence.stampMs = StampNowMs();
        return;
    }
    RunDueStep(sequence, steps, sequence.stampMs);
}

// Polls one question from the ground. Its course depends on the pilot's answer, so it is a switch
// over QuestionStep instead of a step table.
void RunQuestion(Sequence& sequence, const GroundQuestion& q) {
    if (!RequestSet(q.bit)) {
        Restart(sequence);
        return;
    }
    RadioAudioRecord& r = Radio();
    // Taken once, before any step change, so the time always belongs to the step being handled.
    const uint32_t since = MsSince(sequence.stampMs);
    auto next = [&sequence](int32_t step) {
        sequence.step = step;
        sequence.stampMs = StampNowMs();
    };
    switch (sequence.step) {
        case QUESTION_CALL:
            // A question about external services needs the interphone, so a missing one is
            // connected at once and the spoken call is left out. The interphone question skips
            // this, as it would connect the very thing it asks to remove.
            if (q.disconnect != nullptr && r.groundInterphoneConnected == 0) {
                r.groundInterphoneConnected = 1;
                next(QUESTION_GO_AHEAD);
            } else if (since >= 1001) {
                Announce(PHRASE_GROUND_CALLS_COCKPIT);
                next(QUESTION_GO_AHEAD);
            }
            break;
        case QUESTION_GO_AHEAD:
            if (since >= 2001) {
                Announce(PHRASE_GO_AHEAD);
                next(QUESTION_ASK);
            }
            break;
        case QUESTION_ASK:
            if (since > 3000) {
                Announce(q.question);
                // Set to pending before waiting, because the answer field is shared by all the
                // questions and may still hold the reply to an earlier one.
                r.groundQuestionAnswer = GROUND_ANSWER_PENDING;
                Announce(q.question, ANNOUNCE_WITH_ANSWER_MENU);
                next(QUESTION_AWAIT_ANSWER);
            }
            break;
        case QUESTION_AWAIT_ANSWER:
            if (r.groundQuestionAnswer == GROUND_ANSWER_ACCEPTED) {
                Announce(q.acceptance);
                next(QUESTION_ACCEPTED);
            } else if (r.groundQuestionAnswer == GROUND_ANSWER_STANDBY) {
                Announce(PHRASE_STANDBY);
                next(QUESTION_STANDING_BY);
            }
            break;
        case QUESTION_ACCEPTED:
            if (since <= 5000) break;
            // The interphone is cut here, 5 s after the acceptance. External services only get a
            // roger now and are cut in QUESTION_DONE, more than 10 s later.
            if (q.disconnect == nullptr) {
                Announce(PHRASE_INTERPHONE_DISCONNECTED);
                r.groundInterphoneConnected = 0;
                r.groundQuestionAnswer = GROUND_ANSWER_STANDBY;
                ClearReminders();
                ClearRequest(q.bit);
                next(QUESTION_DONE);
                break;
            }
            Announce(PHRASE_ROGER);
            next(QUESTION_DONE);
            break;
        case QUESTION_DONE:
            if (q.disconnect == nullptr || since <= 10000) break;
            q.disconnect();
            // Standby is also the resting value of the answer once a question has closed.
            r.groundQuestionAnswer = GROUND_ANSWER_STANDBY;
            r.groundReminderDelaySelector = 0;
            ClearReminders();
            ClearRequest(q.bit);
            // The step stays at QUESTION_DONE; the next poll finds the bit clear, and Restart
            // takes it back to QUESTION_CALL.
            next(QUESTION_DONE);
            break;
        case QUESTION_STANDING_BY:
            if (since <= 3000) break;
            Announce(PHRASE_ROGER);
            ClearRequest(q.bit);
            // After a refusal the reminder delay goes back to its reset value, not to 0 as after a
            // completed disconnection.
            r.groundReminderDelaySelector = kGroundReminderDelayAtReset;
            ClearReminders();
            r.groundQuestionAnswer = GROUND_ANSWER_STANDBY;
            next(QUESTION_DONE);
            break;
        default: break;
    }
}

// Polls one timed connection. The hub's tick serves both as the request, when it is not idle, and
// as the stamp of the last step, so it is rewritten as the sequence moves on.
template <int N>
void RunTimedSequence(Sequence& sequence, int32_t& startTickMs, const Step (&steps)[N]) {
    if (startTickMs == kIdleStampMs) {
        sequence.step = 0;
        return;
    }
    if (CallGroundCrew() == 0) {
        sequence.step = 2;
        startTickMs = StampNowMs();
        return;
    }
    RunDueStep(sequence, steps, startTickMs);
}

}  // namespace

// Gets the ground crew on the interphone, returning 1 once it is connected and 0 while the call
// goes on. It advances only when called, so callers repeat it on each poll. From the start of the
// horn to the connection takes about 5 + 1 = 6 s.
int32_t CallGroundCrew() {
    GroundCall& call = state.call;
    if (InterphoneConnected()) return 1;
    if (call.callStampMs == kIdleStampMs) {
        call = {};
        call.callStampMs = StampNowMs();
        StartHorn();
        return 0;
    }
    const uint32_t since = MsSince(call.callStampMs);
    if (!call.hornStopped && since > kHornMs) {
        StopHorn();
        call.hornStopped = true;
    }
    if (call.answerStampMs == kIdleStampMs) {
        if (since > kAnswerMs) {
            Announce(PHRASE_GROUND_ANSWERS);
            call.answerStampMs = StampNowMs();
        }
        return 0;
    }
    if (MsSince(call.answerStampMs) <= kConnectAfterAnswerMs) return 0;
    Radio().groundInterphoneConnected = 1;
    // Back to idle, so that a later call, after the interphone has been disconnected, starts again
    // with the horn.
    call = {};
    return 1;
}

void RunRestowRatRequest() { RunServiceRequest(state.rat, GROUND_REQUEST_RAT_RESTOW, kRatSteps); }
void RunRestowOxygenMasksRequest() { RunServiceRequest(state.masks, GROUND_REQUEST_OXYGEN_MASKS_RESTOW, kMaskSteps); }
void RunRefillFireBottlesRequest() {
    RunServiceRequest(state.bottles, GROUND_REQUEST_FIRE_BOTTLE_REFILL, kBottleSteps);
}
void RunReconnectGeneratorDrivesRequest() {
    RunServiceRequest(state.drives, GROUND_REQUEST_DRIVE_RECONNECTION, kDriveSteps);
}

void RunRepairFailuresRequest() {
    Sequence& sequence = state.repair;
    RunServiceRequest(sequence, GROUND_REQUEST_FAILURE_REPAIR, kRepairSteps);
    // Step 4 is next to run only between the roger and the repair message, so the stamp used below
    // is the moment the crew went to work.
    if (!RequestSet(GROUND_REQUEST_FAILURE_REPAIR) || sequence.step != kRepairWorkStep) return;
    const uint32_t working = MsSince(sequence.stampMs);
    // The repair message follows at 10 s and moves the step on, so the closing time must stay
    // below that to leave polls in which the door can close. Closing does not depend on being on
    // the ground, while opening does.
    if (working > kAccessDoorClosesMs) {
        doorsGroundRecord->accessDoorOpen = 0;
    } else if (working > kAccessDoorOpensMs && afdsRecord->airGroundState == AIR_GROUND_GROUND) {
        doorsGroundRecord->accessDoorOpen = 1;
    }
}

void RunInterphoneRequest() {
    Sequence& sequence = state.interphone;
    if (!RequestSet(GROUND_REQUEST_INTERPHONE)) {
        Restart(sequence);
        return;
    }
    // The request connects a disconnected interphone and disconnects a connected one.
    if (sequence.step == 0) state.interphoneWasConnected = InterphoneConnected();
    // The choice of table is fixed once the first step has run. If another request connects the
    // interphone in the meantime, this dialogue still finishes in the table it began with. Neither
    // table goes through CallGroundCrew: the connecting one sounds the horn itself.
    if (state.interphoneWasConnected) RunDueStep(sequence, kInterphoneDisconnectSteps, sequence.stampMs);
    else RunDueStep(sequence, kInterphoneConnectSteps, sequence.stampMs);
}

void RunDisconnectServicesRequest() { RunQuestion(state.question[0], kServicesQuestion); }
void RunDisconnectPowerRequest() { RunQuestion(state.question[1], kPowerQuestion); }
void RunDisconnectAirRequest() { RunQuestion(state.question[2], kAirQuestion); }
void RunDisconnectInterphoneRequest() { RunQuestion(state.question[3], kInterphoneQuestion); }

void RunCabinCallToCockpit() {
    Sequence& sequence = state.cabinCall;
    if (systemsState.cabinCalls.pendingCockpitCall == 0) {
        Restart(sequence);
        return;
    }
    RunDueStep(sequence, kCabinCallSteps, sequence.stampMs);
}

void RunTimedExternalPower() {
    HubMainRecord& hub = *hubMainRecord;
    RunTimedSequence(state.timed[POWER_CONNECTION], hub.externalPowerConnectTickMs, kPowerConnectionSteps);
    RunTimedSequence(state.timed[POWER_DISCONNECTION], hub.externalPowerDisconnectTickMs, kPowerDisconnectionSteps);
}

void RunTimedExternalAir() {
    HubMainRecord& hub = *hubMainRecord;
    RunTimedSequence(state.timed[AIR_CONNECTION], hub.externalAirConnectTickMs, kAirConnectionSteps);
    RunTimedSequence(state.timed[AIR_DISCONNECTION], hub.externalAirDisconnectTickMs, kAirDisconnectionSteps);
}

// Clears progress only. Request bits and hub ticks stay as they are, so a request still set begins
// its dialogue again.
void ResetGroundRequestState() { state = {}; }
