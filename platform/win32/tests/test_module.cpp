// A module for the module tests to load. Its DllMain notes each call in the sound
// log, the one record every module of the process shares.
#include "win32/crt.h"
#include "win32/host.h"
#include "win32/win32.h"

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

TEST_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    char name[MAX_PATH];
    // The module is known under its handle before DllMain runs.
    const bool known = GetModuleFileNameA(instance, name, sizeof(name)) != 0;
    if (reason == DLL_PROCESS_ATTACH) win32host::RecordSound(known ? "ATTACH" : "ATTACH-UNKNOWN");
    if (reason == DLL_PROCESS_DETACH) win32host::RecordSound("DETACH");
#ifdef TEST_MODULE_REFUSES
    return FALSE;
#else
    return TRUE;
#endif
}

TEST_EXPORT int TestModuleValue() { return 42; }
TEST_EXPORT int Ordinal3() { return 3; }
// The module's own runtime generator.
TEST_EXPORT int TestModuleRand() { return crt_rand(); }
