// FIX INFO's keys on the small database of the entry tests: the fix by ident (one
// match, several, none), from a held leg, the three line forms and their limits,
// the recalls into the scratchpad, the abeam line with and without a route, and
// ERASE FIX.
#include "fmc/entry/fix_info_entry.h"

#include "fmc/records/cdu_codes.h"
#include "fmc/entry/select_waypoint.h"
#include "fmc/route/tests/entry_fixture.h"

namespace {

using namespace entrytest;

// Adds to the entry fixture the two fix records, the second route and the copy that the FIX INFO
// keys take. The helpers type a text into the scratchpad and then press the key, so the scratchpad
// afterwards shows either the result or the refusal.
class FixInfoEntry : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        fix1 = FixInfoRecord{};
        fix2 = FixInfoRecord{};
        rte2 = FmcRoute{};
        copy = FmcRoute{};
    }
    void TearDown() override {
        // Both routes belong to this class, so they are cleared here, before the base class cleans
        // up its own.
        ClearRoute(&rte2);
        ClearRoute(&copy);
        EntryTest::TearDown();
    }
    // Page 1 works on fix1 and page 2 on fix2. An empty text is the recall.
    void Ident(int32_t page, const char* text) {
        Type(text);
        FixIdentEntry(page, scratchpad, saved, &state, &pageId, &match, &length, &fix1, &fix2);
    }
    void Line(int32_t line, const char* text, int32_t page = 1) {
        Type(text);
        FixRadialDistanceEntry(line, scratchpad, saved, &state, &length, &fix1, &fix2, page);
    }
    void Abeam(const char* text) {
        Type(text);
        FixAbeamEntry(&a, &rte2, &copy, scratchpad, saved, &state, &length, &fix1, &fix2, 1);
    }
    FixInfoRecord fix1{}, fix2{};
    FmcRoute rte2{}, copy{};
    IdentMatchRecord match{};
};

TEST_F(FixInfoEntry, AnIdentWithOneMatchStartsTheFixOfItsPage) {
    // A line left from an earlier fix. It must be gone once SEA becomes the fix of this page.
    fix2.lines[0].kind = 1;
    Ident(2, "ABC");   // ABC is two VORTACs: SELECT DESIRED WAYPOINT chooses
    EXPECT_EQ(pageId, PAGE_SELECT_WAYPOINT);
    EXPECT_EQ(state.SelectionKind, SELECT_FIX_2);
    EXPECT_EQ(match.legNumber, 0);
    // The ident is taken from the scratchpad although the choice between the two matches is still
    // open.
    EXPECT_EQ(Scratchpad(), "");

    Ident(2, "SEA");
    EXPECT_EQ(fix2.active, 1);
    EXPECT_STREQ(fix2.fixLeg.ident, "SEA");
    EXPECT_DOUBLE_EQ(fix2.fixLeg.latitude, kSeaLat);
    EXPECT_EQ(fix2.fixLeg.kind, FIX_VORTAC);
    EXPECT_EQ(fix2.lines[0].kind, 0);
    // A new fix starts these two fields with fixed values other than zero, so zeroing the record
    // is not enough.
    EXPECT_EQ(fix2.reserved_0x244, -1.0f);
    EXPECT_EQ(fix2.reserved_0x248, -2);
    EXPECT_EQ(fix2.fixLeg.next, nullptr);
    EXPECT_EQ(fix1.active, 0);
    Ident(2, "ALDER");
    EXPECT_EQ(fix2.fixLeg.kind, FIX_WAYPOINT);

    // The empty scratchpad recalls the fix.
    Ident(2, "");
    EXPECT_EQ(Scratchpad(), "ALDER");
    EXPECT_EQ(length, 5);
}

