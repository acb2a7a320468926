// INI files with the Windows rules. A file is parsed once and kept, with an index of
// its sections and keys, until it changes. A kept file is watched (inotify): the
// kernel queues a notice of every change to it, to its name in its folder and to the
// folders of its path before the call that made the change returns, whichever
// process made it, so a read that finds no notice for it in the queue may answer
// from the parse without looking the path up again. Where the kernel cannot watch a
// file, its identity, size and times are compared at each read instead; one changed
// less than kRacySeconds before it was read could change again without its times
// showing it, so its bytes are compared too (as the file system's clock may be coarse).
// Writes rewrite the file through a temporary beside it, renamed over the old one.
#include <fcntl.h>
#include <limits.h>
#include <sys/inotify.h>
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

// The watches that tell of a change to a kept file: its own (its bytes), its
// folder's (its name: replaced, removed) and those of the folders above (their names).
struct Watches {
    int file = -1;
    int folder = -1;
    std::string name;
    std::vector<int> above;  // each folder of the path and the name below it
    std::vector<std::string> namesBelow;
};

struct KeptProfile {
    struct stat info;
    time_t checkedAt;
    std::string bytes;
    std::shared_ptr<const Profile> profile;
    bool watched = false;
    Watches watches;
};

std::map<std::string, KeptProfile> keptProfiles;

// A file name as the caller gave it, with the current directory it was given in,
// and the path it named: a watched file is found again without a look-up.
struct NamedProfile {
    std::string directory;
    std::string path;
};
std::map<std::string, NamedProfile, std::less<>> namedProfiles;

// The queue of change notices; -1 before the first kept file, -2 where the kernel
// gives none.
int notices = -1;
constexpr uint32_t kFileChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
constexpr uint32_t kNameChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MOVE_SELF | IN_DELETE_SELF;
// A write to the file between its rename into place and its own watch shows here.
constexpr uint32_t kFolderChanges = kNameChanges | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE;

void StopWatching() {
    if (notices >= 0) close(notices);
    notices = -1;
}

// Whether a notice tells that the kept file may no longer be what was parsed.
bool Touches(const Watches& watches, const inotify_event& event) {
    if (event.wd == watches.file) return true;
    const bool ofTheFolder = event.len == 0;
    const char* name = event.name;
    if (event.wd == watches.folder && (ofTheFolder || watches.name == name)) return true;
    for (size_t i = 0; i < watches.above.size(); ++i) {
        if (event.wd == watches.above[i] && (ofTheFolder || watches.namesBelow[i] == name)) return true;
    }
    return false;
}

// Every notice queued so far; a kept file a notice touches is forgotten. After a
// write of this layer, ownTemporary is the temporary it renamed over ownName: those
// notices are its own (the rename's pair shares a cookie), and onlyOwnRename turns
// false when anything else touched ownName.
void TakeNotices(const std::string* ownTemporary = nullptr, const std::string* ownName = nullptr,
                 bool* onlyOwnRename = nullptr) {
    if (notices < 0) return;
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    uint32_t ownCookie = 0;
    for (;;) {
        const ssize_t got = read(notices, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto& event = *reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
            if ((event.mask & IN_Q_OVERFLOW) != 0) {
                keptProfiles.clear();
                namedProfiles.clear();
                if (onlyOwnRename != nullptr) *onlyOwnRename = false;
                continue;
            }
            if (ownTemporary != nullptr && event.len > 0) {
                if (*ownTemporary == event.name) {
                    if ((event.mask & IN_MOVED_FROM) != 0) ownCookie = event.cookie;
                    continue;
                }
                if (*ownName == event.name && (event.mask & IN_MOVED_TO) != 0 && event.cookie == ownCookie && ownCookie != 0) {
                    continue;
                }
                if (*ownName == event.name) *onlyOwnRename = false;
            }
            for (auto it = keptProfiles.begin(); it != keptProfiles.end();) {
                it = it->second.watched && Touches(it->second.watches, event) ? keptProfiles.erase(it) : std::next(it);
            }
        }
    }
}

int AddWatch(const std::string& path, uint32_t mask) {
    return inotify_add_watch(notices, path.empty() ? "/" : path.c_str(), mask | IN_MASK_ADD);
}

