// The ALTN keys on the small database of the entry tests: the airports of the
// list and their slots, selecting and deleting, ALTN INHIBIT, the way, altitude,
// speed, wind and temperature of an alternate with their recalls, and DIVERT NOW.
#include "fmc/entry/altn_entry.h"

#include "fmc/route/tests/entry_fixture.h"

namespace {

using namespace entrytest;

// Drives the alternate entry functions directly, with no page or key dispatch between. Each case
// types a text into the base fixture's scratchpad, calls one entry function, and reads the result
// from block or the refusal from the scratchpad. An empty text stands for a press with nothing
// typed, which selects or recalls. Steps within a case build on each other, since block and the
// scratchpad are reset only between tests.
class AltnEntry : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        block = AlternateBlock{};
        // A zeroed record is not an empty one: an untouched wind speed must read -1, for example,
        // so every record is reset after the block is cleared.
        for (AlternateRecord& r : block.alternates) ResetAlternateRecord(&r);
        block.pageIndex = 1;
        copy = FmcRoute{};
    }
    void TearDown() override {
        // The DIVERT NOW case leaves three legs in copy, so it is emptied before the base fixture
        // is torn down.
        ClearRoute(&copy);
        EntryTest::TearDown();
    }
    void Airport(int32_t line, const char* text) {
        Type(text);
        AlternateAirportEntry(scratchpad, saved, &length, &block, line, &state);
    }
    AlternateBlock block{};
    FmcRoute copy{};
};

TEST_F(AltnEntry, AnEnteredAirportTakesTheHighestFreeSlot) {
    Airport(1, "KSEA");
    EXPECT_STREQ(block.alternates[3].ident, "KSEA");
    EXPECT_EQ(block.alternates[3].crewEntered, 1);
    EXPECT_NEAR(block.alternates[3].latitude, 47.4638, 1e-4);
    EXPECT_EQ(block.recompute, 1);
    EXPECT_EQ(Scratchpad(), "");
    Airport(1, "KPDX");
    EXPECT_STREQ(block.alternates[2].ident, "KPDX");
    // With every slot the crew's, the line's own slot.
    for (AlternateRecord& r : block.alternates) r.crewEntered = 1;
    Airport(1, "KSEA");
    EXPECT_STREQ(block.alternates[0].ident, "KSEA");

    // The form decides which refusal is shown: four letters are looked up and not found, three
    // letters are no airport ident at all.
    Airport(2, "KXYZ");
    EXPECT_EQ(Scratchpad(), "NOT IN DATABASE");
    Airport(2, "KSE");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
}

TEST_F(AltnEntry, SelectingAndDeleting) {
    Airport(2, "");
    EXPECT_EQ(block.selected, 1);
    EXPECT_EQ(block.state, ALTN_CREW_SELECTED);
    // DELETE on the selected line only gives the choice back to the FMC.
    Airport(2, "DELETE");
    EXPECT_EQ(block.state, ALTN_FMC_CHOICE);
    EXPECT_EQ(Scratchpad(), "");
    // An airport the FMC chose cannot be deleted; one the crew entered can.
    Airport(3, "DELETE");
    EXPECT_EQ(Scratchpad(), "INVALID DELETE");
    block.alternates[2].crewEntered = 1;
    Airport(3, "DELETE");
    EXPECT_EQ(block.alternates[2].crewEntered, 0);
    // After the diversion nothing is selected any more.
    block.state = ALTN_DIVERSION_EXECUTED;
    Airport(4, "");
    EXPECT_EQ(block.selected, 1);
}

TEST_F(AltnEntry, AltnInhibitForms) {
    struct Case {
        const char* text;
        const char* first;
        const char* second;
        const char* message;
    };
    // One ident fills the first field, a leading slash the second, and a slash between two fills
    // both. The entry is all or nothing: KSEA/KXYZ stores neither airport, although KSEA alone is
    // valid.
    for (const Case c : {Case{"KSEA", "KSEA", "", ""}, {"/KPDX", "", "KPDX", ""}, {"KSEA/KPDX", "KSEA", "KPDX", ""},
                         {"KSEAKPDX", "", "", "INVALID ENTRY"}, {"KSEA/KPD", "", "", "INVALID ENTRY"},
                         {"KXYZ", "", "", "NOT IN DATABASE"}, {"KSEA/KXYZ", "", "", "NOT IN DATABASE"}}) {
        // Both fields are emptied before each case, so a refused entry has to leave them empty
        // rather than keep the last case's idents.
        std::memset(block.inhibit1, 0, sizeof(block.inhibit1));
        std::memset(block.inhibit2, 0, sizeof(block.inhibit2));
        Type(c.text);
        AltnInhibitEntry(scratchpad, saved, &length, &block, &state);
        EXPECT_EQ(std::string(block.inhibit1, strnlen(block.inhibit1, 5)), c.first) << c.text;
        EXPECT_EQ(std::string(block.inhibit2, strnlen(block.inhibit2, 5)), c.second) << c.text;
        EXPECT_EQ(Scratchpad(), c.message) << c.text;
    }
    Type("DELETE");
    std::memcpy(block.inhibit1, "KSEA", 5);
    AltnInhibitEntry(scratchpad, saved, &length, &block, &state);
    EXPECT_STREQ(block.inhibit1, "");
}

