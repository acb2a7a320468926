/*
 * Turns presses from four sources into the few words of the CduKeyTable: the mouse on the Keyboard
 * gauge, the polled key assignments, the keyboard hook and the hub's remote commands. Line-select
 * keys have a word each, while function keys share one code word and typed characters another. The
 * hook acts while keyboard entry is on and the polling while it is off; a paste alone bypasses the
 * table and writes the scratchpad itself. The gauge callback also lights the overlays from the
 * FMC's state and the battery bus.
 */
#include "fmc/frame/key_sources.h"

#include <cstring>

#include "fmc/frame/cdu_keys.h"
#include "fmc/records/fmc_data.h"
#include "fmc/frame/fmc_module.h"
#include "gaugekit/gauge_guard.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"

// 1 when the next press of the +/- key types '-', 0 when it types '+'. The mouse and the polled
// assignments work on it; the hook and the remote keys post their signs directly and leave it
// alone.
int32_t CduPlusMinusToggle = 1;
// Counts as powered until an electrical record has been read.
int32_t keyboardPowerWord = BUS_POWERED;

namespace {

// Bit 30 of a hook's key data: the key was down before (a repeat or a release).
constexpr LPARAM kKeyWasDown = 1 << 30;
// Hook codes: 0 the message is being removed, 3 it is only looked at.
constexpr int kHookNoRemove = 3;
// Modifier bits of the hub's key-event test.
constexpr int32_t kModifierShift = 1;
// The bits add up and the hook compares the whole sum, so Ctrl alone is 2, while Ctrl with Shift
// is 3 and no longer counts as a plain Ctrl.
constexpr int32_t kModifierCtrl = 2;
constexpr int32_t kModifierAlt = 4;
constexpr int32_t kModifierTab = 8;
// The most characters a paste puts into the scratchpad.
constexpr int kPasteChars = 23;

// ---- Posting into the CduKeyTable ----------------------------------------------------

int32_t* LineSelectWord(int slot) {
    if (cduKeyTable == nullptr) return nullptr;
    CduKeyTable& keys = *cduKeyTable;
    // Right comes before left in each row, in the numbering of LineSelectSlot: slot 0 is 1R, slot
    // 1 is 1L and slot 11 is 6L. Reordering this list would make presses land on the opposite side
    // or another row.
    int32_t* const words[kLineSelectKeys] = {
        keys.lineSelect1R, keys.lineSelect1L, keys.lineSelect2R, keys.lineSelect2L,
        keys.lineSelect3R, keys.lineSelect3L, keys.lineSelect4R, keys.lineSelect4L,
        keys.lineSelect5R, keys.lineSelect5L, keys.lineSelect6R, keys.lineSelect6L,
    };
    // A slot outside the table gives null, and the callers drop the press.
    return slot >= 0 && slot < kLineSelectKeys ? words[slot] : nullptr;
}

void PostLineSelect(int row, bool left) {
    int32_t* word = LineSelectWord(LineSelectSlot(row, left));
    if (word != nullptr) *word = 1;
}

// There is one word for all function keys, so a second code posted before the first is read
// replaces it. PostCharacter has the same limit for typed characters.
void PostKeyCode(int32_t code) {
    if (cduKeyTable != nullptr && cduKeyTable->functionKeyCode != nullptr) *cduKeyTable->functionKeyCode = code;
}

void PostCharacter(char character) {
    if (cduKeyTable != nullptr && cduKeyTable->typedCharacter != nullptr) *cduKeyTable->typedCharacter = character;
}

void SetKeyboardMode(int32_t on) {
    if (cduKeyTable != nullptr && cduKeyTable->keyboardEntryMode != nullptr) *cduKeyTable->keyboardEntryMode = on;
}

bool KeyboardModeOn() {
    return cduKeyTable != nullptr && cduKeyTable->keyboardEntryMode != nullptr && *cduKeyTable->keyboardEntryMode != 0;
}

// ---- The Keyboard gauge's mouse routines ---------------------------------------------

template <int Row, bool Left>
BOOL FSAPI CduLineSelectKey(PPIXPOINT, FLAGS32) {
    PostLineSelect(Row, Left);
    return 1;
}

// Every key but a few sends the next +/- press back to typing '-'.
template <int32_t Code, bool ResetsToggle>
BOOL FSAPI CduFunctionKey(PPIXPOINT, FLAGS32) {
    if (ResetsToggle) CduPlusMinusToggle = 1;
    PostKeyCode(Code);
    return 1;
}

// Leaves the +/- toggle as it is, so a '+' that was due next is still due after EXEC.
BOOL FSAPI CduExecKey(PPIXPOINT, FLAGS32) {
    PostKeyCode(KEY_EXEC);
    return 1;
}

// Held for more than half a second, CLR clears the whole scratchpad, at the
// moment the half second is over. The wait runs on the simulator's thread.
BOOL FSAPI CduClrKey(PPIXPOINT, FLAGS32) {
    const DWORD clickTick = GetTickCount();
    CduPlusMinusToggle = 1;
    // GetAsyncKeyState reports the physical buttons. With the buttons swapped the main click is
    // the physical right one, number 2, and asking for 1 would see it as released at once.
    const int button = GetSystemMetrics(SM_SWAPBUTTON) ? 2 : 1;
    for (;;) {
        // The high bit is set while the button is down. Letting go before the time is up posts the
        // plain CLR, so one click posts either CLR or the full clear, not both.
        if ((GetAsyncKeyState(button) & 0x8000) == 0) {
            PostKeyCode(KEY_CLR);
            return 1;
        }
        // The unsigned difference stays right when the tick count wraps during the hold.
        if (GetTickCount() - clickTick > kClrHoldMs) {
            PostKeyCode(KEY_CLR_ALL);
            return 1;
        }
        // Each poll gives the clock a millisecond, so the wait ends on any clock.
        Sleep(1);
    }
}

// The key rectangles pass letters in lower case. The hook and the remote keys do the same, so the
// reader of typedCharacter gets one form from every source.
template <char Character>
BOOL FSAPI CduLetterKey(PPIXPOINT, FLAGS32) {
    CduPlusMinusToggle = 1;
    PostCharacter(Character);
    return 1;
}

template <char Character>
BOOL FSAPI CduDigitKey(PPIXPOINT, FLAGS32) {
    CduPlusMinusToggle = 1;
    PostCharacter(Character);
    return 1;
}

BOOL FSAPI CduSlashKey(PPIXPOINT, FLAGS32) {
    CduPlusMinusToggle = 1;
    PostCharacter('/');
    return 1;
}

// Alternates '-' and '+', starting with '-'.
BOOL FSAPI CduPlusMinusKey(PPIXPOINT, FLAGS32) {
    // From load, three presses in a row type '-', '+', '-'. A letter, digit or other resetting key
    // in between starts again at '-'.
    if (CduPlusMinusToggle == 1) {
        PostCharacter('-');
        CduPlusMinusToggle = 0;
    } else {
        PostCharacter('+');
        CduPlusMinusToggle = 1;
    }
    return 1;
}

// A value outside the range is first brought to the limit, and that press does nothing more.
// Inside the range it moves by one and stops at the limit; testing before the decrement also keeps
// the unsigned value from wrapping.
template <int Step>
BOOL FSAPI CduBrightnessKey(PPIXPOINT, FLAGS32) {
    if (cduKeyTable == nullptr || cduKeyTable->brightness == nullptr) return 1;
    uint32_t& knob = *cduKeyTable->brightness;
    if (Step > 0) {
        if (knob > kBrightnessMax) knob = kBrightnessMax;
        else if (knob < kBrightnessMax) ++knob;
    } else {
        if (knob < kBrightnessMin) knob = kBrightnessMin;
        else if (knob > kBrightnessMin) --knob;
    }
    return 1;
}

// ATC and FMC COMM share one routine: their keys have no function.
constexpr PMOUSE_FUNCTION kInopKey = CduFunctionKey<KEY_INOP, false>;

// ---- The Keyboard gauge -----------------------------------------------------------------

#define KEY_RECT(x, y, w, h, cursor, fn) \
    {MOUSE_RECT_CHILD, {x, y, w, h}, cursor, 0, MOUSE_LEFTSINGLE, 0, GuardedMouse<fn>, nullptr, nullptr, 0}
// The parentheses around the routine are needed: the preprocessor would otherwise split the
// template arguments at their comma and see one macro argument too many. The function-key rows
// below wrap theirs for the same reason.
#define LSK(x, y, row, left) KEY_RECT(x, y, 22, 17, CURSOR_HAND, (CduLineSelectKey<row, left>))
#define FUNCTION_KEY(x, y, fn) KEY_RECT(x, y, 34, 25, CURSOR_HAND, fn)
#define DIGIT_KEY(x, y, fn) KEY_RECT(x, y, 18, 19, CURSOR_HAND, fn)
#define LETTER_KEY(x, y, fn) KEY_RECT(x, y, 24, 24, CURSOR_HAND, fn)

// The CDU face's keys in bitmap pixels (318 x 481): line-select keys, the
// function keys on a grid of five columns and four rows, EXEC, the digit block,
// the letter block and the two brightness keys.
MOUSERECT keyboardMouse[] = {
    {MOUSE_RECT_PARENT, {0, 0, 318, 481}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
    LSK(6, 51, 1, true), LSK(6, 76, 2, true), LSK(6, 101, 3, true),
    LSK(6, 128, 4, true), LSK(6, 154, 5, true), LSK(6, 178, 6, true),
    LSK(292, 51, 1, false), LSK(292, 76, 2, false), LSK(292, 101, 3, false),
    LSK(292, 128, 4, false), LSK(292, 154, 5, false), LSK(292, 178, 6, false),
    FUNCTION_KEY(37, 227, (CduFunctionKey<KEY_INIT_REF, false>)),
    FUNCTION_KEY(77, 227, (CduFunctionKey<KEY_RTE, false>)),
    FUNCTION_KEY(117, 227, (CduFunctionKey<KEY_DEP_ARR, true>)),
    FUNCTION_KEY(157, 227, kInopKey),
    FUNCTION_KEY(197, 227, (CduFunctionKey<KEY_VNAV, true>)),
    FUNCTION_KEY(37, 257, (CduFunctionKey<KEY_FIX, true>)),
    FUNCTION_KEY(77, 257, (CduFunctionKey<KEY_LEGS, true>)),
    FUNCTION_KEY(117, 257, (CduFunctionKey<KEY_HOLD, true>)),
    FUNCTION_KEY(157, 257, kInopKey),
    FUNCTION_KEY(197, 257, (CduFunctionKey<KEY_PROG, true>)),
    FUNCTION_KEY(37, 287, (CduFunctionKey<KEY_MENU, false>)),
    FUNCTION_KEY(77, 287, (CduFunctionKey<KEY_NAV_RAD, false>)),
    FUNCTION_KEY(37, 317, (CduFunctionKey<KEY_PREV_PAGE, false>)),
    FUNCTION_KEY(77, 317, (CduFunctionKey<KEY_NEXT_PAGE, false>)),
    FUNCTION_KEY(245, 256, CduExecKey),
    DIGIT_KEY(41, 349, CduDigitKey<'1'>), DIGIT_KEY(71, 349, CduDigitKey<'2'>), DIGIT_KEY(101, 349, CduDigitKey<'3'>),
    DIGIT_KEY(41, 379, CduDigitKey<'4'>), DIGIT_KEY(71, 379, CduDigitKey<'5'>), DIGIT_KEY(101, 379, CduDigitKey<'6'>),
    DIGIT_KEY(41, 410, CduDigitKey<'7'>), DIGIT_KEY(71, 410, CduDigitKey<'8'>), DIGIT_KEY(101, 410, CduDigitKey<'9'>),
    DIGIT_KEY(41, 441, CduDigitKey<'.'>), DIGIT_KEY(71, 441, CduDigitKey<'0'>), DIGIT_KEY(101, 441, CduPlusMinusKey),
    LETTER_KEY(132, 288, CduLetterKey<'a'>), LETTER_KEY(163, 288, CduLetterKey<'b'>),
    LETTER_KEY(194, 288, CduLetterKey<'c'>), LETTER_KEY(226, 288, CduLetterKey<'d'>),
    LETTER_KEY(256, 288, CduLetterKey<'e'>),
    LETTER_KEY(132, 318, CduLetterKey<'f'>), LETTER_KEY(163, 318, CduLetterKey<'g'>),
    LETTER_KEY(194, 318, CduLetterKey<'h'>), LETTER_KEY(226, 318, CduLetterKey<'i'>),
    LETTER_KEY(256, 318, CduLetterKey<'j'>),
    LETTER_KEY(132, 349, CduLetterKey<'k'>), LETTER_KEY(163, 349, CduLetterKey<'l'>),
    LETTER_KEY(194, 349, CduLetterKey<'m'>), LETTER_KEY(226, 349, CduLetterKey<'n'>),
    LETTER_KEY(256, 349, CduLetterKey<'o'>),
    LETTER_KEY(132, 379, CduLetterKey<'p'>), LETTER_KEY(163, 379, CduLetterKey<'q'>),
    LETTER_KEY(194, 379, CduLetterKey<'r'>), LETTER_KEY(226, 379, CduLetterKey<'s'>),
    LETTER_KEY(256, 379, CduLetterKey<'t'>),
    LETTER_KEY(132, 410, CduLetterKey<'u'>), LETTER_KEY(163, 410, CduLetterKey<'v'>),
    LETTER_KEY(194, 410, CduLetterKey<'w'>), LETTER_KEY(226, 410, CduLetterKey<'x'>),
    LETTER_KEY(256, 410, CduLetterKey<'y'>),
    LETTER_KEY(132, 441, CduLetterKey<'z'>),
    LETTER_KEY(163, 441, (CduFunctionKey<KEY_CLR_ALL, true>)),
    LETTER_KEY(194, 441, (CduFunctionKey<KEY_DEL, true>)),
    LETTER_KEY(226, 441, CduSlashKey),
    LETTER_KEY(256, 441, CduClrKey),
    KEY_RECT(266, 225, 15, 20, CURSOR_UPARROW, CduBrightnessKey<1>),
    KEY_RECT(251, 225, 15, 20, CURSOR_DOWNARROW, CduBrightnessKey<-1>),
    {MOUSE_RECT_END_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
    {MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
};
// The 71 are 12 line-select keys, 14 function keys, EXEC, 12 in the digit block, 30 in the letter
// block and 2 for brightness. The other three entries open the parent, close it and end the list.
static_assert(sizeof(keyboardMouse) / sizeof(keyboardMouse[0]) == 71 + 3, "71 key rectangles in one parent");

#undef KEY_RECT
#undef LSK
#undef FUNCTION_KEY
#undef DIGIT_KEY
#undef LETTER_KEY

// The face and its six overlays, each the child of the one before.
#define KEYBOARD_IMAGE(resource, x, y, children) \
    {{ELEMENT_TYPE_STATIC_IMAGE, resource, {x, y}, {0, 0}, nullptr, children, nullptr, IMAGE_USE_TRANSPARENCY, 0, 0, nullptr}}
// Written from the innermost image outward, because each child list needs the address of an
// element that is already defined. The face comes last and is the root.
ELEMENT_STATIC_IMAGE execBarElement = KEYBOARD_IMAGE(BITMAP_EXEC_LIGHT, 1, 266, nullptr);
PELEMENT_HEADER legendsChildren[] = {&execBarElement.header, nullptr};
ELEMENT_STATIC_IMAGE legendsElement = KEYBOARD_IMAGE(BITMAP_KEY_LEGENDS, 0, 0, legendsChildren);
PELEMENT_HEADER dspyChildren[] = {&legendsElement.header, nullptr};
ELEMENT_STATIC_IMAGE dspyElement = KEYBOARD_IMAGE(BITMAP_DSPY, 14, 327, dspyChildren);
PELEMENT_HEADER failChildren[] = {&dspyElement.header, nullptr};
ELEMENT_STATIC_IMAGE failElement = KEYBOARD_IMAGE(BITMAP_FAIL, 14, 364, failChildren);
PELEMENT_HEADER msgChildren[] = {&failElement.header, nullptr};
ELEMENT_STATIC_IMAGE msgElement = KEYBOARD_IMAGE(BITMAP_MSG, 291, 327, msgChildren);
PELEMENT_HEADER ofstChildren[] = {&msgElement.header, nullptr};
ELEMENT_STATIC_IMAGE ofstElement = KEYBOARD_IMAGE(BITMAP_OFST, 291, 364, ofstChildren);
PELEMENT_HEADER faceChildren[] = {&ofstElement.header, nullptr};
ELEMENT_STATIC_IMAGE faceElement = KEYBOARD_IMAGE(BITMAP_KEYBOARD_FACE, 0, 0, faceChildren);
PELEMENT_HEADER keyboardElements[] = {&faceElement.header, nullptr};
#undef KEYBOARD_IMAGE

// Each number is the count of steps down from the face, as KeyboardElement walks them, from 0 for
// the face to 6 for EXEC. A change in the nesting above must be matched here.
enum KeyboardDepth { DEPTH_FACE = 0, DEPTH_OFST, DEPTH_MSG, DEPTH_FAIL, DEPTH_DSPY, DEPTH_LEGENDS, DEPTH_EXEC };

void ShowOverlay(int depth, bool shown) {
    PELEMENT_HEADER element = KeyboardElement(depth);
    if (element == nullptr) return;
    // Touches the hidden bit alone, so the transparency flag of the image survives.
    if (shown) element->image_flags &= ~IMAGE_HIDDEN;
    else element->image_flags |= IMAGE_HIDDEN;
}

void RefreshKeyboardPower() {
    // Without an electrical record the last known bus word stays in force.
    if (electricalRecord != nullptr) keyboardPowerWord = electricalRecord->batteryBus;
}

// The assignment words the Keyboard gauge polls, each through the mouse routine
// of the key of that name.
struct PolledKey {
    // Index into the words of the key assignment record.
    int word;
    PMOUSE_FUNCTION routine;
};
// Calling the mouse routines gives an assigned key the same effect as a click, including the reset
// of the +/- toggle.
const PolledKey kPolledKeys[] = {
    {kAssignKeyboardMode, ToggleCduKeyboardMode},
    {kAssignFirstLeftKey + 0, CduLineSelectKey<1, true>},
    {kAssignFirstLeftKey + 1, CduLineSelectKey<2, true>},
    {kAssignFirstLeftKey + 2, CduLineSelectKey<3, true>},
    {kAssignFirstLeftKey + 3, CduLineSelectKey<4, true>},
    {kAssignFirstLeftKey + 4, CduLineSelectKey<5, true>},
    {kAssignFirstLeftKey + 5, CduLineSelectKey<6, true>},
    {kAssignFirstRightKey + 0, CduLineSelectKey<1, false>},
    {kAssignFirstRightKey + 1, CduLineSelectKey<2, false>},
    {kAssignFirstRightKey + 2, CduLineSelectKey<3, false>},
    {kAssignFirstRightKey + 3, CduLineSelectKey<4, false>},
    {kAssignFirstRightKey + 4, CduLineSelectKey<5, false>},
    {kAssignFirstRightKey + 5, CduLineSelectKey<6, false>},
    {kAssignInitRef, CduFunctionKey<KEY_INIT_REF, false>},
    {kAssignRte, CduFunctionKey<KEY_RTE, false>},
    {kAssignDepArr, CduFunctionKey<KEY_DEP_ARR, true>},
    {kAssignAtc, kInopKey},
    {kAssignVnav, CduFunctionKey<KEY_VNAV, true>},
    {kAssignFix, CduFunctionKey<KEY_FIX, true>},
    {kAssignLegs, CduFunctionKey<KEY_LEGS, true>},
    {kAssignHold, CduFunctionKey<KEY_HOLD, true>},
    {kAssignComm, kInopKey},
    {kAssignProg, CduFunctionKey<KEY_PROG, true>},
    {kAssignMenu, CduFunctionKey<KEY_MENU, false>},
    {kAssignNavRad, CduFunctionKey<KEY_NAV_RAD, false>},
    {kAssignPrevPage, CduFunctionKey<KEY_PREV_PAGE, false>},
    {kAssignNextPage, CduFunctionKey<KEY_NEXT_PAGE, false>},
    {kAssignExec, CduExecKey},
};

void PollKeyAssignments() {
    if (keyAssignmentRecord == nullptr) return;
    // The walk does not stop at a match, so several keys down in one update all act. Of two
    // function keys the later entry wins, as they share the code word. The routines ignore their
    // arguments, which is why null and 0 will do.
    for (const PolledKey& key : kPolledKeys) {
        if (HubKeyPressed(&keyAssignmentRecord->words[key.word], KEY_TEST_KEY_DOWN)) key.routine(nullptr, 0);
    }
}

void UpdateKeyboard() {
    RefreshKeyboardPower();
    const bool powered = BusPowered(keyboardPowerWord);
    // The bus is tested for every light, so a loss of power darkens them even while the FMC's own
    // flags stay set.
    ShowOverlay(DEPTH_EXEC, powered && fmcData.execLight != 0);
    ShowOverlay(DEPTH_MSG, powered && fmcData.fmcStateRecord.messageShowing != 0);
    ShowOverlay(DEPTH_FAIL, powered && afdsRecord != nullptr && afdsRecord->navigationFailure == NAVIGATION_FAILURE_FMC);
    // With keyboard entry on, the hook looks at the same assignments, and polling them as well
    // could post one press twice.
    if (fmcData.keyboardEntryMode == 0) PollKeyAssignments();
}

// ---- The keyboard hook ----------------------------------------------------------------

enum HookAction { HOOK_LINE_SELECT, HOOK_MODE_OFF, HOOK_SWALLOW, HOOK_KEY_CODE };
struct HookAssignment {
    int word;
    HookAction action;
    int32_t value;   // the line-select slot or the key code
};
// Searched from the top, and the first match ends the search: if two entries carry the same key
// combination, the upper one acts. Left keys have the even values 0 to 10 and right keys the odd
// values 1 to 11, the reverse of the slot numbering.
const HookAssignment kHookAssignments[] = {
    {kAssignFirstLeftKey + 0, HOOK_LINE_SELECT, 0}, {kAssignFirstLeftKey + 1, HOOK_LINE_SELECT, 2},
    {kAssignFirstLeftKey + 2, HOOK_LINE_SELECT, 4}, {kAssignFirstLeftKey + 3, HOOK_LINE_SELECT, 6},
    {kAssignFirstLeftKey + 4, HOOK_LINE_SELECT, 8}, {kAssignFirstLeftKey + 5, HOOK_LINE_SELECT, 10},
    {kAssignFirstRightKey + 0, HOOK_LINE_SELECT, 1}, {kAssignFirstRightKey + 1, HOOK_LINE_SELECT, 3},
    {kAssignFirstRightKey + 2, HOOK_LINE_SELECT, 5}, {kAssignFirstRightKey + 3, HOOK_LINE_SELECT, 7},
    {kAssignFirstRightKey + 4, HOOK_LINE_SELECT, 9}, {kAssignFirstRightKey + 5, HOOK_LINE_SELECT, 11},
    {kAssignKeyboardMode, HOOK_MODE_OFF, 0},
    {kAssignAtc, HOOK_SWALLOW, 0},
    {kAssignComm, HOOK_SWALLOW, 0},
    {kAssignDepArr, HOOK_KEY_CODE, KEY_DEP_ARR},
    {kAssignExec, HOOK_KEY_CODE, KEY_EXEC},
    {kAssignFix, HOOK_KEY_CODE, KEY_FIX},
    {kAssignHold, HOOK_KEY_CODE, KEY_HOLD},
    {kAssignInitRef, HOOK_KEY_CODE, KEY_INIT_REF},
    {kAssignLegs, HOOK_KEY_CODE, KEY_LEGS},
    {kAssignMenu, HOOK_KEY_CODE, KEY_MENU},
    {kAssignNavRad, HOOK_KEY_CODE, KEY_NAV_RAD},
    {kAssignNextPage, HOOK_KEY_CODE, KEY_NEXT_PAGE},
    {kAssignPrevPage, HOOK_KEY_CODE, KEY_PREV_PAGE},
    {kAssignProg, HOOK_KEY_CODE, KEY_PROG},
    {kAssignRte, HOOK_KEY_CODE, KEY_RTE},
    {kAssignVnav, HOOK_KEY_CODE, KEY_VNAV},
};

// The slots of kHookAssignments are LineSelectSlot(row, left): 1L is slot 1.
int LineSelectSlotOfHookValue(int32_t value) { return static_cast<int>(value ^ 1); }

// GetKeyState returns a negative value while a key is down. Tab counts as a modifier here, so a
// letter pressed with Tab held is not typed into the CDU.
int32_t HeldModifiers() {
    int32_t modifiers = 0;
    if (GetKeyState(VK_SHIFT) < 0) modifiers |= kModifierShift;
    if (GetKeyState(VK_CONTROL) < 0) modifiers |= kModifierCtrl;
    if (GetKeyState(VK_TAB) < 0) modifiers |= kModifierTab;
    if (GetKeyState(VK_MENU) < 0) modifiers |= kModifierAlt;
    return modifiers;
}

bool ApplyHookAssignment(int32_t modifiers, int32_t virtualKey) {
    if (keyAssignmentRecord == nullptr) return false;
    for (const HookAssignment& assignment : kHookAssignments) {
        // The first matching entry decides, and the result is true even if its word is not bound.
        // The hook then swallows the key, so an assigned key does not reach the simulator as well.
        if (!HubKeyEventMatches(&keyAssignmentRecord->words[assignment.word], 1, modifiers, virtualKey)) continue;
        switch (assignment.action) {
            case HOOK_LINE_SELECT: {
                // Flipping the lowest bit turns the table's value into a slot: 0 for 1L becomes
                // slot 1, and 1 for 1R becomes slot 0.
                int32_t* word = LineSelectWord(LineSelectSlotOfHookValue(assignment.value));
                if (word != nullptr) *word = 1;
                break;
            }
            // The hook gets here only while keyboard entry is on, so this combination can only end
            // it. Switching on goes through the polled ToggleCduKeyboardMode.
            case HOOK_MODE_OFF: SetKeyboardMode(0); break;
            // ATC and FMC COMM have no function, but their keys are still withheld from the
            // simulator.
            case HOOK_SWALLOW: break;
            case HOOK_KEY_CODE: PostKeyCode(assignment.value); break;
        }
        return true;
    }
    return false;
}

// Ctrl+V: the clipboard's text, unchanged and cut to 23 characters, becomes the
// scratchpad. A clipboard that cannot be read leaves the scratchpad as it is.
void PasteClipboard() {
    if (!OpenClipboard(nullptr)) return;
    HANDLE data = GetClipboardData(CF_TEXT);
    // GetClipboardData gives null when the clipboard holds no text, and the scratchpad is then
    // left untouched.
    const char* text = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    if (text != nullptr) {
        // The search for the end stops at the limit, so a text of 30 characters counts as 23 and
        // nothing past the limit is read.
        const size_t length = strnlen(text, kPasteChars);
        memset(fmcData.Scratchpad, 0, kScratchpadChars);
        memcpy(fmcData.Scratchpad, text, length);
        // Index 23 lies just behind the longest paste. The stored length must change together with
        // the text, as it is kept apart from it.
        fmcData.Scratchpad[kPasteChars] = '\0';
        fmcData.scratchpadLength = static_cast<int32_t>(length);
        GlobalUnlock(data);
    }
    // Runs for an empty clipboard too: once opened it must be closed, or other programs could not
    // open it.
    CloseClipboard();
}

// Keys of the keyboard that always mean the same CDU key (the numeric pad and Delete).
bool PostFixedKey(int32_t virtualKey) {
    // These are the values of the Win32 codes VK_ADD, VK_SUBTRACT and VK_DIVIDE.
    constexpr int32_t kNumpadPlus = 107;
    constexpr int32_t kNumpadMinus = 109;
    constexpr int32_t kNumpadSlash = 111;
    // Delete and the numeric pad are recognised by their key code, without asking the keyboard
    // layout for a character. The digit follows from the distance to VK_NUMPAD0, so VK_NUMPAD0 + 7
    // posts '7'.
    if (virtualKey == VK_DELETE) PostKeyCode(KEY_DEL);
    else if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9) PostCharacter(static_cast<char>('0' + virtualKey - VK_NUMPAD0));
    else if (virtualKey == kNumpadPlus) PostKeyCode(KEY_PLUS);
    else if (virtualKey == kNumpadMinus) PostKeyCode(KEY_MINUS);
    else if (virtualKey == kNumpadSlash) PostCharacter('/');
    else return false;
    return true;
}

// MapVirtualKeyA gives the unshifted character with letters in upper case, hence the step from 'C'
// to 'c'. A key without a character gives 0, which matches nothing here and returns false, so the
// hook passes the key on.
bool PostCharacterKey(UINT character) {
    if (character == '+') PostKeyCode(KEY_PLUS);
    else if (character == '-') PostKeyCode(KEY_MINUS);
    else if (character == '.' || character == '/' || (character >= '0' && character <= '9')) PostCharacter(static_cast<char>(character));
    else if (character >= 'A' && character <= 'Z') PostCharacter(static_cast<char>(character - 'A' + 'a'));
    else return false;
    return true;
}

// ---- Remote keys ------------------------------------------------------------------------

void PostRemoteKey(int32_t code) {
    // Relies on the order of the command codes, left keys first and then right. The caller has
    // already checked the range, so no lower bound is needed. COMMAND_CDU_1L + 2 selects row 3 on
    // the left.
    if (code <= COMMAND_CDU_6L) PostLineSelect(code - COMMAND_CDU_1L + 1, true);
    else if (code <= COMMAND_CDU_6R) PostLineSelect(code - COMMAND_CDU_1R + 1, false);
    else if (code >= COMMAND_CDU_1 && code <= COMMAND_CDU_9) PostCharacter(static_cast<char>('1' + code - COMMAND_CDU_1));
    else if (code >= COMMAND_CDU_A && code <= COMMAND_CDU_Z) PostCharacter(static_cast<char>('a' + code - COMMAND_CDU_A));
    else {
        switch (code) {
            case COMMAND_CDU_INIT_REF: PostKeyCode(KEY_INIT_REF); break;
            case COMMAND_CDU_RTE: PostKeyCode(KEY_RTE); break;
            case COMMAND_CDU_DEP_ARR: PostKeyCode(KEY_DEP_ARR); break;
            case COMMAND_CDU_ATC: case COMMAND_CDU_COMM: PostKeyCode(KEY_INOP); break;
            case COMMAND_CDU_VNAV: PostKeyCode(KEY_VNAV); break;
            case COMMAND_CDU_FIX: PostKeyCode(KEY_FIX); break;
            case COMMAND_CDU_LEGS: PostKeyCode(KEY_LEGS); break;
            case COMMAND_CDU_HOLD: PostKeyCode(KEY_HOLD); break;
            case COMMAND_CDU_PROG: PostKeyCode(KEY_PROG); break;
            case COMMAND_CDU_MENU: PostKeyCode(KEY_MENU); break;
            case COMMAND_CDU_NAV_RAD: PostKeyCode(KEY_NAV_RAD); break;
            case COMMAND_CDU_PREV_PAGE: PostKeyCode(KEY_PREV_PAGE); break;
            case COMMAND_CDU_NEXT_PAGE: PostKeyCode(KEY_NEXT_PAGE); break;
            case COMMAND_CDU_EXEC: PostKeyCode(KEY_EXEC); break;
            case COMMAND_CDU_DOT: PostCharacter('.'); break;
            case COMMAND_CDU_0: PostCharacter('0'); break;
            case COMMAND_CDU_MINUS: PostCharacter('-'); break;
            case COMMAND_CDU_SP: PostKeyCode(KEY_SP); break;
            case COMMAND_CDU_DEL: PostKeyCode(KEY_DEL); break;
            case COMMAND_CDU_SLASH: PostCharacter('/'); break;
            case COMMAND_CDU_CLR: PostKeyCode(KEY_CLR); break;
            // A code without a key posts nothing, yet ReadRemoteCduKey still takes it off the hub.
            default: break;
        }
    }
}

}  // namespace

// ---- Entry points ----------------------------------------------------------------------------

PELEMENT_HEADER KeyboardElement(int depth) {
    // Follows the first child once per step, so 0 gives the face and 6 the EXEC bar. A depth
    // beyond the last image gives null, which ends the walk.
    PELEMENT_HEADER element = keyboardElements[0];
    for (int i = 0; i < depth && element != nullptr; ++i) {
        element = element->next_element != nullptr ? element->next_element[0] : nullptr;
    }
    return element;
}

BOOL FSAPI ToggleCduKeyboardMode(PPIXPOINT, FLAGS32) {
    if (cduKeyTable == nullptr || cduKeyTable->keyboardEntryMode == nullptr) return 1;
    if (*cduKeyTable->keyboardEntryMode) {
        *cduKeyTable->keyboardEntryMode = 0;
        return 1;
    }
    // The window that is active at this moment is noted before the mode goes on, so whoever sees
    // the mode on also finds the window set.
    if (cduScreenBuffer != nullptr) cduScreenBuffer->keyboardEntryWindow = GetActiveWindow();
    *cduKeyTable->keyboardEntryMode = kKeyboardEntryOn;
    return 1;
}

void FSAPI KeyboardGaugeCallback(PGAUGEHDR, SINT32 service, UINT_PTR) {
    switch (service) {
        case PANEL_SERVICE_POST_INSTALL:
            RefreshKeyboardPower();
            // Hides every overlay and leaves the face. The updates then show the lights as needed,
            // and the legends wait for the first draw.
            for (int depth = DEPTH_OFST; depth <= DEPTH_EXEC; ++depth) ShowOverlay(depth, false);
            break;
        case PANEL_SERVICE_POST_UPDATE:
            // Until the FMC module is connected its data is not read, and the lights stay as they
            // were.
            if (fmcModuleConnected) UpdateKeyboard();
            break;
        case PANEL_SERVICE_PRE_DRAW:
            // Set just before drawing, so the key legends follow the power even when the module is
            // not connected.
            ShowOverlay(DEPTH_LEGENDS, BusPowered(keyboardPowerWord));
            break;
        default:
            break;
    }
}

LRESULT CALLBACK CduKeyboardHook(int code, WPARAM virtualKeyParam, LPARAM keyData) {
    // Windows requires a negative code to be passed on. A message that is only looked at comes
    // again when it is removed, so acting on both would post the key twice.
    if (code < 0 || code == kHookNoRemove || !KeyboardModeOn()) {
        return CallNextHookEx(cduKeyboardHookHandle, code, virtualKeyParam, keyData);
    }
    // The first key-down of every key is swallowed: a key acts on its release or repeat.
    if (code != HC_ACTION || (keyData & kKeyWasDown) == 0) return 1;
    const int32_t virtualKey = static_cast<int32_t>(virtualKeyParam);
    const int32_t modifiers = HeldModifiers();
    // Assignments come before typing, so a letter that is assigned to a CDU key presses that key
    // instead of entering the letter.
    if (ApplyHookAssignment(modifiers, virtualKey)) return 1;

    if (modifiers == kModifierCtrl) {
        // Any other Ctrl combination is left to the simulator. After a paste the code runs on to
        // the modifier test below, which passes Ctrl+V on as well.
        if (MapVirtualKeyA(static_cast<UINT>(virtualKey), MAPVK_VK_TO_CHAR) != 'V') {
            return CallNextHookEx(cduKeyboardHookHandle, HC_ACTION, virtualKeyParam, keyData);
        }
        PasteClipboard();
    }
    if (virtualKey == VK_BACK) {
        // Shift with Backspace clears the whole scratchpad and is still passed on; Backspace alone
        // acts as CLR and is swallowed.
        if (modifiers == kModifierShift) {
            PostKeyCode(KEY_CLR_ALL);
            return CallNextHookEx(cduKeyboardHookHandle, code, virtualKeyParam, keyData);
        }
        PostKeyCode(KEY_CLR);
        return 1;
    }
    // Below this point no modifier is held, so simulator shortcuts such as Shift with a letter do
    // not type into the CDU.
    if (modifiers != 0) return CallNextHookEx(cduKeyboardHookHandle, code, virtualKeyParam, keyData);
    if (PostFixedKey(virtualKey)) return 1;
    if (PostCharacterKey(MapVirtualKeyA(static_cast<UINT>(virtualKey), MAPVK_VK_TO_CHAR))) return 1;
    return CallNextHookEx(cduKeyboardHookHandle, code, virtualKeyParam, keyData);
}

void ReadRemoteCduKey() {
    if (hubMainRecord == nullptr) return;
    const int32_t code = hubMainRecord->commandCode;
    // Commands outside the CDU range stay in the hub's word untouched, for whoever else reads it.
    if (code < kFirstCduKeyCommand || code > kLastCduKeyCommand) return;
    PostRemoteKey(code);
    // Taking the command off the hub makes it act once; left in place it would be posted again on
    // the next call.
    hubMainRecord->commandCode = COMMAND_NONE;
}

// Joins the image tree, the callback and the mouse table above into the gauge that the panel
// loads.
GAUGEHDR keyboardGauge = {
    GAUGE_HEADER_VERSION_FS800, "Keyboard", keyboardElements, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, 420, 635, 0.0f, 0.0f, KeyboardGaugeCallback, keyboardMouse, nullptr, {0, 0}, {0, 0}, 0, nullptr,
};

void InitKeySources() {
    CduPlusMinusToggle = 1;
    keyboardPowerWord = BUS_POWERED;
    // Assigning the flags outright also drops the hidden bit, so every image counts as shown until
    // the callback's install service hides the overlays.
    for (int depth = DEPTH_FACE; depth <= DEPTH_EXEC; ++depth) {
        PELEMENT_HEADER element = KeyboardElement(depth);
        if (element != nullptr) element->image_flags = IMAGE_USE_TRANSPARENCY;
    }
}