// Watches for the names of the file at path (a plain absolute path) and its folders;
// false where the kernel has none to give (the file is then checked by its stat at
// each read).
bool WatchNames(const std::string& path, Watches& watches) {
    if (notices == -2) return false;
    if (notices == -1) {
        notices = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (notices < 0) {
            notices = -2;
            return false;
        }
    }
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    watches.name = path.substr(slash + 1);
    watches.folder = AddWatch(path.substr(0, slash), kFolderChanges | IN_ONLYDIR);
    if (watches.folder < 0) return false;
    for (size_t end = slash == 0 ? std::string::npos : path.rfind('/', slash - 1); end != std::string::npos;
         end = end == 0 ? std::string::npos : path.rfind('/', end - 1)) {
        const size_t next = path.find('/', end + 1);
        watches.namesBelow.push_back(path.substr(end + 1, next - end - 1));
        watches.above.push_back(AddWatch(path.substr(0, end), kNameChanges | IN_ONLYDIR));
        if (watches.above.back() < 0) return false;
    }
    return true;
}

bool Watch(const std::string& path, Watches& watches) {
    if (!WatchNames(path, watches)) return false;
    watches.file = AddWatch(path, kFileChanges);
    return watches.file >= 0;
}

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

// Room for one more kept file; the watches go with the files they were for.
void MakeRoom(const std::string& path) {
    if (keptProfiles.size() < kMaxKeptProfiles || keptProfiles.count(path) != 0) return;
    keptProfiles.clear();
    namedProfiles.clear();
    StopWatching();
}

void Keep(const std::string& path, const struct stat& info, std::string bytes, std::shared_ptr<const Profile> profile,
          bool watched, Watches watches) {
    keptProfiles[path] = KeptProfile{info, std::time(nullptr), std::move(bytes), std::move(profile), watched, std::move(watches)};
}

// known: the file's stat when the caller has it (st_mode 0 when not). The caller has
// taken the notices queued so far.
std::shared_ptr<const Profile> ReadProfile(const std::string& path, const struct stat* known = nullptr) {
    static const auto absent = std::make_shared<const Profile>();
    auto kept = keptProfiles.find(path);
    if (kept != keptProfiles.end() && kept->second.watched) return kept->second.profile;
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
    if (kept != keptProfiles.end() && SameFile(kept->second.info, info) && !Racy(kept->second)) {
        return kept->second.profile;
    }
    // Watched before it is read: a change while it is read shows as a notice.
    MakeRoom(path);
    kept = keptProfiles.find(path);
    Watches watches;
    const bool watched = Watch(path, watches);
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
        Keep(path, info, std::move(text), kept->second.profile, watched, std::move(watches));
        return keptProfiles[path].profile;
    }
    auto profile = std::make_shared<Profile>();
    profile->exists = true;
    Parse(text, *profile);
    Keep(path, info, std::move(text), profile, watched, std::move(watches));
    return profile;
}

// The profile of the file the caller names. A watched file that was named so before
// (in the same current directory) and that no notice touched since is the kept parse.
std::shared_ptr<const Profile> ProfileNamed(LPCSTR fileName) {
    TakeNotices();
    const std::string_view name = fileName != nullptr ? fileName : kDefaultProfile;
    const auto named = namedProfiles.find(name);
    if (named != namedProfiles.end() && named->second.directory == win32impl::CurrentDirectory()) {
        const auto kept = keptProfiles.find(named->second.path);
        if (kept != keptProfiles.end() && kept->second.watched) return kept->second.profile;
    }
    struct stat info;
    const std::string path = ProfilePath(fileName, &info);
    std::shared_ptr<const Profile> profile = ReadProfile(path, &info);
    // Only a path that exists as given names the same file until a notice says otherwise.
    const auto kept = keptProfiles.find(path);
    if (info.st_mode != 0 && kept != keptProfiles.end() && kept->second.watched) {
        namedProfiles.insert_or_assign(std::string(name), NamedProfile{win32impl::CurrentDirectory(), path});
    }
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
    // The folders are watched before the file is replaced, so that a change by another
    // process between the rename and the file's own watch shows.
    MakeRoom(path);
    Watches watches;
    bool watched = WatchNames(path, watches);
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
    // The notices of this write are no change of another's; a file another process
    // touched meanwhile is read again rather than kept as written here.
    const std::string temporaryName = temporary.substr(temporary.rfind('/') + 1);
    bool alone = true;
    TakeNotices(&temporaryName, &watches.name, &alone);
    if (watched) {
        watches.file = AddWatch(path, kFileChanges);
        watched = watches.file >= 0;
    }
    struct stat info;
    if (alone && stat(path.c_str(), &info) == 0) {
        Index(profile);
        Keep(path, info, std::move(text), std::make_shared<const Profile>(std::move(profile)), watched, std::move(watches));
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
    const std::shared_ptr<const Profile> profile = ProfileNamed(fileName);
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
    const std::shared_ptr<const Profile> profile = ProfileNamed(fileName);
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
    TakeNotices();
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

void win32impl::ResetProfiles() {
    keptProfiles.clear();
    namedProfiles.clear();
    StopWatching();
}
