// EngineBlock and STrimVC: the lever drags and their key events, the flap lever
// and its interlocks, the decision height reference, the fuel valve lights, the
// lever and trim pictures, the tooltips and what the virtual cockpit hides.
#include <cstring>
#include <string>

#include "panels/pedestal/pedestal_art.h"
#include "panels/pedestal/pedestal_switches.h"
#include "panels/pedestal/tests/pedestal_fixture.h"

namespace pedestal_test {
namespace {

// The event numbers are written out here and not taken from the gauge, so a changed number in the
// gauge fails these tests.
constexpr ID32 kLeftThrottle = 0x1011C;
constexpr ID32 kRightThrottle = 0x1011D;
constexpr ID32 kSpeedbrakeSet = 0x100FA;
constexpr ID32 kSpeedbrakeArmed = 0x10212;
constexpr ID32 kFlapsDown = 0x100DE;
constexpr ID32 kFlapsUp = 0x100DF;

// EngineBlock's rectangles, numbered as the simulator counts them.
enum EngineRect {
    // The numbers depend on the order of EngineBlock's mouse table; a rectangle inserted there
    // shifts those behind it.
    RECT_PARK_BRAKE = 7, RECT_RIGHT_FUEL = 8, RECT_LEFT_FUEL = 9, RECT_SPEEDBRAKE = 12, RECT_ALT_TRIM = 13,
    RECT_FLAPS_UP = 14, RECT_FLAPS_DOWN = 15, RECT_DH_DOWN = 16, RECT_DH_UP = 17, RECT_DH_WHEEL = 18,
    RECT_DH_RESET = 19, RECT_LEFT_THRUST = 20, RECT_BOTH_THRUST = 21, RECT_RIGHT_THRUST = 22,
};

// Starts each test bound and powered, so a test only has to take away what it wants to see
// missing.
class EngineBlockTest : public PedestalTest {
protected:
    // The connect is needed before any click or update, as the Mouse and Element guards otherwise
    // answer FALSE and kDark.
    void SetUp() override {
        PedestalTest::SetUp();
        Connect();
        PowerAllBuses();
    }
    // x stays at 10, as these levers are tested by the height of the pointer only.
    void Drag(int rect, int y, FLAGS32 flags = MOUSE_LEFTDRAG) { ClickAt(engineBlockGauge, rect, {10, y}, flags); }
    // The readout's text as the simulator's buffer of its three characters holds it.
    std::string Readout(GAUGEHDR& gauge) {
        // The element owns no text buffer in the test, so a local one is lent to it for one
        // update. It is zeroed and longer than the three characters, which leaves a terminated
        // string to return.
        auto* text = reinterpret_cast<PELEMENT_STRING>(FindPedestalElement(&gauge, TEXT_DECISION_HEIGHT));
        char buffer[8] = {};
        text->string = buffer;
        UpdateElement(&text->header, 0.0);
        // Taken back before the function ends, or the element would keep a pointer into a dead
        // stack frame.
        text->string = nullptr;
        return buffer;
    }
    // Update gives the slider's y value, so the x callback is called directly.
    double SliderX(uint32_t id) {
        auto* slider = reinterpret_cast<PELEMENT_SLIDER>(FindPedestalElement(&engineBlockGauge, id));
        return slider->update_x_cb(&slider->header);
    }
};

// The value is 16384 less 163.84 for each pixel from the top, with the fraction cut off. At y 60
// that is 16384 - 9830.4 = 6553.6, sent as 6553. At y 150 it would be -8192, which is held at 0.
TEST_F(EngineBlockTest, ThrustLeversSendTheirEventsByThePointer) {
    struct Case { int rect; int y; ID32 event; UINT32 value; int events; };
    const Case cases[] = {
        {RECT_LEFT_THRUST, 0, kLeftThrottle, 16384, 1},
        {RECT_RIGHT_THRUST, 60, kRightThrottle, 6553, 1},
        {RECT_BOTH_THRUST, 80, kLeftThrottle, 3276, 2},    // 16384 - 80 x 163.84, both levers
        {RECT_LEFT_THRUST, 150, kLeftThrottle, 0, 1},      // below idle: held at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rect " << c.rect << " y " << c.y);
        // The fake panel gathers events, so each case starts with an empty list.
        fake_panel::keyEvents.clear();
        Drag(c.rect, c.y);
        // The count is asserted first because the next line reads element 0.
        ASSERT_EQ(static_cast<int>(fake_panel::keyEvents.size()), c.events);
        EXPECT_EQ(fake_panel::keyEvents[0], std::make_pair(c.event, c.value));
    }
    EXPECT_EQ(fake_panel::keyEvents[0].first, kLeftThrottle);
}

// This lever runs the other way, with y 0 as stowed and 163.84 for each pixel down. y 40 gives
// 6553.6, sent as 6553; y 150 would give 24576 and is held at 16383. In the armed band the armed
// event goes out in place of a set value.
TEST_F(EngineBlockTest, SpeedbrakeArmsInItsBandAndSetsBeyondIt) {
    struct Case { int y; ID32 event; UINT32 value; };
    const Case cases[] = {
        {20, kSpeedbrakeArmed, 0},       // 3276.8: ARMED
        {40, kSpeedbrakeSet, 6553},
        {0, kSpeedbrakeSet, 0},          // down: stowed
        {150, kSpeedbrakeSet, 16383},    // held at the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "y " << c.y);
        fake_panel::keyEvents.clear();
        Drag(RECT_SPEEDBRAKE, c.y);
        ASSERT_EQ(fake_panel::keyEvents.size(), 1u);
        EXPECT_EQ(fake_panel::keyEvents[0], std::make_pair(c.event, c.value));
    }
}

// The middle of the travel is y 100. From there 50 pixels down give 50 x 163.84 = 8192, and 100 up
// would give -16384, held at -16383. The release brings the command back to 0 although the pointer
// is still at 150.
TEST_F(EngineBlockTest, AlternateTrimLeverCommandsNoseDownAtItsTopAndSpringsBack) {
    Drag(RECT_ALT_TRIM, 0, MOUSE_LEFTDRAG);
    EXPECT_EQ(R().hydraulics.alternateTrimCommand, -16383);
    Drag(RECT_ALT_TRIM, 100, MOUSE_LEFTDRAG);
    EXPECT_EQ(R().hydraulics.alternateTrimCommand, 0);
    Drag(RECT_ALT_TRIM, 150, MOUSE_LEFTDRAG);
    EXPECT_EQ(R().hydraulics.alternateTrimCommand, 8192);
    Drag(RECT_ALT_TRIM, 150, MOUSE_LEFTRELEASE);
    EXPECT_EQ(R().hydraulics.alternateTrimCommand, 0);
    // Without a drag (the command path, a plain click) the lever stays.
    ClickRect(engineBlockGauge, RECT_ALT_TRIM, 0);
    ClickRect(engineBlockGauge, RECT_ALT_TRIM, MOUSE_LEFTSINGLE);
    EXPECT_EQ(R().hydraulics.alternateTrimCommand, 0);
}

// The lever runs from 0 to 6. A step at either end must neither move it nor send an event, which
// the unchanged event count shows.
TEST_F(EngineBlockTest, FlapLeverStepsBetweenItsEndsWithItsEvents) {
    GearFlapsRecord& g = R().gearFlaps;
    g.flapLever = 0;
    ClickRect(engineBlockGauge, RECT_FLAPS_UP);   // at UP already
    EXPECT_TRUE(fake_panel::keyEvents.empty());
    ClickRect(engineBlockGauge, RECT_FLAPS_DOWN);
    EXPECT_EQ(g.flapLever, 1);
    ASSERT_EQ(fake_panel::keyEvents.size(), 1u);
    EXPECT_EQ(fake_panel::keyEvents[0], std::make_pair(kFlapsDown, 1u));
    g.flapLever = 6;
    ClickRect(engineBlockGauge, RECT_FLAPS_DOWN);   // at 30: nothing
    EXPECT_EQ(g.flapLever, 6);
    EXPECT_EQ(fake_panel::keyEvents.size(), 1u);
    ClickRect(engineBlockGauge, RECT_FLAPS_UP);
    EXPECT_EQ(g.flapLever, 5);
    EXPECT_EQ(fake_panel::keyEvents.back(), std::make_pair(kFlapsUp, 1u));

    // All three interlocks: the lever moves, the simulator hears nothing.
    g.alternateFlapsSelector = g.alternateFlapsArmSwitch1 = g.alternateFlapsArmSwitch2 = 1;
    // The list still holds the two events of the steps above, and the check for silence needs it
    // empty.
    fake_panel::keyEvents.clear();
    ClickRect(engineBlockGauge, RECT_FLAPS_UP);
    EXPECT_EQ(g.flapLever, 4);
    EXPECT_TRUE(fake_panel::keyEvents.empty());
    // Opening one of the three interlocks is enough for the events to come back.
    g.alternateFlapsArmSwitch2 = 0;
    ClickRect(engineBlockGauge, RECT_FLAPS_UP);
    EXPECT_EQ(fake_panel::keyEvents.size(), 1u);

    // Before the flaps logic has taken the simulator's handle the lever has no detent.
    g.flapLever = kFlapLeverUnset;
    // Both directions are tried, as a step up or down from the unset value would turn it into a
    // detent that nobody chose.
    ClickRect(engineBlockGauge, RECT_FLAPS_UP);
    ClickRect(engineBlockGauge, RECT_FLAPS_DOWN);
    EXPECT_EQ(g.flapLever, kFlapLeverUnset);
    EXPECT_EQ(Update(engineBlockGauge, BMP_FLAP_LEVER), pedestal::kDark);
}

// The click only sends the key event. The handle's picture stays at 1.0 until the simulator's
// token changes, so the gauge shows the brake's real state and not the click. The light needs the
// battery bus as well as the brake.
TEST_F(EngineBlockTest, ParkingBrakeTogglesTheSimulatorsBrakeAndShowsIt) {
    ClickRect(engineBlockGauge, RECT_PARK_BRAKE);
    ASSERT_EQ(fake_panel::keyEvents.size(), 1u);
    EXPECT_EQ(fake_panel::keyEvents[0], std::make_pair(0x100D8u, 0u));
    EXPECT_EQ(Update(engineBlockGauge, BMP_PARK_BRAKE_HANDLE), 1.0);
    EXPECT_FALSE(Lit(engineBlockGauge, BMP_PARK_BRAKE_LIGHT));
    Token(pedestal::TOKEN_PARKING_BRAKE) = 32767;
    EXPECT_EQ(Update(engineBlockGauge, BMP_PARK_BRAKE_HANDLE), 0.0);
    EXPECT_TRUE(Lit(engineBlockGauge, BMP_PARK_BRAKE_LIGHT));
    R().electrical.batteryBus = BUS_UNPOWERED;
    EXPECT_FALSE(Lit(engineBlockGauge, BMP_PARK_BRAKE_LIGHT));
}

// The step size depends on the ticks since the last step in the same direction. The test moves the
// tick itself, adding 5 wherever a single foot is expected next.
TEST_F(EngineBlockTest, DecisionHeightStepsResetsAndReads) {
    int32_t& height = R().cockpit.decisionHeight;
    height = 200;
    ClickRect(engineBlockGauge, RECT_DH_UP);
    EXPECT_EQ(height, 201);
    ClickRect(engineBlockGauge, RECT_DH_UP);            // within 3 ticks: fast
    EXPECT_EQ(height, 211);
    Token(TICK18) += 5;
    ClickRect(engineBlockGauge, RECT_DH_DOWN);
    EXPECT_EQ(height, 210);
    // The wheel shares its timing with the arrows: this step comes at the same tick as the click
    // down before it, so it takes 10.
    ClickRect(engineBlockGauge, RECT_DH_WHEEL, MOUSE_WHEEL_DOWN);
    EXPECT_EQ(height, 200);
    Token(TICK18) += 5;
    ClickRect(engineBlockGauge, RECT_DH_WHEEL, MOUSE_WHEEL_UP);
    EXPECT_EQ(height, 201);
    // One foot and then ten would make 986 and 996; the expected 990 shows that the height is held
    // there.
    height = 985;
    Token(TICK18) += 5;
    ClickRect(strimVcGauge, 8);                         // STrimVC's up arrow
    ClickRect(strimVcGauge, 8);
    EXPECT_EQ(height, 990);

    // The reset leaves 1200 alone but adds 10000 to 200. The readout takes that offset away again,
    // so both gauges still show 200.
    height = 1200;
    ClickRect(engineBlockGauge, RECT_DH_RESET);
    EXPECT_EQ(height, 1200);
    height = 200;
    ClickRect(engineBlockGauge, RECT_DH_RESET);
    EXPECT_EQ(height, 10200);
    EXPECT_EQ(Readout(engineBlockGauge), "200");
    EXPECT_EQ(Readout(strimVcGauge), "200");
    // Each readout keeps its own last text. With one text for both, the first gauge's update would
    // hide the change from the second.
    height = -20;
    EXPECT_EQ(Readout(engineBlockGauge), "-20");
    EXPECT_EQ(Readout(strimVcGauge), "-20") << "the VC readout follows a change the 2-D one showed first";
    height = 5000;                                      // beyond the readout: cut to its three characters
    EXPECT_EQ(Readout(engineBlockGauge), "-50");

    // Without the battery bus the height stays as it is and the readout turns to three blanks, not
    // to an empty text.
    R().electrical.batteryBus = BUS_UNPOWERED;
    height = 200;
    ClickRect(engineBlockGauge, RECT_DH_UP);
    ClickRect(engineBlockGauge, RECT_DH_RESET);
    EXPECT_EQ(height, 200);
    EXPECT_EQ(Readout(engineBlockGauge), "   ");
}

// The time starts at the first look that finds the fire handle changed. The difference of 36 ticks
// is still lit and 37 is dark, so the limit is two seconds at 18 ticks each.
TEST_F(EngineBlockTest, ValveLightsShowTheFuelValvesTravelForTwoSeconds) {
    R().engineFuel.leftFuelControlSwitch = 1;
    // This first look matters: it records the handle as in, and the pull that follows then counts
    // as a change.
    EXPECT_FALSE(Lit(engineBlockGauge, BMP_ENG_VALVE_L));
    R().overhead.leftFireHandlePulled = 1;
    EXPECT_TRUE(Lit(engineBlockGauge, BMP_ENG_VALVE_L));
    EXPECT_TRUE(Lit(engineBlockGauge, BMP_SPAR_VALVE_L));
    EXPECT_FALSE(Lit(engineBlockGauge, BMP_ENG_VALVE_R));
    Token(TICK18) += 36;
    EXPECT_TRUE(Lit(engineBlockGauge, BMP_ENG_VALVE_L));
    Token(TICK18) += 1;
    EXPECT_FALSE(Lit(engineBlockGauge, BMP_ENG_VALVE_L));
    EXPECT_EQ(R().engineFuel.leftFuelControlChangedWithFireHandleIn, 0);

    // The fuel control switch's own request lights them too; unpowered they stay dark.
    EXPECT_FALSE(Lit(strimVcGauge, BMP_SPAR_VALVE_R));
    // The request is set straight in the record, as SetFuelControl would leave it, with no handle
    // moved on this side.
    R().engineFuel.rightFuelControlChangedWithFireHandleIn = 1;
    EXPECT_TRUE(Lit(strimVcGauge, BMP_SPAR_VALVE_R));
    R().electrical.batteryBus = BUS_UNPOWERED;
    EXPECT_FALSE(Lit(strimVcGauge, BMP_SPAR_VALVE_R));
}

// The callbacks give plain values; the scale to pixels is a separate field of the slider and plays
// no part here. The y value equals the token except when armed, where 3000 is drawn at the fixed
// 2300.
TEST_F(EngineBlockTest, LeverAndTrimPicturesFollowTheirValues) {
    struct Case { double speedbrake; double y; double x; };
    const Case cases[] = {
        {3000.0, 2300.0, 7.553191489},   // armed: the detent's picture
        {10000.0, 10000.0, 0.0},
        {5000.0, 5000.0, 4.680851064},
        {0.0, 0.0, 13.9},                // stowed
    };
    for (const Case& c : cases) {
        Token(pedestal::TOKEN_SPEEDBRAKE) = c.speedbrake;
        EXPECT_DOUBLE_EQ(Update(engineBlockGauge, BMP_SPEEDBRAKE_LEVER), c.y);
        // The tolerance is wide because the expected x values are written out rounded.
        EXPECT_NEAR(SliderX(BMP_SPEEDBRAKE_LEVER), c.x, 1e-6);
    }
    R().hydraulics.alternateTrimCommand = -10000;
    EXPECT_NEAR(SliderX(BMP_ALT_TRIM_LEVER), 4.0 + 3000 * 0.0015986358307577533, 1e-9);

    // The pointer turns against the sign of the token: 0.1 gives -0.091. A full 1.0 lies beyond
    // the scale and is held at -0.349.
    Token(pedestal::TOKEN_ELEVATOR_TRIM) = 0.1;
    EXPECT_NEAR(Update(engineBlockGauge, BMP_TRIM_POINTER_L), -0.091, 1e-12);
    Token(pedestal::TOKEN_ELEVATOR_TRIM) = 1.0;
    EXPECT_DOUBLE_EQ(Update(engineBlockGauge, BMP_TRIM_POINTER_R), -0.349);
    EXPECT_FALSE(Lit(engineBlockGauge, BMP_TRIM_OFF_R));
    // With its bus dead the right pointer gets one fixed value far outside the scale, and the OFF
    // flag appears in its place.
    R().electrical.rightMainAcBus = BUS_UNPOWERED;
    EXPECT_DOUBLE_EQ(Update(engineBlockGauge, BMP_TRIM_POINTER_R), -16383.0);
    EXPECT_TRUE(Lit(engineBlockGauge, BMP_TRIM_OFF_R));

    // A negative throttle means reverse and lights the left reverser's legend, while the positive
    // right one passes to its lever unchanged.
    Token(pedestal::TOKEN_LEFT_THROTTLE) = -2000;
    Token(pedestal::TOKEN_RIGHT_THROTTLE) = 4000;
    EXPECT_TRUE(Lit(engineBlockGauge, BMP_REV_ISLN));
    EXPECT_EQ(Update(engineBlockGauge, BMP_THRUST_LEVER_R), 4000.0);
}

// The units are cut to one decimal, not rounded, so 1.99 reads 1.9. Below the scale they are held
// at 0.0. Argument 2 follows the right main AC bus, and its loss leaves argument 1 reading.
TEST_F(EngineBlockTest, StabTrimTooltipsGiveTheUnitsOnTheirBus) {
    R().afds.stabTrimPosition = 4106.0;      // 5.0004 units
    EXPECT_STREQ(StabTrimTooltipArgument(1), "5.0U");
    R().afds.stabTrimPosition = 0.0;         // 1.99: 1.9
    EXPECT_STREQ(StabTrimTooltipArgument(2), "1.9U");
    R().afds.stabTrimPosition = -5000.0;     // below the scale
    EXPECT_STREQ(StabTrimTooltipArgument(1), "0.0U");
    R().electrical.rightMainAcBus = BUS_UNPOWERED;
    EXPECT_STREQ(StabTrimTooltipArgument(2), "OFF");
    EXPECT_STREQ(StabTrimTooltipArgument(1), "0.0U");

    // The right tooltip's text takes the second of the arguments it carries.
    const MOUSERECT& right = engineBlockGauge.mouse_rect[5];
    ASSERT_EQ(right.rect_type, MOUSE_RECT_TOOLTIP);
    EXPECT_STREQ(right.tooltip_text, "Stab Trim : %2!s!");
    // Asserted before the second argument is read below.
    ASSERT_EQ(right.tooltip_arg_count, 2);
    using TextCallback = PCSTRINGZ(FSAPI*)(FLOAT64, ID, PCSTRINGZ, void*, PELEMENT_HEADER);
    // PED_TOOLTIP_ARG stores the callback as void*, so it has to be cast back to its exact
    // signature and calling convention before the call.
    const auto second = reinterpret_cast<TextCallback>(right.tooltip_args[1].string_callback);
    EXPECT_STREQ(second(0.0, 0, nullptr, nullptr, nullptr), "OFF");
}

// The picture number is the switch position, so 0.0 is a lit light with the switch at 0, and only
// kDark means no light. The fire test lights the left one without a fire on that side.
TEST_F(EngineBlockTest, FuelControlFireLightsShowTheSwitchInAFire) {
    R().engineFuel.rightFuelControlSwitch = 1;
    EXPECT_EQ(Update(engineBlockGauge, BMP_FUEL_FIRE_R), pedestal::kDark);
    R().overhead.rightEngineState = ENGINE_STATE_FIRE;
    EXPECT_EQ(Update(engineBlockGauge, BMP_FUEL_FIRE_R), 1.0);
    EXPECT_EQ(Update(engineBlockGauge, BMP_FUEL_FIRE_L), pedestal::kDark);
    R().alert.fireTestHeld = 1;
    EXPECT_EQ(Update(engineBlockGauge, BMP_FUEL_FIRE_L), 0.0);
}

TEST_F(EngineBlockTest, VirtualCockpitHidesWhatTheModelDraws) {
    pedestalState.isVirtualCockpit = 1;
    // With a fire the left light would show in the 2-D panel, so its dark result below comes from
    // the virtual cockpit flag.
    R().overhead.leftEngineState = ENGINE_STATE_FIRE;
    for (uint32_t id : {BMP_FLAP_LEVER, BMP_FUEL_CONTROL_L, BMP_FUEL_CONTROL_R, BMP_PARK_BRAKE_HANDLE, BMP_FUEL_FIRE_L}) {
        EXPECT_EQ(Update(engineBlockGauge, id), pedestal::kDark) << id;
    }
    // The thrust levers do not answer kDark but a fixed position of 10000, whatever the throttles
    // say.
    EXPECT_EQ(Update(engineBlockGauge, BMP_THRUST_LEVER_L), 10000.0);
    EXPECT_EQ(Update(engineBlockGauge, BMP_THRUST_LEVER_R), 10000.0);
}

// The reset undoes the connect made in SetUp. Clicks then send no events, pictures are dark, and
// the tooltip, which a test calls without the Element guard, gives an empty text.
TEST_F(EngineBlockTest, NothingMovesBeforeTheModuleIsBound) {
    ResetPedestalModule();
    Drag(RECT_LEFT_THRUST, 0);
    ClickRect(engineBlockGauge, RECT_FLAPS_DOWN);
    ClickRect(strimVcGauge, 8);
    EXPECT_TRUE(fake_panel::keyEvents.empty());
    EXPECT_EQ(Update(strimVcGauge, BMP_ENG_VALVE_L), pedestal::kDark);
    EXPECT_STREQ(StabTrimTooltipArgument(1), "");
}

}  // namespace
}  // namespace pedestal_test
