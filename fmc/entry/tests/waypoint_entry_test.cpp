// Waypoint entry: the classification of an entry, the waypoints it makes, and
// the append, insert and close-up rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fmc/route/tests/entry_fixture.h"
#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"
#include "fmc/entry/waypoint_entry.h"

namespace {

using entrytest::EntryTest;
using routetest::Idents;
using Strings = std::vector<std::string>;

class WaypointEntry : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        ClearRoute(&Rte1);
    }
    RouteLeg* Leg(int32_t index) { return FindLeg(Rte1.legs, static_cast<int16_t>(index)); }
    int32_t InsertDatabase(const char* ident, int32_t index) {
        EXPECT_EQ(LookupIdent(ident, &EntryMatch), 1) << ident;
        return InsertDatabaseWaypoint(&Rte1, &EntryMatch, Leg(index), ident, &state);
    }
};

TEST_F(WaypointEntry, EntriesAreClassifiedInTheSystemsOrder) {
    struct Case {
        const char* entry;
        bool withDestination;
        int16_t kind;
    };
    const Case cases[] = {
        {"16R", true, ENTRY_RUNWAY},
        {"16R", false, ENTRY_DATABASE},
        {"RW16L", true, ENTRY_RUNWAY},
        {"SEA", true, ENTRY_DATABASE},
        {"N47W122", true, ENTRY_LAT_LON},
        {"N4712.3W12245.6", false, ENTRY_LAT_LON},
        {"SEA045/10", false, ENTRY_PLACE_BEARING_DISTANCE},
        {"SEA045.5/12.5", false, ENTRY_PLACE_BEARING_DISTANCE},
        {"SEA045/OLM120", false, ENTRY_PLACE_BEARING_PLACE_BEARING},
        {".VEC/090/L/H", false, ENTRY_PROCEDURE_VEC},
        {"NOPE045/10", false, ENTRY_NONE},
        {"SEA/-10", false, ENTRY_NONE},
    };
    for (const Case& c : cases) {
        std::strcpy(Rte1.destination, c.withDestination ? "KSEA" : "");
        int16_t kind = ENTRY_NONE;
        EXPECT_EQ(ClassifyWaypointEntry(c.entry, &kind, &Rte1), c.kind != ENTRY_NONE ? 1 : 0) << c.entry;
        EXPECT_EQ(kind, c.kind) << c.entry;
    }
    int16_t kind = ENTRY_NONE;
    EXPECT_EQ(ClassifyHoldFixEntry("16R", &kind), 1);
    EXPECT_EQ(kind, ENTRY_DATABASE) << "a hold fix is never a runway";
    EXPECT_EQ(ClassifyHoldFixEntry(".VEC/090/L/H", &kind), 0);
}

TEST_F(WaypointEntry, BothLatitudeLongitudeFormsNameTheWaypointByItsDegrees) {
    ASSERT_EQ(AppendLatLonWaypoint(&Rte1, "N4712.3W12245.6"), WAYPOINT_DONE);
    ASSERT_EQ(AppendLatLonWaypoint(&Rte1, "S47E122"), WAYPOINT_DONE);
    EXPECT_STREQ(Leg(1)->ident, "N47W122");
    EXPECT_NEAR(Leg(1)->latitude, 47.205, 1e-9);
    EXPECT_NEAR(Leg(1)->longitude, -122.76, 1e-9);
    EXPECT_EQ(Leg(1)->kind, LEG_LAT_LON);
    EXPECT_STREQ(Leg(2)->ident, "S47E122");
    EXPECT_EQ(Leg(2)->latitude, -47.0);
    EXPECT_EQ(Leg(2)->longitude, 122.0);
    EXPECT_EQ(AppendLatLonWaypoint(&Rte1, "S47E122"), WAYPOINT_DONE);
    EXPECT_EQ(Rte1.legCount, 2) << "the same point behind itself is not appended";
}

