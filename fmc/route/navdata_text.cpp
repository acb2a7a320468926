/*
 * Gives the loaders a text file as one block of memory and cuts it into lines without copying
 * them. OpenTextFile maps the file or, failing that, reads it to the heap, then shortens the size
 * at the end-of-file character. NextTextLine moves a cursor through that range, and its lines
 * point into the block, so they are valid only until CloseTextFile.
 */
#include "fmc/route/navdata_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win32/crt.h"
#include "win32/win32.h"

namespace {

// The Windows runtime's text mode ends a file at a Ctrl-Z.
constexpr char kTextEndOfFile = 0x1A;

// The file read into memory through the runtime, for a file that cannot be mapped.
char* ReadIntoMemory(const char* windowsPath, size_t* size) {
    *size = 0;
    // Binary mode keeps CR LF and Ctrl-Z in the bytes, so both ways of loading hand on the same
    // text.
    FILE* file = crt_fopen(windowsPath, "rb");
    if (file == nullptr) return nullptr;
    size_t capacity = 1 << 16;
    char* text = static_cast<char*>(std::malloc(capacity));
    size_t length = 0;
    while (text != nullptr) {
        length += std::fread(text + length, 1, capacity - length, file);
        // A short read means end of file or an error, which ferror tells apart below. A file of
        // 100000 bytes fills the first 65536, the buffer doubles to 131072, and the second read
        // brings 34464 and stops.
        if (length < capacity) break;
        char* grown = static_cast<char*>(std::realloc(text, capacity * 2));
        if (grown == nullptr) std::free(text);
        text = grown;
        capacity *= 2;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        std::free(text);
        return nullptr;
    }
    *size = length;
    return text;
}

bool MapFile(const char* windowsPath, TextFile* file) {
    HANDLE handle = CreateFileA(windowsPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    DWORD high = 0;
    const DWORD size = GetFileSize(handle, &high);
    // Sizes of 4 GB and more set the high word; they are left to the heap read, like a failed size
    // query.
    if (size == INVALID_FILE_SIZE || high != 0) {
        CloseHandle(handle);
        return false;
    }
    if (size == 0) {
        // Nothing to map: an empty text.
        CloseHandle(handle);
        file->text = "";
        return true;
    }
    HANDLE mapping = CreateFileMappingA(handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
    const void* view = mapping != nullptr ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    if (view == nullptr) {
        if (mapping != nullptr) CloseHandle(mapping);
        CloseHandle(handle);
        return false;
    }
    // The handles are stored only once the view exists, so a failed attempt leaves the struct
    // zeroed for the heap read.
    file->fileHandle = handle;
    file->mappingHandle = mapping;
    file->view = view;
    file->text = static_cast<const char*>(view);
    file->size = size;
    return true;
}

}  // namespace

bool OpenTextFile(const char* windowsPath, TextFile* file) {
    std::memset(file, 0, sizeof(*file));
    if (windowsPath == nullptr) return false;
    if (!MapFile(windowsPath, file)) {
        file->heapCopy = ReadIntoMemory(windowsPath, &file->size);
        if (file->heapCopy == nullptr) return false;
        file->text = file->heapCopy;
    }
    const void* end = std::memchr(file->text, kTextEndOfFile, file->size);
    if (end != nullptr) file->size = static_cast<size_t>(static_cast<const char*>(end) - file->text);
    return true;
}

// Releases whichever of mapping and heap copy was used; the zeroing makes a second call do
// nothing.
void CloseTextFile(TextFile* file) {
    if (file->view != nullptr) UnmapViewOfFile(file->view);
    if (file->mappingHandle != nullptr) CloseHandle(file->mappingHandle);
    if (file->fileHandle != nullptr) CloseHandle(file->fileHandle);
    std::free(file->heapCopy);
    std::memset(file, 0, sizeof(*file));
}

// No separator is added, so relative has to bring its own. GetCurrentDirectoryA returns the needed
// size when the buffer is too short, hence the upper test on length.
bool BuildDataPath(char* path, size_t size, const char* relative) {
    char directory[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(sizeof(directory), directory);
    if (length == 0 || length >= sizeof(directory)) return false;
    const int written = std::snprintf(path, size, "%s%s", directory, relative);
    return written > 0 && static_cast<size_t>(written) < size;
}

// The text is not terminated at the line's end, so callers must go by length; bufferSize has to be
// at least 1. With bufferSize 5, "ABCDEFG" gives "ABCD" and the cursor moves to the following
// line.
bool NextTextLine(const char** cursor, const char* end, int32_t bufferSize, TextLine* line) {
    const char* start = *cursor;
    if (start >= end) return false;
    const char* newline = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
    const char* contentEnd = newline != nullptr ? newline : end;
    // Text mode reads CR LF as LF; a CR anywhere else is a character of the line.
    if (newline != nullptr && contentEnd > start && contentEnd[-1] == '\r') --contentEnd;
    *cursor = newline != nullptr ? newline + 1 : end;
    int32_t length = static_cast<int32_t>(contentEnd - start);
    if (length > bufferSize - 1) length = bufferSize - 1;
    line->text = start;
    line->length = length;
    return true;
}
