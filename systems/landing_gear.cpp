/*
 * Turns the gear handle into a lever position, and the lever and handle into a timed sequence of
 * doors, transit and leg locks. Each frame works on a copy of the GearFlapsRecord that is stored
 * back after the last step, so the helpers see one another's changes in call order. The sequence
 * is set again from the lever first, then the handle is followed, then the gear is moved, and last
 * the effective selection and the alternate extension are judged. The wind noise depends on the
 * simulator's gear position and speed alone, not on that sequence.
 */
#include "systems/landing_gear.h"

#include <algorithm>

#include "afds/module/module_values.h"
#include "afds/module/afds_services.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"

namespace {

constexpr double kHandleUp = 0.0;
constexpr double kHandleDown = 16383.0;
constexpr double kGearFullyDown = 16383.0;

// The sequence's times in ticks after its start, one entry drawn per leg.
constexpr int32_t kTimeChoices = 5;
// The longest nose time, 180, is below the shortest main leg time, 210, so in an extension the
// nose gear locks first. No entry may fall below 100, or RunExtension would take it for a
// retraction time.
constexpr int32_t kNoseExtensionTicks[kTimeChoices] = {100, 110, 120, 150, 180};
constexpr int32_t kMainLegTicks[kTimeChoices] = {210, 240, 270, 300, 330};   // also the sequence's end
constexpr int32_t kRetractionLegTicks[kTimeChoices] = {40, 45, 50, 55, 60};
constexpr int32_t kExtensionEndAfterMainTicks = 10;
constexpr int32_t kDoorsOpenAfterTicks = 10;
constexpr int32_t kTransitShownAfterTicks = 30;
constexpr int32_t kDoorsCloseAfterTicks = 130;
// A nose time in this range belongs to a retraction: going down again restarts.
constexpr int32_t kRetractionTimeLowest = 1;
constexpr int32_t kRetractionTimeHighest = 99;

constexpr int32_t kDisagreementTicks = 648;          // 36 s
constexpr int32_t kAlternateExtensionEndTicks = 54;  // 3 s after the sequence finished

// The wind noise: above 10000 of the left gear's travel, louder to fully down,
// and only above 80 kt.
constexpr double kNoiseFromGearPosition = 10000.0;
constexpr double kNoiseGearSpan = 6383.0;
constexpr double kNoiseFromKt = 80.0;

struct LandingGearState {
    ConfirmationTimer sequence;   // not running: the gear is set again from the lever
    // Compared with the present failure, so that the end of a lock brings one more reset from the
    // lever.
    int32_t failureAtReset = 0;
    ConfirmationTimer disagreement;
    ConfirmationTimer alternateRequestOff;   // restarted while no alternate extension is asked for
    bool noisePlaying = false;
    double noiseLevel = 0.0;
};

LandingGearState state;

struct GearInputs {
    int32_t nowTick;
    bool onGround;
    double handle;
    double positionNose;
    bool simulatorGearFree;
    uint32_t centerPsi;
    int32_t rat;
    bool rightMainBus;
    bool batteryBus;
    bool hold;
};

// Unsigned for the comparisons with the lever constants: a negative value would count as very
// large, on the down side of the middle.
uint32_t Lever(const GearFlapsRecord& g) { return static_cast<uint32_t>(g.gearLever); }

int32_t DrawTimeIndex() {
    // The top draw of 32767 gives 5, one past the tables, hence the limit to 4.
    const int32_t index = kTimeChoices * SystemsRandom() / 32767;
    return std::min(index, kTimeChoices - 1);
}

void SetLegs(GearFlapsRecord& g, int32_t down) { g.noseGearDownLocked = g.leftGearDownLocked = g.rightGearDownLocked = down; }

// The gear as the lever has it: at load, after the hold, and when a locked gear is freed.
void ResetSequence(GearFlapsRecord& g, const GearInputs& in) {
    const bool resetDue = !state.sequence.running ||
                          (state.failureAtReset == GEAR_FAILURE_LOCKED && g.gearFailure != GEAR_FAILURE_LOCKED);
    if (!resetDue) return;
    g.gearSequenceCompletion = g.gearInTransit = g.gearDoorOpen = 0;
    // A lever exactly at the middle counts as down here, unlike in FollowHandle, where the middle
    // matches neither side.
    if (Lever(g) < GEAR_LEVER_MIDDLE) {
        SetLegs(g, 0);
        g.gearSequenceCompletion = kGearSequenceRetracted;
    } else {
        SetLegs(g, 1);
        g.gearSequenceCompletion = kGearSequenceExtended;
    }
    StartConfirmation(state.sequence, in.nowTick);
    state.failureAtReset = g.gearFailure;
}

// The lever follows the handle in flight; without the right main bus the gear
// cannot come up, so the lever stays in between and the handle goes down again.
void FollowHandle(GearFlapsRecord& g, const GearInputs& in) {
    if (in.onGround || g.alternateGearSwitch != 0) return;
    // Must come before the plain up case below, which would otherwise raise the lever without the
    // bus. During an alternate extension this case is passed over and the lever may go up.
    if (in.handle == kHandleUp && Lever(g) > GEAR_LEVER_MIDDLE && !in.rightMainBus && g.alternateExtensionInProgress == 0) {
        g.gearLever = GEAR_LEVER_MOVING_UP;
        SendEvent(EVENT_GEAR_DOWN, 0);
    } else if (in.handle == kHandleDown && Lever(g) < GEAR_LEVER_MIDDLE) {
        g.gearLever = GEAR_LEVER_DOWN;
    } else if (in.handle == kHandleUp && Lever(g) > GEAR_LEVER_MIDDLE) {
        g.gearLever = GEAR_LEVER_UP;
    }
}

bool GearCanMove(const GearFlapsRecord& g, const GearInputs& in) {
    if ((in.onGround && in.positionNose == kGearFullyDown) || g.gearFailure == GEAR_FAILURE_LOCKED) return false;
    // Normal operation needs centre pressure from something other than the RAT alone; the
    // alternate way needs no pressure, only the battery bus and a nose gear not yet fully down.
    if (g.alternateGearSwitch == 0) return in.centerPsi >= kCenterPressureSufficientPsi && in.rat != RAT_SOLE_CENTER_SOURCE;
    return in.batteryBus && in.positionNose < kGearFullyDown;
}

void StartSequence(GearFlapsRecord& g, int32_t nowTick, bool extending) {
    if (extending) {
        g.noseLegCompletionTick = kNoseExtensionTicks[DrawTimeIndex()];
        g.leftLegCompletionTick = kMainLegTicks[DrawTimeIndex()];
        g.rightLegCompletionTick = kMainLegTicks[DrawTimeIndex()];
        // The later main leg sets the end: times of 240 and 300 finish the sequence at 310.
        g.gearSequenceCompletion = std::max(g.leftLegCompletionTick, g.rightLegCompletionTick) + kExtensionEndAfterMainTicks;
    } else {
        g.noseLegCompletionTick = kRetractionLegTicks[DrawTimeIndex()];
        g.leftLegCompletionTick = kRetractionLegTicks[DrawTimeIndex()];
        // One draw serves both the right leg and the end: index 2 unlocks the leg after 50 ticks
        // and ends the sequence after 270.
        const int32_t last = DrawTimeIndex();
        g.rightLegCompletionTick = kRetractionLegTicks[last];
        g.gearSequenceCompletion = kMainLegTicks[last];
    }
    StartConfirmation(state.sequence, nowTick);
}

// Doors, transit and legs along a running sequence; each leg takes its place
// once its time has passed.
void RunSequence(GearFlapsRecord& g, const GearInputs& in, bool extending) {
    // The tests below are repeated every frame, and later lines override earlier ones: past 130
    // ticks the door is first set open and then closed again in the same call.
    const int32_t t = ConfirmationTicks(state.sequence, in.nowTick);
    const int32_t legState = extending ? 1 : 0;
    if (t > kDoorsOpenAfterTicks) g.gearDoorOpen = 1;
    if (t > kTransitShownAfterTicks) g.gearInTransit = 1;
    // An extension with the lever not down, as an alternate one can be, leaves the doors open.
    if (t > kDoorsCloseAfterTicks && (!extending || Lever(g) == GEAR_LEVER_DOWN)) g.gearDoorOpen = 0;
    if (t > g.noseLegCompletionTick) g.noseGearDownLocked = legState;
    if (t > g.leftLegCompletionTick) g.leftGearDownLocked = legState;
    if (t > g.rightLegCompletionTick) g.rightGearDownLocked = legState;
    if (t > g.gearSequenceCompletion) {
        // Transit was set again above, so it must be cleared after that. Without centre pressure,
        // or with the lever not down, an extension ends with transit still shown.
        if (!extending || (in.centerPsi >= kCenterPressureSufficientPsi && Lever(g) == GEAR_LEVER_DOWN)) g.gearInTransit = 0;
        // The field holds either an end time in ticks or one of these two marks, so the marks must
        // not equal a time the tables can give, 210 to 340.
        g.gearSequenceCompletion = extending ? kGearSequenceExtended : kGearSequenceRetracted;
    }
}

void RunExtension(GearFlapsRecord& g, const GearInputs& in) {
    const bool afterRetraction =
        g.noseLegCompletionTick >= kRetractionTimeLowest && g.noseLegCompletionTick <= kRetractionTimeHighest;
    // The restart happens once, because StartSequence replaces the nose time of 40 to 60 with one
    // of at least 100.
    if (g.gearSequenceCompletion == kGearSequenceRetracted || afterRetraction) StartSequence(g, in.nowTick, true);
    else if (g.gearSequenceCompletion != kGearSequenceExtended) RunSequence(g, in, true);
}

void RunRetraction(GearFlapsRecord& g, const GearInputs& in) {
    // An extension cut short by the handle is not restarted: its clock and drawn times run on, and
    // only the state given to the legs changes.
    if (g.gearSequenceCompletion == kGearSequenceExtended) StartSequence(g, in.nowTick, false);
    else if (g.gearSequenceCompletion != kGearSequenceRetracted) RunSequence(g, in, false);
}

// The selection the gear acts on changes only with the power to move it.
void UpdateSelection(GearFlapsRecord& g, const GearInputs& in) {
    const bool powered = (in.centerPsi >= kCenterPressureSufficientPsi || in.rat >= RAT_AT_SPEED) && in.rightMainBus;
    // Without power the old selection stays, which is how lever and selection come to disagree.
    // The disagreement is reported after 36 s without a break and withdrawn as soon as they match.
    if (powered) {
        if (Lever(g) < GEAR_LEVER_DOWN) g.effectiveGearSelection = 0;
        else if (Lever(g) == GEAR_LEVER_DOWN) g.effectiveGearSelection = 1;
    }
    const bool disagree = (Lever(g) < GEAR_LEVER_DOWN && g.effectiveGearSelection == 1) ||
                          (Lever(g) == GEAR_LEVER_DOWN && g.effectiveGearSelection == 0);
    if (!disagree) {
        CancelConfirmation(state.disagreement);
        g.gearDisagreement = 0;
        return;
    }
    if (!state.disagreement.running) StartConfirmation(state.disagreement, in.nowTick);
    if (ConfirmationElapsed(state.disagreement, kDisagreementTicks, in.nowTick)) g.gearDisagreement = 1;
}

void EndAlternateExtension(GearFlapsRecord& g, const GearInputs& in) {
    if (g.alternateExtensionInProgress == 0) {
        // Renewed on each frame without a request, so the timer gives the age of the request.
        StartConfirmation(state.alternateRequestOff, in.nowTick);
        return;
    }
    // A request standing since the module's load counts from its first frame.
    if (!state.alternateRequestOff.running) StartConfirmation(state.alternateRequestOff, in.nowTick);
    const bool finished = g.gearSequenceCompletion == kGearSequenceExtended || g.gearSequenceCompletion == kGearSequenceRetracted;
    // The 54 ticks count from the request, not from the end of the sequence. Without them, a
    // request made while the gear still stands at an end mark would be dropped at once.
    if (finished && ConfirmationElapsed(state.alternateRequestOff, kAlternateExtensionEndTicks, in.nowTick)) {
        g.alternateExtensionInProgress = 0;
    }
}

GearInputs ReadInputs() {
    GearInputs in = {};
    in.hold = hubMainRecord->holdFlag != 0;
    in.nowTick = CurrentTick();
    in.onGround = SimToken(TOKEN_ON_GROUND) != 0.0;
    in.handle = SimToken(TOKEN_GEAR_HANDLE);
    in.positionNose = SimToken(TOKEN_GEAR_POSITION_CENTER);
    in.simulatorGearFree = SimToken(TOKEN_GEAR_CAN_MOVE) != 0.0;
    // Taken as an unsigned 16-bit number, so the pressure comparisons never see a negative value.
    in.centerPsi = static_cast<uint16_t>(hydraulicsRecord->centerPressurePsi);
    in.rat = hydraulicsRecord->ramAirTurbineState;
    in.rightMainBus = BusPowered(electricalRecord->rightMainAcBus);
    in.batteryBus = BusPowered(electricalRecord->batteryBus);
    return in;
}

}  // namespace

