// Modules: shared objects loaded under Windows-style names, with their
// reference counts, DllMain, exports and file resources.
#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win32/host.h"
#include "win32/internal.h"

namespace {

using win32impl::EqualsNoCase;

constexpr char kExecutableName[] = "FS9.exe";
constexpr char kResourceFolderSuffix[] = ".res";
// A .bmp file starts with a 14-byte BITMAPFILEHEADER that a compiled bitmap
// resource does not have.
constexpr size_t kBitmapFileHeaderBytes = 14;
constexpr uintptr_t kBitmapType = 2;

struct Resource {
    std::string posixPath;
    std::string name;  // as the caller asked for it, for the sound log
    bool isBitmap;
    bool loaded;
    std::vector<unsigned char> bytes;
    size_t size;
};

struct Module {
    HMODULE handle;
    std::string baseName;       // "BQ52Afds.gau", matched without regard to case
    std::string windowsPath;    // what GetModuleFileNameA answers; empty: derived from the directory
    std::string posixPath;      // the file; empty for names registered without one
    void* library;              // dlopen handle, or nullptr for a registered name
    int references;
    std::vector<std::unique_ptr<Resource>> resources;
};

// unique_ptr so that a module's record stays put while its DllMain loads others.
std::vector<std::unique_ptr<Module>> modules;
// HMODULE values are 64 KB apart, as module bases are, and never reused.
constexpr uintptr_t kModuleHandleStep = 0x10000;
constexpr uintptr_t kExecutableHandle = 0x00400000;  // where Windows loads an executable
uintptr_t nextModuleHandle = 0x10000000;
std::string lastLoadError;

std::string BaseName(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Windows' rule for a module name: no extension means ".dll"; a trailing dot means
// no extension at all.
std::string WithDefaultExtension(const std::string& name) {
    const std::string base = BaseName(name);
    if (!base.empty() && base.back() == '.') return name.substr(0, name.size() - 1);
    if (base.find('.') == std::string::npos) return name + ".dll";
    return name;
}

bool IsAbsoluteWindowsPath(const std::string& path) {
    if (!path.empty() && (path[0] == '\\' || path[0] == '/')) return true;
    return path.size() >= 2 && path[1] == ':';
}

Module* FindByHandle(HMODULE handle) {
    for (auto& module : modules) {
        if (module->handle == handle) return module.get();
    }
    return nullptr;
}

Module* FindByBaseName(const std::string& baseName) {
    for (auto& module : modules) {
        if (EqualsNoCase(module->baseName, baseName)) return module.get();
    }
    return nullptr;
}

Module* FindByPosixPath(const std::string& posixPath) {
    for (auto& module : modules) {
        if (!module->posixPath.empty() && module->posixPath == posixPath) return module.get();
    }
    return nullptr;
}

HMODULE FreshHandle() {
    const uintptr_t handle = nextModuleHandle;
    nextModuleHandle += kModuleHandleStep;
    return reinterpret_cast<HMODULE>(handle);
}

std::string WindowsPathOf(const Module& module) {
    if (!module.windowsPath.empty()) return module.windowsPath;
    return win32impl::CurrentDirectory() + "\\" + module.baseName;
}

std::string ResourceFolderOf(const Module& module) {
    const std::string file = module.posixPath.empty() ? win32host::ResolvePath(WindowsPathOf(module)) : module.posixPath;
    return file + kResourceFolderSuffix;
}

// The executable is always there, under the current directory.
Module& Executable() {
    if (Module* module = FindByHandle(reinterpret_cast<HMODULE>(kExecutableHandle))) return *module;
    modules.push_back(std::make_unique<Module>(
        Module{reinterpret_cast<HMODULE>(kExecutableHandle), kExecutableName, "", "", nullptr, 1, {}}));
    return *modules.back();
}

Module* Resolve(HMODULE handle) { return handle == nullptr ? &Executable() : FindByHandle(handle); }

// dlsym also searches the module's dependencies; Windows finds only the module's
// own exports, so a symbol from elsewhere does not count.
void* OwnSymbol(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) return nullptr;
    struct link_map* own = nullptr;
    struct link_map* owner = nullptr;
    Dl_info info;
    if (dlinfo(library, RTLD_DI_LINKMAP, &own) != 0) return nullptr;
    if (dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0) return nullptr;
    return owner == own ? symbol : nullptr;
}

DLLMAIN EntryPoint(const Module& module) {
    if (module.library == nullptr) return nullptr;
    return reinterpret_cast<DLLMAIN>(OwnSymbol(module.library, "DllMain"));
}

void Unload(Module* module) {
    if (DLLMAIN entry = EntryPoint(*module)) entry(module->handle, DLL_PROCESS_DETACH, nullptr);
    void* library = module->library;
    std::erase_if(modules, [module](const std::unique_ptr<Module>& m) { return m.get() == module; });
    if (library != nullptr) dlclose(library);
}

// A resource's type or name as its folder or file name: an integer id (or "#id")
// in decimal, a string as given. Names that could leave the folder are refused.
bool ResourceKey(LPCSTR value, std::string& key) {
    if (value == nullptr) return false;
    if (IS_INTRESOURCE(value)) {
        key = std::to_string(reinterpret_cast<uintptr_t>(value));
        return true;
    }
    key = value;
    if (key.size() > 1 && key[0] == '#' && key.find_first_not_of("0123456789", 1) == std::string::npos) {
        key = std::to_string(std::strtoul(key.c_str() + 1, nullptr, 10));
    }
    return !key.empty() && key != "." && key != ".." && key.find_first_of("/\\") == std::string::npos;
}

bool IsBitmapType(LPCSTR type, const std::string& key) {
    return (IS_INTRESOURCE(type) && reinterpret_cast<uintptr_t>(type) == kBitmapType) || key == "2";
}

// A folder's names and kinds as last listed, kept while the folder's change time
// stays the same: a module finds hundreds of resources in one folder at start-up,
// and listing a folder of hundreds of files for each of them would dominate it.
struct FolderListing {
    struct timespec changed;
    std::vector<std::pair<std::string, bool>> entries;   // name, is a folder
};
std::map<std::string, FolderListing> folderListings;

const FolderListing* ListFolder(const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
    auto known = folderListings.find(folder);
    if (known != folderListings.end() && known->second.changed.tv_sec == info.st_mtim.tv_sec &&
        known->second.changed.tv_nsec == info.st_mtim.tv_nsec) {
        return &known->second;
    }
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return nullptr;
    FolderListing listing{info.st_mtim, {}};
    while (struct dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // The kind the listing gives; a stat only where it gives none (a link, or a
        // file system that does not say).
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat entryInfo;
            if (stat((folder + "/" + name).c_str(), &entryInfo) != 0) continue;
            isFolder = S_ISDIR(entryInfo.st_mode);
        }
        listing.entries.emplace_back(name, isFolder);
    }
    closedir(dir);
    return &(folderListings[folder] = std::move(listing));
}

