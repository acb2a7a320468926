/*
 * Drives the panel gauge callbacks and whole simulated frames against a fake panel, then checks
 * what they leave in the shared record, the named variables, the key events and the sounds. A test
 * writes its inputs first (tokens, pressed words, record fields or a posted command), runs one or
 * more frames, and reads the results back. The cases that examine start-up begin with no instance
 * installed, while the later group starts from an installed instance in airborne flight. Two cases
 * call the air/ground logic directly, so nothing else in a frame can alter their state between
 * checks.
 */
#include <cmath>

#include "afds/afds_common.h"
#include "afds/afds_update.h"
#include "afds/module/sound_player.h"
#include "afds_fixture.h"

namespace afds_test {
namespace {

class FrameTest : public AfdsTest {};

TEST_F(FrameTest, TheFirstInstanceClaimsTheFrameLoopAndASecondOneStaysIdle) {
    Start("2D");
    EXPECT_STREQ(R().claim, "2D");
    EXPECT_EQ(afds().simRateX100, 100);
    EXPECT_EQ(afds().targetTrim, kNoValueDouble);
    EXPECT_EQ(EventCount(EVENT_PANEL_INIT_1), 2);   // the four start-up events, twice

    // Emptied so that the next count covers the second start alone and not the two events already
    // sent.
    fake_panel::keyEvents.clear();
    Start("$zoma_q5_vcdisk");   // the other instance: its install does nothing of the owner's
    EXPECT_STREQ(R().claim, "2D");
    EXPECT_EQ(EventCount(EVENT_PANEL_INIT_1), 0);
    // 5 is a marker: a working frame would overwrite it with the rate token times 100.
    afds().simRateX100 = 5;
    Frame();   // run by the idle instance: nothing happens
    EXPECT_EQ(afds().simRateX100, 5);

    gauge.parameters = "2D";
    AfdsGaugeCallback(&gauge, PANEL_SERVICE_DISCONNECT, 0);
    EXPECT_EQ(R().claim[0], '\0');
}

// Here this instance does own the claim, so the missing events come from its parameter and not
// from being idle.
TEST_F(FrameTest, TheVirtualCockpitParameterSuppressesTheStartUpEvents) {
    Start("$zoma_q5_vcdisk");
    EXPECT_STREQ(R().claim, "$zoma_q5_vcdisk");
    EXPECT_EQ(EventCount(EVENT_PANEL_INIT_1), 0);
}

TEST_F(FrameTest, ALongParameterStringIsCutToTheInstanceBuffer) {
    // 300 characters exceed the buffer; the expected length leaves one byte for the terminator.
    const std::string longParameter(300, 'p');
    Start(longParameter.c_str());
    EXPECT_EQ(std::strlen(R().claim), static_cast<size_t>(kInstanceParameterBytes - 1));
    afds().simRateX100 = 5;
    Token(TOKEN_SIM_RATE) = 1.0;
    Frame();   // the cut string still owns the claim
    EXPECT_EQ(afds().simRateX100, 100);
}

TEST_F(FrameTest, InstallingUnboundShowsTheFailureBoxAndTouchesNoRecord) {
    Install("2D");   // the connect service never came
    ASSERT_EQ(win32host::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32host::MessageBoxes()[0].text, "Panel Initialization Failure");
    EXPECT_EQ(win32host::MessageBoxes()[0].caption, "ERROR : Corvane");
    EXPECT_TRUE(win32host::QuitRequested());
    EXPECT_EQ(R().claim[0], '\0');
    // Nothing is asserted after this frame and the callback below: both have to return without
    // crashing while unbound.
    Frame();
    SharedGaugeCallback(&gauge, PANEL_SERVICE_PRE_INSTALL, 0);
}

TEST_F(FrameTest, AllAnimationVariablesAreWrittenEveryFrame) {
    Start();
    PresetPowered();
    Token(TOKEN_ON_GROUND) = 1;   // on the ground the gear logic leaves the lever where it is
    R().gearFlaps.gearLever = 51;
    R().overhead.leftFireHandlePulled = 1;
    R().overhead.leftEngineState = 11;   // the engine fire lights the master warning
    R().systemsData.plannedGroup4.values[0] = 11;   // as the failure logic keeps it
    R().hydraulics.leftControlValveA = 1;   // the left system powers spoiler 12
    Frame();
    EXPECT_EQ(fake_panel::NamedValue("ZOMAGear"), 50.0);
    // The expected values fit 4 for a lit handle plus 1 for a pulled one: the left is burning and
    // pulled, 4 + 1 = 5, and the right, lit by the test alone, gives 4 further down.
    EXPECT_EQ(fake_panel::NamedValue("ZOMAFireLeverLeft"), 5.0);
    EXPECT_EQ(fake_panel::NamedValue("ZOMAFireLeverRight"), 0.0);
    EXPECT_EQ(fake_panel::NamedValue("ZOMAMaster"), 1.0);
    EXPECT_EQ(fake_panel::NamedValue("ZOMASpoiler12"), 1.0);
    EXPECT_EQ(fake_panel::NamedValue("ZOMASpoiler3"), 0.0);
    R().alert.fireTestHeld = 1;   // the test lights every handle
    R().gearFlaps.gearLever = 100;
    Frame();
    EXPECT_EQ(fake_panel::NamedValue("ZOMAFireLeverRight"), 4.0);
    EXPECT_EQ(fake_panel::NamedValue("ZOMAGear"), 100.0);
}

TEST_F(FrameTest, ASwitchVariableChangedByTheModelFlipsTheSwitch) {
    Start();
    PresetPowered();
    // Written from outside the gauge, so variable and record disagree (1 against 0) when the frame
    // starts. A second flip would bring the switch back to 0.
    fake_panel::SetNamedVariableValue(fake_panel::CheckNamedVariable("ZOMACaptFD"), 1.0);
    Frame();
    EXPECT_EQ(afds().captainFdSwitch, 1);
    Frame();   // the record and the variable agree: no further flip
    EXPECT_EQ(afds().captainFdSwitch, 1);
}

TEST_F(FrameTest, TheRedrawRequestIsClearedAtTheThirdPostUpdate) {
    Start();
    PresetPowered();
    R().cockpit.gaugeRedrawBits = 0xFFFFFFFF;
    Frames(2);
    EXPECT_EQ(R().cockpit.gaugeRedrawBits, 0xFFFFFFFFu);
    Frame();
    EXPECT_EQ(R().cockpit.gaugeRedrawBits, 0u);
    R().cockpit.gaugeRedrawBits = 0x2;   // without the MCP's bit it stays
    // Five frames are more than the three that cleared the full word, so the bit remains because
    // of its value and not for lack of time.
    Frames(5);
    EXPECT_EQ(R().cockpit.gaugeRedrawBits, 0x2u);
}

TEST_F(FrameTest, ACommandPostedByTheHubIsExecutedInTheFrame) {
    Start();
    PresetAirborne(10000, 250, 0);
    Post(COMMAND_CMD_L, 0);
    Frame();
    EXPECT_EQ(R().hubMain.commandCode, 0);
    EXPECT_EQ(afds().autopilotStatus, AP_ENGAGED);
    Frame();
    EXPECT_EQ(afds().rollModeActive, ROLL_HDG_HOLD);   // engaged: HDG HOLD
}

// The base set-up runs first, then the install, then the flight preset, so each case begins with
// an owned frame loop.
class UpdateTest : public AfdsTest {
protected:
    void SetUp() override {
        AfdsTest::SetUp();
        Start();
        PresetAirborne(10000, 250, 0);
    }
};

TEST_F(UpdateTest, TheRateIsRecomputedEveryFrameAfterAnOverRateDisconnect) {
    Post(COMMAND_CMD_L, 0);
    Frame();
    Token(TOKEN_SIM_RATE) = 16.0;
    Frame();
    EXPECT_EQ(afds().autopilotStatus, AP_NOT_ENGAGED);   // let go above 8x
    // Runs with the autopilot already off: the rate must still follow the token, up at 1600 and
    // then back to 100.
    Frame();
    EXPECT_EQ(afds().simRateX100, 1600);
    Token(TOKEN_SIM_RATE) = 1.0;
    Frame();
    EXPECT_EQ(afds().simRateX100, 100);
}

TEST_F(UpdateTest, APositionAndClockStandingStillFor26TicksCountAsPaused) {
    Frame();
    positionMoves = false;
    Frames(25);   // 22 or 23 ticks
    EXPECT_EQ(R().hubMain.paused, 0);
    // At roughly 0.9 ticks a frame, the 40 still frames make about 36 ticks.
    Frames(15);   // beyond 25 ticks
    EXPECT_EQ(R().hubMain.paused, 1);
    positionMoves = true;
    Frame();   // moving again
    EXPECT_EQ(R().hubMain.paused, 0);
}

TEST_F(UpdateTest, TheRudderTrimKeyMovesFromItsSecondFrameUntilTheLimit) {
    pressedWords[169] = 1;
    Frame();
    EXPECT_EQ(R().hydraulics.rudderTrimSetting, 0);
    Frame();
    EXPECT_EQ(R().hydraulics.rudderTrimSetting, -55);
    // A full step of 55 would give -5505; the setting stops at -5483 instead.
    R().hydraulics.rudderTrimSetting = -5450;
    Frame();
    EXPECT_EQ(R().hydraulics.rudderTrimSetting, -5483);
}

TEST_F(UpdateTest, TheVerticalSpeedKeysWorkOnlyInVerticalSpeedMode) {
    pressedWords[29] = 1;
    afds().verticalSpeedWindow = 5900;
    Frame();
    EXPECT_EQ(afds().verticalSpeedWindow, 5900);
    Post(COMMAND_CMD_L, 0);
    Frame();
    afds().pitchModeActive = PITCH_VS;
    // Set again so the step starts from 5900 whatever engaging did to the window. One step of 100
    // reaches 6000, and the next frame must not pass it.
    afds().verticalSpeedWindow = 5900;
    Frame();
    EXPECT_EQ(afds().verticalSpeedWindow, 6000);
    Frame();
    EXPECT_EQ(afds().verticalSpeedWindow, 6000);
}

TEST_F(UpdateTest, TheAirGroundStateRollsAt81AndStopsAt79Knots) {
    afds().airGroundState = AIR_GROUND_GROUND;
    afds().radioHeight = 0;
    Token(TOKEN_IAS_KT) = 81;
    UpdateAirGroundLogic();
    EXPECT_EQ(afds().airGroundState, AIR_GROUND_TAKEOFF_ROLL);
    Token(TOKEN_IAS_KT) = 79;
    UpdateAirGroundLogic();
    EXPECT_EQ(afds().airGroundState, AIR_GROUND_GROUND);
    afds().airGroundState = AIR_GROUND_AIRBORNE;   // touchdown at 80 kt stays a touchdown
    Token(TOKEN_IAS_KT) = 80;
    UpdateAirGroundLogic();
    EXPECT_EQ(afds().airGroundState, AIR_GROUND_TOUCHDOWN);
    UpdateAirGroundLogic();
    EXPECT_EQ(afds().airGroundState, AIR_GROUND_TOUCHDOWN);
}

TEST_F(UpdateTest, LevelFlightForMoreThan1080TicksInTheClimbIsCruise) {
    R().pressurization.flightPhase = 0;
    Token(TOKEN_VERTICAL_SPEED_RAW) = 0;
    UpdateAirGroundLogic();
    EXPECT_EQ(R().pressurization.flightPhase, 2);
    // The comparison is strict: 1080 ticks after the first level call is still climb, 1081 is
    // cruise.
    Token(TOKEN_TICK) += 1080;
    UpdateAirGroundLogic();
    EXPECT_EQ(R().pressurization.flightPhase, 2);
    Token(TOKEN_TICK) += 1;
    UpdateAirGroundLogic();
    EXPECT_EQ(R().pressurization.flightPhase, 3);
    EXPECT_EQ(R().radio.flightPhase, 3);
}

TEST_F(UpdateTest, TakeoffSpeedsComeFromTheTableUnlessEntered) {
    std::vector<uint8_t> performance(360, 0);   // the FMC's record: gross weight 0, flaps 0
    R().fmcData.performance = reinterpret_cast<PerformanceRecord*>(performance.data());
    Frame();
    EXPECT_EQ(afds().speedV1, 160);   // 396,400 lb, flaps 5
    const int32_t enteredV1 = 150;
    std::memcpy(performance.data() + 0x38, &enteredV1, 4);
    Frame();
    EXPECT_EQ(afds().speedV1, 150);
    // An entry replaces only its own speed; this one still comes from the table.
    EXPECT_EQ(afds().speedVr, 165);
    // The record points into the local vector, so it is reset before that memory is freed.
    R().fmcData.performance = nullptr;
}

// The gross weight is the FMC's float: one that is no number counts as none
// entered, one beyond any aircraft as the heaviest row.
TEST_F(UpdateTest, TakeoffSpeedsFromAWeightThatIsNoNumberAreTheDefaultRow) {
    std::vector<uint8_t> performance(360, 0);
    R().fmcData.performance = reinterpret_cast<PerformanceRecord*>(performance.data());
    // Ordering comparisons with NaN are false, so a plain range check would not catch it; both
    // signs are tried.
    for (const float weight : {NAN, -NAN}) {
        std::memcpy(performance.data(), &weight, 4);
        Frame();
        EXPECT_EQ(afds().speedV1, 160);   // 396,400 lb, flaps 5
    }
    // Far beyond the range of a 32-bit integer, so the weight has to be limited before any
    // conversion to one.
    const float heavy = 1e30f;
    std::memcpy(performance.data(), &heavy, 4);
    Frame();
    EXPECT_GT(afds().speedV1, 160);
    R().fmcData.performance = nullptr;
}

TEST_F(UpdateTest, LosingTheLastChannelDisengagesWithTheDisconnectSound) {
    soundBuffers[SOUND_AP_DISCO] = MakeLabelledBuffer("AP_DISCO");
    Post(COMMAND_CMD_L, 0);
    Frame();
    // Only the left channel was commanded, so losing it leaves none engaged.
    R().hydraulics.leftPressurePsi = 2000;
    Frame();
    EXPECT_EQ(afds().autopilotStatus, AP_NOT_ENGAGED);
    EXPECT_EQ(Played("AP_DISCO"), 1);
}

}  // namespace
}  // namespace afds_test
