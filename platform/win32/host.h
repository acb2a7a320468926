// What the simulator stand-in and the tests control in the Win32 layer: the virtual
// clock and its timers, the foreground window, the keyboard, the joystick, the
// record of message boxes and the quit request. Never called by system code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32/win32.h"

namespace win32host {

struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string caption;
    UINT flags;
};

// Forget every window, timer, hook, module name, message box, key and joystick
// state, and set the clock back to its start value. Modules still loaded are
// unloaded first (DllMain is told DLL_PROCESS_DETACH while the windows still
// exist), open file and mapping handles are closed (views stay until unmapped), the
// clipboard, the sound log, the last error and the current directory are cleared,
// and the thread's locale is 1033 again.
// Memory from GlobalAlloc stays with whoever holds it.
WIN32_EXPORT void Reset();

// The virtual clock. GetTickCount starts at kClockStartMs, as on a machine that has
// been up for a while, so that wrap-around arithmetic is exercised: 0xFFF00000 is
// above 2^31 (a signed reading goes negative at once) and 17.5 minutes before the
// 32-bit wrap, which every longer run crosses.
inline constexpr DWORD kClockStartMs = 0xFFF00000u;
WIN32_EXPORT DWORD Now();
// Sets the clock without firing anything; timers keep the time they had left.
WIN32_EXPORT void SetClock(DWORD ms);
// Advances the clock by ms, firing every timer that falls due on the way in time
// order (a timer whose period passed several times fires once per period). During a
// timer's procedure the clock reads its due time. Timers of equal due time fire in
// the order they were armed.
WIN32_EXPORT void AdvanceClock(DWORD ms);
// For the benchmarks: each timer procedure the clock fires goes through `dispatch`,
// which calls it, so that its time can be told by module; nullptr calls directly.
using TimerDispatch = void (*)(TIMERPROC proc, HWND window, UINT_PTR id, DWORD nowMs);
WIN32_EXPORT void SetTimerDispatch(TimerDispatch dispatch);

struct TimerInfo {
    HWND window;
    UINT_PTR id;
    UINT periodMs;
    DWORD dueMs;
    TIMERPROC proc;
};
// The timers that run, soonest first.
WIN32_EXPORT std::vector<TimerInfo> Timers();
// Delivers the messages posted with PostMessageA.
WIN32_EXPORT void DeliverPostedMessages();

WIN32_EXPORT void SetForegroundWindow(HWND window);

// Message boxes shown since the last reset, in order; the answer returned to the
// next boxes (IDOK unless set).
WIN32_EXPORT const std::vector<MessageBoxRecord>& MessageBoxes();
WIN32_EXPORT void ClearMessageBoxes();
WIN32_EXPORT void SetMessageBoxAnswer(int answer);

// PostQuitMessage was called.
WIN32_EXPORT bool QuitRequested();
WIN32_EXPORT int QuitExitCode();

// A key of the computer keyboard: updates the key state, then runs the keyboard
// hooks. A second down without an up in between is an auto-repeat. True when no
// hook swallowed the key (the simulator may then act on it itself).
WIN32_EXPORT bool KeyEvent(int virtualKey, bool down);

// Joystick: present or not (joyGetPos answers JOYERR_UNPLUGGED when absent), the
// button mask of each joystick id, and how often the driver was called.
WIN32_EXPORT void SetJoystickPresent(bool present);
WIN32_EXPORT void SetJoystickButtons(UINT joystickId, DWORD buttons);
WIN32_EXPORT int JoystickCalls();

// The folder that GetCurrentDirectoryA answers and relative paths start from
// (a POSIX path, the simulator root). Until set, and after Reset, the process's
// own working directory.
WIN32_EXPORT void SetCurrentDirectory(const std::string& posixPath);

// Where a Windows path lands on this machine: '\' becomes '/', a drive prefix
// ("C:") is dropped, a relative path starts at the current directory, "." and ".."
// are folded, and each component is taken as it stands when it exists, else
// matched without regard to case against its folder's entries (the first in byte
// order when several match). Components that do not exist are kept as given.
WIN32_EXPORT std::string ResolvePath(const std::string& windowsPath);

// A failing disk: the writes of this layer (WriteFile, WritePrivateProfileStringA)
// take that many more bytes, then fail with ERROR_DISK_FULL; below 0 (the start, and
// after Reset) it takes everything.
WIN32_EXPORT void SetDiskSpace(long long bytes);

// Sounds played in the process, by name, in order: PlaySoundA, the hub's sound
// services and the DirectSound stand-in all record here.
WIN32_EXPORT void RecordSound(const std::string& name);
WIN32_EXPORT const std::vector<std::string>& SoundsPlayed();
WIN32_EXPORT void ClearSounds();

// Makes a name known to GetModuleHandleA without loading anything (a module the
// simulator itself is, such as its main executable). A NULL handle gets a fresh one.
// The module's file is taken to be <current directory>\<name>.
WIN32_EXPORT void RegisterModuleName(const std::string& name, HMODULE handle);
// Why the last LoadLibraryA failed (the loader's message), empty after a success.
WIN32_EXPORT const std::string& LastLoadError();

// The clipboard's text (empty when it holds none), and text put there as if
// another program had copied it.
WIN32_EXPORT std::string ClipboardText();
WIN32_EXPORT void SetClipboardText(const std::string& text);

}  // namespace win32host
