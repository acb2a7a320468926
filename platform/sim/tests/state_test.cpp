/*
 * Checks the simulator state directly, without gauges or frames being run: the clock and the tick
 * token derived from it, plain tokens, named variables, simulation variables and key events. Each
 * test builds its own SimState, drives it through the setters, AdvanceClock or TriggerKeyEvent,
 * and reads it back. The three tick tests belong together: the count from zero, its wrap at 65536,
 * and its course after a gauge or script has set it.
 */
#include <gtest/gtest.h>

#include "sim/key_event_effects.h"
#include "sim/sim_state.h"

namespace sim {
namespace {

TEST(TickToken, CountsEighteenTicksASecondTruncated) {
    SimState state;
    struct Case {
        uint32_t advanceMs;
        double ticks;   // after the advance, from the start
    } const cases[] = {
        {0, 0}, {55, 0}, {1, 1},   // 56 ms x 18 = 1008: the first tick
        {944, 18},                 // one second
        {1000, 36},
        {55, 36}, {1, 37},         // 2055 ms x 18 = 36990; the 37th tick at 2056 ms
    };
    // The cases share one clock, so their order matters and each advance adds to the last. The
    // count comes from the total time, not from each step: 55 ms are 990 thousandths of a tick and
    // give 0, and the single ms after them completes the first tick.
    for (const Case& c : cases) {
        state.AdvanceClock(c.advanceMs);
        EXPECT_EQ(state.Token(kTickToken), c.ticks) << "at " << state.ElapsedMs() << " ms";
    }
}

TEST(TickToken, WrapsAtSixteenBitsOnTheClock) {
    SimState state;
    // 65536 ticks take 3640888.9 ms: one ms before the wrap and the wrap itself.
    state.AdvanceClock(3640888);
    EXPECT_EQ(state.Token(kTickToken), 65535.0);
    state.AdvanceClock(1);
    EXPECT_EQ(state.Token(kTickToken), 0.0);
    state.AdvanceClock(1000);
    EXPECT_EQ(state.Token(kTickToken), 18.0);
}

TEST(TickToken, WhenSetCountsOnFromTheValueAndWraps) {
    SimState state;
    state.AdvanceClock(500);
    // Setting moves the count but leaves the clock alone: later ticks are added to the value set
    // here.
    state.SetToken(kTickToken, 65530);
    EXPECT_EQ(state.Token(kTickToken), 65530.0);
    state.AdvanceClock(1000);
    EXPECT_EQ(state.Token(kTickToken), 12.0);   // 65530 + 18 - 65536
}

TEST(Tokens, NeverSetReadZeroAndKeepTheirValue) {
    SimState state;
    EXPECT_EQ(state.Token(0x4F), 0.0);
    state.SetToken(0x4F, 270.5);
    // A caller may hold on to this address, so the 512 tokens added next must not move the value.
    const double* storage = state.TokenStorage(0x4F);
    for (uint32_t id = 0x200; id < 0x400; ++id) state.SetToken(id, id);   // the table grows
    EXPECT_EQ(state.Token(0x4F), 270.5);
    EXPECT_EQ(storage, state.TokenStorage(0x4F));
}

TEST(NamedVariables, RegisterOnceAndFindWithoutRegardToCase) {
    SimState state;
    const uint32_t id = state.RegisterNamedVariable("ZOMACaptFD");
    // Registering a known name again gives the first id, in whatever case it is written, and the
    // name keeps its first spelling.
    EXPECT_EQ(state.RegisterNamedVariable("zomacaptfd"), id);
    EXPECT_EQ(state.CheckNamedVariable("ZOMACAPTFD"), id);
    EXPECT_EQ(state.CheckNamedVariable("ZOMAFOFD"), kUnknownNamedVariable);
    state.SetNamedVariableValue(id, 1.0);
    EXPECT_EQ(state.NamedVariableValue(id), 1.0);
    EXPECT_STREQ(state.NamedVariableName(id), "ZOMACaptFD");
}

TEST(NamedVariables, UnknownIdsAreIgnoredSafely) {
    SimState state;
    const uint32_t id = state.RegisterNamedVariable("A");
    state.SetNamedVariableValue(kUnknownNamedVariable, 5.0);   // check's -1, passed on unchecked
    // Only one name is registered, so id + 1 belongs to none. Writes to such an id are dropped,
    // and reads give 0 or a null name.
    state.SetNamedVariableValue(id + 1, 5.0);
    EXPECT_EQ(state.NamedVariableValue(id), 0.0);
    EXPECT_EQ(state.NamedVariableValue(kUnknownNamedVariable), 0.0);
    EXPECT_EQ(state.NamedVariableName(id + 1), nullptr);
    EXPECT_EQ(state.CheckNamedVariable("B"), kUnknownNamedVariable);
}

TEST(SimVariables, AreKeptByKindNameAndIndex) {
    SimState state;
    // The result is an optional: a known variable that was never set holds 0, whereas an unknown
    // kind or name holds nothing. The comparison with 0.0 fails for an empty one.
    EXPECT_EQ(state.SimVariable('A', "EXIT OPEN", 1), 0.0);
    state.SetSimVariable('A', "exit open", 1, 1.0);
    EXPECT_EQ(state.SimVariable('A', "EXIT OPEN", 1), 1.0);
    EXPECT_EQ(state.SimVariable('A', "EXIT OPEN", 0), 0.0);
    EXPECT_FALSE(state.SimVariable('P', "EXIT OPEN", 1).has_value());
    EXPECT_FALSE(state.SimVariable('A', "NO SUCH VARIABLE", 0).has_value());
}

TEST(KeyEvents, AreLoggedWithTheFrameAndApplyTheirEffect) {
    SimState state;
    // Makes the frame number 1, which the records below must carry.
    state.BeginFrame();
    state.TriggerKeyEvent(0x102C1, 0);   // a toggle event of the table
    state.TriggerKeyEvent(0x10172, 7);   // one without an effect
    ASSERT_EQ(state.KeyEvents().size(), 2u);
    EXPECT_EQ(state.KeyEvents()[1].eventId, 0x10172u);
    EXPECT_EQ(state.KeyEvents()[1].value, 7u);
    EXPECT_EQ(state.KeyEvents()[1].frame, 1u);
    // The first event turned the token from 0 to 1, and sending it again turns it back. An event
    // without an effect is logged all the same.
    EXPECT_EQ(state.Token(0x16C), 1.0);
    state.TriggerKeyEvent(0x102C1, 0);
    EXPECT_EQ(state.Token(0x16C), 0.0);
    state.ClearKeyEvents();
    EXPECT_TRUE(state.KeyEvents().empty());
}

}  // namespace
}  // namespace sim
