#include "configmanager/core/file_store.h"

#include "win32/host.h"
#include "win32/win32.h"

namespace cm {

namespace {

// The temporary file a rewrite goes through, beside the file it replaces.
constexpr char kTemporarySuffix[] = ".tmp";

std::string error_text(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED: return "access denied";
        case ERROR_PATH_NOT_FOUND: return "folder not found";
        case ERROR_FILE_NOT_FOUND: return "file not found";
        case ERROR_DISK_FULL: return "disk full";
        default: return "error " + std::to_string(error);
    }
}

}  // namespace

std::string AircraftFolder::path(const std::string& relative) const { return root_ + "\\" + relative; }

std::string AircraftFolder::local_path(const std::string& relative) const { return win32host::ResolvePath(path(relative)); }

bool AircraftFolder::exists(const std::string& relative) const {
    const DWORD attributes = GetFileAttributesA(path(relative).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool AircraftFolder::parent_exists(const std::string& relative) const {
    const size_t separator = relative.find_last_of("\\/");
    if (separator == std::string::npos) return true;
    const DWORD attributes = GetFileAttributesA(path(relative.substr(0, separator)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::string> AircraftFolder::read(const std::string& relative, size_t limitBytes) const {
    HANDLE file = CreateFileA(path(relative).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    std::optional<std::string> bytes;
    if (high == 0 && size != INVALID_FILE_SIZE && size <= limitBytes) {
        std::string content(size, '\0');
        DWORD got = 0;
        if (size == 0 || (ReadFile(file, content.data(), size, &got, nullptr) && got == size)) bytes = std::move(content);
    }
    CloseHandle(file);
    return bytes;
}

bool AircraftFolder::write_atomically(const std::string& relative, const std::string& bytes, std::string* error) const {
    const std::string target = path(relative);
    const std::string temporary = target + kTemporarySuffix;
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = error_text(GetLastError());
        return false;
    }
    DWORD written = 0;
    const bool wrote = bytes.empty() ||
                       (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                        written == bytes.size());
    DWORD failure = wrote ? 0 : GetLastError();
    if (!CloseHandle(file) && failure == 0) failure = GetLastError();
    if (wrote && failure == 0 && MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    if (failure == 0) failure = GetLastError();
    if (!wrote && failure == 0) failure = ERROR_DISK_FULL;
    DeleteFileA(temporary.c_str());
    *error = error_text(failure);
    return false;
}

}  // namespace cm
