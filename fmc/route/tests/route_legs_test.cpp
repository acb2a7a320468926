/*
 * Exercises the leg chain of a route: making, finding, moving, copying, reversing and deleting
 * legs, and emptying whole routes. Legs form a doubly linked chain numbered from 1, and a route
 * holds a pointer into that chain plus a count, so tests that change a chain mostly end in
 * ExpectChainValid to see that links, indexes and count still agree. The route's pointer may rest
 * on a leg in the middle, which is why reads go through Idents, FirstLeg or FindLeg. Most tests
 * work on the fixture's routes a and b; a few fill the model's shared routes such as Rte1 and
 * Rte2.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fmc/route/route_legs.h"
#include "route_builder.h"

using routetest::AppendLegs;
using routetest::ExpectChainValid;
using routetest::Idents;
using Strings = std::vector<std::string>;

namespace {

class RouteLegs : public routetest::RouteTest {};

TEST_F(RouteLegs, AppendLegStopsAtTwoHundredLegsButTheCreatorsDoNot) {
    // ASSERT ends the test at the first null, because the checks below mean nothing unless the
    // route is exactly full.
    for (int i = 0; i < kMaxRouteLegs; ++i) ASSERT_NE(AppendLeg(&a, 47.0, -122.0, 0.0f, "WPT"), nullptr);
    EXPECT_EQ(AppendLeg(&a, 47.0, -122.0, 0.0f, "EXTRA"), nullptr);
    EXPECT_EQ(a.legCount, kMaxRouteLegs);
    EXPECT_STREQ(a.legs->ident, "WPT");
    // The 200-leg limit is the callers' to check for the two creators.
    EXPECT_NE(NewRouteLeg(&a, 47.0, -122.0, LEG_DATABASE, "NEW", 5), nullptr);
    EXPECT_NE(InsertLegAfter(&a, 47.0, -122.0, 0.0f, "INS", 1), nullptr);
    // Both creators went past the limit: 200 + 2 = 202 legs.
    EXPECT_EQ(a.legCount, kMaxRouteLegs + 2);
    ExpectChainValid(&a);
}

TEST_F(RouteLegs, NewRouteLegInsertsAtItsIndexOrAppends) {
    RouteLeg* only = NewRouteLeg(&a, 47.0, -122.0, LEG_LAT_LON, "ONE", 1);
    EXPECT_EQ(a.legs, only);
    EXPECT_EQ(only->index, 1);
    EXPECT_EQ(only->kind, LEG_LAT_LON);
    NewRouteLeg(&a, 47.0, -122.0, LEG_DATABASE, "TWO", 2);
    NewRouteLeg(&a, 47.0, -122.0, LEG_DATABASE, "THREE", 3);
    // Index 1 is held by ONE, so the new leg goes in front of it and ONE, TWO and THREE move up by
    // one.
    NewRouteLeg(&a, 47.0, -122.0, LEG_DATABASE, "NEW", 1);
    EXPECT_EQ(Idents(&a), (Strings{"NEW", "ONE", "TWO", "THREE"}));
    // The chain is now NEW, ONE, TWO, THREE, so MID takes index 3 from TWO.
    NewRouteLeg(&a, 47.0, -122.0, LEG_DATABASE, "MID", 3);
    // With five legs in the route, 99 lies past the end and the leg is appended as number 6.
    NewRouteLeg(&a, 47.0, -122.0, LEG_DATABASE, "END", 99);
    EXPECT_EQ(Idents(&a), (Strings{"NEW", "ONE", "MID", "TWO", "THREE", "END"}));
    ExpectChainValid(&a);
}

TEST_F(RouteLegs, InsertLegAfterLeavesLegsOnTheLegThatHeldTheIndex) {
    AppendLegs(&a, {"A", "B", "C"});
    RouteLeg* b2 = FindLeg(a.legs, 2);
    RouteLeg* inserted = InsertLegAfter(&a, 1.0, 2.0, 113.9f, "X", 2);
    EXPECT_EQ(a.legs, b2);
    EXPECT_EQ(inserted->index, 2);
    EXPECT_EQ(inserted->kind, LEG_DATABASE);
    EXPECT_FLOAT_EQ(inserted->frequency, 113.9f);
    EXPECT_EQ(Idents(&a), (Strings{"A", "X", "B", "C"}));
    // Indexes start at 1, so 0 is refused with null and the chain stays as it was.
    EXPECT_EQ(InsertLegAfter(&a, 1.0, 2.0, 0.0f, "Y", 0), nullptr);
    ExpectChainValid(&a);
}

TEST_F(RouteLegs, ANewLegCarriesItsNeighboursWindsAsCarriedValues) {
    RouteLeg* first = AppendLeg(&a, 47.0, -122.0, 0.0f, "A");
    // An empty route's first leg starts with the empty values.
    EXPECT_EQ(first->windAltitudeCount, 0);
    for (const LegWindSlot& slot : first->winds) {
        EXPECT_EQ(slot.altitudeFt, kNoWindAltitude);
        EXPECT_EQ(slot.speedKt, kNoWindSpeed);
        EXPECT_EQ(slot.reserved_0x0c, kWindReservedValue);
        EXPECT_EQ(slot.isPropagated, 1);
    }
    EXPECT_EQ(first->oat, kNoTemperature);
    first->windAltitudeCount = 1;
    // The last two members are 0 here, while a carried slot has isPropagated at 1, so the checks
    // below can tell a carried wind from a plain copy of the slot.
    first->winds[0] = {35000, 45, 270, 0, 0};
    first->enteredWindCount = 1;
    first->hasEnteredOat = 1;
    first->oat = -50;
    first->oatAltitude = 35000;

    // BEHIND has only A in front of it and FRONT, put at index 1, has only A behind it, so the two
    // cover both directions from which values can be taken.
    for (RouteLeg* leg : {AppendLeg(&a, 47.1, -122.0, 0.0f, "BEHIND"), InsertLegAfter(&a, 46.9, -122.0, 0.0f, "FRONT", 1)}) {
        SCOPED_TRACE(leg->ident);
        EXPECT_EQ(leg->windAltitudeCount, 1);
        EXPECT_EQ(leg->winds[0].altitudeFt, 35000);
        EXPECT_EQ(leg->winds[0].speedKt, 45);
        EXPECT_EQ(leg->winds[0].directionDeg, 270);
        EXPECT_EQ(leg->winds[0].reserved_0x0c, kWindReservedValue);
        EXPECT_EQ(leg->winds[0].isPropagated, 1);
        // Values are carried over but the marks of a pilot entry are not: the new leg shows -50
        // degrees without counting as a leg where it was entered.
        EXPECT_EQ(leg->enteredWindCount, 0);
        EXPECT_EQ(leg->hasEnteredOat, 0);
        EXPECT_EQ(leg->oat, -50);
    }
}

TEST_F(RouteLegs, ANewLegHasNoConstraintsAndACutIdent) {
    RouteLeg* leg = AppendLeg(&a, 47.0, -122.0, 0.0f, "TOOLONGIDENT");
    // Twelve characters go in and seven stay.
    EXPECT_STREQ(leg->ident, "TOOLONG");
    EXPECT_EQ(leg->altitudeState, kNoConstraint);
    EXPECT_EQ(leg->speedState, kNoConstraint);
    EXPECT_EQ(leg->altitudeType, ALTITUDE_AT);
}

// The leg passed in is only a way into the chain. The search runs backwards as well as forwards,
// so index 1 is found from leg 3, and a null start or an index past the end gives null.
TEST_F(RouteLegs, FindLegAndLastLegIndexWorkFromAnyLeg) {
    AppendLegs(&a, {"A", "B", "C", "D"});
    RouteLeg* third = FindLeg(a.legs, 3);
    EXPECT_STREQ(FindLeg(third, 1)->ident, "A");
    EXPECT_STREQ(FindLeg(third, 4)->ident, "D");
    EXPECT_EQ(FindLeg(third, 5), nullptr);
    EXPECT_EQ(FindLeg(nullptr, 1), nullptr);
    EXPECT_EQ(LastLegIndex(third), 4);
}

// The answer is a leg of what remains: C once A is gone, B once C is gone, and null when the chain
// is empty. The remaining legs are renumbered, so C drops from 3 to 2.
TEST_F(RouteLegs, UnlinkLegAnswersTheLegThatCallersKeep) {
    AppendLegs(&a, {"A", "B", "C"});
    RouteLeg* last = FindLeg(a.legs, 3);
    EXPECT_EQ(UnlinkLeg(FindLeg(a.legs, 1)), last);
    EXPECT_EQ(last->index, 2);
    RouteLeg* first = last->prev;
    EXPECT_EQ(UnlinkLeg(last), first);
    EXPECT_EQ(UnlinkLeg(first), nullptr);
    // UnlinkLeg is given a leg and not its route, so the route's pointer and count have to be
    // brought up to date by the caller.
    a.legs = nullptr;
    a.legCount = 0;
}

TEST_F(RouteLegs, CopyRouteMakesAnIndependentDeepCopy) {
    std::strcpy(a.origin, "KSEA");
    AppendLegs(&a, {"A", "B", "C"});
    CopyRoute(&a, &b);
    EXPECT_STREQ(b.origin, "KSEA");
    EXPECT_EQ(Idents(&b), (Strings{"A", "B", "C"}));
    // Different leg addresses, and a changed ident that does not show in the source, prove that
    // the copy has legs of its own.
    EXPECT_NE(FirstLeg(&b), FirstLeg(&a));
    std::strcpy(FirstLeg(&b)->ident, "Z");
    EXPECT_STREQ(FirstLeg(&a)->ident, "A");
    ExpectChainValid(&b);
}

TEST_F(RouteLegs, CopyRouteOfAnEmptyRouteKeepsItsHeader) {
    std::strcpy(a.destination, "KPDX");
    a.interceptCourse = 123;
    CopyRoute(&a, &b);
    EXPECT_EQ(b.legs, nullptr);
    EXPECT_EQ(b.legCount, 0);
    EXPECT_STREQ(b.destination, "KPDX");
    EXPECT_EQ(b.interceptCourse, 123);
}

TEST_F(RouteLegs, CopyRouteOfAChainShorterThanItsCountCopiesWhatIsThere) {
    AppendLegs(&a, {"A", "B"});
    // The copy follows the links rather than the count: 5 is claimed, two legs are there, and b
    // ends with 2.
    a.legCount = 5;  // as a damaged state file might leave it
    CopyRoute(&a, &b);
    EXPECT_EQ(b.legCount, 2);
    ExpectChainValid(&b);
    // Puts the source's count back in step with its two legs before the fixture takes over.
    a.legCount = 2;
}

TEST_F(RouteLegs, ClearRouteLeavesOnlyTheEmptyValues) {
    std::strcpy(a.origin, "KSEA");
    a.lateralOffset = 5;
    a.arrivalRunwayRecord.runwayLength = 9000;
    AppendLegs(&a, {"A", "B"});
    ClearRoute(&a);
    FmcRoute expected;
    // Zeroing the whole struct also fixes its padding bytes, which memcmp compares too.
    std::memset(&expected, 0, sizeof(expected));
    expected.startLatitude = expected.startLongitude = kNoPosition;
    expected.offsetStartLatitude = expected.offsetStartLongitude = kNoPosition;
    expected.interceptCourse = kNoCourse;
    // Every member not set above must be zero after ClearRoute. A new member with a nonzero empty
    // value has to be added to the expected route as well.
    EXPECT_EQ(std::memcmp(&a, &expected, sizeof(a)), 0);
}

TEST_F(RouteLegs, ClearRouteLegsKeepsAirportsRunwaysAndNames) {
    std::strcpy(a.origin, "KSEA");
    std::strcpy(a.companyRoute, "SEAPDX1");
    a.arrivalRunwayRecord.runwayLength = 9000;
    a.departureRunwayRecord.runwayLength = 11900;
    AppendLegs(&a, {"A", "B"});
    ClearRouteLegs(&a);
    EXPECT_EQ(a.legs, nullptr);
    EXPECT_EQ(a.legCount, 0);
    EXPECT_STREQ(a.origin, "KSEA");
    EXPECT_STREQ(a.companyRoute, "SEAPDX1");
    EXPECT_EQ(a.departureRunwayRecord.runwayLength, 11900);
    // Of the two runway records only the departure one survives; the arrival record goes with the
    // legs, as do the intercept course and the start position.
    EXPECT_EQ(a.arrivalRunwayRecord.runwayLength, 0);
    EXPECT_EQ(a.interceptCourse, kNoCourse);
    EXPECT_EQ(a.startLatitude, kNoPosition);
}

TEST_F(RouteLegs, TruncateRouteAtIdentEndsAtTheLastLegOfThatIdent) {
    AppendLegs(&a, {"A", "B", "C", "B", "D"});
    // B stands at 2 and 4. The cut is made behind 4, so only D is lost.
    TruncateRouteAtIdent(&a, "B");
    EXPECT_EQ(Idents(&a), (Strings{"A", "B", "C", "B"}));
    ExpectChainValid(&a);
}

TEST_F(RouteLegs, TruncateRouteAtAnIdentTheRouteLacksLeavesItAsItIs) {
    AppendLegs(&a, {"A", "B", "C"});
    TruncateRouteAtIdent(&a, "X");
    EXPECT_EQ(Idents(&a), (Strings{"A", "B", "C"}));
    TruncateRouteAtIdent(&b, "X");
    EXPECT_EQ(b.legCount, 0);
    ExpectChainValid(&a);
}

TEST_F(RouteLegs, RouteQueriesSkipDiscontinuities) {
    AppendLegs(&a, {"A", "-", "RW16L", "B", "RW34R"});
    FindLeg(a.legs, 3)->kind = LEG_RUNWAY;
    FindLeg(a.legs, 5)->kind = LEG_RUNWAY;
    FindLeg(a.legs, 2)->kind = LEG_RUNWAY;  // a discontinuity never counts
    EXPECT_EQ(RouteHasLegs(&a), 1);
    // Slot 2 is the discontinuity, so the answer is 0 even though real legs follow it.
    EXPECT_EQ(RouteHasSecondLeg(&a), 0);
    EXPECT_EQ(RouteHasRunway(&a), 1);
    // Leg 2 also has the runway kind but is a discontinuity, so the first match is 3.
    EXPECT_EQ(FirstLegIndexOfKind(&a, LEG_RUNWAY), 3);
    EXPECT_EQ(LastLegIndexOfKind(&a, LEG_RUNWAY), 5);
    EXPECT_EQ(FirstLegIndexOfKind(&a, LEG_STAR), -1);
    char runway[kRunwayNumberBuffer];
    RouteLastRunwayIdent(&a, runway);
    EXPECT_STREQ(runway, "34R");
    // The buffer still holds 34R from the call above, so the empty result shows that it is written
    // even when the route has no runway.
    RouteLastRunwayIdent(&b, runway);
    EXPECT_STREQ(runway, "");
    EXPECT_EQ(RouteHasLegs(&b), 0);
    EXPECT_EQ(FirstLegIndexOfKind(&b, LEG_RUNWAY), -1);
}

TEST_F(RouteLegs, ReverseRouteReversesAndRenumbers) {
    AppendLegs(&a, {"A", "B", "C"});
    ReverseRoute(&a);
    EXPECT_EQ(Idents(&a), (Strings{"C", "B", "A"}));
    ExpectChainValid(&a);
    AppendLegs(&b, {"ONLY"});
    ReverseRoute(&b);
    EXPECT_EQ(FirstLeg(&b)->index, 1);
    ExpectChainValid(&b);
}

TEST_F(RouteLegs, AppendRouteLegsPutsTheLegsBehindTheFirstOrTheLastLeg) {
    AppendLegs(&a, {"A", "B", "C"});
    AppendLegs(&b, {"X", "Y"});
    AppendRouteLegs(&a, 1, &b);
    EXPECT_EQ(Idents(&a), (Strings{"A", "X", "Y", "B", "C"}));
    // The legs are moved and not copied, so the source must be left empty or two routes would own
    // the same legs.
    EXPECT_EQ(b.legCount, 0);
    EXPECT_EQ(b.legs, nullptr);
    ExpectChainValid(&a);
    AppendLegs(&b, {"Z"});
    // The route has five legs by now and Z still lands behind C, not behind leg 3: here a position
    // other than 1 means the end.
    AppendRouteLegs(&a, 3, &b);
    EXPECT_EQ(Idents(&a), (Strings{"A", "X", "Y", "B", "C", "Z"}));
    ExpectChainValid(&a);
}

// Index 4 is one past the last of three legs and 9 is far beyond it; both append. Unlike
// AppendRouteLegs, an index in the middle is honoured.
TEST_F(RouteLegs, InsertRouteLegsAtGivesTheFirstMovedLegTheIndex) {
    struct Case {
        int index;
        Strings expected;
    };
    const Case cases[] = {
        {1, {"X", "Y", "A", "B", "C"}},
        {2, {"A", "X", "Y", "B", "C"}},
        {3, {"A", "B", "X", "Y", "C"}},
        {4, {"A", "B", "C", "X", "Y"}},
        {9, {"A", "B", "C", "X", "Y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Only a needs emptying between rounds, as the insertion has already taken the legs out of
        // b.
        ClearRoute(&a);
        AppendLegs(&a, {"A", "B", "C"});
        AppendLegs(&b, {"X", "Y"});
        InsertRouteLegsAt(&a, c.index, &b);
        EXPECT_EQ(Idents(&a), c.expected);
        EXPECT_EQ(b.legs, nullptr);
        ExpectChainValid(&a);
    }
    ClearRoute(&a);
    AppendLegs(&b, {"X"});
    InsertRouteLegsAt(&a, 1, &b);
    EXPECT_EQ(Idents(&a), Strings{"X"});
}

TEST_F(RouteLegs, RemoveTemporaryLegsDeletesTheWaitingVias) {
    AppendLegs(&Rte1, {"A", "V1", "B", "V2"});
    FindLeg(Rte1.legs, 2)->kind = LEG_VIA;
    FindLeg(Rte1.legs, 4)->kind = LEG_VIA;
    AppendLegs(&Rte2, {"V3", "-"});
    FindLeg(Rte2.legs, 1)->kind = LEG_VIA;
    FindLeg(Rte2.legs, 2)->kind = LEG_VIA;  // a discontinuity stays
    RemoveTemporaryLegs(&Rte1, &Rte2, nullptr);
    EXPECT_EQ(Idents(&Rte1), (Strings{"A", "B"}));
    EXPECT_EQ(Idents(&Rte2), Strings{"-"});
    ExpectChainValid(&Rte1);
    ExpectChainValid(&Rte2);
}

TEST_F(RouteLegs, SameWaypointNeedsTheIdentAndATenthOfADegree) {
    struct Case {
        const char* identB;
        double dLat;
        double dLon;
        int expected;
    };
    const Case cases[] = {
        {"SEA", 0.0, 0.0, 1},  {"SEA", 0.1, 0.0, 1},  {"SEA", 0.0, -0.1, 1},
        {"SEA", 0.2, 0.0, 0},  {"SEA", 0.0, 0.2, 0},  {"SEAX", 0.0, 0.0, 0},
    };
    // Standing at 0/0 keeps the differences exact, so 0.1 tests the inclusive edge. From 47.0 the
    // sum 47.1 would give a difference slightly above 0.1 by rounding.
    RouteLeg* legA = AppendLeg(&a, 0.0, 0.0, 0.0f, "SEA");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identB);
        RouteLeg* legB = AppendLeg(&b, c.dLat, c.dLon, 0.0f, c.identB);
        EXPECT_EQ(SameWaypoint(legA, legB), c.expected);
    }
}

TEST_F(RouteLegs, NextWaypointSerialCountsTheNamesOfThePrefix) {
    AppendLegs(&a, {"ABC01", "ABC02", "ABC1X", "ABD03", "ABC", "-"});
    std::strcpy(FindLeg(a.legs, 6)->ident, "ABC03");  // a discontinuity does not count
    // Only the first three characters, ABC, are used. ABC01 and ABC02 count, while ABC1X and ABC
    // lack a two-digit serial and ABD03 has another prefix, so 3 is next.
    EXPECT_EQ(NextWaypointSerial("ABCDE", &a), 3);
    EXPECT_EQ(NextWaypointSerial("XY", &a), 1);
    EXPECT_EQ(NextWaypointSerial("ABC", &b), 1);
}

TEST_F(RouteLegs, NextWaypointSerialGoesOnPastNinetyNine) {
    for (int i = 1; i <= 99; ++i) {
        char name[8];
        std::snprintf(name, sizeof(name), "SEA%02d", i);
        AppendLegs(&a, {name});
    }
    AppendLegs(&a, {"SEA100"});
    // If only two-digit serials were read, SEA100 would be missed and 100 handed out a second
    // time.
    EXPECT_EQ(NextWaypointSerial("SEA", &a), 101);
}

TEST_F(RouteLegs, SyncRouteSideRecordsDropsAStaleArrivalRunway) {
    std::strcpy(Rte1.destination, "KPDX");
    std::strcpy(Rte1.arrivalRunwayRecord.ident, "KPDX");
    Rte1.arrivalRunwayRecord.runwayLength = 11000;
    std::strcpy(Rte2.destination, "KSEA");
    std::strcpy(Rte2.arrivalRunwayRecord.ident, "KPDX");
    Rte2.arrivalRunwayRecord.runwayLength = 11000;
    // A record is kept when its ident equals the route's destination. Rte1 has KPDX in both
    // places; Rte2 now goes to KSEA but still holds a KPDX runway, so that record is emptied.
    SyncRouteSideRecords(&Rte1, &Rte2);
    EXPECT_EQ(Rte1.arrivalRunwayRecord.runwayLength, 11000);
    EXPECT_EQ(Rte2.arrivalRunwayRecord.runwayLength, 0);
}

TEST_F(RouteLegs, DeleteLegRemovesThatIndexAndRenumbers) {
    AppendLegs(&a, {"A", "B", "C", "D"});
    a.interceptCourse = 90;
    EXPECT_EQ(DeleteLeg(&a, 3), 3);
    EXPECT_EQ(Idents(&a), (Strings{"A", "B", "D"}));
    EXPECT_EQ(a.interceptCourse, 90);
    // The return value is the number of legs left. Index 7 does not exist, so nothing is removed
    // and the count stays 3.
    EXPECT_EQ(DeleteLeg(&a, 7), 3);
    EXPECT_EQ(Idents(&a), (Strings{"A", "B", "D"}));
    DeleteLegByIndex(&a, 1);
    // The course outlived the deletion of leg 3 but is reset once the first leg goes.
    EXPECT_EQ(a.interceptCourse, kNoCourse);
    EXPECT_EQ(Idents(&a), (Strings{"B", "D"}));
    ExpectChainValid(&a);
    DeleteLeg(&a, 1);
    DeleteLeg(&a, 1);
    EXPECT_EQ(a.legCount, 0);
    EXPECT_EQ(a.legs, nullptr);
}

// The chain closes up after each deletion: removing 2 takes B, C becomes 2, and the second call
// takes C. A loop that deletes a range must therefore keep its index still.
TEST_F(RouteLegs, DeletingOneIndexRepeatedlyRemovesTheLegsBehindIt) {
    AppendLegs(&a, {"A", "B", "C", "D"});
    DeleteLeg(&a, 2);
    DeleteLeg(&a, 2);
    EXPECT_EQ(Idents(&a), (Strings{"A", "D"}));
    ExpectChainValid(&a);
}

TEST_F(RouteLegs, ResetRouteModelEmptiesTheSixRoutesWithTheEmptyRouteValuesAndTheWords) {
    AppendLegs(&Rte1, {"A"});
    AppendLegs(&WorkRouteC, {"B"});
    RouteChangedFlag = 1;
    RouteStartFlag = 1;
    ResetRouteModel();
    // Empty routes hold the empty-route values, as ClearRoute leaves them.
    FmcRoute empty;
    // ClearRoute needs a null leg pointer and not stack garbage, and the padding must match for
    // memcmp.
    std::memset(&empty, 0, sizeof(empty));
    ClearRoute(&empty);
    // The empty position is 200 degrees, which no real latitude can reach, so it cannot be
    // confused with 0.
    EXPECT_EQ(empty.startLatitude, 200.0);
    for (const FmcRoute* route : {&Rte1, &Rte2, &PreModificationCopy, &WorkRouteA, &WorkRouteB, &WorkRouteC}) {
        EXPECT_EQ(std::memcmp(route, &empty, sizeof(empty)), 0);
    }
    EXPECT_EQ(RouteChangedFlag, 0);
    EXPECT_EQ(RouteStartFlag, 0);
}

}  // namespace
