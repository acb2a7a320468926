// INI files through the Windows profile functions: reads of every kind on any file,
// and a write that keeps the file readable.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_harness.h"
#include "win32/win32.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterScratchFolder();
    const std::string path = fuzz::WriteScratchFile("fuzz.ini", data, size);
    if (path.empty()) return 0;

    char small[8];
    char names[512];
    GetPrivateProfileStringA(nullptr, nullptr, "", names, sizeof(names), path.c_str());
    // Each section name of the double-NUL list, then its keys and one value.
    for (const char* section = names; *section != '\0' && section < names + sizeof(names); section += strlen(section) + 1) {
        char keys[512];
        GetPrivateProfileStringA(section, nullptr, "", keys, sizeof(keys), path.c_str());
        if (keys[0] != '\0') GetPrivateProfileStringA(section, keys, "default", small, sizeof(small), path.c_str());
        GetPrivateProfileIntA(section, "Value", -1, path.c_str());
    }
    WritePrivateProfileStringA("Fuzz", "Key", "value with = sign", path.c_str());
    GetPrivateProfileStringA("Fuzz", "Key", "", names, sizeof(names), path.c_str());
    FUZZ_CHECK(strcmp(names, "value with = sign") == 0);
    return 0;
}
