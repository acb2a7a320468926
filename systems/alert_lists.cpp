/*
 * Turns the messages raised each frame into an ordered list, a ten-line display, tone requests and
 * master lights. Adding and removing keep three views in step: messageList holds numbers by slot,
 * messagePositions holds each number's 1-based slot (0 for absent, or the cancelled marker), and
 * the counters mark where warnings and cautions end. Changing one without the others misplaces
 * later inserts. Raised messages also fill the tone slots, which ServeAlertTonesAndLights reads
 * after the messages, held back by the flags that UpdateTakeoffInhibits set before them.
 */
#include "systems/alert_lists.h"

#include <cstring>

#include "afds/module/module_values.h"
#include "afds/module/afds_services.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"

namespace {

// A number's range is its class: warnings up to kLastWarning, cautions up to kLastCaution, then
// advisories. Slot, colour and tone all follow from it.
constexpr int32_t kFirstCaution = kLastWarning + 1;
constexpr int32_t kFirstAdvisory = kLastCaution + 1;
// Warnings 12..18 have their own aural; during a test they request no tone.
constexpr int32_t kFirstSilentDuringTest = 12;
constexpr int32_t kMessagesPerPage = 10;
constexpr int32_t kLastPage = 4;
constexpr int32_t kRecallIndicatorOffset = 100;
constexpr int32_t kChangedMark = 7;
constexpr int32_t kHeldRepeatTicks = 54;
constexpr int32_t kRepeatTicks = 36;
constexpr int32_t kRecallTicks = 36;
constexpr int32_t kMasterRequestTicks = 4;
constexpr double kInhibitClearAboveFt = 400.0;
constexpr int32_t kInhibitHoldTicks = 360;

// One of the two tone queues and how the service plays it.
struct ToneService {
    int32_t stampTick = kNoValue;
    int32_t playedLatch = 0;
};

struct AlertListState {
    // The status page: line count, each number's 1-based line, each line's number.
    int32_t statusCount = 0;
    uint8_t statusPosition[kStatusTextCount] = {};
    uint8_t statusOrder[kAlertDisplayLines] = {};
    // The display as last shown (-1: never, so the first refresh marks a change).
    int32_t shownNumbers[kAlertDisplayLines] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t shownIndicator = -1;
    ToneService warning;
    ToneService caution;
    // Set when a bell condition begins and kept while a fire state stands, so pulling the handle
    // stops the bell but leaves fireWarningActive on.
    bool fireFlag = false;
    bool bellLatch = false;
    int32_t masterRequestTick = kNoValue;
    int32_t recallTick = kNoValue;
    int32_t viewMode = -1;
};

AlertListState state;

bool TestSwitchHeld() { return alertRecord->fireTestHeld != 0 || alertRecord->secondTestHeld != 0; }

bool BothStartSelectorsSet() {
    return overheadRecord->leftStartSelector != 0 && overheadRecord->rightStartSelector != 0;
}

bool ValidAlertNumber(int32_t number) { return number > 0 && number <= kLastAlertMessage; }

// Moves the occupied slots [from, T) one slot up, keeping each moved number's
// position; slot `from` is then free.
void OpenSlot(AlertRecord* a, int32_t from) {
    // From the top down, so each number is copied before its slot is overwritten. This writes slot
    // messageCount, so the limit check in AddAlertMessage has to come first.
    for (int32_t i = a->messageCount; i > from; --i) {
        const int32_t number = a->messageList[i - 1];
        a->messageList[i] = number;
        if (ValidAlertNumber(number) && a->messagePositions[number] != kMessagePositionCancelled) {
            ++a->messagePositions[number];
        }
    }
}

// Moves the occupied slots after `index` one slot down over it and frees the last.
void CloseSlot(AlertRecord* a, int32_t index, int32_t count) {
    // count is the length before the removal. With count 5 and index 1, slots 2 to 4 move to 1 to
    // 3 and slot 4 becomes 0.
    for (int32_t i = index; i + 1 < count; ++i) {
        const int32_t number = a->messageList[i + 1];
        a->messageList[i] = number;
        if (ValidAlertNumber(number) && a->messagePositions[number] != kMessagePositionCancelled) {
            --a->messagePositions[number];
        }
    }
    if (count > 0 && count <= kAlertListSlots) a->messageList[count - 1] = 0;
}

// Call it before raising messageCount, which OpenSlot takes as the number of occupied slots. The
// counters are left to the caller.
void Insert(AlertRecord* a, int32_t index, int32_t number) {
    OpenSlot(a, index);
    a->messageList[index] = number;
    a->messagePositions[number] = index + 1;
}

int32_t LastPageFor(int32_t count) {
    if (count <= 10) return 0;
    if (count <= 20) return 1;
    if (count <= 30) return 2;
    if (count <= 40) return 3;
    return kLastPage;
}

void ClearSlots(int32_t* slots) {
    for (int32_t i = 0; i < kToneSlots; ++i) slots[i] = 0;
}

// The highest request speaks for the whole queue, so slot order does not matter. During a tone
// failure the queue reads as empty although its slots keep their requests.
int32_t ToneGrade(const int32_t* slots) {
    int32_t grade = 0;
    for (int32_t i = 0; i < kToneSlots; ++i) {
        const int16_t request = static_cast<int16_t>(slots[i]);
        if (request > grade) grade = request;
    }
    return alertRecord->alertingFailureState >= ALERTING_FAILURE_NO_TONES ? 0 : grade;
}

// One queue: a request sounds once per interval at most (held requests once in
// all), and requests 1 and 3 are dropped after their first interval.
void ServeQueue(ToneService& tone, int32_t* slots, int32_t grade, bool inhibited, bool mayPlay, int32_t sound) {
    if (grade > 0 && !inhibited) {
        // An unstamped queue is served without waiting; after that more than 54 ticks must pass
        // for a held request and more than 36 for the others.
        const bool first = tone.stampTick == kNoValue;
        const int32_t interval = grade == kToneRequestHeld ? kHeldRepeatTicks : kRepeatTicks;
        if (first || ElapsedTicks(tone.stampTick) > interval) {
            // Grades below kToneRequestOnce take their turn without a sound. When mayPlay is
            // false, a held request tries again after the next interval, whereas a once request is
            // latched below and stays silent.
            if (grade >= kToneRequestOnce && tone.playedLatch == 0 && mayPlay) {
                PlaySystemsSound(sound);
                tone.playedLatch = 1;
            }
            if (grade == 1 || grade == kToneRequestOnce) {
                tone.playedLatch = 1;
                // The slots survive the first pass so that the grade keeps the master light on for
                // an interval. The next pass empties them, and a frame that then finds grade 0
                // rearms the queue.
                if (!first) ClearSlots(slots);
            }
            tone.stampTick = CurrentTick();
        }
    } else {
        // An inhibited request counts as new once the inhibit lifts, so a held one sounds then. A
        // tone failure sets the latch instead, so requests still standing when it ends stay
        // silent.
        tone.stampTick = kNoValue;
        tone.playedLatch = alertRecord->alertingFailureState >= ALERTING_FAILURE_NO_TONES ? 1 : 0;
    }
}

bool FireStateStands() {
    const OverheadRecord* o = overheadRecord;
    return o->leftEngineState == ENGINE_STATE_FIRE || o->rightEngineState == ENGINE_STATE_FIRE ||
           apuRecord->apuFault == APU_FAULT_FIRE;
}

void ServeFireBell() {
    const OverheadRecord* o = overheadRecord;
    const bool condition = (o->leftEngineState == ENGINE_STATE_FIRE && o->leftFireHandlePulled == 0) ||
                           (o->rightEngineState == ENGINE_STATE_FIRE && o->rightFireHandlePulled == 0) ||
                           (apuRecord->apuFault == APU_FAULT_FIRE && o->apuFireHandlePulled == 0) || TestSwitchHeld();
    if (condition && !state.bellLatch) {
        state.fireFlag = true;
        // Under the inhibit the latch stays open, so this branch is tried every frame and the bell
        // starts as soon as the inhibit ends.
        if (alertRecord->takeoffWarningInhibit == 0) {
            state.bellLatch = true;
            StartLoopingSound(SOUND_FIRE, SOUND_MODE_COCKPIT_ONLY);
        }
    } else if (condition && state.bellLatch) {
        // Silenced by the master switch: the bell stays off while the fire lasts.
        if (alertRecord->silenceRequest != 0) {
            ControlHubSound(soundBuffers[SOUND_FIRE], 0, SOUND_CONTROL_VOLUME, SOUND_MODE_COCKPIT_ONLY);
            StopSound(soundBuffers[SOUND_FIRE]);
        }
    } else if (!condition && state.bellLatch) {
        state.bellLatch = false;
        StopLoopingSound(SOUND_FIRE, SOUND_MODE_COCKPIT_ONLY);
    }
    const bool fire = FireStateStands();
    alertRecord->fireWarningActive = (fire && state.fireFlag) || TestSwitchHeld() ? 1 : 0;
    if (!fire) state.fireFlag = false;
}

void ServeMasterSwitch() {
    AlertRecord* a = alertRecord;
    if (a->silenceRequest == 0) {
        state.masterRequestTick = kNoValue;
        return;
    }
    // The request stays up for more than kMasterRequestTicks, so tones queued in that time are
    // dropped as well. ServeFireBell runs earlier in the frame and needs to see the request before
    // it is cleared here.
    ClearSlots(a->warningToneSlots);
    ClearSlots(a->cautionToneSlots);
    if (state.masterRequestTick == kNoValue) state.masterRequestTick = CurrentTick();
    if (ElapsedTicks(state.masterRequestTick) > kMasterRequestTicks) {
        a->silenceRequest = 0;
        state.masterRequestTick = kNoValue;
    }
}

void UpdateMasterLights(int32_t warningGrade, int32_t cautionGrade) {
    AlertRecord* a = alertRecord;
    const bool fuelControlOn =
        engineFuelRecord->leftFuelControlSwitch != 0 || engineFuelRecord->rightFuelControlSwitch != 0;
    // Three outcomes: on, off, or left as it was. With a caution queued under
    // takeoffCautionInhibit and no fire test, neither branch applies, so a lit light stays lit and
    // a dark one stays dark.
    if ((cautionGrade > 0 && a->takeoffCautionInhibit == 0) || (a->fireTestHeld != 0 && fuelControlOn)) {
        a->masterCautionLight = 1;
    } else if ((a->fireTestHeld != 0 && !fuelControlOn) || cautionGrade == 0) {
        a->masterCautionLight = 0;
    }
    a->masterWarningLight = warningGrade > 0 || TestSwitchHeld() ? 1 : 0;
}

void ServeRecallTimeout() {
    AlertRecord* a = alertRecord;
    if (a->recallFlag == 0) {
        state.recallTick = CurrentTick();
    } else if (ElapsedTicks(state.recallTick) > kRecallTicks) {
        a->recallFlag = 0;
        RefreshAlertDisplay(afdsRecord, a);
    }
}

}  // namespace

