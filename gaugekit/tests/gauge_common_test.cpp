/*
 * These tests pin down the helpers that gauges share: tick counting and blinking, rounding and
 * unit conversion, joystick buttons, element image flags, and simulator state and named variables.
 * The fixture resets the fake host, the fake panel, the helpers' own state and the hub records
 * before each test. A test then sets tokens, calculator answers or record fields, calls a helper
 * and checks its result or the flags it changed. Tests that need a record point the global record
 * pointer at a local variable, which is why the records are reset again afterwards.
 */
#include "gaugekit/gauge_common.h"

#include <gtest/gtest.h>

#include "fake_panel.h"
#include "gaugekit/hub_records.h"
#include "win32/host.h"

namespace {

// The helpers keep state between calls, such as the held tick, the blink phase and the joystick
// probe, so a test that skipped these resets would depend on the tests run before it.
class GaugeCommon : public ::testing::Test {
protected:
    void SetUp() override {
        win32host::Reset();
        fake_panel::Install();
        ResetGaugeCommonState();
        ResetHubRecords();
    }
    // Without this the global pointers would still hold the addresses of records that went out of
    // scope with the test.
    void TearDown() override { ResetHubRecords(); }
    // Token 0x01 is the one the tick is read from; it is a double, so tests can give it fractions.
    void SetTick(double tick) { fake_panel::tokens[0x01] = tick; }
};

// In the wrap case the plain difference is 4 - 65530 = -65526, and adding 65535 gives 9. A start
// of kNoValue has to answer 0 whatever the tick is, so a timer that was not started does not look
// expired.
TEST_F(GaugeCommon, ElapsedTicksCountsAcrossTheSixteenBitWrap) {
    struct Case {
        int32_t start;
        double now;
        int32_t elapsed;
    } cases[] = {
        {100, 130, 30},
        {65530, 4, 9},          // the system adds 65535, not 65536
        {kNoValue, 12345, 0},   // not started
        {500, 500.9, 0},        // the token is truncated
    };
    for (const Case& c : cases) {
        SetTick(c.now);
        EXPECT_EQ(ElapsedTicks(c.start), c.elapsed) << "start " << c.start << " now " << c.now;
    }
}

// The hold takes the truncated tick, 200 from 200.7, and ElapsedTicks uses it too: 200 - 150 = 50
// although the token already reads 260. The second hold is left in place on purpose: if the reset
// did not release it, the last check would read 260 instead of 300.
TEST_F(GaugeCommon, AHeldFrameTickAnswersUntilReleasedAndAResetReleasesIt) {
    SetTick(200.7);
    HoldFrameTick();
    SetTick(260);
    EXPECT_EQ(CurrentTick(), 200);
    EXPECT_EQ(ElapsedTicks(150), 50);
    ReleaseFrameTick();
    EXPECT_EQ(CurrentTick(), 260);
    HoldFrameTick();
    ResetGaugeCommonState();
    SetTick(300);
    EXPECT_EQ(CurrentTick(), 300);
}

// The first call starts the phase at 1000. At 1015 exactly 15 ticks have passed, which is not
// enough; at 1016 it flips, and counting restarts from there. So 1020 is just 4 ticks into the new
// phase, and 1032, 16 ticks after 1016, flips it back.
TEST_F(GaugeCommon, BlinkStartsOnAndFlipsAfterMoreThanFifteenTicks) {
    SetTick(1000);
    EXPECT_EQ(BlinkToggle(), 1);
    SetTick(1015);
    EXPECT_EQ(BlinkToggle(), 1);
    SetTick(1016);
    EXPECT_EQ(BlinkToggle(), 0);
    SetTick(1020);
    EXPECT_EQ(BlinkToggle(), 0);
    SetTick(1032);
    EXPECT_EQ(BlinkToggle(), 1);
}

TEST_F(GaugeCommon, BlinkFlipsAcrossTheTickWrap) {
    SetTick(65530);
    EXPECT_EQ(BlinkToggle(), 1);
    SetTick(11);   // 65535 + 11 - 65530 = 16 ticks
    EXPECT_EQ(BlinkToggle(), 0);
}

// For tens and hundreds an exact half goes down: 15 gives 10 and 150 gives 100, while 16 gives 20
// and 151 gives 200. This fits adding 4 or 49 before the truncating division. RoundHalfUp adds
// 0.5, so 2.5 gives 3. Truncation toward zero makes negatives uneven: -13 + 0.5 = -12.5 gives -12,
// not -13.
TEST_F(GaugeCommon, RoundingsTruncateTowardZeroAfterTheirOffset) {
    struct Case {
        double value;
        int32_t ten, hundred, halfUp;
    } cases[] = {
        {14.0, 10, 0, 14},   {15.0, 10, 0, 15},       {16.0, 20, 0, 16},   {-13.0, 0, 0, -12},
        {149.0, 150, 100, 149}, {150.0, 150, 100, 150}, {151.0, 150, 200, 151}, {-2.7, 0, 0, -2},
        {2.5, 0, 0, 3},      {15.9, 10, 0, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToTen(c.value), c.ten) << c.value;
        EXPECT_EQ(RoundToHundred(c.value), c.hundred) << c.value;
        EXPECT_EQ(RoundHalfUp(c.value), c.halfUp) << c.value;
    }
}

// The second argument picks the direction. A nonzero pressure gives the altitude in feet and the
// first argument is ignored, as the 5000 here shows; a pressure of 0 converts the altitude to hPa
// instead.
TEST_F(GaugeCommon, PressureAltitudeConvertsBothWays) {
    EXPECT_NEAR(PressureAltitude(5000.0, 1013.25), 0.0, 1e-9);
    EXPECT_NEAR(PressureAltitude(0.0, 0.0), 1013.25, 1e-9);
    // The standard atmosphere: 500 hPa near 18289 ft, 10000 ft near 696.8 hPa.
    EXPECT_NEAR(PressureAltitude(0.0, 500.0), 18289.0, 2.0);
    EXPECT_NEAR(PressureAltitude(10000.0, 0.0), 696.8, 0.2);
    // Going to pressure and back must return the starting altitude, so a constant changed in one
    // direction alone fails here.
    const double there = PressureAltitude(25000.0, 0.0);
    EXPECT_NEAR(PressureAltitude(0.0, there), 25000.0, 0.5);
}

// The token holds degrees divided by 256, so -0.25 x 256 = -64 degrees.
TEST_F(GaugeCommon, TemperatureTokenInDegreesCDiv256GivesDegreesC) {
    struct Case {
        double token, degC;
    } cases[] = {
        {0.0, 0.0}, {15.0 / 256.0, 15.0}, {-54.3 / 256.0, -54.3}, {-0.25, -64.0}, {1.0, 256.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(DegreesCFromDegreesCDiv256(c.token), c.degC, 1e-9) << c.token;
}

// The four hex digits are the decimal digits after the leading 1 of the frequency: 0x1095 reads as
// 10.95, and adding 100 gives 110.95 MHz.
TEST_F(GaugeCommon, BcdFrequenciesDecodeToMegahertz) {
    struct Case {
        uint16_t bcd;
        double mhz;
    } cases[] = {
        {0x0800, 108.00}, {0x0925, 109.25}, {0x1095, 110.95}, {0x1705, 117.05},
        {0x1350, 113.50}, {0x0810, 108.10}, {0x1795, 117.95},
    };
    for (const Case& c : cases) EXPECT_NEAR(DecodeBcdFrequency(c.bcd), c.mhz, 1e-9) << std::hex << c.bcd;
}

TEST_F(GaugeCommon, SignedAngleFoldsTheUpperHalfCircle) {
    struct Case {
        double token, angle;
    } cases[] = {{270.0, -90.0}, {180.0, 180.0}, {180.5, -179.5}, {0.0, 0.0}, {359.0, -1.0}};
    for (const Case& c : cases) {
        fake_panel::tokens[0x4F] = c.token;
        EXPECT_DOUBLE_EQ(ReadSignedAngle(), c.angle);
    }
}

// The missing driver is remembered after the first probe, so the second query costs no driver
// call. The next test needs the reset in SetUp to forget that answer.
TEST_F(GaugeCommon, JoystickWithoutDriverIsProbedOnceInTheModulesLife) {
    EXPECT_EQ(JoystickButtonPressed(0x21), 0);
    EXPECT_EQ(JoystickButtonPressed(0x21), 0);
    EXPECT_EQ(win32host::JoystickCalls(), 1);
}

// The low five bits hold the button number, counted from 1, and the joystick id sits above them.
// Code (1 << 5) | 5 is 37: joystick 1, button 5, which is bit 4 of the driver's button mask.
TEST_F(GaugeCommon, JoystickButtonsAreReadFromTheIdInTheHighBits) {
    win32host::SetJoystickPresent(true);
    win32host::SetJoystickButtons(1, 1u << 4);    // button 5 of joystick 1
    EXPECT_EQ(JoystickButtonPressed((1 << 5) | 5), 1);
    EXPECT_EQ(JoystickButtonPressed((1 << 5) | 4), 0);
    EXPECT_EQ(JoystickButtonPressed((0 << 5) | 5), 0);
    const int callsBefore = win32host::JoystickCalls();
    EXPECT_EQ(JoystickButtonPressed(1 << 5), 0);   // button 0: no button, no driver call
    EXPECT_EQ(win32host::JoystickCalls(), callsBefore);
}

// Clearing IMAGE_ON_SCREEN is what asks for a redraw. Lighting and darkening clear it only when
// the bright bit really changes, so an element already in the wanted state is not redrawn every
// frame; RedrawElement clears it without touching the bright bit.
TEST_F(GaugeCommon, ImageFlagOperationsKeepOtherBits) {
    ELEMENT_HEADER element = {};
    element.image_flags = IMAGE_ON_SCREEN | IMAGE_HIDDEN | 0x1;
    LightElement(&element);
    EXPECT_EQ(element.image_flags, IMAGE_HIDDEN | IMAGE_USE_BRIGHT | 0x1);   // lit and marked for redraw
    element.image_flags |= IMAGE_ON_SCREEN;
    LightElement(&element);   // already lit: the on-screen mark stays
    EXPECT_EQ(element.image_flags, IMAGE_ON_SCREEN | IMAGE_HIDDEN | IMAGE_USE_BRIGHT | 0x1);
    DarkenElement(&element);
    EXPECT_EQ(element.image_flags, IMAGE_HIDDEN | 0x1);
    element.image_flags |= IMAGE_ON_SCREEN;
    DarkenElement(&element);   // already dark: nothing
    EXPECT_EQ(element.image_flags, IMAGE_ON_SCREEN | IMAGE_HIDDEN | 0x1);
    RedrawElement(&element);
    EXPECT_EQ(element.image_flags, IMAGE_HIDDEN | 0x1);
}

// The callback works through the bright flag it sets or clears on the element; its return value
// here is just 0.
TEST_F(GaugeCommon, PoweredElementsFollowTheLeftMainAcBus) {
    ElectricalSystemRecord electrical = {};
    electricalRecord = &electrical;
    ELEMENT_HEADER element = {};
    electrical.leftMainAcBus = 2;
    EXPECT_EQ(PoweredVisibilityCallback(&element), 0.0);
    EXPECT_TRUE(element.image_flags & IMAGE_USE_BRIGHT);
    electrical.leftMainAcBus = 0;
    PoweredVisibilityCallback(&element);
    EXPECT_FALSE(element.image_flags & IMAGE_USE_BRIGHT);
}

// The return value selects the face, 1 for flood-lit and 0 for normal. With only the NAV1 bit set,
// a NAV2 background keeps its on-screen mark, while the NAV1 call clears the mark and turns the
// element bright.
TEST_F(GaugeCommon, BackgroundsRedrawWhileTheirBitIsSetAndShowTheFloodFace) {
    CockpitStateRecord cockpit = {};
    cockpitStateRecord = &cockpit;
    ELEMENT_HEADER element = {};
    element.image_flags = IMAGE_ON_SCREEN;
    cockpit.gaugeRedrawBits = REDRAW_NAV1;
    EXPECT_EQ(FloodLitBackground(&element, REDRAW_NAV2), 0.0);
    EXPECT_TRUE(element.image_flags & IMAGE_ON_SCREEN);   // another gauge's bit
    cockpit.floodLightsOn = 1;
    EXPECT_EQ(FloodLitBackground(&element, REDRAW_NAV1), 1.0);
    EXPECT_EQ(element.image_flags, IMAGE_USE_BRIGHT);
}

// The state is a pair of bits: the first exit gives 1 and token 0x362 gives 2, so both together
// make 3. The token value 0.5 shows that a partly open door counts as open and must not be
// truncated to 0.
TEST_F(GaugeCommon, DoorAndPushbackStatesComeFromTheSimulator) {
    DoorsGroundRecord doors = {};
    doorsGroundRecord = &doors;
    fake_panel::calculatorAnswers["(A:EXIT OPEN:1, number)"] = 1;
    fake_panel::tokens[0x362] = 0.5;
    EXPECT_EQ(UpdateDoorOpenState(), 3);
    EXPECT_EQ(doors.exitOpenState, 3);
    fake_panel::calculatorAnswers["(A:EXIT OPEN:1, number)"] = 0;
    EXPECT_EQ(UpdateDoorOpenState(), 2);
    fake_panel::calculatorAnswers["(A:PUSHBACK STATE, number)"] = 3;
    EXPECT_EQ(UpdatePushbackState(), 3);
    EXPECT_EQ(doors.pushbackState, 3);
}

// The fake refuses the expression and writes no result, so the 0 has to come from the helper
// itself.
TEST_F(GaugeCommon, UnknownExpressionsAnswerZero) { EXPECT_EQ(ExecuteCalculatorValue("(A:NOTHING, number)"), 0); }

// The unregistered name looks up as -1, and the fake drops a value set under that ID. One stored
// value therefore remains.
TEST_F(GaugeCommon, NamedValuesAreSetThroughTheSimulatorsLookUp) {
    fake_panel::RegisterNamedVariable("ZOMAGear");
    SetNamedValue("ZOMAGear", 50.0);
    EXPECT_EQ(fake_panel::NamedValue("ZOMAGear"), 50.0);
    SetNamedValue("NobodyRegisteredThis", 1.0);   // passed on unchecked, and harmless
    EXPECT_EQ(fake_panel::namedVariableValues.size(), 1u);
}

// Every frame sets dozens of variables: each name is looked up by the simulator
// until it is registered, and then no more; a later registration is found.
TEST_F(GaugeCommon, ANamedVariableIsLookedUpUntilItIsKnownThenByItsId) {
    static const char kGear[] = "ZOMAGear";
    static const char kLate[] = "ZOMALate";
    fake_panel::RegisterNamedVariable(kGear);
    // Counting from a baseline keeps the checks independent of lookups made earlier.
    const int before = fake_panel::namedVariableChecks;
    for (int i = 0; i < 3; ++i) SetNamedValue(kGear, 10.0 * i);
    EXPECT_EQ(fake_panel::namedVariableChecks - before, 1);
    EXPECT_EQ(fake_panel::NamedValue(kGear), 20.0);
    SetNamedValue(kLate, 1.0);
    SetNamedValue(kLate, 2.0);
    // One lookup for the known name plus two for the name still unknown: a failed lookup must not
    // be cached.
    EXPECT_EQ(fake_panel::namedVariableChecks - before, 3);
    fake_panel::RegisterNamedVariable(kLate);
    SetNamedValue(kLate, 3.0);
    SetNamedValue(kLate, 4.0);
    // The first set after registration looks the name up once more and finds it; the second uses
    // the remembered ID.
    EXPECT_EQ(fake_panel::namedVariableChecks - before, 4);
    EXPECT_EQ(fake_panel::NamedValue(kLate), 4.0);
}

// Checks for exactly 1 rather than any nonzero value. The helper needs no panel or host state, so
// no fixture is used.
TEST(ValueTwoOrThree, IsOneForTwoAndThreeOnly) {
    for (int v = -1; v <= 5; ++v) EXPECT_EQ(IsValueTwoOrThree(v), (v == 2 || v == 3) ? 1 : 0) << v;
}

}  // namespace
