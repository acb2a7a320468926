// The LEGS page's line keys: waypoints in, copy, DELETE, the route limits and
// the messages on the left; the speed/altitude constraints on the right.
#include <gtest/gtest.h>

#include <cstring>

#include "fmc/route/tests/entry_fixture.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/entry/legs_entry.h"
#include "fmc/route/route_legs.h"

namespace {

using entrytest::EntryTest;
using routetest::Idents;
using Strings = std::vector<std::string>;

// Presses the line keys of the LEGS page on RTE 1 as a pilot would: text goes into the scratchpad,
// a line is pressed, and the route, the scratchpad and the state are read back. A line counts from
// the top of the page in the state's page number, five legs to a page. Messages come back in the
// scratchpad itself, so an empty scratchpad after a press means the entry was taken.
class LegsEntry : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        ClearRoute(&Rte1);
        ClearRoute(&Rte2);
        ClearRoute(&PreModificationCopy);
    }
    // Replaces the scratchpad before the press. A test that needs text or a message to stay as it
    // is calls the entry function directly. The aircraft is left at zero because no hold is made
    // here.
    void Left(const char* text, int32_t line) {
        Type(text);
        LegsPageLeftEntry(scratchpad, saved, &length, &state, &Rte1, &PreModificationCopy, line, &pageId, &EntryMatch,
                          &PlaceMatch, &SecondPlaceMatch, &WorkRouteC, HoldAircraft{});
    }
    void Right(const char* text, int32_t line) {
        Type(text);
        LegsPageRightEntry(scratchpad, saved, &length, &state, &Rte1, &PreModificationCopy, line, &pageId, &EntryMatch,
                           &performance);
    }
    // Legs count from 1, discontinuities included, so an insertion or a DELETE changes the number
    // of the legs behind it.
    RouteLeg* Leg(int32_t index) { return FindLeg(Rte1.legs, static_cast<int16_t>(index)); }
};

TEST_F(LegsEntry, AWaypointOnTheLineAfterTheLastIsAppended) {
    Left("SEA", 1);
    Left("N47W122", 2);
    // A place-bearing/distance entry makes a new fix, named after the place with a number behind
    // it.
    Left("SEA045/10", 3);
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "N47W122", "SEA01"}));
    EXPECT_EQ(Scratchpad(), "");
    EXPECT_EQ(length, 0);
    EXPECT_EQ(state.messageShowing, 0);
    Left("DELETE", 4);
    EXPECT_EQ(Scratchpad(), "") << "DELETE on the line after the last only clears";
    Left("OLM", 6);
    EXPECT_EQ(Scratchpad(), "OLM") << "lines beyond it do nothing";
}

TEST_F(LegsEntry, BadEntriesGiveTheirMessageAndChangeNothing) {
    MakeRoute(&Rte1, {"X"});
    ActivateRte1();
    struct Case {
        const char* entry;
        int32_t line;
        const char* message;
    };
    const Case cases[] = {
        {"NOWHR", 2, "NOT IN DATABASE"}, {"S@A", 2, "INVALID ENTRY"},  {"SEA/20", 1, "INVALID ENTRY"},
        {"DELETE", 1, "INVALID DELETE"}, {".DMI/12/090/R/T", 2, "INVALID ENTRY"},
    };
    for (const Case& c : cases) {
        Left(c.entry, c.line);
        EXPECT_EQ(Scratchpad(), c.message) << c.entry;
        EXPECT_EQ(Idents(&Rte1), (Strings{"X"})) << c.entry;
        // The entry must be checked before the modification begins; otherwise a mistyped waypoint
        // would leave the active route modified with nothing changed.
        EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_ACTIVE) << c.entry << ": no modification";
    }
    // A message showing blocks the keys.
    Type("OLM");
    // Set after the typing and followed by a direct call, since the block is on the key and not on
    // the text.
    state.messageShowing = 1;
    LegsPageLeftEntry(scratchpad, saved, &length, &state, &Rte1, &PreModificationCopy, 2, &pageId, &EntryMatch,
                      &PlaceMatch, &SecondPlaceMatch, &WorkRouteC, HoldAircraft{});
    EXPECT_EQ(Rte1.legCount, 1);
}

TEST_F(LegsEntry, AnEditOfTheActiveRouteMakesItModifiedAndLegOneADirectTo) {
    MakeRoute(&Rte1, {"X", "Y"});
    ActivateRte1();
    // Cleared after the setup, so that a value of 1 below can come from the edit alone.
    RouteChangedFlag = 0;
    RouteStartFlag = 0;
    Left("OLM", 1);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    EXPECT_EQ(state.pendingKind, PENDING_MODIFY_RTE1);
    EXPECT_EQ(Idents(&PreModificationCopy), (Strings{"X", "Y"}));
    // The old leg 1 is not joined to the new one: a discontinuity stands between them, so one
    // insertion adds two legs.
    EXPECT_EQ(Idents(&Rte1), (Strings{"OLM", "-", "X", "Y"}));
    EXPECT_EQ(RouteChangedFlag, 1);
    EXPECT_EQ(RouteStartFlag, 1);
    EXPECT_EQ(Leg(1)->isActiveStart, 1);
    EXPECT_GT(Leg(1)->distance, 0.0f) << "courses recomputed";
}

