// The computer keyboard (hooks, key state, key codes), the joystick and the few
// system metrics the system asks for.
#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "win32/host.h"
#include "win32/internal.h"

namespace {

// Keyboard state lives in arrays indexed by virtual key code, which KeyEvent changes and
// GetKeyState and GetAsyncKeyState read. KeyEvent records the key first, then builds the lParam
// flags and runs the installed hooks newest first; a nonzero answer from a hook ends the chain and
// makes KeyEvent return false. A hook can also pass the key on itself through CallNextHookEx, and
// the set behind hooksCalled keeps that to one call per hook and key. Joystick calls answer from
// values set through win32host, with the axes centred.
constexpr int kKeyCount = 256;
constexpr UINT kJoystickCount = 16;
constexpr DWORD kSimulatorThreadId = 1;
// A 2004 desktop.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Key flags of a keyboard hook's lParam.
constexpr uint32_t kRepeatCountOne = 1;
constexpr int kScanCodeShift = 16;
constexpr uint32_t kExtendedKey = 1u << 24;
constexpr uint32_t kAltDown = 1u << 29;
constexpr uint32_t kWasDown = 1u << 30;
constexpr uint32_t kReleased = 1u << 31;

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
};

// Oldest first; the chain runs from the back.
std::vector<Hook> hooks;
// Not rewound by ResetInput, so a handle kept from before a reset does not match a hook installed
// after it.
uintptr_t nextHook = 0x20000;
constexpr uintptr_t kHookStep = 0x10;
// The hooks already called for the key being delivered, so that one reached
// through CallNextHookEx is not called again by the chain.
std::set<HHOOK>* hooksCalled = nullptr;

// Each key as KeyEvent last reported it; the generic shift, control and alt are combined with
// their sides only on reading, in IsDown.
std::array<bool, kKeyCount> keyDown{};
// Flips when a key goes from up to down, for every key and not just the lock keys; a repeated down
// leaves it alone.
std::array<bool, kKeyCount> keyToggled{};
// Set by every down event, repeats included, and cleared by the GetAsyncKeyState call that reports
// it.
std::array<bool, kKeyCount> pressedSinceAsync{};

bool joystickPresent = false;
// One bit mask of held buttons per joystick id.
std::array<DWORD, kJoystickCount> joystickButtons{};
int joystickCalls = 0;

// Set-1 scan codes of a US keyboard, and the character each key types unshifted.
// Where keys share a scan code, the one listed first is what a scan code maps back
// to (the navigation key before its keypad twin, the generic modifier first).
struct KeyCode {
    UINT virtualKey;
    UINT scanCode;
    UINT character;
    // Tells apart keys that share a scan code, such as left and right control (both 0x1D).
    bool extended;
};

// Searches take the first match, so the order matters: 0x53 maps back to VK_DELETE and not
// VK_DECIMAL, and 0x2A to VK_SHIFT and not VK_LSHIFT.
constexpr KeyCode kKeyCodes[] = {
    {VK_ESCAPE, 0x01, 0x1B, false}, {VK_BACK, 0x0E, '\b', false},  {VK_TAB, 0x0F, '\t', false},
    {VK_RETURN, 0x1C, '\r', false}, {VK_CONTROL, 0x1D, 0, false},  {VK_SHIFT, 0x2A, 0, false},
    {VK_MENU, 0x38, 0, false},      {VK_SPACE, 0x39, ' ', false},  {VK_CAPITAL, 0x3A, 0, false},
    {VK_HOME, 0x47, 0, true},       {VK_UP, 0x48, 0, true},        {VK_PRIOR, 0x49, 0, true},
    {VK_LEFT, 0x4B, 0, true},       {VK_RIGHT, 0x4D, 0, true},     {VK_END, 0x4F, 0, true},
    {VK_DOWN, 0x50, 0, true},       {VK_NEXT, 0x51, 0, true},      {VK_INSERT, 0x52, 0, true},
    {VK_DELETE, 0x53, 0, true},     {VK_OEM_MINUS, 0x0C, '-', false}, {VK_OEM_PLUS, 0x0D, '=', false},
    {VK_OEM_PERIOD, 0x34, '.', false}, {VK_OEM_2, 0x35, '/', false}, {VK_MULTIPLY, 0x37, '*', false},
    {VK_SUBTRACT, 0x4A, '-', false}, {VK_ADD, 0x4E, '+', false},   {VK_DECIMAL, 0x53, '.', false},
    {VK_DIVIDE, 0x35, '/', true},   {VK_LSHIFT, 0x2A, 0, false},   {VK_RSHIFT, 0x36, 0, false},
    {VK_LCONTROL, 0x1D, 0, false},  {VK_RCONTROL, 0x1D, 0, true},  {VK_LMENU, 0x38, 0, false},
    {VK_RMENU, 0x38, 0, true},
    {VK_NUMPAD0 + 7, 0x47, '7', false}, {VK_NUMPAD0 + 8, 0x48, '8', false}, {VK_NUMPAD0 + 9, 0x49, '9', false},
    {VK_NUMPAD0 + 4, 0x4B, '4', false}, {VK_NUMPAD0 + 5, 0x4C, '5', false}, {VK_NUMPAD0 + 6, 0x4D, '6', false},
    {VK_NUMPAD0 + 1, 0x4F, '1', false}, {VK_NUMPAD0 + 2, 0x50, '2', false}, {VK_NUMPAD0 + 3, 0x51, '3', false},
    {VK_NUMPAD0 + 0, 0x52, '0', false},
};

