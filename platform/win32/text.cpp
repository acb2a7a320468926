// wsprintfA: Windows' format language on top of vsnprintf.
#include <cstdio>
#include <string>
#include <string_view>

#include "win32/win32.h"

namespace {

// wsprintfA writes at most 1024 bytes, terminator included.
constexpr size_t kWsprintfBufferBytes = 1024;

// Windows' "%hs" and "%hc" are the narrow string and character, which for printf
// are plain "%s" and "%c"; everything else means the same to both.
std::string ToPrintfFormat(const char* format) {
    std::string result;
    for (const char* p = format; *p != '\0'; ++p) {
        result += *p;
        if (*p != '%') continue;
        ++p;
        if (*p == '%') {
            result += '%';
            continue;
        }
        while (*p != '\0' && std::string_view("-+ #0").find(*p) != std::string_view::npos) result += *p++;
        while (*p != '\0' && ((*p >= '0' && *p <= '9') || *p == '*' || *p == '.')) result += *p++;
        if (*p == 'h' && (p[1] == 's' || p[1] == 'c')) ++p;
        if (*p == '\0') break;
        result += *p;
    }
    return result;
}

}  // namespace

int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args) {
    if (buffer == nullptr) return 0;
    if (format == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    const std::string printfFormat = ToPrintfFormat(format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int length = std::vsnprintf(buffer, kWsprintfBufferBytes, printfFormat.c_str(), args);
#pragma GCC diagnostic pop
    if (length < 0) {
        buffer[0] = '\0';
        return 0;
    }
    return length < static_cast<int>(kWsprintfBufferBytes) ? length : static_cast<int>(kWsprintfBufferBytes - 1);
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    const int length = wvsprintfA(buffer, format, args);
    va_end(args);
    return length;
}
