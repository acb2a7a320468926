// Files written whole or not at all, and files read whole within a size, over the
// Win32 file functions (so a read-only target, a full disk and Windows paths behave
// as for every other write). A failed write leaves the old file whole: the bytes go
// to a temporary file beside it, which takes the file's place only when every byte
// was written and the close succeeded. After a false answer GetLastError tells why.
#pragma once

#include <cstddef>
#include <string>

#include "win32/win32.h"

namespace win32file {

// The temporary file a replacement is written to, beside the file it replaces.
inline constexpr char kReplacementSuffix[] = ".tmp";

struct Replacement {
    HANDLE file = INVALID_HANDLE_VALUE;  // where the new bytes go (WriteFile)
    std::string temporary;
    std::string path;
};

// Opens the temporary file for path; false (nothing made) when it cannot.
WIN32_EXPORT bool BeginReplacement(const char* path, Replacement* replacement);
// Closes the temporary file and puts it in the file's place when `written` (every
// WriteFile succeeded) and the close succeeded; otherwise the temporary goes and the
// file stays as it was. When not `written`, the caller's last error is kept.
WIN32_EXPORT bool FinishReplacement(Replacement* replacement, bool written);
// A temporary file the caller wrote and closed takes path's place, or goes.
WIN32_EXPORT bool PutInPlace(const char* temporary, const char* path);
// The whole file replaced by size bytes.
WIN32_EXPORT bool ReplaceWholeFile(const char* path, const void* bytes, size_t size);

// The whole file when it holds at most limitBytes; a larger one is refused with
// ERROR_FILE_TOO_LARGE before anything is read, and bytes stays as it was.
WIN32_EXPORT bool ReadWholeFile(const char* path, size_t limitBytes, std::string* bytes);

}  // namespace win32file
