// The runtime's generator and text-mode files. Compiled with hidden visibility
// into every module that links it.
#include "win32/crt.h"


#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "win32/host.h"

namespace {

constexpr uint32_t kRandMultiplier = 214013;
constexpr uint32_t kRandIncrement = 2531011;
constexpr uint32_t kRandSeed = 1;

uint32_t randState = kRandSeed;
unsigned randCount = 0;
std::vector<int> randScript;
size_t randScriptNext = 0;

}  // namespace

extern "C" int crt_rand(void) {
    ++randCount;
    if (!randScript.empty()) {
        const int value = randScript[randScriptNext];
        if (randScriptNext + 1 < randScript.size()) ++randScriptNext;
        return value;
    }
    randState = randState * kRandMultiplier + kRandIncrement;
    return static_cast<int>((randState >> 16) & 0x7fff);
}

extern "C" void crt_srand(unsigned seed) { randState = seed; }

extern "C" void crt_rand_script(const int* values, int count) {
    randScript.clear();
    randScriptNext = 0;
    if (values != nullptr && count > 0) randScript.assign(values, values + count);
}

extern "C" unsigned crt_rand_count(void) { return randCount; }

extern "C" void crt_rand_reset(void) {
    randState = kRandSeed;
    randCount = 0;
    crt_rand_script(nullptr, 0);
}

namespace {

// Ctrl-Z ends a text file for the Windows runtime's reader.
constexpr int kTextEndOfFile = 0x1A;

// A text-mode stream over a binary one. The position is counted in translated
// characters. Reading takes the raw bytes a block at a time and translates the
// block (the stream on top buffers the translated characters in its turn).
constexpr size_t kRawBlockBytes = 65536;

struct TextFile {
    FILE* raw;
    int64_t position;
    bool atEnd;       // a Ctrl-Z was read
    bool lastWasWrite;
    std::vector<char> block = std::vector<char>(kRawBlockBytes);
    size_t next = 0;  // the first byte of block not yet translated
    size_t filled = 0;
};

// Forgets the raw bytes read ahead, moving the raw stream back to the first of
// them, so that a write or a seek starts where the translated reading stands.
void DropReadAhead(TextFile* file) {
    const size_t ahead = file->filled - file->next;
    if (ahead > 0) std::fseek(file->raw, -static_cast<long>(ahead), SEEK_CUR);
    file->next = file->filled = 0;
}

// C requires a positioning call between reading and writing the same stream.
void SwitchDirection(TextFile* file, bool write) {
    if (file->lastWasWrite != write) {
        if (write) DropReadAhead(file);
        std::fseek(file->raw, 0, SEEK_CUR);
    }
    file->lastWasWrite = write;
}

// Refills the block, keeping the unread bytes at its front; false when nothing
// more came.
bool Refill(TextFile* file) {
    const size_t kept = file->filled - file->next;
    std::memmove(file->block.data(), file->block.data() + file->next, kept);
    file->next = 0;
    file->filled = kept;
    const size_t got = std::fread(file->block.data() + kept, 1, file->block.size() - kept, file->raw);
    file->filled += got;
    return got > 0;
}

// Up to size translated characters into buffer: CR LF becomes LF, a lone CR
// stays, a Ctrl-Z ends the file. The bytes between two CRs go across whole.
size_t ReadTranslatedBlock(TextFile* file, char* buffer, size_t size) {
    size_t count = 0;
    while (count < size && !file->atEnd) {
        if (file->next == file->filled && !Refill(file)) break;
        const char* in = file->block.data() + file->next;
        const size_t span = std::min(file->filled - file->next, size - count);
        const char* stop = static_cast<const char*>(std::memchr(in, '\r', span));
        const char* end = static_cast<const char*>(std::memchr(in, kTextEndOfFile, stop != nullptr ? stop - in : span));
        if (end != nullptr) stop = end;
        const size_t plain = stop != nullptr ? static_cast<size_t>(stop - in) : span;
        std::memcpy(buffer + count, in, plain);
        count += plain;
        file->next += plain;
        if (stop == nullptr) continue;
        if (*stop == static_cast<char>(kTextEndOfFile)) {
            file->atEnd = true;
            break;
        }
        // A CR: with an LF behind it the two are one LF. At the end of the block
        // the next byte decides once the block is refilled.
        if (file->next + 1 == file->filled && !Refill(file)) {
            buffer[count++] = '\r';
            ++file->next;
            break;
        }
        const bool pair = file->block[file->next + 1] == '\n';
        buffer[count++] = pair ? '\n' : '\r';
        file->next += pair ? 2 : 1;
    }
    return count;
}

ssize_t TextRead(void* cookie, char* buffer, size_t size) {
    auto* file = static_cast<TextFile*>(cookie);
    SwitchDirection(file, false);
    const size_t count = ReadTranslatedBlock(file, buffer, size);
    if (count == 0 && std::ferror(file->raw)) return -1;
    file->position += static_cast<int64_t>(count);
    return static_cast<ssize_t>(count);
}

ssize_t TextWrite(void* cookie, const char* buffer, size_t size) {
    auto* file = static_cast<TextFile*>(cookie);
    SwitchDirection(file, true);
    for (size_t i = 0; i < size; ++i) {
        if (buffer[i] == '\n' && putc_unlocked('\r', file->raw) == EOF) return i > 0 ? static_cast<ssize_t>(i) : -1;
        if (putc_unlocked(buffer[i], file->raw) == EOF) return i > 0 ? static_cast<ssize_t>(i) : -1;
        ++file->position;
    }
    return static_cast<ssize_t>(size);
}

// Reads from the start to the translated position target (or the end, whichever
// comes first) and answers where it stopped.
int64_t SkipTo(TextFile* file, int64_t target) {
    file->next = file->filled = 0;
    if (std::fseek(file->raw, 0, SEEK_SET) != 0) return -1;
    file->atEnd = false;
    file->lastWasWrite = false;
    int64_t reached = 0;
    char scratch[4096];
    while (reached < target) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(target - reached, sizeof scratch));
        const size_t got = ReadTranslatedBlock(file, scratch, want);
        if (got == 0) break;
        reached += static_cast<int64_t>(got);
    }
    return reached;
}

