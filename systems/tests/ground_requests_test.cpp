/*
 * Plays the ground crew and cabin dialogues through time and checks which phrases are said, when,
 * and what the crew changes at the end. A test sets a request bit, a start stamp or a pending
 * call, then steps the fake clock in 50 ms frames and runs one request function per frame.
 * Announced() hands over the phrases said since it was last called and empties the list, so each
 * check covers just the time since the previous one. SetUp also routes the window messages through
 * a recorder and resets the request state, which outlives a single test.
 */
#include <vector>

#include "systems/crew_callouts.h"
#include "systems/ground_requests.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

// The messages the hub's window got: 0x602 asks the hub to repair the failures.
std::vector<UINT> hubMessages;
// Records the message and passes it on, so the fixture's own window still answers as it does in
// other tests.
LRESULT CALLBACK RecordingHubWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    hubMessages.push_back(message);
    return afds_test::FakeHubWindow(window, message, wParam, lParam);
}

// The ground crew works in real milliseconds: each frame here is 50 ms.
class GroundRequestTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        hubMessages.clear();
        // The window handle comes from the fixture's records, so the base SetUp has to run first.
        SetWindowLongA(R().hubMain.simulatorWindow, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingHubWindow));
        ResetGroundRequestState();
        NoTimedGroundRequests();
        afds_test::serviceCalls.clear();
    }
    // The clock moves before each run, and a length that is no multiple of 50 is rounded up to a
    // whole frame: 1050 ms is 21 frames. Phrases are left in the list for the test to read.
    template <class F>
    void RunMs(uint32_t ms, F run) {
        for (uint32_t t = 0; t < ms; t += 50) {
            win32host::AdvanceClock(50);
            run();
        }
    }
    // Runs until the phrase is said (the phrases before it are taken); the ms it took.
    template <class F>
    uint32_t RunUntilSaid(int32_t phrase, F run) {
        // Time counts from this call, not from the start of the request. Phrases said in the same
        // frame as the wanted one are taken as well and cannot be checked afterwards.
        for (uint32_t ms = 50; ms <= 60000; ms += 50) {
            win32host::AdvanceClock(50);
            run();
            for (int32_t said : Announced()) {
                if (said == phrase) return ms;
            }
        }
        // The failure does not end the test. The 0 returned matches none of the times the tests
        // expect.
        ADD_FAILURE() << "never said " << phrase;
        return 0;
    }
    using Phrases = std::vector<int32_t>;
};

TEST_F(GroundRequestTest, ABottleRefillWithoutTheInterphoneStartsWithTheGroundCall) {
    R().overhead.engineBottle1Charged = 0;
    R().alert.cargoBottle2Pressure = 0;
    R().alert.cargoFireDischargeSwitch = 1;
    R().hubMain.groundRequestBits = GROUND_REQUEST_FIRE_BOTTLE_REFILL;
    RunMs(50, RunRefillFireBottlesRequest);
    EXPECT_EQ(Played("GROUNDHORN"), 1);
    // A wait ends on the first frame that is more than its length after the stamp. After exactly
    // 5000 ms the crew is still silent, and the frame at 5050 ms brings the answer. This is why
    // many times below are a wait plus 50 ms.
    RunMs(5000, RunRefillFireBottlesRequest);
    EXPECT_EQ(Announced(), Phrases{});
    RunMs(50, RunRefillFireBottlesRequest);
    EXPECT_EQ(Announced(), Phrases{86});   // the crew answers the horn after 5 s
    RunMs(1000, RunRefillFireBottlesRequest);
    EXPECT_EQ(R().radio.groundInterphoneConnected, 0);
    RunMs(50, RunRefillFireBottlesRequest);
    EXPECT_EQ(R().radio.groundInterphoneConnected, 1);   // 1 s later
    RunMs(2950, RunRefillFireBottlesRequest);
    EXPECT_EQ(Announced(), Phrases{});
    RunMs(100, RunRefillFireBottlesRequest);
    EXPECT_EQ(Announced(), Phrases{57});   // 3 s after the connection
    EXPECT_EQ(RunUntilSaid(56, RunRefillFireBottlesRequest), 8050u);   // 90 after 5 s, 56 3 s later
    // The crew works 10 s after phrase 56. The bottles, the discharge switch and the request bit
    // then change within one frame, so the request stays set until the work is done.
    RunMs(10000, RunRefillFireBottlesRequest);
    EXPECT_EQ(R().overhead.engineBottle1Charged, 0);
    RunMs(50, RunRefillFireBottlesRequest);
    EXPECT_EQ(R().overhead.engineBottle1Charged, kFireBottleFull);
    EXPECT_EQ(R().alert.cargoBottle2Pressure, kFireBottleFull);
    EXPECT_EQ(R().alert.cargoFireDischargeSwitch, 0);
    EXPECT_EQ(R().hubMain.groundRequestBits, 0u);
}