// The line gives the way: 1 direct, 2 offset, 3 overhead. The checks read different slots on
// purpose, because one press sets the way for the alternates together and not just for the one
// shown.
TEST_F(AltnEntry, TheWayToTheAlternatesOffsetAndOverhead) {
    auto via = [&](int32_t line, const char* text) {
        Type(text);
        AltnViaSelect(scratchpad, saved, &length, &block, &state, line, &a);
    };
    via(2, "");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");   // no offset yet
    via(2, "R05");
    // An offset to the right is stored as negative, so R05 becomes -5.
    for (const AlternateRecord& r : block.alternates) EXPECT_EQ(r.lateralOffset, -5);
    EXPECT_EQ(block.alternates[0].enteredBits & kAltnOffsetEntered, kAltnOffsetEntered);
    via(2, "");
    EXPECT_EQ(block.alternates[3].routeMode, ALTN_OFFSET);
    // Refused in turn: a single digit, a character after the digits, a side that is neither L nor
    // R, and three digits.
    for (const char* bad : {"L5", "R5X", "X05", "R005"}) {
        via(2, bad);
        EXPECT_EQ(Scratchpad(), "INVALID ENTRY") << bad;
    }
    via(1, "SEA");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");

    MakeRoute(&a, {"ONE", "TWO", "THREE"});
    // An overhead fix must be a leg of the route passed in. The alternate keeps the leg with its
    // next pointer cleared, so it does not lead on to THREE.
    via(3, "TWO");
    EXPECT_STREQ(block.alternates[1].overheadLeg.ident, "TWO");
    EXPECT_EQ(block.alternates[1].overheadLeg.next, nullptr);
    via(3, "FOUR");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    via(3, "");
    EXPECT_EQ(block.alternates[0].routeMode, ALTN_OVERHEAD);
    // DELETE on the direct line undoes both other ways: the mode, the offset and the entered bits
    // all go back.
    via(1, "DELETE");
    EXPECT_EQ(block.alternates[2].routeMode, ALTN_DIRECT);
    EXPECT_EQ(block.alternates[2].lateralOffset, 0);
    EXPECT_EQ(block.alternates[2].enteredBits, 0);
}

