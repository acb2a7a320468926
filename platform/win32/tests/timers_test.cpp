/*
 * Drives the virtual clock by hand and checks when, in what order and with which tick timers fire.
 * Timer procedures have no context argument, so they log into the globals fired and windowTimers,
 * which SetUp empties before each test. AdvanceClock runs the procedures itself, while a timer
 * without a procedure only posts WM_TIMER, which reaches WindowProc once DeliverPostedMessages is
 * called. Expected ticks are mostly written relative to start, the clock value at set-up.
 */
#include <string>
#include <vector>

#include "fixture.h"

namespace {

struct Fired {
    HWND window;
    UINT_PTR id;
    DWORD tick;
};
std::vector<Fired> fired;

void CALLBACK Record(HWND window, UINT, UINT_PTR id, DWORD tick) { fired.push_back({window, id, tick}); }

// A one-shot timer: it kills itself, as the approach weight timer does.
void CALLBACK OneShot(HWND window, UINT message, UINT_PTR id, DWORD tick) {
    Record(window, message, id, tick);
    // AdvanceClock re-arms a timer before it calls the procedure, so this removes the next firing
    // too. It has copied the window, id and procedure by then and does not touch the erased entry.
    KillTimer(window, id);
}

// Restarts itself with another period from inside its own procedure.
void CALLBACK Restarts(HWND window, UINT message, UINT_PTR id, DWORD tick) {
    Record(window, message, id, tick);
    SetTimer(window, id, 500, Restarts);
}

std::vector<UINT> windowTimers;
LRESULT CALLBACK WindowProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    // The wParam of WM_TIMER is the timer's id.
    if (message == WM_TIMER) windowTimers.push_back(static_cast<UINT>(wParam));
    return 0;
}

class TimersTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        fired.clear();
        windowTimers.clear();
        start = GetTickCount();
    }
    std::vector<UINT_PTR> Ids() {
        std::vector<UINT_PTR> ids;
        for (const Fired& f : fired) ids.push_back(f.id);
        return ids;
    }
    DWORD start = 0;
};

TEST_F(TimersTest, ClockStartsHighAndWrapsAsGetTickCountDoes) {
    EXPECT_EQ(start, win32host::kClockStartMs);
    EXPECT_GT(start, 0x80000000u);
    // The clock starts at 0xFFF00000, so this step brings the low 32 bits exactly to 0.
    win32host::AdvanceClock(0x00100000u);  // 17.5 minutes
    EXPECT_EQ(GetTickCount(), 0u);
    // Unsigned subtraction still measures across the wrap.
    EXPECT_EQ(GetTickCount() - start, 0x00100000u);
    win32host::SetClock(1000);
    EXPECT_EQ(win32host::Now(), 1000u);
}

TEST_F(TimersTest, NullWindowTimersGetFreshIdsAndFireEveryPeriod) {
    const UINT_PTR fms = SetTimer(nullptr, 0, 100, Record);
    const UINT_PTR nav = SetTimer(nullptr, 0, 1000, Record);
    EXPECT_NE(fms, 0u);
    EXPECT_NE(nav, 0u);
    EXPECT_NE(fms, nav);
    // The 100 ms timer fires at 100 to 900, nine times, and the 1000 ms timer is still 1 ms short.
    win32host::AdvanceClock(999);
    EXPECT_EQ(fired.size(), 9u);
    win32host::AdvanceClock(1);
    ASSERT_EQ(fired.size(), 11u);
    // Equal due times fire in the order armed: the 100 ms timer was re-armed last.
    EXPECT_EQ(fired[9].id, nav);
    EXPECT_EQ(fired[10].id, fms);
    EXPECT_EQ(fired[10].tick, start + 1000);
    EXPECT_EQ(fired[0].window, nullptr);
}

TEST_F(TimersTest, FireInDueOrderWithTheClockAtEachDueTime) {
    SetTimer(nullptr, 0, 300, Record);
    SetTimer(nullptr, 0, 200, Record);
    SetTimer(nullptr, 0, 250, Record);
    win32host::AdvanceClock(600);
    std::vector<DWORD> ticks;
    for (const Fired& f : fired) ticks.push_back(f.tick - start);
    // The 200 ms timer gives 200, 400 and 600, the 250 ms one 250 and 500, and the 300 ms one 300
    // and 600.
    EXPECT_EQ(ticks, (std::vector<DWORD>{200, 250, 300, 400, 500, 600, 600}));
    EXPECT_EQ(GetTickCount() - start, 600u);
}