int32_t QueueCautionTone(int32_t request, AlertRecord* alert) {
    if (alert == nullptr) return 0;
    for (int32_t slot = 0; slot < kToneSlots; ++slot) {
        if (alert->cautionToneSlots[slot] == 0) {
            alert->cautionToneSlots[slot] = static_cast<uint8_t>(request);   // the request is taken as a byte
            return slot + 1;
        }
    }
    return 0;
}

int32_t QueueWarningTone(int32_t request, AlertRecord* alert) {
    if (alert == nullptr) return 0;
    for (int32_t slot = 0; slot < kToneSlots; ++slot) {
        if (alert->warningToneSlots[slot] == 0) {
            alert->warningToneSlots[slot] = static_cast<uint8_t>(request);
            return slot + 1;
        }
    }
    return 0;
}

int32_t ClearCautionToneSlot(int32_t slot, AlertRecord* alert) {
    if (alert != nullptr && slot >= 1 && slot <= kToneSlots) alert->cautionToneSlots[slot - 1] = 0;
    return 0;
}

// count is the number of messages ahead of the new one, which is its slot index: 9 gives page 0,
// 10 gives page 1, and 40 or more the last page.
void SelectAlertPage(int32_t count) {
    if (alertRecord->recallFlag != 0) return;
    alertRecord->currentPage = count < 40 ? count / kMessagesPerPage : kLastPage;
    if (count < 0) alertRecord->currentPage = 0;
}

