// A file written whole or not at all: the bytes go to a temporary file beside it,
// unique to this writer, which replaces the file only when every byte was
// written and the close succeeded. A writer stopped half way, or two writers of
// one file at once, never leave a half-written file under its name.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace wholefile {

struct Pending {
    FILE* file = nullptr;
    std::string temporary;
    std::string path;
};

// Opens the temporary file for path; false (nothing made) when it cannot.
inline bool Begin(const std::string& path, Pending* pending) {
    pending->path = path;
    pending->temporary = path + ".XXXXXX";
    const int fd = mkstemp(pending->temporary.data());
    if (fd < 0) return false;
    // mkstemp makes the file private; the finished file has the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    pending->file = fdopen(fd, "wb");
    if (pending->file == nullptr) {
        close(fd);
        std::remove(pending->temporary.c_str());
        return false;
    }
    return true;
}

// Closes the temporary file and puts it in the file's place when `written` and
// the close succeeded; otherwise it goes. The answer: the file was replaced.
inline bool Finish(Pending* pending, bool written) {
    const bool closed = pending->file != nullptr && std::fclose(pending->file) == 0;
    pending->file = nullptr;
    if (written && closed && std::rename(pending->temporary.c_str(), pending->path.c_str()) == 0) return true;
    std::remove(pending->temporary.c_str());
    return false;
}

inline bool Write(const std::string& path, const void* data, size_t bytes) {
    Pending pending;
    if (!Begin(path, &pending)) return false;
    const bool written = std::fwrite(data, 1, bytes, pending.file) == bytes && std::fflush(pending.file) == 0;
    return Finish(&pending, written);
}

}  // namespace wholefile
