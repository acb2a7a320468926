// Holds: made from the HOLD key, a held leg, HOLD AT and PPOS, changed on the
// HOLD page, found and counted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fmc/route/tests/entry_fixture.h"
#include "fmc/records/cdu_codes.h"
#include "fmc/entry/holds.h"
#include "fmc/entry/legs_entry.h"

namespace {

using namespace entrytest;

// Shared by the tests and passed to the calls that make holds. SetUp writes it anew, because one
// test raises the altitude and another would otherwise inherit longer hold legs.
HoldAircraft aircraft{0.0, 0.0};

// Makes holds by the same two key presses a pilot uses, then edits them through the HOLD page
// functions. The state's hold number ties the steps together: making a hold sets it, and the page
// entries and the lookup here work on the hold it names.
class HoldsTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        aircraft = {90.0, 5000.0};
        state.holdPageRoute = 1;
        state.holdNumber = 1;
    }
    // HOLD AT fix on the LEGS page, then the LEGS line `line` takes it.
    void HoldAt(const char* fix, int32_t line) {
        // The first call turns the typed fix into the text HOLD AT and the fix; the second call
        // reads that text from the scratchpad, so nothing may be typed between them.
        Type(fix);
        state.legsHoldEntryMode = 1;
        LegsHoldEntry(&Rte1, &Rte2, &PreModificationCopy, scratchpad, saved, &state, &pageId, &length, &WorkRouteC,
                      &EntryMatch, &PlaceMatch, &SecondPlaceMatch, aircraft);
        // A failed assertion here leaves this helper but not the test that called it.
        ASSERT_EQ(Scratchpad(), std::string("HOLD AT ") + fix);
        LegsPageLeftEntry(scratchpad, saved, &length, &state, &Rte1, &PreModificationCopy, line, &pageId, &EntryMatch,
                          &PlaceMatch, &SecondPlaceMatch, &WorkRouteC, aircraft);
    }
    // Looks the leg up again for each check, so no pointer is kept across an edit that may copy or
    // move legs. The result is null if the route has no hold of that number.
    RouteLeg* Hold() { return FindHoldLeg(&Rte1, state.holdNumber); }
    // Fits the entries that share this signature. The speed/altitude entry also needs the
    // performance data, so its test calls it directly.
    void Enter(void (*entry)(FmcRoute*, FmcRoute*, FmcRoute*, char*, char*, FmcStateRecord*, int32_t*),
               const char* text) {
        Type(text);
        entry(&Rte1, &Rte2, &PreModificationCopy, scratchpad, saved, &state, &length);
    }
};

TEST(HoldLookups, OctantsAndTenths) {
    // Octants are 45 degrees wide and centred on north, north-east and so on: 23 to 67 is octant
    // 2, and octant 1 runs through north from 338 to 22. Values outside 0 to 359 give 0, which
    // includes 360.
    struct {
        int32_t degrees, octant;
    } octants[] = {{338, 1}, {359, 1}, {0, 1}, {22, 1}, {23, 2}, {67, 2}, {68, 3}, {157, 4},
                   {158, 5}, {247, 6}, {292, 7}, {293, 8}, {337, 8}, {360, 0}, {-1, 0}};
    for (const auto& c : octants) EXPECT_EQ(HeadingOctant(c.degrees), c.octant) << c.degrees;
    // The maximum counts characters with the point: 12.5 needs 4. A point must have exactly one
    // digit behind it, so 1.55 fails even where four characters are allowed, while .5 needs no
    // digit in front.
    struct {
        const char* text;
        int32_t maximum, accepted;
    } tenths[] = {{"1.5", 3, 1}, {"15", 3, 1}, {"1.55", 4, 0}, {"12.5", 3, 0}, {"12.5", 4, 1},
                  {".5", 3, 1},  {"1.", 3, 0}, {"", 3, 0},     {"1.2.", 4, 0}, {"A1", 3, 0}};
    for (const auto& c : tenths) EXPECT_EQ(IsTenthsNumberText(c.text, c.maximum), c.accepted) << c.text;
}

TEST_F(HoldsTest, HoldKeyOpensLegsInHoldEntryModeOrTheFirstHold) {
    MakeRoute(&Rte1, {"ALDER", "BTG"});
    pageId = PAGE_RTE;
    OpenHoldPageOf(&pageId, &state, &Rte1, &Rte2);
    EXPECT_EQ(pageId, PAGE_LEGS);
    EXPECT_EQ(state.legsHoldEntryMode, 1);
    HoldAt("BTG", 2);
    EXPECT_EQ(pageId, PAGE_HOLD);
    EXPECT_EQ(CountHolds(&Rte1), 1);
    pageId = PAGE_LEGS;
    // A number with no hold behind it must not survive the key, which goes back to the first hold.
    state.holdNumber = 7;
    OpenHoldPageOf(&pageId, &state, &Rte1, &Rte2);
    EXPECT_EQ(pageId, PAGE_HOLD);
    EXPECT_EQ(state.holdNumber, 1);
    EXPECT_EQ(state.legsHoldEntryMode, 0);
}

