/*
 * Carries out file operations inside one aircraft folder. Relative names are joined to the root by
 * path, and the Win32 layer works on the result. The queries answer false or nothing on failure
 * without giving a cause; write_atomically puts it into words through error_text.
 */
#include "configmanager/core/file_store.h"

#include "win32/host.h"
#include "win32/whole_files.h"
#include "win32/win32.h"

namespace cm {

namespace {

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
    // "Panel\panel.cfg" gives "Panel"; a bare name has the aircraft folder itself as parent, which
    // is taken to exist.
    const size_t separator = relative.find_last_of("\\/");
    if (separator == std::string::npos) return true;
    const DWORD attributes = GetFileAttributesA(path(relative.substr(0, separator)).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing folder would
    // pass as a directory.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::string> AircraftFolder::read(const std::string& relative, size_t limitBytes) const {
    std::string bytes;
    if (!win32file::ReadWholeFile(path(relative).c_str(), limitBytes, &bytes)) return std::nullopt;
    return bytes;
}

bool AircraftFolder::write_atomically(const std::string& relative, const std::string& bytes, std::string* error) const {
    // GetLastError has to follow the failed call directly, before another call changes the code.
    if (win32file::ReplaceWholeFile(path(relative).c_str(), bytes.data(), bytes.size())) return true;
    *error = error_text(GetLastError());
    return false;
}

}  // namespace cm
