/*
 * Loads modules once by name, hooks them up to the panel function table and takes them down again
 * in reverse order. LoadModule checks the exports before it records a module, then fills the
 * import entry and runs the init routine. Modules that load are kept in modules_ and names that
 * fail in failed_, so a repeated request is answered from one of the two lists without another
 * load. UnloadAll, which the destructor also calls, empties both.
 */
#include "sim/gauge_modules.h"

#include <strings.h>

#include <algorithm>

#include "win32/host.h"

namespace sim {

namespace {

template <class T>
T* ExportedData(HMODULE module, const char* symbol) {
    // A data export comes back from GetProcAddress as a function address.
    return reinterpret_cast<T*>(GetProcAddress(module, symbol));
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

ModuleLoader::~ModuleLoader() { UnloadAll(); }

// The list holds each module through a unique_ptr, so the returned pointer stays good while the
// list grows and until the module is unloaded.
LoadedModule* ModuleLoader::Find(std::string_view name) {
    for (const auto& module : modules_) {
        if (SameName(module->name, name)) return module.get();
    }
    return nullptr;
}

LoadedModule* ModuleLoader::LoadGaugeModule(const std::string& name) {
    return LoadModule(name, "gauges\\" + name + ".gau", true);
}

LoadedModule* ModuleLoader::LoadModule(const std::string& name, const std::string& windowsPath, bool linkageRequired) {
    // The match is on the name alone, so a second request with the same name and a different path
    // gets the module already loaded.
    if (LoadedModule* loaded = Find(name)) return loaded;
    for (const std::string& failed : failed_) {
        if (SameName(failed, name)) return nullptr;
    }
    // Recording the name makes a later request return nullptr without a second diagnostic, until
    // UnloadAll clears the list.
    auto fail = [&](const std::string& reason) -> LoadedModule* {
        diagnostics_ << "flightsim: module " << windowsPath << ": " << reason << ", skipped\n";
        failed_.push_back(name);
        return nullptr;
    };

    HMODULE handle = LoadLibraryA(windowsPath.c_str());
    if (handle == nullptr) return fail("cannot be loaded (" + win32host::LastLoadError() + ")");
    auto* linkage = ExportedData<GAUGESLINKAGE>(handle, LINKAGE_SYMBOL);
    auto* imports = ExportedData<IMPORTSTABLE>(handle, IMPORT_TABLE_SYMBOL);
    if (linkageRequired && linkage == nullptr) {
        FreeLibrary(handle);
        return fail("exports no Linkage");
    }
    // With a foreign module id, a module that needs its Linkage is freed and refused. Any other
    // stays loaded with linkage set to null, so its init and deinit routines are not run and
    // FindGauge finds nothing in it.
    if (linkage != nullptr && linkage->ModuleID != GAUGE_MODULE_ID) {
        const std::string reason = "Linkage has module id " + std::to_string(linkage->ModuleID) + ", not 0x13";
        if (linkageRequired) {
            FreeLibrary(handle);
            return fail(reason);
        }
        diagnostics_ << "flightsim: module " << windowsPath << ": " << reason << ", its Linkage is not used\n";
        linkage = nullptr;
    }

    auto module = std::make_unique<LoadedModule>();
    module->name = name;
    module->path = windowsPath;
    module->handle = handle;
    module->linkage = linkage;
    module->imports = imports;
    // The panel functions go in before the init routine runs: it may register
    // named variables.
    if (imports != nullptr && imports->PANELSentry.fnID == PANELS_ENTRY_ID) imports->PANELSentry.fnptr = panels_;
    // The module joins the list before its init routine runs. The move leaves the local pointer
    // empty, hence the return from the list.
    modules_.push_back(std::move(module));
    if (linkage != nullptr && linkage->ModuleInit != nullptr) linkage->ModuleInit();
    return modules_.back().get();
}

PGAUGEHDR ModuleLoader::FindGauge(const LoadedModule& module, std::string_view gaugeName) {
    if (module.linkage == nullptr) return nullptr;
    // The header array ends at the first null entry or at LINKAGE_MAX_GAUGES, so a header after a
    // gap is not found.
    for (int i = 0; i < LINKAGE_MAX_GAUGES; ++i) {
        PGAUGEHDR header = module.linkage->gauge_header_ptr[i];
        if (header == nullptr) break;
        if (header->gauge_name != nullptr && SameName(header->gauge_name, gaugeName)) return header;
    }
    return nullptr;
}

void ModuleLoader::UnloadAll() {
    // Each module leaves the list before its deinit routine runs, so Find no longer returns it
    // from then on.
    while (!modules_.empty()) {
        std::unique_ptr<LoadedModule> module = std::move(modules_.back());
        modules_.pop_back();
        if (module->linkage != nullptr && module->linkage->ModuleDeinit != nullptr) module->linkage->ModuleDeinit();
        // The panel table is withdrawn after deinit, which may still call panel functions, and
        // before FreeLibrary, while the import table is still mapped. An entry that holds some
        // other pointer is left alone.
        if (module->imports != nullptr && module->imports->PANELSentry.fnptr == panels_) {
            module->imports->PANELSentry.fnptr = nullptr;
        }
        FreeLibrary(module->handle);
    }
    failed_.clear();
}

}  // namespace sim
