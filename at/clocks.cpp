#include "at/clocks.h"

#include "at/at_tokens.h"
#include "gaugekit/hub_records.h"

// The time tokens: seconds, hours, minutes and the day of the year.
static constexpr GAUGE_TOKEN kSecondToken = 5;
static constexpr GAUGE_TOKEN kHourToken = 6;
static constexpr GAUGE_TOKEN kMinuteToken = 7;
static constexpr GAUGE_TOKEN kDayToken = 8;
// Above this the time tokens have been read at least once (day 0 is no day).
static constexpr double kClockReadHours = 13.0;

// Set at load; cleared by the first re-basing, not by a reconnect.
static int32_t clockFirstCycle = 1;

void StepChronometer(ClockTimerBlock* block, double clockHours) {
    switch (block->chrState) {
        case CHR_RESET:
            block->chrState = CHR_RUNNING;
            block->chrStartHours = static_cast<float>(clockHours);
            block->chrHours = 0.0f;
            break;
        case CHR_RUNNING:
            block->chrState = CHR_STOPPED;
            break;
        default:
            block->chrState = CHR_RESET;
            block->chrHours = 0.0f;
            break;
    }
}

void SetElapsedTimeSwitch(ClockTimerBlock* block, double clockHours, int32_t position) {
    switch (position) {
        case ET_SWITCH_HOLD:
            block->etMode = ET_HELD;
            break;
        case ET_SWITCH_RUN:
            block->etMode = ET_COUNTING;
            block->etStartHours = block->etStartHours == 0.0f ? static_cast<float>(clockHours)
                                                               : static_cast<float>(clockHours - block->etHours);
            break;
        case ET_SWITCH_RESET:
            block->etHours = 0.0f;
            block->etStartHours = 0.0f;
            block->etMode = ET_HELD;
            break;
        default:
            break;
    }
}

static void CountOn(ClockTimerBlock* block, double t) {
    if (block->chrState == CHR_RUNNING) block->chrHours = static_cast<float>(t - block->chrStartHours);
    if (block->etMode != ET_HELD) block->etHours = static_cast<float>(t - block->etStartHours);
}

void UpdateClockValues() {
    CockpitStateRecord* c = cockpitStateRecord;
    if (c == nullptr) return;
    const double t = TokenValue(kDayToken) * 24.0 + TokenValue(kHourToken) + TokenValue(kMinuteToken) / 60.0 +
                     TokenValue(kSecondToken) / 3600.0;
    // After a load the ET values go on from what the record held.
    if (clockFirstCycle != 0 && t > kClockReadHours) {
        clockFirstCycle = 0;
        for (ClockTimerBlock* block : {&c->captainClock, &c->firstOfficerClock}) {
            if (block->etHours > 0.0f) block->etStartHours = static_cast<float>(t - block->etHours);
        }
    }
    c->clockHours = t;
    CountOn(&c->captainClock, t);
    CountOn(&c->firstOfficerClock, t);
}

void ResetClocks() { clockFirstCycle = 1; }
