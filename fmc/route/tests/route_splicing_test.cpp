// Company-route segments of the VIA/TO lines, the junction of two airways, and
// the removals with their tidy-up.
#include <gtest/gtest.h>

#include <cstring>

#include "entry_fixture.h"
#include "fmc/route/company_routes.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_splicing.h"

namespace {

using entrytest::EntryTest;
using routetest::Idents;
using Strings = std::vector<std::string>;

// The fixture's helpers append at the end of Rte1, so a VIA made by OpenVia is the last leg and
// its waypoint the one before it. Later legs are found by number or with LastLeg, because a built
// segment takes the VIA's place.
class RouteSplicing : public EntryTest {
protected:
    // AppendLeg makes the leg, then kind and group are overwritten. The copy stops one byte short
    // of the field, which leaves the last byte as AppendLeg set it.
    RouteLeg* Add(FmcRoute* route, const char* ident, double lat, double lon, int32_t kind, const char* group = "") {
        RouteLeg* leg = AppendLeg(route, lat, lon, 0.0f, ident);
        leg->kind = kind;
        std::strncpy(leg->groupName, group, sizeof(leg->groupName) - 1);
        return leg;
    }
    // A waypoint and the VIA behind it that waits for its TO.
    RouteLeg* OpenVia(const char* ident, double lat, double lon, const char* airway) {
        // Both legs carry the same ident and place, so an open VIA shows in Idents as a doubled
        // name, as in DEF, DEF.
        Add(&Rte1, ident, lat, lon, LEG_DATABASE);
        return Add(&Rte1, ident, lat, lon, LEG_VIA, airway);
    }
    int32_t To(RouteLeg* via, const char* entry, const char* previous = nullptr) {
        // The previous TO is simply the leg in front, which holds because OpenVia appends the pair
        // together. It is read before the call, while the VIA is still linked.
        const RouteLeg* previousTo = via->prev;
        if (previous != nullptr) {
            EXPECT_STREQ(previousTo->ident, previous);
        }
        return RouteToCompanyRouteSegment(nullptr, via, entry, &Rte1, via->groupName, 0, &state, &PreModificationCopy,
                                          previousTo);
    }
};

TEST_F(RouteSplicing, AnOpenSegmentTakesTheAirwayFromThePreviousToToTheEntry) {
    RouteLeg* via = OpenVia("DEF", 46.0, -122.0, "ABCR");
    ASSERT_EQ(To(via, "JKL", "DEF"), 1);
    // The doubled DEF of the open VIA is gone: the segment starts with GHI, the first waypoint
    // after the previous TO.
    EXPECT_EQ(Idents(&Rte1), (Strings{"DEF", "GHI", "JKL"}));
    EXPECT_EQ(LastLeg(&Rte1)->kind, LEG_COMPANY_ROUTE);
    EXPECT_STREQ(LastLeg(&Rte1)->groupName, "ABCR");
    routetest::ExpectChainValid(&Rte1);
}

TEST_F(RouteSplicing, AnOpenSegmentFlownAgainstTheAirwaysOrderIsReversed) {
    RouteLeg* via = OpenVia("JKL", 45.0, -122.0, "ABCR");
    ASSERT_EQ(To(via, "DEF"), 1);
    EXPECT_EQ(Idents(&Rte1), (Strings{"JKL", "GHI", "DEF"}));
}

TEST_F(RouteSplicing, TheSameWaypointAsThePreviousToOrOneOffTheAirwayBuildsNothing) {
    RouteLeg* via = OpenVia("DEF", 46.0, -122.0, "ABCR");
    // Both refusals use the same VIA, so the second call also relies on the first having left it
    // in the route. The doubled DEF at the end shows that it is still open.
    EXPECT_EQ(To(via, "DEF"), 0);
    EXPECT_EQ(To(via, "BTG"), 0);
    EXPECT_EQ(Idents(&Rte1), (Strings{"DEF", "DEF"}));
}

TEST_F(RouteSplicing, ANewToOnALoadedSegmentRebuildsItFromItsStart) {
    RouteLeg* via = OpenVia("SEA", entrytest::kSeaLat, entrytest::kSeaLon, "J1");
    ASSERT_EQ(To(via, "BTG"), 1);
    Add(&Rte1, "OLM", 46.972, -122.902, LEG_DATABASE);
    // Legs count from 1: SEA, ALDER, BTG, OLM makes BTG number 3. OLM stands behind the segment to
    // show that a rebuild keeps what follows.
    RouteLeg* last = FindLeg(Rte1.legs, 3);
    ASSERT_STREQ(last->ident, "BTG");
    // The loaded segment's last leg goes in as both leg arguments, and leg 1 (SEA) as the previous
    // TO. The new TO lies before the old one, so the segment shrinks from ALDER, BTG to ALDER
    // alone.
    ASSERT_EQ(RouteToCompanyRouteSegment(last, last, "ALDER", &Rte1, "J1", 0, &state, &PreModificationCopy,
                                         FindLeg(Rte1.legs, 1)),
              1);
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "ALDER", "OLM"})) << "the segment stands where it stood";
}