TEST_F(FixInfoEntry, RefusedIdentsLeaveTheRecord) {
    struct Case {
        const char* text;
        const char* message;
    };
    // ZZZZ is well formed but unknown; the others fail on their form. Six letters are too many
    // where ALDER's five pass, and DELETE, which clears a line, is no ident here.
    for (const Case c : {Case{"ZZZZ", "NOT IN DATABASE"}, {"DELETE", "INVALID ENTRY"}, {"ABCDEF", "INVALID ENTRY"},
                         {"AB-C", "INVALID ENTRY"}}) {
        Ident(1, c.text);
        EXPECT_EQ(Scratchpad(), c.message) << c.text;
        EXPECT_EQ(fix1.active, 0) << c.text;
    }
    // With no fix an empty scratchpad recalls nothing.
    Ident(1, "");
    EXPECT_EQ(Scratchpad(), "");
}

TEST_F(FixInfoEntry, AHeldLegBecomesTheFixWhateverTheScratchpadShows) {
    Type("SOMETHING");
    state.rte2LegHeld = 1;
    state.heldLegLatitude = 46.5;
    state.heldLegLongitude = -121.5;
    // Five bytes: the four letters and the terminator.
    std::memcpy(state.heldLegName, "HELD", 5);
    FixIdentEntry(1, scratchpad, saved, &state, &pageId, &match, &length, &fix1, &fix2);
    EXPECT_STREQ(fix1.fixLeg.ident, "HELD");
    EXPECT_DOUBLE_EQ(fix1.fixLeg.longitude, -121.5);
    EXPECT_EQ(fix1.active, 1);
    // Both flags are dropped, whichever route the leg was held from.
    EXPECT_EQ(state.rte1LegHeld, 0);
    EXPECT_EQ(state.rte2LegHeld, 0);
    EXPECT_EQ(Scratchpad(), "");
}

TEST_F(FixInfoEntry, TheLineFormsAndTheirLimits) {
    Ident(1, "SEA");
    struct Case {
        const char* text;
        int32_t kind;   // -1 refused
        int32_t radial;
        int32_t distance;
        int32_t refresh;
    };
    // Fields left out are zero. Kind 1 is a radial, 2 a distance and 3 both. 360 is stored as 0,
    // and distances run from 1 to 511. Only the first two kinds ask for a refresh, as their
    // crossing with the route has to be found.
    for (const Case c : {Case{"090", 1, 90, 0, 1}, {"/25", 2, 0, 25, 1}, {"090/25", 3, 90, 25, 0}, {"360", 1, 0, 0, 1},
                         {"/511", 2, 0, 511, 1}, {"/0", -1}, {"/512", -1}, {"/1234", -1}, {"090/", -1}, {"90", -1},
                         {"361/10", -1}}) {
        // Each round starts from values no entry gives, so kind 9 afterwards proves that a refusal
        // wrote nothing, and a crossing of 1.0 must have been reset by an accepted entry.
        fix1.lines[1] = FixInfoLine{7, 7, kNoEta, 0.0f, kNoCrossingAltitude, 1.0f, 1.0f, 9};
        fix1.refreshRequested = 0;
        Line(2, c.text);
        if (c.kind < 0) {
            EXPECT_EQ(Scratchpad(), "INVALID ENTRY") << c.text;
            EXPECT_EQ(fix1.lines[1].kind, 9) << c.text;
            continue;
        }
        EXPECT_EQ(fix1.lines[1].kind, c.kind) << c.text;
        EXPECT_EQ(fix1.lines[1].radial, c.radial) << c.text;
        EXPECT_EQ(fix1.lines[1].distance, c.distance) << c.text;
        EXPECT_EQ(fix1.lines[1].crossingLatitude, kNoCrossing) << c.text;
        EXPECT_EQ(fix1.refreshRequested, c.refresh) << c.text;
        EXPECT_EQ(Scratchpad(), "") << c.text;
    }
    int32_t d = 0;
    EXPECT_EQ(ParseSlashDistance("/600", &d), 0);
    // Callers have to look at the return value before they use the distance.
    EXPECT_EQ(d, 600);   // stored although out of range

    Line(3, "DELETE");
    EXPECT_EQ(fix1.lines[2].kind, 0);
}

