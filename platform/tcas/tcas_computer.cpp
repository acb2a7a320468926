// TCAS2v7.dll stand-in: the outside TCAS computer, reached by ordinal (the Win32
// layer's GetProcAddress finds ordinal n as the export Ordinal<n>). It hands out
// handles, keeps the own-state and intruder addresses, and records the calls.
// Its evaluation is a placeholder until the traffic logic that drives it is
// built: every target is reported as no threat and no advisory is given.
#include <cstdint>
#include <cstring>

#include "tcas/tcas_control.h"

#define TCAS_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

TcasCalls calls;
int32_t nextHandle = 1;

// The per-target result the computer writes: vertical value, code word, shown byte.
struct TargetResult {
    float verticalValue;
    int32_t codeWord;
    uint8_t shown;
};

void Count(int ordinal) { ++calls.count[ordinal]; }

}  // namespace

TCAS_EXPORT int32_t Ordinal1(int32_t kind) {
    Count(1);
    calls.lastCreateKind = kind;
    calls.lastHandle = nextHandle++;
    ++calls.liveHandles;
    return calls.lastHandle;
}

TCAS_EXPORT int32_t Ordinal2(int32_t handle) {
    Count(2);
    calls.lastReleasedHandle = handle;
    if (handle != 0 && calls.liveHandles > 0) --calls.liveHandles;
    return 0;
}

TCAS_EXPORT int32_t Ordinal3(int32_t, void* advisory, int32_t) {
    Count(3);
    if (advisory != nullptr) std::memset(advisory, 0, sizeof(int32_t));
    return 0;
}

TCAS_EXPORT int32_t Ordinal8(int32_t, void* advisory, int32_t) {
    Count(8);
    if (advisory != nullptr) std::memset(advisory, 0, sizeof(int32_t));
    return 0;
}

TCAS_EXPORT int32_t Ordinal12(int32_t, void*) {
    Count(12);
    return 0;
}

TCAS_EXPORT int32_t Ordinal13(int32_t, void*, void* result) {
    Count(13);
    if (result != nullptr) {
        TargetResult none = {0.0f, 0, 0};
        std::memcpy(result, &none, sizeof(none));
    }
    return 0;
}

TCAS_EXPORT int32_t Ordinal14(void* ownState) {
    Count(14);
    calls.ownState = ownState;
    return 0;
}

TCAS_EXPORT int32_t Ordinal15(void* intruderInput) {
    Count(15);
    calls.intruderInput = intruderInput;
    return 0;
}

TCAS_EXPORT const TcasCalls* TcasGetCalls() { return &calls; }
