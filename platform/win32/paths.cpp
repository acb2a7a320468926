// The current directory and the mapping of Windows paths onto this machine's files.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "win32/host.h"
#include "win32/internal.h"

namespace {

// Empty: not set, the process's working directory.
std::string currentDirectory;
std::string processDirectory;

std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const size_t stop = end == std::string::npos ? path.size() : end;
        if (stop > start) parts.push_back(path.substr(start, stop - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string path;
    for (const std::string& part : parts) path += "/" + part;
    return path.empty() ? "/" : path;
}

// "/a/b": absolute, no empty, "." or ".." part, no slash at the end.
bool IsPlainAbsolute(const std::string& path) {
    if (path.size() < 2 || path[0] != '/' || path.back() == '/') return false;
    size_t start = 1;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const size_t length = end - start;
        if (length == 0 || (length == 1 && path[start] == '.') || (length == 2 && path.compare(start, 2, "..") == 0)) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The entry of folder that equals name without regard to case; the first in byte
// order when several do, so that a lookup never depends on directory order.
std::string MatchNoCase(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return "";
    std::string best;
    while (struct dirent* entry = readdir(dir)) {
        if (win32impl::EqualsNoCase(entry->d_name, name) && (best.empty() || std::strcmp(entry->d_name, best.c_str()) < 0)) {
            best = entry->d_name;
        }
    }
    closedir(dir);
    return best;
}

}  // namespace

const std::string& win32impl::CurrentDirectory() {
    if (!currentDirectory.empty()) return currentDirectory;
    if (processDirectory.empty()) {
        char buffer[PATH_MAX];
        processDirectory = getcwd(buffer, sizeof(buffer)) != nullptr ? buffer : "/";
    }
    return processDirectory;
}

void win32impl::ResetPaths() { currentDirectory.clear(); }

DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    const std::string& directory = win32impl::CurrentDirectory();
    const DWORD needed = static_cast<DWORD>(directory.size() + 1);
    if (buffer == nullptr || size < needed) return needed;
    std::memcpy(buffer, directory.c_str(), needed);
    return needed - 1;
}

namespace win32host {

void SetCurrentDirectory(const std::string& posixPath) {
    std::string path = posixPath;
    if (!path.empty() && path[0] != '/') {
        char buffer[PATH_MAX];
        path = std::string(getcwd(buffer, sizeof(buffer)) != nullptr ? buffer : "") + "/" + path;
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    currentDirectory = path;
}

std::string ResolvePath(const std::string& windowsPath) { return win32impl::ResolvePath(windowsPath, nullptr); }

}  // namespace win32host

std::string win32impl::ResolvePath(const std::string& windowsPath, struct stat* fileInfo) {
    if (fileInfo != nullptr) fileInfo->st_mode = 0;
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) path.erase(0, 2);
    struct stat info;
    // An absolute path of plain parts is its own join: when it exists as given, one
    // look-up without splitting it (the profile functions ask hundreds of times).
    if (IsPlainAbsolute(path) && lstat(path.c_str(), &info) == 0) {
        if (fileInfo != nullptr && S_ISREG(info.st_mode)) *fileInfo = info;
        return path;
    }

    std::vector<std::string> resolved;
    // Whether each resolved component is missing; below a missing one nothing exists.
    std::vector<bool> missing;
    if (path.empty() || path[0] != '/') {
        resolved = Components(win32impl::CurrentDirectory());
        missing.assign(resolved.size(), false);
    }
    const std::vector<std::string> parts = Components(path);
    // A path that exists as given is every component as it stands: one look-up
    // instead of one for each component (the system names its files exactly).
    std::vector<std::string> asGiven = resolved;
    for (const std::string& part : parts) {
        if (part == "..") {
            if (!asGiven.empty()) asGiven.pop_back();
        } else if (part != ".") {
            asGiven.push_back(part);
        }
    }
    if (const std::string whole = Join(asGiven); lstat(whole.c_str(), &info) == 0) {
        if (fileInfo != nullptr && S_ISREG(info.st_mode)) *fileInfo = info;
        return whole;
    }
    for (const std::string& part : parts) {
        if (part == ".") continue;
        if (part == "..") {
            if (!resolved.empty()) {
                resolved.pop_back();
                missing.pop_back();
            }
            continue;
        }
        const bool parentMissing = !missing.empty() && missing.back();
        std::string name = part;
        bool found = false;
        if (!parentMissing) {
            const std::string folder = Join(resolved);
            if (Exists(folder + (folder == "/" ? "" : "/") + part)) {
                found = true;
            } else if (std::string match = MatchNoCase(folder, part); !match.empty()) {
                name = match;
                found = true;
            }
        }
        resolved.push_back(name);
        missing.push_back(!found);
    }
    return Join(resolved);
}
