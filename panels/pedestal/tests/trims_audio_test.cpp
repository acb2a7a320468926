// Trims and Audio: the rudder trim knob and its actuator steps, the pointer and
// its tooltip, the aileron trim events; the MIC selector, the volume knobs'
// change marks, the receivers and the simulator's audio buttons.
#include "panels/pedestal/pedestal_art.h"
#include "panels/pedestal/tests/pedestal_fixture.h"

namespace pedestal_test {
namespace {

// Drives the trims and audio gauges through their mouse rectangles and checks the records, key
// events and element values that follow. The fixture connects the module and powers the buses
// before each test, so a test cuts a bus itself to check the loss of power. Rudder trim lives in
// the records and shows its steps there; for aileron trim and the simulator's audio the tests read
// the events sent and set its answers by hand.
enum TrimsRect { RECT_RUDDER_LEFT = 7, RECT_RUDDER_RIGHT = 8, RECT_AILERON_LEFT = 9, RECT_AILERON_RIGHT = 10 };

class TrimsAudioTest : public PedestalTest {
protected:
    // The base set-up resets the module, so the binding and the power must come after it.
    void SetUp() override {
        PedestalTest::SetUp();
        Connect();
        PowerAllBuses();
    }
};

TEST_F(TrimsAudioTest, RudderTrimKnobMovesTheActuatorOnRepeatAndRelease) {
    int32_t& actuator = R().hydraulics.rudderTrimSetting;
    int32_t& knob = R().afds.rudderTrimKeyCounter;
    ClickRect(trimsGauge, RECT_RUDDER_LEFT, MOUSE_LEFTSINGLE);   // the first press only turns the knob
    EXPECT_EQ(actuator, 0);
    EXPECT_EQ(knob, -25);
    // The knob stands at -25 by now, so the release still takes one step of 55 before the knob
    // returns to 0.
    ClickRect(trimsGauge, RECT_RUDDER_LEFT, MOUSE_LEFTRELEASE);
    EXPECT_EQ(actuator, -55);
    EXPECT_EQ(knob, 0);
    ClickRect(trimsGauge, RECT_RUDDER_RIGHT, MOUSE_LEFTSINGLE);
    ClickRect(trimsGauge, RECT_RUDDER_RIGHT, MOUSE_DOWN_REPEAT);
    ClickRect(trimsGauge, RECT_RUDDER_RIGHT, MOUSE_DOWN_REPEAT);
    EXPECT_EQ(actuator, 55);
    EXPECT_EQ(knob, 25);
    // 5470 + 55 = 5525, which the limit cuts to 5483.
    actuator = 5470;
    ClickRect(trimsGauge, RECT_RUDDER_RIGHT, MOUSE_DOWN_REPEAT);
    EXPECT_EQ(actuator, 5483);                                    // at its stop
    // The knob still stands at 25, so the actuator would step but for the dead standby bus. The
    // knob turns without power and keeps reading 25.
    R().electrical.standbyDcBus = BUS_UNPOWERED;
    actuator = 0;
    ClickRect(trimsGauge, RECT_RUDDER_RIGHT, MOUSE_DOWN_REPEAT);
    EXPECT_EQ(actuator, 0);
    EXPECT_EQ(Update(trimsGauge, BMP_RUDDER_TRIM_KNOB), 25.0);
}

TEST_F(TrimsAudioTest, RudderTrimTooltipGivesTheUnitsWithTheirSign) {
    struct Case { int32_t actuator; const char* text; };
    // -1097 x 0.0031005 is about -3.401, cut to 34 tenths and shown as "-3.4U". 8000 would be 24.8
    // and is clamped to 17.0. The text sits in one static buffer, so each is compared before the
    // next call.
    const Case cases[] = {{5483, "17.0U"}, {-1097, "-3.4U"}, {-130, "-0.4U"}, {0, "0.0U"}, {8000, "17.0U"}};
    for (const Case& c : cases) {
        R().hydraulics.rudderTrimSetting = c.actuator;
        EXPECT_STREQ(RudderTrimTooltipArgument(), c.text) << c.actuator;
    }
    R().electrical.leftMainAcBus = BUS_UNPOWERED;
    EXPECT_STREQ(RudderTrimTooltipArgument(), "OFF");
}

TEST_F(TrimsAudioTest, RudderPointerRunsToTheActuatorAndDownWithoutPower) {
    PELEMENT_HEADER pointer = FindPedestalElement(&trimsGauge, BMP_RUDDER_TRIM_POINTER);
    auto x = [&] { return reinterpret_cast<PELEMENT_SLIDER>(pointer)->update_x_cb(pointer); };
    R().hydraulics.rudderTrimSetting = 100;
    EXPECT_EQ(x(), 100.0);                  // the first look takes the actuator
    // There are 700 units to go: two steps of 300 give 400 and 700, and the last 100 lands on 800
    // exactly.
    R().hydraulics.rudderTrimSetting = 800;
    EXPECT_EQ(x(), 400.0);
    EXPECT_EQ(x(), 700.0);
    EXPECT_EQ(x(), 800.0);
    R().electrical.leftMainAcBus = BUS_UNPOWERED;
    double last = 800.0;
    int updates = 0;
    while (last > -5490.0 && updates < 100) {
        last = x();
        ++updates;
        EXPECT_FALSE((pointer->image_flags & IMAGE_HIDDEN) && last > -5490.0);
    }
    EXPECT_EQ(last, -5490.0);
    EXPECT_EQ(updates, 21);                 // 800 - 20 x 300 = -5200, then the stop
    // Hiding tests for equality with the stop, which holds because the last step, to -5500, is
    // clamped to -5490.
    EXPECT_TRUE(pointer->image_flags & IMAGE_HIDDEN);
    EXPECT_FALSE(pointer->image_flags & IMAGE_USE_BRIGHT);
}

TEST_F(TrimsAudioTest, AileronTrimSwitchesSendTheirEvents) {
    ClickRect(trimsGauge, RECT_AILERON_LEFT);
    // The callbacks ignore the mouse flags, so a repeat sends one event with a step of 10, as a
    // press does.
    ClickRect(trimsGauge, RECT_AILERON_RIGHT, MOUSE_DOWN_REPEAT);
    ASSERT_EQ(fake_panel::keyEvents.size(), 2u);
    EXPECT_EQ(fake_panel::keyEvents[0], std::make_pair(0x102E4u, 10u));
    EXPECT_EQ(fake_panel::keyEvents[1], std::make_pair(0x102E5u, 10u));
}

TEST_F(TrimsAudioTest, MicSelectorPicksOneAndTellsTheSimulatorOfVhf) {
    struct Case { int rect; int32_t selection; int events; };
    // In these rows the selection is 8 minus the rectangle: 7 gives 1, and 1 gives 7. Only the
    // first two send an event.
    const Case cases[] = {{7, 1, 1}, {6, 2, 1}, {5, 3, 0}, {1, 7, 0}};
    for (const Case& c : cases) {
        fake_panel::keyEvents.clear();
        ClickRect(audioGauge, c.rect);
        EXPECT_EQ(R().radio.microphoneSelection, c.selection);
        EXPECT_EQ(static_cast<int>(fake_panel::keyEvents.size()), c.events) << c.rect;
    }
    EXPECT_EQ(EventCount(0x1039F), 0);
    ClickRect(audioGauge, 7);
    EXPECT_EQ(EventCount(0x1039F), 1);
    EXPECT_EQ(Update(audioGauge, BMP_MIC_VHF_L), 1.0);
    EXPECT_EQ(Update(audioGauge, BMP_MIC_INT), 0.0);
    EXPECT_TRUE(FindPedestalElement(&audioGauge, BMP_MIC_INT)->image_flags & IMAGE_USE_BRIGHT);
}

TEST_F(TrimsAudioTest, VolumeKnobsMarkOnlyTheStepsBetweenSilentAndAudible) {
    int32_t& volume = R().radio.hfLeftVolume;
    int32_t& changed = R().radio.audioSelectionChanged;
    struct Case { int32_t before; int rect; int32_t after; int32_t marked; };
    // A step is 5, held within 0 to 100. The mark is set only when the volume leaves or reaches 0:
    // 3 to 0 counts, 0 to 0 does not.
    const Case cases[] = {
        {0, 9, 5, 1}, {5, 9, 10, 0}, {97, 9, 100, 0}, {100, 9, 100, 0},
        {10, 8, 5, 0}, {5, 8, 0, 1}, {3, 8, 0, 1}, {0, 8, 0, 0},
    };
    for (const Case& c : cases) {
        volume = c.before;
        changed = 0;
        ClickRect(audioGauge, c.rect, MOUSE_DOWN_REPEAT);
        EXPECT_EQ(volume, c.after) << c.before;
        EXPECT_EQ(changed, c.marked) << c.before;
    }
    R().radio.intVolume = 50;
    EXPECT_EQ(Update(audioGauge, BMP_VOLUME_INT), -30.0);
    EXPECT_FALSE(Lit(audioGauge, BMP_VOLUME_OFF_INT));
    EXPECT_TRUE(Lit(audioGauge, BMP_VOLUME_OFF_HF_R));
}

TEST_F(TrimsAudioTest, ReceiverButtonsToggleAndSwitchTheSimulatorsAudio) {
    ClickRect(audioGauge, 18);                         // L ILS
    EXPECT_EQ(R().radio.leftIlsReceiverOn, 1);
    EXPECT_EQ(R().radio.audioSelectionChanged, 1);
    // The receiver pictures read 0 while on and 1 while off.
    EXPECT_EQ(Update(audioGauge, BMP_L_ILS), 0.0);
    ClickRect(audioGauge, 25);                         // R VOR
    ClickRect(audioGauge, 25);
    EXPECT_EQ(R().radio.rightVorReceiverOn, 0);
    EXPECT_EQ(Update(audioGauge, BMP_R_VOR), 1.0);

    // VHF L does nothing while its receiver is off in the simulator.
    R().radio.audioSelectionChanged = 0;
    ClickRect(audioGauge, 21);
    EXPECT_TRUE(fake_panel::keyEvents.empty());
    EXPECT_EQ(R().radio.audioSelectionChanged, 0);
    // This token lets the click through. The event then carries the opposite of the both-audio
    // token: 1 while that is 0, and 0 once it is 1.
    Token(pedestal::TOKEN_VHF1_AUDIO) = 1;
    ClickRect(audioGauge, 21);
    Token(pedestal::TOKEN_VHF_BOTH_AUDIO) = 1;
    ClickRect(audioGauge, 21);
    ASSERT_EQ(fake_panel::keyEvents.size(), 2u);
    EXPECT_EQ(fake_panel::keyEvents[0], std::make_pair(0x103A2u, 1u));
    EXPECT_EQ(fake_panel::keyEvents[1], std::make_pair(0x103A2u, 0u));
    EXPECT_EQ(Update(audioGauge, BMP_RECEIVER_VHF_R), 0.0);

    fake_panel::keyEvents.clear();
    fake_panel::calculatorAnswers["(A:ADF SOUND:2, bool)"] = 1;
    ClickRect(audioGauge, 27);                         // R ADF: its audio off
    ClickRect(audioGauge, 23);                         // MKR
    ClickRect(audioGauge, 26);                         // L ADF
    ASSERT_EQ(fake_panel::keyEvents.size(), 3u);
    EXPECT_EQ(fake_panel::keyEvents[0], std::make_pair(0x10400u, 0u));
    EXPECT_EQ(fake_panel::keyEvents[1], std::make_pair(0x103ADu, 0u));
    EXPECT_EQ(fake_panel::keyEvents[2], std::make_pair(0x10136u, 0u));
    // The fake does not act on events, so R ADF still reads on after its off event, and MKR
    // changes only when its token is set.
    EXPECT_EQ(Update(audioGauge, BMP_R_ADF), 0.0);
    EXPECT_EQ(Update(audioGauge, BMP_MKR), 1.0);
    Token(pedestal::TOKEN_MARKER_AUDIO) = 1;
    EXPECT_EQ(Update(audioGauge, BMP_MKR), 0.0);
}

}  // namespace
}  // namespace pedestal_test
