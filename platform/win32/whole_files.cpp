// Whole-file writes and reads over the Win32 file functions.
#include "win32/whole_files.h"

#include "win32/internal.h"

namespace win32file {

namespace {

// Removes the temporary and answers false with `error` as the last error (the
// removal's own result must not hide why the write failed).
bool Abandon(const std::string& temporary, DWORD error) {
    // Both callers work out `error` before this call, so the removal below can't change the code
    // they report.
    DeleteFileA(temporary.c_str());
    win32impl::SetError(error);
    return false;
}

}  // namespace

bool BeginReplacement(const char* path, Replacement* replacement) {
    // Marked invalid before any check, so that FinishReplacement after a failed begin returns
    // false at once and leaves the last error alone.
    replacement->file = INVALID_HANDLE_VALUE;
    if (path == nullptr) {
        win32impl::SetError(ERROR_INVALID_PARAMETER);
        return false;
    }
    replacement->path = path;
    // The suffix goes on the whole path, so "cfg/a.ini" is written as "cfg/a.ini.tmp". Staying in
    // the same folder lets the later move be a plain rename. CREATE_ALWAYS empties a temporary
    // left by an earlier run.
    replacement->temporary = replacement->path + kReplacementSuffix;
    replacement->file = CreateFileA(replacement->temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    return replacement->file != INVALID_HANDLE_VALUE;
}

bool FinishReplacement(Replacement* replacement, bool written) {
    if (replacement->file == INVALID_HANDLE_VALUE) return false;
    // A write that failed without saying why is taken for a full disk.
    DWORD failure = written ? ERROR_SUCCESS : GetLastError();
    if (!written && failure == ERROR_SUCCESS) failure = ERROR_DISK_FULL;
    // The handle is closed even after a failed write, and before the move or removal, because it
    // was opened without sharing. The write's error was read above, since closing may change the
    // last error.
    const bool closed = CloseHandle(replacement->file) != 0;
    // A second finish on the same object now stops at the first check.
    replacement->file = INVALID_HANDLE_VALUE;
    if (!closed && failure == ERROR_SUCCESS) failure = GetLastError();
    if (failure != ERROR_SUCCESS) return Abandon(replacement->temporary, failure);
    return PutInPlace(replacement->temporary.c_str(), replacement->path.c_str());
}

bool PutInPlace(const char* temporary, const char* path) {
    if (temporary == nullptr || path == nullptr) {
        win32impl::SetError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING)) return true;
    return Abandon(temporary, GetLastError());
}

bool ReplaceWholeFile(const char* path, const void* bytes, size_t size) {
    Replacement replacement;
    if (!BeginReplacement(path, &replacement)) return false;
    bool written = true;
    const char* next = static_cast<const char*>(bytes);
    // WriteFile takes at most 4 GB less one at a time.
    constexpr size_t kMaxChunk = 1u << 30;
    // A size of 2.5 GB goes out as 1 GB, 1 GB and 0.5 GB. A size of 0 skips the loop, and an empty
    // file takes the target's place. A short write counts as a failure and ends the loop.
    while (written && size > 0) {
        const DWORD chunk = static_cast<DWORD>(size < kMaxChunk ? size : kMaxChunk);
        DWORD put = 0;
        written = WriteFile(replacement.file, next, chunk, &put, nullptr) && put == chunk;
        next += chunk;
        size -= chunk;
    }
    return FinishReplacement(&replacement, written);
}

bool ReadWholeFile(const char* path, size_t limitBytes, std::string* bytes) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    DWORD failure = ERROR_SUCCESS;
    // INVALID_FILE_SIZE is also a possible low half of a real size, so only the last error tells a
    // failure from a length.
    if (size == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) {
        failure = GetLastError();
    } else if (high != 0 || size > limitBytes) {
        failure = ERROR_FILE_TOO_LARGE;
    } else {
        // The bytes are read into a local string and moved out only when all arrived, so a failed
        // read leaves `bytes` unchanged.
        std::string content(size, '\0');
        DWORD got = 0;
        if (size > 0 && !(ReadFile(file, content.data(), size, &got, nullptr) && got == size)) {
            failure = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_FILE_INVALID;
        } else {
            *bytes = std::move(content);
        }
    }
    CloseHandle(file);
    // Set after CloseHandle so that closing can't replace the reason; on success it clears the
    // last error.
    win32impl::SetError(failure);
    return failure == ERROR_SUCCESS;
}

}  // namespace win32file
