// The key dispatcher: one line-select key a cycle, the function keys, the typed
// characters and the scratchpad's editing, the numbered messages, and the page
// INIT REF opens.
#include "fmc/frame/tests/fmc_test_bed.h"

namespace fmc_test {
namespace {

using KeyDispatch = FmcTest;

// The module holds one typed character at a time, so each needs its own key cycle before the next
// is set. Letters are given in lower case because that is the form the dispatcher takes.
void Type(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        fmcData.typedCharacter = *c;
        ProcessCduKeys();
    }
}

// The code is served in this one cycle only if no line-select flag is set, since such a key takes
// the whole cycle for itself.
void PressCode(int32_t code) {
    fmcData.functionKeyCode = code;
    ProcessCduKeys();
}

TEST_F(KeyDispatch, OneLineSelectKeyACycleInTheOrderLeftBeforeRight) {
    // On INIT/REF INDEX 1R opens REF NAV DATA and 2L would open POS INIT.
    fmcData.CduPageId = PAGE_INIT_REF_INDEX;
    // Four inputs wait at once and take three cycles: 1R in the first, 2L in the second, then the
    // MENU code and the character together in the third. The flags are set in the opposite order
    // to show that the row decides, not the order of setting.
    fmcData.lineSelectFlags[LineSelectSlot(2, true)] = 1;
    fmcData.lineSelectFlags[LineSelectSlot(1, false)] = 1;
    fmcData.functionKeyCode = KEY_MENU;
    fmcData.typedCharacter = 'a';
    ProcessCduKeys();
    EXPECT_EQ(fmcData.CduPageId, PAGE_REF_NAV_DATA) << "row 1 comes before row 2";
    EXPECT_EQ(fmcData.lineSelectFlags[LineSelectSlot(1, false)], 0);
    EXPECT_EQ(fmcData.lineSelectFlags[LineSelectSlot(2, true)], 1) << "one line-select key a cycle";
    EXPECT_EQ(fmcData.functionKeyCode, KEY_MENU) << "nothing else in a line-select key's cycle";
    EXPECT_EQ(fmcData.typedCharacter, 'a');
    ProcessCduKeys();
    // 2L is used up on the page now shown, not the one it was set on. On INIT/REF INDEX it would
    // have opened POS INIT.
    EXPECT_EQ(fmcData.lineSelectFlags[LineSelectSlot(2, true)], 0);
    EXPECT_EQ(fmcData.CduPageId, PAGE_REF_NAV_DATA) << "2L does nothing on REF NAV DATA";
    ProcessCduKeys();
    EXPECT_EQ(fmcData.CduPageId, PAGE_MENU);
    EXPECT_EQ(ScratchpadText(), "A") << "a key code and a character are served in one cycle";
}

TEST_F(KeyDispatch, CharactersAreTypedInUpperCaseAndOthersWait) {
    Type("ab1./-");
    EXPECT_EQ(ScratchpadText(), "AB1./-");
    EXPECT_EQ(fmcData.scratchpadLength, 6);
    // An upper-case A is not taken, although the scratchpad shows capitals, and a space is entered
    // through the KEY_SP code instead.
    for (char waiting : {' ', 'A', '#', '\0'}) {
        fmcData.typedCharacter = waiting;
        ProcessCduKeys();
        EXPECT_EQ(fmcData.typedCharacter, waiting);
    }
    // 11 lies just below the lowest code the dispatcher serves.
    fmcData.functionKeyCode = 11;
    ProcessCduKeys();
    EXPECT_EQ(fmcData.functionKeyCode, 11) << "codes outside 12..32 are left in place";
    EXPECT_EQ(ScratchpadText(), "AB1./-");
}

TEST_F(KeyDispatch, TheScratchpadHoldsTwentyFourCharacters) {
    // All 26 letters are sent, and Y and Z are dropped without a message. The terminator sits at
    // index 24, so the buffer needs 25 bytes for 24 characters.
    Type("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(ScratchpadText(), "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(fmcData.scratchpadLength, 24);
    EXPECT_EQ(fmcData.Scratchpad[24], '\0');
    PressCode(KEY_SP);
    EXPECT_EQ(fmcData.scratchpadLength, 24);
}

TEST_F(KeyDispatch, EveryCharacterEndsTheHeldEntries) {
    // These flags mark entries waiting for their next step. A single typed character of any
    // meaning drops all three.
    fmcData.fmcStateRecord.rte1LegHeld = 1;
    fmcData.fmcStateRecord.rte2LegHeld = 1;
    fmcData.fmcStateRecord.holdAtPending = 1;
    Type("k");
    EXPECT_EQ(fmcData.fmcStateRecord.rte1LegHeld, 0);
    EXPECT_EQ(fmcData.fmcStateRecord.rte2LegHeld, 0);
    EXPECT_EQ(fmcData.fmcStateRecord.holdAtPending, 0);
}

TEST_F(KeyDispatch, ClrDeletesOneCharacterAndClrAllTheScratchpad) {
    Type("kse");
    PressCode(KEY_CLR);
    EXPECT_EQ(ScratchpadText(), "KS");
    PressCode(KEY_CLR_ALL);
    EXPECT_EQ(ScratchpadText(), "");
    EXPECT_EQ(fmcData.scratchpadLength, 0);
    // CLR on an empty scratchpad must leave the length at 0 and not count down to -1.
    PressCode(KEY_CLR);
    EXPECT_EQ(fmcData.scratchpadLength, 0);
}

TEST_F(KeyDispatch, DelOnAnEmptyScratchpadWritesDelete) {
    PressCode(KEY_DEL);
    EXPECT_EQ(ScratchpadText(), "DELETE");
    EXPECT_EQ(fmcData.scratchpadLength, 6);
    // With text already there DEL changes nothing, so it never appends to an entry or replaces it.
    SetScratchpad("KSEA");
    PressCode(KEY_DEL);
    EXPECT_EQ(ScratchpadText(), "KSEA");
}

// "+" turns a trailing "-" into "+"; it never overwrites another character.
TEST_F(KeyDispatch, PlusReplacesATrailingMinusOnlyAndOtherwiseAppends) {
    struct Case {
        const char* before;
        const char* after;
    };
    // A plus on an empty scratchpad is ignored. With 24 characters held there is no room to
    // append, so W stays last, but a trailing minus can still become a plus because the length
    // does not grow.
    const Case cases[] = {
        {"", ""},
        {"W-", "W+"},
        {"W", "W+"},
        {"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"ABCDEFGHIJKLMNOPQRSTUVW-", "ABCDEFGHIJKLMNOPQRSTUVW+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        SetScratchpad(c.before);
        Type("+");
        EXPECT_EQ(ScratchpadText(), c.after);
        EXPECT_EQ(fmcData.scratchpadLength, static_cast<int32_t>(strlen(c.after)));
    }
    SetScratchpad("1");
    // The codes follow the same rule as the typed character. Minus has no such replacement: after
    // a plus it is simply appended, giving 1+-.
    PressCode(KEY_PLUS);
    PressCode(KEY_MINUS);
    EXPECT_EQ(ScratchpadText(), "1+-");
}

// A length word that does not match the text (a bad state file, an outside
// writer) is never used to index past the scratchpad.
TEST_F(KeyDispatch, AWrongLengthWordNeverReachesPastTheScratchpad) {
    // 25 is the first length past the 24 characters allowed; the others are negative or far beyond
    // the buffer.
    for (int32_t length : {-5, 25, 1000, INT32_MAX}) {
        SCOPED_TRACE(length);
        SetScratchpad("KSEA");
        // SetScratchpad has stored the right length, so it is spoiled afterwards, and again before
        // CLR because the first key may have put it right.
        fmcData.scratchpadLength = length;
        Type("1");
        // The 1 lands straight after KSEA, so the position comes from the text itself and not from
        // the length word.
        EXPECT_EQ(ScratchpadText(), "KSEA1");
        fmcData.scratchpadLength = length;
        PressCode(KEY_CLR);
        EXPECT_EQ(ScratchpadText(), "KSEA");
        // The saved entry is still empty, so neither key wrote into it.
        EXPECT_EQ(fmcData.savedEntry[0], '\0');
    }
}

TEST_F(KeyDispatch, AMessageCoversTheEntryUntilClearedAndKeysWait) {
    // DELETE is used as the covered entry because some messages do not give it back. NOT IN
    // DATABASE does, as the CLR below shows.
    SetScratchpad("DELETE");
    ShowScratchpadMessage(MSG_NOT_IN_DATABASE, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.fmcStateRecord);
    EXPECT_EQ(ScratchpadText(), "NOT IN DATABASE");
    EXPECT_EQ(fmcData.fmcStateRecord.messageShowing, 1);
    // Neither the character nor the space may alter the message, and neither turns up in the entry
    // once CLR has brought it back.
    Type("a");
    PressCode(KEY_SP);
    // The second message must leave the saved entry alone as well: if it saved the text now
    // showing, CLR would bring back NOT IN DATABASE instead of DELETE.
    ShowScratchpadMessage(MSG_INVALID_ENTRY, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.fmcStateRecord);
    EXPECT_EQ(ScratchpadText(), "NOT IN DATABASE") << "a message never replaces another";
    PressCode(KEY_CLR);
    EXPECT_EQ(ScratchpadText(), "DELETE");
    EXPECT_EQ(fmcData.scratchpadLength, 6);
    EXPECT_EQ(fmcData.fmcStateRecord.messageShowing, 0);
}

TEST_F(KeyDispatch, AfterMessagesTwoThreeAndThirteenTheScratchpadComesBackEmpty) {
    // The first three messages discard the covered entry. MSG_INVALID_ENTRY is the contrast: after
    // it the same DELETE comes back.
    for (int32_t number : {MSG_INVALID_DELETE, MSG_ROUTE_FULL, MSG_TAKEOFF_SPEEDS_DELETED, MSG_INVALID_ENTRY}) {
        SCOPED_TRACE(number);
        SetScratchpad("DELETE");
        ShowScratchpadMessage(number, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.fmcStateRecord);
        EXPECT_EQ(ScratchpadText(), ScratchpadMessageText(number));
        // While a message shows, CLR ALL clears only the message, as CLR does. It does not wipe
        // the entry underneath.
        PressCode(KEY_CLR_ALL);
        EXPECT_EQ(ScratchpadText(), number == MSG_INVALID_ENTRY ? "DELETE" : "");
    }
}

TEST_F(KeyDispatch, NumbersWithoutATextShowAnEmptyMessage) {
    // The numbers sit at the edges of the texts: 28 follows the last of the lower run, 49 and 52
    // lie on either side of 50 and 51. The rest are far out or negative.
    for (int32_t number : {-1, 28, 49, 52, 1000, INT32_MIN}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(ScratchpadMessageText(number), nullptr);
        SetScratchpad("KSEA");
        // A number without a text still counts as a message: the scratchpad goes blank,
        // messageShowing is set, and the entry returns only with CLR.
        ShowScratchpadMessage(number, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.fmcStateRecord);
        EXPECT_EQ(ScratchpadText(), "");
        EXPECT_EQ(fmcData.fmcStateRecord.messageShowing, 1);
        PressCode(KEY_CLR);
        EXPECT_EQ(ScratchpadText(), "KSEA");
    }
    EXPECT_STREQ(ScratchpadMessageText(50), "NO VALID PROCS");
    EXPECT_STREQ(ScratchpadMessageText(51), "PROBLEM WITH DB FILE");
    EXPECT_STREQ(ScratchpadMessageText(27), "INSUFFICIENT FUEL");
}

TEST_F(KeyDispatch, TheInopKeysShowKeyFunctionInop) {
    PressCode(KEY_INOP);
    EXPECT_EQ(ScratchpadText(), "KEY FUNCTION INOP");
}

TEST_F(KeyDispatch, PageKeysOpenTheirPages) {
    struct Case {
        int32_t code;
        int32_t page;
    };
    for (const Case c : {Case{KEY_MENU, PAGE_MENU}, Case{KEY_NAV_RAD, PAGE_NAV_RADIO},
                         Case{KEY_RTE_VIA_TO, PAGE_RTE_VIA_TO}, Case{KEY_PROG, PAGE_PROGRESS},
                         Case{KEY_FIX, PAGE_FIX_INFO}, Case{KEY_VNAV, PAGE_VNAV}}) {
        fmcData.CduPageId = PAGE_MENU;
        PressCode(c.code);
        EXPECT_EQ(fmcData.CduPageId, c.page) << c.code;
    }
    // The test bed replaces these two steps with recording ones, so the calls and their order are
    // checked here rather than a page.
    for (int32_t code : {KEY_DEP_ARR, KEY_HOLD}) PressCode(code);
    EXPECT_EQ(recording_steps::calls, (std::vector<std::string>{"DepArrKey", "OpenHoldPage"}));
    // NEXT PAGE and PREV PAGE step the page shown (VNAV: climb, cruise, descent).
    fmcData.CduPageId = PAGE_VNAV;
    fmcData.fmcStateRecord.vnavPage = FLIGHT_PHASE_CLIMB;
    // The steps wrap round: NEXT goes from climb to cruise, the first PREV back to climb, and the
    // second from climb round to descent.
    PressCode(KEY_NEXT_PAGE);
    EXPECT_EQ(fmcData.fmcStateRecord.vnavPage, FLIGHT_PHASE_CRUISE);
    PressCode(KEY_PREV_PAGE);
    PressCode(KEY_PREV_PAGE);
    EXPECT_EQ(fmcData.fmcStateRecord.vnavPage, FLIGHT_PHASE_DESCENT);
}

TEST_F(KeyDispatch, ProgFixAndVnavSetTheirPageNumbers) {
    fmcData.fmcStateRecord.progressPageNumber = 2;
    fmcData.CduPageId = PAGE_PROGRESS;
    PressCode(KEY_PROG);
    EXPECT_EQ(fmcData.fmcStateRecord.progressPageNumber, 2) << "PROG on PROGRESS keeps its page";
    // Coming from another page, PROG starts at page 1 again instead of the 2 left from before.
    fmcData.CduPageId = PAGE_MENU;
    PressCode(KEY_PROG);
    EXPECT_EQ(fmcData.fmcStateRecord.progressPageNumber, 1);

    fmcData.FixInfoPageNumber = 2;
    PressCode(KEY_FIX);
    EXPECT_EQ(fmcData.FixInfoPageNumber, 1);
    // FIX also asks for the first fix record to be refreshed, besides going back to page 1.
    EXPECT_EQ(fmcData.fixInfoRecord1.refreshRequested, 1);

    // Without a flight phase VNAV keeps the page last shown. With one it goes to that phase's
    // page, even over a page chosen by hand.
    fmcData.fmcStateRecord.vnavPage = FLIGHT_PHASE_CRUISE;
    fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_NONE;
    PressCode(KEY_VNAV);
    EXPECT_EQ(fmcData.fmcStateRecord.vnavPage, FLIGHT_PHASE_CRUISE);
    fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_DESCENT;
    PressCode(KEY_VNAV);
    EXPECT_EQ(fmcData.fmcStateRecord.vnavPage, FLIGHT_PHASE_DESCENT);
}

// Which route RTE and LEGS show, by the page they are pressed on.
TEST_F(KeyDispatch, RteAndLegsChooseTheirRouteByThePageLeft) {
    struct Case {
        int32_t fromPage;
        int32_t routeState;
        int16_t depArrRoute;
        int32_t shownRoute;
    };
    // From MENU the route state decides, and route 1 is the default with none active. From
    // DEPARTURES or ARRIVALS the route of that page comes first: 2 is shown although RTE 1 is
    // active. A value of 3 names no route, so the state decides again: RTE 2 active gives 2, none
    // gives 1.
    const Case cases[] = {
        {PAGE_MENU, ROUTE_STATE_NONE, 0, 1},          {PAGE_MENU, ROUTE_STATE_RTE2_ACTIVE, 0, 2},
        {PAGE_MENU, ROUTE_STATE_RTE1_MODIFIED, 0, 1}, {PAGE_MENU, ROUTE_STATE_RTE2_MODIFIED, 0, 2},
        {PAGE_DEPARTURES, ROUTE_STATE_RTE1_ACTIVE, 2, 2},
        {PAGE_DEPARTURES, ROUTE_STATE_RTE2_ACTIVE, 3, 2},
        {PAGE_ARRIVALS, ROUTE_STATE_NONE, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromPage << " " << c.routeState << " " << c.depArrRoute);
        fmcData.fmcStateRecord.routeState = c.routeState;
        // Both fields get the value, so a row works for either page.
        fmcData.fmcStateRecord.departuresRoute = c.depArrRoute;
        fmcData.fmcStateRecord.arrivalsRoute = c.depArrRoute;
        fmcData.CduPageId = c.fromPage;
        PressCode(KEY_RTE);
        EXPECT_EQ(fmcData.CduPageId, PAGE_RTE);
        EXPECT_EQ(fmcData.fmcStateRecord.rtePageRoute, c.shownRoute);
        // The RTE press has changed the page, so it is set back. Otherwise LEGS would follow the
        // route of the RTE page and not the page under test.
        fmcData.CduPageId = c.fromPage;
        PressCode(KEY_LEGS);
        EXPECT_EQ(fmcData.CduPageId, PAGE_LEGS);
        EXPECT_EQ(fmcData.fmcStateRecord.legsPageRoute, c.shownRoute);
    }

    // The last case left no active route, which would give route 1. Showing 2 proves that RTE
    // takes over the route of the LEGS page.
    fmcData.fmcStateRecord.legsPageRoute = 2;
    fmcData.fmcStateRecord.rtePageNumber = 3;
    fmcData.CduPageId = PAGE_LEGS;
    PressCode(KEY_RTE);
    EXPECT_EQ(fmcData.fmcStateRecord.rtePageRoute, 2);
    EXPECT_EQ(fmcData.fmcStateRecord.rtePageNumber, 1);

    fmcData.fmcStateRecord.rtePageRoute = 1;
    fmcData.fmcStateRecord.legsPageNumber = 4;
    fmcData.fmcStateRecord.legsHoldEntryMode = 1;
    // The RTE press above left the RTE page showing, so LEGS now takes its route from
    // rtePageRoute. It also goes back to page 1 and ends the hold entry mode.
    PressCode(KEY_LEGS);
    EXPECT_EQ(fmcData.fmcStateRecord.legsPageRoute, 1);
    EXPECT_EQ(fmcData.fmcStateRecord.legsPageNumber, 1);
    EXPECT_EQ(fmcData.fmcStateRecord.legsHoldEntryMode, 0);
}

TEST_F(KeyDispatch, ExecExecutesTheModificationAndRecomputesTheAlternates) {
    AppendLeg(&Rte1, 47.0, -122.0, 0.0f, "SEA");
    // The pending kind and the light are set by hand, in place of the route entry that would lead
    // to them. EXEC has to clear both and make RTE 1 active.
    fmcData.fmcStateRecord.pendingKind = PENDING_ACTIVATE_RTE1;
    fmcData.execLight = 1;
    PressCode(KEY_EXEC);
    EXPECT_EQ(fmcData.fmcStateRecord.routeState, ROUTE_STATE_RTE1_ACTIVE);
    EXPECT_EQ(fmcData.fmcStateRecord.pendingKind, PENDING_NONE);
    EXPECT_EQ(fmcData.execLight, 0);
    EXPECT_EQ(fmcData.alternateBlock.recompute, 1);
}

TEST_F(KeyDispatch, InitRefOpensThePageTheFlightIsReadyFor) {
    struct Case {
        const char* name;
        int32_t onGround;
        bool irsEntered;
        bool irsInNav;
        bool overheadBound;
        int32_t routeState;
        bool perfComplete;
        int32_t routeHasOrigin;
        int32_t page;
    };
    // The rows follow the order of the checks: in the air, position, route, performance, origin.
    // The airborne row lacks a position and still gets APPROACH REF, so being in the air outranks
    // the rest. The next rows each lack one thing and stop at its page, and only the last passes
    // them all.
    const Case cases[] = {
        {"airborne", 0, false, false, true, 1, true, 1, PAGE_APPROACH_REF},
        {"aligning without a position", 1, false, false, true, 1, true, 1, PAGE_POS_INIT},
        {"no overhead record", 1, false, true, false, 1, true, 1, PAGE_POS_INIT},
        {"no route", 1, true, false, true, 0, true, 1, PAGE_PERF_INIT},
        {"perf missing", 1, false, true, true, 1, false, 1, PAGE_PERF_INIT},
        {"no origin", 1, true, true, true, 2, true, 0, PAGE_PERF_INIT},
        {"ready", 1, true, true, true, 2, true, 1, PAGE_TAKEOFF_REF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fmcData.fmcStateRecord.onGround = c.onGround;
        // Either source of a position is enough: the no route row has only the entered latitude,
        // the perf missing row only the aligned units, and both get past POS INIT.
        fmcData.fmcStateRecord.irsEntryLatitude = c.irsEntered ? 47.0 : kNoIrsPosition;
        for (int32_t& state : hub.overhead.iruState) state = c.irsInNav ? 5 : 3;
        // The unit states are set even when the record is unbound. With a null pointer they cannot
        // be read, so that row counts as having no position.
        overheadRecord = c.overheadBound ? &hub.overhead : nullptr;
        fmcData.fmcStateRecord.routeState = c.routeState;
        fmcData.performanceRecord.grossWeight = 400.0f;
        fmcData.performanceRecord.reserves = 10.0f;
        // A cost index of 10000 stands for one not entered. The other performance values are
        // always filled in, so this field alone makes the data incomplete.
        fmcData.performanceRecord.costIndex = c.perfComplete ? 80 : 10000;
        fmcData.performanceRecord.cruiseAltitude = 35000;
        recording_steps::routeHasOrigin = c.routeHasOrigin;
        // Both page numbers start away from 1, so the checks below can see that choosing a page
        // also resets its number.
        fmcData.fmcStateRecord.posInitPageNumber = 3;
        fmcData.fmcStateRecord.takeoffRefPageNumber = 2;
        EXPECT_EQ(ChooseInitRefPage(), c.page);
        if (c.page == PAGE_POS_INIT) {
            EXPECT_EQ(fmcData.fmcStateRecord.posInitPageNumber, 1);
        }
        if (c.page == PAGE_TAKEOFF_REF) {
            EXPECT_EQ(fmcData.fmcStateRecord.takeoffRefPageNumber, 1);
        }
    }
    // One of the rows unbinds the record, so it is bound again before the test ends.
    overheadRecord = &hub.overhead;
}

}  // namespace
}  // namespace fmc_test
