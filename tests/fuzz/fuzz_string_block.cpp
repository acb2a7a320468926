// String resources through LoadStringA and LoadStringW: any bytes as a module's
// string block, every text of it read into a small and a large buffer.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_harness.h"
#include "win32/host.h"
#include "win32/win32.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (fuzz::WriteScratchFile("Fuzz.dll.res/6/1/1033", data, size).empty()) return 0;
    // A fresh layer each time: a module keeps the bytes it read.
    win32host::Reset();
    fuzz::EnterScratchFolder();
    win32host::RegisterModuleName("Fuzz.dll", nullptr);
    HMODULE module = GetModuleHandleA("Fuzz.dll");
    for (UINT id = 0; id < 16; ++id) {
        char small[4];
        char large[300];
        char16_t wide[300];
        const int a = LoadStringA(module, id, small, sizeof(small));
        const int b = LoadStringA(module, id, large, sizeof(large));
        const int w = LoadStringW(module, id, wide, 300);
        FUZZ_CHECK(a <= 3 && small[a] == '\0' && b <= 299 && large[b] == '\0' && w == b && wide[w] == 0);
    }
    return 0;
}