TEST_F(GroundRequestTest, TheServiceSequencesSayTheirPhrasesAndServiceTheirRecords) {
    // With the interphone connected the sequences open with phrase 23 instead of the horn.
    R().radio.groundInterphoneConnected = 1;
    struct Case {
        uint32_t bit;
        void (*run)();
        Phrases phrases;
    } cases[] = {
        {GROUND_REQUEST_RAT_RESTOW, RunRestowRatRequest, {23, 86, 28, 87, 92}},
        {GROUND_REQUEST_OXYGEN_MASKS_RESTOW, RunRestowOxygenMasksRequest, {23, 86, 29, 87, 93}},
        {GROUND_REQUEST_DRIVE_RECONNECTION, RunReconnectGeneratorDrivesRequest, {23, 86, 58, 90, 56}},
        {GROUND_REQUEST_FAILURE_REPAIR, RunRepairFailuresRequest, {23, 86, 27, 87, 91, 56}},
    };
    R().hydraulics.ramAirTurbineState = 1;
    R().pressurization.passengerOxygenDeployed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        R().hubMain.groundRequestBits = c.bit;
        // 40 s is enough for the longest of the sequences, and the cleared bit shows that it came
        // to its end.
        RunMs(40000, c.run);
        EXPECT_EQ(Announced(), c.phrases);
        EXPECT_EQ(R().hubMain.groundRequestBits, 0u);
    }
    EXPECT_EQ(R().hydraulics.ramAirTurbineState, 0);
    EXPECT_EQ(R().pressurization.passengerOxygenDeployed, 0);
    EXPECT_EQ(R().cockpit.passengerOxygenSupply, 1680);
    EXPECT_EQ(R().electrical.leftDriveConnected, 1);
    EXPECT_EQ(R().electrical.rightDriveConnected, 1);
    // Four sequences ran, but only two of them ask the hub for a repair.
    EXPECT_EQ(hubMessages, (std::vector<UINT>{0x602, 0x602}));   // the hub repairs
}

TEST_F(GroundRequestTest, TheRepairOpensTheAccessDoorWhileTheCrewWorks) {
    R().radio.groundInterphoneConnected = 1;
    R().hubMain.groundRequestBits = GROUND_REQUEST_FAILURE_REPAIR;
    // Stops in the frame that says 87, so the door times below count from that phrase: shut at
    // 2000 ms, open at 2050 ms, shut again within the next 7 s.
    RunUntilSaid(87, RunRepairFailuresRequest);
    RunMs(2000, RunRepairFailuresRequest);
    EXPECT_EQ(R().doors.accessDoorOpen, 0);
    RunMs(50, RunRepairFailuresRequest);
    EXPECT_EQ(R().doors.accessDoorOpen, 1);
    RunMs(7000, RunRepairFailuresRequest);
    EXPECT_EQ(R().doors.accessDoorOpen, 0);
}

