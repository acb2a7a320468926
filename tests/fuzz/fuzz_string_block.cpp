// String resources through LoadStringA and LoadStringW: any bytes as a module's
// string block, every text of it read into a small and a large buffer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "win32/host.h"
#include "win32/win32.h"

namespace {

const std::string& ScratchFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/fuzz_strings_XXXXXX";
        const char* made = mkdtemp(pattern);
        const std::string root = made != nullptr ? made : "/tmp";
        std::filesystem::create_directories(root + "/Fuzz.dll.res/6/1");
        return root;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& root = ScratchFolder();
    FILE* file = fopen((root + "/Fuzz.dll.res/6/1/1033").c_str(), "wb");
    if (file == nullptr) return 0;
    fwrite(data, 1, size, file);
    fclose(file);
    // A fresh layer each time: a module keeps the bytes it read.
    win32host::Reset();
    win32host::SetCurrentDirectory(root);
    win32host::RegisterModuleName("Fuzz.dll", nullptr);
    HMODULE module = GetModuleHandleA("Fuzz.dll");
    for (UINT id = 0; id < 16; ++id) {
        char small[4];
        char large[300];
        char16_t wide[300];
        const int a = LoadStringA(module, id, small, sizeof(small));
        const int b = LoadStringA(module, id, large, sizeof(large));
        const int w = LoadStringW(module, id, wide, 300);
        if (a > 3 || small[a] != '\0' || b > 299 || large[b] != '\0' || w != b || wide[w] != 0) __builtin_trap();
    }
    return 0;
}
