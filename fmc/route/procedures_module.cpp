#include "fmc/route/procedures_module.h"

#include "win32/win32.h"

GetXmlFileInfoFn GetXMLFileInfoProc;

static HMODULE proceduresModule;

// GetProcAddress answers a generic function address; going through void (*)()
// tells the compiler the type is given back by the caller.
template <class Fn>
static Fn ProceduresFunction(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(proceduresModule, name)));
}

void LoadProceduresModule() {
    if (proceduresModule != nullptr) UnloadProceduresModule();
    proceduresModule = LoadLibraryA(kProceduresModulePath);
    GetXMLFileInfoProc = nullptr;
    if (proceduresModule == nullptr) return;
    auto init = ProceduresFunction<InitXmlFmcFn>("InitXMLFMC");
    if (init == nullptr || init(kProceduresDatabasePath, kProceduresSchemaPath) == 0) return;
    GetXMLFileInfoProc = ProceduresFunction<GetXmlFileInfoFn>("GetXMLFileInfo");
}

void UnloadProceduresModule() {
    // The kept address belongs to the module: it goes with it.
    GetXMLFileInfoProc = nullptr;
    if (proceduresModule == nullptr) return;
    auto uninit = ProceduresFunction<UnInitXmlFmcFn>("UnInitXMLFMC");
    if (uninit != nullptr) uninit();
    FreeLibrary(proceduresModule);
    proceduresModule = nullptr;
}

int32_t ProceduresModuleLoaded() { return proceduresModule != nullptr; }

GetXmlWriteFn ProceduresWriteFunction() {
    if (proceduresModule == nullptr) return nullptr;
    return ProceduresFunction<GetXmlWriteFn>("GetXMLWrite");
}
