/*
 * Drives the audio update for radios, crew calls and panel sounds against a simulated host. A test
 * writes switches and states into the shared records, runs the update once or over a number of
 * ticks, then reads back the records and the recorded service calls, sounds and key events. The
 * set-up resets the audio state and powers the buses, so a test states just what differs from
 * that. Recorded calls pile up until they are cleared, so a count or an index depends on where the
 * last clear stands.
 */
#include <cmath>

#include "systems/audio_system.h"
#include "systems/crew_sim_access.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

using afds_test::ServiceCall;

class AudioSystemTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        ResetAudioSystemState();
        ElectricalSystemRecord& e = R().electrical;
        // The sounds depend on bus power: with the battery bus dark, a press of the alert button
        // plays nothing.
        e.batteryBus = e.leftMainAcBus = e.leftBusTransfer = e.rightBusTransfer = BUS_POWERED;
        NoTimedGroundRequests();
        afds_test::serviceCalls.clear();   // the connect announcement
    }
    void Update() { UpdateAudioSystem(); }
    void UpdateFor(int32_t ticks) { RunTicks(ticks, [] { UpdateAudioSystem(); }); }
    // Copies the sound control calls in the order they were made, so index 0 is the first one
    // since the list was last cleared. Calls to other services share that list and are skipped, so
    // they don't shift the index.
    std::vector<ServiceCall> SoundControls() const {
        std::vector<ServiceCall> controls;
        for (const ServiceCall& call : afds_test::serviceCalls) {
            if (call.service == "SoundControl") controls.push_back(call);
        }
        return controls;
    }
};

// The carrier's share k falls in a straight line with the distance from the multiple of 5000 kHz.
// At 3 kHz off, k = 1 - 3/5 = 0.4, so the carrier is 60 x 0.4 = 24 and the hash (1 - 0.4) x 100 =
// 60. At 6 kHz off, k is held at 0 instead of going negative, and the hash is at full volume.
TEST_F(AudioSystemTest, TheHfCarrierIsHeardOnMultiplesOf5000KhzAndFadesWithin5) {
    win32host::SetForegroundWindow(R().hubMain.simulatorWindow);
    RadioAudioRecord& r = R().radio;
    r.hf1Mode = 1;
    r.hf1RfSensitivity = 10;   // counts as 30
    r.hfLeftVolume = 100;
    r.hf1FrequencyKhz = 2500;   // only the hash while the countdown runs
    struct Case {
        int32_t khz;
        int32_t uct;    // sound control volumes: trunc(u x 100), trunc(h x 100)
        int32_t hash;
    } cases[] = {
        {10000, 60, 0},   // k = 1: u = 30 x 0.02 x 1 x 1
        {10003, 24, 60},  // k = 0.4
        {10006, 0, 100},  // k = 0
    };
    UpdateFor(20);   // the foreground countdown
    for (const Case& c : cases) {
        SCOPED_TRACE(c.khz);
        r.hf1FrequencyKhz = c.khz;
        afds_test::serviceCalls.clear();
        Update();
        const auto controls = SoundControls();
        // The carrier's call comes first and the hash's second. ASSERT ends the test if one is
        // missing, because the next lines index both.
        ASSERT_EQ(controls.size(), 2u);
        EXPECT_EQ(controls[0].args[1], c.uct);
        EXPECT_EQ(controls[1].args[1], c.hash);
    }
    afds_test::serviceCalls.clear();
    Update();   // nothing changed: no new levels
    EXPECT_TRUE(SoundControls().empty());
    // Switching the mode to 0 still sends one call for each of the two sounds; the -1 in the first
    // one's third argument tells it apart from a mere change of volume.
    r.hf1Mode = 0;
    Update();
    ASSERT_EQ(SoundControls().size(), 2u);
    EXPECT_EQ(SoundControls()[0].args[2], -1);
}