void AddAlertMessage(int32_t number) {
    AlertRecord* a = alertRecord;
    // A cancelled number also has a nonzero position, so a condition that persists is not listed
    // again until it is recalled, or removed and raised anew.
    if (!ValidAlertNumber(number) || a->messagePositions[number] != 0) return;
    if (a->messageCount >= kMaxListedMessages) {
        RefreshAlertDisplay(afdsRecord, a);
        return;
    }
    if (number <= kLastWarning) {
        if (a->recallFlag == 0) a->currentPage = 0;
        Insert(a, 0, number);
        ++a->messageCount;
        ++a->warningCautionCount;
        ++a->warningCount;
        if (number < kFirstSilentDuringTest) QueueWarningTone(kToneRequestHeld, a);
        else if (!TestSwitchHeld()) QueueWarningTone(kToneRequestSilent, a);
    } else if (number <= kLastCaution) {
        // While either selector is at 0, cautions and advisories are not taken up. Their position
        // stays 0, so a later call can add them.
        if (!BothStartSelectorsSet()) return;
        SelectAlertPage(a->warningCount);
        // The counters are the insertion points: with 2 warnings and 3 cautions, a new caution
        // takes slot 2 and a new advisory slot 5.
        Insert(a, a->warningCount, number);
        ++a->messageCount;
        ++a->warningCautionCount;
        // After a recall the cancelled cautions come through here again; they are not new, so they
        // request no tone.
        if (a->recallFlag == 0 && a->fireTestHeld == 0) QueueCautionTone(kToneRequestHeld, a);
    } else {
        if (!BothStartSelectorsSet()) return;
        if (a->warningCount == 0) SelectAlertPage(a->warningCautionCount);
        Insert(a, a->warningCautionCount, number);
        ++a->messageCount;
    }
    RefreshAlertDisplay(afdsRecord, a);
}

