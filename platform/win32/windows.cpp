// Windows, window classes, messages (sent and posted), the foreground window,
// message boxes and the quit request.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "win32/host.h"
#include "win32/internal.h"

namespace {

using win32impl::EqualsNoCase;

// The procedure is never null: it comes from a class that RegisterClassA accepted, from
// DefWindowProcA, or from SetWindowLongA, which refuses 0. The code that sends and delivers
// messages relies on this and calls it without a check.
struct Window {
    std::string className;
    std::string title;
    WNDPROC proc;
    LONG_PTR userData;
};

// Holds the handle, not a pointer to the Window, because the window may be gone by the time the
// message is delivered.
struct PostedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The procedure is copied into each window at creation, so subclassing one window leaves its class
// and the other windows as they were.
struct WindowClass {
    std::string name;
    WNDPROC proc;
};

// Keyed by handle; handles only grow, so the map's order is creation order, which
// is the order FindWindowExA walks (never reused, so a stale handle finds nothing).
std::map<uintptr_t, Window> windows;
std::vector<WindowClass> classes;
std::deque<PostedMessage> posted;
// A name's position is its message id less kFirstRegisteredMessage, so entries must not be
// reordered or removed one by one.
std::vector<std::string> registeredMessages;
// ResetWindows leaves this counter alone, so a handle kept from before a reset does not match a
// window made after it.
uintptr_t nextWindow = 0x10010;
constexpr uintptr_t kWindowStep = 0x10;
// Message ids from RegisterWindowMessageA, as Windows hands them out.
constexpr UINT kFirstRegisteredMessage = 0xC000;
// Class atoms share that range on Windows.
constexpr UINT kFirstClassAtom = 0xC000;

HWND foreground = nullptr;
std::vector<win32host::MessageBoxRecord> messageBoxes;
int messageBoxAnswer = IDOK;
bool quitRequested = false;
int quitExitCode = 0;

// The pointer holds until that window is erased; adding other windows to the map does not move it.
// Code that runs a window procedure must not use it afterwards, as the procedure may destroy the
// window.
Window* Find(HWND window) {
    auto it = windows.find(reinterpret_cast<uintptr_t>(window));
    return it == windows.end() ? nullptr : &it->second;
}

// The pointer goes into a vector, so it is good only until the next class is registered. Names are
// compared without regard to case, and callers rule out a null name first.
const WindowClass* FindClass(LPCSTR name) {
    for (const WindowClass& windowClass : classes) {
        if (EqualsNoCase(windowClass.name, name)) return &windowClass;
    }
    return nullptr;
}

bool NameMatches(LPCSTR wanted, const std::string& actual) { return wanted == nullptr || EqualsNoCase(wanted, actual); }

}  // namespace

// Drops the windows without sending WM_DESTROY, and puts the message box answer and quit request
// back to their starting values.
void win32impl::ResetWindows() {
    windows.clear();
    classes.clear();
    posted.clear();
    registeredMessages.clear();
    foreground = nullptr;
    messageBoxes.clear();
    messageBoxAnswer = IDOK;
    quitRequested = false;
    quitExitCode = 0;
}

// Touches only the waiting queue. Messages already taken into a batch by DeliverPostedMessages are
// dealt with there, by looking up the window again.
void win32impl::ForgetWindowMessages(HWND window) {
    std::erase_if(posted, [window](const PostedMessage& message) { return message.window == window; });
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpfnWndProc == nullptr) {
        win32impl::SetError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (FindClass(windowClass->lpszClassName) != nullptr) {
        win32impl::SetError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    classes.push_back({windowClass->lpszClassName, windowClass->lpfnWndProc});
    // The size is taken after the push, so the first class gets 0xC001 and the second 0xC002; 0
    // stays free to mean failure.
    return static_cast<ATOM>(kFirstClassAtom + classes.size());
}

HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD, int, int, int, int, HWND, void*,
                            HINSTANCE, LPVOID) {
    if (className == nullptr) {
        win32impl::SetError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const WindowClass* windowClass = FindClass(className);
    const uintptr_t handle = nextWindow;
    nextWindow += kWindowStep;
    // An unregistered class is not an error: the window is made with DefWindowProcA and can be
    // given its own procedure later.
    windows[handle] = Window{className, windowName != nullptr ? windowName : "",
                             windowClass != nullptr ? windowClass->proc : DefWindowProcA, 0};
    HWND window = reinterpret_cast<HWND>(handle);
    if (foreground == nullptr) foreground = window;
    return window;
}

BOOL WINAPI DestroyWindow(HWND window) {
    Window* found = Find(window);
    if (found == nullptr) {
        win32impl::SetError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const WNDPROC proc = found->proc;
    // WM_DESTROY is sent while the window still exists, so its procedure can still use the handle.
    // Timers and messages are dropped afterwards, which also catches those the procedure adds
    // while handling it.
    proc(window, WM_DESTROY, 0, 0);
    // Erased by handle rather than through `found`, which may no longer be valid after the
    // procedure has run.
    windows.erase(reinterpret_cast<uintptr_t>(window));
    win32impl::ForgetWindowTimers(window);
    win32impl::ForgetWindowMessages(window);
    // No other window is promoted; the foreground stays empty until SetForegroundWindow or the
    // next CreateWindowExA fills it.
    if (foreground == window) foreground = nullptr;
    return TRUE;
}

BOOL WINAPI IsWindow(HWND window) { return Find(window) != nullptr ? TRUE : FALSE; }

HWND WINAPI FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
    // There are only top-level windows: a parent has no children to find.
    if (parent != nullptr) return nullptr;
    auto it = windows.begin();
    if (childAfter != nullptr) {
        // Starts at the first handle above childAfter, which need not exist any more. With windows
        // 0x10010 and 0x10030 left, searching after a destroyed 0x10020 goes on at 0x10030.
        it = windows.upper_bound(reinterpret_cast<uintptr_t>(childAfter));
    }
    for (; it != windows.end(); ++it) {
        if (NameMatches(className, it->second.className) && NameMatches(windowName, it->second.title)) {
            return reinterpret_cast<HWND>(it->first);
        }
    }
    return nullptr;
}

HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName) {
    return FindWindowExA(nullptr, nullptr, className, windowName);
}