TEST_F(LegsEntry, AnIdentHeldMoreThanOnceWaitsForSelectDesiredWaypoint) {
    MakeRoute(&Rte1, {"X", "Y"});
    Left("DUPE", 2);
    EXPECT_EQ(pageId, PAGE_SELECT_WAYPOINT);
    // The entry is parked, not refused: the route stays at two legs and this number remembers
    // where the chosen waypoint goes.
    EXPECT_EQ(EntryMatch.legNumber, 2);
    EXPECT_EQ(state.SelectionKind, SELECT_WAYPOINT);
    EXPECT_EQ(Scratchpad(), "");
    EXPECT_EQ(Rte1.legCount, 2);
    pageId = PAGE_LEGS;
    Left("DUPE", 3);
    EXPECT_EQ(pageId, PAGE_SELECT_WAYPOINT);
    EXPECT_EQ(EntryMatch.legNumber, 0) << "appended";
    // A parked place-bearing entry leaves no modification behind.
    ActivateRte1();
    Left("DUPE045/10", 1);
    EXPECT_EQ(state.SelectionKind, SELECT_PBD_PLACE);
    // Here the place is what has several matches, so the leg number is parked with the place and
    // not with the waypoint entry.
    EXPECT_EQ(PlaceMatch.legNumber, 1);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_ACTIVE);
    EXPECT_EQ(state.modificationCopyHeld, 0);
}

TEST_F(LegsEntry, DeleteLeavesOneDiscontinuityInTheWaypointsPlace) {
    struct Case {
        const char* name;
        Strings route;
        int32_t line;
        Strings after;
    };
    // The gap is marked once. With A, -, B, C, taking out B leaves the discontinuity already there
    // and adds no second. Nothing follows the last waypoint, and nothing leads to leg 1 of an
    // inactive route, so neither leaves one.
    const Case cases[] = {
        {"between two waypoints", {"A", "B", "C"}, 2, {"A", "-", "C"}},
        {"the last waypoint", {"A", "B", "C"}, 3, {"A", "B"}},
        {"behind a discontinuity", {"A", "-", "B", "C"}, 3, {"A", "-", "C"}},
        {"in front of a discontinuity", {"A", "B", "-", "C"}, 2, {"A", "-", "C"}},
        {"leg 1 of a route not active", {"A", "B"}, 1, {"B"}},
    };
    for (const Case& c : cases) {
        // MakeRoute appends, so the legs of the case before must go first.
        ClearRoute(&Rte1);
        MakeRoute(&Rte1, c.route);
        Left("DELETE", c.line);
        EXPECT_EQ(Idents(&Rte1), c.after) << c.name;
        EXPECT_EQ(Scratchpad(), "") << c.name;
        routetest::ExpectChainValid(&Rte1);
    }
}

TEST_F(LegsEntry, DeletingLegOneTakesItsHoldCopyAlongAndTheActiveStartStays) {
    MakeRoute(&Rte1, {"A", "A", "B"});
    // 0.05 degrees of latitude is 3 nm. A hold leg this close with the same ident still counts as
    // leg 1's own, and one DELETE removes both.
    Leg(2)->latitude = Leg(1)->latitude + 0.05;
    Leg(2)->longitude = Leg(1)->longitude;
    Leg(2)->hasHold = 1;
    Left("DELETE", 1);
    EXPECT_EQ(Idents(&Rte1), (Strings{"B"}));
    MakeRoute(&Rte1, {"C"});
    Leg(2)->isActiveStart = 1;
    Left("DELETE", 2);
    EXPECT_EQ(Scratchpad(), "INVALID DELETE");
    Left("DELETE", 0 + 1);
    EXPECT_EQ(Idents(&Rte1), (Strings{"C"}));
}