void RemoveAlertMessage(int32_t number) {
    AlertRecord* a = alertRecord;
    if (!ValidAlertNumber(number)) return;
    const int32_t position = a->messagePositions[number];
    if (position == 0) return;
    a->messagePositions[number] = 0;
    // A cancelled message has no slot and is no longer counted. Forgetting the marker is enough,
    // and lets it be raised as new.
    if (position == kMessagePositionCancelled) {
        RefreshAlertDisplay(afdsRecord, a);
        return;
    }
    const int32_t count = a->messageCount;
    if (a->messageCount > 0) --a->messageCount;
    if (number <= kLastCaution && a->warningCautionCount > 0) --a->warningCautionCount;
    if (number <= kLastWarning && a->warningCount > 0) --a->warningCount;
    if (position <= kAlertListSlots - 1) CloseSlot(a, position - 1, count);
    const int32_t lastPage = LastPageFor(a->messageCount);
    // Keeps the display from staying on a page past the end: when 11 messages become 10, page 1
    // becomes page 0.
    if (a->currentPage > lastPage) a->currentPage = lastPage;
    if (a->warningCautionCount == a->warningCount) ClearSlots(a->cautionToneSlots);
    if (a->warningCount == 0) ClearSlots(a->warningToneSlots);
    RefreshAlertDisplay(afdsRecord, a);
}