// The letter rows, left to right, with their first scan codes.
constexpr char kTopRow[] = "QWERTYUIOP";   // from 0x10
constexpr char kMiddleRow[] = "ASDFGHJKL";  // from 0x1E
constexpr char kBottomRow[] = "ZXCVBNM";    // from 0x2C
constexpr int kFunctionKeys = 12;

// Adds the keys whose scan codes run on without a gap along a row. None of them repeats a scan
// code of the table, so appending them changes no reverse look-up.
std::vector<KeyCode> BuildKeyCodes() {
    std::vector<KeyCode> codes(std::begin(kKeyCodes), std::end(kKeyCodes));
    // Digit 1 gets 0x02 and 9 gets 0x0A; 0 follows 9 on the keyboard, so it is added separately
    // with 0x0B.
    for (UINT digit = 1; digit <= 9; ++digit) codes.push_back({'0' + digit, 0x01 + digit, '0' + digit, false});
    codes.push_back({'0', 0x0B, '0', false});
    // A letter's virtual key is its upper-case ASCII code, so one character fills both fields: E,
    // at index 2, gets scan code 0x12.
    for (UINT i = 0; kTopRow[i] != '\0'; ++i) codes.push_back({static_cast<UINT>(kTopRow[i]), 0x10 + i, static_cast<UINT>(kTopRow[i]), false});
    for (UINT i = 0; kMiddleRow[i] != '\0'; ++i) codes.push_back({static_cast<UINT>(kMiddleRow[i]), 0x1E + i, static_cast<UINT>(kMiddleRow[i]), false});
    for (UINT i = 0; kBottomRow[i] != '\0'; ++i) codes.push_back({static_cast<UINT>(kBottomRow[i]), 0x2C + i, static_cast<UINT>(kBottomRow[i]), false});
    // F1 to F10 run from 0x3B to 0x44, but F11 and F12 lie apart at 0x57 and 0x58.
    for (UINT i = 0; i < kFunctionKeys; ++i) codes.push_back({VK_F1 + i, i < 10 ? 0x3B + i : 0x57 + (i - 10), 0, false});
    return codes;
}

// Built on first use and constant from then on, which keeps the pointers that CodeOfKey returns
// valid.
const std::vector<KeyCode>& KeyCodes() {
    static const std::vector<KeyCode> codes = BuildKeyCodes();
    return codes;
}

const KeyCode* CodeOfKey(UINT virtualKey) {
    for (const KeyCode& code : KeyCodes()) {
        if (code.virtualKey == virtualKey) return &code;
    }
    return nullptr;
}

bool ValidKey(int virtualKey) { return virtualKey >= 0 && virtualKey < kKeyCount; }

// The generic shift, control and alt keys are down while either side is.
bool IsDown(int virtualKey) {
    switch (virtualKey) {
        case VK_SHIFT: return keyDown[VK_SHIFT] || keyDown[VK_LSHIFT] || keyDown[VK_RSHIFT];
        case VK_CONTROL: return keyDown[VK_CONTROL] || keyDown[VK_LCONTROL] || keyDown[VK_RCONTROL];
        case VK_MENU: return keyDown[VK_MENU] || keyDown[VK_LMENU] || keyDown[VK_RMENU];
        // Indexes without a check, so the caller must have tested the key with ValidKey.
        default: return keyDown[static_cast<size_t>(virtualKey)];
    }
}

bool HookAlive(HHOOK handle) {
    return std::any_of(hooks.begin(), hooks.end(), [handle](const Hook& hook) { return hook.handle == handle; });
}

HOOKPROC ProcOf(HHOOK handle) {
    for (const Hook& hook : hooks) {
        if (hook.handle == handle) return hook.proc;
    }
    return nullptr;
}

// Hooks newest first, as the chain runs.
std::vector<HHOOK> Chain() {
    // A copy of the handles, so that a hook may install or remove hooks while the chain is being
    // walked.
    std::vector<HHOOK> chain;
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) chain.push_back(it->handle);
    return chain;
}