// The entry of folder named `key` without regard to case; with allowExtension a
// file "<key>.<anything>" also matches. An exact name wins, then byte order.
std::string FindEntry(const std::string& folder, const std::string& key, bool wantFolder, bool allowExtension) {
    const FolderListing* listing = ListFolder(folder);
    if (listing == nullptr) return "";
    std::vector<std::string> exact;
    std::vector<std::string> stems;
    for (const auto& [name, isFolder] : listing->entries) {
        if (isFolder != wantFolder) continue;
        if (EqualsNoCase(name, key)) {
            exact.push_back(name);
        } else if (allowExtension) {
            const size_t dot = name.find_last_of('.');
            if (dot != std::string::npos && EqualsNoCase(std::string_view(name).substr(0, dot), key)) stems.push_back(name);
        }
    }
    std::vector<std::string>& found = exact.empty() ? stems : exact;
    if (found.empty()) return "";
    std::sort(found.begin(), found.end());
    return folder + "/" + found.front();
}

// The file of a resource kept per language: each "<language>[.ext]" of the
// folder, picked in Windows' order of fallback. Neutral asks for the thread's.
std::string FindLanguageEntry(const std::string& folder, WORD language) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return "";
    std::map<WORD, std::string> byLanguage;
    while (struct dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const std::string stem = name.substr(0, name.find('.'));
        if (stem.empty() || stem.size() > 5 || stem.find_first_not_of("0123456789") != std::string::npos) continue;
        const unsigned long id = std::strtoul(stem.c_str(), nullptr, 10);
        struct stat info;
        if (id > 0xFFFF || stat((folder + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // Two files of one language: the first in byte order, as FindEntry does.
        auto [place, added] = byLanguage.emplace(static_cast<WORD>(id), name);
        if (!added && name < place->second) place->second = name;
    }
    closedir(dir);
    if (byLanguage.empty()) return "";
    if (language == MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)) language = LANGIDFROMLCID(GetThreadLocale());
    const WORD order[] = {language, MAKELANGID(PRIMARYLANGID(language), SUBLANG_NEUTRAL),
                          MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                          MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT)};
    for (WORD candidate : order) {
        if (auto found = byLanguage.find(candidate); found != byLanguage.end()) return folder + "/" + found->second;
    }
    return folder + "/" + byLanguage.begin()->second;
}

