// The in-process FSUIPC module client the frame opens at post-install: read and
// write requests are queued into the link's 1024-byte buffer and sent by a
// process call. The client's entry points go through this table so that tests
// can stand a fake in for FSUIPC.
#pragma once

#include <cstdint>

#include "win32/win32.h"

// Result codes of the client.
enum FsuipcResult : DWORD {
    FSUIPC_OK = 0,
    FSUIPC_ALREADY_OPEN = 1,
    FSUIPC_NO_FSUIPC = 2,
};

struct FsuipcClient {
    BOOL (*open)(DWORD simulator, DWORD* result, BYTE* buffer, DWORD bufferSize);
    BOOL (*read)(DWORD offset, DWORD size, void* destination, DWORD* result);
    BOOL (*write)(DWORD offset, DWORD size, void* source, DWORD* result);
    BOOL (*process)(DWORD* result);
    void (*close)();
};
extern FsuipcClient fsuipcClient;

inline constexpr DWORD kFsuipcAnySimulator = 0;
inline constexpr DWORD kFsuipcBufferBytes = 1024;
// The byte the module counts up once per post-install (others read it).
inline constexpr DWORD kFsuipcSharedCounterOffset = 0x7B90;

// The module client (platform/fsuipc/fsuipc_module.h): it looks for FSUIPC's
// window "UIPCMAIN" and answers "no FSUIPC" (2) when the simulator has none.
void UseDefaultFsuipcClient();