// The reminder is due once more than 1080 ticks, a minute at 18 ticks a second, have passed with
// both buses on their own generators. The first update starts the count, so update 1081 is exactly
// 1080 ticks later and still too early, and update 1082 lights the lamp.
TEST_F(AudioSystemTest, AServiceLeftConnectedLightsGndCallAndTheCallRaisesItsRequest) {
    ElectricalSystemRecord& e = R().electrical;
    e.leftMainBusSource = e.rightMainBusSource = BUS_SOURCE_OWN_GENERATOR;
    R().apu.externalPower = EXTERNAL_POWER_AVAILABLE;
    R().pneumatics.groundAirConnected = 1;
    UpdateFor(1081);
    EXPECT_EQ(R().radio.groundCallLight, 0);
    UpdateFor(1);
    EXPECT_EQ(R().radio.groundCallLight, 1);
    EXPECT_EQ(R().radio.externalServicesReminderGiven, 1);
    // The chime is checked one update after the lamp, and it must have sounded just once.
    UpdateFor(1);
    EXPECT_EQ(Played("CHIME_HI"), 1);
    R().radio.groundCallRequest = 1;
    Update();
    EXPECT_EQ(R().hubMain.groundRequestBits, GROUND_REQUEST_DISCONNECT_EXTERNAL_SERVICES);
    EXPECT_EQ(R().radio.groundCallLight, 0);
    EXPECT_EQ(R().radio.groundCallRequest, 0);
}

// With the interphone connected there is someone to speak to, so the reminder goes straight to the
// hub as a request and the call light stays dark. The count works as for the short delay: 5401
// updates reach 5400 ticks, and the next one passes it.
TEST_F(AudioSystemTest, WithTheInterphoneConnectedTheReminderIsARequestAndMovingResetsThem) {
    ElectricalSystemRecord& e = R().electrical;
    e.leftMainBusSource = e.rightMainBusSource = BUS_SOURCE_OWN_GENERATOR;
    R().radio.groundInterphoneConnected = 1;
    R().radio.groundReminderDelaySelector = 1;   // the long delay: 5400 ticks
    UpdateFor(5401);
    EXPECT_EQ(R().hubMain.groundRequestBits, 0u);
    UpdateFor(1);
    EXPECT_EQ(R().hubMain.groundRequestBits, GROUND_REQUEST_DISCONNECT_INTERPHONE);
    EXPECT_EQ(R().radio.groundCallLight, 0);
    R().afds.speedKt = 3.0;   // moving off the interphone: 99, disconnected, the reminders reset
    Update();
    EXPECT_EQ(Count("NumberedSound"), 1);
    EXPECT_EQ(afds_test::serviceCalls.back().args[0], 99);
    EXPECT_EQ(R().radio.groundInterphoneConnected, 0);
    EXPECT_EQ(R().radio.interphoneReminderGiven, 0);
    // The reset clears the reminder flags but leaves the delay selector, which is a crew setting,
    // as it was.
    EXPECT_EQ(R().radio.groundReminderDelaySelector, 1);
}

TEST_F(AudioSystemTest, GndCallWithNothingToAnswerCallsUpTheHubsMenuOnce) {
    R().radio.groundCallRequest = 1;
    Update();
    EXPECT_EQ(R().radio.groundCallRequest, 0);
    EXPECT_EQ(R().radio.groundRequestMessageSent, 1);
    // A second press is not consumed while a ground request is standing: the flag stays at 1.
    R().radio.groundCallRequest = 1;
    R().hubMain.groundRequestBits = GROUND_REQUEST_INTERPHONE;   // the hub is busy: no menu
    Update();
    EXPECT_EQ(R().radio.groundCallRequest, 1);
}

