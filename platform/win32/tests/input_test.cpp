/*
 * Feeds made-up key, joystick and clipboard input through win32host and checks what the Win32
 * calls answer. The keyboard tests share file-level state: each hook procedure appends to one log,
 * which the fixture empties before it installs an older and a newer hook, so a test can read the
 * order and flags of the calls afterwards. The joystick tests also check a count of calls that
 * includes failed ones. The memory tests follow a global block from allocation through the
 * clipboard and back.
 */
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

struct HookCall {
    // One letter per hook procedure, so that a whole run can be compared as a short string.
    char hook;
    WPARAM key;
    uint32_t flags;
};
std::vector<HookCall> calls;
HHOOK older = nullptr;
// Kept at file level because a hook procedure gets no context argument, and NewerHook needs its
// own handle to pass the key on.
HHOOK newer = nullptr;
// Zero lets NewerHook chain to the next hook; any other value is returned at once and ends the
// key's way there.
LRESULT newerAnswer = 0;

LRESULT CALLBACK OlderHook(int code, WPARAM key, LPARAM flags) {
    calls.push_back({'o', key, static_cast<uint32_t>(flags)});
    return 0;
}

// Windows style: passes the key on itself, then answers.
LRESULT CALLBACK NewerHook(int code, WPARAM key, LPARAM flags) {
    calls.push_back({'n', key, static_cast<uint32_t>(flags)});
    if (newerAnswer != 0) return newerAnswer;
    return CallNextHookEx(newer, code, key, flags);
}

// Does not call CallNextHookEx: the others still see the key.
LRESULT CALLBACK LazyHook(int code, WPARAM key, LPARAM flags) {
    calls.push_back({'l', key, static_cast<uint32_t>(flags)});
    return 0;
}

class KeyboardTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        calls.clear();
        newerAnswer = 0;
        // The order of these two calls matters: the hook installed last runs first, so one key
        // event logs "no".
        older = SetWindowsHookExA(WH_KEYBOARD, OlderHook, nullptr, GetCurrentThreadId());
        newer = SetWindowsHookExA(WH_KEYBOARD, NewerHook, nullptr, GetCurrentThreadId());
    }
    std::string Order() {
        std::string order;
        for (const HookCall& call : calls) order += call.hook;
        return order;
    }
};

// Every event leaves two entries, the newer hook's at even indexes and the older one's at odd
// ones. Entries 1, 3 and 5 are thus what OlderHook got for press, repeat and release, which also
// shows that CallNextHookEx hands the flags on unchanged.
TEST_F(KeyboardTest, HooksRunNewestFirstWithTheKeyFlags) {
    EXPECT_TRUE(win32host::KeyEvent('A', true));
    win32host::KeyEvent('A', true);
    win32host::KeyEvent('A', false);
    EXPECT_EQ(Order(), "nonono");
    // The scan code sits in bits 16 to 23 and the repeat count of 1 in the low word, so the first
    // press gives 0x001E0001, the repeat 0x401E0001 and the release 0xC01E0001.
    const uint32_t scanA = 0x1E << 16;
    EXPECT_EQ(calls[1].key, static_cast<WPARAM>('A'));
    EXPECT_EQ(calls[1].flags, 1u | scanA);                          // first down
    EXPECT_EQ(calls[3].flags, 1u | scanA | (1u << 30));             // auto-repeat
    EXPECT_EQ(calls[5].flags, 1u | scanA | (1u << 30) | (1u << 31)); // release
}

TEST_F(KeyboardTest, NonzeroAnswerSwallowsTheKey) {
    newerAnswer = 1;
    // False tells the caller that a hook took the key. OlderHook leaves no entry, since NewerHook
    // returned before chaining.
    EXPECT_FALSE(win32host::KeyEvent(VK_F1, true));
    EXPECT_EQ(Order(), "n");
    // The key state changes all the same: the key is physically down.
    EXPECT_LT(GetKeyState(VK_F1), 0);
}

TEST_F(KeyboardTest, HookThatDoesNotChainStillLetsTheOthersRun) {
    HHOOK lazy = SetWindowsHookExA(WH_KEYBOARD, LazyHook, nullptr, GetCurrentThreadId());
    win32host::KeyEvent(VK_RETURN, true);
    EXPECT_EQ(Order(), "lno");
    // Without this the second order would still begin with the three letters of the press.
    calls.clear();
    EXPECT_TRUE(UnhookWindowsHookEx(lazy));
    // A handle is good for one removal; the second try must report failure.
    EXPECT_FALSE(UnhookWindowsHookEx(lazy));
    win32host::KeyEvent(VK_RETURN, false);
    EXPECT_EQ(Order(), "no");
}

