// The shared logic pieces, each driven one update at a time on a given tick.
#include <gtest/gtest.h>

#include "gaugekit/logic/confirmation_timer.h"
#include "gaugekit/logic/delay.h"
#include "gaugekit/logic/edge_detector.h"
#include "gaugekit/logic/hysteresis.h"
#include "gaugekit/logic/latch.h"
#include "gaugekit/logic/pulse.h"
#include "gaugekit/logic/rate_limiter.h"
#include "gaugekit/logic/ticks.h"

namespace {

TEST(Ticks, CountAcrossTheCounterWrapWithTheWrapAs65535) {
    EXPECT_EQ(TicksBetween(100, 130), 30);
    EXPECT_EQ(TicksBetween(65530, 4), 9);   // 65535 added, not 65536
    EXPECT_EQ(TicksBetween(500, 500), 0);
}

TEST(EdgeDetector, ReportsEachEdgeOnceAtTheUpdateItHappens) {
    const bool inputs[] = {false, true, true, false, false, true};
    const bool rises[] = {false, true, false, false, false, true};
    const bool falls[] = {false, false, false, true, false, false};
    EdgeDetector rising;
    EdgeDetector falling;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(RisingEdge(rising, inputs[i]), rises[i]) << "update " << i;
        EXPECT_EQ(FallingEdge(falling, inputs[i]), falls[i]) << "update " << i;
    }
    EdgeDetector alreadyOn = {.previous = true};
    EXPECT_FALSE(RisingEdge(alreadyOn, true));   // a switch found on at load has not risen
}

TEST(ChangeDetector, FirstUpdateOnlyRemembersThenEveryChangeCounts) {
    ChangeDetector selector;
    EXPECT_FALSE(ValueChanged(selector, 3));
    EXPECT_FALSE(ValueChanged(selector, 3));
    EXPECT_TRUE(ValueChanged(selector, 0));
    EXPECT_TRUE(ValueChanged(selector, 3));
    selector = {};
    EXPECT_FALSE(ValueChanged(selector, 7));   // reset forgets the value
}

TEST(Pulse, FirstUpdateOnlyTakesTheConditionThenEachChangePulsesOnce) {
    const bool inputs[] = {true, true, false, false, true, false};
    const bool rises[] = {false, false, false, false, true, false};   // true at load is no rise
    const bool falls[] = {false, false, true, false, false, true};
    Pulse rising;
    Pulse falling;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(RisingPulse(rising, inputs[i]), rises[i]) << "update " << i;
        EXPECT_EQ(FallingPulse(falling, inputs[i]), falls[i]) << "update " << i;
    }
    falling = {};
    EXPECT_FALSE(FallingPulse(falling, false));   // reset forgets the condition
}

TEST(Hysteresis, SwitchesOnAtTheUpperThresholdAndOffOnlyBelowTheLower) {
    struct Step {
        double value;
        bool output;
    } steps[] = {
        {10000.0, false},   // in the band at the first update: stays off
        {10999.0, false},
        {11000.0, true},    // on at the upper threshold itself
        {9500.0, true},     // the lower threshold still holds it
        {10500.0, true},
        {9499.0, false},
        {10999.0, false},
        {12000.0, true},
    };
    Hysteresis level;
    for (const Step& s : steps) EXPECT_EQ(UpdateHysteresis(level, s.value, 9500.0, 11000.0), s.output) << s.value;
}

TEST(Latch, HoldsUntilResetAndResetWins) {
    Latch latch;
    EXPECT_FALSE(UpdateLatch(latch, false, false));
    EXPECT_TRUE(UpdateLatch(latch, true, false));
    EXPECT_TRUE(UpdateLatch(latch, false, false));
    EXPECT_FALSE(UpdateLatch(latch, true, true));
    EXPECT_FALSE(UpdateLatch(latch, false, false));
}

