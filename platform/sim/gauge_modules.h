// Loading modules as the simulator does: LoadLibraryA by the Windows path (so that
// module names, GetModuleHandleA and GetModuleFileNameA work for the system), the
// exported Linkage and ImportTable, the panel function table filled into entry
// 0x0F, then the module's init routine. Each module is loaded once, however many
// gauge lines name it, and unloaded in the reverse order.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "panel/gauges.h"

namespace sim {

struct LoadedModule {
    std::string name;                   // as the panel configuration names it
    std::string path;                   // the Windows path it was loaded from
    HMODULE handle = nullptr;
    GAUGESLINKAGE* linkage = nullptr;   // nullptr for a module without one (the hub may have none)
    IMPORTSTABLE* imports = nullptr;
};

class ModuleLoader {
public:
    ModuleLoader(PANELS* panels, std::ostream& diagnostics) : panels_(panels), diagnostics_(diagnostics) {}
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // A gauge module "gauges\<name>.gau"; it must export a Linkage of module id 0x13.
    LoadedModule* LoadGaugeModule(const std::string& name);
    // Any module by its Windows path; a Linkage is used when it exports one.
    LoadedModule* LoadModule(const std::string& name, const std::string& windowsPath, bool linkageRequired);

    // The gauge header of that name (without regard to case) in the module's Linkage.
    static PGAUGEHDR FindGauge(const LoadedModule& module, std::string_view gaugeName);

    // Each module's deinit routine, then FreeLibrary, last loaded first.
    void UnloadAll();

private:
    LoadedModule* Find(std::string_view name);

    PANELS* panels_;
    std::ostream& diagnostics_;
    std::vector<std::unique_ptr<LoadedModule>> modules_;
    std::vector<std::string> failed_;   // names reported once already
};

}  // namespace sim