// Station 4 is answered by the alert button because its light is on; station 3 has to run out by
// itself. A call lives 540 ticks, half a minute: 10 + 529 = 539 leaves it standing, and one more
// tick clears both the message and its tick.
TEST_F(AudioSystemTest, ACabinCallIsAnsweredIntoTheCockpitCallOrExpires) {
    CabinCallStationsState& calls = systemsState.cabinCalls;
    calls.message[4] = 70;
    calls.callTick[4] = Now();
    R().radio.cabinCallLightStation4 = 1;
    calls.message[3] = 65;   // station 3 has no light and no button, but expires
    calls.callTick[3] = Now();
    UpdateFor(10);
    R().radio.cabinAlertHeld = 1;
    Update();
    EXPECT_EQ(calls.pendingCockpitCall, 70);
    EXPECT_EQ(calls.message[4], 0);
    EXPECT_EQ(R().radio.cabinCallLightStation4, 0);
    EXPECT_EQ(Played("ALERT_HILO"), 0);   // the light was on: an answer, not a call
    UpdateFor(529);
    EXPECT_EQ(calls.message[3], 65);
    UpdateFor(1);
    EXPECT_EQ(calls.message[3], 0);
    EXPECT_EQ(calls.callTick[3], 0);
}

// The chimes follow the change from released to held, not the held state.
TEST_F(AudioSystemTest, TheCallButtonsChimeAndLightTheirLampsOnAPress) {
    R().radio.cabinCallAftHeld = 1;
    Update();
    EXPECT_EQ(Played("CHIME_HILO"), 1);
    EXPECT_EQ(R().radio.aftCallLampCountdown, 19);
    Update();   // held: not a new press
    EXPECT_EQ(Played("CHIME_HILO"), 1);
    R().radio.cabinCallAftHeld = 0;
    R().radio.cabinAlertHeld = 1;
    Update();
    EXPECT_EQ(Played("ALERT_HILO"), 1);
    R().electrical.batteryBus = BUS_UNPOWERED;
    // The button is released and pressed again so that there is a real new press; the count stays
    // at 1 because the battery bus is dark, not because the button was still held.
    R().radio.cabinAlertHeld = 0;
    Update();
    R().radio.cabinAlertHeld = 1;
    Update();
    EXPECT_EQ(Played("ALERT_HILO"), 1);
}

TEST_F(AudioSystemTest, TheDoorQuestionsAnswerClosesTheDoorOnceItIsOpen) {
    R().radio.cabinDoorQuestionAsked = 1;
    R().radio.groundQuestionAnswer = 2;   // pending
    Update();
    EXPECT_EQ(Count("NumberedSound"), 0);
    // The answer alone is not enough: the door position token must also show the door open before
    // the exit is toggled. The exit event is paired with a selection event that names which exit
    // is meant.
    R().radio.groundQuestionAnswer = 1;
    Token(TOKEN_MAIN_DOOR_POSITION) = 1.0;
    Update();
    EXPECT_EQ(afds_test::serviceCalls.back().args[0], 21);
    EXPECT_EQ(R().radio.cabinDoorQuestionAsked, 0);
    EXPECT_EQ(EventCount(EVENT_TOGGLE_AIRCRAFT_EXIT), 1);
    EXPECT_EQ(EventCount(EVENT_SELECT_1), 1);
    // The question was cleared by the answer, so a further update doesn't toggle the door back.
    Update();
    EXPECT_EQ(EventCount(EVENT_TOGGLE_AIRCRAFT_EXIT), 1);
}

// Both receivers share one NAV1 radio by taking turns of 288 ticks, 16 seconds each. The frequency
// goes out in BCD without its leading 1, so 110.50 becomes 0x1050 and 117.95 becomes 0x1795.
TEST_F(AudioSystemTest, TheIdentsFollowTheReceiversAndBothVorsShareNav1) {
    RadioAudioRecord& r = R().radio;
    r.nav1FrequencyMhz = 110;
    r.nav1FrequencyHundredths = 50.0;
    r.nav2FrequencyMhz = 117;
    r.nav2FrequencyHundredths = 95.0;
    r.leftVorReceiverOn = r.rightVorReceiverOn = 1;
    Update();
    EXPECT_EQ(EventValues(EVENT_NAV1_FREQUENCY_SET), std::vector<UINT32>{0x1050});
    EXPECT_EQ(EventCount(EVENT_VOR_IDENT_TOGGLE), 1);   // ident audio 0 in the simulator: on
    // The test writes back what the simulator would now report. The ident event is a toggle, so
    // the update has to compare with the reported state and send it just when the two differ.
    Token(TOKEN_VOR_IDENT_AUDIO) = 1.0;
    Token(TOKEN_NAV1_FREQUENCY_BCD) = 0x1050;
    UpdateFor(287);
    EXPECT_EQ(EventCount(EVENT_NAV1_FREQUENCY_SET), 1);
    UpdateFor(1);   // the second half of the cycle: the right VOR
    EXPECT_EQ(EventValues(EVENT_NAV1_FREQUENCY_SET).back(), 0x1795u);
    // With the VOR receivers off the reported ident is still on, so a second toggle turns it off,
    // while the ILS ident gets its first.
    r.leftVorReceiverOn = r.rightVorReceiverOn = 0;
    r.centerIlsReceiverOn = 1;
    Update();
    EXPECT_EQ(EventCount(EVENT_VOR_IDENT_TOGGLE), 2);
    EXPECT_EQ(EventCount(EVENT_ILS_IDENT_TOGGLE), 1);
}

