// The IRS keypad and display: entries typed as the crew types them, what ENT
// stores, what it refuses, and the two windows' texts.
#include <cmath>
#include <cstring>
#include <string>

#include "panels/overhead/hydraulics_art.h"
#include "panels/overhead/irs_tokens.h"
#include "panels/overhead/overhead_switches.h"
#include "panels/overhead/tests/overhead_fixture.h"

namespace overhead_test {
namespace {

// The keypad's rectangles of Hydraulics: 1-9 the digit keys, 10 ENT, 11 0, 12 CLR.
int KeyRect(char key) {
    switch (key) {
        case 'N': return 2;
        case 'W': return 4;
        case 'H': return 5;
        case 'E': return 6;
        case 'S': return 8;
        case '0': return 11;
        case '>': return 10;   // ENT
        case '<': return 12;   // CLR
        default: return key - '0';
    }
}

class IrsTest : public OverheadTest {
protected:
    void SetUp() override {
        OverheadTest::SetUp();
        Connect();
        PowerAllBuses();
        for (int unit = 0; unit < kIruCount; ++unit) {
            R().overhead.iruHeadingEntry[unit] = kIruNoEntry;
            R().overhead.iruLatitudeOffset[unit] = kIruNoEntry;
            R().overhead.iruLongitudeOffsetNm[unit] = kIruNoEntry;
        }
    }
    void SetStates(int32_t state) {
        for (int unit = 0; unit < kIruCount; ++unit) R().overhead.iruState[unit] = state;
    }
    void Type(const char* keys) {
        for (const char* k = keys; *k != '\0'; ++k) ClickRect(hydraulicsGauge, KeyRect(*k));
    }
    std::string Window(uint32_t id) {
        auto* text = reinterpret_cast<PELEMENT_STRING>(FindOverheadElement(&hydraulicsGauge, id));
        char buffer[32] = {};
        text->string = buffer;
        text->update_cb(&text->header);
        text->string = nullptr;
        return buffer;
    }
    std::string Left() { return Window(TEXT_IRS_LEFT_WINDOW); }
    std::string Right() { return Window(TEXT_IRS_RIGHT_WINDOW); }
    void SetAircraft(double latitude, double longitude) {
        Token(TOKEN_IRS_LATITUDE) = latitude / kLatitudeTokenDegrees;
        Token(TOKEN_IRS_LONGITUDE) = (longitude < 0.0 ? longitude + 360.0 : longitude) / kLongitudeTokenDegrees;
    }
};

TEST_F(IrsTest, APositionTypedDuringAlignmentIsStoredAsOffsets) {
    SetStates(IRU_STATE_ALIGNING);
    SetAircraft(47.0, 8.0);
    Left();   // the display turns entry mode on
    ASSERT_EQ(R().overhead.irsEntryMode, 1);
    Type("N47273E008331");
    EXPECT_EQ(Left(), " N47.27.3");
    EXPECT_EQ(Right(), "E008.33.1");
    Type(">");
    for (int unit = 0; unit < kIruCount; ++unit) {
        EXPECT_NEAR(R().overhead.iruLatitudeOffset[unit], 27.3 / 60.0, 1e-6);
        EXPECT_NEAR(R().overhead.iruLongitudeOffsetNm[unit], 33.1 / 60.0 * std::cos((47.0 + 27.3 / 60.0) * kRadiansPerDegreeTenDigits) * 60.0,
                    1e-4);
    }
    EXPECT_EQ(R().overhead.irsEntryMode, 0);
    EXPECT_STREQ(R().overhead.irsLeftEntryField, "         ");
    EXPECT_STREQ(R().overhead.irsRightEntryField, "         ");
}

TEST_F(IrsTest, AHeadingOf360IsRefusedAnd359Point9Taken) {
    SetStates(IRU_STATE_ATTITUDE);
    Token(TOKEN_IRS_MAGNETIC_HEADING) = 100.0;
    Left();
    Type("H3600>");
    EXPECT_EQ(R().overhead.irsEntryMode, 1);
    EXPECT_EQ(R().overhead.iruHeadingEntry[0], kIruNoEntry);
    EXPECT_STREQ(R().overhead.irsLeftEntryField, " H  360.0");
    Type("<<<<<H3599>");   // five presses blank a heading
    EXPECT_EQ(R().overhead.irsEntryMode, 0);
    EXPECT_DOUBLE_EQ(R().overhead.iruHeadingEntry[0], 1000.0 - 3599.0);
}

TEST_F(IrsTest, RefusedPositionsChangeNothing) {
    SetStates(IRU_STATE_ALIGNING);
    Left();
    for (const char* keys : {"N91000E008331>", "N47600E008331>", "N4727E008331>", "E008331>"}) {
        SCOPED_TRACE(keys);
        Type("<<<<<<<<<<<<<<<<");
        Type(keys);
        EXPECT_EQ(R().overhead.irsEntryMode, 1);
        EXPECT_EQ(R().overhead.iruLatitudeOffset[0], kIruNoEntry);
    }
}

TEST_F(IrsTest, ClearErasesBackwardsOverTheDotsAndBlanksTheField) {
    SetStates(IRU_STATE_ALIGNING);
    Left();
    Type("N12345");
    Type("<");
    EXPECT_STREQ(R().overhead.irsLeftEntryField, " N12.34. ");
    Type("<");
    EXPECT_STREQ(R().overhead.irsLeftEntryField, " N12.3 . ");
    Type("<<<<");
    EXPECT_STREQ(R().overhead.irsLeftEntryField, "         ");
    EXPECT_EQ(R().overhead.irsLeftCursor, 0);
    Type("<");
    EXPECT_STREQ(R().overhead.irsLeftEntryField, "         ");
    // E while a latitude is half typed is the digit 6.
    Type("N4E");
    EXPECT_STREQ(R().overhead.irsLeftEntryField, " N46.  . ");
}

TEST_F(IrsTest, TheDisplayShowsThePagesOfTheSelectedUnit) {
    SetStates(IRU_STATE_NAV);
    R().overhead.iruHeadingEntry[0] = 0.0;
    R().overhead.iruLatitudeOutput[0] = 47.5;
    R().overhead.iruLongitudeOutput[0] = -122.25;
    R().overhead.irsDisplaySelector = IRS_DISPLAY_PPOS;
    EXPECT_EQ(Left(), " N47.30.0");
    EXPECT_EQ(Right(), "W122.14.9");
    R().overhead.iruLatitudeOutput[0] = kIruNoEntry;
    EXPECT_EQ(Left(), "         ");
    // The right window needs only a live hot battery bus, the left a powered one.
    R().electrical.hotBatteryBus = BUS_TRANSFERRING;
    EXPECT_EQ(Left(), "         ");
    EXPECT_EQ(Right(), "W122.14.9");
    R().electrical.hotBatteryBus = BUS_UNPOWERED;
    EXPECT_EQ(Right(), "         ");
}

// A wind from the north pushes an eastbound aircraft south: the track lies right
// of the heading (the drift is signed).
TEST_F(IrsTest, TheTrackLiesWhereTheWindPushes) {
    SetStates(IRU_STATE_NAV);
    R().overhead.iruHeadingEntry[0] = 0.0;
    R().overhead.irsDisplaySelector = IRS_DISPLAY_TKGS;
    Token(TOKEN_IRS_MAGNETIC_HEADING) = 90.0;
    Token(TOKEN_IRS_WIND_DIRECTION) = 0.0;
    Token(TOKEN_IRS_WIND_SPEED) = 50.0;
    // 450 kt of true airspeed at sea level and in the cold of FL350: the
    // temperature token holds degrees C / 256.
    for (double outsideC : {15.0, -54.3}) {
        Token(TOKEN_IRS_WIND_DIRECTION) = 0.0;
        Token(TOKEN_IRS_TEMPERATURE) = outsideC / 256.0;
        Token(TOKEN_IRS_MACH) = 450.0 / ((0.61 * outsideC + 331.5) * 9.394225391498882e-05);
        EXPECT_EQ(Left(), "    096.3") << outsideC;
        Token(TOKEN_IRS_WIND_DIRECTION) = 180.0;
        EXPECT_EQ(Left(), "    083.6") << outsideC;
    }
}

TEST_F(IrsTest, AlignmentShowsItsRemainingTimeOnTheHeadingPage) {
    SetStates(IRU_STATE_ALIGNING);
    R().overhead.irsDisplaySelector = IRS_DISPLAY_HDG;
    R().overhead.iruTimedStateStartTick[0] = 1000;
    Token(TICK18) = 1000 + 18 * 60;
    EXPECT_EQ(Left(), "       67");
}

TEST_F(IrsTest, TheModeSelectorsUpToAttAskForAHeading) {
    R().overhead.iruHeadingEntry[1] = 12.0;
    R().overhead.iruModeSelector[1] = IRU_MODE_NAV;
    ClickRect(hydraulicsGauge, 20);
    EXPECT_EQ(R().overhead.iruModeSelector[1], IRU_MODE_ATT);
    EXPECT_EQ(R().overhead.iruHeadingEntry[1], kIruNoEntry);
}

// A unit without an offset of its own scales the longitude by the entered latitude.
TEST_F(IrsTest, TheLongitudeScaleWithoutAStoredOffsetUsesTheEnteredLatitude) {
    R().overhead.iruState[0] = IRU_STATE_NAV;   // the selected unit takes no entry
    R().overhead.iruState[1] = IRU_STATE_ALIGNING;
    SetAircraft(60.0, 10.0);
    R().overhead.irsEntryMode = 1;
    Type("N60000E011000>");
    EXPECT_NEAR(R().overhead.iruLongitudeOffsetNm[1], 1.0 * std::cos(60.0 * kRadiansPerDegreeTenDigits) * 60.0, 1e-6);
    EXPECT_EQ(R().overhead.iruLongitudeOffsetNm[0], kIruNoEntry);
}

// The C ELEC 1 pump switched off shows PRESS, but not while the reserve brakes hold
// the pump: their switch on, the brakes short of a complete failure, the center
// system without failure.
TEST_F(IrsTest, TheCElec1PressLightTakesTheBrakeFailureAndTheCenterFailureIntoAccount) {
    struct Case {
        const char* name;
        int32_t reserveBrakes, brakeFailure, centerFailure;
        bool leftBus;
        bool lit;
    } cases[] = {
        {"reserve brakes off", 0, BRAKE_FAILURE_NONE, HYDRAULIC_FAILURE_NONE, true, true},
        {"reserve brakes hold the pump", 1, BRAKE_FAILURE_NONE, HYDRAULIC_FAILURE_NONE, true, false},
        {"primary brakes failed", 1, BRAKE_FAILURE_PRIMARY, HYDRAULIC_FAILURE_NONE, true, false},
        {"brakes failed completely", 1, BRAKE_FAILURE_COMPLETE, HYDRAULIC_FAILURE_NONE, true, true},
        {"center system failed", 1, BRAKE_FAILURE_NONE, HYDRAULIC_FAILURE_ONE_PUMP, true, true},
        {"left main AC bus unpowered", 0, BRAKE_FAILURE_NONE, HYDRAULIC_FAILURE_NONE, false, false},
    };
    for (const Case& c : cases) {
        R().hydraulics.centerElectricPump1Switch = 0;
        R().gearFlaps.reserveBrakes = c.reserveBrakes;
        R().gearFlaps.brakeFailure = c.brakeFailure;
        R().hydraulics.centerHydraulicFailure = c.centerFailure;
        R().electrical.leftMainAcBus = c.leftBus ? BUS_POWERED : BUS_UNPOWERED;
        EXPECT_EQ(Lit(hydraulicsGauge, BMP_PUMP_PRESS_C1_OFF), c.lit) << c.name;
    }
}

TEST_F(IrsTest, LightsGoDarkWithoutTheirBus) {
    R().hydraulics.leftPressurePsi = 2499;
    EXPECT_TRUE(Lit(hydraulicsGauge, BMP_SYS_PRESS_L));
    R().hydraulics.leftPressurePsi = 2500;
    EXPECT_FALSE(Lit(hydraulicsGauge, BMP_SYS_PRESS_L));
    R().hydraulics.leftPressurePsi = 0;
    R().electrical.leftMainAcBus = BUS_UNPOWERED;
    EXPECT_FALSE(Lit(hydraulicsGauge, BMP_SYS_PRESS_L));
    R().cockpit.centerReservoirQuantity = 0.5f;
    EXPECT_TRUE(Lit(hydraulicsGauge, BMP_QTY_C));
    // A demand pump in OFF shows PRESS while its bus is powered.
    EXPECT_TRUE(Lit(hydraulicsGauge, BMP_DEMAND_PRESS_R));
    R().electrical.rightMainAcBus = BUS_UNPOWERED;
    EXPECT_FALSE(Lit(hydraulicsGauge, BMP_DEMAND_PRESS_R));
    // The legends are bright only while the left main AC bus is powered.
    PELEMENT_HEADER legends = FindOverheadElement(&hydraulicsGauge, BMP_HYD_LEGENDS);
    Update(hydraulicsGauge, BMP_HYD_LEGENDS);
    EXPECT_EQ(legends->image_flags & IMAGE_USE_BRIGHT, 0u);
    R().electrical.leftMainAcBus = BUS_POWERED;
    Update(hydraulicsGauge, BMP_HYD_LEGENDS);
    EXPECT_NE(legends->image_flags & IMAGE_USE_BRIGHT, 0u);
}

}  // namespace
}  // namespace overhead_test
