// File handles over POSIX descriptors, and file mappings over mmap.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "win32/host.h"
#include "win32/internal.h"

namespace {

using win32impl::SetError;

// Views start at multiples of the allocation granularity, as on Windows.
constexpr uint64_t kAllocationGranularity = 65536;

// Owns one mmap region, unmapped when the last shared_ptr to it goes. Copying is forbidden because
// two owners would unmap the same region twice. A null base means mmap has not succeeded, so a
// half-built mapping can be dropped on any error path.
struct Mapping {
    unsigned char* base = nullptr;
    size_t size = 0;
    bool writable = false;
    std::string name;
    Mapping() = default;
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping() {
        if (base != nullptr) munmap(base, size);
    }
};

// What a handle stands for: a file when fd is 0 or more, otherwise a mapping. The struct does not
// close its descriptor, so whoever erases an entry must close it first. access keeps what the
// caller asked for, which ReadFile, WriteFile and CreateFileMappingA check themselves.
struct KernelObject {
    int fd = -1;              // a file
    DWORD access = 0;
    std::shared_ptr<Mapping> mapping;  // or a mapping
};

// Handle values are 4 apart as on Windows, never 0 or -1 and never reused.
std::map<uintptr_t, KernelObject> objects;
uintptr_t nextHandle = 0x100;
constexpr uintptr_t kHandleStep = 4;
// Views by address; each holds its mapping alive, as on Windows after CloseHandle.
std::multimap<const void*, std::shared_ptr<Mapping>> views;
// Weak, so a name alone keeps no mapping alive: once the last handle and view are gone, lock()
// answers null and the name can be used for a new mapping.
std::map<std::string, std::weak_ptr<Mapping>> namedMappings;

// Takes over the object's descriptor or mapping reference; from here on CloseHandle or ResetFiles
// releases it.
HANDLE NewHandle(KernelObject object) {
    const uintptr_t handle = nextHandle;
    nextHandle += kHandleStep;
    objects[handle] = std::move(object);
    return reinterpret_cast<HANDLE>(handle);
}

// Null for an unknown handle and for a mapping's handle, so both end as ERROR_INVALID_HANDLE in
// the callers. The pointer holds only until the entry is erased.
KernelObject* FindFile(HANDLE handle) {
    auto it = objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == objects.end() || it->second.fd < 0) return nullptr;
    return &it->second;
}

KernelObject* FindMapping(HANDLE handle) {
    auto it = objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == objects.end() || it->second.mapping == nullptr) return nullptr;
    return &it->second;
}

bool CanRead(DWORD access) { return (access & (GENERIC_READ | GENERIC_ALL)) != 0; }
bool CanWrite(DWORD access) { return (access & (GENERIC_WRITE | GENERIC_ALL)) != 0; }

// Reads errno, so it must come straight after the failed call. The false it answers lets BOOL
// functions return it directly.
bool FailFromErrno(const std::string& path) {
    SetError(win32impl::ErrorFromErrno(errno, path));
    return false;
}

// Bytes the disk still takes; below 0 it takes everything (win32host::SetDiskSpace).
long long diskSpaceBytes = -1;

// Windows refuses to write, replace or delete a file whose read-only attribute is set.
bool RefusesWrites(const std::string& path) {
    // A missing file or a directory answers false here; the callers deal with both themselves.
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    return win32impl::IsReadOnly(path, info);
}

}  // namespace

void win32host::SetDiskSpace(long long bytes) { diskSpaceBytes = bytes; }

// How much of a write may go ahead, without reserving it: with 10 bytes left a request for 16 gets
// 10. The writer reports what really went out through UseDiskSpace.
size_t win32impl::DiskSpaceFor(size_t bytes) {
    if (diskSpaceBytes < 0) return bytes;
    return static_cast<unsigned long long>(diskSpaceBytes) < bytes ? static_cast<size_t>(diskSpaceBytes) : bytes;
}

void win32impl::UseDiskSpace(size_t bytes) {
    if (diskSpaceBytes < 0) return;
    // Stops at 0, since a negative count would mean unlimited space.
    diskSpaceBytes = static_cast<unsigned long long>(diskSpaceBytes) < bytes ? 0 : diskSpaceBytes - static_cast<long long>(bytes);
}