TEST_F(WaypointEntry, APlaceBearingDistancePointLiesAtTheDistanceAndGetsAFreshName) {
    ASSERT_EQ(AppendPlaceBearingDistance(&Rte1, &PlaceMatch, "SEA045/10", &pageId, &state), WAYPOINT_DONE);
    ASSERT_EQ(AppendPlaceBearingDistance(&Rte1, &PlaceMatch, "SEA045.5/12.5", &pageId, &state), WAYPOINT_DONE);
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA01", "SEA02"}));
    const RouteLeg* first = Leg(1);
    EXPECT_EQ(first->kind, LEG_PLACE_BEARING_DISTANCE);
    EXPECT_STREQ(first->refIdent, "SEA");
    EXPECT_EQ(first->refBearing, 45.0f);
    EXPECT_EQ(first->refDistance, 10.0f);
    EXPECT_NEAR(GreatCircleDistance(entrytest::kSeaLat, entrytest::kSeaLon, first->latitude, first->longitude), 10.0, 0.01);
    EXPECT_GT(first->latitude, entrytest::kSeaLat);
    EXPECT_GT(first->longitude, entrytest::kSeaLon);
    EXPECT_EQ(Leg(2)->refBearing, 45.5f);
    EXPECT_EQ(Leg(2)->refDistance, 12.5f);
    EXPECT_EQ(state.waitingDistanceNm, 12.5f);
    // The serial counts the legs that remain.
    DeleteLeg(&Rte1, 1);
    AppendPlaceBearingDistance(&Rte1, &PlaceMatch, "SEA090/5", &pageId, &state);
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA02", "SEA02"}));
}

TEST_F(WaypointEntry, AnAmbiguousOrUnknownPlaceIsParkedOrRefused) {
    pageId = PAGE_LEGS;
    EXPECT_EQ(AppendPlaceBearingDistance(&Rte1, &PlaceMatch, "DUPE045/10", &pageId, &state), WAYPOINT_UNCHANGED);
    EXPECT_EQ(pageId, PAGE_SELECT_WAYPOINT);
    EXPECT_EQ(state.SelectionKind, SELECT_PBD_PLACE);
    EXPECT_EQ(state.waitingBearing1Deg, 45.0f);
    // A place no counted record holds would leave SELECT DESIRED WAYPOINT empty.
    pageId = PAGE_LEGS;
    EXPECT_EQ(AppendPlaceBearingDistance(&Rte1, &PlaceMatch, "XYZ045/10", &pageId, &state), WAYPOINT_NOT_FOUND);
    EXPECT_EQ(pageId, PAGE_LEGS);
    EXPECT_EQ(Rte1.legCount, 0);
}

TEST_F(WaypointEntry, TwoBearingsMakeTheirCrossingOrAreRefusedWhenFarApart) {
    ASSERT_EQ(AppendPlaceBearingPlaceBearing(&Rte1, &PlaceMatch, &SecondPlaceMatch, "SEA180/OLM090", &pageId, &state),
              WAYPOINT_DONE);
    const RouteLeg* point = Leg(1);
    EXPECT_STREQ(point->ident, "SEA01");
    EXPECT_EQ(point->kind, LEG_PLACE_BEARING_PLACE_BEARING);
    EXPECT_STREQ(point->refIdent, "SEA");
    EXPECT_STREQ(point->refIdent2, "OLM");
    EXPECT_LT(point->latitude, entrytest::kSeaLat);
    EXPECT_NEAR(GreatCircleDistance(entrytest::kSeaLat, entrytest::kSeaLon, point->latitude, point->longitude),
                point->refDistance, 0.01);
    EXPECT_EQ(AppendPlaceBearingPlaceBearing(&Rte1, &PlaceMatch, &SecondPlaceMatch, "SEA090/FAR270", &pageId, &state),
              WAYPOINT_NO_INTERSECTION);
    EXPECT_EQ(Rte1.legCount, 1);
    // One place ambiguous: the other is known and the choice waits for SELECT.
    EXPECT_EQ(AppendPlaceBearingPlaceBearing(&Rte1, &PlaceMatch, &SecondPlaceMatch, "SEA180/DUPE090", &pageId, &state),
              WAYPOINT_UNCHANGED);
    EXPECT_EQ(state.SelectionKind, SELECT_SECOND_PLACE);
    EXPECT_EQ(state.waitingPlaceLatitude, entrytest::kSeaLat);
}