TEST_F(KeyboardTest, OnlyKeyboardHooksAreOffered) {
    EXPECT_EQ(SetWindowsHookExA(3, OlderHook, nullptr, 0), nullptr);
    EXPECT_EQ(SetWindowsHookExA(WH_KEYBOARD, nullptr, nullptr, 0), nullptr);
}

TEST_F(KeyboardTest, AltAndExtendedKeysAreFlagged) {
    win32host::KeyEvent(VK_MENU, true);
    win32host::KeyEvent(VK_LEFT, true);
    win32host::KeyEvent(VK_MENU, false);
    // Index 1 is Alt going down, 3 the left arrow and 5 Alt going up, each as OlderHook saw it.
    // Bit 29 says that Alt is held, bit 24 that the key is an extended one.
    EXPECT_NE(calls[1].flags & (1u << 29), 0u);
    EXPECT_NE(calls[3].flags & (1u << 29), 0u);
    EXPECT_NE(calls[3].flags & (1u << 24), 0u);
    EXPECT_NE(calls[5].flags & (1u << 29), 0u);  // Alt's own release
}

TEST_F(KeyboardTest, KeyStateFollowsTheKeys) {
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    win32host::KeyEvent(VK_LSHIFT, true);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
    win32host::KeyEvent(VK_LSHIFT, false);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    // The low bit is the toggle, flipped by each press (not by auto-repeat).
    win32host::KeyEvent(VK_CAPITAL, true);
    // The key is still held, so this is a repeat and leaves the toggle alone. After the release
    // the down bit is gone and the toggle remains, which reads as exactly 1.
    win32host::KeyEvent(VK_CAPITAL, true);
    win32host::KeyEvent(VK_CAPITAL, false);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
    // Codes outside the key table read as up, and an event for one is refused rather than stored.
    EXPECT_EQ(GetKeyState(-1), 0);
    EXPECT_EQ(GetKeyState(300), 0);
    EXPECT_FALSE(win32host::KeyEvent(300, true));
}

TEST_F(KeyboardTest, AsyncStateTellsAPressSinceTheLastCall) {
    win32host::KeyEvent(VK_DELETE, true);
    // The high bit means down now, the low bit pressed since the last call. Reading clears the low
    // bit, hence 0x8000 next. The cast keeps the negative SHORT from being sign-extended in the
    // comparison.
    EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState(VK_DELETE)), 0x8001u);
    EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState(VK_DELETE)), 0x8000u);
    win32host::KeyEvent(VK_DELETE, false);
    EXPECT_EQ(GetAsyncKeyState(VK_DELETE), 0);
    win32host::KeyEvent(VK_DELETE, true);
    win32host::KeyEvent(VK_DELETE, false);
    // The press and release both fell between two calls, so only the low bit is left to tell of
    // them.
    EXPECT_EQ(GetAsyncKeyState(VK_DELETE), 1);
}

TEST(KeyCodesTest, MapVirtualKeyKnowsTheSystemsKeys) {
    const struct {
        UINT key;
        UINT scanCode;
        // Zero for keys that produce no character, such as the function keys and Delete.
        UINT character;
    } cases[] = {
        {'A', 0x1E, 'A'},   {'Z', 0x2C, 'Z'},          {'1', 0x02, '1'},       {'0', 0x0B, '0'},
        {VK_SPACE, 0x39, ' '}, {VK_RETURN, 0x1C, '\r'}, {VK_BACK, 0x0E, '\b'},  {VK_OEM_PERIOD, 0x34, '.'},
        {VK_OEM_2, 0x35, '/'}, {VK_OEM_MINUS, 0x0C, '-'}, {VK_ADD, 0x4E, '+'}, {VK_NUMPAD0 + 5, 0x4C, '5'},
        {VK_F1, 0x3B, 0},   {VK_F12, 0x58, 0},         {VK_DELETE, 0x53, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapVirtualKeyA(c.key, MAPVK_VK_TO_VSC), c.scanCode) << c.key;
        EXPECT_EQ(MapVirtualKeyA(c.key, MAPVK_VK_TO_CHAR), c.character) << c.key;
    }
    EXPECT_EQ(MapVirtualKeyA(0x1E, MAPVK_VSC_TO_VK), static_cast<UINT>('A'));
    EXPECT_EQ(MapVirtualKeyA(0x35, MAPVK_VSC_TO_VK), static_cast<UINT>(VK_OEM_2));
    EXPECT_EQ(MapVirtualKeyA(0x4B, MAPVK_VSC_TO_VK), static_cast<UINT>(VK_LEFT));
    EXPECT_EQ(MapVirtualKeyA(0xFF, MAPVK_VK_TO_VSC), 0u);
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
}

class JoystickTest : public Win32Test {};

