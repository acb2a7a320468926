// Modification, activation and EXEC: the first-change copy, ERASE, EXEC of each
// pending kind, and the undo when the pages of a modification are left.
#include <gtest/gtest.h>

#include <cstring>

#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"
#include "route_builder.h"

using routetest::Idents;
using Strings = std::vector<std::string>;

namespace {

// Starts each test with RTE 1 active, flown from KSEA over three legs, and nothing pending. Exec
// and PageChange pass the fixture's records to the two functions under test, so a test only sets
// the members it cares about.
class RouteModification : public routetest::RouteTest {
protected:
    void SetUp() override {
        routetest::RouteTest::SetUp();
        std::memset(&state, 0, sizeof(state));
        std::memset(&radio, 0, sizeof(radio));
        std::memset(&performance, 0, sizeof(performance));
        std::memset(&pending, 0, sizeof(pending));
        std::memset(&alternates, 0, sizeof(alternates));
        std::memset(&afds, 0, sizeof(afds));
        std::memset(&navigationLeg, 0, sizeof(navigationLeg));
        // Has to follow the memset of state, which would set this pointer back to null.
        state.navRadioRecord = &radio;
        // These routes are shared by the whole program and outlive a single test, so legs left by
        // an earlier one are dropped before new ones are added.
        ClearRoute(&Rte1);
        ClearRoute(&Rte2);
        ClearRoute(&PreModificationCopy);
        routetest::AppendLegs(&Rte1, {"SEA", "OLM", "BTG"});
        std::strcpy(Rte1.origin, "KSEA");
        state.routeState = ROUTE_STATE_RTE1_ACTIVE;
    }
    void Exec() {
        // The light is lit first so that a test can see EXEC put it out.
        execLight = 1;
        ExecuteRouteModification(&state, &Rte1, &Rte2, &PreModificationCopy, &WorkRouteB, &execLight, &navigationLeg,
                                 &performance, &pending, &alternates, &afds);
    }
    void PageChange(int32_t page) {
        EndModificationOnPageChange(&state, &Rte1, &Rte2, &PreModificationCopy, &execLight, &page, &alternates);
    }

    FmcStateRecord state{};
    NavRadioRecord radio{};
    PerformanceRecord performance{};
    PerformanceRecord pending{};
    AlternateBlock alternates{};
    AfdsRecord afds{};
    RouteLeg navigationLeg{};
    int32_t execLight = 0;
};

TEST_F(RouteModification, TheFirstChangeCopiesTheRouteOnceAndTurnsActIntoMod) {
    EXPECT_EQ(BeginRouteModification(&Rte1, &PreModificationCopy, &state), 1);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    EXPECT_EQ(state.pendingKind, PENDING_MODIFY_RTE1);
    EXPECT_EQ(state.modificationCopyHeld, 1);
    EXPECT_EQ(Idents(&PreModificationCopy), (Strings{"SEA", "OLM", "BTG"}));
    // A real change between the two calls makes a second copy visible: it would hold SEA and BTG
    // only. The 0 returned below tells the caller that a modification was already open.
    DeleteLeg(&Rte1, 2);
    EXPECT_EQ(BeginRouteModification(&Rte1, &PreModificationCopy, &state), 0);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    EXPECT_EQ(Idents(&PreModificationCopy), (Strings{"SEA", "OLM", "BTG"})) << "no second copy";
}

TEST_F(RouteModification, EraseRestoresTheRouteOfBeforeTheFirstChange) {
    FindLeg(Rte1.legs, 2)->altitude = 12000;
    FmcRoute before{};
    // A separate copy is needed for the comparison, because the restore empties
    // PreModificationCopy.
    CopyRoute(&Rte1, &before);
    BeginRouteModification(&Rte1, &PreModificationCopy, &state);
    DeleteLeg(&Rte1, 2);
    routetest::AppendLegs(&Rte1, {"NEW"});
    std::strcpy(Rte1.destination, "KPDX");
    execLight = 1;
    RestoreRouteFromCopy(&state, &Rte1, &PreModificationCopy, &execLight);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_ACTIVE);
    EXPECT_EQ(state.pendingKind, PENDING_NONE);
    EXPECT_EQ(state.modificationCopyHeld, 0);
    EXPECT_EQ(execLight, 0);
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "OLM", "BTG"}));
    // The destination was typed during the modification, so the restore must bring back the header
    // as well as the legs.
    EXPECT_STREQ(Rte1.destination, "");
    EXPECT_EQ(FindLeg(Rte1.legs, 2)->altitude, 12000);
    const RouteLeg* a = FirstLeg(&Rte1);
    for (const RouteLeg* b = FirstLeg(&before); a != nullptr && b != nullptr; a = a->next, b = b->next) {
        // Compares the bytes in front of the next link. Links hold addresses and differ between
        // two chains even when the legs are equal.
        EXPECT_EQ(std::memcmp(a, b, offsetof(RouteLeg, next)), 0) << a->ident;
    }
    routetest::ExpectChainValid(&Rte1);
    // The copy holds no chain and says so: its count goes with its legs.
    EXPECT_EQ(PreModificationCopy.legs, nullptr);
    EXPECT_EQ(PreModificationCopy.legCount, 0);
    // The local route owns its copied legs, which must be freed before it goes out of scope.
    ClearRoute(&before);
}

