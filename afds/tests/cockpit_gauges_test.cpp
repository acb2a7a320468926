// The small cockpit gauges: the NAV panels' tuning rules, the alert and
// autoland gauges, the radio-height tape, the source selectors and the gear,
// flap and brake gauges, through their handlers and element callbacks.
#include <cstring>

#include "afds/cockpit_gauges.h"
#include "afds/module/command_dispatcher.h"
#include "afds/nav_radio_tuning.h"
#include "afds/module/sim_access.h"
#include "afds_fixture.h"
#include "systems/systems_state.h"

namespace afds_test {
namespace {

// Works the cockpit controls and reads back what the gauges show. A test puts fields into the
// shared records, then moves a control through a mouse handler, a dispatcher code, or a held key
// that an element callback notices. Results are read from the same records, from the recorded key
// events and service calls, or from the gauges' own elements. Reading an element runs its
// callback, which can itself change state, so the order and the number of reads matter.
constexpr FLAGS32 kClick = MOUSE_LEFTSINGLE;

class CockpitGaugeTest : public AfdsTest {
protected:
    // The base SetUp assigns zeroed records, so it has to come first: run later, it would wipe the
    // powered state. With the buses at zero the NAV displays are blank.
    void SetUp() override {
        AfdsTest::SetUp();
        Connect();
        PresetPowered();
    }
    // Passes flags but no mouse position. Two clicks that must count as a fast pair can't both go
    // through here, as the 20 ticks would part them; such tests add a tick or two and call the
    // handler directly.
    void Click(PMOUSE_FUNCTION handler, FLAGS32 flags = kClick) {
        Token(TOKEN_TICK) += 20;   // well after any click before
        handler(nullptr, flags);
    }
    void Command(int32_t code, double value) {
        Post(code, value);
        RunCommandDispatcher();
    }
    // `nth`, counted from zero, tells apart elements that share an id, like the switches under
    // 10120. Each call is one update of the element: two reads of the radio-height tape move it
    // twice.
    double Element(PGAUGEHDR gauge, uint32_t id, int nth = 0) { return CockpitElementValue(gauge, id, nth); }
    // Takes the first string element at `x`, whatever its height on the gauge, and runs its
    // callback first, since that is what fills the text. With no string there the answer is "?",
    // which fails the comparison.
    std::string Text(PGAUGEHDR gauge, uint32_t x) {
        // The string elements carry no picture: found by their place.
        for (PELEMENT_HEADER child : ChildrenOf(gauge)) {
            if (child->element_type == ELEMENT_TYPE_STRING && child->position.x == static_cast<SINT32>(x)) {
                auto* text = reinterpret_cast<PELEMENT_STRING>(child);
                text->update_cb(child);
                return text->string;
            }
        }
        return "?";
    }
    // Walks the element tree with a stack of null-terminated lists instead of recursion. Siblings
    // are added together and the child list pushed last is read first: A and B with children C and
    // D give A, B, D, C.
    std::vector<PELEMENT_HEADER> ChildrenOf(PGAUGEHDR gauge) {
        std::vector<PELEMENT_HEADER> all;
        std::vector<PELEMENT_HEADER*> lists = {gauge->elements_list};
        while (!lists.empty()) {
            PELEMENT_HEADER* list = lists.back();
            lists.pop_back();
            for (int i = 0; list != nullptr && list[i] != nullptr; ++i) {
                all.push_back(list[i]);
                lists.push_back(list[i]->next_element);
            }
        }
        return all;
    }
    void SetNav1(int32_t mhz, double hundredths, int32_t mode = 2) {
        R().radio.nav1FrequencyMhz = mhz;
        R().radio.nav1FrequencyHundredths = hundredths;
        afds().nav1TuningMode = mode;
    }
    double Hundredths() const { return records->radio.nav1FrequencyHundredths; }
};

TEST_F(CockpitGaugeTest, TheNavFrequencyKnobsKeepTheBandAndSkipOddTenthsBelow112) {
    // Below 112 the odd tenths are passed over: 108.05 goes up to 108.20, and 108.00 goes down to
    // 108.85, past .95 and .90. At 113 and 115 the step is a plain 0.05. The hundredths wrap
    // without a carry, so 115.95 becomes 115.00. Stepping down from 111.15 doesn't keep the .15,
    // an odd tenth, and lands on 110.00.
    struct Case {
        int32_t mhz;
        double hundredths;
        PMOUSE_FUNCTION knob;
        int32_t expectedMhz;
        double expectedHundredths;
    } cases[] = {
        {117, 90, IncreaseNav1Megahertz, 108, 90},   // only the step down adjusts the hundredths
        {108, 90, DecreaseNav1Megahertz, 117, 90},
        {111, 15, DecreaseNav1Megahertz, 110, 0},
        {108, 5, IncreaseNav1Hundredths, 108, 20},
        {115, 95, IncreaseNav1Hundredths, 115, 0},
        {110, 85, IncreaseNav1Hundredths, 110, 0},
        {110, 80, IncreaseNav1Hundredths, 110, 85},
        {108, 0, DecreaseNav1Hundredths, 108, 85},
        {108, 20, DecreaseNav1Hundredths, 108, 5},
        {113, 0, DecreaseNav1Hundredths, 113, 95},
    };
    for (const Case& c : cases) {
        SetNav1(c.mhz, c.hundredths);
        Click(c.knob);
        EXPECT_EQ(R().radio.nav1FrequencyMhz, c.expectedMhz) << c.mhz << "." << c.hundredths;
        EXPECT_EQ(Hundredths(), c.expectedHundredths) << c.mhz << "." << c.hundredths;
    }
    // The wheel turns the same knobs.
    SetNav1(110, 0);
    Click(TurnNav1HundredthsKnob, MOUSE_WHEEL_UP);
    EXPECT_EQ(Hundredths(), 5.0);
    Click(TurnNav1MegahertzKnob, MOUSE_WHEEL_DOWN);
    EXPECT_EQ(R().radio.nav1FrequencyMhz, 109);
}

TEST_F(CockpitGaugeTest, AutomaticTuningLocksTheFrequencyButNotTheCourse) {
    SetNav1(110, 30, 1);
    R().radio.nav1Course = 100;
    Click(IncreaseNav1Megahertz);
    Click(IncreaseNav1Hundredths);
    Click(IncreaseNav1Course);
    EXPECT_EQ(R().radio.nav1FrequencyMhz, 110);
    EXPECT_EQ(Hundredths(), 30.0);
    EXPECT_EQ(R().radio.nav1Course, 101);
    // NAV 2's knobs need the right main AC bus.
    R().electrical.rightMainAcBus = 0;
    R().radio.nav2FrequencyMhz = 110;
    // Manual mode, so that the dead bus is the only thing left to hold the knob at 110.
    afds().nav2TuningMode = 2;
    Click(IncreaseNav2Megahertz);
    EXPECT_EQ(R().radio.nav2FrequencyMhz, 110);
}

// The step depends on the ticks since the last click, and the course wraps at 360: 355 plus ten
// gives 5. Going down, 3 becomes 2 and the fast click takes it to 352.
TEST_F(CockpitGaugeTest, AFastSecondCourseClickTurnsByTenAndAFirstClickByOne) {
    R().radio.nav1Course = 354;
    Click(IncreaseNav1Course);   // the first click ever: one
    EXPECT_EQ(R().radio.nav1Course, 355);
    Token(TOKEN_TICK) += 2;
    IncreaseNav1Course(nullptr, kClick);
    EXPECT_EQ(R().radio.nav1Course, 5);
    R().radio.nav1Course = 3;
    Click(DecreaseNav1Course);
    Token(TOKEN_TICK) += 1;
    DecreaseNav1Course(nullptr, kClick);
    EXPECT_EQ(R().radio.nav1Course, 352);
}

TEST_F(CockpitGaugeTest, TheNavDisplaysShowFrequencyCourseAndTheTuningLight) {
    SetNav1(109, 50, 2);
    R().radio.nav1Course = 7;
    EXPECT_EQ(Text(&nav1Gauge, 37), "109.50");
    EXPECT_EQ(Text(&nav1Gauge, 112), "007");
    EXPECT_EQ(Element(&nav1Gauge, 2010), 1.0);
    afds().nav1TuningMode = 1;
    EXPECT_EQ(Element(&nav1Gauge, 2010), 0.0);
    R().electrical.batteryBus = 0;
    EXPECT_EQ(Text(&nav1Gauge, 37), "      ");
    EXPECT_EQ(Text(&nav1Gauge, 112), "   ");
    EXPECT_EQ(Element(&nav1Gauge, 2010), -1.0);
}

// The 2-D and VC displays share their callbacks and each writes its text only
// when what it shows changes: each follows a change the other showed first.
TEST_F(CockpitGaugeTest, TheTwoDimensionalAndVcNavDisplaysEachFollowAChange) {
    SetNav1(109, 50, 2);
    R().radio.nav1Course = 7;
    EXPECT_EQ(Text(&nav1Gauge, 112), "007");
    EXPECT_EQ(Text(&nav1VcGauge, 77), "007");
    // The 2-D gauge is read first here. If both gauges shared one memory of the last value shown,
    // this read would use up the change and the VC course would still say 007.
    SetNav1(110, 25, 2);
    R().radio.nav1Course = 8;
    EXPECT_EQ(Text(&nav1Gauge, 37), "110.25");
    EXPECT_EQ(Text(&nav1Gauge, 112), "008");
    EXPECT_EQ(Text(&nav1VcGauge, 6), "110.25");
    EXPECT_EQ(Text(&nav1VcGauge, 77), "008");
    // Kept to be put back below. The course is still 8 when power returns, so the return of power
    // alone has to replace the blanks.
    const int32_t powered = R().electrical.batteryBus;
    R().electrical.batteryBus = 0;
    EXPECT_EQ(Text(&nav1VcGauge, 77), "   ");
    EXPECT_EQ(Text(&nav1Gauge, 112), "   ");
    R().electrical.batteryBus = powered;
    EXPECT_EQ(Text(&nav1Gauge, 112), "008");
    EXPECT_EQ(Text(&nav1VcGauge, 6), "110.25");
    EXPECT_EQ(Text(&nav1VcGauge, 77), "008");
}

TEST_F(CockpitGaugeTest, TheTuningCommandSetsAutomaticOrManualAndAClickToggles) {
    afds().nav1TuningMode = 2;
    Command(COMMAND_NAV1_TUNING, 1.0);
    EXPECT_EQ(afds().nav1TuningMode, 1);
    Command(COMMAND_NAV1_TUNING, 0.0);
    EXPECT_EQ(afds().nav1TuningMode, 2);
    Click(SetNav1Tuning);
    EXPECT_EQ(afds().nav1TuningMode, 1);
}

TEST_F(CockpitGaugeTest, TheMasterSwitchSilencesAndALongRightHoldFlipsTheMaintenancePages) {
    R().alert.autopilotDisconnectAlert = 1;
    R().alert.autothrottleDisconnectAlert = 1;
    Click(PressAlertMasterSwitch);
    EXPECT_EQ(R().alert.silenceRequest, 1);
    EXPECT_EQ(R().alert.autopilotDisconnectAlert, 0);
    EXPECT_EQ(R().alert.autothrottleDisconnectAlert, 0);
    for (int event = 0; event < 30; ++event) PressAlertMasterSwitch(nullptr, MOUSE_RIGHTSINGLE | MOUSE_DOWN_REPEAT);
    EXPECT_EQ(R().doors.maintenancePages, 0);
    // Without this event the first repeat of the next loop would be the thirty-first in a row and
    // would flip the pages too soon.
    PressAlertMasterSwitch(nullptr, MOUSE_LEAVE);   // let go: the count starts again
    for (int event = 0; event < 30; ++event) PressAlertMasterSwitch(nullptr, MOUSE_RIGHTSINGLE | MOUSE_DOWN_REPEAT);
    EXPECT_EQ(R().doors.maintenancePages, 0);
    PressAlertMasterSwitch(nullptr, MOUSE_RIGHTSINGLE | MOUSE_DOWN_REPEAT);
    EXPECT_EQ(R().doors.maintenancePages, 1);
    EXPECT_EQ(systemsState.masterSwitchHoldCount, 0);
}

TEST_F(CockpitGaugeTest, TheAnnunciatorShowsTestsAndBlanksAnAcknowledgedReducedStatusOnlyOnTheGlideSlope) {
    afds().autolandAnnunciation = 3;
    EXPECT_EQ(AutolandAnnunciatorImage(), 3.0);
    HoldAutolandTest1(nullptr, kClick);
    EXPECT_EQ(AutolandAnnunciatorImage(), 5.0);
    HoldAutolandTest1(nullptr, kClick | MOUSE_LEFTRELEASE);
    EXPECT_EQ(AutolandAnnunciatorImage(), 3.0);
    afds().autolandAnnunciation = 2;
    afds().pitchModeArmed = PITCH_GS;
    AutolandAnnunciatorImage();
    AcknowledgeAutolandStatus(nullptr, kClick);
    EXPECT_EQ(AutolandAnnunciatorImage(), 0.0);
    EXPECT_EQ(afds().autolandAcknowledge, 1);
    // Only the image call runs between this change and the checks. With the glide slope no longer
    // armed it shows 2 again and also clears the acknowledgement, so the flag has to be read after
    // it.
    afds().pitchModeArmed = PITCH_NONE;
    EXPECT_EQ(AutolandAnnunciatorImage(), 2.0);
    EXPECT_EQ(afds().autolandAcknowledge, 0);
    R().electrical.batteryBus = 0;
    EXPECT_EQ(AutolandAnnunciatorImage(), 0.0);
}

TEST_F(CockpitGaugeTest, TheTapeStartsInsideItsRangeAndMovesTenAnUpdate) {
    afds().radioHeight = 0.0;
    EXPECT_EQ(Element(&radarAltimeterGauge, 5020), 2750.0);   // not 2760
    EXPECT_EQ(Element(&radarAltimeterGauge, 5020), 2750.0);
    afds().radioHeight = 1000.0;
    EXPECT_EQ(Element(&radarAltimeterGauge, 5020), 2740.0);
    EXPECT_EQ(Element(&radarAltimeterGauge, 5020), 2730.0);
    // A read moves the tape by ten at most. From 2730 to 1756 is 974, so 97 full steps and one of
    // 4; the way back to 2750 takes 100 reads. Both loops of 200 leave room to settle.
    for (int update = 0; update < 200; ++update) Element(&radarAltimeterGauge, 5020);
    EXPECT_EQ(Element(&radarAltimeterGauge, 5020), 1756.0);   // 2750 - 1000 less the offset -6
    R().electrical.batteryBus = 0;
    for (int update = 0; update < 200; ++update) Element(&radarAltimeterGauge, 5020);
    EXPECT_EQ(Element(&radarAltimeterGauge, 5020), 2750.0);
    afds().altitudeAlert = 1;
    EXPECT_EQ(Element(&altAlertGauge, 6010), -1.0);
    R().electrical.batteryBus = 2;
    EXPECT_EQ(Element(&altAlertGauge, 6010), 0.0);
}

TEST_F(CockpitGaugeTest, SourceSelectorsStopAtTheirEndsAndTheSwitchesClickOnAChange) {
    R().overhead.captainSourceSelector = 2;
    Click(StepCaptainSourceSelectorUp);
    EXPECT_EQ(R().overhead.captainSourceSelector, 2);
    R().overhead.firstOfficerSourceSelector = 0;
    Click(StepFirstOfficerSourceSelectorDown);
    EXPECT_EQ(R().overhead.firstOfficerSourceSelector, 0);
    serviceCalls.clear();
    Command(COMMAND_CAPTAIN_SOURCE_SWITCH_1, 1.0);
    Command(COMMAND_CAPTAIN_SOURCE_SWITCH_1, 1.0);
    EXPECT_EQ(R().overhead.captainSourceSwitch[0], 1);
    EXPECT_EQ(Count("SwitchSound"), 1);
    EXPECT_EQ(Element(&instrSelectGauge, 10120, 0), 0.0);
    EXPECT_EQ(Element(&instrSelectGauge, 10120, 1), -1.0);
    // The held key steps once an update until the end.
    R().overhead.captainSourceSelector = 0;
    // The fake key test answers 1 for this word from now on, like a key held down, and every read
    // of the selector element asks it again.
    pressedWords[4] = 1;
    EXPECT_EQ(Element(&instrSelectGauge, 7010), 1.0);
    EXPECT_EQ(Element(&instrSelectGauge, 7010), 2.0);
    EXPECT_EQ(Element(&instrSelectGauge, 7010), 2.0);
}

// Each direction has its own midway stop, 49 going down and 51 going up, and the gear event goes
// out only with the click that reaches the end. The click on the ground still takes the lever from
// 100 to 51.
TEST_F(CockpitGaugeTest, TheGearLeverMovesInTwoClicksAndGoesUpOnlyInTheAir) {
    R().gearFlaps.gearLever = 0;
    Click(MoveGearLeverDown);
    EXPECT_EQ(R().gearFlaps.gearLever, 49);
    EXPECT_EQ(EventCount(0x10220), 0);
    Click(MoveGearLeverDown);
    EXPECT_EQ(R().gearFlaps.gearLever, 100);
    EXPECT_EQ(EventCount(0x10220), 1);
    Token(TOKEN_ON_GROUND) = 1;
    Click(MoveGearLeverUp);
    EXPECT_EQ(R().gearFlaps.gearLever, 51);
    EXPECT_EQ(EventCount(0x1021F), 0);
    Token(TOKEN_ON_GROUND) = 0;
    Click(MoveGearLeverUp);
    EXPECT_EQ(R().gearFlaps.gearLever, 0);
    EXPECT_EQ(EventCount(0x1021F), 1);
    EXPECT_EQ(Element(&gearGauge, 10010), 0.0);
}

TEST_F(CockpitGaugeTest, AlternateFlapsFollowTheSelectorWithBothSwitchesOnAndTheLeverWhenLeft) {
    R().gearFlaps.alternateFlapsSelector = 3;
    R().gearFlaps.flapLever = 1;
    // One switch alone sends nothing. With both on, selector 3 sends 5460 and selector 4 sends
    // 8190, two and three times 2730.
    Click(SetLeftAlternateFlapsSwitch);
    EXPECT_EQ(EventCount(0x100A2), 0);
    Click(SetRightAlternateFlapsSwitch);
    Click(StepAlternateFlapsSelectorUp);
    EXPECT_EQ(EventValues(0x100A2), (std::vector<UINT32>{5460, 8190}));
    Click(SetLeftAlternateFlapsSwitch);   // off: the lever's flaps 1
    EXPECT_EQ(EventValues(0x100A2).back(), 2730u);
    R().gearFlaps.alternateFlapsSelector = 7;
    Click(StepAlternateFlapsSelectorUp);
    EXPECT_EQ(R().gearFlaps.alternateFlapsSelector, 7);
}

TEST_F(CockpitGaugeTest, TheAutobrakeSelectorStopsAt7AndItsLightIsDarkAtOff) {
    R().gearFlaps.autobrakeSelector = 7;
    Click(StepAutobrakeSelectorUp);
    EXPECT_EQ(R().gearFlaps.autobrakeSelector, 7);
    // OFF is 1 on this selector, not 0. The light needs a failure and a selector away from OFF, so
    // each of the next three checks changes just one of the two.
    R().gearFlaps.autobrakeSelector = 1;
    R().gearFlaps.brakeFailure = 3;
    EXPECT_EQ(Element(&autobrakesGauge, 30020), -1.0);
    R().gearFlaps.autobrakeSelector = 4;
    EXPECT_EQ(Element(&autobrakesGauge, 30020), 0.0);
    R().gearFlaps.brakeFailure = 0;
    EXPECT_EQ(Element(&autobrakesGauge, 30020), -1.0);
    pressedWords[40] = 1;   // "Autobrakes (-)"
    EXPECT_EQ(Element(&autobrakesGauge, 30010), 3.0);
}

TEST_F(CockpitGaugeTest, TheReserveBrakesAndRefreshCommandsRunTheirSwitches) {
    serviceCalls.clear();
    Command(COMMAND_RESERVE_BRAKES, 1.0);
    EXPECT_EQ(R().gearFlaps.reserveBrakes, 1);
    EXPECT_EQ(R().gearFlaps.reserveBrakesChanged, 1);
    EXPECT_EQ(Count("SwitchSound"), 1);
    EXPECT_EQ(Element(&omiGauge, 20040, 1), 0.0);
    Command(COMMAND_REFRESH_ALL_PANELS, 0);
    EXPECT_EQ(R().cockpit.gaugeRedrawBits, 0xFFFFFFFFu);
    EXPECT_EQ(R().alert.displayChanged, 1);
    for (ID32 event = 0x10172; event <= 0x10175; ++event) EXPECT_EQ(EventCount(event), 1);
    Click(SendPanelEvent61);
    EXPECT_EQ(EventValues(0x103CA), std::vector<UINT32>{61u});
}

TEST_F(CockpitGaugeTest, TheFlapDisagreementLightsCompareHandleAndSurfaces) {
    // Handle and surfaces are on different scales: 5460 on the handle agrees with 3950 on the
    // surfaces.
    Token(0x148) = 5460;   // flaps 5
    R().hydraulics.leftFlapPosition = 3950;
    R().hydraulics.rightFlapPosition = 3950;
    R().hydraulics.centerPressurePsi = 3000;
    EXPECT_EQ(LeadingEdgeDisagreementLight(), -1.0);
    EXPECT_EQ(TrailingEdgeDisagreementLight(), -1.0);
    R().hydraulics.rightFlapPosition = 16380;   // the sides apart
    EXPECT_EQ(LeadingEdgeDisagreementLight(), 0.0);
    EXPECT_EQ(TrailingEdgeDisagreementLight(), 0.0);
    R().hydraulics.rightFlapPosition = 3950;
    Token(0x148) = 16383;   // the handle moved on normal power: no disagreement yet
    EXPECT_EQ(LeadingEdgeDisagreementLight(), -1.0);
    // The mismatch is the one of the check before, 16383 against 3950; only the drop in centre
    // pressure makes it count.
    R().hydraulics.centerPressurePsi = 1000;
    EXPECT_EQ(LeadingEdgeDisagreementLight(), 0.0);
    // A locked-flaps failure selection (+0x88) is not the ram air turbine (+0x84).
    R().hydraulics.centerPressurePsi = 3000;
    // The handle is still at 16383 and the surfaces at 3950. State 1 leaves the light dark and
    // state 2 lights it, so a test for nonzero would not do.
    R().hydraulics.ramAirTurbineState = 1;
    EXPECT_EQ(TrailingEdgeDisagreementLight(), -1.0);
    R().hydraulics.ramAirTurbineState = 2;
    EXPECT_EQ(TrailingEdgeDisagreementLight(), 0.0);
}

}  // namespace
}  // namespace afds_test
