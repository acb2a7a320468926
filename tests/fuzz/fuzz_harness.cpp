/*
 * Makes the process's one scratch folder on first request and hands out its path from then on.
 * Entering, writing and removing all start from that path, so whichever a target calls first
 * creates the folder. A folder that cannot be made ends the process, while a failed write gives an
 * empty string for the caller to test.
 */
#include "fuzz_harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "win32/host.h"

namespace fuzz {
namespace {

void RemoveScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder(), ignored);
}

}  // namespace

// Never destroyed: the folder is removed at exit, after the statics have gone.
const std::string& ScratchFolder() {
    static const std::string* folder = [] {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "fuzz-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern holds the real path afterwards.
        if (error || mkdtemp(pattern.data()) == nullptr) {
            std::perror("fuzz: no scratch folder");
            std::abort();
        }
        std::atexit(RemoveScratchFolder);
        return new std::string(pattern);
    }();
    return *folder;
}

void EnterScratchFolder() { win32host::SetCurrentDirectory(ScratchFolder()); }

std::string WriteScratchFile(std::string_view relative, const uint8_t* data, size_t size) {
    const std::filesystem::path path = std::filesystem::path(ScratchFolder()) / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return {};
    const bool written = std::fwrite(data, 1, size, file) == size;
    // Closing flushes buffered bytes, so a full fwrite alone does not prove the file was written.
    if (std::fclose(file) != 0 || !written) return {};
    return path.string();
}

void RemoveScratchFile(std::string_view relative) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(ScratchFolder()) / relative, ignored);
}

}  // namespace fuzz
