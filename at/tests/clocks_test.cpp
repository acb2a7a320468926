// The clock value, the chronometers and the elapsed-time counters.
#include "at/clocks.h"
#include "at/tests/at_fixture.h"

namespace at_test {
namespace {

class ClockTest : public AtTest {
protected:
    void SetUp() override {
        AtTest::SetUp();
        BindRecords();
    }
    // The time tokens as the 500-ms cycle last read them, then one 100-ms cycle.
    void At(int day, int hour, int minute, int second) {
        for (auto [id, value] : {std::pair{8, day}, {6, hour}, {7, minute}, {5, second}}) {
            Token(id) = value;
            RefreshToken(id);
        }
        UpdateClockValues();
    }
    ClockTimerBlock& captain() { return cockpit().captainClock; }
};

TEST_F(ClockTest, TheClockValueCountsHoursAcrossMidnight) {
    At(5, 10, 30, 36);
    EXPECT_DOUBLE_EQ(cockpit().clockHours, 130.51);
    At(5, 23, 59, 59);
    const double beforeMidnight = cockpit().clockHours;
    At(6, 0, 0, 1);
    EXPECT_NEAR(cockpit().clockHours - beforeMidnight, 2.0 / 3600.0, 1e-9);
}

TEST_F(ClockTest, TheChronometerRunsStopsAndResetsOnItsButton) {
    At(5, 10, 0, 0);
    StepChronometer(&captain(), cockpit().clockHours);
    EXPECT_EQ(captain().chrState, CHR_RUNNING);
    At(5, 10, 30, 0);
    EXPECT_NEAR(captain().chrHours, 0.5f, 1e-4f);
    StepChronometer(&captain(), cockpit().clockHours);
    At(5, 11, 0, 0);
    EXPECT_EQ(captain().chrState, CHR_STOPPED);
    EXPECT_NEAR(captain().chrHours, 0.5f, 1e-4f);
    StepChronometer(&captain(), cockpit().clockHours);
    EXPECT_EQ(captain().chrState, CHR_RESET);
    EXPECT_EQ(captain().chrHours, 0.0f);
    EXPECT_EQ(cockpit().firstOfficerClock.chrState, CHR_RESET);
}

TEST_F(ClockTest, TheElapsedTimeHoldsRunsOnAndResets) {
    At(5, 10, 0, 0);
    SetElapsedTimeSwitch(&captain(), cockpit().clockHours, ET_SWITCH_RUN);
    At(5, 11, 0, 0);
    EXPECT_NEAR(captain().etHours, 1.0f, 1e-4f);
    SetElapsedTimeSwitch(&captain(), cockpit().clockHours, ET_SWITCH_HOLD);
    At(5, 12, 0, 0);
    EXPECT_NEAR(captain().etHours, 1.0f, 1e-4f);
    // Run after hold goes on from the held value; position 3 changes nothing.
    SetElapsedTimeSwitch(&captain(), cockpit().clockHours, 3);
    EXPECT_EQ(captain().etMode, 0);
    SetElapsedTimeSwitch(&captain(), cockpit().clockHours, ET_SWITCH_RUN);
    At(5, 12, 30, 0);
    EXPECT_NEAR(captain().etHours, 1.5f, 1e-4f);
    SetElapsedTimeSwitch(&captain(), cockpit().clockHours, ET_SWITCH_RESET);
    EXPECT_EQ(captain().etHours, 0.0f);
    EXPECT_EQ(captain().etStartHours, 0.0f);
    SetElapsedTimeSwitch(&captain(), cockpit().clockHours, ET_SWITCH_RUN);
    At(5, 12, 45, 0);
    EXPECT_NEAR(captain().etHours, 0.25f, 1e-4f);
}

// A reload: the held ET of the record is re-based at the first clock value
// above 13 hours, so that run counts on from it.
TEST_F(ClockTest, AfterALoadTheHeldElapsedTimeGoesOnFromTheRecord) {
    captain().etHours = 2.5f;
    captain().etStartHours = 1.0f;
    At(0, 12, 0, 0);  // 12 h: not yet read
    EXPECT_EQ(captain().etStartHours, 1.0f);
    At(5, 10, 0, 0);
    EXPECT_NEAR(captain().etStartHours, 130.0f - 2.5f, 1e-3f);
    EXPECT_EQ(captain().etHours, 2.5f);
    SetElapsedTimeSwitch(&captain(), cockpit().clockHours, ET_SWITCH_RUN);
    At(5, 11, 0, 0);
    EXPECT_NEAR(captain().etHours, 3.5f, 1e-3f);
}

}  // namespace
}  // namespace at_test
