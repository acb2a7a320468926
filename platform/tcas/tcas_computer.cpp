// TCAS2v7.dll stand-in: the outside TCAS computer, reached by ordinal (the Win32
// layer's GetProcAddress finds ordinal n as the export Ordinal<n>). It hands out
// handles, keeps the own-state and intruder addresses, evaluates the targets by
// the rule of tcas_logic on the simulator's clock, and records the calls.
#include <cstdint>
#include <cstring>

#include "tcas/tcas_control.h"
#include "tcas/tcas_logic.h"
#include "win32/win32.h"

#define TCAS_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// More than a record: ordinals 12 and 13 fall back on the ownState and intruderInput addresses
// kept here.
TcasCalls calls;
// Handles count up from 1 and are not handed out again after a release, so an old handle does not
// reach a newer computer in the same slot.
int32_t nextHandle = 1;
// Computers alive at once; a creation beyond them answers no handle (0).
constexpr int kComputers = 8;
tcas::Computer computers[kComputers];

void Count(int ordinal) { ++calls.count[ordinal]; }

// Handle 0 marks a free slot, so it is turned away first; otherwise it would match an unused
// computer.
tcas::Computer* ComputerOf(int32_t handle) {
    if (handle == 0) return nullptr;
    for (tcas::Computer& computer : computers) {
        if (computer.handle == handle) return &computer;
    }
    return nullptr;
}

void WriteAdvisory(void* advisory, int32_t code) {
    if (advisory != nullptr) std::memcpy(advisory, &code, sizeof(code));
}

}  // namespace

// The call and its kind are recorded even when all slots are taken; lastHandle and liveHandles
// then stay as they were.
TCAS_EXPORT int32_t Ordinal1(int32_t kind) {
    Count(1);
    calls.lastCreateKind = kind;
    tcas::Computer* free = nullptr;
    for (tcas::Computer& computer : computers) {
        if (computer.handle == 0 && free == nullptr) free = &computer;
    }
    if (free == nullptr) return 0;
    free->handle = nextHandle++;
    // The handle is set before the reset and read after it, so ResetComputer has to leave it
    // alone.
    tcas::ResetComputer(free);
    calls.lastHandle = free->handle;
    ++calls.liveHandles;
    return free->handle;
}

TCAS_EXPORT int32_t Ordinal2(int32_t handle) {
    Count(2);
    calls.lastReleasedHandle = handle;
    // Only a known handle lowers the live count, so releasing the same one twice counts once.
    // Clearing the slot frees it for Ordinal1.
    if (tcas::Computer* computer = ComputerOf(handle)) {
        *computer = tcas::Computer{};
        --calls.liveHandles;
    }
    return 0;
}

TCAS_EXPORT int32_t Ordinal3(int32_t handle, void* advisory, int32_t) {
    Count(3);
    if (tcas::Computer* computer = ComputerOf(handle)) tcas::ResetComputer(computer);
    WriteAdvisory(advisory, tcas::ADVISORY_NONE);
    return 0;
}

TCAS_EXPORT int32_t Ordinal8(int32_t handle, void* advisory, int32_t) {
    Count(8);
    tcas::Computer* computer = ComputerOf(handle);
    // An unknown handle still gets an answer, ADVISORY_NONE, so the caller's advisory does not
    // keep an old value.
    WriteAdvisory(advisory, computer != nullptr ? tcas::Advise(computer) : tcas::ADVISORY_NONE);
    return 0;
}

TCAS_EXPORT int32_t Ordinal12(int32_t handle, void* ownState) {
    Count(12);
    tcas::Computer* computer = ComputerOf(handle);
    // The argument goes before the address kept by Ordinal14. That memory is read now, not when it
    // was registered, so it must still be valid.
    const void* own = ownState != nullptr ? ownState : calls.ownState;
    if (computer != nullptr && own != nullptr) {
        tcas::UpdateOwn(computer, static_cast<const uint8_t*>(own), GetTickCount());
    }
    return 0;
}

TCAS_EXPORT int32_t Ordinal13(int32_t handle, void* intruderInput, void* result) {
    Count(13);
    tcas::Computer* computer = ComputerOf(handle);
    const void* intruder = intruderInput != nullptr ? intruderInput : calls.intruderInput;
    // Without a computer, an input and a place for the result, nothing is evaluated and result is
    // left untouched.
    if (computer == nullptr || intruder == nullptr || result == nullptr) return 0;
    tcas::EvaluateTarget(computer, static_cast<const uint8_t*>(intruder), static_cast<uint8_t*>(result),
                         GetTickCount());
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

// Points at the running record, not a copy, so the values change with later calls.
TCAS_EXPORT const TcasCalls* TcasGetCalls() { return &calls; }
