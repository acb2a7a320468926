#include <initializer_list>

#include "systems/crew_sim_access.h"
#include "systems/failures.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

class FailureTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        ResetFailureState();
        R().afds.simRateX100 = 100;
        R().cockpit.airDataBlock = &R().airData;
    }
    void Update() { UpdateFailures(); }
    // A frame of 50 ms of real time and one tick.
    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            win32host::AdvanceClock(50);
            AdvanceTicks(1);
            UpdateFailures();
        }
    }
    void Seconds(int32_t seconds) { Frames(seconds * 20); }
    static void Script(std::initializer_list<int> values) { crt_rand_script(values.begin(), static_cast<int>(values.size())); }
    SystemsDataRecord& D() { return R().systemsData; }
    void Candidates(std::initializer_list<uint16_t> codes) {
        int i = 0;
        for (uint16_t code : codes) R().hubMain.failureCandidates[i++] = code;
        R().hubMain.failureCandidateCount = static_cast<uint16_t>(codes.size());
    }
};

TEST_F(FailureTest, APlannedFailureWaitsOnTheFailureClockAndAZeroRepairsIt) {
    D().failureClockSeconds = -1.0;   // the hub's restart
    PlannedFailureGroup<7>& g = D().plannedGroup7;
    g.values[3] = 2;                   // stabilizer: complete failure
    g.countdownsSeconds[3] = 30;
    g.dueTimesSeconds[3] = 30;
    g.values[4] = 1;                   // TCAS: its countdown is the EFIS failure's slot
    g.countdownsSeconds[PlannedFailureCountdownSlot(7, 4)] = 0;
    Update();
    EXPECT_EQ(D().failureClockSeconds, 0.0);
    EXPECT_EQ(R().cockpit.tcasFailure, 1);
    Seconds(30);
    EXPECT_EQ(R().hydraulics.stabTrimFailure, 0);
    Seconds(1);
    EXPECT_EQ(R().hydraulics.stabTrimFailure, 2);
    EXPECT_EQ(g.countdownsSeconds[3], 0);
    g.values[3] = 0;
    Update();
    EXPECT_EQ(R().hydraulics.stabTrimFailure, 0);
}

TEST_F(FailureTest, TheFailureClockRunsInWholeMultiplesOfTheRateAndStandsBelow1x) {
    D().failureClockSeconds = -1.0;
    Update();
    R().afds.simRateX100 = 400;
    Seconds(10);
    EXPECT_EQ(D().failureClockSeconds, 40.0);
    D().failureClockSeconds = -1.0;
    D().failureClockBaseSeconds = 0.0;
    Update();
    R().afds.simRateX100 = 50;
    Seconds(10);
    EXPECT_EQ(D().failureClockSeconds, 0.0);
    R().afds.simRateX100 = -100;   // no negative clock
    Seconds(2);
    EXPECT_EQ(D().failureClockSeconds, 0.0);
}

TEST_F(FailureTest, APlannedEngineFireCountsDownOnlyFromTheTakeoff) {
    D().failureClockSeconds = -1.0;
    D().plannedGroup4.values[0] = ENGINE_STATE_FIRE;
    D().plannedGroup4.countdownsSeconds[0] = 120;
    Seconds(300);   // on the ground: the due time follows the clock
    EXPECT_EQ(R().overhead.leftEngineState, ENGINE_STATE_NORMAL);
    R().afds.airGroundState = AIR_GROUND_AIRBORNE;
    Seconds(120);
    EXPECT_EQ(R().overhead.leftEngineState, ENGINE_STATE_NORMAL);
    Seconds(2);
    EXPECT_EQ(R().overhead.leftEngineState, ENGINE_STATE_FIRE);
}

TEST_F(FailureTest, AnEngineFailureTiedToTheTakeoffSpeedsFiresPastIt) {
    R().afds.speedV1 = 140;
    R().afds.speedV2 = 160;
    Script({16383});   // k = 1 + 16383 / 32767 = 1.49998
    D().plannedGroup4.values[1] = ENGINE_FAILURE_FIRE_BEFORE_V2;
    Update();          // s2 = 140 + 5 k = 147.5
    R().airData.calibratedAirspeedKt = 147.0;
    Update();
    EXPECT_EQ(R().overhead.rightEngineState, ENGINE_STATE_NORMAL);
    R().airData.calibratedAirspeedKt = 148.0;
    Update();
    EXPECT_EQ(R().overhead.rightEngineState, ENGINE_STATE_FIRE);
    Update();   // the value stays 9: the fire stays
    EXPECT_EQ(R().overhead.rightEngineState, ENGINE_STATE_FIRE);
}