int32_t RefreshAlertDisplay(AfdsRecord*, AlertRecord* a) {
    const int32_t page = a->currentPage < 0 || a->currentPage > kLastPage ? 0 : a->currentPage;
    for (int32_t line = 0; line < kAlertDisplayLines; ++line) {
        int32_t number = a->messageList[page * kMessagesPerPage + line] & 0xff;
        if (a->alertingFailureState >= ALERTING_FAILURE_BLANK_DISPLAY || number > kLastAlertMessage) number = 0;
        if (number != state.shownNumbers[line]) a->displayChanged = kChangedMark;
        state.shownNumbers[line] = number;
        AlertDisplayLine& shown = a->displayLines[line];
        shown.colour = number >= kFirstAdvisory ? ALERT_ADVISORY : (number < kFirstCaution ? ALERT_WARNING : ALERT_CAUTION);
        shown.text = a->alertTexts[number];
    }
    // 0 when one page is enough, else the 1-based page, with 100 added during a recall: 25
    // messages at page index 2 give 3, or 103 while recalled.
    int32_t indicator = a->messageCount <= kMessagesPerPage ? 0 : page + 1;
    if (a->recallFlag != 0) indicator += kRecallIndicatorOffset;
    if (indicator != state.shownIndicator) a->displayChanged = kChangedMark;
    state.shownIndicator = indicator;
    const uint8_t indicatorByte = static_cast<uint8_t>(indicator);
    std::memcpy(&a->pageIndicator, &indicatorByte, 1);   // the gauge reads the low byte only
    return indicator;
}

BOOL FSAPI CancelAlertMessages(PPIXPOINT, FLAGS32) {
    AlertRecord* a = alertRecord;
    PlaySwitchClick(0);
    if (a->alertingFailureState >= ALERTING_FAILURE_BLANK_DISPLAY) return 0;
    // Each press turns one page. With 25 messages, two presses from page 0 show pages 1 and 2 and
    // the third cancels; with 10 or fewer the first press cancels.
    ++a->currentPage;
    if (a->currentPage > LastPageFor(a->messageCount)) {
        // Paged through the whole list: every caution and advisory is cancelled.
        a->currentPage = 0;
        for (int32_t number = kFirstCaution; number <= kLastAlertMessage; ++number) {
            const int32_t position = a->messagePositions[number];
            if (position == 0 || position == kMessagePositionCancelled) continue;
            // Zeroing the slots needs no closing up: the warnings occupy the slots in front, and
            // their count becomes the new length below.
            if (position <= kAlertListSlots) a->messageList[position - 1] = 0;
            a->messagePositions[number] = kMessagePositionCancelled;
        }
        a->messageCount = a->warningCautionCount = a->warningCount;
        a->cancelledFlag = 1;
        a->autothrottleDisconnectAlert = 0;
    }
    RefreshAlertDisplay(afdsRecord, a);
    return 0;
}

BOOL FSAPI RecallAlertMessages(PPIXPOINT, FLAGS32) {
    AlertRecord* a = alertRecord;
    PlaySwitchClick(0);
    if (a->alertingFailureState >= ALERTING_FAILURE_BLANK_DISPLAY) return 0;
    if (a->cancelledFlag != 0) {
        for (int32_t number = kFirstCaution; number <= kLastAlertMessage; ++number) {
            // Back to 0, not into the list: the next AddAlertMessage for a condition that still
            // stands lists it again, and one that has ended stays away.
            if (a->messagePositions[number] == kMessagePositionCancelled) a->messagePositions[number] = 0;
        }
        a->cancelledFlag = 0;
    }
    a->currentPage = 0;
    a->recallFlag = 1;
    RefreshAlertDisplay(afdsRecord, a);
    return 0;
}

void AddStatusMessage(int32_t number) {
    AlertRecord* a = alertRecord;
    if (number <= 0 || number > kLastStatusMessage || state.statusPosition[number] != 0) return;
    // A full page ignores the message, and its position stays 0, so ShowStatusMessage tries again
    // on its next call.
    if (state.statusCount >= kAlertDisplayLines) return;
    const int32_t line = state.statusCount;
    a->statusLines[line].colour = ALERT_STATUS;
    a->statusLines[line].text = a->statusTexts[number];
    state.statusOrder[line] = static_cast<uint8_t>(number);
    ++state.statusCount;
    state.statusPosition[number] = static_cast<uint8_t>(state.statusCount);
    a->statusChanged = kChangedMark;
}