TEST_F(TimersTest, KillTimerInsideItsProcedureMakesItOneShot) {
    const UINT_PTR id = SetTimer(nullptr, 0, 30000, OneShot);
    // Time enough for three firings if the timer were still armed.
    win32host::AdvanceClock(90000);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].id, id);
    EXPECT_TRUE(win32host::Timers().empty());
    EXPECT_FALSE(KillTimer(nullptr, id));
}

TEST_F(TimersTest, SetTimerInsideItsProcedureTakesTheNewPeriod) {
    HWND window = CreateWindowExA(0, "FS98MAIN", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetTimer(window, 7, 100, Restarts);
    win32host::AdvanceClock(1100);
    std::vector<DWORD> ticks;
    for (const Fired& f : fired) ticks.push_back(f.tick - start);
    // The firing at 100 had already been re-armed for 200; SetTimer inside the procedure moves
    // that to 100 + 500 = 600.
    EXPECT_EQ(ticks, (std::vector<DWORD>{100, 600, 1100}));
}

TEST_F(TimersTest, WindowTimerOfTheSameIdIsReplaced) {
    HWND window = CreateWindowExA(0, "FS98MAIN", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(SetTimer(window, 5, 100, Record), 5u);
    EXPECT_EQ(SetTimer(window, 5, 400, Record), 5u);
    ASSERT_EQ(win32host::Timers().size(), 1u);
    // Had the 100 ms timer survived, it would have added four firings by now.
    win32host::AdvanceClock(400);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].window, window);
    EXPECT_EQ(fired[0].id, 5u);
}

TEST_F(TimersTest, NullWindowTimerIsResetWhenItsIdIsGivenAgain) {
    const UINT_PTR id = SetTimer(nullptr, 0, 100, Record);
    win32host::AdvanceClock(50);
    // Setting the timer again restarts its full period: the due time moves from 100 to 150.
    EXPECT_EQ(SetTimer(nullptr, id, 100, Record), id);
    win32host::AdvanceClock(50);
    EXPECT_TRUE(fired.empty());
    win32host::AdvanceClock(50);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimersTest, TimerWithoutProcedurePostsWmTimerToItsWindow) {
    HWND window = CreateWindowExA(0, "FS98MAIN", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc));
    SetTimer(window, 3, 100, nullptr);
    win32host::AdvanceClock(200);
    EXPECT_TRUE(windowTimers.empty());
    win32host::DeliverPostedMessages();
    // Both firings, at 100 and 200, were queued as separate messages.
    EXPECT_EQ(windowTimers, (std::vector<UINT>{3, 3}));
}

TEST_F(TimersTest, DestroyingTheWindowKillsItsTimers) {
    HWND window = CreateWindowExA(0, "FS98MAIN", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetTimer(window, 1, 100, Record);
    DestroyWindow(window);
    win32host::AdvanceClock(1000);
    EXPECT_TRUE(fired.empty());
    // The handle no longer names a window, so SetTimer refuses it with 0.
    EXPECT_EQ(SetTimer(window, 1, 100, Record), 0u);
}

TEST_F(TimersTest, TimersFallingDueDuringSleepFireAtTheNextStep) {
    SetTimer(nullptr, 0, 100, Record);
    // Sleep only moves the clock. The firings due at 100 and 200 stay pending until AdvanceClock
    // looks for them, even with a step of 0.
    Sleep(250);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(GetTickCount() - start, 250u);
    win32host::AdvanceClock(0);
    ASSERT_EQ(fired.size(), 2u);
    // The clock does not run back to the missed due times.
    EXPECT_EQ(fired[1].tick - start, 250u);
}

TEST_F(TimersTest, SetClockKeepsTheTimeLeft) {
    SetTimer(nullptr, 0, 100, Record);
    win32host::AdvanceClock(40);
    // 60 ms were left at this point, so the new due time is 5000 + 60.
    win32host::SetClock(5000);
    win32host::AdvanceClock(59);
    EXPECT_TRUE(fired.empty());
    win32host::AdvanceClock(1);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].tick, 5060u);
}

TEST_F(TimersTest, PeriodBelowTheMinimumIsRaisedToIt) {
    // With a period of really 0 the timer would be due again at once, and AdvanceClock would never
    // leave its loop.
    SetTimer(nullptr, 0, 0, Record);
    win32host::AdvanceClock(100);
    EXPECT_EQ(fired.size(), 100u / USER_TIMER_MINIMUM);
}

}  // namespace
