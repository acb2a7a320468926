// The four key sources: the Keyboard gauge's rectangles and its assignment
// polling, the keyboard hook of keyboard mode, and the hub's remote codes. Each
// only posts into the CduKeyTable.
#include "fmc/frame/tests/fmc_test_bed.h"

namespace fmc_test {
namespace {

using KeySources = FmcTest;

// The rectangle whose box starts at (x, y) on the CDU face.
PMOUSE_FUNCTION KeyAt(int x, int y) {
    // The walk relies on the end marker that closes the rectangle list. Positions must match
    // exactly, so moving a key on the face means changing its coordinates in these tests too. A
    // position with no key gives null.
    for (const MOUSERECT* rect = keyboardGauge.mouse_rect; rect->rect_type != MOUSE_RECT_EOL; ++rect) {
        if (rect->rect_type == MOUSE_RECT_CHILD && rect->relative_box.x == x && rect->relative_box.y == y) {
            return rect->mouse_function;
        }
    }
    return nullptr;
}

void Click(int x, int y) {
    PMOUSE_FUNCTION key = KeyAt(x, y);
    // A fatal assertion leaves only this helper, not the test that called it. It keeps a missing
    // key from being called through null.
    ASSERT_NE(key, nullptr) << x << ", " << y;
    // The result is 1 for each key clicked here, even when the key has nowhere to post.
    EXPECT_EQ(key(nullptr, MOUSE_LEFTSINGLE), 1);
}

// The defaults mean that nothing was posted: no slot, code 0 and a space. A space in
// typedCharacter is the empty state, not a typed blank.
struct Posted {
    int lineSelectSlot = -1;
    int32_t code = 0;
    char character = ' ';
};
// Reads what the last key posted and puts the words back to empty, so that the next key is judged
// by itself. If several line-select flags are set, the highest slot is returned.
Posted TakePosted() {
    Posted posted;
    for (int slot = 0; slot < kLineSelectKeys; ++slot) {
        if (fmcData.lineSelectFlags[slot]) posted.lineSelectSlot = slot;
        fmcData.lineSelectFlags[slot] = 0;
    }
    posted.code = fmcData.functionKeyCode;
    posted.character = fmcData.typedCharacter;
    fmcData.functionKeyCode = 0;
    fmcData.typedCharacter = ' ';
    return posted;
}

TEST_F(KeySources, TheKeyboardHas71KeysInOneParentRectangle) {
    int children = 0;
    const MOUSERECT* rect = keyboardGauge.mouse_rect;
    // The parent has to be the first entry, since the child boxes are relative to it.
    EXPECT_EQ(rect->rect_type, MOUSE_RECT_PARENT);
    for (; rect->rect_type != MOUSE_RECT_EOL; ++rect) {
        if (rect->rect_type != MOUSE_RECT_CHILD) continue;
        ++children;
        EXPECT_EQ(rect->mouse_flags, MOUSE_LEFTSINGLE);
        EXPECT_NE(rect->mouse_function, nullptr);
    }
    // The count covers the children only, without the parent and the end marker.
    EXPECT_EQ(children, 71);
    EXPECT_EQ(KeyAt(266, 225) != nullptr, true);
}

TEST_F(KeySources, EachKeyPostsItsWord) {
    struct Case {
        int x;
        int y;
        int slot;
        int32_t code;
        char character;
    };
    const Case cases[] = {
        {6, 51, LineSelectSlot(1, true), 0, ' '},     {292, 178, LineSelectSlot(6, false), 0, ' '},
        {292, 101, LineSelectSlot(3, false), 0, ' '}, {37, 227, -1, KEY_INIT_REF, ' '},
        {77, 227, -1, KEY_RTE, ' '},                  {117, 227, -1, KEY_DEP_ARR, ' '},
        {157, 227, -1, KEY_INOP, ' '},                {157, 257, -1, KEY_INOP, ' '},
        {197, 227, -1, KEY_VNAV, ' '},                {37, 257, -1, KEY_FIX, ' '},
        {77, 257, -1, KEY_LEGS, ' '},                 {117, 257, -1, KEY_HOLD, ' '},
        {197, 257, -1, KEY_PROG, ' '},                {37, 287, -1, KEY_MENU, ' '},
        {77, 287, -1, KEY_NAV_RAD, ' '},              {37, 317, -1, KEY_PREV_PAGE, ' '},
        {77, 317, -1, KEY_NEXT_PAGE, ' '},            {245, 256, -1, KEY_EXEC, ' '},
        {41, 349, -1, 0, '1'},                        {101, 410, -1, 0, '9'},
        {41, 441, -1, 0, '.'},                        {71, 441, -1, 0, '0'},
        {132, 288, -1, 0, 'a'},                       {256, 410, -1, 0, 'y'},
        {132, 441, -1, 0, 'z'},                       {163, 441, -1, KEY_CLR_ALL, ' '},
        {194, 441, -1, KEY_DEL, ' '},                 {226, 441, -1, 0, '/'},
        {256, 441, -1, KEY_CLR, ' '},
    };
    // The cases sample the groups of keys. All three words are compared each time, so a key that
    // posts into a second word by mistake is caught. Letters arrive in lower case. The +/- key is
    // left out because its character depends on the keys before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Click(c.x, c.y);
        const Posted posted = TakePosted();
        EXPECT_EQ(posted.lineSelectSlot, c.slot);
        EXPECT_EQ(posted.code, c.code);
        EXPECT_EQ(posted.character, c.character);
    }
}

// After a key that resets it, the +/- key types '-', then '+', then '-'.
TEST_F(KeySources, PlusMinusAlternatesAndSomeKeysSendItBackToMinus) {
    const auto plusMinus = [] {
        Click(101, 441);
        return TakePosted().character;
    };
    // The letter key puts the toggle into a known state. The character it posts is overwritten by
    // the first +/- click before anything reads it.
    Click(132, 288);
    EXPECT_EQ(plusMinus(), '-');
    EXPECT_EQ(plusMinus(), '+');
    EXPECT_EQ(plusMinus(), '-');
    // The last character was '-', so '+' is due next. If one of these three keys reset the toggle,
    // the next click would give '-' instead.
    Click(245, 256);   // EXEC
    Click(6, 51);      // 1L
    Click(37, 227);    // INIT REF
    EXPECT_EQ(plusMinus(), '+') << "EXEC, line-select and INIT REF keep the toggle";
    EXPECT_EQ(plusMinus(), '-');
    // After the '-' above, '+' would be due. Getting '-' again shows that LEGS resets the toggle.
    Click(77, 257);    // LEGS
    EXPECT_EQ(plusMinus(), '-');
}

TEST_F(KeySources, BrightnessStepsWithinSixteenToThirtyTwo) {
    struct Case {
        uint32_t before;
        bool up;
        uint32_t after;
    };
    // Each direction guards only its own end. Up from 40 drops to 32, but up from 5 gives just 6.
    // Down from 3 lifts to 16, but down from 40 gives 39. A value outside the range is thus pulled
    // in only by the key that moves towards that end.
    for (const Case c : {Case{32, true, 32}, Case{40, true, 32}, Case{20, true, 21}, Case{5, true, 6},
                         Case{16, false, 16}, Case{3, false, 16}, Case{20, false, 19}, Case{40, false, 39}}) {
        fmcData.brightnessKnob = c.before;
        Click(c.up ? 266 : 251, 225);
        EXPECT_EQ(fmcData.brightnessKnob, c.after) << c.before << (c.up ? " up" : " down");
    }
}

TEST_F(KeySources, ClrHeldForHalfASecondClearsTheWholeScratchpad) {
    // The time is read from the test host's clock, and the same start serves both clicks. The last
    // limit of hold time plus 10 ms therefore covers the short click as well.
    const DWORD start = win32host::Now();
    Click(256, 441);
    EXPECT_EQ(TakePosted().code, KEY_CLR);
    EXPECT_LT(win32host::Now() - start, 10u);

    // The key's routine looks at the state of the left mouse button, virtual key 1. With the
    // button up it returns almost at once with CLR. With the button down it waits for the hold
    // time and posts CLR_ALL in place of CLR.
    win32host::KeyEvent(1, true);   // the left mouse button stays down
    Click(256, 441);
    EXPECT_EQ(TakePosted().code, KEY_CLR_ALL);
    EXPECT_GT(win32host::Now() - start, kClrHoldMs);
    EXPECT_LT(win32host::Now() - start, kClrHoldMs + 10);
    // The button is released so that the pressed state does not reach later code.
    win32host::KeyEvent(1, false);
}

TEST_F(KeySources, WithoutTheKeyTableTheKeysDoNothing) {
    // An empty table has null pointers in place of the words to post into. The keys and the toggle
    // have to check them before writing, and they still return 1.
    hub.keyTable = CduKeyTable{};
    Click(6, 51);
    Click(37, 227);
    Click(132, 288);
    Click(266, 225);
    EXPECT_EQ(ToggleCduKeyboardMode(nullptr, 0), 1);
    // After the empty table, the pointer to the table itself goes. CLR is clicked here because it
    // has the longest routine of the keys.
    cduKeyTable = nullptr;
    Click(256, 441);
    const Posted posted = TakePosted();
    EXPECT_EQ(posted.lineSelectSlot, -1);
    EXPECT_EQ(posted.code, 0);
    EXPECT_EQ(posted.character, ' ');
    EXPECT_EQ(fmcData.brightnessKnob, 32u);
    EXPECT_EQ(fmcData.keyboardEntryMode, 0);
}

TEST_F(KeySources, TheCduRectangleTogglesKeyboardModeAndKeepsTheActiveWindow) {
    EXPECT_EQ(ToggleCduKeyboardMode(nullptr, MOUSE_LEFTSINGLE), 1);
    EXPECT_EQ(fmcData.keyboardEntryMode, 1);
    // The window is kept because the FMS cycle compares it with the active one and ends keyboard
    // mode when they differ.
    EXPECT_EQ(hub.screen.keyboardEntryWindow, GetActiveWindow());
    ToggleCduKeyboardMode(nullptr, MOUSE_LEFTSINGLE);
    EXPECT_EQ(fmcData.keyboardEntryMode, 0);
}

// The Keyboard gauge polls the 28 assignment words while keyboard mode is off.
TEST_F(KeySources, AssignedKeysArePolledThroughTheKeysRoutines) {
    PELEMENT_HEADER list[] = {KeyboardElement(0), nullptr};
    // The test works on a copy of the gauge header, so that the short element list, closed by a
    // null, does not replace the one in the shared gauge.
    GAUGEHDR gauge = keyboardGauge;
    gauge.elements_list = list;
    pressedWords[kAssignFirstRightKey + 2] = 1;   // 3R
    pressedWords[kAssignLegs] = 1;
    // LEGS and MENU both write the one function-key word in the same pass, so the later one in the
    // polling order remains. The line-select key has its own flag and is not affected.
    pressedWords[kAssignMenu] = 1;                // polled after LEGS: its code stands
    // Starting from 0 makes the change visible, since LEGS leaves the toggle at 1.
    CduPlusMinusToggle = 0;
    KeyboardGaugeCallback(&gauge, PANEL_SERVICE_POST_UPDATE, 0);
    EXPECT_EQ(CduPlusMinusToggle, 1) << "LEGS moved the toggle as its key does";
    const Posted posted = TakePosted();
    EXPECT_EQ(posted.lineSelectSlot, LineSelectSlot(3, false));
    EXPECT_EQ(posted.code, KEY_MENU);

    // The words stay pressed until they are cleared. Without this, the keys from the first pass
    // would be posted again.
    pressedWords.clear();
    pressedWords[kAssignKeyboardMode] = 1;
    KeyboardGaugeCallback(&gauge, PANEL_SERVICE_POST_UPDATE, 0);
    EXPECT_EQ(fmcData.keyboardEntryMode, 1);
    pressedWords[kAssignMenu] = 1;
    // The word for keyboard mode is still set during this pass. If it were polled, it would switch
    // the mode off again, so both checks below depend on the polling being skipped.
    KeyboardGaugeCallback(&gauge, PANEL_SERVICE_POST_UPDATE, 0);
    EXPECT_EQ(fmcData.keyboardEntryMode, 1) << "no polling in keyboard mode";
    EXPECT_EQ(fmcData.functionKeyCode, 0);
}

TEST_F(KeySources, TheKeyboardLightsItsOverlaysByPowerAndState) {
    GAUGEHDR gauge = keyboardGauge;
    KeyboardGaugeCallback(&gauge, PANEL_SERVICE_POST_INSTALL, 0);
    // The count starts at 1 because depth 0 is the keyboard's own picture, which stays visible.
    // The overlays above it start hidden.
    for (int depth = 1; depth < kKeyboardElementCount; ++depth) {
        EXPECT_TRUE(KeyboardElement(depth)->image_flags & IMAGE_HIDDEN) << depth;
    }
    const auto shown = [](int depth) { return (KeyboardElement(depth)->image_flags & IMAGE_HIDDEN) == 0; };
    fmcData.execLight = 1;
    fmcData.fmcStateRecord.messageShowing = 1;
    hub.afds.navigationFailure = 2;
    // Update comes before draw, as in the simulator: the pair has to run again after each change
    // of state before the image flags can be read.
    KeyboardGaugeCallback(&gauge, PANEL_SERVICE_POST_UPDATE, 0);
    KeyboardGaugeCallback(&gauge, PANEL_SERVICE_PRE_DRAW, 0);
    EXPECT_TRUE(shown(6)) << "EXEC";
    EXPECT_TRUE(shown(2)) << "MSG";
    EXPECT_TRUE(shown(3)) << "FAIL";
    EXPECT_TRUE(shown(5)) << "legends";
    EXPECT_FALSE(shown(1)) << "OFST";
    EXPECT_FALSE(shown(4)) << "DSPY";

    // The EXEC, message and failure states are still set. Only the battery bus has changed, so
    // dark overlays show that the lack of power wins over each of them.
    hub.electrical.batteryBus = 0;
    KeyboardGaugeCallback(&gauge, PANEL_SERVICE_POST_UPDATE, 0);
    KeyboardGaugeCallback(&gauge, PANEL_SERVICE_PRE_DRAW, 0);
    for (int depth : {2, 3, 5, 6}) EXPECT_FALSE(shown(depth)) << depth;
}

TEST_F(KeySources, RemoteCodesPostTheirKeysAndOthersAreLeft) {
    struct Case {
        int32_t command;
        int slot;
        int32_t code;
        char character;
    };
    // The codes run in blocks: 101 to 106 are the left keys, 107 to 112 the right keys, 128 to 136
    // the digits 1 to 9, and 140 to 165 the letters, where 140 + 25 = 165 is 'z'. The cases take
    // the ends of the blocks, where an offset error would show.
    const Case cases[] = {
        {101, LineSelectSlot(1, true), 0, ' '}, {106, LineSelectSlot(6, true), 0, ' '},
        {107, LineSelectSlot(1, false), 0, ' '}, {112, LineSelectSlot(6, false), 0, ' '},
        {113, -1, KEY_INIT_REF, ' '}, {116, -1, KEY_INOP, ' '}, {121, -1, KEY_INOP, ' '},
        {127, -1, KEY_EXEC, ' '}, {128, -1, 0, '1'}, {136, -1, 0, '9'}, {137, -1, 0, '.'},
        {138, -1, 0, '0'}, {139, -1, 0, '-'}, {140, -1, 0, 'a'}, {165, -1, 0, 'z'},
        {166, -1, KEY_SP, ' '}, {167, -1, KEY_DEL, ' '}, {168, -1, 0, '/'}, {169, -1, KEY_CLR, ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        hub.hubMain.commandCode = c.command;
        ReadRemoteCduKey();
        // The code is set back to 0 once it is taken. Otherwise the same key would be posted again
        // at the next read.
        EXPECT_EQ(hub.hubMain.commandCode, 0);
        const Posted posted = TakePosted();
        EXPECT_EQ(posted.lineSelectSlot, c.slot);
        EXPECT_EQ(posted.code, c.code);
        EXPECT_EQ(posted.character, c.character);
    }
    // 100 and 170 lie just outside the range 101 to 169. A code that is not a CDU key keeps its
    // value, so the hub word is not wiped for other uses.
    for (int32_t other : {100, 170, 0, -101}) {
        hub.hubMain.commandCode = other;
        ReadRemoteCduKey();
        EXPECT_EQ(hub.hubMain.commandCode, other);
    }
}

// Keyboard mode: the hook turns the computer keyboard into the CDU keyboard.
class KeyboardHook : public FmcTest {
protected:
    void SetUp() override {
        FmcTest::SetUp();
        // The mode is set after the base class has set up its state, so that the setup cannot
        // overwrite it.
        fmcData.keyboardEntryMode = 1;
    }
    // A press and a release; true when the simulator would see the release.
    static bool Press(int virtualKey) {
        // A key-down is swallowed even for keys with no meaning on the CDU. Whether the simulator
        // sees the key is decided at the release, which is why only that result is returned.
        EXPECT_FALSE(win32host::KeyEvent(virtualKey, true)) << "the first key-down is swallowed";
        return win32host::KeyEvent(virtualKey, false);
    }
    // The modifier goes down before the key and up after it, so it is held when the release is
    // judged. What the hook does with the modifier itself is not checked.
    static bool PressWith(int modifier, int virtualKey) {
        win32host::KeyEvent(modifier, true);
        const bool passed = Press(virtualKey);
        win32host::KeyEvent(modifier, false);
        return passed;
    }
};

TEST_F(KeyboardHook, KeysPostOnTheirReleaseAndOthersArePassedOn) {
    struct Case {
        int virtualKey;
        int32_t code;
        char character;
    };
    // The two minus keys and the numeric plus post function codes, while the slash and the period
    // post characters. A letter comes out in lower case although its virtual key is the capital.
    const Case cases[] = {
        {'A', 0, 'a'}, {'7', 0, '7'}, {VK_OEM_PERIOD, 0, '.'}, {VK_OEM_2, 0, '/'},
        {VK_OEM_MINUS, KEY_MINUS, ' '}, {VK_DELETE, KEY_DEL, ' '}, {VK_NUMPAD0 + 4, 0, '4'},
        {VK_ADD, KEY_PLUS, ' '}, {VK_SUBTRACT, KEY_MINUS, ' '}, {VK_DIVIDE, 0, '/'}, {VK_BACK, KEY_CLR, ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        EXPECT_FALSE(Press(c.virtualKey));
        const Posted posted = TakePosted();
        EXPECT_EQ(posted.code, c.code);
        EXPECT_EQ(posted.character, c.character);
    }
    EXPECT_TRUE(Press(VK_SPACE)) << "an unmapped key goes to the simulator";
    EXPECT_TRUE(Press(VK_F1));
    const Posted posted = TakePosted();
    EXPECT_EQ(posted.code, 0);
    EXPECT_EQ(posted.character, ' ');
}

TEST_F(KeyboardHook, BackspaceWithModifiers) {
    EXPECT_TRUE(PressWith(VK_SHIFT, VK_BACK)) << "Shift+Backspace is passed on";
    // The key is both used and passed on: Shift+Backspace clears the scratchpad, and the simulator
    // still sees the release. Ctrl+Backspace, by contrast, posts nothing.
    EXPECT_EQ(TakePosted().code, KEY_CLR_ALL);
    EXPECT_TRUE(PressWith(VK_CONTROL, VK_BACK)) << "Ctrl+Backspace is passed on";
    EXPECT_EQ(TakePosted().code, 0);
    EXPECT_TRUE(PressWith(VK_SHIFT, 'A')) << "a modified key is passed on";
    EXPECT_EQ(TakePosted().character, ' ');
}

TEST_F(KeyboardHook, CtrlVPastesTheFirst23CharactersUnchanged) {
    // The text has 30 characters. The paste stops after 23, which is the letter w, and the letters
    // stay in lower case.
    win32host::SetClipboardText("abcdefghijklmnopqrstuvwxyz1234");
    EXPECT_TRUE(PressWith(VK_CONTROL, 'V'));
    EXPECT_EQ(ScratchpadText(), "abcdefghijklmnopqrstuvw");
    EXPECT_EQ(fmcData.scratchpadLength, 23);

    SetScratchpad("KSEA");
    // An empty text is still a text, so it replaces KSEA with nothing. An emptied clipboard holds
    // no text at all, and then the scratchpad is not touched.
    win32host::SetClipboardText("");
    PressWith(VK_CONTROL, 'V');
    EXPECT_EQ(ScratchpadText(), "") << "an empty clipboard text pastes nothing";
    SetScratchpad("KSEA");
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    PressWith(VK_CONTROL, 'V');
    EXPECT_EQ(ScratchpadText(), "KSEA") << "no text on the clipboard leaves the scratchpad";
}

TEST_F(KeyboardHook, AssignedKeysWinOverTheFixedKeys) {
    // The first number is the modifier, 0 for none and 1 for Shift, and the second is the key.
    // Without the assignment, A would type the letter 'a'.
    assignedEvents[kAssignMenu] = {0, 'A'};
    assignedEvents[kAssignFirstRightKey + 1] = {1, 'B'};   // Shift+B: 2R
    // The assigned key is taken from the fixed keys even though it has no CDU key to post.
    // Otherwise C would type the letter 'c'.
    assignedEvents[kAssignAtc] = {0, 'C'};
    EXPECT_FALSE(Press('A'));
    EXPECT_EQ(TakePosted().code, KEY_MENU);
    EXPECT_FALSE(PressWith(VK_SHIFT, 'B'));
    EXPECT_EQ(TakePosted().lineSelectSlot, LineSelectSlot(2, false));
    EXPECT_FALSE(Press('C')) << "ATC is swallowed";
    const Posted atc = TakePosted();
    EXPECT_EQ(atc.code, 0);
    EXPECT_EQ(atc.character, ' ');

    assignedEvents[kAssignKeyboardMode] = {0, 'K'};
    EXPECT_FALSE(Press('K'));
    EXPECT_EQ(fmcData.keyboardEntryMode, 0);
    // A is still assigned to MENU, yet both its press and its release go through. The mode is
    // checked before the assignments.
    EXPECT_TRUE(win32host::KeyEvent('A', true)) << "out of keyboard mode every key is passed on";
    EXPECT_TRUE(win32host::KeyEvent('A', false));
}

}  // namespace
}  // namespace fmc_test
