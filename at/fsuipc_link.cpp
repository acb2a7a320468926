#include "at/fsuipc_link.h"

FsuipcClient fsuipcClient;

inline constexpr const char kFsuipcWindowClass[] = "UIPCMAIN";

static BOOL DefaultOpen(DWORD, DWORD* result, BYTE*, DWORD) {
    // Whether or not a window of that class exists, there is no service behind
    // it on this machine to exchange requests with.
    FindWindowExA(nullptr, nullptr, kFsuipcWindowClass, nullptr);
    *result = FSUIPC_NO_FSUIPC;
    return FALSE;
}

static BOOL DefaultRequest(DWORD, DWORD, void*, DWORD* result) {
    *result = FSUIPC_NO_FSUIPC;
    return FALSE;
}

static BOOL DefaultProcess(DWORD* result) {
    *result = FSUIPC_NO_FSUIPC;
    return FALSE;
}

static void DefaultClose() {}

void UseDefaultFsuipcClient() { fsuipcClient = FsuipcClient{DefaultOpen, DefaultRequest, DefaultRequest, DefaultProcess, DefaultClose}; }
