// INI files with the Windows rules. Reads parse the file afresh each call (the
// system reads a handful of keys at start-up); writes rewrite the file through a
// temporary beside it, renamed over the old one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "win32/host.h"
#include "win32/internal.h"

namespace {

using win32impl::EqualsNoCase;
using win32impl::Trim;

// Windows' profile file when none is named.
constexpr char kDefaultProfile[] = "win.ini";
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

struct Profile {
    bool exists = false;
    // The file is there but could not be read to its end: a write must not replace it.
    bool unreadable = false;
    int readError = 0;
    bool byteOrderMark = false;
    std::vector<std::string> lines;  // without line ends
};

std::string ProfilePath(LPCSTR fileName) {
    return win32host::ResolvePath(fileName != nullptr ? fileName : kDefaultProfile);
}

Profile ReadProfile(const std::string& path) {
    Profile profile;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // Only a file that is not there is absent; any other failure is a file we cannot read.
        if (errno != ENOENT && errno != ENOTDIR) {
            profile.unreadable = true;
            profile.readError = errno;
        }
        return profile;
    }
    profile.exists = true;
    std::string text;
    char chunk[8192];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) text.append(chunk, got);
    if (std::ferror(file)) {
        profile.unreadable = true;
        profile.readError = errno != 0 ? errno : EIO;
    }
    std::fclose(file);
    if (profile.unreadable) return Profile{.exists = true, .unreadable = true, .readError = profile.readError};
    if (text.compare(0, 3, kByteOrderMark) == 0) {
        profile.byteOrderMark = true;
        text.erase(0, 3);
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        profile.lines.push_back(line);
        start = end + 1;
    }
    return profile;
}

// "[name]" (spaces allowed around and inside the brackets).
bool SectionName(const std::string& line, std::string& name) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] != '[') return false;
    const size_t close = trimmed.find(']');
    name = Trim(std::string_view(trimmed).substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

// "key = value"; a line starting with ';' is a comment and one without '=' is no key.
bool KeyValue(const std::string& line, std::string& key, std::string& value) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '[') return false;
    const size_t equals = trimmed.find('=');
    if (equals == std::string::npos) return false;
    key = Trim(std::string_view(trimmed).substr(0, equals));
    value = Trim(std::string_view(trimmed).substr(equals + 1));
    return !key.empty();
}

// Windows removes one pair of matching quotes around a value.
std::string Unquoted(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Lines [begin, end) of the first section of that name; begin is its header.
bool FindSection(const Profile& profile, const std::string& section, size_t& begin, size_t& end) {
    std::string name;
    for (size_t i = 0; i < profile.lines.size(); ++i) {
        if (!SectionName(profile.lines[i], name) || !EqualsNoCase(name, section)) continue;
        begin = i;
        end = i + 1;
        while (end < profile.lines.size() && !SectionName(profile.lines[end], name)) ++end;
        return true;
    }
    return false;
}

std::optional<size_t> FindKeyLine(const Profile& profile, size_t begin, size_t end, const std::string& key) {
    std::string name;
    std::string value;
    for (size_t i = begin + 1; i < end; ++i) {
        if (KeyValue(profile.lines[i], name, value) && EqualsNoCase(name, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> LookUp(const Profile& profile, const std::string& section, const std::string& key) {
    size_t begin;
    size_t end;
    if (!FindSection(profile, section, begin, end)) return std::nullopt;
    const std::optional<size_t> line = FindKeyLine(profile, begin, end, key);
    if (!line) return std::nullopt;
    std::string name;
    std::string value;
    KeyValue(profile.lines[*line], name, value);
    return Unquoted(value);
}

void AddDistinct(std::vector<std::string>& names, const std::string& name) {
    for (const std::string& known : names) {
        if (EqualsNoCase(known, name)) return;
    }
    names.push_back(name);
}

std::vector<std::string> SectionNames(const Profile& profile) {
    std::vector<std::string> names;
    std::string name;
    for (const std::string& line : profile.lines) {
        if (SectionName(line, name)) AddDistinct(names, name);
    }
    return names;
}

std::vector<std::string> KeyNames(const Profile& profile, const std::string& section) {
    std::vector<std::string> names;
    size_t begin;
    size_t end;
    if (!FindSection(profile, section, begin, end)) return names;
    std::string key;
    std::string value;
    for (size_t i = begin + 1; i < end; ++i) {
        if (KeyValue(profile.lines[i], key, value)) AddDistinct(names, key);
    }
    return names;
}

// The value cut to the buffer with its terminator; the answer is the length copied.
DWORD CopyValue(const std::string& value, LPSTR buffer, DWORD size) {
    const size_t length = value.size() < size ? value.size() : size - 1;
    std::memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
    return static_cast<DWORD>(length);
}

// Names each with a terminator and a second one after the last. When they do not
// fit, the last that fits in part is cut, the list still ends in two terminators,
// and the answer is size - 2, as on Windows.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    size_t used = 0;
    for (const std::string& name : names) {
        if (used + name.size() + 2 > size) {
            // The names before may already reach size - 1: then nothing of this one fits.
            const size_t room = used < size - 2 ? size - 2 - used : 0;
            std::memcpy(buffer + used, name.data(), room);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + used, name.c_str(), name.size() + 1);
        used += name.size() + 1;
    }
    buffer[used] = '\0';
    if (used == 0) buffer[1] = '\0';
    return static_cast<DWORD>(used);
}

// The whole file written anew beside the old one and renamed over it.
bool WriteProfile(const std::string& path, const Profile& profile) {
    struct stat old;
    const bool existed = stat(path.c_str(), &old) == 0;
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        win32impl::SetError(win32impl::ErrorFromErrno(errno, path));
        return false;
    }
    mode_t mode;
    if (existed) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    std::string text = profile.byteOrderMark ? kByteOrderMark : "";
    for (const std::string& line : profile.lines) text += line + "\r\n";
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = write(fd, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        written += static_cast<size_t>(put);
    }
    const int writeError = written == text.size() ? 0 : (errno != 0 ? errno : ENOSPC);
    if (close(fd) != 0 || writeError != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = writeError != 0 ? writeError : errno;
        unlink(temporary.c_str());
        win32impl::SetError(win32impl::ErrorFromErrno(error, path));
        return false;
    }
    return true;
}

// Text written into one line of the file: a line end inside would start another.
std::string OneLine(const char* text) {
    std::string line = text;
    const size_t end = line.find_first_of("\r\n");
    if (end != std::string::npos) line.erase(end);
    return line;
}

}  // namespace

DWORD WINAPI GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                                      LPCSTR fileName) {
    if (buffer == nullptr || size == 0) return 0;
    const Profile profile = ReadProfile(ProfilePath(fileName));
    // Windows drops the default's trailing blanks.
    std::string fallback = defaultValue != nullptr ? defaultValue : "";
    while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) fallback.pop_back();
    if (section == nullptr) return CopyList(SectionNames(profile), buffer, size);
    if (key == nullptr) {
        const std::vector<std::string> keys = KeyNames(profile, Trim(section));
        if (keys.empty()) return CopyValue(fallback, buffer, size);
        return CopyList(keys, buffer, size);
    }
    const std::optional<std::string> value = LookUp(profile, Trim(section), Trim(key));
    return CopyValue(value ? *value : fallback, buffer, size);
}

