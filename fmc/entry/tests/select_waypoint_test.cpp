// SELECT DESIRED WAYPOINT's choice: it completes the parked waypoint, place,
// intersection or FIX INFO entry.
#include <gtest/gtest.h>

#include <cstring>

#include "fmc/route/tests/entry_fixture.h"
#include "fmc/route/route_legs.h"
#include "fmc/entry/select_waypoint.h"

namespace {

using entrytest::EntryTest;
using routetest::Idents;
using Strings = std::vector<std::string>;

class SelectWaypoint : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        ClearRoute(&Rte1);
        ClearRoute(&PreModificationCopy);
        std::memset(&fix1, 0, sizeof(fix1));
        std::memset(&fix2, 0, sizeof(fix2));
    }
    void Choose(int32_t line, int32_t page = 1) {
        SelectWaypointPageEntry(&Rte1, &WorkRouteA, &EntryMatch, &PlaceMatch, &SecondPlaceMatch, line, page, &pageId,
                                &state, &PreModificationCopy, scratchpad, saved, &length, &fix1, &fix2);
    }
    void List(const char* ident, IdentMatchRecord* match) {
        LookupIdent(ident, match);
        ClearRoute(&WorkRouteA);
        FindIdentCandidates(&WorkRouteA, match);
    }
    FixInfoRecord fix1{};
    FixInfoRecord fix2{};
};

TEST_F(SelectWaypoint, AChoiceInsertsTheWaypointWithADiscontinuityBehindIt) {
    MakeRoute(&Rte1, {"A", "B", "C", "D", "E"});
    List("DUPE", &EntryMatch);
    EntryMatch.legNumber = 3;
    Choose(2);
    EXPECT_EQ(Idents(&Rte1), (Strings{"A", "B", "DUPE", "-", "C", "D", "E"}));
    EXPECT_EQ(FindLeg(Rte1.legs, 3)->latitude, FirstLeg(&WorkRouteA)->next->latitude);
    EXPECT_EQ(pageId, PAGE_LEGS);
    // In front of a discontinuity no second one.
    EntryMatch.legNumber = 4;
    Choose(1);
    EXPECT_EQ(Idents(&Rte1), (Strings{"A", "B", "DUPE", "DUPE", "-", "C", "D", "E"}));
}

TEST_F(SelectWaypoint, ALineBeyondTheListDoesNothing) {
    List("DUPE", &EntryMatch);
    Choose(3);
    Choose(1, 2);
    EXPECT_EQ(Rte1.legCount, 0);
    EXPECT_EQ(pageId, PAGE_LEGS);
}

TEST_F(SelectWaypoint, OnTheActiveRouteTheChoiceIsAModificationAndGoesBackToItsPage) {
    MakeRoute(&Rte1, {"A"});
    ActivateRte1();
    state.selectionSource = 1;
    List("DUPE", &EntryMatch);
    EntryMatch.legNumber = 0;
    Choose(1);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    EXPECT_EQ(Idents(&PreModificationCopy), (Strings{"A"}));
    EXPECT_EQ(Idents(&Rte1), (Strings{"A", "DUPE"}));
    EXPECT_EQ(pageId, PAGE_RTE_VIA_TO) << "back to RTE VIA/TO";
}

TEST_F(SelectWaypoint, APlaceChoiceMakesThePlaceBearingDistancePoint) {
    List("DUPE", &PlaceMatch);
    state.SelectionKind = SELECT_PBD_PLACE;
    state.waitingBearing1Deg = 90.0f;
    state.waitingDistanceNm = 10.0f;
    PlaceMatch.legNumber = 0;
    Choose(2);
    ASSERT_EQ(Rte1.legCount, 1);
    const RouteLeg* point = FirstLeg(&Rte1);
    EXPECT_STREQ(point->ident, "DUP01");
    EXPECT_EQ(point->kind, LEG_PLACE_BEARING_DISTANCE);
    EXPECT_EQ(point->refDistance, 10.0f);
    EXPECT_NEAR(point->latitude, FirstLeg(&WorkRouteA)->next->latitude, 0.2);
}

TEST_F(SelectWaypoint, BothPlacesAmbiguousAreChosenOneAfterTheOther) {
    List("DUPE", &PlaceMatch);
    LookupIdent("DUPE", &SecondPlaceMatch);
    state.SelectionKind = SELECT_BOTH_PLACES;
    Choose(2);
    EXPECT_EQ(state.SelectionKind, SELECT_LAST_PLACE);
    EXPECT_EQ(WorkRouteA.legs, nullptr) << "the list is made again for the second place";
    EXPECT_EQ(state.waitingPlaceLatitude, entrytest::kDupeNearLat);
    EXPECT_EQ(pageId, PAGE_LEGS);
}

TEST_F(SelectWaypoint, RadialsThatDoNotMeetPutTheEntryBackRefused) {
    ActivateRte1();
    MakeRoute(&Rte1, {"A"});
    List("DUPE", &SecondPlaceMatch);
    LookupIdent("SEA", &PlaceMatch);
    state.SelectionKind = SELECT_SECOND_PLACE;
    state.waitingPlaceLatitude = entrytest::kSeaLat;
    state.waitingPlaceLongitude = entrytest::kSeaLon;
    state.waitingBearing1Deg = 270.0f;
    state.waitingBearing2Deg = 45.5f;
    Choose(1);  // the DUPE 10 N 10 E, far away
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    EXPECT_EQ(std::string(saved), "SEA270/DUPE045.5");
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_ACTIVE) << "the modification is abandoned";
    EXPECT_EQ(Idents(&Rte1), (Strings{"A"}));
}

TEST_F(SelectWaypoint, AFixInfoChoiceTakesTheCandidateAndTheTypeOfTheIdent) {
    folder.WriteNavdata("wpNavAID.txt", navtest::JoinLines({navtest::AidLine(entrytest::Navaid("DUPE", "VOR ", 1.0, 1.0, 110.0))}));
    LoadNavaids();
    List("DUPE", &EntryMatch);
    state.SelectionKind = SELECT_FIX_2;
    Choose(3);
    EXPECT_EQ(pageId, PAGE_FIX_INFO);
    EXPECT_EQ(fix2.active, 1);
    EXPECT_EQ(fix2.fixLeg.kind, 2) << "the VOR's type, whichever line was chosen";
    EXPECT_STREQ(fix2.fixLeg.ident, "DUPE");
    EXPECT_EQ(fix2.fixLeg.next, nullptr);
    EXPECT_EQ(fix2.reserved_0x244, -1.0f);
    EXPECT_EQ(fix1.active, 0);
    EXPECT_EQ(Rte1.legCount, 0);
}

}  // namespace
