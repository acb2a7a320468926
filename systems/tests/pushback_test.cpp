/*
 * Runs the pushback sequence against a simulated tug in a closed loop: the sequence sends key
 * events, the tug turns them into movement, and the next frame's sequence reads the new position
 * and heading. Tests store a request in the hub record, work the parking brake as a crew would,
 * and check the numbered phrases. Reading the phrases also empties their log, so each check covers
 * only what was said since the one before.
 */
#include <cmath>
#include <vector>

#include "systems/crew_sim_access.h"
#include "systems/ground_requests.h"
#include "systems/pushback.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

// Pushback in 50 ms frames; the test moves the aircraft as the simulator's tug
// would, from the events the sequence sends.
class PushbackTest : public SystemsTest {
protected:
    // The token's raw unit is close to a metre, about 111131 to a degree, so northM is converted
    // through degrees.
    static constexpr double kLatitudeUnitsPerDegree = 1.0 / 8.998425275576774e-6;
    static constexpr double kMetresPerDegree = 111120.0;

    void SetUp() override {
        SystemsTest::SetUp();
        ResetPushbackState();
        ResetGroundRequestState();
        R().radio.groundInterphoneConnected = 1;
        R().overhead.leftStartSelector = R().overhead.rightStartSelector = START_SELECTOR_AUTO;
        Token(TOKEN_PARKING_BRAKE) = 1.0;
        Token(TOKEN_MAGNETIC_HEADING) = 180.0;
        fake_panel::calculatorAnswers["(A:PUSHBACK STATE, number)"] = 3;
        // Drops service calls made during set-up, so the first phrase check starts from an empty
        // log.
        afds_test::serviceCalls.clear();
    }
    // The tug: 0x103B3 (1) straight back, (0) stop; SELECT 1/2 turn while pushing.
    void ApplyTug() {
        for (const auto& event : fake_panel::keyEvents) {
            int32_t& s = tugState;
            if (event.first == EVENT_TOGGLE_PUSHBACK) s = event.second != 0 ? 0 : 3;
            // A turn is taken only while the tug is already pushing, so a SELECT that arrives
            // before the push has started is ignored.
            if (event.first == EVENT_SELECT_1 && s != 3) s = 1;
            if (event.first == EVENT_SELECT_2 && s != 3) s = 2;
        }
        // Events are used up here; left in place, an old start or stop would be applied again in
        // every later frame.
        fake_panel::keyEvents.clear();
        fake_panel::calculatorAnswers["(A:PUSHBACK STATE, number)"] = tugState;
        if (tugState == 3) return;
        const double stepM = 0.1;   // 2 m/s
        northM -= stepM;            // heading 180: backwards is north
        Token(TOKEN_LATITUDE_RAW) = northM / kMetresPerDegree * kLatitudeUnitsPerDegree;
        // An arc of 20 m radius: 0.1 m turns the aircraft by about 0.29 degrees, so 90 degrees
        // takes some 315 frames.
        if (tugState == 1) Token(TOKEN_MAGNETIC_HEADING) += stepM / 20.0 * 57.3;
        if (tugState == 2) Token(TOKEN_MAGNETIC_HEADING) -= stepM / 20.0 * 57.3;
    }
    void RunMs(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 50) {
            win32host::AdvanceClock(50);
            AdvanceTicks(1);
            UpdatePushbackSequence();
            ApplyTug();
        }
    }
    // Runs until the phrase is said; false when it never is.
    bool RunUntilSaid(int32_t phrase) {
        // At most 1200 frames of 50 ms, one minute. Other phrases heard on the way are discarded.
        for (int32_t frame = 0; frame < 1200; ++frame) {
            RunMs(50);
            for (int32_t said : Announced()) {
                if (said == phrase) return true;
            }
        }
        return false;
    }
    using Phrases = std::vector<int32_t>;
    int32_t tugState = 3;
    double northM = 0.0;
};