TEST_F(JoystickTest, AbsentJoystickIsUnpluggedAndCallsAreCounted) {
    JOYINFO info = {};
    EXPECT_EQ(joyGetPos(0, &info), static_cast<MMRESULT>(JOYERR_UNPLUGGED));
    JOYINFOEX extended = {};
    extended.dwSize = sizeof(extended);
    extended.dwFlags = JOY_RETURNBUTTONS;
    EXPECT_EQ(joyGetPosEx(0, &extended), static_cast<MMRESULT>(JOYERR_UNPLUGGED));
    // Both calls failed and both are counted.
    EXPECT_EQ(win32host::JoystickCalls(), 2);
}

TEST_F(JoystickTest, PresentJoystickReportsItsButtons) {
    win32host::SetJoystickPresent(true);
    // Bits 0, 2 and 31 are set, that is buttons 1, 3 and 32. The old call reports only the low
    // four bits, 0x5, while the extended one gives the full mask and a button number of 3.
    win32host::SetJoystickButtons(1, 0x80000005u);
    JOYINFO info = {};
    EXPECT_EQ(joyGetPos(1, &info), static_cast<MMRESULT>(JOYERR_NOERROR));
    EXPECT_EQ(info.wButtons, 0x5u);  // buttons 1-4 only
    EXPECT_EQ(info.wXpos, JOY_AXIS_CENTRE);
    JOYINFOEX extended = {};
    extended.dwSize = sizeof(extended);
    extended.dwFlags = JOY_RETURNBUTTONS | JOY_RETURNPOV;
    EXPECT_EQ(joyGetPosEx(1, &extended), static_cast<MMRESULT>(JOYERR_NOERROR));
    EXPECT_EQ(extended.dwButtons, 0x80000005u);
    EXPECT_EQ(extended.dwButtonNumber, 3u);
    EXPECT_EQ(extended.dwPOV, JOY_POVCENTERED);
    // Buttons are kept per joystick: those set for number 1 do not show on number 0.
    EXPECT_EQ(joyGetPosEx(0, &extended), static_cast<MMRESULT>(JOYERR_NOERROR));
    EXPECT_EQ(extended.dwButtons, 0u);
    // Bad calls get an error, and count.
    extended.dwSize = 12;
    EXPECT_EQ(joyGetPosEx(0, &extended), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
    EXPECT_EQ(joyGetPos(0, nullptr), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
    EXPECT_EQ(joyGetPos(16, &info), static_cast<MMRESULT>(JOYERR_PARMS));
    // Three good calls and three refused ones.
    EXPECT_EQ(win32host::JoystickCalls(), 6);
}

class MemoryTest : public Win32Test {};

TEST_F(MemoryTest, GlobalAllocZeroesWhenAskedAndRefusesForeignHandles) {
    HGLOBAL block = GlobalAlloc(GPTR, 64);
    ASSERT_NE(block, nullptr);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    // GPTR asks for fixed memory, where the handle is the address itself.
    EXPECT_EQ(bytes, block);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(bytes[i], 0);
    EXPECT_EQ(GlobalSize(block), 64u);
    EXPECT_EQ(GlobalFree(block), nullptr);
    // Freeing again, or something never allocated, fails instead of corrupting.
    EXPECT_EQ(GlobalFree(block), block);
    int local = 0;
    EXPECT_EQ(GlobalFree(&local), &local);
    EXPECT_EQ(GlobalLock(&local), nullptr);
}

TEST_F(MemoryTest, ClipboardTakesTextOverAndGivesItBack) {
    HGLOBAL early = GlobalAlloc(GMEM_MOVEABLE, 1);
    EXPECT_EQ(SetClipboardData(CF_TEXT, early), nullptr);  // not open
    // A refused block still belongs to the caller, who has to free it. The block accepted further
    // down passes to the clipboard and is not freed here.
    GlobalFree(early);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 16);
    std::strcpy(static_cast<char*>(GlobalLock(text)), "KSEA KPDX");
    GlobalUnlock(text);
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(win32host::ClipboardText(), "KSEA KPDX");

    win32host::SetClipboardText("N47W122");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "N47W122");
    EXPECT_EQ(GetClipboardData(2), nullptr);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    CloseClipboard();
}

TEST_F(MemoryTest, ClipboardTextIsBoundedByItsBlock) {
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 4);
    // Written through the handle without a lock, which needs the handle to be the block's address.
    // With all four bytes used, only the block's size can tell the reader where the text ends.
    std::memcpy(text, "ABCD", 4);  // no terminator
    OpenClipboard(nullptr);
    SetClipboardData(CF_TEXT, text);
    CloseClipboard();
    EXPECT_EQ(win32host::ClipboardText(), "ABCD");
}

}  // namespace