TEST_F(WaypointEntry, AppendingTestsOnlyTheLastLeg) {
    LookupIdent("SEA", &EntryMatch);
    EXPECT_EQ(AppendDatabaseWaypoint(&Rte1, &EntryMatch, "SEA"), WAYPOINT_DONE);
    EXPECT_EQ(AppendDatabaseWaypoint(&Rte1, &EntryMatch, "SEA"), WAYPOINT_DONE);
    EXPECT_EQ(Rte1.legCount, 1);
    EXPECT_EQ(Leg(1)->frequency, 116.8f);
    EXPECT_EQ(Leg(1)->latitude, entrytest::kSeaLat);
    routetest::AppendLegs(&Rte1, {"-"});
    EXPECT_EQ(AppendDatabaseWaypoint(&Rte1, &EntryMatch, "SEA"), WAYPOINT_DONE);
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "-", "SEA"}));
    LookupIdent("ALDER", &EntryMatch);
    AppendDatabaseWaypoint(&Rte1, &EntryMatch, "ALDER");
    EXPECT_EQ(LastLeg(&Rte1)->frequency, 1000.0f);
    LookupIdent("KPDX", &EntryMatch);
    AppendDatabaseWaypoint(&Rte1, &EntryMatch, "KPDX");
    EXPECT_EQ(LastLeg(&Rte1)->frequency, 2000.0f);
}

TEST_F(WaypointEntry, AMatchWhoseRecordIsGoneAppendsNothing) {
    LookupIdent("ALDER", &EntryMatch);
    FreeNavDatabase();
    EXPECT_EQ(AppendDatabaseWaypoint(&Rte1, &EntryMatch, "ALDER"), WAYPOINT_NOT_FOUND);
    EXPECT_EQ(Rte1.legCount, 0);
}

TEST_F(WaypointEntry, AnInsertedWaypointIsFollowedByADiscontinuityUnlessOneFollows) {
    routetest::AppendLegs(&Rte1, {"X", "-", "Y"});
    EXPECT_EQ(InsertDatabase("OLM", 3), WAYPOINT_DONE);
    EXPECT_EQ(Idents(&Rte1), (Strings{"X", "-", "OLM", "-", "Y"}));
    EXPECT_EQ(Leg(3)->frequency, 113.4f);
    EXPECT_EQ(InsertDatabase("BTG", 2), WAYPOINT_DONE);
    EXPECT_EQ(Idents(&Rte1), (Strings{"X", "BTG", "-", "OLM", "-", "Y"})) << "no second discontinuity";
    EXPECT_EQ(InsertDatabase("ALDER", 1), WAYPOINT_DONE);
    EXPECT_EQ(Leg(1)->frequency, 0.0f) << "a fix put in front of a leg";
    EXPECT_EQ(Leg(2)->frequency, 1000.0f) << "its discontinuity carries the marker";
    routetest::ExpectChainValid(&Rte1);
}

TEST_F(WaypointEntry, AWaypointFurtherDownClosesTheRouteUpToIt) {
    routetest::AppendLegs(&Rte1, {"X", "Y", "Z", "OLM", "W"});
    EXPECT_EQ(InsertDatabase("OLM", 2), WAYPOINT_DONE);
    EXPECT_EQ(Idents(&Rte1), (Strings{"X", "OLM", "W"}));
    // On the line itself, or just in front of it, it changes nothing.
    EXPECT_EQ(InsertDatabase("OLM", 2), WAYPOINT_DONE);
    EXPECT_EQ(InsertDatabase("OLM", 3), WAYPOINT_DONE);
    EXPECT_EQ(Idents(&Rte1), (Strings{"X", "OLM", "W"}));
}