TEST_F(RouteModification, ExecKeepsTheChangeAndFreesTheCopy) {
    BeginRouteModification(&Rte1, &PreModificationCopy, &state);
    DeleteLeg(&Rte1, 2);
    Rte1.interceptCourse = 90;
    Exec();
    EXPECT_EQ(execLight, 0);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_ACTIVE);
    EXPECT_EQ(state.pendingKind, PENDING_NONE);
    EXPECT_EQ(state.modificationCopyHeld, 0);
    EXPECT_EQ(PreModificationCopy.legs, nullptr);
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "BTG"}));
    // An intercept course does not survive EXEC, even when it was set as part of the modification
    // itself.
    EXPECT_EQ(Rte1.interceptCourse, kNoCourse);
}

TEST_F(RouteModification, ExecOfARouteLeftWithoutLegsLeavesNoActiveRoute) {
    BeginRouteModification(&Rte1, &PreModificationCopy, &state);
    // Takes away all legs while the modification is open, so EXEC finds nothing to fly and falls
    // back to no active route instead of RTE 1 active.
    FreeRouteLegs(&Rte1);
    Exec();
    EXPECT_EQ(state.routeState, ROUTE_STATE_NONE);
    EXPECT_EQ(state.pendingKind, PENDING_NONE);
}

TEST_F(RouteModification, ExecOfAnActivationMakesTheRouteActiveAndArmsItsIls) {
    state.routeState = ROUTE_STATE_NONE;
    state.pendingKind = PENDING_ACTIVATE_RTE1;
    Rte1.interceptCourse = 123;
    Rte1.interceptPending = 1;
    // The indexes 7 and 4 stand for leftovers of an earlier flight along a route; activation must
    // set both to 0.
    Rte1.fromLeg.index = 7;
    navigationLeg.index = 4;
    // A nonzero length marks the arrival runway as present. Without it the tuning ends as done
    // rather than armed, as the RTE 2 activation below shows.
    Rte1.arrivalRunwayRecord.runwayLength = 8000;
    Rte1.arrivalRunwayRecord.ilsFrequency = 110.5f;
    Rte1.arrivalRunwayRecord.ilsCourse = 99;
    Exec();
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_ACTIVE);
    EXPECT_EQ(state.pendingKind, PENDING_NONE);
    EXPECT_EQ(FirstLeg(&Rte1)->isActiveStart, 1);
    EXPECT_EQ(Rte1.interceptCourse, kNoCourse);
    EXPECT_EQ(Rte1.interceptPending, 0);
    EXPECT_EQ(Rte1.fromLeg.index, 0);
    EXPECT_EQ(navigationLeg.index, 0);
    EXPECT_EQ(radio.approachRoute, 1);
    EXPECT_EQ(radio.approachFrequencyMhz, 110.5f);
    EXPECT_EQ(radio.approachCourseDeg, 99);
    EXPECT_EQ(radio.approachTuningState, APPROACH_TUNING_ARMED);
}

TEST_F(RouteModification, ActivatingRte2MakesRte1InactiveWithItsLegs) {
    routetest::AppendLegs(&Rte2, {"PDX"});
    state.pendingKind = PENDING_ACTIVATE_RTE2;
    Exec();
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE2_ACTIVE);
    // RTE 1 loses its active state only; its legs stay for later use.
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "OLM", "BTG"}));
    EXPECT_EQ(radio.approachTuningState, APPROACH_TUNING_DONE) << "no arrival runway, no ILS";
}

TEST_F(RouteModification, ExecWithNothingPendingOnlyPutsTheLightOut) {
    Exec();
    EXPECT_EQ(execLight, 0);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_ACTIVE);
}