TEST_F(FailureTest, ARandomFailureDrawnFromAScriptedSequenceFailsItsCandidate) {
    D().failureMode = 1;
    D().randomFailureRate = 9000;   // per hour: a period of 2 draws, d = 2
    D().randomFailureRateUnit = RATE_PER_HOUR;
    Candidates({601, 633, 652});
    Script({32767, 0, 0});
    Update();          // k, and the one-second stamp taken
    Frames(17);
    Script({32767, 32767, 20000});   // x = trunc(2 x 32767^2 / 32767^2) = 2: nothing
    Frames(1);
    EXPECT_EQ(R().hydraulics.leftHydraulicFailure, 0);
    EXPECT_EQ(R().gearFlaps.gearFailure, 0);
    Script({32767, 16384, 20000});   // x = 1; index trunc(20000 / 32767 x 3) = 1: code 633
    Frames(18);
    EXPECT_EQ(R().gearFlaps.gearFailure, 1);
    EXPECT_EQ(R().hydraulics.leftHydraulicFailure, 0);
    Script({32767, 16384, 32767});   // the last candidate, and its guard: IRS still 0
    Frames(18);
    EXPECT_EQ(R().overhead.irsFailure, 1);
    Frames(18);   // its field is set now: the guard holds it
    EXPECT_EQ(R().overhead.irsFailure, 1);
}

TEST_F(FailureTest, TheCandidateCountIsBoundedByTheList) {
    D().failureMode = 1;
    D().randomFailureRate = 9000;
    Candidates({601});
    R().hubMain.failureCandidateCount = 400;   // more than the 150 codes that fit
    R().hubMain.failureCandidates[kFailureCandidateSlots - 1] = 604;
    Script({32767, 0, 0});
    Update();
    Script({32767, 16384, 32767});
    Frames(18);
    EXPECT_EQ(R().hydraulics.centerHydraulicFailure, 1);
}

TEST_F(FailureTest, AtARateFactorOfZeroNoRandomFailureIsDrawn) {
    D().failureMode = 1;
    D().randomFailureRate = 9000;
    Candidates({601});
    R().afds.simRateX100 = 0;
    Update();
    const unsigned draws = crt_rand_count();
    Script({32767, 16384, 0});
    Frames(40);
    EXPECT_EQ(crt_rand_count(), draws);
    EXPECT_EQ(R().hydraulics.leftHydraulicFailure, 0);
}

TEST_F(FailureTest, ARandomlyArmedFireCatchesPastItsSpeed) {
    D().failureMode = 1;
    D().randomFailureRate = 9000;
    R().afds.speedV1 = 140;
    R().afds.speedV2 = 160;
    Candidates({672});   // arm the left fire at s2
    Script({0, 0, 0});   // k = 1: s2 = 145
    Update();
    Script({32767, 16384, 0});
    Frames(18);
    R().airData.calibratedAirspeedKt = 146.0;
    Frames(1);
    EXPECT_EQ(R().overhead.leftEngineState, ENGINE_STATE_FIRE);
}

// The planned value 1 arms the blow-out: written into the gear failure every
// frame, it would keep the blow-out, its sound and its pull from ever happening.
TEST_F(FailureTest, TheTireBlowsOnTheTakeoffRollAndPullsToOneSide) {
    D().plannedGroup7.values[2] = GEAR_FAILURE_TIRE_BLOW_OUT;
    R().afds.airGroundState = AIR_GROUND_TAKEOFF_ROLL;
    R().afds.speedKt = 100.0;
    Update();
    EXPECT_EQ(R().gearFlaps.gearFailure, 0);
    R().afds.speedKt = 106.0;
    Script({20000});   // the side: 20000 x 2 / 32767 >= 1
    Update();
    EXPECT_EQ(R().gearFlaps.gearFailure, 1);
    EXPECT_EQ(D().tireBlowOutSide, 1);
    EXPECT_EQ(Played("TIRE"), 1);
    Update();
    EXPECT_EQ(Played("TIRE"), 1);
    EXPECT_EQ(EventCount(EVENT_TIRE_PUSH_LEFT_SIDE), 2);
    R().afds.airGroundState = AIR_GROUND_AIRBORNE;
    Update();
    EXPECT_EQ(R().gearFlaps.gearFailure, 0);
    EXPECT_EQ(D().tireBlowOutSide, 0);
}

TEST_F(FailureTest, NothingHappensInTheHold) {
    R().hubMain.holdFlag = 1;
    D().plannedGroup1.values[0] = 3;
    Update();
    EXPECT_EQ(R().hydraulics.leftHydraulicFailure, 0);
    EXPECT_EQ(crt_rand_count(), 0u);
}

}  // namespace
}  // namespace systems_test