TEST_F(RouteSplicing, OnTheActiveRouteTheSegmentBeginsTheModification) {
    ActivateRte1();
    RouteLeg* via = OpenVia("DEF", 46.0, -122.0, "ABCR");
    ASSERT_EQ(RouteToCompanyRouteSegment(nullptr, via, "GHI", &Rte1, "ABCR", 1, &state, &PreModificationCopy, via->prev),
              1);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    // The copy still has the open VIA, so it must be taken before the splice changes the route.
    EXPECT_EQ(Idents(&PreModificationCopy), (Strings{"DEF", "DEF"}));
}

TEST_F(RouteSplicing, TwoAirwaysJoinAtTheirCommonWaypoint) {
    RouteLeg* via = OpenVia("SEA", entrytest::kSeaLat, entrytest::kSeaLon, "J1");
    FmcRoute segment{};
    LoadCompanyRoute("B5", &segment, FindCompanyRoute("B5"));
    ASSERT_EQ(LoadCompanyRouteLegs(&Rte1, via, &segment, 0), 1);
    // BTG appears once although both airways have it: J1 ends there, and that same leg is the VIA
    // of B5, waiting for its own TO.
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "ALDER", "BTG"}));
    EXPECT_EQ(LastLeg(&Rte1)->kind, LEG_VIA);
    EXPECT_STREQ(LastLeg(&Rte1)->groupName, "B5");
    // A successful join empties the segment, so there is nothing left here for the test to clear.
    EXPECT_EQ(segment.legs, nullptr);
    routetest::ExpectChainValid(&Rte1);
}

TEST_F(RouteSplicing, TwoAirwaysWithoutACommonWaypointJoinAtTheirCrossing) {
    RouteLeg* via = OpenVia("SEA", entrytest::kSeaLat, entrytest::kSeaLon, "J1");
    FmcRoute segment{};
    LoadCompanyRoute("V9", &segment, FindCompanyRoute("V9"));
    ASSERT_EQ(LoadCompanyRouteLegs(&Rte1, via, &segment, 0), 1);
    // XV9 is on neither airway's list; it is the computed crossing, put in after ALDER and
    // followed by XRAY.
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "ALDER", "XV9", "XRAY"}));
    const RouteLeg* crossing = FindLeg(Rte1.legs, 3);
    EXPECT_EQ(crossing->kind, LEG_COMPANY_ROUTE);
    EXPECT_EQ(crossing->pathStartLongitude, 300.0);
    // The place is computed, so it is compared within 0.05 degrees, while ident and kind must
    // match exactly.
    EXPECT_NEAR(crossing->latitude, 46.73, 0.05);
    EXPECT_NEAR(crossing->longitude, -122.43, 0.05);
}