TEST_F(HoldsTest, HoldAtAFixInTheRouteGoesBehindItAndOnlyOnce) {
    MakeRoute(&Rte1, {"ALDER", "BTG", "JKL"});
    // BTG where the database has it.
    FindLeg(Rte1.legs, 2)->latitude = 45.748;
    FindLeg(Rte1.legs, 2)->longitude = -122.592;
    HoldAt("BTG", 4);
    EXPECT_EQ(routetest::Idents(&Rte1), (std::vector<std::string>{"ALDER", "BTG", "BTG", "JKL"}));
    const RouteLeg* hold = FindLeg(Rte1.legs, 3);
    EXPECT_EQ(hold->hasHold, 1);
    EXPECT_EQ(HoldNumberAtLeg(&Rte1, 3), 1);
    // Leg 2 is the fix itself; the hold is a leg of its own with the same ident, so the fix has no
    // hold number.
    EXPECT_EQ(HoldNumberAtLeg(&Rte1, 2), 0);
    EXPECT_EQ(hold->holdData.legTimeMin, 1.0f);
    EXPECT_EQ(hold->holdData.efcTime, kNoEfcTime);
    EXPECT_EQ(state.holdAtPending, 0);
    // The work route must be left empty, or its legs could reach the next entry that uses it.
    EXPECT_EQ(WorkRouteC.legCount, 0);
    routetest::ExpectChainValid(&Rte1);

    // BTG is still in the route, but it already has its hold, so the entry is refused whatever
    // line is pressed.
    HoldAt("BTG", 1);
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    EXPECT_EQ(CountHolds(&Rte1), 1);
}

TEST_F(HoldsTest, HoldAtAFixNotInTheRoute) {
    MakeRoute(&Rte1, {"ALDER", "JKL"});
    // In front of a leg that is no discontinuity: the fix, its hold, a DISCO.
    HoldAt("BTG", 2);
    EXPECT_EQ(routetest::Idents(&Rte1), (std::vector<std::string>{"ALDER", "BTG", "BTG", "-", "JKL"}));
    EXPECT_EQ(FindLeg(Rte1.legs, 3)->hasHold, 1);
    // Behind the last leg: the fix and its hold; high up the legs are longer.
    aircraft.altitudeFt = 14000.0;
    HoldAt("OLM", 6);
    EXPECT_EQ(routetest::Idents(&Rte1), (std::vector<std::string>{"ALDER", "BTG", "BTG", "-", "JKL", "OLM", "OLM"}));
    // At 5000 ft a new hold gets 1.0 minute, at 14000 ft 1.5.
    EXPECT_EQ(FindHoldLeg(&Rte1, 2)->holdData.legTimeMin, 1.5f);
    EXPECT_EQ(state.holdNumber, 2);
    routetest::ExpectChainValid(&Rte1);
}

TEST_F(HoldsTest, HoldPageEntries) {
    MakeRoute(&Rte1, {"ALDER", "BTG"});
    HoldAt("BTG", 2);
    ASSERT_NE(Hold(), nullptr);
    // The radial decides and the letters do not: 045 gives an inbound course of 45 + 180 = 225 and
    // the quadrant NE, although SW was typed. The letters must still name a quadrant, as X/045
    // shows.
    Enter(HoldQuadrantEntry, "SW/045");
    EXPECT_EQ(Hold()->holdData.radial, 45);
    EXPECT_EQ(Hold()->holdData.inboundCourse, 225);
    EXPECT_EQ(Hold()->holdData.quadrant, QUADRANT_NE);
    Enter(HoldQuadrantEntry, "X/045");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    Enter(HoldQuadrantEntry, "DELETE");
    EXPECT_EQ(Scratchpad(), "INVALID DELETE");

    // Inbound 090 means the hold lies on the reciprocal, 270, hence W. A turn direction of 1 is
    // left and 0 is right.
    Enter(HoldInboundCourseEntry, "090/L");
    EXPECT_EQ(Hold()->holdData.inboundCourse, 90);
    EXPECT_EQ(Hold()->holdData.turnDirection, 1);
    EXPECT_EQ(Hold()->holdData.quadrant, QUADRANT_W);  // the reciprocal's
    // A turn letter alone keeps the course entered before.
    Enter(HoldInboundCourseEntry, "R");
    EXPECT_EQ(Hold()->holdData.inboundCourse, 90);
    EXPECT_EQ(Hold()->holdData.turnDirection, 0);
    Enter(HoldInboundCourseEntry, "360");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");

    for (const char* good : {"1.0", "9.9"}) {
        Enter(HoldLegTimeEntry, good);
        EXPECT_EQ(Scratchpad(), "") << good;
    }
    for (const char* bad : {"0.9", "10"}) {
        Enter(HoldLegTimeEntry, bad);
        EXPECT_EQ(Scratchpad(), "INVALID ENTRY") << bad;
    }
    // The refused entries left the last good time in place.
    EXPECT_EQ(Hold()->holdData.legTimeMin, 9.9f);
    Enter(HoldLegDistanceEntry, "12.5");
    EXPECT_EQ(Hold()->holdData.legLengthNm, 12.5f);
    // A leg is measured by time or by distance, so entering a length clears the time.
    EXPECT_EQ(Hold()->holdData.legTimeMin, 0.0f);

    // The time is kept as the number its four digits make. Hours end at 23 and minutes at 59, so
    // 1260 is refused although it is below 2359.
    Enter(HoldEfcEntry, "2359");
    EXPECT_EQ(Hold()->holdData.efcTime, 2359);
    for (const char* bad : {"2400", "123", "1260"}) {
        Enter(HoldEfcEntry, bad);
        EXPECT_EQ(Scratchpad(), "INVALID ENTRY") << bad;
    }

    Type("210/FL150");
    HoldSpeedAltitudeEntry(&Rte1, &Rte2, &PreModificationCopy, scratchpad, saved, &state, &length, &performance);
    EXPECT_EQ(Hold()->altitude, 15000);
    EXPECT_EQ(Hold()->speed, 210.0f);
    Type("DELETE");
    HoldSpeedAltitudeEntry(&Rte1, &Rte2, &PreModificationCopy, scratchpad, saved, &state, &length, &performance);
    EXPECT_EQ(Hold()->altitudeState, kNoConstraint);
    EXPECT_EQ(Hold()->speedState, kNoConstraint);
}