void RemoveStatusMessage(int32_t number) {
    AlertRecord* a = alertRecord;
    if (number <= 0 || number > kLastStatusMessage || state.statusPosition[number] == 0) return;
    const int32_t removedLine = state.statusPosition[number] - 1;
    state.statusPosition[number] = 0;
    if (state.statusCount > 0) --state.statusCount;
    // Runs one line past the new count so that the blank below overwrites the old last line. With
    // messages 5, 8, 9 and 8 removed, 9 moves to line index 1, its position falls from 3 to 2, and
    // index 2 goes empty.
    for (int32_t line = removedLine; line <= state.statusCount && line < kAlertDisplayLines; ++line) {
        if (line == kAlertDisplayLines - 1) {
            state.statusOrder[line] = 0;
            a->statusLines[line].colour = ALERT_STATUS;
            a->statusLines[line].text = a->statusTexts[0];
            continue;
        }
        state.statusOrder[line] = state.statusOrder[line + 1];
        a->statusLines[line] = a->statusLines[line + 1];
        const int32_t moved = state.statusOrder[line];
        if (moved != 0 && state.statusPosition[moved] > 0) --state.statusPosition[moved];
    }
    a->statusChanged = kChangedMark;
}

int32_t StatusMessageShown(int32_t number) {
    return number > 0 && number <= kLastStatusMessage && state.statusPosition[number] != 0 ? 1 : 0;
}

void ShowStatusMessage(int32_t number, bool stands) {
    if (stands && !StatusMessageShown(number)) AddStatusMessage(number);
    else if (!stands && StatusMessageShown(number)) RemoveStatusMessage(number);
}

void UpdateTakeoffInhibits() {
    AlertRecord* a = alertRecord;
    int32_t& stamp = systemsState.takeoffInhibitTick;
    switch (afdsRecord->airGroundState) {
        case AIR_GROUND_GROUND:
        case AIR_GROUND_TOUCHDOWN:
            a->takeoffCautionInhibit = a->takeoffWarningInhibit = 0;
            // Kept current until liftoff, so the airborne case measures time since leaving the
            // ground.
            stamp = CurrentTick();
            break;
        case AIR_GROUND_TAKEOFF_ROLL:
            a->takeoffCautionInhibit = 1;
            // The roll only sets this flag, so slowing back below speedVr keeps the warning
            // inhibit.
            if (afdsRecord->speedVr < SystemsIndicatedAirspeedKt()) a->takeoffWarningInhibit = 1;
            stamp = CurrentTick();
            break;
        case AIR_GROUND_AIRBORNE:
            if (afdsRecord->radioHeight > kInhibitClearAboveFt || ElapsedTicks(stamp) > kInhibitHoldTicks) {
                a->takeoffCautionInhibit = a->takeoffWarningInhibit = 0;
            }
            break;
        default:
            break;
    }
}

void ServeAlertTonesAndLights() {
    AlertRecord* a = alertRecord;
    if (!BusPowered(electricalRecord->batteryBus)) {
        ClearSlots(a->warningToneSlots);
        ClearSlots(a->cautionToneSlots);
    }
    // Both grades are sampled before ServeQueue and ServeMasterSwitch clear slots, so the master
    // lights follow such a clearing one frame later.
    const int32_t warningGrade = ToneGrade(a->warningToneSlots);
    ServeQueue(state.warning, a->warningToneSlots, warningGrade, a->takeoffWarningInhibit != 0, !TestSwitchHeld(),
               SOUND_WARNING);
    ServeFireBell();
    const int32_t cautionGrade = ToneGrade(a->cautionToneSlots);
    const bool cautionMayPlay = a->fireTestHeld == 0 && SimToken(TOKEN_ON_GROUND) == 0.0;
    ServeQueue(state.caution, a->cautionToneSlots, cautionGrade, a->takeoffCautionInhibit != 0, cautionMayPlay,
               SOUND_CAUTION);
    ServeMasterSwitch();
    UpdateMasterLights(warningGrade, cautionGrade);
    ServeRecallTimeout();
    if (cockpitStateRecord->viewMode != state.viewMode) a->displayChanged = kChangedMark;
    state.viewMode = cockpitStateRecord->viewMode;
}

// Resets only the private state; the list, positions and tone slots in the AlertRecord are not
// touched. shownNumbers returns to -1, so the next refresh marks the display changed.
void ResetAlertListState() { state = {}; }
