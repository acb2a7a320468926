// INI files through the Windows profile functions: reads of every kind on any file,
// and a write that keeps the file readable.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "win32/host.h"
#include "win32/win32.h"

namespace {

std::string ScratchFile() {
    static const std::string path = [] {
        char folder[] = "/tmp/fuzz_ini_XXXXXX";
        const char* made = mkdtemp(folder);
        win32host::SetCurrentDirectory(made != nullptr ? made : "/tmp");
        return std::string(made != nullptr ? made : "/tmp") + "/fuzz.ini";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ScratchFile();
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    fwrite(data, 1, size, file);
    fclose(file);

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
    if (strcmp(names, "value with = sign") != 0) __builtin_trap();
    return 0;
}