TEST_F(GroundRequestTest, AQuestionAnsweredStandbyDisconnectsNothing) {
    R().apu.externalPower = EXTERNAL_POWER_AVAILABLE;
    R().hubMain.groundRequestBits = GROUND_REQUEST_DISCONNECT_EXTERNAL_POWER;
    RunMs(2100 + 3100, RunDisconnectPowerRequest);   // connected at once: no call (80)
    EXPECT_EQ(R().radio.groundInterphoneConnected, 1);
    // The question 82 is put twice, and then the answer field is set to 2, which means that a
    // reply is awaited. In these tests 0 is the standby reply and 1 the acceptance.
    EXPECT_EQ(Announced(), (Phrases{34, 82, 82}));
    EXPECT_EQ(afds_test::serviceCalls.size(), 0u);
    EXPECT_EQ(R().radio.groundQuestionAnswer, 2);
    // However long the crew waits, it neither repeats the question nor gives up while the field
    // stays at 2.
    RunMs(5000, RunDisconnectPowerRequest);   // the answer is awaited
    EXPECT_EQ(Announced(), Phrases{});
    R().radio.groundQuestionAnswer = 0;
    R().radio.externalPowerReminderGiven = 1;
    RunMs(3100, RunDisconnectPowerRequest);
    EXPECT_EQ(Announced(), (Phrases{41, 87}));
    // The power stays connected, yet the request is finished. The reminder flag is cleared and the
    // delay selector set, so the question is put off rather than dropped.
    EXPECT_EQ(R().apu.externalPower, EXTERNAL_POWER_AVAILABLE);
    EXPECT_EQ(R().hubMain.groundRequestBits, 0u);
    EXPECT_EQ(R().radio.externalPowerReminderGiven, 0);
    EXPECT_EQ(R().radio.groundReminderDelaySelector, 1);
}

TEST_F(GroundRequestTest, AnAcceptedAirQuestionDisconnectsTheAirAndLeavesThePower) {
    R().radio.groundInterphoneConnected = 1;
    R().apu.externalPower = EXTERNAL_POWER_AVAILABLE;
    R().pneumatics.groundAirConnected = 1;
    R().hubMain.groundRequestBits = GROUND_REQUEST_DISCONNECT_EXTERNAL_AIR;
    RunMs(1100 + 2100 + 3100, RunDisconnectAirRequest);
    // The reply is written between two frames, as if the crew had answered, and the sequence picks
    // it up on its next run.
    R().radio.groundQuestionAnswer = 1;
    RunMs(50 + 5100, RunDisconnectAirRequest);
    EXPECT_EQ(Announced(), (Phrases{80, 34, 83, 83, 36, 87}));
    // Phrase 87 comes before the work: the air is still connected here and goes off within the
    // next 10100 ms.
    EXPECT_EQ(R().pneumatics.groundAirConnected, 1);
    RunMs(10100, RunDisconnectAirRequest);
    EXPECT_EQ(R().pneumatics.groundAirConnected, 0);
    EXPECT_EQ(R().apu.externalPower, EXTERNAL_POWER_AVAILABLE);
    EXPECT_EQ(R().hubMain.groundRequestBits, 0u);
}

TEST_F(GroundRequestTest, ATimedPowerConnectionTakesItsTimeInRealMilliseconds) {
    R().radio.groundInterphoneConnected = 1;
    R().apu.externalPowerRequest = 1;
    R().afds.simRateX100 = 400;   // the simulation rate does not matter
    // The start stamp itself sets the sequence going; no request bit is used. It returns to -1,
    // the idle mark, when the connection is complete.
    R().hubMain.externalPowerConnectTickMs = static_cast<int32_t>(GetTickCount());
    // Each step stamps its own time: the waits after 54 are 3 s and 6 s.
    RunMs(1050 + 2050 + 3050, RunTimedExternalPower);
    EXPECT_EQ(Announced(), (Phrases{23, 86, 54}));
    EXPECT_EQ(RunUntilSaid(87, RunTimedExternalPower), 3050u);
    EXPECT_EQ(R().apu.externalPower, EXTERNAL_POWER_NONE);
    EXPECT_EQ(RunUntilSaid(100, RunTimedExternalPower), 6050u);
    // Power comes on with phrase 100, not with 87. The whole connection takes 6150 + 3050 + 6050 =
    // 15250 ms.
    EXPECT_EQ(R().apu.externalPower, EXTERNAL_POWER_ON);
    EXPECT_EQ(R().hubMain.externalPowerConnectTickMs, -1);
}

