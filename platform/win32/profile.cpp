// INI files with the Windows rules. A file is parsed once and kept, with an index of
// its sections and keys, until it changes: every write of this layer forgets it, and
// a file whose identity, size or times differ is read again. A file changed less than
// kRacySeconds before it was read could change again without its times showing it,
// so its bytes are compared at each read (as the file system's clock may be coarse).
// Writes rewrite the file through a temporary beside it, renamed over the old one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win32/host.h"
#include "win32/internal.h"

namespace {

using win32impl::EqualsNoCase;
using win32impl::Lower;
using win32impl::Trim;

// Windows' profile file when none is named.
constexpr char kDefaultProfile[] = "win.ini";
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
// The system's INI files are kilobytes; a larger file is refused rather than read.
constexpr off_t kMaxProfileBytes = 4 << 20;
// Coarser than any file system's time stamps.
constexpr time_t kRacySeconds = 2;
// Files kept at once; the system reads a handful.
constexpr size_t kMaxKeptProfiles = 32;

struct Section {
    size_t begin;  // its header
    size_t end;
    std::map<std::string, size_t> keys;  // lower-case name: its first line
};

struct Profile {
    bool exists = false;
    // The file is there but could not be read to its end: a write must not replace it.
    bool unreadable = false;
    DWORD readError = ERROR_SUCCESS;
    bool byteOrderMark = false;
    std::vector<std::string> lines;  // without line ends
    // The first section of each lower-case name.
    std::map<std::string, Section> sections;
    std::vector<std::string> sectionNames;  // first spellings, in file order
};

struct KeptProfile {
    struct stat info;
    time_t checkedAt;
    std::string bytes;
    std::shared_ptr<const Profile> profile;
};

std::map<std::string, KeptProfile> keptProfiles;

std::string ProfilePath(LPCSTR fileName, struct stat* found = nullptr) {
    return win32impl::ResolvePath(fileName != nullptr ? fileName : kDefaultProfile, found);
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

void AddDistinct(std::vector<std::string>& names, const std::string& name) {
    for (const std::string& known : names) {
        if (EqualsNoCase(known, name)) return;
    }
    names.push_back(name);
}

// The sections and keys of the lines, first of each name.
void Index(Profile& profile) {
    profile.sections.clear();
    profile.sectionNames.clear();
    std::string name;
    std::string key;
    std::string value;
    Section* current = nullptr;
    for (size_t i = 0; i < profile.lines.size(); ++i) {
        if (SectionName(profile.lines[i], name)) {
            if (current != nullptr) current->end = i;
            current = nullptr;
            const auto [it, added] = profile.sections.try_emplace(Lower(name), Section{i, i + 1, {}});
            if (added) {
                current = &it->second;
                profile.sectionNames.push_back(name);
            }
        } else if (current != nullptr && KeyValue(profile.lines[i], key, value)) {
            current->keys.try_emplace(Lower(key), i);
        }
    }
    if (current != nullptr) current->end = profile.lines.size();
}

void Parse(std::string_view text, Profile& profile) {
    if (text.compare(0, 3, kByteOrderMark) == 0) {
        profile.byteOrderMark = true;
        text.remove_prefix(3);
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        profile.lines.emplace_back(line);
        start = end + 1;
    }
    Index(profile);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Its times may not show a change made after checkedAt.
bool Racy(const KeptProfile& kept) {
    return kept.checkedAt - kept.info.st_mtim.tv_sec < kRacySeconds ||
           kept.checkedAt - kept.info.st_ctim.tv_sec < kRacySeconds;
}

std::shared_ptr<const Profile> Unreadable(DWORD error) {
    auto profile = std::make_shared<Profile>();
    profile->exists = true;
    profile->unreadable = true;
    profile->readError = error;
    return profile;
}

void Keep(const std::string& path, const struct stat& info, std::string bytes, std::shared_ptr<const Profile> profile) {
    if (keptProfiles.size() >= kMaxKeptProfiles && keptProfiles.count(path) == 0) keptProfiles.clear();
    keptProfiles[path] = KeptProfile{info, std::time(nullptr), std::move(bytes), std::move(profile)};
}

// known: the file's stat when the caller has it (st_mode 0 when not).
std::shared_ptr<const Profile> ReadProfile(const std::string& path, const struct stat* known = nullptr) {
    static const auto absent = std::make_shared<const Profile>();
    struct stat info;
    if (known != nullptr && known->st_mode != 0) {
        info = *known;
    } else if (stat(path.c_str(), &info) != 0) {
        keptProfiles.erase(path);
        // Only a file that is not there is absent; any other failure is a file we cannot read.
        if (errno == ENOENT || errno == ENOTDIR) return absent;
        return Unreadable(win32impl::ErrorFromErrno(errno, path));
    }
    if (S_ISDIR(info.st_mode)) return Unreadable(ERROR_ACCESS_DENIED);
    if (info.st_size > kMaxProfileBytes) return Unreadable(ERROR_FILE_TOO_LARGE);
    auto kept = keptProfiles.find(path);
    if (kept != keptProfiles.end() && SameFile(kept->second.info, info) && !Racy(kept->second)) {
        return kept->second.profile;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return Unreadable(win32impl::ErrorFromErrno(errno, path));
    // One byte more than allowed, so a file that grew since its stat shows.
    std::string text;
    char chunk[8192];
    size_t got;
    while (text.size() <= static_cast<size_t>(kMaxProfileBytes) &&
           (got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        text.append(chunk, got);
    }
    const int error = std::ferror(file) ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(file);
    if (error != 0) return Unreadable(win32impl::ErrorFromErrno(error, path));
    if (text.size() > static_cast<size_t>(kMaxProfileBytes)) return Unreadable(ERROR_FILE_TOO_LARGE);
    if (kept != keptProfiles.end() && kept->second.bytes == text) {
        kept->second.info = info;
        kept->second.checkedAt = std::time(nullptr);
        return kept->second.profile;
    }
    auto profile = std::make_shared<Profile>();
    profile->exists = true;
    Parse(text, *profile);
    Keep(path, info, std::move(text), profile);
    return profile;
}

const Section* FindSection(const Profile& profile, const std::string& section) {
    auto it = profile.sections.find(Lower(section));
    return it == profile.sections.end() ? nullptr : &it->second;
}

std::optional<size_t> FindKeyLine(const Section& section, const std::string& key) {
    auto it = section.keys.find(Lower(key));
    if (it == section.keys.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> LookUp(const Profile& profile, const std::string& section, const std::string& key) {
    const Section* found = FindSection(profile, section);
    if (found == nullptr) return std::nullopt;
    const std::optional<size_t> line = FindKeyLine(*found, key);
    if (!line) return std::nullopt;
    std::string name;
    std::string value;
    KeyValue(profile.lines[*line], name, value);
    return Unquoted(value);
}

std::vector<std::string> KeyNames(const Profile& profile, const std::string& section) {
    std::vector<std::string> names;
    const Section* found = FindSection(profile, section);
    if (found == nullptr) return names;
    std::string key;
    std::string value;
    for (size_t i = found->begin + 1; i < found->end; ++i) {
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

// The whole file written anew beside the old one and renamed over it, then kept as
// written (profile's index is made anew here).
bool WriteProfile(const std::string& path, Profile& profile) {
    struct stat old;
    const bool existed = stat(path.c_str(), &old) == 0;
    if (existed && win32impl::IsReadOnly(path, old)) {
        win32impl::SetError(ERROR_ACCESS_DENIED);
        return false;
    }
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
    int writeError = 0;
    while (written < text.size()) {
        const size_t room = win32impl::DiskSpaceFor(text.size() - written);
        if (room == 0) {
            writeError = ENOSPC;
            break;
        }
        const ssize_t put = write(fd, text.data() + written, room);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            writeError = put < 0 && errno != 0 ? errno : ENOSPC;
            break;
        }
        win32impl::UseDiskSpace(static_cast<size_t>(put));
        written += static_cast<size_t>(put);
    }
    keptProfiles.erase(path);
    if (close(fd) != 0 || writeError != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = writeError != 0 ? writeError : errno;
        unlink(temporary.c_str());
        win32impl::SetError(win32impl::ErrorFromErrno(error, path));
        return false;
    }
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
        Index(profile);
        Keep(path, info, std::move(text), std::make_shared<const Profile>(std::move(profile)));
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
    struct stat info;
    const std::string path = ProfilePath(fileName, &info);
    const std::shared_ptr<const Profile> profile = ReadProfile(path, &info);
    // Windows drops the default's trailing blanks.
    std::string fallback = defaultValue != nullptr ? defaultValue : "";
    while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) fallback.pop_back();
    if (section == nullptr) return CopyList(profile->sectionNames, buffer, size);
    if (key == nullptr) {
        const std::vector<std::string> keys = KeyNames(*profile, Trim(section));
        if (keys.empty()) return CopyValue(fallback, buffer, size);
        return CopyList(keys, buffer, size);
    }
    const std::optional<std::string> value = LookUp(*profile, Trim(section), Trim(key));
    return CopyValue(value ? *value : fallback, buffer, size);
}

UINT WINAPI GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    if (section == nullptr || key == nullptr) return static_cast<UINT>(defaultValue);
    struct stat info;
    const std::string path = ProfilePath(fileName, &info);
    const std::shared_ptr<const Profile> profile = ReadProfile(path, &info);
    const std::optional<std::string> value = LookUp(*profile, Trim(section), Trim(key));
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
    const std::shared_ptr<const Profile> read = ReadProfile(path);
    if (read->unreadable) {
        win32impl::SetError(read->readError);
        return FALSE;
    }
    const std::string sectionName = OneLine(Trim(section).c_str());
    const Section* found = FindSection(*read, sectionName);
    const bool hasSection = found != nullptr;
    const size_t begin = hasSection ? found->begin : 0;
    const size_t end = hasSection ? found->end : 0;

    if (key == nullptr) {
        if (!hasSection) return TRUE;
        Profile profile = *read;
        profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(begin),
                            profile.lines.begin() + static_cast<std::ptrdiff_t>(end));
        return WriteProfile(path, profile) ? TRUE : FALSE;
    }
    const std::string keyName = OneLine(Trim(key).c_str());
    // A plain index rather than an optional: g++ 12 at -O2 warns falsely on the optional here.
    constexpr size_t kNoLine = static_cast<size_t>(-1);
    const size_t keyLine = hasSection ? FindKeyLine(*found, keyName).value_or(kNoLine) : kNoLine;
    Profile profile = *read;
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

void win32impl::ForgetProfile(const std::string& path) { keptProfiles.erase(path); }

void win32impl::ResetProfiles() { keptProfiles.clear(); }
