// What the parts of the Win32 layer share with one another, not with callers.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "win32/win32.h"

namespace win32impl {

// ASCII without regard to case, as Windows compares file, module, class and
// profile names.
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string Lower(std::string_view text);
std::string Trim(std::string_view text);

void SetError(DWORD error);
// The Windows error for a failed POSIX call on path (ENOENT tells a missing file
// from a missing folder by looking at the folder).
DWORD ErrorFromErrno(int error, const std::string& path);

const std::string& CurrentDirectory();
// win32host::ResolvePath; when the path exists as given and is a regular file, its
// stat goes to fileInfo (else its st_mode is 0), which saves the caller a look-up.
std::string ResolvePath(const std::string& windowsPath, struct stat* fileInfo);

// The simulated disk (win32host::SetDiskSpace): how many of bytes it still takes,
// and the bytes written. Every write to a file in this layer goes through both.
size_t DiskSpaceFor(size_t bytes);
void UseDiskSpace(size_t bytes);
// FILE_ATTRIBUTE_READONLY of the file at path (a POSIX path) with that stat.
bool IsReadOnly(const std::string& path, const struct stat& info);
// The profile read from path (a POSIX path) is no longer what the file holds.
void ForgetProfile(const std::string& path);

// The name of the loaded resource whose bytes start at data, or nullptr.
const char* ResourceNameAt(const void* data);

// Called when a window goes, so its timers and posted messages go with it.
void ForgetWindowTimers(HWND window);
void ForgetWindowMessages(HWND window);

// One per part, called by win32host::Reset in this order.
void ResetModules();
void ResetWindows();
void ResetTimers();
void ResetFiles();
void ResetProfiles();
void ResetInput();
void ResetMemory();
void ResetSound();
void ResetPaths();
void ResetStrings();

}  // namespace win32impl
