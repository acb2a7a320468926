/*
 * Drives the alert lists, the status page, the tone queues, the master lights and the takeoff
 * inhibits directly, without evaluating conditions. Tests add, remove, cancel and recall messages
 * by number and then read the list, its counts, the position table and the display lines in the
 * shared alert record. Queued tone requests take effect when ServeAlertTonesAndLights runs, so
 * those tests count services, one a tick. The fixture must first set both start selectors and the
 * battery bus, since cautions and advisories need the former and the tone queues the latter.
 */
#include <vector>

#include "systems/alert_lists.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

class AlertListTest : public SystemsTest {
protected:
    void SetUp() override {
        // The base class goes first, so that the selectors and the bus are set on records it has
        // already prepared.
        SystemsTest::SetUp();
        StartSelectorsAuto();
        R().electrical.batteryBus = BUS_POWERED;
    }
    AlertRecord& A() { return R().alert; }
    // Copies just the counted entries, so a comparison also checks the length. It goes to the
    // records directly because A() is not const.
    std::vector<int32_t> List() const {
        const AlertRecord& a = afds_test::records->alert;
        return std::vector<int32_t>(a.messageList, a.messageList + a.messageCount);
    }
    // The list's invariants: counts in order, each listed number at its place,
    // the slots past the end and the entry of number 0 untouched.
    void ExpectConsistent() {
        // The counts are cumulative: for {1, 2, 22, 21, 61, 60} they are 2, 4 and 6, so each marks
        // where the next class begins.
        const AlertRecord& a = A();
        EXPECT_LE(a.warningCount, a.warningCautionCount);
        EXPECT_LE(a.warningCautionCount, a.messageCount);
        EXPECT_LE(a.messageCount, kMaxListedMessages);
        for (int32_t i = 0; i < a.messageCount; ++i) {
            const int32_t n = a.messageList[i];
            // Positions count from 1, which leaves 0 free to mean not listed.
            EXPECT_EQ(a.messagePositions[n], i + 1) << "number " << n;
            if (i < a.warningCount) EXPECT_LE(n, kLastWarning);
            else if (i < a.warningCautionCount) EXPECT_TRUE(n > kLastWarning && n <= kLastCaution);
            else EXPECT_GT(n, kLastCaution);
        }
        for (int32_t i = a.messageCount; i < kAlertListSlots; ++i) EXPECT_EQ(a.messageList[i], 0);
        EXPECT_EQ(a.messagePositions[0], 0);
    }
    void Serve(int32_t ticks = 1) { RunTicks(ticks, [] { ServeAlertTonesAndLights(); }); }
};

// Each number goes in at the front of its class. Adding 60, 21, 2 and 22 gives {2, 22, 21, 60}; 61
// then goes before 60, and 1 before 2.
TEST_F(AlertListTest, MessagesStandByClassNewestFirst) {
    for (int32_t n : {60, 21, 2, 22, 61, 1}) AddAlertMessage(n);
    EXPECT_EQ(List(), (std::vector<int32_t>{1, 2, 22, 21, 61, 60}));
    EXPECT_EQ(A().warningCount, 2);
    EXPECT_EQ(A().warningCautionCount, 4);
    ExpectConsistent();
    EXPECT_EQ(A().displayLines[0].colour, ALERT_WARNING);
    EXPECT_EQ(A().displayLines[2].colour, ALERT_CAUTION);
    EXPECT_EQ(A().displayLines[4].colour, ALERT_ADVISORY);
    // The display line points into the text table and holds no copy, so this compares addresses.
    EXPECT_EQ(A().displayLines[0].text, A().alertTexts[1]);
    EXPECT_EQ(A().displayChanged, 7);
    RemoveAlertMessage(22);
    RemoveAlertMessage(1);
    EXPECT_EQ(List(), (std::vector<int32_t>{2, 21, 61, 60}));
    ExpectConsistent();
}

TEST_F(AlertListTest, WithoutBothStartSelectorsNoCautionOrAdvisoryIsListed) {
    R().overhead.rightStartSelector = START_SELECTOR_GND;
    AddAlertMessage(21);
    AddAlertMessage(60);
    AddAlertMessage(1);
    EXPECT_EQ(List(), (std::vector<int32_t>{1}));
}

// Three warnings, two cautions and seven advisories make twelve entries. Caution 21 goes in at
// index 3, on page 0, and the page follows it. Advisory 58 then goes in at index 6, also on page
// 0, but page 1 stays.
TEST_F(AlertListTest, ANewCautionTurnsToItsPageAndANewAdvisoryOnlyWithoutWarnings) {
    for (int32_t n : {1, 2, 3}) AddAlertMessage(n);
    for (int32_t n : {19, 20}) AddAlertMessage(n);
    for (int32_t n = 51; n <= 57; ++n) AddAlertMessage(n);   // W 3, C 5, T 12
    A().currentPage = 1;
    AddAlertMessage(21);
    EXPECT_EQ(Position(21), 4);   // at index 3
    EXPECT_EQ(A().currentPage, 0);
    A().currentPage = 1;
    AddAlertMessage(58);
    EXPECT_EQ(Position(58), 7);   // at index 6, the page kept: warnings stand
    EXPECT_EQ(A().currentPage, 1);
    ExpectConsistent();
}