Resource* FindLoadedResource(HRSRC resource, Module** owner) {
    for (auto& module : modules) {
        for (auto& candidate : module->resources) {
            if (reinterpret_cast<HRSRC>(candidate.get()) == resource) {
                if (owner != nullptr) *owner = module.get();
                return candidate.get();
            }
        }
    }
    return nullptr;
}

bool ReadResource(Resource& resource) {
    FILE* file = std::fopen(resource.posixPath.c_str(), "rb");
    if (file == nullptr) return false;
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return false;
    size_t skip = 0;
    if (resource.isBitmap && bytes.size() >= kBitmapFileHeaderBytes && bytes[0] == 'B' && bytes[1] == 'M') {
        skip = kBitmapFileHeaderBytes;
    }
    resource.size = bytes.size() - skip;
    // At least one byte, so that an empty resource still has an address to lock.
    resource.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
    if (resource.bytes.empty()) resource.bytes.push_back(0);
    resource.loaded = true;
    return true;
}

}  // namespace

void win32impl::ResetModules() {
    // Newest first, as a process unloads at exit.
    while (!modules.empty()) {
        Module* newest = modules.back().get();
        if (newest->library == nullptr) {
            modules.pop_back();
        } else {
            Unload(newest);
        }
    }
    lastLoadError.clear();
    folderListings.clear();
}

const char* win32impl::ResourceNameAt(const void* data) {
    for (auto& module : modules) {
        for (auto& resource : module->resources) {
            if (resource->loaded && resource->bytes.data() == data) return resource->name.c_str();
        }
    }
    return nullptr;
}

