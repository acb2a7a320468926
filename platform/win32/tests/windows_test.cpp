#include <string>
#include <vector>

#include "fixture.h"

namespace {

struct Seen {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> seen;
// Must hold the replaced procedure before Subclass gets a message that it passes on.
WNDPROC previousProc = nullptr;

LRESULT CALLBACK Recorder(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    seen.push_back({window, message, wParam, lParam});
    // A nonzero answer tells a call that reached this procedure from the 0 that SendMessageA gives
    // when there is no window.
    return message == WM_USER ? 0x601 : 0;
}

// Answers WM_USER + 1 itself and passes the rest to the procedure it replaced.
LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 1) return 202;
    return CallWindowProcA(previousProc, window, message, wParam, lParam);
}

LRESULT CALLBACK PostsAgain(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    seen.push_back({window, message, wParam, lParam});
    // The raised wParam shows which round a message belongs to. A delivery that ran until the
    // queue was empty would never end here.
    PostMessageA(window, message, wParam + 1, lParam);
    return 0;
}

HWND MakeWindow(const char* className, const char* title, WNDPROC proc) {
    HWND window = CreateWindowExA(0, className, title, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // Installed after creation, so the procedure sees nothing sent while the window was being
    // made. A null proc keeps the one from the window's class.
    if (proc != nullptr) SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    return window;
}

class WindowsTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        seen.clear();
        previousProc = nullptr;
    }
};

TEST_F(WindowsTest, FindsTopLevelWindowsByClassAndTitleWithoutRegardToCase) {
    HWND main = MakeWindow("FS98MAIN", "Flight Simulator", Recorder);
    HWND other = MakeWindow("Other", "Second", Recorder);
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, "FS98MAIN", nullptr), main);
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, "fs98main", nullptr), main);
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, nullptr, "second"), other);
    // Class and title have to match on the same window; here each matches a different one.
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, "FS98MAIN", "Second"), nullptr);
    // The second argument is the window to search after, and null names match anything.
    EXPECT_EQ(FindWindowExA(nullptr, main, nullptr, nullptr), other);
    // A non-null parent limits the search to its children, and main has none.
    EXPECT_EQ(FindWindowExA(main, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(FindWindowA("Missing", nullptr), nullptr);
}

TEST_F(WindowsTest, RegisteredClassGivesItsProcedure) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Recorder;
    windowClass.lpszClassName = "FS98MAIN";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    // A class name can be taken once; the second attempt returns 0.
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    // With no procedure given, the 0x601 below can only come from the class, which is also found
    // in another case.
    HWND window = MakeWindow("fs98main", "", nullptr);
    EXPECT_EQ(SendMessageA(window, WM_USER, 1, 2), 0x601);
}

TEST_F(WindowsTest, SendMessageCallsTheProcedureAtOnce) {
    HWND window = MakeWindow("FS98MAIN", "", Recorder);
    EXPECT_EQ(SendMessageA(window, WM_USER, 7, 9), 0x601);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].window, window);
    EXPECT_EQ(seen[0].wParam, 7u);
    EXPECT_EQ(seen[0].lParam, 9);
    EXPECT_EQ(SendMessageA(nullptr, WM_USER, 0, 0), 0);
}

TEST_F(WindowsTest, SubclassingChainsToTheReplacedProcedure) {
    HWND window = MakeWindow("FS98MAIN", "", Recorder);
    // SetWindowLongA returns the procedure it replaces, which is what Subclass chains to.
    previousProc = reinterpret_cast<WNDPROC>(SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
    EXPECT_EQ(previousProc, Recorder);
    EXPECT_EQ(SendMessageA(window, WM_USER + 1, 0, 0), 202);
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0x601);
    // Only WM_USER got through to Recorder; Subclass answered WM_USER + 1 without passing it on.
    EXPECT_EQ(seen.size(), 1u);
    // Restoring the old procedure ends the subclass.
    SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
    // Recorder answers now, with 0 in place of 202.
    EXPECT_EQ(SendMessageA(window, WM_USER + 1, 0, 0), 0);
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(Recorder));
}