TEST_F(LegsEntry, AnEmptyScratchpadCopiesTheLegAndTheNextKeyPutsItIn) {
    MakeRoute(&Rte1, {"X", "Y"});
    Left("N4712.3W12245.6", 3);
    Left("", 3);
    // The copy shows the position in full, while the leg's ident is the short N47W122.
    EXPECT_EQ(Scratchpad(), "N4712.3W12245.6");
    EXPECT_EQ(length, 15);
    EXPECT_EQ(state.rte1LegHeld, 1);
    // The copy is remembered as a leg number beside the text, which is how the next key finds the
    // leg.
    EXPECT_EQ(state.heldLegIndex, 3);
    // With the scratchpad empty again the key makes a new copy, and leg 1 replaces leg 3 as the
    // one held.
    Left("", 1);
    EXPECT_EQ(Scratchpad(), "X");
    // The held leg is used whatever the scratchpad shows, without a database search.
    std::strcpy(scratchpad, "ZZZZZ");
    LegsPageLeftEntry(scratchpad, saved, &length, &state, &Rte1, &PreModificationCopy, 3, &pageId, &EntryMatch,
                      &PlaceMatch, &SecondPlaceMatch, &WorkRouteC, HoldAircraft{});
    EXPECT_EQ(Idents(&Rte1), (Strings{"X", "Y", "X", "-", "N47W122"}));
    // Equal latitudes show that the leg itself was inserted, not a search result for the text.
    EXPECT_EQ(Leg(3)->latitude, Leg(1)->latitude);
    EXPECT_EQ(state.rte1LegHeld, 0);
    // A discontinuity's line records where SELECT would put a waypoint.
    Left("", 4);
    // There is no leg to copy from a discontinuity, so the scratchpad stays empty.
    EXPECT_EQ(Scratchpad(), "");
    EXPECT_EQ(EntryMatch.legNumber, 4);
}

TEST_F(LegsEntry, TheRouteTakes200LegsAppendedAnd199BeforeAnInsertion) {
    for (int i = 0; i < 199; ++i) MakeRoute(&Rte1, {"P" + std::to_string(i)});
    // An insertion adds the waypoint and a discontinuity: 199 + 2 = 201, one over the limit of
    // 200.
    Left("OLM", 1);
    EXPECT_EQ(Scratchpad(), "ROUTE FULL");
    EXPECT_EQ(std::string(saved), "") << "ROUTE FULL keeps no entry";
    Left("OLM", 200 - 195);
    Left("OLM", 1);
    state.legsPageNumber = 40;
    Left("OLM", 5);
    EXPECT_EQ(Rte1.legCount, 200);
    Left("BTG", 6 - 5);
    state.legsPageNumber = 41;
    Left("BTG", 1);
    EXPECT_EQ(Scratchpad(), "ROUTE FULL");
    EXPECT_EQ(Rte1.legCount, 200);
}

TEST_F(LegsEntry, ARunwayOfTheDestinationGoesInOnce) {
    // The runway is looked up at this airport, so it has to be set before the entries.
    std::strcpy(Rte1.destination, "KSEA");
    MakeRoute(&Rte1, {"OLM"});
    // RW99 has the form of a runway, so the search is what fails, not the check of the text.
    Left("RW99", 2);
    EXPECT_EQ(Scratchpad(), "NOT IN DATABASE");
    Left("16L", 2);
    EXPECT_EQ(Idents(&Rte1), (Strings{"OLM", "RW16L"}));
    Left("34R", 3);
    // The route already has 16L, and a second runway is refused even though it is a different one.
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
}

TEST_F(LegsEntry, TypedProcedureLegsAreTakenOnTheGroundOnly) {
    MakeRoute(&Rte1, {"OLM"});
    Left(".VEC/090/L/H", 2);
    EXPECT_EQ(Idents(&Rte1), (Strings{"OLM", "VECTORS"}));
    EXPECT_EQ(Leg(2)->kind, LEG_SID);
    // The text is the same as the one just taken; being airborne is the sole change.
    state.onGround = 0;
    Left(".VEC/090/L/H", 3);
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
}

TEST_F(LegsEntry, ConstraintEntriesStoreTheirForms) {
    // Altitudes are stored in feet. Three digits are a flight level, with or without FL: 350 gives
    // 35000. More digits are feet, cut to tens: 12345 gives 12340. A means at or above and B at or
    // below; a window has its upper limit first, with B, and its lower limit second, with A. A
    // field the entry leaves out stays 0.
    struct Case {
        const char* entry;
        float speed;
        int32_t altitude;
        int32_t altitude2;
        int16_t type;
        int16_t speedState;
    };
    const Case cases[] = {
        {"350", 0.0f, 35000, 0, ALTITUDE_AT, kNoConstraint},
        {"FL350", 0.0f, 35000, 0, ALTITUDE_AT, kNoConstraint},
        {"350A", 0.0f, 35000, 0, ALTITUDE_AT_OR_ABOVE, kNoConstraint},
        {"12345B", 0.0f, 12340, 0, ALTITUDE_AT_OR_BELOW, kNoConstraint},
        {"250/FL240", 250.0f, 24000, 0, ALTITUDE_AT, kConstraintSet},
        {"250/", 250.0f, 0, 0, ALTITUDE_AT, kConstraintSet},
        {"FL250BFL240A", 0.0f, 25000, 24000, ALTITUDE_WINDOW, kNoConstraint},
        {"240/12000B8000A", 240.0f, 12000, 8000, ALTITUDE_WINDOW, kConstraintSet},
        // A window with no speed changes no speed.
        {"/240B200A", 0.0f, 24000, 20000, ALTITUDE_WINDOW, kNoConstraint},
    };
    for (const Case& c : cases) {
        ClearRoute(&Rte1);
        MakeRoute(&Rte1, {"X"});
        Right(c.entry, 1);
        const RouteLeg* leg = Leg(1);
        EXPECT_EQ(Scratchpad(), "") << c.entry;
        EXPECT_EQ(leg->speed, c.speed) << c.entry;
        EXPECT_EQ(leg->altitude, c.altitude) << c.entry;
        EXPECT_EQ(leg->altitude2, c.altitude2) << c.entry;
        EXPECT_EQ(leg->altitudeType, c.type) << c.entry;
        EXPECT_EQ(leg->speedState, c.speedState) << c.entry;
    }
}