TEST_F(FixInfoEntry, RecallsAreThePlaceBearingDistanceForm) {
    Ident(1, "ABC");   // parked for SELECT; take one by hand
    fix1.active = 1;
    std::memcpy(fix1.fixLeg.ident, "ABC", 4);
    fix1.fixLeg.latitude = 47.0;
    fix1.fixLeg.longitude = -121.0;
    fix1.lines[0] = FixInfoLine{90, 25, kNoEta, 0.0f, kNoCrossingAltitude, kNoCrossing, kNoCrossing, 3};
    Line(1, "");
    EXPECT_EQ(Scratchpad(), "ABC090.0/025.0");
    // Three letters, five characters of bearing, the slash and five of distance: 3 + 5 + 1 + 5 =
    // 14.
    EXPECT_EQ(length, 14);
    // A radial whose crossing was not found recalls nothing.
    fix1.lines[1] = FixInfoLine{90, 0, kNoEta, 0.0f, kNoCrossingAltitude, kNoCrossing, kNoCrossing, 1};
    Line(2, "");
    EXPECT_EQ(Scratchpad(), "");
    // One that was: the course and distance from the fix to the crossing.
    fix1.lines[1].crossingLatitude = 47.0f;
    fix1.lines[1].crossingLongitude = -122.0f;
    Line(2, "");
    EXPECT_EQ(Scratchpad().substr(0, 3), "ABC");
    // The crossing lies one degree of longitude west of the fix at 47 N: 60 * cos(47) = 40.9 nm.
    EXPECT_NE(Scratchpad().find("/040.9"), std::string::npos) << Scratchpad();
}

TEST_F(FixInfoEntry, TheAbeamLineNeedsARouteThatPassesTheFix) {
    Ident(1, "SEA");
    Abeam("");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    EXPECT_EQ(fix1.abeam.kind, 0);

    // RTE 1 active, south to north 20 nm west of ABC.
    AppendLeg(&a, 46.5, -121.5, 0.0f, "P1");
    AppendLeg(&a, 47.5, -121.5, 0.0f, "P2");
    ActivateRte1();
    // The fix is moved by hand beside the route but keeps the ident SEA, which is why the recall
    // below begins with SEA.
    fix1.fixLeg.latitude = 47.0;
    fix1.fixLeg.longitude = -121.0;
    // With the line off, the empty scratchpad switches it on and finds the point; pressed again
    // with the line on, it recalls that point.
    Abeam("");
    EXPECT_EQ(fix1.abeam.kind, 1);
    EXPECT_NEAR(fix1.abeam.crossingLatitude, 47.0, 0.02);
    EXPECT_NEAR(fix1.abeam.crossingLongitude, -121.5, 0.01);
    Abeam("");
    EXPECT_EQ(Scratchpad().substr(0, 3), "SEA");
    // Text other than DELETE stays; DELETE switches the line off.
    Abeam("XYZ");
    EXPECT_EQ(Scratchpad(), "XYZ");
    Abeam("DELETE");
    EXPECT_EQ(fix1.abeam.kind, 0);
    EXPECT_EQ(fix1.abeam.crossingLatitude, kNoCrossing);
    // A second DELETE finds the line already off and changes nothing.
    Abeam("DELETE");
    EXPECT_EQ(fix1.abeam.kind, 0);
}

TEST_F(FixInfoEntry, EraseFixLeavesTheLinesToTheNextFix) {
    Ident(1, "SEA");
    Line(1, "090");
    // Only the active mark goes. The line of radial 090 stays in the record until the next ident
    // clears it.
    EraseFix(1, &fix1, &fix2);
    EXPECT_EQ(fix1.active, 0);
    EXPECT_EQ(fix1.lines[0].kind, 1);
    Line(2, "180");
    // Without an active fix the line key does nothing, and the typed text stays in the scratchpad.
    EXPECT_EQ(Scratchpad(), "180");
    EXPECT_EQ(fix1.lines[1].kind, 0);
    Ident(1, "OLM");
    EXPECT_EQ(fix1.lines[0].kind, 0);
}

}  // namespace