TEST_F(AudioSystemTest, SendNav1FrequencyBcdSendsTheFourLowDigits) {
    SendNav1FrequencyBcd(108, 0);
    SendNav1FrequencyBcd(117, 95);
    SendNav1FrequencyBcd(110, 50);
    SendNav1FrequencyBcd(NAN, 0);   // nothing to tune
    // Four calls leave three values: the NaN sends no event at all, and 108.00 keeps its leading
    // zero digit as 0x0800.
    EXPECT_EQ(EventValues(EVENT_NAV1_FREQUENCY_SET), (std::vector<UINT32>{0x0800, 0x1795, 0x1050}));
}

// The first update has no earlier selection to compare with, so it just stores 3; the click comes
// with the change to 4. The panel click instead follows a flag, which the update clears.
TEST_F(AudioSystemTest, TheMicrophoneClickNeverOnTheFirstFrameAndThePanelClickOnce) {
    R().radio.microphoneSelection = 3;
    Update();
    EXPECT_EQ(Played("MIC_BUTTONS"), 0);
    R().radio.microphoneSelection = 4;
    R().radio.audioSelectionChanged = 1;
    Update();
    EXPECT_EQ(Played("MIC_BUTTONS"), 1);
    EXPECT_EQ(Played("AUDIO_BUTTONS"), 1);
    EXPECT_EQ(R().radio.audioSelectionChanged, 0);
}

// Five updates with the test button held start the sound once, since it loops by itself. Erase is
// tried with the parking brake set and needs a release before it can sound again.
TEST_F(AudioSystemTest, TheVoiceRecorderTestLoopsWhileHeldAndEraseOncePerHoldOnTheGround) {
    R().radio.voiceRecorderTestHeld = 1;
    UpdateFor(5);
    EXPECT_EQ(Played("CVR_TEST"), 1);
    Token(TOKEN_PARKING_BRAKE) = 1.0;
    R().radio.voiceRecorderEraseHeld = 1;
    UpdateFor(5);
    EXPECT_EQ(Played("CVR_ERASE"), 1);
    R().radio.voiceRecorderEraseHeld = 0;
    Update();
    R().radio.voiceRecorderEraseHeld = 1;
    Update();
    EXPECT_EQ(Played("CVR_ERASE"), 2);
}

TEST_F(AudioSystemTest, VideoOnComesAfterItsRandomDelayAbove10000Ft) {
    Token(TOKEN_ALTITUDE_FT) = 12000;
    crt_rand_reset();   // the first delay: 5 + 41 x 60 / 32767 s = 5.08 s
    Update();           // the timer was stopped: it starts
    // 5.075 s x 18 ticks is 91.35, so the video is still off after 91 ticks and on after 92. The
    // exact check works because the random sequence was reset just before the timer drew from it.
    UpdateFor(91);
    EXPECT_EQ(R().radio.videoOn, 0);
    UpdateFor(1);
    EXPECT_EQ(R().radio.videoOn, 1);
    R().electrical.leftLoadShed = 1;
    Update();
    EXPECT_EQ(R().radio.videoOn, 0);
}

}  // namespace
}  // namespace systems_test