TEST_F(WindowsTest, PostedMessagesWaitForDeliveryAndRepostsWaitForTheNext) {
    HWND window = MakeWindow("FS98MAIN", "", PostsAgain);
    EXPECT_TRUE(PostMessageA(window, WM_USER, 1, 5));
    EXPECT_TRUE(seen.empty());
    win32host::DeliverPostedMessages();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam, 1u);
    // The first delivery handled wParam 1 and queued 2, which waits for this second call.
    win32host::DeliverPostedMessages();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].wParam, 2u);
    EXPECT_FALSE(PostMessageA(reinterpret_cast<HWND>(0x1234), WM_USER, 0, 0));
}

TEST_F(WindowsTest, DestroyedWindowGetsWmDestroyAndNoLaterMessages) {
    HWND window = MakeWindow("FS98MAIN", "", Recorder);
    // Still queued when the window goes. It must be dropped, so WM_DESTROY remains the only
    // message seen.
    PostMessageA(window, WM_USER, 0, 0);
    EXPECT_TRUE(DestroyWindow(window));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_DESTROY));
    win32host::DeliverPostedMessages();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, "FS98MAIN", nullptr), nullptr);
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0);
}

TEST_F(WindowsTest, FirstWindowIsForegroundUntilTheHostSaysOtherwise) {
    HWND main = MakeWindow("FS98MAIN", "", Recorder);
    HWND other = MakeWindow("Other", "", Recorder);
    // Creating a second window does not take the foreground from the first.
    EXPECT_EQ(GetForegroundWindow(), main);
    win32host::SetForegroundWindow(other);
    EXPECT_EQ(GetForegroundWindow(), other);
    EXPECT_EQ(GetActiveWindow(), other);
    win32host::SetForegroundWindow(nullptr);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(WindowsTest, RegisteredMessageIdsAreSharedByName) {
    const UINT first = RegisterWindowMessageA("FsasmLib:IPC");
    // Windows gives registered messages ids from 0xC000 up, clear of WM_USER and the application's
    // own messages.
    EXPECT_GE(first, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageA("fsasmlib:ipc"), first);
    EXPECT_NE(RegisterWindowMessageA("Other"), first);
}

TEST_F(WindowsTest, MessageBoxesAreRecordedAndAnsweredAtOnce) {
    HWND owner = MakeWindow("FS98MAIN", "", Recorder);
    EXPECT_EQ(MessageBoxExA(owner, "Panel Initialization Failure.", "Corvane", MB_SYSTEMMODAL | MB_ICONERROR, 0), IDOK);
    // Boxes return without waiting for a user: IDOK at first, then whatever answer is set here.
    win32host::SetMessageBoxAnswer(IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Save?", nullptr, MB_YESNO), IDNO);
    const auto& boxes = win32host::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, owner);
    EXPECT_EQ(boxes[0].text, "Panel Initialization Failure.");
    EXPECT_EQ(boxes[0].caption, "Corvane");
    EXPECT_EQ(boxes[0].flags, MB_SYSTEMMODAL | MB_ICONERROR);
    // A null caption becomes "Error", as on Windows.
    EXPECT_EQ(boxes[1].caption, "Error");
    win32host::ClearMessageBoxes();
    EXPECT_TRUE(win32host::MessageBoxes().empty());
}

TEST_F(WindowsTest, QuitIsAFlagForTheSimulatorLoop) {
    EXPECT_FALSE(win32host::QuitRequested());
    // Only records the request and the exit code; the loop has to ask for them, and Reset clears
    // the request.
    PostQuitMessage(3);
    EXPECT_TRUE(win32host::QuitRequested());
    EXPECT_EQ(win32host::QuitExitCode(), 3);
    win32host::Reset();
    EXPECT_FALSE(win32host::QuitRequested());
}

}  // namespace
