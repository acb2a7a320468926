/*
 * Checks the autopilot's mode logic one run at a time: a test writes sensor tokens, guidance and
 * mode state, calls a logic function and reads which mode came out. The fixture starts airborne
 * with the left channel engaged, bypassing the buttons. State carries over from one call to the
 * next, and several tests depend on it to show what a second run does. The pitch, roll,
 * autothrottle and flight director functions are called separately, so a test sees only the
 * effects of those it calls.
 */
#include "afds/afds_common.h"
#include "afds/autoland_fd.h"
#include "afds/autothrottle_modes.h"
#include "afds/pitch_modes.h"
#include "afds/roll_modes.h"
#include "afds_fixture.h"

namespace afds_test {
namespace {

class ModesTest : public AfdsTest {
protected:
    void SetUp() override {
        AfdsTest::SetUp();
        Connect();
        PresetAirborne(10000, 250, 360);
        // The rate is stored times 100, so this is normal speed.
        afds().simRateX100 = 100;
        afds().pitchTrimAvailable = 1;
        afds().autopilotStatus = AP_ENGAGED;
        afds().cmdLeft = 1;
    }
    // The token holds raw simulator units, so feet per minute are divided by the factor that the
    // logic multiplies by.
    void SetVerticalSpeed(double fpm) { Token(TOKEN_VERTICAL_SPEED_RAW) = fpm / kFpmPerVerticalSpeedUnit; }
    // Returns a reference, so a test's writes reach the block that the mode logic reads.
    NavGuidanceBlock& Guidance() { return R().cockpit.navGuidance; }
};

// Both sides of the 200 limit: at 150 feet per minute the altitude is held, at 250 the vertical
// speed is kept. The window gets the rounded rate in either case, 100 and 200, as exact halves
// round towards zero.
TEST_F(ModesTest, EngagingWithoutAPitchModeHoldsTheAltitudeBelow200FeetPerMinuteElseTheVerticalSpeed) {
    SetVerticalSpeed(150);
    AfdsPitchModeLogic();
    EXPECT_EQ(afds().pitchModeActive, PITCH_ALT_HOLD);
    EXPECT_EQ(afds().verticalSpeedWindow, 100);
    // Without this the mode chosen by the first run would stay, and the default would not be
    // picked again.
    afds().pitchModeActive = PITCH_NONE;
    SetVerticalSpeed(250);
    AfdsPitchModeLogic();
    EXPECT_EQ(afds().pitchModeActive, PITCH_VS);
    EXPECT_EQ(afds().verticalSpeedWindow, 200);
}

TEST_F(ModesTest, RoundedVerticalSpeedAndTheAltitudeHoldCommand) {
    struct Case {
        double fpm;
        int32_t rounded;
    } cases[] = {{50, 0}, {51, 100}, {150, 100}, {151, 200}, {-250, -200}, {9000, 6000}, {-9000, -8000}};
    for (const Case& c : cases) {
        // The small addition keeps the rate from falling just under the whole number when it is
        // converted to raw units and back.
        SetVerticalSpeed(c.fpm + 0.01);
        EXPECT_EQ(RoundedVerticalSpeed(), c.rounded) << c.fpm;
    }
    Token(TOKEN_ALTITUDE_FT) = 10000;
    EXPECT_EQ(AltitudeHoldVerticalSpeed(10050), 150.0);       // 3 x error
    // Between the two straight parts the factor is 4 less a hundredth of the error, here 4 - 1.5 =
    // 2.5. It equals 3 at an error of 100 feet and 2 at 200, so the commanded rate has no jump
    // where the parts meet.
    EXPECT_EQ(AltitudeHoldVerticalSpeed(10150), 375.0);       // (4 - 1.5) x 150
    EXPECT_EQ(AltitudeHoldVerticalSpeed(10300), 600.0);       // 2 x error
    EXPECT_EQ(AltitudeHoldVerticalSpeed(20000), 1500.0);      // limited
}

// The aircraft climbs at 1000 feet per minute from 10000 feet, so a window of 13000 lies ahead and
// becomes the target, while 7000 lies behind. kNoValueDouble marks the absence of a target. Even 4
// feet from the window, at 7004, nothing is captured without one.
TEST_F(ModesTest, VerticalSpeedTakesTheWindowAsTargetOnlyWhenItLiesAhead) {
    afds().pitchModeActive = PITCH_VS;
    afds().verticalSpeedWindow = 1000;
    afds().targetAltitude = kNoValueDouble;
    afds().altitudeWindow = 13000;
    SetVerticalSpeed(1000);
    AfdsPitchModeLogic();
    EXPECT_EQ(afds().targetAltitude, 13000.0);
    afds().targetAltitude = kNoValueDouble;
    afds().altitudeWindow = 7000;   // behind: no target, no capture there
    AfdsPitchModeLogic();
    EXPECT_EQ(afds().targetAltitude, kNoValueDouble);
    Token(TOKEN_ALTITUDE_FT) = 7004;   // passing the window: no capture
    AfdsPitchModeLogic();
    EXPECT_EQ(afds().pitchModeActive, PITCH_VS);
}

TEST_F(ModesTest, LosingTheTrimDropsThePitchModeWithoutAnotherComingBackInTheSameRun) {
    afds().pitchModeActive = PITCH_VS;
    afds().pitchTrimAvailable = 0;
    AfdsPitchModeLogic();
    EXPECT_EQ(afds().pitchModeActive, PITCH_NONE);
    // Losing the trim also puts 3 in the first caution tone slot.
    EXPECT_EQ(R().alert.cautionToneSlots[0], 3);
    // The next run sees no active mode, and the engaged default takes over then.
    AfdsPitchModeLogic();
    EXPECT_NE(afds().pitchModeActive, PITCH_NONE);
}

// The rows depend on their order, because a refused speed leaves the window as the row before set
// it. 280 is taken, then 0, 99999 and 50 all leave 280. 820 is taken as Mach and sets the Mach
// flag, and 960 is refused and leaves both.
TEST_F(ModesTest, VnavTakesOnlyTargetSpeedsTheWindowCanShow) {
    afds().pitchModeActive = PITCH_VNAV;
    afds().speedWindow = 250;
    Guidance().verticalState = 2;
    Guidance().targetAltitude = 10000;
    afds().altitudeWindow = 10000;
    struct Case {
        int32_t target;
        int16_t window;
        int32_t mach;
    } cases[] = {{280, 280, 0}, {0, 280, 0}, {99999, 280, 0}, {50, 280, 0}, {820, 820, 1}, {960, 820, 1}};
    for (const Case& c : cases) {
        Guidance().targetSpeed = c.target;
        // Set again for each row, so that a mode change in one run cannot spoil the next.
        afds().pitchModeActive = PITCH_VNAV;
        AfdsPitchModeLogic();
        EXPECT_EQ(afds().speedWindow, c.window) << c.target;
        EXPECT_EQ(afds().speedWindowMach, c.mach) << c.target;
    }
}

// On the descent path a capture that went a little past the FMC's altitude leaves
// the aircraft below it: VNAV holds that altitude. Only an MCP altitude above the
// aircraft stops the path and hands over to ALT HOLD.
TEST_F(ModesTest, OnTheDescentPathOnlyTheMcpAltitudeHandsOverToAltHold) {
    struct Case {
        double window;
        int32_t mode;
    } cases[] = {{3000.0, PITCH_VNAV}, {11000.0, PITCH_ALT_HOLD}};
    for (const Case& c : cases) {
        afds().pitchModeActive = PITCH_VNAV;
        afds().altitudeWindow = c.window;
        Guidance().verticalState = 2;
        // Puts the aircraft, at 10000 feet, 100 feet below the FMC's altitude while a descent is
        // still asked for. Only the MCP window differs between the cases: 3000 is below the
        // aircraft and 11000 above it.
        Guidance().targetAltitude = 10100;
        Guidance().targetVerticalSpeed = -1500;
        Guidance().targetSpeed = 250;
        AfdsPitchModeLogic();
        EXPECT_EQ(afds().pitchModeActive, c.mode) << c.window;
    }
}

// The limit of 0.16 is itself outside, and so is a deviation of exactly 0. Of the values tried
// only -0.15 captures.
TEST_F(ModesTest, GlideSlopeCapturesOnlyStrictlyInsideTheBeamAndNotAtZero) {
    Token(TOKEN_NAV_SIGNAL_FLAGS) = 0xA0;   // state 4: localizer and glide slope
    for (double deviation : {0.0, 0.16, -0.2}) {
        afds().pitchModeArmed = PITCH_GS;
        afds().pitchModeActive = PITCH_ALT_HOLD;
        Token(TOKEN_GLIDESLOPE_DEVIATION) = deviation;
        AfdsPitchModeLogic();
        EXPECT_EQ(afds().pitchModeActive, PITCH_ALT_HOLD) << deviation;
    }
    // The mode is still armed from the last pass of the loop, since a refused capture does not
    // disarm it.
    Token(TOKEN_GLIDESLOPE_DEVIATION) = -0.15;
    AfdsPitchModeLogic();
    EXPECT_EQ(afds().pitchModeActive, PITCH_GS);
}

// With 0x80 set, 0x20 decides first and gives 4 even when 0x40 is also set; 0x40 without it gives
// 6, and neither gives 5. Without 0x80 the rows try 0x08, 0x01 and no flag at all.
TEST_F(ModesTest, NavSignalStateDecodesTheReceiverFlags) {
    struct Case {
        int flags, state;
    } cases[] = {{0xC0, 6}, {0xE0, 4}, {0xA0, 4}, {0x80, 5}, {0x08, 0}, {0x01, 2}, {0x00, 1}};
    for (const Case& c : cases) {
        Token(TOKEN_NAV_SIGNAL_FLAGS) = c.flags;
        EXPECT_EQ(NavSignalState(), c.state) << c.flags;
    }
}

TEST_F(ModesTest, TheLocalizerCapturesInsideItsRangeOnTheRunwayCourseWhenOneIsSet) {
    Token(TOKEN_NAV_SIGNAL_FLAGS) = 0xA0;
    Token(TOKEN_LOCALIZER_COURSE) = 200;
    // A window of -1 means that no capture is expected. Deviation 0 and the limit 127.0 are
    // refused, 126.9 captures. A runway course of 361 is out of range, so the receiver's 200 is
    // used, while 360 is still valid. The back course turns 200 into its reciprocal, 20.
    struct Case {
        double deviation;
        int32_t runwayCourse;
        int32_t mode;
        bool backCourse;
        double window;
    } cases[] = {
        {0.0, 0, ROLL_LOC, false, -1}, {127.0, 0, ROLL_LOC, false, -1}, {126.9, 0, ROLL_LOC, false, 200},
        {10, 361, ROLL_LOC, false, 200}, {10, 360, ROLL_LOC, false, 360}, {10, 0, ROLL_BCRS, true, 20},
    };
    for (const Case& c : cases) {
        Token(TOKEN_NAV_SIGNAL_FLAGS) = c.backCourse ? 0x80 : 0xA0;
        afds().rollModeArmed = c.mode;
        afds().rollModeActive = ROLL_HDG_HOLD;
        afds().runwayCourse = c.runwayCourse;
        // An impossible heading, so that an untouched window can be told from one set by a
        // capture.
        afds().headingWindow = -1;
        Token(TOKEN_LOCALIZER_DEVIATION) = c.deviation;
        AfdsRollModeLogic();
        EXPECT_EQ(afds().headingWindow, c.window) << c.deviation << " " << c.runwayCourse;
        EXPECT_EQ(afds().rollModeActive, c.window < 0 ? ROLL_HDG_HOLD : c.mode);
    }
}

TEST_F(ModesTest, LnavEngagesFrom400FeetWithValidGuidanceAndStripsTheTurnMark) {
    Guidance().lateralValid = 1;
    Guidance().desiredTrack = 2090.0f;   // a forced right turn to 090
    afds().rollModeArmed = ROLL_LNAV;
    afds().rollModeActive = ROLL_HDG_HOLD;
    // The guidance is already valid and LNAV armed, so the radio height alone holds the mode back
    // until it reaches 400.
    afds().radioHeight = 399;
    AfdsRollModeLogic();
    EXPECT_EQ(afds().rollModeActive, ROLL_HDG_HOLD);
    afds().radioHeight = 400;
    AfdsRollModeLogic();
    EXPECT_EQ(afds().rollModeActive, ROLL_LNAV);
    // The turn direction is carried as an added 2000, so 2090 has to come out as 90 before it is
    // used as a heading.
    EXPECT_EQ(LnavHeading(), 90.0);
    Guidance().lateralState = 4;   // no route: back to heading hold
    AfdsRollModeLogic();
    EXPECT_EQ(afds().rollModeActive, ROLL_HDG_HOLD);
    EXPECT_EQ(afds().rollModeChanged, 1);
}

TEST_F(ModesTest, HeadingHoldRollsOutBeforeTakingTheHeading) {
    afds().rollModeActive = ROLL_HDG_HOLD;
    afds().headingHoldReset = 1;
    Token(TOKEN_BANK_DEG) = 20;
    Token(TOKEN_MAGNETIC_HEADING) = 123.6;
    AfdsRollModeLogic();
    EXPECT_EQ(afds().headingHoldReset, 1);
    Token(TOKEN_BANK_DEG) = 1.5;
    AfdsRollModeLogic();
    EXPECT_EQ(afds().headingHoldReset, 0);
    EXPECT_EQ(afds().holdHeading, 124.0);
}

TEST_F(ModesTest, TheAutothrottleFollowsPowerEnginesAndTheFlightPhase) {
    R().cockpit.leftEngineSpeed = R().cockpit.rightEngineSpeed = 30;
    afds().autothrottleMode = AT_SPD;
    UpdateAutothrottleMode();
    EXPECT_EQ(afds().autothrottleMode, AT_UNAVAILABLE);
    // One engine at 40 is enough, though the other stays at 30. The autothrottle comes back armed
    // and does not resume the speed mode it had before.
    R().cockpit.rightEngineSpeed = 40;
    UpdateAutothrottleMode();
    EXPECT_EQ(afds().autothrottleMode, AT_ARMED);

    afds().autothrottleMode = AT_SPD;
    afds().airGroundState = AIR_GROUND_TOUCHDOWN;
    UpdateAutothrottleMode();
    EXPECT_EQ(afds().autothrottleMode, AT_ARMED);

    afds().airGroundState = AIR_GROUND_AIRBORNE;
    afds().pitchModeActive = PITCH_FLCH;
    afds().autothrottleMode = AT_FLCH;
    // The window is 5000 feet below the aircraft, so FL CH descends. With the left N1 at 30 the
    // thrust has come back, and the mode goes on to throttle hold.
    afds().altitudeWindow = 5000;   // below: a descent at idle
    R().cockpit.leftN1Percent = 30;
    UpdateAutothrottleMode();
    EXPECT_EQ(afds().autothrottleMode, AT_THROTTLE_HOLD);
    EXPECT_EQ(afds().speedIntervention, 1);   // FL CH opens the speed window
    EXPECT_EQ(afds().speedWindow, 250);
}

TEST_F(ModesTest, TheFirst25FramesReportFullCapabilityAndTheFlightDirectorCentresAt8DegreesOnTheGround) {
    afds().autopilotFailure = 1;   // would mean no autoland once evaluated
    R().systemsData.autolandBeyondFirstStageOption = 1;
    // The calls themselves are counted, so another call before this loop would make the last pass
    // fail. The 26th call is the first to look at the failure set above.
    for (int i = 0; i < 25; ++i) EXPECT_EQ(AutolandCapability(), 4);
    EXPECT_EQ(AutolandCapability(), 1);

    afds().autopilotStatus = AP_NOT_ENGAGED;
    afds().captainFdSwitch = 1;
    afds().pitchModeActive = PITCH_FD_TAKEOFF;
    afds().airGroundState = AIR_GROUND_GROUND;
    Token(TOKEN_PITCH_DEG) = 0;
    FlightDirectorLogic();
    EXPECT_EQ(afds().flightDirectorOn, 1);
    // The bar shows the present pitch less the 8 degrees wanted: 0 - 8 = -8.
    EXPECT_EQ(afds().pitchBar, -8.0);
}

}  // namespace
}  // namespace afds_test
