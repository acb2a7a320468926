// The four key sources of the CDU. Each only posts into the CduKeyTable (a
// line-select flag, a key code or a typed character); the next FMS cycle
// consumes what was posted. The Keyboard gauge's mouse rectangles, the polling
// of the key assignments, the keyboard hook of keyboard mode and the hub's remote
// command codes 101 to 169.
#pragma once

#include <cstdint>

#include "panel/gauges.h"

// Key assignment words of the FMC commands (KeyAssignmentRecord).
inline constexpr int kAssignKeyboardMode = 138;
inline constexpr int kAssignFirstLeftKey = 139;    // 139..144 1L..6L
inline constexpr int kAssignFirstRightKey = 145;   // 145..150 1R..6R
inline constexpr int kAssignInitRef = 151;
inline constexpr int kAssignRte = 152;
inline constexpr int kAssignDepArr = 153;
inline constexpr int kAssignAtc = 154;
inline constexpr int kAssignVnav = 155;
inline constexpr int kAssignFix = 156;
inline constexpr int kAssignLegs = 157;
inline constexpr int kAssignHold = 158;
inline constexpr int kAssignComm = 159;
inline constexpr int kAssignProg = 160;
inline constexpr int kAssignMenu = 161;
inline constexpr int kAssignNavRad = 162;
inline constexpr int kAssignPrevPage = 163;
inline constexpr int kAssignNextPage = 164;
inline constexpr int kAssignExec = 165;

// The CLR key held longer than this clears the whole scratchpad.
inline constexpr DWORD kClrHoldMs = 500;

// Element images of the Keyboard gauge (bitmap resources).
enum KeyboardBitmap : ID {
    BITMAP_KEYBOARD_FACE = 8192,
    BITMAP_EXEC_LIGHT = 8448,
    BITMAP_KEY_LEGENDS = 8704,
    BITMAP_DSPY = 8960,
    BITMAP_FAIL = 9216,
    BITMAP_MSG = 9472,
    BITMAP_OFST = 9728,
};

// What the next +/- press types: 1 '-', 0 '+'.
extern int32_t CduPlusMinusToggle;
// The Keyboard gauge's copy of the ElectricalSystemRecord bus state (2 powered).
extern int32_t keyboardPowerWord;

extern GAUGEHDR keyboardGauge;

BOOL FSAPI ToggleCduKeyboardMode(PPIXPOINT point, FLAGS32 flags);
void FSAPI KeyboardGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR extra);
LRESULT CALLBACK CduKeyboardHook(int code, WPARAM virtualKey, LPARAM keyData);
void ReadRemoteCduKey();

// The Keyboard gauge's elements by depth (0 the face .. 6 the EXEC bar).
inline constexpr int kKeyboardElementCount = 7;
PELEMENT_HEADER KeyboardElement(int depth);

// Back to the state at load (tests).
void InitKeySources();
