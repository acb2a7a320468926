/*
 * Covers the display controls and the status page. The first group calls the mouse handlers
 * directly and checks how they step, stop at limits and ignore clicks that follow too soon. The
 * second group sets up aircraft states, evaluates the alerts and reads the resulting status lines
 * and message flags. Both work on the shared records, and the handlers also keep the tick of their
 * last step, so a test has to move time on between two clicks that should both count.
 */
#include <cstring>
#include <string>

#include "systems/alert_evaluation.h"
#include "systems/alert_lists.h"
#include "systems/efis_commands.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

class EfisTest : public SystemsTest {
protected:
    CockpitStateRecord& C() { return R().cockpit; }
    void Click(PMOUSE_FUNCTION handler) { handler(nullptr, kLeftClick); }
};

// A handler accepts its next step two ticks after the last one. The refused click at one tick
// doesn't restart the wait, or the click a tick later would be refused too.
TEST_F(EfisTest, EachHandlerStepsOnceWithinItsRepeatGate) {
    C().hsiRange = 2;
    C().hsiMode = 3;
    Click(StepHsiRangeUp);
    Click(StepHsiRangeUp);   // the same tick: no step
    Click(StepHsiModeUp);    // another handler: its own gate
    EXPECT_EQ(C().hsiRange, 3);
    EXPECT_EQ(C().hsiMode, 4);
    AdvanceTicks(1);
    Click(StepHsiRangeUp);
    EXPECT_EQ(C().hsiRange, 3);
    AdvanceTicks(1);
    Click(StepHsiRangeUp);
    EXPECT_EQ(C().hsiRange, 4);
}

TEST_F(EfisTest, ValuesStopAtTheirLimitsAndAStepAtALimitStillRestartsTheGate) {
    C().decisionHeight = 5;
    Click(StepDecisionHeightDown);
    EXPECT_EQ(C().decisionHeight, 5);
    AdvanceTicks(1);
    // The value is moved off the limit so that a step would be possible; that it stays at 50 shows
    // the gate holding, not the limit.
    C().decisionHeight = 50;
    Click(StepDecisionHeightDown);   // the gate from the step at the limit
    EXPECT_EQ(C().decisionHeight, 50);
    AdvanceTicks(1);
    C().decisionHeight = 975;
    Click(StepDecisionHeightUp);
    EXPECT_EQ(C().decisionHeight, 985);
    AdvanceTicks(2);
    // Steps are 10 wide, and 985 + 10 would pass the upper limit, so the value stays where it is
    // instead of being cut to the limit.
    Click(StepDecisionHeightUp);
    EXPECT_EQ(C().decisionHeight, 985);
    C().hsiMode = 6;
    Click(StepHsiModeUp);
    EXPECT_EQ(C().hsiMode, 6);
    C().hsiRange = 0;
    Click(StepHsiRangeDown);
    EXPECT_EQ(C().hsiRange, 0);
}

// One click moves all four displays, each held in its own range: 32 stays while 31 still rises.
TEST_F(EfisTest, BrightnessStepsEachDisplayWithinEightToThirtyTwo) {
    const int32_t start[4] = {8, 20, 32, 31};
    std::memcpy(C().crtBrightness, start, sizeof(start));
    Click(IncreaseCrtBrightness);
    EXPECT_EQ(C().crtBrightness[0], 9);
    EXPECT_EQ(C().crtBrightness[1], 21);
    EXPECT_EQ(C().crtBrightness[2], 32);
    EXPECT_EQ(C().crtBrightness[3], 32);
    AdvanceTicks(2);
    Click(DecreaseCrtBrightness);
    // This second click falls in the same tick. Display 1 shows that it was refused: it goes from
    // 21 to 20, not to 19.
    Click(DecreaseCrtBrightness);
    EXPECT_EQ(C().crtBrightness[0], 8);
    EXPECT_EQ(C().crtBrightness[1], 20);
}