TEST_F(WaypointEntry, TheWaypointAlreadyOnLegOneKeepsTheCourseToItAsInterceptCourse) {
    routetest::AppendLegs(&Rte1, {"OLM", "X"});
    Rte1.interceptCourse = 5;
    state.firstLegCourseRad = static_cast<float>(200.7 * 3.14159265358979 / 180.0);
    EXPECT_EQ(InsertDatabase("OLM", 1), WAYPOINT_DONE);
    EXPECT_EQ(Rte1.interceptCourse, 200);
    EXPECT_EQ(Rte1.legCount, 2);
    // Closing up to a later leg keeps the course of the leg in front of it.
    routetest::AppendLegs(&Rte1, {"BTG"});
    Leg(2)->course = static_cast<float>(90.4 * 3.14159265358979 / 180.0);
    EXPECT_EQ(InsertDatabase("BTG", 1), WAYPOINT_DONE);
    EXPECT_EQ(Idents(&Rte1), (Strings{"BTG"}));
    EXPECT_EQ(Rte1.interceptCourse, 90);
}

TEST_F(WaypointEntry, AnAlongTrackEntryMustFallShortOfTheNextWaypoint) {
    routetest::AppendLegs(&Rte1, {"SEA", "NEXT"});
    Leg(1)->latitude = entrytest::kSeaLat;
    Leg(1)->longitude = entrytest::kSeaLon;
    Leg(1)->distance = 4.0f;
    Leg(1)->course = 0.0f;
    int16_t kind = ENTRY_NONE;
    EXPECT_EQ(ClassifyAlongTrackEntry("SEA/+5", Leg(1), &kind, &Rte1), 0);
    EXPECT_EQ(ClassifyAlongTrackEntry("OLM/3", Leg(1), &kind, &Rte1), 0) << "the leg's own ident only";
    ASSERT_EQ(ClassifyAlongTrackEntry("SEA/+3", Leg(1), &kind, &Rte1), 1);
    EXPECT_EQ(kind, ENTRY_ALONG_TRACK);
    // In front of leg 1 there is no track without a start position.
    Rte1.startLatitude = kNoPosition;
    EXPECT_EQ(ClassifyAlongTrackEntry("SEA/-3", Leg(1), &kind, &Rte1), 0);
    InsertAlongTrackWaypoint(&Rte1, Leg(1), "SEA/+3");
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "SEA01", "NEXT"}));
    EXPECT_EQ(Leg(2)->kind, LEG_PLACE_BEARING_DISTANCE);
    EXPECT_EQ(Leg(2)->refDistance, 3.0f);
    EXPECT_NEAR(Leg(2)->latitude - entrytest::kSeaLat, 3.0 / 60.0, 1e-3) << "3 nm north along the leg";
}

TEST_F(WaypointEntry, ARouteTakesOneRunwayAndArmsItsIlsWhenActive) {
    std::strcpy(Rte1.destination, "KSEA");
    routetest::AppendLegs(&Rte1, {"OLM"});
    radio.approachTuningState = APPROACH_TUNING_IDLE;
    ASSERT_EQ(InsertRunwayWaypoint(&Rte1, nullptr, "16L", 1, 1, &state), 1);
    const RouteLeg* runway = LastLeg(&Rte1);
    EXPECT_STREQ(runway->ident, "RW16L");
    EXPECT_EQ(runway->kind, LEG_RUNWAY);
    EXPECT_EQ(runway->altitudeState, kConstraintSet);
    EXPECT_EQ(runway->altitude, 433);
    EXPECT_STREQ(Rte1.arrivalRunwayRecord.runway, "16L");
    EXPECT_EQ(radio.approachFrequencyMhz, 110.3f);
    EXPECT_EQ(radio.approachTuningState, APPROACH_TUNING_ARMED);
    EXPECT_EQ(InsertRunwayWaypoint(&Rte1, nullptr, "RW34R", 1, 1, &state), 0) << "one runway per route";
    EXPECT_EQ(Rte1.legCount, 2);
}