TEST_F(HoldsTest, EditingTheActiveRoutesHoldModifiesIt) {
    MakeRoute(&Rte1, {"ALDER", "BTG"});
    ActivateRte1();
    HoldAt("BTG", 2);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    EXPECT_EQ(state.pendingKind, PENDING_MODIFY_RTE1);
    // The copy was taken before the hold went in, so it has the two legs of the unmodified route.
    EXPECT_EQ(PreModificationCopy.legCount, 2);
}

TEST_F(HoldsTest, ExitHoldOnlyForTheHoldBeingFlown) {
    MakeRoute(&Rte1, {"BTG"});
    ActivateRte1();
    HoldAt("BTG", 2);
    // HoldAt left the route modified. The state is set back by hand, so the exit is asked of an
    // active route with no modification open.
    state.routeState = ROUTE_STATE_RTE1_ACTIVE;
    state.modificationCopyHeld = 0;
    Type("X");
    ExitHold(&Rte1, &Rte2, &PreModificationCopy, scratchpad, saved, &state, &length, &pageId);
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    Type("");
    ExitHold(&Rte1, &Rte2, &PreModificationCopy, scratchpad, saved, &state, &length, &pageId);
    EXPECT_EQ(Hold()->holdData.exitArmed, 0);  // not flown yet
    // This flag marks the leg being flown, and arming the exit depends on it.
    Hold()->isActiveStart = 1;
    ExitHold(&Rte1, &Rte2, &PreModificationCopy, scratchpad, saved, &state, &length, &pageId);
    EXPECT_EQ(Hold()->holdData.exitArmed, 1);
}

TEST_F(HoldsTest, PresentPositionHold) {
    MakeRoute(&Rte1, {"BTG"});
    ActivateRte1();
    state.fmcLatitude = 47.6;
    state.fmcLongitude = -122.3;
    state.magneticVariationDeg = 20.0f;
    CreateLatLonLeg(&Rte1, &Rte2, &PreModificationCopy, scratchpad, saved, &state, &pageId, &length, aircraft);
    // Present position needs one leg, not a fix and a hold behind it. Its ident has whole degrees:
    // 47.6 becomes 48 and 122.3 becomes 122.
    ASSERT_EQ(routetest::Idents(&Rte1), (std::vector<std::string>{"N48W122", "BTG"}));
    const RouteLeg* hold = FirstLeg(&Rte1);
    EXPECT_EQ(hold->hasHold, 1);
    EXPECT_EQ(hold->isActiveStart, 1);
    // The course is magnetic: 90 less the variation of 20 is 70.
    EXPECT_EQ(hold->holdData.inboundCourse, 70);
    EXPECT_EQ(pageId, PAGE_HOLD);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    // A second PPOS while one stands does nothing.
    state.routeState = ROUTE_STATE_RTE1_ACTIVE;
    CreateLatLonLeg(&Rte1, &Rte2, &PreModificationCopy, scratchpad, saved, &state, &pageId, &length, aircraft);
    EXPECT_EQ(Rte1.legCount, 2);
}

}  // namespace