// The handle must belong to an installed hook, because the result of ProcOf is called unchecked.
// It is marked before the call, so a CallNextHookEx made from inside the hook already skips it.
LRESULT CallHook(HHOOK handle, int code, WPARAM wParam, LPARAM lParam) {
    if (hooksCalled != nullptr) hooksCalled->insert(handle);
    return ProcOf(handle)(code, wParam, lParam);
}

// True when a hook swallowed the key.
bool RunHooks(WPARAM virtualKey, LPARAM flags) {
    std::set<HHOOK> called;
    // A hook may cause another key event while it runs. That inner delivery gets a set of its own,
    // and the outer set is put back at the end.
    std::set<HHOOK>* outer = hooksCalled;
    hooksCalled = &called;
    bool swallowed = false;
    for (HHOOK handle : Chain()) {
        // With A, B and C installed in that order, C runs first. If C calls CallNextHookEx, B runs
        // from there; should C then return 0, the loop passes over B and goes on to A. A hook
        // removed in the meantime is skipped too.
        if (!HookAlive(handle) || called.count(handle) != 0) continue;
        if (CallHook(handle, HC_ACTION, virtualKey, flags) != 0) {
            swallowed = true;
            break;
        }
    }
    hooksCalled = outer;
    return swallowed;
}

// The first press of A gives 0x001E0001; releasing right control gives 0xC11D0001 (released, was
// down, extended, scan code 0x1D, count 1). A key without a table entry keeps scan code 0. The Alt
// bit is added by KeyEvent.
LPARAM KeyFlags(int virtualKey, bool down, bool wasDown) {
    uint32_t flags = kRepeatCountOne;
    if (const KeyCode* code = CodeOfKey(static_cast<UINT>(virtualKey))) {
        flags |= code->scanCode << kScanCodeShift;
        if (code->extended) flags |= kExtendedKey;
    }
    // A release always follows a down, so Windows sets "was down" on every release.
    if (!down || wasDown) flags |= kWasDown;
    if (!down) flags |= kReleased;
    return static_cast<LPARAM>(flags);
}

}  // namespace

void win32impl::ResetInput() {
    hooks.clear();
    keyDown.fill(false);
    keyToggled.fill(false);
    pressedSinceAsync.fill(false);
    joystickPresent = false;
    joystickButtons.fill(0);
    joystickCalls = 0;
}