TEST_F(AlertListTest, RemovingAMessageClampsThePageToTheLastOne) {
    for (int32_t n = 51; n <= 61; ++n) AddAlertMessage(n);   // eleven
    A().currentPage = 1;
    // Ten messages are left and fit on one page, so page 1 no longer exists.
    RemoveAlertMessage(55);
    EXPECT_EQ(A().currentPage, 0);
    EXPECT_EQ(A().pageIndicator & 0xff, 0);
}

TEST_F(AlertListTest, AFullListDropsFurtherMessagesAndLeavesThePositionTableWhole) {
    for (int32_t n = 51; n < 51 + kMaxListedMessages; ++n) AddAlertMessage(n);
    // A full list makes no room by class: even a caution is dropped, and its position stays 0 so
    // that it does not look listed.
    AddAlertMessage(21);
    AddAlertMessage(150);
    EXPECT_EQ(A().messageCount, kMaxListedMessages);
    EXPECT_EQ(Position(21), 0);
    EXPECT_EQ(Position(150), 0);
    // Taking messages out from the front moves only the listed slots.
    RemoveAlertMessage(51 + kMaxListedMessages - 1);
    RemoveAlertMessage(60);
    ExpectConsistent();
    AddAlertMessage(0);     // number 0 is never listed
    AddAlertMessage(200);   // nor numbers past the table
    RemoveAlertMessage(-5);
    ExpectConsistent();
}

// One warning, twelve cautions and twelve advisories fill pages 0 to 2. Two clicks turn the page
// and the third cancels. Cancelled numbers keep a mark in the position table in place of 0, which
// tells them apart from messages never raised.
TEST_F(AlertListTest, CancelPagesThroughThenCancelsCautionsAndAdvisoriesAndRecallBringsThemBack) {
    AddAlertMessage(1);
    for (int32_t n = 19; n <= 30; ++n) AddAlertMessage(n);
    for (int32_t n = 51; n <= 62; ++n) AddAlertMessage(n);   // 25 messages
    A().autothrottleDisconnectAlert = 1;
    A().currentPage = 0;
    CancelAlertMessages(nullptr, kLeftClick);
    EXPECT_EQ(A().currentPage, 1);
    CancelAlertMessages(nullptr, kLeftClick);
    EXPECT_EQ(A().currentPage, 2);
    EXPECT_EQ(A().messageCount, 25);
    CancelAlertMessages(nullptr, kLeftClick);   // past the last page: everything but warnings goes
    EXPECT_EQ(A().currentPage, 0);
    EXPECT_EQ(List(), (std::vector<int32_t>{1}));
    EXPECT_EQ(Position(19), kMessagePositionCancelled);
    EXPECT_EQ(A().cancelledFlag, 1);
    EXPECT_EQ(A().autothrottleDisconnectAlert, 0);
    ExpectConsistent();

    RemoveAlertMessage(19);   // a cancelled message whose condition cleared
    EXPECT_EQ(Position(19), 0);
    EXPECT_EQ(A().messageCount, 1);

    // Slots are numbered from 1 here, so this empties cautionToneSlots[0]. Otherwise the check
    // after the recall could find an old request there.
    ClearCautionToneSlot(1, &A());
    Serve(1);
    RecallAlertMessages(nullptr, kLeftClick);
    EXPECT_EQ(Position(20), 0);   // offered again by the next evaluation
    EXPECT_EQ(A().recallFlag, 1);
    EXPECT_EQ(A().pageIndicator & 0xff, 100);
    AddAlertMessage(20);
    EXPECT_EQ(A().cautionToneSlots[0], 0);   // no caution tone while recalled
    // The recall lasts 36 services, 2 s at 18 ticks a second, and ends with the next one.
    Serve(36);
    EXPECT_EQ(A().recallFlag, 1);
    Serve(1);
    EXPECT_EQ(A().recallFlag, 0);
    // Three cancel clicks and one recall click.
    EXPECT_EQ(Count("SwitchSound"), 4);
}