TEST_F(GroundRequestTest, AStampNeverBecomesTheIdleMark) {
    R().radio.groundInterphoneConnected = 1;
    // The third step comes 6150 ms after the start and stamps now - 9000: with
    // the start at 2849 ms that is -1, the idle mark.
    win32host::AdvanceClock(static_cast<DWORD>(2849u - GetTickCount()));
    // The unsigned difference above wraps, so the clock lands on 2849 ms even if it already stood
    // later than that.
    R().hubMain.externalAirConnectTickMs = static_cast<int32_t>(GetTickCount());
    RunMs(1050 + 2050 + 3050, RunTimedExternalAir);
    EXPECT_EQ(Announced(), (Phrases{23, 86, 53}));
    EXPECT_EQ(GetTickCount(), 8999u);
    // 8999 - 9000 would be -1, so the stamp is moved on to -2. Stored as -1 it would read as idle,
    // and the sequence would stop before the air is connected, which the last check rules out.
    EXPECT_EQ(R().hubMain.externalAirConnectTickMs, -2);
    RunMs(20000, RunTimedExternalAir);
    EXPECT_EQ(R().pneumatics.groundAirConnected, 1);
}

TEST_F(GroundRequestTest, TheInterphoneRequestConnectsOnTheHornOrDisconnects) {
    R().hubMain.groundRequestBits = GROUND_REQUEST_INTERPHONE;
    RunMs(100, RunInterphoneRequest);
    EXPECT_EQ(Played("GROUNDHORN"), 1);
    // The horn stops after 3 s, 86 2 s later, then 41 and 87 3 s apart.
    EXPECT_EQ(RunUntilSaid(87, RunInterphoneRequest), 3050u + 2050u + 3050u + 3050u);
    // The four waits add up to 11200 ms, each one being a whole number of seconds plus one frame.
    EXPECT_EQ(R().radio.groundInterphoneConnected, 1);
    EXPECT_EQ(R().hubMain.groundRequestBits, 0u);
    RunMs(100, RunInterphoneRequest);
    R().hubMain.pushbackDistanceM = 30;   // a stored pushback goes with the interphone
    R().hubMain.groundRequestBits = GROUND_REQUEST_INTERPHONE;
    // The same request bit now disconnects, because the interphone is connected. The sequence
    // starts with 23 rather than the horn and clears the stored distance at its end.
    RunMs(1100 + 5100 + 3100 + 3100, RunInterphoneRequest);
    EXPECT_EQ(Announced(), (Phrases{23, 86, 33, 94}));
    EXPECT_EQ(R().radio.groundInterphoneConnected, 0);
    EXPECT_EQ(R().hubMain.pushbackDistanceM, 0);
    EXPECT_EQ(R().hubMain.groundRequestBits, 0u);
}

TEST_F(GroundRequestTest, TheInterphoneQuestionNeedsTheInterphoneAndDisconnectsIt) {
    R().hubMain.groundRequestBits = GROUND_REQUEST_DISCONNECT_INTERPHONE;
    R().radio.groundInterphoneConnected = 1;
    RunMs(1100 + 2100 + 3100, RunDisconnectInterphoneRequest);
    EXPECT_EQ(Announced(), (Phrases{80, 34, 85, 85}));
    // Acceptance is acknowledged with 40 on the very next frame. The crew then waits 5 s before
    // 94, and by then the interphone is off.
    R().radio.groundQuestionAnswer = 1;
    RunMs(50, RunDisconnectInterphoneRequest);
    EXPECT_EQ(Announced(), Phrases{40});
    RunMs(5100, RunDisconnectInterphoneRequest);
    EXPECT_EQ(Announced(), Phrases{94});
    EXPECT_EQ(R().radio.groundInterphoneConnected, 0);
    EXPECT_EQ(R().hubMain.groundRequestBits, 0u);
}

TEST_F(GroundRequestTest, TheCabinCallsTheCockpitAndPutsTheDoorQuestion) {
    // The pending call holds the number of the phrase to say: 74 is spoken twice after 55, and the
    // field goes back to 0 so the call is not made again.
    systemsState.cabinCalls.pendingCockpitCall = 74;
    RunMs(1100 + 2100 + 5100, RunCabinCallToCockpit);
    EXPECT_EQ(Announced(), (Phrases{55, 74, 74}));
    EXPECT_EQ(R().radio.cabinDoorQuestionAsked, 1);
    // The door question uses the same answer field as the ground crew's questions, again with 2
    // for a reply that is awaited.
    EXPECT_EQ(R().radio.groundQuestionAnswer, 2);
    EXPECT_EQ(systemsState.cabinCalls.pendingCockpitCall, 0);
}

}  // namespace
}  // namespace systems_test
