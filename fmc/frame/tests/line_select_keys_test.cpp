// The line-select dispatch and the page keys: which handler a key reaches on
// which page, the message guard, the dispatcher's own actions (ERASE, ACTIVATE,
// RTE COPY, STEP, page changes) and the page counts of NEXT and PREV.
#include "fmc/frame/line_select_keys.h"
#include "fmc/frame/tests/fmc_test_bed.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/route/route_modification.h"
#include "fmc/route/tests/navdata_writer.h"

namespace fmc_test {
namespace {

using Strings = std::vector<std::string>;

class LineSelectKeys : public FmcTest {
protected:
    // The navigation data files have to be written before the two load calls read them. The routes
    // are global and outlive a test, so they are cleared here.
    void SetUp() override {
        FmcTest::SetUp();
        using namespace navtest;
        RunwayLine ksea;
        ksea.ident = "KSEA";
        ksea.latitude = 47.46;
        ksea.longitude = -122.31;
        WriteFile(folder / "Corvane" / "navdata" / "wpNavAPT.txt", JoinLines({AptLine(ksea)}));
        // The far DUPE comes first in the file and the near one second. A candidate list left in
        // file order would therefore fail the test that expects the nearest first.
        WriteFile(folder / "Corvane" / "navdata" / "wpNavFIX.txt",
                  JoinLines({FixLineText({"DUPE", "DUPE", 10.0, 10.0}), FixLineText({"DUPE", "DUPE", 47.0, -122.0}),
                             FixLineText({"ONLY", "ONLY", 46.0, -122.0})}));
        LoadAirports();
        LoadFixes();
        ClearRoute(&Rte1);
        ClearRoute(&Rte2);
        ClearRoute(&PreModificationCopy);
        fmcData.fmcStateRecord.rtePageRoute = 1;
        fmcData.fmcStateRecord.rtePageNumber = 1;
        fmcData.fmcStateRecord.legsPageRoute = 1;
        fmcData.fmcStateRecord.legsPageNumber = 1;
        fmcData.fmcStateRecord.selectPageNumber = 1;
        fmcData.fmcStateRecord.onGround = 1;
    }
    // Sets the flag and runs only the key processing, not a full cycle. Work done by the cycle,
    // such as the EXEC light or undoing a modification, needs RunCycles as well.
    static void Press(int row, bool left) {
        fmcData.lineSelectFlags[LineSelectSlot(row, left)] = 1;
        ProcessCduKeys();
    }
    static void PressCode(int32_t code) {
        fmcData.functionKeyCode = code;
        ProcessCduKeys();
    }
    // Each leg lies 0.1 degree, about 6 nautical miles, north of the one before, so no two legs of
    // a route share a position. The ident "-" makes a discontinuity, which takes a place in the
    // leg count like any other leg.
    static void Legs(FmcRoute* route, const Strings& idents) {
        for (const std::string& ident : idents) {
            RouteLeg* leg = AppendLeg(route, 47.0 + route->legCount / 10.0, -122.0, 0.0f, ident.c_str());
            if (ident == "-") leg->isDiscontinuity = 1;
        }
    }
    static Strings Idents(const FmcRoute* route) {
        Strings idents;
        for (const RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
            // The mark is the same as the one Legs takes, so a list given to Legs can be compared
            // directly with what comes back.
            idents.push_back(leg->isDiscontinuity ? "-" : leg->ident);
        }
        return idents;
    }
};

TEST_F(LineSelectKeys, TheRtePageTakesTheOriginAndDestination) {
    fmcData.CduPageId = PAGE_RTE;
    SetScratchpad("KSEA");
    Press(1, true);
    EXPECT_STREQ(Rte1.origin, "KSEA");
    EXPECT_EQ(ScratchpadText(), "");
    SetScratchpad("KSEA");
    Press(1, false);
    EXPECT_STREQ(Rte1.destination, "KSEA");
    // A new destination asks for the alternates to be worked out again.
    EXPECT_EQ(fmcData.alternateBlock.recompute, 1);
    // Only the route shown on the RTE page changes here, not the active route. The entry follows
    // the shown one.
    fmcData.fmcStateRecord.rtePageRoute = 2;
    SetScratchpad("KSEA");
    Press(1, true);
    EXPECT_STREQ(Rte2.origin, "KSEA") << "the RTE page's route";
}

TEST_F(LineSelectKeys, SixLeftErasesTheShownModifiedRouteOrShowsTheOther) {
    Legs(&Rte1, {"A", "B"});
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_ACTIVE;
    BeginRouteModification(&Rte1, &PreModificationCopy, &fmcData.fmcStateRecord);
    // Removing the first leg makes the modified route differ from its copy, so a successful ERASE
    // can be seen in the legs.
    DeleteLeg(&Rte1, 1);
    for (int32_t page : {PAGE_RTE, PAGE_LEGS}) {
        fmcData.CduPageId = page;
        // Both pages keep their own shown route. Setting both to 2 makes the key switch the view
        // on either page instead of erasing a modification that is not in view.
        fmcData.fmcStateRecord.rtePageRoute = 2;
        fmcData.fmcStateRecord.legsPageRoute = 2;
        Press(6, true);
        EXPECT_EQ(fmcData.fmcStateRecord.routeState, ROUTE_STATE_RTE1_MODIFIED) << "RTE 2 shown: no ERASE of RTE 1";
        EXPECT_EQ(page == PAGE_RTE ? fmcData.fmcStateRecord.rtePageRoute : fmcData.fmcStateRecord.legsPageRoute, 1);
    }
    fmcData.fmcStateRecord.legsPageNumber = 2;
    // RTE 1 is now shown and modified, so the same key erases: the copy is put back and both legs
    // return. Pressed once more, with nothing left to erase, it shows the other route from its
    // first page.
    Press(6, true);
    EXPECT_EQ(fmcData.fmcStateRecord.routeState, ROUTE_STATE_RTE1_ACTIVE);
    EXPECT_EQ(Idents(&Rte1), (Strings{"A", "B"}));
    Press(6, true);
    EXPECT_EQ(fmcData.fmcStateRecord.legsPageRoute, 2);
    EXPECT_EQ(fmcData.fmcStateRecord.legsPageNumber, 1);
}

TEST_F(LineSelectKeys, SixRightActivatesARouteWithLegsAndOpensPerfInitForTheActiveOne) {
    fmcData.CduPageId = PAGE_RTE;
    Press(6, false);
    EXPECT_EQ(fmcData.fmcStateRecord.pendingKind, PENDING_NONE) << "no legs, nothing to activate";
    Legs(&Rte1, {"A"});
    Press(6, false);
    EXPECT_EQ(fmcData.fmcStateRecord.pendingKind, PENDING_ACTIVATE_RTE1);
    // ACTIVATE only leaves a pending request. A cycle has to run before the EXEC light shows it,
    // and the route state changes only with the EXEC key.
    RunCycles(1);
    EXPECT_EQ(fmcData.execLight, 1);
    PressCode(KEY_EXEC);
    EXPECT_EQ(fmcData.fmcStateRecord.routeState, ROUTE_STATE_RTE1_ACTIVE);
    // The same key has a second meaning once the route shown is active: it opens the next page and
    // no longer asks for an activation.
    Press(6, false);
    EXPECT_EQ(fmcData.CduPageId, PAGE_PERF_INIT);
    // On LEGS: ACTIVATE for the other route, RTE DATA for the active one.
    fmcData.CduPageId = PAGE_LEGS;
    Press(6, false);
    EXPECT_EQ(fmcData.CduPageId, PAGE_RTE_DATA);
}

TEST_F(LineSelectKeys, RteCopyWaitsForAnUnmodifiedActiveRouteAndHappensOnce) {
    Legs(&Rte1, {"A", "B"});
    // The altitude is there to show what the copy leaves out: the legs reach RTE 2, but the
    // altitude there is 0.
    FindLeg(Rte1.legs, 1)->altitude = 9000;
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_MODIFIED;
    fmcData.CduPageId = PAGE_RTE;
    Press(4, false);
    EXPECT_EQ(Rte2.legCount, 0);
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_ACTIVE;
    Press(4, false);
    EXPECT_EQ(Idents(&Rte2), (Strings{"A", "B"}));
    EXPECT_EQ(FindLeg(Rte2.legs, 1)->altitude, 0);
    EXPECT_EQ(fmcData.fmcStateRecord.rteCopyDone, 1);
    // RTE 2 is emptied so that a second copy would be visible. The done flag stops it although the
    // route states still allow it.
    ClearRoute(&Rte2);
    Press(4, false);
    EXPECT_EQ(Rte2.legCount, 0);
}

TEST_F(LineSelectKeys, StepInPlanModeSkipsADiscontinuityAndFollowsThePages) {
    fmcData.CduPageId = PAGE_LEGS;
    fmcData.fmcStateRecord.efisMode = 6;
    // With a single leg there is nowhere else to go, so the step stays on leg 1.
    Legs(&Rte1, {"A"});
    Press(6, false);
    EXPECT_EQ(fmcData.fmcStateRecord.rte1StepIndex, 1);
    EXPECT_EQ(fmcData.fmcStateRecord.legsPageNumber, 1);
    // The route is now A, -, B, C, D, E, F with indices 1 to 7. The step from 1 passes over the
    // discontinuity at 2 and lands on 3.
    Legs(&Rte1, {"-", "B", "C", "D", "E", "F"});
    Press(6, false);
    EXPECT_EQ(fmcData.fmcStateRecord.rte1StepIndex, 3);
    // Three steps lead from 3 to 6. A page holds five legs, so leg 6 is on page 2 and the page
    // number follows. One more step reaches 7, the last leg, and the next goes back to 1.
    for (int i = 0; i < 3; ++i) Press(6, false);
    EXPECT_EQ(fmcData.fmcStateRecord.rte1StepIndex, 6);
    EXPECT_EQ(fmcData.fmcStateRecord.legsPageNumber, 2);
    Press(6, false);
    Press(6, false);
    EXPECT_EQ(fmcData.fmcStateRecord.rte1StepIndex, 1) << "from the last leg back to the first";
}

TEST_F(LineSelectKeys, PageKeysCountRouteListsWithRoomForTheLineAfterTheLast) {
    fmcData.CduPageId = PAGE_LEGS;
    // Five legs fill one page, but the line after the last leg needs a place for a new entry: 5 /
    // 5 + 1 = 2 pages. Both keys wrap around at the ends.
    Legs(&Rte1, {"A", "B", "C", "D", "E"});
    PressCode(KEY_NEXT_PAGE);
    EXPECT_EQ(fmcData.fmcStateRecord.legsPageNumber, 2) << "five legs make two pages";
    PressCode(KEY_NEXT_PAGE);
    EXPECT_EQ(fmcData.fmcStateRecord.legsPageNumber, 1);
    PressCode(KEY_PREV_PAGE);
    EXPECT_EQ(fmcData.fmcStateRecord.legsPageNumber, 2);
    // With two pages, 7 is out of range. The key neither wraps the number nor pulls it back in.
    fmcData.fmcStateRecord.legsPageNumber = 7;
    PressCode(KEY_NEXT_PAGE);
    EXPECT_EQ(fmcData.fmcStateRecord.legsPageNumber, 7) << "a number outside the count stays";
    // RTE: NEXT to the first VIA/TO page, PREV to the last.
    fmcData.CduPageId = PAGE_RTE;
    PressCode(KEY_PREV_PAGE);
    EXPECT_EQ(fmcData.CduPageId, PAGE_RTE_VIA_TO);
    // The RTE page is page 1 of the set, so PREV from it wraps to the last VIA/TO page, here 2,
    // and NEXT from there returns to RTE. The page id and the page number have to change together.
    EXPECT_EQ(fmcData.fmcStateRecord.rtePageNumber, 2);
    PressCode(KEY_NEXT_PAGE);
    EXPECT_EQ(fmcData.CduPageId, PAGE_RTE);
    EXPECT_EQ(fmcData.fmcStateRecord.rtePageNumber, 1);
}

TEST_F(LineSelectKeys, AnAmbiguousIdentIsChosenOnSelectDesiredWaypoint) {
    Legs(&Rte1, {"A"});
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_ACTIVE;
    fmcData.CduPageId = PAGE_LEGS;
    SetScratchpad("DUPE");
    Press(2, true);
    ASSERT_EQ(fmcData.CduPageId, PAGE_SELECT_WAYPOINT);
    // Drawing the page fills the work route with the candidates. The choice below reads that list,
    // so the page has to be drawn before the key is pressed.
    DrawCduPage();
    ASSERT_EQ(WorkRouteA.legCount, 2);
    EXPECT_EQ(FirstLeg(&WorkRouteA)->latitude, 47.0) << "nearest the last leg first";
    RunCycles(1);
    EXPECT_EQ(fmcData.fmcStateRecord.routeState, ROUTE_STATE_RTE1_ACTIVE) << "no modification until the choice";
    Press(1, false);
    EXPECT_EQ(fmcData.CduPageId, PAGE_LEGS);
    EXPECT_EQ(Idents(&Rte1), (Strings{"A", "DUPE"}));
    EXPECT_EQ(FindLeg(Rte1.legs, 2)->latitude, 47.0);
    EXPECT_EQ(fmcData.fmcStateRecord.routeState, ROUTE_STATE_RTE1_MODIFIED);
}

TEST_F(LineSelectKeys, AModificationIsUndoneInTheCycleAfterItsPagesAreLeft) {
    Legs(&Rte1, {"A", "B"});
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_ACTIVE;
    fmcData.CduPageId = PAGE_LEGS;
    // Only one fix has this ident, so the entry needs no choice and starts the modification at
    // once.
    SetScratchpad("ONLY");
    Press(2, true);
    ASSERT_EQ(fmcData.fmcStateRecord.routeState, ROUTE_STATE_RTE1_MODIFIED);
    // The SELECT page belongs to the entry of a leg, so going there must not count as leaving.
    // MENU does, and one cycle puts the old legs back and turns the EXEC light off.
    fmcData.CduPageId = PAGE_SELECT_WAYPOINT;
    RunCycles(1);
    EXPECT_EQ(fmcData.fmcStateRecord.routeState, ROUTE_STATE_RTE1_MODIFIED) << "a modification waits on SELECT";
    fmcData.CduPageId = PAGE_MENU;
    RunCycles(1);
    EXPECT_EQ(fmcData.fmcStateRecord.routeState, ROUTE_STATE_RTE1_ACTIVE);
    EXPECT_EQ(Idents(&Rte1), (Strings{"A", "B"}));
    EXPECT_EQ(fmcData.execLight, 0);
}

TEST_F(LineSelectKeys, AMessageBlocksTheDataKeysButNotTheIndexPages) {
    fmcData.CduPageId = PAGE_RTE;
    SetScratchpad("KXX");
    Press(1, true);
    ASSERT_EQ(ScratchpadText(), "INVALID ENTRY");
    // The scratchpad now holds the message. If the key were not blocked, the message text would be
    // taken as an ident for the origin.
    Press(1, true);
    EXPECT_STREQ(Rte1.origin, "");
    EXPECT_EQ(ScratchpadText(), "INVALID ENTRY");
    fmcData.CduPageId = PAGE_SAVE_ROUTE;
    Press(1, true);
    EXPECT_EQ(ScratchpadText(), "") << "SAVE ROUTE 1L clears the scratchpad";
    // The text is gone but the flag is still set, so the guard does not depend on what the
    // scratchpad shows.
    EXPECT_EQ(fmcData.fmcStateRecord.messageShowing, 1);
    fmcData.CduPageId = PAGE_SAVE_ROUTE;
    Press(3, true);
    fmcData.CduPageId = PAGE_INIT_REF_INDEX;
    // Keys that only change the page take nothing from the scratchpad, so the guard lets them
    // through.
    Press(1, true);
    EXPECT_EQ(fmcData.CduPageId, PAGE_IDENT);
}

TEST_F(LineSelectKeys, PageChangesOfTheDispatcher) {
    // The route state names RTE 2, although it is only modified. That is why the RTE page opened
    // from POS INIT shows route 2, where the setup had put 1.
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE2_MODIFIED;
    fmcData.CduPageId = PAGE_POS_INIT;
    fmcData.fmcStateRecord.posInitPageNumber = 1;
    Press(6, false);
    EXPECT_EQ(fmcData.CduPageId, PAGE_RTE);
    EXPECT_EQ(fmcData.fmcStateRecord.rtePageRoute, 2);
    fmcData.CduPageId = PAGE_DEPARTURES;
    fmcData.fmcStateRecord.departuresRoute = 3;
    Press(6, true);
    EXPECT_EQ(fmcData.CduPageId, PAGE_DEP_ARR_INDEX);
    fmcData.CduPageId = PAGE_MENU;
    Press(5, false);
    EXPECT_EQ(fmcData.CduPageId, PAGE_SAVE_ROUTE);
    EXPECT_EQ(fmcData.fmcStateRecord.saveRoutePageNumber, 1);
    fmcData.CduPageId = PAGE_RTE_DATA;
    Press(6, false);
    EXPECT_EQ(fmcData.CduPageId, PAGE_LEGS);
}

}  // namespace
}  // namespace fmc_test