// Numbers 11 and 12 are dropped, not kept waiting: when 3 goes, lines move up and the tenth takes
// text 0 until 11 is added again.
TEST_F(AlertListTest, TheStatusPageShowsTenLinesAndRemovesOnlyWhatIsShown) {
    for (int32_t n = 1; n <= 12; ++n) AddStatusMessage(n);
    EXPECT_EQ(StatusMessageShown(10), 1);
    EXPECT_EQ(StatusMessageShown(11), 0);   // the page was full
    EXPECT_EQ(A().statusLines[9].text, A().statusTexts[10]);
    RemoveStatusMessage(3);
    EXPECT_EQ(A().statusLines[2].text, A().statusTexts[4]);
    EXPECT_EQ(A().statusLines[8].text, A().statusTexts[10]);
    EXPECT_EQ(A().statusLines[9].text, A().statusTexts[0]);
    // Cleared first, so that the removals below would show if they touched the page.
    A().statusChanged = 0;
    RemoveStatusMessage(30);   // not shown: nothing moves
    RemoveStatusMessage(0);
    EXPECT_EQ(A().statusChanged, 0);
    EXPECT_EQ(A().statusLines[0].text, A().statusTexts[1]);
    AddStatusMessage(11);
    EXPECT_EQ(A().statusLines[9].text, A().statusTexts[11]);
}

TEST_F(AlertListTest, AHeldCautionToneSoundsOnceInTheAirAndLightsTheMasterCaution) {
    Token(TOKEN_ON_GROUND) = 0;
    QueueCautionTone(kToneRequestHeld, &A());
    Serve(200);
    EXPECT_EQ(Played("CAUTION"), 1);
    EXPECT_EQ(A().masterCautionLight, 1);
    EXPECT_EQ(A().cautionToneSlots[0], kToneRequestHeld);   // kept until the message goes
    // The request empties the slot in the first service, stays set through five and clears itself
    // in the sixth.
    A().silenceRequest = 1;   // the master switch
    Serve(1);
    EXPECT_EQ(A().cautionToneSlots[0], 0);
    Serve(1);
    EXPECT_EQ(A().masterCautionLight, 0);   // from the next service on
    Serve(3);
    EXPECT_EQ(A().silenceRequest, 1);
    Serve(1);
    EXPECT_EQ(A().silenceRequest, 0);
}

TEST_F(AlertListTest, OnTheGroundTheCautionToneIsSilentButTheLightComesOn) {
    Token(TOKEN_ON_GROUND) = 1;
    QueueCautionTone(kToneRequestHeld, &A());
    Serve(10);
    EXPECT_EQ(Played("CAUTION"), 0);
    EXPECT_EQ(A().masterCautionLight, 1);
}

TEST_F(AlertListTest, ToneRequestsQueueInFiveSlotsAndOnceRequestsAreDroppedAfterAnInterval) {
    // The result is the slot number from 1 to 5, or 0 when the queue is full.
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(QueueWarningTone(kToneRequestOnce, &A()), i + 1);
    EXPECT_EQ(QueueWarningTone(kToneRequestOnce, &A()), 0);
    Serve(1);
    EXPECT_EQ(Played("WARNING"), 1);
    EXPECT_EQ(A().masterWarningLight, 1);
    // A once request survives 37 services and goes in the 38th; the light follows one service
    // later.
    Serve(36);
    EXPECT_EQ(A().warningToneSlots[0], kToneRequestOnce);
    Serve(1);
    EXPECT_EQ(A().warningToneSlots[0], 0);
    EXPECT_EQ(Played("WARNING"), 1);
    Serve(1);
    EXPECT_EQ(A().masterWarningLight, 0);
}

TEST_F(AlertListTest, WarningsTwelveToEighteenRequestNoToneDuringATest) {
    A().fireTestHeld = 1;
    AddAlertMessage(13);
    EXPECT_EQ(A().warningToneSlots[0], 0);
    AddAlertMessage(11);
    EXPECT_EQ(A().warningToneSlots[0], kToneRequestHeld);
    A().fireTestHeld = 0;
    AddAlertMessage(14);
    // Slot 0 still holds the request of 11, so this one lands in the second slot.
    EXPECT_EQ(A().warningToneSlots[1], kToneRequestSilent);
}

TEST_F(AlertListTest, WithoutTheBatteryBusBothQueuesEmptyButATestStillLightsTheMasterWarning) {
    QueueWarningTone(kToneRequestHeld, &A());
    QueueCautionTone(kToneRequestHeld, &A());
    R().electrical.batteryBus = 0;
    A().secondTestHeld = 1;
    Serve(1);
    EXPECT_EQ(A().warningToneSlots[0], 0);
    EXPECT_EQ(A().cautionToneSlots[0], 0);
    EXPECT_EQ(A().masterWarningLight, 1);
    EXPECT_EQ(A().masterCautionLight, 0);
}