TEST_F(RouteModification, ExecOfAPerformanceChangeTakesThePendingCopy) {
    state.pendingKind = PENDING_PERFORMANCE;
    state.performanceModification = 1;
    // Only the pending record is given the altitude, so 35000 in the other one can come from EXEC
    // alone.
    pending.cruiseAltitude = 35000;
    Exec();
    EXPECT_EQ(performance.cruiseAltitude, 35000);
    EXPECT_EQ(state.pendingKind, PENDING_NONE);
    EXPECT_EQ(state.performanceModification, 0);
}

TEST_F(RouteModification, ExecWithAbeamPointsReplacesTheRouteByWorkRouteB) {
    BeginRouteModification(&Rte1, &PreModificationCopy, &state);
    routetest::AppendLegs(&WorkRouteB, {"SEA", "AB01", "BTG"});
    state.abeamPointsSelected = 1;
    alternates.state = 2;
    Exec();
    // RTE 1's own legs are freed first (the sanitizer build sees a leak otherwise).
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "AB01", "BTG"}));
    // WorkRouteB still has its three legs, so they were copied into RTE 1 and not moved.
    EXPECT_EQ(Idents(&WorkRouteB), (Strings{"SEA", "AB01", "BTG"}));
    EXPECT_EQ(afds.descentAnnounced, 1) << "the diversion's word";
    // EXEC takes the alternate state from 2 to 3, whereas dropping the modification takes it from
    // 2 back to 0.
    EXPECT_EQ(alternates.state, 3);
}

// Page 9 depends on the route it shows: kept with RTE 1, undone with RTE 2. Pages 10, 11 and 22
// keep the change even with the LEGS page set to route 2, and pages 7 and 0 undo it even with
// route 1.
TEST_F(RouteModification, AModificationGoesOnOnlyOnItsPagesShowingItsRoute) {
    struct Case {
        const char* name;
        int32_t page;
        int32_t legsRoute;
        bool kept;
    };
    const Case cases[] = {
        {"LEGS of RTE 1", 9, 1, true},        {"SELECT DESIRED WAYPOINT", 10, 2, true},
        {"RTE DATA", 11, 2, true},            {"FIX INFO", 22, 2, true},
        {"LEGS of RTE 2", 9, 2, false},       {"MENU", 7, 1, false},
        {"INIT/REF INDEX", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginRouteModification(&Rte1, &PreModificationCopy, &state);
        DeleteLeg(&Rte1, 2);
        state.legsPageRoute = c.legsRoute;
        execLight = 1;
        alternates.state = 2;
        PageChange(c.page);
        if (c.kept) {
            EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
            EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "BTG"}));
            // Closes the modification before the next round. Left open, BeginRouteModification
            // would make no new copy and the next DeleteLeg would cut SEA, BTG down to SEA.
            RestoreRouteFromCopy(&state, &Rte1, &PreModificationCopy, &execLight);
        } else {
            EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_ACTIVE);
            EXPECT_EQ(state.pendingKind, PENDING_NONE);
            EXPECT_EQ(execLight, 0);
            EXPECT_EQ(alternates.state, 0);
            EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "OLM", "BTG"}));
            EXPECT_EQ(PreModificationCopy.legCount, 0);
        }
    }
}

TEST_F(RouteModification, AnActivationIsDroppedAwayFromItsRoutesPages) {
    state.routeState = ROUTE_STATE_NONE;
    state.pendingKind = PENDING_ACTIVATE_RTE1;
    state.rtePageRoute = 1;
    // Page 8 is used both times and only rtePageRoute changes, so it is the route shown that
    // decides whether the activation stays.
    PageChange(8);
    EXPECT_EQ(state.pendingKind, PENDING_ACTIVATE_RTE1);
    state.rtePageRoute = 2;
    execLight = 1;
    PageChange(8);
    EXPECT_EQ(state.pendingKind, PENDING_NONE);
    EXPECT_EQ(execLight, 0);
}

// The state still returns to active, but the restore must be skipped when modificationCopyHeld is
// 0: PreModificationCopy is empty here and would wipe out the three legs of RTE 1.
TEST_F(RouteModification, WithoutACopyHeldAnUndoLeavesTheRouteAsItIs) {
    // A damaged state: modified, but no copy to go back to.
    state.routeState = ROUTE_STATE_RTE1_MODIFIED;
    state.pendingKind = PENDING_MODIFY_RTE1;
    PageChange(7);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_ACTIVE);
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "OLM", "BTG"}));
}

}  // namespace