HMODULE WINAPI LoadLibraryA(LPCSTR fileName) {
    if (fileName == nullptr || fileName[0] == '\0') {
        win32impl::SetError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string name = WithDefaultExtension(fileName);
    const std::string baseName = BaseName(name);
    const bool hasFolder = name.find_first_of("\\/") != std::string::npos;
    // A bare name that is loaded already is that module, as on Windows.
    if (!hasFolder) {
        if (Module* loaded = FindByBaseName(baseName); loaded != nullptr && loaded->library != nullptr) {
            ++loaded->references;
            return loaded->handle;
        }
    }
    std::string windowsPath = name;
    if (!IsAbsoluteWindowsPath(name)) {
        std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
        windowsPath = win32impl::CurrentDirectory() + "\\" + windowsPath;
    }
    const std::string posixPath = win32host::ResolvePath(name);
    if (Module* loaded = FindByPosixPath(posixPath)) {
        ++loaded->references;
        return loaded->handle;
    }
    struct stat info;
    if (stat(posixPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        lastLoadError = posixPath + ": no such module";
        win32impl::SetError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    void* library = dlopen(posixPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        lastLoadError = reason != nullptr ? reason : posixPath;
        win32impl::SetError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    lastLoadError.clear();
    modules.push_back(std::make_unique<Module>(Module{FreshHandle(), baseName, windowsPath, posixPath, library, 1, {}}));
    Module* module = modules.back().get();
    const HMODULE handle = module->handle;
    // Known by name before DllMain runs: a module may bind to others from there.
    if (DLLMAIN entry = EntryPoint(*module); entry != nullptr && !entry(handle, DLL_PROCESS_ATTACH, nullptr)) {
        lastLoadError = posixPath + ": DllMain refused to attach";
        if (Module* refused = FindByHandle(handle)) Unload(refused);
        win32impl::SetError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    return handle;
}

BOOL WINAPI FreeLibrary(HMODULE handle) {
    Module* module = FindByHandle(handle);
    if (module == nullptr) {
        win32impl::SetError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The executable and registered names were never loaded, so stay.
    if (module->library == nullptr) return TRUE;
    if (--module->references > 0) return TRUE;
    Unload(module);
    return TRUE;
}

FARPROC WINAPI GetProcAddress(HMODULE handle, LPCSTR procName) {
    Module* module = FindByHandle(handle);
    if (module == nullptr || module->library == nullptr || procName == nullptr) {
        win32impl::SetError(module == nullptr ? ERROR_MOD_NOT_FOUND : ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    const std::string symbol =
        IS_INTRESOURCE(procName) ? "Ordinal" + std::to_string(reinterpret_cast<uintptr_t>(procName)) : procName;
    void* address = OwnSymbol(module->library, symbol.c_str());
    if (address == nullptr) win32impl::SetError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(address);
}

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    if (moduleName == nullptr) return Executable().handle;
    Executable();
    const std::string baseName = BaseName(WithDefaultExtension(moduleName));
    // Windows matches "ZOMA" against "ZOMA.dll" only; an explicit extension must match.
    if (Module* module = FindByBaseName(baseName)) return module->handle;
    win32impl::SetError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD WINAPI GetModuleFileNameA(HMODULE handle, LPSTR fileName, DWORD size) {
    Module* module = Resolve(handle);
    if (module == nullptr || fileName == nullptr) {
        win32impl::SetError(module == nullptr ? ERROR_MOD_NOT_FOUND : ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (size == 0) {
        win32impl::SetError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::string path = WindowsPathOf(*module);
    if (path.size() < size) {
        std::memcpy(fileName, path.c_str(), path.size() + 1);
        return static_cast<DWORD>(path.size());
    }
    // Windows XP: cut to size characters, no terminator.
    std::memcpy(fileName, path.data(), size);
    win32impl::SetError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

HRSRC WINAPI FindResourceA(HMODULE handle, LPCSTR name, LPCSTR type) {
    return FindResourceExA(handle, type, name, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
}

HRSRC WINAPI FindResourceExA(HMODULE handle, LPCSTR type, LPCSTR name, WORD language) {
    Module* module = Resolve(handle);
    std::string nameKey;
    std::string typeKey;
    if (module == nullptr || !ResourceKey(name, nameKey) || !ResourceKey(type, typeKey)) {
        win32impl::SetError(module == nullptr ? ERROR_MOD_NOT_FOUND : ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const std::string typeFolder = FindEntry(ResourceFolderOf(*module), typeKey, true, false);
    if (typeFolder.empty()) {
        win32impl::SetError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    const std::string languages = FindEntry(typeFolder, nameKey, true, false);
    const std::string file = languages.empty() ? FindEntry(typeFolder, nameKey, false, true)
                                               : FindLanguageEntry(languages, language);
    if (file.empty()) {
        win32impl::SetError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    for (auto& resource : module->resources) {
        if (resource->posixPath == file) return reinterpret_cast<HRSRC>(resource.get());
    }
    module->resources.push_back(std::make_unique<Resource>(Resource{file, nameKey, IsBitmapType(type, typeKey), false, {}, 0}));
    return reinterpret_cast<HRSRC>(module->resources.back().get());
}

HGLOBAL WINAPI LoadResource(HMODULE, HRSRC handle) {
    Resource* resource = FindLoadedResource(handle, nullptr);
    if (resource == nullptr) {
        win32impl::SetError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    if (!resource->loaded && !ReadResource(*resource)) {
        win32impl::SetError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return resource->bytes.data();
}

LPVOID WINAPI LockResource(HGLOBAL resource) { return resource; }

DWORD WINAPI SizeofResource(HMODULE, HRSRC handle) {
    Resource* resource = FindLoadedResource(handle, nullptr);
    // The size is known once the bytes are read (a bitmap loses its file header).
    if (resource == nullptr || (!resource->loaded && !ReadResource(*resource))) {
        win32impl::SetError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return 0;
    }
    return static_cast<DWORD>(resource->size);
}

namespace win32host {

void RegisterModuleName(const std::string& name, HMODULE handle) {
    Executable();
    const std::string baseName = BaseName(WithDefaultExtension(name));
    if (Module* existing = FindByBaseName(baseName)) {
        if (handle != nullptr && existing->library == nullptr) existing->handle = handle;
        return;
    }
    modules.push_back(std::make_unique<Module>(
        Module{handle != nullptr ? handle : FreshHandle(), baseName, "", "", nullptr, 1, {}}));
}

const std::string& LastLoadError() { return lastLoadError; }

}  // namespace win32host