void UpdateLandingGear() {
    const GearInputs in = ReadInputs();
    // Must precede ResetSequence: the stopped timer is what makes it set the gear from the lever,
    // on every held frame.
    if (in.hold) CancelConfirmation(state.sequence);
    GearFlapsRecord g = *gearFlapsRecord;
    ResetSequence(g, in);
    FollowHandle(g, in);
    if (in.onGround && in.positionNose == kGearFullyDown) SetLegs(g, 1);

    const bool canMove = GearCanMove(g, in);
    // The event is a toggle, so it may be sent only when the simulator disagrees; sent otherwise,
    // it would undo the right setting.
    if (canMove != in.simulatorGearFree) SendEvent(EVENT_GEAR_CAN_MOVE_TOGGLE, 0);
    if (in.handle == kHandleDown && canMove) RunExtension(g, in);
    // Extension above needs only permission to move; retraction also requires flight, and the
    // right main bus or an alternate extension in progress.
    if (!in.onGround && in.handle == kHandleUp && canMove && (in.rightMainBus || g.alternateExtensionInProgress != 0)) {
        RunRetraction(g, in);
    }
    if (!canMove) g.gearInTransit = 0;

    UpdateSelection(g, in);
    EndAlternateExtension(g, in);
    *gearFlapsRecord = g;
    UpdateGearNoise();
}