// Clicks go from both pages off to engine, to status and back to off. A command value sets the
// pages directly and can also reach the state with both on, which is outside the click cycle.
TEST_F(EfisTest, TheLowerEicasCyclesOnClicksAndTakesTheCommandsValue) {
    const int32_t cycle[][2] = {{1, 0}, {0, 1}, {0, 0}, {1, 0}};
    for (const auto& expected : cycle) {
        AdvanceTicks(2);
        Click(StepLowerEicasMode);
        EXPECT_EQ(C().lowerEicasEnginePage, expected[0]);
        EXPECT_EQ(C().lowerEicasStatusPage, expected[1]);
    }
    R().hubMain.commandValue = 2.0;
    // No time has passed since the last click, yet this call takes effect: a command, marked by
    // mouse flags of 0, isn't held back by the repeat gate.
    StepLowerEicasMode(nullptr, 0);
    EXPECT_EQ(C().lowerEicasEnginePage, 1);
    EXPECT_EQ(C().lowerEicasStatusPage, 1);
    AdvanceTicks(2);
    Click(StepLowerEicasMode);   // (1, 1) stays
    EXPECT_EQ(C().lowerEicasEnginePage, 1);
    EXPECT_EQ(C().lowerEicasStatusPage, 1);
    // Values outside the command's range leave the pages alone. 1e300 doesn't fit an integer, so
    // the range has to be tested before any conversion.
    for (double value : {7.0, -1.0, 1e300}) {
        R().hubMain.commandValue = value;
        StepLowerEicasMode(nullptr, 0);
        EXPECT_EQ(C().lowerEicasStatusPage, 1);
    }
    // A fraction inside the range is taken: the engine page goes from 1 to 0.
    R().hubMain.commandValue = 0.9;
    StepLowerEicasMode(nullptr, 0);
    EXPECT_EQ(C().lowerEicasEnginePage, 0);
}

class StatusPageTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        R().electrical.batteryBus = BUS_POWERED;
        R().hydraulics.leftPressurePsi = R().hydraulics.centerPressurePsi = R().hydraulics.rightPressurePsi = 3000;
    }
    std::string Line(int32_t line) const {
        const AlertRecord& a = afds_test::records->alert;
        // A line without text has a null pointer, and building a string from that is undefined, so
        // it is returned as an empty string.
        return a.statusLines[line].text != nullptr ? a.statusLines[line].text : "";
    }
};

// While the maintenance pages are on, their texts fill the ten status lines and the ordinary
// messages are held back, even though their cause, the fire test, still applies.
TEST_F(StatusPageTest, TheMaintenancePagesTakeOverTheStatusPageAndGiveItBack) {
    R().alert.fireTestHeld = 1;   // status 8..15
    EvaluateAlerts();
    EXPECT_EQ(StatusMessageShown(8), 1);
    R().doors.maintenancePages = 1;
    afds().targetAltitude = 12000.0;
    afds().localizerSubMode = 3;
    R().pressurization.flightPhase = 3;
    R().pressurization.targetCabinAltitudeFt = 31000.0;
    EvaluateAlerts();
    EXPECT_EQ(StatusMessageShown(8), 0);
    EXPECT_EQ(Line(0), "AFDS DATA");
    EXPECT_EQ(Line(1), "  TAlt :12000");
    EXPECT_EQ(Line(6), "  LOC : Sub 3");
    EXPECT_EQ(Line(8), "AIR/GROUND LOGIC");
    EXPECT_EQ(Line(9), "  CRZ (31000)");
    R().doors.maintenancePages = 0;
    EvaluateAlerts();
    EXPECT_EQ(StatusMessageShown(30), 0);
    EXPECT_EQ(StatusMessageShown(8), 1);   // back in the same frame
}

// The label "  TAlt :" takes 8 of the 16 characters, so 8 digits of the clamped 2147483647 fit. A
// NaN, which no clamp by comparison catches, is shown as 0.
TEST_F(StatusPageTest, MaintenanceValuesOfAnySizeStayWithinTheirSixteenCharacters) {
    R().doors.maintenancePages = 1;
    afds().targetAltitude = 1e300;
    afds().targetTrim = std::numeric_limits<double>::quiet_NaN();
    afds().targetAileron = -1e12;
    afds().localizerSubMode = -2000000000;
    EvaluateAlerts();
    EXPECT_EQ(Line(1), "  TAlt :21474836");   // clamped to the int range, cut at 16 characters
    EXPECT_EQ(Line(2), "  TTrim:    0");
    for (int32_t entry = 30; entry <= 39; ++entry) EXPECT_LE(std::strlen(R().alert.statusTexts[entry]), 16u);
}

TEST_F(StatusPageTest, AutoCoordinationIsStoredAndShown) {
    // The key must match the calculator expression the code asks for, character by character.
    fake_panel::calculatorAnswers["(A:AUTO COORDINATION, number)"] = 1;
    EvaluateAlerts();
    EXPECT_EQ(StatusMessageShown(16), 1);
    EXPECT_EQ(R().doors.autoCoordination, 1);
    fake_panel::calculatorAnswers["(A:AUTO COORDINATION, number)"] = 0;
    EvaluateAlerts();
    EXPECT_EQ(StatusMessageShown(16), 0);
}

}  // namespace
}  // namespace systems_test