// Runs the procedure inside this call, ahead of anything waiting in the queue. A result of 0 may
// be the procedure's own answer or mean that there is no such window.
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* found = Find(window);
    if (found == nullptr) {
        win32impl::SetError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return found->proc(window, message, wParam, lParam);
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Find(window) == nullptr) {
        win32impl::SetError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    posted.push_back({window, message, wParam, lParam});
    return TRUE;
}

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (proc == nullptr) return 0;
    return proc(window, message, wParam, lParam);
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
    // DestroyWindow sends WM_DESTROY back through the window's own procedure before this call
    // returns, so the handle is dead for the caller afterwards.
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

LONG_PTR WINAPI SetWindowLongA(HWND window, int index, LONG_PTR value) {
    Window* found = Find(window);
    if (found == nullptr) {
        win32impl::SetError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // The old value is returned so that a subclassing procedure can pass messages on through
    // CallWindowProcA. For user data, 0 can be a real previous value as well as the failure
    // answer.
    LONG_PTR previous = 0;
    switch (index) {
        case GWL_WNDPROC:
            if (value == 0) {
                win32impl::SetError(ERROR_INVALID_PARAMETER);
                return 0;
            }
            previous = reinterpret_cast<LONG_PTR>(found->proc);
            found->proc = reinterpret_cast<WNDPROC>(value);
            return previous;
        case GWL_USERDATA:
            previous = found->userData;
            found->userData = value;
            return previous;
        default:
            win32impl::SetError(ERROR_INVALID_PARAMETER);
            return 0;
    }
}

LONG_PTR WINAPI GetWindowLongA(HWND window, int index) {
    Window* found = Find(window);
    if (found == nullptr) {
        win32impl::SetError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
        case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(found->proc);
        case GWL_USERDATA: return found->userData;
        default: win32impl::SetError(ERROR_INVALID_PARAMETER); return 0;
    }
}

UINT WINAPI RegisterWindowMessageA(LPCSTR name) {
    if (name == nullptr || name[0] == '\0') {
        win32impl::SetError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A known name gets its earlier id back, which lets separate modules agree on a message. The
    // third distinct name gets 0xC002, and asking for it again in another case gives 0xC002 too.
    for (size_t i = 0; i < registeredMessages.size(); ++i) {
        if (EqualsNoCase(registeredMessages[i], name)) return kFirstRegisteredMessage + static_cast<UINT>(i);
    }
    registeredMessages.emplace_back(name);
    return kFirstRegisteredMessage + static_cast<UINT>(registeredMessages.size() - 1);
}

// One handle stands for the foreground, active and focus windows, so these three answers always
// agree.
HWND WINAPI GetForegroundWindow(void) { return foreground; }
HWND WINAPI GetActiveWindow(void) { return foreground; }
HWND WINAPI GetFocus(void) { return foreground; }

// Only records the request, which the host reads through QuitRequested and QuitExitCode. A later
// call replaces the exit code.
void WINAPI PostQuitMessage(int exitCode) {
    quitRequested = true;
    quitExitCode = exitCode;
}

int WINAPI MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD) {
    // A NULL caption is shown as "Error" by Windows.
    messageBoxes.push_back({owner, text != nullptr ? text : "", caption != nullptr ? caption : "Error", type});
    return messageBoxAnswer;
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return MessageBoxExA(owner, text, caption, type, 0);
}

namespace win32host {

void DeliverPostedMessages() {
    // Only what was posted before this call: a procedure that posts again waits for
    // the next frame instead of looping here.
    std::deque<PostedMessage> batch;
    // Swapping leaves `posted` empty and ready for new messages while the batch is being worked
    // through.
    batch.swap(posted);
    for (const PostedMessage& message : batch) {
        // Looked up for each message, because an earlier one in the batch may have destroyed the
        // window; its remaining messages are then skipped.
        if (Window* found = Find(message.window)) {
            found->proc(message.window, message.message, message.wParam, message.lParam);
        }
    }
}

// The handle is stored without a lookup. Passing nullptr clears the foreground, and the next
// window created then takes it.
void SetForegroundWindow(HWND window) { foreground = window; }

// Returns the live list, so later boxes show up in it and ClearMessageBoxes or a reset empties it.
const std::vector<MessageBoxRecord>& MessageBoxes() { return messageBoxes; }
void ClearMessageBoxes() { messageBoxes.clear(); }
// The answer holds for every later box until it is set again or ResetWindows restores IDOK.
void SetMessageBoxAnswer(int answer) { messageBoxAnswer = answer; }

bool QuitRequested() { return quitRequested; }
int QuitExitCode() { return quitExitCode; }

}  // namespace win32host