void UpdateGearNoise() {
    const double above = (SimToken(TOKEN_GEAR_POSITION_LEFT) - kNoiseFromGearPosition) / kNoiseGearSpan;
    const double byGear = std::max(0.0, above) * 100.0;
    const double bySpeed = SimToken(TOKEN_IAS_KT) - kNoiseFromKt;
    // The smaller of the two governs: half of the travel span gives 50, but at 110 kt the speed
    // allows only 30. Fully down and above 180 kt the level is 100.
    const double level = std::min(byGear, bySpeed);
    LPDIRECTSOUNDBUFFER buffer = soundBuffers[SOUND_GEAR];
    if (level > 0.0) {
        if (!state.noisePlaying) {
            ControlHubSound(buffer, static_cast<int32_t>(level), SOUND_CONTROL_START, SOUND_MODE_COCKPIT_ONLY);
            state.noisePlaying = true;
        }
        // The last level is 0 when the noise starts, so the first frame passes this test too and
        // sets the volume.
        if (level != state.noiseLevel) {
            StartSound(buffer, static_cast<int32_t>(GaugeSoundVolume() * level * 0.01), cockpitStateRecord->viewMode,
                       SOUND_MODE_COCKPIT_ONLY);
            ControlHubSound(buffer, static_cast<int32_t>(level), SOUND_CONTROL_VOLUME, SOUND_MODE_COCKPIT_ONLY);
            state.noiseLevel = level;
        }
    } else if (state.noisePlaying) {
        StopSound(buffer);
        ControlHubSound(buffer, 0, SOUND_CONTROL_STOP, SOUND_MODE_COCKPIT_ONLY);
        state.noisePlaying = false;
        // Forgotten, so that the noise comes back at the level it stopped at.
        state.noiseLevel = 0.0;
    }
}

void ResetLandingGearState() { state = {}; }