TEST_F(PushbackTest, AStraightPushOf30MetresEndsAt30Metres) {
    R().hubMain.pushbackDistanceM = 30;
    R().hubMain.pushbackTurnAnglePlus90 = 95;   // a 5-degree turn is a straight push
    RunMs(1100 + 3100 + 2100 + 3100 + 2100 + 10100);
    EXPECT_EQ(Announced(), (Phrases{23, 86, 32, 102, 42, 95}));
    // The brake is still set, so the sequence must hold here without another word.
    RunMs(3000);
    EXPECT_EQ(Announced(), Phrases{});   // waiting for the brakes
    Token(TOKEN_PARKING_BRAKE) = 0.0;
    RunMs(50);
    EXPECT_EQ(Announced(), Phrases{43});
    EXPECT_TRUE(RunUntilSaid(97));
    // 30 m takes 300 frames of 0.1 m; the tolerance allows two frames for the stop to take effect.
    EXPECT_NEAR(-northM, 30.0, 0.2);
    EXPECT_EQ(R().hubMain.pushbackDistanceM, 0);
    EXPECT_EQ(tugState, 3);
    Token(TOKEN_PARKING_BRAKE) = 1.0;
    RunMs(4100);
    EXPECT_EQ(Announced(), Phrases{42});
}

TEST_F(PushbackTest, APushWithATurnGoesStraightFor10MetresThenTurnsToTheHeading) {
    R().hubMain.pushbackDistanceM = 30;
    R().hubMain.pushbackTurnAnglePlus90 = 180;   // 90 to one side
    // Changes the ending: once the brakes are set, phrase 45 comes instead of 42, and the
    // interphone is disconnected after it.
    R().hubMain.pushbackDisconnectInterphone = 1;
    ASSERT_TRUE(RunUntilSaid(95));
    Token(TOKEN_PARKING_BRAKE) = 0.0;
    ASSERT_TRUE(RunUntilSaid(43));
    while (tugState != 1 && northM > -40.0) RunMs(50);
    EXPECT_NEAR(-northM, 10.0, 0.2);
    EXPECT_TRUE(RunUntilSaid(97));
    const double turned = Token(TOKEN_MAGNETIC_HEADING) - 180.0;
    // The push stops on the first headings past the target, so a small overshoot is expected but
    // never a shortfall.
    EXPECT_GE(turned, 90.0);
    EXPECT_LT(turned, 91.0);
    Token(TOKEN_PARKING_BRAKE) = 1.0;
    RunMs(4000);
    EXPECT_EQ(Announced(), Phrases{});
    RunMs(100);
    EXPECT_EQ(Announced(), Phrases{45});   // the brakes set: the interphone to be disconnected
    EXPECT_TRUE(RunUntilSaid(94));
    EXPECT_EQ(R().radio.groundInterphoneConnected, 0);
}

TEST_F(PushbackTest, PushAndStartClearsTheEnginesAndHearsTheFirstOneStart) {
    // At 2 m/s this takes 100 s, so the push is still under way when the engine start is checked.
    R().hubMain.pushbackDistanceM = 200;
    R().hubMain.pushbackTurnAnglePlus90 = 90;
    R().hubMain.pushbackWithEngineStart = 1;
    RunMs(1100 + 3100 + 2100);
    EXPECT_EQ(Announced(), (Phrases{23, 86, 31}));
    RunMs(3100 + 2100 + 10100);
    Token(TOKEN_PARKING_BRAKE) = 0.0;
    RunMs(2100);
    // Empties the log of what followed the brake release, leaving phrase 96 alone for the next
    // check.
    Announced();
    RunMs(5100);
    EXPECT_EQ(Announced(), Phrases{96});
    R().overhead.leftStartSelector = START_SELECTOR_GND;
    RunMs(100);
    EXPECT_EQ(Announced(), Phrases{44});
}

TEST_F(PushbackTest, TakingOffWithARequestStillStoredClearsIt) {
    R().hubMain.pushbackDistanceM = 30;
    R().afds.airGroundState = AIR_GROUND_TAKEOFF_ROLL;
    RunMs(50);
    EXPECT_EQ(R().hubMain.pushbackDistanceM, 0);
}

}  // namespace
}  // namespace systems_test