TEST_F(AltnEntry, AltitudeSpeedWindAndTemperatureWithTheirRecalls) {
    auto altitude = [&](const char* text) {
        Type(text);
        AltnAltitudeEntry(&performance, scratchpad, saved, &state, &length, &block);
    };
    auto speed = [&](const char* text) {
        Type(text);
        AltnSpeedEntry(&performance, scratchpad, saved, &state, &length, &block);
    };
    struct AltitudeCase {
        const char* text;
        float feet;   // 0 refused
    };
    // Three digits are hundreds of feet, so 350 is 35000. Longer numbers are feet cut down to
    // whole tens: 12345 gives 12340 and 8005 gives 8000.
    for (const AltitudeCase c : {AltitudeCase{"350", 35000.0f}, {"12345", 12340.0f}, {"FL240", 24000.0f},
                                 {"8005", 8000.0f}, {"350A", 0.0f}, {"FL35", 0.0f}}) {
        // Slot 2 is checked while page 1 is shown, because an altitude goes to the other
        // alternates too. It is unset first so that an earlier case's value cannot pass for this
        // one.
        block.alternates[2].cruiseAltitude = kNoAlternateCruiseAltitude;
        altitude(c.text);
        if (c.feet == 0.0f) EXPECT_EQ(Scratchpad(), "INVALID ENTRY") << c.text;
        else EXPECT_EQ(block.alternates[2].cruiseAltitude, c.feet) << c.text;
    }
    altitude("350");
    // The recall writes the altitude in feet, not in the form it was typed in.
    altitude("");
    EXPECT_EQ(Scratchpad(), "35000");
    EXPECT_EQ(block.force, 1);

    speed(".780");
    EXPECT_FLOAT_EQ(block.alternates[1].speed, 0.78f);
    speed("");
    EXPECT_EQ(Scratchpad(), ".780");
    speed("290");
    speed("");
    EXPECT_EQ(Scratchpad(), "290");
    // ECON replaces the number typed before it: the mode changes and the speed goes back to its
    // unset value.
    speed("ECON");
    EXPECT_EQ(block.alternates[0].speedMode, ALTN_ECON);
    EXPECT_EQ(block.alternates[0].speed, kNoAlternateSpeed);
    for (const char* bad : {"470", "090", ".995", "FAST"}) {
        speed(bad);
        EXPECT_EQ(Scratchpad(), "INVALID ENTRY") << bad;
    }

    Type("270/45");
    AltnWindEntry(scratchpad, saved, &length, &block, &state);
    EXPECT_EQ(block.alternates[0].windSpeed, 45);
    EXPECT_EQ(block.alternates[1].windSpeed, -1);   // the wind is one alternate's
    Type("");
    AltnWindEntry(scratchpad, saved, &length, &block, &state);
    EXPECT_EQ(Scratchpad(), "270/45");
    Type("270/");
    AltnWindEntry(scratchpad, saved, &length, &block, &state);
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");

    auto oat = [&](const char* text) {
        Type(text);
        AltnAltOatEntry(scratchpad, saved, &length, &block, &state, &performance);
    };
    oat("5000/15");
    EXPECT_EQ(block.alternates[0].oatAltitude, 5000);
    oat("");
    // The recall pads a four-digit altitude with a leading space, while 350 comes back as the
    // three digits typed.
    EXPECT_EQ(Scratchpad(), " 5000/15");
    oat("350/-50");
    oat("");
    EXPECT_EQ(Scratchpad(), "350/-50");
    oat("350/59F");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    oat("DELETE");
    // -2000 marks a temperature that is not entered.
    EXPECT_EQ(block.alternates[0].oat, -2000);
}

TEST_F(AltnEntry, APageIndexOutOfRangeShowsTheFirstAlternate) {
    // Valid indices are 1 to 4. Anything else falls back to slot 0 instead of the nearest end, so
    // 5 gives slot 0, not slot 3.
    for (int32_t index : {0, -3, 5, 1000}) {
        block.pageIndex = index;
        EXPECT_EQ(ShownAlternate(&block), &block.alternates[0]) << index;
    }
    block.pageIndex = 4;
    EXPECT_EQ(ShownAlternate(&block), &block.alternates[3]);
}

TEST_F(AltnEntry, DivertNowModifiesTheActiveRoute) {
    MakeRoute(&a, {"ONE", "TWO", "THREE"});
    ActivateRte1();
    std::memcpy(block.alternates[0].ident, "KPDX", 5);
    // The route's three legs move to copy, and the route itself is rebuilt as a single leg to the
    // alternate, marked as the active start. Nothing is executed yet: the diversion and the route
    // change both stay pending.
    ActivateRouteCopy(scratchpad, saved, &length, &block, &state, &a, &copy);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    EXPECT_EQ(state.pendingKind, PENDING_MODIFY_RTE1);
    EXPECT_EQ(block.state, ALTN_DIVERSION_PENDING);
    EXPECT_EQ(copy.legCount, 3);
    ASSERT_EQ(a.legCount, 1);
    EXPECT_STREQ(FirstLeg(&a)->ident, "KPDX");
    EXPECT_EQ(FirstLeg(&a)->isActiveStart, 1);
    EXPECT_EQ(FirstLeg(&a)->altitude, 30);
    EXPECT_STREQ(a.destination, "KPDX");
    EXPECT_EQ(a.interceptPending, 1);
}

TEST_F(AltnEntry, DivertNowOverheadWithoutLegsAndWithoutAnActiveRoute) {
    std::memcpy(block.alternates[0].ident, "KPDX", 5);
    block.alternates[0].routeMode = ALTN_OVERHEAD;
    // No active route: nothing to divert, nothing made active.
    ActivateRouteCopy(scratchpad, saved, &length, &block, &state, &a, &copy);
    EXPECT_EQ(state.routeState, ROUTE_STATE_NONE);
    EXPECT_EQ(block.state, ALTN_FMC_CHOICE);

    ActivateRte1();
    // The same call with the same block now goes through, since only the route state has changed.
    // With no overhead leg stored and no legs in the route, the modified route ends up empty and
    // without a destination.
    ActivateRouteCopy(scratchpad, saved, &length, &block, &state, &a, &copy);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    EXPECT_EQ(block.state, ALTN_DIVERSION_PENDING);
    EXPECT_EQ(a.legCount, 0);
    EXPECT_STREQ(a.destination, "");
}

}  // namespace