// Seeking counts translated characters from the start, so a seek reads its way
// there; text files are read front to back and seek seldom. Past the end (or a
// Ctrl-Z) the position stops at the end.
int TextSeek(void* cookie, off64_t* offset, int whence) {
    auto* file = static_cast<TextFile*>(cookie);
    if (whence == SEEK_CUR && *offset == 0) {
        *offset = file->position;
        return 0;
    }
    std::fflush(file->raw);
    int64_t target;
    switch (whence) {
        case SEEK_SET: target = *offset; break;
        case SEEK_CUR: target = file->position + *offset; break;
        case SEEK_END: {
            const int64_t length = SkipTo(file, INT64_MAX);
            if (length < 0) return -1;
            target = length + *offset;
            break;
        }
        default: errno = EINVAL; return -1;
    }
    if (target < 0) {
        errno = EINVAL;
        return -1;
    }
    const int64_t reached = SkipTo(file, target);
    if (reached < 0) return -1;
    file->position = reached;
    *offset = reached;
    return 0;
}

int TextClose(void* cookie) {
    auto* file = static_cast<TextFile*>(cookie);
    const int result = std::fclose(file->raw);
    delete file;
    return result;
}

}  // namespace

extern "C" FILE* crt_fopen(const char* windowsPath, const char* mode) {
    if (windowsPath == nullptr || mode == nullptr || std::strchr("rwa", mode[0]) == nullptr || mode[0] == '\0') {
        errno = EINVAL;
        return nullptr;
    }
    const bool binary = std::strchr(mode, 'b') != nullptr;
    std::string rawMode(1, mode[0]);
    if (std::strchr(mode, '+') != nullptr) rawMode += '+';
    rawMode += 'b';
    const std::string path = win32host::ResolvePath(windowsPath);
    FILE* raw = std::fopen(path.c_str(), rawMode.c_str());
    if (raw == nullptr || binary) return raw;
    auto* file = new TextFile{raw, 0, false, false};
    FILE* text = fopencookie(file, rawMode.c_str(), cookie_io_functions_t{TextRead, TextWrite, TextSeek, TextClose});
    if (text == nullptr) {
        std::fclose(raw);
        delete file;
        return nullptr;
    }
    return text;
}