TEST_F(WaypointEntry, AHeldLegComesBackWithItsDataAndARunwayDoesNot) {
    routetest::AppendLegs(&Rte1, {"X"});
    AppendLatLonWaypoint(&Rte1, "N4712.3W12245.6");
    char text[25];
    EXPECT_EQ(HoldLegForCopy(&state, Leg(2), 2, text), 15);
    EXPECT_STREQ(text, "N4712.3W12245.6");
    EXPECT_EQ(state.rte1LegHeld, 0);
    EXPECT_EQ(state.rte2LegHeld, 1);
    const HeldLeg held = HeldLegOf(&state);
    ClearRoute(&Rte2);
    routetest::AppendLegs(&Rte2, {"Y"});
    EXPECT_EQ(InsertHeldLeg(&Rte2, FirstLeg(&Rte2), &held, &state), WAYPOINT_DONE);
    EXPECT_EQ(Idents(&Rte2), (Strings{"N47W122", "-", "Y"}));
    EXPECT_EQ(FirstLeg(&Rte2)->kind, LEG_LAT_LON);
    EXPECT_EQ(FirstLeg(&Rte2)->latitude, Leg(2)->latitude);
    // In front of the point it was taken from, the route closes up to that point.
    EXPECT_EQ(InsertHeldLeg(&Rte1, Leg(1), &held, &state), WAYPOINT_DONE);
    EXPECT_EQ(Idents(&Rte1), (Strings{"N47W122"}));
    routetest::AppendLegs(&Rte1, {"X"});

    AppendPlaceBearingDistance(&Rte1, &PlaceMatch, "SEA045/10", &pageId, &state);
    HoldLegForCopy(&state, LastLeg(&Rte1), 1, text);
    EXPECT_STREQ(text, "SEA045.0/010.0");
    const HeldLeg place = HeldLegOf(&state);
    EXPECT_EQ(AppendHeldLeg(&Rte1, &place), WAYPOINT_DONE);
    EXPECT_EQ(Rte1.legCount, 3) << "the same point behind itself";
    routetest::AppendLegs(&Rte1, {"Y"});
    EXPECT_EQ(AppendHeldLeg(&Rte1, &place), WAYPOINT_DONE);
    EXPECT_STREQ(LastLeg(&Rte1)->ident, "SEA02");
    EXPECT_EQ(LastLeg(&Rte1)->kind, LEG_PLACE_BEARING_DISTANCE);

    HeldLeg runway = place;
    runway.kind = LEG_RUNWAY;
    std::strcpy(runway.ident, "RW16L");
    EXPECT_EQ(AppendHeldLeg(&Rte1, &runway), WAYPOINT_UNCHANGED);
    EXPECT_EQ(InsertHeldLeg(&Rte1, Leg(1), &runway, &state), WAYPOINT_UNCHANGED);
}

TEST_F(WaypointEntry, TheRteViaToPageAppendsAtTheEndOrPutsTheWaypointInFrontOfTheTo) {
    LookupIdent("OLM", &EntryMatch);
    EXPECT_EQ(RouteToDatabaseWaypoint(&Rte1, &EntryMatch, nullptr, "OLM", &state), WAYPOINT_DONE);
    LookupIdent("BTG", &EntryMatch);
    EXPECT_EQ(RouteToDatabaseWaypoint(&Rte1, &EntryMatch, nullptr, "BTG", &state), WAYPOINT_DONE);
    EXPECT_EQ(Idents(&Rte1), (Strings{"OLM", "BTG"})) << "no discontinuity behind an appended waypoint";
    EXPECT_EQ(Leg(2)->kind, LEG_DATABASE);
    LookupIdent("SEA", &EntryMatch);
    EXPECT_EQ(RouteToDatabaseWaypoint(&Rte1, &EntryMatch, Leg(2), "SEA", &state), WAYPOINT_DONE);
    EXPECT_EQ(Idents(&Rte1), (Strings{"OLM", "SEA", "-", "BTG"}));
    EXPECT_EQ(RouteToLatLonWaypoint(&Rte1, nullptr, "N45W122", &state), WAYPOINT_DONE);
    EXPECT_EQ(LastLeg(&Rte1)->kind, LEG_LAT_LON);
}

}  // namespace
