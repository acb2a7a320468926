// The virtual clock and the timers it drives. The clock is kept in 64 bits so that
// due times never wrap; GetTickCount shows its low 32 bits, as Windows does.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "win32/host.h"
#include "win32/internal.h"

namespace {

struct Timer {
    HWND window;
    UINT_PTR id;
    UINT periodMs;
    TIMERPROC proc;
    uint64_t dueMs;
    // Order of arming, so that timers of equal due time fire first armed first.
    uint64_t armed;
};

uint64_t clockMs = win32host::kClockStartMs;
uint64_t armCount = 0;
std::vector<Timer> timers;
// Ids that SetTimer hands out for NULL-window timers; Windows starts high as well.
constexpr UINT_PTR kFirstThreadTimerId = 0x7FF0;
UINT_PTR nextThreadTimerId = kFirstThreadTimerId;

Timer* Find(HWND window, UINT_PTR id) {
    for (Timer& timer : timers) {
        if (timer.window == window && timer.id == id) return &timer;
    }
    return nullptr;
}

UINT_PTR FreshThreadTimerId() {
    for (;;) {
        const UINT_PTR id = nextThreadTimerId++;
        if (nextThreadTimerId == 0) nextThreadTimerId = 1;
        if (id != 0 && Find(nullptr, id) == nullptr) return id;
    }
}

void Arm(Timer& timer, uint64_t dueMs) {
    timer.dueMs = dueMs;
    timer.armed = armCount++;
}

// The timer to fire next if it is due by limitMs: soonest, then first armed.
Timer* NextDue(uint64_t limitMs) {
    Timer* next = nullptr;
    for (Timer& timer : timers) {
        if (timer.dueMs > limitMs) continue;
        if (next == nullptr || timer.dueMs < next->dueMs || (timer.dueMs == next->dueMs && timer.armed < next->armed)) {
            next = &timer;
        }
    }
    return next;
}

}  // namespace

void win32impl::ResetTimers() {
    timers.clear();
    clockMs = win32host::kClockStartMs;
    armCount = 0;
    nextThreadTimerId = kFirstThreadTimerId;
}

void win32impl::ForgetWindowTimers(HWND window) {
    std::erase_if(timers, [window](const Timer& timer) { return timer.window == window; });
}

DWORD WINAPI GetTickCount(void) { return static_cast<DWORD>(clockMs); }

void WINAPI Sleep(DWORD milliseconds) { clockMs += milliseconds; }

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (window != nullptr && !IsWindow(window)) {
        win32impl::SetError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    const UINT periodMs = std::max(elapseMs, USER_TIMER_MINIMUM);
    Timer* timer = Find(window, id);
    if (timer == nullptr) {
        if (window == nullptr) id = FreshThreadTimerId();
        timers.push_back({window, id, periodMs, proc, 0, 0});
        timer = &timers.back();
    }
    timer->periodMs = periodMs;
    timer->proc = proc;
    Arm(*timer, clockMs + periodMs);
    // A window's timer 0 still runs; Windows answers nonzero for it all the same.
    return window == nullptr ? id : (id != 0 ? id : 1);
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
    const size_t before = timers.size();
    std::erase_if(timers, [window, id](const Timer& timer) { return timer.window == window && timer.id == id; });
    return timers.size() != before ? TRUE : FALSE;
}

namespace win32host {

DWORD Now() { return static_cast<DWORD>(clockMs); }

void SetClock(DWORD ms) {
    const uint64_t target = ms;
    for (Timer& timer : timers) {
        const uint64_t left = timer.dueMs > clockMs ? timer.dueMs - clockMs : 0;
        timer.dueMs = target + left;
    }
    clockMs = target;
}

TimerDispatch timerDispatch = nullptr;

void SetTimerDispatch(TimerDispatch dispatch) { timerDispatch = dispatch; }

void AdvanceClock(DWORD ms) {
    const uint64_t target = clockMs + ms;
    while (Timer* timer = NextDue(target)) {
        // The clock never runs back: a timer overdue after Sleep fires at "now".
        clockMs = std::max(clockMs, timer->dueMs);
        // Re-armed before its procedure runs, so a KillTimer or SetTimer inside it
        // has the last word.
        Arm(*timer, timer->dueMs + timer->periodMs);
        const HWND window = timer->window;
        const UINT_PTR id = timer->id;
        const TIMERPROC proc = timer->proc;
        if (proc != nullptr) {
            if (timerDispatch != nullptr) timerDispatch(proc, window, id, static_cast<DWORD>(clockMs));
            else proc(window, WM_TIMER, id, static_cast<DWORD>(clockMs));
        } else if (window != nullptr) {
            PostMessageA(window, WM_TIMER, id, 0);
        }
    }
    clockMs = std::max(clockMs, target);
}

std::vector<TimerInfo> Timers() {
    std::vector<const Timer*> order;
    for (const Timer& timer : timers) order.push_back(&timer);
    std::sort(order.begin(), order.end(), [](const Timer* a, const Timer* b) {
        return a->dueMs != b->dueMs ? a->dueMs < b->dueMs : a->armed < b->armed;
    });
    std::vector<TimerInfo> result;
    for (const Timer* timer : order) {
        result.push_back({timer->window, timer->id, timer->periodMs, static_cast<DWORD>(timer->dueMs), timer->proc});
    }
    return result;
}

}  // namespace win32host