TEST_F(LegsEntry, ConstraintEntriesOutsideTheFormsAreRefused) {
    MakeRoute(&Rte1, {"X"});
    // .780 is no three-digit speed; a window's limits compare as the feet they mean;
    // nothing but a speed stands in front of a window.
    for (const char* entry : {".780/FL300", "FL245BFL240A", "5000BFL240A", "XYZ/240B200A", "99/", "9", "FL24"}) {
        // The leg is not rebuilt between entries, so a refused entry that stored even half of its
        // values would show up here.
        Right(entry, 1);
        EXPECT_EQ(Scratchpad(), "INVALID ENTRY") << entry;
        EXPECT_EQ(Leg(1)->altitudeState, kNoConstraint) << entry;
        EXPECT_EQ(Leg(1)->speedState, kNoConstraint) << entry;
    }
    int32_t upper = 0;
    int32_t lower = 0;
    // Compared as typed, 240 would be less than 5000 and the window upside down. 5000BFL240A above
    // is the reverse case and is refused.
    EXPECT_EQ(ParseConstraintWindow("FL240B5000A", &upper, &lower), 1) << "24000 ft above 5000 ft";
    // The two outputs receive the form of each limit, not its altitude; a caller who needs just
    // the check may pass null.
    EXPECT_EQ(upper, ALTITUDE_ENTRY_FLIGHT_LEVEL_SUFFIX);
    EXPECT_EQ(lower, ALTITUDE_ENTRY_FEET4_SUFFIX);
    EXPECT_EQ(ParseConstraintWindow("FL250BFL240A", nullptr, nullptr), 1);
}

TEST_F(LegsEntry, AnEmptyScratchpadTakesTheConstraintAndDeleteRemovesIt) {
    // The fields are written into the leg directly, so the text can be checked without the parser.
    // A window of flight levels is shown without FL, a single one with it. A speed of 0.78 is
    // shown as a Mach number, .780, a form the entry itself does not take back.
    struct Case {
        float speed;
        int32_t altitude;
        int32_t altitude2;
        int16_t type;
        int16_t speedState;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, 24000, 20000, ALTITUDE_WINDOW, kNoConstraint, "240B200A"},
        {250.0f, 12000, 8000, ALTITUDE_WINDOW, kConstraintSet, "250/12000B8000A"},
        {0.78f, 30000, 0, ALTITUDE_AT_OR_ABOVE, kConstraintSet, ".780/FL300A"},
        {0.0f, 5000, 0, ALTITUDE_AT_OR_BELOW, kNoConstraint, "5000B"},
        {250.0f, 0, 0, ALTITUDE_AT, kConstraintSet, "250/"},
    };
    for (const Case& c : cases) {
        ClearRoute(&Rte1);
        MakeRoute(&Rte1, {"X"});
        RouteLeg* leg = Leg(1);
        leg->speed = c.speed;
        leg->altitude = c.altitude;
        leg->altitude2 = c.altitude2;
        leg->altitudeType = c.type;
        // Set for the speed-only case too, whose altitude is 0, so 250/ must come out without an
        // altitude.
        leg->altitudeState = kConstraintSet;
        leg->speedState = c.speedState;
        Right("", 1);
        EXPECT_EQ(Scratchpad(), c.text);
        EXPECT_EQ(length, static_cast<int32_t>(std::strlen(c.text)));
    }
    // The leg still has the last case's speed of 250, which gives DELETE something to remove.
    ActivateRte1();
    Right("DELETE", 1);
    EXPECT_EQ(Leg(1)->altitudeState, kNoConstraint);
    EXPECT_EQ(Leg(1)->speed, 0.0f);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    EXPECT_EQ(Scratchpad(), "");
    Right("350", 2);
    EXPECT_EQ(Scratchpad(), "350") << "the line after the last takes no constraint";
}

}  // namespace
