// The runtime's generator and text-mode files. Compiled with hidden visibility
// into every module that links it.
#include "win32/crt.h"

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
// characters.
struct TextFile {
    FILE* raw;
    int64_t position;
    bool atEnd;       // a Ctrl-Z was read
    bool lastWasWrite;
};

// C requires a positioning call between reading and writing the same stream.
void SwitchDirection(TextFile* file, bool write) {
    if (file->lastWasWrite != write) std::fseek(file->raw, 0, SEEK_CUR);
    file->lastWasWrite = write;
}

// One translated character, or EOF.
int ReadTranslated(TextFile* file) {
    if (file->atEnd) return EOF;
    int c = getc_unlocked(file->raw);
    if (c == kTextEndOfFile) {
        file->atEnd = true;
        return EOF;
    }
    if (c == '\r') {
        const int next = getc_unlocked(file->raw);
        if (next == '\n') return '\n';
        if (next != EOF) ungetc(next, file->raw);
    }
    return c;
}

ssize_t TextRead(void* cookie, char* buffer, size_t size) {
    auto* file = static_cast<TextFile*>(cookie);
    SwitchDirection(file, false);
    size_t count = 0;
    while (count < size) {
        const int c = ReadTranslated(file);
        if (c == EOF) break;
        buffer[count++] = static_cast<char>(c);
    }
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
    if (std::fseek(file->raw, 0, SEEK_SET) != 0) return -1;
    file->atEnd = false;
    file->lastWasWrite = false;
    int64_t reached = 0;
    while (reached < target && ReadTranslated(file) != EOF) ++reached;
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
