// FSUIPC for the gauge modules inside the simulator: FSUIPC's window "UIPCMAIN"
// takes a module's request list (the same records as the inter-process list,
// fsuipc_ipc.h) by a registered message carrying the list's address, in the
// simulator's own process. Each module compiles in its own copy of the client
// (library fsuipc_module_client), as each linked the module client library.
#pragma once

#include "win32/win32.h"

inline constexpr char kFsuipcModuleWindowClass[] = "UIPCMAIN";
// wParam: the list's bytes with its closing 0; lParam: its address. Answer 1 when served.
inline constexpr char kFsuipcModuleMessage[] = "FsasmLib:Module";

// Result codes of the client's calls.
enum FsuipcModuleResult : DWORD {
    FSUIPC_MODULE_OK = 0,
    FSUIPC_MODULE_ALREADY_OPEN = 1,
    FSUIPC_MODULE_NO_FSUIPC = 2,       // no window "UIPCMAIN"
    FSUIPC_MODULE_NOT_OPEN = 3,
    FSUIPC_MODULE_SEND_FAILED = 4,     // FSUIPC did not serve the list
    FSUIPC_MODULE_NO_ROOM = 5,         // the request does not fit into the buffer
};

// Opens the link with the caller's buffer for the request lists; the simulator
// number (0 any) is not checked. TRUE when open.
BOOL FsuipcModuleOpen(DWORD simulator, DWORD* result, BYTE* buffer, DWORD bufferSize);
// Queue a read or write; TRUE when it was queued.
BOOL FsuipcModuleRead(DWORD offset, DWORD size, void* destination, DWORD* result);
BOOL FsuipcModuleWrite(DWORD offset, DWORD size, void* source, DWORD* result);
// Sends the queued requests and copies the read answers into place.
BOOL FsuipcModuleProcess(DWORD* result);
void FsuipcModuleClose();