UINT WINAPI GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    if (section == nullptr || key == nullptr) return static_cast<UINT>(defaultValue);
    const Profile profile = ReadProfile(ProfilePath(fileName));
    const std::optional<std::string> value = LookUp(profile, Trim(section), Trim(key));
    if (!value || value->empty()) return static_cast<UINT>(defaultValue);
    // The leading decimal number, in unsigned arithmetic so that an overlong one
    // wraps as Windows' does instead of overflowing.
    const char* p = value->c_str();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    UINT result = 0;
    while (*p >= '0' && *p <= '9') result = result * 10u + static_cast<UINT>(*p++ - '0');
    return negative ? 0u - result : result;
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (section == nullptr) {
        win32impl::SetError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string path = ProfilePath(fileName);
    Profile profile = ReadProfile(path);
    if (profile.unreadable) {
        win32impl::SetError(win32impl::ErrorFromErrno(profile.readError, path));
        return FALSE;
    }
    const std::string sectionName = OneLine(Trim(section).c_str());
    size_t begin = 0;
    size_t end = 0;
    const bool hasSection = FindSection(profile, sectionName, begin, end);

    if (key == nullptr) {
        if (!hasSection) return TRUE;
        profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(begin),
                            profile.lines.begin() + static_cast<std::ptrdiff_t>(end));
        return WriteProfile(path, profile) ? TRUE : FALSE;
    }
    const std::string keyName = OneLine(Trim(key).c_str());
    // A plain index rather than an optional: g++ 12 at -O2 warns falsely on the optional here.
    constexpr size_t kNoLine = static_cast<size_t>(-1);
    const size_t keyLine = hasSection ? FindKeyLine(profile, begin, end, keyName).value_or(kNoLine) : kNoLine;
    if (value == nullptr) {
        if (keyLine == kNoLine) return TRUE;
        profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(keyLine));
        return WriteProfile(path, profile) ? TRUE : FALSE;
    }
    const std::string text = OneLine(value);
    if (keyLine != kNoLine) {
        // The key keeps its spelling in the file; the line is written anew.
        std::string existingKey;
        std::string oldValue;
        KeyValue(profile.lines[keyLine], existingKey, oldValue);
        profile.lines[keyLine] = existingKey + "=" + text;
    } else if (hasSection) {
        // After the section's last line that is not blank.
        size_t insertAt = end;
        while (insertAt > begin + 1 && Trim(profile.lines[insertAt - 1]).empty()) --insertAt;
        profile.lines.insert(profile.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), keyName + "=" + text);
    } else {
        if (!profile.lines.empty() && !Trim(profile.lines.back()).empty()) profile.lines.emplace_back();
        profile.lines.push_back("[" + sectionName + "]");
        profile.lines.push_back(keyName + "=" + text);
    }
    return WriteProfile(path, profile) ? TRUE : FALSE;
}