TEST_F(RouteSplicing, AirwaysThatNeverMeetLeaveRouteAndSegmentAsTheyWere) {
    RouteLeg* via = OpenVia("SEA", entrytest::kSeaLat, entrytest::kSeaLon, "J1");
    FmcRoute segment{};
    LoadCompanyRoute("ABCR", &segment, FindCompanyRoute("ABCR"));
    EXPECT_EQ(LoadCompanyRouteLegs(&Rte1, via, &segment, 0), 0);
    // The last argument makes no difference when the airways do not meet. The second call reuses
    // route and segment, so it also needs the first to have changed neither.
    EXPECT_EQ(LoadCompanyRouteLegs(&Rte1, via, &segment, 1), 0);
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "SEA"}));
    EXPECT_EQ(segment.legCount, 4);
    // After a refusal the four legs still belong to the caller, who has to clear them.
    ClearRoute(&segment);
}

TEST_F(RouteSplicing, RemovalsLeaveNoDiscontinuityAtEitherEnd) {
    Add(&Rte1, "SID1", 47.0, -122.0, LEG_SID);
    Add(&Rte1, "SID2", 47.1, -122.0, LEG_SID_RUNWAY_TRANSITION);
    // Without the SID legs the discontinuity would be the first leg of the route, so it has to go
    // with them.
    routetest::AppendLegs(&Rte1, {"-", "OLM"});
    RemoveDepartureLegs(&Rte1);
    EXPECT_EQ(Idents(&Rte1), (Strings{"OLM"}));

    ClearRoute(&Rte1);
    // The mirror case: the discontinuity stands before the segment and would be left as the
    // route's last leg.
    routetest::AppendLegs(&Rte1, {"SEA", "-"});
    RouteLeg* first = Add(&Rte1, "DEF", 46.0, -122.0, LEG_COMPANY_ROUTE, "ABCR");
    Add(&Rte1, "GHI", 45.5, -122.0, LEG_COMPANY_ROUTE, "ABCR");
    RemoveCompanyRouteSegment(&Rte1, "ABCR", first);
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA"}));

    ClearRoute(&Rte1);
    routetest::AppendLegs(&Rte1, {"OLM", "FF16", "-", "RW16"});
    // FindLeg counts the discontinuity too, so RW16 is number 4. Approach leg, discontinuity and
    // runway all go.
    FindLeg(Rte1.legs, 2)->kind = LEG_APPROACH;
    FindLeg(Rte1.legs, 4)->kind = LEG_RUNWAY;
    RemoveApproachLegs(&Rte1);
    EXPECT_EQ(Idents(&Rte1), (Strings{"OLM"}));
    RemoveArrivalLegs(&b);
    EXPECT_EQ(b.legs, nullptr) << "an empty route is no fault";
}

TEST_F(RouteSplicing, FindSameWaypointIndexComparesIdentAndPlace) {
    routetest::AppendLegs(&Rte1, {"A", "DEF"});
    // A latitude of 46.05 still counts as the airway's DEF and 46.2 does not, though the ident is
    // the same. The tolerance lies between the two.
    FindLeg(Rte1.legs, 2)->latitude = 46.05;
    FindLeg(Rte1.legs, 2)->longitude = -122.0;
    LoadCompanyRoute("ABCR", &a, FindCompanyRoute("ABCR"));
    EXPECT_EQ(FindSameWaypointIndex(&Rte1, &a, 2), 2);
    FindLeg(Rte1.legs, 2)->latitude = 46.2;
    EXPECT_EQ(FindSameWaypointIndex(&Rte1, &a, 2), 0);
    // Index 9 is beyond both routes. It answers 0 like a mismatch, which cannot be taken for a leg
    // because legs count from 1.
    EXPECT_EQ(FindSameWaypointIndex(&Rte1, &a, 9), 0);
}

}  // namespace