// No write bit, or none for this process. The mode bits decide even for the superuser,
// who may write anything: the attribute is the file's, not the caller's.
bool win32impl::IsReadOnly(const std::string& path, const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0;
}

// Descriptors are closed by hand before the entries go. Views are left alone, so their addresses
// stay mapped until UnmapViewOfFile, and nextHandle runs on, so a handle from before the reset
// cannot match a new object.
void win32impl::ResetFiles() {
    diskSpaceBytes = -1;
    for (auto& [handle, object] : objects) {
        if (object.fd >= 0) close(object.fd);
    }
    objects.clear();
    namedMappings.clear();
}

// Maps the Windows creation modes onto open flags. Share mode, security, attributes and template
// are ignored. Failure is INVALID_HANDLE_VALUE, not null.
HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD access, DWORD, void*, DWORD creation, DWORD, HANDLE) {
    if (fileName == nullptr) {
        SetError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::string path = win32host::ResolvePath(fileName);
    int flags = O_CLOEXEC;
    bool truncates = false;
    switch (creation) {
        case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
        case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; truncates = true; break;
        case OPEN_EXISTING: break;
        case OPEN_ALWAYS: flags |= O_CREAT; break;
        case TRUNCATE_EXISTING:
            // TRUNCATE_EXISTING demands write access from the caller, whereas CREATE_ALWAYS may
            // truncate for a reader too.
            if (!CanWrite(access)) {
                SetError(ERROR_INVALID_PARAMETER);
                return INVALID_HANDLE_VALUE;
            }
            flags |= O_TRUNC;
            truncates = true;
            break;
        default: SetError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
    }
    // A truncating open writes even when the caller only reads afterwards.
    const bool writes = CanWrite(access) || truncates;
    // CREATE_ALWAYS with GENERIC_READ alone opens O_RDWR, because the truncation counts as
    // writing. With neither right the descriptor is O_RDONLY, but ReadFile still refuses it by the
    // stored access.
    flags |= CanRead(access) && writes ? O_RDWR : (writes ? O_WRONLY : O_RDONLY);

    struct stat info;
    // Looked up before open, which may create the file and so hide whether it was there.
    // Directories are refused here because POSIX would open one for reading.
    const bool existed = stat(path.c_str(), &info) == 0;
    if (existed && (S_ISDIR(info.st_mode) || (writes && win32impl::IsReadOnly(path, info)))) {
        SetError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    const int fd = open(path.c_str(), flags, 0666);
    if (fd < 0) {
        FailFromErrno(path);
        return INVALID_HANDLE_VALUE;
    }
    if (writes) win32impl::ForgetProfile(path);
    // Success also sets the last error: the caller learns from ERROR_ALREADY_EXISTS that
    // CREATE_ALWAYS or OPEN_ALWAYS met an existing file.
    const bool reportsExisting = existed && (creation == CREATE_ALWAYS || creation == OPEN_ALWAYS);
    SetError(reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return NewHandle(KernelObject{fd, access, nullptr});
}

// Goes on reading until the count is met or the file ends, as one read may bring less than asked.
// The end of the file is a success with a smaller count, possibly 0.
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, void*) {
    if (read != nullptr) *read = 0;
    KernelObject* object = FindFile(file);
    if (object == nullptr) {
        SetError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!CanRead(object->access) || (buffer == nullptr && toRead > 0)) {
        SetError(buffer == nullptr ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    DWORD total = 0;
    while (total < toRead) {
        const ssize_t got = ::read(object->fd, static_cast<char*>(buffer) + total, toRead - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return FailFromErrno("");
        if (got == 0) break;
        total += static_cast<DWORD>(got);
    }
    if (read != nullptr) *read = total;
    return TRUE;
}

// Writes in chunks no larger than the simulated disk still takes. On failure the bytes already
// written stay in the file and are counted in written.
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, void*) {
    if (written != nullptr) *written = 0;
    KernelObject* object = FindFile(file);
    if (object == nullptr) {
        SetError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!CanWrite(object->access) || (buffer == nullptr && toWrite > 0)) {
        SetError(buffer == nullptr ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    DWORD total = 0;
    while (total < toWrite) {
        const DWORD chunk = static_cast<DWORD>(win32impl::DiskSpaceFor(toWrite - total));
        // With 60 bytes of space and 100 to write, the first 60 go out, then the chunk is 0 and
        // the call fails with ERROR_DISK_FULL and a count of 60.
        if (chunk == 0) {
            if (written != nullptr) *written = total;
            SetError(ERROR_DISK_FULL);
            return FALSE;
        }
        const ssize_t put = ::write(object->fd, static_cast<const char*>(buffer) + total, chunk);
        if (put > 0) win32impl::UseDiskSpace(static_cast<size_t>(put));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (written != nullptr) *written = total;
            return FailFromErrno("");
        }
        total += static_cast<DWORD>(put);
    }
    if (written != nullptr) *written = total;
    return TRUE;
}

// Answers the low 32 bits of the new position. A valid position can have the same low half as
// INVALID_SET_FILE_POINTER, so the last error is cleared on success for the caller to tell them
// apart.
DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method) {
    KernelObject* object = FindFile(file);
    if (object == nullptr) {
        SetError(ERROR_INVALID_HANDLE);
        return INVALID_SET_FILE_POINTER;
    }
    // Without the high part the distance is a signed 32-bit value.
    int64_t offset = distance;
    if (distanceHigh != nullptr) {
        // The low half goes in unsigned, so its sign bit does not spill into the high half: high
        // -1 with low -16 gives -16, while high 0 with low -1 gives 4294967295.
        offset = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                      static_cast<uint32_t>(distance));
    }
    int whence;
    switch (method) {
        case FILE_BEGIN: whence = SEEK_SET; break;
        case FILE_CURRENT: whence = SEEK_CUR; break;
        case FILE_END: whence = SEEK_END; break;
        default: SetError(ERROR_INVALID_PARAMETER); return INVALID_SET_FILE_POINTER;
    }
    // Measured without moving, so that a refused seek leaves the pointer where it was.
    off_t base = 0;
    struct stat info;
    if (whence == SEEK_CUR) base = lseek(object->fd, 0, SEEK_CUR);
    if (whence == SEEK_END) base = fstat(object->fd, &info) == 0 ? info.st_size : -1;
    if (base < 0 || base + offset < 0) {
        SetError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    // A position past the end is accepted; the file grows only when something is written there.
    const off_t position = lseek(object->fd, static_cast<off_t>(base + offset), SEEK_SET);
    if (position < 0) {
        FailFromErrno("");
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh != nullptr) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(position) >> 32);
    SetError(ERROR_SUCCESS);
    return static_cast<DWORD>(position);
}

DWORD WINAPI GetFileSize(HANDLE file, LPDWORD sizeHigh) {
    KernelObject* object = FindFile(file);
    struct stat info;
    if (object == nullptr || fstat(object->fd, &info) != 0) {
        SetError(ERROR_INVALID_HANDLE);
        return INVALID_FILE_SIZE;
    }
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    // A file of 5 GiB gives 1 here and 1073741824 as the answer. Without sizeHigh the upper part
    // is lost.
    if (sizeHigh != nullptr) *sizeHigh = static_cast<DWORD>(size >> 32);
    SetError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}

// Closing a mapping's handle only drops one reference; the memory stays while a view or another
// handle holds it. A file's handle may be closed before the mapping made from it, since mmap does
// not need the descriptor afterwards.
BOOL WINAPI CloseHandle(HANDLE handle) {
    auto it = objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == objects.end()) {
        SetError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (it->second.fd >= 0) close(it->second.fd);
    objects.erase(it);
    return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR fileName) {
    if (fileName == nullptr) {
        SetError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string path = win32host::ResolvePath(fileName);
    struct stat info;
    // lstat looks at a link itself, as unlink does, so a link whose target is gone can still be
    // deleted.
    if (lstat(path.c_str(), &info) != 0) return FailFromErrno(path);
    if (S_ISDIR(info.st_mode) || RefusesWrites(path)) {
        SetError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (unlink(path.c_str()) != 0) return FailFromErrno(path);
    win32impl::ForgetProfile(path);
    return TRUE;
}

// Checks the Windows rules first, because rename would silently replace an existing target. Of the
// flags only MOVEFILE_REPLACE_EXISTING has an effect.
BOOL WINAPI MoveFileExA(LPCSTR existing, LPCSTR target, DWORD flags) {
    if (existing == nullptr || target == nullptr) {
        SetError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string from = win32host::ResolvePath(existing);
    std::string to = win32host::ResolvePath(target);
    struct stat fromInfo;
    struct stat toInfo;
    if (lstat(from.c_str(), &fromInfo) != 0) return FailFromErrno(from);
    if (lstat(to.c_str(), &toInfo) == 0) {
        // Device and inode together identify a file. This case comes before the replace check, so
        // a change of case needs no flag.
        if (fromInfo.st_dev == toInfo.st_dev && fromInfo.st_ino == toInfo.st_ino) {
            // The same file under another case: the rename changes the name's case.
            const std::string given = target;
            const size_t separator = given.find_last_of("\\/");
            // The directory stays as resolved and only the last part takes the caller's spelling:
            // a resolved dir/abc.txt with the target ABC.TXT becomes dir/ABC.TXT.
            to = to.substr(0, to.find_last_of('/') + 1) + given.substr(separator == std::string::npos ? 0 : separator + 1);
        } else if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) {
            SetError(ERROR_ALREADY_EXISTS);
            return FALSE;
        } else if (S_ISDIR(toInfo.st_mode) || RefusesWrites(to)) {
            SetError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    if (rename(from.c_str(), to.c_str()) != 0) return FailFromErrno(to);
    win32impl::ForgetProfile(from);
    win32impl::ForgetProfile(to);
    return TRUE;
}

BOOL WINAPI MoveFileA(LPCSTR existing, LPCSTR target) { return MoveFileExA(existing, target, 0); }

BOOL WINAPI CreateDirectoryA(LPCSTR path, void*) {
    if (path == nullptr) {
        SetError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string resolved = win32host::ResolvePath(path);
    if (mkdir(resolved.c_str(), 0777) != 0) {
        // mkdir makes one level only, so its ENOENT means that a parent is missing; it is passed
        // on as ENOTDIR to keep it apart from a missing file.
        SetError(errno == EEXIST ? ERROR_ALREADY_EXISTS : win32impl::ErrorFromErrno(errno == ENOENT ? ENOTDIR : errno, resolved));
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI GetFileAttributesA(LPCSTR fileName) {
    if (fileName == nullptr) {
        SetError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    const std::string path = win32host::ResolvePath(fileName);
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        FailFromErrno(path);
        return INVALID_FILE_ATTRIBUTES;
    }
    // Answers a single attribute, and the directory test comes first, so a write-protected
    // directory is still reported only as a directory.
    if (S_ISDIR(info.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    return win32impl::IsReadOnly(path, info) ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
}

// Maps the whole region at once; MapViewOfFile later only hands out addresses inside it. Failure
// is null here, unlike CreateFileA.
HANDLE WINAPI CreateFileMappingA(HANDLE file, void*, DWORD protect, DWORD sizeHigh, DWORD sizeLow, LPCSTR name) {
    if (name != nullptr) {
        auto named = namedMappings.find(name);
        if (named != namedMappings.end()) {
            // A live name wins over the other arguments: file, protection and size are not looked
            // at, and the new handle shares the existing memory.
            if (std::shared_ptr<Mapping> existing = named->second.lock()) {
                HANDLE handle = NewHandle(KernelObject{-1, 0, existing});
                SetError(ERROR_ALREADY_EXISTS);
                return handle;
            }
        }
    }
    bool writable;
    bool privateCopy = false;
    switch (protect) {
        case PAGE_READONLY: writable = false; break;
        case PAGE_READWRITE: writable = true; break;
        case PAGE_WRITECOPY: writable = true; privateCopy = true; break;
        default: SetError(ERROR_INVALID_PARAMETER); return nullptr;
    }
    uint64_t size = (static_cast<uint64_t>(sizeHigh) << 32) | sizeLow;
    if (size > SIZE_MAX / 2) {
        SetError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto mapping = std::make_shared<Mapping>();
    mapping->writable = writable;
    void* base = MAP_FAILED;
    if (file == INVALID_HANDLE_VALUE) {
        // Memory backed by the paging file: zeroed, named so others can open it.
        if (size == 0) {
            SetError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        mapping->writable = true;
        base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    } else {
        KernelObject* object = FindFile(file);
        struct stat info;
        if (object == nullptr || fstat(object->fd, &info) != 0) {
            SetError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        // Reading is needed for every file mapping. PAGE_WRITECOPY needs no write access, since
        // MAP_PRIVATE keeps the changes out of the file.
        if (!CanRead(object->access) || (writable && !privateCopy && !CanWrite(object->access))) {
            SetError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        const uint64_t fileSize = static_cast<uint64_t>(info.st_size);
        // Size 0 means the whole file; an empty file then leaves nothing to map and is refused, as
        // mmap rejects a length of 0.
        if (size == 0) size = fileSize;
        if (size == 0) {
            SetError(ERROR_FILE_INVALID);
            return nullptr;
        }
        if (size > fileSize) {
            // Windows grows the file for a writable mapping and refuses a read-only one.
            if (!mapping->writable || privateCopy) {
                SetError(ERROR_NOT_ENOUGH_MEMORY);
                return nullptr;
            }
            // Needed before mmap, because touching pages beyond the end of the file would raise
            // SIGBUS. The added bytes read as zero.
            if (ftruncate(object->fd, static_cast<off_t>(size)) != 0) {
                FailFromErrno("");
                return nullptr;
            }
        }
        // A read-only view of a file is read through at once (the loaders read their
        // files front to back): one call maps every page instead of a fault for each.
        base = mmap(nullptr, size, PROT_READ | (writable ? PROT_WRITE : 0),
                    (privateCopy ? MAP_PRIVATE : MAP_SHARED) | (writable ? 0 : MAP_POPULATE), object->fd, 0);
    }
    if (base == MAP_FAILED) {
        SetError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    mapping->base = static_cast<unsigned char*>(base);
    mapping->size = size;
    if (name != nullptr) {
        mapping->name = name;
        // Also overwrites an entry left under this name by a mapping that has since gone.
        namedMappings[name] = mapping;
    }
    SetError(ERROR_SUCCESS);
    return NewHandle(KernelObject{-1, 0, mapping});
}

HANDLE WINAPI OpenFileMappingA(DWORD, BOOL, LPCSTR name) {
    if (name != nullptr) {
        auto named = namedMappings.find(name);
        if (named != namedMappings.end()) {
            if (std::shared_ptr<Mapping> existing = named->second.lock()) return NewHandle(KernelObject{-1, 0, existing});
        }
    }
    SetError(ERROR_FILE_NOT_FOUND);
    return nullptr;
}

// Answers an address inside the region already mapped, so two views of one offset share the same
// address. bytes is only checked against the region; 0 asks for the rest of it.
LPVOID WINAPI MapViewOfFile(HANDLE handle, DWORD access, DWORD offsetHigh, DWORD offsetLow, size_t bytes) {
    KernelObject* object = FindMapping(handle);
    if (object == nullptr) {
        SetError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const std::shared_ptr<Mapping>& mapping = object->mapping;
    if ((access & FILE_MAP_WRITE) != 0 && !mapping->writable) {
        SetError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const uint64_t offset = (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow;
    if (offset % kAllocationGranularity != 0) {
        SetError(ERROR_MAPPED_ALIGNMENT);
        return nullptr;
    }
    // The offset is tested first so that the subtraction cannot wrap. In a mapping of 100000 bytes
    // a view at 65536 may ask for up to 34464.
    if (offset >= mapping->size || (bytes != 0 && bytes > mapping->size - offset)) {
        SetError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    unsigned char* view = mapping->base + offset;
    // One entry per view, even at an address already listed, so each needs its own
    // UnmapViewOfFile.
    views.emplace(view, mapping);
    return view;
}

BOOL WINAPI UnmapViewOfFile(LPCVOID address) {
    // Only the exact start of a view is found, not an address within it.
    auto it = views.find(address);
    if (it == views.end()) {
        SetError(ERROR_INVALID_ADDRESS);
        return FALSE;
    }
    // Erasing by iterator drops one view and leaves others at this address in place. The memory
    // itself goes when this was the mapping's last reference.
    views.erase(it);
    return TRUE;
}