// The module and thread arguments are ignored, so a hook sees the keys of every KeyEvent. New
// hooks go to the back of the list, which makes them first in the chain.
HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD) {
    if (idHook != WH_KEYBOARD || proc == nullptr) {
        win32impl::SetError(idHook != WH_KEYBOARD ? ERROR_INVALID_HOOK_FILTER : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HHOOK handle = reinterpret_cast<HHOOK>(nextHook);
    nextHook += kHookStep;
    hooks.push_back({handle, proc});
    return handle;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook) {
    const size_t before = hooks.size();
    std::erase_if(hooks, [hook](const Hook& h) { return h.handle == hook; });
    if (hooks.size() == before) {
        win32impl::SetError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    const std::vector<HHOOK> chain = Chain();
    // Windows ignores the handle's value today; an unknown one starts at the top.
    auto it = std::find(chain.begin(), chain.end(), hook);
    it = it == chain.end() ? chain.begin() : it + 1;
    for (; it != chain.end(); ++it) {
        // Without the test of hooksCalled, a hook passing an unknown handle would start at the top
        // and could call itself without end. Outside a key delivery there is no set, and only
        // removed hooks are skipped.
        if (!HookAlive(*it) || (hooksCalled != nullptr && hooksCalled->count(*it) != 0)) continue;
        return CallHook(*it, code, wParam, lParam);
    }
    // The end of the chain answers 0, which RunHooks reads as not swallowed.
    return 0;
}

DWORD WINAPI GetCurrentThreadId(void) { return kSimulatorThreadId; }

SHORT WINAPI GetKeyState(int virtualKey) {
    if (!ValidKey(virtualKey)) return 0;
    // The high bit says down and the low bit toggled: a key that is both gives 0x8001, negative as
    // a SHORT.
    const uint16_t state = (IsDown(virtualKey) ? 0x8000 : 0) | (keyToggled[static_cast<size_t>(virtualKey)] ? 1 : 0);
    return static_cast<SHORT>(state);
}

SHORT WINAPI GetAsyncKeyState(int virtualKey) {
    if (!ValidKey(virtualKey)) return 0;
    const size_t key = static_cast<size_t>(virtualKey);
    const uint16_t state = (IsDown(virtualKey) ? 0x8000 : 0) | (pressedSinceAsync[key] ? 1 : 0);
    // Reading uses up the low bit; the next call reports it as 0 unless another down event came in
    // between.
    pressedSinceAsync[key] = false;
    return static_cast<SHORT>(state);
}

UINT WINAPI MapVirtualKeyA(UINT code, UINT mapType) {
    switch (mapType) {
        case MAPVK_VK_TO_VSC: {
            const KeyCode* key = CodeOfKey(code);
            // The extended flag is not part of the answer, so left and right control both give
            // 0x1D.
            return key != nullptr ? key->scanCode : 0;
        }
        case MAPVK_VSC_TO_VK:
            for (const KeyCode& key : KeyCodes()) {
                if (key.scanCode == code) return key.virtualKey;
            }
            return 0;
        case MAPVK_VK_TO_CHAR: {
            const KeyCode* key = CodeOfKey(code);
            return key != nullptr ? key->character : 0;
        }
        default: return 0;
    }
}

int WINAPI GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN: return kScreenWidth;
        case SM_CYSCREEN: return kScreenHeight;
        case SM_SWAPBUTTON: return 0;
        default: return 0;
    }
}

MMRESULT WINAPI joyGetPos(UINT joystickId, LPJOYINFO info) {
    // Counted before the checks, so failed calls count as well.
    ++joystickCalls;
    if (info == nullptr) return MMSYSERR_INVALPARAM;
    if (joystickId >= kJoystickCount) return JOYERR_PARMS;
    if (!joystickPresent) return JOYERR_UNPLUGGED;
    info->wXpos = JOY_AXIS_CENTRE;
    info->wYpos = JOY_AXIS_CENTRE;
    info->wZpos = JOY_AXIS_CENTRE;
    // joyGetPos knows buttons 1 to 4 only.
    info->wButtons = joystickButtons[joystickId] & 0xFu;
    return JOYERR_NOERROR;
}

MMRESULT WINAPI joyGetPosEx(UINT joystickId, LPJOYINFOEX info) {
    ++joystickCalls;
    // The caller must set dwSize before the call. Fields that dwFlags does not ask for are left as
    // they were.
    if (info == nullptr || info->dwSize != sizeof(JOYINFOEX)) return MMSYSERR_INVALPARAM;
    if (joystickId >= kJoystickCount) return JOYERR_PARMS;
    if (!joystickPresent) return JOYERR_UNPLUGGED;
    const DWORD flags = info->dwFlags;
    if (flags & JOY_RETURNX) info->dwXpos = JOY_AXIS_CENTRE;
    if (flags & JOY_RETURNY) info->dwYpos = JOY_AXIS_CENTRE;
    if (flags & JOY_RETURNZ) info->dwZpos = JOY_AXIS_CENTRE;
    if (flags & JOY_RETURNR) info->dwRpos = JOY_AXIS_CENTRE;
    if (flags & JOY_RETURNU) info->dwUpos = JOY_AXIS_CENTRE;
    if (flags & JOY_RETURNV) info->dwVpos = JOY_AXIS_CENTRE;
    if (flags & JOY_RETURNPOV) info->dwPOV = JOY_POVCENTERED;
    if (flags & JOY_RETURNBUTTONS) {
        const DWORD buttons = joystickButtons[joystickId];
        info->dwButtons = buttons;
        // The number of buttons held.
        info->dwButtonNumber = static_cast<DWORD>(__builtin_popcount(buttons));
    }
    return JOYERR_NOERROR;
}

namespace win32host {

bool KeyEvent(int virtualKey, bool down) {
    if (!ValidKey(virtualKey)) return false;
    const size_t key = static_cast<size_t>(virtualKey);
    const bool wasDown = keyDown[key];
    // Stored before the hooks run, so a hook that asks for the key state sees the new one, and a
    // swallowed key still changes it.
    keyDown[key] = down;
    if (down) {
        pressedSinceAsync[key] = true;
        if (!wasDown) keyToggled[key] = !keyToggled[key];
    }
    // Alt's own release still carries the Alt flag.
    const bool isAlt = virtualKey == VK_MENU || virtualKey == VK_LMENU || virtualKey == VK_RMENU;
    uint32_t flags = static_cast<uint32_t>(KeyFlags(virtualKey, down, wasDown));
    // The state is already updated here, so pressing Alt carries the flag by itself, while its
    // release needs the second test.
    if (IsDown(VK_MENU) || (!down && isAlt)) flags |= kAltDown;
    return !RunHooks(static_cast<WPARAM>(virtualKey), static_cast<LPARAM>(flags));
}

// One switch for all joystick ids; the button masks are kept while it is off.
void SetJoystickPresent(bool present) { joystickPresent = present; }

void SetJoystickButtons(UINT joystickId, DWORD buttons) {
    if (joystickId < kJoystickCount) joystickButtons[joystickId] = buttons;
}

int JoystickCalls() { return joystickCalls; }

}  // namespace win32host