TEST_F(AlertListTest, AnAlertingFailureSilencesTonesAndBlanksTheDisplay) {
    A().alertingFailureState = 1;
    QueueWarningTone(kToneRequestHeld, &A());
    Serve(5);
    EXPECT_EQ(Played("WARNING"), 0);
    EXPECT_EQ(A().masterWarningLight, 0);
    AddAlertMessage(1);
    EXPECT_EQ(A().displayLines[0].text, A().alertTexts[1]);
    A().alertingFailureState = 2;
    // No message changes after the state is set, so the display has to be rebuilt by an explicit
    // call.
    RefreshAlertDisplay(&afds(), &A());
    EXPECT_EQ(A().displayLines[0].text, A().alertTexts[0]);
    CancelAlertMessages(nullptr, kLeftClick);   // only clicks
    EXPECT_EQ(A().currentPage, 0);
    EXPECT_EQ(Count("SwitchSound"), 1);
}

TEST_F(AlertListTest, AFireRingsTheBellUntilTheHandleIsPulledAndTheMasterSwitchSilencesIt) {
    R().overhead.leftEngineState = ENGINE_STATE_FIRE;
    Serve(1);
    EXPECT_EQ(A().fireWarningActive, 1);
    EXPECT_TRUE(dsoundhost::FindBuffer("FIRE").playing);
    A().silenceRequest = 1;
    Serve(1);
    EXPECT_FALSE(dsoundhost::FindBuffer("FIRE").playing);
    // Ten services outlast the silence request, which clears itself, so the bell must stay off
    // without it.
    Serve(10);
    EXPECT_FALSE(dsoundhost::FindBuffer("FIRE").playing);   // not again while the fire lasts
    R().overhead.leftFireHandlePulled = 1;
    Serve(1);
    EXPECT_EQ(A().fireWarningActive, 1);   // the fire still stands
    R().overhead.leftEngineState = ENGINE_STATE_FIRE_OUT;
    Serve(1);
    EXPECT_EQ(A().fireWarningActive, 0);
}

struct InhibitCase {
    const char* name;
    int32_t airGround;
    double iasKt;
    double radioHeightFt;
    // Counted from the roll that sets both inhibits. At 18 ticks a second, 361 is one tick past 20
    // s.
    int32_t ticksSinceRoll;
    int32_t caution;
    int32_t warning;
};

TEST_F(AlertListTest, TheTakeoffInhibitsFollowTheTakeoff) {
    const InhibitCase cases[] = {
        {"on the ground", AIR_GROUND_GROUND, 0, 0, 0, 0, 0},
        {"rolling below VR", AIR_GROUND_TAKEOFF_ROLL, 120, 0, 0, 1, 0},
        {"rolling past VR", AIR_GROUND_TAKEOFF_ROLL, 150, 0, 0, 1, 1},
        {"airborne low, soon after", AIR_GROUND_AIRBORNE, 160, 200, 100, 1, 1},
        {"airborne low, 20 s after", AIR_GROUND_AIRBORNE, 160, 200, 361, 0, 0},
        {"airborne above 400 ft", AIR_GROUND_AIRBORNE, 160, 450, 10, 0, 0},
    };
    afds().speedVr = 140;
    // The warning inhibit reads the airspeed through this pointer.
    R().cockpit.airDataBlock = &R().airData;
    for (const InhibitCase& c : cases) {
        SCOPED_TRACE(c.name);
        A().takeoffCautionInhibit = A().takeoffWarningInhibit = 0;
        afds().airGroundState = AIR_GROUND_TAKEOFF_ROLL;
        R().airData.calibratedAirspeedKt = 150;
        UpdateTakeoffInhibits();   // the roll sets both and stamps the tick
        afds().airGroundState = c.airGround;
        R().airData.calibratedAirspeedKt = c.iasKt;
        afds().radioHeight = c.radioHeightFt;
        // Cleared so that a rolling case shows the update setting it; airborne cases set it again
        // below, to show whether it is kept or dropped.
        A().takeoffWarningInhibit = 0;
        AdvanceTicks(c.ticksSinceRoll);
        if (c.airGround == AIR_GROUND_AIRBORNE) A().takeoffWarningInhibit = 1;
        UpdateTakeoffInhibits();
        EXPECT_EQ(A().takeoffCautionInhibit, c.caution);
        EXPECT_EQ(A().takeoffWarningInhibit, c.warning);
    }
}

// The caution inhibit needs just the takeoff roll, while the warning inhibit compares airspeed
// with VR and so cannot be set without air data.
TEST_F(AlertListTest, WithoutTheThrustModulesAirDataTheWarningInhibitStaysClear) {
    R().cockpit.airDataBlock = nullptr;
    afds().speedVr = 140;
    afds().airGroundState = AIR_GROUND_TAKEOFF_ROLL;
    UpdateTakeoffInhibits();
    EXPECT_EQ(A().takeoffCautionInhibit, 1);
    EXPECT_EQ(A().takeoffWarningInhibit, 0);
}

}  // namespace
}  // namespace systems_test
