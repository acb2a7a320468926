// The FMS cycle: what it needs before it runs, the order of its steps, the
// state it keeps from the simulator's variables, the watches and the resets.
#include <cmath>

#include "fmc/frame/tests/fmc_test_bed.h"

namespace fmc_test {
namespace {

using FmsCycleTest = FmcTest;

// The key is posted before the cycle, so an unchanged page shows that the early exit comes ahead
// of the key handling as well as ahead of the upkeep steps.
TEST_F(FmsCycleTest, WaitsForTheCockpitRecordAndItsAirDataBlock) {
    // The cockpit record itself stays in place. Only its pointer to the air data block is null,
    // which is enough to hold the whole cycle back.
    hub.cockpit.airDataBlock = nullptr;
    fmcData.functionKeyCode = KEY_MENU;
    RunCycles(1);
    EXPECT_TRUE(recording_steps::calls.empty());
    EXPECT_EQ(fmcData.CduPageId, PAGE_INIT_REF_INDEX);
}

TEST_F(FmsCycleTest, APoweredCycleRunsTheUpkeepStepsInTheirOrder) {
    RunCycles(1);
    // The whole list is compared, so a step that is added, dropped, swapped or run a different
    // number of times fails here. UpdateLegPredictionTexts has to appear twice, at the end. A
    // change to the order of the cycle needs the same change in this list.
    const std::vector<std::string> expected = {
        "IrsPositionMonitor", "ComputeWind", "UpdateNavRadios", "UpdateVorTuning", "ReadTunedFrequencies",
        "UpdateOriginDestPositions", "UpdateReferenceData", "TrackFuelAndWeight", "CleanupOnPageLeave", "UpdateModificationState", "UpdateActiveRoute", "UpdateLegPredictionTexts",
        "UpdateLegPredictionTexts",
    };
    EXPECT_EQ(recording_steps::calls, expected);
}

TEST_F(FmsCycleTest, WithoutASimulatorPositionTheCycleEndsBeforeTheUpkeep) {
    // Latitude and longitude both at exactly 0 stand for a simulator that has no position yet. The
    // cycle then stops before its first upkeep step.
    tokens[TOKEN_LATITUDE] = 0.0;
    tokens[TOKEN_LONGITUDE] = 0.0;
    fmcData.functionKeyCode = KEY_MENU;
    RunCycles(1);
    EXPECT_TRUE(recording_steps::calls.empty());
    // The key code is still pending after the cycle. This differs from the unpowered case further
    // down, where a posted key is thrown away.
    EXPECT_EQ(fmcData.functionKeyCode, KEY_MENU) << "keys wait for a position";
}

TEST_F(FmsCycleTest, KeepsTimePhaseTextsVariationAndFuelFromTheTokens) {
    tokens[TOKEN_ZULU_HOUR] = 7;
    tokens[TOKEN_ZULU_MINUTE] = 5;
    tokens[TOKEN_ZULU_SECOND] = 36;
    // The day counts as whole days of 24 hours: 2.9 is cut to 2, which gives the 48 in the
    // expected time. With 7 h, 5 min and 36 s the sum is 55.0933 hours.
    tokens[TOKEN_ZULU_DAY_OF_YEAR] = 2.9;
    // A variation above 180 wraps to a negative angle: 342.5 - 360 = -17.5.
    tokens[TOKEN_VARIATION] = 342.5;
    tokens[TOKEN_FMS_ON_GROUND] = 1;
    tokens[TOKEN_ALTITUDE_4A] = 2.5;
    tokens[TOKEN_TANK_12F_GALLONS] = 100;
    tokens[TOKEN_TANK_131_GALLONS] = 200;
    tokens[TOKEN_TANK_130_GALLONS] = 300;
    tokens[TOKEN_FUEL_LB_PER_GALLON] = 6.7;
    // The unit token is cut to an integer, not rounded: 1.9 becomes 1, where rounding would give
    // 2.
    tokens[TOKEN_WEIGHT_UNIT] = 1.9;
    RunCycles(1);
    EXPECT_DOUBLE_EQ(fmcData.fmcStateRecord.timeHours, 7 + 5 / 60.0 + 36 / 3600.0 + 48);
    EXPECT_STREQ(fmcData.fmcStateRecord.zuluHourText, "07");
    EXPECT_STREQ(fmcData.fmcStateRecord.zuluMinuteText, "05");
    // This text holds the tens digit of the seconds, 36 / 10 = 3. It is not the tenth of a minute,
    // which would be 6.
    EXPECT_STREQ(fmcData.fmcStateRecord.zuluTenthText, "3");
    EXPECT_FLOAT_EQ(fmcData.fmcStateRecord.magneticVariationDeg, -17.5f);
    EXPECT_EQ(fmcData.fmcStateRecord.onGround, 1);
    // 2.5 lies halfway between 2 and 3, so it tells this rounding from the usual half-up one,
    // which would give 3.
    EXPECT_EQ(fmcData.fmcStateRecord.roundedToken4a, 2) << "halves go to the even neighbour";
    EXPECT_FLOAT_EQ(fmcData.fuelQuantityBlock.tank12fGallons, 100.0f);
    EXPECT_FLOAT_EQ(fmcData.fuelQuantityBlock.tank131Gallons, 200.0f);
    EXPECT_FLOAT_EQ(fmcData.fuelQuantityBlock.tank130Gallons, 300.0f);
    EXPECT_FLOAT_EQ(fmcData.fuelQuantityBlock.fuelLbPerGallon, 6.7f);
    EXPECT_EQ(fmcData.fuelQuantityBlock.WeightInKilograms, 1);
}

TEST_F(FmsCycleTest, AirborneClearsTheReferenceAirportLine) {
    // The line has to survive a cycle on the ground first. Otherwise the empty text at the end
    // would not show that being airborne is what clears it.
    strcpy(fmcData.fmcStateRecord.refAirportLine, "KSEA");
    tokens[TOKEN_FMS_ON_GROUND] = 1;
    RunCycles(1);
    EXPECT_STREQ(fmcData.fmcStateRecord.refAirportLine, "KSEA");
    tokens[TOKEN_FMS_ON_GROUND] = 0;
    RunCycles(1);
    EXPECT_STREQ(fmcData.fmcStateRecord.refAirportLine, "");
}

// Texts of the last position go into 5-, 5-, 6- and 8-byte fields: whatever the
// position holds, each stays terminated inside its field.
TEST_F(FmsCycleTest, PositionTextsStayInsideTheirFields) {
    struct Case {
        double latitude;
        double longitude;
    };
    // An ordinary position comes first, then degrees with too many digits for the fields, then
    // 1e300, which would print hundreds of digits, then NaN, which compares false with every limit
    // and so slips past a simple range check.
    for (const Case c : {Case{47.4335, -122.3095}, Case{-123456.7, 98765.4}, Case{1e300, -1e300}, Case{NAN, NAN}}) {
        SCOPED_TRACE(c.latitude);
        fmcData.fmcStateRecord.lastLatitude = c.latitude;
        fmcData.fmcStateRecord.lastLongitude = c.longitude;
        RunCycles(1);
        // strnlen returns the field size when it finds no terminator inside the field. A result
        // below the size therefore proves that the text ends in its own field and does not run
        // into the next one.
        EXPECT_LT(strnlen(fmcData.fmcStateRecord.lastLatitudeDegreeText, 5), 5u);
        EXPECT_LT(strnlen(fmcData.fmcStateRecord.lastLatitudeMinuteText, 5), 5u);
        EXPECT_LT(strnlen(fmcData.fmcStateRecord.lastLongitudeDegreeText, 6), 6u);
        EXPECT_LT(strnlen(fmcData.fmcStateRecord.lastLongitudeMinuteText, 8), 8u);
    }
    fmcData.fmcStateRecord.lastLatitude = 47.4335;
    fmcData.fmcStateRecord.lastLongitude = -122.3095;
    RunCycles(1);
    // The degree text fills its field exactly: N, two digits and the degree sign make four bytes,
    // plus the terminator. The longitude text does the same with three digits in six bytes. The
    // minutes are the fraction times 60: 0.4335 * 60 = 26.01 and 0.3095 * 60 = 18.57, shown as
    // 26.0 and 18.6.
    EXPECT_STREQ(fmcData.fmcStateRecord.lastLatitudeDegreeText, "N47\xB0");
    EXPECT_STREQ(fmcData.fmcStateRecord.lastLatitudeMinuteText, "26.0");
    EXPECT_STREQ(fmcData.fmcStateRecord.lastLongitudeDegreeText, "W122\xB0");
    EXPECT_STREQ(fmcData.fmcStateRecord.lastLongitudeMinuteText, "18.6");
}

TEST_F(FmsCycleTest, MeasuresTheLegsRoutesFirstLegFromTheFmcPosition) {
    fmcData.fmcStateRecord.legsPageRoute = 1;
    fmcData.fmcStateRecord.fmcLatitude = 47.0;
    fmcData.fmcStateRecord.fmcLongitude = -122.0;
    // The leg lies one degree of latitude due north of the FMC position, and a degree of latitude
    // is about 60 nautical miles.
    AppendLeg(&Rte1, 48.0, -122.0, 0.0f, "NORTH");
    RunCycles(1);
    EXPECT_NEAR(fmcData.fmcStateRecord.firstLegDistanceNm, 60.0, 0.1);
    // North comes out as a full turn, not as 0. Code that compares or subtracts this course has to
    // expect 2 pi here.
    EXPECT_NEAR(fmcData.fmcStateRecord.firstLegCourseRad, 2 * M_PI, 1e-4) << "due north is 2 pi";
}

TEST_F(FmsCycleTest, LeavingTheRtePagesRemovesTheTemporaryLegs) {
    RouteLeg* via = AppendLeg(&Rte1, 47.0, -122.0, 0.0f, "V4");
    // A leg of kind LEG_VIA is the temporary sort. The FIX leg after it is an ordinary one and has
    // to outlive the cleanup.
    via->kind = LEG_VIA;
    AppendLeg(&Rte1, 47.5, -122.0, 0.0f, "FIX");
    fmcData.CduPageId = PAGE_RTE;
    // The cycle has to see the RTE page once, so that the later page changes count as moving
    // between pages and then as leaving them.
    RunCycles(1);
    fmcData.CduPageId = PAGE_RTE_VIA_TO;
    RunCycles(1);
    EXPECT_EQ(Rte1.legCount, 2) << "between RTE and RTE VIA/TO the legs stay";
    fmcData.CduPageId = PAGE_LEGS;
    RunCycles(1);
    ASSERT_EQ(Rte1.legCount, 1);
    EXPECT_STREQ(FirstLeg(&Rte1)->ident, "FIX");
}

TEST_F(FmsCycleTest, ExecLightFollowsThePendingModification) {
    // A performance change, which goes on on every page until EXEC.
    fmcData.fmcStateRecord.pendingKind = PENDING_PERFORMANCE;
    RunCycles(1);
    EXPECT_EQ(*hub.keyTable.execLight, 1);
    fmcData.fmcStateRecord.pendingKind = PENDING_NONE;
    // The light is worked out anew from the pending kind: one cycle after the kind goes back to
    // none it is off, without an EXEC key.
    RunCycles(1);
    EXPECT_EQ(*hub.keyTable.execLight, 0);
}

TEST_F(FmsCycleTest, KeyboardEntryEndsWhenTheCduWindowHidesOrAnotherWindowIsActive) {
    ToggleCduKeyboardMode(nullptr, 0);
    RunCycles(1);
    EXPECT_EQ(fmcData.keyboardEntryMode, 1);
    // The toggle switched the mode on and one cycle left it on. Hiding the window is the only
    // change before the next cycle, so that is what ends the mode.
    cduWindowVisible = false;
    RunCycles(1);
    EXPECT_EQ(fmcData.keyboardEntryMode, 0);

    // The window is shown again before the mode is switched on, so that the second half depends
    // only on the active window. The toggle stores the window that is active at that moment, and
    // the new foreground window no longer matches it.
    cduWindowVisible = true;
    ToggleCduKeyboardMode(nullptr, 0);
    HWND other = CreateWindowExA(0, "Other", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    win32host::SetForegroundWindow(other);
    RunCycles(1);
    EXPECT_EQ(fmcData.keyboardEntryMode, 0);
}

// While VNAV is engaged a raised MCP altitude above the cruise altitude goes into
// the scratchpad within about 5.2 s.
TEST_F(FmsCycleTest, McpAltitudeRaisedAboveCruiseGoesIntoTheScratchpad) {
    struct Case {
        double raisedTo;
        const char* shown;
    };
    // With the cruise altitude at 31000 and a start at 25000, 35000.7 is a raise above cruise and
    // is cut, not rounded, to 35000. 30000 is a raise that stays below cruise, and 20000 is no
    // raise at all. Both leave the scratchpad empty.
    for (const Case c : {Case{35000.7, "35000"}, Case{30000.0, ""}, Case{20000.0, ""}}) {
        SCOPED_TRACE(c.raisedTo);
        SetScratchpad("");
        // The watch carries state from cycle to cycle. Without a fresh start, each case would be
        // measured against the altitude the case before it left behind.
        InitFmsCycle();
        fmcData.performanceRecord.cruiseAltitude = 31000;
        hub.cockpit.navGuidance.verticalState = 1;
        hub.afds.altitudeWindow = 25000.0;
        // The first run of cycles lets the watch take in 25000 as the old altitude. Only then can
        // the new value count as raised.
        RunCycles(kMcpWatchCycles);
        hub.afds.altitudeWindow = c.raisedTo;
        RunCycles(kMcpWatchCycles);
        EXPECT_EQ(ScratchpadText(), c.shown);
        // The stored length has to move with the text, 5 for "35000" and 0 for the empty cases.
        EXPECT_EQ(fmcData.scratchpadLength, static_cast<int32_t>(strlen(c.shown)));
    }
}

TEST_F(FmsCycleTest, UnpoweredTheKeysStopAndThirtySecondsResetOnceALoss) {
    fmcData.keyboardEntryMode = 1;
    SetPowered(false);
    RunCycles(1);
    // The key is posted while the power is already off. The cycle sets the code back to 0 without
    // acting on it, so the page does not change when power returns.
    fmcData.functionKeyCode = KEY_MENU;
    RunCycles(1);
    EXPECT_EQ(fmcData.keyboardEntryMode, 0);
    EXPECT_EQ(fmcData.functionKeyCode, 0);
    EXPECT_EQ(fmcData.CduPageId, PAGE_INIT_REF_INDEX);

    // A cycle lasts 0.1 s. With the two cycles above this is the 300th without power, 299 steps or
    // 29.9 s after the first. Two more bring it to 30.1 s, past the limit.
    RunCycles(298);   // 29.9 s since the first unpowered cycle
    EXPECT_EQ(recording_steps::Count("ResetFmcData"), 0);
    RunCycles(2);
    EXPECT_EQ(recording_steps::Count("ResetFmcData"), 1);
    RunCycles(600);
    EXPECT_EQ(recording_steps::Count("ResetFmcData"), 1) << "once a loss";

    SetPowered(true);
    // One powered cycle is enough to arm the reset again. The 302 unpowered cycles that follow
    // span 30.1 s, so the count rises to two.
    RunCycles(1);
    SetPowered(false);
    RunCycles(302);
    EXPECT_EQ(recording_steps::Count("ResetFmcData"), 2);
}

TEST_F(FmsCycleTest, AFailedFmcOrAMissingAfdsRecordCountsAsUnpowered) {
    // The power itself stays on. The failure value alone makes the cycle drop the key and skip the
    // upkeep, just as a loss of power does.
    hub.afds.navigationFailure = 2;
    fmcData.functionKeyCode = KEY_MENU;
    RunCycles(1);
    EXPECT_EQ(fmcData.functionKeyCode, 0);
    EXPECT_EQ(recording_steps::Count("ComputeWind"), 0);
}

TEST_F(FmsCycleTest, UnpoweredTheLastPositionIsKept) {
    SetPowered(false);
    fmcData.fmcStateRecord.lastLatitude = 47.5;
    RunCycles(1);
    EXPECT_DOUBLE_EQ(fmcData.fmcStateRecord.lastLatitude, 47.5);
}

TEST_F(FmsCycleTest, ThirtySecondsAfterTheEnginesStopOnTheGroundTheFlightIsCleared) {
    tokens[TOKEN_FMS_ON_GROUND] = 1;
    tokens[TOKEN_LEFT_ENGINE_RUNNING] = 1;
    RunCycles(1);
    EXPECT_EQ(fmcData.fmcStateRecord.leftEngineRan, 1);
    // The stop counts only because the cycle before it latched leftEngineRan. An engine that never
    // ran starts no countdown.
    tokens[TOKEN_LEFT_ENGINE_RUNNING] = 0;
    // The first of these cycles sees the engine stopped and starts the time, so the 300th is 29.9
    // s later. The next two pass 30 s.
    RunCycles(300);
    EXPECT_EQ(recording_steps::Count("ClearFmcDataForLoad"), 0);
    RunCycles(2);
    EXPECT_EQ(recording_steps::Count("ClearFmcDataForLoad"), 1);
    EXPECT_EQ(fmcData.CduPageId, PAGE_RTE);
    // Clearing the latch is what keeps the flight from being cleared again and again while the
    // aircraft stands with its engines off.
    EXPECT_EQ(fmcData.fmcStateRecord.leftEngineRan, 0);
    RunCycles(400);
    EXPECT_EQ(recording_steps::Count("ClearFmcDataForLoad"), 1) << "not again without a new run";
}

TEST_F(FmsCycleTest, IrsWatchDropsTheEnteredPositionInNavAndAsksForOneWhileAligning) {
    fmcData.fmcStateRecord.irsEntryLatitude = 47.0;
    fmcData.fmcStateRecord.irsEntryLongitude = -122.0;
    hub.overhead.iruState[0] = hub.overhead.iruState[1] = hub.overhead.iruState[2] = IRU_STATE_NAV;
    RunCycles(1);
    EXPECT_EQ(fmcData.fmcStateRecord.irsEntryLatitude, kNoIrsPosition);
    EXPECT_EQ(fmcData.fmcStateRecord.irsEntryLongitude, kNoIrsPosition);

    tokens[TOKEN_FMS_ON_GROUND] = 1;
    // One unit aligning is enough for the request, although the other two are still in NAV.
    hub.overhead.iruState[1] = IRU_STATE_ALIGNING;
    RunCycles(1);
    EXPECT_EQ(ScratchpadText(), "ENTER IRS POSITION");
    fmcData.functionKeyCode = KEY_CLR;
    // The first cycle takes the CLR key, and the others would show the request again if the watch
    // did not remember that it had asked.
    RunCycles(3);
    EXPECT_EQ(ScratchpadText(), "") << "asked once until the units are in NAV again";
}

TEST_F(FmsCycleTest, AnEnteredIrsHeadingIsDroppedTwoSecondsLater) {
    tokens[TOKEN_ZULU_HOUR] = 10;
    RunCycles(1);
    fmcData.fmcStateRecord.irsHeadingEntryDeg = 123.0f;
    // The age of the entry is measured on the simulator's clock, not by counting cycles. One cycle
    // with the second token at 1 is still within the two seconds, and one at 2.5 is past them.
    fmcData.fmcStateRecord.irsHeadingEntryTime = fmcData.fmcStateRecord.timeHours;
    tokens[TOKEN_ZULU_SECOND] = 1;
    RunCycles(1);
    EXPECT_EQ(fmcData.fmcStateRecord.irsHeadingEntryDeg, 123.0f);
    tokens[TOKEN_ZULU_SECOND] = 2.5;
    RunCycles(1);
    EXPECT_EQ(fmcData.fmcStateRecord.irsHeadingEntryDeg, kNoIrsHeading);
}

TEST_F(FmsCycleTest, LeavingApproachRefResetsTheApproachHead) {
    fmcData.approachRecord.vref20 = 140;
    fmcData.approachRecord.approachGrossWeight = 300.0f;
    fmcData.approachRecord.approachWeightEntered = 1;
    fmcData.approachRecord.approachRunway.name[0] = 'K';
    fmcData.CduPageId = PAGE_APPROACH_REF;
    // A cycle on the page has to leave the values alone. It also lets the next one see the page
    // being left.
    RunCycles(1);
    EXPECT_EQ(fmcData.approachRecord.vref20, 140);
    fmcData.CduPageId = PAGE_MENU;
    RunCycles(1);
    // The speed goes back to 400, not to 0. Code that asks whether a speed is set has to test for
    // that value.
    EXPECT_EQ(fmcData.approachRecord.vref20, 400);
    EXPECT_EQ(fmcData.approachRecord.approachGrossWeight, 0.0f);
    EXPECT_EQ(fmcData.approachRecord.approachWeightEntered, 0);
    EXPECT_EQ(fmcData.approachRecord.approachRunway.name[0], '\0');
}

TEST_F(FmsCycleTest, WithoutARouteTheAltnPagesGiveWayToRte) {
    fmcData.CduPageId = PAGE_ALTN_LIST;
    RunCycles(1);
    EXPECT_EQ(fmcData.CduPageId, PAGE_RTE);
    // The predictions are skipped as well when the page is turned away. The count of 1 further
    // down therefore comes from the cycle with an active route alone.
    EXPECT_EQ(recording_steps::Count("ComputePredictions"), 0);
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_ACTIVE;
    fmcData.CduPageId = PAGE_ALTN_LIST;
    RunCycles(1);
    EXPECT_EQ(fmcData.CduPageId, PAGE_ALTN_LIST);
    EXPECT_EQ(recording_steps::Count("ComputePredictions"), 1);
}

TEST_F(FmsCycleTest, SavedFlightRequestsSaveAndLoadTheState) {
    hub.session.navigationLeg = &fmcData.navigationLeg;
    RunCycles(1);
    strcpy(fmcData.navigationLeg.ident, "CYCLE");
    hub.cockpit.saveFlightRequest = 1;
    RunCycles(1);
    EXPECT_EQ(recording_steps::Count("SaveFmcState(1)"), 1);
    // The save also copies the navigation leg into the FMC's own data, so that it is stored along
    // with the rest.
    EXPECT_STREQ(fmcData.savedNavigationLeg.ident, "CYCLE");

    hub.cockpit.saveFlightRequest = 0;
    hub.cockpit.loadFlightRequest = 1;
    // A pointer from a saved state means nothing after a load. Setting it to null shows that the
    // cycle points it at the live record again.
    fmcData.fmcStateRecord.navRadioRecord = nullptr;
    // The loading step is only recorded here, so the test writes the leg that a saved flight would
    // have brought.
    strcpy(fmcData.savedNavigationLeg.ident, "LOADED");
    RunCycles(1);
    EXPECT_EQ(recording_steps::Count("LoadFmcState(1)"), 1);
    EXPECT_EQ(fmcData.fmcStateRecord.navRadioRecord, &fmcData.navRadioRecord);
    hub.cockpit.loadFlightRequest = 0;
    RunCycles(1);
    EXPECT_STREQ(fmcData.navigationLeg.ident, "LOADED") << "the loaded leg goes to the navigation cycle";
}

}  // namespace
}  // namespace fmc_test