TEST(DelayOn, TrueAfterMoreThanTheDelayFromTheLastFalseUpdate) {
    struct Step {
        bool input;
        int32_t tick;
        bool output;
    } steps[] = {
        {true, 100, false},    // the first update starts the count
        {true, 118, false},    // 18 ticks: not more than 18
        {true, 119, true},
        {false, 120, false},   // false at once
        {true, 125, false},    // counted from tick 120, the last false update
        {true, 139, true},
    };
    DelayOn delay;
    for (const Step& s : steps) EXPECT_EQ(UpdateDelayOn(delay, s.input, 18, s.tick), s.output) << "tick " << s.tick;

    DelayOn acrossWrap;
    UpdateDelayOn(acrossWrap, false, 18, 65530);
    EXPECT_TRUE(UpdateDelayOn(acrossWrap, true, 18, 14));
    // Held for an hour, the counter wraps past the start: the output stays.
    EXPECT_TRUE(UpdateDelayOn(acrossWrap, true, 18, 65530));
}

TEST(DelayOff, StaysTrueForTheDelayAfterTheInputFalls) {
    struct Step {
        bool input;
        int32_t tick;
        bool output;
    } steps[] = {
        {false, 0, false}, {true, 10, true}, {false, 20, true}, {false, 28, true},
        {false, 29, false}, {true, 30, true}, {false, 65534, false},
    };
    DelayOff delay;
    for (const Step& s : steps) EXPECT_EQ(UpdateDelayOff(delay, s.input, 18, s.tick), s.output) << "tick " << s.tick;
}

TEST(ConfirmationTimer, ConfirmsAfterMoreThanItsTicksAndTellsRepeatedEvents) {
    ConfirmationTimer timer;
    EXPECT_FALSE(ConfirmationElapsed(timer, 0, 50));   // never started
    EXPECT_FALSE(ConfirmationWithin(timer, 3, 50));
    EXPECT_EQ(ConfirmationTicks(timer, 50), 0);

    StartConfirmation(timer, 100);
    EXPECT_TRUE(ConfirmationWithin(timer, 3, 102));
    EXPECT_FALSE(ConfirmationWithin(timer, 3, 103));
    EXPECT_FALSE(ConfirmationElapsed(timer, 25, 125));
    EXPECT_TRUE(ConfirmationElapsed(timer, 25, 126));
    EXPECT_EQ(ConfirmationTicks(timer, 4), 65535 - 100 + 4);   // across the wrap

    StartConfirmation(timer, 130);   // a new event starts it again
    EXPECT_FALSE(ConfirmationElapsed(timer, 25, 140));
    CancelConfirmation(timer);
    EXPECT_FALSE(ConfirmationElapsed(timer, 25, 1000));
}

TEST(RateLimiter, FollowsTheTargetNoFasterThanEachRate) {
    RateLimiter pressure;
    EXPECT_DOUBLE_EQ(UpdateRateLimiter(pressure, 3000.0, 1000.0, 500.0, 1.0), 1000.0);
    EXPECT_DOUBLE_EQ(UpdateRateLimiter(pressure, 3000.0, 1000.0, 500.0, 2.5), 3000.0);   // stops at the target
    EXPECT_DOUBLE_EQ(UpdateRateLimiter(pressure, 0.0, 1000.0, 500.0, 1.0), 2500.0);
    EXPECT_DOUBLE_EQ(UpdateRateLimiter(pressure, 0.0, 1000.0, 0.0, 1.0), 2500.0);        // no fall rate holds
    EXPECT_DOUBLE_EQ(UpdateRateLimiter(pressure, 0.0, 1000.0, 500.0, -1.0), 2500.0);     // time never runs back
    RateLimiter lever = {.output = 40.0};
    EXPECT_DOUBLE_EQ(UpdateRateLimiter(lever, 40.5, 2.0, 2.0, 1.0 / 18.0), 40.0 + 2.0 / 18.0);
}

}  // namespace
