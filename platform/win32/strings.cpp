// String resources (LoadStringA, LoadStringW) and the thread's locale, whose
// language picks the string table.
#include <algorithm>

#include "win32/internal.h"

namespace {

constexpr LCID kUserDefaultLocale = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), SORT_DEFAULT);
constexpr UINT kStringsPerBlock = 16;
constexpr char kMissingCharacter = '?';

LCID threadLocale = kUserDefaultLocale;

// Code page 1252 at 0x80..0x9F (0 where it has no character); every other byte
// is the Unicode character of the same number.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char ToAnsi(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] != 0 && kCp1252High[i] == unit) return static_cast<char>(0x80 + i);
    }
    return kMissingCharacter;
}

struct CountedString {
    const unsigned char* units;  // little-endian UTF-16, `length` code units
    size_t length;
};

// Text `id` in its block, read with every count checked against the block's size:
// a block that ends before the text does holds no such text.
bool FindString(HINSTANCE module, UINT id, CountedString& found) {
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA((id & 0xFFFF) / kStringsPerBlock + 1), RT_STRING);
    if (resource == nullptr) return false;
    const auto* block = static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)));
    const size_t size = SizeofResource(module, resource);
    if (block == nullptr) return false;
    size_t at = 0;
    for (UINT index = 0;; ++index) {
        if (size < 2 || at > size - 2) return false;
        const size_t length = block[at] | (block[at + 1] << 8);
        at += 2;
        if (length > (size - at) / 2) return false;
        if (index == id % kStringsPerBlock) {
            found = {block + at, length};
            return true;
        }
        at += length * 2;
    }
}

char16_t UnitAt(const CountedString& text, size_t i) {
    return static_cast<char16_t>(text.units[2 * i] | (text.units[2 * i + 1] << 8));
}

}  // namespace

void win32impl::ResetStrings() { threadLocale = kUserDefaultLocale; }

namespace {

// At most bufferMax - 1 units of text `id`, each made by `convert`, then the
// terminator; the count copied.
template <class Unit, class Convert>
int CopyString(HINSTANCE module, UINT id, Unit* buffer, int bufferMax, Convert convert) {
    if (buffer == nullptr || bufferMax <= 0) {
        win32impl::SetError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    CountedString text{nullptr, 0};
    FindString(module, id, text);
    const size_t count = std::min(text.length, static_cast<size_t>(bufferMax - 1));
    for (size_t i = 0; i < count; ++i) buffer[i] = convert(UnitAt(text, i));
    buffer[count] = 0;
    return static_cast<int>(count);
}

}  // namespace

int WINAPI LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int bufferMax) {
    return CopyString(module, id, buffer, bufferMax, [](char16_t unit) { return unit; });
}

// One byte per character in code page 1252.
int WINAPI LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int bufferMax) {
    return CopyString(module, id, buffer, bufferMax, ToAnsi);
}

BOOL WINAPI SetThreadLocale(LCID locale) {
    threadLocale = locale;
    return TRUE;
}

LCID WINAPI GetThreadLocale() { return threadLocale; }
