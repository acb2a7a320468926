// Reset of the whole layer, the last error, and the small helpers its parts share.
#include <cctype>
#include <cerrno>
#include <sys/stat.h>

#include "win32/host.h"
#include "win32/internal.h"

namespace win32impl {

namespace {
// Keeps the layer's last error, turns errno values into Win32 codes, offers small text helpers and
// resets the layer part by part. The error is one variable shared by all threads, written by
// SetError and SetLastError and cleared at the end of Reset. ErrorFromErrno returns a code without
// storing it.
DWORD lastError = ERROR_SUCCESS;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, so bytes above 127 must be
        // cast to unsigned char first.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return std::string(text.substr(begin, end - begin));
}

void SetError(DWORD error) { lastError = error; }

static bool ParentExists(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // A bare name or an entry directly under the root has no parent worth checking.
    if (slash == std::string::npos || slash == 0) return true;
    struct stat info;
    return stat(path.substr(0, slash).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

DWORD ErrorFromErrno(int error, const std::string& path) {
    switch (error) {
        case 0: return ERROR_SUCCESS;
        // ENOENT does not say which part is missing, so the disk is asked again: for /a/b.txt the
        // answer is "file not found" if /a is a directory, else "path not found".
        case ENOENT: return ParentExists(path) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS: return ERROR_ACCESS_DENIED;
        case EEXIST: return ERROR_FILE_EXISTS;
        case ENOSPC: return ERROR_DISK_FULL;
        case EBADF: return ERROR_INVALID_HANDLE;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        case EXDEV: return ERROR_NOT_SAME_DEVICE;
        default: return ERROR_ACCESS_DENIED;
    }
}

}  // namespace win32impl

DWORD WINAPI GetLastError(void) { return win32impl::lastError; }
void WINAPI SetLastError(DWORD error) { win32impl::lastError = error; }

namespace win32host {

void Reset() {
    // Modules first: their DllMain may still talk to the windows on the way out.
    win32impl::ResetModules();
    win32impl::ResetWindows();
    win32impl::ResetTimers();
    win32impl::ResetFiles();
    win32impl::ResetProfiles();
    win32impl::ResetInput();
    win32impl::ResetMemory();
    win32impl::ResetSound();
    win32impl::ResetPaths();
    win32impl::ResetStrings();
    // Comes last because code run by the steps above, such as a DllMain, may set the error.
    win32impl::SetError(ERROR_SUCCESS);
}

}  // namespace win32host
